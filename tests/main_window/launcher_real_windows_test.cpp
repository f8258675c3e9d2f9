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
