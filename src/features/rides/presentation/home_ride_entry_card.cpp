#include "features/rides/presentation/home_ride_entry_card.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_text_label.h"
#include "core/widgets/widget_theme.h"
#include "features/rides/data/rides_repository.h"
#include "features/rides/domain/ride_mode_state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

QLabel* rideEntryText(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color) {
  auto* label = kivoTextLabel(text, pixelSize, weight);
  setRole(label, KivoRole::fixedText, KivoColor::fixed(color));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

QHash<QString, bool>& HomeRideEntryCard::answers() {
  static QHash<QString, bool> cache;
  return cache;
}

void HomeRideEntryCard::clearAnswersForTests() { answers().clear(); }

QString HomeRideEntryCard::areaKeyFor(const std::optional<QString>& governorate, const std::optional<QString>& city) {
  return governorate.value_or(QString()) + QLatin1Char(':') + city.value_or(QString());
}

HomeRideEntryCard::HomeRideEntryCard(KivoSettingsController* settings, KivoHttpClient* http, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_http(http) {
  setObjectName(QStringLiteral("homeRideEntryCard"));
  const bool arabic = prefersArabic(this);
  const QColor white(Qt::white);
  m_button = new QPushButton;
  m_button->setObjectName(QStringLiteral("rideEntryButton"));
  m_button->setCursor(Qt::PointingHandCursor);
  m_button->setStyleSheet(QStringLiteral(
      "QPushButton#rideEntryButton{border:none;border-radius:18px;padding:0;"
      "background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 #E2B24B,stop:1 #B8862B);}"
      "QPushButton#rideEntryButton:hover,QPushButton#rideEntryButton:focus{background:#C99634;}"));
  auto* row = new QHBoxLayout(m_button);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(12);
  auto* badge = new QLabel;
  badge->setFixedSize(46, 46);
  badge->setAlignment(Qt::AlignCenter);
  badge->setPixmap(iconPixmap(QStringLiteral("local_taxi"), 26, white, devicePixelRatioF()));
  badge->setStyleSheet(QStringLiteral("background:rgba(255,255,255,0.22);border-radius:23px;"));
  badge->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(badge);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(6);
  titleRow->addWidget(rideEntryText(arabic ? QStringLiteral("مشاوير بريفانت كيفو") : QStringLiteral("Brevant Kivo Rides"),
                                    16, QFont::ExtraBold, white));
  auto* fresh = rideEntryText(arabic ? QStringLiteral("جديد") : QStringLiteral("NEW"), 10, QFont::Bold, white);
  fresh->setWordWrap(false);
  fresh->setStyleSheet(QStringLiteral("color:white;background:rgba(255,255,255,0.28);border-radius:7px;padding:1px 6px;"));
  titleRow->addWidget(fresh);
  titleRow->addStretch();
  texts->addLayout(titleRow);
  texts->addWidget(rideEntryText(arabic ? QStringLiteral("اطلب رحلة ملاكي، سكوتر، أو شحن بضائع فوري")
                                        : QStringLiteral("Book private ride, scooter, or freight instantly"),
                                 12, QFont::Normal, white));
  row->addLayout(texts, 1);
  auto* arrow = new KivoIconLabel(arabic ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"), 22, white);
  arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(arrow);
  connect(m_button, &QPushButton::clicked, this, [this] { RideModeState::enableRideMode(ScreenNavigator::of(this)); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_button);
  setVisible(false);

  if (m_settings) connect(m_settings, &KivoSettingsController::changed, this, &HomeRideEntryCard::checkStatus);
  checkStatus();
}

void HomeRideEntryCard::setShown(bool shown) {
  if (m_visible == shown) return;
  m_visible = shown;
  setVisible(shown);
}

void HomeRideEntryCard::checkStatus() {
  if (!m_settings) return;
  const QString key = areaKeyFor(m_settings->governorate(), m_settings->city());
  // A theme, language or region change keeps the key: nothing is asked.
  if (m_lastKey == key) return;
  m_lastKey = key;
  setShown(answers().value(key, false));
  fetchStatus();
}

QCoro::Task<void> HomeRideEntryCard::fetchStatus() {
  if (!m_settings || !m_http) co_return;
  QPointer<HomeRideEntryCard> self(this);
  const std::optional<QString> city = m_settings->city();
  const std::optional<QString> governorate = m_settings->governorate();
  const std::optional<QString> region = m_settings->region();
  const QString key = areaKeyFor(governorate, city);
  try {
    const RideServiceStatus status = co_await RidesRepository(*m_http).fetchServiceStatus(city, governorate);
    const bool served = status.isAreaEnabled(city, governorate, region);
    answers().insert(key, served);
    if (!self || self->m_lastKey != key) co_return;
    setShown(served);
  } catch (...) {
    if (self && self->m_visible) self->setShown(false);
  }
}

}  // namespace kivo
