#pragma once
// Program-wide values that every window reads.
#include <cstdint>

namespace Module1 {

extern double pi;
extern int16_t recharge;
extern int16_t evo_xmax, evo_ymax;
extern int16_t main_ready;

// The program's version, shown in the English title.
inline constexpr const char* kVersion = "3.5.11";

}  // namespace Module1
