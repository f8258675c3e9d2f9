// The triangle window's solver panel and its digits buttons, driven through their controls.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <utility>
#include <vector>

#include "core/program_state.h"
#include "core/translation.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "platform/vbconv.h"
#include "support/fixture.h"
#include "support/text_box.h"
#include "tools/triangle/dessins.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Each test gets pi, French messages (des_trad 0) and the window factory. TearDown unloads the
// window and flushes deferred deletions, so the next test opens a new one.
class SolverTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
        Module1::des_trad = 0;
        Forms::registerForm(QStringLiteral("dessins"), [] { return new dessins; });
    }
    void TearDown() override {
        Forms::unload(QStringLiteral("dessins"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppFixture::TearDown();
    }
    static dessins* open() { return Forms::get<dessins>(QStringLiteral("dessins")); }
    // Enters a box as the user does: it gets the focus, then its text changes.
    static void type(QLineEdit* box, const QString& text) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &in);
        box->setText(text);
    }
    // A fresh solver entry: the two angles typed, the three sides set.
    static void enter(dessins* w, const char* A, const char* B, const char* AB, const char* AC, const char* BC) {
        // Command6 empties every box, as the Cls test checks. Angles are typed so that they
        // convert; sides are only set.
        w->Command6->click();
        type(w->ad, QString::fromLatin1(A));
        type(w->bd, QString::fromLatin1(B));
        w->ab->setText(QString::fromLatin1(AB));
        w->ac->setText(QString::fromLatin1(AC));
        w->bc->setText(QString::fromLatin1(BC));
    }
    // The number in a box, whatever the locale's separator.
    static double num(const QLineEdit* box) {
        // Val reads a dot, so a fr_FR comma is turned into one first.
        return vb::Val(QString(box->text()).replace(QLatin1Char(','), QLatin1Char('.')));
    }
    // The angle at v between the directions to p and q, in degrees, taken from the squares'
    // top-left corners; with squares of one size these differences equal those of the centres.
    static double angleAt(const ShapeControl* v, const ShapeControl* p, const ShapeControl* q) {
        const double ux = p->Left() - v->Left(), uy = p->Top() - v->Top();
        const double wx = q->Left() - v->Left(), wy = q->Top() - v->Top();
        return std::acos((ux * wx + uy * wy) / (std::hypot(ux, uy) * std::hypot(wx, wy))) * 180 / kPi;
    }
};

TEST_F(SolverTest, PanelShowsHidesAndExplainsInBothLanguages) {
    dessins* w = open();
    ASSERT_TRUE(w);
    // The panel starts hidden. Its explanation is chosen by language when the window is activated.
    EXPECT_TRUE(w->pmore->isHidden());
    w->Form_Activate();
    EXPECT_TRUE(w->Label3->Caption().startsWith(QStringLiteral("Entrez trois éléments cohérents")));
    w->Command3->click();
    EXPECT_FALSE(w->pmore->isHidden());
    // Placed at 1140, 1440 in the window's units.
    EXPECT_EQ(w->pmore->pos(), QPoint(vb::tw(1140), vb::tw(1440)));
    w->Command5->click();
    EXPECT_TRUE(w->pmore->isHidden());
    Module1::des_trad = 1;
    w->Form_Activate();
    EXPECT_TRUE(w->Label3->Caption().startsWith(QStringLiteral("Enter 3 coherent data")));
}

TEST_F(SolverTest, AngleEntryConvertsBetweenUnits) {
    dessins* w = open();
    const struct {
        const char* name;
        QLineEdit* dessins::*box;
        const char* text;
        const char *d, *m, *s, *dc;
    } cases[] = {
        {"400 degrees", &dessins::ad, "400", "40", "", "", "40"},
        {"750 degrees", &dessins::ad, "750", "30", "", "", "30"},
        {"360 degrees", &dessins::ad, "360", "360", "", "", "360"},
        {"decimal -30.5", &dessins::adc, "-30.5", "-31", "30", "0", "-30.5"},
        {"decimal 30", &dessins::adc, "30", "30", "0", "0", "30"},
        {"decimal 0", &dessins::adc, "0", "0", "0", "0", "0"},
        {"decimal 400", &dessins::adc, "400", "40", "0", "0", "40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->Command6->click();
        type(w->*c.box, QString::fromLatin1(c.text));
        EXPECT_EQ(w->ad->text(), QString::fromLatin1(c.d));
        EXPECT_EQ(w->am->text(), QString::fromLatin1(c.m));
        EXPECT_EQ(w->ase->text(), QString::fromLatin1(c.s));
        EXPECT_EQ(w->adc->text(), QString::fromLatin1(c.dc));
        // The radians follow the decimal degrees; for 30 that is 30 * pi / 180 = 0.5236.
        EXPECT_NEAR(num(w->ar), num(w->adc) * kPi / 180, 1e-12);
    }
    // A huge value ends (no recursion, no endless subtraction) with a finite text.
    w->Command6->click();
    // 1E300 must still come out finite and at most 360.
    type(w->ad, QStringLiteral("1E300"));
    EXPECT_TRUE(vb::finite(num(w->ad)));
    EXPECT_LE(num(w->ad), 360);
    // The same holds when the huge value is given in radians.
    type(w->ar, QStringLiteral("1E300"));
    EXPECT_TRUE(vb::finite(num(w->adc)));

    // Degrees and minutes; then radians back to degrees, minutes and seconds.
    w->Command6->click();
    type(w->bd, QStringLiteral("30"));
    type(w->bm, QStringLiteral("30"));
    // 30° 30' gives 30.5 decimal degrees and 0.532 radians.
    EXPECT_EQ(w->bdc->text(), QStringLiteral("30.5"));
    EXPECT_NEAR(num(w->br), 0.532, 0.0005);
    type(w->cr, QStringLiteral("7.28318530717959"));  // over a turn: reduced by 2 pi
    // 7.28318530717959 is 1 + 2 pi, so 1 radian remains, which is 57.2958 degrees.
    EXPECT_NEAR(num(w->cr), 1, 1e-9);
    EXPECT_EQ(w->cd->text(), QStringLiteral("57"));
    EXPECT_EQ(w->cm->text(), QStringLiteral("17"));
    EXPECT_EQ(w->cse->text(), QStringLiteral("45"));  // 44.8'' to the second
    // A right angle in radians, a hair under pi/2: 90° 0' 0'', not 89° 59' 59''.
    type(w->br, QStringLiteral("1.5707963267948"));
    // The value is 89.99999999 and more degrees; rounding to the second before splitting gives a
    // whole 90.
    EXPECT_EQ(w->bd->text(), QStringLiteral("90"));
    EXPECT_EQ(w->bm->text(), QStringLiteral("0"));
    EXPECT_EQ(w->bse->text(), QStringLiteral("0"));
}

TEST_F(SolverTest, CommaLocale) {
    setLocale("fr_FR");
    dessins* w = open();
    // "." is a decimal point here too.
    type(w->adc, QStringLiteral("30.5"));
    EXPECT_EQ(w->ad->text(), QStringLiteral("30"));
    EXPECT_EQ(w->am->text(), QStringLiteral("30"));
    EXPECT_EQ(w->ase->text(), QStringLiteral("0"));
    // A text that is no number converts to nothing: the other units are emptied, in every unit.
    const std::pair<QLineEdit*, std::vector<QLineEdit*>> emptied[] = {
        {w->ad, {w->adc, w->ar}}, {w->am, {w->adc, w->ar}}, {w->adc, {w->ad, w->am, w->ase, w->ar}},
        {w->ar, {w->ad, w->am, w->ase, w->adc}}};
    for (const auto& [box, others] : emptied) {
        type(w->adc, QStringLiteral("30,5"));
        type(box, QStringLiteral("30,5x"));
        for (QLineEdit* other : others)
            EXPECT_EQ(other->text(), QString()) << other->objectName().toStdString() << " from " << box->objectName().toStdString();
    }
    // Degrees and minutes give "30,5" and radians that read back.
    w->Command6->click();
    type(w->ad, QStringLiteral("30"));
    type(w->am, QStringLiteral("30"));
    EXPECT_EQ(w->adc->text(), QStringLiteral("30,5"));
    EXPECT_NEAR(num(w->ar), 0.532, 0.0005);
}

TEST_F(SolverTest, SolvesAndDraws) {
    // Given A, AB and AC, the BC of 10 is replaced by 2 * 100 * sin 15° = 51.7638. An angle of 0
    // counts as not given, so three equal sides give 60° angles.
    const struct {
        const char* name;
        const char* locale;
        const char *A, *B, *AB, *AC, *BC;  // A and B in degrees
        double a, b, c, ab, ac, bc;        // degrees and sides expected
    } cases[] = {
        {"two sides and the angle", "en_US", "30", "", "100", "100", "", 30, 75, 75, 100, 100, 51.7638},
        {"the same, comma", "fr_FR", "30", "", "100", "100", "", 30, 75, 75, 100, 100, 51.7638},
        {"case 1 overwrites BC", "en_US", "30", "", "100", "100", "10", 30, 75, 75, 100, 100, 51.7638},
        {"two angles and a side", "en_US", "30", "60", "100", "", "", 30, 60, 90, 100, 86.6025, 50},
        {"a zero is not given: three sides", "en_US", "0", "", "100", "100", "100", 60, 60, 60, 100, 100, 100},
        {"larger root", "en_US", "30", "", "100", "", "60", 30, 0, 0, 100, 0, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setLocale(c.locale);
        dessins* w = open();
        enter(w, c.A, c.B, c.AB, c.AC, c.BC);
        w->Command7->click();
        // saisie reads 5 after every solve here.
        EXPECT_EQ(w->saisie, 5);
        // This case, marked by b = 0, takes the larger root: AC = 100 cos 30° + sqrt(1100) = 86.60
        // + 33.17 = 119.77, and B + C = 150°.
        if (c.b == 0) {  // A, AB, BC: AC = AB cos A + sqrt(BC^2 - AB^2 sin^2 A)
            EXPECT_NEAR(num(w->ac), 100 * std::cos(kPi / 6) + std::sqrt(3600 - 2500), 1e-9);
            EXPECT_NEAR(num(w->bdc) + num(w->cdc), 150, 1e-9);
        } else {
            EXPECT_NEAR(num(w->adc), c.a, 1e-9);
            EXPECT_NEAR(num(w->bdc), c.b, 1e-9);
            EXPECT_NEAR(num(w->cdc), c.c, 1e-9);
            EXPECT_NEAR(num(w->ab), c.ab, 1e-3);
            EXPECT_NEAR(num(w->ac), c.ac, 1e-3);
            EXPECT_NEAR(num(w->bc), c.bc, 1e-3);
        }
        // Every written angle reached its other boxes.
        EXPECT_FALSE(w->cd->text().isEmpty());
        // Drawn: B lower left, A up the diagonal at (0.707 AB + 500, 1500), angle A as solved.
        const double k = 20000 / (num(w->ab) + num(w->ac) + num(w->bc));
        EXPECT_DOUBLE_EQ(w->ca->Left(), 0.707 * std::floor(k * num(w->ab)) + 500);
        EXPECT_DOUBLE_EQ(w->ca->Top(), 1500);
        EXPECT_DOUBLE_EQ(w->cb->Left(), 500);
        // 0.2° allows for the rounding of the squares' placement.
        EXPECT_NEAR(angleAt(w->ca, w->cb, w->cc), num(w->adc), 0.2);
        Forms::unload(QStringLiteral("dessins"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The solved angles in decimal degrees and radians, and the sides, show their fifteen digits whole
// in a size that reads, in either number format.
TEST_F(SolverTest, SolvedNumbersShowWholeInAReadableSize) {
    for (const char* locale : {"fr_FR", "en_US"}) {
        SCOPED_TRACE(locale);
        setLocale(locale);
        dessins* w = open();
        w->show();
        // The solver panel is shown by Command3_Click before the solves, in each locale.
        w->Command3_Click();
        // Three sides give angles of no round value; an angle and two sides a third side.
        const std::pair<std::vector<const char*>, std::vector<QLineEdit*>> solves[] = {
            {{"", "", "100", "70", "60"}, {w->adc, w->bdc, w->cdc, w->ar, w->br, w->cr}},
            {{"30", "", "100", "100", ""}, {w->bc}},
        };
        for (const auto& [given, boxes] : solves) {
            enter(w, given[0], given[1], given[2], given[3], given[4]);
            w->Command7->click();
            QCoreApplication::processEvents();
            for (QLineEdit* box : boxes) {
                SCOPED_TRACE(box->objectName().toStdString() + " " + box->text().toStdString());
                // At least 15 characters, all visible in the box, in a font of 9 pixels or more,
                // with the box inside the panel.
                EXPECT_GE(box->text().size(), 15);
                EXPECT_TRUE(showsWhole(box));
                EXPECT_GE(QFontInfo(box->font()).pixelSize(), 9);
                EXPECT_TRUE(w->pmore->rect().contains(box->geometry()));
            }
        }
        Forms::unload(QStringLiteral("dessins"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The third angle is worked out from the angles' values, not from their rounded texts: a right
// angle reads 90.
TEST_F(SolverTest, TwoAnglesGivingARightAngleRead90) {
    for (const char* locale : {"en_US", "fr_FR"}) {
        setLocale(locale);
        dessins* w = open();
        // Each pair sums to 90, so C is the right angle; its decimal text must be exactly 90 and
        // its parts 90 0 0.
        for (const auto& [a, b] : {std::pair{"30", "60"}, {"45", "45"}, {"20", "70"}, {"35", "55"}, {"10", "80"}}) {
            w->Command6->click();
            type(w->ad, QString::fromLatin1(a));
            type(w->bd, QString::fromLatin1(b));
            w->ab->setText(QStringLiteral("10"));
            w->Command7->click();
            EXPECT_EQ(w->cdc->text(), QStringLiteral("90")) << a << " + " << b << " in " << locale;
            EXPECT_EQ(w->cd->text() + " " + w->cm->text() + " " + w->cse->text(), QStringLiteral("90 0 0"));
        }
        Forms::unload(QStringLiteral("dessins"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Data that gives no triangle is said, the boxes are not written and the drawing stays.
TEST_F(SolverTest, NoTriangleIsSaidAndTheDrawingStays) {
    setLocale("en_US");
    dessins* w = open();
    // Messages are French, since des_trad is 0. Sides 1, 2, 3 are refused as flat, just as 1, 2,
    // 10 are; under en_US a comma makes a number invalid.
    const struct {
        const char* name;
        const char *A, *B, *AB, *AC, *BC;  // A and B in degrees
        const char* message;
    } cases[] = {
        {"sides 1, 2, 10", "", "", "1", "2", "10", "Ce triangle n'existe pas !"},
        {"flat: sides 1, 2, 3", "", "", "1", "2", "3", "Ce triangle n'existe pas !"},
        {"angles over 180", "100", "100", "1", "", "", "Ce triangle n'existe pas !"},
        {"side too short for the angle", "30", "", "10", "", "2", "Ce triangle n'existe pas !"},
        {"nothing given", "", "", "", "", "", "Entrez trois éléments cohérents"},
        {"two sides only", "", "", "3", "4", "", "Entrez trois éléments cohérents"},
        {"a side that is no number", "", "", "3", "4", "abc", "Nombre incorrect !"},
        {"the other format's comma", "", "", "3", "4", "1,5", "Nombre incorrect !"},
        {"an angle that is no number", "30x", "", "3", "4", "", "Nombre incorrect !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enter(w, c.A, c.B, c.AB, c.AC, c.BC);
        std::vector<QString> before;
        // The radian and side boxes and the corner positions are recorded, to prove that a refusal
        // changes none of them.
        for (QLineEdit* b : {w->ar, w->br, w->cr, w->ab, w->ac, w->bc}) before.push_back(b->text());
        std::vector<QPointF> corners;
        for (const ShapeControl* v : {w->ca, w->cb, w->cc}) corners.emplace_back(v->Left(), v->Top());
        dialogs.clear();
        // One OK is queued for the single message box; dialogs records its prompt.
        answer(vb::vbOK);
        w->Command7->click();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_TRUE(dialogs[0].prompt.startsWith(QString::fromUtf8(c.message))) << dialogs[0].prompt.toStdString();
        int i = 0;
        for (QLineEdit* b : {w->ar, w->br, w->cr, w->ab, w->ac, w->bc}) EXPECT_EQ(b->text(), before[i++]);
        i = 0;
        for (const ShapeControl* v : {w->ca, w->cb, w->cc}) EXPECT_EQ(QPointF(v->Left(), v->Top()), corners[i++]);
    }
}

TEST_F(SolverTest, ClsEmptiesEveryBoxFromAnyUnit) {
    dessins* w = open();
    QLineEdit* const from[5] = {w->ad, w->am, w->ase, w->adc, w->ar};
    // For each unit box of A: solve, retype the box's own text to make that unit current, then Cls
    // must empty all eighteen boxes.
    for (QLineEdit* box : from) {
        type(w->ad, QStringLiteral("30"));
        type(w->bd, QStringLiteral("60"));
        w->ab->setText(QStringLiteral("100"));
        w->Command7->click();
        type(box, box->text());  // that unit now current
        w->Command6->click();
        for (QLineEdit* b : {w->ad, w->bd, w->cd, w->am, w->bm, w->cm, w->ase, w->bse, w->cse, w->adc, w->bdc,
                             w->cdc, w->ar, w->br, w->cr, w->ab, w->ac, w->bc})
            EXPECT_TRUE(b->text().isEmpty()) << b->objectName().toStdString() << " after " << box->objectName().toStdString();
    }
}

TEST_F(SolverTest, DigitsButtonsAndLimits) {
    dessins* w = open();
    // With the default count the pi text holds "3 , " and 96 decimals; ticking a box hides it.
    w->Command2->click();
    EXPECT_FALSE(w->npi->isHidden());
    EXPECT_TRUE(w->npi->toPlainText().startsWith(QStringLiteral("3 , 14159265")));
    EXPECT_EQ(w->npi->toPlainText().size(), 4 + 96);
    w->choix[0]->click();
    EXPECT_TRUE(w->npi->isHidden());

    // Over the limit, the count is set to 300 or 10000 and the text shows 4 * (limit / 4 - 1)
    // decimals, 296 or 9996. A count that is no number, is empty or is in the other format is
    // refused: the box keeps it, and npi keeps the 9996 pi decimals from the case before.
    const struct {
        QPushButton* dessins::*button;
        const char *count, *message, *limit;
        int decimals;
        const char* start;
    } cases[] = {
        {&dessins::Command1, "301", "Pas plus de 300 !", "300", 296, "2 , 7182"},
        {&dessins::Command2, "10001", "Pas plus de 10000 !", "10000", 9996, "3 , 1415"},
        {&dessins::Command1, "abc", "Nombre incorrect !", "abc", 9996, "3 , 1415"},  // refused: the last result stays
        {&dessins::Command2, "12abc", "Nombre incorrect !", "12abc", 9996, "3 , 1415"},
        {&dessins::Command1, "", "Nombre incorrect !", "", 9996, "3 , 1415"},
        {&dessins::Command1, "12,5", "Nombre incorrect !", "12,5", 9996, "3 , 1415"},  // not in this format
    };
    for (const auto& c : cases) {
        dialogs.clear();
        if (c.message) answer(vb::vbOK);
        w->nd->setText(QString::fromLatin1(c.count));
        (w->*c.button)->click();
        if (c.message) {
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(dialogs.empty());
        }
        EXPECT_EQ(w->nd->text(), QString::fromLatin1(c.limit));
        EXPECT_EQ(w->npi->toPlainText().size(), 4 + c.decimals) << c.count;
        EXPECT_TRUE(w->npi->toPlainText().startsWith(QString::fromLatin1(c.start)));
    }
}

}  // namespace
