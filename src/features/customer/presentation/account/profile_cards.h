#pragma once

#include "core/theme/kivo_color.h"

#include "core/widgets/glass_card.h"
#include "features/customer/data/customer_rewards_repository.h"
#include "features/customer/domain/customer_order_summary.h"
#include "features/customer/domain/paginated.h"

#include <QSet>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class TimeSource;

// One of the profile page's loads: still waiting, or finished with its value or as failed.
template <typename T>
struct ProfileLoad {
  bool finished = false;
  std::optional<T> value;  // none while waiting and after a failure

  bool failed() const { return finished && !value; }
};

// ---- Rules of the recent-orders rows ------------------------------------------------------------

// The status a row shows: "delivered" and "cancelled" as they are, an unpaid card order
// "awaiting_payment", otherwise the status (trimmed and lower-cased throughout).
QString recentOrderDisplayStatus(const CustomerOrderSummary& order);
// Whether the row offers "Cancel order": the order's own status, not the shown one, is pending or
// awaiting payment.
bool recentOrderCancellable(const CustomerOrderSummary& order);
// The row's status text: pickup and store-driver wording first, then the plain status texts.
QString recentOrderStatusLabel(const CustomerOrderSummary& order, bool arabic);
// "delivered" green, "cancelled"/"canceled" red, "awaiting_payment" orange, else `primary`.
KivoColor recentOrderStatusColor(const QString& displayStatus);

// ---- Rules of the rewards card ------------------------------------------------------------------

// The points towards a free-delivery coupon. A cost below 1 counts as 1000 and a rate of 0 or
// less as 100.
struct ProfileRewardsProgress {
  double progress = 0.0;       // 0..1
  std::int64_t remaining = 0;  // 0..threshold
  QString value;               // the points' worth in pounds, two decimals

  static ProfileRewardsProgress of(const CustomerRewards& rewards);
};
QString profileRewardsLine(const CustomerRewards& rewards, bool arabic);

// ---- The cards ----------------------------------------------------------------------------------

// A profile card that does something when clicked, or on Enter or Space while focused.
class ProfileTapCard : public GlassCard {
  Q_OBJECT
public:
  explicit ProfileTapCard(std::function<void()> onTap, QWidget* parent = nullptr);

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::function<void()> m_onTap;
};

// The wallet balance and whether it is restricted; a tap runs the open action.
class ProfileWalletCard : public ProfileTapCard {
  Q_OBJECT
public:
  ProfileWalletCard(double balance, bool blocked, std::function<void()> open, QWidget* parent = nullptr);
};

// The reward points, the way to a free-delivery coupon and their worth; a tap opens the rewards
// page. Shows a spinner while the first load waits and nothing at all without rewards.
class ProfileRewardsCard : public ProfileTapCard {
  Q_OBJECT
public:
  explicit ProfileRewardsCard(const ProfileLoad<CustomerRewards>& load, QWidget* parent = nullptr);
  void setLoad(const ProfileLoad<CustomerRewards>& load);

private:
  void render();
  ProfileLoad<CustomerRewards> m_load;
  QVBoxLayout* m_column;
};

// The customer's two latest orders with their status, "View all" and a cancel for orders that
// may still be cancelled. A cancellation runs once per order at a time.
class RecentOrdersCard : public GlassCard {
  Q_OBJECT
public:
  RecentOrdersCard(const ProfileLoad<Paginated<CustomerOrderSummary>>& load, KivoHttpClient* http,
                   std::function<void()> refresh, TimeSource* time = nullptr, QWidget* parent = nullptr);
  void setLoad(const ProfileLoad<Paginated<CustomerOrderSummary>>& load);
  const QSet<std::int64_t>& cancelling() const { return m_cancelling; }

  QCoro::Task<void> cancelOrder(CustomerOrderSummary order);

private:
  void render();
  QWidget* orderRow(const CustomerOrderSummary& order);
  QString text(const char* english, const char* arabic) const;

  ProfileLoad<Paginated<CustomerOrderSummary>> m_load;
  KivoHttpClient* m_http;
  std::function<void()> m_refresh;
  TimeSource* m_time;
  QSet<std::int64_t> m_cancelling;
  QVBoxLayout* m_body;
};

}  // namespace kivo
