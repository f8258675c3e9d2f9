#pragma once
// Downloads over http(s), for the rate update.
#include <QByteArray>
#include <QString>
#include <optional>

namespace vb {

// The body at `url`, waiting without user input; nullopt on any error, after `timeout_ms`, when
// the body grows past `max_bytes`, or when the network library is missing. Redirects may not
// go from https to http.
std::optional<QByteArray> httpGet(const QString& url, int timeout_ms, qint64 max_bytes);

}  // namespace vb
