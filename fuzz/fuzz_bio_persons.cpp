// libs: tools_biorhythms
// "bio.txt" as the biorhythm window loads it; picking a person draws its curves; adding one
// rewrites the file with every person.
#include <cstdlib>

#include "platform/textfile.h"
#include "platform/vbconv.h"
#include "platform/vbdate.h"
#include "support.h"
#include "tools/biorhythms/bio_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::putFile(QStringLiteral("bio.txt"), fuzz::bytes(data, size));
    const QString path = vb::programFile(QStringLiteral("bio.txt"));
    auto persons = bio_engine::load(path);
    if (persons.empty()) return 0;

    static const double today = vb::DateToSerial(vb::Today());
    for (const auto* p : {&persons.front(), &persons.back()}) {
        if (const auto d = vb::ReadShortDate(p->date)) vb::ShortDate(*d);
        if (const auto t = bio_engine::readTime(p->time)) bio_engine::timeText(*t);
        const auto birth = bio_engine::birthInstant(p->date, p->time);
        if (!birth) continue;  // refused, not drawn
        if (!vb::finite(*birth)) std::abort();
        for (const auto& row : bio_engine::rows(*birth, today))
            for (double v : row.values)
                if (!vb::finite(v)) std::abort();
    }

    // The new person is typed from the first one's fields.
    const auto first = persons.front();
    persons.push_back({bio_engine::oneLine(first.name), bio_engine::oneLine(first.date), bio_engine::oneLine(first.time)});
    if (!bio_engine::save(path, persons)) std::abort();
    const auto again = bio_engine::load(path);
    if (again.size() != persons.size()) std::abort();
    for (size_t i = 0; i < again.size(); ++i)
        // A date keeps its meaning through the file's fixed form.
        if (again[i].name.size() != persons[i].name.size() || again[i].date != persons[i].date ||
            again[i].time.size() != persons[i].time.size())
            std::abort();
    return 0;
}
