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

  // The notifier of this platform. Until the notifier processes exist, it only keeps the state it
  // was last given.
  static DashboardBackgroundNotifier& instance();
  static void setInstance(DashboardBackgroundNotifier* notifier);

  struct State {
    bool isAdminPortalUser = false;
    QString apiBaseUrl;
    bool isSellerPortalUser = false;
    int syncCount = 0;
  };
};

// The notifier before its processes exist: it remembers the last state it was given.
class RecordingDashboardNotifier final : public DashboardBackgroundNotifier {
public:
  QCoro::Task<void> sync(bool isAdminPortalUser, QString apiBaseUrl, bool isSellerPortalUser) override;
  const State& state() const { return m_state; }

private:
  State m_state;
};

}  // namespace kivo
