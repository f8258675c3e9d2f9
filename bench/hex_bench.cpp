// The Hex computer player against seeded random red stones: the time of each reply, counted as
// the window runs it (the win test, the rules, the win test after the blue stone). Each reply is
// timed a few times and its fastest run kept, so that the worst figure is the player's and not a
// moment when the machine ran something else.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "games/hex/hex_board.h"
#include "games/hex/hex_player.h"

int main() {
    constexpr int kGames = 2000;
    constexpr double kGoalUs = 1000.0;
    constexpr int kRuns = 5;
    std::mt19937 random(20241213u);
    double total = 0, worst = 0;
    long replies = 0, redWins = 0, blueWins = 0;
    for (int g = 0; g < kGames; ++g) {
        hex::Board board = hex::emptyBoard();
        long nb_coups = 0;
        int16_t regle = 0;
        for (;;) {
            int empty = 0;
            for (char m : board) empty += m == hex::kEmpty;
            if (empty == 0) break;
            int pick = std::uniform_int_distribution<int>(0, empty - 1)(random);
            int n = 0;
            for (; n < hex::kCells; ++n)
                if (board[n] == hex::kEmpty && pick-- == 0) break;
            board[n] = hex::kRed;
            hex::Turn t;
            int after = 0;
            double us = 0;
            for (int run = 0; run < kRuns; ++run) {
                hex::Board played = board;
                const auto start = std::chrono::steady_clock::now();
                t = hex::joue(played, hex::row(n), hex::col(n), nb_coups, regle);
                after = 0;
                if (t.winner == 0 && t.reply.cell >= 0) {
                    played[t.reply.cell] = hex::kBlue;
                    after = hex::gagne(played);
                }
                const double one =
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
                us = run == 0 ? one : std::min(us, one);
            }
            if (t.reply.cell >= 0) board[t.reply.cell] = hex::kBlue;
            total += us;
            worst = std::max(worst, us);
            ++replies;
            nb_coups = t.nb_coups;
            regle = t.reply.regle;
            if (t.winner == 1) {
                ++redWins;
                break;
            }
            if (after == 2) ++blueWins;
            if (after == 2 || t.reply.cell < 0) break;
        }
    }
    std::printf("hex_games: %d games\n", kGames);
    std::printf("hex_red_wins: %ld games\n", redWins);
    std::printf("hex_blue_wins: %ld games\n", blueWins);
    std::printf("hex_reply_mean: %.2f us\n", total / static_cast<double>(replies));
    std::printf("hex_reply_worst: %.2f us (goal %.0f us)\n", worst, kGoalUs);
    return 0;
}
