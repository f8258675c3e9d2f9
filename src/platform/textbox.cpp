#include "textbox.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace vb {

namespace {
struct Deliveries {
    std::vector<const QObject*> receivers;  // input events being delivered, outermost first
    bool seen = false;                      // the application reports its deliveries
};
Deliveries& deliveries() {
    static Deliveries d;
    return d;
}

bool isInput(int type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::FocusIn:  // Tab selects the whole text, the cursor at its end
        return true;
    default:
        return false;
    }
}

// True when the change comes from the program. Without the application's reports, every change
// is left to Qt: typing must never send the cursor back to the start.
bool byProgram(const QLineEdit* box) {
    const Deliveries& d = deliveries();
    return d.seen && std::find(d.receivers.begin(), d.receivers.end(), box) == d.receivers.end();
}
}  // namespace

InputDelivery::InputDelivery(QObject* receiver, int eventType) : input_(isInput(eventType)) {
    deliveries().seen = true;
    if (input_) deliveries().receivers.push_back(receiver);
}

InputDelivery::~InputDelivery() {
    if (input_) deliveries().receivers.pop_back();
}

namespace {
// A box left by the user shows its start again, as it does once the program sets its text: a
// later setting of the same text raises no signal at all, and the box would keep the end of
// what was typed in view. Leaving for another program or for a popup menu keeps the cursor.
class LeaveAtStart : public QObject {
public:
    explicit LeaveAtStart(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // A box being destroyed loses the focus too; by then it is no longer a QLineEdit.
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && box == box_ && e->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) box->setCursorPosition(0);
        }
        return false;
    }

private:
    QLineEdit* box_;
};
}  // namespace

void showSetTextFromStart(QLineEdit* box) {
    static const char* const kDone = "tabulor_start_on_set";
    if (!box || box->property(kDone).toBool()) return;
    box->setProperty(kDone, true);
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (byProgram(box)) box->setCursorPosition(0);
    });
    // Setting the text a box already holds raises no change, yet Qt puts the cursor at its end
    // (a selection made by the program stays).
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box](int, int now) {
        if (now != 0 && now == box->text().size() && !box->hasSelectedText() && byProgram(box))
            box->setCursorPosition(0);
    });
    new LeaveAtStart(box);
}

}  // namespace vb
