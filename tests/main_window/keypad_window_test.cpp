#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "calculator/calc_engine.h"
#include "main_window_fixture.h"

namespace {

class KeypadWindow : public MainWindowTest {
protected:
    // The window shown and active, as a user has it.
    Calculator* open() {
        Calculator* c = start();
        c->show();
        c->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(c));
        return c;
    }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static QString hintFr() { return QStringLiteral("F1 pour afficher l'aide"); }
};

TEST_F(KeypadWindow, ClicksThroughTheRealKeys) {
    Calculator* c = open();
    click(c->Number[2]);
    click(c->Operator[1]);
    click(c->Number[3]);
    click(c->Operator[2]);
    EXPECT_EQ(c->readout->text(), QStringLiteral("5"));
    click(c->Number[4]);
    click(c->Operator[4]);
    EXPECT_EQ(c->readout->text(), QStringLiteral("20"));
    EXPECT_EQ(c->rd1->toPlainText(), hintFr() + QStringLiteral("\n2.\n5\n20"));
    EXPECT_EQ(c->Decimal->text(), QStringLiteral("."));

    click(c->Command17);  // undo brings back the state before "="
    EXPECT_EQ(c->readout->text(), QStringLiteral("4."));
    click(c->Command18);
    EXPECT_EQ(c->readout->text(), QStringLiteral("20"));
    click(c->Command13);
    EXPECT_EQ(c->rd1->toPlainText(), QString());
    click(c->Cancel);
    EXPECT_EQ(c->readout->text(), QStringLiteral("0."));
}

TEST_F(KeypadWindow, CommaLocaleShowsItsSeparatorOnTheDecimalKey) {
    setLocale("fr_FR");
    Calculator* c = open();
    EXPECT_EQ(c->Decimal->text(), QStringLiteral(","));
    for (QPushButton* b : {c->Number[2], c->Decimal, c->Number[5], c->Operator[1], c->Number[1], c->Operator[4]}) click(b);
    EXPECT_EQ(c->readout->text(), QStringLiteral("3,5"));
}

TEST_F(KeypadWindow, TypingAnExpressionAndEnterEvaluatesIt) {
    Calculator* c = open();
    c->readout->setFocus();
    c->readout->selectAll();
    QTest::keyClicks(c->readout, QStringLiteral("2*3"));
    EXPECT_EQ(c->readout->text(), QStringLiteral("2*3"));
    QTest::keyClick(c->readout, Qt::Key_Return);
    EXPECT_TRUE(c->Operator[4]->hasFocus());
    EXPECT_EQ(c->readout->text(), QStringLiteral("6"));
    EXPECT_TRUE(c->rd1->toPlainText().endsWith(QStringLiteral("\n2*3\n6")));

    // A typed "," is the user's separator.
    c->readout->setFocus();
    c->readout->selectAll();
    QTest::keyClicks(c->readout, QStringLiteral("1,5"));
    EXPECT_EQ(c->readout->text(), QStringLiteral("1.5"));
    EXPECT_EQ(c->engine().last_key(), QStringLiteral("NUMS"));
}

// An expression with "." pasted into the display of a "," session: its numbers read as typed.
TEST_F(KeypadWindow, PastedPointExpressionInACommaLocale) {
    setLocale("fr_FR");
    Calculator* c = open();
    QGuiApplication::clipboard()->setText(QStringLiteral("2.5+1"));
    click(c->Command12);
    ASSERT_EQ(c->readout->text(), QStringLiteral("2.5+1"));
    c->readout->setFocus();
    QTest::keyClick(c->readout, Qt::Key_Return);
    EXPECT_EQ(c->readout->text(), QStringLiteral("3,5"));
    // Mixed with the session's own separator.
    QGuiApplication::clipboard()->setText(QStringLiteral("0,5*1.5E2"));
    click(c->Command12);
    c->readout->setFocus();
    QTest::keyClick(c->readout, Qt::Key_Return);
    EXPECT_EQ(c->readout->text(), QStringLiteral("75"));
}

TEST_F(KeypadWindow, AngleModeIsSavedAndRestoredAtTheNextLoad) {
    Calculator* c = open();
    EXPECT_TRUE(c->dg[0]->isChecked());
    QTest::mouseClick(c->dg[1], Qt::LeftButton);
    EXPECT_EQ(vb::GetSetting("QUOR_KV", "init", "drg"), QStringLiteral("1"));
    EXPECT_EQ(c->engine().angle_mode(), 1);

    Forms::reset();
    Calculator::reset_run();
    c = start();
    EXPECT_TRUE(c->dg[1]->isChecked());
    EXPECT_EQ(c->engine().angle_mode(), 1);
}

TEST_F(KeypadWindow, CopyPasteAndTheMemoryList) {
    Calculator* c = open();
    click(c->Number[4]);
    click(c->Number[2]);
    click(c->Command11);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("42."));
    click(c->Cancel);
    click(c->Command12);
    EXPECT_EQ(c->readout->text(), QStringLiteral("42."));

    click(c->sto);
    ASSERT_EQ(c->Combo1[7]->count(), 1);
    EXPECT_EQ(c->Combo1[7]->itemText(0), QStringLiteral("42"));
    click(c->Cancel);
    click(c->rcl0);
    EXPECT_EQ(c->readout->text(), QStringLiteral("42"));
    c->Combo1[7]->setEditText(QStringLiteral("17"));
    click(c->rcl1);
    EXPECT_EQ(c->readout->text(), QStringLiteral("17"));
    c->Combo1[7]->setCurrentIndex(0);
    click(c->Command7);
    EXPECT_EQ(c->Combo1[7]->count(), 0);
}

// The list shows exactly what the engine holds: Enter in its edit field adds nothing, and text
// typed over the selected entry unselects it, so "CE" then removes nothing.
TEST_F(KeypadWindow, TheMemoryListIsTheEnginesList) {
    Calculator* c = open();
    c->pp21_Click();
    c->Command5_Click();
    for (const char* n : {"5", "57"}) {
        click(c->Cancel);
        for (const char* p = n; *p; ++p) click(c->Number[*p - '0']);
        click(c->sto);
    }
    QComboBox* mem = c->Combo1[7];
    const auto items = [mem] {
        QStringList out;
        for (int i = 0; i < mem->count(); ++i) out << mem->itemText(i);
        return out;
    };
    const QStringList held{QStringLiteral("5"), QStringLiteral("57")};
    ASSERT_EQ(c->engine().memory(), held);

    mem->lineEdit()->setFocus();
    mem->lineEdit()->clear();
    QTest::keyClicks(mem->lineEdit(), QStringLiteral("9"));
    QTest::keyClick(mem->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(items(), held);
    EXPECT_EQ(c->engine().memory(), held);
    click(c->rcl1);  // what was typed is still recalled
    EXPECT_EQ(c->readout->text(), QStringLiteral("9"));

    mem->setCurrentIndex(1);
    mem->lineEdit()->selectAll();
    QTest::keyClicks(mem->lineEdit(), QStringLiteral("8"));
    click(c->Command7);
    EXPECT_EQ(c->engine().memory(), held);
    EXPECT_EQ(items(), held);

    mem->setCurrentIndex(1);  // picked, not edited: "CE" removes it
    click(c->Command7);
    EXPECT_EQ(c->engine().memory(), QStringList{QStringLiteral("5")});
    EXPECT_EQ(items(), QStringList{QStringLiteral("5")});
}

}  // namespace
