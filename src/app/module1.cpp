/*
 * Holds the program-wide tables and flags and the services every window uses. charge_trad fills
 * trad_tb from trad_quor.dat starting at row 1, translates the application title, then reloads the
 * first-name table and the main window's pr1 list from prenoms.txt. trad looks a text up within
 * one context while des_trad is non-zero. prep_form colours a window's buttons, edits and lists
 * and, when translation is on, passes its title and every captioned control through trad. Sounds
 * play only while the main window's os box is checked.
 */
#include "module1.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSoundEffect>
#include <QTextEdit>
#include <QUrl>

#include "dialogs.h"
#include "form.h"
#include "platform.h"
#include "sound.h"
#include "textfile.h"

namespace Module1 {

double pi = 0;
int16_t recharge = 0;
int16_t evo_xmax = 0, evo_ymax = 0;
int16_t main_ready = 0;
int16_t nb_trad = 0;
int16_t des_trad = 0;
std::vector<std::array<QString, 6>> trad_tb(kTradRows + 1);
std::vector<std::array<QString, 6>> prenoms_tb(kPrenomsRows + 1);
int nb_prenoms = 0;

namespace {
// The original's Trim: spaces only.
QString trimBlanks(const QString& s) {
    int a = 0, b = s.size();
    while (a < b && s[a] == QLatin1Char(' ')) ++a;
    while (b > a && s[b - 1] == QLatin1Char(' ')) --b;
    return s.mid(a, b - a);
}

QComboBox* firstNamesBox() {
    Form* calc = Forms::find(QStringLiteral("Calculator"));
    return calc ? calc->control<QComboBox>(QStringLiteral("pr1")) : nullptr;
}

void loadFirstNames() {
    QComboBox* pr1 = firstNamesBox();
    // Cleared first so that a reload keeps no names from an earlier file; a missing file ends with
    // an empty table and an empty list.
    if (pr1) pr1->clear();
    for (auto& row : prenoms_tb) row = {};
    nb_prenoms = 0;
    const auto lines = vb::readLines(vb::programFile(QStringLiteral("prenoms.txt")));
    if (!lines) return;
    int row = -1;
    QStringList names;
    for (const QString& line : *lines) {
        // Each line holds a five-character key, one digit choosing the column, then the text:
        // "ABCDE0Marie" starts a new row with key ABCDE and name Marie, and a following line with
        // digit 2 fills column 2 of that row, whatever its key. A missing or non-digit sixth
        // character counts as 0.
        const QChar d = line.size() > 5 ? line[5] : QChar();
        const int digit = (d >= QLatin1Char('0') && d <= QLatin1Char('9')) ? d.unicode() - '0' : 0;
        if (digit > 5) continue;
        const QString text = line.mid(6);
        if (digit == 0) {
            if (row >= kPrenomsRows) break;  // the table is full
            ++row;
            prenoms_tb[row][3] = line.left(5);
            names << text;
        }
        // Lines before the first row-starting line have no row and are ignored.
        if (row < 0) continue;
        prenoms_tb[row][digit] = text;
    }
    // row is the last index used, so a file with no rows gives 0 and a full table gives
    // kPrenomsRows + 1.
    nb_prenoms = row + 1;
    if (pr1) pr1->addItems(names);
}
}  // namespace

// Quotes are dropped and the ellipsis character is expanded before splitting, so neither can reach
// the table; the first two tabs split the fields, and any later tabs stay in the English field.
// "Calculator\tFermer\tClose" gives (Calculator, Fermer, Close); with one tab the French field is
// empty, and with no tab the whole line is English.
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

void charge_trad() {
    const QString path = vb::programFile(QStringLiteral("trad_quor.dat"));
    // A missing file is created empty, and the table, the title and the first names are all left
    // as they are.
    if (!QFile::exists(path)) {
        vb::createEmpty(path);  // a read-only folder just leaves it missing
        return;
    }
    if (const auto lines = vb::readLines(path)) {
        // nb_trad restarts only when the file could be read; rows past the new count keep their
        // old text, but trad never reaches them because it stops at nb_trad.
        nb_trad = 0;
        for (const QString& line : *lines) {
            if (nb_trad >= kTradRows) break;  // rows past the table are dropped
            ++nb_trad;
            const auto f = split_trad_line(line);
            trad_tb[nb_trad][2] = f[0];
            trad_tb[nb_trad][3] = f[1];
            trad_tb[nb_trad][4] = f[2];
        }
    }
    // Runs even when the file could not be read. The title is looked up in the empty context, and
    // a title that equals a row's English before any row's French matches comes back unchanged.
    vb::setAppTitle(trad(QString(), vb::appTitle()));
    loadFirstNames();
}

QString trad(const QString& context, const QString& text) {
    if (des_trad == 0 || text.isEmpty()) return text;
    const QString t = trimBlanks(text);
    // Rows are searched in file order and the first matching row decides. The context must match
    // exactly, while both texts are compared with outer spaces removed: " Annuler " against a
    // French "Annuler" gives that row's English without the spaces, and a text equal to a row's
    // English is returned unchanged.
    for (int r = 1; r <= nb_trad; ++r) {
        const auto& row = trad_tb[r];
        if (row[2] != context) continue;
        if (trimBlanks(row[3]) == t) return row[4].isEmpty() ? text : row[4];
        if (trimBlanks(row[4]) == t) return text;
    }
    return text;
}

void static_edge(QWidget* control) {
    // The property marks the control as done, so a second call does nothing; a null control is
    // ignored.
    if (!control || control->property("staticEdge").toBool()) return;
    control->setProperty("staticEdge", true);
    control->update();
}

void prep_form() { prep_form(Forms::active()); }

void prep_form(Form* form) {
    if (!form) return;
    if (form->Name() == QLatin1String("Calculator") && main_ready == 1) return;
    for (const auto& c : form->controls()) {
        if (!c) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(c); b && !qobject_cast<QCheckBox*>(c) &&
                                                          b->inherits("QPushButton")) {
            static_edge(b);
        } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
            if (e->hasFrame()) {
                QPalette p = e->palette();
                p.setColor(QPalette::Base, vb::bgr(0xE3FFFE));
                e->setPalette(p);
            }
        } else if (auto* pe = qobject_cast<QPlainTextEdit*>(c)) {
            if (pe->frameShape() != QFrame::NoFrame) {
                QPalette p = pe->palette();
                p.setColor(QPalette::Base, vb::bgr(0xE3FFFE));
                pe->setPalette(p);
            }
        } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
            QPalette p = cb->palette();
            p.setColor(QPalette::Base, vb::bgr(0xC0E0FF));
            p.setColor(QPalette::Button, vb::bgr(0xC0E0FF));
            cb->setPalette(p);
        }
    }
    if (des_trad == 0) return;
    // Windows named billard1 use the rows of the billard context.
    const QString ctx = form->Name() == QLatin1String("billard1") ? QStringLiteral("billard") : form->Name();
    form->setWindowTitle(trad(ctx, form->windowTitle()));
    // For the main window, the title just translated is replaced by the translated "Tabulor"
    // followed by the version.
    if (form->Name() == QLatin1String("Calculator"))
        form->setWindowTitle(trad(QStringLiteral("Calculator"), QStringLiteral("Tabulor")) + QLatin1Char(' ') +
                             QLatin1String(kVersion));
    for (const auto& c : form->controls()) {
        if (!c) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            if (!b->text().isEmpty()) b->setText(trad(ctx, b->text()));
        } else if (auto* l = qobject_cast<QLabel*>(c)) {
            if (!l->text().isEmpty()) l->setText(trad(ctx, l->text()));
        } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
            if (!g->title().isEmpty()) g->setTitle(trad(ctx, g->title()));
        } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
            // List items are looked up in the empty context, not in the window's.
            for (int i = 0; i < cb->count(); ++i) cb->setItemText(i, trad(QString(), cb->itemText(i)));
        } else if (c->metaObject()->indexOfProperty("Caption") >= 0) {
            // Lightweight controls painted by their window carry a "Caption" property.
            const QString cap = c->property("Caption").toString();
            if (!cap.isEmpty()) c->setProperty("Caption", trad(ctx, cap));
        }
        if (auto* w = qobject_cast<QWidget*>(c); w && !w->toolTip().isEmpty())
            w->setToolTip(trad(ctx, w->toolTip()));
    }
}

QString find_sound(const QString& name) {
    // Names holding a separator, or equal to "." or "..", are refused, so any result is a file
    // directly in the program folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const QDir dir(vb::programFolder());
    // An exact match wins; otherwise the first file in the folder's listing whose name differs
    // only in case is used.
    if (dir.exists(name)) return dir.filePath(name);
    const QStringList all = dir.entryList(QDir::Files);
    for (const QString& f : all)
        if (f.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(f);
    return {};
}

namespace {
bool soundOn() {
    Form* calc = Forms::find(QStringLiteral("Calculator"));
    auto* os = calc ? calc->control<QCheckBox>(QStringLiteral("os")) : nullptr;
    return os && os->isChecked();
}
}  // namespace

void joue_son(const QString& file) {
    if (!soundOn()) return;
    joue_son_ex(file, 1);
}

void joue_son_ex(const QString& file, int flags) {
    (void)flags;  // always asynchronous, no default sound, no wait
    if (!soundOn()) return;
    const QString path = find_sound(file);
    if (path.isEmpty()) return;
    vb::playSoundFile(path);
}

}  // namespace Module1
