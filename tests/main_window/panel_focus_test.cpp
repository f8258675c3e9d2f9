// The keyboard focus stays where the user puts it. A panel that a window raises over its controls
// takes the focus into its first Tab stop, by a click on its button or by a key, and gives it back
// to that button when it closes; a focus the user took elsewhere stays there. A look (F2 to F5),
// which hides the main window's pages for a moment, leaves the focus in the box that had it.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "main_window/window_registry.h"
#include "main_window/widgets.h"
#include "main_window_fixture.h"
#include "support/tab_walk.h"

namespace {

class PanelFocus : public RealWindowsTest {
protected:
    // The window shown and active, the main window in its full layout on page 1.
    Form* activeWindow(const QString& name) {
        Form* f = nullptr;
        if (name == QLatin1String("Calculator")) {
            Calculator* c = current() ? current() : start();
            c->show();
            if (!c->full_layout()) c->Command5_Click();
            c->pp21_Click();
            f = c;
        } else {
            Forms::show(name);
            f = Forms::find(name);
        }
        if (!f) return nullptr;
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f)) << name.toStdString();
        return f;
    }
    static QWidget* named(Form* f, const char* name) {
        auto* w = f->control<QWidget>(QLatin1String(name));
        if (!w) w = f->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QString focused() { return names({QApplication::focusWidget()}); }

    // A user's press of a button: a click, or Space or Enter where Tab has brought the focus.
    enum class Way { Click, Space, Enter };
    static void press(QWidget* button, Way way) {
        if (way == Way::Click) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, way == Way::Space ? Qt::Key_Space : Qt::Key_Return);
    }
};

const char* wayName(int way) { return way == 0 ? "click" : way == 1 ? "Space" : "Enter"; }

// Every panel a window raises: its button, the panel, its first Tab stop (a box or list before
// any push button), and the control that closes it (inside the panel, so the focus goes back to the button).
struct Panel {
    const char* window;
    const char* opener;
    const char* panel;
    const char* first;
    const char* closer;
};
const Panel kPanels[] = {
    {"Calculator", "Command14", "ll", "ad", "Command16"},  // the angles, over "Plus !"
    {"Calculator", "pp12", "p_2", "f1", "pp21"},           // page 2 over page 1
    {"Calculator", "pp13", "fj", "pr1", "pp31"},           // the launcher over page 1
    {"fg", "Command3", "fourier", "va(0)", "Command4"},
    {"ftpe", "Command2", "Frame4", "f", "Command1"},
    {"dessins", "Command3", "pmore", "ad", "Command5"},  // not CLS, which Enter would press
    {"evolution", "Command6", "Picture1", "Command7", "Command7"},  // buttons only
    {"fmeta", "Command4", "dico", "ld", nullptr},
};

TEST_F(PanelFocus, APanelTakesTheFocusAndGivesItBackToItsButton) {
    for (const Panel& p : kPanels)
        for (int way = 0; way < 3; ++way) {
            SCOPED_TRACE(std::string(p.window) + " " + p.panel + " by " + wayName(way));
            Form* f = activeWindow(QLatin1String(p.window));
            ASSERT_NE(f, nullptr);
            QWidget* opener = named(f, p.opener);
            QWidget* panel = named(f, p.panel);
            ASSERT_TRUE(opener && panel);
            press(opener, static_cast<Way>(way));
            ASSERT_TRUE(panel->isVisible());
            EXPECT_EQ(focused(), QLatin1String(p.first));
            // A button the panel covers stays out of the Tab order meanwhile.
            if (!vb::seenInWindow(opener)) {
                const QList<QWidget*> ring = tabStops(QApplication::focusWidget(), true);
                EXPECT_FALSE(ring.contains(opener)) << names(ring).toStdString();
                EXPECT_EQ(ring.value(ring.size() - 1), QApplication::focusWidget()) << names(ring).toStdString();
            }
            if (!p.closer) {
                // The dictionary closes as "Terre Creuse" shows the sphere: the focus stays where
                // the user put it, on that button.
                QWidget* sphere = named(f, "Command3");
                press(sphere, static_cast<Way>(way));
                EXPECT_TRUE(panel->isHidden());
                EXPECT_EQ(QApplication::focusWidget(), sphere) << focused().toStdString();
                continue;
            }
            press(named(f, p.closer), static_cast<Way>(way));
            EXPECT_TRUE(panel->isHidden());
            EXPECT_EQ(QApplication::focusWidget(), opener) << focused().toStdString();
        }
}

// A focus the user puts outside the panel stays there when the panel closes; one left inside
// goes back through the pages that opened each other to the first button still seen.
TEST_F(PanelFocus, TheFocusGoesBackOnlyFromInsideThePanel) {
    auto* c = static_cast<Calculator*>(activeWindow(QStringLiteral("Calculator")));
    ASSERT_NE(c, nullptr);
    QTest::mouseClick(c->Command14, Qt::LeftButton);
    ASSERT_TRUE(c->ad->hasFocus());
    QTest::mouseClick(c->readout, Qt::LeftButton);
    ASSERT_TRUE(c->readout->hasFocus());
    c->Command16_Click();
    EXPECT_TRUE(c->ll->isHidden());
    EXPECT_TRUE(c->readout->hasFocus()) << focused().toStdString();

    // Page 1 -> "Page 2" -> "Plus !" -> "Page 1": the launcher's button is gone with page 2, and
    // so is page 2's: the focus comes back to page 1's "Page 2".
    QTest::mouseClick(c->pp12, Qt::LeftButton);
    QTest::mouseClick(c->pp23, Qt::LeftButton);
    ASSERT_TRUE(c->fj->isVisible() && c->p_2->isHidden());
    EXPECT_TRUE(c->fj->isAncestorOf(QApplication::focusWidget())) << focused().toStdString();
    QTest::mouseClick(c->pp31, Qt::LeftButton);
    EXPECT_TRUE(c->fj->isHidden());
    EXPECT_TRUE(c->pp12->hasFocus()) << focused().toStdString();
}

// The chart shows no focus mark, and takes no focus: the plotter's Tab order passes it by, and
// a click on it leaves the focus where it was.
TEST_F(PanelFocus, ThePlotterChartTakesNoFocus) {
    Form* f = activeWindow(QStringLiteral("fg"));
    ASSERT_NE(f, nullptr);
    QWidget* chart = named(f, "ch1");
    QWidget* formula = named(f, "f");
    const QList<QWidget*> ring = tabStops(formula, true);
    ASSERT_EQ(ring.value(ring.size() - 1), formula) << names(ring).toStdString();
    for (QWidget* stop : ring) EXPECT_FALSE(stop == chart || chart->isAncestorOf(stop)) << names(ring).toStdString();
    formula->setFocus();
    QTest::mouseClick(chart->childAt(chart->rect().center()), Qt::LeftButton);
    EXPECT_TRUE(formula->hasFocus()) << focused().toStdString();
}

// Page 1, 42 in the display, "5" typed into the "n" box, F3, "7", Enter: the box holds 57 and
// nothing is factorised. The focus on a control the look does not hide stays too.
TEST_F(PanelFocus, ALookLeavesTheFocusWhereItWas) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        Forms::restart();
        Calculator::reset_run();
        vb::setUserLangID(english ? 0x0409 : 0x040C);
        auto* c = static_cast<Calculator*>(activeWindow(QStringLiteral("Calculator")));
        ASSERT_NE(c, nullptr);
        QTest::mouseClick(c->Number[4], Qt::LeftButton);
        QTest::mouseClick(c->Number[2], Qt::LeftButton);
        const QString shown = c->readout->text();
        ASSERT_EQ(shown, QStringLiteral("42."));
        const QString tape = c->rd1->toPlainText();
        const int memory = c->Combo1[7]->count();
        auto typed = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };

        QTest::mouseClick(c->n1, Qt::LeftButton);
        typed(Qt::Key_5);
        typed(Qt::Key_F3);
        EXPECT_EQ(c->look(), 114);
        EXPECT_TRUE(c->n1->hasFocus()) << focused().toStdString();
        typed(Qt::Key_7);
        typed(Qt::Key_Return);
        EXPECT_EQ(c->n1->text(), QStringLiteral("57"));
        EXPECT_EQ(c->rd1->toPlainText(), tape);
        EXPECT_EQ(c->Combo1[7]->count(), memory);

        // Controls outside the pages never lose it: the display (whose text a lost focus would
        // read again), a key.
        c->readout->setFocus();
        typed(Qt::Key_F4);
        EXPECT_TRUE(c->readout->hasFocus()) << focused().toStdString();
        EXPECT_EQ(c->readout->text(), shown);
        c->Number[7]->setFocus();
        typed(Qt::Key_F5);
        EXPECT_TRUE(c->Number[7]->hasFocus()) << focused().toStdString();
    }
}

}  // namespace
