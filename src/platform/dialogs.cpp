#include "dialogs.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

#include "form.h"
#include "platform.h"

namespace vb {

namespace {
QString& title() {
    static QString t = QStringLiteral("Tabulor");
    return t;
}
DialogHandler& handler() {
    static DialogHandler h;
    return h;
}

// The window a box belongs to: the box open now (a box raised under another), else the
// program's active window, whatever the window system shows as active.
QWidget* boxParent(const Forms::Box& box) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (box.owner()) return box.owner();
    return QApplication::activeWindow();
}

// Wide enough for the window manager to show the whole title beside its frame buttons (the
// title bar's font is bolder and larger than the box's).
int widthForTitle(const QString& t) {
    QFont f = QApplication::font();
    f.setBold(true);
    if (f.pixelSize() > 0) f.setPixelSize(f.pixelSize() * 5 / 4);
    else f.setPointSizeF(f.pointSizeF() * 1.25);
    constexpr int kFrameButtons = 110;
    return QFontMetrics(f).horizontalAdvance(t) + kFrameButtons;
}

// A box blocks every window of the program until it is answered. Some window managers give it a
// minimize button all the same, and minimize the window under it along with it, so nothing is
// left on the screen to answer; a window kept out of the taskbar cannot even be brought back.
// While the box is open, a minimize is undone: the box, and with it its window, come back.
class StaysOnScreen : public QObject {
public:
    explicit StaysOnScreen(QDialog* box) : box_(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == box_ && e->type() == QEvent::WindowStateChange && box_->isMinimized())
            // Once the window system's own handling of the change is over.
            QTimer::singleShot(0, this, [this] {
                if (!box_ || !box_->isVisible() || !box_->isMinimized()) return;
                box_->setWindowState(box_->windowState() & ~Qt::WindowMinimized);
                box_->raise();
                box_->activateWindow();
            });
        return false;
    }

private:
    QPointer<QDialog> box_;
};

// A box blocks the program's windows, and Qt drops the window manager's close of a blocked
// window: a close that comes as a box opens on its own (a save that failed behind) would be
// lost, and the window stay. While the outermost box is open such a close is kept, and once it
// is answered the window is closed as the user asked (a window may still refuse, as always).
class KeepsCloses : public QAbstractNativeEventFilter {
public:
    KeepsCloses() {
        if (++depth() != 1 || QGuiApplication::platformName() != QLatin1String("xcb")) return;
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c) return;
        // Asked of the X server once: they stay for the connection's life.
        static const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS"), deleteWindow = atom(c, "WM_DELETE_WINDOW");
        protocols_ = protocols;
        delete_ = deleteWindow;
        if (protocols_ == XCB_ATOM_NONE || delete_ == XCB_ATOM_NONE) return;
        qApp->installNativeEventFilter(this);
        installed_ = true;
    }
    ~KeepsCloses() override {
        --depth();
        if (!installed_) return;
        qApp->removeNativeEventFilter(this);
        for (const QPointer<QWidget>& w : asked_)
            if (w)
                QTimer::singleShot(0, w.data(), [w] {
                    if (w && w->isVisible()) w->close();
                });
    }
    KeepsCloses(const KeepsCloses&) = delete;
    KeepsCloses& operator=(const KeepsCloses&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        const auto* m = static_cast<const xcb_client_message_event_t*>(message);
        if (m->format != 32 || m->type != protocols_ || m->data.data32[0] != delete_) return false;
        const QWidget* box = QApplication::activeModalWidget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != box && qobject_cast<Form*>(w) && w->internalWinId() == m->window) asked_.emplace_back(w);
        return false;  // Qt goes on as usual
    }

private:
    static int& depth() {
        static int d = 0;
        return d;
    }
    static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }
    bool installed_ = false;
    xcb_atom_t protocols_ = XCB_ATOM_NONE, delete_ = XCB_ATOM_NONE;
    std::vector<QPointer<QWidget>> asked_;
};
}  // namespace

QString appTitle() { return title(); }
void setAppTitle(const QString& t) { title() = t; }
void setDialogHandler(DialogHandler h) { handler() = std::move(h); }

int MsgBox(const QString& prompt, int style, const QString& caption) {
    const QString t = caption.isEmpty() ? appTitle() : caption;
    Forms::Box opened;
    const Yielding yielding;
    if (handler()) {
        return handler()(DialogCall{false, prompt, t, {}, style}).result;
    }
    if (!haveGui()) return (style & 7) == vbOKOnly ? vbOK : vbCancel;
    opened.handBack();
    QMessageBox box(boxParent(opened));
    box.setWindowTitle(t);
    box.setText(prompt);
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B { QMessageBox::StandardButton b; int result; };
    std::vector<B> buttons;
    switch (style & 7) {
    case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
        buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: buttons = {{QMessageBox::Ok, vbOK}}; break;
    }
    for (const auto& b : buttons) box.addButton(b.b);
    const size_t def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    if (def < buttons.size()) box.setDefaultButton(buttons[def].b);
    // The box takes its size from its layout's minimum: a spacer across it carries the title's.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(widthForTitle(t), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    StaysOnScreen stays(&box);
    const KeepsCloses keeps;
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& b : buttons)
        if (b.b == clicked) return b.result;
    return buttons.size() == 1 ? vbOK : vbCancel;
}

QString InputBox(const QString& prompt, const QString& caption, const QString& def) {
    const QString t = caption.isEmpty() ? appTitle() : caption;
    Forms::Box opened;
    const Yielding yielding;
    if (handler()) {
        return handler()(DialogCall{true, prompt, t, def, 0}).text;
    }
    if (!haveGui()) return {};
    opened.handBack();
    QInputDialog box(boxParent(opened));
    box.setWindowTitle(t);
    box.setLabelText(prompt);
    box.setTextValue(def);
    box.setMinimumWidth(widthForTitle(t));
    StaysOnScreen stays(&box);
    const KeepsCloses keeps;
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

}  // namespace vb
