// The solar-system simulation as the launcher opens it: the date of each tick, speeds,
// planets hidden at the edges with their moons, the comet's picture, the trace and what
// clears it, the legend and the busy flag.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QResizeEvent>
#include <QSlider>
#include <QTest>
#include <cmath>

#include "astro/plan_gen.h"
#include "astro/sky_canvas.h"
#include "astro/solar_system.h"
#include "astro/syssol.h"
#include "core/translation.h"
#include "platform/platform.h"
#include "platform/vbdate.h"
#include "support/fixture.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class SyssolWindow : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("syssol"), [] { return new syssol; });
    }
    syssol* open() {
        Forms::show(QStringLiteral("syssol"));  // as the launcher's "Système Solaire" does
        auto* w = qobject_cast<syssol*>(Forms::find(QStringLiteral("syssol")));
        EXPECT_TRUE(w && w->isVisible());
        Forms::activated(w);
        return w;
    }
    static long at(syssol* w, QPointF c) { return w->sky->Point(std::floor(c.x()), std::floor(c.y())); }
    // The frame the engine gives for the window's present state.
    static SolarSystem::Frame frameOf(syssol* w) {
        const SolarSystem::View v = SolarSystem::view(w->sky->ScaleWidth(), w->sky->ScaleHeight(), w->z->value());
        return SolarSystem::frame(v, vb::DateToSerial(w->sim_date), SolarSystem::planets(plan_gen::julian_day(w->sim_date)));
    }
};

TEST_F(SyssolWindow, FirstTickShowsTodayAndSetsTheAstronomyState) {
    syssol* w = open();
    EXPECT_EQ(w->Timer1->Interval(), 100);
    EXPECT_EQ(w->v->value(), 1);
    EXPECT_EQ(w->z->value(), 20);
    EXPECT_FALSE(w->tr_->isChecked());
    EXPECT_FALSE(w->lg->isChecked());
    EXPECT_EQ(w->sim_date, QDate(2024, 3, 15));
    EXPECT_EQ(w->np[10]->text(), vb::ShortDate(QDate(2024, 3, 15)));
    EXPECT_EQ(plan_gen::cur_date, vb::ShortDate(QDate(2024, 3, 15)));
    EXPECT_DOUBLE_EQ(plan_gen::cur_jd, 2460384.5);
    // The Sun in its place, 600 / s twips square.
    EXPECT_NEAR(w->so->Width, 300, 1e-9);
    EXPECT_NEAR(w->so->rect().center().x(), w->sky->ScaleWidth() / 2, 1e-9);
    EXPECT_NEAR(w->so->rect().center().y(), 0.3 * w->sky->ScaleHeight(), 1e-9);
    // The Earth at its heliocentric place of the day.
    const SolarSystem::Frame fr = frameOf(w);
    EXPECT_EQ(w->p[2]->rect(), fr.planet[2].rect);
    EXPECT_TRUE(w->p[2]->Visible);
    EXPECT_EQ(w->co[1]->property("PictureIndex").toInt(), fr.cometPicture);
}

TEST_F(SyssolWindow, SpeedMovesTheDateEitherWay) {
    syssol* w = open();
    struct Case {
        int speed;
        QDate after;
    };
    for (const Case& c : {Case{0, QDate(2024, 3, 15)}, Case{-1, QDate(2024, 3, 14)}, Case{50, QDate(2024, 5, 3)},
                          Case{-10, QDate(2024, 4, 23)}}) {
        w->v->setValue(c.speed);
        EXPECT_EQ(w->Timer1->Interval(), 100);
        w->Timer1_Timer();
        EXPECT_EQ(w->sim_date, c.after) << c.speed;
        EXPECT_DOUBLE_EQ(plan_gen::cur_jd, plan_gen::julian_day(c.after));
    }
    // A tick that finds another one running does nothing.
    w->busy = true;
    w->Timer1_Timer();
    EXPECT_EQ(w->sim_date, QDate(2024, 4, 23));
}

TEST_F(SyssolWindow, PlanetsAcrossAnEdgeAreHiddenWithTheirMoons) {
    syssol* w = open();
    for (int z : {20, 300, 5}) {
        w->z->setValue(z);
        w->Timer1_Timer();
        const SolarSystem::Frame fr = frameOf(w);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(w->p[i]->Visible, fr.planet[i].inside) << z << " planet " << i;
            EXPECT_EQ(w->p[i]->rect(), fr.planet[i].rect);
        }
        EXPECT_EQ(w->s[0]->Visible, w->p[2]->Visible);
        for (int m = 1; m <= 4; ++m) EXPECT_EQ(w->s[m]->Visible, w->p[4]->Visible) << z;
        EXPECT_EQ(w->s[5]->Visible, w->p[5]->Visible);
        if (z == 20) {
            EXPECT_FALSE(w->p[7]->Visible);  // Neptune at 30 au is far outside
            EXPECT_TRUE(w->p[2]->Visible);
        }
        if (z == 300) {
            EXPECT_TRUE(w->p[4]->Visible);  // all of the outer planets come into view
            EXPECT_TRUE(w->s[1]->Visible);
        }
    }
}

TEST_F(SyssolWindow, TraceLeavesPointsAndWhatClearsThem) {
    syssol* w = open();
    const unsigned long green = vb::QBColor(10);
    w->sim_date = vb::SerialToDate(31767);  // the comet near the Sun, in view
    w->Timer1_Timer();
    QTest::mouseClick(w->tr_, Qt::LeftButton);
    ASSERT_TRUE(w->tr_->isChecked());
    const QPointF comet = w->co[1]->rect().center();
    ASSERT_NE(at(w, comet), -1);
    w->Timer1_Timer();
    const QPointF earth = w->p[2]->rect().center(), moon = w->s[0]->rect().center();
    EXPECT_EQ(at(w, earth), static_cast<long>(green));
    EXPECT_EQ(at(w, moon), static_cast<long>(green));
    EXPECT_EQ(at(w, comet), static_cast<long>(green));  // where the comet stood before the tick

    QTest::mouseClick(w->tr_, Qt::LeftButton);  // unticked: the drawing is cleared
    EXPECT_EQ(at(w, earth), 0);
    QTest::mouseClick(w->tr_, Qt::LeftButton);
    w->Timer1_Timer();
    EXPECT_EQ(at(w, w->p[2]->rect().center()), static_cast<long>(green));
    w->z->setValue(25);  // a new scale clears it too
    EXPECT_EQ(at(w, w->p[2]->rect().center()), 0);
    w->Timer1_Timer();
    const QPointF mark = w->p[2]->rect().center();
    EXPECT_EQ(at(w, mark), static_cast<long>(green));
    w->resize(w->width() - 30, w->height());  // and so does a resize
    QCoreApplication::processEvents();
    EXPECT_EQ(at(w, mark), 0);

    // Without the trace a tick draws nothing.
    QTest::mouseClick(w->tr_, Qt::LeftButton);
    w->Timer1_Timer();
    EXPECT_EQ(at(w, w->p[2]->rect().center()), 0);
}

TEST_F(SyssolWindow, LegendShowsAndHides) {
    syssol* w = open();
    for (int i = 8; i < 16; ++i) EXPECT_FALSE(w->p[i]->Visible);
    for (int i = 0; i <= 9; ++i) EXPECT_TRUE(w->np[i]->isHidden());
    EXPECT_FALSE(w->np[10]->isHidden());
    QTest::mouseClick(w->lg, Qt::LeftButton);
    for (int i = 8; i < 16; ++i) EXPECT_TRUE(w->p[i]->Visible);
    for (int i = 0; i <= 9; ++i) EXPECT_FALSE(w->np[i]->isHidden());
    w->Timer1_Timer();  // ticks leave the legend alone
    EXPECT_TRUE(w->p[13]->Visible);
    QTest::mouseClick(w->lg, Qt::LeftButton);
    EXPECT_FALSE(w->p[8]->Visible);
    EXPECT_TRUE(w->np[9]->isHidden());
}

TEST_F(SyssolWindow, EnglishTextsFromTheShippedTable) {
    QFile shipped(shippedFile(QStringLiteral("trad_quor.dat")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeFile(QStringLiteral("trad_quor.dat"), shipped.readAll());
    Module1::charge_trad();
    Module1::des_trad = 1;
    syssol* w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Solar System Simulation"));
    const char* names[] = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Speed", "Scale"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(w->np[i]->text(), QString::fromLatin1(names[i]));
    EXPECT_EQ(w->lg->text(), QStringLiteral("Legend"));
    EXPECT_EQ(w->tr_->text(), QStringLiteral("Trace"));
    EXPECT_EQ(w->np[10]->text(), vb::ShortDate(QDate(2024, 3, 15)));
}

TEST_F(SyssolWindow, OffClosesTheWindow) {
    syssol* w = open();
    w->Command2_Click();
    EXPECT_TRUE(w->closed());
    w->Timer1_Timer();  // a late tick touches nothing
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::find(QStringLiteral("syssol")), nullptr);
}

}  // namespace
