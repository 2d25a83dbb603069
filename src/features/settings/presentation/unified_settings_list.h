#pragma once

#include "core/app_update/app_update_service.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QRadioButton;

namespace kivo {

class KivoHttpClient;
class KivoIconLabel;
class KivoSettingsController;
class SettingsCard;
class SocialLinksCard;
class TimeSource;
class WindowsUpdateCard;

// The running application as its package names it.
struct PackageInfo {
  QString version;  // "" while unknown
  QString appName;
  // The version of this build and the application's display name.
  static PackageInfo current();
};

struct UnifiedSettingsDeps {
  KivoSettingsController* settings = nullptr;
  KivoHttpClient* httpClient = nullptr;  // the shared API client's HTTP client
  QString websiteUrl;                    // the update website of the runtime configuration
  AppUpdateServiceOptions updateOptions;  // handed to the update services of the update card
  ExternalUrlOpener openUrl;             // opens social links; QDesktopServices when empty
  PackageInfo packageInfo = PackageInfo::current();
  TimeSource* time = nullptr;            // the messages' clock; the system clock when null
};

struct UnifiedSettingsOptions {
  std::function<void()> onAbout;  // the "About us" row
  bool scrollable = true;         // false: a plain column, the host scrolls
  QMargins outerSpacing;          // around the cards
  QList<QWidget*> extraCards;     // the host's own cards, after the company card (taken over)
};

// The one settings view of every user: theme, language, about and company links, the host's own
// cards, the running version, the update check and the social links.
class UnifiedSettingsList : public QWidget {
  Q_OBJECT

public:
  UnifiedSettingsList(UnifiedSettingsDeps deps, UnifiedSettingsOptions options, QWidget* parent = nullptr);

  WindowsUpdateCard* updateCard() const { return m_updateCard; }
  SocialLinksCard* socialCard() const { return m_socialCard; }
  // Replaces the "About us" row's action.
  void setAboutAction(std::function<void()> onAbout) { m_options.onAbout = std::move(onAbout); }

protected:
  void changeEvent(QEvent* event) override;

private:
  void applyTexts();
  void syncChoices();
  void chooseTheme(int index);
  void chooseLocale(int index);
  void openCompany();

  UnifiedSettingsDeps m_deps;
  UnifiedSettingsOptions m_options;
  SettingsCard* m_themeCard = nullptr;
  SettingsCard* m_languageCard = nullptr;
  SettingsCard* m_aboutCard = nullptr;
  SettingsCard* m_companyCard = nullptr;
  SettingsCard* m_versionCard = nullptr;
  WindowsUpdateCard* m_updateCard = nullptr;
  SocialLinksCard* m_socialCard = nullptr;
  QList<QRadioButton*> m_themeButtons;
  QList<QRadioButton*> m_localeButtons;
  QLabel* m_aboutText = nullptr;
  KivoIconLabel* m_aboutChevron = nullptr;
  QLabel* m_companyTitle = nullptr;
  QLabel* m_companySubtitle = nullptr;
  KivoIconLabel* m_companyChevron = nullptr;
  QLabel* m_versionText = nullptr;
  QLabel* m_appName = nullptr;
};

}  // namespace kivo
