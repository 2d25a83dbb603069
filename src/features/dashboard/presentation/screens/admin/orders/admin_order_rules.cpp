/*
 * Pure decisions and texts for the admin's orders: which lane a status falls in, which actions a
 * row or an open order allows, how badges look, how rows are grouped into cards and which facts
 * and times the order page lists. Most tests first trim and lower-case the status and then compare
 * it with fixed codes. Rows and the open order have separate tests, as the two records differ.
 * There is no shared state, so the functions can be called in any order and depend on their
 * arguments.
 */
#include "features/dashboard/presentation/screens/admin/orders/admin_order_rules.h"

#include "core/utils/fixed_decimals.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QHash>
#include <QStringList>

namespace kivo::admin {

namespace {

QString orderRuleText(bool arabic, const char* english, const char* arabicText) {
  // The literals hold Arabic in UTF-8, so a Latin-1 conversion would garble them.
  return QString::fromUtf8(arabic ? arabicText : english);
}

QString normalisedOrderText(const QString& text) { return text.trimmed().toLower(); }

// An absent text becomes empty and so matches none of the codes, which spares callers a separate
// test.
QString normalisedOrderText(const std::optional<QString>& text) { return text ? normalisedOrderText(*text) : QString(); }

// The comparison is exact, so `value` must already be normalised and the options written in lower
// case.
bool orderTextIn(const QString& value, std::initializer_list<const char*> options) {
  for (const char* option : options) {
    if (value == QLatin1String(option)) return true;
  }
  return false;
}

bool blankOrderText(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

}  // namespace

// ---- Lanes and sections ------------------------------------------------------------------------

QString laneName(AdminOrderLane lane) {
  // There is no default case, so a compiler can warn when a new lane is not handled; the return
  // after the switch covers a value outside the enum.
  switch (lane) {
    case AdminOrderLane::active: return QStringLiteral("active");
    case AdminOrderLane::completed: return QStringLiteral("completed");
    case AdminOrderLane::cancelled: return QStringLiteral("cancelled");
  }
  return QStringLiteral("active");
}

QString laneLabel(AdminOrderLane lane, bool arabic) {
  switch (lane) {
    case AdminOrderLane::active: return orderRuleText(arabic, "Active", "شغال");
    case AdminOrderLane::completed: return orderRuleText(arabic, "Completed", "تم التنفيذ");
    case AdminOrderLane::cancelled: return orderRuleText(arabic, "Cancelled", "تم الإلغاء");
  }
  return {};
}

QString laneIcon(AdminOrderLane lane) {
  switch (lane) {
    case AdminOrderLane::active: return QStringLiteral("timer");
    case AdminOrderLane::completed: return QStringLiteral("verified");
    case AdminOrderLane::cancelled: return QStringLiteral("block");
  }
  return {};
}

QColor laneColor(AdminOrderLane lane) {
  switch (lane) {
    case AdminOrderLane::active: return QColor(0xDC, 0x9F, 0x14);
    case AdminOrderLane::completed: return QColor(0x1F, 0x8C, 0x4D);
    case AdminOrderLane::cancelled: return QColor(0xC4, 0x3E, 0x3E);
  }
  return {};
}

// Active is the catch-all: an empty or unknown status lands there, so an order cannot drop out of
// all lanes. Deleted orders share the cancelled lane.
AdminOrderLane laneForStatus(const QString& status) {
  const QString code = normalisedOrderText(status);
  if (orderTextIn(code, {"cancelled", "deleted"})) return AdminOrderLane::cancelled;
  if (orderTextIn(code, {"completed", "delivered"})) return AdminOrderLane::completed;
  return AdminOrderLane::active;
}

QString sectionName(AdminOrdersSection section) {
  switch (section) {
    case AdminOrdersSection::stores: return QStringLiteral("stores");
    case AdminOrdersSection::rides: return QStringLiteral("rides");
    case AdminOrdersSection::split: return QStringLiteral("split");
  }
  return QStringLiteral("stores");
}

// Reads back what sectionName writes, whatever the blanks and letter case around it. Empty or
// unknown text means stores, the same fallback as there.
AdminOrdersSection sectionFromStored(const QString& stored) {
  const QString name = normalisedOrderText(stored);
  if (name == u"rides") return AdminOrdersSection::rides;
  if (name == u"split") return AdminOrdersSection::split;
  return AdminOrdersSection::stores;
}

std::optional<AdminCollectionViewMode> viewModeFromStored(const QString& stored) {
  const QString name = normalisedOrderText(stored);
  // Nothing stored is kept apart from a stored choice, so the caller can apply its own default;
  // any other text except "cards" means the table.
  if (name.isEmpty()) return std::nullopt;
  return name == u"cards" ? AdminCollectionViewMode::cards : AdminCollectionViewMode::table;
}

// ---- Row tests ---------------------------------------------------------------------------------

bool canConfirmRow(const AdminOrderRow& row) {
  return orderTextIn(normalisedOrderText(row.statusCode), {"pending", "awaiting_payment"});
}

// Lists the statuses that forbid cancelling, so a status not named here, even an empty one, allows
// it. A new final status has to be added to this list.
bool canCancelRow(const AdminOrderRow& row) {
  return !orderTextIn(normalisedOrderText(row.statusCode), {"delivered", "completed", "cancelled"});
}

// Both conditions must hold: the order is cancelled and its payment still stands as paid. Once the
// payment reads "refunded" the test fails.
bool canRefundRow(const AdminOrderRow& row) {
  return normalisedOrderText(row.statusCode) == u"cancelled" && normalisedOrderText(row.paymentStatus) == u"paid";
}

// Pickup orders have no delivery to reset, whatever their status says.
bool canResetDeliveryRow(const AdminOrderRow& row) {
  return !isPickup(row.fulfillmentType) &&
         orderTextIn(normalisedOrderText(row.statusCode), {"assigned_to_delivery", "picked_up"});
}

// Already assigned orders are included, so a row can be given another driver; once picked up it no
// longer passes.
bool canAssignDeliveryRow(const AdminOrderRow& row) {
  return !isPickup(row.fulfillmentType) &&
         orderTextIn(normalisedOrderText(row.statusCode),
                     {"assigned_to_delivery", "confirmed", "accepted", "preparing", "prep_started"});
}

// ---- Badges ------------------------------------------------------------------------------------

AdminPillStyle orderStatusStyle(const QString& status) {
  // The codes do not overlap, so the order of the tests is free. Whatever matches none, such as
  // "pending" or an empty status, gets the amber hourglass.
  const QString code = normalisedOrderText(status);
  if (orderTextIn(code, {"delivered", "completed"})) return {QColor(0xDD, 0xF7, 0xE8), QColor(0x19, 0x7A, 0x43), "check_circle"};
  if (code == u"cancelled") return {QColor(0xFC, 0xE3, 0xE3), QColor(0xBE, 0x30, 0x30), "cancel"};
  if (code == u"deleted") return {QColor(0xFC, 0xE3, 0xE3), QColor(0xBE, 0x30, 0x30), "delete"};
  if (orderTextIn(code, {"preparing", "confirmed"})) return {QColor(0xE3, 0xF0, 0xFF), QColor(0x24, 0x5E, 0xA8), "restaurant"};
  if (orderTextIn(code, {"assigned_to_delivery", "out_for_delivery", "picked_up"})) {
    return {QColor(0xE7, 0xF4, 0xF2), QColor(0x0B, 0x7A, 0x75), "delivery_dining"};
  }
  return {QColor(0xFF, 0xF1, 0xD9), QColor(0x9A, 0x64, 0x00), "hourglass_empty"};
}

std::optional<QString> deletedRowLabel(const AdminOrderRow& row, bool arabic) {
  // nullopt tells the caller to show no label; past this point at least one kind of deletion
  // applies.
  if (!row.isDeletedOrAccountDeleted()) return std::nullopt;
  if (row.isOrderDeleted && row.isAccountDeleted) return orderRuleText(arabic, "Deleted Order & Account", "طلب وحساب محذوف");
  // The case of both deletions is already handled, so an order that is not deleted itself can only
  // be here for its account.
  if (!row.isOrderDeleted) return orderRuleText(arabic, "Deleted Account", "حساب محذوف");
  return orderRuleText(arabic, "Deleted Order", "طلب محذوف");
}

QString paymentStatusLabel(const QString& status, bool arabic) {
  const QString code = normalisedOrderText(status);
  if (code == u"paid") return orderRuleText(arabic, "Paid", "مدفوع");
  if (code == u"pending") return orderRuleText(arabic, "Pending", "قيد الانتظار");
  if (code == u"failed") return orderRuleText(arabic, "Failed", "فشل");
  if (code == u"refunded") return orderRuleText(arabic, "Refunded", "تم الاسترجاع");
  // An unknown status is shown as it came, not in its trimmed, lower-case form, so a new code
  // still appears on the page.
  return status;
}

AdminPillStyle paymentStatusStyle(const QString& status) {
  const QString code = normalisedOrderText(status);
  if (code == u"paid") return {QColor(0xDE, 0xF4, 0xE4), QColor(0x1F, 0x7A, 0x3D), "payments"};
  if (code == u"failed") return {QColor(0xFC, 0xE3, 0xE3), QColor(0xBE, 0x30, 0x30), "error"};
  if (code == u"refunded") return {QColor(0xE6, 0xF2, 0xFF), QColor(0x26, 0x5D, 0xAB), "currency_exchange"};
  // Pending shares this style with every status not named above.
  return {QColor(0xFF, 0xF1, 0xD9), QColor(0x9A, 0x64, 0x00), "schedule"};
}

// Letter case is ignored. Any other type, the empty one included, counts as delivery in the label
// and the row tests.
bool isPickup(const QString& type) { return type.toLower() == u"pickup"; }

QString fulfillmentLabel(const QString& type, bool arabic) {
  return isPickup(type) ? orderRuleText(arabic, "Store pickup", "استلام من المحل") : orderRuleText(arabic, "Delivery", "توصيل");
}

QString prepMinutesLabel(std::optional<std::int64_t> minutes, bool arabic) {
  // Absent, zero and negative minutes all read as not available; 15 gives "15 min".
  if (!minutes || *minutes < 1) return notAvailableText(arabic);
  return QString::number(*minutes) + orderRuleText(arabic, " min", " دقيقة");
}

// ---- Card groups -------------------------------------------------------------------------------

double AdminOrderCardGroup::totalAmount() const {
  // Adds up the numeric totals, so a group without orders gives 0.
  double total = 0.0;
  for (const AdminOrderRow& order : orders) total += order.numericTotal();
  return total;
}

QString AdminOrderCardGroup::formattedTotal() const {
  // Two decimals and the EGP prefix in both languages: totals of 120.5 and 30 show as "EGP
  // 150.50".
  return QStringLiteral("EGP ") + formatFixedDecimals(totalAmount(), 2);
}

bool AdminOrderCardGroup::allDeleted() const {
  // Without this test the loop would find nothing to object to and call an empty group deleted.
  if (orders.empty()) return false;
  for (const AdminOrderRow& order : orders) {
    if (!order.isDeletedOrAccountDeleted()) return false;
  }
  return true;
}

// Keeps the order in which groups first appear. Rows keyed A, none, A, B give three cards: both A
// rows, the row without a key, then B. A later row joins its group's card even when other rows
// stand between them.
std::vector<AdminOrderCardGroup> groupOrderCards(const std::vector<AdminOrderRow>& orders) {
  std::vector<AdminOrderCardGroup> groups;
  // Holds positions in `groups` rather than pointers, because push_back may move the elements.
  QHash<QString, std::size_t> byKey;
  for (const AdminOrderRow& order : orders) {
    const QString key = order.multiOrderGroupKey.value_or(QString());
    // Rows without a key each get a card of their own; looked up under the empty key they would
    // all merge into one.
    if (key.isEmpty()) {
      groups.push_back({{order}});
      continue;
    }
    const auto found = byKey.constFind(key);
    if (found != byKey.constEnd()) {
      groups[*found].orders.push_back(order);
    } else {
      // The size before the push is the position the new group is about to take, so the insert has
      // to come first.
      byKey.insert(key, groups.size());
      groups.push_back({{order}});
    }
  }
  return groups;
}

// Three columns need both the width and three orders: at 1100 wide, 2 orders get two columns and 5
// orders get three. From 640 up to 1049 the count plays no part, and below 640 there is one
// column.
int groupCardColumns(int innerWidth, int orderCount) {
  if (innerWidth >= 1050 && orderCount >= 3) return 3;
  if (innerWidth >= 640) return 2;
  return 1;
}

// ---- The order page ----------------------------------------------------------------------------

bool canConfirmOrder(const AdminOrderDetailsOrder& order) {
  return orderTextIn(normalisedOrderText(order.status), {"pending", "awaiting_payment"});
}

// Like canCancelRow, this names the statuses that forbid the action, so an unknown status allows
// it.
bool canDeliverOrder(const AdminOrderDetailsOrder& order) {
  return !orderTextIn(normalisedOrderText(order.status), {"delivered", "completed", "cancelled"});
}

bool canRefundOrder(const AdminOrderDetailsOrder& order) {
  return normalisedOrderText(order.status) == u"cancelled" && normalisedOrderText(order.paymentStatus) == u"paid";
}

bool canResetDelivery(const AdminOrderDetailsOrder& order) {
  return normalisedOrderText(order.status) == u"assigned_to_delivery";
}

bool canMarkInstaPaid(const AdminOrderDetailsOrder& order) {
  // Not trimmed: a method sent with a blank around it is not Insta.
  return order.paymentMethod.value_or(QString()).toLower() == u"insta" &&
         order.paymentStatus.value_or(QString()).toLower() != u"paid";
}

// Editing stops once the order is with a driver or has ended.
bool canEditOrderItems(const AdminOrderDetailsOrder& order) {
  if (orderTextIn(normalisedOrderText(order.status),
                  {"assigned_to_delivery", "picked_up", "completed", "delivered", "cancelled", "canceled"})) {
    return false;
  }
  // A paid card order is locked because its amount has already been charged; the same order with
  // the payment still pending stays editable.
  if (normalisedOrderText(order.paymentMethod) == u"card" && normalisedOrderText(order.paymentStatus) == u"paid") return false;
  // With no line items there is nothing to edit.
  return !order.lineItems.empty();
}

bool orderHasNamedDriver(const AdminOrderDetailsOrder& order) {
  const QString name = order.driver.trimmed();
  // The driver's text may be the placeholder "N/A" in any letter case, so a name alone does not
  // count: a positive id is needed as well.
  return order.driverId && *order.driverId > 0 && !name.isEmpty() && name.toUpper() != u"N/A";
}


std::optional<QString> cancelledByLabel(const AdminOrderDetailsOrder& order) {
  // A recorded name wins over role and id. Without one, role "admin" and id "7" give "admin #7",
  // the id alone "#7" and the role alone "admin".
  if (!blankOrderText(order.cancelledBy)) return order.cancelledBy->trimmed();
  const QString role = order.cancelledByRole.value_or(QString()).trimmed();
  const QString id = order.cancelledById.value_or(QString()).trimmed();
  if (role.isEmpty() && id.isEmpty()) return std::nullopt;
  if (role.isEmpty()) return QStringLiteral("#") + id;
  if (!id.isEmpty()) return role + QStringLiteral(" #") + id;
  return role;
}

// The facts come out in the order they are added here. Keys are fixed and untranslated, so code
// can find a fact whatever the language; only labels and some values follow `arabic`. `distance`
// is worked out by the caller, and nullopt leaves its row out.
QList<AdminOrderFact> orderFacts(const AdminOrderDetailsOrder& order, bool arabic, const std::optional<QString>& distance) {
  const auto t = [arabic](const char* english, const char* arabicText) { return orderRuleText(arabic, english, arabicText); };
  // Tests for emptiness alone, and the values it guards are shown as they came; the times and
  // names tested with blankOrderText are trimmed instead.
  const auto present = [](const std::optional<QString>& value) { return value && !value->isEmpty(); };
  QList<AdminOrderFact> facts;
  const auto add = [&facts](const char* key, const QString& label, const QString& value) {
    facts.append({QString::fromLatin1(key), label, value});
  };
  add("status", t("Status", "الحالة"),
      orderStatusLabel(arabic, order.status, order.fulfillmentType, orderHasNamedDriver(order)));
  add("seller", t("Seller", "البائع"), order.seller);
  add("customer", t("Customer", "العميل"), order.customer);
  if (!order.customerPhone.trimmed().isEmpty()) add("customer_phone", t("Customer phone", "رقم العميل"), order.customerPhone);
  add("total", t("Total", "الإجمالي"), orderMoney(order.total));
  if (order.hasDiscount()) add("discount", t("Discount", "الخصم"), order.discountLabel.value_or(QString()));
  // The customer's total gets a row only when it says something the plain total does not.
  if (order.customerTotal > 0 && order.customerTotal != order.total) {
    add("customer_total", t("Customer total", "إجمالي العميل"), orderMoney(order.customerTotal));
  }
  if (order.platformFeeCustomer > 0) add("customer_fee", t("Customer fee", "رسوم العميل"), orderMoney(order.platformFeeCustomer));
  if (order.platformFeeSeller > 0) add("seller_fee", t("Seller fee", "رسوم البائع"), orderMoney(order.platformFeeSeller));
  if (order.platformFeeDelivery > 0) {
    add("delivery_commission", t("Delivery fee commission", "عمولة رسوم التوصيل"), orderMoney(order.platformFeeDelivery));
  }
  if (!order.driver.trimmed().isEmpty()) add("driver_name", t("Driver", "المندوب"), order.driver);
  if (!order.driverPhone.trimmed().isEmpty()) add("driver_phone", t("Driver phone", "رقم المندوب"), order.driverPhone);
  // The seller's fee and the delivery commission added up: 6 and 4 give 10. One of them alone is
  // enough for the row to appear.
  const double revenue = order.platformFeeSeller + order.platformFeeDelivery;
  if (revenue > 0) add("platform_revenue", t("Platform revenue", "ربح المنصة من الطلب"), orderMoney(revenue));
  if (present(order.paymentMethod)) add("payment_method", t("Payment method", "طريقة الدفع"), *order.paymentMethod);
  if (present(order.paymentStatus)) add("payment_status", t("Payment status", "حالة الدفع"), *order.paymentStatus);
  if (!blankOrderText(order.confirmedAt)) add("confirmed_at", t("Confirmed at", "وقت التأكيد"), order.confirmedAt->trimmed());
  if (!blankOrderText(order.confirmedBy)) add("confirmed_by", t("Confirmed by", "تم التأكيد بواسطة"), order.confirmedBy->trimmed());
  if (!blankOrderText(order.cancelledAt)) add("cancelled_at", t("Cancelled at", "وقت الإلغاء"), order.cancelledAt->trimmed());
  if (const auto by = cancelledByLabel(order)) add("cancelled_by", t("Cancelled by", "تم الإلغاء بواسطة"), *by);
  if (!blankOrderText(order.deletedAt)) add("deleted_at", t("Deleted at", "وقت الحذف"), order.deletedAt->trimmed());
  if (!blankOrderText(order.deletedBy)) add("deleted_by", t("Deleted by", "تم الحذف بواسطة"), order.deletedBy->trimmed());
  add("fulfillment", t("Fulfillment", "طريقة الاستلام"), fulfillmentLabel(order.fulfillmentType, arabic));
  if (present(order.cashConfirmedAt)) add("cash_confirmed", t("Cash confirmed", "تم تأكيد الدفع النقدي"), *order.cashConfirmedAt);
  if (present(order.settledAt)) add("settled_at", t("Settled at", "تاريخ التسوية"), *order.settledAt);
  add("items", t("Items", "العناصر"), QString::number(order.itemsCount));
  // prepMinutesLabel would answer "not available" for a missing or zero time; this test drops the
  // row instead.
  if (order.prepMinutes && *order.prepMinutes > 0) {
    add("prep_minutes", t("Preparation time", "وقت التحضير"), prepMinutesLabel(order.prepMinutes, arabic));
  }
  if (distance) add("distance", t("Distance from store", "المسافة عن المحل"), *distance);
  add("delivery_fee", t("Delivery fee", "رسوم التوصيل"), orderMoney(order.deliveryFee));
  add("driver", t("Driver", "المندوب"), order.driver);
  return facts;
}

// The events follow the fixed sequence of the calls below and are not sorted by their times, so a
// step recorded late keeps its place.
QList<AdminTimelineEvent> orderTimeline(const AdminOrderDetailsOrder& order, bool arabic) {
  QList<AdminTimelineEvent> events;
  const auto add = [&](const std::optional<QString>& field, const char* english, const char* arabicText) {
    // A step without a time has not been recorded and is left out, so an order with none gives an
    // empty list.
    if (!blankOrderText(field)) events.append({orderRuleText(arabic, english, arabicText), field->trimmed()});
  };
  add(order.createdAt, "Created", "إنشاء الطلب");
  add(order.placedAt, "Placed", "تأكيد الطلب");
  add(order.confirmedAt, "Confirmed", "تم التأكيد");
  add(order.prepStartedAt, "Prep started", "بدء التحضير");
  add(order.prepReadyAt, "Prep ready", "جاهز من المحل");
  add(order.deliveryAssignedAt, "Driver assigned", "تعيين مندوب التوصيل");
  add(order.deliveryPickedUpAt, "Picked up", "تم الاستلام من المحل");
  add(order.cashConfirmedAt, "Cash confirmed", "تم تأكيد الدفع النقدي");
  add(order.settledAt, "Settled", "تمت التسوية");
  add(order.deliveredAt, "Delivered", "تم التسليم");
  add(order.cancelledAt, "Cancelled", "تم الإلغاء");
  add(order.deletedAt, "Deleted", "تم الحذف");
  return events;
}

// Values are joined by commas within a group and groups by bars, as in "Size: Large | Extras:
// Cheese, Olives".
QString orderLineOptionSummary(const AdminOrderLineItemWithImage& line) {
  QStringList groups;
  for (const SelectedProductOptionGroup& group : line.selectedOptions) {
    QStringList labels;
    for (const SelectedProductOptionValue& value : group.values) {
      const QString label = value.label.trimmed();
      if (!label.isEmpty()) labels << label;
    }
    QString text = labels.join(QStringLiteral(", "));
    // Tested before the name is put in front; otherwise a group with no labelled values would
    // leave a bare "Size: ".
    if (text.isEmpty()) continue;
    const QString name = group.groupName.trimmed();
    // A group without a name still lists its values, with no colon before them.
    if (!name.isEmpty()) text = name + QStringLiteral(": ") + text;
    groups << text;
  }
  return groups.join(QStringLiteral(" | "));
}

// A line with id 12, quantity 2 and price 45.5 reads "12 • Qty 2 • EGP 45.50"; in Arabic the
// currency word follows the price. The price is the line's own, not multiplied by the quantity.
QString orderLineCaption(const AdminOrderLineItemWithImage& line, bool arabic) {
  const QString price = formatFixedDecimals(line.price, 2);
  if (arabic) {
    return line.id + QStringLiteral(" • الكمية ") + QString::number(line.qty) + QStringLiteral(" • ") + price +
           QStringLiteral(" جنيه");
  }
  return line.id + QStringLiteral(" • Qty ") + QString::number(line.qty) + QStringLiteral(" • EGP ") + price;
}

std::int64_t orderLineProductId(const AdminOrderLineItemWithImage& line) {
  // An explicit product id wins, whatever its value; only when it is absent is the number read
  // from the line's text id.
  if (line.productId) return *line.productId;
  return admin_json::parseNumericId(line.id);
}

}  // namespace kivo::admin
