/*
 * Tests the Canvas drawing surface on a 100 x 80 pixel canvas cleared to white before each test.
 * Coordinates are twips, 15 to a pixel, until Scale sets a user system. Colours are 0xBBGGRR
 * integers, so results are read back both through Point and as QImage pixels. The cases cover
 * points, lines, boxes, circles and arcs, printing with its cursor, saving a bitmap and clearing
 * over a background picture.
 */
#include <QImage>

#include "platform/canvas.h"
#include "support/fixture.h"

class CanvasTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        c.resize(100, 80);  // 1500 x 1200 twips
        c.BackColor = 0xFFFFFF;
        c.Cls();
    }
    Canvas c;
};

TEST_F(CanvasTest, ScaleIsTwipsUntilSet) {
    EXPECT_EQ(c.ScaleWidth(), 1500);
    EXPECT_EQ(c.ScaleHeight(), 1200);
    c.PSet(150, 300, 0x0000FF);
    EXPECT_EQ(c.Point(150, 300), 0x0000FF);
    // Twips (150, 300) are pixel (10, 20), and 0x0000FF reads back as red.
    EXPECT_EQ(c.image().pixelColor(10, 20), QColor(255, 0, 0));
    EXPECT_EQ(c.Point(-15, 0), -1);
    // x = 1500 is pixel 100, one past the last column.
    EXPECT_EQ(c.Point(1500, 0), -1);

    c.Scale(-1, 1, 1, -1);  // y upwards
    EXPECT_EQ(c.ScaleWidth(), 2);
    EXPECT_EQ(c.ScaleHeight(), -2);
    // x 0.5 maps to (0.5 + 1) / 2 * 100 = 75, and y 0.5 maps to (1 - 0.5) / 2 * 80 = 20.
    c.PSet(0.5, 0.5, 0x00FF00);
    EXPECT_EQ(c.image().pixelColor(75, 20), QColor(0, 255, 0));
}

TEST_F(CanvasTest, LinesBoxesAndClearing) {
    c.Line(0, 150, 1485, 150, 0x000000);
    EXPECT_EQ(c.Point(750, 150), 0);
    EXPECT_EQ(c.CurrentX, 1485);
    c.Line(300, 300, 600, 600, 0xFF0000, Canvas::FilledBox);
    EXPECT_EQ(c.Point(450, 450), 0xFF0000);
    c.Line(900, 300, 1200, 600, 0x00FF00, Canvas::Box);
    EXPECT_EQ(c.Point(900, 450), 0x00FF00);
    EXPECT_EQ(c.Point(1050, 450), 0xFFFFFF);  // an outline only
    // Setting the back colour repaints the whole canvas and returns CurrentX to 0, as a clear
    // does.
    c.setBackColor(0x00FFFF);
    EXPECT_EQ(c.Point(450, 450), 0x00FFFF);
    EXPECT_EQ(c.CurrentX, 0);
}

TEST_F(CanvasTest, CirclesAndArcs) {
    c.Circle(750, 600, 300, 0x0000FF);
    EXPECT_EQ(c.Point(1050, 600), 0x0000FF);  // on the circle, right
    EXPECT_EQ(c.Point(750, 600), 0xFFFFFF);   // not filled
    c.FillStyle = 0;
    c.FillColor = 0x00FF00;
    c.Circle(300, 300, 150, 0x0000FF);
    EXPECT_EQ(c.Point(300, 300), 0x00FF00);
    c.Cls();
    c.FillStyle = 1;
    // Angles run counter-clockwise from the right, so 0 to pi/2 reaches the top at (750, 150) and
    // leaves the bottom at y 1050 blank.
    c.Circle(750, 600, 450, 0x000000, 0, M_PI / 2);  // upper-right quarter only
    EXPECT_EQ(c.Point(750, 150), 0);
    EXPECT_EQ(c.Point(750, 1050), 0xFFFFFF);
}

TEST_F(CanvasTest, PrintMovesTheCursor) {
    c.CurrentX = 150;
    c.CurrentY = 150;
    c.Print("Ab", false);
    EXPECT_GT(c.CurrentX, 150);
    EXPECT_EQ(c.CurrentY, 150);
    c.Print("x");
    EXPECT_EQ(c.CurrentX, 0);
    // The tolerance of 15 twips is one pixel.
    EXPECT_NEAR(c.CurrentY, 150 + c.TextHeight("x"), 15);
    bool inked = false;
    for (int x = 10; x < 30 && !inked; ++x)
        for (int y = 10; y < 25 && !inked; ++y) inked = c.image().pixelColor(x, y) != Qt::white;
    EXPECT_TRUE(inked);
}

TEST_F(CanvasTest, SavesAsBitmap) {
    c.PSet(0, 0, 0x123456);
    ASSERT_TRUE(c.SavePicture(path("pic.bmp")));
    QImage back(path("pic.bmp"));
    EXPECT_EQ(back.size(), QSize(100, 80));
    EXPECT_EQ(back.pixelColor(0, 0), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(readFile("pic.bmp").left(2), "BM");
}

TEST_F(CanvasTest, ClearingKeepsTheBackgroundPicture) {
    QImage pic(10, 10, QImage::Format_RGB32);
    pic.fill(QColor(0, 0, 255));
    c.setPicture(pic);
    c.PSet(30, 30, 0x00FF00);
    Canvas& base = c;
    base.Cls();
    // Qt blue is 0xFF0000 here. Point (30, 30) is pixel (2, 2) inside the picture, and the green
    // point is gone.
    EXPECT_EQ(c.Point(30, 30), 0xFF0000);      // the picture is back under the drawing
    EXPECT_EQ(c.Point(300, 300), 0xFFFFFF);    // outside it, the back colour
    c.setPicture(QImage());
    EXPECT_EQ(c.Point(30, 30), 0xFFFFFF);
}
