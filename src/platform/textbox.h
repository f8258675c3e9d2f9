#pragma once
// How one-line text boxes show what they hold.
class QLineEdit;
class QObject;
class QString;

namespace vb {

// A text that the program puts in the box shows from its first character (a long result reads
// from its leading digits, not its tail), and so does a box the user leaves; what the user does
// in the box (typing, pasting, selecting, what the window's key handlers write while a key
// reaches the box) keeps the cursor where Qt puts it.
// A number so set, or left by the user, shows whole, sign and exponent included, where narrower
// or smaller glyphs of the box's font, still readable, show it whole; its text and the box stay
// as they are. While the user types, the font only goes back to the window's. A number too long
// for any readable size shows, while the box has no focus, its leading digits and an ellipsis,
// with its exponent where it has one or where its whole part does not fit ("0.3217505…",
// "6.69…E+299", "1.2345…E+14"); the focus shows the text itself.
void showSetTextFromStart(QLineEdit* box);

// What a box shows: its text, or the shortened number that it shows without the focus.
QString shownText(const QLineEdit* box);

// Marks, while it lives, that an input event (a key, the mouse, a drop, a focus taken) is being
// delivered to `receiver`, so a box tells the user's changes from the program's. The
// application's event delivery makes one for every event.
class InputDelivery {
public:
    InputDelivery(QObject* receiver, int eventType);
    ~InputDelivery();
    InputDelivery(const InputDelivery&) = delete;
    InputDelivery& operator=(const InputDelivery&) = delete;
    bool input() const { return input_; }  // the user's key, click, move or focus

private:
    bool input_ = false;
};

// The control that the input event being delivered now reaches (the innermost one); null when
// none is.
QObject* inputReceiver();

}  // namespace vb
