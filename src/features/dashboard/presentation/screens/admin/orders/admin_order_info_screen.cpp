/*
 * Shows one order to an admin: a header with action buttons and facts, then timeline, activity,
 * reviews, map and items, under a page frame with back and delete buttons. The first show builds
 * the frame and starts a load; results land in members such as m_lastDetails, m_lastFailed and the
 * busy flags, and render() then rebuilds the whole body from them. The tracking object works
 * beside this, feeding courier positions and newer records back through hooks and signals, while
 * the map section is carried from one body to the next. Actions, item edits and deletion run as
 * detached coroutines, which hold a QPointer to the screen and test it after an await before
 * touching members again.
 */
#include "features/dashboard/presentation/screens/admin/orders/admin_order_info_screen.h"

#include "core/errors/format_app_error.h"
#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/network/public_files.h"
#include "core/network/road_route_service.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/failed_load_view.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_sync_hint_banner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_board_items.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_items_editor.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_map_section.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_page_parts.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_reviews.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_rules.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_tracking.h"
#include "features/dashboard/presentation/widgets/busy_icon_button.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

using admin::AdminOrderActionKind;

namespace {

// A line of the items card; pressable only when it names a product.
class AdminOrderLineRow : public QWidget {
public:
  // An empty onTap makes the row plain text: no hand cursor, no keyboard focus, and both event
  // handlers do nothing with it. The tests read m_onTap and not the parameter, which has been
  // moved from by then.
  AdminOrderLineRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("adminOrderLine"));
    if (m_onTap) {
      setCursor(Qt::PointingHandCursor);
      setFocusPolicy(Qt::StrongFocus);
    }
  }
  bool reacts() const { return bool(m_onTap); }

protected:
  // The release must fall inside the row, so pressing and then dragging off the row cancels the
  // tap.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_onTap();
  }
  // Qt reports the main Return key and the keypad Enter key as different keys, so both are listed
  // beside Space. Other keys go to the base class, which ignores them and so lets the parent
  // widget have them.
  void keyPressEvent(QKeyEvent* event) override {
    if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
      m_onTap();
      return;
    }
    QWidget::keyPressEvent(event);
  }

private:
  std::function<void()> m_onTap;
};

// Makes an empty card and hands back two things: the card, to be placed in a page, and through
// column the layout to fill. The layout sits on card->content(), so widgets created with the card
// as parent move under content() once they are added to the column.
GlassCard* orderInfoCard(QWidget* parent, const char* name, QVBoxLayout** column) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 20}, parent);
  card->setObjectName(QString::fromLatin1(name));
  *column = new QVBoxLayout(card->content());
  (*column)->setContentsMargins(0, 0, 0, 0);
  (*column)->setSpacing(10);
  return card;
}

}  // namespace

// Builds only the empty body host and the tracking; the frame and the first load wait for
// showEvent(). The hooks and handlers given to the tracking test a QPointer, so a late call finds
// a null screen and not a deleted one.
AdminOrderInfoScreen::AdminOrderInfoScreen(QString orderId, AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_orderId(std::move(orderId)), m_deps(admin::withDefaults(std::move(deps))), m_bodyHost(new QWidget) {
  setObjectName(QStringLiteral("adminOrderInfoScreen"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  m_bodyHost->setObjectName(QStringLiteral("adminOrderInfoBody"));
  m_bodyLayout = new QVBoxLayout(m_bodyHost);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);

  QPointer<AdminOrderInfoScreen> self(this);
  admin::AdminOrderTracking::Hooks hooks;
  // Gives the tracking the status now on the page, or an empty string while no record has been
  // loaded.
  hooks.shownStatus = [self] { return self && self->m_lastDetails ? self->m_lastDetails->order.status : QString(); };
  // Lets the tracking put a record it has obtained on the page without going through
  // fetchRecord().
  hooks.showRecord = [self](AdminOrderDetails details) {
    if (self) self->showRecord(std::move(details));
  };
  m_tracking = new admin::AdminOrderTracking(m_orderId, m_deps.http, *m_deps.time, RoadRouteService::defaultSettings().baseUrl,
                                             std::move(hooks), this);
  connect(m_tracking, &admin::AdminOrderTracking::changed, this, &AdminOrderInfoScreen::trackingChanged);
  // A glide frame repaints the map section alone. Going through render() here would rebuild the
  // whole page for each step of the movement.
  connect(m_tracking, &admin::AdminOrderTracking::glideFrame, this, [self] {
    if (self && self->m_mapSection) self->m_mapSection->refreshFrame();
  });
  connect(m_tracking, &admin::AdminOrderTracking::followCourier, this, [self](MapLatLng position) {
    if (self && self->m_mapSection) self->m_mapSection->moveCamera(position);
  });
}

AdminOrderInfoScreen::~AdminOrderInfoScreen() {
  // The timers and the routing client stop with the tracking, before any widget goes.
  delete m_tracking;
  // positionKnown(), distanceText() and refresh() test this pointer, so it must not keep pointing
  // at the deleted object.
  m_tracking = nullptr;
  // The host is created without a parent. Until buildFrame() has put it in a page nothing else
  // owns it, so a screen that was never shown has to delete it here.
  if (!m_frame) delete m_bodyHost;
}

// Picks the language at the moment of the call, so a text already set on a widget stays as it is
// until that widget is built again. The literals are read as UTF-8, which the Arabic needs.
QString AdminOrderInfoScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Reads the user anew on each call, so a build or a check uses the permissions held at that
// moment. With no provider or no signed-in user, the default Rights are returned.
AdminOrderInfoScreen::Rights AdminOrderInfoScreen::rights() const {
  Rights can;
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  if (!user) return can;
  can.remove = user->hasPermission(QStringLiteral("orders.delete"));
  can.cancel = user->hasPermission(QStringLiteral("orders.cancel"));
  can.refund = user->hasPermission(QStringLiteral("orders.refund"));
  can.reassign = user->hasPermission(QStringLiteral("delivery.reassign"));
  can.markPaid = user->hasPermission(QStringLiteral("orders.mark_paid"));
  can.deliver = user->hasPermission(QStringLiteral("orders.deliver"));
  can.manage = user->hasPermission(QStringLiteral("orders.manage"));
  return can;
}

// Does nothing when no navigator is found for this screen.
void AdminOrderInfoScreen::push(const QString& path) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(path);
}

// Work that depends on the window is done here because the constructor may run before the screen
// has been placed in one. m_attached limits it to the first show: hiding and showing the page
// again neither reloads the record nor resets the opened sections.
void AdminOrderInfoScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_attached) {
    m_attached = true;
    // Narrow windows keep the heavy sections closed until asked; widening later opens nothing.
    const bool wide = (window() ? window()->width() : width()) >= kDeferredOpenFrom;
    m_timelineOpened = wide;
    m_mapOpened = wide;
    buildFrame();
    // Started after buildFrame(), so the frame already stands when the load asks render() for the
    // loading state.
    runDetached(fetchRecord());
  }
}

// Texts are fixed when widgets are built, so a language change needs a new frame. A locale change
// that stays on the same side, Arabic or not, leaves the page alone.
void AdminOrderInfoScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) buildFrame();
}

// Makes the page frame, first on show and again on a language change. The body host outlives the
// frames: it is moved from the old page into the new one, and render() then refills it in the
// current language.
void AdminOrderInfoScreen::buildFrame() {
  if (m_frame) {
    // Must come before the old frame is deleted, since a widget takes its children with it and the
    // body host would be lost.
    m_bodyHost->setParent(nullptr);
    m_frame->hide();
    m_frame->deleteLater();
  }
  QPointer<AdminOrderInfoScreen> self(this);
  DashboardPage::Options options;
  options.title = text("Order #", "الطلب #") + admin::bidiLtr(m_orderId);
  options.maxWidth = 1160;
  options.body = m_bodyHost;
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  auto* back = new DashboardBackButton;
  auto* remove = new QToolButton;
  remove->setObjectName(QStringLiteral("adminOrderDelete"));
  remove->setIcon(iconFor(QStringLiteral("delete"), 20, KivoColor::error()));
  remove->setToolTip(text("Delete", "حذف"));
  remove->setAccessibleName(text("Delete", "حذف"));
  setRole(remove, KivoRole::outlinedButton, KivoColor::error());
  connect(remove, &QToolButton::clicked, this, [self] {
    if (self) runDetached(self->deleteOrder());
  });
  m_deleteButton = remove;
  // The back button is placed here as the first action, which is why the page's own one is turned
  // off below.
  options.actions = {back, remove};
  options.showBackButton = false;
  m_frame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_frame);
  m_bodyHost->show();
  m_frameArabic = prefersArabic(this);
  render();
}

// ---- Loads -------------------------------------------------------------------------------------

QCoro::Task<void> AdminOrderInfoScreen::refresh() {
  // The courier's position is asked for again beside the record (nothing while a poll runs).
  if (m_tracking) runDetached(m_tracking->pollDriverLocation());
  co_await fetchRecord();
}

// Loads the record and stores either it or the failure, then redraws. Each call takes a new
// number: if load 1 is still waiting when load 2 starts, m_loadNumber is 2, and load 1 returns
// without effect whether it succeeded or failed.
QCoro::Task<void> AdminOrderInfoScreen::fetchRecord() {
  const quint64 number = ++m_loadNumber;
  const bool wasFailed = m_lastFailed;
  m_load = Load::loading;
  // The record, a standing banner and the maintenance card stay while the new load runs.
  if (!m_lastDetails && !wasFailed) render();
  QPointer<AdminOrderInfoScreen> self(this);
  std::optional<AdminOrderDetails> details;
  bool refused = false;
  try {
    if (!m_deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*m_deps.http);
    auto fetching = repository.fetchOrderDetails(m_orderId);
    details = co_await std::move(fetching);
  } catch (...) {
    // The outcome is kept in locals and not written to members, because at this point the screen
    // may be gone or the load replaced. Both are tested after the handler.
    details.reset();
    refused = isRefusal(std::current_exception());
  }
  // Only the newest load counts; a replaced one is never shown.
  if (!self || number != m_loadNumber) co_return;
  if (details) {
    m_lastDetails = std::move(details);
    m_load = Load::ready;
    m_lastFailed = false;
    m_lastRefused = false;
  } else {
    // m_lastDetails is left untouched, so a record loaded earlier stays readable with the banner
    // above it. Without one, render() shows the failed-load view, which m_lastRefused shapes.
    m_load = Load::failed;
    m_lastFailed = true;
    m_lastRefused = refused;
  }
  render();
}

// Replaces the record but not the load flags: a banner from a failed load stays until a
// fetchRecord() succeeds.
void AdminOrderInfoScreen::showRecord(AdminOrderDetails details) {
  m_lastDetails = std::move(details);
  render();
}

// The one place where the body is changed. It throws the old body away and builds a new one from
// the members, so code that alters the state sets its members first and then calls this. Before
// the frame exists it does nothing; buildFrame() calls it again.
void AdminOrderInfoScreen::render() {
  if (!m_frame) return;
  if (m_mapSection && m_mapSection->parentWidget() != this) {
    // The map keeps its camera and tiles from one build to the next.
    m_mapSection->hide();
    // The map section sits inside the old body, so it has to be moved out before that body is
    // deleted. It waits hidden under the screen until buildLocationSection() takes it back, or
    // stays there if the new body has no open map.
    m_mapSection->setParent(this);
  }
  if (m_body) {
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    // Deleted later and not at once, because render() can be running inside a click on a button of
    // this very body, as with "Show" in buildDeferred().
    m_body->deleteLater();
  }
  QPointer<AdminOrderInfoScreen> self(this);
  const KivoRetryAction retry = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  QWidget* body = nullptr;
  // A record wins over a failure: after a failed refresh the page keeps its content and
  // buildBody() adds the banner. The failed view needs a failure with no record at all, and what
  // remains is the first load.
  if (m_lastDetails) {
    body = buildBody(m_bodyHost, m_lastDetails->order);
  } else if (m_lastFailed) {
    body = failedLoadView(m_lastRefused, retry, m_deps.time ? *m_deps.time : TimeSource::system(), QStringLiteral("adminOrderMaintenance"),
                          m_bodyHost);
  } else {
    DashboardEmptyState::Options options;
    options.title = text("Loading", "جارٍ التحميل");
    options.message = text("Fetching order details…", "جارٍ تحميل تفاصيل الطلب…");
    options.icon = QStringLiteral("hourglass_top");
    body = new DashboardEmptyState(options, m_bodyHost);
    body->setObjectName(QStringLiteral("adminOrderLoading"));
  }
  // The delete button belongs to the frame and survives this rebuild, so its state is set here by
  // hand. Counting m_deleting keeps it off when a rebuild happens while a deletion is under way.
  if (m_deleteButton) m_deleteButton->setEnabled(rights().remove && !m_deleting);
  m_body = body;
  m_bodyLayout->addWidget(body);
  body->show();
  if (m_lastDetails) queueAfterBuild();
  // Sent last, when the new body is in place and shown.
  emit rendered();
}

// Starts the route and the tracking from the event loop, after the build has finished, since their
// signals may lead back into render(). Several renders in a row share one pass: the flag stays set
// until the timer fires, and the pass reads the record that is current then.
void AdminOrderInfoScreen::queueAfterBuild() {
  if (m_afterBuildQueued) return;
  m_afterBuildQueued = true;
  QPointer<AdminOrderInfoScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->m_afterBuildQueued = false;
    if (!self->m_lastDetails || !self->m_tracking) return;
    // A copy, because the calls below may lead to m_lastDetails being replaced while the order is
    // still in use.
    const AdminOrderDetailsOrder order = self->m_lastDetails->order;
    // The route is loaded only for an opened map with some position to show. Tracking starts in
    // either case, since it also serves the header's distance and a newer record.
    if (self->m_mapOpened && self->positionKnown(order)) self->m_tracking->ensureRouteLoaded(order);
    if (self) self->m_tracking->ensureTrackingStarted(order);
  });
}

// A place counts only with both coordinates; a latitude alone is not enough. One known place of
// seller, customer or driver will do, as will a driver position the tracking has received since
// the record was loaded.
bool AdminOrderInfoScreen::positionKnown(const AdminOrderDetailsOrder& order) const {
  return (order.sellerLat && order.sellerLng) || (order.customerLat && order.customerLng) || (order.driverLat && order.driverLng) ||
         (m_tracking && m_tracking->lastDriverPos());
}

// The distance as the reader sees it, or nothing when it is unknown. Without a tracking object the
// straight distance is used.
std::optional<QString> AdminOrderInfoScreen::distanceText(const AdminOrderDetailsOrder& order) const {
  const std::optional<double> km = m_tracking ? m_tracking->distanceKm(order) : admin::straightOrderDistanceKm(order);
  if (!km) return std::nullopt;
  return admin::distanceLabel(*km, prefersArabic(this));
}

// Chooses between a full rebuild and a refresh of the map alone. Distances are compared as
// finished labels, so a movement too small to change the displayed text does not rebuild the page.
void AdminOrderInfoScreen::trackingChanged() {
  if (!m_lastDetails || !m_frame) return;
  const AdminOrderDetailsOrder& order = m_lastDetails->order;
  // The section's coming and the header's distance belong to the whole page; the rest to the map.
  if (positionKnown(order) != m_builtPositionKnown || distanceText(order) != m_builtDistance) {
    render();
  } else if (m_mapSection) {
    m_mapSection->refresh();
  }
}

// ---- Body --------------------------------------------------------------------------------------

QWidget* AdminOrderInfoScreen::buildBody(QWidget* parent, const AdminOrderDetailsOrder& order) {
  const Rights can = rights();
  const bool arabic = prefersArabic(this);
  QPointer<AdminOrderInfoScreen> self(this);
  auto* body = new QWidget(parent);
  body->setObjectName(QStringLiteral("adminOrderInfoContent"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  if (m_lastFailed) {
    const KivoRetryAction retry = [self]() -> QCoro::Task<void> {
      if (self) co_await self->refresh();
    };
    auto* banner = new KivoSyncHintBanner(retry, text("Notice: Could not refresh order details right now", "تنبيه: تعذر تحديث بيانات الطلب من السيرفر مؤقتاً"),
                                          text("Order details remain visible. Reconnecting automatically...",
                                               "تفاصيل الطلب معروضة أمامك، وجاري محاولة إعادة الاتصال تلقائياً."),
                                          false, body);
    banner->setObjectName(QStringLiteral("adminOrderSyncBanner"));
    column->addWidget(banner);
  }
  column->addWidget(buildHeader(body, order, can));

  if (!admin::orderTimeline(order, arabic).isEmpty()) {
    // The builder lambda runs inside buildDeferred() or not at all and is never stored, which is
    // why it can hold the screen directly. The flag goes in by reference, so that "Show" can set
    // it.
    column->addWidget(buildDeferred(body, QStringLiteral("adminOrderTimeline"), text("Exact timeline", "التوقيتات الدقيقة"),
                                    text("Open the full order timeline only when needed.",
                                         "اعرض التوقيتات الكاملة فقط عند الحاجة لتخفيف الصفحة."),
                                    m_timelineOpened, [this, order](QWidget* host) { return buildTimeline(host, order); }));
  }
  if (!order.auditTrail.empty() || order.deliveryAssignment) {
    // The builder can still return null when it finds nothing to show, so its result is tested
    // before it is added. The reviews section below works the same way.
    if (QWidget* activity = admin::buildOrderAuditSection(order, body)) column->addWidget(activity);
  }
  if (QWidget* reviews = admin::buildOrderReviewsSection(order, body)) column->addWidget(reviews);
  // These two record what this build was based on; trackingChanged() compares against them. They
  // must be set on each build, or later changes would be measured against an older page.
  m_builtPositionKnown = positionKnown(order);
  m_builtDistance = distanceText(order);
  if (m_builtPositionKnown) {
    column->addWidget(buildDeferred(body, QStringLiteral("adminOrderLocation"), text("Location & distance", "الموقع والمسافة"),
                                    text("Open the map only when needed to keep the page fast.",
                                         "افتح الخريطة فقط عند الحاجة لتسريع فتح الطلب."),
                                    m_mapOpened, [this, order](QWidget* host) { return buildLocationSection(host, order); }));
  }
  column->addWidget(buildItems(body, order));
  column->addStretch(1);
  return body;
}

// Builds the top card from the order and the given rights. Busy buttons are drawn from members,
// because each render makes new buttons and a state kept on the old ones would be lost.
QWidget* AdminOrderInfoScreen::buildHeader(QWidget* parent, const AdminOrderDetailsOrder& order, const Rights& can) {
  const bool arabic = prefersArabic(this);
  QVBoxLayout* column = nullptr;
  GlassCard* card = orderInfoCard(parent, "adminOrderHeader", &column);
  QLabel* id = admin::orderPageLabel(order.id, card, "adminOrderHeaderId", QFont::Black, 24);
  id->setLayoutDirection(Qt::LeftToRight);
  id->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  auto* idLine = new QHBoxLayout;
  idLine->setDirection(QBoxLayout::LeftToRight);
  idLine->addWidget(id);
  idLine->addStretch(1);
  column->addLayout(idLine);

  // The buttons the rights and the order's state allow, in order.
  struct ButtonSpec {
    AdminOrderActionKind kind;
    QString label;
    QString icon;
    bool filled;
    bool shown;
  };
  const bool hasDriverId = order.driverId.has_value();
  // Each entry joins a right with a rule about the order's state. Cancelling follows the same
  // state rule as marking delivered. startAction() repeats the state rules, so a change here has
  // to be made there too.
  const QList<ButtonSpec> specs{
      {AdminOrderActionKind::markInstaPaid, text("Mark Insta as paid", "تعليم إنستا كمدفوع"), "verified", true,
       can.markPaid && admin::canMarkInstaPaid(order)},
      {AdminOrderActionKind::confirm, text("Confirm order", "تأكيد الطلب"), "check_circle", true,
       can.deliver && admin::canConfirmOrder(order)},
      {AdminOrderActionKind::deliver, text("Mark delivered", "تم التسليم"), "done_all", false,
       can.deliver && admin::canDeliverOrder(order)},
      {AdminOrderActionKind::cancel, text("Cancel", "إلغاء"), "cancel", false, can.cancel && admin::canDeliverOrder(order)},
      {AdminOrderActionKind::refund, text("Refund", "استرجاع"), "currency_exchange", false,
       can.refund && admin::canRefundOrder(order)},
      {AdminOrderActionKind::resetDelivery,
       hasDriverId ? text("Reset delivery", "إعادة تعيين المندوب") : text("Re-dispatch to drivers", "إعادة إرسال للمناديب"),
       "local_shipping", false, can.reassign && admin::canResetDelivery(order)},
      {AdminOrderActionKind::assignDelivery,
       hasDriverId ? text("Change driver", "تغيير المندوب") : text("Assign driver", "تعيين مندوب"), "person_add", false,
       can.reassign && admin::canResetDelivery(order)},
  };
  auto* buttons = new QWidget(card);
  buttons->setObjectName(QStringLiteral("adminOrderActions"));
  auto* buttonFlow = new KivoFlowLayout(buttons, 8);
  buttonFlow->setContentsMargins(0, 0, 0, 0);
  QPointer<AdminOrderInfoScreen> self(this);
  // Captures locals by reference, as it runs only inside the loop below. The click handler lives
  // longer and so takes just the guarded screen pointer.
  const auto addEditButton = [&] {
    if (!can.manage || !admin::canEditOrderItems(order)) return;
    const QString label = text("Edit items", "تعديل المنتجات");
    auto* button = new QPushButton(m_editingItems ? admin::orderBusyText(arabic) : label, buttons);
    button->setObjectName(QStringLiteral("adminOrderEditItems"));
    button->setProperty("adminIdleText", label);
    setRole(button, KivoRole::outlinedButton);
    button->setIcon(iconFor(QStringLiteral("edit_note"), 16, KivoColor::primaryText()));
    button->setEnabled(!m_editingItems);
    if (m_editingItems) setBusyInPlaceOfIcon(button, true);
    connect(button, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->editOrderItems());
    });
    buttonFlow->addWidget(button);
  };
  for (const ButtonSpec& spec : specs) {
    // "Edit items" stands between confirming and marking delivered.
    if (spec.kind == AdminOrderActionKind::deliver) addEditButton();
    // Tested after the edit button is added, so "Edit items" appears in its place even when "Mark
    // delivered" itself is hidden.
    if (!spec.shown) continue;
    const bool busy = isBusy(spec.kind);
    auto* button = new QPushButton(busy ? admin::orderBusyText(arabic) : spec.label, buttons);
    button->setObjectName(QStringLiteral("adminOrderAction_") + QString::number(int(spec.kind)));
    button->setProperty("adminIdleText", spec.label);
    setRole(button, spec.filled ? KivoRole::filledButton : KivoRole::outlinedButton);
    button->setIcon(iconFor(spec.icon, 16, spec.filled ? KivoColor::onPrimaryFill() : KivoColor::primaryText()));
    button->setEnabled(!busy);
    if (busy) setBusyInPlaceOfIcon(button, true);
    // Copied out of the loop, since the list of specs is gone by the time the button is pressed.
    const AdminOrderActionKind kind = spec.kind;
    connect(button, &QPushButton::clicked, this, [self, kind] {
      if (self) self->startAction(kind);
    });
    buttonFlow->addWidget(button);
  }
  // A row without buttons is not added, as it would still cost the column its spacing.
  if (buttonFlow->count() > 0) column->addWidget(buttons);

  auto* chips = new QWidget(card);
  chips->setObjectName(QStringLiteral("adminOrderFacts"));
  auto* chipFlow = new KivoFlowLayout(chips, 8);
  chipFlow->setContentsMargins(0, 0, 0, 0);
  for (const admin::AdminOrderFact& fact : admin::orderFacts(order, arabic, distanceText(order))) {
    // Stays empty for facts that lead nowhere. The customer chip opens a page only with a
    // non-blank id, and the driver chip only when a driver is set.
    std::function<void()> onTap;
    if (fact.key == u"customer" && !order.customerId.trimmed().isEmpty()) {
      const QString path = QStringLiteral("/admin/customer/") + order.customerId.trimmed();
      onTap = [self, path] {
        if (self) self->push(path);
      };
    } else if (fact.key == u"driver" && order.driverId) {
      const QString path = QStringLiteral("/admin/delivery/") + QString::number(*order.driverId);
      onTap = [self, path] {
        if (self) self->push(path);
      };
    }
    auto* chip = new admin::InfoChip(fact.label, fact.value, onTap, chips);
    chip->setProperty("factKey", fact.key);
    chipFlow->addWidget(chip);
  }
  column->addWidget(chips);

  // A missing reason and one made only of spaces are treated alike: no line is shown.
  const QString reason = order.cancelReason.value_or(QString()).trimmed();
  if (!reason.isEmpty()) {
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(new KivoIconLabel(QStringLiteral("sticky_note_2"), 18, KivoColor::error(), card), 0, Qt::AlignTop);
    QLabel* caption = admin::orderPageLabel(text("Cancellation reason", "سبب الإلغاء") + QStringLiteral(": "), card,
                                     "adminOrderCancelReasonCaption", QFont::Bold);
    caption->setWordWrap(false);
    line->addWidget(caption, 0, Qt::AlignTop);
    line->addWidget(admin::orderPageLabel(reason, card, "adminOrderCancelReason"), 1);
    column->addLayout(line);
  }

  const auto infoLine = [&](const QString& label, const QString& value, const char* name) {
    // Times keep their order inside Arabic text.
    column->addWidget(admin::orderPageLabel(label + QStringLiteral(": ") + admin::bidiLtr(value), card, name));
  };
  infoLine(text("Created", "تاريخ الإنشاء"), order.createdAt, "adminOrderCreatedLine");
  infoLine(text("Placed", "تم الطلب"), order.placedAt, "adminOrderPlacedLine");
  if (!order.cancelledAt.value_or(QString()).trimmed().isEmpty()) {
    infoLine(text("Cancelled at", "وقت الإلغاء"), *order.cancelledAt, "adminOrderCancelledLine");
  }
  if (!order.deletedAt.value_or(QString()).trimmed().isEmpty()) infoLine(text("Deleted at", "وقت الحذف"), *order.deletedAt, "adminOrderDeletedLine");
  if (order.deliveredAt) infoLine(text("Delivered", "تم التوصيل"), *order.deliveredAt, "adminOrderDeliveredLine");
  // A pickup order shows a fixed text, and its delivery address is not used.
  const QString address = admin::isPickup(order.fulfillmentType) ? text("Store pickup", "استلام من المحل") : order.deliveryAddress;
  column->addWidget(admin::orderPageLabel(text("Address", "العنوان") + QStringLiteral(": ") + dataRun(address), card, "adminOrderAddressLine"));
  return card;
}

// Returns the real section if it has been opened, otherwise a small card with a "Show" button. The
// opened argument must refer to a member of the screen, because the button keeps a pointer to it
// after this call has returned.
QWidget* AdminOrderInfoScreen::buildDeferred(QWidget* parent, const QString& name, const QString& title, const QString& hint,
                                             bool& opened, std::function<QWidget*(QWidget*)> section) {
  if (opened) return section(parent);
  QVBoxLayout* column = nullptr;
  GlassCard* card = orderInfoCard(parent, "adminOrderDeferred", &column);
  card->setProperty("section", name);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(admin::orderPageLabel(title, card, "adminOrderDeferredTitle", QFont::ExtraBold, 16));
  QLabel* hintLabel = admin::orderPageLabel(hint, card, "adminOrderDeferredHint");
  setRole(hintLabel, KivoRole::mutedText);
  texts->addWidget(hintLabel);
  row->addLayout(texts, 1);
  auto* show = new QPushButton(text("Show", "عرض"), card);
  show->setObjectName(name + QStringLiteral("Show"));
  show->setIcon(iconFor(QStringLiteral("visibility"), 16, KivoColor::onPrimaryFill()));
  QPointer<AdminOrderInfoScreen> self(this);
  bool* flag = &opened;
  // The press only sets the flag and redraws; the section is then built by the next pass through
  // buildBody(). Nothing here clears the flag, so an opened section stays open through refreshes
  // and language changes.
  connect(show, &QPushButton::clicked, this, [self, flag] {
    if (!self) return;
    *flag = true;
    self->render();
  });
  row->addWidget(show, 0, Qt::AlignVCenter);
  column->addLayout(row);
  return card;
}

QWidget* AdminOrderInfoScreen::buildTimeline(QWidget* parent, const AdminOrderDetailsOrder& order) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = orderInfoCard(parent, "adminOrderTimelineCard", &column);
  column->addWidget(admin::orderPageLabel(text("Exact timeline", "التوقيتات الدقيقة"), card, "adminOrderTimelineTitle", QFont::ExtraBold, 16));
  for (const admin::AdminTimelineEvent& event : admin::orderTimeline(order, prefersArabic(this))) {
    auto* row = new QHBoxLayout;
    row->addWidget(admin::orderPageLabel(event.label, card, "adminOrderTimelineLabel", QFont::DemiBold), 1);
    QLabel* time = admin::orderPageLabel(event.time, card, "adminOrderTimelineTime", QFont::Bold);
    // The label takes the stretch and may wrap, while the time stays on one line and reads left to
    // right in Arabic too.
    time->setWordWrap(false);
    time->setLayoutDirection(Qt::LeftToRight);
    row->addWidget(time);
    column->addLayout(row);
  }
  return card;
}

// Creates the map section once and afterwards moves the same one into each new body, giving it the
// new order. This relies on render() having taken it out of the old body first.
QWidget* AdminOrderInfoScreen::buildLocationSection(QWidget* parent, const AdminOrderDetailsOrder& order) {
  if (!m_mapSection) {
    m_mapSection = new admin::AdminOrderMapSection(m_tracking, order, parent);
  } else {
    m_mapSection->setParent(parent);
    m_mapSection->setOrder(order);
  }
  // Needed for a reused section: render() hid it explicitly, and such a widget does not reappear
  // just because its parent is shown.
  m_mapSection->show();
  return m_mapSection;
}

// Builds the items card: the customer's note if it is not blank, then one row per line item, or a
// short text when there are none.
QWidget* AdminOrderInfoScreen::buildItems(QWidget* parent, const AdminOrderDetailsOrder& order) {
  const bool arabic = prefersArabic(this);
  QVBoxLayout* column = nullptr;
  GlassCard* card = orderInfoCard(parent, "adminOrderItems", &column);
  column->addWidget(admin::orderPageLabel(text("Items", "العناصر"), card, "adminOrderItemsTitle", QFont::ExtraBold, 16));
  const QString note = order.customerNote.value_or(QString()).trimmed();
  if (!note.isEmpty()) {
    auto* box = new QWidget(card);
    box->setObjectName(QStringLiteral("adminOrderCustomerNote"));
    setRole(box, KivoRole::tintedBox, KivoColor::fixed(QColor(0xD9, 0x77, 0x06)).at(0.14), KivoShape{.radius = 12});
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(10, 8, 10, 8);
    line->setSpacing(8);
    line->addWidget(new KivoIconLabel(QStringLiteral("sticky_note_2"), 18, KivoColor::fixed(QColor(0xB4, 0x53, 0x09)), box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(admin::orderPageLabel(text("Customer note", "ملاحظة العميل"), box, "adminOrderCustomerNoteCaption", QFont::Bold));
    texts->addWidget(admin::orderPageLabel(note, box, "adminOrderCustomerNoteText"));
    line->addLayout(texts, 1);
    column->addWidget(box);
  }
  if (order.lineItems.empty()) {
    QLabel* none = admin::orderPageLabel(text("No items.", "لا توجد عناصر."), card, "adminOrderNoItems");
    setRole(none, KivoRole::mutedText);
    column->addWidget(none);
    return card;
  }
  QPointer<AdminOrderInfoScreen> self(this);
  for (const AdminOrderLineItemWithImage& line : order.lineItems) {
    // An id of zero or less means the line leads to no product; onTap then stays empty and the row
    // does not react.
    const std::int64_t productId = admin::orderLineProductId(line);
    std::function<void()> onTap;
    if (productId > 0) {
      const QString path = QStringLiteral("/admin/product/") + QString::number(productId);
      onTap = [self, path] {
        if (self) self->push(path);
      };
    }
    auto* row = new AdminOrderLineRow(onTap, card);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 4, 0, 4);
    rowLayout->setSpacing(12);
    // Made without a parent because its place is decided below: it is handed to the network image
    // as its placeholder, or becomes the picture itself when the line has no image.
    auto* placeholder = new KivoIconLabel(QStringLiteral("image_not_supported"), 22, KivoColor::mutedText());
    placeholder->setAlignment(Qt::AlignCenter);
    setRole(placeholder, KivoRole::tintedBox, KivoColor::primary().at(0.08), KivoShape{.radius = 10});
    QWidget* picture = nullptr;
    const QString image = line.image.trimmed();
    if (!image.isEmpty()) {
      KivoNetworkImage::Options options;
      options.fit = KivoImageFit::cover;
      options.width = 52;
      options.height = 52;
      picture = new KivoNetworkImage(resolvePublicImageUrl(image, m_deps.apiBase), placeholder, options, row);
    } else {
      placeholder->setParent(row);
      picture = placeholder;
    }
    // Both kinds of picture get the same 52 by 52 size, so the texts of all rows start at the same
    // place.
    picture->setFixedSize(52, 52);
    rowLayout->addWidget(picture, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(admin::orderPageLabel(line.name, row, "adminOrderLineName", QFont::ExtraBold));
    QLabel* caption = admin::orderPageLabel(admin::orderLineCaption(line, arabic), row, "adminOrderLineCaption");
    setRole(caption, KivoRole::mutedText);
    texts->addWidget(caption);
    const QString summary = admin::orderLineOptionSummary(line);
    if (!summary.isEmpty()) {
      QLabel* options = admin::orderPageLabel(summary, row, "adminOrderLineOptions", QFont::Normal, 12);
      setRole(options, KivoRole::mutedText);
      texts->addWidget(options);
    }
    rowLayout->addLayout(texts, 1);
    column->addWidget(row);
  }
  return card;
}

// ---- Actions -----------------------------------------------------------------------------------

void AdminOrderInfoScreen::setBusy(AdminOrderActionKind kind, bool busy) {
  if (busy) {
    m_busy.insert(int(kind));
  } else {
    m_busy.remove(int(kind));
  }
  render();
}

// Checks the press against the record held now and then hands the action to runOrderAction(). A
// second press of the same kind is dropped while the first is busy; a different kind may still
// start.
void AdminOrderInfoScreen::startAction(AdminOrderActionKind kind) {
  if (isBusy(kind) || !m_lastDetails) return;
  const AdminOrderDetailsOrder& order = m_lastDetails->order;
  // Starts as false, so a kind without a case below is refused.
  bool allowed = false;
  switch (kind) {
    case AdminOrderActionKind::confirm: allowed = admin::canConfirmOrder(order); break;
    case AdminOrderActionKind::deliver:
    case AdminOrderActionKind::cancel: allowed = admin::canDeliverOrder(order); break;
    case AdminOrderActionKind::refund: allowed = admin::canRefundOrder(order); break;
    case AdminOrderActionKind::resetDelivery:
    case AdminOrderActionKind::assignDelivery: allowed = admin::canResetDelivery(order); break;
    case AdminOrderActionKind::markInstaPaid: allowed = admin::canMarkInstaPaid(order); break;
  }
  if (!allowed) return;
  admin::AdminOrderActionRequest request;
  request.kind = kind;
  request.orderId = m_orderId;
  request.shownId = order.id;
  request.hadDriver = order.driverId.has_value();
  QPointer<AdminOrderInfoScreen> self(this);
  admin::AdminOrderActionHooks hooks;
  hooks.setBusy = [self, kind](bool busy) {
    if (self) self->setBusy(kind, busy);
  };
  hooks.busyBeforeAsking = kind == AdminOrderActionKind::assignDelivery;
  // The page does not change the order itself after a success; it loads the record again and shows
  // what the service returns.
  hooks.onSuccess = [self] {
    if (self) runDetached(self->refresh());
  };
  runDetached(admin::runOrderAction(this, m_deps, admin::detailOrderActionTexts(), std::move(request), std::move(hooks)));
}

// Asks for the new items, converts them, sends them and reloads. Two flags cover two stages:
// m_editOpen blocks a second dialog while the first is open, and m_editingItems covers the request
// and is also drawn on the button.
QCoro::Task<void> AdminOrderInfoScreen::editOrderItems() {
  if (m_editingItems || m_editOpen || !m_lastDetails || !rights().manage || !admin::canEditOrderItems(m_lastDetails->order)) co_return;
  QPointer<AdminOrderInfoScreen> self(this);
  // Copied because the dialog is awaited, and a refresh or the tracking may replace m_lastDetails
  // meanwhile.
  const AdminOrderDetailsOrder order = m_lastDetails->order;
  m_editOpen = true;
  auto asking = admin::promptOrderItemsEdit(this, order, m_deps);
  const std::optional<admin::AdminOrderItemsEdit> edit = co_await std::move(asking);
  if (!self) co_return;
  m_editOpen = false;
  // No value means the dialog ended without an edit, so nothing is sent and no message appears.
  if (!edit) co_return;
  std::exception_ptr failure;
  Json items;
  try {
    // Nothing goes out for a line the service could not match.
    items = admin::orderItemsEditBody(edit->items);
  } catch (...) {
    failure = std::current_exception();
  }
  // Nothing has been marked busy yet, so this exit needs no redraw.
  if (failure) {
    admin::showAdminSnack(this, admin::formatError(this, failure), m_deps);
    co_return;
  }
  m_editingItems = true;
  render();
  try {
    if (!m_deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*m_deps.http);
    auto updating = repository.updateOrderItems(m_orderId, std::move(items), edit->reason);
    co_await std::move(updating);
  } catch (...) {
    failure = std::current_exception();
  }
  // Comes before the failure is looked at, because the message needs a living screen. The request
  // itself may well have gone through when the page was closed meanwhile.
  if (!self) co_return;
  m_editingItems = false;
  if (failure) {
    admin::showAdminSnack(this, admin::formatError(this, failure), m_deps);
    render();
    co_return;
  }
  admin::showAdminSnack(this, text("Order items updated.", "تم تعديل منتجات الطلب."), m_deps);
  // Clears the busy button at once. The refresh below would not do so until its answer arrives,
  // since fetchRecord() does not redraw at its start while a record is held.
  render();
  runDetached(refresh());
}

// Asks for confirmation, deletes the order and leaves the page. m_deleting is cleared on the paths
// where the screen still exists: refusal, failure and success.
QCoro::Task<void> AdminOrderInfoScreen::deleteOrder() {
  if (m_deleting || !rights().remove) co_return;
  QPointer<AdminOrderInfoScreen> self(this);
  // The delete call takes a number while the screen holds its id as text. A result of zero or less
  // ends here with a message, before any question is asked.
  const std::int64_t number = admin_json::parseNumericId(m_orderId);
  if (number <= 0) {
    admin::showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), m_deps);
    co_return;
  }
  // Busy from the question on: one press, one request.
  m_deleting = true;
  if (m_deleteButton) m_deleteButton->setEnabled(false);
  auto asking = admin::confirm(this, text("Delete order", "حذف الطلب"), admin::deleteOrderQuestion(m_orderId, prefersArabic(this)),
                               text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  if (!self) co_return;
  if (!confirmed) {
    m_deleting = false;
    // Rights are read again, as they may have changed while the question was open. The button may
    // also be a newer one, if a language change rebuilt the frame meanwhile.
    if (m_deleteButton) m_deleteButton->setEnabled(rights().remove);
    co_return;
  }
  std::exception_ptr failure;
  try {
    AdminRepository repository(*m_deps.http);
    auto removing = repository.deleteOrder(number);
    co_await std::move(removing);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  m_deleting = false;
  if (m_deleteButton) m_deleteButton->setEnabled(rights().remove);
  if (failure) {
    admin::showAdminSnack(this, admin::formatError(this, failure), m_deps);
    co_return;
  }
  // The order no longer exists, so the page closes instead of refreshing. After a failure it stays
  // open with its record, and the delete button can be pressed again.
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->pop();
}

}  // namespace kivo
