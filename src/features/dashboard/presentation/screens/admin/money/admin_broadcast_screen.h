#pragma once

#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

class QVBoxLayout;

namespace kivo {

class DashboardPage;

namespace admin {
class AdminBroadcastComposer;
class AdminBroadcastReview;
}

// The administrators' notifications page at "/admin/broadcast": a column of blocks in the
// dashboard frame without its title block: for a governorate administrator the scope notice,
// then the composer, then the review of the requests and their log (blocksColumn()). The review
// starts afresh at page 1 after a successful submission and on a pull-to-refresh.
class AdminBroadcastScreen : public QWidget {
  Q_OBJECT
public:
  explicit AdminBroadcastScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

  // Worked out from the signed-in user at each use (false when nobody is signed in).
  bool isGovernorateAdmin() const;
  bool isSuperAdmin() const;
  // The user's own governorate name, else the one looked up by the user's governorate id, else
  // "محافظتك".
  QString governorateName() const;
  std::optional<QString> lookedUpGovernorateName() const { return m_lookedUpName; }
  bool governorateLookedUp() const { return m_lookedUp; }
  int listVersion() const { return m_listVersion; }

  admin::AdminBroadcastComposer* composer() const { return m_composer; }
  admin::AdminBroadcastReview* review() const { return m_review; }
  // The governorate administrator's scope notice; nullptr for anyone else.
  QWidget* scopeNotice() const { return m_scopeNotice; }
  // The pull-to-refresh: a fresh review table; completes at once.
  void handleRefresh();
  DashboardPage* frame() const { return m_frame; }
  // The page's column of blocks, the composer at its top.
  QVBoxLayout* blocksColumn() const { return m_blocks; }
  const AdminScreenDeps& deps() const { return m_deps; }

signals:
  void listVersionChanged(int version);

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabic) const;
  void buildFrame();
  void syncContext();
  void syncScopeNotice();
  // Looks the governorate name up once for a user who has an id but no name; a user with
  // neither is looked at again at the next showing.
  void checkGovernorateName();
  QCoro::Task<void> lookUpGovernorate(std::int64_t governorateId);

  AdminScreenDeps m_deps;
  QPointer<DashboardPage> m_frame;
  QWidget* m_body;
  QVBoxLayout* m_blocks;
  admin::AdminBroadcastComposer* m_composer;
  admin::AdminBroadcastReview* m_review;
  QPointer<QWidget> m_scopeNotice;
  QString m_scopeNoticeFor;
  bool m_lookedUp = false;
  std::optional<QString> m_lookedUpName;
  int m_listVersion = 0;
  bool m_frameArabic = false;
};

}  // namespace kivo
