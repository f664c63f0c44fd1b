#include "BareView.h"

#include "platform/BrowserProfile.h"
#include "platform/RequestOnlyBrowser.h"

#include <QCoreApplication>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

QUrl dataPage(const QString &fileName)
{
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/data/") + fileName);
}

BareView showBareView(const QString &counterPort, bool forLectures)
{
    BareView bare;
    bare.profile = newOffTheRecordProfile(dataPage(QString()));
    bare.window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(bare.window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    bare.view = new QWebEngineView(bare.window.get());
    layout->addWidget(bare.view);
    bare.view->setPage(new QWebEnginePage(bare.profile.get(), bare.view));
    if (forLectures) {
        bare.view->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        bare.view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    }
    bare.view->load(dataPage(QStringLiteral("课程资料.htm")));
    if (!counterPort.isEmpty()) {
        auto *counter = new RequestOnlyBrowser(bare.window.get());
        counter->setGeometry(-2000, 11, 15, 15);
        counter->sendAs(bare.profile.get());
        counter->Navigate(QStringLiteral("http://127.0.0.1:%1/count/softcount/?教师资格#综合素质(幼儿园)").arg(counterPort));
    }
    bare.window->setGeometry(bare.window->screen()->availableGeometry());
    bare.window->showMaximized();
    return bare;
}
