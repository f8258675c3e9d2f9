#include "startup.h"

#include <QFile>
#include <QLabel>
#include <optional>
#include <utility>

#include "box_messages.h"
#include "phrase_records.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/textfile.h"

namespace Module3 {

namespace {
// The first file start-up could not write and why: one box says it once the main window shows
// (the others fail for the same reason as a rule).
struct NotSaved {
    QString path, reason;
};
std::optional<NotSaved>& first_not_saved() {
    static std::optional<NotSaved> n;
    return n;
}
void note_not_saved(const QString& path) {
    if (!first_not_saved()) first_not_saved() = NotSaved{path, vb::lastWriteError()};
}

bool take_over(const char* name) {
    const QString n = QString::fromLatin1(name);
    const bool copied = vb::takeOver(n);
    if (!copied && !vb::lastWriteError().isEmpty()) note_not_saved(vb::dataFile(n));
    return copied;
}

// A phrase file of the cryptogram holds the user's best times in the last 21 bytes of its
// 221-byte records; the shipped ones hold none, and stay in the program folder.
bool holds_best_times(const QString& path) {
    using namespace phrase_record;
    QFile f(path);
    if (!vb::isRegularFile(path) || !f.open(QIODevice::ReadOnly)) return false;
    const QByteArray all = f.readAll();
    for (qsizetype at = 0; at + kLength <= all.size(); at += kLength)
        if (!all.mid(at + kTimeOffset, kTimeBytes).trimmed().isEmpty()) return true;
    return false;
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
    if (!QFile::exists(path)) {
        // A data folder that cannot be written leaves it missing; start-up goes on.
        if (!vb::createEmpty(path)) note_not_saved(path);
    } else if (const auto lines = vb::readLines(path)) {
        for (const QString& line : *lines) {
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
    take_over_user_files();
    apply_ini(read_ini());
    Forms::show(QStringLiteral("Calculator"));
    const auto n = std::exchange(first_not_saved(), std::nullopt);
    if (!n) return;
    // Said once the main window has its translation table, so in the user's language.
    if (Form* calc = Forms::find(QStringLiteral("Calculator")))
        calc->whenComplete([n] { Module1::say_not_saved(n->path, n->reason); });
    else
        Module1::say_not_saved(n->path, n->reason);
}

}  // namespace Module3
