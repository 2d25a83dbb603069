#pragma once

#include "app/deep_links/root_link_router.h"
#include "app/kivo_app_controller.h"
#include "core/theme/kivo_theme.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kivo {

class AppRouter;
class AppUpdateGate;
class AuthStateSource;
class DeviceTokensRepository;
class KivoScope;
class PushNotifications;
class RouterView;
class SellerOrderAlertPoller;
class TimeSource;

}  // namespace kivo

namespace kivo {

// What the root view reaches beyond the composition root; tests replace parts of it.
struct KivoAppOptions {
  TimeSource* timeSource = nullptr;                     // the system clock when null
  std::function<QCoro::Task<void>()> registerUrlScheme;  // ensureUrlSchemeRegistered() when empty
  std::function<QCoro::Task<void>()> playNewOrderAlert;  // the seller order alarm when empty
  std::function<QCoro::Task<void>()> stopNewOrderAlert;
  bool startPushService = true;
  bool startLinkHandling = true;  // deep links and notification taps
  RootLinkRouterOptions links;
};

// The root view: the application scope above everything, the router's pages inside the update
// gate, the theme and language of the settings, and the application-wide background work (link
// scheme registration, push tokens, the dashboards' background notifier, the seller order alert).
class KivoApp : public QWidget {
  Q_OBJECT
public:
  explicit KivoApp(std::shared_ptr<KivoAppController> controller, QWidget* parent = nullptr,
                   KivoAppOptions options = {});
  ~KivoApp() override;

  KivoAppController* controller() const { return m_controller.get(); }
  AppRouter* router() const { return m_router.get(); }
  AppUpdateGate* updateGate() const { return m_gate; }
  SellerOrderAlertPoller* sellerAlertPoller() const { return m_poller; }
  PushNotifications* pushNotifications() const { return m_push.get(); }
  RootLinkRouter* linkRouter() const { return m_links.get(); }
  double textScale() const { return m_textScale; }

  // The platform's scale factor x 0.9, kept within 0.9 and 1.1.
  static double textScaleFor(double platformScale);

  // The application came back from being minimised or hidden.
  void onResumed();

  // One system back request (Back key, Alt+Left, mouse back button): the innermost page or shell
  // with a back rule takes it, else the router pops when it can. True once it was handled.
  bool handleSystemBack();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void applySettings();
  void onAuthChanged();
  void syncCaptainState();
  void syncBackground();
  QCoro::Task<void> initPushNotifications();

  std::shared_ptr<KivoAppController> m_controller;
  KivoAppOptions m_options;
  KivoScope* m_scope = nullptr;
  std::unique_ptr<AuthStateSource> m_authSource;
  std::unique_ptr<AppRouter> m_router;
  std::unique_ptr<RootLinkRouter> m_links;  // after the router: it goes first
  RouterView* m_routerView = nullptr;
  AppUpdateGate* m_gate = nullptr;
  SellerOrderAlertPoller* m_poller = nullptr;
  std::unique_ptr<DeviceTokensRepository> m_deviceTokens;
  std::unique_ptr<PushNotifications> m_push;
  QPointer<QWidget> m_watchedWindow;
  bool m_signedIn = false;
  bool m_wasPaused = false;
  double m_textScale = 1.0;
  std::optional<KivoTheme> m_theme;  // the theme last applied
};

}  // namespace kivo
