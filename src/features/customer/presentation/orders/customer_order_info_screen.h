#pragma once

#include "features/customer/domain/customer_order_details.h"
#include "features/customer/domain/customer_order_reviews.h"
#include "features/customer/presentation/orders/customer_order_rules.h"
#include "core/widgets/system_back.h"
#include "features/customer/presentation/orders/order_screen.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kivo {

class KivoPullToRefresh;
class KivoTimer;
class CardPaymentSdk;

struct CustomerOrderInfoDeps : CustomerOrderScreensDeps {
  std::optional<QString> cardPublishableKey;  // the runtime configuration's
  CardPaymentSdk* cardSdk = nullptr;  // none: the process's card SDK
};

// One snapshot of the order page: the order and the customer's reviews of it.
struct CustomerOrderPayload {
  CustomerOrderDetails order;
  CustomerOrderReviews reviews;
};

// One load of the page, pending or settled; the page shows the newest, and a poll that awaits
// one keeps it even when a newer one replaces it meanwhile.
class CustomerOrderLoad : public QObject {
  Q_OBJECT
public:
  enum class Status { pending, failed, loaded };
  Status status = Status::pending;
  std::optional<CustomerOrderPayload> payload;
  void settle(std::optional<CustomerOrderPayload> result);
signals:
  void settled();
};

// The customer's page of one order: status, times, store, delivery, payment, lines, money and
// notes; its actions (reorder, cancel, pay remaining, confirm pickup), the review form of a
// delivered order and a support ticket. Polls the order every 8 s (and on each return to the
// foreground) until it is delivered or cancelled, rebuilding only when a watched field changed.
class CustomerOrderInfoScreen : public QWidget, public SystemBackRule {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kPollInterval{8000};

  CustomerOrderInfoScreen(std::int64_t orderId, CustomerOrderInfoDeps deps, QWidget* parent = nullptr);
  ~CustomerOrderInfoScreen() override;

  enum class View { loading, failed, loaded };
  View view() const;
  std::int64_t orderId() const { return m_orderId; }
  std::optional<CustomerOrderPayload> shownPayload() const;
  bool isPolling() const { return m_statusTimer != nullptr; }
  bool isSaving(const QString& key) const { return m_saving.contains(key); }
  int rebuildCount() const { return m_rebuilds; }
  const OrderReviewInputs& reviewInputs() const { return m_inputs; }
  // The comment field of a review block: "order", "seller", "delivery" or a product id.
  QPlainTextEdit* commentField(const QString& key) const;

  void handleBack();
  bool handleSystemBack() override;

  QCoro::Task<void> refreshOrderSnapshot();
  QCoro::Task<void> reloadReviews();
  QCoro::Task<void> reorder();
  QCoro::Task<void> cancelOrder();
  QCoro::Task<void> payRemaining();
  QCoro::Task<void> confirmPickup();
  QCoro::Task<void> saveAllReviews();
  QCoro::Task<void> createTicket();
  void setRating(const QString& key, int rating);

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  std::shared_ptr<CustomerOrderLoad> startLoad();
  void setFuture(std::shared_ptr<CustomerOrderLoad> load);
  std::shared_ptr<CustomerOrderLoad> settledLoad(CustomerOrderPayload payload);
  void seedInputs(const CustomerOrderPayload& payload);
  QPlainTextEdit* ensureCommentField(const QString& key);
  // The comment fields' texts into the review inputs.
  void collectTypedComments();
  void addSaving(const QString& key);
  void removeSaving(const QString& key);
  void rebuild();
  void buildLoaded(const CustomerOrderPayload& payload);
  QWidget* buildReviewBlock(const QString& key, const QString& title, int rating, bool saving);
  QWidget* kvRow(const QString& label, const QString& value, const KivoColor& labelColor, const QString& name,
                 std::optional<KivoColor> valueColor = std::nullopt);
  void showMessage(const QString& text, bool success);
  QString text(const char* english, const char* arabic) const;
  TimeSource& time() const;

  std::int64_t m_orderId;
  CustomerOrderInfoDeps m_deps;
  std::shared_ptr<CustomerOrderLoad> m_future;
  bool m_seeded = false;
  std::unique_ptr<KivoTimer> m_statusTimer;
  bool m_pollStarted = false;
  OrderReviewInputs m_inputs;
  QMap<QString, QPointer<QPlainTextEdit>> m_comments;
  QSet<QString> m_saving;
  int m_rebuilds = 0;
  QMetaObject::Connection m_lifecycleListener;

  QToolButton* m_back = nullptr;
  QLabel* m_title = nullptr;
  QToolButton* m_ticket = nullptr;
  QToolButton* m_tracking = nullptr;
  KivoPullToRefresh* m_pull = nullptr;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QWidget* m_commentShelf = nullptr;  // holds the comment fields between rebuilds
};

}  // namespace kivo
