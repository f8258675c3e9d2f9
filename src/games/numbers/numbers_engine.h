#pragma once
// The number game without widgets: one row's result, the double-click moves over the
// eighteen operand slots, the prime factorisation and the exhaustive solver.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace numbers {

// The pool of the draw, positions 1 to 24 stored at 0 to 23.
inline constexpr std::array<int, 24> kPool = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2,
                                              3, 4, 5, 6, 7, 8, 9, 10, 25, 50, 75, 100};

// The text of a row's result box after a change: empty when an operand or the operator is
// empty, when the operator is unknown or the computation fails (an unreadable operand, a
// division by zero, an overflow), so that no earlier result stays beside the new row; "/"
// keeps only exact quotients.
QString row_result(const QString& a, const QString& op, const QString& b);

// The six number boxes and the eighteen operand slots in free-slot order (row 0 first
// operand, row 0 second operand, row 1 first operand, ...), with their tags.
struct Table {
    static constexpr int kSlots = 18;
    std::array<QString, 6> number, numberTag;
    std::array<QString, kSlots> slot, slotTag;
};
int first_free_slot(const Table& t);  // -1 when all are full
// Double-click on number box i: its text goes into the first free slot. False when nothing moved.
bool move_number(Table& t, int i);
// Double-click on a result box holding `text`: copied into the first free slot, tagged "r".
bool copy_result(Table& t, const QString& text);
// Double-click on operand slot s: an "r" copy vanishes; a number goes back to the first
// empty number box whose tag is that text.
bool take_back(Table& t, int s);

// "Fact": the solution box's text for the hidden field's text. The heading alone when the
// field does not read as a finite number above 0 (the factorisation would never end).
QString factorisation(const QString& field, const QString& heading);

// The solver: the lines of the best path (each starting CR LF), or "\r\n<n>" when a drawn
// number is the target, or empty (a 0 among the inputs, a target outside 32 bits, nothing
// closer than the closest drawn number).
QString solve(const std::array<int64_t, 6>& numbers, int64_t target);

// The solver's inputs read from texts as the window holds them ("." reader, half-even).
int64_t read_whole(const QString& text);

}  // namespace numbers
