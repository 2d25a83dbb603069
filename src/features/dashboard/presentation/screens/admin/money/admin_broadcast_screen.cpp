/*
 * Puts the broadcast composer and the review of broadcast requests on one scrolling page. Both
 * live in a body widget that outlasts the page frame around it, so a language change replaces the
 * frame and keeps their state. The user's role and governorate name are read afresh from the deps
 * and pushed into both blocks on every show, frame build and finished name lookup. A governorate
 * administrator also gets a notice above the composer. A new list version from the composer or a
 * pull-to-refresh makes the review reload its table.
 */
#include "features/dashboard/presentation/screens/admin/money/admin_broadcast_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/money/admin_broadcast_composer.h"
#include "features/dashboard/presentation/screens/admin/money/admin_broadcast_review.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kivo {

AdminBroadcastScreen::AdminBroadcastScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))), m_body(new QWidget) {
  setObjectName(QStringLiteral("adminBroadcastScreen"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  m_body->setObjectName(QStringLiteral("adminBroadcastBody"));
  m_blocks = new QVBoxLayout(m_body);
  m_blocks->setContentsMargins(0, 0, 0, 0);
  m_blocks->setSpacing(18);
  m_composer = new admin::AdminBroadcastComposer(m_deps, m_body);
  m_blocks->addWidget(m_composer);
  m_review = new admin::AdminBroadcastReview(m_deps, m_body);
  m_blocks->addWidget(m_review);
  // Takes up the spare height, so the blocks stay at the top of a tall page.
  m_blocks->addStretch(1);
  QPointer<AdminBroadcastScreen> self(this);
  // The version is stored and the review reloaded before the signal goes out, so a listener that
  // reads this screen finds it already up to date.
  connect(m_composer, &admin::AdminBroadcastComposer::listVersionChanged, this, [self](int version) {
    if (!self) return;
    self->m_listVersion = version;
    self->m_review->raiseReload();
    emit self->listVersionChanged(version);
  });
  buildFrame();
}

QString AdminBroadcastScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// With no user source or no signed-in user the answer is false, and so no scope notice is shown.
bool AdminBroadcastScreen::isGovernorateAdmin() const {
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  return user && user->isGovernorateAdmin;
}

bool AdminBroadcastScreen::isSuperAdmin() const {
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  return user && user->isSuperAdmin();
}

// Tries the user's own name first, then the looked-up one, then the general "محافظتك", so the
// result is never empty.
QString AdminBroadcastScreen::governorateName() const {
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  const QString own = user ? user->effectiveGovernorateName() : QString();
  if (!own.isEmpty()) return own;
  if (m_lookedUpName && !m_lookedUpName->isEmpty()) return *m_lookedUpName;
  return QStringLiteral("محافظتك");
}

// The lookup may finish long after this, so the context is synced now with the name at hand and
// again when the lookup brings one.
void AdminBroadcastScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  checkGovernorateName();
  syncContext();
}

void AdminBroadcastScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only a switch into or out of Arabic rebuilds the frame; other locale changes leave it
  // standing.
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) buildFrame();
}

void AdminBroadcastScreen::buildFrame() {
  if (m_frame) {
    // A widget deletes its children, so the body must leave the old frame first or the composer
    // and review would go with it.
    m_body->setParent(nullptr);
    m_frame->hide();
    m_frame->deleteLater();
  }
  m_frameArabic = prefersArabic(this);
  DashboardPage::Options options;
  // The frame's title block is left out; the names stay for the window and the navigation.
  options.title = text("Notifications", "الإشعارات");
  options.subtitle = isGovernorateAdmin() ? QStringLiteral("إرسال لمحافظة ") + governorateName() : text("Send", "إرسال");
  options.hideHeader = true;
  options.maxWidth = 1160;
  options.scrollable = true;
  options.body = m_body;
  QPointer<AdminBroadcastScreen> self(this);
  // The task ends once the reload is raised; it does not wait for the new rows.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) self->handleRefresh();
    co_return;
  };
  m_frame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_frame);
  // Changing a widget's parent hides it, so the reused body has to be shown again.
  m_body->show();
  syncContext();
}

void AdminBroadcastScreen::syncContext() {
  m_composer->setContext(isGovernorateAdmin(), governorateName());
  m_review->setContext(isSuperAdmin(), governorateName());
  syncScopeNotice();
}

void AdminBroadcastScreen::handleRefresh() { m_review->raiseReload(); }

void AdminBroadcastScreen::syncScopeNotice() {
  const QString wanted = isGovernorateAdmin() ? QStringLiteral("نطاق الإشعار: محافظة ") + governorateName() +
                                                    QStringLiteral(" • سيتم رفع الإشعار أولاً لمراجعة وموافقة الإدارة العامة (السوبر أدمن).")
                                              : QString();
  // Keeps the notice while its words are unchanged. When the name goes from the fallback to a
  // looked-up one, the words differ and the notice is built anew.
  if (wanted == m_scopeNoticeFor && (wanted.isEmpty() || m_scopeNotice)) return;
  m_scopeNoticeFor = wanted;
  if (m_scopeNotice) {
    m_blocks->removeWidget(m_scopeNotice);
    m_scopeNotice->hide();
    m_scopeNotice->deleteLater();
    m_scopeNotice = nullptr;
  }
  if (wanted.isEmpty()) return;
  const KivoColor amber = KivoColor::fixed(QColor(0xB4, 0x53, 0x09));
  auto* notice = new QFrame(m_body);
  notice->setObjectName(QStringLiteral("adminBroadcastScopeNotice"));
  // A wash of the amber under its darker amber words, which read on it in either look.
  const KivoColor banner = KivoColor::fixed(QColor(0xF5, 0x9E, 0x0B));
  setLook(notice, {.role = KivoRole::tintedBox, .tint = banner.at(0.12), .side = banner.at(0.35), .shape = KivoShape{.radius = 14}});
  auto* row = new QHBoxLayout(notice);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(10);
  row->addWidget(new KivoIconLabel(QStringLiteral("shield"), 22, amber, notice), 0, Qt::AlignTop);
  auto* words = new QLabel(wanted, notice);
  words->setObjectName(QStringLiteral("adminBroadcastScopeNoticeText"));
  // Plain text keeps a governorate name from being read as markup.
  words->setTextFormat(Qt::PlainText);
  words->setWordWrap(true);
  setRole(words, KivoRole::tintedText, amber, KivoShape{.weight = 700});
  row->addWidget(words, 1);
  // Index 0 places the notice above the composer, wherever the other blocks stand.
  m_blocks->insertWidget(0, notice);
  m_scopeNotice = notice;
}

// Starts at most one lookup per screen. With no user or no governorate id the flag stays unset, so
// a later show checks again.
void AdminBroadcastScreen::checkGovernorateName() {
  if (m_lookedUp) return;
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  if (!user) return;
  if (!user->effectiveGovernorateName().isEmpty()) {
    m_lookedUp = true;
    return;
  }
  if (!user->governorateId) return;
  // Set before the request starts, so a second show during the wait does not send another.
  m_lookedUp = true;
  runDetached(lookUpGovernorate(*user->governorateId));
}

QCoro::Task<void> AdminBroadcastScreen::lookUpGovernorate(std::int64_t governorateId) {
  QPointer<AdminBroadcastScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  if (!http) co_return;
  std::vector<GovernorateItem> governorates;
  try {
    AdminRepository repository(*http);
    auto fetching = repository.fetchGovernorates();
    governorates = co_await std::move(fetching);
  } catch (...) {
    co_return;  // the page keeps its fallback name
  }
  // The screen may have been destroyed during the wait, so no member is touched before this check.
  if (!self) co_return;
  for (const GovernorateItem& governorate : governorates) {
    if (governorate.id != governorateId) continue;
    if (!governorate.nameAr.isEmpty()) {
      self->m_lookedUpName = governorate.nameAr;
      self->syncContext();
    }
    // The first matching id ends the search, even when its Arabic name is empty and the fallback
    // stays.
    break;
  }
}

}  // namespace kivo
