/*
 * Holds the rules the seller's order views share: reading statuses, choosing the next step,
 * wording money and errors, and parsing times. Raw status text is first turned into one code, and
 * the badge, lane, next-step and driver rules compare that code and not the server's spelling. The
 * functions keep no state apart from constant tables, and those that depend on the present moment
 * receive it as an argument. Values that cannot be read come back as an empty optional, an
 * unchanged text or a neutral default, depending on the function.
 */
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include "core/errors/format_app_error.h"
#include "core/errors/format_error.h"
#include "core/errors/platform_exception.h"
#include "core/errors/state_error.h"
#include "core/l10n/order_status_labels.h"
#include "core/network/api_exceptions.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/date_forms.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/widgets/widget_theme.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace kivo::seller {

namespace {

QString lowerTrimmed(const QString& text) { return text.trimmed().toLower(); }

QString optionalTrimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

}  // namespace

// ---- Statuses --------------------------------------------------------------------------------

QString sellerOrderStatusCode(const QString& status) {
  // Known spellings are compared without regard to case or outer spaces, so " Ready for pickup "
  // gives assigned_to_delivery. An unknown status with an underscore is lowered, "On_Hold" to
  // "on_hold"; another keeps its case, "On hold". Feeding a result in again gives the same result,
  // so codes and raw texts can both be passed.
  const QString trimmed = status.trimmed();
  if (trimmed.isEmpty()) return {};
  const QString lower = trimmed.toLower();
  // Each code has to appear among its own spellings, otherwise a status that already is a code
  // would miss the table.
  static const QList<QPair<QStringList, QString>> kSpellings = {
      {{"waiting", "pending"}, "pending"},
      {{"awaiting payment", "awaiting_payment"}, "awaiting_payment"},
      {{"confirmed"}, "confirmed"},
      {{"preparing"}, "preparing"},
      {{"ready for delivery", "ready for pickup", "assigned to delivery", "assigned_to_delivery"},
       "assigned_to_delivery"},
      {{"out for delivery", "out_for_delivery"}, "out_for_delivery"},
      {{"picked up", "picked_up"}, "picked_up"},
      {{"delivered"}, "delivered"},
      {{"cancelled", "canceled", "cancelled."}, "cancelled"},
  };
  for (const auto& [spellings, code] : kSpellings) {
    if (spellings.contains(lower)) return code;
  }
  return lower.contains(QLatin1Char('_')) ? lower : trimmed;
}

QString sellerOrderStatusText(const QString& status, bool arabic) {
  const QString code = sellerOrderStatusCode(status);
  // The vocabulary's own wording; a code outside it comes back unchanged.
  const QString known = orderStatusText(code, arabic);
  if (known != code) return known;
  // An unknown status is shown as it was received, not as its lowered code. Only a blank one
  // reaches the "N/A" below.
  if (!status.trimmed().isEmpty()) return status;
  return bilingualText(arabic, "N/A", "غير متاح");
}

QString sellerOrderDisplayStatusText(const QString& status, bool arabic, const QString& fulfillmentType) {
  // For a pickup order the same codes mean something else to the customer: assigned_to_delivery is
  // an order waiting at the shop. The other codes use the common wording.
  if (lowerTrimmed(fulfillmentType) == QLatin1String("pickup")) {
    const QString code = sellerOrderStatusCode(status);
    if (code == QLatin1String("assigned_to_delivery")) return bilingualText(arabic, "Ready for pickup", "جاهز للاستلام");
    if (code == QLatin1String("picked_up")) return bilingualText(arabic, "Picked up by customer", "تم التسليم للعميل");
  }
  return sellerOrderStatusText(status, arabic);
}

// Gives a finished colour for the theme passed in, while softSurfaceTint below gives a theme
// colour with one alpha for each brightness.
QColor softSurfaceColor(const KivoTheme& theme, double alphaLight, double alphaDark) {
  QColor color = theme.brand.softSurface;
  color.setAlphaF(static_cast<float>(theme.scheme.dark ? alphaDark : alphaLight));
  return color;
}

KivoColor softSurfaceTint(double alphaLight, double alphaDark) {
  return KivoColor::byBrightness(KivoColor::softSurface().at(alphaLight), KivoColor::softSurface().at(alphaDark));
}

StatusBadgeColors sellerOrderStatusBadgeColors(const QString& status) {
  // The scheme has no container roles: each falls back to its base role and on-role, and the
  // tertiary pair to the secondary one.
  const QString code = sellerOrderStatusCode(status);
  if (code == QLatin1String("delivered")) return {KivoColor::secondary(), KivoColor::onSecondary()};
  if (code == QLatin1String("cancelled")) return {KivoColor::error(), KivoColor::onError()};
  // These share the colours of a delivered order, so only the badge's text tells them apart.
  if (code == QLatin1String("confirmed") || code == QLatin1String("preparing")) {
    return {KivoColor::secondary(), KivoColor::onSecondary()};
  }
  if (code == QLatin1String("assigned_to_delivery") || code == QLatin1String("out_for_delivery") ||
      code == QLatin1String("picked_up")) {
    return {KivoColor::primary(), KivoColor::onPrimaryFill()};
  }
  // Pending, awaiting payment, blank and unknown statuses get the neutral badge.
  return {softSurfaceTint(0.85, 0.65), KivoColor::onSurface()};
}

// Open means not finished, so a blank or unknown status counts as open too.
bool isOpenSellerOrder(const SellerOrder& order) {
  const QString code = sellerOrderStatusCode(order.status);
  return code != QLatin1String("delivered") && code != QLatin1String("cancelled");
}

// A blank or unknown fulfilment type is not pickup, and such an order follows the delivery rules
// wherever this is asked.
bool isPickupOrder(const SellerOrder& order) { return lowerTrimmed(order.fulfillmentType) == QLatin1String("pickup"); }

// ---- Lines -----------------------------------------------------------------------------------

namespace {

// Makes one text for each group with at least one non-blank label. A group "Size" with the labels
// " Large " and "" gives "Size: Large"; without a name it gives "Large", and without labels it is
// left out, so no bare "Size: " appears.
QStringList optionGroupParts(const std::vector<SelectedProductOptionGroup>& groups, const QString& valueSeparator) {
  QStringList parts;
  for (const SelectedProductOptionGroup& group : groups) {
    QStringList labels;
    for (const SelectedProductOptionValue& value : group.values) {
      const QString label = value.label.trimmed();
      if (!label.isEmpty()) labels << label;
    }
    const QString joined = labels.join(valueSeparator);
    if (joined.isEmpty()) continue;
    const QString name = group.groupName.trimmed();
    parts << (name.isEmpty() ? joined : name + QStringLiteral(": ") + joined);
  }
  return parts;
}

const QString kArabicListSeparator = QStringLiteral("، ");

}  // namespace

// The language changes only the note's label; the values are joined with the Arabic comma either
// way. A chosen size and a note give "Size: Large • Note: no onions", and with neither the result
// is empty.
QString sellerItemSelectionSummary(const SellerOrderItem& item, bool arabic) {
  QStringList parts = optionGroupParts(item.selectedOptions, kArabicListSeparator);
  const QString note = item.notes.trimmed();
  if (!note.isEmpty()) parts << bilingualText(arabic, "Note", "ملاحظة") + QStringLiteral(": ") + note;
  return parts.join(QStringLiteral(" • "));
}

QString sellerItemSelectionSummaryForGroups(const std::vector<SelectedProductOptionGroup>& groups) {
  return optionGroupParts(groups, kArabicListSeparator).join(QStringLiteral(" • "));
}

// The short form for a card leaves the note out and uses other separators: "Size: Large | Extras:
// Cheese, Olives".
QString sellerOrderCardItemSummary(const SellerOrderItem& item) {
  return optionGroupParts(item.selectedOptions, QStringLiteral(", ")).join(QStringLiteral(" | "));
}

// ---- Money and errors ------------------------------------------------------------------------

QString formatSellerEgp(double amount, bool arabic, std::optional<int> fractionDigits) {
  // Infinity equals its own truncation, so the finite check is needed to keep it from counting as
  // a whole amount.
  const bool whole = std::isfinite(amount) && amount == std::trunc(amount);
  // A digit count from the caller wins, with negative counts raised to 0. Otherwise 12 is written
  // as "EGP 12" and 12.5 as "EGP 12.50".
  const int digits = fractionDigits ? std::max(0, *fractionDigits) : (whole ? 0 : 2);
  const QString number = formatFixedDecimals(amount, digits, true);
  return arabic ? number + QStringLiteral(" جنيه") : QStringLiteral("EGP ") + number;
}

QString sellerMoneyRun(double amount, bool arabic, std::optional<int> fractionDigits) {
  return moneyRun(formatSellerEgp(amount, arabic, fractionDigits), arabic);
}

QString formatSignedDelta(double amount, bool arabic) {
  // Zero and amounts that are not finite get no sign. The others put the sign before the currency
  // and format the positive amount, so -5 gives "- EGP 5" in English and no second minus appears.
  if (amount == 0 || !std::isfinite(amount)) return formatSellerEgp(0, arabic);
  if (amount > 0) return QStringLiteral("+ ") + formatSellerEgp(amount, arabic);
  return QStringLiteral("- ") + formatSellerEgp(-amount, arabic);
}

// The first two phrases must be the whole text, while the others may stand inside a longer one.
// "Seller account pending review" therefore does not match, but a message containing
// seller_account_pending does.
bool isSellerSuspensionSignal(const QString& text) {
  const QString lower = text.trimmed().toLower();
  return lower == QLatin1String("seller account pending") || lower == QLatin1String("seller account inactive") ||
         lower.contains(QLatin1String("seller_account_pending")) ||
         lower.contains(QLatin1String("seller_account_inactive")) ||
         lower.contains(QLatin1String("account status: pending review")) ||
         lower.contains(QLatin1String("store is locked"));
}

// Tries the exact table first, then the suspension phrases, and otherwise returns the trimmed
// text. Callers can tell an unknown message by getting their own text back.
QString localizeKnownError(const QString& text, bool arabic) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return trimmed;
  const QString lower = trimmed.toLower();
  struct Known {
    const char* server;
    const char* english;
    const char* arabic;
  };
  // The first column is compared with the lowered message, so it has to be written in lower case
  // and match to the last full stop. An entry with a capital letter would not be found.
  static const Known kKnown[] = {
      {"driver can only accept more active orders from the same store or for the same customer.",
       "This driver already has active orders for a different store or customer.",
       "لا يمكن إسناد هذا الطلب للعامل لأن لديه طلبات نشطة من متجر آخر أو لعميل آخر."},
      {"driver is not assigned to this store.", "This driver is not assigned to this store.",
       "هذا العامل غير مضاف إلى هذا المتجر."},
      {"driver is not active.", "This driver is not active.", "هذا العامل غير مفعل حالياً."},
      {"driver is blocked.", "This driver is blocked.", "هذا العامل موقوف حالياً."},
      {"user is not a delivery driver.",
       "This phone number is not linked to a delivery-app driver. It can still be added as a store-only driver.",
       "رقم الهاتف ليس مرتبطًا بحساب مندوب توصيل. يمكن إضافته كسائق خاص بالمتجر."},
      {"driver name and phone are required.", "Driver name and phone are required.", "اسم السائق ورقم الهاتف مطلوبان."},
      {"assign a store driver before marking the order out for delivery.",
       "Assign a store driver before marking the order out for delivery.",
       "يجب تعيين سائق للمتجر أولاً قبل تحويل الطلب إلى \"في الطريق للتسليم\"."},
      {"assign a store driver before completing the delivery.", "Assign a store driver before completing the delivery.",
       "يجب تعيين سائق للمتجر أولاً قبل إتمام عملية التسليم."},
      {"driver cash limit exceeded. ask the driver to remit cash to stores first.",
       "Driver cash limit exceeded. The driver must remit cash first.",
       "لا يمكن إسناد الطلب لأن حد النقدية لدى العامل تم تجاوزه. يجب أن يورد النقدية أولاً."},
      {"one or more product names already exist in this store.", "One or more product names already exist in this store.",
       "يوجد اسم منتج واحد أو أكثر مسجل بالفعل داخل هذا المحل."},
      {"duplicate product names are not allowed in the same save.",
       "Duplicate product names are not allowed in the same save.", "لا يمكن حفظ أسماء منتجات مكررة داخل نفس العملية."},
      {"product name is required.", "Product name is required.", "اسم المنتج مطلوب."},
  };
  for (const Known& known : kKnown) {
    if (lower == QLatin1String(known.server)) return bilingualText(arabic, known.english, known.arabic);
  }
  if (isSellerSuspensionSignal(trimmed)) {
    return bilingualText(arabic, "This store account is currently suspended. Please contact administration.",
                "حساب المحل موقوف حاليًا. اتواصل مع الإدارة.");
  }
  return trimmed;
}

namespace {

// A JSON value as text, the way the service's messages print it: texts bare, lists bracketed.
QString jsonTextForm(const Json& value) {
  // A null becomes an empty text, which callers treat as no message. A list prints without quotes,
  // so ["a", 3] gives "[a, 3]"; numbers and objects keep their JSON form.
  if (value.is_null()) return {};
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_array()) {
    QStringList parts;
    for (const Json& element : value) parts << jsonTextForm(element);
    return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
  }
  return QString::fromStdString(value.dump());
}

// The known-message table's text when it changes `text`.
std::optional<QString> changedByTable(const QString& text, bool arabic) {
  // An empty result tells the caller to try its next source. This also happens when a known
  // English message already has the table's wording, such as "Driver name and phone are
  // required.", because nothing changed.
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const QString localized = localizeKnownError(trimmed, arabic);
  if (localized == trimmed) return std::nullopt;
  return localized;
}

// Looks at the error code first, then the field errors, then the general message. A field error is
// returned even when the table does not know it, while the general message counts only when the
// table changes it.
std::optional<QString> fromServiceBody(const Json& body, bool arabic) {
  if (!body.is_object()) return std::nullopt;
  if (const Json* code = json::find(body, "error"); code && jsonTextForm(*code) == QLatin1String("PRODUCT_IN_ORDERS")) {
    return bilingualText(arabic, "You can’t delete a product that is used in an order.", "لا يمكنك حذف منتج موجود داخل طلب.");
  }
  if (const Json* errors = json::find(body, "errors"); errors && errors->is_object()) {
    // The first field with a usable text decides, and a list is represented by its first entry.
    // {"phone": ["Driver is blocked."]} gives "This driver is blocked." in English.
    for (const auto& [key, value] : errors->items()) {
      if (value.is_array() && !value.empty()) {
        const QString first = jsonTextForm(value.front());
        if (!first.trimmed().isEmpty()) return localizeKnownError(first, arabic);
      }
      const QString whole = jsonTextForm(value);
      if (!whole.trimmed().isEmpty()) return localizeKnownError(whole, arabic);
    }
  }
  if (const Json* message = json::find(body, "message")) {
    if (auto known = changedByTable(jsonTextForm(*message), arabic)) return known;
  }
  return std::nullopt;
}

}  // namespace

// Rethrows the stored error so that the handlers can sort it by type. A handler with a suitable
// text returns it; the remaining cases go on to the general formatter at the end.
QString formatSellerError(std::exception_ptr error, bool arabic) {
  ErrorTextContext context;
  context.arabic = arabic;
  try {
    if (error) std::rethrow_exception(error);
  } catch (const PlatformException& failure) {
    // A platform failure is described by its message, then its details, then its code. The first
    // two are shown even when the table does not know them, unlike the HTTP failures below.
    const QString message = optionalTrimmed(failure.message());
    if (!message.isEmpty()) return localizeKnownError(message, arabic);
    const QString details = optionalTrimmed(failure.details());
    if (!details.isEmpty()) return localizeKnownError(details, arabic);
    if (!failure.code().trimmed().isEmpty()) return failure.code();
    return bilingualText(arabic, "Unexpected error", "خطأ غير متوقع");
  } catch (const HttpClientException& failure) {
    // The server's answer is more specific than the exception's own message, so it goes first.
    // Without a response only that message is tried.
    if (const HttpResponse* response = failure.response()) {
      if (auto text = fromServiceBody(response->data, arabic)) return *text;
    }
    if (auto known = changedByTable(failure.message(), arabic)) return *known;
  } catch (const StateError& failure) {
    if (auto known = changedByTable(failure.message(), arabic)) return *known;
  } catch (const FormatError&) {
    return bilingualText(arabic, "Invalid file format.", "صيغة الملف غير صحيحة.");
  } catch (const json::JsonReadError&) {
    return bilingualText(arabic, "Invalid file format.", "صيغة الملف غير صحيحة.");
  } catch (...) {
  }
  // Reached by a null error, by types without a handler and by failures whose text was not
  // recognised. The catch-all above keeps the rethrown error from leaving this function.
  return formatAppError(context, error);
}

// ---- Paging ----------------------------------------------------------------------------------

QList<int> sellerPageButtons(int currentPage, int pageCount) {
  // The set sorts the pages and drops repeats, since the ranges added below overlap each other and
  // the two ends.
  std::set<int> shown;
  // Up to seven pages are listed in full. A count of 0 or less adds nothing, and the result is
  // empty.
  if (pageCount <= 7) {
    for (int page = 1; page <= pageCount; ++page) shown.insert(page);
  } else {
    shown.insert(1);
    shown.insert(pageCount);
    // The current page and its neighbours, cut to the valid range. Page 0 must stay out because 0
    // stands for a gap in the result.
    for (int page = currentPage - 1; page <= currentPage + 1; ++page) {
      if (page >= 1 && page <= pageCount) shown.insert(page);
    }
    // Near the start the row is filled up to page 4, so page 1 of 10 gives 1 2 3 4 0 10 and not
    // just 1 2 0 10.
    if (currentPage <= 3) {
      for (int page = 2; page <= 4; ++page) {
        if (page <= pageCount) shown.insert(page);
      }
    }
    // The same at the end: page 10 of 10 gives 1 0 7 8 9 10.
    if (currentPage >= pageCount - 2) {
      for (int page = pageCount - 3; page <= pageCount - 1; ++page) {
        if (page > 0) shown.insert(page);
      }
    }
  }
  QList<int> buttons;
  int previous = 0;
  for (const int page : shown) {
    // A jump of more than one page puts in a 0, which the caller has to draw as a gap and not as a
    // button. Page 5 of 10 gives 1 0 4 5 6 0 10.
    if (previous > 0 && page - previous > 1) buttons << 0;
    buttons << page;
    previous = page;
  }
  return buttons;
}

// ---- Board rules -----------------------------------------------------------------------------

bool orderMatchesLane(const SellerOrder& order, SellerOrdersLane lane) {
  // An order being prepared belongs to the confirmed lane. Awaiting payment, delivered, cancelled
  // and unknown statuses match none of these lanes.
  const QString code = sellerOrderStatusCode(order.status);
  switch (lane) {
    case SellerOrdersLane::pending:
      return code == QLatin1String("pending");
    case SellerOrdersLane::confirmed:
      return code == QLatin1String("confirmed") || code == QLatin1String("preparing");
    case SellerOrdersLane::delivery:
      return code == QLatin1String("assigned_to_delivery") || code == QLatin1String("out_for_delivery") ||
             code == QLatin1String("picked_up");
  }
  return false;
}

// A lane's label covers several statuses, so it can differ from an order's own text: an assigned
// order stands under "Out for delivery".
QString sellerLaneLabel(SellerOrdersLane lane, bool arabic) {
  switch (lane) {
    case SellerOrdersLane::pending:
      return bilingualText(arabic, "Pending", "في انتظار التأكيد");
    case SellerOrdersLane::confirmed:
      return bilingualText(arabic, "Confirmed", "تم التأكيد");
    case SellerOrdersLane::delivery:
      return bilingualText(arabic, "Out for delivery", "خرج للتوصيل");
  }
  return {};
}

bool hasPendingPreparationWindow(const SellerOrder& order) {
  // A confirmed order has this window when it has a positive preparation time and a ready time,
  // and its ready notice has not been recorded. Timestamps of only spaces count as missing.
  return sellerOrderStatusCode(order.status) == QLatin1String("confirmed") && order.prepMinutes &&
         *order.prepMinutes > 0 && !optionalTrimmed(order.prepReadyAt).isEmpty() &&
         optionalTrimmed(order.prepReadyNotifiedAt).isEmpty();
}

// Returns the order's own code when there is no next step, so callers compare the two to find out
// whether it can move. That covers statuses outside the sequence and the last one in it.
QString nextSellerStatusCode(const SellerOrder& order) {
  const QString code = sellerOrderStatusCode(order.status);
  // While the preparation window is pending a confirmed order stays where it is; otherwise it
  // would go on to preparing.
  if (hasPendingPreparationWindow(order)) return code;
  QStringList sequence{"pending", "confirmed", "preparing", "assigned_to_delivery"};
  // The seller finishes a pickup order, so it goes from assigned_to_delivery to delivered. For
  // other orders the sequence stops at assigned_to_delivery.
  if (isPickupOrder(order)) sequence << QStringLiteral("delivered");
  const auto index = sequence.indexOf(code);
  if (index < 0 || index + 1 >= sequence.size()) return code;
  return sequence.at(index + 1);
}

bool canAdvanceSellerOrder(const SellerOrder& order) {
  const QString next = nextSellerStatusCode(order);
  // A blank status has a blank next code, which must not count as a step.
  return !next.isEmpty() && next != sellerOrderStatusCode(order.status);
}

// Adds the board's special wordings for orders that are not pickup and leaves the rest to the
// common display text.
QString boardDisplayStatusText(const SellerOrder& order, bool arabic) {
  if (!isPickupOrder(order)) {
    const QString code = sellerOrderStatusCode(order.status);
    // Drivers have been told about the order but its ready notice is still missing, so it reads as
    // preparing although its status is confirmed.
    if (code == QLatin1String("confirmed") && !optionalTrimmed(order.prepDriverNotifiedAt).isEmpty() &&
        optionalTrimmed(order.prepReadyNotifiedAt).isEmpty()) {
      return bilingualText(arabic, "Preparing - visible to drivers", "جار التحضير - ظاهر لعمال التوصيل");
    }
    if (lowerTrimmed(order.deliveryManagementMode) == QLatin1String("seller_managed")) {
      if (code == QLatin1String("assigned_to_delivery")) {
        // Either a name or a phone number is enough to count as an assigned driver.
        const bool hasDriver = !optionalTrimmed(order.driverName).isEmpty() || !optionalTrimmed(order.driverPhone).isEmpty();
        return hasDriver ? bilingualText(arabic, "Assigned to store driver", "تم إسناده لسائق المحل")
                         : bilingualText(arabic, "Ready for store driver", "جاهز لسائق المحل");
      }
      if (code == QLatin1String("picked_up")) return bilingualText(arabic, "Out with store driver", "في الطريق مع سائق المحل");
    }
  }
  return sellerOrderDisplayStatusText(order.status, arabic, order.fulfillmentType);
}

bool hasActiveInternalDrivers(const std::vector<SellerInternalDriver>& drivers) {
  return std::any_of(drivers.begin(), drivers.end(), [](const SellerInternalDriver& d) { return d.isActive; });
}

namespace {

// True for an order in preparation, whose next step is assigned_to_delivery, and also for one
// already there, because nextSellerStatusCode then returns that same code. The type has to be
// "delivery" itself; a blank one does not pass.
bool readyDeliveryOrder(const SellerOrder& order) {
  return lowerTrimmed(order.fulfillmentType) == QLatin1String("delivery") &&
         nextSellerStatusCode(order) == QLatin1String("assigned_to_delivery");
}

}  // namespace

// This and shouldRequestPlatformDriver split the ready orders between them: one active store
// driver is enough to choose from the store, while an empty or wholly inactive list asks the
// platform.
bool shouldChooseStoreDriver(const SellerOrder& order, const std::vector<SellerInternalDriver>& drivers) {
  return readyDeliveryOrder(order) && hasActiveInternalDrivers(drivers);
}

bool shouldRequestPlatformDriver(const SellerOrder& order, const std::vector<SellerInternalDriver>& drivers) {
  return readyDeliveryOrder(order) && !hasActiveInternalDrivers(drivers);
}

bool shouldRefreshDrivers(bool silent, bool appResumed, bool haveDrivers, const std::optional<QDateTime>& fetchedAt,
                          const QDateTime& now) {
  if (!appResumed) return false;
  // Only a silent refresh with drivers and a known fetch time may be skipped. With drivers fetched
  // at 12:00:00, a silent call at 12:01:59 keeps them and one at 12:02:00 fetches again; any other
  // call fetches at once.
  if (haveDrivers && silent && fetchedAt) return fetchedAt->msecsTo(now) >= 120'000;
  return true;
}

// Cash awaits confirmation when the store manages the delivery, payment is in cash, settlement is
// not through the platform and no confirmation time is recorded.
bool sellerManagedCashAwaitsConfirmation(const SellerOrder& order) {
  if (lowerTrimmed(order.deliveryManagementMode) != QLatin1String("seller_managed")) return false;
  if (lowerTrimmed(order.paymentMethod) != QLatin1String("cash")) return false;
  const QString settlement = order.cashSettlementMode ? lowerTrimmed(*order.cashSettlementMode) : QString();
  // A missing or blank settlement mode counts as platform, so such an order asks for no
  // confirmation.
  if ((settlement.isEmpty() ? QStringLiteral("platform") : settlement) == QLatin1String("platform")) return false;
  return optionalTrimmed(order.cashConfirmedAt).isEmpty();
}

bool shouldAutoConfirmSellerManagedCash(const SellerOrder& before, const SellerOrder& after, const QString& target) {
  if (target != QLatin1String("delivered")) return false;
  // A delivery user present both before and after the change rules the automatic confirmation out;
  // one missing on either side does not. The cash rule is then asked of the order after the
  // change.
  if (!optionalTrimmed(before.deliveryUserId).isEmpty() && !optionalTrimmed(after.deliveryUserId).isEmpty()) return false;
  return sellerManagedCashAwaitsConfirmation(after);
}

// ---- Times -----------------------------------------------------------------------------------

namespace {

// English units match by their beginning, so "hours" finds "hour". Arabic plurals and duals change
// the word itself, so their forms are listed and compared whole. A month counts as 30 days and a
// year as 365, which makes these times approximate.
std::optional<qint64> unitSeconds(const QString& unit) {
  static const QList<QPair<const char*, qint64>> kEnglish = {
      {"second", 1}, {"minute", 60}, {"hour", 3600}, {"day", 86400}, {"week", 7 * 86400}, {"month", 30 * 86400},
      {"year", 365 * 86400}};
  for (const auto& [word, seconds] : kEnglish) {
    if (unit.startsWith(QLatin1String(word))) return seconds;
  }
  static const QList<QPair<QStringList, qint64>> kArabic = {
      {{"ثانية", "ثانيتين", "ثواني"}, 1},
      {{"دقيقة", "دقيقتين", "دقائق"}, 60},
      {{"ساعة", "ساعتين", "ساعات"}, 3600},
      {{"يوم", "يومين", "أيام"}, 86400},
      {{"اسبوع", "أسبوع", "اسبوعين", "أسبوعين", "أسابيع"}, 7 * 86400},
      {{"شهر", "شهرين", "أشهر"}, 30 * 86400},
      {{"سنة", "سنتين", "سنوات"}, 365 * 86400},
  };
  for (const auto& [words, seconds] : kArabic) {
    if (words.contains(unit)) return seconds;
  }
  return std::nullopt;
}

std::optional<QDateTime> countAgo(const QString& countText, const QString& unit, const QDateTime& now) {
  qint64 count = 1;
  // "a" and "an" keep the count of 1; a number too large for 64 bits fails the conversion and
  // gives no time.
  if (countText != QLatin1String("a") && countText != QLatin1String("an")) {
    bool ok = false;
    count = countText.toLongLong(&ok);
    if (!ok) return std::nullopt;
  }
  const std::optional<qint64> seconds = unitSeconds(unit);
  // Dividing the largest value first shows whether count times seconds times 1000 still fits;
  // multiplying first could already overflow. A count of 0 is refused as well.
  if (count < 1 || !seconds || count > std::numeric_limits<qint64>::max() / 1000 / *seconds) return std::nullopt;
  // "3 hours" goes back 3 * 3600 * 1000 = 10,800,000 milliseconds.
  const QDateTime result = now.addMSecs(-count * *seconds * 1000);
  if (!result.isValid()) return std::nullopt;
  return result;
}

// Dates beyond about 275,000 years either way are no time.
constexpr qint64 kLargestEpochMs = 8'640'000'000'000'000;

}  // namespace

// Both patterns must cover the whole text, so "about 3 hours ago" is not read. The Arabic form
// needs a count in the digits 0 to 9.
std::optional<QDateTime> parseRelativeCreatedAt(const QString& text, const QDateTime& now) {
  const QString lower = lowerTrimmed(text);
  if (lower == QLatin1String("just now") || lower == QLatin1String("now")) return now;
  static const QRegularExpression kEnglish(
      QStringLiteral("^(\\d+|an|a)\\s+((?:second|minute|hour|day|week|month|year)s?)\\s+ago$"));
  if (const auto match = kEnglish.match(lower); match.hasMatch()) return countAgo(match.captured(1), match.captured(2), now);
  static const QRegularExpression kArabic(QStringLiteral("^منذ\\s+([0-9]+)\\s+(\\S+)$"));
  if (const auto match = kArabic.match(lower); match.hasMatch()) return countAgo(match.captured(1), match.captured(2), now);
  return std::nullopt;
}

// Tries relative forms, epoch numbers, ISO forms and then the display patterns, and returns the
// first that fits. Times read from the text come back in local time; a text that fits nothing
// gives no time.
std::optional<QDateTime> parseOrderCreatedAt(const QString& text, const QDateTime& now) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  if (auto relative = parseRelativeCreatedAt(trimmed, now)) return relative;

  static const QRegularExpression kDigits(QStringLiteral("^[0-9]+$"));
  // The length tells the unit: 10 to 12 digits are seconds, more are milliseconds, so 1700000000
  // becomes 1,700,000,000,000 ms. Shorter numbers fall through, which leaves eight digits to the
  // date form below.
  if (kDigits.match(trimmed).hasMatch() && trimmed.size() >= 10) {
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (ok) {
      if (trimmed.size() <= 12 && value > kLargestEpochMs / 1000) return std::nullopt;
      const qint64 ms = trimmed.size() > 12 ? value : value * 1000;
      if (ms > kLargestEpochMs) return std::nullopt;
      return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
    }
  }

  if (auto iso = parseIsoDateTime(trimmed)) return iso->toLocalTime();
  QString withT = trimmed;
  // A date and time separated by a space become ISO once the first space is a T: "2024-05-01
  // 10:30" turns into "2024-05-01T10:30".
  if (const auto space = withT.indexOf(QLatin1Char(' ')); space >= 0) withT[space] = QLatin1Char('T');
  if (auto iso = parseIsoDateTime(withT)) return iso->toLocalTime();
  if (trimmed.size() == 8 && kDigits.match(trimmed).hasMatch()) {  // the basic ISO date form
    const QDate date = QDate::fromString(trimmed, QStringLiteral("yyyyMMdd"));
    // A date without a time means midnight in local time.
    if (date.isValid()) return QDateTime(date, QTime(0, 0));
  }

  // The display patterns, read leniently: one- or two-digit fields, any letter case of AM/PM.
  // Six-digit fractions are read to the millisecond.
  QString loose = trimmed;
  static const QRegularExpression kMicros(QStringLiteral("(\\.\\d{3})\\d{3}$"));
  loose.replace(kMicros, QStringLiteral("\\1"));
  loose.replace(QStringLiteral("am"), QStringLiteral("AM"), Qt::CaseInsensitive);
  loose.replace(QStringLiteral("pm"), QStringLiteral("PM"), Qt::CaseInsensitive);
  // The order settles ambiguous dates because the first valid pattern wins. "3/4/2024 10:00" is 3
  // April since day-first comes earlier, while "4/25/2024 10:00" fails there and is read
  // month-first. After a comma, a time with AM or PM is month-first and one without is day-first.
  static const char* const kPatterns[] = {
      "yyyy-M-d'T'H:m:s",      "yyyy-M-d'T'H:m",      "yyyy-M-d'T'H:m:s.zzz", "yyyy-M-d'T'H:m:s.zzz",
      "yyyy-M-d H:m:s",        "yyyy-M-d H:m",        "yyyy/M/d H:m:s",       "yyyy/M/d H:m",
      "d-M-yyyy H:m:s",        "d-M-yyyy H:m",        "d/M/yyyy H:m:s",       "d/M/yyyy H:m",
      "M/d/yyyy H:m:s",        "M/d/yyyy H:m",        "M/d/yyyy, h:m:s AP",   "M/d/yyyy, h:m AP",
      "M/d/yyyy, h:m:s AP",    "M/d/yyyy, h:m AP",    "d/M/yyyy, H:m:s",      "d/M/yyyy, H:m",
  };
  for (const char* pattern : kPatterns) {
    const QDateTime parsed = QDateTime::fromString(loose, QString::fromLatin1(pattern));
    if (parsed.isValid()) return parsed.toLocalTime();
  }
  return std::nullopt;
}

// The ISO field is preferred, but a blank or unreadable one falls back to the display text instead
// of leaving the order without a time.
std::optional<QDateTime> parseBestOrderCreatedAt(const SellerOrder& order, const QDateTime& now) {
  const QString iso = order.createdAtIso.trimmed();
  if (!iso.isEmpty()) {
    if (auto parsed = parseOrderCreatedAt(iso, now)) return parsed;
  }
  return parseOrderCreatedAt(order.createdAt, now);
}

QString waitingDurationText(std::chrono::milliseconds duration) {
  // A start in the future would give a negative duration, which is shown as zero. Parts of a
  // second are dropped.
  const qint64 total = std::max<qint64>(0, duration.count()) / 1000;
  const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
  // 3,725,000 ms are 3725 seconds and give 01:02:05. Hours do not roll over into days, so 100
  // hours read 100:00:00.
  return two(total / 3600) + QLatin1Char(':') + two(total / 60 % 60) + QLatin1Char(':') + two(total % 60);
}

// ---- Store alert messages --------------------------------------------------------------------

std::int64_t storeAlertHash(const QString& text) {
  // Works through the UTF-16 units and cuts to 31 bits at each step, so the value stays
  // non-negative and the 64-bit product cannot overflow. "ab" gives 97 * 31 + 98 = 3105.
  std::int64_t hash = 0;
  for (const QChar unit : text) hash = (hash * 31 + unit.unicode()) & 0x7fffffff;
  return hash;
}

QString orderAlertAckKey(const QString& orderId, const QString& message) {
  // The key changes with the message, so an acknowledgement belongs to one wording for one order.
  // Order 7 with "ab" gives seller_order_alert_ack.7.3105.2; the length at the end separates texts
  // of different length that share a hash. Changing the hash or this layout would stop earlier
  // keys from matching.
  return QStringLiteral("seller_order_alert_ack.") + orderId + QLatin1Char('.') + QString::number(storeAlertHash(message)) +
         QLatin1Char('.') + QString::number(message.size());
}

// Keeps the order of the list and any repeated ids. Blank ids are skipped, and since the code is
// compared, an order marked "waiting" counts as pending too.
QStringList pendingSellerOrderIds(const std::vector<SellerOrder>& orders) {
  QStringList ids;
  for (const SellerOrder& order : orders) {
    const QString id = order.id.trimmed();
    if (!id.isEmpty() && sellerOrderStatusCode(order.status) == QLatin1String("pending")) ids << id;
  }
  return ids;
}

}  // namespace kivo::seller
