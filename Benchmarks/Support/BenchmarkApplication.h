#pragma once

class QApplication;

namespace ostrel::bench {

// The one application object of a widget benchmark, made on first use with the offscreen platform (unless
// QT_QPA_PLATFORM names another) and the application's theme. It lives until the process ends and is never
// destroyed: tearing Qt down from a static destructor, after its own exit handlers, crashes.
QApplication& application();

} // namespace ostrel::bench
