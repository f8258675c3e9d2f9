// Readers and writers of numbers against the C library's locale of a French session.
// These tests switch the process's C locale themselves (and put it back), so they
// give the same answer whatever LANG the suite runs under.
#include <QCoreApplication>
#include <QString>
#include <clocale>
#include <string>

#include "core/expression.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

namespace {

class FrenchProcessLocale : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // setlocale returns storage that the next call overwrites, so the name is copied before
        // switching; without the French locale the test is skipped rather than failed.
        saved_ = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "fr_FR.UTF-8")) GTEST_SKIP() << "fr_FR.UTF-8 is not installed";
    }
    void TearDown() override {
        std::setlocale(LC_ALL, saved_.c_str());
        AppFixture::TearDown();
    }

private:
    std::string saved_;
};

// -999 stands for a text that ValChecked rejects, so a refusal shows up as a wrong value.
double dotValue(const char* text) { return vb::ValChecked(QString::fromLatin1(text)).value_or(-999); }

}  // namespace

TEST_F(FrenchProcessLocale, DotReaderAndDotWriterIgnoreIt) {
    struct Case { const char* text; double v; };
    // Inner spaces are skipped and reading stops at the first other character, so " 3 . 25 x"
    // gives 3.25 and "12,5" stops at the comma with 12, while "1e-400" underflows to 0.
    const Case cases[] = {
        {"2.5", 2.5}, {"-0.125", -0.125}, {"1.5E-05", 1.5e-5}, {" 3 . 25 x", 3.25},
        {"1e-400", 0.0}, {"12,5", 12.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(dotValue(c.text), c.v) << c.text;
    EXPECT_EQ(vb::StrDot(2.5), "2.5");
    // StrDot writes a capital E and a two-digit signed exponent whatever the C locale says.
    EXPECT_EQ(vb::StrDot(-1.5e-5), "-1.5E-05");
}

TEST_F(FrenchProcessLocale, UserFormatFollowsQLocaleNotTheCLibrary) {
    struct Case { const char* qlocale; const char* text; double v; const char* shown; };
    // CDbl and Str follow the QLocale that setLocale chose: -1,25E3 reads as -1250 and prints
    // without an exponent, while 6.02E23 prints with E+23.
    const Case cases[] = {
        {"fr_FR", "2,5", 2.5, "2,5"},
        {"en_US", "2.5", 2.5, "2.5"},
        {"fr_FR", "-1,25E3", -1250, "-1250"},
        {"en_US", "6.02E23", 6.02e23, "6.02E+23"},
    };
    for (const auto& c : cases) {
        setLocale(c.qlocale);
        const auto v = vb::CDbl(QString::fromLatin1(c.text));
        ASSERT_TRUE(v) << c.qlocale << " " << c.text;
        EXPECT_DOUBLE_EQ(*v, c.v) << c.qlocale << " " << c.text;
        EXPECT_EQ(vb::Str(c.v).toStdString(), c.shown) << c.qlocale;
    }
    setLocale("fr_FR");
    EXPECT_EQ(vb::Format(1234.5678, "0.00"), "1234,57");
}

TEST_F(FrenchProcessLocale, EvaluatorReadsTheUsersNumbers) {
    setLocale("fr_FR");
    // Under fr_FR the evaluator takes the comma as the decimal point; the x given to evaluate_fx
    // is already a double.
    EXPECT_EQ(functions::evaluate(QStringLiteral("2,5+1")), 3.5);
    EXPECT_EQ(functions::evaluate_fx(QStringLiteral("x*2"), 1.25), 2.5);
    setLocale("en_US");
    EXPECT_EQ(functions::evaluate(QStringLiteral("2.5+1")), 3.5);
    EXPECT_EQ(functions::evaluate_fx(QStringLiteral("x*2"), 1.25), 2.5);
}

