// The main window's life cycle, its language flags and its window keys (F1, F2 to F5, F11).
#include "calculator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

#include "calculator/calc_engine.h"
#include "core/activation.h"
#include "core/outcome.h"
#include "core/program_state.h"
#include "core/translation.h"
#include "pictures.h"
#include "platform/click_label.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "widgets.h"

namespace {
const QString kQuor = QStringLiteral("QUOR_KV");
const QString kInit = QStringLiteral("init");

// What a run remembers across reloads of the window.
struct RunState {
    bool language_decided = false;
    bool picture_said = false;
};
RunState& run() { return Forms::state<RunState>(); }
}  // namespace

const QString Calculator::kSiteFr = QStringLiteral("www.tabulor.example.org");
const QString Calculator::kSiteEn = QStringLiteral("en.tabulor.example.org");
const QString Calculator::kGallery = QStringLiteral("https://gallery.example.org/");
const QString Calculator::kContact = QStringLiteral("mailto:contact@tabulor.example.org");

std::function<void()>& Calculator::end_program_hook() {
    static std::function<void()> hook = [] { Forms::end_program(); };
    return hook;
}

bool& Calculator::picture_said() { return run().picture_said; }

void Calculator::reset_run() {
    run() = RunState();
    Forms::state<CalcEngine>() = CalcEngine();
}

Calculator::Calculator() : Form(QStringLiteral("Calculator")) {
    setCaption(QStringLiteral("Tabulor"));
    KeyPreview = true;
    setMouseTracking(true);
    build_keypad();
    build_strip();
    build_pages();
    if (first_view_first_) buildLater([this] { build_rest(); });
    else build_rest();
    compact_layout();
}

void Calculator::build_rest() {
    build_taylor();
    build_launcher();
    build_regions();
    build_picture_panel();
    build_banner();
    build_date_panel();
    wire_keypad();
    build_function_panel();
    build_number_panel();
    build_algebra_panel();
    build_complex_panel();
    build_units_panel();
    build_finance_panel();
    build_angle_panel();
    build_postal_panel();
    build_currency_panel();
}

Calculator::~Calculator() = default;

void Calculator::end_program() {
    if (ending_) return;
    ending_ = true;
    if (end_program_hook()) end_program_hook()();
}

void Calculator::overflow_message() { reason_message(numeric::Reason::OutOfRange); }
void Calculator::reason_message(numeric::Reason why) {
    vb::MsgBox(Module1::trad(QString(), numeric::reason_text(why)), vb::vbOKOnly);
}

// ---------------------------------------------------------------- life cycle

void Calculator::Form_Load() {
    whenComplete([] { Module1::charge_trad(); });  // no text of the first view is translated before activation
    CalcEngine& eng = engine();
    // The engine outlives the window (a French reload keeps it): the hook checks that we still exist.
    eng.set_on_change([w = QPointer<Calculator>(this)] {
        if (w) w->refresh_keypad();
    });
    eng.set_on_failure([w = QPointer<Calculator>(this)](const QString& message) {
        if (w) w->failure_message(message);
    });
    eng.load();  // engine reset, decimal separator, zero display, angle mode from "drg"
    Module1::pi = 4 * std::atan(1.0);
    Decimal->setText(eng.dec_sep());
    refresh_keypad();
    compact_layout();
    banner_tick_ = 0;
    nb->setChecked(false);
    if (!run().language_decided) {
        // French when the identifier's last hexadecimal digit is C.
        Module1::des_trad = (vb::GetUserDefaultLangID() & 0xF) == 0xC ? 0 : 1;
        run().language_decided = true;
    }
    set_language_texts();
    if (eng.angle_mode() == 0 || eng.angle_mode() == 1) {
        dg[eng.angle_mode()]->setChecked(true);
        dg_Click(eng.angle_mode());
    }
    whenComplete([this] { load_panels(); });
}

void Calculator::load_panels() {
    Timer1->setInterval(500);
    load_taylor();
    fp[1]->show();
    load_units();
    load_date_panel();
    lcst();
}

void Calculator::after_input(std::function<void()> step) {
    if (!vb::waitForRelease(this, step)) QTimer::singleShot(0, this, std::move(step));
}

void Calculator::Form_Activate() {
    Module1::prep_form(this);
    Module1::main_ready = 1;
    fit_captions_of_the_window();
    // The look's replay hides and shows the pages: during a click that activated the window it
    // would drop the pressed button, so the rest of the activation waits for the release.
    if (vb::waitForRelease(this, [this] {
            if (!closed()) activation_steps();
        }))
        return;
    activation_steps();
}

void Calculator::activation_steps() {
    if (const auto kk = vb::GetSettingLong(kQuor, kInit, QStringLiteral("kk"), kLookDefault)) {
        int code = static_cast<int>(*kk);
        Form_KeyDown(code, 0);
    }
    if (closed()) return;
    if (const auto v = vb::GetSettingLong(kQuor, kInit, QStringLiteral("os"), 0)) os->setChecked(*v != 0);
    QDir::setCurrent(vb::programFolder());
    Image1->setCursor(Label2->cursor());
    QPalette pal = Label4->palette();
    pal.setColor(QPalette::WindowText, vb::bgr(0x0000FF));
    Label4->setPalette(pal);
    Module1::pi = 4 * std::atan(1.0);
    // A click that opened another window has deactivated this one meanwhile.
    const bool active = Forms::active() == this;
    Timer1->setEnabled(active);
    Timer2->setEnabled(active);
    Timer3->setEnabled(false);
    load_user_picture();
}

void Calculator::fit_captions_of_the_window() {
    for (QPushButton* b : cjeux) fit_caption(b, true);
    for (QRadioButton* o : dg) fit_caption(o, true);
    // The two options read alike: both take the narrower face when one needs it.
    QFont common = dg[0]->font();
    for (QRadioButton* o : dg)
        if (QFontMetrics(o->font()).averageCharWidth() < QFontMetrics(common).averageCharWidth()) common = o->font();
    for (QRadioButton* o : dg) o->setFont(common);
}

void Calculator::Form_Deactivate() {
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    Timer3->setEnabled(false);
    for (QPushButton* b : cjeux) b->setPalette(QPalette());
}

void Calculator::Form_Unload(int& Cancel) {
    (void)Cancel;
    if (Module1::recharge != 1) end_program();
    Module1::recharge = 0;
}

void Calculator::off_Click() {
    Forms::unload(Name());
    end_program();
}

void Calculator::os_Click() {
    vb::SaveSetting(kQuor, kInit, QStringLiteral("os"), os->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    vb::DoEvents();
}

void Calculator::nb_Click() {
    vb::SaveSetting(kQuor, kInit, QStringLiteral("nb"), nb->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---------------------------------------------------------------- language

void Calculator::set_language_texts() {
    const bool en = Module1::des_trad == 1;
    engine().set_tape(en ? QStringLiteral("F1 to display Help") : QStringLiteral("F1 pour afficher l'aide"));
    whenComplete([this, en] {
        Label2->setText(en ? kSiteEn : kSiteFr);
        Label6->setText(en ? QStringLiteral("Ideas? Comments ? Contact me ! ")
                           : QStringLiteral("Idées? Remarques? Commentaires? contactez-moi ! "));
    });
}

void Calculator::ln_Click(int index) {
    Module1::main_ready = 0;
    Module1::des_trad = index == 1 ? 1 : 0;
    vb::SaveSetting(kQuor, kInit, QStringLiteral("des_trad"), QString::number(Module1::des_trad));
    if (Module1::des_trad == 1) {
        Module1::prep_form(this);
        fit_captions_of_the_window();
        set_language_texts();
        return;
    }
    // French: the window comes back from its design, which is French.
    Module1::recharge = 1;
    Forms::unload(Name());
    Module1::recharge = 0;
    Forms::show(QStringLiteral("Calculator"));
    if (auto* fresh = Forms::get<Calculator>(QStringLiteral("Calculator"))) fresh->set_language_texts();
}

// ---------------------------------------------------------------- keys and looks

void Calculator::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode == 112) {
        vb::ShellOpen(vb::programFile(QStringLiteral("aide.doc")));
    } else if (KeyCode == 122) {
        Forms::show(QStringLiteral("fmeta"));
    } else if (KeyCode >= kLookFirst && KeyCode <= kLookLast) {
        apply_look(KeyCode);
    }
}

void Calculator::apply_look(int keyCode) {
    const int index = keyCode - kLookFirst + 1;
    look_ = keyCode;
    picture_ = QPixmap::fromImage(pictures::look(index));
    update();
    vb::SaveSetting(kQuor, kInit, QStringLiteral("kk"), QString::number(keyCode));

    const bool p2 = !p_2->isHidden(), launcher = !fj->isHidden();
    // The pages go for a moment: a control of theirs keeps the focus meanwhile as in a window
    // left for another (no Tab past it, its cursor kept), the window holding it.
    QPointer<QWidget> held = focusWidget();
    if (held && !(page_1->isAncestorOf(held) || p_2->isAncestorOf(held) || fj->isAncestorOf(held))) held = nullptr;
    if (held) setFocus(Qt::ActiveWindowFocusReason);
    page_1->hide();
    p_2->hide();
    fj->hide();
    const QImage bg = pictures::look(index);
    for (PicturePanel* panel : {page_1, p_2, fj, ll}) panel->setPicture(bg);
    // A click that arrives while the pages are hidden waits for them to come back.
    vb::DoEventsWithoutInput();
    if (closed()) return;  // the user may have closed the window meanwhile
    page_1->show();
    if (p2) p_2->show();
    else if (launcher) fj->show();
    // Back to that control once its page shows again; to the display should it be gone from sight.
    if (held && focusWidget() == this) {
        if (held->isEnabled() && vb::seenInWindow(held)) held->setFocus(Qt::ActiveWindowFocusReason);
        else readout->setFocus(Qt::ActiveWindowFocusReason);
    }

    fp[1]->setPicture(bg);
    vb::DoEvents();
    if (closed()) return;
    Timer1_Timer();
    if (closed()) return;

    const QColor labels = vb::bgr(keyCode <= 114 ? 0xC00000 : 0xC0FFFF);
    for (const auto& c : controls()) {
        auto* l = qobject_cast<QLabel*>(c.data());
        if (!l || qobject_cast<ImageControl*>(l)) continue;
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, labels);
        l->setPalette(pal);
    }
}

void Calculator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
}
