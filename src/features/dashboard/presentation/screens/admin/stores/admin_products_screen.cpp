/*
 * Shows the products in a paged admin list, as table rows or cards, and lets the user open, show,
 * hide or delete one product or act on a selection. The fetched rows go through the column, cell
 * and card builders, whose buttons start coroutines that send a request and then reload. The
 * selected ids are shared by the check boxes and the bulk bar, so code that changes them or a
 * running flag has to bring both back in line. Rights decide which boxes and bulk buttons exist.
 * Coroutines hold a guarded pointer to the screen and test it after waiting, because the screen
 * may be gone by then.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_products_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_product_rules.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

const KivoColor& productsGreen() {
  static const KivoColor color = KivoColor::fixed(QColor(0x16, 0xA3, 0x4A));
  return color;
}
const KivoColor& productsAmber() {
  static const KivoColor color = KivoColor::fixed(QColor(0xD9, 0x77, 0x06));
  return color;
}

// The cast picks one exact overload of QString::number, since std::size_t is a different type from
// platform to platform.
QString productsCount(std::size_t count) { return QString::number(qulonglong(count)); }

}  // namespace

AdminProductsScreen::AdminProductsScreen(AdminScreenDeps deps, QWidget* parent)
    : AdminPagedListScreen(std::move(deps),
                           {.key = QStringLiteral("products"),
                            .names = QStringLiteral("adminProducts"),
                            .title = {"Products", "المنتجات"},
                            .subtitle = {"Products overview", "نظرة عامة على المنتجات"},
                            .sectionTitle = {"Products", "المنتجات"},
                            .filter = QString()},
                           parent) {
  admin::PagedListRows<AdminProductRow> rows;
  // The loader captures nothing from the screen: client, query and page come in as arguments. The
  // repository is a local of the coroutine, so it lives until the fetch it started has ended.
  rows.load = [](KivoHttpClient& http, admin::ListQuery query, int page) -> QCoro::Task<PagedResponse<std::vector<AdminProductRow>>> {
    AdminRepository repository(http);
    auto loading = repository.fetchProducts(page, query.search, query.filter);
    co_return co_await std::move(loading);
  };
  rows.columns = admin::guarded(this, &AdminProductsScreen::columns);
  rows.row = admin::guarded(this, &AdminProductsScreen::tableCells);
  rows.card = admin::guarded(this, &AdminProductsScreen::productCard);
  setRows(admin::pagedListSections(std::move(rows)));
}

// Chooses by the layout direction of the widget and takes finished strings, which lets callers
// build a count into the label first.
QString AdminProductsScreen::directional(const QString& english, const QString& arabic) const {
  return isRightToLeft() ? arabic : english;
}

bool AdminProductsScreen::may(const char* permission) const { return admin::userMay(deps(), permission); }

bool AdminProductsScreen::maySelect() const {
  // One of the three rights is enough for check boxes to appear; the bulk bar then offers just the
  // actions the user holds.
  return may("products.activate") || may("products.deactivate") || may("products.delete");
}

// The status chips at the start and the bulk buttons with the view switch at the end, 12 apart;
// the end group goes under the chips when the row is too narrow for both.
QList<QWidget*> AdminProductsScreen::listHeader(QWidget* body) {
  QWidget* chips = filterChips(body, admin::activeInactiveChips(this), admin::ChipRow::sideways);
  chips->setMaximumWidth(420);
  auto* end = new QWidget;
  auto* endLayout = new QHBoxLayout(end);
  endLayout->setContentsMargins(0, 0, 0, 0);
  endLayout->setSpacing(8);
  // The bar is made empty here; syncBulkBar fills it from the selection, and rebuilds its contents
  // whenever the selection or a running state changes.
  m_bulkBar = new QWidget(end);
  m_bulkBar->setObjectName(QStringLiteral("adminProductsBulkBar"));
  m_bulkLayout = new QHBoxLayout(m_bulkBar);
  m_bulkLayout->setContentsMargins(0, 0, 0, 0);
  m_bulkLayout->setSpacing(8);
  endLayout->addWidget(m_bulkBar);
  auto* toggleHost = new QWidget(end);
  auto* toggleRow = new QHBoxLayout(toggleHost);
  toggleRow->setContentsMargins(0, 0, 0, 0);
  toggleRow->addWidget(viewToggle(toggleHost));
  endLayout->addWidget(toggleHost);
  // The test measures the chips at their minimum and the end group at its preferred width, plus
  // the gap: 200 and 300 need a row of at least 512. Both are measured anew on each call, so the
  // answer follows the bulk bar as it grows or shrinks.
  m_controlsRow = new admin::AdminListHeaderRow(
      chips, end, 12, [chips, end](int width) { return width >= chips->minimumSizeHint().width() + end->sizeHint().width() + 12; },
      std::nullopt, body);
  m_controlsRow->setObjectName(QStringLiteral("adminProductsControls"));
  return {searchBar(body), m_controlsRow};
}

// Brings the new bar in line with the ids held; with none selected this hides it.
void AdminProductsScreen::pageBuilt() { syncBulkBar(); }

// ---- Selection and bulk actions ----------------------------------------------------------------

void AdminProductsScreen::selectProduct(std::int64_t id, bool selected) {
  // While a bulk request runs the selection is frozen, so the products on their way and the count
  // on the buttons stay the same.
  if (bulkRunning() || !maySelect()) return;
  const bool had = m_selected.contains(id);
  // Keeps each id in the list once; a duplicate would raise the count on the buttons and be sent
  // twice.
  if (selected == had) return;
  if (selected) {
    m_selected.append(id);
  } else {
    m_selected.removeAll(id);
  }
  // The boxes need no sync here, because the change came from a box that already shows its new
  // state.
  syncBulkBar();
}

void AdminProductsScreen::clearSelection() {
  if (bulkRunning() || m_selected.isEmpty()) return;
  m_selected.clear();
  syncBulkBar();
  // This change comes from the Deselect button, so the ticked boxes have to be told.
  syncCheckBoxes();
}

void AdminProductsScreen::syncCheckBoxes() {
  // Boxes are found by object name and matched to a product by the "productId" property that
  // selectBox sets; renaming either there breaks this lookup.
  for (QCheckBox* box : findChildren<QCheckBox*>(QStringLiteral("adminProductSelect"))) {
    // Without the blocker, setChecked would emit toggled and run selectProduct for a change the
    // user did not make.
    const QSignalBlocker quiet(box);
    box->setChecked(m_selected.contains(box->property("productId").toLongLong()));
    box->setEnabled(!bulkRunning());
  }
}

void AdminProductsScreen::syncBulkBar() {
  // There is no layout until listHeader has run, so an early call does nothing.
  if (!m_bulkLayout) return;
  while (QLayoutItem* item = m_bulkLayout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // The sync can run inside the click of one of these buttons, as with Deselect, so the button
      // must outlive its own signal. Hiding it at once keeps the old button from showing beside
      // its replacement until the event loop deletes it.
      widget->hide();
      widget->deleteLater();
    }
    // takeAt hands the layout item to the caller; deleting it does not delete the widget, which is
    // dealt with above.
    delete item;
  }
  m_bulkBar->setVisible(!m_selected.isEmpty());
  if (m_selected.isEmpty()) return;
  const QString n = productsCount(std::size_t(m_selected.size()));
  QPointer<AdminProductsScreen> self(this);
  const bool running = bulkRunning();
  // A running bulk action disables every button here, while busy marks just the ones for that kind
  // of action. Show and Hide share one flag, so both look busy during either request.
  const auto bulkButton = [&](const char* name, const QString& label, const char* icon, const KivoColor& tone, bool busy) {
    auto* button = new QPushButton(label, m_bulkBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    setRole(button, KivoRole::tonalButton, tone, KivoShape{.padding = QMargins(12, 6, 12, 6), .weight = 700, .pixelSize = 12});
    button->setIcon(iconFor(QString::fromLatin1(icon), 16, tone));
    // The busy look is given the button's icon, so the icon has to be set before this.
    if (busy) admin::setAdminButtonBusy(button, true, button->icon(), tone);
    button->setEnabled(!running);
    m_bulkLayout->addWidget(button);
    return button;
  };
  // Each button depends on its own right: a user who may only delete gets Delete and Deselect,
  // without Show or Hide.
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
  // The new buttons change the width of the end group, so the row has to decide again whether it
  // fits beside the chips.
  if (m_controlsRow) m_controlsRow->arrange();
}

// Shows or hides the selected products in one request. On success the selection is emptied and the
// list reloaded; on failure the selection stays, so the user can try again with the same products.
QCoro::Task<void> AdminProductsScreen::bulkToggleSelected(bool show) {
  QPointer<AdminProductsScreen> self(this);
  if (m_selected.isEmpty() || bulkRunning()) co_return;
  const std::vector<std::int64_t> ids(m_selected.cbegin(), m_selected.cend());
  const QString n = productsCount(ids.size());
  // The flag goes up before the two syncs because they read it: the buttons turn busy and the
  // boxes lock. No wait lies between the check above and this line, so a second click finds the
  // flag set.
  m_bulkToggleRunning = true;
  syncBulkBar();
  syncCheckBoxes();
  // A copy, since the screen that owns the original may be destroyed during the request.
  const AdminScreenDeps deps = this->deps();
  try {
    // Opening the connection and building the repository inside the try sends anything they throw
    // to the same error message as a failed request.
    AdminRepository repository(admin::connectedHttp(deps.http));
    if (show) {
      auto showing = repository.bulkActivateProducts(ids);
      co_await std::move(showing);
    } else {
      auto hiding = repository.bulkDeactivateProducts(ids);
      co_await std::move(hiding);
    }
    // From here on members are reached through self; the plain this pointer may no longer be valid
    // after the wait.
    if (!self) co_return;
    const QString done = show ? pickText(self, QStringLiteral("Successfully showed ") + n + QStringLiteral(" products"),
                                         QStringLiteral("تم إظهار ") + n + QStringLiteral(" منتج بنجاح"))
                              : pickText(self, QStringLiteral("Successfully hid ") + n + QStringLiteral(" products"),
                                         QStringLiteral("تم إخفاء ") + n + QStringLiteral(" منتج بنجاح"));
    admin::showAdminSnack(self, done, deps, kBulkSnack);
    // The flag and the selection are reset before the reload starts, so boxes built for the fresh
    // rows come out unticked and enabled.
    self->m_bulkToggleRunning = false;
    self->m_selected.clear();
    self->syncBulkBar();
    runDetached(self->handleRefresh());
  } catch (...) {
    // The flag drops before the syncs, which then unlock the buttons and boxes. A handler cannot
    // contain co_await, so the reload below is started detached.
    if (self) {
      self->m_bulkToggleRunning = false;
      self->syncBulkBar();
      self->syncCheckBoxes();
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps, kBulkSnack);
      // The one-by-one fallback may have changed some of them: the page shows what now holds.
      if (self->section()) runDetached(self->section()->refresh());
    }
  }
}

// Asks first, then deletes the selected products in one request. The running flag goes up after
// the answer, so cancelling leaves nothing to undo.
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
  // The state is checked again because the event loop ran while the question was open: the screen
  // may have closed, the selection been emptied or another bulk action started.
  if (!confirmed || !self || self->m_selected.isEmpty() || self->bulkRunning()) co_return;
  // What was asked about is what goes.
  const std::vector<std::int64_t> ids(self->m_selected.cbegin(), self->m_selected.cend());
  // Counted from the list that goes out, since n was taken before the question was asked.
  const QString sent = productsCount(ids.size());
  self->m_bulkDeleteRunning = true;
  self->syncBulkBar();
  self->syncCheckBoxes();
  const AdminScreenDeps deps = self->deps();
  try {
    AdminRepository repository(admin::connectedHttp(deps.http));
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
    // As with showing and hiding, a failure keeps the selection and unlocks it.
    if (self) {
      self->m_bulkDeleteRunning = false;
      self->syncBulkBar();
      self->syncCheckBoxes();
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps, kBulkSnack);
    }
  }
}

// ---- List --------------------------------------------------------------------------------------

QStringList AdminProductsScreen::columns() const {
  QStringList columns;
  // The blank heading stands over the check boxes. Headings and tableCells must agree in number
  // and order, so both test maySelect: ten columns with boxes, nine without.
  if (maySelect()) columns << QString();
  columns << text("ID", "المعرف") << text("Product", "المنتج") << text("Seller", "البائع") << text("Category", "الفئة")
          << text("Price", "السعر") << text("Stock", "المخزون") << text("Status", "الحالة") << text("Created", "تاريخ الإنشاء")
          << text("Actions", "إجراءات");
  return columns;
}

QCheckBox* AdminProductsScreen::selectBox(const AdminProductRow& row) {
  auto* box = new QCheckBox;
  box->setObjectName(QStringLiteral("adminProductSelect"));
  box->setProperty("productId", qint64(row.id));
  box->setAccessibleName(row.name);
  // A row whose id is already selected starts ticked, so the selection outlasts a redraw. This
  // happens before the connection below, so setting the tick does not call selectProduct.
  box->setChecked(m_selected.contains(row.id));
  box->setEnabled(!bulkRunning());
  QPointer<AdminProductsScreen> self(this);
  // The handler keeps the id alone, not a reference to the row, which may be gone when the box is
  // clicked.
  const std::int64_t id = row.id;
  connect(box, &QCheckBox::toggled, this, [self, id](bool checked) {
    if (self) self->selectProduct(id, checked);
  });
  return box;
}

QList<QWidget*> AdminProductsScreen::rowActions(const AdminProductRow& row, admin::SectionRefresh refresh) {
  // The status as drawn decides both the label and what a click does: an active row offers Hide,
  // any other status offers Show.
  const bool active = admin::productRowActive(row.status);
  QPushButton* view = admin::adminRowButton(QStringLiteral("adminProductView"), text("View", "عرض"), QStringLiteral("open_in_new"));
  QPushButton* toggle = active ? admin::adminRowButton(QStringLiteral("adminProductToggle"), text("Hide", "إخفاء"), QStringLiteral("visibility_off"))
                               : admin::adminRowButton(QStringLiteral("adminProductToggle"), text("Show", "إظهار"), QStringLiteral("visibility"));
  QPushButton* remove = admin::adminRowButton(QStringLiteral("adminProductDelete"), text("Delete", "حذف"), QStringLiteral("delete"), true);
  const QString rowKey = QString::number(row.id);
  // The right asked for follows the direction of the change: an active row needs
  // products.deactivate, an inactive one products.activate. Both buttons are tracked under the
  // product id, the same key their requests use.
  trackRowAction(toggle, rowKey, active ? may("products.deactivate") : may("products.activate"));
  trackRowAction(remove, rowKey, may("products.delete"));
  QPointer<AdminProductsScreen> self(this);
  const QString path = QStringLiteral("/admin/product/") + rowKey;
  connect(view, &QPushButton::clicked, this, [self, path] {
    if (!self) return;
    // With no navigator above the screen, the click does nothing.
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(path);
  });
  // The row and its refresh are copied into the handler, since the arguments of this call end long
  // before a click.
  connect(toggle, &QPushButton::clicked, this, [self, row, refresh] {
    if (self) runDetached(self->toggleProductStatus(row, refresh));
  });
  connect(remove, &QPushButton::clicked, this, [self, row, refresh] {
    if (self) runDetached(self->deleteProduct(row, refresh));
  });
  return {view, toggle, remove};
}

// Builds the cells in the order of the headings in columns; a cell added here needs its heading at
// the same place there.
QList<QWidget*> AdminProductsScreen::tableCells(const AdminProductRow& row, admin::SectionRefresh refresh) {
  QList<QWidget*> cells;
  if (maySelect()) cells << selectBox(row);
  cells << admin::adminCellBadge(QStringLiteral("#") + QString::number(row.id), admin::adminIdBadgeLook());
  cells << new admin::AdminTextCell(row.name, 200, {.bold = true});
  cells << new admin::AdminTextCell(row.seller, 180);
  cells << new admin::AdminTextCell(row.category, 130);
  cells << new admin::AdminTextCell(admin::formatEgpCompact(row.price), 110, {.ltr = true, .bold = true});
  cells << admin::adminCellBadge(QString::number(row.stockQuantity));
  cells << admin::adminCellBadge(row.status, {.outlined = true}, QStringLiteral("adminProductStatusBadge"));
  cells << new admin::AdminTextCell(row.createdAt, 140, {.ltr = true});
  // refresh is moved because this is its last use in the method.
  cells << new admin::AdminActionBar(rowActions(row, std::move(refresh)), 290);
  return cells;
}

// The card takes its check box and buttons from the same two helpers as the table, so selection,
// rights and requests behave alike in both views.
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
  // The stretch gives the name the spare width, which pushes the status to the far end; a long
  // name is held to one line.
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
  // Price and stock are handed over as a pair so that the split can place them by the width it
  // has.
  column->addWidget(new admin::AdminCardSplit(300, price, stock, true, content));
  column->addWidget(admin::adminCardField(content, text("Created", "تاريخ الإنشاء"), row.createdAt, true));
  column->addWidget(new admin::AdminActionBar(rowActions(row, std::move(refresh)), 340));
  auto* card = new admin::AdminItemCard(content, std::nullopt, parent);
  card->setObjectName(QStringLiteral("adminProductCard"));
  return card;
}

QCoro::Task<void> AdminProductsScreen::toggleProductStatus(AdminProductRow row, admin::SectionRefresh refresh) {
  KivoHttpClient* http = deps().http;
  const std::int64_t id = row.id;
  // The direction comes from the row as it was drawn, not from a fresh look at the server, so the
  // request matches the label the user pressed.
  const bool active = admin::productRowActive(row.status);
  // The request captures the client, id and direction but not the screen. A coroutine lambda keeps
  // its captures in the lambda object, not in the coroutine, so that object has to outlive the
  // task it returns.
  const std::function<QCoro::Task<void>()> send = [http, id, active]() -> QCoro::Task<void> {
    AdminRepository repository(admin::connectedHttp(http));
    if (active) {
      auto hiding = repository.deactivateProduct(id);
      co_await std::move(hiding);
    } else {
      auto showing = repository.activateProduct(id);
      co_await std::move(showing);
    }
  };
  // The row key names the product this request belongs to; refresh goes along as the reload.
  auto running = runRowRequest({.row = QString::number(id), .send = send, .reload = refresh});
  co_await std::move(running);
}

QCoro::Task<void> AdminProductsScreen::deleteProduct(AdminProductRow row, admin::SectionRefresh refresh) {
  QPointer<AdminProductsScreen> self(this);
  const QString rowKey = QString::number(row.id);
  // A row with a request under way is not asked about at all.
  if (rowBusy(rowKey)) co_return;
  auto asking = admin::confirm(this, text("Delete product", "حذف المنتج"),
                               pickText(this, QStringLiteral("Delete \"") + row.name + QStringLiteral("\"?"),
                                        QStringLiteral("حذف \"") + row.name + QStringLiteral("\"؟")),
                               text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  // Checked again after the question, because a request for this row may have started, or the
  // screen closed, while the dialog was open.
  if (!confirmed || !self || self->rowBusy(rowKey)) co_return;
  KivoHttpClient* http = self->deps().http;
  const std::int64_t id = row.id;
  const std::function<QCoro::Task<void>()> send = [http, id]() -> QCoro::Task<void> {
    AdminRepository repository(admin::connectedHttp(http));
    auto deleting = repository.deleteProduct(id);
    co_await std::move(deleting);
  };
  // A deleted product must leave the selection, or the bulk count would still include it and the
  // next bulk action would send its id. The bar is rebuilt just when the id was in fact selected.
  const auto dropFromSelection = [self, id] {
    if (self && self->m_selected.removeAll(id) > 0) self->syncBulkBar();
  };
  // The selection is touched through succeeded rather than after the wait, so a failed delete
  // leaves the product selected.
  auto running = self->runRowRequest({.row = rowKey, .send = send, .reload = refresh, .succeeded = dropFromSelection});
  co_await std::move(running);
}

}  // namespace kivo
