/*
 * Runs the delivery worker's finance page: it fetches the wallet payload, and an office driver's
 * settlements, into members and rebuilds the page body from them after a change. The first show
 * starts the first load and a repeating silent refresh, and returning to the app reloads as well.
 * Top-ups, card confirmations and daily settlements are coroutines that raise a flag, wait for a
 * dialog or the service, and reload on success. Those flags keep a second run from starting, hold
 * back refreshes during a top-up and disable buttons. The screen can be destroyed during a wait,
 * so a coroutine checks its QPointer before touching members again.
 */
#include "features/dashboard/presentation/screens/delivery/money/delivery_finance_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/platform/app_lifecycle.h"
#include "core/platform/card_payment_sdk.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/signal_or_gone.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/dashboard/presentation/screens/delivery/money/delivery_finance_body.h"
#include "features/dashboard/presentation/screens/delivery/delivery_finance_parts.h"
#include "features/dashboard/presentation/screens/delivery/money/delivery_finance_rules.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"
#include "features/dashboard/presentation/widgets/busy_icon_button.h"
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace kivo {

namespace {

constexpr std::chrono::seconds kSettlementNoticeFor{4};

// The dialog reads its amount with the page's own parser, so Arabic-Indic and Persian digits are
// accepted there too.
WalletTopupDialogOptions deliveryTopupDialogOptions() {
  WalletTopupDialogOptions options;
  options.namePrefix = QStringLiteral("deliveryTopup");
  options.readAmount = &delivery::parseTopupAmount;
  options.receiptOnlyKeptForInstapay = true;
  options.typedReceipt = false;
  return options;
}

// The card payment completed, but the service has not confirmed it yet.
class CardChargedUnconfirmed : public std::exception {
public:
  // Carries the payment's id beside the original failure: the id lets the confirmation be repeated
  // for the same payment, and the failure supplies the text to show.
  CardChargedUnconfirmed(QString intent, std::exception_ptr failure) : intent(std::move(intent)), failure(std::move(failure)) {}
  const char* what() const noexcept override { return "the card was charged but the top-up is not confirmed"; }
  QString intent;
  std::exception_ptr failure;
};

// The text of a failed top-up: the payment sheet's own message ("Payment failed" without one),
// else the delivery pages' failure text.
QString deliveryTopupFailureText(std::exception_ptr failure, bool arabic) {
  // Rethrowing is how the stored exception's type is found. Other types end in the empty handler
  // and, like a null failure, fall through to the general text below.
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const CardPaymentError& error) {
    const QString message = error.message().value_or(QString()).trimmed();
    return message.isEmpty() ? delivery::deliveryLang(arabic, "Payment failed", "فشل الدفع") : message;
  } catch (...) {
  }
  return delivery::formatError(failure, arabic);
}

}  // namespace

DeliveryFinanceScreen::DeliveryFinanceScreen(DeliveryFinanceScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_host(this, QStringLiteral("deliveryFinancePageBody")) {
  setObjectName(QStringLiteral("DeliveryFinanceScreen"));
  // Ignored until the page has been shown once, so a resume cannot load ahead of the first load
  // that showEvent starts.
  connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, [this](AppLifecycle::State state) {
    if (state == AppLifecycle::State::resumed && m_started) runDetached(load(true));
  });
  // Colours taken from the theme when a part is built follow a theme switch.
  onThemeChange(this, [this] { scheduleRebuild(); });
  buildFrame();
  rebuild();
}

// The timer goes in the destructor body, before the members are destroyed.
DeliveryFinanceScreen::~DeliveryFinanceScreen() { m_refreshTimer.reset(); }

TimeSource& DeliveryFinanceScreen::time() const { return m_deps.screen.time ? *m_deps.screen.time : TimeSource::system(); }

bool DeliveryFinanceScreen::arabic() const { return delivery::deliveryArabic(this); }

// The user is asked for again on each call rather than stored, so a change of account or role
// takes effect at the next build or click.
std::optional<DeliveryOfficeContext> DeliveryFinanceScreen::officeContext() const {
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  return user ? user->deliveryOfficeContext : std::nullopt;
}

bool DeliveryFinanceScreen::isOfficeDriver() const {
  const std::optional<DeliveryOfficeContext> context = officeContext();
  return context && context->isDriver();
}

// Worked out afresh from the payload and the current filters, so no filtered copy has to be kept
// in step with them. Empty until a load has succeeded.
std::vector<DeliveryWalletTransaction> DeliveryFinanceScreen::filtered() const {
  if (!m_payload) return {};
  return delivery::filterTransactions(m_payload->transactions, m_query, m_type, m_status);
}

void DeliveryFinanceScreen::snack(const QString& message, std::chrono::milliseconds duration) {
  showPlainSnackBar(this, message, duration, time());
}

// A push function given in the dependencies wins over the navigator found from the widget. With
// neither, the call does nothing.
void DeliveryFinanceScreen::open(const QString& path) {
  if (m_deps.screen.push) {
    m_deps.screen.push(path);
    return;
  }
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(path);
}

void DeliveryFinanceScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget gets a show event each time it reappears; the flag keeps the first load and the timer
  // to a single start.
  if (m_started) return;
  m_started = true;
  // After the first frame: the first load, then the silent refresh every 10 s.
  QPointer<DeliveryFinanceScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    runDetached(self->load(false));
    self->m_refreshTimer.reset();
    self->m_refreshTimer = self->time().createTimer(true, [self] {
      if (self) runDetached(self->load(true));
    });
    self->m_refreshTimer->start(kRefreshEvery);
  });
}

void DeliveryFinanceScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange) {
    // The header texts depend on the language, so the frame is renewed at once, while the body
    // follows through the rebuild queue.
    buildFrame();
    scheduleRebuild();
  }
}

// Builds the page header and its two buttons. This is called on every rebuild, but does work only
// when the language or the driver role has changed, or when no page exists yet.
void DeliveryFinanceScreen::buildFrame() {
  const bool ar = arabic();
  const bool driver = isOfficeDriver();
  // The key holds what the header depends on: an Arabic page for an office driver gives "1/1", the
  // same page for another worker "1/0".
  const QString key = QStringLiteral("%1/%2").arg(ar).arg(driver);
  if (key == m_frameKey && m_host.page()) return;
  m_frameKey = key;
  auto* topUp = new QPushButton(iconFor(QStringLiteral("add_card"), 18, KivoColor::onPrimaryFill()),
                                delivery::deliveryLang(ar, "Top up", "شحن"));
  topUp->setObjectName(QStringLiteral("deliveryFinanceHeaderTopup"));
  applyHeaderActionStyle(topUp, deliveryHeaderPrimaryActionStyle());
  connect(topUp, &QPushButton::clicked, this, [this] { runDetached(requestTopup()); });
  auto* cash = new QPushButton(iconFor(QStringLiteral("payments"), 18, KivoColor::primaryText()), delivery::cashManagementLabel(driver, ar));
  cash->setObjectName(QStringLiteral("deliveryFinanceHeaderCash"));
  applyHeaderActionStyle(cash, deliveryHeaderSecondaryActionStyle());
  setRole(cash, KivoRole::tonalButton, std::nullopt,
          KivoShape{.padding = deliveryHeaderSecondaryActionStyle().padding, .weight = 800});
  // The role is read again at the click, so the path follows the current user even if the button
  // was built earlier.
  connect(cash, &QPushButton::clicked, this, [this] { open(delivery::cashManagementPath(isOfficeDriver())); });
  m_headerTopup = topUp;
  m_headerCash = cash;
  DashboardPage::Options options;
  options.title = delivery::deliveryLang(ar, "Finance", "المالية");
  options.actions = {topUp, cash};
  options.onRefresh = [this]() { return refresh(); };
  options.maxWidth = 1160;
  m_host.frame(std::move(options));
  // New buttons start enabled and idle; this puts the state of a running top-up back on them.
  refreshHeader();
}

void DeliveryFinanceScreen::refreshHeader() {
  if (!m_headerTopup) return;
  m_headerTopup->setEnabled(!m_topupInProgress);
  setBusyInPlaceOfIcon(m_headerTopup, m_topupInProgress);
}

// Fetches into local variables and moves them into the members only after full success, so a
// failed load leaves the last good figures in place. A silent load shows no loading state and
// keeps an earlier error on screen until its own result is known. Both kinds end by scheduling a
// rebuild and emitting loadFinished.
QCoro::Task<void> DeliveryFinanceScreen::load(bool silent, bool afterTopup) {
  QPointer<DeliveryFinanceScreen> self(this);
  // A call made during a running load sends no request of its own: it waits for that load's signal
  // and returns, so the caller can rely on a load having ended.
  if (m_running) {
    co_await untilSignalOrGone(this, &DeliveryFinanceScreen::loadFinished);
    co_return;
  }
  // The top-up's own reload always runs, so the new balance shows at once.
  if (!afterTopup && (m_topupDialogOpen || m_topupInProgress)) co_return;
  if (!m_deps.screen.http) co_return;
  m_running = true;
  if (!silent) {
    m_loading = true;
    m_error.clear();
    scheduleRebuild();
  }
  // The role is fixed before the first wait, so one load follows one role even if the user changes
  // meanwhile.
  const bool driver = isOfficeDriver();
  std::optional<DeliveryFinancePayload> finance;
  std::vector<OfficeSettlementEntry> settlements;
  std::exception_ptr failure;
  try {
    DeliveryRepository repository(*m_deps.screen.http);
    finance = co_await repository.fetchFinance();
    // The office's settlements after the wallet, for its drivers only; either failing fails both.
    if (driver && m_deps.office.fetchSettlements) settlements = co_await m_deps.office.fetchSettlements();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  // Cleared before loadFinished goes out, so a waiter that resumes on the signal can start a load
  // of its own.
  m_running = false;
  m_loading = false;
  // Set on failure too: it moves a page without a payload from the loading view to the failed
  // view.
  m_loadedOnce = true;
  if (failure) {
    m_error = delivery::formatError(failure, arabic());
  } else {
    m_payload = std::move(finance);
    m_settlements = std::move(settlements);
    m_error.clear();
    // Must follow the payload's assignment, because filtered() reads it. With 5 a page, a worker
    // on page 3 of 11 matches lands on page 2 when the refresh leaves 9.
    m_page = std::clamp(m_page, 1, delivery::financeTotalPages(qsizetype(filtered().size()), m_pageSize));
  }
  scheduleRebuild();
  emit loadFinished();
}

// An empty optional leaves that setting alone, so a caller passes just what it changes. Any call
// returns to page 1, since the old page number belonged to a different list or page size.
void DeliveryFinanceScreen::setFilters(std::optional<QString> query, std::optional<QString> type, std::optional<QString> status,
                                       std::optional<int> pageSize) {
  if (query) m_query = *query;
  if (type) m_type = *type;
  if (status) m_status = *status;
  if (pageSize) m_pageSize = *pageSize;
  m_page = 1;
  scheduleRebuild();
}

void DeliveryFinanceScreen::goToPage(int page, int pages) {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. Page 5 of 3 becomes 3, and 0 pages still give page 1.
  const int clamped = std::clamp(page, 1, std::max(1, pages));
  if (clamped == m_page) return;
  m_page = clamped;
  scheduleRebuild();
}

// Takes one top-up from dialog to final message. One flag covers the time the dialog is open and
// the other the payment and its reload; either one stops a second top-up and makes ordinary loads
// return early.
QCoro::Task<void> DeliveryFinanceScreen::requestTopup() {
  if (m_topupInProgress || m_topupDialogOpen) co_return;
  QPointer<DeliveryFinanceScreen> self(this);
  m_topupDialogOpen = true;
  auto* dialog = new WalletTopupDialog(this, m_deps.topupDetails, deliveryTopupDialogOptions(), time());
  const std::optional<WalletTopupChoice> choice = co_await promptWalletTopup(dialog);
  if (!self) co_return;
  // One flag falls and the other rises with no wait in between when a choice was made, so a timer
  // refresh cannot slip in between dialog and payment.
  m_topupDialogOpen = false;
  if (!choice) co_return;
  m_topupInProgress = true;
  refreshHeader();
  scheduleRebuild();
  const WalletTopupChoice chosen = *choice;
  co_await runTopup(chosen);
  if (!self) co_return;
  // Lowered only after runTopup has returned, so the buttons stay disabled through the reload that
  // brings the new balance.
  m_topupInProgress = false;
  refreshHeader();
  scheduleRebuild();
  emit topupFinished();
}

// Starts the top-up at the service, shows the payment sheet, then asks the service to confirm. A
// failure up to and including the sheet leaves as it was thrown; a failure of the confirmation is
// wrapped, because by then the card has been charged. The choice is taken by value so it stays
// valid across the waits.
QCoro::Task<QString> DeliveryFinanceScreen::payByCard(WalletTopupChoice choice) {
  QPointer<DeliveryFinanceScreen> self(this);
  const bool ar = arabic();
  DeliveryRepository repository(*m_deps.screen.http);
  const QString fallbackKey = m_deps.fallbackPublishableKey;
  const delivery::WalletTopupInitPayload init =
      co_await repository.startCardTopup(choice.amount, choice.note, choice.receipt, choice.reference);
  // The sheet is never shown over a page that has gone.
  if (!self) co_return QString();
  // The key sent with this payment comes first, and the configured one serves when it is blank.
  QString key = init.publishableKey.trimmed();
  if (key.isEmpty()) key = fallbackKey.trimmed();
  // Checked before the payment SDK is touched, so an incomplete answer ends with a readable
  // message rather than a sheet that cannot work.
  if (key.isEmpty() || init.clientSecret.trimmed().isEmpty() || init.paymentIntentId.trimmed().isEmpty()) {
    throw StateError(delivery::deliveryLang(ar, "Card payment is not configured.", "الدفع بالبطاقة غير مُفعل."));
  }
  CardPaymentSdk& sdk = m_deps.cardPayment ? *m_deps.cardPayment : CardPaymentSdk::instance();
  // Stays empty when the SDK reports that it has no key, which then counts as a difference below
  // and leads to the key being set.
  QString held;
  try {
    held = sdk.publishableKey().trimmed();
  } catch (const CardPaymentConfigError&) {
    // The sheet holds no key yet.
  }
  // The settings are applied, and waited for, before the sheet is initialised, so the sheet opens
  // under this payment's key. An unchanged key skips the step.
  if (held != key) {
    sdk.setPublishableKey(key);
    co_await sdk.applySettings();
  }
  CardPaymentSheetParams params;
  params.paymentIntentClientSecret = init.clientSecret;
  params.merchantDisplayName = QStringLiteral("Brevant Kivo");
  params.customFlow = false;
  params.allowsDelayedPaymentMethods = false;
  // From here on the coroutine uses its own locals and not the page's members, so the confirmation
  // is still sent if the page closes while the sheet is open.
  co_await sdk.initPaymentSheet(params);
  co_await sdk.presentPaymentSheet();
  const QString intent = init.paymentIntentId;
  try {
    co_await repository.confirmCardTopup(intent);
  } catch (...) {
    throw CardChargedUnconfirmed(intent, std::current_exception());
  }
  co_return intent;
}

// Sorts the outcome in three: a failed top-up shows its reason and stops, a charged but
// unconfirmed card reloads and offers Retry, and a success reloads and says so.
QCoro::Task<void> DeliveryFinanceScreen::runTopup(WalletTopupChoice choice) {
  QPointer<DeliveryFinanceScreen> self(this);
  std::exception_ptr failure;
  std::optional<QString> chargedIntent;
  std::exception_ptr confirmFailure;
  try {
    // Thrown inside the try so that a page without a service client reports through the same path
    // as any other failure.
    if (!m_deps.screen.http) throw std::runtime_error("no service client");
    if (choice.method == QLatin1String("card")) {
      co_await payByCard(choice);
    } else {
      DeliveryRepository repository(*m_deps.screen.http);
      co_await repository.requestWalletTopup(choice.amount, choice.method, choice.note, choice.receipt, choice.reference);
    }
  } catch (const CardChargedUnconfirmed& charged) {
    // Kept apart from the plain failure: the money has been taken, so the flow continues to the
    // reload instead of stopping with a failure message. This handler has to stand before the
    // general one to be reached.
    chargedIntent = charged.intent;
    confirmFailure = charged.failure;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    snack(deliveryTopupFailureText(failure, arabic()));
    co_return;
  }
  // The second argument lets this load past the top-up guard, which would otherwise turn it away
  // because m_topupInProgress is still set. It is awaited first so that the message appears over
  // the reloaded figures.
  co_await load(false, true);
  if (!self) co_return;
  if (chargedIntent) {
    showChargedNotice(*chargedIntent, confirmFailure);
    co_return;
  }
  snack(delivery::deliveryLang(arabic(), "Top up completed.", "تم الشحن بنجاح."));
}

void DeliveryFinanceScreen::showChargedNotice(const QString& paymentIntentId, std::exception_ptr failure) {
  // The card is charged: say so with the service's answer, and let the worker confirm the same
  // payment again rather than pay twice.
  const bool ar = arabic();
  const QString message = delivery::deliveryLang(ar, "Your card was charged. The top-up will show once it is confirmed.",
                                                 "تم خصم المبلغ من بطاقتك، وسيظهر الشحن بعد تأكيده.") +
                          QLatin1Char('\n') + delivery::formatError(failure, ar);
  QPointer<DeliveryFinanceScreen> guard(this);
  showKivoSnackBar(this, message, delivery::deliveryLang(ar, "Retry", "إعادة المحاولة"),
                   [guard, paymentIntentId] {
                     // The notice can outlive the page, hence the guarded pointer. The id is
                     // captured by value, so Retry names the payment this notice was shown for.
                     if (guard) runDetached(guard->confirmPaidCardTopup(paymentIntentId));
                   },
                   std::chrono::seconds(3), KivoSnackBarTone::warning, time());
}

// Repeats just the confirmation and never starts a new payment. Another failure brings the notice
// back with the new answer, so the worker can keep trying. The id is a value parameter because the
// coroutine may outlive the press that started it.
QCoro::Task<void> DeliveryFinanceScreen::confirmPaidCardTopup(QString paymentIntentId) {
  // One press, one request: the notice's Retry does nothing while its confirmation runs.
  if (m_confirmingIntent || !m_deps.screen.http) co_return;
  QPointer<DeliveryFinanceScreen> self(this);
  m_confirmingIntent = true;
  std::exception_ptr failure;
  try {
    DeliveryRepository repository(*m_deps.screen.http);
    co_await repository.confirmCardTopup(paymentIntentId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  // Lowered before the notice is shown again; left set, the new Retry would do nothing.
  m_confirmingIntent = false;
  const bool ar = arabic();
  if (failure) {
    showChargedNotice(paymentIntentId, failure);
    co_return;
  }
  snack(delivery::deliveryLang(ar, "Top up completed.", "تم الشحن بنجاح."));
  co_await load(false, true);
}

// Finds who can receive the settlement, asks the driver for the declaration, submits it and
// reloads. m_settlementFlow spans the whole run, while m_settlementSubmitting starts at the
// submission and is what the card is given. Each way out on a living page lowers what was raised,
// or the button would stay dead.
QCoro::Task<void> DeliveryFinanceScreen::submitOfficeSettlement() {
  // The card's button ignores taps from the first one until its flow has ended.
  if (m_settlementFlow || m_settlementSubmitting) co_return;
  // Checked before any flag is raised, so this exit has nothing to undo.
  if (!m_deps.office.fetchMembers || !m_deps.office.submit) co_return;
  QPointer<DeliveryFinanceScreen> self(this);
  m_settlementFlow = true;
  std::vector<OfficeMemberEntry> members;
  std::exception_ptr failure;
  try {
    members = co_await m_deps.office.fetchMembers();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  const bool ar = arabic();
  const std::vector<OfficeMemberEntry> receivers = settlementReceivers(members);
  // A failed fetch also leaves the list empty, so the failure is tested again below to choose
  // between the service's reason and the text about receivers.
  if (failure || receivers.empty()) {
    m_settlementFlow = false;
    snack(failure ? delivery::formatError(failure, ar)
                  : delivery::deliveryLang(ar, "No manager or supervisor is available to receive this settlement.",
                                           "لا يوجد مدير أو مشرف متاح لاستلام التسوية."),
          kSettlementNoticeFor);
    co_return;
  }
  auto* dialog = new OfficeDeclarationDialog(this, receivers, OfficeDeclarationDialogOptions());
  const std::optional<OfficeSettlementDeclaration> answer = co_await promptOfficeDeclaration(dialog);
  if (!self) co_return;
  if (!answer) {
    m_settlementFlow = false;
    co_return;
  }
  OfficeSettlementDeclaration declaration = *answer;
  // Dated after the dialog has been answered, so a form left open past midnight carries the day it
  // was sent.
  declaration.settlementDate = localDateText(time().now());
  m_settlementSubmitting = true;
  scheduleRebuild();
  try {
    // The failure variable can be reused here: reaching this point means the member fetch left it
    // null.
    co_await m_deps.office.submit(declaration);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure) {
    // A failure of this reload shows in the error card; the declaration went through.
    co_await load(true);
    if (!self) co_return;
    snack(delivery::deliveryLang(arabic(), "Daily settlement submitted.", "تم رفع المستخلص اليومي."), kSettlementNoticeFor);
  } else {
    snack(delivery::formatError(failure, arabic()), kSettlementNoticeFor);
  }
  // Both flags fall after the reload has returned, so the button does not come back to life while
  // that reload is still pending.
  m_settlementSubmitting = false;
  m_settlementFlow = false;
  scheduleRebuild();
}

void DeliveryFinanceScreen::scheduleRebuild() { m_rebuildQueue.schedule(); }

void DeliveryFinanceScreen::rebuild() {
  // The frame comes first, because the content is created under the host's body parent and has to
  // belong to the current page.
  buildFrame();
  refreshHeader();
  m_host.setBody(buildContent(m_host.bodyParent()));
  emit rebuilt();
}

// Builds the whole body from the members and changes none of them. Top to bottom come the error,
// the wallet and cash warnings, the settlement card, and then the loading view, the failed view or
// the finance body. Language and role are read once at the start, so the parts chosen by them
// agree with each other.
QWidget* DeliveryFinanceScreen::buildContent(QWidget* parent) {
  const bool ar = arabic();
  const bool driver = isOfficeDriver();
  auto* content = new QWidget(parent);
  content->setObjectName(QStringLiteral("deliveryFinanceContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  QPointer<DeliveryFinanceScreen> self(this);
  // Buttons hold a guarded pointer through these actions, and the banner, the cash card and the
  // finance body share them, so the same action starts from any of those places.
  const std::function<void()> topUp = [self] {
    if (self) runDetached(self->requestTopup());
  };
  const std::function<void()> openCash = [self] {
    if (self) self->open(delivery::cashManagementPath(self->isOfficeDriver()));
  };

  // Independent of the payload: after a failed refresh the error stands above the last good
  // figures, and after a failed first load above the failed view.
  if (!m_error.isEmpty()) {
    auto* card = new GlassCard(GlassCard::Options{QMargins(16, 12, 16, 12), 18, true, std::nullopt, std::nullopt}, content);
    card->setObjectName(QStringLiteral("deliveryFinanceError"));
    auto* row = new QHBoxLayout(card->content());
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new KivoIconLabel(QStringLiteral("error_outline"), 20, KivoColor::error(), card->content()), 0, Qt::AlignTop);
    auto* text = new QLabel(m_error, card->content());
    text->setObjectName(QStringLiteral("deliveryFinanceErrorText"));
    text->setWordWrap(true);
    // The text can come from the service, so characters that look like markup are shown as typed
    // instead of being rendered.
    text->setTextFormat(Qt::PlainText);
    setRole(text, KivoRole::errorText);
    row->addWidget(text, 1);
    column->addWidget(card);
  }

  if (m_payload) {
    const DeliveryFinanceSummary& summary = m_payload->summary;
    if (const std::optional<double> over = delivery::walletOverLimitAmount(summary)) {
      auto* banner = new GlassCard(GlassCard::Options{QMargins(16, 14, 16, 14), 20, true,
                                                      withAlpha(themeFor(this).scheme.error, 0.12),
                                                      withAlpha(themeFor(this).scheme.error, 0.45)},
                                   content);
      banner->setObjectName(QStringLiteral("deliveryFinanceOverLimitBanner"));
      auto* row = new QHBoxLayout(banner->content());
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(12);
      row->addWidget(new KivoIconLabel(QStringLiteral("warning_amber"), 24, KivoColor::error(), banner->content()), 0, Qt::AlignTop);
      auto* texts = new QVBoxLayout;
      auto* title = new QLabel(delivery::deliveryLang(ar, "Top up required to reactivate", "لازم تشحن لإعادة التشغيل"), banner->content());
      setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900});
      texts->addWidget(title);
      auto* text = new QLabel(delivery::deliveryLang(ar, "Your balance is over the allowed limit by ", "رصيدك تعدى الحد المسموح بمقدار ") +
                                  latinRun(delivery::formatEgp(*over)) +
                                  delivery::deliveryLang(ar, ". Top up now to reactivate your account and receive orders again.",
                                                         ". اشحن الآن لإعادة تشغيل الحساب والرجوع لاستقبال الطلبات."),
                              banner->content());
      text->setObjectName(QStringLiteral("deliveryFinanceOverLimitText"));
      text->setWordWrap(true);
      texts->addWidget(text);
      row->addLayout(texts, 1);
      auto* button = new QPushButton(iconFor(QStringLiteral("add_card"), 18, KivoColor::onPrimaryFill()),
                                     delivery::deliveryLang(ar, "Top up", "شحن"), banner->content());
      button->setObjectName(QStringLiteral("deliveryFinanceOverLimitTopup"));
      setRole(button, KivoRole::filledButton, KivoColor::error());
      button->setEnabled(!m_topupInProgress);
      connect(button, &QPushButton::clicked, this, topUp);
      row->addWidget(button, 0, Qt::AlignVCenter);
      column->addWidget(banner);
    }
    // Empty for an office driver, so this card and the settlement card below never appear
    // together.
    if (const std::optional<delivery::CashOverLimit> cash = delivery::cashOverLimit(summary, driver)) {
      auto* card = new GlassCard(GlassCard::Options{QMargins(16, 14, 16, 14), 20, true, std::nullopt, std::nullopt}, content);
      card->setObjectName(QStringLiteral("deliveryFinanceCashLimitCard"));
      auto* row = new QHBoxLayout(card->content());
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(12);
      row->addWidget(new KivoIconLabel(QStringLiteral("warning_amber"), 24, QColor(0xF5, 0x9E, 0x0B), card->content()), 0,
                     Qt::AlignTop);
      auto* text = new QLabel(delivery::deliveryLang(ar, "Cash on hand ", "معاك كاش ") + latinRun(delivery::formatEgp(cash->cashOnHand)) +
                                  delivery::deliveryLang(ar, " exceeded the limit ", " وتجاوزت الحد ") +
                                  latinRun(delivery::formatEgp(cash->limit)) + QStringLiteral(".\n") +
                                  delivery::deliveryLang(ar, "Please remit at least ", "لازم تورد على الأقل ") +
                                  latinRun(delivery::formatEgp(cash->excess)) + QLatin1Char('.'),
                              card->content());
      text->setObjectName(QStringLiteral("deliveryFinanceCashLimitText"));
      text->setWordWrap(true);
      setRole(text, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
      row->addWidget(text, 1);
      auto* button = new QPushButton(delivery::cashManagementLabel(driver, ar), card->content());
      button->setObjectName(QStringLiteral("deliveryFinanceCashLimitButton"));
      setRole(button, KivoRole::filledButton);
      connect(button, &QPushButton::clicked, this, openCash);
      row->addWidget(button, 0, Qt::AlignVCenter);
      column->addWidget(card);
    }
    if (driver) {
      const std::optional<DeliveryOfficeContext> context = officeContext();
      // A context without a rate, or no context, passes an empty commission rate. The day's date
      // goes in beside the settlements for the card to work with.
      column->addWidget(new OfficeSettlementCard(context ? context->commissionRate : std::nullopt, m_settlements,
                                                 localDateText(time().now()), m_settlementSubmitting,
                                                 OfficeSettlementCardOptions(),
                                                 [self] {
                                                   if (self) runDetached(self->submitOfficeSettlement());
                                                 },
                                                 content));
    }
  }

  // Without a payload the page waits while a visible load runs or until some load has ended; after
  // that it offers Retry. Once a payload exists neither view appears, so refreshes do not blank
  // the page.
  if (!m_payload && (m_loading || !m_loadedOnce)) {
    column->addWidget(delivery::deliveryPageLoading(QStringLiteral("deliveryFinanceLoading"), content));
  } else if (!m_payload) {
    column->addWidget(delivery::deliveryFailedState(delivery::deliveryLang(ar, "Failed", "فشل"), QStringLiteral("deliveryFinanceFailed"),
                                                    QStringLiteral("deliveryFinanceRetry"),
                                                    [self] {
                                                      if (self) runDetached(self->refresh());
                                                    },
                                                    content));
  } else {
    delivery::FinanceBodyInputs inputs;
    inputs.payload = *m_payload;
    // The complete filtered list is handed over with the page number and size beside it, so the
    // body can work out both the visible rows and the number of pages.
    inputs.matching = filtered();
    inputs.page = m_page;
    inputs.pageSize = m_pageSize;
    inputs.query = m_query;
    inputs.type = m_type;
    inputs.status = m_status;
    // Changes travel back through these callbacks: the screen updates its own state and schedules
    // a rebuild, which produces a new body with new inputs.
    inputs.setFilters = [self](std::optional<QString> q, std::optional<QString> t, std::optional<QString> s, std::optional<int> size) {
      if (self) self->setFilters(std::move(q), std::move(t), std::move(s), size);
    };
    inputs.goToPage = [self](int page, int pages) {
      if (self) self->goToPage(page, pages);
    };
    inputs.topUp = topUp;
    inputs.topupInProgress = m_topupInProgress;
    inputs.openCashManagement = openCash;
    inputs.cashManagementLabel = delivery::cashManagementLabel(driver, ar);
    inputs.time = &time();
    column->addWidget(delivery::buildFinanceBody(inputs, content));
  }
  // The stretch takes up spare height, so a short page keeps its cards at the top instead of
  // spreading them out.
  column->addStretch(1);
  return content;
}

}  // namespace kivo
