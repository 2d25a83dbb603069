#pragma once

#include "features/customer/domain/customer_cart_payload.h"
#include "features/customer/domain/product_option_group.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

// The service actions that the product tile and the product page share.
namespace kivo {

class KivoHttpClient;

// One unit into the active group-order room when there is one, else into the personal cart; the
// answer's lines go to CartStore (every badge follows), also when the caller has gone meanwhile.
QCoro::Task<CustomerCartPayload> addToActiveCart(KivoHttpClient* http, std::int64_t productId,
                                                 std::vector<CartSelectionInput> selections, std::optional<double> weight);

// "Added "<name>" to group order (<code>)" / "تمت إضافة "<name>" للطلب الجماعي (<code>)".
QString addedToGroupOrderText(const QString& name, const QString& code, bool arabic);

// Unmarks a favourite on the service: its favourite id from FavoritesStore, else from the
// service's list (which then replaces the store's map); no request when none is found. The
// product leaves FavoritesStore either way.
QCoro::Task<void> removeFavoriteOnService(KivoHttpClient* http, std::int64_t productId);

}  // namespace kivo
