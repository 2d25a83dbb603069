#include "features/dashboard/presentation/screens/admin/people/admin_customers_screen.h"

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
#include "features/dashboard/presentation/screens/admin/people/admin_customer_parts.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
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

QLabel* customersListLabel(const QString& text, QWidget* parent, KivoRole role, KivoShape shape = {}) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  setRole(label, role, std::nullopt, shape);
  return label;
}

// A chip that keeps its one-line width in a table cell.
admin::AdminBadge* customersListChip(const QString& text, admin::AdminBadgeLook look, const char* name) {
  auto* chip = new admin::AdminBadge(text, std::move(look));
  chip->setObjectName(QString::fromLatin1(name));
  chip->setMinimumWidth(chip->sizeHint().width());
  return chip;
}

admin::AdminBadge* customersIdChip(const QString& id) {
  return customersListChip(id, {.background = KivoColor::primary().at(0.08), .foreground = KivoColor::primary(), .outlined = true},
                           "adminCustomerIdChip");
}

admin::AdminBadge* customersCountChip(std::int64_t count) {
  return customersListChip(QString::number(count), {}, "adminCustomerCountChip");
}

// The card's two fields side by side, each taking half.
class AdminCustomerCardPair : public QWidget {
public:
  explicit AdminCustomerCardPair(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
  }
  void add(QWidget* field) { static_cast<QHBoxLayout*>(layout())->addWidget(field, 1); }
};

}  // namespace

AdminCustomersScreen::AdminCustomersScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminCustomersScreen"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  QPointer<AdminCustomersScreen> self(this);
  m_searchTimer = m_deps.time->createTimer(false, [self] {
    if (self) self->applySearchNow();
  });
}

AdminCustomersScreen::~AdminCustomersScreen() {
  if (m_searchTimer) m_searchTimer->stop();
  if (m_pendingRefresh) m_pendingRefresh->complete();
}

QString AdminCustomersScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

AdminCollectionViewMode AdminCustomersScreen::effectiveViewMode() const {
  if (m_chosenMode) return *m_chosenMode;
  const QWidget* top = window();
  return (top ? top->width() : width()) >= kTableFrom ? AdminCollectionViewMode::table : AdminCollectionViewMode::cards;
}

QString AdminCustomersScreen::sectionKey() const {
  const QString prefix = effectiveViewMode() == AdminCollectionViewMode::table ? QStringLiteral("customers_table_")
                                                                              : QStringLiteral("customers_cards_");
  return prefix + m_search + QLatin1Char('_') + QString::number(m_reloadCount);
}

bool AdminCustomersScreen::toggleUnderSearch() const {
  return m_toolbarLayout && m_toolbarLayout->direction() == QBoxLayout::TopToBottom;
}

QString AdminCustomersScreen::currentPath() const {
  const ScreenNavigator* navigator = ScreenNavigator::of(this);
  const QString location = navigator ? navigator->currentLocation() : QString();
  const QString path = location.section(QLatin1Char('?'), 0, 0);
  return path.isEmpty() ? QStringLiteral("/admin/customer") : path;
}

void AdminCustomersScreen::navigateTo(const QString& path) {
  if (!admin::AdminPeopleTabs::leadsElsewhere(currentPath(), path)) return;
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(path.trimmed());
}

void AdminCustomersScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_frame) buildFrame();
  syncSection();
}

void AdminCustomersScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_frame) syncSection();
}

void AdminCustomersScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) buildFrame();
}

void AdminCustomersScreen::buildFrame() {
  const QString typed = m_searchField ? m_searchField->text() : QString();
  if (m_frame) {
    m_frame->hide();
    m_frame->deleteLater();
    m_section = nullptr;
    m_sectionBuiltFor.clear();
  }
  m_frameArabic = prefersArabic(this);
  QPointer<AdminCustomersScreen> self(this);
  m_body = new QWidget;
  m_body->setObjectName(QStringLiteral("adminCustomersBody"));
  auto* column = new QVBoxLayout(m_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(new admin::AdminPeopleTabs(currentPath(), [self](QString path) {
    if (self) self->navigateTo(path);
  }, m_body));
  column->addWidget(buildToolbar(m_body));
  m_sectionHost = new QWidget(m_body);
  m_sectionLayout = new QVBoxLayout(m_sectionHost);
  m_sectionLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_sectionHost);
  column->addStretch(1);

  DashboardPage::Options options;
  options.title = text("Customers", "العملاء");
  options.subtitle = text("See all customers using the platform and their activity.", "عرض جميع العملاء ونشاطهم على المنصة.");
  options.maxWidth = 1160;
  options.scrollable = true;
  options.body = m_body;
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->handleRefresh();
  };
  m_frame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_frame);
  if (!typed.isEmpty()) {
    const QSignalBlocker quiet(m_searchField);
    m_searchField->setText(typed);
  }
  syncClearButton();
  syncSection();
}

QWidget* AdminCustomersScreen::buildToolbar(QWidget* parent) {
  m_toolbar = new QWidget(parent);
  m_toolbar->setObjectName(QStringLiteral("adminCustomersToolbar"));
  m_toolbarLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_toolbar);
  m_toolbarLayout->setContentsMargins(0, 0, 0, 0);
  m_toolbarLayout->setSpacing(10);

  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(12, 8, 12, 8), .borderRadius = 18}, m_toolbar);
  card->setObjectName(QStringLiteral("adminCustomersSearchCard"));
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new KivoIconLabel(QStringLiteral("search"), 20, KivoColor::mutedText(), card));
  m_searchField = new QLineEdit(card);
  m_searchField->setObjectName(QStringLiteral("adminCustomersSearch"));
  m_searchField->setPlaceholderText(text("Search...", "ابحث..."));
  m_searchField->setInputMethodHints(Qt::ImhNoPredictiveText);
  setRole(m_searchField, KivoRole::bareInput);
  row->addWidget(m_searchField, 1);
  m_clearButton = new QToolButton(card);
  m_clearButton->setObjectName(QStringLiteral("adminCustomersSearchClear"));
  m_clearButton->setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()));
  m_clearButton->setToolTip(text("Clear", "مسح"));
  m_clearButton->setAccessibleName(text("Clear", "مسح"));
  row->addWidget(m_clearButton);
  QPointer<AdminCustomersScreen> self(this);
  connect(m_searchField, &QLineEdit::textChanged, this, [self] {
    if (!self) return;
    self->m_searchTimer->stop();
    self->m_searchTimer->start(kSearchDelay);
  });
  // The keyboard's search action applies what is typed without waiting.
  connect(m_searchField, &QLineEdit::returnPressed, this, [self] {
    if (!self) return;
    self->m_searchTimer->stop();
    self->applySearchNow();
  });
  connect(m_clearButton, &QToolButton::clicked, this, [self] {
    if (self) self->clearSearch();
  });
  m_toolbarLayout->addWidget(card, 1);
  m_toggle = nullptr;
  syncToggle();
  m_toolbar->installEventFilter(this);
  return m_toolbar;
}

bool AdminCustomersScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_toolbar && event->type() == QEvent::Resize) arrangeToolbar();
  return QWidget::eventFilter(watched, event);
}

void AdminCustomersScreen::arrangeToolbar() {
  if (!m_toolbar || !m_toggle) return;
  const bool beside = m_toolbar->width() >= kToolbarSideBySideFrom;
  m_toolbarLayout->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  m_toggle->setFillsWidth(!beside);
  m_toggle->setMaximumWidth(beside ? kToggleMaxWidth : QWIDGETSIZE_MAX);
}

void AdminCustomersScreen::syncToggle() {
  if (!m_toolbar) return;
  const AdminCollectionViewMode mode = effectiveViewMode();
  if (m_toggle && isSelected(m_toggle->half(mode))) return;
  QPointer<AdminCustomersScreen> self(this);
  auto* toggle = new admin::AdminCollectionViewToggle(mode, [self](AdminCollectionViewMode picked) {
    if (self) self->pickViewMode(picked);
  }, m_toolbar);
  toggle->setObjectName(QStringLiteral("adminCustomersViewToggle"));
  if (m_toggle) {
    delete m_toolbarLayout->replaceWidget(m_toggle, toggle);  // the old item is ours to free
    m_toggle->hide();
    m_toggle->deleteLater();
  } else {
    m_toolbarLayout->addWidget(toggle, 0);
  }
  m_toggle = toggle;
  arrangeToolbar();
}

void AdminCustomersScreen::syncClearButton() {
  if (m_clearButton) m_clearButton->setVisible(!m_search.isEmpty());
}

void AdminCustomersScreen::applySearchNow() {
  if (!m_searchField) return;
  const QString trimmed = m_searchField->text().trimmed();
  if (trimmed == m_search) return;
  m_search = trimmed;
  syncClearButton();
  syncSection();
}

void AdminCustomersScreen::clearSearch() {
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

void AdminCustomersScreen::pickViewMode(AdminCollectionViewMode mode) {
  m_chosenMode = mode;
  syncSection();
}

QCoro::Task<void> AdminCustomersScreen::handleRefresh() {
  if (m_pendingRefresh) m_pendingRefresh->complete();
  auto signal = std::make_shared<admin::AdminRefreshSignal>(*m_deps.time);
  m_pendingRefresh = signal;
  ++m_reloadCount;
  syncSection();
  co_await admin::AdminRefreshSignal::wait(signal);
}

void AdminCustomersScreen::syncSection() {
  if (!m_sectionHost) return;
  syncToggle();
  const QString key = sectionKey();
  if (m_section && key == m_sectionBuiltFor) return;
  if (m_section) {
    m_sectionLayout->removeWidget(m_section);
    m_section->hide();
    m_section->deleteLater();
  }
  m_sectionBuiltFor = key;
  QPointer<AdminCustomersScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  const QString search = m_search;
  admin::PageLoader<AdminCustomerRow> loader = [http, search](int page) -> QCoro::Task<PagedResponse<std::vector<AdminCustomerRow>>> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto loading = repository.fetchCustomers(page, search);
    co_return co_await std::move(loading);
  };
  admin::PageListener<AdminCustomerRow> arrived = [self](const PagedResponse<std::vector<AdminCustomerRow>>&) {
    if (!self || !self->m_pendingRefresh) return;
    self->m_pendingRefresh->complete();
    self->m_pendingRefresh.reset();
  };
  if (effectiveViewMode() == AdminCollectionViewMode::table) {
    admin::PagedTableOptions<AdminCustomerRow> options;
    options.key = key;
    options.title = text("Customers", "العملاء");
    options.columns = {text("Customer ID", "معرف العميل"), text("Name", "الاسم"),        text("Email", "البريد الإلكتروني"),
                       text("Orders", "الطلبات"),          text("Total spent", "إجمالي الإنفاق"), text("Joined", "تاريخ الانضمام"),
                       text("Actions", "إجراءات")};
    options.loadPage = loader;
    options.onLoaded = arrived;
    options.rowBuilder = [self](const AdminCustomerRow& row, admin::SectionRefresh refresh) {
      return self ? self->tableCells(row, std::move(refresh)) : QList<QWidget*>();
    };
    m_section = new admin::PagedTableSection<AdminCustomerRow>(std::move(options), *m_deps.time, m_sectionHost);
  } else {
    admin::PagedCardsOptions<AdminCustomerRow> options;
    options.key = key;
    options.title = text("Customers", "العملاء");
    options.loadPage = loader;
    options.onLoaded = arrived;
    options.wideColumnCount = 2;
    options.itemBuilder = [self](QWidget* parent, const AdminCustomerRow& row, admin::SectionRefresh refresh) -> QWidget* {
      return self ? self->customerCard(parent, row, std::move(refresh)) : nullptr;
    };
    m_section = new admin::PagedCardsSection<AdminCustomerRow>(std::move(options), *m_deps.time, m_sectionHost);
  }
  m_section->setObjectName(QStringLiteral("adminCustomersSection"));
  m_sectionLayout->addWidget(m_section);
  m_section->show();
}

// ---- Rows and cards ----------------------------------------------------------------------------

QList<QWidget*> AdminCustomersScreen::tableCells(const AdminCustomerRow& row, admin::SectionRefresh refresh) {
  QList<QWidget*> cells;
  cells << customersIdChip(row.id);

  auto* name = new QWidget;
  name->setObjectName(QStringLiteral("adminCustomerNameCell"));
  name->setFixedWidth(240);
  auto* nameRow = new QHBoxLayout(name);
  nameRow->setContentsMargins(0, 0, 0, 0);
  nameRow->setSpacing(10);
  nameRow->addWidget(new admin::AdminCustomerAvatar(row.name, row.imageUrl, 18, name));
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  auto* title = new ClampedTextLabel(row.name.trimmed().isEmpty() ? admin::notAvailableText(prefersArabic(this)) : row.name, 1, name);
  title->setObjectName(QStringLiteral("adminCustomerName"));
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
  names->addWidget(title);
  auto* id = customersListLabel(row.id, name, KivoRole::mutedText, KivoShape{.pixelSize = 11});
  id->setLayoutDirection(Qt::LeftToRight);
  readingStart(id);
  names->addWidget(id);
  nameRow->addLayout(names, 1);
  cells << name;

  cells << new admin::AdminTextCell(row.email, 220);
  cells << customersCountChip(row.orders);
  cells << new admin::AdminTextCell(row.spent, 110, {.ltr = true, .bold = true});

  auto* joined = new QWidget;
  joined->setObjectName(QStringLiteral("adminCustomerJoinedCell"));
  joined->setFixedWidth(140);
  auto* joinedColumn = new QVBoxLayout(joined);
  joinedColumn->setContentsMargins(0, 0, 0, 0);
  joinedColumn->setSpacing(2);
  const QString formatted = admin::formatJoinedAt(row.joinedAt);
  if (formatted == QLatin1String("-")) {
    joinedColumn->addWidget(customersListLabel(admin::notAvailableText(prefersArabic(this)), joined, KivoRole::mutedText));
  } else if (formatted.contains(QLatin1String(" - "))) {
    const qsizetype cut = formatted.indexOf(QLatin1String(" - "));
    auto* day = customersListLabel(formatted.left(cut), joined, KivoRole::strongText, KivoShape{.weight = 600, .pixelSize = 13});
    day->setObjectName(QStringLiteral("adminCustomerJoinedDate"));
    auto* time = customersListLabel(formatted.mid(cut + 3), joined, KivoRole::mutedText, KivoShape{.pixelSize = 12});
    time->setObjectName(QStringLiteral("adminCustomerJoinedTime"));
    joinedColumn->addWidget(day);
    joinedColumn->addWidget(time);
  } else {
    auto* plain = new ClampedTextLabel(formatted, 2, joined);
    plain->setObjectName(QStringLiteral("adminCustomerJoinedText"));
    joinedColumn->addWidget(plain);
  }
  cells << joined;
  cells << actionBar(row, std::move(refresh), true, this);
  return cells;
}

QWidget* AdminCustomersScreen::customerCard(QWidget* parent, const AdminCustomerRow& row, admin::SectionRefresh refresh) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const bool arabic = prefersArabic(this);

  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  header->addWidget(new admin::AdminCustomerAvatar(row.name, row.imageUrl, 24, content), 0, Qt::AlignTop);
  auto* names = new QVBoxLayout;
  names->setSpacing(6);
  auto* name = new ClampedTextLabel(row.name.trimmed().isEmpty() ? admin::notAvailableText(arabic) : row.name, 2, content);
  name->setObjectName(QStringLiteral("adminCustomerCardName"));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 15});
  names->addWidget(name);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(6);
  chips->addWidget(customersIdChip(row.id));
  chips->addWidget(customersCountChip(row.orders));
  chips->addStretch(1);
  names->addLayout(chips);
  header->addLayout(names, 1);
  column->addLayout(header);

  if (!row.email.trimmed().isEmpty()) {
    column->addWidget(admin::adminCardField(content, text("Email", "البريد الإلكتروني"), row.email, true));
  }
  auto* pair = new AdminCustomerCardPair(content);
  pair->add(admin::adminCardField(pair, text("Total spent", "إجمالي الإنفاق"), row.spent, true));
  pair->add(admin::adminCardField(pair, text("Joined", "تاريخ الانضمام"), admin::formatJoinedAt(row.joinedAt)));
  column->addWidget(pair);

  auto* card = new admin::AdminItemCard(content, KivoColor::primary(), parent);
  card->setObjectName(QStringLiteral("adminCustomerCard"));
  column->addWidget(actionBar(row, std::move(refresh), false, card));
  return card;
}

QWidget* AdminCustomersScreen::actionBar(const AdminCustomerRow& row, admin::SectionRefresh refresh, bool compact,
                                         QWidget* asker) {
  const KivoLook danger{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(),
                        .side = KivoColor::error().at(0.5)};
  QAbstractButton* view = nullptr;
  QAbstractButton* remove = nullptr;
  if (compact) {
    auto* viewIcon = new QToolButton;
    viewIcon->setIcon(iconFor(QStringLiteral("open_in_new"), 18, KivoColor::primaryText()));
    viewIcon->setToolTip(text("View", "عرض"));
    viewIcon->setAccessibleName(text("View", "عرض"));
    setRole(viewIcon, KivoRole::outlinedButton);
    auto* removeIcon = new QToolButton;
    removeIcon->setIcon(iconFor(QStringLiteral("delete"), 18, KivoColor::error()));
    removeIcon->setToolTip(text("Delete", "حذف"));
    removeIcon->setAccessibleName(text("Delete", "حذف"));
    setLook(removeIcon, danger);
    view = viewIcon;
    remove = removeIcon;
  } else {
    auto* viewButton = new QPushButton(iconFor(QStringLiteral("open_in_new"), 16, KivoColor::primaryText()), text("View", "عرض"));
    setRole(viewButton, KivoRole::outlinedButton);
    auto* removeButton = new QPushButton(iconFor(QStringLiteral("delete"), 16, KivoColor::error()), text("Delete", "حذف"));
    setLook(removeButton, danger);
    for (QPushButton* button : {viewButton, removeButton}) button->setAutoDefault(false);
    view = viewButton;
    remove = removeButton;
  }
  view->setObjectName(QStringLiteral("adminCustomerView"));
  remove->setObjectName(QStringLiteral("adminCustomerDelete"));
  remove->setProperty("customerRowId", row.id);
  remove->setEnabled(!m_busyRows.contains(row.id));

  const QString path = QStringLiteral("/admin/customer/") + row.id;
  QPointer<AdminCustomersScreen> self(this);
  connect(view, &QAbstractButton::clicked, this, [self, path] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(path);
  });
  QPointer<QWidget> guard(asker);
  connect(remove, &QAbstractButton::clicked, this, [self, row, refresh, guard] {
    if (self) runDetached(self->deleteCustomer(row, refresh, guard));
  });

  if (compact) return new admin::AdminActionBar({view, remove}, 90);
  auto* bar = new QWidget;
  auto* actions = new QHBoxLayout(bar);
  actions->setContentsMargins(0, 0, 0, 0);
  actions->setSpacing(8);
  actions->addWidget(view, 1);
  actions->addWidget(remove, 1);
  return bar;
}

void AdminCustomersScreen::setRowBusy(const QString& id, bool busy) {
  if (busy) {
    m_busyRows.insert(id);
  } else {
    m_busyRows.remove(id);
  }
  for (QAbstractButton* button : findChildren<QAbstractButton*>(QStringLiteral("adminCustomerDelete"))) {
    if (button->property("customerRowId").toString() == id) button->setEnabled(!busy);
  }
}

QCoro::Task<void> AdminCustomersScreen::deleteCustomer(AdminCustomerRow row, admin::SectionRefresh refresh,
                                                       QPointer<QWidget> asker) {
  if (m_busyRows.contains(row.id)) co_return;
  // An id without digits names no customer: the service would be asked to delete customer 0.
  const std::int64_t numeric = admin_json::parseNumericId(row.id);
  if (numeric <= 0) {
    admin::showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), m_deps);
    co_return;
  }
  QPointer<AdminCustomersScreen> self(this);
  const QString message = pickText(this, QStringLiteral("Delete ") + row.name + QStringLiteral("? This cannot be undone."),
                                   QStringLiteral("حذف ") + row.name + QStringLiteral("؟ لا يمكن التراجع عن ذلك."));
  auto asking = admin::confirm(this, text("Delete customer", "حذف العميل"), message, text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !self || self->m_busyRows.contains(row.id)) co_return;
  self->setRowBusy(row.id, true);
  const AdminScreenDeps deps = self->m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto deleting = repository.deleteCustomer(numeric);
    co_await std::move(deleting);
    if (!self) co_return;
    self->setRowBusy(row.id, false);
    if (refresh) refresh();
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    if (self) self->setRowBusy(row.id, false);
    if (asker) admin::showAdminSnack(asker, admin::formatError(asker, failure), deps);
  }
}

}  // namespace kivo
