#pragma once

#include "features/customer/domain/selected_product_option_group.h"

#include <QString>

#include <vector>

namespace kivo {

struct LocalPosOrderItem;
struct SellerOrderItem;

// The one definition of the option and note texts of order lines, used by the stored lines, the
// receipts and the section tickets.

// Per group the trimmed labels of its values (blanks dropped) joined with ", ", prefixed by the
// trimmed group name and ": " when the name is not blank; a group without labels gives nothing;
// groups joined with " | ". Quantities and prices do not appear.
QString selectedOptionsDisplaySummary(const std::vector<SelectedProductOptionGroup>& groups);
// The options text of a point-of-sale line; the stored summary, trimmed, when the groups give none.
QString localPosOrderItemSelectedOptionsText(const LocalPosOrderItem& line);
// The options text of an online order line.
QString sellerOrderItemSelectedOptionsOnlyText(const SellerOrderItem& item);
// The options text labelled "Options:" / "الإعدادات:" for a section ticket (not twice); "" for a
// blank text.
QString formatSectionTicketOptionsText(const QString& text, bool isArabic);
// "Note: " / "ملاحظة: " and the line's note trimmed; "" when the note is blank.
QString sellerOrderItemNoteText(bool isArabic, const SellerOrderItem& item);

}  // namespace kivo
