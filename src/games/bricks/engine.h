#pragma once
// The brick-breaking game without its widgets. Everything is in field units: the window's
// client area is 1,000,000 units across and 1,000,000 down, single precision, so a horizontal
// and a vertical unit differ in size. The window hands in the random source, sounds, the yield
// of its event loop and the pacing clock (`Services`), and follows the model through `View`.
//
// The loop yields at the end of every step and after every corner test that does not bounce;
// handlers that run there change this state directly (pause, quit, a new level, a new game),
// and may even start a second loop inside the first. When the yield reports that the window has
// gone, every routine returns at once without touching the engine again.
#include <QString>
#include <array>
#include <functional>

namespace bricks_game {

inline constexpr int kCells = 266;    // 19 rows of 14
inline constexpr int kColumns = 14;
inline constexpr int kRows = 19;
inline constexpr float kZone = 1000000.0f;

struct Services {
    std::function<double()> rnd;                // uniform in [0, 1)
    std::function<void()> randomize;            // reseeds from the clock
    std::function<void(const QString&)> sound;  // plays a bare file name
    std::function<bool()> yield;                // lets events run; false once the window is gone
    std::function<void()> pace;                 // called after every loop step: keeps the game's pace
};

class View {
public:
    virtual ~View() = default;
    virtual void cellChanged(int k) { (void)k; }  // shown state, place or type
    virtual void ballChanged(int i) { (void)i; }  // place, shown state or colour
    virtual void paddleChanged() {}
    virtual void scoreChanged() {}                // the status bar's third panel
    virtual void a_sb() {}                        // the full status-bar refresh
    virtual void quit() {}                        // the loop ends after a quit request
};

struct Box {
    float left = 0, top = 0, width = 0, height = 0;
    bool shown = false;
};

struct Cell : Box {
    int type = 0;  // 0 empty, 1 to 21 a brick; the kind (1 to 4) while it falls as a capsule
};

struct Ball : Box {
    bool red = false;  // ball 0 only, while its effect lasts
};

// Fill colours of the balls, &HBBGGRR.
inline constexpr unsigned long kBall0 = 0x80FFFF, kBall1 = 0xFFFF80, kRedBall = 0x0000FF;

class Engine {
public:
    Engine(Services services, View* view = nullptr);

    // Field, sizes and places, set by the window's load.
    float zone_w = kZone;
    float y_sol = 0;
    float raq_w = 0;
    float W = 0, H = 0;  // the size of one brick cell
    std::array<Cell, kCells> b{};
    Box s;                 // the paddle
    std::array<Ball, 2> t{};  // the balls

    std::array<float, 2> bx{}, by{}, bdx{}, bdy{};

    int etat = 0;  // 0 idle, 1 playing, 9 quit requested
    int balles = 0;
    int niveau = 1;
    int nb_briques = 0;
    std::array<QString, 31> lignes;
    float points = 0;
    float points_max = 0;
    float vmax = 150;
    int capsule = -1;  // the falling capsule's cell, or -1
    // Ball 0 was launched and has not been laid on the paddle again since (a lost ball, a new
    // level): only then does play go on after a pause.
    bool inFlight = false;

    int cpt_pas = 0, cpt_raq = 0, cpt_balle2 = 0, cpt_rouge = 0;
    std::array<int, 4> coins{};
    // Counts the levels built, so that a loop notices a field rebuilt under it during a yield.
    int builds = 0;
    // Loop steps run since the engine was made (the pace that the window keeps).
    long long steps = 0;

    // The cell under a point of the field, or -1 in the margins and above and below the bricks.
    int cellAt(float x, float y) const;

    // Builds level n; a value above 10 becomes 1 in the caller's variable.
    void a_levn(int& n);
    // A mouse button on the field (1 left): launches ball 0 when idle with balls left.
    // False when the window went away during play.
    bool launch(int button);
    // The game loop: returns when play stops; false when the window went away.
    bool a_joue();
    // The loop in its parts, for tests: the start of play, then steps while they say Continue.
    enum class Next { Continue, Stop, Gone };
    void startOfPlay();
    Next loopStep();
    // A new game's state (the window's load does the rest).
    void newGame();

private:
    enum class Step { Go, Lost, Rebuilt, Gone };
    void tenthBlock();
    void catchCapsule(int kind);
    Step ballStep(int i);
    void lose();
    void hideCell(int k);
    void setBall0Colour(bool red);
    void hideBall1();
    void setPaddleWidth(float w);
    void play(const char* name);

    Services sv_;
    View* view_;
    View none_;
};

}  // namespace bricks_game
