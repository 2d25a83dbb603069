#pragma once

#include "core/widgets/kivo_pull_to_refresh.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kivo {

// What a simple customer page shows in its frame.
struct CustomerPageOptions {
  QString title{};                    // shown only when not blank
  std::optional<QString> subtitle{};  // shown only when not blank
  QList<QWidget*> actions{};          // at the end of the heading row
  QWidget* content = nullptr;
  KivoPullToRefresh::RefreshAction refresh{};  // offers pull-to-refresh (and F5) when given
  int maxWidth = 1160;
};

// The frame of the simple customer pages (cart, orders, favourites, profile, rewards, wallet,
// password change): a heading with title, subtitle and actions above the content, both
// scrolling in one list, limited to 1160 wide and centred at the top. Below 720 wide it is
// compact: padding 12 instead of 18 and the actions at most 200 wide at the top end.
class CustomerPage : public QWidget {
  Q_OBJECT

public:
  static constexpr int kCompactBelow = 720;
  static constexpr int kCompactActionsWidth = 200;

  explicit CustomerPage(CustomerPageOptions options, QWidget* parent = nullptr);

  bool isCompact() const { return m_compact; }
  int innerPadding() const { return m_compact ? 12 : 18; }
  QWidget* headingRow() const { return m_heading; }  // none without title, subtitle or actions
  QWidget* actionsBox() const { return m_actions; }
  QScrollArea* list() const { return m_scroll; }
  KivoPullToRefresh* pullToRefresh() const { return m_pull; }
  QWidget* content() const { return m_content; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void applyWidth(int width);

  QScrollArea* m_scroll = nullptr;
  KivoPullToRefresh* m_pull = nullptr;
  QWidget* m_column = nullptr;
  QVBoxLayout* m_columnLayout = nullptr;
  QWidget* m_heading = nullptr;
  QWidget* m_actions = nullptr;
  QWidget* m_content = nullptr;
  bool m_compact = false;
  int m_maxWidth;
};

}  // namespace kivo
