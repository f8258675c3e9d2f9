#include "textbox.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "vbconv.h"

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

QObject* inputReceiver() {
    const auto& r = deliveries().receivers;
    return r.empty() ? nullptr : const_cast<QObject*>(r.back());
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

namespace {
// A number wider than its box is drawn narrower, then smaller, so that it shows whole with its
// sign and exponent; the text itself never changes. Narrow glyphs come first, as they keep
// the digits' height; below about two thirds of the width and of the size digits no longer
// read. A number that does not fit even then keeps the window's font and, while the box has no
// focus, shows shortened in the smallest readable form (see `shortened`).
constexpr int kNarrowest = 65;           // per cent of the normal width
constexpr double kSmallest = 0.6;        // of the window's size
constexpr int kSmallestPixels = 8;
constexpr double kSmallestPoints = 6;

QStyleOptionFrame frameOption(const QLineEdit* box) {
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->contentsRect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (box->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
    opt.features = QStyleOptionFrame::None;
    return opt;
}

// Where a line edit draws its text: its contents less its margins and Qt's two pixels each side.
QRect textRect(const QLineEdit* box) {
    const QStyleOptionFrame opt = frameOption(box);
    const QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).marginsRemoved(box->textMargins());
    return r.adjusted(2, 0, -2, 0);
}

// The width for the text, less the cursor's pixel.
int textRoom(const QLineEdit* box) { return textRect(box).width() - 1; }

// Digits with their signs, separators and exponent: the texts this is for. Names, dates and
// formulas keep the window's font and show their start.
bool isNumber(const QString& text) {
    bool digit = false;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digit = true;
        else if (!QStringLiteral(" +-.,eE").contains(c)) return false;
    }
    return digit;
}

double advance(const QFontMetricsF& m, const QString& text) { return m.horizontalAdvance(text); }

// A text much longer than the room is first measured by a start of it that would be wider than
// the room at a pixel a character: where that start does not fit, the whole does not either,
// and a 32,000-digit number costs no more than a short one.
bool fitsIn(const QFont& f, const QString& text, int room) {
    const QFontMetricsF m(f);
    const qsizetype start = std::max(room, 0) + 1;
    if (text.size() > start && std::ceil(advance(m, text.left(start))) > room) return false;
    return std::ceil(advance(m, text)) <= room;
}

// The largest k from `lo` to `hi` for which `fits(k)`, where what fits for k fits for any
// smaller k too (a longer start of a number is never narrower); lo - 1 when none fits.
template <class Fits>
qsizetype largestFitting(qsizetype lo, qsizetype hi, const Fits& fits) {
    qsizetype best = lo - 1;
    while (lo <= hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// The largest narrower or smaller form of `own` that shows `text` whole in `room`; nothing when
// `own` shows it already or when no readable form does.
std::optional<QFont> fitted(const QFont& own, const QString& text, int room) {
    if (!isNumber(text) || fitsIn(own, text, room)) return std::nullopt;
    QFont f = own;
    const int normal = own.stretch() > 0 ? own.stretch() : 100;
    const double width = advance(QFontMetricsF(own), text);
    // The estimate is a little generous: glyphs do not narrow quite in proportion.
    int stretch = std::min(normal - 1, static_cast<int>(normal * room / width) + 2);
    for (; stretch >= kNarrowest; --stretch) {
        f.setStretch(stretch);
        if (fitsIn(f, text, room)) return f;
    }
    f.setStretch(kNarrowest);
    if (own.pixelSize() > 0) {
        const int smallest = std::max(kSmallestPixels, static_cast<int>(std::ceil(own.pixelSize() * kSmallest)));
        for (int px = own.pixelSize() - 1; px >= smallest; --px) {
            f.setPixelSize(px);
            if (fitsIn(f, text, room)) return f;
        }
    } else if (own.pointSizeF() > 0) {
        const double smallest = std::max(kSmallestPoints, own.pointSizeF() * kSmallest);
        for (double pt = own.pointSizeF() - 0.5; pt >= smallest; pt -= 0.5) {
            f.setPointSizeF(pt);
            if (fitsIn(f, text, room)) return f;
        }
    }
    return std::nullopt;
}

// The narrowest and smallest readable form of `own`.
QFont smallest(const QFont& own) {
    QFont f = own;
    f.setStretch(kNarrowest);
    if (own.pixelSize() > 0)
        f.setPixelSize(std::min(own.pixelSize(), std::max(kSmallestPixels, static_cast<int>(std::ceil(own.pixelSize() * kSmallest)))));
    else if (own.pointSizeF() > 0)
        f.setPointSizeF(std::min(own.pointSizeF(), std::max(kSmallestPoints, own.pointSizeF() * kSmallest)));
    return f;
}

// A number's parts: [sign] digits [separator digits] [E [sign] digits].
struct NumberParts {
    QString sign, whole, separator, fraction, exponent;
};

std::optional<NumberParts> numberParts(const QString& text) {
    NumberParts p;
    qsizetype i = 0;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++i;
        return text.mid(from, i - from);
    };
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) p.sign = text[i++];
    p.whole = digits();
    if (i < text.size() && (text[i] == QLatin1Char('.') || text[i] == QLatin1Char(','))) {
        p.separator = text[i++];
        p.fraction = digits();
    }
    if (p.whole.isEmpty() && p.fraction.isEmpty()) return std::nullopt;
    if (i < text.size() && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        const qsizetype e = i++;
        if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
        if (digits().isEmpty()) return std::nullopt;
        p.exponent = text.mid(e);
    }
    if (i != text.size()) return std::nullopt;
    return p;
}

// Where the first digit other than 0 stands; the size when there is none.
qsizetype firstSignificant(const QString& digits) {
    return std::find_if(digits.begin(), digits.end(), [](QChar c) { return c != QLatin1Char('0'); }) - digits.begin();
}

// A number that no readable size shows whole, shortened so that what shows is still true: its
// leading digits and an ellipsis for the digits left out. A number with an exponent keeps its
// exponent ("6.69692…E+299"); one without is cut among its decimals ("0.3217505…"), or, where
// even its whole part and a significant digit do not fit, takes an exponent ("1.2345…E+14"),
// so that its size always shows. Empty when even that does not fit, or for a text that is not
// one number (it shows its start, as any text).
QString shortened(const QString& text, const QFont& f, int room) {
    const std::optional<NumberParts> p = numberParts(text);
    if (!p) return QString();
    const QChar dots(0x2026);
    if (!p->exponent.isEmpty()) {
        const int e = static_cast<int>(text.size() - p->exponent.size());
        const int first = static_cast<int>(p->sign.size()) + 1;  // a digit at least
        const auto shown = [&](qsizetype k) { return text.left(k) + dots + p->exponent; };
        const qsizetype k = largestFitting(first, e - 1, [&](qsizetype k) { return fitsIn(f, shown(k), room); });
        return k >= first ? shown(k) : QString();
    }
    // Cut among the decimals, while the part kept holds a significant digit.
    const QString head = p->sign + p->whole + p->separator;
    const qsizetype significant = firstSignificant(p->whole) < p->whole.size() ? 1 : firstSignificant(p->fraction) + 1;
    const auto cut = [&](qsizetype k) { return head + p->fraction.left(k) + dots; };
    const qsizetype kept =
        largestFitting(significant, p->fraction.size() - 1, [&](qsizetype k) { return fitsIn(f, cut(k), room); });
    if (kept >= significant) return cut(kept);
    // The digits as a mantissa and an exponent, as the general number format writes them.
    const QString all = p->whole + p->fraction;
    const qsizetype lead = firstSignificant(all);
    if (lead == all.size()) return QString();  // zero: it has no shorter form
    const qsizetype power = p->whole.size() - 1 - lead;
    const QString separator = p->separator.isEmpty() ? decimalSeparator() : p->separator;
    QString exponent = QString::number(std::abs(power));
    if (exponent.size() < 2) exponent.prepend(QLatin1Char('0'));
    exponent.prepend(power < 0 ? QStringLiteral("E-") : QStringLiteral("E+"));
    QString mantissa = all.mid(lead);
    while (mantissa.endsWith(QLatin1Char('0'))) mantissa.chop(1);
    const auto shown = [&](qsizetype k) {
        const bool cut = k < mantissa.size() - 1;
        return p->sign + mantissa[0] + (k > 0 ? separator + mantissa.mid(1, k) : QString()) +
               (cut ? QString(dots) : QString()) + exponent;
    };
    // All the digits, else a cut of them: the ellipsis may be wider than the digit it stands for.
    if (fitsIn(f, shown(mantissa.size() - 1), room)) return shown(mantissa.size() - 1);
    const qsizetype k = largestFitting(0, mantissa.size() - 2, [&](qsizetype k) { return fitsIn(f, shown(k), room); });
    return k >= 0 ? shown(k) : QString();
}

// Fits the box's font to the texts that the program sets, to a new size of the box and when the
// user leaves it. While the user types the font does not shrink under the cursor: it only goes
// back to the window's once the text fits in that.
class ShowWhole : public QObject {
public:
    explicit ShowWhole(QLineEdit* box) : QObject(box), box_(box) {
        own_ = box->font();
        ownSet_ = box->testAttribute(Qt::WA_SetFont);
        box->installEventFilter(this);
        box->setProperty(kShowWhole, QVariant::fromValue(static_cast<QObject*>(this)));
    }

    void textChanged(bool byProgram) {
        if (byProgram) {
            fit();
            return;
        }
        setShort(QString());
        if (fitted_ && fitsIn(own(), box_->text(), textRoom(box_))) apply(std::nullopt);
    }

    void fit() {
        pending_ = false;
        const QString text = box_->text();
        if (!isNumber(text)) {
            apply(std::nullopt);
            setShort(QString());
            return;
        }
        const QFont o = own();
        const int room = textRoom(box_);
        const std::optional<QFont> f = fitted(o, text, room);
        apply(f);
        shortFont_ = smallest(o);
        setShort(f || fitsIn(o, text, room) ? QString() : shortened(text, shortFont_, room));
    }

    QString shown() const { return short_.isEmpty() || box_->hasFocus() ? box_->text() : short_; }

    static constexpr const char* kShowWhole = "tabulor_show_whole";

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // A box being destroyed loses the focus too; by then it is no longer a QLineEdit.
        if (qobject_cast<QLineEdit*>(watched) != box_ || applying_) return false;
        switch (e->type()) {
        case QEvent::FontChange:
            // The window's font for the box; a box that shows a fitted font holds it itself,
            // so only the window's own setting reaches it then.
            ownChanged_ = true;
            fitted_ = false;
            later();
            break;
        case QEvent::Resize:
        case QEvent::StyleChange:
            later();
            break;
        case QEvent::FocusIn:
            if (!short_.isEmpty()) box_->update();  // the text itself, to be edited
            break;
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) fit();
            else if (!short_.isEmpty()) box_->update();
            break;
        }
        case QEvent::Paint:
            if (!short_.isEmpty() && !box_->hasFocus()) {
                paintShort();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QFont own() {
        if (ownChanged_) {
            ownChanged_ = false;
            own_ = box_->font();
            ownSet_ = box_->testAttribute(Qt::WA_SetFont);
        }
        return own_;
    }

    // After the change has run its course inside Qt.
    void later() {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(this, [this] { if (pending_) fit(); }, Qt::QueuedConnection);
    }

    void apply(const std::optional<QFont>& f) {
        if (!f && !fitted_) return;
        if (f && fitted_ && box_->font() == *f) return;
        applying_ = true;
        if (f) {
            box_->setFont(*f);
        } else if (ownSet_) {
            box_->setFont(own_);
        } else {
            box_->setFont(QFont());  // inherits again
            own_ = box_->font();
        }
        applying_ = false;
        fitted_ = f.has_value();
    }

    void setShort(const QString& s) {
        if (s == short_) return;
        short_ = s;
        box_->update();
    }

    // The box's frame and background as the line edit draws them, and the shortened number.
    void paintShort() {
        QPainter p(box_);
        const QStyleOptionFrame opt = frameOption(box_);
        box_->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, box_);
        p.setFont(shortFont_);
        p.setPen(box_->palette().color(QPalette::Text));
        p.drawText(textRect(box_), static_cast<int>((box_->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                   short_);
    }

    QLineEdit* box_;
    QFont own_;               // the window's font for the box
    bool ownSet_ = false;     // set on the box itself, else inherited
    bool ownChanged_ = false;
    bool fitted_ = false;     // the box shows a narrower or smaller font
    bool applying_ = false;
    bool pending_ = false;
    QString short_;           // a number shown shortened, while the box has no focus
    QFont shortFont_;
};
}  // namespace

QString shownText(const QLineEdit* box) {
    QObject* whole = box ? box->property(ShowWhole::kShowWhole).value<QObject*>() : nullptr;
    return whole ? static_cast<const ShowWhole*>(whole)->shown() : box ? box->text() : QString();
}

void showSetTextFromStart(QLineEdit* box) {
    static const char* const kDone = "tabulor_start_on_set";
    if (!box || box->property(kDone).toBool()) return;
    box->setProperty(kDone, true);
    auto* whole = new ShowWhole(box);
    QObject::connect(box, &QLineEdit::textChanged, box, [box, whole] {
        const bool program = byProgram(box);
        whole->textChanged(program);
        if (program) box->setCursorPosition(0);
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
