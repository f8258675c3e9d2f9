#pragma once
// The computer's reply (blue) to the user's last red stone H = (hum_i, hum_j). No randomness and
// no look-ahead: two opening replies, then a fixed list of rules, each one pass over the board;
// the first rule that finds a cell plays it. Rules in the order tried:
//
//   1-6   bridge defence: a red stone on one carrier of a blue bridge is answered on the other
//   7     edge templates (the table below) laid on columns 0 and 1 around row hum_i
//   9     guarding column 0            8   shifted mirror of H across i + j = 10
//   10    filling a bridge towards column 10
//   11    left corner, then column 1   12  column 0 beside red
//   13,14 bridging from blue (index offsets that wrap onto other rows, as the rule is)
//   15    column 1 beside red          16  joining blue stones (index offsets)
//   17-20 (9 - hum_j, hum_j), the corners, the first empty cell
#include <array>
#include <cstdint>
#include <string_view>

#include "hex_board.h"

namespace hex {

// Edge templates, row 0 and row 1. "H" the user's stone, "V" the reply (empty), "v" blue,
// "h" red, "x" empty, "." taken, "r" not blue (reply by a walk down column 0), "-" anything.
struct Pattern {
    std::string_view row0, row1;
};
inline constexpr std::array<Pattern, 25> Patterns = {{
    {"HV--", "----"}, {"--.H", "--V-"}, {"-VHv", "----"}, {"-vHV", "----"}, {"-VH.", "h..h"},
    {"-.HV", "h..h"}, {"vhH-", "V.h-"}, {"-Hhv", "h.V-"}, {"-VH-", "h.h-"}, {"--HV", "-h.h"},
    {"-VH-", "-v--"}, {"-HV-", "-v--"}, {"-VH-", "--h-"}, {"-HV-", "h---"}, {".Hh-", "V---"},
    {"-hH.", "--V-"}, {"-VH-", "h.--"}, {"-HV-", "-.h-"}, {"-hHh", "-vVv"}, {"-hHh", "vVv-"},
    {"-hHv", "-vV-"}, {"-vHh", "-Vv-"}, {"-Hr-", "h---"}, {"-rH-", "--h-"}, {"-.H.", "-V.-"},
}};

struct Reply {
    int cell = -1;      // index of the cell to play, -1 for none
    int16_t regle = 0;  // the rule that played (unchanged by the opening replies)
};

// Steps 3 to 5 of a turn: `nb_coups` already counts this turn; `regle` is the rule number
// before the turn.
Reply reply(const Board& board, int hum_i, int hum_j, long nb_coups, int16_t regle);

// One rule alone (1..20); -1 when it finds nothing.
int rule(int number, const Board& board, int hum_i, int hum_j);

// A whole turn: the win test, the count, the reply.
struct Turn {
    int winner = 0;  // the win test before the reply; nothing is played when not 0
    long nb_coups = 0;
    Reply reply;
};
Turn joue(const Board& board, int hum_i, int hum_j, long nb_coups, int16_t regle);

}  // namespace hex
