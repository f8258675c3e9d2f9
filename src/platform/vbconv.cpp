/*
 * Converts between doubles and text without the C library's number functions, which follow the
 * session's locale. std::to_chars and std::from_chars do the digit work, and the locale supplies
 * only the decimal separator. decompose gives the significant digits and exponent that general
 * (behind the Str functions) and Format lay out. The decimal readers ValChecked and CDbl each
 * build a plain "[sign]digits[.digits][e[sign]digits]" string for readDot, which gives infinity on
 * overflow so that they return nullopt. A non-finite value handed to a writer is reported to an
 * optional hook before it is written as "0" or as the bare pattern.
 */
#include "vbconv.h"

#include <QLocale>
#include <charconv>
#include <cfenv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace vb {

// QLocale() is the default locale at the time of the call, so a new default takes effect on the
// next conversion.
QString decimalSeparator() { return QLocale().decimalPoint(); }

namespace {

// A function-local static, so the hook exists before any caller needs it and stays empty until
// setNonFiniteTextHook sets it.
std::function<void(double)>& nonFiniteTextHook() {
    static std::function<void(double)> hook;
    return hook;
}
void reportNonFinite(double v) {
    if (nonFiniteTextHook()) nonFiniteTextHook()(v);
}

// Decimal digits and exponent of |v| rounded to `digits` significant digits.
struct Decimal {
    std::string digits;  // exactly `digits` characters, first non-zero
    int exp = 0;         // value = d.ddd x 10^exp
};

// Fixed "." conversions: the C library's number functions follow the session's locale.
Decimal decompose(double v, int digits) {
    char buf[64];
    // The precision counts digits after the point, hence digits - 1: 123.45 with 15 digits gives
    // "1.23450000000000e+02", so digits becomes "123450000000000" and exp 2.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, digits - 1);
    const std::string s(buf, res.ptr);
    const auto e = s.find('e');
    Decimal d;
    const char* ex = s.c_str() + e + 1;
    // from_chars does not accept a leading '+', which to_chars writes for exponents of zero and
    // up.
    if (*ex == '+') ++ex;
    std::from_chars(ex, s.c_str() + s.size(), d.exp);
    for (size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9') d.digits += s[i];
    return d;
}

// `num` is [sign] digits [. digits] [e [sign] digits], as the readers build it.
double readDot(const std::string& num) {
    const char* b = num.c_str();
    const char* end = b + num.size();
    // from_chars rejects a leading '+', which both readers copy from the text.
    if (*b == '+') ++b;
    double r = 0;
    // On result_out_of_range, from_chars leaves r unchanged, so the magnitude is worked out from
    // the digits instead.
    if (std::from_chars(b, end, r).ec != std::errc::result_out_of_range) return r;
    // Out of range: a large magnitude overflows (does not read), a tiny one reads as zero.
    long lead = 0;  // decimal exponent of the first significant digit
    bool seen = false, point = false;
    const char* p = b + (*b == '-');
    // Example: in "0.001e-400" the zeros after the point bring lead to -2 and the '1' to -3, and
    // -3 - 400 is below zero, so the result is 0. In "123e400" lead ends at 2, and 402 gives
    // infinity.
    for (; p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') { point = true; continue; }
        if (!seen && *p == '0') { if (point) --lead; continue; }
        if (!seen) { seen = true; if (point) --lead; continue; }
        if (!point) ++lead;
    }
    long ex = 0;
    if (p < end) {
        ++p;
        const bool neg = *p == '-';
        if (*p == '+' || *p == '-') ++p;
        // The cap keeps ex from overflowing a long on a very long exponent.
        for (; p < end && ex < 100000; ++p) ex = ex * 10 + (*p - '0');
        if (neg) ex = -ex;
    }
    // The infinity carries no sign; both callers turn any non-finite result into nullopt.
    return lead + ex > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// Exponent form from 10^expHigh up and below 10^expLow.
QString general(double v, int digits, int expHigh, const QString& sep, int expLow = -4) {
    // 0.0 == -0.0, so negative zero also writes as "0".
    if (!finite(v)) reportNonFinite(v);
    if (v == 0.0 || !finite(v)) return QStringLiteral("0");
    Decimal d = decompose(v, digits);
    std::string m = d.digits;
    while (m.size() > 1 && m.back() == '0') m.pop_back();
    QString out;
    const QString ms = QString::fromLatin1(m.c_str());
    // With Str, 1E15 has exp 15 and writes "1E+15", and 0.00005 has exp -5 and writes "5E-05",
    // with the exponent padded to two digits. StrPlain's limits keep every finite value out of
    // this branch.
    if (d.exp >= expHigh || d.exp < expLow) {
        out = ms.left(1);
        if (ms.size() > 1) out += sep + ms.mid(1);
        out += QLatin1String(d.exp < 0 ? "E-" : "E+") +
               QString::number(std::abs(d.exp)).rightJustified(2, QLatin1Char('0'));
    } else if (d.exp >= 0) {
        // With 1234.5, exp 3 gives four integer digits: "1234", the separator, then "5". 1200
        // gives "12" padded with two zeros.
        const int intLen = d.exp + 1;
        if (ms.size() <= intLen)
            out = ms + QString(intLen - ms.size(), QLatin1Char('0'));
        else
            out = ms.left(intLen) + sep + ms.mid(intLen);
    } else {
        // With 0.05, exp -2 gives "0", the separator, one zero and "5".
        out = QLatin1Char('0') + sep + QString(-d.exp - 1, QLatin1Char('0')) + ms;
    }
    if (v < 0) out.prepend(QLatin1Char('-'));
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// These are the blanks that ValChecked drops anywhere in the text; a carriage return is not one of
// them.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

}  // namespace

void setNonFiniteTextHook(std::function<void(double)> hook) { nonFiniteTextHook() = std::move(hook); }

QString Str(double v) { return general(v, 15, 15, decimalSeparator()); }
QString StrSingle(float v) { return general(static_cast<double>(v), 7, 7, decimalSeparator()); }
QString StrDot(double v) { return general(v, 15, 15, QStringLiteral(".")); }
// The extreme limits keep every finite value in positional form: 1E-20 writes "0.", 19 zeros, then
// "1".
QString StrPlain(double v) { return general(v, 15, std::numeric_limits<int>::max(), decimalSeparator(), std::numeric_limits<int>::min()); }

std::optional<double> ValChecked(const QString& text) {
    std::string s;
    for (QChar c : text)
        if (!isBlank(c)) s += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x01';
    size_t i = 0;
    // "&H" and "&O" read hexadecimal or octal digits up to the first one that does not fit the
    // base. "&H1FZ" reads 31, "&O78" reads 7, and a prefix with no digit reads 0.
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        double r = 0;
        for (i = 2; i < s.size(); ++i) {
            const char c = s[i];
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0 || digit >= base) break;
            r = r * base + digit;
        }
        if (!finite(r)) return std::nullopt;
        return r;
    }
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool anyDigit = false;
    while (i < s.size() && isDigit(s[i])) { num += s[i++]; anyDigit = true; }
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && isDigit(s[i])) { num += s[i++]; anyDigit = true; }
    }
    // A lone sign or point, or text with no leading digit, reads 0 here, where CDbl would fail.
    if (!anyDigit) return 0.0;
    // D works as an exponent letter, like E. An exponent without digits is left out, so "2e" and
    // "2e+x" both read 2.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::string ex = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex += s[j++];
        bool expDigit = false;
        while (j < s.size() && isDigit(s[j])) { ex += s[j++]; expDigit = true; }
        if (expDigit) num += ex;
    }
    // Example: " 1 2.5e3x" loses its blanks to become "12.5e3x", and "12.5e3" reads as 12500.
    const double r = readDot(num);
    if (!finite(r)) return std::nullopt;
    // -0.0 compares equal to 0.0, so "-0" reads as +0.
    return r == 0.0 ? 0.0 : r;
}

double Val(const QString& s) { return ValChecked(s).value_or(0.0); }

std::optional<double> ValUser(const QString& s, const QString& sep) {
    // Every sep becomes ".". With ",", both "1,5" and "1.5" read 1.5, and "1,5,3" stops at its
    // second point, reading 1.5.
    if (sep.isEmpty() || sep == QLatin1String(".")) return ValChecked(s);
    QString t = s;
    t.replace(sep, QLatin1String("."));
    return ValChecked(t);
}

std::optional<double> CDbl(const QString& text) {
    // Only the ends are trimmed: a blank inside the number is left unread, and the reading fails.
    const QString t = text.trimmed();
    const QString sep = decimalSeparator();
    std::string num;
    int i = 0;
    const int n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) num += static_cast<char>(t[i++].unicode());
    bool anyDigit = false;
    auto digits = [&] {
        while (i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
            num += static_cast<char>(t[i++].unicode());
            anyDigit = true;
        }
    };
    digits();
    // "." reads as the decimal separator in every session: where the user's is another
    // character, "." has no other meaning, and typed or pasted numbers often carry it.
    if (i < n && t.mid(i, sep.size()) == sep) {
        num += '.';
        i += sep.size();
        digits();
    } else if (i < n && t[i] == QLatin1Char('.')) {
        num += '.';
        ++i;
        digits();
    }
    // Empty text, and a sign or separator with no digit, fail here.
    if (!anyDigit) return std::nullopt;
    // Unlike in ValChecked, an exponent letter needs digits after it: "1e" fails.
    if (i < n && QStringLiteral("eEdD").contains(t[i])) {
        num += 'e';
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) num += static_cast<char>(t[i++].unicode());
        bool expDigit = false;
        while (i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
            num += static_cast<char>(t[i++].unicode());
            expDigit = true;
        }
        if (!expDigit) return std::nullopt;
    }
    // Anything left over fails, so "12abc" gives nullopt, not 12. With "," as the separator,
    // "1,5e2" builds "1.5e2" and reads 150.
    if (i != n) return std::nullopt;
    const double r = readDot(num);
    if (!finite(r)) return std::nullopt;
    return r == 0.0 ? 0.0 : r;
}

bool IsNumeric(const QString& s) { return CDbl(s).has_value(); }

std::optional<double> read_box(const QString& text, Blank blank) {
    // Only blank text counts as 0; "0x" still fails through CDbl.
    if (blank == Blank::IsZero && text.trimmed().isEmpty()) return 0.0;
    return CDbl(text);
}

double Round(double v, int decimals) {
    if (!finite(v)) return v;
    // Zero or negative decimals round to a whole number, not to tens. nearbyint follows the
    // floating rounding mode, which by default rounds to nearest with ties to even: 2.5 gives 2,
    // 3.5 gives 4.
    if (decimals <= 0) return std::nearbyint(v);
    const double p = std::pow(10.0, decimals);
    const double y = v * p;
    // When the scaling overflows, v is returned unrounded.
    if (!finite(y)) return v;
    return std::nearbyint(y) / p;
}

std::optional<int16_t> CInt(double v) {
    if (!finite(v)) return std::nullopt;
    // Rounding comes before the range check. 32767.4 converts, but 32767.5 rounds to 32768 (ties
    // to even) and fails. -32768.5 rounds to -32768 and converts.
    const double r = std::nearbyint(v);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int32_t> CLng(double v) {
    if (!finite(v)) return std::nullopt;
    const double r = std::nearbyint(v);
    if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(r);
}

QString Format(double v, const QString& pattern) {
    // Only 0, # and . are digit places. The text before the first place and after the last is
    // copied as it stands, like "(" and " kg" around "(0.00 kg".
    auto isPlace = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.'); };
    int first = -1, last = -1;
    for (int i = 0; i < pattern.size(); ++i)
        if (isPlace(pattern[i])) { if (first < 0) first = i; last = i; }
    if (!finite(v)) reportNonFinite(v);
    if (first < 0 || !finite(v)) return pattern;
    const QString prefix = pattern.left(first), suffix = pattern.mid(last + 1);
    const QString body = pattern.mid(first, last - first + 1);
    const int point = body.indexOf(QLatin1Char('.'));
    const QString intPat = point < 0 ? body : body.left(point);
    // Any points after the first are dropped from the decimal places.
    const QString decPat = point < 0 ? QString() : body.mid(point + 1).remove(QLatin1Char('.'));
    const int decimals = decPat.size();
    // Decimal places up to the last 0 always show, and later # places only when non-zero: "0.0#"
    // gives minDec 1. Integer places from the first 0 onward always show: "#0" gives minInt 1.
    const int minDec = decPat.lastIndexOf(QLatin1Char('0')) + 1;
    const int firstZero = intPat.indexOf(QLatin1Char('0'));
    const int minInt = firstZero < 0 ? 0 : intPat.size() - firstZero;

    // Fixed digits of |v| from its 15 significant digits, then half-up rounding.
    std::string ip, fp;
    // Example: Format(2.345, "0.00") gets the digits "234500000000000" with exp 0, so ip is "2"
    // and fp "34500000000000". Rounding works on these 15 digits, not on the binary value.
    if (v != 0.0) {
        const Decimal d = decompose(v, 15);
        if (d.exp >= 0) {
            std::string digs = d.digits;
            // Pads with zeros when the value has more integer digits than the 15 kept, as 1E20
            // does.
            if (static_cast<int>(digs.size()) < d.exp + 1) digs.append(d.exp + 1 - digs.size(), '0');
            ip = digs.substr(0, d.exp + 1);
            fp = digs.substr(d.exp + 1);
        } else {
            ip = "0";
            // Below 1, the zeros after the point come first: 0.05 gives fp "05".
            fp = std::string(-d.exp - 1, '0') + d.digits;
        }
    } else {
        ip = "0";
    }
    if (static_cast<int>(fp.size()) > decimals) {
        // The digit after the last place decides, and 5 rounds up. This works on the magnitude, so
        // it rounds away from zero once the sign is added.
        const bool up = fp[decimals] >= '5';
        fp.resize(decimals);
        if (up) {
            std::string all = ip + fp;
            int k = static_cast<int>(all.size()) - 1;
            while (k >= 0 && all[k] == '9') all[k--] = '0';
            if (k >= 0) ++all[k]; else all.insert(all.begin(), '1');
            ip = all.substr(0, all.size() - fp.size());
            fp = all.substr(all.size() - fp.size());
        }
    }
    fp.append(decimals - fp.size(), '0');
    while (static_cast<int>(fp.size()) > minDec && fp.back() == '0') fp.pop_back();
    size_t nz = ip.find_first_not_of('0');
    // Leading zeros go, and minInt restores the ones the pattern's 0s ask for. 0.5 with "#.0" gets
    // an empty integer part and writes ".5" with the user's separator.
    ip = nz == std::string::npos ? std::string() : ip.substr(nz);
    if (static_cast<int>(ip.size()) < minInt) ip.insert(0, minInt - ip.size(), '0');
    // A result made only of zeros gets no minus sign: -0.001 with "0.00" writes "0.00".
    const bool zero = (ip + fp).find_first_not_of('0') == std::string::npos;
    QString out = prefix;
    if (v < 0 && !zero) out += QLatin1Char('-');
    out += QString::fromLatin1(ip.c_str());
    if (point >= 0) out += decimalSeparator() + QString::fromLatin1(fp.c_str());
    out += suffix;
    return out;
}

}  // namespace vb
