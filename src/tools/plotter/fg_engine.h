#pragma once
// The plotter's computations, without widgets: the store of curves, the x values and row
// labels of a plot, and the Fourier series panel's text and values.
//
// Plot of N rows over [x1, x2] (row r from 1 to N):
//   x(r)     = Int(100 * (x1 * (N - r + 1) + x2 * (r - 1))) / (100 * N)
//   label(r) = Int(0.49 + 10 * N * x(r)) / (10 * N)
// so the points run from x1 in steps of (x2 - x1) / N and stop one step before x2; the label
// rounds with 0.49, not 0.5, as the plotter always did.
//
// Fourier series of order 6: s(x) = a0 + sum over k = 1..6 of (ak cos(kx) + bk sin(kx)),
// over x1 - h + r h (r = 1..N, by repeated addition) with h = Int(10 N (x2 - x1) / N) / (10 N).
//
// A computation that fails (a point where the formula fails, a non-finite value) gives no
// value: the caller leaves a gap in the curve there. A plot whose range does not read, or whose
// new formula does not read or fails at every point, is refused (see `Refusal`).
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace fg_engine {

inline constexpr int kSlots = 100;

// The stored curves: slots 1 to 100, an empty text is a free slot.
class CurveStore {
public:
    // Stores `formula` in the first free slot unless some slot before it holds the same text
    // (exact, case-sensitive). An empty text is never stored; nothing is stored when full.
    bool store(const QString& formula);
    void clear();
    // The formulas drawn: slots from 1 up to the first empty one.
    QStringList drawn() const;
    // Every non-empty slot, in slot order (what the curve list shows).
    QStringList stored() const;
    // Forgets all and stores `formulas` in slots 1, 2, ... (at most 100).
    void assign(const QStringList& formulas);
    QString slot(int index) const;  // 1..100; empty outside

private:
    std::array<QString, kSlots> slots_;
};

std::optional<double> row_x(int row, int rows, double x1, double x2);
std::optional<double> row_label(double x, int rows);

// One row of a column to draw: no value leaves a gap, no label leaves the label. A row left for
// time has no value either, but is no gap of the formula's: the plot says it.
struct Sample {
    std::optional<double> value;
    std::optional<double> label;
    bool left_for_time = false;  // no enclosure decided its value within a text's time
};

// The column of `formula` over the range, worked a row at a time so that a window can draw its
// rows as they come and answer between them. Each row is its own text with its own time
// (functions::kTextTime): a row has no value where the formula fails there (a pole, a domain, an
// overflow) or where no enclosure decides its value in that time (left for time). x1 or x2
// missing (unreadable) gives rows without values or labels.
class Column {
public:
    Column(const QString& formula, int rows, std::optional<double> x1, std::optional<double> x2);
    // Whether this is the column of `formula` over that range as the session reads it now: the
    // same text, rows and range, and the same decimal separator to read the text with.
    bool is(const QString& formula, int rows, std::optional<double> x1, std::optional<double> x2) const;
    const QString& formula() const { return formula_; }
    int worked() const { return worked_; }  // rows worked, from the first; every label is known
    bool done() const { return worked_ >= static_cast<int>(samples_.size()); }
    void work_row();  // works the next row
    const std::vector<Sample>& samples() const { return samples_; }
    bool has_value() const { return has_value_; }
    bool left_for_time() const { return left_for_time_; }

private:
    QString formula_, separator_;
    std::optional<double> x1_, x2_;
    std::vector<Sample> samples_;
    int worked_ = 0;
    bool has_value_ = false, left_for_time_ = false;
};

// The whole column at once.
std::vector<Sample> sample_column(const QString& formula, int rows, std::optional<double> x1,
                                  std::optional<double> x2);

// Why a plot is refused, or what it says once worked: its range does not read; the formula it
// would store does not read, or has no value at any point of the range where every point was
// decided (Nowhere); some rows drawn were left for time (LeftForTime: never said as undefined).
enum class Refusal { None, Range, Unreadable, Nowhere, LeftForTime };
// What is known before any row: the range and the new formula's text (empty: none to check).
Refusal refusal(const QString& formula, std::optional<double> x1, std::optional<double> x2);

// One plot: the columns of the stored formulas, in order, and a new formula's column, which is
// worked first since it decides whether the formula is stored and drawn after them (it is once
// a row of it has a value). A column the last plot began for the same formula and range is
// taken over as far as it was worked, never worked again.
class Plot {
public:
    Plot(const QStringList& stored, const QString& formula, int rows, std::optional<double> x1,
         std::optional<double> x2, const Plot* last = nullptr);
    // Works rows until `enough` says so (asked after each row) or every row is worked.
    template <class Enough>
    void work(Enough enough) {
        while (Column* c = next()) {
            c->work_row();
            if (enough()) return;
        }
    }
    bool done() const;
    // The columns to draw: the stored formulas', then the new one's once it has a value.
    std::vector<const Column*> drawn() const;
    const Column* candidate() const { return candidate_.get(); }
    bool stores_candidate() const { return candidate_ && candidate_->has_value(); }
    // What the plot says once done: the new formula refused (Nowhere, or LeftForTime where some
    // of its rows were left for time and none has a value), else LeftForTime where a drawn row
    // was; None otherwise.
    Refusal verdict() const;

private:
    Column* next() const;
    std::vector<std::shared_ptr<Column>> columns_;
    std::shared_ptr<Column> candidate_;
};

// The decimal-separator token: the second character of 2.5 in the user's number format.
QString decimal_token();

// The names of the function list, in order.
const QStringList& function_names();

struct Example {
    const char* formula;
    double from, to;
};
inline constexpr std::array<Example, 7> kExamples{{
    {"sin(x)+sin(sqrt(2)*x)", -9, 15},
    {"1/x", -5, 5},
    {"sin(x)", -5, 5},
    {"log(x)", 0.01, 5},
    {"(3*x^3)+(2*x^2)-(5*x)+3", -2.5, 2},
    {"(1/x) + (7*x +2) +(5*sin(x*4))", -3, 3},
    {"exp(-(x^2))", -3, 3},
}};

// ---------------------------------------------------------------- Fourier series

inline constexpr int kOrder = 6;
// Coefficient boxes: index 0..6 for a, 1..6 for b (b[0] unused).
using Coefficients = std::array<QString, kOrder + 1>;

// A scroll bar's value / 10 in the user's number format, every "," then made ".".
QString coefficient_text(int bar_value);
// "a0" then "+(ak*cos(kx))" and "+(bk*sin(kx))" for each non-zero coefficient, a1 b1 a2 b2 ...
QString fourier_text(const Coefficients& a, const Coefficients& b);
// The sum at x with the coefficients read back from their texts by the dot reader.
double fourier_sum(const Coefficients& a, const Coefficients& b, double x);
std::optional<double> fourier_step(double x1, double x2, int rows);
// The series over the range; x1 or x2 missing gives rows without values or labels.
std::vector<Sample> fourier_column(const Coefficients& a, const Coefficients& b, int rows,
                                   std::optional<double> x1, std::optional<double> x2);

}  // namespace fg_engine
