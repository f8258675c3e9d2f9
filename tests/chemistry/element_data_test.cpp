// The element table's rules, checked over every slot, and the rows given in full.
#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include "chemistry/elements.h"
#include "platform/vbconv.h"

using namespace chem;

namespace {

// val and beside read the value text and the side text of property k for a slot. k counts from 1,
// like the property numbers these tests use, hence the k - 1.
QString val(int slot, int k) { return QString::fromUtf8(kProperties[slot][k - 1].value); }
QString beside(int slot, int k) { return QString::fromUtf8(kProperties[slot][k - 1].beside); }
QString sym(int slot) { return QString::fromUtf8(kElements[slot].symbol); }

// Atomic numbers whose abundance values must add up to exactly zero; every other filled number
// must add up to more than zero.
bool artificial(int z) {
    return z == 43 || z == 61 || z == 84 || z == 85 || z == 87 || z == 89 || z >= 93;
}

}  // namespace

// For each slot: property 4 is never a dash and is empty only for z 6 and 16. Properties 14 to 19
// never hold a dash. Property 18 is empty only for 85 and from 105 up. The notes beside 7 and 25
// are empty exactly when their value is a dash.
TEST(ElementData, RulesHoldForEverySlot) {
    // Expected side text for each property, in order 1..kProps. nullptr marks a side text that
    // changes from row to row, a note or a second number, which this loop leaves unchecked.
    const char* units[kProps] = {"ppm", "ppm", "ppm", "", "kJ mol-1", "W m-1 K-1", nullptr, "", "kJ mol-1",
                                 "kJ mol-1", "kJ mol-1", "kJ mol-1", "kJ mol-1", "", "", "", "", nullptr, "",
                                 "°C", "°C", "pm", "µOhm cm", "°C", nullptr};
    for (int s = 0; s < kSlots; ++s) {
        const int z = s + 1;
        SCOPED_TRACE(z);
        double abundance = 0;
        // The three abundance values are added together, so any single nonzero one makes the
        // element count as natural.
        for (int k = 1; k <= 3; ++k) abundance += vb::Val(val(s, k));
        if (artificial(z)) EXPECT_EQ(abundance, 0.0);
        else EXPECT_GT(abundance, 0.0);

        EXPECT_NE(val(s, 4), "-");
        EXPECT_EQ(val(s, 4).isEmpty(), z == 6 || z == 16);
        for (int k = 14; k <= 19; ++k) EXPECT_NE(val(s, k), "-") << "property " << k;
        EXPECT_EQ(val(s, 18).isEmpty(), z == 85 || z >= 105);
        EXPECT_EQ(beside(s, 7).isEmpty(), val(s, 7) == "-");
        EXPECT_EQ(beside(s, 25).isEmpty(), val(s, 25) == "-");
        for (int k = 1; k <= kProps; ++k)
            if (units[k - 1]) {
                EXPECT_EQ(beside(s, k), QString::fromUtf8(units[k - 1])) << "property " << k;
            }

        // The empty slot carries another element's rows (see the next test), so its atomic-number
        // and mass texts would not match its own place.
        if (s == kEmptySlot) continue;
        EXPECT_EQ(val(s, 17), QString::number(z));
        const double mass = kElements[s].mass;
        const bool whole = mass == static_cast<int>(mass);
        // A whole mass is shown in brackets without decimals, so 98.0 gives [98]. Any other mass
        // goes through vb::StrDot.
        EXPECT_EQ(val(s, 16), whole ? QStringLiteral("[%1]").arg(static_cast<int>(mass)) : vb::StrDot(mass));
        // Whole masses must occur exactly at 43, 61 and from 84 up, except 90, 91 and 92, which
        // have fractional masses.
        EXPECT_EQ(whole, z == 43 || z == 61 || (z >= 84 && z != 90 && z != 91 && z != 92));
    }
}

// The empty slot has an empty symbol and name, but every value and side text equals slot 113's.
// The full row for z 114 below gives that slot's texts.
TEST(ElementData, EmptySlotCopiesUnunquadium) {
    EXPECT_TRUE(sym(kEmptySlot).isEmpty());
    EXPECT_STREQ(kElements[kEmptySlot].name, "");
    for (int k = 1; k <= kProps; ++k) {
        EXPECT_EQ(val(kEmptySlot, k), val(113, k));
        EXPECT_EQ(beside(kEmptySlot, k), beside(113, k));
    }
    EXPECT_EQ(val(kEmptySlot, 4), "1998");
    EXPECT_EQ(val(kEmptySlot, 16), "[289]");
}

// Filled slots must each have their own symbol. The numbers 57 to 71 and 89 to 103 are expected in
// the Artificiel class unless they are a listed gas or liquid, yet property 14 for them still
// reads solide.
TEST(ElementData, SymbolsAreDistinctAndStatesPhysical) {
    QSet<QString> seen;
    const QSet<QString> gases = {"H", "He", "N", "O", "F", "Ne", "Cl", "Ar", "Kr", "Xe", "Rn"};
    const QSet<QString> liquids = {"Br", "Hg"};
    for (int s = 0; s < kSlots; ++s) {
        if (s == kEmptySlot) continue;
        const QString y = sym(s);
        SCOPED_TRACE(y.toStdString());
        EXPECT_FALSE(seen.contains(y));
        seen.insert(y);
        const int z = s + 1;
        const int expected = gases.contains(y) ? Gazeux : liquids.contains(y) ? Liquide
                             : ((z >= 57 && z <= 71) || (z >= 89 && z <= 103)) ? Artificiel : Solide;
        EXPECT_EQ(kElements[s].state, expected);
        const QString phys = val(s, 14);
        EXPECT_EQ(phys, expected == Gazeux ? "gaz" : expected == Liquide ? "liquide" : "solide");
    }
    // A set of 113 confirms that no two filled slots share a symbol.
    EXPECT_EQ(seen.size(), 113);
}

// Five elements are checked text by text. For these rows the notes beside 7 and 25 are the same
// string, and beside 18 holds a second number.
TEST(ElementData, RowsGivenInFull) {
    struct Row { int z; const char* v[kProps]; const char* note; const char* second; };
    const Row rows[] = {
        {1, {"0.53", "1400", "(H2O)", "1766", "216.003", "0.183", "76", "2.2", "1312.06", "-", "-", "0.12", "0.46",
             "gaz", "1", "1.00794", "1", "-1", "1", "-252.87", "-259.34", "37.3", "-", "-239.96", "13.26"},
         "(solid, 11 K)", "1"},
        {6, {"336.7", "200", "28", "", "711.2", "5.7", "3513", "2.55", "1086.46", "2352.65", "4620.5", "105", "710.9",
             "solide", "14", "12.0107", "6", "-4", "2", "4827", "3550", "77.2", "1375", "6470", "3.42"},
         "(diamant, 293 K)", "6"},
        {26, {"-", "70700", "0.01", "-2500", "413.96", "80.2", "7874", "1.83", "762.47", "1561.9", "2957.49", "14.9",
              "340.2", "solide", "8", "55.845", "26", "2", "4", "2861", "1538", "124.1", "9.71", "5693", "7.09"},
         "(293 K)", "3"},
        {92, {"-", "0.91", "0.003", "1789", "535.43", "27.6", "18950", "1.7", "597.64", "-", "-", "15.5", "417.1",
              "solide", "3", "238.02891", "92", "3", "7", "4131", "1135", "138.5", "30", "12227", "12.56"},
         "(293 K)", "15"},
        {114, {"-", "-", "-", "1998", "-", "-", "-", "-", "-", "-", "-", "-", "-", "solide", "14", "[289]", "114", "",
               "7", "-", "-", "-", "-", "-", "-"},
         "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.z);
        const int s = row.z - 1;
        for (int k = 1; k <= kProps; ++k) EXPECT_EQ(val(s, k), QString::fromUtf8(row.v[k - 1])) << "property " << k;
        EXPECT_EQ(beside(s, 7), row.note);
        EXPECT_EQ(beside(s, 25), row.note);
        EXPECT_EQ(beside(s, 18), row.second);
    }
    // Checks outside the rows: slot 1's notes beside 7 and 25 differ only in the decimal
    // separator. Slot 42 has the whole mass 98.0, shown as [98].
    EXPECT_EQ(beside(0, 3), "ppm");
    EXPECT_EQ(val(42, 16), "[98]");
    EXPECT_EQ(kElements[42].mass, 98.0);
    EXPECT_EQ(beside(1, 7), "(solid, pressure 6.9 MPa)");
    EXPECT_EQ(beside(1, 25), "(solid, pressure 6,9 MPa)");
    EXPECT_EQ(val(6, 18), "-3");
    EXPECT_EQ(beside(6, 18), "12");
}
