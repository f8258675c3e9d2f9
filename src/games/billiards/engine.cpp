#include "engine.h"

#include <cmath>
#include <numbers>

#include "core/direction.h"
#include "platform/vbconv.h"

namespace billiards {

namespace {
constexpr double kPi = std::numbers::pi;
using direction::ang;

double sgn(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
}  // namespace

Engine::Engine(const Variant& variant, Services services, Events* events)
    : billes(static_cast<size_t>(variant.records)), variant_(variant), services_(std::move(services)),
      events_(events ? events : &none_), bandEntry_(static_cast<size_t>(variant.records), -1.0f) {}

void Engine::setTimer(int interval) {
    timer_ = interval;
    events_->timerChanged(interval);
}

bool Engine::setCoord(int16_t& into, double v) {
    const auto r = vb::CInt(v);
    if (!r) return false;
    into = *r;
    return true;
}

bool Engine::anySpeed() const {
    for (int i = 0; i < variant_.balls; ++i)
        if (billes[static_cast<size_t>(i)].vit != 0) return true;
    return false;
}

bool Engine::anyDirection() const {
    for (int i = 0; i < variant_.balls; ++i)
        if (billes[static_cast<size_t>(i)].dir != 0) return true;
    return false;
}

void Engine::play(const char* name) {
    if (services_.sound) services_.sound(QString::fromLatin1(name));
}

// ---------------------------------------------------------------- the shot

void Engine::shot(int i, double dx, double dy, double length, int side, int vertical, int power) {
    bille& b = billes[static_cast<size_t>(i)];
    const double v = length * power / 100;
    b.vit = static_cast<float>(v);
    // A shot of no length has no aim: the direction below then keeps its old value.
    b.ca = v != 0 && vb::finite(dx / v) ? static_cast<float>(dx / v) : 0.0f;
    b.sa = v != 0 && vb::finite(dy / v) ? static_cast<float>(dy / v) : 0.0f;
    b.eff_h = static_cast<float>(v * side / 100);
    b.eff_v = static_cast<float>(-v * vertical / 100);
    shotSpeed_ = std::fabs(v);
    double best = 1;
    for (int k = 0; k <= 36000; ++k) {
        const double t = 2 * kPi * k / 36000;
        const double e = std::fabs(b.ca - std::cos(t)) + std::fabs(b.sa - std::sin(t));
        if (e < best) {
            b.dir = static_cast<float>(t);
            best = e;
        }
    }
    setTimer(intervalle);
}

// ---------------------------------------------------------------- the tick

void Engine::Timer1_Timer(int roughness) {
    const double r = roughness * 2.0 / 100;
    if (occupe == 1) return;
    occupe = 1;
    double total = 0;
    for (int pass = 0; pass < variant_.passes; ++pass) {
        for (int i = 0; i < variant_.balls; ++i) {
            if (!events_->shown(i)) continue;
            step(i, r);
            const bille& b = billes[static_cast<size_t>(i)];
            total += static_cast<double>(b.dir) + static_cast<double>(b.vit);
            events_->stepped(i);
            // A closed window ends the tick here.
            if (services_.yield && !services_.yield()) return;
        }
    }
    events_->ballsStepped();
    if (total == 0) {
        setTimer(0);
        events_->endOfShot();
    }
    occupe = 0;
}

double Engine::distance(int j, double x, double y) const {
    const bille& b = billes[static_cast<size_t>(j)];
    return std::hypot(b.x - x, b.y - y);
}

void Engine::step(int i, double r) {
    bille& b = billes[static_cast<size_t>(i)];
    double a = b.dir;
    const double x0 = b.x, y0 = b.y;
    int n = 1;
    if (intervalle != 0) {
        if (const auto c = vb::CInt(2000.0 / intervalle); c && *c != 0) n = *c;
    }
    double f = 1;
    if (variant_.curvedSides && rebord > 0) {
        if (y0 < rebord) f = y0 / rebord;
        else if (y0 > y_max - rebord) f = (y_max - y0) / rebord;
    }
    const double dx = std::cos(a) * b.vit * f / n, dy = std::sin(a) * b.vit * f / n;

    // Contact search: the lowest-numbered ball touched within the ten sub-steps is struck.
    int struck = -1;
    double px = x0 + 10 * dx, py = y0 + 10 * dy;
    for (int j = 0; j < variant_.balls && struck < 0; ++j) {
        if (j == i || !events_->shown(j)) continue;
        if (!(distance(j, x0 + dx, y0 + dy) < distance(j, x0, y0))) continue;
        double cx = x0, cy = y0;
        for (int k = 0; k < 10; ++k) {
            cx += dx;
            cy += dy;
            if (distance(j, cx, cy) <= diam) {
                struck = j;
                px = cx;
                py = cy;
                break;
            }
        }
    }
    setCoord(b.x, px);
    setCoord(b.y, py);

    if (dx != 0 || dy != 0) {
        const double len = std::hypot(dx, dy);
        a = ang(dx / len, dy / len);
        b.dir = static_cast<float>(a);
    }
    if (b.vit != 0) cushions(i, a);

    if (b.dir > static_cast<float>(2 * kPi)) b.dir = static_cast<float>(b.dir - 2 * kPi);
    if (b.dir < 0) b.dir = static_cast<float>(b.dir + 2 * kPi);

    if (struck >= 0) choc(i, struck);

    const float entering = b.vit;
    const double m = b.eff_v < 0 ? 10 : variant_.friction;
    b.vit = static_cast<float>(b.vit * (1 - r * intervalle * m / 1000));
    if (variant_.curvedSides) push(i, y0, entering);
    if (b.vit * static_cast<double>(intervalle) / 200 < 1) b.vit = 0;
    if (b.vit == 0) {
        b.dir = 0;
        if (variant_.drawTurnsToFollow && b.eff_v < 0) {
            b.eff_v = -b.eff_v;
            b.dir = static_cast<float>(b.dir + kPi);
        }
    }
}

void Engine::cushions(int i, double a) {
    bille& b = billes[static_cast<size_t>(i)];
    const double half = diam / 2;
    auto bend = [&](double sign, double trig) {
        if (b.vit != 0) b.dir = static_cast<float>(b.dir + sign * b.eff_h * std::fabs(trig) * kPi / (4 * b.vit));
    };
    auto hit = [&] {
        play("move.WAV");
        events_->cushion(i);
    };
    if (a >= kPi / 2 && a <= 3 * kPi / 2 && b.x <= half) {
        b.dir = static_cast<float>(kPi - b.dir);
        setCoord(b.x, half);
        hit();
        bend(-1, std::sin(a));
    }
    if ((a <= kPi / 2 || a >= 3 * kPi / 2) && b.x >= x_max - half) {
        b.dir = static_cast<float>(kPi - b.dir);
        setCoord(b.x, x_max - half);
        hit();
        bend(1, std::sin(a));
    }
    if (a >= kPi && b.y <= half) {
        b.dir = static_cast<float>(2 * kPi - b.dir);
        setCoord(b.y, half);
        hit();
        bend(-1, std::cos(a));
    }
    if (a <= kPi && b.y >= y_max - half) {
        b.dir = static_cast<float>(2 * kPi - b.dir);
        setCoord(b.y, y_max - half);
        hit();
        bend(1, std::cos(a));
    }
}

bool Engine::inBand(double y) const { return y < rebord || y > y_max - rebord; }

// The curved long sides push a ball in their band back toward the middle of the table,
// strongest at the cushion. Pushed as the rule gives, a ball that climbs a side and runs back
// leaves it faster than it came (the steps are coarse where the side is steep): a little at
// each visit, which the friction takes back on the usual cloth, but which makes the balls speed
// up without end on a smooth one (a step grows past what a 16-bit centre holds, and balls pass
// through one another). So:
//  - a ball leaves a band no faster than it entered it; slow balls are left alone, below three
//    of the band's strongest pushes, where the coarse steps matter most and the friction wins;
//  - a ball struck in a band, or found lying in one, has no entering speed for that visit;
//  - the push never raises the sum of the squared speeds of the table above the square of the
//    speed of the shot that set it moving (a contact keeps that sum, the friction lowers it).
// On the usual cloth none of these ever holds a ball back, and every shot plays as the rule gives.
void Engine::push(int i, double y0, float entering) {
    bille& b = billes[static_cast<size_t>(i)];
    float& entry = bandEntry_[static_cast<size_t>(i)];
    const double slow = 3 * rebord / 10;
    const double y = b.y;
    double lift = 0;
    if (y < rebord) {
        lift = std::floor(std::sqrt(std::max(0.0, rebord * rebord - y * y))) / 10;
    } else if (y > y_max - rebord) {
        const double t = y_max - y;
        lift = -std::floor(std::sqrt(std::max(0.0, rebord * rebord - t * t))) / 10;
    } else {
        if (entry >= 0) b.vit = static_cast<float>(std::min<double>(b.vit, std::max<double>(entry, slow)));
        entry = -1;
        return;
    }
    if (entry < 0) entry = inBand(y0) ? kNoEntry : entering;
    double vx = b.vit * std::cos(static_cast<double>(b.dir));
    double vy = b.vit * std::sin(static_cast<double>(b.dir)) + lift;
    double v = std::hypot(vx, vy);
    double others = 0;
    for (int k = 0; k < variant_.balls; ++k) {
        const double vk = billes[static_cast<size_t>(k)].vit;
        if (k != i && events_->shown(k)) others += vk * vk;
    }
    if (const double most = std::sqrt(std::max(0.0, shotSpeed_ * shotSpeed_ - others)); v > b.vit && v > most) {
        const double to = std::max<double>(most, b.vit);
        vx *= to / v;
        vy *= to / v;
        v = to;
    }
    b.vit = static_cast<float>(v);
    if (v != 0) b.dir = static_cast<float>(ang(vx / v, vy / v));
}

// ---------------------------------------------------------------- collision

void Engine::choc(int i, int j) {
    play("TAC.WAV");
    bille& bi = billes[static_cast<size_t>(i)];
    bille& bj = billes[static_cast<size_t>(j)];
    const double ai = bi.dir, aj = bj.dir, vi = bi.vit, vj = bj.vit;
    const double q = vi == 0 ? 0 : vj / vi;
    const double d0 = std::hypot(bj.x - bi.x, bj.y - bi.y);
    const double d1 = std::hypot((bj.x + q * std::cos(aj)) - (bi.x + std::cos(ai)),
                                 (bj.y + q * std::sin(aj)) - (bi.y + std::sin(ai)));
    if (d1 > d0) return;
    events_->contact(i, j);
    const double e = std::sqrt(vi * vi + vj * vj);
    // No speed or no line of centres: nothing to hand over.
    if (e == 0 || d0 == 0) return;
    const double as = ang((vi * std::cos(ai) + vj * std::cos(aj)) / e, (vi * std::sin(ai) + vj * std::sin(aj)) / e);
    const double phi = ang((bj.x - bi.x) / d0, (bj.y - bi.y) / d0);
    const double delta = phi + kPi / 2 - as;
    const double c = std::cos(delta), s = std::sin(delta);
    bi.vit = static_cast<float>(e * std::fabs(c));
    bj.vit = static_cast<float>(e * std::fabs(s));
    bi.dir = static_cast<float>(as + ang(std::fabs(c), s * sgn(c)));
    bj.dir = static_cast<float>(as + ang(std::fabs(s), -c * sgn(s)));
    if (bi.eff_v < 0) bi.eff_v = -bi.eff_v;
    if (bj.eff_v < 0) bj.eff_v = -bj.eff_v;
    // A ball struck in a band, or as it leaves one, has no entering speed for this visit.
    for (int k : {i, j})
        if (inBand(billes[static_cast<size_t>(k)].y) || bandEntry_[static_cast<size_t>(k)] >= 0)
            bandEntry_[static_cast<size_t>(k)] = kNoEntry;
}

// ---------------------------------------------------------------- placement

void Engine::init_pos(bool game2) {
    setTimer(0);
    if (services_.randomize) services_.randomize();
    auto u = [this] { return services_.rnd ? services_.rnd() : 0.0; };
    auto place = [&](int k, double left, double top) {
        bille& b = billes[static_cast<size_t>(k)];
        setCoord(b.x, left + diam / 2);
        setCoord(b.y, top + diam / 2);
        b.vit = 0;
        b.dir = 0;
        events_->placed(k, left, top);
    };
    if (!variant_.curvedSides) {
        for (int k = 0; k < 3; ++k) {
            const double left = (x_max - diam) * u();
            const double top = (y_max - diam) * u();
            place(k, left, top);
        }
        return;
    }
    const double left = (x_max / 2 - diam) * (1 + u());
    const double top = game2 ? rebord + (y_max / 2 - diam - rebord) * u() : rebord + (y_max - diam - 2 * rebord) * u();
    place(0, left, top);
}

bool Engine::tooClose() const {
    for (int i = 0; i < variant_.balls; ++i)
        for (int j = i + 1; j < variant_.balls; ++j) {
            const bille& a = billes[static_cast<size_t>(i)];
            const bille& b = billes[static_cast<size_t>(j)];
            if (std::hypot(a.x - b.x, a.y - b.y) < diam) return true;
        }
    return false;
}

}  // namespace billiards
