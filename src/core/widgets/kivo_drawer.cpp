/*
 * Stretches a child widget over its host and splits it into a panel and a dimmed rest. Opening and
 * host resizes both go through place(), which reads panelGeometry(); the mouse handler tests
 * against that same rectangle. open() must record the focused widget before it moves the focus,
 * because close() hands the focus back from that record.
 */
#include "core/widgets/kivo_drawer.h"

#include "core/widgets/widget_theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

KivoDrawer::KivoDrawer(QWidget* host, QWidget* content, int panelWidth)
    : QWidget(host), m_host(host), m_content(content), m_panelWidth(panelWidth) {
  setObjectName(QStringLiteral("kivoDrawer"));
  setFocusPolicy(Qt::StrongFocus);
  m_panel = new QWidget(this);
  m_panel->setObjectName(QStringLiteral("kivoDrawerPanel"));
  m_panel->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(m_panel);
  layout->setContentsMargins(0, 0, 0, 0);
  if (m_content) layout->addWidget(m_content);
  if (m_host) m_host->installEventFilter(this);
  hide();
}

KivoDrawer::~KivoDrawer() {
  if (m_host) m_host->removeEventFilter(this);
}

QRect KivoDrawer::panelGeometry() const {
  // Leaves 56 pixels of backdrop to press where the host has them: a panel width of 304 in a 320
  // wide host becomes 264, and a host narrower than 56 gives 0.
  const int w = std::min(m_panelWidth, std::max(0, width() - 56));
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  return QRect(rtl ? width() - w : 0, 0, w, height());
}

void KivoDrawer::place() {
  if (m_host) setGeometry(m_host->rect());
  m_panel->setGeometry(panelGeometry());
  QPalette palette = m_panel->palette();
  palette.setColor(QPalette::Window, themeFor(this).cardColor);
  m_panel->setPalette(palette);
}

void KivoDrawer::open() {
  if (isVisible()) return;
  m_focusBefore = QApplication::focusWidget();
  place();
  show();
  raise();
  m_panel->setFocus(Qt::PopupFocusReason);
  // The focus chain runs on past the panel, so a panel without children yields a widget outside
  // it; the drawer then takes the focus itself, and Escape still arrives here.
  if (QWidget* first = m_panel->nextInFocusChain(); first && m_panel->isAncestorOf(first)) {
    first->setFocus(Qt::TabFocusReason);
  } else {
    setFocus(Qt::PopupFocusReason);
  }
  emit opened();
}

void KivoDrawer::close() {
  if (!isVisible()) return;
  hide();
  // A QPointer, so it is null if that widget was destroyed meanwhile.
  if (m_focusBefore) m_focusBefore->setFocus(Qt::OtherFocusReason);
  emit closed();
}

bool KivoDrawer::eventFilter(QObject* watched, QEvent* event) {
  // A hidden drawer can skip this, since open() places it anyway.
  if (watched == m_host && event->type() == QEvent::Resize && isVisible()) place();
  return QWidget::eventFilter(watched, event);
}

void KivoDrawer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void KivoDrawer::mousePressEvent(QMouseEvent* event) {
  if (!panelGeometry().contains(event->position().toPoint())) {
    close();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void KivoDrawer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 110));
}

}  // namespace kivo
