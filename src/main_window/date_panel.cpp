// The date row (weekday, week number, moon phase, +267 days) and the calendar panel of the
// launcher page (Gregorian, Julian, French Republican), wired to the calendar engine.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "calculator.h"
#include "core/translation.h"
#include "moon_pictures.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/vbconv.h"
#include "platform/vbdate.h"
#include "widgets.h"

namespace ce = calendar_engine;

namespace mainwin {

// Double-clicks on a text box, for handlers that a line edit has no signal for.
class DblClickFilter : public QObject {
public:
    // The filter is parented to the object passed in (d, in build_date_panel), so it lives exactly
    // as long as that box.
    DblClickFilter(QObject* parent, std::function<void()> onDblClick)
        : QObject(parent), on_(std::move(onDblClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The callback runs first, then the event goes on to the base filter, which does not
        // consume it, so the box still receives the double-click.
        if (e->type() == QEvent::MouseButtonDblClick) on_();
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> on_;
};

namespace {

// The picture of Image5: a calendar leaf with a pink band and "+9", for nine months ahead.
QPixmap plus_months_picture() {
    // The 32×32 picture starts fully transparent, so only the painted leaf shows on the control.
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Half-pixel coordinates place the 1-pixel outline on pixel centres, which keeps it sharp
    // under antialiasing.
    const QRectF leaf(3.5, 4.5, 25, 24);
    p.setPen(QPen(QColor(90, 90, 100), 1));
    p.setBrush(QColor(252, 252, 246));
    p.drawRoundedRect(leaf, 2, 2);
    p.setBrush(QColor(232, 120, 160));
    // The band shares the leaf's left, top and width, and is 7 high, so it covers the top of the
    // leaf.
    p.drawRoundedRect(QRectF(3.5, 4.5, 25, 7), 2, 2);
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    // Two binding rings at x = 10 and x = 22 run from y = 2.5 to 7.5, crossing the leaf's top edge
    // at 4.5.
    for (double x : {10.0, 22.0}) p.drawLine(QPointF(x, 2.5), QPointF(x, 7.5));
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(180, 40, 90));
    // The text area spans from the band's bottom (11.5) to the leaf's bottom (4.5 + 24 = 28.5).
    p.drawText(QRectF(3.5, 11.5, 25, 17), Qt::AlignCenter, QStringLiteral("+9"));
    return QPixmap::fromImage(img);
}

}  // namespace
}  // namespace mainwin

void Calculator::build_date_panel() {
    const QString dateTip = QStringLiteral("Indiquer une date postérieure au 15/10/1582 !");
    const QString weekTip = QStringLiteral("Indiquer une semaine et une année pour trouver la date");
    // The parent defaults to null for the date-row widgets; the calendar-panel widgets pass fj.
    auto text = [this](const char* name, int left, int top, int width, const QString& tip, QWidget* parent = nullptr) {
        auto* e = add(new QLineEdit(parent), QString::fromLatin1(name));
        place(e, left, top, width, 315);
        e->setToolTip(tip);
        return e;
    };
    auto label = [this](const QString& caption, const char* name, int left, int top, int width, QWidget* parent = nullptr) {
        auto* l = add(new QLabel(caption, parent), QString::fromLatin1(name));
        place(l, left, top, width, 255);
        return l;
    };
    auto button = [this](const QString& caption, const char* name, int left, int top, int width, QWidget* parent = nullptr) {
        auto* b = add(new QPushButton(caption, parent), QString::fromLatin1(name));
        place(b, left, top, width, 315);
        return b;
    };

    // Date row: date and weekday above, week and year below, the moon and the 267 days at the right.
    d = text("d", 4320, 5025, 1110, dateTip);
    Command1 = button(QStringLiteral("Ok"), "Command1", 5460, 5025, 435);
    jr = text("jr", 5940, 5025, 1260, QString());
    lbl_semaine = label(QStringLiteral("Semaine"), "lbl_semaine", 4320, 5400, 750);
    wn = text("wn", 5070, 5370, 435, weekTip);
    lbl_an = label(QStringLiteral("An"), "lbl_an", 5580, 5400, 375);
    wa = text("wa", 5955, 5370, 690, weekTip);
    Command46 = button(QStringLiteral("Ok"), "Command46", 6675, 5370, 435);
    // All eight moon images share one spot and start hidden; Command1_Click shows at most one of
    // them.
    lu.assign(8, nullptr);
    for (int k = 0; k < 8; ++k) {
        lu[k] = add(new ImageControl, QStringLiteral("lu(%1)").arg(k));
        place(lu[k], 7380, 5100, 480, 480);
        lu[k]->hide();
    }
    Image5 = add(new ImageControl, QStringLiteral("Image5"));
    place(Image5, 8100, 5100, 480, 480);
    Image5->setPicture(mainwin::plus_months_picture());
    Image5->setToolTip(QStringLiteral("Date + 267 jours (9 mois)"));
    Image5->setCursor(Qt::PointingHandCursor);

    connect(Command1, &QPushButton::clicked, this, &Calculator::Command1_Click);
    connect(Command46, &QPushButton::clicked, this, &Calculator::Command46_Click);
    connect(Image5, &ImageControl::Click, this, &Calculator::Image5_Click);
    // Double-clicking the date box fills it with today's date.
    d->installEventFilter(new mainwin::DblClickFilter(d, [this] { D_DblClick(); }));

    // Calendar panel, in the launcher page's calendar region.
    lbl_calendriers = label(QStringLiteral("Conversions de Calendriers"), "lbl_calendriers", 1140, 2100, 3600, fj);
    ccj = add(new QComboBox(fj), QStringLiteral("ccj"));
    place(ccj, 1140, 2430, 660, 315);
    ccj->setToolTip(QStringLiteral("Jour"));
    ccm = add(new QComboBox(fj), QStringLiteral("ccm"));
    place(ccm, 1830, 2430, 1575, 315);
    ccm->setToolTip(QStringLiteral("Mois"));
    ccm->setMaxVisibleItems(25);
    cca = text("cca", 3435, 2430, 690, QStringLiteral("Année"), fj);
    // "<" is wired to ccplus_Click, which steps one day back; ">" is wired to ccmoins_Click, which
    // steps one day forward.
    ccplus = button(QStringLiteral("<"), "ccplus", 4185, 2430, 375, fj);
    ccok = button(QStringLiteral("Ok"), "ccok", 4590, 2430, 480, fj);
    ccmoins = button(QStringLiteral(">"), "ccmoins", 5100, 2430, 375, fj);
    lbl_gregorien = label(QStringLiteral("Grégorien"), "lbl_gregorien", 1140, 2940, 1200, fj);
    lbl_julien = label(QStringLiteral("Julien"), "lbl_julien", 2415, 2940, 1200, fj);
    lbl_republicain = label(QStringLiteral("Républicain"), "lbl_republicain", 3690, 2940, 1785, fj);
    ccdg = text("ccdg", 1140, 3195, 1215, QString(), fj);
    ccdj = text("ccdj", 2415, 3195, 1215, QString(), fj);
    ccdr = text("ccdr", 3690, 3195, 1785, QString(), fj);

    connect(ccok, &QPushButton::clicked, this, &Calculator::ccok_Click);
    connect(ccplus, &QPushButton::clicked, this, &Calculator::ccplus_Click);
    connect(ccmoins, &QPushButton::clicked, this, &Calculator::ccmoins_Click);
}

// Both lists are cleared before they are filled, so repeated calls do not duplicate items. Moon
// picture k matches the moon index that date_row returns.
void Calculator::load_date_panel() {
    ccj->clear();
    ccj->addItems(ce::day_items());
    ccm->clear();
    ccm->addItems(ce::month_items());
    for (int k = 0; k < static_cast<int>(lu.size()); ++k) {
        lu[k]->setPicture(moon_pictures::picture(k));
        lu[k]->hide();
    }
}

// ---------------------------------------------------------------- date row

void Calculator::Command1_Click() {
    // All moons are hidden first, so the previous date's phase never stays on screen.
    for (ImageControl* m : lu) m->hide();
    const auto r = ce::date_row(d->text(), Module1::des_trad);
    if (!r) {
        // The text stays for the user to mend; nothing of an earlier date stays beside it.
        for (QLineEdit* e : {jr, wn, wa}) e->clear();
        vb::MsgBox(Module1::trad(QString(), QString::fromUtf8(ce::kNotADate)), vb::vbOKOnly);
        return;
    }
    // The box is rewritten with the text from date_row, so what the user typed is replaced by that
    // form.
    d->setText(r->d);
    jr->setText(r->jr);
    wn->setText(r->wn);
    wa->setText(r->wa);
    // A moon index outside 0–7 leaves every picture hidden.
    if (r->moon >= 0 && r->moon < static_cast<int>(lu.size())) lu[r->moon]->show();
    // The date is copied into the calendar panel, which ccok_Click then converts.
    cca->setText(r->cca);
    ccj->setCurrentIndex(r->ccj);
    ccm->setCurrentIndex(r->ccm);
    // Pending events run here; the window may close in the meantime, so the method stops before
    // touching the calendar.
    vb::DoEvents();
    if (closed()) return;
    ccok_Click();
}

void Calculator::Command46_Click() {
    // Both the week box and the year box must read as a valid week, or no date comes back.
    const auto date = ce::week_to_date(wn->text(), wa->text());
    if (!date) {
        // No such week (or a box that is not a number): no date, and none of the previous one.
        for (ImageControl* m : lu) m->hide();
        for (QLineEdit* e : {d, jr}) e->clear();
        return;
    }
    // The year box is rewritten from the date found, and Command1_Click then refills the weekday,
    // week, moon and calendar from the date box.
    d->setText(vb::ShortDate(*date));
    wa->setText(vb::Str(date->year()));
    Command1_Click();
}

void Calculator::D_DblClick() { d->setText(ce::today_text()); }

void Calculator::Image5_Click() {
    // An empty or blank date box does nothing, and no message is shown.
    if (d->text().trimmed().isEmpty()) return;
    // If plus_days finds no date, the box is left unchanged, but Command1_Click still runs and
    // reports the text as not a date.
    if (const auto next = ce::plus_days(d->text())) d->setText(*next);
    Command1_Click();
}

// ---------------------------------------------------------------- calendar panel

ce::Panel Calculator::calendar_panel() const {
    // Takes a snapshot of the panel's boxes, list indexes and the marked box, for the engine to
    // work on.
    ce::Panel p;
    p.cca = cca->text();
    p.ccj = ccj->currentIndex();
    p.ccm = ccm->currentIndex();
    p.ccdg = ccdg->text();
    p.ccdj = ccdj->text();
    p.ccdr = ccdr->text();
    p.marked = cal_mark;
    return p;
}

// The month captions exactly as they stand in the list are handed to the engine with each
// calculation.
QStringList Calculator::month_list() const {
    QStringList items;
    for (int i = 0; i < ccm->count(); ++i) items << ccm->itemText(i);
    return items;
}

void Calculator::show_calendar_panel(const ce::Panel& p) {
    cca->setText(p.cca);
    ccj->setCurrentIndex(p.ccj);
    ccm->setCurrentIndex(p.ccm);
    ccdg->setText(p.ccdg);
    ccdj->setText(p.ccdj);
    ccdr->setText(p.ccdr);
    cal_mark = p.marked;
    // The marked box gets kMarkColour and the other two get kResultColour; each colour goes
    // through vb::bgr before it is used.
    const std::pair<QLineEdit*, ce::Box> boxes[] = {
        {ccdg, ce::Box::Gregorian}, {ccdj, ce::Box::Julian}, {ccdr, ce::Box::Republican}};
    for (const auto& [box, which] : boxes) {
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, vb::bgr(which == cal_mark ? ce::kMarkColour : ce::kResultColour));
        box->setPalette(pal);
    }
}

void Calculator::ccok_Click() {
    ce::Panel p = calendar_panel();
    // Up to a year of Earth series when the day lies just before an equinox.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ce::ccok(p, month_list());
    QApplication::restoreOverrideCursor();
    show_calendar_panel(p);
}

// Reads the panel, moves it by the given number of days and writes it back, the same way
// ccok_Click does.
void Calculator::step_calendar(int days) {
    ce::Panel p = calendar_panel();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ce::step_day(p, days, month_list());
    QApplication::restoreOverrideCursor();
    show_calendar_panel(p);
}

void Calculator::ccplus_Click() { step_calendar(-1); }

void Calculator::ccmoins_Click() { step_calendar(+1); }
