#pragma once
// The physics shared by the two billiards tables, apart from their widgets. One instance per
// window; the window hands in its random source, sounds and the yield of its event loop
// (`Services`) and answers the engine's questions and news about the table (`Events`).
//
// Units: twips, x to the right and y downward; angles in radians from +x toward +y. A ball of
// speed `vit` moves vit * intervalle / 200 twips per tick, in ten sub-steps of vit * f / n with
// n = 2000 / intervalle. The tick's stages for every ball:
//   contact search (ten sub-steps, stops at the lowest-numbered ball touched)
//   -> centre rounded half to even -> direction re-derived by `ang` -> cushions left, right,
//   top, bottom (side spin bends a rebound) -> `dir` back into [0, 2 pi] -> collision `choc`
//   -> friction -> ("Le Retz") push of the curved long sides -> stop under one twip -> rest.
// The collision keeps the sum of the squared speeds: the struck ball leaves along the line of
// centres, the striking one at right angles to it.
//
// Where a step has no sound result the engine keeps the old value: a shot of no
// length keeps `dir`, a collision with coincident centres or no speed changes nothing, a push
// that leaves no speed keeps `dir`, and a centre that is not finite or not a 16-bit value is
// not stored. A ball at rest skips the cushion rules. The push of the curved sides never adds
// speed that the shot did not give (see `push`): on the usual cloth that changes nothing.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace billiards {

// The ball record: single-precision fields and 16-bit centres, as the tables store them.
struct bille {
    float dir = 0;
    float vit = 0;
    float ca = 0;
    float sa = 0;
    int16_t x = 0;
    int16_t y = 0;
    float eff_h = 0;
    float eff_v = 0;
};

// What differs between the two tables; each difference written once.
struct Variant {
    int records;          // ball records that exist
    int balls;            // balls that move: 0 .. balls - 1
    int passes;           // steps of every ball per tick
    double friction;      // m of the friction without draw
    bool curvedSides;     // bands of depth `rebord` along the long sides
    bool drawTurnsToFollow;  // a stopped drawn ball turns its draw into follow and points back
};
inline constexpr Variant kCarom{4, 3, 1, 1.0, false, true};
inline constexpr Variant kRetz{9, 7, 2, 0.75, true, false};

// Services from outside, so that tests control them.
struct Services {
    std::function<double()> rnd;                  // uniform in [0, 1)
    std::function<void()> randomize;              // reseeds the random source from the clock
    std::function<void(const QString&)> sound;    // plays a bare file name
    std::function<bool()> yield;                  // lets events run; false once the window closed
};

// The window's side of the table.
class Events {
public:
    virtual ~Events() = default;
    virtual bool shown(int ball) const { (void)ball; return true; }  // takes part in play
    virtual void placed(int ball, double left, double top) { (void)ball; (void)left; (void)top; }
    virtual void stepped(int ball) { (void)ball; }         // after each step of a ball
    virtual void cushion(int ball) { (void)ball; }         // each cushion rule that holds
    virtual void contact(int i, int j) { (void)i; (void)j; }  // a collision that hands over
    virtual void ballsStepped() {}                         // after the steps of a tick
    virtual void endOfShot() {}                            // the tick that found every ball at rest
    virtual void timerChanged(int interval) { (void)interval; }
};

class Engine {
public:
    Engine(const Variant& variant, Services services, Events* events = nullptr);

    const Variant& variant() const { return variant_; }
    std::vector<bille> billes;

    int intervalle = 0;  // tick period, ms
    int occupe = 0;      // 1 while a tick runs
    double x_max = 0, y_max = 0, diam = 390, rebord = 0;

    // The step timer's interval; 0 = stopped.
    int timer() const { return timer_; }
    void setTimer(int interval);

    // Any moving ball with a speed (or a direction) other than 0.
    bool anySpeed() const;
    bool anyDirection() const;
    // The shot is refused while the timer runs and a ball has a speed.
    bool shotRefused() const { return timer_ != 0 && anySpeed(); }

    // Fires ball `i` along the aim vector (dx, dy) of length `length`, with the impact
    // settings: side spin, vertical spin and power in percent. Starts the timer.
    void shot(int i, double dx, double dy, double length, int side, int vertical, int power);

    // One tick; roughness is the slider's value, 0 to 100.
    void Timer1_Timer(int roughness);

    void choc(int i, int j);

    // Carom: a random place for balls 0, 1 and 2. "Le Retz": for the green ball 0 (in the upper
    // half in game 2). Stops the timer first.
    void init_pos(bool game2 = false);
    // Some two of balls 0 .. balls-1 whose centres are closer than `diam`.
    bool tooClose() const;

    // Stores a centre coordinate rounded half to even; false (and kept) when out of range.
    static bool setCoord(int16_t& into, double v);

private:
    void step(int i, double r);
    void cushions(int i, double a);
    bool inBand(double y) const;
    // `y0` is the centre's y at the start of the step, `entering` the speed there.
    void push(int i, double y0, float entering);
    double distance(int j, double x, double y) const;
    void play(const char* name);

    Variant variant_;
    Services services_;
    Events* events_;
    Events none_;
    int timer_ = 0;
    // Each ball's speed on entering the curved band it is in; -1 outside the bands, kNoEntry
    // when its visit began inside the band.
    static constexpr float kNoEntry = 3.0e38f;
    std::vector<float> bandEntry_;
    double shotSpeed_ = 1e300;  // the speed of the last shot; no bound before the first
};

}  // namespace billiards
