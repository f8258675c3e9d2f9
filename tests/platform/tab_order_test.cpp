// Tab and Shift+Tab move the focus as a desktop's own controls do: every text box, multi-line
// ones too, passes them on; a control the user does not see (a hidden panel's, one under a
// panel shown over it, one outside the window) is no Tab stop and takes no key.
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "platform/form.h"
#include "support/fixture.h"

namespace {

// A window of text boxes and buttons, a panel that can be hidden, a box under an opaque panel
// shown above it, and a box placed outside the window.
struct Panels : Form {
    Panels() : Form(QStringLiteral("panels")) {
        first = add(new QPushButton(QStringLiteral("First")), QStringLiteral("Command1"));
        line = add(new QLineEdit, QStringLiteral("Text1"));
        plain = add(new QPlainTextEdit, QStringLiteral("Text2"));
        rich = add(new QTextEdit, QStringLiteral("Text3"));
        under = add(new QLineEdit, QStringLiteral("Text4"));
        cover = add(new QFrame, QStringLiteral("Picture1"));
        cover->setAutoFillBackground(true);
        inCover = add(new QLineEdit(cover), QStringLiteral("Text5"));
        dico = add(new QFrame, QStringLiteral("Picture2"));
        inDico = add(new QPlainTextEdit(dico), QStringLiteral("Text6"));
        outside = add(new QLineEdit, QStringLiteral("Text7"));
        last = add(new QPushButton(QStringLiteral("Last")), QStringLiteral("Command2"));
        place(first, 0, 0, 1200, 375);
        place(line, 0, 480, 1200, 315);
        place(plain, 0, 900, 1200, 900);
        place(rich, 0, 1920, 1200, 900);
        place(under, 1500, 480, 1200, 315);
        place(cover, 1440, 420, 3000, 1500);  // all of `under`
        place(inCover, 1500, 1080, 1200, 315);
        place(dico, 4800, 0, 2400, 2400);
        place(inDico, 60, 60, 2000, 1000);
        place(outside, 20000, 0, 1200, 315);
        place(last, 4800, 2880, 1200, 375);
        setClientTwips(7500, 3600);
    }
    QPushButton* first;
    QLineEdit* line;
    QPlainTextEdit* plain;
    QTextEdit* rich;
    QLineEdit* under;
    QFrame* cover;
    QLineEdit* inCover;
    QFrame* dico;
    QPlainTextEdit* inDico;
    QLineEdit* outside;
    QPushButton* last;
};

class TabOrder : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        w = std::make_unique<Panels>();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override {
        w.reset();
        AppFixture::TearDown();
    }
    // The names of the controls that Tab (or Shift+Tab) stops at, from `start`, once round.
    QStringList walk(QWidget* start, bool forward) {
        start->setFocus();
        QStringList stops;
        for (int n = 0; n < 20; ++n) {
            QWidget* at = QApplication::focusWidget();
            if (!at) break;
            QTest::keyClick(at, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            QWidget* now = QApplication::focusWidget();
            if (!now || now == start) break;
            stops << now->objectName();
        }
        return stops;
    }
    std::unique_ptr<Panels> w;
};

const QString kTyped = QStringLiteral("texte");

QString textOf(QWidget* box) {
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(box)) return e->toPlainText();
    return qobject_cast<QTextEdit*>(box)->toPlainText();
}

// Every kind of text box passes Tab and Shift+Tab on and keeps its text; typing still types, and
// Ctrl+Tab changes neither the focus nor the text.
TEST_F(TabOrder, EveryTextBoxPassesTabOn) {
    struct Case {
        QWidget* box;
        QWidget* after;
        QWidget* before;
    };
    const Case cases[] = {{w->line, w->plain, w->first}, {w->plain, w->rich, w->line}, {w->rich, w->inCover, w->plain}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        c.box->setFocus();
        QTest::keyClicks(c.box, kTyped);
        ASSERT_EQ(textOf(c.box), kTyped) << "a typed character is kept";
        QTest::keyClick(c.box, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_TRUE(c.box->hasFocus());
        EXPECT_EQ(textOf(c.box), kTyped);
        QTest::keyClick(c.box, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), c.after);
        EXPECT_EQ(textOf(c.box), kTyped);
        c.box->setFocus();
        QTest::keyClick(c.box, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.before);
        EXPECT_EQ(textOf(c.box), kTyped);
    }
    // A multi-line box keeps its Enter: a new line.
    w->plain->setFocus();
    QTest::keyClick(w->plain, Qt::Key_Return);
    EXPECT_EQ(w->plain->toPlainText(), kTyped + QLatin1Char('\n'));
}

// Tab goes round the controls the user sees and Shift+Tab is its exact reverse: not the box under
// the panel, not the box outside the window, not a hidden panel's box; a panel shown brings its
// own controls in, and the box it covered comes back once it is hidden.
TEST_F(TabOrder, TabGoesRoundWhatTheUserSees) {
    w->dico->hide();
    EXPECT_EQ(walk(w->first, true), (QStringList{"Text1", "Text2", "Text3", "Text5", "Command2"}));
    EXPECT_EQ(walk(w->first, false), (QStringList{"Command2", "Text5", "Text3", "Text2", "Text1"}));

    w->dico->show();
    w->cover->hide();
    EXPECT_EQ(walk(w->first, true), (QStringList{"Text1", "Text2", "Text3", "Text4", "Text6", "Command2"}));
    EXPECT_EQ(walk(w->first, false), (QStringList{"Command2", "Text6", "Text4", "Text3", "Text2", "Text1"}));

    // A panel that covers only part of a box leaves it a Tab stop.
    w->cover->show();
    Form::place(w->cover, 2000, 420, 2440, 1500);
    EXPECT_TRUE(walk(w->first, true).contains(QStringLiteral("Text4")));
}

// A control the user does not see takes no key: the key goes to the next control the user sees.
// A panel shown over the focused box, or a hidden panel holding it, moves the focus on; a box
// behind a control that is no panel (a button) keeps its focus and its keys.
TEST_F(TabOrder, AControlTheUserDoesNotSeeTakesNoKey) {
    w->dico->hide();
    for (QLineEdit* unseen : {w->under, w->outside}) {
        SCOPED_TRACE(unseen->objectName().toStdString());
        unseen->setFocus();
        QTest::keyClicks(unseen, QStringLiteral("x"));
        EXPECT_EQ(unseen->text(), QString());
        EXPECT_TRUE(QApplication::focusWidget() && QApplication::focusWidget() != unseen);
    }
    EXPECT_EQ(w->inCover->text(), QStringLiteral("x")) << "the next box the user sees after the covered one";
    EXPECT_EQ(w->inDico->toPlainText(), QString());

    // The focused box covered by a panel shown over it: the focus goes on.
    w->cover->hide();
    w->under->setFocus();
    QTest::keyClicks(w->under, QStringLiteral("ab"));
    EXPECT_EQ(w->under->text(), QStringLiteral("ab"));
    w->cover->show();
    w->cover->raise();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !w->under->hasFocus(); }, 2000));

    // A hidden panel's box: shown, it takes the focus and the keys again.
    w->dico->show();
    w->inDico->setFocus();
    QTest::keyClicks(w->inDico, QStringLiteral("yz"));
    EXPECT_EQ(w->inDico->toPlainText(), QStringLiteral("yz"));
    w->dico->hide();
    EXPECT_FALSE(w->inDico->hasFocus());

    // A box behind a button (a key catcher, as a game has) is seen: it keeps its focus and keys.
    auto* behind = w->add(new QLineEdit, QStringLiteral("Text8"));
    auto* button = w->add(new QPushButton(QStringLiteral("Go")), QStringLiteral("Command3"));
    Form::place(behind, 4860, 2460, 300, 200);
    Form::place(button, 4800, 2400, 1200, 375);
    behind->show();
    button->show();
    behind->setFocus();
    QTest::keyClicks(behind, QStringLiteral("k"));
    EXPECT_EQ(behind->text(), QStringLiteral("k"));
    QTest::qWait(50);
    EXPECT_TRUE(behind->hasFocus());
}

}  // namespace
