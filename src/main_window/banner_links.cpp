// The banner (Timer1), the marquee of the contact line (Timer2) and the web and mail links.
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "calculator.h"
#include "core/translation.h"
#include "platform/click_label.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "widgets.h"

void Calculator::build_banner() {
    lbl_site = add(new QLabel(QStringLiteral("Visitez notre site"), fj), QStringLiteral("lbl_site"));
    place(lbl_site, 1080, 4140, 1620, 255);
    Label2 = add(new ClickLabel(QString(), fj), QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);  // its caption may come from "quor.ini": shown as written, never as markup
    Label2->setCursor(Qt::PointingHandCursor);
    place(Label2, 2760, 4140, 3300, 255);
    connect(Label2, &ClickLabel::Click, this, &Calculator::Label2_Click);
    Label4 = add(new QLabel(QStringLiteral("New"), fj), QStringLiteral("Label4"));
    place(Label4, 1080, 4440, 450, 255);
    Label7 = add(new ClickLabel(QStringLiteral("Galerie virtuelle d'huiles originales !"), fj), QStringLiteral("Label7"));
    Label7->setCursor(Qt::PointingHandCursor);
    place(Label7, 1590, 4440, 4200, 255);
    connect(Label7, &ClickLabel::Click, this, &Calculator::Label7_Click);

    // Timer1 starts at interval 0, so the banner stays still until load_panels sets 500 ms.
    // fp_MouseMove sets it back to 0 to stop it. Timer3's handler Timer3_Timer is empty.
    Timer1 = new VbTimer(this, 0, false);
    Timer1->onTimer = [this] { Timer1_Timer(); };
    Timer2 = new VbTimer(this, 200, false);
    Timer2->onTimer = [this] { Timer2_Timer(); };
    Timer3 = new VbTimer(this, 100, false);
    Timer3->onTimer = [this] { Timer3_Timer(); };
}

// Each tick swaps Command5's picture between Down and Disabled and advances banner_tick_. Ticks 4
// to 6 show fp[1] without the logo, ticks 7 to 9 show both, and ticks 1 to 3 leave the visibility
// as it was. After tick 9 the next call reaches 10 and resets to 0.
void Calculator::Timer1_Timer() {
    set_command5_picture(cmd5_pic_ == Cmd5Picture::Down ? Cmd5Picture::Disabled : Cmd5Picture::Down);
    ++banner_tick_;
    vb::DoEvents();
    // DoEvents can run a close of the window, so the tick stops before it touches any control.
    if (closed()) return;
    if (banner_tick_ >= 4 && banner_tick_ <= 6) {
        fp[1]->show();
        Image1->hide();
    } else if (banner_tick_ >= 7 && banner_tick_ <= 9) {
        fp[1]->show();
        Image1->show();
    } else if (banner_tick_ > 9) {
        banner_tick_ = 0;
    }
    const bool en = Module1::des_trad == 1;
    const QString plus = en ? QStringLiteral("More!") : QStringLiteral("Plus !");
    const QString games = en ? QStringLiteral("Games!") : QStringLiteral("Jeux !");
    // pp13 and pp23 alternate on each tick. An unlit button takes the colour, while a lit one gets
    // back a default palette. A caption that is neither word, such as one in the other language,
    // becomes the "More" word.
    for (QPushButton* b : {pp13, pp23}) {
        const bool lit = b->property("lit").toBool();
        QPalette pal;
        if (!lit) pal.setColor(QPalette::Button, vb::bgr(0x80FF));
        b->setPalette(pal);
        b->setProperty("lit", !lit);
        b->setText(b->text() == plus ? games : plus);
    }
    vb::DoEvents();
}

// Rotates the contact line one character to the left every 200 ms, so "abc" becomes "bca". Label4
// blinks on the same tick.
void Calculator::Timer2_Timer() {
    const QString t = Label6->text();
    if (!t.isEmpty()) Label6->setText(t.mid(1) + t.left(1));
    Label4->setVisible(Label4->isHidden());
}

// The banner stops at the start of its cycle while the mouse is over the picture panel.
void Calculator::fp_MouseMove() {
    // Running one tick from 0 leaves banner_tick_ at 1, where no visibility branch applies, and
    // then halts the timer. Later moves do nothing until another handler restores 500 ms.
    if (Timer1->Interval() == 0) return;
    banner_tick_ = 0;
    Timer1_Timer();
    Timer1->setInterval(0);
}

// Moving over the window itself or over page 2 restarts the banner at 500 ms.
void Calculator::Form_MouseMove() { Timer1->setInterval(500); }
void Calculator::p_2_MouseMove() { Timer1->setInterval(500); }

void Calculator::mouseMoveEvent(QMouseEvent* e) {
    Form_MouseMove();
    Form::mouseMoveEvent(e);
}

bool Calculator::open_link(const QString& target) {
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty()) return false;
    } else if (scheme == QLatin1String("mailto")) {
        if (!url.path().contains(QLatin1Char('@'))) return false;
    } else {
        return false;
    }
    return vb::ShellOpen(url.toString());
}

// Label2 and Label8 hold bare host names, so the scheme is prefixed. Image1 opens the same address
// as Label2.
void Calculator::Label2_Click() { open_link(QStringLiteral("http://") + Label2->text()); }
void Calculator::Image1_Click() { open_link(QStringLiteral("http://") + Label2->text()); }
void Calculator::Label8_Click() { open_link(QStringLiteral("http://") + Label8->text()); }
void Calculator::Label7_Click() { open_link(kGallery); }
void Calculator::Label6_Click() { open_link(kContact); }
