/*
 * Shows the platform's stores as a paged list and lets the administrator open, hide, show or
 * delete each one. The constructor gives the paged-list base a loader and the builders for
 * columns, table rows and cards; both row builders attach their buttons through the same wire
 * methods, so table and card run the same actions. Opening only navigates, while toggling and
 * deleting become a row request that carries the refresh the builder received. Rows are copied
 * into the click handlers and coroutines, because these run long after the builder has returned.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_store_list_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/admin/stores/admin_store_figures.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Built on first use and kept for the life of the program, so storeCard may hold the returned
// reference.
const KivoColor& storeListGreen() {
  static const KivoColor color = KivoColor::fixed(QColor(0x16, 0xA3, 0x4A));
  return color;
}
const KivoColor& storeListRed() {
  static const KivoColor color = KivoColor::fixed(QColor(0xDC, 0x26, 0x26));
  return color;
}

// The card's two counts: side by side while the card is at least 300 wide (the card pads its
// content by 14 on each side), else one under the other.
class AdminStoreCardCounts : public QWidget {
public:
  // Starts side by side; the first resize corrects the direction for a narrow card.
  explicit AdminStoreCardCounts(QWidget* parent) : QWidget(parent), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    setObjectName(QStringLiteral("adminStoreCardCounts"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);
  }
  // The equal stretch gives both counts the same share of the width when they stand in one row.
  void addField(QWidget* field) { m_layout->addWidget(field, 1); }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The 28 adds the card's padding back: a content width of 272 counts as 300 and stays in one
    // row, 271 counts as 299 and stacks.
    const auto direction = width() + 28 >= 300 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // A new direction makes the layout compute itself again, so it is set only when the width
    // crosses the threshold.
    if (m_layout->direction() != direction) m_layout->setDirection(direction);
  }

private:
  QBoxLayout* m_layout;
};

}  // namespace

AdminStoresScreen::AdminStoresScreen(AdminScreenDeps deps, QWidget* parent)
    : AdminPagedListScreen(std::move(deps),
                           {.key = QStringLiteral("stores"),
                            .names = QStringLiteral("adminStores"),
                            .path = QStringLiteral("/admin/store"),
                            .title = {"Stores", "المتاجر"},
                            .subtitle = {"Manage all stores on the platform and monitor their performance.", "إدارة جميع المتاجر ومتابعة أدائها."},
                            .sectionTitle = {"Stores", "المتاجر"},
                            .filter = QString(),
                            .searchOnEnter = false},
                           parent) {
  admin::PagedListRows<AdminStoreRow> rows;
  // The loader captures nothing of the screen. The query comes by value and the repository lives
  // in the coroutine's frame, so both last until the awaited fetch has finished.
  rows.load = [](KivoHttpClient& http, admin::ListQuery query, int page) -> QCoro::Task<PagedResponse<std::vector<AdminStoreRow>>> {
    AdminRepository repository(http);
    auto loading = repository.fetchStores(page, query.search, query.filter);
    co_return co_await std::move(loading);
  };
  rows.columns = admin::guarded(this, &AdminStoresScreen::columns);
  rows.row = admin::guarded(this, &AdminStoresScreen::tableCells);
  rows.card = admin::guarded(this, &AdminStoresScreen::storeCard);
  setRows(admin::pagedListSections(std::move(rows)));
}

// Looks the right up at each call, so a row reflects the rights known when it is built.
bool AdminStoresScreen::may(const char* permission) const { return admin::userMay(deps(), permission); }

QList<QWidget*> AdminStoresScreen::listHeader(QWidget* body) {
  QWidget* chips = filterChips(body, admin::activeInactiveChips(this), admin::ChipRow::sideways);
  // The predicate puts chips and view toggle beside each other from 620 on; at 619 it answers
  // false.
  auto* filters = new admin::AdminListHeaderRow(chips, viewToggle(body), 10, [](int width) { return width >= kFilterRowSideBySideFrom; },
                                                Qt::AlignHCenter, body);
  filters->setObjectName(QStringLiteral("adminStoresFilterRow"));
  return {searchBar(body), filters};
}

// The order must match the cells of tableCells, which fills these seven columns by position.
QStringList AdminStoresScreen::columns() const {
  return {text("Store ID", "معرف المتجر"), text("Store name", "اسم المتجر"), text("Owner", "المالك"),
          text("Products", "المنتجات"),   text("Orders", "الطلبات"),         text("Status", "الحالة"),
          text("Actions", "إجراءات")};
}

// Shared by table and card. The table passes no parent, since its buttons go into an action bar
// afterwards. An empty icon name leaves the button without an icon, which the delete buttons use
// to set their own in the error colour.
QPushButton* AdminStoresScreen::actionButton(const QString& name, const QString& label, const QString& icon, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  setRole(button, KivoRole::outlinedButton, std::nullopt, KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12});
  if (!icon.isEmpty()) button->setIcon(iconFor(icon, 16, KivoColor::primaryText()));
  return button;
}

// The id goes into the path as it stands, so "42" opens "/admin/store/42"; the toggle and delete
// requests send the numeric id instead.
void AdminStoresScreen::wireView(QPushButton* button, const AdminStoreRow& row) {
  // Opening the detail sends nothing: it never waits for the row's other actions.
  const QString path = QStringLiteral("/admin/store/") + row.id;
  QPointer<AdminStoresScreen> self(this);
  connect(button, &QPushButton::clicked, this, [self, path] {
    if (!self) return;
    // Without a navigator around the screen the press does nothing.
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(path);
  });
}

// The right asked for follows what the press would do: an active store needs "stores.deactivate",
// a hidden one "stores.activate". The handler keeps its own copy of the row because the reference
// ends with the builder.
void AdminStoresScreen::wireToggle(QPushButton* button, const AdminStoreRow& row, admin::SectionRefresh refresh) {
  trackRowAction(button, row.id, row.isActive ? may("stores.deactivate") : may("stores.activate"));
  QPointer<AdminStoresScreen> self(this);
  connect(button, &QPushButton::clicked, this, [self, row, refresh] {
    // A click handler cannot await, so the coroutine runs detached.
    if (self) runDetached(self->toggleStoreStatus(row, refresh));
  });
}

// Tracked under the same row id as the toggle. The table hands the right over here for a button it
// always creates, while the card creates the button only for users who have the right.
void AdminStoresScreen::wireDelete(QPushButton* button, const AdminStoreRow& row, admin::SectionRefresh refresh) {
  trackRowAction(button, row.id, may("stores.delete"));
  QPointer<AdminStoresScreen> self(this);
  connect(button, &QPushButton::clicked, this, [self, row, refresh] {
    if (self) runDetached(self->deleteStore(row, refresh));
  });
}

// Takes the row by value, as a reference could dangle once the coroutine suspends. The state in
// that copy decides the direction: a row shown as active is deactivated, even if the store has
// changed on the server since.
QCoro::Task<void> AdminStoresScreen::toggleStoreStatus(AdminStoreRow row, admin::SectionRefresh refresh) {
  // An id without digits gives no number to send, so the action ends with a message before any
  // request.
  if (storeIdDigits(row.id).isEmpty()) {
    admin::showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), deps());
    co_return;
  }
  // Plain copies for the sender below, which therefore touches neither the screen nor the row
  // while it waits.
  KivoHttpClient* http = deps().http;
  const QString id = QString::number(row.numericId());
  const bool active = row.isActive;
  admin::RowRequest request;
  request.row = row.id;
  // A lambda coroutine reads its captures from the closure, not from its own frame, so
  // request.send must stay alive until the call has finished.
  request.send = [http, id, active]() -> QCoro::Task<void> {
    AdminRepository repository(admin::connectedHttp(http));
    if (active) {
      auto hiding = repository.deactivateStore(id);
      co_await std::move(hiding);
    } else {
      auto showing = repository.activateStore(id);
      co_await std::move(showing);
    }
  };
  request.reload = std::move(refresh);
  auto running = runRowRequest(std::move(request));
  co_await std::move(running);
}

// Checks the id, then whether the row is busy, then asks, and only then builds the request, so
// nothing is sent without a confirmed answer.
QCoro::Task<void> AdminStoresScreen::deleteStore(AdminStoreRow row, admin::SectionRefresh refresh) {
  QPointer<AdminStoresScreen> self(this);
  if (storeIdDigits(row.id).isEmpty()) {
    admin::showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), deps());
    co_return;
  }
  // A row with an action under way ends here, before the question appears. The key is the same
  // row.id that the request carries.
  if (rowBusy(row.id)) co_return;
  const QString message = pickText(this, QStringLiteral("Delete store ") + row.name + QStringLiteral("? This cannot be undone."),
                                   QStringLiteral("حذف المتجر ") + row.name + QStringLiteral("؟ لا يمكن التراجع عن ذلك."));
  auto asking = admin::confirm(this, text("Delete store", "حذف المتجر"), message, text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  // The screen may be destroyed while the question is open. From here on it is reached through
  // self, never through this.
  if (!confirmed || !self) co_return;
  KivoHttpClient* http = self->deps().http;
  const std::int64_t id = row.numericId();
  admin::RowRequest request;
  request.row = row.id;
  request.send = [http, id]() -> QCoro::Task<void> {
    AdminRepository repository(admin::connectedHttp(http));
    auto deleting = repository.deleteStoreByUserId(id);
    co_await std::move(deleting);
  };
  request.reload = std::move(refresh);
  auto running = self->runRowRequest(std::move(request));
  co_await std::move(running);
}

// Cells are created without a parent and returned in the order of columns(). The refresh is copied
// into both the toggle and the delete handler.
QList<QWidget*> AdminStoresScreen::tableCells(const AdminStoreRow& row, admin::SectionRefresh refresh) {
  QList<QWidget*> cells;
  cells << admin::adminCellBadge(row.id, admin::adminIdBadgeLook());
  cells << new admin::AdminTextCell(row.name, 180, {.bold = true});
  cells << new admin::AdminTextCell(row.owner, 150, {.fontWeight = 600});
  cells << admin::adminCellBadge(QString::number(row.products));
  cells << admin::adminCellBadge(QString::number(row.orders));
  cells << admin::adminCellBadge(row.status, {.outlined = true});
  QPushButton* view = actionButton(QStringLiteral("adminStoreView"), text("View", "عرض"), QStringLiteral("open_in_new"), nullptr);
  QPushButton* toggle = actionButton(QStringLiteral("adminStoreToggle"), row.isActive ? text("Hide", "إخفاء") : text("Show", "إظهار"),
                                     row.isActive ? QStringLiteral("visibility_off") : QStringLiteral("visibility"), nullptr);
  // Made without an icon so that the next lines can give it one in the error colour instead of the
  // usual text colour.
  QPushButton* remove = actionButton(QStringLiteral("adminStoreDelete"), text("Delete", "حذف"), QString(), nullptr);
  remove->setIcon(iconFor(QStringLiteral("delete"), 16, KivoColor::error()));
  setLook(remove, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(),
                           .side = KivoColor::error().at(0.5)});
  wireView(view, row);
  wireToggle(toggle, row, refresh);
  wireDelete(remove, row, refresh);
  cells << new admin::AdminActionBar({view, toggle, remove}, 290);
  return cells;
}

// Builds the content top to bottom (header, owner, counts, divider, actions) and wraps it in the
// card last. The object names of the buttons equal those in the table.
QWidget* AdminStoresScreen::storeCard(QWidget* parent, const AdminStoreRow& row, admin::SectionRefresh refresh) {
  // Has no parent yet; it is handed to the AdminItemCard at the end.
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
  // The id keeps its left-to-right order inside an Arabic layout.
  auto* id = new QLabel(QStringLiteral("#") + admin::bidiLtr(row.id), content);
  id->setObjectName(QStringLiteral("adminStoreCardId"));
  setRole(id, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  names->addWidget(id);
  // The stretch gives the names the width left between tile and status badge.
  header->addLayout(names, 1);
  // Refers to one of the two static colours, so no copy is needed; the badge uses it faintly as
  // background and in full for the text.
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
  wireView(view, row);
  wireToggle(toggle, row, refresh);
  actions->addWidget(view, 1);
  actions->addWidget(toggle, 1);
  // Without the right the card has no delete button at all, and the other two share the whole row.
  if (may("stores.delete")) {
    // Shows only an icon, so the tooltip and the accessible name below carry the word.
    QPushButton* remove = actionButton(QStringLiteral("adminStoreDelete"), QString(), QString(), content);
    remove->setIcon(iconFor(QStringLiteral("delete"), 18, KivoColor::error()));
    remove->setToolTip(text("Delete", "حذف"));
    remove->setAccessibleName(text("Delete", "حذف"));
    setLook(remove, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(),
                             .side = KivoColor::error().at(0.5)});
    wireDelete(remove, row, refresh);
    actions->addWidget(remove);
  }
  column->addLayout(actions);

  auto* card = new admin::AdminItemCard(content, std::nullopt, parent);
  card->setObjectName(QStringLiteral("adminStoreCard"));
  return card;
}

}  // namespace kivo
