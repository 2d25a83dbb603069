/*
 * Builds one of two faces for a location that matched nothing: a busy bar that soon leaves for an
 * order page, or a title with the failed location and a login button. The static helper looks for
 * an order number in the failed text, and its result, passed to the constructor, decides the face.
 * Only the second face creates the translated widgets.
 */
#include "app/router/not_found_screen.h"

#include "app/router/app_router.h"
#include "core/l10n/app_localizations.h"
#include "features/notifications/domain/notification_paths.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

std::optional<QString> NotFoundScreen::orderLocationFor(const QString& failedLocation,
                                                        const std::optional<AppUser>& user) {
  QString cleaned = failedLocation;
  // An encoded "#" carries digits of its own: "/orders/%2315" becomes "/orders/15" and gives 15,
  // where the untouched text would give 2315.
  cleaned.remove(QStringLiteral("%23")).remove(QLatin1Char('#'));
  if (!cleaned.contains(QLatin1String("order"))) return std::nullopt;
  static const QRegularExpression digits(QStringLiteral("[0-9]+"));
  QString last;
  // Each match overwrites the one before, so "/shop/7/order/15" gives 15.
  for (auto it = digits.globalMatch(cleaned); it.hasNext();) last = it.next().captured(0);
  if (last.isEmpty()) return std::nullopt;
  return orderPathForUser(user, last);
}

NotFoundScreen::NotFoundScreen(const QString& failedLocation, std::optional<QString> orderLocation,
                               AppRouter* router, QWidget* parent)
    : QWidget(parent), m_failedLocation(failedLocation), m_router(router) {
  setObjectName(QStringLiteral("notFoundScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  if (orderLocation) {
    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("notFoundProgress"));
    // An equal minimum and maximum makes Qt show a busy animation instead of a percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    layout->addWidget(progress, 0, Qt::AlignCenter);
    // Leave the router's current change before starting the next navigation.
    QTimer::singleShot(0, this, [this, target = *orderLocation] {
      // The screen is the timer's context, so this does not run once the screen is gone; the
      // guarded pointer covers a router destroyed earlier.
      if (m_router) m_router->go(target);
    });
  } else {
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("notFoundTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);
    auto* location = new QLabel(failedLocation, this);
    location->setObjectName(QStringLiteral("notFoundLocation"));
    // Keeps markup inside the failed location from being rendered.
    location->setTextFormat(Qt::PlainText);
    location->setAlignment(Qt::AlignCenter);
    layout->addWidget(location);
    m_loginButton = new QPushButton(this);
    m_loginButton->setObjectName(QStringLiteral("notFoundLoginButton"));
    layout->addWidget(m_loginButton, 0, Qt::AlignCenter);
    connect(m_loginButton, &QPushButton::clicked, this, [this] {
      if (m_router) m_router->go(QStringLiteral("/login"));
    });
    retranslate();
  }
  layout->addStretch();
}

void NotFoundScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) retranslate();
  QWidget::changeEvent(event);
}

void NotFoundScreen::retranslate() {
  // A locale change also reaches the order face, where the title and the button are both null.
  if (!m_title) return;
  const bool arabic = AppLocalizations::isArabicLocale(locale());
  m_title->setText(arabic ? QStringLiteral("غير موجود") : QStringLiteral("Not found"));
  m_loginButton->setText(arabic ? QStringLiteral("الذهاب لتسجيل الدخول") : QStringLiteral("Go to login"));
}

}  // namespace kivo
