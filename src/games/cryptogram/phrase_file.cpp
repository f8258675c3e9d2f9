#include "phrase_file.h"

#include <QFile>
#include <cmath>

#include "platform/textfile.h"
#include "platform/vbconv.h"

namespace cryptogram {

double readTime(const QByteArray& field) {
    const auto v = vb::ValChecked(QString::fromLatin1(field));
    if (!v || !vb::finite(*v) || *v <= 0) return 0;
    return *v;
}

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

PhraseFile::PhraseFile(QString path, QString writePath) : path_(std::move(path)), write_(std::move(writePath)) {}

bool PhraseFile::open() const { return QFile::exists(path_) || vb::createEmpty(write_); }

int PhraseFile::count() const {
    if (!open()) return 0;
    return vb::RecordFile(path_, kRecordLength).count();
}

std::optional<Phrase> PhraseFile::read(int record) const {
    if (!open()) return std::nullopt;
    const auto rec = vb::RecordFile(path_, kRecordLength).read(record);
    if (!rec) return std::nullopt;
    Phrase p;
    p.phrase = vb::fromCp1252(rec->left(kPhraseBytes));
    p.author = vb::fromCp1252(rec->mid(kPhraseBytes, kAuthorBytes)).trimmed();
    p.time = readTime(rec->mid(kTimeOffset, kTimeBytes));
    return p;
}

std::optional<QByteArray> PhraseFile::bytes() const {
    if (!open() || !vb::isRegularFile(path_)) return std::nullopt;
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

Stats PhraseFile::stats() const {
    Stats s;
    const auto all = bytes();
    if (!all) return s;
    s.count = static_cast<int>(all->size() / kRecordLength);
    for (int k = 0; k < s.count; ++k) {
        const double t = readTime(all->mid(static_cast<qsizetype>(k) * kRecordLength + kTimeOffset, kTimeBytes));
        if (t != 0) {
            ++s.solved;
            s.sum += t;
        }
    }
    return s;
}

int PhraseFile::worst() const {
    const auto all = bytes();
    if (!all) return 0;
    const int n = static_cast<int>(all->size() / kRecordLength);
    int best = 0;
    double greatest = 0;
    for (int k = 0; k < n; ++k) {
        const double t = readTime(all->mid(static_cast<qsizetype>(k) * kRecordLength + kTimeOffset, kTimeBytes));
        if (t > greatest) {
            greatest = t;
            best = k + 1;
        }
    }
    return best;
}

namespace {
void putTime(QByteArray& all, int record, const QByteArray& field) {
    QByteArray f = field.left(kTimeBytes);
    f.append(kTimeBytes - f.size(), ' ');
    all.replace(static_cast<qsizetype>(record - 1) * kRecordLength + kTimeOffset, kTimeBytes, f);
}
}  // namespace

bool PhraseFile::storeBetter(int record, double days) const {
    if (!vb::finite(days) || days <= 0) return false;
    auto all = bytes();
    if (!all || record < 1 || record > all->size() / kRecordLength) return false;
    const QByteArray field = timeField(days);
    const double stored = readTime(all->mid(static_cast<qsizetype>(record - 1) * kRecordLength + kTimeOffset, kTimeBytes));
    if (stored != 0 && !(stored > readTime(field))) return false;
    putTime(*all, record, field);
    return vb::writeBytes(write_, *all);
}

bool PhraseFile::clearTimes() const {
    auto all = bytes();
    if (!all) return false;
    const int n = static_cast<int>(all->size() / kRecordLength);
    for (int k = 1; k <= n; ++k) putTime(*all, k, {});
    return vb::writeBytes(write_, *all);
}

}  // namespace cryptogram
