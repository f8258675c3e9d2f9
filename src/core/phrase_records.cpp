/*
 * Decides from a record's time field whether a phrase has a best time, for one record or for a
 * whole file's bytes.
 */
#include "phrase_records.h"

#include <QString>

#include "platform/vbconv.h"

namespace phrase_record {

double read_time(const QByteArray& field) {
    const auto v = vb::ValChecked(QString::fromLatin1(field));
    if (!v || !vb::finite(*v) || *v <= 0) return 0;
    return *v;
}

bool any_timed(const QByteArray& records) {
    // A trailing partial record, shorter than kLength, is never read.
    for (qsizetype at = 0; at + kLength <= records.size(); at += kLength)
        if (timed(records.mid(at + kTimeOffset, kTimeBytes))) return true;
    return false;
}

}  // namespace phrase_record
