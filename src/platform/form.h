#pragma once
// The window model: Form (one top-level window with declared controls and handlers named
// by control and event), the Forms registry (one instance per name), VbTimer and the Application.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class QKeyEvent;

// Shift mask bits of key and mouse events.
enum { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
// Why a window is asked to close (the query-unload mode).
enum { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2 };

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& name, QWidget* parent = nullptr);
    ~Form() override;

    QString Name() const { return objectName(); }
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& c) { setWindowTitle(c); }

    // Handlers, named control, underscore, event; a window overrides those it uses.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) { (void)Cancel; (void)UnloadMode; }
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }
    virtual void Form_KeyDown(int& KeyCode, int Shift) { (void)KeyCode; (void)Shift; }
    virtual void Form_KeyUp(int& KeyCode, int Shift) { (void)KeyCode; (void)Shift; }
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }

    // Key preview: the form sees each key before the focused control.
    bool KeyPreview = false;

    // For a window whose keys do nothing: its buttons, option and check boxes, bars and lists
    // take no keyboard focus, so no key presses or moves them (the mouse still does); text
    // boxes keep theirs. Keys reach the window itself. Controls declared later follow too.
    void keysDoNothing();

    // Declares a control: names it, parents it and adds it to the control order.
    template <class T>
    T* add(T* control, const QString& name) {
        control->setObjectName(name);
        if (auto* w = qobject_cast<QWidget*>(control); w && !w->parent()) w->setParent(this);
        declare(control);
        return control;
    }
    void declare(QObject* control);
    // The name of one element of a control array: element("cjeux", 3) is "cjeux(3)".
    static QString element(const QString& array, int index) {
        return array + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    }
    const std::vector<QPointer<QObject>>& controls() const { return controls_; }
    QObject* control(const QString& name) const;
    template <class T>
    T* control(const QString& name) const { return qobject_cast<T*>(control(name)); }

    // Geometry in twips.
    void setClientTwips(int width, int height);
    void moveTwips(int left, int top);
    static void place(QWidget* w, int left, int top, int width, int height);

    // True once unloaded: loops that yield check it and stop.
    bool closed() const { return closed_; }

    // A window may show its first view before it has built the rest (the main window does at
    // the program's start). Runs `step` once the window is whole: at once when it is.
    void whenComplete(std::function<void()> step);
    bool isComplete() const { return !rest_; }
    // Builds what is still missing, then runs the steps that waited for it. The event loop
    // calls it once the window is shown, and so do its first input and its activation.
    void completeNow();

    // Runs the unload handlers; false when a handler cancelled.
    bool runUnloadHandlers(int mode);

    // Moves the window up and left as needed (never past the top or left edge) so that it
    // stands, frame included, inside the available area of its screen; runs at each show and
    // as the window manager places the window just shown.
    void keepOnScreen();
    void setVisible(bool visible) override;

    // The focus, where the user can no longer see the control that holds it (a panel shown over
    // it, the window made smaller), goes on to the next control the user sees, as it does from a
    // hidden one; to the window itself when there is none. Checked once the events that may
    // cover a control have run.
    void keepFocusInSight();
    void checkFocusLater();

    // A panel the user opens over the window (a click or a key on its button): shown, raised,
    // and the focus into its first Tab stop (a box or list before a push button). When it is hidden with the focus inside, the focus
    // goes back to the control that opened it (the one the click or key reached, else the one
    // that had the focus); where the user no longer sees that one, to the control that opened
    // the panel it stands in. A focus the user put outside the panel stays there.
    void raisePanel(QWidget* panel);

protected:
    // Keeps the window alive across a whole handler of its own, between its yields too: a
    // deletion asked for meanwhile happens from the event loop once the last such handler ends.
    class Hold {
    public:
        explicit Hold(Form* w);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        Form* w_;
    };

    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void deleteWhenFree();  // a held deletion, once no handler holds the window and none yields
    // What `build` makes is made by completeNow, after the first view.
    void buildLater(std::function<void()> build) { rest_ = std::move(build); }
    void showEvent(QShowEvent* e) override;
    // Tab and Shift+Tab go round the controls that the user sees (vb::seenInWindow).
    bool focusNextPrevChild(bool next) override;

private:
    friend class Forms;
    friend class Yielding;
    std::vector<QPointer<QObject>> controls_;
    bool closed_ = false;
    bool unloading_ = false;
    bool keysDoNothing_ = false;
    bool settling_ = false;  // just shown: placed again as the window manager moves it
    bool focusCheck_ = false;  // a check of the focus waits in the event loop
    int holds_ = 0;
    bool deletePending_ = false;
    std::function<void()> rest_;  // the part still to build
    std::vector<std::function<void()>> waiting_;
};

// A handler that lets events run (DoEvents, a modal box) yields while this lives. A window
// closed during a yield stays alive until no yield runs any more, then is deleted from the
// event loop: no handler up the stack, nor Qt's own activation loop, meets a freed window.
class Yielding {
public:
    Yielding();
    ~Yielding();
    Yielding(const Yielding&) = delete;
    Yielding& operator=(const Yielding&) = delete;
    static bool now();
};

namespace vb {
// Whether the user sees some of `w` in its window: it is shown, some of it lies inside its window
// and inside every panel it stands in, and no opaque panel shown above it covers all of that.
// A control that the user does not see takes no Tab stop and no key.
bool seenInWindow(const QWidget* w);
// The control after (or before) `from` in its window's Tab order that the user sees and that
// takes the focus from Tab; null when there is none other than `from`.
QWidget* nextTabStop(const QWidget* from, bool next);
}  // namespace vb

// One instance per window name, created and loaded on first use.
class Forms {
public:
    using Factory = std::function<Form*()>;
    static void registerForm(const QString& name, Factory factory);
    static QStringList registeredNames();
    static bool isRegistered(const QString& name);

    static Form* get(const QString& name);     // creates and loads when needed; null if unknown
    static Form* find(const QString& name);    // the loaded instance or null
    template <class T>
    static T* get(const QString& name) { return qobject_cast<T*>(get(name)); }
    static void show(const QString& name);     // modeless, raised; unknown names do nothing
    static bool unload(const QString& name, int mode = vbFormCode);
    static void end_program();                 // closes everything without handlers and quits
    static QList<Form*> loaded();
    // The further views a window offers of itself (its screen_views(): layouts, pages), for the
    // screenshots and the tests that go through every window; none when it offers none.
    static QStringList views(Form* f);
    static void showView(Form* f, const QString& view);

    // Activation moved to `form` (called by the window on WindowActivate; tests call it too).
    static void activated(Form* form);
    // A mouse button pressed in `window`: the user's choice ends a hand-back (see Box).
    static void pressed(QWidget* window);
    // True while a window that raised a box gets the activation back.
    static bool handingBack();

    // One of the program's own boxes (MsgBox, InputBox) is open while this lives. The window
    // that raised it stays the active one for the handlers: no Deactivate while it is open, no
    // Activate when it closes. A box shown on the screen (handBack) makes that window ask the
    // window system for the activation back when it closes, and the window manager's interim
    // choice runs no handler meanwhile; a window the program shows, or one the user clicks,
    // ends that at once.
    class Box {
    public:
        Box();
        ~Box();
        Box(const Box&) = delete;
        Box& operator=(const Box&) = delete;
        Form* owner() const { return owner_; }
        void handBack() { handBack_ = true; }

    private:
        QPointer<Form> owner_;
        bool handBack_ = false;
    };
    static Form* active();
    // Tests: the program's next start: every instance and the active window forgotten, the
    // registrations kept.
    static void restart();
    // Tests: a new process: that, and every registration forgotten too.
    static void reset();

    // A state object of a window class that survives its unloads.
    template <class S>
    static S& state() {
        static S s;
        return s;
    }

private:
    friend class Form;
    static void forget(Form* f);
    static void stopHandBack();
    static void endHandBack();
};

// Timer: Interval in ms (0 stops it, below 16 runs at 16), Enabled.
class VbTimer : public QObject {
    Q_OBJECT
public:
    explicit VbTimer(QObject* parent = nullptr, int interval = 0, bool enabled = true);
    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    std::function<void()> onTimer;

signals:
    void Timer();

private:
    void update();
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
};

// The application: routes key events through the forms' key preview.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* e) override;

    static int vbKeyCode(const QKeyEvent* e);
    static int vbShift(Qt::KeyboardModifiers m);
};
