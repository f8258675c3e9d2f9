#pragma once
// The drawing of the solar-system simulation without its widgets: the Sun and the eight
// planets seen obliquely from above, moved by their heliocentric longitude and radius
// vector, with decorative moons, a comet on a long ellipse and four asteroids.
//
// The view: the Sun at (W/2, 0.3 H); a body at longitude L and distance R (au) stands at
// (sx R sin L, sy R (cos L + 1/2)) from it, with sx = cx / s, sy = cy / s and s = z / 10.
// Its picture grows with the depth factor f = (sy R cos L + cy) / (2 cy), 0 behind the
// Sun's far side. The comet turns at a uniform rate about the empty focus of its orbit.
#include <QRectF>
#include <array>

class SolarSystem {
public:
    struct View {
        double W = 0, H = 0;  // the window's client area, twips
        double cx = 0, cy = 0, s = 1, sx = 0, sy = 0;
        double n = 0;  // size unit
    };
    static View view(double W, double H, int z);

    // Heliocentric longitude (degrees) and radius vector (au) of a planet.
    struct Lr {
        double L = 0, R = 0;
    };
    // The eight planets at a Julian date through the body dispatcher (0, 0 for a failure).
    static std::array<Lr, 8> planets(double jd);

    static const double kPlanetSize[8];  // Mercury .. Neptune
    static constexpr double kMoonSize = 0.3, kOuterMoonSize = 0.5, kAsteroidSize = 0.1;

    struct Body {
        QRectF rect;      // twips: left, top, width, height
        double f = 0;     // depth factor
        double R = 0;     // au
        bool inside = false;  // wholly inside the window
        QPointF centre() const { return rect.center(); }
    };
    // The depth factor of a body at longitude L (degrees) and distance R.
    static double depth(const View& v, double L, double R);
    // A body's picture: size f Int(k n), width times `wide` (Saturn 1.5), centred on its place.
    static Body place(const View& v, double L, double R, double k, double wide = 1.0);

    struct Frame {
        QRectF sun;
        std::array<Body, 8> planet;
        std::array<QRectF, 6> moon;  // 0 the Moon, 1..4 Jupiter's, 5 Saturn's
        QRectF comet;
        int cometPicture = 1;  // 1..36
        std::array<QRectF, 4> asteroid;
    };
    // Everything at date number D (days since 30/12/1899) for the planets' positions.
    static Frame frame(const View& v, double D, const std::array<Lr, 8>& planets);

    // The comet's centre at date number D, and the picture of a direction from the Sun.
    static QPointF cometCentre(const View& v, double D);
    static int cometPictureFor(const View& v, QPointF centre);
};
