// The Fourier series panel of the plotter.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

#include "fg.h"
#include "platform/chart.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/vbconv.h"

namespace {
// Read through vb::bgr as the panel's background colour.
constexpr unsigned long kPanelColor = 0xFF0000;

// White text, so the labels stand out on the panel's background.
QLabel* panelLabel(const QString& text) {
    auto* l = new QLabel(text);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

// Read-only: fourt writes each box from its bar. The starting 0 matches a bar at 0.
QLineEdit* coefficientBox() {
    auto* e = new QLineEdit(QStringLiteral("0"));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QScrollBar* coefficientBar() {
    auto* s = new QScrollBar(Qt::Horizontal);
    // The bars count in tenths, because coefficient_text divides by 10: coefficients run from -5
    // to 5 in steps of 0.1, and a page step is 1.
    s->setRange(-50, 50);
    s->setSingleStep(1);
    s->setPageStep(10);
    s->setValue(0);
    return s;
}

// A square wave and the first terms of its series, the panel's picture.
QPixmap panelPicture(int w, int h) {
    QPixmap pm(w, h);
    pm.fill(QColor(0, 0, 96));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double mid = h / 2.0, amp = h * 0.3, period = w / 2.0;
    p.setPen(QPen(QColor(120, 120, 200), 1));
    p.drawLine(QPointF(0, mid), QPointF(w, mid));
    QPainterPath square;
    // Two periods of a square wave: at each of the five edges the path jumps between +amp and
    // -amp, then runs flat for half a period.
    for (int i = 0; i <= 4; ++i) {
        const double x = i * period / 2;
        const double y = mid - (i % 2 == 0 ? amp : -amp);
        if (i == 0) square.moveTo(x, y);
        else square.lineTo(x, mid + (i % 2 == 0 ? amp : -amp));
        square.lineTo(x, y);
        if (i < 4) square.lineTo(x + period / 2, y);
    }
    p.setPen(QPen(Qt::white, 1.5));
    p.drawPath(square);
    QPainterPath series;
    for (int px = 0; px <= w; ++px) {
        const double t = 2 * M_PI * px / period;
        double s = 0;
        // The odd harmonics 1, 3, 5 and 7, scaled by 4/π below, trace the first four terms of the
        // square wave's series over it.
        for (int k = 1; k <= 7; k += 2) s += std::sin(k * t) / k;
        const QPointF pt(px, mid - amp * 4 / M_PI * s);
        if (px == 0) series.moveTo(pt);
        else series.lineTo(pt);
    }
    p.setPen(QPen(QColor(255, 220, 0), 2));
    p.drawPath(series);
    p.setPen(QPen(QColor(180, 180, 255), 1));
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return pm;
}
}  // namespace

void fg::buildFourier() {
    fourier = add(new QFrame, QStringLiteral("fourier"));
    fourier->setAutoFillBackground(true);
    QPalette p = fourier->palette();
    p.setColor(QPalette::Window, vb::bgr(kPanelColor));
    fourier->setPalette(p);
    place(fourier, 0, 0, 11400, 3120);

    // kOrder+1 entries, so index i is coefficient i. Index 0 of hb, vb and Label3 stays null.
    ha.assign(fg_engine::kOrder + 1, nullptr);
    hb.assign(fg_engine::kOrder + 1, nullptr);
    va.assign(fg_engine::kOrder + 1, nullptr);
    vb.assign(fg_engine::kOrder + 1, nullptr);
    Label2.assign(fg_engine::kOrder + 1, nullptr);
    Label3.assign(fg_engine::kOrder + 1, nullptr);
    // Reparents each control into the panel, so it moves and hides with the panel.
    auto inPanel = [this](auto* w) {
        w->setParent(fourier);
        return w;
    };
    for (int i = 0; i <= fg_engine::kOrder; ++i) {
        const int top = 120 + i * 420;
        Label2[i] = add(inPanel(panelLabel(QStringLiteral("a%1").arg(i))), QStringLiteral("Label2(%1)").arg(i));
        place(Label2[i], 120, top + 15, 330, 255);
        ha[i] = add(inPanel(coefficientBar()), QStringLiteral("ha(%1)").arg(i));
        place(ha[i], 480, top, 2880, 285);
        va[i] = add(inPanel(coefficientBox()), QStringLiteral("va(%1)").arg(i));
        place(va[i], 3450, top - 15, 660, 315);
        connect(ha[i], &QScrollBar::valueChanged, this, [this] { fourt(); });
        // Row 0 carries only a0; there is no b0.
        if (i == 0) continue;
        Label3[i] = add(inPanel(panelLabel(QStringLiteral("b%1").arg(i))), QStringLiteral("Label3(%1)").arg(i));
        place(Label3[i], 4380, top + 15, 330, 255);
        hb[i] = add(inPanel(coefficientBar()), QStringLiteral("hb(%1)").arg(i));
        place(hb[i], 4740, top, 2880, 285);
        vb[i] = add(inPanel(coefficientBox()), QStringLiteral("vb(%1)").arg(i));
        place(vb[i], 7710, top - 15, 660, 315);
        connect(hb[i], &QScrollBar::valueChanged, this, [this] { fourt(); });
    }

    Label4 = add(inPanel(panelLabel(QStringLiteral("Séries de Fourier"))), QStringLiteral("Label4"));
    Label4->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 12, true));
    Label4->setAlignment(Qt::AlignCenter);
    place(Label4, 8580, 90, 2700, 390);
    Image1 = add(new ImageControl(fourier), QStringLiteral("Image1"));
    place(Image1, 8580, 540, 2700, 1950);
    // Sized with vb::tw from the same numbers given to place, so the picture fills the image
    // control.
    Image1->setPicture(panelPicture(vb::tw(2700), vb::tw(1950)));
    Command4 = add(inPanel(new QPushButton(QStringLiteral("OFF"))), QStringLiteral("Command4"));
    place(Command4, 9450, 2595, 960, 405);
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // Stays hidden until Command3 opens it.
    fourier->hide();
}

void fg::Command3_Click() {
    // Puts the panel at the window's top-left corner before raising it.
    fourier->move(0, 0);
    raisePanel(fourier);
}

void fg::Command4_Click() { fourier->hide(); }

// Rebuilds the formula from every bar, sets the range to -10..10 and draws the series straight
// into one chart column. The curve store is not touched.
void fg::fourt() {
    fg_engine::Coefficients a, b;
    for (int i = 0; i <= fg_engine::kOrder; ++i) {
        // The formula and the sum both read the box text rather than the bar value, so they always
        // agree.
        va[i]->setText(fg_engine::coefficient_text(ha[i]->value()));
        a[i] = va[i]->text();
        if (i == 0) continue;
        vb[i]->setText(fg_engine::coefficient_text(hb[i]->value()));
        b[i] = vb[i]->text();
    }
    set_f(fg_engine::fourier_text(a, b));
    // Each range box is written only when its text differs, as set_f does for f.
    if (x1->text() != QLatin1String("-10")) x1->setText(QStringLiteral("-10"));
    if (x2->text() != QLatin1String("10")) x2->setText(QStringLiteral("10"));
    // Ends any plot being worked before the columns are replaced, so its slices do not draw over
    // the series.
    stop_work();

    // A single column: stored curves are not shown with the series.
    ch1->setColumnCount(1);
    ch1->setColumn(1);
    // The range is read back from the boxes just set.
    fill_column(fg_engine::fourier_column(a, b, ch1->RowCount(), vb::read_box(x1->text()), vb::read_box(x2->text())));
    ch1->setColumnLabel(QString());
}
