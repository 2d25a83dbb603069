#pragma once

// The parts the delivery office pages are built from: the titled filter card, its labelled search
// field and dropdown, the segmented switch, and a row that puts its side part beside the main one
// from a width on, under it when narrower. Texts come in already picked by language.

#include "core/theme/kivo_color.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kivo::admin {

// `main` and `side` in a row from `besideFrom` px of width on (the side at the end, top-aligned),
// else the side under the main part, at full width when `sideFullWidthBelow`, else at the start.
class AdminBesideOrBelow : public QWidget {
  Q_OBJECT
public:
  AdminBesideOrBelow(QWidget* main, QWidget* side, int besideFrom, bool sideFullWidthBelow, QWidget* parent = nullptr);
  bool sideBeside() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void arrange(int width);
  QWidget* m_side;
  QBoxLayout* m_layout;
  int m_besideFrom;
  bool m_fullWidthBelow;
};

// A bordered glass card with the title (medium, heaviest weight) over `controls`, which wrap onto
// further lines 12 px apart when the width runs out.
QWidget* inlineFilterCard(const QString& title, const QList<QWidget*>& controls, QWidget* parent = nullptr);

// A labelled field of a filter card: the caption over the control, `width` wide (0: free width).
struct OfficeSearchField {
  QWidget* row = nullptr;
  QLineEdit* edit = nullptr;
  QAction* clear = nullptr;  // none unless asked for; shown by the caller
};
// A search field `name` with a search icon in front and, when `withClear`, a clear action at its
// end (hidden until the caller shows it) that empties the field.
OfficeSearchField officeSearchField(const QString& name, const QString& label, const QString& text, int width,
                                    bool withClear = false, QWidget* parent = nullptr);

// A dropdown `name` of (label, value) entries, `width` wide, showing the entry of `current`. A
// current value no entry has is added as an entry of its own (a filter that stays in force after a
// reload dropped its choice). Choosing an entry calls `onChosen` with its value.
struct OfficeDropdown {
  QWidget* row = nullptr;
  QComboBox* box = nullptr;
};
OfficeDropdown officeDropdown(const QString& name, const QString& label, const QList<QPair<QString, QString>>& entries,
                              const QString& current, int width, std::function<void(QString)> onChosen,
                              const QString& icon = {}, QWidget* parent = nullptr);

// A row of segments of which exactly one (the one of the current value) is selected; pressing
// another selects it and calls `onChanged` with its value.
class OfficeSegmentedSwitch : public QWidget {
  Q_OBJECT
public:
  struct Segment {
    QString value;
    QString label;
    QString objectName;
  };
  OfficeSegmentedSwitch(std::vector<Segment> segments, QString current, std::function<void(QString)> onChanged,
                        QWidget* parent = nullptr);
  QString value() const { return m_value; }
  void setValue(const QString& value);
  QPushButton* segment(const QString& value) const;
  // Each segment drawn in its own colour when selected (the primary colour when none is given).
  void setSegmentTint(const QString& value, const KivoColor& tint);

private:
  void refresh();
  std::vector<Segment> m_segments;
  QList<QPushButton*> m_buttons;
  QList<std::optional<KivoColor>> m_tints;
  QString m_value;
  std::function<void(QString)> m_onChanged;
};

// An icon on a faint tint of its colour in a rounded square `size` wide.
QWidget* officeIconTile(const QString& icon, const KivoColor& tone, int size = 44, QWidget* parent = nullptr);

}  // namespace kivo::admin
