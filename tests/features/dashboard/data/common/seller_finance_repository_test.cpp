/*
 * Drives the seller finance repository against a fake HTTP service, from reading the wallet, its
 * transactions and invoices to the manual and card top-ups. Odd field values in a successful reply
 * fall back to defaults, but a failed request must reach the caller as an error. The manual and
 * card top-ups post to one route, so the tests look at the recorded body to tell them apart: JSON
 * without a receipt, a multipart form with one, and the method "card" for a card payment, which a
 * second request then confirms.
 */
#include "features/dashboard/data/common/seller_finance_repository.h"

#include "core/network/api_exceptions.h"
#include "support/run_task.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

class SellerFinanceRepositoryTest : public test::RepositoryTest<SellerFinanceRepository> {
protected:
  QList<test::RecordedRequest> topupRequests() const {
    return m_service.requestsTo("POST", "/api/seller/wallet/topup-request");
  }
};

TEST_F(SellerFinanceRepositoryTest, ReadsTheWalletTransactionsAndInvoices) {
  m_service.on("GET", "/api/seller/finance", FakeResponse::json(200, Json::parse(R"({
    "billing_mode": "invoice", "can_operate": "no", "blocked_reason": " Unpaid ", "blocked_reason_code": 7,
    "summary": {"balance": "١٢٫٥", "pending": "1,234.50 EGP", "available": 10, "min_allowed_balance": "-200",
                "credit_remaining": null, "outstanding_invoice_amount": "25.75"},
    "transactions": [5, {"id": 9, "date": "2024-05-01", "type": "topup", "amount": "50", "balance": 62.5,
                         "status": "approved", "description": null, "gross_sales": "x", "details": {"ref": "R-1"}}],
    "latest_invoice": ["2024-05"],
    "invoices": {"month": "2024-05"}
  })")));
  const SellerFinancePayload finance = runTask(m_repository->fetchFinance());
  EXPECT_EQ(finance.billingMode, "invoice");
  EXPECT_TRUE(finance.canOperate);  // only the boolean false blocks
  EXPECT_EQ(finance.blockedReason, QString(" Unpaid "));
  EXPECT_EQ(finance.blockedReasonCode, QString("7"));
  // Amounts are read from texts too: Arabic digits with their own decimal sign ("١٢٫٥" is 12.5),
  // and grouped digits with a currency behind them ("1,234.50 EGP" is 1234.5). The null credit
  // counts as 0.
  EXPECT_EQ(finance.summary, (SellerFinanceSummary{12.5, 1234.5, 10.0, -200.0, 0.0, 25.75}));
  ASSERT_EQ(finance.transactions.size(), 2u);
  // The bare 5 is no transaction, but it keeps its place as a default one, so the list is as long
  // as in the reply.
  EXPECT_EQ(finance.transactions[0], SellerWalletTransaction{});
  EXPECT_EQ(finance.transactions[0].details, Json::object());
  // A null description stays absent, while the unreadable gross sales "x" become 0.
  EXPECT_EQ(finance.transactions[1], (SellerWalletTransaction{"9", "2024-05-01", "topup", 50.0, 62.5, "approved",
                                                              std::nullopt, 0.0, Json{{"ref", "R-1"}}}));
  // An array where one invoice is expected gives no invoice, and an object where the list is
  // expected gives an empty list. Neither makes the read fail.
  EXPECT_EQ(finance.latestInvoice, std::nullopt);
  EXPECT_TRUE(finance.invoices.empty());

  m_service.on("GET", "/api/seller/finance", FakeResponse::json(200, Json::parse(R"({
    "can_operate": false,
    "latest_invoice": {"month": "2024-06", "gross_sales": "٣٫٥", "orders_count": "٣٫٥", "invoice_amount": 1, "status": "due"},
    "invoices": [{"month": "2024-04", "orders_count": 2.5}, "x"]})")));
  const SellerFinancePayload blocked = runTask(m_repository->fetchFinance());
  EXPECT_FALSE(blocked.canOperate);
  // The second reply has no billing_mode, and "wallet" is the default.
  EXPECT_EQ(blocked.billingMode, "wallet");
  // The same text "٣٫٥" is read twice: as an amount it stays 3.5, as a count of orders it is
  // rounded to 4.
  EXPECT_EQ(blocked.latestInvoice, (SellerMonthlyInvoiceSummary{"2024-06", 3.5, 4, 1.0, "due"}));
  ASSERT_EQ(blocked.invoices.size(), 2u);
  // 2.5 becomes 3, so halves round up and not to the nearest even number.
  EXPECT_EQ(blocked.invoices[0].ordersCount, 3);
  EXPECT_EQ(blocked.invoices[1], SellerMonthlyInvoiceSummary{});
}

// A failed read must not look like an empty wallet: the shell's finance alert and the last
// balance a screen shows depend on telling the two apart.
TEST_F(SellerFinanceRepositoryTest, AFailedReadReachesTheCallerInsteadOfAZeroBalance) {
  for (const int status : {503, 500, 403}) {
    m_service.on("GET", "/api/seller/finance", FakeResponse::json(status, {{"message", "unavailable"}}));
    // runToOutcome keeps the error instead of throwing it, so the test can check that there is no
    // value as well as which error came.
    auto outcome = test::runToOutcome(m_repository->fetchFinance());
    ASSERT_TRUE(outcome->done);
    EXPECT_FALSE(outcome->value.has_value()) << status;
    const auto* error = outcome->errorAs<ApiException>();
    ASSERT_NE(error, nullptr) << status;
    EXPECT_EQ(error->statusCode(), status);
  }
  // A connection closed without an answer has no status code, so it must arrive as a
  // NetworkException and not as an ApiException.
  FakeResponse dropped;
  dropped.closeWithoutAnswer = true;
  m_service.on("GET", "/api/seller/finance", dropped);
  auto outcome = test::runToOutcome(m_repository->fetchFinance(), 10000);
  ASSERT_TRUE(outcome->done);
  EXPECT_NE(outcome->errorAs<NetworkException>(), nullptr);
}

TEST_F(SellerFinanceRepositoryTest, AManualTopupIsJsonWithTheTextsTrimmedAndBlankOnesLeftOut) {
  m_service.on("POST", "/api/seller/wallet/topup-request", FakeResponse::json(201, {{"message", "ok"}}));
  struct Case {
    double amount;
    QString method;
    std::optional<QString> reference;
    std::optional<QString> note;
    QByteArray body;
  };
  // The amount is written as a floating point number even when it is whole (50 gives 50.0). A
  // reference or note that is empty, blank or not given leaves its key out of the body; the others
  // are trimmed.
  const Case cases[] = {
      {50, "instapay", QString(" R-1 "), QString("   "), R"({"amount":50.0,"method":"instapay","reference":"R-1"})"},
      {12.5, "vodafone_cash", QString(""), QString(" paid at noon "),
       R"({"amount":12.5,"method":"vodafone_cash","note":"paid at noon"})"},
      {100, "bank", std::nullopt, std::nullopt, R"({"amount":100.0,"method":"bank"})"},
  };
  for (const Case& c : cases) {
    // Drops the request of the case before, so that the count of one below holds for this case
    // alone.
    m_service.clearRequests();
    runTask(m_repository->requestWalletTopup(c.amount, c.method, std::nullopt, c.reference, c.note));
    ASSERT_EQ(topupRequests().size(), 1);
    EXPECT_EQ(topupRequests()[0].body, c.body);
    EXPECT_TRUE(topupRequests()[0].header("content-type").startsWith("application/json"));
  }
}

TEST_F(SellerFinanceRepositoryTest, ATopupWithAReceiptIsAFormWhoseLastPartIsTheReceipt) {
  m_service.on("POST", "/api/seller/wallet/topup-request", FakeResponse::json(201, Json::object()));
  // The receipt is what switches the request from JSON to a form.
  runTask(m_repository->requestWalletTopup(50, "instapay", TopupReceiptFile{"receipt.jpg", "JPEGDATA", "image/jpeg"},
                                           QString(" R-1 "), QString(" ")));
  const auto requests = topupRequests();
  ASSERT_EQ(requests.size(), 1);
  const auto& parts = requests[0].parts;
  // Four parts and not five: the note is a blank text and is left out, as in the JSON form. This
  // must hold before parts[3] is read below.
  ASSERT_EQ(parts.size(), 4);
  QList<QPair<QByteArray, QByteArray>> fields;
  for (const auto& part : parts) fields.append({part.name, part.body});
  EXPECT_EQ(fields, (QList<QPair<QByteArray, QByteArray>>{
                        {"amount", "50.0"}, {"method", "instapay"}, {"reference", "R-1"}, {"receipt", "JPEGDATA"}}));
  EXPECT_EQ(parts[3].filename, "receipt.jpg");
  EXPECT_EQ(parts[3].contentType, "image/jpeg");
}

TEST_F(SellerFinanceRepositoryTest, ACardTopupStartsWithMethodCardAndIsConfirmedByItsIntent) {
  m_service.on("POST", "/api/seller/wallet/topup-request", FakeResponse::json(200, Json::parse(R"({
    "stripe": {"payment_intent_id": "pi_1", "client_secret": "pi_1_secret", "publishable_key": "pk_test"}})")));
  const auto started = runTask(m_repository->startCardTopup(75.5, std::nullopt, std::nullopt, QString("first")));
  EXPECT_EQ(started, (seller_finance::WalletTopupInitPayload{"pi_1", "pi_1_secret", "pk_test"}));
  EXPECT_EQ(topupRequests().last().body, R"({"amount":75.5,"method":"card","note":"first"})");

  m_service.on("POST", "/api/seller/wallet/topup-request", FakeResponse::json(200, {{"stripe", "none"}}));
  // A reply whose "stripe" is no object gives an empty payload and no error, so the caller has to
  // check the payload before going on with the payment.
  EXPECT_EQ(runTask(m_repository->startCardTopup(10)), seller_finance::WalletTopupInitPayload{});

  m_service.on("POST", "/api/seller/wallet/topup-confirm", FakeResponse::json(200, {{"message", "done"}}));
  runTask(m_repository->confirmCardTopup("pi_1"));
  const auto confirms = m_service.requestsTo("POST", "/api/seller/wallet/topup-confirm");
  ASSERT_EQ(confirms.size(), 1);
  EXPECT_EQ(confirms[0].body, R"({"payment_intent_id":"pi_1"})");

  // The route now answers 422, and a declined confirmation must not pass as a finished one.
  m_service.on("POST", "/api/seller/wallet/topup-confirm", FakeResponse::json(422, {{"message", "declined"}}));
  EXPECT_THROW(runTask(m_repository->confirmCardTopup("pi_1")), ApiException);
}

}  // namespace
}  // namespace kivo
