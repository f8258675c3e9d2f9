#pragma once
// The quiz's rules without widgets: the grades and the choice of the next target.
#include <QString>
#include <array>

#include "geo_data.h"

namespace geography {

using Found = std::array<bool, kRows>;  // index r - 1 for row r

// Round(20 x found / count) + "/20"; empty while the count is 0.
QString gameGrade(int found, long count);
// Round(1920 / best) + "/20"; empty while the best is 0.
QString bestGrade(long best);
// The ((r - 1) mod k + 1)-th of the k rows not yet found, in row order; 0 when none is left.
int pickTarget(int r, const Found& found);
int foundCount(const Found& found);

}  // namespace geography
