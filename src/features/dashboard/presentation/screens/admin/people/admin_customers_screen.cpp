/*
 * Supplies the customer-specific pieces of a paged admin list: the page load, the toolbar, the
 * table cells, the cards and the row actions. The constructor passes the load, column, row and
 * card callbacks to the base screen, and rows come from AdminRepository one page at a time for the
 * current search text. Table rows and cards both take their buttons from actionBar, whose delete
 * button starts deleteCustomer with the refresh callback of its section. That coroutine asks for
 * confirmation and then gives the request, the reload and the failure handler to runRowRequest.
 */
#include "features/dashboard/presentation/screens/admin/people/admin_customers_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/people/admin_customer_parts.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

QLabel* customersListLabel(const QString& text, QWidget* parent, KivoRole role, KivoShape shape = {}) {
  auto* label = new QLabel(text, parent);
  // Names and ids are data, so they are shown literally; Qt's automatic detection could otherwise
  // read a value containing tags as rich text.
  label->setTextFormat(Qt::PlainText);
  setRole(label, role, std::nullopt, shape);
  return label;
}

admin::AdminBadge* customersIdChip(const QString& id) {
  return admin::adminCellBadge(id, {.background = KivoColor::primary().at(0.08), .foreground = KivoColor::primary(), .outlined = true},
                               QStringLiteral("adminCustomerIdChip"));
}

admin::AdminBadge* customersCountChip(std::int64_t count) {
  return admin::adminCellBadge(QString::number(count), {}, QStringLiteral("adminCustomerCountChip"));
}

// The card's two fields side by side, each taking half.
class AdminCustomerCardPair : public QWidget {
public:
  explicit AdminCustomerCardPair(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
  }
  // The cast relies on the constructor having installed a QHBoxLayout; another layout type there
  // would make it invalid. The equal stretch of 1 gives both fields the same share of the width.
  void add(QWidget* field) { static_cast<QHBoxLayout*>(layout())->addWidget(field, 1); }
};

}  // namespace

AdminCustomersScreen::AdminCustomersScreen(AdminScreenDeps deps, QWidget* parent)
    : AdminPagedListScreen(std::move(deps),
                           {.key = QStringLiteral("customers"),
                            .names = QStringLiteral("adminCustomers"),
                            .path = QStringLiteral("/admin/customer"),
                            .title = {"Customers", "العملاء"},
                            .subtitle = {"See all customers using the platform and their activity.", "عرض جميع العملاء ونشاطهم على المنصة."},
                            .sectionTitle = {"Customers", "العملاء"}},
                           parent) {
  admin::PagedListRows<AdminCustomerRow> rows;
  // The query is taken by value so that it lives in the coroutine's frame across the suspension.
  // The client is a reference and has to outlive the load.
  rows.load = [](KivoHttpClient& http, admin::ListQuery query, int page) -> QCoro::Task<PagedResponse<std::vector<AdminCustomerRow>>> {
    // A local of the coroutine, so the repository exists until the awaited fetch has ended.
    AdminRepository repository(http);
    auto loading = repository.fetchCustomers(page, query.search);
    co_return co_await std::move(loading);
  };
  rows.columns = admin::guarded(this, &AdminCustomersScreen::columns);
  rows.row = admin::guarded(this, &AdminCustomersScreen::tableCells);
  rows.card = admin::guarded(this, &AdminCustomersScreen::customerCard);
  rows.cardColumns = 2;
  setRows(admin::pagedListSections(std::move(rows)));
}

QList<QWidget*> AdminCustomersScreen::listHeader(QWidget* body) {
  QWidget* search = searchBar(body);
  admin::AdminCollectionViewToggle* toggle = viewToggle(body);
  auto* toolbar = new admin::AdminListHeaderRow(search, toggle, 10, [](int width) { return width >= kToolbarSideBySideFrom; },
                                                Qt::Alignment(), body);
  toolbar->setObjectName(QStringLiteral("adminCustomersToolbar"));
  // The toolbar keeps the callback below and may call it after the toggle is gone, hence the
  // guarded pointer.
  QPointer<admin::AdminCollectionViewToggle> shown(toggle);
  toolbar->onArranged([shown](bool beside) {
    if (!shown) return;
    // Both settings are written on every arrangement because a resize can switch back and forth:
    // beside the search the toggle is capped, while stacked it fills the row and QWIDGETSIZE_MAX
    // lifts the cap again.
    shown->setFillsWidth(!beside);
    shown->setMaximumWidth(beside ? kToggleMaxWidth : QWIDGETSIZE_MAX);
  });
  m_toolbar = toolbar;
  return {peopleTabs(body), toolbar};
}

// The headings match the cells of tableCells by position, seven of each; adding or moving one
// means doing the same there.
QStringList AdminCustomersScreen::columns() const {
  return {text("Customer ID", "معرف العميل"), text("Name", "الاسم"),        text("Email", "البريد الإلكتروني"),
          text("Orders", "الطلبات"),          text("Total spent", "إجمالي الإنفاق"), text("Joined", "تاريخ الانضمام"),
          text("Actions", "إجراءات")};
}

// ---- Rows and cards ----------------------------------------------------------------------------

QList<QWidget*> AdminCustomersScreen::tableCells(const AdminCustomerRow& row, admin::SectionRefresh refresh) {
  QList<QWidget*> cells;
  cells << customersIdChip(row.id);

  auto* name = new QWidget;
  name->setObjectName(QStringLiteral("adminCustomerNameCell"));
  // Of the 240 pixels the avatar takes 36 and the spacing 10, which leaves 194 for the name and
  // the id; a longer name is held to one line by its label.
  name->setFixedWidth(240);
  auto* nameRow = new QHBoxLayout(name);
  nameRow->setContentsMargins(0, 0, 0, 0);
  nameRow->setSpacing(10);
  nameRow->addWidget(new admin::AdminCustomerAvatar(row.name, row.imageUrl, 18, name));
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  // Trimming is used for the test alone: a name of blanks becomes the "not available" text, any
  // other name is shown as it came.
  auto* title = new ClampedTextLabel(row.name.trimmed().isEmpty() ? admin::notAvailableText(prefersArabic(this)) : row.name, 1, name);
  title->setObjectName(QStringLiteral("adminCustomerName"));
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
  names->addWidget(title);
  auto* id = customersListLabel(row.id, name, KivoRole::mutedText, KivoShape{.pixelSize = 11});
  // An id keeps its left-to-right order on an Arabic page too, where the inherited direction could
  // reorder its parts.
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
  // formatJoinedAt returns "-" for a blank time. The table replaces it with the "not available"
  // text, while the card passes the "-" on to its field.
  if (formatted == QLatin1String("-")) {
    joinedColumn->addWidget(customersListLabel(admin::notAvailableText(prefersArabic(this)), joined, KivoRole::mutedText));
  } else if (formatted.contains(QLatin1String(" - "))) {
    // The first separator splits date from time, and 3 is its length: in "05/03/2024 - 04:07 م"
    // the cut is at 10, so the date is the first 10 characters and the time starts at 13.
    const qsizetype cut = formatted.indexOf(QLatin1String(" - "));
    auto* day = customersListLabel(formatted.left(cut), joined, KivoRole::strongText, KivoShape{.weight = 600, .pixelSize = 13});
    day->setObjectName(QStringLiteral("adminCustomerJoinedDate"));
    // The time's "ص" / "م" follows its figures, and both lines start where the page reads.
    auto* time = customersListLabel(dateRun(formatted.mid(cut + 3), prefersArabic(this)), joined, KivoRole::mutedText,
                                    KivoShape{.pixelSize = 12});
    time->setObjectName(QStringLiteral("adminCustomerJoinedTime"));
    followReadingDirection(day);
    followReadingDirection(time);
    joinedColumn->addWidget(day);
    joinedColumn->addWidget(time);
  } else {
    // Reached by text that is no ISO date and has no separator; it is shown as received, on up to
    // two lines.
    auto* plain = new ClampedTextLabel(formatted, 2, joined);
    plain->setObjectName(QStringLiteral("adminCustomerJoinedText"));
    joinedColumn->addWidget(plain);
  }
  cells << joined;
  // The screen itself is the asker, so the message about a failed delete does not depend on this
  // row's cells still existing.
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

  // A card leaves out a blank email, whereas the table row keeps its cell so that the later
  // columns stay under their headings.
  if (!row.email.trimmed().isEmpty()) {
    column->addWidget(admin::adminCardField(content, text("Email", "البريد الإلكتروني"), row.email, true));
  }
  auto* pair = new AdminCustomerCardPair(content);
  pair->add(admin::adminCardField(pair, text("Total spent", "إجمالي الإنفاق"), row.spent, true));
  pair->add(admin::adminCardField(pair, text("Joined", "تاريخ الانضمام"), admin::formatJoinedAt(row.joinedAt)));
  column->addWidget(pair);

  auto* card = new admin::AdminItemCard(content, KivoColor::primary(), parent);
  card->setObjectName(QStringLiteral("adminCustomerCard"));
  // The bar is added after the card is made because it needs the card as asker, yet it goes into
  // the content's column and so forms the card's last line. If the card is destroyed during the
  // delete, its failure message is dropped.
  column->addWidget(actionBar(row, std::move(refresh), false, card));
  return card;
}

QWidget* AdminCustomersScreen::actionBar(const AdminCustomerRow& row, admin::SectionRefresh refresh, bool compact,
                                         QWidget* asker) {
  const KivoLook danger{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(),
                        .side = KivoColor::error().at(0.5)};
  QAbstractButton* view = nullptr;
  QAbstractButton* remove = nullptr;
  // The compact form for table rows has icons without text, so the tooltip and the accessible name
  // are what tell the two buttons apart in words. Both forms end in the same two pointers, and the
  // names, tracking and connections below apply to either.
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
    // An auto-default push button can be pressed by Enter inside a dialog; with this off, Enter
    // there does not pick View or Delete by default.
    for (QPushButton* button : {viewButton, removeButton}) button->setAutoDefault(false);
    view = viewButton;
    remove = removeButton;
  }
  view->setObjectName(QStringLiteral("adminCustomerView"));
  remove->setObjectName(QStringLiteral("adminCustomerDelete"));
  remove->setProperty("customerRowId", row.id);
  // The delete button is registered under the row's id, the same key that deleteCustomer passes to
  // rowBusy and puts in its RowRequest. The three must agree for the button to follow its row's
  // request.
  trackRowAction(remove, row.id, true);

  // The id goes into the route as it stands, so "42" opens "/admin/customer/42". Unlike deleting,
  // viewing does not require a numeric id.
  const QString path = QStringLiteral("/admin/customer/") + row.id;
  QPointer<AdminCustomersScreen> self(this);
  connect(view, &QAbstractButton::clicked, this, [self, path] {
    if (!self) return;
    // Without a navigator around the screen the press does nothing.
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(path);
  });
  QPointer<QWidget> guard(asker);
  // The row and the refresh callback are captured by value, since the references passed to
  // actionBar need not last until the press.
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

// Runs detached from the click, so all parameters are taken by value and live in the coroutine's
// frame while the dialog and the request are pending. The asker is a guarded pointer because a
// reload may remove the widget meanwhile.
QCoro::Task<void> AdminCustomersScreen::deleteCustomer(AdminCustomerRow row, admin::SectionRefresh refresh,
                                                       QPointer<QWidget> asker) {
  // A row that is already busy ends here, before a second question is asked.
  if (rowBusy(row.id)) co_return;
  // An id without digits names no customer: the service would be asked to delete customer 0.
  const std::int64_t id = admin_json::parseNumericId(row.id);
  if (id <= 0) {
    admin::showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), deps());
    co_return;
  }
  // Taken before the first suspension, because `this` cannot be checked afterwards.
  QPointer<AdminCustomersScreen> self(this);
  const QString message = pickText(this, QStringLiteral("Delete ") + row.name + QStringLiteral("? This cannot be undone."),
                                   QStringLiteral("حذف ") + row.name + QStringLiteral("؟ لا يمكن التراجع عن ذلك."));
  auto asking = admin::confirm(this, text("Delete customer", "حذف العميل"), message, text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  // The screen may have been destroyed while the dialog was open. From here on members are reached
  // through `self`, and a cancelled question ends without a request.
  if (!confirmed || !self) co_return;
  KivoHttpClient* http = self->deps().http;
  admin::RowRequest request;
  request.row = row.id;
  // A lambda coroutine reads its captures from the closure object and not from its own frame, so
  // the request holding this closure must stay alive until the task it returns has ended.
  // Capturing the client pointer and the parsed id by value keeps the screen out of it.
  request.send = [http, id]() -> QCoro::Task<void> {
    AdminRepository repository(admin::connectedHttp(http));
    auto deleting = repository.deleteCustomer(id);
    co_await std::move(deleting);
  };
  // Reloads the section the row came from, through the callback that was handed over when its
  // buttons were built.
  request.reload = refresh;
  // The failure shows where the delete was asked for, while that is still there.
  const AdminScreenDeps deps = self->deps();
  request.failed = [asker, deps](std::exception_ptr failure) {
    if (asker) admin::showAdminSnack(asker, admin::formatError(asker, failure), deps);
  };
  // The request is moved into the call and not used here again; awaiting the task means this
  // coroutine ends after the row's request has.
  auto running = self->runRowRequest(std::move(request));
  co_await std::move(running);
}

}  // namespace kivo
