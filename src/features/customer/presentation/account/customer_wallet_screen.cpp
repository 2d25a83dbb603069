/*
 * Loads the customer's wallet and shows it as a column of cards: balance, benefits, top-up
 * requests when there are some, and transactions. The first show starts refresh, which keeps the
 * reply in m_lastWallet and the phase in m_state; render then rebuilds the whole column from them.
 * Retry and the page's own refresh take the same path, and m_generation lets only the newest load
 * write its result. Language and palette changes also go through render, so the cards hold no
 * state of their own. A wallet once loaded stays on show even if a later load fails.
 */
#include "features/customer/presentation/account/customer_wallet_screen.h"

#include "core/theme/kivo_role.h"

#include "features/customer/presentation/account/account_card_parts.h"

#include "core/errors/format_app_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/presentation/customer_shared/customer_page.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace kivo {

namespace {

// A rounded label on a light tint of its colour, the text in a darker shade of it.
QLabel* walletChip(const QString& text, const QColor& color, const QString& name) {
  auto* chip = new QLabel(text);
  chip->setObjectName(name);
  // Keeps the base colour on the widget, since the look below holds only the tint and the darker
  // ink made from it.
  chip->setProperty("chipColor", color);
  // darker(140) divides the brightness by 1.4, which sets the text off from the tint behind it.
  setLook(chip, {.role = KivoRole::tintedBox,
                 .tint = KivoColor::fixed(color).at(0.14),
                 .ink = KivoColor::fixed(color.darker(140)),
                 .shape = {.radius = 10, .padding = QMargins(10, 3, 10, 3), .weight = 700}});
  return chip;
}

// An absent or invalid moment gives an empty string, which the cards take as the sign to leave the
// date line out. Others are shown in the device's time zone: 22:30 UTC reads 00:30 of the next day
// at UTC+2.
QString walletDate(const std::optional<QDateTime>& moment) {
  return moment && moment->isValid() ? moment->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

// Green marks credits and paid top-ups, red marks debits, refused top-ups and a restricted wallet,
// and orange marks top-ups still pending.
const QColor kWalletGreen(0x16, 0xA3, 0x4A);
const QColor kWalletRed(0xDC, 0x26, 0x26);
const QColor kWalletOrange(0xF5, 0x9E, 0x0B);

}  // namespace

// Two decimals, then the currency after a space: 25 gives "25.00 EGP".
QString CustomerWalletScreen::money(double amount, bool arabic) {
  return formatFixedDecimals(amount, 2) + (arabic ? QStringLiteral(" ج.م") : QStringLiteral(" EGP"));
}

CustomerWalletScreen::CustomerWalletScreen(CustomerWalletScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("customerWalletScreen"));
  // This widget and its layout stay for the life of the page; render only replaces what is inside
  // them.
  m_content = new QWidget;
  m_content->setObjectName(QStringLiteral("walletContent"));
  m_contentLayout = new QVBoxLayout(m_content);
  m_contentLayout->setContentsMargins(0, 0, 0, 0);
  m_contentLayout->setSpacing(12);
  m_support = new QPushButton;
  m_support->setObjectName(QStringLiteral("walletSupport"));
  setRole(m_support, KivoRole::outlinedButton);
  m_support->setCursor(Qt::PointingHandCursor);
  connect(m_support, &QPushButton::clicked, this, [this] {
    if (ScreenNavigator* nav = ScreenNavigator::of(this)) nav->push(QStringLiteral("/customer/tickets"));
  });
  m_headerTopup = new QPushButton;
  m_headerTopup->setObjectName(QStringLiteral("walletHeaderTopup"));
  m_headerTopup->setCursor(Qt::PointingHandCursor);
  // Stays disabled until a wallet has loaded, because openTopup needs the collection settings that
  // come with it.
  m_headerTopup->setEnabled(false);
  connect(m_headerTopup, &QPushButton::clicked, this, &CustomerWalletScreen::openTopup);
  CustomerPageOptions options;
  options.title = text("My Wallet", "محفظتي");
  options.subtitle = text("View your balance, request top-ups, and track transactions.",
                          "اعرف رصيدك، اشحن محفظتك، وتابع كل معاملات المشاوير والطلبات.");
  options.actions = {m_support, m_headerTopup};
  options.content = m_content;
  // The guarded pointer turns the page's refresh into a no-op once this screen is destroyed.
  QPointer<CustomerWalletScreen> self(this);
  options.refresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  m_page = new CustomerPage(std::move(options), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_page);
  // Needs m_page, where it looks up the title and subtitle labels, and both header buttons.
  applyHeaderTexts();
  render();
}

QString CustomerWalletScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

void CustomerWalletScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again whenever the screen reappears. The flag limits the automatic load to
  // the first one, and later shows keep the cards already built.
  if (m_started) return;
  m_started = true;
  runDetached(refresh());
}

void CustomerWalletScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The cards take their language and some of their colours when they are built, so rewriting the
  // header is not enough and the column is rendered again.
  if ((event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange) && m_page) {
    applyHeaderTexts();
    render();
  }
}

void CustomerWalletScreen::applyHeaderTexts() {
  const KivoTheme theme = themeFor(this);
  if (auto* title = m_page->findChild<QLabel*>(QStringLiteral("customerPageTitle"))) title->setText(text("My Wallet", "محفظتي"));
  if (auto* subtitle = m_page->findChild<QLabel*>(QStringLiteral("customerPageSubtitle"))) {
    subtitle->setText(text("View your balance, request top-ups, and track transactions.",
                           "اعرف رصيدك، اشحن محفظتك، وتابع كل معاملات المشاوير والطلبات."));
  }
  // In button text a doubled ampersand shows as one; a single one would mark a keyboard shortcut.
  m_support->setText(text("Complaints && Support", "الشكاوى والمتابعة"));
  m_support->setIcon(iconFor(QStringLiteral("support_agent"), 18, KivoColor::primary()));
  m_headerTopup->setText(text("Top Up", "شحن المحفظة"));
  m_headerTopup->setIcon(iconFor(QStringLiteral("add"), 18, QColor(Qt::white)));
}

void CustomerWalletScreen::openTopup() {
  // The header button is disabled without a wallet, but the callback itself may be unset, and the
  // button on the balance card uses this slot too.
  if (!m_lastWallet || !m_deps.openTopup) return;
  m_deps.openTopup(this, m_lastWallet->collectionSettings);
}

QCoro::Task<void> CustomerWalletScreen::refresh() {
  QPointer<CustomerWalletScreen> self(this);
  // Each load takes a new number. If load 1 is still waiting when load 2 sets m_generation to 2,
  // load 1 finds 1 != 2 on its return and leaves without storing, rendering or emitting
  // loadFinished.
  const quint64 generation = ++m_generation;
  m_state = BodyState::loading;
  // On the first load this shows the spinner; on a reload it draws the wallet already held.
  render();
  std::optional<CustomerWalletData> wallet;
  QString failure;
  try {
    // Thrown inside the try so that a missing client ends like a failed request, with a message
    // and a retry button.
    if (!m_deps.http) throw std::runtime_error("no service");
    CustomerWalletRepository repository(*m_deps.http);
    wallet = co_await repository.fetchWallet();
  } catch (...) {
    // std::current_exception refers to the exception being handled, so the text must be made
    // inside this catch. The screen may be gone by now, hence the test before it is passed on.
    failure = self ? formatAppError(self.data(), std::current_exception()) : QString();
  }
  if (!self || generation != m_generation) co_return;
  // A failed load leaves the previous wallet in place, so top-up stays enabled and the old cards
  // are drawn again.
  if (wallet) m_lastWallet = std::move(wallet);
  m_state = failure.isEmpty() ? BodyState::shown : BodyState::failed;
  m_failureText = failure;
  m_headerTopup->setEnabled(m_lastWallet.has_value());
  render();
  emit loadFinished();
}

void CustomerWalletScreen::render() {
  clearAccountColumn(m_contentLayout);
  const KivoTheme theme = themeFor(this);
  // The failure card and the spinner appear only while there is no wallet to show. With one held
  // from an earlier load, the cards below are drawn whatever the phase is.
  if (!m_lastWallet) {
    if (m_state == BodyState::failed) {
      auto* card = new GlassCard;
      card->setObjectName(QStringLiteral("walletFailureCard"));
      auto* column = new QVBoxLayout(card->content());
      QLabel* message = accountLabel(m_failureText, QStringLiteral("walletFailure"));
      message->setAlignment(Qt::AlignCenter);
      column->addWidget(message);
      auto* retry = new QPushButton(text("Retry", "إعادة المحاولة"));
      retry->setObjectName(QStringLiteral("walletRetry"));
      retry->setCursor(Qt::PointingHandCursor);
      connect(retry, &QPushButton::clicked, this, [this] { runDetached(refresh()); });
      column->addWidget(retry, 0, Qt::AlignCenter);
      m_contentLayout->addWidget(card);
    } else if (m_state == BodyState::loading) {
      auto* spinner = new KivoSpinner(32, 3, KivoColor::primary());
      spinner->setObjectName(QStringLiteral("walletSpinner"));
      m_contentLayout->addWidget(spinner, 0, Qt::AlignCenter);
    }
    return;
  }
  // Borrowed only while the cards are built; they copy what they need into labels, so replacing
  // the wallet later leaves no card pointing at old data.
  const CustomerWalletData& wallet = *m_lastWallet;
  m_contentLayout->addWidget(balanceCard(wallet));
  m_contentLayout->addWidget(benefitsCard());
  // Without top-ups the whole card is left out, whereas the transactions card is added regardless
  // and says so itself when it is empty.
  if (!wallet.topups.empty()) m_contentLayout->addWidget(topupsCard(wallet));
  m_contentLayout->addWidget(transactionsCard(wallet));
  // Takes up the spare height, so the cards keep to the top.
  m_contentLayout->addStretch(1);
}

QWidget* CustomerWalletScreen::balanceCard(const CustomerWalletData& wallet) {
  const KivoTheme theme = themeFor(this);
  const bool ar = prefersArabic(this);
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("walletBalanceCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setSpacing(10);
  auto* row = new QHBoxLayout;
  auto* icon = new QLabel;
  icon->setPixmap(iconFor(QStringLiteral("account_balance_wallet"), 28, KivoColor::primary()).pixmap(28, 28));
  row->addWidget(icon);
  auto* texts = new QVBoxLayout;
  QLabel* caption = accountLabel(text("Available Balance", "الرصيد المتاح حالياً"));
  setRole(caption, KivoRole::mutedText);
  texts->addWidget(caption);
  QLabel* balance = accountLabel(money(wallet.balance, ar), QStringLiteral("walletBalance"), true, 2.0);
  // Starts from the label's own font to keep the doubled size, and raises only the weight from
  // bold to black.
  QFont font = balance->font();
  font.setWeight(QFont::Black);
  balance->setFont(font);
  texts->addWidget(balance);
  row->addLayout(texts, 1);
  // isBlocked decides only whether this chip appears; the buttons below are built alike either
  // way.
  if (wallet.isBlocked) row->addWidget(walletChip(text("Restricted", "محفظة مقيدة"), kWalletRed, QStringLiteral("walletRestricted")), 0, Qt::AlignTop);
  column->addLayout(row);
  auto* buttons = new QHBoxLayout;
  auto* topup = new QPushButton(text("Top Up Wallet", "شحن المحفظة (إنستاباي / محفظة)"));
  topup->setObjectName(QStringLiteral("walletCardTopup"));
  topup->setMinimumHeight(42);
  topup->setCursor(Qt::PointingHandCursor);
  // Needs no enabling or disabling, because this card exists only when a wallet has loaded.
  connect(topup, &QPushButton::clicked, this, &CustomerWalletScreen::openTopup);
  auto* ride = new QPushButton(text("Book a Ride", "احجز مشوار الآن"));
  ride->setObjectName(QStringLiteral("walletBookRide"));
  setRole(ride, KivoRole::outlinedButton);
  ride->setMinimumHeight(42);
  ride->setCursor(Qt::PointingHandCursor);
  connect(ride, &QPushButton::clicked, this, [this] {
    if (ScreenNavigator* nav = ScreenNavigator::of(this)) nav->push(QStringLiteral("/customer/rides"));
  });
  buttons->addWidget(topup, 1);
  buttons->addWidget(ride, 1);
  column->addLayout(buttons);
  return card;
}

QWidget* CustomerWalletScreen::benefitsCard() {
  const KivoTheme theme = themeFor(this);
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("walletBenefitsCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setSpacing(6);
  column->addLayout(accountHeading(QStringLiteral("info"), theme.scheme.primary, text("Why pay with your Wallet?", "ما فائدة الدفع بالمحفظة؟")));
  // The language is picked as the card is built, so these lines follow a language change only
  // through the next render.
  const QString lines[] = {
      text("Pay cashlessly for rides and orders automatically upon completion.",
           "الدفع التلقائي لمشاويرك وطلباتك بدون الحاجة لكاش أو فكة عند الوصول."),
      text("Receive refunds and adjustments directly back to your wallet balance.",
           "استقبال أي مبالغ مستردة أو فرق إلغاء/خصم مباشرة في رصيدك."),
      text("Combine loyalty points discounts with wallet payment seamlessly.",
           "إمكانية استخدام خصم النقاط مع المحفظة في المشاوير بكل سهولة."),
  };
  for (const QString& line : lines) {
    QLabel* label = accountLabel(QStringLiteral("• ") + line);
    setRole(label, KivoRole::mutedText);
    column->addWidget(label);
  }
  return card;
}

QWidget* CustomerWalletScreen::topupsCard(const CustomerWalletData& wallet) {
  const KivoTheme theme = themeFor(this);
  const bool ar = prefersArabic(this);
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("walletTopupsCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setSpacing(10);
  column->addLayout(accountHeading(QStringLiteral("history"), theme.scheme.primary, text("Top-up Requests", "طلبات شحن الرصيد")));
  for (const CustomerWalletTopup& topup : wallet.topups) {
    auto* row = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    // English shows the provider code in capitals, "insta" as "INSTA". Arabic has names for two
    // codes and shows other codes as received.
    QString method = topup.provider.toUpper();
    if (ar) {
      method = topup.provider == QLatin1String("insta")    ? QStringLiteral("إنستاباي")
               : topup.provider == QLatin1String("wallet") ? QStringLiteral("محفظة إلكترونية")
                                                            : topup.provider;
    }
    texts->addWidget(accountLabel(money(topup.amount, ar) + QStringLiteral(" · ") + method, QStringLiteral("walletTopupLine"), true));
    const QString date = walletDate(topup.createdAt);
    if (!date.isEmpty()) {
      QLabel* dateLabel = accountLabel(date, QStringLiteral("walletTopupDate"));
      setRole(dateLabel, KivoRole::mutedText);
      texts->addWidget(dateLabel);
    }
    row->addLayout(texts, 1);
    const QString& status = topup.status;
    QLabel* chip = nullptr;
    // The comparison is exact and case-sensitive. Three failure statuses share the rejected chip,
    // and a status not listed here, an empty one included, shows as pending.
    if (status == QLatin1String("paid")) {
      chip = walletChip(text("Paid", "تم الشحن"), kWalletGreen, QStringLiteral("walletTopupStatus"));
    } else if (status == QLatin1String("failed") || status == QLatin1String("rejected") || status == QLatin1String("cancelled")) {
      chip = walletChip(text("Rejected", "مرفوض"), kWalletRed, QStringLiteral("walletTopupStatus"));
    } else {
      chip = walletChip(text("Pending", "قيد المراجعة"), kWalletOrange, QStringLiteral("walletTopupStatus"));
    }
    row->addWidget(chip, 0, Qt::AlignVCenter);
    column->addLayout(row);
  }
  return card;
}

QWidget* CustomerWalletScreen::transactionsCard(const CustomerWalletData& wallet) {
  const KivoTheme theme = themeFor(this);
  const bool ar = prefersArabic(this);
  const KivoColor muted = KivoColor::mutedText();
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("walletTransactionsCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setSpacing(10);
  column->addLayout(accountHeading(QStringLiteral("receipt_long"), theme.scheme.primary, text("Wallet Transactions", "سجل الحركات المالية")));
  // Returns early with the heading and one muted line, so the card is not left blank.
  if (wallet.transactions.empty()) {
    QLabel* empty = accountLabel(text("No wallet transactions recorded yet.", "لا توجد حركات مالية على المحفظة حتى الآن."),
                                QStringLiteral("walletNoTransactions"));
    setRole(empty, KivoRole::tintedText, muted);
    column->addWidget(empty);
    return card;
  }
  // Counts by index because the divider at the end of the loop must know the last entry: three
  // entries get two dividers.
  for (std::size_t i = 0; i < wallet.transactions.size(); ++i) {
    const CustomerWalletTransaction& entry = wallet.transactions[i];
    // A credit is 0 or more; an amount that is not a number counts as a debit.
    const bool credit = !std::isnan(entry.amount) && entry.amount >= 0;
    // The one credit flag decides the colour, the icon's name, the arrow and the plus sign, so
    // they cannot disagree within a row.
    const QColor color = credit ? kWalletGreen : kWalletRed;
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setObjectName(credit ? QStringLiteral("walletCreditIcon") : QStringLiteral("walletDebitIcon"));
    icon->setFixedSize(36, 36);
    icon->setAlignment(Qt::AlignCenter);
    // A radius of 18 is half of the fixed 36 pixel side, which makes the box a circle.
    setRole(icon, KivoRole::tintedBox, KivoColor::fixed(color).at(0.14), KivoShape{.radius = 18});
    icon->setPixmap(iconFor(credit ? QStringLiteral("arrow_downward") : QStringLiteral("arrow_upward"), 20, color).pixmap(20, 20));
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    // An empty description gives way to the transaction type. The text may be in another language
    // than the screen, so its direction is handled separately.
    texts->addWidget(accountLabel(inReadingDirection(this, entry.description.isEmpty() ? entry.transactionType : entry.description),
                                 QStringLiteral("walletTransactionTitle"), true));
    const QString date = walletDate(entry.createdAt);
    if (!date.isEmpty()) {
      QLabel* dateLabel = accountLabel(date, QStringLiteral("walletTransactionDate"));
      setRole(dateLabel, KivoRole::tintedText, muted);
      texts->addWidget(dateLabel);
    }
    row->addLayout(texts, 1);
    // The signed figure reads left to right inside Arabic: "+25.00 ج.م", not "25.00+".
    const QString figure = (credit ? QStringLiteral("+") : QString()) + formatFixedDecimals(entry.amount, 2);
    // Only credits get a sign added; the minus of a debit comes with the number. So 25 reads
    // "+25.00 EGP" and -12.5 reads "-12.50 EGP".
    QLabel* amount = accountLabel(ar ? latinRun(figure) + QStringLiteral(" ج.م") : figure + QStringLiteral(" EGP"),
                                 QStringLiteral("walletTransactionAmount"), true);
    // accountLabel turns wrapping on, but the figure must stay on one line beside the text column,
    // which takes the remaining width.
    amount->setWordWrap(false);
    // The design's green or red, made to read on the card in either theme.
    setRole(amount, KivoRole::tintedText, KivoColor::fixed(credit ? color.darker(130) : color));
    // Records the same colour that was passed to the role above, so the two expressions must
    // change together. Only the green is darkened, its brightness divided by 1.3.
    amount->setProperty("amountColor", credit ? color.darker(130) : color);
    row->addWidget(amount);
    column->addLayout(row);
    if (i + 1 < wallet.transactions.size()) {
      auto* divider = new QFrame;
      divider->setFixedHeight(1);
      setRole(divider, KivoRole::divider, KivoColor::divider());
      column->addWidget(divider);
    }
  }
  return card;
}

}  // namespace kivo
