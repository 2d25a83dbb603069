#pragma once

#include "features/dashboard/domain/admin/people/admin_governorate_records.h"
#include "features/dashboard/presentation/screens/admin/admin_routes.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

class QLabel;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace kivo {

class DashboardPage;
class KivoSyncHintBanner;

// The oversight page of one governorate administrator, in Arabic whatever the language: a header
// with the administrator's account, block state and block switch, and eight tabs of the
// governorate's figures and lists. It loads once on its first showing and again only through the
// refresh button (or F5), the retries of its failure views and after a block change. The last
// record stays on screen while a newer load waits and after one failed (under a notice); with
// no record yet a failure shows the maintenance card, which retries by itself every 12 s, or for the
// service's refusal the not-allowed card, which asks nothing again by itself.
class GovernorateAdminOversightScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kTabCount = 8;
  enum class LoadState { none, waiting, delivered, failed };

  GovernorateAdminOversightScreen(GovernorateAdminOversightArguments arguments, AdminScreenDeps deps,
                                  QWidget* parent = nullptr);
  ~GovernorateAdminOversightScreen() override;

  std::int64_t adminId() const { return m_arguments.adminId; }
  // The summary row's name and governorate, or the generic line without a row.
  QString subtitle() const;
  LoadState loadState() const { return m_load; }
  const std::optional<GovernorateAdminOversightData>& lastRecord() const { return m_record; }
  bool isTogglingBlock() const { return m_toggling; }
  int currentTab() const;
  void setCurrentTab(int index);
  // The eight tab labels with the record's counts.
  static QStringList tabLabels(const GovernorateAdminOversightData& record);
  DashboardPage* frame() const { return m_frame; }

  // A new load for the page's id; ends when it ends, its failure shown, never thrown.
  QCoro::Task<void> reload();
  // Asks, switches the administrator's block on the service, reports the state it answered and
  // reloads; one at a time.
  QCoro::Task<void> toggleBlock(std::int64_t id, bool isBlocked, QString name);

signals:
  void rendered();
  void loadEnded();
  void toggleEnded();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildFrame();
  void render();
  void renderTabs();
  QWidget* buildHeader(const GovernorateAdminOversightData& record, QWidget* parent);

  GovernorateAdminOversightArguments m_arguments;
  AdminScreenDeps m_deps;
  LoadState m_load = LoadState::none;
  quint64 m_loadNumber = 0;
  std::optional<GovernorateAdminOversightData> m_record;
  bool m_tabsCurrent = false;  // the tab pages show the last record
  bool m_toggling = false;
  bool m_started = false;

  QPointer<DashboardPage> m_frame;
  QWidget* m_body;
  QVBoxLayout* m_bodyLayout;
  QWidget* m_spinnerHost;
  QPointer<QWidget> m_failureView;  // the maintenance card, or the not-allowed card of a refusal
  bool m_failureViewRefused = false;
  bool m_refused = false;  // the last failed load was the service's refusal
  QWidget* m_content;
  QVBoxLayout* m_contentLayout;
  QPointer<KivoSyncHintBanner> m_banner;
  QPointer<QWidget> m_header;
  QTabBar* m_tabs;
  QStackedWidget* m_stack;
};

}  // namespace kivo
