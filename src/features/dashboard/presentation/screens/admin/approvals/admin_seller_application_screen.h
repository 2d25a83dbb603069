#pragma once

#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace kivo {

class DashboardPage;

// One pending seller application at "/admin/pending/seller/:id": the applicant's profile and
// store, payout details, the store's place (on a map when the coordinates are usable) and the
// documents, approved or rejected from the page's action bar, whatever the details did. The
// details are asked for whenever the page is built: on opening and on every language or theme
// change. Approve and Reject are both busy while either runs; an id without digits sends nothing.
class AdminSellerApplicationScreen : public QWidget {
  Q_OBJECT
public:
  enum class Body { loading, failed, shown };
  static constexpr int kCompactBelow = 720;
  static constexpr int kMapHeight = 260;
  static constexpr double kMapZoom = 15.5;

  AdminSellerApplicationScreen(QString id, AdminScreenDeps deps, QWidget* parent = nullptr);

  QString routeId() const { return m_id; }
  Body body() const;
  const std::optional<AdminSellerDetails>& details() const { return m_details; }
  bool deciding() const { return m_deciding; }
  DashboardPage* frame() const;

  QCoro::Task<void> approve();
  QCoro::Task<void> reject();

signals:
  void rendered();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void build();
  void buildFrame();
  QWidget* buildActionBar();
  void render();
  QWidget* buildShown(QWidget* parent, const AdminSellerDetailsSeller& seller);
  QWidget* buildProfileCard(QWidget* parent, const AdminSellerDetailsSeller& seller);
  QWidget* buildPayoutCard(QWidget* parent, const AdminSellerDetailsSeller& seller);
  QWidget* buildLocationCard(QWidget* parent, const AdminSellerDetailsSeller& seller);
  QWidget* buildMap(QWidget* parent, double latitude, double longitude);
  QCoro::Task<void> load();
  QCoro::Task<void> decide(bool approving);
  void syncDecisionButtons();
  bool isCompact() const;
  QString text(const char* english, const char* arabic) const;
  // A label's text by the layout direction rather than the language.
  QString directional(const char* english, const char* arabic) const;

  QString m_id;
  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_bodyHost = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QPushButton> m_approveButton;
  QPointer<QPushButton> m_rejectButton;
  std::optional<AdminSellerDetails> m_details;
  bool m_loading = false;
  bool m_started = false;
  quint64 m_loadNumber = 0;
  bool m_deciding = false;
  bool m_builtCompact = false;
};

}  // namespace kivo
