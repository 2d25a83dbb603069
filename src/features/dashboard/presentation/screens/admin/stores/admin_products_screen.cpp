#include "features/dashboard/presentation/screens/admin/stores/admin_products_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_list_search.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_refresh_signal.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_product_rules.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kivo {

using admin::AdminCollectionViewMode;

namespace {

const KivoColor& productsGreen() {
  static const KivoColor color = KivoColor::fixed(QColor(0x16, 0xA3, 0x4A));
  return color;
}
const KivoColor& productsAmber() {
  static const KivoColor color = KivoColor::fixed(QColor(0xD9, 0x77, 0x06));
  return color;
}

struct ProductStatusChip {
  const char* english;
  const char* arabic;
  const char* value;
};
constexpr ProductStatusChip kProductStatusChips[] = {
    {"All", "الكل", ""}, {"Active", "نشط", "active"}, {"Inactive", "غير نشط", "inactive"}};

// The status chips at the start and the bulk buttons with the view switch at the end, 12 apart;
// the end group goes under the chips when the row is too narrow for both.
class AdminProductsControlsRow : public QWidget {
public:
  AdminProductsControlsRow(QWidget* chips, QWidget* end, QWidget* parent)
      : QWidget(parent), m_chips(chips), m_end(end), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    setObjectName(QStringLiteral("adminProductsControls"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    m_layout->addWidget(chips, 1);
    m_layout->addWidget(end, 0);
  }
  void arrange() {
    const bool side = width() >= m_chips->minimumSizeHint().width() + m_end->sizeHint().width() + 12;
    const auto direction = side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_layout->direction() != direction) m_layout->setDirection(direction);
    m_layout->setAlignment(m_end, side ? Qt::Alignment() : readingStart(this));
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    arrange();
  }

private:
  QWidget* m_chips;
  QWidget* m_end;
  QBoxLayout* m_layout;
};

QString productsCount(std::size_t count) { return QString::number(qulonglong(count)); }

}  // namespace

AdminProductsScreen::AdminProductsScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminProductsScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_search = new admin::AdminListSearch(*m_deps.time, kSearchDelay, this);
  connect(m_search, &admin::AdminListSearch::applied, this, [this] { syncSection(); });
}

AdminProductsScreen::~AdminProductsScreen() {
  if (m_pendingRefresh) m_pendingRefresh->complete();
}

QString AdminProductsScreen::appliedSearch() const { return m_search->appliedText(); }

QString AdminProductsScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QString AdminProductsScreen::directional(const QString& english, const QString& arabic) const {
  return isRightToLeft() ? arabic : english;
}

DashboardPage* AdminProductsScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

bool AdminProductsScreen::may(const char* permission) const { return admin::userMay(m_deps, permission); }

bool AdminProductsScreen::maySelect() const {
  return may("products.activate") || may("products.deactivate") || may("products.delete");
}

AdminCollectionViewMode AdminProductsScreen::effectiveViewMode() const {
  if (m_chosenMode) return *m_chosenMode;
  const QWidget* top = window();
  return (top ? top->width() : width()) >= kTableFrom ? AdminCollectionViewMode::table : AdminCollectionViewMode::cards;
}

QString AdminProductsScreen::sectionKey() const {
  const QString prefix = effectiveViewMode() == AdminCollectionViewMode::table ? QStringLiteral("products_table_")
                                                                              : QStringLiteral("products_cards_");
  return prefix + m_search->appliedText() + QLatin1Char('_') + m_status + QLatin1Char('_') + QString::number(m_generation);
}

void AdminProductsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_frame) buildFrame();
  syncSection();
}

void AdminProductsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_frame) syncSection();
}

void AdminProductsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) buildFrame();
}

void AdminProductsScreen::buildFrame() {
  m_section = nullptr;
  m_sectionBuiltFor.clear();
  m_frameArabic = prefersArabic(this);
  m_body = new QWidget;
  m_body->setObjectName(QStringLiteral("adminProductsBody"));
  auto* column = new QVBoxLayout(m_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const admin::AdminSearchBar bar = admin::adminSearchBar(m_body, this, QStringLiteral("adminProductsSearch"), true);
  m_search->attach(bar.field, bar.clear);
  column->addWidget(bar.card);
  column->addWidget(buildControlsRow(m_body));
  m_sectionHost = new QWidget(m_body);
  m_sectionLayout = new QVBoxLayout(m_sectionHost);
  m_sectionLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_sectionHost);
  column->addStretch(1);

  QPointer<AdminProductsScreen> self(this);
  DashboardPage::Options options;
  options.title = text("Products", "المنتجات");
  options.subtitle = text("Products overview", "نظرة عامة على المنتجات");
  options.maxWidth = 1160;
  options.scrollable = true;
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto refreshing = self->handleRefresh();
    co_await std::move(refreshing);
  };
  replaceDashboardPageFrame(this, m_frame, m_body, std::move(options));
  syncChips();
  syncBulkBar();
  syncSection();
}

QWidget* AdminProductsScreen::buildControlsRow(QWidget* parent) {
  auto* chipRow = new QWidget;
  auto* chipLayout = new QHBoxLayout(chipRow);
  chipLayout->setContentsMargins(0, 0, 0, 0);
  chipLayout->setSpacing(8);
  m_chipButtons.clear();
  QPointer<AdminProductsScreen> self(this);
  for (const ProductStatusChip& chip : kProductStatusChips) {
    auto* button = new QPushButton(text(chip.english, chip.arabic), chipRow);
    const QString value = QString::fromLatin1(chip.value);
    button->setObjectName(QStringLiteral("adminProductsStatus_") + (value.isEmpty() ? QStringLiteral("all") : value));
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
  auto* chips = new admin::AdminSidewaysScroll(chipRow);
  chips->setObjectName(QStringLiteral("adminProductsChips"));
  chips->setMaximumWidth(420);

  auto* end = new QWidget;
  auto* endLayout = new QHBoxLayout(end);
  endLayout->setContentsMargins(0, 0, 0, 0);
  endLayout->setSpacing(8);
  m_bulkBar = new QWidget(end);
  m_bulkBar->setObjectName(QStringLiteral("adminProductsBulkBar"));
  m_bulkLayout = new QHBoxLayout(m_bulkBar);
  m_bulkLayout->setContentsMargins(0, 0, 0, 0);
  m_bulkLayout->setSpacing(8);
  endLayout->addWidget(m_bulkBar);
  m_toggleHost = new QWidget(end);
  auto* toggleRow = new QHBoxLayout(m_toggleHost);
  toggleRow->setContentsMargins(0, 0, 0, 0);
  m_toggle = nullptr;
  endLayout->addWidget(m_toggleHost);
  m_controlsRow = new AdminProductsControlsRow(chips, end, parent);
  return m_controlsRow;
}

void AdminProductsScreen::syncChips() {
  for (QPushButton* chip : m_chipButtons) kivo::setSelected(chip, chip->property("statusValue").toString() == m_status);
}

void AdminProductsScreen::setStatus(const QString& status) {
  if (status == m_status) return;
  m_status = status;
  syncChips();
  syncSection();
}

void AdminProductsScreen::pickViewMode(AdminCollectionViewMode mode) {
  m_chosenMode = mode;
  syncSection();
}

QCoro::Task<void> AdminProductsScreen::handleRefresh() {
  if (m_pendingRefresh) m_pendingRefresh->complete();
  auto signal = std::make_shared<admin::AdminRefreshSignal>(*m_deps.time);
  m_pendingRefresh = signal;
  ++m_generation;
  syncSection();
  auto waiting = admin::AdminRefreshSignal::wait(signal);
  co_await std::move(waiting);
}

void AdminProductsScreen::pageArrived() {
  if (m_pendingRefresh) {
    m_pendingRefresh->complete();
    m_pendingRefresh.reset();
  }
}

void AdminProductsScreen::syncToggle() {
  if (!m_toggleHost) return;
  const AdminCollectionViewMode mode = effectiveViewMode();
  if (m_toggle && isSelected(m_toggle->half(AdminCollectionViewMode::table)) == (mode == AdminCollectionViewMode::table)) return;
  QPointer<AdminProductsScreen> self(this);
  auto* toggle = new admin::AdminCollectionViewToggle(mode, [self](AdminCollectionViewMode picked) {
    if (self) self->pickViewMode(picked);
  }, m_toggleHost);
  toggle->setObjectName(QStringLiteral("adminProductsViewToggle"));
  auto* row = static_cast<QHBoxLayout*>(m_toggleHost->layout());
  if (m_toggle) {
    row->removeWidget(m_toggle);
    m_toggle->hide();
    m_toggle->deleteLater();
  }
  row->addWidget(toggle);
  m_toggle = toggle;
}

// ---- Selection and bulk actions ----------------------------------------------------------------

void AdminProductsScreen::selectProduct(std::int64_t id, bool selected) {
  if (bulkRunning() || !maySelect()) return;
  const bool had = m_selected.contains(id);
  if (selected == had) return;
  if (selected) {
    m_selected.append(id);
  } else {
    m_selected.removeAll(id);
  }
  syncBulkBar();
}

void AdminProductsScreen::clearSelection() {
  if (bulkRunning() || m_selected.isEmpty()) return;
  m_selected.clear();
  syncBulkBar();
  syncCheckBoxes();
}

void AdminProductsScreen::syncCheckBoxes() {
  if (!m_sectionHost) return;
  for (QCheckBox* box : m_sectionHost->findChildren<QCheckBox*>(QStringLiteral("adminProductSelect"))) {
    const QSignalBlocker quiet(box);
    box->setChecked(m_selected.contains(box->property("productId").toLongLong()));
    box->setEnabled(!bulkRunning());
  }
}

void AdminProductsScreen::syncBulkBar() {
  if (!m_bulkLayout) return;
  while (QLayoutItem* item = m_bulkLayout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  m_bulkBar->setVisible(!m_selected.isEmpty());
  if (m_selected.isEmpty()) return;
  const QString n = productsCount(std::size_t(m_selected.size()));
  QPointer<AdminProductsScreen> self(this);
  const bool running = bulkRunning();
  const auto bulkButton = [&](const char* name, const QString& label, const char* icon, const KivoColor& tone, bool busy) {
    auto* button = new QPushButton(label, m_bulkBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    setRole(button, KivoRole::tonalButton, tone, KivoShape{.padding = QMargins(12, 6, 12, 6), .weight = 700, .pixelSize = 12});
    button->setIcon(iconFor(QString::fromLatin1(icon), 16, tone));
    if (busy) admin::setAdminButtonBusy(button, true, button->icon(), tone);
    button->setEnabled(!running);
    m_bulkLayout->addWidget(button);
    return button;
  };
  if (may("products.activate")) {
    QPushButton* show = bulkButton("adminProductsBulkShow", directional(QStringLiteral("Show (") + n + QLatin1Char(')'),
                                                                        QStringLiteral("إظهار المحدد (") + n + QLatin1Char(')')),
                                   "visibility", productsGreen(), m_bulkToggleRunning);
    connect(show, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->bulkToggleSelected(true));
    });
  }
  if (may("products.deactivate")) {
    QPushButton* hide = bulkButton("adminProductsBulkHide", directional(QStringLiteral("Hide (") + n + QLatin1Char(')'),
                                                                        QStringLiteral("إخفاء المحدد (") + n + QLatin1Char(')')),
                                   "visibility_off", productsAmber(), m_bulkToggleRunning);
    connect(hide, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->bulkToggleSelected(false));
    });
  }
  if (may("products.delete")) {
    QPushButton* remove = bulkButton("adminProductsBulkDelete",
                                     directional(QStringLiteral("Delete selected (") + n + QLatin1Char(')'),
                                                 QStringLiteral("حذف المحدد (") + n + QLatin1Char(')')),
                                     "delete", KivoColor::error(), m_bulkDeleteRunning);
    connect(remove, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->bulkDeleteSelected());
    });
  }
  auto* deselect = new QPushButton(directional(QStringLiteral("Deselect"), QStringLiteral("إلغاء التحديد")), m_bulkBar);
  deselect->setObjectName(QStringLiteral("adminProductsDeselect"));
  deselect->setAutoDefault(false);
  setRole(deselect, KivoRole::outlinedButton, std::nullopt, KivoShape{.padding = QMargins(12, 6, 12, 6), .pixelSize = 12});
  deselect->setEnabled(!running);
  connect(deselect, &QPushButton::clicked, this, [self] {
    if (self) self->clearSelection();
  });
  m_bulkLayout->addWidget(deselect);
  if (m_controlsRow) static_cast<AdminProductsControlsRow*>(m_controlsRow)->arrange();
}

QCoro::Task<void> AdminProductsScreen::bulkToggleSelected(bool show) {
  QPointer<AdminProductsScreen> self(this);
  if (m_selected.isEmpty() || bulkRunning()) co_return;
  const std::vector<std::int64_t> ids(m_selected.cbegin(), m_selected.cend());
  const QString n = productsCount(ids.size());
  m_bulkToggleRunning = true;
  syncBulkBar();
  syncCheckBoxes();
  const AdminScreenDeps deps = m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    if (show) {
      auto showing = repository.bulkActivateProducts(ids);
      co_await std::move(showing);
    } else {
      auto hiding = repository.bulkDeactivateProducts(ids);
      co_await std::move(hiding);
    }
    if (!self) co_return;
    const QString done = show ? pickText(self, QStringLiteral("Successfully showed ") + n + QStringLiteral(" products"),
                                         QStringLiteral("تم إظهار ") + n + QStringLiteral(" منتج بنجاح"))
                              : pickText(self, QStringLiteral("Successfully hid ") + n + QStringLiteral(" products"),
                                         QStringLiteral("تم إخفاء ") + n + QStringLiteral(" منتج بنجاح"));
    admin::showAdminSnack(self, done, deps, kBulkSnack);
    self->m_bulkToggleRunning = false;
    self->m_selected.clear();
    self->syncBulkBar();
    runDetached(self->handleRefresh());
  } catch (...) {
    if (self) {
      self->m_bulkToggleRunning = false;
      self->syncBulkBar();
      self->syncCheckBoxes();
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps, kBulkSnack);
      // The one-by-one fallback may have changed some of them: the page shows what now holds.
      if (self->m_section) runDetached(self->m_section->refresh());
    }
  }
}

QCoro::Task<void> AdminProductsScreen::bulkDeleteSelected() {
  QPointer<AdminProductsScreen> self(this);
  if (m_selected.isEmpty() || bulkRunning()) co_return;
  const QString n = productsCount(std::size_t(m_selected.size()));
  auto asking = admin::confirm(this, text("Delete Selected Products", "حذف المنتجات المحددة"),
                               pickText(this, QStringLiteral("Are you sure you want to delete ") + n +
                                                  QStringLiteral(" products? They will be soft deleted."),
                                        QStringLiteral("هل أنت متأكد من حذف ") + n +
                                            QStringLiteral(" منتج؟ سيتم حذفها (Soft Delete) ولن تظهر للعملاء مع الحفاظ على سجل الطلبات السابقة.")),
                               pickText(this, QStringLiteral("Delete ") + n + QStringLiteral(" items"),
                                        QStringLiteral("حذف ") + n + QStringLiteral(" منتج")));
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !self || self->m_selected.isEmpty() || self->bulkRunning()) co_return;
  // What was asked about is what goes.
  const std::vector<std::int64_t> ids(self->m_selected.cbegin(), self->m_selected.cend());
  const QString sent = productsCount(ids.size());
  self->m_bulkDeleteRunning = true;
  self->syncBulkBar();
  self->syncCheckBoxes();
  const AdminScreenDeps deps = self->m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto deleting = repository.bulkDeleteProducts(ids);
    co_await std::move(deleting);
    if (!self) co_return;
    admin::showAdminSnack(self, pickText(self, QStringLiteral("Successfully deleted ") + sent + QStringLiteral(" products"),
                                         QStringLiteral("تم حذف ") + sent + QStringLiteral(" منتج بنجاح")),
                          deps, kBulkSnack);
    self->m_bulkDeleteRunning = false;
    self->m_selected.clear();
    self->syncBulkBar();
    runDetached(self->handleRefresh());
  } catch (...) {
    if (self) {
      self->m_bulkDeleteRunning = false;
      self->syncBulkBar();
      self->syncCheckBoxes();
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps, kBulkSnack);
    }
  }
}

// ---- List --------------------------------------------------------------------------------------

void AdminProductsScreen::syncSection() {
  if (!m_sectionHost) return;
  syncToggle();
  const AdminCollectionViewMode mode = effectiveViewMode();
  const QString key = sectionKey();
  if (m_section && key == m_sectionBuiltFor) return;
  clearDashboardColumn(m_sectionLayout);
  m_sectionBuiltFor = key;
  QPointer<AdminProductsScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  const QString search = m_search->appliedText();
  const QString status = m_status;
  admin::PageLoader<AdminProductRow> loader = [http, search, status](int page) -> QCoro::Task<PagedResponse<std::vector<AdminProductRow>>> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto loading = repository.fetchProducts(page, search, status);
    co_return co_await std::move(loading);
  };
  admin::PageListener<AdminProductRow> arrived = [self](const PagedResponse<std::vector<AdminProductRow>>&) {
    if (self) self->pageArrived();
  };
  const QString title = text("Products", "المنتجات");
  if (mode == AdminCollectionViewMode::table) {
    admin::PagedTableOptions<AdminProductRow> options;
    options.key = key;
    options.title = title;
    if (maySelect()) options.columns << QString();
    options.columns << text("ID", "المعرف") << text("Product", "المنتج") << text("Seller", "البائع") << text("Category", "الفئة")
                    << text("Price", "السعر") << text("Stock", "المخزون") << text("Status", "الحالة")
                    << text("Created", "تاريخ الإنشاء") << text("Actions", "إجراءات");
    options.loadPage = loader;
    options.onLoaded = arrived;
    options.rowBuilder = [self](const AdminProductRow& row, admin::SectionRefresh refresh) {
      return self ? self->tableCells(row, std::move(refresh)) : QList<QWidget*>();
    };
    m_section = new admin::PagedTableSection<AdminProductRow>(std::move(options), *m_deps.time, m_sectionHost);
  } else {
    admin::PagedCardsOptions<AdminProductRow> options;
    options.key = key;
    options.title = title;
    options.loadPage = loader;
    options.onLoaded = arrived;
    options.wideColumnCount = 3;
    options.itemBuilder = [self](QWidget* parent, const AdminProductRow& row, admin::SectionRefresh refresh) -> QWidget* {
      return self ? self->productCard(parent, row, std::move(refresh)) : nullptr;
    };
    m_section = new admin::PagedCardsSection<AdminProductRow>(std::move(options), *m_deps.time, m_sectionHost);
  }
  m_section->setObjectName(QStringLiteral("adminProductsSection"));
  m_sectionLayout->addWidget(m_section);
  m_section->show();
}

QCheckBox* AdminProductsScreen::selectBox(const AdminProductRow& row) {
  auto* box = new QCheckBox;
  box->setObjectName(QStringLiteral("adminProductSelect"));
  box->setProperty("productId", qint64(row.id));
  box->setAccessibleName(row.name);
  box->setChecked(m_selected.contains(row.id));
  box->setEnabled(!bulkRunning());
  QPointer<AdminProductsScreen> self(this);
  const std::int64_t id = row.id;
  connect(box, &QCheckBox::toggled, this, [self, id](bool checked) {
    if (self) self->selectProduct(id, checked);
  });
  return box;
}

QList<QWidget*> AdminProductsScreen::rowActions(const AdminProductRow& row, admin::SectionRefresh refresh) {
  const auto button = [](const char* name, const QString& label, const char* icon, const KivoColor& ink) {
    auto* made = new QPushButton(label);
    made->setObjectName(QString::fromLatin1(name));
    made->setAutoDefault(false);
    setRole(made, KivoRole::outlinedButton, std::nullopt, KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12});
    made->setIcon(iconFor(QString::fromLatin1(icon), 16, ink));
    return made;
  };
  const bool active = admin::productRowActive(row.status);
  QPushButton* view = button("adminProductView", text("View", "عرض"), "open_in_new", KivoColor::primaryText());
  QPushButton* toggle = active ? button("adminProductToggle", text("Hide", "إخفاء"), "visibility_off", KivoColor::primaryText())
                               : button("adminProductToggle", text("Show", "إظهار"), "visibility", KivoColor::primaryText());
  QPushButton* remove = button("adminProductDelete", text("Delete", "حذف"), "delete", KivoColor::error());
  setLook(remove, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(),
                           .side = KivoColor::error().at(0.5), .shape = KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12}});
  const bool busy = m_busyRows.contains(row.id);
  toggle->setEnabled(!busy && (active ? may("products.deactivate") : may("products.activate")));
  remove->setEnabled(!busy && may("products.delete"));
  for (QPushButton* made : {view, toggle, remove}) made->setProperty("productId", qint64(row.id));
  toggle->setProperty("productActive", active);
  QPointer<AdminProductsScreen> self(this);
  const QString path = QStringLiteral("/admin/product/") + QString::number(row.id);
  connect(view, &QPushButton::clicked, this, [self, path] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(path);
  });
  connect(toggle, &QPushButton::clicked, this, [self, row, refresh] {
    if (self) runDetached(self->toggleProductStatus(row, refresh));
  });
  connect(remove, &QPushButton::clicked, this, [self, row, refresh] {
    if (self) runDetached(self->deleteProduct(row, refresh));
  });
  return {view, toggle, remove};
}

QList<QWidget*> AdminProductsScreen::tableCells(const AdminProductRow& row, admin::SectionRefresh refresh) {
  QList<QWidget*> cells;
  if (maySelect()) cells << selectBox(row);
  const auto badge = [](const QString& shown, admin::AdminBadgeLook look) {
    auto* made = new admin::AdminBadge(shown, std::move(look));
    made->setMinimumWidth(made->sizeHint().width());
    return made;
  };
  cells << badge(QStringLiteral("#") + QString::number(row.id),
                 {.background = KivoColor::primary().at(0.10), .foreground = KivoColor::primaryText(), .outlined = true});
  cells << new admin::AdminTextCell(row.name, 200, {.bold = true});
  cells << new admin::AdminTextCell(row.seller, 180);
  cells << new admin::AdminTextCell(row.category, 130);
  cells << new admin::AdminTextCell(admin::formatEgpCompact(row.price), 110, {.ltr = true, .bold = true});
  cells << badge(QString::number(row.stockQuantity), {});
  QWidget* status = badge(row.status, {.outlined = true});
  status->setObjectName(QStringLiteral("adminProductStatusBadge"));
  cells << status;
  cells << new admin::AdminTextCell(row.createdAt, 140, {.ltr = true});
  cells << new admin::AdminActionBar(rowActions(row, std::move(refresh)), 290);
  return cells;
}

QWidget* AdminProductsScreen::productCard(QWidget* parent, const AdminProductRow& row, admin::SectionRefresh refresh) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  if (maySelect()) header->addWidget(selectBox(row), 0, Qt::AlignVCenter);
  auto* name = new ClampedTextLabel(row.name, 1, content);
  name->setObjectName(QStringLiteral("adminProductCardName"));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 15});
  header->addWidget(name, 1);
  auto* status = new QLabel(row.status, content);
  status->setObjectName(QStringLiteral("adminProductCardStatus"));
  setRole(status, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 12});
  header->addWidget(status);
  column->addLayout(header);
  column->addWidget(admin::adminCardField(content, text("ID", "المعرف"), QString::number(row.id), true));
  column->addWidget(admin::adminCardField(content, text("Seller", "البائع"), row.seller));
  column->addWidget(admin::adminCardField(content, text("Category", "الفئة"), row.category));
  QWidget* price = admin::adminCardField(content, text("Price", "السعر"), admin::formatEgpCompact(row.price), true);
  QWidget* stock = admin::adminCardField(content, text("Stock", "المخزون"), QString::number(row.stockQuantity), true);
  column->addWidget(new admin::AdminCardSplit(300, price, stock, true, content));
  column->addWidget(admin::adminCardField(content, text("Created", "تاريخ الإنشاء"), row.createdAt, true));
  column->addWidget(new admin::AdminActionBar(rowActions(row, std::move(refresh)), 340));
  auto* card = new admin::AdminItemCard(content, std::nullopt, parent);
  card->setObjectName(QStringLiteral("adminProductCard"));
  return card;
}

void AdminProductsScreen::setRowBusy(std::int64_t id, bool busy) {
  if (busy) {
    m_busyRows.insert(id);
  } else {
    m_busyRows.remove(id);
  }
  // The row's buttons take their rights back when it is free again; a reload builds them anew.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    if (button->property("productId").toLongLong() != id) continue;
    if (button->objectName() == QLatin1String("adminProductToggle")) {
      button->setEnabled(!busy && (button->property("productActive").toBool() ? may("products.deactivate") : may("products.activate")));
    } else if (button->objectName() == QLatin1String("adminProductDelete")) {
      button->setEnabled(!busy && may("products.delete"));
    }
  }
}

QCoro::Task<void> AdminProductsScreen::toggleProductStatus(AdminProductRow row, admin::SectionRefresh refresh) {
  QPointer<AdminProductsScreen> self(this);
  if (m_busyRows.contains(row.id)) co_return;
  setRowBusy(row.id, true);
  const AdminScreenDeps deps = m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    if (admin::productRowActive(row.status)) {
      auto hiding = repository.deactivateProduct(row.id);
      co_await std::move(hiding);
    } else {
      auto showing = repository.activateProduct(row.id);
      co_await std::move(showing);
    }
    if (!self) co_return;
    self->setRowBusy(row.id, false);
    if (refresh) refresh();
  } catch (...) {
    if (self) {
      self->setRowBusy(row.id, false);
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps);
    }
  }
}

QCoro::Task<void> AdminProductsScreen::deleteProduct(AdminProductRow row, admin::SectionRefresh refresh) {
  QPointer<AdminProductsScreen> self(this);
  if (m_busyRows.contains(row.id)) co_return;
  auto asking = admin::confirm(this, text("Delete product", "حذف المنتج"),
                               pickText(this, QStringLiteral("Delete \"") + row.name + QStringLiteral("\"?"),
                                        QStringLiteral("حذف \"") + row.name + QStringLiteral("\"؟")),
                               text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !self || self->m_busyRows.contains(row.id)) co_return;
  self->setRowBusy(row.id, true);
  const AdminScreenDeps deps = self->m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto deleting = repository.deleteProduct(row.id);
    co_await std::move(deleting);
    if (!self) co_return;
    self->setRowBusy(row.id, false);
    if (self->m_selected.removeAll(row.id) > 0) self->syncBulkBar();
    if (refresh) refresh();
  } catch (...) {
    if (self) {
      self->setRowBusy(row.id, false);
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps);
    }
  }
}

}  // namespace kivo
