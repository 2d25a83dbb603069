/*
 * Builds the wallet, rewards and recent-orders cards of a profile page, together with the rules
 * that turn order and reward data into texts, colours and progress. The rules are free functions
 * without widget state, and the cards call them while drawing. The rewards and orders cards keep a
 * copy of their last load and rebuild their contents from it whenever setLoad runs. Cancelling an
 * order also redraws through render, with m_cancelling holding the ids in flight, and a success
 * asks the owner for fresh data through the refresh callback.
 */
#include "features/customer/presentation/account/profile_cards.h"

#include "core/theme/kivo_role.h"

#include "core/l10n/order_status_labels.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/customer_orders_repository.h"
#include "features/customer/presentation/account/account_card_parts.h"
#include "features/customer/presentation/account/customer_wallet_screen.h"
#include "features/customer/presentation/customer_shared/customer_question.h"
#include "features/customer/presentation/orders/customer_order_rules.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

using namespace std::chrono_literals;

namespace {

const QColor kProfileGreen(0x16, 0xA3, 0x4A);
const QColor kProfileRed(0xDC, 0x26, 0x26);
const QColor kProfileOrange(0xF5, 0x9E, 0x0B);

QString profileCardText(const QWidget* widget, const char* english, const char* arabic) {
  return pickText(widget, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// The 52 x 52 tinted box with the card's icon.
QLabel* profileCardIconBox(const QString& icon) {
  auto* box = new KivoIconLabel(icon, 28, KivoColor::primary());
  box->setFixedSize(52, 52);
  box->setAlignment(Qt::AlignCenter);
  setRole(box, KivoRole::tintedBox, KivoColor::primary().at(0.12), KivoShape{.radius = 16});
  return box;
}

// The glyph is chosen once, when the label is built, so it points along the reading direction the
// context widget has at that moment.
QLabel* profileChevron(const QWidget* context) {
  const bool rtl = context && context->layoutDirection() == Qt::RightToLeft;
  return new KivoIconLabel(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 24, KivoColor::primary());
}

QLabel* profilePill(const QString& text, const KivoColor& textColor, const KivoColor& fill, const QString& name) {
  auto* pill = new QLabel(text);
  pill->setObjectName(name);
  pill->setTextFormat(Qt::PlainText);
  setLook(pill, KivoLook{.role = KivoRole::tintedBox, .tint = fill, .ink = textColor,
                         .shape = {.radius = 11, .padding = QMargins(10, 3, 10, 3), .weight = 700}});
  return pill;
}

// The fixed colour of a status, none for the ones drawn in the primary colour.
std::optional<QColor> recentOrderStatusOwnColor(const QString& displayStatus) {
  // The comparisons are exact, so callers pass a status that is already trimmed and lower-cased,
  // as recentOrderDisplayStatus returns it.
  if (displayStatus == QLatin1String("delivered")) return kProfileGreen;
  if (displayStatus == QLatin1String("cancelled") || displayStatus == QLatin1String("canceled")) return kProfileRed;
  if (displayStatus == QLatin1String("awaiting_payment")) return kProfileOrange;
  return std::nullopt;
}

// A missing value turns into an empty string, so it compares like a blank one and callers need no
// separate check.
QString normalized(const std::optional<QString>& value) { return value.value_or(QString()).trimmed().toLower(); }

}  // namespace

// ---- Rules --------------------------------------------------------------------------------------

QString recentOrderDisplayStatus(const CustomerOrderSummary& order) {
  const QString status = order.status.trimmed().toLower();
  // The two final statuses are settled before the payment is looked at; otherwise a cancelled card
  // order that was never paid would read as awaiting payment.
  if (status == QLatin1String("delivered") || status == QLatin1String("cancelled")) return status;
  // A missing payment status counts as unpaid. For example, " Pending" with method "Card" and no
  // payment status gives "awaiting_payment", while the same order with "paid" gives "pending".
  if (normalized(order.paymentMethod) == QLatin1String("card") && normalized(order.paymentStatus) != QLatin1String("paid")) {
    return QStringLiteral("awaiting_payment");
  }
  return status;
}

// Reads the order's own status because the shown one can hide progress: an unpaid card order whose
// status is "assigned_to_delivery" is shown as "awaiting_payment", yet it must not offer a cancel.
bool recentOrderCancellable(const CustomerOrderSummary& order) {
  const QString status = order.status.trimmed().toLower();
  return status == QLatin1String("pending") || status == QLatin1String("awaiting_payment");
}

// Works from the shown status, so an unpaid card order gets the awaiting-payment text even when
// its own status is "picked_up". The special wordings are tried first and whatever they don't
// match goes to orderStatusText.
QString recentOrderStatusLabel(const CustomerOrderSummary& order, bool arabic) {
  const QString key = recentOrderDisplayStatus(order).toLower();
  const bool pickup = order.fulfillmentType.trimmed().toLower() == QLatin1String("pickup");
  // Seller-managed delivery alone isn't enough: a driver name or phone must be filled in as well.
  // Until then the order keeps the plain status text.
  const bool storeDriver = order.deliveryManagementMode.trimmed().toLower() == QLatin1String("seller_managed") &&
                           (!order.driverName.value_or(QString()).trimmed().isEmpty() ||
                            !order.driverPhone.value_or(QString()).trimmed().isEmpty());
  const bool onTheWay = key == QLatin1String("picked_up") || key == QLatin1String("out_for_delivery");
  const auto pick = [arabic](const char* english, const char* arabicText) {
    return QString::fromUtf8(arabic ? arabicText : english);
  };
  // The store's own driver carrying the order reads differently from the platform's courier.
  if (!pickup && storeDriver && (onTheWay || key == QLatin1String("assigned_to_delivery"))) return pick("Out for delivery", "خرج للتوصيل");
  // The same status means different things by fulfilment: "picked_up" reads "Picked up" on a
  // pickup order, but "Out for delivery" when the store's own driver has it.
  if (pickup && key == QLatin1String("assigned_to_delivery")) return pick("Ready for pickup", "جاهز للاستلام");
  if (pickup && onTheWay) return pick("Picked up", "تم الاستلام");
  return orderStatusText(key, arabic);
}

KivoColor recentOrderStatusColor(const QString& displayStatus) {
  const std::optional<QColor> own = recentOrderStatusOwnColor(displayStatus);
  return own ? KivoColor::fixed(*own) : KivoColor::primary();
}

ProfileRewardsProgress ProfileRewardsProgress::of(const CustomerRewards& rewards) {
  const std::int64_t points = rewards.pointsBalance;
  // Both fallbacks keep the divisors below at 1 or more, so a zero or negative setting can't cause
  // a division by zero or flip the sign of the result.
  const std::int64_t threshold = rewards.freeDeliveryPoints < 1 ? 1000 : rewards.freeDeliveryPoints;
  const std::int64_t rate = rewards.pointsPerEgp <= 0 ? 100 : rewards.pointsPerEgp;
  ProfileRewardsProgress out;
  // With 250 points, a cost of 1000 and a rate of 100, progress is 0.25, remaining is 750 and
  // value is "2.50". With 1200 points the clamps give 1.0 and 0, while value still counts the
  // whole balance as "12.00".
  out.progress = std::clamp(static_cast<double>(points) / static_cast<double>(threshold), 0.0, 1.0);
  // The upper bound matters for a negative balance: -50 points against 1000 would leave 1050 to
  // go, and the clamp holds it at 1000.
  out.remaining = std::clamp<std::int64_t>(threshold - points, 0, threshold);
  out.value = formatFixedDecimals(static_cast<double>(points) / static_cast<double>(rate), 2);
  return out;
}

QString profileRewardsLine(const CustomerRewards& rewards, bool arabic) {
  const ProfileRewardsProgress progress = ProfileRewardsProgress::of(rewards);
  const QString remaining = QString::number(progress.remaining);
  // Remaining reaches 0 exactly when the balance covers the coupon's cost, so this test alone
  // chooses between the two sentences.
  if (progress.remaining > 0) {
    return arabic ? QStringLiteral("باقي ") + remaining + QStringLiteral(" نقطة على كوبون توصيل مجاني. القيمة الحالية تقريبا ") +
                        progress.value + QStringLiteral(" جنيه خصم.")
                  : remaining + QStringLiteral(" points left for a free delivery coupon. Current value is about EGP ") +
                        progress.value + QStringLiteral(" off.");
  }
  return arabic ? QStringLiteral("رصيدك يكفي لاستبدال كوبون توصيل مجاني. القيمة الحالية تقريبا ") + progress.value +
                      QStringLiteral(" جنيه خصم.")
                : QStringLiteral("You have enough points for a free delivery coupon. Current value is about EGP ") +
                      progress.value + QStringLiteral(" off.");
}

// ---- Tap card -----------------------------------------------------------------------------------

ProfileTapCard::ProfileTapCard(std::function<void()> onTap, QWidget* parent) : GlassCard(parent), m_onTap(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void ProfileTapCard::mouseReleaseEvent(QMouseEvent* event) {
  GlassCard::mouseReleaseEvent(event);
  // The action runs only when the left button is released inside the card, so dragging off before
  // letting go cancels the tap. It comes last, after the base class has finished with the event,
  // because the action may navigate elsewhere.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
}

void ProfileTapCard::keyPressEvent(QKeyEvent* event) {
  // A handled key returns without the base call, which leaves the event accepted so that it
  // doesn't travel on to the parent. Without an action these keys are passed to the base class
  // like the others.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
    m_onTap();
    return;
  }
  GlassCard::keyPressEvent(event);
}

// ---- Wallet card --------------------------------------------------------------------------------

ProfileWalletCard::ProfileWalletCard(double balance, bool blocked, std::function<void()> open, QWidget* parent)
    : ProfileTapCard(std::move(open), parent) {
  setObjectName(QStringLiteral("profileWalletCard"));
  const KivoColor muted = KivoColor::mutedText();
  auto* row = new QHBoxLayout(content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(profileCardIconBox(QStringLiteral("account_balance_wallet")));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* caption = accountLabel(profileCardText(this, "Wallet balance", "رصيد المحفظة"), {}, true, 0.9);
  setRole(caption, KivoRole::tintedText, muted);
  texts->addWidget(caption);
  QLabel* amount = accountLabel(CustomerWalletScreen::money(balance, prefersArabic(this)), QStringLiteral("profileWalletBalance"),
                                true, 1.5);
  // The label's font is copied, changed and set back so that only the weight differs and the size
  // accountLabel gave it stays.
  QFont heavy = amount->font();
  heavy.setWeight(QFont::Black);
  amount->setFont(heavy);
  texts->addWidget(amount);
  QLabel* line = accountLabel(blocked ? profileCardText(this, "Wallet temporarily restricted", "المحفظة مقيدة مؤقتاً")
                                      : profileCardText(this, "Pay cashlessly for rides & orders · Tap for top-up & history",
                                                        "للدفع السريع للمشاوير والطلبات · اضغط للشحن والسجل"),
                              QStringLiteral("profileWalletLine"));
  setRole(line, KivoRole::tintedText, blocked ? KivoColor::fixed(kProfileRed) : muted);
  // Records the line's colour as a plain value, resolved against the theme in force when the card
  // is built.
  line->setProperty("lineColor", blocked ? kProfileRed : muted.resolve(themeFor(this)));
  texts->addWidget(line);
  row->addLayout(texts, 1);
  row->addWidget(profileChevron(this));
}

// ---- Rewards card -------------------------------------------------------------------------------

ProfileRewardsCard::ProfileRewardsCard(const ProfileLoad<CustomerRewards>& load, QWidget* parent)
    : ProfileTapCard(
          [this] {
            // The lambda captures this while the base class is still being constructed, which
            // works because it runs only on a later tap. The navigator is looked up at that time,
            // and without one the tap does nothing.
            if (ScreenNavigator* nav = ScreenNavigator::of(this)) nav->push(QStringLiteral("/customer/rewards"));
          },
          parent),
      m_load(load) {
  setObjectName(QStringLiteral("profileRewardsCard"));
  // The column must exist before render runs, since render clears and fills it.
  m_column = new QVBoxLayout(content());
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(10);
  render();
}

void ProfileRewardsCard::setLoad(const ProfileLoad<CustomerRewards>& load) {
  m_load = load;
  render();
}

// Redraws the card from m_load. The value is tested before the finished flag, so a load that
// carries a value shows it even while marked as unfinished; without a value, unfinished means the
// spinner and finished means hidden.
void ProfileRewardsCard::render() {
  clearAccountColumn(m_column);
  if (!m_load.value) {
    // Lifts the fixed height that an earlier waiting state may have set. setFixedHeight pins both
    // the minimum and the maximum, so both have to be reset.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    if (m_load.finished) {
      hide();  // no rewards: the card takes no room
      return;
    }
    setFixedHeight(90);
    auto* spinner = new KivoSpinner(24, 2.5, KivoColor::primary());
    spinner->setObjectName(QStringLiteral("profileRewardsSpinner"));
    m_column->addWidget(spinner, 0, Qt::AlignCenter);
    // An earlier finished load without a value may have hidden the card, so a new wait has to
    // bring it back.
    show();
    return;
  }
  // Moving from the spinner to the points needs the 90-pixel limit removed, or the taller contents
  // would be squeezed into it.
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  show();
  const CustomerRewards& rewards = *m_load.value;
  const ProfileRewardsProgress progress = ProfileRewardsProgress::of(rewards);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  row->addWidget(profileCardIconBox(QStringLiteral("card_giftcard")));
  auto* texts = new QVBoxLayout;
  QLabel* caption = accountLabel(profileCardText(this, "Points balance", "رصيد النقاط"), {}, true, 0.9);
  setRole(caption, KivoRole::mutedText);
  texts->addWidget(caption);
  QLabel* points = accountLabel(QString::number(rewards.pointsBalance), QStringLiteral("profileRewardsPoints"), true, 1.5);
  followReadingDirection(points);
  QFont heavy = points->font();
  heavy.setWeight(QFont::Black);
  points->setFont(heavy);
  texts->addWidget(points);
  row->addLayout(texts, 1);
  row->addWidget(profileChevron(this));
  m_column->addLayout(row);
  auto* bar = new QProgressBar;
  bar->setObjectName(QStringLiteral("profileRewardsProgress"));
  bar->setRange(0, 1000);
  // The bar takes whole numbers, so the fraction is scaled to thousandths and 0.5 added to round
  // to the nearest: 0.2506 becomes 250.6, then 251.1, and is cut to 251.
  bar->setValue(static_cast<int>(progress.progress * 1000.0 + 0.5));
  bar->setTextVisible(false);
  bar->setFixedHeight(8);

  m_column->addWidget(bar);
  QLabel* line = accountLabel(profileRewardsLine(rewards, prefersArabic(this)), QStringLiteral("profileRewardsLine"), true);
  setRole(line, KivoRole::mutedText);
  m_column->addWidget(line);
}

// ---- Recent orders card -------------------------------------------------------------------------

RecentOrdersCard::RecentOrdersCard(const ProfileLoad<Paginated<CustomerOrderSummary>>& load, KivoHttpClient* http,
                                   std::function<void()> refresh, TimeSource* time, QWidget* parent)
    : GlassCard(parent), m_load(load), m_http(http), m_refresh(std::move(refresh)), m_time(time) {
  setObjectName(QStringLiteral("recentOrdersCard"));
  auto* column = new QVBoxLayout(content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* header = new QHBoxLayout;
  QLabel* title = accountLabel(text("Recent orders", "الطلبات الأخيرة"), QStringLiteral("recentOrdersTitle"), true, 1.1);
  QFont heavy = title->font();
  heavy.setWeight(QFont::Black);
  title->setFont(heavy);
  header->addWidget(title, 1);
  auto* viewAll = new QPushButton(text("View all", "عرض الكل"));
  viewAll->setObjectName(QStringLiteral("recentOrdersViewAll"));
  setRole(viewAll, KivoRole::textButton);
  viewAll->setCursor(Qt::PointingHandCursor);
  connect(viewAll, &QPushButton::clicked, this, [this] {
    if (ScreenNavigator* nav = ScreenNavigator::of(this)) nav->push(QStringLiteral("/customer/order"));
  });
  header->addWidget(viewAll);
  column->addLayout(header);
  // Only this inner layout is cleared by render; the title and "View all" above it are built once
  // and stay through every reload.
  m_body = new QVBoxLayout;
  m_body->setSpacing(10);
  column->addLayout(m_body);
  render();
}

QString RecentOrdersCard::text(const char* english, const char* arabic) const { return profileCardText(this, english, arabic); }

void RecentOrdersCard::setLoad(const ProfileLoad<Paginated<CustomerOrderSummary>>& load) {
  m_load = load;
  render();
}

// The states are tested in a fixed order: waiting, failed, empty, then rows. Unlike the rewards
// card, an unfinished load shows the spinner here even if it carries a value.
void RecentOrdersCard::render() {
  clearAccountColumn(m_body);
  const KivoColor muted = KivoColor::mutedText();
  if (!m_load.finished) {
    auto* spinner = new KivoSpinner(24, 2.5, KivoColor::primary());
    spinner->setObjectName(QStringLiteral("recentOrdersSpinner"));
    m_body->addWidget(spinner, 0, Qt::AlignCenter);
    return;
  }
  if (m_load.failed()) {
    QLabel* failure = accountLabel(text("Failed to load orders.", "تعذر تحميل الطلبات."), QStringLiteral("recentOrdersFailure"));
    setRole(failure, KivoRole::tintedText, muted);
    m_body->addWidget(failure);
    auto* retry = new QPushButton(text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("recentOrdersRetry"));
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, [this] {
      if (m_refresh) m_refresh();
    });
    m_body->addWidget(retry, 0, Qt::AlignLeading);
    return;
  }
  // Dereferencing is valid here because the load is finished and not failed, which together mean
  // that it has a value.
  const std::vector<CustomerOrderSummary>& orders = m_load.value->data;
  if (orders.empty()) {
    QLabel* empty = accountLabel(text("No orders yet.", "لا توجد طلبات بعد."), QStringLiteral("recentOrdersEmpty"));
    setRole(empty, KivoRole::tintedText, muted);
    m_body->addWidget(empty);
    return;
  }
  // Takes the first two entries in the order the list arrives, without sorting, and the min keeps
  // a single-order list within bounds.
  for (std::size_t i = 0; i < std::min<std::size_t>(2, orders.size()); ++i) m_body->addWidget(orderRow(orders[i]));
}

QWidget* RecentOrdersCard::orderRow(const CustomerOrderSummary& order) {
  const bool arabic = prefersArabic(this);
  const QString display = recentOrderDisplayStatus(order);
  const std::optional<QColor> ownColor = recentOrderStatusOwnColor(display);
  auto* row = new ProfileTapCard(
      [this, id = order.id] {
        if (ScreenNavigator* nav = ScreenNavigator::of(this)) nav->push(QStringLiteral("/customer/order/") + QString::number(id));
      });
  row->setObjectName(QStringLiteral("recentOrderRow"));
  auto* line = new QHBoxLayout(row->content());
  line->setContentsMargins(0, 0, 0, 0);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* top = new QHBoxLayout;
  const QString seller = order.seller.value_or(QString());
  top->addWidget(accountLabel(seller.isEmpty() ? text("Store", "المتجر") : seller, QStringLiteral("recentOrderStore"), true));
  const bool pickup = order.fulfillmentType.toLower() == QLatin1String("pickup");
  const QColor gold(0xB0, 0x89, 0x00);
  top->addWidget(pickup ? profilePill(text("Store pickup", "استلام من المحل"), KivoColor::fixed(QColor(0x7A, 0x5A, 0x00)), KivoColor::fixed(gold).at(0.16),
                                      QStringLiteral("recentOrderFulfillment"))
                        : profilePill(text("Delivery", "توصيل"), KivoColor::primaryText(), KivoColor::primary().at(0.12),
                                      QStringLiteral("recentOrderFulfillment")));
  top->addStretch(1);
  texts->addLayout(top);
  const QString id = QString::number(order.id);
  const QString count = QString::number(order.itemsCount());
  const QString total = formatFixedDecimals(order.total, 2);
  QLabel* summary = accountLabel(arabic ? QStringLiteral("طلب ") + latinRun(QStringLiteral("#") + id) + QStringLiteral(" • ") + count +
                                              QStringLiteral(" عناصر • ") + total + QStringLiteral(" جنيه")
                                        : QStringLiteral("Order #") + id + QStringLiteral(" • ") + count +
                                              QStringLiteral(" items • ") + total + QStringLiteral(" EGP"),
                                 QStringLiteral("recentOrderSummary"));
  setRole(summary, KivoRole::mutedText);
  texts->addWidget(summary);
  line->addLayout(texts, 1);
  if (recentOrderCancellable(order)) {
    // The running state comes from m_cancelling rather than from the button, so a reload in the
    // middle of a cancellation rebuilds the row with its spinner still showing.
    const bool running = m_cancelling.contains(order.id);
    auto* cancel = new QPushButton(running ? QString() : text("Cancel order", "إلغاء الطلب"));
    cancel->setObjectName(QStringLiteral("recentOrderCancel"));
    setRole(cancel, KivoRole::textButton, KivoColor::error());
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setEnabled(!running);
    if (running) {
      auto* spinnerRow = new QHBoxLayout(cancel);
      spinnerRow->setContentsMargins(0, 0, 0, 0);
      spinnerRow->addWidget(new KivoSpinner(18, 2, KivoColor::error()), 0, Qt::AlignCenter);
      // A push button sizes itself by its text and icon, not by a layout placed inside it, so the
      // empty text needs a minimum width to leave room for the spinner.
      cancel->setMinimumWidth(60);
    }
    // The order is captured by value and passed by value again, so the coroutine owns its copy
    // after render has removed this button and its row.
    connect(cancel, &QPushButton::clicked, this, [this, order] { runDetached(cancelOrder(order)); });
    line->addWidget(cancel, 0, Qt::AlignVCenter);
  }
  // The pill's text stands out from its tint: darker on the light theme, lighter on the dark one.
  const KivoColor statusText = ownColor ? KivoColor::byBrightness(KivoColor::fixed(ownColor->darker(120)),
                                                                  KivoColor::fixed(ownColor->lighter(170)))
                                        : KivoColor::primaryText();
  QLabel* status = profilePill(recentOrderStatusLabel(order, arabic), statusText, recentOrderStatusColor(display).at(0.18),
                               QStringLiteral("recentOrderStatus"));
  line->addWidget(status, 0, Qt::AlignVCenter);
  return row;
}

// Asks first, then marks the order as running, sends the request and reports the result. The card
// can be destroyed at either co_await, so self is checked after each one before any member is
// touched.
QCoro::Task<void> RecentOrdersCard::cancelOrder(CustomerOrderSummary order) {
  if (!recentOrderCancellable(order) || m_cancelling.contains(order.id)) co_return;
  QPointer<RecentOrdersCard> self(this);
  const bool yes = co_await askCustomerQuestion(
      this, QStringLiteral("recentOrderCancelDialog"), text("Cancel order", "إلغاء الطلب"),
      text("Are you sure you want to cancel this order?", "هل أنت متأكد أنك تريد إلغاء هذا الطلب؟"), text("Cancel", "إلغاء"),
      text("Cancel order", "إلغاء الطلب"), true);
  // The id is tested again because two questions for the same order can be open at once: both pass
  // the first check, the first "yes" inserts the id, and a second one given during the request
  // stops here.
  if (!self || !yes || m_cancelling.contains(order.id)) co_return;
  // The id goes in before render so that the redrawn row shows the spinner and a disabled button.
  m_cancelling.insert(order.id);
  render();
  // Keeping the exception lets success and failure share the same clean-up below, after the check
  // that the card still exists.
  std::exception_ptr failure;
  try {
    // A missing client takes the same failure path as a failed request, so the id is still removed
    // and the row redrawn.
    if (!m_http) throw std::runtime_error("no service");
    CustomerOrdersRepository repository(*m_http);
    co_await repository.cancel(order.id);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  TimeSource& time = m_time ? *m_time : TimeSource::system();
  // Removed before render, or the row would be drawn with its spinner again and later
  // cancellations of this order would be refused.
  m_cancelling.remove(order.id);
  render();
  if (!failure) {
    showKivoSnackBar(this, text("Order cancelled.", "تم إلغاء الطلب."), std::nullopt, {}, 3s, KivoSnackBarTone::success, time);
    // Nothing here changes m_load, so the row gets its new status only when the owner reloads and
    // calls setLoad.
    if (m_refresh) m_refresh();
    co_return;
  }
  // The server's own message is preferred over the general one. Other kinds of failure end without
  // a message, with the cancel button available again.
  if (isRequestError(failure)) {
    showKivoSnackBar(this, serverMessageOf(failure).value_or(text("Failed to cancel order.", "تعذر إلغاء الطلب.")), std::nullopt, {},
                     3s, KivoSnackBarTone::error, time);
  }
}

}  // namespace kivo
