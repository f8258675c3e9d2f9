#include <cmath>

#include "calculator/complex_steps.h"
#include "core/outcome.h"
#include "core/program_state.h"
#include "support/fixture.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class ComplexStepsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
    }
    static QStringList run(int index, const char* a1, const char* b1, const char* a2, const char* b2, bool degrees) {
        const auto r = complex_steps::compute(index, QString::fromUtf8(a1), QString::fromUtf8(b1),
                                              QString::fromUtf8(a2), QString::fromUtf8(b2), degrees);
        QStringList out{r.rac, r.rbc, r.rap, r.rbp};
        if (r.reason) out << (*r.reason == numeric::Reason::OutOfRange ? QStringLiteral("range") : QStringLiteral("undefined"));
        return out;
    }
};

TEST_F(ComplexStepsTest, EdgeList) {
    enum { Add = 0, Pow = 1, Div = 2, Mul = 3, Inv = 4, Sqrt = 5, Sub = 6, Ln = 7 };
    struct {
        int op;
        const char *a1, *b1, *a2, *b2;
        bool degrees;
        std::array<const char*, 4> boxes;
        const char* why = nullptr;  // the reason told: "range" or "undefined"
    } cases[] = {
        {Inv, "3", "4", "", "", true, {"0.12", "-0.16", "0.2", "306.8699"}},
        {Inv, "3", "4", "", "", false, {"0.12", "-0.16", "0.2", "5.35589"}},
        {Mul, "1", "2", "3", "4", true, {"-5", "10", "11.18034", "116.565"}},
        {Div, "1", "2", "3", "4", true, {"0.44", "0.08", "0.4472136", "10.30485"}},
        {Add, "1", "2", "3", "4", true, {"4", "6", "7.211102", "56.30993"}},
        {Sub, "1", "2", "3", "4", true, {"-2", "-2", "2.828427", "225"}},
        // Parts that are 0 within the rounding of the operands show 0.
        {Sqrt, "-4", "0", "", "", true, {"0", "2", "2", "90"}},
        {Sqrt, "-9", "", "", "", false, {"0", "3", "3", "1.570796"}},
        {Sqrt, "0", "-2", "", "", true, {"1", "-1", "1.414214", "315"}},
        {Pow, "1", "1", "2", "", true, {"0", "2", "2", "90"}},
        {Pow, "-1", "", "0.5", "", true, {"0", "1", "1", "90"}},
        {Pow, "-2", "", "3", "", true, {"-8", "0", "8", "180"}},
        {Pow, "0", "2", "-1", "", true, {"0", "-0.5", "0.5", "270"}},
        {Div, "0.1", "0.3", "0.3", "0.9", true, {"0.3333333", "0", "0.3333333", "0"}},
        {Div, "1", "1", "1", "-1", true, {"0", "1", "1", "90"}},
        {Mul, "0.3", "0.1", "0.7", "2.1", true, {"0", "0.7", "0.7", "90"}},
        {Inv, "0", "2", "", "", true, {"0", "-0.5", "0.5", "270"}},
        {Ln, "-1", "", "", "", true, {"0", "3.141593", "3.141593", "90"}},
        {Ln, "0", "1", "", "", true, {"0", "1.570796", "1.570796", "90"}},
        // An operation that has no value gives no result, not 0 + 0i, and says why.
        {Ln, "0", "0", "", "", true, {"", "", "", ""}, "undefined"},
        {Inv, "", "", "", "", true, {"", "", "", ""}, "undefined"},
        {Div, "1", "1", "0", "", true, {"", "", "", ""}, "undefined"},
        {Pow, "0", "0", "-2", "", true, {"", "", "", ""}, "undefined"},
        {Pow, "0", "", "0", "1", true, {"", "", "", ""}, "undefined"},
        {Pow, "0", "", "-0.5", "3", true, {"", "", "", ""}, "undefined"},
        // The square root of 0 and a positive power of 0 are 0; 0^0 is 1.
        {Pow, "0", "0", "2", "", true, {"0", "0", "0", "0"}},
        {Pow, "0", "0", "2", "0", false, {"0", "0", "0", "0"}},
        {Pow, "", "", "3", "", true, {"0", "0", "0", "0"}},
        {Pow, "0", "0", "0", "", true, {"1", "0", "1", "0"}},
        {Sqrt, "0", "", "", "", true, {"0", "0", "0", "0"}},
        {Pow, "0", "1", "0", "1", true, {"0.2078796", "0", "0.2078796", "0"}},
        {Ln, "1", "0", "", "", true, {"0", "0", "0", "0"}},
        {Ln, "-1", "0", "", "", false, {"0", "3.141593", "3.141593", "1.570796"}},
        // A blank box is 0; one that is not a number gives no result.
        {Add, "", "1", "", "", false, {"0", "1", "1", "1.570796"}},
        {Add, "abc", "1", "", "", false, {"", "", "", ""}},
        {Add, "1,5", "1", "", "", false, {"", "", "", ""}},
        {Mul, "2", "1", "3x", "", false, {"", "", "", ""}},
        // A result beyond a double, whichever the operation: no result, and the overflow is told.
        {Mul, "1E200", "", "1E200", "", false, {"", "", "", ""}, "range"},
        {Pow, "1E200", "", "2", "", false, {"", "", "", ""}, "range"},
        {Pow, "10", "", "400.5", "", false, {"", "", "", ""}, "range"},
        {Div, "1E300", "", "1E-300", "", false, {"", "", "", ""}, "range"},
        {Div, "1E300", "", "0", "1E-300", false, {"", "", "", ""}, "range"},
        // Not 0, but below the smallest normal double: told, never shown as 0.
        {Mul, "1E-200", "", "1E-200", "", false, {"", "", "", ""}, "range"},
        {Pow, "0.5", "", "2000", "", false, {"", "", "", ""}, "range"},
        // Steps that would leave the range as written (re² + im², 1/B) but a result in it
        // (mpmath: ln(1E200 + 1E200i) = 460.863592189089 + 0.785398163397448i).
        {Ln, "1E200", "1E200", "", "", true, {"460.8636", "0.7853982", "460.8643", "0.09764268"}},
        {Ln, "-1E-200", "-1E-200", "", "", true, {"-460.1704", "-2.356194", "460.1765", "180.2934"}},
        {Div, "1E-200", "", "1E-200", "", true, {"1", "0", "1", "0"}},
        {Div, "1E300", "1E300", "1E300", "-1E300", true, {"0", "1", "1", "90"}},
        {Inv, "-1E-30", "1E-30", "", "", false, {"-5E+29", "-5E+29", "7.071068E+29", "3.926991"}},
        {Pow, "1.0001", "", "7000.5", "", false, {"2.013783", "0", "2.013783", "0"}},
        // A small true part is not a rounding residue.
        {Pow, "1", "1E-20", "0.5", "", true, {"1", "5E-21", "1", "2.864789E-19"}},
        // Beyond single precision: those boxes are emptied and the overflow is told.
        {Add, "1E+100", "0", "", "", true, {"", "0", "", "0"}, "range"},
        {Mul, "1E20", "0", "1E20", "0", true, {"", "0", "", "0"}, "range"},
        {Mul, "0", "2E19", "0", "2E19", true, {"", "0", "", "180"}, "range"},
        {Add, "3E38", "3E38", "", "", true, {"3E+38", "3E+38", "", "45"}, "range"},
        {Mul, "1E19", "0", "1E19", "0", true, {"1E+38", "0", "1E+38", "0"}},
        {Inv, "1E-200", "", "", "", true, {"", "0", "", "0"}, "range"},
        {Sqrt, "1E200", "1E200", "", "", true, {"", "", "", "22.5"}, "range"},
        // ... and so below its smallest normal number, where its digits would be wrong or 0.
        {Mul, "1E-30", "0", "1E-30", "0", true, {"", "0", "", "0"}, "range"},
        {Add, "1", "1E-40", "", "", true, {"1", "", "1", ""}, "range"},
        {Mul, "1E-18", "0", "1E-19", "0", true, {"1E-37", "0", "1E-37", "0"}},
    };
    for (const auto& c : cases) {
        QStringList expected;
        for (const char* b : c.boxes) expected << QString::fromUtf8(b);
        if (c.why) expected << QString::fromLatin1(c.why);
        EXPECT_EQ(run(c.op, c.a1, c.b1, c.a2, c.b2, c.degrees), expected)
            << complex_steps::captions()[c.op].toStdString() << " " << c.a1 << " " << c.b1;
    }
}

// A + B and A - B are the decimals typed, summed exactly and rounded once, as the keypad's + and -
// are: a part within a few ulps of its terms is no rounding residue (Python's fractions).
TEST_F(ComplexStepsTest, SumsAndDifferencesOfTheDecimalsTyped) {
    enum { Add = 0, Sub = 6 };
    const struct {
        int op;
        const char *a1, *b1, *a2, *b2;
        std::array<const char*, 4> boxes;
        const char* why = nullptr;
    } cases[] = {
        {Sub, "1.000000000000001", "", "1", "", {"1E-15", "0", "1E-15", "0"}},
        {Sub, "", "2.0000000000000004", "", "2", {"0", "4E-16", "4E-16", "90"}},
        {Add, "0.1", "0.7", "0.2", "-0.7000000000000001", {"0.3", "-1E-16", "0.3", "360"}},
        // Every digit typed: 1E-25 is no double's difference.
        {Sub, "1.0000000000000000000000001", "3", "1", "3.0000000000000000000000002", {"1E-25", "-2E-25", "2.236068E-25", "296.5651"}},
        {Add, "0.1", "-0.3", "0.2", "0.1", {"0.3", "-0.2", "0.3605551", "326.3099"}},
        {Add, "1E+308", "", "1E+308", "", {"", "", "", ""}, "range"},
        {Sub, "1", "1.00000000000000000000000000000000000000001", "", "1", {"1", "", "1", ""}, "range"},
    };
    for (const auto& c : cases) {
        QStringList expected;
        for (const char* b : c.boxes) expected << QString::fromUtf8(b);
        if (c.why) expected << QString::fromLatin1(c.why);
        EXPECT_EQ(run(c.op, c.a1, c.b1, c.a2, c.b2, true), expected) << c.a1 << " " << c.b1 << " " << c.a2 << " " << c.b2;
    }
}

TEST_F(ComplexStepsTest, UserFormat) {
    setLocale("fr_FR");
    EXPECT_EQ(run(4, "2,5", "0", "", "", true), (QStringList{"0,4", "0", "0,4", "0"}));
}

}  // namespace
