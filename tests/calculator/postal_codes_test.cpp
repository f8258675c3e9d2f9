// The postal-code search over a small file, and the shipped data files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSet>

#include "calculator/postal_codes.h"
#include "platform/textfile.h"
#include "support/fixture.h"

// Gives gtest a readable, quoted form of a QString in its failure messages.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
using postal_codes::kRecord;

// Builds one fixed-width record from five fields of 5, 45, 3, 30 and 30 bytes, 113 in all, encoded
// as CP1252. leftJustified pads each field with spaces and cuts off any text longer than its
// width.
QByteArray record(const char* code, const char* town, const char* num, const char* dept, const char* region) {
    QByteArray r;
    for (const auto& [text, width] : {std::pair{code, 5}, {town, 45}, {num, 3}, {dept, 30}, {region, 30}})
        r += vb::toCp1252(QString::fromUtf8(text)).leftJustified(width, ' ', true);
    return r;
}

class PostalCodes : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Five records, two of them in department 13, so a prefix search on "13" returns two towns
        // in file order.
        writeFile("cp.dat", record("13001", "Marseille", "13", "Bouches-du-Rhône", "Provence-Alpes-Côte d'Azur") +
                                record("13100", "Aix-en-Provence", "13", "Bouches-du-Rhône",
                                       "Provence-Alpes-Côte d'Azur") +
                                record("75001", "Paris", "75", "Paris", "Île-de-France") +
                                record("91000", "Évry-Courcouronnes", "91", "Essonne", "Île-de-France") +
                                record("92100", "Boulogne-Billancourt", "92", "Hauts-de-Seine", "Île-de-France"));
    }
    QStringList towns(const QString& code, const QString& town) const {
        QStringList out;
        // Joins town and code as "town/code" so that each expectation is a single string list.
        for (const auto& m : postal_codes::search(path("cp.dat"), code, town)) out << m.town + '/' + m.code;
        return out;
    }
};

TEST_F(PostalCodes, Search) {
    EXPECT_EQ(towns("13", ""), (QStringList{"Marseille/13001", "Aix-en-Provence/13100"}));
    EXPECT_EQ(towns("75001", ""), QStringList{"Paris/75001"});
    // Six characters cannot match a five-byte code field.
    EXPECT_TRUE(towns("130010", "").isEmpty());  // longer than the field
    EXPECT_TRUE(towns("", "").isEmpty());
    // Towns: case ignored, accents not.
    EXPECT_EQ(towns("", "évry"), QStringList{"Évry-Courcouronnes/91000"});
    EXPECT_EQ(towns("", "ÉVRY"), QStringList{"Évry-Courcouronnes/91000"});
    EXPECT_TRUE(towns("", "evry").isEmpty());
    // Only Aix-en-Provence begins with "a", while Paris and Marseille merely contain it, so the
    // town is matched as a prefix.
    EXPECT_EQ(towns("", "a"), QStringList{"Aix-en-Provence/13100"});
    // A code takes precedence over a town.
    EXPECT_EQ(towns("75", "Marseille"), QStringList{"Paris/75001"});
    // "911" matches nothing, because 91000 begins with "910".
    EXPECT_TRUE(towns("911", "").isEmpty());
    const auto first = postal_codes::search(path("cp.dat"), "92", "").at(0);
    // The department comes back as its number and its name joined by a space.
    EXPECT_EQ(first.department, "92 Hauts-de-Seine");
    EXPECT_EQ(first.region, "Île-de-France");
}

TEST_F(PostalCodes, PartialRecordAndMissingFile) {
    QByteArray bytes = readFile("cp.dat");
    // Appends the first 60 bytes of a sixth record; the search still finds only two towns in 13,
    // so a trailing partial record is ignored.
    writeFile("cp.dat", bytes + record("13200", "Arles", "13", "Bouches-du-Rhône", "x").left(60));
    EXPECT_EQ(towns("13", "").size(), 2);
    // Makes the program folder read-only, so the search on a missing file must return nothing
    // without creating that file.
    programFolderReadOnly();
    EXPECT_TRUE(postal_codes::search(path("none.dat"), "13", "").empty());
    EXPECT_TRUE(programFolderUnchanged()) << "a shipped file is never created";
}

// The files shipped next to the program.
QString shipped(const char* name) { return QCoreApplication::applicationDirPath() + '/' + QLatin1String(name); }

TEST(ShippedData, PostalCodes) {
    QFile f(shipped("codes_postaux.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    // The shipped file must hold whole records only.
    ASSERT_EQ(all.size() % kRecord, 0);
    QSet<QString> departments;
    for (qsizetype i = 0; i < all.size(); i += kRecord) {
        const QByteArray rec = all.mid(i, kRecord);
        const QByteArray code = rec.left(5);
        bool digits = true;
        for (char c : code) digits = digits && c >= '0' && c <= '9';
        EXPECT_TRUE(digits) << code.constData();
        // The department number sits at bytes 50 to 52, after the 5-byte code and the 45-byte
        // town.
        departments << vb::fromCp1252(rec.mid(50, 3)).trimmed();
        // The region, at bytes 83 to 112, must not be blank.
        EXPECT_FALSE(vb::fromCp1252(rec.mid(83, 30)).trimmed().isEmpty());
    }
    EXPECT_EQ(departments.size(), 101);  // 96 in Europe, 2A and 2B counted apart, 5 overseas
    for (const char* d : {"01", "2A", "2B", "75", "95", "971", "976"}) EXPECT_TRUE(departments.contains(d)) << d;
}

TEST(ShippedData, FirstNames) {
    const auto lines = vb::readLines(shipped("prenoms.txt"));
    ASSERT_TRUE(lines);
    QSet<QString> days;
    int names = 0;
    for (const QString& l : *lines) {
        ASSERT_GE(l.size(), 7) << l.toStdString();
        // A line counts as a name when the character at index 5 is '0'; its first five characters,
        // such as "29/02", are collected as a day.
        if (l[5] == '0') {
            ++names;
            days << l.left(5);
        }
    }
    // 366 days, so that 29 February is included.
    EXPECT_EQ(days.size(), 366);
    EXPECT_TRUE(days.contains("29/02"));
    EXPECT_LE(names, 3001);
}

}  // namespace
