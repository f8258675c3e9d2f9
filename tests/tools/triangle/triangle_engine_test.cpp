// The triangle geometry: centres against their closed forms, lines of every direction, the
// Simson line, the Fermat point and flat triangles.
#include <QLocale>
#include <cmath>

#include "core/program_state.h"
#include "support/fixture.h"
#include "tools/triangle/triangle_engine.h"

namespace {

using dessins_geo::Pt;
using dessins_geo::Result;

// Euclidean distance; std::hypot avoids the overflow that squaring large coordinates by hand could
// cause.
double dist(Pt p, Pt q) { return std::hypot(p.x - q.x, p.y - q.y); }

// Distance from p to the line through u and v.
double offLine(Pt p, Pt u, Pt v) {
    // The cross product of (v - u) and (p - u) is twice the area of the triangle u, v, p, so
    // dividing by the base |uv| gives the height; u and v must differ or the division is by zero.
    return std::fabs((v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x)) / dist(u, v);
}

// Angle at f between the rays to p and q, in degrees.
double angleAt(Pt f, Pt p, Pt q) {
    // Cosine of the angle from the normalised dot product, turned to degrees with pi taken as
    // 4·atan(1); e.g. f = (0,0), p = (1,0), q = (0,1) gives d = 0 and 90.
    const double d = ((p.x - f.x) * (q.x - f.x) + (p.y - f.y) * (q.y - f.y)) / (dist(f, p) * dist(f, q));
    return std::acos(d) * 180 / (4 * std::atan(1.0));
}

// The classic centres in closed form.
struct Centres {
    Pt O, H, G, I, L, W;
    double R, r;
};
Centres closedForms(Pt A, Pt B, Pt C) {
    const double a = dist(B, C), b = dist(C, A), c = dist(A, B);
    // d is four times the signed area, so it is zero for collinear vertices; callers pass only
    // proper triangles here.
    const double d = 2 * (A.x * (B.y - C.y) + B.x * (C.y - A.y) + C.x * (A.y - B.y));
    const double a2 = A.x * A.x + A.y * A.y, b2 = B.x * B.x + B.y * B.y, c2 = C.x * C.x + C.y * C.y;
    Centres k;
    k.O = {(a2 * (B.y - C.y) + b2 * (C.y - A.y) + c2 * (A.y - B.y)) / d,
           (a2 * (C.x - B.x) + b2 * (A.x - C.x) + c2 * (B.x - A.x)) / d};
    // Uses H = A + B + C - 2·O, which follows from the centroid lying a third of the way from O to
    // H.
    k.H = {A.x + B.x + C.x - 2 * k.O.x, A.y + B.y + C.y - 2 * k.O.y};
    k.G = {(A.x + B.x + C.x) / 3, (A.y + B.y + C.y) / 3};
    // The incentre weights each vertex by the length of the opposite side.
    k.I = {(a * A.x + b * B.x + c * C.x) / (a + b + c), (a * A.y + b * B.y + c * C.y) / (a + b + c)};
    const double w = a * a + b * b + c * c;
    // The symmedian point weights each vertex by the square of the opposite side instead.
    k.L = {(a * a * A.x + b * b * B.x + c * c * C.x) / w, (a * a * A.y + b * b * B.y + c * c * C.y) / w};
    // The nine-point centre is the midpoint of H and O.
    k.W = {(k.H.x + k.O.x) / 2, (k.H.y + k.O.y) / 2};
    k.R = dist(k.O, A);
    const double s = (a + b + c) / 2;
    // Heron's area divided by the semiperimeter; for sides 3, 4, 5, s = 6 and 3·2·1/6 = 1, so r =
    // 1.
    k.r = std::sqrt((s - a) * (s - b) * (s - c) / s);
    return k;
}

class TriangleEngineTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Every test sets Module1::pi to π after the base fixture setup.
        Module1::pi = 4 * std::atan(1.0);
    }
    // Packs the three vertices and P into the engine input, with the two trailing entries
    // value-initialised; tests that do not care about P use the default.
    static Result run(Pt A, Pt B, Pt C, Pt P = {180 + 50, 7860 + 50}) {
        return dessins_geo::tract({A, B, C, P, {}, {}});
    }
};

// Compares both coordinates and streams the expression text so a failure names the point; the
// do/while(0) lets it stand as one statement after an unbraced if, as at the end of the file.
#define EXPECT_NEAR_PT(p, q, tol)          \
    do {                                   \
        EXPECT_NEAR((p).x, (q).x, tol) << #p; \
        EXPECT_NEAR((p).y, (q).y, tol) << #p; \
    } while (0)

// Right angle at A with legs 4000 and 5000: the orthocentre is A itself, the circumcentre is the
// midpoint of BC, R = BC/2 and r = (leg + leg - BC)/2, about (9000 - 6403.1)/2 = 1298.4.
TEST_F(TriangleEngineTest, CentresOfARightAngleWithLegsAlongTheAxes) {
    const Pt A{2000, 2000}, B{2000, 6000}, C{7000, 2000};
    const Result r = run(A, B, C);
    ASSERT_TRUE(r.pl[0] && r.pl[2] && r.pl[4] && r.cl[1] && r.cl[2]);
    EXPECT_NEAR_PT(*r.pl[0], A, 2);
    EXPECT_NEAR_PT(*r.pl[2], (Pt{4500, 4000}), 2);
    const double bc = dist(B, C);
    EXPECT_NEAR(r.cl[1]->r, bc / 2, 2);
    EXPECT_NEAR(r.cl[2]->r, (4000 + 5000 - bc) / 2, 2);
    EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(QLatin1Char(',')).toStdString();
}

// Sides slanted, exactly vertical and exactly horizontal: every centre where geometry puts it.
TEST_F(TriangleEngineTest, CentresAndFeetForSidesOfEveryDirection) {
    struct Case {
        const char* name;
        Pt A, B, C;
    };
    const Case cases[] = {
        {"design", {4730, 3350}, {3350, 8030}, {7190, 5810}},
        {"BC vertical", {2000, 3000}, {6000, 1500}, {6000, 7000}},
        {"AB vertical", {3000, 1000}, {3000, 7000}, {8000, 5000}},
        {"CA horizontal", {1500, 6000}, {5000, 1200}, {9000, 6000}},
        {"AB horizontal", {1000, 2000}, {8000, 2000}, {3000, 7000}},
        {"one pixel off the horizontal", {1000, 6000}, {8000, 6015}, {5000, 2000}},
        {"one pixel off the vertical", {4000, 1000}, {4015, 7500}, {9000, 3000}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const Result r = run(t.A, t.B, t.C);
        const Centres k = closedForms(t.A, t.B, t.C);
        // From the comparisons below, pl[0..5] are H, G, O, W, I, L and cl[0..2] the nine-point
        // circle, circumcircle and incircle.
        ASSERT_TRUE(r.pl[0] && r.pl[1] && r.pl[2] && r.pl[3] && r.pl[4] && r.pl[5]);
        EXPECT_NEAR_PT(*r.pl[0], k.H, 2);
        EXPECT_NEAR_PT(*r.pl[1], k.G, 2);
        EXPECT_NEAR_PT(*r.pl[2], k.O, 2);
        EXPECT_NEAR_PT(*r.pl[3], k.W, 2);
        EXPECT_NEAR_PT(*r.pl[4], k.I, 2);
        EXPECT_NEAR_PT(*r.pl[5], k.L, 2);
        ASSERT_TRUE(r.cl[0] && r.cl[1] && r.cl[2]);
        EXPECT_NEAR(r.cl[1]->r, k.R, 2);
        // The nine-point circle has half the circumradius.
        EXPECT_NEAR(r.cl[0]->r, k.R / 2, 2);
        EXPECT_NEAR(r.cl[2]->r, k.r, 2);
        // Altitude feet on CA, BC, AB, against the projection of the vertex.
        const Pt feet[3][3] = {{t.B, t.C, t.A}, {t.A, t.B, t.C}, {t.C, t.A, t.B}};
        for (int i = 0; i < 3; ++i) {
            const auto& [V, U1, U2] = feet[i];
            const double ex = U2.x - U1.x, ey = U2.y - U1.y;
            // u is the projection parameter of the vertex along the side, so U1 + u·(U2 - U1) is
            // the exact foot.
            const double u = ((V.x - U1.x) * ex + (V.y - U1.y) * ey) / (ex * ex + ey * ey);
            EXPECT_NEAR_PT(r.dl[i]->b, (Pt{U1.x + u * ex, U1.y + u * ey}), 2);
            // Zero tolerance: each altitude must start exactly at its vertex.
            EXPECT_NEAR_PT(r.dl[i]->a, V, 0);
        }
        // Bisector and symmedian feet lie on the opposite sides.
        for (int i = 0; i < 3; ++i) {
            const auto& [V, U1, U2] = feet[i];
            // dl[10..12] are the bisectors and dl[13..15] the symmedians; only that each foot lies
            // on the opposite side's line is checked, not where on it.
            EXPECT_NEAR(offLine(r.dl[10 + i]->b, U1, U2), 0, 0.01) << "bisector " << i;
            EXPECT_NEAR(offLine(r.dl[13 + i]->b, U1, U2), 0, 0.01) << "symmedian " << i;
        }
        EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(QLatin1Char(',')).toStdString();
    }
}

TEST_F(TriangleEngineTest, ReadoutsRoundToTheSecondAndFollowTheUserFormat) {
    // A right angle at B (AB vertical, BC horizontal): its arccosine lands just under pi/2.
    Result r = run({1000, 1000}, {1000, 5000}, {5000, 5000});
    // From these cases, tpos[0..2] read the angle at A (degrees, minutes, seconds; decimal
    // degrees; radians) and tpos[3..4] the angle at B.
    EXPECT_EQ(r.tpos[3].value_or(QString()), QStringLiteral("90° 0' 0''"));
    EXPECT_EQ(r.tpos[4].value_or(QString()), QStringLiteral("90. °"));
    EXPECT_EQ(r.tpos[0].value_or(QString()), QStringLiteral("45° 0' 0''"));
    // The angle at A a hair under 90 degrees.
    r = run({1000, 1000}, {1000, 5000}, {5000, 1000.001});
    EXPECT_EQ(r.tpos[0].value_or(QString()), QStringLiteral("90° 0' 0''"));
    EXPECT_EQ(r.tpos[1].value_or(QString()), QStringLiteral("90. °"));
    // dms rounds to the nearest second and carries: 61.4291° is 61° 25.746' = 25' 44.76'' giving
    // 45''; 0.0166° is 0.996' = 59.76'' which rounds to 60'' and carries to 1' 0''; 59.99999°
    // carries all the way to 60°.
    const std::pair<double, const char*> split[] = {
        {59.99999, "60° 0' 0''"}, {7.5, "7° 30' 0''"}, {61.4291, "61° 25' 45''"}, {61.42985, "61° 25' 47''"},
        {0.0166, "0° 1' 0''"},
    };
    for (const auto& [deg, text] : split) EXPECT_EQ(dessins_geo::dms(deg), QString::fromUtf8(text)) << deg;

    // Under the French locale the decimal separator becomes a comma; the angle at A of this
    // triangle is 61.4°, which is 1.072 rad.
    setLocale("fr_FR");
    r = run({4730, 3350}, {3350, 8030}, {7190, 5810});
    EXPECT_EQ(r.tpos[2].value_or(QString()), QStringLiteral("1,072 rd"));
    EXPECT_EQ(r.tpos[1].value_or(QString()), QStringLiteral("61,4 °"));
}

// From these cases, P is moved onto the circumcircle along the vertical or the horizontal through
// it, whichever axis it is farther along; if that line misses the circle, the nearest extreme
// point of the circle is used, and y grows downwards.
TEST_F(TriangleEngineTest, PGoesOntoTheCircumcircle) {
    const Pt A{4730, 3350}, B{3350, 8030}, C{7190, 5810};
    const Centres k = closedForms(A, B, C);
    const Pt O = k.O;
    const double R = k.R;
    struct Case {
        const char* name;
        Pt P, expected;
    };
    const Case cases[] = {
        // Farther vertically: stays on the vertical through it.
        {"below, far", {O.x + 300, O.y + 5 * R}, {O.x + 300, O.y + std::sqrt(R * R - 300 * 300)}},
        {"above, beyond the width", {O.x - 2 * R, O.y - 3 * R}, {O.x - R, O.y}},
        // Farther horizontally: stays on the horizontal through it.
        {"right, far", {O.x + 4 * R, O.y - 500}, {O.x + std::sqrt(R * R - 500 * 500), O.y - 500}},
        {"left, beyond the height", {O.x - 3 * R, O.y + 2 * R}, {O.x, O.y + R}},
        // Inside: straight up or down; level with O it goes below.
        {"inside, above O", {O.x + 200, O.y - 100}, {O.x + 200, O.y - std::sqrt(R * R - 200 * 200)}},
        {"inside, level with O", {O.x + 200, O.y}, {O.x + 200, O.y + std::sqrt(R * R - 200 * 200)}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const Result r = run(A, B, C, t.P);
        ASSERT_TRUE(r.P);
        EXPECT_NEAR_PT(*r.P, t.expected, 1);
        // Whatever the direction, the result must lie on the circumcircle.
        EXPECT_NEAR(dist(*r.P, O), R, 1);
        // The three feet lie on one line, drawn from the foot on AB.
        ASSERT_TRUE(r.pl[6] && r.pl[7] && r.pl[8]);
        EXPECT_NEAR(offLine(*r.pl[8], *r.pl[6], *r.pl[7]), 0, 1);
        // The 1e-9 tolerance means dl[19] runs exactly from pl[6] to pl[7] and dl[20] ends exactly
        // at pl[8].
        EXPECT_NEAR_PT(r.dl[19]->a, *r.pl[6], 1e-9);
        EXPECT_NEAR_PT(r.dl[19]->b, *r.pl[7], 1e-9);
        EXPECT_NEAR_PT(r.dl[20]->b, *r.pl[8], 1e-9);
    }
}

TEST_F(TriangleEngineTest, FermatPointSeesEverySideUnderOneHundredTwentyDegrees) {
    struct Case {
        const char* name;
        Pt A, B, C;
    };
    const Case cases[] = {
        {"design", {4730, 3350}, {3350, 8030}, {7190, 5810}},
        {"AB one pixel off the horizontal", {2000, 5000}, {6000, 5015}, {4000, 2500}},
        {"AB horizontal", {2000, 5000}, {6000, 5000}, {4500, 2000}},
        // The opposite vertex close to the line of a vertical side: the apex still goes away from it.
        {"AB vertical, C close", {3000, 2000}, {3000, 6000}, {4500, 4600}},
        {"BC vertical, A close on the left", {5500, 4200}, {7000, 2000}, {7000, 6500}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const Result r = run(t.A, t.B, t.C);
        ASSERT_TRUE(r.pl[9]);
        const Pt F = *r.pl[9];
        // At the Fermat point of a triangle with all angles under 120°, each side is seen under
        // 120°; 0.2° of slack covers rounding.
        EXPECT_NEAR(angleAt(F, t.A, t.B), 120, 0.2);
        EXPECT_NEAR(angleAt(F, t.B, t.C), 120, 0.2);
        EXPECT_NEAR(angleAt(F, t.C, t.A), 120, 0.2);
        // Each apex at h from the middle of its side, and the triangle on it equilateral.
        const Pt ends[3][2] = {{t.A, t.B}, {t.B, t.C}, {t.C, t.A}};
        for (int i = 0; i < 3; ++i) {
            // dl[21], dl[23] and dl[25] end at the apexes built on AB, BC and CA; side·√3/2 is the
            // height of an equilateral triangle, e.g. 3464.1 for a side of 4000.
            const Pt E = r.dl[21 + 2 * i]->b;
            const double side = dist(ends[i][0], ends[i][1]);
            const Pt M{(ends[i][0].x + ends[i][1].x) / 2, (ends[i][0].y + ends[i][1].y) / 2};
            EXPECT_NEAR(dist(E, M), side * std::sqrt(3.0) / 2, 1) << "apex " << i;
            EXPECT_NEAR(dist(E, ends[i][0]), side, 1) << "apex " << i;
        }
    }
}

TEST_F(TriangleEngineTest, FermatLinesStillMeetWithAnAngleOfOneHundredTwentyOrMore) {
    // At C the vectors to A and B are (-3000, 1000) and (3000, 1000), giving cos = -8e6/1e7 =
    // -0.8, about 143.13°.
    const Pt A{2000, 4000}, B{8000, 4000}, C{5000, 3000};  // about 143 degrees at C
    const Result r = run(A, B, C);
    ASSERT_TRUE(r.pl[9]);
    const Pt F = *r.pl[9];
    // Even with an angle of 120° or more, the lines dl[27] and dl[28] must still pass through the
    // returned point.
    EXPECT_NEAR(offLine(F, r.dl[27]->a, r.dl[27]->b), 0, 1);
    EXPECT_NEAR(offLine(F, r.dl[28]->a, r.dl[28]->b), 0, 1);
    // The third line meets them there too.
    EXPECT_NEAR(offLine(F, r.dl[29]->a, r.dl[29]->b), 0, 2);
    // The apex on AB lies below AB, away from C.
    EXPECT_GT(r.dl[21]->b.y, 4000);
}

TEST_F(TriangleEngineTest, FlatTrianglesSkipStepsAndKeepEveryValueFinite) {
    struct Case {
        const char* name;
        Pt A, B, C;
    };
    const Case cases[] = {
        {"three on a line", {1000, 1000}, {3000, 3000}, {5000, 5000}},
        {"three on a horizontal", {1000, 3000}, {6000, 3000}, {4000, 3000}},
        {"A on B", {2000, 2000}, {2000, 2000}, {5000, 3000}},
        {"all on one spot", {4000, 4000}, {4000, 4000}, {4000, 4000}},
    };
    auto finite = [](Pt p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const Result r = run(t.A, t.B, t.C);
        // Degenerate input must be reported in failed, yet the sides are still drawn from the raw
        // vertices and everything else that is produced has to stay finite.
        EXPECT_FALSE(r.failed.isEmpty());
        for (const auto& s : r.sides) ASSERT_TRUE(s);
        EXPECT_NEAR_PT(r.sides[0]->a, t.A, 0);
        EXPECT_NEAR_PT(r.sides[1]->b, t.C, 0);
        for (const auto& l : r.dl)
            if (l) {
                EXPECT_TRUE(finite(l->a) && finite(l->b));
            }
        for (const auto& p : r.pl)
            if (p) {
                EXPECT_TRUE(finite(*p));
            }
        for (const auto& c : r.cl)
            if (c) {
                EXPECT_TRUE(finite(c->c) && std::isfinite(c->r));
            }
        if (r.P) {
            EXPECT_TRUE(finite(*r.P));
        }
        // Every readout must exist and must not spell out a NaN or an infinity, in any letter
        // case.
        for (const auto& text : r.tpos) {
            ASSERT_TRUE(text);
            EXPECT_FALSE(text->contains(QLatin1String("nan"), Qt::CaseInsensitive)) << text->toStdString();
            EXPECT_FALSE(text->contains(QLatin1String("inf"), Qt::CaseInsensitive)) << text->toStdString();
        }
    }
}

TEST_F(TriangleEngineTest, LinesMeetInEveryDirection) {
    using dessins_geo::Seg;
    struct Case {
        const char* name;
        Seg l1, l2;
        std::optional<Pt> expected;
    };
    const Case cases[] = {
        {"slanted", {{0, 0}, {100, 100}}, {{0, 100}, {100, 0}}, Pt{50, 50}},
        {"vertical and slanted", {{300, 0}, {300, 900}}, {{0, 0}, {600, 300}}, Pt{300, 150}},
        {"slanted and vertical", {{0, 0}, {600, 300}}, {{300, 900}, {300, 0}}, Pt{300, 150}},
        {"vertical and horizontal", {{7, 10}, {7, 20}}, {{-5, 3}, {40, 3}}, Pt{7, 3}},
        {"nearly vertical", {{4000, 0}, {4001, 8000}}, {{0, 5000}, {9000, 5000}}, Pt{4000.625, 5000}},
        {"parallel", {{0, 0}, {10, 10}}, {{0, 5}, {10, 15}}, std::nullopt},
        {"both vertical", {{1, 0}, {1, 5}}, {{2, 0}, {2, 5}}, std::nullopt},
        {"a point, not a line", {{3, 3}, {3, 3}}, {{0, 0}, {9, 1}}, std::nullopt},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const auto p = dessins_geo::meet(t.l1, t.l2);
        ASSERT_EQ(p.has_value(), t.expected.has_value());
        if (p) EXPECT_NEAR_PT(*p, *t.expected, 0.01);
    }
}

}  // namespace
