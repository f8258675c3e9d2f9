#include "startup.h"

#include <QFile>
#include <QLabel>

#include "phrase_records.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/textfile.h"

namespace Module3 {

namespace {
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
    for (const char* name : {"quor.ini", "bio.txt", "oth.dat", "LOTO", "devises.dat", "pic.bmp"})
        vb::takeOver(QString::fromLatin1(name));
    for (const char* name : {"cit.txt", "cit_e.txt"})
        if (holds_best_times(vb::programFile(QString::fromLatin1(name)))) vb::takeOver(QString::fromLatin1(name));
}

IniSettings read_ini() {
    IniSettings ini;
    const QString path = vb::userFile(QStringLiteral("quor.ini"));
    if (!QFile::exists(path)) {
        vb::createEmpty(path);  // a data folder that cannot be written leaves it missing; start-up goes on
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
    take_over_user_files();
    apply_ini(read_ini());
    Forms::show(QStringLiteral("Calculator"));
}

}  // namespace Module3
