/*
 * Runs Buffon's needle in a window: each Lancer throws a series of needles made by
 * fspi_throw::make, counts throws A and crossings B, and shows 2A/B with its error against pi. The
 * counters are read from the settings on each activation and added back to them after every shown
 * throw. savedA and savedB hold what was last added, so each save carries only the new throws. A
 * series lives inside series_, whose run handle yields to the event loop and reports whether the
 * window is still open; every loop checks it and stops.
 */
#include "fspi.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <optional>

#include "core/activation.h"
#include "core/box_messages.h"
#include "core/program_state.h"
#include "core/sounds.h"
#include "platform/effect.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "platform/vbconv.h"
#include "throw_engine.h"

namespace {
constexpr int kWidth = 9360, kHeight = 8400;
const QString kApp = QStringLiteral("quor"), kSection = QStringLiteral("pia");

// A key never saved reads as 0 through the default "0".
double readCounter(const QString& key) {
    return vb::Val(vb::GetSetting(kApp, kSection, key, QStringLiteral("0")));
}
}  // namespace

fspi::fspi() : Form(QStringLiteral("fspi")) {
    setCaption(QStringLiteral("Calcul Statistique de Pi"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setClientTwips(kWidth, kHeight);
    setFixedSize(size());

    surface = add(new ShapeCanvas, QStringLiteral("surface"));
    place(surface, 0, 0, kWidth, kHeight);
    surface->BackColor = 0xFFFFFF;
    surface->Cls();
    // The lines sit at y = 0, 600 up to 6600; the needle starts at 6780, below the last one.
    for (int i = 0; i < 12; ++i) {
        auto* l = add(new LineControl(surface), Form::element(QStringLiteral("Line1"), i));
        l->setLine(0, 600 * i, kWidth, 600 * i);
        Line1.push_back(l);
    }
    Line2 = add(new LineControl(surface), QStringLiteral("Line2"));
    Line2->setBorderColor(0x0000C0);
    Line2->setBorderWidth(2);
    Line2->setLine(6600, 6780, 7200, 6780);

    const QFont bold = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    auto label = [&](const char* name, const char* text, int left, int top, int width) {
        auto* l = add(new LabelControl(surface), QString::fromLatin1(name));
        l->setBackStyle(0);
        l->setFont(bold);
        l->setCaption(QString::fromUtf8(text));
        l->Move(left, top, width, 255);
    };
    auto box = [&](const char* name, int left, int top, int width, bool readOnly) {
        auto* b = add(new QLineEdit, QString::fromLatin1(name));
        b->setReadOnly(readOnly);
        place(b, left, top, width, 315);
        return b;
    };
    auto button = [&](const char* name, const char* text, int left, int top) {
        auto* b = add(new QPushButton(QString::fromLatin1(text)), QString::fromLatin1(name));
        b->setFont(bold);
        place(b, left, top, 1200, 375);
        return b;
    };
    // A caption ends a few pixels before the box that follows it.
    const auto roomBefore = [](int left, int box) { return box - 60 - left; };
    label("Label1", "Nb Lancements (A)", 60, 7020, roomBefore(60, 1920));
    nlt = box("nlt", 1920, 6990, 1200, true);
    label("Label2", "Nb Coupes (B)", 3240, 7020, roomBefore(3240, 5040));
    nlc = box("nlc", 5040, 6990, 960, true);
    Command7 = button("Command7", "Lancer", 6120, 6960);
    nbl = box("nbl", 7440, 6990, 840, false);
    nbl->setText(QStringLiteral("1"));
    label("Label5", "fois", 8400, 7020, 600);
    label("Label3", "Approximation de Pi (2A/B)", 60, 7500, roomBefore(60, 2760));
    pia = box("pia", 2760, 7470, 1800, true);
    label("Label4", "Erreur", 4680, 7500, roomBefore(4680, 5400));
    erp = box("erp", 5400, 7470, 1080, true);
    label("Label6", "%", 6540, 7500, 240);
    r = add(new QCheckBox(QStringLiteral("Rapide")), QStringLiteral("r"));
    r->setFont(bold);
    place(r, 6960, 7500, 1200, 285);
    Command1 = button("Command1", "CLS", 6120, 7920);
    Command2 = button("Command2", "Quitter", 7440, 7920);

    connect(Command7, &QPushButton::clicked, this, &fspi::Command7_Click);
    connect(Command1, &QPushButton::clicked, this, &fspi::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fspi::Command2_Click);
    connect(nbl, &QLineEdit::textChanged, this, &fspi::nbl_Change);
}

// A 60 Hz screen gives 1000 / 60 truncated to 16 ms; a missing screen or a rate under 1 Hz also
// falls back to 16, and the result is never below 1.
int fspi::frameMs() const {
    const QScreen* s = screen();
    const double hz = s ? s->refreshRate() : 0;
    return hz >= 1 ? std::max(1, static_cast<int>(1000 / hz)) : 16;
}

// Seeded once per load: throws reseeded from the clock within one tick were all the same.
void fspi::Form_Load() { vb::Randomize(); }

void fspi::showCounters() {
    nlt->setText(vb::Str(A));
    nlc->setText(vb::Str(B));
}

// Setting the running and saved counts equal here means the next save adds nothing already stored.
// The estimate is only recomputed when both counts are non-zero, so with no crossings it keeps its
// previous value, 0 at first, and the error is taken from that.
void fspi::Form_Activate() {
    Module1::prep_form();
    A = savedA = readCounter(QStringLiteral("nlt"));
    B = savedB = readCounter(QStringLiteral("nlc"));
    showCounters();
    if (A != 0 && B != 0) {
        estimate = 2 * A / B;
        pia->setText(vb::Str(estimate));
    }
    erp->setText(vb::Str(fspi_throw::error(estimate, Module1::pi)));
}

// Zeroes both stored counters, then rereads them through Form_Activate so the boxes show the
// zeros.
void fspi::Command1_Click() {
    vb::SaveSetting(kApp, kSection, QStringLiteral("nlt"), QStringLiteral("0"));
    vb::SaveSetting(kApp, kSection, QStringLiteral("nlc"), QStringLiteral("0"));
    Form_Activate();
}

void fspi::Command2_Click() { Forms::unload(Name()); }

// Asking for more than 10 throws ticks Rapide; an unreadable count reads as 0 and leaves Rapide as
// it is.
void fspi::nbl_Change() {
    if (vb::read_box(nbl->text()).value_or(0) > 10) r->setChecked(true);
}

void fspi::Command7_Click() {
    {
        const Hold hold(this);
        const std::optional<double> asked = vb::read_box(nbl->text());
        if (!asked) {
            Module1::say_bad_number();
            return;
        }
        // A "Lancer" during a series throws its own once that series is over, never inside it.
        const vb::Effect::Run run = series_.startAfter(this, [this] { Command7_Click(); });
        if (!run) return;
        Module1::joue_son(QStringLiteral("WILDEEP.WAV"));
        // The count is rounded, and anything at or below zero becomes one throw: "2.6" throws 3,
        // and "0" or "-4" throws 1.
        double n = vb::Round(*asked);
        if (n <= 0) n = 1;
        const int frame = frameMs();
        QElapsedTimer shown;
        for (double i = 0; i < n; ++i) {
            const fspi_throw::Throw t = fspi_throw::make(vb::Rnd(), vb::Rnd(), vb::Rnd(), Module1::pi);
            if (t.crosses) B += 1;
            A += 1;
            // "Rapide" shows the throws at the display's pace: the throw that stands when a frame
            // is due, and the last one. Drawing and running events at every throw held a series of
            // thousands to a few hundred throws a second. The counters are saved with each throw
            // shown: no event runs between two, so nothing could read them in the meantime.
            if (r->isChecked() && i + 1 < n && shown.isValid() && shown.elapsed() < frame) {
                if (B != 0) estimate = 2 * A / B;
                continue;
            }
            shown.start();
            // The throws since the last save are added to every copy's, and the totals shown.
            A = savedA = vb::AddSettingCount(kApp, kSection, QStringLiteral("nlt"), A - savedA);
            B = savedB = vb::AddSettingCount(kApp, kSection, QStringLiteral("nlc"), B - savedB);
            showCounters();
            // Closed meanwhile: this throw is still saved, then the series stops.
            const bool stillOpen = run.yield();
            if (B != 0) {
                estimate = 2 * A / B;
                pia->setText(vb::Str(estimate));
            }
            erp->setText(vb::Str(fspi_throw::error(estimate, Module1::pi)));
            if (!stillOpen) break;

            // Without Rapide the needle slides through 10001 positions, each end moving linearly
            // toward its new point with a yield at each; Rapide gives just the start and end
            // positions.
            const int steps = r->isChecked() ? 1 : 10000;
            const double x1 = Line2->X1(), y1 = Line2->Y1(), x2 = Line2->X2(), y2 = Line2->Y2();
            bool open = true;
            for (int s = 0; s <= steps && open; ++s) {
                const double f = double(s) / steps;
                // The first end moves toward B and the second toward A.
                Line2->setLine(x1 + f * (t.xB - x1), y1 + f * (t.yB - y1), x2 + f * (t.xA - x2), y2 + f * (t.yA - y2));
                open = run.yield();
            }
            if (!open) break;
            Line2->setLine(t.xB, t.yB, t.xA, t.yA);
            if (!run.yield()) break;
            if (!r->isChecked()) Module1::joue_son(QStringLiteral("TAC.WAV"));
        }
    }
}

QStringList fspi::screen_views() const { return {QStringLiteral("thrown")}; }

void fspi::show_view(const QString& view) {
    // A needle across a line, without touching the saved counters.
    if (view != QLatin1String("thrown")) return;
    // With these numbers xA = 4600, yA is about 2760 and the angle is 0.2 pi, so the other end
    // lands near (4953, 3245), across the line at 3000.
    const fspi_throw::Throw t = fspi_throw::make(0.45, 0.5, 0.1, Module1::pi);
    Line2->setLine(t.xB, t.yB, t.xA, t.yA);
}
