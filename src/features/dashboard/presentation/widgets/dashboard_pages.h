#pragma once

#include "core/widgets/system_back.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <limits>
#include <optional>

class QGridLayout;
class QLabel;
class QTableWidget;
class QVBoxLayout;

namespace kivo {

class ScreenNavigator;

// The parent page of a dashboard path, for a back request with nothing to go back to.
QString dashboardFallbackFor(const QString& path);

// The back steps of a dashboard page: pop when the router can, else the application's last
// remembered step when it is a non-empty text, else the path's fallback.
void runDashboardBack(ScreenNavigator& navigator, const QString& path);

// The small back button of detail pages: 32 x 32, "Back" / "رجوع", its chevron mirrored under
// right-to-left.
class DashboardBackButton : public QToolButton {
  Q_OBJECT
public:
  explicit DashboardBackButton(QWidget* parent = nullptr);

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();
};

// The page frame of every dashboard screen: a header with title, subtitle, actions and an
// automatic back button over the body, a width limit by area and width, pull-to-refresh, and the
// back handling of dashboard routes.
class DashboardPage : public QWidget, public SystemBackRule {
  Q_OBJECT

public:
  static constexpr double kNoLimit = 99999;

  struct Options {
    QString title;
    std::optional<QString> subtitle{};
    QWidget* leading = nullptr;
    bool showBackButton = true;
    bool inlineLeadingActions = true;
    bool headerInCard = false;
    std::function<QCoro::Task<void>()> onRefresh{};
    QList<QWidget*> actions{};
    QWidget* body = nullptr;
    double maxWidth = 1160;
    bool scrollable = true;
    bool hideHeader = false;
    std::optional<QMargins> padding{};
    std::optional<QString> path{};  // the route's path; the navigator's current one when none
  };

  // What the page computes from its path and its width.
  struct Metrics {
    bool dashboardPath = false;
    bool compact = false;
    bool wide = false;
    QMargins padding;
    std::optional<double> widthLimit;  // none: no limit
    bool autoBackButton = false;
    bool operator==(const Metrics&) const = default;
  };
  static Metrics metricsFor(const QString& path, int width, const Options& options);

  explicit DashboardPage(Options options, QWidget* parent = nullptr);

  bool handleSystemBack() override;
  QString path() const;
  // A new title, for a page that speaks the language it is switched to.
  void setTitle(const QString& title);
  // The same for the subtitle of a page that has one.
  void setSubtitle(const QString& subtitle);
  Metrics metrics() const { return m_metrics; }
  // The members of the title row, in order (the back button and the moved actions).
  QList<QWidget*> titleRowMembers() const { return m_titleMembers; }
  QList<QWidget*> headerActions() const { return m_actionWidgets; }
  QWidget* contentColumn() const { return m_content; }
  bool hasPullToRefresh() const { return m_pull != nullptr; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void arrange();
  void buildHeader();

  Options m_options;
  Metrics m_metrics;
  QString m_builtForPath;
  bool m_headerBuilt = false;
  QWidget* m_pull = nullptr;
  QWidget* m_content = nullptr;
  QVBoxLayout* m_contentLayout = nullptr;
  QWidget* m_header = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_subtitle = nullptr;
  QList<QWidget*> m_titleMembers;
  QList<QWidget*> m_actionWidgets;
};

// One figure tile.
struct DashboardStatItem {
  QString label;
  QString value;
  QString icon;
  std::function<void()> onTap{};
};

// One figure tile as a card: the icon on a tinted square, the label over the value, and a chevron
// towards the reading end when it takes taps.
class DashboardStatCard : public QWidget {
  Q_OBJECT
public:
  explicit DashboardStatCard(DashboardStatItem item, QWidget* parent = nullptr);
  bool hasChevron() const { return m_chevron != nullptr; }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  DashboardStatItem m_item;
  QWidget* m_chevron = nullptr;
};

// A grid of figure tiles: 4 columns from 1100, 3 from 820, else 2, spacing 12.
class DashboardStatsRow : public QWidget {
  Q_OBJECT
public:
  explicit DashboardStatsRow(QList<DashboardStatItem> items, QWidget* parent = nullptr);
  static int columnsFor(int width);
  static double aspectRatioFor(int width);
  int columns() const { return m_columns; }
  // The tiles' rows at `width`, so a layout knows the row's height before it sets the width.
  int heightForWidth(int width) const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  static int tileHeightFor(int width);
  void place(int width);
  QList<DashboardStatCard*> m_cards;
  QGridLayout* m_grid;
  int m_columns = 0;
};

// A titled card with "Total: n" and a table of texts, or the "No results." block.
// Opens a row of `table` on the user's act on that row: a click on it, or Enter on the row the
// keyboard stands on. The focus coming in, the arrow keys, a selection moved by code and a rebuild
// open nothing.
void openTableRowsOnUserAct(QTableWidget* table, std::function<void(int)> open);

class DashboardTableCard : public QWidget {
  Q_OBJECT
public:
  DashboardTableCard(QString title, QStringList columns, QList<QStringList> rows,
                     std::function<void(int)> onRowTap = {}, QWidget* parent = nullptr);
  QLabel* countLabel() const { return m_count; }
  QTableWidget* table() const { return m_table; }
  QWidget* emptyBlock() const { return m_empty; }

private:
  QLabel* m_count = nullptr;
  QTableWidget* m_table = nullptr;
  QWidget* m_empty = nullptr;
};

// The start of a page screen's layout: `screen` gets a margin-free column that its page frame goes
// into, and `body` (a new widget the frame will carry) a margin-free column of `spacing`, which is
// returned.
QVBoxLayout* startDashboardScreen(QWidget* screen, QWidget*& body, int spacing = 12);
// Frames `body` in a new page frame of `screen` built from `options`, in place of `frame` (the body
// is taken out of it first and survives). Pages make their frame again when their language
// changes, since it carries the title.
void replaceDashboardPageFrame(QWidget* screen, QPointer<QWidget>& frame, QWidget* body, DashboardPage::Options options);
// Empties `column` of a screen's body: its widgets hidden at once and deleted on a later turn.
void clearDashboardColumn(QVBoxLayout* column);
// Shows at once what a rebuild put into `column` of a shown body, rather than on the next turn of
// the event loop as a layout shows what it is given: the page is never drawn, nor pictured under a
// dialog, with its old parts gone and its new ones not yet there. Parts hidden on purpose stay so.
void showDashboardColumn(QVBoxLayout* column);

}  // namespace kivo
