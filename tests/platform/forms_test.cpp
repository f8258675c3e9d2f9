#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "support/fixture.h"

namespace {
// A window that records its handlers.
struct Probe : Form {
    explicit Probe(const QString& name, QStringList* log) : Form(name), log(log) {
        edit = add(new QLineEdit, "Text1");
    }
    void Form_Load() override { *log << Name() + ".Load"; }
    void Form_Activate() override { *log << Name() + ".Activate"; }
    void Form_Deactivate() override { *log << Name() + ".Deactivate"; }
    void Form_Unload(int& cancel) override {
        *log << Name() + ".Unload";
        cancel = refuse ? 1 : 0;
    }
    void Form_KeyDown(int& code, int shift) override {
        *log << QString("KeyDown %1 %2").arg(code).arg(shift);
        if (code == 112) code = 0;  // F1 swallowed
    }
    void Form_KeyPress(int& ascii) override {
        *log << QString("KeyPress %1").arg(ascii);
        if (ascii == 'a') ascii = 'b';
    }
    void whileHeld(const std::function<void()>& handler) {
        Hold hold(this);
        handler();
    }
    QStringList* log;
    QLineEdit* edit;
    bool refuse = false;
};

void runPostedEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

struct Counter {
    int loads = 0;
};
}  // namespace

class FormsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        for (const char* n : {"one", "two"})
            Forms::registerForm(n, [this, n] { return new Probe(n, &log); });
    }
    QStringList log;
};

TEST_F(FormsTest, OneInstanceLoadedOnFirstUse) {
    Form* a = Forms::get("one");
    ASSERT_NE(a, nullptr);
    Forms::show("one");
    Forms::show("one");
    EXPECT_EQ(Forms::get("one"), a);
    EXPECT_EQ(log.count("one.Load"), 1);
    EXPECT_EQ(Forms::get("nothing"), nullptr);
    Forms::show("nothing");  // does nothing
}

TEST_F(FormsTest, UnloadThenShowLoadsAgainAndStateSurvives) {
    Forms::get("one");
    Forms::state<Counter>().loads = 5;
    EXPECT_TRUE(Forms::unload("one"));
    EXPECT_EQ(Forms::find("one"), nullptr);
    EXPECT_EQ(log.last(), "one.Unload");
    Forms::show("one");
    EXPECT_EQ(log.count("one.Load"), 2);
    EXPECT_EQ(Forms::state<Counter>().loads, 5);
}

TEST_F(FormsTest, AWindowClosedUnderAYieldingHandlerIsDeletedOnceItReturns) {
    auto* p = static_cast<Probe*>(Forms::get("one"));
    const QPointer<Form> w(p);
    p->whileHeld([&] {
        EXPECT_TRUE(Forms::unload("one"));
        runPostedEvents();
        EXPECT_FALSE(w.isNull()) << "deleted under its own handler";
        p->whileHeld([] {});  // an inner handler's end does not delete it either
        runPostedEvents();
        EXPECT_FALSE(w.isNull());
        EXPECT_TRUE(p->closed());
    });
    runPostedEvents();
    EXPECT_TRUE(w.isNull()) << "the held deletion was lost";
}

// The user closes a window while a handler yields, and something run in that yield yields
// again (the main window's activation does): the window must outlive every handler up the
// stack, held or not, and go once the event loop runs on its own.
TEST_F(FormsTest, AWindowClosedDuringAYieldOutlivesTheHandlersUpTheStack) {
    vb::setDoEventsEnabled(true);
    const QPointer<Form> w(Forms::get("one"));
    QTimer::singleShot(0, [] {
        Forms::unload("one");
        vb::DoEvents();
    });
    vb::DoEvents();
    EXPECT_FALSE(w.isNull()) << "freed under the handler's first yield";
    vb::DoEvents();
    EXPECT_FALSE(w.isNull()) << "freed under the handler's second yield";
    EXPECT_TRUE(w && w->closed());
    runPostedEvents();
    EXPECT_TRUE(w.isNull()) << "the held deletion was lost";
}

// One of the program's boxes does not take the activation from the window that raised it: no
// Deactivate while it is open, no Activate when it closes, whatever the window manager does
// meanwhile (when the box goes it may activate another of our windows, before or after the
// raising window came back). The user's own next move then runs the handlers as usual.
TEST_F(FormsTest, ABoxLeavesTheActivationWithTheWindowThatRaisedIt) {
    vb::setDialogHandler({});  // a real box, answered from inside its own loop
    enum class Then { HandedBack, UserClicks, ProgramShows };
    for (const Then then : {Then::HandedBack, Then::UserClicks, Then::ProgramShows}) {
        SCOPED_TRACE(static_cast<int>(then));
        Forms::restart();
        Form* a = Forms::get("one");
        Form* b = Forms::get("two");
        a->show();
        b->show();
        b->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([b] { return QApplication::activeWindow() == b; }, 2000));
        Forms::activated(a);
        log.clear();
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            answer.stop();
            Forms::activated(b);  // the window manager's moves while the box is open
            box->button(QMessageBox::Ok)->click();
        });
        answer.start(10);
        EXPECT_EQ(vb::MsgBox("Pas plus de 10 !"), vb::vbOK);
        Forms::activated(b);
        Forms::activated(a);
        Forms::activated(b);
        EXPECT_TRUE(QTest::qWaitFor([a] { return QApplication::activeWindow() == a; }, 2000)) << "not asked back";
        EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
        EXPECT_EQ(Forms::active(), a);
        switch (then) {
        case Then::HandedBack:
            EXPECT_TRUE(QTest::qWaitFor([] { return !Forms::handingBack(); }, 5000));
            EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
            Forms::activated(b);
            break;
        case Then::UserClicks:
            b->activateWindow();  // the window manager gives the clicked window the activation
            ASSERT_TRUE(QTest::qWaitFor([b] { return QApplication::activeWindow() == b; }, 2000));
            QTest::mouseClick(b, Qt::LeftButton);
            break;
        case Then::ProgramShows:
            Forms::show("two");
            EXPECT_TRUE(QTest::qWaitFor([b] { return QApplication::activeWindow() == b; }, 2000));
            break;
        }
        EXPECT_EQ(log, QStringList({"one.Deactivate", "two.Activate"}));
        EXPECT_EQ(Forms::active(), b);
    }
}

// The buttons of Qt's own boxes speak the session's language.
TEST_F(FormsTest, BoxButtonsSpeakTheSessionsLanguage) {
    const bool french = QLocale::system().language() == QLocale::French;
    QMessageBox box;
    const struct {
        QMessageBox::StandardButton button;
        const char *fr, *en;
    } cases[] = {{QMessageBox::Yes, "Oui", "Yes"}, {QMessageBox::No, "Non", "No"},
                 {QMessageBox::Cancel, "Annuler", "Cancel"}, {QMessageBox::Ok, "OK", "OK"}};
    for (const auto& c : cases)
        EXPECT_EQ(box.addButton(c.button)->text().remove(QLatin1Char('&')), QLatin1String(french ? c.fr : c.en));
}

TEST_F(FormsTest, UnloadCanBeRefused) {
    auto* p = static_cast<Probe*>(Forms::get("one"));
    p->refuse = true;
    EXPECT_FALSE(Forms::unload("one"));
    EXPECT_EQ(Forms::find("one"), p);
    p->close();  // the user's close goes through the same handlers
    EXPECT_EQ(Forms::find("one"), p);
}

TEST_F(FormsTest, EndProgramSkipsUnloadHandlers) {
    Forms::get("one");
    Forms::get("two");
    Forms::end_program();
    EXPECT_FALSE(log.contains("one.Unload"));
    EXPECT_FALSE(log.contains("two.Unload"));
    EXPECT_EQ(Forms::find("one"), nullptr);
}

TEST_F(FormsTest, ActivationOnlyMovesBetweenOurWindows) {
    Form* a = Forms::get("one");
    Form* b = Forms::get("two");
    log.clear();
    Forms::activated(a);
    Forms::activated(a);  // back from another program or from a message box: nothing
    Forms::activated(b);
    EXPECT_EQ(log, QStringList({"one.Activate", "one.Deactivate", "two.Activate"}));
}

TEST_F(FormsTest, ShowingAWindowActivatesIt) {
    Forms::show("one");
    QTRY_VERIFY_WITH_TIMEOUT(log.contains("one.Activate"), 2000);
}

// A window opens inside the screen's available area, moved up or left only as far as needed
// and never past the top or left edge; one that fits keeps its place.
TEST_F(FormsTest, WindowsOpenInsideTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        QPoint at;
        QSize size;
        QPoint expected;
    } cases[] = {
        {{40, 30}, {300, 200}, {40, 30}},
        {{area.right() - 100, area.bottom() - 50}, {300, 200}, {area.right() + 1 - 300, area.bottom() + 1 - 200}},
        {{40, area.bottom() - 50}, {300, 200}, {40, area.bottom() + 1 - 200}},
        {{-50, -30}, {300, 200}, {area.left(), area.top()}},
        {{60, 70}, {area.width() + 100, area.height() + 100}, {area.left(), area.top()}},
    };
    for (const auto& c : cases) {
        Forms::restart();
        Form* f = Forms::get("one");
        f->resize(c.size);
        f->move(c.at);
        Forms::show("one");
        EXPECT_EQ(f->pos(), c.expected) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(FormsTest, KeyPreviewSeesKeysFirstWithVbCodes) {
    auto* p = static_cast<Probe*>(Forms::get("one"));
    p->KeyPreview = true;
    log.clear();
    QTest::keyClick(p->edit, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_TRUE(log.contains("KeyDown 116 1"));
    QTest::keyClick(p->edit, Qt::Key_A);
    EXPECT_TRUE(log.contains("KeyDown 65 0"));
    EXPECT_TRUE(log.contains("KeyPress 97"));
    EXPECT_EQ(p->edit->text(), "b");  // the handler changed the character
    log.clear();
    QTest::keyClick(p->edit, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_TRUE(log.contains("KeyDown 101 0"));
    EXPECT_EQ(p->edit->text(), "b5");
    p->KeyPreview = false;
    log.clear();
    QTest::keyClick(p->edit, Qt::Key_C);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(p->edit->text(), "b5c");
}

// Enter and the keypad's Enter press a focused button as Space does, whether or not the window
// previews keys; a key the preview swallows presses nothing; a check box is no button to press.
TEST_F(FormsTest, EnterPressesTheFocusedButton) {
    struct Keys : Form {
        Keys() : Form("keys") {
            button = add(new QPushButton("Go"), "Command1");
            box = add(new QCheckBox("Box"), "Check1");
            place(button, 0, 0, 1200, 375);
            place(box, 0, 600, 1200, 285);
        }
        void Form_KeyDown(int& code, int) override {
            if (swallow && code == 13) code = 0;
        }
        QPushButton* button;
        QCheckBox* box;
        bool swallow = false;
    } w;
    int pressed = 0;
    QObject::connect(w.button, &QPushButton::clicked, [&pressed] { ++pressed; });
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.button->setFocus();
    ASSERT_TRUE(w.button->hasFocus());
    const std::pair<Qt::Key, Qt::KeyboardModifiers> enters[] = {{Qt::Key_Return, {}}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const bool preview : {false, true}) {
        w.KeyPreview = preview;
        for (const auto& [key, mods] : enters) {
            pressed = 0;
            QTest::keyClick(w.button, key, mods);
            EXPECT_EQ(pressed, 1) << preview << " " << key;
        }
        pressed = 0;
        QTest::keyClick(w.button, Qt::Key_Space);
        EXPECT_EQ(pressed, 1);
    }
    w.swallow = true;
    pressed = 0;
    QTest::keyClick(w.button, Qt::Key_Return);
    EXPECT_EQ(pressed, 0);
    // Held down, the key presses once: its repeats press nothing.
    w.swallow = false;
    pressed = 0;
    QTest::keyPress(w.button, Qt::Key_Return);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(w.button, &repeat);
    QTest::keyRelease(w.button, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    w.box->setFocus();
    QTest::keyClick(w.box, Qt::Key_Return);
    EXPECT_FALSE(w.box->isChecked());
}

// A focused button shows a mark, whichever way the focus came: a dotted line of the caption's
// colour runs along its edges, a few pixels in, where an unfocused button shows its light face.
TEST_F(FormsTest, AFocusedButtonShowsTheFocus) {
    const auto marked = [](QPushButton* b) {
        const QImage image = b->grab().toImage();
        int dark = 0;
        for (const int y : {3, image.height() - 4})
            for (int x = 8; x < image.width() - 8; ++x) dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return dark > (image.width() - 16) / 2;  // a dot every other pixel on both lines
    };
    Form w("marks");
    auto* a = w.add(new QPushButton("A"), "Command1");
    auto* b = w.add(new QPushButton("B"), "Command2");
    Form::place(a, 0, 0, 1200, 375);
    Form::place(b, 1500, 0, 1200, 375);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::MouseFocusReason, Qt::TabFocusReason}) {
        a->setFocus(reason);
        ASSERT_TRUE(a->hasFocus());
        EXPECT_TRUE(marked(a)) << reason;
        EXPECT_FALSE(marked(b)) << reason;
        b->setFocus(reason);
        EXPECT_FALSE(marked(a)) << reason;
        EXPECT_TRUE(marked(b)) << reason;
    }
}

TEST_F(FormsTest, TimerIntervalsAndEnabled) {
    VbTimer t;
    EXPECT_EQ(t.Interval(), 0);
    int ticks = 0;
    t.onTimer = [&] { ++ticks; };
    t.setInterval(1);  // runs at 16 ms
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 1, 2000);
    t.setEnabled(false);
    const int stopped = ticks;
    QTest::qWait(60);
    EXPECT_EQ(ticks, stopped);
    t.setEnabled(true);
    t.setInterval(0);
    QTest::qWait(60);
    EXPECT_EQ(ticks, stopped);
}

// A multi-line box pastes what the clipboard holds, and nothing at all when it holds nothing: no
// format (what Qt 6.4 ends the program on) or an empty text. The window still sees the key.
TEST_F(FormsTest, AMultiLineBoxPastesNothingWhenTheClipboardHoldsNothing) {
    auto* p = static_cast<Probe*>(Forms::get("one"));
    auto* box = p->add(new QPlainTextEdit, "rd1");
    p->KeyPreview = true;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const struct {
        const char* holds;
        QString text;  // null: no format at all
    } nothing[] = {{"no format", QString()}, {"an empty text", QStringLiteral("")}};
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers shift;
        const char* preview;
    } pastes[] = {{Qt::Key_V, Qt::ControlModifier, "KeyDown 86 2"}, {Qt::Key_Insert, Qt::ShiftModifier, "KeyDown 45 1"}};
    for (const auto& n : nothing)
        for (const auto& paste : pastes) {
            auto* data = new QMimeData;
            if (!n.text.isNull()) data->setText(n.text);
            clipboard->setMimeData(data);
            box->setPlainText(QStringLiteral("12"));
            box->selectAll();
            log.clear();
            QTest::keyClick(box, paste.key, paste.shift);
            EXPECT_EQ(box->toPlainText(), QStringLiteral("12")) << n.holds << " " << paste.preview;
            EXPECT_TRUE(log.contains(paste.preview)) << n.holds << " " << paste.preview;
        }
    for (const auto& paste : pastes) {
        clipboard->setText(QStringLiteral("34"));
        box->setPlainText(QStringLiteral("12"));
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, paste.key, paste.shift);
        EXPECT_EQ(box->toPlainText(), QStringLiteral("1234")) << paste.preview;
    }

    // The context menu's Paste, enabled for the text the clipboard held when it opened, pastes
    // nothing once the clipboard holds nothing.
    clipboard->setText(QStringLiteral("5"));
    box->setPlainText(QStringLiteral("12"));
    box->moveCursor(QTextCursor::End);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), box->viewport()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(box->viewport(), &menuEvent);
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QAction* pasteAction = nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste")) pasteAction = a;
    ASSERT_TRUE(pasteAction && pasteAction->isEnabled());
    clipboard->setMimeData(new QMimeData);
    pasteAction->trigger();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("12"));
    clipboard->setText(QStringLiteral("5"));
    pasteAction->trigger();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("125"));
    menu->close();
    clipboard->clear();
}
