/*
 * Carries out what the cashier does to saved orders on the desks, from completing and refunding to
 * delivery and cash. A public call goes through start(), which runs one coroutine at a time; that
 * coroutine asks for confirmation where the step needs it, builds a SavedPosOrderChange, has the
 * hub write it, then shows a short message and may log the action. When the hub writes through a
 * local host, several changes go out as the unchanged order with an action name and payload;
 * otherwise the edited copy is saved. After a wait, code checks that this object still exists
 * before using it.
 */
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_actions.h"

#include "core/navigation/screen_navigator.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_desk.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_drivers.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_order_changes.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"

namespace kivo {

namespace {

// The pieces are UTF-8 literals, Arabic among them, hence fromUtf8. The id goes between them as it
// is, so the spaces around it belong to the pieces.
QString deskOrderDetail(const char* before, const LocalPosOrder& order, const char* after) {
  return QString::fromUtf8(before) + order.id + QString::fromUtf8(after);
}

// Makes a payload with one member, for instance {"deliveryStatus": "out_for_delivery"}; callers
// may add more members to the change afterwards.
Json deskPayloadMember(const char* key, const QString& value) {
  Json extra = Json::object();
  extra[key] = value.toStdString();
  return extra;
}

// These texts are put into the order's change, so their language is the one in use when the change
// is built. For id "A7" the second English text is "Order A7 was completed and removed from active
// orders."
SavedPosHistoryTexts deskCompletedOrderTexts(const LocalPosOrder& order, bool arabic) {
  return arabic ? SavedPosHistoryTexts{QStringLiteral("تم إنهاء أوردر محلي"),
                                       deskOrderDetail("تم إنهاء الأوردر ", order, " وإزالته من قائمة الأوردرات الشغالة.")}
                : SavedPosHistoryTexts{QStringLiteral("Local order completed"),
                                       deskOrderDetail("Order ", order, " was completed and removed from active orders.")};
}

}  // namespace

// The view is the QObject parent, so this object is destroyed with it; that is what the QPointer
// checks after each wait look for.
PosDeskActions::PosDeskActions(QWidget* view, PosDeskDeps deps) : QObject(view), m_view(view), m_deps(std::move(deps)) {}

// A null clock in the deps means the system time.
TimeSource& PosDeskActions::clock() const { return m_deps.clock ? *m_deps.clock : TimeSource::system(); }

bool PosDeskActions::arabic() const { return posIsArabic(m_view.data()); }

QString PosDeskActions::text(const char* english, const char* arabicText) const {
  return arabic() ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
}

void PosDeskActions::snack(const QString& message) const { showPosSnack(m_view.data(), message); }

// Takes the exception as a pointer so that a catch block can pass on std::current_exception(). The
// wording follows the hub's mode: a till writing through a host gets the hub client's messages,
// the others get the general till ones.
void PosDeskActions::showFailure(std::exception_ptr error) const {
  const bool onClient = m_deps.hub && m_deps.hub->writesThroughLocalHost();
  snack(onClient ? LocalHubClient::formatLocalHubError(error, arabic()) : formatPosUiError(error, arabic()));
}

// The button label comes first and the title last, which is easy to swap since all three are
// strings. A view that is gone answers false, the same as a refusal, so callers simply stop.
QCoro::Task<bool> PosDeskActions::confirm(QString confirmLabel, QString message, QString title) {
  if (!m_view) co_return false;
  co_return co_await confirmLocalOrderAction(m_view.data(), confirmLabel, message, title);
}

// Writes one change and shows its failure here, so callers must not report it again. True means
// both that the write succeeded and that this object is still alive; false covers the other cases.
// The hub is used without a null test, so a caller tests it first.
QCoro::Task<bool> PosDeskActions::apply(SavedPosOrderChange change) {
  QPointer<PosDeskActions> self(this);
  try {
    co_await changeSavedPosOrder(*m_deps.hub, std::move(change));
  } catch (...) {
    // A catch block cannot contain co_await, so failures are shown synchronously and the coroutine
    // ends right after.
    if (self) showFailure(std::current_exception());
    co_return false;
  }
  co_return static_cast<bool>(self);
}

QCoro::Task<void> PosDeskActions::record(QString action, QString details) {
  if (!m_deps.hub) co_return;
  try {
    co_await m_deps.hub->recordLocalDeviceAction(action, details);
  } catch (...) {
    // The device log is a note; a failure to write it never undoes the action.
  }
}

// The fallback is a fixed English word and not a translated text, because the label is stored with
// the order and sent in the payload.
QString PosDeskActions::confirmedByLabel() const {
  const QString label = m_deps.hub ? m_deps.hub->config().deviceLabel.trimmed() : QString();
  return label.isEmpty() ? QStringLiteral("cashier") : label;
}

void PosDeskActions::start(std::function<QCoro::Task<void>()> action) {
  // A second tap while an action waits on a dialog or a write is dropped, not queued. For the same
  // reason one action continues into another by awaiting its run method; going through the public
  // method would be dropped here.
  if (m_running) return;
  m_running = true;
  // Both values are parameters so that they live in the coroutine frame until the action ends; the
  // std::function in particular must outlive the coroutine it started.
  [](QPointer<PosDeskActions> self, std::function<QCoro::Task<void>()> run) -> QCoro::Task<void> {
    try {
      co_await run();
    } catch (...) {
      // Every step shows its own failure; anything else simply ends the action.
    }
    // Reached after success and failure alike, because the catch above takes everything; otherwise
    // one failed action would block all later ones.
    if (self) self->m_running = false;
  }(QPointer<PosDeskActions>(this), std::move(action));
}

void PosDeskActions::completeSavedOrder(const LocalPosOrder& order) {
  // The order is copied into the lambda and again into the coroutine's by-value parameter. The
  // caller's reference may be gone by the time the confirmation is answered; the other entry
  // points copy for the same reason.
  start([this, order] { return runCompleteSavedOrder(order); });
}
void PosDeskActions::completeAllSavedOrders(const std::vector<LocalPosOrder>& targets) {
  start([this, targets] { return runCompleteAllSavedOrders(targets); });
}
void PosDeskActions::reopenSavedOrder(const LocalPosOrder& order) {
  start([this, order] { return runReopenSavedOrder(order); });
}
void PosDeskActions::cancelSavedOrder(const LocalPosOrder& order) {
  start([this, order] { return runCancelOrRefund(order, false); });
}
void PosDeskActions::refundSavedOrder(const LocalPosOrder& order) {
  start([this, order] { return runCancelOrRefund(order, true); });
}
void PosDeskActions::reprintOrder(const LocalPosOrder& order) {
  start([this, order] { return runPrint(order, false); });
}
void PosDeskActions::printOrderSections(const LocalPosOrder& order) {
  start([this, order] { return runPrint(order, true); });
}
void PosDeskActions::promptAssignDriver(const LocalPosOrder& order) {
  start([this, order] { return runPromptAssignDriver(order); });
}
void PosDeskActions::clearAssignedDeliveryDriver(const LocalPosOrder& order) {
  start([this, order] { return runClearAssignedDeliveryDriver(order); });
}
void PosDeskActions::markDriverGroupOutForDelivery(const PosOrderGroup& group) {
  start([this, group] { return runMarkDriverGroupOutForDelivery(group); });
}
void PosDeskActions::markDeliveryOrderDelivered(const LocalPosOrder& order) {
  start([this, order] { return runMarkDeliveryOrderDelivered(order); });
}
void PosDeskActions::setOrderCashStatus(const LocalPosOrder& order) {
  start([this, order] { return runSetOrderCashStatus(order); });
}


// For a delivery order this means the next step and not completion: one that is out becomes
// delivered, one with a driver is sent out, and one without is refused with a hint. Other orders
// are completed after a confirmation.
QCoro::Task<void> PosDeskActions::runCompleteSavedOrder(LocalPosOrder order) {
  if (order.isDeliveryOrder()) {
    if (order.isOutForDelivery()) {
      co_await runMarkDeliveryOrderDelivered(order);
    } else if (order.hasAssignedDriver()) {
      co_await markOrderOutForDelivery(order);
    } else {
      snack(text("Assign the order in the delivery desk first.", "حوّل الأوردر إلى مكتب التوصيل وعيّن عامل أولاً."));
    }
    co_return;
  }
  if (!m_deps.hub || !m_deps.hub->store()) co_return;
  QPointer<PosDeskActions> self(this);
  const bool confirmed = co_await confirm(
      text("Complete", "إنهاء"),
      text("This will mark the order as completed and remove it from active orders without restoring stock.",
           "سيتم إنهاء الأوردر وإزالته من قائمة الأوردرات الشغالة بدون رجوع المخزون."),
      text("Complete order", "إنهاء الأوردر"));
  if (!self || !confirmed) co_return;
  // Built after the confirmation, so the time taken from the clock is that of the answer and not
  // of the tap.
  SavedPosOrderChange change = completeSavedPosOrderChange(order, deskCompletedOrderTexts(order, arabic()), clock());
  const bool done = co_await apply(std::move(change));
  if (!self || !done) co_return;
  snack(text("Order completed.", "تم إنهاء الأوردر."));
}

// The targets are a by-value parameter and stay in this frame, since they are used only after the
// confirmation has been answered.
QCoro::Task<void> PosDeskActions::runCompleteAllSavedOrders(std::vector<LocalPosOrder> targets) {
  if (!m_deps.hub || !m_deps.hub->store() || targets.empty()) co_return;
  QPointer<PosDeskActions> self(this);
  const bool confirmed = co_await confirm(
      text("Complete all", "تم التنفيذ"),
      text("This will complete all active orders and remove them from the list without restoring stock.",
           "سيتم إنهاء كل الأوردرات الشغالة وإزالتها من القائمة بدون رجوع المخزون."),
      text("Complete all orders", "تم تنفيذ الجميع"));
  if (!self || !confirmed) co_return;
  // Read once and captured by value, so the text function works without this object even if the
  // desk closes while the orders are being completed.
  const bool isArabic = arabic();
  try {
    std::function<SavedPosHistoryTexts(const LocalPosOrder&)> texts = [isArabic](const LocalPosOrder& order) {
      return deskCompletedOrderTexts(order, isArabic);
    };
    co_await completeAllSavedPosOrders(*m_deps.hub, targets, std::move(texts), clock());
  } catch (...) {
    if (self) showFailure(std::current_exception());
    co_return;
  }
  if (!self) co_return;
  snack(text("All active orders completed.", "تم إنهاء جميع الأوردرات الشغالة."));
}

// Puts the stock back, then hands the order to the till screen as a draft: the change is written
// first, the draft is saved in the local store second, and the screen is opened last. A failure at
// one step stops the later ones.
QCoro::Task<void> PosDeskActions::runReopenSavedOrder(LocalPosOrder order) {
  if (!m_deps.hub || !m_deps.hub->store()) co_return;
  QPointer<PosDeskActions> self(this);
  const bool confirmed = co_await confirm(
      text("Reopen", "فتح للتعديل"),
      text("This will restore stock and reopen the order inside the current bill for editing.",
           "سيتم رجوع مخزون الأوردر وفتحه مرة أخرى داخل الفاتورة الحالية للتعديل."),
      text("Edit order", "تعديل الأوردر"));
  if (!self || !confirmed) co_return;
  const SavedPosHistoryTexts texts =
      arabic() ? SavedPosHistoryTexts{QStringLiteral("إعادة فتح أوردر للتعديل"),
                                      deskOrderDetail("تم رجوع المخزون وفتح الأوردر ", order, " مرة أخرى داخل الكاشير.")}
               : SavedPosHistoryTexts{QStringLiteral("Order reopened for editing"),
                                      deskOrderDetail("Stock was restored and order ", order, " was reopened in POS.")};
  SavedPosOrderChangeResult result;
  try {
    SavedPosOrderChange change = reopenSavedPosOrderChange(order, texts, clock());
    // Called directly and not through apply(), because the draft is in the result and apply() only
    // answers yes or no.
    result = co_await changeSavedPosOrder(*m_deps.hub, std::move(change));
  } catch (...) {
    if (self) showFailure(std::current_exception());
    co_return;
  }
  if (!self || !result.draftOrder) co_return;  // a host that sent no draft reopened the order alone
  // The cart is the cashier's: the draft waits there and the cashier takes it when it shows.
  SellerPosLocalStore* store = m_deps.hub->store();
  // Asked for again after the waits; the check at the top only spoke for that moment.
  if (!store) co_return;
  try {
    // Must finish before the navigation below, because the till screen looks for the draft when it
    // shows. If saving fails, the cashier stays on the desk with the error.
    co_await store->savePendingDraftOrder(*result.draftOrder);
  } catch (...) {
    if (self) showFailure(std::current_exception());
    co_return;
  }
  if (!self || !m_view) co_return;
  const QString route = QStringLiteral("/seller/pos");
  // A route callback from the deps takes precedence; the navigator found from the view is used
  // only when none was given.
  if (m_deps.goToRoute) {
    m_deps.goToRoute(route);
  } else if (ScreenNavigator* navigator = ScreenNavigator::of(m_view.data())) {
    navigator->go(route);
  }
}

// The two actions have the same course and differ in wording, in the kind of change and in the
// logged action; the flag picks one of each.
QCoro::Task<void> PosDeskActions::runCancelOrRefund(LocalPosOrder order, bool refund) {
  if (!m_deps.hub || !m_deps.hub->store()) co_return;
  QPointer<PosDeskActions> self(this);
  const bool confirmed =
      refund ? co_await confirm(text("Refund order", "تسجيل مرتجع"),
                                text("This will record a refund for the order and restore quantities to stock.",
                                     "سيتم تسجيل مرتجع للأوردر ورجوع الكميات إلى المخزون."),
                                text("Refund order", "مرتجع الأوردر"))
             : co_await confirm(text("Cancel order", "إلغاء الأوردر"),
                                text("This will cancel the order and restore quantities to stock.",
                                     "سيتم إلغاء الأوردر ورجوع الكميات إلى المخزون."),
                                text("Cancel order", "إلغاء الأوردر"));
  if (!self || !confirmed) co_return;
  // Kept from before the write so that the choice to log below matches the mode the change was
  // written in.
  const bool onClient = m_deps.hub->writesThroughLocalHost();
  SavedPosOrderChange change =
      refund ? refundSavedPosOrderChange(
                   order,
                   arabic() ? SavedPosHistoryTexts{QStringLiteral("تم تسجيل مرتجع محلي"),
                                                   deskOrderDetail("تم تسجيل مرتجع للأوردر ", order,
                                                                   " ورجوع كمياته إلى المخزون المحلي.")}
                            : SavedPosHistoryTexts{QStringLiteral("Local refund recorded"),
                                                   deskOrderDetail("A refund was recorded for order ", order,
                                                                   " and stock was restored locally.")},
                   clock())
             : cancelSavedPosOrderChange(
                   order,
                   arabic() ? SavedPosHistoryTexts{QStringLiteral("تم إلغاء أوردر محلي"),
                                                   deskOrderDetail("تم إلغاء الأوردر ", order,
                                                                   " ورجوع كمياته إلى المخزون المحلي.")}
                            : SavedPosHistoryTexts{QStringLiteral("Local order cancelled"),
                                                   deskOrderDetail("Order ", order,
                                                                   " was cancelled and its stock returned locally.")},
                   clock());
  const bool done = co_await apply(std::move(change));
  if (!self || !done) co_return;
  snack(refund ? text("Refund recorded and stock restored.", "تم تسجيل المرتجع ورجوع المخزون.")
               : text("Order cancelled and stock restored.", "تم إلغاء الأوردر ورجوع المخزون."));
  // Logged only by a till that writes itself; one writing through a host skips its own note.
  if (!onClient) {
    // Chosen before the co_await: g++ 12 destroys a ?: result twice inside an awaiting statement.
    const QString action = refund ? QStringLiteral("refund_order") : QStringLiteral("cancel_order");
    co_await record(action, QStringLiteral("order=") + order.id);
  }
}

QCoro::Task<void> PosDeskActions::runPrint(LocalPosOrder order, bool sectionsOnly) {
  // A reference into the deps, used only before the wait. An empty function means the page
  // supplied no printer for this, and the action ends without a message.
  const auto& print = sectionsOnly ? m_deps.printOrderSectionsOnly : m_deps.printOrder;
  if (!print) co_return;
  QPointer<PosDeskActions> self(this);
  try {
    co_await print(order);
  } catch (...) {
    // A kitchen that never got its ticket must be told; a print that went through stays silent.
    if (self) snack(formatPosUiError(std::current_exception(), arabic()));
  }
}

// The reload comes first because the dialog receives its drivers when it is created; later changes
// to the shared list do not reach an open dialog.
QCoro::Task<void> PosDeskActions::runPromptAssignDriver(LocalPosOrder order) {
  if (!m_deps.drivers) co_return;
  QPointer<PosDeskActions> self(this);
  co_await m_deps.drivers->reload();
  // The fetch may take a while, and the cashier may have moved to another page by then; a dialog
  // must not open over it.
  if (!self || !m_view || !m_view->isVisible()) co_return;
  auto* dialog = new PosAssignDriverDialog(order, m_deps.drivers->drivers(), m_view.data());
  dialog->setOnSave([this, order](const QString& driverId, const QString& name, const QString& phone) {
    return saveDriverAssignment(order, driverId, name, phone);
  });
  // The action lasts until the dialog has closed, so start() refuses other order actions in the
  // meantime.
  co_await dialog->run();
}

// The answer tells the dialog whether to close. It depends on the desk still being alive and
// visible, not on the outcome of the assignment, whose failure apply() has already shown.
QCoro::Task<bool> PosDeskActions::saveDriverAssignment(LocalPosOrder order, QString driverId, QString name,
                                                       QString phone) {
  QPointer<PosDeskActions> self(this);
  // An empty id means the driver was typed by hand. Storing gives the id, for instance
  // "manual:ali|0100" for "Ali" and "0100". This happens before the order is written, so the
  // driver remains on offer even if the assignment fails.
  if (driverId.isEmpty() && m_deps.drivers) driverId = m_deps.drivers->saveManualDriver(name, phone);
  co_await assignDeliveryDriverToOrder(order, driverId, name, phone);
  co_return static_cast<bool>(self) && m_view && m_view->isVisible();
}

// Writes the driver onto the order in one of two forms: the host gets the order as it was plus the
// driver in the payload, while a till that writes itself saves an edited copy with its own
// statuses.
QCoro::Task<bool> PosDeskActions::assignDeliveryDriverToOrder(LocalPosOrder order, QString driverId,
                                                              QString driverName, QString driverPhone) {
  const bool onClient = m_deps.hub && m_deps.hub->writesThroughLocalHost();
  if (!m_deps.hub) co_return false;
  const QString id = driverId.trimmed();
  const QString name = driverName.trimmed();
  const QString phone = driverPhone.trimmed();
  SavedPosOrderChange change;
  if (onClient) {
    // The host applies its own rule, keeping the delivery status the order carries.
    change = replaceSavedPosOrderChange(order, QStringLiteral("assign_driver"), Json::object());
    change.payload["driverId"] = driverId.toStdString();
    change.payload["driverName"] = driverName.toStdString();
    change.payload["driverPhone"] = driverPhone.toStdString();
  } else {
    LocalPosOrderChanges changes;
    changes.assignedDriverId = id;
    changes.assignedDriverName = name;
    changes.assignedDriverPhone = phone;
    changes.assignedAtIso = pos_json::isoText(clock().now().toLocalTime());
    // A delivered order keeps its status when its driver is corrected. Any other goes to
    // "assigned", so an order already out for delivery has to be sent out again under the new
    // driver.
    changes.deliveryStatus = order.isDeliveryDelivered() ? QStringLiteral("delivered") : QStringLiteral("assigned");
    // An order that still needs its cash confirmed keeps its cash status; for the rest the status
    // is set to "not_required", so they do not wait for a confirmation.
    changes.cashStatus = order.requiresCashConfirmation() ? order.normalizedCashStatus() : QStringLiteral("not_required");
    change = replaceSavedPosOrderChange(order.copyWith(changes), QStringLiteral("assign_driver"));
  }
  QPointer<PosDeskActions> self(this);
  const bool done = co_await apply(std::move(change));
  if (!self || !done) co_return false;
  if (!onClient) co_await record(QStringLiteral("assign_driver"), QStringLiteral("order=%1 driver=%2").arg(order.id, name));
  co_return true;
}

// Runs without a confirmation. Through a host the action name alone carries the request, with no
// payload.
QCoro::Task<void> PosDeskActions::runClearAssignedDeliveryDriver(LocalPosOrder order) {
  if (!m_deps.hub) co_return;
  const bool onClient = m_deps.hub->writesThroughLocalHost();
  SavedPosOrderChange change;
  if (onClient) {
    change = replaceSavedPosOrderChange(order, QStringLiteral("clear_driver"));
  } else {
    LocalPosOrderChanges changes;
    // Emptied explicitly: a change that leaves these fields out, as setDeliveryOrderStatus() does,
    // is used to alter one field and keep the others.
    changes.assignedDriverId = QString();
    changes.assignedDriverName = QString();
    changes.assignedDriverPhone = QString();
    changes.assignedAtIso = QString();
    // Without a driver the order goes back to "preparing", one step before "assigned"; a delivered
    // one stays delivered.
    changes.deliveryStatus = order.isDeliveryDelivered() ? QStringLiteral("delivered") : QStringLiteral("preparing");
    change = replaceSavedPosOrderChange(order.copyWith(changes), QStringLiteral("clear_driver"));
  }
  QPointer<PosDeskActions> self(this);
  const bool done = co_await apply(std::move(change));
  if (!self || !done || onClient) co_return;
  co_await record(QStringLiteral("clear_driver"), QStringLiteral("order=") + order.id);
}

// Sets one status only, "out_for_delivery", despite the general name. It neither asks nor reports
// success, so that a single order and a driver's group can both use it with their own dialog and
// message.
QCoro::Task<bool> PosDeskActions::setDeliveryOrderStatus(LocalPosOrder order) {
  if (!m_deps.hub) co_return false;
  const bool onClient = m_deps.hub->writesThroughLocalHost();
  const QString status = QStringLiteral("out_for_delivery");
  LocalPosOrderChanges changes;
  changes.deliveryStatus = status;
  // Through a host the order goes out as it was and the payload names the new status; otherwise
  // the copy already carries it.
  SavedPosOrderChange change =
      replaceSavedPosOrderChange(onClient ? order : order.copyWith(changes), QStringLiteral("set_delivery_status"),
                                 deskPayloadMember("deliveryStatus", status));
  QPointer<PosDeskActions> self(this);
  const bool done = co_await apply(std::move(change));
  if (!self || !done) co_return false;
  if (!onClient) {
    co_await record(QStringLiteral("set_delivery_status"), QStringLiteral("order=") + order.id +
                                                               QStringLiteral(" status=") + status);
  }
  co_return true;
}

QCoro::Task<void> PosDeskActions::markOrderOutForDelivery(LocalPosOrder order) {
  if (!order.isDeliveryOrder()) co_return;
  // Checked before the dialog, so the cashier is not asked to confirm a step that cannot be taken.
  if (!order.hasAssignedDriver()) {
    snack(text("Assign a driver before sending the order out.", "عيّن عامل التوصيل أولاً قبل خروج الأوردر."));
    co_return;
  }
  QPointer<PosDeskActions> self(this);
  const bool confirmed =
      co_await confirm(text("Send out", "خرج للتوصيل"),
                       text("This will mark the order as out for delivery under the assigned driver.",
                            "سيتم نقل الأوردر إلى حالة خرج للتوصيل تحت نفس عامل التوصيل."),
                       text("Send out for delivery", "خرج للتوصيل"));
  if (!self || !confirmed) co_return;
  const bool done = co_await setDeliveryOrderStatus(order);
  if (!self || !done) co_return;
  snack(text("Order is out for delivery.", "تم تسجيل خروج الأوردر للتوصيل."));
}

// Asks once for the whole group, then writes the orders one by one.
QCoro::Task<void> PosDeskActions::runMarkDriverGroupOutForDelivery(PosOrderGroup group) {
  std::vector<LocalPosOrder> targets;
  for (const LocalPosOrder& order : group.orders) {
    // Orders without a driver or already out are left out. With three orders, one of them already
    // out and one without a driver, a single target remains and the dialog says 1.
    if (order.hasAssignedDriver() && !order.isOutForDelivery()) targets.push_back(order);
  }
  if (targets.empty()) co_return;
  QPointer<PosDeskActions> self(this);
  const QString count = QString::number(targets.size());
  // Chosen before the co_await: g++ 12 destroys a ?: result twice inside an awaiting statement.
  const QString message =
      arabic() ? QStringLiteral("سيتم تسجيل خروج ") + count + QStringLiteral(" أوردر مع نفس عامل التوصيل دفعة واحدة.")
               : QStringLiteral("This will mark ") + count + QStringLiteral(" orders as out for delivery for the same driver.");
  const bool confirmed = co_await confirm(text("Send all out", "خرج الكل"), message, text("Send out for delivery", "خرج للتوصيل"));
  if (!self || !confirmed) co_return;
  bool all = true;
  for (const LocalPosOrder& target : targets) {
    // Awaited in turn, so each write has ended before the next begins. A failed order shows its
    // own error and the loop goes on with the rest.
    const bool done = co_await setDeliveryOrderStatus(target);
    if (!self) co_return;
    all = all && done;
  }
  // After a partial failure the success message and the group entry are skipped; the orders that
  // did go out stay out.
  if (!all) co_return;
  snack(text("All driver orders were marked out for delivery.", "تم تسجيل خروج كل أوردرات العامل للتوصيل."));
  co_await record(QStringLiteral("set_delivery_status_group"),
                  QStringLiteral("driver=%1 count=%2").arg(group.driverName, count));
}

// Where it leads depends on payment: a cash order is saved as delivered and stays open until its
// cash is confirmed, while any other is completed at once.
QCoro::Task<void> PosDeskActions::runMarkDeliveryOrderDelivered(LocalPosOrder order) {
  if (!order.isDeliveryOrder()) {
    // This cannot loop: runCompleteSavedOrder() comes back here only for delivery orders, and this
    // branch takes only the others.
    co_await runCompleteSavedOrder(order);
    co_return;
  }
  QPointer<PosDeskActions> self(this);
  const bool cash = order.isCashOrder();
  // Chosen before the co_await: g++ 12 destroys a ?: result twice inside an awaiting statement.
  const QString message =
      cash ? text("This will move the order to cash confirmation until the cash is remitted.",
                  "سيتم نقل الأوردر إلى تأكيد الفلوس لحين توريد المبلغ.")
           : text("This will complete the order as delivered to the customer.", "سيتم إنهاء الأوردر باعتباره تم تسليمه للعميل.");
  const bool confirmed = co_await confirm(text("Delivered", "تم التسليم"), message, text("Mark delivered", "تم التسليم"));
  // The hub is tested here and not at the top, so the confirmation is asked even without one; the
  // writes below need it.
  if (!self || !confirmed || !m_deps.hub) co_return;
  LocalPosOrderChanges changes;
  changes.deliveryStatus = QStringLiteral("delivered");
  changes.cashStatus = cash ? order.normalizedCashStatus() : QStringLiteral("not_required");
  const LocalPosOrder delivered = order.copyWith(changes);
  if (!cash) {
    // The delivered copy is passed on, not the original, so the completed order carries the new
    // delivery and cash statuses.
    co_await finalizeCompletedOrder(delivered, text("Order delivered.", "تم تسليم الأوردر."));
    co_return;
  }
  // A client says what changed and the host applies it there; a whole-snapshot push from here
  // would overwrite what other tills saved since this one last synced.
  SavedPosOrderChange change = replaceSavedPosOrderChange(delivered, QStringLiteral("set_delivery_status"),
                                                          deskPayloadMember("deliveryStatus", "delivered"));
  const bool done = co_await apply(std::move(change));
  if (!self || !done) co_return;
  snack(text("Delivered. The order is now in cash confirmation.", "تم التسليم. الأوردر الآن في شاشة تأكيد الفلوس."));
  co_await record(QStringLiteral("mark_delivered"), QStringLiteral("order=%1 pending_cash=true").arg(order.id));
}

// The last step for a delivered order, reached either directly for one without cash or from
// runSetOrderCashStatus() once the money is in. It asks nothing, as its callers have settled that,
// and takes the success text from them.
QCoro::Task<bool> PosDeskActions::finalizeCompletedOrder(LocalPosOrder order, QString successText) {
  if (!m_deps.hub || !m_deps.hub->store()) co_return false;
  const bool onClient = m_deps.hub->writesThroughLocalHost();
  QPointer<PosDeskActions> self(this);
  // The order passed in already holds the caller's edits; completion is built on top of them, so
  // one write saves both.
  SavedPosOrderChange change = completeSavedPosOrderChange(order, deskCompletedOrderTexts(order, arabic()), clock());
  const bool done = co_await apply(std::move(change));
  if (!self || !done) co_return false;
  snack(successText);
  if (!onClient) co_await record(QStringLiteral("complete_order"), QStringLiteral("order=") + order.id);
  co_return true;
}

// Marks the cash as received, without a confirmation. If the order was delivered, nothing else is
// pending and it is completed; otherwise only the cash status is saved and the order stays active.
QCoro::Task<void> PosDeskActions::runSetOrderCashStatus(LocalPosOrder order) {
  if (!m_deps.hub) co_return;
  QPointer<PosDeskActions> self(this);
  LocalPosOrderChanges changes;
  changes.cashStatus = QStringLiteral("paid");
  // The time and the label are set together with the status, so a paid order also says when and by
  // whom the cash was confirmed.
  changes.cashConfirmedAtIso = pos_json::isoText(clock().now().toLocalTime());
  changes.cashConfirmedByLabel = confirmedByLabel();
  const LocalPosOrder paid = order.copyWith(changes);
  const QString details = QStringLiteral("order=%1 status=paid").arg(order.id);
  // Tested on the original order, which is enough because the edits above touch only the cash
  // fields.
  if (order.isDeliveryDelivered()) {
    const bool done = co_await finalizeCompletedOrder(
        paid, text("Cash remittance confirmed and order completed.", "تم تأكيد توريد الفلوس وإنهاء الأوردر."));
    if (!self || !done) co_return;
    // Comes after the "complete_order" entry that finalizeCompletedOrder() writes on a till saving
    // by itself, so such an order leaves two entries.
    co_await record(QStringLiteral("set_cash_status"), details);
    co_return;
  }
  const bool onClient = m_deps.hub->writesThroughLocalHost();
  SavedPosOrderChange change = replaceSavedPosOrderChange(onClient ? order : paid, QStringLiteral("set_cash_status"),
                                                          deskPayloadMember("cashStatus", QStringLiteral("paid")));
  // The host receives the unedited order, so the label has to travel in the payload:
  // {"cashStatus": "paid", "confirmedByLabel": "cashier"} for a device without a label.
  change.payload["confirmedByLabel"] = confirmedByLabel().toStdString();
  const bool done = co_await apply(std::move(change));
  if (!self || !done || onClient) co_return;
  co_await record(QStringLiteral("set_cash_status"), details);
}

}  // namespace kivo
