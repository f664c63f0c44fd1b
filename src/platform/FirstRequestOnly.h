#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Lets a page make one request only: the first, for its main frame. Whatever the
// document then asks for (pictures, frames, styles, a refresh, a redirect) is refused.
// The engine calls it on the thread of the page.
class FirstRequestOnly : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    explicit FirstRequestOnly(QObject *parent);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    bool made = false;
};
