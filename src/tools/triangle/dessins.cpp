/*
 * Runs the triangle window. Dragging corner A, B or C, or the point P, redraws through
 * dessins_geo::tract the constructions that eight check boxes show or hide. A solver panel
 * converts each angle between degrees-minutes-seconds, decimal degrees and radians, fills in the
 * rest from three coherent entries and redraws the triangle. Two buttons print digits of e and pi.
 * Mouse moves and the solver both end in tract, which draws in stages with yields between them and
 * keeps en_trace set so moves are ignored meanwhile. In the panel, saisie names the unit the user
 * last focused and only edits in that unit convert; clearing_ and selfWrite_ stop the code's own
 * writes from converting again, and shown_ gives back the exact number behind text the code wrote.
 */
#include "dessins.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/activation.h"
#include "core/box_messages.h"
#include "core/program_state.h"
#include "core/translation.h"
#include "digits_engine.h"
#include "platform/dialogs.h"
#include "platform/effect.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "platform/vbconv.h"
#include "solver_engine.h"
#include "triangle_engine.h"

namespace {
// B's first place is 30 twips above the design's bottom edge: ten pixels more keep it off the edge.
constexpr int kClientWidth = 11520, kClientHeight = 8265;
constexpr unsigned long kBackColor = 0xC0E0FF;
constexpr double kPointSize = 105;
// A point's shape stands for the point 50 twips right of and below its top-left corner.
constexpr double kCentre = 50;
// Labels sit 300 twips above their point's top-left corner.
constexpr double kLabelRise = 300;

// Construction point labels; an empty text marks a point without a label.
const char* const kPointLetters[10] = {"H", "G", "O", "W", "O", "L", "", "", "", "F"};

// Example: a shape at left 4680, top 3300 stands for the point (4730, 3350).
dessins_geo::Pt centre(const ShapeControl* s) { return {s->Left() + kCentre, s->Top() + kCentre}; }

void setForeColor(QWidget* w, unsigned long color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, vb::bgr(color));
    p.setColor(QPalette::ButtonText, vb::bgr(color));
    w->setPalette(p);
}
}  // namespace

// Only a widget whose updates were on is frozen and later thawed. A Freeze nested inside another,
// as tract's inside Form_MouseMove's, therefore leaves the repaint to the outer one.
dessins::Freeze::Freeze(QWidget* w) : w_(w->updatesEnabled() ? w : nullptr) {
    if (w_) w_->setUpdatesEnabled(false);
}
dessins::Freeze::~Freeze() {
    if (w_) w_->setUpdatesEnabled(true);
}

// Returns false once closed() reports the window closed, so callers stop working on it.
bool dessins::yield() {
    vb::DoEvents();
    return !closed();
}

dessins::dessins() : Form(QStringLiteral("dessins")) {
    setCaption(QStringLiteral("Géométrie du Triangle"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setClientTwips(kClientWidth, kClientHeight);
    setFixedSize(size());

    surface = add(new ShapeCanvas, QStringLiteral("surface"));
    place(surface, 0, 0, kClientWidth, kClientHeight);
    surface->BackColor = kBackColor;
    surface->Cls();

    const QFont plain = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25);
    const QFont bold = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    auto label = [&](const QString& name, const QString& text, double left, double top, double width) {
        auto* l = add(new LabelControl(surface), name);
        l->setBackStyle(0);
        l->setFont(bold);
        l->setCaption(text);
        l->Move(left, top, width, 255);
        return l;
    };
    auto point = [&](const QString& name, unsigned long color, double left, double top) {
        auto* s = add(new ShapeControl(surface), name);
        s->setShape(vbShapeCircle);
        s->setFillStyle(vbFSSolid);
        s->setFillColor(color);
        s->setBorderColor(color);
        s->Move(left, top, kPointSize, kPointSize);
        return s;
    };

    // Back to front: the frame of the boxes, circles, lines, points, labels.
    Shape1 = add(new ShapeControl(surface), QStringLiteral("Shape1"));
    Shape1->Move(120, 120, 6480, 1275);
    // Circles 0 to 2 get their own border colours; the others get 0.
    for (int i = 0; i < dessins_geo::kCircles; ++i) {
        auto* s = add(new ShapeControl(surface), Form::element(QStringLiteral("cl"), i));
        s->setShape(vbShapeCircle);
        const unsigned long colors[3] = {0xC00000, 0x004080, 0x008000};
        s->setBorderColor(i < 3 ? colors[i] : 0);
        s->hide();
        cl.push_back(s);
    }
    for (int i = 0; i < dessins_geo::kLines; ++i) {
        auto* l = add(new LineControl(surface), Form::element(QStringLiteral("dl"), i));
        if (i == 19 || i == 20) {
            l->setBorderColor(0x0000FF);
            l->setBorderWidth(2);
        }
        l->hide();
        dl.push_back(l);
    }
    da = add(new LineControl(surface), QStringLiteral("da"));
    db = add(new LineControl(surface), QStringLiteral("db"));
    dc = add(new LineControl(surface), QStringLiteral("dc"));
    for (LineControl* side : {da, db, dc}) side->setBorderWidth(2);
    for (int i = 0; i < dessins_geo::kPoints; ++i) {
        auto* s = point(Form::element(QStringLiteral("pl"), i), 0, 0, 0);
        s->hide();
        pl.push_back(s);
    }
    // Corner shapes at their designed places; their letters are placed kLabelRise above.
    ca = point(QStringLiteral("ca"), 0x0000C0, 4680, 3300);
    cb = point(QStringLiteral("cb"), 0x0000C0, 3300, 7980);
    cc = point(QStringLiteral("cc"), 0x0000C0, 7140, 5760);
    cp = point(QStringLiteral("cp"), 0xC00000, 180, 7860);
    cp->hide();
    for (int i = 0; i < dessins_geo::kPoints; ++i) {
        auto* l = label(Form::element(QStringLiteral("ll"), i), QString(), 0, 0, 255);
        l->hide();
        ll.push_back(l);
    }
    la = label(QStringLiteral("la"), QStringLiteral("A"), 4680, 3000, 255);
    lb = label(QStringLiteral("lb"), QStringLiteral("B"), 3300, 7680, 255);
    lc = label(QStringLiteral("lc"), QStringLiteral("C"), 7140, 5460, 255);
    lp = label(QStringLiteral("lp"), QStringLiteral("P"), 180, 7560, 255);
    lp->hide();

    // Readouts in a column at the right edge, with their names to their left.
    const int rows[12] = {1320, 1560, 1800, 2160, 2400, 2640, 3000, 3240, 3480, 3840, 4080, 4320};
    for (int i = 0; i < dessins_geo::kReadouts; ++i) {
        auto* l = label(Form::element(QStringLiteral("tpos"), i), QString(), 10335, rows[i], 1140);
        l->setFont(plain);
        tpos.push_back(l);
    }
    // Each pair is an lmo index and its name. For k<3 the rows are 0, 3 and 6 (the angles); from
    // k=3 they are 9, 10 and 11 (the sides), so each name faces its readout. Indices 27 to 32 lie
    // above the panel's 0 to 26.
    const std::pair<int, const char*> names[6] = {{27, "Angle A"}, {29, "Angle B"}, {28, "Angle C"},
                                                  {32, "AB = "},   {31, "AC = "},   {30, "BC = "}};
    for (int k = 0; k < 6; ++k) {
        const auto [index, text] = names[k];
        lmo[index] = label(Form::element(QStringLiteral("lmo"), index), QString::fromLatin1(text), 9240,
                           rows[k < 3 ? 3 * k : 6 + k], 1020);
        lmo[index]->setAlignment(1);
    }

    // The eight boxes in their frame, and the hint under them.
    const char* boxes[8] = {"Hauteurs", "Médianes", "Médiatrices", "Droite et Cercle d'Euler",
                            "Bissectrices", "Symédianes et Lemoine", "Droite de Simson", "Point de Fermat"};
    for (int i = 0; i < 8; ++i) {
        auto* box = add(new QCheckBox(QString::fromUtf8(boxes[i])), Form::element(QStringLiteral("choix"), i));
        box->setFont(bold);
        box->setFocusPolicy(Qt::TabFocus);
        // Two columns of four: box 5, for example, goes to left 3360, top 195+285=480.
        place(box, i < 4 ? 240 : 3360, 195 + (i % 4) * 285, 3120, 255);
        connect(box, &QCheckBox::toggled, this, [this, i] { choix_Click(i); });
        choix.push_back(box);
    }
    Label1 = label(QStringLiteral("Label1"),
                   QStringLiteral("Faites bouger les points A, B, C, P (Simson) avec la souris"), 120, 1470, 6480);
    Label1->setForeColor(0x0000C0);
    Label1->setAlignment(2);

    // Buttons, and the digits of e and pi.
    auto button = [&](const QString& name, const QString& text, int left, int top, int width) {
        auto* b = add(new QPushButton(text), name);
        b->setFont(bold);
        b->setFocusPolicy(Qt::TabFocus);
        place(b, left, top, width, 375);
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Calcul de e"), 6840, 120, 1455);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Calcul de PI"), 8400, 120, 1455);
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("OFF"), 10320, 120, 1080);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Nb Décimales"), 6840, 660, 1380);
    nd = add(new QLineEdit(QStringLiteral("100")), QStringLiteral("nd"));
    nd->setToolTip(QStringLiteral("jusqu'à 10000 pour PI, 300 pour e"));
    place(nd, 8250, 630, 735, 315);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Plus"), 9060, 600, 1140);
    Command8 = button(QStringLiteral("Command8"), QStringLiteral("Stats !"), 10320, 600, 1080);
    setForeColor(Command4, 0x0000C0);
    connect(Command4, &QPushButton::clicked, this, &dessins::Command4_Click);
    connect(Command8, &QPushButton::clicked, this, &dessins::Command8_Click);
    connect(Command1, &QPushButton::clicked, this, &dessins::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &dessins::Command2_Click);
    npi = add(new QPlainTextEdit, QStringLiteral("npi"));
    npi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The digits fill the window below 5100 twips and stay hidden until a digits button is
    // pressed.
    place(npi, 120, 5100, 9195, kClientHeight - 5100);
    npi->hide();

    // buildPanel connects Command3, so it must run after the buttons exist.
    buildPanel();

    connect(surface, &Canvas::MouseDown, this, &dessins::Form_MouseDown);
    connect(surface, &Canvas::MouseMove, this, &dessins::Form_MouseMove);
    connect(surface, &Canvas::MouseUp, this, &dessins::Form_MouseUp);
}

// ---------------------------------------------------------------- life cycle

void dessins::Form_Load() {
    // Draws the constructions once for the designed corners, before any move.
    tract();
    pt_sel = 0;
}

void dessins::Form_Activate() {
    Module1::prep_form();
    Command3->setText(Module1::des_trad == 1 ? QStringLiteral("More!") : QStringLiteral("Plus !"));
    // The instruction follows the language in des_trad each time the window comes forward.
    Label3->setCaption(instruction());
}

QString dessins::instruction() {
    if (Module1::des_trad == 1)
        return QStringLiteral("Enter 3 coherent data to compute the others (3 sides, 2 angles and 1 side, 1 angle and "
                              "2 sides)");
    return QStringLiteral("Entrez trois éléments cohérents pour calculer les autres (3 côtés, 2 angles et 1 côté, 1 "
                          "angle et 2 côtés)");
}

void dessins::Command4_Click() { Forms::unload(Name()); }

void dessins::Command8_Click() { Forms::show(QStringLiteral("fspi")); }

// ---------------------------------------------------------------- the redraw

void dessins::placePoint(int k, double x, double y) {
    // Example: point k at (1000, 2000) gets its shape at (950, 1950) and its label 300 above that.
    pl[k]->Move(x - kCentre, y - kCentre);
    // Index 10 and up, and the points with an empty letter, get no label.
    if (k >= 10 || !*kPointLetters[k]) return;
    ll[k]->Move(pl[k]->Left(), pl[k]->Top() - kLabelRise);
    ll[k]->setCaption(QString::fromLatin1(kPointLetters[k]));
}

void dessins::tract() {
    // A redraw asked for while one yields (the solver's triangle drawn meanwhile) ends that one,
    // whose later stages would draw the old corners, then draws afresh.
    const vb::Effect::Run run = drawing_.start(this, [this] { tract(); });
    if (!run) return;
    Hold hold(this);
    const Freeze freeze(surface);
    // While en_trace is 1, Form_MouseMove ignores moves. Done sets it back to 0 on every return,
    // including the early returns after a failed yield.
    en_trace = 1;
    struct Done {
        float& flag;
        ~Done() { flag = 0; }
    } done{en_trace};

    using namespace dessins_geo;
    // The geometry gets the centres of A, B, C and P, and of points 0 and 2 as they stood before
    // this redraw.
    const Result r = dessins_geo::tract({centre(ca), centre(cb), centre(cc), centre(cp), centre(pl[0]), centre(pl[2])});
    // A missing segment leaves its line where it was; points and circles below follow the same
    // rule.
    auto line = [&](LineControl* l, const std::optional<Seg>& s) {
        if (s) l->setLine(s->a.x, s->a.y, s->b.x, s->b.y);
    };
    auto lines = [&](int from, int to) {
        for (int i = from; i <= to; ++i) line(dl[i], r.dl[i]);
    };
    auto points = [&](int from, int to) {
        for (int k = from; k <= to; ++k)
            if (r.pl[k]) placePoint(k, r.pl[k]->x, r.pl[k]->y);
    };
    auto circle = [&](int k) {
        if (const auto& c = r.cl[k]) cl[k]->Move(c->c.x - c->r, c->c.y - c->r, 2 * c->r, 2 * c->r);
    };

    // Sides, vertex labels, lengths and angles.
    line(da, r.sides[0]);
    line(db, r.sides[1]);
    line(dc, r.sides[2]);
    const std::pair<ShapeControl*, LabelControl*> vertices[3] = {{ca, la}, {cb, lb}, {cc, lc}};
    for (const auto& [shape, letter] : vertices) letter->Move(shape->Left(), shape->Top() - kLabelRise);
    for (int i = 0; i < kReadouts; ++i)
        if (r.tpos[i]) tpos[i]->setCaption(*r.tpos[i]);
    // On a false yield the remaining stages are skipped.
    if (!run.yield()) return;

    // Altitudes, medians, bisectors of the sides, Euler line, angle bisectors; their points and circles.
    lines(0, 12);
    points(0, 4);
    for (int k = 0; k < 3; ++k) circle(k);
    dl[9]->setBorderWidth(2);
    dl[9]->setBorderColor(192);
    if (!run.yield()) return;

    // Symmedians and the Lemoine point.
    lines(13, 15);
    points(5, 5);
    if (!run.yield()) return;

    // P on the circle, its feet and Simson line, the equilateral triangles and the Fermat point.
    if (r.P) {
        cp->Move(r.P->x - kCentre, r.P->y - kCentre);
        lp->Move(cp->Left(), cp->Top() - kLabelRise);
    }
    lines(16, 20);
    for (int i = 21; i <= 26; ++i) dl[i]->setBorderStyle(vbBSDot);
    lines(21, 29);
    points(6, 9);
    run.yield();
}

// ---------------------------------------------------------------- solver panel

void dessins::buildPanel() {
    // Created hidden; Command3_Click moves and raises it.
    pmore = add(new ShapeCanvas, QStringLiteral("pmore"));
    // Wide enough for the decimal degrees, radians and sides, fifteen digits each, in a readable
    // size; shown by "Plus" with its right edge just left of the readouts' names.
    place(pmore, 1560, 1740, 8040, 2835);
    pmore->BackColor = 0xE0F0FF;
    pmore->Cls();
    pmore->hide();
    const QFont bold = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    auto label = [&](int index, const char* text, int left, int top, int width) {
        auto* l = add(new LabelControl(pmore), Form::element(QStringLiteral("lmo"), index));
        l->setBackStyle(0);
        l->setFont(bold);
        l->setCaption(QString::fromUtf8(text));
        l->Move(left, top, width, 255);
        lmo[index] = l;
    };
    auto box = [&](const char* name, int left, int top, int width) {
        // Created as a child of pmore, so the boxes show and hide with the panel.
        auto* b = new QLineEdit(pmore);
        add(b, QString::fromLatin1(name));
        place(b, left, top, width, 285);
        return b;
    };
    auto button = [&](const char* name, const char* text, int left, int top, int width) {
        auto* b = new QPushButton(QString::fromLatin1(text), pmore);
        add(b, QString::fromLatin1(name));
        b->setFont(bold);
        b->setFocusPolicy(Qt::TabFocus);
        place(b, left, top, width, 345);
        return b;
    };
    Command6 = button("Command6", "CLS", 60, 60, 600);
    Command5 = button("Command5", "X", 7500, 60, 480);
    Command7 = button("Command7", "Calc", 60, 2400, 900);
    Label3 = add(new LabelControl(pmore), QStringLiteral("Label3"));
    Label3->setBackStyle(0);
    Label3->setFont(bold);
    Label3->setForeColor(0x0000C0);
    Label3->setAlignment(2);
    Label3->Move(780, 30, 6600, 510);

    // Each angle has five boxes, units 1 to 5: degrees, minutes, seconds, decimal degrees and
    // radians, with seven unit labels between them.
    const char* const names[3][5] = {
        {"ad", "am", "ase", "adc", "ar"}, {"bd", "bm", "bse", "bdc", "br"}, {"cd", "cm", "cse", "cdc", "cr"}};
    const char* const units[7] = {" °", " '", " \"", "ou", " ° dec.", "ou", " rd"};
    const int boxLeft[5] = {960, 1800, 2460, 3600, 5940}, boxWidth[5] = {600, 480, 600, 1440, 1680};
    const int unitLeft[7] = {1560, 2280, 3060, 3300, 5040, 5640, 7620}, unitWidth[7] = {240, 180, 240, 300, 600, 300, 360};
    for (int k = 0; k < 3; ++k) {
        const int top = 630 + 420 * k;
        // Angle k takes lmo slots 8k to 8k+7, its name and then its seven unit labels; angle C,
        // for example, takes 16 to 23. The sides use 24 to 26.
        label(8 * k, k == 0 ? "Angle A" : k == 1 ? "Angle B" : "Angle C", 60, top + 15, 900);
        for (int u = 0; u < 7; ++u) {
            label(8 * k + 1 + u, units[u], unitLeft[u], top + 15, unitWidth[u]);
            if (u == 3 || u == 5) lmo[8 * k + 1 + u]->setAlignment(2);  // "ou" between two boxes
        }
        for (int u = 0; u < 5; ++u) {
            QLineEdit* b = box(names[k][u], boxLeft[u], top, boxWidth[u]);
            // The filter reports focus, so eventFilter can set saisie to this box's unit.
            b->installEventFilter(this);
            // u+1 makes the unit count from 1, as angle_Change and saisie do.
            connect(b, &QLineEdit::textChanged, this, [this, k, u] { angle_Change(k, u + 1); });
            angles_[k][u] = b;
        }
    }
    ad = angles_[0][0], am = angles_[0][1], ase = angles_[0][2], adc = angles_[0][3], ar = angles_[0][4];
    bd = angles_[1][0], bm = angles_[1][1], bse = angles_[1][2], bdc = angles_[1][3], br = angles_[1][4];
    cd = angles_[2][0], cm = angles_[2][1], cse = angles_[2][2], cdc = angles_[2][3], cr = angles_[2][4];
    label(24, "AB", 960, 1950, 360);
    ab = box("ab", 1320, 1935, 1800);
    label(25, "AC", 3300, 1950, 360);
    ac = box("ac", 3660, 1935, 1800);
    label(26, "BC", 5640, 1950, 360);
    bc = box("bc", 6000, 1935, 1800);

    connect(Command3, &QPushButton::clicked, this, &dessins::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &dessins::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &dessins::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &dessins::Command7_Click);
}

// Text that still equals what writeNumber put there gives back the number written, not a new
// reading of the text. Any other text is parsed anew.
std::optional<double> dessins::readBox(const QLineEdit* box) const {
    const QString text = box->text();
    const auto shown = shown_.find(box);
    if (shown != shown_.end() && shown->second.first == text) return shown->second.second;
    return vb::read_box(text, vb::Blank::IsZero);
}

bool dessins::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn)
        for (int k = 0; k < 3; ++k)
            for (int u = 0; u < 5; ++u)
                if (watched == angles_[k][u]) angle_GotFocus(k, u + 1);
    return Form::eventFilter(watched, e);
}

void dessins::angle_GotFocus(int angle, int unit) {
    (void)angle;
    // Only the unit matters: for any angle, later edits convert from this unit.
    saisie = static_cast<int16_t>(unit);
}

// A value that is not finite empties the box without recording anything in shown_.
void dessins::writeNumber(QLineEdit* box, double v) {
    if (!vb::finite(v)) {
        box->clear();
        return;
    }
    const QString text = vb::Str(v);
    // Recorded before setText, because setText runs angle_Change, which may read this box through
    // readBox.
    shown_[box] = {text, v};
    box->setText(text);
    box->setCursorPosition(0);  // the leading digits show in a narrow box
}

// Whole degrees, minutes and seconds of the decimal angle.
void dessins::fromDecimal(int angle, double decimal) {
    const auto& b = angles_[angle];
    const dessins_solve::Dms x = dessins_solve::dms(vb::Int(decimal), decimal);
    writeNumber(b[0], x.g);
    writeNumber(b[1], x.n);
    writeNumber(b[2], x.t);
}

// A box that does not read as a number gives no conversion: the boxes it would fill are emptied.
void dessins::angle_Change(int angle, int unit) {
    // Only the unit the user focused converts. The conversion's own writes into other units' boxes
    // come back here with a different unit and stop.
    if (saisie != unit || clearing_) return;
    const auto& b = angles_[angle];
    // Rewriting a value over a turn re-enters with the same unit; selfWrite_ stops that call.
    if (selfWrite_ == b[unit - 1]) return;
    const double pi = Module1::pi;
    // A value over a turn, brought back within it; the box holds the value written.
    auto reduced = [&](std::optional<double> v, double turn) {
        if (v && *v > turn) {
            selfWrite_ = b[unit - 1];
            writeNumber(b[unit - 1], dessins_solve::reduce(*v, turn));
            selfWrite_ = nullptr;
            v = readBox(b[unit - 1]);
        }
        return v;
    };
    auto clear = [&](std::initializer_list<int> units) {
        for (int u : units) b[u]->clear();
    };
    switch (unit) {
    case 1:
    case 2:
    case 3: {
        // Only the degrees box is brought within a turn, and only when it was the box edited;
        // minutes and seconds are used as they stand.
        const auto d = unit == 1 ? reduced(readBox(b[0]), 360) : readBox(b[0]);
        const auto m = readBox(b[1]), s = readBox(b[2]);
        // If any part does not read, the decimal and radian boxes are emptied.
        if (!d || !m || !s) {
            clear({3, 4});
            break;
        }
        // Example: 30°, 15', 0" give 30.25 decimal degrees and 30.25×2π/360 ≈ 0.528 rad.
        const double decimal = *d + *m / 60 + *s / 3600;
        writeNumber(b[3], decimal);
        writeNumber(b[4], decimal * 2 * pi / 360);
        break;
    }
    case 4: {
        const auto decimal = reduced(readBox(b[3]), 360);
        if (!decimal) {
            clear({0, 1, 2, 4});
            break;
        }
        fromDecimal(angle, *decimal);
        writeNumber(b[4], *decimal * 2 * pi / 360);
        break;
    }
    case 5: {
        const auto r = reduced(readBox(b[4]), 2 * pi);
        if (!r) {
            clear({0, 1, 2, 3});
            break;
        }
        // Example: 0.5 rad gives 0.5×180/π ≈ 28.648 decimal degrees, then whole degrees 28 with
        // the rest as minutes and seconds.
        const double decimal = *r * 180 / pi;
        writeNumber(b[3], decimal);
        fromDecimal(angle, decimal);
        break;
    }
    }
}

void dessins::Command3_Click() {
    pmore->move(vb::tw(1140), vb::tw(1440));
    raisePanel(pmore);
}

void dessins::Command5_Click() { pmore->hide(); }

void dessins::Command6_Click() {
    // Emptying a box in code would run the current unit's conversion and refill others.
    clearing_ = true;
    for (int u = 0; u < 5; ++u)
        for (int k = 0; k < 3; ++k) angles_[k][u]->clear();
    for (QLineEdit* side : {ab, ac, bc}) side->clear();
    clearing_ = false;
}

dessins::Solved dessins::resol_tri() {
    using namespace dessins_solve;
    // Every angle box must read, not only the radian boxes passed on; one bad box among the
    // fifteen refuses the whole entry.
    for (const auto& angle : angles_)
        for (QLineEdit* box : angle)
            if (!readBox(box)) return Solved::Unreadable;
    // The solver sees the angles in radians, from ar, br and cr, plus the three sides; its writes
    // index this same array.
    QLineEdit* const boxes[6] = {ar, br, cr, ab, ac, bc};
    Triangle t;
    for (int i = 0; i < 6; ++i) {
        const auto v = readBox(boxes[i]);
        if (!v) return Solved::Unreadable;
        t.v[i] = *v;
    }
    bool matched = false;
    // matched stays false when the entries fit none of the cases resol_tri solves.
    const std::vector<Write> writes = dessins_solve::resol_tri(t, Module1::pi, &matched);
    if (!matched) return Solved::TooFew;
    if (!isTriangle(t, Module1::pi)) return Solved::NoTriangle;
    for (const Write& w : writes) {
        // Writes at or under kC fill radian boxes. With saisie at 5, angle_Change turns each one
        // into its degree boxes as it is written.
        if (w.e <= kC) saisie = 5;
        writeNumber(boxes[w.e], w.value);
    }
    // The solved angles and triangle are kept for Command7_Click's drawing.
    ang_a = t.v[kA], ang_b = t.v[kB], ang_c = t.v[kC];
    solved_ = t;
    return Solved::Triangle;
}

// Draws the solved triangle; data that reads as no triangle is said, and the drawing stays.
void dessins::Command7_Click() {
    Hold hold(this);
    switch (resol_tri()) {
    case Solved::Unreadable:
        Module1::say_bad_number();
        return;
    case Solved::TooFew:
        vb::MsgBox(instruction(), vb::vbOKOnly);
        return;
    case Solved::NoTriangle:
        vb::MsgBox(Module1::trad(QString(), QStringLiteral("Ce triangle n'existe pas !")), vb::vbOKOnly);
        return;
    case Solved::Triangle:
        break;
    }
    using dessins_solve::kA, dessins_solve::kAB, dessins_solve::kAC, dessins_solve::kBC;
    const double AB = solved_.v[kAB], AC = solved_.v[kAC], BC = solved_.v[kBC];
    // The drawing's perimeter is scaled to 20000 twips: sides 100, 100 and 51.76 give k ≈ 79.44
    // and sides of 7944 twips.
    const double k = 20000 / (AB + BC + AC);
    const double sAB = vb::Int(k * AB), sAC = vb::Int(k * AC);
    // B lies down and to the left of A, at 135° in screen axes where y grows downward. C's
    // direction is turned back by angle A from there, so the sides meet at A with angle A between
    // them.
    const double theta = 3 * Module1::pi / 4 - solved_.v[kA];
    const double aLeft = 0.707 * sAB + 500, aTop = 1500;
    const double cLeft = aLeft + sAC * std::cos(theta), cTop = aTop + sAC * std::sin(theta);
    // The corners move only when every place is finite; tract runs either way.
    if (vb::finite(aLeft) && vb::finite(cLeft) && vb::finite(cTop)) {
        ca->Move(aLeft, aTop);
        cb->Move(500, 0.707 * sAB + 1500);
        cc->Move(cLeft, cTop);
    }
    tract();
}

// ---------------------------------------------------------------- digits of e and pi

namespace {
// Shows the wait cursor for the life of the scope and restores it on any exit.
struct Hourglass {
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
};
}  // namespace

void dessins::dec_e(double n) {
    // A larger count is cut to the limit, and the count box then shows the limit.
    if (n > dessins_digits::kMaxE) {
        vb::MsgBox(Module1::trad(QString(), QStringLiteral("Pas plus de 300 !")), vb::vbOKOnly);
        n = dessins_digits::kMaxE;
        nd->setText(QStringLiteral("300"));
    }
    npi->setPlainText(dessins_digits::e_text(n));
}

void dessins::dec_pi(double n) {
    if (n > dessins_digits::kMaxPi) {
        vb::MsgBox(Module1::trad(QString(), QStringLiteral("Pas plus de 10000 !")), vb::vbOKOnly);
        n = dessins_digits::kMaxPi;
        nd->setText(QStringLiteral("10000"));
    }
    npi->setPlainText(dessins_digits::pi_text(n));
}

// The count of decimals; a text that is no number is refused with a message.
std::optional<double> dessins::count() {
    // No Blank rule is passed here, unlike in readBox.
    const std::optional<double> n = vb::read_box(nd->text());
    if (!n) Module1::say_bad_number();
    return n;
}

void dessins::Command1_Click() {
    const auto n = count();
    if (!n) return;
    const Hourglass wait;
    npi->show();
    dec_e(*n);
}

void dessins::Command2_Click() {
    const auto n = count();
    if (!n) return;
    const Hourglass wait;
    npi->show();
    dec_pi(*n);
}

// ---------------------------------------------------------------- boxes

void dessins::choix_Click(int index) {
    (void)index;
    Hold hold(this);
    // The digits are hidden before the constructions show again.
    npi->hide();
    // Events are let through once; if the window closed meanwhile, nothing is redrawn.
    if (!yield()) return;
    // Everything is hidden, then each checked box shows its parts. A part shared by two boxes,
    // such as circle 1 for boxes 2 and 6, stays shown while either is checked.
    for (ShapeControl* c : cl) c->hide();
    for (LabelControl* l : ll) l->hide();
    for (LineControl* l : dl) l->hide();
    for (ShapeControl* p : pl) p->hide();
    lp->hide();
    cp->hide();
    auto show = [](auto& controls, int from, int to) {
        for (int i = from; i <= to; ++i) controls[i]->show();
    };
    for (int i = 0; i < 8; ++i) {
        if (!choix[i]->isChecked()) continue;
        switch (i) {
        case 0: show(ll, 0, 0), show(pl, 0, 0), show(dl, 0, 2); break;
        case 1: show(ll, 1, 1), show(pl, 1, 1), show(dl, 3, 5); break;
        case 2: show(ll, 2, 2), show(pl, 2, 2), show(dl, 6, 8), show(cl, 1, 1); break;
        case 3: show(ll, 3, 3), show(pl, 3, 3), show(cl, 0, 0), show(dl, 9, 9); break;
        case 4: show(ll, 4, 4), show(pl, 4, 4), show(dl, 10, 12), show(cl, 2, 2); break;
        case 5: show(ll, 5, 5), show(pl, 5, 5), show(dl, 13, 15); break;
        case 6:
            lp->show(), cp->show();
            show(dl, 16, 20), show(cl, 1, 1), show(pl, 6, 8);
            break;
        case 7: show(dl, 21, 29), show(pl, 9, 9), show(ll, 9, 9); break;
        }
    }
}

// ---------------------------------------------------------------- mouse

void dessins::Form_MouseDown(int button, int shift, double x, double y) {
    (void)button;
    (void)shift;
    const ShapeControl* points[4] = {ca, cb, cc, cp};
    for (int i = 0; i < 4; ++i) {
        const ShapeControl* s = points[i];
        // A press within 100 twips right of and below a shape's top-left corner picks it as 1 to
        // 4; where shapes overlap, the later one in the list wins.
        if (x >= s->Left() && x <= s->Left() + 100 && y >= s->Top() && y <= s->Top() + 100) pt_sel = i + 1;
    }
}

void dessins::Form_MouseMove(int button, int shift, double x, double y) {
    (void)button;
    (void)shift;
    // Nothing is dragged without a pick, or during a redraw.
    if (pt_sel == 0 || en_trace == 1) return;
    Hold hold(this);
    ShapeControl* points[4] = {ca, cb, cc, cp};
    {
        // Painted once the redraw is over, before the yield that may bring the next move.
        const Freeze freeze(surface);
        // The shape's top-left corner goes to the pointer, so the dragged point's centre sits 50
        // twips right of and below the pointer.
        points[pt_sel - 1]->Move(x, y);
        tract();
    }
    // This yield, after the repaint, lets the next move in.
    yield();
}

void dessins::Form_MouseUp(int button, int shift, double x, double y) {
    (void)button;
    (void)shift;
    (void)x;
    (void)y;
    // Releasing the button ends the drag.
    pt_sel = 0;
}

// ---------------------------------------------------------------- screenshots

QStringList dessins::screen_views() const { return {QStringLiteral("all"), QStringLiteral("solver"), QStringLiteral("pi")}; }

void dessins::show_view(const QString& view) {
    if (view == QLatin1String("all")) {
        // Each setChecked runs choix_Click, so all eight constructions end up shown.
        for (QCheckBox* box : choix) box->setChecked(true);
    } else if (view == QLatin1String("solver")) {
        Command3_Click();
        // saisie 1 makes the text put in ad run the degree conversion for angle A, as if it had
        // been typed there.
        saisie = 1;
        ad->setText(QStringLiteral("30"));
        ab->setText(QStringLiteral("100"));
        ac->setText(QStringLiteral("100"));
        Command7_Click();
    } else if (view == QLatin1String("pi")) {
        Command2_Click();
    }
}
