// The demo administrator's sellers and governorate administrators, as the service side answers:
// the sellers list is the sellers', its unassigned filter the delivery offices' store picker, and
// every governorate administrator of the list has an oversight record with the list's figures.

#include "core/network/api_exceptions.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

class DemoAdminPeople : public ::testing::Test {
protected:
  DemoAdminPeople() {
    EXPECT_TRUE(m_service.start());
    installDemoData(m_service);
    m_http = makeDemoSignedInClient(m_service, kDemoAdminEmail);
  }

  Json get(const QString& path, QueryParams query = {}) {
    RequestOptions options;
    options.query = std::move(query);
    return runTask(m_http->get(path, options)).data;
  }
  // The status of GET `path`.
  int statusOf(const QString& path) {
    try {
      return runTask(m_http->get(path)).statusCode;
    } catch (const ApiException& refused) {
      return refused.statusCode();
    }
  }
  static QStringList ids(const Json& rows) {
    QStringList out;
    for (const Json& row : rows) out << QString::fromStdString(row["id"].is_string() ? row["id"].get<std::string>() : row["id"].dump());
    return out;
  }

  FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
};

TEST_F(DemoAdminPeople, TheSellersListHoldsTheSellersAndTheStorePickerOnlyThoseOfNoOffice) {
  const Json page = get("/admin/sellers", {{"page", "1"}, {"per_page", "30"}});
  EXPECT_EQ(page["pagination"]["total"], 35);
  ASSERT_EQ(page["sellers"].size(), 30u);
  EXPECT_EQ(page["sellers"][0]["id"], "SLR-101");
  EXPECT_EQ(page["sellers"][0]["name"], "Karim Adel");
  EXPECT_EQ(page["sellers"][0]["status"], "Active");
  EXPECT_EQ(page["sellers"][3]["status"], "Blocked") << "the seller of the hidden store ST-104";
  EXPECT_EQ(page["sellers"][14]["name"], "Laila Farouk") << "a seller beyond the fourteen stores the offices link";

  // The picker opens on the sellers whose store no office links (the Dokki office links two; Cairo
  // Express links stores of its own); the digits of a row's id are the offices' seller id.
  const Json unassigned = get("/admin/sellers", {{"page", "1"}, {"per_page", "12"}, {"unassigned_delivery_office", "true"}});
  EXPECT_EQ(unassigned["pagination"]["total"], 33);
  EXPECT_EQ(ids(unassigned["sellers"]).mid(0, 4), (QStringList{"SLR-101", "SLR-102", "SLR-104", "SLR-105"}));
  EXPECT_EQ(unassigned["sellers"][2]["storeName"], "Delta Electronics");
  // A search drops the filter, so a linked store is found too.
  EXPECT_EQ(ids(get("/admin/sellers", {{"page", "1"}, {"per_page", "12"}, {"search", "nile"}})["sellers"]), QStringList{"SLR-101"});

  // A seller beyond the fourteen is linked as its row tells, and leaves the picker.
  const HttpResponse linked = runTask(m_http->post("/admin/delivery-offices/9/stores", Json{{"seller_id", 115}}));
  EXPECT_EQ(linked.data["store"]["store_name"], "Farouk Butchery");
  EXPECT_EQ(linked.data["store"]["seller_name"], "Laila Farouk");
  EXPECT_EQ(get("/admin/delivery-offices/9")["stores"][0]["store_name"], "Farouk Butchery");
  const Json after = get("/admin/sellers", {{"page", "1"}, {"per_page", "50"}, {"unassigned_delivery_office", "true"}});
  EXPECT_EQ(after["pagination"]["total"], 32);
  EXPECT_FALSE(ids(after["sellers"]).contains("SLR-115"));
  EXPECT_EQ(statusOf("/admin/sellers/SLR-115"), 200);
}

TEST_F(DemoAdminPeople, EveryListedGovernorateAdministratorHasAnOversightRecordWithTheListsFigures) {
  const Json admins = get("/admin/governorate-admins")["admins"];
  ASSERT_EQ(ids(admins), (QStringList{"3101", "3102", "4404", "4402"}));
  for (const Json& row : admins) {
    const QString id = QString::number(row["id"].get<std::int64_t>());
    SCOPED_TRACE(id.toStdString());
    const Json record = get("/admin/governorate-admins/" + id + "/oversight");
    EXPECT_EQ(record["admin"]["email"], row["email"]);
    EXPECT_EQ(record["admin"]["governorate_name"], row["governorate_name"]);
    EXPECT_EQ(record["admin"]["is_blocked"], row["is_blocked"]);
    EXPECT_EQ(record["orders_stats"]["total_orders"], row["total_orders"]);
    EXPECT_EQ(record["orders_stats"]["delivered_orders"], row["delivered_orders"]);
    EXPECT_EQ(record["financials"]["total_revenue"], row["total_collected_revenue"]);
    EXPECT_EQ(record["financials"]["platform_commission"], row["platform_commission"]);
    EXPECT_EQ(record["stores_stats"]["total_stores"], row["stores_count"]);
    EXPECT_GT(row["total_orders"].get<std::int64_t>(), 0);
    EXPECT_FALSE(record["stores_list"].empty());
    EXPECT_FALSE(record["delivery_drivers_list"].empty());
  }
  EXPECT_EQ(admins[0]["email"], "gov.cairo@demo.kivo");
  EXPECT_EQ(get("/admin/governorate-admins/3101/oversight")["admin"]["created_at"], "2026-02-10 09:30") << "when it took Cairo";
  EXPECT_EQ(admins[1]["email"], "gov.giza@demo.kivo");
  EXPECT_EQ(admins[1]["is_blocked"], true);
  EXPECT_EQ(statusOf("/admin/governorate-admins/4401/oversight"), 404) << "a staff manager, no governorate administrator";

  // Blocking Cairo's shows on the list and on the record.
  EXPECT_EQ(runTask(m_http->post("/admin/governorate-admins/3101/toggle-block")).data["is_blocked"], true);
  EXPECT_EQ(get("/admin/governorate-admins")["admins"][0]["is_blocked"], true);
  EXPECT_EQ(get("/admin/governorate-admins/3101/oversight")["admin"]["is_blocked"], true);
}

}  // namespace
}  // namespace kivo::test
