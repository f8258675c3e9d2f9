// The quiz's table and map, the grades and the choice of target, without the window.
#include <gtest/gtest.h>

#include <QPolygon>
#include <QSet>

#include "geography/geo_data.h"
#include "geography/geo_map.h"
#include "geography/geo_quiz.h"

using namespace geography;

namespace {

// Returns true only for the seven markers listed here. The map test expects these centres inside
// kInset, and the table test expects their squares to be 345 wide where all others are 465.
bool isInset(int marker) {
    for (int m : {75, 78, 91, 92, 93, 94, 95})
        if (m == marker) return true;
    return false;
}

// Gives the middle of the row's square in map pixels, since row places are 15 times the map's
// scale. For example, left 0 and size 465 give x = 232 / 15 = 15 after integer division.
QPoint centre(const Row& r) { return {(r.left + r.size / 2) / 15, (r.top + r.size / 2) / 15}; }

// Rows are numbered from 1. The two Corsican rows 20 and 21 carry markers 201 and 202, which
// pushes every later row one place past its marker.
TEST(GeoTable, ListedRows) {
    struct Case { int row; const char* dep; const char* pref; int marker; };
    const Case cases[] = {
        {1, "Ain", "Bourg-en-Bresse", 1},
        {20, "Corse-du-Sud", "Ajaccio", 201},
        {21, "Haute-Corse", "Bastia", 202},
        {22, "Côte-d'Or", "Dijon", 21},
        {23, "Côtes d'Armor", "Saint Brieuc", 22},
        {76, "Paris", "Paris", 75},
        {96, "Val-d'Oise", "Pontoise", 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(departement(c.row), QString::fromUtf8(c.dep));
        EXPECT_EQ(prefecture(c.row), QString::fromUtf8(c.pref));
        EXPECT_EQ(row(c.row).marker, c.marker);
    }
    // Rows 22 to 96 are départements 21 to 95.
    for (int r = 22; r <= kRows; ++r) EXPECT_EQ(row(r).marker, r - 1);
}

TEST(GeoTable, NamesAndPlacesUniqueAndWithinTheMap) {
    QSet<QString> deps, prefs;
    QSet<QPair<int, int>> places;
    int right = 0, bottom = 0;
    for (int r = 1; r <= kRows; ++r) {
        deps.insert(departement(r));
        if (r != 76) prefs.insert(prefecture(r));  // Paris is both
        places.insert({row(r).left, row(r).top});
        right = std::max(right, row(r).left + row(r).size);
        bottom = std::max(bottom, row(r).top + row(r).size);
        EXPECT_EQ(row(r).size, isInset(row(r).marker) ? 345 : 465) << r;
    }
    // Every name and every top-left place appears once. There is one prefecture fewer because row
    // 76 was left out.
    EXPECT_EQ(deps.size(), kRows);
    EXPECT_EQ(prefs.size(), kRows - 1);
    EXPECT_EQ(places.size(), kRows);
    // These are the far edges of all the squares in row units: 8265 / 15 = 551 and 8145 / 15 = 543
    // map pixels.
    EXPECT_EQ(right, 8265);
    EXPECT_EQ(bottom, 8145);
}

TEST(GeoMap, EveryMarkerOnLandAndTheParisMarkersInTheInset) {
    const QImage& map = mapImage();
    ASSERT_EQ(map.size(), QSize(kMapWidth, kMapHeight));
    for (int r = 1; r <= kRows; ++r) {
        const QPoint c = centre(row(r));
        SCOPED_TRACE(departement(r).toStdString());
        // The mask drops the alpha byte, so only the colour is tested, and black is read as sea.
        EXPECT_NE(map.pixel(c) & 0xFFFFFF, 0u) << "at sea: " << c.x() << "," << c.y();
        EXPECT_EQ(kInset.contains(c), isInset(row(r).marker));
        // The whole marker of a mainland département stays clear of the inset.
        if (!isInset(row(r).marker)) {
            // The square is scaled to map pixels the same way as centre(), so no part of a
            // mainland marker may touch the inset.
            const QRect box(row(r).left / 15, row(r).top / 15, row(r).size / 15, row(r).size / 15);
            EXPECT_FALSE(box.intersects(kInset));
        }
    }
    // The sea is black: a corner and the Bay of Biscay.
    EXPECT_EQ(map.pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(map.pixel(60, 440) & 0xFFFFFF, 0u);
}

TEST(GeoMap, Discs) {
    for (bool red : {true, false}) {
        // The disc is converted to ARGB32 so that alpha can be read. Its centre is solid red or
        // blue, and its corners are fully transparent.
        const QImage d = disc(red).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(d.pixelColor(15, 15), red ? QColor(255, 0, 0) : QColor(0, 0, 255));
        EXPECT_EQ(d.pixelColor(1, 1).alpha(), 0);
        EXPECT_EQ(d.pixelColor(29, 29).alpha(), 0);
    }
}

TEST(GeoQuiz, Grades) {
    struct Case { int found; long count; const char* grade; };
    // The cases fit a grade of 20 × found / count with halves rounded to even. For example, 1/8
    // gives 2.5, which becomes 2, and 3/8 gives 7.5, which becomes 8. A game with nothing found
    // gives no grade.
    const Case games[] = {{1, 1, "20/20"}, {1, 4, "5/20"}, {1, 8, "2/20"}, {3, 8, "8/20"},
                          {96, 96, "20/20"}, {96, 120, "16/20"}, {0, 0, ""}};
    for (const Case& c : games) EXPECT_EQ(gameGrade(c.found, c.count), QLatin1String(c.grade)) << c.found << "/" << c.count;
    struct Best { long best; const char* grade; };
    // A best is graded as a full game of 96 found. For example, 256 gives 7.5, which becomes 8,
    // and 768 gives 2.5, which becomes 2.
    const Best bests[] = {{96, "20/20"}, {120, "16/20"}, {256, "8/20"}, {768, "2/20"}, {0, ""}};
    for (const Best& b : bests) EXPECT_EQ(bestGrade(b.best), QLatin1String(b.grade)) << b.best;
}

// pickTarget(r, found) returns the r-th row not yet found, counting from 1 and wrapping past the
// last. With 94 rows left, 95 wraps to the first one, row 2. It returns 0 when every row is found.
TEST(GeoQuiz, Target) {
    // The brace initialiser leaves every row unfound. Index k stands for row k + 1.
    Found found{};
    EXPECT_EQ(pickTarget(1, found), 1);
    EXPECT_EQ(pickTarget(96, found), 96);
    found[0] = found[2] = true;  // rows 1 and 3 found: 94 left
    EXPECT_EQ(pickTarget(1, found), 2);
    EXPECT_EQ(pickTarget(2, found), 4);
    EXPECT_EQ(pickTarget(94, found), 96);
    EXPECT_EQ(pickTarget(95, found), 2);  // wraps round
    EXPECT_EQ(pickTarget(96, found), 4);
    // One row left: every draw gives it.
    found.fill(true);
    found[40] = false;
    for (int r : {1, 50, 96}) EXPECT_EQ(pickTarget(r, found), 41);
    found.fill(true);
    EXPECT_EQ(pickTarget(5, found), 0);
}

}  // namespace
