// The home content editor over the fake service: the banner filters, the editors with their
// upload, and what is sent and said after each change.

#include "features/dashboard/presentation/screens/admin/approvals/admin_home_content_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/scripted_image_picker.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Checks the admin home content page and its small helpers for filters, titles, sort orders and
// store ids, with a fake HTTP service, a manual clock and a scripted image picker in place of the
// real ones. The fixture registers default replies first; a test that needs other replies
// registers them before open() or before the load that should see them. A screen test then waits
// for load(), finds widgets by object name, drives them, and compares their text with the requests
// the service recorded. Replies come in through the event loop, so results are polled with QTRY,
// and a delayed reply stays back until the test advances the clock.
Json homeGovernorates() {
  return Json::parse(R"([
    {"id": 1, "name_ar": "القاهرة", "is_active": true, "cities": [{"id": 11, "name_ar": "مدينة نصر"}, {"id": 12, "name_ar": "المعادي"}]},
    {"id": 2, "name_ar": "الجيزة", "is_active": true, "cities": [{"id": 21, "name_ar": "الدقي"}]},
    {"id": 3, "name_ar": "السويس", "is_active": false, "cities": []}
  ])");
}

// Goes through fromJson, so the filter cases see governorates parsed from the same JSON that the
// screen tests serve.
std::vector<GovernorateItem> governorateItems() {
  std::vector<GovernorateItem> items;
  for (const Json& g : homeGovernorates()) items.push_back(GovernorateItem::fromJson(g));
  return items;
}

// nullopt stands for a banner without that place. The remaining fields keep their defaults, since
// the filter cases vary just these two.
AdminHomeBanner bannerAt(std::optional<QString> governorate, std::optional<QString> city) {
  AdminHomeBanner banner;
  banner.governorate = std::move(governorate);
  banner.city = std::move(city);
  return banner;
}

// A banner passes on its own governorate or on a city that the list puts under the chosen one. A
// banner marked Giza with the city Nasr City therefore passes the Cairo filter, because Nasr City
// is among Cairo's cities. For a governorate missing from the list there are no cities to look in,
// so the names alone must match.
TEST(AdminHomeBannerFilter, ABannerPassesByItsGovernorateOrByACityOfTheChosenGovernorate) {
  const std::vector<GovernorateItem> governorates = governorateItems();
  const std::optional<QString> none;
  const QString cairo = QStringLiteral("القاهرة");
  // The banner's own place comes first, then the filter. All four are the same type, so swapping
  // two columns would still compile and would quietly test something else.
  const struct {
    const char* what;
    std::optional<QString> bannerGovernorate, bannerCity, governorate, city;
    bool passes;
  } cases[] = {
      {"no filter", QStringLiteral("الجيزة"), none, none, none, true},
      {"same governorate, trimmed", QStringLiteral(" القاهرة "), none, cairo, none, true},
      {"no governorate, a city of G", none, QStringLiteral("المعادي"), cairo, none, true},
      {"another governorate, a city of G", QStringLiteral("الجيزة"), QStringLiteral("مدينة نصر"), cairo, none, true},
      {"another governorate, no city", QStringLiteral("الجيزة"), none, cairo, none, false},
      {"another governorate, its own city", QStringLiteral("الجيزة"), QStringLiteral("الدقي"), cairo, none, false},
      {"G not listed: exact governorate only", QStringLiteral("أسوان"), QStringLiteral("المعادي"), QStringLiteral("أسوان"), none, true},
      {"G not listed: a city does not help", none, QStringLiteral("المعادي"), QStringLiteral("أسوان"), none, false},
      {"city filter matches", cairo, QStringLiteral("المعادي"), cairo, QStringLiteral("المعادي"), true},
      {"city filter differs", cairo, QStringLiteral("مدينة نصر"), cairo, QStringLiteral("المعادي"), false},
      {"city filter, banner without city", cairo, none, cairo, QStringLiteral("المعادي"), false},
  };
  for (const auto& c : cases) {
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the text in what
    // names the row that failed.
    EXPECT_EQ(admin::homeBannerMatches(bannerAt(c.bannerGovernorate, c.bannerCity), c.governorate, c.city, governorates), c.passes)
        << c.what;
  }
  // The first argument picks the wording: filtered gives the matches and the total, here 3 of 10,
  // and unfiltered gives a single count.
  EXPECT_EQ(admin::homeBannerListTitle(true, 3, 10), QStringLiteral("السلايدر المعروض (3 من إجمالي 10)"));
  EXPECT_EQ(admin::homeBannerListTitle(false, 10, 10), QStringLiteral("قائمة السلايدر (10)"));
}

// Text that is not a whole number falls back to 0, so "2.5" gives 0 and not 2, while blanks around
// a number are dropped and a negative order is kept. A store id must be a positive whole number;
// the digits inside "s-3" are not picked out.
TEST(AdminHomeEditorValues, SortOrdersAndStoreIdsReadAsTyped) {
  const struct {
    const char* typed;
    std::int64_t order;
  } orders[] = {{" 7 ", 7}, {"", 0}, {"abc", 0}, {"-3", -3}, {"2.5", 0}};
  for (const auto& o : orders) EXPECT_EQ(admin::homeSortOrderFrom(QString::fromLatin1(o.typed)), o.order) << o.typed;
  const struct {
    const char* id;
    std::optional<std::int64_t> read;
  } ids[] = {{"12", 12}, {"0", std::nullopt}, {"-4", std::nullopt}, {"s-3", std::nullopt}, {"", std::nullopt}};
  for (const auto& i : ids) {
    AdminStoreOption store;
    store.id = QString::fromLatin1(i.id);
    EXPECT_EQ(admin::homeStoreIdOf(store), i.read) << i.id;
  }
}

// The places are laid out so that each filter has a known count. Cairo matches the first three,
// the third through its city alone; Giza matches four; Suez matches the eighth; two banners name
// no place at all. Changing a row changes the counts expected in the filter test.
Json tenBanners() {
  Json banners = Json::array();
  const char* places[10][2] = {{"القاهرة", ""}, {"القاهرة", "المعادي"}, {"", "مدينة نصر"}, {"الجيزة", ""}, {"الجيزة", "الدقي"},
                               {"", ""},        {"الجيزة", ""},        {"السويس", ""},    {"", ""},       {"الجيزة", "الدقي"}};
  for (int i = 0; i < 10; ++i) {
    Json banner{{"id", std::to_string(i + 1)}, {"title", "Banner " + std::to_string(i + 1)}, {"image_url", "/b.jpg"},
                {"link_url", ""}, {"sort_order", i}, {"is_active", true}};
    // An empty string in the table becomes JSON null, so the banner arrives with no governorate
    // instead of a blank one.
    banner["governorate"] = *places[i][0] ? Json(places[i][0]) : Json(nullptr);
    banner["city"] = *places[i][1] ? Json(places[i][1]) : Json(nullptr);
    banners.push_back(banner);
  }
  return banners;
}

// Holds the service, the clock, the picker and the window for one test. The constructor makes a
// complete default setup, so a test needs to register just what differs.
class AdminHomeContentScreenTest : public ::testing::Test {
protected:
  AdminHomeContentScreenTest() {
    // Fatal ASSERT macros cannot be used in a constructor, so setup problems are reported with
    // EXPECT and the constructor runs on.
    EXPECT_TRUE(m_service.start());
    // Puts delayed replies on the manual clock, so a reply with a 1 s delay is released by
    // m_clock.advance(1s) and not by real time.
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    // The stores are out of numeric order (9, x, 2, 5) so that sorting shows in what is sent. One
    // id is not a number and one activity is blank, for the disabled tick and the fallback text.
    serveContent(FakeResponse::json(
        200, Json{{"banners", tenBanners()},
                  {"sections", Json::array()},
                  {"available_stores", Json::parse(R"([{"id": "9", "name": "Nine", "activity": ""},
                                                       {"id": "x", "name": "Odd"},
                                                       {"id": "2", "name": "Two", "activity": "Food"},
                                                       {"id": "5", "name": "Five", "activity": "Pharmacy"}])")}}));
    serveGovernorates(FakeResponse::json(200, Json{{"governorates", homeGovernorates()}}));
    m_service.on("POST", QStringLiteral("/api/admin/home-content/images"), FakeResponse::json(200, Json{{"url", "/storage/home/new.jpg"}}));
    EXPECT_TRUE(m_files.isValid());
    m_picture = m_files.filePath(QStringLiteral("banner.jpg"));
    // The picked path has to lead to a real file with content for the upload. Closing it flushes
    // the bytes before anything reads them.
    QFile file(m_picture);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not really a jpeg but bytes");
    file.close();
    m_picker.next = PickedImage{m_picture, QStringLiteral("banner.jpg")};
    // The current picker is shared state outside this object, so the destructor has to clear it
    // again before m_picker goes away.
    ImagePicker::setCurrent(&m_picker);
  }
  ~AdminHomeContentScreenTest() override {
    // The window is destroyed before the service, the client and the clock it works with, and
    // events still queued are run while those members exist.
    m_window.reset();
    QCoreApplication::processEvents();
    ImagePicker::setCurrent(nullptr);
  }
  // A later call replaces the earlier answer for this path, which lets a test fail the first load
  // and then serve good content to the retry.
  void serveContent(FakeResponse response) { m_service.on("GET", QStringLiteral("/api/admin/home-content"), std::move(response)); }
  void serveGovernorates(FakeResponse response) {
    m_service.on("GET", QStringLiteral("/api/admin/governorates"), std::move(response));
  }
  // The window owns the screen, so the returned pointer is good until m_window is reset or open()
  // is called again. Replies set for the first load must be registered before this call.
  AdminHomeContentScreen* open() {
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    auto* screen = new AdminHomeContentScreen(deps, m_window.get());
    layout->addWidget(screen);
    m_window->resize(1280, 900);
    m_window->show();
    return screen;
  }
  // A closed dialog can stay in the widget tree until it is deleted, so hidden ones are passed
  // over. The null result lets the same helper wait for a dialog to open and to close.
  QDialog* dialog(const char* name) const {
    for (QDialog* found : m_window->findChildren<QDialog*>(QString::fromLatin1(name))) {
      if (found->isVisible()) return found;
    }
    return nullptr;
  }
  // A missing label gives an empty string, so the comparison fails with a readable message instead
  // of a crash on null.
  QString listTitle(AdminHomeContentScreen* screen) const {
    auto* title = screen->findChild<QLabel*>("homeListTitle");
    return title ? title->text() : QString();
  }
  // Presses the editor's upload button and hands over the picture.
  void uploadIn(QDialog* editor) {
    // The picker holds its answer behind a gate. Waiting for one caller there proves that the
    // click reached the picker before the picture is handed over. The upload itself is still
    // running on return, so callers wait for its effect.
    editor->findChild<QPushButton*>("homeEditorUpload")->click();
    QTRY_COMPARE(m_picker.gate.waiting(), 1);
    m_picker.gate.open();
  }
  int count(const char* method, const char* path) const {
    return int(m_service.requestsTo(method, QString::fromLatin1(path)).size());
  }

  // Members are destroyed in reverse order, so the clock, declared first, outlives the service
  // that holds a pointer to it.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<QWidget> m_window;
  QTemporaryDir m_files;
  QString m_picture;
  test::ScriptedImagePicker m_picker;
};

TEST_F(AdminHomeContentScreenTest, TheFiltersNarrowTheBannersAndTheTitleCountsMatchesOfTheTotal) {
  AdminHomeContentScreen* screen = open();
  QTRY_COMPARE(screen->load(), AdminHomeContentScreen::Load::done);
  EXPECT_EQ(listTitle(screen), QStringLiteral("قائمة السلايدر (10)"));
  // The tab carries the total and stays at 10 under a filter, as the second check below shows,
  // while the list title counts the matches.
  EXPECT_EQ(screen->findChild<QPushButton*>("homeTabBanners")->text(), QStringLiteral("السلايدر (10)"));

  screen->setGovernorateFilter(QStringLiteral("القاهرة"));
  EXPECT_EQ(listTitle(screen), QStringLiteral("السلايدر المعروض (3 من إجمالي 10)"));
  EXPECT_EQ(screen->findChildren<QWidget*>("homeBannerTile").size(), 3);
  EXPECT_EQ(screen->findChild<QPushButton*>("homeTabBanners")->text(), QStringLiteral("السلايدر (10)"));
  auto* city = screen->findChild<QComboBox*>("homeFilterCity");
  ASSERT_TRUE(city->isEnabled());
  EXPECT_EQ(city->itemText(0), QStringLiteral("كل مدن القاهرة"));
  // Choosing through the combo box tests its wiring as well as the filter. One banner has this
  // city, so the count falls from 3 to 1.
  city->setCurrentIndex(city->findData(QStringLiteral("المعادي")));
  EXPECT_EQ(screen->cityFilter(), std::optional<QString>(QStringLiteral("المعادي")));
  EXPECT_EQ(listTitle(screen), QStringLiteral("السلايدر المعروض (1 من إجمالي 10)"));

  // Another governorate without that city clears the city; "all" clears both.
  auto* governorate = screen->findChild<QComboBox*>("homeFilterGovernorate");
  governorate->setCurrentIndex(governorate->findData(QStringLiteral("الجيزة")));
  EXPECT_EQ(screen->governorateFilter(), std::optional<QString>(QStringLiteral("الجيزة")));
  EXPECT_EQ(screen->cityFilter(), std::nullopt);
  screen->setGovernorateFilter(QStringLiteral("السويس"));
  // Suez has no cities, so there is nothing to choose. It is also inactive, and still works as a
  // filter with its one banner.
  EXPECT_FALSE(screen->findChild<QComboBox*>("homeFilterCity")->isEnabled());
  EXPECT_EQ(listTitle(screen), QStringLiteral("السلايدر المعروض (1 من إجمالي 10)"));
  // The combo box is disabled here, so the setter is used to force a pair that no banner matches.
  // The empty text must name both parts of the filter.
  screen->setCityFilter(QStringLiteral("الدقي"));
  EXPECT_EQ(screen->findChild<QLabel*>("homeEmptyText")->text(), QStringLiteral("لا توجد بنرات تطابق الفلتر المحدد (السويس الدقي)"));
  ASSERT_TRUE(screen->findChild<QPushButton*>("homeShowAll"));
  screen->setCityFilter(std::nullopt);
  screen->findChild<QComboBox*>("homeFilterGovernorate")->setCurrentIndex(0);
  EXPECT_EQ(screen->governorateFilter(), std::nullopt);
  // With no filter left the clear button is gone from the tree, not merely hidden.
  EXPECT_EQ(screen->findChild<QToolButton*>("homeFilterClear"), nullptr);
}

TEST_F(AdminHomeContentScreenTest, ASectionIsSentWithItsStoresAscendingAndTheReloadThenTheMessage) {
  // Stays empty until the save request arrives, which gives the test something to wait for before
  // it reads the body.
  std::optional<Json> sent;
  m_service.on("POST", QStringLiteral("/api/admin/home-content/sections"), [&sent](const test::RecordedRequest& request) {
    sent = request.json();
    return FakeResponse::json(201, Json{{"section", {{"id", "1"}, {"name", "x"}}}});
  });
  AdminHomeContentScreen* screen = open();
  QTRY_COMPARE(screen->load(), AdminHomeContentScreen::Load::done);
  screen->setTab(1);
  EXPECT_EQ(screen->findChild<QLabel*>("homeEmptyText")->text(), QStringLiteral("لا توجد أقسام حالياً"));
  screen->findChild<QPushButton*>("homeAdd")->click();
  QTRY_VERIFY(dialog("homeSectionEditor"));
  QDialog* editor = dialog("homeSectionEditor");
  const QList<QCheckBox*> ticks = editor->findChildren<QCheckBox*>("homeStoreTick");
  // There is one tick per served store in the served order, the unusable one included, so index 0
  // is store 9, 2 is store 2 and 3 is store 5.
  ASSERT_EQ(ticks.size(), 4);
  EXPECT_FALSE(ticks.at(1)->isEnabled());  // "x" is no store id
  EXPECT_EQ(editor->findChildren<QLabel*>("homeStoreActivity").at(0)->text(), QStringLiteral("Store"));
  // Ticked in the order 9, 2, 5, so the expected [2, 5, 9] can come neither from the click order
  // nor from the list order.
  for (int at : {0, 2, 3}) ticks.at(at)->click();  // 9, 2, 5

  // Validation keeps the editor open.
  editor->findChild<QPushButton*>("homeEditorSave")->click();
  ASSERT_TRUE(KivoSnackBar::current(editor));
  EXPECT_EQ(KivoSnackBar::current(editor)->message(), QStringLiteral("اكتب اسم القسم"));
  editor->findChild<QLineEdit*>("homeSectionName")->setText(QStringLiteral("  عروض  "));
  editor->findChild<QPushButton*>("homeEditorSave")->click();
  EXPECT_EQ(KivoSnackBar::current(editor)->message(), QStringLiteral("ارفع صورة القسم"));
  uploadIn(editor);
  // The changed button text marks the end of the upload. Saving before it would meet the missing
  // picture message again.
  QTRY_COMPARE(editor->findChild<QPushButton*>("homeEditorUpload")->text(), QStringLiteral("تغيير صورة القسم"));
  EXPECT_TRUE(editor->findChild<QWidget*>("homeEditorPreview"));
  editor->findChild<QLineEdit*>("homeSectionSort")->setText(QStringLiteral(" 7 "));
  // Counted just before the save, so the one extra GET at the end can be put down to the reload.
  const int loads = count("GET", "/api/admin/home-content");
  editor->findChild<QPushButton*>("homeEditorSave")->click();
  QTRY_VERIFY(sent.has_value());
  EXPECT_EQ((*sent)["store_ids"], Json::array({2, 5, 9}));
  EXPECT_EQ((*sent)["name"], "عروض");
  EXPECT_EQ((*sent)["image_url"], "/storage/home/new.jpg");
  EXPECT_EQ((*sent)["sort_order"], 7);
  // The message belongs to the page, not to the editor. The reload is already counted once it
  // shows, which fixes the order: save, reload, message.
  QTRY_VERIFY(KivoSnackBar::current(screen) && !screen->saving());
  EXPECT_EQ(KivoSnackBar::current(screen)->message(), QStringLiteral("تم حفظ القسم"));
  EXPECT_EQ(count("GET", "/api/admin/home-content"), loads + 1);
}

TEST_F(AdminHomeContentScreenTest, AnEditorClosedDuringItsUploadSavesNothingAndSaysNothing) {
  // Replaces the fixture's immediate upload reply with one that hangs until the clock moves,
  // leaving time to close the editor in between.
  m_service.on("POST", QStringLiteral("/api/admin/home-content/images"),
               FakeResponse::json(200, Json{{"url", "/storage/home/late.jpg"}}).withDelay(1s));
  AdminHomeContentScreen* screen = open();
  QTRY_COMPARE(screen->load(), AdminHomeContentScreen::Load::done);
  screen->setGovernorateFilter(QStringLiteral("الجيزة"));
  screen->findChild<QPushButton*>("homeAdd")->click();
  QTRY_VERIFY(dialog("homeBannerEditor"));
  QDialog* editor = dialog("homeBannerEditor");
  // A new banner starts on the page's filter.
  EXPECT_EQ(editor->findChild<QComboBox*>("homeBannerGovernorate")->currentText(), QStringLiteral("الجيزة"));
  uploadIn(editor);
  // The request must have reached the service before Cancel is pressed, otherwise the test would
  // close an editor that is not uploading.
  QTRY_COMPARE(count("POST", "/api/admin/home-content/images"), 1);
  EXPECT_FALSE(editor->findChild<QPushButton*>("homeEditorSave")->isEnabled());
  EXPECT_FALSE(editor->findChild<QPushButton*>("homeEditorUpload")->isEnabled());
  QPushButton* cancel = editor->findChild<QPushButton*>("homeEditorCancel");
  ASSERT_TRUE(cancel->isEnabled());
  cancel->click();
  QTRY_VERIFY(!dialog("homeBannerEditor"));
  // Releases the late reply after the editor has closed. The short real wait then runs the event
  // loop, because the absence of a message or a request cannot be polled for.
  m_clock.advance(1s);
  QTest::qWait(100);
  EXPECT_EQ(KivoSnackBar::current(screen), nullptr);
  EXPECT_EQ(count("POST", "/api/admin/home-content/banners"), 0);
  EXPECT_FALSE(screen->saving());
}

// Aswan is not among the served governorates, so the combo box cannot show it and falls back to
// its first entry. Saving untouched must send the stored place, or an edit of something else would
// turn the banner into one for the whole country.
TEST_F(AdminHomeContentScreenTest, ABannerOfAnUnlistedGovernorateShowsAllEgyptYetKeepsItWhenSaved) {
  std::optional<Json> sent;
  m_service.on("PUT", QStringLiteral("/api/admin/home-content/banners/4"), [&sent](const test::RecordedRequest& request) {
    sent = request.json();
    return FakeResponse::json(200, Json{{"banner", {{"id", "4"}}}});
  });
  Json content{{"banners", Json::array({Json{{"id", "4"}, {"title", "Old"}, {"governorate", "أسوان"}, {"city", "كوم أمبو"},
                                             {"image_url", "/a.jpg"}, {"link_url", "/customer/stores"}, {"sort_order", 2},
                                             {"is_active", false}}})},
               {"sections", Json::array()},
               {"available_stores", Json::array()}};
  // Registered before open() so that the first load already gets this single banner; the edit
  // button found below can then belong to no other tile.
  serveContent(FakeResponse::json(200, content));
  AdminHomeContentScreen* screen = open();
  QTRY_COMPARE(screen->load(), AdminHomeContentScreen::Load::done);
  screen->findChild<QToolButton*>("homeTileEdit")->click();
  QTRY_VERIFY(dialog("homeBannerEditor"));
  QDialog* editor = dialog("homeBannerEditor");
  EXPECT_EQ(editor->findChild<QComboBox*>("homeBannerGovernorate")->currentText(), QStringLiteral("كل مصر (عام)"));
  EXPECT_EQ(editor->findChild<QComboBox*>("homeBannerCity")->currentIndex(), 0);
  // The banner already has a picture, so the button offers to change it and the save goes through
  // without an upload.
  EXPECT_EQ(editor->findChild<QPushButton*>("homeEditorUpload")->text(), QStringLiteral("تغيير الصورة"));
  editor->findChild<QPushButton*>("homeEditorSave")->click();
  QTRY_VERIFY(sent.has_value());
  EXPECT_EQ((*sent)["governorate"], "أسوان");
  EXPECT_EQ((*sent)["city"], "كوم أمبو");
  EXPECT_EQ((*sent)["sort_order"], 2);
  EXPECT_EQ((*sent)["is_active"], false);
  QTRY_VERIFY(KivoSnackBar::current(screen));
  EXPECT_EQ(KivoSnackBar::current(screen)->message(), QStringLiteral("تم حفظ البنر"));
}

TEST_F(AdminHomeContentScreenTest, AFailedLoadOffersARetryAndAFailedReloadKeepsWhatIsShown) {
  // The server's message differs from the title expected below, which shows that the title is the
  // page's own text.
  serveContent(FakeResponse::json(422, Json{{"message", "المحتوى غير متاح"}}));
  AdminHomeContentScreen* screen = open();
  QTRY_COMPARE(screen->load(), AdminHomeContentScreen::Load::failed);
  auto* failed = screen->findChild<DashboardEmptyState*>("homeLoadFailed");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->title(), QStringLiteral("تعذر تحميل المحتوى"));

  // Sections and stores are left out of this reply, and the load must still end as done.
  serveContent(FakeResponse::json(200, Json{{"banners", tenBanners()}}));
  screen->findChild<QPushButton*>("homeRetry")->click();
  QTRY_COMPARE(screen->load(), AdminHomeContentScreen::Load::done);
  ASSERT_EQ(screen->governorates().size(), 3u);

  // A reload whose governorates and content both fail keeps both and says nothing; a second
  // start while one runs asks nothing.
  serveGovernorates(FakeResponse::json(500, Json{{"message", "down"}}));
  // The catalogue path has to fail too, so that neither source of governorates can answer during
  // the reload.
  m_service.on("GET", QStringLiteral("/api/catalog/all-governorates"), FakeResponse::json(500, Json{{"message", "down"}}));
  // The delay keeps the first refresh running while the second one is started.
  serveContent(FakeResponse::json(500, Json{{"message", "down"}}).withDelay(1s));
  const int before = count("GET", "/api/admin/home-content");
  auto first = test::startTask(screen->refresh());
  auto second = test::startTask(screen->refresh());
  // Ends while the clock stands still and the first refresh still waits, so the second call
  // returned without joining it.
  EXPECT_TRUE(second->wait());
  QTRY_VERIFY(screen->findChild<QWidget*>("homeRefreshing"));
  QTRY_COMPARE(count("GET", "/api/admin/home-content"), before + 1);
  m_clock.advance(1s);
  EXPECT_TRUE(first->wait());
  // Still one request after the first refresh has ended, so the second call was dropped and not
  // queued for later.
  EXPECT_EQ(count("GET", "/api/admin/home-content"), before + 1);
  EXPECT_EQ(screen->governorates().size(), 3u);
  EXPECT_EQ(screen->content()->banners.size(), 10u);
  EXPECT_EQ(KivoSnackBar::current(screen), nullptr);
}

}  // namespace
}  // namespace kivo
