// The angle panel ll: latitude and longitude in degrees, minutes and seconds, decimal degrees
// and radians, wired to angle_conv.
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calculator.h"
#include "calculator/angle_conv.h"
#include "widgets.h"

namespace {
// Panel twips: two rows of degrees, minutes, seconds, and a column of four boxes.
constexpr int kRowTop = 120, kRowStep = 315, kBoxH = 285;
constexpr int kCol2 = 3030;

// Calls its function on every focus-in of the object it watches and passes each event on
// unchanged, so the box still takes focus normally. It is owned by the box it is installed on, so
// it goes with that box.
class FocusFilter : public QObject {
public:
    FocusFilter(QObject* parent, std::function<void()> onFocus) : QObject(parent), on_(std::move(onFocus)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) on_();
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> on_;
};
}  // namespace

void Calculator::build_angle_panel() {
    auto label = [this](const QString& text, int left, int top, int width) {
        auto* l = add(new QLabel(text, ll), QStringLiteral("lbl_angle(%1)").arg(lbl_angle.size()));
        place(l, left, top, width, kBoxH);
        lbl_angle.push_back(l);
    };
    auto box = [this](QLineEdit*& e, const char* name, int row, int kind, int left, int top, int width) {
        e = add(new QLineEdit(ll), QString::fromLatin1(name));
        place(e, left, top, width, kBoxH);
        // Focus records which kind of box the user is in; text changes then convert the row, and
        // angle_Change ignores changes from any other kind.
        e->installEventFilter(new FocusFilter(e, [this, kind] { angle_GotFocus(kind); }));
        connect(e, &QLineEdit::textChanged, this, [this, row, kind] { angle_Change(row, kind); });
    };
    const QString names[2] = {QStringLiteral("Latitude"), QStringLiteral("Longitude")};
    QLineEdit** rows[2][5] = {{&ad, &am, &ase, &adc, &ar}, {&bd, &bm, &bse, &bdc, &br}};
    const char* ids[2][5] = {{"ad", "am", "ase", "adc", "ar"}, {"bd", "bm", "bse", "bdc", "br"}};
    for (int r = 0; r < 2; ++r) {
        const int top = kRowTop + kRowStep * r;
        label(names[r], 60, top, 900);
        box(*rows[r][0], ids[r][0], r, angle_conv::kDeg, 960, top, 600);
        label(QStringLiteral(" °"), 1560, top, 165);
        box(*rows[r][1], ids[r][1], r, angle_conv::kMin, 1725, top, 420);
        label(QStringLiteral(" '"), 2145, top, 150);
        box(*rows[r][2], ids[r][2], r, angle_conv::kSec, 2295, top, 570);
        label(QStringLiteral(" \""), 2865, top, 150);
        // The second column: decimal degrees of both rows, then radians of both rows.
        const int dcTop = kRowTop + kRowStep * r, rdTop = kRowTop + kRowStep * (2 + r);
        label(names[r], kCol2 + 60, dcTop, 840);
        box(*rows[r][3], ids[r][3], r, angle_conv::kDec, kCol2 + 900, dcTop, 1080);
        label(QStringLiteral(" ° dec."), kCol2 + 1995, dcTop, 540);
        label(names[r], kCol2 + 60, rdTop, 840);
        box(*rows[r][4], ids[r][4], r, angle_conv::kRad, kCol2 + 900, rdTop, 1080);
        label(QStringLiteral(" rd"), kCol2 + 1995, rdTop, 570);
    }
    Command16 = add(new QPushButton(QStringLiteral("x"), ll), QStringLiteral("Command16"));
    // The close button is 225 twips square, at x 5835 - 255 = 5580.
    place(Command16, 5835 - 255, 15, 225, 225);
    connect(Command16, &QPushButton::clicked, this, &Calculator::Command16_Click);
}

void Calculator::Command14_Click() { raisePanel(ll); }

void Calculator::Command16_Click() { ll->hide(); }

void Calculator::angle_GotFocus(int kind) { angle_src = kind; }

void Calculator::angle_Change(int row, int kind) {
    // The texts written below raise their own changes, which must do nothing.
    if (angle_writing_ || angle_src != kind) return;
    // The row's five boxes are in the order edit takes and returns them: degrees, minutes,
    // seconds, decimal degrees, radians.
    QLineEdit* const boxes[2][5] = {{ad, am, ase, adc, ar}, {bd, bm, bse, bdc, br}};
    QLineEdit* const* b = boxes[row];
    const angle_conv::Update u =
        angle_conv::edit(kind, {b[0]->text(), b[1]->text(), b[2]->text(), b[3]->text(), b[4]->text()});
    // The flag is set around the writes because each setText raises textChanged. Without it, a
    // rewrite of the focused box's own text would call this method again with a matching kind.
    angle_writing_ = true;
    const std::optional<QString>* texts[5] = {&u.d, &u.m, &u.s, &u.dc, &u.r};
    for (int i = 0; i < 5; ++i) {
        // An empty optional means edit leaves that box as the user typed it.
        if (!*texts[i]) continue;
        b[i]->setText(**texts[i]);
        if (i + 1 != kind) b[i]->setCursorPosition(0);  // long radians show their start
    }
    angle_writing_ = false;
}
