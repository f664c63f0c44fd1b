#include "platform/RequestOnlyBrowser.h"

#include "platform/NavigationUrl.h"

#include <QNetworkProxyFactory>
#include <QTcpSocket>
#include <QWebEngineProfile>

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

} // namespace

RequestOnlyBrowser::RequestOnlyBrowser(QWidget *parent)
    : QWidget(parent)
{
}

void RequestOnlyBrowser::sendAs(const QWebEngineProfile *profile)
{
    userAgent = profile->httpUserAgent().toUtf8();
    acceptLanguage = profile->httpAcceptLanguage().toUtf8();
}

// A socket rather than Qt's network manager: the manager sends a request again when
// the service drops the connection before it answers, and adds headers of its own.
void RequestOnlyBrowser::Navigate(const QString &address)
{
    const QUrl url = plainHttpUrl(address);
    const QNetworkProxy proxy = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url)).value(0);
    const bool toHttpProxy =
        proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::HttpCachingProxy;
    auto *socket = new QTcpSocket(this);
    // Any other proxy carries the connection itself.
    socket->setProxy(toHttpProxy ? QNetworkProxy(QNetworkProxy::NoProxy) : proxy);
    connect(socket, &QTcpSocket::connected, socket,
            [socket, request = requestFor(url, toHttpProxy, userAgent, acceptLanguage)] { socket->write(request); });
    // The request is what counts: once the answer begins, nothing of it is read.
    connect(socket, &QTcpSocket::readyRead, socket, &QTcpSocket::abort);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::errorOccurred, socket, &QObject::deleteLater);
    if (toHttpProxy)
        socket->connectToHost(proxy.hostName(), proxy.port());
    else
        socket->connectToHost(url.host(QUrl::FullyEncoded), quint16(url.port(80)));
}
