#include "platform/BrowserProfile.h"

#include "platform/LocalFileBoundary.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {
#ifdef Q_OS_WIN
constexpr char nowhere[] = "NUL/nowhere";
#else
constexpr char nowhere[] = "/dev/null/nowhere";
#endif
} // namespace

std::unique_ptr<QWebEngineProfile> newOffTheRecordProfile(const QUrl &contentFolder)
{
    auto profile = std::make_unique<QWebEngineProfile>(); // no storage name: off the record
    profile->setUrlRequestInterceptor(new LocalFileBoundary(contentFolder, profile.get()));
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    // Even off the record the engine keeps WebSQL under the storage path: it points
    // below a file, where no folder can be made, so nothing is written.
    profile->setPersistentStoragePath(QString::fromLatin1(nowhere));

    QWebEngineSettings *settings = profile->settings();
    // A favicon would be a second request to every host.
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // The engine's PDF viewer is a plugin: past papers come as PDF files.
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    // A page reads no clipboard, and pastes only by the reader's own keys.
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    return profile;
}
