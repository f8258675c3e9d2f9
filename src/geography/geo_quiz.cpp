/*
 * Computes the quiz's grades out of 20 and picks the next target among the rows not yet found; a
 * zero count or a zero best gives an empty grade.
 */
#include "geo_quiz.h"

#include "platform/vbconv.h"

namespace geography {

QString gameGrade(int found, long count) {
    if (count == 0) return {};
    return QString::number(static_cast<long>(vb::Round(20.0 * found / count))) + QStringLiteral("/20");
}

QString bestGrade(long best) {
    if (best == 0) return {};
    return QString::number(static_cast<long>(vb::Round(1920.0 / best))) + QStringLiteral("/20");
}

int foundCount(const Found& found) {
    int n = 0;
    for (bool f : found) n += f ? 1 : 0;
    return n;
}

int pickTarget(int r, const Found& found) {
    const int k = kRows - foundCount(found);
    if (k == 0 || r < 1) return 0;
    // With 94 rows left, r = 100 gives wanted = 99 mod 94 + 1 = 6, which selects the sixth unfound
    // row.
    int wanted = (r - 1) % k + 1;
    for (int row = 1; row <= kRows; ++row) {
        if (!found[static_cast<size_t>(row - 1)] && --wanted == 0) return row;
    }
    return 0;
}

}  // namespace geography
