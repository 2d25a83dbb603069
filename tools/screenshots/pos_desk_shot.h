#pragma once

// A point-of-sale desk of the screenshot programs' hub, drawn in a 1440x960 window of one look.

#include "screenshot_setup.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_drivers.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/seller_pos_desk_page.h"

#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace kivo {

// The desk's picture, taken once it is drawn; `more` then works on the window while it is shown.
inline QPixmap posDeskShot(LocalHubClient& hub, PosDeliveryDriverList& drivers, SellerPosWorkspaceMode workspace,
                           const screenshots::Look& look, const std::function<void(QWidget&)>& more = {}) {
  QWidget window;
  applyTheme(&window, look.theme, look.locale);
  window.setLocale(look.locale);
  window.resize(1440, 960);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  PosDeskDeps deps;
  deps.hub = &hub;
  deps.drivers = &drivers;
  layout->addWidget(new SellerPosDeskPage(workspace, deps, &window));
  window.show();
  QTest::qWait(500);
  const QPixmap picture = window.grab();
  if (more) more(window);
  return picture;
}

}  // namespace kivo
