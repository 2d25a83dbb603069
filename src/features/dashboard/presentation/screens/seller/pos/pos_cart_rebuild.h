#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_cart_item.h"
#include "features/dashboard/domain/seller/pos/pos_local_product.h"

#include <vector>

namespace kivo {

// The cart lines, in line order, held to the stock of `products`: one product's lines share its
// stock, earlier lines first; a line whose product is gone or has no units left is dropped, and a
// kept line keeps everything but its quantity. Lines of 2 and 3 at a stock of 3 become 2 and 1.
std::vector<LocalPosCartItem> rebuildPosCartAgainstProducts(const std::vector<PosLocalProduct>& products,
                                                            const std::vector<LocalPosCartItem>& lines);

}  // namespace kivo
