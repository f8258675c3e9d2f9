/*
 * Builds the periodic-table window and keeps its parts in step. The constructor lays out one cell
 * per slot except the empty one, the legend, three side-by-side property lists and a hidden
 * molar-mass panel. Form_Load then fills names, states and cell texts, and runs the lvar chain
 * that loads every property. Form_Activate classes and colours each cell and shows slot 0. A cell
 * click fills the lists through rempl. A row or scroll change in one list is copied to the other
 * two. The panel's Ok button runs chem::molarMass on the typed formula.
 */
#include "ftpe.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include "core/activation.h"
#include "core/translation.h"
#include "molar_mass.h"
#include "platform/click_label.h"
#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/vbconv.h"
#include "text_area.h"
#include "wrap_button.h"

namespace {

constexpr unsigned long kBack = 0x008080;

// autoFillBackground is needed because a child widget does not paint its Window colour by default,
// so without it a frame or label would not show its background.
void setBack(QWidget* w, unsigned long bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vb::bgr(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setFore(QWidget* w, unsigned long bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, vb::bgr(bgr));
    w->setPalette(p);
}

QFrame* bareFrame(QWidget* parent) {
    auto* fr = new QFrame(parent);
    fr->setFrameShape(QFrame::NoFrame);
    return fr;
}

}  // namespace

// Indexed by chem::State, the same order as the legend. Any code outside 0..3 falls back to the
// Solide colour.
unsigned long ftpe::classColor(int code) {
    static const unsigned long colours[] = {0xFFFF80, 0xC0E0FF, 0xC0FFC0, 0xFFFFC0};
    return code >= 0 && code <= 3 ? colours[code] : colours[0];
}

// Lanthanides and actinides go to two extra rows with La and Ac both at left 60 + 660 * 3 = 2040.
// Every other element takes its column from property 15 (group) and its row from property 19
// (period), on a 660 by 840 twip pitch, so group 1, period 1 lands at (60, 240).
std::pair<int, int> ftpe::cellPlace(int slot) {
    const int z = slot + 1;
    if (z >= 57 && z <= 71) return {60 + 660 * (z - 54), 6420};
    if (z >= 89 && z <= 103) return {60 + 660 * (z - 86), 7560};
    const int group = QString::fromUtf8(chem::kProperties[slot][14].value).toInt();
    const int period = QString::fromUtf8(chem::kProperties[slot][18].value).toInt();
    return {60 + 660 * (group - 1), 240 + 840 * (period - 1)};
}

ftpe::ftpe() : Form(QStringLiteral("ftpe")) {
    setCaption(QStringLiteral("Tableau Périodique des Eléments"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The client area takes the window's whole size so that the last row of cells shows in full.
    setFixedSize(vb::tw(11940), vb::tw(8415));
    moveTwips(30, 330);
    setBack(this, kBack);

    // Sized kProps + 1 so that index k is property number k. Index 0 stays unused.
    var_val.resize(chem::kProps + 1);
    var_uni.resize(chem::kProps + 1);

    // Every cell vector starts null and the empty slot is skipped below, so its entries stay null.
    // Form_Load, Form_Activate and rempl test for that before touching them.
    fe.assign(chem::kSlots, nullptr);
    le.assign(chem::kSlots, nullptr);
    ne.assign(chem::kSlots, nullptr);
    lm.assign(chem::kSlots, nullptr);
    const QFont symbolFont = vb::vbFont(QStringLiteral("MS Sans Serif"), 12, true);
    for (int i = 0; i < chem::kSlots; ++i) {
        if (i == chem::kEmptySlot) continue;
        auto [left, top] = cellPlace(i);
        fe[i] = add(bareFrame(this), Form::element(QStringLiteral("fe"), i));
        place(fe[i], left, top, 615, 800);
        le[i] = add(new ClickLabel(fe[i]), Form::element(QStringLiteral("le"), i));
        place(le[i], 60, 120, 375, 195);
        ne[i] = add(new ClickLabel(fe[i]), Form::element(QStringLiteral("ne"), i));
        place(ne[i], 60, 300, 555, 315);
        ne[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        ne[i]->setFont(symbolFont);
        setFore(ne[i], 0x800000);
        lm[i] = add(new ClickLabel(fe[i]), Form::element(QStringLiteral("lm"), i));
        // The cell's whole width: "18,9984032" is wider than the 555 twips a narrow face needs.
        place(lm[i], 15, 600, 600, 195);
        // i is captured by value, so each label reports its own slot. All three labels lead to
        // rempl(i).
        connect(le[i], &ClickLabel::Click, this, [this, i] { le_Click(i); });
        connect(ne[i], &ClickLabel::Click, this, [this, i] { ne_Click(i); });
        connect(lm[i], &ClickLabel::Click, this, [this, i] { lm_Click(i); });
    }

    // Label1 indices 0 and 1 are the series labels, 2 and 3 the row captions, and 4 to 6 the panel
    // labels.
    Label1.assign(7, nullptr);
    Frame1 = add(bareFrame(this), QStringLiteral("Frame1"));
    // Both frames sit in the group 3 column (60 + 660 * 2 = 1380) in the period 6 and 7 rows (240
    // + 840 * 5 = 4440, 240 + 840 * 6 = 5280). This is where the two series are taken out.
    place(Frame1, 1380, 4440, 615, 800);
    Frame2 = add(bareFrame(this), QStringLiteral("Frame2"));
    place(Frame2, 1380, 5280, 615, 800);
    const char* series[] = {"57-71 La-Lu", "89-103 Ac-Lr"};
    for (int k = 0; k < 2; ++k) {
        Label1[k] = add(new QLabel(QString::fromLatin1(series[k]), k == 0 ? Frame1 : Frame2), Form::element(QStringLiteral("Label1"), k));
        place(Label1[k], 60, 240, 555, 495);
        Label1[k]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Label1[k]->setWordWrap(true);
        setFore(Label1[k], 0x000080);
    }
    const char* rows[] = {"Lanthanides", "Actinides"};
    for (int k = 2; k < 4; ++k) {
        Label1[k] = add(new QLabel(QString::fromLatin1(rows[k - 2]), this), Form::element(QStringLiteral("Label1"), k));
        // The captions start at La's column, 240 twips above the series rows (6420 and 7560).
        place(Label1[k], 2040, k == 2 ? 6180 : 7320, 1515, 255);
        Label1[k]->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
        setFore(Label1[k], 0xC0FFC0);
    }

    // The legend follows chem::State order, so Form_Activate can colour lg[k] with classColor(k).
    const char* legend[] = {"Solide", "Liquide", "Gazeux", "Artificiel"};
    for (int k = 0; k < 4; ++k) {
        lg.push_back(add(new QLabel(QString::fromUtf8(legend[k]), this), Form::element(QStringLiteral("lg"), k)));
        place(lg[k], 9840, 5340 + 240 * k, 2055, 255);
        lg[k]->setAlignment(Qt::AlignCenter);
        lg[k]->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    }

    nce = add(new QLabel(this), QStringLiteral("nce"));
    place(nce, 7920, 180, 3315, 795);
    nce->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    nce->setWordWrap(true);
    nce->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 18));
    setFore(nce, 0x000080);

    // The three lists share the area that Frame4 covers when it shows.
    Frame3 = add(bareFrame(this), QStringLiteral("Frame3"));
    place(Frame3, 1380, 120, 6555, 2595);
    setBack(Frame3, kBack);
    auto list = [this](const char* name, int left, int width) {
        auto* l = add(new QListWidget(Frame3), QString::fromLatin1(name));
        place(l, left, 120, width, 2400);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A narrow face: the longest property name ("Abondance de l'élément (croûte
        // terrestre)") and unit notes fit the lists' widths whole.
        QFont font = vb::vbFont(QStringLiteral("MS Sans Serif"));
        font.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans"), font.family()});
        l->setFont(font);
        return l;
    };
    vel = list("vel", 0, 3075);
    vev = list("vev", 3060, 1755);
    veu = list("veu", 4800, 1695);
    // Setting a list from syncSelection or syncScroll fires that list's own signal and re-enters
    // these handlers. This ends because a list is only set when its row or scroll value differs.
    connect(vel, &QListWidget::currentRowChanged, this, [this] { vel_Click(); });
    connect(vev, &QListWidget::currentRowChanged, this, [this] { vev_Click(); });
    connect(veu, &QListWidget::currentRowChanged, this, [this] { veu_Click(); });
    connect(vel->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { vel_Scroll(); });
    connect(vev->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { vev_Scroll(); });
    connect(veu->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { veu_Scroll(); });

    const QFont buttonFont = vb::vbFont(QStringLiteral("Arial"), 8.25, true);
    Command2 = add(new WrapButton(QStringLiteral("Calcul de Masse Molaire"), this), QStringLiteral("Command2"));
    place(Command2, 180, 6480, 1680, 525);
    off = add(new QPushButton(QStringLiteral("OFF"), this), QStringLiteral("off"));
    place(off, 720, 7200, 600, 285);

    // The molar-mass panel, over the property lists while it shows.
    Frame4 = add(bareFrame(this), QStringLiteral("Frame4"));
    place(Frame4, 1380, 0, 6555, 2715);
    setBack(Frame4, kBack);
    const QFont panelFont = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    struct PanelLabel { int index, left, top, width; const char* text; };
    const PanelLabel labels[] = {
        {6, 1140, 240, 5535, "Exemples : (BeO)3.Al2O3.6(SiO2)       (BaH2O)2Mn5O10"},
        {4, 300, 540, 1515, "Formule"},
        {5, 300, 960, 1515, "Résultat"},
    };
    for (const auto& pl : labels) {
        Label1[pl.index] = add(new QLabel(QString::fromUtf8(pl.text), Frame4), Form::element(QStringLiteral("Label1"), pl.index));
        place(Label1[pl.index], pl.left, pl.top, pl.width, 255);
        Label1[pl.index]->setFont(panelFont);
        setFore(Label1[pl.index], 0xFFFFC0);
    }
    // The event filter sends f's mouse events to eventFilter. The context menu is turned off so
    // that a right click can fill in the second example instead.
    f = add(new QLineEdit(Frame4), QStringLiteral("f"));
    place(f, 1140, 480, 5355, 315);
    f->setFont(panelFont);
    f->setContextMenuPolicy(Qt::PreventContextMenu);
    f->installEventFilter(this);
    r = add(new TextArea(Frame4), QStringLiteral("r"));
    place(r, 1140, 900, 5355, 1755);
    r->setFont(panelFont);
    // Tab stops eight 'x' widths apart line up the tab-separated columns of the molar-mass result.
    r->setTabStopDistance(8 * r->fontMetrics().horizontalAdvance(QLatin1Char('x')));
    Command3 = add(new QPushButton(QStringLiteral("Ok"), Frame4), QStringLiteral("Command3"));
    place(Command3, 360, 1320, 600, 285);
    Command1 = add(new QPushButton(QStringLiteral("OFF"), Frame4), QStringLiteral("Command1"));
    place(Command1, 360, 1800, 600, 300);
    // The panel starts hidden. While it is hidden, rempl appends no symbols to the formula.
    Frame4->hide();

    for (QPushButton* b : {Command2, off, Command3, Command1}) b->setFont(buttonFont);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(off, &QPushButton::clicked, this, [this] { off_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// Names and states are copied for every slot, including the empty one, but cell texts are only set
// where a cell exists. The names are translated in a second pass, then lvar loads the property
// names and values.
void ftpe::Form_Load() {
    for (int i = 0; i < chem::kSlots; ++i) {
        el_nom[i] = QString::fromUtf8(chem::kElements[i].name);
        el_etat[i] = static_cast<int16_t>(chem::kElements[i].state);
        if (!le[i]) continue;
        le[i]->setText(QString::number(i + 1));
        ne[i]->setText(QString::fromUtf8(chem::kElements[i].symbol));
        lm[i]->setText(vb::Str(chem::kElements[i].mass));
    }
    for (int i = 0; i < chem::kSlots; ++i) el_nom[i] = Module1::trad(QString(), el_nom[i]);
    lvar();
}

// from and to are both inclusive. Property k comes from column k - 1 of the table and goes to
// index k.
void ftpe::loadSlots(int from, int to) {
    for (int i = from; i <= to; ++i)
        for (int k = 1; k <= chem::kProps; ++k) {
            var_val[k][i] = QString::fromUtf8(chem::kProperties[i][k - 1].value);
            var_uni[k][i] = QString::fromUtf8(chem::kProperties[i][k - 1].beside);
        }
}

// lvar translates the property names and loads slots 0 to 26. The chain then continues through
// lvar1 (27 to 52), lvar2 (53 to 79) and lvar21 (80 to 113). Together these cover each slot once,
// but a call into the middle of the chain loads only from that point on.
void ftpe::lvar() {
    for (int k = 1; k <= chem::kProps; ++k)
        var_lib[k] = Module1::trad(QString(), QString::fromUtf8(chem::kPropertyNames[k - 1]));
    loadSlots(0, 26);
    lvar1();
}

void ftpe::lvar1() {
    loadSlots(27, 52);
    lvar2();
}

void ftpe::lvar2() {
    loadSlots(53, 79);
    lvar21();
}

void ftpe::lvar21() { loadSlots(80, 113); }

// The Hold spans a yield. If the window was closed during that yield, nothing more is done.
void ftpe::Form_Activate() {
    const Hold hold(this);
    Module1::prep_form();
    vb::DoEvents();
    if (closed()) return;
    for (int i = 0; i < chem::kSlots; ++i) {
        // Artificiel is first reset to Solide, so a row marked Artificiel in the table turns
        // Solide unless the test below marks it again.
        if (el_etat[i] == chem::Artificiel) el_etat[i] = chem::Solide;
        double sum = 0;
        for (int k = 1; k <= 3; ++k) sum += vb::Val(var_val[k][i]);
        // If properties 1 to 3 sum to zero under vb::Val, the element is classed Artificiel
        // whatever its stated state, Liquide and Gazeux included.
        if (sum == 0) el_etat[i] = chem::Artificiel;
        // The empty slot still gets its state worked out but has no widgets to colour.
        if (!fe[i]) continue;
        for (QWidget* w : {static_cast<QWidget*>(fe[i]), static_cast<QWidget*>(le[i]),
                           static_cast<QWidget*>(ne[i]), static_cast<QWidget*>(lm[i])})
            w->setToolTip(el_nom[i]);
        setBack(fe[i], classColor(el_etat[i]));
        // A narrow face keeps masses of nine characters inside the cell.
        QFont small = vb::vbFont(QStringLiteral("MS Sans Serif"), 7);
        small.setFamilies({QStringLiteral("Liberation Sans Narrow"), small.family()});
        lm[i]->setFont(small);
    }
    for (int k = 0; k < 4; ++k) setBack(lg[k], classColor(k));
    // append is false because this is not a pick by the user, so the formula is left alone.
    rempl(0, false);
    vb::DoEvents();
}

// A slot outside 0..kSlots - 1 changes nothing. Row 0 holds the name with an empty unit, so rows 1
// to 25 line up with property numbers 1 to 25.
void ftpe::rempl(int i, bool append) {
    if (i < 0 || i >= chem::kSlots) return;
    vel->clear();
    vev->clear();
    veu->clear();
    vel->addItem(Module1::trad(QString(), QStringLiteral("Nom")));
    vev->addItem(el_nom[i]);
    veu->addItem(QString());
    for (int k = 1; k <= chem::kProps; ++k) {
        vel->addItem(var_lib[k]);
        vev->addItem(var_val[k][i]);
        veu->addItem(var_uni[k][i]);
    }
    // The longest names do not fit the list's width: a tool tip gives them whole.
    for (int k = 0; k < vel->count(); ++k) vel->item(k)->setToolTip(vel->item(k)->text());
    nce->setText(el_nom[i]);
    // With the panel open, clicking H and then O makes the formula "HO". Counts are typed by hand.
    if (append && !Frame4->isHidden() && ne[i]) f->setText(f->text() + ne[i]->text());
}

void ftpe::syncSelection(QListWidget* from) {
    const Hold hold(this);  // a list set here runs this again, and its yield may close the window
    const int row = from->currentRow();
    for (QListWidget* l : {vel, vev, veu})
        if (!closed() && l != from && l->currentRow() != row) l->setCurrentRow(row);
    vb::DoEvents();
}

// Copies both the selected row and the scroll position to the other two lists, so rows stay
// aligned across names, values and units.
void ftpe::syncScroll(QListWidget* from) {
    const Hold hold(this);
    const int row = from->currentRow();
    const int top = from->verticalScrollBar()->value();
    for (QListWidget* l : {vel, vev, veu}) {
        if (l == from || closed()) continue;
        if (l->currentRow() != row) l->setCurrentRow(row);
        if (l->verticalScrollBar()->value() != top) l->verticalScrollBar()->setValue(top);
    }
    vb::DoEvents();
}

void ftpe::off_Click() { Forms::unload(Name()); }

void ftpe::Command2_Click() { raisePanel(Frame4); }

void ftpe::Command1_Click() { Frame4->hide(); }

// The text is trimmed so that blanks the user typed at either end do not make the formula
// unreadable.
void ftpe::Command3_Click() { mmc(f->text().trimmed()); }

// A double click fills in the first example, and a right click (button 2) fills in the second.
void ftpe::f_DblClick() { f->setText(QStringLiteral("(BeO)3.Al2O3.6(SiO2)")); }

void ftpe::f_MouseDown(int button, int shift, double x, double y) {
    (void)shift;
    (void)x;
    (void)y;
    if (button == 2) f->setText(QStringLiteral("(BaH2O)2Mn5O10"));
}

// The element table is rebuilt from kElements on each call. The empty slot's symbol is empty, so
// no formula ever matches it.
void ftpe::mmc(const QString& formula) {
    std::vector<chem::Weighable> table(chem::kSlots);
    for (int i = 0; i < chem::kSlots; ++i)
        table[i] = {QString::fromUtf8(chem::kElements[i].symbol), chem::kElements[i].mass};
    const auto result = chem::molarMass(formula, table);
    if (!result) {
        r->setText(QString());  // the previous formula's table is not this one's
        vb::MsgBox(Module1::trad(QString(), QStringLiteral("Erreur")), vb::vbOKOnly);
        return;
    }
    r->setText(*result);
}

// Mouse buttons are mapped to the codes 1, 2 and 4 that f_MouseDown checks, and the position is
// converted to twips. The double click and the right press are consumed, so the line edit does not
// act on them. Other presses pass on, so left clicks still place the cursor.
bool ftpe::eventFilter(QObject* o, QEvent* e) {
    if (o == f) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            f_DblClick();
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(e);
            const int button = me->button() == Qt::LeftButton ? 1 : me->button() == Qt::RightButton ? 2
                               : me->button() == Qt::MiddleButton ? 4 : 0;
            f_MouseDown(button, Application::vbShift(me->modifiers()), vb::toTwips(me->position().x()),
                        vb::toTwips(me->position().y()));
            if (button == 2) return true;
        }
    }
    return Form::eventFilter(o, e);
}
