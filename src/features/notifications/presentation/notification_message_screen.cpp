/*
 * Shows the title, date and body of a single notification as a scrolling page with a back button.
 * The constructor stores the raw texts and builds empty labels; applyTexts fills them from the
 * stored values, and does so again on show and on language or palette changes, so the page can
 * switch language while open. The button and the system's back action both end in handleBack.
 */
#include "features/notifications/presentation/notification_message_screen.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/utils/date_forms.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

NotificationMessageScreen::NotificationMessageScreen(QString title, QString body, std::optional<QString> createdAt,
                                                     QString homeLocation, QWidget* parent)
    : QWidget(parent),
      m_titleText(std::move(title)),
      m_bodyText(std::move(body)),
      m_createdAt(std::move(createdAt)),
      m_homeLocation(std::move(homeLocation)) {
  setObjectName(QStringLiteral("notificationMessageScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* bar = new QWidget;
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 8, 8, 8);
  m_back = new QToolButton;
  m_back->setObjectName(QStringLiteral("messageBack"));
  m_back->setAutoRaise(true);
  m_back->setIconSize(QSize(22, 22));
  connect(m_back, &QToolButton::clicked, this, &NotificationMessageScreen::handleBack);
  barRow->addWidget(m_back);
  m_barTitle = new QLabel;
  m_barTitle->setObjectName(QStringLiteral("messageAppBarTitle"));
  QFont barFont = m_barTitle->font();
  barFont.setBold(true);
  barFont.setPointSizeF(barFont.pointSizeF() * 1.2);
  m_barTitle->setFont(barFont);
  barRow->addWidget(m_barTitle, 1);
  layout->addWidget(bar);

  auto* scroll = new QScrollArea;
  // The page follows the width of the viewport, so the word-wrapped labels break their lines to
  // fit instead of causing sideways scrolling.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(16, 8, 16, 16);
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("messageCard"));
  auto* cardLayout = new QVBoxLayout(card->content());
  cardLayout->setSpacing(10);
  m_heading = new QLabel;
  m_heading->setObjectName(QStringLiteral("messageHeading"));
  m_heading->setWordWrap(true);
  m_heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont headingFont = m_heading->font();
  headingFont.setWeight(QFont::Black);
  // Sizes are factors of the label's default font, so they follow the application font: from 10
  // points the bar title becomes 12, the heading 16, the date 9 and the body 11.
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
  m_heading->setFont(headingFont);
  cardLayout->addWidget(m_heading);
  m_date = new QLabel;
  m_date->setObjectName(QStringLiteral("messageDate"));
  QFont dateFont = m_date->font();
  dateFont.setPointSizeF(dateFont.pointSizeF() * 0.9);
  m_date->setFont(dateFont);
  cardLayout->addWidget(m_date);
  m_body = new QLabel;
  m_body->setObjectName(QStringLiteral("messageBody"));
  m_body->setWordWrap(true);
  m_body->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont bodyFont = m_body->font();
  bodyFont.setPointSizeF(bodyFont.pointSizeF() * 1.1);
  m_body->setFont(bodyFont);
  cardLayout->addWidget(m_body);
  // AlignLeft without AlignAbsolute is mirrored by Qt in a right-to-left layout, so it means the
  // leading edge in both languages.
  for (QLabel* label : {m_heading, m_date, m_body}) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  pageLayout->addWidget(card);
  pageLayout->addStretch(1);
  scroll->setWidget(page);
  layout->addWidget(scroll, 1);
  // A label left on automatic format guesses whether its text is markup. Plain text shows angle
  // brackets in a title or date as they were sent.
  m_heading->setTextFormat(Qt::PlainText);
  m_date->setTextFormat(Qt::PlainText);
  applyTexts();
}

// A missing or blank date gives an empty string, which makes applyTexts hide the date line. Text
// that cannot be parsed comes back trimmed, so the reader still sees something.
QString NotificationMessageScreen::createdAtText(const std::optional<QString>& createdAt, bool arabic) {
  const QString text = createdAt.value_or(QString()).trimmed();
  if (text.isEmpty()) return QString();
  const std::optional<QDateTime> moment = parseIsoDateTime(text);
  if (!moment) return text;
  return shortDate(*moment, arabic) + QStringLiteral(" • ") + timeOfDay(*moment, arabic);
}

// Popping needs a page underneath. When this page is the first one, for example after being opened
// directly, the stored home location is used. Without a navigator nothing happens.
void NotificationMessageScreen::handleBack() {
  ScreenNavigator* nav = ScreenNavigator::of(this);
  if (!nav) return;
  if (nav->canPop()) {
    nav->pop();
  } else {
    nav->go(m_homeLocation);
  }
}

// Reports true even when handleBack found no navigator and did nothing.
bool NotificationMessageScreen::handleSystemBack() {
  handleBack();
  return true;
}

void NotificationMessageScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // m_body is the last label created, so the check holds back events that arrive during
  // construction. LayoutDirectionChange is not handled, since applyTexts sets the direction itself
  // and would be entered again.
  if ((event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange) && m_body) applyTexts();
}

void NotificationMessageScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyTexts();
}

void NotificationMessageScreen::applyTexts() {
  const bool ar = prefersArabic(this);
  setLayoutDirection(ar ? Qt::RightToLeft : Qt::LeftToRight);
  const KivoTheme theme = themeFor(this);
  m_back->setIcon(iconFor(ar ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"), 22, KivoColor::onSurface()));
  m_back->setToolTip(ar ? QStringLiteral("رجوع") : QStringLiteral("Back"));
  m_barTitle->setText(ar ? QStringLiteral("الإشعارات") : QStringLiteral("Notifications"));
  const QString heading = m_titleText.trimmed();
  // A blank title is replaced by a general word, as a blank body is by a dash, so neither leaves a
  // gap in the card.
  m_heading->setText(heading.isEmpty() ? (ar ? QStringLiteral("إشعار") : QStringLiteral("Notification"))
                                       : inReadingDirection(this, heading));
  const QString date = createdAtText(m_createdAt, ar);
  m_date->setText(date);
  m_date->setVisible(!date.isEmpty());
  setRole(m_date, KivoRole::tintedText, KivoColor::onSurface().at(0.55));
  const QString body = m_bodyText.trimmed();
  const QString shown = body.isEmpty() ? QStringLiteral("-") : body;
  // Rich text only for the line height: the service's text is escaped, never read as markup.
  m_body->setTextFormat(Qt::RichText);
  // The order matters: escaping comes first and line breaks are turned into tags afterwards,
  // otherwise those tags would be escaped and shown as text. arg() applies to the opening tag
  // alone, so a "%1" inside the body is left as it is.
  m_body->setText(QStringLiteral("<div dir=\"%1\" style=\"line-height:160%\">").arg(ar ? QStringLiteral("rtl") : QStringLiteral("ltr")) +
                  shown.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</div>"));
}

}  // namespace kivo
