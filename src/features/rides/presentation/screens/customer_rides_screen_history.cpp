// The history face and the sheets a ride opens (rating, receipt, complaint, lost item) of
// CustomerRidesScreen.

#include "features/rides/presentation/screens/customer_rides_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/rides/domain/ride_models.h"
#include "features/rides/domain/ride_receipt.h"
#include "features/rides/domain/ride_record.h"
#include "features/rides/presentation/widgets/ride_rating_sheet.h"
#include "features/rides/presentation/widgets/ride_support_sheets.h"
#include "features/rides/presentation/widgets/ride_ui_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// A ride counts as running from the moment it is requested until the trip itself is under way. The
// match is exact, so an empty, unknown or differently cased status is not running. In
// buildHistoryCard the result picks the shared in-progress label and adds the live tracking
// button.
bool ridesHistoryRunning(const QString& status) {
  return status == QLatin1String("requested") || status == QLatin1String("accepted") || status == QLatin1String("arriving") ||
         status == QLatin1String("arrived") || status == QLatin1String("in_progress");
}

// A free coroutine whose parameters are all taken by value, so they live in its own frame while
// the request is pending and do not depend on the lambda or the sheet that started it. The
// QPointer turns null once the controller is destroyed, and then the task finishes with nullopt
// and submits nothing.
QCoro::Task<std::optional<QString>> ridesSendRating(QPointer<CustomerRidesController> controller, std::int64_t rideId, int rating,
                                                    std::optional<QString> comment) {
  if (!controller) co_return std::nullopt;
  co_return co_await controller->submitRating(rideId, rating, comment);
}

// The ticket is taken by value and the repository is a local, so both stay alive in the coroutine
// frame until createTicket finishes. A null client raises an exception inside the task, which
// reaches whoever awaits it, not the code that merely called the function.
QCoro::Task<CustomerSupportTicket> ridesCreateTicket(KivoHttpClient* http, NewSupportTicket ticket) {
  if (!http) throw std::runtime_error("No connection to the service");
  CustomerSupportRepository repository(*http);
  co_return co_await repository.createTicket(ticket);
}

// Gives the complaint and lost-item sheets a way to send a ticket without knowing about the
// client. The lambda is not a coroutine itself: it hands the pointer and the ticket to
// ridesCreateTicket, so nothing refers back to the closure once the request is suspended. The
// pointer is not owned, so the client must outlive the sheet's requests.
RideTicketSender ridesTicketSender(KivoHttpClient* http) {
  return [http](NewSupportTicket ticket) { return ridesCreateTicket(http, std::move(ticket)); };
}

}  // namespace

// ---- History face ------------------------------------------------------------------------------

QWidget* CustomerRidesScreen::buildHistoryFace() {
  // Builds only the empty page and its layout; fillHistory puts the content in. The page has no
  // parent here, so the caller has to place it in a widget tree, and the layout belongs to the
  // page.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("ridesHistoryFace"));
  m_historyLayout = new QVBoxLayout(page);
  m_historyLayout->setContentsMargins(16, 12, 16, 12);
  m_historyLayout->setSpacing(12);
  // The new page is empty, so the remembered key must go as well. A key built by fillHistory
  // always holds some digits, so it can never equal the cleared one and the next fill is sure to
  // run.
  m_historyKey.clear();
  return page;
}

// Redraws the history from the controller's current state and can be called as often as wanted,
// because it returns early when nothing it displays has changed. Exactly one of four faces
// results: spinner, error, empty notice or the list of cards.
void CustomerRidesScreen::fillHistory() {
  if (!m_historyLayout) return;
  const bool ar = arabic();
  const QList<Json>& rides = m_controller->rideHistory();
  // The key joins everything that should trigger a rebuild: loading flag, error text, wallet
  // balance, language and the full JSON of each ride. With no rides, no error, no loading, a zero
  // balance and English it is "000"; switching to Arabic makes it "001" and forces a redraw. Any
  // new input that affects this face has to be added here, or the old widgets stay on screen.
  QString key = QString::number(int(m_controller->isHistoryLoading())) + m_controller->historyError().value_or(QString()) +
                QString::number(m_controller->walletBalance()) + QString::number(int(ar));
  for (const Json& ride : rides) key += QString::fromStdString(ride.dump());
  if (key == m_historyKey) return;
  m_historyKey = key;
  clearRidesLayout(m_historyLayout);
  // Equal stretches above and below keep the single widget in the vertical middle of the page.
  const auto centred = [this](QWidget* content) {
    m_historyLayout->addStretch();
    m_historyLayout->addWidget(content, 0, Qt::AlignCenter);
    m_historyLayout->addStretch();
  };
  // Loading and error faces appear only while the list is empty. If rides are already held, a
  // reload or a failed reload leaves the cards visible.
  if (rides.isEmpty() && m_controller->isHistoryLoading()) {
    auto* spinner = new KivoSpinner(36, 3, KivoColor::primary());
    spinner->setObjectName(QStringLiteral("ridesHistoryLoading"));
    centred(spinner);
    return;
  }
  if (rides.isEmpty() && m_controller->historyError()) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("ridesHistoryError"));
    auto* column = new QVBoxLayout(box);
    column->addWidget(new KivoIconLabel(QStringLiteral("error_outline"), 48, KivoColor::error()), 0, Qt::AlignCenter);
    auto* text = ridesScreenLabel(*m_controller->historyError(), KivoRole::bodyText);
    text->setObjectName(QStringLiteral("ridesHistoryErrorText"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addWidget(ridesScreenButton(ar ? QStringLiteral("إعادة المحاولة") : QStringLiteral("Retry"), KivoRole::filledButton,
                                        QStringLiteral("ridesHistoryRetry"), [this] { runDetached(m_controller->loadHistory()); }),
                      0, Qt::AlignCenter);
    centred(box);
    return;
  }
  // Reached only when the list is empty with neither a load running nor an error reported, so the
  // customer really has no rides to show.
  if (rides.isEmpty()) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("ridesHistoryEmpty"));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(10);
    auto* badge = ridesTintedBox(KivoColor::primary(), QString(), 0.12, 40);
    badge->setFixedSize(80, 80);
    auto* badgeLayout = new QVBoxLayout(badge);
    badgeLayout->addWidget(new KivoIconLabel(QStringLiteral("history"), 40, KivoColor::primary()), 0, Qt::AlignCenter);
    column->addWidget(badge, 0, Qt::AlignCenter);
    auto* title = ridesScreenLabel(ar ? QStringLiteral("لا توجد مشاوير سابقة حتى الآن") : QStringLiteral("No past rides yet"),
                                   KivoRole::strongText, {.weight = 800, .pixelSize = 17});
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* line = ridesScreenLabel(ar ? QStringLiteral("مشاويرك المكتملة أو السابقة ستظهر هنا لتتمكن من إعادة طلبها بضغطة زر")
                                     : QStringLiteral("Your completed or past rides will appear here to re-order easily"),
                                  KivoRole::mutedText);
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    column->addWidget(ridesScreenButton(ar ? QStringLiteral("طلب مشوار جديد الآن") : QStringLiteral("Book a Ride Now"),
                                        KivoRole::filledButton, QStringLiteral("ridesHistoryBookNow"),
                                        [this] { m_controller->openBookingTab(); }),
                      0, Qt::AlignCenter);
    column->addWidget(ridesScreenButton(ar ? QStringLiteral("الشكاوى ومتابعة التذاكر") : QStringLiteral("Complaints & Support"),
                                        KivoRole::outlinedButton, QStringLiteral("ridesHistoryTickets"),
                                        [this] { m_controller->openTickets(); }),
                      0, Qt::AlignCenter);
    box->setMaximumWidth(520);
    centred(box);
    return;
  }
  // The quick bar comes first, then the cards in the controller's order. The closing stretch takes
  // up spare height, so a short list stays at the top.
  m_historyLayout->addWidget(buildRidesQuickBar());
  for (const Json& ride : rides) m_historyLayout->addWidget(buildHistoryCard(ride));
  m_historyLayout->addStretch();
}

// Builds one card from a raw ride record. The status decides which parts appear: tracking for a
// running ride; lost item, reward points and rating for a completed one. Issue, receipt, return
// trip and rebook are offered whatever the status. The card is returned without being placed, and
// fillHistory adds it to the layout.
QWidget* CustomerRidesScreen::buildHistoryCard(const Json& ride) {
  const bool ar = arabic();
  // The fallback matters beyond the label: a ride that ends up as "completed" also gets the
  // lost-item button, the reward points and the rating block.
  const QString status = ride_record::textOr(ride, "status", QStringLiteral("completed"));
  const bool completed = status == QLatin1String("completed");
  const bool running = ridesHistoryRunning(status);
  // A status that matches none of the cases below is shown as its raw text in grey, so a new
  // server value still yields a readable chip.
  QString statusText = status;
  KivoColor statusTint = kRidesGrey;
  if (completed) {
    statusText = ar ? QStringLiteral("مكتملة 🎉") : QStringLiteral("Completed");
    statusTint = kRidesGreen;
  } else if (status == QLatin1String("cancelled")) {
    statusText = ar ? QStringLiteral("ملغية ✕") : QStringLiteral("Cancelled");
    statusTint = kRidesRed;
  } else if (running) {
    statusText = ar ? QStringLiteral("جارية 🚗") : QStringLiteral("In Progress");
    statusTint = KivoColor::primary();
  }
  auto* card = ridesScreenCard(QStringLiteral("ridesHistoryCard"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);

  auto* header = new QHBoxLayout;
  auto* chips = new KivoFlowLayout(nullptr, 6);
  auto* code = ridesScreenLabel(latinRun(ride_record::textOr(ride, "ride_code", QStringLiteral("#RK"))), KivoRole::pill, {.weight = 700});
  // Each card uses the same object names for its parts, so a lookup by name must start from a
  // particular card to find the right one.
  code->setObjectName(QStringLiteral("ridesHistoryCode"));
  code->setWordWrap(false);
  chips->addWidget(code);
  // The first key with a non-null value wins and the later ones are not tried, so a ride with both
  // created_at and completed_at shows its creation time. If no date results, the ready-made
  // created_at_human text is used, and if that is blank too the chip is left out.
  std::optional<RideDateParts> when;
  for (const char* keyName : {"created_at", "requested_at", "completed_at"}) {
    const Json* value = json::find(ride, keyName);
    if (!value || value->is_null()) continue;
    when = formatRideDateParts(*value, ar);
    break;
  }
  if (when) {
    auto* time = ridesScreenLabel(QStringLiteral("📅 ") + when->date + QStringLiteral("  |  🕒 ") + latinRun(when->time), KivoRole::pill,
                                  {.pixelSize = 11});
    time->setObjectName(QStringLiteral("ridesHistoryTime"));
    time->setWordWrap(false);
    chips->addWidget(time);
  } else if (const QString human = ride_record::textOr(ride, "created_at_human").trimmed(); !human.isEmpty()) {
    auto* time = ridesScreenLabel(human, KivoRole::mutedText, {.pixelSize = 11});
    time->setObjectName(QStringLiteral("ridesHistoryTime"));
    time->setWordWrap(false);
    chips->addWidget(time);
  }
  header->addLayout(chips, 1);
  auto* statusChip = ridesScreenLabel(statusText, KivoRole::pill, {.weight = 700, .pixelSize = 11});
  statusChip->setObjectName(QStringLiteral("ridesHistoryStatus"));
  statusChip->setWordWrap(false);
  setTint(statusChip, statusTint);
  header->addWidget(statusChip, 0, Qt::AlignTop);
  column->addLayout(header);
  column->addWidget(ridesDivider());

  // Adds one icon-and-text row to the card. The visible text is cut with an ellipsis at 560 pixels
  // as measured in the label's own font, while the tooltip keeps the whole address. It captures
  // column by reference, so it may be used only inside this function.
  const auto place = [this, &column](const QString& icon, const KivoColor& tint, const QString& text, const QString& name) {
    auto* row = new QHBoxLayout;
    row->addWidget(new KivoIconLabel(icon, 16, tint));
    auto* label = new QLabel;
    label->setObjectName(name);
    setRole(label, KivoRole::bodyText);
    label->setText(label->fontMetrics().elidedText(inReadingDirection(this, text), Qt::ElideRight, 560));
    label->setAlignment(readingStart(this));
    label->setToolTip(text);
    row->addWidget(label, 1);
    column->addLayout(row);
  };
  place(QStringLiteral("circle"), kRidesGreen, ride_record::textOr(ride, "pickup_address"), QStringLiteral("ridesHistoryPickup"));
  // With empty text and name this row shows just the dots, which link the pickup above to the
  // drop-off below.
  place(QStringLiteral("more_vert"), KivoColor::mutedText(), QString(), QString());
  place(QStringLiteral("location_on"), kRidesRed, ride_record::textOr(ride, "dropoff_address"), QStringLiteral("ridesHistoryDropoff"));
  // The banner builder may return null, in which case the card has no notes row.
  if (QWidget* notes = buildCustomerNotesBanner(ride)) column->addWidget(notes);
  column->addWidget(ridesDivider());

  auto* fareRow = new QHBoxLayout;
  auto* fareTexts = new QVBoxLayout;
  fareTexts->addWidget(ridesScreenLabel(ar ? QStringLiteral("أجرة المشوار") : QStringLiteral("Trip Fare"), KivoRole::mutedText, {.pixelSize = 11}));
  // The final fare takes precedence and the estimate is used while the final one is missing or
  // null. With final_fare null and estimated_fare 45 the card shows 45; with neither it shows 0.
  QString fare = QStringLiteral("0");
  for (const char* keyName : {"final_fare", "estimated_fare"}) {
    const Json* value = json::find(ride, keyName);
    if (!value || value->is_null()) continue;
    fare = json::toText(*value);
    break;
  }
  auto* fareValue = ridesScreenLabel(moneyRun(fare + QStringLiteral(" ج.م"), ar), KivoRole::primaryText, {.weight = 800, .pixelSize = 17});
  fareValue->setObjectName(QStringLiteral("ridesHistoryFare"));
  fareValue->setWordWrap(false);
  fareValue->setAlignment(readingStart(this));
  fareTexts->addWidget(fareValue);
  // The name sits at captain, then user, then name. If either nested object is absent, the line is
  // left out.
  if (const Json* captain = ride_record::object(ride, "captain")) {
    if (const Json* user = ride_record::object(*captain, "user")) {
      auto* line = ridesScreenLabel((ar ? QStringLiteral("الكابتن: ") : QStringLiteral("Captain: ")) + ride_record::textOr(*user, "name"),
                                    KivoRole::mutedText, {.pixelSize = 12});
      line->setObjectName(QStringLiteral("ridesHistoryCaptain"));
      fareTexts->addWidget(line);
    }
  }
  fareRow->addLayout(fareTexts, 1);
  column->addLayout(fareRow);

  auto* actions = new KivoFlowLayout(nullptr, 6);
  actions->setAlignEnd(true);
  // The ride parameter refers to an element of the controller's list, which may be replaced before
  // a button is clicked. Each handler therefore captures its own copy of the record; capturing the
  // reference would leave it dangling.
  const Json copy = ride;
  const auto action = [&actions](QPushButton* button) {
    button->setMinimumHeight(34);
    actions->addWidget(button);
  };
  if (running) {
    action(ridesScreenButton(ar ? QStringLiteral("متابعة مباشرة") : QStringLiteral("Track Live"), KivoRole::tonalButton,
                             QStringLiteral("ridesHistoryTrack"), [this, copy] { m_controller->trackRide(copy); }));
  }
  // The sheet openers are coroutines while a click handler returns nothing, so runDetached lets
  // them run on without anyone awaiting them.
  action(ridesScreenButton(ar ? QStringLiteral("شكوى") : QStringLiteral("Issue"), KivoRole::outlinedButton, QStringLiteral("ridesHistoryIssue"),
                           [this, copy] { runDetached(openRideComplaintSheet(copy)); }, kRidesOrange));
  if (completed) {
    action(ridesScreenButton(ar ? QStringLiteral("مفقودات 🎒") : QStringLiteral("Lost Item 🎒"), KivoRole::outlinedButton,
                             QStringLiteral("ridesHistoryLostItem"), [this, copy] { runDetached(openLostItemSheet(copy)); }, kRidesOrange));
  }
  action(ridesScreenButton(ar ? QStringLiteral("تفاصيل الفاتورة") : QStringLiteral("Receipt"), KivoRole::outlinedButton,
                           QStringLiteral("ridesHistoryReceipt"), [this, copy] { runDetached(openRideReceiptSheet(copy)); }));
  // The second argument of reorderTrip selects the direction: true for the return trip here, false
  // for the same trip in the button after it.
  action(ridesScreenButton(ar ? QStringLiteral("رحلة عودة (مقلوبة)") : QStringLiteral("Return Trip"), KivoRole::outlinedButton,
                           QStringLiteral("ridesHistoryReturn"), [this, copy] { m_controller->reorderTrip(copy, true); }));
  action(ridesScreenButton(ar ? QStringLiteral("إعادة نفس المشوار") : QStringLiteral("Rebook Same"), KivoRole::filledButton,
                           QStringLiteral("ridesHistoryRebook"), [this, copy] { m_controller->reorderTrip(copy, false); }));
  // The buttons were collected in a layout that had no parent widget yet. Adding it to the card's
  // column makes the card their parent and owner.
  column->addLayout(actions);

  if (completed) {
    const RideRewardPoints points = rideRewardPoints(ride);
    // The row is created only if at least one chip will go into it, so no empty gap is left. With
    // 5 earned and 0 change it holds the earned chip alone.
    if (points.earned >= 1 || points.change >= 1) {
      auto* rewards = new KivoFlowLayout(nullptr, 6);
      if (points.earned > 0) {
        auto* chip = ridesScreenLabel(ar ? QStringLiteral("+") + QString::number(points.earned) + QStringLiteral(" نقطة مشوار")
                                         : QStringLiteral("+") + QString::number(points.earned) + QStringLiteral(" ride pts"),
                                      KivoRole::pill, {.weight = 700, .pixelSize = 11});
        chip->setObjectName(QStringLiteral("ridesHistoryEarned"));
        setTint(chip, kRidesDarkAmber);
        rewards->addWidget(chip);
      }
      if (points.change > 0) {
        // The Arabic text also states the amount of money the points came from; the English one
        // gives just the points.
        auto* chip = ridesScreenLabel(ar ? QStringLiteral("باقي المشوار (") + rideShortestReal(points.changeAmount) + QStringLiteral(" ج.م): +") +
                                               QString::number(points.change) + QStringLiteral(" نقطة")
                                         : QStringLiteral("Change: +") + QString::number(points.change) + QStringLiteral(" pts"),
                                      KivoRole::pill, {.weight = 700, .pixelSize = 11});
        chip->setObjectName(QStringLiteral("ridesHistoryChange"));
        setTint(chip, kRidesTeal);
        rewards->addWidget(chip);
      }
      column->addLayout(rewards);
    }
    column->addWidget(ridesDivider());
    // A missing rating and an explicit null both mean the ride is still unrated, so the card
    // offers the rating button. Otherwise it shows the stored value, for example 4 as "4/5", with
    // the customer's comment beside it if that is not blank.
    const Json* rating = json::find(ride, "rating");
    if (!rating || rating->is_null()) {
      auto* rate = ridesScreenButton(ar ? QStringLiteral("تقييم المشوار والكابتن ⭐️") : QStringLiteral("Rate Ride ⭐️"), KivoRole::tonalButton,
                                     QStringLiteral("ridesHistoryRate"), [this, copy] { runDetached(promptRideRating(copy, true)); },
                                     kRidesAmber);
      column->addWidget(rate, 0, Qt::AlignRight);
    } else {
      auto* row = new QHBoxLayout;
      row->addWidget(new KivoIconLabel(QStringLiteral("star"), 18, kRidesAmber, nullptr));
      auto* value = ridesScreenLabel(latinRun(json::toText(*rating) + QStringLiteral("/5")), KivoRole::strongText, {.weight = 800});
      value->setObjectName(QStringLiteral("ridesHistoryRating"));
      value->setWordWrap(false);
      row->addWidget(value);
      const QString comment = ride_record::textOr(ride, "rating_comment").trimmed();
      if (!comment.isEmpty()) {
        auto* text = ridesScreenLabel(QStringLiteral("«") + comment + QStringLiteral("»"), KivoRole::mutedText, {.pixelSize = 12});
        text->setObjectName(QStringLiteral("ridesHistoryRatingComment"));
        text->setAlignment(readingStart(this));
        QFont italic = text->font();
        italic.setItalic(true);
        text->setFont(italic);
        // Limits the comment to about three lines plus 4 pixels; a line spacing of 16 gives 3 * 16
        // + 4 = 52. The metrics are read after the italic font is set, so the height fits the font
        // really drawn.
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 3 + 4);
        row->addWidget(text, 1);
      } else {
        row->addStretch();
      }
      column->addLayout(row);
    }
  }
  return card;
}

// ---- Rating and receipt ------------------------------------------------------------------------

QCoro::Task<> CustomerRidesScreen::promptRideRating(Json ride, bool force) {
  // The claim has to succeed before any sheet is built; if the controller refuses it, the call
  // ends silently. The card's button passes force as true. Each successful claim is paired with
  // releaseRatingPrompt after the sheet closes.
  if (!m_controller->claimRatingPrompt(ride, force)) co_return;
  QPointer<CustomerRidesScreen> self(this);
  const bool ar = arabic();
  const std::int64_t rideId = ride_record::integer(ride, "id").value_or(0);
  QPointer<CustomerRidesController> controller(m_controller);
  // The sender holds a guarded controller pointer and the ride id, not the screen, so a rating can
  // be sent without touching this object.
  auto* sheet = new RideRatingSheet(ride, ar, [controller, rideId](int rating, std::optional<QString> comment) {
    return ridesSendRating(controller, rideId, rating, std::move(comment));
  });
  // The outcome lives in shared storage because it is read after the sheet has closed, when the
  // sheet itself should no longer be relied on. It starts as skipped, which stays the result if
  // the sheet is dismissed without emitting finished.
  auto outcome = std::make_shared<RideRatingSheet::Outcome>(RideRatingSheet::Outcome::skipped);
  // The result is copied before the holder is accepted, since accepting closes the sheet and lets
  // the waiting coroutine continue. Using the sheet as context object drops the connection when
  // the sheet is destroyed.
  connect(sheet, &RideRatingSheet::finished, sheet, [sheet, outcome] {
    *outcome = sheet->outcome();
    if (KivoBottomSheet* holder = KivoBottomSheet::of(sheet)) holder->accept();
  });
  KivoBottomSheetOptions options;
  options.heightFraction = 0.94;
  co_await KivoBottomSheet::present(this, sheet, options);
  // The screen may have been destroyed during the wait, so self must be checked before any member
  // is touched, m_controller included.
  if (!self) co_return;
  // Released before the outcome is handled, so the claim is not held while a lost-item or
  // complaint sheet is open.
  m_controller->releaseRatingPrompt();
  switch (*outcome) {
    case RideRatingSheet::Outcome::rated:
      showKivoSnackBar(this, ar ? QStringLiteral("شكراً لك! تم تسجيل تقييمك للمشوار بنجاح ⭐️") : QStringLiteral("Thank you! Your rating has been submitted ⭐️"),
                       std::nullopt, {}, std::chrono::seconds(3), KivoSnackBarTone::success);
      break;
    case RideRatingSheet::Outcome::lostItem: co_await openLostItemSheet(ride); break;
    case RideRatingSheet::Outcome::reportIssue: co_await openRideComplaintSheet(ride); break;
    case RideRatingSheet::Outcome::skipped: break;
  }
}

// Shows the receipt and, if the customer asks for it there, books the trip again once the sheet
// has closed.
QCoro::Task<> CustomerRidesScreen::openRideReceiptSheet(Json ride) {
  QPointer<CustomerRidesScreen> self(this);
  auto* sheet = new RideReceiptSheet(ride, arabic());
  // Three states are kept: empty means closed without rebooking, false means the same trip, true
  // means the return trip.
  auto rebook = std::make_shared<std::optional<bool>>();
  connect(sheet, &RideReceiptSheet::finished, sheet, [sheet, rebook] {
    *rebook = sheet->rebook();
    if (KivoBottomSheet* holder = KivoBottomSheet::of(sheet)) holder->accept();
  });
  KivoBottomSheetOptions options;
  options.heightFraction = 0.9;
  co_await KivoBottomSheet::present(this, sheet, options);
  // This tests whether a choice was made, not which one. A stored false passes the check and is
  // handed to reorderTrip as a rebooking in the same direction.
  if (!self || !*rebook) co_return;
  m_controller->reorderTrip(ride, **rebook);
}

// ---- Complaints and lost items -----------------------------------------------------------------

QCoro::Task<> CustomerRidesScreen::openRideComplaintSheet(Json ride) {
  QPointer<CustomerRidesScreen> self(this);
  const bool ar = arabic();
  auto* sheet = new RideComplaintSheet(ride, ar, ridesTicketSender(m_controller->deps().http));
  // Snapshot of the sheet's results, filled when it finishes. The defaults describe a plain
  // dismissal: no ticket, no block, no request for the list, so nothing follows.
  struct Closed {
    std::optional<std::int64_t> ticket;
    bool blocked = false;
    bool list = false;
  };
  auto closed = std::make_shared<Closed>();
  connect(sheet, &RideComplaintSheet::finished, sheet, [sheet, closed] {
    *closed = Closed{sheet->createdTicket(), sheet->blockedCaptain(), sheet->wantsTicketList()};
    if (KivoBottomSheet* holder = KivoBottomSheet::of(sheet)) holder->accept();
  });
  KivoBottomSheetOptions options;
  options.heightFraction = 1.0;
  co_await KivoBottomSheet::present(this, sheet, options);
  if (!self) co_return;
  // Two things can be absent: the navigator callback may be unset, and it may return null. It is
  // called after the wait, so it yields the navigator in use at that moment.
  ScreenNavigator* navigator = m_controller->deps().navigator ? m_controller->deps().navigator() : nullptr;
  // A created ticket takes priority over a request for the ticket list. The block is mentioned
  // only together with a ticket, and the confirmation appears even when there is no navigator.
  // Ticket 42 leads to /customer/tickets/42.
  if (closed->ticket) {
    const QString id = QString::number(*closed->ticket);
    showKivoSnackBar(this,
                     closed->blocked ? (ar ? QStringLiteral("تم فتح الشكوى #") + id + QStringLiteral(" وحظر الكابتن من رحلاتك القادمة")
                                           : QStringLiteral("Ticket #") + id + QStringLiteral(" created and captain blocked"))
                                     : (ar ? QStringLiteral("تم فتح تذكرة الشكوى #") + id + QStringLiteral(" بنجاح")
                                           : QStringLiteral("Complaint ticket #") + id + QStringLiteral(" created")),
                     std::nullopt, {}, std::chrono::seconds(3), KivoSnackBarTone::success);
    if (navigator) navigator->push(QStringLiteral("/customer/tickets/") + id);
  } else if (closed->list && navigator) {
    navigator->push(QStringLiteral("/customer/tickets"));
  }
}

// Works like the complaint sheet but with a single result, the ticket id. It is reached from a
// completed ride's card or from the rating sheet's lost-item outcome.
QCoro::Task<> CustomerRidesScreen::openLostItemSheet(Json ride) {
  QPointer<CustomerRidesScreen> self(this);
  const bool ar = arabic();
  auto* sheet = new RideLostItemSheet(ride, ar, ridesTicketSender(m_controller->deps().http));
  // Stays empty unless the sheet finishes with a created ticket, so dismissing it shows no message
  // and opens no page.
  auto ticket = std::make_shared<std::optional<std::int64_t>>();
  connect(sheet, &RideLostItemSheet::finished, sheet, [sheet, ticket] {
    *ticket = sheet->createdTicket();
    if (KivoBottomSheet* holder = KivoBottomSheet::of(sheet)) holder->accept();
  });
  KivoBottomSheetOptions options;
  options.heightFraction = 1.0;
  co_await KivoBottomSheet::present(this, sheet, options);
  if (!self || !*ticket) co_return;
  const QString id = QString::number(**ticket);
  showKivoSnackBar(this,
                   ar ? QStringLiteral("تم تسجيل بلاغ المفقودات بنجاح (#") + id + QStringLiteral("). جاري المتابعة مع الكابتن!")
                      : QStringLiteral("Lost item report #") + id + QStringLiteral(" registered. Following up with captain!"),
                   std::nullopt, {}, std::chrono::seconds(3), KivoSnackBarTone::success);
  // The confirmation is already on its way by now; without a navigator only the move to the new
  // ticket's page is skipped.
  if (ScreenNavigator* navigator = m_controller->deps().navigator ? m_controller->deps().navigator() : nullptr) {
    navigator->push(QStringLiteral("/customer/tickets/") + id);
  }
}

}  // namespace kivo
