// The one reader of a typed decimal (read_decimal) and of a typed number (Number::read): its
// parts, its significant digits, and the exact Number it writes.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string>

#include <gmpxx.h>

#include "expression_parts.h"
#include "platform/vbconv.h"

namespace functions {

namespace {

// Only the ASCII digits 0 to 9 count, so other Unicode digits make the text fail to read.
bool is_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

// Splits a trimmed text into sign, whole digits, fraction digits and exponent, and refuses any
// text with something left over. For example, "2,5E-3" with separator "," gives whole "2",
// fraction "5" and exponent -3.
std::optional<DecimalParts> decimal_parts(QStringView text, QStringView sep) {
    const QStringView t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    DecimalParts d;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) d.minus = t[i++] == QLatin1Char('-');
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < n && is_digit(t[i])) ++i;
        return t.sliced(from, i - from);
    };
    d.whole = digits();
    // "." reads as the decimal separator in every session, as vb::CDbl reads it.
    if (i < n && !sep.isEmpty() && t.mid(i, sep.size()) == sep) {
        i += sep.size();
        d.fraction = digits();
    } else if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        d.fraction = digits();
    }
    // At least one digit is needed before the exponent, so ".", "-" and "E5" fail.
    if (d.whole.isEmpty() && d.fraction.isEmpty()) return std::nullopt;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E') || t[i] == QLatin1Char('d') || t[i] == QLatin1Char('D'))) {
        ++i;
        bool neg = false;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) neg = t[i++] == QLatin1Char('-');
        bool ex_digit = false;
        long ex = 0;
        while (i < n && is_digit(t[i])) {
            // Digits past about 10^7 are still read but no longer added, so a long exponent cannot
            // overflow the long.
            if (ex < 100L * kMaxExponent) ex = ex * 10 + (t[i].unicode() - '0');
            ++i;
            ex_digit = true;
        }
        if (!ex_digit) return std::nullopt;
        d.exponent = neg ? -ex : ex;
    }
    // Any trailing text, such as "2x" or a second sign, fails the whole token.
    if (i != n) return std::nullopt;
    return d;
}

namespace {

// Leading zeros are dropped across the whole and fraction parts, and the exponent is lowered by
// the fraction's length. For example, "0,0120" gives "120" with exponent -4, and then "12" with
// exponent -3.
std::optional<DecimalText> decimal_text(QStringView text, QStringView sep) {
    const std::optional<DecimalParts> p = decimal_parts(text, sep);
    if (!p) return std::nullopt;
    DecimalText d;
    d.minus = p->minus;
    for (const QStringView part : {p->whole, p->fraction})
        for (const QChar c : part)
            if (c != QLatin1Char('0') || !d.digits.empty()) d.digits += static_cast<char>(c.unicode());
    // An all-zero text reads as a plain 0, so "-0" carries no sign.
    if (d.digits.empty()) return DecimalText{};
    d.exp = p->exponent - static_cast<long>(p->fraction.size());
    while (d.digits.size() > 1 && d.digits.back() == '0') {  // trailing zeros into the exponent
        d.digits.pop_back();
        ++d.exp;
    }
    return d;
}

}  // namespace

std::optional<DecimalText> read_decimal(const QString& text) { return decimal_text(text, vb::decimalSeparator()); }

numeric::Outcome<Number> Number::read(const QString& text) { return read(text, vb::decimalSeparator()); }

numeric::Outcome<Number> Number::read(QStringView text, const QString& separator) {
    using numeric::Reason;
    const std::optional<DecimalParts> p = decimal_parts(text, separator);
    if (!p) return Reason::NotANumber;
    // The significant digits straight into 64 bits, then 128, while they fit (the usual number).
    uint64_t c64 = 0;
    i128 c = 0;
    int count = 0, zeros = 0;  // digits from the first significant one; trailing zeros
    for (const QStringView part : {p->whole, p->fraction})
        for (const QChar ch : part) {
            const int digit = ch.unicode() - '0';
            // Leading zeros are skipped, so digits are counted from the first significant one.
            if (count == 0 && digit == 0) continue;
            ++count;
            zeros = digit == 0 ? zeros + 1 : 0;
            // Nineteen digits always fit in 64 bits; at the 20th digit, the 64-bit value moves
            // into the 128-bit one.
            if (count <= 19) c64 = c64 * 10 + static_cast<uint64_t>(digit);
            else if (count <= kMaxDigits) c = (count == 20 ? static_cast<i128>(c64) : c) * 10 + digit;
        }
    // A zero is 0 whatever its exponent, so "0E99999999" is not OutOfRange.
    if (count == 0) return Number();
    if (count <= kMaxDigits) {
        // Trailing zeros go into the exponent. For example, "1200" has count 4 and 2 zeros, giving
        // exp 2, top 3 and coefficient 12.
        const long exp = p->exponent - static_cast<long>(p->fraction.size()) + zeros;
        const long top = exp + count - zeros - 1;
        if (top > kMaxExponent || top < -kMaxExponent) return Reason::OutOfRange;
        if (count <= 19) c = static_cast<i128>(zeros > 0 ? c64 / static_cast<uint64_t>(kPow10[zeros]) : c64);
        else if (zeros > 0) c /= kPow10[zeros];
        Number n;  // make's work, its digits known
        n.dec_ = {p->minus ? -c : c, static_cast<int>(exp)};
        // The double is left to value(), which rounds the decimal when asked.
        n.rounded_ = false;
        return n;
    }
    // Past the 128-bit digits, the text is read again; it reads because decimal_parts already
    // accepted it. Once trailing zeros are stripped, its digits may fit after all.
    const std::optional<DecimalText> d = decimal_text(text, separator);
    const long top = d->top();
    if (top > kMaxExponent || top < -kMaxExponent) return Reason::OutOfRange;
    if (d->digits.size() <= static_cast<size_t>(kMaxDigits)) {
        c = 0;
        for (char digit : d->digits) c = c * 10 + (digit - '0');
        return make(d->minus ? -c : c, d->exp);
    }
    mpz_class z(d->digits, 10);
    if (d->minus) z = -z;
    return make(numeric::decimal_value(z, d->exp));
}

}  // namespace functions
