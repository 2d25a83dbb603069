/*
 * Answers HTTP requests in place of the real service, from accounts, tokens and sessions held in
 * memory. installDemoData makes one DemoState and passes it to the route installers, so a change
 * made through one handler shows in the next. A client that sends Origin or Referer first fetches
 * the CSRF cookies, then logs in with the matching header and gets a bearer token. Later requests
 * are tied to an account through that token until logout removes it. The seller's order list is
 * computed from elapsed time instead of being stored.
 */
#include "support/demo_data.h"

#include "support/demo_dashboard.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QLocale>
#include <QRandomGenerator>

namespace kivo::test {

namespace {

// Feeds both the expires date and Max-Age in cookieAttributes, so the two can't disagree.
constexpr int kSessionLifetimeSeconds = 7200;

// The Uninitialized buffer is fine because the loop overwrites all of it. sizeof counts the
// terminating zero, hence the minus one: bounded(62) yields 0 to 61, the indexes of the 62 letters
// and digits.
QByteArray randomText(int length) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray text(length, Qt::Uninitialized);
  for (char& c : text) c = alphabet[QRandomGenerator::global()->bounded(int(sizeof(alphabet) - 1))];
  return text;
}

// The C locale keeps day and month names in English whatever the machine's language, as the cookie
// date format demands. GMT is quoted literal text, true only because the time is taken in UTC.
QByteArray cookieAttributes(bool httpOnly) {
  const QDateTime expires = QDateTime::currentDateTimeUtc().addSecs(kSessionLifetimeSeconds);
  QByteArray attributes = "expires=" +
                          QLocale::c().toString(expires, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1() +
                          "; Max-Age=" + QByteArray::number(kSessionLifetimeSeconds) + "; path=/";
  // Left off for a cookie that client script has to read and send back as a header.
  if (httpOnly) attributes += "; httponly";
  return attributes + "; samesite=lax";
}

FakeResponse csrfMismatch() { return FakeResponse::json(419, Json{{"message", "CSRF token mismatch."}}); }

// A validation failure in the service's shape: the first message, then every field's messages.
FakeResponse validationFailure(const std::vector<std::pair<std::string, std::string>>& failures) {
  // push_back turns the null that errors[field] creates into an array, so two failures on one
  // field end up in the same list.
  Json errors = Json::object();
  for (const auto& [field, message] : failures) errors[field].push_back(message);
  // front() needs at least one failure, so callers check for an empty list first. With three
  // failures the message is the first one followed by " (and 2 more errors)"; with two it ends in
  // " (and 1 more error)".
  std::string message = failures.front().second;
  if (failures.size() > 1) {
    const std::size_t more = failures.size() - 1;
    message += " (and " + std::to_string(more) + (more == 1 ? " more error)" : " more errors)");
  }
  return FakeResponse::json(422, Json{{"message", message}, {"errors", errors}});
}

// The text of a JSON field as a form field reads; absent and null give nothing.
std::optional<std::string> fieldText(const Json& body, const char* key) {
  // The contains test has to come before body[key], since indexing a const Json object with an
  // absent key is undefined. The is_object test covers bodies that are valid JSON but arrays or
  // plain values.
  if (!body.is_object() || !body.contains(key) || body[key].is_null()) return std::nullopt;
  const Json& value = body[key];
  if (value.is_string()) return value.get<std::string>();
  // The number 12 reads as "12" and true as "true", so the caller must look at the JSON type
  // itself when only a string will do.
  if (value.is_number() || value.is_boolean()) return value.dump();
  return std::string();  // arrays and objects fail the text rules below
}

// The JSON values true, false, 0, 1, "0" and "1" pass. The string "true" and the float 1.0 don't,
// and neither does null, which the caller has to let through itself.
bool isBooleanField(const Json& value) {
  if (value.is_boolean()) return true;
  if (value.is_number_integer()) return value == 0 || value == 1;
  if (value.is_string()) return value == "0" || value == "1";
  return false;
}

Json customerUser() {
  return Json{{"id", 1001},
              {"full_name", "Mona Adel"},
              {"email", kDemoCustomerEmail},
              {"phone", "+201001234567"},
              {"email_verified", true},
              {"phone_verified", true},
              {"email_verified_at", "2026-01-10T09:15:00.000000Z"},
              {"phone_verified_at", "2026-01-10T09:16:00.000000Z"},
              {"roles", Json::array({"customer"})},
              {"permissions", Json::array()},
              {"is_blocked", false},
              {"governorate_id", 1},
              {"governorate", "Cairo"},
              {"captain_status", "none"}};
}

// The seller id 301 stands in both seller_profile and seller_context; change them together. This
// account is the store's owner and has each listed section switched on.
Json sellerUser() {
  Json sections = Json::object();
  for (const char* key : {"can_pos", "can_orders", "can_products", "can_inventory", "can_promotions", "can_finance",
                          "can_customer_insights", "can_delivery_ops", "can_delivery_settings", "can_schedules",
                          "can_ratings", "can_saved_replies", "can_activity_log", "can_staff_activity", "can_exports",
                          "can_open_close"}) {
    sections[key] = true;
  }
  return Json{{"id", 2001},
              {"full_name", "Karim Hassan"},
              {"email", kDemoSellerEmail},
              {"phone", "+201007654321"},
              {"email_verified", true},
              {"phone_verified", true},
              {"email_verified_at", "2026-02-03T11:00:00.000000Z"},
              {"phone_verified_at", "2026-02-03T11:02:00.000000Z"},
              {"roles", Json::array({"seller"})},
              {"permissions", Json::array()},
              {"is_blocked", false},
              {"seller_profile",
               {{"id", 301}, {"store_name", "Kivo Demo Market"}, {"application_status", "approved"}, {"is_active", true}}},
              {"seller_context", {{"seller_id", 301}, {"is_owner", true}, {"permissions", sections}}},
              {"governorate_id", 1},
              {"governorate", "Cairo"},
              {"captain_status", "none"}};
}

}  // namespace

// ---------------------------------------------------------------------------------------------

DemoState::DemoState() {
  // Both accounts share one password and differ by address. Tokens point back to an account by
  // this address, so addresses must stay distinct.
  m_accounts.push_back({QString::fromLatin1(kDemoCustomerEmail), QString::fromLatin1(kDemoPassword), customerUser()});
  m_accounts.push_back({QString::fromLatin1(kDemoSellerEmail), QString::fromLatin1(kDemoPassword), sellerUser()});
}

// Returns a pointer into m_accounts, or null when nothing matches. Use it before the list is
// changed, as adding an account may move the entries.
const DemoAccount* DemoState::accountFor(const QString& email, const QString& password) const {
  for (const DemoAccount& account : m_accounts) {
    // E-mail addresses compare without regard to case, as the service's database does; passwords exactly.
    if (account.email.compare(email.trimmed(), Qt::CaseInsensitive) == 0 && account.password == password) {
      return &account;
    }
  }
  return nullptr;
}

// The scheme is matched on a lowercased copy, but the token is cut from the original because its
// letters are case-sensitive. Seven is the length of "bearer ". A header holding just the scheme
// loses its trailing space to trimmed() and so gives an empty token.
QByteArray DemoState::bearerToken(const RecordedRequest& request) const {
  const QByteArray authorization = request.header("Authorization").trimmed();
  if (!authorization.toLower().startsWith("bearer ")) return {};
  return authorization.mid(7).trimmed();
}

// Goes from token to address to account. The address compares exactly here, since issueToken
// stored the account's own spelling and not what the user typed.
const DemoAccount* DemoState::signedInAccount(const RecordedRequest& request) const {
  const QByteArray token = bearerToken(request);
  if (token.isEmpty() || !m_tokens.contains(token)) return nullptr;
  const QString email = m_tokens.value(token);
  for (const DemoAccount& account : m_accounts) {
    if (account.email == email) return &account;
  }
  return nullptr;
}

// Gives writable access to the user record by finding the same account again, by its address in
// memory, in the non-const list. With nobody signed in the pointer is null, no entry matches and
// the result is null. Edits show up in later login and /api/user answers, which read the same
// record.
Json* DemoState::signedInUser(const RecordedRequest& request) {
  const DemoAccount* account = signedInAccount(request);
  for (DemoAccount& candidate : m_accounts) {
    if (&candidate == account) return &candidate.user;
  }
  return nullptr;
}

// The running number before the bar keeps tokens distinct even if the random parts were equal.
// Signing in again adds a token and leaves the earlier ones valid.
QByteArray DemoState::issueToken(const DemoAccount& account) {
  const QByteArray token = QByteArray::number(m_nextTokenId++) + '|' + randomText(40);
  m_tokens.insert(token, account.email);
  return token;
}

// Removes this one token; others issued to the same account go on working. An unknown token
// changes nothing.
void DemoState::revokeToken(const QByteArray& token) { m_tokens.remove(token); }

// Returns the caller's session if its cookie names a known one, otherwise opens a new session. An
// unknown id sent by the client is replaced, not adopted.
QByteArray DemoState::sessionFor(const RecordedRequest& request) {
  const QByteArray existing = request.cookie(kDemoSessionCookie);
  if (!existing.isEmpty() && m_sessions.contains(existing)) return existing;
  // The 40 random bytes stored below become 56 base64 characters ending in "==", since 40 leaves a
  // remainder of 1 when divided by 3. Percent-encoding turns that ending into "%3D%3D" in the
  // cookie.
  const QByteArray id = randomText(40);
  // Shaped like the service's token: base64 text, so the cookie carries percent-encoded "=" signs.
  m_sessions.insert(id, randomText(40).toBase64());
  return id;
}

// An unknown session gives an empty array, which csrfAccepted relies on to refuse the request.
QByteArray DemoState::csrfToken(const QByteArray& sessionId) const { return m_sessions.value(sessionId); }

// Reading methods pass unchecked. Otherwise a request with Origin or Referer must repeat its
// session's token in X-XSRF-TOKEN.
bool DemoState::csrfAccepted(const RecordedRequest& request) const {
  const QByteArray method = request.method.toUpper();
  if (method == "GET" || method == "HEAD" || method == "OPTIONS") return true;
  if (!request.hasHeader("Origin") && !request.hasHeader("Referer")) return true;  // token-only API client
  // Looks the session up without creating one, so a client has to call the CSRF cookie route
  // beforehand. The stored token is not percent-encoded, so the client must decode the cookie's
  // value before sending it as the header.
  const QByteArray expected = csrfToken(request.cookie(kDemoSessionCookie));
  const QByteArray sent = request.header("X-XSRF-TOKEN");
  // Without the isEmpty test, a request with an unknown session and an empty header would compare
  // equal and pass.
  return !expected.isEmpty() && sent == expected;
}

// ---------------------------------------------------------------------------------------------

bool demoAnswersInArabic(const RecordedRequest& request) {
  // Looks at the start of the header and ignores weights: "ar-EG,en;q=0.8" counts as Arabic,
  // "en,ar;q=0.9" does not.
  return request.header("accept-language").trimmed().toLower().startsWith("ar");
}

// Reads a field from either kind of body: multipart parts first, then a JSON object. Parts with a
// filename are uploads and are passed over. A field found nowhere gives an empty string, the same
// as a blank one.
QString demoFormField(const RecordedRequest& request, const char* name) {
  for (const MultipartPart& part : request.parts) {
    if (part.name == name && part.filename.isEmpty()) return QString::fromUtf8(part.body).trimmed();
  }
  const std::optional<Json> body = request.json();
  if (body && body->is_object() && body->contains(name)) {
    const Json& value = (*body)[name];
    // Values other than strings come back as their JSON text: 50.5 as "50.5", and null as the word
    // "null", unlike in fieldText.
    return value.is_string() ? QString::fromStdString(value.get<std::string>()).trimmed() : QString::fromStdString(value.dump());
  }
  return {};
}

// Ends in one of two ways. Bad input and card payments fill in answer, the finished reply; "insta"
// and "wallet" leave answer untouched and set description instead. The amount is checked before
// the method, so a request wrong in both hears about the amount.
DemoTopupRequest readDemoTopupRequest(const RecordedRequest& request, const std::string& intentPrefix, int& nextIntent) {
  DemoTopupRequest read;
  const QString method = demoFormField(request, "method");
  bool ok = false;
  read.amount = demoFormField(request, "amount").toDouble(&ok);
  // A missing or unreadable amount leaves ok false. Writing !(x > 0) instead of x <= 0 also turns
  // away NaN, for which both comparisons are false.
  if (!ok || !(read.amount > 0)) {
    read.answer = FakeResponse::json(422, Json{{"message", "The amount must be above zero."}});
  } else if (method == QLatin1String("card")) {
    // The counter belongs to the caller and moves on for card top-ups alone. With prefix "demo_"
    // and counter 7, the intent is "demo_7", the secret "demo_7_secret_demo", and the counter
    // becomes 8.
    const std::string intent = intentPrefix + std::to_string(nextIntent++);
    read.answer = FakeResponse::json(200, Json{{"message", "Card top-up started."},
                                               {"stripe",
                                                {{"payment_intent_id", intent},
                                                 {"client_secret", intent + "_secret_demo"},
                                                 {"publishable_key", "pk_test_kivo_demo"}}}});
  } else if (method != QLatin1String("insta") && method != QLatin1String("wallet")) {
    read.answer = FakeResponse::json(422, Json{{"message", "Choose a top-up method."}});
  } else {
    read.description = method == QLatin1String("insta") ? "Wallet top-up via InstaPay" : "Wallet top-up via wallet transfer";
  }
  return read;
}

FakeResponse demoUnauthenticated() { return FakeResponse::json(401, Json{{"message", "Unauthenticated."}}); }

void installDemoData(FakeService& service, std::function<QDateTime()> now) {
  // Each demo route lives in one place: a second one for the same method and path would hide one
  // of the two, so it stops the installation with the route's name.
  const FakeService::UniqueRoutes unique(service);
  // Each call makes a fresh state, so two services don't share accounts or tokens. Handlers that
  // capture the shared pointer keep the state alive after this function returns.
  auto state = std::make_shared<DemoState>();
  // An empty function leaves the state's own clock in place.
  if (now) state->now = std::move(now);
  addDemoStaffAccounts(*state);
  installDemoSessionRoutes(service, state);
  installDemoAuthRoutes(service, state);
  installDemoAppRoutes(service, state);
  installDemoSellerBoardRoutes(service, state);
  installDemoStorefrontRoutes(service, state);
  installDemoAddressRoutes(service, state);
  installDemoCheckoutRoutes(service, state);
  installDemoNotificationRoutes(service, state);
  installDemoAdminRoutes(service, state);
  installDemoAdminApprovalRoutes(service, state);
  // What this installer returns is needed by the store and office installers below. The same holds
  // for adminOrders, used by the store and delivery routes, and adminUsers, used by the office
  // routes, so these calls can't be reordered freely.
  const std::shared_ptr<DemoAdminSellerBook> adminSellers = installDemoAdminSellerRoutes(service, state);
  installDemoAdminRatingRoutes(service, state);
  installDemoAdminPeopleRoutes(service, state);
  installDemoAdminHomeContentRoutes(service, state);
  const DemoAdminOrdersView adminOrders = installDemoAdminOrderRoutes(service, state);
  installDemoAdminStoreRoutes(service, state, adminSellers, adminOrders);
  installDemoAdminDeliveryRoutes(service, state, adminOrders);
  installDemoAdminRideRoutes(service, state);
  const std::shared_ptr<DemoAdminUserBook> adminUsers = installDemoAdminUserRoutes(service, state);
  installDemoAdminOfficeRoutes(service, state, adminUsers, adminSellers);
  installDemoAdminFinanceRoutes(service, state);
  installDemoCustomerOrderRoutes(service, state);
  installDemoAccountRoutes(service, state);
  installDemoSupportTicketRoutes(service, state);
  installDemoCustomerServiceRoutes(service, state);
  installDemoSellerPrintingRoutes(service, state);
  installDemoSellerMoneyRoutes(service, state);
  installDemoSellerStaffRoutes(service, state);
  installDemoSellerActivityRoutes(service, state);
  installDemoSellerInsightRoutes(service, state);
  installDemoSellerScheduleRoutes(service, state);
  installDemoSellerPosRoutes(service, state);
  installDemoSellerCatalogueRoutes(service, state);
  installDemoSellerCatalogueToolRoutes(service, state);
  installDemoSellerStockAndOfferRoutes(service, state);
  installDemoApplicationRoutes(service, state);
  installDemoRideRoutes(service, state);
  installDemoCustomerRideRoutes(service, state);
  installDemoCaptainRoutes(service, state);
  installDemoPublicPageRoutes(service, state);
  installDemoSellerDeliveryRoutes(service, state);
  installDemoDeliveryRoutes(service, state);
  installDemoDeliveryFinanceRoutes(service, state);
  installDemoDeliveryOfficeRoutes(service, state);
  installDemoOfficeStoreRoutes(service, state);
  installDemoOfficeMemberRoutes(service, state);
  installDemoOfficeDeductionRoutes(service, state);
  installDemoOfficeSupportRoutes(service, state);
}

// Puts customer and captain ride steps behind one wildcard route. The flag lets several callers
// ask for it while it is registered once for each state.
void routeDemoRideSteps(FakeService& service, const std::shared_ptr<DemoState>& state) {
  if (state->rideStepsRouted) return;
  state->rideStepsRouted = true;
  // The weak pointer means this route doesn't keep the state alive; once the state is gone the
  // route answers 404.
  service.on("POST", QStringLiteral("/api/customer/rides/*"), [weak = std::weak_ptr<DemoState>(state)](const RecordedRequest& request) {
    const std::shared_ptr<DemoState> state = weak.lock();
    // The last path segment decides: ".../rides/captain-x" goes to the captain's step,
    // ".../rides/x" to the customer's.
    const bool captains = request.path.section(QLatin1Char('/'), -1).startsWith(QLatin1String("captain-"));
    // The step is looked up on each request, so it may be assigned after the route is registered.
    // The locked pointer above keeps the state in place while the step runs.
    const auto* step = state ? (captains ? &state->captainRideStep : &state->customerRideStep) : nullptr;
    // Also covers a step that hasn't been assigned, which must not be called.
    if (!step || !*step) return FakeResponse::json(404, Json{{"message", "Not Found"}});
    return (*step)(request);
  });
}

void installDemoSessionRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  service.on("GET", QStringLiteral("/sanctum/csrf-cookie"), [state](const RecordedRequest& request) {
    // Must come first, because it creates the session whose token the next lines send. A client
    // that already has a known session gets the same token again with a later expiry.
    const QByteArray session = state->sessionFor(request);
    return FakeResponse(204)
        .withCookie("XSRF-TOKEN", state->csrfToken(session).toPercentEncoding(), cookieAttributes(false))
        .withCookie(kDemoSessionCookie, session, cookieAttributes(true));
  });
}

void installDemoAuthRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  service.on("POST", QStringLiteral("/api/auth/login"), [state](const RecordedRequest& request) {
    // Checked ahead of the fields, so a request with a bad CSRF token gets 419 even when its body
    // is invalid too.
    if (!state->csrfAccepted(request)) return csrfMismatch();
    // A body that isn't JSON becomes an empty object and so earns the "required" messages for
    // e-mail and password.
    const Json body = request.json().value_or(Json::object());
    const std::optional<std::string> email = fieldText(body, "email");
    const std::optional<std::string> password = fieldText(body, "password");
    std::vector<std::pair<std::string, std::string>> failures;
    // A non-empty result proves that body is an object holding "email", which makes the
    // body.at("email") call below valid. A numeric address such as 12 gets that far and is then
    // refused for not being a string.
    const QString trimmedEmail = QString::fromStdString(email.value_or("")).trimmed();
    if (trimmedEmail.isEmpty()) {
      failures.emplace_back("email", "The email field is required.");
    } else if (!body.at("email").is_string() || !trimmedEmail.contains(QLatin1Char('@'))) {
      failures.emplace_back("email", "The email field must be a valid email address.");
    }
    // A blank password counts as missing, as the service's "required" rule has it; it is never trimmed.
    if (!password || QString::fromStdString(*password).trimmed().isEmpty()) {
      failures.emplace_back("password", "The password field is required.");
    } else if (!body.at("password").is_string()) {
      failures.emplace_back("password", "The password field must be a string.");
    }
    // An absent or null value is accepted. The field is only validated; it doesn't alter the token
    // or the reply.
    if (body.is_object() && body.contains("remember") && !body.at("remember").is_null() &&
        !isBooleanField(body.at("remember"))) {
      failures.emplace_back("remember", "The remember field must be true or false.");
    }
    // Failures are gathered and sent together, and the order of the checks decides which message
    // leads. Past this line password is known to hold a value, so dereferencing it is valid.
    if (!failures.empty()) return validationFailure(failures);

    const DemoAccount* account = state->accountFor(trimmedEmail, QString::fromStdString(*password));
    // An unknown address and a wrong password get the same reply.
    if (!account) return FakeResponse::json(401, Json{{"message", "Invalid credentials."}});
    const QByteArray token = state->issueToken(*account);
    return FakeResponse::json(200, Json{{"message", "Logged in successfully."},
                                        {"data",
                                         {{"token", token.toStdString()},
                                          {"token_type", "Bearer"},
                                          {"user", account->user}}}});
  });

  service.on("GET", QStringLiteral("/api/user"), [state](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    return FakeResponse::json(200, account->user)
        .withHeader("Cache-Control", "no-cache, private");
  });

  service.on("POST", QStringLiteral("/api/auth/logout"), [state](const RecordedRequest& request) {
    if (!state->csrfAccepted(request)) return csrfMismatch();
    // Has to precede the removal below: a second logout with the same token finds no account and
    // gets 401.
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    state->revokeToken(state->bearerToken(request));
    return FakeResponse::json(200, Json{{"message", "Logged out successfully."}});
  });
}

void installDemoAppRoutes(FakeService& service, const std::shared_ptr<DemoState>& /*state*/) {
  // The running build is the latest one and no installer is offered, so the client opens nothing.
  service.on("GET", QStringLiteral("/api/app/version-check"), FakeResponse::json(200, Json{
      {"latest_version", "1.1.45"},
      {"min_supported_version", "1.0.0"},
      {"force_update", false},
      {"store_url", ""},
      {"download_url", ""},
      {"download_name", ""}}));
}

// ---- The demo seller's orders -------------------------------------------------------------------

namespace {

constexpr qint64 kNewOrderEverySeconds = 120;
// Must not exceed the number of entries in kOnTheWay, which is indexed by an active order's age, 0
// to 9.
constexpr int kActiveDemoOrders = 10;
// Above every other order id of the demo (the office's, the board's, the rides'), so a day of new
// orders never reaches one of them.
constexpr qint64 kFirstGeneratedOrderId = 20001;

}  // namespace

// Orders count from 1, so n = 1 gives 20001 and n = 5 gives 20005.
qint64 demoSellerGeneratedOrderId(qint64 n) { return kFirstGeneratedOrderId - 1 + n; }

// Builds the list from its arguments alone, so repeated calls agree. An order keeps its id, total
// and creation time, while its status depends on how many newer orders there are.
Json demoSellerOrdersAt(qint64 elapsedSeconds, const QDateTime& start) {
  // The first order exists from the start: 0 to 119 seconds give 1, 120 gives 2, 600 gives 6. A
  // negative time counts as 0.
  const qint64 count = 1 + std::max<qint64>(0, elapsedSeconds) / kNewOrderEverySeconds;
  Json orders = Json::array();
  // Newest first, at most 25 orders: with count 30, n runs from 30 down to 6.
  for (qint64 n = count; n >= 1 && n > count - 25; --n) {
    const qint64 id = demoSellerGeneratedOrderId(n);
    // With count 30, orders 21 to 30 are active.
    const bool active = n > count - kActiveDemoOrders;
    // The newest order and the oldest active one wait; those between are on their way.
    static const char* const kOnTheWay[] = {"pending", "preparing", "confirmed", "ready for pickup", "preparing",
                                            "out_for_delivery", "confirmed", "preparing", "awaiting_payment", "pending"};
    const qint64 age = count - n;
    // The age test short-circuits the array access, so older orders never index past its end. The
    // cancelled order is the thirteenth newest, so it first appears when count reaches 13.
    const char* status = active ? kOnTheWay[age] : (age == 12 ? "cancelled" : "delivered");
    // Totals cycle from 120 to 210 in steps of 15; order 9 costs 120 + 15 * 2 = 150. Creation
    // times match the count above: order 6 is dated 600 seconds after start, the moment count
    // becomes 6.
    orders.push_back(Json{{"id", id},
                          {"display_id", "ORD-" + std::to_string(id)},
                          {"status", status},
                          {"source", "app"},
                          {"fulfillment_type", n % 2 == 0 ? "pickup" : "delivery"},
                          {"customer_name", "Demo customer " + std::to_string(n)},
                          {"total", 120 + 15 * (n % 7)},
                          {"created_at", start.addSecs((n - 1) * kNewOrderEverySeconds).toUTC().toString(Qt::ISODate).toStdString()}});
  }
  return orders;
}

}  // namespace kivo::test
