#pragma once

#include <QWidget>

class QPushButton;

namespace kivo::admin {

// The action bar of an application review page (a seller's or a delivery partner's). Narrow, it
// fills the width the page gives its actions (Approve and Reject share a row, the back button
// under them); wide, it is one row as wide as its buttons: back, Approve, Reject.
class AdminApplicationActions : public QWidget {
  Q_OBJECT
public:
  AdminApplicationActions(bool compact, QWidget* back, QPushButton* approve, QPushButton* reject);
  bool isCompact() const { return m_compact; }
  QSize sizeHint() const override;

private:
  bool m_compact;
};

}  // namespace kivo::admin
