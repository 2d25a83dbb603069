/*
 * Turns the raw values of delivery-office data into what the pages show and allow. An order status
 * is normalised and looked up in one table, and that entry decides its label, its colour and which
 * of the row's times is shown, so a new status is added there; the dispatch and role tests are
 * separate and must be extended on their own. Failures are reduced to one line of text by
 * officeDioMessage, which officeErrorText and officeChangeOutcome both build on. The rest formats
 * money, dates, fees and page ranges. Apart from constant tables no state is kept, except in the
 * frame of the coroutine that waits for a change and the reload after it.
 */
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include "core/network/api_exceptions.h"
#include "core/utils/date_forms.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/widgets/widget_theme.h"

#include <algorithm>
#include <cmath>

namespace kivo::office {

namespace {

// Which label, colour and time of a row a status names.
enum class OfficeStatusTime { updated, confirmed, prepStarted, assigned, pickedUp, delivered, cancelled };

struct OfficeStatusEntry {
  const char* status;
  const char* english;  // null: the caller's text unchanged
  const char* arabic;
  QColor colour;        // invalid: the scheme's tertiary
  OfficeStatusTime time;
};

// Returns a pointer into a static table, so it stays valid for the life of the program; null means
// the status is unknown, and each caller picks its own fallback. The names in the table must be
// lower case with single blanks at most, since they are compared with the normalised status: "
// Out_For_Delivery " becomes "out_for_delivery" and matches.
const OfficeStatusEntry* officeStatusEntry(const QString& status) {
  static const OfficeStatusEntry entries[] = {
      {"awaiting_payment", "Awaiting payment", "بانتظار تأكيد الدفع", kOfficeSlate, OfficeStatusTime::updated},
      {"pending", "Pending", "قيد الانتظار", kOfficeSlate, OfficeStatusTime::updated},
      {"confirmed", "Confirmed", "تم التأكيد", kOfficeBlue, OfficeStatusTime::confirmed},
      {"accepted", "Accepted", "تم القبول", kOfficeBlue, OfficeStatusTime::confirmed},
      {"preparing", "Preparing", "قيد التحضير", kOfficeAmber, OfficeStatusTime::prepStarted},
      {"prep_started", nullptr, nullptr, kOfficeAmber, OfficeStatusTime::updated},
      {"assigned_to_delivery", "Waiting delivery", "انتظار عامل التوصيل", QColor(), OfficeStatusTime::assigned},
      {"out_for_delivery", "Out for delivery", "في الطريق للتسليم", QColor(), OfficeStatusTime::assigned},
      {"picked_up", "Picked up", "تم الاستلام", QColor(), OfficeStatusTime::pickedUp},
      {"delivered", "Delivered", "تم التسليم", kOfficeGreen, OfficeStatusTime::delivered},
      {"completed", "Delivered", "تم التسليم", kOfficeGreen, OfficeStatusTime::delivered},
      {"cancelled", "Cancelled", "تم الإلغاء", kOfficeRed, OfficeStatusTime::cancelled},
      {"canceled", nullptr, nullptr, kOfficeRed, OfficeStatusTime::cancelled},
  };
  const QString normalized = normalizeOfficeCompare(status);
  for (const OfficeStatusEntry& entry : entries) {
    if (normalized == QLatin1String(entry.status)) return &entry;
  }
  return nullptr;
}

bool officeStatusIn(const QString& status, std::initializer_list<const char*> names) {
  const QString normalized = normalizeOfficeCompare(status);
  return std::any_of(names.begin(), names.end(), [&](const char* name) { return normalized == QLatin1String(name); });
}

// A template because rows and details are separate types; it needs only isPickup() and status from
// them. An order already on its way stays assignable, which is what permits a reassignment: a
// "picked_up" delivery passes, a "pending" one does not, and a pickup fails whatever its status.
template <typename Order>
bool officeOrderAssignable(const Order& order) {
  if (order.isPickup()) return false;
  if (!isStoreConfirmedForAssignment(order.status)) return false;
  return !isDeliveredStatus(order.status) && !isCancelledStatus(order.status);
}

}  // namespace

bool officeArabic(const QWidget* context) { return prefersArabic(context); }

QString normalizeOfficeCompare(const QString& status) { return status.simplified().toLower(); }

// An unknown status, and one whose entry has no label ("prep_started", "canceled"), comes back
// exactly as passed in, not in its normalised form.
QString officeOrderStatusLabel(const QString& status, bool arabic) {
  const OfficeStatusEntry* entry = officeStatusEntry(status);
  if (!entry || !entry->english) return status;
  return officeText(arabic, entry->english, entry->arabic);
}

// Unknown and "no colour of its own" are different cases: an unknown status is slate, while a
// known one with an invalid QColor, such as "picked_up", takes the scheme's secondary colour.
KivoColor officeOrderStatusColor(const QString& status) {
  const OfficeStatusEntry* entry = officeStatusEntry(status);
  if (!entry) return KivoColor::fixed(kOfficeSlate);
  return entry->colour.isValid() ? KivoColor::fixed(entry->colour) : KivoColor::secondary();
}

QString officeOrderStatusTimeLabel(const DeliveryOfficeOrderRow& row, bool arabic) {
  const OfficeStatusEntry* entry = officeStatusEntry(row.status);
  const OfficeStatusTime kind = entry ? entry->time : OfficeStatusTime::updated;
  QString label;
  // Points into the row rather than copying; the cases below that have a time of their own repoint
  // it. "Updated" and "Confirmed" keep this default, the time of the last status change.
  const QString* time = &row.statusUpdatedAt;
  switch (kind) {
    case OfficeStatusTime::updated: label = officeText(arabic, "Updated", "آخر تحديث"); break;
    case OfficeStatusTime::confirmed: label = officeText(arabic, "Confirmed", "تم التأكيد"); break;
    case OfficeStatusTime::prepStarted:
      label = officeText(arabic, "Prep started", "بدأ التحضير");
      time = &row.prepStartedAt;
      break;
    case OfficeStatusTime::assigned:
      label = officeText(arabic, "Assigned", "تم التسكين");
      time = &row.assignedAt;
      break;
    case OfficeStatusTime::pickedUp:
      // The only pickup-related time a row carries.
      label = officeText(arabic, "Picked up", "تم الاستلام");
      time = &row.acceptedAt;
      break;
    case OfficeStatusTime::delivered:
      label = officeText(arabic, "Delivered", "تم التنفيذ");
      time = &row.deliveredAt;
      break;
    case OfficeStatusTime::cancelled:
      label = officeText(arabic, "Cancelled", "تم الإلغاء");
      time = &row.cancelledAt;
      break;
  }
  // Tested before the label is joined, so that a missing time never leaves a bare "Assigned: " on
  // the page. The ": " put in below is the separator isolateOfficeValue looks for.
  if (time->trimmed().isEmpty()) return QString();
  return label + QStringLiteral(": ") + formatOfficeIsoDate(*time, arabic);
}

// Kept apart from the order statuses because the same word reads differently here: a "confirmed"
// settlement has another Arabic label than a "confirmed" order. A status outside the table is
// returned unchanged.
QString officeSettlementStatusLabel(const QString& status, bool arabic) {
  struct Entry {
    const char* status;
    const char* english;
    const char* arabic;
  };
  static const Entry entries[] = {
      {"declared", "Declared", "تم الإقرار"},
      {"submitted", "Submitted", "مرفوع"},
      {"submitted_to_supervisor", "Waiting supervisor", "بانتظار المشرف"},
      {"supervisor_received", "Received by supervisor", "استلمها المشرف"},
      {"submitted_to_manager", "Waiting manager", "بانتظار المدير"},
      {"confirmed", "Confirmed", "تم الاستلام"},
      {"rejected", "Rejected", "مرفوض"},
  };
  const QString normalized = normalizeOfficeCompare(status);
  for (const Entry& entry : entries) {
    if (normalized == QLatin1String(entry.status)) return officeText(arabic, entry.english, entry.arabic);
  }
  return status;
}

QString officeFulfillmentLabel(const QString& fulfillmentType, bool arabic) {
  return isPickupFulfillment(fulfillmentType) ? officeText(arabic, "Store pickup", "استلام من المكان")
                                              : officeText(arabic, "Delivery", "توصيل");
}

QString officePrepLabel(std::optional<std::int64_t> minutes, bool arabic) {
  if (!minutes || *minutes < 1) return QStringLiteral("-");
  return QString::number(*minutes) + officeText(arabic, " min", " دقيقة");
}

bool isCancelledStatus(const QString& status) { return officeStatusIn(status, {"cancelled", "canceled"}); }

bool isDeliveredStatus(const QString& status) { return officeStatusIn(status, {"delivered", "completed"}); }

bool isStoreConfirmedForAssignment(const QString& status) {
  return officeStatusIn(status, {"confirmed", "accepted", "preparing", "prep_started", "assigned_to_delivery",
                                 "out_for_delivery", "picked_up"});
}

// Neither status is in the list of isStoreConfirmedForAssignment, so an order is never confirmable
// and assignable at once; keep the two lists disjoint.
bool isOfficeConfirmableStatus(const QString& status) {
  const QString folded = status.trimmed().toLower();
  return folded == u"pending" || folded == u"awaiting_payment";
}

bool canAssignOfficeOrder(const DeliveryOfficeOrderRow& order) { return officeOrderAssignable(order); }

bool canAssignOfficeOrder(const DeliveryOfficeOrderDetails& order) { return officeOrderAssignable(order); }

// A signed-out user, or one without an office context, is refused before the context is read.
bool officeUserMayAssign(const std::optional<AppUser>& user) {
  if (!user || !user->deliveryOfficeContext) return false;
  const DeliveryOfficeContext& context = *user->deliveryOfficeContext;
  return context.isManager() || context.isSupervisor() || context.isCustomerService();
}

bool officeUserMayConfirm(const std::optional<AppUser>& user) {
  return user && user->deliveryOfficeContext && user->deliveryOfficeContext->isManager();
}

QString officeMoney(double amount) { return formatFixedDecimals(amount, 2) + QStringLiteral(" EGP"); }

QString formatOfficeIsoDate(const QString& text, bool arabic) {
  // A blank around the text is no ISO-8601 time: such a text is shown as it came.
  if (text.trimmed() != text) return text;
  const std::optional<QDateTime> moment = parseIsoDateTime(text);
  if (!moment) return text;
  // The conversion changes only how the moment is shown: 12:05Z reads 14:05 where local time is
  // two hours ahead of UTC.
  const QDateTime local = moment->toLocalTime();
  return local.toString(arabic ? QStringLiteral("yyyy/MM/dd - HH:mm") : QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Splits after the first colon followed by a blank, so the colon inside a clock time does not
// count: in "Assigned: 2025/03/09 - 14:05" the label keeps its first ten characters and the whole
// date goes to latinRun.
QString isolateOfficeValue(const QString& text, bool arabic) {
  if (!arabic || text.isEmpty()) return text;
  const qsizetype colon = text.indexOf(QStringLiteral(": "));
  if (colon < 0) return latinRun(text);
  return text.left(colon + 2) + latinRun(text.mid(colon + 2));
}

QString officeServerErrorText(bool arabic) {
  return officeText(arabic, "Server error.", "حدث خطأ في الخادم أثناء تنفيذ العملية.");
}

QString officeDioMessage(const HttpClientException& error, bool arabic) {
  const QString fallback = officeServerErrorText(arabic);
  const HttpResponse* response = error.response();
  // No reply at all (a lost connection, say) and a reply whose body is not a JSON object both end
  // here, before any field is looked up.
  if (!response || !response->data.is_object()) return fallback;
  const Json& body = response->data;
  if (const auto errors = body.find("errors"); errors != body.end() && errors->is_object()) {
    // The reply's own order: the field the service named first speaks first.
    for (const auto& [field, value] : errors->items()) {
      // Only the first entry of each list is considered: with errors {"fee": [" ", "Too low"],
      // "driver": ["Busy"]} the blank entry moves the search on to the next field and the result
      // is "Busy".
      if (!value.is_array() || value.empty()) continue;
      const QString first = json::toText(value.front()).trimmed();
      if (!first.isEmpty()) return first;
    }
  }
  const QString message = json::readTrimmedText(body, "message");
  // The comparison ignores case, so "Server Error" also gives way to the more specific "error"
  // text.
  if (!message.isEmpty() && message.toLower() != u"server error") return message;
  const QString reason = json::readTrimmedText(body, "error");
  if (!reason.isEmpty()) return reason;
  return fallback;
}

QString officeErrorText(std::exception_ptr error, bool arabic) {
  // std::rethrow_exception must not be given a null pointer; a null error falls through to the
  // general text. Rethrowing is how the stored exception's type is found.
  if (error) {
    try {
      std::rethrow_exception(error);
    } catch (const HttpClientException& failure) {
      return officeDioMessage(failure, arabic);
    } catch (...) {
      // Anything else (a reply that cannot be read, a refused id) has no text for users.
    }
  }
  return officeText(arabic, "An unexpected error occurred.", "حصل خطأ غير متوقع.");
}

// The parameters are taken by value because the coroutine's frame must own them across its
// suspensions; references could dangle by the time it resumes.
QCoro::Task<std::optional<QString>> officeChangeOutcome(QPointer<QObject> owner, QCoro::Task<void> request,
                                                        std::function<QCoro::Task<void>()> reload, QString successText,
                                                        bool arabic) {
  QString message = successText;
  bool sent = false;
  try {
    co_await std::move(request);
    sent = true;
  } catch (const HttpClientException& error) {
    message = officeDioMessage(error, arabic);
  }
  // The page may be destroyed while the request is awaited, and the reload belongs to that page,
  // so the owner is tested before it is called and again once it has ended.
  if (!owner) co_return std::nullopt;
  if (sent && reload) {
    try {
      co_await reload();
    } catch (const HttpClientException& error) {
      message = officeDioMessage(error, arabic);
    }
    if (!owner) co_return std::nullopt;
  }
  co_return message;
}

QString officeFeePrefill(double fee) {
  // Written as a negated comparison so that NaN, for which every ordering comparison is false,
  // also gives an empty field.
  if (!(fee > 0) || !std::isfinite(fee)) return QString();
  // The upper bound keeps the cast within the range of qint64, where an out-of-range conversion
  // would be undefined; larger whole fees take the two-decimal form.
  if (fee == std::floor(fee) && fee < 1e15) return QString::number(static_cast<qint64>(fee));
  return formatFixedDecimals(fee, 2);
}

std::optional<double> readOfficeFee(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return json::parseDecimalNumber(trimmed);
}

// A blank or unreadable text counts as 0 and raises no warning. 14.99 warns, 15 does not.
bool isLowOfficeFee(const QString& text) {
  const double fee = readOfficeFee(text).value_or(0);
  return fee > 0 && fee < 15;
}

int officePageCount(qsizetype items) {
  if (items <= 0) return 1;
  // Rounds up: 41 items give (41 + 19) / 20 = 3 pages, 40 give 59 / 20 = 2. The clamp runs in
  // qsizetype, before the narrowing to int.
  return int(std::clamp<qsizetype>((items + kOfficePageSize - 1) / kOfficePageSize, 1, 999999));
}

// Pages count from 1: page 3 of 45 items starts at 2 * 20 + 1 = 41 and ends at min(60, 45) = 45.
// The page is not clamped here, so the caller must keep it within officePageCount.
QString officePagerRangeText(int page, qsizetype total, bool arabic) {
  const qsizetype first = total > 0 ? qsizetype(page - 1) * kOfficePageSize + 1 : 0;
  const qsizetype last = total > 0 ? std::min<qsizetype>(qsizetype(page) * kOfficePageSize, total) : 0;
  const QString range = QString::number(first) + QLatin1Char('-') + QString::number(last);
  return arabic ? QStringLiteral("عرض ") + range + QStringLiteral(" من أصل ") + QString::number(total)
                : QStringLiteral("Showing ") + range + QStringLiteral(" of ") + QString::number(total);
}

}  // namespace kivo::office
