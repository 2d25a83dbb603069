#pragma once

#include "features/auth/domain/app_user.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kivo {

class AuthController;
class KivoSettingsController;

struct FirstLaunchLandingDeps {
  KivoSettingsController* settings = nullptr;  // records the first launch, switches the language
  AuthController* auth = nullptr;              // who is signed in when the page is closed
  // The home page of a signed-in user's role.
  std::function<QString(const std::optional<AppUser>&)> homeLocation;
};

// The page of "/onboarding": the landing content under a header with the product name, the
// language switch and a close button. Being drawn once records the first launch.
class FirstLaunchLandingScreen : public QWidget {
  Q_OBJECT

public:
  explicit FirstLaunchLandingScreen(FirstLaunchLandingDeps deps, QWidget* parent = nullptr);

  // Where the close button leads: the signed-in user's home, else the storefront.
  static QString closeLocationFor(const std::optional<AppUser>& user,
                                  const std::function<QString(const std::optional<AppUser>&)>& homeLocation);

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void toggleLanguage();
  void skip();

  FirstLaunchLandingDeps m_deps;
  QWidget* m_page = nullptr;
  bool m_launchRecorded = false;
  bool m_rebuildQueued = false;
};

}  // namespace kivo
