#pragma once

#include "core/navigation/route.h"
#include "features/dashboard/domain/seller/seller_promotion.h"

#include <QString>

#include <optional>

namespace kivo {

// The pages of the seller dashboard, under "/seller", in matching order.
// Built once on first use and shared for the life of the application.
const RouteTable& sellerRoutes();

// What the builders take from the location: the option templates open in pick mode only for the
// query "pick=1"; the product form edits the product of the path's id, else creates one.
bool sellerOptionTemplatesPick(const RouteState& state);
std::optional<QString> sellerProductFormId(const RouteState& state);
// The offer editor edits the promotion the list handed over as the extra value; any other extra
// (or none) opens it empty.
std::optional<SellerPromotionItem> sellerPromotionToEdit(const RouteState& state);

}  // namespace kivo
