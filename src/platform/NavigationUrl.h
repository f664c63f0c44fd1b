#pragma once

#include <QUrl>

// The URL a browser goes to for an address as the window hands it over: an absolute
// local path or a web address. Anything else raises CourseError.
QUrl navigationUrl(const QString &address);

// The URL for a plain-HTTP address; anything else raises CourseError.
QUrl plainHttpUrl(const QString &address);
