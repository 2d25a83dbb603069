/*
 * Checks how DeliveryProfileRepository turns a loosely typed profile answer into a payload, and
 * what it sends when a profile or the availability is saved. Each test scripts the fake service,
 * runs a repository call to its end and then compares the payload or the exact request bytes.
 * Saving is a PUT followed by a GET, so those tests depend on both the order and the number of
 * requests.
 */
#include "features/dashboard/data/delivery/delivery_profile_repository.h"

#include "core/network/api_exceptions.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

// The base fixture supplies m_service and an m_repository that talks to it.
class DeliveryProfileRepositoryTest : public test::RepositoryTest<DeliveryProfileRepository> {
protected:
  // Leaves out requests outside /api/, such as the client's cookie request, so that indexes and
  // counts cover only the repository's own calls.
  QList<test::RecordedRequest> apiRequests() const {
    QList<test::RecordedRequest> requests;
    for (const auto& request : m_service.requests()) {
      if (request.path.startsWith(QLatin1String("/api/"))) requests.append(request);
    }
    return requests;
  }
};

TEST_F(DeliveryProfileRepositoryTest, TheProfileReadsThePhoneImageAndDocumentsLeniently) {
  m_service.on("GET", "/api/delivery-profiles/me", FakeResponse::json(200, Json::parse(R"({
    "user": {"id": 4, "full_name": " Omar ", "phone": "", "phone_number": "NULL", "mobile": "  0100 200 ",
             "profile_image": "   "},
    "vehicle_type": "bike", "has_vehicle_license": "true", "rating_avg": "4٫5", "is_active": true,
    "has_profile": true, "shift_started_at": "2024-05-01 08:00",
    "payout": {"preferred_method": "wallet", "wallet_number": 10, "is_configured": true},
    "documents": [{"doc_type": "licence", "expiry_date": "2025-01-01", "expiry_status": "valid"}, 7],
    "documents_summary": {"expired_count": "2", "pending_count": 1.5}})")));
  const DeliveryMeProfilePayload profile = runTask(m_repository->fetchMeProfile());
  EXPECT_EQ(profile.id, "4");
  EXPECT_EQ(profile.fullName, " Omar ");
  // The first usable number wins: "phone" is empty and "phone_number" is the text "NULL", so both
  // are passed over and "mobile" is taken, trimmed.
  EXPECT_EQ(profile.phone, "0100 200");
  EXPECT_EQ(profile.profileImage, QString("   "));  // blanks stay
  // The text "true" does not count here; only is_active below is a real boolean.
  EXPECT_FALSE(profile.hasVehicleLicense);
  // The answer uses the Arabic decimal separator, which is read like a point.
  EXPECT_EQ(profile.ratingAvg, 4.5);
  EXPECT_TRUE(profile.isActive);
  // The answer has no availability status, and is_active being true does not change the default.
  EXPECT_EQ(profile.availabilityStatus, "offline");
  EXPECT_EQ(profile.shiftStartedAt, QString("2024-05-01 08:00"));
  EXPECT_EQ(profile.payoutWalletNumber, "10");
  EXPECT_EQ(profile.payoutBankAccount, "");
  EXPECT_TRUE(profile.payoutConfigured);
  ASSERT_EQ(profile.documents.size(), 2u);
  EXPECT_EQ(profile.documents[0], (DeliveryMeDocument{"licence", "", "", QString("2025-01-01"), "valid"}));
  // The bare 7 in the list is kept as an entry of defaults, so the number of documents still
  // matches the answer.
  EXPECT_EQ(profile.documents[1], DeliveryMeDocument{});
  EXPECT_EQ(profile.documents[1].expiryStatus, "unknown");
  // The text "2" is read as 2, the missing count becomes 0 and 1.5 is rounded to 2.
  EXPECT_EQ(profile.documentsSummary, (DeliveryDocumentsSummary{2, 0, 2}));

  m_service.on("GET", "/api/delivery-profiles/me",
               FakeResponse::json(200, Json::parse(R"({"user": {"profile_image": ""}, "documents": 5, "payout": []})")));
  const DeliveryMeProfilePayload bare = runTask(m_repository->fetchMeProfile());
  // An empty image is no image, although the three blanks above were kept as they came.
  EXPECT_EQ(bare.profileImage, std::nullopt);
  EXPECT_TRUE(bare.documents.empty());
  // A number for the documents and a list for the payout are ignored without an error and leave
  // the defaults.
  EXPECT_EQ(bare, DeliveryMeProfilePayload{});
}

TEST_F(DeliveryProfileRepositoryTest, SavingSendsThePasswordAsTypedAndReadsTheProfileAgain) {
  m_service.on("PUT", "/api/delivery-profiles/me", FakeResponse::json(200, Json::object()));
  m_service.on("GET", "/api/delivery-profiles/me", FakeResponse::json(200, Json::parse(R"({"vehicle_type": "car"})")));
  DeliveryProfileUpdate update;
  update.fullName = " Omar ";
  update.phone = " 0100 ";
  update.password = " my pass ";
  update.vehicleType = " car";
  update.hasVehicleLicense = true;
  update.payoutPreferredMethod = " bank ";
  update.payoutAccountName = "  ";
  // The PUT answers with an empty object, so the "car" returned here can only come from the read
  // that follows it.
  EXPECT_EQ(runTask(m_repository->updateMeProfile(update)).vehicleType, "car");
  QList<test::RecordedRequest> requests = apiRequests();
  ASSERT_EQ(requests.size(), 2);
  // Only the phone and the payout method are trimmed; the name, password and vehicle type keep
  // their spaces. The blank account name is left out, while is_active is sent although the test
  // never set it. Comparing text also fixes the key order.
  EXPECT_EQ(requests[0].body, R"({"full_name":" Omar ","phone":"0100","password":" my pass ","vehicle_type":" car",)"
                              R"("has_vehicle_license":true,"is_active":false,"payout_preferred_method":"bank"})");
  EXPECT_EQ(requests[1].method, "GET");

  m_service.clearRequests();
  update.phone = " ";
  // A password of blanks only is left out altogether, although spaces around a real one are kept.
  update.password = "   ";
  update.payoutPreferredMethod.clear();
  runTask(m_repository->updateMeProfile(update));
  EXPECT_EQ(apiRequests().first().body,
            R"({"full_name":" Omar ","vehicle_type":" car","has_vehicle_license":true,"is_active":false})");

  m_service.clearRequests();
  m_service.on("PUT", "/api/delivery-profiles/me", FakeResponse::json(422, Json{{"message", "bad"}}));
  EXPECT_THROW(runTask(m_repository->updateMeProfile(update)), ApiException);
  EXPECT_EQ(apiRequests().size(), 1);  // no second read after a failed save
}

TEST_F(DeliveryProfileRepositoryTest, AvailabilityBodies) {
  // The answer is not JSON, so these calls succeed only because a 200 is enough and its body is
  // not needed.
  m_service.on("POST", "/api/delivery/availability", FakeResponse::text(200, "not json"));
  runTask(m_repository->setActive(true));
  runTask(m_repository->setActive(false));
  // The minutes appear only in this body; the two setActive() bodies carry the status alone.
  runTask(m_repository->setAvailability("break", 15));
  QList<QByteArray> bodies;
  for (const auto& request : apiRequests()) bodies.append(request.body);
  EXPECT_EQ(bodies, (QList<QByteArray>{R"({"availability_status":"online"})", R"({"availability_status":"offline"})",
                                       R"({"availability_status":"break","break_minutes":15})"}));
}

}  // namespace
}  // namespace kivo
