/*
 * Builds the window that both billiards tables share and ties it to the physics engine. The
 * constructor creates the cloth, which fills the window and passes its mouse events to the
 * subclass's Form_Mouse handlers, then the bottom panel of controls and one sprite per ball. It
 * hands the engine lambdas for random numbers, sounds and yielding, and registers itself as the
 * engine's Events. Each firing of Timer1 runs one engine tick with the roughness slider's value,
 * and the engine answers through placed, stepped and timerChanged, which move sprites, draw trace
 * dots and retime Timer1.
 */
#include "table.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "core/direction.h"
#include "core/sounds.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "platform/sprites.h"
#include "platform/vbconv.h"

namespace billiards {

namespace {
const QString kApp = QStringLiteral("quor");
// The design sizes are whole-window sizes with the frame included, so subtracting the frame leaves
// a client area of 11025 by 7890 twips.
constexpr int kClientWidth = 11145 - kFrameWidth, kClientHeight = 8295 - kFrameHeight;
constexpr int kPanelHeight = 1335;
constexpr unsigned long kCloth = 0xC000, kScoreText = 0xC0FFFF, kDarkRed = 0xC0, kButtonFace = 0xF0F0F0;

// Sets both text roles, so the same helper colours labels as well as check boxes and buttons.
void setTextColor(QWidget* w, unsigned long color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, vb::bgr(color));
    p.setColor(QPalette::ButtonText, vb::bgr(color));
    w->setPalette(p);
}

// Arrow keys move the slider by 1 and page keys by `large`; the value is set after the range, so
// Qt keeps it inside that range.
QSlider* slider(QWidget* parent, Qt::Orientation o, int min, int max, int value, int large) {
    auto* s = new QSlider(o, parent);
    s->setRange(min, max);
    s->setValue(value);
    s->setSingleStep(1);
    s->setPageStep(large);
    // A vertical slider has its minimum at the top.
    if (o == Qt::Vertical) s->setInvertedAppearance(true);
    return s;
}
}  // namespace

// The engine is built in the initializer with this window as its Events and with its services
// routed to the platform's random source, the sound player and this window's yield.
TableWindow::TableWindow(const QString& name, const QString& caption, const Variant& variant, int sprites)
    : Form(name),
      engine(variant,
             Services{[] { return vb::Rnd(); }, [] { vb::Randomize(); },
                      [](const QString& f) { Module1::joue_son(f); }, [this] { return yield(); }},
             this) {
    setCaption(caption);
    setClientTwips(kClientWidth, kClientHeight);
    // Near the top left of the screen, so that the whole table fits on a 768-pixel screen.
    moveTwips(150, 150);
    // Room for three balls apart whatever the size, so that a new layout is always found.
    setMinimumSize(vb::tw(4500), vb::tw(4200));

    surface = add(new ShapeCanvas, QStringLiteral("surface"));
    place(surface, 0, 0, kClientWidth, kClientHeight);
    surface->setBackColor(kCloth);
    // Mouse tracking delivers MouseMove with no button held, so the subclass can follow the
    // pointer between clicks.
    surface->setMouseTracking(true);
    connect(surface, &Canvas::MouseDown, this,
            [this](int b, int s, double x, double y) { Form_MouseDown(b, s, x, y); });
    connect(surface, &Canvas::MouseMove, this,
            [this](int b, int s, double x, double y) { Form_MouseMove(b, s, x, y); });
    connect(surface, &Canvas::MouseUp, this, [this](int b, int s, double x, double y) { Form_MouseUp(b, s, x, y); });

    lb = add(new LineControl(surface), QStringLiteral("lb"));
    lb->hide();

    bp = add(new ShapeCanvas, QStringLiteral("bp"));
    bp->setBackColor(kButtonFace);

    const QFont bold = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    np[8] = add(new QLabel(QStringLiteral("Rugosité"), bp), QStringLiteral("np(8)"));
    np[8]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColor(np[8], kDarkRed);
    place(np[8], 1140, 120, 1335, 255);
    // Roughness runs from 0 to 100 and starts at 50; Timer1_Timer reads it at every tick, so a
    // change takes effect on the next tick.
    rg = add(slider(bp, Qt::Horizontal, 0, 100, 50, 5), QStringLiteral("rg"));
    rg->setTickPosition(QSlider::TicksBelow);
    rg->setTickInterval(10);
    place(rg, 1140, 360, 1335, 255);

    sct = add(new QLabel(bp), QStringLiteral("sct"));
    sct->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 18, true));
    sct->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColor(sct, kDarkRed);
    place(sct, 5760, 240, 615, 855);

    // Two score boxes sit 450 twips apart, and every edit to one is saved at once through
    // lhsc_Change.
    for (int i = 0; i < 2; ++i) {
        auto* box = add(new QLineEdit(bp), element(QStringLiteral("lhsc"), i));
        box->setAlignment(Qt::AlignCenter);
        box->setFont(bold);
        place(box, 6600, 270 + 450 * i, 1455, 285);
        connect(box, &QLineEdit::textChanged, this, [this, i] { lhsc_Change(i); });
        lhsc.push_back(box);
    }
    scoreColors();

    tr_ = add(new QCheckBox(QStringLiteral("Trace"), bp), QStringLiteral("tr"));
    tr_->setFont(bold);
    setTextColor(tr_, kDarkRed);
    place(tr_, 9060, 240, 915, 255);
    connect(tr_, &QCheckBox::clicked, this, &TableWindow::tr_Click);

    Command1 = button(QStringLiteral("CLS"), QStringLiteral("Command1"), 10200, 180, 600, 360);
    Command2 = button(QStringLiteral("OFF"), QStringLiteral("Command2"), 10200, 660, 600, 360);
    Command5 = button(QStringLiteral("CL"), QStringLiteral("Command5"), 9120, 660, 420, 360);
    connect(Command2, &QPushButton::clicked, this, &TableWindow::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &TableWindow::Command5_Click);

    // The impact panel: hidden in the design, nothing shows it.
    np[0] = add(new QLabel(QStringLiteral("Impact"), bp), QStringLiteral("np(0)"));
    place(np[0], 2520, 120, 900, 255);
    shi1 = add(new ShapeControl(bp), QStringLiteral("shi1"));
    shi1->setShape(vbShapeCircle);
    shi1->Move(3480, 300, 735, 735);
    shi2 = add(new ShapeControl(bp), QStringLiteral("shi2"));
    shi2->setShape(vbShapeCircle);
    shi2->setFillStyle(vbFSSolid);
    shi2->setFillColor(0);
    shi2->Move(3750, 570, 195, 195);
    // Side spin runs from -100 to 100 (default 0), vertical spin from -100 to 100 (default -50)
    // and power from 0 to 100 (default 100); Command3_Click restores these same defaults.
    sli.push_back(add(slider(bp, Qt::Horizontal, -100, 100, 0, 10), QStringLiteral("sli(0)")));
    sli.push_back(add(slider(bp, Qt::Vertical, -100, 100, -50, 10), QStringLiteral("sli(1)")));
    sli.push_back(add(slider(bp, Qt::Vertical, 0, 100, 100, 10), QStringLiteral("sli(2)")));
    const int sliPlace[3][4] = {{3480, 120, 735, 135}, {3300, 300, 135, 735}, {5400, 0, 195, 675}};
    for (int i = 0; i < 3; ++i) {
        place(sli[i], sliPlace[i][0], sliPlace[i][1], sliPlace[i][2], sliPlace[i][3]);
        // The sliders are connected only after their values are set, so building the panel never
        // calls sli_Change and shi2 keeps its designed place.
        connect(sli[i], &QSlider::valueChanged, this, &TableWindow::sli_Change);
    }
    l2 = add(new LineControl(bp), QStringLiteral("l2"));
    l2->setBorderWidth(3);
    l2->setLine(4305, 540, 5305, 540);
    Command3 = button(QStringLiteral("Reset"), QStringLiteral("Command3"), 2520, 780, 600, 240);
    connect(Command3, &QPushButton::clicked, this, &TableWindow::Command3_Click);
    np[0]->hide();
    shi1->hide();
    shi2->hide();
    for (QSlider* s : sli) s->hide();
    l2->hide();
    Command3->hide();

    // ib is indexed by ball number, which placed and placeSprite rely on.
    for (int k = 0; k < sprites; ++k) {
        auto* s = add(new UserControl1(surface), element(QStringLiteral("ib"), k));
        // The balls let the mouse through to the cloth: a click on a ball aims from it.
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        ib.push_back(s);
    }

    // The timer is created with interval 0, and the engine later sets it through timerChanged.
    Timer1 = new VbTimer(this, 0, true);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->onTimer = [this] { Timer1_Timer(); };

    // This must run after the sprites exist, because it reads the first sprite's width for the
    // engine's diameter.
    layout();
}

QPushButton* TableWindow::button(const QString& caption, const QString& name, int left, int top, int width, int height,
                                 double points) {
    auto* b = add(new QPushButton(caption, bp), name);
    b->setFont(vb::vbFont(QStringLiteral("Arial"), points, true));
    // With tab focus only, clicking a button leaves keyboard focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    place(b, left, top, width, height);
    return b;
}

// ---------------------------------------------------------------- life cycle

bool TableWindow::yield() {
    // Pending events may close the window, so callers that loop stop once this returns false.
    vb::DoEvents();
    return !closed();
}

bool TableWindow::clearDrawing() {
    surface->Cls();
    return yield();
}

void TableWindow::Form_Unload(int& Cancel) {
    (void)Cancel;
    // Stops the ticks before the window goes; Cancel is left untouched, so the unload goes ahead.
    Timer1->setEnabled(false);
}

void TableWindow::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    // The cloth fills the window; the table's edges follow at the next activation.
    surface->setGeometry(rect());
}

void TableWindow::layout() {
    // The size is turned back into whole-window twips to match the design figures. At the design
    // size, height 8295 gives a panel top of 8295 - 1335 - 180 = 6780, which becomes y_max, and
    // x_max becomes 11145 - 160 = 10985.
    const double width = vb::toTwips(this->width()) + kFrameWidth;
    const double height = vb::toTwips(this->height()) + kFrameHeight;
    const double top = height - kPanelHeight - 180;
    bp->setGeometry(vb::tw(-30), vb::tw(top), vb::tw(width + 60), vb::tw(kPanelHeight));
    // The panel is raised because the cloth covers the whole window.
    bp->raise();
    engine.y_max = top;
    engine.x_max = width - 160;
    // With no sprites the diameter falls back to 390, the engine's own default.
    engine.diam = ib.empty() ? 390 : ib[0]->Width();
}

void TableWindow::scoreColors() {
    for (QLineEdit* box : lhsc) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, vb::bgr(kCloth));
        p.setColor(QPalette::Text, vb::bgr(kScoreText));
        box->setPalette(p);
    }
}

void TableWindow::Command2_Click() { Forms::unload(Name()); }

// ---------------------------------------------------------------- the tick and the engine's events

void TableWindow::Timer1_Timer() {
    // A tick that was queued before the window closed does nothing.
    if (closed()) return;
    Hold hold(this);
    engine.Timer1_Timer(rg->value());
}

double TableWindow::ang(double ca, double sa) const { return direction::ang(ca, sa); }

void TableWindow::placed(int ball, double left, double top) { ib[static_cast<size_t>(ball)]->Move(left, top); }

void TableWindow::placeSprite(int ball) {
    const bille& b = engine.billes[static_cast<size_t>(ball)];
    // The sprite's top left is the centre less half the diameter: a centre of (1000, 2000) with
    // diam 390 places it at (805, 1805).
    ib[static_cast<size_t>(ball)]->Move(b.x - engine.diam / 2, b.y - engine.diam / 2);
}

void TableWindow::stepped(int ball) {
    placeSprite(ball);
    // With Trace on, each step leaves a dot at the ball's centre, and the dots stay until the
    // drawing is cleared.
    if (tr_->isChecked()) {
        const bille& b = engine.billes[static_cast<size_t>(ball)];
        surface->PSet(b.x, b.y, vb::QBColor(1));
    }
}

// The engine's interval, including 0, goes straight to Timer1.
void TableWindow::timerChanged(int interval) { Timer1->setInterval(interval); }

// ---------------------------------------------------------------- scores, buttons and sliders

double TableWindow::score(int index) const {
    return vb::ValChecked(lhsc[static_cast<size_t>(index)]->text()).value_or(0);
}

void TableWindow::setScore(int index, double value) {
    // A value that is not finite leaves the box's text as it was.
    if (vb::finite(value)) lhsc[static_cast<size_t>(index)]->setText(vb::StrDot(value));
}

void TableWindow::lhsc_Change(int index) {
    // Runs on every text change and saves the parsed number rather than the raw text, so text with
    // no leading number is stored as 0.
    vb::SaveSetting(kApp, QStringLiteral("init"), scoreKeys_[index], vb::StrDot(score(index)));
}

void TableWindow::Command5_Click() {
    // Each change of text fires textChanged, so the zeros are saved as well.
    lhsc[0]->setText(QStringLiteral("0"));
    lhsc[1]->setText(QStringLiteral("0"));
}

void TableWindow::tr_Click() {
    Hold hold(this);
    // Any click, whether it checks or unchecks the box, wipes the trace drawn so far.
    clearDrawing();
}

void TableWindow::sli_Change() {
    // shi2 moves inside shi1 by (value + 100) / 200 of the room left over. With sizes 735 and 195
    // that room is 540, so side spin 0 puts shi2's left 270 past shi1's, and vertical spin -50
    // puts its top 135 below shi1's.
    shi2->setTop(shi1->Top() + (shi1->Height() - shi2->Height()) * (sli[1]->value() + 100) / 200);
    shi2->setLeft(shi1->Left() + (shi1->Width() - shi2->Width()) * (sli[0]->value() + 100) / 200);
    // The line shrinks as power grows: with Y1 at 540, power 100 gives Y2 = 540 and power 0 gives
    // 40.
    l2->setY2(l2->Y1() - (500 - 5 * sli[2]->value()));
}

void TableWindow::Command3_Click() {
    // Each value that changes fires sli_Change, so the impact drawing follows the reset.
    rg->setValue(50);
    sli[0]->setValue(0);
    sli[1]->setValue(-50);
    sli[2]->setValue(100);
}

}  // namespace billiards
