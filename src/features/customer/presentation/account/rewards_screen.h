#pragma once

#include "features/customer/data/customer_rewards_repository.h"

#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class CustomerPage;
class KivoHttpClient;
class KivoTimer;
class TimeSource;

struct RewardsScreenDeps {
  KivoHttpClient* http = nullptr;
  QUrl backendBaseUri;   // the invite link's web origin comes from it
  QString ratingUrl;     // what "Open rating" opens; empty: nothing can open
  TimeSource* time = nullptr;  // the system clock when none
  // Opens an outside address; false when the system cannot. The URL launcher when empty.
  std::function<QCoro::Task<bool>(QString)> openUrl;
  // The pending referral code of this installation and its removal; the referral store when empty.
  std::function<QString()> readReferralCode;
  std::function<void()> clearReferralCode;
};

// The customer's rewards: the points balance and its worth, the one-time rating task, the invite
// link with its figures and recent sign-ups, the free-delivery coupon and the points history.
// Every load first hands the service the referral code this installation was opened with.
class RewardsScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::seconds kRatingWait{45};

  explicit RewardsScreen(RewardsScreenDeps deps, QWidget* parent = nullptr);
  ~RewardsScreen() override;

  enum class BodyState { loading, failed, shown };
  BodyState bodyState() const { return m_state; }
  const std::optional<CustomerRewards>& rewards() const { return m_rewards; }
  CustomerPage* page() const { return m_page; }
  QString inviteLink() const;

  QCoro::Task<void> refresh();
  QCoro::Task<void> openRatingStore();
  QCoro::Task<void> claimAppRatingTask();
  QCoro::Task<void> redeemFreeDelivery();

  // The wait still left before the rating task can be claimed (45 s before any opening).
  std::chrono::milliseconds ratingClaimRemaining() const;
  bool canClaimAppRating() const;
  // The title of a history entry in the given language.
  static QString historyTitle(const CustomerRewardTransaction& entry, bool arabic);

signals:
  void loadFinished();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> loadWithInstallMarker();
  void render();
  void renderClaimButton();
  void markRatingStoreOpened();
  TimeSource& time() const;
  QString text(const char* english, const char* arabic) const;
  QWidget* pointsCard(const CustomerRewards& rewards);
  QWidget* ratingCard(const CustomerRewards& rewards);
  QWidget* inviteCard(const CustomerRewards& rewards);
  QWidget* freeDeliveryCard(const CustomerRewards& rewards);
  void addHistory(const CustomerRewards& rewards);

  RewardsScreenDeps m_deps;
  bool m_started = false;
  quint64 m_generation = 0;
  BodyState m_state = BodyState::loading;
  std::optional<CustomerRewards> m_rewards;
  bool m_redeeming = false;
  bool m_claiming = false;
  std::optional<qint64> m_ratingOpenedAtMs;
  std::unique_ptr<KivoTimer> m_tick;

  CustomerPage* m_page = nullptr;
  QWidget* m_content = nullptr;
  QVBoxLayout* m_contentLayout = nullptr;
  QPushButton* m_claim = nullptr;
};

}  // namespace kivo
