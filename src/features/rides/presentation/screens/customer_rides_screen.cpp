/*
 * Draws the customer's rides page as one of six faces: loading, failure, paused, history, booking
 * or active ride. The controller holds the state and picks the face; its changed signal runs
 * render, which builds a new face when the kind differs and otherwise refreshes the one on show.
 * User input goes the other way, from a widget's handler to a controller call. Building lays out
 * empty slots and the lasting text fields, and the update and fill methods then empty and refill
 * those slots, so a face must be built before it is updated.
 */
#include "features/rides/presentation/screens/customer_rides_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/platform/date_time_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/scroll_place.h"
#include "core/widgets/widget_theme.h"
#include "features/rides/domain/ride_fare.h"
#include "features/rides/domain/ride_record.h"
#include "features/rides/presentation/widgets/map_location_picker.h"
#include "features/rides/presentation/widgets/place_results_card.h"
#include "features/rides/presentation/widgets/ride_ui_parts.h"
#include "features/rides/presentation/widgets/ride_route_map_widget.h"
#include "features/rides/presentation/widgets/zone_landmark_picker.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace kivo {

namespace {

using RidesController = CustomerRidesController;

}  // namespace

// Takes the dependencies by value, fills the gaps that need the screen itself and hands them to
// the controller, a child of the screen that is freed with it. The app bar comes after the
// controller because buildAppBar asks it which dashboard to offer. No face is built here; the
// first one comes with the first render.
CustomerRidesScreen::CustomerRidesScreen(CustomerRidesDeps deps, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("customerRidesScreen"));
  // The default functions live on inside the controller's dependencies, so they hold a guarded
  // pointer: without a screen they answer false or null instead of reaching into a freed widget.
  // They have to be set before deps is moved away, and a function the caller supplied is kept.
  QPointer<CustomerRidesScreen> self(this);
  if (!deps.isArabic) deps.isArabic = [self] { return self && prefersArabic(self); };
  if (!deps.navigator) deps.navigator = [self] { return self ? ScreenNavigator::of(self) : nullptr; };
  m_controller = new CustomerRidesController(std::move(deps), this);
  m_root = new QVBoxLayout(this);
  m_root->setContentsMargins(0, 0, 0, 0);
  m_root->setSpacing(0);
  connect(m_controller, &RidesController::changed, this, &CustomerRidesScreen::render);
  connect(m_controller, &RidesController::snack, this,
          [this](const QString& message, RidesController::SnackTone tone, std::chrono::milliseconds duration) {
            using Tone = RidesController::SnackTone;
            // Plain messages have their own helper, the two coloured tones build a bar by hand
            // because they bring their own fill, and of the remaining tones success shows as
            // success and anything else as an error.
            if (tone == Tone::plain) {
              showPlainSnackBar(this, message, duration);
            } else if (tone == Tone::primary || tone == Tone::deepOrange) {
              // The colour of what happened: the primary colour, or the deep orange of a new captain.
              if (KivoSnackBar* shown = KivoSnackBar::current(this)) shown->dismiss();
              const QColor fill = tone == Tone::primary ? themeFor(this).scheme.primary : QColor(0xF4, 0x51, 0x1E);
              new KivoSnackBar(window(), message, {fill, std::nullopt}, std::nullopt, {}, duration, TimeSource::system());
            } else {
              showKivoSnackBar(this, message, std::nullopt, {}, duration,
                               tone == Tone::success ? KivoSnackBarTone::success : KivoSnackBarTone::error);
            }
          });
  connect(m_controller, &RidesController::ratingPromptRequested, this,
          [this](const Json& ride, bool force) { runDetached(promptRideRating(ride, force)); });
  connect(m_controller, &RidesController::focusRequested, this, &CustomerRidesScreen::focusTarget);
  connect(m_controller, &RidesController::unfocusRequested, this, [this] {
    // The focus is given up only when it lies inside this screen, so a field elsewhere in the
    // window keeps it.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  });
  // The filter sits on the application, not on this widget, because the press that closes the
  // search results may land on a widget anywhere in the window. It goes in after the controller
  // exists, as eventFilter asks the controller for its search target.
  qApp->installEventFilter(this);
  m_appBar = buildAppBar();
  m_root->addWidget(m_appBar);
}

// Ends the application-wide filter before the screen is torn down, so no event of another widget
// is sent to a half-destroyed object.
CustomerRidesScreen::~CustomerRidesScreen() { qApp->removeEventFilter(this); }

bool CustomerRidesScreen::arabic() const { return prefersArabic(this); }

void CustomerRidesScreen::setTabQuery(const std::optional<QString>& tab) { m_controller->setTabFromQuery(tab); }

// Starts the controller on the first show only; hiding and showing the screen again leaves its
// state alone. A rebooking that arrived before the first show waits in m_pendingRebook and is
// replayed after start and refreshArea, so it is applied to a running controller.
void CustomerRidesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  m_started = true;
  m_controller->start();
  m_controller->refreshArea();
  if (m_pendingRebook) {
    // Copied out before the reset, because the request would otherwise be destroyed while
    // reorderTrip still needs its ride and direction.
    const RideRebookRequest rebook = *m_pendingRebook;
    m_pendingRebook.reset();
    m_controller->reorderTrip(rebook.ride, rebook.reverse, false);
  }
  render();
}

// Texts and icons are made in one language when a widget is built, so a new language or direction
// means building again: the bar is swapped in place, and the face is dropped and drawn anew. What
// the customer typed survives because it is read back from the controller.
void CustomerRidesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange && event->type() != QEvent::LayoutDirectionChange) return;
  // Such an event can come before the constructor has made the bar, and then there is nothing to
  // swap.
  if (!m_appBar) return;
  QWidget* bar = buildAppBar();
  delete m_root->replaceWidget(m_appBar, bar);  // the old item is ours to free
  m_appBar->deleteLater();
  m_appBar = bar;
  // With no remembered face, render can't take its refresh path and builds the face from the
  // start, even though its kind is the same.
  m_face.reset();
  render();
}

// F5 asks for the active ride whatever the face is, and on the failure and paused faces it also
// reloads the service status, as their Retry buttons do. The key is consumed; other keys go on to
// QWidget.
void CustomerRidesScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    const Face face = m_controller->face();
    if (face == Face::failure || face == Face::paused) m_controller->reloadStatus();
    runDetached(m_controller->checkActiveRide());
    return;
  }
  QWidget::keyPressEvent(event);
}

// Maps a search target to the widget holding its field and results: the pickup's group, or the row
// with that index. An index beyond the rows on show gives null, which can happen while the
// controller's stops and the drawn rows differ, so callers have to test the result.
QWidget* CustomerRidesScreen::tapGroupFor(int target) const {
  if (target == RidesController::kPickupTarget) return m_pickupGroup;
  if (target >= 0 && target < m_stopRows.size()) return m_stopRows[target].group;
  return nullptr;
}

// Watches events of the whole application, so the cheap tests come first: without an open search
// target, off the booking face or while hidden, it passes the event on at once. A mouse press
// closes the results but is not consumed, so the button that was pressed still gets its click.
// Escape is consumed.
bool CustomerRidesScreen::eventFilter(QObject* watched, QEvent* event) {
  const std::optional<int> target = m_controller ? m_controller->searchTarget() : std::nullopt;
  if (target && m_face == Face::booking && isVisible()) {
    if (event->type() == QEvent::MouseButtonPress) {
      // The application also delivers events to objects that aren't widgets, such as native
      // windows; the cast gives null for them and they are ignored. A press in another window,
      // such as a picker dialog, leaves the results open too.
      auto* widget = qobject_cast<QWidget*>(watched);
      QWidget* group = tapGroupFor(*target);
      // A press outside the field and its results closes the results (the focus stays).
      if (widget && widget->window() == window() && group && widget != group && !group->isAncestorOf(widget) &&
          !(m_resultsCard && (widget == m_resultsCard || m_resultsCard->isAncestorOf(widget)))) {
        m_controller->closeSearchPanel(false);
      }
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && isAncestorOf(widget)) {
        m_controller->closeSearchPanel(false);
        // Reporting the key as handled keeps this Escape from also reaching the widget or its
        // parents, where it could trigger a second action.
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Moves the focus to a field the controller names. A row that isn't drawn, or a pickup field that
// buildFace has reset to null, is skipped without an error.
void CustomerRidesScreen::focusTarget(int target) {
  if (target == RidesController::kPickupTarget && m_pickupEdit) m_pickupEdit->setFocus();
  if (target >= 0 && target < m_stopRows.size()) m_stopRows[target].edit->setFocus();
}

// ---- Frame -------------------------------------------------------------------------------------

QWidget* CustomerRidesScreen::buildAppBar() {
  // The bar is made without a parent; the constructor and changeEvent put it into the root layout,
  // which gives it one. Its texts are settled in the language read here, which is why changeEvent
  // makes a new bar.
  const bool ar = arabic();
  auto* bar = new QFrame;
  bar->setObjectName(QStringLiteral("ridesAppBar"));
  setRole(bar, KivoRole::page);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(16, 10, 16, 10);
  row->addWidget(ridesScreenLabel(ar ? QStringLiteral("مشاوير بريفانت كيفو") : QStringLiteral("Brevant Kivo Rides"), KivoRole::strongText,
                           {.weight = 700, .pixelSize = 18}),
                 1);
  row->addWidget(ridesScreenIconButton(QStringLiteral("account_balance_wallet"),
                                ar ? QStringLiteral("محفظتي والشحن") : QStringLiteral("My Wallet & Top-up"),
                                QStringLiteral("ridesWalletButton"),
                                [this] { runDetached(m_controller->openWalletScreen()); }));
  row->addWidget(ridesScreenIconButton(QStringLiteral("support_agent"),
                                ar ? QStringLiteral("الشكاوى والمتابعة") : QStringLiteral("Complaints & Support"),
                                QStringLiteral("ridesSupportButton"), [this] { m_controller->openTickets(); }, kRidesDeepOrange));
  // The role is asked once, while the bar is built, and settles the icon and the tooltip. The tap
  // itself goes to one controller method for both roles.
  const bool admin = m_controller->dashboardIsAdmin();
  row->addWidget(ridesScreenIconButton(
      admin ? QStringLiteral("admin_panel_settings") : QStringLiteral("directions_car"),
      admin ? (ar ? QStringLiteral("لوحة تحكم الإدارة 🛡️") : QStringLiteral("Admin Dashboard"))
            : (ar ? QStringLiteral("لوحة تحكم الكابتن 🚖") : QStringLiteral("Captain Dashboard")),
      QStringLiteral("ridesDashboardButton"), [this] { m_controller->openDashboard(); }));
  return bar;
}

// Runs for each change of the controller. A different face is built whole and buildFace fills it
// too, hence the early return; the same face is refreshed in place, which keeps its scroll
// position and text fields. Around the refresh it saves and restores the two things that redrawn
// widgets lose: the keyboard focus, by object name, and on the active face the place being read.
void CustomerRidesScreen::render() {
  const Face face = m_controller->face();
  if (!m_face || *m_face != face) {
    buildFace(face);
    return;
  }
  // A control drawn again gets the focus back when its old self had it, also when a busy mark
  // stood in its place for a while (the promo code's Apply while the code is checked).
  QWidget* focus = QApplication::focusWidget();
  // The name is taken rather than the pointer, because the refresh may replace the widget. A focus
  // outside the face, or on a widget without a name, gives an empty text and nothing is restored.
  QString focused = focus && m_faceContent && m_faceContent->isAncestorOf(focus) ? focus->objectName() : QString();
  // The name kept from an earlier refresh counts only while nothing has the focus. Example: Apply
  // has the focus and turns into a spinner, so "ridesPromoApply" is kept; when Apply is back, the
  // next refresh focuses it. If the customer moved to another field meanwhile, the kept name is
  // dropped.
  if (!focus && focused.isEmpty()) focused = m_focusToRestore;
  m_focusToRestore.clear();
  // Has to be measured before updateActive, which clears the top part of the face and with it the
  // positions to compare with.
  const ActivePlace activePlace = face == Face::active ? currentActivePlace() : ActivePlace();
  if (face == Face::booking) updateBooking();
  if (face == Face::active) updateActive();
  if (face == Face::history) fillHistory();
  // The parts drawn again take their places in the same layout pass that frees the old ones'.
  if (m_faceContent) showAddedRidesWidgets(m_faceContent->layout());
  // Comes after the new parts have been laid out, since the scroll position is worked out from
  // where the named part now lies.
  if (face == Face::active) keepActivePlace(activePlace);
  // A widget that has the focus by now keeps it; the old name is used only when the refresh left
  // the focus nowhere.
  if (!focused.isEmpty() && !QApplication::focusWidget() && m_faceContent) {
    QWidget* again = m_faceContent->findChild<QWidget*>(focused);
    if (again && again->isVisible() && again->isEnabled() && again->focusPolicy() != Qt::NoFocus) {
      again->setFocus(Qt::OtherFocusReason);
    } else {
      m_focusToRestore = focused;
    }
  }
}

// Replaces the whole body: detaches the old one, forgets the pointers into it, builds the new
// content, wraps it in a scroll area and fills it. The face is filled after it has been put in the
// root layout, and the fill methods rely on the slots that the build method has just set.
void CustomerRidesScreen::buildFace(Face face) {
  m_face = face;
  if (m_body) {
    m_root->removeWidget(m_body);
    // Hidden now but freed later: the change of face may have been started by a button inside the
    // old body, whose click handler is still running.
    m_body->hide();
    m_body->deleteLater();
  }
  // These point into the old body. Null or empty they make focusTarget, tapGroupFor and
  // placeResultsCard do nothing, and a null m_routeMap makes updateBooking create a new map
  // instead of touching the freed one.
  m_stopRows.clear();
  m_pickupEdit = nullptr;
  m_pickupGroup = nullptr;
  m_resultsCard = nullptr;
  m_routeMap = nullptr;
  m_activeMap = nullptr;
  m_historyLayout = nullptr;
  QWidget* content = nullptr;
  // Each build method returns a page without a parent; the scroll area takes ownership of it in
  // setWidget.
  switch (face) {
    case Face::loading: content = buildLoadingFace(); break;
    case Face::failure: content = buildFailureFace(); break;
    case Face::paused: content = buildPausedFace(); break;
    case Face::history: content = buildHistoryFace(); break;
    case Face::booking: content = buildBookingFace(); break;
    case Face::active: content = buildActiveFace(); break;
  }
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("ridesBody"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  m_faceContent = content;
  // On the history face the pull-to-refresh wrapper takes this place a few lines below, so m_body
  // is a plain scroll area on the other faces only. currentActivePlace and keepActivePlace rely on
  // that when they cast it.
  m_body = scroll;
  if (face == Face::history) {
    // Pulled down (or F5) it loads the history again.
    QPointer<CustomerRidesController> controller(m_controller);
    m_body = new KivoPullToRefresh(scroll, [controller]() -> QCoro::Task<void> {
      if (controller) co_await controller->loadHistory();
    });
    m_body->setObjectName(QStringLiteral("ridesHistoryRefresh"));
  }
  m_root->addWidget(m_body, 1);
  // These three faces are built as frames with empty slots and need this first fill. Loading,
  // failure and paused are complete as built, and render doesn't refresh them while they stay on
  // show.
  if (face == Face::booking) updateBooking();
  if (face == Face::active) updateActive();
  if (face == Face::history) fillHistory();
}

QWidget* CustomerRidesScreen::buildLoadingFace() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("ridesLoadingFace"));
  auto* layout = new QVBoxLayout(page);
  layout->addStretch();
  layout->addWidget(new KivoSpinner(36, 3, KivoColor::primary()), 0, Qt::AlignCenter);
  layout->addStretch();
  return page;
}

// Retry only asks the controller to load the status again; this page stays until the controller
// reports another face.
QWidget* CustomerRidesScreen::buildFailureFace() {
  const bool ar = arabic();
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("ridesFailureFace"));
  auto* layout = new QVBoxLayout(page);
  layout->addStretch();
  layout->addWidget(new KivoIconLabel(QStringLiteral("wifi_off"), 56, KivoColor::fixed(Qt::gray)), 0, Qt::AlignCenter);
  auto* message = ridesScreenLabel(ar ? QStringLiteral("تعذر تحميل بيانات الخدمة") : QStringLiteral("Failed to load service data"),
                            KivoRole::bodyText);
  message->setAlignment(Qt::AlignCenter);
  layout->addWidget(message);
  layout->addWidget(ridesScreenButton(ar ? QStringLiteral("إعادة المحاولة") : QStringLiteral("Retry"), KivoRole::filledButton,
                               QStringLiteral("ridesRetryButton"), [this] { m_controller->reloadStatus(); }),
                    0, Qt::AlignCenter);
  layout->addStretch();
  return page;
}

// Shows the service's own title and message in the screen's language, each with a built-in text
// when the service sent none. The page is built once, so these texts are those known when the face
// appeared.
QWidget* CustomerRidesScreen::buildPausedFace() {
  const bool ar = arabic();
  const RideServiceStatus status = m_controller->serviceStatus().value_or(RideServiceStatus());
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("ridesPausedFace"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(14);
  layout->addStretch();
  auto* badge = new QFrame;
  badge->setFixedSize(84, 84);
  // A radius of 42 on a square of 84 makes the badge a full circle.
  setRole(badge, KivoRole::tintedBox, KivoColor::fixed(QColor(0xFF, 0xC1, 0x07)).at(0.2), {.radius = 42});
  auto* badgeLayout = new QVBoxLayout(badge);
  badgeLayout->addWidget(new KivoIconLabel(QStringLiteral("pause"), 44, KivoColor::fixed(QColor(0xFF, 0xA0, 0x00))), 0,
                         Qt::AlignCenter);
  layout->addWidget(badge, 0, Qt::AlignCenter);
  // Trimmed before the test, so a title of spaces counts as missing and gets the built-in one; the
  // message below is treated alike.
  QString title = (ar ? status.disabledTitleAr : status.disabledTitleEn).trimmed();
  if (title.isEmpty()) title = ar ? QStringLiteral("خدمة المشاوير متوقفة مؤقتاً") : QStringLiteral("Rides Service Temporarily Paused");
  QString message = (ar ? status.disabledMessageAr : status.disabledMessageEn).trimmed();
  if (message.isEmpty()) {
    message = ar ? QStringLiteral("تم إيقاف الخدمة مؤقتاً للصيانة والتحديثات من قبل الإدارة.")
                 : QStringLiteral("The rides service is temporarily paused by administration for maintenance.");
  }
  auto* titleLabel = ridesScreenLabel(title, KivoRole::strongText, {.weight = 700, .pixelSize = 20});
  titleLabel->setObjectName(QStringLiteral("ridesPausedTitle"));
  titleLabel->setAlignment(Qt::AlignCenter);
  layout->addWidget(titleLabel);
  auto* messageLabel = ridesScreenLabel(message, KivoRole::mutedText);
  messageLabel->setObjectName(QStringLiteral("ridesPausedMessage"));
  messageLabel->setAlignment(Qt::AlignCenter);
  layout->addWidget(messageLabel);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  buttons->addStretch();
  const QString back = ar ? QStringLiteral("الرجوع لمتجر التسوق 🛍️") : QStringLiteral("Back to Store 🛍️");
  // A captain gets two ways out, with the portal as the filled main button and the store as an
  // outlined one. For others the store is the main button. The icon colour follows the fill:
  // onPrimary on a filled button, primary on an outlined one.
  if (m_controller->userIsCaptain()) {
    auto* portal = ridesScreenButton(ar ? QStringLiteral("بوابة الكابتن 🚖") : QStringLiteral("Captain Portal 🚖"), KivoRole::filledButton,
                              QStringLiteral("ridesCaptainPortalButton"), [this] { m_controller->goToCaptainHome(); });
    portal->setIcon(iconFor(QStringLiteral("local_taxi"), 18, KivoColor::onPrimary()));
    buttons->addWidget(portal);
    auto* store = ridesScreenButton(back, KivoRole::outlinedButton, QStringLiteral("ridesBackToStoreButton"),
                             [this] { m_controller->backToStore(); });
    store->setIcon(iconFor(QStringLiteral("storefront"), 18, KivoColor::primary()));
    buttons->addWidget(store);
  } else {
    auto* store = ridesScreenButton(back, KivoRole::filledButton, QStringLiteral("ridesBackToStoreButton"),
                             [this] { m_controller->backToStore(); });
    store->setIcon(iconFor(QStringLiteral("storefront"), 18, KivoColor::onPrimary()));
    buttons->addWidget(store);
  }
  auto* retry = ridesScreenIconButton(QStringLiteral("refresh"), ar ? QStringLiteral("إعادة المحاولة") : QStringLiteral("Retry"),
                               QStringLiteral("ridesPausedRetryButton"), [this] { m_controller->reloadStatus(); });
  setRole(retry, KivoRole::tonalButton);
  buttons->addWidget(retry);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addStretch();
  return page;
}

// Shows the wallet balance and the way to complaints above the booking form. fillTop builds it
// anew at each update, so the balance is the controller's latest and no label has to be kept up to
// date.
QWidget* CustomerRidesScreen::buildRidesQuickBar() {
  const bool ar = arabic();
  auto* bar = ridesScreenCard(QStringLiteral("ridesQuickBar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(12, 8, 12, 8);
  auto* wallet = new QPushButton;
  wallet->setObjectName(QStringLiteral("ridesQuickWallet"));
  setRole(wallet, KivoRole::textButton, std::nullopt, {.textAlign = Qt::AlignLeft});
  wallet->setIcon(iconFor(QStringLiteral("account_balance_wallet"), 22, KivoColor::primary()));
  const QString balance = formatFixedDecimals(m_controller->walletBalance(), 0);
  // One button with two lines: the caption, a line break, then the amount without decimals and the
  // hint to top up. A balance of 120 reads "Wallet Balance" over "120 EGP · Top up".
  wallet->setText((ar ? QStringLiteral("رصيد محفظتك") : QStringLiteral("Wallet Balance")) + QLatin1Char('\n') + balance +
                  (ar ? QStringLiteral(" ج.م") : QStringLiteral(" EGP")) + QStringLiteral(" · ") +
                  (ar ? QStringLiteral("شحن/تفاصيل") : QStringLiteral("Top up")));
  connect(wallet, &QPushButton::clicked, this, [this] { runDetached(m_controller->openWalletScreen()); });
  row->addWidget(wallet, 1);
  auto* complaints = ridesScreenButton(ar ? QStringLiteral("الشكاوى والمتابعة") : QStringLiteral("Complaints"), KivoRole::chip,
                                QStringLiteral("ridesQuickComplaints"), [this] { m_controller->openTickets(); }, kRidesOrange);
  complaints->setIcon(iconFor(QStringLiteral("support_agent"), 18, kRidesOrange));
  row->addWidget(complaints);
  return bar;
}

// ---- Booking face ------------------------------------------------------------------------------

QWidget* CustomerRidesScreen::buildBookingFace() {
  // Builds what lasts as long as the face: the text fields, the cards and a set of empty layouts
  // used as slots. updateBooking later refills the slots but leaves the fields in place, so
  // typing, the cursor and the focus aren't disturbed by a refresh. Labels left blank here get
  // their text in updateBooking as well.
  const bool ar = arabic();
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("ridesBookingFace"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);

  // The slot fillTop empties and refills with the reminder, the quick bars and the choice of scope
  // and vehicle.
  m_topSection = new QVBoxLayout;
  m_topSection->setSpacing(12);
  column->addLayout(m_topSection);

  // The places card.
  auto* places = ridesScreenCard(QStringLiteral("ridesPlacesCard"));
  auto* placesLayout = new QVBoxLayout(places);
  placesLayout->setContentsMargins(14, 12, 14, 12);
  placesLayout->setSpacing(8);
  m_savedBarSlot = new QVBoxLayout;
  placesLayout->addLayout(m_savedBarSlot);
  // Field, buttons and results slot share this one parent, so eventFilter can tell with a single
  // ancestor test whether a press belongs to the pickup.
  m_pickupGroup = new QWidget;
  m_pickupGroup->setObjectName(QStringLiteral("ride_search_pickup"));
  auto* pickupColumn = new QVBoxLayout(m_pickupGroup);
  pickupColumn->setContentsMargins(0, 0, 0, 0);
  pickupColumn->addWidget(ridesScreenLabel(ar ? QStringLiteral("موقع البداية (نقطة الانطلاق)") : QStringLiteral("Pickup Location"),
                                    KivoRole::mutedText, {.pixelSize = 12}));
  auto* pickupRow = new QHBoxLayout;
  m_pickupIcon = new KivoIconLabel(QStringLiteral("my_location"), 22, kRidesGreen);
  pickupRow->addWidget(m_pickupIcon);
  m_pickupEdit = new QLineEdit;
  m_pickupEdit->setObjectName(QStringLiteral("ridesPickupField"));
  m_pickupEdit->setPlaceholderText(ar ? QStringLiteral("ابحث عن الشارع أو المعلم أو حدده على الخريطة")
                                      : QStringLiteral("Search street/place or pick on map"));
  m_pickupEdit->setText(m_controller->pickupText());
  m_pickupEdit->installEventFilter(this);
  // textEdited fires for the customer's typing but not for setText, so a text that syncPlaceTexts
  // puts here isn't reported back as a new search.
  connect(m_pickupEdit, &QLineEdit::textEdited, this, [this](const QString& text) { m_controller->onPickupTextChanged(text); });
  connect(m_pickupEdit, &QLineEdit::returnPressed, this,
          [this] { m_controller->onPlaceSubmitted(RidesController::kPickupTarget, m_pickupEdit->text()); });
  pickupRow->addWidget(m_pickupEdit, 1);
  m_pickupButtons = new QHBoxLayout;
  m_pickupButtons->setSpacing(0);
  pickupRow->addLayout(m_pickupButtons);
  pickupColumn->addLayout(pickupRow);
  m_pickupCardSlot = new QVBoxLayout;
  pickupColumn->addLayout(m_pickupCardSlot);
  placesLayout->addWidget(m_pickupGroup);

  auto* header = new QHBoxLayout;
  header->addWidget(new KivoIconLabel(QStringLiteral("location_on"), 20, kRidesRed));
  m_destinationsHeader = ridesScreenLabel(QString(), KivoRole::strongText);
  m_destinationsHeader->setObjectName(QStringLiteral("ridesDestinationsHeader"));
  header->addWidget(m_destinationsHeader, 1);
  auto* reverse = ridesScreenButton(ar ? QStringLiteral("عكس المسار") : QStringLiteral("Reverse"), KivoRole::chip,
                             QStringLiteral("ridesReverseButton"), [this] { m_controller->swapPickupAndDropoff(); });
  reverse->setIcon(iconFor(QStringLiteral("swap_vert"), 16, KivoColor::primary()));
  header->addWidget(reverse);
  header->addWidget(ridesScreenButton(ar ? QStringLiteral("إضافة وجهة +") : QStringLiteral("Add Stop +"), KivoRole::chip,
                               QStringLiteral("ridesAddStopButton"), [this] { m_controller->addDropoffStop(); }));
  placesLayout->addLayout(header);
  m_stopsLayout = new QVBoxLayout;
  m_stopsLayout->setSpacing(8);
  placesLayout->addLayout(m_stopsLayout);
  column->addWidget(places);

  m_tripTypes = new QVBoxLayout;
  column->addLayout(m_tripTypes);

  m_notes = new QPlainTextEdit;
  m_notes->setObjectName(QStringLiteral("ridesNotesField"));
  m_notes->setPlaceholderText(ar ? QStringLiteral("التعليقات: أضف أي تفاصيل تفيد الكابتن")
                                 : QStringLiteral("Notes: Add details for captain"));
  // Tab would otherwise be typed into the notes and keyboard users couldn't move on to the next
  // field.
  m_notes->setTabChangesFocus(true);
  m_notes->setFixedHeight(64);
  m_notes->setPlainText(m_controller->customerNotes());
  // QPlainTextEdit has no signal for typing alone; textChanged also fires when the code sets the
  // text, so each place that sets it blocks the signals first.
  connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
    // Notes are held to 500 UTF-16 units, for pasted text too: a paste that makes 620 keeps the
    // first 500. The blocker stops setPlainText from entering this handler again, and its scope
    // ends before the shortened text goes to the controller. setPlainText puts the cursor at the
    // start, hence the move to the end.
    if (m_notes->toPlainText().size() > 500) {
      QSignalBlocker block(m_notes);
      m_notes->setPlainText(m_notes->toPlainText().left(500));
      m_notes->moveCursor(QTextCursor::End);
    }
    m_controller->setCustomerNotes(m_notes->toPlainText());
  });
  column->addWidget(m_notes);

  m_fareSection = new QVBoxLayout;
  m_fareSection->setSpacing(8);
  column->addLayout(m_fareSection);

  // The promo code card.
  m_promoCard = ridesScreenCard(QStringLiteral("ridesPromoCard"));
  auto* promoColumn = new QVBoxLayout(m_promoCard);
  promoColumn->setContentsMargins(12, 8, 12, 8);
  auto* promoRow = new QHBoxLayout;
  promoRow->addWidget(new KivoIconLabel(QStringLiteral("local_offer"), 20, kRidesTeal));
  m_promoEdit = new QLineEdit;
  m_promoEdit->setObjectName(QStringLiteral("ridesPromoField"));
  m_promoEdit->setPlaceholderText(ar ? QStringLiteral("عندك كود خصم؟ اكتبه هنا (مثلاً KIVO20)")
                                     : QStringLiteral("Promo code (e.g. KIVO20)"));
  m_promoEdit->setText(m_controller->promoCodeText());
  connect(m_promoEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Capital letters as they are typed.
    const int cursor = m_promoEdit->cursorPosition();
    // setText sends the cursor to the end, so its position is saved and put back. Example: a "v"
    // typed into "KIO" after the "I" gives "KIvO" with the cursor at 3; the field becomes "KIVO"
    // and the cursor stays at 3 instead of jumping to 4.
    QSignalBlocker block(m_promoEdit);
    m_promoEdit->setText(text.toUpper());
    m_promoEdit->setCursorPosition(cursor);
    m_controller->setPromoCodeText(m_promoEdit->text());
  });
  connect(m_promoEdit, &QLineEdit::returnPressed, this, [this] { runDetached(m_controller->applyPromoCode()); });
  promoRow->addWidget(m_promoEdit, 1);
  m_promoButtons = new QHBoxLayout;
  promoRow->addLayout(m_promoButtons);
  promoColumn->addLayout(promoRow);
  m_promoStatus = ridesScreenLabel(QString(), KivoRole::tintedText);
  m_promoStatus->setObjectName(QStringLiteral("ridesPromoStatus"));
  promoColumn->addWidget(m_promoStatus);
  column->addWidget(m_promoCard);

  // Starts empty: updateBooking puts the route map in when there are two points to draw, and after
  // that shows or hides the box.
  m_routeBox = new QWidget;
  auto* routeLayout = new QVBoxLayout(m_routeBox);
  routeLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_routeBox);

  m_paymentSection = new QVBoxLayout;
  m_paymentSection->setSpacing(8);
  column->addLayout(m_paymentSection);

  // This row stays in the layout and is hidden unless the ride is for someone else, so the names
  // typed aren't lost when the choice is switched off and on.
  m_passengerRow = new QWidget;
  auto* passengerLayout = new QHBoxLayout(m_passengerRow);
  passengerLayout->setContentsMargins(0, 0, 0, 0);
  m_passengerName = new QLineEdit;
  m_passengerName->setObjectName(QStringLiteral("ridesPassengerName"));
  m_passengerName->setPlaceholderText(ar ? QStringLiteral("اسم الراكب") : QStringLiteral("Passenger Name"));
  connect(m_passengerName, &QLineEdit::textEdited, this, [this](const QString& text) { m_controller->setPassengerName(text); });
  m_passengerPhone = new QLineEdit;
  m_passengerPhone->setObjectName(QStringLiteral("ridesPassengerPhone"));
  m_passengerPhone->setPlaceholderText(ar ? QStringLiteral("هاتف الراكب") : QStringLiteral("Phone"));
  m_passengerPhone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  connect(m_passengerPhone, &QLineEdit::textEdited, this, [this](const QString& text) { m_controller->setPassengerPhone(text); });
  passengerLayout->addWidget(m_passengerName);
  passengerLayout->addWidget(m_passengerPhone);
  column->addWidget(m_passengerRow);

  // The label depends on the language, the vehicle, the schedule and a running request, so it is
  // left to updateBooking.
  m_bookButton = ridesScreenButton(QString(), KivoRole::filledButton, QStringLiteral("ridesBookButton"),
                            [this] { runDetached(m_controller->handleBookRide()); });
  m_bookButton->setFixedHeight(52);
  column->addWidget(m_bookButton);
  column->addStretch();
  // Needs m_stopsLayout, and gives the rows that updateBooking expects; their texts come from the
  // controller, so a rebuilt face shows the stops entered before.
  rebuildStops();
  return page;
}

// Draws a row for each stop of the controller, with row i standing for stop i. The handlers keep
// that index, so the rows must be made again whenever the number of stops changes; updateBooking
// checks this. While the number stays the same the rows are reused and only their texts, icons and
// labels are refreshed.
void CustomerRidesScreen::rebuildStops() {
  const bool ar = arabic();
  clearRidesLayout(m_stopsLayout);
  m_stopRows.clear();
  m_resultsCard = nullptr;
  const QList<RideStopField>& stops = m_controller->stops();
  for (int i = 0; i < stops.size(); ++i) {
    StopRow row;
    row.group = new QWidget;
    row.group->setObjectName(QStringLiteral("ride_search_stop_") + QString::number(i));
    auto* column = new QVBoxLayout(row.group);
    column->setContentsMargins(0, 0, 0, 0);
    row.label = ridesScreenLabel(QString(), KivoRole::mutedText, {.pixelSize = 12});
    column->addWidget(row.label);
    auto* line = new QHBoxLayout;
    row.icon = new KivoIconLabel(QStringLiteral("location_on"), 22, kRidesRed);
    line->addWidget(row.icon);
    row.edit = new QLineEdit;
    row.edit->setObjectName(QStringLiteral("ridesStopField") + QString::number(i));
    row.edit->setPlaceholderText(ar ? QStringLiteral("ابحث باسم المكان أو الشارع بالتفصيل")
                                    : QStringLiteral("Search destination place or street"));
    row.edit->setText(stops[i].text);
    row.edit->installEventFilter(this);
    // The index is captured by value: a reference to i would dangle once the loop is over.
    connect(row.edit, &QLineEdit::textEdited, this, [this, i](const QString& text) { m_controller->onDropoffTextChanged(i, text); });
    // row is a local of this turn of the loop, so the handler takes a copy of the pointer to the
    // field and not the row.
    QLineEdit* edit = row.edit;
    connect(row.edit, &QLineEdit::returnPressed, this, [this, i, edit] { m_controller->onPlaceSubmitted(i, edit->text()); });
    line->addWidget(row.edit, 1);
    auto* clear = ridesScreenIconButton(QStringLiteral("close"), ar ? QStringLiteral("مسح") : QStringLiteral("Clear"),
                                 QStringLiteral("ridesStopClear") + QString::number(i),
                                 [this, i] { m_controller->clearDropoffField(i); }, KivoColor::fixed(Qt::gray));
    // Kept in the row because updateBooking hides it while the field is empty.
    row.clear = clear;
    line->addWidget(clear);
    line->addWidget(ridesScreenIconButton(QStringLiteral("holiday_village"),
                                   ar ? QStringLiteral("تحديد وجهة الوصول بالمنطقة والشارع أو رقم البيت")
                                      : QStringLiteral("Pick by Zone & Landmarks"),
                                   QStringLiteral("ridesStopZone") + QString::number(i), [this, i] { openZonePicker(i); }));
    line->addWidget(ridesScreenIconButton(QStringLiteral("map"),
                                   ar ? QStringLiteral("حدد وجهة الوصول على الخريطة") : QStringLiteral("Pick Destination on Map"),
                                   QStringLiteral("ridesStopMap") + QString::number(i), [this, i] { openMapPicker(false, i); }));
    // A single stop can't be removed, so a destination field remains. Going from two stops to one
    // changes the count, and the rebuild that follows draws the last row without this button.
    if (stops.size() > 1) {
      line->addWidget(ridesScreenIconButton(QStringLiteral("remove_circle"), ar ? QStringLiteral("حذف هذه المحطة") : QStringLiteral("Remove stop"),
                                     QStringLiteral("ridesStopRemove") + QString::number(i),
                                     [this, i] { m_controller->removeDropoffStop(i); }, kRidesRed));
    }
    column->addLayout(line);
    row.cardSlot = new QVBoxLayout;
    column->addLayout(row.cardSlot);
    m_stopsLayout->addWidget(row.group);
    m_stopRows.append(row);
  }
}

// Brings the fields in line with the controller after a change that wasn't typed, such as a pick
// from the map or a reversed route. It goes no further than the shorter of the two lists, as it
// also runs before the rows have been rebuilt for a new number of stops.
void CustomerRidesScreen::syncPlaceTexts() {
  const auto sync = [](QLineEdit* edit, const QString& text) {
    // An equal text is left alone, since setText would move the cursor to the end in the middle of
    // typing.
    if (!edit || edit->text() == text) return;
    QSignalBlocker block(edit);
    edit->setText(text);
  };
  sync(m_pickupEdit, m_controller->pickupText());
  const QList<RideStopField>& stops = m_controller->stops();
  for (int i = 0; i < stops.size() && i < m_stopRows.size(); ++i) sync(m_stopRows[i].edit, stops[i].text);
}

// Puts the search results under the field being searched, or nowhere when no search is open. The
// card is made anew at each booking update instead of being changed, so its list, loading mark and
// query belong to one moment. It needs rows that match the stops, so updateBooking calls it after
// rebuildStops.
void CustomerRidesScreen::placeResultsCard() {
  if (m_resultsCard) {
    // Hidden at once but freed later, because a choice inside this very card may have led to the
    // update.
    m_resultsCard->hide();
    m_resultsCard->deleteLater();
    m_resultsCard = nullptr;
  }
  const std::optional<int> target = m_controller->searchTarget();
  if (!target) return;
  QVBoxLayout* slot = nullptr;
  if (*target == RidesController::kPickupTarget) slot = m_pickupCardSlot;
  if (*target >= 0 && *target < m_stopRows.size()) slot = m_stopRows[*target].cardSlot;
  // A target without a drawn row has no slot; leaving here also keeps the index used below within
  // the rows.
  if (!slot) return;
  const int t = *target;
  const RidesController::PlaceCard card = m_controller->placeCardFor(t);
  RidePlaceResultsCard::Input input;
  input.results = card.places;
  input.isLoading = card.loading;
  // The query comes from the controller's text, trimmed, so spaces around the words don't count as
  // part of the search.
  input.query = (t == RidesController::kPickupTarget ? m_controller->pickupText() : m_controller->stops()[t].text).trimmed();
  input.isArabic = arabic();
  input.showingRecent = card.showingRecent;
  input.maxListHeight = 260;
  input.onSelect = [this, t](const MapPlaceResult& place) { m_controller->selectPlaceResult(t, place); };
  input.onClose = [this] { m_controller->closeSearchPanel(true); };
  // openMapPicker takes a flag for the pickup and an index for a stop; max keeps that index from
  // being negative when the target is the pickup.
  input.onPickOnMap = [this, t] { openMapPicker(t == RidesController::kPickupTarget, std::max(t, 0)); };
  input.onOpenZonePicker = [this, t] { openZonePicker(t); };
  // Set for the pickup alone, so the card of a destination gets no action for the current
  // location.
  if (t == RidesController::kPickupTarget) input.onUseCurrentLocation = [this] { runDetached(m_controller->detectCurrentLocation(true)); };
  auto* results = new RidePlaceResultsCard(std::move(input));
  results->setObjectName(QStringLiteral("ridesPlaceResults"));
  slot->addWidget(results);
  m_resultsCard = results;
}

// Refreshes the booking face from the controller, from top to bottom. Slots are emptied and filled
// again, while lasting fields are changed only where their text differs. The order matters around
// the stops: the rows are made to match the stops first, and the labels, icons and results card
// then index into them.
void CustomerRidesScreen::updateBooking() {
  const bool ar = arabic();
  fillTop(m_topSection);
  clearRidesLayout(m_savedBarSlot);
  m_savedBarSlot->addWidget(buildSavedPlacesBar());

  // Pickup controls.
  syncPlaceTexts();
  clearRidesLayout(m_pickupButtons);
  // Clear is offered only when there is something to clear; the slot is refilled at each update,
  // so the button comes and goes with the text.
  if (!m_controller->pickupText().isEmpty()) {
    m_pickupButtons->addWidget(ridesScreenIconButton(QStringLiteral("close"), ar ? QStringLiteral("مسح") : QStringLiteral("Clear"),
                                              QStringLiteral("ridesPickupClear"), [this] { m_controller->clearPickupField(); },
                                              KivoColor::fixed(Qt::gray)));
  }
  m_pickupButtons->addWidget(ridesScreenIconButton(QStringLiteral("holiday_village"),
                                            ar ? QStringLiteral("تحديد بالمنطقة والمعالم أو برقم البيت")
                                               : QStringLiteral("Pick by Zone & Landmarks"),
                                            QStringLiteral("ridesPickupZone"), [this] { openZonePicker(RidesController::kPickupTarget); }));
  m_pickupButtons->addWidget(ridesScreenIconButton(QStringLiteral("map"),
                                            ar ? QStringLiteral("حدد موقع البداية على الخريطة") : QStringLiteral("Pick on Map"),
                                            QStringLiteral("ridesPickupMap"), [this] { openMapPicker(true, 0); }));
  // The spinner stands in for the locate button while a search for the position runs, so this row
  // can't start a second one.
  if (m_controller->isLocating()) {
    m_pickupButtons->addWidget(new KivoSpinner(18, 2, KivoColor::primary()));
  } else {
    m_pickupButtons->addWidget(ridesScreenIconButton(QStringLiteral("gps_fixed"),
                                              ar ? QStringLiteral("تحديد موقعي بدقة عبر GPS") : QStringLiteral("Locate via GPS"),
                                              QStringLiteral("ridesPickupLocate"),
                                              [this] { runDetached(m_controller->detectCurrentLocation(true)); }, kRidesGreen));
  }
  // The member has a wider type than the widget in it; buildBookingFace puts a KivoIconLabel
  // there, which is what makes the static cast valid. The same goes for the icons of the stop
  // rows.
  static_cast<KivoIconLabel*>(m_pickupIcon)->setIconName(m_controller->pickupConfirmed() ? QStringLiteral("check_circle")
                                                                                         : QStringLiteral("my_location"));

  // Stops.
  const QList<RideStopField>& stops = m_controller->stops();
  // Only the number is compared: rows are tied to a position, so a changed text or order needs no
  // new widgets and is handled by syncPlaceTexts. After this line each stop has its row, which the
  // loop below relies on.
  if (stops.size() != m_stopRows.size()) rebuildStops();
  syncPlaceTexts();
  const int count = int(stops.size());
  m_destinationsHeader->setText(count == 1 ? (ar ? QStringLiteral("وجهة الوصول") : QStringLiteral("Destination"))
                                           : (ar ? QStringLiteral("وجهات الوصول (%1 محطات)").arg(count)
                                                 : QStringLiteral("Destinations (%1 stops)").arg(count)));
  for (int i = 0; i < count; ++i) {
    StopRow& row = m_stopRows[i];
    const int n = i + 1;
    // arg replaces each place of the lowest marker, so the one number fills both %1 in the Arabic
    // text: stop 2 appears as destination 2 and as station 2.
    row.label->setText(count == 1 ? (ar ? QStringLiteral("وجهتك إلى (ابحث أو حدد من الخريطة)")
                                        : QStringLiteral("Dropoff Destination (Search or Map)"))
                                  : (ar ? QStringLiteral("الوجهة %1 (محطة %1)").arg(n) : QStringLiteral("Destination %1").arg(n)));
    auto* icon = static_cast<KivoIconLabel*>(row.icon);
    // The first match wins, so a confirmed place shows the green tick wherever it stands. Among
    // three unconfirmed stops, the first two have i + 1 below 3 and get the orange stop sign, and
    // the third gets the red flag; a lone stop gets the plain pin.
    if (stops[i].confirmed()) {
      icon->setIconName(QStringLiteral("check_circle"));
      icon->setIconColor(kRidesGreen);
    } else if (count == 1) {
      icon->setIconName(QStringLiteral("location_on"));
      icon->setIconColor(kRidesRed);
    } else if (i + 1 < count) {
      icon->setIconName(QStringLiteral("stop_circle"));
      icon->setIconColor(kRidesOrange);
    } else {
      icon->setIconName(QStringLiteral("flag"));
      icon->setIconColor(kRidesRed);
    }
    // A row outlives the update, so the button is switched both ways rather than added or left
    // out.
    row.clear->setVisible(!stops[i].text.isEmpty());
  }
  placeResultsCard();

  // Trip types.
  clearRidesLayout(m_tripTypes);
  auto* types = new QHBoxLayout;
  // The Arabic texts need fromUtf8; fromLatin1 is enough for the keys and English names, which are
  // plain ASCII.
  const struct {
    const char* key;
    const char* english;
    const char* arabicText;
  } kinds[] = {{"one_way", "One Way", "ذهاب فقط"}, {"round_trip", "Round Trip", "ذهاب وعودة"}, {"multi_stop", "Multi Stop", "أكثر من وجهة"}};
  for (const auto& kind : kinds) {
    const QString key = QString::fromLatin1(kind.key);
    // The number of stops outranks the stored type. With "round_trip" and two stops, only
    // "multi_stop" is marked; with "multi_stop" chosen and still one stop, it is marked as well,
    // and the other two aren't because their key differs. So no two of them are marked together.
    const bool selected = key == QLatin1String("multi_stop") ? (m_controller->tripType() == key || count >= 2)
                                                             : (m_controller->tripType() == key && count == 1);
    auto* button = ridesScreenButton(ar ? QString::fromUtf8(kind.arabicText) : QString::fromLatin1(kind.english), KivoRole::tab,
                              QStringLiteral("ridesTripType_") + key, [this, key] { m_controller->setTripType(key); });
    setSelected(button, selected);
    types->addWidget(button, 1);
  }
  m_tripTypes->addLayout(types);

  // Setting the same text again would reset the cursor and the undo steps, so it is compared
  // first. The signals are blocked because textChanged would send the text straight back to the
  // controller.
  if (m_notes->toPlainText() != m_controller->customerNotes()) {
    QSignalBlocker block(m_notes);
    m_notes->setPlainText(m_controller->customerNotes());
  }
  fillFare(m_fareSection);

  // Promo card.
  if (m_promoEdit->text() != m_controller->promoCodeText()) {
    QSignalBlocker block(m_promoEdit);
    m_promoEdit->setText(m_controller->promoCodeText());
  }
  clearRidesLayout(m_promoButtons);
  // Removing needs an applied code, not just a typed one, and is disabled while a code is being
  // checked so that the two requests don't cross.
  if (m_controller->appliedPromoCode()) {
    auto* remove = ridesScreenIconButton(QStringLiteral("close"), ar ? QStringLiteral("إزالة الكود") : QStringLiteral("Remove code"),
                                  QStringLiteral("ridesPromoRemove"), [this] { runDetached(m_controller->clearPromoCode()); },
                                  KivoColor::fixed(Qt::gray));
    remove->setEnabled(!m_controller->isPromoApplying());
    m_promoButtons->addWidget(remove);
  }
  // While the check runs the spinner takes the place of Apply. The button is gone from the face
  // for that time, which is the case the remembered focus in render is for.
  if (m_controller->isPromoApplying()) {
    auto* spinner = new KivoSpinner(18, 2, kRidesTeal);
    spinner->setObjectName(QStringLiteral("ridesPromoSpinner"));
    m_promoButtons->addWidget(spinner);
  } else {
    m_promoButtons->addWidget(ridesScreenButton(ar ? QStringLiteral("تطبيق") : QStringLiteral("Apply"), KivoRole::filledButton,
                                         QStringLiteral("ridesPromoApply"), [this] { runDetached(m_controller->applyPromoCode()); },
                                         kRidesTeal));
  }
  fillPromoStatus();

  // Route preview: the pickup and a stop with coordinates.
  std::optional<RideStopField> lastKnown;
  // Runs to the end so that the last confirmed stop wins: with stops one and two confirmed and the
  // third only typed, the route is drawn to stop two. A confirmed stop must have both coordinates,
  // as they are read below without another test.
  for (const RideStopField& stop : stops) {
    if (stop.confirmed()) lastKnown = stop;
  }
  // The coordinates are tested for being present, not for being other than zero, so a point on the
  // equator still counts.
  if (m_controller->pickupLat() && m_controller->pickupLng() && lastKnown) {
    // The preview is written as a ride record, with the field names of a real ride, because that
    // is what the map widget takes; the same widget can then draw it without a second input type.
    Json preview = Json::object();
    preview["id"] = 0;
    preview["status"] = "preview";
    preview["pickup_lat"] = *m_controller->pickupLat();
    preview["pickup_lng"] = *m_controller->pickupLng();
    preview["pickup_address"] = m_controller->pickupText().trimmed().toStdString();
    preview["dropoff_lat"] = *lastKnown->lat;
    preview["dropoff_lng"] = *lastKnown->lng;
    preview["dropoff_address"] = lastKnown->text.trimmed().toStdString();
    preview["waypoints"] = m_controller->collectIntermediateWaypoints();
    // The map is made once per face and afterwards given a new ride only when a value in the
    // record differs. Most updates, such as typing notes, therefore leave the map untouched.
    if (!m_routeMap) {
      m_routeMap = new RideRouteMapWidget(preview, false, 185);
      m_routeMap->setObjectName(QStringLiteral("ridesRoutePreview"));
      m_routeBox->layout()->addWidget(m_routeMap);
    } else if (m_routeMap->ride() != preview) {
      m_routeMap->setRide(preview);
    }
    m_routeBox->setVisible(true);
  } else {
    // Hidden rather than removed: the map stays in m_routeMap and is used again when both ends are
    // known.
    m_routeBox->setVisible(false);
  }

  fillPayment(m_paymentSection);
  m_passengerRow->setVisible(m_controller->otherPassenger());
  // No blocker is needed for these two, as they are connected to textEdited, which setText doesn't
  // emit.
  if (m_passengerName->text() != m_controller->passengerName()) m_passengerName->setText(m_controller->passengerName());
  if (m_passengerPhone->text() != m_controller->passengerPhone()) m_passengerPhone->setText(m_controller->passengerPhone());

  const QString vehicle = ridesVehicleArabicName(m_controller->vehicleType());
  // While a request is on its way the button is disabled, so a second tap can't book a second
  // ride.
  if (m_controller->isRequestingRide()) {
    m_bookButton->setText(QStringLiteral("…"));
    m_bookButton->setEnabled(false);
  } else {
    const bool later = m_controller->scheduledTime().has_value();
    m_bookButton->setText(later ? (ar ? QStringLiteral("تأكيد جدولة المشوار (") + vehicle + QLatin1Char(')') : QStringLiteral("Schedule Ride"))
                                : (ar ? QStringLiteral("ابحث عن كابتن (") + vehicle + QLatin1Char(')') : QStringLiteral("Search for Captain")));
    // The button lasts between updates, so it has to be enabled again after a request; nothing
    // else in this method undoes the disabling above.
    m_bookButton->setEnabled(true);
  }
}

// Refills the top of the booking face. The rating reminder and the scheduled rides appear only
// when there are some; the quick bars and the choice of scope are there at each update, and the
// vehicles with their notice follow for the scopes other than freight.
void CustomerRidesScreen::fillTop(QVBoxLayout* layout) {
  const bool ar = arabic();
  clearRidesLayout(layout);
  if (m_controller->rideAwaitingRating()) layout->addWidget(buildRatingReminder());
  layout->addWidget(buildQuickDestinationsBar());
  layout->addWidget(buildRidesQuickBar());
  if (!m_controller->scheduledRides().isEmpty()) layout->addWidget(buildScheduledRidesSection());
  auto* scopes = new QHBoxLayout;
  const struct {
    const char* key;
    const char* english;
    const char* arabicText;
    const char* icon;
  } kinds[] = {{"inside_city", "Inside City", "داخل المدينة", "directions_car"},
               {"outside_city", "Outside City", "خارج المدينة", "airport_shuttle"},
               {"freight", "Freight", "شحن و نقل", "local_shipping"}};
  for (const auto& kind : kinds) {
    const QString key = QString::fromLatin1(kind.key);
    auto* card = ridesScreenButton(ar ? QString::fromUtf8(kind.arabicText) : QString::fromLatin1(kind.english), KivoRole::chip,
                            QStringLiteral("ridesScope_") + key, [this, key] { m_controller->setTripScope(key); });
    // A chosen chip is filled with the primary colour: its icon takes the colour drawn on it.
    const bool chosen = m_controller->tripScope() == key;
    // A button's icon isn't recoloured by its role, so the colour is chosen here from the same
    // test that marks the chip.
    card->setIcon(iconFor(QString::fromLatin1(kind.icon), 22, chosen ? KivoColor::onPrimaryFill() : KivoColor::primary()));
    card->setMinimumHeight(48);
    setSelected(card, chosen);
    scopes->addWidget(card, 1);
  }
  layout->addLayout(scopes);
  // Freight has no choice between car and scooter, so neither the vehicles nor the passenger
  // notice is drawn.
  if (m_controller->tripScope() == QLatin1String("freight")) return;
  auto* vehicles = new QHBoxLayout;
  // Both tuples deduce to four const char pointers; the braced list needs elements of one type, so
  // a row with another kind of value wouldn't compile.
  for (const auto& [key, english, arabicText, icon] :
       {std::tuple{"private_car", "Sedan", "ملاكي", "directions_car"}, std::tuple{"scooter", "Scooter", "سكوتر", "two_wheeler"}}) {
    const QString type = QString::fromLatin1(key);
    auto* item = ridesScreenButton(ar ? QString::fromUtf8(arabicText) : QString::fromLatin1(english), KivoRole::chip,
                            QStringLiteral("ridesVehicle_") + type, [this, type] { m_controller->setVehicleType(type); });
    const bool chosen = m_controller->vehicleType() == type;
    item->setIcon(iconFor(QString::fromLatin1(icon), 22, chosen ? KivoColor::onPrimaryFill() : KivoColor::primary()));
    setSelected(item, chosen);
    vehicles->addWidget(item);
  }
  vehicles->addStretch();
  layout->addLayout(vehicles);
  // Anything other than a scooter gets the car's notice and its limit of 4, so a further vehicle
  // type would need a text of its own here.
  const bool scooter = m_controller->vehicleType() == QLatin1String("scooter");
  auto* notice = new QFrame;
  notice->setObjectName(QStringLiteral("ridesCapacityNotice"));
  setRole(notice, KivoRole::tintedBox, (scooter ? kRidesOrange : KivoColor::fixed(QColor(0xFF, 0xC1, 0x07))).at(0.14), {.radius = 12});
  auto* noticeRow = new QHBoxLayout(notice);
  noticeRow->addWidget(new KivoIconLabel(scooter ? QStringLiteral("warning") : QStringLiteral("info"), 18, scooter ? kRidesOrange : kRidesAmber));
  noticeRow->addWidget(
      ridesTintedLabel(scooter ? (ar ? QStringLiteral("تنبيه: السكوتر لراكب واحد فقط — أقصى عدد مسموح به هو 1 فرد.")
                                : QStringLiteral("Notice: Scooter is for 1 rider only — maximum capacity is 1 passenger."))
                          : (ar ? QStringLiteral("تنبيه: أقصى عدد مسموح به في السيارة الملاكي هو 4 أفراد فقط.")
                                : QStringLiteral("Notice: Maximum capacity for Private Car is 4 passengers.")),
                  scooter ? kRidesOrange : kRidesAmber),
      1);
  layout->addWidget(notice);
}

// Refills the fare part from the latest estimate: surge banner, fare, net fare, points to earn and
// paying with points. The banner stands before the test for an estimate because a surge can be
// shown without one; the rest needs the estimate's numbers.
void CustomerRidesScreen::fillFare(QVBoxLayout* layout) {
  const bool ar = arabic();
  clearRidesLayout(layout);
  if (const std::optional<RideSurgeInfo> surge = m_controller->shownSurge()) {
    // A label that is missing and one made of spaces both end as an empty text and get the general
    // name for peak hours.
    QString label = surge->label.value_or(QString()).trimmed();
    if (label.isEmpty()) label = ar ? QStringLiteral("ساعات الذروة") : QStringLiteral("Peak Hours");
    // The fixed amount is added only when there is one. With no label, 20 percent and an amount of
    // 15, the English banner reads "⚡ Peak Hours active (+20% (+15 EGP) surge pricing)"; with an
    // amount of 0 the inner bracket is left out.
    const QString extra = surge->amount > 0 ? QStringLiteral(" (+") + formatFixedDecimals(surge->amount, 0) +
                                                  (ar ? QStringLiteral(" ج.م)") : QStringLiteral(" EGP)"))
                                            : QString();
    const QString percent = QString::number(surge->percent);
    auto* banner = new QFrame;
    banner->setObjectName(QStringLiteral("ridesSurgeBanner"));
    setRole(banner, KivoRole::tintedBox, kRidesDeepOrange.at(0.12), {.radius = 12});
    auto* row = new QHBoxLayout(banner);
    row->addWidget(new KivoIconLabel(QStringLiteral("bolt"), 20, kRidesDeepOrange));
    auto* text = ridesTintedLabel(ar ? QStringLiteral("⚡ ") + label + QStringLiteral(" نشطة الآن: زيادة +") + percent + QStringLiteral("%") + extra +
                                      QStringLiteral(" لتحفيز الكباتن وتقليل الانتظار")
                                : QStringLiteral("⚡ ") + label + QStringLiteral(" active (+") + percent + QStringLiteral("%") + extra +
                                      QStringLiteral(" surge pricing)"),
                             kRidesDeepOrange);
    text->setObjectName(QStringLiteral("ridesSurgeText"));
    row->addWidget(text, 1);
    layout->addWidget(banner);
  }
  const std::optional<RideEstimate>& estimate = m_controller->fareEstimate();
  // Without an estimate the old cards are already cleared, so an outdated fare doesn't stay on the
  // screen.
  if (!estimate) return;
  auto* fare = ridesScreenCard(QStringLiteral("ridesFareCard"));
  auto* fareRow = new QHBoxLayout(fare);
  fareRow->setContentsMargins(14, 10, 14, 10);
  auto* fareTexts = new QVBoxLayout;
  fareTexts->addWidget(ridesScreenLabel(ar ? QStringLiteral("السعر التقديري للمشوار:") : QStringLiteral("Estimated Fare:"), KivoRole::strongText));
  const QString km = ride_fare::formatDisplayKm(estimate->distanceKm, ar);
  auto* distance = ridesScreenLabel(ar ? QStringLiteral("المسافة: ") + km + QStringLiteral(" • ~") + QString::number(estimate->durationMinutes) +
                                      QStringLiteral(" دقيقة")
                                : QStringLiteral("Distance: ") + km + QStringLiteral(" • ~") + QString::number(estimate->durationMinutes) +
                                      QStringLiteral(" min"),
                             KivoRole::mutedText);
  distance->setObjectName(QStringLiteral("ridesFareDistance"));
  fareTexts->addWidget(distance);
  fareRow->addLayout(fareTexts, 1);
  auto* amount = ridesScreenLabel(moneyRun(ridesMoney(estimate->estimatedFare), ar), KivoRole::primaryText, {.weight = 800, .pixelSize = 22});
  amount->setObjectName(QStringLiteral("ridesFareAmount"));
  // The amount stays on one line; the texts beside it take the spare width and wrap instead.
  amount->setWordWrap(false);
  fareRow->addWidget(amount);
  layout->addWidget(fare);
  // The net fare is shown when something lowers the fare: a promo the service found valid, or
  // points that are switched on and worth more than zero. A rejected promo alone adds no card, and
  // its error is shown by fillPromoStatus.
  const bool validPromo = estimate->promo && estimate->promo->valid;
  if (validPromo || (m_controller->useRewardPoints() && m_controller->pointsDiscount() > 0)) {
    auto* net = ridesScreenCard(QStringLiteral("ridesNetFareCard"));
    auto* row = new QHBoxLayout(net);
    row->addWidget(ridesScreenLabel(ar ? QStringLiteral("الصافي المتوقع بعد الخصم:") : QStringLiteral("Estimated Net Fare:"), KivoRole::strongText), 1);
    auto* value = ridesTintedLabel(moneyRun(ridesMoney(m_controller->netFare()), ar), kRidesGreen, {.weight = 800});
    value->setObjectName(QStringLiteral("ridesNetFareAmount"));
    row->addWidget(value);
    layout->addWidget(net);
  }
  if (estimate->rewardsInfo && estimate->rewardsInfo->pointsToEarn > 0) {
    const QString n = QString::number(estimate->rewardsInfo->pointsToEarn);
    layout->addWidget(ridesTintedLabel(ar ? QStringLiteral("ستحصل على +") + n + QStringLiteral(" نقطة مكافأة فور اكتمال المشوار 🎁")
                                     : QStringLiteral("You will earn +") + n + QStringLiteral(" points upon ride completion 🎁"),
                                  kRidesTeal));
  }
  // Without a balance there is nothing to pay with, so the switch isn't offered at all. Earning
  // points, just above, is judged separately and may appear without this card.
  if (estimate->rewardsInfo && estimate->rewardsInfo->balancePoints > 0) {
    const UserRewardsInfo& rewards = *estimate->rewardsInfo;
    const bool on = m_controller->useRewardPoints();
    auto* points = new QFrame;
    points->setObjectName(QStringLiteral("ridesPointsCard"));
    // The green side and the thicker line of 1.8 mark that points are in use; switched off, the
    // card has the plain line of 1.0.
    setLook(points, {.role = KivoRole::card, .side = on ? std::optional<KivoColor>(kRidesGreen) : std::nullopt,
                     .shape = {.radius = 14, .borderWidth = on ? 1.8 : 1.0}});
    auto* column = new QVBoxLayout(points);
    auto* head = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->addWidget(ridesScreenLabel(ar ? QStringLiteral("الدفع بالنقاط (خصم من الأجرة)") : QStringLiteral("Pay with Points (Fare Discount)"),
                               KivoRole::strongText));
    // Formatted once and used twice, in the balance line and in the applied discount, so the two
    // can't show different figures.
    const QString max = formatFixedDecimals(rewards.maxDiscount, 1);
    texts->addWidget(ridesScreenLabel(ar ? QStringLiteral("رصيدك: ") + QString::number(rewards.balancePoints) + QStringLiteral(" نقطة (خصم يصل إلى ") +
                                        max + QStringLiteral(" ج.م)")
                                  : QStringLiteral("Balance: ") + QString::number(rewards.balancePoints) +
                                        QStringLiteral(" pts (Discount up to ") + max + QStringLiteral(" EGP)"),
                               KivoRole::mutedText));
    head->addLayout(texts, 1);
    auto* toggle = new QCheckBox;
    toggle->setObjectName(QStringLiteral("ridesUsePoints"));
    setRole(toggle, KivoRole::switchToggle);
    // Set before the signal is connected: the other way round, drawing a switched-on card would
    // call setUseRewardPoints again at each refresh.
    toggle->setChecked(on);
    connect(toggle, &QCheckBox::toggled, this, [this](bool checked) { m_controller->setUseRewardPoints(checked); });
    head->addWidget(toggle);
    column->addLayout(head);
    // The discount and the cash left to pay make sense only with points in use, so switching off
    // takes both lines away at the next refresh.
    if (on) {
      auto* line = new QFrame;
      line->setFixedHeight(1);
      setRole(line, KivoRole::divider);
      column->addWidget(line);
      auto* discount = new QHBoxLayout;
      discount->addWidget(ridesScreenLabel(ar ? QStringLiteral("الخصم المطبق من النقاط:") : QStringLiteral("Points Discount:"), KivoRole::bodyText), 1);
      discount->addWidget(ridesTintedLabel(QStringLiteral("-") + max + QStringLiteral(" ج.م (") + QString::number(rewards.pointsForMaxDiscount) +
                                          QStringLiteral(" نقطة)"),
                                      kRidesGreen));
      column->addLayout(discount);
      auto* cash = new QHBoxLayout;
      cash->addWidget(ridesScreenLabel(ar ? QStringLiteral("المطلوب نقداً للكابتن:") : QStringLiteral("Cash to pay captain:"), KivoRole::bodyText), 1);
      auto* cashValue = ridesScreenLabel(moneyRun(formatFixedDecimals(m_controller->cashToCaptain(), 1) + QStringLiteral(" ج.م"), ar), KivoRole::strongText);
      cashValue->setObjectName(QStringLiteral("ridesCashToCaptain"));
      cash->addWidget(cashValue);
      column->addLayout(cash);
    }
    layout->addWidget(points);
  }
}

// Shows the outcome of the promo code on a label and card that last as long as the face. There are
// three states: valid, rejected with a reason, and nothing to say. Since the widgets are reused,
// each state sets the border and the label's visibility instead of relying on what was there
// before.
void CustomerRidesScreen::fillPromoStatus() {
  const bool ar = arabic();
  const std::optional<RideEstimate>& estimate = m_controller->fareEstimate();
  const std::optional<RidePromoPreview> promo = estimate ? estimate->promo : std::nullopt;
  const bool valid = promo && promo->valid;
  // A rejected code without a reason counts as neither valid nor an error: the label is hidden and
  // the border stays neutral.
  const bool error = promo && !promo->valid && !promo->error.value_or(QString()).isEmpty();
  // The look is set for all three states, which is how a teal or red border goes away once the
  // code is removed.
  setLook(m_promoCard, {.role = KivoRole::card,
                        .side = valid ? std::optional<KivoColor>(kRidesTeal) : (error ? std::optional<KivoColor>(kRidesRed) : std::nullopt),
                        .shape = {.radius = 14}});
  if (valid) {
    // The code named in the estimate comes first, then the one the controller holds as applied. A
    // code KIVO20 worth 20 reads "✅ Promo KIVO20: -20 EGP".
    const QString code = promo->code.value_or(m_controller->appliedPromoCode().value_or(QString()));
    const QString amount = formatFixedDecimals(promo->discountAmount, 0);
    QString text = ar ? QStringLiteral("✅ كود ") + code + QStringLiteral(": خصم ") + amount + QStringLiteral(" ج.م")
                      : QStringLiteral("✅ Promo ") + code + QStringLiteral(": -") + amount + QStringLiteral(" EGP");
    // The title is added in Arabic only, and only when there is one; the English line ends after
    // the amount.
    if (ar && !promo->title.value_or(QString()).isEmpty()) text += QStringLiteral(" (") + *promo->title + QLatin1Char(')');
    m_promoStatus->setText(text);
    setTint(m_promoStatus, kRidesTeal);
    m_promoStatus->setVisible(true);
  } else if (error) {
    m_promoStatus->setText(*promo->error);
    setTint(m_promoStatus, kRidesRed);
    m_promoStatus->setVisible(true);
  } else {
    m_promoStatus->setVisible(false);
  }
}

// Refills the payment card: the methods, a note or warning about the wallet, and the chips for
// scheduling and for another rider. Handlers only tell the controller what was chosen; the marks
// are set from its state at the next refill, not by the tap itself.
void CustomerRidesScreen::fillPayment(QVBoxLayout* layout) {
  const bool ar = arabic();
  clearRidesLayout(layout);
  auto* card = ridesScreenCard(QStringLiteral("ridesPaymentCard"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 10, 14, 10);
  auto* methods = new QHBoxLayout;
  methods->addWidget(ridesScreenLabel(ar ? QStringLiteral("طريقة الدفع:") : QStringLiteral("Payment:"), KivoRole::strongText));
  auto* cash = ridesScreenButton(ar ? QStringLiteral("نقدي 💵") : QStringLiteral("Cash"), KivoRole::chip, QStringLiteral("ridesPayCash"),
                          [this] { m_controller->setPaymentMethod(QStringLiteral("cash")); });
  setSelected(cash, m_controller->paymentMethod() == QLatin1String("cash"));
  methods->addWidget(cash);
  const std::optional<RideServiceStatus>& status = m_controller->serviceStatus();
  const double balance = m_controller->walletBalance();
  // The wallet is left out only when a known status forbids it. While no status has been loaded,
  // it is offered.
  if (!(status && !status->walletPaymentAllowed)) {
    const QString whole = formatFixedDecimals(balance, 0);
    auto* wallet = ridesScreenButton(ar ? QStringLiteral("المحفظة 💳 (") + whole + QStringLiteral(" ج.م)")
                                 : QStringLiteral("Wallet 💳 (") + whole + QStringLiteral(" EGP)"),
                              KivoRole::chip, QStringLiteral("ridesPayWallet"),
                              [this] { m_controller->setPaymentMethod(QStringLiteral("wallet")); });
    setSelected(wallet, m_controller->paymentMethod() == QLatin1String("wallet"));
    methods->addWidget(wallet);
    auto* topUp = ridesScreenButton(ar ? QStringLiteral("شحن/رصيد") : QStringLiteral("Top up"), KivoRole::textButton,
                             QStringLiteral("ridesPayTopUp"), [this] { runDetached(m_controller->openWalletScreen()); });
    topUp->setIcon(iconFor(QStringLiteral("credit_card"), 16, KivoColor::primary()));
    methods->addWidget(topUp);
  }
  methods->addStretch();
  column->addLayout(methods);
  if (m_controller->paymentMethod() == QLatin1String("wallet")) {
    column->addWidget(ridesScreenLabel(ar ? QStringLiteral("الدفع بالمحفظة يخصم صافي الأجرة تلقائياً عند الوصول بدون الحاجة لنقدية.")
                                   : QStringLiteral("Wallet payment deducts net fare automatically on arrival with no cash needed."),
                                KivoRole::mutedText));
  }
  // The controller decides whether the balance covers the fare; this part only reports it.
  if (m_controller->walletInsufficient()) {
    auto* warning = new QFrame;
    warning->setObjectName(QStringLiteral("ridesWalletWarning"));
    setRole(warning, KivoRole::tintedBox, kRidesOrange.at(0.12), {.radius = 12});
    auto* row = new QHBoxLayout(warning);
    // Two decimals here, unlike the chip above: a shortfall of less than a pound would vanish in a
    // whole number, and the warning would seem to contradict it.
    const QString shown = formatFixedDecimals(balance, 2);
    row->addWidget(ridesTintedLabel(ar ? QStringLiteral("رصيد محفظتك الحالي (") + shown +
                                        QStringLiteral(" ج.م) غير كافٍ لتغطية الأجرة. اشحن المحفظة أو اختر الدفع نقداً.")
                                  : QStringLiteral("Your wallet balance (") + shown + QStringLiteral(" EGP) is insufficient. Top up or pay cash."),
                               kRidesOrange),
                   1);
    row->addWidget(ridesScreenButton(ar ? QStringLiteral("شحن الآن") : QStringLiteral("Top up"), KivoRole::tonalButton,
                              QStringLiteral("ridesWarningTopUp"), [this] { runDetached(m_controller->openWalletScreen()); }, kRidesOrange));
    column->addWidget(warning);
  }
  auto* chips = new QHBoxLayout;
  QString scheduleText = ar ? QStringLiteral("جدولة لوقت لاحق") : QStringLiteral("Schedule Later");
  // Hours and minutes are padded to two digits, day and month are not, and the day comes first:
  // five past nine on 3 July shows as 09:05 (3/7). In English the chip says just that the ride is
  // scheduled.
  if (const std::optional<QDateTime> at = m_controller->scheduledTime()) {
    scheduleText = ar ? QStringLiteral("مجدول: %1:%2 (%3/%4)")
                            .arg(at->time().hour(), 2, 10, QLatin1Char('0'))
                            .arg(at->time().minute(), 2, 10, QLatin1Char('0'))
                            .arg(at->date().day())
                            .arg(at->date().month())
                      : QStringLiteral("Scheduled");
  }
  auto* schedule = ridesScreenButton(scheduleText, KivoRole::chip, QStringLiteral("ridesScheduleChip"), [this] { pickSchedule(); });
  schedule->setIcon(iconFor(QStringLiteral("schedule"), 16, KivoColor::primary()));
  setSelected(schedule, m_controller->scheduledTime().has_value());
  chips->addWidget(schedule);
  // The tap flips the value found at that moment rather than one captured while drawing, so it
  // turns the controller's present state around.
  auto* other = ridesScreenButton(ar ? QStringLiteral("حجز لراكب آخر") : QStringLiteral("For Another Rider"), KivoRole::chip,
                           QStringLiteral("ridesOtherPassengerChip"),
                           [this] { m_controller->setOtherPassenger(!m_controller->otherPassenger()); });
  other->setIcon(iconFor(QStringLiteral("person_add"), 16, KivoColor::primary()));
  setSelected(other, m_controller->otherPassenger());
  chips->addWidget(other);
  chips->addStretch();
  column->addLayout(chips);
  layout->addWidget(card);
}

// The chip works both ways: with a time set, a tap clears it and the ride is for now again;
// without one, it asks for a day and then a time. Nothing is stored until both are chosen, so
// cancelling either picker leaves the booking as it was.
void CustomerRidesScreen::pickSchedule() {
  if (m_controller->scheduledTime()) {
    m_controller->setScheduledTime(std::nullopt);
    return;
  }
  // The screen may be closed while a picker is open, so the task holds a guarded pointer and tests
  // it after each wait before using it.
  QPointer<CustomerRidesScreen> self(this);
  const std::function<QCoro::Task<void>()> work = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    TimeSource& clock = TimeSource::system();
    // Read once and in local time, so the range of days and the suggested hour start from the same
    // moment and match the customer's calendar.
    const QDateTime now = clock.now().toLocalTime();
    const QDate today = now.date();
    // Offers the days from today up to 14 days ahead, starting on today.
    const std::optional<QDate> day = co_await pickDate(self, today, today.addDays(14), today);
    if (!self || !day) co_return;
    // The time picker opens an hour ahead, leaving room to prepare: at 14:20 it starts on 15:20.
    const QDateTime inAnHour = now.addSecs(3600);
    const std::optional<QTime> time = co_await pickTime(self, inAnHour.time().hour(), inAnHour.time().minute());
    if (!self || !time) co_return;
    // Built from the hour and minute alone, so the seconds are zero, and read as local time like
    // the day.
    self->m_controller->setScheduledTime(QDateTime(*day, QTime(time->hour(), time->minute())));
  };
  runDetached(work);
}

// Opens the map for the pickup or for one stop and hands the chosen point to the controller. The
// search results are closed first so that they don't stay open behind the dialog. For the pickup
// the index carries no meaning; callers pass 0.
void CustomerRidesScreen::openMapPicker(bool isPickup, int destinationIndex) {
  m_controller->closeSearchPanel(true);
  QPointer<CustomerRidesScreen> self(this);
  const std::function<QCoro::Task<void>()> work = [self, isPickup, destinationIndex]() -> QCoro::Task<void> {
    if (!self) co_return;
    // Asked from the controller before the dialog opens and kept in the task, so the dialog starts
    // from the places as they were at that moment.
    const MapLocationPickerInput input = self->m_controller->mapPickerInput(isPickup, destinationIndex);
    const std::optional<MapLocationResult> result = co_await MapLocationPickerDialog::show(self, input);
    // Leaving the dialog without a choice gives no result and changes nothing.
    if (!self || !result) co_return;
    self->m_controller->applyMapPick(isPickup, destinationIndex, *result);
  };
  runDetached(work);
}

// The same steps as openMapPicker for a choice by zone and landmark, but with one target number
// for the pickup and the stops alike. The choice is a place result, so it goes through
// selectPlaceResult, the path a tap in the search results takes.
void CustomerRidesScreen::openZonePicker(int target) {
  m_controller->closeSearchPanel(true);
  QPointer<CustomerRidesScreen> self(this);
  const std::function<QCoro::Task<void>()> work = [self, target]() -> QCoro::Task<void> {
    if (!self) co_return;
    const bool ar = self->arabic();
    const QString label = target == RidesController::kPickupTarget ? (ar ? QStringLiteral("نقطة الانطلاق") : QStringLiteral("Pickup"))
                                                              : (ar ? QStringLiteral("وجهة الوصول") : QStringLiteral("Destination"));
    // The picker works within the customer's city and governorate, read when it opens; a change of
    // area while it is open doesn't alter what it was given.
    const RideCustomerArea where = self->m_controller->customerArea();
    const std::optional<MapPlaceResult> place =
        co_await ZoneLandmarkPickerSheet::show(self, where.city, where.governorate, ar, label);
    if (!self || !place) co_return;
    self->m_controller->selectPlaceResult(target, *place);
  };
  runDetached(work);
}

// ---- Active face -------------------------------------------------------------------------------

// The ride moves on by itself while the customer reads its face: a notice of the status card or
// the captain's confirmation line comes or goes above what the customer looks at. The first part
// of the face that starts in the view (or, when none does, the one the view shows) keeps its place
// on the screen, so a change above it takes its height from the scroll position rather than moving
// what is shown; a change below it moves only what lies under it, and a page at its top stays at
// its top.
CustomerRidesScreen::ActivePlace CustomerRidesScreen::currentActivePlace() const {
  // The active face is put in m_body without a wrapper, so the cast finds the scroll area. Without
  // one, or without content, the empty place returned makes keepActivePlace do nothing.
  auto* scroll = qobject_cast<QScrollArea*>(m_body);
  if (!scroll || !m_faceContent) return ActivePlace();
  // The content slides under the view, so the scroll value is the height in the content that lies
  // at the view's top edge, and can be compared with the parts' own positions.
  const int viewTop = scroll->verticalScrollBar()->value();
  ActivePlace starting;
  ActivePlace reaching;
  int startingTop = 0;
  // The face's slots are layouts, not widgets, so the cards and rows placed in them are direct
  // children of the page. Going deeper would also find labels inside the cards, which make poor
  // anchors.
  for (QWidget* part : m_faceContent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // A part is found again by its name after the redraw, so one without a name can't serve.
    // Hidden parts have no place on the screen to keep.
    if (part->isWindow() || part->isHidden() || part->objectName().isEmpty()) continue;
    const QRect at = part->geometry();
    // Ends above the view, so the customer doesn't see it.
    if (at.bottom() < viewTop) continue;
    if (at.top() < viewTop) {
      // The stored number is the distance from the view's top. With the view at 200, a status card
      // from 52 to 411 reaches in and gets -148, while a captain card starting at 424 gets 224 and
      // is preferred, since a change inside the status card above it would otherwise push it away.
      reaching = {part->objectName(), at.top() - viewTop};
    } else if (starting.name.isEmpty() || at.top() < startingTop) {
      starting = {part->objectName(), at.top() - viewTop};
      startingTop = at.top();
    }
  }
  return starting.name.isEmpty() ? reaching : starting;
}

// Looks the part up by name among the new children and has the scroll position changed so that its
// top is again at the stored distance. If the refresh took the part away, the scroll position is
// left as it is.
void CustomerRidesScreen::keepActivePlace(const ActivePlace& place) {
  auto* scroll = qobject_cast<QScrollArea*>(m_body);
  if (!scroll || !m_faceContent || place.name.isEmpty()) return;
  QWidget* part = m_faceContent->findChild<QWidget*>(place.name, Qt::FindDirectChildrenOnly);
  if (part) holdScrollPart(scroll, part, place.top);
}

QWidget* CustomerRidesScreen::buildActiveFace() {
  // Lays out the frame of the active ride from top to bottom: status, captain, map and the
  // remaining details. updateActive refills the top part at each refresh; the other slots are
  // separate so that the map, for one, needn't be made again for a new status line.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("ridesActiveFace"));
  m_activeLayout = new QVBoxLayout(page);
  m_activeLayout->setContentsMargins(16, 12, 16, 16);
  m_activeLayout->setSpacing(12);
  m_activeTop = new QVBoxLayout;
  m_activeTop->setSpacing(12);
  m_activeLayout->addLayout(m_activeTop);
  m_activeCaptain = new QVBoxLayout;
  m_activeLayout->addLayout(m_activeCaptain);
  m_activeMapBox = new QWidget;
  m_activeMapBox->setObjectName(QStringLiteral("ridesActiveMapBox"));
  auto* mapLayout = new QVBoxLayout(m_activeMapBox);
  mapLayout->setContentsMargins(0, 0, 0, 0);
  m_activeLayout->addWidget(m_activeMapBox);
  m_activeBottom = new QVBoxLayout;
  m_activeBottom->setSpacing(12);
  m_activeLayout->addLayout(m_activeBottom);
  m_activeLayout->addStretch();
  // The slots of a new face are empty, so a key left from an earlier face would describe details
  // that are no longer drawn.
  m_activeDetailsKey.clear();
  return page;
}

// Draws the status part of the active face from the ride record: code row, heading, timeline,
// estimate chips and notices, then passes the same record on for the details. The card is
// assembled whole and added to the slot near the end. Its object names must stay the same between
// refreshes, as both the focus and the reading place are found by them.
void CustomerRidesScreen::updateActive() {
  const bool ar = arabic();
  clearRidesLayout(m_activeTop);
  // One copy of the record serves the whole refresh; with no ride an empty object is used, so the
  // reads below need no test for a missing ride.
  const Json ride = m_controller->activeRide().value_or(Json::object());
  const QString status = ride_record::status(ride);
  // Only whether the field is found matters here; the time in it isn't read.
  const bool confirmed = json::find(ride, "customer_confirmed_at") != nullptr;

  auto* codeRow = new QHBoxLayout;
  auto* code = ridesScreenLabel(QStringLiteral("🎫 ") + ride_record::textOr(ride, "ride_code"), KivoRole::pill);
  code->setObjectName(QStringLiteral("ridesActiveCode"));
  code->setWordWrap(false);
  codeRow->addWidget(code);
  codeRow->addStretch();
  codeRow->addWidget(ridesScreenIconButton(QStringLiteral("refresh"), ar ? QStringLiteral("تحديث الحالة") : QStringLiteral("Refresh"),
                                    QStringLiteral("ridesActiveRefresh"), [this] { runDetached(m_controller->checkActiveRide()); }));
  m_activeTop->addLayout(codeRow);

  KivoColor colour = KivoColor::primary();
  QString icon = QStringLiteral("directions_car");
  QString heading;
  QString subtitle;
  const auto eta = ride_record::integer(ride, "captain_eta_minutes");
  const auto destinationEta = ride_record::integer(ride, "destination_eta_minutes");
  const std::optional<QString> distance = ride_record::text(ride, "distance_to_pickup");
  // Until the customer confirms, an accepted ride asks for that instead of reporting the captain's
  // way. The next branch tests the same two statuses and is therefore reached only once the ride
  // is confirmed, so the order of the two can't be swapped.
  if ((status == QLatin1String("accepted") || status == QLatin1String("arriving")) && !confirmed) {
    colour = kRidesAmber;
    heading = ar ? QStringLiteral("قبل الكابتن طلبك وبانتظار تأكيدك! 🚖") : QStringLiteral("Captain accepted your ride!");
    subtitle = ar ? QStringLiteral("اضغط على (تأكيد المشوار) للبدء، أو (تغيير الكابتن) لاختيار كابتن آخر")
                  : QStringLiteral("Confirm to start, or change captain if you prefer another");
  } else if (status == QLatin1String("accepted") || status == QLatin1String("arriving")) {
    colour = kRidesOrange;
    heading = ar ? QStringLiteral("الكابتن في طريقه إليك 🚗") : QStringLiteral("Captain is on the way");
    // The estimate in minutes is preferred and the distance is added to it. With 4 minutes and 1.2
    // km the line reads "Captain arrives in ~4 min (1.2 km)"; with the distance alone, "Distance:
    // 1.2 km"; with neither, a general sentence.
    if (!eta) {
      subtitle = !distance ? (ar ? QStringLiteral("الكابتن متجه إلى موقعك الحالي") : QStringLiteral("Heading to your pickup point"))
                           : (ar ? QStringLiteral("المسافة المتبقية لنقطة الانطلاق: ") + *distance + QStringLiteral(" كم")
                                 : QStringLiteral("Distance: ") + *distance + QStringLiteral(" km"));
    } else {
      subtitle = ar ? QStringLiteral("وصول الكابتن خلال ~") + QString::number(*eta) + QStringLiteral(" دقيقة")
                    : QStringLiteral("Captain arrives in ~") + QString::number(*eta) + QStringLiteral(" min");
      if (distance) subtitle += QStringLiteral(" (") + *distance + (ar ? QStringLiteral(" كم)") : QStringLiteral(" km)"));
    }
  } else if (status == QLatin1String("arrived")) {
    colour = kRidesGreen;
    icon = QStringLiteral("location_on");
    heading = ar ? QStringLiteral("وصل الكابتن إلى موقعك 📍") : QStringLiteral("Captain has arrived");
    subtitle = ar ? QStringLiteral("الكابتن متواجد عند نقطة الانطلاق وبانتظارك") : QStringLiteral("Captain is at pickup point waiting for you");
  } else if (status == QLatin1String("in_progress")) {
    icon = QStringLiteral("navigation");
    heading = ar ? QStringLiteral("المشوار جاري الآن 🚀") : QStringLiteral("Trip in progress");
    subtitle = !destinationEta ? (ar ? QStringLiteral("أنت الآن في طريقك إلى وجهة الوصول بسلامة الله")
                                     : QStringLiteral("Heading towards your destination safely"))
                               : (ar ? QStringLiteral("الوقت المتوقع للوصول للوجهة: ~") + QString::number(*destinationEta) + QStringLiteral(" دقيقة")
                                     : QStringLiteral("Estimated arrival at destination: ~") + QString::number(*destinationEta) +
                                           QStringLiteral(" min"));
  } else if (status == QLatin1String("completed")) {
    colour = kRidesTeal;
    icon = QStringLiteral("check_circle");
    heading = ar ? QStringLiteral("تم الوصول بسلامة الله 🎉") : QStringLiteral("Trip completed");
    subtitle = ar ? QStringLiteral("حمد الله على سلامتك! نتمنى لك تجربة ممتعة دائماً") : QStringLiteral("Arrived safely. Thank you for riding with us!");
  } else {
    // Takes "requested" and also any status not named above, so an unfamiliar one reads as still
    // searching.
    heading = ar ? QStringLiteral("جاري البحث عن كابتن...") : QStringLiteral("Searching for Captain...");
    subtitle = ar ? QStringLiteral("تم إرسال طلبك لأقرب الكباتن المتواجدين في منطقتك") : QStringLiteral("Dispatched to nearby captains");
  }

  auto* card = ridesScreenCard(QStringLiteral("ridesStatusCard"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(10);
  auto* badge = new QFrame;
  badge->setFixedSize(64, 64);
  setRole(badge, KivoRole::tintedBox, colour.at(0.14), {.radius = 32});
  auto* badgeLayout = new QVBoxLayout(badge);
  badgeLayout->addWidget(new KivoIconLabel(icon, 32, colour), 0, Qt::AlignCenter);
  column->addWidget(badge, 0, Qt::AlignCenter);
  auto* headingLabel = ridesTintedLabel(heading, colour, {.weight = 800, .pixelSize = 19});
  headingLabel->setObjectName(QStringLiteral("ridesStatusHeading"));
  headingLabel->setAlignment(Qt::AlignCenter);
  column->addWidget(headingLabel);
  auto* subtitleLabel = ridesScreenLabel(subtitle, KivoRole::mutedText, {.pixelSize = 12});
  subtitleLabel->setObjectName(QStringLiteral("ridesStatusSubtitle"));
  subtitleLabel->setAlignment(Qt::AlignCenter);
  column->addWidget(subtitleLabel);

  // The step timeline.
  int current = 0;
  // Six statuses for five circles: the position of the status is the current step, and "completed"
  // has no circle of its own.
  const QStringList order{QStringLiteral("requested"), QStringLiteral("accepted"), QStringLiteral("arriving"),
                          QStringLiteral("arrived"), QStringLiteral("in_progress"), QStringLiteral("completed")};
  // A status outside the list leaves the first step as the current one.
  if (order.contains(status)) current = int(order.indexOf(status));
  const QStringList labels = ar ? QStringList{QStringLiteral("تم الطلب"), QStringLiteral("تم القبول"), QStringLiteral("في الطريق"),
                                              QStringLiteral("وصل الكابتن"), QStringLiteral("الرحلة جارية")}
                                : QStringList{QStringLiteral("Requested"), QStringLiteral("Accepted"), QStringLiteral("On Way"),
                                              QStringLiteral("Arrived"), QStringLiteral("In Progress")};
  auto* timeline = new QHBoxLayout;
  // Steps before the current one get a tick, the current one is coloured and later ones are grey
  // with their number. For "arrived" current is 3: circles 1 to 3 are ticked, circle 4 is current
  // and circle 5 is grey. For "completed" current is 5, so all five are ticked.
  for (int step = 0; step < 5; ++step) {
    auto* stepColumn = new QVBoxLayout;
    auto* circle = new QLabel(step < current ? QStringLiteral("✓") : QString::number(step + 1));
    circle->setObjectName(QStringLiteral("ridesStep") + QString::number(step));
    circle->setAlignment(Qt::AlignCenter);
    circle->setFixedSize(28, 28);
    if (step < current) {
      setLook(circle, {.role = KivoRole::tintedBox, .tint = kRidesGreen, .ink = KivoColor::fixed(Qt::white), .shape = {.radius = 14, .weight = 700}});
    } else if (step == current) {
      setLook(circle, {.role = KivoRole::tintedBox, .tint = KivoColor::primary(), .ink = KivoColor::onPrimary(), .shape = {.radius = 14, .weight = 700}});
    } else {
      setLook(circle, {.role = KivoRole::softBox, .shape = {.radius = 14}});
    }
    setSelected(circle, step == current);
    stepColumn->addWidget(circle, 0, Qt::AlignCenter);
    auto* stepLabel = ridesScreenLabel(labels[step], step <= current ? KivoRole::strongText : KivoRole::mutedText, {.pixelSize = 11});
    stepLabel->setWordWrap(false);
    stepLabel->setAlignment(Qt::AlignCenter);
    stepColumn->addWidget(stepLabel);
    timeline->addLayout(stepColumn, 1);
  }
  column->addLayout(timeline);

  // ETA chips.
  auto* chips = new QHBoxLayout;
  chips->addStretch();
  int chipCount = 0;
  // The captain's estimate concerns the way to the pickup, so it is limited to the statuses up to
  // the arrival; once the trip runs, only the destination's estimate is left.
  if (eta && (status == QLatin1String("accepted") || status == QLatin1String("arriving") || status == QLatin1String("arrived"))) {
    QString text = ar ? QStringLiteral("وصول الكابتن خلال ~") + QString::number(*eta) + QStringLiteral(" دقيقة")
                      : QStringLiteral("Captain ETA ~") + QString::number(*eta) + QStringLiteral(" min");
    if (ar && distance) text += QStringLiteral(" (") + *distance + QStringLiteral(" كم)");
    auto* chip = ridesScreenLabel(QStringLiteral("⏱ ") + text, KivoRole::pill);
    chip->setWordWrap(false);
    setTint(chip, kRidesOrange);
    chips->addWidget(chip);
    ++chipCount;
  }
  // Shown from the moment the ride has this estimate, also before the trip starts, and dropped
  // once the ride is over.
  if (destinationEta && status != QLatin1String("completed") && status != QLatin1String("cancelled")) {
    auto* chip = ridesScreenLabel(QStringLiteral("🏁 ") + (ar ? QStringLiteral("للوجهة ~") + QString::number(*destinationEta) + QStringLiteral(" دقيقة")
                                                      : QStringLiteral("Destination ETA ~") + QString::number(*destinationEta) + QStringLiteral(" min")),
                           KivoRole::pill);
    setTint(chip, KivoColor::primary());
    chips->addWidget(chip);
    ++chipCount;
  }
  // A missing discount and one of zero both leave the chip out.
  if (const auto promo = ride_record::number(ride, "promo_discount_amount"); promo && *promo > 0) {
    QString amount = json::toText(Json(*promo));
    // Gives the English amount at least one decimal: "20" becomes "20.0", "12.5" stays, and a
    // number in exponent form is left alone because ".0" after it would spoil it. The Arabic text
    // uses the amount without decimals instead.
    if (!amount.contains(QLatin1Char('.')) && !amount.contains(QLatin1Char('e'))) amount += QStringLiteral(".0");
    auto* chip = ridesScreenLabel(ar ? QStringLiteral("كود ") + ride_record::textOr(ride, "promo_code") + QStringLiteral(" (-") +
                                    formatFixedDecimals(*promo, 0) + QStringLiteral(" ج.م)")
                              : QStringLiteral("Promo -") + amount + QStringLiteral(" EGP"),
                           KivoRole::pill);
    chip->setObjectName(QStringLiteral("ridesPromoChip"));
    setTint(chip, kRidesTeal);
    chips->addWidget(chip);
    ++chipCount;
  }
  chips->addStretch();
  // A row with nothing but its two stretches would still add the column's spacing, so it isn't
  // placed. A layout that was never added has no parent to free it, which is why it is emptied and
  // deleted here.
  if (chipCount > 0) {
    column->addLayout(chips);
  } else {
    clearRidesLayout(chips);
    delete chips;
  }

  if (status == QLatin1String("requested")) {
    auto* bar = new QProgressBar;
    // An equal minimum and maximum of 0 turn the bar into Qt's busy indicator, as the length of
    // the search isn't known.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    column->addWidget(bar);
    // A ride can be searching again with a reason still on record from the captain who gave it up.
    // The notice appears when that text has one of three Arabic words, for captain, replacement or
    // apologised, whatever the screen's language; an empty reason matches none and shows nothing.
    const QString reason = ride_record::textOr(ride, "cancellation_reason");
    if (reason.contains(QStringLiteral("كابتن")) || reason.contains(QStringLiteral("بديل")) || reason.contains(QStringLiteral("اعتذر"))) {
      auto* notice = ridesTintedLabel(QStringLiteral("🔄 ") + (ar ? QStringLiteral("إسناد ذكي: اعتذر الكابتن السابق لظرف طارئ، والتطبيق يبحث لك تلقائياً الآن عن أقرب كابتن بديل دون إلغاء المشوار! 🔄")
                                                          : QStringLiteral("Smart Reassign: Previous captain apologized. We are automatically searching for the nearest replacement captain! 🔄")),
                                 kRidesBlue);
      notice->setObjectName(QStringLiteral("ridesReassignNotice"));
      column->addWidget(notice);
    }
  }
  // The nearness comes from the ride's own flag and isn't worked out from the distance here. The
  // status is tested as well, so a flag still set after the arrival doesn't bring this notice
  // back.
  if ((status == QLatin1String("accepted") || status == QLatin1String("arriving")) && ride_record::isTrue(ride, "is_nearby")) {
    auto* notice = new QFrame;
    notice->setObjectName(QStringLiteral("ridesNearbyNotice"));
    setRole(notice, KivoRole::tintedBox, kRidesAmber.at(0.14), {.radius = 12});
    auto* noticeColumn = new QVBoxLayout(notice);
    noticeColumn->addWidget(ridesTintedLabel(ar ? QStringLiteral("🚨 الكابتن قرب يوصلك!") : QStringLiteral("🚨 Captain is almost here!"), kRidesAmber,
                                        {.weight = 700}));
    noticeColumn->addWidget(ridesTintedLabel(ar ? QStringLiteral("الكابتن على بُعد أقل من 1 كم من موقعك - يُرجى الاستعداد والتوجه لمكان الركوب.")
                                           : QStringLiteral("Captain is less than 1 km away. Please prepare to board."),
                                        kRidesAmber));
    column->addWidget(notice);
  }
  if (status == QLatin1String("arrived")) {
    auto* notice = new QFrame;
    notice->setObjectName(QStringLiteral("ridesArrivedNotice"));
    setRole(notice, KivoRole::tintedBox, kRidesGreen.at(0.12), {.radius = 12});
    auto* noticeColumn = new QVBoxLayout(notice);
    noticeColumn->addWidget(ridesTintedLabel(ar ? QStringLiteral("✅ الكابتن وصل وبانتظارك الآن!") : QStringLiteral("✅ Captain arrived and is waiting for you!"),
                                        kRidesGreen, {.weight = 700}));
    auto* clockRow = new QHBoxLayout;
    clockRow->addStretch();
    clockRow->addWidget(new KivoIconLabel(QStringLiteral("timer"), 20, kRidesGreen));
    clockRow->addWidget(ridesTintedLabel(ar ? QStringLiteral("وقت الانتظار: ") : QStringLiteral("Waiting Time: "), kRidesGreen));
    // The seconds are read from the controller at this refresh and formatted as a duration; the
    // label itself doesn't count.
    auto* clockLabel = ridesTintedLabel(latinRun(RidesController::formatDuration(m_controller->waitingSeconds())), kRidesGreen,
                                   {.weight = 800, .pixelSize = 24});
    clockLabel->setObjectName(QStringLiteral("ridesWaitingClock"));
    clockLabel->setWordWrap(false);
    clockRow->addWidget(clockLabel);
    clockRow->addStretch();
    noticeColumn->addLayout(clockRow);
    column->addWidget(notice);
  }
  // The finished card joins the slot below the code row; render then shows the added widgets
  // together in one layout pass.
  m_activeTop->addWidget(card);
  // Comes last and gets the same copy of the ride, so the details below can't show another state
  // than the status above them.
  fillActiveDetails(ride);
}

}  // namespace kivo
