// The number game's engines: rows, moves, factorisation and the solver.
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "games/numbers/numbers_engine.h"
#include "support/fixture.h"

namespace {

using numbers::Table;

class NumbersEngine : public AppFixture {};

// row_result gives an empty text for a row that lacks a side, fails to parse as a whole number
// string, has an unknown operator, divides by zero or leaves a remainder, and for 1E200 x 1E200.
// Decimals still compute: 2.5 + 1 shows 3.5, and 8 / 2 shows 4 while 7 / 2 shows nothing.
TEST_F(NumbersEngine, RowsComputeOrShowNothing) {
    struct Case {
        const char *a, *op, *b, *expected;
    } cases[] = {
        {"7", "/", "2", ""},       {"8", "/", "2", "4"},          {"5", "-", "9", "-4"},
        {"3", "x", "", ""},        {"", "+", "4", ""},            {"4", "/", "0", ""},
        {"abc", "x", "2", ""},     {"1E200", "x", "1E200", ""},   {"2", "?", "3", ""},
        {"2.5", "+", "1", "3.5"},  {"6", "x", "7", "42"},         {"9", "+", "zz", ""},
        {"abc", "+", "5", ""},     {"-.5", "+", "1", "0.5"},      {"12a", "+", "1", ""},
        {"2,5", "+", "1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers::row_result(c.a, c.op, c.b), QString::fromLatin1(c.expected)) << c.a << c.op << c.b;
}

// Under fr_FR the comma is the decimal separator on the way in and on the way out, so "2,5" + 1 is
// "3,5". 1 / 4 is still empty because 0,25 is not whole.
TEST_F(NumbersEngine, RowsInACommaLocaleReadTheUsersNumbers) {
    setLocale("fr_FR");
    EXPECT_EQ(numbers::row_result("2,5", "+", "1"), "3,5");  // not 3, the digits before ","
    EXPECT_EQ(numbers::row_result("2,5", "x", "2"), "5");   // locale conversion
    EXPECT_EQ(numbers::row_result("1", "/", "4"), "");      // 0,25 is no whole quotient
    EXPECT_EQ(numbers::row_result("1", "-", "1,5"), "-0,5");
}

// Boxes hold 1 to 6, each tagged with its own value. Every slot is left as the Table default.
Table fullTable() {
    Table t;
    for (int i = 0; i < 6; ++i) t.number[i] = t.numberTag[i] = QString::number(i + 1);
    return t;
}

// Boxes 1 and 4 both hold 7 with tag "7". This shows that take_back picks a box by tag and free
// order, not by where the number came from.
TEST_F(NumbersEngine, MovesFollowTheFreeSlotOrderAndTheTags) {
    Table t = fullTable();
    t.number[1] = t.numberTag[1] = "7";
    t.number[4] = t.numberTag[4] = "7";
    // The first move fills the first free slot, slot 0, and empties box 4.
    ASSERT_TRUE(numbers::move_number(t, 4));  // the second 7
    EXPECT_EQ(t.slot[0], "7");
    EXPECT_TRUE(t.number[4].isEmpty());
    ASSERT_TRUE(numbers::move_number(t, 1));
    EXPECT_EQ(t.slot[1], "7");
    // Back out: the first empty box whose tag is "7" is box 1, not box 4 it came from.
    ASSERT_TRUE(numbers::take_back(t, 0));
    EXPECT_EQ(t.number[1], "7");
    EXPECT_TRUE(t.number[4].isEmpty());
    EXPECT_TRUE(t.slot[0].isEmpty());
    // A result copy vanishes; a typed number with no box for it stays.
    ASSERT_TRUE(numbers::copy_result(t, "14"));
    EXPECT_EQ(t.slot[0], "14");
    EXPECT_EQ(t.slotTag[0], "r");
    // Taking back an "r" slot clears its text and tag and returns true, but puts no number into
    // any box.
    EXPECT_TRUE(numbers::take_back(t, 0));
    EXPECT_TRUE(t.slot[0].isEmpty() && t.slotTag[0].isEmpty());
    // No box tag reads "33", so take_back refuses and the slot keeps its text.
    t.slot[5] = "33";
    EXPECT_FALSE(numbers::take_back(t, 5));
    EXPECT_EQ(t.slot[5], "33");
    // Empty sources do nothing.
    EXPECT_FALSE(numbers::move_number(t, 4));
    EXPECT_FALSE(numbers::copy_result(t, ""));
    EXPECT_FALSE(numbers::take_back(t, 7));
}

// With all eighteen slots filled, neither a move nor a copy has a free slot. Both refuse, and the
// number and slot arrays compare equal to the copy taken before.
TEST_F(NumbersEngine, NothingMovesWhenAllEighteenSlotsAreFull) {
    Table t = fullTable();
    for (auto& s : t.slot) s = "9";
    const Table before = t;
    EXPECT_FALSE(numbers::move_number(t, 0));
    EXPECT_FALSE(numbers::copy_result(t, "5"));
    EXPECT_EQ(t.number, before.number);
    EXPECT_EQ(t.slot, before.slot);
}

// The output is always the CRLF, the heading and the field. Then one line per prime comes in
// rising order, written p^e when e > 1. For example 360 gives 2^3, 3^2, 5. Empty, 0, 1, -5, 1E400
// and text add no line, while 7.5 adds itself.
TEST_F(NumbersEngine, FactorisationListsFactorsInOrderAndAlwaysEnds) {
    const QString h = "\r\nFactorisation de ";
    struct Case {
        const char *field, *lines;
    } cases[] = {
        {"360", "\r\n2^3\r\n3^2\r\n5"}, {"1", ""}, {"97", "\r\n97"}, {"1024", "\r\n2^10"},
        {"7.5", "\r\n7.5"}, {"", ""}, {"0", ""}, {"-5", ""}, {"1E400", ""}, {"abc", ""},
        {"1001", "\r\n7\r\n11\r\n13"}, {"999983", "\r\n999983"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers::factorisation(c.field, "Factorisation de"), h + c.field + c.lines) << c.field;
}

// ---- solver ----

std::array<int64_t, 6> six(std::initializer_list<int64_t> v) {
    // Values are copied into a zeroed array, so fewer than six leave trailing zeros.
    std::array<int64_t, 6> a{};
    std::copy(v.begin(), v.end(), a.begin());
    return a;
}

TEST_F(NumbersEngine, SolverEdgeCases) {
    // When the target is already one of the six, the answer is that number alone, with no steps.
    EXPECT_EQ(numbers::solve(six({100, 75, 50, 25, 10, 10}), 100), "\r\n100");
    EXPECT_EQ(numbers::solve(six({100, 1, 3, 5, 7, 9}), 101), "\r\n 100 +  1 =  101");
    // A 0 among the six, a target of 0, or a target beyond 32 bits each give an empty answer, even
    // though 100 + 1 would reach 101.
    EXPECT_EQ(numbers::solve(six({100, 0, 3, 5, 7, 9}), 101), "");
    EXPECT_EQ(numbers::solve(six({100, 1, 3, 5, 7, 9}), 0), "");
    EXPECT_EQ(numbers::solve(six({100, 1, 3, 5, 7, 9}), 5000000000LL), "");  // outside 32 bits
    // Near the 32-bit limit nothing overflows: 50000 * 50000 is a dead end, not a wrapped
    // value, and a result above 2,000,000,000 (2e9 + 1) is a dead end too.
    EXPECT_EQ(numbers::solve(six({50000, 40000, 50000, 1, 1, 1}), 2000000001),
              "\r\n 50000 *  40000 =  2000000000");
    EXPECT_EQ(numbers::solve(six({25, 4, 1, 1, 1, 1}), 100), "\r\n 25 *  4 =  100");
}

TEST_F(NumbersEngine, SixHundredsNeverListAResultAboveTheLimit) {
    // Six 100s cannot hit 999, so the solver lists its closest path. Each line's result after " =
    // " must stay at or below 2,000,000,000.
    const QString out = numbers::solve(six({100, 100, 100, 100, 100, 100}), 999);
    ASSERT_FALSE(out.isEmpty());
    for (const QString& line : out.split("\r\n", Qt::SkipEmptyParts)) {
        const QString result = line.section(" = ", 1).trimmed();
        EXPECT_LE(result.toLongLong(), 2000000000LL) << line.toStdString();
    }
}

// An independent exhaustive search over multisets: the best (distance, steps) reachable. It
// also holds the solver to its tie rule (a shorter path wins at equal distance).
struct Best {
    // Absolute distance from the best result to the target.
    int64_t dist;
    // Operations used to get there. 0 means no operation beat the closest single number.
    int steps;
};
// Depth counts the operations already made. Depth stops at 5, since six numbers combine at most
// five times. Pairs are taken with x >= y, and equal values are taken once by index, so
// subtraction is never negative.
void search(std::vector<int64_t>& v, int depth, int64_t target, Best& best) {
    if (depth == 5) return;
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t j = 0; j < v.size(); ++j) {
            if (i == j) continue;
            const int64_t x = v[i], y = v[j];
            if (x < y || (x == y && i > j)) continue;
            for (int op = 0; op < 4; ++op) {
                // A division with a remainder maps to 0. The next line drops it together with x -
                // x and any result above the limit.
                int64_t r = op == 0 ? x + y : op == 1 ? x - y : op == 2 ? x * y : (x % y == 0 ? x / y : 0);
                if (r == 0 || r > 2000000000) continue;
                const int64_t d = std::llabs(r - target);
                // A strict comparison on steps keeps the first shortest path at equal distance.
                if (d < best.dist || (d == best.dist && depth + 1 < best.steps)) best = {d, depth + 1};
                std::vector<int64_t> next;
                for (std::size_t k = 0; k < v.size(); ++k)
                    if (k != i && k != j) next.push_back(v[k]);
                next.push_back(r);
                search(next, depth + 1, target, best);
            }
        }
}

TEST_F(NumbersEngine, SolverMatchesAnIndependentSearchAndListsValidSteps) {
    std::mt19937 gen(2024);
    // The pool holds 1 to 10 twice plus 25, 50, 75 and 100: 24 entries, picked by gen() % 24.
    const int pool[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 50, 75, 100};
    for (int draw = 0; draw < 12; ++draw) {
        std::array<int64_t, 6> nums{};
        for (auto& n : nums) n = pool[gen() % 24];
        // 100 + (0..900) gives targets from 100 to 1000 inclusive.
        const int64_t target = 100 + gen() % 901;
        // The search starts from the closest single number at zero steps, so steps stays 0 unless
        // some operation comes strictly closer.
        Best best{1000, 0};
        for (int64_t n : nums) best.dist = std::min<int64_t>(best.dist, std::llabs(n - target));
        std::vector<int64_t> v(nums.begin(), nums.end());
        search(v, 0, target, best);

        const QString out = numbers::solve(nums, target);
        SCOPED_TRACE(QString("draw %1 target %2 -> %3").arg(draw).arg(target).arg(out).toStdString());
        if (best.steps == 0) {
            // No operation improved, so the solver may print nothing, or the target alone when it
            // is already among the six.
            EXPECT_TRUE(out.isEmpty() || best.dist == 0);
            continue;
        }
        ASSERT_TRUE(out.startsWith("\r\n"));
        const QStringList lines = out.mid(2).split("\r\n");
        ASSERT_EQ(lines.size(), best.steps);
        std::vector<int64_t> avail(nums.begin(), nums.end());
        int64_t last = 0;
        for (const QString& line : lines) {
            // " 100 +  1 =  101" splits on spaces into five fields: x, op, y, "=", r.
            const QStringList f = line.split(' ', Qt::SkipEmptyParts);  // x op y = r
            ASSERT_EQ(f.size(), 5);
            const int64_t x = f[0].toLongLong(), y = f[2].toLongLong(), r = f[4].toLongLong();
            const QString op = f[1];
            const int64_t expect = op == "+" ? x + y : op == "-" ? x - y : op == "*" ? x * y : x / y;
            EXPECT_EQ(r, expect);
            if (op == "/") {
                EXPECT_EQ(x % y, 0);
            }
            // Each operand must still be available. It is removed from the multiset, and its
            // result is added back, so the lines form a legal sequence.
            for (int64_t used : {x, y}) {
                auto it = std::find(avail.begin(), avail.end(), used);
                ASSERT_NE(it, avail.end()) << used;
                avail.erase(it);
            }
            avail.push_back(r);
            last = r;
        }
        // The last result must reach the same best distance as the independent search.
        EXPECT_EQ(std::llabs(last - target), best.dist);
    }
}

// The game's rules searched plainly: every pair, every operator, every subtree, each level
// sorted again, no shortcut. The solver skips work but must list the very path this finds first.
struct PlainPath {
    int64_t target;
    // 1000 is an upper bound that the closest single number always lowers before level runs.
    int64_t dist = 1000;
    int steps = 0;
    // path holds the step chosen at each level, and best a copy at the last improvement. Index 0
    // is unused because levels start at 1.
    std::array<std::array<int64_t, 3>, 6> path{}, best{};

    // Each level sorts descending, so with p < q x >= y. Operators 1 to 4 are +, -, *, /. An
    // improvement is recorded before descending, with the same tie rule as search.
    void level(std::vector<int64_t> v, int L) {
        std::sort(v.begin(), v.end(), std::greater<>());
        for (std::size_t p = 0; p + 1 < v.size(); ++p)
            for (std::size_t q = p + 1; q < v.size(); ++q)
                for (int64_t op = 1; op <= 4; ++op) {
                    const int64_t x = v[p], y = v[q];
                    const int64_t r = op == 1 ? x + y : op == 2 ? x - y : op == 3 ? x * y : (x % y == 0 ? x / y : 0);
                    if (r == 0 || r > 2000000000) continue;
                    path[L] = {x, y, op};
                    const int64_t d = std::llabs(r - target);
                    if (d < dist || (d == dist && L < steps)) {
                        // Levels beyond L are zeroed so that no stale step survives from a deeper
                        // earlier path.
                        for (int l = 1; l <= 5; ++l) best[l] = l <= L ? path[l] : std::array<int64_t, 3>{};
                        steps = L;
                        dist = d;
                    }
                    // After the fifth operation only one number remains, so there is nothing left
                    // to combine.
                    if (L == 5) continue;
                    std::vector<int64_t> next;
                    for (std::size_t k = 0; k < v.size(); ++k)
                        if (k != p && k != q) next.push_back(v[k]);
                    next.push_back(r);
                    level(next, L + 1);
                }
    }
    QString text() const {
        QString out;
        // Index 0 is empty because the operator codes start at 1. The spacing reproduces the
        // solver's " x op  y =  r" lines.
        const char* ops[] = {"", " + ", " - ", " * ", " / "};
        for (int l = 1; l <= steps; ++l) {
            const auto& s = best[l];
            const int64_t r = s[2] == 1 ? s[0] + s[1] : s[2] == 2 ? s[0] - s[1] : s[2] == 3 ? s[0] * s[1] : s[0] / s[1];
            out += QString("\r\n %1%2 %3 =  %4").arg(s[0]).arg(ops[s[2]]).arg(s[1]).arg(r);
        }
        return out;
    }
};

TEST_F(NumbersEngine, SolverListsThePathThePlainSearchFindsFirst) {
    struct Draw {
        std::array<int64_t, 6> n;
        int64_t target;
    };
    // Repeated numbers and ones (pairs and operators that repeat one another), exact hits that a
    // shorter one replaces later, no exact hit at all, and results near the limit.
    std::vector<Draw> draws = {
        {{5, 5, 5, 5, 1, 1}, 999}, {{2, 2, 2, 1, 1, 1}, 107}, {{1, 1, 2, 2, 3, 3}, 997}, {{10, 10, 9, 9, 1, 1}, 881},
        {{100, 75, 50, 25, 6, 3}, 952}, {{7, 7, 7, 7, 7, 7}, 343}, {{25, 4, 3, 2, 1, 1}, 300},
        {{100, 100, 100, 100, 100, 100}, 999}, {{1, 1, 1, 1, 1, 1}, 100}, {{50000, 40000, 50000, 1, 1, 1}, 1999999999},
        {{8, 3, 3, 1, 1, 10}, 829}, {{6, 6, 4, 4, 2, 2}, 770},
    };
    std::mt19937 gen(7);
    for (int k = 0; k < 24; ++k) {
        Draw d{};
        // These extra draws come from the engine's own kPool with a fixed seed, so they repeat
        // from run to run.
        for (auto& v : d.n) v = numbers::kPool[gen() % 24];
        d.target = 100 + gen() % 901;
        draws.push_back(d);
    }
    for (const Draw& d : draws) {
        PlainPath plain{d.target};
        for (int64_t v : d.n) plain.dist = std::min<int64_t>(plain.dist, std::llabs(v - d.target));
        // A draw holding its target is skipped, since the solver then prints the number alone,
        // which PlainPath does not model.
        if (plain.dist == 0) continue;
        plain.level(std::vector<int64_t>(d.n.begin(), d.n.end()), 1);
        EXPECT_EQ(numbers::solve(d.n, d.target), plain.text())
            << d.n[0] << ' ' << d.n[1] << ' ' << d.n[2] << ' ' << d.n[3] << ' ' << d.n[4] << ' ' << d.n[5] << " -> "
            << d.target;
    }
}

}  // namespace
