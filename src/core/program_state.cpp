/*
 * Defines the program-wide values the header declares, each starting at zero.
 */
#include "program_state.h"

namespace Module1 {

double pi = 0;
int16_t recharge = 0;
int16_t evo_xmax = 0, evo_ymax = 0;
int16_t main_ready = 0;

}  // namespace Module1
