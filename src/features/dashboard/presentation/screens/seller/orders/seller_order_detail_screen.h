#pragma once

#include "features/dashboard/domain/seller/seller_order.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_order_detail_rules.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class Preferences;
class SellerBoardAutoPrint;
class SellerPortalRepository;
class TimeSource;

struct SellerOrderDetailScreenDeps {
  KivoHttpClient* http = nullptr;
  QString apiBase;                       // resolves pictures
  TimeSource* time = nullptr;            // the system clock when null
  Preferences* preferences = nullptr;    // the shared store when null
  std::function<QString()> sellerId;     // the signed-in seller's id, for printing
  std::function<QCoro::Task<bool>(QString)> launchUrl;  // the system's URL launcher when empty
};

// One online order of the store at "/seller/orders/:id": its figures, customer and driver, lines,
// proof, rating, deposit receipt and note, with the controls that move it on, hand it to a
// driver, confirm its cash, edit its lines and print it.
class SellerOrderDetailScreen : public QWidget {
  Q_OBJECT
public:
  enum class View { loading, failed, loaded };

  SellerOrderDetailScreen(QString orderId, SellerOrderDetailScreenDeps deps, QWidget* parent = nullptr);
  ~SellerOrderDetailScreen() override;

  QString orderId() const { return m_orderId; }
  View view() const { return m_view; }
  const std::optional<SellerOrder>& order() const { return m_order; }
  const std::optional<seller::OrderDriverInfo>& driverInfo() const { return m_driverInfo; }
  bool updating() const { return m_updating; }
  bool confirmingCash() const { return m_confirmingCash; }

  // Loads the order again, and its driver from it; completes when the order load ends.
  QCoro::Task<void> refresh();

  // The actions behind the controls.
  QCoro::Task<void> setStatus(QString code);
  QCoro::Task<void> confirmCashReceived();
  QCoro::Task<void> requestPlatformDriver();
  QCoro::Task<void> chooseStoreDriver();
  QCoro::Task<void> editOrderItems();
  QCoro::Task<void> reprintSectionTickets();
  QCoro::Task<void> printOrder();

signals:
  void rebuilt();
  void orderLoadFinished();
  void driverInfoLoaded();
  void actionFinished();

protected:
  void changeEvent(QEvent* event) override;

private:
  TimeSource& time() const;
  Preferences& preferences() const;
  bool arabic() const;
  void showSnack(const QString& text);
  void showFailure(std::exception_ptr failure);

  void startOrderLoad();
  void adoptOrder(SellerOrder order, bool reloadDriver);
  void startDriverLoad(SellerOrder order);
  QCoro::Task<std::optional<seller::OrderDriverInfo>> fetchDriverInfo(SellerOrder order);
  QCoro::Task<std::optional<QString>> promptCancelReason();
  QCoro::Task<SellerOrder> autoConfirmCashIfNeeded(QString code, SellerOrder order);
  QCoro::Task<void> showOrderAlertIfNeeded(SellerOrder order);
  void openImagePreview(const QString& address, const QString& title);
  void runAction(std::function<QCoro::Task<void>()> action);
  // Runs one order-changing step with `flag` set: cleared afterwards whatever the outcome, a
  // failure shown; nothing is touched once the screen is gone.
  QCoro::Task<void> runFlagged(bool SellerOrderDetailScreen::*flag, std::function<QCoro::Task<void>()> step);
  QString sellerId() const;

  void buildPage();
  void rebuild();
  QWidget* buildBody();
  QWidget* buildSummaryCard(const SellerOrder& order, QWidget* parent);
  QWidget* buildCustomerCard(const SellerOrder& order, QWidget* parent);
  QWidget* buildExtraCards(const SellerOrder& order, QWidget* parent);

  QString m_orderId;
  SellerOrderDetailScreenDeps m_deps;
  std::shared_ptr<SellerPortalRepository> m_repository;
  SellerBoardAutoPrint* m_printing = nullptr;  // the confirmation's receipt and section tickets
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;

  View m_view = View::loading;
  std::optional<SellerOrder> m_order;
  std::optional<seller::OrderDriverInfo> m_driverInfo;
  int m_orderGeneration = 0;   // only the newest order load is applied
  int m_driverGeneration = 0;  // only the newest driver load is applied
  bool m_updating = false;
  bool m_confirmingCash = false;
  QSet<QString> m_shownAlertKeys;
};

}  // namespace kivo
