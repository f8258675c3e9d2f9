// The astronomical-calculations window opened as the launcher opens it, many times over: the
// time from the show to the window's first paint (what the user waits for), and to its tables
// filled, first on a quiet machine, then with a busy thread on every core started here.
// Needs a display: run it in the session (or under xvfb-run) with QT_QPA_PLATFORM=xcb.
//   plan_bench [runs]        (15 by default)
#include <QCoreApplication>
#include <QListWidget>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "astro/plan.h"
#include "busy_load.h"
#include "platform/form.h"
#include "platform/platform.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 36;  // the three tables whole
constexpr double kGoalMs = 30;

// The first paint of any widget of the window.
class FirstPaint : public QObject {
public:
    Clock::time_point at{};
    bool seen = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!seen && e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window()->objectName() == QLatin1String("plan")) {
            seen = true;
            at = Clock::now();
        }
        return QObject::eventFilter(o, e);
    }
};

struct Opening {
    double painted_ms = 0, filled_ms = 0;
};

double ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::optional<Opening> open_once() {
    FirstPaint paint;
    qApp->installEventFilter(&paint);
    const auto t0 = Clock::now();
    Forms::show(QStringLiteral("plan"));
    auto* w = qobject_cast<plan*>(Forms::find(QStringLiteral("plan")));
    Clock::time_point filled{};
    bool isFilled = false;
    const auto limit = t0 + std::chrono::seconds(5);
    while ((!paint.seen || !isFilled) && Clock::now() < limit) {
        if (!isFilled && w && w->Work->count() == kRows) {
            isFilled = true;
            filled = Clock::now();
        }
        if (!paint.seen || !isFilled) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    qApp->removeEventFilter(&paint);
    Forms::unload(QStringLiteral("plan"));
    // Let the closed window go before the next opening.
    const auto settle = Clock::now() + std::chrono::milliseconds(150);
    while (Clock::now() < settle) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!paint.seen || !isFilled) return std::nullopt;
    return Opening{ms(t0, paint.at), ms(t0, filled)};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void print(const char* name, double value, const char* unit, const QString& note) {
    const QString line = QString::fromLatin1(name) + QStringLiteral(": ") + QLocale::c().toString(value, 'f', 1) +
                         QLatin1Char(' ') + QString::fromLatin1(unit) + QStringLiteral(" (") + note + QLatin1Char(')');
    std::puts(line.toUtf8().constData());
}

bool measure(int runs, const char* shown, const char* filled, const QString& load) {
    std::vector<double> painted, complete;
    for (int i = 0; i < runs; ++i) {
        const auto o = open_once();
        if (!o) {
            std::fprintf(stderr, "plan_bench: the window was not painted or not filled within 5 s\n");
            return false;
        }
        painted.push_back(o->painted_ms);
        complete.push_back(o->filled_ms);
    }
    const QString runsText = QString::number(runs) + QStringLiteral(" openings, ") + load;
    print(shown, median(painted), "ms",
          QStringLiteral("median, show to first paint, goal under %1 ms; ").arg(kGoalMs) + runsText);
    print(filled, median(complete), "ms", QStringLiteral("median, show to the tables filled; ") + runsText);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    Application app(argc, argv);
    QTemporaryDir settings;
    vb::setSettingsFolder(settings.path());
    Forms::registerForm(QStringLiteral("plan"), [] { return new plan; });
    open_once();  // warm-up: fonts, pictures and the platform's first window

    if (!measure(runs, "plan_open_quiet", "plan_tables_quiet", QStringLiteral("no load of ours"))) return 1;

    bool ok = false;
    {
        const BusyLoad load;
        ok = measure(runs, "plan_open_loaded", "plan_tables_loaded",
                     QString::number(load.cores()) + QStringLiteral(" busy threads"));
    }
    Forms::end_program();
    return ok ? 0 : 1;
}
