/*
 * Tests the main window's life cycle. The window's language is chosen at load from the user
 * language ID, and the two flags either rebuild the window in French or translate it in place to
 * English. Looks stored as "kk" are applied at activation or set by function keys, timers pause
 * while another form is active, and the program ends from the off button or on close. Settings are
 * read and written under "QUOR_KV"/"init" with vb::GetSetting and vb::SaveSetting.
 * Forms::restart() followed by start() activates a new window that rereads them.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "calculator/calc_engine.h"
#include "main_window/widgets.h"
#include "main_window_fixture.h"
#include "platform/controls.h"

namespace {

using CalculatorLifeCycle = MainWindowTest;

// At start the tape holds only the F1 hint line, so this returns that hint.
QString hint(const Calculator* c) { return c->rd1->toPlainText(); }
QColor labelColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

// The visible texts of every declared control and the title, to compare two states.
QStringList texts(const Calculator* c) {
    // Collects the title, each button's text and tooltip, each label's text, and the tape. Two
    // calls give equal lists only if no visible text changed.
    QStringList out{c->windowTitle()};
    for (const auto& o : c->controls()) {
        if (auto* b = qobject_cast<QAbstractButton*>(o.data())) out << b->text() << b->toolTip();
        else if (auto* l = qobject_cast<QLabel*>(o.data())) out << l->text();
    }
    out << c->rd1->toPlainText();
    return out;
}

TEST_F(CalculatorLifeCycle, LanguageComesFromTheLastHexDigitOfTheLanguageId) {
    // Only the last hex digit matters. 0x041C & 0xF is 0xC, so that ID is French; 0x0409 ends in
    // 9, so it is English.
    const struct {
        unsigned id;
        bool french;
    } cases[] = {{0x040C, true}, {0x0C0C, true}, {0x041C, true}, {0x0409, false}, {0x0407, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.id);
        Forms::restart();
        Calculator::reset_run();  // a new run
        Module1::main_ready = 0;
        // des_trad is preset to the opposite of the expected value, so the check below proves the
        // load set it: 0 for French, 1 for English.
        Module1::des_trad = k.french ? 1 : 0;  // the load decides, whatever it was
        vb::setUserLangID(k.id);
        Calculator* c = start();
        ASSERT_TRUE(c);
        EXPECT_EQ(Module1::des_trad, k.french ? 0 : 1);
        EXPECT_EQ(hint(c), k.french ? QStringLiteral("F1 pour afficher l'aide") : QStringLiteral("F1 to display Help"));
        EXPECT_EQ(c->Label2->text(), k.french ? Calculator::kSiteFr : Calculator::kSiteEn);
        EXPECT_EQ(c->Label6->text(), k.french ? QStringLiteral("Idées? Remarques? Commentaires? contactez-moi ! ")
                                              : QStringLiteral("Ideas? Comments ? Contact me ! "));
        EXPECT_EQ(c->os->text(), k.french ? QStringLiteral("Son") : QStringLiteral("Sound"));
        EXPECT_EQ(c->windowTitle(), k.french ? QStringLiteral("Tabulor") : QStringLiteral("Tabulor 3.5.11"));
    }
}

TEST_F(CalculatorLifeCycle, FrenchFlagRebuildsTheWindowInFrenchWithoutEndingTheProgram) {
    vb::setUserLangID(0x0409);
    Calculator* old = start();
    ASSERT_EQ(old->os->text(), QStringLiteral("Sound"));
    old->Label2->setText(QStringLiteral("from.the.ini.example.org"));  // a "url=" line
    old->Number_Click(7);

    // Label2 and the readout were changed first so the check can show the rebuilt window starts
    // afresh. ends staying 0 shows the program did not end.
    old->ln_Click(0);
    Calculator* c = current();
    ASSERT_TRUE(c);
    EXPECT_NE(c, old);
    EXPECT_TRUE(old->closed());
    Forms::activated(c);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(Module1::des_trad, 0);  // the reload does not ask the system again
    EXPECT_EQ(vb::GetSetting("QUOR_KV", "init", "des_trad"), QStringLiteral("0"));
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Tabulor"));
    EXPECT_EQ(c->os->text(), QStringLiteral("Son"));
    EXPECT_EQ(c->cjeux[18]->text(), QStringLiteral("Citations Cryptées"));
    EXPECT_EQ(c->Label2->text(), Calculator::kSiteFr);
    EXPECT_EQ(hint(c), QStringLiteral("F1 pour afficher l'aide"));
    EXPECT_EQ(c->readout->text(), QStringLiteral("0."));
    EXPECT_FALSE(c->full_layout());
    // Deletes the old window, so the next key proves the new window is wired to the engine.
    flushDeletes();
    // Keys of the new window still reach the engine after the old window is gone.
    c->Number_Click(4);
    EXPECT_EQ(c->readout->text(), QStringLiteral("4."));
}

TEST_F(CalculatorLifeCycle, EnglishFlagTranslatesInPlaceAndTwiceIsOnce) {
    Calculator* c = start();
    c->rd1->setPlainText(QStringLiteral("2.\n5"));
    c->Label2->setText(QStringLiteral("from.the.ini.example.org"));
    c->pp13_Click();

    // English keeps the same window. The tape is replaced by the hint and Label2 by the English
    // site, but the shown page (fj) stays.
    c->ln_Click(1);
    EXPECT_EQ(current(), c);
    EXPECT_EQ(Module1::des_trad, 1);
    EXPECT_EQ(vb::GetSetting("QUOR_KV", "init", "des_trad"), QStringLiteral("1"));
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Tabulor 3.5.11"));
    EXPECT_EQ(c->cjeux[0]->text(), QStringLiteral("Curves and Fourier"));
    EXPECT_EQ(c->Command30->toolTip(), QStringLiteral("Random number between 0 and 1"));
    EXPECT_EQ(hint(c), QStringLiteral("F1 to display Help"));
    EXPECT_EQ(c->Label2->text(), Calculator::kSiteEn);
    EXPECT_FALSE(c->fj->isHidden());  // the contents stay
    const QStringList once = texts(c);
    // A second English click must leave every visible text as it was.
    c->ln_Click(1);
    EXPECT_EQ(texts(c), once);
}

TEST_F(CalculatorLifeCycle, LooksAtActivation) {
    {
        SCOPED_TRACE("no kk: the look of F4");
        Calculator* c = start();
        EXPECT_EQ(c->look(), 115);
        EXPECT_EQ(labelColour(c->lbl_look), vb::bgr(0xC0FFFF));
        EXPECT_EQ(labelColour(c->Label4), vb::bgr(0x0000FF));  // "New" stays red
        EXPECT_FALSE(c->Picture().isNull());
    }
    // A restart is needed so the next activation rereads the stored "kk".
    Forms::restart();
    vb::SaveSetting("QUOR_KV", "init", "kk", "113");
    {
        SCOPED_TRACE("kk 113");
        Calculator* c = start();
        EXPECT_EQ(c->look(), 113);
        EXPECT_EQ(labelColour(c->lbl_look), vb::bgr(0xC00000));
        EXPECT_EQ(labelColour(c->Label2), vb::bgr(0xC00000));
    }
    Forms::restart();
    vb::SaveSetting("QUOR_KV", "init", "kk", "abc");
    {
        SCOPED_TRACE("kk not a number: no look is applied");
        Calculator* c = start();
        EXPECT_EQ(c->look(), 0);
    }
}

TEST_F(CalculatorLifeCycle, LookKeysSaveTheKeyAndKeepThePageShown) {
    Calculator* c = start();
    c->show();
    c->pp13_Click();
    // F2 stores "kk" 113 and applies it while the current page stays shown. fj takes page_1's
    // picture.
    QTest::keyClick(c->readout, Qt::Key_F2);
    EXPECT_EQ(vb::GetSetting("QUOR_KV", "init", "kk"), QStringLiteral("113"));
    EXPECT_EQ(c->look(), 113);
    EXPECT_FALSE(c->fj->isHidden());
    EXPECT_TRUE(c->p_2->isHidden());
    EXPECT_EQ(c->fj->picture(), c->page_1->picture());
    EXPECT_EQ(labelColour(c->Label7), vb::bgr(0xC00000));

    c->pp12_Click();
    // F5 stores 116 on page 2, and the readout keeps "0.".
    QTest::keyClick(c->readout, Qt::Key_F5);
    EXPECT_EQ(vb::GetSetting("QUOR_KV", "init", "kk"), QStringLiteral("116"));
    EXPECT_FALSE(c->p_2->isHidden());
    EXPECT_TRUE(c->fj->isHidden());
    EXPECT_EQ(labelColour(c->Label7), vb::bgr(0xC0FFFF));
    EXPECT_EQ(c->readout->text(), QStringLiteral("0."));  // the key changed nothing in the display
}

TEST_F(CalculatorLifeCycle, SecondActivationDoesNotTranslateAgain) {
    vb::setUserLangID(0x0409);
    Forms::registerForm(QStringLiteral("standin"), [] { return new StandIn(QStringLiteral("standin")); });
    Calculator* c = start();
    ASSERT_EQ(c->os->text(), QStringLiteral("Sound"));
    // A text set by hand must survive the reactivation below, which shows it does not translate
    // again.
    c->os->setText(QStringLiteral("Son"));
    // Activating another form turns off Timer1 and Timer2. Coming back turns both on, while Timer3
    // stays off.
    Forms::activated(Forms::get(QStringLiteral("standin")));
    EXPECT_FALSE(c->Timer1->Enabled());
    EXPECT_FALSE(c->Timer2->Enabled());
    Forms::activated(c);
    EXPECT_EQ(c->os->text(), QStringLiteral("Son"));
    EXPECT_TRUE(c->Timer1->Enabled());
    EXPECT_TRUE(c->Timer2->Enabled());
    EXPECT_FALSE(c->Timer3->Enabled());
}

TEST_F(CalculatorLifeCycle, SoundBoxAndColoursBox) {
    vb::SaveSetting("QUOR_KV", "init", "os", "1");
    Calculator* c = start();
    EXPECT_TRUE(c->os->isChecked());
    // The load writes "nb" as "0" even though only "os" was stored.
    EXPECT_EQ(vb::GetSetting("QUOR_KV", "init", "nb"), QStringLiteral("0"));  // unticked by the load
    QTest::mouseClick(c->os, Qt::LeftButton);
    EXPECT_FALSE(c->os->isChecked());
    EXPECT_EQ(vb::GetSetting("QUOR_KV", "init", "os"), QStringLiteral("0"));
}

TEST_F(CalculatorLifeCycle, HelpAndOtherWindowKeys) {
    StandIn::created = 0;
    Forms::registerForm(QStringLiteral("fmeta"), [] { return new StandIn(QStringLiteral("fmeta")); });
    Calculator* c = start();
    QTest::keyClick(c->readout, Qt::Key_F1);
    // F1 opens aide.doc as a local file URL. F11 creates the "fmeta" form exactly once.
    EXPECT_EQ(shellTargets, QStringList{QUrl::fromLocalFile(path(QStringLiteral("aide.doc"))).toString()});
    QTest::keyClick(c->readout, Qt::Key_F11);
    EXPECT_TRUE(Forms::find(QStringLiteral("fmeta")));
    EXPECT_EQ(StandIn::created, 1);

    // A stored "kk" of 112 opens the help at every activation.
    Forms::restart();
    shellTargets.clear();
    // With "kk" 112 stored, the activation itself opens the help.
    vb::SaveSetting("QUOR_KV", "init", "kk", "112");
    start();
    EXPECT_EQ(shellTargets.size(), 1);
}

TEST_F(CalculatorLifeCycle, OffAndClosingEndTheProgram) {
    Calculator* c = start();
    // Both the off button and closing the window add one to ends and leave no current window.
    QTest::mouseClick(c->off, Qt::LeftButton);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(current());
    flushDeletes();

    c = start();
    c->show();
    c->close();
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(current());
}

}  // namespace
