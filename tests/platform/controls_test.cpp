// The sprite controls, the lightweight line, shape and label controls and the scroll bar.
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/activation.h"
#include "core/translation.h"
#include "platform/click_label.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/shapes.h"
#include "platform/sprites.h"
#include "support/fixture.h"

namespace {

// A widget that counts the presses it receives.
class PressCounter : public QWidget {
public:
    using QWidget::QWidget;
    // Counts the presses that reach this widget, that is, those no sprite above it took.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        ++presses;
        // Accepting keeps the press from going on to the parent.
        e->accept();
    }
};

// Grabs the widget's rendering and reads one pixel in widget coordinates.
QColor pixelOf(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }

// Loose colour tests: the named channel must exceed twice each of the others, which tolerates
// shaded or antialiased pixels.
bool reddish(QColor c) { return c.red() > 2 * c.green() && c.red() > 2 * c.blue(); }
bool bluish(QColor c) { return c.blue() > 2 * c.red() && c.blue() > 2 * c.green(); }

}  // namespace

// ---------------------------------------------------------------- sprites

using SpriteTest = AppFixture;

TEST_F(SpriteTest, BallRepaintsAtOnceAndKeepsItsSize) {
    QWidget parent;
    parent.resize(200, 200);
    auto* ball = new UserControl1(&parent);
    EXPECT_EQ(ball->Color(), 0);
    // Colour 0 shows a blue picture, and (13, 13) lies in the middle of the 26-pixel ball.
    EXPECT_TRUE(bluish(pixelOf(ball, {13, 13})));
    ball->setColor(1);
    EXPECT_EQ(ball->Color(), 1);
    EXPECT_TRUE(reddish(pixelOf(ball, {13, 13})));

    // place takes twips, so 300 and 450 become pixels 20 and 30, while the requested 500 is
    // ignored and the ball stays 390 twips, or 26 pixels.
    Form::place(ball, 300, 450, 500, 500);
    EXPECT_DOUBLE_EQ(ball->Width(), 390);
    EXPECT_DOUBLE_EQ(ball->Height(), 390);
    EXPECT_EQ(ball->pos(), QPoint(20, 30));

    auto* tank = new UserControl2(&parent);
    Form::place(tank, 0, 0, 1000, 1000);
    // The tank also keeps its own 495 x 195 twips (33 x 13 pixels), whatever size is asked for.
    EXPECT_DOUBLE_EQ(tank->Width(), 495);
    EXPECT_DOUBLE_EQ(tank->Height(), 195);
}

TEST_F(SpriteTest, SubmTakesItsPicturesSize) {
    QWidget parent;
    // subm starts with colour 0 and takes its size from each picture it shows.
    auto* s = new subm(&parent);
    EXPECT_DOUBLE_EQ(s->Width(), 915);
    EXPECT_DOUBLE_EQ(s->Height(), 210);
    // Each colour has its own picture size. The cases run in mixed order and end back at 0.
    const struct { int color; double w, h; } cases[] = {
        {3, 195, 195}, {1, 945, 405}, {2, 330, 180}, {4, 315, 195}, {0, 915, 210}};
    for (const auto& c : cases) {
        s->setColor(c.color);
        EXPECT_DOUBLE_EQ(s->Width(), c.w) << c.color;
        EXPECT_DOUBLE_EQ(s->Height(), c.h) << c.color;
    }
}

TEST_F(SpriteTest, ColourWithoutPictureChangesNothing) {
    QWidget parent;
    auto* ball = new UserControl1(&parent);
    ball->setColor(2);
    const QImage before = ball->grab().toImage();
    // These colours have no picture for the ball; 3 is among them although subm has one. The
    // colour and the image stay as they were.
    for (int bad : {7, 3, -1}) {
        ball->setColor(bad);
        EXPECT_EQ(ball->Color(), 2);
        EXPECT_EQ(ball->grab().toImage(), before);
    }
    auto* s = new subm(&parent);
    s->setColor(3);
    // 5 has no picture for subm, so it keeps colour 3 and that picture's 195-twip width.
    s->setColor(5);
    EXPECT_EQ(s->Color(), 3);
    EXPECT_DOUBLE_EQ(s->Width(), 195);
}

TEST_F(SpriteTest, ColourWriteBringsTheSpriteToTheFront) {
    QWidget parent;
    parent.resize(200, 200);
    auto* s = new subm(&parent);
    s->move(10, 10);
    auto* cover = new QWidget(&parent);
    cover->setGeometry(0, 0, 200, 200);
    const QPoint centre = s->geometry().center();
    // The cover is added later, so it starts on top.
    EXPECT_EQ(parent.childAt(centre), cover);
    s->setColor(0);  // the same picture: still a repaint and a raise
    EXPECT_EQ(parent.childAt(centre), s);
}

TEST_F(SpriteTest, TransparentCornerLetsTheMouseThrough) {
    QWidget window;
    window.resize(120, 80);
    auto* below = new PressCounter(&window);
    below->setGeometry(0, 0, 120, 80);
    auto* ball = new UserControl1(&window);
    ball->move(20, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(ball->picture().pixel(0, 0), ball->picture().pixel(1, 1));  // the corner is see-through

    // Window point (21, 21) is the ball's own (1, 1), a see-through pixel, so the press reaches
    // the widget below.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(21, 21));
    EXPECT_EQ(below->presses, 1);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(33, 33));  // the ball's middle
    // The opaque middle takes the press, so the count stays 1.
    EXPECT_EQ(below->presses, 1);
    // What the window shows in the corner is what lies below.
    const QImage shot = window.grab().toImage();
    // (20, 20) is the ball's corner, and it must match the plain background at (5, 5).
    EXPECT_EQ(shot.pixelColor(20, 20), shot.pixelColor(5, 5));
}

// ---------------------------------------------------------------- scroll bar

using ScrollBarTest = AppFixture;

TEST_F(ScrollBarTest, ReversedRangeRunsFromMinAtTheLeft) {
    ScrollBar bar;
    // With Min above Max, the inner bar still runs from 0 to 88, and Value is 89 minus the inner
    // value.
    bar.setMin(89);
    bar.setMax(1);
    EXPECT_EQ(bar.Value(), 89);
    EXPECT_EQ(bar.bar()->value(), 0);  // Min sits at the left end
    ASSERT_TRUE(bar.setValue(45));
    // 45 maps to 89 - 45 = 44.
    EXPECT_EQ(bar.bar()->value(), 44);
    bar.bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // one step to the right
    // A step right moves the inner value from 44 to 45, which gives Value 89 - 45 = 44.
    EXPECT_EQ(bar.Value(), 44);
    ASSERT_TRUE(bar.setValue(1));
    // Max, which is 1, sits at the right end.
    EXPECT_EQ(bar.bar()->value(), bar.bar()->maximum());
}

TEST_F(ScrollBarTest, OutOfRangeValuesAreRefusedSilently) {
    ScrollBar bar;
    bar.setMin(1);
    bar.setMax(30);
    bar.setValue(15);
    // The spy starts after the setup, so only the refused writes are counted.
    QSignalSpy changes(&bar, &ScrollBar::Change);
    for (int bad : {0, 31, -5, 1000}) {
        EXPECT_FALSE(bar.setValue(bad)) << bad;
        EXPECT_EQ(bar.Value(), 15);
    }
    EXPECT_EQ(changes.count(), 0);
    ScrollBar reversed;
    reversed.setMin(89);
    reversed.setMax(1);
    // A reversed bar still accepts only 1 to 89, whichever end is Min.
    EXPECT_FALSE(reversed.setValue(90));
    EXPECT_FALSE(reversed.setValue(0));
    EXPECT_TRUE(reversed.setValue(89));
}

TEST_F(ScrollBarTest, ChangeFiresOnlyOnARealChange) {
    ScrollBar bar;
    bar.setMin(1);
    bar.setMax(30);
    bar.setValue(10);
    QSignalSpy changes(&bar, &ScrollBar::Change);
    // Writing the current value succeeds, but it is no change, so no signal fires.
    EXPECT_TRUE(bar.setValue(10));
    EXPECT_EQ(changes.count(), 0);
    bar.setValue(12);
    EXPECT_EQ(changes.count(), 1);
    bar.bar()->triggerAction(QAbstractSlider::SliderPageStepAdd);  // the user's large step
    // Here the large step moves the value by one, from 12 to 13.
    EXPECT_EQ(bar.Value(), 13);
    EXPECT_EQ(changes.count(), 2);
    bar.setMax(5);  // the value follows the new end
    EXPECT_EQ(bar.Value(), 5);
    // Clamping to the new Max is a real change, so Change fires.
    EXPECT_EQ(changes.count(), 3);
    bar.setMax(40);
    // Widening the range leaves 5 alone, so no signal fires.
    EXPECT_EQ(changes.count(), 3);
}

// ---------------------------------------------------------------- lightweight controls

class ShapeTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        canvas = std::make_unique<ShapeCanvas>();
        canvas->resize(200, 100);  // 3000 x 1500 twips
        canvas->BackColor = 0xFFFFFF;
        canvas->Cls();
    }
    QColor at(int x, int y) { return pixelOf(canvas.get(), {x, y}); }
    std::unique_ptr<ShapeCanvas> canvas;
};

TEST_F(ShapeTest, ShapesAndLinesPaintOverTheDrawingAndFollowTheirMoves) {
    canvas->Line(0, 300, 3000, 300, 0x00FF00);  // a persistent drawing across the top
    auto* s = new ShapeControl(canvas.get());
    s->setShape(vbShapeCircle);
    s->setFillStyle(vbFSSolid);
    s->setFillColor(0x0000FF);
    s->Move(150, 150, 300, 300);  // pixels 10..30
    // The red fill (0x0000FF) covers the circle's centre, over the green line at y = 20.
    EXPECT_EQ(at(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(at(11, 11), QColor(255, 255, 255));  // outside the circle, inside the box

    // Moving with only left and top keeps the 300 x 300 size, now at pixels 100..120 x 50..70 with
    // its centre at (110, 60).
    s->Move(1500, 750);
    EXPECT_EQ(at(20, 20), QColor(0, 255, 0));  // the drawing shows again where it was
    EXPECT_EQ(at(110, 60), QColor(255, 0, 0));
    s->hide();
    // Hiding the shape shows the background beneath, because shapes paint above the drawing
    // without changing it.
    EXPECT_EQ(at(110, 60), QColor(255, 255, 255));

    auto* l = new LineControl(canvas.get());
    l->setBorderColor(0xFF0000);
    l->setBorderWidth(3);
    l->setLine(0, 1200, 3000, 1200);  // y = 80
    // The line is blue (0xFF0000), three pixels thick, at y = 80.
    EXPECT_EQ(at(50, 80), QColor(0, 0, 255));
    l->setBorderStyle(vbTransparent);
    EXPECT_EQ(at(50, 80), QColor(255, 255, 255));
}

TEST_F(ShapeTest, ClsKeepsTheBackgroundPicture) {
    QImage pic(200, 100, QImage::Format_RGB32);
    pic.fill(QColor(10, 20, 30));
    canvas->setPicture(pic);
    // A white box over the whole canvas hides the picture until Cls.
    canvas->Line(0, 0, 3000, 1500, 0xFFFFFF, Canvas::FilledBox);
    EXPECT_EQ(at(50, 50), QColor(255, 255, 255));
    canvas->Cls();
    EXPECT_EQ(at(50, 50), QColor(10, 20, 30));
    canvas->setPicture(QImage());
    // Without a picture, Cls leaves only the white back colour.
    EXPECT_EQ(at(50, 50), QColor(255, 255, 255));
}

TEST_F(ShapeTest, LabelsTakeTheMouseShapesDoNot) {
    auto* label = new LabelControl(canvas.get());
    label->setCaption(QStringLiteral("P"));
    label->Move(1500, 0, 600, 300);  // pixels 100..140 x 0..20
    auto* shape = new ShapeControl(canvas.get());
    shape->Move(0, 0, 600, 600);
    QSignalSpy labelClicks(label, &LabelControl::Click);
    QSignalSpy labelDowns(label, &LabelControl::MouseDown);
    QSignalSpy canvasDowns(canvas.get(), &Canvas::MouseDown);

    // (110, 10) lies on the label, which takes the press.
    QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, QPoint(110, 10));
    EXPECT_EQ(labelClicks.count(), 1);
    ASSERT_EQ(labelDowns.count(), 1);
    // Argument 2 is x in twips from the label's left edge: (110 - 100) * 15 = 150.
    EXPECT_DOUBLE_EQ(labelDowns[0][2].toDouble(), 150);  // relative to the label
    EXPECT_EQ(canvasDowns.count(), 0);

    // The shape ignores the mouse, so its press goes to the canvas.
    QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, QPoint(20, 20));  // on the shape
    EXPECT_EQ(canvasDowns.count(), 1);
    label->hide();
    QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, QPoint(110, 10));
    // A hidden label no longer catches presses at its place.
    EXPECT_EQ(canvasDowns.count(), 2);
    EXPECT_EQ(labelClicks.count(), 1);
}

TEST_F(ShapeTest, LabelCaptionIsTranslatedWithItsWindow) {
    // A one-line translation table, with tab-separated fields: the window name, the caption's text
    // in a single-byte encoding, and the text to show.
    writeFile(QStringLiteral("trad_quor.dat"), QByteArray("fenetre\tP\xe9riode\tPeriod\r\n"));
    Module1::charge_trad();
    // With des_trad at 1, prep_form is expected to replace the caption with the table's last
    // field.
    Module1::des_trad = 1;
    // The factory builds the form on request, and the label is a child of the surface, not of the
    // form.
    Forms::registerForm(QStringLiteral("fenetre"), [] {
        auto* f = new Form(QStringLiteral("fenetre"));
        auto* c = f->add(new ShapeCanvas, QStringLiteral("surface"));
        f->add(new LabelControl(c), QStringLiteral("ll(0)"))->setCaption(QStringLiteral("Période"));
        return f;
    });
    Form* f = Forms::get(QStringLiteral("fenetre"));
    ASSERT_TRUE(f);
    Module1::prep_form(f);
    EXPECT_EQ(f->control<LabelControl>(QStringLiteral("ll(0)"))->Caption(), QStringLiteral("Period"));
}

// ---------------------------------------------------------------- quick clicks

namespace {

// Two quick clicks as Qt delivers them to a widget: the second press comes as a double click.
void twoQuickClicks(QWidget* w, QPoint at) {
    // Each event carries the same point both locally and globally, as a real mouse event does.
    const QPointF p(at), g(w->mapToGlobal(at));
    // The second press is sent as a double-click event with no delay between clicks, so no timing
    // is involved.
    for (QEvent::Type press : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
        QMouseEvent down(press, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &up);
    }
}

// The mouse signals of a control, in the order they come.
template <class C>
void record(C* c, QStringList& log) {
    QObject::connect(c, &C::MouseDown, [&log](int, int, double, double) { log << QStringLiteral("down"); });
    QObject::connect(c, &C::MouseUp, [&log](int, int, double, double) { log << QStringLiteral("up"); });
    QObject::connect(c, &C::Click, [&log] { log << QStringLiteral("click"); });
    QObject::connect(c, &C::DblClick, [&log] { log << QStringLiteral("dblclick"); });
}

// Counts the presses that a window's event filter sees on a control.
struct PressFilter : QObject {
    int presses = 0;
    // Counts press events only. A double-click event is another type and is not counted here.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) ++presses;
        // Every event passes on unfiltered.
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

using QuickClicks = AppFixture;

// Each of two quick clicks is a press with its down, up and click, on every control that reports
// the mouse; the double click follows the second press.
TEST_F(QuickClicks, EverySecondPressIsAPress) {
    // In the second half, the double click comes between the second down and its up.
    const std::string both = "down up click down dblclick up click";
    auto seq = [](const QStringList& log) { return log.join(QLatin1Char(' ')).toStdString(); };
    {
        ImageControl image;
        image.resize(40, 40);
        QStringList log;
        record(&image, log);
        PressFilter filter;
        image.installEventFilter(&filter);
        twoQuickClicks(&image, {10, 10});
        EXPECT_EQ(seq(log), both) << "image";
        // Only one real press is sent, so a count of two means the control also hands its double
        // click to the filter as a press.
        EXPECT_EQ(filter.presses, 2) << "the window's filter on an image";
    }
    {
        Canvas canvas;
        canvas.resize(40, 40);
        QStringList log;
        record(&canvas, log);
        twoQuickClicks(&canvas, {10, 10});
        EXPECT_EQ(seq(log), both) << "canvas";
    }
    {
        ShapeCanvas canvas;
        canvas.resize(200, 100);
        auto* label = new LabelControl(&canvas);
        label->Move(1500, 0, 600, 300);  // pixels 100..140 x 0..20
        QStringList onCanvas, onLabel;
        record(&canvas, onCanvas);
        record(label, onLabel);
        twoQuickClicks(&canvas, {110, 10});
        EXPECT_EQ(seq(onLabel), both) << "label";
        // The surface reports nothing for clicks the label took.
        EXPECT_EQ(seq(onCanvas), "");
        twoQuickClicks(&canvas, {20, 50});
        EXPECT_EQ(seq(onCanvas), both) << "surface under the labels";
    }
    {
        ClickLabel label;
        label.resize(40, 20);
        int clicks = 0;
        QObject::connect(&label, &ClickLabel::Click, [&clicks] { ++clicks; });
        twoQuickClicks(&label, {10, 10});
        // ClickLabel reports both clicks, the double click included.
        EXPECT_EQ(clicks, 2) << "click label";
    }
}

namespace {
// The rightmost column of `image` holding a dark pixel (a caption's glyphs); -1 when none.
int lastDarkColumn(const QImage& image, int fromX = 0) {
    // Scanning from the right down to fromX makes the first dark column found the rightmost one. A
    // qGray value below 110 counts as dark.
    for (int x = image.width() - 1; x >= fromX; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 110) return x;
    return -1;
}
}  // namespace

// A check box's caption wider than its room is drawn narrower, whole, rather than cut at the
// control's edge; one that fits keeps the font it has.
class CheckBoxCaption : public AppFixture {};

TEST_F(CheckBoxCaption, WiderThanItsRoomIsDrawnWhole) {
    const QString text = QStringLiteral("Seulement les phrases avec auteur");
    Form w(QStringLiteral("captions"));
    auto* box = w.add(new QCheckBox(text), QStringLiteral("Check2"));
    auto* wide = w.add(new QCheckBox(text), QStringLiteral("Check3"));
    // White background and black text make the glyphs the only dark pixels.
    QPalette p = box->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    for (QCheckBox* b : {box, wide}) {
        b->setPalette(p);
        b->setAutoFillBackground(true);
    }
    const int natural = QFontMetrics(box->font()).horizontalAdvance(text);
    box->setGeometry(0, 0, natural * 4 / 5 + 20, 20);  // the indicator, and four fifths of the caption
    wide->setGeometry(0, 30, natural + 60, 20);
    // Starting the scan at x 20 skips the indicator.
    const int boxEnd = lastDarkColumn(box->grab().toImage(), 20);
    EXPECT_GE(boxEnd, 0);
    EXPECT_LT(boxEnd, box->width() - 2);  // ends inside, not cut at the edge
    // With 60 pixels to spare, the full-size caption ends well before the edge.
    EXPECT_LT(lastDarkColumn(wide->grab().toImage(), 20), wide->width() - 20);
    EXPECT_GT(lastDarkColumn(wide->grab().toImage(), 20), boxEnd);  // the roomy one keeps its width
}
