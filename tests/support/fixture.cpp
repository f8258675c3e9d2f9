#include "fixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include "core/program_state.h"
#include "core/translation.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/textfile.h"
#include "platform/vbdate.h"

void AppFixture::SetUp() {
    ASSERT_TRUE(tmp_.isValid());
    QDir(tmp_.path()).mkpath(QStringLiteral("prog"));
    vb::setProgramFolder(tmp_.filePath(QStringLiteral("prog")));
    vb::setSettingsFolder(tmp_.filePath(QStringLiteral("settings")));
    setLocale("en_US");
    vb::setRandomSeed(1);
    vb::setClock([this] { return now; });
    vb::setDoEventsEnabled(false);
    vb::setUserLangID(0x040C);
    vb::setAppTitle(QStringLiteral("Tabulor"));
    vb::setDialogHandler([this](const vb::DialogCall& c) {
        dialogs.push_back(c);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected dialog: " << c.prompt.toStdString();
            return vb::DialogAnswer{vb::vbCancel, {}};
        }
        vb::DialogAnswer a = answers.front();
        answers.pop_front();
        return a;
    });
    vb::setShellHook([this](const QString& t) { shellTargets << t; });
    vb::setSoundHook([this](const QString& p) { sounds << p; });
    vb::setBeepHook([this] { ++beeps; });
    Module1::des_trad = 0;
    Module1::main_ready = 0;
    Module1::recharge = 0;
    Module1::nb_trad = 0;
    Module1::pi = 0;
}

void AppFixture::TearDown() {
    Forms::reset();
    vb::flushSettings();  // while the temp folder is still there
    EXPECT_TRUE(answers.empty()) << answers.size() << " prepared dialog answers were not used";
    vb::setDialogHandler({});
    vb::setShellHook({});
    vb::setSoundHook({});
    vb::setBeepHook({});
    vb::setClock({});
    QLocale::setDefault(QLocale::c());
}

QString AppFixture::dir() const { return vb::programFolder(); }

void AppFixture::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray AppFixture::readFile(const QString& name) const {
    QFile f(path(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void AppFixture::soundOnMainWindow() {
    Forms::registerForm(QStringLiteral("Calculator"), [] {
        auto* f = new Form(QStringLiteral("Calculator"));
        f->add(new QCheckBox(QStringLiteral("Son")), QStringLiteral("os"))->setChecked(true);
        return f;
    });
    Forms::get(QStringLiteral("Calculator"));
}

QString AppFixture::shippedFile(const QString& name) {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

bool AppFixture::exists(const QString& name) const { return QFile::exists(path(name)); }

void AppFixture::setLocale(const char* name) const { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
