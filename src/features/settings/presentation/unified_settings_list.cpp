/*
 * Builds the settings page as a column of cards and keeps its texts and radio buttons in step with
 * the language and the settings controller. The constructor creates the widgets without texts;
 * applyTexts then fills them in and runs again on a language change. A click on a radio button
 * travels as an index to chooseTheme or chooseLocale, which starts the controller's write and
 * calls syncChoices. The controller's changed signal ends in syncChoices too, so the controller
 * holds the choice and the buttons only mirror it.
 */
#include "features/settings/presentation/unified_settings_list.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/navigation_throttle.h"
#include "core/navigation/screen_navigator.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/ui/layout_builder.h"
#include "core/widgets/widget_theme.h"
#include "features/settings/presentation/settings_card.h"
#include "features/settings/presentation/social_links_card.h"
#include "features/settings/presentation/windows_update_card.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

namespace kivo {

namespace {

// The position here is also the button's id, the number in its object name and the index into
// themeTexts in applyTexts: 2 is dark in each of them. A new or moved entry has to change in both
// arrays.
constexpr std::array kThemes{KivoThemePreference::system, KivoThemePreference::light, KivoThemePreference::dark,
                             KivoThemePreference::special};
// Tied by position to localeTexts in applyTexts in the same way: id 1 writes en and is labelled
// "English".
constexpr std::array kLocales{KivoLocalePreference::system, KivoLocalePreference::en, KivoLocalePreference::ar};

// Settings writes run on their own; a failed write leaves the choice as the controller holds it.
QCoro::Task<void> runIgnoringFailure(QCoro::Task<void> task) {
  // The callers drop the returned task, so nobody could catch an exception that left this
  // coroutine.
  try {
    co_await task;
  } catch (...) {
  }
}

// The button starts without a label; applyTexts supplies it in the current language.
QRadioButton* radio(const QString& name) {
  auto* button = new QRadioButton;
  button->setObjectName(name);
  QFont font = button->font();
  font.setWeight(QFont::Black);
  button->setFont(font);
  return button;
}

}  // namespace

PackageInfo PackageInfo::current() {
  QString name = QGuiApplication::applicationDisplayName();
  // Qt itself answers with the application name when no display name is set, so this fixed name
  // serves only when both are empty.
  if (name.isEmpty()) name = QStringLiteral("Brevant Kivo");
  return {AppUpdateService::runningVersion(), name};
}

// Both parameters are moved into members first, so the body has to read m_deps and m_options. The
// texts and the checked buttons come last, because applyTexts and syncChoices use the pointers and
// button lists filled on the way.
UnifiedSettingsList::UnifiedSettingsList(UnifiedSettingsDeps deps, UnifiedSettingsOptions options, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_options(std::move(options)) {
  setObjectName(QStringLiteral("unifiedSettingsList"));
  using namespace ui;

  // Theme and language: one radio row per choice.
  m_themeCard = new SettingsCard;
  m_themeCard->setObjectName(QStringLiteral("settingsThemeCard"));
  // The group makes the buttons exclusive and carries the index as id, so one handler serves all
  // of them.
  auto* themeGroup = new QButtonGroup(this);
  for (int i = 0; i < static_cast<int>(kThemes.size()); ++i) {
    QRadioButton* button = radio(QStringLiteral("settingsTheme_%1").arg(i));
    themeGroup->addButton(button, i);
    m_themeCard->body()->addWidget(button);
    m_themeButtons << button;
  }
  // idClicked follows a click and not setChecked, so syncChoices can set the buttons without
  // starting another write.
  connect(themeGroup, &QButtonGroup::idClicked, this, [this](int id) { chooseTheme(id); });

  m_languageCard = new SettingsCard;
  m_languageCard->setObjectName(QStringLiteral("settingsLanguageCard"));
  auto* localeGroup = new QButtonGroup(this);
  for (int i = 0; i < static_cast<int>(kLocales.size()); ++i) {
    QRadioButton* button = radio(QStringLiteral("settingsLocale_%1").arg(i));
    localeGroup->addButton(button, i);
    m_languageCard->body()->addWidget(button);
    m_localeButtons << button;
  }
  connect(localeGroup, &QButtonGroup::idClicked, this, [this](int id) { chooseLocale(id); });

  m_aboutCard = new SettingsCard;
  m_aboutCard->setObjectName(QStringLiteral("settingsAboutCard"));
  // The action is looked up at the moment of the click, which lets setAboutAction replace it after
  // construction; an empty one makes the click do nothing.
  auto* aboutRow = new SettingsRow([this] {
    if (m_options.onAbout) m_options.onAbout();
  });
  aboutRow->setObjectName(QStringLiteral("settingsAboutRow"));
  // bindTo keeps pointers to the text and the chevron, the two parts that change with the
  // language. The info icon stays the same and needs none.
  Row{
      margins(0, 6, 0, 6),
      spacing(12),
      Icon(QStringLiteral("info"), 24).name(QStringLiteral("settingsAboutIcon")).align(Qt::AlignVCenter),
      Text(QString()).name(QStringLiteral("settingsAboutText")).font(14, 700).bindTo(m_aboutText).stretch(1),
      Icon(QString(), 24).name(QStringLiteral("settingsAboutChevron")).align(Qt::AlignVCenter).bindTo(m_aboutChevron),
  }.attachTo(aboutRow);
  m_aboutCard->body()->addWidget(aboutRow);

  m_companyCard = new SettingsCard;
  m_companyCard->setObjectName(QStringLiteral("settingsCompanyCard"));
  auto* companyRow = new SettingsRow([this] { openCompany(); });
  companyRow->setObjectName(QStringLiteral("settingsCompanyRow"));
  Row{
      margins(0, 6, 0, 6),
      spacing(12),
      Icon(QStringLiteral("business"), 24).name(QStringLiteral("settingsCompanyIcon")).align(Qt::AlignVCenter),
      Column{
          Text(QString()).name(QStringLiteral("settingsCompanyTitle")).font(14, 800).wordWrap().bindTo(m_companyTitle),
          Text(QString()).name(QStringLiteral("settingsCompanySubtitle")).font(12).wordWrap().bindTo(m_companySubtitle),
      }.stretch(1),
      Icon(QString(), 24).name(QStringLiteral("settingsCompanyChevron")).align(Qt::AlignVCenter).bindTo(m_companyChevron),
  }.attachTo(companyRow);
  m_companyCard->body()->addWidget(companyRow);

  m_versionCard = new SettingsCard;
  m_versionCard->setObjectName(QStringLiteral("settingsVersionCard"));
  auto* versionRow = new QWidget;
  Row{
      margins(0, 6, 0, 6),
      spacing(12),
      Icon(QStringLiteral("verified"), 24).name(QStringLiteral("settingsVersionIcon")).align(Qt::AlignVCenter),
      Text(QString()).name(QStringLiteral("settingsVersionText")).font(14, 900).bindTo(m_versionText),
      Text(QString()).name(QStringLiteral("settingsAppName")).font(12).bindTo(m_appName),
      Stretch(),
  }.attachTo(versionRow);
  m_versionCard->body()->addWidget(versionRow);

  m_updateCard = new WindowsUpdateCard(
      WindowsUpdateCardDeps{m_deps.httpClient, m_deps.websiteUrl, m_deps.updateOptions, m_deps.time}, this);
  m_socialCard = new SocialLinksCard(m_deps.httpClient, m_deps.openUrl, this);  // built in this list's language

  // The cards 12 apart; the host's own cards sit together after the company card.
  auto* cards = new QWidget;
  cards->setObjectName(QStringLiteral("settingsCards"));
  auto* column = new QVBoxLayout(cards);
  column->setContentsMargins(m_options.outerSpacing);
  column->setSpacing(0);
  // The theme card gets no gap above it, so the space at the top comes from outerSpacing alone.
  const QList<QWidget*> before{m_themeCard, m_languageCard, m_aboutCard, m_companyCard};
  for (QWidget* card : before) {
    if (card != m_themeCard) column->addSpacing(12);
    column->addWidget(card);
  }
  // One gap precedes the whole group and none lies between its cards, as the column's own spacing
  // is 0. Two host cards A and B give: company, 12, A, B, 12, version. Without host cards the gap
  // is skipped too, which keeps 12 between company and version instead of 24.
  if (!m_options.extraCards.isEmpty()) {
    column->addSpacing(12);
    for (QWidget* extra : m_options.extraCards) column->addWidget(extra);
  }
  for (QWidget* card : QList<QWidget*>{m_versionCard, m_updateCard, m_socialCard}) {
    column->addSpacing(12);
    column->addWidget(card);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (m_options.scrollable) {
    // The scroll area stretches its content to the viewport; the stretch takes up the spare height
    // on a tall window, so the cards keep their own height at the top.
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("settingsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(cards);
    layout->addWidget(scroll);
  } else {
    layout->addWidget(cards);
  }

  // With this list as context object the connection ends when the list is destroyed. The
  // controller may be null: the page is still built, with no choice marked.
  if (m_deps.settings) connect(m_deps.settings, &KivoSettingsController::changed, this, [this] { syncChoices(); });
  applyTexts();
  syncChoices();
}

void UnifiedSettingsList::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // applyTexts sets the layout direction, which raises a different event type, so it doesn't call
  // itself again through here.
  if (event->type() == QEvent::LocaleChange) applyTexts();
}

// Sets every text anew from the current language and the stored package info, so it can run any
// number of times. The constructor must have created all cards and bound all labels before the
// first call.
void UnifiedSettingsList::applyTexts() {
  const auto t = [this](const char* en, const char* ar) {
    return pickText(this, QString::fromUtf8(en), QString::fromUtf8(ar));
  };
  setLayoutDirection(prefersArabic(this) ? Qt::RightToLeft : Qt::LeftToRight);
  m_themeCard->setTitle(t("Theme", "المظهر"));
  m_themeCard->setSubtitle(t("Choose a theme mode.", "اختر وضع المظهر."));
  // In the order of kThemes; the loop below pairs text and button by index.
  const std::array themeTexts{t("System", "النظام"), t("Light", "فاتح"), t("Dark", "داكن"), t("Special", "مميز")};
  for (int i = 0; i < m_themeButtons.size(); ++i) m_themeButtons[i]->setText(themeTexts[i]);

  m_languageCard->setTitle(t("Language", "اللغة"));
  m_languageCard->setSubtitle(t("Pick app language.", "اختر لغة التطبيق."));
  // The third label is the same Arabic word in both languages, while the other two are translated.
  const std::array localeTexts{t("System", "النظام"), t("English", "الإنجليزية"), QStringLiteral("العربية")};
  for (int i = 0; i < m_localeButtons.size(); ++i) m_localeButtons[i]->setText(localeTexts[i]);

  // Chevrons point in the reading direction.
  const QString chevron = prefersArabic(this) ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right");
  m_aboutCard->setTitle(t("About us", "من نحن"));
  m_aboutCard->setSubtitle(QString());
  m_aboutText->setText(t("About us", "من نحن"));
  m_aboutChevron->setIconName(chevron);

  m_companyCard->setTitle(t("Brevant Kivo", "بريفانت كيفو"));
  m_companyCard->setSubtitle(
      t("Portfolio, official channels, and engineering team", "معرض المشاريع، منصات التواصل، وفريق البرمجة"));
  m_companyTitle->setText(t("Contact Us & Dev Team (Brevant Kivo)", "تواصل معنا وفريق العمل (بريفانت كيفو)"));
  m_companySubtitle->setText(
      t("Portfolio, social platforms, and developer contacts", "معرض المشاريع، منصات التواصل، وأرقام المطورين"));
  m_companyChevron->setIconName(chevron);

  m_versionCard->setTitle(t("Version", "الإصدار"));
  m_versionCard->setSubtitle(t("Current application version.", "رقم إصدار التطبيق الحالي."));
  // An empty version counts as unknown: the row then shows "..." and hides the application name,
  // even if a name is set.
  const bool known = !m_deps.packageInfo.version.isEmpty();
  m_versionText->setText(known ? m_deps.packageInfo.version : QStringLiteral("..."));
  m_appName->setText(known ? m_deps.packageInfo.appName : QString());
  m_appName->setVisible(known);
  setRole(m_appName, KivoRole::mutedText);
}

// In an exclusive group Qt ignores the unchecking of the button that is checked; it gives way when
// the matching one is checked. Going from light (1) to system (0), button 0 is checked first and
// thereby clears button 1.
void UnifiedSettingsList::syncChoices() {
  if (!m_deps.settings) return;
  const auto theme = m_deps.settings->themePreference();
  for (int i = 0; i < m_themeButtons.size(); ++i) m_themeButtons[i]->setChecked(kThemes[i] == theme);
  const auto locale = m_deps.settings->localePreference();
  for (int i = 0; i < m_localeButtons.size(); ++i) m_localeButtons[i]->setChecked(kLocales[i] == locale);
}

void UnifiedSettingsList::chooseTheme(int index) {
  // The range check protects the array access below, since the id comes from outside this method.
  if (!m_deps.settings || index < 0 || index >= static_cast<int>(kThemes.size())) return;
  // The write isn't awaited. If it is still going on when syncChoices reads the controller, the
  // later value reaches the buttons through the changed signal.
  runIgnoringFailure(m_deps.settings->setThemePreference(kThemes[index]));
  syncChoices();  // the controller's value, whether the write succeeded or not
}

void UnifiedSettingsList::chooseLocale(int index) {
  if (!m_deps.settings || index < 0 || index >= static_cast<int>(kLocales.size())) return;
  // A new locale reaches the radio buttons through syncChoices, but the page's texts only through
  // the LocaleChange event.
  runIgnoringFailure(m_deps.settings->setLocalePreference(kLocales[index]));
  syncChoices();
}

void UnifiedSettingsList::openCompany() {
  const QString location = QStringLiteral("/company");
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  // The navigator is tested first, so the throttle isn't asked for a push that can't happen. When
  // the throttle refuses, the click is dropped and not repeated later.
  if (navigator && NavigationThrottle::allow(location)) navigator->push(location);
}

}  // namespace kivo
