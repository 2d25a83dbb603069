#pragma once

// The order page in a window of its own, as the order page tests open it.

#include "core/navigation/screen_navigator.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_info_screen.h"
#include "support/recording_navigator.h"

#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace kivo::test {

// Replaces `window` with a new one of `width` x 900 showing the page of `id` under `navigator`.
inline AdminOrderInfoScreen* showAdminOrderPage(std::unique_ptr<QWidget>& window, RecordingNavigator* navigator, const QString& id,
                                                AdminScreenDeps deps, int width) {
  window = std::make_unique<QWidget>();
  ScreenNavigator::attach(window.get(), navigator);
  auto* layout = new QVBoxLayout(window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  auto* page = new AdminOrderInfoScreen(id, std::move(deps), window.get());
  layout->addWidget(page);
  window->resize(width, 900);
  window->show();
  return page;
}

}  // namespace kivo::test
