#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace kivo {

// What a screen hands to the share sheet: the text (a name and a link, say) and the subject
// that mail gives it.
struct ShareContent {
  QString text;
  QString subject;
  bool operator==(const ShareContent&) const = default;
};

// The platform's share sheet. Screens share through current(); tests put their own in place.
// The default one is a small dialog over the window of `context` showing the text, with "Copy"
// (to the clipboard) and an e-mail link carrying the subject; it completes when closed.
class ShareSheet {
public:
  virtual ~ShareSheet() = default;
  virtual QCoro::Task<void> share(QWidget* context, ShareContent content) = 0;

  static ShareSheet& current();
  // Puts `sheet` in place of the default (nullptr: the default again). The caller keeps it alive.
  static void setCurrent(ShareSheet* sheet);

  // The mail link of the e-mail action: "mailto:?subject=...&body=..." percent-encoded.
  static QString mailLink(const ShareContent& content);
};

}  // namespace kivo
