/*
 * Turns an order status code into its Arabic or English text by searching a fixed table.
 */
#include "core/l10n/order_status_labels.h"

namespace kivo {

QString orderStatusText(const QString& status, bool arabic) {
  struct Label {
    const char* code;
    const char* english;
    const char* arabic;
  };
  static constexpr Label kLabels[] = {
      {"awaiting_payment", "Awaiting payment", "بانتظار تأكيد الدفع"},
      {"pending", "Pending", "قيد الانتظار"},
      {"confirmed", "Confirmed", "تم التأكيد"},
      {"preparing", "Preparing", "قيد التحضير"},
      {"assigned_to_delivery", "Waiting delivery", "انتظار عامل التوصيل"},
      {"picked_up", "Picked up", "تم الاستلام"},
      {"out_for_delivery", "Out for delivery", "في الطريق للتسليم"},
      {"delivered", "Delivered", "تم التسليم"},
      {"cancelled", "Cancelled", "تم الإلغاء"},
  };
  // The lower-cased copy serves the comparison only: "PICKED_UP" gives "Picked up", while an
  // unknown "On_Hold" comes back with its capitals.
  const QString code = status.toLower();
  for (const Label& label : kLabels) {
    // The codes are plain ASCII, so a Latin-1 comparison is enough; the Arabic texts are UTF-8 and
    // would be garbled if read that way.
    if (code == QLatin1String(label.code)) return QString::fromUtf8(arabic ? label.arabic : label.english);
  }
  return status;
}

}  // namespace kivo
