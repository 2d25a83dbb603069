#pragma once

// What the tests of the seller's home, delivery operations and cash remittances share: the
// signed-in users and the texts a screen shows.

#include "features/auth/domain/app_user.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"

#include <QLabel>
#include <QMap>
#include <QStringList>

namespace kivo::test {

inline AppUser deskOwner() {
  AppUser user;
  user.id = QStringLiteral("9");
  user.roles = {QStringLiteral("seller")};
  user.isSellerActive = true;
  user.sellerContext = SellerContext{true, {}};
  return user;
}

inline AppUser deskStaff(QMap<QString, bool> granted) {
  AppUser user;
  user.id = QStringLiteral("10");
  user.roles = {QStringLiteral("seller_staff")};
  user.isSellerActive = true;
  user.sellerContext = SellerContext{false, std::move(granted)};
  return user;
}

// The texts of the visible labels under `root`, in widget order.
inline QStringList shownTexts(const QWidget* root) {
  QStringList texts;
  for (QLabel* label : root->findChildren<QLabel*>()) {
    if (label->isVisible() && !label->text().isEmpty()) texts << label->text();
  }
  return texts;
}

}  // namespace kivo::test
