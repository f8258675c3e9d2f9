/*
 * Implements the plotter's computations that need no widgets: the 100-slot curve store, the x
 * value and label of each row, plot columns worked one row at a time, and the Fourier series text
 * and values. A Plot holds one Column per stored formula plus an optional candidate column for a
 * new formula. A window calls work until done, then reads drawn() and verdict(). Columns are
 * shared pointers, so a Plot built with the last one reuses any column with the same formula, row
 * count, range and separator, and keeps the rows already worked. Every computed double goes
 * through checked.
 */
#include "fg_engine.h"

#include <algorithm>
#include <cmath>

#include "core/expression.h"
#include "core/maths.h"
#include "platform/vbconv.h"

namespace fg_engine {

namespace {
// Turns a non-finite result into no value, so a failing step leaves a gap instead of a drawn
// point.
std::optional<double> checked(double v) {
    if (!vb::finite(v)) return std::nullopt;
    return v;
}
}  // namespace

// ---------------------------------------------------------------- curve store

bool CurveStore::store(const QString& formula) {
    // Slots are scanned in order, so only texts before the first free slot count as duplicates.
    for (QString& s : slots_) {
        if (s == formula) return false;  // stored already, or empty text meeting a free slot
        if (s.isEmpty()) {
            s = formula;
            return true;
        }
    }
    // Reached when every slot holds some other text, that is, when the store is full.
    return false;
}

void CurveStore::clear() {
    for (QString& s : slots_) s.clear();
}

QStringList CurveStore::drawn() const {
    QStringList out;
    for (const QString& s : slots_) {
        // Stops at the first empty slot, so a text stored after a gap is listed by stored() but
        // not drawn.
        if (s.isEmpty()) break;
        out << s;
    }
    return out;
}

QStringList CurveStore::stored() const {
    QStringList out;
    for (const QString& s : slots_)
        if (!s.isEmpty()) out << s;
    return out;
}

void CurveStore::assign(const QStringList& formulas) {
    clear();
    // Entries past slot 100 are dropped. An empty entry leaves a free slot that cuts drawn() short
    // there.
    for (qsizetype i = 0; i < formulas.size() && i < kSlots; ++i) slots_[i] = formulas[i];
}

QString CurveStore::slot(int index) const {
    // Slot numbers start at 1. An index out of range reads as a free slot.
    return index >= 1 && index <= kSlots ? slots_[index - 1] : QString();
}

// ---------------------------------------------------------------- plot

std::optional<double> row_x(int row, int rows, double x1, double x2) {
    if (rows <= 0) return std::nullopt;
    const double n = rows;
    // Weights x1 and x2 by integers that sum to N, and floors to hundredths before dividing. For
    // example, N=4, x1=0, x2=2 gives rows 1 to 4 at 0, 0.5, 1 and 1.5.
    const auto num = checked(std::floor(100.0 * (x1 * (n - row + 1) + x2 * (row - 1))));
    if (!num) return std::nullopt;
    return checked(*num / (100.0 * n));
}

std::optional<double> row_label(double x, int rows) {
    if (rows <= 0) return std::nullopt;
    const double tn = 10.0 * rows;
    // Rounds to a multiple of 1/(10N) at 0.49. With N=200, x=0.00025 gives floor(0.49+0.5)=0, so
    // the label is 0 and not 1/2000.
    const auto num = checked(std::floor(0.49 + tn * x));
    if (!num) return std::nullopt;
    return checked(*num / tn);
}

Column::Column(const QString& formula, int rows, std::optional<double> x1, std::optional<double> x2)
    : formula_(formula), separator_(vb::decimalSeparator()), x1_(x1), x2_(x2), samples_(std::max(0, rows)) {
    // An unreadable range marks every row as worked at once, so done() is true and no row gets a
    // value or a label.
    if (!x1 || !x2) {
        worked_ = static_cast<int>(samples_.size());
        return;
    }
    // The labels at once: the chart shows them before the rows' values.
    for (int r = 1; r <= rows; ++r)
        if (const auto x = row_x(r, rows, *x1, *x2)) samples_[r - 1].label = row_label(*x, rows);
}

bool Column::is(const QString& formula, int rows, std::optional<double> x1, std::optional<double> x2) const {
    return formula == formula_ && rows == static_cast<int>(samples_.size()) && x1 == x1_ && x2 == x2_ &&
           separator_ == vb::decimalSeparator();
}

void Column::work_row() {
    if (done()) return;
    const int rows = static_cast<int>(samples_.size());
    // worked_ is advanced before row_x, so it already holds the 1-based number of this row.
    Sample& s = samples_[worked_++];
    const auto x = row_x(worked_, rows, *x1_, *x2_);
    // A row whose x is not finite stays a gap and is not counted as left for time.
    if (!x) return;
    // evaluate_fx's value, with the reason where there is none.
    const auto n = functions::evaluate_outcome(functions::with_variable(formula_, functions::plain_number(*x)));
    // Any failure other than Undecided (a pole, a domain) is a plain gap.
    if (n) s.value = n->shown().optional();
    else s.left_for_time = n.reason() == numeric::Reason::Undecided;
    // Both flags only ever turn on: one row with a value makes has_value true for good.
    has_value_ = has_value_ || s.value;
    left_for_time_ = left_for_time_ || s.left_for_time;
}

std::vector<Sample> sample_column(const QString& formula, int rows, std::optional<double> x1,
                                  std::optional<double> x2) {
    Column c(formula, rows, x1, x2);
    while (!c.done()) c.work_row();
    return c.samples();
}

Refusal refusal(const QString& formula, std::optional<double> x1, std::optional<double> x2) {
    if (!x1 || !x2) return Refusal::Range;
    // An empty formula passes, because there is no new curve to check, only the stored ones to
    // redraw.
    if (!formula.isEmpty() && !functions::formula_reads(formula)) return Refusal::Unreadable;
    return Refusal::None;
}

Plot::Plot(const QStringList& stored, const QString& formula, int rows, std::optional<double> x1,
           std::optional<double> x2, const Plot* last) {
    // Searches the last plot's stored columns, then its candidate. A formula that has just been
    // stored therefore keeps the rows it had while it was new.
    auto column = [&](const QString& f) {
        if (last) {
            for (const auto& c : last->columns_)
                if (c->is(f, rows, x1, x2)) return c;
            if (last->candidate_ && last->candidate_->is(f, rows, x1, x2)) return last->candidate_;
        }
        return std::make_shared<Column>(f, rows, x1, x2);
    };
    for (const QString& f : stored) columns_.push_back(column(f));
    if (!formula.isEmpty()) candidate_ = column(formula);
}

Column* Plot::next() const {
    if (candidate_ && !candidate_->done()) return candidate_.get();
    // Stored columns are worked in order, each one finished before the next begins.
    for (const auto& c : columns_)
        if (!c->done()) return c.get();
    return nullptr;
}

bool Plot::done() const { return next() == nullptr; }

std::vector<const Column*> Plot::drawn() const {
    std::vector<const Column*> out;
    for (const auto& c : columns_) out.push_back(c.get());
    if (stores_candidate()) out.push_back(candidate_.get());
    return out;
}

Refusal Plot::verdict() const {
    if (candidate_ && !candidate_->has_value())
        return candidate_->left_for_time() ? Refusal::LeftForTime : Refusal::Nowhere;
    for (const Column* c : drawn())
        if (c->left_for_time()) return Refusal::LeftForTime;
    return Refusal::None;
}

// Formats 2.5 and takes the character between its digits: "," under a decimal comma, "." under a
// dot.
QString decimal_token() { return vb::Str(2.5).mid(1, 1); }

const QStringList& function_names() {
    static const QStringList names = {
        "sin",      "cos",     "tan",      "exp",       "log",       "atn",       "abs",     "sgn",
        "sqr",      "rnd",     "int",      "arccos",    "arccosec",  "arccotan",  "arcsec",  "arcsin",
        "cosec",    "cotan",   "harccos",  "harccosec", "harccotan", "harcsec",   "harcsin", "harctan",
        "hcos",     "hcosec",  "hcotan",   "hsec",      "hsin",      "htan",      "sec",
    };
    return names;
}

// ---------------------------------------------------------------- Fourier series

QString coefficient_text(int bar_value) {
    // For a bar value of 15, the result is 1.5 with a dot, whatever separator the user's format
    // gives.
    QString t = vb::Str(bar_value / 10.0);
    Module1::remplace(t, QStringLiteral(","), QStringLiteral("."));
    return t;
}

QString fourier_text(const Coefficients& a, const Coefficients& b) {
    // a0 always leads, even at zero. Only the higher terms are left out when they read as zero.
    QString s = a[0];
    auto term = [](const QString& c, const char* fn, int k) {
        // k=1 writes x and not 1*x. For example, a2 = "0.5" yields +(0.5*cos(2*x)).
        const QString arg = k == 1 ? QStringLiteral("x") : QStringLiteral("%1*x").arg(k);
        return QStringLiteral("+(%1*%2(%3))").arg(c, QLatin1String(fn), arg);
    };
    for (int k = 1; k <= kOrder; ++k) {
        if (vb::Val(a[k]) != 0) s += term(a[k], "cos", k);
        if (vb::Val(b[k]) != 0) s += term(b[k], "sin", k);
    }
    return s;
}

double fourier_sum(const Coefficients& a, const Coefficients& b, double x) {
    // Reads the same texts the formula shows, so the drawn sum matches the formula's coefficients.
    double s = vb::Val(a[0]);
    for (int k = 1; k <= kOrder; ++k) s += vb::Val(a[k]) * std::cos(k * x) + vb::Val(b[k]) * std::sin(k * x);
    return s;
}

std::optional<double> fourier_step(double x1, double x2, int rows) {
    if (rows <= 0) return std::nullopt;
    const double tn = 10.0 * rows;
    // For x1=-10, x2=10 and N=200: tn=2000, floor(2000*0.1)=200, so h=0.1. The step is floored to
    // a multiple of 1/(10N).
    const auto num = checked(std::floor(tn * ((x2 - x1) / rows)));
    if (!num) return std::nullopt;
    return checked(*num / tn);
}

std::vector<Sample> fourier_column(const Coefficients& a, const Coefficients& b, int rows,
                                   std::optional<double> x1, std::optional<double> x2) {
    std::vector<Sample> out(std::max(0, rows));
    if (!x1 || !x2) return out;
    const auto h = fourier_step(*x1, *x2, rows);
    if (!h) return out;
    // Starting one step early and adding h before each row puts row 1 at x1. Unlike row_x, the
    // rows build up their rounding by repeated addition.
    double x = *x1 - *h;
    for (int r = 1; r <= rows; ++r) {
        x += *h;
        out[r - 1].value = checked(fourier_sum(a, b, x));
        out[r - 1].label = row_label(x, rows);
    }
    return out;
}

}  // namespace fg_engine
