#include "web.h"

#include "form.h"
#include "plugins.h"

namespace vb {

std::optional<QByteArray> httpGet(const QString& url, int timeout_ms, qint64 max_bytes) {
    using Get = bool (*)(const QString&, int, qint64, QByteArray&);
    static const auto get = pluginFunction<Get>("network", "tabulor_http_get");
    QByteArray body;
    const Yielding yielding;  // the wait runs timers and the window system's events
    if (!get || !get(url, timeout_ms, max_bytes, body)) return std::nullopt;
    return body;
}

}  // namespace vb
