/*
 * Covers the rules and widgets behind the customer application forms. The rule tests call plain
 * functions: checks that add messages to an ApplicationFieldErrors, readers that turn a refused
 * request into field errors or one text, and converters for activities and map addresses. The
 * widget tests build the step buttons, the terms section and the upload tile on their own, click
 * or resize them and read their state. These widgets show the state they are handed and leave
 * changes to their caller. No service is contacted; failures are built by refusal.
 */
#include "features/customer/presentation/applications/application_form_parts.h"
#include "features/customer/presentation/applications/application_rules.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Packs a status and a body into an ApiException without sending anything. The readers take an
// exception_ptr, so the error is passed on without being thrown.
std::exception_ptr refusal(int status, const Json& body) {
  HttpResponse response;
  response.statusCode = status;
  response.data = body;
  return std::make_exception_ptr(ApiException("POST", QUrl("http://127.0.0.1/api/customer/apply/seller"), response));
}

TEST(ApplicationRules, PhoneNationalIdAndPayoutChecksNameTheirFields) {
  struct Case {
    const char* phone;
    const char* nationalId;
    PayoutDetails payout;
    QList<QPair<QString, QString>> expected;
  };
  const QString required = "Please fill all required fields.";
  const QString number = "Invalid number.";
  const QString email = "Invalid email.";
  // The payout values stand in this order: method, account name, bank account, wallet provider,
  // wallet number, payment address. Only the fields of the chosen method are checked, besides the
  // account name. A phone needs eleven digits, so 0101234567 with ten fails, as does the prefix
  // 013; a national id needs fourteen. The wallet number "+20 100 12" passes with seven digits in
  // ten characters, while "1234567" fails. An address may end in @INSTAPAY in capitals, but
  // otherwise needs a dotted domain, one @ and no blanks.
  const Case cases[] = {
      {"01012345678", "29801011234567", {"wallet", "Mona", "", "Vodafone", "+20 100 12", "", }, {}},
      {"0101234567", "2980101123456", {"wallet", "Mona", "", "", "1234567", ""},
       {{"phone", number}, {"national_id_number", number}, {"payout_wallet_provider", required},
        {"payout_wallet_number", number}}},
      {"01312345678", "", {"wallet", "", "", "Vodafone", "1234567a", ""},
       {{"phone", number}, {"national_id_number", required}, {"payout_account_name", required},
        {"payout_wallet_number", number}}},
      {"", "29801011234567", {"bank", "Mona", "anything at all", "", "", ""}, {{"phone", required}}},
      {"01512345678", "29801011234567", {"bank", "Mona", "  ", "", "", ""}, {{"payout_bank_account", required}}},
      {"01112345678", "29801011234567", {"insta", "Mona", "", "", "", "mona@INSTAPAY"}, {}},
      {"01212345678", "29801011234567", {"insta", "Mona", "", "", "", "mona@bank.eg"}, {}},
      {"01212345678", "29801011234567", {"insta", "Mona", "", "", "", "mona@host"}, {{"payout_insta_email", email}}},
      {"01212345678", "29801011234567", {"insta", "Mona", "", "", "", "mo na@bank.eg"}, {{"payout_insta_email", email}}},
      {"01212345678", "29801011234567", {"insta", "Mona", "", "", "", "mona@x@bank.eg"}, {{"payout_insta_email", email}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.phone) + " / " + c.payout.preferredMethod.toStdString());
    // A new collection for each case: the three checks add to it in turn, and entries() keeps the
    // order of the calls.
    ApplicationFieldErrors errors;
    checkApplicationPhone(errors, QString::fromLatin1(c.phone), false);
    checkNationalIdNumber(errors, QString::fromLatin1(c.nationalId), false);
    checkPayoutFields(errors, c.payout, false);
    EXPECT_EQ(errors.entries(), c.expected);
  }
}

TEST(ApplicationRules, DigitsInputKeepsAsciiDigitsUpToItsLength) {
  // The Arabic-Indic digit is dropped although it is a digit in Unicode, and the 9 goes because
  // eleven digits were already kept.
  EXPECT_EQ(keepAsciiDigits(QString::fromUtf8("010 1234-5678٣9"), 11), "01012345678");
  QLineEdit edit;
  edit.setValidator(new AsciiDigitsValidator(11, &edit));
  // Letters and blanks are passed over as they are typed, and the last two digits do not fit.
  QTest::keyClicks(&edit, "010 12ab34 5678 99");
  EXPECT_EQ(edit.text(), "01012345678");
  edit.clear();
  // The text has thirteen characters but eleven digits. The blanks must go before the length is
  // applied, or the end of the number would be lost.
  edit.insert(QStringLiteral("015 1111 2222"));  // a pasted number written in groups
  EXPECT_EQ(edit.text(), "01511112222");
}

TEST(ApplicationRules, ServiceErrorsMarkTheirFieldsAndReadPerForm) {
  // One body holds the awkward shapes together: a list with two messages, a blank key, a bare text
  // instead of a list, an empty list, and a message that repeats an earlier one.
  const Json body = {{"message", "The given data was invalid."},
                     {"errors",
                      {{"profile_image", Json::array({"The profile image is required.", "Second."})},
                       {" ", Json::array({"Blank key."})},
                       {"phone", "The phone has already been taken."},
                       {"city", Json::array()},
                       {"line1", Json::array({"The profile image is required."})}}}};
  const ApplicationFieldErrors errors = serverFieldErrors(refusal(422, body));
  // The blank key has no field to mark and is left out here, although its message still appears in
  // the joined text below.
  EXPECT_EQ(errors.keys(), QStringList({"profile_image", "phone", "line1"}));  // an empty list marks nothing
  // A field shows the first message of its list.
  EXPECT_EQ(errors.value("profile_image"), "The profile image is required.");

  EXPECT_EQ(formatApplicationSubmitError(refusal(422, body), SubmitErrorStyle::firstEntry, false),
            "The profile image is required.");
  // Messages are joined by line breaks and each is listed once, so the repeated text under line1
  // adds nothing.
  EXPECT_EQ(formatApplicationSubmitError(refusal(422, body), SubmitErrorStyle::everyMessage, false),
            "The profile image is required.\nSecond.\nBlank key.\nThe phone has already been taken.");
  // A first entry without a message is named by its key.
  EXPECT_EQ(formatApplicationSubmitError(refusal(422, {{"errors", {{"store_name", Json::array()}}}}),
                                         SubmitErrorStyle::firstEntry, false),
            "store_name");
  EXPECT_EQ(formatApplicationSubmitError(refusal(500, {{"message", " Server busy "}}), SubmitErrorStyle::everyMessage, true),
            "Server busy");
  // A reply without an errors object marks no field; its message is for the form as a whole.
  EXPECT_TRUE(serverFieldErrors(refusal(500, {{"message", "x"}})).isEmpty());
  EXPECT_EQ(formatApplicationSubmitError(std::make_exception_ptr(StateError("No store")), SubmitErrorStyle::firstEntry, false),
            "No store");
  // An exception of an unknown kind gets the general text in the user's language, not its own
  // what().
  EXPECT_EQ(formatApplicationSubmitError(std::make_exception_ptr(std::runtime_error("x")), SubmitErrorStyle::firstEntry, true),
            QString::fromUtf8("خطأ غير متوقع"));
}

TEST(ApplicationRules, ActivitiesListEachKeyOnceWithOtherLast) {
  const std::vector<CatalogStoreActivity> activities = {
      {" bakery ", "Bakery", "مخبز"}, {"other", "Other kind", "نوع آخر"}, {"pharmacy", "Pharmacy", "صيدلية"},
      {"bakery", "Bakery again", "مخبز ثانٍ"}, {"  ", "Blank", "فارغ"}};
  // Keys are compared after trimming, so the second bakery is a duplicate and the first label
  // stays. The blank key is dropped. "other" moves to the end with the form's own label in place
  // of the one from the service.
  EXPECT_EQ(storeActivityChoices(activities, false),
            QList<StoreActivityChoice>({{"bakery", "Bakery"}, {"pharmacy", "Pharmacy"}, {"other", "Other"}}));
  EXPECT_EQ(storeActivityChoices(activities, true).last(), (StoreActivityChoice{"other", QString::fromUtf8("أخرى")}));
  // Even without any activities the user has one choice.
  EXPECT_EQ(storeActivityChoices({}, false), QList<StoreActivityChoice>({{"other", "Other"}}));
}

TEST(ApplicationRules, ReverseGeocodedAddressFillsTheStoreFields) {
  struct Case {
    const char* name;
    Json address;
    StoreAddressFill expected;
  };
  // The expected fields are street line, city, region and country. The street line joins the house
  // number with the road, or with the neighbourhood when the road key is missing. An empty road is
  // not missing, so the second case gives "7" and not "7 Dokki". The region may come from "state"
  // or "region", and Egypt is filled in when no country is named.
  const Case cases[] = {
      {"neighbourhood for a missing road",
       {{"house_number", "12"}, {"neighbourhood", "Zamalek"}, {"city", "Cairo"}, {"state", "Cairo Gov"}, {"country", "Egypt"}},
       {"12 Zamalek", "Cairo", "Cairo Gov", "Egypt"}},
      {"an empty road still counts", {{"house_number", "7"}, {"road", ""}, {"neighbourhood", "Dokki"}, {"region", "Giza"}},
       {"7", "", "Giza", "Egypt"}},
      {"county alone names the city", {{"county", "Banha"}, {"country", " Mysr "}}, {"", "Banha", "", "Mysr"}},
      {"blank city values are passed over", {{"city", " "}, {"town", "Tanta"}, {"road", "Nile St"}}, {"Nile St", "Tanta", "", "Egypt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(storeAddressFromReverseReply(Json{{"address", c.address}}), c.expected);
  }
  // A reply that is no object, or whose address is plain text, gives no result at all rather than
  // an empty address.
  EXPECT_EQ(storeAddressFromReverseReply(Json::array()), std::nullopt);
  EXPECT_EQ(storeAddressFromReverseReply(Json{{"address", "Cairo"}}), std::nullopt);
}

TEST(ApplicationFormParts, StepButtonsStandSideBySideFrom360Wide) {
  ApplicationStepButtons buttons;
  buttons.setState(true, true, "Next", false);
  // The widget must be shown for the geometry and visibility checks below to mean anything.
  buttons.show();
  // 359 and 360 test both sides of the limit. Going back to 600 shows that a stacked layout can
  // return to a row.
  for (const auto& [width, sideBySide] : {std::pair{360, true}, {359, false}, {600, true}}) {
    buttons.resize(width, 120);
    // Lets pending layout events run, so the geometry read next belongs to the new width.
    QApplication::processEvents();
    EXPECT_EQ(buttons.isSideBySide(), sideBySide) << width;
    const QRect back = buttons.backButton()->geometry();
    const QRect primary = buttons.primaryButton()->geometry();
    if (sideBySide) {
      EXPECT_EQ(back.top(), primary.top());
      // In a row the buttons share the width equally with back on the left; stacked, back is on
      // top and takes the full width.
      EXPECT_EQ(back.width(), primary.width());
      EXPECT_LT(back.left(), primary.left());
    } else {
      EXPECT_LT(back.top(), primary.top());
      EXPECT_EQ(back.width(), width);
    }
  }
  // Busy: the spinner in place of the label; whether it reacts follows its enabled flag.
  buttons.setState(false, false, "Submit", true);
  EXPECT_TRUE(buttons.primaryButton()->text().isEmpty());
  EXPECT_TRUE(buttons.findChild<QWidget*>("applicationPrimarySpinner")->isVisible());
  EXPECT_FALSE(buttons.primaryButton()->isEnabled());
}

TEST(ApplicationFormParts, AgreementAsksForTheOtherValueOnlyWhileActive) {
  ApplicationTermsSection section;
  section.setTexts("Title", {"One", "  ", "Two", ""}, "I agree");
  // Blank terms get no label, so two of the four texts are shown.
  EXPECT_EQ(section.findChildren<QLabel*>("applicationTerm").size(), 2);
  section.show();
  // The signal carries the value the user asks for, and the caller answers with setAgreed.
  QSignalSpy asked(&section, &ApplicationTermsSection::agreementRequested);
  QTest::mouseClick(section.agreeLabel(), Qt::LeftButton);
  QTest::mouseClick(section.check(), Qt::LeftButton);
  ASSERT_EQ(asked.size(), 2);
  EXPECT_TRUE(asked[0][0].toBool());
  // The second click asks for true again, because nobody called setAgreed after the first and the
  // box still shows false.
  EXPECT_TRUE(asked[1][0].toBool());
  EXPECT_FALSE(section.check()->isChecked());  // it shows what it was given
  section.setAgreed(true);
  QTest::mouseClick(section.agreeLabel(), Qt::LeftButton);
  // Now that true is shown, a click asks for the opposite.
  EXPECT_FALSE(asked.last()[0].toBool());
  section.setActive(false);
  QTest::mouseClick(section.agreeLabel(), Qt::LeftButton);
  QTest::mouseClick(section.check(), Qt::LeftButton);
  // Neither click was reported while inactive, so the count is still three, and the box keeps its
  // tick.
  EXPECT_EQ(asked.size(), 3);
  EXPECT_TRUE(section.check()->isChecked());
}

TEST(ApplicationFormParts, UploadTileShowsItsFileAndOnlyAReadableError) {
  ApplicationUploadTile tile("place_image");
  tile.setContent("Place image *", std::nullopt, "   ", true);
  EXPECT_EQ(tile.fileLabel()->text(), "No file selected");
  EXPECT_EQ(tile.pickButton()->text(), "Choose");
  // An error made of blanks counts as none. isHidden() is used because the tile itself is never
  // shown, which would make isVisible() false either way.
  EXPECT_TRUE(tile.errorLabel()->isHidden());
  tile.setContent("Place image *", PickedFile{"shop.jpg", "/tmp/shop.jpg", std::nullopt}, "Required.", false);
  EXPECT_EQ(tile.fileLabel()->text(), "shop.jpg");
  EXPECT_EQ(tile.pickButton()->text(), "Change");
  EXPECT_FALSE(tile.errorLabel()->isHidden());
  // The last argument switches the button; a locked tile still shows its file and its error.
  EXPECT_FALSE(tile.pickButton()->isEnabled());
}

}  // namespace
}  // namespace kivo
