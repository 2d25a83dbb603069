#include "features/dashboard/presentation/screens/customer_service/customer_service_customer_info_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/customer_service/customer_service_repository.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_labels.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"
#include "features/dashboard/presentation/widgets/staff_kit/staff_cards.h"
#include "features/dashboard/presentation/widgets/staff_kit/staff_table.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kivo {

using namespace customer_service;

namespace {

// A cell of the customer's orders table: its text, and the row's tap.
QWidget* csCustomerOrderCell(const QString& text, int weight, std::function<void()> onTap, QWidget* parent) {
  auto* cell = new CsTapCard(0, std::move(onTap), parent, false);
  cell->setObjectName(QStringLiteral("csCustomerOrderCell"));
  cell->setFocusPolicy(Qt::NoFocus);  // the row's "View" takes the keyboard
  // Dates, totals and ids keep their order inside Arabic text.
  QLabel* label = csLabel(latinRun(text), 13, weight, cell->content(), true);
  label->setObjectName(QStringLiteral("csCustomerOrderCellText"));
  auto* layout = new QVBoxLayout(cell->content());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch(1);
  layout->addWidget(label);
  layout->addStretch(1);
  cell->setMinimumHeight(56);
  return cell;
}

}  // namespace

CustomerServiceCustomerInfoScreen::CustomerServiceCustomerInfoScreen(QString id, CustomerServiceScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_id(std::move(id)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("CustomerServiceCustomerInfoScreen"));
  m_column = startDashboardScreen(this, m_body, 12);
  rebuildFrame();
  QPointer<CustomerServiceCustomerInfoScreen> self(this);
  csRefreshOnF5(this, [self] {
    if (self) self->refresh();
  });
  rebuild();
}

QString CustomerServiceCustomerInfoScreen::walletText(double balance) { return QStringLiteral("EGP ") + formatFixedDecimals(balance, 0); }

void CustomerServiceCustomerInfoScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_started) refresh();
}

void CustomerServiceCustomerInfoScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && m_column) {
    rebuildFrame();
    rebuild();
  }
}

void CustomerServiceCustomerInfoScreen::rebuildFrame() {
  const QString title =
      csArabic(this) ? QStringLiteral("العميل ") + latinRun(QStringLiteral("#") + m_id) : QStringLiteral("Customer #") + m_id;
  QPointer<CustomerServiceCustomerInfoScreen> self(this);
  auto pull = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refreshForPull();
  };
  csReplacePageFrame(this, m_frame, m_body, title, std::move(pull), true);
}

// ---- Loads ---------------------------------------------------------------------------------------

void CustomerServiceCustomerInfoScreen::refresh() { runDetached(load()); }

QCoro::Task<void> CustomerServiceCustomerInfoScreen::refreshForPull() { co_await load(); }

QCoro::Task<void> CustomerServiceCustomerInfoScreen::load() {
  QPointer<CustomerServiceCustomerInfoScreen> self(this);
  m_started = true;
  const quint64 generation = ++m_generation;
  m_state = LoadState::loading;
  rebuild();
  std::optional<CustomerServiceCustomerDetailsPayload> payload;
  try {
    if (!m_deps.http) throw std::logic_error("The page has no service client.");
    CustomerServiceRepository repository(*m_deps.http);
    auto loading = repository.fetchCustomerDetails(m_id);
    payload = co_await std::move(loading);
  } catch (...) {
    payload.reset();  // the page says "Failed" and offers a retry; the failure itself is not shown
  }
  if (!self || generation != m_generation) co_return;
  m_details = std::move(payload);
  m_state = m_details ? LoadState::shown : LoadState::failed;
  rebuild();
}

// ---- Actions -------------------------------------------------------------------------------------

QString CustomerServiceCustomerInfoScreen::requestId() const {
  const QString loaded = m_details ? m_details->customer.id : QString();
  return loaded.trimmed().isEmpty() ? m_id : loaded;
}

void CustomerServiceCustomerInfoScreen::setBusy(bool busy) {
  m_busy = busy;
  for (auto* button : findChildren<QPushButton*>()) {
    const QString name = button->objectName();
    if (name == QLatin1String("csCustomerEditPhone") || name == QLatin1String("csCustomerResetPassword") ||
        name == QLatin1String("csCustomerBlock")) {
      button->setEnabled(!busy);
    }
  }
}

QCoro::Task<void> CustomerServiceCustomerInfoScreen::toggleBlock() {
  if (m_busy || !m_details || !m_deps.http) co_return;
  QPointer<CustomerServiceCustomerInfoScreen> self(this);
  const bool arabic = csArabic(this);
  const bool blocked = m_details->customer.isBlocked;
  const QString id = requestId();
  // The questions are English in both languages.
  auto asking = blocked ? kivoConfirm(this, csText(arabic, "Unblock", "إلغاء الحظر"), QStringLiteral("Unblock this customer?"),
                                      csText(arabic, "Confirm", "تأكيد"))
                        : kivoConfirm(this, csText(arabic, "Block", "حظر"), QStringLiteral("Block this customer?"),
                                      csText(arabic, "Confirm", "تأكيد"));
  const bool confirmed = co_await std::move(asking);
  if (!self || !confirmed || m_busy) co_return;
  auto request = [id, blocked](CustomerServiceRepository& repository) -> QCoro::Task<void> {
    auto sending = blocked ? repository.unblockCustomer(id) : repository.blockCustomer(id);
    co_await std::move(sending);
  };
  auto running = runAction(std::move(request));
  const bool done = co_await std::move(running);
  if (self && done) refresh();  // the page shows the new state; no message
}

QCoro::Task<void> CustomerServiceCustomerInfoScreen::resetPassword() {
  if (m_busy || !m_details || !m_deps.http) co_return;
  QPointer<CustomerServiceCustomerInfoScreen> self(this);
  const bool arabic = csArabic(this);
  const QString id = requestId();
  KivoPromptOptions options;
  options.title = csText(arabic, "Reset password", "إعادة تعيين كلمة المرور");
  options.label = csText(arabic, "Password", "كلمة المرور");
  options.confirmLabel = csText(arabic, "Save", "حفظ");
  options.obscured = true;
  options.asTyped = true;
  options.keyboardType = Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
  auto asking = kivoPromptText(this, std::move(options));
  const std::optional<QString> password = co_await std::move(asking);
  // A password of blanks only sends nothing; any other goes exactly as typed, as the customer
  // will type it at sign-in.
  if (!self || !password || password->trimmed().isEmpty() || m_busy) co_return;
  auto request = [id, typed = *password](CustomerServiceRepository& repository) -> QCoro::Task<void> {
    auto saving = repository.resetCustomerPassword(id, typed);
    co_await std::move(saving);
  };
  auto running = runAction(std::move(request));
  const bool done = co_await std::move(running);
  if (self && done) showCsSnack(this, csText(csArabic(this), "Saved.", "تم الحفظ."), m_deps);  // nothing shown changes
}

QCoro::Task<void> CustomerServiceCustomerInfoScreen::editPhone() {
  if (m_busy || !m_details || !m_deps.http) co_return;
  QPointer<CustomerServiceCustomerInfoScreen> self(this);
  const bool arabic = csArabic(this);
  const QString id = requestId();
  const QString phone = m_details->customer.phone;
  KivoPromptOptions options;
  options.title = csText(arabic, "Phone", "الهاتف");
  options.hint = QStringLiteral("010xxxxxxxx");
  options.initialValue = phone.trimmed() == QLatin1String("N/A") ? QString() : phone;
  options.confirmLabel = csText(arabic, "Save", "حفظ");
  options.keyboardType = Qt::ImhDialableCharactersOnly;
  options.asTyped = true;
  auto asking = kivoPromptText(this, std::move(options));
  const std::optional<QString> typed = co_await std::move(asking);
  if (!self || !typed || m_busy) co_return;
  auto request = [id, number = *typed](CustomerServiceRepository& repository) -> QCoro::Task<void> {
    auto saving = repository.updateCustomerPhone(id, number);  // a blank number goes as null
    co_await std::move(saving);
  };
  auto running = runAction(std::move(request));
  const bool done = co_await std::move(running);
  if (!self || !done) co_return;
  showCsSnack(this, csText(csArabic(this), "Saved.", "تم الحفظ."), m_deps);
  refresh();
}

QCoro::Task<bool> CustomerServiceCustomerInfoScreen::runAction(std::function<QCoro::Task<void>(CustomerServiceRepository&)> request) {
  QPointer<CustomerServiceCustomerInfoScreen> self(this);
  setBusy(true);
  auto sending = sendCsRequest(m_deps.http, std::move(request));
  const CsRequestOutcome sent = co_await std::move(sending);
  if (!self) co_return false;
  setBusy(false);
  if (sent.failure) showCsSnack(this, formatError(sent.failure), m_deps);
  co_return !sent.failure;
}

void CustomerServiceCustomerInfoScreen::openOrder(const QString& orderId) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/customer-service/orders/") + cleanOrderId(orderId));
}

// ---- Drawing -------------------------------------------------------------------------------------

void CustomerServiceCustomerInfoScreen::rebuild() {
  clearDashboardColumn(m_column);
  QWidget* parent = m_body;
  if (m_state == LoadState::loading) {
    csAddLoadingSpinner(m_column, parent, QStringLiteral("csCustomerSpinner"));
    return;
  }
  if (m_state == LoadState::failed || !m_details) {
    QPointer<CustomerServiceCustomerInfoScreen> self(this);
    m_column->addWidget(csFailedRow(parent, [self] {
      if (self) self->refresh();
    }, QStringLiteral("csCustomerRetry")));
    m_column->addStretch(1);
    return;
  }
  m_column->addWidget(buildDetailsArea(parent));
  m_column->addWidget(buildActionsCard(parent));
  m_column->addWidget(buildOrdersCard(parent));
  m_column->addStretch(1);
}

QWidget* CustomerServiceCustomerInfoScreen::buildDetailsArea(QWidget* parent) {
  const bool arabic = csArabic(this);
  const CustomerServiceCustomerDetails& c = m_details->customer;
  auto* area = new QWidget(parent);
  area->setObjectName(QStringLiteral("csCustomerDetailsArea"));
  const staff::KeyValueCardOptions look{.radius = 18, .lineGap = 8, .copyablePhones = true};
  auto* details = new staff::KeyValueCard(csText(arabic, "Customer details", "تفاصيل العميل"),
                                          {{csText(arabic, "ID", "المعرف"), c.id},
                                           {csText(arabic, "Name", "الاسم"), c.name},
                                           {csText(arabic, "Email", "البريد الإلكتروني"), c.email},
                                           {csText(arabic, "Phone", "الهاتف"), c.phone},
                                           {csText(arabic, "City", "المدينة"), c.city},
                                           {csText(arabic, "Joined", "تاريخ الانضمام"), c.joinedAt},
                                           {csText(arabic, "Address", "العنوان"), c.address}},
                                          look, area);
  details->setObjectName(QStringLiteral("csCustomerDetailsCard"));
  QList<staff::Kv> figures{{csText(arabic, "Total orders", "إجمالي الطلبات"), QString::number(c.totalOrders)},
                           {csText(arabic, "Total spent", "إجمالي المصروف"), c.totalSpent}};
  if (c.walletBalance) figures.append({csText(arabic, "Wallet", "المحفظة"), walletText(*c.walletBalance)});
  figures.append({csText(arabic, "Blocked", "محظور"), c.isBlocked ? csText(arabic, "Yes", "نعم") : csText(arabic, "No", "لا")});
  auto* overview = new staff::KeyValueCard(csText(arabic, "Overview", "نظرة عامة"), figures, look, area);
  overview->setObjectName(QStringLiteral("csCustomerOverviewCard"));
  auto* layout = new ResponsiveColumnsLayout(
      [](int width) -> std::vector<int> {
        if (width >= kSideBySideFrom) return {width - 12 - 340, 340};
        return {1};
      },
      12, 12, 12, area);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(details);
  layout->addWidget(overview);
  return area;
}

QWidget* CustomerServiceCustomerInfoScreen::buildActionsCard(QWidget* parent) {
  const bool arabic = csArabic(this);
  const bool blocked = m_details->customer.isBlocked;
  GlassCard* card = csSectionCard(QStringLiteral("csCustomerActions"), parent);
  QPointer<CustomerServiceCustomerInfoScreen> self(this);
  auto* edit = new QPushButton(iconFor(QStringLiteral("phone"), 18, KivoColor::primaryText()), csText(arabic, "Edit", "تعديل"), card->content());
  edit->setObjectName(QStringLiteral("csCustomerEditPhone"));
  setRole(edit, KivoRole::outlinedButton);
  connect(edit, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->editPhone());
  });
  auto* reset = new QPushButton(iconFor(QStringLiteral("lock_reset"), 18, KivoColor::primaryText()),
                                csText(arabic, "Reset password", "إعادة تعيين كلمة المرور"), card->content());
  reset->setObjectName(QStringLiteral("csCustomerResetPassword"));
  setRole(reset, KivoRole::outlinedButton);
  connect(reset, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->resetPassword());
  });
  auto* block = new QPushButton(iconFor(blocked ? QStringLiteral("lock_open") : QStringLiteral("block"), 18, KivoColor::onPrimaryFill()),
                                blocked ? csText(arabic, "Unblock", "إلغاء الحظر") : csText(arabic, "Block", "حظر"), card->content());
  block->setObjectName(QStringLiteral("csCustomerBlock"));
  connect(block, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->toggleBlock());
  });
  for (QPushButton* button : {edit, reset, block}) button->setEnabled(!m_busy);
  auto* flow = new KivoFlowLayout(card->content(), 10);
  flow->setContentsMargins(0, 0, 0, 0);
  flow->setAlignEnd(true);
  flow->addWidget(edit);
  flow->addWidget(reset);
  flow->addWidget(block);
  return card;
}

QWidget* CustomerServiceCustomerInfoScreen::buildOrdersCard(QWidget* parent) {
  const bool arabic = csArabic(this);
  GlassCard* card = csSectionCard(QStringLiteral("csCustomerOrdersCard"), parent);
  QWidget* content = card->content();
  QPointer<CustomerServiceCustomerInfoScreen> self(this);
  QLabel* heading = csLabel(csText(arabic, "Orders", "الطلبات"), 16, 900, content, true);
  auto* reload = new QToolButton(content);
  reload->setObjectName(QStringLiteral("csCustomerOrdersRefresh"));
  reload->setIcon(iconFor(QStringLiteral("refresh"), 20, KivoColor::onSurface()));
  reload->setIconSize(QSize(20, 20));
  reload->setToolTip(csText(arabic, "Refresh", "تحديث"));
  reload->setAccessibleName(reload->toolTip());
  connect(reload, &QToolButton::clicked, this, [self] {
    if (self) self->refresh();
  });
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* top = new QHBoxLayout;
  top->addWidget(heading, 1);
  top->addWidget(reload);
  column->addLayout(top);

  const auto& orders = m_details->orders;
  if (orders.empty()) {
    QLabel* none = csMutedLabel(csText(arabic, "No orders found.", "لا توجد طلبات."), 600, content, false);
    none->setObjectName(QStringLiteral("csCustomerNoOrders"));
    column->addWidget(none);
    return card;
  }
  QList<QList<QWidget*>> rows;
  for (const CustomerServiceCustomerOrderRow& order : orders) {
    const QString orderId = order.id;
    const std::function<void()> open = [self, orderId] {
      if (self) self->openOrder(orderId);
    };
    auto* view = new QPushButton(csText(arabic, "View", "عرض"));
    view->setObjectName(QStringLiteral("csCustomerOrderView"));
    setRole(view, KivoRole::outlinedButton);
    connect(view, &QPushButton::clicked, this, open);
    rows.append({csCustomerOrderCell(order.id, 900, open, nullptr), csCustomerOrderCell(order.date, 600, open, nullptr),
                 csCustomerOrderCell(QString::number(order.itemsCount), 600, open, nullptr),
                 csCustomerOrderCell(order.total, 700, open, nullptr), csCustomerOrderCell(order.status, 600, open, nullptr), view});
  }
  auto* table = new staff::AdminDataTable({csText(arabic, "Order", "الطلب"), csText(arabic, "Date", "التاريخ"), csText(arabic, "Items", "العناصر"),
                                           csText(arabic, "Total", "الإجمالي"), csText(arabic, "Status", "الحالة"),
                                           csText(arabic, "Actions", "إجراءات")},
                                          rows, content);
  table->setObjectName(QStringLiteral("csCustomerOrdersTable"));
  column->addWidget(table);
  return card;
}

}  // namespace kivo
