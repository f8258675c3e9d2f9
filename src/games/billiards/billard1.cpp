/*
 * Runs the "Le Retz" window. The constructor builds the game 2 box, four coloured quarters with
 * their letters, and a rules box sized to its text. Each frame, Command4_Click clears the table,
 * places the green ball, and has ball 1 wait at the left edge. The right button slides the waiting
 * ball along that edge and the left button shoots it. After each shot, endOfShot recounts the
 * standing score by game 1 or game 2 and brings on the next ball. After the sixth ball, the count
 * is added to a player's total. The chosen game is kept in settings.
 */
#include "billard1.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "core/activation.h"
#include "core/translation.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "platform/sprites.h"
#include "platform/vbconv.h"

namespace {
const QString kApp = QStringLiteral("quor");
// The strong pair colours the running count in sct; the pale pair colours the game 2 quarters and
// their letters.
constexpr unsigned long kBlue = 0xC00000, kRed = 0xC0;
constexpr unsigned long kBlueQuarter = 0xFFFFC0, kRedQuarter = 0xC0C0FF;

// 0 blue (balls 1, 3, 5), 1 red (balls 2, 4, 6).
int owner(int ball) { return ball % 2 == 1 ? 0 : 1; }

// Label text draws with the WindowText role, so setting it there colours the text.
void setTextColor(QWidget* w, unsigned long color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, vb::bgr(color));
    w->setPalette(p);
}
}  // namespace

// Every line, the last one included, gets a "\r\n"; the constructor turns these into "\n" for the
// plain text box.
QString billard1::rules() {
    static const char* const lines[22] = {
        "Les grands côtés de ce billard sont arrondis.",
        "The large sides of this billard are curved.",
        "",
        "Jeu 1",
        "Vous devez rapprocher vos billes au maximum de la bille ",
        "verte.",
        "",
        "Game 1",
        "You have to approach your balls near the green ball.",
        "",
        "Jeu 2",
        "Vous devez placer la bille verte sur une case de votre ",
        "couleur, et y mettre un maximum de billes de l'adversaire et ",
        "un minimum de vos propres billes.",
        "",
        "Game 2",
        "You have to place the green ball on a case of your color, ",
        "and put in a maximum of adverse balls, and a minimum of ",
        "your balls.",
        "",
        "Cliquer pour fermer.",
        "Click to close.",
    };
    QString text;
    for (const char* line : lines) text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

billard1::billard1()
    : TableWindow(QStringLiteral("billard1"), QStringLiteral("Billard \"Le Retz\""), billiards::kRetz, 9) {
    moveTwips(600, 300);  // a little apart from the carom table
    scoreKeys_[0] = QStringLiteral("billard2");
    scoreKeys_[1] = QStringLiteral("billard3");
    Command6 = button(QStringLiteral("?"), QStringLiteral("Command6"), 3060, 540, 420, 360, 12);
    Command4 = button(QStringLiteral("Go"), QStringLiteral("Command4"), 3720, 540, 420, 360);
    place(Command5, 8700, 540, 420, 360);
    connect(Command1, &QPushButton::clicked, this, &billard1::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &billard1::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &billard1::Command6_Click);
    // The box sits in the panel, and its toggled signal runs g_Click, so a change made in code
    // plays as a click.
    g = add(new QCheckBox(QStringLiteral("Jeu / Game 2"), bp), QStringLiteral("g"));
    g->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    place(g, 4560, 600, 1755, 255);
    connect(g, &QCheckBox::toggled, this, &billard1::g_Click);
    // This table offers no "Trace" box.
    tr_->hide();

    // Ball 0 is the green target. Balls 1 to 6 alternate between the two players' colours, and 7
    // and 8 are their markers. All stay hidden until placed.
    const int colors[9] = {2, 0, 1, 0, 1, 0, 1, 0, 1};
    for (int k = 0; k < 9; ++k) {
        ib[k]->setColor(colors[k]);
        ib[k]->hide();
    }
    for (int k = 7; k <= 8; ++k) {
        ib[k]->setParent(bp);
        ib[k]->Move(8160, k == 7 ? 240 : 660);
    }
    lb->setLine(6300, 3240, 7140, 3240);

    // The quarters of game 2 and their letters: blue top left and bottom right, red elsewhere.
    const char* letters[4] = {"B", "R", "R", "B"};
    // Quarter order: 0 top left, 1 top right, 2 bottom left, 3 bottom right, as Form_Activate
    // places them; 0 and 3 are blue.
    for (int i = 0; i < 4; ++i) {
        const unsigned long color = i == 0 || i == 3 ? kBlueQuarter : kRedQuarter;
        auto* s = add(new ShapeControl(surface), element(QStringLiteral("sh"), i));
        s->setBackStyle(1);
        s->setBackColor(color);
        s->hide();
        sh.push_back(s);
        auto* l = add(new LabelControl(surface), element(QStringLiteral("lsh"), i));
        l->setCaption(QString::fromLatin1(letters[i]));
        l->setBackStyle(0);
        l->setForeColor(color);
        l->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 29.25, true));
        l->Move(0, 0, 600, 720);
        // The letters let the mouse through to the cloth, as the balls do.
        l->setEnabled(false);
        l->hide();
        lsh.push_back(l);
    }
    // Keeps the aiming line above the quarters and letters added after it.
    lb->ZOrder(0);

    hlp1 = add(new QPlainTextEdit(surface), QStringLiteral("hlp1"));
    hlp1->setPlainText(rules().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    hlp1->setReadOnly(true);
    hlp1->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25));
    place(hlp1, 3480, 600, 4395, 4815);
    fit_rules();
    // Clicks land on the viewport, not on the box itself, so the filter is set there to close the
    // rules.
    hlp1->viewport()->installEventFilter(this);
    hlp1->hide();
}

// The rules may run wider than their box: it widens to its longest line (the table has
// room for it) and, should the lines still overflow its height, the font shrinks (not below 8
// pixels), so that all 22 lines show, "Click to close." included.
void billard1::fit_rules() {
    // Frame and document margin, counted on both sides.
    const int frame = 2 * (hlp1->frameWidth() + static_cast<int>(std::ceil(hlp1->document()->documentMargin())));
    // Widest the box can grow: from its left edge to its parent's right edge.
    const int room = hlp1->parentWidget() ? hlp1->parentWidget()->width() - hlp1->x() : hlp1->width();
    const QStringList lines = hlp1->toPlainText().split(QLatin1Char('\n'));
    const int scrollBar = hlp1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, hlp1);
    QFont f = hlp1->font();
    int width = hlp1->width();
    for (;;) {
        const QFontMetrics fm(f);
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line.trimmed()));
        // Room for a scroll bar too, so that lines never wrap because one shows.
        width = std::clamp(widest + frame + scrollBar + fm.averageCharWidth(), hlp1->width(), std::max(room, hlp1->width()));
        int rows = 0;
        // Counts rows after wrapping at that width; a blank line still takes one row.
        for (const QString& line : lines)
            rows += line.trimmed().isEmpty()
                        ? 1
                        : fm.boundingRect(QRect(0, 0, width - frame, 1 << 20), Qt::TextWordWrap, line.trimmed()).height() /
                              fm.height();
        // Stops once every row fits inside the frame, or once the font is down to 8 pixels;
        // otherwise it tries again one pixel smaller.
        if (rows * fm.lineSpacing() <= hlp1->height() - frame || f.pixelSize() <= 8) break;
        f.setPixelSize(f.pixelSize() - 1);
    }
    hlp1->setFont(f);
    // Only the width changes; the height stays as placed.
    hlp1->resize(width, hlp1->height());
}

bool billard1::eventFilter(QObject* watched, QEvent* e) {
    // A button release on the text closes the rules; the event still goes on to the base filter.
    if (watched == hlp1->viewport() && e->type() == QEvent::MouseButtonRelease) hlp1_Click();
    return TableWindow::eventFilter(watched, e);
}

// A ball is in play only while its control is visible; the engine skips hidden balls when stepping
// and in contacts.
bool billard1::shown(int ball) const { return !ib[static_cast<size_t>(ball)]->isHidden(); }

// ---------------------------------------------------------------- activation and frames

void billard1::Form_Activate() {
    Hold hold(this);
    Module1::prep_form();
    // The table drops double quotes, so it cannot hold this caption: its English is set here.
    if (Module1::des_trad == 1) setCaption(QStringLiteral("Billiards \"Le Retz\""));
    layout();
    // The curved bands each take a seventh of the table's height.
    engine.rebord = vb::Int(engine.y_max / 7);
    // Each activation starts a new frame.
    Command4_Click();
    engine.intervalle = 10;
    lhsc[0]->setText(QStringLiteral("0"));
    lhsc[1]->setText(QStringLiteral("0"));
    scoreColors();
    sli_Change();
    // The quarters are the four halves-by-halves of the cloth. Each letter's corner sits at its
    // quarter's centre, for example x = w + x_max / 4 for quarter 1.
    const double w = engine.x_max / 2, h = engine.y_max / 2;
    for (int i = 0; i < 4; ++i) {
        const double left = i == 1 || i == 3 ? w : 0, top = i >= 2 ? h : 0;
        sh[i]->Move(left, top, w, h);
        sh[i]->setBackStyle(0);
        lsh[i]->Move(left + engine.x_max / 4, top + engine.y_max / 4);
    }
    const long stored = vb::GetSettingLong(kApp, QStringLiteral("billard1"), QStringLiteral("g"), 0).value_or(0);
    // A change of the box from here runs its click handler, as a click would.
    g->setChecked(stored == 1);
}

void billard1::Command1_Click() { Form_Activate(); }

void billard1::init_pos() {
    // In game 2 the green ball is kept to the top half, between the band and the middle.
    engine.init_pos(g->isChecked());
    ib[0]->show();
    // Ball 1, blue's, plays first.
    bille_jouee = 1;
}

void billard1::Command4_Click() {
    // Every ball is hidden, moved off the left edge and stopped, so the engine ignores it until
    // shown again.
    for (int k = 0; k < 9; ++k) {
        ib[k]->hide();
        billiards::bille& b = engine.billes[static_cast<size_t>(k)];
        billiards::Engine::setCoord(b.x, -engine.diam / 2);
        b.vit = 0;
    }
    init_pos();
    // Marker 7 shows, as blue plays first.
    ib[7]->show();
    waitAtLeftEdge(1);
}

void billard1::waitAtLeftEdge(int ball) {
    UserControl1* s = ib[static_cast<size_t>(ball)];
    // The ball sits at the middle of the left edge. Its engine centre is half its width in from
    // the edge and half its height below its top.
    const double half = s->Width() / 2;
    s->Move(0, engine.y_max / 2 - engine.diam / 2);
    s->show();
    billiards::bille& b = engine.billes[static_cast<size_t>(ball)];
    billiards::Engine::setCoord(b.x, half);
    billiards::Engine::setCoord(b.y, s->Top() + half);
}

void billard1::g_Click() {
    // The quarters and letters show only in game 2.
    for (ShapeControl* s : sh) s->setVisible(g->isChecked());
    for (LabelControl* l : lsh) l->setVisible(g->isChecked());
    // Switching games starts a new frame, then saves the choice.
    Command4_Click();
    vb::SaveSetting(kApp, QStringLiteral("billard1"), QStringLiteral("g"),
                    g->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void billard1::markers() {
    // Odd balls are blue's and show marker 7; even balls are red's and show marker 8.
    ib[7]->setVisible(bille_jouee % 2 == 1);
    ib[8]->setVisible(bille_jouee % 2 == 0);
}

// ---------------------------------------------------------------- aiming, sliding and the shot

void billard1::Form_MouseDown(int button, int shift, double x, double y) {
    (void)shift;
    (void)x;
    (void)y;
    // Once the frame is over, the mouse does nothing.
    if (bille_jouee == 7) return;
    Hold hold(this);
    if (engine.timer() != 0 && engine.anyDirection()) {
        lb->hide();
        return;
    }
    // Only the left button aims.
    if (button & 1) lb->show();
    clearDrawing();
}

void billard1::Form_MouseMove(int button, int shift, double x, double y) {
    (void)shift;
    if (bille_jouee == 7) return;
    // No button held, or balls still rolling: no aiming line.
    if (button == 0 || inMotion()) {
        lb->hide();
        return;
    }
    billiards::bille& b = engine.billes[static_cast<size_t>(bille_jouee)];
    if (button & 1) {
        lb->setLine(b.x, b.y, x, y);
        lb->show();
    }
    // The right button slides the waiting ball up or down the left edge, but only between the
    // curved bands; its x stays half a width in from the edge.
    if ((button & 2) && y > engine.rebord && y < engine.y_max - engine.rebord) {
        UserControl1* s = ib[static_cast<size_t>(bille_jouee)];
        const double half = s->Width() / 2;
        s->setTop(y - half);
        billiards::Engine::setCoord(b.y, s->Top() + half);
        billiards::Engine::setCoord(b.x, half);
    }
}

void billard1::Form_MouseUp(int button, int shift, double x, double y) {
    (void)shift;
    (void)x;
    (void)y;
    // Only a left-button release fires, and nothing happens when the engine refuses the shot.
    if (bille_jouee == 7 || button != 1 || engine.shotRefused()) return;
    Hold hold(this);
    lb->hide();
    const double dx = lb->X2() - lb->X1(), dy = lb->Y2() - lb->Y1();
    engine.shot(bille_jouee, dx, dy, std::hypot(dx, dy), sli[0]->value(), sli[1]->value(), sli[2]->value());
    clearDrawing();
}

// ---------------------------------------------------------------- end of shot and scores

void billard1::endOfShot() {
    // Next ball first; the count is then taken over the balls now on the table.
    ++bille_jouee;
    int p = 0;
    if (g->isChecked()) calc_score1(p);
    else calc_score(p);
    if (bille_jouee > 6) {
        ib[7]->hide();
        ib[8]->hide();
        const double n = vb::Val(sct->text());
        // A negative count goes to the other player as its absolute value. For example, in game 2
        // the green ball lies in a blue quarter with two blue balls and no red: 1 - 2 = -1, and
        // red gets 1.
        if (n < 0) p = 1 - p;
        setScore(p, score(p) + std::fabs(n));
        sct->setText(QString());
    } else {
        // Otherwise the next ball waits at the left edge.
        waitAtLeftEdge(bille_jouee);
    }
    markers();
}

void billard1::calc_score(int& player) {
    // Only balls on the table count. With none, sct and player are left as they were.
    std::vector<int> balls;
    for (int k = 1; k <= 6; ++k)
        if (shown(k)) balls.push_back(k);
    if (balls.empty()) return;
    const billiards::bille& green = engine.billes[0];
    auto dist = [&](int k) {
        const billiards::bille& b = engine.billes[static_cast<size_t>(k)];
        return std::hypot(b.x - green.x, b.y - green.y);
    };
    // A stable sort keeps equal distances in ball-number order. For example, an order of 3, 5, 2
    // gives blue the lead with a count of 2.
    std::stable_sort(balls.begin(), balls.end(), [&](int a, int b) { return dist(a) < dist(b); });
    // The leader scores 1, plus 1 for each following ball of his before the first ball of the
    // other player.
    const int leader = owner(balls[0]);
    int count = 1;
    for (size_t k = 1; k < balls.size() && owner(balls[k]) == leader; ++k) ++count;
    sct->setText(QString::number(count));
    setTextColor(sct, leader == 1 ? kRed : kBlue);
    player = leader;
}

void billard1::calc_score1(int& player) {
    auto quarter = [this](const billiards::bille& b) {
        // A ball exactly on a middle line counts as left or top.
        return (b.x <= engine.x_max / 2 ? 0 : 1) + (b.y <= engine.y_max / 2 ? 0 : 2);
    };
    const int q = quarter(engine.billes[0]);
    const int quarterOwner = q == 0 || q == 3 ? 0 : 1;
    // 1 for owning the quarter; each ball in the same quarter adds 1 if it is the other player's
    // and takes 1 if it is the owner's.
    int n = 1;
    for (int k : {1, 3, 5, 2, 4, 6}) {
        if (!shown(k) || quarter(engine.billes[static_cast<size_t>(k)]) != q) continue;
        n += owner(k) != quarterOwner ? 1 : -1;
    }
    sct->setText(QString::number(n));
    setTextColor(sct, quarterOwner == 1 ? kRed : kBlue);
    player = quarterOwner;
}

// ---------------------------------------------------------------- rules

void billard1::Command6_Click() {
    hlp1->show();
    // Brings the rules above the balls and quarters.
    hlp1->raise();
}

void billard1::hlp1_Click() { hlp1->hide(); }

// ---------------------------------------------------------------- screenshots

QStringList billard1::screen_views() const { return {QStringLiteral("game2"), QStringLiteral("rules")}; }

void billard1::show_view(const QString& view) {
    if (view == QLatin1String("game2")) {
        hlp1->hide();
        // Checking the box starts a new game 2 frame through g_Click only if it was unchecked.
        g->setChecked(true);
    } else if (view == QLatin1String("rules")) {
        Command6_Click();
    }
}
