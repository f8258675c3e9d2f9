// The Bricks window's game loop, run for real (its pacing, yields and painting) for a few
// seconds with the paddle kept under the ball, first on a quiet machine, then with a busy
// thread on every core started here. Prints the loop steps per second beside the rate that
// the game asks for: at speed 150 the ball crosses the field in about two seconds.
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "busy_load.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "games/bricks/bricks.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kAsked = 1e6 / 150 / 2;  // steps a second: one field height in two seconds
constexpr double kGoalPercent = 5;
constexpr auto kRun = std::chrono::seconds(4);

// Counts the field's repaints.
class Paints : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return QObject::eventFilter(o, e);
    }
};

struct Pace {
    double steps = 0, repaints = 0;  // a second
};

Pace pace(bricks* w) {
    Paints paints;
    w->field->installEventFilter(&paints);
    const long long first = w->engine.steps;
    const auto t0 = Clock::now();
    bool over = false;
    // The player: the paddle follows ball 0; time up pauses play.
    w->onYield = [&] {
        const auto& ball = w->engine.t[0];
        w->Form_MouseMove(0, 0, ball.left + ball.width / 2, 0);
        if (Clock::now() - t0 >= kRun) {
            over = true;
            w->engine.etat = 0;
        }
    };
    while (!over) {
        if (w->engine.balles <= 0) w->engine.balles = 3;
        w->Form_MouseDown(1, 0, 500000, 500000);
    }
    w->onYield = nullptr;
    w->field->removeEventFilter(&paints);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    return {static_cast<double>(w->engine.steps - first) / seconds, paints.count / seconds};
}

void report(const char* name, const Pace& p, const char* load) {
    std::printf("%s: %.0f steps/s (asked %.0f, %+.1f %%, goal within %.0f %%; %s; one crossing %.2f s; %.0f repaints/s)\n",
                name, p.steps, kAsked, 100 * (p.steps - kAsked) / kAsked, kGoalPercent, load, 1e6 / 150 / p.steps,
                p.repaints);
}

}  // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    QTemporaryDir settings;
    vb::setSettingsFolder(settings.path());
    Forms::registerForm(QStringLiteral("bricks"), [] { return new bricks; });
    auto* w = Forms::get<bricks>(QStringLiteral("bricks"));
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) std::fprintf(stderr, "bricks_bench: the window was not exposed\n");

    report("bricks_pace_quiet", pace(w), "no load of ours");

    {
        const BusyLoad load;
        char what[64];
        std::snprintf(what, sizeof what, "%u busy threads", load.cores());
        report("bricks_pace_loaded", pace(w), what);
    }
    Forms::end_program();
}
