#pragma once

#include "core/app_update/app_update_service.h"
#include "features/settings/presentation/settings_card.h"

#include <QPointer>

#include <optional>

class QProgressBar;
class QPushButton;

namespace kivo {

class KivoHttpClient;
class TimeSource;

struct WindowsUpdateCardDeps {
  KivoHttpClient* httpClient = nullptr;  // the shared API client's HTTP client
  QString websiteUrl;                    // the update website of the runtime configuration
  AppUpdateServiceOptions serviceOptions;  // handed to every update service the card creates
  TimeSource* time = nullptr;            // the messages' clock; the system clock when null
};

// The settings card that checks for a new version and, when one exists, downloads and starts it
// at once, showing the download's progress.
class WindowsUpdateCard : public SettingsCard {
  Q_OBJECT

public:
  explicit WindowsUpdateCard(WindowsUpdateCardDeps deps, QWidget* parent = nullptr);

  bool isUpdating() const { return m_updating; }
  std::optional<double> progress() const { return m_progress; }
  const std::optional<QString>& latestVersion() const { return m_latestVersion; }

  // The button's action; ignored while an update runs.
  void checkAndUpdate();

protected:
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> run();
  void showMessage(const QString& english, const QString& arabic);
  void redraw();

  WindowsUpdateCardDeps m_deps;
  bool m_updating = false;
  std::optional<double> m_progress;
  std::optional<QString> m_latestVersion;
  QPushButton* m_button = nullptr;
  QProgressBar* m_progressBar = nullptr;
};

}  // namespace kivo
