#pragma once
// A paced effect of a window (a count, flashes, a blink, a run that shows its progress): one
// run at a time, never two nested. A key that starts it again, or changes what it shows, ends
// the running one first: its loop sees the run ended at its next pause and returns without
// drawing more. A start asked for while a run still yields below waits until that run's loop
// has returned, then runs from the event loop; ending the effect (a new game, a pass, the
// window closed) drops it, and a newer start stands for it.
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "form.h"

namespace vb {

class Effect {
    struct State;

public:
    Effect();
    ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // One run, held by the loop that paces it.
    class Run {
    public:
        Run() = default;
        Run(Run&& other) noexcept;
        Run& operator=(Run&& other) noexcept;
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        ~Run();

        explicit operator bool() const { return state_ != nullptr; }
        // Ended by another start or by Effect::end, or its window closed meanwhile.
        bool ended() const;
        // Lets events run for `ms` ms of the clock (DoEventsFor); false once the run has ended.
        bool pause(int ms) const;
        // Lets pending events run once (DoEvents); false once the run has ended.
        bool yield() const;

    private:
        friend class Effect;
        Run(std::shared_ptr<State> state, int serial, Form* owner);
        void release();
        std::shared_ptr<State> state_;
        int serial_ = 0;
        QPointer<Form> owner_;
    };

    // Ends the running run, drops the starts still waiting, and starts a new one for `owner`.
    // When a run still yields below (the caller runs inside its pause), this gives no run:
    // `again` runs once that run's loop has returned, unless the window has closed, the effect
    // has been ended or started afresh by then.
    [[nodiscard]] Run start(Form* owner, std::function<void()> again);
    // The same, but a run under way is left to end by itself, and the starts already waiting
    // stay: `again` runs after them.
    [[nodiscard]] Run startAfter(Form* owner, std::function<void()> again);
    // Ends the running run, if any, which returns at its next pause without drawing more, and
    // drops the starts waiting behind it.
    void end();
    // A run is under way and not ended.
    bool running() const;

private:
    std::shared_ptr<State> state_;
};

}  // namespace vb
