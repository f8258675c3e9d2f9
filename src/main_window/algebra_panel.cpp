// The equation solver of the full window, and the line and parabola and statistics panels of
// page 1, wired to algebra_tools.
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "calculator.h"
#include "calculator/algebra_tools.h"
#include "calculator/calc_engine.h"
#include "core/maths.h"
#include "widgets.h"

namespace {
// The solver in its region at the foot of the full window (window coordinates, twips).
constexpr int kEqLeft = 60, kEqTop = 7620, kEqRow = 375, kEqBoxW = 1080, kBoxH = 315;
// Page 1: the line and parabola under the combinatorics box; the statistics under the complex
// panel (page coordinates).
constexpr int kCurveLeft = 1140, kCurveTop = 1860, kCurveRow = 345;
constexpr int kStatLeft = 4740, kStatTop = 3660;

// A text box that reports clicks.
class ClickBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> onClick;

protected:
    // The base handler runs first, so the cursor or selection the click makes is in place before
    // onClick. Only left-button releases call it, and an unset onClick is skipped.
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLineEdit::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && onClick) onClick();
    }
};
}  // namespace

void Calculator::build_algebra_panel() {
    // ---- solver: a x³ + b x² + c x + d = 0, and its roots
    auto eq_label = [this](const QString& text, int left, int top, int width) {
        // Each label is named by its index in lbl_equation at the time it is added, giving
        // lbl_equation(0), lbl_equation(1) and so on in creation order.
        auto* l = add(new QLabel(text), QStringLiteral("lbl_equation(%1)").arg(lbl_equation.size()));
        place(l, left, top, width, kBoxH);
        lbl_equation.push_back(l);
    };
    // Adds and places a box that already exists, so the same helper takes both the ClickBox root
    // boxes and the plain ones.
    auto eq_box = [this](QLineEdit* e, const QString& name, int left, int top, int width) {
        add(e, name);
        place(e, left, top, width, kBoxH);
        return e;
    };
    const char* powers[] = {"x³ +", "x² +", "x +", "= 0"};
    QLineEdit** coefs[] = {&ea, &eb, &ec, &ed};
    const char* coef_names[] = {"ea", "eb", "ec", "ed"};
    int left = kEqLeft;
    // Each step lays a 1080-twip coefficient box, a 60-twip gap and a 540-twip power label, so the
    // four steps end at 60 + 4 x 1680 = 6780, where the Ok button goes.
    for (int i = 0; i < 4; ++i) {
        *coefs[i] = eq_box(new QLineEdit, QLatin1String(coef_names[i]), left, kEqTop, kEqBoxW);
        left += kEqBoxW + 60;
        eq_label(QString::fromUtf8(powers[i]), left, kEqTop, 540);
        left += 540;
    }
    Command24 = add(new QPushButton(QStringLiteral("Ok")), QStringLiteral("Command24"));
    place(Command24, left, kEqTop, 600, kBoxH);
    const int roots = kEqTop + kEqRow;
    eq_label(QStringLiteral("x ="), kEqLeft, roots, 400);
    // Only the first two roots report clicks, which copy a real root into the readout; er3 is a
    // plain box.
    auto* r1box = new ClickBox;
    auto* r2box = new ClickBox;
    r1box->onClick = [this] { er1_Click(); };
    r2box->onClick = [this] { er2_Click(); };
    // The three root boxes are 2400 wide and 60 twips apart, starting at x 510.
    er1 = eq_box(r1box, QStringLiteral("er1"), kEqLeft + 450, roots, 2400);
    er2 = eq_box(r2box, QStringLiteral("er2"), kEqLeft + 2910, roots, 2400);
    er3 = eq_box(new QLineEdit, QStringLiteral("er3"), kEqLeft + 5370, roots, 2400);

    // ---- line and parabola on page 1
    const QString tip = QStringLiteral("Calcul d'une droite ou d'une conique avec 2 ou trois points");
    // Every curve label and box carries the same tool tip; tip is captured by reference and used
    // only while this function runs.
    auto c_label = [this, &tip](const QString& text, int left, int top, int width) {
        auto* l = add(new QLabel(text, page_1), QStringLiteral("lbl_curves(%1)").arg(lbl_curves.size()));
        l->setToolTip(tip);
        place(l, left, top, width, kBoxH);
        lbl_curves.push_back(l);
        return l;
    };
    auto c_box = [this, &tip](const QString& name, int left, int top, int width) {
        auto* e = add(new QLineEdit(page_1), name);
        e->setToolTip(tip);
        place(e, left, top, width, kBoxH);
        return e;
    };
    // Points in two columns of x and y, one row a point.
    QLineEdit** px[] = {&x1, &x2, &x3};
    QLineEdit** py[] = {&y1, &y2, &y3};
    // Row i sits at 1860 + 345 i, with the x label at 1140, its box at 1380, the y label at 1980
    // and its box at 2220.
    for (int i = 0; i < 3; ++i) {
        const int top = kCurveTop + kCurveRow * i;
        const QString n = QString::number(i + 1);
        c_label(QStringLiteral("x") + n, kCurveLeft, top, 240);
        *px[i] = c_box(QStringLiteral("x") + n, kCurveLeft + 240, top, 540);
        c_label(QStringLiteral("y") + n, kCurveLeft + 840, top, 240);
        *py[i] = c_box(QStringLiteral("y") + n, kCurveLeft + 1080, top, 540);
    }
    // The buttons take the fourth row, 1860 + 3 x 345 = 2895, with Calc under the x column and CL
    // under the y column.
    const int buttons = kCurveTop + kCurveRow * 3;
    Command33 = add(new QPushButton(QStringLiteral("Calc"), page_1), QStringLiteral("Command33"));
    place(Command33, kCurveLeft + 240, buttons, 540, kBoxH);
    Command40 = add(new QPushButton(QStringLiteral("CL"), page_1), QStringLiteral("Command40"));
    place(Command40, kCurveLeft + 1080, buttons, 540, kBoxH);
    for (QPushButton* b : {Command33, Command40}) b->setToolTip(tip);

    // The line's results to the right of the points.
    const int rl = kCurveLeft + 1740, rw = 1800;
    c_label(QStringLiteral("y=ax+b"), rl, kCurveTop, rw);
    da = c_box(QStringLiteral("da"), rl, kCurveTop + kCurveRow, 870);
    db = c_box(QStringLiteral("db"), rl + 930, kCurveTop + kCurveRow, 870);
    c_label(QStringLiteral("y=0 => x="), rl, kCurveTop + kCurveRow * 2, 1020);
    xx3 = c_box(QStringLiteral("xx3"), rl + 1020, kCurveTop + kCurveRow * 2, rw - 1020);
    // The angle in radians takes the row's width, so that its 15 digits read whole; its
    // degrees follow under its end.
    c_label(QStringLiteral("θ"), rl, kCurveTop + kCurveRow * 3, 180);
    dt = c_box(QStringLiteral("dt"), rl + 180, kCurveTop + kCurveRow * 3, rw - 180);
    c_label(QStringLiteral("Rd"), rl + 960, kCurveTop + kCurveRow * 4, 240);
    dtd = c_box(QStringLiteral("dtd"), rl + 1200, kCurveTop + kCurveRow * 4, rw - 1200);
    // The parabola on a row of its own, under the angle's degrees.
    const int par = kCurveTop + kCurveRow * 5 + 90;
    c_label(QStringLiteral("y=ax²+bx+c"), kCurveLeft, par, 1500);
    da2 = c_box(QStringLiteral("da2"), kCurveLeft, par + kCurveRow - 60, 1080);
    db2 = c_box(QStringLiteral("db2"), kCurveLeft + 1140, par + kCurveRow - 60, 1080);
    dc2 = c_box(QStringLiteral("dc2"), kCurveLeft + 2280, par + kCurveRow - 60, 1080);

    // ---- statistics on page 1
    lbl_stats = add(new QLabel(QStringLiteral("Statistiques (sur le contenu de la liste Mémoire)"), page_1),
                    QStringLiteral("lbl_stats"));
    place(lbl_stats, kStatLeft, kStatTop, 3900, 255);
    // The long title takes a smaller font rather than losing its end.
    QFont f = lbl_stats->font();
    // Pinning the font to its current pixel size lets the loop shrink it one pixel at a time; it
    // stops at 8 pixels even if the title still overflows.
    f.setPixelSize(QFontInfo(f).pixelSize());
    while (f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(lbl_stats->text()) > lbl_stats->width())
        f.setPixelSize(f.pixelSize() - 1);
    lbl_stats->setFont(f);
    // s1 = 3930 and s2 = 4275: first the count and mean row, then the regression row.
    const int s1 = kStatTop + 270, s2 = s1 + kCurveRow;
    mnb = add(new QLineEdit(page_1), QStringLiteral("mnb"));
    place(mnb, kStatLeft, s1, 540, kBoxH);
    lbl_mnb = add(new QLabel(QStringLiteral("points"), page_1), QStringLiteral("lbl_mnb"));
    place(lbl_mnb, kStatLeft + 600, s1, 600, kBoxH);
    lbl_ma = add(new QLabel(QStringLiteral("Moyenne"), page_1), QStringLiteral("lbl_ma"));
    place(lbl_ma, kStatLeft + 1260, s1, 900, kBoxH);
    ma = add(new QLineEdit(page_1), QStringLiteral("ma"));
    place(ma, kStatLeft + 2160, s1, 1680, kBoxH);
    lbl_regression = add(new QLabel(QStringLiteral("Régression (ax+b)"), page_1), QStringLiteral("lbl_regression"));
    place(lbl_regression, kStatLeft, s2, 1680, kBoxH);
    ra = add(new QLineEdit(page_1), QStringLiteral("ra"));
    place(ra, kStatLeft + 1680, s2, 780, kBoxH);
    rb = add(new QLineEdit(page_1), QStringLiteral("rb"));
    place(rb, kStatLeft + 2520, s2, 780, kBoxH);
    Command8 = add(new QPushButton(QStringLiteral("Calc"), page_1), QStringLiteral("Command8"));
    place(Command8, kStatLeft + 3360, s2, 540, kBoxH);

    // Buttons with no argument share one connect loop; the root boxes are wired through their
    // onClick above.
    const std::pair<QPushButton*, void (Calculator::*)()> plain[] = {
        {Command24, &Calculator::Command24_Click},
        {Command33, &Calculator::Command33_Click},
        {Command40, &Calculator::Command40_Click},
        {Command8, &Calculator::Command8_Click},
    };
    for (const auto& [button, handler] : plain) connect(button, &QPushButton::clicked, this, handler);
}

// solution fills three texts for the root boxes; when it also gives a reason, reason_message shows
// it after the boxes are written.
void Calculator::Command24_Click() {
    const algebra_tools::Solution s = algebra_tools::solution(ea->text(), eb->text(), ec->text(), ed->text());
    er1->setText(s.boxes[0]);
    er2->setText(s.boxes[1]);
    er3->setText(s.boxes[2]);
    if (s.reason) reason_message(*s.reason);
}

namespace {
// A root box to the readout, unless it holds a complex root.
void root_to_readout(CalcEngine& eng, const QString& root) {
    // A root holding 'i' is complex and leaves the readout as it was.
    if (root.contains(QLatin1Char('i'))) return;
    QString t = root;
    // The boxes use '.', so the text first takes the engine's decimal separator; for example, 1.5
    // becomes 1,5 when that separator is a comma.
    Module1::remplace(t, QStringLiteral("."), eng.dec_sep());
    eng.set_display(t);
    eng.set_last_key(QStringLiteral("NUMS"));
}
}  // namespace

void Calculator::er1_Click() { root_to_readout(engine(), er1->text()); }
void Calculator::er2_Click() { root_to_readout(engine(), er2->text()); }

void Calculator::Command33_Click() {
    const algebra_tools::Curves c =
        algebra_tools::curves({x1->text(), y1->text(), x2->text(), y2->text(), x3->text(), y3->text()});
    const std::pair<QLineEdit*, const QString*> boxes[] = {
        {da, &c.da}, {db, &c.db}, {xx3, &c.xx3}, {dt, &c.dt}, {dtd, &c.dtd}, {da2, &c.da2}, {db2, &c.db2}, {dc2, &c.dc2},
    };
    for (const auto& [box, text] : boxes) {
        box->setText(*text);
        box->setCursorPosition(0);  // long numbers show their start
    }
    // For a parabola, the solver's boxes get 0 x³ + a x² + b x + c = 0 from the parabola's
    // coefficients, so the two panels show the same equation.
    if (c.parabola) {
        ea->setText(QStringLiteral("0"));
        eb->setText(da2->text());
        ec->setText(db2->text());
        ed->setText(dc2->text());
        // The roots of the equation the boxes show.
        er1->setText(c.roots[0]);
        er2->setText(c.roots[1]);
        er3->setText(c.roots[2]);
    }
    if (c.reason) reason_message(*c.reason);
}

void Calculator::Command40_Click() {
    // Clears only the six point boxes; the results stay until the next Calc.
    for (QLineEdit* e : {x1, x2, x3, y1, y2, y3}) e->clear();
}

void Calculator::Command8_Click() {
    // The statistics run on the engine's memory list, not on the page's boxes.
    const algebra_tools::Stats s = algebra_tools::statistics(engine().memory());
    mnb->setText(s.mnb);
    ma->setText(s.ma);
    ra->setText(s.ra);
    rb->setText(s.rb);
    if (s.reason) reason_message(*s.reason);
}
