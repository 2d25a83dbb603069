#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace kivo {

// One entry of a dashboard navigation; built by the role's entry list, only read afterwards.
struct DashboardNavItem {
  QString label;
  QString path;
  QString icon;                      // the icon font's glyph name
  std::optional<int> badgeCount{};   // none counts as 0; 0 or less shows no badge
  std::optional<QColor> badgeBackgroundColor{};
  std::optional<QColor> badgeForegroundColor{};
  bool alert = false;

  int shownBadgeCount() const { return badgeCount.value_or(0); }
  bool operator==(const DashboardNavItem&) const = default;
};

}  // namespace kivo
