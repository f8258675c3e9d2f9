// The loan panel and the interest-rate panel of page 2, wired to finance.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calculator.h"
#include "calculator/finance.h"
#include "core/translation.h"
#include "platform/dialogs.h"
#include "widgets.h"

namespace {
// Loan panel below the prime keys; rate panel below the special functions (page twips).
constexpr int kLoanLeft = 1080, kLoanTop = 870, kLoanRow = 285, kBoxH = 270;
// The rate panel stands between the loan panel's buttons (up to 4410) and the page's visible
// edge (8670): rate boxes wide enough for "12,682503", each with its "%" and its button.
constexpr int kRateTop = 2010, kRateLeft = 4440, kRateBoxW = 1005, kRateCol = 1590, kRateCalcW = 375;
}  // namespace

void Calculator::build_finance_panel() {
    auto label = [this](const QString& text, int left, int top, int width, int height = kBoxH) {
        auto* l = add(new QLabel(text, p_2), QStringLiteral("lbl_fin(%1)").arg(lbl_fin.size()));
        place(l, left, top, width, height);
        lbl_fin.push_back(l);
        return l;
    };
    auto box = [this](int i, int left, int top, int width) {
        auto* e = add(new QLineEdit(p_2), QStringLiteral("tfin(%1)").arg(i));
        place(e, left, top, width, kBoxH);
        tfin[i] = e;
    };
    auto calc = [this](const QString& name, int left, int top, int width) {
        auto* b = add(new QPushButton(QStringLiteral("Calc"), p_2), name);
        place(b, left, top, width, kBoxH);
        fit_caption(b);
        return b;
    };
    tfin.assign(7, nullptr);
    fin.assign(4, nullptr);

    label(QStringLiteral("Financières (Calculer un champ à partir des 3 autres)"), kLoanLeft, kLoanTop, 4200, 390)
        ->setWordWrap(true);
    const QString names[4] = {QStringLiteral("Nb Echéances"), QStringLiteral("TEG période (*)"),
                              QStringLiteral("Mt Echéance"), QStringLiteral("Capital")};
    for (int i = 0; i < 4; ++i) {
        const int top = kLoanTop + 405 + kLoanRow * i;
        label(names[i], kLoanLeft, top, 1380);
        box(i, kLoanLeft + 1380, top, 1200);
        if (i == 1) label(QStringLiteral("%"), kLoanLeft + 2595, top, 180);
        fin[i] = calc(QStringLiteral("fin(%1)").arg(i), kLoanLeft + 2790, top, 540);
        connect(fin[i], &QPushButton::clicked, this, [this, i] { fin_Click(i); });
    }
    label(QStringLiteral("(*) Période d'une échéance"), kLoanLeft, kLoanTop + 405 + 4 * kLoanRow, 4200, 225);

    // The rate panel: each caption above its box.
    const int boxTop = kRateTop + 240;
    label(QStringLiteral("Nb Périodes"), kRateLeft, kRateTop, 1005, 225);
    box(4, kRateLeft, boxTop, 600);
    const struct {
        const char* caption;
        int box;
        int left;
    } cols[2] = {{"Taux Effectif", 5, kRateLeft + 1020}, {"Taux Nominal", 6, kRateLeft + 1020 + kRateCol}};
    // A rate's caption is centred over its box, "%" and button, well apart from the periods'
    // caption, which runs wider than its box.
    for (const auto& c : cols) {
        label(QString::fromUtf8(c.caption), c.left, kRateTop, kRateBoxW + 180 + kRateCalcW, 225)
            ->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        box(c.box, c.left, boxTop, kRateBoxW);
        label(QStringLiteral("%"), c.left + kRateBoxW + 15, boxTop, 150);
    }
    Command31 = calc(QStringLiteral("Command31"), cols[0].left + kRateBoxW + 180, boxTop, kRateCalcW);
    Command32 = calc(QStringLiteral("Command32"), cols[1].left + kRateBoxW + 180, boxTop, kRateCalcW);
    connect(Command31, &QPushButton::clicked, this, &Calculator::Command31_Click);
    connect(Command32, &QPushButton::clicked, this, &Calculator::Command32_Click);
}

void Calculator::fin_Click(int index) {
    std::array<QString, 4> boxes;
    for (int i = 0; i < 4; ++i) boxes[i] = tfin[i]->text();
    const finance::Loan out = finance::loan(index, boxes);
    for (int i = 0; i < 4; ++i) {
        tfin[i]->setText(out.boxes[i]);
        tfin[i]->setCursorPosition(0);
    }
    if (!out.message.isEmpty()) vb::MsgBox(Module1::trad(QString(), out.message), vb::vbOKOnly);
}

void Calculator::Command31_Click() { tfin[5]->setText(finance::effective_rate(tfin[4]->text(), tfin[6]->text())); }

void Calculator::Command32_Click() { tfin[6]->setText(finance::nominal_rate(tfin[4]->text(), tfin[5]->text())); }
