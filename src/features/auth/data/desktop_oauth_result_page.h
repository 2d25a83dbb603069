#pragma once

#include <QByteArray>

namespace kivo {

// The page the browser shows when it comes back to the loopback server: Arabic, right to left,
// with one English line; it tries to close its own tab after 2500 ms. UTF-8 HTML.
QByteArray desktopOAuthResultPage(bool success);

}  // namespace kivo
