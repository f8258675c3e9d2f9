/*
 * Runs the solar-system window. The constructor builds a full-window sky canvas with sprites for
 * the Sun, sixteen planet pictures, six moons, a comet and four asteroids, along with labels, two
 * sliders, two check boxes and a button. Each 100 ms tick steps the simulated date by the speed
 * slider, publishes it in plan_gen, asks SolarSystem for a whole frame at the zoom slider's scale,
 * and moves every sprite to its rectangle. Green trace points stay on the canvas until a zoom
 * change, a resize or unchecking Trace clears it.
 */
#include "syssol.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSlider>
#include <cmath>

#include "astro_pictures.h"
#include "core/activation.h"
#include "plan_gen.h"
#include "platform/platform.h"
#include "platform/vbdate.h"
#include "sky_canvas.h"
#include "solar_system.h"

namespace {

void whiteText(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(pal);
}

QSlider* slider(int min, int max, int value, int tick) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setRange(min, max);
    s->setValue(value);
    s->setPageStep(5);
    s->setSingleStep(1);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(tick);
    return s;
}

}  // namespace

syssol::syssol() : Form(QStringLiteral("syssol")) {
    setCaption(QStringLiteral("Simulation du Système Solaire"));
    setClientTwips(13500, 9900);
    moveTwips(150, 150);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    sky = new SkyCanvas(this);
    sky->setObjectName(QStringLiteral("sky"));
    sky->BackColor = 0x000000;
    sky->setGeometry(rect());

    auto sprite = [this](const QString& name, const QPixmap& pic) {
        auto* sp = add(new SkySprite(this), name);
        sp->Picture = pic;
        sky->addSprite(sp);
        return sp;
    };
    so = sprite(QStringLiteral("so"), astro_pictures::sun());
    // Sprites 0..7 are the moving planets and 8..15 are their legend copies; i % 8 gives both
    // halves the same eight pictures, Mercury to Neptune.
    for (int i = 0; i < 16; ++i) p.push_back(sprite(Form::element(QStringLiteral("p"), i), astro_pictures::planet(i % 8)));
    for (int i = 0; i < 6; ++i) {
        s.push_back(sprite(Form::element(QStringLiteral("s"), i), i == 0 ? astro_pictures::moon() : astro_pictures::outerMoon()));
        s[i]->Visible = false;
    }
    co.assign(2, nullptr);
    co[1] = sprite(Form::element(QStringLiteral("co"), 1), astro_pictures::comet(1));
    for (int i = 0; i < 4; ++i) ast.push_back(sprite(Form::element(QStringLiteral("ast"), i), astro_pictures::asteroid()));
    // Asteroids and comet start with zero size, so nothing shows before a frame places them; the
    // trace later treats a comet of zero width as never placed.
    for (SkySprite* sp : ast) sp->Width = sp->Height = 0;
    co[1]->Width = co[1]->Height = 0;

    // Eleven labels: eight planet names, the two slider captions, and an empty label that each
    // tick fills with the date.
    static const char* const names[] = {"Mercure", "Venus",   "Terre",   "Mars",    "Jupiter", "Saturne",
                                        "Uranus",  "Neptune", "Vitesse", "Echelle", ""};
    const QFont font = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    for (int i = 0; i <= 10; ++i) {
        np.push_back(add(new QLabel(QString::fromLatin1(names[i])), Form::element(QStringLiteral("np"), i)));
        whiteText(np[i]);
        np[i]->setFont(font);
    }
    np[10]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    np[10]->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 12, true));

    // Speed is days per tick, from 10 back to 50 forward, starting at 1; zoom 5..300 is passed to
    // SolarSystem::view as z.
    v = add(slider(-10, 50, 1, 5), QStringLiteral("v"));
    z = add(slider(5, 300, 20, 50), QStringLiteral("z"));
    tr_ = add(new QCheckBox(QStringLiteral("Trace")), QStringLiteral("tr"));
    lg = add(new QCheckBox(QStringLiteral("Légende")), QStringLiteral("lg"));
    for (QCheckBox* c : {tr_, lg}) {
        whiteText(c);
        c->setFont(font);
    }
    Command2 = add(new QPushButton(QStringLiteral("OFF")), QStringLiteral("Command2"));
    layoutControls();

    Timer1 = new VbTimer(this, 100, true);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->onTimer = [this] { Timer1_Timer(); };

    connect(v, &QSlider::valueChanged, this, [this] { v_Change(); });
    connect(z, &QSlider::valueChanged, this, [this] { z_Change(); });
    connect(tr_, &QCheckBox::clicked, this, [this] { tr_Click(); });
    connect(lg, &QCheckBox::clicked, this, [this] { lg_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void syssol::layoutControls() {
    const int W = static_cast<int>(vb::toTwips(width())), H = static_cast<int>(vb::toTwips(height()));
    // Legend down the left side, the date at the top right, the commands along the bottom.
    for (int i = 0; i < 8; ++i) {
        // Legend rows step 360 twips from 180, so Neptune's row (i = 7) starts at 2700; Saturn's
        // picture is 405 wide, 1.5 times 270, like its wide picture in the frame.
        const double top = 180 + 360 * i;
        p[8 + i]->Move(QRectF(150, top, i == 5 ? 405 : 270, 270));
        place(np[i], 600, static_cast<int>(top), 1500, 270);
    }
    place(np[10], W - 3120, 120, 3000, 360);
    place(np[8], 150, H - 1140, 2700, 255);
    place(v, 150, H - 870, 2700, 450);
    place(np[9], 3000, H - 1140, 2700, 255);
    place(z, 3000, H - 870, 2700, 450);
    place(tr_, W - 3240, H - 960, 1500, 300);
    place(lg, W - 3240, H - 600, 1500, 300);
    place(Command2, W - 1470, H - 840, 1200, 450);
}

void syssol::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    sky->setGeometry(rect());
    layoutControls();
    Form_Resize();
}

void syssol::Form_Load() {
    // Starting one day back means the first tick, adding the slider's initial 1 day, shows today.
    sim_date = vb::Today().addDays(-1);
    lg_Click();
    // The pictures have no place of their own before a tick: the first one runs at once.
    Timer1_Timer();
}

void syssol::Form_Activate() { Module1::prep_form(); }

void syssol::Form_Resize() { sky->Cls(); }

void syssol::Timer1_Timer() {
    // A tick never yields, so the flag only guards against a tick started from inside one.
    if (busy || closed()) return;
    busy = true;
    for (int i = 0; i < 8; ++i) p[i]->Visible = false;
    for (SkySprite* m : s) m->Visible = false;

    // v may be negative, so time can run backward; a step giving an invalid date or a year outside
    // 100..9999 leaves sim_date unchanged and the frame repeats.
    const QDate next = sim_date.addDays(v->value());
    if (next.isValid() && next.year() >= 100 && next.year() <= 9999) sim_date = next;
    np[10]->setText(vb::ShortDate(sim_date));
    plan_gen::cur_date = vb::ShortDate(sim_date);
    // The same Julian day is passed to SolarSystem::planets below, while the comet and asteroids
    // use the serial day count D.
    plan_gen::cur_jd = plan_gen::julian_day(sim_date);

    const double W = sky->ScaleWidth(), H = sky->ScaleHeight();
    const SolarSystem::View view = SolarSystem::view(W, H, z->value());
    const double D = vb::DateToSerial(sim_date);
    const SolarSystem::Frame fr = SolarSystem::frame(view, D, SolarSystem::planets(plan_gen::cur_jd));
    so->Move(fr.sun);
    // Taken before the move, so the comet's trace point is where it was a tick ago, while the
    // planets are marked at their new places.
    const QPointF cometBefore = co[1]->rect().center();
    for (int i = 0; i < 8; ++i) p[i]->Move(fr.planet[i].rect);
    for (int m = 0; m < 6; ++m) s[m]->Move(fr.moon[m]);

    if (tr_->isChecked()) {
        const unsigned long green = vb::QBColor(10);
        auto mark = [this, green](QPointF c) { sky->PSet(std::floor(c.x()), std::floor(c.y()), green); };
        for (int i = 0; i < 8; ++i) mark(p[i]->rect().center());
        mark(s[0]->rect().center());
        if (co[1]->Width > 0) mark(cometBefore);
    }

    // Only bodies wholly inside the window show; each moon follows its planet: the Moon the Earth,
    // 1..4 Jupiter, 5 Saturn.
    for (int i = 0; i < 8; ++i) p[i]->Visible = fr.planet[i].inside;
    s[0]->Visible = p[2]->Visible;
    for (int m = 1; m <= 4; ++m) s[m]->Visible = p[4]->Visible;
    s[5]->Visible = p[5]->Visible;

    co[1]->Move(fr.comet);
    co[1]->Picture = astro_pictures::comet(fr.cometPicture);
    co[1]->setProperty("PictureIndex", fr.cometPicture);
    for (int i = 0; i < 4; ++i) ast[i]->Move(fr.asteroid[i]);
    sky->update();
    busy = false;
}

void syssol::v_Change() {
    Timer1->setInterval(0);
    Timer1->setInterval(100);
}

void syssol::z_Change() {
    Timer1->setInterval(0);
    // A new scale moves every body, so the trace drawn at the old scale is wiped.
    sky->Cls();
    sky->update();
    Timer1->setInterval(100);
}

void syssol::tr_Click() {
    // Unchecking erases all trace points; checking only draws new ones from the next tick.
    if (!tr_->isChecked()) {
        sky->Cls();
        sky->update();
    }
}

void syssol::lg_Click() {
    const bool on = lg->isChecked();
    // The date label, np[10], stays visible whether or not the legend is shown.
    for (int i = 8; i < 16; ++i) p[i]->Visible = on;
    for (int i = 0; i <= 9; ++i) np[i]->setVisible(on);
    sky->update();
}

void syssol::Command2_Click() { Forms::unload(QStringLiteral("syssol")); }
