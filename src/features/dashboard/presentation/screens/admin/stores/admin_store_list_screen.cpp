#include "features/dashboard/presentation/screens/admin/stores/admin_store_list_screen.h"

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
#include "features/dashboard/domain/admin/stores/admin_store_figures.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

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

#include <qcoro/qcorosignal.h>

namespace kivo {

using admin::AdminCollectionViewMode;

namespace {

const KivoColor& storeListGreen() {
  static const KivoColor color = KivoColor::fixed(QColor(0x16, 0xA3, 0x4A));
  return color;
}
const KivoColor& storeListRed() {
  static const KivoColor color = KivoColor::fixed(QColor(0xDC, 0x26, 0x26));
  return color;
}

struct StoreStatusChip {
  const char* english;
  const char* arabic;
  const char* value;
};
// The card's two counts: side by side while the card is at least 300 wide (the card pads its
// content by 14 on each side), else one under the other.
class AdminStoreCardCounts : public QWidget {
public:
  explicit AdminStoreCardCounts(QWidget* parent) : QWidget(parent), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    setObjectName(QStringLiteral("adminStoreCardCounts"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);
  }
  void addField(QWidget* field) { m_layout->addWidget(field, 1); }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const auto direction = width() + 28 >= 300 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_layout->direction() != direction) m_layout->setDirection(direction);
  }

private:
  QBoxLayout* m_layout;
};

constexpr StoreStatusChip kStoreStatusChips[] = {
    {"All", "الكل", ""}, {"Active", "نشط", "active"}, {"Inactive", "غير نشط", "inactive"}};

}  // namespace

AdminStoresScreen::AdminStoresScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminStoresScreen"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  QPointer<AdminStoresScreen> self(this);
  m_searchTimer = m_deps.time->createTimer(false, [self] {
    if (self) self->applySearchNow();
  });
}

AdminStoresScreen::~AdminStoresScreen() {
  if (m_searchTimer) m_searchTimer->stop();
  if (m_pendingRefresh) m_pendingRefresh->finish();
}

QString AdminStoresScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

bool AdminStoresScreen::may(const char* permission) const { return admin::userMay(m_deps, permission); }

AdminCollectionViewMode AdminStoresScreen::effectiveViewMode() const {
  if (m_chosenMode) return *m_chosenMode;
  const QWidget* top = window();
  return (top ? top->width() : width()) >= kTableFrom ? AdminCollectionViewMode::table : AdminCollectionViewMode::cards;
}

QString AdminStoresScreen::sectionKey() const {
  const QString prefix = effectiveViewMode() == AdminCollectionViewMode::table ? QStringLiteral("stores_table_")
                                                                              : QStringLiteral("stores_cards_");
  return prefix + m_search + QLatin1Char('_') + m_status + QLatin1Char('_') + QString::number(m_refreshCount);
}

void AdminStoresScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_frame) buildFrame();
  syncSection();
}

void AdminStoresScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_frame) syncSection();
}

void AdminStoresScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) buildFrame();
}

void AdminStoresScreen::buildFrame() {
  const QString typed = m_searchField ? m_searchField->text() : QString();
  if (m_frame) {
    m_frame->hide();
    m_frame->deleteLater();
    m_section = nullptr;
    m_sectionBuiltFor.clear();
  }
  m_frameArabic = prefersArabic(this);
  m_body = new QWidget;
  m_body->setObjectName(QStringLiteral("adminStoresBody"));
  m_bodyLayout = new QVBoxLayout(m_body);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  m_bodyLayout->setSpacing(12);
  m_bodyLayout->addWidget(buildSearchCard(m_body));
  m_bodyLayout->addWidget(buildFilterRow(m_body));
  m_sectionHost = new QWidget(m_body);
  m_sectionLayout = new QVBoxLayout(m_sectionHost);
  m_sectionLayout->setContentsMargins(0, 0, 0, 0);
  m_bodyLayout->addWidget(m_sectionHost);
  m_bodyLayout->addStretch(1);

  QPointer<AdminStoresScreen> self(this);
  DashboardPage::Options options;
  options.title = text("Stores", "المتاجر");
  options.subtitle = text("Manage all stores on the platform and monitor their performance.", "إدارة جميع المتاجر ومتابعة أدائها.");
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
  syncChips();
  syncSection();
}

QWidget* AdminStoresScreen::buildSearchCard(QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(12, 8, 12, 8), .borderRadius = 18}, parent);
  card->setObjectName(QStringLiteral("adminStoresSearchCard"));
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new KivoIconLabel(QStringLiteral("search"), 20, KivoColor::mutedText(), card));
  m_searchField = new QLineEdit(card);
  m_searchField->setObjectName(QStringLiteral("adminStoresSearch"));
  m_searchField->setPlaceholderText(text("Search...", "ابحث..."));
  m_searchField->setInputMethodHints(Qt::ImhNoPredictiveText);
  setRole(m_searchField, KivoRole::bareInput);
  row->addWidget(m_searchField, 1);
  m_clearButton = new QToolButton(card);
  m_clearButton->setObjectName(QStringLiteral("adminStoresSearchClear"));
  m_clearButton->setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()));
  m_clearButton->setToolTip(text("Clear", "مسح"));
  m_clearButton->setAccessibleName(text("Clear", "مسح"));
  row->addWidget(m_clearButton);
  QPointer<AdminStoresScreen> self(this);
  connect(m_searchField, &QLineEdit::textChanged, this, [self] {
    if (!self) return;
    self->m_searchTimer->stop();
    self->m_searchTimer->start(kSearchDelay);
  });
  connect(m_clearButton, &QToolButton::clicked, this, [self] {
    if (self) self->clearSearch();
  });
  return card;
}

QWidget* AdminStoresScreen::buildFilterRow(QWidget* parent) {
  m_filterRow = new QWidget(parent);
  m_filterRow->setObjectName(QStringLiteral("adminStoresFilterRow"));
  m_filterLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_filterRow);
  m_filterLayout->setContentsMargins(0, 0, 0, 0);
  m_filterLayout->setSpacing(10);
  auto* chipRow = new QWidget;
  auto* chipLayout = new QHBoxLayout(chipRow);
  chipLayout->setContentsMargins(0, 0, 0, 0);
  chipLayout->setSpacing(8);
  m_chipButtons.clear();
  QPointer<AdminStoresScreen> self(this);
  for (const StoreStatusChip& chip : kStoreStatusChips) {
    auto* button = new QPushButton(text(chip.english, chip.arabic), chipRow);
    const QString value = QString::fromLatin1(chip.value);
    button->setObjectName(QStringLiteral("adminStoresStatus_") + (value.isEmpty() ? QStringLiteral("all") : value));
    button->setProperty("statusValue", value);
    button->setAutoDefault(false);
    setRole(button, KivoRole::chip);
    connect(button, &QPushButton::clicked, this, [self, value] {
      if (self) self->setStatus(value);
    });
    chipLayout->addWidget(button);
    m_chipButtons << button;
  }
  chipLayout->addStretch(1);
  m_chips = new admin::AdminSidewaysScroll(chipRow, m_filterRow);
  m_chips->setObjectName(QStringLiteral("adminStoresChips"));
  m_toggle = new admin::AdminCollectionViewToggle(effectiveViewMode(), [self](AdminCollectionViewMode mode) {
    if (self) self->pickViewMode(mode);
  }, m_filterRow);
  m_toggle->setObjectName(QStringLiteral("adminStoresViewToggle"));
  m_filterLayout->addWidget(m_chips, 1);
  m_filterLayout->addWidget(m_toggle, 0);
  m_filterRow->installEventFilter(this);
  return m_filterRow;
}

bool AdminStoresScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_filterRow && event->type() == QEvent::Resize) arrangeFilterRow();
  return QWidget::eventFilter(watched, event);
}

void AdminStoresScreen::arrangeFilterRow() {
  if (!m_filterRow) return;
  const bool side = m_filterRow->width() >= kFilterRowSideBySideFrom;
  m_filterLayout->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  m_filterLayout->setAlignment(m_toggle, side ? Qt::Alignment() : Qt::AlignHCenter);
  m_filterRow->setProperty("sideBySide", side);
}

void AdminStoresScreen::syncChips() {
  for (QPushButton* chip : m_chipButtons) setSelected(chip, chip->property("statusValue").toString() == m_status);
}

void AdminStoresScreen::syncClearButton() {
  if (m_clearButton) m_clearButton->setVisible(!m_search.trimmed().isEmpty());
}

void AdminStoresScreen::applySearchNow() {
  if (!m_searchField) return;
  const QString trimmed = m_searchField->text().trimmed();
  if (trimmed == m_search) return;
  m_search = trimmed;
  syncClearButton();
  syncSection();
}

void AdminStoresScreen::clearSearch() {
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

void AdminStoresScreen::setStatus(const QString& status) {
  if (status == m_status) return;
  m_status = status;
  syncChips();
  syncSection();
}

void AdminStoresScreen::pickViewMode(AdminCollectionViewMode mode) {
  m_chosenMode = mode;
  syncSection();
}

QCoro::Task<void> AdminStoresScreen::handleRefresh() {
  QPointer<AdminStoresScreen> self(this);
  if (m_pendingRefresh) m_pendingRefresh->finish();
  QPointer<admin::AdminStoresRefreshWait> wait = new admin::AdminStoresRefreshWait(this);
  m_pendingRefresh = wait;
  ++m_refreshCount;
  syncSection();
  m_deps.time->singleShot(kRefreshLimit, wait, [wait] {
    if (wait) wait->finish();
  });
  if (wait && !wait->done()) co_await qCoro(wait.data(), &admin::AdminStoresRefreshWait::finished);
  if (wait) wait->deleteLater();
  if (self && self->m_pendingRefresh == wait) self->m_pendingRefresh = nullptr;
}

void AdminStoresScreen::pageArrived() {
  if (m_pendingRefresh) {
    m_pendingRefresh->finish();
    m_pendingRefresh = nullptr;
  }
}

void AdminStoresScreen::syncSection() {
  if (!m_sectionHost) return;
  arrangeFilterRow();
  const AdminCollectionViewMode mode = effectiveViewMode();
  if (m_toggle) {
    const bool tableShown = isSelected(m_toggle->half(AdminCollectionViewMode::table));
    if (tableShown != (mode == AdminCollectionViewMode::table)) {
      QPointer<AdminStoresScreen> self(this);
      auto* toggle = new admin::AdminCollectionViewToggle(mode, [self](AdminCollectionViewMode picked) {
        if (self) self->pickViewMode(picked);
      }, m_filterRow);
      toggle->setObjectName(QStringLiteral("adminStoresViewToggle"));
      delete m_filterLayout->replaceWidget(m_toggle, toggle);  // the old item is ours to free
      m_toggle->hide();
      m_toggle->deleteLater();
      m_toggle = toggle;
      arrangeFilterRow();
    }
  }
  const QString key = sectionKey();
  if (m_section && key == m_sectionBuiltFor) return;
  if (m_section) {
    m_sectionLayout->removeWidget(m_section);
    m_section->hide();
    m_section->deleteLater();
  }
  m_sectionBuiltFor = key;
  QPointer<AdminStoresScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  const QString search = m_search;
  const QString status = m_status;
  admin::PageLoader<AdminStoreRow> loader = [http, search, status](int page) -> QCoro::Task<PagedResponse<std::vector<AdminStoreRow>>> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto loading = repository.fetchStores(page, search, status);
    co_return co_await std::move(loading);
  };
  admin::PageListener<AdminStoreRow> arrived = [self](const PagedResponse<std::vector<AdminStoreRow>>&) {
    if (self) self->pageArrived();
  };
  if (mode == AdminCollectionViewMode::table) {
    admin::PagedTableOptions<AdminStoreRow> options;
    options.key = key;
    options.title = text("Stores", "المتاجر");
    options.columns = {text("Store ID", "معرف المتجر"), text("Store name", "اسم المتجر"), text("Owner", "المالك"),
                       text("Products", "المنتجات"),   text("Orders", "الطلبات"),         text("Status", "الحالة"),
                       text("Actions", "إجراءات")};
    options.loadPage = loader;
    options.onLoaded = arrived;
    options.rowBuilder = [self](const AdminStoreRow& row, admin::SectionRefresh refresh) {
      return self ? self->tableCells(row, std::move(refresh)) : QList<QWidget*>();
    };
    m_section = new admin::PagedTableSection<AdminStoreRow>(std::move(options), *m_deps.time, m_sectionHost);
  } else {
    admin::PagedCardsOptions<AdminStoreRow> options;
    options.key = key;
    options.title = text("Stores", "المتاجر");
    options.loadPage = loader;
    options.onLoaded = arrived;
    options.wideColumnCount = 3;
    options.itemBuilder = [self](QWidget* parent, const AdminStoreRow& row, admin::SectionRefresh refresh) -> QWidget* {
      return self ? self->storeCard(parent, row, std::move(refresh)) : nullptr;
    };
    m_section = new admin::PagedCardsSection<AdminStoreRow>(std::move(options), *m_deps.time, m_sectionHost);
  }
  m_section->setObjectName(QStringLiteral("adminStoresSection"));
  m_sectionLayout->addWidget(m_section);
  m_section->show();
}

QPushButton* AdminStoresScreen::actionButton(const QString& name, const QString& label, const QString& icon, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  setRole(button, KivoRole::outlinedButton, std::nullopt, KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12});
  if (!icon.isEmpty()) button->setIcon(iconFor(icon, 16, KivoColor::primaryText()));
  return button;
}

void AdminStoresScreen::wireView(QPushButton* button, const AdminStoreRow& row) {
  const QString path = QStringLiteral("/admin/store/") + row.id;
  QPointer<AdminStoresScreen> self(this);
  connect(button, &QPushButton::clicked, this, [self, path] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(path);
  });
}

void AdminStoresScreen::wireToggle(QPushButton* button, const AdminStoreRow& row, admin::SectionRefresh refresh) {
  const bool allowed = row.isActive ? may("stores.deactivate") : may("stores.activate");
  button->setEnabled(allowed && !m_busyRows.contains(row.id));
  QPointer<AdminStoresScreen> self(this);
  connect(button, &QPushButton::clicked, this, [self, row, refresh] {
    if (self) runDetached(self->toggleStoreStatus(row, refresh));
  });
}

void AdminStoresScreen::wireDelete(QPushButton* button, const AdminStoreRow& row, admin::SectionRefresh refresh) {
  button->setEnabled(may("stores.delete") && !m_busyRows.contains(row.id));
  QPointer<AdminStoresScreen> self(this);
  connect(button, &QPushButton::clicked, this, [self, row, refresh] {
    if (self) runDetached(self->deleteStore(row, refresh));
  });
}

bool AdminStoresScreen::beginRowAction(const QString& id) {
  if (m_busyRows.contains(id)) return false;
  m_busyRows.insert(id);
  for (QPushButton* button : findChildren<QPushButton*>()) {
    if (button->property("storeRowId").toString() == id) button->setEnabled(false);
  }
  return true;
}

void AdminStoresScreen::endRowAction(const QString& id) {
  m_busyRows.remove(id);
  // The buttons take their rights back; a reload builds them anew meanwhile.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    if (button->property("storeRowId").toString() != id) continue;
    const QString kind = button->property("storeAction").toString();
    const bool active = button->property("storeActive").toBool();
    if (kind == QLatin1String("toggle")) button->setEnabled(active ? may("stores.deactivate") : may("stores.activate"));
    if (kind == QLatin1String("delete")) button->setEnabled(may("stores.delete"));
  }
}

QCoro::Task<void> AdminStoresScreen::toggleStoreStatus(AdminStoreRow row, admin::SectionRefresh refresh) {
  QPointer<AdminStoresScreen> self(this);
  if (storeIdDigits(row.id).isEmpty()) {
    admin::showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), m_deps);
    co_return;
  }
  if (!beginRowAction(row.id)) co_return;
  const AdminScreenDeps deps = m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    const QString id = QString::number(row.numericId());
    if (row.isActive) {
      auto hiding = repository.deactivateStore(id);
      co_await std::move(hiding);
    } else {
      auto showing = repository.activateStore(id);
      co_await std::move(showing);
    }
    if (!self) co_return;
    self->endRowAction(row.id);
    if (refresh) refresh();
  } catch (...) {
    if (self) {
      self->endRowAction(row.id);
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps);
    }
  }
}

QCoro::Task<void> AdminStoresScreen::deleteStore(AdminStoreRow row, admin::SectionRefresh refresh) {
  QPointer<AdminStoresScreen> self(this);
  if (storeIdDigits(row.id).isEmpty()) {
    admin::showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), m_deps);
    co_return;
  }
  if (m_busyRows.contains(row.id)) co_return;
  const QString message = pickText(this, QStringLiteral("Delete store ") + row.name + QStringLiteral("? This cannot be undone."),
                                   QStringLiteral("حذف المتجر ") + row.name + QStringLiteral("؟ لا يمكن التراجع عن ذلك."));
  auto asking = admin::confirm(this, text("Delete store", "حذف المتجر"), message, text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !self) co_return;
  if (!self->beginRowAction(row.id)) co_return;
  const AdminScreenDeps deps = self->m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto deleting = repository.deleteStoreByUserId(row.numericId());
    co_await std::move(deleting);
    if (!self) co_return;
    self->endRowAction(row.id);
    if (refresh) refresh();
  } catch (...) {
    if (self) {
      self->endRowAction(row.id);
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps);
    }
  }
}

QList<QWidget*> AdminStoresScreen::tableCells(const AdminStoreRow& row, admin::SectionRefresh refresh) {
  QList<QWidget*> cells;
  // Badges keep their one-line width; the table scrolls sideways rather than wrap an id.
  const auto badge = [](const QString& text, admin::AdminBadgeLook look) {
    auto* made = new admin::AdminBadge(text, std::move(look));
    made->setMinimumWidth(made->sizeHint().width());
    return made;
  };
  cells << badge(row.id, {.background = KivoColor::primary().at(0.10), .foreground = KivoColor::primary(), .outlined = true});
  cells << new admin::AdminTextCell(row.name, 180, {.bold = true});
  cells << new admin::AdminTextCell(row.owner, 150, {.fontWeight = 600});
  cells << badge(QString::number(row.products), {});
  cells << badge(QString::number(row.orders), {});
  cells << badge(row.status, {.outlined = true});
  QPushButton* view = actionButton(QStringLiteral("adminStoreView"), text("View", "عرض"), QStringLiteral("open_in_new"), nullptr);
  QPushButton* toggle = actionButton(QStringLiteral("adminStoreToggle"), row.isActive ? text("Hide", "إخفاء") : text("Show", "إظهار"),
                                     row.isActive ? QStringLiteral("visibility_off") : QStringLiteral("visibility"), nullptr);
  QPushButton* remove = actionButton(QStringLiteral("adminStoreDelete"), text("Delete", "حذف"), QString(), nullptr);
  remove->setIcon(iconFor(QStringLiteral("delete"), 16, KivoColor::error()));
  setLook(remove, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(),
                           .side = KivoColor::error().at(0.5)});
  for (QPushButton* button : {view, toggle, remove}) {
    button->setProperty("storeRowId", row.id);
    button->setProperty("storeActive", row.isActive);
  }
  toggle->setProperty("storeAction", QStringLiteral("toggle"));
  remove->setProperty("storeAction", QStringLiteral("delete"));
  wireView(view, row);
  wireToggle(toggle, row, refresh);
  wireDelete(remove, row, refresh);
  cells << new admin::AdminActionBar({view, toggle, remove}, 290);
  return cells;
}

QWidget* AdminStoresScreen::storeCard(QWidget* parent, const AdminStoreRow& row, admin::SectionRefresh refresh) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  auto* tile = new QLabel(content);
  tile->setFixedSize(40, 40);
  tile->setAlignment(Qt::AlignCenter);
  tile->setPixmap(iconFor(QStringLiteral("storefront"), 22, KivoColor::primary()).pixmap(22, 22));
  setRole(tile, KivoRole::tintedBox, KivoColor::primary().at(0.12), KivoShape{.radius = 12});
  header->addWidget(tile);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  auto* name = new ClampedTextLabel(row.name, 1, content);
  name->setObjectName(QStringLiteral("adminStoreCardName"));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 15});
  names->addWidget(name);
  auto* id = new QLabel(QStringLiteral("#") + admin::bidiLtr(row.id), content);
  id->setObjectName(QStringLiteral("adminStoreCardId"));
  setRole(id, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  names->addWidget(id);
  header->addLayout(names, 1);
  const KivoColor& tone = row.isActive ? storeListGreen() : storeListRed();
  auto* status = new admin::AdminBadge(row.status, {.background = tone.at(0.12), .foreground = tone});
  status->setObjectName(QStringLiteral("adminStoreCardStatus"));
  header->addWidget(status, 0, Qt::AlignTop);
  column->addLayout(header);

  column->addWidget(admin::adminCardField(content, text("Owner", "المالك"), row.owner));
  auto* counts = new AdminStoreCardCounts(content);
  counts->addField(admin::adminCardField(counts, text("Products", "المنتجات"), QString::number(row.products), true));
  counts->addField(admin::adminCardField(counts, text("Orders", "الطلبات"), QString::number(row.orders), true));
  column->addWidget(counts);

  auto* divider = new QFrame(content);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);

  auto* actions = new QHBoxLayout;
  actions->setSpacing(8);
  QPushButton* view = actionButton(QStringLiteral("adminStoreView"), text("View", "عرض"), QStringLiteral("open_in_new"), content);
  QPushButton* toggle = actionButton(QStringLiteral("adminStoreToggle"), row.isActive ? text("Hide", "إخفاء") : text("Show", "إظهار"),
                                     row.isActive ? QStringLiteral("visibility_off") : QStringLiteral("visibility"), content);
  for (QPushButton* button : {view, toggle}) {
    button->setProperty("storeRowId", row.id);
    button->setProperty("storeActive", row.isActive);
  }
  toggle->setProperty("storeAction", QStringLiteral("toggle"));
  wireView(view, row);
  wireToggle(toggle, row, refresh);
  actions->addWidget(view, 1);
  actions->addWidget(toggle, 1);
  if (may("stores.delete")) {
    QPushButton* remove = actionButton(QStringLiteral("adminStoreDelete"), QString(), QString(), content);
    remove->setIcon(iconFor(QStringLiteral("delete"), 18, KivoColor::error()));
    remove->setToolTip(text("Delete", "حذف"));
    remove->setAccessibleName(text("Delete", "حذف"));
    setLook(remove, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(),
                             .side = KivoColor::error().at(0.5)});
    remove->setProperty("storeRowId", row.id);
    remove->setProperty("storeActive", row.isActive);
    remove->setProperty("storeAction", QStringLiteral("delete"));
    wireDelete(remove, row, refresh);
    actions->addWidget(remove);
  }
  column->addLayout(actions);

  auto* card = new admin::AdminItemCard(content, std::nullopt, parent);
  card->setObjectName(QStringLiteral("adminStoreCard"));
  return card;
}

}  // namespace kivo
