/*
 * Runs the "Calcul !" number game window: six drawn numbers and a target at the top, nine working
 * rows below (operand, operator, operand and result), a result pane and buttons. Double-clicks
 * move values between boxes through numbers::Table: table() copies every box text and tag into
 * one, a numbers helper changes it, and apply writes back only what differs. Any change of an
 * operand or operator recomputes every row. CLS draws new numbers and animates a count before the
 * target appears; the solver and a hidden factorisation box (F12) write into the pane.
 */
#include "lceb.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "core/activation.h"
#include "core/expression.h"
#include "core/sounds.h"
#include "core/translation.h"
#include "platform/effect.h"
#include "platform/platform.h"
#include "platform/vbconv.h"

namespace numbers {
namespace {

// Every control lies inside this client area (the last row ends at 7755).
constexpr int kClientWidth = 10125, kClientHeight = 7815;
// Each working row is made of the s1, l, s2, eq and s3 controls at the same index.
constexpr int kRows = 9;
// The counting effect shows each value this long: a count of 900 values lasts under 2 s.
constexpr int kCountMs = 2;

// Calls `on` for a double-click on the watched widget, then lets it do its own.
class DblClick : public QObject {
public:
    // The filter is a child of the watched widget, so it lives and dies with that widget.
    DblClick(QObject* parent, std::function<void()> on) : QObject(parent), on_(std::move(on)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonDblClick) on_();
        // The event goes on to the base filter, which lets it through, so the widget still handles
        // its own double-click.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> on_;
};

void onDblClick(QWidget* w, std::function<void()> on) { w->installEventFilter(new DblClick(w, std::move(on))); }

class HourGlass {
public:
    // Shows the wait cursor for the object's lifetime, and only when a GUI runs; the destructor
    // restores it on every way out of the scope.
    HourGlass() : on_(vb::haveGui()) {
        if (on_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~HourGlass() {
        if (on_) QApplication::restoreOverrideCursor();
    }

private:
    bool on_;
};

}  // namespace
}  // namespace numbers

lceb::lceb() : Form(QStringLiteral("lceb")) {
    setCaption(QStringLiteral("Calcul !"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setClientTwips(numbers::kClientWidth, numbers::kClientHeight);
    setFixedSize(size());
    moveTwips(360, 495);
    KeyPreview = true;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vb::bgr(0x000080));
    setPalette(pal);

    const QFont big = vb::vbFont(QStringLiteral("MS Sans Serif"), 13.5, true);
    const QFont small = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    auto box = [&](const QString& name, int left, int top) {
        auto* e = add(new QLineEdit, name);
        e->setFont(big);
        e->setAlignment(Qt::AlignCenter);
        place(e, left, top, 735, 495);
        return e;
    };
    for (int i = 0; i < 7; ++i) {
        // c[0..5] form the top row in 840-twip steps; c[6], the target, sits alone below them.
        QLineEdit* e = box(element(QStringLiteral("c"), i), i < 6 ? 180 + 840 * i : 2280, i < 6 ? 120 : 900);
        numbers::onDblClick(e, [this, i] { c_DblClick(i); });
        c.push_back(e);
    }
    // Only the six drawn numbers have tags; the target has none.
    cTag.resize(6);
    auto button = [&](const QString& text, const QString& name, int left, int top, int width, int height) {
        auto* b = add(new QPushButton(text), name);
        b->setFont(small);
        place(b, left, top, width, height);
        return b;
    };
    Command3 = button(QStringLiteral("CLS"), QStringLiteral("Command3"), 5340, 120, 675, 495);
    Command2 = button(QStringLiteral("OFF"), QStringLiteral("Command2"), 9120, 120, 675, 495);
    Command4 = button(QStringLiteral("Fact"), QStringLiteral("Command4"), 5640, 1020, 675, 315);
    Command4->hide();
    ht = add(new QLineEdit, QStringLiteral("ht"));
    ht->setFont(small);
    place(ht, 6480, 1020, 2115, 315);
    ht->hide();
    r = add(new QPlainTextEdit, QStringLiteral("r"));
    r->setFont(big);
    place(r, 5640, 1440, 4215, 4215);
    Command1 = button(QStringLiteral("Solution !"), QStringLiteral("Command1"), 7080, 5940, 1275, 435);

    for (int k = 0; k < numbers::kRows; ++k) {
        // Rows are 660 twips apart from 1980, and the "=" label sits 60 lower to line up with the
        // boxes.
        const int top = 1980 + 660 * k;
        QLineEdit* a = box(element(QStringLiteral("s1"), k), 540, top);
        auto* op = add(new QComboBox, element(QStringLiteral("l"), k));
        op->setEditable(true);
        op->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("x"), QStringLiteral("/")});
        op->setFont(big);
        place(op, 1440, top, 630, 480);
        QLineEdit* b = box(element(QStringLiteral("s2"), k), 2220, top);
        auto* label = new QLabel(QStringLiteral("="), this);
        label->setObjectName(element(QStringLiteral("eq"), k));
        label->setFont(big);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(vb::bgr(0x80FFFF).name()));
        place(label, 3060, 2040 + 660 * k, 435, 435);
        QLineEdit* res = box(element(QStringLiteral("s3"), k), 3600, top);
        s1.push_back(a);
        l.push_back(op);
        s2.push_back(b);
        eq.push_back(label);
        s3.push_back(res);
        numbers::onDblClick(a, [this, k] { s1_DblClick(k); });
        numbers::onDblClick(b, [this, k] { s2_DblClick(k); });
        numbers::onDblClick(res, [this, k] { s3_DblClick(k); });
        // An edit to either operand, or a chosen operator, recomputes every row.
        connect(a, &QLineEdit::textChanged, this, [this, k] { s1_Change(k); });
        connect(b, &QLineEdit::textChanged, this, [this, k] { s2_Change(k); });
        connect(op, &QComboBox::activated, this, [this, k] { l_Click(k); });
    }
    s1Tag.resize(numbers::kRows);
    s2Tag.resize(numbers::kRows);

    connect(Command1, &QPushButton::clicked, this, &lceb::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &lceb::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &lceb::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &lceb::Command4_Click);
    // Enter in ht is passed on as key code 13, the only key ht_KeyDown acts on.
    connect(ht, &QLineEdit::returnPressed, this, [this] {
        int key = 13;
        ht_KeyDown(key, 0);
    });
    keysDoNothing();  // a key never presses a button here: only the mouse plays
}

// Results use "\r\n" line ends; the pane shows them with "\n", and rText turns them back.
void lceb::setR(const QString& text) {
    QString shown = text;
    r->setPlainText(shown.replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

QString lceb::rText() const { return r->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")); }

void lceb::resetRows() {
    setR(QString());
    for (int k = 0; k < numbers::kRows; ++k) {
        s1[k]->clear();
        s2[k]->clear();
        s3[k]->clear();
        // The operator box is editable, so its edit text is also reset to "+".
        l[k]->setCurrentIndex(0);
        l[k]->setEditText(QStringLiteral("+"));
        s1Tag[k].clear();
        s2Tag[k].clear();
    }
}

void lceb::drawNumbers() {
    vb::Randomize();
    for (int i = 0; i < 6; ++i) {
        const float x = static_cast<float>(vb::Rnd());
        // Picks an entry of numbers::kPool: x = 0 gives pos 1 and kPool[0], while x = 0.99 gives
        // round(22.77) + 1 = 24 and kPool[23]. The text also goes into cTag, which apply never
        // changes, so the solver keeps the drawn values.
        const int pos = static_cast<int>(vb::Round(static_cast<double>(23.0f * x))) + 1;
        const QString text = QString::number(numbers::kPool[pos - 1]);
        c[i]->setText(text);
        cTag[i] = text;
    }
}

void lceb::drawTarget() {
    const float x = static_cast<float>(vb::Rnd());
    // Targets run from 100 (x = 0) to round(891) + 100 = 991 (x = 0.99); the hidden ht box gets
    // the same value.
    const QString text = QString::number(static_cast<int>(vb::Round(static_cast<double>(900.0f * x))) + 100);
    c[6]->setText(text);
    ht->setText(text);
}

void lceb::Form_Load() {
    resetRows();
    drawNumbers();
    drawTarget();
}

void lceb::Form_Activate() {
    Module1::prep_form();
    QPalette p = r->palette();
    p.setColor(QPalette::Base, vb::bgr(0x000000));
    p.setColor(QPalette::Text, vb::bgr(0xFFFFFF));
    r->setPalette(p);
}

void lceb::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode != 123) return;  // F12, whatever the modifiers
    Command4->show();
    ht->show();
}

void lceb::Command3_Click() {
    // A second "CLS" during the count ends that count first, then starts afresh.
    const vb::Effect::Run run = count_.start(this, [this] { Command3_Click(); });
    // When start gives no run, the click does nothing more.
    if (!run) return;
    Module1::joue_son(QStringLiteral("BEEP1.WAV"));
    resetRows();
    drawNumbers();
    // The count runs from 0..50 up to 100..1000, so it always shows at least 51 values; a count
    // from 20 to 900 is 881 values, about 1.8 s at 2 ms each.
    const int start = static_cast<int>(vb::Round(static_cast<double>(50.0f * static_cast<float>(vb::Rnd()))));
    const int end = static_cast<int>(vb::Round(static_cast<double>(900.0f * static_cast<float>(vb::Rnd())))) + 100;
    for (int v = start; v <= end; ++v) {
        c[6]->setText(QString::number(v));
        // Paced by the clock, so that the count runs as long on every machine. Ended (closed,
        // a new game, the solver): whoever ended it has the target box.
        if (!run.pause(numbers::kCountMs)) return;
    }
    // Draws a new random target, not the count's last value.
    drawTarget();
}

void lceb::Command2_Click() { Forms::unload(Name()); }

void lceb::Command1_Click() {
    // The solver answers for the target shown: a count under way ends on its fresh target.
    if (count_.running()) {
        // Ending the count stops Command3_Click before its own drawTarget, so the target is drawn
        // here.
        count_.end();
        drawTarget();
    }
    setR(QString());
    std::array<int64_t, 6> drawn{};
    // The drawn values come from cTag, not from the boxes, so numbers already moved into rows
    // still count.
    for (int i = 0; i < 6; ++i) drawn[i] = numbers::read_whole(cTag[i]);
    const int64_t target = numbers::read_whole(c[6]->text());
    numbers::HourGlass wait;
    // The wait cursor lasts until wait leaves scope, after the answer is shown.
    setR(numbers::solve(drawn, target));
}

void lceb::Command4_Click() {
    numbers::HourGlass wait;
    setR(numbers::factorisation(ht->text(), Module1::trad(QString(), QStringLiteral("Factorisation de"))));
}

void lceb::ht_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode != 13) return;
    // A text that fails keeps its place, so that the player can mend it.
    const std::optional<double> v = functions::evaluate(ht->text());
    if (v) ht->setText(vb::Str(*v));
}

numbers::Table lceb::table() const {
    numbers::Table t;
    for (int i = 0; i < 6; ++i) {
        t.number[i] = c[i]->text();
        t.numberTag[i] = cTag[i];
    }
    for (int k = 0; k < numbers::kRows; ++k) {
        // Row k's first operand is slot 2k and its second is 2k + 1, so row 3's s2 is slot 7.
        t.slot[2 * k] = s1[k]->text();
        t.slotTag[2 * k] = s1Tag[k];
        t.slot[2 * k + 1] = s2[k]->text();
        t.slotTag[2 * k + 1] = s2Tag[k];
    }
    return t;
}

void lceb::apply(const numbers::Table& t) {
    for (int i = 0; i < 6; ++i)
        if (c[i]->text() != t.number[i]) c[i]->setText(t.number[i]);
    for (int k = 0; k < numbers::kRows; ++k) {
        s1Tag[k] = t.slotTag[2 * k];
        s2Tag[k] = t.slotTag[2 * k + 1];
        if (s1[k]->text() != t.slot[2 * k]) s1[k]->setText(t.slot[2 * k]);
        if (s2[k]->text() != t.slot[2 * k + 1]) s2[k]->setText(t.slot[2 * k + 1]);
    }
}

void lceb::c_DblClick(int Index) {
    // The target is only copied into ht for factorising and never moves into a row.
    if (Index == 6) {
        ht->setText(c[6]->text());
        return;
    }
    numbers::Table t = table();
    if (numbers::move_number(t, Index)) apply(t);
}

void lceb::s3_DblClick(int Index) {
    numbers::Table t = table();
    if (numbers::copy_result(t, s3[Index]->text())) apply(t);
}

void lceb::s1_DblClick(int Index) {
    numbers::Table t = table();
    if (numbers::take_back(t, 2 * Index)) apply(t);
}

void lceb::s2_DblClick(int Index) {
    numbers::Table t = table();
    if (numbers::take_back(t, 2 * Index + 1)) apply(t);
}

void lceb::recompute() {
    for (int k = 0; k < numbers::kRows; ++k) {
        // Each row's result comes from its two operand texts and the operator text, and is written
        // only when it changed.
        const QString res = numbers::row_result(s1[k]->text(), l[k]->currentText(), s2[k]->text());
        if (res != s3[k]->text()) s3[k]->setText(res);
    }
}

void lceb::s1_Change(int Index) {
    (void)Index;
    recompute();
}
void lceb::s2_Change(int Index) {
    (void)Index;
    recompute();
}
void lceb::l_Click(int Index) {
    (void)Index;
    recompute();
}

QStringList lceb::screen_views() const { return {QStringLiteral("solution")}; }

void lceb::show_view(const QString& view) {
    (void)view;
    // A fixed screenshot game: these six numbers and target 952, the first and last numbers moved
    // into play, operator "x" (item 2) chosen, the F12 controls shown, then the solver's answer.
    const int drawn[6] = {100, 75, 50, 25, 6, 3};
    for (int i = 0; i < 6; ++i) {
        cTag[i] = QString::number(drawn[i]);
        c[i]->setText(cTag[i]);
    }
    c[6]->setText(QStringLiteral("952"));
    c_DblClick(0);
    c_DblClick(5);
    l[0]->setCurrentIndex(2);
    l_Click(0);
    int f12 = 123;
    Form_KeyDown(f12, 0);
    Command1_Click();
}
