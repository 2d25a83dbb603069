/*
 * Builds the small widgets that the delivery office pages put together: a row that folds by width,
 * a filter card, captioned search and dropdown fields, a segmented switch and an icon tile. Search
 * fields and dropdowns pass through one caption helper and come back as a struct whose row goes
 * into the filter card, while the inner control stays reachable for the caller's own connections.
 * Choices travel outward through callbacks: the dropdown and the switch hand over the chosen
 * value, not an index or label. The builder functions share no state; only the folding row and the
 * switch keep some, and each redraws itself from it.
 */
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_parts.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kivo::admin {

// ---- Beside or below ---------------------------------------------------------------------------

AdminBesideOrBelow::AdminBesideOrBelow(QWidget* main, QWidget* side, int besideFrom, bool sideFullWidthBelow, QWidget* parent)
    : QWidget(parent),
      m_side(side),
      m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this)),
      m_besideFrom(besideFrom),
      m_fullWidthBelow(sideFullWidthBelow) {
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(12);
  m_layout->addWidget(main, 1);
  m_layout->addWidget(side, 0);
  // No width is known before the first resize event, so with a positive threshold the row starts
  // stacked.
  arrange(0);
}

bool AdminBesideOrBelow::sideBeside() const { return m_layout->direction() == QBoxLayout::LeftToRight; }

void AdminBesideOrBelow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Takes the width from the event; the threshold compares width only, so a change of height never
  // flips the arrangement.
  arrange(event->size().width());
}

void AdminBesideOrBelow::arrange(int width) {
  // The threshold itself counts as beside: with 620, a width of 619 stacks and 620 sits side by
  // side.
  const bool beside = width >= m_besideFrom;
  m_layout->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  if (beside) {
    m_layout->setAlignment(m_side, Qt::AlignTop);
  } else {
    // Both branches set the alignment because the one from the other arrangement would otherwise
    // stay. An empty alignment lets the side part fill the whole width; any other keeps it at its
    // own size at the reading start.
    m_layout->setAlignment(m_side, m_fullWidthBelow ? Qt::Alignment() : readingStart(this));
  }
  setProperty("sideBeside", beside);
}

// ---- Filter card -------------------------------------------------------------------------------

namespace {

// Puts a caption over the control and returns the row that now owns both. The control needs its
// object name before this call, since the caption's name is derived from it: "x" gives "xLabel".
QWidget* officeCaptioned(const QString& label, QWidget* control, int width, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* caption = new QLabel(label, row);
  caption->setObjectName(control->objectName() + QStringLiteral("Label"));
  setRole(caption, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 12});
  caption->setBuddy(control);
  column->addWidget(caption);
  control->setParent(row);
  column->addWidget(control);
  // A positive width fixes the whole row, caption included; 0 leaves the row free to grow.
  if (width > 0) {
    row->setFixedWidth(width);
  } else {
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }
  return row;
}

}  // namespace

QWidget* inlineFilterCard(const QString& title, const QList<QWidget*>& controls, QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 14, 16, 16), .borderRadius = 18, .bordered = true}, parent);
  card->setObjectName(QStringLiteral("adminOfficeFilterCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* heading = new QLabel(title, card->content());
  heading->setObjectName(QStringLiteral("adminOfficeFilterTitle"));
  setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 16});
  column->addWidget(heading);
  auto* wrap = new QWidget(card->content());
  auto* flow = new KivoFlowLayout(wrap, 12);
  for (QWidget* control : controls) {
    // Only bare buttons get a caption here. Fields arrive as finished rows with their own caption,
    // and those are plain widgets, so the cast fails and they go in as they are.
    if (qobject_cast<QAbstractButton*>(control)) {
      // A button sits under a blank caption, level with the captioned fields beside it.
      flow->addWidget(officeCaptioned(QStringLiteral(" "), control, 0, wrap));
      continue;
    }
    control->setParent(wrap);
    flow->addWidget(control);
  }
  column->addWidget(wrap);
  return card;
}

OfficeSearchField officeSearchField(const QString& name, const QString& label, const QString& text, int width, bool withClear,
                                    QWidget* parent) {
  OfficeSearchField field;
  // Created without a parent; the caption helper below gives it one.
  field.edit = new QLineEdit(text);
  field.edit->setObjectName(name);
  field.edit->setPlaceholderText(label);
  field.edit->setAccessibleName(label);
  field.edit->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  if (withClear) {
    field.clear = field.edit->addAction(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()), QLineEdit::TrailingPosition);
    field.clear->setObjectName(name + QStringLiteral("Clear"));
    // Starts hidden even when the field opens with text, so the caller has to set its visibility
    // at the start as well as on later changes.
    field.clear->setVisible(false);
    QLineEdit* edit = field.edit;
    // clear() emits textChanged but not textEdited, so a caller listening only to textEdited would
    // miss this action.
    QObject::connect(field.clear, &QAction::triggered, edit, [edit] { edit->clear(); });
  }
  field.row = officeCaptioned(label, field.edit, width, parent);
  return field;
}

OfficeDropdown officeDropdown(const QString& name, const QString& label, const QList<QPair<QString, QString>>& entries,
                              const QString& current, int width, std::function<void(QString)> onChosen, const QString& icon,
                              QWidget* parent) {
  OfficeDropdown dropdown;
  dropdown.box = new QComboBox;
  dropdown.box->setObjectName(name);
  dropdown.box->setAccessibleName(label);
  int selected = -1;
  for (const auto& [text, value] : entries) {
    // The count before the item is added is the index it will get. The check on selected makes the
    // first of several entries with the same value win.
    if (value == current && selected < 0) selected = dropdown.box->count();
    dropdown.box->addItem(text, value);
  }
  // An unknown value becomes its own label at the end: with three entries it gets index 3. An
  // empty unknown value adds nothing and falls through to the first entry.
  if (selected < 0 && !current.isEmpty()) {
    selected = dropdown.box->count();
    dropdown.box->addItem(current, current);
  }
  if (!icon.isEmpty()) {
    // Runs after the extra entry was added, so that one gets the icon too.
    for (int i = 0; i < dropdown.box->count(); ++i) dropdown.box->setItemIcon(i, iconFor(icon, 16, KivoColor::mutedText()));
  }
  // Turns "nothing matched" (-1) into the first entry; a box without entries stays without a
  // selection.
  dropdown.box->setCurrentIndex(std::max(selected, 0));
  // Long entries end with an ellipsis inside the fixed width.
  dropdown.box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  dropdown.box->setMinimumContentsLength(6);
  QComboBox* box = dropdown.box;
  // activated fires only for a choice by the user, so the setCurrentIndex above or a later one
  // from code does not call back. It also fires when the current entry is picked again, so
  // onChosen can receive an unchanged value.
  QObject::connect(box, &QComboBox::activated, box, [box, onChosen](int index) {
    if (onChosen) onChosen(box->itemData(index).toString());
  });
  dropdown.row = officeCaptioned(label, dropdown.box, width, parent);
  return dropdown;
}

// ---- Segmented switch --------------------------------------------------------------------------

OfficeSegmentedSwitch::OfficeSegmentedSwitch(std::vector<Segment> segments, QString current, std::function<void(QString)> onChanged,
                                             QWidget* parent)
    : QWidget(parent), m_segments(std::move(segments)), m_value(std::move(current)), m_onChanged(std::move(onChanged)) {
  setObjectName(QStringLiteral("adminOfficeSegments"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  for (const Segment& segment : m_segments) {
    auto* button = new QPushButton(segment.label, this);
    button->setObjectName(segment.objectName);
    // Keeps Enter in a surrounding dialog from pressing a segment.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("segmentValue", segment.value);
    const QString value = segment.value;
    connect(button, &QPushButton::clicked, this, [this, value] {
      // Pressing the selected segment again does nothing, so the callback hears only of real
      // changes.
      if (value == m_value) return;
      // The value changes before the callback runs, so value() already returns the new one inside
      // it.
      setValue(value);
      if (m_onChanged) m_onChanged(value);
    });
    row->addWidget(button, 1);
    m_buttons << button;
    // Grows in step with m_buttons: index i in both lists means the same segment, which the
    // tinting and the redraw rely on.
    m_tints << std::nullopt;
  }
  refresh();
}

// Selects without calling the change callback, so code can set the value without looping back. A
// value that no segment has leaves none selected.
void OfficeSegmentedSwitch::setValue(const QString& value) {
  m_value = value;
  refresh();
}

// Returns the first segment with this value, or null when there is none, so callers must check.
QPushButton* OfficeSegmentedSwitch::segment(const QString& value) const {
  for (QPushButton* button : m_buttons) {
    if (button->property("segmentValue").toString() == value) return button;
  }
  return nullptr;
}

void OfficeSegmentedSwitch::setSegmentTint(const QString& value, const KivoColor& tint) {
  for (int i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i]->property("segmentValue").toString() == value) m_tints[i] = tint;
  }
  refresh();
}

// Restyles every segment from m_value and m_tints, so it has to run after either changes.
void OfficeSegmentedSwitch::refresh() {
  for (int i = 0; i < m_buttons.size(); ++i) {
    QPushButton* button = m_buttons[i];
    const bool selected = button->property("segmentValue").toString() == m_value;
    setRole(button, KivoRole::tab, m_tints[i], KivoShape{.radius = 12, .padding = QMargins(12, 7, 12, 7), .weight = 700, .pixelSize = 13});
    setSelected(button, selected);
    // Tells assistive tools which segment is selected, and clears the text on the others so an
    // earlier selection does not linger.
    button->setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
  }
}

// ---- Icon tile ---------------------------------------------------------------------------------

QWidget* officeIconTile(const QString& icon, const KivoColor& tone, int size, QWidget* parent) {
  auto* tile = new QFrame(parent);
  tile->setFixedSize(size, size);
  setRole(tile, KivoRole::tintedBox, tone.at(0.12), KivoShape{.radius = 12});
  auto* layout = new QHBoxLayout(tile);
  layout->setContentsMargins(0, 0, 0, 0);
  // The icon takes half the tile, in whole pixels: a 44 px tile holds a 22 px icon.
  layout->addWidget(new KivoIconLabel(icon, size / 2, tone, tile), 0, Qt::AlignCenter);
  return tile;
}

}  // namespace kivo::admin
