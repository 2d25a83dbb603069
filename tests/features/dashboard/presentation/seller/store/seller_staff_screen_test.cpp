/*
 * These tests check the store staff screen at three levels: the free functions that filter, edit
 * and format staff records, the mounted screen, and its add dialog. The fixture's open() registers
 * the staff list response, mounts the screen as a chosen user and waits until the body is drawn;
 * each screen test then adds the responses for its own actions. Clicks go through real widgets,
 * and results are read from three places: the requests the fake service recorded, the screen's
 * staff list and the widgets shown. Most screen tests rely on the list being fetched once, with
 * later answers patched into it.
 */
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/screens/seller/store/seller_staff_screen.h"
#include "features/dashboard/presentation/seller/seller_desk_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimeZone>

namespace kivo {
namespace {

using test::FakeResponse;

SellerStaffMember staffMember(const char* id, const char* name, const char* email, const char* phone, bool active) {
  SellerStaffMember member;
  member.id = QString::fromLatin1(id);
  member.fullName = QString::fromUtf8(name);
  member.email = QString::fromLatin1(email);
  member.phone = QString::fromLatin1(phone);
  member.isActive = active;
  return member;
}

// Query and status must both match. The query is trimmed, ignores case and may cross field
// borders: "hamed sara@" runs from the end of the name into the email, and "x.eg 01" from the
// email into the phone, which drops Omar because his phone is empty.
TEST(SellerStaffRules, SearchJoinsNameEmailAndPhoneAndTheFilterKeepsTheStatus) {
  const std::vector<SellerStaffMember> staff = {staffMember("1", "Sara Hamed", "sara@x.eg", "0101", true),
                                                staffMember("2", "Omar", "omar@x.eg", "", false),
                                                staffMember("3", "Mona Adel", "mona@x.eg", "0122", true)};
  struct Case {
    const char* query;
    const char* status;
    std::vector<const char*> ids;
  };
  const Case cases[] = {
      {"", "all", {"1", "2", "3"}},        {"", "active", {"1", "3"}},      {"", "suspended", {"2"}},
      {"hamed sara@", "all", {"1"}},       {"  MONA ", "all", {"3"}},       {"x.eg 01", "all", {"1", "3"}},
      {"omar@x.eg ", "all", {"2"}},        {"sara", "suspended", {}},       {"omar ", "all", {"2"}},
  };
  for (const Case& c : cases) {
    const std::vector<SellerStaffMember> kept = seller::filterStaff(staff, QString::fromLatin1(c.query), QString::fromLatin1(c.status));
    QStringList got;
    for (const SellerStaffMember& member : kept) got << member.id;
    QStringList want;
    for (const char* id : c.ids) want << QString::fromLatin1(id);
    EXPECT_EQ(got, want) << c.query << " / " << c.status;
  }

  std::vector<SellerStaffMember> list = staff;
  // A second record with id "2" makes four entries. The upsert of "3" replaces the one at index 2
  // and the upsert of "9" appends at index 4, giving five; removing "2" then takes out both
  // duplicates and leaves three.
  list.push_back(staffMember("2", "Omar again", "o@x.eg", "", true));
  seller::upsertStaffMember(list, staffMember("3", "Mona Changed", "mona@x.eg", "", true));
  seller::upsertStaffMember(list, staffMember("9", "New", "n@x.eg", "", true));
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[2].fullName, "Mona Changed");
  EXPECT_EQ(list[4].id, "9");
  seller::removeStaffMember(list, QStringLiteral("2"));
  EXPECT_EQ(list.size(), 3u);

  const QDateTime moment(QDate(2026, 1, 5), QTime(13, 4), Qt::UTC);
  // Only the date and the suffix are compared, so the hour shown is not pinned. The flag picks the
  // Arabic form: day first with slashes, and an Arabic text when there is no date.
  const QString local = seller::formatStaffDate(moment, false);
  EXPECT_TRUE(local.startsWith("Jan 5, 2026 - ")) << local.toStdString();
  EXPECT_TRUE(local.endsWith(" PM")) << local.toStdString();
  EXPECT_TRUE(seller::formatStaffDate(moment, true).startsWith("05/01/2026 - "));
  EXPECT_EQ(seller::formatStaffDate(std::nullopt, true), "غير متاح");
  EXPECT_EQ(seller::formatStaffDate(std::nullopt, false), "N/A");
}

// The email is built from the name and the phone is an empty string. Without a permissions
// argument the member is sent with an empty object, which stands for no grants.
Json staffJson(int id, const char* name, bool active, Json permissions = Json::object()) {
  return Json{{"id", id}, {"full_name", name}, {"email", std::string(name) + "@demo.kivo"}, {"phone", ""}, {"is_active", active},
              {"permissions", std::move(permissions)}};
}

// Adds the staff screen to the shared screen fixture, whose fake service, HTTP client and clock
// are handed to the screen as dependencies.
class SellerStaff : public test::CatalogueScreenTest {
protected:
  // The response has to be registered before the screen is shown, because showing it starts the
  // load. The wait asks for exactly one GET as well as the loaded phase, which later lets tests
  // prove that nothing was reloaded.
  void open(Json staff, AppUser user = test::deskOwner()) {
    m_service.on("GET", "/api/seller/staff", FakeResponse::json(200, Json{{"staff", std::move(staff)}}));
    SellerStaffScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    deps.currentUser = [user] { return std::optional<AppUser>(user); };
    m_screen = new SellerStaffScreen(std::move(deps));
    showScreen(m_screen);
    QTRY_VERIFY(m_service.requestsTo("GET", "/api/seller/staff").size() == 1 &&
                m_screen->phase() == SellerStaffScreen::Phase::loaded);
    QTRY_VERIFY(shown("sellerStaffBody") != nullptr);
  }
  // Searches inside one member's card, since the same permission key names a checkbox on every
  // card. Gives null when that card is not shown.
  QCheckBox* grant(const char* member, const char* key) const {
    QWidget* card = shown(QStringLiteral("sellerStaffMember_") + QString::fromLatin1(member));
    return card ? card->findChild<QCheckBox*>(QString::fromLatin1(key)) : nullptr;
  }
  SellerStaffScreen* m_screen = nullptr;
};

// open() still waits for the GET and the loaded phase here, so the response does contain Sara;
// what is tested is that a staff user with a grant gets the unavailable notice in place of the
// list and its controls.
TEST_F(SellerStaff, OnlyTheOwnerSeesTheList) {
  open(Json::array({staffJson(1, "Sara", true)}), test::deskStaff({{QStringLiteral("can_orders"), true}}));
  EXPECT_NE(shown("sellerStaffUnavailable"), nullptr);
  EXPECT_EQ(shown("sellerStaffAdd"), nullptr);
  EXPECT_EQ(shown("sellerStaffToolbar"), nullptr);
  EXPECT_EQ(shown("sellerStaffMember_1"), nullptr);
}

TEST_F(SellerStaff, AFailedPermissionSaveSaysSoAndShowsTheStoredFlagsAgain) {
  open(Json::array({staffJson(1, "Sara", true, Json{{"can_orders", true}})}));
  m_service.on("PATCH", "/api/seller/staff/1", FakeResponse::json(500, Json{{"message", "Could not save permissions."}}));
  grant("1", "can_pos")->click();
  // The click shows at once, before the server has answered. After the 500 the flag falls back to
  // the stored value, while can_orders, which was stored as true, keeps its tick.
  EXPECT_TRUE(m_screen->shownPermissions("1")->canPos);
  QTRY_VERIFY(!m_screen->savingPermissions("1"));
  EXPECT_EQ(snack(), "Could not save permissions.");
  EXPECT_FALSE(grant("1", "can_pos")->isChecked());
  EXPECT_TRUE(grant("1", "can_orders")->isChecked());
  EXPECT_FALSE(m_screen->shownPermissions("1")->canPos);
}

TEST_F(SellerStaff, TogglesDuringASaveGoAsOneCompleteSetAfterIt) {
  open(Json::array({staffJson(1, "Sara", true)}));
  // Ties response delays to the test clock, so the first PATCH stays in flight until the clock is
  // advanced and the next clicks surely land during the save.
  m_service.setTimeSource(&m_clock);
  m_service.on("PATCH", "/api/seller/staff/1", [](const test::RecordedRequest& request) {
    // Echoes the permissions it was sent as the stored ones, so the final state on screen shows
    // what the last request carried.
    Json stored = staffJson(1, "Sara", true, request.json().value_or(Json::object()));
    return FakeResponse::json(200, Json{{"staff", stored}}).withDelay(std::chrono::seconds(2));
  });
  grant("1", "can_pos")->click();
  QTRY_COMPARE(m_service.requestsTo("PATCH", "/api/seller/staff/1").size(), 1);
  grant("1", "can_finance")->click();
  grant("1", "can_exports")->click();
  // The boxes stay usable during a save; the two extra toggles are held back and the request count
  // remains at one.
  EXPECT_TRUE(grant("1", "can_finance")->isEnabled());
  EXPECT_EQ(m_service.requestsTo("PATCH", "/api/seller/staff/1").size(), 1);
  m_clock.advance(std::chrono::seconds(2));
  QTRY_COMPARE(m_service.requestsTo("PATCH", "/api/seller/staff/1").size(), 2);
  // The second body repeats can_pos from the first request along with the two later toggles, so it
  // is a full set and not a difference.
  const Json second = *m_service.requestsTo("PATCH", "/api/seller/staff/1").at(1).json();
  EXPECT_EQ(second["can_pos"], true);
  EXPECT_EQ(second["can_finance"], true);
  EXPECT_EQ(second["can_exports"], true);
  m_clock.advance(std::chrono::seconds(2));
  QTRY_VERIFY(!m_screen->savingPermissions("1"));
  // Two clicks made during the save led to one follow-up request, not two.
  EXPECT_EQ(m_service.requestsTo("PATCH", "/api/seller/staff/1").size(), 2);
  EXPECT_TRUE(m_screen->staff().front().permissions.canFinance);
  EXPECT_TRUE(grant("1", "can_exports")->isChecked());
  m_service.setTimeSource(nullptr);
}

TEST_F(SellerStaff, ChangesPatchTheListInPlaceWithoutReloading) {
  open(Json::array({staffJson(1, "Sara", true), staffJson(2, "Omar", false)}));
  EXPECT_EQ(shown<QLabel>("sellerStaffTotal")->text(), "Total staff: 2");

  m_service.on("POST", "/api/seller/staff/1/suspend", FakeResponse::json(200, Json{{"staff", staffJson(1, "Sara", false)}}));
  // The spy counts over the whole test: the successful suspend makes it 1 and the refused
  // reactivate makes it 2, so the signal is emitted for failures too.
  QSignalSpy finished(m_screen, &SellerStaffScreen::actionFinished);
  shown("sellerStaffMember_1")->findChild<QPushButton*>("sellerStaffToggleActive")->click();
  QTRY_COMPARE(finished.size(), 1);
  EXPECT_FALSE(m_screen->staff().front().isActive);
  EXPECT_EQ(shown("sellerStaffMember_1")->findChild<QPushButton*>("sellerStaffToggleActive")->text(), "Reactivate");

  m_service.on("POST", "/api/seller/staff/2/reactivate", FakeResponse::json(403, Json{{"message", "Not allowed."}}));
  shown("sellerStaffMember_2")->findChild<QPushButton*>("sellerStaffToggleActive")->click();
  QTRY_COMPARE(finished.size(), 2);
  EXPECT_EQ(snack(), "Not allowed.");
  EXPECT_FALSE(m_screen->staff().back().isActive);

  // Sara was suspended above and Omar's reactivation was refused, so both are inactive by now and
  // it is the search text that narrows the list to one.
  shown<QComboBox>("sellerStaffStatus")->setCurrentIndex(2);
  shown<QLineEdit>("sellerStaffSearch")->setText(QStringLiteral(" OMAR "));
  EXPECT_EQ(shown<QLabel>("sellerStaffVisible")->text(), "Visible: 1");
  EXPECT_NE(shown("sellerStaffMember_2"), nullptr);
  EXPECT_EQ(shown("sellerStaffMember_1"), nullptr);
  // Sara's card has to be back before its remove button can be found. The status filter stays set
  // and still lets her through.
  shown<QLineEdit>("sellerStaffSearch")->clear();

  m_service.on("DELETE", "/api/seller/staff/1", FakeResponse::json(200, Json{{"message", "ok"}}));
  shown("sellerStaffMember_1")->findChild<QPushButton*>("sellerStaffRemove")->click();
  EXPECT_EQ(confirmMessage(), "Remove staff member | Remove Sara from this store staff?");
  answerConfirm(false);
  // Declining must release the button again without any DELETE having been sent; the second round
  // confirms.
  QTRY_VERIFY(shown("sellerStaffMember_1")->findChild<QPushButton*>("sellerStaffRemove")->isEnabled());
  EXPECT_TRUE(m_service.requestsTo("DELETE", "/api/seller/staff/1").isEmpty());
  shown("sellerStaffMember_1")->findChild<QPushButton*>("sellerStaffRemove")->click();
  answerConfirm(true);
  QTRY_COMPARE(m_screen->staff().size(), 1u);
  EXPECT_EQ(m_screen->staff().front().id, "2");
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/staff").size(), 1);
}

TEST_F(SellerStaff, TheAddDialogStartsWithEveryGrantAndStaysOpenOnAFailure) {
  open(Json::array());
  EXPECT_TRUE(test::shownTexts(m_window.get()).contains("Add your first staff member to start managing store staff."));
  // The answers are used in order: the first save is refused with 422, the second succeeds.
  m_service.onSequence("POST", "/api/seller/staff",
                       {FakeResponse::json(422, Json{{"message", "This email is already on the store staff."}}),
                        FakeResponse::json(201, Json{{"staff", staffJson(7, "Hoda", true, Json{{"can_pos", true}})}})});
  shown<QPushButton>("sellerStaffAdd")->click();
  seller::SellerStaffAddDialog* dialog = nullptr;
  // The assignment sits inside the polled condition, so the lookup is repeated until the dialog
  // exists and is visible.
  QTRY_VERIFY((dialog = m_window->findChild<seller::SellerStaffAddDialog*>()) != nullptr && dialog->isVisible());
  const QList<QCheckBox*> grants = dialog->findChildren<QCheckBox*>();
  ASSERT_EQ(grants.size(), 17);
  for (QCheckBox* box : grants) EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
  dialog->findChild<QCheckBox*>("can_exports")->click();
  dialog->findChild<QLineEdit*>("sellerStaffName")->setText(QStringLiteral(" Hoda "));
  dialog->findChild<QLineEdit*>("sellerStaffEmail")->setText(QStringLiteral("hoda@demo.kivo"));
  dialog->findChild<QLineEdit*>("sellerStaffPassword")->setText(QStringLiteral(" pass word "));
  dialog->findChild<QPushButton*>("sellerStaffAddSave")->click();
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/seller/staff").size(), 1);
  // The message is looked up on the dialog itself, which must remain open so the typed values
  // survive for the retry.
  QTRY_VERIFY(KivoSnackBar::current(dialog) && KivoSnackBar::current(dialog)->message() == "This email is already on the store staff.");
  EXPECT_TRUE(dialog->isVisible());
  const Json sent = *m_service.requestsTo("POST", "/api/seller/staff").front().json();
  // The name is trimmed but the password is sent exactly as typed, spaces included. A phone left
  // blank goes out as null, not as an empty string.
  EXPECT_EQ(sent["full_name"], "Hoda");
  EXPECT_EQ(sent["password"], " pass word ");
  EXPECT_EQ(sent["phone"], nullptr);
  EXPECT_EQ(sent["can_exports"], false);
  EXPECT_EQ(sent["can_pos"], true);
  QTRY_VERIFY(dialog->findChild<QPushButton*>("sellerStaffAddSave")->isEnabled());
  // Nothing is typed again: the retry sends the fields as they stand, and the returned member
  // joins the list without a second GET.
  dialog->findChild<QPushButton*>("sellerStaffAddSave")->click();
  QTRY_COMPARE(m_screen->staff().size(), 1u);
  EXPECT_EQ(m_screen->staff().front().fullName, "Hoda");
  EXPECT_NE(shown("sellerStaffMember_7"), nullptr);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/staff").size(), 1);
}

}  // namespace
}  // namespace kivo
