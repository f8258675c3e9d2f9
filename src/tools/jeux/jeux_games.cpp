// The submarine, satellite and pendulum games' parts of the shared handlers: their scenes,
// launches, idle motions and flight steps. Until those games are built their buttons choose
// them with the frame and counters shown and an empty playfield.
#include <cmath>

#include "app/shapes.h"
#include "app/sprites.h"
#include "jeux.h"

void jeux::subm_scene() {}
void jeux::sat_scene() {}
void jeux::pend_scene() {}
void jeux::subm_launch() {}
void jeux::sat_launch() {}
void jeux::subm_idle() {}
void jeux::sat_idle() {}
void jeux::subm_flight() {}
void jeux::sat_flight() {}
void jeux::pend_step() {}
void jeux::pend_draw() {}
void jeux::pend_pick(double x, double y) {
    (void)x;
    (void)y;
}

// The satellite's start point lies 1000 twips below the home body's centre.
void jeux::sat_home() {
    launch_x = pl[0]->Left() + 50;
    launch_y = pl[0]->Top() + 1050;
    sat1->Move(launch_x - std::floor(sat1->Width() / 2), launch_y - std::floor(sat1->Height() / 2));
}
