#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>

#include "main_window/window_registry.h"
#include "platform/shapes.h"
#include "platform/style.h"
#include "main_window_fixture.h"
#include "support/tab_walk.h"

// The launcher with the program's real windows: every button whose window exists opens it.
class LauncherRealWindows : public RealWindowsTest {};

TEST_F(LauncherRealWindows, EveryBuiltWindowOpensFromItsButton) {
    Calculator* c = start();
    c->show();
    c->pp13_Click();
    int opened = 0;
    for (size_t i = 0; i < c->cjeux.size(); ++i) {
        const QString name = Calculator::launcher_window(static_cast<int>(i));
        if (!Forms::isRegistered(name)) continue;
        QTest::mouseClick(c->cjeux[i], Qt::LeftButton);
        Form* w = Forms::find(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        EXPECT_TRUE(w->isVisible()) << name.toStdString();
        ++opened;
    }
    EXPECT_GE(opened, 4);  // plotter, planets, gravitation, solar system at least
    QTest::mouseClick(c->Command25, Qt::LeftButton);
    ASSERT_NE(Forms::find("ftpe"), nullptr);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(LauncherRealWindows, WindowsOpenInEnglishWithTheirTextsTranslated) {
    vb::setUserLangID(0x0409);
    Calculator* c = start();
    c->show();
    EXPECT_EQ(Module1::des_trad, 1);
    for (const char* name : {"fg", "jeux", "plan", "syssol", "ftpe"}) {
        Forms::show(name);
        Form* w = Forms::find(name);
        ASSERT_NE(w, nullptr) << name;
        Forms::activated(w);
        // No caption of a declared button stays in French when the table has its English.
        for (const auto& ctl : w->controls()) {
            auto* b = qobject_cast<QPushButton*>(ctl.data());
            if (!b || b->text().isEmpty()) continue;
            EXPECT_EQ(Module1::trad(w->Name(), b->text()), b->text()) << name << ": " << b->text().toStdString();
        }
    }
}

// In the windows where keys do nothing, no key presses a button, ticks an option or moves a bar,
// whichever control the window gives the keyboard when it opens; the mouse still presses them.
TEST_F(LauncherRealWindows, WhereKeysDoNothingNoKeyPressesAButton) {
    Calculator* c = start();
    c->show();
    for (const char* name : {"fhex", "blocs", "pouss", "fgeo", "balls", "lceb"}) {
        SCOPED_TRACE(name);
        Forms::show(QLatin1String(name));
        Form* w = Forms::find(QLatin1String(name));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        int acted = 0;
        QAbstractButton* mouseTarget = nullptr;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            QObject::connect(b, &QAbstractButton::pressed, w, [&acted] { ++acted; });
            QObject::connect(b, &QAbstractButton::toggled, w, [&acted] { ++acted; });
            if (!mouseTarget && b->isVisible() && b->isEnabled()) mouseTarget = b;
        }
        for (QAbstractSlider* bar : w->findChildren<QAbstractSlider*>())
            QObject::connect(bar, &QAbstractSlider::valueChanged, w, [&acted] { ++acted; });
        for (int round = 0; round < 10; ++round)
            for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Up, Qt::Key_Right, Qt::Key_Tab}) {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus && focus->window() == w ? focus : w, k);
            }
        EXPECT_EQ(acted, 0);
        ASSERT_NE(mouseTarget, nullptr);
        QTest::mousePress(mouseTarget, Qt::LeftButton);
        EXPECT_GE(acted, 1) << "the mouse no longer presses " << mouseTarget->objectName().toStdString();
        QTest::mouseRelease(mouseTarget, Qt::LeftButton, {}, QPoint(-20, -20));  // let go outside: no click
        Forms::unload(QLatin1String(name));
    }
}

// In a window of each kind (a tool whose buttons take the focus from Tab, a game that sees keys
// first, a window of plain buttons), Enter and the keypad's Enter press the focused button.
TEST_F(LauncherRealWindows, EnterPressesTheFocusedButton) {
    Calculator* c = start();
    c->show();
    const std::pair<const char*, const char*> buttons[] = {{"dessins", "Command3"}, {"fkath", "Command1"}, {"fspi", "Command1"}};
    for (const auto& [name, button] : buttons) {
        SCOPED_TRACE(name);
        Forms::show(QLatin1String(name));
        Form* w = Forms::find(QLatin1String(name));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        auto* b = w->control<QPushButton>(QLatin1String(button));
        ASSERT_NE(b, nullptr);
        int clicked = 0;
        QObject::connect(b, &QPushButton::clicked, w, [&clicked] { ++clicked; });
        b->setFocus();
        ASSERT_TRUE(b->hasFocus());
        QTest::keyClick(b, Qt::Key_Return);
        EXPECT_EQ(clicked, 1);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(clicked, 2);
        Forms::unload(QLatin1String(name));
    }
    EXPECT_TRUE(dialogs.empty());
}

namespace {
// A caption as the window draws it: its text, the room its control gives it and where its
// glyphs stand, in the window's pixels.
struct Caption {
    QString name, text;
    QRect room, drawn;
    const QWidget* parent;  // what it stands on: a box on a panel over it is no neighbour
};

// Where the glyphs of `text` stand in `room`, drawn in `font` with that alignment: the blanks at
// either end draw nothing.
QRect glyphs(const QRect& room, const QFont& font, const QString& text, Qt::Alignment h) {
    const QFontMetrics m(font);
    const int width = m.horizontalAdvance(text);
    const int left = h & Qt::AlignRight ? room.right() + 1 - width : h & Qt::AlignHCenter ? room.left() + (room.width() - width) / 2 : room.left();
    qsizetype lead = 0;
    while (lead < text.size() && text[lead].isSpace()) ++lead;
    const int start = left + m.horizontalAdvance(text.left(lead));
    return {start, room.top(), m.horizontalAdvance(text.trimmed()), room.height()};
}

std::vector<Caption> captions(Form* w) {
    std::vector<Caption> out;
    for (const auto& ctl : w->controls()) {
        auto* cb = qobject_cast<QAbstractButton*>(ctl.data());
        if (cb && !qobject_cast<QCheckBox*>(cb) && !qobject_cast<QRadioButton*>(cb)) cb = nullptr;
        if (cb && cb->isVisibleTo(w) && !cb->text().isEmpty()) {
            QStyleOptionButton opt;
            opt.initFrom(cb);
            opt.text = cb->text();
            const auto contentsOf = qobject_cast<QCheckBox*>(cb) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
            const QRect contents = cb->style()->subElementRect(contentsOf, &opt, cb);
            const QRect room(cb->mapTo(w, contents.topLeft()), contents.size());
            const QFont f = vb::fitCaption(cb->font(), cb->text(), room.width());
            out.push_back({cb->objectName(), cb->text(), room, glyphs(room, f, cb->text(), Qt::AlignLeft), cb->parentWidget()});
        } else if (auto* q = qobject_cast<QLabel*>(ctl.data()); q && q->isVisibleTo(w) && !q->text().isEmpty() &&
                                                                  !q->wordWrap() && q->textFormat() != Qt::RichText &&
                                                                  !Qt::mightBeRichText(q->text()) && !q->text().contains(QLatin1Char('\n'))) {
            const QRect contents = q->contentsRect().adjusted(q->margin(), q->margin(), -q->margin(), -q->margin());
            const QRect room(q->mapTo(w, contents.topLeft()), contents.size());
            out.push_back({q->objectName(), q->text(), room, glyphs(room, q->font(), q->text(), q->alignment()), q->parentWidget()});
        } else if (auto* l = qobject_cast<LabelControl*>(ctl.data()); l && l->Visible() && !l->Caption().isEmpty()) {
            auto* canvas = l->canvas();
            if (!canvas || !canvas->isVisibleTo(w)) continue;
            const QRect area = l->area().toAlignedRect();
            const QFontMetrics m(l->Font());
            if (area.height() >= 2 * m.height()) continue;  // a caption of several lines
            const QRect room(canvas->mapTo(w, area.topLeft()), area.size());
            const Qt::Alignment h = l->Alignment() == 1 ? Qt::AlignRight : l->Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
            out.push_back({l->objectName(), l->Caption(), room, glyphs(room, l->Font(), l->Caption(), h), canvas});
        }
    }
    // A single sign (a cryptogram's symbol, a unit) is no caption.
    std::erase_if(out, [](const Caption& k) { return k.text.trimmed().size() < 2; });
    return out;
}
}  // namespace

// Every window at its size, in French and in English (the solver's panel of the triangle shown):
// every caption of a label, check box or option whole inside its control and the window, and a few
// pixels apart from the boxes beside it.
TEST_F(LauncherRealWindows, CaptionsStandWholeAndApartFromTheBoxes) {
    for (const char* file : {"cit.txt", "cit_e.txt"}) QFile::copy(shippedFile(QLatin1String(file)), path(QLatin1String(file)));
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        Forms::restart();
        Calculator::reset_run();
        vb::setUserLangID(english ? 0x0409 : 0x040C);
        Calculator* c = start();
        c->show();
        for (const QString& name : Forms::registeredNames()) {
            if (name == QLatin1String("Calculator")) continue;
            SCOPED_TRACE(name.toStdString());
            Forms::show(name);
            Form* w = Forms::find(name);
            ASSERT_NE(w, nullptr);
            Forms::activated(w);
            if (name == QLatin1String("dessins")) w->control<QPushButton>(QStringLiteral("Command3"))->click();  // the solver's panel
            std::vector<std::pair<const QWidget*, QRect>> boxes;
            for (const auto& ctl : w->controls())
                if (auto* b = qobject_cast<QWidget*>(ctl.data());
                    b && b->isVisibleTo(w) && (qobject_cast<QLineEdit*>(b) || qobject_cast<QComboBox*>(b)))
                    boxes.emplace_back(b->parentWidget(), QRect(b->mapTo(w, QPoint(0, 0)), b->size()));
            for (const Caption& k : captions(w)) {
                const std::string what = k.name.toStdString() + " \"" + k.text.toStdString() + "\"";
                EXPECT_TRUE(k.drawn.left() >= k.room.left() && k.drawn.right() <= k.room.right()) << what;
                EXPECT_TRUE(w->rect().contains(k.drawn)) << what;
                for (const auto& [parent, box] : boxes) {
                    if (parent != k.parent && !parent->isAncestorOf(k.parent)) continue;
                    EXPECT_FALSE(k.drawn.adjusted(-3, 0, 3, 0).intersects(box)) << what;
                }
            }
            Forms::unload(name);
        }
    }
}

// Every window, in each of its views: Tab goes round controls the user sees and comes back,
// Shift+Tab is its exact reverse, and no text box takes the key (a box may still write its own
// text anew as it loses the focus, as the display does).
TEST_F(LauncherRealWindows, EveryWindowsTabGoesRoundWhatItShows) {
    Calculator* c = start();
    c->show();
    auto multiLine = [](const Form* w) {
        QStringList out;
        for (const auto* e : w->findChildren<QPlainTextEdit*>()) out << e->objectName() + QLatin1Char('=') + e->toPlainText();
        return out;
    };
    auto tabs = [](const Form* w) {
        QStringList out;
        for (const auto* e : w->findChildren<QLineEdit*>())
            if (e->text().contains(QLatin1Char('\t'))) out << e->objectName();
        for (const auto* e : w->findChildren<QPlainTextEdit*>())
            if (e->toPlainText().contains(QLatin1Char('\t'))) out << e->objectName();
        return out;
    };
    // The buttons that show a panel over others: the Fourier coefficients over the formulas, the
    // molar mass over the property lists, the triangle's solver, the rules of the game of life.
    const QMap<QString, QStringList> panelButtons = {{QStringLiteral("fg"), {QStringLiteral("Command3")}},
                                                     {QStringLiteral("ftpe"), {QStringLiteral("Command2")}},
                                                     {QStringLiteral("dessins"), {QStringLiteral("Command3")}},
                                                     {QStringLiteral("evolution"), {QStringLiteral("Command6")}}};
    int walked = 0;
    for (const QString& name : Forms::registeredNames()) {
        Forms::show(name);
        Form* w = Forms::find(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QStringList views = Forms::views(w);
        views.prepend(QString());
        views += panelButtons.value(name);
        for (const QString& view : views) {
            SCOPED_TRACE((name + QLatin1Char(' ') + view).toStdString());
            if (view.startsWith(QLatin1String("Command")))
                QTest::mouseClick(w->control<QWidget>(view), Qt::LeftButton);
            else if (!view.isEmpty())
                Forms::showView(w, view);
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            // A panel shown over the clicked button takes the focus off it.
            EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::focusWidget() || userSees(QApplication::focusWidget()); }, 2000))
                << names({QApplication::focusWidget()}).toStdString() << " keeps the focus unseen";
            QWidget* start = QApplication::focusWidget();
            if (!start || start->window() != w) continue;  // keys do nothing here
            const QStringList before = multiLine(w);
            const QList<QWidget*> ring = tabStops(start, true);
            if (ring.isEmpty()) {  // a single stop
                EXPECT_TRUE(userSees(start)) << names({start}).toStdString();
                continue;
            }
            EXPECT_EQ(ring.last(), start) << "the round never closes: " << names(ring).toStdString();
            for (QWidget* stop : ring) {
                // The invaders' key box lies behind "Go !" by design: it only takes the focus.
                if (name == QLatin1String("alien") && stop->objectName() == QLatin1String("Text1")) continue;
                EXPECT_TRUE(userSees(stop)) << names({stop}).toStdString() << " is not shown";
            }
            QList<QWidget*> back = tabStops(start, false);
            ASSERT_FALSE(back.isEmpty());
            std::reverse(back.begin(), back.end() - 1);
            EXPECT_EQ(names(back), names(ring));
            EXPECT_EQ(multiLine(w), before);
            EXPECT_EQ(tabs(w), QStringList());
            ++walked;
        }
        if (name != QLatin1String("Calculator")) Forms::unload(name);
        flushDeletes();
    }
    EXPECT_GE(walked, 20);
}
