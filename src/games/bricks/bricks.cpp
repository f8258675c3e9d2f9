/*
 * Runs the bricks window around bricks_game's engine. The engine gets random numbers, sounds, a
 * yield and a pace step as services, and calls back through the ...Changed methods to show cells,
 * balls, the paddle and the score. Mouse events on the field are converted into field units and
 * passed on: moves slide the paddle, and presses launch the ball through playing. playing counts
 * nested engine loops. While a loop runs with pacing on, changes are only marked and flushView
 * draws them about 60 times a second, and pace keeps the loop near 3,333 steps a second. The
 * design flag loading_ keeps setup from saving settings.
 */
#include "bricks.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/sounds.h"
#include "pictures.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/shapes.h"
#include "platform/vbconv.h"

namespace {

const QString kQuor = QStringLiteral("quor");
const QString kBrick = QStringLiteral("brick");
const QString kPause = QStringLiteral("Pause");
const QString kContinue = QStringLiteral("Continue");

// The field: the client area under the menu bar, 10800 x 6960 twips, with the status bar along
// its bottom edge.
constexpr int kFieldTw = 10800, kFieldHeightTw = 6960, kStatusTw = 300;
// Field units per twip, for 1,000,000 units across the field. The 1395-twip paddle becomes about
// 129,167 units wide.
constexpr double kUnitsX = 1000000.0 / kFieldTw, kUnitsY = 1000000.0 / kFieldHeightTw;
constexpr int kCellTw = 675, kCellHeightTw = 255;
constexpr int kPaddleTw = 1395, kPaddleHeightTw = 255, kBallTw = 195;

// The game's pace: at speed 150 the ball crosses the field in about two seconds, 3,333 loop
// steps a second. The loop runs as many steps as the clock asks, catching up after a late
// step or a long sleep (a sleep lasts longer than asked), but never more than kMaxLag's worth
// at once, so that a machine that stalled does not make the ball jump. The field is repainted
// about 60 times a second and events run about every millisecond; between those, a yield of
// the loop costs next to nothing.
using Clock = std::chrono::steady_clock;
// The pacing example: steps that take 50 µs each put due_ 250 µs further ahead per step, and after
// 4 steps it is 1 ms ahead, so the loop sleeps.
constexpr auto kStep = std::chrono::microseconds(300);
constexpr auto kMaxLag = std::chrono::milliseconds(100);
constexpr auto kSleepFrom = std::chrono::milliseconds(1);
constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr auto kEventsEvery = std::chrono::milliseconds(1);
// Shared by every bricks window. setPacing turns it off, and then the view draws at once and no
// step sleeps.
bool g_pacing = true;

// The speed bar's range.
constexpr int kSlowest = 100, kFastest = 1000;

float numberSetting(const QString& key) {
    const auto v = vb::ValChecked(vb::GetSetting(kQuor, kBrick, key, QStringLiteral("0")));
    // A value is kept only when it fits a float; anything missing, not a number or too large reads
    // as 0.
    return v && std::fabs(*v) < 3e38 ? static_cast<float>(*v) : 0.0f;
}

// Mouse events over these controls stay with them and never move the paddle or launch.
class Solid : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
};

// Qt's buttons mapped to 1 for left, 2 for right and 4 for middle. Any other button, and any mix
// of several buttons, gives 0.
int vbButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

}  // namespace

// The window itself is passed as the engine's view, and the yield and pace services run the
// window's own clock and event pumping.
bricks::bricks()
    : Form(QStringLiteral("bricks")),
      engine(bricks_game::Services{[] { return vb::Rnd(); }, [] { vb::Randomize(); },
                                    [](const QString& f) { Module1::joue_son(f); }, [this] { return yield(); },
                                    [this] { pace(); }},
             this) {
    setCaption(QStringLiteral("Bricks"));
    // KeyPreview lets Form_KeyDown see the keys before any control does.
    KeyPreview = true;

    menu = add(new QMenuBar(this), QStringLiteral("menu"));
    mnuNew = add(menu->addAction(QStringLiteral("Go !")), QStringLiteral("mnuNew"));
    mnuGameStop = add(menu->addAction(kPause), QStringLiteral("mnuGameStop"));
    mnuGameQuit = add(menu->addAction(QStringLiteral("OFF")), QStringLiteral("mnuGameQuit"));
    connect(mnuNew, &QAction::triggered, this, &bricks::mnuNew_Click);
    connect(mnuGameStop, &QAction::triggered, this, &bricks::mnuGameStop_Click);
    connect(mnuGameQuit, &QAction::triggered, this, &bricks::mnuGameQuit_Click);
    const int menuHeight = menu->sizeHint().height();
    menu->setGeometry(0, 0, vb::tw(kFieldTw), menuHeight);

    field = add(new ShapeCanvas(this), QStringLiteral("field"));
    field->setGeometry(0, menuHeight, vb::tw(kFieldTw), vb::tw(kFieldHeightTw));
    field->BackColor = 0x000000;
    field->Cls();
    field->Scale(0, 0, bricks_game::kZone, bricks_game::kZone);
    field->setMouseTracking(true);
    // The field's mouse events reach eventFilter, and the tracking lets moves arrive without a
    // button held.
    field->installEventFilter(this);
    // The field is laid out for this one size: the window cannot be resized or maximised.
    setFixedSize(vb::tw(kFieldTw), menuHeight + vb::tw(kFieldHeightTw));
    // High enough on the screen that the status bar shows on a 768-pixel screen.
    moveTwips(2400, 300);

    // The cells start hidden and inert. Being transparent to the mouse, they let presses and moves
    // over them reach the field. Tag holds the cell's type as text, which showCell keeps current.
    for (int k = 0; k < bricks_game::kCells; ++k) {
        auto* cell = add(new ImageControl(field), element(QStringLiteral("b"), k));
        cell->Stretch = true;
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell->setEnabled(false);
        cell->Tag = QStringLiteral("0");
        cell->resize(vb::tw(kCellTw), vb::tw(kCellHeightTw));
        cell->hide();
        b.push_back(cell);
    }
    for (int i = 0; i < 2; ++i) {
        auto* ball = add(new ShapeControl(field), element(QStringLiteral("t"), i));
        ball->setShape(vbShapeCircle);
        ball->setFillStyle(vbFSSolid);
        ball->setFillColor(i == 0 ? bricks_game::kBall0 : bricks_game::kBall1);
        t.push_back(ball);
    }

    // The paddle. As a Solid that does not pass on mouse events, a press on it never launches.
    s = add(new Solid(field), QStringLiteral("s"));
    s->setAutoFillBackground(true);
    QPalette pal = s->palette();
    pal.setColor(QPalette::Window, vb::bgr(0x0000C0));
    s->setPalette(pal);
    s->setAttribute(Qt::WA_NoMousePropagation);

    const int statusTop = vb::tw(kFieldHeightTw - kStatusTw);
    sb = add(new Solid(field), QStringLiteral("sb"));
    sb->setGeometry(0, statusTop, vb::tw(kFieldTw), vb::tw(kStatusTw));
    sb->setAutoFillBackground(true);
    sb->setPalette(QApplication::palette());
    sb->setAttribute(Qt::WA_NoMousePropagation);
    // The panel widths are in pixels, and x accumulates them from 1, so the panels start at 1, 91,
    // 181 and 311. They show balls, level, score and best score in that order.
    const int panelWidths[4] = {90, 90, 130, 160};
    for (int k = 0, x = 1; k < 4; ++k) {
        auto* panel = new QLabel(sb);
        panel->setObjectName(element(QStringLiteral("sb.Panels"), k + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(x, 1, panelWidths[k] - 2, vb::tw(kStatusTw) - 2);
        x += panelWidths[k];
        sbPanels.push_back(panel);
    }

    politic = add(new QCheckBox(QStringLiteral("Politic !"), field), QStringLiteral("politic"));
    politic->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    politic->setAutoFillBackground(true);
    politic->setPalette(QApplication::palette());
    politic->setAttribute(Qt::WA_NoMousePropagation);
    politic->setGeometry(vb::tw(7080), statusTop + 3, vb::tw(1395), vb::tw(195));
    connect(politic, &QCheckBox::toggled, this, &bricks::politic_Click);

    // The speed bar runs from kSlowest to kFastest. Its value becomes engine.vmax and is saved as
    // maxdx in hs_Change.
    hs = add(new ScrollBar(Qt::Horizontal, field), QStringLiteral("hs"));
    hs->setMin(kSlowest);
    hs->setMax(kFastest);
    hs->setLargeChange(10);
    hs->setValue(150);
    hs->setAttribute(Qt::WA_NoMousePropagation);
    hs->setGeometry(vb::tw(8520), statusTop + 3, vb::tw(1335), vb::tw(195));
    connect(hs, &ScrollBar::Change, this, &bricks::hs_Change);
}

void bricks::setPacing(bool on) { g_pacing = on; }

// ---------------------------------------------------------------- geometry

QPointF bricks::toField(const QPointF& pixel) const {
    // Scales a position within the field's pixels to 0..kZone on both axes. toPixels does the
    // inverse.
    return {pixel.x() * bricks_game::kZone / field->width(), pixel.y() * bricks_game::kZone / field->height()};
}

QPointF bricks::toPixels(float x, float y) const {
    return {x * field->width() / bricks_game::kZone, y * field->height() / bricks_game::kZone};
}

// ---------------------------------------------------------------- the engine's view

void bricks::cellChanged(int k) {
    if (k < 0 || k >= bricks_game::kCells) return;
    // During a paced loop the cell is only marked and is drawn at the next frame by flushView.
    // Otherwise it is drawn at once.
    if (deferring()) {
        dirtyCells_[static_cast<size_t>(k)] = true;
        dirty_ = true;
        return;
    }
    showCell(k);
}

void bricks::showCell(int k) {
    const bricks_game::Cell& c = engine.b[k];
    ImageControl* cell = b[k];
    // Tag is kept current even for a hidden cell.
    cell->Tag = QString::number(c.type);
    if (c.shown) {
        const QPointF p = toPixels(c.left, c.top);
        cell->move(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
        // The cell whose index is engine.capsule gets the capsule picture for its type. Any other
        // shown cell gets a portrait or a brick, depending on the check box.
        if (k == engine.capsule) cell->setPicture(bricks_pictures::capsule(c.type));
        else cell->setPicture(politic->isChecked() ? bricks_pictures::portrait(c.type) : bricks_pictures::brick(c.type));
        // The status bar stays in front of a capsule falling past the floor line.
        cell->lower();
    }
    cell->setVisible(c.shown);
}

void bricks::ballChanged(int i) {
    if (deferring()) {
        dirtyBalls_[static_cast<size_t>(i)] = true;
        dirty_ = true;
        return;
    }
    showBall(i);
}

void bricks::showBall(int i) {
    const bricks_game::Ball& ball = engine.t[i];
    ShapeControl* shape = t[i];
    shape->Move(ball.left, ball.top, ball.width, ball.height);
    // Ball 0 turns red when the engine's red flag is set, and ball 1 always keeps its own colour.
    shape->setFillColor(i == 0 ? (ball.red ? bricks_game::kRedBall : bricks_game::kBall0) : bricks_game::kBall1);
    shape->setVisible(ball.shown);
}

void bricks::paddleChanged() {
    if (deferring()) {
        dirtyPaddle_ = dirty_ = true;
        return;
    }
    showPaddle();
}

void bricks::showPaddle() {
    const bricks_game::Box& p = engine.s;
    // The paddle's two corners are converted separately, so its pixel size follows its field size
    // at the current scale.
    const QPointF a = toPixels(p.left, p.top), z = toPixels(p.left + p.width, p.top + p.height);
    s->setGeometry(QRectF(a, z).toRect());
}

void bricks::scoreChanged() {
    if (deferring()) {
        dirtyScore_ = dirty_ = true;
        return;
    }
    showScore();
}

void bricks::showScore() { sbPanels[2]->setText(QStringLiteral("Score ") + vb::StrSingle(engine.points)); }

// What changed since the last frame, drawn as it stands now.
void bricks::flushView() {
    // dirty_ is set together with any of the marks, so a frame with nothing marked costs one test.
    if (!dirty_) return;
    dirty_ = false;
    for (int k = 0; k < bricks_game::kCells; ++k) {
        if (!dirtyCells_[static_cast<size_t>(k)]) continue;
        dirtyCells_[static_cast<size_t>(k)] = false;
        showCell(k);
    }
    for (int i = 0; i < 2; ++i) {
        if (!dirtyBalls_[static_cast<size_t>(i)]) continue;
        dirtyBalls_[static_cast<size_t>(i)] = false;
        showBall(i);
    }
    if (dirtyPaddle_) showPaddle();
    if (dirtyScore_) showScore();
    // The paddle and score marks are cleared only after drawing, because showPaddle and showScore
    // do not clear them.
    dirtyPaddle_ = dirtyScore_ = false;
}

void bricks::a_sb() {
    // Refreshes the whole status bar and saves the best. scoreChanged may only mark the score when
    // a paced loop runs.
    sbPanels[0]->setText(QStringLiteral("Balls ") + vb::Str(engine.balles));
    sbPanels[1]->setText(QStringLiteral("Level ") + vb::Str(engine.niveau));
    scoreChanged();
    // Another copy's better best, saved meanwhile, stands.
    const double kept = vb::SaveSettingBest(kQuor, kBrick, QStringLiteral("score"), engine.points_max, vb::Better::Higher);
    if (kept > engine.points_max && kept < 3e38) engine.points_max = static_cast<float>(kept);
    sbPanels[3]->setText(QStringLiteral("Score Max ") + vb::StrSingle(engine.points_max));
    // With no ball left, ball 0 is hidden.
    engine.t[0].shown = engine.balles != 0;
    ballChanged(0);
}

void bricks::quit() {
    Forms::unload(Name());
    vb::DoEvents();
}

// ---------------------------------------------------------------- loading

void bricks::design() {
    // loading_ keeps politic_Click and hs_Change from saving or reloading while the defaults are
    // set.
    loading_ = true;
    politic->setChecked(false);
    hs->setValue(150);
    mnuGameStop->setText(kPause);
    engine.s.width = static_cast<float>(kPaddleTw * kUnitsX);
    engine.s.height = static_cast<float>(kPaddleHeightTw * kUnitsY);
    for (bricks_game::Ball& ball : engine.t) {
        ball.width = static_cast<float>(kBallTw * kUnitsX);
        ball.height = static_cast<float>(kBallTw * kUnitsY);
        ball.red = false;
    }
    // Only ball 0 starts in play, and ball 1 is hidden until the engine shows it.
    engine.t[1].shown = false;
    ballChanged(1);
    loading_ = false;
}

void bricks::load() {
    design();
    // loading_ is already false here, so politic_Click runs. It finds the stored value equal to
    // the box and returns without reloading.
    politic->setChecked(numberSetting(QStringLiteral("politic")) != 0);
    engine.W = static_cast<float>(kCellTw * kUnitsX);
    engine.H = static_cast<float>(kCellHeightTw * kUnitsY);
    engine.zone_w = bricks_game::kZone;
    // The floor line is the top of the status bar, in field units.
    engine.y_sol = static_cast<float>(toField(QPointF(0, sb->y())).y());
    engine.raq_w = engine.s.width;
    engine.vmax = numberSetting(QStringLiteral("maxdx"));
    // A stored speed out of the bar's range reads as the nearest speed the bar offers: a faster
    // ball is lost before the paddle can reach it.
    if (engine.vmax == 0) engine.vmax = 150;
    engine.vmax = std::clamp(engine.vmax, static_cast<float>(kSlowest), static_cast<float>(kFastest));
    // loading_ is false here too, so if the bar reports the change, hs_Change saves the clamped
    // speed: a stored 2000 becomes 1000 and a stored 0 becomes 150.
    hs->setValue(static_cast<int>(std::lrint(engine.vmax)));
    engine.newGame();
    // The best is read after newGame and before a_levn draws the status bar.
    engine.points_max = numberSetting(QStringLiteral("score"));
    engine.a_levn(engine.niveau);
}

void bricks::Form_Load() { load(); }

// ---------------------------------------------------------------- the loop's yield

bool bricks::deferring() const { return g_pacing && loops_ > 0; }

bool bricks::yield() {
    if (deferring()) {
        const auto now = Clock::now();
        // At each frame the marked changes are drawn and events run. Between frames, events run at
        // most once a millisecond, so most yields return at once.
        if (now >= nextFrame_) {
            flushView();
            nextFrame_ = now + kFrame;
            lastEvents_ = now;
            vb::DoEvents();
        } else if (now - lastEvents_ >= kEventsEvery) {
            lastEvents_ = now;
            vb::DoEvents();
        }
    } else {
        vb::DoEvents();
    }
    if (onYield) onYield();
    // False once the window is closed, which tells the engine through its yield service.
    return !closed();
}

void bricks::pace() {
    if (!g_pacing) return;
    // Each step is due 300 µs after the one before.
    due_ += kStep;
    const auto now = Clock::now();
    // After a stall of 500 ms due_ is pulled up to 100 ms behind now, so only about 333 steps run
    // without sleep to catch up.
    if (now - due_ > kMaxLag) due_ = now - kMaxLag;
    // Shorter waits are not slept, because a sleep lasts longer than asked. The time is made up by
    // the following steps.
    if (due_ - now >= kSleepFrom) std::this_thread::sleep_until(due_);
}

template <class F>
bool bricks::playing(F&& run) {
    // Only the outermost loop restarts the clock. A nested loop, such as a click during play,
    // keeps the running schedule.
    if (loops_ == 0) {
        // The clock starts afresh: the time spent idle is not caught up.
        due_ = lastEvents_ = Clock::now();
        nextFrame_ = due_ + kFrame;
    }
    const Hold hold(this);  // never deleted under its own loop: the deletion waits for its end
    ++loops_;
    const bool alive = run();
    --loops_;
    // The last loop to end draws whatever was still only marked.
    if (loops_ == 0) flushView();
    return alive && !closed();
}


bool bricks::eventFilter(QObject* o, QEvent* e) {
    // Only moves and presses on the field itself are taken and consumed here. Everything else goes
    // on to Form.
    if (o == field && (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress)) {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPointF f = toField(me->position());
        const int shift = Application::vbShift(me->modifiers());
        if (e->type() == QEvent::MouseMove) {
            // The held buttons are masked to left, right and middle before mapping, so two held
            // buttons give 0.
            Form_MouseMove(vbButton(Qt::MouseButton(int(me->buttons()) & 7)), shift, static_cast<float>(f.x()),
                           static_cast<float>(f.y()));
        } else {
            Form_MouseDown(vbButton(me->button()), shift, static_cast<float>(f.x()), static_cast<float>(f.y()));
        }
        return true;
    }
    return Form::eventFilter(o, e);
}

// ---------------------------------------------------------------- handlers

void bricks::Form_MouseDown(int Button, int Shift, float x, float y) {
    (void)Shift;
    (void)x;
    (void)y;
    // The launch runs inside playing, so the game it starts is paced and drawn by frames.
    playing([&] { return engine.launch(Button); });
}

void bricks::Form_MouseMove(int Button, int Shift, float x, float y) {
    (void)Button;
    (void)Shift;
    (void)y;
    // While paused, the menu reads Continue and the paddle stays put.
    if (mnuGameStop->text() == kContinue) return;
    bricks_game::Box& p = engine.s;
    // The paddle follows the pointer only while it fits whole in the field: x must lie in [width /
    // 2, zone_w - width / 2], and outside that it stays where it was.
    if (x < p.width / 2 || x > engine.zone_w - p.width / 2) return;
    p.left = x - p.width / 2;
    paddleChanged();
    // While etat is 0, ball 0 is kept centred over the paddle.
    if (engine.etat == 0) {
        engine.t[0].left = p.left + p.width / 2 - engine.t[0].width / 2;
        ballChanged(0);
    }
}

void bricks::Form_KeyDown(int& KeyCode, int Shift) {
    constexpr int vbKeyF10 = 121, vbKeyF11 = 122;
    // Shift+F10 moves to the next level with etat set to 0, and Shift+F11 adds a ball. Every key,
    // these or any other, refreshes the status bar.
    if (KeyCode == vbKeyF10 && Shift == vbShiftMask) {
        engine.etat = 0;
        ++engine.niveau;
        engine.a_levn(engine.niveau);
    }
    if (KeyCode == vbKeyF11 && Shift == vbShiftMask) ++engine.balles;
    a_sb();
}

void bricks::mnuNew_Click() {
    // load starts a fresh game. show brings the window up when it is not yet visible.
    load();
    show();
}

void bricks::mnuGameStop_Click() {
    if (mnuGameStop->text() != kContinue) {
        // Setting etat to 0 stops play at the engine's next check, and the Continue text marks the
        // pause for the mouse handlers.
        engine.etat = 0;
        mnuGameStop->setText(kContinue);
        return;
    }
    mnuGameStop->setText(kPause);
    // A ball waiting on the paddle for its launch goes on waiting: the next click launches it.
    if (!engine.inFlight) return;
    // Play resumes as a new paced loop.
    engine.etat = 1;
    playing([&] { return engine.a_joue(); });
}

void bricks::mnuGameQuit_Click() {
    // While etat is not 0 the click only sets etat to 9 and lets events run. The window is
    // unloaded here only when etat is 0.
    if (engine.etat != 0) {
        engine.etat = 9;
        vb::DoEvents();
        return;
    }
    Forms::unload(Name());
    vb::DoEvents();
}

void bricks::politic_Click() {
    if (loading_) return;
    const int box = politic->isChecked() ? 1 : 0;
    // Nothing is saved or reloaded when the box already matches the stored value, which is the
    // case when load sets it.
    if (static_cast<int>(numberSetting(QStringLiteral("politic"))) == box) return;
    vb::SaveSetting(kQuor, kBrick, QStringLiteral("politic"), QString::number(box));
    // A changed choice restarts the game, and the cells are drawn with the new pictures.
    load();
    show();
}

void bricks::hs_Change() {
    if (loading_) return;
    // The new speed applies at once and is saved for the next load.
    engine.vmax = static_cast<float>(hs->Value());
    vb::SaveSetting(kQuor, kBrick, QStringLiteral("maxdx"), QString::number(hs->Value()));
}

// ---------------------------------------------------------------- screenshots

QStringList bricks::screen_views() const { return {QStringLiteral("politic")}; }

void bricks::show_view(const QString& view) {
    if (view != QLatin1String("politic")) return;
    // The portraits without touching the stored setting.
    loading_ = true;
    politic->setChecked(true);
    loading_ = false;
    // Outside a paced loop each cell is drawn at once, now with its portrait.
    for (int k = 0; k < bricks_game::kCells; ++k) cellChanged(k);
}
