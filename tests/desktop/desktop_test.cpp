// The program as a user meets it in a desktop session: an X server with a window manager
// (scripts/desktop-lane starts Xvfb and openbox, in a French session), clicks and keys sent
// through the X server's test extension, the program's windows read from inside. What the
// offscreen suite cannot see: which window the window manager activates, a real modal box,
// the keyboard focus, the frame the window manager adds.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "calculator/calc_engine.h"
#include "core/program_state.h"
#include "core/startup.h"
#include "core/translation.h"
#include "games/blocks/blocs.h"
#include "games/numbers/lceb.h"
#include "games/solitaire/solitaire.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/shapes.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "main_window/calculator.h"
#include "main_window/window_registry.h"
#include "tools/life/evolution.h"
#include "tools/sphere/fmeta.h"

// Last: Xlib defines names (None, Bool, KeyPress ...) that Qt and the program use.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#undef KeyPress
#undef KeyRelease

namespace {

constexpr int kWaitMs = 8000;  // a slow, loaded machine: what normally takes 100 ms

bool inLane() { return qEnvironmentVariableIsSet("TABULOR_DESKTOP_LANE"); }

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The user's hand: clicks and keys through the X server's test extension, on a connection of
// its own, as a user's would come; and what the window manager says is the active window.
class Hand {
public:
    Hand() : d_(XOpenDisplay(nullptr)) {
        int event = 0, error = 0, major = 0, minor = 0;
        if (d_ && !XTestQueryExtension(d_, &event, &error, &major, &minor)) {
            XCloseDisplay(d_);
            d_ = nullptr;
        }
    }
    ~Hand() {
        if (d_) XCloseDisplay(d_);
    }
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;
    bool ready() const { return d_ != nullptr; }

    // Queued: several actions sent at once reach the program back to back. `button` 1 is the
    // left one, 2 the middle one; `afterMs` waits that long in the X server before the action.
    void click(QPoint global, int button = 1, unsigned long afterMs = CurrentTime) {
        press(global, button, afterMs);
        release(button);
    }
    void press(QPoint global, int button = 1, unsigned long afterMs = CurrentTime) {
        move(global);
        XTestFakeButtonEvent(d_, static_cast<unsigned>(button), True, afterMs);
    }
    void release(int button = 1) { XTestFakeButtonEvent(d_, static_cast<unsigned>(button), False, CurrentTime); }
    void move(QPoint global) { XTestFakeMotionEvent(d_, -1, global.x(), global.y(), CurrentTime); }
    // Holds or lets go a modifier key ("Control_L").
    void hold(const char* key, bool down) {
        XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, XStringToKeysym(key)), down ? True : False, CurrentTime);
    }

    // Empties the clipboard and the selection, as a fresh login has them: no owner at all.
    void emptyClipboard() {
        for (const char* name : {"CLIPBOARD", "PRIMARY"})
            XSetSelectionOwner(d_, XInternAtom(d_, name, False), 0, CurrentTime);
        XSync(d_, False);
    }
    bool owns(const char* selection) { return XGetSelectionOwner(d_, XInternAtom(d_, selection, False)) != 0; }
    bool clipboardHasOwner() {
        return XGetSelectionOwner(d_, XInternAtom(d_, "CLIPBOARD", False)) != 0 ||
               XGetSelectionOwner(d_, XInternAtom(d_, "PRIMARY", False)) != 0;
    }

    // The names of the window's _NET_WM_STATE atoms, as the window manager keeps them.
    QStringList states(unsigned long window) {
        QStringList out;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d_, window, XInternAtom(d_, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type,
                               &format, &items, &after, &data) == Success &&
            data && format == 32)
            for (unsigned long i = 0; i < items; ++i) {
                char* name = XGetAtomName(d_, reinterpret_cast<Atom*>(data)[i]);
                if (name) out << QString::fromLatin1(name);
                XFree(name);
            }
        if (data) XFree(data);
        return out;
    }
    // "Return", "space", "alt+F4", "ctrl+a": X key names joined by "+".
    void keys(const QString& combo) {
        std::vector<KeyCode> held;
        for (const QString& part : combo.split(QLatin1Char('+'))) {
            const QString name = part == QLatin1String("alt")    ? QStringLiteral("Alt_L")
                                 : part == QLatin1String("ctrl") ? QStringLiteral("Control_L")
                                 : part == QLatin1String("shift") ? QStringLiteral("Shift_L")
                                                                  : part;
            held.push_back(XKeysymToKeycode(d_, XStringToKeysym(name.toLatin1().constData())));
        }
        for (KeyCode k : held) XTestFakeKeyEvent(d_, k, True, CurrentTime);
        for (auto k = held.rbegin(); k != held.rend(); ++k) XTestFakeKeyEvent(d_, *k, False, CurrentTime);
    }
    // Plain ASCII letters and digits.
    void type(const QString& text) {
        for (const QChar c : text) keys(c.isUpper() ? QStringLiteral("shift+") + c.toLower() : QString(c));
    }
    void send() { XFlush(d_); }
    // What a window's minimize button does: the window manager minimizes it.
    void minimize(unsigned long window) {
        XIconifyWindow(d_, window, DefaultScreen(d_));
        XFlush(d_);
    }

    // What a window's close button does: the window manager asks the program to close it.
    void close(unsigned long window) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(d_, "_NET_CLOSE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = CurrentTime;
        e.xclient.data.l[1] = 2;  // from the user
        XSendEvent(d_, DefaultRootWindow(d_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(d_);
    }

    // Where the X server has the window's top left corner now.
    QPoint rootPosition(unsigned long window) {
        int x = 0, y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(d_, window, DefaultRootWindow(d_), 0, 0, &x, &y, &child)) return {-100000, -100000};
        return {x, y};
    }

    unsigned long activeWindow() {
        const Atom prop = XInternAtom(d_, "_NET_ACTIVE_WINDOW", False);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        unsigned long id = 0;
        if (XGetWindowProperty(d_, DefaultRootWindow(d_), prop, 0, 1, False, AnyPropertyType, &type, &format, &items,
                               &after, &data) == Success &&
            data && items == 1 && format == 32)
            id = *reinterpret_cast<unsigned long*>(data);
        if (data) XFree(data);
        return id;
    }

    // Waits for the window manager to focus `window`, letting the program run nothing meanwhile.
    bool waitActive(unsigned long window) {
        for (int n = 0; n < kWaitMs / 5; ++n) {
            if (activeWindow() == window) return true;
            QThread::msleep(5);
        }
        return false;
    }

private:
    Display* d_;
};

Hand& hand() {
    static Hand h;
    return h;
}

bool waitFor(const std::function<bool()>& done, int ms = kWaitMs) { return QTest::qWaitFor(done, ms); }

// A window that the window manager has just placed or resized may stand elsewhere than the
// program knows yet: wait until both agree, so that a click lands where it is aimed.
void settle(const QWidget* w) {
    const QWidget* top = w->window();
    EXPECT_TRUE(waitFor([top] {
        return hand().rootPosition(top->winId()) == top->mapToGlobal(QPoint(0, 0));
    })) << "the window manager's place of " << top->objectName().toStdString() << " never reached the program";
}

QPoint centre(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }
// A user's click on a control: the button goes up once the program has seen it go down.
void click(const QWidget* w) {
    settle(w);
    hand().press(centre(w));
    hand().send();
    EXPECT_TRUE(waitFor([] { return QGuiApplication::mouseButtons() != Qt::NoButton; }))
        << "the press on " << w->objectName().toStdString() << " never arrived";
    hand().release();
    hand().send();
}
void key(const QString& keys) {
    hand().keys(keys);
    hand().send();
}
void type(const QString& text) {
    hand().type(text);
    hand().send();
}
// The window that the window manager made active (its _NET_ACTIVE_WINDOW).
unsigned long xActive() { return hand().activeWindow(); }
unsigned long xId(const QWidget* w) { return static_cast<unsigned long>(w->winId()); }

QString nameOf(const QWidget* w) {
    if (!w) return QStringLiteral("none");
    if (auto* f = qobject_cast<const Form*>(w)) return f->Name();
    return QString::fromLatin1(w->metaObject()->className());
}

// Active for the program and for the window manager alike.
bool fullyActive(const QWidget* w) {
    return QApplication::activeWindow() == w && !QApplication::activeModalWidget() && xActive() == xId(w);
}

QMessageBox* openBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

// Waits until the keys sent so far have reached the program: a last key that nothing uses
// comes after them.
void keysArrived() {
    struct Sentinel : QObject {
        bool seen = false;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Pause) seen = true;
            return QObject::eventFilter(o, e);
        }
    } sentinel;
    qApp->installEventFilter(&sentinel);
    key(QStringLiteral("Pause"));
    EXPECT_TRUE(waitFor([&] { return sentinel.seen; })) << "the keys never arrived";
    qApp->removeEventFilter(&sentinel);
}

// The title bar, above the window's client area, where a click only activates the window.
QPoint titleBar(const QWidget* w) {
    const QRect frame = w->frameGeometry();
    const QPoint client = w->mapToGlobal(QPoint(0, 0));
    return {frame.left() + frame.width() / 2, frame.top() + std::max(1, (client.y() - frame.top()) / 2)};
}

using Clock = std::chrono::steady_clock;

// What the X server shows in a rectangle of the screen, read every few milliseconds by a thread
// of its own on a connection of its own: it sees the screen whatever the program is doing.
class ScreenWatch {
public:
    explicit ScreenWatch(QRect area) : area_(area), thread_([this] { run(); }) {}
    ~ScreenWatch() {
        stop_ = true;
        thread_.join();
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    struct Seen {
        int readings = 0, changes = 0;
        qint64 longestStillMs = 0;
    };
    // The readings taken from `from` to `to`, how often the picture changed between them, and
    // the longest time it stood still.
    Seen between(Clock::time_point from, Clock::time_point to) const {
        const std::lock_guard lock(mutex_);
        Seen seen;
        const Sample* last = nullptr;
        Clock::time_point still = from;
        for (const Sample& s : samples_) {
            if (s.at < from || s.at > to) continue;
            ++seen.readings;
            if (last && s.picture != last->picture) {
                ++seen.changes;
                still = s.at;
            }
            seen.longestStillMs =
                std::max<qint64>(seen.longestStillMs, std::chrono::duration_cast<std::chrono::milliseconds>(s.at - still).count());
            last = &s;
        }
        return seen;
    }

private:
    struct Sample {
        Clock::time_point at;
        size_t picture;
    };
    void run() {
        Display* d = XOpenDisplay(nullptr);
        if (!d) return;
        while (!stop_) {
            if (XImage* image = XGetImage(d, DefaultRootWindow(d), area_.x(), area_.y(), static_cast<unsigned>(area_.width()),
                                          static_cast<unsigned>(area_.height()), AllPlanes, ZPixmap)) {
                const size_t picture = qHash(QByteArrayView(image->data, qsizetype(image->bytes_per_line) * image->height));
                XDestroyImage(image);
                const std::lock_guard lock(mutex_);
                samples_.push_back({Clock::now(), picture});
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        XCloseDisplay(d);
    }

    const QRect area_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Sample> samples_;
    std::thread thread_;  // last: it starts once the rest is built
};

}  // namespace

class Desktop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!inLane()) GTEST_SKIP() << "needs an X server and a window manager: scripts/desktop-lane";
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(hand().ready()) << "no X test extension on the display";
        ASSERT_TRUE(tmp_.isValid());
        // Program and data folders of its own: the data files as the project ships them and the
        // sounds that the build makes, never what a run of the program left in the build folder.
        const QString prog = tmp_.filePath(QStringLiteral("prog"));
        QDir().mkpath(prog);
        for (const QFileInfo& fi : QDir(QStringLiteral(TABULOR_SOURCE_DATA)).entryInfoList(QDir::Files))
            QFile::copy(fi.absoluteFilePath(), prog + QLatin1Char('/') + fi.fileName());
        for (const QFileInfo& fi : QDir(QCoreApplication::applicationDirPath()).entryInfoList({QStringLiteral("*.wav")}, QDir::Files))
            QFile::copy(fi.absoluteFilePath(), prog + QLatin1Char('/') + fi.fileName());
        vb::setProgramFolder(prog);
        vb::setDataFolder(tmp_.filePath(QStringLiteral("data")));
        vb::setSettingsFolder(tmp_.filePath(QStringLiteral("settings")));
        registerWindows();
        Calculator::set_first_view_first(true);  // as the program starts
        Module3::Main();
        calc = Forms::find(QStringLiteral("Calculator"));
        ASSERT_NE(calc, nullptr);
        ASSERT_TRUE(waitFor([this] { return fullyActive(calc); })) << "the main window never became active";
    }

    void TearDown() override {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
        Forms::reset();
        Calculator::set_first_view_first(false);
        Module1::main_ready = 0;
    }

    // Opens a window as the launcher does and waits until it is the active one.
    Form* open(const QString& name) {
        Forms::show(name);
        Form* f = Forms::find(name);
        EXPECT_NE(f, nullptr) << name.toStdString();
        if (f) {
            EXPECT_TRUE(waitFor([f] { return fullyActive(f); })) << name.toStdString() << " never became active";
        }
        return f;
    }

    template <class T>
    static T* ctl(Form* f, const QString& name) {
        T* c = f ? f->control<T>(name) : nullptr;
        if (!c && f) c = f->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }

    // Shown inside the main window (the compact layout clips the pages away).
    bool shown(const QWidget* w) const {
        return w->isVisible() && calc->rect().contains(w->mapTo(calc, w->rect().center()));
    }

    // The main window in its full layout (">>"), on the page that `pageButton` shows.
    void showPage(const QString& page, const QString& pageButton) {
        auto* pages = ctl<QWidget>(calc, QStringLiteral("page_1"));
        if (!shown(pages)) {
            click(ctl<QWidget>(calc, QStringLiteral("Command5")));
            ASSERT_TRUE(waitFor([&] { return shown(pages) && fullyActive(calc); })) << "no full layout";
        }
        auto* wanted = ctl<QWidget>(calc, page);
        if (shown(wanted)) return;
        click(ctl<QWidget>(calc, pageButton));
        ASSERT_TRUE(waitFor([&] { return shown(wanted); })) << page.toStdString() << " not shown";
    }

    // A point of the main window's title bar that `other` does not cover, away from the frame's
    // buttons at both ends.
    QPoint mainTitleBesides(const QWidget* other) const {
        const QPoint centre = titleBar(calc);
        const QRect frame = calc->frameGeometry();
        for (int x = frame.left() + 40; x < frame.right() - 90; x += 10)
            if (!other->frameGeometry().contains(QPoint(x, centre.y()))) return {x, centre.y()};
        return {};
    }

    // Answers the box that `raise` opens with `answer`, then follows the activation until it
    // settles: where it goes, and whether the program's own record of it ever left `w`.
    void answerBox(Form* w, const std::function<void()>& raise, const std::function<void(QMessageBox*)>& answer) {
        // The box runs its own event loop under the handler that raised it: the answer comes
        // from a timer that runs inside that loop.
        bool answered = false;
        QTimer driver;
        driver.setInterval(50);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QMessageBox* box = openBox();
            if (answered || !box || !box->isVisible() || QApplication::activeWindow() != box ||
                xActive() != xId(box))
                return;
            answered = true;
            answer(box);
        });
        driver.start();
        raise();
        ASSERT_TRUE(waitFor([&] { return answered; })) << "no box appeared over " << w->Name().toStdString();
        ASSERT_TRUE(waitFor([] { return !openBox(); })) << "the box did not close";
        driver.stop();
        bool stayed = true;
        const bool back = waitFor([&] {
            stayed = stayed && Forms::active() == w;
            return fullyActive(w);
        });
        QTest::qWait(300);  // a late choice of the window manager would show now
        EXPECT_TRUE(back && fullyActive(w))
            << w->Name().toStdString() << " did not get the activation back; active: "
            << nameOf(QApplication::activeWindow()).toStdString();
        EXPECT_TRUE(stayed) << "the activation left " << w->Name().toStdString()
                            << " while the box closed (the main window's activation ran)";
    }

    QTemporaryDir tmp_;
    Form* calc = nullptr;
};

// (a) A box hands the window that raised it back, and runs no activation step: Ka'thello keeps
// the figure being built, the periodic table the element shown.
TEST_F(Desktop, ABoxHandsTheWindowBackWithoutItsActivationStep) {
    {
        Form* w = open(QStringLiteral("fkath"));
        ASSERT_NE(w, nullptr);
        auto reds = [w] {
            int n = 0;
            for (int k = 0; k < 100; ++k)
                if (auto* t = w->control<QLineEdit>(Form::element(QStringLiteral("t"), k));
                    t && t->palette().color(QPalette::Base) == vb::bgr(0x0000C0))
                    ++n;
            return n;
        };
        for (int k = 0; k < 10; ++k) {
            click(ctl<QLineEdit>(w, Form::element(QStringLiteral("t"), k)));
            ASSERT_TRUE(waitFor([&] { return reds() == k + 1; })) << "cell " << k << " did not turn red";
        }
        answerBox(
            w, [&] { click(ctl<QLineEdit>(w, Form::element(QStringLiteral("t"), 55))); },
            [](QMessageBox*) { key(QStringLiteral("Return")); });
        EXPECT_EQ(reds(), 10) << "Ka'thello after the box";
        click(ctl<QLabel>(w, QStringLiteral("Label(0)")));
        waitFor([w] { return fullyActive(w); });
        QTest::qWait(300);
        EXPECT_EQ(reds(), 10) << "Ka'thello after the next click on it: the figure was lost";
        Forms::unload(QStringLiteral("fkath"));
    }
    {
        Form* w = open(QStringLiteral("ftpe"));
        ASSERT_NE(w, nullptr);
        auto* nce = ctl<QLabel>(w, QStringLiteral("nce"));
        const QString first = nce->text();
        click(ctl<QWidget>(w, QStringLiteral("ne(25)")));
        ASSERT_TRUE(waitFor([&] { return nce->text() != first; })) << "picking an element showed nothing";
        const QString picked = nce->text();
        click(ctl<QWidget>(w, QStringLiteral("Command2")));
        auto* f = ctl<QLineEdit>(w, QStringLiteral("f"));
        ASSERT_TRUE(waitFor([f] { return f->isVisible(); }));
        click(f);
        ASSERT_TRUE(waitFor([f] { return f->hasFocus(); }));
        type(QStringLiteral("Qq"));
        ASSERT_TRUE(waitFor([f] { return f->text().endsWith(QLatin1String("Qq")); }));
        answerBox(
            w, [&] { click(ctl<QWidget>(w, QStringLiteral("Command3"))); },
            [](QMessageBox* box) { click(box->buttons().value(0)); });
        EXPECT_EQ(nce->text(), picked) << "periodic table after the box";
        click(nce);
        waitFor([w] { return fullyActive(w); });
        QTest::qWait(300);
        EXPECT_EQ(nce->text(), picked) << "periodic table after the next click on it";
    }
}

// (b) A box of a French session speaks French: Qt's own buttons too.
TEST_F(Desktop, AFrenchYesNoBoxSaysOuiNon) {
    Form* w = open(QStringLiteral("cit"));
    ASSERT_NE(w, nullptr);
    QStringList texts;
    answerBox(
        w, [&] { click(ctl<QWidget>(w, QStringLiteral("razh"))); },
        [&](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons()) texts << b->text().remove(QLatin1Char('&'));
            texts.sort();
            QAbstractButton* no = box->button(QMessageBox::No);
            if (no) click(no);
            else key(QStringLiteral("Escape"));
        });
    EXPECT_EQ(texts.join(QLatin1String(", ")).toStdString(), "Non, Oui");
}

// (c) A result longer than its box shows its first digits.
TEST_F(Desktop, AResultShowsItsFirstDigits) {
    showPage(QStringLiteral("page_1"), QStringLiteral("pp11"));
    auto* n1 = ctl<QLineEdit>(calc, QStringLiteral("n1"));
    auto* r1 = ctl<QLineEdit>(calc, QStringLiteral("r1"));
    auto* fact = ctl<QWidget>(calc, QStringLiteral("Command2"));
    ASSERT_TRUE(n1->isVisible() && fact->isVisible()) << "the combinatorics box is not on the first page";
    click(n1);
    ASSERT_TRUE(waitFor([n1] { return n1->hasFocus(); }));  // the window manager passes the click on later than keys
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("20"));
    ASSERT_TRUE(waitFor([n1] { return n1->text() == QLatin1String("20"); }));
    click(fact);
    ASSERT_TRUE(waitFor([r1] { return r1->text().startsWith(QLatin1String("2,43290200817664")); }))
        << "20! gave " << r1->text().toStdString();
    QTest::qWait(200);
    const int shownFirst = r1->cursorPositionAt(QPoint(1, r1->height() / 2));
    EXPECT_EQ(shownFirst, 0) << "r1 shows \"" << r1->text().mid(shownFirst).toStdString() << "\" from its left edge";
}

// (d) In Hex keys do nothing: Space, Return and Tab leave the stones where they are.
TEST_F(Desktop, KeysLeaveTheHexStones) {
    const QPointer<Form> w = open(QStringLiteral("fhex"));
    ASSERT_NE(w, nullptr);
    auto stones = [&w] {
        int n = 0;
        for (int k = 0; w && k < 121; ++k)
            if (auto* c = w->control<ImageControl>(Form::element(QStringLiteral("c"), k)); c && !c->Tag.toString().isEmpty())
                ++n;
        return n;
    };
    click(ctl<QWidget>(w, QStringLiteral("c(60)")));
    ASSERT_TRUE(waitFor([&] { return stones() == 2; })) << "a click and the computer's reply made " << stones();
    for (const char* k : {"space", "Return", "Tab", "space", "Tab", "space"}) {
        key(QLatin1String(k));
        keysArrived();
        ASSERT_FALSE(w.isNull()) << k << " closed the window";
        EXPECT_EQ(stones(), 2) << k << " changed the board";
    }
    EXPECT_TRUE(fullyActive(w));
}

// (e) After another window was active, the first click on a launcher button opens its window.
TEST_F(Desktop, TheFirstClickOnALauncherButtonOpensItsWindow) {
    showPage(QStringLiteral("fj"), QStringLiteral("pp13"));
    Form* other = open(QStringLiteral("fhex"));
    ASSERT_NE(other, nullptr);
    int index = -1;
    for (int i = 0; i < 40 && index < 0; ++i)
        if (Calculator::launcher_window(i) == QLatin1String("blocs")) index = i;
    ASSERT_GE(index, 0);
    auto* button = ctl<QWidget>(calc, Form::element(QStringLiteral("cjeux"), index));
    ASSERT_TRUE(button->isVisible()) << "the launcher is not shown";
    ASSERT_TRUE(waitFor([other] { return fullyActive(other); }));
    // The other window stays active but out of the way of the button.
    const QRect target(button->mapToGlobal(QPoint(0, 0)), button->size());
    if (other->frameGeometry().intersects(target)) {
        other->move(QGuiApplication::primaryScreen()->availableGeometry().right() - other->frameGeometry().width(),
                    other->y());
        waitFor([&] { return !other->frameGeometry().intersects(target); });
        settle(other);
    }
    ASSERT_TRUE(fullyActive(other));
    click(button);
    EXPECT_TRUE(waitFor([] { return Forms::find(QStringLiteral("blocs")) && Forms::find(QStringLiteral("blocs"))->isVisible(); }))
        << "the first click did not open the window";
}

// (f) Every window that the launcher opens lies whole on the screen, frame included.
TEST_F(Desktop, EveryWindowFromTheLauncherLiesWholeOnTheScreen) {
    showPage(QStringLiteral("fj"), QStringLiteral("pp13"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QList<QWidget*> buttons;
    for (int i = 0;; ++i) {
        const QString name = Calculator::launcher_window(i);
        if (name.isEmpty()) break;
        if (Forms::isRegistered(name)) buttons << ctl<QWidget>(calc, Form::element(QStringLiteral("cjeux"), i));
    }
    buttons << ctl<QWidget>(calc, QStringLiteral("Command25"));  // "Chimie"
    for (QWidget* button : buttons) {
        ASSERT_TRUE(waitFor([this] { return fullyActive(calc); }));
        const QList<Form*> before = Forms::loaded();
        click(button);
        Form* w = nullptr;
        ASSERT_TRUE(waitFor([&] {
            for (Form* f : Forms::loaded())
                if (!before.contains(f) && f->isVisible()) w = f;
            return w && fullyActive(w);
        })) << button->objectName().toStdString() << " opened no window";
        const bool inside = waitFor([&] { return area.contains(w->frameGeometry()); }, 3000);
        EXPECT_TRUE(inside) << w->Name().toStdString() << ": frame at " << w->frameGeometry().x() << ","
                            << w->frameGeometry().y() << " size " << w->frameGeometry().width() << "x"
                            << w->frameGeometry().height() << " on a screen of " << area.width() << "x"
                            << area.height();
        const QString name = w->Name();
        Forms::unload(name);
        waitFor([&] { return !Forms::find(name); });
    }
}

// (g) Every window, activated and closed at once (Alt+F4) while the main window is clicked,
// five times over: the program keeps running. A window freed under a handler that is still
// running (its own, or the main window's activation) ends the program here.
TEST_F(Desktop, WindowsClosedAtOnceLeaveTheProgramRunning) {
    // The main window in the bottom right corner, where the other windows leave its title bar free.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint corner(area.right() + 1 - calc->frameGeometry().width(), area.bottom() + 1 - calc->frameGeometry().height());
    calc->windowHandle()->setFramePosition(corner);
    ASSERT_TRUE(waitFor([&] { return calc->frameGeometry().topLeft() == corner; })) << "the main window did not move";
    for (const QString& name : Forms::registeredNames()) {
        if (name == QLatin1String("Calculator")) continue;
        for (int round = 1; round <= 5; ++round) {
            say(QStringLiteral("%1 %2/5").arg(name).arg(round));
            Forms::show(name);
            QPointer<Form> w = Forms::find(name);
            ASSERT_NE(w, nullptr) << name.toStdString();
            ASSERT_TRUE(waitFor([&] { return w && fullyActive(w); })) << name.toStdString() << " never became active";
            // At once: the main window is clicked (so that the next click activates the window), the
            // window is clicked, closed, and the main window clicked again.
            const QPoint mainSpot = mainTitleBesides(w);
            ASSERT_FALSE(mainSpot.isNull()) << name.toStdString() << " covers the main window's title bar";
            // Alt+F4 closes the window that the window manager has focused: each click is let
            // through it first. The program sees none of it until the burst is over.
            hand().click(mainSpot);
            hand().send();
            ASSERT_TRUE(hand().waitActive(xId(calc))) << "the main window was not focused by the click";
            if (auto* list = w->control<QListWidget>(QStringLiteral("vel")); list && list->isVisible() && list->count() > 3)
                hand().click(list->viewport()->mapToGlobal(list->visualItemRect(list->item(3)).center()));
            hand().click(titleBar(w));
            hand().send();
            ASSERT_TRUE(hand().waitActive(xId(w))) << name.toStdString() << " was not focused by the click";
            hand().keys(QStringLiteral("alt+F4"));
            hand().click(mainSpot);
            hand().send();
            EXPECT_TRUE(waitFor([&] { return w.isNull(); })) << name.toStdString() << " was not closed";
            if (!w.isNull()) Forms::unload(name);
            ASSERT_TRUE(calc->isVisible());
        }
    }
    EXPECT_TRUE(waitFor([this] { return fullyActive(calc); }));
}

// (h) Every paste reads the source Qt reads for it: Ctrl+V and Shift+Insert the clipboard,
// Ctrl+Shift+Insert and the middle button the selection. With the clipboard only, the selection
// only or neither holding a text (held by another program, or no owner at all as after a fresh
// login), each paste into every multi-line box and into the display pastes that source's text or
// nothing, and the program keeps running (a crash comes some seconds after the key).
TEST_F(Desktop, EveryPasteTakesItsOwnSourceAndNoneEndsTheProgram) {
    enum Paste { CtrlV, ShiftInsert, CtrlShiftInsert, Middle };
    const struct {
        Paste paste;
        const char* name;
        bool selection;  // reads the selection
    } pastes[] = {{CtrlV, "ctrl+v", false},
                  {ShiftInsert, "shift+Insert", false},
                  {CtrlShiftInsert, "ctrl+shift+Insert", true},
                  {Middle, "the middle button", true}};
    const QString clipText = QStringLiteral("34"), selText = QStringLiteral("56");
    const struct {
        const char* what;
        bool clipboard, selection;
    } states[] = {{"the clipboard only", true, false}, {"the selection only", false, true}, {"neither", false, false}};

    // Another program holds the text, as a user's editor would; it lets go when the owner is cleared.
    std::vector<std::unique_ptr<QProcess>> holders;
    auto hold = [&](const char* selection, const QString& text) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"), QLatin1String(selection)});
        ASSERT_TRUE(p->waitForStarted()) << "xclip is missing (scripts/setup installs it)";
        p->write(text.toLatin1());
        p->closeWriteChannel();
        holders.push_back(std::move(p));
    };
    auto setState = [&](bool clipboard, bool selection) {
        hand().emptyClipboard();
        ASSERT_FALSE(hand().clipboardHasOwner());
        if (clipboard) hold("clipboard", clipText);
        if (selection) hold("primary", selText);
        ASSERT_TRUE(waitFor([&] {
            return hand().owns("CLIPBOARD") == clipboard && hand().owns("PRIMARY") == selection;
        })) << "the clipboard holder never took it";
    };
    auto send = [](Paste paste, const QWidget* target, const char* name) {
        if (paste == Middle) {
            hand().press(centre(target), 2);
            hand().send();
            EXPECT_TRUE(waitFor([] { return QGuiApplication::mouseButtons() == Qt::MiddleButton; }));
            hand().release(2);
            hand().send();
            EXPECT_TRUE(waitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }));
        } else {
            key(QLatin1String(name));
        }
        keysArrived();
    };
    auto expected = [&](const auto& state, const auto& paste) {
        if (paste.selection) return state.selection ? selText : QString();
        return state.clipboard ? clipText : QString();
    };

    const struct {
        const char* window;
        const char* box;
        const char* opener;  // the button that shows the box, if it starts hidden
    } boxes[] = {{"Calculator", "rd1", nullptr},  // the tape
                 {"dessins", "npi", "Command2"},   // the digits of pi
                 {"fmeta", "dd", "Command4"},      // the dictionary
                 {"ftpe", "r", "Command2"},        // the molar mass
                 {"lceb", "r", nullptr},
                 {"fg", "f1", nullptr}};
    for (const auto& b : boxes) {
        const QString name = QLatin1String(b.window);
        SCOPED_TRACE(name.toStdString() + "." + b.box);
        Form* w = name == QLatin1String("Calculator") ? calc : open(name);
        ASSERT_NE(w, nullptr);
        if (b.opener) click(ctl<QWidget>(w, QLatin1String(b.opener)));
        auto* box = ctl<QPlainTextEdit>(w, QLatin1String(b.box));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(waitFor([box] { return box->isVisible(); })) << "the box is not shown";
        ASSERT_FALSE(box->isReadOnly());
        click(box);
        ASSERT_TRUE(waitFor([box] { return box->hasFocus(); }));
        for (const auto& state : states) {
            ASSERT_NO_FATAL_FAILURE(setState(state.clipboard, state.selection));
            for (const auto& paste : pastes) {
                say(QStringLiteral("%1.%2, %3, %4").arg(name, QLatin1String(b.box), QLatin1String(state.what),
                                                         QLatin1String(paste.name)));
                box->setPlainText(QStringLiteral("12"));
                box->moveCursor(QTextCursor::End);
                send(paste.paste, box, paste.name);
                // The middle button pastes where it clicks, the keys at the caret.
                const QString got = box->toPlainText(), p = expected(state, paste);
                EXPECT_TRUE(got == QStringLiteral("12") + p || got == p + QStringLiteral("12"))
                    << state.what << ", " << paste.name << ": " << got.toStdString();
            }
        }
        if (w != calc) Forms::unload(name);
    }

    // The display: after "7 +", a pasted text is the next number; nothing pasted leaves the 7.
    auto* display = ctl<QLineEdit>(calc, QStringLiteral("readout"));
    ASSERT_NE(display, nullptr);
    CalcEngine& engine = qobject_cast<Calculator*>(calc)->engine();
    ASSERT_TRUE(waitFor([this] { return fullyActive(calc); }));
    for (const auto& state : states) {
        ASSERT_NO_FATAL_FAILURE(setState(state.clipboard, state.selection));
        for (const auto& paste : pastes) {
            say(QStringLiteral("readout, %1, %2").arg(QLatin1String(state.what), QLatin1String(paste.name)));
            engine.clear();
            engine.digit(7);
            engine.operator_key(QStringLiteral("+"));
            const QString before = display->text();
            if (!display->hasFocus()) {
                click(display);
                ASSERT_TRUE(waitFor([display] { return display->hasFocus(); }));
            }
            send(paste.paste, display, paste.name);
            const QString p = expected(state, paste);
            EXPECT_EQ(display->text(), p.isEmpty() ? before : p) << state.what << ", " << paste.name;
            if (!p.isEmpty()) {
                engine.operator_key(QStringLiteral("="));
                EXPECT_EQ(display->text(), QString::number(7 + p.toInt())) << state.what << ", " << paste.name;
            }
        }
    }
    // A late crash of the last pastes shows now.
    QTest::qWait(3000);
    hand().emptyClipboard();
    for (auto& p : holders) p->waitForFinished(kWaitMs);
}

// (i) Two quick clicks, 70 ms apart (a double click for Qt), count as two: a Blocks piece turns
// twice, and Ctrl+click on a hole of Solitaire undoes two moves.
TEST_F(Desktop, EveryQuickClickCounts) {
    // The second press must have come as a double click, or the test shows nothing.
    struct DoubleClicks : QObject {
        int seen = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonDblClick) ++seen;
            return QObject::eventFilter(o, e);
        }
    } doubles;
    qApp->installEventFilter(&doubles);
    auto twoQuickClicks = [](QPoint at) {
        hand().click(at);
        hand().click(at, 1, 70);
        hand().send();
    };
    {
        auto* w = qobject_cast<blocs*>(open(QStringLiteral("blocs")));
        ASSERT_NE(w, nullptr);
        w->New_Game();
        w->tmrFall->setInterval(3600 * 1000);  // the piece stays where the test puts it
        blocks::Piece start = blocks::creation(2);
        for (blocks::Block& b : start.b) b.row += 8;
        w->engine.piece = start;
        w->Move_Blocks();
        // The pointer shifts the piece as it goes (to the cell clicked), so the turns are told
        // by the piece's state: 1 to 4 for this one.
        const ImageControl* cell = w->Grid_Image[blocks::Engine::Convert_2D_to_1D(blocks::kRows, blocks::kStartCol)];
        settle(cell);
        doubles.seen = 0;
        twoQuickClicks(centre(cell));
        EXPECT_TRUE(waitFor([w] { return w->engine.piece.state == 3; }))
            << "the piece is in state " << w->engine.piece.state << " after two quick clicks from state 1";
        QTest::qWait(200);
        EXPECT_EQ(w->engine.piece.state, 3);
        EXPECT_GE(doubles.seen, 1) << "the clicks were not quick enough to make a double click";
        Forms::unload(QStringLiteral("blocs"));
    }
    {
        auto* w = qobject_cast<solitaire*>(open(QStringLiteral("solitaire")));
        ASSERT_NE(w, nullptr);
        // The centre taken off, then two jumps: 10 over 17 into the centre, 31 over it into 17.
        w->imgMarble_DragOver(24);
        w->imgHole_DragDrop(24);
        w->imgMarble_DragOver(10);
        w->imgHole_DragDrop(24);
        w->imgMarble_DragOver(31);
        w->imgHole_DragDrop(17);
        ASSERT_EQ(w->game.marblesLeft(), 30);
        ImageControl* hole = w->imgHole[10];
        ASSERT_TRUE(waitFor([&] { return hole->isVisible() && !w->imgMarble[10]->isVisible(); }));
        settle(hole);
        doubles.seen = 0;
        hand().hold("Control_L", true);
        twoQuickClicks(centre(hole));
        hand().hold("Control_L", false);
        hand().send();
        EXPECT_TRUE(waitFor([w] { return w->game.marblesLeft() == 32; }))
            << "marbles after two undos: " << w->game.marblesLeft();
        EXPECT_GE(doubles.seen, 1) << "the clicks were not quick enough to make a double click";
        Forms::unload(QStringLiteral("solitaire"));
    }
    qApp->removeEventFilter(&doubles);
}

// (j) The cells drawn in the game of life stay when the user goes to the main window and comes back.
TEST_F(Desktop, TheGameOfLifeKeepsItsCellsWhenTheUserComesBack) {
    auto* w = qobject_cast<evolution*>(open(QStringLiteral("evolution")));
    ASSERT_NE(w, nullptr);
    QPoint mainSpot = mainTitleBesides(w);
    if (mainSpot.isNull()) {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        w->windowHandle()->setFramePosition(QPoint(area.right() + 1 - w->frameGeometry().width(), w->frameGeometry().top()));
        ASSERT_TRUE(waitFor([&] { return !(mainSpot = mainTitleBesides(w)).isNull(); }));
    }
    settle(w);
    auto at = [w](int x, int y) {
        const LabelControl* c = w->t[life::label_index(x, y, w->grille.size())];
        return w->surface->mapToGlobal(
            w->surface->toPixels(c->Left() + c->Width() / 2, c->Top() + c->Height() / 2).toPoint());
    };
    // Drawn as the user does: the left button held over a row of cells.
    hand().press(at(3, 5));
    hand().send();
    for (int x = 4; x <= 7; ++x) {
        hand().move(at(x, 5));
        hand().send();
        ASSERT_TRUE(waitFor([&] { return w->grille.at(x, 5) == 1; })) << "cell " << x << " not drawn";
    }
    hand().release();
    hand().send();
    const int drawn = w->grille.live();
    ASSERT_GE(drawn, 4);

    hand().click(mainSpot);
    hand().send();
    ASSERT_TRUE(waitFor([this] { return fullyActive(calc) && Forms::active() == calc; }));
    hand().click(titleBar(w));
    hand().send();
    ASSERT_TRUE(waitFor([w] { return fullyActive(w) && Forms::active() == w; }));
    QTest::qWait(300);  // the activation lays the grid out, yielding on the way
    EXPECT_EQ(w->grille.live(), drawn);
    for (int x = 4; x <= 7; ++x) {
        EXPECT_EQ(w->grille.at(x, 5), 1) << "cell " << x;
        EXPECT_EQ(w->t[life::label_index(x, 5, w->grille.size())]->BackColor(), 0x0000FFUL) << "cell " << x;
    }
}

// (k) The windows kept out of the taskbar carry the state that taskbars skip, as the window
// manager keeps it, also when shown again; the others, the main window first, do not.
TEST_F(Desktop, WindowsKeptOutOfTheTaskbarCarryItsSkipState) {
    const QStringList keptOut = {"plan", "dessins", "fg", "evolution", "jeux1", "bio", "blocs", "alien", "lceb", "fkath"};
    const QString skip = QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR");
    EXPECT_FALSE(hand().states(xId(calc)).contains(skip)) << "the main window";
    for (const QString& name : Forms::registeredNames()) {
        // The needle window, opened by the triangle window only, is left to that window.
        if (name == QLatin1String("Calculator") || name == QLatin1String("fspi")) continue;
        SCOPED_TRACE(name.toStdString());
        QPointer<Form> w = open(name);
        ASSERT_TRUE(w);
        const bool out = keptOut.contains(name);
        EXPECT_EQ(hand().states(xId(w)).contains(skip), out) << hand().states(xId(w)).join(' ').toStdString();
        if (out) {
            w->hide();
            ASSERT_TRUE(waitFor([&] { return w && !w->isVisible() && xActive() != xId(w); }));
            Forms::show(name);
            ASSERT_TRUE(waitFor([&] { return w && fullyActive(w); })) << "shown again";
            EXPECT_TRUE(hand().states(xId(w)).contains(skip)) << "shown again";
        }
        Forms::unload(name);
        waitFor([&] { return w.isNull(); });
    }
}

// (l) One mistake, one word: a range of the plotter that does not read, left by a click on
// "Tracer !", is said once, by the click, which is not lost under a box raised as the focus left.
TEST_F(Desktop, ABadRangeLeftForThePlotIsSaidOnce) {
    Form* w = open(QStringLiteral("fg"));
    ASSERT_NE(w, nullptr);
    auto* x2 = ctl<QLineEdit>(w, QStringLiteral("x2"));
    click(x2);
    ASSERT_TRUE(waitFor([x2] { return x2->hasFocus(); }));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("10a"));
    ASSERT_TRUE(waitFor([x2] { return x2->text() == QLatin1String("10a"); }));
    // Every box that opens is read and answered once it is the active window.
    QStringList said;
    QPointer<QMessageBox> answered;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QMessageBox* box = openBox();
        if (!box || box == answered || !box->isVisible() || QApplication::activeWindow() != box ||
            xActive() != xId(box))
            return;
        answered = box;
        said << box->text();
        key(QStringLiteral("Return"));
    });
    driver.start();
    auto* plot = ctl<QAbstractButton>(w, QStringLiteral("Command1"));
    int clicks = 0;
    QObject::connect(plot, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    click(plot);
    EXPECT_TRUE(waitFor([&] { return !said.isEmpty() && !openBox(); })) << "nothing was said";
    QTest::qWait(1500);  // a second box would show by now
    EXPECT_TRUE(waitFor([] { return !openBox(); }));
    driver.stop();
    EXPECT_EQ(said.join(QLatin1String(" | ")).toStdString(), "Intervalle incorrect");
    EXPECT_EQ(clicks, 1) << "the click on \"Tracer !\" was lost";
    Forms::unload(QStringLiteral("fg"));
}

// (m) A box the window manager minimizes (openbox gives boxes a minimize button, and takes the
// window under the box along) comes back at once with that window, and answers: nothing is left
// blocked out of sight, not even behind a window kept out of the taskbar.
TEST_F(Desktop, AMinimizedBoxComesBackWithItsWindow) {
    const QString hidden = QStringLiteral("_NET_WM_STATE_HIDDEN");
    const struct {
        const char* window;
        bool input;  // an InputBox rather than a MsgBox
    } cases[] = {{"Calculator", false}, {"bio", true}};
    for (const auto& c : cases) {
        const QString name = QLatin1String(c.window);
        SCOPED_TRACE(name.toStdString());
        Form* w = name == QLatin1String("Calculator") ? calc : open(name);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitFor([w] { return fullyActive(w); }));
        // The box runs its own loop under the call: the steps come from a timer inside it.
        struct Minimized : QObject {
            bool seen = false;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::WindowStateChange && static_cast<QWidget*>(o)->isMinimized()) seen = true;
                return false;
            }
        } minimized;
        enum { Waiting, Minimizing, Answered, GaveUp } step = Waiting;
        QElapsedTimer since;
        QTimer driver;
        driver.setInterval(50);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || step == Answered || step == GaveUp) return;
            if (step == Waiting) {
                if (!box->isVisible() || QApplication::activeWindow() != box || xActive() != xId(box)) return;
                box->installEventFilter(&minimized);
                hand().minimize(xId(box));
                step = Minimizing;
                since.start();
                return;
            }
            const bool back = minimized.seen && !box->isMinimized() && QApplication::activeWindow() == box &&
                              xActive() == xId(box) && !hand().states(xId(box)).contains(hidden) &&
                              !hand().states(xId(w)).contains(hidden) && !w->isMinimized();
            if (back) {
                step = Answered;
                key(QStringLiteral("Return"));
            } else if (since.elapsed() > kWaitMs) {
                step = GaveUp;
                box->close();
            }
        });
        driver.start();
        if (c.input) vb::InputBox(QStringLiteral("Nom ?"), {}, QStringLiteral("Marie"));
        else vb::MsgBox(QStringLiteral("La fonction n'est pas définie en ce point"), vb::vbOKOnly);
        driver.stop();
        EXPECT_TRUE(minimized.seen) << "the window manager never minimized the box";
        EXPECT_EQ(step, Answered) << "the box or its window stayed minimized; the window's states: "
                                  << hand().states(xId(w)).join(' ').toStdString();
        // Brought back whole: the window can be used again.
        EXPECT_TRUE(waitFor([w] { return fullyActive(w); })) << "the window did not come back active";
        if (w != calc) Forms::unload(name);
    }
}

// (n) A window minimized by the window manager comes back from its launcher button: one kept out
// of the taskbar has no other way back.
TEST_F(Desktop, AMinimizedWindowComesBackFromItsLauncherButton) {
    showPage(QStringLiteral("fj"), QStringLiteral("pp13"));
    int index = -1;
    for (int i = 0; i < 40 && index < 0; ++i)
        if (Calculator::launcher_window(i) == QLatin1String("bio")) index = i;
    ASSERT_GE(index, 0);
    auto* button = ctl<QWidget>(calc, Form::element(QStringLiteral("cjeux"), index));
    QPointer<Form> w = open(QStringLiteral("bio"));
    ASSERT_TRUE(w);
    hand().minimize(xId(w));
    ASSERT_TRUE(waitFor([&] { return w && w->isMinimized() && fullyActive(calc); })) << "bio was not minimized";
    click(button);
    EXPECT_TRUE(waitFor([&] { return w && !w->isMinimized() && fullyActive(w); })) << "bio did not come back";
    EXPECT_FALSE(hand().states(xId(w)).contains(QStringLiteral("_NET_WM_STATE_HIDDEN")));
}

// (o) An effect started again by a quick second click draws its run as a first click's run does:
// the number game's count ("CLS") and the progress of the sphere's sums ("Calcul !"), two clicks
// 120 ms apart, the second while the first run is under way. What the X server shows in the box
// that the run fills keeps changing from the start of the second run to its end.
TEST_F(Desktop, AnEffectStartedAgainDrawsItsRun) {
    const struct {
        const char* window;
        const char* button;
        const char* box;  // what the run fills
        std::function<void(Form*)> prepare;
        std::function<bool(Form*)> running;
    } cases[] = {
        {"lceb", "Command3", "c(6)", [](Form*) {}, [](Form* w) { return qobject_cast<lceb*>(w)->counting(); }},
        // The finest precision: the sums take a second or more.
        {"fmeta", "Command2", "r(4)", [](Form* w) { qobject_cast<fmeta*>(w)->sl[4]->setValue(10000); },
         [](Form* w) { return qobject_cast<fmeta*>(w)->running(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const QString name = QLatin1String(c.window);
        Form* w = open(name);
        ASSERT_NE(w, nullptr);
        c.prepare(w);
        auto* button = ctl<QWidget>(w, QLatin1String(c.button));
        auto* box = ctl<QWidget>(w, QLatin1String(c.box));
        settle(button);
        // The second release, and whether the first run was still under way when it came.
        struct Releases : QObject {
            int seen = 0;
            bool again = false;
            std::function<bool()> running;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::MouseButtonRelease && ++seen == 2) again = running();
                return QObject::eventFilter(o, e);
            }
        } releases;
        releases.running = [&] { return c.running(w); };
        button->installEventFilter(&releases);
        // The second run, from its start to its end, told by the clock.
        Clock::time_point started, ended;
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (releases.seen < 2 || ended != Clock::time_point()) return;
            const bool on = c.running(w);
            if (on && started == Clock::time_point()) started = Clock::now();
            if (!on && started != Clock::time_point()) ended = Clock::now();
        });
        // What the X server shows in the box, read from the first click on.
        ScreenWatch watch(QRect(box->mapToGlobal(QPoint(0, 0)), box->size()));
        // A first run short enough to be over before the second click shows nothing: again.
        bool again = false;
        for (int attempt = 0; attempt < 5 && !again; ++attempt) {
            ASSERT_TRUE(waitFor([&] { return !c.running(w); }));
            releases.seen = 0;
            started = ended = Clock::time_point();
            poll.start(1);
            hand().click(centre(button));
            hand().click(centre(button), 1, 120);
            hand().send();
            ASSERT_TRUE(waitFor([&] { return releases.seen == 2; })) << "the clicks never arrived";
            again = releases.again;
            ASSERT_TRUE(waitFor([&] { return ended != Clock::time_point(); }, 30000)) << "the second run never ended";
            poll.stop();
        }
        button->removeEventFilter(&releases);
        ASSERT_TRUE(again) << "the second click never came during the first run";
        const auto seen = watch.between(started, ended);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(ended - started).count();
        say(QStringLiteral("%1: the second run lasted %2 ms; the box changed %3 times in %4 readings, standing "
                           "still up to %5 ms")
                .arg(name)
                .arg(ms)
                .arg(seen.changes)
                .arg(seen.readings)
                .arg(seen.longestStillMs));
        EXPECT_GE(seen.changes, 5) << "the box stood still during the second run";
        Forms::unload(name);
    }
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (ctest's discovery) needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (!inLane() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}

// (p) The keyboard as a user types: the main window opens with the focus on no key that Enter
// would press to end the program; after "x" a click left of the digits and "21" enter 21, not 12;
// Enter in the display hands the focus to "=" and a second Enter (also the keypad's) computes.
TEST_F(Desktop, TypedNumbersAndEnterOnTheKeypad) {
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->objectName(), QStringLiteral("off")) << "the main window opens with the focus on OFF";
    auto* readout = ctl<QLineEdit>(calc, QStringLiteral("readout"));
    auto* times = ctl<QWidget>(calc, QStringLiteral("Operator(2)"));
    auto* equals = ctl<QWidget>(calc, QStringLiteral("Operator(4)"));
    auto* cancel = ctl<QWidget>(calc, QStringLiteral("Cancel"));
    // At the display's left edge, where the right-aligned digits are not.
    auto clickLeftOfTheDigits = [&] {
        settle(readout);
        hand().click(readout->mapToGlobal(QPoint(4, readout->height() / 2)));
        hand().send();
        ASSERT_TRUE(waitFor([&] { return readout->hasFocus(); })) << "the display did not take the focus";
    };
    for (const char* enter : {"Return", "KP_Enter"}) {
        SCOPED_TRACE(enter);
        click(cancel);
        clickLeftOfTheDigits();
        type(QStringLiteral("2"));
        ASSERT_TRUE(waitFor([&] { return readout->text() == QLatin1String("2"); })) << readout->text().toStdString();
        click(times);
        clickLeftOfTheDigits();
        type(QStringLiteral("21"));
        keysArrived();
        EXPECT_EQ(readout->text(), QStringLiteral("21"));
        key(QLatin1String(enter));
        EXPECT_TRUE(waitFor([&] { return equals->hasFocus(); })) << "Enter left the focus on " << nameOf(QApplication::focusWidget()).toStdString();
        keysArrived();  // the key let go before the next press, as a user's hand does
        key(QLatin1String(enter));
        EXPECT_TRUE(waitFor([&] { return readout->text() == QLatin1String("42"); })) << readout->text().toStdString();
    }
    EXPECT_TRUE(calc->isVisible());
}

// (q) Tab and Shift+Tab as the user presses them: in the main window (compact, each page, the
// launcher), the number game and the hollow-sphere window (the sphere, the dictionary, the sphere
// again), Tab goes round controls the user sees, Shift+Tab is its exact reverse, and no text box
// takes a tab: the tape's hint, the solution box and the definition keep their texts.
namespace {
// The middle of `w` is shown inside its window, and a click there would reach `w`.
bool seesMiddle(const QWidget* w) {
    if (!w->isVisible()) return false;
    const QWidget* top = w->window();
    const QPoint middle = w->mapTo(top, w->rect().center());
    const QWidget* hit = top->rect().contains(middle) ? top->childAt(middle) : nullptr;
    return hit == w || (hit && w->isAncestorOf(hit));
}

QString stopNames(const QList<QWidget*>& stops) {
    QStringList out;
    for (const QWidget* w : stops) {
        while (w && w->objectName().isEmpty()) w = w->parentWidget();
        out << (w ? w->objectName() : QStringLiteral("?"));
    }
    return out.join(QLatin1Char(' '));
}

// The texts of the window's multi-line boxes.
QStringList boxTexts(const QWidget* window) {
    QStringList out;
    for (const auto* e : window->findChildren<QPlainTextEdit*>())
        out << e->objectName() + QLatin1Char('=') + e->toPlainText();
    return out;
}

// The window's text boxes, one-line and multi-line, that hold a tab.
QStringList withTabs(const QWidget* window) {
    QStringList out;
    for (const auto* e : window->findChildren<QLineEdit*>())
        if (e->text().contains(QLatin1Char('\t'))) out << e->objectName();
    for (const auto* e : window->findChildren<QPlainTextEdit*>())
        if (e->toPlainText().contains(QLatin1Char('\t'))) out << e->objectName();
    return out;
}
}  // namespace

TEST_F(Desktop, TabGoesRoundWhatTheUserSees) {
    // Walks `w` with the key until the focus comes back where it began.
    auto walk = [](Form* w, bool forward) {
        QList<QWidget*> stops;
        QWidget* start = QApplication::focusWidget();
        EXPECT_TRUE(start && start->window() == w) << "no focus in " << w->Name().toStdString();
        if (!start) return stops;
        for (int n = 0; n < 400; ++n) {
            QWidget* before = QApplication::focusWidget();
            key(QLatin1String(forward ? "Tab" : "shift+Tab"));
            if (!waitFor([before] { return QApplication::focusWidget() != before; }, 2000)) {
                ADD_FAILURE() << "the focus stood still at " << stopNames({before}).toStdString();
                break;
            }
            stops << QApplication::focusWidget();
            if (stops.last() == start) break;
        }
        return stops;
    };
    auto check = [&walk](Form* w, const QString& view, const std::function<void(const QList<QWidget*>&)>& more) {
        SCOPED_TRACE(QString(w->Name() + QLatin1Char(' ') + view).toStdString());
        ASSERT_TRUE(waitFor([w] { return fullyActive(w); }));
        // A page shown over the clicked page button takes the focus off it.
        EXPECT_TRUE(waitFor([] { return QApplication::focusWidget() && seesMiddle(QApplication::focusWidget()); }))
            << "the focus stays where the user does not see it: " << stopNames({QApplication::focusWidget()}).toStdString();
        const QStringList texts = boxTexts(w);
        QWidget* start = QApplication::focusWidget();
        const QList<QWidget*> ring = walk(w, true);
        ASSERT_FALSE(ring.isEmpty());
        say(QStringLiteral("%1 %2: %3 stops").arg(w->Name(), view).arg(ring.size()));
        ASSERT_EQ(ring.last(), start) << "the round never closes: " << stopNames(ring).toStdString();
        for (QWidget* stop : ring) {
            EXPECT_EQ(stop->window(), w) << stopNames({stop}).toStdString();
            EXPECT_TRUE(seesMiddle(stop)) << stopNames({stop}).toStdString() << " is not shown";
        }
        QList<QWidget*> back = walk(w, false);
        ASSERT_FALSE(back.isEmpty());
        std::reverse(back.begin(), back.end() - 1);
        EXPECT_EQ(stopNames(back), stopNames(ring));
        EXPECT_EQ(boxTexts(w), texts) << "a multi-line box took a key";
        EXPECT_EQ(withTabs(w), QStringList());
        more(ring);
    };
    auto inside = [](const QWidget* panel, const QList<QWidget*>& ring) {
        return std::any_of(ring.begin(), ring.end(), [panel](const QWidget* s) { return panel->isAncestorOf(s); });
    };

    auto* tape = ctl<QPlainTextEdit>(calc, QStringLiteral("rd1"));
    auto* pages = ctl<QWidget>(calc, QStringLiteral("page_1"));
    auto* tapeNext = ctl<QWidget>(calc, QStringLiteral("Command13"));
    ASSERT_TRUE(tape->toPlainText().startsWith(QLatin1String("F1"))) << tape->toPlainText().toStdString();
    auto throughTheTape = [&](const QList<QWidget*>& ring) {
        const qsizetype at = ring.indexOf(tape);
        ASSERT_GE(at, 0) << stopNames(ring).toStdString();
        EXPECT_EQ(ring.value((at + 1) % ring.size()), tapeNext) << "Tab stayed in the tape";
    };
    check(calc, QStringLiteral("compact"), [&](const QList<QWidget*>& ring) {
        throughTheTape(ring);
        EXPECT_FALSE(inside(pages, ring));
    });
    showPage(QStringLiteral("page_1"), QStringLiteral("pp11"));
    check(calc, QStringLiteral("page 1"), [&](const QList<QWidget*>& ring) {
        throughTheTape(ring);
        EXPECT_TRUE(inside(pages, ring));
    });
    showPage(QStringLiteral("p_2"), QStringLiteral("pp12"));
    check(calc, QStringLiteral("page 2"), [&](const QList<QWidget*>& ring) {
        throughTheTape(ring);
        EXPECT_FALSE(inside(pages, ring));
        EXPECT_TRUE(inside(ctl<QWidget>(calc, QStringLiteral("p_2")), ring));
    });
    showPage(QStringLiteral("fj"), QStringLiteral("pp23"));
    check(calc, QStringLiteral("launcher"), [&](const QList<QWidget*>& ring) {
        EXPECT_FALSE(inside(pages, ring));
        EXPECT_TRUE(inside(ctl<QWidget>(calc, QStringLiteral("fj")), ring));
    });

    auto* game = qobject_cast<lceb*>(open(QStringLiteral("lceb")));
    ASSERT_NE(game, nullptr);
    click(game->Command1);  // a solution in the box
    ASSERT_TRUE(waitFor([game] { return !game->r->toPlainText().isEmpty() && fullyActive(game); }));
    check(game, QString(), [&](const QList<QWidget*>& ring) {
        const qsizetype box = ring.indexOf(game->r);
        ASSERT_GE(box, 0) << stopNames(ring).toStdString();
        for (int k = 0; k < 9; ++k) EXPECT_TRUE(ring.indexOf(game->s3[k]) >= 0) << "row " << k << " not reached";
    });
    Forms::unload(QStringLiteral("lceb"));

    auto* sphere = qobject_cast<fmeta*>(open(QStringLiteral("fmeta")));
    ASSERT_NE(sphere, nullptr);
    check(sphere, QStringLiteral("sphere"), [&](const QList<QWidget*>& ring) { EXPECT_FALSE(inside(sphere->dico, ring)); });
    click(sphere->Command4);
    ASSERT_TRUE(waitFor([sphere] { return sphere->dico->isVisible() && sphere->mc->isHidden(); }));
    check(sphere, QStringLiteral("dictionary"), [&](const QList<QWidget*>& ring) {
        EXPECT_TRUE(ring.contains(static_cast<QWidget*>(sphere->ld)) && ring.contains(static_cast<QWidget*>(sphere->dd))) << stopNames(ring).toStdString();
    });
    click(sphere->Command3);
    ASSERT_TRUE(waitFor([sphere] { return sphere->dico->isHidden() && sphere->mc->isVisible(); }));
    check(sphere, QStringLiteral("sphere again"), [&](const QList<QWidget*>& ring) { EXPECT_FALSE(inside(sphere->dico, ring)); });
    // Typed now, nothing lands in the hidden definition.
    type(QStringLiteral("abc"));
    keysArrived();
    EXPECT_FALSE(sphere->dd->toPlainText().contains(QLatin1String("abc")));
}

// The window manager's close of a window while a box is open: Qt drops it, since the box blocks
// the window. A box that opens on its own as the user closes the main window (a setting saved
// just before could not be written, the disk being full) must not swallow the close: once the
// box is answered the program ends, the failure said once. A window that refuses its close
// (here a stand-in) is asked, and stays.
TEST_F(Desktop, ACloseThatComesWithABoxIsCarriedOutOnceTheBoxIsAnswered) {
    struct Refusing : Form {
        Refusing() : Form(QStringLiteral("refusing")) { resize(300, 200); }
        void Form_QueryUnload(int& Cancel, int) override {
            ++asked;
            Cancel = 1;
        }
        int asked = 0;
    };
    Forms::registerForm(QStringLiteral("refusing"), [] { return new Refusing; });
    int ends = 0;
    const auto endHook = Calculator::end_program_hook();
    Calculator::end_program_hook() = [&ends] { ++ends; };

    // While the box is open: the window manager closes `target`, then the box is answered.
    int boxes = 0;
    bool boxShown = false;
    QTimer counter;  // each box that opens, counted once
    counter.setInterval(20);
    QObject::connect(&counter, &QTimer::timeout, [&] {
        const bool now = openBox() && openBox()->isVisible();
        if (now && !boxShown) ++boxes;
        boxShown = now;
    });
    counter.start();
    auto closeDuringBox = [&](QWidget* target, const std::function<void()>& raise) {
        bool answered = false, closing = false;
        QTimer driver;
        driver.setInterval(50);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QMessageBox* box = openBox();
            if (answered || !box || !box->isVisible() || QApplication::activeWindow() != box) return;
            if (!closing) {
                closing = true;
                hand().close(xId(target));
                return;
            }
            answered = true;
            key(QStringLiteral("Return"));
        });
        driver.start();
        raise();
        EXPECT_TRUE(waitFor([&] { return answered; })) << "no box appeared";
        EXPECT_TRUE(waitFor([] { return !openBox(); })) << "the box did not close";
        driver.stop();
    };

    auto* refusing = static_cast<Refusing*>(open(QStringLiteral("refusing")));
    ASSERT_NE(refusing, nullptr);
    closeDuringBox(refusing, [] {
        QTimer::singleShot(0, qApp, [] { vb::MsgBox(QStringLiteral("Une boîte"), vb::vbOKOnly); });
    });
    QTest::qWait(500);
    EXPECT_EQ(refusing->asked, 1) << "the close asked during the box was not carried out";
    EXPECT_TRUE(Forms::find(QStringLiteral("refusing")) && refusing->isVisible()) << "the window did not refuse";
    EXPECT_EQ(ends, 0);
    refusing->hide();  // it refuses every close: out of the way until the test's end

    boxes = 0;
    vb::setWriteFailHook([](vb::WriteStep step) { return step == vb::WriteStep::Sync ? ENOSPC : 0; });
    closeDuringBox(calc, [] { vb::SaveSetting(QStringLiteral("QUOR_KV"), QStringLiteral("init"), QStringLiteral("kk"), QStringLiteral("114")); });
    EXPECT_TRUE(waitFor([&] { return ends == 1; })) << "the main window stayed";
    QTest::qWait(300);
    vb::setWriteFailHook(nullptr);
    Calculator::end_program_hook() = endHook;
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(boxes, 1) << "the failure was said more than once";
}

// (r) The focus stays where the user puts it. "Plus !" raises the angles over itself: the focus
// goes to the latitude's degrees (two Down presses leave the constants alone) and back to
// "Plus !" when "x" closes them, by the mouse and by the keys; the plotter's Fourier panel takes
// it off its button and never leaves it on the chart. A look pressed while typing in the "n" box
// leaves the typing there, in French and in English: Enter presses no key.
namespace {
bool focusIs(const QWidget* w) {
    return waitFor([w] { return QApplication::focusWidget() == w; }, 3000);
}
std::string focusName() { return stopNames({QApplication::focusWidget()}).toStdString(); }
}  // namespace

TEST_F(Desktop, APanelTakesTheFocusAndGivesItBack) {
    showPage(QStringLiteral("page_1"), QStringLiteral("pp11"));
    auto* plus = ctl<QWidget>(calc, QStringLiteral("Command14"));
    auto* degrees = ctl<QLineEdit>(calc, QStringLiteral("ad"));
    auto* close = ctl<QWidget>(calc, QStringLiteral("Command16"));
    auto* constants = ctl<QComboBox>(calc, QStringLiteral("chl1"));
    click(plus);
    ASSERT_TRUE(waitFor([degrees] { return degrees->isVisible(); }));
    EXPECT_TRUE(focusIs(degrees)) << focusName();
    key(QStringLiteral("Down"));
    key(QStringLiteral("Down"));
    keysArrived();
    EXPECT_EQ(constants->currentIndex(), -1);
    click(close);
    EXPECT_TRUE(focusIs(plus)) << focusName();
    // The keys alike: Enter on "Plus !", Tab round to "x", Space.
    key(QStringLiteral("Return"));
    EXPECT_TRUE(focusIs(degrees)) << focusName();
    for (int n = 0; n < 60 && QApplication::focusWidget() != close; ++n) {
        key(QStringLiteral("Tab"));
        keysArrived();
        EXPECT_NE(QApplication::focusWidget(), plus) << "a Tab stop under the angles";
    }
    ASSERT_EQ(QApplication::focusWidget(), close) << focusName();
    key(QStringLiteral("space"));
    EXPECT_TRUE(focusIs(plus)) << focusName();
    EXPECT_FALSE(degrees->isVisible());

    Form* plotter = open(QStringLiteral("fg"));
    ASSERT_NE(plotter, nullptr);
    auto* fourier = ctl<QWidget>(plotter, QStringLiteral("Command3"));
    auto* panel = ctl<QWidget>(plotter, QStringLiteral("fourier"));
    auto* chart = ctl<QWidget>(plotter, QStringLiteral("ch1"));
    click(fourier);
    ASSERT_TRUE(waitFor([panel] { return panel->isVisible(); }));
    EXPECT_TRUE(waitFor([panel] { return panel->isAncestorOf(QApplication::focusWidget()); }, 3000)) << focusName();
    click(chart);
    keysArrived();
    EXPECT_TRUE(panel->isAncestorOf(QApplication::focusWidget())) << focusName();
    click(ctl<QWidget>(plotter, QStringLiteral("Command4")));
    EXPECT_TRUE(focusIs(fourier)) << focusName();
}

TEST_F(Desktop, ALookLeavesTheTypingInItsBox) {
    showPage(QStringLiteral("page_1"), QStringLiteral("pp11"));
    auto* readout = ctl<QLineEdit>(calc, QStringLiteral("readout"));
    auto* n = ctl<QLineEdit>(calc, QStringLiteral("n1"));
    auto* tape = ctl<QPlainTextEdit>(calc, QStringLiteral("rd1"));
    auto* memory = ctl<QComboBox>(calc, QStringLiteral("Combo1(7)"));
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        if (english) {
            click(ctl<QWidget>(calc, QStringLiteral("ln(1)")));
            ASSERT_TRUE(waitFor([] { return Module1::des_trad == 1; }));
        }
        click(readout);
        ASSERT_TRUE(focusIs(readout));
        key(QStringLiteral("ctrl+a"));
        type(QStringLiteral("42"));
        click(n);
        ASSERT_TRUE(focusIs(n)) << focusName();
        n->clear();
        const QString taped = tape->toPlainText();
        const int kept = memory->count();
        type(QStringLiteral("5"));
        key(QStringLiteral("F3"));
        type(QStringLiteral("7"));
        key(QStringLiteral("Return"));
        keysArrived();
        EXPECT_EQ(n->text(), QStringLiteral("57"));
        EXPECT_EQ(QApplication::focusWidget(), n) << focusName();
        EXPECT_EQ(tape->toPlainText(), taped);
        EXPECT_EQ(memory->count(), kept);
    }
}
