/*
 * Runs the astronomical-calculations window: date and time fields with step buttons, a calculate
 * button, an animation toggle and a close button, a list of ephemeris lines, a strip chart (ch1)
 * of the bodies' places and a chart (ch2) of Jupiter's moons above a picture of the planet.
 * Command1_Click is the path that recomputes: it normalises both fields, checks them through
 * fieldsRead, redraws the moons chart, then fills the list and strip from PlanTables::rows,
 * setting plan_gen's cur_date, cur_jd and display modes on the way. The first computation waits
 * for the first paint, and timer ticks call Command6_Click every 500 ms. Hidden fields zh, zm and
 * zs carry the time's parts from hj to sat_jup.
 */
#include "plan.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "astro_pictures.h"
#include "core/activation.h"
#include "core/box_messages.h"
#include "core/translation.h"
#include "jupiter_moons.h"
#include "plan_gen.h"
#include "plan_tables.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/vbconv.h"
#include "platform/vbdate.h"

namespace {

constexpr unsigned long kSky = 0x800000;
constexpr unsigned long kFill = 0xC0FFFF;
constexpr unsigned long kWhite = 0xFFFFFF;

void setupChart(Canvas* c) {
    c->BackColor = kSky;
    c->FillColor = kFill;
    c->FillStyle = 0;
    c->ForeColor = kWhite;
}

}  // namespace

plan::plan() : Form(QStringLiteral("plan")) {
    setCaption(QStringLiteral("Calculs Astronomiques"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Sizes and positions are given in twips and converted by vb::tw and place.
    setFixedSize(vb::tw(11610), vb::tw(10410));
    moveTwips(300, 300);

    const QFont bold = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    // Thirteen slots so indexes 0, 6 and 12 can be set; the others stay null.
    Label1.assign(13, nullptr);
    Label1[6] = add(new QLabel(QStringLiteral("Date")), Form::element(QStringLiteral("Label1"), 6));
    place(Label1[6], 120, 165, 480, 255);
    dj = add(new QLineEdit, QStringLiteral("dj"));
    place(dj, 600, 120, 1335, 315);
    dj->setFont(bold);
    Command3 = add(new QPushButton(QStringLiteral("<")), QStringLiteral("Command3"));
    place(Command3, 1965, 120, 315, 315);
    Command4 = add(new QPushButton(QStringLiteral(">")), QStringLiteral("Command4"));
    place(Command4, 2295, 120, 315, 315);

    Label1[12] = add(new QLabel(QStringLiteral("Heure")), Form::element(QStringLiteral("Label1"), 12));
    place(Label1[12], 2760, 165, 540, 255);
    hj = add(new QLineEdit, QStringLiteral("hj"));
    place(hj, 3300, 120, 1035, 315);
    hj->setFont(bold);
    Command5 = add(new QPushButton(QStringLiteral("<")), QStringLiteral("Command5"));
    place(Command5, 4365, 120, 315, 315);
    Command6 = add(new QPushButton(QStringLiteral(">")), QStringLiteral("Command6"));
    place(Command6, 4695, 120, 315, 315);

    Command1 = add(new QPushButton(QStringLiteral("Calcul !")), QStringLiteral("Command1"));
    place(Command1, 5160, 90, 1035, 375);
    Command7 = add(new QPushButton(QStringLiteral("Anim !")), QStringLiteral("Command7"));
    place(Command7, 6255, 90, 915, 375);
    Command2 = add(new QPushButton(QStringLiteral("OFF")), QStringLiteral("Command2"));
    place(Command2, 7230, 90, 735, 375);

    // Never shown nor editable: hj_LostFocus writes the time's hour, minute and second here and
    // sat_jup reads them with vb::Val.
    zh = add(new QLineEdit, QStringLiteral("zh"));
    zm = add(new QLineEdit, QStringLiteral("zm"));
    zs = add(new QLineEdit, QStringLiteral("zs"));
    for (QLineEdit* z : {zh, zm, zs}) {
        z->setEnabled(false);
        z->hide();
    }

    Label1[0] = add(new QLabel(QStringLiteral("Satellites de Jupiter")), Form::element(QStringLiteral("Label1"), 0));
    place(Label1[0], 8040, 165, 3435, 255);
    Label1[0]->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Label1[0]->setFont(bold);

    ch2 = add(new Canvas, QStringLiteral("ch2"));
    place(ch2, 8040, 480, 3435, 1755);
    setupChart(ch2);
    Image1 = add(new ImageControl, QStringLiteral("Image1"));
    Image1->Stretch = true;
    place(Image1, 8040, 2235, 3435, 6555);
    Image1->setPicture(astro_pictures::jupiterView(vb::tw(3435), vb::tw(6555)));

    Work = add(new QListWidget, QStringLiteral("Work"));
    // Starts narrow; Work_Click toggles the width and Command1_Click sets it back.
    place(Work, 120, 600, kWorkNarrow, 8190);
    Work->setFont(vb::vbFont(QStringLiteral("Courier New"), 8.25));
    {
        QPalette p = Work->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        Work->setPalette(p);
    }
    Work->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse presses reach the viewport, not the list itself, so the filter catches them there for
    // Work_Click and Work_DblClick.
    Work->viewport()->installEventFilter(this);
    Work->raise();  // a widened list covers the column of the moons chart

    ch1 = add(new Canvas, QStringLiteral("ch1"));
    place(ch1, 150, 8895, 11295, 1395);
    setupChart(ch1);

    Timer1 = new VbTimer(this, 0, true);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->onTimer = [this] { Timer1_Timer(); };

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    dj->installEventFilter(this);
    hj->installEventFilter(this);
}

bool plan::eventFilter(QObject* o, QEvent* e) {
    // The event is passed on to Form::eventFilter in every case, so nothing is swallowed.
    if (e->type() == QEvent::FocusOut) {
        if (o == dj) dj_LostFocus();
        else if (o == hj) hj_LostFocus();
    } else if (o == Work->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) Work_Click();
        else if (e->type() == QEvent::MouseButtonDblClick) Work_DblClick();
    }
    return Form::eventFilter(o, e);
}

void plan::Form_Load() {
    // The window works in Universal Time, so it starts from the UTC clock.
    const QDateTime now = vb::Now().toUTC();
    dj->setText(vb::ShortDate(now.date()));
    // Each LostFocus call rewrites its field in the canonical form; hj_LostFocus also fills zh, zm
    // and zs.
    dj_LostFocus();
    hj->setText(PlanTables::timeText(now.time()));
    hj_LostFocus();
    // The tables follow the first view: see showEvent.
    tablesPending_ = true;
}

// The tables take longer than the rest of the opening: the window shows first and fills them
// once it has painted. Its first input or activation, or a test's completeNow, fills them
// before anything else happens (the window layer's deferred build).
void plan::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // Only the first show after Form_Load builds the tables; clearing the flag first keeps later
    // shows from building again.
    if (!tablesPending_) return;
    tablesPending_ = false;
    buildLater([this] { Command1_Click(); });
    waitingForPaint_ = true;
    // A window that is never painted (hidden behind at once) still gets its tables.
    QTimer::singleShot(250, this, [this] { completeNow(); });
}

bool plan::event(QEvent* e) {
    // Tested before Form::event paints; completeNow is then queued with zero delay so it runs
    // after this paint, not inside it.
    const bool painted = e->type() == QEvent::Paint && waitingForPaint_;
    const bool handled = Form::event(e);
    if (painted) {
        waitingForPaint_ = false;
        QTimer::singleShot(0, this, [this] { completeNow(); });
    }
    return handled;
}

void plan::Form_Activate() { Module1::prep_form(); }

void plan::dj_LostFocus() {
    // A date that does not read is left as typed.
    if (const auto d = PlanTables::readDate(dj->text())) dj->setText(vb::ShortDate(*d));
}

void plan::hj_LostFocus() {
    const auto t = PlanTables::readTime(hj->text());
    if (!t) return;
    hj->setText(PlanTables::timeText(*t));
    zh->setText(t->toString(QStringLiteral("HH")));
    zm->setText(t->toString(QStringLiteral("mm")));
    zs->setText(t->toString(QStringLiteral("ss")));
}

// True only when both fields read and Module1::date_and_time_read agrees; a failing field also
// stops a running animation.
bool plan::fieldsRead() {
    const bool date = PlanTables::readDate(dj->text()).has_value();
    const bool time = PlanTables::readTime(hj->text()).has_value();
    // A tick would say it again every half second.
    if (!(date && time) && Timer1->Interval() != 0) Command7_Click();
    return Module1::date_and_time_read(QStringLiteral("plan"), date, time);
}

void plan::Command1_Click() {
    using namespace plan_gen;
    // Whatever field was being typed in has lost its focus to the button.
    dj_LostFocus();
    hj_LostFocus();
    // The tables, their headers and the charts stay those of the last date that read.
    if (!fieldsRead()) return;
    // Narrow again, whatever width Work_Click left.
    place(Work, 120, 600, kWorkNarrow, 8190);
    // The moons chart is drawn before the list is cleared, from the fields just checked.
    sat_jup();
    Work->clear();
    cur_date = vb::ShortDate(*PlanTables::readDate(dj->text()));
    const QTime t = *PlanTables::readTime(hj->text());
    // Julian day of the date plus the fraction of the day: 18:00 adds 64 800 000 / 86 400 000 =
    // 0.75.
    cur_jd = julian_day(cur_date) + t.msecsSinceStartOfDay() / 86400000.0;
    const QString headerTime = vb::LongTime(t);
    ra_mode = QStringLiteral("HMS");
    lon_mode = QStringLiteral("DMS");
    lat_mode = QStringLiteral("DMS");
    dist_unit = QStringLiteral("KM");
    coord_mode = QStringLiteral("EQ");

    bool first = true;
    // Rows with body 0 are text only; each other row is listed and plotted, the first with flag 0
    // so plot_ecl clears the strip and draws a larger mark.
    for (const PlanTables::Row& row : PlanTables::rows(cur_date, headerTime, Module1::des_trad == 1)) {
        if (row.body == 0) {
            add_line(row.text);
            continue;
        }
        if (first && row.body != 1) wipe(ch1);  // the Sun had no line: the strip still starts afresh
        plot_ecl(row.text, row.body, first ? 0 : 1);
        first = false;
    }
    // Leaves the strip cleared even when no body row came.
    if (first) wipe(ch1);
    Work->setToolTip(QString());
}

void plan::Command2_Click() { Forms::unload(QStringLiteral("plan")); }

// Nothing happens when a field does not read; otherwise the fields take the stepped date and time
// when PlanTables::step gives them, and the tables are recomputed either way.
void plan::stepBy(double days) {
    if (!fieldsRead()) return;
    const auto v = PlanTables::step(dj->text(), hj->text(), days);
    if (v) {
        dj->setText(vb::ShortDate(v->first));
        dj_LostFocus();
        hj->setText(PlanTables::timeText(v->second));
        hj_LostFocus();
    }
    Command1_Click();
}

void plan::Command7_Click() {
    // By the timer's state, not the caption, which is translated in English.
    if (Timer1->Interval() == 0) {
        Command7->setText(Module1::trad(QStringLiteral("plan"), QStringLiteral("Stop !")));
        Timer1->setInterval(500);
    } else {
        Command7->setText(Module1::trad(QStringLiteral("plan"), QStringLiteral("Anim !")));
        Timer1->setInterval(0);
    }
}

void plan::Timer1_Timer() {
    // A tick that comes after the window has closed does nothing.
    if (closed()) return;
    Command6_Click();
}

void plan::Work_Click() {
    // Compared in rounded twips so the toggle survives the pixel conversion; any width other than
    // kWorkNarrow goes back to narrow.
    const int width = static_cast<int>(std::lround(vb::toTwips(Work->width())));
    place(Work, 120, 600, width == kWorkNarrow ? kWorkWide : kWorkNarrow, 8190);
}

void plan::BL() { add_line(QStringLiteral(" ")); }

void plan::add_line(const QString& value) { Work->addItem(value); }

void plan::wipe(Canvas* c) {
    // Background refilled, then a white horizontal axis at the floored mid-height.
    c->setBackColor(kSky);
    const double W = c->ScaleWidth(), H = c->ScaleHeight();
    c->Line(0, std::floor(H / 2), W, std::floor(H / 2), kWhite);
}

void plan::plot_ecl(const QString& row, int body, int flag) {
    add_line(row);
    double radius = 30;
    // First body row: the strip is cleared and the mark gets radius 60; later rows get 30.
    if (flag == 0) {
        wipe(ch1);
        radius = 60;
    }
    // The label goes 240 twips above the mark; only bodies 2 to 8 are named, so body 1's mark
    // stays unlabelled.
    const auto [x, y] = PlanTables::stripPoint(row, ch1->ScaleWidth(), ch1->ScaleHeight());
    ch1->Circle(x, y, radius, kWhite);
    ch1->CurrentX = x;
    ch1->CurrentY = y - 240;
    ch1->ForeColor = kWhite;
    if (body >= 2 && body <= 8) ch1->Print(QString::fromLatin1(PlanTables::kShortNames[body - 1]));
}

void plan::sat_jup() {
    const double W = ch2->ScaleWidth(), H = ch2->ScaleHeight();
    wipe(ch2);
    // Same R as JupiterMoons::marks, so the moons' offsets in Jupiter radii line up with this
    // disc.
    const double R = W / 60;
    ch2->Circle(std::floor(W / 2), std::floor(H / 2), R, kWhite);

    // The date of the field, or that of the last computation when the field does not read.
    auto date = PlanTables::readDate(dj->text());
    // Falls back to the last computed date; with neither readable only Jupiter is drawn.
    if (!date) date = PlanTables::readDate(plan_gen::cur_date);
    if (!date) return;
    const double t = JupiterMoons::millennia(date->day(), date->month(), date->year(), vb::Val(zh->text()),
                                             vb::Val(zm->text()), vb::Val(zs->text()));
    const JupiterMoons::Result r = JupiterMoons::compute(t);
    ch2->ForeColor = kWhite;
    for (const JupiterMoons::Mark& m : JupiterMoons::marks(r, W, H)) {
        // Each moon is a circle of radius 30 on the middle line. For the name, W = 3435, a name
        // 600 wide and x = 3200 give a start at 2835.
        ch2->Circle(m.x, std::floor(H / 2), 30, kWhite);
        // The name starts at the moon, moved left as far as it must to stay whole on the chart.
        ch2->CurrentX = std::clamp(m.x, 0.0, std::max(0.0, W - ch2->TextWidth(m.name)));
        ch2->CurrentY = m.rowY;
        ch2->ForeColor = kWhite;
        ch2->Print(m.name);
    }
}
