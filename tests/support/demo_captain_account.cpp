// The demo captain's account pages: four weekly settlement invoices (one to pay, one under
// review, one paid with its proof, one whose proof was rejected) with their trips, three payout
// requests (pending, transferred with the administration's note, rejected), a dozen past rides,
// the ratings with their breakdown and the captain's profile with the vehicle. Paying an invoice
// moves it under review; a payout request joins the list and holds its amount back from the
// withdrawable balance.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include "core/utils/json_read.h"

#include <QHash>
#include <QTimeZone>
#include <QStringList>

#include <cmath>

namespace kivo::test {

namespace {

// State behind the invoice, payout, receipt and rating routes. The handlers share one instance
// through a shared_ptr, so a change made by one request, such as a paid invoice, shows in the
// next, and the state lives as long as the routes that hold it.
struct DemoCaptainAccount {
  std::function<QDateTime()> now;
  std::shared_ptr<DemoCaptainBook> book;
  // Newest first: the seeds are listed that way and a new request goes in at the front.
  Json payouts = Json::array();
  // Nothing here lowers this balance. The withdrawable credit is worked out from it on each
  // request by taking off the pending payouts.
  double walletBalance = 265.5;
  // Follows the highest seeded payout id, 903, so new requests do not clash with the seeds.
  qint64 nextPayoutId = 904;
  // Image bytes keyed by file name, which is the last segment of the URL stored in the invoice's
  // payment_receipt_image_url.
  QHash<QString, QByteArray> receipts;
};

// Looks at the start of the header alone: "ar-EG,en" selects Arabic, while "en,ar" or an empty
// value selects English.
bool demoAccountArabic(const RecordedRequest& request) {
  return request.header("accept-language").trimmed().toLower().startsWith("ar");
}

// Rounds to two decimals, with halves going away from zero. Sums and shares pass through here
// before they are sent, so binary fractions do not leak into the JSON.
double demoAccountRound(double value) { return std::round(value * 100) / 100; }

// A small drawn receipt for the seeded proofs.
QByteArray demoReceiptSvg(const char* reference, const char* amount) {
  // Both values go into the SVG text unescaped and are read as Latin-1, so pass plain text without
  // markup characters. The two-argument arg() fills %1 and %2 in one pass, so a percent sign in
  // the reference cannot be taken for a placeholder.
  return QStringLiteral(
             "<svg xmlns='http://www.w3.org/2000/svg' width='640' height='280' viewBox='0 0 640 280'>"
             "<rect width='640' height='280' rx='18' fill='#F3F6FA'/><rect x='24' y='24' width='592' height='232' rx='14' fill='#FFFFFF' "
             "stroke='#C9D3E0'/><text x='48' y='78' font-family='sans-serif' font-size='28' font-weight='700' fill='#5B2C83'>InstaPay</text>"
             "<text x='48' y='124' font-family='sans-serif' font-size='20' fill='#334155'>Transfer successful</text>"
             "<text x='48' y='170' font-family='sans-serif' font-size='20' fill='#334155'>Ref %1</text>"
             "<text x='48' y='216' font-family='sans-serif' font-size='30' font-weight='700' fill='#2E7D32'>%2 EGP</text></svg>")
      .arg(QLatin1String(reference), QLatin1String(amount))
      .toUtf8();
}

// Builds an invoice and derives its money fields from the fares. The commission is 10% of them,
// the net earnings are the rest, and the points discount lowers what is due. Fares of 1240 with 15
// points give a commission of 124, net earnings of 1116 and 109 due. The change amount is reported
// but enters none of these sums.
Json demoInvoice(qint64 id, const char* code, const char* start, const char* end, int trips, double fares, double points,
                 double change, const char* status) {
  const double commission = demoAccountRound(fares * 0.1);
  Json invoice{{"id", id},
               {"invoice_code", code},
               {"period_start", start},
               {"period_end", end},
               {"status", status},
               {"total_trips", trips},
               {"total_fares_collected", fares},
               {"total_admin_commission", commission},
               {"total_points_discount", points},
               {"total_change_amount", change},
               {"captain_net_earnings", demoAccountRound(fares - commission)},
               {"total_commission_due", demoAccountRound(commission - points)}};
  return invoice;
}

// Fills the invoices and payouts, newest first. The book must already exist, because the invoices
// are stored there, where commissionDue() reads them. The receipt URLs set here must end in the
// file names under which the images are registered during installation.
void seedDemoCaptainAccount(DemoCaptainAccount& account) {
  Json pending = demoInvoice(71, "INV-2026-W50", "2026-12-07", "2026-12-13", 18, 1240, 15, 0, "pending");
  Json review = demoInvoice(70, "INV-2026-W49", "2026-11-30", "2026-12-06", 22, 1515, 0, 12.5, "pending_review");
  review["payment_method"] = "instapay";
  review["payment_reference"] = "IPN-884120";
  review["payment_receipt_image_url"] = "/storage/captain-receipts/seed-70.svg";
  Json paid = demoInvoice(69, "INV-2026-W48", "2026-11-23", "2026-11-29", 20, 1380, 10, 0, "paid");
  paid["payment_method"] = "instapay";
  paid["payment_reference"] = "IPN-861377";
  paid["payment_receipt_image_url"] = "/storage/captain-receipts/seed-69.svg";
  Json rejected = demoInvoice(68, "INV-2026-W47", "2026-11-16", "2026-11-22", 16, 1090, 0, 0, "rejected");
  rejected["payment_method"] = "instapay";
  rejected["payment_reference"] = "IPN-850002";
  account.book->invoices = Json::array({pending, review, paid, rejected});
  // Of these three, just the 150 still pending counts against the balance; the paid and rejected
  // ones hold nothing back.
  account.payouts = Json::array(
      {Json{{"id", 903}, {"amount", 150}, {"status", "pending"}, {"payout_method", "vodafone_cash"}, {"payout_destination", "01012345678"},
            {"notes", "Weekly earnings"}, {"admin_notes", nullptr}, {"created_at", "2026-12-14T09:20:00Z"}},
       Json{{"id", 902}, {"amount", 320.5}, {"status", "paid"}, {"payout_method", "instapay"}, {"payout_destination", "youssef.ali@instapay"},
            {"notes", nullptr}, {"admin_notes", "Transferred, InstaPay reference IPN-770431"}, {"created_at", "2026-12-02T15:05:00Z"}},
       Json{{"id", 901}, {"amount", 500}, {"status", "rejected"}, {"payout_method", "bank_transfer"},
            {"payout_destination", "CIB 1002003004005"}, {"notes", nullptr},
            {"admin_notes", "The account name does not match the captain's name."}, {"created_at", "2026-11-20T11:40:00Z"}}});
}

// Sums the amounts still waiting for a decision. An entry without a status counts as pending, so
// its money is held back too.
double demoPendingPayouts(const DemoCaptainAccount& account) {
  double sum = 0;
  for (const Json& payout : account.payouts) {
    if (payout.value("status", "pending") == "pending") sum += payout.value("amount", 0.0);
  }
  return demoAccountRound(sum);
}

// What the captain may still withdraw: the balance less the pending payouts, and not below zero.
// The seeds give 265.5 - 150 = 115.5, and a further request for 100 would leave 15.5.
double demoCreditAvailable(const DemoCaptainAccount& account) {
  return demoAccountRound(std::max(0.0, account.walletBalance - demoPendingPayouts(account)));
}

// Makes the detail rows of an invoice from three fixed rides, whichever invoice is asked for. They
// are samples: their fares do not add up to the invoice's totals. Just the addresses depend on the
// language.
Json demoInvoiceRides(const Json& invoice, bool arabic) {
  struct Seed {
    const char* pickup;
    const char* pickupAr;
    const char* dropoff;
    const char* dropoffAr;
    const char* customer;
    double fare;
    const char* payment;
  };
  static const Seed seeds[] = {
      {"Tahrir Square", "ميدان التحرير", "Zamalek, 26th of July St", "الزمالك، شارع 26 يوليو", "Mona Adel", 45, "cash"},
      {"Garden City", "جاردن سيتي", "Dokki, Tahrir St", "الدقي، شارع التحرير", "Karim Hassan", 37.5, "wallet"},
      {"Ramses Station", "محطة رمسيس", "Heliopolis, Korba", "مصر الجديدة، الكوربة", "Salma Fathy", 92, "cash"},
  };
  Json rides = Json::array();
  const qint64 id = invoice.value("id", 0);
  const std::string end = invoice.value("period_end", "2026-12-13");
  int index = 0;
  for (const Seed& seed : seeds) {
    const double commission = demoAccountRound(seed.fare * 0.1);
    // Ids and codes derive from the invoice id, so they differ between invoices: invoice 71 gets
    // ids 7100 to 7102 and codes RD-71-1 to RD-71-3.
    rides.push_back(Json{{"id", id * 100 + index},
                         {"ride_code", QStringLiteral("RD-%1-%2").arg(id).arg(index + 1).toStdString()},
                         {"customer_name", seed.customer},
                         {"completed_at", end + (index == 0 ? " 21:40" : index == 1 ? " 18:15" : " 09:05")},
                         {"pickup_address", arabic ? seed.pickupAr : seed.pickup},
                         {"dropoff_address", arabic ? seed.dropoffAr : seed.dropoff},
                         {"final_fare", seed.fare},
                         {"admin_commission", commission},
                         {"captain_earnings", demoAccountRound(seed.fare - commission)},
                         {"payment_method", seed.payment}});
    ++index;
  }
  return rides;
}

// The rides behind the captain, newest first: today's open the week that no invoice holds yet,
// the older ones are settled in the weekly invoices.
void seedDemoCaptainTrips(DemoCaptainBook& book) {
  struct Seed {
    const char* status;
    const char* pickup;
    const char* pickupAr;
    const char* dropoff;
    const char* dropoffAr;
    const char* passenger;
    double fare;
    double distance;
    // 0 means not rated, and the ride then gets no rating key.
    int rating;
    // nullptr leaves the comment key out and "" sends an empty comment, so the seeds cover both
    // forms of a rating without words.
    const char* comment;
    double todayShare;   // today's rides: this share of the day so far, so they are today's at any hour
    qint64 minutesAgo;   // the older ones
  };
  static const Seed seeds[] = {
      {"completed", "Tahrir Square", "ميدان التحرير", "Zamalek", "الزمالك", "Mona Adel", 45, 3.2, 5, "Very polite and on time.", 0.9, 0},
      {"completed", "Garden City", "جاردن سيتي", "Dokki", "الدقي", "Karim Hassan", 37.5, 2.75, 4, "", 0.7, 0},
      {"cancelled", "Ramses Station", "محطة رمسيس", "Heliopolis", "مصر الجديدة", "Salma Fathy", 92, 11, 0, nullptr, 0.55, 0},
      {"completed", "Maadi, Road 9", "المعادي، شارع 9", "New Cairo, 90th St", "القاهرة الجديدة، التسعين", "Omar Nabil", 140, 18.4, 5,
       "Smooth ride, clean car.", 0.35, 0},
      {"completed", "Mohandessin", "المهندسين", "Cairo University", "جامعة القاهرة", "Nour Samir", 33, 4, 3, "The AC was weak.", 0.2, 0},
      {"completed", "Nasr City", "مدينة نصر", "Cairo Airport T3", "مطار القاهرة مبنى 3", "Hany Fawzy", 120, 14.0, 5, nullptr, 0, 29 * 60},
      {"cancelled", "Shubra", "شبرا", "Downtown", "وسط البلد", "Rania Ali", 40, 6.5, 0, nullptr, 0, 2 * 24 * 60},
      {"completed", "Zamalek", "الزمالك", "Giza Pyramids", "أهرامات الجيزة", "Ahmed Tarek", 165.5, 21.3, 4, "Knows the roads well.",
       0, 2 * 24 * 60 + 8 * 60},
      {"completed", "Dokki", "الدقي", "Agouza", "العجوزة", "Laila Mostafa", 28, 2, 5, "", 0, 3 * 24 * 60},
      {"completed", "Heliopolis", "مصر الجديدة", "Nasr City", "مدينة نصر", "Mahmoud Said", 52, 7.8, 2, "Took a longer route.",
       0, 4 * 24 * 60},
      {"completed", "Sheikh Zayed", "الشيخ زايد", "6th of October", "السادس من أكتوبر", "Yasmin Adel", 75, 12, 5, "Excellent!",
       0, 5 * 24 * 60},
      {"cancelled", "Abbassia", "العباسية", "Ain Shams", "عين شمس", "Tamer Hosny", 30, 5.1, 0, nullptr, 0, 6 * 24 * 60},
  };
  // The book's clock must be set before this call, since the seeded times are counted back from
  // it.
  const QDateTime now = book.now();
  const QTimeZone cairo("Africa/Cairo");
  const QDateTime midnight(now.toTimeZone(cairo).date(), QTime(0, 0), cairo);
  // Seconds since midnight in Cairo. At noon on an ordinary day this is 43200, and a share of 0.9
  // puts the ride at 10:48. A fixed number of minutes ago would slip into yesterday when the clock
  // is shortly past midnight.
  const qint64 daySoFar = midnight.secsTo(now);
  qint64 id = 8120;
  for (const Seed& seed : seeds) {
    const bool completed = QLatin1String(seed.status) == QLatin1String("completed");
    // A share above zero marks one of today's rides. The others go back by minutesAgo; the nearest
    // is 29 hours old, longer than even a 25-hour day, so it cannot land on today's date.
    const QDateTime when = seed.todayShare > 0 ? midnight.addSecs(qint64(daySoFar * seed.todayShare)) : now.addSecs(-seed.minutesAgo * 60);
    // Stored as UTC ISO text, which dayFigures() parses back and converts to Cairo time to find
    // the day.
    const std::string at = when.toUTC().toString(Qt::ISODate).toStdString();
    Json ride{{"id", id},
              {"ride_code", QStringLiteral("RD-%1").arg(id).toStdString()},
              {"status", seed.status},
              {"estimated_fare", seed.fare},
              {"final_fare", completed ? Json(seed.fare) : Json()},
              {"distance_km", seed.distance},
              {"customer", {{"full_name", seed.passenger}}},
              {"created_at", at}};
    // A ride carries either completion or cancellation data. The commission and earnings are set
    // for completed rides alone, and a cancelled one keeps a null final fare.
    if (completed) {
      const double commission = demoAccountRound(seed.fare * 0.1);
      ride["completed_at"] = at;
      ride["admin_commission"] = commission;
      ride["captain_earnings"] = demoAccountRound(seed.fare - commission);
    } else {
      ride["cancelled_at"] = at;
    }
    if (seed.rating > 0) ride["rating"] = seed.rating;
    if (seed.comment) ride["rating_comment"] = seed.comment;
    // Two copies that differ just in their addresses. The totals and ratings are read from the
    // English copy, so status, money and rating must be the same in both.
    Json english = ride;
    english["pickup_address"] = seed.pickup;
    english["dropoff_address"] = seed.dropoff;
    Json arabic = ride;
    arabic["pickup_address"] = seed.pickupAr;
    arabic["dropoff_address"] = seed.dropoffAr;
    // Rides without a share of today are marked as invoiced, which keeps them out of the open
    // week's commission and fares.
    book.trips.push_back(DemoCaptainTrip{english, arabic, seed.todayShare == 0});
    // The list runs from newest to oldest, so ids count down, from 8120 to 8109.
    --id;
  }
  // The captain has 128 completed rides in all, 53 of them rated (41 five stars, 8 four, 3 three, 1 two).
  book.earlierRatings = {0, 1, 3, 8, 41};
  // The seeded trips are part of the totals above, so their ratings are taken out here and
  // ratingSummary() adds them back. The seeds hold five 5s, two 4s, one 3 and one 2, which leaves
  // {0, 0, 2, 6, 36}. New seeded ratings must fit within the totals, or a count turns negative.
  for (const DemoCaptainTrip& trip : book.trips) {
    if (const int rating = trip.english.value("rating", 0); rating >= 1) --book.earlierRatings[std::size_t(rating - 1)];
  }
  book.earlierCompletedTrips = 128;
  // Same idea for completed rides: nine of the twelve seeds are completed, leaving 119 earlier
  // ones, and dayFigures() gets back to 128.
  for (const DemoCaptainTrip& trip : book.trips) book.earlierCompletedTrips -= trip.english.value("status", "") == "completed" ? 1 : 0;
}

Json demoHistory(const DemoCaptainBook& book, bool arabic) {
  Json rides = Json::array();
  for (const DemoCaptainTrip& trip : book.trips) rides.push_back(arabic ? trip.arabic : trip.english);
  return rides;
}

// What a trip leaves to the platform: its commission less the points discount the platform bore.
double demoTripCommission(const Json& trip) {
  // A trip that is not completed owes nothing. A missing discount counts as zero, as with the
  // seeds; a commission of 4.5 with a discount of 2 would leave 2.5.
  if (trip.value("status", "") != "completed") return 0;
  return trip.value("admin_commission", 0.0) - trip.value("reward_discount_amount", 0.0);
}

// Lists the rated rides, narrowed to one star value if given. The summary ignores that filter and
// also counts earlier ratings that have no ride in the list, so its total is larger than the
// number of rows. Everything fits one page.
Json demoFeedbacks(const DemoCaptainBook& book, bool arabic, std::optional<int> star) {
  Json shown = Json::array();
  for (const Json& ride : demoHistory(book, arabic)) {
    if (!ride.contains("rating") || (star && ride.value("rating", 0) != *star)) continue;
    // Missing fields are sent as null, so each row has the same keys; a rating left without a
    // comment shows a null rating_comment.
    shown.push_back(Json{{"rating", ride.value("rating", 0)},
                         {"rating_comment", ride.value("rating_comment", Json())},
                         {"customer", ride.value("customer", Json())},
                         {"pickup_address", ride.value("pickup_address", Json())},
                         {"dropoff_address", ride.value("dropoff_address", Json())},
                         {"completed_at", ride.value("completed_at", Json())}});
  }
  return Json{{"summary", book.ratingSummary()}, {"ratings", {{"data", shown}, {"current_page", 1}, {"last_page", 1}}}};
}

}  // namespace

void DemoCaptainBook::addTrip(Json english, Json arabic) {
  // Goes in at the front to keep the list newest first, and as not invoiced, so a completed trip
  // adds to the commission due and to the open week's figures at once.
  trips.insert(trips.begin(), DemoCaptainTrip{std::move(english), std::move(arabic), false});
}

Json DemoCaptainBook::ratingSummary() const {
  // Works on a copy of the earlier counts, index 0 for one star up to index 4 for five, then adds
  // the listed trips. Ratings outside 1 to 5, including the 0 read for an unrated trip, are
  // skipped.
  std::array<int, 5> counts = earlierRatings;
  for (const DemoCaptainTrip& trip : trips) {
    const int rating = trip.english.value("rating", 0);
    if (rating >= 1 && rating <= 5) ++counts[std::size_t(rating - 1)];
  }
  int total = 0;
  double sum = 0;
  Json breakdown = Json::object();
  for (int value = 1; value <= 5; ++value) {
    const int count = counts[std::size_t(value - 1)];
    breakdown[std::to_string(value)] = count;
    total += count;
    sum += value * count;
  }
  // With no ratings the average is 5.0 and the positive share 100, which also avoids dividing by
  // zero. The seeds give 248 / 53 = 4.68, and 49 ratings of four or five stars out of 53 give 92,
  // since the fraction is cut off.
  return Json{{"average", total > 0 ? demoAccountRound(sum / total) : 5.0},
              {"total", total},
              {"positive_percentage", total > 0 ? int(100.0 * (counts[3] + counts[4]) / total) : 100},
              {"stars_breakdown", breakdown}};
}

// Adds what is owed on pending and rejected invoices to the commission of trips not yet invoiced.
// An invoice under review no longer counts, so paying one lowers the sum at once. The seeds give
// 109 + 109 + 25.55 = 243.55, and paying invoice 71 brings it down to 134.55.
double DemoCaptainBook::commissionDue() const {
  double due = 0;
  for (const Json& invoice : invoices) {
    const std::string status = invoice.value("status", "pending");
    if (status == "pending" || status == "rejected") due += invoice.value("total_commission_due", 0.0);
  }
  for (const DemoCaptainTrip& trip : trips) {
    if (!trip.invoiced) due += demoTripCommission(trip.english);
  }
  return demoAccountRound(due);
}

Json DemoCaptainBook::dayFigures() const {
  const QTimeZone cairo("Africa/Cairo");
  // The day is the one in Cairo, not in UTC: in winter a ride completed at 22:30 UTC belongs to
  // the next day there.
  const QDate today = now().toTimeZone(cairo).date();
  double earnings = 0;
  qint64 todayTrips = 0;
  qint64 completed = earlierCompletedTrips;
  for (const DemoCaptainTrip& trip : trips) {
    if (trip.english.value("status", "") != "completed") continue;
    // Counted before the date is looked at, so a completed trip with an unreadable or missing time
    // still enters the overall total, though not today's figures.
    ++completed;
    const QDateTime at = QDateTime::fromString(QString::fromStdString(trip.english.value("completed_at", "")), Qt::ISODate);
    if (at.isValid() && at.toTimeZone(cairo).date() == today) {
      ++todayTrips;
      earnings += trip.english.value("captain_earnings", 0.0);
    }
  }
  return Json{{"today_earnings", demoAccountRound(earnings)},
              {"today_trips_count", todayTrips},
              {"total_completed_trips", completed},
              {"total_commission_due", commissionDue()}};
}

// Builds and seeds the account, publishes the captain's profile in the shared state and registers
// the routes. The returned book is the one the handlers read, so trips the caller adds to it show
// up in the history, ratings and invoice figures.
std::shared_ptr<DemoCaptainBook> installDemoCaptainAccountRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                                                 std::function<QDateTime()> now) {
  auto account = std::make_shared<DemoCaptainAccount>();
  // Without a clock of its own the account uses the state's. The book gets the same clock before
  // seeding, because the trip seeds call it.
  account->now = now ? std::move(now) : state->now;
  account->book = std::make_shared<DemoCaptainBook>();
  account->book->now = account->now;
  seedDemoCaptainTrips(*account->book);
  seedDemoCaptainAccount(*account);
  account->receipts.insert(QStringLiteral("seed-70.svg"), demoReceiptSvg("IPN-884120", "148.5"));
  account->receipts.insert(QStringLiteral("seed-69.svg"), demoReceiptSvg("IPN-861377", "128"));
  // Taken after the trips are seeded, so the profile agrees with the ratings page: 4.68 becomes
  // the text "4.7", with 53 ratings. The profile keeps these values as a snapshot.
  const Json ratings = account->book->ratingSummary();
  state->captainProfile = Json{{"id", 501},
                               {"user", {{"full_name", "Youssef Ali"}, {"phone", "01098765432"}}},
                               {"rating_avg", QString::number(ratings.value("average", 5.0), 'f', 1).toStdString()},
                               {"rating_count", ratings["total"]},
                               {"vehicle_type", "private_car"},
                               {"vehicle_name", "Hyundai Elantra"},
                               {"plate_number", "ق ط ع 4821"},
                               {"vehicle_color", "Silver"},
                               {"vehicle_model_year", "2021"}};
  // Lets the demo captain through and nobody else; another signed-in account gets the same answer
  // as no account.
  const auto signedIn = [state](const RecordedRequest& request) {
    const DemoAccount* who = state->signedInAccount(request);
    return who && who->email == QLatin1String(kDemoCaptainEmail);
  };
  service.on("GET", QStringLiteral("/api/captain/rides/invoices"), [account, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    // The invoices' figures and those of the trips that no invoice holds yet.
    const DemoCaptainBook& book = *account->book;
    double fares = 0;
    double net = 0;
    for (const Json& invoice : book.invoices) {
      fares += invoice.value("total_fares_collected", 0.0);
      net += invoice.value("captain_net_earnings", 0.0);
    }
    for (const DemoCaptainTrip& trip : book.trips) {
      // Invoiced trips are already part of the invoices' totals and would count twice. Trips that
      // are not completed are left out before the fare is read, since a cancelled one has a null
      // final fare. The seeds come to 5225 + 255.5 = 5480.5 in fares.
      if (trip.invoiced || trip.english.value("status", "") != "completed") continue;
      fares += trip.english.value("final_fare", 0.0);
      net += trip.english.value("captain_earnings", 0.0);
    }
    return FakeResponse::json(200, Json{{"summary",
                                         {{"total_fares", demoAccountRound(fares)},
                                          {"total_commission_due", book.commissionDue()},
                                          {"net_earnings", demoAccountRound(net)}}},
                                        {"invoices", book.invoices},
                                        {"collection_settings",
                                         {{"instapay_account", "brevantkivo@instapay"}, {"wallet_number", "01001234567"}}}});
  });
  // Serves both an invoice's details (GET .../71) and its payment (POST .../71/pay), told apart by
  // the last path segment.
  service.on("*", QStringLiteral("/api/captain/rides/invoices/*"), [account, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const bool paying = parts.last() == QLatin1String("pay");
    bool ok = false;
    // The id is the segment before "pay" when paying, otherwise the last one. Text that is not a
    // number leaves ok false, so no invoice matches and the answer is 404.
    const qint64 id = parts.at(paying ? parts.size() - 2 : parts.size() - 1).toLongLong(&ok);
    // Points into the book's own array, so the changes made below stay for later requests. Do not
    // add or remove invoices while it is in use.
    Json* found = nullptr;
    for (Json& invoice : account->book->invoices) {
      if (ok && invoice.value("id", 0) == id) found = &invoice;
    }
    if (!found) return FakeResponse::json(404, Json{{"message", "Invoice not found."}});
    if (!paying && request.method == "GET") {
      return FakeResponse::json(200, Json{{"invoice", *found}, {"rides", demoInvoiceRides(*found, demoAccountArabic(request))}});
    }
    if (!paying || request.method != "POST") return FakeResponse::json(405, Json{{"message", "Method not allowed."}});
    const std::string status = found->value("status", "pending");
    // Pending and rejected invoices can be paid, so a captain may send a new proof after a
    // rejection, while a second submission during review is refused with 422.
    if (status == "paid" || status == "pending_review") {
      return FakeResponse::json(422, Json{{"message", "This invoice is already paid or under review."}});
    }
    std::string method = "instapay";
    Json reference;
    const MultipartPart* receipt = nullptr;
    // Text fields are told from files by their empty file name. A payment without a method counts
    // as instapay, a missing reference stays null, and an empty receipt is treated as none.
    for (const MultipartPart& part : request.parts) {
      if (part.name == "payment_method" && part.filename.isEmpty()) method = part.body.trimmed().toStdString();
      if (part.name == "payment_reference" && part.filename.isEmpty()) reference = part.body.trimmed().toStdString();
      if (part.name == "receipt" && !part.body.isEmpty()) receipt = &part;
    }
    (*found)["status"] = "pending_review";
    (*found)["payment_method"] = method;
    (*found)["payment_reference"] = reference;
    if (receipt) {
      // Receipts are added but not removed, so the growing count keeps names distinct even when an
      // invoice is paid again. With the two seeds present, the first upload for invoice 71 is
      // stored as paid-71-2.jpg.
      const QString name = QStringLiteral("paid-%1-%2.jpg").arg(id).arg(account->receipts.size());
      account->receipts.insert(name, receipt->body);
      (*found)["payment_receipt_image_url"] = QStringLiteral("/storage/captain-receipts/%1").arg(name).toStdString();
    } else {
      // Without a new file the key is removed, so an earlier proof is not shown as belonging to
      // this payment.
      found->erase("payment_receipt_image_url");
    }
    return FakeResponse::json(200, Json{{"message", "Payment submitted for review."}, {"invoice", *found}});
  });
  service.on("GET", QStringLiteral("/storage/captain-receipts/*"), [account](const RecordedRequest& request) {
    // The last segment is the key into the receipts, both for the seeded images and for uploads.
    // Its suffix decides the content type.
    const QString name = request.path.section(QLatin1Char('/'), -1);
    const auto it = account->receipts.constFind(name);
    if (it == account->receipts.constEnd()) return FakeResponse::json(404, Json{{"message", "Not Found"}});
    return FakeResponse::text(200, *it, name.endsWith(QLatin1String(".svg")) ? "image/svg+xml" : "image/jpeg");
  });
  service.on("GET", QStringLiteral("/api/captain/rides/payouts"), [account, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    return FakeResponse::json(200, Json{{"payouts", {{"data", account->payouts}}},
                                        {"credit_available", demoCreditAvailable(*account)},
                                        {"pending_payouts_sum", demoPendingPayouts(*account)}});
  });
  service.on("POST", QStringLiteral("/api/captain/rides/payouts"), [account, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    // A body that is not JSON becomes an empty object and is refused below for its missing amount.
    const Json body = request.json().value_or(Json::object());
    const Json* amount = json::find(body, "amount");
    if (!amount || !amount->is_number() || amount->get<double>() <= 0) {
      return FakeResponse::json(422, Json{{"message", "The amount must be a number above 0."}});
    }
    // The small tolerance lets the captain ask for exactly the full credit, 115.5 with the seeds,
    // despite floating-point error.
    if (amount->get<double>() > demoCreditAvailable(*account) + 1e-9) return FakeResponse(422);
    const QString destination = json::readTrimmedText(body, "payout_destination");
    if (destination.isEmpty()) return FakeResponse::json(422, Json{{"message", "The payout destination is required."}});
    // The request starts as pending, and that alone holds its amount back: the next credit
    // calculation includes it without the wallet balance being changed.
    Json payout{{"id", account->nextPayoutId++},
                {"amount", amount->get<double>()},
                {"status", "pending"},
                {"payout_method", body.value("payout_method", "instapay")},
                {"payout_destination", destination.toStdString()},
                {"notes", body.value("notes", Json())},
                {"admin_notes", nullptr},
                {"created_at", account->now().toUTC().toString(Qt::ISODate).toStdString()}};
    account->payouts.insert(account->payouts.begin(), payout);
    return FakeResponse::json(201, Json{{"message", "Payout request submitted."}, {"payout", payout}});
  });
  service.on("GET", QStringLiteral("/api/captain/rides/history"), [account, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    return FakeResponse::json(200, Json{{"data", demoHistory(*account->book, demoAccountArabic(request))}, {"current_page", 1}, {"last_page", 1}});
  });
  service.on("GET", QStringLiteral("/api/captain/rides/feedbacks"), [account, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    // Stays empty when the query has no star, or one that is not a whole number from 1 to 5; the
    // list is then unfiltered rather than refused.
    std::optional<int> star;
    if (const std::optional<QString> asked = request.queryValue(QStringLiteral("star"))) {
      bool ok = false;
      const int value = asked->toInt(&ok);
      if (ok && value >= 1 && value <= 5) star = value;
    }
    return FakeResponse::json(200, demoFeedbacks(*account->book, demoAccountArabic(request), star));
  });
  service.on("POST", QStringLiteral("/api/captain/rides/profile/vehicle"), [state, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    if (!body.is_object()) return FakeResponse::json(422, Json{{"message", "The vehicle details must be an object."}});
    // Copies just the listed keys that the request sends. Vehicle fields left out keep their
    // values, and other keys in the body cannot overwrite the captain's name, phone or rating.
    for (const char* key : {"vehicle_type", "vehicle_name", "vehicle_model", "vehicle_model_year", "vehicle_year", "vehicle_color", "plate_number"}) {
      if (body.contains(key)) state->captainProfile[key] = body[key];
    }
    return FakeResponse::json(200, Json{{"message", "Vehicle details updated."}, {"captain", state->captainProfile}});
  });
  return account->book;
}

}  // namespace kivo::test
