// The guessing games window: the orbit and its trace, the clicks, and the cubic's fields and bars.
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <memory>

#include "app/controls.h"
#include "app/form.h"
#include "app/module1.h"
#include "app/platform.h"
#include "app/scrollbar.h"
#include "app/shapes.h"
#include "support/fixture.h"
#include "tools/jeux1/jeux1.h"

namespace {

// Both colours are in the packed form that `base()` builds with `vb::RGB`, so they compare
// directly with a text box's background.
constexpr unsigned long kEntry = 0xE3FFFE, kRight = 0x80FF80;

// Each test registers the form's factory first, so `Forms::get` can build a fresh `jeux1` on
// demand.
class Jeux1Test : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("jeux1"), [] { return new jeux1; });
    }

    // `Forms::get` may return null; activation runs only on a real window, as the launcher would
    // do it.
    jeux1* open() {
        auto* w = Forms::get<jeux1>(QStringLiteral("jeux1"));
        if (w) Forms::activated(w);
        return w;
    }

    // The next random numbers, in order.
    static void script(jeux1* w, std::deque<double> values) {
        // The lambda holds a copy of the `shared_ptr`, so every copy of `rnd` pops from the same
        // queue, and the queue outlives `script`.
        auto queue = std::make_shared<std::deque<double>>(std::move(values));
        w->rnd = [queue] {
            // Running dry records a failure but still returns 0.5, so the game's own code can
            // finish the call.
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
        // Four magnitudes come first, then one draw per sign: 0.1 for a negative value, 0.9
        // otherwise. For example, b = -0.25 feeds 0.25, then 0.1.
        auto sign = [](double v) { return v < 0 ? 0.1 : 0.9; };
        script(w, {std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d), sign(a), sign(b), sign(c), sign(d)});
        w->cj_Click(3);
    }

    static unsigned long base(QLineEdit* e) {
        const QColor c = e->palette().color(QPalette::Base);
        return vb::RGB(c.red(), c.green(), c.blue());
    }

    // OR-ing in 0xFF000000 makes every pixel opaque before comparing, because `want` comes from
    // `QColor::rgb()` with full alpha.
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
    // A 10 ms interval means the satellite is already moving when the window opens.
    EXPECT_EQ(w->Timer1->Interval(), 10);
    EXPECT_TRUE(w->trace->isVisibleTo(w));
    EXPECT_TRUE(w->sat1->isVisibleTo(w));
    EXPECT_FALSE(w->pr->isVisibleTo(w));
    EXPECT_EQ(w->ess->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->res->text().isEmpty());
    EXPECT_EQ(w->Label1->Caption(),
              QStringLiteral("Ce Statellite tourne autour du Soleil. Cliquez pour trouver la position du Soleil !"));
    EXPECT_EQ(w->W(), 9600);
    EXPECT_EQ(w->H(), 7200);
}

}  // namespace
