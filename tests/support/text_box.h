#pragma once
// What a one-line text box shows, read from its picture.
class QLineEdit;

// True when the box's picture begins as a box of the same look holding only the leading
// characters of its text: the text reads from its first character. Meant for texts wider than
// the box, in a box without the keyboard focus (no cursor drawn).
bool showsItsStart(QLineEdit* box);

// True when the box shows its whole text, last character included (a box without the keyboard
// focus).
bool showsWhole(QLineEdit* box);
