// Where the main window's controls stand, its compact and full layouts, and its three pages.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "calculator.h"
#include "pictures.h"
#include "platform/click_label.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "widgets.h"

namespace {
// Layouts: the window's place and size in twips, frame included.
constexpr int kCompactLeft = 1000, kCompactWidth = 3165, kCompactHeight = 5370, kExtendedHeight = 7710;
// The full layout puts the window at x 0.
constexpr int kFullLeft = 0, kFullWidth = 11970, kFullHeight = 8820;
// The frame that the layouts' sizes include: full window 11970 x 8820 over a client area of
// 11850 x 8415.
constexpr int kFrameWidth = 120, kFrameHeight = 405;
// The window's top when its current y is 0 or less; any positive y is kept across layout changes.
constexpr int kTop = 600;

// The page area, shared by page_1, p_2 and fj.
constexpr int kPageLeft = 3180, kPageTop = 0, kPageWidth = 8715, kPageHeight = 4875;

// Arrow captions in the Symbol font: 175 down, 173 up.
const QString kDown = vb::symbolText(QString(QChar(175)));
const QString kUp = vb::symbolText(QString(QChar(173)));

}  // namespace

// left_, width_ and height_ keep the last layout, so voir_s_Click can change the height alone
// while keeping place and width.
void Calculator::setWindowTwips(int left, int width, int height) {
    left_ = left;
    width_ = width;
    height_ = height;
    // The size is fixed to the client area: the compact 3165 x 5370 window gets 3045 x 4965 twips,
    // converted to pixels by vb::tw.
    setFixedSize(vb::tw(width - kFrameWidth), vb::tw(height - kFrameHeight));
    move(vb::tw(left), pos().y() > 0 ? pos().y() : vb::tw(kTop));
    if (isVisible()) keepOnScreen();  // the full layout is taller and wider
}

// Only Down draws the layout button's down form; Disabled and any other value draw the other form.
void Calculator::set_command5_picture(Cmd5Picture p) {
    cmd5_pic_ = p;
    Command5->setIcon(pictures::layout_button(p == Cmd5Picture::Down));
}

// Also brings back the short strip: the height is the compact one and voir_s shows the down arrow
// again, even if the strip was extended.
void Calculator::compact_layout() {
    setWindowTwips(kCompactLeft, kCompactWidth, kCompactHeight);
    set_command5_picture(Cmd5Picture::Down);
    voir_s->setEnabled(true);
    voir_s->setText(kDown);
    full_layout_ = 0;
}

// full_layout_ is the state: 1 returns to compact, anything else switches to full and disables
// voir_s, which compact_layout enables again.
void Calculator::Command5_Click() {
    if (full_layout_ == 1) {
        compact_layout();
        return;
    }
    setWindowTwips(kFullLeft, kFullWidth, kFullHeight);
    set_command5_picture(Cmd5Picture::Disabled);
    voir_s->setEnabled(false);
    full_layout_ = 1;
}

// The arrow caption is the state: down means the strip is hidden, so the window grows to 7710
// twips with the stored left and width; up shrinks it back to 5370.
void Calculator::voir_s_Click() {
    if (voir_s->text() == kDown) {
        setWindowTwips(left_, width_, kExtendedHeight);
        voir_s->setText(kUp);
    } else {
        setWindowTwips(left_, width_, kCompactHeight);
        voir_s->setText(kDown);
    }
}

// page_1 is never hidden; page 2 or the launcher shows by being placed over the shared page area
// and raised above it.
void Calculator::pp12_Click() {
    place(p_2, kPageLeft, kPageTop, kPageWidth, kPageHeight);
    raisePanel(p_2);
    fj->hide();
}
// From the launcher, "Page 2" does the same as from page 1.
void Calculator::pp32_Click() { pp12_Click(); }

void Calculator::pp13_Click() {
    place(fj, kPageLeft, kPageTop, kPageWidth, kPageHeight);
    raisePanel(fj);  // before page 2 goes, so that its "Plus !" is the one the focus comes back to
    p_2->hide();
}
void Calculator::pp23_Click() { pp13_Click(); }

// Hiding both upper pages uncovers page_1, which stays in place underneath.
void Calculator::pp21_Click() {
    p_2->hide();
    fj->hide();
}
void Calculator::pp31_Click() { pp21_Click(); }

// The names show_view accepts.
QStringList Calculator::screen_views() const {
    return {QStringLiteral("strip"), QStringLiteral("page1"), QStringLiteral("page2"), QStringLiteral("launcher"),
            QStringLiteral("angles")};
}

// "strip" is the only view in the compact window, shown with the strip extended; every other view
// first switches to the full layout.
void Calculator::show_view(const QString& view) {
    if (view == QLatin1String("strip")) {
        if (full_layout_ == 1) compact_layout();
        if (voir_s->text() == kDown) voir_s_Click();
        return;
    }
    // An unknown name still switches to the full layout and hides ll, changing no page.
    if (full_layout_ == 0) Command5_Click();
    if (view == QLatin1String("page1")) pp21_Click();
    else if (view == QLatin1String("page2")) pp12_Click();
    else if (view == QLatin1String("launcher")) pp13_Click();
    // "angles" leaves the current page as it is and only shows ll raised above the lower part; any
    // other view hides it.
    ll->setVisible(view == QLatin1String("angles"));
    if (view == QLatin1String("angles")) ll->raise();
}

// ---------------------------------------------------------------- the strip below the keypad

void Calculator::build_strip() {
    for (int i = 0; i < 2; ++i) {
        // The two flags stand 510 twips apart at x 30 and 540; a click passes the flag's index to
        // ln_Click.
        auto* flag = add(new ImageControl, QStringLiteral("ln(%1)").arg(i));
        flag->Stretch = true;
        flag->setPicture(pictures::flag(i));
        flag->setCursor(Qt::PointingHandCursor);
        place(flag, 30 + 510 * i, 5040, 480, 480);
        connect(flag, &ImageControl::Click, this, [this, i] { ln_Click(i); });
        ln.push_back(flag);
    }
    Picture1 = add(new QFrame, QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setAutoFillBackground(true);
    place(Picture1, 1065, 5070, 960, 420);
    // Child of Picture1, so its place (60, 75) is measured inside that frame.
    os = add(new QCheckBox(QStringLiteral("Son"), Picture1), QStringLiteral("os"));
    place(os, 60, 75, 870, 270);
    connect(os, &QCheckBox::toggled, this, [this] { os_Click(); });

    for (int i = 0; i < 2; ++i) {
        auto* opt = add(new QRadioButton(i == 0 ? QStringLiteral("Radians") : QStringLiteral("Degrés")),
                        QStringLiteral("dg(%1)").arg(i));
        opt->setAutoFillBackground(true);
        // Inside the compact window's right edge (its client area is 3045 twips wide).
        place(opt, 2055, 5025 + 255 * i, 945, 240);
        dg.push_back(opt);
    }
    lbl_look = add(new QLabel(QStringLiteral("Look : F2, F3, F4, F5")), QStringLiteral("lbl_look"));
    place(lbl_look, 60, 5595, 2955, 255);

    nb = add(new QCheckBox(QStringLiteral("Couleurs")), QStringLiteral("nb"));
    nb->setChecked(true);
    // nb starts checked and stays hidden off the window, so only code changes it; each change
    // still runs nb_Click.
    place(nb, -3000, -3000, 1200, 255);
    nb->hide();
    connect(nb, &QCheckBox::toggled, this, [this] { nb_Click(); });
}

// ---------------------------------------------------------------- pages

void Calculator::build_pages() {
    // All three pages share one rectangle; p_2 and fj start hidden, so page_1 shows first.
    auto page = [this](const QString& name) {
        auto* p = add(new PicturePanel, name);
        place(p, kPageLeft, kPageTop, kPageWidth, kPageHeight);
        return p;
    };
    page_1 = page(QStringLiteral("page_1"));
    p_2 = page(QStringLiteral("p_2"));
    fj = page(QStringLiteral("fj"));
    p_2->hide();
    fj->hide();
    connect(p_2, &PicturePanel::MouseMove, this, [this] { p_2_MouseMove(); });

    // The three page buttons in the same places on every page.
    auto button = [this](PicturePanel* on, const QString& caption, const QString& name, int row) {
        auto* b = add(new QPushButton(caption, on), name);
        // Row r puts the button at y 60 + 480 r: 60, 540 and 1020 on each page.
        place(b, 60, 60 + 480 * row, 960, 420);
        return b;
    };
    pp11 = button(page_1, QStringLiteral("Page 1"), QStringLiteral("pp11"), 0);
    pp12 = button(page_1, QStringLiteral("Page 2"), QStringLiteral("pp12"), 1);
    pp13 = button(page_1, QStringLiteral("Plus !"), QStringLiteral("pp13"), 2);
    pp21 = button(p_2, QStringLiteral("Page 1"), QStringLiteral("pp21"), 0);
    pp22 = button(p_2, QStringLiteral("Page 2"), QStringLiteral("pp22"), 1);
    pp23 = button(p_2, QStringLiteral("Plus !"), QStringLiteral("pp23"), 2);
    pp31 = button(fj, QStringLiteral("Page 1"), QStringLiteral("pp31"), 0);
    pp32 = button(fj, QStringLiteral("Page 2"), QStringLiteral("pp32"), 1);
    pp33 = button(fj, QStringLiteral("Plus !"), QStringLiteral("pp33"), 2);
    connect(pp12, &QPushButton::clicked, this, &Calculator::pp12_Click);
    connect(pp13, &QPushButton::clicked, this, &Calculator::pp13_Click);
    connect(pp21, &QPushButton::clicked, this, &Calculator::pp21_Click);
    connect(pp23, &QPushButton::clicked, this, &Calculator::pp23_Click);
    connect(pp31, &QPushButton::clicked, this, &Calculator::pp31_Click);
    connect(pp32, &QPushButton::clicked, this, &Calculator::pp32_Click);

    // Page 1: the memory list of the keypad and the site link.
    lbl_memoire = add(new QLabel(QStringLiteral("Mémoire"), page_1), QStringLiteral("lbl_memoire"));
    place(lbl_memoire, 1140, 120, 1200, 255);
    // Eight slots, of which only Combo1[7] is created here; the keypad's memory code uses that
    // one.
    Combo1.assign(8, nullptr);
    Combo1[7] = add(new QComboBox(page_1), QStringLiteral("Combo1(7)"));
    Combo1[7]->setEditable(true);
    Combo1[7]->setInsertPolicy(QComboBox::NoInsert);  // only "STO" adds to the engine's list
    place(Combo1[7], 1140, 375, 1815, 315);
    rcl1 = add(new QPushButton(QStringLiteral("RCL"), page_1), QStringLiteral("rcl1"));
    place(rcl1, 3015, 375, 555, 315);
    Command6 = add(new QPushButton(QStringLiteral("C"), page_1), QStringLiteral("Command6"));
    place(Command6, 3630, 375, 435, 315);
    Command7 = add(new QPushButton(QStringLiteral("CE"), page_1), QStringLiteral("Command7"));
    place(Command7, 4125, 375, 480, 315);
    Label8 = add(new ClickLabel(kSiteFr, page_1), QStringLiteral("Label8"));
    Label8->setCursor(Qt::PointingHandCursor);
    place(Label8, 1140, 4440, 3600, 255);
    connect(Label8, &ClickLabel::Click, this, &Calculator::Label8_Click);

    // Page 2: the contact line.
    Label6 = add(new ClickLabel(QString(), p_2), QStringLiteral("Label6"));
    Label6->setCursor(Qt::PointingHandCursor);
    place(Label6, 1140, 4440, 5400, 255);
    connect(Label6, &ClickLabel::Click, this, &Calculator::Label6_Click);
}

// ---------------------------------------------------------------- lower part of the full window

void Calculator::build_regions() {
    make_region(this, "region_date", 4260, 4980, 4740, 720);
    lbl_n = add(new QLabel(QStringLiteral("N")), QStringLiteral("lbl_n"));
    place(lbl_n, 10260, 4920, 300, 255);
    make_region(this, "region_powers", 9120, 5175, 2640, 1065);
    // ll starts hidden; show_view shows it for the "angles" view only.
    ll = add(new PicturePanel, QStringLiteral("ll"));
    place(ll, 3180, 5880, 5835, 1395);
    ll->hide();
    lbl_devises = add(new QLabel(QStringLiteral("Devises")), QStringLiteral("lbl_devises"));
    place(lbl_devises, 9180, 6300, 1200, 255);
    lbl_constantes = add(new QLabel(QStringLiteral("Constantes")), QStringLiteral("lbl_constantes"));
    place(lbl_constantes, 8160, 7380, 1200, 255);
    // Opens the ftpe window through Command25_Click.
    Command25 = add(new QPushButton(QStringLiteral("Chimie")), QStringLiteral("Command25"));
    place(Command25, 10680, 7320, 1080, 375);
    connect(Command25, &QPushButton::clicked, this, &Calculator::Command25_Click);
    lbl_equations = add(new QLabel(QStringLiteral("Résolution d'équations")), QStringLiteral("lbl_equations"));
    place(lbl_equations, 60, 7320, 2400, 255);
    make_region(this, "region_equations", 0, 7575, 7980, 780);
}
