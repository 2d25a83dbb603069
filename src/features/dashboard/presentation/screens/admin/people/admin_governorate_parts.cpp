/*
 * Builds the small widgets and holds the pure rules behind the governorate lists. The card
 * builders return ready widgets parented to the caller's widget, and the two figure cards differ
 * only in badge shape and object name. The counting, matching and badge functions take plain
 * records, touch no widget and keep no state, so a screen can call them again on each keystroke.
 * Their text searches share one convention: the caller trims and lower-cases the query once, and a
 * blank query lets everything through.
 */
#include "features/dashboard/presentation/screens/admin/people/admin_governorate_parts.h"

#include "core/theme/kivo_role.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::admin {

namespace {

// The badge is 42 px wide, so a radius of 21 makes it a full circle and 12 a rounded square.
// `name` becomes the object name of the card, while the label and value inside carry the same two
// names in both variants.
QWidget* governoratePartsFigure(const QString& label, const QString& value, const QString& icon, const KivoColor& color,
                                QWidget* parent, bool round, const char* name) {
  auto* card = new QFrame(parent);
  card->setObjectName(QString::fromLatin1(name));
  setRole(card, KivoRole::card, std::nullopt, KivoShape{.radius = 16});
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(12);
  auto* badge = new QFrame(card);
  badge->setFixedSize(42, 42);
  setRole(badge, KivoRole::tintedBox, color.at(0.14), KivoShape{.radius = round ? 21 : 12});
  auto* badgeRow = new QHBoxLayout(badge);
  badgeRow->setContentsMargins(0, 0, 0, 0);
  badgeRow->addWidget(new KivoIconLabel(icon, 22, color, badge), 0, Qt::AlignCenter);
  row->addWidget(badge, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* caption = new QLabel(label, card);
  caption->setObjectName(QStringLiteral("figureLabel"));
  caption->setWordWrap(true);
  setRole(caption, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 600, .pixelSize = 12});
  texts->addWidget(caption);
  auto* shown = new QLabel(value, card);
  shown->setObjectName(QStringLiteral("figureValue"));
  setRole(shown, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 18});
  texts->addWidget(shown);
  row->addLayout(texts, 1);
  return card;
}

// Lower-cases only `text`: the query must arrive in lower case already, or "Cairo" typed with a
// capital would find nothing. An empty query is contained in every text, which is why the callers
// handle it first.
bool governoratePartsHas(const QString& text, const QString& query) { return text.toLower().contains(query); }

}  // namespace

QWidget* govStatCard(const QString& label, const QString& value, const QString& icon, const KivoColor& color, QWidget* parent) {
  return governoratePartsFigure(label, value, icon, color, parent, false, "govStatCard");
}

QWidget* adminStatTile(const QString& label, const QString& value, const QString& icon, const KivoColor& color, QWidget* parent) {
  return governoratePartsFigure(label, value, icon, color, parent, true, "adminStatTile");
}

QWidget* adminMetricPill(const QString& label, const QString& value, const QString& icon, const KivoColor& color, QWidget* parent) {
  auto* pill = new QFrame(parent);
  pill->setObjectName(QStringLiteral("adminMetricPill"));
  setLook(pill, KivoLook{.role = KivoRole::tintedBox, .tint = color.at(0.08), .side = color.at(0.35), .shape = KivoShape{.radius = 12}});
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(6);
  row->addWidget(new KivoIconLabel(icon, 16, color, pill));
  auto* caption = new QLabel(label + QStringLiteral(": "), pill);
  setRole(caption, KivoRole::bodyText, std::nullopt, KivoShape{.pixelSize = 12});
  row->addWidget(caption);
  auto* shown = new QLabel(value, pill);
  shown->setObjectName(QStringLiteral("adminMetricPillValue"));
  setLook(shown, KivoLook{.role = KivoRole::tintedText, .tint = color, .shape = KivoShape{.weight = 800, .pixelSize = 12}});
  row->addWidget(shown);
  return pill;
}

QLabel* governorateText(const QString& text, QWidget* parent, KivoRole role, KivoShape shape) {
  auto* label = new QLabel(text, parent);
  // Names and addresses come from records, so the text is fixed to plain: a name holding "<b>"
  // shows those characters and is not read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  // Latin names and addresses start where the Arabic page reads from.
  label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  setRole(label, role, std::nullopt, shape);
  return label;
}

QWidget* governorateListSpinner(QWidget* parent, const QString& objectName) {
  auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), parent);
  spinner->setObjectName(objectName);
  return spinner;
}

QWidget* governorateEmptyCard(QWidget* parent, const QString& icon, const QString& text, const QString& objectName) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 24, 16, 24), .borderRadius = 18}, parent);
  card->setObjectName(objectName);
  auto* column = new QVBoxLayout(card->content());
  column->addWidget(new KivoIconLabel(icon, 36, KivoColor::mutedText(), card), 0, Qt::AlignCenter);
  QLabel* shown = governorateText(text, card, KivoRole::mutedText, KivoShape{.weight = 700});
  // Replaces the right alignment that governorateText() sets, because this text sits centred under
  // its icon.
  shown->setAlignment(Qt::AlignCenter);
  column->addWidget(shown);
  return card;
}

QString governorateMoney(double amount) { return QStringLiteral("ج.م ") + formatFixedDecimals(amount, 0, true); }

GovernorateCounts governorateCounts(const std::vector<GovernorateItem>& list) {
  GovernorateCounts counts;
  counts.governorates = int(list.size());
  // Cities are counted whatever the state of their governorate. With one enabled governorate of 4
  // enabled cities and one disabled governorate of 3 cities, 2 of them enabled, the result is 1 of
  // 2 governorates and 6 of 7 cities.
  for (const GovernorateItem& item : list) {
    if (item.isActive) ++counts.enabledGovernorates;
    counts.cities += int(item.cities.size());
    counts.enabledCities += int(std::count_if(item.cities.begin(), item.cities.end(), [](const CityItem& city) { return city.isActive; }));
  }
  return counts;
}

bool governorateMatches(const GovernorateItem& item, const QString& search, const QString& filter) {
  // The filter and the search must both pass. A filter value other than "active" and "inactive",
  // such as "all", excludes nothing here.
  if (filter == QLatin1String("active") && !item.isActive) return false;
  if (filter == QLatin1String("inactive") && item.isActive) return false;
  const QString query = search.trimmed().toLower();
  if (query.isEmpty()) return true;
  if (governoratePartsHas(item.nameAr, query) || governoratePartsHas(item.nameEn, query) || governoratePartsHas(item.code, query)) {
    return true;
  }
  // One matching city is enough to keep the whole governorate, so typing a city name finds the
  // card it belongs to.
  return std::any_of(item.cities.begin(), item.cities.end(), [&query](const CityItem& city) {
    return governoratePartsHas(city.nameAr, query) || governoratePartsHas(city.nameEn, query);
  });
}

bool governorateAdminMatches(const GovernorateAdminSummaryItem& item, const QString& search, const QString& filter) {
  // Here "active" means not blocked. The filter is tested before the text, so a blocked
  // administrator stays out under "active" even when the name matches.
  if (filter == QLatin1String("active") && item.isBlocked) return false;
  if (filter == QLatin1String("blocked") && !item.isBlocked) return false;
  const QString query = search.trimmed().toLower();
  if (query.isEmpty()) return true;
  return governoratePartsHas(item.name, query) || governoratePartsHas(item.email, query) ||
         (item.phone && governoratePartsHas(*item.phone, query)) || governoratePartsHas(item.governorateName, query) ||
         governoratePartsHas(item.governorateCode, query);
}

AssignUserBadge assignUserBadge(const AdminUserRow& user, const GovernorateItem& governorate) {
  const bool adminLike = user.roles.contains(QStringLiteral("governorate_admin")) || user.roles.contains(QStringLiteral("staff_manager")) ||
                         user.roles.contains(QStringLiteral("admin"));
  // The assigned governorate's name wins over the user's own governorate, which is used only when
  // no assigned name is present.
  const QString scope = user.assignedGovernorateNameAr.value_or(user.governorate.value_or(QString())).trimmed();
  // An equal id is enough on its own; the trimmed names are compared for users whose id is absent
  // or different. For governorate 3, an administrator with governorateId 3 gets the green badge,
  // while one with id 5 and another governorate's name falls through to the amber one.
  if (adminLike && ((user.governorateId && *user.governorateId == governorate.id) ||
                    (!scope.isEmpty() && scope == governorate.nameAr.trimmed()))) {
    return {QStringLiteral("مشرف حالي للمحافظة"), AssignUserBadge::Tone::green};
  }
  if (adminLike && !scope.isEmpty()) return {QStringLiteral("مسؤول عن ") + scope, AssignUserBadge::Tone::amber};
  // Reached by an "admin" only when the scope is empty, since one with a scope has already got the
  // amber badge.
  if (user.roles.contains(QStringLiteral("admin"))) return {QStringLiteral("أدمن عام"), AssignUserBadge::Tone::blue};
  const QString text = user.governorate.value_or(QString()).trimmed();
  if (!text.isEmpty()) return {QStringLiteral("نطاق: ") + text, AssignUserBadge::Tone::neutral};
  return {};
}

std::vector<AdminUserRow> assignShownUsers(const std::vector<AdminUserRow>& results, const QString& typed) {
  const QString query = typed.trimmed().toLower();
  // A blank query returns a copy of all results. Otherwise the matches keep the order of the
  // results.
  if (query.isEmpty()) return results;
  std::vector<AdminUserRow> shown;
  for (const AdminUserRow& user : results) {
    if (governoratePartsHas(user.name, query) || governoratePartsHas(user.email, query) ||
        (user.phone && governoratePartsHas(*user.phone, query))) {
      shown.push_back(user);
    }
  }
  return shown;
}

}  // namespace kivo::admin
