// Buffon's needle in "Rapide" mode, as the window runs a series: real events between frames and
// the counters saved at every throw through the settings store into a settings file, written
// behind as the program writes it. Then the same saves alone, at the same pace, give the share
// of the settings in a throw.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

#include "core/program_state.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "platform/vbconv.h"
#include "tools/needle/fspi.h"

namespace {
constexpr double kGoalThrows = 1000;  // a second
constexpr double kGoalSettingsShare = 5;  // per cent of a throw
constexpr double kSeconds = 3;  // the length of the measured series

// The process follows the session's locale: numbers are written with the C locale's point.
void print(const char* name, double value, int decimals, const char* unit, const QString& goal = {}) {
    QString line = QString::fromLatin1(name) + QStringLiteral(": ") + QLocale::c().toString(value, 'f', decimals) +
                   QLatin1Char(' ') + QString::fromLatin1(unit);
    if (!goal.isEmpty()) line += QStringLiteral(" (goal ") + goal + QLatin1Char(')');
    std::puts(line.toUtf8().constData());
}

// Throws of one "Lancer", timed.
double series(fspi* w, double throws) {
    w->nbl->setText(QLocale::c().toString(throws, 'f', 0));
    QElapsedTimer t;
    t.start();
    w->Command7_Click();
    return t.nsecsElapsed() / 1e9;
}

// What the window does with the settings at every throw, with events at the display's pace.
double savesAlone(double throws) {
    QElapsedTimer t, frame;
    t.start();
    frame.start();
    const QString app = QStringLiteral("quor"), section = QStringLiteral("pia");
    double a = 0, b = 0;
    for (double i = 0; i < throws; ++i) {
        a += 1;
        b += std::fmod(i, 3) == 0 ? 1 : 0;
        vb::SaveSetting(app, section, QStringLiteral("nlt"), vb::StrDot(a));
        vb::SaveSetting(app, section, QStringLiteral("nlc"), vb::StrDot(b));
        if (frame.elapsed() >= 16) {
            QCoreApplication::processEvents();
            frame.start();
        }
    }
    return t.nsecsElapsed() / 1e9;
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    vb::setProgramFolder(dir.filePath(QStringLiteral("prog")));
    vb::setSettingsFolder(dir.filePath(QStringLiteral("settings")));
    Module1::pi = 4 * std::atan(1.0);
    Forms::registerForm(QStringLiteral("fspi"), [] { return new fspi; });
    auto* w = Forms::get<fspi>(QStringLiteral("fspi"));
    if (!w) return 1;
    w->show();
    Forms::activated(w);
    w->r->setChecked(true);

    // A short series sets the length of the measured one.
    const double rate = 2000 / series(w, 2000);
    const double throws = std::max(2000.0, std::round(rate * kSeconds));
    const double seconds = series(w, throws);
    const double alone = savesAlone(throws);
    vb::flushSettings();

    print("buffon_rapide_throws", throws, 0, "throws");
    print("buffon_rapide", throws / seconds, 0, "throws/s", QStringLiteral(">= 1000 throws/s"));
    print("buffon_settings_per_throw", alone / throws * 1e6, 3, "us");
    print("buffon_settings_share", 100 * alone / seconds, 2, "%", QStringLiteral("< 5 %"));
    const bool met = throws / seconds >= kGoalThrows && 100 * alone / seconds < kGoalSettingsShare;
    std::puts(met ? "buffon_goal: met" : "buffon_goal: missed");
    Forms::end_program();
    return 0;
}
