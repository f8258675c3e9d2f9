// The unit converter and the constants list of the full window, wired to unit_tables.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calculator.h"
#include "calculator/calc_engine.h"
#include "calculator/unit_tables.h"
#include "core/maths.h"
#include "core/translation.h"
#include "platform/vbconv.h"
#include "widgets.h"

namespace {
// The converter's region of the full window (twips).
constexpr int kLeft = 4260, kTop = 6000, kRight = 8955;
// kBoxLeft is 4260 + 960 = 5220; rows step 315 with a height of 300, leaving 15 twips between
// rows.
constexpr int kLabelW = 900, kBoxLeft = kLeft + 960, kRowH = 300, kRowStep = 315;
// The constants under their headline.
constexpr int kCstLeft = 8100, kCstTop = 7635, kCstWidth = 2460;

// Clicks on a text box, which a line edit has no signal for.
class ClickFilter : public QObject {
public:
    // The filter is a child of the object passed as parent, so it is deleted with it.
    ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), on_(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Any button's release counts, and the base result is returned so the box still gets the
        // event.
        if (e->type() == QEvent::MouseButtonRelease) on_();
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> on_;
};
}  // namespace

void Calculator::build_units_panel() {
    lbl_units = add(new QLabel(QStringLiteral("Conversions d'Unités")), QStringLiteral("lbl_units"));
    place(lbl_units, kLeft + 60, kTop, 3000, 255);
    Command14 = add(new QPushButton(QStringLiteral("Plus !")), QStringLiteral("Command14"));
    place(Command14, kRight - 840, kTop - 30, 840, 285);
    connect(Command14, &QPushButton::clicked, this, &Calculator::Command14_Click);

    // The three rows start at 6255, 6570 and 6885.
    const int rows[3] = {kTop + 255, kTop + 255 + kRowStep, kTop + 255 + 2 * kRowStep};
    const QString captions[3] = {QStringLiteral("Type"), QStringLiteral("Origine"), QStringLiteral("Résultat")};
    for (int i = 0; i < 3; ++i) {
        auto* l = add(new QLabel(captions[i]), QStringLiteral("lbl_uc(%1)").arg(i));
        place(l, kLeft + 60, rows[i], kLabelW, kRowH);
        lbl_uc.push_back(l);
    }
    // Sized first so that uc[i] is the list named uc(i).
    uc.assign(5, nullptr);
    for (int i = 0; i < 5; ++i) {
        uc[i] = add(new QComboBox, QStringLiteral("uc(%1)").arg(i));
        // activated fires on the user's choice only, not on setCurrentIndex; each list reports its
        // own index.
        connect(uc[i], &QComboBox::activated, this, [this, i] { uc_Click(i); });
    }
    // 8955 - 540 - 5220 - 60 gives 3135, leaving 60 twips before the Ok button.
    place(uc[0], kBoxLeft, rows[0], kRight - 540 - kBoxLeft - 60, kRowH);
    Command15 = add(new QPushButton(QStringLiteral("Ok")), QStringLiteral("Command15"));
    place(Command15, kRight - 540, rows[0], 540, kRowH);
    connect(Command15, &QPushButton::clicked, this, &Calculator::Command15_Click);
    ouc = add(new QLineEdit, QStringLiteral("ouc"));
    place(ouc, kBoxLeft, rows[1], 1200, kRowH);
    ruc = add(new QLineEdit, QStringLiteral("ruc"));
    place(ruc, kBoxLeft, rows[2], 1200, kRowH);
    place(uc[1], kBoxLeft + 1260, rows[1], kRight - kBoxLeft - 1260, kRowH);
    place(uc[2], kBoxLeft + 1260, rows[2], kRight - kBoxLeft - 1260, kRowH);
    // The factor lists run parallel to uc(1) and uc(2), out of sight.
    for (int i : {3, 4}) {
        // Lists 3 and 4 hold each unit's factor as text at the same position as its name in lists
        // 1 and 2.
        place(uc[i], -3000, -3000, 1200, kRowH);
        uc[i]->hide();
    }

    chl1 = add(new QComboBox, QStringLiteral("chl1"));
    place(chl1, kCstLeft, kCstTop, kCstWidth, kRowH);
    long_list(chl1);
    connect(chl1, &QComboBox::activated, this, &Calculator::chl1_Click);
    chv1 = add(new QLineEdit, QStringLiteral("chv1"));
    place(chv1, kCstLeft, kCstTop + kRowStep + 30, 1500, kRowH);
    chv1->installEventFilter(new ClickFilter(chv1, [this] { chv1_Click(); }));
    chu1 = add(new QLineEdit, QStringLiteral("chu1"));
    place(chu1, kCstLeft + 1560, kCstTop + kRowStep + 30, kCstWidth - 1560, kRowH);
}

void Calculator::load_units() {
    // The French table loads first and is overwritten by the English entries before the categories
    // are listed.
    unit_tb = unit_tables::units(false);
    if (Module1::des_trad == 1) des_trad_tb();
    uc[0]->clear();
    uc[0]->addItems(unit_tables::categories());
    // No category shows until the user picks one.
    uc[0]->setCurrentIndex(-1);
}

void Calculator::des_trad_tb() {
    const auto en = unit_tables::units(true);
    // Copies position by position up to the shorter table; entries past it keep the first table's
    // values.
    for (size_t i = 0; i < unit_tb.size() && i < en.size(); ++i) unit_tb[i] = en[i];
}

void Calculator::lcst() {
    chl1->clear();
    chl1->addItems(unit_tables::constant_entries());
    chl1->setCurrentIndex(-1);
}

void Calculator::uc_Click(int index) {
    // Only a new category refills the lists; picking a unit waits for Ok.
    if (index != 0) return;
    for (int i = 1; i <= 4; ++i) uc[i]->clear();
    // Categories count from 1: the first entry is category 1; no selection gives 0.
    const int category = uc[0]->currentIndex() + 1;
    for (const auto& u : unit_tb) {
        if (u.category != category) continue;
        for (int i : {1, 2}) uc[i]->addItem(u.name);
        // Each name added to lists 1 and 2 gets its factor in 3 and 4 in the same step, keeping
        // positions aligned.
        for (int i : {3, 4}) uc[i]->addItem(vb::Str(u.factor));
    }
    for (int i = 1; i <= 4; ++i) uc[i]->setCurrentIndex(-1);
}

void Calculator::Command15_Click() {
    // A position out of range, such as -1 for no selection, gives no factor.
    auto factor = [this](int list, int pos) -> std::optional<QString> {
        if (pos < 0 || pos >= uc[list]->count()) return std::nullopt;
        return uc[list]->itemText(pos);
    };
    // The unit's position in uc(1) or uc(2) is its factor's position in uc(3) or uc(4).
    const int from = uc[1]->currentIndex(), to = uc[2]->currentIndex();
    const unit_tables::Conversion c =
        unit_tables::convert(uc[0]->currentIndex(), from, to, ouc->text(), factor(3, from), factor(4, to));
    ruc->setText(c.ruc);
    // The result text is shown before any overflow message.
    if (c.overflow) overflow_message();
}

void Calculator::chl1_Click() {
    const int p = chl1->currentIndex();
    const auto& t = unit_tables::constants();
    // Guards no selection (-1) and positions past the table.
    if (p < 0 || p >= static_cast<int>(t.size())) return;
    chv1->setText(vb::Str(t[p].value));
    // Cursor at 0 so a long value shows its start.
    chv1->setCursorPosition(0);
    chu1->setText(t[p].unit);
}

void Calculator::chv1_Click() {
    QString text = chv1->text();
    CalcEngine& eng = engine();
    // Points become the engine's decimal separator before the text reaches its display.
    Module1::remplace(text, QStringLiteral("."), eng.dec_sep());
    eng.set_display(text);
    eng.set_last_key(QStringLiteral("NUMS"));
}
