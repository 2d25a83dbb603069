#pragma once

#include "features/dashboard/presentation/dashboard_role.h"
#include "features/dashboard/presentation/models/dashboard_nav_item.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kivo {

// One row of a navigation view as it is drawn.
struct DashboardNavRow {
  enum class Kind { entry, divider, more };
  enum class Action { navigate, company, logout };

  Kind kind = Kind::entry;
  Action action = Action::navigate;
  QString label;
  QString path;  // empty for Logout
  QString icon;
  int badgeCount = 0;
  std::optional<QColor> badgeBackgroundColor{};
  std::optional<QColor> badgeForegroundColor{};
  bool alert = false;
  bool selected = false;
  QList<DashboardNavRow> children;  // the "More" section's rows

  // Field by field, the children too (a list of its own type has no comparison of its own).
  bool operator==(const DashboardNavRow& other) const;
};

// What one view shows: the header (the lists) or the expand button (the rail), then the rows.
struct DashboardNavModel {
  bool rail = false;
  QString title;          // the lists' header; empty in the rail
  QString toggleTooltip;  // empty: no collapse or expand button
  QList<DashboardNavRow> rows;

  bool operator==(const DashboardNavModel& other) const;
};

// Everything a view is drawn from.
struct DashboardNavInput {
  QList<DashboardNavItem> items;
  QString currentPath;  // may carry a query after "?"
  DashboardNavStyle style = DashboardNavStyle::dashboard;
  bool collapsed = false;
  bool canToggle = false;   // an onToggleCollapsed was given
  bool adminPortalUser = false;
  bool arabic = false;
};

// The navigation of a staff dashboard: the classic list, the customer-like list or the collapsed
// icon rail. It lists the entries and the fixed ones, highlights the page shown and hands every
// tap back; the only state it keeps is whether the seller's "More" section is open.
class DashboardNav : public QWidget {
  Q_OBJECT

public:
  struct Callbacks {
    std::function<void(const QString&)> onNavigate;
    std::function<void()> onLogout;
    std::function<void()> onToggleCollapsed;  // none: no collapse or expand button
    std::function<void()> closeDrawer;        // the drawer instance: closes it before every tap
    std::function<void()> openCompany;        // pushes "/company"; the router's push when empty
  };

  explicit DashboardNav(bool inDrawer, QWidget* parent = nullptr);

  void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
  // Redraws from `input` when it changes what is drawn; `input.canToggle` follows whether
  // onToggleCollapsed is set.
  void setInput(DashboardNavInput input);
  const DashboardNavInput& input() const { return m_input; }
  const DashboardNavModel& model() const { return m_model; }
  bool inDrawer() const { return m_inDrawer; }
  bool sellerMoreExpanded() const { return m_sellerMoreExpanded; }

  static QString guessProfilePath(const QString& currentPath);
  static QString guessSettingsPath(const QString& currentPath);
  static std::optional<QString> findActivePath(const QString& currentPath, const QStringList& candidates);
  static DashboardNavModel buildModel(const DashboardNavInput& input);

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void rebuild();
  // Adds the row's widget (and a list entry's divider) to `into`.
  QWidget* buildRow(const DashboardNavRow& row, QVBoxLayout* into);
  QWidget* makeRow(const DashboardNavRow& row);
  // Draws again the rows whose highlight `model` changes when nothing else differs; false, and
  // nothing changed, otherwise.
  bool reselect(const DashboardNavModel& model);
  // The same rows with other labels or in the other direction (a language switch): the texts,
  // their alignment and the direction's icons are set again on the rows there are.
  bool retitle(const DashboardNavModel& model);
  QIcon railIconFor(const DashboardNavRow& row) const;
  void tap(const DashboardNavRow& row);

  bool m_inDrawer;
  bool m_sellerMoreExpanded = false;
  DashboardNavInput m_input;
  DashboardNavModel m_model;
  Qt::LayoutDirection m_builtDirection = Qt::LeftToRight;
  // Hidden (the drawer's, while closed), the rows are built when it is next shown.
  bool m_buildWhenShown = false;
  Callbacks m_callbacks;
  QWidget* m_list = nullptr;
  QList<QPointer<QWidget>> m_rowWidgets;  // by row in drawing order (none for a "More" row)
};

}  // namespace kivo
