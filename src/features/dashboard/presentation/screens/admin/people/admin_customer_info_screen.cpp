/*
 * Shows an administrator one customer: the profile with its actions, and the customer's orders
 * with a search over them. The first show builds the page frame and starts a load; render() turns
 * the load state into a loading, failed or ready body, and renderOrders() refills the orders part
 * alone when the search or the layout changes. Each action raises its own busy flag, asks in a
 * dialog, sends its request and then reloads the customer or leaves the page. Coroutines hold the
 * screen through a guarded pointer and check it after a wait before touching the screen again.
 */
#include "features/dashboard/presentation/screens/admin/people/admin_customer_info_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_board_items.h"
#include "features/dashboard/presentation/screens/admin/people/admin_customer_parts.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

using namespace std::chrono_literals;

namespace {

// Amounts offered as chips in the points dialog. 100 is also where AdminCustomerPointsDraft
// starts, so that chip is marked when the dialog opens.
constexpr std::int64_t kCustomerPointAmounts[] = {50, 100, 250, 500, 1000};

// Makes a wrapping label. The plain text format keeps Qt from detecting rich text, so a customer
// named "<b>Ali</b>" shows with the tags as typed.
QLabel* customerInfoLabel(const QString& text, QWidget* parent, const char* name, KivoRole role = KivoRole::bodyText,
                          KivoShape shape = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  setRole(label, role, std::nullopt, shape);
  return label;
}

// Lays its two parts side by side from `sideBySideFrom` of width (its own plus `padding`, the
// card's insets around it), else one under the other.
class AdminCustomerInfoPair : public QWidget {
public:
  // Starts side by side with the matching gap. resizeEvent() returns early while the direction
  // fits, so the direction and spacing set here must agree from the start.
  AdminCustomerInfoPair(int sideBySideFrom, int padding, int besideGap, int stackedGap, QWidget* parent)
      : QWidget(parent), m_from(sideBySideFrom), m_padding(padding), m_besideGap(besideGap), m_stackedGap(stackedGap),
        m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(besideGap);
  }
  void add(QWidget* part, int stretch = 0, Qt::Alignment alignment = {}) { m_layout->addWidget(part, stretch, alignment); }
  void addLayout(QLayout* part, int stretch = 0) { m_layout->addLayout(part, stretch); }
  // In a right-to-left layout Qt mirrors the row by itself and the direction still reads
  // LeftToRight, so this holds for Arabic pages too.
  bool beside() const { return m_layout->direction() == QBoxLayout::LeftToRight; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The limit is inclusive and measured with the insets added back. With a limit of 600 and a
    // padding of 32, a width of 568 lies side by side and 567 stacks.
    const bool wide = width() + m_padding >= m_from;
    const auto direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Most resizes don't cross the limit; leaving here spares the layout a needless invalidation
    // from inside its own resize.
    if (m_layout->direction() == direction) return;
    m_layout->setDirection(direction);
    m_layout->setSpacing(wide ? m_besideGap : m_stackedGap);
  }

private:
  int m_from;
  int m_padding;
  int m_besideGap;
  int m_stackedGap;
  QBoxLayout* m_layout;
};

// What the points dialog holds while it is open.
struct AdminCustomerPointsDraft {
  // The number the Add button and the chips go by; 0 stands for text that is no whole number. It
  // starts in step with the text below.
  std::int64_t selected = 100;
  // The field's text exactly as typed, parsed again when the dialog is accepted.
  QString amount = QStringLiteral("100");
  QString reason;
};

// Parses with surrounding spaces ignored: " 250 " gives 250, while an empty text, "12.5" or a
// number too large for 64 bits gives nothing. "-5" does parse, so the callers check the range
// themselves.
std::optional<std::int64_t> customerPointsWholeNumber(const QString& text) {
  bool whole = false;
  const qlonglong value = text.trimmed().toLongLong(&whole);
  return whole ? std::optional<std::int64_t>(value) : std::nullopt;
}

}  // namespace

// Builds the dialog, waits for it and returns the amount with the trimmed reason, or nothing when
// it ends in any way but accepted. The name is taken by value because the coroutine outlives the
// call, and `context` is used only before the wait.
QCoro::Task<std::optional<AdminCustomerPointsChoice>> promptCustomerPoints(QWidget* context, QString name,
                                                                          std::int64_t balance) {
  const bool arabic = prefersArabic(context);
  const auto t = [arabic](const char* english, const char* arabicText) {
    return QString::fromUtf8(arabic ? arabicText : english);
  };
  KivoDialogOptions frame;
  frame.minWidth = 340;
  frame.maxWidth = 480;
  auto* dialog = new KivoDialog(context, frame);
  dialog->setObjectName(QStringLiteral("adminCustomerPointsDialog"));
  // Shared between the handlers and this coroutine, so the answer can be read after the dialog has
  // closed without relying on its fields still existing.
  auto draft = std::make_shared<AdminCustomerPointsDraft>();

  auto* heading = new QHBoxLayout;
  heading->setSpacing(10);
  auto* star = new QLabel(dialog);
  star->setFixedSize(36, 36);
  star->setAlignment(Qt::AlignCenter);
  star->setPixmap(iconFor(QStringLiteral("star"), 20, KivoColor::onPrimaryFill()).pixmap(20, 20));
  setRole(star, KivoRole::tintedBox, KivoColor::primary(), KivoShape{.radius = 18});
  heading->addWidget(star);
  heading->addWidget(customerInfoLabel(t("Add points to customer", "إضافة نقاط للعميل"), dialog, "adminCustomerPointsTitle",
                                       KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 18}),
                     1);
  dialog->body()->addLayout(heading);
  dialog->body()->addSpacing(8);
  dialog->body()->addWidget(customerInfoLabel(t("Customer: ", "العميل: ") + dataRun(name), dialog, "adminCustomerPointsName"));
  const QString balanceText = arabic ? QStringLiteral("الرصيد الحالي: ") + QString::number(balance) + QStringLiteral(" نقطة")
                                     : QStringLiteral("Current balance: ") + QString::number(balance) + QStringLiteral(" pts");
  dialog->body()->addWidget(customerInfoLabel(balanceText, dialog, "adminCustomerPointsBalance", KivoRole::mutedText));
  dialog->body()->addSpacing(6);
  dialog->body()->addWidget(customerInfoLabel(t("Select points amount:", "اختر عدد النقاط:"), dialog, "adminCustomerPointsPick",
                                              KivoRole::strongText, KivoShape{.weight = 700}));
  auto* chipsHost = new QWidget(dialog);
  auto* chips = new KivoFlowLayout(chipsHost, 8);
  QList<QPushButton*> chipButtons;
  for (const std::int64_t amount : kCustomerPointAmounts) {
    auto* chip = new QPushButton(QStringLiteral("+") + QString::number(amount), chipsHost);
    chip->setObjectName(QStringLiteral("adminCustomerPoints_") + QString::number(amount));
    // The chip carries its own amount, which both the marking and the click handler read back. The
    // cast is needed because std::int64_t can be `long`, which QVariant has no constructor for.
    chip->setProperty("pointsAmount", qlonglong(amount));
    // Push buttons in a QDialog are auto-default, so without this Enter in a field could press a
    // chip.
    chip->setAutoDefault(false);
    setRole(chip, KivoRole::chip);
    chips->addWidget(chip);
    chipButtons << chip;
  }
  dialog->body()->addWidget(chipsHost);

  dialog->body()->addWidget(customerInfoLabel(t("Points amount", "عدد النقاط"), dialog, "adminCustomerPointsAmountLabel",
                                              KivoRole::mutedText));
  auto* amount = new QLineEdit(draft->amount, dialog);
  amount->setObjectName(QStringLiteral("adminCustomerPointsAmount"));
  amount->setPlaceholderText(QStringLiteral("100"));
  amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Keeps a number and its sign reading left to right on an Arabic page.
  amount->setLayoutDirection(Qt::LeftToRight);
  dialog->body()->addWidget(amount);
  dialog->body()->addWidget(customerInfoLabel(t("Reason (optional)", "سبب الإضافة (اختياري)"), dialog,
                                              "adminCustomerPointsReasonLabel", KivoRole::mutedText));
  auto* reason = new QLineEdit(dialog);
  reason->setObjectName(QStringLiteral("adminCustomerPointsReason"));
  reason->setPlaceholderText(t("e.g. Special reward or compensation", "مثال: مكافأة خاصة، تعويض..."));
  dialog->body()->addWidget(reason);

  dialog->addButton(t("Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminCustomerPointsCancel"));
  QPushButton* add = dialog->addButton(t("Add Points", "إضافة النقاط"), KivoDialog::Accept, QStringLiteral("adminCustomerPointsAdd"));
  add->setIcon(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimaryFill()));

  // Brings the chips and the Add button in line with the selected number. Typing 250 marks the
  // +250 chip, typing 300 marks none but leaves Add enabled, and 0 or a negative number disables
  // Add.
  const auto sync = [draft, chipButtons, add] {
    for (QPushButton* chip : chipButtons) setSelected(chip, chip->property("pointsAmount").toLongLong() == draft->selected);
    add->setEnabled(draft->selected >= 1);
  };
  // Nothing has emitted a change yet, so the first state, with +100 marked, has to be set by hand.
  sync();
  for (QPushButton* chip : chipButtons) {
    QObject::connect(chip, &QPushButton::clicked, dialog, [draft, chip, amount] {
      // When the field already holds this very number, setText() emits nothing; the chips are
      // right then anyway, as the earlier change has synced them.
      draft->selected = chip->property("pointsAmount").toLongLong();
      amount->setText(QString::number(draft->selected));  // its change syncs
    });
  }
  QObject::connect(amount, &QLineEdit::textChanged, dialog, [draft, sync](const QString& typed) {
    draft->amount = typed;
    // Text that doesn't parse becomes 0, which unmarks every chip and disables Add until the field
    // holds a positive whole number again.
    draft->selected = customerPointsWholeNumber(typed).value_or(0);
    sync();
  });
  QObject::connect(reason, &QLineEdit::textChanged, dialog, [draft](const QString& typed) { draft->reason = typed; });

  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  // Cancelling and closing both come out as no choice, and the caller must then release its busy
  // flag.
  if (result != QDialog::Accepted) co_return std::nullopt;
  AdminCustomerPointsChoice choice;
  // If the text doesn't parse, `selected` is 0 already, so the fallback yields 0 and
  // adjustPoints() sends nothing.
  choice.points = customerPointsWholeNumber(draft->amount).value_or(draft->selected);
  choice.reason = draft->reason.trimmed();
  co_return choice;
}

// ---- Screen ------------------------------------------------------------------------------------

AdminCustomerInfoScreen::AdminCustomerInfoScreen(QString customerId, AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_customerId(std::move(customerId)), m_deps(admin::withDefaults(std::move(deps))), m_bodyHost(new QWidget) {
  // The body host was created without a parent: it belongs to this screen until buildFrame() hands
  // it to a page. No request starts here; the load waits for the first show.
  setObjectName(QStringLiteral("adminCustomerInfoScreen"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  m_bodyHost->setObjectName(QStringLiteral("adminCustomerInfoBody"));
  m_bodyLayout = new QVBoxLayout(m_bodyHost);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  // A tick that arrives after the screen is gone finds the pointer null and does nothing.
  QPointer<AdminCustomerInfoScreen> self(this);
  m_searchTimer = m_deps.time->createTimer(false, [self] {
    if (self) self->applyQueryNow();
  });
}

// A screen that was never shown has no frame, so its body host has no parent and must be deleted
// here. Once a frame holds the host, it goes with that frame.
AdminCustomerInfoScreen::~AdminCustomerInfoScreen() {
  if (m_searchTimer) m_searchTimer->stop();
  if (!m_frame) delete m_bodyHost;
}

// Picks by this widget's current language at the time of the call. Texts already put into widgets
// don't change, which is why a language change rebuilds the frame.
QString AdminCustomerInfoScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// A case-insensitive substring search over six fields; one hit is enough. "  CAIRO " finds the
// store "Cairo Books", and "3" finds an order of 3 items as well as an id such as "1032". A blank
// query matches every order.
bool AdminCustomerInfoScreen::orderMatches(const AdminCustomerOrderSummary& order, const QString& query) {
  const QString needle = query.trimmed().toLower();
  if (needle.isEmpty()) return true;
  for (const QString& field : {order.id, order.storeName, order.date, order.total, order.status, QString::number(order.items)}) {
    if (field.toLower().contains(needle)) return true;
  }
  return false;
}

// Filters by the applied query, not by what is being typed, and keeps the order of the loaded
// list. The result holds copies, so it stays valid when a later load replaces m_details; without
// details it is empty.
std::vector<AdminCustomerOrderSummary> AdminCustomerInfoScreen::shownOrders() const {
  std::vector<AdminCustomerOrderSummary> shown;
  if (!m_details) return shown;
  for (const AdminCustomerOrderSummary& order : m_details->orders) {
    if (orderMatches(order, m_query)) shown.push_back(order);
  }
  return shown;
}

// Measures the window rather than this widget, so whatever else the window shows beside the page
// doesn't shift the switch between table and cards. The limit itself already counts as wide.
bool AdminCustomerInfoScreen::ordersAsTable() const {
  const QWidget* top = window();
  return (top ? top->width() : width()) >= kOrderTableFrom;
}

void AdminCustomerInfoScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Showing the screen again keeps what it has; the load runs on the first show only.
  if (m_attached) return;
  m_attached = true;
  // Taken before the load, because renderOrders() reads the remembered choice and resizeEvent()
  // compares against it.
  m_ordersAsTable = ordersAsTable();
  // The frame must exist before refresh() starts, since render() does nothing without one and the
  // loading state would not appear.
  buildFrame();
  runDetached(refresh());
}

void AdminCustomerInfoScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Rebuilds the orders only when the width crosses the limit, not on each pixel of a drag. Before
  // the details are there renderOrders() returns at once, and the updated choice serves the next
  // load.
  if (m_frame && ordersAsTable() != m_ordersAsTable) {
    m_ordersAsTable = ordersAsTable();
    renderOrders();
  }
}

void AdminCustomerInfoScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts are set when widgets are built, so a real change between Arabic and another language
  // needs new ones. A locale change that stays on the same side is ignored.
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) buildFrame();
}

// Creates the page, or replaces it after a language change. The body host moves from the old page
// to the new one, and render() refills it from the details already held, with no new request.
void AdminCustomerInfoScreen::buildFrame() {
  if (m_frame) {
    // The host must leave the old page first, or it would be deleted along with it. The old page
    // is hidden so the layout stops giving it room before its deferred deletion.
    m_bodyHost->setParent(nullptr);
    m_frame->hide();
    m_frame->deleteLater();
  }
  QPointer<AdminCustomerInfoScreen> self(this);
  DashboardPage::Options options;
  options.title = text("Customer #", "العميل #") + admin::bidiLtr(m_customerId);
  options.maxWidth = 1160;
  options.body = m_bodyHost;
  options.actions = {new DashboardBackButton};
  // The actions already hold a back button, so the page's own one is turned off.
  options.showBackButton = false;
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  m_frame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_frame);
  // Taking a widget off its parent hides it, so after a rebuild the host has to be shown again.
  m_bodyHost->show();
  m_frameArabic = prefersArabic(this);
  render();
}

// ---- Loads -------------------------------------------------------------------------------------

QCoro::Task<void> AdminCustomerInfoScreen::refresh() {
  // Each load takes the next number and only the newest may store its answer. If load 1 is still
  // waiting when load 2 starts, the answer to 1 finds the number at 2 and is dropped, whichever
  // arrives first.
  const quint64 number = ++m_loadNumber;
  m_load = Load::loading;
  // Dropping the old details clears the page to its loading state, and the actions refuse to start
  // while there are none.
  m_details.reset();
  render();
  QPointer<AdminCustomerInfoScreen> self(this);
  std::optional<AdminCustomerDetails> details;
  try {
    if (!m_deps.http) throw StateError(QStringLiteral("No connection to the service"));
    // Lives in the coroutine's frame, so it stays alive for as long as the request is awaited.
    AdminRepository repository(*m_deps.http);
    auto fetching = repository.fetchCustomerDetails(m_customerId);
    details = co_await std::move(fetching);
  } catch (...) {
    // Any failure, a missing connection included, ends as empty details and so as the failed state
    // with its Retry button; the reason isn't shown.
    details.reset();
  }
  // The screen is tested first, since reading its load number would need it alive.
  if (!self || number != self->m_loadNumber) co_return;
  self->m_details = std::move(details);
  self->m_load = self->m_details ? Load::ready : Load::failed;
  self->render();
}

// ---- Body --------------------------------------------------------------------------------------

void AdminCustomerInfoScreen::render() {
  // Rebuilds the whole body from the load state. It runs on each load step and after each new
  // frame, so anything that must survive, such as the typed search, has to live in the screen and
  // not in the widgets.
  if (!m_frame) return;
  // Keeps the text across the rebuild, including what isn't applied yet. The loading body has no
  // field, so m_typed then stays as it is until buildSearchPanel() puts it back.
  if (m_searchField) m_typed = m_searchField->text();
  // What the old body held goes with it.
  m_searchField = nullptr;
  // The old widgets live on until the event loop deletes them. With the pointers cleared, the sync
  // methods skip what isn't built again.
  m_clearButton = nullptr;
  m_ordersHost = nullptr;
  m_pointsButton = nullptr;
  m_freeDeliveryButton = nullptr;
  m_deleteButton = nullptr;
  // Deletion is deferred because this can run inside a click on the old body: Retry calls
  // refresh(), which renders before its first wait, while the button is still emitting.
  if (m_body) {
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    m_body->deleteLater();
  }
  QPointer<AdminCustomerInfoScreen> self(this);
  QWidget* body = nullptr;
  if (m_load == Load::ready && m_details) {
    body = new QWidget(m_bodyHost);
    body->setObjectName(QStringLiteral("adminCustomerInfoContent"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(buildCustomerPanel(body, m_details->customer));
    column->addWidget(buildSearchPanel(body));
    auto* orders = new QWidget(body);
    orders->setObjectName(QStringLiteral("adminCustomerOrders"));
    auto* ordersColumn = new QVBoxLayout(orders);
    ordersColumn->setContentsMargins(0, 0, 0, 0);
    // Left empty here; renderOrders() fills it below and can refill it later without touching the
    // customer or search panel.
    m_ordersHost = orders;
    column->addWidget(orders);
    // Takes up the spare height, so the panels stay at the top when there are few orders.
    column->addStretch(1);
  } else if (m_load == Load::failed) {
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("adminCustomerInfoRetry"));
    connect(retry, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->refresh());
    });
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = text("Could not load customer details.", "تعذر تحميل تفاصيل العميل.");
    options.action = retry;
    options.icon = QStringLiteral("error_outline");
    body = new DashboardEmptyState(options, m_bodyHost);
    body->setObjectName(QStringLiteral("adminCustomerInfoFailed"));
  } else {
    DashboardEmptyState::Options options;
    options.title = text("Loading", "جارٍ التحميل");
    options.message = text("Fetching customer details…", "جارٍ تحميل تفاصيل العميل…");
    options.icon = QStringLiteral("hourglass_top");
    body = new DashboardEmptyState(options, m_bodyHost);
    body->setObjectName(QStringLiteral("adminCustomerInfoLoading"));
  }
  m_body = body;
  m_bodyLayout->addWidget(body);
  body->show();
  // renderOrders() emits rendered() itself, so each render announces itself once, after the body
  // is complete.
  if (m_ordersHost) {
    renderOrders();
  } else {
    emit rendered();
  }
}

// Builds the profile card from the details. `customer` is read during this call only; the buttons
// look at m_details again when they are clicked.
QWidget* AdminCustomerInfoScreen::buildCustomerPanel(QWidget* parent, const AdminCustomerDetailsCustomer& customer) {
  const bool arabic = prefersArabic(this);
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 22}, parent);
  card->setObjectName(QStringLiteral("adminCustomerPanel"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  // The 32 is the card's left and right padding, 16 each, so the limit is compared with the width
  // of the whole card.
  auto* header = new AdminCustomerInfoPair(kHeaderSideBySideFrom, 32, 16, 12, card->content());
  header->setObjectName(QStringLiteral("adminCustomerHeader"));
  header->add(new admin::AdminCustomerAvatar(customer.name, customer.imageUrl, 38, header), 0, Qt::AlignTop);
  auto* name = customerInfoLabel(customer.name, header, "adminCustomerInfoName", KivoRole::strongText,
                                 KivoShape{.weight = 800, .pixelSize = 22});
  // An Arabic name on an English page still starts where the page reads from.
  name->setAlignment(readingStart(header));
  header->add(name, 1, Qt::AlignTop);
  column->addWidget(header);

  // One test decides the chip, the button's text and its icon: 0 remaining offers to grant a free
  // delivery, 1 or more offers to remove it. toggleFreeDelivery() splits at the same point and
  // must keep doing so.
  const bool available = customer.freeDeliveryOrdersRemaining > 0;
  auto* chipsHost = new QWidget(card->content());
  chipsHost->setObjectName(QStringLiteral("adminCustomerChips"));
  auto* chips = new KivoFlowLayout(chipsHost, 10);
  const QList<admin::Kv> facts = {
      {text("ID", "المعرف"), customer.id},
      {text("Email", "البريد الإلكتروني"), customer.email},
      {text("Phone", "الهاتف"), customer.phone},
      {text("City", "المدينة"), customer.city},
      {text("Joined", "تاريخ الانضمام"), dateRun(admin::formatJoinedAt(customer.joinedAt), arabic)},
      {text("Orders", "الطلبات"), QString::number(customer.totalOrders)},
      {text("Spent", "المصروف"), customer.totalSpent},
      {text("Free delivery", "التوصيل المجاني"), available ? text("Available", "متاح") : text("Not available", "غير متاح")},
      {text("Reward Points", "نقاط المكافآت"),
       QString::number(customer.rewardPoints) + (arabic ? QStringLiteral(" نقطة") : QStringLiteral(" pts"))},
  };
  for (const admin::Kv& fact : facts) chips->addWidget(new admin::InfoChip(fact.label, fact.value, {}, chipsHost));
  column->addWidget(chipsHost);

  column->addWidget(customerInfoLabel(text("Address", "العنوان") + QStringLiteral(": ") + dataRun(customer.address), card->content(),
                                      "adminCustomerAddress"));

  QPointer<AdminCustomerInfoScreen> self(this);
  auto* buttonsHost = new QWidget(card->content());
  buttonsHost->setObjectName(QStringLiteral("adminCustomerActions"));
  auto* buttons = new KivoFlowLayout(buttonsHost, 10);
  buttons->setAlignEnd(true);
  auto* points = new QPushButton(iconFor(QStringLiteral("star"), 18, KivoColor::primaryText()), text("Add Points", "إضافة نقاط"), buttonsHost);
  points->setObjectName(QStringLiteral("adminCustomerAddPoints"));
  setRole(points, KivoRole::tonalButton);
  auto* freeDelivery = new QPushButton(buttonsHost);
  freeDelivery->setObjectName(QStringLiteral("adminCustomerFreeDelivery"));
  freeDelivery->setText(available ? text("Remove free delivery", "إلغاء التوصيل المجاني")
                                  : text("Make next delivery free", "اجعل الأوردر القادم مجاني"));
  freeDelivery->setIcon(iconFor(available ? QStringLiteral("local_shipping") : QStringLiteral("card_giftcard"), 18,
                                KivoColor::onPrimaryFill()));
  setRole(freeDelivery, KivoRole::filledButton);
  auto* remove = new QPushButton(iconFor(QStringLiteral("delete"), 18, KivoColor::primaryText()), text("Delete", "حذف"), buttonsHost);
  remove->setObjectName(QStringLiteral("adminCustomerDelete"));
  setRole(remove, KivoRole::outlinedButton);
  for (QPushButton* button : {points, freeDelivery, remove}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  connect(points, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->adjustPoints());
  });
  connect(freeDelivery, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->toggleFreeDelivery());
  });
  connect(remove, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->deleteCustomer());
  });
  m_pointsButton = points;
  m_freeDeliveryButton = freeDelivery;
  m_deleteButton = remove;
  // The panel can be rebuilt while an action is under way, for instance by a language change, so
  // the new buttons take over the current busy state.
  syncActionButtons();
  column->addWidget(buttonsHost);
  return card;
}

QWidget* AdminCustomerInfoScreen::buildSearchPanel(QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(12, 8, 12, 8), .borderRadius = 18}, parent);
  card->setObjectName(QStringLiteral("adminCustomerSearchCard"));
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new KivoIconLabel(QStringLiteral("search"), 20, KivoColor::mutedText(), card));
  auto* field = new QLineEdit(card);
  field->setObjectName(QStringLiteral("adminCustomerOrderSearch"));
  field->setPlaceholderText(text("Search...", "ابحث..."));
  field->setInputMethodHints(Qt::ImhNoPredictiveText);
  setRole(field, KivoRole::bareInput);
  {
    // Putting the earlier text back isn't typing, so the field sends no change for it.
    const QSignalBlocker quiet(field);
    field->setText(m_typed);
  }
  row->addWidget(field, 1);
  auto* clear = new QToolButton(card);
  clear->setObjectName(QStringLiteral("adminCustomerOrderSearchClear"));
  clear->setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()));
  clear->setToolTip(text("Clear", "مسح"));
  clear->setAccessibleName(text("Clear", "مسح"));
  row->addWidget(clear);
  QPointer<AdminCustomerInfoScreen> self(this);
  connect(field, &QLineEdit::textChanged, this, [self] {
    if (!self) return;
    // Restarting the delay on every change means a quick run of keys filters the orders once,
    // kSearchDelay after the last one.
    self->m_searchTimer->stop();
    self->m_searchTimer->start(kSearchDelay);
  });
  connect(field, &QLineEdit::returnPressed, this, [self] {
    if (!self) return;
    // Enter applies the text at once, so the pending delay has nothing left to do.
    self->m_searchTimer->stop();
    self->applyQueryNow();
  });
  connect(clear, &QToolButton::clicked, this, [self] {
    if (self) self->clearQuery();
  });
  m_searchField = field;
  m_clearButton = clear;
  // After a reload the query may still be applied, and the new button must then be visible from
  // the start.
  syncClearButton();
  return card;
}

// Follows the applied query, not the field, so the button appears once typing has taken effect.
void AdminCustomerInfoScreen::syncClearButton() {
  if (m_clearButton) m_clearButton->setVisible(!m_query.trimmed().isEmpty());
}

// Each action has its own flag, so a points change under way leaves the other two buttons usable.
// Buttons that aren't built are skipped.
void AdminCustomerInfoScreen::syncActionButtons() {
  if (m_pointsButton) m_pointsButton->setEnabled(!m_pointsBusy);
  if (m_freeDeliveryButton) m_freeDeliveryButton->setEnabled(!m_freeDeliveryBusy);
  if (m_deleteButton) m_deleteButton->setEnabled(!m_deleteBusy);
}

void AdminCustomerInfoScreen::applyQueryNow() {
  // The loading and failed bodies have no field, and the query then stays as it was.
  if (!m_searchField) return;
  const QString trimmed = m_searchField->text().trimmed();
  // Compares after trimming, so going from "cairo" to "cairo " doesn't rebuild the list.
  if (trimmed == m_query) return;
  m_query = trimmed;
  syncClearButton();
  renderOrders();
}

// Empties the field and the applied query together and takes effect at once instead of after the
// delay.
void AdminCustomerInfoScreen::clearQuery() {
  if (m_searchField) {
    // Without the blocker the clearing would count as typing and start the delay again.
    const QSignalBlocker quiet(m_searchField);
    m_searchField->clear();
  }
  m_typed.clear();
  m_searchTimer->stop();
  // Text may have been typed but not applied yet; the list is unfiltered then and needs no
  // rebuild.
  if (m_query.isEmpty()) return;
  m_query.clear();
  syncClearButton();
  renderOrders();
}

// Replaces the orders with a table or cards for the current query. It serves a new body, a changed
// search and a crossed width limit alike, and does nothing while there are no details.
void AdminCustomerInfoScreen::renderOrders() {
  if (!m_ordersHost || !m_details) return;
  QLayout* column = m_ordersHost->layout();
  // takeAt() hands over the layout item but not its widget, so the two are released separately:
  // the item now, the widget once the event loop gets to it.
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  const std::vector<AdminCustomerOrderSummary> orders = shownOrders();
  QWidget* shown = nullptr;
  if (m_ordersAsTable) {
    QList<QStringList> rows;
    for (const AdminCustomerOrderSummary& order : orders) {
      // The cells must stay in the order of `columns` below, as the two are matched by position
      // alone.
      rows << QStringList{order.id,
                          order.storeName.trimmed().isEmpty() ? QStringLiteral("-") : order.storeName,
                          order.date,
                          order.total,
                          QString::number(order.items),
                          order.status};
    }
    QPointer<AdminCustomerInfoScreen> self(this);
    const QStringList columns = {text("Order", "الطلب"), text("Store", "المتجر"), text("Date", "التاريخ"),
                                 text("Total", "الإجمالي"), text("Items", "العناصر"), text("Status", "الحالة")};
    // The handler keeps its own copy of the filtered orders, so a row index means the order shown
    // in that row even after m_details changes. An index outside the list is ignored.
    shown = new admin::OrdersTableCard(text("Recent orders", "أحدث الطلبات"), columns, rows, [self, orders](int index) {
      if (self && index >= 0 && index < int(orders.size())) self->openOrder(orders[std::size_t(index)]);
    }, m_ordersHost);
  } else {
    shown = buildOrderCards(m_ordersHost, orders);
  }
  column->addWidget(shown);
  shown->show();
  emit rendered();
}

QWidget* AdminCustomerInfoScreen::buildOrderCards(QWidget* parent, const std::vector<AdminCustomerOrderSummary>& orders) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 22}, parent);
  card->setObjectName(QStringLiteral("adminCustomerOrderCards"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(customerInfoLabel(text("Recent orders", "أحدث الطلبات"), card->content(), "adminCustomerOrdersTitle",
                                      KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 16}));
  // Covers both a customer without orders and a search that matches none.
  if (orders.empty()) {
    column->addWidget(customerInfoLabel(text("No results.", "لا توجد نتائج."), card->content(), "adminCustomerOrdersEmpty",
                                        KivoRole::mutedText));
    return card;
  }
  QPointer<AdminCustomerInfoScreen> self(this);
  for (const AdminCustomerOrderSummary& order : orders) {
    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* id = new ClampedTextLabel(order.id, 1, content);
    id->setObjectName(QStringLiteral("adminCustomerOrderId"));
    // Keeps the id's characters in their order on an Arabic page.
    id->setLayoutDirection(Qt::LeftToRight);
    setRole(id, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
    top->addWidget(id, 1);
    top->addWidget(customerInfoLabel(order.status, content, "adminCustomerOrderStatus", KivoRole::mutedText,
                                     KivoShape{.weight = 700, .pixelSize = 12}));
    lines->addLayout(top);
    lines->addWidget(admin::adminCardField(content, text("Store", "المتجر"),
                                           order.storeName.trimmed().isEmpty() ? QStringLiteral("-") : order.storeName));
    lines->addWidget(admin::adminCardField(content, text("Total", "الإجمالي"), order.total, true));
    auto* pair = new AdminCustomerInfoPair(kHeaderSideBySideFrom, 28, 10, 10, content);
    pair->add(admin::adminCardField(pair, text("Items", "العناصر"), QString::number(order.items), true), 1);
    pair->add(admin::adminCardField(pair, text("Date", "التاريخ"), order.date, true), 1);
    lines->addWidget(pair);
    auto* view = new QPushButton(iconFor(QStringLiteral("open_in_new"), 16, KivoColor::primaryText()), text("View", "عرض"), content);
    view->setObjectName(QStringLiteral("adminCustomerOrderView"));
    view->setAutoDefault(false);
    setRole(view, KivoRole::outlinedButton);
    // The order is captured by value, because the list passed in is local to renderOrders() and
    // gone before anyone can click.
    connect(view, &QPushButton::clicked, this, [self, order] {
      if (self) self->openOrder(order);
    });
    lines->addWidget(view, 0, Qt::AlignRight);
    auto* item = new admin::AdminItemCard(content, std::nullopt, card->content());
    item->setObjectName(QStringLiteral("adminCustomerOrderCard"));
    column->addWidget(item);
  }
  return card;
}

void AdminCustomerInfoScreen::openOrder(const AdminCustomerOrderSummary& order) {
  // Does nothing when the screen has no navigator. The route carries the number parsed from the id
  // rather than the id's text.
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
    navigator->push(QStringLiteral("/admin/order/") + QString::number(admin_json::parseNumericId(order.id)));
  }
}

// ---- Actions -----------------------------------------------------------------------------------

QCoro::Task<void> AdminCustomerInfoScreen::adjustPoints() {
  // Asks for an amount and hands the change to sendCustomerChange(). The busy flag goes up before
  // the dialog opens, so a second click can't open another one.
  if (m_pointsBusy || !m_details) co_return;
  // Copied, since a refresh can clear m_details while the dialog is open.
  const AdminCustomerDetailsCustomer customer = m_details->customer;
  QPointer<AdminCustomerInfoScreen> self(this);
  m_pointsBusy = true;
  syncActionButtons();
  auto asking = promptCustomerPoints(this, customer.name, customer.rewardPoints);
  const std::optional<AdminCustomerPointsChoice> choice = co_await std::move(asking);
  if (!self) co_return;
  // No request follows a cancel or an amount of 0 or less, so the flag is released here; otherwise
  // sendCustomerChange() takes that over.
  if (!choice || choice->points <= 0) {
    self->m_pointsBusy = false;
    self->syncActionButtons();
    co_return;
  }
  const QString id = self->m_customerId;
  const std::int64_t points = choice->points;
  const QString reason = choice->reason;
  // Holds plain copies and nothing of the screen, so the request can run on if the page is closed
  // meanwhile.
  std::function<QCoro::Task<void>(AdminRepository&)> request = [id, points, reason](AdminRepository& repository) {
    return repository.adjustCustomerPoints(id, points, reason);
  };
  const QString done = self->text("Successfully added ", "تمت إضافة ") + QString::number(points) +
                       self->text(" points.", " نقطة للعميل بنجاح.");
  auto sending = self->sendCustomerChange(&AdminCustomerInfoScreen::m_pointsBusy, std::move(request), done);
  co_await std::move(sending);
}

QCoro::Task<void> AdminCustomerInfoScreen::toggleFreeDelivery() {
  if (m_freeDeliveryBusy || !m_details) co_return;
  const AdminCustomerDetailsCustomer customer = m_details->customer;
  // Fixed before asking, so what is sent matches the question shown: 0 remaining asks to grant and
  // sends true, 2 remaining asks to remove and sends false.
  const bool enable = customer.freeDeliveryOrdersRemaining < 1;
  QPointer<AdminCustomerInfoScreen> self(this);
  m_freeDeliveryBusy = true;
  syncActionButtons();
  const QString message =
      enable ? text("Make the next delivery order free for ", "هل تريد جعل أوردر التوصيل القادم مجاني للعميل ") + customer.name +
                   text("?", "؟")
             : text("Remove the free delivery order from ", "هل تريد إلغاء أوردر التوصيل المجاني للعميل ") + customer.name +
                   text("?", "؟");
  auto asking = admin::confirm(this, text("Free delivery order", "أوردر توصيل مجاني"), message,
                               enable ? text("Enable", "تفعيل") : text("Remove", "إلغاء المنحة"));
  const bool confirmed = co_await std::move(asking);
  if (!self) co_return;
  // A refusal sends nothing, so the button is given back here.
  if (!confirmed) {
    self->m_freeDeliveryBusy = false;
    self->syncActionButtons();
    co_return;
  }
  const QString id = self->m_customerId;
  std::function<QCoro::Task<void>(AdminRepository&)> request = [id, enable](AdminRepository& repository) {
    return repository.updateCustomerFreeDelivery(id, enable);
  };
  const QString done = self->text("Free delivery updated.", "تم تحديث التوصيل المجاني.");
  auto sending = self->sendCustomerChange(&AdminCustomerInfoScreen::m_freeDeliveryBusy, std::move(request), done);
  co_await std::move(sending);
}

// Sends a change for adjustPoints() and toggleFreeDelivery(). The caller has already raised the
// flag that `busy` points to; while the screen exists, this lowers it on success and on failure.
QCoro::Task<void> AdminCustomerInfoScreen::sendCustomerChange(bool AdminCustomerInfoScreen::*busy,
                                                              std::function<QCoro::Task<void>(AdminRepository&)> request,
                                                              QString doneText) {
  QPointer<AdminCustomerInfoScreen> self(this);
  // A copy, so nothing after the wait has to reach into a screen that may be gone.
  const AdminScreenDeps deps = m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto sending = request(repository);
    co_await std::move(sending);
    // If the page was closed meanwhile the change has still been made; there is just nowhere left
    // to report it.
    if (!self) co_return;
    // No sync is needed on this path: refresh() replaces the body, and the new panel sets its
    // buttons from the flags.
    self.data()->*busy = false;
    admin::showAdminSnack(self, doneText, deps, 2s);
    runDetached(self->refresh());
  } catch (...) {
    // On failure the details stay on the page as they were and the button works again, so the
    // action can be repeated without a reload.
    const std::exception_ptr failure = std::current_exception();
    if (!self) co_return;
    self.data()->*busy = false;
    self->syncActionButtons();
    admin::showAdminSnack(self, admin::formatError(self, failure), deps);
  }
}

QCoro::Task<void> AdminCustomerInfoScreen::deleteCustomer() {
  if (m_deleteBusy || !m_details) co_return;
  // deleteCustomer() takes a number, unlike the other two requests, which pass the id as text. An
  // id that yields nothing above 0 is turned away before the question is asked.
  const std::int64_t numeric = admin_json::parseNumericId(m_customerId);
  if (numeric <= 0) {
    admin::showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), m_deps);
    co_return;
  }
  const QString name = m_details->customer.name;
  QPointer<AdminCustomerInfoScreen> self(this);
  // Raised before the question, so repeated clicks can't stack dialogs or send the deletion twice.
  m_deleteBusy = true;
  syncActionButtons();
  const QString message = pickText(this, QStringLiteral("Delete ") + name + QStringLiteral("? This cannot be undone."),
                                   QStringLiteral("حذف ") + name + QStringLiteral("؟ لا يمكن التراجع عن ذلك."));
  auto asking = admin::confirm(this, text("Delete customer", "حذف العميل"), message, text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  if (!self) co_return;
  if (!confirmed) {
    self->m_deleteBusy = false;
    self->syncActionButtons();
    co_return;
  }
  const AdminScreenDeps deps = self->m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto deleting = repository.deleteCustomer(numeric);
    co_await std::move(deleting);
    if (!self) co_return;
    // There is nothing left to load after a deletion, so the page is left instead of refreshed.
    self->m_deleteBusy = false;
    leavePage(self, QStringLiteral("/admin/customer"), false);
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    if (!self) co_return;
    // The customer is still shown after a failure, so Delete becomes available again next to the
    // error message.
    self->m_deleteBusy = false;
    self->syncActionButtons();
    admin::showAdminSnack(self, admin::formatError(self, failure), deps);
  }
}

}  // namespace kivo
