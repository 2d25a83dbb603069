/*
 * Shows the customer's reward points with cards for the balance, the app rating task, the invite
 * link, the free delivery coupon and the points history. The first show starts a load, and the
 * page's refresh action starts further ones; refresh() fetches the data into m_rewards and
 * render() rebuilds the whole column from it. Claiming and redeeming follow one path: check the
 * conditions, set a busy flag, call the repository, reload, clear the flag and draw again. The
 * rating claim also needs the store to have been opened first and a wait to have run out, counted
 * down by a one-second timer. Coroutines here can outlive the widget, so they hold a QPointer to
 * it and test that after suspending, before touching members.
 */
#include "features/customer/presentation/account/rewards_screen.h"

#include "core/theme/kivo_role.h"

#include "features/customer/presentation/account/account_card_parts.h"

#include "core/network/frontend_origin.h"
#include "core/platform/share_sheet.h"
#include "core/platform/url_launcher.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/data/referral_code_store.h"
#include "features/customer/presentation/customer_shared/customer_page.h"

#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

namespace {

using namespace std::chrono_literals;

// Builds a button without a parent; the layout the caller adds it to takes it into the widget
// tree. An empty icon name leaves the button without an icon, and only outlined buttons get a role
// here.
QPushButton* rewardsButton(const QString& text, const QString& name, const QString& icon, bool outlined,
                           const QColor& iconColor) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setMinimumHeight(42);
  button->setCursor(Qt::PointingHandCursor);
  if (!icon.isEmpty()) button->setIcon(iconFor(icon, 18, iconColor));
  if (outlined) setRole(button, KivoRole::outlinedButton);
  return button;
}

// Takes the digits after the first "#" that is directly followed by a digit, so "Order #1042"
// gives "1042". Without such a match the result is an empty string, which historyTitle() reads as
// no known order.
QString extractOrderId(const QString& description) {
  static const QRegularExpression pattern(QStringLiteral("#(\\d+)"));
  const QRegularExpressionMatch match = pattern.match(description);
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

// Builds the page around an empty content column and draws it once, without starting any request.
// Loading waits for the first showEvent(), so a screen that is built but not yet shown costs no
// network call.
RewardsScreen::RewardsScreen(RewardsScreenDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("rewardsScreen"));
  m_content = new QWidget;
  m_content->setObjectName(QStringLiteral("rewardsContent"));
  m_contentLayout = new QVBoxLayout(m_content);
  m_contentLayout->setContentsMargins(0, 0, 0, 0);
  m_contentLayout->setSpacing(12);
  CustomerPageOptions options;
  options.title = text("Rewards", "المكافآت");
  options.subtitle = text("Your points, invite link, and redeemable discounts.", "نقاطك، رابط دعوتك، والخصومات المتاحة.");
  options.content = m_content;
  // The page keeps this callback, so it goes through a QPointer and does nothing once the screen
  // is gone.
  QPointer<RewardsScreen> self(this);
  options.refresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  m_page = new CustomerPage(std::move(options), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_page);
  render();
}

RewardsScreen::~RewardsScreen() = default;

// The injected clock drives the rating wait, its timer and the snack bars alike, so replacing it
// moves all of them together. Without one the system clock is used.
TimeSource& RewardsScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// The literals are read as UTF-8, which the Arabic ones need. The choice of language is made for
// this widget at the time of the call, so text already placed in a label doesn't follow a later
// language change by itself.
QString RewardsScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

void RewardsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Hiding the screen and showing it again doesn't reload; m_started is never set back here, so
  // later loads come from the page's refresh, a claim or a redemption.
  if (m_started) return;
  m_started = true;
  runDetached(refresh());
}

void RewardsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event can arrive while the constructor is still running, before m_page is set, hence the
  // null test.
  if (event->type() != QEvent::LocaleChange || !m_page) return;
  // The title and subtitle were handed to the page once as plain strings, so they are looked up by
  // object name and set again. The cards need no such care because render() builds them anew with
  // the current language.
  if (auto* title = m_page->findChild<QLabel*>(QStringLiteral("customerPageTitle"))) title->setText(text("Rewards", "المكافآت"));
  if (auto* subtitle = m_page->findChild<QLabel*>(QStringLiteral("customerPageSubtitle"))) {
    subtitle->setText(text("Your points, invite link, and redeemable discounts.", "نقاطك، رابط دعوتك، والخصومات المتاحة."));
  }
  render();
}

// Reports a stored referral code, if there is one, and then fetches the rewards into m_rewards. A
// failed report is swallowed and the fetch still runs; a failed fetch, or having no HTTP client,
// throws to refresh(), which shows the failure card.
QCoro::Task<void> RewardsScreen::loadWithInstallMarker() {
  QPointer<RewardsScreen> self(this);
  if (!m_deps.http) throw std::runtime_error("no service");
  // Copied into the coroutine's own frame so the calls below don't have to read it through a
  // widget that may have been deleted during a wait.
  KivoHttpClient* http = m_deps.http;
  // The read and clear hooks are tested separately. Set both or neither, or a code would be read
  // from one place and cleared in another.
  const QString code = m_deps.readReferralCode ? m_deps.readReferralCode() : ReferralCodeStore().read();
  if (!code.isEmpty()) {
    try {
      CustomerRewardsRepository marker(*http);
      const QString platform = QStringLiteral("windows");
      co_await marker.markReferralInstall(platform, code);
      // The code is cleared only after the report has succeeded, so a reported code isn't sent
      // again with the next load. If the screen has gone by then, the code stays stored.
      if (self) {
        if (m_deps.clearReferralCode) {
          m_deps.clearReferralCode();
        } else {
          ReferralCodeStore().clear();
        }
      }
    } catch (...) {
      // The code stays stored and goes out with the next load.
    }
  }
  // Without a screen there is nothing to put the rewards in, so the fetch is skipped. It starts
  // only after the report has ended, so the figures are asked for after the code was sent.
  if (!self) co_return;
  CustomerRewardsRepository repository(*http);
  CustomerRewards rewards = co_await repository.fetchRewards();
  if (self) m_rewards = std::move(rewards);
}

// Runs one load and draws its outcome. Earlier rewards stay on display meanwhile, since render()
// shows the spinner only while m_rewards is empty. The failure is thrown on to whoever awaits
// this, so a claim or redemption sees a failed reload as well.
QCoro::Task<void> RewardsScreen::refresh() {
  QPointer<RewardsScreen> self(this);
  // Marks this load as the newest. If load 1 is still running when load 2 starts, load 1 ends with
  // 1 != 2 and returns without drawing, signalling or throwing; load 2 settles the state.
  const quint64 generation = ++m_generation;
  m_state = BodyState::loading;
  render();
  std::exception_ptr failure;
  try {
    co_await loadWithInstallMarker();
  } catch (...) {
    // Kept instead of thrown at once, because the state, the redraw and the signal below must come
    // first.
    failure = std::current_exception();
  }
  // self has to be tested first: m_generation is a member and can't be read once the widget is
  // gone.
  if (!self || generation != m_generation) co_return;
  m_state = failure ? BodyState::failed : BodyState::shown;
  render();
  emit loadFinished();
  // From the signal on, only locals are used, so a slot that deletes the screen does no harm to
  // this line.
  if (failure) std::rethrow_exception(failure);
}

// Builds the link from the backend's address and the trimmed referral code. The path of the
// guessed base is replaced, not extended, and its query and fragment are dropped: code "AB12"
// gives the path "/invite/AB12". Without rewards or a code the path ends at "/invite/", which is
// why inviteCard() disables its buttons then.
QString RewardsScreen::inviteLink() const {
  const QString code = m_rewards ? m_rewards->referralCode.trimmed() : QString();
  QUrl link = guessFrontendBaseUri(m_deps.backendBaseUri);
  link.setQuery(QString());
  link.setFragment(QString());
  link.setPath(QStringLiteral("/invite/") + code);
  return link.toString();
}

// Gives the full wait while the store has not been opened, otherwise what is left of it, never
// below zero. Opened 10 seconds ago, it gives kRatingWait less 10 seconds.
std::chrono::milliseconds RewardsScreen::ratingClaimRemaining() const {
  if (!m_ratingOpenedAtMs) return kRatingWait;
  const qint64 left = std::chrono::milliseconds(kRatingWait).count() - (time().nowMs() - *m_ratingOpenedAtMs);
  return std::chrono::milliseconds(std::max<qint64>(0, left));
}

// Both parts matter: the store must have been opened and the wait must be down to exactly zero.
// The button and claimAppRatingTask() both rely on this test.
bool RewardsScreen::canClaimAppRating() const { return m_ratingOpenedAtMs && ratingClaimRemaining() == 0ms; }

// Opens the store page and starts the wait only if the opening is reported as successful. An empty
// address does nothing. An openUrl hook replaces both the check and the launch of the URL
// launcher.
QCoro::Task<void> RewardsScreen::openRatingStore() {
  QPointer<RewardsScreen> self(this);
  const QString url = m_deps.ratingUrl.trimmed();
  if (url.isEmpty()) co_return;
  bool opened = false;
  if (m_deps.openUrl) {
    opened = co_await m_deps.openUrl(url);
  } else if (co_await canLaunchUrl(url)) {
    opened = co_await launchUrl(url, UrlLaunchMode::externalApplication);
  }
  if (!self || !opened) co_return;
  markRatingStoreOpened();
}

// Starts the wait from now. Opening the store again moves the start forward, so the full wait runs
// anew, and the previous timer is dropped before a new one is made.
void RewardsScreen::markRatingStoreOpened() {
  m_ratingOpenedAtMs = time().nowMs();
  m_tick.reset();
  QPointer<RewardsScreen> self(this);
  m_tick = time().createTimer(true, [self] {
    if (!self) return;
    // On the tick that finds nothing left the timer stops, and the redraw after it still runs,
    // which is what turns the button on.
    if (self->ratingClaimRemaining() == 0ms && self->m_tick) self->m_tick->stop();
    self->renderClaimButton();
  });
  m_tick->start(1s);
  renderClaimButton();
}

// Updates the claim button in place, so a tick doesn't rebuild the column every second. It does
// nothing while no button exists, as on the failure card or when the task carries no points.
void RewardsScreen::renderClaimButton() {
  if (!m_claim || !m_rewards) return;
  const CustomerRewards& r = *m_rewards;
  QString label;
  if (r.appRatingTaskCompleted) {
    label = text("Done", "تمت");
  } else if (!m_ratingOpenedAtMs) {
    label = text("Open rating first", "افتح التقييم أولا");
  } else {
    // Whole seconds, rounded down, of the wait just after now: the second under way counts as
    // begun, so right after the opening it reads 44 and during the last second "Claim points".
    const qint64 left = ratingClaimRemaining().count();
    // With 45000 ms left this gives 44, with 1001 ms it gives 1, and with 1000 ms or less it gives
    // 0.
    const qint64 seconds = left > 0 ? (left - 1) / 1000 : 0;
    label = seconds < 1 ? text("Claim points", "استلام النقاط")
                        : text("Wait ", "انتظر ") + QString::number(seconds) + text("s", "ث");
  }
  m_claim->setText(m_claiming ? QString() : label);
  // The label already reads "Claim points" during the last second, but the button stays disabled
  // until the remaining time is zero.
  m_claim->setEnabled(!m_claiming && !r.appRatingTaskCompleted && canClaimAppRating());
}

// Claims the rating points once the wait is over. The conditions are checked again here because
// the button's state is only as fresh as its last redraw; m_claiming turns away a second click
// while a claim runs.
QCoro::Task<void> RewardsScreen::claimAppRatingTask() {
  if (m_claiming || !m_rewards || m_rewards->appRatingTaskCompleted || m_rewards->appRatingTaskPoints <= 0 ||
      !canClaimAppRating() || !m_deps.http) {
    co_return;
  }
  QPointer<RewardsScreen> self(this);
  m_claiming = true;
  // Draws the button with its spinner. The flag stays set through the reload below, so the redraws
  // made by refresh() keep the spinner too.
  render();
  bool ok = false;
  try {
    CustomerRewardsRepository repository(*m_deps.http);
    co_await repository.claimAppRatingTask();
    if (self) {
      showKivoSnackBar(this, text("Rating task points added.", "تم إضافة نقاط مهمة التقييم."), std::nullopt, {}, 3s,
                       KivoSnackBarTone::success, time());
      co_await refresh();
    }
    ok = true;
  } catch (...) {
  }
  if (!self) co_return;
  if (!ok) {
    showKivoSnackBar(this, text("Could not claim rating task points right now.", "تعذر استلام نقاط مهمة التقييم الآن."),
                     std::nullopt, {}, 3s, KivoSnackBarTone::error, time());
  }
  // Reached after success and failure alike, so the button can't stay locked; the redraw then
  // removes the spinner.
  m_claiming = false;
  render();
}

// Trades points for a coupon in the same steps as the rating claim, with m_redeeming as its own
// flag. A balance equal to the cost is enough: 400 points against a cost of 400 pass, 399 do not.
QCoro::Task<void> RewardsScreen::redeemFreeDelivery() {
  if (m_redeeming || !m_rewards || m_rewards->pointsBalance < m_rewards->freeDeliveryPoints || !m_deps.http) co_return;
  QPointer<RewardsScreen> self(this);
  m_redeeming = true;
  render();
  bool ok = false;
  try {
    CustomerRewardsRepository repository(*m_deps.http);
    co_await repository.redeemFreeDelivery();
    if (self) {
      showKivoSnackBar(this, text("Free delivery coupon redeemed.", "تم تبديل النقاط بكوبون توصيل مجاني."), std::nullopt,
                       {}, 3s, KivoSnackBarTone::success, time());
      co_await refresh();
    }
    ok = true;
  } catch (...) {
  }
  if (!self) co_return;
  if (!ok) {
    showKivoSnackBar(this, text("Could not redeem points right now.", "تعذر تبديل النقاط الآن."), std::nullopt, {}, 3s,
                     KivoSnackBarTone::error, time());
  }
  m_redeeming = false;
  render();
}

// Gives the line for a history entry. Outside Arabic it is the entry's description, or its type
// when the description is empty. In Arabic the known types have fixed wording, and an unknown type
// falls back to that same text.
QString RewardsScreen::historyTitle(const CustomerRewardTransaction& entry, bool arabic) {
  const QString fallback = entry.description.isEmpty() ? entry.type : entry.description;
  if (!arabic) return fallback;
  QString order = entry.orderId.trimmed();
  // The entry's own order number wins; the description is searched only when that is blank. With
  // neither, the wording without a number is used.
  if (order.isEmpty()) order = extractOrderId(entry.description);
  const QString type = entry.type.trimmed();
  const QString description = entry.description.trimmed();
  if (type == QLatin1String("order_earned")) {
    return order.isEmpty() ? QStringLiteral("نقاط مكتسبة من طلب") : QStringLiteral("نقاط مكتسبة من الطلب #") + order;
  }
  if (type == QLatin1String("app_rating_task")) return QStringLiteral("مكافأة تقييم التطبيق");
  if (type == QLatin1String("referral_earned")) return QStringLiteral("مكافأة دعوة صديق");
  if (type == QLatin1String("referral_signup_bonus")) return QStringLiteral("بونص التسجيل برابط دعوة");
  if (type == QLatin1String("free_delivery_redeemed")) return QStringLiteral("استبدال نقاط بكوبون توصيل مجاني");
  // For the two admin types a description that isn't blank is shown as it stands, and the fixed
  // wording only fills the gap.
  if (type == QLatin1String("admin_credit")) return description.isEmpty() ? QStringLiteral("إضافة نقاط من الإدارة") : description;
  if (type == QLatin1String("admin_debit")) return description.isEmpty() ? QStringLiteral("خصم نقاط من الإدارة") : description;
  return fallback;
}

// Rebuilds the column from m_state, m_rewards and the busy flags. A failure hides rewards loaded
// earlier, and the spinner shows only before the first successful load. Labels and buttons don't
// survive this call, so keep no pointers to them across it.
void RewardsScreen::render() {
  // Must be cleared before the column is emptied: the early returns below build no claim button,
  // and a timer tick would otherwise reach the old one.
  m_claim = nullptr;
  clearAccountColumn(m_contentLayout);
  const KivoTheme theme = themeFor(this);
  if (m_state == BodyState::failed) {
    auto* card = new GlassCard;
    card->setObjectName(QStringLiteral("rewardsFailureCard"));
    auto* column = new QVBoxLayout(card->content());
    QLabel* message = accountLabel(text("Could not load rewards. Pull to refresh.", "تعذر تحميل المكافآت. اسحب للتحديث."),
                                   QStringLiteral("rewardsFailure"));
    setRole(message, KivoRole::errorText);
    column->addWidget(message);
    m_contentLayout->addWidget(card);
    return;
  }
  if (!m_rewards) {
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary());
    spinner->setObjectName(QStringLiteral("rewardsSpinner"));
    m_contentLayout->addWidget(spinner, 0, Qt::AlignCenter);
    return;
  }
  const CustomerRewards& r = *m_rewards;
  m_contentLayout->addWidget(pointsCard(r));
  if (r.appRatingTaskPoints > 0) m_contentLayout->addWidget(ratingCard(r));
  m_contentLayout->addWidget(inviteCard(r));
  m_contentLayout->addWidget(freeDeliveryCard(r));
  addHistory(r);
  // The claim button is created without text and enabled, so its label and state have to be set
  // after the cards are built.
  renderClaimButton();
}

QWidget* RewardsScreen::pointsCard(const CustomerRewards& r) {
  const KivoTheme theme = themeFor(this);
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("rewardsPointsCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setSpacing(8);
  column->addLayout(accountHeading(QStringLiteral("card_giftcard"), theme.scheme.primary, text("Points balance", "رصيد النقاط")));
  QLabel* balance = accountLabel(QString::number(r.pointsBalance), QStringLiteral("rewardsBalance"), true, 2.0);
  QFont font = balance->font();
  font.setWeight(QFont::Black);
  balance->setFont(font);
  column->addWidget(balance);
  // The share of the coupon's cost that the balance covers, held between 0 and 1. A cost of zero
  // or less gives 0 and avoids the division.
  const double progress =
      r.freeDeliveryPoints > 0 ? std::clamp(double(r.pointsBalance) / double(r.freeDeliveryPoints), 0.0, 1.0) : 0.0;
  auto* bar = new QProgressBar;
  bar->setObjectName(QStringLiteral("rewardsProgress"));
  bar->setRange(0, 1000);
  // The bar runs in thousandths, rounded to the nearest: 150 of 400 points is 0.375 and sets 375.
  bar->setValue(int(progress * 1000 + 0.5));
  bar->setTextVisible(false);
  bar->setFixedHeight(8);
  column->addWidget(bar);
  // A negative cost counts as 0: nothing is missing.
  const std::int64_t cost = std::max<std::int64_t>(0, r.freeDeliveryPoints);
  // The points still missing, between 0 and the cost. With a cost of 400, a balance of 150 leaves
  // 250, a balance of 500 leaves 0, and a balance of -20 leaves 400 instead of 420.
  const std::int64_t left = std::clamp<std::int64_t>(cost - r.pointsBalance, 0, cost);
  const QString worth =
      formatFixedDecimals(r.pointsPerEgp > 0 ? double(r.pointsBalance) / double(r.pointsPerEgp) : 0.0, 2);
  QString line;
  if (left > 0) {
    line = prefersArabic(this) ? QStringLiteral("باقي ") + QString::number(left) +
                                     QStringLiteral(" نقطة على كوبون توصيل مجاني. القيمة الحالية تقريبا ") + worth +
                                     QStringLiteral(" جنيه خصم.")
                               : QString::number(left) +
                                     QStringLiteral(" points left for a free delivery coupon. Current value is about EGP ") +
                                     worth + QStringLiteral(" off.");
  } else {
    line = prefersArabic(this) ? QStringLiteral("رصيدك يكفي لاستبدال كوبون توصيل مجاني. القيمة الحالية تقريبا ") + worth +
                                     QStringLiteral(" جنيه خصم.")
                               : QStringLiteral("You have enough points for a free delivery coupon. Current value is about EGP ") +
                                     worth + QStringLiteral(" off.");
  }
  QLabel* summary = accountLabel(line, QStringLiteral("rewardsPointsLine"));
  setRole(summary, KivoRole::mutedText);
  column->addWidget(summary);
  return card;
}

// Builds the rating task card, which render() adds only when the task carries points. It also sets
// m_claim, whose label and enabled state are left to renderClaimButton().
QWidget* RewardsScreen::ratingCard(const CustomerRewards& r) {
  const KivoTheme theme = themeFor(this);
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("rewardsRatingCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setSpacing(10);
  column->addLayout(accountHeading(QStringLiteral("star"), QColor(0xF5, 0x9E, 0x0B), text("Rate the app task", "مهمة تقييم التطبيق")));
  const QString points = QString::number(r.appRatingTaskPoints);
  const QString line = r.appRatingTaskCompleted
                           ? text("You already claimed this task reward.", "تم استلام نقاط مهمة التقييم قبل كده.")
                           : (prefersArabic(this) ? QStringLiteral("قيّم Brevant Kivo على المتجر، وبعدها استلم ") + points +
                                                        QStringLiteral(" نقطة مرة واحدة.")
                                                  : QStringLiteral("Rate Brevant Kivo on the store, then claim ") + points +
                                                        QStringLiteral(" points once."));
  column->addWidget(accountLabel(line, QStringLiteral("rewardsRatingLine")));
  auto* buttons = new QHBoxLayout;
  QPushButton* open = rewardsButton(text("Open rating", "فتح التقييم"), QStringLiteral("rewardsOpenRating"),
                                    QStringLiteral("open_in_new"), true, theme.scheme.primary);
  connect(open, &QPushButton::clicked, this, [this] { runDetached(openRatingStore()); });
  m_claim = rewardsButton(QString(), QStringLiteral("rewardsClaimRating"), QStringLiteral("check"), false, QColor(Qt::white));
  // The spinner sits in a layout inside the button, which has no text meanwhile, so the two don't
  // overlap.
  if (m_claiming) {
    auto* spinnerRow = new QHBoxLayout(m_claim);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    spinnerRow->addWidget(new KivoSpinner(16, 2, QColor(Qt::white)), 0, Qt::AlignCenter);
  }
  connect(m_claim, &QPushButton::clicked, this, [this] { runDetached(claimAppRatingTask()); });
  buttons->addWidget(open, 1);
  buttons->addWidget(m_claim, 1);
  column->addLayout(buttons);
  return card;
}

QWidget* RewardsScreen::inviteCard(const CustomerRewards& r) {
  const KivoTheme theme = themeFor(this);
  const KivoColor muted = KivoColor::mutedText();
  const bool ar = prefersArabic(this);
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("rewardsInviteCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setSpacing(10);
  column->addLayout(accountHeading(QStringLiteral("link"), theme.scheme.primary, text("Invite link", "رابط الدعوة")));
  QLabel* intro = accountLabel(text("Share this link with a friend. When they open it and sign up, the invite is applied automatically.",
                                    "شارك الرابط مع صاحبك. لما يفتحه ويسجل، الدعوة هتتحفظ تلقائيا من غير ما يكتب كود."));
  setRole(intro, KivoRole::tintedText, muted);
  column->addWidget(intro);
  auto* metrics = new QHBoxLayout;
  // Invites that are no longer pending: 5 sign-ups with 2 pending give 3. Held at zero in case the
  // pending count is the larger one.
  const std::int64_t rewarded = std::max<std::int64_t>(0, r.referralInstallsCount - r.referralPendingOrdersCount);
  const struct {
    const char* name;
    const char* icon;
    QString label;
    std::int64_t figure;
  } tiles[] = {
      {"rewardsInstallsMetric", "download_done", text("Signed up from link", "سجلوا من رابطك"), r.referralInstallsCount},
      {"rewardsRewardedMetric", "verified", text("Rewarded invites", "دعوات اتحسبت"), rewarded},
  };
  for (const auto& tile : tiles) {
    auto* frame = new QFrame;
    frame->setObjectName(QString::fromLatin1(tile.name));
    frame->setFrameShape(QFrame::StyledPanel);
    setRole(frame, KivoRole::outlinedBox, KivoColor::divider(), {.radius = 12});
    auto* row = new QHBoxLayout(frame);
    auto* icon = new QLabel;
    icon->setPixmap(iconFor(QString::fromLatin1(tile.icon), 20, KivoColor::primary()).pixmap(20, 20));
    row->addWidget(icon);
    QLabel* label = accountLabel(tile.label);
    // Room for two lines of text plus 2 pixels, so a long caption can't make one tile much taller
    // than the other.
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
    row->addWidget(label, 1);
    QLabel* figure = accountLabel(QString::number(tile.figure), QString::fromLatin1(tile.name) + QStringLiteral("Figure"), true, 1.2);
    figure->setWordWrap(false);
    row->addWidget(figure);
    metrics->addWidget(frame, 1);
  }
  column->addLayout(metrics);
  const bool hasCode = !r.referralCode.trimmed().isEmpty();
  auto* buttons = new QHBoxLayout;
  QPushButton* copy = rewardsButton(text("Copy link", "نسخ الرابط"), QStringLiteral("rewardsCopyLink"), QStringLiteral("link"),
                                    true, theme.scheme.primary);
  QPushButton* share = rewardsButton(text("Share", "مشاركة"), QStringLiteral("rewardsShare"), QStringLiteral("share"), false,
                                     QColor(Qt::white));
  // Without a code the link would lead to no invite, so both buttons are off.
  copy->setEnabled(hasCode);
  share->setEnabled(hasCode);
  // The handlers capture only the screen, not r, and build the link when clicked, so they use the
  // rewards held at that moment.
  connect(copy, &QPushButton::clicked, this, [this] {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(inviteLink());
  });
  connect(share, &QPushButton::clicked, this, [this] {
    ShareContent content;
    content.text = text("Open my Brevant Kivo invite link and sign up through it:",
                        "افتح رابط دعوتي على Brevant Kivo وسجل حسابك من خلاله:") +
                   QLatin1Char('\n') + inviteLink();
    runDetached(ShareSheet::current().share(this, content));
  });
  buttons->addWidget(copy, 1);
  buttons->addWidget(share, 1);
  column->addLayout(buttons);
  const QString mine = QString::number(r.referralReferrerPoints);
  const QString theirs = QString::number(r.referralReferredPoints);
  QLabel* terms = accountLabel(
      ar ? QStringLiteral("لما صاحبك يفتح رابط الدعوة ويسجل حسابه، بتتحسب المكافأة تلقائيا: ") + mine +
               QStringLiteral(" نقطة لك و") + theirs + QStringLiteral(" نقطة لصاحبك.")
         : QStringLiteral("When a friend opens your invite link and signs up, rewards are applied automatically: ") + mine +
               QStringLiteral(" points for you and ") + theirs + QStringLiteral(" points for them."),
      QStringLiteral("rewardsInviteTerms"));
  setRole(terms, KivoRole::tintedText, muted);
  column->addWidget(terms);
  for (const CustomerReferralInstall& install : r.referralRecentInstalls) {
    auto* row = new QHBoxLayout;
    const bool done = install.isRewarded();
    auto* icon = new QLabel;
    icon->setPixmap(iconFor(done ? QStringLiteral("check_circle") : QStringLiteral("hourglass_top"), 20,
                            done ? QColor(0x16, 0xA3, 0x4A) : theme.scheme.primary)
                        .pixmap(20, 20));
    row->addWidget(icon);
    const QString name = install.name.trimmed();
    QLabel* nameLabel = accountLabel(name.isEmpty() ? text("New user", "مستخدم جديد") : inReadingDirection(this, name));
    nameLabel->setWordWrap(false);
    nameLabel->setObjectName(QStringLiteral("rewardsInstallName"));
    row->addWidget(nameLabel, 1);
    QLabel* status = accountLabel(done ? text("Rewarded", "اتحسبت") : text("Reviewing", "جاري المراجعة"),
                                  QStringLiteral("rewardsInstallStatus"));
    status->setWordWrap(false);
    setRole(status, KivoRole::tintedText, muted);
    row->addWidget(status);
    column->addLayout(row);
  }
  return card;
}

QWidget* RewardsScreen::freeDeliveryCard(const CustomerRewards& r) {
  const KivoTheme theme = themeFor(this);
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("rewardsFreeDeliveryCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setSpacing(8);
  column->addLayout(accountHeading(QStringLiteral("local_shipping"), theme.scheme.primary,
                                   text("Free delivery coupon", "كوبون توصيل مجاني")));
  const QString cost = QString::number(r.freeDeliveryPoints);
  column->addWidget(accountLabel(prefersArabic(this) ? QStringLiteral("بدل ") + cost +
                                                           QStringLiteral(" نقطة واحصل على طلب توصيل مجاني واحد.")
                                                     : QStringLiteral("Redeem ") + cost +
                                                           QStringLiteral(" points for one free delivery order.")));
  column->addWidget(accountLabel(text("Available coupons: ", "المتاح لديك: ") + QString::number(r.freeDeliveryOrdersRemaining),
                                 QStringLiteral("rewardsCoupons"), true));
  QPushButton* redeem = rewardsButton(m_redeeming ? QString() : text("Redeem free delivery", "استبدال بتوصيل مجاني"),
                                      QStringLiteral("rewardsRedeem"), QStringLiteral("redeem"), false, QColor(Qt::white));
  if (m_redeeming) {
    auto* spinnerRow = new QHBoxLayout(redeem);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    spinnerRow->addWidget(new KivoSpinner(16, 2, QColor(Qt::white)), 0, Qt::AlignCenter);
  }
  // The same balance test as in redeemFreeDelivery(), so an enabled button isn't turned away there
  // for lack of points.
  redeem->setEnabled(!m_redeeming && r.pointsBalance >= r.freeDeliveryPoints);
  connect(redeem, &QPushButton::clicked, this, [this] { runDetached(redeemFreeDelivery()); });
  column->addWidget(redeem);
  return card;
}

// Adds the heading and then a card for each entry, in the order the rewards hold them, or a single
// card saying there is no activity.
void RewardsScreen::addHistory(const CustomerRewards& r) {
  const KivoTheme theme = themeFor(this);
  m_contentLayout->addWidget(accountLabel(text("Points history", "سجل النقاط"), QStringLiteral("rewardsHistoryHeading"), true, 1.15));
  if (r.history.empty()) {
    auto* card = new GlassCard;
    card->setObjectName(QStringLiteral("rewardsHistoryEmpty"));
    auto* column = new QVBoxLayout(card->content());
    column->addWidget(accountLabel(text("No points activity yet.", "لسه مفيش حركات نقاط.")));
    m_contentLayout->addWidget(card);
    return;
  }
  const bool ar = prefersArabic(this);
  for (const CustomerRewardTransaction& entry : r.history) {
    auto* card = new GlassCard;
    card->setObjectName(QStringLiteral("rewardsHistoryEntry"));
    auto* row = new QHBoxLayout(card->content());
    const bool negative = entry.points < 0;
    auto* icon = new QLabel;
    icon->setObjectName(negative ? QStringLiteral("rewardsHistoryMinus") : QStringLiteral("rewardsHistoryPlus"));
    icon->setPixmap(iconFor(negative ? QStringLiteral("remove_circle") : QStringLiteral("add_circle"), 22,
                            negative ? theme.scheme.error : QColor(0x16, 0xA3, 0x4A))
                        .pixmap(22, 22));
    row->addWidget(icon);
    row->addWidget(accountLabel(inReadingDirection(this, historyTitle(entry, ar)), QStringLiteral("rewardsHistoryTitle")), 1);
    // A positive figure gets a plus sign here, while a negative one brings its own minus: 50 shows
    // "+50", -20 shows "-20". Zero shows "0" without a sign, though with the plus icon, as it
    // isn't negative.
    const QString figure = (entry.points >= 1 ? QStringLiteral("+") : QString()) + QString::number(entry.points);
    QLabel* points = accountLabel(ar ? latinRun(figure) : figure,
                                  QStringLiteral("rewardsHistoryPoints"), true);
    points->setWordWrap(false);
    row->addWidget(points);
    m_contentLayout->addWidget(card);
  }
  m_contentLayout->addStretch(1);
}

}  // namespace kivo
