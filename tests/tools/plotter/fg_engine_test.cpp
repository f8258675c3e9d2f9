#include <QStringList>
#include <cmath>

#include "core/program_state.h"
#include "platform/vbconv.h"
#include "support/fixture.h"
#include "tools/plotter/fg_engine.h"

using namespace fg_engine;

class FgEngineTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
    }
};

TEST_F(FgEngineTest, StoreKeepsEachFormulaOnceAndNeverAnEmptyOne) {
    CurveStore s;
    EXPECT_FALSE(s.store(""));
    EXPECT_TRUE(s.drawn().isEmpty());
    EXPECT_TRUE(s.store("sin(x)"));
    EXPECT_FALSE(s.store("sin(x)"));
    EXPECT_TRUE(s.store("SIN(x)"));  // case counts
    EXPECT_FALSE(s.store(""));
    EXPECT_EQ(s.drawn(), QStringList({"sin(x)", "SIN(x)"}));
    EXPECT_EQ(s.slot(2), "SIN(x)");
    EXPECT_EQ(s.slot(3), "");
    s.clear();
    EXPECT_TRUE(s.drawn().isEmpty());
}

TEST_F(FgEngineTest, StoreIsFullAtAHundred) {
    CurveStore s;
    for (int i = 0; i < kSlots; ++i) ASSERT_TRUE(s.store(QStringLiteral("x+%1").arg(i)));
    EXPECT_FALSE(s.store("x+100"));
    EXPECT_FALSE(s.store("x+99"));
    EXPECT_EQ(s.drawn().size(), kSlots);
    EXPECT_EQ(s.slot(100), "x+99");
    EXPECT_FALSE(s.drawn().contains("x+100"));

    QStringList many;
    for (int i = 0; i < 120; ++i) many << QStringLiteral("y%1").arg(i);
    s.assign(many);
    EXPECT_EQ(s.drawn(), many.mid(0, kSlots));
    s.assign({"b", "a"});
    EXPECT_EQ(s.stored(), QStringList({"b", "a"}));
    EXPECT_EQ(s.slot(3), "");
}

TEST_F(FgEngineTest, RowXRunsFromTheStartByEqualStepsAndStopsBeforeTheEnd) {
    struct Case {
        double x1, x2;
        int row;
        double x;
    } cases[] = {
        {-1000, 1000, 1, -1000}, {-1000, 1000, 2, -990}, {-1000, 1000, 101, 0}, {-1000, 1000, 200, 990},
        {3, 3, 1, 3},            {3, 3, 200, 3},          {5, -5, 1, 5},          {5, -5, 2, 4.95},
        {5, -5, 200, -4.95},
        // rounded down to a multiple of 1/20000, towards minus infinity
        {0, 1.0 / 3, 2, 0.00165}, {-1.0 / 3, 0, 1, -0.33335},
    };
    for (const auto& c : cases) {
        const auto x = row_x(c.row, 200, c.x1, c.x2);
        ASSERT_TRUE(x) << c.x1 << " " << c.x2 << " " << c.row;
        EXPECT_DOUBLE_EQ(*x, c.x) << c.x1 << " " << c.x2 << " " << c.row;
    }
    EXPECT_FALSE(row_x(1, 200, 1e307, 1e307));  // overflows
    EXPECT_FALSE(row_x(1, 0, 0, 1));
}

TEST_F(FgEngineTest, RowLabelRoundsWithPointFortyNine) {
    struct Case {
        double x, label;
    } cases[] = {
        {-990, -990}, {0.000252, 0}, {0.00026, 0.0005}, {-0.000244, 0}, {-0.00025, -0.0005}, {1.2345, 1.2345},
    };
    for (const auto& c : cases) {
        const auto l = row_label(c.x, 200);
        ASSERT_TRUE(l) << c.x;
        EXPECT_DOUBLE_EQ(*l, c.label) << c.x;
    }
}

TEST_F(FgEngineTest, SampleColumnEvaluatesTheFormulaAtEachRow) {
    const auto col = sample_column("x^2", 200, -1000, 1000);
    ASSERT_EQ(col.size(), 200u);
    for (int r = 1; r <= 200; ++r) {
        const double x = -1000 + 10.0 * (r - 1);
        ASSERT_TRUE(col[r - 1].value && col[r - 1].label) << r;
        EXPECT_DOUBLE_EQ(*col[r - 1].value, x * x) << r;
        EXPECT_DOUBLE_EQ(*col[r - 1].label, x) << r;
    }
    // An unreadable range leaves every cell and label alone.
    for (const auto& s : sample_column("x", 200, std::nullopt, 5.0)) EXPECT_FALSE(s.value || s.label);
    // No value where the formula fails (x <= 0), the label all the same.
    for (const auto& s : sample_column("1/x+log(x)", 200, -1, 1)) {
        ASSERT_TRUE(s.label);
        EXPECT_EQ(s.value.has_value(), *s.label > 0) << *s.label;
    }
}

// Each row is its own evaluation: an ordinary formula is drawn at every row (its values from
// fractions: (1 + x/7)^1000 at x = -1, 0 and 0.99), and a long one too.
TEST_F(FgEngineTest, EveryRowOfAnOrdinaryFormulaHasItsValue) {
    const auto col = sample_column("(1+X/7)^1000", 200, -1, 1);
    ASSERT_EQ(col.size(), 200u);
    for (const auto& s : col) EXPECT_TRUE(s.value) << (s.label ? *s.label : 0);
    EXPECT_EQ(vb::Str(*col[0].value), "1.13034331294047E-67");
    EXPECT_EQ(*col[100].value, 1);
    EXPECT_EQ(vb::Str(*col[199].value), "2.81021339630953E+57");
    for (const auto& s : sample_column("X+1E-99999-1E-99999", 200, 0, 10)) EXPECT_TRUE(s.value);
}

// A column of rows that no time decides ends: the rows begun past the column's time have no
// value, their labels all the same. Each row is 600 sines of 330,000-bit angles, about a
// millisecond each: ten times a text's time.
TEST_F(FgEngineTest, AColumnOfUndecidedRowsEnds) {
    QString f = QStringLiteral("X");
    for (int k = 1; k <= 600; ++k) f += QStringLiteral("+sin(%1E99990)").arg(k);
    const auto col = sample_column(f, 200, 0, 1);
    ASSERT_EQ(col.size(), 200u);
    EXPECT_FALSE(col[0].value);
    EXPECT_FALSE(col[199].value);
    EXPECT_TRUE(col[199].label);
}

TEST_F(FgEngineTest, DecimalTokenFollowsTheUserFormat) {
    EXPECT_EQ(decimal_token(), ".");
    setLocale("fr_FR");
    EXPECT_EQ(decimal_token(), ",");
}

TEST_F(FgEngineTest, FunctionListHasTheThirtyOneNames) {
    const auto& n = function_names();
    ASSERT_EQ(n.size(), 31);
    EXPECT_EQ(n.first(), "sin");
    EXPECT_EQ(n[11], "arccos");
    EXPECT_EQ(n.last(), "sec");
    EXPECT_FALSE(n.contains("sqrt"));
}

// ---------------------------------------------------------------- Fourier series

TEST_F(FgEngineTest, CoefficientTextsAlwaysUseADot) {
    for (const char* loc : {"en_US", "fr_FR"}) {
        setLocale(loc);
        EXPECT_EQ(coefficient_text(0), "0") << loc;
        EXPECT_EQ(coefficient_text(5), "0.5") << loc;
        EXPECT_EQ(coefficient_text(-3), "-0.3") << loc;
        EXPECT_EQ(coefficient_text(-50), "-5") << loc;
    }
}

TEST_F(FgEngineTest, SeriesTextListsTheNonZeroTermsInOrder) {
    auto coeffs = [](std::initializer_list<std::pair<int, const char*>> set) {
        Coefficients c;
        c.fill("0");
        for (auto [i, t] : set) c[i] = t;
        return c;
    };
    struct Case {
        Coefficients a, b;
        const char* text;
    } cases[] = {
        {coeffs({}), coeffs({}), "0"},
        {coeffs({{0, "2.5"}}), coeffs({}), "2.5"},
        {coeffs({{1, "1.5"}}), coeffs({{2, "-0.3"}}), "0+(1.5*cos(x))+(-0.3*sin(2*x))"},
        {coeffs({{0, "-1"}, {6, "5"}, {2, "0.1"}}), coeffs({{1, "-5"}, {6, "0.2"}}),
         "-1+(-5*sin(x))+(0.1*cos(2*x))+(5*cos(6*x))+(0.2*sin(6*x))"},
    };
    for (const auto& c : cases) EXPECT_EQ(fourier_text(c.a, c.b), c.text);
}

TEST_F(FgEngineTest, SeriesColumnRunsFromMinusTenByTenths) {
    EXPECT_DOUBLE_EQ(*fourier_step(-10, 10, 200), 0.1);
    Coefficients a, b;
    a.fill("0");
    b.fill("0");
    a[0] = "1";
    b[1] = "2";
    a[3] = "-0.5";
    const auto col = fourier_column(a, b, 200, -10.0, 10.0);
    ASSERT_EQ(col.size(), 200u);
    for (int r = 1; r <= 200; ++r) {
        const double x = -10 + 0.1 * (r - 1);
        ASSERT_TRUE(col[r - 1].value && col[r - 1].label) << r;
        EXPECT_NEAR(*col[r - 1].value, 1 + 2 * std::sin(x) - 0.5 * std::cos(3 * x), 1e-9) << r;
        EXPECT_EQ(vb::Str(*col[r - 1].label), vb::Str(std::round(x * 10) / 10)) << r;
    }
    for (const auto& s : fourier_column(a, b, 200, -10.0, std::nullopt)) EXPECT_FALSE(s.value || s.label);
}
