// Yielding and paced effects: a yield delivers what waits in the event queue whatever runs it,
// and a start asked for during a run waits for that run's loop, unless the effect is ended or
// started afresh first.
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "platform/effect.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/vbdate.h"
#include "support/fixture.h"

namespace {

const auto kProbe = static_cast<QEvent::Type>(QEvent::User + 7);

// Counts the probe events it receives.
struct Sink : QObject {
    int seen = 0;
    bool event(QEvent* e) override {
        if (e->type() != kProbe) return QObject::event(e);
        ++seen;
        return true;
    }
};

class EffectTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        vb::setDoEventsEnabled(true);
        // Each reading of the clock moves it 1 ms, so that a paced wait ends.
        vb::setClock([this] { return now = now.addMSecs(1); });
        Forms::registerForm(QStringLiteral("owner"), [] { return new Form(QStringLiteral("owner")); });
        owner = Forms::get<Form>(QStringLiteral("owner"));
    }
    void TearDown() override {
        vb::setDoEventsEnabled(false);
        Forms::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppFixture::TearDown();
    }
    // Runs `during` inside the first pause of a run of `effect`, then lets the event loop run.
    void runPausing(vb::Effect& effect, const std::function<void()>& during) {
        bool ran = false;
        QTimer::singleShot(0, owner, [&] {
            ran = true;
            during();
        });
        const vb::Effect::Run run = effect.start(owner, {});
        ASSERT_TRUE(run);
        for (int k = 0; k < 100 && run.pause(1); ++k) {}
        ASSERT_TRUE(ran);
    }
    static void settle() {
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    }
    QPointer<Form> owner;
};

// A handler delivered as a posted event (a start queued behind a run is one) yields: what was
// posted before it, such as a repaint asked for at low priority, is delivered by the yield
// and not held until the handler returns.
TEST_F(EffectTest, AYieldInAHandlerDeliveredAsAPostedEventDeliversWhatWasPostedBeforeIt) {
    vb::Effect effect;
    const struct {
        const char* what;
        std::function<void()> yield;
    } yields[] = {
        {"DoEvents", [] { vb::DoEvents(); }},
        {"DoEventsWithoutInput", [] { vb::DoEventsWithoutInput(); }},
        {"DoEventsFor", [] { vb::DoEventsFor(5); }},
        {"a run's pause", [&] {
             const vb::Effect::Run run = effect.start(owner, {});
             run.pause(5);
         }},
        {"a run's yield", [&] {
             const vb::Effect::Run run = effect.start(owner, {});
             run.yield();
         }},
    };
    for (const auto& y : yields) {
        SCOPED_TRACE(y.what);
        Sink sink;
        int seenDuring = -1;
        QCoreApplication::postEvent(&sink, new QEvent(kProbe), Qt::LowEventPriority);
        QTimer::singleShot(0, &sink, [&] {
            y.yield();
            seenDuring = sink.seen;
        });
        QCoreApplication::processEvents();
        EXPECT_EQ(seenDuring, 1);
        EXPECT_EQ(sink.seen, 1);
    }
}

// A second start during a run waits for that run's loop to return, then runs once; ending the
// effect or closing its window before that drops it, also once it has been handed to the event
// loop; of several starts the last one alone runs.
TEST_F(EffectTest, AStartAskedForDuringARunRunsAfterItUnlessTheEffectEndsFirst) {
    const struct {
        const char* what;
        std::function<void(vb::Effect&, Form*)> during, after;  // in the run's pause, once it has returned
        int runs;  // of the second start
    } cases[] = {
        {"nothing more", [](vb::Effect&, Form*) {}, [](vb::Effect&, Form*) {}, 1},
        {"ended in the same pause", [](vb::Effect& e, Form*) { e.end(); }, [](vb::Effect&, Form*) {}, 0},
        {"ended before its turn", [](vb::Effect&, Form*) {}, [](vb::Effect& e, Form*) { e.end(); }, 0},
        {"its window closed", [](vb::Effect&, Form*) { Forms::unload(QStringLiteral("owner")); },
         [](vb::Effect&, Form*) {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        owner = Forms::get<Form>(QStringLiteral("owner"));
        ASSERT_TRUE(owner);
        vb::Effect effect;
        int runs = 0;
        bool nested = false, inFirst = true;
        runPausing(effect, [&] {
            const vb::Effect::Run second = effect.start(owner, [&] {
                nested = inFirst;
                ++runs;
            });
            EXPECT_FALSE(second) << "the second run would run inside the first";
            EXPECT_FALSE(effect.running());
            c.during(effect, owner);
        });
        inFirst = false;
        if (owner) c.after(effect, owner);
        settle();
        EXPECT_EQ(runs, c.runs);
        EXPECT_FALSE(nested);
        Forms::restart();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EffectTest, OfSeveralStartsDuringARunTheLastOneAloneRuns) {
    vb::Effect effect;
    QStringList ran;
    runPausing(effect, [&] {
        for (const char* name : {"a", "b", "c"})
            (void)effect.start(owner, [&ran, name] { ran << QLatin1String(name); });
    });
    settle();
    EXPECT_EQ(ran.join(QLatin1Char(' ')), QStringLiteral("c"));
}

}  // namespace
