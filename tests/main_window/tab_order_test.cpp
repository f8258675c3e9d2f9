// Tab in the main window goes round the controls that each layout shows, through the tape (which
// takes no tab) to the tape's own buttons, and Shift+Tab is its exact reverse: never into the
// pages that the compact window leaves outside, nor into a page or the unit conversion that a
// panel shown above covers.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>

#include "main_window/calculator.h"
#include "main_window/widgets.h"
#include "main_window_fixture.h"
#include "support/tab_walk.h"

namespace {

class MainWindowTabOrder : public MainWindowTest {};

TEST_F(MainWindowTabOrder, TabGoesRoundWhatEachLayoutShows) {
    Calculator* c = start();
    ASSERT_NE(c, nullptr);
    c->show();
    c->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    const QString tape = c->rd1->toPlainText();
    ASSERT_FALSE(tape.isEmpty());
    struct View {
        const char* name;
        std::function<void()> show;
        QList<QWidget*> in, out;  // panels whose controls are stops, and panels whose are not
    };
    const View views[] = {
        {"compact", [] {}, {}, {c->page_1, c->ll}},
        {"page 1", [c] { c->Command5_Click(); }, {c->page_1}, {c->ll}},
        {"page 2", [c] { c->pp12_Click(); }, {c->p_2}, {c->page_1, c->ll}},
        {"launcher", [c] { c->pp23_Click(); }, {c->fj}, {c->page_1, c->p_2, c->ll}},
        {"angles", [c] { c->pp31_Click(); c->Command14_Click(); }, {c->page_1, c->ll}, {}},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        v.show();
        const QList<QWidget*> ring = tabStops(c->readout, true);
        ASSERT_FALSE(ring.isEmpty());
        ASSERT_EQ(ring.last(), c->readout) << "the round never closes: " << names(ring).toStdString();
        const qsizetype tapeAt = ring.indexOf(c->rd1);
        ASSERT_GE(tapeAt, 0) << names(ring).toStdString();
        EXPECT_EQ(ring.value(tapeAt + 1), c->Command13) << "Tab stays in the tape";
        EXPECT_EQ(c->rd1->toPlainText(), tape);
        for (QWidget* stop : ring) EXPECT_TRUE(userSees(stop)) << names({stop}).toStdString();
        for (QWidget* panel : v.in)
            EXPECT_TRUE(std::any_of(ring.begin(), ring.end(), [panel](QWidget* s) { return panel->isAncestorOf(s); }))
                << panel->objectName().toStdString() << " has no stop";
        for (QWidget* panel : v.out)
            for (QWidget* stop : ring)
                EXPECT_FALSE(panel->isAncestorOf(stop)) << names({stop}).toStdString() << " in " << panel->objectName().toStdString();
        QList<QWidget*> back = tabStops(c->readout, false);
        std::reverse(back.begin(), back.end() - 1);
        EXPECT_EQ(names(back), names(ring));
        EXPECT_EQ(c->rd1->toPlainText(), tape);
    }
}

}  // namespace
