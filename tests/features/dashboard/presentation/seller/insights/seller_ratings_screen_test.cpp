/*
 * Drives two seller screens, customer ratings and saved replies, against a scripted HTTP service,
 * after checking the clamping rules by themselves. Each fixture registers handlers that read its
 * fields when a request arrives, so a test changes a field, acts on a widget and then waits for
 * the next load. Waiting goes by the running total of list requests and by the screen leaving its
 * loading phase; the expected totals therefore build on every earlier step of the same test.
 * Widgets are found by object name, and edits are checked through the recorded requests as well as
 * what is on screen.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_ratings_screen.h"

#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>

namespace kivo {
namespace {

using test::FakeResponse;

// The reply is taken as Json rather than text, so a review can carry null, a blank string or real
// words; the cards must treat the first two alike.
Json ratingReview(int id, const char* customer, int rating, const char* comment, Json reply, const char* order = "SO-1") {
  return Json{{"id", id}, {"customer", customer}, {"rating", rating}, {"comment", comment}, {"time", "2026-12-16 10:00"},
              {"orderId", order}, {"reply", std::move(reply)}};
}

// Percents are held to 0..100 and stars to 0..5, with both ends included in the tables so that an
// off-by-one limit shows.
TEST(SellerRatingRules, ClampAndReadTheirValues) {
  const QList<QPair<std::int64_t, std::int64_t>> percents{{140, 100}, {-5, 0}, {42, 42}, {100, 100}, {0, 0}};
  for (const auto& [given, shown] : percents) EXPECT_EQ(seller::sellerRatingPercent(given), shown) << given;
  const QList<QPair<std::int64_t, int>> stars{{7, 5}, {-1, 0}, {3, 3}, {5, 5}, {0, 0}};
  for (const auto& [given, filled] : stars) EXPECT_EQ(seller::sellerFilledStars(given), filled) << given;
  // A label that starts with digits, after blanks, is cut down to them: "  12x" gives "12". One
  // that starts with other text comes back untouched, its leading blank included, even if a digit
  // follows later.
  const QList<QPair<const char*, const char*>> labels{{"5 stars", "5"}, {"  12x", "12"}, {"Excellent", "Excellent"}, {"", ""},
                                                      {" four 4", " four 4"}};
  for (const auto& [given, shown] : labels) EXPECT_EQ(seller::sellerRatingBucketLabel(QString::fromUtf8(given)), QString::fromUtf8(shown)) << given;
}

// Both handlers capture this and look at m_status, m_reviews, m_lastPage and m_replyStatus on each
// request, so a change made after open() takes effect on the next reply without registering
// anything again.
class SellerRatingsTest : public test::CatalogueScreenTest {
protected:
  // Hidden matches are left out, so a widget that is still in the tree but no longer shown does
  // not count. Called without a name, it takes every visible widget of the type.
  template <typename T>
  QList<T*> visibleAll(const QString& name = QString()) const {
    QList<T*> found;
    for (T* widget : m_window->findChildren<T*>(name)) {
      if (widget->isVisible()) found << widget;
    }
    return found;
  }
  SellerRatingsTest() {
    m_service.on("GET", "/api/seller/ratings", [this](const test::RecordedRequest& request) {
      // The reply echoes the page that was asked for, and 1 when the query has none, so the pager
      // state in a test follows from the request the screen really sent.
      const int page = request.queryValue("page").value_or("1").toInt();
      return FakeResponse::json(m_status, Json{{"avg", 4.25},
                                               {"total", 12},
                                               {"distribution", Json::array({Json{{"label", "5 stars"}, {"percent", 140}},
                                                                             Json{{"label", "1 star"}, {"percent", -5}}})},
                                               {"reviews", m_reviews},
                                               {"pagination", {{"current_page", page}, {"last_page", m_lastPage}}}});
    });
    // A success answers "ok", which differs from the screen's own "Reply sent.", while a refusal
    // carries a message the screen is expected to show word for word.
    m_service.on("POST", "/api/seller/reviews/*", [this](const test::RecordedRequest&) {
      return FakeResponse::json(m_replyStatus, Json{{"message", m_replyStatus == 200 ? "ok" : "Reply refused."}});
    });
  }

  void open() {
    m_screen = new SellerRatingsScreen(SellerRatingsScreenDeps{m_http.get(), &m_clock});
    showScreen(m_screen);
    waitFor(1);
  }
  // The argument is the total number of list requests since the fixture began, not the number of
  // new ones. The second wait is needed because a request is recorded before the screen has dealt
  // with its reply. A failed load ends the loading phase too, so this also serves the error tests.
  void waitFor(int requests) {
    QTRY_COMPARE(int(m_service.requestsTo("GET", "/api/seller/ratings").size()), requests);
    QTRY_VERIFY(m_screen->phase() != SellerReportPage::Phase::loading);
  }
  QList<QWidget*> cards() const { return visibleAll<QWidget>("sellerReviewCard"); }
  // The reply prompt, once it is open.
  QDialog* prompt() {
    QDialog* dialog = nullptr;
    // The wait sits in a lambda returning void because a QTRY macro may leave its function with a
    // plain return, which would not compile in a function that returns a pointer. After a timeout
    // the caller gets null.
    [&] { QTRY_VERIFY((dialog = visibleAll<QDialog>("kivoPromptDialog").value(0)) != nullptr); }();
    return dialog;
  }

  // Each review holds its own edge case: a rating above five with no comment and a null reply, a
  // rating below zero with a blank reply, and an ordinary one whose order id is blank.
  Json m_reviews = Json::array({ratingReview(1, "Mona", 7, "", nullptr), ratingReview(2, "Omar", -1, "Late", "   "),
                                ratingReview(3, "Salma", 4, "Good", "Thanks!", "  ")});
  // Two pages by default, so the next button is usable on page 1 and disabled on page 2.
  int m_lastPage = 2;
  int m_status = 200;
  int m_replyStatus = 200;
  SellerRatingsScreen* m_screen = nullptr;
};

TEST_F(SellerRatingsTest, CardsShowClampedStarsBadgesAndTheDistributionClamped) {
  open();
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/ratings").back().queryValue("per_page"), "6");
  // 4.25 is exact in binary, so this is a true tie: the average must go up to 4.3, where rounding
  // half to even would give 4.2.
  EXPECT_EQ(shown<QLabel>("sellerRatingsAverage")->text(), "4.3");
  EXPECT_EQ(shown<QLabel>("sellerRatingsTotal")->text(), "12");
  // Bars, percents and labels are read by index and must come in the order of the served
  // distribution: 140 is held to 100 and -5 to 0, in the bar and in its text alike.
  const QList<QProgressBar*> bars = visibleAll<QProgressBar>("sellerRatingBucketBar");
  ASSERT_EQ(bars.size(), 2);
  EXPECT_EQ(bars[0]->value(), 100);
  EXPECT_EQ(bars[1]->value(), 0);
  const QList<QLabel*> percents = visibleAll<QLabel>("sellerRatingBucketPercent");
  EXPECT_EQ(percents[0]->text(), "100%");
  EXPECT_EQ(percents[1]->text(), "0%");
  EXPECT_EQ(visibleAll<QLabel>("sellerRatingBucketLabel")[0]->text(), "5");

  const QList<QWidget*> reviews = cards();
  ASSERT_EQ(reviews.size(), 3);
  // Counts by name within one card, without looking at visibility, so the stars of other cards do
  // not mix in.
  const auto starsOf = [](QWidget* card, const char* name) { return int(card->findChildren<QWidget*>(name).size()); };
  EXPECT_EQ(starsOf(reviews[0], "sellerStarFilled"), 5);
  // A rating of -1 fills no star, yet the row still has its five places, all of them empty.
  EXPECT_EQ(starsOf(reviews[1], "sellerStarFilled"), 0);
  EXPECT_EQ(starsOf(reviews[1], "sellerStarEmpty"), 5);
  // A blank reply counts as none: no reply line, "Needs reply".
  EXPECT_EQ(reviews[0]->findChild<QLabel*>("sellerReviewComment")->text(), QString::fromUtf8("—"));
  EXPECT_EQ(reviews[1]->findChild<QLabel*>("sellerReviewBadge")->text(), "Needs reply");
  EXPECT_EQ(reviews[1]->findChild<QLabel*>("sellerReviewReply"), nullptr);
  EXPECT_EQ(reviews[2]->findChild<QLabel*>("sellerReviewBadge")->text(), "Replied");
  EXPECT_EQ(reviews[2]->findChild<QLabel*>("sellerReviewReply")->text(), "Reply: " + dataRun("Thanks!"));
  // The third review's order id is two blanks, which must leave the order label out altogether
  // instead of making an empty one.
  EXPECT_EQ(reviews[2]->findChild<QLabel*>("sellerReviewOrder"), nullptr);
}

// The card clamps a rating of 7 to five stars, but the dialog title prints the number as served.
// The second half follows one reply from the prompt to the request body and the reload.
TEST_F(SellerRatingsTest, TheDialogKeepsTheRawRatingAndItsReplyStartsFromTheStoredOne) {
  open();
  cards()[0]->findChild<QPushButton*>("sellerReviewView")->click();
  QDialog* dialog = nullptr;
  // The dialog is polled for, since it need not be on screen by the time click() returns.
  QTRY_VERIFY((dialog = visibleAll<QDialog>("sellerReviewDialog").value(0)) != nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>("sellerReviewDialogTitle")->text(), "Mona (7/5)");
  EXPECT_EQ(dialog->findChild<QLabel*>("sellerReviewDialogComment")->text(), QString::fromUtf8("Comment: —"));
  EXPECT_EQ(dialog->findChild<QLabel*>("sellerReviewDialogReply")->text(), QString::fromUtf8("Reply: —"));
  dialog->findChild<QPushButton*>("sellerReviewDialogClose")->click();
  // Waits until the first dialog is gone before the next card is used, so the two do not overlap.
  QTRY_VERIFY(!dialog->isVisible());

  // Reply from the third card: the prompt starts from the stored reply and sends the trimmed edit.
  cards()[2]->findChild<QPushButton*>("sellerReviewReplyButton")->click();
  QDialog* asking = prompt();
  auto* field = asking->findChild<QPlainTextEdit*>("kivoPromptField");
  EXPECT_EQ(field->toPlainText(), "Thanks!");
  EXPECT_EQ(asking->findChild<QPushButton*>("kivoPromptSave")->text(), "Send");
  field->setPlainText("  Thanks a lot!  ");
  asking->findChild<QPushButton*>("kivoPromptSave")->click();
  // The review id is part of the path, so this also shows that the third card replied to review 3
  // and not to its neighbour.
  QTRY_COMPARE(int(m_service.requestsTo("POST", "/api/seller/reviews/3/reply").size()), 1);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/reviews/3/reply")[0].json().value()["reply"], "Thanks a lot!");
  // A reply that was accepted makes the screen read the list again: one request from open(), one
  // from here.
  waitFor(2);
  EXPECT_EQ(snack(), "Reply sent.");
}

TEST_F(SellerRatingsTest, ABlankReplySendsNothingAndARefusedOneKeepsThePage) {
  open();
  cards()[0]->findChild<QPushButton*>("sellerReviewReplyButton")->click();
  QDialog* asking = prompt();
  asking->findChild<QPlainTextEdit*>("kivoPromptField")->setPlainText("   ");
  asking->findChild<QPushButton*>("kivoPromptSave")->click();
  // Looking for a request while the prompt is still open would prove little, so the check for none
  // comes after it has closed.
  QTRY_VERIFY(!asking->isVisible());
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/seller/reviews/1/reply").empty());

  // The handler reads this on the next POST, so the same card can be tried again with a refusal.
  m_replyStatus = 422;
  cards()[0]->findChild<QPushButton*>("sellerReviewReplyButton")->click();
  asking = prompt();
  asking->findChild<QPlainTextEdit*>("kivoPromptField")->setPlainText("Sorry");
  asking->findChild<QPushButton*>("kivoPromptSave")->click();
  QTRY_COMPARE(snack(), QString("Reply refused."));
  // The total is still the one from open(): a refused reply does not reload, and the three cards
  // stay where they were.
  EXPECT_EQ(int(m_service.requestsTo("GET", "/api/seller/ratings").size()), 1);
  EXPECT_EQ(cards().size(), 3);
}

// Goes forward one page, then fails, retries and finally empties the list, checking that the
// screen remembers page 2 throughout the failure.
TEST_F(SellerRatingsTest, PagesMoveAndAFailureRetriesTheSamePage) {
  open();
  // value(0) gives null for an empty list, where first() or indexing would be invalid.
  auto* bar = visibleAll<seller::SellerPaginationBar>().value(0);
  EXPECT_FALSE(bar->previousButton()->isEnabled());
  bar->nextButton()->click();
  waitFor(2);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/ratings").back().queryValue("page"), "2");
  // The bar is looked up again after the load instead of trusting the earlier pointer. The handler
  // echoed page 2 of 2, so there is nothing further to move to.
  bar = visibleAll<seller::SellerPaginationBar>().last();
  EXPECT_FALSE(bar->nextButton()->isEnabled());

  m_status = 500;
  // runDetached only starts the refresh here; waitFor below is what tells when it has ended.
  runDetached(m_screen->refresh());
  waitFor(3);
  ASSERT_NE(shown("sellerRatingsScreenFailed"), nullptr);
  // A failed load must take the pager away as well, leaving the retry button as the way on.
  EXPECT_EQ(visibleAll<seller::SellerPaginationBar>().value(0), nullptr);
  m_status = 200;
  shown<QPushButton>("sellerRatingsScreenRetry")->click();
  waitFor(4);
  // The retry asks for page 2 again; falling back to page 1 would lose the seller's place.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/ratings").back().queryValue("page"), "2");

  // The list shrinks to a single empty page while the screen stands on page 2, which must end in
  // the empty message and not in an error.
  m_lastPage = 1;
  m_reviews = Json::array();
  runDetached(m_screen->refresh());
  waitFor(5);
  EXPECT_EQ(shown<QLabel>("sellerSectionEmptyMessage")->text(), "No results.");
  shown<QPushButton>("sellerRatingsSavedReplies")->click();
  EXPECT_EQ(m_navigator.pushed.last(), "/seller/saved-replies");
}

// Here m_items plays the server's stored list: an accepted POST adds to it and an accepted DELETE
// takes from it, so the card count after a reload shows what the service kept.
class SellerSavedRepliesTest : public test::CatalogueScreenTest {
protected:
  template <typename T>
  QList<T*> visibleAll(const QString& name = QString()) const {
    QList<T*> found;
    for (T* widget : m_window->findChildren<T*>(name)) {
      if (widget->isVisible()) found << widget;
    }
    return found;
  }
  SellerSavedRepliesTest() {
    m_service.on("GET", "/api/seller/saved-replies", [this](const test::RecordedRequest&) {
      return FakeResponse::json(200, Json{{"items", m_items}});
    });
    m_service.on("POST", "/api/seller/saved-replies", [this](const test::RecordedRequest& request) {
      const Json body = request.json().value();
      // Each created reply gets the id 9, so adding two in one test would leave two items with the
      // same id.
      m_items.push_back(Json{{"id", 9}, {"title", body["title"]}, {"body", body["body"]}});
      return FakeResponse::json(201, Json{{"item", m_items.back()}});
    });
    // An edit is accepted but not stored: the next load still serves the old title. Tests must
    // therefore check the PUT body, not the card text.
    m_service.on("PUT", "/api/seller/saved-replies/*", FakeResponse::json(200, Json{{"item", Json::object()}}));
    m_service.on("DELETE", "/api/seller/saved-replies/*", [this](const test::RecordedRequest&) {
      // Takes off the first item whatever id the path names, so the deleted card has to be the
      // first one and the list must not be empty.
      if (m_deleteStatus == 200) m_items.erase(m_items.begin());
      return FakeResponse::json(m_deleteStatus, Json{{"message", "x"}});
    });
  }
  void open() {
    m_screen = new SellerSavedRepliesScreen(SellerReportPageDeps{m_http.get()});
    showScreen(m_screen);
    waitFor(1);
  }
  void waitFor(int requests) {
    QTRY_COMPARE(int(m_service.requestsTo("GET", "/api/seller/saved-replies").size()), requests);
    QTRY_VERIFY(m_screen->phase() != SellerReportPage::Phase::loading);
  }
  // Adding and editing open a dialog of the same name, so its title is what tells the two apart.
  QDialog* editor() {
    QDialog* dialog = nullptr;
    [&] { QTRY_VERIFY((dialog = visibleAll<QDialog>("sellerSavedReplyDialog").value(0)) != nullptr); }();
    return dialog;
  }
  Json m_items = Json::array({Json{{"id", 1}, {"title", "Thanks"}, {"body", "Thank you!"}}});
  int m_deleteStatus = 200;
  SellerSavedRepliesScreen* m_screen = nullptr;
};

TEST_F(SellerSavedRepliesTest, AddEditAndDeleteGoStraightToTheServiceTrimmedAndUnchecked) {
  open();
  // Edit: the fields start from the reply; blanks around the text are not sent.
  shown<QPushButton>("sellerSavedReplyEdit")->click();
  QDialog* dialog = editor();
  EXPECT_EQ(dialog->findChild<QLabel*>("sellerSavedReplyDialogTitle")->text(), "Edit reply");
  EXPECT_EQ(dialog->findChild<QLineEdit*>("sellerSavedReplyTitleField")->text(), "Thanks");
  dialog->findChild<QLineEdit*>("sellerSavedReplyTitleField")->setText("  Thanks again ");
  dialog->findChild<QPushButton*>("sellerSavedReplySave")->click();
  // The PUT goes to the id of the edited item.
  QTRY_COMPARE(int(m_service.requestsTo("PUT", "/api/seller/saved-replies/1").size()), 1);
  const Json sent = m_service.requestsTo("PUT", "/api/seller/saved-replies/1")[0].json().value();
  EXPECT_EQ(sent["title"], "Thanks again");
  // The body was not touched in the dialog, yet it is sent along: a save carries both fields and
  // not just the changed one.
  EXPECT_EQ(sent["body"], "Thank you!");
  waitFor(2);

  // A new reply with both fields blank is sent as it is.
  shown<QPushButton>("sellerSavedRepliesAdd")->click();
  dialog = editor();
  EXPECT_EQ(dialog->findChild<QLabel*>("sellerSavedReplyDialogTitle")->text(), "New saved reply");
  dialog->findChild<QLineEdit*>("sellerSavedReplyTitleField")->setText("   ");
  dialog->findChild<QPushButton*>("sellerSavedReplySave")->click();
  QTRY_COMPARE(int(m_service.requestsTo("POST", "/api/seller/saved-replies").size()), 1);
  const Json created = m_service.requestsTo("POST", "/api/seller/saved-replies")[0].json().value();
  // Three blanks are trimmed to an empty title and still sent. The screen has no check of its own
  // here; deciding is left to the service.
  EXPECT_EQ(created["title"], "");
  EXPECT_EQ(created["body"], "");
  waitFor(3);
  // The seeded reply plus the one the POST handler stored.
  EXPECT_EQ(visibleAll<QWidget>("sellerSavedReplyCard").size(), 2);

  // Delete asks nothing; a refused one leaves the list and reloads nothing.
  m_deleteStatus = 500;
  shown<QPushButton>("sellerSavedReplyDelete")->click();
  QTRY_COMPARE(int(m_service.requestsTo("DELETE", "/api/seller/saved-replies/1").size()), 1);
  EXPECT_FALSE(confirmOpen());
  EXPECT_EQ(snack(), QString());
  m_deleteStatus = 200;
  shown<QPushButton>("sellerSavedReplyDelete")->click();
  // The loads so far are open, edit, add and this delete, which makes four. Had the refused delete
  // also reloaded, the total would be five.
  waitFor(4);
  EXPECT_EQ(visibleAll<QWidget>("sellerSavedReplyCard").size(), 1);
  EXPECT_EQ(int(m_service.requestsTo("GET", "/api/seller/saved-replies").size()), 4);
}

// Runs the same refusal and second try for adding and for editing, since both must keep the dialog
// and its text until the service accepts.
TEST_F(SellerSavedRepliesTest, AFailedSaveSaysWhyAndKeepsWhatWasTyped) {
  // The handlers below hold a reference to this local, so setting it changes the next reply.
  int status = 422;
  for (const char* method : {"POST", "PUT"}) {
    // Registering again replaces the fixture's handlers; these do not touch m_items, so the list
    // keeps its single seeded reply. Wrapping in QByteArray compares the text, where two char
    // pointers would compare addresses.
    m_service.on(method, method == QByteArray("POST") ? "/api/seller/saved-replies" : "/api/seller/saved-replies/*",
                 [&status](const test::RecordedRequest&) {
                   return status == 200 ? FakeResponse::json(200, Json{{"item", Json{{"id", 9}}}})
                                        : FakeResponse::json(status, Json{{"message", "The title may not be greater than 60 characters."}});
                 });
  }
  open();
  struct Case {
    const char* button;
    const char* method;
    const char* path;
  };
  for (const Case& c : {Case{"sellerSavedRepliesAdd", "POST", "/api/seller/saved-replies"},
                        Case{"sellerSavedReplyEdit", "PUT", "/api/seller/saved-replies/1"}}) {
    // The round before ended with 200, so the refusal has to be set again.
    status = 422;
    // Requests add up over both rounds, so each round measures from its own starting counts.
    const int loads = int(m_service.requestsTo("GET", "/api/seller/saved-replies").size());
    const int sent = int(m_service.requestsTo(c.method, c.path).size());
    shown<QPushButton>(c.button)->click();
    // A closed dialog may be deleted, and QPointer then turns null, where a plain pointer would
    // dangle in the checks further down.
    QPointer<QDialog> dialog(editor());
    dialog->findChild<QLineEdit*>("sellerSavedReplyTitleField")->setText("Late order");
    dialog->findChild<QPlainTextEdit*>("sellerSavedReplyBodyField")->setPlainText("Sorry for the wait.");
    dialog->findChild<QPushButton*>("sellerSavedReplySave")->click();
    QTRY_COMPARE(int(m_service.requestsTo(c.method, c.path).size()), sent + 1);
    // Looks for the message on the dialog itself, not on the page behind it. A missing dialog, a
    // missing bar and a hidden bar all give an empty string, which lets the wait keep polling.
    const auto told = [&dialog] {
      KivoSnackBar* bar = dialog ? KivoSnackBar::current(dialog) : nullptr;
      return bar && bar->isVisible() ? bar->message() : QString();
    };
    QTRY_COMPARE(told(), QString("The title may not be greater than 60 characters."));
    ASSERT_TRUE(dialog && dialog->isVisible()) << c.method;
    EXPECT_EQ(dialog->findChild<QLineEdit*>("sellerSavedReplyTitleField")->text(), "Late order") << c.method;
    EXPECT_EQ(dialog->findChild<QPlainTextEdit*>("sellerSavedReplyBodyField")->toPlainText(), "Sorry for the wait.") << c.method;
    EXPECT_EQ(int(m_service.requestsTo("GET", "/api/seller/saved-replies").size()), loads) << c.method;

    // Saved on the second try: the dialog closes and the list is read again.
    status = 200;
    dialog->findChild<QPushButton*>("sellerSavedReplySave")->click();
    waitFor(loads + 1);
    // Either a deleted or a hidden dialog counts as closed.
    QTRY_VERIFY(!dialog || !dialog->isVisible());
    // One refused save and one accepted save, with no further attempt in between.
    EXPECT_EQ(int(m_service.requestsTo(c.method, c.path).size()), sent + 2) << c.method;
  }
}

TEST_F(SellerSavedRepliesTest, AnEmptyListExplainsItselfAndCancelSendsNothing) {
  // Set before open(), because the first load already reads it.
  m_items = Json::array();
  open();
  EXPECT_EQ(shown<QLabel>("sellerSectionEmptyMessage")->text(), "Add reusable replies for ratings and notes.");
  shown<QPushButton>("sellerSavedRepliesAdd")->click();
  QDialog* dialog = editor();
  dialog->findChild<QLineEdit*>("sellerSavedReplyTitleField")->setText("Hi");
  dialog->findChild<QPushButton*>("sellerSavedReplyCancel")->click();
  QTRY_VERIFY(!dialog->isVisible());
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/seller/saved-replies").empty());
}

}  // namespace
}  // namespace kivo
