// The Taylor series panel on page 2: the formula, the point, the precision, the seven
// coefficients and the polynomial, "Calc" and "Graphe" (which draws both in the plotter).
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "calculator.h"
#include "calculator/taylor_engine.h"
#include "core/box_messages.h"
#include "core/outcome.h"
#include "core/translation.h"
#include "platform/dialogs.h"
#include "platform/hooks.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/vbconv.h"
#include "tools/plotter/fg.h"
#include "widgets.h"

namespace {

// The panel's band at the foot of page 2 (page coordinates, twips).
constexpr int kLeft = 1140, kTop = 2700, kRow = 375, kLabelW = 2580, kBoxX = 3780;
constexpr int kBoxW = 930, kBoxStep = 975, kBoxLeft = 1815;

// A text box that reports double clicks.
class FormulaBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> onDblClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QLineEdit::mouseDoubleClickEvent(e);
        if (onDblClick) onDblClick();
    }
};

// Says why a formula has no expansion at the point, as the calculator says its errors.
void say(taylor::Failure failure) {
    QString text;
    switch (failure) {
    case taylor::Failure::Unreadable: text = QStringLiteral("Fonction incorrecte"); break;
    case taylor::Failure::Undefined: text = numeric::reason_text(numeric::Reason::Undefined); break;
    case taylor::Failure::NoDerivative: text = QStringLiteral("La fonction n'a pas de dérivée en ce point"); break;
    default: text = QStringLiteral("Coefficients trop grands"); break;
    }
    vb::MsgBox(Module1::trad(QString(), text), vb::vbOKOnly);
}

// The point's box does not hold a number.
void say_no_point() { Module1::say_bad_number(); }

}  // namespace

void Calculator::build_taylor() {
    make_region(p_2, "region_taylor", 1080, 2640, 7560, 1740);
    auto label = [this](const QString& text, const QString& name, int left, int top, int width) {
        auto* l = add(new QLabel(text, p_2), name);
        place(l, left, top + 45, width, 255);
        return l;
    };
    auto box = [this](QLineEdit* e, const QString& name, int left, int top, int width) {
        add(e, name);
        place(e, left, top, width, 315);
        return e;
    };

    lbl_taylor_f =
        label(QStringLiteral("Entrez une fonction y =  f(x) :"), QStringLiteral("lbl_taylor_f"), kLeft, kTop, kLabelW);
    auto* formula = new FormulaBox(p_2);
    formula->onDblClick = [this] { f1_DblClick(); };
    f1 = box(formula, QStringLiteral("f1"), kBoxX, kTop, 6840 - kBoxX);
    Command55 = add(new QPushButton(QStringLiteral("Calc"), p_2), QStringLiteral("Command55"));
    place(Command55, 6900, kTop, 780, 315);
    Command54 = add(new QPushButton(QStringLiteral("Graphe"), p_2), QStringLiteral("Command54"));
    place(Command54, 7740, kTop, 840, 315);

    const int row2 = kTop + kRow;
    lbl_taylor_x =
        label(QStringLiteral("Série de Taylor autour de x="), QStringLiteral("lbl_taylor_x"), kLeft, row2, kLabelW);
    tx = box(new QLineEdit(p_2), QStringLiteral("tx"), kBoxX, row2, 900);
    lbl_precision = label(QStringLiteral("Précision :"), QStringLiteral("lbl_precision"), 4800, row2, 900);
    pta = add(new ScrollBar(Qt::Horizontal, p_2), QStringLiteral("pta"));
    pta->setMin(taylor::kPrecisionMin);
    pta->setMax(taylor::kPrecisionMax);
    pta->setValue(taylor::kPrecisionMin);
    pta->setLargeChange(10);
    place(pta, 5700, row2 + 30, 2880, 255);

    const int row3 = row2 + kRow;
    lbl_degre = label(QStringLiteral("Degré"), QStringLiteral("lbl_degre"), kLeft, row3 + 180, 660);
    for (int j = 0; j <= taylor::kDegree; ++j) {
        auto* l = add(new QLabel(QString::number(j), p_2), QStringLiteral("lbl_ct(%1)").arg(j));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        place(l, kBoxLeft + kBoxStep * j, row3 - 15, kBoxW, 210);
        lbl_ct.push_back(l);
        const QString name = QStringLiteral("ct(%1)").arg(j);
        ct.push_back(box(new QLineEdit(p_2), name, kBoxLeft + kBoxStep * j, row3 + 195, kBoxW));
    }

    const int row4 = row3 + 195 + kRow;
    lbl_rt = label(QStringLiteral("y ="), QStringLiteral("lbl_rt"), kLeft, row4 - 15, 660);
    rt = box(new QLineEdit(p_2), QStringLiteral("rt"), kBoxLeft, row4, kBoxStep * 6 + kBoxW);

    connect(Command55, &QPushButton::clicked, this, &Calculator::Command55_Click);
    connect(Command54, &QPushButton::clicked, this, &Calculator::Command54_Click);
}

void Calculator::load_taylor() {
    // The plotter writes each curve it draws into f1; the window may be gone by then.
    hooks::calculator_f1 = [w = QPointer<Calculator>(this)](const QString& formula) {
        if (w && w->f1->text() != formula) w->f1->setText(formula);
    };
}

void Calculator::f1_DblClick() { f1->setText(QStringLiteral("exp(-(x^2))")); }

void Calculator::Command55_Click() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    for (QLineEdit* b : ct) b->clear();
    const QString formula = f1->text();
    const std::optional<double> x0 = taylor::read_point(tx->text());
    if (!x0) {
        rt->clear();
        QGuiApplication::restoreOverrideCursor();
        say_no_point();
        return;
    }
    // The precision bar stays on the panel but the coefficients are exact without it.
    const taylor::Expansion e = taylor::expand(formula, *x0);
    tx->setText(e.tx);
    // The boxes show their texts from the start, as long numbers and formulas matter there.
    for (int j = 0; j <= taylor::kDegree; ++j) {
        ct[j]->setText(e.boxes[j]);
        ct[j]->setCursorPosition(0);
    }
    rt->setText(e.text);
    rt->setCursorPosition(0);
    QGuiApplication::restoreOverrideCursor();
    if (e.failure != taylor::Failure::None) say(e.failure);
}

void Calculator::Command54_Click() {
    // Read first: the plotter writes into f1 as soon as it draws.
    const QString formula = f1->text();
    const std::optional<double> point = taylor::read_point(tx->text());
    if (!point) {
        say_no_point();
        return;
    }
    const double x0 = *point;
    // No polynomial to draw beside the function.
    if (const taylor::Failure failure = taylor::expand(formula, x0).failure; failure != taylor::Failure::None) {
        say(failure);
        return;
    }
    Forms::show(QStringLiteral("fg"));
    const QPointer<fg> g = qobject_cast<fg*>(Forms::find(QStringLiteral("fg")));
    if (!g) return;
    g->x1->setText(vb::Str(x0 - 1));
    g->x2->setText(vb::Str(x0 + 1));
    const QPointer<Calculator> self(this);
    // The function, then the polynomial; either window may be closed while events run.
    for (int step = 0; step < 2; ++step) {
        if (!g || g->closed() || !self) return;
        g->f1->setPlainText(step == 0 ? formula : rt->text());
        vb::DoEvents();
        if (!g || g->closed()) return;
        g->Command1_Click();
        vb::DoEvents();
    }
}
