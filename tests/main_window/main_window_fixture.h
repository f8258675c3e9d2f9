#pragma once
// The main window built through Forms, with the shipped translation table and help document
// in the program folder, a fresh run and engine, and the end of the program recorded.
#include <QCoreApplication>
#include <QFile>
#include <ostream>

#include "core/activation.h"
#include "core/program_state.h"
#include "core/sounds.h"
#include "core/translation.h"
#include "main_window/calculator.h"
#include "main_window/window_registry.h"
#include "platform/click_label.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "support/fixture.h"

// Texts in test messages as they read.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class MainWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        for (const char* name : {"trad_quor.dat", "aide.doc"})
            QFile::copy(shippedFile(QLatin1String(name)), path(QLatin1String(name)));
        Calculator::reset_run();
        Calculator::end_program_hook() = [this] { ++ends; };
        Forms::registerForm(QStringLiteral("Calculator"), [] { return new Calculator; });
    }
    void TearDown() override {
        AppFixture::TearDown();
        Calculator::end_program_hook() = [] { Forms::end_program(); };
    }

    // Loads the window (its load step runs) and, unless told otherwise, activates it.
    Calculator* start(bool activate = true) {
        auto* c = Forms::get<Calculator>(QStringLiteral("Calculator"));
        if (c && activate) Forms::activated(c);
        return c;
    }
    // The window shown in its full layout, as the "»" key leaves it.
    Calculator* open() {
        Calculator* c = start();
        c->show();
        c->Command5_Click();
        return c;
    }
    static Calculator* current() { return qobject_cast<Calculator*>(Forms::find(QStringLiteral("Calculator"))); }
    // Lets windows unloaded with deleteLater go.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    int ends = 0;
};

// With the program's real windows registered; every window but the main one unloaded after.
class RealWindowsTest : public MainWindowTest {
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

// A window standing in for one that the launcher shows; counts its instances.
class StandIn : public Form {
public:
    explicit StandIn(const QString& name) : Form(name) { ++created; }
    void Form_Activate() override { ++activations; }
    static inline int created = 0;
    int activations = 0;
};
