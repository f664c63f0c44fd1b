#pragma once

#include <QHostAddress>
#include <QWidget>
#include <memory>

class QWebEngineProfile;

// A browser that only asks: navigating it sends one request for the page, as the
// engine's pages send theirs (the same address bytes, User-Agent and Accept-Language,
// through the system's proxy), over a connection of its own, and reads nothing of
// the answer. It never asks again, follows no redirect, shows nothing and starts no
// renderer, and the program's end never waits for it.
class RequestOnlyBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit RequestOnlyBrowser(QWidget *parent = nullptr);
    ~RequestOnlyBrowser() override;

    // Requests go out with the headers the profile's pages send.
    void sendAs(const QWebEngineProfile *profile);

    // A plain-HTTP address; returns at once. Any other address raises CourseError.
    void Navigate(const QString &address);

private:
    struct Lookups;
    // Connects to the first address that answers and sends the request there.
    void send(const QByteArray &request, const QList<QHostAddress> &addresses, quint16 port);

    QByteArray userAgent;
    QByteArray acceptLanguage; // none sent where the engine sends none
    std::shared_ptr<Lookups> lookups; // shared with the lookups still running
};
