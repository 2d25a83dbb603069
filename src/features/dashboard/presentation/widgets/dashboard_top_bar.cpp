/*
 * Builds the fixed-height dashboard bar once in the constructor, then leaves its changing look to
 * refresh(). That method reads the theme, the language, the window width, the sidebar flags and
 * the current user afresh, so construction, theme changes, resizes, locale or direction changes
 * and setLayoutState() share one path. Clicks go the other way: the menu button and the logo run
 * callbacks that may be set later, and the theme switch stores a preference through the settings
 * controller. The customer service role gets another order of widgets, smaller heights and no
 * theme switch.
 */
#include "features/dashboard/presentation/widgets/dashboard_top_bar.h"

#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_logo_badge.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

DashboardTopBar::DashboardTopBar(DashboardRole role, Deps deps, QWidget* parent)
    : QWidget(parent), m_role(role), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("dashboardTopBar"));
  setRole(this, KivoRole::page);
  // The height is fixed by role alone, so refresh() can resize the toolbar inside without the bar
  // itself changing height and resizeEvent() calling it again.
  setFixedHeight(preferredHeight(role));
  auto* outer = new QVBoxLayout(this);
  // The bottom pixel stays free because paintEvent() draws the line there; a toolbar reaching that
  // row would cover it.
  outer->setContentsMargins(0, 0, 0, 1);  // the dividing line
  outer->setSpacing(0);
  m_toolbar = new QWidget;
  m_toolbar->setObjectName(QStringLiteral("dashboardToolbar"));
  outer->addWidget(m_toolbar, 0, Qt::AlignVCenter);
  auto* row = new QHBoxLayout(m_toolbar);
  row->setContentsMargins(8, 0, 12, 0);
  row->setSpacing(8);

  m_menu = new QToolButton;
  m_menu->setObjectName(QStringLiteral("dashboardMenuButton"));
  m_menu->setAutoRaise(true);
  m_menu->setIconSize(QSize(24, 24));
  // The callback is looked up at click time, so setOnMenuPressed() works after construction, and a
  // click before it does nothing.
  connect(m_menu, &QToolButton::clicked, this, [this] {
    if (m_onMenuPressed) m_onMenuPressed();
  });

  const bool customerService = role == DashboardRole::customerService;
  m_logo = new KivoLogoBadge(customerService ? 34 : 38, false, false);
  m_logo->setObjectName(QStringLiteral("dashboardLogo"));
  // Logo taps arrive through eventFilter(), which needs this registration.
  m_logo->installEventFilter(this);

  auto* texts = new QWidget;
  auto* column = new QVBoxLayout(texts);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_name = new QLabel(QStringLiteral("Brevant Kivo"));
  m_name->setObjectName(QStringLiteral("dashboardProductName"));
  QFont nameFont;
  nameFont.setBold(true);
  nameFont.setPixelSize(16);
  m_name->setFont(nameFont);
  m_roleLine = new QLabel;
  m_roleLine->setObjectName(QStringLiteral("dashboardRoleLine"));
  setRole(m_roleLine, KivoRole::mutedText);
  // An ignored width keeps a long role line from forcing the bar wider than its window. The text
  // is cut instead, and refresh() puts the whole role line in a tooltip.
  for (QLabel* label : {m_name, m_roleLine}) label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addStretch(1);
  column->addWidget(m_name);
  column->addWidget(m_roleLine);
  column->addStretch(1);

  // The factory is called once, here; without one m_bell stays null and both branches below leave
  // its place out.
  m_bell = m_deps.notificationsButton ? m_deps.notificationsButton() : nullptr;

  row->addWidget(m_menu);
  // The order of addWidget() calls is the reading order. Customer service has the bell after the
  // menu and the logo last, while the other roles have the logo after the menu and the bell near
  // the end.
  if (customerService) {
    if (m_bell) row->addWidget(m_bell);
    row->addWidget(texts, 1);
    row->addWidget(m_logo);
  } else {
    row->addWidget(m_logo);
    row->addWidget(texts, 1);
    if (m_bell) row->addWidget(m_bell);
    // Made in this branch only, so m_themeSwitch stays null for customer service and must be
    // tested before use.
    m_themeSwitch = new QToolButton;
    m_themeSwitch->setObjectName(QStringLiteral("dashboardThemeSwitch"));
    m_themeSwitch->setAutoRaise(true);
    m_themeSwitch->setIconSize(QSize(22, 22));
    connect(m_themeSwitch, &QToolButton::clicked, this, &DashboardTopBar::toggleTheme);
    row->addWidget(m_themeSwitch);
  }
  // The theme switch offers the other look.
  onThemeChange(this, [this] { refresh(); });
  refresh();
}

int DashboardTopBar::preferredHeight(DashboardRole role) { return role == DashboardRole::customerService ? 64 : 72; }

// The user only refines the admin and delivery labels. Without a user, or without a matching
// detail, the role's general word is returned.
QString DashboardTopBar::roleLabel(DashboardRole role, const std::optional<AppUser>& user, bool arabic) {
  const auto text = [arabic](const char* en, const char* ar) { return QString::fromUtf8(arabic ? ar : en); };
  switch (role) {
    case DashboardRole::admin:
      // An empty governorate name falls through to the plain "Admin", which avoids a label with
      // empty brackets.
      if (user && user->isGovernorateAdmin && !user->effectiveGovernorateName().isEmpty()) {
        const QString name = user->effectiveGovernorateName();
        return arabic ? QStringLiteral("إدارة محافظة ") + name : QStringLiteral("Admin (") + name + QLatin1Char(')');
      }
      return text("Admin", "مسؤول");
    case DashboardRole::seller: return text("Seller", "بائع");
    case DashboardRole::delivery: {
      // The office roles are tested in order and the first match wins, so an office context that
      // fits none still reads "Delivery".
      const std::optional<DeliveryOfficeContext> office = user ? user->deliveryOfficeContext : std::nullopt;
      if (office && office->isManager()) return text("Delivery office", "مكتب الدليفري");
      if (office && office->isSupervisor()) return text("Office supervisor", "مشرف المكتب");
      if (office && office->isCustomerService()) return text("Office customer service", "خدمة عملاء المكتب");
      if (office && office->isDriver()) return text("Delivery driver", "عامل توصيل");
      return text("Delivery", "مندوب توصيل");
    }
    case DashboardRole::captain: return text("Ride Captain", "كابتن المشاوير");
    case DashboardRole::customerService: return text("Customer Service", "خدمة العملاء");
  }
  // Reached only when the value matches no case above; the label is then empty.
  return {};
}

QString DashboardTopBar::roleLine(DashboardRole role, const std::optional<AppUser>& user, bool arabic) {
  const QString label = roleLabel(role, user, arabic);
  return arabic ? QStringLiteral("لوحة تحكم ") + label : label + QStringLiteral(" dashboard");
}

// Passing an empty function turns taps off again: the cursor goes back to an arrow and
// eventFilter() lets the release through.
void DashboardTopBar::setOnLogoTap(std::function<void()> action) {
  m_onLogoTap = std::move(action);
  m_logo->setCursor(m_onLogoTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void DashboardTopBar::setLayoutState(bool wideLayout, bool sidebarCollapsed) {
  m_wideLayout = wideLayout;
  m_sidebarCollapsed = sidebarCollapsed;
  refresh();
}

// Measured on the window, not the bar, since a sidebar may take part of the width. A staff window
// of 389 is compact and one of 390 is not; customer service never is.
bool DashboardTopBar::isCompact() const {
  if (m_role == DashboardRole::customerService) return false;
  const QWidget* window = this->window();
  return (window ? window->width() : width()) < kCompactBelow;
}

// The wanted height, which refresh() cuts to the bar's height less the line. At 72, the regular 74
// becomes 71 while the compact 70 fits; for customer service 56 fits within 63.
int DashboardTopBar::toolbarHeight() const {
  if (m_role == DashboardRole::customerService) return 56;
  return isCompact() ? 70 : 74;
}

void DashboardTopBar::refresh() {
  const KivoTheme theme = themeFor(this);
  const bool arabic = prefersArabic(this);
  const auto text = [arabic](const char* en, const char* ar) { return QString::fromUtf8(arabic ? ar : en); };

  const bool compact = isCompact();
  // The toolbar is drawn at its own height inside the height the frame reserves.
  m_toolbar->setFixedHeight(std::min(toolbarHeight(), height() - 1));
  // Holds the wanted height before the cut, so it can read 74 while the widget is 71 high.
  m_toolbar->setProperty("kivoToolbarHeight", toolbarHeight());
  // Customer service keeps the size given in the constructor, as it has no compact form.
  if (m_role != DashboardRole::customerService) m_logo->setFixedSize(compact ? 32 : 38, compact ? 32 : 38);
  m_roleLine->setVisible(!compact);
  // At the start of the reading direction, whatever script the text is in.
  const Qt::Alignment start = (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
  m_name->setAlignment(start | Qt::AlignVCenter);
  m_roleLine->setAlignment(start | Qt::AlignVCenter);
  // Asked again on each refresh, so a changed user shows only after the next one.
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  m_roleLine->setText(roleLine(m_role, user, arabic));
  m_roleLine->setToolTip(m_roleLine->text());

  QString menuIcon = QStringLiteral("menu");
  QString menuTip = text("Menu", "القائمة");
  // The collapsed flag counts only in the wide layout; in a narrow one the button reads "Menu"
  // whatever the flag says.
  if (m_wideLayout && m_sidebarCollapsed) {
    menuTip = text("Expand sidebar", "توسيع القائمة الجانبية");
  } else if (m_wideLayout) {
    menuIcon = QStringLiteral("menu_open");
    menuTip = text("Collapse sidebar", "طي القائمة الجانبية");
  }
  m_menu->setProperty("kivoIcon", menuIcon);
  m_menu->setIcon(iconFor(menuIcon, 24, KivoColor::onSurface()));
  m_menu->setToolTip(menuTip);
  m_menu->setAccessibleName(menuTip);

  if (m_themeSwitch) {
    const bool dark = theme.scheme.dark;
    m_themeSwitch->setProperty("kivoIcon", dark ? QStringLiteral("light_mode") : QStringLiteral("dark_mode"));
    m_themeSwitch->setIcon(iconFor(dark ? QStringLiteral("light_mode") : QStringLiteral("dark_mode"), 22,
                                   KivoColor::onSurface()));
    m_themeSwitch->setToolTip(text("Theme", "المظهر"));
    m_themeSwitch->setAccessibleName(m_themeSwitch->toolTip());
  }
}

void DashboardTopBar::toggleTheme() {
  // Without a settings controller there is nowhere to store the choice, so the click is ignored.
  if (!m_deps.settings) return;
  // By the theme in use, so the system and special preferences switch too; only light or dark is stored.
  const bool dark = themeFor(this).scheme.dark;
  // A failed write leaves the theme as the controller holds it.
  runDetached(m_deps.settings->setThemePreference(dark ? KivoThemePreference::light : KivoThemePreference::dark));
}

// The compact form depends on width, so it is worked out again here.
void DashboardTopBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refresh();
}

void DashboardTopBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // These two events change the language of the texts and the side they align to, neither of which
  // is updated elsewhere for them.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange) refresh();
}

void DashboardTopBar::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  // Fills the one-pixel row that the layout's bottom margin keeps free.
  painter.fillRect(QRect(0, height() - 1, width(), 1), themeFor(this).dividerColor);
}

bool DashboardTopBar::eventFilter(QObject* watched, QEvent* event) {
  // Acts on the release and only with an action set. Other events go on to the base class, so the
  // logo still handles them itself.
  if (watched == m_logo && event->type() == QEvent::MouseButtonRelease && m_onLogoTap) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The position is in the logo's own coordinates, so a press dragged off the logo before the
    // release does not count as a tap.
    if (mouse->button() == Qt::LeftButton && m_logo->rect().contains(mouse->position().toPoint())) {
      m_onLogoTap();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kivo
