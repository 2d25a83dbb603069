#pragma once

#include <QString>

#include <QCoro/QCoroTask>

namespace kivo {

// Keeps the dashboards' background notifier (which tells sellers and administrators about new
// orders while the application is closed) in line with who is signed in. The root view calls
// sync() at start, on every sign-in change and on resume; failures are the caller's to swallow.
class DashboardBackgroundNotifier {
public:
  virtual ~DashboardBackgroundNotifier() = default;
  virtual QCoro::Task<void> sync(bool isAdminPortalUser, QString apiBaseUrl, bool isSellerPortalUser) = 0;

  // The notifier the program installed at start (WindowsDashboardBackgroundNotifier). A process
  // that installed none (tests, tools) has one that does nothing, so it never starts helpers.
  static DashboardBackgroundNotifier& instance();
  // Not owned; null restores the one that does nothing.
  static void setInstance(DashboardBackgroundNotifier* notifier);
};

}  // namespace kivo
