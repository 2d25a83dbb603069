/*
 * Lists the cash that delivery drivers have handed over, or still owe, and lets the store confirm
 * it per order or per driver. A fetched payload is kept whole, and the free functions at the top
 * derive counts and driver groups from it on each render, according to the settlement mode and the
 * chosen filter. Confirming sends one request and then reloads, so the lists change through new
 * data and not by local edits. m_phase selects what the body shows, m_busy blocks a second
 * confirmation, and m_loadNumber lets the newest of several reloads win.
 */
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_cash_remittances_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_status_pills.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

using namespace seller;

namespace seller {

namespace {

// A missing value, an empty one and one of blanks alone all count as not filled.
bool cashRemittanceFilled(const std::optional<QString>& text) { return !text.value_or(QString()).trimmed().isEmpty(); }

// Trims and lowers the status so the comparisons can use plain lower-case words: " Confirmed "
// becomes "confirmed", and a missing status becomes an empty string.
QString cashRemittanceStatusCode(const SellerCashRemittanceOrder& order) { return order.status.value_or(QString()).trimmed().toLower(); }

}  // namespace

// A blank mode is treated as "platform". The screen tells apart "platform" and "auto"; any other
// value takes the path where the store itself confirms the cash. Callers should compare against
// this result and not the raw field, which may differ in case or spacing.
QString cashRemittanceMode(const SellerCashRemittancesPayload& payload) {
  const QString mode = payload.cashSettlementMode.trimmed().toLower();
  return mode.isEmpty() ? QStringLiteral("platform") : mode;
}

// What counts as confirmed depends on the mode. Under "platform" the seller's own acknowledgement
// decides and the status is ignored. An order with status "confirmed" but no acknowledgement is
// thus pending there, yet confirmed in the other modes, where either the status or a filled
// confirmedAt is enough.
bool cashRemittanceConfirmed(const SellerCashRemittanceOrder& order, const QString& mode) {
  if (mode == QLatin1String("platform")) return cashRemittanceFilled(order.sellerAcknowledgedAt);
  return cashRemittanceStatusCode(order) == QLatin1String("confirmed") || cashRemittanceFilled(order.confirmedAt);
}

// Prefers the display id exactly as given. Without one, an order id of " 42 " yields "ORD-42".
QString cashRemittanceReference(const SellerCashRemittanceOrder& order) {
  if (!order.displayId.isEmpty()) return order.displayId;
  return QStringLiteral("ORD-") + order.orderId.trimmed();
}

// Follows the status code alone and not the mode, so it can differ from the filter an order is
// listed under. An unknown or missing code reads as due.
QString cashRemittanceStatusText(const SellerCashRemittanceOrder& order, bool arabic) {
  const QString code = cashRemittanceStatusCode(order);
  if (code == QLatin1String("remitted")) return arabic ? QStringLiteral("تم التوريد") : QStringLiteral("Remitted");
  if (code == QLatin1String("confirmed")) return arabic ? QStringLiteral("تم التأكيد") : QStringLiteral("Confirmed");
  return arabic ? QStringLiteral("مستحق") : QStringLiteral("Due");
}

// Puts each order in exactly one of the two counts, using the same test as cashRemittanceDrivers.
// That shared test is what makes the numbers in the filter agree with the rows listed.
CashRemittanceCounts cashRemittanceCounts(const SellerCashRemittancesPayload& payload, const QString& mode) {
  CashRemittanceCounts counts;
  for (const SellerCashRemittanceDriver& driver : payload.remittances) {
    for (const SellerCashRemittanceOrder& order : driver.orders) {
      (cashRemittanceConfirmed(order, mode) ? counts.confirmed : counts.pending) += 1;
    }
  }
  return counts;
}

// Groups the orders of one filter by driver, keeping the payload's order and dropping drivers left
// with no match. The total covers the kept orders alone: with 100 and 30 pending and 50 confirmed,
// a driver shows 130 under pending and 50 under confirmed.
std::vector<CashRemittanceDriverView> cashRemittanceDrivers(const SellerCashRemittancesPayload& payload, const QString& mode,
                                                           bool confirmed) {
  std::vector<CashRemittanceDriverView> views;
  for (const SellerCashRemittanceDriver& driver : payload.remittances) {
    // The driver copy still carries its full order list. Code working on a view should read
    // view.orders, which holds the matching ones.
    CashRemittanceDriverView view{driver, {}, 0.0};
    for (const SellerCashRemittanceOrder& order : driver.orders) {
      if (cashRemittanceConfirmed(order, mode) != confirmed) continue;
      view.orders.push_back(order);
      view.total += order.amount;
    }
    // The view is moved from here, so it must not be read after this point.
    if (!view.orders.empty()) views.push_back(std::move(view));
  }
  return views;
}

}  // namespace seller

namespace {

QLabel* remittanceLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight = std::nullopt) {
  auto* label = new QLabel(text, parent);
  setRole(label, role, std::nullopt, KivoShape{.weight = weight});
  return label;
}

// An 18-pixel icon and one bold line, cut with an ellipsis.
class RemittanceMetricLine final : public QWidget {
public:
  RemittanceMetricLine(const QString& icon, const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new KivoIconLabel(icon, 18, KivoColor::mutedText(), this));
    m_label = remittanceLabel(text, KivoRole::strongText, this, 800);
    // Lets the layout squeeze the label below the width of its text. Otherwise the label's own
    // minimum would hold the line open and the ellipsis would not come into play.
    m_label->setMinimumWidth(1);
    row->addWidget(m_label, 1);
  }
  QString text() const { return m_text; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Cuts from the full m_text and not from what the label shows, so the text comes back when the
    // line grows again. The width is held at 1 or more for the case where the label has no room
    // yet.
    m_label->setText(m_label->fontMetrics().elidedText(m_text, Qt::ElideRight, std::max(1, m_label->width())));
  }

private:
  QString m_text;
  QLabel* m_label;
};

// Two parts side by side from `rowFrom` of width, stacked below that.
class RemittanceAdaptiveRow final : public QWidget {
public:
  // Takes both widgets over as children, so callers may pass one without a parent. The trailing
  // widget gets no stretch and keeps its natural width while the leading one fills the rest.
  RemittanceAdaptiveRow(int rowFrom, QWidget* lead, QWidget* trail, QWidget* parent) : QWidget(parent), m_rowFrom(rowFrom), m_trail(trail) {
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    lead->setParent(this);
    m_layout->addWidget(lead, 1);
    trail->setParent(this);
    m_layout->addWidget(trail, 0, Qt::AlignTrailing | Qt::AlignVCenter);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The limit belongs to the wide form: with 520, a width of 520 is a row and 519 is a stack.
    const bool row = width() >= m_rowFrom;
    const QBoxLayout::Direction direction = row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Resize events come in quick succession, and most need no change of direction. Leaving here
    // avoids laying the parts out again for nothing.
    if (m_layout->direction() == direction) return;
    m_layout->setDirection(direction);
    // The alignment has to change with the direction: the trailing end suits a row, but in a stack
    // it would push the second part away from the start edge.
    m_layout->setAlignment(m_trail, row ? (Qt::AlignTrailing | Qt::AlignVCenter) : Qt::AlignLeading);
  }

private:
  int m_rowFrom;
  QWidget* m_trail;
  QBoxLayout* m_layout;
};

// The order row's amount, with a payments icon from 430 of width.
class RemittanceAmount final : public QWidget {
public:
  // Watches the width of the whole order row rather than its own. Its own width depends on whether
  // the icon is visible, so deciding by that would feed back into itself.
  RemittanceAmount(const QString& amount, QWidget* row, QWidget* parent) : QWidget(parent), m_row(row) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    m_icon = new KivoIconLabel(QStringLiteral("payments"), 18, KivoColor::mutedText(), this);
    line->addWidget(m_icon);
    auto* label = remittanceLabel(amount, KivoRole::strongText, this, 900);
    label->setObjectName(QStringLiteral("sellerRemittanceOrderAmount"));
    line->addWidget(label);
    m_row->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // At 430 the icon shows, at 429 it is hidden. The event is passed on to the base class, so the
    // row still handles its own resize.
    if (watched == m_row && event->type() == QEvent::Resize) m_icon->setVisible(m_row->width() >= 430);
    return QWidget::eventFilter(watched, event);
  }

private:
  QWidget* m_row;
  QWidget* m_icon;
};

}  // namespace

// The order matters: buildPage wraps m_container, which comes from the body layout, and render
// fills that layout. Data is not requested here but on the first show.
SellerCashRemittancesScreen::SellerCashRemittancesScreen(SellerCashRemittancesScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerCashRemittancesScreen"));
  // Without an http client there is no repository, and the reload and confirm coroutines return
  // before sending anything.
  if (m_deps.http) m_repository = std::make_shared<SellerPortalRepository>(*m_deps.http);
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(reload()); });
  render();
}

SellerCashRemittancesScreen::~SellerCashRemittancesScreen() = default;

// Asked anew on each call, so a change of locale takes effect with the next render.
bool SellerCashRemittancesScreen::arabic() const { return prefersArabic(this); }

QString SellerCashRemittancesScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

void SellerCashRemittancesScreen::showSnack(const QString& message) {
  showPlainSnackBar(this, message, std::chrono::seconds(3), m_deps.time ? *m_deps.time : TimeSource::system());
}

// The title and subtitle are fixed texts once handed to the page, so a change of language needs a
// new frame. The container is passed on to the new one, which keeps the body layout in use.
void SellerCashRemittancesScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Cash remittances", "توريد النقدية");
  options.subtitle = text("Confirm receiving cash from delivery drivers.", "أكد استلام النقدية من عمال التوصيل.");
  options.maxWidth = 1160;
  // The page holds this callback, so it gets a guarded pointer and does nothing once the screen is
  // gone.
  QPointer<SellerCashRemittancesScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  // Remembers the language the frame was built in, for changeEvent to compare against.
  m_frameArabic = arabic();
}

void SellerCashRemittancesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Later show events, such as those after hiding and showing the screen, keep the data already
  // fetched.
  if (m_started) return;
  m_started = true;
  runDetached(reload());
}

void SellerCashRemittancesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The frame is rebuilt just when the language side flips, while the body is redrawn on each
    // locale change.
    if (arabic() != m_frameArabic) buildPage();
    render();
  }
}

// 0 lists pending orders and 1 confirmed ones; other values are ignored. Switching redraws from
// the payload at hand without a new request.
void SellerCashRemittancesScreen::setFilter(int filter) {
  if (filter != 0 && filter != 1) return;
  m_filter = filter;
  render();
}

// May be started again while an earlier run is still waiting, for example by the refresh key. The
// number taken here marks the run, and a run that is no longer the newest discards its result.
QCoro::Task<void> SellerCashRemittancesScreen::reload() {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  const int number = ++m_loadNumber;
  m_phase = Phase::loading;
  m_error.clear();
  render();
  if (!repository) co_return;
  QPointer<SellerCashRemittancesScreen> guard(this);
  std::optional<SellerCashRemittancesPayload> loaded;
  std::exception_ptr failure;
  try {
    SellerCashRemittancesPayload read = co_await repository->fetchCashRemittances();
    loaded = std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  // The guard is tested first because m_loadNumber is itself a member. With runs 1 and 2 under
  // way, run 1 finds the counter at 2 and leaves, so a late old answer cannot overwrite a newer
  // one.
  if (!guard || number != m_loadNumber) co_return;
  if (loaded) {
    m_payload = std::move(loaded);
    m_phase = Phase::loaded;
  } else {
    // The earlier payload is kept on failure, but the failed phase hides it behind the error and
    // the retry button.
    m_phase = Phase::failed;
    m_error = failure ? formatSellerError(failure, arabic()) : text("Failed to load cash remittances.", "تعذر تحميل توريد النقدية.");
  }
  render();
}

// Driver and order are copies, because a reload during the question may replace the payload they
// came from.
QCoro::Task<void> SellerCashRemittancesScreen::confirmOrder(SellerCashRemittanceDriver driver, SellerCashRemittanceOrder order) {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_busy || m_confirmingOrder || !repository || !m_payload) co_return;
  const QString id = order.orderId.trimmed();
  // An order without an id or with nothing to hand over cannot be confirmed. The negated
  // comparison also turns away a NaN amount, which "amount <= 0" would let through.
  if (id.isEmpty() || !(order.amount > 0)) co_return;
  const bool ar = arabic();
  // Mode and language are read before the question opens, so the wording chosen here and the
  // message after success rest on the same mode even if a reload changes the payload.
  const QString mode = cashRemittanceMode(*m_payload);
  const bool platform = mode == QLatin1String("platform");
  const QString reference = cashRemittanceReference(order);
  QString title;
  QString message;
  if (platform) {
    title = text("Confirm finance remittance", "تأكيد توريد المالية");
    message = ar ? QStringLiteral("هل تؤكد أن عامل التوصيل قام بتوريد المالية للطلب ") + reference + QStringLiteral("؟")
                 : QStringLiteral("Confirm that the delivery partner remitted finance for ") + reference + QStringLiteral("?");
  } else {
    title = text("Confirm cash receipt", "تأكيد استلام النقدية");
    // Builds three lines: the driver's name, the amount and the order reference. The platform
    // question above names the reference alone.
    message = driver.driverName + QLatin1Char('\n') + text("Amount", "المبلغ") + QStringLiteral(": ") +
              sellerMoneyRun(order.amount, ar) + QLatin1Char('\n') + reference;
  }
  QPointer<SellerCashRemittancesScreen> guard(this);
  const bool confirmed = co_await kivoConfirm(this, title, message, text("Confirm", "تأكيد"));
  // Another confirmation may have started while the question was open, so both markers are tested
  // again before this one claims them.
  if (!guard || !confirmed || m_busy || m_confirmingOrder) co_return;
  m_busy = true;
  // Holds the trimmed id, which buildOrderRow compares with to put the spinner on the right
  // button. It is set and cleared together with m_busy.
  m_confirmingOrder = id;
  render();
  std::exception_ptr failure;
  try {
    const std::optional<QString> orderId = id;
    // The request names either a delivery person or an order. Here the first argument stays empty
    // so that this one order is confirmed.
    co_await repository->confirmCashRemittance(std::nullopt, orderId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Both markers are cleared before the reload, so that its renders do not draw the buttons as
  // still working.
  m_busy = false;
  m_confirmingOrder.reset();
  if (!failure) {
    showSnack(platform ? text("Confirmed", "تم التأكيد") : text("Store confirmed receiving cash.", "أكد المتجر استلام النقدية."));
    // Runs on its own, so confirmFinished does not wait for the new list. The failure branch has
    // no reload and must render itself to free the buttons.
    runDetached(reload());
  } else {
    showSnack(formatSellerError(failure, ar));
    render();
  }
  emit confirmFinished();
}

// Confirms by the driver's delivery id and leaves the order id empty. The amount in the question
// is the total of the listed orders and is shown to the seller alone; the request does not carry
// it. Testing m_busy is enough here, as a single-order confirmation sets it too.
QCoro::Task<void> SellerCashRemittancesScreen::confirmForDriver(CashRemittanceDriverView view) {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_busy || !repository) co_return;
  const bool ar = arabic();
  const QString message = view.driver.driverName + QLatin1Char('\n') + text("Amount", "المبلغ") + QStringLiteral(": ") +
                          sellerMoneyRun(view.total, ar);
  QPointer<SellerCashRemittancesScreen> guard(this);
  const bool confirmed =
      co_await kivoConfirm(this, text("Confirm cash receipt", "تأكيد استلام النقدية"), message, text("Confirm", "تأكيد"));
  // The answer may come after the screen has closed or after another confirmation has begun.
  if (!guard || !confirmed || m_busy) co_return;
  m_busy = true;
  render();
  std::exception_ptr failure;
  try {
    const std::optional<QString> deliveryId = view.driver.deliveryId;
    co_await repository->confirmCashRemittance(deliveryId, std::nullopt);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  m_busy = false;
  if (!failure) {
    showSnack(text("Store confirmed receiving cash.", "أكد المتجر استلام النقدية."));
    runDetached(reload());
  } else {
    showSnack(formatSellerError(failure, ar));
    render();
  }
  emit confirmFinished();
}

void SellerCashRemittancesScreen::render() {
  if (!m_bodyLayout) return;
  swapSellerScreenBody(m_bodyLayout, m_body, buildBody());
  emit rebuilt();
}

// m_payload is dereferenced without a test, which relies on the branch order: idle, loading and
// failed are handled first, and the loaded phase is set together with a payload. The "auto" mode
// comes before the test for an empty list, so its explanation shows whether or not there are
// remittances.
QWidget* SellerCashRemittancesScreen::buildBody() {
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("sellerRemittancesBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (m_phase == Phase::idle || m_phase == Phase::loading) {
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("sellerRemittancesLoading"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
  } else if (m_phase == Phase::failed) {
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = m_error;
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("sellerRemittancesRetry"));
    // reload renders before its first await and replaces the body holding this button, so it is
    // put off until the click has been dealt with.
    connect(retry, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(reload()); }); });
    options.action = retry;
    auto* state = new DashboardEmptyState(options, body);
    state->setObjectName(QStringLiteral("sellerRemittancesFailed"));
    column->addWidget(state);
  } else if (cashRemittanceMode(*m_payload) == QLatin1String("auto")) {
    addSellerEmptyState(column, body, QStringLiteral("sellerRemittancesAuto"), text("Cash remittance is automatic", "توريد النقدية تلقائي"),
                        text("Stores no longer need to confirm cash remittances manually. Cash handoff is recorded automatically to keep "
                             "orders moving.",
                             "لا يحتاج المحل لتأكيد يدوي. يتم اعتماد توريد النقدية تلقائيًا حتى تستمر الطلبات بدون تعطيل."));
  } else if (m_payload->remittances.empty()) {
    addSellerEmptyState(column, body, QStringLiteral("sellerRemittancesNone"), text("No remittances", "لا توجد توريدات"),
                        text("No remittances to confirm right now.", "لا توجد توريدات للتأكيد الآن."));
  } else {
    column->addWidget(buildList(body));
  }
  column->addStretch(1);
  return body;
}

// Expects a loaded payload. The mode is worked out once and used for the hint, the counts, the
// grouping and the cards, so that they cannot disagree within one render.
QWidget* SellerCashRemittancesScreen::buildList(QWidget* parent) {
  const QString mode = cashRemittanceMode(*m_payload);
  const bool platform = mode == QLatin1String("platform");
  auto* list = new QWidget(parent);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* info = new QFrame(list);
  info->setObjectName(QStringLiteral("sellerRemittancesInfo"));
  setRole(info, KivoRole::tintedBox, std::nullopt, KivoShape{.radius = 16});
  auto* infoRow = new QHBoxLayout(info);
  infoRow->setContentsMargins(14, 10, 14, 10);
  infoRow->addWidget(new KivoIconLabel(QStringLiteral("info"), 20, KivoColor::primaryText(), info), 0, Qt::AlignTop);
  auto* hint = remittanceLabel(
      platform ? text("Cash settlement is handled by the platform after delivery. Confirmation here is for audit only.",
                      "تسوية الكاش بتكون عن طريق المنصة بعد التسليم. التأكيد هنا للتوثيق فقط.")
               : text("Confirm only the order item value received from the app driver. Delivery fees and app service fees are not "
                      "part of the store remittance amount.",
                      "يتم تأكيد استلام قيمة الطلب فقط من عامل التوصيل. رسوم التوصيل ورسوم خدمة التطبيق لا تدخل ضمن مبلغ التوريد للمحل."),
      KivoRole::bodyText, info);
  hint->setObjectName(QStringLiteral("sellerRemittancesHint"));
  hint->setWordWrap(true);
  infoRow->addWidget(hint, 1);
  column->addWidget(info);

  // Counted over the whole payload and not the current filter, so both entries carry their number
  // at once, such as "Pending (3)" beside "Confirmed (5)".
  const CashRemittanceCounts counts = cashRemittanceCounts(*m_payload, mode);
  QVBoxLayout* filterColumn = nullptr;
  GlassCard* filterCard = sellerCard(list, QStringLiteral("sellerRemittancesFilterCard"), filterColumn, 18);
  filterColumn->addWidget(remittanceLabel(text("Status", "الحالة"), KivoRole::mutedText, filterCard, 700));
  auto* filter = new QComboBox(filterCard);
  filter->setObjectName(QStringLiteral("sellerRemittancesFilter"));
  // The position of an entry doubles as its filter value, as setCurrentIndex and setFilter both
  // work with the index. Reordering the entries would swap the lists.
  filter->addItem(text("Pending", "قيد الانتظار") + QStringLiteral(" (") + QString::number(counts.pending) + QLatin1Char(')'), 0);
  filter->addItem(text("Confirmed", "تم التأكيد") + QStringLiteral(" (") + QString::number(counts.confirmed) + QLatin1Char(')'), 1);
  filter->setCurrentIndex(m_filter);
  // activated reports a choice by the user and not setCurrentIndex, so building the box does not
  // trigger another render. The timer is needed because setFilter replaces the box that is sending
  // the signal.
  connect(filter, &QComboBox::activated, this, [this](int index) {
    QTimer::singleShot(0, this, [this, index] { setFilter(index); });
  });
  filterColumn->addWidget(filter);
  column->addWidget(filterCard);

  const std::vector<CashRemittanceDriverView> views = cashRemittanceDrivers(*m_payload, mode, m_filter == 1);
  // Reached when the payload has entries but none under this filter, for example when everything
  // has been confirmed and the filter still stands on pending.
  if (views.empty()) {
    if (m_filter == 0) {
      addSellerEmptyState(column, list, QStringLiteral("sellerRemittancesEmptyFilter"), text("Pending", "قيد الانتظار"),
                          text("No remittances to confirm right now.", "لا توجد توريدات تحتاج تأكيد حالياً."));
    } else {
      addSellerEmptyState(column, list, QStringLiteral("sellerRemittancesEmptyFilter"), text("Confirmed", "تم التأكيد"),
                          text("No confirmed remittances yet.", "لا توجد توريدات تم تأكيدها حتى الآن."));
    }
  }
  for (const CashRemittanceDriverView& view : views) column->addWidget(buildDriverCard(view, mode, list));
  return list;
}

// Draws the driver's name, phone and total, then one row per order of the view. The total already
// matches the chosen filter.
QWidget* SellerCashRemittancesScreen::buildDriverCard(const CashRemittanceDriverView& view, const QString& mode, QWidget* parent) {
  const bool ar = arabic();
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerRemittanceDriver_") + view.driver.deliveryId, column, 22);
  auto* name = remittanceLabel(view.driver.driverName, KivoRole::strongText, card, 900);
  name->setObjectName(QStringLiteral("sellerRemittanceDriverName"));
  followReadingDirection(name);  // a Latin name starts where the page reads, beside its card's start
  QFont titleFont = name->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
  name->setFont(titleFont);
  // Confirming all of a driver's cash at once is offered for pending orders outside the "platform"
  // mode. Under "platform" the seller acknowledges order by order.
  if (m_filter == 0 && mode != QLatin1String("platform")) {
    auto* confirm = new QPushButton(text("Confirm", "تأكيد"));
    confirm->setObjectName(QStringLiteral("sellerRemittanceDriverConfirm"));
    confirm->setIcon(iconFor(QStringLiteral("verified"), 18, KivoColor::onPrimaryFill()));
    confirm->setEnabled(!m_busy);
    // m_busy is not tied to one driver, so the spinner appears on each driver card with a confirm
    // button, also while a single order is being confirmed.
    if (m_busy) {
      confirm->setIcon(QIcon());
      auto* inner = new QHBoxLayout(confirm);
      inner->setContentsMargins(10, 0, 0, 0);
      inner->addWidget(new KivoSpinner(16, 2, KivoColor::onPrimaryFill(), confirm), 0, Qt::AlignLeading | Qt::AlignVCenter);
    }
    // The view is captured by value because the vector it sits in is local to buildList and gone
    // before a click can come.
    connect(confirm, &QPushButton::clicked, this, [this, view] {
      QTimer::singleShot(0, this, [this, view] { runDetached(confirmForDriver(view)); });
    });
    // The row takes over both the name and the button as its children. Below 520 of width the
    // button moves under the name.
    column->addWidget(new RemittanceAdaptiveRow(520, name, confirm, card));
  } else {
    column->addWidget(name);
  }
  // A driver without a phone gets no line at all. The number is isolated as left-to-right so that
  // its digits and signs keep their order inside Arabic text.
  if (!view.driver.phone.trimmed().isEmpty()) {
    auto* phone = new RemittanceMetricLine(QStringLiteral("call"), text("Phone: ", "الهاتف: ") + isolateLeftToRight(view.driver.phone), card);
    phone->setObjectName(QStringLiteral("sellerRemittanceDriverPhone"));
    column->addWidget(phone);
  }
  auto* amount = new RemittanceMetricLine(QStringLiteral("payments"), text("Amount", "المبلغ") + QStringLiteral(": ") +
                                                                         sellerMoneyRun(view.total, ar),
                                          card);
  amount->setObjectName(QStringLiteral("sellerRemittanceDriverAmount"));
  column->addWidget(amount);
  const auto divider = [card] {
    auto* line = new QFrame(card);
    line->setFixedHeight(1);
    setRole(line, KivoRole::divider);
    return line;
  };
  column->addWidget(divider());
  // Puts lines between orders but not after the last. With the line above the list, three orders
  // give three dividers.
  bool first = true;
  for (const SellerCashRemittanceOrder& order : view.orders) {
    if (!first) column->addWidget(divider());
    first = false;
    column->addWidget(buildOrderRow(view.driver, order, card));
  }
  return card;
}

// Driver and order are needed together because the confirm question may show the driver's name.
QWidget* SellerCashRemittancesScreen::buildOrderRow(const SellerCashRemittanceDriver& driver, const SellerCashRemittanceOrder& order,
                                                   QWidget* parent) {
  const bool ar = arabic();
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("sellerRemittanceOrder_") + order.orderId.trimmed());
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(6);
  auto* top = new QHBoxLayout;
  // Has no parent since it is nested into the top line through addLayout. Reference and badge can
  // wrap here when the row is narrow.
  auto* names = new KivoFlowLayout(nullptr, 8);
  auto* reference = remittanceLabel(cashRemittanceReference(order), KivoRole::strongText, row, 900);
  reference->setObjectName(QStringLiteral("sellerRemittanceOrderReference"));
  names->addWidget(reference);
  // Normalised in the same way as in cashRemittanceStatusText, so the colour and the wording of
  // the badge follow the same code.
  const QString code = order.status.value_or(QString()).trimmed().toLower();
  QLabel* badge = nullptr;
  if (code == QLatin1String("remitted")) {
    badge = sellerSoftBadge(KivoColor::primary(), cashRemittanceStatusText(order, ar), row);
  } else if (code == QLatin1String("confirmed")) {
    badge = sellerSoftBadge(KivoColor::fixed(0x16A34A), cashRemittanceStatusText(order, ar), row);
  } else {
    badge = sellerSoftBadge(KivoColor::secondary(), cashRemittanceStatusText(order, ar), row);
  }
  badge->setObjectName(QStringLiteral("sellerRemittanceOrderStatus"));
  names->addWidget(badge);
  top->addLayout(names, 1);
  // The row is passed twice: once as the widget whose width is watched and once as the parent.
  top->addWidget(new RemittanceAmount(sellerMoneyRun(order.amount, ar), row, row), 0, Qt::AlignTop);
  column->addLayout(top);
  auto* end = new QHBoxLayout;
  end->addStretch(1);
  // The filter stands for the state of the order here, because the list was built with the same
  // m_filter. Confirmed orders get a badge in place of the button.
  if (m_filter == 1) {
    auto* done = sellerSoftBadge(KivoColor::fixed(0x16A34A), text("Confirmed", "تم التأكيد"), row);
    done->setObjectName(QStringLiteral("sellerRemittanceOrderConfirmed"));
    end->addWidget(done);
  } else {
    auto* confirm = new QPushButton(text("Confirm", "تأكيد"), row);
    confirm->setObjectName(QStringLiteral("sellerRemittanceOrderConfirm"));
    setRole(confirm, KivoRole::tonalButton);
    // One order under confirmation disables the confirm button of all the others as well.
    confirm->setEnabled(!m_confirmingOrder.has_value());
    // Both sides are trimmed, so an order id of " 42 " still matches the stored "42".
    if (m_confirmingOrder && *m_confirmingOrder == order.orderId.trimmed()) showSellerButtonSpinner(confirm, KivoColor::primary(), 16);
    // Both values are copied, as a reload can replace the payload while this row is still on
    // screen.
    connect(confirm, &QPushButton::clicked, this, [this, driver, order] {
      QTimer::singleShot(0, this, [this, driver, order] { runDetached(confirmOrder(driver, order)); });
    });
    end->addWidget(confirm);
  }
  column->addLayout(end);
  return row;
}

}  // namespace kivo
