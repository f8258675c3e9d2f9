#pragma once
// Start-up: reads "quor.ini" next to the program, then shows the main window.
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

// Reads "quor.ini" of the program folder; creates it empty when it does not exist.
IniSettings read_ini();
// Puts the settings on the main window, creating it only when there is something to set.
void apply_ini(const IniSettings& ini);
void Main();

}  // namespace Module3
