/*
 * Runs start-up: reads quor.ini from the program folder line by line, loading the file named after
 * logo= into the main window's Image1 and putting the text after url= on its Label2, then shows
 * the main window. A missing file is created empty and an unreadable one is skipped; in both cases
 * the window is still shown.
 */
#include "module3.h"

#include <QFile>
#include <QLabel>

#include "controls.h"
#include "form.h"
#include "textfile.h"

namespace Module3 {

void Main() {
    const QString ini = vb::programFile(QStringLiteral("quor.ini"));
    if (!QFile::exists(ini)) {
        vb::createEmpty(ini);  // a read-only folder leaves it missing; start-up goes on
    } else if (const auto lines = vb::readLines(ini)) {
        for (const QString& line : *lines) {
            if (line.startsWith(QLatin1String("logo="))) {
                Form* calc = Forms::get(QStringLiteral("Calculator"));
                if (auto* img = calc ? calc->control<ImageControl>(QStringLiteral("Image1")) : nullptr)
                    img->LoadPicture(vb::programFile(line.mid(5)));
            } else if (line.startsWith(QLatin1String("url="))) {
                Form* calc = Forms::get(QStringLiteral("Calculator"));
                if (auto* label = calc ? calc->control<QLabel>(QStringLiteral("Label2")) : nullptr)
                    label->setText(line.mid(4));
            }
        }
    }
    Forms::show(QStringLiteral("Calculator"));
}

}  // namespace Module3
