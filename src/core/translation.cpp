#include "translation.h"

#include <QComboBox>
#include <algorithm>
#include <QFile>
#include <QHash>
#include <QPair>
#include <climits>

#include "core/trim_spaces.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/textfile.h"

namespace Module1 {

int16_t nb_trad = 0;
int16_t des_trad = 0;
// Both tables grow with their files, up to their capacity.
std::vector<std::array<QString, 6>> trad_tb(1);
std::vector<std::array<QString, 6>> prenoms_tb;
int nb_prenoms = 0;

namespace {
void loadFirstNames() {
    prenoms_tb.clear();
    nb_prenoms = 0;
    QStringList names;
    if (const auto lines = vb::readLines(vb::programFile(QStringLiteral("prenoms.txt")))) {
        int row = -1;
        for (const QString& line : *lines) {
            const QChar d = line.size() > 5 ? line[5] : QChar();
            const int digit = (d >= QLatin1Char('0') && d <= QLatin1Char('9')) ? d.unicode() - '0' : 0;
            if (digit > 5) continue;
            const QString text = line.mid(6);
            if (digit == 0) {
                if (row >= kPrenomsRows) break;  // the table is full
                ++row;
                prenoms_tb.emplace_back();
                prenoms_tb[row][3] = line.left(5);
                names << text;
            }
            if (row < 0) continue;
            prenoms_tb[row][digit] = text;
        }
        nb_prenoms = row + 1;
    }
    // The list stands in a part of the main window that may be built after its first view.
    if (Form* calc = Forms::find(QStringLiteral("Calculator")))
        calc->whenComplete([calc, names] {
            if (auto* pr1 = calc->control<QComboBox>(QStringLiteral("pr1"))) {
                pr1->clear();
                pr1->addItems(names);
            }
        });
}
}  // namespace

std::array<QString, 3> split_trad_line(const QString& raw) {
    QString line = raw;
    line.remove(QLatin1Char('"'));
    line.replace(QChar(0x2026), QLatin1String("..."));
    const int t1 = line.indexOf(QLatin1Char('\t'));
    if (t1 < 0) return {QString(), QString(), line};
    const int t2 = line.indexOf(QLatin1Char('\t'), t1 + 1);
    if (t2 < 0) return {line.left(t1), QString(), line.mid(t1 + 1)};
    return {line.left(t1), line.mid(t1 + 1, t2 - t1 - 1), line.mid(t2 + 1)};
}

namespace {
// Counts the loads of the table: a reload of as many rows may reuse the same buffer, so only
// this tells the index that its rows are gone.
unsigned trad_loads = 0;
}  // namespace

void charge_trad() {
    const QString path = vb::programFile(QStringLiteral("trad_quor.dat"));
    if (!QFile::exists(path)) return;  // a shipped file: the program never writes its folder
    if (const auto lines = vb::readLines(path)) {
        ++trad_loads;
        nb_trad = 0;
        trad_tb.assign(1, {});
        trad_tb.reserve(std::min<qsizetype>(lines->size(), kTradRows) + 1);
        for (const QString& line : *lines) {
            if (nb_trad >= kTradRows) break;  // rows past the table are dropped
            ++nb_trad;
            const auto f = split_trad_line(line);
            auto& row = trad_tb.emplace_back();
            row[2] = f[0];
            row[3] = f[1];
            row[4] = f[2];
        }
    }
    vb::setAppTitle(trad(QString(), vb::appTitle()));
    loadFirstNames();
}

namespace {
// Where the search over the table would stop for a (context, trimmed text): the first row whose
// French or whose English is that text. Built once per table instead of a scan of every row per
// text, which the activation of a large window in English does thousands of times.
struct Index {
    unsigned load = 0;
    QHash<QPair<QString, QString>, int> french, english;
};

const Index& index() {
    static Index ix;
    if (ix.load != trad_loads) {
        ix.french.clear();
        ix.english.clear();
        for (int r = static_cast<int>(trad_tb.size()) - 1; r >= 1; --r) {  // the first row wins
            const auto& row = trad_tb[r];
            ix.french.insert({row[2], strings::trim_spaces(row[3])}, r);
            ix.english.insert({row[2], strings::trim_spaces(row[4])}, r);
        }
        ix.load = trad_loads;
    }
    return ix;
}
}  // namespace

QString trad(const QString& context, const QString& text) {
    if (des_trad == 0 || text.isEmpty()) return text;
    const QPair<QString, QString> key{context, strings::trim_spaces(text)};
    const Index& ix = index();
    const int fr = ix.french.value(key, INT_MAX), en = ix.english.value(key, INT_MAX);
    // Rows past nb_trad are not part of the table.
    if (fr <= nb_trad && fr <= en) return trad_tb[fr][4].isEmpty() ? text : trad_tb[fr][4];
    return text;
}

}  // namespace Module1
