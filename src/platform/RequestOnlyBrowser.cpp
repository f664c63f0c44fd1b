#include "platform/RequestOnlyBrowser.h"

#include "platform/NavigationUrl.h"

#include <QNetworkProxyFactory>
#include <QTcpSocket>
#include <QWebEngineProfile>
#include <functional>
#include <mutex>
#include <thread>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <sys/socket.h>
#endif

// The browser while it lives, for lookups that end after it.
struct RequestOnlyBrowser::Lookups
{
    std::mutex mutex;
    RequestOnlyBrowser *browser;
};

namespace {

// What the engine's pages send where it matters to the service, and no more. An HTTP
// proxy takes the whole address, as the engine sends it there.
QByteArray requestFor(const QUrl &url, bool toHttpProxy, const QByteArray &userAgent, const QByteArray &acceptLanguage)
{
    QByteArray target = url.toEncoded(toHttpProxy ? QUrl::RemoveFragment
                                                  : QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty())
        target = "/";
    QByteArray request = "GET " + target + " HTTP/1.1\r\n";
    request += "Host: " + url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toUtf8() + "\r\n";
    request += "User-Agent: " + userAgent + "\r\n";
    if (!acceptLanguage.isEmpty())
        request += "Accept-Language: " + acceptLanguage + "\r\n";
    return request + "Connection: close\r\n\r\n";
}

// The system's addresses for a host name, in the order it prefers them.
QList<QHostAddress> systemAddresses(const QByteArray &host)
{
#ifdef Q_OS_WIN
    WSADATA winsock;
    if (WSAStartup(MAKEWORD(2, 2), &winsock) != 0)
        return {};
#endif
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    QList<QHostAddress> addresses;
    if (getaddrinfo(host.constData(), nullptr, &hints, &found) == 0) {
        for (const addrinfo *entry = found; entry; entry = entry->ai_next)
            addresses.append(QHostAddress(entry->ai_addr));
        freeaddrinfo(found);
    }
#ifdef Q_OS_WIN
    WSACleanup();
#endif
    return addresses;
}

// A connection that sends the request once it is made and reads nothing of the answer:
// once the answer begins, the request has counted. notConnected runs where no
// connection could be made, so the request is not out.
QTcpSocket *requestSocket(QObject *parent, const QByteArray &request, const QNetworkProxy &proxy,
                          const std::function<void()> &notConnected)
{
    auto *socket = new QTcpSocket(parent);
    socket->setProxy(proxy);
    auto connected = std::make_shared<bool>(false);
    QObject::connect(socket, &QTcpSocket::connected, socket, [socket, request, connected] {
        *connected = true;
        socket->write(request);
    });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, &QTcpSocket::abort);
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [socket, notConnected, connected] {
        socket->deleteLater();
        if (!*connected)
            notConnected();
    });
    return socket;
}

} // namespace

RequestOnlyBrowser::RequestOnlyBrowser(QWidget *parent)
    : QWidget(parent)
    , lookups(std::make_shared<Lookups>())
{
    lookups->browser = this;
}

RequestOnlyBrowser::~RequestOnlyBrowser()
{
    const std::lock_guard lock(lookups->mutex);
    lookups->browser = nullptr;
}

void RequestOnlyBrowser::sendAs(const QWebEngineProfile *profile)
{
    userAgent = profile->httpUserAgent().toUtf8();
    acceptLanguage = profile->httpAcceptLanguage().toUtf8();
}

// A socket rather than Qt's network manager: the manager sends a request again when
// the service drops the connection before it answers, and adds headers of its own.
// The host is looked up on a thread the program never waits for: where the name
// server does not answer, the system's lookup takes up to half a minute, and Qt's own
// lookups would hold the program's end that long after its window has closed.
void RequestOnlyBrowser::Navigate(const QString &address)
{
    const QUrl url = plainHttpUrl(address);
    const QNetworkProxy proxy = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url)).value(0);
    const bool toHttpProxy =
        proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::HttpCachingProxy;
    const QByteArray request = requestFor(url, toHttpProxy, userAgent, acceptLanguage);
    if (proxy.type() == QNetworkProxy::Socks5Proxy) {
        // The proxy looks the host up itself.
        requestSocket(this, request, proxy, [] {})->connectToHost(url.host(QUrl::FullyEncoded), quint16(url.port(80)));
        return;
    }
    const QByteArray host = (toHttpProxy ? proxy.hostName() : url.host(QUrl::FullyEncoded)).toUtf8();
    const quint16 port = toHttpProxy ? proxy.port() : quint16(url.port(80));
    std::thread([lookups = lookups, host, port, request] {
        const QList<QHostAddress> addresses = systemAddresses(host);
        const std::lock_guard lock(lookups->mutex);
        if (RequestOnlyBrowser *browser = lookups->browser) {
            QMetaObject::invokeMethod(
                browser, [browser, request, addresses, port] { browser->send(request, addresses, port); },
                Qt::QueuedConnection);
        }
    }).detach();
}

void RequestOnlyBrowser::send(const QByteArray &request, const QList<QHostAddress> &addresses, quint16 port)
{
    if (addresses.isEmpty())
        return;
    // An address that takes no connection gives way to the next one, as the engine's do.
    QTcpSocket *socket = requestSocket(this, request, QNetworkProxy::NoProxy,
                                       [this, request, addresses, port] { send(request, addresses.mid(1), port); });
    socket->connectToHost(addresses.first(), port);
}
