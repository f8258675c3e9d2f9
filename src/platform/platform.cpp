#include "platform.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <random>

#include "form.h"
#include "vbconv.h"
#include "vbdate.h"

namespace vb {

namespace {
std::mt19937_64& rng() {
    static std::mt19937_64 g(12345);
    return g;
}
unsigned long long& reseedCounter() {
    static unsigned long long c = 0;
    return c;
}
std::optional<unsigned>& langOverride() {
    static std::optional<unsigned> v;
    return v;
}
std::function<void(const QString&)>& shellHook() {
    static std::function<void(const QString&)> h;
    return h;
}
bool& doEventsOn() {
    static bool on = true;
    return on;
}
std::function<void()>& beepHook() {
    static std::function<void()> h;
    return h;
}
}  // namespace

double Rnd() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng()); }

void Randomize() {
    Randomize(static_cast<double>(QDateTime::currentMSecsSinceEpoch()));
}

void Randomize(double seed) {
    // Mixing in a counter keeps a repeated seed from restarting the same sequence.
    const auto bits = std::hash<double>{}(seed);
    std::seed_seq seq{static_cast<unsigned>(bits), static_cast<unsigned>(bits >> 32),
                      static_cast<unsigned>(++reseedCounter()), static_cast<unsigned>(rng()())};
    rng().seed(seq);
}

void setRandomSeed(unsigned seed) {
    rng().seed(seed);
    reseedCounter() = 0;
}

unsigned GetUserDefaultLangID() {
    if (langOverride()) return *langOverride();
    // Primary language ids of Windows, sub-language 1 (the main country).
    static const struct { QLocale::Language lang; unsigned id; } table[] = {
        {QLocale::French, 0x040C},   {QLocale::English, 0x0409}, {QLocale::German, 0x0407},
        {QLocale::Spanish, 0x0C0A},  {QLocale::Italian, 0x0410}, {QLocale::Dutch, 0x0413},
        {QLocale::Portuguese, 0x0816}, {QLocale::Russian, 0x0419}, {QLocale::Polish, 0x0415},
        {QLocale::Japanese, 0x0411}, {QLocale::Chinese, 0x0804}, {QLocale::Arabic, 0x0401}};
    const QLocale sys = QLocale::system();
    for (const auto& row : table)
        if (row.lang == sys.language()) {
            if (row.lang == QLocale::French) {
                switch (sys.territory()) {
                case QLocale::Belgium: return 0x080C;
                case QLocale::Canada: return 0x0C0C;
                case QLocale::Switzerland: return 0x100C;
                case QLocale::Luxembourg: return 0x140C;
                default: return 0x040C;
                }
            }
            return row.id;
        }
    return 0x0409;
}

void setUserLangID(std::optional<unsigned> id) { langOverride() = id; }

bool ShellOpen(const QString& target) {
    const QUrl url(target);
    const QString scheme = url.scheme().toLower();
    QUrl open;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
        open = url;
    } else {
        const QFileInfo fi(target);
        if (!fi.isFile()) return false;
        open = QUrl::fromLocalFile(fi.absoluteFilePath());
    }
    if (shellHook()) {
        shellHook()(open.toString());
        return true;
    }
    return haveGui() && QDesktopServices::openUrl(open);
}

void setShellHook(std::function<void(const QString&)> hook) { shellHook() = std::move(hook); }

namespace {
// Events posted before the handler that yields was itself delivered as a posted event (a start
// queued behind a run, a queued call) do not wake a nested pass of the event loop: a repaint
// asked for then would wait, and every later one behind it, until that handler returned. The
// loop is woken first, so that the pass delivers them.
void wakeForPostedEvents() {
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

void onePass(QEventLoop::ProcessEventsFlags flags) {
    wakeForPostedEvents();
    QCoreApplication::processEvents(flags);
}
}  // namespace

void DoEvents() {
    if (!doEventsOn()) return;
    const Yielding yielding;
    onePass(QEventLoop::AllEvents);
}
void DoEventsWithoutInput() {
    if (!doEventsOn()) return;
    const Yielding yielding;
    onePass(QEventLoop::ExcludeUserInputEvents);
}
void setDoEventsEnabled(bool on) { doEventsOn() = on; }

bool DoEventsFor(int ms, const std::function<bool()>& stop) {
    const auto stopped = [&stop] { return stop && stop(); };
    if (!doEventsOn()) return !stopped();
    const Yielding yielding;
    const QDateTime start = Now();
    QTimer tick;  // wakes the wait each millisecond
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(1);
    // The first pass runs what is pending; the next ones sleep until an event or the tick.
    wakeForPostedEvents();
    QEventLoop::ProcessEventsFlags wait = QEventLoop::AllEvents;
    for (;; wait |= QEventLoop::WaitForMoreEvents) {
        QCoreApplication::processEvents(wait);
        if (stopped()) return false;
        const qint64 passed = start.msecsTo(Now());
        if (passed >= ms || passed < 0) return true;  // a clock set back ends the wait too
    }
}

bool haveGui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

void Beep() {
    if (beepHook()) beepHook()();
    else if (haveGui()) QApplication::beep();
}
void setBeepHook(std::function<void()> hook) { beepHook() = std::move(hook); }

QColor bgr(unsigned long v) { return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF)); }
unsigned long RGB(int r, int g, int b) {
    return static_cast<unsigned long>(r & 0xFF) | (static_cast<unsigned long>(g & 0xFF) << 8) |
           (static_cast<unsigned long>(b & 0xFF) << 16);
}
unsigned long QBColor(int index) {
    static const unsigned long c[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                        0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                        0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return c[index & 15];
}

QString mapFontFamily(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("courier new") || n == QLatin1String("courier") || n == QLatin1String("fixedsys") ||
        n == QLatin1String("terminal"))
        return QStringLiteral("DejaVu Sans Mono");
    if (n == QLatin1String("times new roman")) return QStringLiteral("DejaVu Serif");
    // "MS Sans Serif", "Arial", "System", "Symbol", "Wingdings" and anything unknown.
    return QStringLiteral("DejaVu Sans");
}

QFont vbFont(const QString& name, double points, bool bold, bool italic) {
    QFont f(mapFontFamily(name));
    const bool fixed = mapFontFamily(name) == QLatin1String("DejaVu Sans Mono");
    f.setFamilies({mapFontFamily(name), fixed ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans")});
    f.setStyleHint(fixed ? QFont::TypeWriter : QFont::SansSerif);
    // Point sizes are laid out at 96 dpi: the pixel size is the same on every screen.
    f.setPixelSize(qMax(1, static_cast<int>(points * 96.0 / 72.0 + 0.5)));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QString symbolText(const QString& text) {
    // The Symbol font's Greek letters and the few signs the windows use.
    static const char latin[] = "ABGDEZHQIKLMNXOPRSTUFCYWJVabgdezhqiklmnxoprstufcywjv";
    static const char16_t greek[] = u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩϑςαβγδεζηθικλμνξοπρστυφχψωϕϖ";
    QString out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const char* p = u < 128 ? std::strchr(latin, static_cast<char>(u)) : nullptr;
        if (u != 0 && p) {
            out += QChar(greek[p - latin]);
            continue;
        }
        switch (u) {
        case 0xD6: out += QChar(0x221A); break;  // square root
        case 0xA5: out += QChar(0x221E); break;  // infinity
        case 0xB1: out += QChar(0x00B1); break;
        case 0xB4: out += QChar(0x00D7); break;  // multiplication sign
        case 0xB8: out += QChar(0x00F7); break;  // division sign
        case 0xB3: out += QChar(0x2265); break;
        case 0xA3: out += QChar(0x2264); break;
        case 0xB9: out += QChar(0x2260); break;
        case 0xBB: out += QChar(0x2248); break;
        case 0xE5: out += QChar(0x2211); break;  // summation
        case 0xF2: out += QChar(0x222B); break;  // integral
        case 0xB6: out += QChar(0x2202); break;  // partial
        case 0xB0: out += QChar(0x00B0); break;
        case 0xAE: out += QChar(0x2192); break;
        case 0xAC: out += QChar(0x2190); break;
        case 0xAD: out += QChar(0x2191); break;
        case 0xAF: out += QChar(0x2193); break;
        default: out += c;
        }
    }
    return out;
}

QString wingdingsText(const QString& text) {
    // Hands, faces, signs and crosses of the font's capitals; emoji-only ones replaced by near signs.
    static const char16_t signs[] = u"✌✍☚☛☜☞☝☟✎☺☻☹☢☠⚐✉✈☼☂❄✝✞✟✠✡☪";
    QString out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        out += (u >= u'A' && u <= u'Z') ? QChar(signs[u - u'A']) : c;
    }
    return out;
}

}  // namespace vb
