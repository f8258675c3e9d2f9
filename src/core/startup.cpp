#include "startup.h"

#include <QLabel>
#include <optional>
#include <utility>

#include "box_messages.h"
#include "phrase_records.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/textfile.h"

namespace Module3 {

namespace {
// The first file start-up could not write and why: one box says it once the main window shows
// (the others fail for the same reason as a rule).
struct NotSaved {
    QString path;
    vb::FileOutcome why;
    bool unread = false;  // a file there that cannot be read, left alone
};
std::optional<NotSaved>& first_not_saved() {
    static std::optional<NotSaved> n;
    return n;
}
void note_not_saved(const QString& path, const vb::FileOutcome& why, bool unread = false) {
    if (!why && !first_not_saved()) first_not_saved() = NotSaved{path, why, unread};
}

void say(const NotSaved& n) {
    if (n.unread)
        Module1::say_not_read(n.path, n.why);
    else
        Module1::say_not_saved(n.path, n.why);
}

void take_over(const char* name) {
    const QString n = QString::fromLatin1(name);
    note_not_saved(vb::dataFile(n), vb::takeOver(n));
}

// A phrase file of the cryptogram holds the user's best times in its records; the shipped ones
// hold none, and stay in the program folder.
bool holds_best_times(const QString& path) {
    const vb::BytesRead r = vb::readUserBytes(path);
    return r.outcome && phrase_record::any_timed(r.bytes);
}
}  // namespace

void take_over_user_files() {
    for (const char* name : {"quor.ini", "bio.txt", "oth.dat", "LOTO", "devises.dat", "pic.bmp"}) take_over(name);
    for (const char* name : {"cit.txt", "cit_e.txt"})
        if (holds_best_times(vb::programFile(QString::fromLatin1(name)))) take_over(name);
}

IniSettings read_ini() {
    IniSettings ini;
    const QString path = vb::userFile(QStringLiteral("quor.ini"));
    const vb::LinesRead read = vb::readUserLines(path);
    if (!read.exists) {
        // A data folder that cannot be written leaves it missing; start-up goes on.
        note_not_saved(path, vb::createEmpty(path));
    } else if (!read.outcome) {
        // Left as it is: start-up goes on without its logo and address.
        note_not_saved(path, read.outcome, true);
    } else {
        for (const QString& line : read.lines) {
            if (line.startsWith(QLatin1String("logo="))) ini.logos << line.mid(5);
            else if (line.startsWith(QLatin1String("url="))) ini.url = line.mid(4);
        }
    }
    return ini;
}

void apply_ini(const IniSettings& ini) {
    if (ini.logos.isEmpty() && !ini.url) return;
    Form* calc = Forms::get(QStringLiteral("Calculator"));
    if (!calc) return;
    calc->whenComplete([calc, ini] {
        if (auto* img = calc->control<ImageControl>(QStringLiteral("Image1")))
            for (const QString& logo : ini.logos) img->LoadPicture(vb::userFile(logo));
        if (auto* label = calc->control<QLabel>(QStringLiteral("Label2")); label && ini.url) label->setText(*ini.url);
    });
}

void Main() {
    first_not_saved().reset();
    vb::settleHome();
    // A settings file that cannot be written is said once, as the data files are.
    vb::setSettingsNotSavedHook([](const QString& path, const vb::FileOutcome& why, bool unreadable) {
        if (unreadable) Module1::say_not_read(path, why);
        else Module1::say_not_saved(path, why);
    });
    // What a kill left behind: scratch copies of files being replaced, locks no copy holds.
    vb::clearStaleFiles(vb::dataFolder());
    vb::clearStaleFiles(vb::settingsFolder());
    take_over_user_files();
    apply_ini(read_ini());
    Forms::show(QStringLiteral("Calculator"));
    const auto n = std::exchange(first_not_saved(), std::nullopt);
    if (!n) return;
    // Said once the main window has its translation table, so in the user's language.
    if (Form* calc = Forms::find(QStringLiteral("Calculator")))
        calc->whenComplete([n] { say(*n); });
    else
        say(*n);
}

}  // namespace Module3
