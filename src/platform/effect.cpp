#include "effect.h"

#include <QTimer>
#include <utility>

#include "platform.h"

namespace vb {

struct Effect::State {
    int serial = 0;     // the run whose serial this is may go on
    bool live = false;  // a run's loop is on the stack
    int liveSerial = 0;
    // The starts asked for while a run yields below, and a count of the times such starts were
    // dropped: a start already handed to the event loop runs only if none was dropped since.
    std::vector<std::pair<QPointer<Form>, std::function<void()>>> waiting;
    int drops = 0;

    void dropWaiting() {
        waiting.clear();
        ++drops;
    }
};

Effect::Effect() : state_(std::make_shared<State>()) {}

Effect::~Effect() {
    ++state_->serial;
    state_->dropWaiting();
}

Effect::Run Effect::start(Form* owner, std::function<void()> again) {
    // This start stands for the ones still waiting: they would only end it.
    ++state_->serial;
    state_->dropWaiting();
    return startAfter(owner, std::move(again));
}

Effect::Run Effect::startAfter(Form* owner, std::function<void()> again) {
    if (state_->live) {
        if (again) state_->waiting.emplace_back(owner, std::move(again));
        return {};
    }
    ++state_->serial;
    state_->live = true;
    state_->liveSerial = state_->serial;
    return Run(state_, state_->serial, owner);
}

void Effect::end() {
    ++state_->serial;
    state_->dropWaiting();
}

bool Effect::running() const { return state_->live && state_->liveSerial == state_->serial; }

Effect::Run::Run(std::shared_ptr<State> state, int serial, Form* owner)
    : state_(std::move(state)), serial_(serial), owner_(owner) {}

Effect::Run::Run(Run&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)), serial_(other.serial_), owner_(other.owner_) {}

Effect::Run& Effect::Run::operator=(Run&& other) noexcept {
    if (this != &other) {
        release();
        state_ = std::exchange(other.state_, nullptr);
        serial_ = other.serial_;
        owner_ = other.owner_;
    }
    return *this;
}

Effect::Run::~Run() { release(); }

void Effect::Run::release() {
    if (!state_) return;
    const std::shared_ptr<State> state = std::exchange(state_, nullptr);
    state->live = false;
    // The starts that waited for this run go on from the event loop, in the order asked, unless
    // the effect is ended or started afresh before their turn.
    const std::weak_ptr<State> weak = state;
    for (auto& [owner, step] : std::exchange(state->waiting, {})) {
        if (!owner) continue;
        QTimer::singleShot(0, owner.data(), [weak, drops = state->drops, owner = owner, step = std::move(step)] {
            const std::shared_ptr<State> now = weak.lock();
            if (now && now->drops == drops && owner && !owner->closed()) step();
        });
    }
}

bool Effect::Run::ended() const { return !state_ || serial_ != state_->serial || !owner_ || owner_->closed(); }

bool Effect::Run::pause(int ms) const { return DoEventsFor(ms, [this] { return ended(); }) && !ended(); }

bool Effect::Run::yield() const {
    DoEvents();
    return !ended();
}

}  // namespace vb
