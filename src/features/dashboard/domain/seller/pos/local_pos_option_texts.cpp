#include "features/dashboard/domain/seller/pos/local_pos_option_texts.h"

#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/domain/seller/seller_order_item.h"

#include <QStringList>

namespace kivo {

QString selectedOptionsDisplaySummary(const std::vector<SelectedProductOptionGroup>& groups) {
  QStringList groupTexts;
  for (const SelectedProductOptionGroup& group : groups) {
    QStringList labels;
    for (const SelectedProductOptionValue& value : group.values) {
      const QString label = value.label.trimmed();
      if (!label.isEmpty()) labels.append(label);
    }
    const QString joined = labels.join(QStringLiteral(", "));
    if (joined.isEmpty()) continue;
    const QString name = group.groupName.trimmed();
    groupTexts.append(name.isEmpty() ? joined : name + QStringLiteral(": ") + joined);
  }
  return groupTexts.join(QStringLiteral(" | "));
}

QString localPosOrderItemSelectedOptionsText(const LocalPosOrderItem& line) {
  const QString fromGroups = selectedOptionsDisplaySummary(line.selectedOptions);
  return fromGroups.isEmpty() ? line.selectedSummary.trimmed() : fromGroups;
}

QString sellerOrderItemSelectedOptionsOnlyText(const SellerOrderItem& item) {
  return selectedOptionsDisplaySummary(item.selectedOptions);
}

QString formatSectionTicketOptionsText(const QString& text, bool isArabic) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {};
  const QString label = isArabic ? QStringLiteral("الإعدادات:") : QStringLiteral("Options:");
  if (trimmed.startsWith(label)) return trimmed;
  return label + u' ' + trimmed;
}

QString sellerOrderItemNoteText(bool isArabic, const SellerOrderItem& item) {
  const QString note = item.notes.trimmed();
  if (note.isEmpty()) return {};
  return (isArabic ? QStringLiteral("ملاحظة") : QStringLiteral("Note")) + QStringLiteral(": ") + note;
}

}  // namespace kivo
