#include "numbers_engine.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/vbconv.h"

namespace numbers {

QString row_result(const QString& a, const QString& op, const QString& b, const QString& previous) {
    if (a.isEmpty() || op.isEmpty() || b.isEmpty()) return QString();
    double r = 0;
    if (op == QLatin1String("+")) {
        const auto x = vb::ValChecked(a), y = vb::ValChecked(b);
        if (!x || !y) return previous;
        r = *x + *y;
    } else if (op == QLatin1String("-") || op == QLatin1String("x") || op == QLatin1String("/")) {
        const auto x = vb::CDbl(a), y = vb::CDbl(b);
        if (!x || !y) return previous;
        if (op == QLatin1String("-")) r = *x - *y;
        else if (op == QLatin1String("x")) r = *x * *y;
        else if (*y == 0) return previous;
        else r = *x / *y;
    } else {
        return previous;
    }
    if (!vb::finite(r)) return previous;
    const QString text = vb::Str(r);
    if (op == QLatin1String("/") && text != vb::Str(vb::Round(r))) return QString();
    return text;
}

int first_free_slot(const Table& t) {
    for (int s = 0; s < Table::kSlots; ++s)
        if (t.slot[s].isEmpty()) return s;
    return -1;
}

bool move_number(Table& t, int i) {
    if (i < 0 || i >= 6 || t.number[i].isEmpty()) return false;
    const int s = first_free_slot(t);
    if (s < 0) return false;
    t.slot[s] = t.number[i];
    t.slotTag[s].clear();  // an emptied "r" slot now holds a drawn number, which must be able to go back
    t.number[i].clear();
    return true;
}

bool copy_result(Table& t, const QString& text) {
    if (text.isEmpty()) return false;
    const int s = first_free_slot(t);
    if (s < 0) return false;
    t.slot[s] = text;
    t.slotTag[s] = QStringLiteral("r");
    return true;
}

bool take_back(Table& t, int s) {
    if (s < 0 || s >= Table::kSlots || t.slot[s].isEmpty()) return false;
    if (t.slotTag[s] == QLatin1String("r")) {
        t.slot[s].clear();
        t.slotTag[s].clear();
        return true;
    }
    for (int i = 0; i < 6; ++i) {
        if (t.number[i].isEmpty() && t.numberTag[i] == t.slot[s]) {
            t.number[i] = t.slot[s];
            t.slot[s].clear();
            return true;
        }
    }
    return false;
}

QString factorisation(const QString& field, const QString& heading) {
    QString out = QStringLiteral("\r\n") + heading + QLatin1Char(' ') + field;
    const auto read = vb::ValChecked(field);
    if (field.isEmpty() || !read || !vb::finite(*read) || *read <= 0) return out;
    double n = *read;
    constexpr std::size_t kMaxEntries = 100;
    std::vector<std::pair<double, int>> entries;
    auto divideOut = [&](double p) {
        int e = 0;
        while (n / p == std::floor(n / p) && n != 1) {
            n /= p;
            ++e;
        }
        if (e > 0) entries.emplace_back(p, e);
    };
    divideOut(2);
    for (double p = 3; n != 1 && p <= std::sqrt(n) && entries.size() < kMaxEntries; p += 2) divideOut(p);
    if (n != 1 && entries.size() < kMaxEntries) entries.emplace_back(n, 1);
    for (const auto& [factor, exponent] : entries) {
        out += QStringLiteral("\r\n") + vb::Str(factor);
        if (exponent > 1) out += QLatin1Char('^') + QString::number(exponent);
    }
    return out;
}

int64_t read_whole(const QString& text) {
    const auto v = vb::ValChecked(text);
    if (!v || !vb::finite(*v) || std::fabs(*v) > 9e18) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(vb::Round(*v));
}

namespace {

constexpr int kLevels = 5;
constexpr int64_t kLimit = 2000000000;

// Descending order by the exchange of the original: k against every later n.
void exchangeSort(int64_t* v, int count) {
    for (int k = 0; k < count - 1; ++k)
        for (int n = k + 1; n < count; ++n)
            if (v[k] < v[n]) std::swap(v[k], v[n]);
}

int64_t apply(int64_t x, int64_t y, int op) {
    switch (op) {
    case 1: return x + y;
    case 2: return x - y;
    case 3: return x * y;
    default:
        // Every value of the game fits 32 bits unsigned: that division is several times faster.
        if (x > 0 && y > 0 && x <= UINT32_MAX) {
            const auto ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
            return ux % uy == 0 ? ux / uy : 0;
        }
        return x % y == 0 ? x / y : 0;
    }
}

QString blankNumber(int64_t v) { return QLatin1Char(' ') + QString::number(v); }

}  // namespace

QString solve(const std::array<int64_t, 6>& drawn, int64_t target) {
    constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
    constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
    if (target == 0 || target > kInt32Max || target < kInt32Min) return QString();
    for (int64_t n : drawn)
        if (n == 0 || n > kInt32Max || n < kInt32Min) return QString();

    struct Level {
        int64_t n[6];
        int p, q, op;
    };
    Level lv[kLevels + 1];
    std::copy(drawn.begin(), drawn.end(), lv[1].n);
    exchangeSort(lv[1].n, 6);

    int64_t bestDist = 1000;
    int64_t bestValue = 0;
    for (int k = 0; k < 6; ++k) {
        const int64_t d = std::llabs(lv[1].n[k] - target);
        if (d < bestDist) {
            bestDist = d;
            bestValue = lv[1].n[k];
        }
    }
    if (bestDist == 0) return QStringLiteral("\r\n") + QString::number(bestValue);

    struct Step {
        int64_t x, y;
        int op;
    };
    Step best[kLevels + 1] = {};
    int bestSteps = 0;

    int L = 1;
    lv[1].p = 0;
    lv[1].q = 1;
    lv[1].op = 1;
    for (;;) {
        Level& c = lv[L];
        const int64_t r = apply(c.n[c.p], c.n[c.q], c.op);
        if (r != 0 && r <= kLimit) {
            const int64_t d = std::llabs(r - target);
            if (d < bestDist || (d == bestDist && L < bestSteps)) {
                for (int l = 1; l <= kLevels; ++l)
                    best[l] = l <= L ? Step{lv[l].n[lv[l].p], lv[l].n[lv[l].q], lv[l].op} : Step{0, 0, 0};
                bestSteps = L;
                bestDist = d;
            }
            if (L < kLevels) {
                Level& next = lv[L + 1];
                const int count = 7 - L;
                int m = 0;
                for (int k = 0; k < count; ++k)
                    if (k != c.p && k != c.q) next.n[m++] = c.n[k];
                // The others stay in descending order: putting r in its place sorts the level as
                // the exchange sort would (equal numbers cannot be told apart).
                int j = m;
                while (j > 0 && next.n[j - 1] < r) {
                    next.n[j] = next.n[j - 1];
                    --j;
                }
                next.n[j] = r;
                next.p = 0;
                next.q = 1;
                next.op = 1;
                ++L;
                continue;
            }
        }
        // Advance at the current level, going back while a level is exhausted.
        for (;;) {
            Level& a = lv[L];
            const int count = 7 - L;
            if (a.op < 4) {
                ++a.op;
                break;
            }
            a.op = 1;
            if (a.q < count - 1) {
                ++a.q;
                break;
            }
            if (a.p < count - 2) {
                ++a.p;
                a.q = a.p + 1;
                break;
            }
            if (--L == 0) break;
        }
        if (L == 0) break;
    }

    QString out;
    static const char* const kOps[] = {"", " + ", " - ", " * ", " / "};
    for (int l = 1; l <= kLevels; ++l) {
        if (best[l].op == 0) continue;
        out += QStringLiteral("\r\n") + blankNumber(best[l].x) + QLatin1String(kOps[best[l].op]) +
               blankNumber(best[l].y) + QStringLiteral(" = ") + blankNumber(apply(best[l].x, best[l].y, best[l].op));
    }
    return out;
}

}  // namespace numbers
