// libs: chemistry
// The molar-mass formula box.
#include <vector>

#include "chemistry/elements.h"
#include "chemistry/molar_mass.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once per process: each of the kSlots entries pairs its symbol, read as UTF-8, with its
    // mass.
    static const std::vector<chem::Weighable> table = [] {
        std::vector<chem::Weighable> t(chem::kSlots);
        for (int i = 0; i < chem::kSlots; ++i)
            t[i] = {QString::fromUtf8(chem::kElements[i].symbol), chem::kElements[i].mass};
        return t;
    }();
    // The mass is discarded; only the parse of arbitrary text is exercised.
    chem::molarMass(fuzz::text(data, size), table);
    return 0;
}
