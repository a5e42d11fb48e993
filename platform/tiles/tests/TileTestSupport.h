#pragma once

// What the tile tests serve: small PNG tiles whose colour tells them apart, and a local HTTP server written for the
// tests, so that nothing reaches a network.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>

namespace fq::tiles::test {

inline QByteArray pngTile(QColor colour)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers each GET on 127.0.0.1 with what `answer` gives for the path: the status and the body. It counts the
// requests and how many were open at once, and holds back its answers while `holding` is set.
class TileServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray headers;   // further header lines, each ended by "\r\n"
        bool lengthSent = true;   // false: no Content-Length, the body ends as the connection closes
        int dripMs = 0;           // above 0: the body comes one byte each this many milliseconds
    };
    explicit TileServer(std::function<Answer(const QByteArray& path)> answer) : m_answer(std::move(answer))
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool listening() const { return m_server.isListening(); }
    QString url(const QString& pathTemplate) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(pathTemplate);
    }
    int requests() const { return m_requests; }
    int mostOpenAtOnce() const { return m_mostOpen; }
    int open() const { return int(m_held.size()); }

    void hold(bool on)
    {
        m_holding = on;
        if (!on) {
            const auto held = std::move(m_held);
            m_held.clear();
            for (const auto& [socket, path] : held)
                respond(socket, path);
        }
    }

private:
    void read(QTcpSocket* socket)
    {
        QByteArray& request = m_buffers[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray path = request.split(' ').value(1);
        m_buffers.remove(socket);
        ++m_requests;
        if (m_holding) {
            m_held.push_back({socket, path});
            m_mostOpen = std::max(m_mostOpen, int(m_held.size()));
            return;
        }
        m_mostOpen = std::max(m_mostOpen, 1);
        respond(socket, path);
    }

    void respond(QTcpSocket* socket, const QByteArray& path)
    {
        const Answer a = m_answer(path);
        const QByteArray length = a.lengthSent ? "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n" : QByteArray();
        const QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: image/png\r\n" + length
                                + "Connection: close\r\n" + a.headers + "\r\n";
        if (a.dripMs <= 0) {
            socket->write(head + a.body);
            socket->disconnectFromHost();
            return;
        }
        // The timer goes with the socket, which goes when the other side gives up.
        socket->write(head);
        auto* drip = new QTimer(socket);
        QObject::connect(drip, &QTimer::timeout, socket, [socket, body = a.body, sent = qsizetype(0)]() mutable {
            socket->write(body.mid(sent++, 1));
            if (sent >= body.size())
                socket->disconnectFromHost();
        });
        drip->start(a.dripMs);
    }

    QTcpServer m_server;
    std::function<Answer(const QByteArray&)> m_answer;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    std::vector<std::pair<QTcpSocket*, QByteArray>> m_held;
    bool m_holding = false;
    int m_requests = 0;
    int m_mostOpen = 0;
};

} // namespace fq::tiles::test
