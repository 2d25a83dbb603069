// The governorate-administrator oversight over the fake service and the manual clock: its load
// states, the block switch and what the eight tabs make of a record.

#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/governorate_oversight_screen.h"
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/oversight_money_tabs.h"
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/oversight_people_tabs.h"
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/oversight_pieces.h"

#include "core/network/kivo_http_client.h"
#include "core/widgets/kivo_maintenance_card.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_sync_hint_banner.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

QDialog* oversightDialog() {
  // Takes whichever visible dialog comes first, without checking its name, so a test may have just
  // one open at a time. Hidden ones are skipped because a closed dialog can exist until its
  // deletion is processed.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

// The text without the direction isolates the page puts around addresses and names.
QString oversightPlain(QString text) {
  // Removes U+2066, which opens a left-to-right isolate, and U+2069, which closes it. Both are
  // invisible, yet they would make a comparison with plain text fail.
  text.remove(QChar(0x2066));
  text.remove(QChar(0x2069));
  return text;
}

// Holds just what the tests read, so figures not given here fall back to the record's defaults.
// The name is a parameter because a changed name is how a test sees that a newer record has
// replaced the old one.
Json oversightRecord(const char* name, bool blocked) {
  return Json{{"admin", {{"id", 31}, {"name", name}, {"email", "gov@demo.kivo"}, {"is_blocked", blocked},
                         {"governorate_name", "الجيزة"}, {"created_at", "2026-02-10 09:30"}}},
              {"orders_stats", {{"total_orders", 12}}},
              {"captains_stats", {{"total_captains", 4}}}};
}

// Leaves the routes to each test, since the order and kind of answers is what is being tested. The
// service and the screen share the manual clock, so both delayed answers and retries wait for
// advance().
class GovernorateOversightTest : public ::testing::Test {
protected:
  GovernorateOversightTest() {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
  }
  // Closes a dialog left behind by a test that stopped early, then the window, and runs the event
  // loop while the service and the clock still exist.
  ~GovernorateOversightTest() override {
    if (QDialog* dialog = oversightDialog()) dialog->reject();
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // Returns at once without waiting for the load, because tests also look at the page before its
  // first answer. The summary is optional: with it the subtitle can name the administrator before
  // a record arrives.
  GovernorateAdminOversightScreen* open(std::int64_t id, std::optional<GovernorateAdminSummaryItem> summary = std::nullopt) {
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    auto* screen = new GovernorateAdminOversightScreen({id, std::move(summary)}, deps, m_window.get());
    layout->addWidget(screen);
    m_window->resize(1280, 900);
    m_window->show();
    return screen;
  }
  template <typename T = QWidget>
  T* shown(const char* name) const {
    // Goes through all matches instead of taking the first, because a widget being replaced can
    // exist beside its successor under the same name. Just a visible one counts, and null means
    // that none is on screen.
    for (T* widget : m_window->findChildren<T*>(QString::fromLatin1(name))) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  // A text of the header on screen ("" while none is); a rebuilt header shows on the next turn.
  QString headerText(const char* name) const {
    QWidget* header = shown("oversightHeader");
    QLabel* label = header ? header->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    return label ? label->text() : QString();
  }
  // The header's block button, once the header is on screen.
  QPushButton* blockButton() const {
    QWidget* header = shown("oversightHeader");
    return header ? header->findChild<QPushButton*>(QStringLiteral("oversightBlockButton")) : nullptr;
  }
  QString snack() const {
    KivoSnackBar* bar = KivoSnackBar::current(m_window.get());
    return bar ? bar->findChild<QLabel*>()->text() : QString();
  }
  // Counts oversight requests per administrator. This tells a silent reload from none even when
  // the answer would look the same.
  qsizetype loads(std::int64_t id) const {
    return m_service.requestsTo("GET", QStringLiteral("/api/admin/governorate-admins/%1/oversight").arg(id)).size();
  }

  // The window is declared last and so is destroyed before the client, the service and the clock
  // its screen works with.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<QWidget> m_window;
};

TEST_F(GovernorateOversightTest, AFailedFirstLoadRetriesEveryTwelveSecondsAndALaterFailureKeepsTheRecord) {
  // Five answers are used up in order: two failures before there is a record, the first record, a
  // failure while it is shown, and a record with a new name. One load too many would shift all
  // that follow.
  m_service.onSequence("GET", QStringLiteral("/api/admin/governorate-admins/31/oversight"),
                       {FakeResponse::json(500, Json{{"message", "down"}}), FakeResponse::json(500, Json{{"message", "down"}}),
                        FakeResponse::json(200, oversightRecord("Rana Fouad", false)), FakeResponse::json(503, Json::object()),
                        FakeResponse::json(200, oversightRecord("Rana F.", false))});
  GovernorateAdminOversightScreen* screen = open(31);
  EXPECT_EQ(screen->subtitle(), QStringLiteral("فحص ورقابة أداء مسؤول المحافظة"));
  QTRY_VERIFY(shown<KivoMaintenanceCard>("oversightMaintenance") != nullptr);
  EXPECT_EQ(loads(31), 1);
  EXPECT_EQ(shown("oversightHeader"), nullptr);
  // The retry comes 12 s after a failure: at 11 s the count must still be 1, and the next second
  // makes it 2.
  m_clock.advance(11s);
  QCoreApplication::processEvents();
  EXPECT_EQ(loads(31), 1);
  m_clock.advance(1s);
  QTRY_COMPARE(loads(31), 2);
  // The count rises as soon as the request reaches the service, before the page has handled the
  // answer. Waiting for the failed state makes sure the next 12 s are measured after the second
  // failure has landed.
  QTRY_VERIFY(screen->loadState() == GovernorateAdminOversightScreen::LoadState::failed);
  EXPECT_NE(shown<KivoMaintenanceCard>("oversightMaintenance"), nullptr) << "no record yet: still the card";
  m_clock.advance(12s);
  QTRY_VERIFY(shown("oversightHeader") != nullptr);
  QTRY_COMPARE(headerText("oversightAdminName"), QStringLiteral("Rana Fouad"));
  EXPECT_EQ(shown("oversightMaintenance"), nullptr);
  EXPECT_EQ(shown("oversightSyncBanner"), nullptr);
  // Thirty seconds would hold two more retries of 12 s, so an unchanged count of 3 shows that the
  // retrying stopped with the first record.
  m_clock.advance(30s);
  QCoreApplication::processEvents();
  EXPECT_EQ(loads(31), 3) << "with a record nothing reloads by itself";

  screen->setCurrentTab(3);
  // This load gets the 503. With a record in hand the page keeps its header and adds the banner,
  // where the earlier failures had shown the full card.
  QTest::mouseClick(shown<QAbstractButton>("oversightRefresh"), Qt::LeftButton);
  QTRY_VERIFY(shown("oversightSyncBanner") != nullptr);
  QTRY_COMPARE(headerText("oversightAdminName"), QStringLiteral("Rana Fouad"));
  EXPECT_EQ(screen->lastRecord()->admin.name, QStringLiteral("Rana Fouad"));
  // The F5 key reloads just as the button does. It receives the fifth answer, whose different name
  // proves that the record was replaced, and the banner goes with it.
  QTest::keyClick(screen, Qt::Key_F5);
  QTRY_COMPARE(headerText("oversightAdminName"), QStringLiteral("Rana F."));
  EXPECT_EQ(shown("oversightSyncBanner"), nullptr);
  EXPECT_EQ(screen->currentTab(), 3) << "the tab survives reloads";
}

TEST_F(GovernorateOversightTest, TheBlockSwitchReportsWhatTheServiceAnsweredThenReloads) {
  m_service.on("GET", QStringLiteral("/api/admin/governorate-admins/31/oversight"),
               FakeResponse::json(200, oversightRecord("Rana Fouad", false)));
  // The list row that led to this page. Its name and governorate fill the subtitle at once, which
  // is why the check right after open() does not wait.
  GovernorateAdminSummaryItem row;
  row.name = QStringLiteral("Rana Fouad");
  row.governorateName = QStringLiteral("الجيزة");
  GovernorateAdminOversightScreen* screen = open(31, row);
  EXPECT_EQ(screen->subtitle(), QStringLiteral("Rana Fouad • محافظة الجيزة"));
  QTRY_VERIFY(blockButton() != nullptr);
  EXPECT_EQ(blockButton()->text(), QStringLiteral("حظر الحساب"));
  EXPECT_EQ(headerText("oversightAdminStatus"), QStringLiteral("نشط"));

  QTest::mouseClick(blockButton(), Qt::LeftButton);
  QTRY_VERIFY(oversightDialog() != nullptr);
  EXPECT_EQ(oversightDialog()->findChild<QLabel*>(QStringLiteral("governorateAdminBlockConfirmMessage"))->text(),
            QStringLiteral("هل أنت متأكد من حظر أدمن المحافظة \"Rana Fouad\"؟ لن يتمكن من تسجيل الدخول أو اتخاذ أي إجراءات."));
  // Turning the question down must send nothing. The route for the switch is not even registered
  // yet, and the recorded requests are checked to be empty.
  oversightDialog()->reject();
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_service.requestsTo("POST", QStringLiteral("/api/admin/governorate-admins/31/toggle-block")).isEmpty());

  // The service says the account is active: the text follows it, not what was asked.
  m_service.on("POST", QStringLiteral("/api/admin/governorate-admins/31/toggle-block"),
               FakeResponse::json(200, Json{{"is_blocked", false}}).withDelay(1s));
  QTest::mouseClick(blockButton(), Qt::LeftButton);
  QTRY_VERIFY(oversightDialog() != nullptr);
  QTest::mouseClick(oversightDialog()->findChild<QPushButton*>(QStringLiteral("governorateAdminBlockConfirmOk")), Qt::LeftButton);
  QTRY_VERIFY(screen->isTogglingBlock());
  // The answer is held for 1 s of the manual clock, so the page stays in its busy state until the
  // test moves on. The button is looked up anew each time, because a rebuilt header brings a new
  // button.
  QTRY_VERIFY(blockButton() && blockButton()->findChild<QWidget*>(QStringLiteral("oversightBlockProgress")));
  EXPECT_FALSE(blockButton()->isEnabled());
  QTRY_COMPARE(m_service.requestsTo("POST", QStringLiteral("/api/admin/governorate-admins/31/toggle-block")).size(), qsizetype(1));
  m_clock.advance(1s);
  // The account was active and the request was to block it, yet the message speaks of activation,
  // because the answer said is_blocked false.
  QTRY_COMPARE(snack(), QStringLiteral("تم إلغاء الحظر وتفعيل حساب \"Rana Fouad\" بنجاح"));
  QTRY_VERIFY(!screen->isTogglingBlock());
  // One load from opening and one after the switch. The page shows the state from the fresh record
  // instead of changing the old one in place.
  EXPECT_EQ(loads(31), 2);
  QTRY_VERIFY(blockButton() && blockButton()->isEnabled());

  // The same path through the dialog, now with a failing answer: the general message appears and
  // the load count stays at 2.
  m_service.on("POST", QStringLiteral("/api/admin/governorate-admins/31/toggle-block"), FakeResponse::json(500, Json::object()));
  QTest::mouseClick(blockButton(), Qt::LeftButton);
  QTRY_VERIFY(oversightDialog() != nullptr);
  QTest::mouseClick(oversightDialog()->findChild<QPushButton*>(QStringLiteral("governorateAdminBlockConfirmOk")), Qt::LeftButton);
  const QString failed = QStringLiteral("جاري العمل على معالجة المشكلة وتحديث البيانات، يرجى المحاولة بعد قليل.");
  QTRY_COMPARE(snack(), failed);
  EXPECT_EQ(loads(31), 2) << "a failure reloads nothing";
  // Checks on both sides of the message's lifetime: still there after 3.9 s, gone by 4.1 s.
  m_clock.advance(3900ms);
  EXPECT_EQ(snack(), failed);
  m_clock.advance(200ms);
  QTRY_COMPARE(snack(), QString());
}

TEST_F(GovernorateOversightTest, AnAdministratorTheServiceDoesNotKnowShowsZerosAndNoBlockSwitch) {
  // No route is registered for id 9, so the service has no record to give. The page then shows a
  // fallback record, marked by fromFallback, without the card or the banner of a failed load.
  GovernorateAdminOversightScreen* screen = open(9);
  QTRY_VERIFY(blockButton() != nullptr);
  EXPECT_FALSE(blockButton()->isEnabled()) << "its block state is unknown";
  EXPECT_TRUE(screen->lastRecord()->fromFallback);
  EXPECT_EQ(shown("oversightSyncBanner"), nullptr);
  const QStringList labels = GovernorateAdminOversightScreen::tabLabels(*screen->lastRecord());
  // Starts at 1 because the first tab is not expected to carry a count; the others must end in a
  // zero.
  for (int tab = 1; tab < GovernorateAdminOversightScreen::kTabCount; ++tab) EXPECT_TRUE(labels[tab].endsWith(" (0)")) << tab;
  QStringList values;
  for (OversightKpiCard* card : m_window->findChildren<OversightKpiCard*>()) values << card->value();
  // Five amounts have two decimals and the sixth has one. The same difference shows with real
  // figures in the tab test, where 1234.5 reads 1,234.50 and 312.46 reads 312.5.
  EXPECT_EQ(values, (QStringList{"ج.م 0.00", "ج.م 0.00", "ج.م 0.00", "ج.م 0.00", "ج.م 0.00", "ج.م 0.0"}));
  EXPECT_NE(m_window->findChild<QLabel*>(QStringLiteral("oversightOrdersTableEmpty")), nullptr);
}

TEST(OversightTabsTest, FiguresAndRowsReadAsTheTabsShowThem) {
  // Left incomplete on purpose: the missing status, provider, office code and totals are what the
  // defaults below are checked against.
  const Json json = Json::parse(R"({
    "financials": {"total_revenue": 1234.5, "avg_order_value": 312.46},
    "orders_stats": {"total_orders": 7, "success_rate": 100},
    "recent_orders": [{"id": 5, "total_amount": 12345.67, "status": "on_way"}, {"id": 6, "payment_method": "card"}],
    "stores_list": [{"store_name": "A", "commission_percent": 0.125}, {"store_name": "B"}],
    "topups_stats": {"total_topup_amount": 18540},
    "recent_topups": [{"id": 1, "provider": "", "status": "approved"}, {"id": 2, "provider": "instapay", "status": "paid"}],
    "delivery_offices": [{"name": "Cairo Express", "drivers_count": 3, "stores_count": 2, "commission_rate": 10}],
    "captains_stats": {"approved_captains": 2},
    "rides_stats": {"total_commission": 1250.5},
    "delivery_drivers_stats": {"online_drivers": 1},
    "delivery_drivers_list": [{"name": "a"}, {"name": "b"}, {"name": "c"}]
  })");
  const GovernorateAdminOversightData record = GovernorateAdminOversightData::fromJson(json);
  const QStringList labels = GovernorateAdminOversightScreen::tabLabels(record);
  // The orders label uses the total of 7 from the statistics, not the two orders listed. The
  // drivers have no total, so their label counts the three listed.
  EXPECT_EQ(labels[1], QStringLiteral("الطلبات (7)"));
  // Two approved captains are present, but the label reads total_captains alone and shows 0
  // without it.
  EXPECT_EQ(labels[6], QStringLiteral("المشاوير والكباتن (0)")) << "no total_captains";
  EXPECT_EQ(labels[7], QStringLiteral("مناديب التوصيل (3)"));

  OversightFinancialsTab money(record.financials, record.ordersStats);
  const QList<OversightKpiCard*> cards = money.findChildren<OversightKpiCard*>();
  ASSERT_EQ(cards.size(), 6);
  EXPECT_EQ(cards[0]->value(), QStringLiteral("ج.م 1,234.50"));
  // The average is rounded to one decimal, 312.46 to 312.5, and a success rate of 100 is written
  // 100.0%.
  EXPECT_EQ(cards[5]->value(), QStringLiteral("ج.م 312.5"));
  EXPECT_EQ(cards[5]->caption(), QStringLiteral("نسبة نجاح التسليم: 100.0%"));

  OversightOrdersTab orders(record.ordersStats, record.recentOrders);
  auto* ordersTable = orders.findChild<admin::AdminDataTable*>(QStringLiteral("oversightOrdersTable"));
  ASSERT_NE(ordersTable, nullptr);
  const auto cell = [](admin::AdminDataTable* table, int row, int column) {
    // Works for cells that are a plain label. Status cells hold a badge or a wrapper and need
    // their own cast or lookup, as the checks on columns 8 and 6 do.
    return qobject_cast<QLabel*>(table->cellAt(row, column))->text();
  };
  EXPECT_EQ(cell(ordersTable, 0, 4), QStringLiteral("12345.7 ج.م")) << "table amounts are not grouped";
  EXPECT_EQ(qobject_cast<OversightOrderStatusBadge*>(ordersTable->cellAt(0, 8))->text(), QStringLiteral("في الطريق"));
  // The second order has no status and shows the code "pending" itself, while the known code
  // on_way above is translated.
  EXPECT_EQ(qobject_cast<OversightOrderStatusBadge*>(ordersTable->cellAt(1, 8))->text(), QStringLiteral("pending"));
  EXPECT_EQ(OversightOrderStatusBadge::hueFor(QStringLiteral("Delivered")), oversight::Hue::grey800) << "codes compare exactly";
  // The first order names no payment method and reads as cash; the second shows the code it was
  // given unchanged.
  EXPECT_EQ(cell(ordersTable, 0, 7), QStringLiteral("كاش"));
  EXPECT_EQ(cell(ordersTable, 1, 7), QStringLiteral("card"));

  OversightStoresTab stores(record.storesStats, record.storesList);
  auto* storesTable = stores.findChild<admin::AdminDataTable*>(QStringLiteral("oversightStoresTable"));
  // A store's commission arrives as a fraction and is multiplied by 100: 0.125 becomes 12.5%. A
  // store without one shows 0.0%.
  EXPECT_EQ(cell(storesTable, 0, 5), QStringLiteral("12.5%"));
  EXPECT_EQ(cell(storesTable, 1, 5), QStringLiteral("0.0%"));

  OversightTopupsTab topups(record.topupsStats, record.recentTopups);
  // This total is grouped but has no decimals, unlike the amounts on the financial cards.
  EXPECT_EQ(topups.findChildren<OversightMiniBadge*>().first()->value(), QStringLiteral("ج.م 18,540"));
  auto* topupsTable = topups.findChild<admin::AdminDataTable*>(QStringLiteral("oversightTopupsTable"));
  // An empty provider falls back to the general transfer or cash text. In the status column "paid"
  // alone counts as paid, and "approved" still reads as pending.
  EXPECT_EQ(cell(topupsTable, 0, 5), QStringLiteral("تحويل / كاش"));
  EXPECT_EQ(topupsTable->cellAt(0, 6)->findChild<QLabel*>()->text(), QStringLiteral("معلق")) << "approved is not paid";
  EXPECT_EQ(topupsTable->cellAt(1, 6)->findChild<QLabel*>()->text(), QStringLiteral("تم الدفع والشحن"));

  // The office has no code in the JSON, so its line says N/A. Its commission rate is already a
  // percentage: 10 reads 10.0% and is not multiplied as a store's fraction is.
  GovernorateAdminOfficeItem noCode = record.deliveryOffices.front();
  EXPECT_EQ(OversightDeliveryOfficesTab::officeLine(noCode),
            QStringLiteral("كود المكتب: N/A • عدد المناديب والسائقين: 3 • المتاجر المسندة: 2 • نسبة العمولة: 10.0%"));

  OversightRidesTab rides(record.ridesStats, record.captainsStats, record.rideInvoicesStats, record.captainsList, record.recentRides);
  QStringList rideValues;
  for (QLabel* value : rides.findChildren<QLabel*>(QStringLiteral("oversightStatValue"))) rideValues << value->text();
  // The seven figures in page order. Just the commission and the approved captains are given; the
  // rest are zeros. The commission keeps its own decimal without grouping, and a missing amount
  // shows a bare 0 with the currency.
  EXPECT_EQ(rideValues, (QStringList{"0", "0", "0", "1250.5 ج.م", "2", "0", "0 ج.م"}));
  EXPECT_EQ(rides.findChild<QWidget*>(QStringLiteral("oversightCaptains")), nullptr) << "empty lists show no card";

  OversightDeliveryDriversTab drivers(record.deliveryDriversStats, record.deliveryDriversList);
  EXPECT_EQ(drivers.findChildren<QLabel*>(QStringLiteral("oversightStatValue")).first()->text(), QStringLiteral("3"))
      << "the drivers listed stand in for a missing total";
  // The driver has nothing but a name, so the brackets after it stay empty. The direction isolates
  // are removed first because they would break the comparison.
  EXPECT_EQ(oversightPlain(drivers.findChildren<QLabel*>(QStringLiteral("oversightDenseRowTitle")).first()->text()),
            QStringLiteral("a ()"));
}

TEST(OversightTabsTest, ActivityEntriesPickTheirIconAndOpenTheirDetails) {
  using Icon = OversightActivityTab::EntryIcon;
  const auto entry = [](const char* action, const char* type) {
    GovernorateAdminAuditItem item;
    item.action = QString::fromLatin1(action);
    item.entityType = QString::fromLatin1(type);
    return item;
  };
  // The pairs are chosen so that action and entity pull apart. Assigning a role gives the person
  // icon even on an office, an update of the office gives the office icon, and "Office" with a
  // capital falls through to the general one.
  const struct {
    GovernorateAdminAuditItem item;
    Icon icon;
  } icons[] = {
      {entry("created", "seller"), Icon::person},
      {entry("assign_user_role", "delivery_office"), Icon::person},
      {entry("updated", "delivery_office"), Icon::office},
      {entry("updated", "Office"), Icon::tap},
      {entry("toggled", "store"), Icon::tap},
  };
  for (const auto& row : icons) EXPECT_EQ(OversightActivityTab::iconFor(row.item), row.icon) << row.item.entityType.toStdString();

  EXPECT_EQ(OversightActivityTab(std::vector<GovernorateAdminAuditItem>(), 5)
                .findChild<QWidget*>(QStringLiteral("oversightActivityUsersAdded")),
            nullptr)
      << "no entries: only the empty message";

  GovernorateAdminAuditItem detailed = entry("updated", "store");
  detailed.summary = QStringLiteral("Paused the store");
  // Details are what make an entry open a dialog. The keys are written with "reason" before
  // "days", which is not alphabetical, so the text checked below also shows that their order is
  // kept.
  detailed.details = Json{{"reason", "stock"}, {"days", 2}};
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  // Two entries that differ in having details, at positions 0 and 1. The 5 is the number of users
  // added, a separate figure that does not follow from the list's length.
  auto* tab = new OversightActivityTab({entry("toggled", "store"), detailed}, 5, &window);
  layout->addWidget(tab);
  window.show();
  EXPECT_EQ(tab->findChild<QLabel*>(QStringLiteral("oversightActivityUsersAdded"))->text(), QStringLiteral("5 حساب / متجر"));
  tab->openDetails(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(oversightDialog(), nullptr) << "an entry without details opens nothing";
  tab->openDetails(1);
  QTRY_VERIFY(oversightDialog() != nullptr);
  // The dialog shows the details as JSON indented by two spaces, one key per line, with the number
  // left unquoted.
  EXPECT_EQ(oversightDialog()->findChild<QPlainTextEdit*>(QStringLiteral("oversightActivityDetailsText"))->toPlainText(),
            QStringLiteral("{\n  \"reason\": \"stock\",\n  \"days\": 2\n}"));
  QTest::mouseClick(oversightDialog()->findChild<QPushButton*>(QStringLiteral("oversightActivityDetailsClose")), Qt::LeftButton);
  QTRY_VERIFY(oversightDialog() == nullptr);
}

}  // namespace
}  // namespace kivo
