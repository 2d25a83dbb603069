#include "features/dashboard/presentation/screens/admin/stores/admin_sellers_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_rules.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_list_search.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_refresh_signal.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

using admin::AdminCollectionViewMode;

AdminSellersScreen::AdminSellersScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminSellersScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_search = new admin::AdminListSearch(*m_deps.time, kSearchDelay, this);
  connect(m_search, &admin::AdminListSearch::applied, this, [this] { syncSection(); });
}

AdminSellersScreen::~AdminSellersScreen() {
  if (m_pendingRefresh) m_pendingRefresh->complete();
}

QString AdminSellersScreen::appliedSearch() const { return m_search->appliedText(); }

QString AdminSellersScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

DashboardPage* AdminSellersScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

AdminCollectionViewMode AdminSellersScreen::effectiveViewMode() const {
  if (m_chosenMode) return *m_chosenMode;
  const QWidget* top = window();
  return (top ? top->width() : width()) >= kTableFrom ? AdminCollectionViewMode::table : AdminCollectionViewMode::cards;
}

QString AdminSellersScreen::sectionKey() const {
  const QString prefix = effectiveViewMode() == AdminCollectionViewMode::table ? QStringLiteral("sellers_table_")
                                                                              : QStringLiteral("sellers_cards_");
  return prefix + m_search->appliedText() + QLatin1Char('_') + QString::number(m_refreshCount);
}

void AdminSellersScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_frame) buildFrame();
  syncSection();
}

void AdminSellersScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_frame) syncSection();
}

void AdminSellersScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) buildFrame();
}

void AdminSellersScreen::buildFrame() {
  m_section = nullptr;
  m_sectionBuiltFor.clear();
  m_frameArabic = prefersArabic(this);
  m_body = new QWidget;
  m_body->setObjectName(QStringLiteral("adminSellersBody"));
  auto* column = new QVBoxLayout(m_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  const ScreenNavigator* navigator = ScreenNavigator::of(this);
  const QString currentPath = navigator ? navigator->currentLocation() : QStringLiteral("/admin/sellers");
  QPointer<AdminSellersScreen> self(this);
  auto* tabs = new admin::AdminPeopleTabs(currentPath, [self](const QString& path) {
    if (!self || path.trimmed().isEmpty()) return;
    if (ScreenNavigator* nav = ScreenNavigator::of(self)) nav->go(path);
  }, m_body);
  tabs->setObjectName(QStringLiteral("adminSellersPeopleTabs"));
  column->addWidget(tabs);

  const admin::AdminSearchBar bar = admin::adminSearchBar(m_body, this, QStringLiteral("adminSellersSearch"), true);
  m_search->attach(bar.field, bar.clear);
  column->addWidget(bar.card);

  m_toggleHost = new QWidget(m_body);
  auto* toggleRow = new QHBoxLayout(m_toggleHost);
  toggleRow->setContentsMargins(0, 0, 0, 0);
  m_toggle = nullptr;
  column->addWidget(m_toggleHost);
  m_sectionHost = new QWidget(m_body);
  m_sectionLayout = new QVBoxLayout(m_sectionHost);
  m_sectionLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_sectionHost);
  column->addStretch(1);

  DashboardPage::Options options;
  options.title = text("Sellers", "البائعون");
  options.subtitle = text("Manage all approved sellers and monitor their performance.", "إدارة جميع البائعين المعتمدين ومتابعة أدائهم.");
  options.maxWidth = 1160;
  options.scrollable = true;
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto refreshing = self->handleRefresh();
    co_await std::move(refreshing);
  };
  replaceDashboardPageFrame(this, m_frame, m_body, std::move(options));
  syncSection();
}

void AdminSellersScreen::pickViewMode(AdminCollectionViewMode mode) {
  m_chosenMode = mode;
  syncSection();
}

QCoro::Task<void> AdminSellersScreen::handleRefresh() {
  if (m_pendingRefresh) m_pendingRefresh->complete();
  auto signal = std::make_shared<admin::AdminRefreshSignal>(*m_deps.time);
  m_pendingRefresh = signal;
  ++m_refreshCount;
  syncSection();
  auto waiting = admin::AdminRefreshSignal::wait(signal);
  co_await std::move(waiting);
}

void AdminSellersScreen::pageArrived() {
  if (m_pendingRefresh) {
    m_pendingRefresh->complete();
    m_pendingRefresh.reset();
  }
}

void AdminSellersScreen::syncToggle() {
  if (!m_toggleHost) return;
  const AdminCollectionViewMode mode = effectiveViewMode();
  if (m_toggle && isSelected(m_toggle->half(AdminCollectionViewMode::table)) == (mode == AdminCollectionViewMode::table)) return;
  QPointer<AdminSellersScreen> self(this);
  auto* toggle = new admin::AdminCollectionViewToggle(mode, [self](AdminCollectionViewMode picked) {
    if (self) self->pickViewMode(picked);
  }, m_toggleHost);
  toggle->setObjectName(QStringLiteral("adminSellersViewToggle"));
  toggle->setMaximumWidth(360);
  auto* row = static_cast<QHBoxLayout*>(m_toggleHost->layout());
  if (m_toggle) {
    row->removeWidget(m_toggle);
    m_toggle->hide();
    m_toggle->deleteLater();
  }
  row->insertWidget(0, toggle, 0, readingStart(this));
  if (row->count() == 1) row->addStretch(1);
  m_toggle = toggle;
}

void AdminSellersScreen::syncSection() {
  if (!m_sectionHost) return;
  syncToggle();
  const AdminCollectionViewMode mode = effectiveViewMode();
  const QString key = sectionKey();
  if (m_section && key == m_sectionBuiltFor) return;
  clearDashboardColumn(m_sectionLayout);
  m_sectionBuiltFor = key;
  QPointer<AdminSellersScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  const QString search = m_search->appliedText();
  admin::PageLoader<AdminSellerRow> loader = [http, search](int page) -> QCoro::Task<PagedResponse<std::vector<AdminSellerRow>>> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto loading = repository.fetchSellers(page, kPerPage, search);
    co_return co_await std::move(loading);
  };
  admin::PageListener<AdminSellerRow> arrived = [self](const PagedResponse<std::vector<AdminSellerRow>>&) {
    if (self) self->pageArrived();
  };
  const QString title = text("Sellers", "البائعون");
  if (mode == AdminCollectionViewMode::table) {
    admin::PagedTableOptions<AdminSellerRow> options;
    options.key = key;
    options.title = title;
    options.columns = {text("Seller ID", "معرف البائع"), text("Name", "الاسم"),         text("Email", "البريد الإلكتروني"),
                       text("Store", "المتجر"),          text("Products", "المنتجات"), text("Orders", "الطلبات"),
                       text("Status", "الحالة"),          text("Actions", "إجراءات")};
    options.loadPage = loader;
    options.onLoaded = arrived;
    options.rowBuilder = [self](const AdminSellerRow& row, admin::SectionRefresh refresh) {
      return self ? self->tableCells(row, std::move(refresh)) : QList<QWidget*>();
    };
    m_section = new admin::PagedTableSection<AdminSellerRow>(std::move(options), *m_deps.time, m_sectionHost);
  } else {
    admin::PagedCardsOptions<AdminSellerRow> options;
    options.key = key;
    options.title = title;
    options.loadPage = loader;
    options.onLoaded = arrived;
    options.wideColumnCount = 3;
    options.itemBuilder = [self](QWidget* parent, const AdminSellerRow& row, admin::SectionRefresh refresh) -> QWidget* {
      return self ? self->sellerCard(parent, row, std::move(refresh)) : nullptr;
    };
    m_section = new admin::PagedCardsSection<AdminSellerRow>(std::move(options), *m_deps.time, m_sectionHost);
  }
  m_section->setObjectName(QStringLiteral("adminSellersSection"));
  m_sectionLayout->addWidget(m_section);
  m_section->show();
}

// ---- Rows --------------------------------------------------------------------------------------

QList<QWidget*> AdminSellersScreen::rowActions(const AdminSellerRow& row, admin::SectionRefresh refresh) {
  const auto button = [](const char* name, const QString& label, const char* icon, const KivoColor& ink) {
    auto* made = new QPushButton(label);
    made->setObjectName(QString::fromLatin1(name));
    made->setAutoDefault(false);
    setRole(made, KivoRole::outlinedButton, std::nullopt, KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12});
    made->setIcon(iconFor(QString::fromLatin1(icon), 16, ink));
    return made;
  };
  const bool blocked = admin::deliveryStatusBlocked(row.status);
  QPushButton* view = button("adminSellerView", text("View", "عرض"), "open_in_new", KivoColor::primaryText());
  QPushButton* block = blocked ? button("adminSellerUnblock", text("Unblock", "إلغاء الحظر"), "lock_open", KivoColor::primaryText())
                               : button("adminSellerBlock", text("Block", "حظر"), "block", KivoColor::primaryText());
  QPushButton* remove = button("adminSellerDelete", text("Delete", "حذف"), "delete", KivoColor::error());
  setLook(remove, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(),
                           .side = KivoColor::error().at(0.5), .shape = KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12}});
  for (QPushButton* made : {view, block, remove}) made->setProperty("sellerRowId", row.id);
  QPointer<AdminSellersScreen> self(this);
  const QString path = QStringLiteral("/admin/sellers/") + row.id;
  connect(view, &QPushButton::clicked, this, [self, path] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(path);
  });
  connect(block, &QPushButton::clicked, this, [self, row, refresh, blocked] {
    if (!self) return;
    if (blocked) {
      runDetached(self->unblockSeller(row, refresh));
    } else {
      runDetached(self->blockSeller(row, refresh));
    }
  });
  connect(remove, &QPushButton::clicked, this, [self, row, refresh] {
    if (self) runDetached(self->deleteSeller(row, refresh));
  });
  return {view, block, remove};
}

QList<QWidget*> AdminSellersScreen::tableCells(const AdminSellerRow& row, admin::SectionRefresh refresh) {
  QList<QWidget*> cells;
  // Badges keep their one-line width; the table scrolls sideways rather than wrap an id.
  const auto badge = [](const QString& shown, admin::AdminBadgeLook look) {
    auto* made = new admin::AdminBadge(shown, std::move(look));
    made->setMinimumWidth(made->sizeHint().width());
    return made;
  };
  cells << badge(row.id, {.background = KivoColor::primary().at(0.10), .foreground = KivoColor::primaryText(), .outlined = true});
  cells << new admin::AdminTextCell(row.name, 180, {.bold = true});
  cells << new admin::AdminTextCell(row.email, 220, {.ltr = true, .fontWeight = 600});
  cells << new admin::AdminTextCell(row.storeName, 180, {.fontWeight = 600});
  cells << badge(QString::number(row.products), {});
  cells << badge(QString::number(row.orders), {});
  QWidget* status = badge(row.status, {.outlined = true});
  status->setObjectName(QStringLiteral("adminSellerStatusBadge"));
  cells << status;
  cells << new admin::AdminActionBar(rowActions(row, std::move(refresh)), 290);
  return cells;
}

QWidget* AdminSellersScreen::sellerCard(QWidget* parent, const AdminSellerRow& row, admin::SectionRefresh refresh) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* name = new ClampedTextLabel(row.name, 1, content);
  name->setObjectName(QStringLiteral("adminSellerCardName"));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 15});
  auto* status = new QLabel(row.status, content);
  status->setObjectName(QStringLiteral("adminSellerCardStatus"));
  setRole(status, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 12});
  column->addWidget(new admin::AdminCardSplit(340, name, status, false, content));
  column->addWidget(admin::adminCardField(content, text("Seller ID", "معرف البائع"), row.id, true));
  column->addWidget(admin::adminCardField(content, text("Email", "البريد الإلكتروني"), row.email, true));
  column->addWidget(admin::adminCardField(content, text("Store", "المتجر"), row.storeName));
  QWidget* products = admin::adminCardField(content, text("Products", "المنتجات"), QString::number(row.products), true);
  QWidget* orders = admin::adminCardField(content, text("Orders", "الطلبات"), QString::number(row.orders), true);
  column->addWidget(new admin::AdminCardSplit(420, products, orders, true, content));
  column->addWidget(new admin::AdminActionBar(rowActions(row, std::move(refresh)), 360));
  auto* card = new admin::AdminItemCard(content, std::nullopt, parent);
  card->setObjectName(QStringLiteral("adminSellerCard"));
  return card;
}

// ---- Actions -----------------------------------------------------------------------------------

QCoro::Task<void> AdminSellersScreen::runRowAction(QString rowId, std::function<QCoro::Task<void>()> send,
                                                   admin::SectionRefresh refresh) {
  QPointer<AdminSellersScreen> self(this);
  if (m_busyRows.contains(rowId)) co_return;
  m_busyRows.insert(rowId);
  const AdminScreenDeps deps = m_deps;
  try {
    auto running = admin::runWithLoadingDialog<void>(this, send);
    co_await std::move(running);
    if (!self) co_return;
    self->m_busyRows.remove(rowId);
    if (refresh) refresh();
  } catch (...) {
    if (self) {
      self->m_busyRows.remove(rowId);
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps);
    }
  }
}

QCoro::Task<void> AdminSellersScreen::blockSeller(AdminSellerRow row, admin::SectionRefresh refresh) {
  QPointer<AdminSellersScreen> self(this);
  const std::int64_t id = admin_json::parseNumericId(row.id);
  // An id without digits would block seller 0.
  if (id == 0) {
    admin::showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), m_deps);
    co_return;
  }
  if (m_busyRows.contains(row.id)) co_return;
  auto asking = admin::promptBlockOptions(this, row.name);
  const std::optional<admin::BlockOptions> choice = co_await std::move(asking);
  if (!choice || !self) co_return;
  KivoHttpClient* http = self->m_deps.http;
  const admin::BlockOptions options = *choice;
  const std::function<QCoro::Task<void>()> send = [http, id, options]() -> QCoro::Task<void> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto blocking = repository.blockSeller(id, options.permanent, options.reason, options.until);
    co_await std::move(blocking);
  };
  auto running = self->runRowAction(row.id, send, refresh);
  co_await std::move(running);
}

QCoro::Task<void> AdminSellersScreen::unblockSeller(AdminSellerRow row, admin::SectionRefresh refresh) {
  const std::int64_t id = admin_json::parseNumericId(row.id);
  if (id == 0) {
    admin::showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), m_deps);
    co_return;
  }
  KivoHttpClient* http = m_deps.http;
  const std::function<QCoro::Task<void>()> send = [http, id]() -> QCoro::Task<void> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto unblocking = repository.unblockSeller(id);
    co_await std::move(unblocking);
  };
  auto running = runRowAction(row.id, send, refresh);
  co_await std::move(running);
}

QCoro::Task<void> AdminSellersScreen::deleteSeller(AdminSellerRow row, admin::SectionRefresh refresh) {
  QPointer<AdminSellersScreen> self(this);
  const std::int64_t id = admin_json::parseNumericId(row.id);
  if (id == 0) {
    admin::showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), m_deps);
    co_return;
  }
  if (m_busyRows.contains(row.id)) co_return;
  const QString message = pickText(this, QStringLiteral("Delete ") + row.name + QStringLiteral("? This cannot be undone."),
                                   QStringLiteral("حذف ") + row.name + QStringLiteral("؟ لا يمكن التراجع عن ذلك."));
  auto asking = admin::confirm(this, text("Delete seller", "حذف البائع"), message, text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !self) co_return;
  KivoHttpClient* http = self->m_deps.http;
  const std::function<QCoro::Task<void>()> send = [http, id]() -> QCoro::Task<void> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto deleting = repository.deleteSeller(id);
    co_await std::move(deleting);
  };
  auto running = self->runRowAction(row.id, send, refresh);
  co_await std::move(running);
}

}  // namespace kivo
