#pragma once
// Number conversions: general text, the dot reader,
// the user-format reader, half-even rounding and Format patterns.
// Engine code may include this header: it pulls in QtCore only.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace vb {

// The user's decimal separator (from the default QLocale).
QString decimalSeparator();

// General conversion: 15 significant digits, user's separator, no grouping,
// exponent form from 1E15 up and below 1E-4, never "-0".
QString Str(double v);
// The same for single-precision values: 7 digits, exponent form from 1E7.
QString StrSingle(float v);
// General conversion with "." whatever the locale (for texts read back by Val).
QString StrDot(double v);
// 15 significant digits in the user's format, never in exponent form ("0.00005").
QString StrPlain(double v);

// Dot reader: "." only, blanks skipped anywhere, stops at the first unreadable
// character; 0 when nothing reads. nullopt only when the number overflows.
std::optional<double> ValChecked(const QString& s);
double Val(const QString& s);
// The dot reader that also takes `sep` (the user's decimal separator by default), so that
// numbers written in the user's format read back.
std::optional<double> ValUser(const QString& s, const QString& sep = decimalSeparator());

// User-format conversion: fails on empty or malformed text. "." is a decimal separator
// as well where the user's is another one; grouping is never read.
std::optional<double> CDbl(const QString& s);
bool IsNumeric(const QString& s);

// The number a box holds, for every window: its whole text in the user's format (CDbl).
// nullopt when the text is not a number, so that no result is computed from 0 or from the
// digits before a stray character. A blank box fails too, unless the window takes a blank box
// as 0 (a missing coefficient, an empty minutes box).
enum class Blank { Fails, IsZero };
std::optional<double> read_box(const QString& text, Blank blank = Blank::Fails);

// Half-even rounding to `decimals` places.
double Round(double v, int decimals = 0);
std::optional<int16_t> CInt(double v);
std::optional<int32_t> CLng(double v);
inline double Int(double v);
inline double Fix(double v);

// Format with a digit pattern: "0" always shown, "#" when significant,
// "." the user's separator; rounded half away from zero at the last place.
QString Format(double v, const QString& pattern);

// Tests: called with each NaN or infinity handed to Str, StrSingle, StrDot, StrPlain or Format,
// which write such a value as "0" or as the bare pattern (a value that should never get there).
void setNonFiniteTextHook(std::function<void(double)> hook);

// Finite check used before anything reaches a control, a file or a setting.
inline bool finite(double v) { return v == v && v - v == 0.0; }
// The value when it is finite, else a failure.
inline std::optional<double> checked(double v) { return finite(v) ? std::optional<double>(v) : std::nullopt; }

}  // namespace vb

#include <cmath>
inline double vb::Int(double v) { return std::floor(v); }
inline double vb::Fix(double v) { return std::trunc(v); }
