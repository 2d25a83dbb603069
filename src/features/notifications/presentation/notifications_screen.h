#pragma once

#include "core/widgets/system_back.h"
#include "features/auth/domain/app_user.h"
#include "features/notifications/domain/notifications_page.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace kivo {

class KivoButtonSpinner;
class KivoHttpClient;
class KivoTimer;
class NotificationCard;
class ScreenNavigator;
class TimeSource;

// What the list reaches beyond itself; the application fills it from its scope.
struct NotificationsScreenDeps {
  KivoHttpClient* http = nullptr;
  std::function<std::optional<AppUser>()> currentUser;
  // The internal id of an order known by its display reference ("" when not found).
  std::function<QCoro::Task<QString>(QString reference)> lookupOrderId;
  TimeSource* time = nullptr;  // TimeSource::system() when null
};

// The signed-in user's notifications, newest first, one row per notified thing, 20 to a page
// with "Load more". Page 1 is fetched again every 3 s while the screen lives and merged in
// silently; the application's return to the front reloads it. A row opens its page (marking it
// read), can be marked read or deleted from its options menu.
class NotificationsScreen : public QWidget, public SystemBackRule {
  Q_OBJECT
public:
  static constexpr int kPerPage = 20;
  static constexpr int kRefreshMs = 3000;
  static constexpr int kMaxBodyWidth = 520;

  explicit NotificationsScreen(NotificationsScreenDeps deps, QWidget* parent = nullptr);
  ~NotificationsScreen() override;

  // The area's home for a path: used when back has nowhere to go.
  static QString fallbackHomeFor(const QString& path);

  const std::optional<NotificationsPage>& heldPage() const { return m_held; }
  int pageCounter() const { return m_pageCounter; }
  QList<NotificationCard*> cards() const;

  void refresh();
  QCoro::Task<void> refreshSilently();
  QCoro::Task<void> loadMore();
  QCoro::Task<void> markAllRead();
  QCoro::Task<void> openNotification(AppNotification notification);
  QCoro::Task<void> markOneAsRead(AppNotification notification);
  QCoro::Task<bool> deleteNotification(AppNotification notification);
  void handleBack();
  bool handleSystemBack() override;

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  enum class LoadState { idle, loading, failed };

  QCoro::Task<void> startLoad(quint64 generation);
  QCoro::Task<std::optional<AppNotification>> markRead(AppNotification notification);
  QCoro::Task<NotificationsPage> load(int page);
  void replaceHeldRows(const AppNotification& updated);
  ScreenNavigator* navigator() const;
  std::optional<AppUser> user() const;
  void notePath();
  void applyTexts();
  void rebuild();
  void rebuildRows();

  NotificationsScreenDeps m_deps;
  TimeSource* m_time;
  std::optional<NotificationsPage> m_held;
  LoadState m_loadState = LoadState::idle;
  quint64 m_loadGeneration = 0;
  int m_pageCounter = 1;
  bool m_loadingMore = false;
  bool m_markingAll = false;
  bool m_silentRefresh = false;
  std::unique_ptr<KivoTimer> m_timer;
  QString m_builtPath;
  std::optional<NotificationsPage> m_shownRows;

  QToolButton* m_back = nullptr;
  QLabel* m_title = nullptr;
  QToolButton* m_markAll = nullptr;
  KivoButtonSpinner* m_markAllSpinner = nullptr;
  QToolButton* m_refresh = nullptr;
  QStackedWidget* m_views = nullptr;
  QWidget* m_loadingView = nullptr;
  QWidget* m_emptyView = nullptr;
  QLabel* m_emptyTitle = nullptr;
  QLabel* m_emptyLine = nullptr;
  QPushButton* m_emptyRefresh = nullptr;
  QWidget* m_errorView = nullptr;
  QLabel* m_errorTitle = nullptr;
  QPushButton* m_retry = nullptr;
  QScrollArea* m_listView = nullptr;
  QVBoxLayout* m_rows = nullptr;
  QPushButton* m_loadMore = nullptr;
  KivoButtonSpinner* m_loadMoreSpinner = nullptr;
};

}  // namespace kivo
