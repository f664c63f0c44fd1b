#pragma once

// Lets a screen reader read the pages, not only the window: must run before the web
// engine starts.
void exposePagesToScreenReaders();
