#include "platform/FirstRequestOnly.h"

FirstRequestOnly::FirstRequestOnly(QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
{
}

void FirstRequestOnly::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!made && info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) {
        made = true;
        return;
    }
    info.block(true);
}
