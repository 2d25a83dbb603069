/*
 * Lets a seller choose option values for one product and gives back the unit price with the chosen
 * groups. SellerOptionSelectionState holds the chosen value ids per group and passes them, with
 * the product's groups, to shared optionChoice functions that apply the rules. The dialog keeps
 * its own copy of the product and one such state; a press on a value row changes the state, and
 * redraw() then rebuilds the rows and the price from it. confirm() stores the result before it
 * accepts, because chooseSellerProductOptions() copies that result out while the accepted signal
 * is being delivered.
 */
#include "features/dashboard/presentation/screens/seller/orders/seller_product_options_dialog.h"

#include "core/theme/kivo_role.h"

#include "core/utils/bilingual_text.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::seller {

namespace {

// Any selection type other than exactly "multiple" is treated as a single choice, an empty or
// unknown one included.
bool multipleGroup(const ProductOptionGroup& group) { return group.selectionType == QLatin1String("multiple"); }

// One value row; a press anywhere on it toggles the value.
class SellerOptionValueRow : public QFrame {
public:
  SellerOptionValueRow(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The release has to land inside the row, so a press that is dragged off it before letting go
    // toggles nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
      // The tap leads to redraw(), which discards this very row, so it waits until the mouse event
      // has been handled. With the row as context the call is dropped if the row is destroyed
      // first, and as the row lives inside the dialog, the dialog pointer held by the tap is not
      // used after the dialog is gone.
      QTimer::singleShot(0, this, m_onTap);
    }
    QFrame::mouseReleaseEvent(event);
  }

private:
  std::function<void()> m_onTap;
};

}  // namespace

SellerOptionSelectionState SellerOptionSelectionState::fromProduct(const SellerProductItem& product) {
  SellerOptionSelectionState state;
  // Starting from the defaults means a product whose defaults already meet its rules can be
  // confirmed without a single press.
  state.selectedValueIds = defaultOptionChoice(product.optionGroups);
  return state;
}

bool SellerOptionSelectionState::isSelected(const QString& groupId, const QString& valueId) const {
  // value() yields an empty list for a group with no entry and does not insert one, so asking
  // never changes the map.
  return selectedValueIds.value(groupId).contains(valueId);
}

void SellerOptionSelectionState::toggle(const ProductOptionGroup& group, const ProductOptionValue& value) {
  // The map is changed in place and nobody is notified, so the caller has to redraw afterwards.
  toggleOptionChoice(selectedValueIds, group, value);
}

bool SellerOptionSelectionState::isValid(const SellerProductItem& product) const {
  // The state does not remember its product. It has to be given the product it was built for, or
  // the stored ids will not correspond to the groups being checked.
  return optionChoiceIsValid(selectedValueIds, product.optionGroups);
}

double SellerOptionSelectionState::selectedDelta(const SellerProductItem& product) const {
  return optionChoiceDelta(selectedValueIds, product.optionGroups);
}

std::optional<double> SellerOptionSelectionState::selectedAbsolutePrice(const SellerProductItem& product) const {
  return optionChoiceAbsolutePrice(selectedValueIds, product.optionGroups);
}

double SellerOptionSelectionState::displayPrice(const SellerProductItem& product) const {
  // Both the price label and the confirmed unit price come from this function, so the figure on
  // screen is the one handed back.
  return optionChoicePrice(selectedValueIds, product.optionGroups, product.price);
}

std::vector<SelectedProductOptionGroup> SellerOptionSelectionState::toSelectedGroups(const SellerProductItem& product) const {
  return optionChoiceGroups(selectedValueIds, product.optionGroups);
}

// ---- Dialog ----------------------------------------------------------------------------------

SellerProductOptionsDialog::SellerProductOptionsDialog(SellerProductItem product, bool arabic, QWidget* parent)
    : KivoDialog(parent), m_product(std::move(product)), m_arabic(arabic), m_selection(SellerOptionSelectionState::fromProduct(m_product)) {
  // By now the product argument has been moved from, which is why m_selection was built from
  // m_product. That relies on m_product being declared before m_selection in the class.
  setObjectName(QStringLiteral("sellerProductOptionsDialog"));
  const QString title = bilingualText(arabic, "Choose options", "اختر المواصفات");
  setWindowTitle(title);
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  setCardWidth(420, 560);
  setCardHeight(420, 680);
  auto* column = new QVBoxLayout(this);
  addKivoDialogHeading(column, title, this);
  auto* name = new QLabel(m_product.name, this);
  name->setObjectName(QStringLiteral("sellerProductOptionsName"));
  column->addWidget(name);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* groups = new QWidget(scroll);
  // Kept as a member because redraw() empties and refills just this layout, while the heading,
  // price row and buttons stay as built here.
  m_groups = new QVBoxLayout(groups);
  m_groups->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(groups);
  column->addWidget(scroll, 1);
  auto* priceRow = new QHBoxLayout;
  priceRow->addWidget(new QLabel(bilingualText(arabic, "Selected price", "السعر بعد الاختيار"), this), 1);
  m_price = new QLabel(this);
  m_price->setObjectName(QStringLiteral("sellerProductOptionsPrice"));
  setRole(m_price, KivoRole::primaryText);
  priceRow->addWidget(m_price);
  column->addLayout(priceRow);
  auto* buttons = new QHBoxLayout;
  auto* cancel = new QPushButton(bilingualText(arabic, "Cancel", "إلغاء"), this);
  cancel->setObjectName(QStringLiteral("sellerProductOptionsCancel"));
  // Push buttons in a dialog are auto-default unless told otherwise. Turning it off here keeps
  // Enter from cancelling and leaves it to Confirm.
  cancel->setAutoDefault(false);
  auto* confirmButton = new QPushButton(bilingualText(arabic, "Confirm", "تأكيد"), this);
  confirmButton->setObjectName(QStringLiteral("sellerProductOptionsConfirm"));
  buttons->addWidget(cancel, 1);
  buttons->addWidget(confirmButton, 1);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(confirmButton, &QPushButton::clicked, this, &SellerProductOptionsDialog::confirm);
  redraw();
}

QString SellerProductOptionsDialog::selectionLabel(const ProductOptionGroup& group, bool arabic) {
  // The limits of a single-choice group are not consulted for its label.
  if (!multipleGroup(group)) return bilingualText(arabic, "Choose one", "اختر واحد");
  const std::int64_t min = effectiveMinSelect(group);
  const std::int64_t max = effectiveMaxSelect(group);
  if (min == max) return bilingualText(arabic, "Choose ", "اختر ") + QString::number(min);
  return arabic ? QStringLiteral("اختر من ") + QString::number(min) + QStringLiteral(" إلى ") + QString::number(max)
                : QStringLiteral("Choose ") + QString::number(min) + QStringLiteral(" to ") + QString::number(max);
}

void SellerProductOptionsDialog::confirm() {
  if (!m_selection.isValid(m_product)) {
    showPlainSnackBar(this,
                      bilingualText(m_arabic, "Complete the required selections for this product first.",
                                  "أكمل الاختيارات المطلوبة لهذا المنتج أولاً."),
                      std::chrono::seconds(2));
    return;
  }
  // Must be set before accept(): the accepted signal fires inside that call, and its handler reads
  // m_result at once. After a refused confirm the dialog stays open and m_result is still empty.
  m_result = ConfiguredSellerSelection{m_selection.displayPrice(m_product), m_selection.toSelectedGroups(m_product)};
  accept();
}

void SellerProductOptionsDialog::redraw() {
  // takeAt() hands over the layout item, so it is deleted here, but not the widget inside it,
  // which needs its own deletion. The widget goes through deleteLater() because a redraw can be
  // started by a tap belonging to one of these rows. The trailing stretch has no widget and is
  // just deleted.
  while (QLayoutItem* item = m_groups->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  QWidget* owner = m_groups->parentWidget();
  for (const ProductOptionGroup& group : m_product.optionGroups) {
    auto* box = new QWidget(owner);
    box->setObjectName(QStringLiteral("sellerOptionGroup_") + group.id);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 4);
    auto* name = new QLabel(group.name, box);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    column->addWidget(name);
    auto* rule = new QLabel(selectionLabel(group, m_arabic), box);
    rule->setObjectName(QStringLiteral("sellerOptionGroupRule"));
    setRole(rule, KivoRole::tintedText, KivoColor::onSurface().at(0.7));
    column->addWidget(rule);
    for (const ProductOptionValue& value : group.values) {
      const bool chosen = m_selection.isSelected(group.id, value.id);
      // The tap keeps copies of the ids and looks the group and value up again in m_product when
      // it runs, so it holds no reference to the loop variables.
      const QString groupId = group.id;
      const QString valueId = value.id;
      auto* row = new SellerOptionValueRow(
          [this, groupId, valueId] {
            for (const ProductOptionGroup& g : m_product.optionGroups) {
              if (g.id != groupId) continue;
              for (const ProductOptionValue& v : g.values) {
                if (v.id == valueId) m_selection.toggle(g, v);
              }
            }
            // The whole list is rebuilt, since choosing a value in a single-choice group also
            // takes the mark off another row, and the price may change too.
            redraw();
          },
          box);
      row->setObjectName(QStringLiteral("sellerOptionValue_") + value.id);
      row->setProperty("chosen", chosen);
      setRole(row, KivoRole::outlinedBox, chosen ? KivoColor::primary() : KivoColor::divider(), KivoShape{.radius = 10});
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(10, 6, 10, 6);
      // Square marks stand for groups that allow several values, round ones for a single choice.
      const QString mark = multipleGroup(group) ? (chosen ? QStringLiteral("☑") : QStringLiteral("☐"))
                                                : (chosen ? QStringLiteral("◉") : QStringLiteral("○"));
      line->addWidget(new QLabel(mark, row));
      line->addWidget(new QLabel(value.label, row), 1);
      // A difference of exactly zero reads "Free" instead of a signed zero.
      line->addWidget(new QLabel(value.priceDelta == 0.0 ? bilingualText(m_arabic, "Free", "مجانا") : moneyRun(formatSignedDelta(value.priceDelta, m_arabic), m_arabic),
                                 row));
      column->addWidget(row);
    }
    m_groups->addWidget(box);
  }
  // Keeps a short list of groups at the top of the scroll area; the next redraw removes this
  // stretch with the rest.
  m_groups->addStretch(1);
  m_price->setText(formatSellerEgp(m_selection.displayPrice(m_product), m_arabic));
}

QCoro::Task<std::optional<ConfiguredSellerSelection>> chooseSellerProductOptions(QWidget* context, SellerProductItem product) {
  QPointer<SellerProductOptionsDialog> dialog = new SellerProductOptionsDialog(std::move(product), sellerArabic(context), context);
  // The answer lives outside the dialog, shared by the handler and this coroutine, so it can still
  // be read once the dialog is gone.
  auto result = std::make_shared<std::optional<ConfiguredSellerSelection>>();
  // The dialog is also the context of the connection, so the raw pointer in the handler lasts as
  // long as the connection does. Cancelling does not emit accepted, which leaves the answer empty.
  QObject::connect(dialog, &QDialog::accepted, dialog, [result, dialog = dialog.data()] { *result = dialog->result(); });
  co_await openKivoDialog(dialog);
  co_return *result;
}

}  // namespace kivo::seller
