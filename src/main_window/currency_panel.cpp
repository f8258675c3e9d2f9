// The currency panel of the full window, wired to currency_rates.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "calculator.h"
#include "calculator/currency_rates.h"
#include "core/box_messages.h"
#include "core/translation.h"
#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "widgets.h"

namespace {
// Below the "Devises" headline (twips).
constexpr int kLeft = 9180, kTop = 6555, kBoxH = 300;

// A list that reloads its items each time it opens.
class DropDownCombo : public QComboBox {
public:
    explicit DropDownCombo(std::function<void()> onDropDown) : on_(std::move(onDropDown)) {}
    void showPopup() override {
        on_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> on_;
};

const QString kRates = QStringLiteral("devises.dat");
}  // namespace

void Calculator::build_currency_panel() {
    curr1 = add(new DropDownCombo([this] { curr1_DropDown(); }), QStringLiteral("curr1"));
    place(curr1, kLeft, kTop, 1140, kBoxH);
    connect(curr1, &QComboBox::activated, this, &Calculator::curr1_Click);
    curr11 = add(new QComboBox, QStringLiteral("curr11"));
    place(curr11, -3000, -3000, 1140, kBoxH);
    curr11->hide();
    curr2 = add(new QLineEdit, QStringLiteral("curr2"));
    place(curr2, kLeft + 1200, kTop, 900, kBoxH);
    lbl_curr2 = add(new QLabel(QStringLiteral("/€")), QStringLiteral("lbl_curr2"));
    place(lbl_curr2, kLeft + 2130, kTop, 420, kBoxH);
    curr3 = add(new QPushButton(QStringLiteral("MàJ Web")), QStringLiteral("curr3"));
    place(curr3, kLeft, kTop + 345, 1140, kBoxH);
    fit_caption(curr3);
    connect(curr3, &QPushButton::clicked, this, &Calculator::curr3_Click);
}

void Calculator::curr1_DropDown() {
    curr1->clear();
    curr11->clear();
    const QString path = vb::userFile(kRates);
    const auto lists = currency_rates::read_file(path);
    // Said once a session: the file is left as it is, and the update will not replace it.
    if (!lists.why && !std::exchange(ratesUnreadSaid_, true)) Module1::say_not_read(path, lists.why);
    curr1->addItems(lists.codes);
    curr11->addItems(lists.rates);
}

void Calculator::curr1_Click() {
    const int i = curr1->currentIndex();
    if (i >= 0 && i < curr11->count()) curr2->setText(curr11->itemText(i));
}

void Calculator::curr3_Click() {
    vb::DoEvents();
    // The list reloads from the file as it opens: rates that could not be saved are not shown.
    const QString path = vb::dataFile(kRates);
    const auto outcome = currency_rates::update(path);
    if (outcome.update == currency_rates::Update::Written) return;
    if (outcome.update == currency_rates::Update::WriteFailed) {
        Module1::say_not_saved(path, outcome.why);
        return;
    }
    vb::MsgBox(Module1::des_trad == 1 ? QStringLiteral("Load failed - Please, verify your Web connection")
                                      : QStringLiteral("Chargement impossible - Vérifier la connexion Internet"));
}
