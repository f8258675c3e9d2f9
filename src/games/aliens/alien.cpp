/*
 * Builds the Aliens window and binds it to an aliens::Engine that holds all game state. The engine
 * calls back through its Hooks for random numbers, sounds, timer changes, yielding to the event
 * loop and saving the best score. Timer ticks, keys and mouse events call an engine method and
 * then sync(), which copies the engine's sprites, lives and scores onto the widgets. The
 * constructor only creates the controls; Form_Load must then set the engine's limits, copy the
 * alien pictures and read the stored best before play.
 */
#include "alien.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <climits>

#include "aliens_pictures.h"
#include "core/activation.h"
#include "core/sounds.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/shapes.h"

namespace {
// Application name for the stored best, kept under section "init", key "alien".
const QString kApp = QStringLiteral("quor");
const char* const kRowNames[aliens::kRows] = {"A", "B", "C", "D"};

// Width and height come from the converted right and bottom edges, not from converting the size,
// so each edge lands where vb::tw puts it. The geometry is set only when it changes.
void placeEdges(QWidget* w, double left, double top, double width, double height) {
    const int x0 = vb::tw(left), y0 = vb::tw(top);
    const QRect r(x0, y0, vb::tw(left + width) - x0, vb::tw(top + height) - y0);
    if (w->geometry() != r) w->setGeometry(r);
}

// A hidden sprite is not moved, and visibility is only set when it differs from the sprite's flag.
void showSprite(QWidget* w, const aliens::Sprite& s, double width, double height) {
    if (s.visible) placeEdges(w, s.left, s.top, width, height);
    if (w->isVisibleTo(w->parentWidget()) != s.visible) w->setVisible(s.visible);
}

// Colours are BGR values. The text colour is set for the active and inactive states only, so a
// disabled label keeps its own disabled colour, as lhsc uses below.
void setColors(QLabel* l, unsigned long back, unsigned long fore) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, vb::bgr(back));
    p.setColor(QPalette::Active, QPalette::WindowText, vb::bgr(fore));
    p.setColor(QPalette::Inactive, QPalette::WindowText, vb::bgr(fore));
    l->setPalette(p);
    l->setAutoFillBackground(true);
}

// The stored best: missing, not a number or outside 16 bits reads as 0.
int16_t storedBest() {
    // For example, a stored 40000 is outside 16 bits and reads as 0.
    const auto v = vb::GetSettingLong(kApp, QStringLiteral("init"), QStringLiteral("alien"), 0);
    if (!v || *v < INT16_MIN || *v > INT16_MAX) return 0;
    return static_cast<int16_t>(*v);
}
}  // namespace

// Shows the current frame and lets events run, so the engine's longer loops stay visible and the
// window can be closed meanwhile. It returns false once closed, so the engine can stop.
bool alien::yield() {
    sync();
    vb::DoEvents();
    return !closed();
}

// The save hook keeps the higher of the stored best and the engine's best. For example, a best of
// 120 against 150 saved by another copy leaves engine.best at 150. A kept value above INT16_MAX is
// not taken.
alien::alien()
    : Form(QStringLiteral("alien")),
      engine(aliens::Engine::Hooks{
          [] { return vb::Rnd(); }, [] { vb::Randomize(); }, [](const QString& f) { Module1::joue_son(f); },
          [this] { apply_timers(); }, [this] { return yield(); },
          [this](int16_t best) {
              // Another copy's better best, saved meanwhile, stands.
              const double kept =
                  vb::SaveSettingBest(kApp, QStringLiteral("init"), QStringLiteral("alien"), best, vb::Better::Higher);
              if (kept > best && kept <= INT16_MAX) engine.best = static_cast<int16_t>(kept);
          }}) {
    setCaption(QStringLiteral("Aliens"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    moveTwips(180, 375);

    surface = add(new ShapeCanvas, QStringLiteral("surface"));
    surface->setBackColor(0x000080);
    surface->setMouseTracking(true);
    Shape1 = add(new ShapeControl(surface), QStringLiteral("Shape1"));
    Shape1->setFillStyle(vbFSSolid);
    Shape1->setFillColor(0x000040);
    Shape1->setBorderColor(0x000040);
    Shape1->Move(0, 780, 11200, 7800);

    const QFont labelFont = vb::vbFont(QStringLiteral("Arial"), 9.75, true);
    // Element 1 of the Label1 control array.
    Label1 = add(new QLabel(QStringLiteral("Score")), Form::element(QStringLiteral("Label1"), 1));
    Label1->setFont(labelFont);
    {
        QPalette p = Label1->palette();
        p.setColor(QPalette::WindowText, vb::bgr(0xC0FFFF));
        Label1->setPalette(p);
    }
    Label1->adjustSize();
    Label1->move(vb::tw(420), vb::tw(120));
    // A framed, right-aligned number label that starts at "0".
    auto box = [&](const QString& name, int left, int width, unsigned long back, unsigned long fore) {
        auto* l = add(new QLabel(QStringLiteral("0")), name);
        l->setFont(labelFont);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        setColors(l, back, fore);
        place(l, left, 120, width, 285);
        return l;
    };
    lblPoints = box(QStringLiteral("lblPoints"), 1080, 1155, 0xFFFFC0, 0x800000);
    lhsc = box(QStringLiteral("lhsc"), 2400, 1155, 0xC0C0FF, 0x800000);
    {
        // A disabled label's text is drawn grey.
        QPalette p = lhsc->palette();
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(109, 109, 109));
        lhsc->setPalette(p);
    }
    // Disabled, so the best score is drawn in the grey set just above.
    lhsc->setEnabled(false);
    lblLevel = box(QStringLiteral("lblLevel"), 4860, 435, 0xC0E0FF, 0x000080);

    auto image = [&](const QString& name, const QImage& picture, bool stretch) {
        auto* im = add(new ImageControl, name);
        im->Stretch = stretch;
        im->setPicture(QPixmap::fromImage(picture));
        im->hide();
        return im;
    };
    const QImage shipPicture = aliens_pictures::ship();
    // One ship picture per life, starting at 5760 twips, 540 twips apart.
    for (int i = 0; i < aliens::kLives; ++i) {
        auto* life = image(Form::element(QStringLiteral("Lives"), i), shipPicture, true);
        place(life, 5760 + 540 * i, 120, 300, 300);
        life->show();
        Lives.push_back(life);
    }

    const QFont buttonFont = vb::vbFont(QStringLiteral("Arial"), 8.25, true);
    cmdStart = add(new QPushButton(QStringLiteral("Go !")), QStringLiteral("cmdStart"));
    Text1 = add(new QLineEdit, QStringLiteral("Text1"));
    Command1 = add(new QPushButton(QStringLiteral("OFF")), QStringLiteral("Command1"));
    for (QPushButton* b : {cmdStart, Command1}) b->setFont(buttonFont);
    place(cmdStart, 7680, 120, 855, 375);
    place(Command1, 9480, 120, 855, 375);
    Text1->setFont(vb::vbFont(QStringLiteral("Arial"), 3.75));
    place(Text1, 8040, 240, 135, 165);
    connect(cmdStart, &QPushButton::clicked, this, &alien::cmdStart_Click);
    connect(Command1, &QPushButton::clicked, this, &alien::Command1_Click);
    // Key presses in the key box or on the start button go through eventFilter to KeyAction.
    Text1->installEventFilter(this);
    cmdStart->installEventFilter(this);
    // The key box lies behind the button, as designed: it only takes the focus.
    cmdStart->raise();

    SH = image(QStringLiteral("SH"), shipPicture, true);
    SH->show();
    connect(SH, &ImageControl::Click, this, &alien::sh_Click);
    for (int r = 0; r < aliens::kRows; ++r) {
        for (int i = 0; i < aliens::kCols; ++i) {
            // Element 0 holds the row's picture; the load copies it to the others.
            const QImage pic = i == 0 ? aliens_pictures::alien(r) : QImage();
            rows[r].push_back(image(Form::element(QString::fromLatin1(kRowNames[r]), i), pic, true));
        }
    }
    for (int i = 0; i < aliens::kMissiles; ++i)
        R.push_back(image(Form::element(QStringLiteral("R"), i), aliens_pictures::missile(), false));
    for (int i = 0; i < aliens::kBombs; ++i)
        K.push_back(image(Form::element(QStringLiteral("K"), i), aliens_pictures::bomb(), false));
    SE = image(Form::element(QStringLiteral("SE"), 0), aliens_pictures::explosion(), true);

    // The monster timer's interval is later taken from engine.monster_interval in apply_timers.
    tmrMonster = new VbTimer(this, 100, false);
    tmrMonster->setObjectName(QStringLiteral("tmrMonster"));
    tmrMonster->onTimer = [this] { tmrMonster_Timer(); };
    tmrBulletsMove = new VbTimer(this, 30, true);
    tmrBulletsMove->setObjectName(QStringLiteral("tmrBulletsMove"));
    tmrBulletsMove->onTimer = [this] { tmrBulletsMove_Timer(); };

    connect(surface, &Canvas::MouseDown, this, &alien::Form_MouseDown);
    connect(surface, &Canvas::MouseMove, this, &alien::Form_MouseMove);
}

// ---------------------------------------------------------------- life cycle

void alien::Form_Load() {
    // The window icon is the picture of row 3.
    setWindowIcon(QIcon(rows[3][0]->Picture()));
    Shape1->Move(0, 780, 11200, 7800);
    setFixedSize(vb::tw(aliens::kWindowWidth), vb::tw(aliens::kWindowHeight));
    place(surface, 0, 0, static_cast<int>(aliens::kWindowWidth), static_cast<int>(aliens::kWindowHeight));
    surface->setBackColor(0x000080);
    // The ship starts centred horizontally, two ship heights above the bottom, and moves between
    // the left and right limits.
    engine.right_limit = aliens::kWindowWidth - 600;
    engine.left_limit = 200;
    engine.ship.left = aliens::kWindowWidth / 2 - aliens::kShipWidth / 2;
    engine.ship.top = aliens::kWindowHeight - 2 * aliens::kShipHeight;
    for (auto& row : rows)
        for (size_t i = 1; i < row.size(); ++i) row[i]->setPicture(row[0]->Picture());
    engine.NewWave();
    engine.NewGame();
    // The stored best is read once the engine is set up and is shown in lhsc.
    engine.best = storedBest();
    lhsc->setText(QString::number(engine.best));
    sync();
    apply_timers();
}

void alien::Form_Activate() { Module1::prep_form(); }

void alien::Form_Unload(int& Cancel) {
    (void)Cancel;
    // Both timers stop so no tick runs on a closing form; the tick handlers also check closed().
    tmrMonster->setEnabled(false);
    tmrBulletsMove->setEnabled(false);
}

void alien::Command1_Click() { Forms::unload(Name()); }

// The focus goes to the key box so that keys reach KeyAction through eventFilter. A new game and
// wave start with the monster timer on.
void alien::cmdStart_Click() {
    Text1->setFocus();
    engine.NewGame();
    engine.NewWave();
    engine.monster_on = true;
    apply_timers();
    sync();
}

// ---------------------------------------------------------------- ticks

void alien::apply_timers() {
    // The interval is only reset when it differs from the engine's.
    if (tmrMonster->Interval() != engine.monster_interval) tmrMonster->setInterval(engine.monster_interval);
    tmrMonster->setEnabled(engine.monster_on);
    tmrBulletsMove->setEnabled(engine.bullets_on);
}

void alien::tmrMonster_Timer() {
    if (closed()) return;
    engine.tmrMonster_Timer();
    sync();
}

void alien::tmrBulletsMove_Timer() {
    if (closed()) return;
    Hold hold(this);
    // The engine may yield through the hook, and so run DoEvents, during a tick. closed() is
    // checked again so nothing is drawn on a window closed meanwhile.
    if (!engine.tmrBulletsMove_Timer() || closed()) return;
    sync();
}

// Every sprite is shown from the engine's state. Labels are rewritten only when their text
// changes, and the explosion is raised above the other sprites.
void alien::sync() {
    using namespace aliens;
    for (int r = 0; r < kRows; ++r)
        for (int i = 0; i < kCols; ++i) showSprite(rows[r][i], engine.alien[r][i], kAlienSize, kAlienSize);
    for (int i = 0; i < kMissiles; ++i) showSprite(R[i], engine.missile[i], kMissileSize, kMissileSize);
    for (int i = 0; i < kBombs; ++i) showSprite(K[i], engine.bomb[i], kBombSize, kBombSize);
    showSprite(SH, engine.ship, kShipWidth, kShipHeight);
    // The explosion picture is 825 by 495 twips.
    showSprite(SE, engine.explosion, 825, 495);
    SE->raise();
    for (int i = 0; i < kLives; ++i) Lives[i]->setVisible(engine.lives[i]);
    const QString points = QString::number(engine.shown_points), level = QString::number(engine.shown_level);
    if (lblPoints->text() != points) lblPoints->setText(points);
    if (lblLevel->text() != level) lblLevel->setText(level);
    const QString best = QString::number(engine.best);
    if (lhsc->text() != best) lhsc->setText(best);
}

// ---------------------------------------------------------------- keys and mouse

void alien::KeyAction(int key) {
    engine.KeyAction(key);
    sync();
}

bool alien::eventFilter(QObject* watched, QEvent* e) {
    // Key codes are in the VB numbering, in which 37 to 40 are the arrow keys.
    if ((watched == Text1 || watched == cmdStart) && e->type() == QEvent::KeyPress) {
        const int key = Application::vbKeyCode(static_cast<QKeyEvent*>(e));
        KeyAction(key);
        // Once KeyAction has closed the window, the event goes no further.
        if (closed()) return true;
        // The arrows steer: they neither move the caret nor go on to the window.
        if (key >= 37 && key <= 40) return true;
    }
    return Form::eventFilter(watched, e);
}

void alien::keyPressEvent(QKeyEvent* e) {
    // Keys reach the window itself only while no control has the focus.
    QWidget* focus = focusWidget();
    // This avoids handling a key twice when a filtered control already passed it to KeyAction.
    if (!focus || focus == this) KeyAction(Application::vbKeyCode(e));
    Form::keyPressEvent(e);
}

void alien::Form_MouseDown(int button, int shift, double x, double y) {
    (void)button, (void)shift, (void)x, (void)y;
    // A click anywhere on the surface acts like the up arrow.
    KeyAction(38);
}

void alien::Form_MouseMove(int button, int shift, double x, double y) {
    (void)button, (void)shift, (void)y;
    // Only the horizontal position steers the ship.
    engine.Form_MouseMove(x);
    sync();
}

// Clicking the ship acts like the up arrow too.
void alien::sh_Click() { KeyAction(38); }

// ---------------------------------------------------------------- screenshots

QStringList alien::screen_views() const { return {QStringLiteral("playing")}; }

// Stages a still picture of a game for screenshots: 40 monster steps, some aliens removed, one
// missile fired and moved 2400 twips up, and a score of 104.
void alien::show_view(const QString& view) {
    if (view != QLatin1String("playing")) return;
    // A game under way: some aliens hit, a missile and a few bombs in flight.
    engine.NewGame();
    engine.NewWave();
    engine.monster_on = true;
    for (int i = 0; i < 40; ++i) engine.MoveMonsters();
    for (int i : {2, 5, 6, 9}) engine.alien[3][i].on = engine.alien[3][i].visible = false;
    engine.alien[2][5].on = engine.alien[2][5].visible = false;
    engine.KeyAction(38);
    engine.missile[0].top -= 2400;
    engine.shown_points = engine.points = 104;
    engine.shown_level = 1;
    engine.monster_on = false;
    apply_timers();
    // The bullets timer is turned off whatever engine.bullets_on says, so the missile stays where
    // it was placed.
    tmrBulletsMove->setEnabled(false);
    sync();
}
