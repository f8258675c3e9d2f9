/*
 * Tests of the Calculator main window's geometry, page switching and launcher, driven through real
 * mouse clicks with QTest. Sizes are checked both in twips, through Left, Width and Height, and in
 * pixels, through vb::tw, on a Calculator created by the fixture's start(). Some tests register
 * StandIn forms so the launcher has windows to open and count. Tests that repeat in French and
 * English set the user language before start(), clear the run state and Module1::main_ready, and
 * call Forms::restart and reset des_trad after each pass.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>

#include "main_window/widgets.h"
#include "main_window_fixture.h"
#include "platform/controls.h"
#include "platform/platform.h"

namespace {

using CalculatorLayout = MainWindowTest;

// Caption of voir_s while the window is compact: pressing it extends the window.
const QString kDown = QString(QChar(0x2193));
// Caption of voir_s while extended: pressing it folds the strip away again.
const QString kUp = QString(QChar(0x2191));

// The client area in pixels for a layout given in twips with the frame.
QSize client(int widthTwips, int heightTwips) { return {vb::tw(widthTwips - 120), vb::tw(heightTwips - 405)}; }

// The compact window opens at Left 1000 and 3165 by 5370 twips. Its client area in pixels is
// vb::tw(3045) by vb::tw(4965), once the frame's 120 and 405 twips are taken off.
TEST_F(CalculatorLayout, CompactAtStartAndTheArrowExtendsIt) {
    Calculator* c = start();
    c->show();
    EXPECT_EQ(c->Left(), 1000);
    EXPECT_EQ(c->Width(), 3165);
    EXPECT_EQ(c->Height(), 5370);
    EXPECT_EQ(c->size(), client(3165, 5370));
    EXPECT_EQ(c->voir_s->text(), kDown);
    EXPECT_FALSE(c->full_layout());

    // Extending adds 2340 twips of height (5370 to 7710); the width stays as it was.
    QTest::mouseClick(c->voir_s, Qt::LeftButton);
    EXPECT_EQ(c->Height(), 7710);
    EXPECT_EQ(c->size(), client(3165, 7710));
    EXPECT_EQ(c->voir_s->text(), kUp);
    // The strip's controls now lie inside the window.
    for (QWidget* w : {static_cast<QWidget*>(c->ln[0]), static_cast<QWidget*>(c->os), static_cast<QWidget*>(c->fp[1])})
        EXPECT_LT(w->mapTo(c, QPoint(0, 0)).y() + 10, c->height()) << w->objectName().toStdString();

    // Folding the strip back restores only the height. Left and Width must come out unchanged, so
    // the arrow never moves the window sideways.
    QTest::mouseClick(c->voir_s, Qt::LeftButton);
    EXPECT_EQ(c->Height(), 5370);
    EXPECT_EQ(c->voir_s->text(), kDown);
    EXPECT_EQ(c->Width(), 3165);
    EXPECT_EQ(c->Left(), 1000);
}

// Going full from the extended window, then back to compact, must land on the compact height 5370,
// not the extended 7710.
TEST_F(CalculatorLayout, FullThenCompactAgain) {
    Calculator* c = start();
    c->show();
    QTest::mouseClick(c->voir_s, Qt::LeftButton);  // extended first
    QTest::mouseClick(c->Command5, Qt::LeftButton);
    EXPECT_TRUE(c->full_layout());
    EXPECT_EQ(c->Left(), 0);
    EXPECT_EQ(c->Width(), 11970);
    EXPECT_EQ(c->Height(), 8820);
    EXPECT_EQ(c->size(), client(11970, 8820));
    // While the full layout shows, the arrow is disabled and Command5 shows its Disabled picture;
    // both come back when the window is compact again.
    EXPECT_FALSE(c->voir_s->isEnabled());
    EXPECT_EQ(c->command5_picture(), Calculator::Cmd5Picture::Disabled);

    QTest::mouseClick(c->Command5, Qt::LeftButton);
    EXPECT_FALSE(c->full_layout());
    EXPECT_EQ(c->Height(), 5370);
    EXPECT_EQ(c->Width(), 3165);
    EXPECT_TRUE(c->voir_s->isEnabled());
    EXPECT_EQ(c->voir_s->text(), kDown);
    EXPECT_EQ(c->command5_picture(), Calculator::Cmd5Picture::Down);
}

TEST_F(CalculatorLayout, PageButtons) {
    Calculator* c = start();
    c->show();
    QTest::mouseClick(c->Command5, Qt::LeftButton);
    // Reports the first of fj, p_2 and page_1 that is not hidden, in that order; an empty string
    // means no page shows.
    auto shown = [c] {
        if (!c->fj->isHidden()) return QStringLiteral("fj");
        if (!c->p_2->isHidden()) return QStringLiteral("p_2");
        return c->page_1->isHidden() ? QString() : QStringLiteral("page_1");
    };
    EXPECT_EQ(shown(), QStringLiteral("page_1"));
    // In each step's button name, the last digit picks the page it shows: 1 is page_1, 2 is p_2
    // and 3 is fj. The first digit matches the page shown before that click, so every move between
    // pages is tried.
    const struct {
        QPushButton* button;
        const char* page;
    } steps[] = {
        {c->pp13, "fj"}, {c->pp33, "fj"}, {c->pp32, "p_2"}, {c->pp22, "p_2"}, {c->pp21, "page_1"},
        {c->pp11, "page_1"}, {c->pp12, "p_2"}, {c->pp23, "fj"}, {c->pp31, "page_1"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button->objectName().toStdString());
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(shown(), QLatin1String(s.page));
        // All three pages share one rectangle, so switching pages never shifts what the user sees.
        EXPECT_EQ(c->fj->geometry(), c->page_1->geometry());
        EXPECT_EQ(c->p_2->geometry(), c->page_1->geometry());
    }
}

TEST_F(CalculatorLayout, LauncherShowsOneInstanceAndIgnoresUnknownNames) {
    // created is zeroed first so that the counts below cover only this test's StandIn forms.
    StandIn::created = 0;
    Forms::registerForm(QStringLiteral("fg"), [] { return new StandIn(QStringLiteral("fg")); });
    Forms::registerForm(QStringLiteral("ftpe"), [] { return new StandIn(QStringLiteral("ftpe")); });
    Calculator* c = start();
    c->show();
    c->pp13_Click();
    EXPECT_EQ(c->cjeux.size(), 20u);
    EXPECT_EQ(c->cjeux[0]->text(), QStringLiteral("Courbes et Fourier"));
    EXPECT_EQ(c->cjeux[19]->text(), QStringLiteral("Billard"));

    // The second click on an open window must not build another: created stays at 1.
    QTest::mouseClick(c->cjeux[0], Qt::LeftButton);
    QTest::mouseClick(c->cjeux[0], Qt::LeftButton);
    EXPECT_EQ(StandIn::created, 1);
    Form* fg = Forms::find(QStringLiteral("fg"));
    ASSERT_TRUE(fg);
    EXPECT_TRUE(fg->isVisible());

    QTest::mouseClick(c->Command25, Qt::LeftButton);
    EXPECT_TRUE(Forms::find(QStringLiteral("ftpe")));
    EXPECT_EQ(StandIn::created, 2);

    // A window that the program does not have: nothing opens and nothing is said.
    ASSERT_FALSE(Forms::isRegistered(Calculator::launcher_window(1)));
    // Index 1 names a window with no registered factory. The click must open nothing, raise no
    // dialog and leave the Calculator current.
    QTest::mouseClick(c->cjeux[1], Qt::LeftButton);
    EXPECT_FALSE(Forms::find(Calculator::launcher_window(1)));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(current(), c);
}

// A click that makes the window active again acts at once, on every kind of button, although
// the activation replays the saved look (which hides and shows the pages); the replay still runs.
TEST_F(CalculatorLayout, TheClickThatActivatesTheWindowActs) {
    // A second registered window, "other", takes the activation away from the Calculator before
    // each click.
    for (const char* name : {"jeux", "other"})
        Forms::registerForm(QLatin1String(name), [name] { return new StandIn(QLatin1String(name)); });
    Calculator* c = start();
    c->show();
    c->Command5_Click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c));
    const struct {
        const char* what;
        std::function<void()> before;
        std::function<QWidget*()> button;
        std::function<bool()> acted;
    } cases[] = {
        {"launcher button", [c] { c->pp13_Click(); }, [c] { return c->cjeux[4]; },
         [] { return Forms::find(QStringLiteral("jeux")) && Forms::find(QStringLiteral("jeux"))->isVisible(); }},
        {"Page 2", [c] { c->pp21_Click(); }, [c] { return c->pp12; }, [c] { return c->p_2->isVisible(); }},
        {"Plus !", [c] { c->pp21_Click(); }, [c] { return c->pp13; }, [c] { return c->fj->isVisible(); }},
        {"Page 1", [c] { c->pp12_Click(); }, [c] { return c->pp21; }, [c] { return !c->p_2->isVisible(); }},
    };
    // Each case saves a different look, counting up from kLookFirst. A look left over from the
    // previous case therefore cannot satisfy the check that the replay ran.
    int look = Calculator::kLookFirst;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The launcher case needs jeux closed beforehand, or its check would already hold.
        Forms::unload(QStringLiteral("jeux"));
        k.before();
        Forms::show(QStringLiteral("other"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(Forms::find(QStringLiteral("other"))));
        // Guards the test itself: if the state were already reached, the click would prove
        // nothing.
        ASSERT_FALSE(k.acted());
        vb::SaveSetting("QUOR_KV", "init", "kk", QString::number(look));

        QWidget* b = k.button();
        // The point is in the Calculator's coordinates, because the press and release go to its
        // window handle rather than to the button.
        const QPoint at = b->mapTo(c, b->rect().center());
        // The press arrives while "other" is active and the release after the Calculator is active
        // again. This is the order of a click that also brings the window back.
        QTest::mousePress(c->windowHandle(), Qt::LeftButton, {}, at);
        c->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c));
        QTest::mouseRelease(c->windowHandle(), Qt::LeftButton, {}, at);
        // Runs whatever the release and the activation queued, before the checks.
        QCoreApplication::processEvents();
        EXPECT_TRUE(k.acted());
        // The saved look was replayed on activation even though the click also acted.
        EXPECT_EQ(c->look(), look);
        ++look;
    }
}

TEST_F(CalculatorLayout, LauncherTable) {
    const char* windows[] = {"fg",    "dessins", "plan",  "bio",    "jeux",   "fkath", "solitaire",
                             "lceb",  "bricks",  "evolution", "alien", "pouss", "blocs", "jeux1",
                             "balls", "syssol",  "fgeo",  "fhex",   "cit",    "billard"};
    // launcher_window maps each index 0 to 19 to its form name; index 20, past the table, gives an
    // empty string.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Calculator::launcher_window(i), QLatin1String(windows[i])) << i;
    EXPECT_EQ(Calculator::launcher_window(20), QString());
    // The grid: four rows of five, no two buttons on one spot.
    Calculator* c = start();
    // The set drops repeated top-left corners, so a size of 20 means no two buttons share a spot.
    QSet<QPair<int, int>> spots;
    for (QPushButton* b : c->cjeux) spots.insert({b->x(), b->y()});
    EXPECT_EQ(spots.size(), 20);
    EXPECT_EQ(c->cjeux[15]->y(), vb::tw(1500));
    EXPECT_EQ(c->cjeux[3]->x(), vb::tw(7020));
}

}  // namespace

// Page 2's rate panel in both languages: every part stands whole inside the window, none covers
// another or the loan panel's buttons, each caption fits its label and a rate of six decimals
// fits its box.
TEST_F(CalculatorLayout, RatePanelHasRoom) {
    // Each pass runs with the French (0x040C) or English (0x0409) language ID. reset_run and
    // main_ready are cleared so start() decides the language again.
    for (const unsigned lang : {0x040Cu, 0x0409u}) {
        vb::setUserLangID(lang);
        Calculator::reset_run();  // the language is decided again
        Module1::main_ready = 0;
        Calculator* c = start();
        c->show();
        QTest::mouseClick(c->Command5, Qt::LeftButton);
        QTest::mouseClick(c->pp12, Qt::LeftButton);
        ASSERT_TRUE(c->Command32->isVisible());
        std::vector<QWidget*> parts{c->tfin[4], c->tfin[5], c->tfin[6], c->Command31, c->Command32};
        // Only labels no more than 300 twips above the first rate box and not to its left count as
        // the rate panel's labels. These should be three captions and two % signs.
        for (QLabel* l : c->lbl_fin)
            if (l->geometry().top() >= c->tfin[4]->geometry().top() - vb::tw(300) && l->x() >= c->tfin[4]->x())
                parts.push_back(l);
        ASSERT_EQ(parts.size(), 10u) << "three captions and two % signs";
        // The loan buttons are added after the count, so they are checked against the rate panel
        // but not counted as part of it.
        parts.insert(parts.end(), c->fin.begin(), c->fin.end());  // the loan panel's buttons beside it
        const QRect window = c->rect();
        // Each pair is compared once, since j starts past i.
        for (size_t i = 0; i < parts.size(); ++i) {
            QWidget* w = parts[i];
            const QRect r(w->mapTo(c, QPoint(0, 0)), w->size());
            const std::string name = w->objectName().toStdString() + " " + std::to_string(lang);
            EXPECT_TRUE(window.contains(r)) << name;
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(r.intersects(QRect(parts[j]->mapTo(c, QPoint(0, 0)), parts[j]->size())))
                    << name << " and " << parts[j]->objectName().toStdString();
            if (auto* l = qobject_cast<QLabel*>(w)) {
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << name << " " << l->text().toStdString();
            }
        }
        // Six decimals with a comma, plus 8 pixels of spare room, must fit inside each rate box.
        for (QLineEdit* rate : {c->tfin[5], c->tfin[6]})
            EXPECT_LE(rate->fontMetrics().horizontalAdvance(QStringLiteral("12,682503")) + 8, rate->width());
        // The three captions read apart: more than a word's space between one's text and the next.
        std::vector<std::pair<QRect, QString>> captions;
        for (QWidget* w : parts)
            if (auto* l = qobject_cast<QLabel*>(w); l && l->text() != QStringLiteral("%")) {
                const QSize text(l->fontMetrics().horizontalAdvance(l->text()), l->fontMetrics().height());
                // Where the text is actually drawn inside the label, given its alignment. The
                // label's whole width would hide a caption that runs into the next one.
                const QRect drawn = QStyle::alignedRect(l->layoutDirection(), l->alignment(), text, l->contentsRect());
                captions.emplace_back(drawn.translated(l->mapTo(c, QPoint(0, 0))), l->text());
            }
        ASSERT_EQ(captions.size(), 3u);
        std::sort(captions.begin(), captions.end(), [](const auto& x, const auto& y) { return x.first.left() < y.first.left(); });
        // The gap must be at least three spaces wide in the first rate box's font.
        const int apart = 3 * c->tfin[4]->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        for (size_t i = 0; i + 1 < captions.size(); ++i)
            EXPECT_GE(captions[i + 1].first.left() - captions[i].first.right(), apart)
                << captions[i].second.toStdString() << " | " << captions[i + 1].second.toStdString() << " " << lang;
        // Clears the open forms and des_trad so the next language's pass starts afresh.
        Forms::restart();
        Module1::des_trad = 0;
    }
}

namespace {
// Texts and lists in their places, French and English: the angle options inside the compact
// window's right edge and wide enough for their captions, and the long lists of constants and
// first names opening about twenty rows, not the screen's height.
TEST_F(CalculatorLayout, StripOptionsAndLongListsStayInTheirPlaces) {
    // The shipped first-names file is copied in so pr1 has more than 40 entries to list.
    ASSERT_TRUE(QFile::copy(shippedFile(QStringLiteral("prenoms.txt")), path(QStringLiteral("prenoms.txt"))));
    for (const unsigned lang : {0x040Cu, 0x0409u}) {
        vb::setUserLangID(lang);
        Module1::main_ready = 0;
        Calculator* c = start();
        c->show();
        // Extending the window shows the strip, where the angle options dg stand.
        QTest::mouseClick(c->voir_s, Qt::LeftButton);
        for (QRadioButton* o : c->dg) {
            const QRect r(o->mapTo(c, QPoint(0, 0)), o->size());
            const std::string name = o->text().toStdString() + " " + std::to_string(lang);
            // The right edge must stay clear of the window's last pixel column, and each option
            // must be at least as wide as its size hint needs.
            EXPECT_LT(r.right(), c->width() - 1) << name;
            EXPECT_LE(o->sizeHint().width(), o->width()) << name;
        }
        // The full layout is needed for the lists chl1 and pr1.
        QTest::mouseClick(c->Command5, Qt::LeftButton);
        for (QComboBox* list : {c->chl1, c->pr1}) {
            ASSERT_GT(list->count(), 40) << list->objectName().toStdString();
            list->showPopup();
            QAbstractItemView* view = list->view();
            // Whole rows visible in the open popup: for example, a 400-pixel viewport with
            // 20-pixel rows gives 20. A partly shown row is dropped by the integer division.
            const int rows = view->viewport()->height() / view->sizeHintForRow(0);
            EXPECT_GE(rows, 15) << list->objectName().toStdString() << " " << lang;
            EXPECT_LE(rows, 21) << list->objectName().toStdString() << " " << lang;
            EXPECT_GE(view->viewport()->width(), view->sizeHintForColumn(0)) << "its longest entry whole";
            list->hidePopup();
        }
        Forms::restart();
        Module1::des_trad = 0;
    }
}
}  // namespace
