#pragma once
// Start-up: keeps the files an earlier version wrote next to the program, reads "quor.ini",
// then shows the main window, and says in one box when a file could not be written.
#include <QString>
#include <QStringList>
#include <optional>

namespace Module3 {

// What "quor.ini" asks of the main window: the logo pictures in file order (one that cannot
// be loaded keeps the picture before it) and the last "url=" caption.
struct IniSettings {
    QStringList logos;
    std::optional<QString> url;
};

// Copies into the user's data folder what an earlier version wrote next to the program: the
// persons, the figure, the draws, the rates, the picture, "quor.ini", and a phrase file that holds
// best times. A file the data folder already has is left as it is.
void take_over_user_files();
// Reads "quor.ini": the user's copy, else the program folder's; creates it empty in the data
// folder when neither exists.
IniSettings read_ini();
// Puts the settings on the main window, creating it only when there is something to set.
void apply_ini(const IniSettings& ini);
void Main();

}  // namespace Module3
