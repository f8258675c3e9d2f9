/*
 * Builds the triangle window's whole figure from the vertices A, B, C and the point P. The figure
 * covers the sides, lengths, angle readouts, altitudes, medians, circumcircle, nine-point circle,
 * bisectors and incircle, symmedians, the feet of P, the outer equilateral triangles and the
 * Fermat point. tract runs each construction as a named step through Steps. A step that throws
 * StepFailed (empty or non-finite value, zero divisor, negative root) stops there and its name is
 * added to out.failed. Later steps read whatever the earlier ones left. Results go into fixed
 * indices of the Result's dl segments, pl points, cl circles and tpos texts.
 */
#include "triangle_engine.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/maths.h"
#include "core/program_state.h"
#include "platform/vbconv.h"

namespace dessins_geo {

namespace {

// Thrown inside a step to skip the rest of it.
struct StepFailed {};

// Any NaN or infinity reaching need aborts only the current step, not the redraw.
double need(std::optional<double> v) {
    if (!v || !vb::finite(*v)) throw StepFailed{};
    return *v;
}
double need(double v) { return need(std::optional<double>(v)); }
// Both coordinates are checked, so one infinite coordinate fails the step.
Pt need(std::optional<Pt> p) {
    if (!p) throw StepFailed{};
    return {need(p->x), need(p->y)};
}
double quotient(double a, double b) {
    if (b == 0) throw StepFailed{};
    return need(a / b);
}
// Written as !(v >= 0) so that a NaN argument fails too.
double root(double v) {
    if (!(v >= 0)) throw StepFailed{};
    return need(std::sqrt(v));
}

double dist(const Pt& p, const Pt& q) { return std::hypot(p.x - q.x, p.y - q.y); }
Pt mid(const Pt& p, const Pt& q) { return {(p.x + q.x) / 2, (p.y + q.y) / 2}; }
double sgn(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// Where the line through p with direction d meets the line through u and v.
std::optional<Pt> cross(const Pt& p, const Pt& d, const Pt& u, const Pt& v) {
    // Solves p + t·d = u + s·(v - u) by Cramer's rule; det is zero for parallel lines. Example:
    // p=(0,0), d=(1,0), u=(2,-1), v=(2,1) gives det=2, t=2, r=(2,0).
    const double ex = v.x - u.x, ey = v.y - u.y;
    const double det = d.x * ey - d.y * ex;
    if (det == 0) return std::nullopt;
    const double t = ((u.x - p.x) * ey - (u.y - p.y) * ex) / det;
    const Pt r{p.x + t * d.x, p.y + t * d.y};
    if (!vb::finite(r.x) || !vb::finite(r.y)) return std::nullopt;
    return r;
}

// Runs the steps, each guarded, and records the ones that fail.
class Steps {
public:
    explicit Steps(QStringList& failed) : failed_(failed) {}
    // Only StepFailed is caught; writes the body made before throwing stay in place.
    bool operator()(const char* name, const std::function<void()>& body) {
        try {
            body();
            return true;
        } catch (const StepFailed&) {
            failed_ << QString::fromLatin1(name);
            return false;
        }
    }

private:
    QStringList& failed_;
};

}  // namespace

// Intersects the full lines, not the segments. A segment with equal ends, two vertical lines, or
// equal slopes gives no point. Slopes and intercepts are kept as float, so the result has float
// precision.
std::optional<Pt> meet(const Seg& l1, const Seg& l2) {
    const bool v1 = l1.a.x == l1.b.x, v2 = l2.a.x == l2.b.x;
    if ((v1 && l1.a.y == l1.b.y) || (v2 && l2.a.y == l2.b.y)) return std::nullopt;
    if (v1 && v2) return std::nullopt;
    auto slope = [](const Seg& l) { return static_cast<float>((l.b.y - l.a.y) / (l.b.x - l.a.x)); };
    auto intercept = [](const Seg& l, float m) { return static_cast<float>(l.a.y - double(m) * l.a.x); };
    Pt r;
    if (v1 || v2) {
        const Seg& vertical = v1 ? l1 : l2;
        const Seg& other = v1 ? l2 : l1;
        const float m = slope(other), b = intercept(other, m);
        r = {vertical.a.x, double(m) * vertical.a.x + double(b)};
    } else {
        const float m1 = slope(l1), m2 = slope(l2);
        if (m1 == m2) return std::nullopt;
        const float b1 = intercept(l1, m1), b2 = intercept(l2, m2);
        // Example: (0,0)-(2,2) has m1=1, b1=0 and (0,2)-(2,0) has m2=-1, b2=2, so x=(2-0)/(1+1)=1
        // and y=1.
        r.x = (double(b2) - double(b1)) / (double(m1) - double(m2));
        // The flatter line gives y with the smaller error.
        r.y = std::fabs(m1) <= std::fabs(m2) ? double(m1) * r.x + double(b1) : double(m2) * r.x + double(b2);
    }
    if (!vb::finite(r.x) || !vb::finite(r.y)) return std::nullopt;
    return r;
}

// Perpendicular foot of p on the line uv. t is not clamped, so the foot may lie outside the
// segment. Example: p=(1,1), u=(0,0), v=(2,0) gives t=0.5 and (1,0).
std::optional<Pt> foot(const Pt& p, const Pt& u, const Pt& v) {
    const double ex = v.x - u.x, ey = v.y - u.y;
    const double len2 = ex * ex + ey * ey;
    if (len2 == 0) return std::nullopt;
    const double t = ((p.x - u.x) * ex + (p.y - u.y) * ey) / len2;
    const Pt r{u.x + t * ex, u.y + t * ey};
    if (!vb::finite(r.x) || !vb::finite(r.y)) return std::nullopt;
    return r;
}

// Angle of the ray in (-pi/2, 3pi/2). Example: to (-1,1) from the origin, atan(-1) + pi = 3pi/4.
// Equal points give 0.
double direction(const Pt& from, const Pt& to) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0) return Module1::pi / 2 * sgn(dy);
    return std::atan(dy / dx) + (dx < 0 ? Module1::pi : 0.0);
}

// Apex of the equilateral triangle on uv, on the side away from q, at height len·√3/2 from the
// midpoint; a zero-length side returns its midpoint.
Pt apex(const Pt& u, const Pt& v, const Pt& q) {
    const Pt m = mid(u, v);
    const double len = dist(u, v);
    const double h = len * std::sqrt(3.0) / 2;
    if (len == 0) return m;
    // Unit normal of the side; a vertical side's normal points to larger x first.
    Pt n = u.x == v.x ? Pt{1, 0} : Pt{-(v.y - u.y) / len, (v.x - u.x) / len};
    // Fixes the normal's sense before the test against q, so the apex is still determined when q
    // lies on the side's line (side == 0).
    if (u.x != v.x && (n.x > 0 || (n.x == 0 && n.y > 0))) n = {-n.x, -n.y};
    const double side = n.x * (q.x - m.x) + n.y * (q.y - m.y);
    if (side > 0) n = {-n.x, -n.y};
    return {m.x + h * n.x, m.y + h * n.y};
}

// Example: 89.9999999 gives 3600·89.9999999 = 323999.99964, rounded to 324000, so d=90, m=0, s=0.
QString dms(double degrees) {
    // Rounded to the second shown before it is split: a right angle whose arccosine lands a
    // hair under pi/2 reads 90° 0' 0'', not 89° 59' 59''.
    const double total = vb::Round(3600 * degrees);
    const double d = vb::Int(total / 3600);
    const double m = vb::Int((total - 3600 * d) / 60);
    const double s = total - 3600 * d - 60 * m;
    return vb::Str(d) + QStringLiteral("° ") + vb::Str(m) + QStringLiteral("' ") + vb::Str(s) + QStringLiteral("''");
}

Result tract(const Input& in) {
    Result out;
    Steps step(out.failed);
    const Pt A = in.A, B = in.B, C = in.C;
    const double pi = Module1::pi;

    // Working values, zero at each redraw.
    double a = 0, b = 0, c = 0;
    std::array<double, 3> ang{};
    Pt footB, footC, footA;  // altitude feet on CA, AB, BC
    Pt H, G, O, W, I, L, F;
    double R = 0;
    bool circle = false;
    std::array<Pt, 3> bisFoot{};  // bisector feet from B, A, C
    std::array<Pt, 3> symFoot{};
    Pt P = in.P;
    std::array<Pt, 3> simson{};  // feet of P on AB, BC, CA
    std::array<Pt, 3> tip{};     // apexes on AB, BC, CA
    auto place = [&](int k, const Pt& p) { out.pl[k] = p; };

    step("sides", [&] {
        out.sides = {Seg{A, B}, Seg{B, C}, Seg{C, A}};
    });
    step("lengths", [&] {
        // Each length is named after its opposite vertex: a = BC, b = CA, c = AB; tpos 9, 10, 11
        // show AB, CA, BC truncated.
        const double nc = need(dist(A, B)), na = need(dist(B, C)), nb = need(dist(C, A));
        c = nc, a = na, b = nb;
        out.tpos[9] = vb::Str(vb::Int(c));
        out.tpos[10] = vb::Str(vb::Int(b));
        out.tpos[11] = vb::Str(vb::Int(a));
    });
    // Semiperimeter; if the lengths step failed the lengths are 0, so the angle steps fail on a
    // zero divisor.
    const double s = (a + b + c) / 2;
    // Half-angle form cos(X/2) = sqrt(s(s - x)/(product of the adjacent sides)). Example 3-4-5
    // with c=5: s=6, 6·1/12 = 0.5, sqrt gives 0.7071, arccos gives pi/4, so C = pi/2.
    step("angle A", [&] { ang[0] = 2 * need(Module1::arccos(root(quotient(s * (s - a), b * c)))); });
    step("angle B", [&] { ang[1] = 2 * need(Module1::arccos(root(quotient(s * (s - b), a * c)))); });
    step("angle C", [&] { ang[2] = 2 * need(Module1::arccos(root(quotient(s * (s - c), a * b)))); });
    for (int i = 0; i < 3; ++i) {
        step("angle readouts", [&] {
            // Angle i fills tpos 3i, 3i+1, 3i+2 with degrees-minutes-seconds, decimal degrees and
            // radians.
            out.tpos[3 * i + 2] = vb::Format(ang[i], QStringLiteral("#.###")) + QStringLiteral(" rd");
            const double deg = need(ang[i] * 180 / pi);
            out.tpos[3 * i + 1] = vb::Format(deg, QStringLiteral("###.#")) + QStringLiteral(" °");
            out.tpos[3 * i] = dms(deg);
        });
    }
    step("foot on CA", [&] {
        // p = c·cos A, the distance from A along AC to the foot of B's altitude; p/b is the
        // fraction of AC. The coordinates are truncated by vb::Int.
        const double p = quotient(b * b + c * c - a * a, 2 * b);
        footB = {vb::Int(need(A.x + (C.x - A.x) * quotient(p, b))), vb::Int(need(A.y + (C.y - A.y) * quotient(p, b)))};
    });
    step("foot on AB", [&] {
        const double q = quotient(b * b + c * c - a * a, 2 * c);
        footC = {vb::Int(need(A.x + (B.x - A.x) * quotient(q, c))), vb::Int(need(A.y + (B.y - A.y) * quotient(q, c)))};
    });
    step("foot on BC", [&] {
        // r = c·cos B, measured from B along BC.
        const double r = quotient(a * a + c * c - b * b, 2 * a);
        footA = {vb::Int(need(B.x + (C.x - B.x) * quotient(r, a))), vb::Int(need(B.y + (C.y - B.y) * quotient(r, a)))};
    });

    // Altitudes, orthocentre, medians, centroid.
    out.dl[0] = Seg{B, footB};
    // Altitudes are set outside any step, so they are drawn even when a foot step failed, to that
    // foot's earlier value.
    out.dl[1] = Seg{A, footA};
    out.dl[2] = Seg{C, footC};
    step("orthocentre", [&] {
        // The orthocentre uses the altitudes from A and C; the centroid below uses the medians
        // from B and A.
        H = need(meet(*out.dl[1], *out.dl[2]));
        place(0, H);
    });
    out.dl[3] = Seg{B, mid(A, C)};
    out.dl[4] = Seg{A, mid(B, C)};
    out.dl[5] = Seg{C, mid(A, B)};
    step("centroid", [&] {
        G = need(meet(*out.dl[3], *out.dl[4]));
        place(1, G);
    });

    step("circumcentre", [&] {
        // Equal squared distances from O to A and B, and to A and C, give two linear equations. y
        // comes from Cramer's rule, and x from whichever equation has a nonzero x coefficient.
        // Collinear vertices make the divisor zero, so circle stays false.
        const double k1 = (B.y * B.y - A.y * A.y + B.x * B.x - A.x * A.x) / 2;
        const double k2 = (C.y * C.y - A.y * A.y + C.x * C.x - A.x * A.x) / 2;
        const double y = quotient((B.x - A.x) * k2 - (C.x - A.x) * k1,
                                  (B.x - A.x) * (C.y - A.y) - (C.x - A.x) * (B.y - A.y));
        const double x = B.x != A.x ? quotient(k1 - (B.y - A.y) * y, B.x - A.x)
                                    : quotient(k2 - (C.y - A.y) * y, C.x - A.x);
        O = {x, y};
        out.dl[6] = Seg{mid(A, B), O};
        out.dl[7] = Seg{mid(B, C), O};
        out.dl[8] = Seg{mid(C, A), O};
        place(2, O);
        R = need(dist(O, A));
        out.cl[1] = Circle{O, R};
        circle = true;
    });

    step("nine-point circle", [&] {
        // The nine-point centre is the midpoint of H and O. When their steps failed this redraw,
        // in.H and in.O supply the points. The radius is measured to the altitude foot on CA.
        const Pt h = out.pl[0].value_or(in.H), o = out.pl[2].value_or(in.O);
        W = mid(h, o);
        place(3, W);
        out.cl[0] = Circle{W, need(dist(W, footB))};
        out.dl[9] = Seg{h, o};
    });

    // Angle bisectors from B, A, C; the line of slope tan((t1 + t2) / 2) taken by its direction.
    const std::array<std::array<Pt, 3>, 3> corners{{{B, C, A}, {A, B, C}, {C, A, B}}};
    for (int i = 0; i < 3; ++i) {
        const Pt &V = corners[i][0], &U1 = corners[i][1], &U2 = corners[i][2];
        step("bisector", [&] {
            // The bisector direction is the mean of the directions to the two other vertices; the
            // line is then cut with the opposite side.
            const double t = (direction(V, U1) + direction(V, U2)) / 2;
            bisFoot[i] = need(cross(V, {std::cos(t), std::sin(t)}, U1, U2));
        });
        out.dl[10 + i] = Seg{V, bisFoot[i]};
    }
    step("incentre", [&] {
        I = need(meet(*out.dl[10], *out.dl[11]));
        place(4, I);
        // The inradius is taken to line AB, or to BC when A and B share an x or a y.
        const bool level = A.x == B.x || A.y == B.y;
        const Pt f = level ? need(foot(I, B, C)) : need(foot(I, A, B));
        out.cl[2] = Circle{I, need(dist(I, f))};
    });

    // Symmedians: the median's direction reflected in the bisector.
    const std::array<Pt, 3> medianEnd{mid(A, C), mid(B, C), mid(A, B)};
    for (int i = 0; i < 3; ++i) {
        const Pt &V = corners[i][0], &U1 = corners[i][1], &U2 = corners[i][2];
        step("symmedian", [&] {
            // Reflects the median's direction in the bisector's: 2·bisector − median. Both are
            // taken toward V, and the line passes through V.
            const double t = 2 * direction(bisFoot[i], V) - direction(medianEnd[i], V);
            symFoot[i] = need(cross(V, {std::cos(t), std::sin(t)}, U1, U2));
        });
        out.dl[13 + i] = Seg{V, symFoot[i]};
    }
    step("Lemoine point", [&] {
        L = need(meet(*out.dl[13], *out.dl[14]));
        place(5, L);
    });

    // P onto the circumcircle; without a circle this redraw, P stays where it is.
    step("P on the circle", [&] {
        if (!circle) throw StepFailed{};
        double px = P.x, py = P.y;
        const double dx = px - O.x, dy = py - O.y;
        const double d = need(std::hypot(dx, dy)) - R;
        // Outside the circle, the larger offset of P from O is kept (clamped to R) and the other
        // is recomputed. Example: O=(0,0), R=5, P=(3,10) becomes (3,4). Inside, x is kept: (3,1)
        // becomes (3,4).
        if (d > 0 && std::fabs(dx) < std::fabs(dy)) {
            px = O.x + std::clamp(dx, -R, R);
            py = O.y + sgn(dy) * root(R * R - (px - O.x) * (px - O.x));
        } else if (d > 0) {
            py = O.y + std::clamp(dy, -R, R);
            px = O.x + sgn(dx) * root(R * R - (py - O.y) * (py - O.y));
        } else {
            // Level with O, the sign of dy would keep P inside: it goes to the point below.
            py = O.y + (dy < 0 ? -1.0 : 1.0) * root(R * R - dx * dx);
        }
        P = {need(px), need(py)};
        out.P = P;
    });
    const std::array<std::array<Pt, 2>, 3> sideEnds{{{A, B}, {B, C}, {C, A}}};
    for (int i = 0; i < 3; ++i) {
        step("foot of P", [&] {
            // Feet of P on the lines AB, BC, CA go to pl[6..8]; these are the Simson points when P
            // lies on the circle.
            simson[i] = need(foot(P, sideEnds[i][0], sideEnds[i][1]));
            out.pl[6 + i] = simson[i];
        });
        out.dl[16 + i] = Seg{P, simson[i]};
    }
    // The Simson line is drawn as two segments from the foot on AB.
    out.dl[19] = Seg{simson[0], simson[1]};
    out.dl[20] = Seg{simson[0], simson[2]};

    // Equilateral triangles outside the sides, and the Fermat lines.
    const std::array<Pt, 3> opposite{C, A, B};
    for (int i = 0; i < 3; ++i) {
        step("equilateral triangle", [&] {
            // Each side's apex is built away from the vertex opposite it: AB from C, BC from A, CA
            // from B.
            tip[i] = apex(sideEnds[i][0], sideEnds[i][1], opposite[i]);
            (void)need(tip[i].x);
            (void)need(tip[i].y);
        });
        out.dl[21 + 2 * i] = Seg{sideEnds[i][0], tip[i]};
        out.dl[22 + 2 * i] = Seg{sideEnds[i][1], tip[i]};
        // Joins each vertex to the apex on its opposite side; the first two of these lines meet at
        // the Fermat point.
        out.dl[27 + i] = Seg{opposite[i], tip[i]};
    }
    step("Fermat point", [&] {
        F = need(meet(*out.dl[27], *out.dl[28]));
        place(9, F);
    });
    return out;
}

}  // namespace dessins_geo
