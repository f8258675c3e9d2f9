#include <QCoreApplication>
#include <QFile>
#include <cmath>
#include <functional>

#include "calculator/calc_engine.h"
#include "calculator/function_keys.h"
#include "calculator/special_functions.h"
#include "core/outcome.h"
#include "core/program_state.h"
#include "core/translation.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

namespace {

using namespace SpecialFunctions;

class SpecialFunctionsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
        eng.load();
    }

    // A row of Bessel cases: the display, the order typed, what J and Y show.
    struct BesselCase {
        const char* x;
        const char* n;
        const char* j;
        const char* y;
    };
    // Each row through both keys; where a message shows, the key ends as "CE", else as "NUMS".
    void expect_bessel(std::initializer_list<BesselCase> cases) {
        for (const BesselCase& c : cases) {
            for (int index : {0, 1}) {
                const QString r = shown([&] {
                    eng.set_display(QString::fromLatin1(c.x));
                    bessel_key(eng, index, QString::fromLatin1(c.n));
                });
                EXPECT_EQ(r, QString::fromLatin1(index == 0 ? c.j : c.y))
                    << (index ? "Y" : "J") << " x=" << c.x << " n=" << c.n;
                EXPECT_EQ(eng.last_key(), r.startsWith(QLatin1Char('!')) ? QStringLiteral("CE") : QStringLiteral("NUMS"))
                    << (index ? "Y" : "J") << " x=" << c.x << " n=" << c.n;
            }
        }
    }

    // The display after key k on the given display text.
    QString press(const QString& display, Key k) {
        eng.set_display(display);
        key(eng, k);
        return eng.display();
    }
    // What the user reads after a key: the display, or "!U" (not defined), "!O" (past the
    // range), "!B" (no number) for the message the key shows.
    QString shown(const std::function<void()>& key_press) {
        dialogs.clear();
        answer(vb::vbOK);
        key_press();
        if (dialogs.empty()) {
            answers.clear();
            return eng.display();
        }
        EXPECT_EQ(eng.display(), QString());
        const QString m = dialogs[0].prompt;
        if (m == numeric::reason_text(numeric::Reason::Undefined)) return QStringLiteral("!U");
        if (m == numeric::reason_text(numeric::Reason::OutOfRange)) return QStringLiteral("!O");
        if (m == numeric::reason_text(numeric::Reason::BadNumber)) return QStringLiteral("!B");
        return m;
    }

    CalcEngine eng;
};

TEST_F(SpecialFunctionsTest, FactorialsRoundedOnce) {
    // n! and the combinatorics from python's exact integers (fractions), rounded once.
    EXPECT_EQ(Factorielle(170), 7.257415615307999e306);
    EXPECT_EQ(Factorielle(100), 9.3326215443944153e157);
    EXPECT_EQ(Factorielle(25), 1.5511210043330986e25);
    EXPECT_EQ(Factorielle(171), 0);
    EXPECT_EQ(Factorielle(-1), 0);
    EXPECT_EQ(Factorielle(4.7), 24);
    EXPECT_EQ(Factorielle(0), 1);
    EXPECT_EQ(Factorielle(1.9), 1);
    // The texts the boxes show: the exact value rounded once to 15 digits (python's integers).
    EXPECT_EQ(vb::Str(combinations(170, 85)), QStringLiteral("9.14484184513155E+49"));
    EXPECT_EQ(vb::Str(combinations(150, 75)), QStringLiteral("9.28260697367088E+43"));
    EXPECT_EQ(vb::Str(combinations(100, 37)), QStringLiteral("3.42002954749394E+27"));
    EXPECT_EQ(vb::Str(combinations(60, 30)), QStringLiteral("1.18264581564861E+17"));
    EXPECT_EQ(vb::Str(arrangements(170, 100)), QStringLiteral("6.05866526933444E+206"));
    EXPECT_EQ(vb::Str(arrangements(99, 50)), QStringLiteral("1.53425937812748E+93"));
    EXPECT_EQ(vb::Str(arrangements(30, 15)), QStringLiteral("2.02843204931727E+20"));
    EXPECT_EQ(combinations(5.5, 2.2), 10);                       // the integer parts: 5! / (2! 3!)
}

// Each key on a typed display, against mpmath at 50 digits at the typed decimal, rounded once
// to 15 digits: next to the zeros of digamma, far in the tails, and the reason where there is no
// value ("!U" not defined: the poles, Bernoulli below 0; "!O" past the range: above the largest
// double, or not 0 but below the smallest normal one).
TEST_F(SpecialFunctionsTest, KeysShowTheExactValueRoundedOnce) {
    struct {
        Key key;
        const char* x;
        const char* expected;
    } cases[] = {
        {Key::DiGamma, "1.4616321449684", "3.64413149229622E-14"},
        {Key::DiGamma, "1.46163214496836", "-2.26557489494199E-15"},
        {Key::DiGamma, "-0.504083008264455", "3.65868648610243E-15"},
        {Key::DiGamma, "-2.5", "1.10315664064524"},
        {Key::DiGamma, "-2.610720868444145", "-3.7968983980775E-15"},  // a hair from a zero
        {Key::DiGamma, "1E-300", "-1E+300"},
        {Key::DiGamma, "1E+300", "690.775527898214"},
        {Key::DiGamma, "-1E+15", "!U"},
        {Key::DiGamma, "-1000.5", "6.90875482089867"},
        {Key::Gamma, "0.5", "1.77245385090552"},
        {Key::Gamma, "171.62", "1.75768267899777E+308"},
        {Key::Gamma, "171.7", "!O"},
        {Key::Gamma, "-170.5", "-3.31273952153861E-308"},
        {Key::Gamma, "-171.5", "!O"},
        {Key::Gamma, "-1000.5", "!O"},
        {Key::Gamma, "-2000.5", "!O"},
        {Key::Gamma, "1E-300", "1E+300"},
        {Key::Gamma, "1E-309", "!O"},
        {Key::Gamma, "5", "24"},
        {Key::Gamma, "-1E-300", "-1E+300"},
        {Key::Gamma, "2.0000000000000004", "1"},
        {Key::Gamma, "1E+300", "!O"},
        {Key::Erf, "1E-300", "1.12837916709551E-300"},
        {Key::Erf, "1E-308", "!O"},
        {Key::Erf, "0.5", "0.520499877813047"},
        {Key::Erf, "6", "1"},
        {Key::Erf, "-1E+300", "-1"},
        {Key::Erfc, "5", "1.53745979442803E-12"},
        {Key::Erfc, "26.5", "2.21090766426373E-307"},
        {Key::Erfc, "27", "!O"},
        {Key::Erfc, "30", "!O"},
        {Key::Erfc, "110", "!O"},
        {Key::Erfc, "-5", "1.99999999999846"},
        {Key::Erfc, "1E+300", "!O"},
        {Key::Bernoulli, "2", "0.166666666666667"},
        {Key::Bernoulli, "12", "-0.253113553113553"},
        {Key::Bernoulli, "40", "-1.92965793419401E+16"},
        {Key::Bernoulli, "1", "-0.5"},
        {Key::Bernoulli, "38", "488332318973593"},
        {Key::DiGamma, "0", "!U"},
        {Key::DiGamma, "-3", "!U"},
        {Key::Gamma, "0", "!U"},
        {Key::Gamma, "-2", "!U"},
        {Key::Erf, "0", "0"},
        {Key::Erfc, "0", "1"},
        {Key::Bernoulli, "0", "1"},
        {Key::Bernoulli, "3", "0"},
        {Key::Bernoulli, "-2", "!U"},
        {Key::Bernoulli, "-3", "!U"},
        {Key::Erfc, "1E+400", "!O"},  // a value below the range from a number past it
        {Key::Erf, "1E-400", "!O"},   // below it: no double, and not the 0 it would round to
        {Key::Gamma, "-1E-400", "!O"},
        {Key::Gamma, "1E+400", "!O"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown([&] { press(QString::fromLatin1(c.x), c.key); }), QString::fromLatin1(c.expected))
            << static_cast<int>(c.key) << " " << c.x;
    // The same digits as a computed double behind the display: the key takes that double
    // (-2.61072086844414501...; mpmath).
    eng.set_result(-2.610720868444145);
    key(eng, Key::DiGamma);
    EXPECT_EQ(eng.display(), QStringLiteral("-5.88965335827549E-15"));
    EXPECT_EQ(bernoulli(302).reason(), numeric::Reason::OutOfRange);
    EXPECT_FALSE(bernoulli(2.5));
}

// A typed number with no double (below the smallest normal one, or past the largest) is taken
// at its exact value, against mpmath at 1500 digits: the value where it has one, else the
// function's own reason (the poles at negative whole numbers, the messages of Bernoulli).
TEST_F(SpecialFunctionsTest, KeysTakeANumberWithNoDoubleExactly) {
    // -(10^400 + 1/4) and -(10^400 + 3/4): the fraction lies 400 digits below the number's
    // first digit.
    const QString beyond = QStringLiteral("-1") + QString(400, QLatin1Char('0'));
    const QString quarter = beyond + QStringLiteral(".25"), three_quarters = beyond + QStringLiteral(".75");
    struct {
        Key key;
        QString x;
        const char* expected;
    } cases[] = {
        {Key::Erfc, QStringLiteral("1E-400"), "1"},
        {Key::Erfc, QStringLiteral("1E-310"), "1"},
        {Key::Erfc, QStringLiteral("-1E+400"), "2"},
        {Key::Erf, QStringLiteral("1E+400"), "1"},
        {Key::Erf, QStringLiteral("-1E+400"), "-1"},
        {Key::DiGamma, QStringLiteral("1E+400"), "921.034037197618"},
        {Key::DiGamma, QStringLiteral("1E+100000"), "230258.509299405"},
        {Key::DiGamma, quarter, "924.175629851208"},
        {Key::DiGamma, three_quarters, "917.892444544028"},
        {Key::DiGamma, QStringLiteral("-1E+400"), "!U"},
        {Key::Gamma, QStringLiteral("-1E+400"), "!U"},
        {Key::Bernoulli, QStringLiteral("-1E+400"), "!U"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown([&] {
                      eng.clear();
                      eng.start_entry(c.x);
                      ASSERT_TRUE(eng.display_lost_focus());
                      key(eng, c.key);
                  }),
                  QString::fromLatin1(c.expected))
            << static_cast<int>(c.key) << " " << c.x.left(20).toStdString();
    // Below -1 both take x's fraction apart (mpmath at 60 digits): the sign of Gamma, psi on both
    // sides of a pole.
    struct {
        mpq_class x;
        const char* gamma;
        const char* digamma;
    } exact[] = {
        {mpq_class(-401, 4), "-1.50308770932275E-158", "7.75423895920865"},
        {mpq_class(-407, 4), "1.46990258485311E-161", "1.48583212657656"},
        {mpq_class(-7, 2), "0.270088205852269", "1.38887092635953"},
        {mpq_class(-2000001, 1000000), "-499999.538608769", "1000000.92278144"},
    };
    for (const auto& c : exact) {
        EXPECT_EQ(vb::Str(gamma(c.x).value_or(0)), QString::fromLatin1(c.gamma)) << c.x.get_str();
        EXPECT_EQ(vb::Str(digamma(c.x).value_or(0)), QString::fromLatin1(c.digamma)) << c.x.get_str();
    }
    mpz_class big;
    mpz_ui_pow_ui(big.get_mpz_t(), 10, 400);
    EXPECT_EQ(gamma(-(mpq_class(big) + mpq_class(1, 4))).reason(), numeric::Reason::OutOfRange);
}

TEST_F(SpecialFunctionsTest, BernoulliKeyMessages) {
    answer(vb::vbOK);
    answer(vb::vbOK);
    EXPECT_EQ(press(QStringLiteral("2.5"), Key::Bernoulli), QStringLiteral("2.5"));
    EXPECT_EQ(press(QStringLiteral("41"), Key::Bernoulli), QStringLiteral("41"));
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].prompt, QStringLiteral("Nombres Entiers seulement !"));
    EXPECT_EQ(dialogs[1].prompt, QStringLiteral("< = 40 !"));
    // The same for a typed number with no double.
    for (const char* typed : {"1E-400", "1E+400"}) {
        eng.clear();
        eng.start_entry(QString::fromLatin1(typed));
        ASSERT_TRUE(eng.display_lost_focus());
        answer(vb::vbOK);
        key(eng, Key::Bernoulli);
        EXPECT_EQ(eng.display(), QString::fromLatin1(typed));
    }
    ASSERT_EQ(dialogs.size(), 4u);
    EXPECT_EQ(dialogs[2].prompt, QStringLiteral("Nombres Entiers seulement !"));
    EXPECT_EQ(dialogs[3].prompt, QStringLiteral("< = 40 !"));
}

TEST_F(SpecialFunctionsTest, BernoulliMessageIsTranslated) {
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/trad_quor.dat"),
                            path(QStringLiteral("trad_quor.dat"))));
    Module1::charge_trad();
    Module1::des_trad = 1;
    answer(vb::vbOK);
    press(QStringLiteral("0.5"), Key::Bernoulli);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, QStringLiteral("Integers only!"));
}

// J_n(x) and Y_n(x) at the decimal x and order as typed, against mpmath at 400 digits, rounded
// once to 15 digits: next to their zeros, orders next to a whole number, whole, fractional and negative orders, huge and tiny x,
// and the reason where there is no value (Y below 0 and J of a fractional order below 0 are
// complex, infinite at 0; values past the range either way).
TEST_F(SpecialFunctionsTest, BesselKeys) {
    expect_bessel({
        {"30.634606", "0", "-6.75319541886915E-08", "-0.144146811050392"},
        {"0.3", "1E-15", "0.977626246538295", "-0.807273577804521"},
        {"1.5", "2.0000000001", "0.232087672117673", "-0.932193759820409"},
        {"3.8317059702075125", "1", "-7.42630183787049E-17", "0.412517395158826"},
        {"0.8935769662791675", "0", "0.810123859353564", "-1.89821987371035E-17"},
        {"1", "0.5", "0.671396707141803", "-0.431098868018376"},
        {"1", "-0.5", "0.431098868018376", "0.671396707141803"},
        {"4", "-13.5", "-65023.540980128", "-3.79788154486502E-07"},
        {"2", "-3", "-0.128943249474402", "1.12778377684043"},
        {"-2", "3", "-0.128943249474402", "!U"},
        {"-2", "-3", "0.128943249474402", "!U"},
        {"1E+300", "0", "-6.51054959171479E-151", "-4.61245284535034E-151"},
        {"1E+300", "0.5", "-7.86515045040325E-151", "1.34215708070243E-151"},
        {"1E+300", "1000000", "-6.51054959171479E-151", "-4.61245284535034E-151"},
        {"1E+15", "0.5", "2.1655359972129E-08", "1.29485580990739E-08"},
        {"1000.5", "0", "0.0194865599871301", "0.0160179749646043"},
        {"50", "5", "-0.0814002476965696", "-0.0785484139130817"},
        {"2.5", "-2.5", "0.572630604439148", "0.328091411534438"},
        {"10", "100.25", "3.11673080997057E-89", "-1.02385428187602E+86"},
        {"1E+05", "100.25", "-0.000999242071133028", "0.00231683322790197"},
        {"0.001", "0", "0.999999750000016", "-4.47141661137592"},
        {"12", "10", "0.300476035271269", "-0.0228763140704997"},
        {"5", "2.7", "0.299778874865301", "0.241198157672372"},
        {"5", "-2.7", "-0.371339010163532", "0.100753484360695"},
        {"7.0155866698156", "1", "-5.62823188428191E-15", "-0.30236208914435"},
        {"2", "n", "!B", "!B"},          // the order box holds no number
        {"2", "1000001", "!B", "!B"},    // past the largest order
    });
    EXPECT_FALSE(std::signbit(*besselj(0, -1)));  // no "-0"
}

// Values a hair beside a 15-digit midpoint (within a tenth of the last digit or less), small and
// large orders, at doubles: the text is the value rounded once, against mpmath at 60 digits at the
// double's own value (a long double estimate of the error crossed the midpoint at each).
TEST_F(SpecialFunctionsTest, BesselBesideAMidpointRoundedOnce) {
    struct {
        bool y;
        double n, x;
        const char* expected;
    } cases[] = {
        {false, 0, 30.63453920560396, "-9.6970220009653E-06"},
        {false, 0, 30.633952191883637, "-9.43254188167383E-05"},
        {true, 0, 0.8936179983082455, "3.60835914775061E-05"},
        {false, 2.5, 9.09539166908236, "9.87844131964071E-05"},
        {true, 100.25, 139.09545106988696, "-8.46712280790921E-05"},
        {false, 1000, 1232.8088955768485, "0.00854094794279491"},
        {false, 1000, 1119.2415731497895, "-0.000782782349952255"},
        {false, 5000, 5465.177086732281, "-0.00790853379514453"},
        {true, 5000, 5620.834793139117, "0.000940334666756789"},
        {true, 5000, 5771.681475243922, "-0.000390116433807192"},
    };
    for (const auto& c : cases) {
        const Outcome<double> r = c.y ? bessely(c.x, c.n) : besselj(c.x, c.n);
        ASSERT_TRUE(r) << c.n << " " << c.x;
        EXPECT_EQ(vb::Str(*r), QString::fromLatin1(c.expected)) << (c.y ? "Y" : "J") << " n=" << c.n << " x=" << c.x;
    }
}

// A typed x of 20 to 30 digits is taken at its decimal, every digit, where its double gives
// another 15-digit value (given after each row): next to zeros of J and Y, far out, and about the
// turning point of a large order; against mpmath at 60 to 80 digits at the decimal (Hankel's sum
// as below for orders 300000.5 and 6000.1).
TEST_F(SpecialFunctionsTest, BesselKeysTakeTheTypedDecimal) {
    expect_bessel({
        {"30.63460646843197511754958", "0", "1.54711108737424E-25", "-0.144146809948631"},  // 7.77106498161553E-17 -0.14414680994863
        {"0.8935769662791675215849", "0", "0.810123859353564", "1.13427182067459E-23"},  // 0.810123859353564 -2.33892792840621E-17
        {"1000000000000000000000.5", "0", "1.32968050042255E-11", "-2.14432914695292E-11"},  // 1.38858263833903E-12 -2.51930865640573E-11
        {"123456789012345678901234.5", "2.5", "-3.598173730619E-13", "2.24213105340206E-12"},  // -1.40359812723929E-12 -1.78508613231893E-12
        {"2400.1234567890123456789012", "2500", "7.11027245657363E-11", "-6400457.82705249"},  // 7.11027245657371E-11 -6400457.82705243
        {"2598.3266936577914278231575", "2500", "2.1045503136932E-25", "-0.0299826019675457"},  // 1.12738300773713E-15 -0.0299826019675457
        {"3000000.5883849683388", "300000.5", "0.000461817723489439", "-8.02052864756837E-16"},  // ... -1.56481610408338E-13
        {"7000", "6000.1", "0.0132832428779042", "-0.000360651903010155"},  // an order with no double, as typed
    });
}

// A typed number with no double at its exact value, against mpmath at 1500 digits: 1E-400 and
// 1E+400 to 1E+100000 at whole, fractional and negative orders, the value or the reason.
TEST_F(SpecialFunctionsTest, BesselKeysTakeANumberWithNoDoubleExactly) {
    const auto typed = [&](const char* x) {
        eng.clear();
        eng.start_entry(QString::fromLatin1(x));
        return eng.display_lost_focus();
    };
    for (const BesselCase& c : std::initializer_list<BesselCase>{
             {"1E-400", "0", "1", "-586.422283398651"},
             {"1E-400", "0.5", "7.97884560802865E-201", "-7.97884560802865E+199"},
             {"1E-400", "-0.5", "7.97884560802865E+199", "7.97884560802865E-201"},
             {"1E-400", "-0.3", "9.48452952952192E+119", "-6.89091406132035E+119"},
             {"1E-310", "0", "1", "-454.493875600354"},
             {"2E-308", "1", "!O", "-3.18309886183791E+307"},
             {"-1E-400", "0", "1", "!U"},
             {"-1E-400", "0.5", "!U", "!U"},
             {"1E+400", "0", "-5.93859299381893E-201", "-5.3287043913622E-201"},
             {"-1E+400", "1", "5.3287043913622E-201", "!U"},
             {"-1E+400", "-2", "5.93859299381893E-201", "!U"},
             {"1E+400", "999999.5", "-4.31256366565539E-202", "-7.96718238670704E-201"},
             {"1E+400", "-1.5", "7.96718238670704E-201", "-4.31256366565539E-202"},
             {"1E+400", "-2.5", "4.31256366565539E-202", "7.96718238670704E-201"},
             {"1E+400", "-999999.25", "-7.19568207227646E-201", "3.44733763235882E-201"},
             {"1E+500", "2.5", "-2.48163586165313E-251", "-7.58310363155583E-251"},
             {"1E+600", "-0.3", "1.01219547628828E-301", "7.91438169123398E-301"},
             {"1E+600", "1000000", "4.49492687225965E-301", "6.59223859169222E-301"},
             {"3.14159265358979323846264338327950288E+700", "0.5", "!O", "!O"},
             {"1E+100000", "-0.3", "!O", "!O"},
             {"1E+100000", "-999999.25", "!O", "!O"},
         }) {
        for (int index : {0, 1}) {
            const QString r = shown([&] {
                ASSERT_TRUE(typed(c.x));
                bessel_key(eng, index, QString::fromLatin1(c.n));
            });
            EXPECT_EQ(r, QString::fromLatin1(index == 0 ? c.j : c.y)) << (index ? "Y" : "J") << " x=" << c.x << " n=" << c.n;
        }
    }
}

// Large orders far out, where Hankel's expansion cancels thousands of bits (and, next to the
// order or from x = 1E6, tens of thousands), at the decimal x as typed, against mpmath's sum of
// that expansion at the digits it cancels and 80 more (it ends for half-integer orders; it agrees
// with mpmath's besselj and bessely at 1E4), next to zeros of J and Y; and huge orders at small x, where Y (J for a negative fractional
// order) is past the double range.
TEST_F(SpecialFunctionsTest, BesselKeysAtLargeOrders) {
    expect_bessel({
        {"233586083", "999999.5", "-4.64236067978263E-05", "2.38807862587071E-05"},
        {"233586210.7107821", "999999.5", "-2.61448995154202E-12", "-5.22057633822048E-05"},
        {"233586210.71078214", "999999.5", "-5.26278552449313E-13", "-5.22057633822049E-05"},
        {"233586210.71078217", "999999.5", "1.03987999687022E-12", "-5.22057633822049E-05"},
        {"233586083.4751137", "999999.5", "-5.22057776008517E-05", "6.61260938063389E-13"},
        {"233586083.47511372", "999999.5", "-5.22057776008517E-05", "-3.82845045842871E-13"},
        {"233586083.47511375", "999999.5", "-5.22057776008517E-05", "-1.94900402170226E-12"},
        {"50000000", "999999.75", "-3.90338391033971E-05", "-0.000105883436354397"},
        {"50000000", "-999999.75", "-0.000102471988187285", "-4.72698035357717E-05"},
        {"117000000", "500000.5", "5.06024839858599E-05", "5.36715281754793E-05"},
        {"46950000", "200000.5", "8.16962833960512E-05", "8.29781108328053E-05"},
        {"200000000", "999999", "-3.84222569030534E-05", "-4.13142690328163E-05"},
        {"50500", "50000.25", "-0.00499086461341408", "0.00805718172990908"},
        {"60000", "-55000.5", "-0.00435969328446778", "-0.00274649286668797"},
        {"100010", "-100000.25", "0.0175983695381882", "-0.00138673804878726"},
        {"200100", "200000.5", "0.0029005655602322", "0.00955049700753756"},
        {"1200000", "-200000.75", "0.000176307260856765", "-0.000712009632432985"},
        {"1000000", "150000", "-0.000289445070873675", "-0.000748415971013092"},
        {"3000000", "300000.5", "0.000384911923596062", "-0.000255183195086306"},
        {"1000000.3732493961", "150000", "-3.59870669521121E-14", "-0.000802436707068822"},
        {"1000000.3732493962", "150000", "4.33487272783386E-14", "-0.000802436707068822"},
        {"3000000.588384968", "300000.5", "0.000461817723489439", "-1.56481610408338E-13"},
        {"3000000.5883849687", "300000.5", "0.000461817723489439", "1.6517036798749E-13"},
        {"10000", "5000", "0.00562545569754573", "-0.00647029884540929"},
        {"10000", "-2000.5", "-0.00805838318074178", "-0.000194604104005212"},
        {"1", "1000000", "!O", "!O"},
        {"0.5", "-1000000", "!O", "!O"},
        {"1", "999999.5", "!O", "!O"},
        {"1", "-999999.5", "!O", "!O"},
        {"1", "-999999.25", "!O", "!O"},
        {"0.5", "999999", "!O", "!O"},
        {"1E-300", "750000", "!O", "!O"},
    });
}

// Just below the turning point of large orders, whole and fractional, either sign, where J falls
// and Y grows with the order, each x typed as the exact value of a double, against Arb's balls
// at 512 bits and more at that double (a value of each of the first six rows and the last four
// rows against mpmath too): the last digit beyond long double's reach in the first two rows and
// in Y at 249999.9, down to where J leaves the double range, and up to x = n.
TEST_F(SpecialFunctionsTest, BesselKeysJustBelowTheTurningPoint) {
    expect_bessel({
        {"190068.7170000000041909515857696533203125", "190719", "8.51286728387904E-19", "-23763208982445.8"},
        {"93224.093999999997322447597980499267578125", "95384.5", "8.73246180597121E-138", "-1.80578200442781E+132"},
        {"82246.29600000000209547579288482666015625", "83759.25", "3.60330371100998E-87", "-5.57411474990248E+81"},
        {"99000.5", "100000", "2.66482473497267E-44", "-8.46966750404645E+38"},
        {"59200.75", "60000.25", "3.87841300792045E-41", "-8.40718928747974E+35"},
        {"149200.25", "150000.5", "3.27140311807587E-27", "-6.28827856071269E+21"},
        {"120000", "120000", "0.00906871152851186", "-0.0157074691962106"},
        {"249999.89999999999417923390865325927734375", "250000.75", "0.00701256600692037", "-0.0124509567522666"},
        {"66700", "70000", "4.2210081675711E-303", "-3.55052660148185E+297"},
        {"195000", "200000.5", "!O", "!O"},
        {"99000.2474999999976716935634613037109375", "-100000.25", "6.43186999179652E+38", "-6.43186999179652E+38"},
        {"149500.5", "-150000.75", "3591560553.23922", "3591560553.23922"},
        {"199999.5", "-200000.25", "0.0148230933577236", "-0.00413339902450641"},
        {"49500.4950000000026193447411060333251953125", "50000.5", "1.2890570450116E-23", "-3.50098752850739E+18"},
        {"48000.4800000000032014213502407073974609375", "50000.5", "5.15244677212002E-170", "-4.41270037039673E+164"},
        {"19000", "20000.5", "8.75191763484532E-97", "-5.82242520764233E+91"},
        {"29700.29999999999927240423858165740966796875", "-30000.25", "18856645652.6785", "-18856645652.6785"},
    });
}

// The order box is read with the user's separator, as every box is.
TEST_F(SpecialFunctionsTest, BesselOrderInTheUsersFormat) {
    setLocale("fr_FR");
    eng.load();
    eng.set_display(QStringLiteral("2"));
    bessel_key(eng, 0, QStringLiteral("1,5"));
    EXPECT_EQ(eng.display(), QStringLiteral("0,491293778687162"));
}

// The formula keys of page 2 beside them, against mpmath: the circle and sphere keys rounded
// once, NormSDist far out in its tail, Fisher (atanh) at a small x and next to 1.
TEST_F(SpecialFunctionsTest, FormulaKeysRoundedOnce) {
    using FunctionKeys::Formula;
    struct {
        Formula f;
        const char* x;
        const char* expected;
    } cases[] = {
        {Formula::Circumference, "0.1", "0.628318530717959"},
        {Formula::Circumference, "7", "43.9822971502571"},
        {Formula::Circumference, "123.456", "775.696925283163"},
        {Formula::Circumference, "1E-300", "6.28318530717959E-300"},
        {Formula::Circumference, "3E+307", "!O"},
        {Formula::Disc, "0.3", "0.282743338823081"},
        {Formula::Disc, "17.5", "962.112750161874"},
        {Formula::Disc, "1E+154", "!O"},
        {Formula::Disc, "1E-154", "3.14159265358979E-308"},
        {Formula::Disc, "1E-160", "!O"},
        {Formula::SphereArea, "0.7", "6.15752160103599"},
        {Formula::SphereArea, "2.5", "78.5398163397448"},
        {Formula::SphereVolume, "0.3", "0.113097335529233"},
        {Formula::SphereVolume, "12.345", "7880.64732005091"},
        {Formula::SphereVolume, "1E+102", "4.18879020478639E+306"},
        {Formula::SphereVolume, "-3", "-113.097335529233"},
        {Formula::NormSDist, "0.5", "0.352065326764299"},
        {Formula::NormSDist, "37", "2.12000655152461E-298"},
        {Formula::NormSDist, "38.5", "!O"},
        {Formula::NormSDist, "152", "!O"},
        {Formula::NormSDist, "1E+200", "!O"},
        {Formula::Fisher, "0.999999", "7.25432861926205"},
        {Formula::Fisher, "1E-10", "1E-10"},
        {Formula::Fisher, "-0.3", "-0.309519604203112"},
        {Formula::Fisher, "0.99999999999999999", "19.9185468807294"},  // below 1, though its double is 1
        {Formula::Fisher, "1", "!U"},
        {Formula::Fisher, "-2", "!U"},
        {Formula::Disc, "0", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown([&] {
                      eng.set_display(QString::fromLatin1(c.x));
                      FunctionKeys::formula(eng, c.f);
                  }),
                  QString::fromLatin1(c.expected))
            << static_cast<int>(c.f) << " " << c.x;
}

// The number the next operator or key takes is the computed value, not its 15-digit text (which
// gives the last digit in brackets).
TEST_F(SpecialFunctionsTest, TheNextKeyTakesTheComputedValue) {
    enum Next { Square, Times3, Over3 };
    struct {
        const char* x;  // keyed
        int key;        // 0..4 the keys of Key, 5 Besselj with n = 0
        Next next;
        const char* display;
    } cases[] = {
        {"0.5", 1, Square, "3.14159265358979"},          // Gamma(1/2)^2 = pi (text: ...81)
        {"0.5", 1, Times3, "5.31736155271655"},          // (...56)
        {"0.1", 2, Over3, "0.0374876386727616"},         // erf(1/10) / 3 (...17)
        {"1", 2, Times3, "2.52810237884914"},            // (...15)
        {"4", 4, Times3, "-0.1"},                        // B_4 = -1/30 (-0.0999999999999999)
        {"3", 5, Times3, "-0.7801558647058"},            // J_0(3) (-0.780155864705799)
        {"1", 5, Square, "0.585527499513664"},           // (...65)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " key " + std::to_string(c.key));
        eng.load();
        for (const char ch : std::string(c.x)) {
            if (ch == '.') eng.decimal();
            else eng.digit(ch - '0');
        }
        if (c.key == 5) bessel_key(eng, 0, QStringLiteral("0"));
        else key(eng, static_cast<Key>(c.key));
        switch (c.next) {
        case Square: FunctionKeys::fctn(eng, 10); break;
        case Times3:
        case Over3:
            eng.operator_key(c.next == Times3 ? QStringLiteral("x") : QStringLiteral("/"));
            eng.digit(3);
            eng.operator_key(QStringLiteral("="));
            break;
        }
        EXPECT_EQ(eng.display(), QString::fromLatin1(c.display));
    }
}

TEST_F(SpecialFunctionsTest, KeysLeaveTheEngineState) {
    eng.digit(5);
    const auto records = eng.history().size();
    key(eng, Key::Gamma);
    EXPECT_EQ(eng.display(), QStringLiteral("24"));
    EXPECT_TRUE(eng.dec_flag() == false);
    EXPECT_EQ(eng.history().size(), records);
    EXPECT_EQ(eng.last_key(), QStringLiteral("NUMS"));
    eng.clear();
    eng.set_display(QStringLiteral("1"));
    key(eng, Key::Erf);
    EXPECT_EQ(eng.last_key(), QStringLiteral("NONE"));
}

}  // namespace
