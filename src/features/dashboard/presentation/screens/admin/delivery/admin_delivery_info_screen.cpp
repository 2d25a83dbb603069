/*
 * Shows one delivery partner to an admin, who can credit or debit the wallet, delete the partner
 * and search the recent orders. The first show builds the page frame and starts refresh(), which
 * stores the details and calls render(). render() rebuilds the body from the members, so busy
 * flags, the query and the typed text survive a rebuild. Typing restarts a timer that ends in
 * applyQueryNow(), which swaps just the order list. The wallet and delete tasks await a dialog and
 * then a request, and check a QPointer to the screen after each wait because it may be gone by
 * then.
 */
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_info_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/approvals/admin_applicant_documents.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_rules.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_image_gallery.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_board_items.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kivo {

namespace {

// The action bar of the header: at least 320 wide once the card is 420 wide, else as wide as the
// card.
class AdminPartnerHeaderActions : public QWidget {
public:
  // The bar shares its row with a stretch, so on a wide card the buttons stay at the leading side
  // and the spare width is left empty.
  AdminPartnerHeaderActions(const QList<QWidget*>& actions, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_bar = new admin::AdminActionBar(actions, 320, this);
    row->addWidget(m_bar);
    row->addStretch(1);
  }

protected:
  // Fits the bar's minimum width to the space on each resize: a width of 600 or 420 gives 320, 419
  // gives 419 and 300 gives 300. A fixed minimum of 320 would push past a card narrower than that.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    m_bar->setMinimumWidth(width() >= 420 ? 320 : width());
  }

private:
  admin::AdminActionBar* m_bar;
};

// Makes the compact layout's card for one order: id and status badge on top, three labelled
// fields, and a view button at the trailing end. The captions come in already translated, so
// buildOrders() picks them once for the whole list.
QWidget* partnerInfoOrderCard(QWidget* parent, const AdminDeliveryOrderSummary& order, const QString& view,
                              const QString& customer, const QString& total, const QString& date, std::function<void()> open) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* top = new QHBoxLayout;
  // The id is wrapped and its label laid out left to right, so its characters keep their order on
  // an Arabic page.
  auto* id = new QLabel(admin::bidiLtr(order.id), content);
  id->setObjectName(QStringLiteral("adminPartnerOrderId"));
  id->setLayoutDirection(Qt::LeftToRight);
  setRole(id, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 14});
  top->addWidget(id, 1);
  auto* status = new admin::AdminBadge(order.status, {.outlined = true}, content);
  top->addWidget(status, 0, Qt::AlignTop);
  column->addLayout(top);
  column->addWidget(admin::adminCardField(content, customer, order.customer));
  column->addWidget(admin::adminCardField(content, total, admin::deliveryEgp(order.total), true));
  column->addWidget(admin::adminCardField(content, date, order.date, true));
  auto* button = new QPushButton(view, content);
  button->setObjectName(QStringLiteral("adminPartnerOrderView"));
  button->setAutoDefault(false);
  setRole(button, KivoRole::outlinedButton, std::nullopt, KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12});
  button->setIcon(iconFor(QStringLiteral("open_in_new"), 16, KivoColor::primaryText()));
  // `open` is copied into the connection, since the card outlives this call; an empty function
  // makes the button do nothing.
  QObject::connect(button, &QPushButton::clicked, button, [open] {
    if (open) open();
  });
  auto* end = new QHBoxLayout;
  end->addStretch(1);
  end->addWidget(button);
  column->addLayout(end);
  auto* card = new admin::AdminItemCard(content, std::nullopt, parent);
  card->setObjectName(QStringLiteral("adminPartnerOrderCard"));
  return card;
}

}  // namespace

// Makes just the empty body host and the search timer. The page frame and the first load wait for
// showEvent().
AdminDeliveryInfoScreen::AdminDeliveryInfoScreen(QString id, AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_id(std::move(id)), m_deps(admin::withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminDeliveryInfoScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The host is made once and handed to each new frame, so a language change replaces the frame
  // around it and not the host.
  m_bodyHost = new QWidget;
  m_bodyHost->setObjectName(QStringLiteral("adminPartnerBody"));
  m_bodyLayout = new QVBoxLayout(m_bodyHost);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  // The timer callback holds a QPointer rather than `this`, so a tick that arrives after the
  // screen is destroyed does nothing.
  QPointer<AdminDeliveryInfoScreen> self(this);
  m_searchTimer = m_deps.time->createTimer(false, [self] {
    if (self) self->applyQueryNow();
  });
}

AdminDeliveryInfoScreen::~AdminDeliveryInfoScreen() {
  // A search still waiting for its delay is cancelled with the screen.
  if (m_searchTimer) m_searchTimer->stop();
}

QString AdminDeliveryInfoScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QString AdminDeliveryInfoScreen::directional(const char* english, const char* arabic) const {
  return QString::fromUtf8(isRightToLeft() ? arabic : english);
}

// Null until buildFrame() has run, and also when the stored frame is not a DashboardPage.
DashboardPage* AdminDeliveryInfoScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

// Derives the state from three members, so there is no separate flag to keep in step. Loading is
// tested first: during a reload the old details are still held, yet the loading state is shown.
// Once a load has ended, details mean shown and none means failed.
AdminDeliveryInfoScreen::Body AdminDeliveryInfoScreen::body() const {
  if (m_loading || !m_started) return Body::loading;
  return m_details ? Body::shown : Body::failed;
}

void AdminDeliveryInfoScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A later show finds the frame and skips this, so hiding and showing the screen does not rebuild
  // it.
  if (!m_frame) {
    buildFrame();
    render();
  }
  // refresh() sets m_started before it first waits, so a second show during the load does not
  // start another one.
  if (!m_started) runDetached(refresh());
}

// Compares the window's width, not the screen's own, with kCompactBelow: 719 is compact, 720 is
// not. The body is rebuilt just when that answer changes, so dragging the window edge does not
// rebuild the list at each step. The loading and failed states have no compact form and are left
// alone.
void AdminDeliveryInfoScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QWidget* top = window();
  const bool compact = (top ? top->width() : width()) < kCompactBelow;
  if (m_frame && body() == Body::shown && compact != m_renderedCompact) render();
}

void AdminDeliveryInfoScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The frame's texts are set when it is made, so a language change needs a new frame as well as a
  // new body. The comparison with m_frameArabic skips locale changes that keep the same language
  // choice.
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) {
    buildFrame();
    render();
  } else if (event->type() == QEvent::LayoutDirectionChange && m_frame) {
    // A direction change keeps the frame, but the chips made through directional() and the aligned
    // name have to be built again.
    render();
  }
}

// Records the language the frame is made in, which changeEvent() later compares with the current
// one, then puts the frame around the same body host. Filling the body is left to the render()
// call that follows.
void AdminDeliveryInfoScreen::buildFrame() {
  m_frameArabic = prefersArabic(this);
  QPointer<AdminDeliveryInfoScreen> self(this);
  DashboardPage::Options options;
  options.title = text("Delivery #", "المندوب #") + admin::bidiLtr(m_id);
  options.actions = {new DashboardBackButton};
  options.maxWidth = 1160;
  options.scrollable = true;
  // The page's refresh awaits the whole load, so it ends when refresh() does. The page may call
  // this at a later time, hence the QPointer check.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto refreshing = self->refresh();
    co_await std::move(refreshing);
  };
  replaceDashboardPageFrame(this, m_frame, m_bodyHost, std::move(options));
}

// Turns every failure, including a missing client, into an empty result, so a caller tests one
// optional and needs no try block of its own. The repository is a local of this coroutine and so
// stays alive until the awaited request has finished.
QCoro::Task<std::optional<AdminDeliveryDetails>> admin::fetchDeliveryDetailsOrNone(KivoHttpClient* http, QString id) {
  try {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto loading = repository.fetchDeliveryDetails(id);
    AdminDeliveryDetails details = co_await std::move(loading);
    co_return details;
  } catch (...) {
    // The page shows its failed state.
  }
  co_return std::nullopt;
}

// Each call takes the next load number and, when its answer arrives, gives up if a newer call has
// started. With loads 1 and 2 running, load 1 finds m_loadNumber at 2 and returns without touching
// m_loading, so the loading state lasts until load 2 ends. A failed load overwrites the earlier
// details with none, which makes body() report failed.
QCoro::Task<void> AdminDeliveryInfoScreen::refresh() {
  QPointer<AdminDeliveryInfoScreen> self(this);
  const quint64 number = ++m_loadNumber;
  m_started = true;
  m_loading = true;
  render();
  auto loading = admin::fetchDeliveryDetailsOrNone(m_deps.http, m_id);
  std::optional<AdminDeliveryDetails> received = co_await std::move(loading);
  // From here on the members are reached through `self`, since the screen may have been destroyed
  // during the wait.
  if (!self || number != self->m_loadNumber) co_return;
  self->m_loading = false;
  self->m_details = std::move(received);
  self->render();
}

// Rebuilds the whole body from the members and does nothing while there is no frame. It leaves
// m_query alone, so a rebuilt list is filtered the same way as before.
void AdminDeliveryInfoScreen::render() {
  if (!m_frame) return;
  // The old field goes with the old body, so its text is saved first; buildSearchCard() puts it
  // back, including letters typed but not yet applied.
  if (m_searchField) m_typed = m_searchField->text();
  clearDashboardColumn(m_bodyLayout);
  const QWidget* top = window();
  // Recorded for buildOrders(), which picks the table or the cards by it, and for resizeEvent(),
  // which compares the new width against it.
  m_renderedCompact = (top ? top->width() : width()) < kCompactBelow;
  QWidget* made = nullptr;
  if (body() == Body::shown) {
    made = buildShown(m_bodyHost);
  } else {
    DashboardEmptyState::Options options;
    if (body() == Body::failed) {
      options.title = text("Failed", "فشل");
      options.message = text("Could not load delivery details.", "تعذر تحميل تفاصيل المندوب.");
      options.icon = QStringLiteral("error_outline");
    } else {
      options.title = text("Loading", "جارٍ التحميل");
      options.message = text("Fetching delivery details…", "جارٍ تحميل تفاصيل المندوب…");
      options.icon = QStringLiteral("hourglass_top");
    }
    made = new DashboardEmptyState(options, m_bodyHost);
    made->setObjectName(QStringLiteral("adminPartnerState"));
  }
  m_body = made;
  m_bodyLayout->addWidget(made);
  made->show();
  // Sent last, when the new body is in place and shown, so a listener that looks up widgets finds
  // the new ones.
  emit rendered();
}

// Stacks the header, documents, search and orders. It requires m_details to be set, which render()
// ensures by asking body() first.
QWidget* AdminDeliveryInfoScreen::buildShown(QWidget* parent) {
  const AdminDeliveryDetails& details = *m_details;
  auto* shown = new QWidget(parent);
  shown->setObjectName(QStringLiteral("adminPartnerShown"));
  auto* column = new QVBoxLayout(shown);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(buildHeaderCard(shown, details.delivery));
  const bool arabic = prefersArabic(this);
  // The itemised documents win when there are any; the plain images are a fallback, and the two
  // lists are not merged. If the chosen list comes out empty, no gallery card is made.
  const QList<admin::GalleryImage> images = !details.delivery.docItems.empty()
                                                 ? admin::deliveryDocItems(arabic, details.delivery.docItems)
                                                 : admin::deliveryDocImages(arabic, details.delivery.docImages);
  if (!images.isEmpty()) {
    auto* gallery = new admin::ImageGalleryCard(text("Documents", "المستندات"), images, m_deps.apiBase, shown);
    gallery->setObjectName(QStringLiteral("adminPartnerDocuments"));
    column->addWidget(gallery);
  }
  column->addWidget(buildSearchCard(shown));
  // The orders get a named host of their own, so applyQueryNow() can find it and swap its content
  // without touching the search field above it.
  auto* orders = new QWidget(shown);
  orders->setObjectName(QStringLiteral("adminPartnerOrdersHost"));
  auto* ordersLayout = new QVBoxLayout(orders);
  ordersLayout->setContentsMargins(0, 0, 0, 0);
  ordersLayout->addWidget(buildOrders(orders, details));
  column->addWidget(orders);
  column->addStretch(1);
  // Runs after the cards are added, because it works on the finished tree.
  admin::dropNestedShadows(shown);
  return shown;
}

// Builds the card with the name, the chips, the application date and the two actions. The busy
// flags are read here, so a flag set elsewhere becomes visible with the next render().
QWidget* AdminDeliveryInfoScreen::buildHeaderCard(QWidget* parent, const AdminDeliveryDetailsDelivery& delivery) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(18, 18, 18, 18), .borderRadius = 22}, parent);
  card->setObjectName(QStringLiteral("adminPartnerHeader"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* name = new QLabel(delivery.name, card);
  name->setObjectName(QStringLiteral("adminPartnerName"));
  name->setWordWrap(true);
  // A Latin name in the Arabic page starts at the right like the rest.
  name->setAlignment(readingStart(this));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 22});
  column->addWidget(name);

  auto* chips = new QWidget(card);
  chips->setObjectName(QStringLiteral("adminPartnerChips"));
  auto* flow = new KivoFlowLayout(chips, 8);
  // The label is also stored as a property, which lets a chip be told apart although they all
  // share one object name.
  const auto chip = [chips, flow](const QString& label, const QString& value) {
    auto* made = new admin::InfoChip(label, value, {}, chips);
    made->setObjectName(QStringLiteral("adminPartnerChip"));
    made->setProperty("chipLabel", label);
    flow->addWidget(made);
  };
  // Blank text counts as missing: a value of two spaces gives no chip.
  const auto set = [](const std::optional<QString>& value) { return value && !value->trimmed().isEmpty(); };
  chip(text("ID", "المعرف"), delivery.id);
  chip(text("Email", "البريد الإلكتروني"), delivery.email);
  chip(text("Phone", "الهاتف"), delivery.phone);
  if (set(delivery.nationalIdNumber)) chip(directional("National ID", "الرقم القومي"), *delivery.nationalIdNumber);
  if (set(delivery.governorate)) chip(directional("Governorate", "المحافظة"), *delivery.governorate);
  if (set(delivery.city)) chip(directional("City", "المدينة"), *delivery.city);
  chip(text("Region", "المنطقة"), delivery.region);
  // Unlike the optional values above, a missing vehicle keeps its chip and shows the not-available
  // text.
  chip(text("Vehicle", "المركبة"), delivery.vehicle ? *delivery.vehicle : admin::notAvailableText(prefersArabic(this)));
  // There are three cases: an unset value gives no chip, true reads as available and false as not
  // available, so an unknown licence is not shown as a missing one.
  if (delivery.hasVehicleLicense) {
    chip(directional("Vehicle License", "رخصة المركبة"),
         *delivery.hasVehicleLicense ? directional("Available", "متاحة") : directional("Not Available", "غير متاحة"));
  }
  if (set(delivery.vehicleLicenseNumber)) chip(directional("Vehicle License No", "رقم رخصة المركبة"), *delivery.vehicleLicenseNumber);
  if (set(delivery.drivingLicenseNumber)) chip(directional("Driving License No", "رقم رخصة القيادة"), *delivery.drivingLicenseNumber);
  chip(text("Status", "الحالة"), delivery.status);
  chip(text("Rating", "التقييم"), formatFixedDecimals(delivery.rating, 1));
  chip(text("Wallet", "المحفظة"), admin::deliveryEgp(delivery.wallet));
  chip(text("Min allowed", "الحد الأدنى"), admin::deliveryEgp(delivery.walletMinAllowedBalance));
  chip(text("Credit remaining", "الائتمان المتبقي"), admin::deliveryEgp(delivery.walletCreditRemaining));
  chip(directional("Cash on Hand", "الكاش في العهدة"),
       admin::deliveryCashChipText(delivery.cashOnHand, delivery.maxCashLimit, delivery.cashOverLimit));
  chip(directional("Availability", "حالة التواجد"), delivery.availabilityStatus);
  chip(text("Active", "نشط"), QString::number(delivery.activeOrders));
  chip(text("Completed", "مكتمل"), QString::number(delivery.completedDeliveries));
  if (set(delivery.payoutMethod)) chip(directional("Payout Method", "طريقة التحويل"), *delivery.payoutMethod);
  if (set(delivery.payoutAccountName)) chip(directional("Account Name", "اسم المستفيد"), *delivery.payoutAccountName);
  if (set(delivery.payoutBankAccount)) chip(directional("Bank Account / IBAN", "رقم الحساب / IBAN"), *delivery.payoutBankAccount);
  // The wallet text is put together from the whole record, and the chip is left out when nothing
  // comes back.
  if (const std::optional<QString> wallet = admin::deliveryWalletChipText(delivery)) {
    chip(directional("E-Wallet", "محفظة إلكترونية"), *wallet);
  }
  if (set(delivery.payoutInstaEmail)) chip(directional("InstaPay", "انستاباي"), *delivery.payoutInstaEmail);
  column->addWidget(chips);

  auto* applied = new QLabel(text("Applied at", "تاريخ التقديم") + QStringLiteral(": ") + admin::bidiLtr(delivery.appliedAt), card);
  applied->setObjectName(QStringLiteral("adminPartnerAppliedAt"));
  applied->setWordWrap(true);
  setRole(applied, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 600, .pixelSize = 13});
  column->addWidget(applied);

  QPointer<AdminDeliveryInfoScreen> self(this);
  // Taken when the card is built and copied into the click handler, so the request names the
  // partner this card shows. It is empty for an id without digits, which topup() turns away.
  const QString userId = admin::deliveryDigitText(delivery.id);
  auto* topupButton = new QPushButton(text("Top up", "شحن"));
  topupButton->setObjectName(QStringLiteral("adminPartnerTopup"));
  topupButton->setAutoDefault(false);
  setRole(topupButton, KivoRole::filledButton);
  const QIcon wallet = iconFor(QStringLiteral("account_balance_wallet"), 18, KivoColor::onPrimaryFill());
  topupButton->setIcon(wallet);
  // A render during a wallet request makes a new button, so the busy look has to be applied again
  // here.
  if (m_walletBusy) admin::setAdminButtonBusy(topupButton, true, wallet, KivoColor::onPrimaryFill());
  connect(topupButton, &QPushButton::clicked, this, [self, userId] {
    if (self) runDetached(self->topup(userId));
  });
  auto* deleteButton = new QPushButton(text("Delete", "حذف"));
  deleteButton->setObjectName(QStringLiteral("adminPartnerDelete"));
  deleteButton->setAutoDefault(false);
  deleteButton->setEnabled(!m_deleting);
  setRole(deleteButton, KivoRole::outlinedButton);
  deleteButton->setIcon(iconFor(QStringLiteral("delete"), 18, KivoColor::primaryText()));
  connect(deleteButton, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->deletePartner());
  });
  column->addWidget(new AdminPartnerHeaderActions({topupButton, deleteButton}, card));
  return card;
}

// Builds the field anew on each full render. The clear button follows the applied query, not the
// text in the field, so it appears once the typing delay has passed.
QWidget* AdminDeliveryInfoScreen::buildSearchCard(QWidget* parent) {
  const admin::AdminSearchBar bar = admin::adminSearchBar(parent, this, QStringLiteral("adminPartnerSearch"), true);
  GlassCard* card = bar.card;
  QLineEdit* field = bar.field;
  QToolButton* clear = bar.clear;
  // Set before textChanged is connected, so restoring the text does not start the search timer.
  field->setText(m_typed);
  clear->setVisible(!m_query.isEmpty());
  m_searchField = field;
  QPointer<AdminDeliveryInfoScreen> self(this);
  connect(field, &QLineEdit::textChanged, this, [self] {
    if (!self) return;
    // Each keystroke starts the delay over: keys at 0, 100 and 200 ms give one search at 450 ms.
    self->m_searchTimer->stop();
    self->m_searchTimer->start(kSearchDelay);
  });
  connect(clear, &QToolButton::clicked, this, [self] {
    if (self) self->clearQuery();
  });
  return card;
}

// Filters by m_query and builds a table for wide windows or a list of cards for compact ones,
// judged by the width render() last recorded. The table is made even without rows, while the cards
// give way to a line saying that there are no results.
QWidget* AdminDeliveryInfoScreen::buildOrders(QWidget* parent, const AdminDeliveryDetails& details) {
  std::vector<AdminDeliveryOrderSummary> matching;
  for (const AdminDeliveryOrderSummary& order : details.orders) {
    if (admin::deliveryOrderMatches(order, m_query)) matching.push_back(order);
  }
  const QString title = text("Recent deliveries", "أحدث التوصيلات");
  QPointer<AdminDeliveryInfoScreen> self(this);
  if (!m_renderedCompact) {
    QList<QStringList> rows;
    // Kept parallel to `rows`, so the index the table reports leads back to an order id. The click
    // handler copies the list and checks the range before using the index.
    QStringList ids;
    for (const AdminDeliveryOrderSummary& order : matching) {
      // The date keeps its day-then-time order in Arabic too.
      rows << QStringList{order.id, order.customer, admin::deliveryEgp(order.total), order.status, admin::bidiLtr(order.date)};
      ids << order.id;
    }
    auto* table = new admin::OrdersTableCard(
        title, {text("Order", "الطلب"), text("Customer", "العميل"), text("Total", "الإجمالي"), text("Status", "الحالة"), text("Date", "التاريخ")},
        rows,
        [self, ids](int index) {
          if (self && index >= 0 && index < ids.size()) self->openOrder(ids[index]);
        },
        parent);
    table->setObjectName(QStringLiteral("adminPartnerOrdersTable"));
    return table;
  }
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 22}, parent);
  card->setObjectName(QStringLiteral("adminPartnerOrdersCards"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* heading = new QLabel(title, card);
  setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
  column->addWidget(heading);
  if (matching.empty()) {
    auto* none = new QLabel(text("No results.", "لا توجد نتائج."), card);
    none->setObjectName(QStringLiteral("adminPartnerOrdersNone"));
    setRole(none, KivoRole::mutedText);
    column->addWidget(none);
    return card;
  }
  const QString view = text("View", "عرض");
  const QString customer = text("Customer", "العميل");
  const QString total = text("Total", "الإجمالي");
  const QString date = text("Date", "التاريخ");
  for (const AdminDeliveryOrderSummary& order : matching) {
    // Copied, because `matching` is gone by the time the button is pressed.
    const QString id = order.id;
    column->addWidget(partnerInfoOrderCard(card, order, view, customer, total, date, [self, id] {
      if (self) self->openOrder(id);
    }));
  }
  return card;
}

// The path carries the id as parsed to a number, not the text shown in the list. Without a
// navigator for this screen nothing happens.
void AdminDeliveryInfoScreen::openOrder(const QString& orderId) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
    navigator->push(QStringLiteral("/admin/order/") + QString::number(admin_json::parseNumericId(orderId)));
  }
}

// Applies the typed text to the list, called by the timer or by clearQuery(). The text is trimmed
// before it is compared, so going from "12" to "12 " rebuilds nothing.
void AdminDeliveryInfoScreen::applyQueryNow() {
  if (!m_searchField) return;
  const QString trimmed = m_searchField->text().trimmed();
  if (trimmed == m_query) return;
  m_query = trimmed;
  // Only the list and the clear button change; the field keeps its focus.
  if (auto* clear = m_body ? m_body->findChild<QToolButton*>(QStringLiteral("adminPartnerSearchClear")) : nullptr) {
    clear->setVisible(!m_query.isEmpty());
  }
  auto* host = m_body ? m_body->findChild<QWidget*>(QStringLiteral("adminPartnerOrdersHost")) : nullptr;
  if (!host || !m_details) return;
  auto* layout = static_cast<QVBoxLayout*>(host->layout());
  clearDashboardColumn(layout);
  // Uses the same filter and layout choice as a full render, then repeats for the new list the
  // shadow pass that buildShown() makes for the whole body.
  QWidget* orders = buildOrders(host, *m_details);
  admin::dropNestedShadows(orders);
  layout->addWidget(orders);
  orders->show();
}

// Empties the field and the query at once, without the typing delay.
void AdminDeliveryInfoScreen::clearQuery() {
  if (m_searchField) {
    // Keeps clear() from emitting textChanged, whose handler would restart the search timer.
    const QSignalBlocker quiet(m_searchField.data());
    m_searchField->clear();
  }
  m_searchTimer->stop();
  // If the text was never applied, the list is already unfiltered and stopping the timer was
  // enough.
  if (m_query.isEmpty()) return;
  applyQueryNow();
}

// Shows the wallet dialog and returns what was entered. Cancel and an amount that cannot be parsed
// both give none. Zero and negative amounts do come back, and topup() turns them away.
QCoro::Task<std::optional<DeliveryWalletAdjustment>> AdminDeliveryInfoScreen::promptAdjustment() {
  auto* dialog = new KivoDialog(this, KivoDialogOptions{.maxWidth = 460, .minWidth = 320});
  dialog->setObjectName(QStringLiteral("adminPartnerWalletDialog"));
  dialog->setTitle(text("Adjust wallet balance", "تعديل رصيد المحفظة"));
  auto* label = new QLabel(text("Adjustment type", "نوع التعديل"), dialog);
  setRole(label, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  dialog->body()->addWidget(label);
  auto* direction = new QComboBox(dialog);
  direction->setObjectName(QStringLiteral("adminPartnerWalletDirection"));
  direction->addItem(text("Credit (+)", "زيادة (+)"), QStringLiteral("credit"));
  direction->addItem(text("Debit (-)", "خصم (-)"), QStringLiteral("debit"));
  direction->setCurrentIndex(0);
  label->setBuddy(direction);
  dialog->body()->addWidget(direction);
  auto* amount = new QLineEdit(dialog);
  amount->setObjectName(QStringLiteral("adminPartnerWalletAmount"));
  amount->setPlaceholderText(text("Amount (EGP)", "المبلغ (جنيه)"));
  amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  amount->setAccessibleName(amount->placeholderText());
  dialog->body()->addWidget(amount);
  // Shared between the click handler, which writes it, and this coroutine, which reads it after
  // the dialog has closed.
  auto result = std::make_shared<std::optional<DeliveryWalletAdjustment>>();
  dialog->addButton(text("Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminPartnerWalletCancel"));
  QPushButton* submit = dialog->addButton(text("Submit", "إرسال"), KivoDialog::Neutral, QStringLiteral("adminPartnerWalletSubmit"));
  setRole(submit, KivoRole::filledButton);
  submit->setDefault(true);
  connect(submit, &QPushButton::clicked, dialog, [dialog, amount, direction, result] {
    if (const std::optional<double> value = json::parseDecimalNumber(amount->text().trimmed())) {
      const QString chosen = direction->currentData().toString();
      *result = DeliveryWalletAdjustment{*value, chosen.isEmpty() ? QStringLiteral("credit") : chosen};
    }
    dialog->accept();
  });
  amount->setFocus();
  auto presenting = KivoDialog::present(dialog);
  const int code = co_await std::move(presenting);
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

// Asks for the adjustment, sends the debit or credit and then loads the details again.
// m_walletBusy covers the request but not the dialog, so it is checked once more after the dialog
// has closed. A failure shows its message and brings the button back.
QCoro::Task<void> AdminDeliveryInfoScreen::topup(QString userId) {
  QPointer<AdminDeliveryInfoScreen> self(this);
  if (m_walletBusy) co_return;
  // An id without digits names nobody's wallet.
  if (userId.isEmpty()) {
    admin::showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), m_deps);
    co_return;
  }
  auto asking = promptAdjustment();
  const std::optional<DeliveryWalletAdjustment> adjustment = co_await std::move(asking);
  // isfinite() is needed beside the sign test because NaN <= 0 is false and would get through;
  // positive infinity passes the sign test too.
  if (!self || !adjustment || !std::isfinite(adjustment->amount) || adjustment->amount <= 0) co_return;
  if (self->m_walletBusy) co_return;
  self->m_walletBusy = true;
  self->render();
  // A copy, so the code after the wait can still use the client and show messages without reaching
  // into the screen.
  const AdminScreenDeps deps = self->m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    if (adjustment->direction == QLatin1String("debit")) {
      auto debiting = repository.adjustWallet(userId, adjustment->amount);
      co_await std::move(debiting);
    } else {
      auto crediting = repository.topupWallet(userId, adjustment->amount);
      co_await std::move(crediting);
    }
    if (!self) co_return;
    // Cleared before refresh(), so the next header card is built with an idle button.
    self->m_walletBusy = false;
    // Not awaited: the message appears while the reload is running.
    runDetached(self->refresh());
    if (self) admin::showAdminSnack(self, self->text("Wallet topped up.", "تم شحن المحفظة."), deps);
  } catch (...) {
    if (self) {
      self->m_walletBusy = false;
      self->render();
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps);
    }
  }
}

// Asks for confirmation, deletes the partner and leaves the page. The id and name are read before
// the question, so the delete goes to the partner named in it even if a reload replaces m_details
// meanwhile.
QCoro::Task<void> AdminDeliveryInfoScreen::deletePartner() {
  QPointer<AdminDeliveryInfoScreen> self(this);
  if (!m_details || m_deleting) co_return;
  const QString digits = admin::deliveryDigitText(m_details->delivery.id);
  if (digits.isEmpty()) {
    admin::showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), m_deps);
    co_return;
  }
  const QString name = m_details->delivery.name;
  const QString message = pickText(this, QStringLiteral("Delete ") + name + QStringLiteral("? This cannot be undone."),
                                   QStringLiteral("حذف ") + name + QStringLiteral("؟ لا يمكن التراجع عن ذلك."));
  auto asking = admin::confirm(this, text("Delete delivery partner", "حذف مندوب التوصيل"), message, text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !self) co_return;
  bool whole = false;
  // Digits alone may still not fit: toLongLong() sets `whole` to false for a value above
  // 9223372036854775807, and then no request is sent.
  const qlonglong id = digits.toLongLong(&whole);
  if (!whole) {
    admin::showAdminSnack(self, self->text("Unexpected error", "خطأ غير متوقع"), self->m_deps);
    co_return;
  }
  // Another delete may have started while the question was open.
  if (self->m_deleting) co_return;
  self->m_deleting = true;
  self->render();
  const AdminScreenDeps deps = self->m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto deleting = repository.deleteDelivery(id);
    co_await std::move(deleting);
    if (!self) co_return;
    self->m_deleting = false;
    // Success leads back from the current location instead of drawing the deleted partner again.
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) runDashboardBack(*navigator, navigator->currentLocation());
  } catch (...) {
    if (self) {
      self->m_deleting = false;
      self->render();
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps);
    }
  }
}

}  // namespace kivo
