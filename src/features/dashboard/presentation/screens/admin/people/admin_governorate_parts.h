#pragma once

// What the governorates screen and the governorate administrators screen share: their figure
// cards, the local search and filter rules, and the money text (Arabic in every language).

#include "core/theme/kivo_color.h"
#include "core/theme/kivo_role.h"
#include "features/customer/domain/governorate_item.h"
#include "features/dashboard/domain/admin/people/admin_governorate_records.h"
#include "features/dashboard/domain/admin/people/admin_people_records.h"

#include <QLabel>
#include <QString>
#include <QWidget>

#include <vector>

namespace kivo::admin {

// The figure card of the governorates screen: the icon on a light tint of `color`, the small
// label over the bold value, both on one line.
QWidget* govStatCard(const QString& label, const QString& value, const QString& icon, const KivoColor& color,
                     QWidget* parent = nullptr);
// The figure tile of the administrators screen: the icon in a circle tinted with `color`, the
// small label over the bold value.
QWidget* adminStatTile(const QString& label, const QString& value, const QString& icon, const KivoColor& color,
                       QWidget* parent = nullptr);
// A pill with a light tint and a border of `color`: the icon, the label + ": " and the bold value
// in the colour.
QWidget* adminMetricPill(const QString& label, const QString& value, const QString& icon, const KivoColor& color,
                         QWidget* parent = nullptr);

// A plain, wrapping text in `role`, at the start of the Arabic reading direction.
QLabel* governorateText(const QString& text, QWidget* parent, KivoRole role, KivoShape shape = {});
// What the two lists show while their first load runs, and for an empty result: a centred
// icon over the bold muted text in a glass card.
QWidget* governorateListSpinner(QWidget* parent, const QString& objectName);
QWidget* governorateEmptyCard(QWidget* parent, const QString& icon, const QString& text, const QString& objectName);

// "ج.م " and the whole amount, comma-grouped, Latin digits.
QString governorateMoney(double amount);

// Enabled and all governorates, and enabled and all cities, over the whole list.
struct GovernorateCounts {
  int enabledGovernorates = 0;
  int governorates = 0;
  int enabledCities = 0;
  int cities = 0;
  bool operator==(const GovernorateCounts&) const = default;
};
GovernorateCounts governorateCounts(const std::vector<GovernorateItem>& list);
// The filter ("all", "active", "inactive") and the search (trimmed, any case) over the Arabic and
// English names and code of the governorate and the names of its cities.
bool governorateMatches(const GovernorateItem& item, const QString& search, const QString& filter);

// The filter ("all", "active", "blocked") and the search over name, e-mail, a present phone, the
// governorate's name and code.
bool governorateAdminMatches(const GovernorateAdminSummaryItem& item, const QString& search, const QString& filter);

// The badge of a user in the assignment's results, by the first rule that applies; empty for none.
struct AssignUserBadge {
  QString text;
  enum class Tone { none, green, amber, blue, neutral } tone = Tone::none;
  bool operator==(const AssignUserBadge&) const = default;
};
AssignUserBadge assignUserBadge(const AdminUserRow& user, const GovernorateItem& governorate);
// The results that the assignment's local filter shows for the typed text.
std::vector<AdminUserRow> assignShownUsers(const std::vector<AdminUserRow>& results, const QString& typed);

}  // namespace kivo::admin
