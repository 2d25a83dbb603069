/*
 * Hosts a PublicScaffold that starts without a body, and folds the locale changes that arrive
 * before the event loop runs again into one rebuild of that body.
 */
#include "core/widgets/public_page.h"

#include "core/widgets/public_scaffold.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kivo {

// buildBody() is still pure virtual here, so the body has to wait for the derived class's
// constructor.
PublicPage::PublicPage(PublicFrameDeps deps, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_scaffold = new PublicScaffold(nullptr, std::move(deps));
  layout->addWidget(m_scaffold);
}

void PublicPage::rebuildBody() { m_scaffold->setBody(buildBody()); }

void PublicPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange || m_rebuildQueued) return;
  // Once the switch has reached every widget of the page.
  m_rebuildQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_rebuildQueued = false;
        rebuildBody();
      },
      Qt::QueuedConnection);
}

}  // namespace kivo
