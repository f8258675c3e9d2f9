#include "startup.h"

#include <QFile>
#include <QLabel>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/textfile.h"

namespace Module3 {

IniSettings read_ini() {
    IniSettings ini;
    const QString path = vb::programFile(QStringLiteral("quor.ini"));
    if (!QFile::exists(path)) {
        vb::createEmpty(path);  // a read-only folder leaves it missing; start-up goes on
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
            for (const QString& logo : ini.logos) img->LoadPicture(vb::programFile(logo));
        if (auto* label = calc->control<QLabel>(QStringLiteral("Label2")); label && ini.url) label->setText(*ini.url);
    });
}

void Main() {
    apply_ini(read_ini());
    Forms::show(QStringLiteral("Calculator"));
}

}  // namespace Module3
