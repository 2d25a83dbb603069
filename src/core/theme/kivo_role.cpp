#include "core/theme/kivo_role.h"

#include "core/theme/kivo_style.h"

#include <QApplication>
#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace kivo {

namespace {

constexpr const char* kRoleProperty = "kivoRole";
constexpr const char* kLookProperty = "kivoLook";
constexpr const char* kStyleIdProperty = "kivoStyleId";
constexpr const char* kSelectedProperty = "kivoSelected";
constexpr const char* kAlertProperty = "kivoAlert";

bool hasOwnSheet(const KivoLook& look) {
  return look.tint.has_value() || look.ink.has_value() || look.side.has_value() || look.disabledFill.has_value() || look.fillTo.has_value() ||
         look.shape != KivoShape{};
}

// Polishes the widget again so that the sheet's property selectors see its new values.
void repolish(QWidget* widget) {
  QStyle* style = widget->style();
  style->unpolish(widget);
  style->polish(widget);
  widget->update();
}

// Writes the widget's own rules for its look in the theme it is drawn in.
void writeOwnSheet(QWidget* widget, const KivoLook& look) {
  QVariant id = widget->property(kStyleIdProperty);
  if (!id.isValid()) {
    static quint64 next = 0;
    id = QString::number(++next);
    widget->setProperty(kStyleIdProperty, id);
  }
  const QString selector = QStringLiteral("*[kivoStyleId=\"%1\"]").arg(id.toString());
  const QString sheet = roleStyleSheet(selector, look, themeOf(widget));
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

void restyleAllLooks() {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (!widget->property(kStyleIdProperty).isValid()) continue;
    const KivoLook look = lookOf(widget);
    if (hasOwnSheet(look)) writeOwnSheet(widget, look);
  }
}

}  // namespace kivo
