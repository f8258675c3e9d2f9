/*
 * Builds a fixed-size window with two panels at the same place: the hollow-sphere drawing with its
 * six sliders and results, and a dictionary; two buttons switch between them. Every slider change
 * goes through sl_Change, which snaps the fineness slider and redraws the circles using sizes from
 * sphere_engine. "Calcul !" runs sphere_engine::compute, shows its progress in r[4] and writes the
 * rounded results. Form_Load copies the dictionary into dict and into the combo box, and ld_Click
 * shows the chosen entry. The constructor must create every slider and circle before its closing
 * call to sl_Change.
 */
#include "fmeta.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "core/activation.h"
#include "core/program_state.h"
#include "dictionary.h"
#include "platform/effect.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "platform/vbconv.h"
#include "sphere_engine.h"

namespace {
constexpr unsigned long kButtonFace = 0xF0F0F0;  // the system's button face
constexpr int kPanelLeft = 60, kPanelTop = 480, kPanelWidth = 11640, kPanelHeight = 7890;

// Builds a horizontal slider; small and large are its arrow step and page step.
QSlider* slider(int min, int max, int value, int small, int large) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setRange(min, max);
    s->setValue(value);
    s->setSingleStep(small);
    s->setPageStep(large);
    return s;
}

QLabel* wrapped(const QString& text) {
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    return l;
}
}  // namespace

fmeta::fmeta() : Form(QStringLiteral("fmeta")) {
    setCaption(QStringLiteral("Métaphysique !"));
    Command3 = add(new QPushButton(QStringLiteral("Terre Creuse")), QStringLiteral("Command3"));
    Command1 = add(new QPushButton(QStringLiteral("OFF")), QStringLiteral("Command1"));
    place(Command3, 60, 60, 1800, 375);
    place(Command1, 10200, 60, 1500, 375);
    Command4 = add(new QPushButton(QStringLiteral("Dictionnaire")), QStringLiteral("Command4"));
    place(Command4, 1920, 60, 1800, 375);

    // The dictionary panel first, so that the hollow-sphere panel lies above it.
    dico = add(new QFrame, QStringLiteral("dico"));
    dico->setAutoFillBackground(true);
    place(dico, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
    ld = add(new QComboBox, QStringLiteral("ld"));
    // Reparented after add, so the combo box lies inside the dictionary frame and is hidden along
    // with it.
    ld->setParent(dico);
    // A list of about 20 rows under the box: the style's own pop-up would ignore the row count
    // and fill the screen's height with the 109 terms.
    ld->setMaxVisibleItems(20);
    ld->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    place(ld, 120, 120, 5400, 315);
    dd = add(new QPlainTextEdit, QStringLiteral("dd"));
    dd->setParent(dico);
    dd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dd->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 12));
    place(dd, 120, 600, 11400, 6600);
    Label2 = add(new QLabel(QStringLiteral("Définitions rédigées pour Tabulor.")), QStringLiteral("Label2"));
    Label2->setParent(dico);
    {
        QPalette p = Label2->palette();
        p.setColor(QPalette::WindowText, vb::bgr(0xFF0000));
        Label2->setPalette(p);
    }
    place(Label2, 120, 7320, 11400, 315);
    connect(ld, &QComboBox::activated, this, [this] { ld_Click(); });

    // Created after dico and at the same place, so it covers the dictionary until Command4 hides
    // it.
    mc = add(new ShapeCanvas, QStringLiteral("mc"));
    mc->setBackColor(kButtonFace);
    place(mc, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);

    struct SliderDesign {
        const char* label;
        int min, max, start, small, large;
    };
    const SliderDesign design[6] = {
        {"Masse Relative Noyau / Couche externe (%)", 0, 100, 20, 1, 5},
        {"Rapport Rayon Intérieur / Rayon Extérieur (%)", 0, 100, 80, 1, 5},
        {"Rapport de densité Noyau / Couche externe (%)", 1, 50, 5, 1, 5},
        {"Vitesse de rotation (100 x tours / jour)", 1, 1000, 100, 1, 5},
        {"Précision du Calcul", 1000, 10000, 1000, 1000, 1000},
        {"Décimales", 1, 10, 5, 1, 1},
    };
    for (int i = 0; i < 6; ++i) {
        const auto& d = design[i];
        auto* s = add(slider(d.min, d.max, d.start, d.small, d.large), element(QStringLiteral("sl"), i));
        s->setParent(mc);
        sl.push_back(s);
        auto* l = add(wrapped(QString::fromUtf8(d.label)), element(QStringLiteral("Label1"), i));
        l->setParent(mc);
        Label1.push_back(l);
        // Two rows of three; a label may take two lines.
        const int left = 120 + (i % 3) * 3840, top = (i / 3) * 615;
        // Example: i=4 gives column 1, row 1, so left 3960 and top 615. The label fills 390 twips
        // and the slider the 225 under it, so each row ends 615 twips down.
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        place(l, left, top, 3600, 390);
        place(s, left, top + 390, 3600, 225);
        // Any slider move redraws the sphere. Only sl[0] to sl[2] and sl[4] change the drawing;
        // sl[3] and sl[5] are read by Command2_Click.
        connect(s, &QSlider::valueChanged, this, [this] { sl_Change(); });
    }

    // Seven circles. 0 to 2 are the outer sphere, the hollow and the core, sized by sl_Change. 3
    // and 5 mark the inner and the outer surface. 4 and 6 repeat those marks' fill colours beside
    // the two result columns.
    for (int i = 0; i <= 6; ++i) {
        auto* s = add(new ShapeControl(mc), element(QStringLiteral("Shape1"), i));
        s->setShape(vbShapeCircle);
        s->setFillStyle(vbFSSolid);
        Shape1.push_back(s);
    }
    Shape1[0]->setFillColor(0x004080);
    Shape1[1]->setFillColor(kButtonFace);
    Shape1[2]->setFillColor(0x80FFFF);
    for (int i : {3, 4}) Shape1[i]->setFillColor(0x0000FF);
    for (int i : {5, 6}) Shape1[i]->setFillColor(0xFF0000);
    // Sized here because sl_Change moves the marks without resizing them and reads Shape1[3]'s
    // width.
    for (int i : {3, 5}) Shape1[i]->Move(0, 0, 255, 255);
    lgn = add(new LineControl(mc), QStringLiteral("lgn"));

    // The results: the inner mass on the left, the outer mass and the computation on the right.
    auto label = [this](const QString& text, const QString& name, int left, int top, int width, int height) {
        auto* l = add(wrapped(text), name);
        l->setParent(mc);
        place(l, left, top, width, height);
        return l;
    };
    label(QStringLiteral("Attraction exercée sur la masse"), QStringLiteral("Label6"), 60, 1500, 2200, 480);
    Shape1[4]->Move(2340, 1560, 255, 255);
    label(QStringLiteral("(>0 vers l'extérieur, <0 vers l'intérieur)"), QStringLiteral("Label3"), 60, 2040, 2640, 480);
    const char* const names[4] = {"Couche externe", "Noyau", "Vitesse", "Total"};
    // r[0] to r[3] hold the four named results, r[4] the progress counter under the button, and
    // r[5] the box in the right column.
    for (int k = 0; k < 6; ++k) {
        auto* e = add(new QLineEdit, element(QStringLiteral("r"), k));
        e->setParent(mc);
        e->setReadOnly(true);
        r.push_back(e);
    }
    for (int k = 0; k < 4; ++k) {
        label(QString::fromUtf8(names[k]), element(QStringLiteral("Label4"), k), 60, 2700 + k * 600, 1440, 285);
        place(r[k], 1560, 2670 + k * 600, 1140, 315);
    }
    label(QStringLiteral("Attraction exercée sur la masse"), QStringLiteral("Label5"), 9300, 1500, 1900, 480);
    Shape1[6]->Move(11280, 1560, 255, 255);
    place(r[5], 9300, 2100, 1500, 315);
    Command2 = add(new QPushButton(QStringLiteral("Calcul !")), QStringLiteral("Command2"));
    Command2->setParent(mc);
    Command2->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 12, true));
    place(Command2, 9300, 5700, 2220, 600);
    place(r[4], 9300, 6420, 2220, 315);
    // Shown only while a computation runs.
    r[4]->hide();

    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // The window keeps the designed client area and cannot be resized.
    setClientTwips(11760, 8430);
    setFixedSize(size());
    // Draws the sphere at the sliders' start values.
    sl_Change();
}

fmeta::~fmeta() = default;

void fmeta::Form_Load() {
    // Clearing first leaves empty every slot past the last entry and past each entry's third
    // piece.
    for (auto& row : dict) row.fill(QString());
    const auto& entries = dictionary::entries();
    // Entry e goes to column e, so column 0 stays empty; entries past 200 are dropped.
    for (int e = 1; e <= static_cast<int>(entries.size()) && e <= 200; ++e) {
        dict[1][e] = QString::fromUtf8(entries[e - 1].term);
        int row = 2;
        for (const char* piece : entries[e - 1].pieces) {
            // Only the first three pieces are kept, in rows 2 to 4.
            if (row > 4) break;
            dict[row++][e] = QString::fromUtf8(piece);
        }
    }
    ld->clear();
    // Only non-empty terms are listed.
    for (int e = 1; e <= 200; ++e)
        if (!dict[1][e].isEmpty()) ld->addItem(dict[1][e]);
    // No term starts selected, so the text area stays empty until the user chooses one.
    ld->setCurrentIndex(-1);
}

void fmeta::Form_Activate() {
    // Refreshes the drawing each time the window comes forward.
    Module1::prep_form();
    sl_Change();
}

void fmeta::Command3_Click() {
    dico->hide();
    place(mc, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
    mc->show();
}

void fmeta::Command4_Click() {
    mc->hide();
    place(dico, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
    raisePanel(dico);
}

void fmeta::ld_Click() {
    const int p = ld->currentIndex();
    // Combo row p holds entry p+1 as long as every term before it is non-empty. No selection (-1)
    // shows nothing.
    if (p < 0 || p + 1 > 200) return;
    // The pieces are joined with no separator, then white space at both ends is removed.
    dd->setPlainText((dict[2][p + 1] + dict[3][p + 1] + dict[4][p + 1]).trimmed());
}

void fmeta::Command1_Click() { Forms::unload(Name()); }

void fmeta::sl_Change() {
    // Example: 2500 snaps to 2000 and 2600 to 3000. Setting the snapped value re-enters this
    // handler, which redraws; this call then redraws again with the same values.
    const int snapped = sphere_engine::snapPrecision(sl[4]->value());
    if (snapped != sl[4]->value()) sl[4]->setValue(snapped);  // runs this handler again

    const double D = sphere_engine::kDiameter;
    const double m = sl[0]->value() / 100.0, q = sl[1]->value() / 100.0, d = sl[2]->value();
    const double cx = kPanelWidth / 2.0;
    // cy centres the drawing in the space under the slider rows. With sl[0]'s designed bottom at
    // 615 twips, cy=(7890+615)/2=4252.5, and cx=5820.
    const double cy = (kPanelHeight + vb::toTwips(sl[0]->y()) + vb::toTwips(sl[0]->height())) / 2.0;
    auto centred = [&](ShapeControl* s, double size) { s->Move(cx - size / 2, cy - size / 2, size, size); };
    centred(Shape1[0], D);
    centred(Shape1[1], q * D);
    // With the start values m=0.2, q=0.8, d=5 the core is 1740 twips across, inside the 4800-twip
    // hollow.
    centred(Shape1[2], sphere_engine::coreDiameter(m, q, d));
    const double mark = Shape1[3]->Width();
    // The inner mark's right edge touches the hollow's right edge, and the outer mark's left edge
    // touches the sphere's right edge; both are centred on the axis.
    Shape1[3]->Move(cx + q * D / 2 - mark, cy - mark / 2);
    Shape1[5]->Move(cx + D / 2, cy - mark / 2);
    // The axis runs 600 twips past the sphere on each side.
    lgn->setLine(cx - D / 2 - 600, cy, cx + D / 2 + 600, cy);
}

void fmeta::Command2_Click() {
    // A second click during a run ends it, then runs afresh on the bars as they stand.
    const vb::Effect::Run run = run_.start(this, [this] { Command2_Click(); });
    if (!run) return;
    // Module1::pi is shared state; the triangle window's angle conversions read it too.
    Module1::pi = 4 * std::atan(1.0);
    const int k = sl[5]->value();
    r[4]->clear();
    r[4]->show();
    sphere_engine::Inputs in;
    in.m = sl[0]->value() / 100.0;
    in.q = sl[1]->value() / 100.0;
    // sl[3] holds 100 times the turns a day, so the start value 100 gives one turn.
    in.f = sl[3]->value() / 100.0;
    // After sl_Change this is a whole thousand from 1000 to 10000, and compute uses it as n.
    in.n = sl[4]->value();
    // The callback writes the outer step index and yields; a false yield stops compute.
    const auto results = sphere_engine::compute(in, [this, &run](int i) {
        r[4]->setText(QString::number(i));
        return run.yield();
    });
    if (!results) return;  // the window was closed, or another run asked for, meanwhile
    // A missing value leaves its box's earlier text in place. Present values are rounded to k
    // decimals, taken from the Décimales slider.
    auto show = [k](QLineEdit* box, const std::optional<double>& v) {
        if (v) box->setText(vb::Str(vb::Round(*v, k)));
    };
    show(r[0], results->shell);
    show(r[1], results->core);
    show(r[2], results->rotation);
    show(r[3], results->total);
    if (results->unit) r[5]->setText(QStringLiteral("-1"));
    r[4]->hide();
}

QStringList fmeta::screen_views() const { return {QStringLiteral("results"), QStringLiteral("dictionary")}; }

void fmeta::show_view(const QString& view) {
    if (view == QLatin1String("results")) {
        Command3_Click();
        Command2_Click();
    } else if (view == QLatin1String("dictionary")) {
        Command4_Click();
        // Row 45 is chosen in code. activated fires only on a user's choice, so ld_Click is called
        // directly.
        ld->setCurrentIndex(45);
        ld_Click();
    }
}
