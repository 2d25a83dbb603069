#include "core/theme/kivo_role.h"

#include "core/theme/kivo_style.h"

#include <QApplication>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <array>

namespace kivo {

namespace {

constexpr const char* kRoleProperty = "kivoRole";
constexpr const char* kLookProperty = "kivoLook";
constexpr const char* kStyleIdProperty = "kivoStyleId";
constexpr const char* kSelectedProperty = "kivoSelected";
constexpr const char* kAlertProperty = "kivoAlert";
constexpr const char* kShownLookProperty = "kivoTheme";

// The three looks a widget's own rules are written for, by the name its property gives the one shown.
struct NamedLook {
  const char* name;
  KivoTheme theme;
};
const std::array<NamedLook, 3>& namedLooks() {
  // The rules of a role take no font from the theme: the English themes stand for every language.
  static const std::array<NamedLook, 3> looks{{{"light", KivoTheme::light(QLocale(QLocale::English))},
                                               {"dark", KivoTheme::dark(QLocale(QLocale::English))},
                                               {"special", KivoTheme::special(QLocale(QLocale::English))}}};
  return looks;
}

QString shownLookName(const QWidget* widget) {
  const KivoBrandColors brand = themeOf(widget).brand;
  for (const NamedLook& look : namedLooks()) {
    if (look.theme.brand == brand) return QString::fromLatin1(look.name);
  }
  return QStringLiteral("light");
}

bool hasOwnSheet(const KivoLook& look) {
  return look.tint.has_value() || look.ink.has_value() || look.side.has_value() || look.disabledFill.has_value() || look.fillTo.has_value() ||
         look.shape != KivoShape{};
}

// Polishes the widget again so that the sheet's property selectors see its new values. A widget not
// polished yet (just made, not shown) is polished with them when it first is: polishing it now,
// outside the window it goes into, would be done again when it is placed there.
void repolish(QWidget* widget) {
  if (!widget->testAttribute(Qt::WA_WState_Polished)) return;
  QStyle* style = widget->style();
  style->unpolish(widget);
  style->polish(widget);
  widget->update();
}

// Writes the widget's own rules for its look in each of the three themes, the one it is drawn in
// chosen by a property: a theme switch then restyles the widget with the rest of its window, once,
// rather than writing its sheet again (which restyles it and all it holds twice more).
void writeOwnSheet(QWidget* widget, const KivoLook& look) {
  QVariant id = widget->property(kStyleIdProperty);
  if (!id.isValid()) {
    static quint64 next = 0;
    id = QString::number(++next);
    widget->setProperty(kStyleIdProperty, id);
  }
  QString sheet;
  for (const NamedLook& named : namedLooks()) {
    const QString selector = QStringLiteral("*[kivoStyleId=\"%1\"][kivoTheme=\"%2\"]").arg(id.toString(), QLatin1String(named.name));
    sheet += roleStyleSheet(selector, look, named.theme);
  }
  showLookOf(widget);
  if (ownStyleSheet(widget) != sheet) setOwnStyleSheet(widget, sheet);
}

bool isSurfaceRole(KivoRole role) {
  return role == KivoRole::card || role == KivoRole::outlinedBox || role == KivoRole::tintedBox ||
         role == KivoRole::softBox || role == KivoRole::page || role == KivoRole::divider;
}

}  // namespace

QString roleName(KivoRole role) {
  switch (role) {
    case KivoRole::none: return {};
    case KivoRole::filledButton: return QStringLiteral("filledButton");
    case KivoRole::outlinedButton: return QStringLiteral("outlinedButton");
    case KivoRole::textButton: return QStringLiteral("textButton");
    case KivoRole::tonalButton: return QStringLiteral("tonalButton");
    case KivoRole::iconButton: return QStringLiteral("iconButton");
    case KivoRole::chip: return QStringLiteral("chip");
    case KivoRole::tab: return QStringLiteral("tab");
    case KivoRole::navItem: return QStringLiteral("navItem");
    case KivoRole::barItem: return QStringLiteral("barItem");
    case KivoRole::pill: return QStringLiteral("pill");
    case KivoRole::badge: return QStringLiteral("badge");
    case KivoRole::card: return QStringLiteral("card");
    case KivoRole::outlinedBox: return QStringLiteral("outlinedBox");
    case KivoRole::tintedBox: return QStringLiteral("tintedBox");
    case KivoRole::softBox: return QStringLiteral("softBox");
    case KivoRole::page: return QStringLiteral("page");
    case KivoRole::divider: return QStringLiteral("divider");
    case KivoRole::bodyText: return QStringLiteral("bodyText");
    case KivoRole::strongText: return QStringLiteral("strongText");
    case KivoRole::mutedText: return QStringLiteral("mutedText");
    case KivoRole::primaryText: return QStringLiteral("primaryText");
    case KivoRole::errorText: return QStringLiteral("errorText");
    case KivoRole::onPrimaryText: return QStringLiteral("onPrimaryText");
    case KivoRole::tintedText: return QStringLiteral("tintedText");
    case KivoRole::fixedText: return QStringLiteral("fixedText");
    case KivoRole::bareInput: return QStringLiteral("bareInput");
    case KivoRole::compactForm: return QStringLiteral("compactForm");
    case KivoRole::switchToggle: return QStringLiteral("switchToggle");
  }
  return {};
}

void setLook(QWidget* widget, const KivoLook& look) {
  if (!widget) return;
  const KivoLook before = lookOf(widget);
  widget->setProperty(kLookProperty, QVariant::fromValue(look));
  widget->setProperty(kRoleProperty, roleName(look.role));
  // A plain widget draws a sheet's background only when asked to.
  if (isSurfaceRole(look.role)) widget->setAttribute(Qt::WA_StyledBackground);
  if (hasOwnSheet(look)) {
    writeOwnSheet(widget, look);
    repolish(widget);
  } else {
    if (hasOwnSheet(before)) setOwnStyleSheet(widget, QString());
    repolish(widget);
  }
}

void setRole(QWidget* widget, KivoRole role, std::optional<KivoColor> tint, KivoShape shape) {
  KivoLook look;
  look.role = role;
  look.tint = std::move(tint);
  look.shape = std::move(shape);
  setLook(widget, look);
}

KivoLook lookOf(const QWidget* widget) {
  if (!widget) return {};
  const QVariant value = widget->property(kLookProperty);
  return value.canConvert<KivoLook>() ? value.value<KivoLook>() : KivoLook{};
}

KivoRole roleOf(const QWidget* widget) { return lookOf(widget).role; }

void setTint(QWidget* widget, std::optional<KivoColor> tint) {
  KivoLook look = lookOf(widget);
  if (look.tint == tint) return;
  look.tint = std::move(tint);
  setLook(widget, look);
}

void setSelected(QWidget* widget, bool selected) {
  if (!widget || widget->property(kSelectedProperty).toBool() == selected) return;
  widget->setProperty(kSelectedProperty, selected);
  repolish(widget);
}

bool isSelected(const QWidget* widget) { return widget && widget->property(kSelectedProperty).toBool(); }

void setAlert(QWidget* widget, bool alert) {
  if (!widget || widget->property(kAlertProperty).toBool() == alert) return;
  widget->setProperty(kAlertProperty, alert);
  repolish(widget);
}

void showLookOf(QWidget* widget) {
  if (!widget || !widget->property(kStyleIdProperty).isValid()) return;
  const QString shown = shownLookName(widget);
  if (widget->property(kShownLookProperty).toString() != shown) widget->setProperty(kShownLookProperty, shown);
}

void restyleAllLooks() {
  for (QWidget* widget : QApplication::allWidgets()) showLookOf(widget);
}

}  // namespace kivo
