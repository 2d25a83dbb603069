#pragma once

#include "features/auth/domain/app_user.h"
#include "features/dashboard/domain/seller/pos/seller_pos_device_snapshot.h"
#include "features/dashboard/domain/seller/seller_order.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class KivoTimer;
class TimeSource;

namespace seller {

// One order line to prepare, from an online order ("online") or an open order of this device's
// point of sale ("pos").
struct PrepQueueLine {
  QString source;
  QString orderId;
  QString customer;
  QString created;
  std::int64_t quantity = 0;
  QString options;
  QString code;  // "K" and the order id, or for the point of sale its queue number (else its id)
  bool operator==(const PrepQueueLine&) const = default;
};

// The lines of one product (its trimmed name, "-" for a blank one) in the order met.
struct PrepQueueGroup {
  QString key;
  std::int64_t total = 0;
  std::vector<PrepQueueLine> lines;
  bool operator==(const PrepQueueGroup&) const = default;
};

// Every line of the online orders, then of the device's open orders, grouped by product: the
// largest totals first, equal ones by name in code units.
std::vector<PrepQueueGroup> buildPrepQueue(const std::vector<SellerOrder>& online, const std::vector<SellerPosStoredOrder>& pos,
                                           bool arabic);
// The whole minutes since `created` ("7m" / "7 د"), or "N/A" / "غير متاح" when it does not read.
QString prepQueueAge(const QString& created, const QDateTime& now, bool arabic);

}  // namespace seller

struct SellerPrepQueueScreenDeps {
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;  // the ages' clock and the 15-second reloads; the system's when none
  std::function<std::optional<AppUser>()> currentUser;
};

// The kitchen's view of what to prepare now: the lines of the current online orders and of this
// device's open counter orders, grouped by product, refreshed every 15 seconds. A line opens its
// order.
class SellerPrepQueueScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerPrepQueueScreen(SellerPrepQueueScreenDeps deps, QWidget* parent = nullptr);
  ~SellerPrepQueueScreen() override;

  enum class Phase { idle, loading, loaded, failed };
  Phase phase() const { return m_phase; }
  const std::vector<seller::PrepQueueGroup>& groups() const { return m_groups; }

  QCoro::Task<void> reload();
  void openLine(const seller::PrepQueueLine& line);

signals:
  void rebuilt();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabicText) const;
  TimeSource& clock() const;
  void buildPage();
  void render();
  QWidget* buildGroup(const seller::PrepQueueGroup& group, QWidget* parent);

  SellerPrepQueueScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  std::unique_ptr<KivoTimer> m_timer;
  bool m_started = false;

  Phase m_phase = Phase::idle;
  std::vector<SellerOrder> m_online;
  std::vector<SellerPosStoredOrder> m_pos;
  std::vector<seller::PrepQueueGroup> m_groups;
  QString m_error;
  int m_loadNumber = 0;
};

}  // namespace kivo
