#pragma once

class QObject;
class QWebEngineView;

// Installs filter on the view and on every widget the view holds, now and later.
// The engine puts the widget that takes the page's input inside the view, later
// than the view is made, and may replace it; whoever watches the page's input goes
// through here. The filter stays until it is destroyed.
void filterViewInput(QWebEngineView *view, QObject *filter);
