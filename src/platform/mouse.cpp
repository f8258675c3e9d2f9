#include "mouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vb {

int mouseButton(Qt::MouseButtons b) {
    int r = 0;
    if (b & Qt::LeftButton) r |= 1;
    if (b & Qt::RightButton) r |= 2;
    if (b & Qt::MiddleButton) r |= 4;
    return r;
}

void pressAgain(QWidget* w, const QMouseEvent* doubleClick) {
    QMouseEvent press(QEvent::MouseButtonPress, doubleClick->position(), doubleClick->scenePosition(),
                      doubleClick->globalPosition(), doubleClick->button(), doubleClick->buttons(),
                      doubleClick->modifiers(), doubleClick->pointingDevice());
    QCoreApplication::sendEvent(w, &press);
}

namespace {
// Watches the whole program's events for the release that leaves no button down. The step
// follows it through the event loop, so the release is handled by its widget first.
class AfterRelease : public QObject {
public:
    AfterRelease(QObject* target, std::function<void()> step) : target_(target), step_(std::move(step)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && QGuiApplication::mouseButtons() == Qt::NoButton) {
            qApp->removeEventFilter(this);
            if (target_) QTimer::singleShot(0, target_, step_);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QObject> target_;
    std::function<void()> step_;
};
}  // namespace

bool waitForRelease(QObject* target, std::function<void()> step) {
    if (QGuiApplication::mouseButtons() == Qt::NoButton) return false;
    new AfterRelease(target, std::move(step));
    return true;
}

}  // namespace vb
