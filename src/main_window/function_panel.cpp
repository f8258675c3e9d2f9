// The scientific function keys (keypad and page 1), the formula, Roman numeral and special
// function keys of page 2, and the amount-in-words key, wired to their engines.
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calculator.h"
#include "calculator/calc_engine.h"
#include "calculator/function_keys.h"
#include "calculator/special_functions.h"
#include "widgets.h"

namespace {
// Page 1: "Autres Trigo" keys fctn(14..19) in one row, "Hyperboliques" fctn(20..31) in two,
// to the right of the memory list.
constexpr int kP1Left = 4740, kP1KeyW = 630, kP1Step = 645, kP1KeyH = 315;
// Page 2: a block of three columns at the right edge, above the Taylor series band (from 2640).
constexpr int kP2Left = 5370, kP2KeyW = 1080, kP2Step = 1095, kP2KeyH = 345, kP2Row = 375, kP2Top = 60;
// The special functions stand a little apart from the formula keys.
constexpr int kP2Gap = 90;

// Rows 2 and up are pushed down by kP2Gap: row 1 sits at 435, row 2 at 60 + 750 + 90 = 900, and
// row 4 at 1650.
int p2_top(int row) { return kP2Top + kP2Row * row + (row >= 2 ? kP2Gap : 0); }

// Shrinks the captions of a row of keys that do not fit, all to the same size, so that the row
// reads evenly.
void fit_captions(const std::vector<QPushButton*>& keys) {
    // px keeps the smallest pixel size found so far; 0 means no key has been measured yet.
    int px = 0;
    for (QPushButton* b : keys) {
        fit_caption(b);
        // QFontInfo gives the pixel size actually used, even when the font was set in points.
        const int p = QFontInfo(b->font()).pixelSize();
        if (px == 0 || p < px) px = p;
    }
    for (QPushButton* b : keys) {
        // Keys already at the smallest size keep their font; the others are set down to px.
        if (QFontInfo(b->font()).pixelSize() == px) continue;
        QFont f = b->font();
        f.setPixelSize(px);
        b->setFont(f);
    }
}
}  // namespace

void Calculator::build_function_panel() {
    fctn.assign(FunctionKeys::kFctnCount, nullptr);
    const auto fctn_name = [](int i) { return QStringLiteral("fctn(%1)").arg(i); };
    // Keypad: fctn(0..5) on row 0, fctn(6..11) on row 1, fctn(12), fctn(13) on row 2.
    for (int i = 0; i < 14; ++i) fctn[i] = key(FunctionKeys::fctn_caption(i), fctn_name(i), i / 6, i % 6);
    Command10 = key(QStringLiteral("€L"), QStringLiteral("Command10"), 2, 3);
    Command10->setToolTip(QStringLiteral("Montant en lettres"));

    lbl_trigo = add(new QLabel(QStringLiteral("Autres Trigo"), page_1), QStringLiteral("lbl_trigo"));
    place(lbl_trigo, kP1Left, 60, 2400, 255);
    lbl_hyper = add(new QLabel(QStringLiteral("Hyperboliques"), page_1), QStringLiteral("lbl_hyper"));
    place(lbl_hyper, kP1Left, 690, 2400, 255);
    for (int i = 14; i < FunctionKeys::kFctnCount; ++i) {
        auto* b = add(new QPushButton(FunctionKeys::fctn_caption(i), page_1), fctn_name(i));
        // Keys 14–19 form one row at 315. Keys 20–31 wrap every six: for example, i = 27 goes to
        // column 1 at 945 + 330 = 1275.
        const int col = i < 20 ? i - 14 : (i - 20) % 6;
        const int top = i < 20 ? 315 : 945 + 330 * ((i - 20) / 6);
        place(b, kP1Left + kP1Step * col, top, kP1KeyW, kP1KeyH);
        fctn[i] = b;
    }

    auto p2_key = [this](const QString& caption, const QString& name, int row, int col) {
        auto* b = add(new QPushButton(caption, p_2), name);
        place(b, kP2Left + kP2Step * col, p2_top(row), kP2KeyW, kP2KeyH);
        return b;
    };
    // Rows 0 and 1: the circle and sphere keys, then NormSDist and Fisher in the third column.
    QPushButton** formula_keys[] = {&Command36, &Command37, &Command38, &Command39, &Command35, &Command34};
    // Cells are {row, column} in the same order as formula_keys and kFormulaKeys. For example,
    // entry 4 (Command35) goes to row 0, column 2.
    const int formula_cells[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}, {1, 2}};
    for (int i = 0; i < 6; ++i) {
        const FunctionKeys::FormulaKey& k = FunctionKeys::kFormulaKeys[i];
        QPushButton* b = p2_key(FunctionKeys::formula_caption(k.formula), QLatin1String(k.control),
                                formula_cells[i][0], formula_cells[i][1]);
        b->setToolTip(QString::fromUtf8(k.tooltip));
        *formula_keys[i] = b;
    }
    Command53 = p2_key(QStringLiteral("DiGamma"), QStringLiteral("Command53"), 2, 0);
    Command47 = p2_key(QStringLiteral("Gamma"), QStringLiteral("Command47"), 2, 1);
    Command48 = p2_key(QStringLiteral("Bernoulli"), QStringLiteral("Command48"), 2, 2);
    Command49 = p2_key(QStringLiteral("Erf"), QStringLiteral("Command49"), 3, 0);
    Command50 = p2_key(QStringLiteral("Erfc"), QStringLiteral("Command50"), 3, 1);
    Command45 = p2_key(QStringLiteral("Romain"), QStringLiteral("Command45"), 3, 2);
    // Both Bessel keys sit on row 4; the order box fills the third column beside them.
    cbs = {p2_key(QStringLiteral("Besselj(x,n)"), QStringLiteral("cbs(0)"), 4, 0),
           p2_key(QStringLiteral("Bessely(x,n)"), QStringLiteral("cbs(1)"), 4, 1)};
    // The Bessel order right after the two Bessel keys.
    const int bn_left = kP2Left + kP2Step * 2;
    lbl_bn = add(new QLabel(QStringLiteral("n ="), p_2), QStringLiteral("lbl_bn"));
    lbl_bn->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // bn_left is 5370 + 2190 = 7560. The label takes 330 twips and the box starts 390 in, with
    // width 1080 − 390 = 690, so together they fill the column.
    place(lbl_bn, bn_left, p2_top(4), 330, kP2KeyH);
    bn = add(new QLineEdit(QStringLiteral("0"), p_2), QStringLiteral("bn"));
    place(bn, bn_left + 390, p2_top(4), kP2KeyW - 390, kP2KeyH);

    // Every key is fitted on its own first. Then each group below is brought down to its smallest
    // caption size, so a group reads evenly.
    for (QPushButton* b : fctn) fit_caption(b);
    fit_captions({fctn.begin() + 14, fctn.begin() + 20});
    // Keys 20–31 form one group across both hyperbolic rows, so the two rows share a single
    // caption size.
    fit_captions({fctn.begin() + 20, fctn.end()});
    fit_captions(cbs);

    // Each key passes its index, from 0 to kFctnCount − 1, to fctn_Click, which forwards it to the
    // engine unchanged.
    for (int i = 0; i < FunctionKeys::kFctnCount; ++i)
        connect(fctn[i], &QPushButton::clicked, this, [this, i] { fctn_Click(i); });
    for (int i = 0; i < 2; ++i) connect(cbs[i], &QPushButton::clicked, this, [this, i] { cbs_Click(i); });
    // Pairs each key with its handler, so one loop can make every connection.
    const std::pair<QPushButton*, void (Calculator::*)()> plain[] = {
        {Command10, &Calculator::Command10_Click}, {Command36, &Calculator::Command36_Click},
        {Command37, &Calculator::Command37_Click}, {Command38, &Calculator::Command38_Click},
        {Command39, &Calculator::Command39_Click}, {Command35, &Calculator::Command35_Click},
        {Command34, &Calculator::Command34_Click}, {Command45, &Calculator::Command45_Click},
        {Command53, &Calculator::Command53_Click}, {Command47, &Calculator::Command47_Click},
        {Command49, &Calculator::Command49_Click}, {Command50, &Calculator::Command50_Click},
        {Command48, &Calculator::Command48_Click},
    };
    for (const auto& [button, handler] : plain) connect(button, &QPushButton::clicked, this, handler);
}

void Calculator::fctn_Click(int index) { FunctionKeys::fctn(engine(), index); }

void Calculator::Command36_Click() { FunctionKeys::formula(engine(), FunctionKeys::Formula::Circumference); }
void Calculator::Command37_Click() { FunctionKeys::formula(engine(), FunctionKeys::Formula::Disc); }
void Calculator::Command38_Click() { FunctionKeys::formula(engine(), FunctionKeys::Formula::SphereArea); }
void Calculator::Command39_Click() { FunctionKeys::formula(engine(), FunctionKeys::Formula::SphereVolume); }
void Calculator::Command35_Click() { FunctionKeys::formula(engine(), FunctionKeys::Formula::NormSDist); }
void Calculator::Command34_Click() { FunctionKeys::formula(engine(), FunctionKeys::Formula::Fisher); }

// The Roman numeral key works on the engine alone, with no text from this panel.
void Calculator::Command45_Click() { FunctionKeys::romain(engine()); }
void Calculator::Command10_Click() { FunctionKeys::en_lettres(engine()); }

void Calculator::Command53_Click() { SpecialFunctions::key(engine(), SpecialFunctions::Key::DiGamma); }
void Calculator::Command47_Click() { SpecialFunctions::key(engine(), SpecialFunctions::Key::Gamma); }
void Calculator::Command49_Click() { SpecialFunctions::key(engine(), SpecialFunctions::Key::Erf); }
void Calculator::Command50_Click() { SpecialFunctions::key(engine(), SpecialFunctions::Key::Erfc); }
void Calculator::Command48_Click() { SpecialFunctions::key(engine(), SpecialFunctions::Key::Bernoulli); }
// The Bessel order is passed as the raw text of bn, with no check made here.
void Calculator::cbs_Click(int index) { SpecialFunctions::bessel_key(engine(), index, bn->text()); }
