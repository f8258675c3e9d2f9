/*
 * Implements the picture panel and the layout helpers declared in widgets.h. PicturePanel fills
 * itself with its back colour, draws its image at the top-left corner and turns mouse and key
 * input into its Click, DblClick, MouseMove and KeyPress signals, with keyAscii supplying the
 * character code. make_region puts a sunken frame under its siblings that lets the mouse through.
 * fit_caption shrinks a button's font to its width, and long_list caps a combo box's popup at
 * twenty rows and installs a filter that widens it each time it opens.
 */
#include "widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QScreen>
#include <QScrollBar>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>

#include "platform/form.h"
#include "platform/platform.h"

namespace mainwin {

PicturePanel::PicturePanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // it paints all of itself: what lies below is hidden
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void PicturePanel::setPicture(const QImage& img) {
    picture_ = img;
    update();
}

void PicturePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // 0x8000000F is the default of BackColor in the header and stands for the palette's button
    // colour; any other value goes through vb::bgr.
    p.fillRect(rect(), BackColor == 0x8000000F ? palette().color(QPalette::Button) : vb::bgr(BackColor));
    if (!picture_.isNull()) p.drawImage(0, 0, picture_);
}

void PicturePanel::mouseMoveEvent(QMouseEvent* e) {
    e->accept();  // the window's background does not see moves over a panel
    emit MouseMove();
}

void PicturePanel::mouseReleaseEvent(QMouseEvent* e) {
    // Only a left button released inside the panel clicks, so pressing, dragging out and releasing
    // elsewhere does not.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

void PicturePanel::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

void PicturePanel::keyPressEvent(QKeyEvent* e) {
    // Keys without a code, such as arrows, go on to QWidget.
    if (const int a = keyAscii(e)) emit KeyPress(a);
    else QWidget::keyPressEvent(e);
}

int keyAscii(const QKeyEvent* e) {
    const int k = e->key();
    // Ctrl with a letter becomes its control code: Ctrl+C gives Key_C - Key_A + 1 = 3.
    if ((e->modifiers() & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z) return k - Qt::Key_A + 1;
    const QString t = e->text();
    // Empty text or text of two or more characters gives 0, so no KeyPress is emitted.
    return t.size() == 1 ? t[0].unicode() : 0;
}

void make_region(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Sunken);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);  // moves reach the page or window below
    Form::place(f, left, top, width, height);
    // Placed under the siblings already built, so the frame does not hide the controls inside it.
    f->lower();
}

void fit_caption(QAbstractButton* b, bool narrow) {
    // Starting from the parent's font means a second call begins again from the window's size, not
    // from a font shrunk earlier.
    QFont f = b->parentWidget() ? b->parentWidget()->font() : b->font();
    int room = b->width() - 8;
    if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)) {
        const bool radio = qobject_cast<QRadioButton*>(b);
        QStyle* s = b->style();
        room = b->width() - 4 -
               s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b) -
               s->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    }
    if (narrow && QFontMetrics(f).horizontalAdvance(b->text()) > room) {
        // Fixing the pixel size from QFontInfo lets the loop below step down one pixel at a time.
        f.setPixelSize(QFontInfo(f).pixelSize());
        f.setFamilies({QStringLiteral("Liberation Sans Narrow"), f.family()});
    }
    if (QFontMetrics(f).horizontalAdvance(b->text()) > room) {
        f.setPixelSize(QFontInfo(f).pixelSize());
        // Stops at 8 pixels even if the caption still overflows.
        while (f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(b->text()) > room)
            f.setPixelSize(f.pixelSize() - 1);
    }
    b->setFont(f);
}

namespace {
// Widens the list's popup to its longest entry as it opens, inside the screen.
class PopupWidth : public QObject {
public:
    explicit PopupWidth(QComboBox* list) : QObject(list), list_(list) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            auto* popup = static_cast<QWidget*>(o);
            QAbstractItemView* view = list_->view();
            const int scroll = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
            const int frame = popup->width() - view->viewport()->width() -
                              (view->verticalScrollBar()->isVisible() ? view->verticalScrollBar()->width() : 0);
            // Wanted width is the longest entry plus a scroll bar's width plus the popup's frame:
            // e.g. 300 + 16 + 4 = 320 pixels.
            const int wanted = view->sizeHintForColumn(0) + scroll + frame;
            // The popup is only ever widened, never narrowed.
            if (wanted > popup->width()) {
                QRect r = popup->geometry();
                r.setWidth(wanted);
                if (const QScreen* s = popup->screen()) {
                    const QRect area = s->availableGeometry();
                    // The right edge is pulled inside the screen first; the left-edge check runs
                    // last, so it wins when the popup is wider than the screen.
                    if (r.right() > area.right()) r.moveRight(area.right());
                    if (r.left() < area.left()) r.moveLeft(area.left());
                }
                popup->setGeometry(r);
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QComboBox* list_;
};
}  // namespace

void long_list(QComboBox* list) {
    list->setMaxVisibleItems(20);
    // The combobox-popup: 0 style rule selects the plain list popup, which respects
    // setMaxVisibleItems.
    list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    // The filter is parented to the list and watches the popup's window, so it is deleted with the
    // list.
    list->view()->window()->installEventFilter(new PopupWidth(list));
}

}  // namespace mainwin
