/*
 * Runs four guessing games on one shared field. Each game button calls cj_Click, which hides every
 * game's controls, stops the timer, resets the try counter and the result, clears the field and
 * then calls the chosen game's set-up. Each set-up draws its figures through the guess functions
 * with the member random source, and stores either the hidden point in centre_x and centre_y or
 * the hidden cubic in coef. A click on the field counts a try and shows the whole-twip distance to
 * the hidden point, except while the coefficient panel shows; in the curves game the fields and
 * bars follow each other and each change rescores the guess.
 */
#include "jeux1.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/activation.h"
#include "core/translation.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/shapes.h"
#include "platform/sprites.h"
#include "platform/vbconv.h"

namespace guess {
namespace {

// The instruction in the session's language; the blank before a closing "!" does not break,
// so that the "!" never stands alone on the label's last line.
QString instruction(const QString& french) {
    // The replacement works on the text that trad returns, so it acts on whichever language that
    // text is in.
    return Module1::trad(QString(), french).replace(QStringLiteral(" !"), QStringLiteral("\u00A0!"));
}

// Twips. The field takes everything below kFieldTop, so the constructor lays it out 7770 - 570 =
// 7200 twips high.
constexpr int kClientWidth = 9600, kClientHeight = 7770;
constexpr int kFieldTop = 570;
constexpr unsigned long kFieldBack = 0x800000;
constexpr unsigned long kPale = 0xC0FFFF;
constexpr unsigned long kEntry = 0xE3FFFE;
constexpr unsigned long kRight = 0x80FF80;

// The palette is copied, changed and set back, because changing the copy alone leaves the widget
// as it was; each colour goes through vb::bgr first.
void setColour(QWidget* w, QPalette::ColorRole role, unsigned long colour) {
    QPalette p = w->palette();
    p.setColor(role, vb::bgr(colour));
    w->setPalette(p);
}

// The satellite drawn in code, its see-through colour made transparent.
QPixmap satellitePixmap() {
    // The key colour is the top-left pixel, and every pixel equal to it becomes fully transparent;
    // converting to ARGB32 first gives the image an alpha channel to write into.
    QImage img = sprites::submPicture(4).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = img.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == key) img.setPixel(x, y, qRgba(0, 0, 0, 0));
    return QPixmap::fromImage(img);
}
}  // namespace
}  // namespace guess

// A double-click on the coefficient panel is consumed here and reveals the hidden cubic; every
// other event goes on to Form's filter.
bool jeux1::eventFilter(QObject* watched, QEvent* e) {
    if (watched == pr && e->type() == QEvent::MouseButtonDblClick) {
        pr_DblClick();
        return true;
    }
    return Form::eventFilter(watched, e);
}

// rnd wraps vb::Rnd, so every draw of the games goes through one member that a test can replace.
jeux1::jeux1() : Form(QStringLiteral("jeux1")), rnd([] { return vb::Rnd(); }) {
    using namespace guess;
    setCaption(QString::fromUtf8("Autres jeux sur la Gravitation et les Mathématiques..."));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(vb::tw(kClientWidth), vb::tw(kClientHeight));
    const QFont bold = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);

    // Buttons 1500 twips apart and 1380 wide; each passes its own index to cj_Click.
    const char* games[4] = {"Satellites", "Barycentre", "Homotétie", "Courbes"};
    for (int i = 0; i < 4; ++i) {
        auto* b = add(new QPushButton(QString::fromUtf8(games[i])), Form::element(QStringLiteral("cj"), i));
        b->setFont(bold);
        place(b, 120 + i * 1500, 105, 1380, 375);
        connect(b, &QPushButton::clicked, this, [this, i] { cj_Click(i); });
        cj.push_back(b);
    }
    Command4 = add(new QPushButton(QStringLiteral("OFF")), QStringLiteral("Command4"));
    Command4->setFont(bold);
    place(Command4, 8580, 105, 900, 375);
    connect(Command4, &QPushButton::clicked, this, &jeux1::Command4_Click);

    frame1 = add(new ShapeCanvas, QStringLiteral("frame1"));
    place(frame1, 0, kFieldTop, kClientWidth, kClientHeight - kFieldTop);
    frame1->BackColor = kFieldBack;
    frame1->FillColor = kPale;
    frame1->Cls();
    connect(frame1, &Canvas::MouseDown, this, &jeux1::frame1_MouseDown);

    Label1 = add(new LabelControl(frame1), QStringLiteral("Label1"));
    Label1->Move(120, 60, 3900, 765);
    Label1->setBackStyle(0);
    Label1->setForeColor(kPale);
    Label1->setFont(bold);
    // The instruction must not hide the field from the player's clicks.
    Label1->setEnabled(false);

    // l1[0..4] draw the pentagon and l1[5..9] its image. The curves game reuses l1[0] and l1[1] as
    // its axes.
    for (int i = 0; i < 10; ++i) {
        auto* l = add(new LineControl(frame1), Form::element(QStringLiteral("l1"), i));
        l->setBorderColor(i < 5 ? kPale : 0xC0FFC0);
        l->setBorderWidth(2);
        l->hide();
        l1.push_back(l);
    }
    // The five barycentre points. They are kMarkerSize square so that centre_on can put their
    // middles on the drawn points.
    for (int i = 0; i < 5; ++i) {
        auto* s = add(new ShapeControl(frame1), Form::element(QStringLiteral("s1"), i));
        s->setShape(vbShapeCircle);
        s->Move(0, 0, kMarkerSize, kMarkerSize);
        s->setFillStyle(vbFSSolid);
        s->setFillColor(0x0080FF);
        s->hide();
        s1.push_back(s);
    }
    // so marks the hidden point once it is found; its radius, 112.5 twips, equals the distance
    // that found accepts.
    so = add(new ShapeControl(frame1), QStringLiteral("so"));
    so->setShape(vbShapeCircle);
    so->Move(0, 0, kMarkerSize, kMarkerSize);
    so->setFillStyle(vbFSSolid);
    so->setFillColor(kPale);
    so->hide();
    for (int i = 0; i < 4; ++i) {
        auto* l = add(new LabelControl(frame1), Form::element(QStringLiteral("l2"), i));
        l->Move(0, 0, 300, 255);
        l->setBackStyle(0);
        l->setForeColor(0xFFFFC0);
        l->setEnabled(false);
        l->hide();
        l2.push_back(l);
    }

    // sat1 takes the picture's size, and lets mouse events through so that a click on the
    // satellite still reaches the field.
    sat1 = add(new ImageControl(frame1), QStringLiteral("sat1"));
    sat1->setPicture(satellitePixmap());
    sat1->resize(sat1->Picture().size());
    sat1->setAttribute(Qt::WA_TransparentForMouseEvents);
    sat1->hide();

    // h = 7200 here, so the check box sits at 6780 and the two entries at 6765, along the field's
    // bottom edge.
    const double h = kClientHeight - kFieldTop;
    trace = add(new QCheckBox(QStringLiteral("Trace"), frame1), QStringLiteral("tr"));
    place(trace, 120, static_cast<int>(h) - 420, 1200, 315);
    trace->setFont(bold);
    setColour(trace, QPalette::WindowText, kPale);
    trace->hide();
    connect(trace, &QCheckBox::toggled, this, &jeux1::tr_Click);

    // ess counts the tries and res shows the last distance or score.
    ess = add(new QLineEdit(QStringLiteral("0"), frame1), QStringLiteral("ess"));
    place(ess, kClientWidth - 2280, static_cast<int>(h) - 435, 900, 315);
    res = add(new QLineEdit(frame1), QStringLiteral("res"));
    place(res, kClientWidth - 1320, static_cast<int>(h) - 435, 1200, 315);
    for (QLineEdit* e : {ess, res}) e->setAlignment(Qt::AlignCenter);

    // The coefficient panel: a x3 + b x2 + c x + d = f(x), a field and a bar under each letter.
    pr = add(new QFrame(frame1), QStringLiteral("pr"));
    pr->setFrameShape(QFrame::Panel);
    pr->setFrameShadow(QFrame::Raised);
    pr->setAutoFillBackground(true);
    place(pr, kClientWidth - 5460, 60, 5340, 1500);
    pr->installEventFilter(this);
    pr->hide();
    // For a and b a power and a "+" follow the "x"; c takes "x +" and no power; d takes a wider
    // "=f(x)".
    const char* letters[4] = {"a", "b", "c", "d"};
    const char* after[4][2] = {{"x", "3"}, {"x", "2"}, {"x +", ""}, {"=f(x)", ""}};
    for (int i = 0; i < 4; ++i) {
        const int left = 90 + i * 1290;
        auto* letter = add(new QLabel(QString::fromLatin1(letters[i]), pr), QStringLiteral("lpr(%1)").arg(i));
        letter->setAlignment(Qt::AlignCenter);
        place(letter, left, 60, 600, 225);
        auto* field = add(new QLineEdit(QStringLiteral("0"), pr), QString::fromLatin1("e") + QLatin1String(letters[i]));
        place(field, left, 300, 600, 315);
        connect(field, &QLineEdit::textChanged, this, [this, i] { field_Change(i); });
        fields[i] = field;
        auto* x = add(new QLabel(QString::fromLatin1(after[i][0]), pr), QStringLiteral("xpr(%1)").arg(i));
        place(x, left + 615, 330, i == 3 ? 600 : 300, 255);
        if (*after[i][1]) {
            auto* power = add(new QLabel(QString::fromLatin1(after[i][1]), pr), QStringLiteral("ppr(%1)").arg(i));
            QFont f = power->font();
            // The power is three quarters of the label's size, whether the font is sized in points
            // or in pixels.
            if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * 0.75);
            else if (f.pixelSize() > 0) f.setPixelSize(f.pixelSize() * 3 / 4);
            power->setFont(f);
            place(power, left + 735, 240, 150, 195);
            auto* plus = add(new QLabel(QStringLiteral("+"), pr), QStringLiteral("spr(%1)").arg(i));
            place(plus, left + 870, 330, 150, 255);
        }
        // The bars run in hundredths, so -100..100 gives coefficients from -1 to 1 in steps of
        // 0.01, and a large change moves 0.1.
        auto* bar = add(new ScrollBar(Qt::Horizontal, pr), Form::element(QStringLiteral("hs"), i));
        place(bar, left, 690, 1230, 240);
        bar->setMin(-100);
        bar->setMax(100);
        bar->setLargeChange(10);
        bar->setValue(0);
        connect(bar, &ScrollBar::Change, this, [this, i] { hs_Change(i); });
        hs.push_back(bar);
    }
    Command24 = add(new QPushButton(QStringLiteral("Ok"), pr), QStringLiteral("Command24"));
    place(Command24, 2220, 1035, 900, 345);
    connect(Command24, &QPushButton::clicked, this, &jeux1::Command24_Click);

    Timer1 = new VbTimer(this, 0, true);
    add(Timer1, QStringLiteral("Timer1(0)"));
    Timer1->onTimer = [this] { Timer1_Timer(); };
}

// The game maths uses the field's inner scale as read at call time, not the layout constants.
double jeux1::W() const { return frame1->ScaleWidth(); }
double jeux1::H() const { return frame1->ScaleHeight(); }

void jeux1::Form_Load() { cj_Click(0); }
void jeux1::Form_Activate() { Module1::prep_form(this); }
void jeux1::Form_Unload(int& Cancel) {
    (void)Cancel;
    // Stopping the timer on unload ends the satellite's motion.
    Timer1->setInterval(0);
}
void jeux1::Command4_Click() { Forms::unload(Name()); }

void jeux1::place_sat(double x, double y) {
    // A non-finite position leaves the satellite where it was.
    if (!vb::finite(x) || !vb::finite(y)) return;
    const QSize s = sat1->size();
    // Centres the picture on the point: the twips are turned into pixels and then half the
    // picture's pixel size is taken away.
    sat1->move(vb::tw(x) - s.width() / 2, vb::tw(y) - s.height() / 2);
}

void jeux1::centre_on(ShapeControl* s, double x, double y) {
    // Works in twips, so a kMarkerSize marker moves 112.5 twips up and to the left of the point.
    s->Move(x - s->Width() / 2, y - s->Height() / 2);
}

void jeux1::add_try() {
    // If the box holds no number, or n + 1 is not finite, the count stays as it is; "3" becomes
    // "4".
    const auto n = vb::read_box(ess->text());
    if (n && vb::finite(*n + 1)) ess->setText(vb::Str(*n + 1));
}

void jeux1::cj_Click(int index) {
    Hold hold(this);
    // game is set before anything else, so a timer tick that comes during the set-up's yields sees
    // the new game and does nothing.
    game = index;
    Timer1->setInterval(0);
    so->hide();
    trace->hide();
    sat1->hide();
    pr->hide();
    for (auto* s : s1) s->hide();
    for (auto* l : l2) l->hide();
    for (auto* l : l1) l->hide();
    // Reseeds before each round, so every set-up draws from a fresh sequence.
    vb::Randomize();
    ess->setText(QStringLiteral("0"));
    res->clear();
    frame1->Cls();
    switch (index) {
    case 0: satellites(); break;
    case 1: barycentre(); break;
    case 2: homothety(); break;
    case 3: curves(); break;
    default: break;
    }
}

void jeux1::satellites() {
    trace->show();
    sat1->show();
    Label1->setCaption(guess::instruction(QString::fromUtf8(
        "Ce Statellite tourne autour du Soleil. Cliquez pour trouver la position du Soleil !")));
    // Asks for 10 ms; the timer's 16 ms floor sets the real pace.
    Timer1->setInterval(10);
    // The orbit's size depends on H only; place_sun then uses the orbit's extent so that the whole
    // orbit stays on the field when it can.
    orbit = guess::draw_orbit(H(), rnd);
    const guess::Point sun = guess::place_sun(guess::orbit_extent(orbit, W(), H()), W(), H(), rnd);
    centre_x = sun.x;
    centre_y = sun.y;
    // The satellite starts at theta 0, r(0) to the right of the Sun; with theta0 = 0 that distance
    // is exactly p.
    orb_theta = 0;
    orb_r = orbit.r(0);
    sat_x = centre_x + orb_r;
    sat_y = centre_y;
    place_sat(sat_x, sat_y);
    // Redraws the trace for the new orbit, or only clears the field when the box is unchecked.
    tr_Click();
}

void jeux1::Timer1_Timer() {
    if (game != 0) return;
    // The step uses the distance from before the move, so the satellite goes faster near the Sun.
    // With y downward a growing theta turns it clockwise on screen.
    orb_theta = guess::next_angle(orbit, orb_theta, orb_r);
    orb_r = orbit.r(orb_theta);
    sat_x = centre_x + orb_r * std::cos(orb_theta);
    sat_y = centre_y + orb_r * std::sin(orb_theta);
    place_sat(sat_x, sat_y);
}

void jeux1::tr_Click() {
    Hold hold(this);
    // Clearing first means that unchecking the box erases the trace; points that are not finite
    // are skipped.
    frame1->Cls();
    if (!trace->isChecked()) return;
    for (const auto& p : guess::orbit_trace(orbit, {centre_x, centre_y}))
        if (vb::finite(p.x) && vb::finite(p.y)) frame1->PSet(p.x, p.y, vb::QBColor(10));
    // Lets the plotted points show before returning.
    vb::DoEvents();
}

void jeux1::barycentre() {
    for (auto* s : s1) s->show();
    Label1->setCaption(guess::instruction(QString::fromUtf8(
        "Cliquez pour trouver le Centre de Gravité des points !")));
    const auto b = guess::draw_barycentre(W(), H(), rnd);
    // Only the five points are shown; their mean stays hidden as the target.
    for (int i = 0; i < 5; ++i) centre_on(s1[i], b.points[i].x, b.points[i].y);
    centre_x = b.centre.x;
    centre_y = b.centre.y;
}

void jeux1::homothety() {
    for (auto* l : l1) l->show();
    Label1->setCaption(guess::instruction(QString::fromUtf8(
        "Cliquez pour trouver le Centre d'Homotétie !")));
    const auto hm = guess::draw_homothety(W(), H(), rnd);
    for (int i = 0; i < 5; ++i) {
        const auto& a = hm.vertices[i];
        // The modulo closes each outline: when i is 4, vertex 4 is joined back to vertex 0.
        const auto& b = hm.vertices[(i + 1) % 5];
        l1[i]->setLine(a.x, a.y, b.x, b.y);
        const auto& c = hm.images[i];
        const auto& d = hm.images[(i + 1) % 5];
        l1[i + 5]->setLine(c.x, c.y, d.x, d.y);
    }
    centre_x = hm.centre.x;
    centre_y = hm.centre.y;
}

void jeux1::curves() {
    for (auto* l : l2) l->show();
    pr->show();
    for (QLineEdit* f : fields) {
        f->setText(QStringLiteral("0"));
        guess::setColour(f, QPalette::Base, guess::kEntry);
    }
    // Resetting the fields may have scored the old curve: the round starts clean.
    ess->setText(QStringLiteral("0"));
    res->clear();
    frame1->Cls();
    const double w = W(), h = H();
    // The scale marks: -1 at mid height on the left, 1 at the top centre, 1 at mid height 200
    // twips in from the right edge, and -1 at the bottom centre 300 twips up.
    const struct {
        const char* text;
        double left, top;
    } marks[4] = {{"-1", 0, h / 2}, {"1", w / 2, 0}, {"1", w - 200, h / 2}, {"-1", w / 2, h - 300}};
    for (int i = 0; i < 4; ++i) {
        l2[i]->setCaption(QString::fromLatin1(marks[i].text));
        l2[i]->Move(marks[i].left, marks[i].top);
    }
    // Only the two axes of l1 are shown, because cj_Click hid all ten.
    l1[0]->setLine(0, h / 2, w, h / 2);
    l1[1]->setLine(w / 2, 0, w / 2, h);
    l1[0]->show();
    l1[1]->show();
    Label1->setCaption(guess::instruction(QString::fromUtf8(
        "Trouvez les coefficients de la courbe la plus approchante !")));
    // The new cubic is drawn at once; its coefficients stay hidden.
    coef = guess::draw_cubic(rnd);
    draw_curve(coef, vb::QBColor(10));
}

void jeux1::draw_curve(const guess::Cubic& c, unsigned long colour) {
    const double w = W(), h = H();
    // Column k stands at 10k twips, and curve_columns yields one x for each of those. With W =
    // 9600, k = 480 gives x = 0, and a value of 0 falls at h/2 on the axis.
    const auto xs = guess::curve_columns(w);
    for (size_t k = 0; k < xs.size(); ++k) {
        const double y = guess::curve_y(c(xs[k]), h);
        if (vb::finite(y)) frame1->PSet(static_cast<double>(k) * 10, y, colour);
    }
}

void jeux1::Command24_Click() {
    // The field is cleared and the hidden curve redrawn on every check, so only the latest guess
    // is drawn beside it.
    frame1->Cls();
    const auto a = vb::read_box(fields[0]->text()), b = vb::read_box(fields[1]->text()),
               c = vb::read_box(fields[2]->text()), d = vb::read_box(fields[3]->text());
    draw_curve(coef, vb::QBColor(10));
    // A field that is no number makes no guess: nothing scored, no try counted.
    if (!(a && b && c && d)) {
        res->clear();
        for (QLineEdit* f : fields) guess::setColour(f, QPalette::Base, guess::kEntry);
        return;
    }
    const guess::Cubic guessed{*a, *b, *c, *d};
    // A complete guess is drawn and counted as a try.
    draw_curve(guessed, vb::QBColor(12));
    add_try();
    // The score is 5(2 - m)^2 for a mean gap m: m = 0 gives 20/20, m = 1 gives 5, and m = 2 or
    // more gives 0.
    res->setText(QString::number(guess::score(guess::mean_gap(coef, guessed, W()))) + QStringLiteral("/20"));
    const double hidden[3] = {coef.a, coef.b, coef.c};
    for (int i = 0; i < 4; ++i) {
        bool right = false;
        // a, b and c count as right only when the field's text equals vb::Str of the hidden value;
        // d counts as right when the number read equals coef.d.
        if (i < 3) right = fields[i]->text() == vb::Str(hidden[i]);
        else right = *d == coef.d;
        guess::setColour(fields[i], QPalette::Base, right ? guess::kRight : guess::kEntry);
    }
}

void jeux1::hs_Change(int index) {
    // The bar gives hundredths: a value of 37 becomes 0.37.
    const QString text = vb::Str(hs[index]->Value() / 100.0);
    // The text is written only when it differs, then the guess is scored. While all four fields
    // hold numbers, each bar move counts a try.
    if (fields[index]->text() != text) fields[index]->setText(text);
    Command24_Click();
}

void jeux1::field_Change(int index) {
    const auto v = vb::read_box(fields[index]->text());
    if (!v) return;
    // "0.25" becomes 25. A field that is not a number, or whose value falls outside -1..1, leaves
    // its bar as it is.
    const double hundredths = vb::Round(*v * 100);
    if (!vb::finite(hundredths) || hundredths < -100 || hundredths > 100) return;
    hs[index]->setValue(static_cast<int>(hundredths));
}

void jeux1::pr_DblClick() {
    const double hidden[4] = {coef.a, coef.b, coef.c, coef.d};
    // Each setText goes through field_Change, so the bars follow the revealed values.
    for (int i = 0; i < 4; ++i) fields[i]->setText(vb::Str(hidden[i]));
}

void jeux1::frame1_MouseDown(int button, int shift, double x, double y) {
    (void)button;
    (void)shift;
    // While the coefficient panel shows, the curves game is playing and clicks on the field count
    // nothing.
    if (pr->isVisibleTo(this)) return;
    // The marker is placed on the hidden point before it may be shown.
    centre_on(so, centre_x, centre_y);
    add_try();
    const double dist = std::sqrt((x - centre_x) * (x - centre_x) + (y - centre_y) * (y - centre_y));
    // The whole part of the distance: a click 150.7 twips away shows "150". At 100 twips, found
    // accepts the click and shows the marker.
    res->setText(QString::number(static_cast<long long>(vb::Int(dist))));
    if (guess::found(dist)) {
        so->show();
        res->setText(QStringLiteral("0 !!!!"));
    }
}

// The screenshot states, one for each game.
QStringList jeux1::screen_views() const {
    return {QStringLiteral("trace"), QStringLiteral("barycentre"), QStringLiteral("homothety"),
            QStringLiteral("curves")};
}

void jeux1::show_view(const QString& view) {
    if (view == QLatin1String("trace")) {
        cj_Click(0);
        trace->setChecked(true);
        // cj_Click(0) started the timer, and this stops it again.
        Timer1->setInterval(0);  // the satellite stays where the shot shows it
    } else if (view == QLatin1String("barycentre")) {
        cj_Click(1);
    } else if (view == QLatin1String("homothety")) {
        cj_Click(2);
    } else if (view == QLatin1String("curves")) {
        cj_Click(3);
    }
}
