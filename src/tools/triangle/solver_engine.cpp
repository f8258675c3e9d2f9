#include "solver_engine.h"

#include <cmath>
#include <optional>

#include "core/maths.h"
#include "platform/vbconv.h"

namespace dessins_solve {

namespace {
using Opt = std::optional<double>;

Opt div(double a, double b) { return b == 0 ? Opt() : vb::checked(a / b); }
Opt root(double a) { return a < 0 ? Opt() : vb::checked(std::sqrt(a)); }
Opt acos(Opt x) { return x ? Module1::arccos(*x) : Opt(); }

struct Solver {
    Triangle& t;
    double pi;
    std::vector<Write> out;
    bool done[6] = {};  // computed by the running case; a failed one is not written

    double& operator[](Element e) { return t.v[e]; }
    bool given(Element a, Element b, Element c) const { return t.v[a] != 0 && t.v[b] != 0 && t.v[c] != 0; }
    void set(Element e, Opt value) {
        done[e] = value && vb::finite(*value);
        if (done[e]) t.v[e] = *value;
    }
    // The third angle: pi minus the two others, plus a turn when negative.
    Opt third(Element a, Element b) {
        double x = pi - t.v[a] - t.v[b];
        if (x < 0) x += 2 * pi;
        return vb::checked(x);
    }
    void write(std::initializer_list<Element> boxes) {
        for (Element e : boxes)
            if (done[e]) out.push_back({e, t.v[e]});
    }
};
}  // namespace

std::vector<Write> resol_tri(Triangle& t, double pi, bool* matched) {
    Solver s{t, pi, {}};
    if (matched) *matched = true;
    auto& v = t.v;
    using std::cos, std::sin;
    // Two sides and the angle between them.
    auto sas = [&](Element ang, Element s1, Element s2, Element opp, Element first, Element second) {
        // opp = sqrt((s2 sin X)^2 + (s1 - s2 cos X)^2); first = arccos(|s1 - s2 cos X| / opp)
        s.set(opp, root(std::pow(v[s2] * sin(v[ang]), 2) + std::pow(v[s1] - v[s2] * cos(v[ang]), 2)));
        s.set(first, acos(div(std::fabs(v[s1] - v[s2] * cos(v[ang])), v[opp])));
        s.set(second, s.third(ang, first));
    };
    // Two sides and an angle not between them: the larger root of the law of cosines.
    // side = adj cos X + sqrt(opp^2 - adj^2 sin^2 X); first = arccos(|u - w cos y| / d).
    auto ssa = [&](Element ang, Element adj, Element opp, Element side, Element first, Element u, Element w,
                   Element y, Element d, Element second) {
        const Opt r = root(v[opp] * v[opp] - v[adj] * v[adj] * sin(v[ang]) * sin(v[ang]));
        s.set(side, r ? vb::checked(v[adj] * cos(v[ang]) + *r) : Opt());
        s.set(first, acos(div(std::fabs(v[u] - v[w] * cos(v[y])), v[d])));
        s.set(second, s.third(ang, first));
    };

    if (s.given(kA, kAB, kAC)) {
        sas(kA, kAB, kAC, kBC, kB, kC);
        s.write({kBC, kB, kC});
    } else if (s.given(kB, kAB, kBC)) {
        sas(kB, kBC, kAB, kAC, kC, kA);
        s.write({kAC, kA, kC});
    } else if (s.given(kC, kBC, kAC)) {
        sas(kC, kAC, kBC, kAB, kA, kB);
        s.write({kAB, kA, kB});
    } else if (s.given(kAB, kBC, kAC)) {
        const double h = (v[kAB] + v[kBC] + v[kAC]) / 2;
        auto half = [&](double opp, double p, double q) {
            const Opt c = acos(root(h * (h - opp) / (p * q)));
            return c && p * q != 0 ? vb::checked(2 * *c) : Opt();
        };
        s.set(kA, half(v[kBC], v[kAC], v[kAB]));
        s.set(kB, half(v[kAC], v[kBC], v[kAB]));
        s.set(kC, half(v[kAB], v[kBC], v[kAC]));
        s.write({kA, kB, kC});
    } else if (s.given(kA, kAB, kBC)) {
        ssa(kA, kAB, kBC, kAC, kB, kAB, kAC, kA, kBC, kC);
        s.write({kAC, kB, kC});
    } else if (s.given(kA, kAC, kBC)) {
        ssa(kA, kAC, kBC, kAB, kC, kAC, kAB, kA, kBC, kB);
        s.write({kAB, kB, kC});
    } else if (s.given(kB, kBC, kAC)) {
        ssa(kB, kBC, kAC, kAB, kC, kBC, kAB, kB, kAC, kA);
        s.write({kAB, kC, kA});
    } else if (s.given(kB, kAB, kAC)) {
        ssa(kB, kAB, kAC, kBC, kA, kAB, kBC, kB, kAC, kC);
        s.write({kBC, kC, kA});
    } else if (s.given(kC, kAC, kAB)) {
        ssa(kC, kAC, kAB, kBC, kA, kAC, kBC, kC, kAB, kB);
        s.write({kBC, kA, kB});
    } else if (s.given(kC, kBC, kAB)) {
        ssa(kC, kBC, kAB, kAC, kB, kBC, kAC, kC, kAB, kA);
        s.write({kAC, kA, kB});
    } else {
        // Two angles and a side: once one case has run, every later one runs too.
        // target = from sin(top) / sin(bottom).
        struct Law {
            Element target, from, top, bottom;
        };
        const struct {
            Element x, y, side, third;
            Law l1, l2;
        } chain[] = {
            {kA, kB, kAB, kC, {kBC, kAB, kA, kC}, {kAC, kBC, kB, kA}},
            {kB, kC, kBC, kA, {kAC, kBC, kB, kA}, {kAB, kAC, kC, kB}},
            {kA, kC, kAC, kB, {kAB, kAC, kC, kB}, {kBC, kAB, kA, kC}},
            {kA, kB, kBC, kC, {kAC, kBC, kB, kA}, {kAB, kAC, kC, kB}},
            {kB, kC, kAC, kA, {kAB, kAC, kC, kB}, {kBC, kAB, kA, kC}},
            {kA, kC, kAB, kB, {kBC, kAB, kA, kC}, {kAC, kBC, kB, kA}},
            {kA, kB, kAC, kC, {kAB, kAC, kC, kB}, {kBC, kAB, kA, kC}},
            {kB, kC, kAB, kA, {kBC, kAB, kA, kC}, {kAC, kBC, kB, kA}},
            {kA, kC, kBC, kB, {kAC, kBC, kB, kA}, {kAB, kAC, kC, kB}},
        };
        // The boxes of cases 15 and 18 are written in an order of their own.
        bool ran = false;
        const Element order[9][3] = {{kC, kBC, kAC}, {kA, kAC, kAB}, {kB, kAB, kBC}, {kC, kAC, kAB}, {kA, kBC, kAB},
                                     {kB, kAC, kBC}, {kC, kBC, kAB}, {kA, kAC, kBC}, {kB, kAC, kAB}};
        for (int k = 0; k < 9; ++k) {
            const auto& c = chain[k];
            if (!s.given(c.x, c.y, c.side)) continue;
            ran = true;
            s.set(c.third, s.third(c.x, c.y));
            for (const Law& l : {c.l1, c.l2}) s.set(l.target, div(v[l.from] * sin(v[l.top]), sin(v[l.bottom])));
            s.write({order[k][0], order[k][1], order[k][2]});
        }
        if (matched) *matched = ran;
    }
    return s.out;
}

bool isTriangle(const Triangle& t, double pi) {
    for (double x : t.v)
        if (!(x > 0) || !vb::finite(x)) return false;
    const double ab = t.v[kAB], ac = t.v[kAC], bc = t.v[kBC];
    if (!(ab < ac + bc && ac < ab + bc && bc < ab + ac)) return false;
    return std::fabs(t.v[kA] + t.v[kB] + t.v[kC] - pi) <= 1e-9 * pi;
}

double reduce(double v, double turn) {
    if (!(v > turn) || !vb::finite(v)) return v;
    const double k = std::ceil(v / turn) - 1;
    double r = v - k * turn;
    if (!vb::finite(r)) return 0;
    for (int i = 0; i < 4 && r > turn; ++i) r -= turn;
    return r;
}

Dms dms(double whole, double decimal, bool carry) {
    const double f = decimal - whole;
    // Rounded to the second shown before it is split, so that 89.99999999 reads 90° 0' 0''.
    const double total = vb::Round(3600 * f);
    double n = vb::Int(total / 60);
    const double t = total - 60 * n;
    if (carry && f < 1 && n >= 60) {
        whole += 1;
        n -= 60;
    }
    return {whole, n, t};
}

}  // namespace dessins_solve
