#include "phrase_file.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <map>
#include <utility>

#include "platform/file_lock.h"
#include "platform/textfile.h"
#include "platform/vbconv.h"

namespace cryptogram {

double readTime(const QByteArray& field) { return phrase_record::read_time(field); }

QByteArray timeField(double days) {
    if (!vb::finite(days) || days < 0) days = 0;
    QByteArray t = vb::StrDot(days).toLatin1();
    return t.left(kTimeBytes);
}

QString hms(double days) {
    if (!vb::finite(days) || days < 0) days = 0;
    const double secs = std::round((days - std::floor(days)) * 86400.0);
    long s = static_cast<long>(secs) % 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString solution(const QString& phrase) {
    QString out;
    for (QChar c : phrase.trimmed()) {
        const QChar u = c.toUpper();
        const bool inPage = vb::toCp1252(QString(u)) != QByteArrayLiteral("?") || u == QLatin1Char('?');
        out += inPage ? u : c;
    }
    return out;
}

namespace {
// The records of a file, a trailing partial record left out; a missing file holds none.
vb::BytesRead wholeRecords(const QString& path) {
    vb::BytesRead r = vb::readUserBytes(path);
    r.bytes.truncate(r.bytes.size() / kRecordLength * kRecordLength);
    return r;
}

// A phrase's text without the padding of its field.
QByteArray textOf(const QByteArray& phrase) {
    qsizetype n = phrase.size();
    while (n > 0 && phrase[n - 1] == ' ') --n;
    return phrase.left(n);
}

using phrase_record::timed;
}  // namespace

PhraseFile::PhraseFile(QString shipped, QString times) : path_(std::move(shipped)), times_(std::move(times)) {}

bool PhraseFile::exists() const { return vb::isRegularFile(path_); }

PhraseFile::Merged PhraseFile::merged() const {
    auto split = [](const QByteArray& all) {
        std::vector<Record> out;
        for (qsizetype at = 0; at + kRecordLength <= all.size(); at += kRecordLength)
            out.push_back({all.mid(at, kPhraseBytes), all.mid(at + kPhraseBytes, kAuthorBytes),
                           all.mid(at + kTimeOffset, kTimeBytes)});
        return out;
    };
    Merged m;
    m.phrases = split(wholeRecords(path_).bytes);
    for (Record& r : m.phrases) r.time = QByteArray(kTimeBytes, ' ');  // a shipped time is no one's
    const vb::BytesRead all = wholeRecords(times_);
    m.copyRead = all.outcome;
    const std::vector<Record> copy = split(all.bytes);
    // The n-th copy record of a text holds the time of the n-th shipped phrase of that text.
    std::map<std::pair<QByteArray, int>, size_t> byText;
    std::map<QByteArray, int> seen;
    for (size_t j = 0; j < copy.size(); ++j) {
        const QByteArray text = textOf(copy[j].phrase);
        byText[{text, ++seen[text]}] = j;
    }
    std::vector<bool> used(copy.size(), false);
    seen.clear();
    for (Record& r : m.phrases) {
        const QByteArray text = textOf(r.phrase);
        const auto it = byText.find({text, ++seen[text]});
        if (it == byText.end()) continue;
        used[it->second] = true;
        if (timed(copy[it->second].time)) r.time = copy[it->second].time;
    }
    for (size_t j = 0; j < copy.size(); ++j)
        if (!used[j] && timed(copy[j].time)) m.orphans.push_back(copy[j]);
    return m;
}

vb::FileOutcome PhraseFile::writeTimes(const Merged& m) const {
    if (!m.copyRead) return m.copyRead;
    // Of each text, the shipped phrases up to its last timed one, so that the n-th record of a
    // text stays the n-th; all of them when a time of that text matches none.
    std::map<QByteArray, int> shipped, keep;
    for (const Record& r : m.phrases) {
        const QByteArray text = textOf(r.phrase);
        const int n = ++shipped[text];
        if (timed(r.time)) keep[text] = n;
    }
    for (const Record& r : m.orphans) keep[textOf(r.phrase)] = shipped[textOf(r.phrase)];
    QByteArray out;
    std::map<QByteArray, int> seen;
    const QByteArray blank(kTimeBytes, ' ');
    for (const Record& r : m.phrases) {
        const QByteArray text = textOf(r.phrase);
        if (++seen[text] > keep[text]) continue;
        out += r.phrase + r.author + (timed(r.time) ? r.time : blank);
    }
    for (const Record& r : m.orphans) out += r.phrase + r.author + r.time;
    return vb::writeBytes(times_, out);
}

int PhraseFile::count() const { return static_cast<int>(merged().phrases.size()); }

std::optional<Phrase> PhraseFile::read(int record) const {
    const Merged m = merged();
    if (record < 1 || record > static_cast<int>(m.phrases.size())) return std::nullopt;
    const Record& r = m.phrases[static_cast<size_t>(record - 1)];
    Phrase p;
    p.phrase = vb::fromCp1252(r.phrase);
    p.author = vb::fromCp1252(r.author).trimmed();
    p.time = readTime(r.time);
    return p;
}

Stats PhraseFile::stats() const {
    Stats s;
    const Merged m = merged();
    s.count = static_cast<int>(m.phrases.size());
    for (const Record& r : m.phrases)
        if (const double t = readTime(r.time); t != 0) {
            ++s.solved;
            s.sum += t;
        }
    return s;
}

int PhraseFile::worst() const {
    const Merged m = merged();
    int worst = 0;
    double greatest = 0;
    for (size_t k = 0; k < m.phrases.size(); ++k)
        if (const double t = readTime(m.phrases[k].time); t > greatest) {
            greatest = t;
            worst = static_cast<int>(k) + 1;
        }
    return worst;
}

vb::FileOutcome PhraseFile::copyOutcome() const { return wholeRecords(times_).outcome; }

namespace {
// Why a change of the times cannot go ahead under the copy's lock: ok when it is held.
vb::FileOutcome lockOutcome(const vb::FileLock& lock) {
    if (lock.held()) return {};
    return lock.busy() ? vb::FileOutcome::of(vb::FileOutcome::Problem::Busy) : lock.outcome();
}
}  // namespace

vb::FileOutcome PhraseFile::storeBetter(int record, double days, int waitMs) const {
    if (!vb::finite(days) || days <= 0) return {};
    // The copy is read again under its lock: a better time another copy of the program stored
    // meanwhile is kept, and only a better one replaces it.
    const vb::FileLock lock(times_, waitMs);
    if (const vb::FileOutcome l = lockOutcome(lock); !l) return l;
    Merged m = merged();
    if (record < 1 || record > static_cast<int>(m.phrases.size())) return {};
    QByteArray field = timeField(days);
    QByteArray& time = m.phrases[static_cast<size_t>(record - 1)].time;
    const double stored = readTime(time);
    if (stored != 0 && !(stored > readTime(field))) return {};
    time = field.leftJustified(kTimeBytes, ' ', true);
    return writeTimes(m);
}

vb::FileOutcome PhraseFile::clearTimes(int waitMs) const {
    if (!vb::readUserBytes(times_, 0).exists) return {};
    const vb::FileLock lock(times_, waitMs);
    if (const vb::FileOutcome l = lockOutcome(lock); !l) return l;
    Merged m = merged();
    m.orphans.clear();
    for (Record& r : m.phrases) r.time = QByteArray(kTimeBytes, ' ');
    return writeTimes(m);
}

}  // namespace cryptogram
