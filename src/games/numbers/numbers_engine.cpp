#include "numbers_engine.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/vbconv.h"

namespace numbers {

QString row_result(const QString& a, const QString& op, const QString& b) {
    if (a.isEmpty() || op.isEmpty() || b.isEmpty()) return QString();
    double r = 0;
    if (op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("x") || op == QLatin1String("/")) {
        // Every operand is a whole number text: one that does not read gives no result, never a
        // sum of its leading digits or of 0.
        const auto x = vb::read_box(a), y = vb::read_box(b);
        if (!x || !y) return QString();
        if (op == QLatin1String("+")) r = *x + *y;
        else if (op == QLatin1String("-")) r = *x - *y;
        else if (op == QLatin1String("x")) r = *x * *y;
        else if (*y == 0) return QString();
        else r = *x / *y;
    } else {
        return QString();
    }
    if (!vb::finite(r)) return QString();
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

// Descending order by exchange: k against every later n.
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

// The lists of numbers already searched below one level, so that a list reached again by
// another order of the same operations is not searched twice. Open addressing over a fixed
// table; a stamp per search stands for clearing it.
template <int N, int Bits>
class SeenLists {
public:
    void clear() {
        if (++stamp_ == 0) {
            for (Entry& e : table_) e.stamp = 0;
            stamp_ = 1;
        }
    }
    // True when `v` (N values, each fitting 32 bits) was already added.
    bool addOrFind(const int64_t* v) {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        for (int k = 0; k < N; ++k) h = (h ^ static_cast<uint64_t>(v[k])) * 0xFF51AFD7ED558CCDull;
        for (uint32_t i = static_cast<uint32_t>(h >> (64 - Bits));; i = (i + 1) & (kSize - 1)) {
            Entry& e = table_[i];
            if (e.stamp != stamp_) {
                e.stamp = stamp_;
                for (int k = 0; k < N; ++k) e.v[k] = static_cast<int32_t>(v[k]);
                return false;
            }
            bool same = true;
            for (int k = 0; k < N && same; ++k) same = e.v[k] == v[k];
            if (same) return true;
        }
    }

private:
    static constexpr uint32_t kSize = 1u << Bits;
    struct Entry {
        uint32_t stamp = 0;
        int32_t v[N] = {};
    };
    // Level 3 holds at most 60 * 40 lists, level 4 at most 60 * 40 * 24: the tables stay less than
    // half full, so a probe always ends.
    std::vector<Entry> table_ = std::vector<Entry>(kSize);
    uint32_t stamp_ = 0;
};

// The search of every way to combine the numbers, in the order that decides ties: pairs (p, q)
// in increasing order over the descending numbers, for each pair +, -, *, /, and the whole
// subtree of each valid result before the next operator. Skipping changes nothing that order
// finds first: a pair of the same two values as an earlier pair, an operator whose result an
// earlier operator of the pair gave, and a list of numbers already searched at its level all
// repeat candidates already seen, at the same levels. Once an exact hit is recorded at level L,
// only a shorter exact hit can replace it, so nothing at level L or below is searched any more.
struct Search {
    struct Step {
        int64_t x, y;
        int op;
    };
    int64_t target = 0;
    int64_t bestDist = 1000;
    int bestSteps = 0;
    int deepest = kLevels;  // the deepest level that can still hold a better candidate
    Step path[kLevels + 1] = {};
    Step best[kLevels + 1] = {};
    SeenLists<4, 13>* seen3 = nullptr;
    SeenLists<3, 17>* seen4 = nullptr;

    // Level L holds 7 - L numbers in descending order.
    void level(const int64_t* n, int L) {
        const int count = 7 - L;
        for (int p = 0; p < count - 1; ++p) {
            if (p > 0 && n[p] == n[p - 1]) continue;
            for (int q = p + 1; q < count; ++q) {
                if (q > p + 1 && n[q] == n[q - 1]) continue;
                const int64_t x = n[p], y = n[q];
                int64_t tried[4];
                int nTried = 0;
                for (int op = 1; op <= 4; ++op) {
                    const int64_t r = apply(x, y, op);
                    // A result outside 32 bits counts as above the limit.
                    if (r == 0 || r > kLimit || r < std::numeric_limits<int32_t>::min()) continue;
                    bool again = false;
                    for (int k = 0; k < nTried; ++k) again = again || tried[k] == r;
                    if (again) continue;
                    tried[nTried++] = r;
                    path[L] = {x, y, op};
                    const int64_t d = r > target ? r - target : target - r;
                    if (d < bestDist || (d == bestDist && L < bestSteps)) {
                        for (int l = 1; l <= kLevels; ++l) best[l] = l <= L ? path[l] : Step{0, 0, 0};
                        bestSteps = L;
                        bestDist = d;
                        if (d == 0) {
                            deepest = L - 1;
                            return;
                        }
                    }
                    if (L >= deepest) continue;
                    int64_t next[6];
                    int m = 0;
                    for (int k = 0; k < count; ++k)
                        if (k != p && k != q) next[m++] = n[k];
                    // The others stay in descending order: putting r in its place sorts the level as
                    // the exchange sort would (equal numbers cannot be told apart).
                    int j = m;
                    while (j > 0 && next[j - 1] < r) {
                        next[j] = next[j - 1];
                        --j;
                    }
                    next[j] = r;
                    if (L + 1 == 3 && seen3->addOrFind(next)) continue;
                    if (L + 1 == 4 && seen4->addOrFind(next)) continue;
                    level(next, L + 1);
                    if (L > deepest) return;
                }
            }
        }
    }
};

}  // namespace

QString solve(const std::array<int64_t, 6>& drawn, int64_t target) {
    constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
    constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
    if (target == 0 || target > kInt32Max || target < kInt32Min) return QString();
    for (int64_t n : drawn)
        if (n == 0 || n > kInt32Max || n < kInt32Min) return QString();

    int64_t first[6];
    std::copy(drawn.begin(), drawn.end(), first);
    exchangeSort(first, 6);

    Search s;
    s.target = target;
    int64_t bestValue = 0;
    for (int k = 0; k < 6; ++k) {
        const int64_t d = std::llabs(first[k] - target);
        if (d < s.bestDist) {
            s.bestDist = d;
            bestValue = first[k];
        }
    }
    if (s.bestDist == 0) return QStringLiteral("\r\n") + QString::number(bestValue);

    thread_local SeenLists<4, 13> seen3;
    thread_local SeenLists<3, 17> seen4;
    seen3.clear();
    seen4.clear();
    s.seen3 = &seen3;
    s.seen4 = &seen4;
    s.level(first, 1);

    QString out;
    static const char* const kOps[] = {"", " + ", " - ", " * ", " / "};
    for (int l = 1; l <= kLevels; ++l) {
        const Search::Step& st = s.best[l];
        if (st.op == 0) continue;
        out += QStringLiteral("\r\n") + blankNumber(st.x) + QLatin1String(kOps[st.op]) + blankNumber(st.y) +
               QStringLiteral(" = ") + blankNumber(apply(st.x, st.y, st.op));
    }
    return out;
}

}  // namespace numbers
