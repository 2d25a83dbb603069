/*
 * Shows a card that leads into ride mode, but only where the service is offered for the user's
 * governorate and city. A settings change leads to checkStatus, which builds a key for the area,
 * applies the remembered answer at once and starts fetchStatus to ask the service. The reply
 * updates a cache shared by all cards in the process, and the card itself only if its area is
 * still the same. Clicking the card hands its navigator to RideModeState.
 */
#include "features/rides/presentation/home_ride_entry_card.h"

#include "core/navigation/screen_navigator.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/rides/data/rides_repository.h"
#include "features/rides/domain/ride_mode_state.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The gold card as one button: it is as large as what it holds (a push button's own size would
// squeeze the row into a strip) and paints its gradient, darker under the pointer or the focus.
class RideEntryButton final : public QPushButton {
public:
  RideEntryButton() {
    setObjectName(QStringLiteral("rideEntryButton"));
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
  }

  // Sizes come from the layout once the constructor of the card has installed one; before that the
  // button's own hint applies.
  QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QPushButton::sizeHint(); }
  QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QPushButton::minimumSizeHint(); }

protected:
  // The base painter is not called, so the style draws no frame, text or focus mark. The darker
  // flat fill is therefore the only sign of press, hover and keyboard focus.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 18, 18);
    if (isDown() || underMouse() || hasFocus()) {
      painter.fillPath(shape, QColor(0xC9, 0x96, 0x34));
      return;
    }
    QLinearGradient gold(rect().topLeft(), rect().bottomRight());
    gold.setColorAt(0, QColor(0xE2, 0xB2, 0x4B));
    gold.setColorAt(1, QColor(0xB8, 0x86, 0x2B));
    painter.fillPath(shape, gold);
  }
};

// Ink on the gold in every theme: white reads there only 2 : 1. The "NEW" badge is pale gold.
const QColor kRideEntryInk(0x1D, 0x1D, 0x1B);
const QColor kRideEntryPale(0xF6, 0xE3, 0xB4);

// The label has no parent yet; the layout it is added to gives it one. Being transparent to the
// mouse, it lets clicks reach the button beneath, which would otherwise have dead spots over the
// text.
QLabel* rideEntryLabel(int pixelSize, int weight) {
  auto* label = new QLabel;
  setLook(label, {.role = KivoRole::fixedText, .tint = KivoColor::fixed(kRideEntryInk),
                  .shape = {.weight = weight, .pixelSize = pixelSize}});
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

// Lives as long as the process and belongs to no card, so a newly built card can show a known
// area's answer before its own request returns.
QHash<QString, bool>& HomeRideEntryCard::answers() {
  static QHash<QString, bool> cache;
  return cache;
}

void HomeRideEntryCard::clearAnswersForTests() { answers().clear(); }

// The colon stays even when a part is missing, which keeps the two apart: governorate "Giza" alone
// gives "Giza:", city "Giza" alone gives ":Giza". With neither, the key is ":".
QString HomeRideEntryCard::areaKeyFor(const std::optional<QString>& governorate, const std::optional<QString>& city) {
  return governorate.value_or(QString()) + QLatin1Char(':') + city.value_or(QString());
}

HomeRideEntryCard::HomeRideEntryCard(KivoSettingsController* settings, KivoHttpClient* http, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_http(http) {
  setObjectName(QStringLiteral("homeRideEntryCard"));
  m_button = new RideEntryButton;
  auto* row = new QHBoxLayout(m_button);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(12);
  auto* badge = new QFrame;
  badge->setFixedSize(46, 46);
  setRole(badge, KivoRole::tintedBox, KivoColor::fixed(Qt::white).at(0.22), {.radius = 23});
  auto* taxi = new KivoIconLabel(QStringLiteral("local_taxi"), 26, QColor(Qt::white));
  auto* badgeLayout = new QVBoxLayout(badge);
  badgeLayout->setContentsMargins(0, 0, 0, 0);
  badgeLayout->addWidget(taxi, 0, Qt::AlignCenter);
  badge->setAttribute(Qt::WA_TransparentForMouseEvents);
  taxi->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(badge);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(6);
  m_title = rideEntryLabel(16, 800);
  titleRow->addWidget(m_title);
  m_fresh = new QLabel;
  setLook(m_fresh, {.role = KivoRole::tintedBox, .tint = KivoColor::fixed(kRideEntryPale), .ink = KivoColor::fixed(kRideEntryInk),
                    .shape = {.radius = 7, .padding = QMargins(6, 1, 6, 1), .weight = 700, .pixelSize = 10}});
  m_fresh->setAttribute(Qt::WA_TransparentForMouseEvents);
  titleRow->addWidget(m_fresh);
  titleRow->addStretch();
  texts->addLayout(titleRow);
  m_subtitle = rideEntryLabel(12, 400);
  m_subtitle->setWordWrap(true);
  texts->addWidget(m_subtitle);
  row->addLayout(texts, 1);
  m_arrow = new KivoIconLabel(QStringLiteral("arrow_forward"), 22, QColor(Qt::white));
  m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(m_arrow);
  // The navigator is looked up at the click, not now, because the card may not yet sit in its
  // final window.
  connect(m_button, &QPushButton::clicked, this, [this] { RideModeState::enableRideMode(ScreenNavigator::of(this)); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_button);
  // Needs the title, badge, subtitle and arrow created above, as it writes to all four.
  applyTexts();
  // Hidden until the service says the place is served: no space taken, nothing drawn.
  setVisible(false);

  if (m_settings) connect(m_settings, &KivoSettingsController::changed, this, &HomeRideEntryCard::checkStatus);
  // Comes last because a remembered answer can show the card immediately, after the hiding above.
  checkStatus();
}

void HomeRideEntryCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) applyTexts();
}

void HomeRideEntryCard::applyTexts() {
  const bool arabic = prefersArabic(this);
  m_title->setText(arabic ? QStringLiteral("مشاوير بريفانت كيفو") : QStringLiteral("Brevant Kivo Rides"));
  m_fresh->setText(arabic ? QStringLiteral("جديد") : QStringLiteral("NEW"));
  m_subtitle->setText(arabic ? QStringLiteral("اطلب رحلة ملاكي، سكوتر، أو شحن بضائع فوري")
                             : QStringLiteral("Book private ride, scooter, or freight instantly"));
  // The arrow points along the reading direction, so it turns left for Arabic.
  m_arrow->setIconName(arabic ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"));
}

void HomeRideEntryCard::setShown(bool shown) {
  // Compared with the card's own flag, not isVisible(), which is also false whenever a parent is
  // hidden.
  if (m_visible == shown) return;
  m_visible = shown;
  setVisible(shown);
}

void HomeRideEntryCard::checkStatus() {
  if (!m_settings) return;
  const QString key = areaKeyFor(m_settings->governorate(), m_settings->city());
  // A theme, language or region change keeps the key: nothing is asked.
  if (m_lastKey == key) return;
  // Set before the request starts, because fetchStatus compares its reply with this key.
  m_lastKey = key;
  // An area not asked about before counts as not served until the reply comes. A known one is
  // shown from the cache but still asked again, so a changed answer gets through.
  setShown(answers().value(key, false));
  fetchStatus();
}

QCoro::Task<void> HomeRideEntryCard::fetchStatus() {
  if (!m_settings || !m_http) co_return;
  QPointer<HomeRideEntryCard> self(this);
  // Copied before the wait, so the reply is judged and stored for the area that was asked about,
  // even if the settings change meanwhile.
  const std::optional<QString> city = m_settings->city();
  const std::optional<QString> governorate = m_settings->governorate();
  const std::optional<QString> region = m_settings->region();
  const QString key = areaKeyFor(governorate, city);
  try {
    const RideServiceStatus status = co_await RidesRepository(*m_http).fetchServiceStatus(city, governorate);
    const bool served = RideModeState::offersRides(status, city, governorate, region);
    // Stored before the check on the card, since the cache does not depend on it: a reply that
    // outlives its card or arrives after a move to another area is still remembered. A failed
    // request never gets here and leaves the earlier entry.
    answers().insert(key, served);
    if (!self || self->m_lastKey != key) co_return;
    setShown(served);
  } catch (...) {
    if (self && self->m_visible) self->setShown(false);
  }
}

}  // namespace kivo
