/*
 * Runs the Game of Life on a grid held in grille, shown by a pool of label cells laid over a
 * canvas, with the grid's side set by the ha bar. layout sizes the window and places n*n of the
 * labels; it clears the grid only when the size has changed. gen_suiv computes the next
 * generation, then repaints and commits it cell by cell, yielding to events after each one. ">"
 * runs one generation, ">>>" starts the timer and "| |" stops it; the mouse can draw cells only
 * while none of these runs. layouts_, resizes_, generating_ and occupe let a layout, a generation
 * or a tick that was overtaken during a yield stop early.
 */
#include "evolution.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include "core/activation.h"
#include "core/program_state.h"
#include "core/translation.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/shapes.h"

namespace evo {

// Taking the frame off the outer size gives the client size; kPool is the number of labels that
// can serve as cells.
constexpr int kFrameWidth = 120, kFrameHeight = 405;  // the border and caption of the window, twips
constexpr int kLoadWidth = 9200;
constexpr unsigned long kBackground = 0x008000;
constexpr unsigned long kLive = 0x0000FF;
constexpr int kPool = 900;

// A cell: a label with a thin single border.
class CellLabel : public LabelControl {
public:
    using LabelControl::LabelControl;
    // The rectangle is pulled in by one pixel on the right and bottom, so that all four sides are
    // drawn inside the label.
    void paint(QPainter& p) const override {
        LabelControl::paint(p);
        const QRectF box = area();
        if (box.isEmpty()) return;
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box.adjusted(0, 0, -1, -1));
    }
};

}  // namespace evo

// After DoEvents the window may have closed; false tells the caller to stop.
bool evolution::yield() {
    vb::DoEvents();
    return !closed();
}

evolution::evolution() : Form(QStringLiteral("evolution")) {
    setCaption(QStringLiteral("Jeu de la Vie"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The client area is the outer width less 120 twips by the window height less 405.
    setFixedSize(vb::tw(evo::kLoadWidth - evo::kFrameWidth), vb::tw(life::kWindowHeight - evo::kFrameHeight));

    surface = add(new ShapeCanvas, QStringLiteral("surface"));
    surface->setGeometry(rect());
    surface->BackColor = evo::kBackground;
    surface->Cls();
    // Cells are drawn by moving the mouse, also with no button held (the position is shown).
    surface->setMouseTracking(true);
    connect(surface, &Canvas::MouseMove, this, &evolution::Form_MouseMove);

    // Labels 0..kPool: t[0] is never placed and only holds the dead colour, while t[1..n*n] match
    // the cell indices k used everywhere.
    for (int k = 0; k <= evo::kPool; ++k) {
        auto* cell = add(new evo::CellLabel(surface), Form::element(QStringLiteral("t"), k));
        cell->setEnabled(false);  // lets the mouse through to the window
        cell->hide();
        t.push_back(cell);
    }

    const QFont bold = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    // Every button stands at left 60 and is 660 wide; only its top differs.
    auto button = [&](const QString& text, const QString& name, int top, void (evolution::*slot)()) {
        auto* b = add(new QPushButton(text), name);
        b->setFont(bold);
        b->setFocusPolicy(Qt::TabFocus);
        place(b, 60, top, 660, 345);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    Command1 = button(QStringLiteral(">"), QStringLiteral("Command1"), 60, &evolution::Command1_Click);
    Command2 = button(QStringLiteral(">>>"), QStringLiteral("Command2"), 450, &evolution::Command2_Click);
    Command3 = button(QStringLiteral("| |"), QStringLiteral("Command3"), 840, &evolution::Command3_Click);
    Command3->setEnabled(false);
    Command4 = button(QStringLiteral("CLS"), QStringLiteral("Command4"), 1230, &evolution::Command4_Click);
    Command6 = button(QStringLiteral("?"), QStringLiteral("Command6"), 1620, &evolution::Command6_Click);

    Slider1 = add(new QSlider(Qt::Vertical), QStringLiteral("Slider1"));
    place(Slider1, 60, 2100, 300, 2100);
    // Starts at 25; Slider1_Change later turns that value into the timer's interval.
    Slider1->setInvertedAppearance(true);  // the least value at the top
    Slider1->setRange(1, 100);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(5);
    Slider1->setValue(25);
    Slider1->setToolTip(QStringLiteral("500 ms"));
    connect(Slider1, &QSlider::valueChanged, this, &evolution::Slider1_Change);

    // The bar sets the grid's side within life's limits; va shows the value and cannot be edited.
    ha = add(new ScrollBar(Qt::Vertical), QStringLiteral("ha(0)"));
    place(ha, 420, 2100, 255, 2100);
    ha->setMin(life::kMinSize);
    ha->setMax(life::kMaxSize);
    ha->setValue(20);
    connect(ha, &ScrollBar::Change, this, &evolution::ha_Change);
    va = add(new QLineEdit(QStringLiteral("20")), QStringLiteral("va(0)"));
    place(va, 60, 4260, 660, 315);
    va->setAlignment(Qt::AlignCenter);
    va->setReadOnly(true);
    va->setFocusPolicy(Qt::NoFocus);

    auto label = [&](const QString& text, const QString& name, int top) {
        auto* l = add(new QLabel(text), name);
        l->setFont(bold);
        l->setAlignment(Qt::AlignCenter);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        place(l, 60, top, 660, 255);
        return l;
    };
    Label2 = label(QStringLiteral("X,Y"), QStringLiteral("Label2(0)"), 4740);
    lx = label(QString(), QStringLiteral("lx"), 5040);
    ly = label(QString(), QStringLiteral("ly"), 5340);

    Command5 = button(QStringLiteral("OFF"), QStringLiteral("Command5"), 7140, &evolution::Command5_Click);

    // The rules panel stays hidden until "?" is pressed.
    Picture1 = add(new QFrame, QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Raised);
    Picture1->setAutoFillBackground(true);
    place(Picture1, 1500, 1800, 6000, 2400);
    Picture1->hide();
    Label1 = add(new QLabel(Picture1), QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFont(bold);
    place(Label1, 180, 180, 5640, 1440);
    Command7 = add(new QPushButton(QStringLiteral("Ok"), Picture1), QStringLiteral("Command7"));
    Command7->setFont(bold);
    place(Command7, 2400, 1770, 1200, 435);
    connect(Command7, &QPushButton::clicked, this, &evolution::Command7_Click);

    Timer1 = new VbTimer(this, 0, false);
    add(Timer1, QStringLiteral("Timer1"));
    Timer1->onTimer = [this] { Timer1_Timer(); };
}

void evolution::load_steps() {
    // The highest index is one less than the side: 20 cells give 19.
    Module1::evo_xmax = static_cast<int16_t>(grille.size() - 1);
    Module1::evo_ymax = Module1::evo_xmax;
    // The window goes back to its load width here; layout then sets the width that fits the grid.
    set_width(evo::kLoadWidth);
}

void evolution::Form_Load() { load_steps(); }

void evolution::set_width(int twips) {
    outer_width_ = twips;
    // The canvas follows the client rectangle, so it always covers the whole window.
    setFixedSize(vb::tw(twips - evo::kFrameWidth), vb::tw(life::kWindowHeight - evo::kFrameHeight));
    surface->setGeometry(rect());
}

// Dead cells take t[0]'s colour, which layout copies from va's background.
unsigned long evolution::dead_colour() const { return t[0]->BackColor(); }

void evolution::paint_cell(int k, bool alive) { t[k]->setBackColor(alive ? evo::kLive : dead_colour()); }

void evolution::Form_Activate() {
    Hold hold(this);
    layout();
}

void evolution::layout() {
    // A newer layout that runs during this one's yields (a size change) has the last word.
    const unsigned mine = ++layouts_;
    // resume is false once the window has closed or a later layout has started: layout 3, yielding
    // while layout 4 runs, sees 4 and stops.
    auto resume = [&] { return yield() && layouts_ == mine; };
    Module1::prep_form(this);
    if (!resume()) return;
    // Makes t[0] opaque and gives it va's base colour, which paint_cell and Command4_Click then
    // use for dead cells.
    t[0]->setBackStyle(1);
    t[0]->setBackColor(static_cast<unsigned long>(vb::RGB(va->palette().color(QPalette::Base).red(),
                                                          va->palette().color(QPalette::Base).green(),
                                                          va->palette().color(QPalette::Base).blue())));
    const int n = grille.size();
    const int s = life::cell_size(n);
    set_width(life::window_width(n));
    // A new size starts from a clear grid; coming back to the window keeps the user's cells.
    if (n != laid_out_) {
        laid_out_ = n;
        // Counting the resize stops any generation that is repainting during a yield.
        ++resizes_;
        Command4_Click();
        if (!resume()) return;
    }
    // Hides the whole pool first, so cells left over from a larger grid disappear.
    for (int k = 1; k <= evo::kPool; ++k) t[k]->hide();
    for (int k = 1; k <= n * n; ++k) {
        const int x = life::cell_x(k, n), y = life::cell_y(k, n);
        paint_cell(k, grille.at(x, y) == 1);
        // Cell k goes to column cell_x and row cell_y, s twips square, with the grid starting
        // kGridLeft twips from the left edge.
        t[k]->Move(life::kGridLeft + s * x, s * y, s, s);
    }
    // The cells are shown only once all of them are placed and painted.
    for (int k = 1; k <= n * n; ++k) t[k]->show();
    if (!resume()) return;
    // Sets the timer's interval again from the slider's value.
    Slider1_Change();
    // des_trad 1 gives the English rules and caption; any other value gives the French ones.
    if (Module1::des_trad == 1) {
        Label1->setText(QStringLiteral(
            "If a cell is surrounded by 2 or 3 other cells, it lives. If a cell is surrounded by 0 or 1 another "
            "cell, it dies of loneliness. If a cell is surrounded by 4 cells or more, it dies choked. If a cell is "
            "empty but is surrounded by exactly 3 other cells, it appears a new cell"));
        setCaption(QStringLiteral("Game of Life"));
    } else {
        Label1->setText(QString::fromUtf8(
            "Si une cellule est entourée de 2 ou 3 autres cellules, elle vit. si elle est entourée par 0 ou 1 "
            "autre cellule, elle meurt de solitude. si elle est entourée par 4 cellules ou plus, elle meurt "
            "étouffée. si une case est vide mais entourée d'exactement 3 autres cellules, il apparaît une "
            "nouvelle cellule"));
        setCaption(QStringLiteral("Jeu de la Vie"));
    }
}

void evolution::Form_Unload(int& Cancel) {
    (void)Cancel;
    // Disabling the timer stops the generations when the window closes.
    Timer1->setEnabled(false);
}

void evolution::Slider1_Change() {
    // The slider's value becomes the timer's interval, and the tooltip shows it.
    const int ms = life::interval_ms(Slider1->value());
    Timer1->setInterval(ms);
    Slider1->setToolTip(QString::number(ms) + QStringLiteral(" ms"));
}

void evolution::ha_Change() {
    va->setText(QString::number(ha->Value()));
    // Resizes the grid first; layout then sees the new size, clears the grid and places the cells.
    grille.resize(ha->Value());
    Hold hold(this);
    load_steps();
    layout();
}

void evolution::gen_suiv() {
    Hold hold(this);
    generating_ = true;
    const unsigned resizes = resizes_;
    const int n = grille.size();
    // The next generation goes into layer 1 of grille; commit then copies each cell once it has
    // been painted.
    grille.computeNext();
    int alive = 0;
    for (int k = 1; k <= n * n; ++k) {
        const int x = life::cell_x(k, n), y = life::cell_y(k, n);
        const bool on = grille.at(x, y, 1) == 1;
        alive += on ? 1 : 0;
        paint_cell(k, on);
        grille.commit(x, y);
        // A size change or a closing ends this generation.
        if (!yield() || resizes_ != resizes) {
            generating_ = false;
            return;
        }
    }
    generating_ = false;
    // When no cell is alive, this stops the timer and re-enables the buttons, just as "| |" does.
    if (alive == 0) Command3_Click();
}

void evolution::Command1_Click() {
    // A second ">" pressed during a generation's yields is ignored, so generations never nest.
    if (generating_) return;
    gen_suiv();
}

void evolution::Command2_Click() {
    // While the timer runs, ">" and "CLS" are disabled and only "| |" can stop it.
    Command1->setEnabled(false);
    Command4->setEnabled(false);
    Command3->setEnabled(true);
    Timer1->setEnabled(true);
    Command2->setEnabled(false);
}

void evolution::Command3_Click() {
    Timer1->setEnabled(false);
    Command1->setEnabled(true);
    Command4->setEnabled(true);
    Command2->setEnabled(true);
    Command3->setEnabled(false);
}

void evolution::Command4_Click() {
    // Every label in the pool is painted dead, not only the n*n cells in use.
    grille.clear();
    for (int k = 1; k <= evo::kPool; ++k) {
        t[k]->setBackColor(dead_colour());
        t[k]->setBackStyle(1);
    }
}

void evolution::Command5_Click() { Forms::unload(Name()); }
void evolution::Command6_Click() { raisePanel(Picture1); }
void evolution::Command7_Click() { Picture1->hide(); }

void evolution::Timer1_Timer() {
    // A generation that ">" started is still repainting: this tick waits for the next one.
    if (occupe == 1 || generating_) return;
    // occupe stops a tick that comes during gen_suiv's yields from starting a second generation.
    occupe = 1;
    gen_suiv();
    occupe = 0;
}

void evolution::Form_MouseMove(int button, int shift, double x, double y) {
    (void)shift;
    // The shown position is cleared on every move and stays empty when the pointer is over no
    // cell.
    lx->clear();
    ly->clear();
    if (Timer1->Enabled() || generating_) return;
    const int n = grille.size();
    for (int k = 1; k <= n * n; ++k) {
        const LabelControl* c = t[k];
        // Strict bounds: a pointer exactly on the edge between two cells matches neither of them.
        if (!(c->Left() < x && x < c->Left() + c->Width() && c->Top() < y && y < c->Top() + c->Height())) continue;
        const int cx = life::cell_x(k, n), cy = life::cell_y(k, n);
        // Positions are shown counting from 1.
        lx->setText(QString::number(cx + 1));
        ly->setText(QString::number(cy + 1));
        // Button 1 draws a live cell and button 2 erases one; moving with no button held only
        // shows the position.
        if (button == 1) {
            paint_cell(k, true);
            grille.set(cx, cy, true);
        } else if (button == 2) {
            paint_cell(k, false);
            grille.set(cx, cy, false);
        }
        return;
    }
}

QStringList evolution::screen_views() const { return {QStringLiteral("glider"), QStringLiteral("rules")}; }

void evolution::show_view(const QString& view) {
    if (view == QLatin1String("glider")) {
        // A glider in the top-left corner, given as column and row pairs.
        const int cells[5][2] = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
        for (const auto& c : cells) {
            grille.set(c[0], c[1], true);
            paint_cell(life::label_index(c[0], c[1], grille.size()), true);
        }
    } else if (view == QLatin1String("rules")) {
        Command6_Click();
    }
}
