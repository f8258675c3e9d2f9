/*
 * Builds the fixed-size loto window: three circles on a shape canvas and 48 numbered boxes,
 * created hidden at the origin and laid on the rings by Form_Load. Command1_Click reads the draws
 * file, stores each number's count in its box's Tag property and colours the box. show_view seeds
 * a sample file for the screenshots and then runs the same load.
 */
#include "loto.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "core/box_messages.h"
#include "loto_draws.h"
#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "platform/textfile.h"

using namespace geography;

namespace {
// The boxes of the outer ring reach from -190 to 9185 twips of the rings' frame: the rings and
// the boxes stand kMargin in, so that the window shows every box whole with the same margin on
// each side.
constexpr int kMargin = 360;
constexpr int kClientWidth = 9705, kClientHeight = 9705;
}  // namespace

loto::loto() : Form(QStringLiteral("loto")) {
    setCaption(QStringLiteral("Loto"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(kClientWidth, kClientHeight);
    setFixedSize(size());

    surface = add(new ShapeCanvas, QStringLiteral("surface"));
    place(surface, 0, 0, kClientWidth, kClientHeight);
    surface->BackColor = 0xF0F0F0;
    surface->Cls();
    // Each ring is {left, top, diameter} in the rings' frame; the diameters 9000, 7005 and 4995
    // are close to twice the radii 4500, 3500 and 2500 that lotoBoxPlace uses for the three rows
    // of boxes.
    const int rings[3][3] = {{0, 0, 9000}, {1020, 960, 7005}, {2040, 1980, 4995}};
    for (int s = 0; s < 3; ++s) {
        Shape[s] = add(new ShapeControl(surface), QStringLiteral("Shape%1").arg(s));
        Shape[s]->setShape(vbShapeCircle);
        Shape[s]->Move(kMargin + rings[s][0], kMargin + rings[s][1], rings[s][2], rings[s][2]);
    }

    const QFont font = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    // A null at index 0 makes n[i] box i, matching the numbers 1 to 48.
    n.push_back(nullptr);
    for (int i = 1; i <= 48; ++i) {
        auto* box = add(new QLineEdit, Form::element(QStringLiteral("n"), i));
        box->setFont(font);
        box->setAlignment(Qt::AlignCenter);
        box->setProperty("Tag", QString());
        // The real place comes from lotoBoxPlace in Form_Load.
        place(box, 0, 0, 375, 375);
        box->hide();
        n.push_back(box);
    }
    Command1 = add(new QPushButton(QStringLiteral("Load")), QStringLiteral("Command1"));
    place(Command1, kMargin + 4140, kMargin + 3540, 855, 315);
    connect(Command1, &QPushButton::clicked, this, &loto::Command1_Click);
}

void loto::Form_Load() {
    for (int i = 1; i <= 48; ++i) {
        n[i]->setText(QString::number(i));
        const QPoint at = lotoBoxPlace(i);
        place(n[i], kMargin + at.x(), kMargin + at.y(), 375, 375);
        n[i]->show();
    }
}

void loto::colour(QLineEdit* box, int count) {
    const long c = lotoColour(count);
    QPalette p = box->palette();
    // A negative colour restores the application's default base colour for a text box, so a count
    // that drops back below 2 loses its tint. Otherwise the &HBBGGRR value is converted: 0xC0C0FF
    // gives a pale red for two draws and 0x8080FF a deeper red for three or more.
    p.setColor(QPalette::Base, c < 0 ? QApplication::palette(box).color(QPalette::Base) : vb::bgr(static_cast<unsigned long>(c)));
    box->setPalette(p);
}

void loto::Command1_Click() {
    const QString path = vb::userFile(QStringLiteral("LOTO"));
    const vb::LinesRead read = vb::readUserLines(path, vb::kDrawsFileLimit);
    // A missing file and an unreadable one give different messages, and either leaves the boxes'
    // counts and colours as they were.
    if (!read.exists) {
        vb::MsgBox(QStringLiteral("Pas de fichier trouvé !"), vb::vbOKOnly);
        return;
    }
    if (!read.outcome) {
        Module1::say_not_read(path, read.outcome);
        return;
    }
    const LotoCounts counts = countDraws(read.lines);
    for (int i = 1; i <= 48; ++i) {
        // counts is indexed by the number itself, so slot 0 is never read here.
        n[i]->setProperty("Tag", QString::number(counts[static_cast<size_t>(i)]));
        colour(n[i], counts[static_cast<size_t>(i)]);
    }
}

QStringList loto::screen_views() const { return {QStringLiteral("loaded")}; }

void loto::show_view(const QString& view) {
    if (view != QLatin1String("loaded")) return;
    // The screenshot tool runs with scratch program and data folders: a sample of draws goes
    // there when it has none.
    if (!vb::isRegularFile(vb::userFile(QStringLiteral("LOTO")))) {
        // The sample holds seven draws after a header, the most countDraws reads. In it, 12 comes
        // out three times and turns deep red, while 5 and 23, among others, come out twice and
        // turn pale.
        vb::writeLines(vb::dataFile(QStringLiteral("LOTO")),
                       {QStringLiteral("jour;date;tirage;x;y;z;n1;n2;n3;n4;n5;n6;c;"),
                        QStringLiteral("me;01/03;1;0;0;0;5;12;17;23;38;41;9;"),
                        QStringLiteral("sa;04/03;2;0;0;0;3;12;19;23;30;44;7;"),
                        QStringLiteral("me;08/03;3;0;0;0;5;12;20;27;33;47;2;"),
                        QStringLiteral("sa;11/03;4;0;0;0;1;8;19;26;35;41;16;"),
                        QStringLiteral("me;15/03;5;0;0;0;6;14;22;31;36;45;28;"),
                        QStringLiteral("sa;18/03;6;0;0;0;4;10;18;29;40;46;13;"),
                        QStringLiteral("me;22/03;7;0;0;0;2;11;21;25;34;43;48;")});
    }
    Command1_Click();
}
