/*
 * Shows the administration's delivery partners as a paged list, in table rows or cards, under a
 * panel that reports the live fleet and lets waiting orders be handed to drivers. The base list
 * asks for rows page by page through the callbacks set in the constructor, while the fleet map is
 * loaded separately and kept in the screen. Both the panel and the driver dialog read that one
 * map. The header must be built before the panel can draw, and each change of the map or of the
 * orders being assigned is followed by a full redraw of the panel. A successful assignment reloads
 * the map first and then restarts the list.
 */
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_screen.h"

#include "core/errors/state_error.h"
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
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_rules.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Built on first use and then shared. It marks the cash badge of a partner over the limit.
const KivoColor& partnersRed() {
  static const KivoColor color = KivoColor::fixed(QColor(0xDC, 0x26, 0x26));
  return color;
}
// Colours what concerns waiting orders in the fleet panel: the count line, the truck icons and the
// order chips.
const KivoColor& partnersOrange() {
  static const KivoColor color = KivoColor::fixed(QColor(0xEA, 0x58, 0x0C));
  return color;
}

// The card's title row: the name and the status side by side, stacked when the card is narrower
// than 340 (it pads its content by 14 on each side).
class AdminPartnerCardTitle : public QWidget {
public:
  // The name takes all spare width through its stretch of 1, while the status keeps its own size
  // at the top.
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
    // The 28 restores the card's two paddings of 14, so the limit applies to the card and not to
    // this row: a row 311 wide counts as 339 and stacks, one 312 wide counts as 340 and stays side
    // by side.
    const bool stacked = width() + 28 < AdminDeliveryScreen::kCardsStackBelow;
    const auto direction = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // Most resizes do not cross the limit. Leaving here spares the layout a needless invalidation
    // on each of them.
    if (m_layout->direction() == direction) return;
    m_layout->setDirection(direction);
    // In a vertical layout an item without a horizontal alignment is stretched over the full
    // width. The reading start keeps the badge at its own width, on the side where the text
    // begins.
    m_layout->setAlignment(m_status, stacked ? (readingStart(this) | Qt::AlignTop) : Qt::AlignTop);
  }

private:
  QWidget* m_status;
  QBoxLayout* m_layout;
};

// One description serves table rows and cards, so both offer the same actions under the same
// names. The repository calls are held as member pointers and are bound to a repository only when
// an action runs.
const admin::AccountRowActions& partnerActions() {
  static const admin::AccountRowActions actions{
      .names = QStringLiteral("adminDelivery"),
      .rowProperty = QStringLiteral("deliveryRowId"),
      .path = QStringLiteral("/admin/delivery/"),
      .deleteTitle = {"Delete delivery partner", "حذف مندوب التوصيل"},
      .block = &AdminRepository::blockDelivery,
      .unblock = &AdminRepository::unblockDelivery,
      .remove = &AdminRepository::deleteDelivery,
  };
  return actions;
}

}  // namespace

// The list opens with the filter "all", which has to stay a key that the service and the status
// chips understand.
AdminDeliveryScreen::AdminDeliveryScreen(AdminScreenDeps deps, QWidget* parent)
    : AdminPagedListScreen(std::move(deps),
                           {.key = QStringLiteral("delivery"),
                            .names = QStringLiteral("adminDelivery"),
                            .path = QStringLiteral("/admin/delivery"),
                            .title = {"Delivery partners", "مندوبي التوصيل"},
                            .subtitle = {"Manage delivery partners and monitor availability.", "إدارة مندوبي التوصيل ومتابعة التوفر."},
                            .sectionTitle = {"Delivery partners", "مندوبي التوصيل"},
                            .filter = QStringLiteral("all"),
                            .filterRestartsOnEveryPress = true},
                           parent) {
  admin::PagedListRows<AdminDeliveryRow> rows;
  // The lambda captures nothing on purpose: a coroutine does not keep its lambda object alive, so
  // captures could dangle after the first suspension. The query and page are copied into the
  // coroutine's frame and the repository lives there too, until the answer is in. The client is
  // only a reference and must outlive the request.
  rows.load = [](KivoHttpClient& http, admin::ListQuery query, int page) -> QCoro::Task<PagedResponse<std::vector<AdminDeliveryRow>>> {
    AdminRepository repository(http);
    auto loading = repository.fetchDelivery(page, kPerPage, query.search, query.filter);
    co_return co_await std::move(loading);
  };
  rows.columns = admin::guarded(this, &AdminDeliveryScreen::columns);
  rows.row = admin::guarded(this, &AdminDeliveryScreen::tableCells);
  // Ids, names and figures with the kit's text cells and account actions: each follows the language.
  rows.rowsFollowLanguage = true;
  rows.card = admin::guarded(this, &AdminDeliveryScreen::partnerCard);
  setRows(admin::pagedListSections(std::move(rows)));
  // The theme callback holds a guarded pointer, so a call after the screen is gone does nothing.
  QPointer<AdminDeliveryScreen> self(this);
  // A first fleet load that failed is tried again when the look changes.
  onThemeChange(this, [self] {
    if (self) self->retryFirstFleetLoad();
  });
}

QList<QWidget*> AdminDeliveryScreen::listHeader(QWidget* body) {
  // The host is created empty here and filled by renderFleetPanel, which does nothing until this
  // layout exists.
  m_fleetHost = new QWidget(body);
  m_fleetHost->setObjectName(QStringLiteral("adminDeliveryFleetHost"));
  m_fleetLayout = new QVBoxLayout(m_fleetHost);
  m_fleetLayout->setContentsMargins(0, 0, 0, 0);
  QList<admin::FilterChip> chips;
  for (const admin::DeliveryStatusChip& chip : admin::deliveryStatusChips()) {
    chips.append({QString::fromLatin1(chip.key), QString::fromUtf8(chip.label)});
  }
  // The order of this list is the order of the header: the fleet panel sits between the search bar
  // and the status chips.
  return {peopleTabs(body), searchBar(body), m_fleetHost, filterChips(body, chips, admin::ChipRow::sideways), viewToggleRow(body)};
}

// Settles the panel's first state once the header exists: without a map the host is hidden, so it
// leaves no gap, and a map already held is drawn without a new request.
void AdminDeliveryScreen::pageBuilt() { renderFleetPanel(); }

void AdminDeliveryScreen::firstShown() { runDetached(loadFleetMap()); }

void AdminDeliveryScreen::resizeEvent(QResizeEvent* event) {
  AdminPagedListScreen::resizeEvent(event);
  // Resize events can arrive before the page is built, which the frame check covers.
  if (frame()) retryFirstFleetLoad();
}

void AdminDeliveryScreen::changeEvent(QEvent* event) {
  AdminPagedListScreen::changeEvent(event);
  // The base class handles the language change first. A map already loaded is not fetched again
  // for it.
  if (event->type() == QEvent::LocaleChange && frame()) retryFirstFleetLoad();
}

void AdminDeliveryScreen::retryFirstFleetLoad() {
  // Runs only while no map has ever arrived and no load is under way, so a burst of resize events
  // cannot pile up requests. Once one load has succeeded, this does nothing for the rest of the
  // screen's life, and newer data comes from the refresh button or an assignment.
  if (frame() && !m_fleetMap && !m_fleetLoading) runDetached(loadFleetMap());
}

// ---- Rows --------------------------------------------------------------------------------------

QStringList AdminDeliveryScreen::columns() const {
  // These eight headings must stay in step with the eight cells of tableCells, which are matched
  // by position. The cash heading is Arabic in every language, like the custody text below it.
  return {text("Delivery ID", "معرف المندوب"), text("Name", "الاسم"), text("Phone", "الهاتف"),
          text("Region", "المنطقة"),           text("Active orders", "طلبات نشطة"), QStringLiteral("عهدة الكاش"),
          text("Status", "الحالة"),            text("Actions", "إجراءات")};
}

// Shared by the table's action cell and the card, so a change here reaches both layouts.
QList<QWidget*> AdminDeliveryScreen::rowActions(const AdminDeliveryRow& row, admin::SectionRefresh refresh) {
  return accountRowActions(partnerActions(), row.id, row.name, row.status, std::move(refresh));
}

// Adds one cell per heading of columns, in the same order. The refresh callback is moved into the
// last cell, so nothing added after it may use it.
QList<QWidget*> AdminDeliveryScreen::tableCells(const AdminDeliveryRow& row, admin::SectionRefresh refresh) {
  QList<QWidget*> cells;
  cells << admin::adminCellBadge(row.id, admin::adminIdBadgeLook());
  cells << new admin::AdminTextCell(row.name, 180, {.bold = true});
  cells << new admin::AdminTextCell(row.phone, 150, {.ltr = true});
  cells << new admin::AdminTextCell(row.region, 140);
  cells << admin::adminCellBadge(QString::number(row.activeOrders));
  const QString custody = admin::deliveryCashCustodyText(row.cashOnHand, row.cashOverLimit);
  // Only a partner over the limit gets the red look, with a 12% red ground behind the red text.
  // The others keep the default badge.
  cells << admin::adminCellBadge(custody,
                                 row.cashOverLimit ? admin::AdminBadgeLook{.background = partnersRed().at(0.12), .foreground = partnersRed()}
                                                   : admin::AdminBadgeLook{},
                                 QStringLiteral("adminDeliveryCash"));
  cells << admin::adminCellBadge(row.status, {.outlined = true}, QStringLiteral("adminDeliveryStatusBadge"));
  cells << new admin::AdminActionBar(rowActions(row, std::move(refresh)), 290);
  return cells;
}

QWidget* AdminDeliveryScreen::partnerCard(QWidget* parent, const AdminDeliveryRow& row, admin::SectionRefresh refresh) {
  // The content is built without a parent and handed to the item card at the end, once all its
  // fields are in place.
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
  // Uses the same custody text as the table, so the rounding and the warning sign agree in both
  // layouts.
  QWidget* cash = admin::adminCardField(content, QStringLiteral("عهدة الكاش"),
                                        admin::deliveryCashCustodyText(row.cashOnHand, row.cashOverLimit), false);
  cash->setObjectName(QStringLiteral("adminDeliveryCardCash"));
  // The Arabic caption starts where the other captions of the card do.
  if (auto* caption = cash->findChild<QLabel*>(QStringLiteral("adminCardFieldLabel"))) caption->setAlignment(readingStart(this));
  column->addWidget(cash);
  column->addWidget(new admin::AdminActionBar(rowActions(row, std::move(refresh)), 360));
  auto* card = new admin::AdminItemCard(content, std::nullopt, parent);
  card->setObjectName(QStringLiteral("adminDeliveryCard"));
  return card;
}

// ---- Fleet panel -------------------------------------------------------------------------------

QCoro::Task<void> AdminDeliveryScreen::loadFleetMap() {
  // Every use of the screen after the await goes through this pointer, since the screen may be
  // closed while the request is running.
  QPointer<AdminDeliveryScreen> self(this);
  // Each load takes the next number, which decides whose answer counts. If load 1 is slow and a
  // refresh starts load 2, the answer of 2 is drawn, and 1, arriving later, finds 1 != 2 and
  // stops.
  const quint64 number = ++m_fleetLoadNumber;
  m_fleetLoading = true;
  renderFleetPanel();
  KivoHttpClient* http = deps().http;
  std::optional<Json> received;
  try {
    // Thrown inside the try, so a missing client ends like a failed request.
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto loading = repository.fetchDeliveryFleetMap();
    received = co_await std::move(loading);
  } catch (...) {
    // No error is reported. A map loaded earlier stays on the panel, and after a failed first load
    // the panel stays hidden until a retry succeeds.
    received.reset();
  }
  // The newest started load speaks; an older answer, arriving late, changes nothing.
  if (!self || number != self->m_fleetLoadNumber) co_return;
  // Cleared only by the newest load, so an overtaken one cannot make the screen look idle while
  // its successor is still waiting.
  self->m_fleetLoading = false;
  if (received) self->m_fleetMap = std::move(received);
  self->renderFleetPanel();
}

void AdminDeliveryScreen::renderFleetPanel() {
  // A load or assignment may ask for a redraw before the header has been built.
  if (!m_fleetLayout) return;
  // The panel is rebuilt from nothing each time, so no pointer to its chips or labels may be kept
  // between redraws. Both ways out below emit fleetPanelChanged, because hiding the panel changes
  // the page's height as well.
  clearDashboardColumn(m_fleetLayout);
  m_fleetHost->setVisible(m_fleetMap.has_value());
  if (!m_fleetMap) {
    emit fleetPanelChanged();
    return;
  }
  // A reference into the stored map, valid because nothing in this function suspends or replaces
  // the map.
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
  // A press starts a new load even while another is running. The load number settles which answer
  // is shown.
  connect(refresh, &QToolButton::clicked, this, [self] {
    if (self) runDetached(self->loadFleetMap());
  });
  top->addWidget(refresh, 0, Qt::AlignTop);
  column->addLayout(top);

  const std::vector<Json> waiting = admin::fleetObjects(map, "unassigned_orders");
  if (!waiting.empty()) {
    // Counts all waiting orders, not only those with a chip: with 11 waiting, the line says 11 and
    // 8 chips follow.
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
      // An order without a readable id becomes 0, which keeps its chip visible but disabled.
      const std::int64_t orderId = admin::fleetEntryId(order).value_or(0);
      // "#id • store (city) • minutes" read from the page's start, the truck before it.
      auto* chip = new QPushButton(inReadingDirection(this, admin::fleetOrderChipShown(order)), chipRow);
      chip->setObjectName(QStringLiteral("adminDeliveryFleetOrder"));
      chip->setProperty("orderId", qint64(orderId));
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
    // The stretch takes the spare width, so a few chips stay together at the start of the row.
    chips->addStretch(1);
    auto* scroller = new admin::AdminSidewaysScroll(chipRow, card);
    scroller->setObjectName(QStringLiteral("adminDeliveryFleetOrders"));
    column->addWidget(scroller);
  }
  m_fleetLayout->addWidget(card);
  // A child added to a parent that is already visible stays hidden until it is shown. Doing it
  // here makes the card visible before listeners hear of the change.
  card->show();
  emit fleetPanelChanged();
}

QCoro::Task<void> AdminDeliveryScreen::assignOrderToDriver(std::int64_t orderId) {
  QPointer<AdminDeliveryScreen> self(this);
  // Checked again although the chip is disabled in these cases, since the set may have changed
  // since the chip was drawn.
  if (orderId <= 0 || m_assigning.contains(orderId)) co_return;
  // The drivers are copied, so a fleet refresh while the dialog is open does not disturb its
  // choices. Without a map the list is empty and ends in the same message as a fleet without
  // drivers.
  const std::vector<Json> drivers = m_fleetMap ? admin::fleetObjects(*m_fleetMap, "drivers") : std::vector<Json>();
  if (drivers.empty()) {
    admin::showAdminSnack(this, QStringLiteral("لا يوجد مناديب نشطون متاحون حالياً"), deps(), kAssignSnack);
    co_return;
  }
  auto* dialog = new KivoDialog(this, KivoDialogOptions{.maxWidth = 520, .minWidth = 340});
  dialog->setObjectName(QStringLiteral("adminAssignDialog"));
  // The dialog's texts are Arabic in every language, so it runs right to left whatever the page
  // does.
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
    // A driver without a readable id is still listed, but carries an invalid value. Confirming
    // that entry closes the dialog and sends nothing.
    choice->addItem(admin::fleetDriverEntryText(driver), id ? QVariant(qint64(*id)) : QVariant());
  }
  // The first driver is preselected, so confirming at once assigns the order to that driver.
  choice->setCurrentIndex(0);
  label->setBuddy(choice);
  dialog->body()->addWidget(choice);
  // Owned jointly by the button's handler and this coroutine, so the choice can be read after the
  // dialog has closed without touching the combo box.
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
  // Cancelling, an entry without an id and a screen closed in the meantime all end here, before
  // anything has been marked or sent.
  if (result != QDialog::Accepted || !picked->has_value() || !self) co_return;
  // The order may have been assigned from elsewhere while the dialog was open, as it is marked
  // only after confirmation.
  if (self->m_assigning.contains(orderId)) co_return;
  // Marked before the redraw, which then disables the order's chip for the duration of the
  // request.
  self->m_assigning.insert(orderId);
  self->renderFleetPanel();
  // A copy, so the error path and the final message do not depend on reading the screen's own
  // after a suspension.
  const AdminScreenDeps deps = self->deps();
  const QString driverId = QString::number(**picked);
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto assigning = repository.assignOrderDelivery(driverId, QString::number(orderId));
    co_await std::move(assigning);
    if (!self) co_return;
    // Unmarked before the reload, whose first step redraws the panel from this set. Every way out
    // with a living screen must remove the mark, or the order's chip would stay disabled.
    self->m_assigning.remove(orderId);
    auto reloading = self->loadFleetMap();
    // A failed reload is absorbed by loadFleetMap, so it does not turn a successful assignment
    // into an error message.
    co_await std::move(reloading);
    if (!self) co_return;
    // The list restarts only after a successful assignment, since the partner's count of active
    // orders may have changed.
    self->restartList();
    showKivoSnackBar(self, QStringLiteral("تم إسناد الطلب للمندوب بنجاح ✓"), std::nullopt, {}, kAssignSnack,
                     KivoSnackBarTone::success, *deps.time);
  } catch (...) {
    if (self) {
      // The order becomes assignable again, and the redraw enables its chip before the error is
      // shown. The map and the list are left as they were.
      self->m_assigning.remove(orderId);
      self->renderFleetPanel();
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps, kAssignSnack);
    }
  }
}

}  // namespace kivo
