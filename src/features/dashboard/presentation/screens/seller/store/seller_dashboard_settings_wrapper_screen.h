#pragma once

#include "features/auth/domain/app_user.h"
#include "features/dashboard/domain/seller/seller_me_profile_payload.h"
#include "features/dashboard/presentation/screens/seller/store/seller_store_qr.h"
#include "features/settings/presentation/unified_settings_list.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class DashboardBackgroundNotifier;
class KivoHttpClient;
class Preferences;
class TimeSource;

struct SellerDashboardSettingsDeps {
  // The shared settings list with the page's own sections among its cards.
  std::function<UnifiedSettingsList*(UnifiedSettingsOptions)> makeList;
  KivoHttpClient* http = nullptr;
  QUrl apiBase;
  RuntimeStoreQrPhotos qrPhotos;
  std::function<std::optional<AppUser>()> currentUser;
  Preferences* preferences = nullptr;               // the hidden screens and the sound; the shared store when none
  DashboardBackgroundNotifier* notifier = nullptr;  // the installed one when none
  std::function<QCoro::Task<bool>()> playSound;     // the stored sound once; the alarm's single play when none
  TimeSource* time = nullptr;                       // the snack bars' clock; the system's when none
  seller::SellerQrImageLoader loadImage;            // the poster's downloads; over `http` when none
};

// The seller dashboard's settings: the shared list with the sidebar screens, the new-order sound
// and the store's QR code.
class SellerDashboardSettingsScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerDashboardSettingsScreen(SellerDashboardSettingsDeps deps, QWidget* parent = nullptr);
  ~SellerDashboardSettingsScreen() override;

  const QSet<QString>& hiddenPaths() const { return m_hidden; }
  bool navLoading() const { return m_navLoading; }
  bool navSaving() const { return m_navSaving; }
  bool soundLoading() const { return m_soundLoading; }
  bool soundBusy() const { return m_soundBusy; }
  const std::optional<QString>& soundName() const { return m_soundName; }
  const std::optional<SellerMeProfilePayload>& profile() const { return m_profile; }
  SellerStoreQr* storeQr() const { return m_qr; }

  QCoro::Task<void> refresh();
  QCoro::Task<void> toggleNavPath(QString path, bool visible);
  QCoro::Task<void> pickSound();
  QCoro::Task<void> testSound();
  QCoro::Task<void> clearSound();

signals:
  void changed();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabicText) const;
  void buildFrame();
  void renderNav();
  void renderSound();
  void renderQr();
  void snack(const QString& message);
  QCoro::Task<void> loadProfile();
  QCoro::Task<void> loadNav();
  QCoro::Task<void> loadSound();
  QCoro::Task<void> syncNotifier();

  SellerDashboardSettingsDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_container = nullptr;
  UnifiedSettingsList* m_list = nullptr;
  QWidget* m_navCard = nullptr;
  QWidget* m_soundCard = nullptr;
  QWidget* m_qrCard = nullptr;
  SellerStoreQr* m_qr = nullptr;
  bool m_frameArabic = false;
  bool m_started = false;

  QSet<QString> m_hidden;
  bool m_navLoading = true;
  bool m_navSaving = false;
  std::optional<QString> m_soundName;
  bool m_soundLoading = true;
  bool m_soundBusy = false;
  std::optional<SellerMeProfilePayload> m_profile;
  bool m_profileLoading = false;
  int m_profileLoad = 0;
};

}  // namespace kivo
