// The guessing games window: the orbit and its trace, the clicks, and the cubic's fields and bars.
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <cmath>
#include <deque>
#include <memory>

#include "core/translation.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/shapes.h"
#include "platform/vbconv.h"
#include "support/fixture.h"
#include "tools/guessing/jeux1.h"

namespace {

constexpr unsigned long kEntry = 0xE3FFFE, kRight = 0x80FF80;

class Jeux1Test : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("jeux1"), [] { return new jeux1; });
    }

    jeux1* open() {
        auto* w = Forms::get<jeux1>(QStringLiteral("jeux1"));
        if (w) Forms::activated(w);
        return w;
    }

    // The next random numbers, in order.
    static void script(jeux1* w, std::deque<double> values) {
        auto queue = std::make_shared<std::deque<double>>(std::move(values));
        w->rnd = [queue] {
            if (queue->empty()) {
                ADD_FAILURE() << "the script ran out of random numbers";
                return 0.5;
            }
            const double v = queue->front();
            queue->pop_front();
            return v;
        };
    }

    // A "Courbes" round whose hidden coefficients are (a, b, c, d), each in [-1, 1].
    static void curves(jeux1* w, double a, double b, double c, double d) {
        auto sign = [](double v) { return v < 0 ? 0.1 : 0.9; };
        script(w, {std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d), sign(a), sign(b), sign(c), sign(d)});
        w->cj_Click(3);
    }

    static unsigned long base(QLineEdit* e) {
        const QColor c = e->palette().color(QPalette::Base);
        return vb::RGB(c.red(), c.green(), c.blue());
    }

    static int pixelsOf(jeux1* w, unsigned long colour) {
        const QImage& img = w->frame1->image();
        const QRgb want = vb::bgr(colour).rgb();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) | 0xFF000000) == want ? 1 : 0;
        return n;
    }
};

TEST_F(Jeux1Test, OpensOnSatellites) {
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->game, 0);
    EXPECT_EQ(w->Timer1->Interval(), 10);
    EXPECT_TRUE(w->trace->isVisibleTo(w));
    EXPECT_TRUE(w->sat1->isVisibleTo(w));
    EXPECT_FALSE(w->pr->isVisibleTo(w));
    EXPECT_EQ(w->ess->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->res->text().isEmpty());
    EXPECT_EQ(w->Label1->Caption(),
              QStringLiteral("Ce Statellite tourne autour du Soleil. Cliquez pour trouver la position du Soleil\u00A0!"));
    EXPECT_EQ(w->W(), 9600);
    EXPECT_EQ(w->H(), 7200);
}

TEST_F(Jeux1Test, OrbitTraceAndTick) {
    auto* w = open();
    ASSERT_TRUE(w);
    // A small orbit: p = H/8, theta0, e = 0.35, the Sun in the middle of its room.
    script(w, {0.0, 0.5, 0.5, 0.5, 0.5});
    w->cj_Click(0);
    EXPECT_DOUBLE_EQ(w->orbit.p, 900);
    EXPECT_EQ(pixelsOf(w, vb::QBColor(10)), 0);
    const double r0 = w->orbit.r(0);
    EXPECT_DOUBLE_EQ(w->orb_r, r0);
    const QPoint satCentre = w->sat1->geometry().center();
    EXPECT_NEAR(satCentre.x(), vb::tw(w->centre_x + r0), 1);
    EXPECT_NEAR(satCentre.y(), vb::tw(w->centre_y), 1);

    w->trace->setChecked(true);
    const auto points = guess::orbit_trace(w->orbit, {w->centre_x, w->centre_y});
    ASSERT_EQ(points.size(), 361u);
    const QRgb green = vb::bgr(vb::QBColor(10)).rgb();
    for (const auto& p : points) {
        ASSERT_TRUE(p.x >= 0 && p.x < w->W() && p.y >= 0 && p.y < w->H());
        const QPointF px = w->frame1->toPixels(p.x, p.y);
        ASSERT_EQ(w->frame1->image().pixel(int(std::floor(px.x())), int(std::floor(px.y()))) | 0xFF000000, green);
    }
    w->trace->setChecked(false);
    EXPECT_EQ(pixelsOf(w, vb::QBColor(10)), 0) << "unticking wipes the orbit";

    // One tick: theta grows by 0.035 (p / r)^2.5 and the satellite follows.
    w->Timer1_Timer();
    const double theta = 0.035 * std::pow(900 / r0, 2.5);
    EXPECT_DOUBLE_EQ(w->orb_theta, theta);
    EXPECT_DOUBLE_EQ(w->orb_r, w->orbit.r(theta));
    EXPECT_DOUBLE_EQ(w->sat_x, w->centre_x + w->orb_r * std::cos(theta));
    EXPECT_DOUBLE_EQ(w->sat_y, w->centre_y + w->orb_r * std::sin(theta));

    // "Trace" stays ticked into the next round and draws the new orbit at once.
    w->trace->setChecked(true);
    script(w, {0.2, 0.1, 0.3, 0.6, 0.4});
    w->cj_Click(0);
    EXPECT_GT(pixelsOf(w, vb::QBColor(10)), 300);
    // Another game stops the satellite.
    script(w, std::deque<double>(10, 0.5));
    w->cj_Click(1);
    EXPECT_EQ(w->Timer1->Interval(), 0);
    EXPECT_FALSE(w->sat1->isVisibleTo(w));
    EXPECT_EQ(pixelsOf(w, vb::QBColor(10)), 0);
}

TEST_F(Jeux1Test, ClicksCountAndFindTheHiddenPoint) {
    auto* w = open();
    ASSERT_TRUE(w);
    script(w, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.0});
    w->cj_Click(1);
    const double cx = 0.5 * 9600, cy = 0.4 * 7200;
    EXPECT_NEAR(w->centre_x, cx, 1e-9);
    EXPECT_NEAR(w->centre_y, cy, 1e-9);
    EXPECT_DOUBLE_EQ(w->s1[0]->Left() + w->s1[0]->Width() / 2, 960);
    const struct {
        double dx, dy;
        const char* res;
        bool shown;
    } clicks[] = {{113, 0, "113", false},   {0, -2000, "2000", false}, {112.9, 0, "0 !!!!", true},
                  {0, 400.5, "400", true}, {0, 0, "0 !!!!", true}};
    int n = 0;
    for (const auto& c : clicks) {
        w->frame1_MouseDown(1, 0, w->centre_x + c.dx, w->centre_y + c.dy);
        EXPECT_EQ(w->ess->text(), QString::number(++n));
        EXPECT_EQ(w->res->text(), QLatin1String(c.res)) << c.dx << "," << c.dy;
        EXPECT_EQ(w->so->Visible(), c.shown) << c.dx << "," << c.dy;
    }
    EXPECT_DOUBLE_EQ(w->so->Left() + w->so->Width() / 2, w->centre_x);

    // A real click of the right button on the field counts too; a click on the instruction as well.
    QTest::mouseClick(w->frame1, Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(w->ess->text(), QString::number(++n));

    // The homothety's centre found; the next game hides the marker and clears the counters.
    script(w, {0.1, 0.9, 0.5, 0.5, 0.2, 0.7, 0.9, 0.1, 0.6, 0.3, 0.5, 0.25, 0.5});
    w->cj_Click(2);
    EXPECT_FALSE(w->so->Visible());
    EXPECT_EQ(w->ess->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->res->text().isEmpty());
    EXPECT_DOUBLE_EQ(w->centre_x, 7200);
    EXPECT_DOUBLE_EQ(w->centre_y, 0.25 * 6800);
    EXPECT_TRUE(w->l1[9]->Visible());
    w->frame1_MouseDown(1, 0, 7200, 1700);
    EXPECT_EQ(w->res->text(), QStringLiteral("0 !!!!"));

    // In "Courbes" a click on the field does nothing.
    curves(w, 0.5, 0.5, 0.5, 0.5);
    w->frame1_MouseDown(1, 0, w->centre_x, w->centre_y);
    QTest::mouseClick(w->frame1, Qt::LeftButton, {}, QPoint(100, 300));
    EXPECT_EQ(w->ess->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->res->text().isEmpty());
    EXPECT_FALSE(w->so->Visible());
}

TEST_F(Jeux1Test, CubicScores) {
    auto* w = open();
    ASSERT_TRUE(w);
    const struct {
        double d;
        const char* guessD;
        const char* score;
        int tries;  // a typed value that moves the bar scores once by itself
    } cases[] = {{0.5, "0", "11/20", 1},  {1, "0", "5/20", 1},  {1, "-1", "0/20", 2},      {-0.5, "-0.5", "20/20", 2},
                 {0.5, "abc", "", 0},      {0, "3", "0/20", 1}, {0, "1e300", "0/20", 1}, {0.5, "", "", 0},
                 {0.5, "0,5", "", 0}};  // not a number in this format
    for (const auto& c : cases) {
        curves(w, 0, 0, 0, c.d);
        EXPECT_EQ(w->ess->text(), QStringLiteral("0"));
        w->fields[3]->setText(QString::fromLatin1(c.guessD));
        w->Command24_Click();
        EXPECT_EQ(w->res->text(), QLatin1String(c.score)) << c.d << " guessed " << c.guessD;
        EXPECT_EQ(w->ess->text(), QString::number(c.tries)) << c.guessD;
    }
    // A field that does not read makes no guess: the last score goes, no try counts, no guessed
    // curve is drawn beside the hidden one.
    curves(w, 0, 0, 0, 0.5);
    w->fields[3]->setText(QStringLiteral("0.5"));
    EXPECT_EQ(w->res->text(), QStringLiteral("20/20"));
    w->fields[0]->setText(QStringLiteral("abc"));
    const QString tries = w->ess->text();
    w->Command24_Click();
    EXPECT_EQ(w->res->text(), QString());
    EXPECT_EQ(w->ess->text(), tries);
    EXPECT_EQ(pixelsOf(w, vb::QBColor(12)), 0);
    EXPECT_GT(pixelsOf(w, vb::QBColor(10)), 0);
    // A value typed outside -1 to 1 leaves the bar where it was.
    EXPECT_EQ(w->hs[3]->Value(), 50);
    w->fields[3]->setText(QStringLiteral("3"));
    EXPECT_EQ(w->hs[3]->Value(), 50);
}

TEST_F(Jeux1Test, FieldsAndBarsFollowEachOther) {
    setLocale("fr_FR");
    auto* w = open();
    ASSERT_TRUE(w);
    curves(w, 1, -0.25, 0.5, 0.03);
    EXPECT_DOUBLE_EQ(w->coef.a, 1);
    EXPECT_DOUBLE_EQ(w->coef.b, -0.25);

    // The bar at its end writes "1", which is the hidden 1 written as text: green, one try.
    w->hs[0]->setValue(100);
    EXPECT_EQ(w->fields[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(base(w->fields[0]), kRight);
    EXPECT_EQ(base(w->fields[1]), kEntry);
    EXPECT_EQ(w->ess->text(), QStringLiteral("1"));
    const QString first = w->res->text();

    // One large step of a bar: one try and a new score; the field shows the user's format.
    w->hs[2]->setValue(w->hs[2]->Value() + w->hs[2]->LargeChange());
    EXPECT_EQ(w->fields[2]->text(), QStringLiteral("0,1"));
    EXPECT_EQ(w->ess->text(), QStringLiteral("2"));
    EXPECT_NE(w->res->text(), first);
    // Typing in a field moves its bar, which scores once.
    w->fields[1]->setText(QStringLiteral("-0,25"));
    EXPECT_EQ(w->hs[1]->Value(), -25);
    EXPECT_EQ(w->ess->text(), QStringLiteral("3"));
    EXPECT_EQ(base(w->fields[1]), kRight);
    // A dot reads as the decimal point in French too: the bar follows and scores once.
    w->fields[1]->setText(QStringLiteral("0.4"));
    EXPECT_EQ(w->hs[1]->Value(), 40);
    EXPECT_EQ(w->ess->text(), QStringLiteral("4"));
    // "Ok" with no change: one more try.
    w->Command24_Click();
    EXPECT_EQ(w->ess->text(), QStringLiteral("5"));
    // d is right when its text reads as the hidden number.
    w->fields[3]->setText(QStringLiteral("0,030"));
    w->Command24_Click();
    EXPECT_EQ(base(w->fields[3]), kRight);
}

TEST_F(Jeux1Test, RevealScoresTwentyWithOneTryPerChangedField) {
    setLocale("fr_FR");
    auto* w = open();
    ASSERT_TRUE(w);
    const struct {
        double a, b, c, d;
        int tries;
    } cases[] = {{0.57, -0.12, 0.33, -0.99, 4}, {0.5, 0, -1, 0.07, 3}};
    for (const auto& c : cases) {
        curves(w, c.a, c.b, c.c, c.d);
        QTest::mouseDClick(w->pr, Qt::LeftButton, {}, QPoint(w->pr->width() - 8, w->pr->height() - 8));
        EXPECT_EQ(w->ess->text(), QString::number(c.tries));
        EXPECT_EQ(w->res->text(), QStringLiteral("20/20"));
        for (QLineEdit* f : w->fields) EXPECT_EQ(base(f), kRight) << f->objectName().toStdString();
        EXPECT_EQ(w->fields[0]->text(), vb::Str(c.a));
        EXPECT_EQ(w->hs[3]->Value(), static_cast<int>(std::lround(c.d * 100)));
    }
}

TEST_F(Jeux1Test, NewCurvesRoundResetsBarsAndCounters) {
    auto* w = open();
    ASSERT_TRUE(w);
    curves(w, 0.4, 0.3, 0.2, 0.1);
    w->hs[0]->setValue(40);
    w->hs[3]->setValue(-60);
    ASSERT_EQ(w->ess->text(), QStringLiteral("2"));
    curves(w, -0.4, -0.3, -0.2, -0.1);
    for (ScrollBar* bar : w->hs) EXPECT_EQ(bar->Value(), 0);
    for (QLineEdit* f : w->fields) {
        EXPECT_EQ(f->text(), QStringLiteral("0"));
        EXPECT_EQ(base(f), kEntry);
    }
    EXPECT_EQ(w->ess->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->res->text().isEmpty());
    // Only the new hidden curve is on the field: no guessed curve, no curve of the last round.
    EXPECT_EQ(pixelsOf(w, vb::QBColor(12)), 0);
    // The last column but one: the new curve is there, the old one (0.4 + 0.3 + 0.2 + 0.1 near x = 1) not.
    const double x = (9590 - 4800) / 4800.0;
    const guess::Cubic old{0.4, 0.3, 0.2, 0.1};
    EXPECT_EQ(w->frame1->Point(9590, guess::curve_y(w->coef(x), 7200)), static_cast<long>(vb::QBColor(10)));
    EXPECT_NE(w->frame1->Point(9590, guess::curve_y(old(x), 7200)), static_cast<long>(vb::QBColor(10)));
    EXPECT_TRUE(w->pr->isVisibleTo(w));
    EXPECT_TRUE(w->l1[0]->Visible() && w->l1[1]->Visible() && !w->l1[2]->Visible());
    EXPECT_EQ(w->l2[2]->Left(), 9400);
}

TEST_F(Jeux1Test, ClosingDuringTheTraceStopsIt) {
    auto* w = open();
    ASSERT_TRUE(w);
    QPointer<jeux1> guard(w);
    vb::setDoEventsEnabled(true);
    QTimer::singleShot(0, w, [w] { w->Command4_Click(); });
    w->trace->setChecked(true);
    vb::setDoEventsEnabled(false);
    EXPECT_EQ(Forms::find(QStringLiteral("jeux1")), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

}  // namespace

// Each game's instruction, as the label lays it out in its width, in French and in English:
// no line holds the closing "!" alone.
TEST_F(Jeux1Test, InstructionsKeepTheirExclamationMarkOnTheirLastLine) {
    QFile shipped(shippedFile(QStringLiteral("trad_quor.dat")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeFile(QStringLiteral("trad_quor.dat"), shipped.readAll());
    Module1::charge_trad();
    jeux1* w = open();
    ASSERT_NE(w, nullptr);
    for (const int english : {0, 1}) {
        Module1::des_trad = static_cast<int16_t>(english);
        for (int game = 0; game < 4; ++game) {
            w->cj_Click(game);
            const QString text = w->Label1->Caption();
            QTextLayout layout(text, w->Label1->Font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            QStringList lines;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(w->Label1->area().width());
                lines << text.mid(line.textStart(), line.textLength()).trimmed();
            }
            layout.endLayout();
            EXPECT_FALSE(lines.contains(QStringLiteral("!"))) << english << " " << lines.join(QLatin1Char('|')).toStdString();
            EXPECT_LE(lines.size(), 3) << "three lines fit the label's height";
        }
    }
}
