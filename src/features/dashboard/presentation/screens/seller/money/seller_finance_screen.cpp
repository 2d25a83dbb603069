/*
 * Shows a store either its wallet or its monthly invoices, and takes wallet top-ups by card or by
 * a request to the service. refresh() fetches one payload and moves the phase from loading to
 * loaded or failed; render() then brings the header up to date and rebuilds the body from the
 * members, so a state change appears once render() has run. Cards and rows carry an index into the
 * list of shown movements, which the event filter turns into a detail sheet. refresh() and
 * requestTopup() are coroutines that may resume after the screen is gone, so they test a QPointer
 * before touching members again.
 */
#include "features/dashboard/presentation/screens/seller/money/seller_finance_screen.h"

#include "core/platform/card_payment_sdk.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/common/seller_finance_repository.h"
#include "features/dashboard/presentation/screens/seller/money/seller_finance_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/screens/seller/seller_status_pills.h"
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

using namespace seller;

namespace {

// Name of the dynamic property put on wallet cards and billed rows. Its value is a position in
// m_shownTransactions, so it means something only for the list filled by the same build.
const char* const kFinanceTransactionIndex = "kivoFinanceTransaction";

// Credits and completed movements read green in either theme.
KivoColor financeGreen() { return KivoColor::fixed(QColor(0x16, 0x80, 0x3D)); }

QLabel* financeLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight = std::nullopt) {
  auto* label = new QLabel(text, parent);
  setRole(label, role, std::nullopt, KivoShape{.weight = weight});
  return label;
}

// A line with an icon and its text.
QWidget* financeIconLine(const QString& icon, const QString& text, QWidget* parent, const QString& objectName) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(new KivoIconLabel(icon, 18, KivoColor::mutedText(), line));
  auto* label = financeLabel(text, KivoRole::bodyText, line);
  label->setObjectName(objectName);
  row->addWidget(label, 1);
  return line;
}

// A red-tinted panel with an icon at the start.
QFrame* financeAlertPanel(const QString& objectName, const QString& icon, QWidget* parent, QVBoxLayout*& column) {
  // The column parameter is an output: callers pass a null pointer and get back the layout beside
  // the icon, to which they add their own texts and buttons.
  auto* panel = new QFrame(parent);
  panel->setObjectName(objectName);
  setRole(panel, KivoRole::tintedBox, KivoColor::error().at(0.12), KivoShape{.radius = 16});
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(12);
  row->addWidget(new KivoIconLabel(icon, 24, KivoColor::error(), panel), 0, Qt::AlignTop);
  column = new QVBoxLayout;
  column->setSpacing(8);
  row->addLayout(column, 1);
  return panel;
}

// The column parameter is set by sellerCard before the heading goes in, so whatever the caller
// adds afterwards lands below the title.
QWidget* financeSection(const QString& title, const QString& objectName, QWidget* parent, QVBoxLayout*& column) {
  GlassCard* card = sellerCard(parent, objectName, column, 20);
  auto* heading = financeLabel(title, KivoRole::strongText, card, 800);
  column->addWidget(heading);
  return card;
}

// One label-value line of the detail sheet: the label in bold on 40 % of the width.
QWidget* financeDetailLine(const QString& label, const QString& value, QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setObjectName(QStringLiteral("sellerFinanceDetailLine"));
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 4, 0, 4);
  auto* name = financeLabel(label, KivoRole::strongText, line, 800);
  name->setWordWrap(true);
  auto* text = financeLabel(value, KivoRole::bodyText, line);
  text->setObjectName(QStringLiteral("sellerFinanceDetailValue"));
  text->setWordWrap(true);
  // Lets the user select and copy a value with the mouse, for instance an order number.
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The stretch factors 2 and 3 share the width as 2/5 and 3/5, which is where the 40 % comes
  // from.
  row->addWidget(name, 2);
  row->addWidget(text, 3);
  return line;
}

}  // namespace

// Nothing is loaded here: render() draws the idle phase, and the first load waits for showEvent().
// The body layout has to exist before that call, because render() returns at once without it.
SellerFinanceScreen::SellerFinanceScreen(SellerFinanceScreenDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerFinanceScreen"));
  m_bodyLayout = startSellerScreenBody(this);
  // The widget that owns the body layout is the parent of the bodies built later, and it is what
  // buildPage() places inside the page frame.
  m_container = m_bodyLayout->parentWidget();
  addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  render();
}

SellerFinanceScreen::~SellerFinanceScreen() = default;

bool SellerFinanceScreen::arabic() const { return prefersArabic(this); }

QString SellerFinanceScreen::text(const char* english, const char* arabicText) const {
  // The literals are UTF-8 bytes, so both go through fromUtf8; the Arabic text would be garbled if
  // it were read as Latin-1.
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// An injected time source wins over the system clock. Snack bars and the top-up dialog both take
// their time from here, so they follow the same clock.
TimeSource& SellerFinanceScreen::clock() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void SellerFinanceScreen::showSnack(const QString& message) { showPlainSnackBar(this, message, std::chrono::seconds(3), clock()); }

// Without a payload the title falls back to the wallet one. Since refresh() clears the payload
// first, this is also the title of a monthly store while it reloads.
QString SellerFinanceScreen::title() const {
  if (m_payload && isMonthlyInvoiceMode(*m_payload)) return text("Monthly invoices", "الفواتير الشهرية");
  return text("Wallet", "المحفظة");
}

// Builds the button for the page header and for the over-limit banner. The enabled state is fixed
// at build time, so a change of m_busy reaches the buttons only through render().
QPushButton* SellerFinanceScreen::topupButton(QWidget* parent, const QString& objectName) {
  auto* button = new QPushButton(iconFor(QStringLiteral("add_card"), 18, KivoColor::onPrimaryFill()), text("Top up", "شحن"), parent);
  button->setObjectName(objectName);
  button->setEnabled(!m_busy);
  QPointer<SellerFinanceScreen> self(this);
  connect(button, &QPushButton::clicked, this, [self] {
    // The zero timer lets the click handler return before the top-up starts, because the flow
    // calls render(), which can replace the button that was clicked. The screen is the timer's
    // context, so the call is dropped if the screen is destroyed first.
    if (self) QTimer::singleShot(0, self, [self] { runDetached(self->requestTopup()); });
  });
  return button;
}

// Replaces the page frame only when something visible in the header has changed; otherwise a body
// rebuild, such as a page change, leaves the frame alone.
void SellerFinanceScreen::buildPage() {
  const bool monthly = m_payload && isMonthlyInvoiceMode(*m_payload);
  // In English the key is "Wallet|w" at rest, "Wallet|w|b" during a top-up and "Monthly
  // invoices|m" for a monthly store. The title is part of it so that a language switch also
  // rebuilds the header. Anything new that alters the header must be added here, or the old frame
  // stays.
  const QString key = title() + (monthly ? QStringLiteral("|m") : QStringLiteral("|w")) + (m_busy ? QStringLiteral("|b") : QString());
  if (m_frame && key == m_frameKey) return;
  m_frameKey = key;
  DashboardPage::Options options;
  options.title = title();
  options.maxWidth = 1160;
  QPointer<SellerFinanceScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  if (!monthly) {
    QPushButton* topup = topupButton(nullptr, QStringLiteral("sellerFinanceTopup"));
    applyHeaderActionStyle(topup, deliveryHeaderPrimaryActionStyle());
    // The icon is cleared so that the spinner takes its place; topupButton() has already disabled
    // the button for the same flag.
    if (m_busy) {
      topup->setIcon(QIcon());
      showSellerButtonSpinner(topup, KivoColor::onPrimaryFill(), 20);
    }
    options.actions = {topup};
  }
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  // The header follows the payload in the same turn, not one frame later.
  if (isVisible()) m_frame->show();
}

// Only the first show starts a load. When the screen is hidden and shown again, m_started is
// already set and the payload it holds is kept.
void SellerFinanceScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  m_started = true;
  runDetached(refresh());
}

// Texts are fixed in the labels when they are built, so a language change needs a full rebuild.
// The payload is reused and nothing is fetched again.
void SellerFinanceScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) render();
}

// Opens the details on a left-button release over a wallet card or a billed row. Clicks on plain
// labels inside them get here because those labels leave the event to their parent; the View
// button accepts its own clicks and opens the sheet through its own handler.
bool SellerFinanceScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    const QVariant index = watched->property(kFinanceTransactionIndex);
    if (index.isValid()) {
      const int at = index.toInt();
      // The range test matters because buildBody() empties the list before the old widgets are
      // swapped out, so an index may come from a card of the previous build.
      if (at >= 0 && at < int(m_shownTransactions.size())) {
        // The sheet gets its own copy, since a refresh while it is open clears the list.
        SellerWalletTransaction transaction = m_shownTransactions[std::size_t(at)];
        runDetached(showTransactionDetails(std::move(transaction)));
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Loads may overlap, and only the latest may draw. If load 1 is still waiting when load 2 starts,
// m_loadNumber is 2, so the result of load 1 is dropped on arrival even if it comes last.
QCoro::Task<void> SellerFinanceScreen::refresh() {
  const int number = ++m_loadNumber;
  // Dropping the old payload before render() makes the body show the spinner instead of figures
  // from the previous load.
  m_payload.reset();
  m_phase = Phase::loading;
  render();
  if (!m_deps.http) co_return;
  SellerFinanceRepository repository(*m_deps.http);
  QPointer<SellerFinanceScreen> guard(this);
  std::optional<SellerFinancePayload> loaded;
  // A failed fetch just leaves the result empty, which the phase assignment below turns into
  // failed; the body then shows a fixed text with a retry button, not the error itself.
  try {
    SellerFinancePayload read = co_await repository.fetchFinance();
    loaded = std::move(read);
  } catch (...) {
  }
  // The guard is tested first because the second test reads a member, which is valid only while
  // the screen exists.
  if (!guard || number != m_loadNumber) co_return;
  m_payload = std::move(loaded);
  m_phase = m_payload ? Phase::loaded : Phase::failed;
  render();
}

// The limit comes from the filtered movements, the same list buildWallet() pages through, not from
// the raw payload. Without a payload the count is 0.
void SellerFinanceScreen::goToPage(int page) {
  const int visible = m_payload ? int(visibleWalletTransactions(m_payload->transactions).size()) : 0;
  m_page = clampFinancePage(page, visible);
  render();
}

// The one way to the display: the header is settled first, the new body is built completely and
// then swapped for the old one, and the signal goes out last, so listeners find the finished
// widgets.
void SellerFinanceScreen::render() {
  if (!m_bodyLayout) return;
  buildPage();
  swapSellerScreenBody(m_bodyLayout, m_body, buildBody());
  emit rebuilt();
}

// Clears the shown movements first, so the loading and failed bodies leave no valid index behind;
// the wallet and monthly builders fill the list again. The branch that tests for a missing payload
// must stay ahead of the mode test, which dereferences it.
QWidget* SellerFinanceScreen::buildBody() {
  m_shownTransactions.clear();
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("sellerFinanceBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // Idle looks the same as loading because the constructor renders before the first load has
  // begun.
  if (m_phase == Phase::idle || m_phase == Phase::loading) {
    column->addSpacing(18);
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("sellerFinanceLoading"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
    column->addSpacing(18);
  } else if (m_phase == Phase::failed || !m_payload) {
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = text("Failed to load.", "تعذر التحميل.");
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("sellerFinanceRetry"));
    // Deferred because refresh() renders at once and swaps out the body that holds this button,
    // which must not happen while its click is still being delivered.
    connect(retry, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(refresh()); }); });
    options.action = retry;
    auto* state = new DashboardEmptyState(options, body);
    state->setObjectName(QStringLiteral("sellerFinanceFailed"));
    column->addWidget(state);
  } else if (isMonthlyInvoiceMode(*m_payload)) {
    column->addWidget(buildMonthly(body));
  } else {
    column->addWidget(buildWallet(body));
  }
  // The stretch takes up the spare height, keeping short content at the top.
  column->addStretch(1);
  return body;
}

// Expects a positive amount, the distance below the minimum allowed balance. The button shares the
// header button's flow, so both are disabled during a top-up.
QWidget* SellerFinanceScreen::buildOverLimitBanner(double amountOver, QWidget* parent) {
  const bool ar = arabic();
  QVBoxLayout* column = nullptr;
  QFrame* panel = financeAlertPanel(QStringLiteral("sellerFinanceOverLimit"), QStringLiteral("warning"), parent, column);
  column->addWidget(financeLabel(text("Top up required to reactivate", "لازم تشحن لإعادة التشغيل"), KivoRole::strongText, panel, 900));
  const QString amount = sellerMoneyRun(amountOver, ar);
  auto* message = financeLabel(
      ar ? QStringLiteral("رصيدك تعدى الحد المسموح بمقدار ") + amount + QStringLiteral(". اشحن الآن لإعادة تشغيل المتجر واستقبال الطلبات من جديد.")
         : QStringLiteral("Your balance is over the allowed limit by ") + amount +
               QStringLiteral(". Top up now to reactivate the store and receive orders again."),
      KivoRole::bodyText, panel);
  message->setObjectName(QStringLiteral("sellerFinanceOverLimitText"));
  message->setWordWrap(true);
  column->addWidget(message);
  QPushButton* topup = topupButton(panel, QStringLiteral("sellerFinanceOverLimitTopup"));
  setRole(topup, KivoRole::filledButton, KivoColor::error());
  column->addWidget(topup, 0, Qt::AlignLeading);
  return panel;
}

// Needs a payload, since it dereferences m_payload without a test; buildBody() calls it only after
// checking that one is there.
QWidget* SellerFinanceScreen::buildWallet(QWidget* parent) {
  const bool ar = arabic();
  const SellerFinanceSummary& summary = m_payload->summary;
  auto* wallet = new QWidget(parent);
  auto* column = new QVBoxLayout(wallet);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // With a balance of -120 and a minimum of -100 the banner asks for 20; at exactly -100 the
  // balance is not below the minimum and no banner is built.
  if (const std::optional<double> over = walletAmountOverLimit(summary)) column->addWidget(buildOverLimitBanner(*over, wallet));
  auto* stats = new DashboardStatsRow(
      {
          DashboardStatItem{text("Balance", "الرصيد"), sellerMoneyRun(summary.balance, ar), QStringLiteral("account_balance_wallet")},
          DashboardStatItem{text("Available", "المتاح"), sellerMoneyRun(summary.available, ar), QStringLiteral("payments")},
          DashboardStatItem{text("Min allowed", "الحد الأدنى"), sellerMoneyRun(summary.minAllowedBalance, ar),
                            QStringLiteral("remove_circle")},
          DashboardStatItem{text("Credit remaining", "الائتمان المتبقي"), sellerMoneyRun(summary.creditRemaining, ar),
                            QStringLiteral("credit_score")},
      },
      wallet);
  stats->setObjectName(QStringLiteral("sellerFinanceStats"));
  column->addWidget(stats);

  QVBoxLayout* panelColumn = nullptr;
  QWidget* panel = financeSection(text("Transactions", "المعاملات"), QStringLiteral("sellerFinanceTransactions"), wallet, panelColumn);
  // The whole filtered list is kept, not just the current page, so a card's index stays an
  // absolute position in it and goes with the range test in eventFilter().
  m_shownTransactions = visibleWalletTransactions(m_payload->transactions);
  const int visible = int(m_shownTransactions.size());
  if (visible == 0) {
    QLabel* empty = sellerSectionEmptyMessage(text("No transactions yet.", "لا توجد معاملات بعد."), 40, panel);
    empty->setObjectName(QStringLiteral("sellerFinanceNoTransactions"));
    panelColumn->addWidget(empty);
  } else {
    const int pages = financeTotalPages(visible);
    const int page = clampFinancePage(m_page, visible);
    if (page != m_page) {
      // The list shrank under the stored page: store the clamped one once this build is shown.
      QPointer<SellerFinanceScreen> self(this);
      // This build already uses the clamped page; only the stored number is still to be corrected.
      // Rendering here directly would start a second build inside the running one, hence the
      // timer. If the screen is hidden when it fires, m_page stays as it is and the next build
      // clamps it again.
      QTimer::singleShot(0, this, [self, page] {
        if (self && self->isVisible()) {
          self->m_page = page;
          self->render();
        }
      });
    }
    auto* grid = new QWidget(panel);
    grid->setObjectName(QStringLiteral("sellerFinanceCards"));
    auto* layout = new ResponsiveColumnsLayout(
        [](int width) {
          // Breakpoints are tested from the widest down: 1400 gives three columns, 1000 gives two
          // and 600 gives one.
          if (width >= 1320) return std::vector<int>{1, 1, 1};
          if (width >= 860) return std::vector<int>{1, 1};
          return std::vector<int>{1};
        },
        12, 12, 12, grid);
    layout->setContentsMargins(0, 0, 0, 0);
    // With 31 movements there are 3 pages: page 2 covers indexes 15 to 29, and page 3 starts at 30
    // and stops at 31, so it holds a single card.
    const int first = (page - 1) * kFinancePageSize;
    const int last = std::min(visible, page * kFinancePageSize);
    for (int i = first; i < last; ++i) layout->addWidget(buildTransactionCard(m_shownTransactions[std::size_t(i)], i, grid));
    panelColumn->addWidget(grid);
    SellerPaginationOptions paging;
    paging.currentPage = page;
    paging.pageCount = pages;
    paging.totalItems = visible;
    QPointer<SellerFinanceScreen> self(this);
    // The first page gets no previous callback and the last gets no next one. The steps start from
    // the clamped page on display, not from m_page, which may not be corrected yet. They are
    // deferred because goToPage() replaces the body that contains the pager.
    if (page > 1) {
      paging.onPrev = [self, page] {
        if (self) QTimer::singleShot(0, self, [self, page] { self->goToPage(page - 1); });
      };
    }
    if (page < pages) {
      paging.onNext = [self, page] {
        if (self) QTimer::singleShot(0, self, [self, page] { self->goToPage(page + 1); });
      };
    }
    auto* bar = new SellerPaginationBar(std::move(paging), panel);
    bar->setObjectName(QStringLiteral("sellerFinancePager"));
    bar->setVisible(pages > 1);
    panelColumn->addWidget(bar);
  }
  column->addWidget(panel);
  return wallet;
}

// The index must be the movement's position in m_shownTransactions, because a click on the card
// looks it up there. The View button does not depend on the index.
QWidget* SellerFinanceScreen::buildTransactionCard(const SellerWalletTransaction& transaction, int index, QWidget* parent) {
  const bool ar = arabic();
  // The match ignores case, so "Credit" and "CREDIT" both count. Any other type, a blank one
  // included, is shown as a debit.
  const bool credit = transaction.type.toLower() == QLatin1String("credit");
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerFinanceTransaction"), column, 18);
  card->setProperty(kFinanceTransactionIndex, index);
  card->installEventFilter(this);
  card->setCursor(Qt::PointingHandCursor);
  auto* header = new QHBoxLayout;
  // Isolation keeps the digits and separators of the date in order inside a right-to-left layout.
  auto* date = financeLabel(isolateLeftToRight(transaction.date), KivoRole::strongText, card, 800);
  date->setObjectName(QStringLiteral("sellerFinanceTransactionDate"));
  header->addWidget(date, 1);
  QLabel* type = credit ? statusBadge(financeGreen(), KivoColor::fixed(Qt::white), text("Credit", "إيداع"), card)
                        : statusBadge(KivoColor::error(), KivoColor::onError(), text("Debit", "خصم"), card);
  type->setObjectName(QStringLiteral("sellerFinanceTransactionType"));
  header->addWidget(type);
  column->addLayout(header);
  // The sign comes from the type: a credit of 40 reads "+EGP 40", while a debit of 12.5 is negated
  // first and reads "-EGP 12.50".
  column->addWidget(financeIconLine(QStringLiteral("payments"),
                                    text("Amount", "المبلغ") + QStringLiteral(": ") +
                                        moneyRun(formatEgpSigned(credit ? transaction.amount : -transaction.amount, ar), ar),
                                    card, QStringLiteral("sellerFinanceTransactionAmount")));
  column->addWidget(financeIconLine(QStringLiteral("account_balance_wallet"),
                                    text("Balance", "الرصيد") + QStringLiteral(": ") +
                                        sellerMoneyRun(transaction.balance, ar),
                                    card, QStringLiteral("sellerFinanceTransactionBalance")));
  const StatusBadgeColors colors = sellerFinanceStatusBadgeColors(transaction.status);
  QLabel* status = statusBadge(colors.background, colors.foreground,
                               text("Status: ", "الحالة: ") + sellerFinanceStatusText(transaction.status, ar), card);
  status->setObjectName(QStringLiteral("sellerFinanceTransactionStatus"));
  column->addWidget(status, 0, Qt::AlignLeading);
  // A missing description and one made only of blanks are treated alike: the heading is left out
  // together with the text. Longer texts are cut to three lines here, and the detail sheet shows
  // them whole.
  const QString description = transaction.description.value_or(QString()).trimmed();
  if (!description.isEmpty()) {
    column->addWidget(financeLabel(text("Order details", "تفاصيل الأوردر"), KivoRole::mutedText, card, 700));
    auto* details = new ClampedTextLabel(description, 3, card);
    details->setObjectName(QStringLiteral("sellerFinanceTransactionDescription"));
    column->addWidget(details);
  }
  auto* view = new QPushButton(iconFor(QStringLiteral("open_in_new"), 16, KivoColor::primary()), text("View", "عرض"), card);
  view->setObjectName(QStringLiteral("sellerFinanceTransactionView"));
  setRole(view, KivoRole::outlinedButton);
  // The parameter refers to an element of m_shownTransactions, which the next build clears, so the
  // click handler has to own a copy.
  SellerWalletTransaction copy = transaction;
  QPointer<SellerFinanceScreen> self(this);
  connect(view, &QPushButton::clicked, this, [self, copy] {
    if (self) runDetached(self->showTransactionDetails(copy));
  });
  column->addWidget(view, 0, Qt::AlignTrailing);
  return card;
}

// Needs a payload, like buildWallet(). The lock panel appears only when the payload says the store
// cannot operate, and the figures below it are built either way.
QWidget* SellerFinanceScreen::buildMonthly(QWidget* parent) {
  const bool ar = arabic();
  const SellerFinancePayload& payload = *m_payload;
  auto* monthly = new QWidget(parent);
  auto* column = new QVBoxLayout(monthly);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (!payload.canOperate) {
    QVBoxLayout* lockColumn = nullptr;
    QFrame* lock = financeAlertPanel(QStringLiteral("sellerFinanceLock"), QStringLiteral("lock"), monthly, lockColumn);
    auto* reason = financeLabel(billingBlockedReasonText(payload, ar), KivoRole::strongText, lock, 800);
    reason->setObjectName(QStringLiteral("sellerFinanceLockText"));
    reason->setWordWrap(true);
    lockColumn->addWidget(reason);
    column->addWidget(lock);
  }
  // Without a latest invoice a default summary stands in, so the tiles are still drawn and the row
  // keeps its four entries.
  const SellerMonthlyInvoiceSummary latest = payload.latestInvoice.value_or(SellerMonthlyInvoiceSummary());
  auto* stats = new DashboardStatsRow(
      {
          DashboardStatItem{text("Outstanding", "المستحقات الحالية"), sellerMoneyRun(payload.summary.outstandingInvoiceAmount, ar),
                            QStringLiteral("receipt_long")},
          DashboardStatItem{text("Latest invoice", "آخر فاتورة"), sellerMoneyRun(latest.invoiceAmount, ar),
                            QStringLiteral("request_quote")},
          DashboardStatItem{text("Gross sales", "إجمالي المبيعات"), sellerMoneyRun(latest.grossSales, ar),
                            QStringLiteral("point_of_sale")},
          DashboardStatItem{text("Orders", "عدد الطلبات"), QString::number(latest.ordersCount), QStringLiteral("shopping_bag")},
      },
      monthly);
  stats->setObjectName(QStringLiteral("sellerFinanceStats"));
  column->addWidget(stats);

  QVBoxLayout* invoicesColumn = nullptr;
  QWidget* invoices = financeSection(text("Invoices", "الفواتير"), QStringLiteral("sellerFinanceInvoices"), monthly, invoicesColumn);
  if (payload.invoices.empty()) {
    QLabel* empty = sellerSectionEmptyMessage(text("No monthly invoices yet.", "لا توجد فواتير شهرية حتى الآن."), 48, invoices);
    empty->setObjectName(QStringLiteral("sellerFinanceNoInvoices"));
    invoicesColumn->addWidget(empty);
  } else {
    auto* flow = new KivoFlowLayout(nullptr, 12);
    for (const SellerMonthlyInvoiceSummary& invoice : payload.invoices) {
      QVBoxLayout* cardColumn = nullptr;
      GlassCard* card = sellerCard(invoices, QStringLiteral("sellerFinanceInvoice"), cardColumn, 18);
      // A fixed width lets the flow layout wrap the cards onto new lines as the screen narrows
      // instead of resizing them.
      card->setFixedWidth(280);
      cardColumn->addWidget(financeLabel(invoice.month, KivoRole::strongText, card, 800));
      cardColumn->addWidget(financeLabel(text("Invoice", "الفاتورة") + QStringLiteral(": ") +
                                             sellerMoneyRun(invoice.invoiceAmount, ar),
                                         KivoRole::bodyText, card));
      cardColumn->addWidget(financeLabel(text("Gross sales", "إجمالي المبيعات") + QStringLiteral(": ") +
                                             sellerMoneyRun(invoice.grossSales, ar),
                                         KivoRole::bodyText, card));
      cardColumn->addWidget(financeLabel(text("Orders", "عدد الطلبات") + QStringLiteral(": ") + QString::number(invoice.ordersCount),
                                         KivoRole::bodyText, card));
      const StatusBadgeColors colors = sellerFinanceStatusBadgeColors(invoice.status);
      cardColumn->addWidget(statusBadge(colors.background, colors.foreground, sellerFinanceStatusText(invoice.status, ar), card), 0,
                            Qt::AlignLeading);
      flow->addWidget(card);
    }
    invoicesColumn->addLayout(flow);
  }
  column->addWidget(invoices);

  QVBoxLayout* billedColumn = nullptr;
  QWidget* billed = financeSection(text("Billed items", "بنود الفاتورة"), QStringLiteral("sellerFinanceBilledItems"), monthly, billedColumn);
  // Shows at most 20 items: 35 movements give 20 rows, 7 give 7. They are the first ones in the
  // order received, without the filter the wallet list applies.
  const std::size_t count = std::min<std::size_t>(payload.transactions.size(), 20);
  // Filled before the rows are built, because each row's index refers to this list. The cast
  // supplies the signed offset that iterator arithmetic expects.
  m_shownTransactions.assign(payload.transactions.begin(), payload.transactions.begin() + std::ptrdiff_t(count));
  if (count == 0) {
    QLabel* empty = sellerSectionEmptyMessage(text("No billed items yet.", "لا توجد بنود فوترة حتى الآن."), 48, billed);
    empty->setObjectName(QStringLiteral("sellerFinanceNoBilledItems"));
    billedColumn->addWidget(empty);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const SellerWalletTransaction& transaction = m_shownTransactions[i];
    auto* row = new QFrame(billed);
    row->setObjectName(QStringLiteral("sellerFinanceBilledItem"));
    row->setProperty(kFinanceTransactionIndex, int(i));
    row->installEventFilter(this);
    row->setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->addWidget(new KivoIconLabel(QStringLiteral("receipt"), 22, KivoColor::mutedText(), row));
    auto* texts = new QVBoxLayout;
    const QString description = transaction.description.value_or(QString());
    // A row without a description gets a dash, so its title line is never empty.
    auto* titleLabel = financeLabel(description.isEmpty() ? QStringLiteral("-") : description, KivoRole::bodyText, row, 700);
    titleLabel->setObjectName(QStringLiteral("sellerFinanceBilledItemTitle"));
    texts->addWidget(titleLabel);
    texts->addWidget(financeLabel(isolateLeftToRight(transaction.date), KivoRole::mutedText, row));
    line->addLayout(texts, 1);
    auto* amount = financeLabel(sellerMoneyRun(transaction.amount, ar), KivoRole::strongText, row, 800);
    amount->setObjectName(QStringLiteral("sellerFinanceBilledItemAmount"));
    line->addWidget(amount);
    line->addWidget(new KivoIconLabel(QStringLiteral("open_in_new"), 18, KivoColor::mutedText(), row));
    billedColumn->addWidget(row);
  }
  column->addWidget(billed);
  return monthly;
}

// Takes the movement by value so that it belongs to the coroutine while the sheet is open. The
// content is built completely before the single await, and no member is used after it, so no guard
// is needed here.
QCoro::Task<void> SellerFinanceScreen::showTransactionDetails(SellerWalletTransaction transaction) {
  const bool ar = arabic();
  const bool credit = transaction.type.toLower() == QLatin1String("credit");
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("sellerFinanceDetails"));
  // The content is created without a parent and so inherits nothing from the screen. Direction and
  // locale are copied by hand, or an Arabic screen could open a sheet laid out left to right.
  content->setLayoutDirection(layoutDirection());
  content->setLocale(locale());
  auto* outer = new QVBoxLayout(content);
  outer->setContentsMargins(20, 8, 20, 20);
  auto* heading = financeLabel(text("Transaction details", "تفاصيل المعاملة"), KivoRole::strongText, content, 900);
  outer->addWidget(heading);
  auto* scroll = new QScrollArea(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* lines = new QWidget(scroll);
  auto* column = new QVBoxLayout(lines);
  column->setContentsMargins(0, 0, 0, 0);
  // Skips a line whose value is blank. financeDetailValue() returns a blank for a missing or null
  // key, so a movement without a delivery mode simply has no such line, and the calls below need
  // no tests of their own.
  const auto add = [&](const char* english, const char* arabicText, const QString& value) {
    if (value.trimmed().isEmpty()) return;
    column->addWidget(financeDetailLine(text(english, arabicText), value, lines));
  };
  const QString description = transaction.description.value_or(QString()).trimmed();
  add("Transaction type", "نوع المعاملة", credit ? text("Credit", "إيداع") : text("Debit", "خصم"));
  // Unsigned, unlike on the card: the type line above already tells credit from debit.
  add("Amount", "المبلغ", sellerMoneyRun(transaction.amount, ar));
  add("Status", "الحالة", sellerFinanceStatusText(transaction.status, ar));
  add("Description", "الوصف", description.isEmpty() ? QStringLiteral("-") : description);
  add("Date", "التاريخ", transaction.date);
  const Json& details = transaction.details;
  add("Order", "رقم الطلب", financeDetailValue(details, "order_number"));
  add("Payment method", "طريقة الدفع", financeDetailValue(details, "payment_method"));
  add("Payment status", "حالة الدفع", financeDetailValue(details, "payment_status"));
  add("Delivery mode", "نوع التوصيل", financeDetailValue(details, "delivery_mode"));
  add("Invoice month", "شهر الفاتورة", financeDetailValue(details, "invoice_month"));
  add("Invoice status", "حالة الفاتورة", financeDetailValue(details, "invoice_status"));
  struct MoneyLine {
    const char* english;
    const char* arabicText;
    const char* key;
  };
  const MoneyLine money[] = {
      {"Subtotal", "الإجمالي الفرعي", "subtotal"},
      {"Delivery fee", "رسوم التوصيل", "delivery_fee"},
      {"Customer total", "إجمالي العميل", "customer_total"},
      {"Seller commission", "عمولة المتجر", "seller_fee"},
      {"Delivery platform fee", "رسوم منصة التوصيل", "delivery_platform_fee"},
      {"Seller payout", "مستحقات المتجر", "seller_payout"},
      {"Delivery payout", "مستحقات التوصيل", "delivery_payout"},
      {"Platform take", "نصيب المنصة", "admin_take"},
  };
  for (const MoneyLine& line : money) {
    // The key is tested first because financeDetailNumber() returns 0 for a missing one, which
    // would list a zero amount for a figure the service did not send. A figure sent as 0 is still
    // listed.
    if (!json::has(details, line.key)) continue;
    add(line.english, line.arabicText, sellerMoneyRun(financeDetailNumber(details, line.key), ar));
  }
  if (transaction.grossSales > 0) {
    add("Related gross sales", "إجمالي المبيعات المرتبطة", sellerMoneyRun(transaction.grossSales, ar));
  }
  column->addStretch(1);
  scroll->setWidget(lines);
  outer->addWidget(scroll, 1);
  KivoBottomSheetOptions sheet;
  sheet.heightFraction = 1.0;
  co_await KivoBottomSheet::present(this, content, sheet);
}

// Runs one top-up from dialog to result: ask for the options, mark the screen busy, pay or send
// the request, then report. The busy flag is set only once the dialog has returned options, so
// cancelling changes nothing on the screen.
QCoro::Task<void> SellerFinanceScreen::requestTopup() {
  if (m_busy) co_return;
  QPointer<SellerFinanceScreen> guard(this);
  // A local copy lives in the coroutine and stays valid while the dialog is awaited, whatever
  // happens to the screen.
  TopupPaymentInstructions instructions = m_deps.instructions;
  std::optional<TopupOptions> options = co_await promptTopupOptions(this, instructions, clock());
  // The busy flag is tested again because it was still false while the dialog was open, so another
  // request may have started meanwhile. The first one confirmed goes ahead and the other ends
  // here.
  if (!guard || !options || m_busy) co_return;
  m_busy = true;
  render();
  // The exception is kept rather than handled in the catch block, so success and failure share the
  // guard test and the reset of m_busy below.
  std::exception_ptr failure;
  try {
    // Only "card" goes through the payment sheet. Other methods send the amount with the receipt,
    // reference and note as one request.
    if (options->method == QLatin1String("card")) {
      TopupOptions card = *options;
      co_await runCardTopup(std::move(card));
    } else {
      // Thrown inside the try block, so a missing client ends like any other failure: m_busy is
      // reset and a message is shown.
      if (!m_deps.http) throw std::runtime_error("no service client");
      SellerFinanceRepository repository(*m_deps.http);
      co_await repository.requestWalletTopup(options->amount, options->method, options->receipt, options->reference, options->note);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Must come before render() or refresh(), since the buttons they build read the flag.
  m_busy = false;
  if (failure) {
    showSnack(topupFailureText(failure, arabic()));
    // A failure has to redraw by itself to enable the buttons again; after a success, refresh()
    // does that and also fetches the new balance.
    render();
  } else {
    showSnack(text("Top up completed.", "تم الشحن بنجاح."));
    runDetached(refresh());
  }
  // Sent after both outcomes. After a success the reload runs detached, so it may still be under
  // way when the signal is received.
  emit topupFinished();
}

// The service first opens the payment, the sheet collects it, and the service then confirms it by
// its intent id. Errors are thrown on to requestTopup(). Members are read only before the first
// await, so the later steps do not touch the screen; the client and the payment SDK they refer to
// must outlive the flow.
QCoro::Task<void> SellerFinanceScreen::runCardTopup(TopupOptions options) {
  if (!m_deps.http) throw std::runtime_error("no service client");
  SellerFinanceRepository repository(*m_deps.http);
  const QString fallbackKey = m_deps.fallbackPublishableKey;
  CardPaymentSdk& sdk = m_deps.cardPayment ? *m_deps.cardPayment : CardPaymentSdk::instance();
  const seller_finance::WalletTopupInitPayload init =
      co_await repository.startCardTopup(options.amount, options.receipt, options.reference, options.note);
  // The key sent by the service wins. The configured one is used only when the service's is blank
  // after trimming.
  QString key = init.publishableKey.trimmed();
  if (key.isEmpty()) key = fallbackKey.trimmed();
  const QString secret = init.clientSecret.trimmed();
  const QString intent = init.paymentIntentId.trimmed();
  // The intent id is needed only for the confirmation at the end, but it is tested before the
  // sheet opens, so no payment is collected that could not then be confirmed.
  if (key.isEmpty() || secret.isEmpty() || intent.isEmpty()) throw CardTopupNotConfigured();
  std::optional<QString> current;
  try {
    // The SDK throws when it holds no key; the value then stays empty, which leads to the key
    // being set below.
    current = sdk.publishableKey();
  } catch (const CardPaymentConfigError&) {
    // The sheet holds no key yet.
  }
  std::exception_ptr sheetFailure;
  try {
    // Settings are applied only when the key changes, so a second top-up with the same key goes
    // straight to the sheet.
    if (!current || *current != key) {
      sdk.setPublishableKey(key);
      co_await sdk.applySettings();
    }
    CardPaymentSheetParams params;
    params.paymentIntentClientSecret = init.clientSecret;
    params.merchantDisplayName = QStringLiteral("Brevant Kivo");
    params.customFlow = false;
    params.allowsDelayedPaymentMethods = false;
    co_await sdk.initPaymentSheet(params);
    // The sheet must be initialised with the client secret before it is presented. A return
    // without an exception counts as paid; anything thrown skips the confirmation.
    co_await sdk.presentPaymentSheet();
  } catch (const CardPaymentError& error) {
    // An error with a message is kept as it is, so that its own text reaches the user. One with a
    // missing or empty message becomes CardSheetFailure, which topupFailureText() words as
    // "Payment failed".
    sheetFailure = error.message().value_or(QString()).isEmpty() ? std::make_exception_ptr(CardSheetFailure())
                                                                 : std::current_exception();
  } catch (...) {
    // Other exceptions from the sheet are replaced as well, so they read as a failed payment and
    // not as a network or unexpected error.
    sheetFailure = std::make_exception_ptr(CardSheetFailure());
  }
  // Leaves before the confirmation, so the service is never asked to confirm a payment the sheet
  // did not complete.
  if (sheetFailure) std::rethrow_exception(sheetFailure);
  // Outside the try block above, so an error here keeps its type and the user sees the service's
  // own message instead of a sheet failure.
  co_await repository.confirmCardTopup(intent);
}

}  // namespace kivo
