#include "support/LoopbackServer.h"

#include <QTcpSocket>
#include <QTest>

LoopbackServer::LoopbackServer(Answer answerWith, const QByteArray &body, const QByteArray &pageHeaders)
    : answer(answerWith)
    , page(body)
    , headers(pageHeaders)
{
    connect(&server, &QTcpServer::newConnection, this, &LoopbackServer::accept);
    server.listen(QHostAddress::LocalHost);
}

bool LoopbackServer::waitForRequests(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return targets.size() >= count; }, timeoutMs);
}

QByteArray LoopbackServer::header(qsizetype request, const QByteArray &name) const
{
    for (const QByteArray &line : heads.value(request).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

void LoopbackServer::accept()
{
    while (QTcpSocket *socket = server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, head = QByteArray()]() mutable {
            head += socket->readAll();
            if (!head.contains("\r\n\r\n"))
                return;
            targets.append(head.left(head.indexOf("\r\n")).split(' ').value(1));
            heads.append(head.left(head.indexOf("\r\n\r\n")));
            head.clear();
            switch (answer) {
            case Page:
                socket->write("HTTP/1.1 200 OK\r\n" + headers + "Content-Length: " + QByteArray::number(page.size())
                              + "\r\nConnection: close\r\n\r\n" + page);
                socket->disconnectFromHost();
                break;
            case ServerError:
                socket->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
                break;
            case Garbage:
                socket->write("\x01\x02 this is not HTTP \xff\xfe\r\n\r\n");
                socket->disconnectFromHost();
                break;
            case Stalled:
                socket->write("HTTP/1.1 200 OK\r\n" + headers + "Content-Length: " + QByteArray::number(page.size() * 10)
                              + "\r\n\r\n" + page);
                break;
            case Redirect:
                socket->write("HTTP/1.1 302 Found\r\nLocation: /moved\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
                break;
            case LoginAsked:
                socket->write("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"course\"\r\n"
                              "Content-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
                break;
            case Silence:
                break;
            }
        });
    }
}
