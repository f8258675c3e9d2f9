#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <cerrno>

#include "core/startup.h"
#include "main_window/widgets.h"
#include "platform/textfile.h"
#include "main_window_fixture.h"

using StartUpReal = MainWindowTest;

// Start-up with the real main window: "quor.ini" is created in the data folder, or its url line
// wins over the load step's address, and the window shows with its title.
TEST_F(StartUpReal, SettingsFileAndTitle) {
    Module3::Main();
    EXPECT_TRUE(dataExists("quor.ini"));
    EXPECT_FALSE(exists("quor.ini"));
    Calculator* c = current();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(c->windowTitle().startsWith("Tabulor"));
    const QString loadStepText = c->Label2->text();
    EXPECT_FALSE(loadStepText.isEmpty());

    Forms::restart();
    Calculator::reset_run();
    writeDataFile("quor.ini", "url=https://example.org/mine\r\n");
    Module3::Main();
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->Label2->text(), "https://example.org/mine");

    // A caption is shown as written: markup in the file is not interpreted.
    Forms::restart();
    Calculator::reset_run();
    writeDataFile("quor.ini", "url=<b>W</b><img src=\"pic.bmp\">\r\n");
    Module3::Main();
    ASSERT_NE(current(), nullptr);
    QLabel* label = current()->Label2;
    EXPECT_EQ(label->text(), "<b>W</b><img src=\"pic.bmp\">");
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(label->text()));
}

namespace {
// What a user could see of every named control of the window, and the order of its controls.
QStringList snapshot(Calculator* c) {
    QStringList out;
    for (const auto& ctl : c->controls())
        if (ctl) out << QStringLiteral("control %1").arg(ctl->objectName());
    for (QWidget* w : c->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->isWindow()) continue;
        const QRect r(w->mapTo(c, QPoint(0, 0)), w->size());
        QString line = QStringLiteral("%1 %2 %3,%4 %5x%6 visible=%7 enabled=%8 font=%9/%10")
                           .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                           .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                           .arg(w->isVisibleTo(c)).arg(w->isEnabled())
                           .arg(w->font().family()).arg(w->font().pixelSize());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) line += QStringLiteral(" text=%1 checked=%2").arg(b->text()).arg(b->isChecked());
        else if (auto* l = qobject_cast<QLabel*>(w)) line += QStringLiteral(" text=%1").arg(l->text());
        else if (auto* e = qobject_cast<QLineEdit*>(w)) line += QStringLiteral(" text=%1").arg(e->text());
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) line += QStringLiteral(" text=%1").arg(p->toPlainText());
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            line += QStringLiteral(" items=%1 current=%2").arg(cb->count()).arg(cb->currentText());
        line += QStringLiteral(" base=%1").arg(w->palette().color(QPalette::Base).name());
        out << line;
    }
    return out;
}
}  // namespace

// The program's start shows the keypad before it builds the pages, the launcher and the lower
// panels; once the event loop has run, the window is the one the whole build makes, in either
// language and with the settings file's address.
TEST_F(StartUpReal, TheFirstViewFirstEndsAsTheWholeWindow) {
    writeDataFile("quor.ini", "url=https://example.org/mine\r\n");
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/prenoms.txt"), path("prenoms.txt"));
    for (const unsigned lang : {0x040Cu, 0x0409u}) {
        SCOPED_TRACE(lang);
        vb::setUserLangID(lang);
        auto run = [this](bool firstViewFirst, bool* partAtFirst) {
            Forms::restart();
            Calculator::reset_run();
            Module1::main_ready = 0;
            Calculator::set_first_view_first(firstViewFirst);
            Module3::Main();
            Calculator::set_first_view_first(false);
            Calculator* c = current();
            if (!c) return QStringList();
            if (partAtFirst) *partAtFirst = !c->isComplete() && c->isVisible() && c->pp13 && !c->pr1;
            EXPECT_TRUE(QTest::qWaitFor([c] { return c->isComplete(); }, 5000));
            Forms::activated(c);
            return snapshot(c);
        };
        const QStringList whole = run(false, nullptr);
        bool partAtFirst = false;
        const QStringList inTwo = run(true, &partAtFirst);
        EXPECT_TRUE(partAtFirst) << "the window was built whole before it was shown";
        ASSERT_GT(whole.size(), 300);
        EXPECT_TRUE(whole.contains(QStringLiteral("control pr1")));
        for (int i = 0; i < std::max(whole.size(), inTwo.size()); ++i)
            ASSERT_EQ(whole.value(i).toStdString(), inTwo.value(i).toStdString()) << "line " << i;
        EXPECT_EQ(current()->Label2->text(), "https://example.org/mine");
        EXPECT_GT(current()->pr1->count(), 100);
    }
}

// A data folder that cannot be made: the start says which file it could not write in the user's
// language, once the main window has its translation table, however the window is built.
TEST_F(StartUpReal, AFileNotWrittenAtStartIsSaidInTheUsersLanguage) {
    writeDataFile("blocker", "");
    const QString blocked = dataPath("blocker/tabulor/");
    vb::setUserLangID(0x0409);
    for (const bool firstViewFirst : {false, true}) {
        SCOPED_TRACE(firstViewFirst);
        Forms::restart();
        Calculator::reset_run();
        Module1::main_ready = 0;
        Module1::nb_trad = 0;  // the table as a fresh start has it: not read yet
        vb::setDataFolder(blocked);
        dialogs.clear();
        answer(vb::vbOK);
        Calculator::set_first_view_first(firstViewFirst);
        Module3::Main();
        Calculator::set_first_view_first(false);
        Calculator* c = current();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([c] { return c->isComplete(); }, 5000));
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt.toStdString(),
                  QString::fromUtf8("The file “%1” was not saved: %2")
                      .arg(blocked + QStringLiteral("quor.ini"), vb::systemReason(ENOTDIR))
                      .toStdString());
    }
}
