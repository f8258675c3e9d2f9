// Buffon's needle in "Rapide" mode, as the window runs a series: real events at the display's
// pace and the counters saved through the settings store into a settings file, written behind
// as the program writes it. Then the same settings traffic alone, over the same time (two saves
// a frame, the file written by the event loop), gives the share of the settings in the series.
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>

#include "core/program_state.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "platform/vbconv.h"
#include "tools/needle/fspi.h"

namespace {
constexpr double kGoalThrows = 1000;      // a second
constexpr double kGoalSettingsShare = 5;  // per cent of the series' time
constexpr double kSeconds = 3;            // the length of the measured series
constexpr int kFrameMs = 16;

// The process follows the session's locale: numbers are written with the C locale's point.
void print(const char* name, double value, int decimals, const char* unit, const char* goal = nullptr) {
    QString line = QString::fromLatin1(name) + QStringLiteral(": ") + QLocale::c().toString(value, 'f', decimals) +
                   QLatin1Char(' ') + QString::fromLatin1(unit);
    if (goal) line += QStringLiteral(" (goal ") + QString::fromLatin1(goal) + QLatin1Char(')');
    std::puts(line.toUtf8().constData());
}

// One "Lancer" of `throws` throws, timed in seconds.
double series(fspi* w, double throws) {
    w->nbl->setText(QLocale::c().toString(throws, 'f', 0));
    QElapsedTimer t;
    t.start();
    w->Command7_Click();
    return t.nsecsElapsed() / 1e9;
}

ino_t inode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

struct Traffic {
    double busy = 0;  // seconds spent saving and letting the store write
    int writes = 0;   // times the file was replaced
};

// The window's settings traffic for `seconds`: at each frame the two counters saved, then the
// events run (where the store writes the file behind).
Traffic settingsAlone(double seconds, double throwsPerFrame, const QString& file) {
    Traffic out;
    QElapsedTimer wall;
    wall.start();
    double a = 0;
    ino_t last = inode(file);
    while (wall.elapsed() < seconds * 1000) {
        a += throwsPerFrame;
        QElapsedTimer busy;
        busy.start();
        vb::SaveSetting(QStringLiteral("quor"), QStringLiteral("pia"), QStringLiteral("nlt"), vb::StrDot(std::round(a)));
        vb::SaveSetting(QStringLiteral("quor"), QStringLiteral("pia"), QStringLiteral("nlc"), vb::StrDot(std::round(a / 1.57)));
        QCoreApplication::processEvents();
        out.busy += busy.nsecsElapsed() / 1e9;
        if (const ino_t now = inode(file); now != last) {
            ++out.writes;
            last = now;
        }
        QThread::msleep(kFrameMs);
    }
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    vb::setProgramFolder(dir.filePath(QStringLiteral("prog")));
    vb::setSettingsFolder(dir.filePath(QStringLiteral("settings")));
    const QString file = dir.filePath(QStringLiteral("settings/quor.ini"));
    Module1::pi = 4 * std::atan(1.0);
    Forms::registerForm(QStringLiteral("fspi"), [] { return new fspi; });
    auto* w = Forms::get<fspi>(QStringLiteral("fspi"));
    if (!w) return 1;
    w->show();
    Forms::activated(w);
    w->r->setChecked(true);

    // Growing first series warm up and set the length of the measured one.
    double probe = 20000, took = series(w, probe);
    while (took < 0.3) took = series(w, probe *= 4);
    const double throws = std::round(probe / took * kSeconds);
    const double seconds = series(w, throws);
    const double perSecond = throws / seconds;
    const Traffic traffic = settingsAlone(seconds, perSecond * kFrameMs / 1000, file);
    const double share = 100 * traffic.busy / seconds;

    print("buffon_rapide_throws", throws, 0, "throws");
    print("buffon_rapide_seconds", seconds, 3, "s");
    print("buffon_rapide", perSecond, 0, "throws/s", ">= 1000 throws/s");
    print("buffon_settings_busy", traffic.busy * 1000, 3, "ms");
    print("buffon_settings_file_writes", traffic.writes, 0, "writes");
    print("buffon_settings_share", share, 3, "%", "< 5 %");
    std::puts(perSecond >= kGoalThrows && share < kGoalSettingsShare ? "buffon_goal: met" : "buffon_goal: missed");
    Forms::end_program();
    return 0;
}
