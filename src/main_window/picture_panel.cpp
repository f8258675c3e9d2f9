// The user's picture panel fp(1) ("pic.bmp", Ctrl+V) and the logo Image1.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <utility>

#include "calculator.h"
#include "core/box_messages.h"
#include "pictures.h"
#include "platform/controls.h"
#include "platform/textfile.h"
#include "widgets.h"

namespace {
const QString kPicture = QStringLiteral("pic.bmp");
}

void Calculator::build_picture_panel() {
    fp.assign(2, nullptr);
    fp[1] = add(new PicturePanel, QStringLiteral("fp(1)"));
    fp[1]->setPicture(pictures::panel_design());
    place(fp[1], 0, 5880, 3150, 1410);
    connect(fp[1], &PicturePanel::Click, this, &Calculator::fp_Click);
    connect(fp[1], &PicturePanel::DblClick, this, &Calculator::fp_DblClick);
    connect(fp[1], &PicturePanel::MouseMove, this, &Calculator::fp_MouseMove);
    connect(fp[1], &PicturePanel::KeyPress, this, &Calculator::fp_KeyPress);

    Image1 = add(new ImageControl, QStringLiteral("Image1"));
    Image1->Stretch = true;
    Image1->setPicture(pictures::logo());
    Image1->setCursor(Qt::PointingHandCursor);
    place(Image1, 9780, 9840, 2745, 630);
    connect(Image1, &ImageControl::Click, this, &Calculator::Image1_Click);
}

void Calculator::fp_Click() { fp_DblClick(); }

void Calculator::fp_DblClick() {
    if (Image1->isHidden()) Image1->show();
}

// Ctrl+V: the clipboard's picture, kept in "pic.bmp". Without a picture nothing changes.
void Calculator::fp_KeyPress(int KeyAscii) {
    if (KeyAscii != 22) return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage()) return;
    const QImage img = qvariant_cast<QImage>(data->imageData());
    if (img.isNull()) return;
    fp[1]->setPicture(img);
    // Encoded whole first, then replaced through the checked rewrite: a full disk keeps the old file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A picture that cannot be kept stays shown for the session, and the user is told.
    const QString path = vb::dataFile(kPicture);
    if (!QImageWriter(&buffer, "BMP").write(img)) return;
    if (const vb::FileOutcome written = vb::writeBytes(path, bytes, vb::kPictureFileLimit); !written)
        Module1::say_not_saved(path, written);
}

void Calculator::load_user_picture() {
    const QString path = vb::userFile(kPicture);
    const vb::BytesRead read = vb::readUserBytes(path, vb::kPictureFileLimit);
    if (!read.exists) return;
    QImage img;
    vb::FileOutcome why = read.outcome;
    if (why) {
        QBuffer buffer;
        buffer.setData(read.bytes);
        buffer.open(QIODevice::ReadOnly);
        img = QImageReader(&buffer).read();
        if (img.isNull()) why = vb::FileOutcome::of(vb::FileOutcome::Problem::NotItsKind);
    }
    if (!img.isNull()) {
        fp[1]->setPicture(img);
        return;
    }
    // The panel keeps its own picture; the file stays as it is until a paste replaces it.
    // Said once a run, as the window first shows it.
    if (std::exchange(picture_said(), true)) return;
    Module1::say_not_read(path, why);
}
