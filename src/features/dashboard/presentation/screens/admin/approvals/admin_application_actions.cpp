/*
 * Arranges three ready-made widgets in one of two layouts. The choice is fixed at construction, so
 * a page that crosses its width limit has to make a new bar.
 */
#include "features/dashboard/presentation/screens/admin/approvals/admin_application_actions.h"

#include "core/widgets/widget_theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::admin {

AdminApplicationActions::AdminApplicationActions(bool compact, QWidget* back, QPushButton* approve, QPushButton* reject)
    : m_compact(compact) {
  setObjectName(QStringLiteral("adminApplicationActions"));
  setProperty("compact", compact);
  if (compact) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(approve, 1);
    row->addWidget(reject, 1);
    column->addLayout(row);
    column->addWidget(back, 0, readingStart(this));
  } else {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(back);
    row->addWidget(approve);
    row->addWidget(reject);
  }
}

QSize AdminApplicationActions::sizeHint() const {
  QSize hint = QWidget::sizeHint();
  // The parent's width can only raise the layout's own hint: with buttons that need 300, a parent
  // of 680 gives 680 and one of 200 still gives 300.
  if (m_compact && parentWidget()) hint.setWidth(std::max(hint.width(), parentWidget()->width()));
  return hint;
}

}  // namespace kivo::admin
