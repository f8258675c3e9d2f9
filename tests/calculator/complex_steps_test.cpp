#include <cmath>

#include "calculator/complex_steps.h"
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
        if (r.overflow) out << QStringLiteral("overflow");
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
        bool overflow = false;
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
        // An operation that has no value gives no result, not 0 + 0i.
        {Ln, "0", "0", "", "", true, {"", "", "", ""}},
        {Inv, "", "", "", "", true, {"", "", "", ""}},
        {Div, "1", "1", "0", "", true, {"", "", "", ""}},
        {Pow, "0", "0", "-2", "", true, {"", "", "", ""}},
        {Pow, "0", "", "0", "1", true, {"", "", "", ""}},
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
        // A sum or a product beyond a double: overflow.
        {Mul, "1E200", "", "1E200", "", false, {"", "", "", ""}, true},
        // Beyond single precision: those boxes are emptied and the overflow is told.
        {Add, "1E+100", "0", "", "", true, {"", "0", "", "0"}, true},
        {Mul, "1E20", "0", "1E20", "0", true, {"", "0", "", "0"}, true},
        {Mul, "0", "2E19", "0", "2E19", true, {"", "0", "", "180"}, true},
        {Add, "3E38", "3E38", "", "", true, {"3E+38", "3E+38", "", "45"}, true},
        {Mul, "1E19", "0", "1E19", "0", true, {"1E+38", "0", "1E+38", "0"}, false},
    };
    for (const auto& c : cases) {
        QStringList expected;
        for (const char* b : c.boxes) expected << QString::fromUtf8(b);
        if (c.overflow) expected << QStringLiteral("overflow");
        EXPECT_EQ(run(c.op, c.a1, c.b1, c.a2, c.b2, c.degrees), expected)
            << complex_steps::captions()[c.op].toStdString() << " " << c.a1 << " " << c.b1;
    }
}

TEST_F(ComplexStepsTest, UserFormat) {
    setLocale("fr_FR");
    EXPECT_EQ(run(4, "2,5", "0", "", "", true), (QStringList{"0,4", "0", "0,4", "0"}));
}

}  // namespace
