// The one trim of the fixed records and the table texts: spaces only.
#include <gtest/gtest.h>

#include "core/trim_spaces.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(TrimSpaces, SpacesOnlyAtEitherEnd) {
    const struct {
        const char16_t *in, *out;
    } cases[] = {
        {u"  Paris   ", u"Paris"},
        {u"Saint  Malo ", u"Saint  Malo"},  // inner spaces stay
        {u"     ", u""},
        {u"", u""},
        {u"\tJour\t", u"\tJour\t"},  // a tab is part of the text
        {u" Jour\r\n", u"Jour\r\n"},
        {u"\u00A0km ", u"\u00A0km"},  // so is a no-break space
    };
    for (const auto& c : cases)
        EXPECT_EQ(strings::trim_spaces(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

}  // namespace
