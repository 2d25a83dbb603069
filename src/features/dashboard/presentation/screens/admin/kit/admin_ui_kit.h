#pragma once

// The small display components every administration list, card and detail page is built from,
// so that they look and behave alike. Each is built from its parameters and calls out only
// through the callbacks it is given; the colours a design names come in as KivoColor and follow
// theme switches. Texts by the locale (Arabic when its language is "ar").
//
//   auto* toggle = new AdminCollectionViewToggle(m_mode, [this](AdminCollectionViewMode mode) { setMode(mode); });
//   auto* badge = new AdminBadge(statusText, {.background = KivoColor::fixed(0xFFE8F5E9), .foreground = KivoColor::fixed(0xFF2E7D32)});
//   cells << new AdminTextCell(row.customerPhone, 160, {.ltr = true});
//   auto* facts = new KeyValueCard(pickText(this, "Orders overview", "نظرة عامة على الطلبات"), {{label, value}, ...});

#include "core/theme/kivo_color.h"
#include "features/dashboard/presentation/widgets/staff_kit/staff_cards.h"
#include "features/dashboard/presentation/widgets/staff_kit/staff_table.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class QVariantAnimation;

namespace kivo {

class ClampedTextLabel;
class GlassCard;
class KivoIconLabel;

namespace admin {

struct AdminText;

// The cards and the sideways row the customer-service pages share with these screens.
using staff::addAdminTitledCard;
using staff::AdminSidewaysScroll;
using staff::InfoChip;
using staff::KeyValueCard;
using staff::KeyValueCardOptions;
using staff::Kv;

// ---- Table or cards ----------------------------------------------------------------------------

// The two ways of showing a list; screens store them by name ("table", "cards").
enum class AdminCollectionViewMode { table, cards };
QString collectionViewModeName(AdminCollectionViewMode mode);
// The mode of a stored name; none for any other text.
std::optional<AdminCollectionViewMode> collectionViewModeFromName(const QString& name);

// A pressable tab of the kit's switches: an icon and a one-line label cut with an ellipsis.
class AdminTabButton : public QPushButton {
  Q_OBJECT
public:
  AdminTabButton(const QString& icon, int iconSize, const QString& label, double labelPixelSize, QWidget* parent = nullptr);
  KivoIconLabel* iconLabel() const { return m_icon; }
  ClampedTextLabel* textLabel() const { return m_label; }
  QString labelText() const;
  void setLabelText(const QString& label);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Whether the tab may grow narrower than its label (which is then cut).
  void setShrinkable(bool shrinkable);

private:
  KivoIconLabel* m_icon;
  ClampedTextLabel* m_label;
  bool m_shrinkable = true;
};

// A filter chip: its icon, one-line label and count pill (none for an empty count). The current chip is tinted in its colour
// with a stronger border and a soft shadow, the others neutral; the change animates over 200 ms.
class AdminCountChip : public QPushButton {
  Q_OBJECT
public:
  AdminCountChip(QString icon, QString label, KivoColor color, QString count, QWidget* parent = nullptr);
  void setCurrent(bool current);
  bool isCurrent() const { return m_current; }
  void setCount(const QString& count);
  QString countText() const { return m_count; }
  void setLabel(const QString& label);
  QString label() const { return m_label; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Where the count pill is drawn; empty without a count.
  QRectF countRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // The icon's, the label's and the count pill's places across the chip, in its direction.
  struct Parts {
    QRect icon;
    QRect label;
    QRectF pill;
    QFont labelFont;
    QFont countFont;
  };
  Parts parts() const;
  QString m_icon;
  QString m_label;
  KivoColor m_color;
  QString m_count;
  bool m_current = false;
  double m_highlight = 0.0;
  QVariantAnimation* m_animation;
};

// "Table" / "جدول" and "Cards" / "كروت" in a 220 wide glass card; the selected half is in the
// primary colour on a faint primary fill and does nothing when pressed, the other calls
// `onChanged` with its mode.
class AdminCollectionViewToggle : public QWidget {
  Q_OBJECT
public:
  AdminCollectionViewToggle(AdminCollectionViewMode value, std::function<void(AdminCollectionViewMode)> onChanged,
                            QWidget* parent = nullptr);
  AdminTabButton* half(AdminCollectionViewMode mode) const;
  AdminCollectionViewMode value() const { return m_value; }
  // Selects the half of `value` (the list's view changed without a press, or after one).
  void setValue(AdminCollectionViewMode value);
  // Whether the switch spans the width it is given (its two halves sharing it) instead of 220.
  void setFillsWidth(bool fills);

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  QWidget* m_card = nullptr;
  AdminTabButton* m_table = nullptr;
  AdminTabButton* m_cards = nullptr;
  AdminCollectionViewMode m_value;
};

// ---- Cards, badges, cells ----------------------------------------------------------------------

// A card with 18 px corners on a translucent surface (60 % in the light theme, 22 % in the dark
// one), a faint border and, in the light theme, a soft shadow. The content is inset 14 px (18 at
// the top under the 5 px strip of `accent` along the top edge when one is given).
class AdminItemCard : public QWidget {
  Q_OBJECT
public:
  explicit AdminItemCard(QWidget* child, std::optional<KivoColor> accent = std::nullopt, QWidget* parent = nullptr);
  QWidget* child() const { return m_child; }
  const std::optional<KivoColor>& accent() const { return m_accent; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void refreshShadow();
  QWidget* m_child;
  std::optional<KivoColor> m_accent;
};

struct AdminBadgeLook {
  std::optional<KivoColor> background;  // none: the soft surface at 70 %
  std::optional<KivoColor> foreground;  // none: the on-surface colour
  bool outlined = false;                // a 1 px outline in the foreground at 16 %
  QString icon;                         // none when empty: 16 px before the text
};

// A pill of at most 220 px with semicircular ends: the icon and the text (heaviest weight, up to
// two lines) in the foreground colour. The text is shown as given, blank or not.
class AdminBadge : public QWidget {
  Q_OBJECT
public:
  static constexpr int kMaximumWidth = 220;
  explicit AdminBadge(const QString& text, AdminBadgeLook look = {}, QWidget* parent = nullptr);
  QString text() const { return m_text; }
  const AdminBadgeLook& look() const { return m_look; }
  // As wide as the icon and the text on one line, at most 220.
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QColor fillIn(const KivoTheme& theme) const;
  // The text in the foreground colour, moved just enough to read on the pill's fill.
  void applyInk();
  QString m_text;
  AdminBadgeLook m_look;
  ClampedTextLabel* m_label = nullptr;
};

// A badge in a table cell: it keeps its one-line width (the table scrolls sideways rather than
// wrap it), named `name` when one is given.
AdminBadge* adminCellBadge(const QString& text, AdminBadgeLook look = {}, const QString& name = QString());
// The look of a row's id badge: outlined, in the primary ink on a 10 % primary tint.
AdminBadgeLook adminIdBadgeLook();

// A row's small outlined action button (12 px text): the 16 px `icon` in the primary ink, or,
// with `danger`, the icon, text and outline in the error colour.
QPushButton* adminRowButton(const QString& name, const QString& label, const QString& icon, bool danger = false,
                            QWidget* parent = nullptr);
// The same with a label of the page's own, set again at every change of language: a row of such
// buttons keeps its place across a language switch.
QPushButton* adminRowButton(const QString& name, const AdminText& label, const QString& icon, bool danger = false,
                            QWidget* parent = nullptr);

struct AdminTextCellOptions {
  bool ltr = false;              // laid out left to right whatever the page's direction
  std::optional<int> fontWeight;  // as in CSS; the label's own when none
  bool bold = false;             // the heaviest weight, over fontWeight
};

// A table cell exactly `width` wide: the text on up to two lines ("N/A" / "غير متاح" when blank);
// a phone-like text is a copyable number laid out left to right.
class AdminTextCell : public QWidget {
  Q_OBJECT
public:
  AdminTextCell(const QString& text, int width, AdminTextCellOptions options = {}, QWidget* parent = nullptr);
  QString shownText() const { return m_shown; }
  bool isPhone() const { return m_phone; }
  QLabel* label() const { return m_label; }

protected:
  void changeEvent(QEvent* event) override;

private:
  QString m_shown;
  bool m_blank = false;
  bool m_phone = false;
  bool m_ltr = false;
  QLabel* m_label = nullptr;
};

// The actions of a row side by side, 8 px apart, as wide as they are; scrolls sideways when
// wider than its room, never narrower than `minWidth`. The sideways scroll is made the first time
// the bar is narrower than its actions: a table's rows, as wide as their cells, never need one.
class AdminActionBar : public QWidget {
  Q_OBJECT
public:
  AdminActionBar(const QList<QWidget*>& actions, int minWidth, QWidget* parent = nullptr);
  // None while the actions have had the room they need.
  AdminSidewaysScroll* scroller() const { return m_scroll; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The actions, or their scroll once they need one, over the whole bar.
  void placeActions();
  QWidget* m_content;
  AdminSidewaysScroll* m_scroll = nullptr;
};

// Two parts of an item card side by side while the card is at least `sideBySideFrom` wide (the
// card pads its content by 14 on each side), else the second under the first at the start of the
// reading direction. Side by side, the first takes the room left, or both share it.
class AdminCardSplit : public QWidget {
  Q_OBJECT
public:
  AdminCardSplit(int sideBySideFrom, QWidget* first, QWidget* second, bool shareWidth, QWidget* parent = nullptr);
  bool sideBySide() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  int m_from;
  QWidget* m_second;
  bool m_share;
  QBoxLayout* m_layout;
};

// ---- Tabs and switches -------------------------------------------------------------------------

// Customers, Sellers and Delivery partners in a glass card; the tab of `currentPath` (its path, or
// a path under it) is selected and does nothing when pressed, the others call `onNavigate` with
// their path. From 340 px the tabs share the width; narrower they keep their widths and scroll.
class AdminPeopleTabs : public QWidget {
  Q_OBJECT
public:
  static constexpr int kSharedFrom = 340;
  struct Tab {
    const char* english;
    const char* arabic;
    const char* icon;
    const char* path;
  };
  static const QList<Tab>& tabs();
  // `currentPath` is the tab's path or lies under it.
  static bool selects(const QString& currentPath, const QString& tabPath);
  // What the screens' navigate action does: nothing for a blank path or one the current route
  // equals or lies under.
  static bool leadsElsewhere(const QString& currentPath, const QString& path);

  AdminPeopleTabs(const QString& currentPath, std::function<void(QString)> onNavigate, QWidget* parent = nullptr);
  QList<AdminTabButton*> tabButtons() const { return m_buttons; }
  bool scrollsSideways() const { return !m_shared; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void arrange(int width);
  QList<AdminTabButton*> m_buttons;
  QWidget* m_row = nullptr;
  AdminSidewaysScroll* m_scroll = nullptr;
  bool m_shared = true;
  bool m_arranged = false;
};

// The view of a load that failed: the error icon, `title`, `message` and a filled "Retry" /
// "إعادة المحاولة" button named `retryName` that calls `retry`.
QWidget* adminLoadFailedView(QWidget* parent, const QString& title, const QString& message, const QString& retryName,
                             std::function<void()> retry);

struct AdminTopSectionSwitcherOptions {
  QString firstLabel;
  QString firstIcon;
  bool firstSelected = false;
  std::function<void()> onFirstTap;
  QString secondLabel;
  QString secondIcon;
  std::optional<bool> secondSelected;
  std::function<void()> onSecondTap;
  std::optional<QString> thirdLabel;  // with onThirdTap, a third tab
  std::optional<QString> thirdIcon;   // a view-columns icon when none
  bool thirdSelected = false;
  std::function<void()> onThirdTap;
};

// A segmented header switch of two or three tabs sharing the width on a rounded track. The
// selected tab is raised (white, or dark slate in the dark theme) with its icon in gold and does
// nothing when pressed; the others are flat and grey and call their action.
class AdminTopSectionSwitcher : public QWidget {
  Q_OBJECT
public:
  // Which tabs are selected, in order (two or three).
  static std::vector<bool> selection(const AdminTopSectionSwitcherOptions& options);

  explicit AdminTopSectionSwitcher(AdminTopSectionSwitcherOptions options, QWidget* parent = nullptr);
  QList<AdminTabButton*> tabButtons() const { return m_buttons; }

private:
  QList<AdminTabButton*> m_buttons;
};

// ---- Search bar --------------------------------------------------------------------------------

// The search bar over an administration list: a glass card (named `name` + "Card") with a search
// icon, the bare field `name` with the hint "Search..." / "ابحث..." and, when asked for, a clear
// button (`name` + "Clear", none otherwise), its texts in the language of `page`. The screen
// connects the field and the button.
struct AdminSearchBar {
  GlassCard* card = nullptr;
  QLineEdit* field = nullptr;
  QToolButton* clear = nullptr;
};
AdminSearchBar adminSearchBar(QWidget* parent, const QWidget* page, const QString& name, bool withClear);

}  // namespace admin
}  // namespace kivo
