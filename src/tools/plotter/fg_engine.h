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
// new formula does not read or fails at every point, is refused (see `refusal`).
#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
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

// One row of a column to draw: no value leaves a gap, no label leaves the label.
struct Sample {
    std::optional<double> value;
    std::optional<double> label;
};

// The processor time a column's values may take: a row begun past it has no value.
inline constexpr std::chrono::milliseconds kColumnTime{300};

// The column of `formula` over the range, each row evaluated on its own (functions::evaluate_fx,
// with a text's time); x1 or x2 missing (unreadable) gives rows without values or labels. A row
// that fails, or is not decided in its time, has no value; so has every row begun past
// kColumnTime, so that a column of such rows never holds the window.
std::vector<Sample> sample_column(const QString& formula, int rows, std::optional<double> x1,
                                  std::optional<double> x2);

// Why a plot is refused: its range does not read, or the formula it would store does not
// read or has no value at any point of the range. `column`, when given, receives the formula's
// column as sampled to tell it (empty where it was not), for the plot to draw without working
// its rows again.
enum class Refusal { None, Range, Unreadable, Nowhere };
Refusal refusal(const QString& formula, int rows, std::optional<double> x1, std::optional<double> x2,
                std::vector<Sample>* column = nullptr);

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
