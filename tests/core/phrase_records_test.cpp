// One reader of a phrase record's time field, for the game and for start-up's take-over.
#include <QByteArray>

#include "core/phrase_records.h"
#include "core/startup.h"
#include "platform/textfile.h"
#include "support/fixture.h"

using PhraseRecords = AppFixture;

namespace {
QByteArray record(const QByteArray& time) {
    return QByteArray("UN PHRASE").leftJustified(phrase_record::kPhraseBytes, ' ') +
           QByteArray("Ann").leftJustified(phrase_record::kAuthorBytes, ' ') +
           time.leftJustified(phrase_record::kTimeBytes, ' ');
}
}  // namespace

// A time is a positive finite number in dot text; anything else was never a solve.
TEST_F(PhraseRecords, AFieldHoldsATimeOnlyWhenItReadsAsAPositiveNumber) {
    struct Case {
        const char* field;
        bool timed;
    };
    const Case cases[] = {{"", false},         {"0", false},      {"abc", false}, {"-0.5", false}, {"1E+400", false},
                          {"0.000011574", true}, {" 0.5", true}, {"2.5E-05", true}, {"0,5", false}};
    for (const Case& c : cases) {
        const QByteArray field = QByteArray(c.field).leftJustified(phrase_record::kTimeBytes, ' ');
        EXPECT_EQ(phrase_record::timed(field), c.timed) << c.field;
        EXPECT_EQ(phrase_record::any_timed(record("") + record(c.field)), c.timed) << c.field;
    }
    EXPECT_FALSE(phrase_record::any_timed(record("").left(phrase_record::kLength - 1))) << "a cut record";
}

// Start-up copies a phrase file left next to the program only when a record holds a time by
// that same rule: a field "0" or "abc" holds none.
TEST_F(PhraseRecords, StartUpTakesOverOnlyAFileWithATime) {
    for (const auto& [time, taken] : {std::pair{"0", false}, {"abc", false}, {"0.25", true}}) {
        writeFile("cit.txt", record("") + record(time));
        QFile::remove(dataPath("cit.txt"));
        Module3::take_over_user_files();
        EXPECT_EQ(dataExists("cit.txt"), taken) << time;
    }
}
