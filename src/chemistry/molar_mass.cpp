#include "molar_mass.h"

#include <QStringList>

#include "platform/vbconv.h"

namespace chem {

namespace {

struct Term {
    QString text;
    double mult = 1;
};

// A whole number in digits at `at`: its value and how many characters it takes once
// written without leading zeros, so that leading zeros stay behind and fail the match.
struct Number {
    double value = 0;
    int length = 0;  // 0: no number (or zero)
};

Number readNumber(const QString& s, int at) {
    Number n;
    int i = at;
    while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
        n.value = n.value * 10 + (s[i].unicode() - '0');
        ++i;
    }
    if (n.value == 0) return {};
    int first = at;
    while (s[first] == QLatin1Char('0')) ++first;
    n.length = i - first;
    return n;
}

// One level of brackets, each ")" closing an open "(".
bool bracketsValid(const QString& p) {
    int depth = 0;
    for (QChar c : p) {
        if (c == QLatin1Char('(') && ++depth > 1) return false;
        if (c == QLatin1Char(')') && --depth < 0) return false;
    }
    return depth == 0;
}

// The group from the "(" at `open` to the ")" at `close` and its multiplier written after it;
// returns the text left after them.
QString takeGroup(const QString& p, int open, int close, std::vector<Term>& terms) {
    const QString content = p.mid(open + 1, close - open - 1);
    const Number after = readNumber(p, close + 1);
    terms.push_back({content, after.length ? after.value : 1});
    return p.mid(close + 1 + after.length);
}

bool splitPart(QString p, std::vector<Term>& terms) {
    if (!bracketsValid(p)) return false;
    while (p.contains(QLatin1Char(')'))) {
        const int close = p.indexOf(QLatin1Char(')'));
        const int open = p.indexOf(QLatin1Char('('));
        const Number lead = readNumber(p, 0);
        if (open == 0) {
            p = takeGroup(p, open, close, terms);
        } else if (lead.length) {
            // "6(SiO2)": the coefficient must stand right before its bracket.
            if (open != lead.length) return false;
            terms.push_back({p.mid(open + 1, close - open - 1), lead.value});
            p = p.mid(close + 1);
        } else {
            terms.push_back({p.left(open), 1});
            p = takeGroup(p, open, close, terms);
        }
    }
    terms.push_back({p, 1});
    return true;
}

}  // namespace

std::optional<QString> molarMass(const QString& formula, const std::vector<Weighable>& table) {
    std::vector<Term> terms;
    for (const QString& part : formula.split(QLatin1Char('.'))) {
        if (part.isEmpty()) continue;
        if (!splitPart(part, terms)) return std::nullopt;
    }

    std::vector<double> count(table.size(), 0.0);
    for (Term& t : terms) {
        const Number n = readNumber(t.text, 0);
        if (n.length) {
            t.text = t.text.mid(n.length);
            t.mult *= n.value;
            if (t.text.isEmpty()) return std::nullopt;  // a number that multiplies nothing
        }
        QString rest = t.text;
        while (!rest.isEmpty()) {
            bool matched = false;
            for (int len = 2; len >= 1 && !matched; --len) {
                if (rest.size() < len) continue;
                const QString head = rest.left(len);
                for (size_t s = 0; s < table.size(); ++s) {
                    if (table[s].symbol.size() != len || table[s].symbol != head) continue;
                    const Number k = readNumber(rest, len);
                    rest = rest.mid(len + k.length);
                    count[s] += t.mult * (k.length ? k.value : 1);
                    matched = true;
                    break;
                }
            }
            if (!matched) return std::nullopt;
        }
    }

    double total = 0;
    for (size_t s = 0; s < table.size(); ++s) total += table[s].mass * count[s];
    if (!vb::finite(total)) return std::nullopt;

    QString out;
    for (size_t s = 0; s < table.size(); ++s) {
        if (count[s] == 0) continue;
        const double part = table[s].mass * count[s];
        out += table[s].symbol + QLatin1Char('\t') + vb::Str(count[s]) + QLatin1Char('\t') +
               vb::Format(100 * part / total, QStringLiteral("0.0")) + QLatin1Char('%') + QLatin1Char('\t') +
               vb::Str(part) + QLatin1String("\r\n");
    }
    out += QLatin1String("Total\t\t\t") + vb::Str(total);
    return out;
}

}  // namespace chem
