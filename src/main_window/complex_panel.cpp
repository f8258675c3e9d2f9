// The complex numbers panel of page 1: A and B, eight operations, the result in Cartesian and
// polar form, wired to complex_steps.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calculator.h"
#include "calculator/calc_engine.h"
#include "calculator/complex_steps.h"
#include "widgets.h"

namespace {
// Under the hyperbolic keys of page 1 (page coordinates, twips).
constexpr int kLeft = 4740, kTop = 1710, kRow = 345, kBoxH = 315, kBoxW = 825;
// The keys start at 7650, so a row's trailing caption, which is kKeysLeft - kLeft - 2055 = 855
// twips wide, ends exactly where the first key column begins.
constexpr int kKeysLeft = 7650, kKeyW = 480, kKeyStep = 510;
}  // namespace

// Builds two input rows, a result label and two result rows, then kButtons operation keys; each
// key passes its own index to fcpl_Click.
void Calculator::build_complex_panel() {
    lbl_complexes = add(new QLabel(QStringLiteral("Complexes (a+ib)"), page_1), QStringLiteral("lbl_complexes"));
    place(lbl_complexes, kLeft, kTop, 2400, 255);
    auto label = [this](const QString& text, int left, int top, int width) {
        // The name takes its index from the current size of lbl_complex before the push, so
        // captions are named lbl_complex(0), lbl_complex(1)… in creation order.
        auto* l = add(new QLabel(text, page_1), QStringLiteral("lbl_complex(%1)").arg(lbl_complex.size()));
        place(l, left, top, width, kBoxH);
        lbl_complex.push_back(l);
        return l;
    };
    auto box = [this](const QString& name, int left, int top) {
        auto* e = add(new QLineEdit(page_1), name);
        place(e, left, top, kBoxW, kBoxH);
        return e;
    };
    // One row: a name, a box, a joining sign, a box, and a caption after it.
    auto row = [&](const QString& name, QLineEdit*& a, const QString& an, const QString& sign, QLineEdit*& b,
                   const QString& bn, const QString& after, int top) {
        // Row layout in twips from kLeft: name 0–135, first box 135–960, sign 960–1215, second box
        // 1215–2040, caption from 2055.
        label(name, kLeft, top, 135)->setAlignment(Qt::AlignCenter);
        a = box(an, kLeft + 135, top);
        label(sign, kLeft + 960, top, 255)->setAlignment(Qt::AlignCenter);
        b = box(bn, kLeft + 1215, top);
        if (!after.isEmpty()) label(after, kLeft + 2055, top, kKeysLeft - kLeft - 2055);
    };
    // With kTop = 1710, the first row stands at 1980, below the 255-high title.
    const int r0 = kTop + 270;
    row(QStringLiteral("A"), a1, QStringLiteral("a1"), QStringLiteral("+ i"), b1, QStringLiteral("b1"), QString(), r0);
    row(QStringLiteral("B"), a2, QStringLiteral("a2"), QStringLiteral("+ i"), b2, QStringLiteral("b2"), QString(),
        r0 + kRow);
    label(QStringLiteral("Résultat"), kLeft, r0 + 2 * kRow, 1200);
    // The "Résultat" label sits at r0 + 690 = 2670, and the Cartesian result row follows 255
    // lower, at 2925.
    const int r3 = r0 + 2 * kRow + 255;
    row(QStringLiteral("A"), rac, QStringLiteral("rac"), QStringLiteral("+ i"), rbc, QStringLiteral("rbc"),
        QStringLiteral("Complexe"), r3);
    row(QStringLiteral("ρ"), rap, QStringLiteral("rap"), QStringLiteral("θ"), rbp, QStringLiteral("rbp"),
        QStringLiteral("Polaire"), r3 + kRow);

    // The operations in two columns to the right of the boxes.
    const auto& captions = complex_steps::captions();
    fcpl.assign(complex_steps::kButtons, nullptr);
    // Each entry gives {row, column} for key i, so the key order differs from the grid order. For
    // example, key 6 lands at row 0, column 1, beside key 0, and key 7 pairs with key 5 on row 3.
    const int order[complex_steps::kButtons][2] = {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {0, 1}, {3, 1}};
    for (int i = 0; i < complex_steps::kButtons; ++i) {
        auto* b = add(new QPushButton(captions[i], page_1), QStringLiteral("fcpl(%1)").arg(i));
        place(b, kKeysLeft + kKeyStep * order[i][1], r0 + kRow * order[i][0], kKeyW, kBoxH);
        fit_caption(b);
        // i is captured by value, so each key keeps its own index after the loop ends.
        connect(b, &QPushButton::clicked, this, [this, i] { fcpl_Click(i); });
        fcpl[i] = b;
    }
}

void Calculator::fcpl_Click(int index) {
    const complex_steps::Result r =
        complex_steps::compute(index, a1->text(), b1->text(), a2->text(), b2->text(), engine().angle_mode() == 1);
    // The pointers refer into r, which lives until the end of the method, so they stay valid
    // through the loop.
    const std::pair<QLineEdit*, const QString*> boxes[] = {{rac, &r.rac}, {rbc, &r.rbc}, {rap, &r.rap}, {rbp, &r.rbp}};
    for (const auto& [box, text] : boxes) {
        box->setText(*text);
        // Moving the cursor to 0 shows the start of a long result rather than its end.
        box->setCursorPosition(0);
    }
    // The reason is shown only when the result carries one, after all four boxes have been filled.
    if (r.reason) reason_message(*r.reason);
}
