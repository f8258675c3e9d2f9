#pragma once
// Small services: settings store, random source, the user's
// language identifier, shell open, DoEvents, colours, twips and fonts.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vb {

struct FileOutcome;

// Per-user settings store (application, section, key -> text), shared by every copy of the
// program. A save holds at once for every read; the file is written behind, at most about once a
// second, and by flushSettings. Each write takes the file's lock, reads it again and applies only
// what this session changed, so that nothing another copy saved is lost; a read shows the file as
// another copy last wrote it, with this session's changes on top.
QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& def = {});
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
// A best score: written only where it beats the file's value at the write (Lower: a stored value
// that is not a positive number counts as none). Returns the best known now, the file's or this one.
enum class Better { Higher, Lower };
double SaveSettingBest(const QString& app, const QString& section, const QString& key, double value, Better better);
// A counter: the write adds `delta` to what the file holds then. Returns the count known now,
// other copies' counts included.
double AddSettingCount(const QString& app, const QString& section, const QString& key, double delta);
// A stored text that is not a number fails the read (nullopt); a missing key gives the default.
std::optional<long> GetSettingLong(const QString& app, const QString& section, const QString& key, long def);
// Writes what was saved since the last write: a window closing and the program quitting call it.
// A write that cannot go through whole (a full disk, a read-only folder, another copy holding the
// lock) leaves the file as it was and keeps the changes for the next write; false then. A failure
// is said from the event loop, or before this returns with `sayNow` (the program's end).
bool flushSettings(bool sayNow = false);
QString settingsFolder();  // where the settings files are
void setSettingsFolder(const QString& folder);  // tests keep their settings apart; writes what is pending first
// Called the first time in a session that a settings file cannot be written or is found
// unreadable (never replaced then): the file, why, and whether it could not be read. The values
// hold for the session.
void setSettingsNotSavedHook(std::function<void(const QString& path, const FileOutcome& why, bool unreadable)> hook);

// Random source standing in for Rnd/Randomize: Rnd() is in [0, 1).
double Rnd();
void Randomize();                    // reseed from the clock and a counter
void Randomize(double seed);         // reseed from a number (never the same sequence twice)
void setRandomSeed(unsigned seed);   // tests: a fixed, repeatable sequence

// The user's language identifier (LANGID): French ones end in hexadecimal "C".
unsigned GetUserDefaultLangID();
void setUserLangID(std::optional<unsigned> id);  // tests

// Opens http, https and mailto links and existing local documents; false otherwise.
bool ShellOpen(const QString& target);
void setShellHook(std::function<void(const QString&)> hook);  // tests record targets

// Lets pending events run; tests make it a no-op.
void DoEvents();
// The same, with the user's clicks and keys kept for later (while controls are briefly hidden).
void DoEventsWithoutInput();
void setDoEventsEnabled(bool on);
// Lets events run for `ms` milliseconds of the clock (Now), so that what an effect shows
// meanwhile can be seen, sleeping between events; `stop`, asked after each pass, ends it early
// (false then). While DoEvents is off nothing is shown, and it returns at once.
bool DoEventsFor(int ms, const std::function<bool()>& stop = {});

// One system beep.
// False under a plain QCoreApplication (engines run in tools and tests without one).
bool haveGui();

void Beep();
void setBeepHook(std::function<void()> hook);

// Colours as &HBBGGRR numbers.
QColor bgr(unsigned long value);
unsigned long RGB(int r, int g, int b);
unsigned long QBColor(int index);

// 15 twips = 1 pixel.
constexpr int kTwipsPerPixel = 15;
inline int tw(double twips) { return static_cast<int>(twips >= 0 ? twips / kTwipsPerPixel + 0.5 : twips / kTwipsPerPixel - 0.5); }
inline double toTwips(int px) { return px * static_cast<double>(kTwipsPerPixel); }

// A font named by a window's layout ("MS Sans Serif", "Courier New"...), mapped to a Linux one.
QFont vbFont(const QString& name, double points = 8.25, bool bold = false, bool italic = false);
QString mapFontFamily(const QString& name);
// Text written in the Symbol font shown with the Unicode characters it draws.
QString symbolText(const QString& text);
// Capitals A to Z written in the Wingdings font shown as 26 distinct symbols that Linux fonts
// draw (the font's own where one exists outside emoji, a close sign otherwise); other text unchanged.
QString wingdingsText(const QString& text);

}  // namespace vb
