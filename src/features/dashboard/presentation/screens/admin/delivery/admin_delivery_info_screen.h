#pragma once

#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kivo {

class DashboardPage;
class KivoTimer;

// A credit or debit the wallet dialog asks for.
struct DeliveryWalletAdjustment {
  double amount = 0.0;
  QString direction;  // "credit" or "debit"
};

namespace admin {
// The delivery partner's (or applicant's) details, none when they could not be loaded.
QCoro::Task<std::optional<AdminDeliveryDetails>> fetchDeliveryDetailsOrNone(KivoHttpClient* http, QString id);
}  // namespace admin

// One delivery partner at "/admin/delivery/:id": identity, vehicle and licences, status, wallet
// and cash, payout details, documents and the recent deliveries (searched locally, 250 ms after
// the last keystroke), with the wallet credit or debit and the delete. Every load shows the
// loading state until it ends; the newest load is the one shown.
class AdminDeliveryInfoScreen : public QWidget {
  Q_OBJECT
public:
  enum class Body { loading, failed, shown };
  static constexpr int kCompactBelow = 720;
  static constexpr std::chrono::milliseconds kSearchDelay{250};

  AdminDeliveryInfoScreen(QString id, AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminDeliveryInfoScreen() override;

  QString routeId() const { return m_id; }
  Body body() const;
  const std::optional<AdminDeliveryDetails>& details() const { return m_details; }
  QString appliedQuery() const { return m_query; }
  bool walletBusy() const { return m_walletBusy; }
  DashboardPage* frame() const;

  // Loads the details again; completes when that load ended (never fails).
  QCoro::Task<void> refresh();
  // The "Top up" button: the wallet dialog, then the credit or debit of `userId`.
  QCoro::Task<void> topup(QString userId);
  QCoro::Task<void> deletePartner();
  // The wallet dialog: the amount and direction, or none.
  QCoro::Task<std::optional<DeliveryWalletAdjustment>> promptAdjustment();

signals:
  // The body was built again.
  void rendered();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  void render();
  QWidget* buildShown(QWidget* parent);
  QWidget* buildHeaderCard(QWidget* parent, const AdminDeliveryDetailsDelivery& delivery);
  QWidget* buildSearchCard(QWidget* parent);
  QWidget* buildOrders(QWidget* parent, const AdminDeliveryDetails& details);
  void applyQueryNow();
  void clearQuery();
  void openOrder(const QString& orderId);
  QString text(const char* english, const char* arabic) const;
  // A chip's text by the layout direction rather than the language.
  QString directional(const char* english, const char* arabic) const;

  QString m_id;
  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_bodyHost = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  QPointer<QLineEdit> m_searchField;
  QString m_typed;
  std::optional<AdminDeliveryDetails> m_details;
  bool m_started = false;
  bool m_loading = false;
  quint64 m_loadNumber = 0;
  bool m_walletBusy = false;
  bool m_deleting = false;
  std::unique_ptr<KivoTimer> m_searchTimer;
  QString m_query;
  bool m_frameArabic = false;
  bool m_renderedCompact = false;
};

}  // namespace kivo
