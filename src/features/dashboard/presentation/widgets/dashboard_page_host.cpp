/*
 * Keeps one body column alive while the page around it or the content in it is swapped. The
 * constructor makes the column with no parent, so nothing shows until frame() sets it in a page.
 * Old widgets are hidden at once and deleted later.
 */
#include "features/dashboard/presentation/widgets/dashboard_page_host.h"

#include <QApplication>
#include <QVBoxLayout>

namespace kivo {

DashboardPageHost::DashboardPageHost(QWidget* screen, const QString& bodyName) : m_screen(screen), m_bodyParent(new QWidget) {
  auto* root = new QVBoxLayout(screen);
  root->setContentsMargins(0, 0, 0, 0);
  m_bodyParent->setObjectName(bodyName);
  m_bodyLayout = new QVBoxLayout(m_bodyParent);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  m_bodyLayout->setSpacing(0);
}

void DashboardPageHost::frame(DashboardPage::Options options) {
  if (m_frame) {
    // Detached first, or the column would be deleted along with the old frame.
    m_bodyParent->setParent(nullptr);
    m_frame->hide();
    m_frame->deleteLater();
  }
  options.body = m_bodyParent;
  auto* page = new DashboardPage(std::move(options), m_screen);
  m_screen->layout()->addWidget(page);
  m_frame = page;
  // Taking the column from its parent hid it.
  m_bodyParent->show();
}

void DashboardPageHost::setBody(QWidget* body) {
  // The focused control's name, to hand the focus on to its successor in the new body.
  QString focusedName;
  // Read before the old body is hidden, which would move the focus away.
  if (QWidget* focused = QApplication::focusWidget(); focused && m_body && m_body->isAncestorOf(focused)) {
    focusedName = focused->objectName();
  }
  if (m_body) {
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    m_body->deleteLater();
  }
  m_body = body;
  body->setParent(m_bodyParent);
  m_bodyLayout->addWidget(body);
  body->show();
  if (!focusedName.isEmpty()) {
    for (QWidget* candidate : body->findChildren<QWidget*>(focusedName)) {
      if (candidate->isVisible() && candidate->focusPolicy() != Qt::NoFocus) {
        candidate->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
  }
}

}  // namespace kivo
