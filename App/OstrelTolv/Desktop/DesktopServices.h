#pragma once

#include <functional>

#include <QUrl>

// Hands folders and addresses to the desktop (the file manager, the browser); tests replace the opener.
namespace ostrel::Desktop {

using Opener = std::function<bool(const QUrl& url)>;

// QDesktopServices::openUrl, or the test opener when one is set.
bool openUrl(const QUrl& url);
// An empty opener restores the desktop's.
void setOpenerForTesting(Opener opener);

} // namespace ostrel::Desktop
