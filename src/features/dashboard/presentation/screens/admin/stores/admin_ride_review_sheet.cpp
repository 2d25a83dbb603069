/*
 * Builds the detail sheet of one rated ride from its JSON record and shows it as a bottom sheet.
 * The record is parsed once into a RideReviewRecord, then laid out from top to bottom as a fixed
 * header and a scrolling column of cards, where most optional parts appear only when their data is
 * present. Presses on the complaint banner and on the party rows first close the sheet, then push
 * a path from the page that opened it. Both widgets are therefore held as QPointer, since either
 * can be gone by the time of the press. Phone calls and the presentation itself run as detached
 * coroutines, so neither gives its caller a result.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_ride_review_sheet.h"

#include "core/navigation/screen_navigator.h"
#include "core/platform/url_launcher.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_ratings_rules.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo::admin {

namespace {

// One step of the timeline.
struct RideSheetStep {
  // Kept as a plain pointer to a string literal and turned into a QString only when the badge is
  // drawn.
  const char* icon;
  QString title;
  // Either no value or an empty string counts as "not reached" and is drawn as a dash.
  std::optional<QString> time;
  KivoColor tone;
};

// Both texts are UTF-8 bytes. The choice is made at the call, so a built label keeps its language
// until the sheet is built again.
QString rideSheetText(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

// Creates a label that wraps by default, so long addresses and comments grow downwards. Callers
// turn wrapping off again for pills, times and amounts, which have to stay on one line beside a
// stretching neighbour.
QLabel* rideSheetLabel(const QString& text, QWidget* parent, KivoRole role, KivoShape shape = {}, std::optional<KivoColor> tint = std::nullopt) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  // Latin addresses and names keep to the reading start in Arabic too.
  label->setAlignment(readingStart(parent) | Qt::AlignVCenter);
  setRole(label, role, tint, shape);
  return label;
}

// A titled card of the sheet.
QVBoxLayout* rideSheetCard(QWidget* parent, QVBoxLayout* into, const char* name, const char* icon, const QString& title,
                           const KivoColor& tone, QHBoxLayout** titleRow = nullptr) {
  // The card is added to `into` here. The caller gets back the column under the title and appends
  // its rows there, so rows appear in the order they are added.
  auto* card = new QFrame(parent);
  card->setObjectName(QString::fromLatin1(name));
  // Fill and border come from the one tone, at 5% and 25% strength, so a card needs just a single
  // colour to be told apart.
  setLook(card, KivoLook{.role = KivoRole::outlinedBox, .tint = tone.at(0.05), .side = tone.at(0.25), .shape = KivoShape{.radius = 16}});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(10);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  row->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 20, tone, card));
  // The title takes all the spare width, which pushes whatever the caller later adds to the title
  // row, such as the distance pill or the stars, to the far end.
  row->addWidget(rideSheetLabel(title, card, KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 15}), 1);
  column->addLayout(row);
  // Handed out only on request. The row belongs to the card's layout, so the caller may add to it
  // but must not delete it.
  if (titleRow) *titleRow = row;
  into->addWidget(card);
  return column;
}

// Closes the sheet holding `inside`, then goes to `path` from `context`.
void rideSheetNavigate(QPointer<QWidget> context, QPointer<QWidget> inside, const QString& path) {
  // A sheet that is already gone is skipped, and the navigation still goes ahead.
  if (inside) {
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(inside)) sheet->reject();
  }
  // Checked after the sheet is rejected, because closing it can run other code and the page may
  // not have survived that. Without a page there is no navigator to look up.
  if (!context) return;
  if (ScreenNavigator* navigator = ScreenNavigator::of(context)) navigator->push(path);
}

QToolButton* rideSheetPhoneButton(QWidget* parent, const char* name, const QString& phone, bool arabic) {
  auto* call = new QToolButton(parent);
  call->setObjectName(QString::fromLatin1(name));
  call->setToolTip(rideSheetText(arabic, "Call", "اتصال"));
  // The button shows just an icon, so the tooltip text doubles as the name a screen reader
  // announces.
  call->setAccessibleName(call->toolTip());
  call->setIcon(iconFor(QStringLiteral("call"), 18, KivoColor::fixed(0x16A34A)));
  // The number is copied into the handler, since the record it came from is a local of the builder
  // and is gone before the first click.
  QObject::connect(call, &QToolButton::clicked, call, [phone] { callRatedRidePhone(phone); });
  return call;
}

}  // namespace

// An empty `onPress` makes a plain frame with no hand cursor and no keyboard focus, so one class
// serves both the pressable and the inert party row. The test reads the member because the
// parameter has already been moved from.
RatingsPressable::RatingsPressable(std::function<void()> onPress, QWidget* parent) : QFrame(parent), m_onPress(std::move(onPress)) {
  if (m_onPress) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }
}

// Acts on release, not on press, and only inside the frame: on a row 300 wide, letting go at x =
// 310 cancels the press. The callback comes last because it may close the sheet that holds this
// frame, so nothing after it should touch the members.
void RatingsPressable::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (m_onPress && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_onPress();
}

// Gives keyboard users the same action as a click. A handled key stops here, while others such as
// Escape go to the base class, which lets them travel on to the parent.
void RatingsPressable::keyPressEvent(QKeyEvent* event) {
  if (m_onPress && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
    m_onPress();
    return;
  }
  QFrame::keyPressEvent(event);
}

// Hands the number to the platform as a "tel:" address, so "123" becomes "tel:123", and returns
// without waiting. The address is a by-value parameter of a lambda without captures, so it lives
// in the coroutine's own frame and not in the temporary lambda. A launch that throws ends
// silently, so the user gets no message.
void callRatedRidePhone(const QString& phone) {
  runDetached([](QString url) -> QCoro::Task<void> {
    try {
      auto launching = launchUrl(url, UrlLaunchMode::externalApplication);
      co_await std::move(launching);
    } catch (...) {
    }
  }(QStringLiteral("tel:") + phone));
}

// Returns a widget without a parent, which the caller has to give to an owner. Handlers made here
// copy the strings they need, because `review` ends with this call.
QWidget* buildRideReviewSheet(QWidget* context, const Json& record) {
  const bool arabic = prefersArabic(context);
  const RideReviewRecord review = readRideReview(record);
  // Guarded separately from the content: the page is where navigation starts, the content is how
  // the sheet to close is found.
  QPointer<QWidget> page(context);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("adminRideReviewSheet"));
  // Set explicitly because the content has no parent yet from which it could inherit a direction.
  content->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  QPointer<QWidget> inside(content);
  auto* outer = new QVBoxLayout(content);
  outer->setContentsMargins(18, 4, 18, 12);
  outer->setSpacing(10);

  // Header.
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  auto* tile = new QFrame(content);
  tile->setFixedSize(40, 40);
  setRole(tile, KivoRole::tintedBox, KivoColor::fixed(0xF59E0B).at(0.15), KivoShape{.radius = 12});
  auto* tileRow = new QHBoxLayout(tile);
  tileRow->setContentsMargins(0, 0, 0, 0);
  tileRow->addWidget(new KivoIconLabel(QStringLiteral("local_taxi"), 22, KivoColor::fixed(0xF59E0B), tile), 0, Qt::AlignCenter);
  header->addWidget(tile);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  QLabel* title = rideSheetLabel(rideSheetText(arabic, "Trip Details & Timings", "تفاصيل وتوقيتات المشوار"), content, KivoRole::strongText,
                                 KivoShape{.weight = 800, .pixelSize = 17});
  title->setObjectName(QStringLiteral("adminRideSheetTitle"));
  titleRow->addWidget(title);
  if (!review.rideCode.isEmpty()) {
    QLabel* code = rideSheetLabel(latinRun(review.rideCode), content, KivoRole::pill, {}, KivoColor::fixed(0x2563EB));
    code->setObjectName(QStringLiteral("adminRideSheetCode"));
    code->setWordWrap(false);
    titleRow->addWidget(code);
  }
  titleRow->addStretch(1);
  titles->addLayout(titleRow);
  titles->addWidget(rideSheetLabel(rideSheetText(arabic, "Full timeline & trip ledger", "السجل الزمني والمالي الشامل للمشوار"), content,
                                   KivoRole::mutedText, KivoShape{.pixelSize = 12}));
  header->addLayout(titles, 1);
  auto* close = new QToolButton(content);
  close->setObjectName(QStringLiteral("adminRideSheetClose"));
  close->setIcon(iconFor(QStringLiteral("close"), 20, KivoColor::onSurface()));
  close->setToolTip(rideSheetText(arabic, "Close", "إغلاق"));
  // Looks the sheet up at click time, because the content is not yet inside one while it is being
  // built.
  QObject::connect(close, &QToolButton::clicked, content, [inside] {
    if (!inside) return;
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(inside)) sheet->reject();
  });
  header->addWidget(close, 0, Qt::AlignTop);
  outer->addLayout(header);
  auto* divider = new QFrame(content);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  outer->addWidget(divider);

  auto* scroll = new QScrollArea(content);
  scroll->setObjectName(QStringLiteral("adminRideSheetScroll"));
  // The list follows the width of the viewport, so wrapped labels reflow when the sheet changes
  // size. This is also what lets the horizontal bar stay off.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Has no parent until the scroll area takes it over at the end. Cards and rows are parented to
  // it, so they are destroyed together with it.
  auto* list = new QWidget;
  auto* blocks = new QVBoxLayout(list);
  blocks->setContentsMargins(0, 4, 4, 4);
  blocks->setSpacing(16);
  const KivoColor red = KivoColor::fixed(0xDC2626);
  const KivoColor green = KivoColor::fixed(0x16A34A);
  const KivoColor indigo = KivoColor::fixed(0x4F46E5);

  // Complaint banner.
  if (review.ticketId) {
    const QString ticketPath = QStringLiteral("/admin/tickets/") + *review.ticketId;
    // Shared by the banner and its button. The button consumes its own mouse click, so pressing it
    // does not also fire the banner underneath and open the ticket twice.
    const auto openTicket = [page, inside, ticketPath] { rideSheetNavigate(page, inside, ticketPath); };
    auto* banner = new RatingsPressable(openTicket, list);
    banner->setObjectName(QStringLiteral("adminRideSheetComplaint"));
    setLook(banner, KivoLook{.role = KivoRole::tintedBox, .tint = red.at(0.1), .side = red.at(0.3), .shape = KivoShape{.radius = 14}});
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 10, 12, 10);
    row->addWidget(new KivoIconLabel(QStringLiteral("warning"), 20, red, banner));
    auto* texts = new QVBoxLayout;
    QLabel* label = rideSheetLabel(rideSheetText(arabic, "Complaint Ticket", "شكوى مسجلة برقم") + QLatin1Char(' ') + latinRun(*review.ticketLabel),
                                   banner, KivoRole::tintedText, KivoShape{.weight = 800}, red);
    label->setObjectName(QStringLiteral("adminRideSheetComplaintLabel"));
    texts->addWidget(label);
    if (review.ticketSubject && !review.ticketSubject->isEmpty()) {
      texts->addWidget(rideSheetLabel(*review.ticketSubject, banner, KivoRole::tintedText, KivoShape{.pixelSize = 12}, red));
    }
    row->addLayout(texts, 1);
    auto* view = new QPushButton(rideSheetText(arabic, "View Ticket", "عرض الشكوى"), banner);
    view->setObjectName(QStringLiteral("adminRideSheetViewTicket"));
    // In a QDialog an auto-default button can be triggered by Enter from another control. Turning
    // that off keeps Enter from opening the ticket unasked.
    view->setAutoDefault(false);
    setLook(view, KivoLook{.role = KivoRole::tonalButton, .tint = red.at(0.15), .ink = red});
    // The arrow points in the reading direction, so it is mirrored for Arabic.
    view->setIcon(iconFor(arabic ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"), 16, red));
    QObject::connect(view, &QPushButton::clicked, view, openTicket);
    row->addWidget(view);
    blocks->addWidget(banner);
  }

  // Timeline.
  {
    QVBoxLayout* card = rideSheetCard(list, blocks, "adminRideSheetTimeline", "schedule",
                                      rideSheetText(arabic, "Trip Timeline & Timings", "التوقيتات الزمنية للمشوار"), KivoColor::fixed(0x2563EB));
    // Decides the last step alone: a ride ends as either cancelled or completed, and the two are
    // never listed together.
    const bool cancelled = rideReviewCancelled(review);
    // Always five steps in this fixed order, not sorted by time. A ride cancelled before a captain
    // accepted shows times for Requested and Cancelled, with dashes at the three steps between, so
    // the reader sees how far it got.
    const RideSheetStep steps[] = {
        {"touch_app", rideSheetText(arabic, "Requested", "طلب المشوار"), review.requestedAt, KivoColor::fixed(0x2563EB)},
        {"check_circle", rideSheetText(arabic, "Accepted", "قبول الكابتن"), review.acceptedAt, indigo},
        {"location_on", rideSheetText(arabic, "Captain Arrived", "وصول الكابتن لنقطة الانطلاق"), review.arrivedAt, KivoColor::fixed(0xEA580C)},
        {"play_arrow", rideSheetText(arabic, "Ride Started", "بدء المشوار"), review.startedAt, KivoColor::fixed(0x0D9488)},
        cancelled ? RideSheetStep{"cancel", rideSheetText(arabic, "Cancelled", "إلغاء المشوار"), review.cancelledAt, red}
                  : RideSheetStep{"flag", rideSheetText(arabic, "Completed", "اكتمال المشوار بنجاح"), review.completedAt, green},
    };
    for (const auto& step : steps) {
      auto* row = new QHBoxLayout;
      row->setSpacing(10);
      auto* badge = new QFrame(list);
      badge->setFixedSize(30, 30);
      // Half of the 30 px side as radius turns the square into a circle, so the two numbers have
      // to change together.
      setRole(badge, KivoRole::tintedBox, step.tone.at(0.14), KivoShape{.radius = 15});
      auto* badgeRow = new QHBoxLayout(badge);
      badgeRow->setContentsMargins(0, 0, 0, 0);
      badgeRow->addWidget(new KivoIconLabel(QString::fromLatin1(step.icon), 16, step.tone, badge), 0, Qt::AlignCenter);
      row->addWidget(badge);
      QLabel* stepTitle = rideSheetLabel(step.title, list, KivoRole::bodyText, KivoShape{.weight = 700});
      stepTitle->setObjectName(QStringLiteral("adminRideSheetStepTitle"));
      row->addWidget(stepTitle, 1);
      const bool timed = step.time && !step.time->isEmpty();
      // A reached step shows its time in the step's own tone; one without a time gets a muted
      // dash, which keeps the row in place.
      QLabel* time = timed ? rideSheetLabel(latinRun(*step.time), list, KivoRole::tintedText, KivoShape{.weight = 700, .pixelSize = 12}, step.tone)
                           : rideSheetLabel(QStringLiteral("—"), list, KivoRole::mutedText);
      time->setObjectName(QStringLiteral("adminRideSheetStepTime"));
      time->setWordWrap(false);
      row->addWidget(time);
      card->addLayout(row);
    }
  }

  // Waiting.
  if (review.waitingMinutes > 0 || review.waitingFee > 0) {
    const KivoColor amber = KivoColor::fixed(0xF59E0B);
    QVBoxLayout* card = rideSheetCard(list, blocks, "adminRideSheetWaiting", "timer", rideSheetText(arabic, "Waiting Time & Fee", "وقت الانتظار وتكلفته"), amber);
    // Either value above zero brings up the card, and both are then printed: 5 minutes with a fee
    // of 7.5 reads "5 mins waiting  •  7.5 EGP fee", and a free wait shows a zero fee.
    QLabel* line = rideSheetLabel(QString::number(review.waitingMinutes) + QLatin1Char(' ') + rideSheetText(arabic, "mins waiting", "دقيقة انتظار") +
                                      QStringLiteral("  •  ") + formatFixedDecimals(review.waitingFee, 1) + QLatin1Char(' ') +
                                      rideSheetText(arabic, "EGP fee", "ج.م تكلفة"),
                                  list, KivoRole::bodyText, KivoShape{.weight = 700});
    line->setObjectName(QStringLiteral("adminRideSheetWaitingLine"));
    card->addWidget(line);
  }

  // Route.
  if (!review.pickup.isEmpty() || !review.dropoff.isEmpty()) {
    QHBoxLayout* titleRow = nullptr;
    QVBoxLayout* card = rideSheetCard(list, blocks, "adminRideSheetRoute", "route", rideSheetText(arabic, "Trip Route", "مسار المشوار"),
                                      KivoColor::fixed(0xEA580C), &titleRow);
    // The distance sits in the title row of this card, so it is not shown when both addresses are
    // empty, even if it is known.
    if (review.distanceKm > 0) {
      QLabel* distance = rideSheetLabel(formatFixedDecimals(review.distanceKm, 1) + QLatin1Char(' ') + rideSheetText(arabic, "km", "كم"), list,
                                        KivoRole::pill, {}, KivoColor::fixed(0xEA580C));
      distance->setObjectName(QStringLiteral("adminRideSheetDistance"));
      distance->setWordWrap(false);
      titleRow->addWidget(distance);
    }
    // Captures by reference, which works because it is called only while the sheet is being built.
    // It must not be stored in a click handler.
    const auto place = [&](const char* name, const char* icon, const KivoColor& tone, const QString& label, const QString& address) {
      auto* row = new QHBoxLayout;
      row->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 18, tone, list), 0, Qt::AlignTop);
      auto* texts = new QVBoxLayout;
      texts->setSpacing(0);
      texts->addWidget(rideSheetLabel(label, list, KivoRole::mutedText, KivoShape{.pixelSize = 11}));
      QLabel* shown = rideSheetLabel(address, list, KivoRole::bodyText, KivoShape{.weight = 600});
      shown->setObjectName(QString::fromLatin1(name));
      texts->addWidget(shown);
      row->addLayout(texts, 1);
      card->addLayout(row);
    };
    if (!review.pickup.isEmpty()) place("adminRideSheetPickup", "my_location", green, rideSheetText(arabic, "Pickup", "نقطة الانطلاق (الركوب)"), review.pickup);
    // The line joins two places, so it is left out when one of them is missing.
    if (!review.pickup.isEmpty() && !review.dropoff.isEmpty()) {
      auto* connector = new QFrame(list);
      connector->setObjectName(QStringLiteral("adminRideSheetConnector"));
      connector->setFixedSize(2, 14);
      setRole(connector, KivoRole::divider);
      auto* row = new QHBoxLayout;
      // Centres the line under the 18 px icons: 8 px of margin plus half of its 2 px width is 9,
      // half an icon. The margin is the same on both sides so that it also fits a mirrored layout.
      row->setContentsMargins(8, 0, 8, 0);
      row->addWidget(connector, 0, readingStart(list));
      card->addLayout(row);
    }
    if (!review.dropoff.isEmpty()) place("adminRideSheetDropoff", "place", red, rideSheetText(arabic, "Dropoff", "وجهة الوصول"), review.dropoff);
  }

  // Financial ledger.
  {
    QVBoxLayout* card = rideSheetCard(list, blocks, "adminRideSheetLedger", "account_balance_wallet",
                                      rideSheetText(arabic, "Financial Ledger", "الحسابات والبيانات المالية"), green);
    // Without a colour the amount falls back to the strong text role. Amounts are printed as the
    // record gives them; nothing here adds them up or checks them against each other.
    const auto financeRow = [&](const char* name, const QString& label, const QString& value, std::optional<KivoColor> color, bool isBold) {
      auto* row = new QHBoxLayout;
      row->addWidget(rideSheetLabel(label, list, KivoRole::bodyText), 1);
      const KivoShape shape{.weight = isBold ? 800 : 700};
      QLabel* shown = color ? rideSheetLabel(latinRun(value), list, KivoRole::tintedText, shape, *color)
                            : rideSheetLabel(latinRun(value), list, KivoRole::strongText, shape);
      shown->setObjectName(QString::fromLatin1(name));
      shown->setWordWrap(false);
      row->addWidget(shown);
      card->addLayout(row);
    };
    // Shown even when it is zero, so the ledger is never empty. The rows below appear only for
    // amounts above zero.
    financeRow("adminRideSheetFinalFare", rideSheetText(arabic, "Final Fare", "الأجرة النهائية المحصّلة"), rideReviewMoney(review.finalFare, arabic), green, true);
    if (review.estimatedFare > 0) {
      financeRow("adminRideSheetEstimatedFare", rideSheetText(arabic, "Estimated Fare", "الأجرة التقديرية المبدئية"),
                 rideReviewMoney(review.estimatedFare, arabic), std::nullopt, false);
    }
    if (review.commission > 0) {
      financeRow("adminRideSheetCommission", rideSheetText(arabic, "Platform Commission", "عمولة المنصة / الإدارة"),
                 rideReviewMoney(review.commission, arabic), indigo, false);
    }
    if (review.captainShare > 0) {
      financeRow("adminRideSheetCaptainShare", rideSheetText(arabic, "Captain Share", "مستحقات أرباح الكابتن"),
                 rideReviewMoney(review.captainShare, arabic), KivoColor::fixed(0xD4A13A), true);
    }
    if (review.rewardDiscount > 0) {
      // The discount is a positive amount in the record, as the check above requires, so the minus
      // sign is added here as text.
      financeRow("adminRideSheetRewardDiscount", rideSheetText(arabic, "Reward Discount", "خصم المكافآت / النقاط"),
                 QStringLiteral("- ") + rideReviewMoney(review.rewardDiscount, arabic), red, false);
    }
  }

  // Parties.
  {
    QVBoxLayout* card = rideSheetCard(list, blocks, "adminRideSheetParties", "groups",
                                      rideSheetText(arabic, "Trip Parties", "أطراف المشوار (العميل والكابتن)"), indigo);
    // Builds one person's row. An empty phone drops both the number and the call button, an empty
    // `extra` drops the vehicle line, and an empty `onPress` leaves the row inert.
    const auto party = [&](const char* name, const char* icon, const QString& line, const QString& phone, const QString& extra,
                           std::function<void()> onPress, const char* callName) {
      auto* row = new RatingsPressable(std::move(onPress), list);
      row->setObjectName(QString::fromLatin1(name));
      auto* layout = new QHBoxLayout(row);
      layout->setContentsMargins(0, 4, 0, 4);
      layout->setSpacing(10);
      layout->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 26, KivoColor::primaryText(), row));
      auto* texts = new QVBoxLayout;
      texts->setSpacing(1);
      texts->addWidget(rideSheetLabel(line, row, KivoRole::strongText, KivoShape{.weight = 700}));
      if (!phone.isEmpty()) texts->addWidget(rideSheetLabel(latinRun(phone), row, KivoRole::mutedText, KivoShape{.pixelSize = 12}));
      if (!extra.isEmpty()) {
        QLabel* vehicle = rideSheetLabel(extra, row, KivoRole::tintedText, KivoShape{.pixelSize = 12}, KivoColor::fixed(0xD4A13A));
        vehicle->setObjectName(QStringLiteral("adminRideSheetVehicle"));
        texts->addWidget(vehicle);
      }
      layout->addLayout(texts, 1);
      // The call button lies inside the pressable row but consumes its own mouse click, so calling
      // someone does not also navigate away.
      if (!phone.isEmpty()) layout->addWidget(rideSheetPhoneButton(row, callName, phone, arabic));
      // Asks the row and not `onPress`, which was moved into it above and can no longer be tested.
      if (row->pressable()) {
        auto* arrow = new KivoIconLabel(arabic ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 20, KivoColor::mutedText(), row);
        arrow->setObjectName(QStringLiteral("adminRideSheetPartyArrow"));
        layout->addWidget(arrow);
      }
      card->addWidget(row);
    };
    // Stays empty when the record has no customer id. The customer row is then still shown, but
    // without an arrow and without an action.
    std::function<void()> openCustomer;
    if (review.customerId) {
      const QString path = QStringLiteral("/admin/customer/") + *review.customerId;
      openCustomer = [page, inside, path] { rideSheetNavigate(page, inside, path); };
    }
    // The fallback covers only a missing name, which reads "Customer: Customer"; a name that is
    // present but empty is passed on as it is.
    party("adminRideSheetCustomer", "person",
          rideSheetText(arabic, "Customer", "العميل") + QStringLiteral(": ") + dataRun(review.customerName.value_or(rideSheetText(arabic, "Customer", "عميل"))),
          review.customerPhone.value_or(QString()), QString(), openCustomer, "adminRideSheetCallCustomer");
    // Always pressable, unlike the customer row, because it leads to the general captains page and
    // needs no id.
    party("adminRideSheetCaptain", "sports_motorsports",
          rideSheetText(arabic, "Captain", "الكابتن") + QStringLiteral(": ") + dataRun(review.captainName.value_or(rideSheetText(arabic, "Captain", "كابتن"))),
          review.captainPhone.value_or(QString()), rideSheetVehicleLine(review),
          [page, inside] { rideSheetNavigate(page, inside, QStringLiteral("/admin/rides/captains")); }, "adminRideSheetCallCaptain");
  }

  // Customer review.
  if (!review.comment.trimmed().isEmpty()) {
    QHBoxLayout* titleRow = nullptr;
    QVBoxLayout* card = rideSheetCard(list, blocks, "adminRideSheetReview", "rate_review",
                                      rideSheetText(arabic, "Customer Review", "تقييم وتعليق العميل"), KivoColor::fixed(0xF59E0B), &titleRow);
    // The stars live in the comment's card, so a ride rated without a comment shows no rating on
    // this sheet. A rating of 4 reads "★ 4 / 5".
    QLabel* stars = rideSheetLabel(QStringLiteral("★ ") + latinRun(QString::number(review.rating) + QStringLiteral(" / 5")), list, KivoRole::tintedText,
                                   KivoShape{.weight = 800}, KivoColor::fixed(0xF59E0B));
    stars->setObjectName(QStringLiteral("adminRideSheetRating"));
    stars->setWordWrap(false);
    titleRow->addWidget(stars);
    // The comment is shown as it was written; trimming serves only to decide whether there is
    // anything to show.
    QLabel* comment = rideSheetLabel(review.comment, list, KivoRole::bodyText);
    comment->setObjectName(QStringLiteral("adminRideSheetComment"));
    // Starts from a copy of the label's current font, so only the slant changes and the other font
    // settings carry over.
    QFont italic = comment->font();
    italic.setItalic(true);
    comment->setFont(italic);
    card->addWidget(comment);
  }
  // Takes up leftover height, so a ride with few cards keeps them at the top instead of spreading
  // them out.
  blocks->addStretch(1);
  // The scroll area becomes the owner of the list here. Qt wants the list's layout to be in place
  // before this call.
  scroll->setWidget(list);
  // Only the scroll area stretches, so the header and its close button stay in view while the
  // cards scroll.
  outer->addWidget(scroll, 1);
  return content;
}

void showRideReviewSheet(QWidget* context, const Json& record) {
  // Tested before anything is built, since content without a page to show it on would have no
  // owner.
  if (!context) return;
  QWidget* content = buildRideReviewSheet(context, record);
  KivoBottomSheetOptions options;
  // The opening height has to lie within the drag range set below: 0.88 is between 0.5 and 0.96.
  options.heightFraction = 0.88;
  options.fixedHeight = true;
  options.dragRange = std::make_pair(0.5, 0.96);
  // The pointers and options are passed as parameters, not captured, so they are copied into the
  // coroutine frame and remain available after this function has returned. The same holds for the
  // phone launch above.
  runDetached([](QWidget* at, QWidget* shown, KivoBottomSheetOptions held) -> QCoro::Task<void> {
    auto presenting = KivoBottomSheet::present(at, shown, held);
    co_await std::move(presenting);
  }(context, content, options));
}

}  // namespace kivo::admin
