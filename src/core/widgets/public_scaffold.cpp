/*
 * Nests the frame from the outside in: the brand background holds a column of navbar and scroll
 * area, and the scrolled column holds body, footer and a stretch. The constructor starts
 * loadActivities as a detached task, which hands its result to the footer when it arrives. setBody
 * swaps only the body, so the footer keeps its categories.
 */
#include "core/widgets/public_scaffold.h"

#include "core/platform/url_launcher.h"
#include "core/utils/detached_task.h"
#include "core/widgets/brand_background.h"
#include "core/widgets/public_footer.h"
#include "core/widgets/public_navbar.h"

#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kivo {

// Both parameters are taken by value, so they live in the coroutine frame until the launch has
// finished.
QCoro::Task<bool> launchPublicAddress(std::function<QCoro::Task<bool>(QString address)> launcher, QString address) {
  if (!launcher) {
    QCoro::Task<bool> opening = launchUrl(std::move(address), UrlLaunchMode::externalApplication);
    co_return co_await std::move(opening);
  }
  QCoro::Task<bool> opening = launcher(std::move(address));
  co_return co_await std::move(opening);
}

PublicScaffold::PublicScaffold(QWidget* body, PublicFrameDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("publicScaffold"));
  auto* frame = new QWidget;
  auto* frameColumn = new QVBoxLayout(frame);
  frameColumn->setContentsMargins(0, 0, 0, 0);
  frameColumn->setSpacing(0);
  m_navbar = new PublicNavbar(m_deps);
  frameColumn->addWidget(m_navbar);

  m_scroll = new QScrollArea;
  m_scroll->setObjectName(QStringLiteral("publicScroll"));
  m_scroll->setWidgetResizable(true);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("publicContent"));
  m_column = new QVBoxLayout(content);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  // An empty widget stands in for a missing body, so setBody has an item to replace.
  m_body = body ? body : new QWidget;
  m_column->addWidget(m_body);
  m_footer = new PublicFooter(m_activities, m_deps);
  m_column->addWidget(m_footer);
  // Takes the spare height of a page shorter than the window, which would otherwise spread body
  // and footer.
  m_column->addStretch(1);
  m_scroll->setWidget(content);
  frameColumn->addWidget(m_scroll, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new BrandBackground(frame));
  // Comes last because the task ends by using m_footer.
  runDetached(loadActivities());
}

void PublicScaffold::setBody(QWidget* body) {
  // The current body is refused too, since it would be deleted below while still in use.
  if (!body || body == m_body) return;
  const int offset = m_scroll->verticalScrollBar()->value();
  delete m_column->replaceWidget(m_body, body);  // the old item is ours to free
  // Deletion waits for the event loop, so the old body is hidden at once to keep it from showing
  // with the new one.
  m_body->hide();
  m_body->deleteLater();
  m_body = body;
  body->show();
  // The content is resized before the offset is restored, because the scroll bar clamps to its
  // range: an offset of 900 ends at 600 if the new body scrolls only that far.
  m_scroll->widget()->adjustSize();
  m_scroll->verticalScrollBar()->setValue(offset);
}

QCoro::Task<void> PublicScaffold::loadActivities() {
  // Copied into the coroutine frame, because m_deps goes away if the page closes during the load.
  std::function<QCoro::Task<std::vector<PublicStoreActivity>>()> load = m_deps.loadActivities;
  if (!load) co_return;
  QPointer<PublicScaffold> self(this);
  std::vector<PublicStoreActivity> activities;
  try {
    QCoro::Task<std::vector<PublicStoreActivity>> loading = load();
    activities = co_await std::move(loading);
  } catch (...) {
    co_return;  // the categories stay as they are, without a message
  }
  if (!self) co_return;  // the page closed meanwhile
  self->m_activities = activities;
  self->m_footer->setActivities(std::move(activities));
}

}  // namespace kivo
