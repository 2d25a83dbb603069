// The faces of the captain home: the registration states and, for an approved captain, the
// dashboard body with the status card, the alerts, the ride in progress, the figures and the
// way into every captain page.

#include "features/dashboard/presentation/screens/captain/captain_home_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"
#include "features/rides/domain/ride_json_read.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

using namespace captain;

namespace {

// Shared by all the faces: amber stands for waiting and warnings, red for errors and limits,
// orange for paused or suspended, and green for money. The paler fills and borders are made from
// these with at().
const KivoColor kHomeGreen = KivoColor::fixed(QColor(0x2E7D32));
const KivoColor kHomeOrange = KivoColor::fixed(QColor(0xE65100));
const KivoColor kHomeAmber = KivoColor::fixed(QColor(0xFFA000));
const KivoColor kHomeBlue = KivoColor::fixed(QColor(0x1976D2));
const KivoColor kHomeRed = KivoColor::fixed(QColor(0xD32F2F));
const KivoColor kHomeGold = KivoColor::fixed(QColor(0xD4AF37));
const KivoColor kHomeGrey = KivoColor::fixed(QColor(0x9E9E9E));

// A face of one registration state: its parts one under the other in the middle of the page.
QWidget* homeFaceColumn(QWidget* parent, const QString& name, QVBoxLayout*& column) {
  // Hands back two things: the face as the result, and through column the layout that the caller
  // fills. Callers create their widgets with the face as parent; adding them to column moves them
  // to the inner widget, because a Qt layout reparents what it is given.
  auto* face = new QWidget(parent);
  face->setObjectName(name);
  auto* outer = new QHBoxLayout(face);
  outer->setContentsMargins(0, 24, 0, 24);
  auto* inner = new QWidget(face);
  inner->setMaximumWidth(600);
  column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  // The 1:100:1 stretches give the inner widget nearly the whole width until it reaches its
  // maximum of 600; the rest then goes to the two sides. On a page 1000 wide the inner part stops
  // at 600 and each side gets about 200.
  outer->addStretch(1);
  outer->addWidget(inner, 100);
  outer->addStretch(1);
  return face;
}

// Returns the label it was given, so the call can be wrapped around captainLabel inside addWidget.
QLabel* homeCentred(QLabel* label) {
  label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  return label;
}

// The widgets of a list laid out in the columns that `columnsFor` gives for the width.
QWidget* homeGrid(QWidget* parent, const QString& name, int (*columnsFor)(int), const QList<QWidget*>& cells) {
  auto* grid = new QWidget(parent);
  grid->setObjectName(name);
  // For each width the layout gets one entry of 1 per column, so 3 columns give {1, 1, 1}. The
  // parentheses matter: braces would make a vector of two numbers, the count and the 1. columnsFor
  // must not return a negative number, as the cast would turn it into a huge size.
  auto* layout = new ResponsiveColumnsLayout(
      [columnsFor](int width) { return std::vector<int>(static_cast<std::size_t>(columnsFor(width)), 1); }, 12, 12, 12, grid);
  layout->setEqualHeights(true);
  for (QWidget* cell : cells) {
    // The cells arrive as children of the widget the grid itself sits in. They are moved here so
    // that the grid owns them and they are deleted with it.
    cell->setParent(grid);
    layout->addWidget(cell);
  }
  return grid;
}

}  // namespace

// The face for a failed load of the home page. Its button runs the same startLoad as the refresh
// buttons on the pending and suspended faces.
QWidget* CaptainHomeScreen::buildErrorView(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  QWidget* face = homeFaceColumn(parent, QStringLiteral("captainHomeError"), column);
  column->addWidget(new KivoIconLabel(QStringLiteral("cloud_off"), 64, kHomeRed, face), 0, Qt::AlignHCenter);
  column->addWidget(homeCentred(captainLabel(text("Failed to connect to server", "تعذر الاتصال بالخادم"), KivoRole::strongText,
                                             face, 800, 18)));
  auto* retry = captainButton(text("Retry", "إعادة المحاولة"), QStringLiteral("refresh"), KivoRole::filledButton, std::nullopt,
                              QStringLiteral("captainHomeRetry"), face);
  connect(retry, &QPushButton::clicked, this, [this] { startLoad(); });
  column->addWidget(retry, 0, Qt::AlignHCenter);
  return face;
}

QWidget* CaptainHomeScreen::buildNotRegisteredView(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  QWidget* face = homeFaceColumn(parent, QStringLiteral("captainHomeNotRegistered"), column);
  // currentUser may be unset, and calling an empty std::function throws, so it is tested first.
  // Without it, or without a signed-in user, the face is the plain invitation to register.
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  // For an admin the notice is put above the invitation and does not replace it, so the register
  // button is there in both cases.
  if (user && user->isAdminPortalUser()) {
    auto* notice = new QFrame(face);
    notice->setObjectName(QStringLiteral("captainHomeAdminNotice"));
    setLook(notice, {.role = KivoRole::tintedBox, .tint = kHomeBlue.at(0.10), .side = kHomeBlue.at(0.4),
                     .shape = KivoShape{.radius = 16}});
    auto* noticeColumn = new QVBoxLayout(notice);
    noticeColumn->setContentsMargins(16, 14, 16, 14);
    noticeColumn->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(new KivoIconLabel(QStringLiteral("admin_panel_settings"), 26, kHomeBlue, notice), 0, Qt::AlignTop);
    auto* heading = captainLabel(text("Notice: You are logged in as an Admin", "تنبيه: أنت مسجل حالياً كمسؤول (Admin / Super Admin)"),
                                 KivoRole::tintedText, notice, 800);
    setTint(heading, kHomeBlue);
    head->addWidget(heading, 1);
    noticeColumn->addLayout(head);
    noticeColumn->addWidget(captainLabel(
        text("This portal is for active drivers/captains. Your admin account is active with full privileges.",
             "هذه الشاشة مخصصة لسائقي وكباتن المشاوير لمتابعة أرباحهم ورحلاتهم. حسابك الإداري سليم وبكامل صلاحياته، ويمكنك "
             "متابعة وإدارة الكباتن والمشاوير من لوحة تحكم الإدارة."),
        KivoRole::bodyText, notice));
    // The two buttons sit in a widget of their own because the notice is a column, while they are
    // arranged by the flow layout.
    auto* buttons = new QWidget(notice);
    auto* flow = new KivoFlowLayout(buttons, 10);
    auto* monitor = captainButton(text("Admin Rides Monitor", "متابعة وإدارة المشاوير 🚖"), QString(), KivoRole::filledButton,
                                  kHomeBlue, QStringLiteral("captainHomeAdminRides"), buttons);
    // In these faces, paths under /admin and /captain go through goTo, and paths under /customer
    // go through open. A new button should follow the same split.
    connect(monitor, &QPushButton::clicked, this, [this] { goTo(QStringLiteral("/admin/rides")); });
    flow->addWidget(monitor);
    auto* back = captainButton(text("Admin Dashboard", "العودة للوحة الإدارة 🛡️"), QString(), KivoRole::outlinedButton, kHomeBlue,
                               QStringLiteral("captainHomeAdminHome"), buttons);
    connect(back, &QPushButton::clicked, this, [this] { goTo(QStringLiteral("/admin/home")); });
    flow->addWidget(back);
    noticeColumn->addWidget(buttons);
    column->addWidget(notice);
    column->addSpacing(8);
  }
  column->addWidget(captainIconDisc(QStringLiteral("local_taxi"), 56, kHomeGold, 110, face, 0.16), 0, Qt::AlignHCenter);
  column->addWidget(homeCentred(captainLabel(text("Become a Brevant Kivo Captain", "سجل ككابتن في بريفانت كيفو 🚖"),
                                             KivoRole::strongText, face, 900, 22)));
  column->addWidget(homeCentred(captainLabel(
      text("Join the fleet and start earning flexible daily income with passenger rides.",
           "انضم لأسطول الكباتن وابدأ في استقبال طلبات المشاوير والشحن وتحقيق دخل يومي مميز."),
      KivoRole::mutedText, face)));
  auto* registerButton = captainButton(text("Register as Captain", "ملء استمارة التسجيل 📝"), QStringLiteral("assignment"),
                                       KivoRole::filledButton, kHomeGold, QStringLiteral("captainHomeRegister"), face);
  // The same path as the re-apply button of the rejected face, so a first application and a
  // repeated one start at the same form.
  connect(registerButton, &QPushButton::clicked, this, [this] { open(QStringLiteral("/customer/register-captain")); });
  column->addWidget(registerButton, 0, Qt::AlignHCenter);
  return face;
}

// The common builder of the pending, rejected and suspended faces: icon, heading, optional message
// and one button. The three differ only in the StateFace they pass, so a change to the layout here
// reaches all of them.
QWidget* CaptainHomeScreen::buildStateFace(const StateFace& state, QWidget* parent) {
  QVBoxLayout* column = nullptr;
  QWidget* face = homeFaceColumn(parent, state.name, column);
  // With disc set the icon is drawn at 52 inside a disc of 104; without it the icon stands alone
  // and is drawn larger, at 72, to make up for the missing disc.
  if (state.disc) {
    column->addWidget(captainIconDisc(state.icon, 52, state.colour, 104, face, 0.16), 0, Qt::AlignHCenter);
  } else {
    column->addWidget(new KivoIconLabel(state.icon, 72, state.colour, face), 0, Qt::AlignHCenter);
  }
  column->addWidget(homeCentred(captainLabel(state.heading, KivoRole::strongText, face, 900, 21)));
  // An empty message adds no label, so no blank line with its spacing is left between heading and
  // button.
  if (!state.message.isEmpty()) column->addWidget(homeCentred(captainLabel(state.message, KivoRole::mutedText, face)));
  auto* button = captainButton(state.button, state.buttonIcon, state.buttonRole, std::nullopt, state.buttonName, face);
  // connect keeps its own copy of onPress. That is needed because the callers pass a temporary
  // StateFace, which is gone long before the button is pressed.
  connect(button, &QPushButton::clicked, this, state.onPress);
  column->addWidget(button, 0, Qt::AlignHCenter);
  return face;
}

// The StateFace is filled by position: name, icon, colour, disc, heading, message, button text,
// button icon, button role, button name and action. Several neighbours are all strings, so two
// swapped values would still compile and show up only on the screen.
QWidget* CaptainHomeScreen::buildPendingView(QWidget* parent) {
  return buildStateFace({QStringLiteral("captainHomePending"), QStringLiteral("hourglass_top"), kHomeAmber, true,
                         text("Application in Review", "طلب انضمامك ككابتن قيد المراجعة ⏳"),
                         text("Your application is under review by admin. You will be notified once activated.",
                              "تم استلام بياناتك ومستنداتك بنجاح.\nيقوم فريق الإدارة بالتدقيق حالياً وسيتم تفعيل حسابك فور الانتهاء."),
                         text("Refresh Status", "تحديث الحالة"), QStringLiteral("refresh"), KivoRole::filledButton,
                         QStringLiteral("captainHomePendingRefresh"), [this] { startLoad(); }},
                        parent);
}

// The first empty string is the message, so the heading stands alone; the second is the button's
// icon. The button leads back to the registration form and does not reload the state.
QWidget* CaptainHomeScreen::buildRejectedView(QWidget* parent) {
  return buildStateFace({QStringLiteral("captainHomeRejected"), QStringLiteral("cancel"), kHomeRed, false,
                         text("Application Rejected", "تم رفض طلب التسجيل"), QString(), text("Re-apply", "إعادة التقديم"), QString(),
                         KivoRole::filledButton, QStringLiteral("captainHomeReapply"),
                         [this] { open(QStringLiteral("/customer/register-captain")); }},
                        parent);
}

// The captain can do nothing here but ask for the state again, so the button is an outlined one
// that calls startLoad.
QWidget* CaptainHomeScreen::buildSuspendedView(QWidget* parent) {
  return buildStateFace({QStringLiteral("captainHomeSuspended"), QStringLiteral("pause_circle"), kHomeOrange, false,
                         text("Account Suspended", "تم إيقاف الحساب مؤقتاً"), QString(), text("Refresh", "تحديث"), QString(),
                         KivoRole::outlinedButton, QStringLiteral("captainHomeSuspendedRefresh"), [this] { startLoad(); }},
                        parent);
}

// Needs m_dashboard to hold a value, as it is dereferenced without a test; the status card and the
// figures rely on the same. What calls for action comes first: service banner, licence alerts,
// status, commission limit and ride in progress, then the figures and the way to the other pages.
QWidget* CaptainHomeScreen::buildDashboardBody(QWidget* parent) {
  const Json& data = *m_dashboard;
  const bool ar = arabic();
  auto* body = new QWidget(parent);
  body->setObjectName(QStringLiteral("captainHomeDashboard"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  // The status card works out the same flag with the same call. The two must stay alike, or the
  // banner and the card could contradict each other.
  const bool paused = !ride_strict::notFalse(data, "is_service_enabled");
  if (paused) {
    column->addWidget(buildServiceDisabledBanner(body, ar, jsonText(data, "service_message"), [this] { startLoad(); },
                                                 jsonText(data, "service_title")));
  }
  const Json* alerts = json::find(data, "license_alerts");
  // The null test must come first, since find may have nothing to point to. The list must also
  // have entries, because otherwise a tinted box without lines would be shown.
  if (alerts && alerts->is_array() && !alerts->empty()) {
    auto* box = new QFrame(body);
    box->setObjectName(QStringLiteral("captainHomeAlerts"));
    setLook(box, {.role = KivoRole::tintedBox, .tint = kHomeAmber.at(0.12), .side = kHomeAmber.at(0.45),
                  .shape = KivoShape{.radius = 14}});
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(14, 12, 14, 12);
    lines->setSpacing(6);
    for (const Json& alert : *alerts) {
      lines->addWidget(captainIconLine(QStringLiteral("warning_amber"), kHomeAmber, inReadingDirection(this, json::toText(alert)),
                                       box, QStringLiteral("captainHomeAlert"), false));
    }
    column->addWidget(box);
  }
  column->addWidget(buildStatusCard(body));
  const Json* debt = json::find(data, "debt_status");
  // is_object is tested before the flag is read, so a debt_status that is missing or null leaves
  // the block out.
  if (debt && debt->is_object() && json::readBoolExactTrue(*debt, "is_exceeded")) column->addWidget(buildCommissionBlock(body));
  const Json* ride = json::find(data, "active_ride");
  // An active_ride of JSON null is found but is no object, so a captain between rides gets no
  // banner.
  if (ride && ride->is_object()) column->addWidget(buildActiveRideBanner(*ride, body));

  auto* kpiHead = new QHBoxLayout;
  kpiHead->addWidget(captainLabel(text("Daily Performance & KPIs", "مؤشرات الأداء اليومي"), KivoRole::strongText, body, 800, 17), 1);
  auto* live = new QPushButton(text("Live Orders", "غرفة الطلبات المباشرة"), body);
  live->setObjectName(QStringLiteral("captainHomeLiveOrders"));
  setRole(live, KivoRole::textButton);
  connect(live, &QPushButton::clicked, this, [this] { goTo(QStringLiteral("/captain/orders")); });
  kpiHead->addWidget(live);
  column->addLayout(kpiHead);
  column->addWidget(buildFigureGrid(body));
  column->addWidget(captainLabel(text("Captain Portal Sections", "أقسام بوابة الكابتن"), KivoRole::strongText, body, 800, 17));
  column->addWidget(buildPageGrid(body));
  return body;
}

// Shows one of three states, and paused wins over online. With the service paused and is_online
// true, the card has the orange dot without a halo, the paused texts and a switch that shows off.
QWidget* CaptainHomeScreen::buildStatusCard(QWidget* parent) {
  const Json& data = *m_dashboard;
  const bool paused = !ride_strict::notFalse(data, "is_service_enabled");
  const bool online = json::readBoolExactTrue(data, "is_online");
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("captainHomeStatusCard"));
  // This one colour serves the dot, the halo and, through at(), the fill and border of the card,
  // so they cannot drift apart.
  const KivoColor dot = paused ? kHomeOrange : online ? KivoColor::fixed(QColor(0x43A047)) : kHomeGrey;
  // Offline is the plain state: the card keeps the normal look of its role, without a grey tint.
  if (paused || online) {
    setLook(card, {.role = KivoRole::card, .tint = dot.at(0.08), .side = dot.at(0.45), .shape = KivoShape{.radius = 18}});
  } else {
    setLook(card, {.role = KivoRole::card, .shape = KivoShape{.radius = 18}});
  }
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(16, 14, 16, 14);
  row->setSpacing(12);
  // The online dot glows in a halo of its colour.
  auto* halo = new QFrame(card);
  // The sizes belong together: 22 less a margin of 5 on both sides leaves exactly the 12 of the
  // dot. The radii 11 and 6 are half of 22 and 12, which makes both shapes circles.
  halo->setFixedSize(22, 22);
  // Outside the online state the halo becomes transparent but is not left out, so the texts beside
  // it keep their place when the state changes.
  setRole(halo, KivoRole::tintedBox, online && !paused ? dot.at(0.28) : KivoColor::fixed(Qt::transparent), KivoShape{.radius = 11});
  auto* haloLayout = new QHBoxLayout(halo);
  haloLayout->setContentsMargins(5, 5, 5, 5);
  auto* point = new QFrame(halo);
  point->setObjectName(QStringLiteral("captainHomeStatusDot"));
  point->setFixedSize(12, 12);
  setRole(point, KivoRole::tintedBox, dot, KivoShape{.radius = 6});
  haloLayout->addWidget(point);
  row->addWidget(halo, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  QString title;
  QString subtitle;
  if (paused) {
    title = text("Service Temporarily Paused", "الخدمة متوقفة مؤقتاً ⚠️");
    // The service's own message is preferred, and the general sentence stands in when jsonText
    // finds none. The banner above the card is given the same message.
    subtitle = jsonText(data, "service_message").value_or(text("Service has been paused by admin", "تم إيقاف الخدمة مؤقتاً من قبل الإدارة"));
  } else if (online) {
    title = text("Online & Ready for Rides", "أنت متصل ومتاح للمشاوير");
    subtitle = text("Receiving live nearby passenger ride requests", "تصلك الإشعارات والطلبات القريبة فوراً بمجرد طلبها");
  } else {
    title = text("Offline", "أنت غير متصل حالياً");
    subtitle = text("Toggle on to start receiving ride requests", "اضغط على الزر لتفعيل استقبال طلبات المشاوير");
  }
  auto* titleLabel = captainLabel(title, KivoRole::strongText, card, 800, 16);
  titleLabel->setObjectName(QStringLiteral("captainHomeStatusTitle"));
  texts->addWidget(titleLabel);
  auto* subtitleLabel = captainLabel(subtitle, KivoRole::mutedText, card);
  subtitleLabel->setObjectName(QStringLiteral("captainHomeStatusSubtitle"));
  texts->addWidget(subtitleLabel);
  row->addLayout(texts, 1);
  // While a switch is under way the spinner takes the place of the checkbox, so this card offers
  // nothing to press a second time.
  if (m_switching) {
    auto* spinner = new KivoSpinner(22, 2.5, KivoColor::primary(), card);
    spinner->setObjectName(QStringLiteral("captainHomeSwitchSpinner"));
    row->addWidget(spinner, 0, Qt::AlignVCenter);
  } else {
    auto* toggle = new QCheckBox(card);
    toggle->setObjectName(QStringLiteral("captainHomeOnlineSwitch"));
    setRole(toggle, KivoRole::switchToggle);
    // Paused forces the switch to off even if the captain is held as online, in line with the
    // texts of the card.
    const bool shownOn = online && !paused;
    toggle->setChecked(shownOn);
    // The checkbox has no text of its own, so the title of the state tells a screen reader what it
    // belongs to.
    toggle->setAccessibleName(title);
    // clicked comes from a press and not from setChecked, so putting the state back does not call
    // this again. When an offline captain presses, Qt ticks the box, the handler unticks it, and
    // only then does toggleOnline start.
    connect(toggle, &QCheckBox::clicked, this, [this, toggle, shownOn] {
      // The switch shows the held state; the switch itself decides what follows.
      toggle->setChecked(shownOn);
      // toggleOnline is a task and the slot cannot await it, so it is run detached. The checkbox
      // is not touched after this point.
      runDetached(toggleOnline());
    });
    row->addWidget(toggle, 0, Qt::AlignVCenter);
  }
  return card;
}

// Built only when the debt_status of the dashboard says that the limit is exceeded. It tells the
// captain why no trips are sent and leads to the finance page; nothing is paid from here.
QWidget* CaptainHomeScreen::buildCommissionBlock(QWidget* parent) {
  auto* block = new QFrame(parent);
  block->setObjectName(QStringLiteral("captainHomeCommissionLimit"));
  setLook(block, {.role = KivoRole::outlinedBox, .tint = kHomeRed.at(0.06), .side = kHomeRed, .shape = KivoShape{.radius = 16}});
  auto* row = new QHBoxLayout(block);
  row->setContentsMargins(14, 12, 10, 12);
  row->setSpacing(12);
  row->addWidget(new KivoIconLabel(QStringLiteral("block"), 28, kHomeRed, block), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* heading = captainLabel(text("Commission Limit Exceeded", "تجاوزت الحد المسموح لعمولة الإدارة"), KivoRole::tintedText, block, 800);
  // captainLabel takes no colour, so a label with the tintedText role gets its tint in a separate
  // step. The same pair of calls is used for the other tinted labels in these faces.
  setTint(heading, kHomeRed);
  texts->addWidget(heading);
  texts->addWidget(captainLabel(text("Please settle pending commission to unblock trip dispatch.",
                                     "يرجى سداد العمولة المستحقة لتتمكن من استقبال طلبات المشاوير مجدداً."),
                                KivoRole::bodyText, block));
  row->addLayout(texts, 1);
  auto* pay = new QPushButton(text("Pay Now", "سداد الآن"), block);
  pay->setObjectName(QStringLiteral("captainHomePayNow"));
  setLook(pay, {.role = KivoRole::textButton, .tint = kHomeRed});
  connect(pay, &QPushButton::clicked, this, [this] { goTo(QStringLiteral("/captain/finance")); });
  row->addWidget(pay, 0, Qt::AlignVCenter);
  return block;
}

// Sums up the ride in progress in one card: state and amount on top, then passenger, pickup and
// dropoff. It takes the ride as an argument and does not look it up, so the caller must have made
// sure that it is an object.
QWidget* CaptainHomeScreen::buildActiveRideBanner(const Json& ride, QWidget* parent) {
  const bool ar = arabic();
  auto* banner = new QFrame(parent);
  banner->setObjectName(QStringLiteral("captainHomeActiveRide"));
  setLook(banner, {.role = KivoRole::card, .side = kHomeBlue, .shape = KivoShape{.radius = 18, .borderWidth = 1.5}});
  auto* column = new QVBoxLayout(banner);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  head->addWidget(captainIconDisc(QStringLiteral("directions_car"), 24, kHomeBlue, 42, banner), 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(captainLabel(text("Active Trip in Progress!", "مشوار نشط قيد التنفيذ حالياً!"), KivoRole::strongText, banner, 800, 16));
  const std::optional<QString> status = jsonText(ride, "status");
  auto* statusLabel = captainLabel(rideStatusLabel(status, ar), KivoRole::tintedText, banner, 700);
  statusLabel->setObjectName(QStringLiteral("captainHomeRideStatus"));
  setTint(statusLabel, rideStatusColor(status));
  titles->addWidget(statusLabel);
  head->addLayout(titles, 1);
  // The first number present wins: cash_due, then final_fare, then estimated_fare, then 0. With no
  // cash_due, a final fare of 85 and an estimate of 90, the banner shows 85. Only a missing value
  // passes the choice on, so a cash_due that reads as 0 is shown as 0.
  const double amount = jsonNumber(ride, "cash_due")
                            .value_or(jsonNumber(ride, "final_fare").value_or(jsonNumber(ride, "estimated_fare").value_or(0.0)));
  auto* amountLabel = captainLabel(money(amount, ar), KivoRole::tintedText, banner, 900, 18, true);
  amountLabel->setObjectName(QStringLiteral("captainHomeRideAmount"));
  amountLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // The titles beside it take all the spare width, so the amount needs a floor to stay whole. It
  // is measured from the finished text with 8 pixels to spare, and therefore has to come after the
  // text and font are set.
  amountLabel->setMinimumWidth(amountLabel->fontMetrics().horizontalAdvance(amountLabel->text()) + 8);
  setTint(amountLabel, kHomeGreen);
  head->addWidget(amountLabel, 0, Qt::AlignTop);
  column->addLayout(head);
  column->addWidget(captainDivider(banner));
  const Json* customer = json::find(ride, "customer_info");
  // The name inside customer_info is preferred, then passenger_name of the ride, and at last the
  // general word for a passenger. A customer_info that is missing or no object counts as having no
  // name, so the second source is still tried.
  std::optional<QString> name = customer && customer->is_object() ? jsonText(*customer, "name") : std::nullopt;
  if (!name) name = jsonText(ride, "passenger_name");
  column->addWidget(captainIconLine(QStringLiteral("person"), KivoColor::mutedText(),
                                    inReadingDirection(this, name.value_or(text("Passenger", "العميل"))), banner,
                                    QStringLiteral("captainHomeRidePassenger")));
  // A missing address is replaced by the word for the pickup, and below by the word for the
  // dropoff, so neither line is without text.
  column->addWidget(captainIconLine(QStringLiteral("my_location"), kHomeGreen,
                                    inReadingDirection(this, jsonText(ride, "pickup_address").value_or(text("Pickup", "نقطة الانطلاق"))),
                                    banner, QStringLiteral("captainHomeRidePickup")));
  column->addWidget(captainIconLine(QStringLiteral("location_on"), kHomeRed,
                                    inReadingDirection(this, jsonText(ride, "dropoff_address").value_or(text("Dropoff", "الوجهة"))),
                                    banner, QStringLiteral("captainHomeRideDropoff")));
  auto* go = captainButton(text("Go to Active Trip Center", "الانتقال لغرفة العمليات والمشوار"), QStringLiteral("route"),
                           KivoRole::filledButton, kHomeBlue, QStringLiteral("captainHomeGoToTrip"), banner);
  connect(go, &QPushButton::clicked, this, [this] { goTo(QStringLiteral("/captain/orders")); });
  column->addWidget(go);
  return banner;
}

// Makes four cards from the dashboard data. The earnings card has no action; the other three open
// the feedback, finance and history pages.
QWidget* CaptainHomeScreen::buildFigureGrid(QWidget* parent) {
  const Json& data = *m_dashboard;
  const bool ar = arabic();
  // Read as text because the count is only shown, never calculated with. A count of 5 gives "5
  // completed", and a missing one gives "0 completed".
  const QString trips = jsonText(data, "today_trips_count").value_or(QStringLiteral("0"));
  const QString reviews = QString::number(homeRatingCount(data));
  // The order of this list is the order in the grid and also ties each card to its entry in names.
  // The review line is put together separately for each language because Arabic has a word on both
  // sides of the number, while English has one after it.
  const QList<QWidget*> cards{
      buildMiniKpiCard(parent, text("Today's Earnings", "أرباح اليوم"), money(jsonNumber(data, "today_earnings").value_or(0.0), ar),
                       QStringLiteral("payments"), kHomeGreen, trips + text(" completed", " مشاوير مكتملة اليوم")),
      buildMiniKpiCard(parent, text("Customer Rating", "التقييم العام للعملاء"),
                       homeRatingText(homeRatingAverage(data)) + QStringLiteral(" ⭐️"), QStringLiteral("star"), kHomeAmber,
                       ar ? QStringLiteral("إجمالي ") + reviews + QStringLiteral(" تقييم") : reviews + QStringLiteral(" reviews"),
                       [this] { goTo(QStringLiteral("/captain/feedbacks")); }),
      buildMiniKpiCard(parent, text("Commission Due", "عمولة الإدارة المستحقة"),
                       money(jsonNumber(data, "total_commission_due").value_or(0.0), ar), QStringLiteral("receipt_long"),
                       kHomeOrange, text("Settlement", "فواتير التسوية"), [this] { goTo(QStringLiteral("/captain/finance")); }),
      buildMiniKpiCard(parent, text("Total Completed", "إجمالي المشاوير المكتملة"),
                       jsonText(data, "total_completed_trips").value_or(QStringLiteral("0")), QStringLiteral("task_alt"), kHomeBlue,
                       text("All history", "الأرشيف والسجل"), [this] { goTo(QStringLiteral("/captain/history")); }),
  };
  // Must have one entry for each card, in the same order. The loop runs to cards.size(), so a
  // fifth card without a fifth name would read past the end of the array.
  const char* names[] = {"captainHomeEarnings", "captainHomeRating", "captainHomeCommission", "captainHomeCompleted"};
  for (int i = 0; i < cards.size(); ++i) cards[i]->setObjectName(QString::fromLatin1(names[i]));
  return homeGrid(parent, QStringLiteral("captainHomeFigures"), &figureColumnsFor, cards);
}

// Mind the order of the arguments: the subtitle comes before the title, with the icon and the
// action between them. Subtitle, icon, title and name are all strings, so the compiler does not
// notice a swap.
QWidget* CaptainHomeScreen::buildNavHubCard(const KivoColor& accent, const QString& subtitle, const QString& icon,
                                            std::function<void()> onTap, const QString& title, const QString& name,
                                            QWidget* parent) {
  // onTap is moved into the card, so it is empty or unspecified from here on and must not be used
  // again in this method.
  auto* card = new CaptainTapCard(std::move(onTap), parent);
  card->setObjectName(name);
  setLook(card, {.role = KivoRole::card, .side = accent.at(0.25), .shape = KivoShape{.radius = 16}});
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(14, 12, 12, 12);
  row->setSpacing(12);
  // The icon of 24 is centred in a fixed square of 44, which leaves 10 on each side. The square is
  // the label itself with a tinted role, not a frame around it.
  auto* box = new KivoIconLabel(icon, 24, accent, card);
  box->setFixedSize(44, 44);
  box->setAlignment(Qt::AlignCenter);
  setRole(box, KivoRole::tintedBox, accent.at(0.14), KivoShape{.radius = 12});
  row->addWidget(box, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(captainLabel(title, KivoRole::strongText, card, 800, 15, true));
  texts->addWidget(captainLabel(subtitle, KivoRole::mutedText, card, std::nullopt, 12, true));
  row->addLayout(texts, 1);
  // The arrow points the way reading goes on: left in Arabic, right in English. The icon is chosen
  // by name, so it does not depend on the layout being mirrored.
  row->addWidget(new KivoIconLabel(arabic() ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 22,
                                   KivoColor::mutedText(), card),
                 0, Qt::AlignVCenter);
  return card;
}

// The way into the other captain pages, and with its last card into the support tickets. Some
// targets are also reached from the figures and the live orders button, so a changed path has to
// be changed there too.
QWidget* CaptainHomeScreen::buildPageGrid(QWidget* parent) {
  // Turns a path into a tap action. The inner lambda keeps the bare pointer and reads it only when
  // the card is tapped, so path must be a string literal or something else that lives as long; a
  // pointer into a temporary QString would be dead by then.
  const auto goes = [this](const char* path) { return [this, path] { goTo(QString::fromLatin1(path)); }; };
  const QList<QWidget*> cards{
      buildNavHubCard(kHomeGold, text("Live trip radar", "استقبال المشاوير والخريطة"), QStringLiteral("local_taxi"),
                      goes("/captain/orders"), text("Live Requests", "الطلبات المباشرة"), QStringLiteral("captainHubOrders"), parent),
      buildNavHubCard(kHomeAmber, text("Customer reviews & breakdown", "آراء العملاء ومؤشر الرضا"), QStringLiteral("reviews"),
                      goes("/captain/feedbacks"), text("Ratings Archive ⭐", "أرشيف التقييمات ⭐"), QStringLiteral("captainHubFeedbacks"),
                      parent),
      buildNavHubCard(kHomeBlue, text("Past rides archive", "المشاوير المنفذة والملغاة"), QStringLiteral("history"),
                      goes("/captain/history"), text("Ride History", "سجل المشاوير"), QStringLiteral("captainHubHistory"), parent),
      buildNavHubCard(KivoColor::fixed(QColor(0x00897B)), text("Commission & settlements", "سداد العمولة وسحب الأرباح"),
                      QStringLiteral("account_balance_wallet"), goes("/captain/finance"), text("Finance & Invoices", "المالية والفواتير"),
                      QStringLiteral("captainHubFinance"), parent),
      buildNavHubCard(KivoColor::fixed(QColor(0x673AB7)), text("Licenses & vehicle info", "بيانات الكابتن والرخص"),
                      QStringLiteral("person_pin_circle"), goes("/captain/profile"), text("Profile & Vehicle", "الملف والمركبة"),
                      QStringLiteral("captainHubProfile"), parent),
      buildNavHubCard(KivoColor::fixed(QColor(0x3F51B5)), text("Contact admin support", "مساعدة الإدارة والمتابعة"),
                      QStringLiteral("support_agent"), [this] { open(QStringLiteral("/customer/tickets")); },
                      text("Support Tickets", "الدعم والشكاوى"), QStringLiteral("captainHubTickets"), parent),
  };
  // The same grid as for the figures but with its own column rule, so the two can break into a
  // different number of columns at the same width.
  return homeGrid(parent, QStringLiteral("captainHomePages"), &pageColumnsFor, cards);
}

}  // namespace kivo
