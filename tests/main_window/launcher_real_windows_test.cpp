#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "main_window/window_registry.h"
#include "main_window_fixture.h"

// The launcher with the program's real windows: every button whose window exists opens it.
class LauncherRealWindows : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        registerWindows();
    }
    void TearDown() override {
        for (Form* f : Forms::loaded())
            if (f->Name() != QLatin1String("Calculator")) Forms::unload(f->Name());
        flushDeletes();
        MainWindowTest::TearDown();
    }
};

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
