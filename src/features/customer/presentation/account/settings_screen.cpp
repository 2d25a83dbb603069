/*
 * Puts an app bar above a settings list supplied by the caller and turns back presses into
 * navigation. The constructor builds the widgets once without wording; applyTexts() then fills in
 * the arrow, tooltip and title, and runs again on a language or palette change and on every show.
 * The button and the system back both end in handleBack(), so they leave the page the same way.
 */
#include "features/customer/presentation/account/settings_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/settings/presentation/unified_settings_list.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

SettingsScreen::SettingsScreen(UnifiedSettingsList* list, QWidget* parent) : QWidget(parent), m_list(list) {
  setObjectName(QStringLiteral("customerSettingsScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QWidget;
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 8, 8, 8);
  m_back = new QToolButton;
  m_back->setObjectName(QStringLiteral("settingsBack"));
  m_back->setAutoRaise(true);
  m_back->setIconSize(QSize(22, 22));
  m_back->setCursor(Qt::PointingHandCursor);
  connect(m_back, &QToolButton::clicked, this, &SettingsScreen::handleBack);
  barRow->addWidget(m_back);
  m_title = new QLabel;
  m_title->setObjectName(QStringLiteral("settingsAppBarTitle"));
  QFont titleFont = m_title->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
  m_title->setFont(titleFont);
  barRow->addWidget(m_title, 1);
  layout->addWidget(bar);
  // A null list leaves just the bar. The navigator is looked up at the press, not here, and
  // without one the press does nothing.
  if (m_list) {
    m_list->setAboutAction([this] {
      if (ScreenNavigator* nav = ScreenNavigator::of(this)) nav->push(QStringLiteral("/about-us"));
    });
    layout->addWidget(m_list, 1);
  }
  applyTexts();
}

void SettingsScreen::handleBack() { leavePage(this, QStringLiteral("/customer/home"), false); }

// Returning true reports the system back as handled.
bool SettingsScreen::handleSystemBack() {
  handleBack();
  return true;
}

void SettingsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // applyTexts() uses m_back and m_title unchecked. m_title is created second, so once it is set
  // both exist.
  if ((event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange) && m_title) applyTexts();
}

void SettingsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyTexts();
}

void SettingsScreen::applyTexts() {
  const bool ar = prefersArabic(this);
  const KivoTheme theme = themeFor(this);
  m_back->setIcon(iconFor(ar ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"), 22, KivoColor::onSurface()));
  m_back->setToolTip(ar ? QStringLiteral("رجوع") : QStringLiteral("Back"));
  m_title->setText(ar ? QStringLiteral("الإعدادات") : QStringLiteral("Settings"));
}

}  // namespace kivo
