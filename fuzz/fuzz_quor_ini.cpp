// libs: core
// "quor.ini" as read at start and put on the main window's logo and web-address label.
#include <QBuffer>
#include <QFileInfo>
#include <QPixmap>
#include <cstdlib>

#include "core/startup.h"
#include "platform/click_label.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/textfile.h"
#include "support.h"

namespace {
// The two controls of the main window that the file sets (the real window takes over a second to build).
struct LogoWindow : Form {
    LogoWindow() : Form(QStringLiteral("Calculator")) {
        Image1 = add(new ImageControl, QStringLiteral("Image1"));
        Label2 = add(new ClickLabel, QStringLiteral("Label2"));
        Label2->setTextFormat(Qt::PlainText);  // as the real one
    }
    ImageControl* Image1;
    ClickLabel* Label2;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString self = [] {
        Forms::registerForm(QStringLiteral("Calculator"), [] { return new LogoWindow; });
        // A real picture for "logo=logo.bmp".
        QPixmap p(8, 6);
        p.fill(Qt::red);
        QByteArray bmp;
        QBuffer buffer(&bmp);
        if (!buffer.open(QIODevice::WriteOnly) || !p.save(&buffer, "BMP")) std::abort();
        fuzz::putFile(QStringLiteral("logo.bmp"), bmp);
        fuzz::putFile(QStringLiteral("quor.ini"), {});
        return QFileInfo(vb::programFile(QStringLiteral("quor.ini"))).canonicalFilePath();
    }();
    fuzz::putFile(QStringLiteral("quor.ini"), fuzz::bytes(data, size));
    Module3::IniSettings ini = Module3::read_ini();
    // A logo naming the input itself would fuzz the toolkit's picture decoders, not this program.
    ini.logos.removeIf([](const QString& logo) {
        return QFileInfo(vb::programFile(logo)).canonicalFilePath() == self;
    });
    if (ini.url && (ini.url->contains(QLatin1Char('\r')) || ini.url->contains(QLatin1Char('\n')))) std::abort();
    Module3::apply_ini(ini);
    if (ini.url && static_cast<LogoWindow*>(Forms::find(QStringLiteral("Calculator")))->Label2->text() != *ini.url)
        std::abort();
    return 0;
}
