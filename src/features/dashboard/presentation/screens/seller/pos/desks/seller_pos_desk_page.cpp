/*
 * Builds the page around one seller workspace: either a desk (active orders, delivery or cash)
 * under a row of shortcut chips, or the device settings view. The builder function at the end
 * takes what the page needs from the seller's state, including driver loading and printing, and
 * the page passes it on to the view it creates. Orders flow one way: the local store's feed
 * signals a change, refresh() reads the hub's snapshot and hands its orders to the desk that
 * exists. The workspace is fixed for the life of a page, while a language change rebuilds the
 * whole frame.
 */
#include "features/dashboard/presentation/screens/seller/pos/desks/seller_pos_desk_page.h"

#include "core/navigation/screen_navigator.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_feed.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_active_orders_desk.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_cash_desk.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_desk.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_hub_dialogs.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_device_settings_view.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_drivers.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_state.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_pos_order_printer.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Decides which half of buildFrame() runs. The workspaces named here get the chip row and a desk;
// the others get the device settings view without chips.
bool isDeskWorkspace(SellerPosWorkspaceMode workspace) {
  return workspace == SellerPosWorkspaceMode::deliveryDesk || workspace == SellerPosWorkspaceMode::cashDesk ||
         workspace == SellerPosWorkspaceMode::activeOrders;
}

}  // namespace

// Chip order matters: the constructor relabels the device mode chip by its index, 4, so a chip
// added before it means changing that index too. The workspace decides which chip loses its route,
// while the preferred mode only appears in the device mode label.
QList<SellerPosDeskPage::DeskChip> SellerPosDeskPage::deskChips(SellerPosWorkspaceMode workspace,
                                                                SellerPosWorkspaceMode preferred, bool arabic) {
  // An empty route marks the desk already on screen. On the cash desk, for example, the cash chip
  // gets no route, and buildFrame() therefore gives it no tap action.
  const auto routeUnless = [workspace](SellerPosWorkspaceMode own) {
    return workspace == own ? QString() : sellerPosWorkspaceModeRoute(own);
  };
  return {
      {QStringLiteral("cashier"), QColor(0x6B, 0x72, 0x80), QStringLiteral("point_of_sale"),
       bilingualText(arabic, "Cashier", "الكاشير"), QStringLiteral("/seller/pos")},
      {QStringLiteral("deliveryDesk"), QColor(0x00, 0x69, 0x5C), QStringLiteral("delivery_dining"),
       bilingualText(arabic, "Delivery desk", "مكتب التوصيل"), routeUnless(SellerPosWorkspaceMode::deliveryDesk)},
      {QStringLiteral("cashDesk"), QColor(0xAD, 0x14, 0x57), QStringLiteral("payments"),
       bilingualText(arabic, "Cash confirm", "تأكيد الفلوس"), routeUnless(SellerPosWorkspaceMode::cashDesk)},
      {QStringLiteral("activeOrders"), QColor(0xC6, 0x28, 0x28), QStringLiteral("receipt_long"),
       bilingualText(arabic, "Active orders", "الأوردرات الحالية"), routeUnless(SellerPosWorkspaceMode::activeOrders)},
      // Opens the mode dialog (no route of its own).
      {QStringLiteral("deviceMode"), QColor(0x45, 0x5A, 0x64), QStringLiteral("devices"),
       bilingualText(arabic, "Device mode", "نوع الجهاز") + QStringLiteral(": ") +
           sellerPosWorkspaceModeLabel(preferred, arabic),
       QString()},
      {QStringLiteral("deviceSettings"), QColor(0x54, 0x6E, 0x7A), QStringLiteral("settings_ethernet"),
       bilingualText(arabic, "Device settings", "إعدادات الجهاز"), QStringLiteral("/seller/pos/device-settings")},
  };
}

// The cashier mode leaves the switch and shares its title with any value not listed.
QString SellerPosDeskPage::deskTitle(SellerPosWorkspaceMode workspace, bool arabic) {
  switch (workspace) {
    case SellerPosWorkspaceMode::deliveryDesk:
      return bilingualText(arabic, "Delivery desk", "مكتب التوصيل");
    case SellerPosWorkspaceMode::cashDesk:
      return bilingualText(arabic, "Cash confirmation", "تأكيد دفع الفلوس");
    case SellerPosWorkspaceMode::activeOrders:
      return bilingualText(arabic, "Active orders", "الأوردرات الحالية");
    case SellerPosWorkspaceMode::deviceSettings:
      return bilingualText(arabic, "Device settings", "إعدادات الجهاز");
    case SellerPosWorkspaceMode::pos:
      break;
  }
  return bilingualText(arabic, "Cashier", "الكاشير");
}

QString SellerPosDeskPage::deskSubtitle(SellerPosWorkspaceMode workspace, bool arabic) {
  if (workspace == SellerPosWorkspaceMode::deviceSettings) {
    return bilingualText(arabic, "Manage device mode, local network, and printing",
                        "إدارة وضع الجهاز والشبكة المحلية والطباعة");
  }
  return bilingualText(arabic, "Local in-store workspace for synced cashier follow-up",
                      "شاشة محلية للمزامنة والمتابعة داخل المحل");
}

SellerPosDeskPage::SellerPosDeskPage(SellerPosWorkspaceMode workspace, PosDeskDeps deps, QWidget* parent)
    : QWidget(parent), m_workspace(workspace), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerPosDeskPage"));
  // The fallback must be in place before the dependencies are handed to the desk actions and
  // before the frame is built. It looks the navigator up at the moment of use, so the page need
  // not be inside one yet.
  if (!m_deps.goToRoute) {
    m_deps.goToRoute = [this](const QString& route) {
      if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(route);
    };
  }
  // Created ahead of buildFrame(), because each desk takes this object in its constructor. It
  // survives rebuilds of the frame.
  m_actions = new PosDeskActions(this, m_deps);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Needs the layout set just above, since the frame is added to it.
  buildFrame();
  if (LocalHubClient* hub = m_deps.hub) {
    // With the page as context, the connection ends when the page is destroyed.
    connect(hub, &LocalHubClient::changed, this, [this] {
      // The device mode may have changed: only the chip row tells it.
      if (m_chips.size() > 4 && m_deps.hub) {
        // Rebuilds the chip list just to take the new label, so the wording has a single source.
        // The settings page has no chips, hence the size test before index 4.
        m_chips[4]->setLabel(deskChips(m_workspace, m_deps.hub->workspaceMode(), posIsArabic(this))[4].label);
      }
    });
    // Store changes drive refresh(). When the hub has no store at this moment, no connection is
    // made and the orders shown are those read while building the frame.
    if (SellerPosLocalStore* store = hub->store()) {
      connect(&store->feed(), &SellerPosSnapshotFeed::changed, this, &SellerPosDeskPage::refresh);
    }
  }
}

// Packs what the device dialogs need. The path callback captures the workspace by value and so
// does not depend on the page. The route callback may be the fallback that captures the page,
// which is why the mode dialog checks that its screen still exists before calling it.
PosDeviceDialogDeps SellerPosDeskPage::deviceDialogDeps() const {
  PosDeviceDialogDeps deps;
  deps.hub = m_deps.hub;
  deps.currentPath = [workspace = m_workspace] { return sellerPosWorkspaceModeRoute(workspace); };
  deps.goToRoute = m_deps.goToRoute;
  return deps;
}

void SellerPosDeskPage::goTo(const QString& route) {
  if (m_deps.goToRoute) m_deps.goToRoute(route);
}

// Builds everything visible from scratch, both at construction and after a language change,
// because titles and chip labels are fixed when they are created.
void SellerPosDeskPage::buildFrame() {
  const bool arabic = posIsArabic(this);
  m_builtLanguage = arabic ? QStringLiteral("ar") : QStringLiteral("en");
  // Deletion is deferred, so a rebuild started from an event handler does not destroy widgets
  // still in use further up the call stack.
  if (m_frame) m_frame->deleteLater();
  // These pointers lead into the old frame. They are cleared before the new one is built, so
  // refresh() and the chip relabelling cannot reach widgets about to be deleted.
  m_chips.clear();
  m_activeDesk = nullptr;
  m_deliveryDesk = nullptr;
  m_cashDesk = nullptr;
  m_deviceSettings = nullptr;

  m_body = new QWidget;
  m_body->setObjectName(QStringLiteral("sellerPosDeskBody"));
  auto* column = new QVBoxLayout(m_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  if (isDeskWorkspace(m_workspace)) {
    // Without a hub there is no stored mode to read, so the chip names the cashier mode.
    const SellerPosWorkspaceMode preferred = m_deps.hub ? m_deps.hub->workspaceMode() : SellerPosWorkspaceMode::pos;
    QList<QWidget*> chipWidgets;
    for (const DeskChip& chip : deskChips(m_workspace, preferred, arabic)) {
      std::function<void()> onTap;
      // A chip without a route stays without an action, except the device mode chip, which opens
      // its dialog when there is a hub to save to.
      if (!chip.route.isEmpty()) {
        onTap = [this, route = chip.route] { goTo(route); };
      } else if (chip.key == QLatin1String("deviceMode") && m_deps.hub) {
        onTap = [this] { runDetached(showDeviceWorkspaceModeDialog(this, deviceDialogDeps())); };
      }
      auto* widget = new PosActionChip(chip.color, chip.icon, chip.label, std::move(onTap), m_body);
      widget->setObjectName(QStringLiteral("posDeskChip_") + chip.key);
      widget->setMinimumWidth(widget->sizeHint().width() + 6);  // room for the bold label's overhang
      // Appended in the order of deskChips(), which keeps index 4 the same in both lists.
      m_chips << widget;
      chipWidgets << widget;
    }
    column->addWidget(makeDeskWrapRow(chipWidgets, m_body));
    QWidget* view = nullptr;
    switch (m_workspace) {
      case SellerPosWorkspaceMode::activeOrders:
        view = m_activeDesk = new PosActiveOrdersDesk(m_actions, m_body);
        break;
      case SellerPosWorkspaceMode::deliveryDesk:
        view = m_deliveryDesk = new PosDeliveryDesk(m_actions, m_body);
        break;
      // The cash desk can be the default because isDeskWorkspace() has already let only three
      // workspaces in and the other two have their own cases.
      default:
        view = m_cashDesk = new PosCashDesk(m_actions, m_body);
        break;
    }
    column->addWidget(view, 1);
  } else {
    PosDeviceSettingsDeps settings;
    settings.hub = m_deps.hub;
    settings.clock = m_deps.clock;
    settings.goToRoute = [this](const QString& route) { goTo(route); };
    // The printer screens open on top of the page, so going back returns here.
    settings.pushRoute = [this](const QString& route) {
      if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(route);
    };
    // Both dialogs work on the hub, so without one these callbacks stay empty.
    if (m_deps.hub) {
      settings.showWorkspaceModeDialog = [this] { runDetached(showDeviceWorkspaceModeDialog(this, deviceDialogDeps())); };
      settings.showHubConfigDialog = [this] { runDetached(showHubConfigDialog(this, deviceDialogDeps())); };
    }
    m_deviceSettings = new PosDeviceSettingsView(std::move(settings), m_body);
    column->addWidget(m_deviceSettings, 1);
  }

  DashboardPage::Options options;
  options.title = deskTitle(m_workspace, arabic);
  options.subtitle = deskSubtitle(m_workspace, arabic);
  options.headerInCard = true;
  options.showBackButton = true;
  options.body = m_body;
  options.maxWidth = 1400;
  options.scrollable = false;
  options.path = sellerPosWorkspaceModeRoute(m_workspace);
  m_frame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_frame);
  // A newly built desk has no orders yet; this fills it at once instead of waiting for the next
  // store change.
  refresh();
}

// Safe to call at any time after the frame exists: at most one desk pointer is set, and on the
// settings page none is. No hub or no snapshot gives an empty list, which is still passed on, so
// the desk does not keep old orders.
void SellerPosDeskPage::refresh() {
  const std::optional<SellerPosSnapshot> snapshot = m_deps.hub ? m_deps.hub->snapshot() : std::nullopt;
  const std::vector<LocalPosOrder> orders = snapshot ? snapshot->orders : std::vector<LocalPosOrder>{};
  if (m_activeDesk) m_activeDesk->showOrders(orders);
  if (m_deliveryDesk) m_deliveryDesk->showOrders(orders);
  if (m_cashDesk) m_cashDesk->showOrders(orders);
}

void SellerPosDeskPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange && event->type() != QEvent::LanguageChange) return;
  const QString language = posIsArabic(this) ? QStringLiteral("ar") : QStringLiteral("en");
  // The events can arrive without a real change, such as a switch between two English locales, or
  // one after the other for the same change. Comparing with the language last built avoids a
  // needless rebuild, which would discard the state of the desk's widgets.
  if (language != m_builtLanguage) buildFrame();
}

// Connects the seller's state to a new page. The driver list is looked up by seller id, and the
// fetch and reload callbacks are set again on every call.
SellerPosDeskPage* buildSellerPosDeskPage(SellerPosState& state, QString signedInUserId,
                                          std::function<void(const QString&)> goToRoute, QWidget* parent) {
  PosDeliveryDriverList& drivers = PosDeliveryDriverList::forSeller(state.sellerId());
  if (KivoHttpClient* http = state.http()) {
    // Through the state's client, for as long as the state (and its page) lives.
    drivers.setFetch(
        [http]() -> QCoro::Task<std::vector<SellerInternalDriver>> {
          SellerPortalRepository repository(*http);
          co_return co_await repository.fetchDeliveryDrivers();
        },
        &state);
  }
  // The hub keeps this callback, possibly longer than the driver list exists, so the list is held
  // weakly and a late reload does nothing.
  QPointer<PosDeliveryDriverList> list(&drivers);
  state.hub().setDeliveryDriversReload([list] {
    if (list) list->reloadDetached();
  });

  PosDeskDeps deps;
  deps.hub = &state.hub();
  deps.drivers = &drivers;
  deps.clock = &state.time();
  deps.goToRoute = std::move(goToRoute);
  // The printer reads the products of the moment of printing, for the sections.
  QPointer<SellerPosState> source(&state);
  const QString sellerId = state.sellerId();
  // A function that makes print functions: the outer call fixes whether just the sections are
  // printed, and the inner one runs for each order.
  const auto printer = [source, sellerId, signedInUserId](bool sectionsOnly) {
    return [source, sellerId, signedInUserId, sectionsOnly](LocalPosOrder order) -> QCoro::Task<void> {
      // The page's callbacks hold the state weakly; once it is gone, a print request ends without
      // printing.
      if (!source) co_return;
      // A printer is made per order, so language and HTTP client are those of the moment of
      // printing, not of when the page was built.
      SellerPosOrderPrinter printer(SellerPrintingContext{source->isArabic(), source->http(), &source->time()}, sellerId,
                                    signedInUserId);
      printer.setProducts(source->products());
      if (sectionsOnly) {
        co_await printer.printOrderSectionsOnly(order);
      } else {
        co_await printer.printOrder(order);
      }
    };
  };
  deps.printOrder = printer(false);
  deps.printOrderSectionsOnly = printer(true);
  // The state's mode at this moment decides which workspace the page shows. A later mode change
  // relabels the chip but does not turn this page into another desk.
  return new SellerPosDeskPage(state.workspaceMode(), std::move(deps), parent);
}

}  // namespace kivo
