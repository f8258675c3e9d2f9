#pragma once
// The quiz's table: the 96 départements of metropolitan France in row order (Corsica's 2A and
// 2B as rows 20 and 21), each with its préfecture and its map marker (index and place in twips).
#include <QString>
#include <array>

namespace geography {

struct Row {
    const char* departement;  // UTF-8
    const char* prefecture;   // UTF-8
    int marker;               // index of the marker control: the département's number, 201/202 for 2A/2B
    int left, top, size;      // twips from the window's top-left corner
};

constexpr int kRows = 96;
extern const std::array<Row, kRows> kTable;

// Row r (1 to 96).
inline const Row& row(int r) { return kTable[static_cast<size_t>(r - 1)]; }
inline QString departement(int r) { return QString::fromUtf8(row(r).departement); }
inline QString prefecture(int r) { return QString::fromUtf8(row(r).prefecture); }

}  // namespace geography
