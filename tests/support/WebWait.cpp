#include "support/WebWait.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

QWebEngineView *engineView(QWidget *browser)
{
    return browser->findChild<QWebEngineView *>();
}

bool waitForLoad(QWebEngineView *view, const QUrl &expected, int timeoutMs)
{
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (!finished.isEmpty()) {
            if (expected.isEmpty() || view->url() == expected)
                return true;
            finished.clear();
        }
        finished.wait(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return false;
}

QVariant evaluate(QWebEngineView *view, const QString &script, int timeoutMs)
{
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, timeoutMs))
        qWarning("the page did not answer the script in time");
    return result;
}

QWidget *inputWidget(QWebEngineView *view)
{
    return view->focusProxy();
}

QPoint elementCentre(QWebEngineView *view, const QString &id)
{
    const QJsonObject box =
        QJsonDocument::fromJson(
            evaluate(view, QStringLiteral("JSON.stringify(document.getElementById('%1').getBoundingClientRect())").arg(id))
                .toString()
                .toUtf8())
            .object();
    return QPoint(int(box.value(QLatin1String("x")).toDouble() + box.value(QLatin1String("width")).toDouble() / 2),
                  int(box.value(QLatin1String("y")).toDouble() + box.value(QLatin1String("height")).toDouble() / 2));
}
