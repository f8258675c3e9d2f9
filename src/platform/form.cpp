#include "form.h"

#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QShowEvent>
#include <QStyleHints>
#include <QTextEdit>
#include <QTranslator>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "paste_guard.h"
#include "platform.h"
#include "style.h"
#include "taskbar.h"
#include "textbox.h"
#include "textfile.h"

namespace {
struct Registry {
    QStringList order;
    QMap<QString, Forms::Factory> factories;
    QMap<QString, QPointer<Form>> instances;
    QPointer<Form> active;
};
Registry& reg() {
    static Registry r;
    return r;
}

int yieldDepth = 0;
// Windows whose deletion came during a yield, asked again once the last yield ends.
std::vector<QPointer<Form>>& heldDeletions() {
    static std::vector<QPointer<Form>> v;
    return v;
}
}  // namespace

Yielding::Yielding() { ++yieldDepth; }

Yielding::~Yielding() {
    if (--yieldDepth > 0) return;
    auto held = std::move(heldDeletions());
    heldDeletions().clear();
    for (const auto& f : held)
        if (f) f->deleteWhenFree();
}

bool Yielding::now() { return yieldDepth > 0; }

// ---------------------------------------------------------------- Form

Form::Form(const QString& name, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() { Forms::forget(this); }

namespace {
bool takesTyping(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

void noKeyboardFocus(QObject* control) {
    auto* w = qobject_cast<QWidget*>(control);
    if (!w || takesTyping(w)) return;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (!combo->isEditable()) combo->setFocusPolicy(Qt::NoFocus);  // its list stays the mouse's
        return;
    }
    w->setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : w->findChildren<QWidget*>())
        if (!takesTyping(child)) child->setFocusPolicy(Qt::NoFocus);
}
}  // namespace

void Form::declare(QObject* control) {
    controls_.emplace_back(control);
    if (auto* box = qobject_cast<QLineEdit*>(control)) vb::showSetTextFromStart(box);
    // A multi-line box, as a one-line one, lets Tab and Shift+Tab move on: they type no tab.
    if (auto* box = qobject_cast<QPlainTextEdit*>(control)) box->setTabChangesFocus(true);
    if (auto* box = qobject_cast<QTextEdit*>(control)) box->setTabChangesFocus(true);
    if (keysDoNothing_) noKeyboardFocus(control);
}

void Form::keysDoNothing() {
    keysDoNothing_ = true;
    for (const auto& c : controls_) noKeyboardFocus(c);
}

QObject* Form::control(const QString& name) const {
    for (const auto& c : controls_)
        if (c && c->objectName() == name) return c;
    return nullptr;
}

void Form::setClientTwips(int width, int height) { resize(vb::tw(width), vb::tw(height)); }
void Form::moveTwips(int left, int top) { move(vb::tw(left), vb::tw(top)); }
void Form::place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(vb::tw(left), vb::tw(top), vb::tw(width), vb::tw(height));
}

bool Form::runUnloadHandlers(int mode) {
    if (unloading_) return true;
    unloading_ = true;
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    if (cancel == 0) Form_Unload(cancel);
    unloading_ = false;
    return cancel == 0;
}

void Form::closeEvent(QCloseEvent* e) {
    if (closed_) {
        e->accept();
        return;
    }
    if (!runUnloadHandlers(vbFormControlMenu)) {
        e->ignore();
        return;
    }
    closed_ = true;
    Forms::forget(this);
    vb::flushSettings();
    e->accept();
    deleteLater();
}

void Form::setVisible(bool visible) {
    if (visible && !isVisible() && testAttribute(Qt::WA_Moved)) keepOnScreen();
    QWidget::setVisible(visible);
}

void Form::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (e->spontaneous()) return;
    vb::keepOutOfTaskbar(this);
    // The window manager's own placement, and the true frame, come with the first moves.
    settling_ = true;
    QTimer::singleShot(2000, this, [this] { settling_ = false; });
    // The rest follows the first view as soon as the event loop runs.
    if (!isComplete()) QTimer::singleShot(0, this, [this] { completeNow(); });
}

void Form::keepOnScreen() {
    QWindow* w = windowHandle();
    const bool framed = w && !w->frameMargins().isNull();
    QRect outer;
    if (framed) {
        outer = w->frameGeometry();
    } else {
        // Before the window exists its position is the frame's; the frame's size is taken from
        // a framed window. Once it exists, the frame comes with the window manager's first move.
        if (testAttribute(Qt::WA_WState_Created)) return;
        QMargins frame;
        for (Form* f : Forms::loaded())
            if (f != this && f->isVisible() && f->windowHandle() && !f->windowHandle()->frameMargins().isNull()) {
                frame = f->windowHandle()->frameMargins();
                break;
            }
        outer = QRect(pos(), size().grownBy(frame));
    }
    QScreen* s = QGuiApplication::screenAt(outer.center());
    if (!s) s = screen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    const int x = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
    if (x == outer.left() && y == outer.top()) return;
    if (framed) w->setFramePosition(QPoint(x, y));
    else move(x, y);
}

// ---------------------------------------------------------------- what the user sees, and Tab

namespace {
// A panel through which nothing below shows.
bool opaque(const QWidget* w) {
    return (w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent)) && w->mask().isEmpty();
}
}  // namespace

bool vb::seenInWindow(const QWidget* w) {
    const QWidget* top = w->window();
    if (w == top) return true;
    if (!w->isVisibleTo(top)) return false;
    QRect part = w->rect();  // what may show of it, in the coordinates of the level reached
    for (const QWidget* c = w; c != top; c = c->parentWidget()) {
        const QWidget* p = c->parentWidget();
        part = part.translated(c->pos()) & p->rect();
        if (part.isEmpty()) return false;
        // Siblings later in the list lie above.
        const QObjectList& kids = p->children();
        for (qsizetype i = kids.indexOf(const_cast<QWidget*>(c)) + 1; i < kids.size(); ++i) {
            const auto* s = qobject_cast<const QWidget*>(kids[i]);
            if (s && !s->isWindow() && !s->isHidden() && opaque(s) && s->geometry().contains(part)) return false;
        }
    }
    return true;
}

QWidget* vb::nextTabStop(const QWidget* from, bool next) {
    const QWidget* top = from->window();
    const Qt::FocusPolicy wanted =
        QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls ? Qt::TabFocus : Qt::StrongFocus;
    QWidget* w = const_cast<QWidget*>(from);
    // Qt's own rules (the focus proxy's policy; into a compound control, not back through it),
    // and the user must see the control.
    for (QWidget* test = next ? w->nextInFocusChain() : w->previousInFocusChain(); test && test != from;
         test = next ? test->nextInFocusChain() : test->previousInFocusChain()) {
        if (test->isWindow() || test->window() != top || !test->isEnabled() || !test->isVisibleTo(top)) continue;
        QWidget* proxy = test->focusProxy();
        while (proxy && proxy->focusProxy()) proxy = proxy->focusProxy();
        const QWidget* owner = proxy ? proxy : test;
        if (!owner->isEnabled() || (owner->focusPolicy() & wanted) != wanted) continue;
        if (proxy && (proxy == from || (next ? proxy->isAncestorOf(test) : test->isAncestorOf(proxy)))) continue;
        if (!seenInWindow(test)) continue;
        return test;
    }
    return nullptr;
}

bool Form::focusNextPrevChild(bool next) {
    QWidget* from = focusWidget();
    QWidget* to = vb::nextTabStop(from ? from : this, next);
    if (!to) return false;
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Form::keepFocusInSight() {
    QWidget* held = focusWidget();
    if (!held || held == this || closed_ || vb::seenInWindow(held)) return;
    if (QWidget* to = vb::nextTabStop(held, true)) to->setFocus(Qt::TabFocusReason);
    else held->clearFocus();
}

void Form::checkFocusLater() {
    if (focusCheck_ || !isVisible()) return;
    focusCheck_ = true;
    QTimer::singleShot(0, this, [this] {
        focusCheck_ = false;
        keepFocusInSight();
    });
}

namespace {
bool within(const QWidget* panel, const QWidget* w) { return w && (w == panel || panel->isAncestorOf(w)); }

// What a panel that Form::raisePanel showed keeps: the controls to give the focus back to when
// it is hidden, the one that opened it first, then those that opened the panels it stood in.
class PanelOpeners : public QObject {
public:
    explicit PanelOpeners(QWidget* panel) : QObject(panel), panel_(panel) { panel->installEventFilter(this); }
    static PanelOpeners* of(const QWidget* panel) {
        for (QObject* c : panel->children())
            if (auto* record = dynamic_cast<PanelOpeners*>(c)) return record;
        return nullptr;
    }

    void openedBy(QWidget* opener) {
        back_.clear();
        if (!opener) return;
        back_.emplace_back(opener);
        for (QWidget* p = opener->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            if (const PanelOpeners* outer = of(p))
                for (const auto& w : outer->back_)
                    if (w && std::find(back_.begin(), back_.end(), w) == back_.end()) back_.push_back(w);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Hidden itself, not with its window: the panel is marked hidden before the event comes,
        // and Qt moves the focus on only after it.
        if (e->type() == QEvent::Hide && watched == panel_ && panel_->isHidden()) giveBack();
        return false;
    }

private:
    void giveBack() {
        QWidget* top = panel_->window();
        if (!within(panel_, top->focusWidget())) return;
        for (const auto& w : back_)
            if (w && w->window() == top && w != top && w->isEnabled() && vb::seenInWindow(w)) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
    }

    QWidget* panel_;
    std::vector<QPointer<QWidget>> back_;
};

// The panel's first control in its window's Tab order that takes the focus from Tab, a box or
// list before any push button.
QWidget* firstStopIn(QWidget* panel) {
    // Enter presses a focused push button, and the user has chosen none yet (a solver's first
    // stop may be the button that clears every box).
    QWidget* button = nullptr;
    QWidget* first = vb::nextTabStop(panel->window(), true);
    for (QWidget* w = first; w;) {
        if (panel->isAncestorOf(w)) {
            if (!qobject_cast<QPushButton*>(w)) return w;
            if (!button) button = w;
        }
        w = vb::nextTabStop(w, true);
        if (w == first) break;
    }
    return button;
}
}  // namespace

void Form::raisePanel(QWidget* panel) {
    auto* reached = qobject_cast<QWidget*>(vb::inputReceiver());
    QWidget* opener = reached && reached->window() == this && reached != this && reached->isEnabled() &&
                              reached->focusPolicy() != Qt::NoFocus
                          ? reached
                          : focusWidget();
    if (opener == this) opener = nullptr;
    PanelOpeners* record = PanelOpeners::of(panel);
    if (!record) record = new PanelOpeners(panel);
    if (!within(panel, opener)) record->openedBy(opener);  // raised again from inside: kept
    panel->show();
    panel->raise();
    if (!within(panel, focusWidget()))
        if (QWidget* first = firstStopIn(panel)) first->setFocus(Qt::TabFocusReason);
}

Form::Hold::Hold(Form* w) : w_(w) { ++w_->holds_; }

Form::Hold::~Hold() {
    if (--w_->holds_ == 0 && w_->deletePending_) w_->deleteWhenFree();
}

// Qt drops a second deferred deletion of an object whose first one was swallowed while other
// events wait for it, so a held deletion is run from a timer of the event loop.
void Form::deleteWhenFree() {
    QTimer::singleShot(0, qApp, [w = QPointer<Form>(this)] {
        if (!w || w->holds_ > 0) return;  // the last Hold asks again
        if (Yielding::now()) {
            heldDeletions().emplace_back(w);
            return;
        }
        delete w.data();
    });
}

bool Form::event(QEvent* e) {
    if (e->type() == QEvent::DeferredDelete && (holds_ > 0 || Yielding::now())) {
        deletePending_ = true;
        if (holds_ == 0) heldDeletions().emplace_back(this);
        return true;
    }
    // A window that grows later (a panel shown, a longer text) is brought back inside too.
    if ((e->type() == QEvent::Resize || (settling_ && e->type() == QEvent::Move)) && isVisible()) keepOnScreen();
    if (e->type() == QEvent::WindowActivate && !closed_) Forms::activated(this);
    return QWidget::event(e);
}

void Form::whenComplete(std::function<void()> step) {
    if (isComplete()) step();
    else waiting_.push_back(std::move(step));
}

void Form::completeNow() {
    if (isComplete()) return;
    const QList<QWidget*> list = findChildren<QWidget*>();
    const QSet<QWidget*> before(list.begin(), list.end());
    std::exchange(rest_, nullptr)();
    // Controls made under a window already shown stay hidden until shown: show those that the
    // window's own show would have shown, the ones not hidden on purpose.
    if (isVisible())
        for (QWidget* w : findChildren<QWidget*>())
            if (!before.contains(w) && !w->isWindow() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
    for (auto& step : std::exchange(waiting_, {})) step();
}

// ---------------------------------------------------------------- Forms

void Forms::registerForm(const QString& name, Factory factory) {
    if (!reg().factories.contains(name)) reg().order << name;
    reg().factories.insert(name, std::move(factory));
}

QStringList Forms::registeredNames() { return reg().order; }
bool Forms::isRegistered(const QString& name) { return reg().factories.contains(name); }

Form* Forms::find(const QString& name) {
    Form* f = reg().instances.value(name);
    return f && !f->closed_ ? f : nullptr;
}

Form* Forms::get(const QString& name) {
    if (Form* f = find(name)) return f;
    const auto factory = reg().factories.value(name);
    if (!factory) return nullptr;
    Form* f = factory();
    if (!f) return nullptr;
    f->setObjectName(name);
    reg().instances.insert(name, f);
    f->Form_Load();
    return f->closed_ ? nullptr : f;
}

void Forms::show(const QString& name) {
    Form* f = get(name);
    if (!f) return;
    stopHandBack();  // the program moves the activation on itself
    // Minimized by the window manager: a window kept out of the taskbar has no other way back.
    if (f->isMinimized()) f->setWindowState(f->windowState() & ~Qt::WindowMinimized);
    f->show();
    f->raise();
    f->activateWindow();
}

bool Forms::unload(const QString& name, int mode) {
    Form* f = find(name);
    if (!f) return true;
    if (!f->runUnloadHandlers(mode)) return false;
    f->closed_ = true;
    forget(f);
    vb::flushSettings();
    f->hide();
    f->deleteLater();
    return true;
}

QStringList Forms::views(Form* f) {
    QStringList views;
    if (f && f->metaObject()->indexOfMethod("screen_views()") >= 0)
        QMetaObject::invokeMethod(f, "screen_views", Q_RETURN_ARG(QStringList, views));
    return views;
}

void Forms::showView(Form* f, const QString& view) {
    if (f) QMetaObject::invokeMethod(f, "show_view", Q_ARG(QString, view));
}

QList<Form*> Forms::loaded() {
    QList<Form*> out;
    for (const QString& n : reg().order)
        if (Form* f = find(n)) out << f;
    return out;
}

void Forms::end_program() {
    // The last save, its failure said while the windows still show.
    vb::flushSettings(true);
    const auto all = reg().instances.values();
    reg().instances.clear();
    reg().active = nullptr;
    for (const auto& p : all) {
        if (!p) continue;
        p->closed_ = true;
        p->hide();
        p->deleteLater();
    }
    vb::flushSettings();
    QCoreApplication::exit(0);
}

namespace {
struct BoxState {
    int open = 0;
    QPointer<Form> returning;  // the window that raised the last box, while it gets the activation back
    int generation = 0;        // tells a stale timer from the current hand-back
};
BoxState& boxes() {
    static BoxState b;
    return b;
}
// After a box closes the window manager picks a window of its own (openbox skips tool windows),
// sometimes after the raising window got the activation back. For this long, its picks run no
// handler and the raising window asks again; then the handlers follow the active window.
constexpr int kHandBackMs = 1500;
// A pick that a click of the user's made comes with the click: this leaves it time to arrive.
constexpr int kUserClickMs = 100;
}  // namespace

Forms::Box::Box() : owner_(reg().active) {
    if (owner_ && (owner_->closed_ || !owner_->isVisible())) owner_ = nullptr;
    ++boxes().open;
}

Forms::Box::~Box() {
    if (--boxes().open > 0) return;
    if (!handBack_ || !owner_ || owner_->closed_ || !owner_->isVisible()) return;
    boxes().returning = owner_;
    const int generation = ++boxes().generation;
    owner_->activateWindow();
    QTimer::singleShot(kHandBackMs, qApp, [generation] {
        if (boxes().generation == generation) endHandBack();
    });
}

void Forms::stopHandBack() {
    boxes().returning = nullptr;
    ++boxes().generation;
}

void Forms::endHandBack() {
    stopHandBack();
    if (auto* f = qobject_cast<Form*>(QApplication::activeWindow())) activated(f);
}

bool Forms::handingBack() { return boxes().returning != nullptr; }

void Forms::pressed(QWidget* window) {
    if (boxes().returning && boxes().open == 0 && window != boxes().returning) endHandBack();
}

void Forms::activated(Form* form) {
    if (!form || form->closed_) return;
    if (boxes().open > 0) return;  // one of our boxes is open: the activation stays where it was
    if (Form* owner = boxes().returning; owner && (owner->closed_ || !owner->isVisible())) stopHandBack();
    if (boxes().returning) {
        if (form != boxes().returning) {
            const int generation = boxes().generation;
            QTimer::singleShot(kUserClickMs, qApp, [generation] {
                Form* owner = boxes().returning;
                if (boxes().generation == generation && owner && owner->isVisible() &&
                    QApplication::activeWindow() != owner)
                    owner->activateWindow();
            });
        }
        return;
    }
    if (reg().active == form) return;
    QPointer<Form> prev = reg().active;
    reg().active = form;
    // The handlers meet whole windows.
    if (prev && !prev->closed_) {
        prev->completeNow();
        prev->Form_Deactivate();
    }
    form->completeNow();
    if (!form->closed_) form->Form_Activate();
}

Form* Forms::active() { return reg().active; }

void Forms::reset() {
    restart();
    reg().factories.clear();
    reg().order.clear();
}

void Forms::restart() {
    const auto all = reg().instances.values();
    reg().instances.clear();
    reg().active = nullptr;
    boxes().open = 0;
    boxes().returning = nullptr;
    ++boxes().generation;
    for (const auto& p : all)
        if (p) {
            p->closed_ = true;
            delete p.data();
        }
}

void Forms::forget(Form* f) {
    auto& inst = reg().instances;
    for (auto it = inst.begin(); it != inst.end();) {
        if (it.value() == f || it.value().isNull()) it = inst.erase(it);
        else ++it;
    }
    if (reg().active == f) reg().active = nullptr;
}

// ---------------------------------------------------------------- VbTimer

VbTimer::VbTimer(QObject* parent, int interval, bool enabled)
    : QObject(parent), interval_(interval), enabled_(enabled) {
    connect(&timer_, &QTimer::timeout, this, [this] {
        emit Timer();
        if (onTimer) onTimer();
    });
    update();
}

void VbTimer::setInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    update();
}

void VbTimer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    update();
}

void VbTimer::update() {
    if (enabled_ && interval_ > 0) timer_.start(std::max(16, interval_));
    else timer_.stop();
}

// ---------------------------------------------------------------- Application

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt's own texts (the buttons of the message boxes) in the session's language.
    auto* qt = new QTranslator(this);
    if (qt->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qt);
    else
        delete qt;
    setStyle(new TabulorStyle);
    setFont(vb::vbFont(QStringLiteral("MS Sans Serif")));
    setQuitOnLastWindowClosed(false);  // the program ends through the main window alone
}

int Application::vbShift(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= vbShiftMask;
    if (m & Qt::ControlModifier) s |= vbCtrlMask;
    if (m & Qt::AltModifier) s |= vbAltMask;
    return s;
}

int Application::vbKeyCode(const QKeyEvent* e) {
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return keypad ? 106 : 220;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    default: return 0;
    }
}

namespace {
// Enter, of the main keys or the keypad, presses a focused push button of a window as Space
// does; the program's boxes (dialogs) keep their own default button.
bool pressedByEnter(QObject* receiver, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !receiver->isWidgetType()) return false;
    const auto* ke = static_cast<QKeyEvent*>(e);
    if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) return false;
    auto* button = qobject_cast<QPushButton*>(static_cast<QWidget*>(receiver));
    if (!button || !qobject_cast<Form*>(button->window()) || !button->isEnabled() || !button->isVisible())
        return false;
    if (ke->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return false;
    if (!ke->isAutoRepeat()) button->click();
    return true;
}
}  // namespace

bool Application::notify(QObject* receiver, QEvent* e) {
    const vb::InputDelivery delivering(receiver, e->type());
    const auto type = e->type();
    // The user acts on a window: what it has not built yet is built first.
    if (delivering.input() && receiver->isWidgetType())
        if (auto* f = qobject_cast<Form*>(static_cast<QWidget*>(receiver)->window())) f->completeNow();
    if (type == QEvent::MouseButtonPress && receiver->isWidgetType())
        Forms::pressed(static_cast<QWidget*>(receiver)->window());
    vb::guardMenuPaste(receiver, e);
    // A control the user does not see takes no key: the focus goes on to one that the user sees,
    // or to the window, and the key with it. Tab and Shift+Tab themselves move on from it.
    if (type == QEvent::KeyPress && receiver->isWidgetType()) {
        auto* w = static_cast<QWidget*>(receiver);
        auto* f = qobject_cast<Form*>(w->window());
        const auto* ke = static_cast<QKeyEvent*>(e);
        const bool tab = (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) &&
                         !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (f && w != f && f->isVisible() && !tab && !vb::seenInWindow(w)) {
            f->keepFocusInSight();
            QWidget* to = f->focusWidget();
            return notify(to && to != w ? to : f, e);
        }
    }
    // After the window's key preview, which sees every key.
    auto deliver = [this, receiver](QEvent* ev) {
        return vb::emptyPaste(receiver, ev) || pressedByEnter(receiver, ev) || QApplication::notify(receiver, ev);
    };
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && receiver->isWidgetType()) {
        auto* w = static_cast<QWidget*>(receiver);
        QPointer<Form> f = qobject_cast<Form*>(w->window());
        if (f && !f->closed() && (f->KeyPreview || w == f)) {
            auto* ke = static_cast<QKeyEvent*>(e);
            QPointer<QObject> guard = receiver;
            int code = vbKeyCode(ke);
            const int shift = vbShift(ke->modifiers());
            if (type == QEvent::KeyRelease) {
                if (code) f->Form_KeyUp(code, shift);
                return guard ? deliver(e) : true;
            }
            if (code) {
                f->Form_KeyDown(code, shift);
                if (!f || f->closed() || !guard || code == 0) return true;
            }
            const QString text = ke->text();
            if (text.size() == 1 && (text[0].unicode() >= 32 || text[0] == QLatin1Char('\r') ||
                                     text[0] == QLatin1Char('\b') || text[0] == QLatin1Char('\x1b'))) {
                const QByteArray b = vb::toCp1252(text);
                int ascii = static_cast<unsigned char>(b.isEmpty() ? '?' : b[0]);
                const int before = ascii;
                f->Form_KeyPress(ascii);
                if (!f || f->closed() || !guard || ascii == 0) return true;
                if (ascii != before) {
                    const QString nt = vb::fromCp1252(QByteArray(1, static_cast<char>(ascii)));
                    QKeyEvent changed(QEvent::KeyPress, ke->key(), ke->modifiers(), nt, ke->isAutoRepeat(),
                                      static_cast<ushort>(ke->count()));
                    return deliver(&changed);
                }
            }
        }
    }
    // What may cover the focused control, or bring the focus to one that the user does not see.
    QPointer<Form> moved;
    if ((type == QEvent::Show || type == QEvent::ZOrderChange || type == QEvent::Move || type == QEvent::Resize ||
         type == QEvent::FocusIn) &&
        receiver->isWidgetType())
        moved = qobject_cast<Form*>(static_cast<QWidget*>(receiver)->window());
    const bool delivered = deliver(e);
    if (moved) moved->checkFocusLater();
    return delivered;
}
