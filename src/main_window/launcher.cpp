// The launcher page's buttons and the windows they show.
#include <QComboBox>
#include <QPushButton>
#include <array>

#include "calculator.h"
#include "widgets.h"

namespace {
// One launcher button: its caption, the window name handed to Forms::show, and its grid cell.
struct LauncherButton {
    const char* caption;
    const char* window;
    int row, col;
};
// cjeux(i): caption, window shown, place in the 4 x 5 grid.
constexpr std::array<LauncherButton, 20> kLauncher = {{
    {"Courbes et Fourier", "fg", 0, 0},
    {"Triangle, PI et e", "dessins", 1, 0},
    {"Positions Planètes", "plan", 2, 0},
    {"Biorythmes", "bio", 0, 4},
    {"Gravitation", "jeux", 1, 1},
    {"Ka'thello !", "fkath", 0, 1},
    {"Solitaire", "solitaire", 1, 2},
    {"Calcul !", "lceb", 1, 3},
    {"Bricks", "bricks", 2, 1},
    {"Jeu de la Vie", "evolution", 0, 3},
    {"Aliens", "alien", 2, 2},
    {"Taquin", "pouss", 2, 4},
    {"Blocs", "blocs", 0, 2},
    {"Autres Maths", "jeux1", 2, 3},
    {"Balls !", "balls", 1, 4},
    {"Système Solaire", "syssol", 3, 0},
    {"Géographie", "fgeo", 3, 1},
    {"Hex", "fhex", 3, 2},
    {"Citations Cryptées", "cit", 3, 3},
    {"Billard", "billard", 3, 4},
}};
// Row tops 480 twips apart for 420-high buttons leave 60 between rows.
constexpr std::array<int, 4> kRowTop = {60, 540, 1020, 1500};
// Column 0 is 1740 wide and ends at 2820, 60 before column 1; the others are 1305 wide on a 1380
// step, leaving 75 between them.
constexpr std::array<int, 5> kColLeft = {1080, 2880, 4260, 5640, 7020};
constexpr std::array<int, 5> kColWidth = {1740, 1305, 1305, 1305, 1305};
}  // namespace

// An index outside 0..19 gives an empty string, which cjeux_Click ignores.
QString Calculator::launcher_window(int index) {
    if (index < 0 || index >= static_cast<int>(kLauncher.size())) return {};
    return QString::fromLatin1(kLauncher[index].window);
}

void Calculator::build_launcher() {
    for (int i = 0; i < static_cast<int>(kLauncher.size()); ++i) {
        const auto& b = kLauncher[i];
        // Parented to the launcher page fj and named by its place in kLauncher, not by its grid
        // cell.
        auto* button = add(new QPushButton(QString::fromUtf8(b.caption), fj), QStringLiteral("cjeux(%1)").arg(i));
        place(button, kColLeft[b.col], kRowTop[b.row], kColWidth[b.col], 420);
        connect(button, &QPushButton::clicked, this, [this, i] { cjeux_Click(i); });
        cjeux.push_back(button);
    }
    make_region(fj, "region_calendar", 1080, 2040, 4500, 1980);
    pr1 = add(new QComboBox(fj), QStringLiteral("pr1"));
    place(pr1, 5760, 3600, 2535, 315);
}

// A window that is not built into this program is simply not registered: nothing happens.
void Calculator::cjeux_Click(int index) {
    const QString name = launcher_window(index);
    if (!name.isEmpty()) Forms::show(name);
}

void Calculator::Command25_Click() { Forms::show(QStringLiteral("ftpe")); }
