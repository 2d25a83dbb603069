/*
 * Builds the top bar of the public pages once and afterwards only updates it. The constructor
 * makes the widgets, then retranslate() fills in the texts and the sign-in state and ends in
 * applyWidth(), which chooses what shows at the current width. Language changes and the sign-in
 * watcher lead back to retranslate(), resizes to applyWidth() alone. Clicks go through go() to the
 * ScreenNavigator, except on the language button, which writes the new preference to the settings
 * controller.
 */
#include "core/widgets/public_navbar.h"

#include "core/navigation/screen_navigator.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_role.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_logo_badge.h"
#include "core/widgets/language_switch_button.h"
#include "core/widgets/max_width_layout.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace kivo {

namespace {

struct PublicNavLink {
  const char* route;
  const char* english;
  const char* arabic;
};

// The order here is the order on screen. retranslate() pairs m_linkButtons[i] with entry i, so the
// buttons must be created by walking this table in order.
constexpr PublicNavLink kPublicNavLinks[] = {
    {"/", "Home", "الرئيسية"},
    {"/blog", "Blog", "المدونة"},
    {"/about-us", "About us", "من نحن"},
    {"/contact-us", "Contact us", "تواصل معنا"},
};

// Buttons whose content is a layout of their own: as large as that content.
void fitButtonToLayout(QPushButton* button) {
  // QPushButton works out its size hint from its own text and icon and ignores a layout inside it,
  // so the minimum and maximum are both pinned to the layout's hint. The pinned size does not
  // follow later changes: call this again whenever the content changes.
  button->setMinimumSize(button->layout()->sizeHint());
  button->setMaximumSize(button->layout()->sizeHint());
}

}  // namespace

PublicNavbar::PublicNavbar(PublicFrameDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("publicNavbar"));
  setAttribute(Qt::WA_TranslucentBackground);
  m_layout = new MaxWidthLayout(kMaxContentWidth, QMargins(16, 10, 16, 10), this);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("publicNavbarContent"));
  m_layout->addWidget(content);
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  // The home mark: the badge and the product name, one target that goes to the root.
  auto* home = new QPushButton;
  home->setObjectName(QStringLiteral("publicNavHome"));
  home->setCursor(Qt::PointingHandCursor);
  setRole(home, KivoRole::textButton, std::nullopt, KivoShape{.radius = 14, .padding = QMargins(0, 0, 0, 0)});
  auto* mark = new QHBoxLayout(home);
  mark->setContentsMargins(0, 0, 4, 0);
  mark->setSpacing(10);
  auto* badge = new KivoLogoBadge(40, true, true);
  badge->setObjectName(QStringLiteral("publicNavLogo"));
  mark->addWidget(badge);
  m_name = new QLabel(QStringLiteral("Brevant Kivo"));
  m_name->setObjectName(QStringLiteral("publicNavName"));
  setRole(m_name, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 18});
  mark->addWidget(m_name);
  // Lets the button itself receive the mouse over the badge and the name, so the whole mark
  // behaves as one target.
  for (QWidget* part : std::initializer_list<QWidget*>{badge, m_name}) part->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(home, &QPushButton::clicked, this, [this] { go(QStringLiteral("/")); });
  row->addWidget(home, 0, Qt::AlignVCenter);
  row->addStretch(1);

  m_links = new QWidget;
  m_links->setObjectName(QStringLiteral("publicNavLinks"));
  auto* links = new QHBoxLayout(m_links);
  links->setContentsMargins(0, 0, 0, 0);
  links->setSpacing(4);
  for (const PublicNavLink& link : kPublicNavLinks) {
    const QString route = QString::fromUtf8(link.route);
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("publicNavLink"));
    button->setProperty("route", route);
    button->setCursor(Qt::PointingHandCursor);
    // Decided once, from the location the bar was built with; retranslate() changes only the link
    // texts, so it does not move the highlight.
    const bool highlighted = isLinkHighlighted(route, m_deps.matchedLocation);
    setLook(button, KivoLook{.role = KivoRole::textButton,
                             .ink = highlighted ? KivoColor::onSurface() : KivoColor::mutedText(),
                             .shape = {.weight = 800, .pixelSize = 14}});
    connect(button, &QPushButton::clicked, this, [this, route] { go(route); });
    links->addWidget(button);
    m_linkButtons.append(button);
  }
  row->addWidget(m_links, 0, Qt::AlignVCenter);
  row->addSpacing(8);

  m_language = new LanguageSwitchButton;
  m_language->setObjectName(QStringLiteral("publicNavLanguage"));
  m_language->setCursor(Qt::PointingHandCursor);
  connect(m_language, &QPushButton::clicked, this, [this] { switchLanguage(); });
  row->addWidget(m_language, 0, Qt::AlignVCenter);
  row->addSpacing(6);

  m_account = new QPushButton;
  m_account->setObjectName(QStringLiteral("publicNavAccount"));
  m_account->setCursor(Qt::PointingHandCursor);
  m_account->setMinimumSize(44, 36);
  connect(m_account, &QPushButton::clicked, this, [this] { openAccount(); });
  row->addWidget(m_account, 0, Qt::AlignVCenter);
  // Does the same as the text button above; applyWidth() shows exactly one of the two.
  m_accountIcon = new QToolButton;
  m_accountIcon->setObjectName(QStringLiteral("publicNavAccountIcon"));
  m_accountIcon->setCursor(Qt::PointingHandCursor);
  m_accountIcon->setIconSize(QSize(22, 22));
  m_accountIcon->setFocusPolicy(Qt::StrongFocus);
  setRole(m_accountIcon, KivoRole::iconButton, std::nullopt, KivoShape{.radius = 18, .padding = QMargins(7, 7, 7, 7)});
  connect(m_accountIcon, &QToolButton::clicked, this, [this] { openAccount(); });
  row->addWidget(m_accountIcon, 0, Qt::AlignVCenter);

  if (m_deps.watchSignIn) {
    QPointer<PublicNavbar> self(this);
    // The QPointer turns null when the bar is destroyed, so a late call of the watcher does
    // nothing.
    m_deps.watchSignIn(this, [self] {
      if (self) self->retranslate();
    });
  }
  // Comes last because it writes to the link buttons, the account controls and the name made
  // above.
  retranslate();
}

// A path starts with "/", so a prefix test would light up Home on all pages; it needs an exact
// match. The others match by prefix, so "/blog/42" keeps Blog highlighted.
bool PublicNavbar::isLinkHighlighted(const QString& route, const QString& matchedLocation) {
  if (route == QLatin1String("/")) return matchedLocation == QLatin1String("/");
  return matchedLocation.startsWith(route);
}

int PublicNavbar::contentWidth() const { return m_layout->innerWidthAt(width()); }

QColor PublicNavbar::surfaceColor() const {
  const KivoTheme theme = themeFor(this);
  return withAlpha(theme.scheme.surface, theme.scheme.dark ? 0.72 : 0.78);
}

void PublicNavbar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), surfaceColor());
  // Drawn after the fill, over the bottom pixel row: in a bar 60 high that is y 59.
  painter.fillRect(QRect(0, height() - 1, width(), 1), themeFor(this).dividerColor);
}

void PublicNavbar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyWidth();
}

void PublicNavbar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) retranslate();
}

void PublicNavbar::retranslate() {
  const bool arabic = prefersArabic(this);
  for (int i = 0; i < m_linkButtons.size(); ++i) {
    m_linkButtons[i]->setText(bilingualText(arabic, kPublicNavLinks[i].english, kPublicNavLinks[i].arabic));
  }
  // Calling an empty std::function throws, so its presence is tested first; without the callback
  // the visitor counts as signed out.
  const bool signedIn = m_deps.signedInHome && m_deps.signedInHome().has_value();
  const QString label = signedIn ? pickText(this, QStringLiteral("Dashboard"), QStringLiteral("لوحة التحكم"))
                                 : pickText(this, QStringLiteral("Login"), QStringLiteral("تسجيل الدخول"));
  m_account->setText(label);
  setRole(m_account, signedIn ? KivoRole::filledButton : KivoRole::outlinedButton, std::nullopt,
          KivoShape{.padding = QMargins(12, 10, 12, 10), .weight = 800, .pixelSize = 14});
  m_accountIcon->setIcon(iconFor(signedIn ? QStringLiteral("dashboard") : QStringLiteral("login"), 22, KivoColor::onSurface()));
  m_accountIcon->setToolTip(label);
  m_accountIcon->setAccessibleName(label);
  if (auto* home = findChild<QPushButton*>(QStringLiteral("publicNavHome"))) {
    home->setToolTip(QStringLiteral("Brevant Kivo"));
    fitButtonToLayout(home);
  }
  applyWidth();
}

// The thresholds are compared with the content width, not the bar's: a bar 900 wide offers at most
// 868 after the margins of 16 on each side. Hiding the name changes the size hint of the home
// button's layout, so the button is fitted last.
void PublicNavbar::applyWidth() {
  const int width = contentWidth();
  const bool compact = width < kFullFrom;
  const bool links = width >= kLinksFrom;
  m_compact = compact;
  m_showsLinks = links;
  m_name->setVisible(!compact);
  m_links->setVisible(links);
  m_account->setVisible(!compact);
  m_accountIcon->setVisible(compact);
  if (auto* home = findChild<QPushButton*>(QStringLiteral("publicNavHome"))) fitButtonToLayout(home);
}

void PublicNavbar::go(const QString& location) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(location);
}

// Changes only the stored preference. The bar's own texts change when a LocaleChange event reaches
// changeEvent().
void PublicNavbar::switchLanguage() {
  if (!m_deps.settings) return;
  const KivoLocalePreference next = prefersArabic(this) ? KivoLocalePreference::en : KivoLocalePreference::ar;
  runDetached(m_deps.settings->setLocalePreference(next));  // a failed write leaves the language as it is
}

// Asks again at the click instead of relying on the label set earlier, so it follows the sign-in
// state of that moment: the user's home page when there is one, otherwise "/login".
void PublicNavbar::openAccount() {
  const std::optional<QString> home = m_deps.signedInHome ? m_deps.signedInHome() : std::nullopt;
  go(home ? *home : QStringLiteral("/login"));
}

}  // namespace kivo
