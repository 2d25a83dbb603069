#pragma once

// The view pieces of the administration's rides console: the segments of its navigation bar, the
// status and scope badges, a row of stars and the labels and buttons every section of the console
// builds from.

#include "core/theme/kivo_color.h"
#include "core/theme/kivo_role.h"

#include <QFrame>
#include <QPushButton>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QToolButton;
class QVariantAnimation;

namespace kivo::admin {

// A figure with its Arabic unit ("185.25 ج.م", "25 مشوار") as a label shows it: under English the
// line reads left to right, the number first.
QString ridesFigure(const QString& text, bool arabic);

// A search field with its icon and a clear button shown while it holds text: `edited` gets every
// typed change, `cleared` runs after the clear button emptied the field.
struct RidesSearchField {
  QLineEdit* edit = nullptr;
  QAction* clear = nullptr;
};
RidesSearchField ridesSearchField(QWidget* parent, const QString& name, const QString& clearName, const QString& hint, const QString& text,
                                  bool arabic, std::function<void(const QString&)> edited, std::function<void()> cleared);
// The field's hint and its clear button's tip in another language.
void relabelRidesSearchField(const RidesSearchField& field, const QString& hint, bool arabic);

// A label of the console in `role`, word-wrapped unless `oneLine` (then cut with an ellipsis); it
// starts where the page reads from, after a change of direction too, until given an alignment of
// its own.
QLabel* ridesLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight = std::nullopt,
                   std::optional<int> pixelSize = std::nullopt, bool oneLine = false);
// A label in a design's colour made to read on the card colour.
QLabel* ridesTintedLabel(const QString& text, const KivoColor& color, QWidget* parent, std::optional<int> weight = std::nullopt,
                         std::optional<int> pixelSize = std::nullopt, bool oneLine = false);
// A button's label as the console's buttons show it: plain text, an "&" no shortcut mark.
QString ridesButtonText(const QString& label);
// A push button with an icon before its label, in `role` tinted with `tint` where given; Enter
// presses it while it has the focus.
QPushButton* ridesButton(const QString& label, const QString& icon, KivoRole role, std::optional<KivoColor> tint,
                         const QString& name, QWidget* parent);
// An icon button with its tooltip (also its accessible name).
QToolButton* ridesIconButton(const QString& icon, int iconSize, const KivoColor& tint, const QString& tooltip,
                             const QString& name, QWidget* parent);
// A 1-high line in the divider colour.
QWidget* ridesDivider(QWidget* parent);
class RidesTexts;
// A ride's status badge: pill-shaped, its icon and label in the status colour on its background,
// a border in the text colour at 25 %. With `texts`, its label follows them in the language.
QWidget* rideStatusBadge(const QString& status, bool arabic, QWidget* parent, RidesTexts* texts = nullptr);
// A trip scope badge: icon and label in the scope colour on it at 10 %; with `texts` as above.
QWidget* rideScopeBadge(const QString& scope, bool arabic, QWidget* parent, RidesTexts* texts = nullptr);
// A small pill: the text (after the icon when given) in `color` on a 12 % tint of it; its text is
// the property "badgeText".
QWidget* ridesTintBadge(const QString& text, const KivoColor& color, const QString& name, QWidget* parent,
                        const QString& icon = QString());
// Five stars, the first `filled` of them filled, in amber.
QWidget* ridesStarRow(int filled, int size, QWidget* parent);

// The texts of widgets that stay across a change of language: each setter runs at once and again,
// in the new language, at every relabel.
class RidesTexts {
public:
  void follow(bool arabic, std::function<void(bool arabic)> set);
  void relabel(bool arabic) const;
  void clear() { m_setters.clear(); }

private:
  std::vector<std::function<void(bool)>> m_setters;
};

// A frame whose texts (its RidesTexts, set through texts()) follow its language: a change of it
// keeps the frame and its children and sets their texts again.
class RidesTextFrame : public QFrame {
public:
  using QFrame::QFrame;
  RidesTexts& texts() { return m_texts; }

protected:
  void changeEvent(QEvent* event) override;

private:
  RidesTexts m_texts;
};

// A box that runs `onTap` on a click, or on Enter and Space while it has the focus (none: a plain
// box).
class RidesTapBox : public QFrame {
public:
  RidesTapBox(std::function<void()> onTap, QWidget* parent);

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::function<void()> m_onTap;
};

// Calls `onResize` with the watched widget's new width (owned by the watched widget).
class RidesWidthWatcher : public QObject {
public:
  RidesWidthWatcher(QWidget* watched, std::function<void(int)> onResize);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::function<void(int)> m_onResize;
};

// A section's title in the heaviest weight after a blue-grey icon, 8 px between them.
QWidget* ridesSectionHeader(const QString& icon, const QString& title, QWidget* parent);

// One segment of the console's navigation bar: its icon, label and count badge. The selected
// segment is drawn on gold with a dark icon and label and its badge dark with gold digits; the
// change animates over 200 ms. A compact segment that is not selected shows only icon and badge.
class AdminRidesSegment : public QPushButton {
  Q_OBJECT
public:
  AdminRidesSegment(const QString& icon, const QString& label, QWidget* parent = nullptr);
  void setCurrent(bool current);
  bool isCurrent() const { return m_current; }
  void setBadge(const std::optional<QString>& badge, const KivoColor& color);
  std::optional<QString> badge() const { return m_badge; }
  void setCompact(bool compact);
  bool showsLabel() const { return m_current || !m_compact; }
  QString label() const { return m_label; }
  // The label in another language.
  void setLabel(const QString& label);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString m_icon;
  QString m_label;
  std::optional<QString> m_badge;
  KivoColor m_badgeColor;
  bool m_current = false;
  bool m_compact = false;
  double m_highlight = 0.0;
  QVariantAnimation* m_animation;
};

}  // namespace kivo::admin
