#pragma once
// The loto draws file: how often each number 1 to 48 came out in its first seven draws.
#include <QPoint>
#include <QStringList>
#include <array>

namespace geography {

using LotoCounts = std::array<int, 49>;  // index 1 to 48

// Line 1 is a header; lines 2 to 8 are draws whose fields 7 to 13 are the numbers, each
// counted only when a ";" follows it.
LotoCounts countDraws(const QStringList& lines);
// The box's background as &HBBGGRR, or -1 for the plain window colour.
long lotoColour(int count);
// Box i's left and top edges in twips.
QPoint lotoBoxPlace(int i);

}  // namespace geography
