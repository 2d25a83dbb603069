/*
 * Drives the captain application form against a fake HTTP service and checks what the user sees
 * and what the service receives. The fixture registers default answers, saves a customer place and
 * installs scripted pickers; a test that needs a different first load must replace the answers
 * before open(), which returns once loading has finished. A submission runs through the form's own
 * checks, then uploads the chosen images in slot order, then posts the application with the
 * returned paths. The tests read the requests recorded along that path, together with the face,
 * field errors and snack bar. CaptainState is shared by the whole process, so it is reset before
 * and after each test.
 */
#include "features/rides/presentation/screens/register_captain_screen.h"

#include "core/settings/kivo_settings_controller.h"
#include "core/settings/preferences.h"
#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/auth/presentation/screens/register_form_field.h"
#include "features/rides/domain/captain_state.h"
#include "support/demo_signed_in_client.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/scripted_date_time_picker.h"
#include "support/scripted_image_picker.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using test::runTask;

// The index is the CaptainDocument value, so the order must match that enum: 3 is the driving
// licence and 4 the vehicle licence. The names are also prefixes, with "Pick" and "Remove" added
// for a slot's buttons.
const char* const kCaptainSlotNames[] = {"captainPersonalPhoto",  "captainNationalIdFront", "captainNationalIdBack",
                                         "captainDrivingLicence", "captainVehicleLicence",  "captainVehiclePhoto"};

// A record that mixes usable values with awkward ones: a padded note, an empty colour, a null
// city, a date that is no date and an image address of spaces only. One load then shows how the
// form handles them. onFileBase makes the personal photo's address absolute.
Json rejectedProfile(const QString& onFileBase) {
  const std::string base = onFileBase.toStdString();
  return Json{{"phone", "01011112222"},
              {"status", "rejected"},
              {"captain",
               {{"status", "rejected"},
                {"admin_notes", "  Blurry ID  "},
                {"vehicle_type", "scooter"},
                {"vehicle_name", "Vespa"},
                {"vehicle_model_year", 2019},
                {"plate_number", "ABC 123"},
                {"vehicle_color", ""},
                {"national_id", "29801011234567"},
                {"governorate", "الجيزة"},
                {"city", nullptr},
                {"driver_license_expires_at", "2027-05-01"},
                {"vehicle_license_expires_at", "soon"},
                {"personal_photo_url", base + "/storage/captains/p.jpg"},
                {"national_id_front_image_url", " captains/front.jpg "},
                {"national_id_back_image_url", "captains/back.jpg"},
                {"driver_license_image_url", "captains/licence.jpg"},
                {"vehicle_license_image_url", "   "},
                {"vehicle_image_url", "captains/vehicle.jpg"}}}};
}

class RegisterCaptainScreenTest : public ::testing::Test {
protected:
  // The clock stands still unless a test advances it, so date ranges, upload file names and the
  // snack bar's lifetime can be predicted exactly.
  RegisterCaptainScreenTest() : m_clock(QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::LocalTime)) {
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_settings = runTask(KivoSettingsController::create(Preferences::instance(), QLocale("en")));
    // This place is sent with the status request and fills in governorate and city, which is why
    // fillFields() leaves those two alone.
    runTask(m_settings->setCustomerLocation(QString("Dokki"), std::nullopt, std::nullopt, std::nullopt, QString("Giza")));
    ImagePicker::setCurrent(&m_images);
    // A real PNG is written to disk, so the picked path leads to an image that can be read and
    // decoded.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString file = m_folder.filePath("picked.png");
    EXPECT_TRUE(picture.save(file));
    m_images.next = PickedImage{file, "picked.png"};
    m_service.on("GET", "/api/customer/rides/status", FakeResponse::json(200, Json{{"is_enabled", true}}));
    m_service.on("GET", "/api/customer/rides/captain-profile", FakeResponse::json(200, Json{{"captain", nullptr}}));
    // Numbers the returned paths in order of arrival (captains/up1.jpg, captains/up2.jpg), so a
    // test can tell which upload ended up in which field of the application.
    m_service.on("POST", "/api/customer/rides/upload-image", [this](const test::RecordedRequest&) {
      return FakeResponse::json(200, Json{{"path", "captains/up" + std::to_string(++m_uploads) + ".jpg"}});
    });
    m_service.on("POST", "/api/customer/rides/captain-register", FakeResponse::json(200, Json{{"message", "ok"}}));
    CaptainState::resetForTests();
  }
  // The screen goes first, while the settings, client and clock it was given pointers to still
  // exist. The global picker is then cleared, because it points at a member that is about to be
  // destroyed.
  ~RegisterCaptainScreenTest() override {
    m_screen.reset();
    ImagePicker::setCurrent(nullptr);
    CaptainState::resetForTests();
  }

  // May be called again within a test. The new screen replaces the old one, so a reference from an
  // earlier call is dangling afterwards.
  RegisterCaptainScreen& open(QLocale locale = QLocale("en")) {
    RegisterCaptainScreenDeps deps;
    deps.http = m_http.get();
    deps.settings = m_settings.get();
    deps.apiBase = m_service.apiBaseUrl();
    deps.time = &m_clock;
    m_screen = std::make_unique<RegisterCaptainScreen>(deps);
    m_screen->setLocale(locale);
    m_screen->resize(800, 900);
    // The spy has to exist before show(), or a load that finished early would be missed and the
    // wait would time out.
    QSignalSpy loaded(m_screen.get(), &RegisterCaptainScreen::loadFinished);
    m_screen->show();
    EXPECT_TRUE(loaded.wait(5000));
    return *m_screen;
  }
  template <typename T = QWidget>
  T* child(const QString& name) const {
    return m_screen->findChild<T*>(name);
  }
  // The labelled field whose input is named `name`.
  RegisterFormField* field(const char* name) const {
    // Starts at the input and climbs through its parents until it meets the field around it. If
    // there is none, the walk ends at null, which qobject_cast passes through.
    QWidget* widget = child<QLineEdit>(QString::fromLatin1(name));
    while (widget && !qobject_cast<RegisterFormField*>(widget)) widget = widget->parentWidget();
    return qobject_cast<RegisterFormField*>(widget);
  }
  QString text(const char* name) const { return child<QLineEdit>(QString::fromLatin1(name))->text(); }
  void type(const char* name, const QString& value) { child<QLineEdit>(QString::fromLatin1(name))->setText(value); }
  // Fills just what the checks need: the colour is optional and stays empty. The spaces around the
  // model and phone are deliberate, as the sent application must not contain them. Ten digits are
  // enough for the national number, while nine are refused.
  void fillFields() {
    type("captainVehicleModel", " Hyundai Verna ");
    type("captainModelYear", "2020");
    type("captainPlateNumber", "ق ص 123");
    type("captainNationalId", "2980101123");
    type("captainPhone", " 01012345678 ");
  }
  // The slot should be empty beforehand. With an image already in it, hasImage() is true at once
  // and the wait proves nothing about the new choice.
  void chooseImage(int slot) {
    child<QPushButton>(QString::fromLatin1(kCaptainSlotNames[slot]) + "Pick")->click();
    m_images.gate.open();
    QTRY_VERIFY(m_screen->hasImage(static_cast<CaptainDocument>(slot)));
  }
  void chooseDates() {
    // The answers are used up in order of the presses: the driving licence gets 2027-06-01 and the
    // vehicle licence 2027-07-02.
    m_dates.dates = {QDate(2027, 6, 1), QDate(2027, 7, 2)};
    child<QPushButton>("captainDrivingLicenceExpiry")->click();
    child<QPushButton>("captainVehicleLicenceExpiry")->click();
    // Waiting for the second date is enough, because the driving licence was asked for first.
    QTRY_VERIFY(m_screen->vehicleLicenceExpiry().has_value());
  }
  // A failed wait ends only this helper, not the calling test, whose own expectations then fail in
  // turn.
  void submitAndWait() {
    QSignalSpy finished(m_screen.get(), &RegisterCaptainScreen::submitFinished);
    child<QPushButton>("captainSubmit")->click();
    // A check that refuses ends within the press.
    if (finished.isEmpty()) { ASSERT_TRUE(finished.wait(5000)); }
  }
  // Empty when no bar is shown, so a bar that has expired reads the same as one that never
  // appeared.
  QString snackText() const {
    KivoSnackBar* bar = KivoSnackBar::current(m_screen.get());
    return bar ? bar->message() : QString();
  }

  // Members are built in this order and destroyed in reverse, so the temporary home is there
  // before the settings are created and goes last.
  test::TempHome m_home;
  QTemporaryDir m_folder;
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<KivoSettingsController> m_settings;
  test::ScriptedImagePicker m_images;
  test::ScriptedDateTimePicker m_dates;
  std::unique_ptr<RegisterCaptainScreen> m_screen;
  // Counts over the whole test and is not reset between submissions, so paths keep rising when a
  // form is sent again.
  int m_uploads = 0;
};

TEST_F(RegisterCaptainScreenTest, ARejectedApplicationFillsTheFormAndIsSentWithItsImagesOnFile) {
  // Replaces the default answer before open(), as the screen asks for the profile while loading.
  // The photo's address leads to this service, which has no such file.
  m_service.on("GET", "/api/customer/rides/captain-profile", FakeResponse::json(200, rejectedProfile(m_service.baseUrl())));
  RegisterCaptainScreen& screen = open();
  EXPECT_EQ(screen.face(), RegisterCaptainScreen::Face::form);
  // Both asked at once, with the customer's place.
  const auto status = m_service.requestsTo("GET", "/api/customer/rides/status");
  ASSERT_EQ(status.size(), 1);
  EXPECT_EQ(status[0].rawQuery, "governorate=Giza&city=Dokki");
  EXPECT_EQ(screen.vehicleType(), "scooter");
  EXPECT_TRUE(isSelected(child("captainVehicle_scooter")));
  EXPECT_EQ(text("captainPhone"), "01011112222");
  EXPECT_EQ(text("captainVehicleModel"), "Vespa");
  EXPECT_EQ(text("captainModelYear"), "2019");
  EXPECT_EQ(text("captainVehicleColor"), "");
  EXPECT_EQ(text("captainGovernorate"), "الجيزة");  // the record's replaces the place's
  EXPECT_EQ(text("captainCity"), "Dokki");          // none in the record: the place's stays
  EXPECT_EQ(screen.drivingLicenceExpiry(), QDate(2027, 5, 1));
  EXPECT_FALSE(screen.vehicleLicenceExpiry());  // "soon" is no date
  EXPECT_EQ(child<QPushButton>("captainDrivingLicenceExpiry")->text(), "2027-05-01");
  EXPECT_EQ(child<QPushButton>("captainVehicleLicenceExpiry")->text(), "Vehicle Lic. Expiry");
  EXPECT_TRUE(child("captainRejectionBanner")->isVisible());
  EXPECT_EQ(child<QLabel>("captainRejectionText")->text(),
            "Previous rejection note: Blurry ID\nPlease update the details and resubmit.");
  // Slot 4 is the vehicle licence, whose address in the record is only spaces and so counts as no
  // image. The other five count as present without being chosen here.
  for (int slot = 0; slot < kCaptainDocumentCount; ++slot) {
    EXPECT_EQ(screen.hasImage(static_cast<CaptainDocument>(slot)), slot != 4) << slot;
  }
  // The personal photo on file does not load: the verified tile stands in and the slot counts.
  auto* onFile = child(kCaptainSlotNames[0])->findChild<KivoNetworkImage*>("captainThumbOnFile");
  ASSERT_NE(onFile, nullptr);
  QTRY_VERIFY(onFile->isShowingPlaceholder());
  EXPECT_TRUE(child(kCaptainSlotNames[0])->findChild<QToolButton*>(QString(kCaptainSlotNames[0]) + "Remove")->isVisible());

  // The chip already chosen stays chosen; another one takes over.
  child<QPushButton>("captainVehicle_scooter")->click();
  // Pressing a chosen chip must not clear it, since the form would then have no vehicle type to
  // send.
  EXPECT_EQ(screen.vehicleType(), "scooter");
  child<QPushButton>("captainVehicle_freight_truck")->click();
  EXPECT_EQ(screen.vehicleType(), "freight_truck");
  EXPECT_FALSE(isSelected(child("captainVehicle_scooter")));

  // The missing vehicle licence and its expiry, the terms; then it is sent.
  m_dates.dates = {QDate(2027, 9, 30)};
  child<QPushButton>("captainVehicleLicenceExpiry")->click();
  QTRY_COMPARE(screen.vehicleLicenceExpiry(), std::optional<QDate>(QDate(2027, 9, 30)));
  // The picker runs from the clock's today, 2026-03-01, to 3650 days later, 2036-02-27. The last
  // value is 365 days ahead, 2027-03-01, as no expiry was set yet.
  EXPECT_EQ(m_dates.dateRanges.last(), (DatePickerRange{QDate(2026, 3, 1), QDate(2026, 3, 1).addDays(3650),
                                                        QDate(2026, 3, 1).addDays(365)}));
  chooseImage(4);
  child<QCheckBox>("captainAgree")->click();
  type("captainNationalId", " 2980101123456 ");
  submitAndWait();

  const auto uploads = m_service.requestsTo("POST", "/api/customer/rides/upload-image");
  ASSERT_EQ(uploads.size(), 1);  // only the image chosen now
  // An upload has two parts: the file first, then the kind of document as plain text.
  ASSERT_EQ(uploads[0].parts.size(), 2);
  // The time in the name comes from the manual clock, which has not moved, so the whole name can
  // be compared.
  EXPECT_EQ(uploads[0].parts[0].filename, "vlicense_" + QByteArray::number(m_clock.nowMs()) + ".jpg");
  EXPECT_EQ(uploads[0].parts[1].body, "license");
  const auto sent = m_service.requestsTo("POST", "/api/customer/rides/captain-register");
  ASSERT_EQ(sent.size(), 1);
  // Comparing the dumped text fixes the order of the keys as well as their values. The empty
  // colour is left out, and so are the five images already on file; only the new vehicle licence
  // is named. The national number has lost its spaces, and the year is sent as text.
  EXPECT_EQ(sent[0].json()->dump(),
            R"({"phone":"01011112222","vehicle_type":"freight_truck","vehicle_name":"Vespa","vehicle_model_year":"2019",)"
            R"("plate_number":"ABC 123","national_id":"2980101123456","governorate":"الجيزة","city":"Dokki",)"
            R"("driver_license_expires_at":"2027-05-01","vehicle_license_expires_at":"2027-09-30",)"
            R"("vehicle_license_image":"captains/up1.jpg","terms_accepted":true})");
  EXPECT_EQ(screen.face(), RegisterCaptainScreen::Face::submitted);
  EXPECT_TRUE(child("captainSubmittedFace")->isVisible());
  EXPECT_EQ(child<QPushButton>("captainReturnHome")->text(), "Return Home");
}

// The profile is used only when the status answer arrives and leaves registration open. In the
// second case the profile loads but the status fails, so the form opens without the record's phone
// or the rejection banner.
TEST_F(RegisterCaptainScreenTest, TheLoadDecidesTheFaceAndWhatIsFilledIn) {
  struct Case {
    const char* name;
    FakeResponse status;
    FakeResponse profile;
    RegisterCaptainScreen::Face face;
    const char* phone;
    QString terms;
  };
  // Has a phone but no captain record. The phone must stay out of the form, because only a record
  // fills it in.
  const Json noRecord{{"phone", "01099998888"}, {"status", "none"}, {"captain", nullptr}};
  const Case cases[] = {
      {"closed even for a rejected applicant", FakeResponse::json(200, Json{{"allow_captain_registration", false}}),
       FakeResponse::json(200, rejectedProfile("")), RegisterCaptainScreen::Face::closed, "",
       RideServiceStatus::defaultCaptainTermsAr()},
      {"no status: the form with the built-in terms", FakeResponse(500), FakeResponse::json(200, rejectedProfile("")),
       RegisterCaptainScreen::Face::form, "", RideServiceStatus::defaultCaptainTermsAr()},
      {"no profile: nothing filled in", FakeResponse::json(200, Json{{"captain_terms", {{"ar", "شروط الخدمة"}}}}),
       FakeResponse(500), RegisterCaptainScreen::Face::form, "", "شروط الخدمة"},
      {"no record: not even the phone", FakeResponse::json(200, Json::object()), FakeResponse::json(200, noRecord),
       RegisterCaptainScreen::Face::form, "", RideServiceStatus::defaultCaptainTermsAr()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_service.on("GET", "/api/customer/rides/status", c.status);
    m_service.on("GET", "/api/customer/rides/captain-profile", c.profile);
    RegisterCaptainScreen& screen = open();
    EXPECT_EQ(screen.face(), c.face);
    EXPECT_EQ(text("captainPhone"), c.phone);
    EXPECT_EQ(text("captainVehicleModel"), "");
    // The customer's place is filled in on every path, even behind the closed face.
    EXPECT_EQ(text("captainGovernorate"), "Giza");  // the customer's place
    EXPECT_EQ(text("captainCity"), "Dokki");
    EXPECT_EQ(screen.vehicleType(), "private_car");
    EXPECT_FALSE(child("captainRejectionBanner")->isVisible());
    EXPECT_EQ(child<QPlainTextEdit>("captainTerms")->toPlainText(), c.terms);
  }
  // The last case shows the form, so this finds the closed face while it is not the current one.
  EXPECT_TRUE(child("captainClosedFace") != nullptr);
  // A place set later fills only empty fields.
  type("captainCity", "");
  // The screen is still open and follows the settings. The emptied city becomes Maadi, while the
  // governorate keeps Giza although Cairo was saved.
  runTask(m_settings->setCustomerLocation(QString("Maadi"), std::nullopt, std::nullopt, std::nullopt, QString("Cairo")));
  EXPECT_EQ(text("captainCity"), "Maadi");
  EXPECT_EQ(text("captainGovernorate"), "Giza");
}

// The message under the mark shows every line it wraps into, on a wide and on a narrow page.
TEST_F(RegisterCaptainScreenTest, TheClosedFaceShowsItsWholeMessage) {
  m_service.on("GET", "/api/customer/rides/status", FakeResponse::json(200, Json{{"allow_captain_registration", false}}));
  RegisterCaptainScreen& screen = open();
  ASSERT_EQ(screen.face(), RegisterCaptainScreen::Face::closed);
  for (const int width : {800, 360}) {
    screen.resize(width, 700);
    // The resize reaches the layouts through the event loop, so without this the label could still
    // have its old size.
    QCoreApplication::processEvents();
    auto* message = child<QLabel>("captainClosedFaceText");
    ASSERT_TRUE(message);
    // heightForWidth() is the height the wrapped text needs at the label's present width; anything
    // less would cut off lines.
    EXPECT_GE(message->height(), message->heightForWidth(message->width())) << width;
    // A label squeezed into a thin column could pass the height check by wrapping into many lines,
    // so it must also take more than half the page.
    EXPECT_GT(message->width(), width / 2) << width;
  }
}

// Each stage hides the next: a field error keeps the snack bar silent, and missing dates or
// documents come before the terms. The test repairs one stage at a time and submits again to reach
// the following one.
TEST_F(RegisterCaptainScreenTest, ChecksRunInOrderFieldsThenDatesAndDocumentsThenTerms) {
  open();
  submitAndWait();
  EXPECT_EQ(field("captainVehicleModel")->error(), "مطلوب");
  EXPECT_EQ(field("captainModelYear")->error(), "مطلوب");
  EXPECT_EQ(field("captainPlateNumber")->error(), "مطلوب");
  // The colour may stay empty, and the governorate on the next line passes because the saved place
  // filled it in.
  EXPECT_EQ(field("captainVehicleColor")->error(), "");
  EXPECT_EQ(field("captainGovernorate")->error(), "");
  EXPECT_EQ(field("captainNationalId")->error(), "يرجى إدخال الرقم القومي صحيحاً");
  EXPECT_EQ(field("captainPhone")->error(), "Phone is required");
  // No snack bar yet, although dates, documents and terms are missing too: those checks are not
  // reached while a field has an error.
  EXPECT_EQ(snackText(), "");
  // Spaces alone count as empty. The nine-digit numbers below are not empty but too short, so the
  // phone's message changes from required to invalid.
  type("captainCity", "  ");
  type("captainNationalId", "123456789");
  type("captainPhone", "010123456");
  submitAndWait();
  EXPECT_EQ(field("captainCity")->error(), "مطلوب");
  EXPECT_EQ(field("captainNationalId")->error(), "يرجى إدخال الرقم القومي صحيحاً");
  EXPECT_EQ(field("captainPhone")->error(), "Invalid phone");

  // fillFields() does not touch the city, so the blank one has to be repaired here.
  type("captainCity", "Dokki");
  fillFields();
  // With one document chosen, the message must name both dates first and then the other five
  // documents in slot order.
  chooseImage(3);
  submitAndWait();
  EXPECT_EQ(field("captainNationalId")->error(), "");
  EXPECT_EQ(snackText(), "يرجى استكمال: تاريخ انتهاء رخصة القيادة، تاريخ انتهاء رخصة المركبة، الصورة الشخصية، "
                         "وجه البطاقة القومية، ظهر البطاقة القومية، صورة رخصة المركبة، صورة المركبة");
  // Removing the image makes its slot missing again.
  child<QToolButton>(QString(kCaptainSlotNames[3]) + "Remove")->click();
  EXPECT_FALSE(m_screen->hasImage(CaptainDocument::drivingLicence));

  chooseDates();
  // Everything but the checkbox is now in place, so the terms are the one thing left to refuse.
  for (int slot = 0; slot < kCaptainDocumentCount; ++slot) chooseImage(slot);
  submitAndWait();
  EXPECT_EQ(snackText(), "يرجى قراءة الشروط والأحكام والموافقة عليها أولاً");
  // The bar lasts about four seconds on the manual clock: still there after 3900 ms, gone after
  // 4100 ms.
  m_clock.advance(3900ms);
  EXPECT_EQ(snackText(), "يرجى قراءة الشروط والأحكام والموافقة عليها أولاً");
  m_clock.advance(200ms);
  QTRY_COMPARE(snackText(), QString());
  // Four refused submissions so far, and none of them has uploaded an image.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/rides/upload-image").size(), 0);

  // The phone's messages in Arabic.
  m_screen->setLocale(QLocale("ar"));
  type("captainPhone", "");
  submitAndWait();
  EXPECT_EQ(field("captainPhone")->error(), "رقم الهاتف مطلوب للتواصل مع الكابتن");
  type("captainPhone", "0101");
  submitAndWait();
  EXPECT_EQ(field("captainPhone")->error(), "يرجى إدخال رقم هاتف صحيح");
  EXPECT_EQ(child<QPushButton>("captainSubmit")->text(), "إرسال طلب الانضمام ككابتن");
}

TEST_F(RegisterCaptainScreenTest, AFailedUploadSendsNothingFurtherAndKeepsEverything) {
  // Answers under "url" where the default handler uses "path"; the form takes either key. The
  // running count hits 3 just once, so the first submission fails at its third image and the
  // second goes through.
  m_service.on("POST", "/api/customer/rides/upload-image", [this](const test::RecordedRequest&) {
    if (++m_uploads == 3) return FakeResponse::json(500, Json{{"message", "Disk full"}});
    return FakeResponse::json(200, Json{{"url", "captains/up" + std::to_string(m_uploads) + ".jpg"}});
  });
  open();
  fillFields();
  chooseDates();
  for (int slot = 0; slot < kCaptainDocumentCount; ++slot) chooseImage(slot);
  child<QCheckBox>("captainAgree")->click();
  submitAndWait();
  // The failed upload ends the attempt: the remaining three images are not tried and no
  // application is posted.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/rides/upload-image").size(), 3);
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/customer/rides/captain-register").isEmpty());
  EXPECT_EQ(snackText(), "تعذر إرسال طلب الانضمام: Disk full");
  EXPECT_EQ(m_screen->face(), RegisterCaptainScreen::Face::form);
  EXPECT_TRUE(child<QPushButton>("captainSubmit")->isEnabled());
  // The field keeps the text exactly as typed. Its spaces are dropped from the sent value, not
  // from the form.
  EXPECT_EQ(text("captainVehicleModel"), " Hyundai Verna ");
  for (int slot = 0; slot < kCaptainDocumentCount; ++slot) EXPECT_TRUE(m_screen->hasImage(static_cast<CaptainDocument>(slot)));

  // Pressed again: every chosen image goes up again, in slot order, then the application.
  submitAndWait();
  const auto uploads = m_service.requestsTo("POST", "/api/customer/rides/upload-image");
  // The service keeps its whole history: 3 uploads from the failed attempt and 6 from the second.
  // Paths from the first attempt are not reused.
  ASSERT_EQ(uploads.size(), 9);
  QByteArrayList types;
  // Skips the first attempt's three uploads, so the list shows the second attempt alone.
  for (int i = 3; i < 9; ++i) types << uploads[i].parts[1].body;
  EXPECT_EQ(types, (QByteArrayList{"personal", "general", "general", "license", "license", "vehicle"}));
  const auto sent = m_service.requestsTo("POST", "/api/customer/rides/captain-register");
  ASSERT_EQ(sent.size(), 1);
  const Json body = *sent[0].json();
  EXPECT_EQ(body["vehicle_name"], "Hyundai Verna");
  EXPECT_EQ(body["phone"], "01012345678");
  // The counter went on from 3, so the second attempt's images are up4 to up9: the first slot gets
  // up4 and the last up9.
  EXPECT_EQ(body["personal_photo"], "captains/up4.jpg");
  EXPECT_EQ(body["vehicle_image"], "captains/up9.jpg");
  EXPECT_EQ(body["driver_license_expires_at"], "2027-06-01");
  EXPECT_FALSE(body.contains("vehicle_color"));
  EXPECT_EQ(m_screen->face(), RegisterCaptainScreen::Face::submitted);
}

TEST_F(RegisterCaptainScreenTest, WhileSendingTheButtonWaitsAndClosingTheScreenDoesNotStopIt) {
  // The delay keeps the sending under way long enough to look at the button and close the screen
  // before it ends.
  m_service.on("POST", "/api/customer/rides/upload-image",
               FakeResponse::json(200, Json{{"path", "captains/x.jpg"}}).withDelay(150ms));
  open();
  fillFields();
  chooseDates();
  for (int slot = 0; slot < kCaptainDocumentCount; ++slot) chooseImage(slot);
  child<QCheckBox>("captainAgree")->click();
  // Owned by the screen, so this pointer must not be used once the screen is reset below.
  auto* submit = child<QPushButton>("captainSubmit");
  submit->click();
  EXPECT_TRUE(m_screen->isSubmitting());
  EXPECT_FALSE(submit->isEnabled());
  EXPECT_EQ(submit->text(), "جاري رفع الصور وتوثيق الطلب...");
  // Waits for one more request to arrive, so the screen is closed after sending has really begun.
  ASSERT_TRUE(m_service.waitForRequests(m_service.requestCount() + 1));
  m_screen.reset();  // closed during the first upload
  // The application is posted after six delayed uploads, about 900 ms in delays alone, hence the
  // long timeout. Its arrival shows that the sending does not depend on the screen's lifetime.
  QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo("POST", "/api/customer/rides/captain-register").size(), 1, 8000);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/rides/upload-image").size(), 6);
}

// The first check finds no record, and a kept answer would hide the new application. Sending must
// therefore make the next check ask the service again, which by then answers with a pending
// record.
TEST_F(RegisterCaptainScreenTest, ASentApplicationMakesTheNextCaptainCheckAskAgain) {
  const AppUser customer = AppUser::fromJson(Json{{"id", "77"}, {"roles", {"customer"}}});
  CaptainState::instance().syncUser(customer);
  EXPECT_FALSE(runTask(CaptainState::instance().checkStatus(customer, *m_http)));
  open();
  fillFields();
  chooseDates();
  for (int slot = 0; slot < kCaptainDocumentCount; ++slot) chooseImage(slot);
  child<QCheckBox>("captainAgree")->click();
  // Changed after the first check and before the submission, so only a fresh request can see it.
  m_service.on("GET", "/api/customer/rides/captain-profile",
               FakeResponse::json(200, Json{{"status", "pending"}, {"captain", {{"id", 9}}}}));
  submitAndWait();
  ASSERT_EQ(m_screen->face(), RegisterCaptainScreen::Face::submitted);
  EXPECT_FALSE(CaptainState::instance().isCaptainApproved());  // the screen itself changes no flag
  // True here means that a captain record was found, not that it is approved: the record is still
  // pending.
  EXPECT_TRUE(runTask(CaptainState::instance().checkStatus(customer, *m_http)));
}

// The demo customer's whole application against the demo service: six images and both dates
// give the submitted face, and the captain profile answers "pending" with its record afterwards.
TEST_F(RegisterCaptainScreenTest, TheDemoCustomerAppliesAndIsPendingAfterwards) {
  test::FakeService demo;
  test::installDemoData(demo);
  ASSERT_TRUE(demo.start());
  auto customer = test::makeDemoCustomerClient(demo);
  // Establishes that the customer has no application yet, so the later "pending" must come from
  // this submission.
  EXPECT_EQ(runTask(RidesRepository(*customer).fetchCaptainProfile())["status"], "none");
  // open() hands the screen whatever m_http holds, so the demo client is moved there first.
  // customer is null from here on, and later requests go through m_http.
  m_http = std::move(customer);
  open();
  fillFields();
  chooseDates();
  for (int slot = 0; slot < kCaptainDocumentCount; ++slot) chooseImage(slot);
  child<QCheckBox>("captainAgree")->click();
  submitAndWait();
  EXPECT_EQ(snackText(), "");
  ASSERT_EQ(m_screen->face(), RegisterCaptainScreen::Face::submitted);
  const Json profile = runTask(RidesRepository(*m_http).fetchCaptainProfile());
  EXPECT_EQ(profile["status"], "pending");
  EXPECT_EQ(profile["captain"]["vehicle_name"], "Hyundai Verna");
  // Asks for the user again after the submission, because a user read earlier would not show the
  // pending application.
  const AppUser user = AppUser::fromJson(runTask(m_http->get(QStringLiteral("/user"))).data);
  EXPECT_TRUE(user.isCaptainPending());
  CaptainState::instance().syncUser(user);
  EXPECT_TRUE(runTask(CaptainState::instance().checkStatus(user, *m_http)));
  // The images it keeps are served back.
  const QString personal = QString::fromStdString(profile["captain"]["personal_photo_url"].get<std::string>());
  // The stored address is relative to the service, so the base is put in front of it before the
  // image is fetched.
  EXPECT_EQ(runTask(m_http->get(demo.baseUrl() + personal)).statusCode, 200);
}

// Changes the language of an open screen without loading again, so the texts must be replaced on
// the existing widgets.
TEST_F(RegisterCaptainScreenTest, TextsFollowTheLanguageLive) {
  open();
  EXPECT_EQ(child<QPushButton>("captainVehicle_private_car")->text(), "Private Car");
  // The button shows its label only while no date is chosen; after that its text is the date
  // itself.
  EXPECT_EQ(child<QPushButton>("captainDrivingLicenceExpiry")->text(), "Driver Lic. Expiry");
  m_screen->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  EXPECT_EQ(child<QPushButton>("captainVehicle_private_car")->text(), "ملاكي");
  EXPECT_EQ(child<QPushButton>("captainDrivingLicenceExpiry")->text(), "انتهاء رخصة القيادة");
  EXPECT_EQ(child<QCheckBox>("captainAgree")->text(), "أوافق على الشروط والأحكام المذكورة أعلاه وأتعهد بالالتزام بها *");
  // Month and day are padded to two digits, so 7 March gives "03-07". No date gives no text at
  // all, rather than a placeholder.
  EXPECT_EQ(RegisterCaptainScreen::fmtDate(QDate(2026, 3, 7)), "2026-03-07");
  EXPECT_FALSE(RegisterCaptainScreen::fmtDate(std::nullopt));
}

}  // namespace
}  // namespace kivo
