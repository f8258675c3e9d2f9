// libs: games_cryptogram
// The cryptogram's phrase file: the counts and mean time shown at load, the record drawn (the
// slowest one for "Pire temps"), its board, and the best time stored when it is solved. The same
// bytes are the shipped file and the user's copy of an earlier version (the whole file with times).
#include <QFile>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "games/cryptogram/board.h"
#include "games/cryptogram/phrase_file.h"
#include "platform/textfile.h"
#include "platform/vbconv.h"
#include "support.h"

using namespace cryptogram;

namespace {
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    return f.readAll();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first 8 bytes are the solving time in days, the rest the file.
    double days = 0;
    if (size >= sizeof days) {
        std::memcpy(&days, data, sizeof days);
        data += sizeof days;
        size -= sizeof days;
    }
    const QByteArray content = fuzz::bytes(data, size);
    fuzz::putFile(QStringLiteral("cit.txt"), content);
    const QString times = vb::dataFile(QStringLiteral("cit.txt"));
    if (!vb::writeBytes(times, content)) std::abort();
    const PhraseFile file(vb::programFile(QStringLiteral("cit.txt")), times);

    const Stats st = file.stats();
    if (st.solved < 0 || st.solved > st.count) std::abort();
    hms(st.sum / (st.solved + 0.000000001));
    const int count = file.count();
    if (count != st.count) std::abort();
    const int worst = file.worst();
    if (worst < 0 || worst > count) std::abort();

    for (int num : {worst, 1, count}) {
        const auto rec = file.read(num);
        if ((num >= 1 && num <= count) != rec.has_value()) std::abort();
        if (!rec) continue;
        if (!vb::finite(rec->time) || rec->time < 0) std::abort();
        hms(rec->time);
        Board board(solution(rec->phrase), 2 + num % 23);
        board.neededHeight();
        // The player types A to Z from box to box.
        for (int k = board.firstLetter(), n = 0; k != 0 && n < 26; ++n) {
            const auto r = board.type(k, QChar(u'A' + n));
            k = r.focus;
        }
        board.above(board.size());
        board.below(1);
        board.sos();
        board.solved();
    }

    if (count == 0) return 0;
    // Solving a record keeps every phrase and every other time; the copy holds whole records.
    const int record = worst ? worst : 1;
    std::vector<double> before;
    for (int k = 1; k <= count; ++k) before.push_back(file.read(k)->time);
    if (!file.storeBetter(record, days)) std::abort();
    const double stored = file.read(record)->time;
    if (!vb::finite(stored) || stored < 0) std::abort();
    if (before[record - 1] != 0 && stored > before[record - 1]) std::abort();
    // A stored time rewrote the copy: whole records only.
    if (stored != before[record - 1] && fileBytes(times).size() % kRecordLength != 0) std::abort();
    const Stats after = file.stats();
    if (after.count != st.count || after.solved < st.solved || after.solved > st.solved + 1) std::abort();
    for (int k = 1; k <= count; ++k)
        if (k != record && file.read(k)->time != before[k - 1]) std::abort();
    if (fileBytes(file.path()) != content) std::abort();
    // Clearing the times leaves the copy holding nothing.
    if (!file.clearTimes() || file.stats().solved != 0 || !fileBytes(times).isEmpty()) std::abort();
    return 0;
}
