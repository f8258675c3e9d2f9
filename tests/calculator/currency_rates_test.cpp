// The currency file and its update, against a loopback HTTP server.
#include <gtest/gtest.h>

#include "calculator/currency_rates.h"
#include "support/feed_server.h"
#include "support/fixture.h"

// Lets gtest print a QString in a failed expectation as quoted text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
using namespace currency_rates;

using namespace feed_server;

// Each test gets its own loopback server and points the shared feed() settings at it.
class CurrencyRates : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The copy is taken before the URL and timeout change, so TearDown can put back the
        // settings that later tests expect.
        saved = feed();
        feed().url = server.url();
        feed().timeout_ms = 3000;
    }
    void TearDown() override {
        feed() = saved;
        AppFixture::TearDown();
    }
    QString file() const { return path("devises.dat"); }
    OneShotServer server;
    Feed saved;
};

TEST_F(CurrencyRates, UpdateWritesCodeAndRateLines) {
    server.reply(200, feed_xml(30));
    // feed_xml(30) gives 30 currencies, and each one writes a code line and a rate line, so 30
    // codes give 60 CRLF line ends.
    ASSERT_EQ(update(file()).update, Update::Written);
    const Lists l = read_file(file());
    ASSERT_EQ(l.codes.size(), 30);
    EXPECT_EQ(readFile("devises.dat").count("\r\n"), 60);
    EXPECT_EQ(l.codes[0], "USD");
    EXPECT_EQ(l.codes[4], "DKK");
    EXPECT_EQ(l.rates[4], "5.04");  // the rate text as in the feed
    EXPECT_EQ(l.rates[29], "30.029");
}

// Every failing update must leave the existing file byte for byte as it was.
TEST_F(CurrencyRates, FailuresKeepTheFile) {
    writeFile("devises.dat", "USD\r\n1.1\r\n");
    const QByteArray before = readFile("devises.dat");
    const struct {
        const char* what;
        int status;
        QByteArray body;
    } cases[] = {
        {"404", 404, feed_xml(3)},
        {"no valid rate", 200, "<Cube><Cube currency='usd' rate='1'/><Cube currency='EUR' rate='-2'/>"
                               "<Cube currency='GBP' rate='x'/></Cube>"},
        {"broken XML", 200, feed_xml(3).left(300)},
        {"oversize", 200, feed_xml(30) + QByteArray(2 << 20, ' ')},
    };
    for (const auto& c : cases) {
        server.reply(c.status, c.body);
        EXPECT_EQ(update(file()).update, Update::LoadFailed) << c.what;
        EXPECT_EQ(readFile("devises.dat"), before) << c.what;
    }
    // Port 1 refuses the connection, so a network failure is covered as well as a bad reply.
    feed().url = QStringLiteral("http://127.0.0.1:1/feed.xml");  // nothing listens
    EXPECT_EQ(update(file()).update, Update::LoadFailed);
    EXPECT_EQ(readFile("devises.dat"), before);
}

TEST_F(CurrencyRates, ARateWithLineBreaksStaysOnItsLine) {
    // The entities are LF and CR around the rate; trimming them keeps one rate per line in the
    // file.
    server.reply(200, "<Cube><Cube currency='USD' rate='&#10;1.05&#13;'/><Cube currency='GBP' rate=' 0.83 '/></Cube>");
    ASSERT_EQ(update(file()).update, Update::Written);
    const Lists l = read_file(file());
    EXPECT_EQ(l.codes, (QStringList{"USD", "GBP"}));
    EXPECT_EQ(l.rates, (QStringList{"1.05", "0.83"}));
}

TEST_F(CurrencyRates, ParseKeepsValidRatesInOrder) {
    // Only "USD" and "GBP" are kept, because the lowercase code, the zero rate and the Cube
    // without a currency are dropped.
    const auto r = parse_feed("<a><Cube currency='USD' rate='1.0523'/><Cube time='x'/><Cube currency='Usd' "
                              "rate='2'/><Cube currency='JPY' rate='0'/><Cube currency='GBP' rate='0.8301'/></a>");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->size(), 2u);
    EXPECT_EQ((*r)[0], std::make_pair(QString("USD"), QString("1.0523")));
    EXPECT_EQ((*r)[1], std::make_pair(QString("GBP"), QString("0.8301")));
    // An unclosed document yields no list at all rather than the rates read so far.
    EXPECT_FALSE(parse_feed("<a><Cube currency='USD' rate='1'/>"));
}

TEST_F(CurrencyRates, ReadingNeverChangesTheFile) {
    // A missing file reads as empty lists, and the file exists afterwards.
    EXPECT_TRUE(read_file(file()).codes.isEmpty());
    EXPECT_TRUE(exists("devises.dat"));
    writeFile("devises.dat", "USD\r\n1.05\r\nGBP\r\n");
    const Lists l = read_file(file());
    EXPECT_EQ(l.codes, (QStringList{"USD", "GBP"}));
    // A code with no rate line gets an empty rate, so both lists keep the same length.
    EXPECT_EQ(l.rates, (QStringList{"1.05", ""}));
    EXPECT_EQ(readFile("devises.dat"), "USD\r\n1.05\r\nGBP\r\n");
}

}  // namespace
