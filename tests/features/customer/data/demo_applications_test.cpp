/*
 * Sends a seller and a delivery application through the repository to the demo service and reads
 * the user back to see what was stored. The refused seller application has to name the field at
 * fault and leave nothing pending. The accepted delivery application then has to show as pending,
 * with the seller one still untouched.
 */
#include "features/customer/data/customer_applications_repository.h"

#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "features/auth/domain/app_user.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QNetworkCookieJar>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

// The demo applications as the two forms send them, signed in as the demo customer.
class DemoApplicationsTest : public ::testing::Test {
protected:
  DemoApplicationsTest() {
    test::installDemoData(m_service);
    // An ASSERT cannot be used in a constructor, so a failed start is recorded and the body goes
    // on.
    EXPECT_TRUE(m_service.start());
    m_http = test::makeDemoCustomerClient(m_service);
  }
  // Asks the service anew on each call, so the flags reflect what it stored and not what the
  // client remembers.
  AppUser currentUser() { return AppUser::fromJson(runTask(m_http->get(QStringLiteral("/user"))).data); }

  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
};

TEST_F(DemoApplicationsTest, ARefusedPhoneNamesItsFieldAndAnAcceptedApplicationIsPendingAfterwards) {
  const PickedFile document{"doc.jpg", {}, QByteArray("\xFF\xD8 picture")};
  CustomerApplicationsRepository applications(*m_http);
  SellerApplication store;
  store.storeName = "Mona Bakes";
  store.phone = "01000000000";
  store.nationalIdImage = store.profileImage = store.placeImage = document;
  // A try block, unlike EXPECT_THROW, gives access to the status and the body of the refusal; the
  // explicit failure covers the case where nothing is thrown.
  try {
    runTask(applications.applySeller(store));
    ADD_FAILURE() << "the demo phone is refused";
  } catch (const ApiException& refused) {
    EXPECT_EQ(refused.statusCode(), 422);
    EXPECT_TRUE(refused.response()->data["errors"].contains("phone"));
  }
  EXPECT_FALSE(currentUser().isSellerApplicationPending());

  DeliveryApplication delivery;
  delivery.fullName = "Mona Adel";
  delivery.phone = "01112345678";
  delivery.nationalIdImage = delivery.profileImage = delivery.vehicleLicenseImage = document;
  // A missing value is turned into an empty text, so both count as a failure.
  EXPECT_FALSE(runTask(applications.applyDelivery(delivery)).value_or("").isEmpty());
  const AppUser user = currentUser();
  EXPECT_TRUE(user.isDeliveryApplicationPending());
  EXPECT_FALSE(user.isSellerApplicationPending());
}

}  // namespace
}  // namespace kivo
