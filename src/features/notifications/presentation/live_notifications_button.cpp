/*
 * Keeps a bell button in step with the unread count while someone is signed in. start creates the
 * timer and runs tick, which fetches the count, stores it and redraws the pill. m_baseline
 * separates the first count from a later growth, and only a growth sounds the alert and goes on to
 * showLatestLocalNotification. Both coroutines may resume after the widget is gone, so they check
 * a QPointer before they touch members again. Language, theme and size changes redraw the look
 * without polling.
 */
#include "features/notifications/presentation/live_notifications_button.h"

#include "core/theme/kivo_role.h"

#include "core/audio/qt_alert_sound_player.h"
#include "core/audio/seller_order_alert_sound.h"
#include "core/navigation/screen_navigator.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/windows_notification_identity.h"
#include "core/platform/app_lifecycle.h"
#include "core/utils/stable_notification_id.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/notifications/data/notifications_repository.h"
#include "features/notifications/domain/notification_bell_rules.h"
#include "features/notifications/domain/notification_localizer.h"
#include "features/notifications/domain/notification_payload.h"
#include "core/l10n/app_localizations_ar.h"
#include "core/l10n/app_localizations_en.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QUrl>

#include <algorithm>

namespace kivo {

namespace {

// The toast of a new notification: long, urgent, with the notification sound and the icon.
LocalToastDetails bellToastDetails() {
  LocalToastDetails details;
  details.soundAsset = QStringLiteral("assets/sounds/kivo_notification.wav");
  details.systemSound = QStringLiteral("ms-winsoundevent:Notification.Looping.Alarm3");
  // Left empty when no bundled file can be provided; the asset and system sound names are set
  // regardless.
  details.soundFile = SellerOrderAlertSound::ensureBundledKivoNotificationSoundFile().value_or(QString());
  details.imageAsset = QStringLiteral("assets/images/brevantkivo_app_icon.png");
  details.imageFile = WindowsNotificationIdentity::appIconPath();
  details.imageAltText = QStringLiteral("Brevant Kivo");
  details.longDuration = true;
  details.urgent = true;
  return details;
}

}  // namespace

// m_time is initialised from m_deps, so m_deps must stay declared before it in the class. A time
// source passed in deps has to outlive the button, which keeps only the pointer.
LiveNotificationsButton::LiveNotificationsButton(QString tooltip, std::chrono::milliseconds pollInterval,
                                                 LiveNotificationsButtonDeps deps, QWidget* parent)
    : QToolButton(parent),
      m_tooltip(std::move(tooltip)),
      m_interval(pollInterval),
      m_deps(std::move(deps)),
      m_time(m_deps.time ? m_deps.time : &TimeSource::system()) {
  setObjectName(QStringLiteral("liveNotificationsButton"));
  setAutoRaise(true);
  setToolTip(m_tooltip);
  setAccessibleName(m_tooltip);
  setIconSize(QSize(24, 24));
  setFixedSize(40, 40);
  setFocusPolicy(Qt::StrongFocus);
  setIcon(iconFor(QStringLiteral("notifications_none"), 24, KivoColor::onSurface()));
  m_pill = new QLabel(this);
  m_pill->setObjectName(QStringLiteral("notificationsPill"));
  m_pill->setAlignment(Qt::AlignCenter);
  // Lets a click on the pill reach the button underneath, so the whole bell opens the list.
  m_pill->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_pill->hide();
  connect(this, &QToolButton::clicked, this, &LiveNotificationsButton::openList);
  if (m_deps.auth) connect(m_deps.auth, &AuthController::changed, this, &LiveNotificationsButton::refreshSignedInUser);
  // Every change of the lifecycle polls at once; a focus change is none.
  connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, [this] { start(); });
  // Remembered now so that the first auth change for the same user is not taken for a sign-in.
  if (const auto signedIn = user()) m_userId = signedIn->id;
  // After the first frame, as the bell comes up.
  QPointer<LiveNotificationsButton> self(this);
  m_time->singleShot(std::chrono::milliseconds(0), this, [self] {
    if (self) self->start();
  });
}

LiveNotificationsButton::~LiveNotificationsButton() { stop(); }

std::optional<AppUser> LiveNotificationsButton::user() const {
  // The injected function wins over the auth controller. With neither, nobody counts as signed in
  // and start does nothing.
  if (m_deps.currentUser) return m_deps.currentUser();
  return m_deps.auth ? m_deps.auth->currentUser() : std::nullopt;
}

bool LiveNotificationsButton::isPolling() const { return m_timer && m_timer->isActive(); }

std::optional<QString> LiveNotificationsButton::pillText() const {
  // isHidden reports an explicit hide only, so the text is available even while the button itself
  // is not on screen.
  return m_pill->isHidden() ? std::nullopt : std::optional<QString>(m_pill->text());
}

void LiveNotificationsButton::start() {
  if (!user()) return;
  // The timer is created once; a repeated start leaves its rhythm alone and only adds an immediate
  // poll.
  if (!m_timer) {
    m_timer = m_time->createTimer(true, [this] { tick(); });
    m_timer->start(m_interval);
  }
  // The returned task is dropped on purpose: a QCoro task starts running when called and carries
  // on without its handle.
  tick();
}

void LiveNotificationsButton::stop() { m_timer.reset(); }

void LiveNotificationsButton::refreshSignedInUser() {
  const std::optional<AppUser> signedIn = user();
  const std::optional<QString> id = signedIn ? std::optional<QString>(signedIn->id) : std::nullopt;
  // Auth changes that leave the user the same end here, so they cause no extra poll.
  if (id == m_userId) return;
  m_userId = id;
  if (!signedIn) {
    stop();
    m_count = 0;
    // Without this reset the next user's first count would be compared with 0 and could ring for
    // old notifications.
    m_baseline = false;
    refreshPill();
    return;
  }
  start();
}

QCoro::Task<void> LiveNotificationsButton::tick() {
  if (!user() || !m_deps.http) co_return;
  QPointer<LiveNotificationsButton> self(this);
  try {
    NotificationsRepository repository(*m_deps.http);
    auto request = repository.fetchUnreadCount();
    const int count = co_await std::move(request);
    // The button may have been destroyed during the request; no member may be read past this point
    // without the check.
    if (!self) co_return;
    // Compared with the count held when this reply arrives, so one growth is seen once.
    const bool grew = m_baseline && m_count < count;
    // Traced from a fresh start: a first reply of 3 is silent, 5 rings, 2 is silent, and 3 rings
    // again. Two overlapping polls that both bring 5 ring once, since the second compares 5 with
    // 5.
    m_count = count;
    m_baseline = true;
    refreshPill();
    if (grew) {
      if (m_deps.playSystemAlert) {
        m_deps.playSystemAlert();
      } else {
        // One player shared by all bells, created at the first alert that needs it and kept until
        // the program ends.
        static QtAlertSoundPlayer player(&TimeSource::system());
        player.playSystemAlert();
      }
      auto toast = showLatestLocalNotification();
      co_await std::move(toast);
    }
  } catch (...) {
    // The pill keeps its count; the next tick tries again.
  }
}

QCoro::Task<void> LiveNotificationsButton::showLatestLocalNotification() {
  QPointer<LiveNotificationsButton> self(this);
  try {
    NotificationsRepository repository(*m_deps.http);
    auto request = repository.fetchNotifications(1, 10);
    const NotificationsPage page = co_await std::move(request);
    if (!self || page.data.isEmpty()) co_return;
    const auto unread = std::find_if(page.data.cbegin(), page.data.cend(),
                                     [](const AppNotification& n) { return !n.isRead(); });
    // Falls back to the first item when everything on the page is read. The reference points into
    // page, which lives in the coroutine frame and so stays valid across the later await.
    const AppNotification& latest = unread != page.data.cend() ? *unread : page.data.front();
    static const AppLocalizationsEn english;
    static const AppLocalizationsAr arabic;
    const LocalizedNotificationText words =
        localizeNotification(latest, prefersArabic(this) ? static_cast<const AppLocalizations&>(arabic) : english);
    // A toast without body text is not worth showing; the alert has already sounded by then.
    if (words.body.trimmed().isEmpty()) co_return;
    LocalNotificationService& service =
        m_deps.notifications ? *m_deps.notifications : LocalNotificationService::instance();
    const int id = stableNotificationId(bellNotificationIdentityKey(latest));
    const QString payload =
        encodeNotificationPayload(notificationMetaFromNotification(latest), bellNotificationPayloadUrl(latest));
    auto show = service.show(id, words.title, words.body, payload, bellToastDetails());
    co_await std::move(show);
  } catch (...) {
    // A toast that cannot be shown is no error of the bell's.
  }
}

void LiveNotificationsButton::openList() {
  ScreenNavigator* nav = ScreenNavigator::of(this);
  if (!nav) return;
  // Only the path decides the area, so a query is cut off first: "/customer/orders?tab=1" becomes
  // "/customer/orders".
  nav->push(bellNotificationsRouteFor(QUrl(nav->currentLocation()).path()));
}

void LiveNotificationsButton::refreshPill() {
  const std::optional<QString> text = bellPillText(m_count);
  if (!text) {
    m_pill->hide();
    return;
  }
  const KivoTheme theme = themeFor(this);
  m_pill->setText(*text);
  QFont font = m_pill->font();
  font.setWeight(QFont::Black);
  font.setPixelSize(10);
  m_pill->setFont(font);
  setRole(m_pill, KivoRole::badge, KivoColor::error(), {.radius = 7, .padding = QMargins(4, 0, 4, 0)});
  // Text and font must be set before this, because the measured size depends on them.
  m_pill->adjustSize();
  // At least 16 wide, so a single digit stays as wide as it is high. In the 40-pixel button a
  // 16-pixel pill sits at x = 40 - 16 + 2 = 26, y = 0.
  m_pill->resize(std::max(16, m_pill->width()), 16);
  m_pill->move(width() - m_pill->width() + 2, -2 + 2);
  m_pill->show();
  m_pill->raise();
}

void LiveNotificationsButton::resizeEvent(QResizeEvent* event) {
  QToolButton::resizeEvent(event);
  // The pill is placed from the button's width, so it has to be laid out again after a resize.
  if (!m_pill->isHidden()) refreshPill();
}

void LiveNotificationsButton::applyLook() {
  // Both conditions are needed: an Arabic locale without an Arabic tooltip keeps the given one
  // rather than showing none.
  const bool ar = prefersArabic(this) && !m_deps.arabicTooltip.isEmpty();
  setToolTip(ar ? m_deps.arabicTooltip : m_tooltip);
  setAccessibleName(toolTip());
  // The icon is made anew because its colour is fixed when it is drawn and would not follow a
  // theme change.
  setIcon(iconFor(QStringLiteral("notifications_none"), 24, KivoColor::onSurface()));
  if (!m_pill->isHidden()) refreshPill();
}

void LiveNotificationsButton::showEvent(QShowEvent* event) {
  QToolButton::showEvent(event);
  applyLook();  // the language and theme of the bar it now sits in
}

void LiveNotificationsButton::changeEvent(QEvent* event) {
  QToolButton::changeEvent(event);
  // m_pill is still null while the constructor sets up the button, and a change event may arrive
  // then; applyLook uses the pill unchecked.
  if ((event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange) && m_pill) applyLook();
}

}  // namespace kivo
