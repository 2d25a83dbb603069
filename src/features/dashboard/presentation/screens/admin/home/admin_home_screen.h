#pragma once

#include "features/dashboard/domain/admin/home/admin_dashboard_stats.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

namespace kivo {

class ClampedTextLabel;

namespace admin {

// A page of the platform figures (GET /admin/dashboard): the home and the reports. It loads when
// first shown, again on pull-to-refresh (or F5) and "Retry", and always shows the newest load:
// "Loading" while it runs, "Failed" with "Retry" when it failed (never the failure's own text),
// else the figures the page builds. Nothing is polled.
class AdminDashboardFiguresScreen : public QWidget {
  Q_OBJECT
public:
  enum class Load { idle, loading, failed, ready };

  ~AdminDashboardFiguresScreen() override;

  Load load() const { return m_load; }
  const std::optional<AdminDashboardStats>& stats() const { return m_stats; }
  DashboardPage* frame() const { return m_frame; }
  // Starts a load and makes it the page's; completes when it ended. Never fails.
  QCoro::Task<void> reload();

signals:
  // The body was built again.
  void rendered();

protected:
  AdminDashboardFiguresScreen(AdminScreenDeps deps, QWidget* parent);

  // The frame's title and subtitle.
  virtual QString pageTitle() const = 0;
  virtual QString pageSubtitle() const = 0;
  virtual QWidget* buildFigures(QWidget* parent, const AdminDashboardStats& stats) = 0;

  const AdminScreenDeps& deps() const { return m_deps; }
  QString text(const char* english, const char* arabic) const;
  // Opens `path` on top of this page.
  void push(const QString& path);
  // Builds the frame again (its title follows the language).
  void buildFrame();

  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void render();
  QWidget* buildStateView(QWidget* parent);

  AdminScreenDeps m_deps;
  QPointer<DashboardPage> m_frame;
  QWidget* m_bodyHost;
  QVBoxLayout* m_bodyLayout;
  QPointer<QWidget> m_body;
  Load m_load = Load::idle;
  std::optional<AdminDashboardStats> m_stats;
  quint64 m_loadNumber = 0;
  bool m_frameArabic = false;
};

// ---- Home --------------------------------------------------------------------------------------

struct AdminHomeHeading {
  QString title;
  QString subtitle;
};
// The home's title and subtitle from the signed-in user: a governorate administrator's in Arabic
// in every language ("نظرة عامة لإدارة " + the governorate when it has a name).
AdminHomeHeading adminHomeHeading(const std::optional<AppUser>& user, bool arabic);

struct AdminGovernorateCard {
  QString title;
  QString value;
  QString icon;
};
// The governorate quick card: scoped to the governorate for a governorate administrator or a
// reply that names a governorate (even a blank one), else the governorates page.
AdminGovernorateCard adminGovernorateCard(const std::optional<AppUser>& user, const AdminDashboardStats& stats);

// The quick cards: one row of six from 980 px, 12 apart; else rows of two, 12 apart from 560 px
// and 10 below.
int adminQuickActionColumns(int width);
int adminQuickActionGap(int width);

// A quick-action card: the icon on a 44 px primary-tinted square, the title (bold) with the value
// (large, shrunk to fit, never wrapped) under it, and a chevron towards the reading end; narrower
// than 250 px the icon and chevron stand on a top row over the title (4 lines) and value. A press
// anywhere, Enter or Space runs its action.
class AdminQuickActionCard : public QWidget {
  Q_OBJECT
public:
  static constexpr int kCompactBelow = 250;

  AdminQuickActionCard(const QString& title, const QString& value, const QString& icon, std::function<void()> onTap,
                       QWidget* parent = nullptr);
  bool isCompact() const { return m_compact; }
  QString title() const { return m_titleText; }
  QString value() const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void arrange(bool compact);
  QString m_titleText;
  std::function<void()> m_onTap;
  QWidget* m_card;
  QWidget* m_iconTile;
  QWidget* m_chevron;
  ClampedTextLabel* m_shortTitle;
  ClampedTextLabel* m_longTitle;
  QWidget* m_value;
  bool m_compact = false;
  bool m_arranged = false;
};

}  // namespace admin

// The administration home at "/admin/home": the figure tiles, six quick-action cards and the
// orders, wallet, products and users overviews, titled for a governorate administrator's
// governorate.
class AdminHomeScreen : public admin::AdminDashboardFiguresScreen {
  Q_OBJECT
public:
  explicit AdminHomeScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

protected:
  QString pageTitle() const override;
  QString pageSubtitle() const override;
  QWidget* buildFigures(QWidget* parent, const AdminDashboardStats& stats) override;

private:
  std::optional<AppUser> user() const;
};

}  // namespace kivo
