/*
 * Wraps a settings list in a dashboard page with a translated title and a back button, and routes
 * the list's "about" action to the navigator. The constructor does all the building; afterwards
 * the screen reacts to language changes by setting the title again.
 */
#include "features/dashboard/presentation/screens/dashboard_settings_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "features/settings/presentation/unified_settings_list.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kivo {

DashboardSettingsScreen::DashboardSettingsScreen(UnifiedSettingsList* list, QWidget* parent)
    : QWidget(parent), m_list(list) {
  setObjectName(QStringLiteral("dashboardSettingsScreen"));
  // The list may be null, in which case the page is built without a body and no action is set.
  if (m_list) {
    m_list->setAboutAction([this] {
      // The navigator is looked up at the tap, not at construction, when the screen may not have
      // its final parent yet. Without one the tap does nothing.
      if (ScreenNavigator* nav = ScreenNavigator::of(this)) nav->push(QStringLiteral("/about-us"));
    });
  }
  DashboardPage::Options options;
  options.title = title();
  options.leading = new DashboardBackButton;
  options.showBackButton = false;
  options.body = m_list;
  m_page = new DashboardPage(std::move(options));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_page);
}

QString DashboardSettingsScreen::title() const { return pickText(this, QStringLiteral("Settings"), QStringLiteral("الإعدادات")); }

void DashboardSettingsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The language comes with the parent the router gives the page, and with every switch.
  if (event->type() == QEvent::LocaleChange && m_page) m_page->setTitle(title());
}

}  // namespace kivo
