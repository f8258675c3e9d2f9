#include <QLabel>

#include "core/startup.h"
#include "main_window/widgets.h"
#include "main_window_fixture.h"

using StartUpReal = MainWindowTest;

// Start-up with the real main window: "quor.ini" is created, or its url line wins over the
// load step's address, and the window shows with its title.
TEST_F(StartUpReal, SettingsFileAndTitle) {
    Module3::Main();
    EXPECT_TRUE(exists("quor.ini"));
    Calculator* c = current();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(c->windowTitle().startsWith("Tabulor"));
    const QString loadStepText = c->Label2->text();
    EXPECT_FALSE(loadStepText.isEmpty());

    Forms::reset();
    Calculator::reset_run();
    writeFile("quor.ini", "url=https://example.org/mine\r\n");
    Module3::Main();
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->Label2->text(), "https://example.org/mine");

    // A caption is shown as written: markup in the file is not interpreted.
    Forms::reset();
    Calculator::reset_run();
    writeFile("quor.ini", "url=<b>W</b><img src=\"pic.bmp\">\r\n");
    Module3::Main();
    ASSERT_NE(current(), nullptr);
    QLabel* label = current()->Label2;
    EXPECT_EQ(label->text(), "<b>W</b><img src=\"pic.bmp\">");
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(label->text()));
}
