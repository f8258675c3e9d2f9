// Every registered window opened in a French session and in an English session: each text the
// user reads (captions, tool tips, combo and list items, menus, frame titles, window titles,
// messages) is compared between the two renders of the same control. A text that shows the same
// in both must be one that reads the same in both languages: a row of the table whose English is
// that text, or an entry of the short list below. Anything else is French left in English.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>

#include "core/program_state.h"
#include "core/translation.h"
#include "main_window/calculator.h"
#include "main_window/window_registry.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "support/fixture.h"

namespace {

// Controls whose texts stand as they are in every language (matched on the control's path).
const QStringList kKeptControls = {
    QStringLiteral("^Calculator.*/pr1 item "),                     // first names
    QStringLiteral("^Calculator.*/ccm item (1[2-9]|2[0-4])$"),      // Republican months (names)
    QStringLiteral("^Calculator.*/fctn\\(\\d+\\) text$"),        // function keys: Sin, Hcosec...
    QStringLiteral("^fg.*/cf item "),                               // function names the user types
    QStringLiteral("^fg.*/ex\\(0\\) item "),                     // sample expressions
    QStringLiteral("^ftpe.*/ne\\(\\d+\\) text$"),              // element symbols
    QStringLiteral("^ftpe.*/(veu|vev) item [1-9]"),                 // stored values and units
    QStringLiteral("^plan.*/Work item "),                           // ephemeris table, one layout
};

// Texts that read the same in English: proper names, symbols and names of functions, and
// the few captions written in English in every language. Matched whole, blanks trimmed, or
// with its numbers left out ("15 pts" is "pts").
// Texts with no run of three letters (x², AB, Rd, a0, He) count as symbols without a listing.
const QStringList kSameInEnglish = {
    // proper names, a web address
    QStringLiteral("www.tabulor.example.org"), QStringLiteral("Le Retz"), QStringLiteral("Fourier"),
    QStringLiteral("Venus"), QStringLiteral("Mars"), QStringLiteral("Jupiter"), QStringLiteral("Uranus"),
    QStringLiteral("Neptune"),
    // key symbols and function names
    QStringLiteral("OFF"), QStringLiteral("CLS"), QStringLiteral("Calc"), QStringLiteral("RCL"), QStringLiteral("STO"),
    QStringLiteral("Anm"), QStringLiteral("Cnm"), QStringLiteral("ln(A)"), QStringLiteral("Fact"),
    QStringLiteral("AxB"), QStringLiteral("° dec."), QStringLiteral("pts"),
    QStringLiteral("Gamma"), QStringLiteral("DiGamma"), QStringLiteral("Erf"), QStringLiteral("Erfc"),
    QStringLiteral("Fract"), QStringLiteral("Bernoulli"), QStringLiteral("Fisher"), QStringLiteral("NormSDist"),
    QStringLiteral("Besselj(x,n)"), QStringLiteral("Bessely(x,n)"),
    QStringLiteral("0.5 * Log((1 + x) / (1 - x))"), QStringLiteral("Exp(-(x ^ 2) / 2) / Sqr(2 * PI)"),
    // written in English (or in both languages) in every language
    QStringLiteral("Search best"), QStringLiteral("Jeu / Game 2"),
};

// Windows shown as written in every language (no activation translation): their texts are
// English already.
const QStringList kUntranslatedWindows = {
    QStringLiteral("bricks"),
    QStringLiteral("loto"),
};

using Render = QMap<QString, QString>;  // control path and property -> text shown

// A word: three letters or more in a row.
bool hasWord(const QString& s) {
    int run = 0;
    for (const QChar c : s)
        if ((run = c.isLetter() ? run + 1 : 0) >= 3) return true;
    return false;
}

bool sameInEnglish(const QString& text) {
    QString t = text;
    t.remove(QRegularExpression(QStringLiteral("[0-9]+([.,][0-9]+)?")));
    return kSameInEnglish.contains(text.trimmed()) || kSameInEnglish.contains(t.trimmed());
}

bool keptControl(const QString& path) {
    for (const QString& p : kKeptControls)
        if (QRegularExpression(p).match(path).hasMatch()) return true;
    return false;
}

// A row whose English text is `text`: the table knows it as English (a row of French and
// English alike says the text reads the same).
bool isTableEnglish(const QString& text) {
    const QString t = text.trimmed();
    for (int r = 1; r <= Module1::nb_trad; ++r)
        if (Module1::trad_tb[r][4].trimmed() == t) return true;
    return false;
}

// How the session gets its language: from the user's language at start, or French at start
// and English by the main window's flag.
enum class Start { French, English, FrenchThenFlag };

class EnglishCoverage : public AppFixture {
protected:
    // Opens the main window, every view of it, then every other window with each of its views,
    // in one language, and records what each control shows.
    Render session(Start start) {
        Render out;
        const bool english = start == Start::English;
        const QString root = path(QStringLiteral("s%1/").arg(static_cast<int>(start)));
        QDir().mkpath(root + QStringLiteral("prog"));
        for (const char* f : {"trad_quor.dat", "prenoms.txt", "codes_postaux.dat", "cit.txt", "cit_e.txt", "aide.doc"})
            QFile::copy(shippedFile(QString::fromLatin1(f)), root + QStringLiteral("prog/") + QString::fromLatin1(f));
        vb::setProgramFolder(root + QStringLiteral("prog"));
        vb::setDataFolder(root + QStringLiteral("data"));
        vb::setSettingsFolder(root + QStringLiteral("settings"));
        vb::setUserLangID(english ? 0x0409 : 0x040C);
        setLocale(english ? "en_US" : "fr_FR");
        vb::setRandomSeed(1);
        Module1::des_trad = 0;
        Module1::main_ready = 0;
        Module1::nb_trad = 0;
        Calculator::reset_run();
        int dialog = 0;
        QString where;
        vb::setDialogHandler([&](const vb::DialogCall& c) {
            const QString key = where + QStringLiteral(" message ") + QString::number(dialog++);
            out.insert(key + QStringLiteral(" prompt"), c.prompt);
            if (!c.title.isEmpty()) out.insert(key + QStringLiteral(" title"), c.title);
            return vb::DialogAnswer{vb::vbOK, c.def};
        });
        registerWindows();
        auto* calc = Forms::get<Calculator>(QStringLiteral("Calculator"));
        EXPECT_NE(calc, nullptr);
        if (!calc) return out;
        EXPECT_EQ(Module1::des_trad, english ? 1 : 0);
        if (start == Start::FrenchThenFlag) {
            calc->show();
            Forms::activated(calc);
            calc->ln_Click(1);
            EXPECT_EQ(Module1::des_trad, 1);
        }
        const QStringList names = Forms::registeredNames();
        for (const QString& name : names) {
            if (kUntranslatedWindows.contains(name)) continue;
            where = name;
            dialog = 0;
            Form* f = Forms::get(name);
            EXPECT_NE(f, nullptr) << name.toStdString();
            if (!f) continue;
            f->show();
            Forms::activated(f);
            QCoreApplication::processEvents();
            record(f, name, out);
            for (const QString& view : Forms::views(f)) {
                Forms::showView(f, view);
                QCoreApplication::processEvents();
                record(f, name + QLatin1Char('[') + view + QLatin1Char(']'), out);
            }
            if (name != QLatin1String("Calculator")) {
                Forms::unload(name);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        Forms::restart();
        vb::setDialogHandler({});
        return out;
    }

    static void record(Form* f, const QString& prefix, Render& out) {
        out.insert(prefix + QStringLiteral(" title"), f->windowTitle());
        walk(f, prefix, out);
        // Declared controls that are not children (painted labels of a canvas, actions).
        for (const auto& c : f->controls())
            if (c && !qobject_cast<QWidget*>(c.data())) texts(c, prefix + QLatin1Char('/') + c->objectName(), out);
    }

    static void walk(QObject* o, const QString& path, Render& out) {
        QMap<QString, int> seen;
        for (QObject* child : o->children()) {
            QString name = child->objectName();
            if (name.isEmpty()) name = QString::fromLatin1(child->metaObject()->className());
            const int n = seen[name]++;
            const QString p = path + QLatin1Char('/') + name + (n ? QLatin1Char('#') + QString::number(n) : QString());
            texts(child, p, out);
            walk(child, p, out);
        }
    }

    static void texts(QObject* o, const QString& p, Render& out) {
        auto put = [&](const QString& what, const QString& text) {
            if (!text.isEmpty()) out.insert(p + QLatin1Char(' ') + what, text);
        };
        if (auto* w = qobject_cast<QWidget*>(o)) put(QStringLiteral("tip"), w->toolTip());
        if (auto* b = qobject_cast<QAbstractButton*>(o)) put(QStringLiteral("text"), b->text());
        else if (auto* l = qobject_cast<QLabel*>(o)) put(QStringLiteral("text"), l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(o)) put(QStringLiteral("title"), g->title());
        else if (auto* cb = qobject_cast<QComboBox*>(o)) {
            for (int i = 0; i < cb->count(); ++i) put(QStringLiteral("item ") + QString::number(i), cb->itemText(i));
        } else if (auto* lw = qobject_cast<QListWidget*>(o)) {
            for (int i = 0; i < lw->count(); ++i) put(QStringLiteral("item ") + QString::number(i), lw->item(i)->text());
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            put(QStringLiteral("text"), a->text());
        } else if (auto* m = qobject_cast<QMenu*>(o)) {
            put(QStringLiteral("title"), m->title());
        } else if (o->metaObject()->indexOfProperty("Caption") >= 0) {
            put(QStringLiteral("caption"), o->property("Caption").toString());
        }
    }
};

// The texts of `en` that show as in `fr`, the same control for the same control, and that
// are neither symbols nor listed nor known English; once per window and text.
QStringList frenchLeft(const Render& fr, const Render& en) {
    QStringList left;
    QSet<QString> reported;
    for (auto it = en.cbegin(); it != en.cend(); ++it) {
        const auto f = fr.constFind(it.key());
        if (f == fr.cend() || *f != *it) continue;
        const QString& t = *it;
        if (!hasWord(t) || sameInEnglish(t) || keptControl(it.key()) || isTableEnglish(t)) continue;
        const QString window = it.key().section(QRegularExpression(QStringLiteral("[ /\\[]")), 0, 0);
        if (reported.contains(window + QLatin1Char('\t') + t)) continue;  // views repeat controls
        reported.insert(window + QLatin1Char('\t') + t);
        left << window + QStringLiteral(": \"") + t + QStringLiteral("\"  (") + it.key() + QLatin1Char(')');
    }
    return left;
}

TEST_F(EnglishCoverage, NoFrenchTextIsLeftInEnglish) {
    const Render fr = session(Start::French);
    const Render en = session(Start::English);
    ASSERT_GT(Module1::nb_trad, 0);
    // Both sessions rendered the windows (texts of changing content, such as a puzzle's cells,
    // may differ in number; only controls present in both are compared).
    EXPECT_GT(fr.size(), 5000);
    EXPECT_GT(en.size(), 5000);
    const QStringList left = frenchLeft(fr, en);
    EXPECT_TRUE(left.isEmpty()) << left.size() << " French texts in English:\n"
                                << left.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EnglishCoverage, TheEnglishFlagLeavesNoFrenchText) {
    const Render fr = session(Start::French);
    const Render flag = session(Start::FrenchThenFlag);
    EXPECT_GT(flag.size(), 5000);
    const QStringList left = frenchLeft(fr, flag);
    EXPECT_TRUE(left.isEmpty()) << left.size() << " French texts after the English flag:\n"
                                << left.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
