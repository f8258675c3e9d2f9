#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

#include "platform/platform.h"
#include "platform/textfile.h"
#include "support/fixture.h"

using Files = AppFixture;

TEST_F(Files, ProgramFolderEndsWithSeparator) {
    EXPECT_TRUE(vb::programFolder().endsWith('/'));
    EXPECT_EQ(vb::programFile("x.dat"), dir() + "x.dat");
}

TEST_F(Files, Windows1252RoundTrip) {
    const QByteArray bytes("\x80\x85\xE9\x9C", 4);
    const QString text = vb::fromCp1252(bytes);
    EXPECT_EQ(text, QString::fromUtf8("€…éœ"));
    EXPECT_EQ(vb::toCp1252(text), bytes);
    EXPECT_EQ(vb::toCp1252(QString::fromUtf8("α")), "?");
    // Bytes the code page leaves unassigned survive a read and a rewrite.
    const QByteArray unassigned("\x81\x8D\x8F\x90\x9D", 5);
    EXPECT_EQ(vb::toCp1252(vb::fromCp1252(unassigned)), unassigned);
}

TEST_F(Files, LinesEndAtCrCrlfOrLf) {
    struct Case { QByteArray bytes; QStringList lines; };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\nb\rc\n", {"a", "", "b", "c"}},
        {"", {}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases) {
        writeFile("t.txt", c.bytes);
        EXPECT_EQ(vb::readLines(path("t.txt")), c.lines) << c.bytes.toStdString();
    }
    EXPECT_FALSE(vb::readLines(path("missing.txt")).has_value());
}

TEST_F(Files, WritesCrlfInTheCodePage) {
    ASSERT_TRUE(vb::writeLines(path("w.txt"), {QString::fromUtf8("été"), "x"}));
    EXPECT_EQ(readFile("w.txt"), QByteArray("\xE9t\xE9\r\nx\r\n"));
}

TEST_F(Files, FailedRewriteKeepsTheOldFile) {
    writeFile("keep.txt", "old\r\n");
    // A file-size limit makes the write fail half-way, as a full disk would.
    struct rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // A large text is written at once; a smaller one stays buffered until the commit.
    const bool wroteLarge = vb::writeLines(path("keep.txt"), QStringList(2000, "a long line of new text"));
    const bool wroteSmall = vb::writeLines(path("keep.txt"), QStringList(200, "a long line of new text"));
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wroteLarge);
    EXPECT_FALSE(wroteSmall);
    EXPECT_EQ(readFile("keep.txt"), "old\r\n");
}

TEST_F(Files, FixedRecords) {
    writeFile("r.dat", "aaaabbbbcc");  // two records of 4 and a partial one
    vb::RecordFile f(path("r.dat"), 4);
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(f.read(2), QByteArray("bbbb"));
    EXPECT_FALSE(f.read(3).has_value());
    EXPECT_FALSE(f.read(0).has_value());
    ASSERT_TRUE(f.write(4, "zz"));
    EXPECT_EQ(readFile("r.dat"), QByteArray("aaaabbbb    zz  "));
    ASSERT_TRUE(f.write(1, "123456"));
    EXPECT_EQ(f.read(1), QByteArray("1234"));
}

TEST_F(Files, CreateEmptyFollowsNoLink) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("target.txt");
    ASSERT_TRUE(QFile::link(target, path("dangling.txt")));
    EXPECT_FALSE(vb::createEmpty(path("dangling.txt")));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(Files, CreateEmpty) {
    EXPECT_TRUE(vb::createEmpty(path("new.ini")));
    EXPECT_TRUE(exists("new.ini"));
    writeFile("full.ini", "x");
    EXPECT_TRUE(vb::createEmpty(path("full.ini")));
    EXPECT_EQ(readFile("full.ini"), "x");
}
