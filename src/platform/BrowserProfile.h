#pragma once

#include <QUrl>
#include <QWebEngineProfile>
#include <memory>

// The content pane's profile: off the record, so that no cookie, cache or storage
// file is ever written, and fetching nothing a page does not ask for. Of the disk its
// pages reach only the files inside contentFolder. Its owner keeps it until every
// page made with it is gone.
std::unique_ptr<QWebEngineProfile> newOffTheRecordProfile(const QUrl &contentFolder);
