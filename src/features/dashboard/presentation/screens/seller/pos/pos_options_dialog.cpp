/*
 * Shows a product's option groups as cards of selectable rows and returns the configured choice
 * once it is confirmed. A row knows only its group id and value id and calls back into the dialog,
 * which changes its selection state and then redraws every row, the price and the summary from
 * that state. Confirming checks the rules, stores the result and closes the dialog. The coroutine
 * at the end starts from the product's defaults, opens the dialog and hands the stored result to
 * its caller.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_options_dialog.h"

#include "core/theme/kivo_role.h"

#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/option_choice_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <memory>
#include <utility>

namespace kivo {

namespace {

// A chosen value is framed, marked and tinted in gold in every theme.
const QColor kPosOptionGold(0xD4, 0xA1, 0x3A);

// Exact match: any other selection type, an empty one included, is shown as a single choice.
bool posOptionGroupIsMultiple(const ProductOptionGroup& group) {
  return group.selectionType == QLatin1String("multiple");
}

// Box marks stand for groups that take several values, round marks for groups that take one.
QString posOptionMark(bool multiple, bool chosen) {
  if (multiple) return chosen ? QStringLiteral("☑") : QStringLiteral("☐");
  return chosen ? QStringLiteral("◉") : QStringLiteral("○");
}

QLabel* posOptionsBoldLabel(const QString& text, int pointDelta, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSize(font.pointSize() + pointDelta);
  label->setFont(font);
  return label;
}

}  // namespace

// A plain QFrame takes no keyboard focus, so without the strong focus policy the row could not be
// reached with Tab and keyPressEvent would not see Space or Enter.
PosOptionValueRow::PosOptionValueRow(QString groupId, QString valueId, std::function<void()> onToggle, QWidget* parent)
    : QFrame(parent), m_groupId(std::move(groupId)), m_valueId(std::move(valueId)), m_onToggle(std::move(onToggle)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void PosOptionValueRow::mouseReleaseEvent(QMouseEvent* event) {
  // The button must be released inside the row, so pressing and then dragging off it leaves the
  // choice alone.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onToggle) {
    // Runs the callback from the event loop after this mouse event has finished. The row is the
    // timer's context, so a pending call is dropped if the row is destroyed first.
    QTimer::singleShot(0, this, m_onToggle);
  }
  QFrame::mouseReleaseEvent(event);
}

void PosOptionValueRow::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_onToggle) {
    m_onToggle();
    // An accepted Enter stops here. Passed on to the dialog, it would press the default button and
    // confirm instead of just toggling the row.
    event->accept();
    return;
  }
  QFrame::keyPressEvent(event);
}

// Builds the widgets once from the product's groups; later changes only restyle them through
// refresh(). Object names carry the group and value ids, so a single row can be looked up by name.
PosOptionsDialog::PosOptionsDialog(PosLocalProduct product, PosOptionSelectionState initialSelection,
                                   PosStrings strings, QWidget* parent)
    : KivoDialog(parent), m_product(std::move(product)), m_strings(strings) {
  // A working copy with a set of its own for every group: the caller's choice is never changed.
  for (auto it = initialSelection.selectedValueIds.cbegin(); it != initialSelection.selectedValueIds.cend(); ++it) {
    m_state.selectedValueIds.insert(it.key(), QList<QString>(it.value()));
  }
  setObjectName(QStringLiteral("posOptionsDialog"));
  setModal(true);
  setWindowTitle(m_strings.chooseOptionsTitle());
  setLayoutDirection(m_strings.isArabic() ? Qt::RightToLeft : Qt::LeftToRight);
  setCardWidth(560, 620);
  setCardHeight(0, 760);
  auto* column = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  auto* titles = new QVBoxLayout;
  auto* name = posOptionsBoldLabel(m_product.name, 4, this);
  name->setObjectName(QStringLiteral("posOptionsProductName"));
  name->setWordWrap(true);
  titles->addWidget(name);
  auto* subtitle = new QLabel(m_strings.chooseOptionsTitle(), this);
  subtitle->setObjectName(QStringLiteral("posOptionsTitle"));
  setRole(subtitle, KivoRole::tintedText, KivoColor::onSurface().at(0.7));
  titles->addWidget(subtitle);
  header->addLayout(titles, 1);
  m_price = posOptionsBoldLabel(QString(), 4, this);
  m_price->setObjectName(QStringLiteral("posOptionsPrice"));
  header->addWidget(m_price, 0, Qt::AlignTop);
  column->addLayout(header);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* groupsHost = new QWidget(scroll);
  auto* groups = new QVBoxLayout(groupsHost);
  groups->setContentsMargins(0, 0, 0, 0);
  for (const ProductOptionGroup& group : m_product.optionGroups) {
    auto* card = new QFrame(groupsHost);
    card->setObjectName(QStringLiteral("posOptionGroup_") + group.id);
    setRole(card, KivoRole::outlinedBox, KivoColor::divider(), KivoShape{.radius = 14});
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(12, 10, 12, 10);
    cardColumn->addWidget(posOptionsBoldLabel(group.name, 0, card));
    auto* rule = new QLabel(ruleText(group, m_strings), card);
    rule->setObjectName(QStringLiteral("posOptionGroupRule_") + group.id);
    QFont small = rule->font();
    // One point smaller than the normal text but not below 6: a 9-point font gives 8, a 6-point
    // font stays at 6.
    small.setPointSize(std::max(6, small.pointSize() - 1));
    rule->setFont(small);
    setRole(rule, KivoRole::tintedText, KivoColor::onSurface().at(0.7));
    cardColumn->addWidget(rule);
    for (const ProductOptionValue& value : group.values) {
      // The ids are copied because the callback captures them by value and runs long after this
      // loop has ended.
      const QString groupId = group.id;
      const QString valueId = value.id;
      auto* row = new PosOptionValueRow(groupId, valueId, [this, groupId, valueId] { toggle(groupId, valueId); }, card);
      row->setObjectName(QStringLiteral("posOptionValue_") + group.id + QLatin1Char('_') + value.id);
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(10, 6, 10, 6);
      auto* mark = new QLabel(row);
      // The name is the same in every row; refresh() searches inside one row at a time, so it
      // finds that row's own mark.
      mark->setObjectName(QStringLiteral("posOptionMark"));
      line->addWidget(mark);
      line->addWidget(new QLabel(value.label, row), 1);
      auto* price = new QLabel(valuePriceText(group, value, m_strings), row);
      price->setObjectName(QStringLiteral("posOptionValuePrice"));
      line->addWidget(price);
      cardColumn->addWidget(row);
      // Kept only for refresh(); the card is the parent and owns the row.
      m_rows.push_back(row);
    }
    groups->addWidget(card);
  }
  groups->addStretch(1);
  scroll->setWidget(groupsHost);
  column->addWidget(scroll, 1);

  m_summary = new QLabel(this);
  m_summary->setObjectName(QStringLiteral("posOptionsSummary"));
  m_summary->setWordWrap(true);
  column->addWidget(m_summary);

  auto* buttons = new QHBoxLayout;
  auto* cancel = new QPushButton(m_strings.cancelLabel(), this);
  cancel->setObjectName(QStringLiteral("posOptionsCancel"));
  // A focused auto-default button takes over Enter in a dialog; switching that off leaves Enter to
  // "Add to cart".
  cancel->setAutoDefault(false);
  auto* add = new QPushButton(m_strings.addToCartLabel(), this);
  add->setObjectName(QStringLiteral("posOptionsAdd"));
  add->setDefault(true);
  buttons->addWidget(cancel, 1);
  buttons->addWidget(add, 1);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(add, &QPushButton::clicked, this, &PosOptionsDialog::confirm);
  // Must come last: it writes to the price and summary labels created above and fills in the
  // marks, which are still empty.
  refresh();
}

QString PosOptionsDialog::valuePriceText(const ProductOptionGroup& group, const ProductOptionValue& value,
                                         const PosStrings& strings) {
  // Comes before the zero test, because here the figure is itself a price: 0 reads as an amount of
  // money, not as the free label.
  if (group.usesAbsolutePricing()) return strings.egp(value.priceDelta);
  return value.priceDelta == 0.0 ? strings.freeLabel() : strings.optionDelta(value.priceDelta);
}

QString PosOptionsDialog::ruleText(const ProductOptionGroup& group, const PosStrings& strings) {
  // A single-choice group shows 1 whatever minimum or maximum it carries.
  if (!posOptionGroupIsMultiple(group)) return strings.optionSelectionCountSingle(1);
  // Shows the effective limits rather than the raw ones, the same kind of limits that the
  // selection's validity rule is stated in.
  return strings.optionSelectionCount(static_cast<int>(effectiveMinSelect(group)),
                                      static_cast<int>(effectiveMaxSelect(group)));
}

void PosOptionsDialog::confirm() {
  if (!m_state.isValid(m_product)) {
    showPlainSnackBar(this, m_strings.completeRequiredSelections(), std::chrono::seconds(3));
    return;
  }
  // The result must be stored before accept(), since the accepted handler in choosePosOptions
  // reads it straight away.
  m_result = m_state.configured(m_product);
  accept();
}

// Finds the group and value again in the dialog's own product, because the selection rule needs
// both objects and not only their ids. Ids that match nothing change nothing.
void PosOptionsDialog::toggle(const QString& groupId, const QString& valueId) {
  for (const ProductOptionGroup& group : m_product.optionGroups) {
    if (group.id != groupId) continue;
    for (const ProductOptionValue& value : group.values) {
      if (value.id == valueId) m_state.toggle(group, value);
    }
  }
  // Every row is redrawn, not just the pressed one: in a single-choice group, picking one value
  // also clears another.
  refresh();
}

// Derives all visible state from m_state and m_product, so it can be called at any time once the
// widgets exist and repeating it changes nothing further.
void PosOptionsDialog::refresh() {
  for (PosOptionValueRow* row : m_rows) {
    const bool chosen = m_state.isSelected(row->groupId(), row->valueId());
    bool multiple = false;
    // The row holds only ids, so whether it needs a box or a round mark is read from its group
    // each time.
    for (const ProductOptionGroup& group : m_product.optionGroups) {
      if (group.id == row->groupId()) multiple = posOptionGroupIsMultiple(group);
    }
    row->setProperty("chosen", chosen);
    // A chosen value is framed and tinted in gold in every theme.
    setLook(row, chosen ? KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::fixed(kPosOptionGold).at(0.14),
                                   .side = KivoColor::fixed(kPosOptionGold), .shape = {.radius = 10}}
                        : KivoLook{.role = KivoRole::outlinedBox, .tint = KivoColor::divider().at(0.6), .shape = {.radius = 10}});
    if (auto* mark = row->findChild<QLabel*>(QStringLiteral("posOptionMark"))) {
      mark->setText(posOptionMark(multiple, chosen));
      setLook(mark, KivoLook{.role = KivoRole::bodyText,
                             .ink = chosen ? KivoColor::fixed(kPosOptionGold) : KivoColor::onSurface().at(0.6)});
    }
  }
  m_price->setText(m_strings.egp(m_state.displayPrice(m_product)));
  const QString summary = m_state.summary(m_product).trimmed();
  // Hidden while nothing is chosen, so that no label without a value is left above the buttons.
  m_summary->setVisible(!summary.isEmpty());
  m_summary->setText(summary.isEmpty() ? QString() : m_strings.selectedOptionsLabel() + QStringLiteral(": ") + summary);
}

// The result is filled only by the accepted signal, so every other way of closing gives an empty
// optional.
QCoro::Task<std::optional<ConfiguredPosSelection>> choosePosOptions(QWidget* context, PosLocalProduct product,
                                                                    PosStrings strings) {
  // The defaults are read before the next line moves the product into the dialog; swapping the two
  // would read a moved-from product.
  PosOptionSelectionState initial = PosOptionSelectionState::fromProduct(product);
  // A guarded pointer, because the dialog can be destroyed while this coroutine is suspended.
  QPointer<PosOptionsDialog> dialog = new PosOptionsDialog(std::move(product), std::move(initial), strings, context);
  // Held outside the dialog and shared with the handler, so the choice can still be read after the
  // wait even if the dialog no longer exists.
  auto result = std::make_shared<std::optional<ConfiguredPosSelection>>();
  QObject::connect(dialog, &QDialog::accepted, dialog, [result, dialog = dialog.data()] { *result = dialog->result(); });
  co_await openKivoDialog(dialog);
  co_return *result;
}

}  // namespace kivo
