// The triangle window: loading, readouts, the boxes, dragging and redraws that yield.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "core/program_state.h"
#include "core/translation.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "support/fixture.h"
#include "tools/triangle/dessins.h"

namespace {

// Each test starts from the application fixture with the program-wide pi set and a factory
// registered under "dessins", so open() can build the window on demand.
class DessinsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
        Forms::registerForm(QStringLiteral("dessins"), [] { return new dessins; });
    }
    static dessins* open() { return Forms::get<dessins>(QStringLiteral("dessins")); }
    // Turns a position in the window's own coordinate units into a widget point through vb::tw,
    // for the QTest mouse calls, which take pixels.
    static QPoint px(double x, double y) { return {vb::tw(x), vb::tw(y)}; }
    // tpos holds the readout labels: these tests read 9 to 11 as the side lengths and 0 to 8 as
    // angles in degrees-minutes-seconds, degrees and radians.
    static QString text(const dessins* w, int i) { return w->tpos[i]->Caption(); }

    // The names of the visible construction controls.
    static QSet<QString> shown(const dessins* w) {
        QSet<QString> names;
        for (LightControl* c : w->surface->lightControls()) {
            const QString n = c->objectName();
            // A construction is recognised by its name alone: the families dl(, pl(, ll( and cl(,
            // plus P's square cp and its label lp. The vertex squares ca, cb and cc never count.
            const bool construction = n.startsWith(QLatin1String("dl(")) || n.startsWith(QLatin1String("pl(")) ||
                                      n.startsWith(QLatin1String("ll(")) || n.startsWith(QLatin1String("cl(")) ||
                                      n == QLatin1String("cp") || n == QLatin1String("lp");
            if (construction && c->Visible()) names << n;
        }
        return names;
    }
};

TEST_F(DessinsTest, LoadShowsTheDesignTriangleWithEveryConstructionHidden) {
    dessins* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Géométrie du Triangle"));
    EXPECT_EQ(text(w, 9), QStringLiteral("4879"));
    EXPECT_EQ(text(w, 10), QStringLiteral("3478"));
    EXPECT_EQ(text(w, 11), QStringLiteral("4435"));
    EXPECT_EQ(text(w, 0), QStringLiteral("61° 25' 45''"));
    EXPECT_EQ(text(w, 1), QStringLiteral("61.4 °"));
    EXPECT_EQ(text(w, 2), QStringLiteral("1.072 rd"));
    EXPECT_EQ(text(w, 5), QStringLiteral(".76 rd"));
    EXPECT_EQ(text(w, 7), QStringLiteral("75. °"));
    EXPECT_EQ(text(w, 8), QStringLiteral("1.31 rd"));
    // On failure the names still visible are printed, separated by spaces.
    EXPECT_TRUE(shown(w).isEmpty()) << QStringList(shown(w).values()).join(QLatin1Char(' ')).toStdString();
    for (QCheckBox* box : w->choix) EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(w->pt_sel, 0);
    EXPECT_EQ(w->en_trace, 0);
    // The hidden constructions are placed all the same: the circumcircle passes through A.
    const double r = w->cl[1]->Width() / 2;
    EXPECT_NEAR(std::hypot(w->cl[1]->Left() + r - 4730, w->cl[1]->Top() + r - 3350), r, 2);
    // Side AB from A's centre to B's.
    EXPECT_EQ(w->da->X1(), 4730);
    // 8030 is the height of B's centre, the other end of side AB.
    EXPECT_EQ(w->da->Y2(), 8030);
    // A's label stands 300 above A's square, as lp does over P.
    EXPECT_EQ(w->la->Top(), 3000);
}

// Each box takes a click anywhere on its width, right of a short caption too; the vertices stand
// off the window's edges.
TEST_F(DessinsTest, BoxesTakeAClickOnTheirWholeWidthAndTheVerticesStandInside) {
    dessins* w = open();
    w->show();
    for (QCheckBox* box : w->choix) {
        SCOPED_TRACE(box->objectName().toStdString());
        // One click lands 3 pixels from the right edge and one 5 pixels from the left. Each must
        // toggle the box, so both ends of its width take clicks.
        for (const QPoint at : {QPoint(box->width() - 3, box->height() / 2), QPoint(5, box->height() / 2)}) {
            const bool before = box->isChecked();
            QTest::mouseClick(box, Qt::LeftButton, {}, at);
            EXPECT_NE(box->isChecked(), before) << at.x();
        }
    }
    // Keeps an 8-pixel margin. Each vertex area is in surface coordinates and is mapped into the
    // window before the check.
    const QRect inside = w->rect().adjusted(8, 8, -8, -8);
    for (const ShapeControl* vertex : {w->ca, w->cb, w->cc}) {
        const QRect r = vertex->area().toAlignedRect();
        EXPECT_TRUE(inside.contains(w->surface->mapTo(w, r.topLeft())) && inside.contains(w->surface->mapTo(w, r.bottomRight())))
            << vertex->objectName().toStdString();
    }
}

TEST_F(DessinsTest, ReadoutsFollowTheUserNumberFormat) {
    // Under fr_FR the decimal separator becomes a comma, and the readout still drops a leading
    // zero.
    setLocale("fr_FR");
    dessins* w = open();
    EXPECT_EQ(text(w, 2), QStringLiteral("1,072 rd"));
    EXPECT_EQ(text(w, 5), QStringLiteral(",76 rd"));
}

TEST_F(DessinsTest, ActivationNamesTheMoreButtonInTheLanguage) {
    dessins* w = open();
    Forms::activated(w);
    EXPECT_EQ(w->Command3->text(), QStringLiteral("Plus !"));
    Module1::des_trad = 1;
    Form other(QStringLiteral("other"));
    // Another form is activated in between, so the second activation of w is a change of active
    // window; that renames the button according to des_trad.
    Forms::activated(&other);
    Forms::activated(w);
    EXPECT_EQ(w->Command3->text(), QStringLiteral("More!"));
}

TEST_F(DessinsTest, BoxesShowTheirConstructionsOnly) {
    struct Case {
        const char* name;
        std::vector<int> ticked;
        QStringList visible;
    };
    // Each case gives the box indices to tick and the exact set of construction names left
    // visible. cl(1), the circumcircle, appears both for the circumcentre and for Simson, since P
    // rides that circle.
    const Case cases[] = {
        {"circumcentre and incentre", {2, 4},
         {"ll(2)", "pl(2)", "dl(6)", "dl(7)", "dl(8)", "cl(1)", "ll(4)", "pl(4)", "dl(10)", "dl(11)", "dl(12)",
          "cl(2)"}},
        {"Euler alone", {3}, {"ll(3)", "pl(3)", "cl(0)", "dl(9)"}},
        {"Simson alone", {6},
         {"lp", "cp", "dl(16)", "dl(17)", "dl(18)", "dl(19)", "dl(20)", "cl(1)", "pl(6)", "pl(7)", "pl(8)"}},
        {"altitudes, medians, symmedians, Fermat", {0, 1, 5, 7},
         {"ll(0)", "pl(0)", "dl(0)", "dl(1)", "dl(2)", "ll(1)", "pl(1)", "dl(3)", "dl(4)", "dl(5)", "ll(5)", "pl(5)",
          "dl(13)", "dl(14)", "dl(15)", "dl(21)", "dl(22)", "dl(23)", "dl(24)", "dl(25)", "dl(26)", "dl(27)",
          "dl(28)", "dl(29)", "pl(9)", "ll(9)"}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        dessins* w = open();
        for (int i : t.ticked) {
            // The digits text npi is shown before every click, so each tick is seen to hide it.
            w->npi->show();
            w->choix[i]->click();
            EXPECT_TRUE(w->npi->isHidden());
        }
        EXPECT_EQ(shown(w), QSet<QString>(t.visible.begin(), t.visible.end()));
        // Unticking one box takes its constructions away again.
        w->choix[t.ticked.front()]->click();
        EXPECT_FALSE(shown(w).contains(t.visible.front()));
        // Unloading and flushing deferred deletions makes the next open() build a fresh window
        // with every box clear.
        Forms::unload(QStringLiteral("dessins"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    dessins* w = open();
    w->choix[2]->click();
    w->choix[4]->click();
    // The circumcentre and the incentre both take the caption O.
    EXPECT_EQ(w->ll[2]->Caption(), QStringLiteral("O"));
    EXPECT_EQ(w->ll[4]->Caption(), QStringLiteral("O"));
}

TEST_F(DessinsTest, APressPicksTheLastPointWhoseSquareHoldsIt) {
    dessins* w = open();
    // B and the hidden P over A's square; C elsewhere.
    w->cb->Move(w->ca->Left() + 40, w->ca->Top() + 40);
    const double x = w->ca->Left() + 70, y = w->ca->Top() + 70;
    w->Form_MouseDown(1, 0, x, y);
    EXPECT_EQ(w->pt_sel, 2);
    w->cp->Move(w->ca->Left() + 70, w->ca->Top() + 70);  // the square's corner, bounds included
    ASSERT_FALSE(w->cp->Visible());
    w->Form_MouseDown(1, 0, x, y);
    EXPECT_EQ(w->pt_sel, 4);
    // A press on nothing keeps the selection; a release ends it.
    w->Form_MouseDown(1, 0, 100, 4000);
    EXPECT_EQ(w->pt_sel, 4);
    w->Form_MouseUp(1, 0, 100, 4000);
    EXPECT_EQ(w->pt_sel, 0);
    // Just outside A's square.
    w->Form_MouseDown(1, 0, w->ca->Left() + 101, w->ca->Top());
    EXPECT_EQ(w->pt_sel, 0);
}

TEST_F(DessinsTest, DraggingAVertexMovesItsCornerAndRedraws) {
    dessins* w = open();
    w->show();
    const QString before = text(w, 9);
    // A press 30 inside A's square, at its place from loading, selects A, numbered 1.
    QTest::mousePress(w->surface, Qt::LeftButton, {}, px(4680 + 30, 3300 + 30));
    EXPECT_EQ(w->pt_sel, 1);
    QTest::mouseMove(w->surface, px(6000, 2400));
    // The square's corner follows the cursor to within 15 units, allowing for what the pixel
    // conversion loses.
    EXPECT_NEAR(w->ca->Left(), 6000, 15);
    EXPECT_NEAR(w->ca->Top(), 2400, 15);
    EXPECT_NE(text(w, 9), before);
    // Side AB starts again from A's new centre.
    EXPECT_EQ(w->da->X1(), w->ca->Left() + 50);
    QTest::mouseRelease(w->surface, Qt::LeftButton, {}, px(6000, 2400));
    EXPECT_EQ(w->pt_sel, 0);

    // A move that arrives while a redraw runs is dropped.
    w->pt_sel = 1;
    w->en_trace = 1;
    const QString during = text(w, 9);
    w->Form_MouseMove(1, 0, 2000, 2000);
    EXPECT_NEAR(w->ca->Left(), 6000, 15);
    EXPECT_EQ(text(w, 9), during);
}

TEST_F(DessinsTest, DraggingPSlidesItAlongTheCircumcircle) {
    dessins* w = open();
    // P already sits on the circle since the load.
    w->Form_MouseDown(1, 0, w->cp->Left() + 10, w->cp->Top() + 10);
    ASSERT_EQ(w->pt_sel, 4);
    // A far point is brought back onto the circumcircle: P's centre, 50 inside its square, ends at
    // distance r from the circle's centre, within 1.
    w->Form_MouseMove(1, 0, 11000, 600);
    const double r = w->cl[1]->Width() / 2;
    const double ox = w->cl[1]->Left() + r, oy = w->cl[1]->Top() + r;
    EXPECT_NEAR(std::hypot(w->cp->Left() + 50 - ox, w->cp->Top() + 50 - oy), r, 1);
    // P's label keeps 300 above its square.
    EXPECT_EQ(w->lp->Top(), w->cp->Top() - 300);
}

TEST_F(DessinsTest, CollapsedTriangleKeepsEveryControlFinite) {
    dessins* w = open();
    // Every box is ticked, so every construction is computed on the degenerate corners; tract is
    // called directly after each arrangement.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7}) w->choix[i]->click();
    w->cb->Move(w->ca->Left(), w->ca->Top());  // B on A
    w->tract();
    w->cc->Move(w->ca->Left() + 2000, w->ca->Top() + 2000);
    w->cb->Move(w->ca->Left() + 1000, w->ca->Top() + 1000);  // three on a line
    w->tract();
    // No control area may hold NaN or infinity, and no readout may print either.
    for (LightControl* c : w->surface->lightControls()) {
        const QRectF a = c->area();
        EXPECT_TRUE(std::isfinite(a.left()) && std::isfinite(a.top()) && std::isfinite(a.width()) &&
                    std::isfinite(a.height()))
            << c->objectName().toStdString();
    }
    for (LabelControl* t : w->tpos) {
        EXPECT_FALSE(t->Caption().contains(QLatin1String("nan"), Qt::CaseInsensitive));
        EXPECT_FALSE(t->Caption().contains(QLatin1String("inf"), Qt::CaseInsensitive));
    }
    // The side line db still ends at C's centre, and no redraw is left marked as in progress.
    EXPECT_EQ(w->db->X2(), w->cc->Left() + 50);
    EXPECT_EQ(w->en_trace, 0);
}

// Counts the paint events of one widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Counts the event, then hands it on through the base filter, which does not swallow it.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(o, e);
    }
};

TEST_F(DessinsTest, ARedrawThatYieldsPaintsTheSurfaceOnce) {
    dessins* w = open();
    for (QCheckBox* box : w->choix) box->click();
    w->show();
    // With yielding on, the redraw lets the event loop run. The first processEvents clears the
    // paints from showing the window before counting starts.
    vb::setDoEventsEnabled(true);
    QCoreApplication::processEvents();
    PaintCounter counter;
    w->surface->installEventFilter(&counter);
    // B is selected, so the move drags B to 3000, 7000 and redraws.
    w->pt_sel = 2;
    w->Form_MouseMove(1, 0, 3000, 7000);
    // Painted by the handler's own last yield, so that a drag shows every step.
    EXPECT_EQ(counter.paints, 1);
    QCoreApplication::processEvents();
    // Nothing is left pending, so a later turn of the loop paints no more.
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(w->cb->Left(), 3000);
    // The yield switch is global, so it is turned off again.
    vb::setDoEventsEnabled(false);
}

// A redraw asked for while one yields (the solver's "Tracer" moves the corners and redraws) ends
// that one: none of its later stages draws the old corners over the new drawing.
TEST_F(DessinsTest, ARedrawDuringARedrawLeavesTheDrawingOfTheCornersShown) {
    dessins* w = open();
    for (QCheckBox* box : w->choix) box->click();
    w->show();
    vb::setDoEventsEnabled(true);
    QCoreApplication::processEvents();
    // Runs inside the first tract's yield: it moves B and starts a second redraw.
    QTimer::singleShot(0, w, [w] {
        w->cb->Move(3000, 7000);
        w->tract();
    });
    w->tract();
    QCoreApplication::processEvents();  // a redraw that waited
    vb::setDoEventsEnabled(false);
    // Every side's end points and every construction point's corner, as text, so two drawings can
    // be compared.
    auto drawing = [w] {
        QStringList out;
        for (LineControl* l : w->dl) out << QStringLiteral("%1 %2 %3 %4").arg(l->X1()).arg(l->Y1()).arg(l->X2()).arg(l->Y2());
        for (ShapeControl* p : w->pl) out << QStringLiteral("%1 %2").arg(p->Left()).arg(p->Top());
        return out;
    };
    const QStringList shown = drawing();
    EXPECT_EQ(w->cb->Left(), 3000);
    // A fresh redraw from the corners as they stand must give the same drawing, so nothing stale
    // was drawn over it.
    w->tract();  // the drawing of the corners as they stand
    EXPECT_EQ(drawing(), shown);
}

TEST_F(DessinsTest, AReleaseDuringARedrawEndsTheDragAndTheWindowOutlivesItsRedraw) {
    dessins* w = open();
    w->show();
    // The guard turns null once the window is deleted.
    QPointer<dessins> guard = w;
    vb::setDoEventsEnabled(true);
    w->pt_sel = 1;
    // The release is posted, so it arrives only while tract yields; the drag ends there and the
    // redraw finishes with no selection.
    QCoreApplication::postEvent(w->surface, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(px(10, 10)),
                                                            w->surface->mapToGlobal(QPointF(px(10, 10))),
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    w->tract();
    EXPECT_EQ(w->pt_sel, 0);
    EXPECT_EQ(w->en_trace, 0);

    // "OFF" pressed while the redraw yields: the window goes only once the redraw is over.
    QTimer::singleShot(0, [] {
        Forms::unload(QStringLiteral("dessins"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    w->tract();
    ASSERT_TRUE(guard);
    EXPECT_TRUE(w->closed());
    EXPECT_EQ(w->en_trace, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 2000)) << "the window never went";
    vb::setDoEventsEnabled(false);
}

}  // namespace
