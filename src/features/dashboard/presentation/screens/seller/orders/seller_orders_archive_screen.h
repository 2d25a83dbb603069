#pragma once

#include "features/dashboard/domain/seller/seller_order.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class SellerPortalRepository;

namespace seller {

// The moment an archived order is sorted and grouped by: its ISO creation time, else its display
// time, in local time; the epoch when neither reads.
QDateTime archivedOrderDate(const SellerOrder& order);
// "YYYY-MM" of a moment.
QString archiveMonthKey(const QDateTime& moment);
// The orders by month, newest month first, each month's orders in the given order.
std::vector<std::pair<QDate, std::vector<SellerOrder>>> groupArchiveByMonth(const std::vector<SellerOrder>& orders);
QString archiveSourceText(const QString& value, bool arabic);
QString archiveScopeText(const QString& value, bool arabic);

}  // namespace seller

struct SellerOrdersArchiveScreenDeps {
  KivoHttpClient* http = nullptr;
};

// Every order of the store, from the app and from the shop's point of sale, by month, newest
// first, with a source and a status filter.
class SellerOrdersArchiveScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerOrdersArchiveScreen(SellerOrdersArchiveScreenDeps deps, QWidget* parent = nullptr);
  ~SellerOrdersArchiveScreen() override;

  bool loading() const { return m_loading; }
  QString errorText() const { return m_error; }
  QString scope() const { return m_scope; }
  QString source() const { return m_source; }
  const std::vector<SellerOrder>& orders() const { return m_orders; }

  // Loads with the current filters. Only the newest of overlapping loads shows its outcome.
  QCoro::Task<void> load();
  // A value other than the current one is stored and loads.
  void setScope(const QString& scope);
  void setSource(const QString& source);

signals:
  void rebuilt();
  void loadFinished();  // after every load, also one a newer load made void

protected:
  void changeEvent(QEvent* event) override;

private:
  bool arabic() const;
  void buildPage();
  void rebuild();
  QWidget* buildBody();
  QWidget* buildHeader(QWidget* parent);
  QWidget* buildOrderRow(const SellerOrder& order, QWidget* parent);

  SellerOrdersArchiveScreenDeps m_deps;
  std::shared_ptr<SellerPortalRepository> m_repository;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;

  bool m_loading = false;
  QString m_error;
  QString m_scope = QStringLiteral("all");
  QString m_source = QStringLiteral("all");
  std::vector<SellerOrder> m_orders;
  int m_loadNumber = 0;  // numbers the loads; only the newest one's answer is applied
};

}  // namespace kivo
