#pragma once
// The element table: one slot per atomic number (slot = Z - 1), 114 slots. Slot 112 (Z 113)
// holds no element: no symbol, no name, and the properties of Z 114.
// The table itself is generated (element_table.cpp, scripts/gen_elements.py).

namespace chem {

inline constexpr int kSlots = 114;
inline constexpr int kProps = 25;
inline constexpr int kEmptySlot = 112;

// State codes, also the legend's order.
enum State { Solide = 0, Liquide = 1, Gazeux = 2, Artificiel = 3 };

struct ElementRow {
    const char* symbol;  // UTF-8
    const char* name;    // French
    double mass;
    int state;
};

struct PropertyCell {
    const char* value;
    const char* beside;  // unit, measuring note, second oxidation number, or ""
};

extern const ElementRow kElements[kSlots];
extern const char* const kPropertyNames[kProps];  // property k (1..25) at k - 1
extern const PropertyCell kProperties[kSlots][kProps];

}  // namespace chem
