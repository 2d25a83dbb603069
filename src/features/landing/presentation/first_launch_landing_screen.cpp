#include "features/landing/presentation/first_launch_landing_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/ui/layout_builder.h"
#include "core/widgets/brand_background.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_logo_badge.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/landing/presentation/landing_screen.h"
#include "core/widgets/language_switch_button.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Settings writes run on their own; a failed write changes nothing on this page.
QCoro::Task<void> runIgnoringFailure(QCoro::Task<void> task) {
  try {
    co_await task;
  } catch (...) {
  }
}

}  // namespace

FirstLaunchLandingScreen::FirstLaunchLandingScreen(FirstLaunchLandingDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("firstLaunchLandingScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

QString FirstLaunchLandingScreen::closeLocationFor(
    const std::optional<AppUser>& user, const std::function<QString(const std::optional<AppUser>&)>& homeLocation) {
  if (user && homeLocation) return homeLocation(user);
  return QStringLiteral("/customer/home");
}

void FirstLaunchLandingScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_launchRecorded) return;
  m_launchRecorded = true;
  // Once the first frame is up; the write goes on even if the page is closed meanwhile.
  QPointer<KivoSettingsController> settings(m_deps.settings);
  QMetaObject::invokeMethod(
      this,
      [settings] {
        if (settings) runIgnoringFailure(settings->markLaunched());
      },
      Qt::QueuedConnection);
}

void FirstLaunchLandingScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange || m_rebuildQueued) return;
  m_rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void FirstLaunchLandingScreen::toggleLanguage() {
  if (!m_deps.settings) return;
  const auto next = prefersArabic(this) ? KivoLocalePreference::en : KivoLocalePreference::ar;
  runIgnoringFailure(m_deps.settings->setLocalePreference(next));
}

void FirstLaunchLandingScreen::skip() {
  const std::optional<AppUser> user = m_deps.auth ? m_deps.auth->currentUser() : std::nullopt;
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(closeLocationFor(user, m_deps.homeLocation));
}

void FirstLaunchLandingScreen::rebuild() {
  m_rebuildQueued = false;
  const bool arabic = prefersArabic(this);
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  if (m_page) {
    m_page->hide();
    m_page->deleteLater();
  }

  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("landingBody"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget;
  auto* content = new LandingScreen(this);  // built in this page's language
  content->setMaximumWidth(560);
  using namespace ui;
  // Centred by the row, not by an item alignment: a vertical box asks an aligned item for its
  // height at the full column width but then lays it out narrower, which cuts wrapped texts.
  // A row alone gives the content its real width (at most 560) and centres what is left over.
  Column{margins(16, 10, 16, 24), Row{Widget(content)}, Stretch()}.attachTo(body);
  scroll->setWidget(body);

  auto* column = new QWidget;
  Column{
      Row{
          margins(16, 10, 16, 6),
          Widget(new KivoLogoBadge(40, true, true)).name(QStringLiteral("landingLogo")).align(Qt::AlignVCenter),
          Space(10),
          Text(QStringLiteral("Brevant Kivo")).name(QStringLiteral("landingProductName")).font(16, 900),
          Stretch(),
          Widget(new LanguageSwitchButton(this)).name(QStringLiteral("landingLanguageButton")).with([this](QWidget& w) {
            connect(static_cast<QPushButton*>(&w), &QPushButton::clicked, this, [this] { toggleLanguage(); });
          }),
          Space(8),
          Button(pickText(this, QStringLiteral("Close"), QStringLiteral("إغلاق")))
              .name(QStringLiteral("landingCloseButton"))
              .role(KivoRole::filledButton, std::nullopt, KivoShape{.padding = QMargins(12, 10, 12, 10)})
              .with([](QPushButton& b) {
                b.setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::onPrimaryFill()));
                b.setIconSize(QSize(18, 18));
                b.setMinimumSize(44, 36);
              })
              .onClick(this, [this] { skip(); }),
      },
      Widget(scroll).stretch(1),
  }.attachTo(column);

  m_page = new BrandBackground(column, this);
  layout()->addWidget(m_page);
}

}  // namespace kivo
