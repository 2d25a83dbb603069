// The pending applications page over the fake service on the manual clock, and the labels of an
// applicant's documents.

#include "features/dashboard/presentation/screens/admin/approvals/admin_applicant_documents.h"
#include "features/dashboard/presentation/screens/admin/approvals/admin_pending_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Checks how an applicant's documents are labelled and how the admin page of pending sellers and
// delivery applicants loads, decides and refreshes. The label tests call plain functions; the page
// tests open the screen over a fake HTTP service and judge it by visible widgets and recorded
// requests. Sellers come in two pages and delivery in one, so the list of pages asked for shows
// which section was reloaded and where. The manual clock goes to the screen alone, and the time
// limit of a pull is stepped through with it. A test waits for loaded() before it touches a
// section's rows.
QStringList labelsOf(const QList<admin::GalleryImage>& images) {
  QStringList labels;
  for (const admin::GalleryImage& image : images) labels << image.label;
  return labels;
}

// Labels go by position: three fixed ones for sellers and four for delivery, then "Documents" with
// the place counted from 1. The fourth address is therefore "Documents 4" for a seller but the
// driving license for delivery. The first argument switches to Arabic.
TEST(AdminApplicantDocuments, PlainAddressesAreNumberedByPositionAfterTheFixedLabels) {
  const QStringList five{"a.jpg", "", "c.jpg", "d.jpg", "e.jpg"};
  EXPECT_EQ(labelsOf(admin::sellerDocImages(false, five)),
            (QStringList{"National ID image", "Personal image", "Place image", "Documents 4", "Documents 5"}));
  EXPECT_EQ(labelsOf(admin::deliveryDocImages(false, five)),
            (QStringList{"National ID image", "Personal image", "Vehicle license image", "Driving license image (required)",
                         "Documents 5"}));
  EXPECT_EQ(labelsOf(admin::deliveryDocImages(true, five)),
            (QStringList{"صورة الهوية الوطنية", "صورة شخصية", "صورة رخصة المركبة", "صورة رخصة القيادة", "المستندات 5"}));
  // A blank address stays in the plain list, in its place.
  EXPECT_EQ(admin::sellerDocImages(false, five).at(1).url, QString());
}

// A document's own label wins if it is not blank, then its type decides, and a type unknown for
// that kind of applicant reads "Documents". Types are trimmed and compared without regard to case.
TEST(AdminApplicantDocuments, TypedDocumentsDropBlankAddressesAndReadTheirTypePerApplicantKind) {
  // Six documents give five labels, because the second has an address of blanks only. The third
  // has a blank label, so its type has to name it.
  const std::vector<AdminDocumentImage> documents{
      {" NATIONAL_ID ", "id.jpg", std::nullopt},
      {"national_id", "   ", std::nullopt},
      {"profile_image", "me.jpg", QStringLiteral("  ")},
      {"store_place", "shop.jpg", QStringLiteral(" Shop front ")},
      {"personal_image", "p.jpg", std::nullopt},
      {"driving_license", "dl.jpg", std::nullopt},
  };
  EXPECT_EQ(labelsOf(admin::sellerDocItems(false, documents)),
            (QStringList{"National ID image", "Personal image", "Shop front", "Documents", "Documents"}));
  // The same list reads differently here: national_id is not a known type for delivery, while
  // personal_image and driving_license are, the reverse of the seller case.
  EXPECT_EQ(labelsOf(admin::deliveryDocItems(false, documents)),
            (QStringList{"Documents", "Personal image", "Shop front", "Personal image", "Driving license image (required)"}));
  EXPECT_EQ(admin::sellerDocItems(false, documents).at(0).url, QStringLiteral("id.jpg"));
}

// Stars go first, then each pair of blanks becomes one, without starting over, and the ends are
// trimmed. "a * b" leaves two blanks, which become one. Four blanks become two, and three also
// become two: one pair shrinks and the odd blank stays. A loop that repeated until no pair was
// left would fail these rows.
TEST(AdminApplicantDocuments, RequiredMarksAndDoubledBlanksAreCleanedInOnePass) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"a * b", "a b"}, {"a    b", "a  b"}, {"a   b", "a  b"}, {" *Name* ", "Name"}, {"صورة شخصية *", "صورة شخصية"}};
  for (const auto& c : cases) EXPECT_EQ(admin::cleanRequiredLabel(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// The id has a letter prefix like the served delivery id, because the page sends just the digits
// when it decides on an application.
Json sellerRow(int id, const char* name) {
  return Json{{"id", "S-" + std::to_string(id)}, {"name", name}, {"email", ""}, {"category", "Food"},
              {"storeName", "Store " + std::to_string(id)}, {"appliedAt", "2026-12-01"}, {"status", "pending"}};
}

// Serves two pages of sellers and one delivery applicant by default, and records navigation
// instead of performing it.
class AdminPendingScreenTest : public ::testing::Test {
protected:
  AdminPendingScreenTest() : m_navigator(QStringLiteral("/admin/pending")) {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_service.on("GET", QStringLiteral("/api/admin/pending/sellers"), [](const test::RecordedRequest& request) {
      const int page = request.queryValue("page").value_or("1").toInt();
      Json rows = Json::array();
      // Page 1 gives S-1 to S-5 and page 2 gives S-6 and S-7, in line with the total of 7. For the
      // second row of page 2 the sum is (2 - 1) * 5 + 1 + 1 = 7.
      for (int i = 0; i < (page == 1 ? 5 : 2); ++i) rows.push_back(sellerRow((page - 1) * 5 + i + 1, "Mona"));
      return FakeResponse::json(
          200, Json{{"sellers", rows}, {"pagination", {{"current_page", page}, {"last_page", 2}, {"per_page", 5}, {"total", 7}}}});
    });
    serveDelivery(FakeResponse::json(
        200, Json{{"delivery", Json::array({Json{{"id", "D-9"}, {"name", "Omar"}, {"phone", "01012345678"}, {"region", ""}}})},
                  {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 5}, {"total", 1}}}}));
  }
  ~AdminPendingScreenTest() override {
    // The window goes before the navigator, the client and the service it uses, and queued events
    // are run while those still exist.
    m_window.reset();
    QCoreApplication::processEvents();
  }
  void serveDelivery(FakeResponse response) {
    m_service.on("GET", QStringLiteral("/api/admin/pending/delivery"), std::move(response));
  }
  // The navigator is attached to the window before the screen is created inside it. A second call
  // replaces the window and deletes the earlier screen with it, so older pointers must not be used
  // afterwards.
  AdminPendingScreen* open(int width = 1280, admin::AdminCaptainsViewFactory captains = {}) {
    m_window = std::make_unique<QWidget>();
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    auto* screen = new AdminPendingScreen(deps, std::move(captains), m_window.get());
    layout->addWidget(screen);
    m_window->resize(width, 900);
    m_window->show();
    return screen;
  }
  int gets(const char* path) const { return int(m_service.requestsTo("GET", QString::fromLatin1(path)).size()); }
  // Keeps the order of the requests, so a reload shows up as a repeated page. A request without a
  // page counts as 0, which keeps it apart from a real request for page 1.
  QList<int> pagesAsked(const char* path) const {
    QList<int> pages;
    for (const auto& request : m_service.requestsTo("GET", QString::fromLatin1(path))) {
      pages << request.queryValue("page").value_or("0").toInt();
    }
    return pages;
  }
  // Accepts null because the sections do not exist while the captain tab is open. Rows must be
  // showing and no load running, so a section that failed or is still reloading does not pass.
  static bool loaded(admin::AdminPagedSectionView* section) {
    return section && section->pageArea() == admin::PageAreaKind::items && !section->state().loading();
  }
  QDialog* dialog(const char* name) const {
    for (QDialog* found : m_window->findChildren<QDialog*>(QString::fromLatin1(name))) {
      if (found->isVisible()) return found;
    }
    return nullptr;
  }
  // Skips buttons of that name that are not on screen, so a click lands on one the user could
  // press. The result can be null.
  QPushButton* visibleButton(QWidget* in, const char* name) const {
    for (QPushButton* button : in->findChildren<QPushButton*>(QString::fromLatin1(name))) {
      if (button->isVisible()) return button;
    }
    return nullptr;
  }

  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
};

TEST_F(AdminPendingScreenTest, ApprovingOnTheSecondPageReloadsThatPageOfThatSectionOnly) {
  m_service.on("POST", QStringLiteral("/api/admin/sellers/7/approve"), FakeResponse::json(200, Json::object()));
  AdminPendingScreen* screen = open();
  QTRY_VERIFY(loaded(screen->sellersSection()) && loaded(screen->deliverySection()));
  screen->sellersSection()->goTo(2);
  QTRY_VERIFY(loaded(screen->sellersSection()) && screen->sellersSection()->state().currentPage() == 2);
  // Fixes the starting point: one request for each page, so the third entry expected later can
  // come from the approval alone.
  ASSERT_EQ(pagesAsked("/api/admin/pending/sellers"), (QList<int>{1, 2}));

  // The first row of page 2 is "S-6"... the second "S-7": its digits are the number sent.
  const QList<QPushButton*> approves = screen->sellersSection()->findChildren<QPushButton*>("pendingApprove");
  ASSERT_EQ(approves.size(), 2);
  QPushButton* approve = approves.at(1);
  approve->click();
  QTRY_VERIFY(dialog("kivoConfirmDialog"));
  // The sellers share one name, so this text does not tell which row was pressed; the number in
  // the request path does.
  EXPECT_EQ(dialog("kivoConfirmDialog")->findChild<QLabel*>("kivoConfirmMessage")->text(), QStringLiteral("Approve Mona?"));
  EXPECT_FALSE(approve->isEnabled());  // busy from the press to the answer
  dialog("kivoConfirmDialog")->findChild<QPushButton*>("kivoConfirmOk")->click();
  // Page 2 again, not page 1: the reload keeps the admin's place in the list. It follows the
  // answer to the approval, so waiting for it also waits for the POST.
  QTRY_COMPARE(pagesAsked("/api/admin/pending/sellers"), (QList<int>{1, 2, 2}));
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/admin/sellers/7/approve")).size(), 1);
  // Still the one request from opening the page, so the other section was left alone.
  EXPECT_EQ(gets("/api/admin/pending/delivery"), 1);
  EXPECT_EQ(KivoSnackBar::current(screen), nullptr);
}

TEST_F(AdminPendingScreenTest, CancellingSendsNothingAndAFailedRejectShowsTheFailureWithoutReloading) {
  AdminPendingScreen* screen = open();
  QTRY_VERIFY(loaded(screen->deliverySection()));
  visibleButton(screen->deliverySection(), "pendingReject")->click();
  QTRY_VERIFY(dialog("kivoConfirmDialog"));
  EXPECT_EQ(dialog("kivoConfirmDialog")->findChild<QLabel*>("kivoConfirmMessage")->text(), QStringLiteral("Reject Omar?"));
  dialog("kivoConfirmDialog")->findChild<QPushButton*>("kivoConfirmCancel")->click();
  QTRY_VERIFY(!dialog("kivoConfirmDialog"));
  // The button is released after the dialog has closed, so its state is polled before it is
  // pressed a second time.
  QTRY_VERIFY(visibleButton(screen->deliverySection(), "pendingReject")->isEnabled());

  // An answer for the reject path is registered only now, after the cancelled attempt.
  m_service.on("POST", QStringLiteral("/api/admin/delivery/9/reject"),
               FakeResponse::json(422, Json{{"message", "Already decided"}}));
  visibleButton(screen->deliverySection(), "pendingReject")->click();
  QTRY_VERIFY(dialog("kivoConfirmDialog"));
  dialog("kivoConfirmDialog")->findChild<QPushButton*>("kivoConfirmOk")->click();
  QTRY_VERIFY(KivoSnackBar::current(screen));
  EXPECT_EQ(KivoSnackBar::current(screen)->message(), QStringLiteral("Already decided"));
  // Two presses but one request, so the cancelled dialog sent nothing.
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/admin/delivery/9/reject")).size(), 1);
  EXPECT_EQ(gets("/api/admin/pending/delivery"), 1);
  // "View" opens the application by its id text.
  visibleButton(screen->deliverySection(), "pendingView")->click();
  // Navigation uses the whole id "D-9", unlike the decision above, which sends the bare 9.
  EXPECT_EQ(m_navigator.pushed, QStringList{"/admin/pending/delivery/D-9"});
}

TEST_F(AdminPendingScreenTest, APullWaitsForBothSectionsOrEndsAfterTwoSeconds) {
  AdminPendingScreen* screen = open();
  QTRY_VERIFY(loaded(screen->sellersSection()) && loaded(screen->deliverySection()));
  // Leaves page 1 first, so that the return to it after the pull can be seen.
  screen->sellersSection()->goTo(2);
  QTRY_VERIFY(screen->sellersSection()->state().currentPage() == 2 && loaded(screen->sellersSection()));

  // Both report: the pull ends without the clock moving, and both are back at page 1.
  auto pulled = test::startTask(screen->handleRefresh());
  // Read straight after the start, when neither section has reported back yet.
  EXPECT_EQ(screen->sectionsToReport(), 2);
  // The clock has not moved, so the pull can have ended only through both reports and not through
  // the time limit.
  ASSERT_TRUE(pulled->wait());
  EXPECT_EQ(screen->generation(), 1);
  EXPECT_EQ(pagesAsked("/api/admin/pending/sellers"), (QList<int>{1, 2, 1}));
  EXPECT_EQ(screen->sellersSection()->state().currentPage(), 1);

  // The delivery section fails: only the 2 s cap ends the pull.
  serveDelivery(FakeResponse::json(500, Json{{"message", "down"}}));
  auto capped = test::startTask(screen->handleRefresh());
  // The third request: one from opening, one from the first pull and one from this pull.
  QTRY_COMPARE(gets("/api/admin/pending/delivery"), 3);
  // The sellers have reported. A failed load does not count as a report, so one stays open and the
  // pull has to run into its limit.
  QTRY_COMPARE(screen->sectionsToReport(), 1);
  // Gives the event loop real time in which a pull that ended too early would show itself.
  QTest::qWait(50);
  EXPECT_FALSE(capped->done);
  // Stops 1 ms short of the limit and then steps over it, so both a shorter and a longer limit
  // would fail.
  m_clock.advance(1999ms);
  QCoreApplication::processEvents();
  EXPECT_FALSE(capped->done);
  m_clock.advance(1ms);
  EXPECT_TRUE(capped->wait());
}

TEST_F(AdminPendingScreenTest, NarrowWindowsShowCardsWithoutTheToggleAndTheChosenModeComesBack) {
  const struct {
    int width;
    bool toggle;
    // The two widths sit on either side of the limit: 720 already has the toggle and the table,
    // 719 has cards without a choice.
    bool cards;
  } cases[] = {{719, false, true}, {720, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    AdminPendingScreen* screen = open(c.width);
    QTRY_VERIFY(loaded(screen->sellersSection()));
    EXPECT_EQ(screen->findChild<QWidget*>("pendingToggleRow")->isVisible(), c.toggle);
    EXPECT_EQ(screen->showsCards(), c.cards);
    EXPECT_EQ(screen->sellersSection()->objectName(), QStringLiteral("pendingSellersSection"));
    // Five cards are the full first page of sellers; in table mode no card may exist.
    EXPECT_EQ(screen->sellersSection()->findChildren<QWidget*>("pendingCard").size(), c.cards ? 5 : 0);
  }
  // Cards chosen at 720, then a narrow window and back: still cards, the toggle again.
  AdminPendingScreen* screen = open(720);
  QTRY_VERIFY(loaded(screen->sellersSection()));
  screen->setViewMode(admin::AdminCollectionViewMode::cards);
  // Waits for rows again after the switch, before the cards are counted.
  QTRY_VERIFY(loaded(screen->sellersSection()));
  EXPECT_EQ(screen->sellersSection()->findChildren<QWidget*>("pendingCard").size(), 5);
  m_window->resize(600, 900);
  QTRY_VERIFY(!screen->findChild<QWidget*>("pendingToggleRow")->isVisible());
  m_window->resize(900, 900);
  QTRY_VERIFY(screen->findChild<QWidget*>("pendingToggleRow")->isVisible());
  // At this width the page shows a table unless cards were chosen, as the 720 row above proves.
  // Cards here mean that the choice outlived the narrow window.
  EXPECT_TRUE(screen->showsCards());
}

TEST_F(AdminPendingScreenTest, BlankValuesReadNotAvailableExceptTheIdChipAndTheCardTitle) {
  // A row with a blank id, a name of one blank and no other fields, in a reply without pagination.
  // It must still be shown as a row.
  serveDelivery(FakeResponse::json(200, Json{{"delivery", Json::array({Json{{"id", ""}, {"name", " "}}})}}));
  AdminPendingScreen* screen = open(1280);
  QTRY_VERIFY(loaded(screen->deliverySection()));
  QStringList shown;
  for (auto* cell : screen->deliverySection()->findChildren<admin::AdminTextCell*>()) shown << cell->shownText();
  EXPECT_EQ(shown, (QStringList{"N/A", "N/A", "N/A"}));
  // The id chip stays empty instead of reading "N/A".
  EXPECT_EQ(screen->deliverySection()->findChild<QLabel*>("pendingIdChip")->text(), QString());
  EXPECT_EQ(screen->deliverySection()->findChild<QLabel*>("pendingMainTitle")->text(), QStringLiteral("N/A"));
  EXPECT_EQ(screen->deliverySection()->findChild<QLabel*>("pendingStatusChip")->text(), QStringLiteral("N/A"));
  screen->setViewMode(admin::AdminCollectionViewMode::cards);
  // loaded() may still be true for the table that is being replaced, so the wait also asks for a
  // widget that belongs to the cards.
  QTRY_VERIFY(loaded(screen->deliverySection()) && screen->deliverySection()->findChild<QLabel*>("pendingCardTitle"));
  // The card title shows the name as it came, one blank, while the table's title for the same row
  // reads "N/A".
  EXPECT_EQ(screen->deliverySection()->findChild<QLabel*>("pendingCardTitle")->text(), QStringLiteral(" "));
  EXPECT_EQ(screen->deliverySection()->findChild<QLabel*>("pendingCardSubtitle")->text(), QStringLiteral("N/A"));
}

TEST_F(AdminPendingScreenTest, TheCaptainTabEmbedsThePendingCaptainsAndDropsThemOnReturn) {
  // Collects the arguments of each factory call, so the test can check both how often the view was
  // made and with what.
  QList<AdminRidesRouteArguments> made;
  AdminPendingScreen* screen = open(1280, [&made](const AdminRidesRouteArguments& arguments, QWidget* parent) {
    made << arguments;
    // The parent handed in owns the view, so the test has nothing to delete.
    return new QWidget(parent);
  });
  QTRY_VERIFY(loaded(screen->sellersSection()));
  screen->showCaptainTab(true);
  QTRY_VERIFY(screen->captainsView());
  ASSERT_EQ(made.size(), 1);
  EXPECT_EQ(made.at(0), (AdminRidesRouteArguments{1, true, 1, QStringLiteral("pending")}));
  // The sections are taken down while the captain tab is open, so any pointer to them from before
  // the switch is stale.
  EXPECT_EQ(screen->sellersSection(), nullptr);
  EXPECT_FALSE(screen->frame()->hasPullToRefresh());
  // QPointer turns null when the widget is destroyed, so the wait below proves that the view was
  // deleted and not just hidden.
  QPointer<QWidget> captains = screen->captainsView();
  screen->showCaptainTab(false);
  QTRY_VERIFY(!captains);
  QTRY_VERIFY(loaded(screen->sellersSection()));
  // The second request for page 1 comes from the sections being built anew on return; the earlier
  // rows are not reused.
  EXPECT_EQ(pagesAsked("/api/admin/pending/sellers"), (QList<int>{1, 1}));
  // Pull to refresh was off while the captains were shown and is back together with the sections.
  EXPECT_TRUE(screen->frame()->hasPullToRefresh());
}

}  // namespace
}  // namespace kivo
