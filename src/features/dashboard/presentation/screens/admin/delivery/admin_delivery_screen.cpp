#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_rules.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_refresh_signal.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

using admin::AdminCollectionViewMode;

namespace {

const KivoColor& partnersRed() {
  static const KivoColor color = KivoColor::fixed(QColor(0xDC, 0x26, 0x26));
  return color;
}
const KivoColor& partnersOrange() {
  static const KivoColor color = KivoColor::fixed(QColor(0xEA, 0x58, 0x0C));
  return color;
}

// The card's title row: the name and the status side by side, stacked when the card is narrower
// than 340 (it pads its content by 14 on each side).
class AdminPartnerCardTitle : public QWidget {
public:
  AdminPartnerCardTitle(QWidget* name, QWidget* status, QWidget* parent)
      : QWidget(parent), m_status(status), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    m_layout->addWidget(name, 1);
    m_layout->addWidget(status, 0, Qt::AlignTop);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const bool stacked = width() + 28 < AdminDeliveryScreen::kCardsStackBelow;
    const auto direction = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_layout->direction() == direction) return;
    m_layout->setDirection(direction);
    m_layout->setAlignment(m_status, stacked ? (readingStart(this) | Qt::AlignTop) : Qt::AlignTop);
  }

private:
  QWidget* m_status;
  QBoxLayout* m_layout;
};

QString partnersUnexpected(const QWidget* context) { return pickText(context, QStringLiteral("Unexpected error"), QStringLiteral("خطأ غير متوقع")); }

}  // namespace

AdminDeliveryScreen::AdminDeliveryScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminDeliveryScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QPointer<AdminDeliveryScreen> self(this);
  m_searchTimer = m_deps.time->createTimer(false, [self] {
    if (self) self->applySearchNow();
  });
  // A first fleet load that failed is tried again when the look changes.
  onThemeChange(this, [self] {
    if (self) self->retryFirstFleetLoad();
  });
}

AdminDeliveryScreen::~AdminDeliveryScreen() {
  if (m_searchTimer) m_searchTimer->stop();
  if (m_pendingRefresh) m_pendingRefresh->complete();
}

QString AdminDeliveryScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

DashboardPage* AdminDeliveryScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

AdminCollectionViewMode AdminDeliveryScreen::effectiveViewMode() const {
  if (m_chosenMode) return *m_chosenMode;
  const QWidget* top = window();
  return (top ? top->width() : width()) >= kTableFrom ? AdminCollectionViewMode::table : AdminCollectionViewMode::cards;
}

QString AdminDeliveryScreen::sectionKey() const {
  const QString prefix = effectiveViewMode() == AdminCollectionViewMode::table ? QStringLiteral("delivery_table_")
                                                                              : QStringLiteral("delivery_cards_");
  return prefix + m_search + QLatin1Char('_') + m_status + QLatin1Char('_') + QString::number(m_reloadCounter);
}

void AdminDeliveryScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_frame) {
    buildFrame();
    runDetached(loadFleetMap());
  }
  syncSection();
}

void AdminDeliveryScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!m_frame) return;
  syncSection();
  retryFirstFleetLoad();
}

void AdminDeliveryScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange || !m_frame) return;
  if (prefersArabic(this) != m_frameArabic) buildFrame();
  retryFirstFleetLoad();
}

void AdminDeliveryScreen::retryFirstFleetLoad() {
  if (m_frame && !m_fleetMap && !m_fleetLoading) runDetached(loadFleetMap());
}

void AdminDeliveryScreen::buildFrame() {
  const QString typed = m_searchField ? m_searchField->text() : QString();
  if (m_body) {
    // The whole body is built again in the new language; the state stays.
    m_section = nullptr;
    m_sectionBuiltFor.clear();
  }
  m_frameArabic = prefersArabic(this);
  m_body = new QWidget;
  m_body->setObjectName(QStringLiteral("adminDeliveryBody"));
  m_bodyLayout = new QVBoxLayout(m_body);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  m_bodyLayout->setSpacing(12);

  const ScreenNavigator* navigator = ScreenNavigator::of(this);
  const QString currentPath = navigator ? navigator->currentLocation() : QStringLiteral("/admin/delivery");
  QPointer<AdminDeliveryScreen> self(this);
  auto* tabs = new admin::AdminPeopleTabs(currentPath, [self, currentPath](const QString& path) {
    if (!self || path.trimmed().isEmpty()) return;
    if (ScreenNavigator* nav = ScreenNavigator::of(self)) nav->go(path);
  }, m_body);
  tabs->setObjectName(QStringLiteral("adminDeliveryPeopleTabs"));
  m_bodyLayout->addWidget(tabs);
  m_bodyLayout->addWidget(buildSearchCard(m_body));
  m_fleetHost = new QWidget(m_body);
  m_fleetHost->setObjectName(QStringLiteral("adminDeliveryFleetHost"));
  m_fleetLayout = new QVBoxLayout(m_fleetHost);
  m_fleetLayout->setContentsMargins(0, 0, 0, 0);
  m_bodyLayout->addWidget(m_fleetHost);
  m_bodyLayout->addWidget(buildStatusChips(m_body));
  m_toggleHost = new QWidget(m_body);
  auto* toggleRow = new QHBoxLayout(m_toggleHost);
  toggleRow->setContentsMargins(0, 0, 0, 0);
  m_toggle = nullptr;
  m_bodyLayout->addWidget(m_toggleHost);
  m_sectionHost = new QWidget(m_body);
  m_sectionLayout = new QVBoxLayout(m_sectionHost);
  m_sectionLayout->setContentsMargins(0, 0, 0, 0);
  m_bodyLayout->addWidget(m_sectionHost);
  m_bodyLayout->addStretch(1);

  DashboardPage::Options options;
  options.title = text("Delivery partners", "مندوبي التوصيل");
  options.subtitle = text("Manage delivery partners and monitor availability.", "إدارة مندوبي التوصيل ومتابعة التوفر.");
  options.maxWidth = 1160;
  options.scrollable = true;
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto refreshing = self->handleRefresh();
    co_await std::move(refreshing);
  };
  replaceDashboardPageFrame(this, m_frame, m_body, std::move(options));
  if (!typed.isEmpty()) {
    const QSignalBlocker quiet(m_searchField);
    m_searchField->setText(typed);
  }
  syncClearButton();
  syncChips();
  renderFleetPanel();
  syncSection();
}

QWidget* AdminDeliveryScreen::buildSearchCard(QWidget* parent) {
  const admin::AdminSearchBar bar = admin::adminSearchBar(parent, this, QStringLiteral("adminDeliverySearch"), true);
  m_searchField = bar.field;
  m_clearButton = bar.clear;
  GlassCard* card = bar.card;
  QPointer<AdminDeliveryScreen> self(this);
  connect(m_searchField, &QLineEdit::textChanged, this, [self] {
    if (!self) return;
    self->m_searchTimer->stop();
    self->m_searchTimer->start(kSearchDelay);
  });
  connect(m_searchField, &QLineEdit::returnPressed, this, [self] {
    // The keyboard's search key applies what is typed at once.
    if (!self) return;
    self->m_searchTimer->stop();
    self->applySearchNow();
  });
  connect(m_clearButton, &QToolButton::clicked, this, [self] {
    if (self) self->clearSearch();
  });
  return card;
}

QWidget* AdminDeliveryScreen::buildStatusChips(QWidget* parent) {
  auto* chipRow = new QWidget;
  auto* chipLayout = new QHBoxLayout(chipRow);
  chipLayout->setContentsMargins(0, 0, 0, 0);
  chipLayout->setSpacing(8);
  m_chipButtons.clear();
  QPointer<AdminDeliveryScreen> self(this);
  for (const admin::DeliveryStatusChip& chip : admin::deliveryStatusChips()) {
    const QString key = QString::fromLatin1(chip.key);
    auto* button = new QPushButton(QString::fromUtf8(chip.label), chipRow);
    button->setObjectName(QStringLiteral("adminDeliveryStatus_") + key);
    button->setProperty("statusKey", key);
    button->setAutoDefault(false);
    setRole(button, KivoRole::chip);
    connect(button, &QPushButton::clicked, this, [self, key] {
      if (self) self->setStatus(key);
    });
    chipLayout->addWidget(button);
    m_chipButtons << button;
  }
  chipLayout->addStretch(1);
  auto* chips = new admin::AdminSidewaysScroll(chipRow, parent);
  chips->setObjectName(QStringLiteral("adminDeliveryChips"));
  return chips;
}

void AdminDeliveryScreen::syncChips() {
  for (QPushButton* chip : m_chipButtons) setSelected(chip, chip->property("statusKey").toString() == m_status);
}

void AdminDeliveryScreen::syncClearButton() {
  if (m_clearButton) m_clearButton->setVisible(!m_search.isEmpty());
}

void AdminDeliveryScreen::applySearchNow() {
  if (!m_searchField) return;
  const QString trimmed = m_searchField->text().trimmed();
  if (trimmed == m_search) return;
  m_search = trimmed;
  syncClearButton();
  syncSection();
}

void AdminDeliveryScreen::clearSearch() {
  if (m_searchField) {
    const QSignalBlocker quiet(m_searchField);
    m_searchField->clear();
  }
  m_searchTimer->stop();
  if (m_search.isEmpty()) return;
  m_search.clear();
  syncClearButton();
  syncSection();
}

void AdminDeliveryScreen::setStatus(const QString& status) {
  // Every press starts the list again, the selected chip's too.
  m_status = status;
  ++m_reloadCounter;
  syncChips();
  syncSection();
}

void AdminDeliveryScreen::pickViewMode(AdminCollectionViewMode mode) {
  m_chosenMode = mode;
  syncSection();
}

QCoro::Task<void> AdminDeliveryScreen::handleRefresh() {
  if (m_pendingRefresh) m_pendingRefresh->complete();
  auto signal = std::make_shared<admin::AdminRefreshSignal>(*m_deps.time);
  m_pendingRefresh = signal;
  ++m_reloadCounter;
  syncSection();
  auto waiting = admin::AdminRefreshSignal::wait(signal);
  co_await std::move(waiting);
}

void AdminDeliveryScreen::pageArrived() {
  if (m_pendingRefresh) {
    m_pendingRefresh->complete();
    m_pendingRefresh.reset();
  }
}

void AdminDeliveryScreen::syncToggle() {
  if (!m_toggleHost) return;
  const AdminCollectionViewMode mode = effectiveViewMode();
  if (m_toggle && isSelected(m_toggle->half(AdminCollectionViewMode::table)) == (mode == AdminCollectionViewMode::table)) return;
  QPointer<AdminDeliveryScreen> self(this);
  auto* toggle = new admin::AdminCollectionViewToggle(mode, [self](AdminCollectionViewMode picked) {
    if (self) self->pickViewMode(picked);
  }, m_toggleHost);
  toggle->setObjectName(QStringLiteral("adminDeliveryViewToggle"));
  toggle->setMaximumWidth(360);
  auto* row = static_cast<QHBoxLayout*>(m_toggleHost->layout());
  if (m_toggle) {
    row->removeWidget(m_toggle);
    m_toggle->hide();
    m_toggle->deleteLater();
  }
  row->addWidget(toggle, 0, readingStart(this));
  row->addStretch(1);
  m_toggle = toggle;
}

void AdminDeliveryScreen::syncSection() {
  if (!m_sectionHost) return;
  syncToggle();
  const AdminCollectionViewMode mode = effectiveViewMode();
  const QString key = sectionKey();
  if (m_section && key == m_sectionBuiltFor) return;
  clearDashboardColumn(m_sectionLayout);
  m_sectionBuiltFor = key;
  QPointer<AdminDeliveryScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  const QString search = m_search;
  const QString status = m_status;
  admin::PageLoader<AdminDeliveryRow> loader = [http, search, status](int page) -> QCoro::Task<PagedResponse<std::vector<AdminDeliveryRow>>> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto loading = repository.fetchDelivery(page, kPerPage, search, status);
    co_return co_await std::move(loading);
  };
  admin::PageListener<AdminDeliveryRow> arrived = [self](const PagedResponse<std::vector<AdminDeliveryRow>>&) {
    if (self) self->pageArrived();
  };
  const QString title = text("Delivery partners", "مندوبي التوصيل");
  if (mode == AdminCollectionViewMode::table) {
    admin::PagedTableOptions<AdminDeliveryRow> options;
    options.key = key;
    options.title = title;
    options.columns = {text("Delivery ID", "معرف المندوب"), text("Name", "الاسم"), text("Phone", "الهاتف"),
                       text("Region", "المنطقة"),           text("Active orders", "طلبات نشطة"), QStringLiteral("عهدة الكاش"),
                       text("Status", "الحالة"),            text("Actions", "إجراءات")};
    options.loadPage = loader;
    options.onLoaded = arrived;
    options.rowBuilder = [self](const AdminDeliveryRow& row, admin::SectionRefresh refresh) {
      return self ? self->tableCells(row, std::move(refresh)) : QList<QWidget*>();
    };
    m_section = new admin::PagedTableSection<AdminDeliveryRow>(std::move(options), *m_deps.time, m_sectionHost);
  } else {
    admin::PagedCardsOptions<AdminDeliveryRow> options;
    options.key = key;
    options.title = title;
    options.loadPage = loader;
    options.onLoaded = arrived;
    options.wideColumnCount = 3;
    options.itemBuilder = [self](QWidget* parent, const AdminDeliveryRow& row, admin::SectionRefresh refresh) -> QWidget* {
      return self ? self->partnerCard(parent, row, std::move(refresh)) : nullptr;
    };
    m_section = new admin::PagedCardsSection<AdminDeliveryRow>(std::move(options), *m_deps.time, m_sectionHost);
  }
  m_section->setObjectName(QStringLiteral("adminDeliverySection"));
  m_sectionLayout->addWidget(m_section);
  m_section->show();
}

// ---- Rows --------------------------------------------------------------------------------------

QList<QWidget*> AdminDeliveryScreen::rowActions(const AdminDeliveryRow& row, admin::SectionRefresh refresh, QWidget* parent) {
  const auto button = [parent](const char* name, const QString& label, const char* icon, const KivoColor& ink) {
    auto* made = new QPushButton(label, parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setAutoDefault(false);
    setRole(made, KivoRole::outlinedButton, std::nullopt, KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12});
    made->setIcon(iconFor(QString::fromLatin1(icon), 16, ink));
    return made;
  };
  const bool blocked = admin::deliveryStatusBlocked(row.status);
  QPushButton* view = button("adminDeliveryView", text("View", "عرض"), "open_in_new", KivoColor::primaryText());
  QPushButton* block = blocked ? button("adminDeliveryUnblock", text("Unblock", "إلغاء الحظر"), "lock_open", KivoColor::primaryText())
                               : button("adminDeliveryBlock", text("Block", "حظر"), "block", KivoColor::primaryText());
  QPushButton* remove = button("adminDeliveryDelete", text("Delete", "حذف"), "delete", KivoColor::error());
  setLook(remove, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(),
                           .side = KivoColor::error().at(0.5), .shape = KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12}});
  for (QPushButton* made : {view, block, remove}) made->setProperty("deliveryRowId", row.id);
  QPointer<AdminDeliveryScreen> self(this);
  const QString path = QStringLiteral("/admin/delivery/") + row.id;
  connect(view, &QPushButton::clicked, this, [self, path] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(path);
  });
  connect(block, &QPushButton::clicked, this, [self, row, refresh, blocked] {
    if (!self) return;
    if (blocked) {
      runDetached(self->unblockPartner(row, refresh));
    } else {
      runDetached(self->blockPartner(row, refresh));
    }
  });
  connect(remove, &QPushButton::clicked, this, [self, row, refresh] {
    if (self) runDetached(self->deletePartner(row, refresh));
  });
  return {view, block, remove};
}

QList<QWidget*> AdminDeliveryScreen::tableCells(const AdminDeliveryRow& row, admin::SectionRefresh refresh) {
  QList<QWidget*> cells;
  // Badges keep their one-line width; the table scrolls sideways rather than wrap an id.
  const auto badge = [](const QString& shown, admin::AdminBadgeLook look) {
    auto* made = new admin::AdminBadge(shown, std::move(look));
    made->setMinimumWidth(made->sizeHint().width());
    return made;
  };
  cells << badge(row.id, {.background = KivoColor::primary().at(0.10), .foreground = KivoColor::primaryText(), .outlined = true});
  cells << new admin::AdminTextCell(row.name, 180, {.bold = true});
  cells << new admin::AdminTextCell(row.phone, 150, {.ltr = true});
  cells << new admin::AdminTextCell(row.region, 140);
  cells << badge(QString::number(row.activeOrders), {});
  const QString custody = admin::deliveryCashCustodyText(row.cashOnHand, row.cashOverLimit);
  QWidget* cash = row.cashOverLimit ? badge(custody, {.background = partnersRed().at(0.12), .foreground = partnersRed()}) : badge(custody, {});
  cash->setObjectName(QStringLiteral("adminDeliveryCash"));
  cells << cash;
  QWidget* status = badge(row.status, {.outlined = true});
  status->setObjectName(QStringLiteral("adminDeliveryStatusBadge"));
  cells << status;
  cells << new admin::AdminActionBar(rowActions(row, std::move(refresh), nullptr), 290);
  return cells;
}

QWidget* AdminDeliveryScreen::partnerCard(QWidget* parent, const AdminDeliveryRow& row, admin::SectionRefresh refresh) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* name = new ClampedTextLabel(row.name, 1, content);
  name->setObjectName(QStringLiteral("adminDeliveryCardName"));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 15});
  auto* status = new admin::AdminBadge(row.status, {.outlined = true}, content);
  status->setObjectName(QStringLiteral("adminDeliveryCardStatus"));
  column->addWidget(new AdminPartnerCardTitle(name, status, content));
  column->addWidget(admin::adminCardField(content, text("Delivery ID", "معرف المندوب"), row.id, true));
  column->addWidget(admin::adminCardField(content, text("Phone", "الهاتف"), row.phone, true));
  column->addWidget(admin::adminCardField(content, text("Region", "المنطقة"), row.region));
  column->addWidget(admin::adminCardField(content, text("Active orders", "طلبات نشطة"), QString::number(row.activeOrders), true));
  QWidget* cash = admin::adminCardField(content, QStringLiteral("عهدة الكاش"),
                                        admin::deliveryCashCustodyText(row.cashOnHand, row.cashOverLimit), false);
  cash->setObjectName(QStringLiteral("adminDeliveryCardCash"));
  // The Arabic caption starts where the other captions of the card do.
  if (auto* caption = cash->findChild<QLabel*>(QStringLiteral("adminCardFieldLabel"))) caption->setAlignment(readingStart(this));
  column->addWidget(cash);
  column->addWidget(new admin::AdminActionBar(rowActions(row, std::move(refresh), nullptr), 360));
  auto* card = new admin::AdminItemCard(content, std::nullopt, parent);
  card->setObjectName(QStringLiteral("adminDeliveryCard"));
  return card;
}

QCoro::Task<void> AdminDeliveryScreen::runRowAction(QString rowId, std::function<QCoro::Task<void>()> send,
                                                    admin::SectionRefresh refresh) {
  QPointer<AdminDeliveryScreen> self(this);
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

QCoro::Task<void> AdminDeliveryScreen::blockPartner(AdminDeliveryRow row, admin::SectionRefresh refresh) {
  QPointer<AdminDeliveryScreen> self(this);
  const std::int64_t id = admin_json::parseNumericId(row.id);
  // An id without digits would block partner 0.
  if (id == 0) {
    admin::showAdminSnack(this, partnersUnexpected(this), m_deps);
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
    auto blocking = repository.blockDelivery(id, options.permanent, options.reason, options.until);
    co_await std::move(blocking);
  };
  auto running = self->runRowAction(row.id, send, refresh);
  co_await std::move(running);
}

QCoro::Task<void> AdminDeliveryScreen::unblockPartner(AdminDeliveryRow row, admin::SectionRefresh refresh) {
  const std::int64_t id = admin_json::parseNumericId(row.id);
  if (id == 0) {
    admin::showAdminSnack(this, partnersUnexpected(this), m_deps);
    co_return;
  }
  KivoHttpClient* http = m_deps.http;
  const std::function<QCoro::Task<void>()> send = [http, id]() -> QCoro::Task<void> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto unblocking = repository.unblockDelivery(id);
    co_await std::move(unblocking);
  };
  auto running = runRowAction(row.id, send, refresh);
  co_await std::move(running);
}

QCoro::Task<void> AdminDeliveryScreen::deletePartner(AdminDeliveryRow row, admin::SectionRefresh refresh) {
  QPointer<AdminDeliveryScreen> self(this);
  const std::int64_t id = admin_json::parseNumericId(row.id);
  if (id == 0) {
    admin::showAdminSnack(this, partnersUnexpected(this), m_deps);
    co_return;
  }
  if (m_busyRows.contains(row.id)) co_return;
  const QString message = pickText(this, QStringLiteral("Delete ") + row.name + QStringLiteral("? This cannot be undone."),
                                   QStringLiteral("حذف ") + row.name + QStringLiteral("؟ لا يمكن التراجع عن ذلك."));
  auto asking = admin::confirm(this, text("Delete delivery partner", "حذف مندوب التوصيل"), message, text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !self) co_return;
  KivoHttpClient* http = self->m_deps.http;
  const std::function<QCoro::Task<void>()> send = [http, id]() -> QCoro::Task<void> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto deleting = repository.deleteDelivery(id);
    co_await std::move(deleting);
  };
  auto running = self->runRowAction(row.id, send, refresh);
  co_await std::move(running);
}

// ---- Fleet panel -------------------------------------------------------------------------------

QCoro::Task<void> AdminDeliveryScreen::loadFleetMap() {
  QPointer<AdminDeliveryScreen> self(this);
  const quint64 number = ++m_fleetLoadNumber;
  m_fleetLoading = true;
  renderFleetPanel();
  KivoHttpClient* http = m_deps.http;
  std::optional<Json> received;
  try {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto loading = repository.fetchDeliveryFleetMap();
    received = co_await std::move(loading);
  } catch (...) {
    received.reset();
  }
  // The newest started load speaks; an older answer, arriving late, changes nothing.
  if (!self || number != self->m_fleetLoadNumber) co_return;
  self->m_fleetLoading = false;
  if (received) self->m_fleetMap = std::move(received);
  self->renderFleetPanel();
}

void AdminDeliveryScreen::renderFleetPanel() {
  if (!m_fleetLayout) return;
  clearDashboardColumn(m_fleetLayout);
  m_fleetHost->setVisible(m_fleetMap.has_value());
  if (!m_fleetMap) {
    emit fleetPanelChanged();
    return;
  }
  const Json& map = *m_fleetMap;
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(14, 12, 14, 12), .borderRadius = 18}, m_fleetHost);
  card->setObjectName(QStringLiteral("adminDeliveryFleetPanel"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(new KivoIconLabel(QStringLiteral("hub"), 22, KivoColor::primary(), card), 0, Qt::AlignTop);
  auto* summary = new QLabel(admin::fleetSummaryLine(admin::fleetSummaryOf(map)), card);
  summary->setObjectName(QStringLiteral("adminDeliveryFleetSummary"));
  summary->setWordWrap(true);
  setRole(summary, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  top->addWidget(summary, 1);
  auto* refresh = new QToolButton(card);
  refresh->setObjectName(QStringLiteral("adminDeliveryFleetRefresh"));
  refresh->setIcon(iconFor(QStringLiteral("refresh"), 20, KivoColor::primaryText()));
  refresh->setToolTip(QStringLiteral("تحديث الأسطول"));
  refresh->setAccessibleName(QStringLiteral("تحديث الأسطول"));
  QPointer<AdminDeliveryScreen> self(this);
  connect(refresh, &QToolButton::clicked, this, [self] {
    if (self) runDetached(self->loadFleetMap());
  });
  top->addWidget(refresh, 0, Qt::AlignTop);
  column->addLayout(top);

  const std::vector<Json> waiting = admin::fleetObjects(map, "unassigned_orders");
  if (!waiting.empty()) {
    auto* line = new QLabel(admin::fleetWaitingLine(waiting.size()), card);
    line->setObjectName(QStringLiteral("adminDeliveryFleetWaiting"));
    setLook(line, KivoLook{.role = KivoRole::tintedText, .tint = partnersOrange(), .shape = KivoShape{.weight = 700, .pixelSize = 13}});
    column->addWidget(line);
    auto* chipRow = new QWidget;
    auto* chips = new QHBoxLayout(chipRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    for (std::size_t i = 0; i < std::min(waiting.size(), admin::kFleetOrderChips); ++i) {
      const Json& order = waiting[i];
      const std::int64_t orderId = admin::fleetEntryId(order).value_or(0);
      auto* chip = new QPushButton(admin::bidiLtr(admin::fleetOrderChipText(order)), chipRow);
      chip->setObjectName(QStringLiteral("adminDeliveryFleetOrder"));
      chip->setProperty("orderId", qint64(orderId));
      // "#id • store (city) • minutes" reads from the left in both languages.
      chip->setLayoutDirection(Qt::LeftToRight);
      chip->setAutoDefault(false);
      chip->setIcon(iconFor(QStringLiteral("local_shipping"), 16, partnersOrange()));
      setRole(chip, KivoRole::tonalButton, partnersOrange(),
              KivoShape{.radius = 999, .padding = QMargins(12, 6, 12, 6), .weight = 700, .pixelSize = 12});
      // An order without a number cannot be assigned; one on its way to a driver is assigned once.
      chip->setEnabled(orderId > 0 && !m_assigning.contains(orderId));
      connect(chip, &QPushButton::clicked, this, [self, orderId] {
        if (self) runDetached(self->assignOrderToDriver(orderId));
      });
      chips->addWidget(chip);
    }
    chips->addStretch(1);
    auto* scroller = new admin::AdminSidewaysScroll(chipRow, card);
    scroller->setObjectName(QStringLiteral("adminDeliveryFleetOrders"));
    column->addWidget(scroller);
  }
  m_fleetLayout->addWidget(card);
  card->show();
  emit fleetPanelChanged();
}

QCoro::Task<void> AdminDeliveryScreen::assignOrderToDriver(std::int64_t orderId) {
  QPointer<AdminDeliveryScreen> self(this);
  if (orderId <= 0 || m_assigning.contains(orderId)) co_return;
  const std::vector<Json> drivers = m_fleetMap ? admin::fleetObjects(*m_fleetMap, "drivers") : std::vector<Json>();
  if (drivers.empty()) {
    admin::showAdminSnack(this, QStringLiteral("لا يوجد مناديب نشطون متاحون حالياً"), m_deps, kAssignSnack);
    co_return;
  }
  auto* dialog = new KivoDialog(this, KivoDialogOptions{.maxWidth = 520, .minWidth = 340});
  dialog->setObjectName(QStringLiteral("adminAssignDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setTitle(QStringLiteral("إسناد الطلب #") + admin::bidiLtr(QString::number(orderId)) + QStringLiteral(" لمندوب"));
  auto* label = new QLabel(QStringLiteral("اختر المندوب"), dialog);
  setRole(label, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  dialog->body()->addWidget(label);
  auto* choice = new QComboBox(dialog);
  choice->setObjectName(QStringLiteral("adminAssignDriver"));
  choice->setAccessibleName(QStringLiteral("اختر المندوب"));
  choice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  choice->setMinimumContentsLength(24);
  choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  for (const Json& driver : drivers) {
    const std::optional<std::int64_t> id = admin::fleetEntryId(driver);
    choice->addItem(admin::fleetDriverEntryText(driver), id ? QVariant(qint64(*id)) : QVariant());
  }
  choice->setCurrentIndex(0);
  label->setBuddy(choice);
  dialog->body()->addWidget(choice);
  auto picked = std::make_shared<std::optional<std::int64_t>>();
  dialog->addButton(QStringLiteral("إلغاء"), KivoDialog::Reject, QStringLiteral("adminAssignCancel"));
  QPushButton* confirm = dialog->addButton(QStringLiteral("إسناد الآن"), KivoDialog::Neutral, QStringLiteral("adminAssignConfirm"));
  setRole(confirm, KivoRole::filledButton);
  confirm->setDefault(true);
  connect(confirm, &QPushButton::clicked, dialog, [dialog, choice, picked] {
    const QVariant data = choice->currentData();
    if (data.isValid()) *picked = data.toLongLong();
    dialog->accept();
  });
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  if (result != QDialog::Accepted || !picked->has_value() || !self) co_return;
  if (self->m_assigning.contains(orderId)) co_return;
  self->m_assigning.insert(orderId);
  self->renderFleetPanel();
  const AdminScreenDeps deps = self->m_deps;
  const QString driverId = QString::number(**picked);
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto assigning = repository.assignOrderDelivery(driverId, QString::number(orderId));
    co_await std::move(assigning);
    if (!self) co_return;
    self->m_assigning.remove(orderId);
    auto reloading = self->loadFleetMap();
    co_await std::move(reloading);
    if (!self) co_return;
    ++self->m_reloadCounter;
    self->syncSection();
    showKivoSnackBar(self, QStringLiteral("تم إسناد الطلب للمندوب بنجاح ✓"), std::nullopt, {}, kAssignSnack,
                     KivoSnackBarTone::success, *deps.time);
  } catch (...) {
    if (self) {
      self->m_assigning.remove(orderId);
      self->renderFleetPanel();
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps, kAssignSnack);
    }
  }
}

}  // namespace kivo
