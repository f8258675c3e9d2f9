#include <QStringList>
#include <cmath>

#include "core/program_state.h"
#include "platform/platform.h"
#include "platform/vbconv.h"
#include "support/fixture.h"
#include "tools/plotter/fg_engine.h"

#include "long_formulas.h"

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

// Each row has its own time, whatever the rows before it took: a long formula is drawn at every
// row, a row without value is one where the formula fails, or, said apart, one no enclosure
// decides in a text's time.
TEST_F(FgEngineTest, EachRowHasItsOwnTime) {
    std::vector<int> negative;  // of sqrt(X-1.5) from 1 to 2
    for (int r = 1; r <= 100; ++r) negative.push_back(r);
    const struct {
        QString formula;
        int rows;
        double x1, x2;
        std::vector<int> gaps, left;  // rows without value; of them, those left for time
    } cases[] = {
        {harmonic(2000), 200, 1, 2, {}, {}},
        {QStringLiteral("1/(X-1.5)"), 200, 1, 2, {101}, {}},  // its pole
        {QStringLiteral("sqrt(X-1.5)"), 200, 1, 2, negative, {}},
        {undecided(), 3, 0, 1, {2, 3}, {2, 3}},
    };
    std::vector<std::vector<Sample>> columns;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula.left(40).toStdString());
        const auto col = sample_column(c.formula, c.rows, c.x1, c.x2);
        ASSERT_EQ(col.size(), static_cast<size_t>(c.rows));
        std::vector<int> gaps, left;
        for (int r = 1; r <= c.rows; ++r) {
            ASSERT_TRUE(col[r - 1].label) << r;
            if (!col[r - 1].value) gaps.push_back(r);
            if (col[r - 1].left_for_time) left.push_back(r);
        }
        EXPECT_EQ(gaps, c.gaps);
        EXPECT_EQ(left, c.left);
        columns.push_back(col);
    }
    // The sum's values, at x = 1 and at the last row, x = 1.995.
    for (const int r : {1, 200}) {
        const double x = 1 + (r - 1) / 200.0;
        double sum = 0;
        for (int k = 2000; k >= 1; --k) sum += 1 / (x + k);
        ASSERT_TRUE(columns[0][r - 1].value);
        EXPECT_NEAR(*columns[0][r - 1].value, sum, 1e-12) << r;
    }
}

// A column of rows that no time decides ends: each row ends with its own time, left for time,
// its label all the same.
TEST_F(FgEngineTest, AColumnOfUndecidedRowsEnds) {
    QString f = QStringLiteral("X");
    for (int k = 1; k <= 600; ++k) f += QStringLiteral("+sin(%1E99990)").arg(k);
    const auto col = sample_column(f, 3, 0, 1);
    ASSERT_EQ(col.size(), 3u);
    for (const auto& s : col) {
        EXPECT_FALSE(s.value);
        EXPECT_TRUE(s.left_for_time);
        EXPECT_TRUE(s.label);
    }
}

// A plot works the new formula's column first, a row at a time, and draws it after the stored
// ones once a row of it has a value.
TEST_F(FgEngineTest, APlotWorksTheNewFormulaFirstAndDrawsItOnceItHasAValue) {
    Plot p({"x", "x^2"}, "sqrt(x)", 4, -1, 1);
    const auto one_row = [] { return true; };
    p.work(one_row);
    ASSERT_TRUE(p.candidate());
    EXPECT_EQ(p.candidate()->worked(), 1);
    EXPECT_EQ(p.drawn().size(), 2u);  // sqrt(-1): no value yet
    EXPECT_EQ(p.drawn()[0]->worked(), 0);
    p.work(one_row);
    p.work(one_row);  // sqrt(0)
    ASSERT_EQ(p.drawn().size(), 3u);
    EXPECT_EQ(p.drawn()[2]->formula(), "sqrt(x)");
    p.work([] { return false; });
    EXPECT_TRUE(p.done());
    for (const Column* c : p.drawn()) EXPECT_EQ(c->worked(), 4);
}

// What a plot says once worked: the new formula refused where it has no value, as undefined only
// where every row was decided; rows left for time in a drawn column, never a gap of the formula.
TEST_F(FgEngineTest, APlotSaysRowsLeftForTimeApartFromGaps) {
    const struct {
        QStringList stored;
        QString formula;
        double x1, x2;
        Refusal said;
        int drawn;
    } cases[] = {
        {{}, "log(x-5)", -1, 1, Refusal::Nowhere, 0},
        {{"x"}, "1/(x-1.5)", 1, 2, Refusal::None, 2},  // a pole is a gap
        {{"x"}, "sqrt(x-1.5)", 1, 2, Refusal::None, 2},
        {{"x"}, "", 1, 2, Refusal::None, 1},
        {{"x"}, undecided(), 0, 1, Refusal::LeftForTime, 2},  // a value at x = 0, the rest left
        {{undecided()}, "x", 0, 1, Refusal::LeftForTime, 2},
        {{"x"}, undecided(), 0.5, 1, Refusal::LeftForTime, 1},  // no value anywhere: not stored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula.left(40).toStdString());
        Plot p(c.stored, c.formula, 3, c.x1, c.x2);
        p.work([] { return false; });
        ASSERT_TRUE(p.done());
        EXPECT_EQ(p.verdict(), c.said);
        EXPECT_EQ(static_cast<int>(p.drawn().size()), c.drawn);
    }
}

// A plot takes over the columns the last one worked for the same formula, rows and range as the
// session reads them, as far as they were worked; any other column is worked afresh. The random
// numbers tell a column worked again.
TEST_F(FgEngineTest, APlotTakesOverTheColumnsOfTheLastOnlyWhereNothingChanged) {
    vb::setRandomSeed(5);
    const QString f = QStringLiteral("x+rnd(1)");
    auto values = [](const Column* c) {
        std::vector<std::optional<double>> v;
        for (const auto& s : c->samples()) v.push_back(s.value);
        return v;
    };
    Plot first({f}, "", 200, -1, 1);
    first.work([] { return false; });
    const auto drawn = values(first.drawn()[0]);

    Plot same({}, f, 200, -1, 1, &first);  // stored then, new now: the same column
    EXPECT_TRUE(same.done());
    EXPECT_EQ(values(same.candidate()), drawn);

    const struct {
        QString formula;
        int rows;
        double x2;
        const char* locale;
    } changed[] = {
        {f + "+0", 200, 1, "en_US"},
        {f, 100, 1, "en_US"},
        {f, 200, 2, "en_US"},
        {f, 200, 1, "fr_FR"},  // read with another separator
    };
    for (const auto& c : changed) {
        SCOPED_TRACE(c.formula.toStdString() + " " + c.locale);
        setLocale(c.locale);
        Plot again({c.formula}, "", c.rows, -1, c.x2, &same);
        EXPECT_FALSE(again.done());
        again.work([] { return false; });
        EXPECT_NE(values(again.drawn()[0]), drawn);
        setLocale("en_US");
    }

    // A column begun is taken over where it stopped.
    Plot begun({"x+rnd(1)*2"}, "", 200, -1, 1);
    begun.work([n = 0]() mutable { return ++n == 50; });
    Plot on({"x+rnd(1)*2"}, "", 200, -1, 1, &begun);
    EXPECT_EQ(on.drawn()[0], begun.drawn()[0]);
    EXPECT_EQ(on.drawn()[0]->worked(), 50);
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
