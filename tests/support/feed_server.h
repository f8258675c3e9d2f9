#pragma once
// A loopback HTTP server that answers every request with one prepared response, and a feed
// in the central bank's shape.
#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

namespace feed_server {

// Answers every request with one prepared HTTP response.
class OneShotServer : public QTcpServer {
public:
    QByteArray response;
    OneShotServer() {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                if (!s->readAll().contains("\r\n\r\n")) return;
                s->write(response);
                s->disconnectFromHost();
            });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/stats/eurofxref/eurofxref-daily.xml").arg(serverPort()); }
    void reply(int status, const QByteArray& body) {
        response = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/xml\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
};

inline const char* const kCodes[30] = {"USD", "JPY", "BGN", "CZK", "DKK", "GBP", "HUF", "PLN", "RON", "SEK",
                                "CHF", "ISK", "NOK", "TRY", "AUD", "BRL", "CAD", "CNY", "HKD", "IDR",
                                "ILS", "INR", "KRW", "MXN", "MYR", "NZD", "PHP", "SGD", "THB", "ZAR"};

// A feed in the central bank's shape, with n rates.
inline QByteArray feed_xml(int n) {
    QByteArray x =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/"
        "2002-08-01\" xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n\t<gesmes:subject>Reference "
        "rates</gesmes:subject>\n\t<Cube>\n\t\t<Cube time='2026-12-11'>\n";
    for (int i = 0; i < n; ++i)
        x += "\t\t\t<Cube currency='" + QByteArray(kCodes[i]) + "' rate='" + QByteArray::number(i + 1) + ".0" +
             QByteArray::number(i) + "'/>\n";
    return x + "\t\t</Cube>\n\t</Cube>\n</gesmes:Envelope>\n";
}

}  // namespace feed_server
