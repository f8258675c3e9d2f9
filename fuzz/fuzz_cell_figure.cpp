// libs: games_cell_puzzle
// "oth.dat" as "Meilleur" loads it, the generations the puzzle steps from it, and the figure
// written back on a new best.
#include <cstdlib>

#include "games/cell_puzzle/cell_engine.h"
#include "platform/textfile.h"
#include "support.h"

using namespace cell_puzzle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::putFile(QStringLiteral("oth.dat"), fuzz::bytes(data, size));
    const QString path = vb::programFile(QStringLiteral("oth.dat"));
    Grid figure{};
    for (int k = 0; k < kCells; k += 3) figure[k] = 1;  // the figure last recorded
    read_figure(path, figure);
    for (int v : figure)
        if (v != 0 && v != 1) std::abort();

    Grid g = figure;
    for (int gen = 0; gen < 10; ++gen) {
        g = step(g, Rules{});
        const int n = count(g);
        if (n < 0 || n > kCells) std::abort();
    }

    if (!write_figure(path, figure)) std::abort();
    Grid back{};
    back.fill(7);
    read_figure(path, back);
    if (back != figure) std::abort();
    return 0;
}
