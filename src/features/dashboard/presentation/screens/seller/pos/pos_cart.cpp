#include "features/dashboard/presentation/screens/seller/pos/pos_cart.h"

#include <utility>

namespace kivo {

SellerPosCart::SellerPosCart(QObject* parent) : QObject(parent) {}

SellerPosCart::~SellerPosCart() = default;

void SellerPosCart::setHooks(SellerPosCartHooks hooks) { m_hooks = std::move(hooks); }

}  // namespace kivo
