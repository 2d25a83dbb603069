#include "app/kivo_app.h"
#include "core/platform/app_lifecycle.h"

#include "app/kivo_scope.h"
#include "app/router/app_router.h"
#include "app/router/app_routes.h"
#include "app/router/router_view.h"
#include "app/seller_order_alert_poller.h"
#include "core/audio/seller_order_alert_sound.h"
#include "core/l10n/qt_translations.h"
#include "core/network/kivo_api_client.h"
#include "core/network/kivo_http_client.h"
#include "core/notifications/dashboard_background_notifier.h"
#include "core/notifications/device_tokens_repository.h"
#include "core/notifications/push_notifications.h"
#include "core/platform/url_scheme_registration.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/focus_in_place.h"
#include "core/widgets/system_back.h"
#include "core/widgets/update_gate/kivo_update_gate.h"
#include "core/utils/detached_task.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/auth_controller_state_source.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/rides/domain/captain_state.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWindow>

#include <algorithm>

namespace kivo {

namespace {

bool platformIsDark() {
  const QColor window = QGuiApplication::palette().color(QPalette::Window);
  return window.lightness() < 128;
}

}  // namespace

double KivoApp::textScaleFor(double platformScale) { return std::clamp(platformScale * 0.9, 0.9, 1.1); }

KivoApp::KivoApp(std::shared_ptr<KivoAppController> controller, QWidget* parent, KivoAppOptions options)
    : QWidget(parent), m_controller(std::move(controller)), m_options(std::move(options)) {
  setObjectName(QStringLiteral("kivoApp"));
  setWindowTitle(QStringLiteral("Brevant Kivo"));
  setAutoFillBackground(true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // Every screen reaches the services through the scope placed above it.
  m_scope = new KivoScope(m_controller, this);
  outer->addWidget(m_scope);

  AuthController* auth = m_controller->auth();
  KivoApiClient* api = m_controller->apiClient();
  if (auth) {
    // The captain flag follows every sign-in, sign-out and change of user whatever page is shown,
    // and before the router (connected below) picks where the user lands.
    syncCaptainState();
    connect(auth, &AuthController::changed, this, &KivoApp::syncCaptainState);
    m_authSource = std::make_unique<AuthControllerStateSource>(*auth);
    m_router = createAppRouter(*m_authSource);
    m_routerView = new RouterView(m_router.get(), m_authSource.get());
    if (m_options.startLinkHandling) {
      RootLinkRouterOptions links = m_options.links;
      QPointer<AuthController> guard(auth);
      if (!links.stopSellerAlarm) links.stopSellerAlarm = m_options.stopNewOrderAlert;
      if (!links.awaitingBrowserSignIn) {
        links.awaitingBrowserSignIn = [guard] { return guard && guard->desktopOAuth().isWaitingForLink(); };
      }
      m_links = std::make_unique<RootLinkRouter>(
          *m_router, [guard] { return guard ? guard->user() : std::nullopt; },
          api ? &api->httpClient() : nullptr, std::move(links));
    }
  }
  QWidget* page = m_routerView ? static_cast<QWidget*>(m_routerView) : new QWidget;
  if (api) {
    AppUpdateGateOptions gateOptions;
    gateOptions.timeSource = m_options.timeSource;
    m_gate = new AppUpdateGate(&api->httpClient(), m_controller->runtimeConfig().appUpdate.websiteUrl, page,
                               std::move(gateOptions), m_scope);
    m_scope->layout()->addWidget(m_gate);
  } else {
    page->setParent(m_scope);
    m_scope->layout()->addWidget(page);
  }

  // The seller order alert: page 1 of the current orders, 25 per page, every source.
  if (api) {
    KivoHttpClient* http = &api->httpClient();
    auto fetch = [http]() -> QCoro::Task<QList<SellerOrderAlertPoller::OrderStatus>> {
      SellerPortalRepository repository(*http);
      auto request = repository.fetchOrders(1, 25, QStringLiteral("current"), QStringLiteral("all"));
      const auto page = co_await std::move(request);
      QList<SellerOrderAlertPoller::OrderStatus> orders;
      for (const auto& order : page.data) orders.append({order.id, order.status});
      co_return orders;
    };
    auto play = m_options.playNewOrderAlert
                    ? m_options.playNewOrderAlert
                    : std::function<QCoro::Task<void>()>([] { return SellerOrderAlertSound::instance().playNewOrderAlert(); });
    m_poller = new SellerOrderAlertPoller(fetch, play, m_options.timeSource, this);
  }
  if (!m_options.stopNewOrderAlert) {
    m_options.stopNewOrderAlert = [] { return SellerOrderAlertSound::instance().stop(); };
  }

  // A press or a wheel anywhere in the window stops a ringing alarm.
  qApp->installEventFilter(this);
  // A page rebuilt under the pressed button stays where it was.
  keepFocusInPlace(this);

  if (auth) connect(auth, &AuthController::changed, this, &KivoApp::onAuthChanged);
  if (KivoSettingsController* settings = m_controller->settings()) {
    connect(settings, &KivoSettingsController::changed, this, &KivoApp::applySettings);
  }
  applySettings();

  // Starting: the sign-in flag, then the background work, each started without waiting for the
  // others.
  m_signedIn = auth && auth->user().has_value();
  runDetached(m_options.registerUrlScheme ? m_options.registerUrlScheme
                                      : std::function<QCoro::Task<void>()>([] { return ensureUrlSchemeRegistered(); }));
  if (m_links) m_links->start();
  if (m_options.startPushService) {
    QTimer::singleShot(0, this, [this] { initPushNotifications(); });
  }
  syncBackground();
}

KivoApp::~KivoApp() {
  m_links.reset();
  qApp->removeEventFilter(this);
  if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
  // The pause was this window's: a window closing around the root view hides it first, and the
  // process goes on without a root view saying it is paused.
  AppLifecycle::instance().setState(AppLifecycle::State::resumed);
  if (m_poller) m_poller->stop(false);
  if (m_push) m_push->dispose();
}

namespace {

// The look shown before a theme change, laid over the window and fading out over the theme
// animation's time, linearly: the widgets under it already have their new colours.
class ThemeCrossfade final : public QWidget {
public:
  ThemeCrossfade(QWidget* window, QPixmap before) : QWidget(window), m_before(std::move(before)) {
    setObjectName(QStringLiteral("kivoThemeCrossfade"));
    // A dialog's picture of the page behind it shows the page's new look, not this fade.
    setProperty("kivoNotInSnapshot", true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(window->rect());
    auto* fade = new QVariantAnimation(this);
    fade->setDuration(kThemeAnimationMs);
    fade->setEasingCurve(QEasingCurve::Linear);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      m_opacity = value.toDouble();
      update();
    });
    connect(fade, &QVariantAnimation::finished, this, &QObject::deleteLater);
    raise();
    show();
    fade->start(QAbstractAnimation::DeleteWhenStopped);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.drawPixmap(0, 0, m_before);
  }

private:
  QPixmap m_before;
  double m_opacity = 1.0;
};

// What the window shows of `widget` now: the part of the window's picture it covers, else the
// widget drawn anew (a window not painted yet, or a picture Qt does not keep as an image).
QPixmap shownLook(QWidget* widget) {
  QWidget* window = widget->window();
  if (QBackingStore* store = window->backingStore()) {
    QPaintDevice* device = store->paintDevice();
    if (device && device->devType() == QInternal::Image) {
      const auto* picture = static_cast<const QImage*>(device);
      const double ratio = picture->devicePixelRatio();
      const QRect area(widget->mapTo(window, QPoint()) * ratio, widget->size() * ratio);
      if (!picture->isNull() && picture->rect().contains(area)) {
        QPixmap shown = QPixmap::fromImage(picture->copy(area));
        shown.setDevicePixelRatio(ratio);
        return shown;
      }
    }
  }
  return widget->grab();
}

}  // namespace

void KivoApp::applySettings() {
  KivoSettingsController* settings = m_controller->settings();
  const int preference = settings ? static_cast<int>(settings->themePreference()) : 0;
  const QLocale locale = settings && settings->locale() ? *settings->locale() : QLocale::system();
  const ThemeChoice choice = chooseThemes(preference, locale);
  const KivoTheme target = choice.effective(platformIsDark());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double platformScale = screen && screen->logicalDotsPerInch() > 0 ? screen->logicalDotsPerInch() / 96.0 : 1.0;
  m_textScale = textScaleFor(platformScale);

  // A change of colours glides over 200 ms, linearly, from the look shown before.
  const bool colorsChange = m_theme && (m_theme->scheme != target.scheme || m_theme->brand != target.brand);
  if (colorsChange && isVisible() && width() > 0 && height() > 0) {
    if (auto* running = findChild<QWidget*>(QStringLiteral("kivoThemeCrossfade"), Qt::FindDirectChildrenOnly)) {
      delete running;
    }
    new ThemeCrossfade(this, shownLook(this));
  }
  // The whole application in the new look at once: every page, sheet, dialog and popup.
  attachBrandColors(this, target.brand);
  applyApplicationTheme(target, m_textScale);
  const Qt::LayoutDirection direction = locale.language() == QLocale::Arabic ? Qt::RightToLeft : Qt::LeftToRight;
  QApplication::setLayoutDirection(direction);
  // Pages and windows built before they have a parent speak the language too, not only what
  // the main window holds.
  QLocale::setDefault(locale);
  setLayoutDirection(direction);
  setLocale(locale);
  // Qt's own texts (the file dialog's) speak the language too, also in a dialog already open.
  QtTranslations::speak(locale);
  m_theme = target;
}

void KivoApp::onAuthChanged() {
  AuthController* auth = m_controller->auth();
  const bool signedInNow = auth && auth->user().has_value();
  if (m_push) {
    if (signedInNow && !m_signedIn) m_push->syncToken();
    if (!signedInNow && m_signedIn) m_push->clearToken();
  }
  syncBackground();
  m_signedIn = signedInNow;
}

void KivoApp::syncCaptainState() {
  AuthController* auth = m_controller->auth();
  const std::optional<AppUser> user = auth ? auth->currentUser() : std::nullopt;
  CaptainState::instance().syncUser(user);
  // A user known as a captain only from the captain profile (a pending application) is asked
  // about once, wherever they sign in.
  KivoApiClient* api = m_controller->apiClient();
  if (!user || !api) return;
  KivoHttpClient* http = &api->httpClient();
  runDetached(CaptainState::instance().checkStatus(user, *http));
}

void KivoApp::syncBackground() {
  AuthController* auth = m_controller->auth();
  const std::optional<AppUser> user = auth ? auth->user() : std::nullopt;
  const bool isAdmin = user && user->isAdminPortalUser();
  const bool isSeller = user && user->isSellerPortalUser();
  const QString apiBase = m_controller->runtimeConfig().apiBaseUrl;
  runDetached([isAdmin, apiBase, isSeller] { return DashboardBackgroundNotifier::instance().sync(isAdmin, apiBase, isSeller); });
  if (m_poller) {
    QPointer<SellerOrderAlertPoller> poller(m_poller);
    runDetached([poller, isSeller]() -> QCoro::Task<void> {
      if (poller) {
        QCoro::Task<void> task = poller->sync(isSeller);
        co_await std::move(task);
      }
    });
  }
}

QCoro::Task<void> KivoApp::initPushNotifications() {
  KivoApiClient* api = m_controller->apiClient();
  if (!api || m_push) co_return;
  QPointer<KivoApp> self(this);
  m_deviceTokens = std::make_unique<DeviceTokensRepository>(api->httpClient());
  PushNotificationsOptions options;
  options.timeSource = m_options.timeSource;
  m_push = std::make_unique<PushNotifications>(*m_deviceTokens, std::move(options));
  try {
    QCoro::Task<void> task = m_push->initialize();
    co_await std::move(task);
  } catch (...) {
  }
  if (!self) co_return;
  AuthController* auth = m_controller->auth();
  m_signedIn = auth && auth->user().has_value();
}

void KivoApp::onResumed() {
  if (m_gate) m_gate->onAppResumed();
  if (!m_signedIn) return;
  if (m_push) m_push->syncToken();
  syncBackground();
}

void KivoApp::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The application counts as paused only while its window is minimised or hidden.
  QWidget* top = window();
  if (top != m_watchedWindow) {
    if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = top;
    if (top && top != this) top->installEventFilter(this);
  }
}

bool KivoApp::handleSystemBack() {
  if (!m_routerView || !m_router) return false;
  if (dispatchSystemBack(m_routerView->currentPageWidget())) return true;
  // Nothing inside had a rule: the router pops, and at the root nothing happens.
  if (m_router->canPop()) m_router->pop();
  return true;
}

bool KivoApp::eventFilter(QObject* watched, QEvent* event) {
  if (isSystemBackEvent(event)) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // One request per press, and none while a sheet or dialog holds the window.
    if (widget && widget->window() == window() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
      handleSystemBack();
      return true;
    }
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin: {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && widget->window() == window() && m_options.stopNewOrderAlert) runDetached(m_options.stopNewOrderAlert);
      break;
    }
    case QEvent::Hide:
    case QEvent::WindowStateChange:
      if (watched == m_watchedWindow || watched == this) {
        const QWidget* top = window();
        const bool paused = !top->isVisible() || top->isMinimized();
        AppLifecycle::instance().setState(paused ? AppLifecycle::State::paused : AppLifecycle::State::resumed);
        if (m_wasPaused && !paused) onResumed();
        m_wasPaused = paused;
      }
      break;
    case QEvent::Show:
      // A root view shown in its window is resumed, also when an earlier one left the
      // application paused as its window went away.
      if ((watched == m_watchedWindow || watched == this) && !window()->isMinimized() &&
          (m_wasPaused || !AppLifecycle::instance().isResumed())) {
        AppLifecycle::instance().setState(AppLifecycle::State::resumed);
        if (m_wasPaused) onResumed();
        m_wasPaused = false;
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kivo
