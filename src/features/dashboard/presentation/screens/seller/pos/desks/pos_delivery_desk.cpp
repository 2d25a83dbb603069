/*
 * Shows the local delivery orders grouped by driver, and provides the dialog that assigns a driver
 * to one of them. The desk is rebuilt on each showOrders() call: counts first, then a card per
 * driver group with tiles from buildTile(), whose buttons pass copies of the order to
 * PosDeskActions. The dialog fills its name and phone fields from the order or from a picked
 * driver, then hands id, name and phone to the m_save callback, whose answer decides whether it
 * closes.
 */
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_desk.h"

#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_actions.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_shared.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/printing/receipt_texts.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

PosDeliveryDesk::PosDeliveryDesk(PosDeskActions* actions, QWidget* parent) : PosDeskView(actions, parent) {
  setObjectName(QStringLiteral("posDeliveryDesk"));
}

void PosDeliveryDesk::showOrders(const std::vector<LocalPosOrder>& orders) {
  QVBoxLayout* column = freshContent();
  QWidget* body = content();

  const TimeSource& clock = m_actions->clock();
  const std::vector<LocalPosOrder> desk = sortOrdersNewestFirst(deliveryDeskOrders(orders), clock);
  // One pass counts the orders with a driver and the rest is found by subtraction, so the two
  // chips add up to the total: five orders with three assigned show 5, 3 and 2.
  std::size_t assigned = 0;
  for (const LocalPosOrder& order : desk) assigned += order.hasAssignedDriver() ? 1 : 0;
  // The last argument is not shown; it goes into the deskCount property, which identifies the chip
  // whatever the language.
  const auto chip = [this](const QColor& color, const char* english, const char* arabic, std::size_t count,
                           const char* name) {
    QLabel* label = makeLocalDeskChip(color, posDeskText(this, english, arabic) + QLatin1Char(' ') + QString::number(count));
    label->setProperty("deskCount", QString::fromLatin1(name));
    return static_cast<QWidget*>(label);
  };
  // Added before the empty check, so an empty desk still shows its three zeros.
  column->addWidget(makeDeskWrapRow({chip(pos_desk_colors::teal, "Total", "إجمالي", desk.size(), "total"),
                                     chip(pos_desk_colors::blue, "Assigned", "معين", assigned, "assigned"),
                                     chip(pos_desk_colors::red, "Unassigned", "بدون تعيين", desk.size() - assigned, "unassigned")},
                                    body));
  if (desk.empty()) {
    column->addWidget(makeDeskEmptyText(posDeskText(this, "No local delivery orders right now.",
                                                     "لا توجد اوردرات توصيل محلية حالياً."),
                                        body),
                      1);
    return;
  }
  const bool arabic = posIsArabic(this);
  QList<QWidget*> cards;
  for (const PosOrderGroup& group : groupLocalOrdersByDriver(desk, clock)) {
    QList<QWidget*> actions;
    // Orders without a driver form a group too, but it gets no "Send all out", as there is nobody
    // to send them with.
    if (group.hasAssignedDriver()) {
      bool anyNotOut = false;
      // One order still waiting is enough to enable the button. A group with one order out and one
      // not can be sent; with both out the button is greyed.
      for (const LocalPosOrder& order : group.orders) anyNotOut = anyNotOut || !order.isOutForDelivery();
      QPushButton* sendAll = makeDeskFilledButton(QStringLiteral("local_shipping"),
                                                  posDeskText(this, "Send all out", "خرج الكل للتوصيل"), QColor(), body);
      sendAll->setObjectName(QStringLiteral("posDeliverySendAll"));
      sendAll->setEnabled(anyNotOut);
      // The whole group is copied into the handler, orders that are already out included, because
      // the loop's group does not outlive this call.
      connect(sendAll, &QPushButton::clicked, this, [this, group] { m_actions->markDriverGroupOutForDelivery(group); });
      actions << sendAll;
    }
    QList<QWidget*> tiles;
    for (const LocalPosOrder& order : group.orders) tiles << buildTile(order, body);
    const QString total = posDeskText(this, "Total ", "إجمالي ") + QString::number(group.orders.size());
    cards << makeLocalOrderGroupCard(group.driverLabel(arabic), group.driverPhone,
                                     {makeLocalDeskChip(pos_desk_colors::teal, total)}, actions, tiles, body);
  }
  column->addWidget(new PosOrderGroupGrid(cards, body), 1);
}

QWidget* PosDeliveryDesk::buildTile(const LocalPosOrder& order, QWidget* parent) {
  QList<QWidget*> rows;
  auto* heading = makeDeskBoldLine(dataRun(posQueueLabel(order.queueNumber, order.id)) + QStringLiteral("  ") + dataRun(order.customerName),
                                   parent);
  heading->setObjectName(QStringLiteral("posDeliveryTileTitle"));
  rows << heading;
  if (!order.deliveryAddress.trimmed().isEmpty()) {
    auto* address = new QLabel(order.deliveryAddress, parent);
    address->setWordWrap(true);
    rows << address;
  }
  const bool hasDriver = order.hasAssignedDriver();
  // Two chips in each case: who delivers, in red while nobody is assigned, and whether the order
  // has left. An order that is not out counts as still being prepared.
  rows << makeDeskWrapRow(
      {makeLocalDeskChip(hasDriver ? pos_desk_colors::blue : pos_desk_colors::red,
                         hasDriver ? order.assignedDriverName.trimmed() : posDeskText(this, "No driver", "بدون عامل")),
       order.isOutForDelivery()
           ? makeLocalDeskChip(pos_desk_colors::green, posDeskText(this, "Out for delivery", "خرج للتوصيل"))
           : makeLocalDeskChip(pos_desk_colors::orange, posDeskText(this, "Preparing / delivery desk", "تجهيز / مكتب التوصيل"))},
      parent);
  // Depends on the phone alone, so a driver without a number simply has no phone row.
  if (!order.assignedDriverPhone.trimmed().isEmpty()) rows << new CopyablePhoneText(order.assignedDriverPhone, parent);

  // "Assign" and "Change" are the same button with the same action; only the label follows the
  // order.
  QPushButton* assign = makeDeskFilledButton(QStringLiteral("local_shipping"),
                                             hasDriver ? posDeskText(this, "Change", "تغيير")
                                                       : posDeskText(this, "Assign", "تعيين"),
                                             QColor(), parent);
  assign->setObjectName(QStringLiteral("posDeliveryAssign"));
  connect(assign, &QPushButton::clicked, this, [this, order] { m_actions->promptAssignDriver(order); });
  QPushButton* clear = makeDeskOutlinedButton(QStringLiteral("link_off"), posDeskText(this, "Clear", "إلغاء التعيين"), parent);
  clear->setObjectName(QStringLiteral("posDeliveryClear"));
  // Like the other states on the tile, this is fixed when drawn and changes with the next
  // showOrders() call.
  clear->setEnabled(hasDriver);
  connect(clear, &QPushButton::clicked, this, [this, order] { m_actions->clearAssignedDeliveryDriver(order); });
  QPushButton* delivered = makeDeskFilledButton(QStringLiteral("check_circle"),
                                                posDeskText(this, "Delivered", "تم التسليم"), pos_desk_colors::green, parent);
  delivered->setObjectName(QStringLiteral("posDeliveryDelivered"));
  // Delivery can be reported only after the order has gone out, which on this desk is done for a
  // driver's whole group with "Send all out".
  delivered->setEnabled(order.isOutForDelivery());
  connect(delivered, &QPushButton::clicked, this, [this, order] { m_actions->markDeliveryOrderDelivered(order); });
  rows << makeDeskWrapRow({assign, clear, delivered}, parent);
  QWidget* tile = makeLocalOrderTile(rows, parent);
  tile->setProperty("orderId", order.id);
  return tile;
}

PosAssignDriverDialog::PosAssignDriverDialog(const LocalPosOrder& order, std::vector<SellerInternalDriver> drivers,
                                             QWidget* parent)
    : KivoDialog(parent), m_drivers(std::move(drivers)), m_selectedId(order.assignedDriverId.trimmed()) {
  // m_selectedId starts as the trimmed id of the order's present driver, so saving without
  // touching the picker keeps that driver's id.
  setObjectName(QStringLiteral("posAssignDriverDialog"));
  const QString title = posDeskText(parent, "Assign delivery driver", "تعيين عامل التوصيل");
  setWindowTitle(title);
  setCardWidth(520, 520);
  auto* column = new QVBoxLayout(this);
  addKivoDialogHeading(column, title, this, QStringLiteral("posAssignDriverTitle"));
  auto* form = new QFormLayout;
  m_picker = new QComboBox(this);
  m_picker->setObjectName(QStringLiteral("posAssignDriverPicker"));
  // Row 0 carries an empty id. Both the starting index below and pick() rely on that to mean
  // manual entry.
  m_picker->addItem(posDeskText(parent, "Manual entry", "إدخال يدوي"), QString());
  for (const SellerInternalDriver& driver : m_drivers) {
    const QString phone = driver.phone.trimmed();
    // The id travels as item data, so the lookup works by id and two drivers with the same name
    // stay distinct.
    m_picker->addItem(phone.isEmpty() ? driver.name : driver.name + QStringLiteral("  ") + phone, driver.id);
  }
  // An assigned driver who is no longer listed keeps the pick on manual entry; the fields still
  // hold the order's driver, and Save keeps the order's driver id.
  const int start = m_selectedId.isEmpty() ? 0 : m_picker->findData(m_selectedId);
  // findData() gives -1 for an id that is not in the list, and passing that on would leave the
  // picker with nothing selected, hence row 0.
  m_picker->setCurrentIndex(start < 0 ? 0 : start);
  form->addRow(posDeskText(parent, "Pick from drivers", "اختر من القائمة"), m_picker);
  m_name = new QLineEdit(order.assignedDriverName, this);
  m_name->setObjectName(QStringLiteral("posAssignDriverName"));
  form->addRow(posDeskText(parent, "Driver name", "اسم العامل"), m_name);
  m_phone = new QLineEdit(order.assignedDriverPhone, this);
  m_phone->setObjectName(QStringLiteral("posAssignDriverPhone"));
  // Only suggests a dial pad to on-screen keyboards; other text can still be entered.
  m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  form->addRow(posDeskText(parent, "Driver phone", "رقم العامل"), m_phone);
  column->addLayout(form);
  // activated is emitted when the user chooses a row, not when code sets the index, so opening the
  // dialog does not overwrite the order's name and phone. It also fires when the current row is
  // chosen again, which fills the fields anew.
  connect(m_picker, &QComboBox::activated, this, &PosAssignDriverDialog::pick);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(posDeskText(parent, "Cancel", "إلغاء"), this);
  cancel->setObjectName(QStringLiteral("posAssignDriverCancel"));
  cancel->setFlat(true);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* save = makeDeskFilledButton(QString(), posDeskText(parent, "Save", "حفظ"), QColor(), this);
  save->setObjectName(QStringLiteral("posAssignDriverSave"));
  // Enter in one of the fields saves.
  save->setDefault(true);
  connect(save, &QPushButton::clicked, this, [this] {
    // The pointer is a parameter, not a capture, because parameters are copied into the
    // coroutine's frame, while captures belong to the temporary lambda and would be gone after the
    // first suspension. The returned task is dropped on purpose: the save carries on without it.
    [](QPointer<PosAssignDriverDialog> self) -> QCoro::Task<void> {
      if (self) co_await self->save();
    }(QPointer<PosAssignDriverDialog>(this));
  });
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  column->addLayout(buttons);
}

void PosAssignDriverDialog::pick(int index) {
  const QString id = m_picker->itemData(index).toString().trimmed();
  m_selectedId = id;  // manual entry: no id, and the typed fields stay
  // The first driver with the id fills both fields. They stay editable, so a corrected name or
  // phone is saved together with the id of the picked driver.
  for (const SellerInternalDriver& driver : m_drivers) {
    if (driver.id.trimmed() != id) continue;
    m_name->setText(driver.name);
    m_phone->setText(driver.phone);
    break;
  }
}

QCoro::Task<void> PosAssignDriverDialog::save() {
  const QString name = m_name->text().trimmed();
  // Does nothing when the name is blank, when a save is already running or when no callback was
  // set. The phone may be empty.
  if (name.isEmpty() || m_saving || !m_save) co_return;
  // Set before the first suspension, so a second press while the callback is still working is
  // ignored.
  m_saving = true;
  // The dialog can be destroyed while the callback is awaited, so its members must not be touched
  // afterwards until this pointer has been checked.
  QPointer<PosAssignDriverDialog> self(this);
  const QString phone = m_phone->text().trimmed();
  // True closes the dialog. False keeps it open with what was typed, and since m_saving is cleared
  // below, Save can be pressed again.
  const bool close = co_await m_save(m_selectedId, name, phone);
  if (!self) co_return;
  m_saving = false;
  if (close) accept();
}

QCoro::Task<void> PosAssignDriverDialog::run() {
  // Nothing is returned to the caller, because the choice has already gone out through m_save by
  // the time the dialog closes.
  co_await openKivoDialog(this);
}

}  // namespace kivo
