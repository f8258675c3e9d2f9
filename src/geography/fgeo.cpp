/*
 * Runs a map quiz. The window shows a name from one of two columns, chosen by the radio buttons,
 * and the player clicks the marker for it. Much of the state lives in the controls: a marker's Tag
 * is "1" while red and still to find and "0" once blue. The hidden boxes nn and ni hold the
 * target's marker number and row, scg holds the click count, and lhsc holds the mode's best.
 * Command1_Click starts a game; each find or pass calls trouve_d for the next target, which
 * refreshes the grades through scg_Change.
 */
#include "fgeo.h"

#include <QLabel>
#include <cmath>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "core/activation.h"
#include "geo_map.h"
#include "platform/controls.h"
#include "platform/effect.h"
#include "platform/platform.h"
#include "platform/vbconv.h"

using namespace geography;

namespace {
const QString kApp = QStringLiteral("quor");
constexpr unsigned long kTextColour = 0xC0FFFF;
// The hint's marker shows each colour this long (30 blinks: 3 s).
constexpr int kBlinkMs = 50;

void setTextColour(QWidget* w, unsigned long text) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, vb::bgr(text));
    w->setPalette(p);
}
}  // namespace

fgeo::fgeo() : Form(QStringLiteral("fgeo")) {
    setCaption(QStringLiteral("Géographie"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    KeyPreview = true;
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
        setAutoFillBackground(true);
    }
    auto* map = new QLabel(this);
    map->setObjectName(QStringLiteral("map"));
    map->setPixmap(QPixmap::fromImage(mapImage()));
    map->setGeometry(0, 0, kMapWidth, kMapHeight);
    setFixedSize(vb::tw(10455), vb::tw(8475));
    moveTwips(2400, 0);  // high up: the window is nearly as tall as a 768-pixel screen

    const QFont font = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    auto label = [&](int i, const QString& text, int left, int top, int w, int h) {
        auto* l = add(new QLabel(text), Form::element(QStringLiteral("nh"), i));
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        setTextColour(l, kTextColour);
        place(l, left, top, w, h);
        nh[i] = l;
        return l;
    };
    label(5, QStringLiteral("Rég. Parisienne"), 0, 3900, 1515, 315);

    // Every marker starts blue and hidden; Command1_Click turns them red and shows them.
    const QPixmap red = QPixmap::fromImage(disc(true)), blue = QPixmap::fromImage(disc(false));
    for (int r = 1; r <= kRows; ++r) {
        const Row& row = geography::row(r);
        auto* m = add(new ImageControl(this), Form::element(QStringLiteral("id"), row.marker));
        m->Stretch = true;
        m->setPicture(blue);
        m->setCursor(Qt::PointingHandCursor);
        place(m, row.left, row.top, row.size, row.size);
        m->hide();
        const int index = row.marker;
        // Each marker reports its own marker number, the key that id is looked up by.
        connect(m, &ImageControl::Click, this, [this, index] { id_Click(index); });
        id[index] = m;
    }
    // ir and ib stay hidden; they only hold the red and blue pictures that setMarker and hint copy
    // from.
    ir = add(new ImageControl(this), QStringLiteral("ir"));
    ir->setPicture(red);
    place(ir, 240, 7740, 465, 465);
    ir->hide();
    ib = add(new ImageControl(this), QStringLiteral("ib"));
    ib->setPicture(blue);
    place(ib, 840, 7740, 465, 465);
    ib->hide();

    for (int i = 0; i < 2; ++i) {
        chd[i] = add(new QRadioButton(i == 0 ? QStringLiteral("Départements") : QStringLiteral("Préfectures")),
                     Form::element(QStringLiteral("chd"), i));
        chd[i]->setFont(font);
        chd[i]->setStyleSheet(QStringLiteral(
            "QRadioButton { background-color: black; color: #FFFFC0; }"
            "QRadioButton::indicator { width: 9px; height: 9px; border: 1px solid #A0A0A0; border-radius: 5px;"
            " background: white; }"
            "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5,"
            " fy:0.5, stop:0 black, stop:0.5 black, stop:0.6 white, stop:1 white); }"));
        place(chd[i], 8160, i == 0 ? 1020 : 1380, 1935, 255);
        connect(chd[i], &QRadioButton::clicked, this, [this, i] { chd_Click(i); });
    }
    chd[0]->setChecked(true);

    auto button = [&](const QString& text, const QString& name, int top, int h) {
        auto* b = add(new QPushButton(text), name);
        b->setFont(font);
        place(b, 8460, top, 1035, h);
        return b;
    };
    Command1 = button(QStringLiteral("Go !"), QStringLiteral("Command1"), 1980, 435);
    Command2 = button(QStringLiteral("Passer"), QStringLiteral("Command2"), 4020, 315);
    Command2->hide();
    cmdExit = button(QStringLiteral("OFF"), QStringLiteral("cmdExit"), 7980, 435);
    connect(Command1, &QPushButton::clicked, this, &fgeo::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fgeo::Command2_Click);
    connect(cmdExit, &QPushButton::clicked, this, &fgeo::cmdExit_Click);

    auto box = [&](const QString& name, Qt::Alignment align, int left, int top, int w, int h) {
        auto* t = add(new QLineEdit, name);
        t->setFont(font);
        t->setAlignment(align);
        // Disabled, so the player cannot type into the boxes; only the code writes them.
        t->setEnabled(false);
        // Darker than the platform's default disabled grey, so the name to find reads well.
        QPalette p = t->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(80, 80, 80));
        t->setPalette(p);
        place(t, left, top, w, h);
        return t;
    };
    nd = box(QStringLiteral("nd"), Qt::AlignCenter, 7560, 3600, 2835, 315);
    nd->hide();
    label(4, QStringLiteral("Erreurs"), 9540, 4800, 735, 255)->hide();
    label(1, QString(), 7740, 5100, 735, 315);
    scg = box(QStringLiteral("scg"), Qt::AlignRight | Qt::AlignVCenter, 8580, 5100, 915, 315);
    label(2, QString(), 9540, 5100, 735, 315)->hide();
    label(0, QString(), 7740, 5460, 735, 315);
    lhsc = add(new QLabel(QStringLiteral("0")), QStringLiteral("lhsc"));
    lhsc->setFont(vb::vbFont(QStringLiteral("Arial"), 9.75, true));
    lhsc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lhsc->setFrameStyle(QFrame::Box | QFrame::Plain);
    lhsc->setAutoFillBackground(true);
    {
        QPalette p = lhsc->palette();
        p.setColor(QPalette::Window, vb::bgr(0xC0C0FF));
        // A disabled label's text is drawn grey.
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(109, 109, 109));
        lhsc->setPalette(p);
    }
    lhsc->setEnabled(false);
    place(lhsc, 8580, 5460, 915, 285);
    label(3, QString(), 9540, 5460, 735, 315)->hide();
    // Hidden and placed off to the right. trouve_d writes the target's marker number and row here,
    // and id_Click and hint read them back.
    nn = box(QStringLiteral("nn"), Qt::AlignLeft, 10500, 0, 435, 315);
    ni = box(QStringLiteral("ni"), Qt::AlignLeft, 10500, 360, 435, 315);
    nn->hide();
    ni->hide();
    // Set before the connection below, so this first value does not run scg_Change.
    scg->setText(QStringLiteral("0"));
    connect(scg, &QLineEdit::textChanged, this, &fgeo::scg_Change);
    keysDoNothing();  // a key never presses a button here: only the mouse plays
}

// ---------------------------------------------------------------- life cycle

void fgeo::Form_Load() {
    // Copies each row's two names and its marker number into tables indexed 1 to kRows, for
    // trouve_d to read.
    for (int r = 1; r <= kRows; ++r) {
        geo_tab[r][0] = departement(r);
        geo_tab[r][1] = prefecture(r);
        geo_marq[r] = static_cast<int16_t>(geography::row(r).marker);
    }
    // A stored best that is missing, not a number or not positive reads as 0.
    const auto v = vb::GetSettingLong(kApp, QStringLiteral("init"), modeKey(), 0);
    // modeKey depends on the checked radio button, so each mode reads and keeps its own best.
    setBest(QString::number(v && *v > 0 && *v <= 1000000000L ? *v : 0));
}

void fgeo::Form_Activate() { Module1::prep_form(); }

void fgeo::Form_Unload(int& Cancel) {
    (void)Cancel;
    blink_.end();
}

void fgeo::cmdExit_Click() { Forms::unload(Name()); }

void fgeo::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    // Key code 123 shows the error heading and both error counts; 121 asks for a hint.
    if (KeyCode == 123) {
        for (int i = 2; i <= 4; ++i) nh[i]->show();
    } else if (KeyCode == 121) {
        hint();
    }
}

// ---------------------------------------------------------------- helpers

QString fgeo::modeKey() const { return chd[0]->isChecked() ? QStringLiteral("geo0") : QStringLiteral("geo1"); }

// The counts live only as text and are parsed with vb::Val on each use.
long fgeo::count() const { return static_cast<long>(vb::Val(scg->text())); }
long fgeo::best() const { return static_cast<long>(vb::Val(lhsc->text())); }

void fgeo::addPoint() { scg->setText(QString::number(count() + 1)); }

void fgeo::setBest(const QString& text) {
    // Only a changed text runs lhsc_Change, which recomputes the best's grade.
    if (lhsc->text() == text) return;
    lhsc->setText(text);
    lhsc_Change();
}

void fgeo::setMarker(ImageControl* m, bool red) {
    m->setPicture(red ? ir->Picture() : ib->Picture());
    // Tag is what id_Click and hint test: "1" means the marker is still to find.
    m->Tag = red ? QStringLiteral("1") : QStringLiteral("0");
}

// ---------------------------------------------------------------- the game

void fgeo::chd_Click(int index) {
    (void)index;
    // Changing the mode reads that mode's best and starts a new game at once.
    Form_Load();
    Command1_Click();
}

void fgeo::Command1_Click() {
    // Ending a blink first stops a running hint from repainting a marker after the reset.
    blink_.end();
    for (auto& [index, m] : id) {
        setMarker(m, true);
        m->show();
    }
    geo_reste = 0;
    geo_trouve.fill(false);
    scg->setText(QStringLiteral("0"));
    nd->show();
    Command2->show();
    trouve_d();
}

void fgeo::Command2_Click() {
    blink_.end();  // the place passed over stops blinking
    // A pass costs one point, just like a wrong click.
    addPoint();
    trouve_d();
}

void fgeo::id_Click(int index) {
    auto it = id.find(index);
    // Only a red marker counts; clicking a found, blue one costs nothing.
    if (it == id.end() || it->second->Tag.toString() != QLatin1String("1")) return;
    // Every click on a red marker costs a point, right or wrong; only a click on the target goes
    // on.
    addPoint();
    if (index != static_cast<int>(vb::Val(nn->text()))) return;
    const int r = static_cast<int>(vb::Val(ni->text()));
    // The row in ni marks the find. The found flags are indexed from 0, so row 1 is geo_trouve[0].
    if (r >= 1 && r <= kRows) geo_trouve[static_cast<size_t>(r - 1)] = true;
    // Ends any hint before the marker turns blue; the hint then repaints from the new Tag.
    blink_.end();
    setMarker(it->second, false);
    trouve_d();
}

void fgeo::trouve_d() {
    // Zero once every row is found, negative before that.
    geo_reste = static_cast<float>(foundCount(geo_trouve) - kRows);
    scg_Change();
    if (geo_reste == 0) {
        nd->hide();
        Command2->hide();
        const long c = count(), b = best();
        // b == 0 means no best is stored yet, so any finished game sets one.
        if (b == 0 || c < b) {
            // Another copy's better best (fewer), saved meanwhile, stands.
            const double kept = vb::SaveSettingBest(kApp, QStringLiteral("init"), modeKey(), c, vb::Better::Lower);
            // Shows the saved value only when it is positive and below this game's count. With c =
            // 120 and 110 kept, 110 shows; with 0 or anything of 120 or more, 120 shows.
            setBest(QString::number(kept > 0 && kept < c ? static_cast<long>(kept) : c));
        }
        return;
    }
    vb::Randomize();
    // Rnd gives [0, 1), so r runs from 1 to 96; a draw of 0.5 gives 1 + 48 = 49.
    const int r = 1 + static_cast<int>(std::floor(96 * vb::Rnd()));
    const int row = pickTarget(r, geo_trouve);
    // With no row back, nn, ni and nd keep the previous target.
    if (row == 0) return;
    nn->setText(QString::number(geo_marq[row]));
    ni->setText(QString::number(row));
    // Reads column 0 or 1 of geo_tab, following the checked radio button.
    nd->setText(geo_tab[row][chd[0]->isChecked() ? 0 : 1]);
}

void fgeo::scg_Change() {
    const int found = foundCount(geo_trouve);
    const long c = count();
    nh[1]->setText(gameGrade(found, c));
    // Each find costs exactly one click, so the remaining clicks (wrong clicks, passes, hints) are
    // errors: 14 clicks with 10 finds shows 4.
    nh[2]->setText(QString::number(c - found));
    // A perfect game takes kRows clicks, so the best minus kRows is the best game's error count.
    nh[3]->setText(QString::number(best() - kRows));
}

void fgeo::lhsc_Change() { nh[0]->setText(bestGrade(best())); }

void fgeo::hint() {
    // A second F10 during the blink ends it first, then blinks afresh.
    const vb::Effect::Run run = blink_.start(this, [this] { hint(); });
    if (!run) return;
    const int index = static_cast<int>(vb::Val(nn->text()));
    auto it = id.find(index);
    // Nothing blinks without a target, or when its marker is already blue.
    if (nn->text().isEmpty() || it == id.end() || it->second->Tag.toString() != QLatin1String("1")) return;
    // A hint costs a point, counted before the blink starts.
    addPoint();
    Hold hold(this);
    // QPointer turns null if the marker is deleted during a pause, and the loop checks this before
    // touching it.
    QPointer<ImageControl> m = it->second;
    for (int k = 0; k < 30; ++k) {
        // Blue then red, so a full run ends on red, the colour of a marker still to find: 30 x 2 x
        // 50 ms = 3 s.
        for (bool red : {false, true}) {
            m->setPicture(red ? ir->Picture() : ib->Picture());
            // Each colour holds long enough to be seen whatever the machine's speed.
            if (!run.pause(kBlinkMs) || !m) {
                // Ended by a find, a pass, a new game or the unload: the marker shows its state.
                if (m && !closed()) m->setPicture(m->Tag.toString() == QLatin1String("1") ? ir->Picture() : ib->Picture());
                return;
            }
        }
    }
}

// ---------------------------------------------------------------- screenshots

QStringList fgeo::screen_views() const { return {QStringLiteral("playing")}; }

void fgeo::show_view(const QString& view) {
    if (view != QLatin1String("playing")) return;
    vb::setRandomSeed(7);
    Command1_Click();
    // A few finds and one wrong click.
    id_Click(geo_marq[1]);
    // Each of these clicks hits the marker that nn names, so each is a find and moves on to the
    // next target.
    for (int k = 0; k < 5; ++k) id_Click(static_cast<int>(vb::Val(nn->text())));
}
