// The administrators' wallet top-ups and contact inbox over the fake service: the filters and the
// debounced search, the confirm dialog and what it sends, the permissions, and messages shown as
// plain text.

#include "features/dashboard/presentation/screens/admin/money/admin_contact_screen.h"
#include "features/dashboard/presentation/screens/admin/money/admin_finance_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// The name carries markup and the reference has spaces around it, for the plain text and trimming
// checks. proxy may be a path, an empty text or null, and these lead to different receipt rules.
Json topupsTestRow(int id, const char* status, double amount, Json proxy, Json plain = "https://files.example/r.png") {
  return Json{{"id", id},           {"user_name", "<i>Mona</i>"}, {"role", "customer"},       {"amount", amount},
              {"status", status},   {"provider", "instapay"},     {"provider_reference", " IP-1 "}, {"created_at", "2026-12-17 10:12"},
              {"receipt_url", plain}, {"receipt_proxy_url", proxy}};
}

// The rows are counted before they are moved into the result, as a moved-from array could no
// longer give the total. The page is the first and last one, with 5 rows per page.
Json topupsTestPage(const char* key, Json rows) {
  const int total = int(rows.size());
  return Json{{key, std::move(rows)}, {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 5}, {"total", total}}}};
}

// Covers the label, colour, receipt and amount rules without a service or a screen.
TEST(AdminTopupRules, StatusesMethodsReceiptsAndTheAmountField) {
  // Case and surrounding spaces do not matter, so " PAID " reads as paid. An unknown status such
  // as refunded is shown as sent in both languages, in the same ink as pending.
  const struct {
    const char* status;
    const char* english;
    const char* arabic;
    QRgb ink;
  } statuses[] = {{" PAID ", "Paid", "تم الدفع", 0xFF0F5132},
                  {"failed", "Failed", "فشل", 0xFF842029},
                  {"Pending", "Pending", "قيد المراجعة", 0xFF997404},
                  {"refunded", "refunded", "refunded", 0xFF997404}};
  for (const auto& row : statuses) {
    SCOPED_TRACE(row.status);
    EXPECT_EQ(admin::topupStatusLabel(QString::fromLatin1(row.status), false), QString::fromUtf8(row.english));
    EXPECT_EQ(admin::topupStatusLabel(QString::fromLatin1(row.status), true), QString::fromUtf8(row.arabic));
    // The colour is resolved against a fixed light theme and the C locale, so the result does not
    // depend on the settings of the machine.
    EXPECT_EQ(admin::topupStatusLook(QString::fromLatin1(row.status)).foreground->resolve(KivoTheme::light(QLocale::c())).rgba(), row.ink);
  }
  // insta and instapay share one label, as do stripe and card. An unknown provider like fawry is
  // shown as the service sent it.
  const struct {
    const char* provider;
    const char* english;
  } providers[] = {{"insta", "InstaPay"}, {" InstaPay", "InstaPay"}, {"cash", "Cash"}, {"wallet", "Wallet"},
                   {"stripe", "Card"},    {"CARD", "Card"},          {"fawry", "fawry"}};
  for (const auto& row : providers) {
    EXPECT_EQ(admin::topupProviderLabel(QString::fromLatin1(row.provider), false), QString::fromLatin1(row.english)) << row.provider;
  }

  AdminWalletTopupRow row;
  row.receiptUrl = QStringLiteral("https://files.example/r.png");
  // With no proxy address set at all, the plain address is used.
  EXPECT_EQ(admin::topupReceiptAddress(row), QStringLiteral("https://files.example/r.png"));
  // A blank proxy address still counts as sent, so it hides the plain address instead of falling
  // back to it. The missing and the blank case must stay distinct.
  row.receiptProxyUrl = QStringLiteral("  ");
  EXPECT_EQ(admin::topupReceiptAddress(row), QString()) << "a proxy address sent empty means no receipt";
  row.receiptProxyUrl = QStringLiteral(" /storage/r.png ");
  EXPECT_EQ(admin::topupReceiptAddress(row), QStringLiteral("/storage/r.png"));

  // A positive amount is filled in with two decimals. Zero and negative amounts leave the field
  // empty, so the administrator has to type one.
  EXPECT_EQ(admin::topupAmountFieldText(150.5), QStringLiteral("150.50"));
  EXPECT_EQ(admin::topupAmountFieldText(0), QString());
  EXPECT_EQ(admin::topupAmountFieldText(-4), QString());
}

// Serves both the top-ups and the contact screen from one fake service, with a signed-in user
// whose roles a test can change before opening a screen.
class AdminTopupsInboxTest : public ::testing::Test {
protected:
  AdminTopupsInboxTest() : m_navigator(QStringLiteral("/admin/finance")) {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    // The admin role gives the full set of actions. withoutAdministration() takes it away again.
    m_user = AppUser();
    m_user->id = QStringLiteral("1");
    m_user->roles = QStringList{QStringLiteral("admin")};
    // The three rows cover the receipt cases in order: a proxy path, an empty proxy address and a
    // null one. The amounts 0 and 150.5 open the confirm dialog with an empty and a filled field.
    m_service.on("GET", QStringLiteral("/api/admin/wallet-topups"),
                 FakeResponse::json(200, topupsTestPage("topups", Json::array({topupsTestRow(12, "pending", 0, "/storage/r12.png"),
                                                                               topupsTestRow(11, " PAID ", 80, ""),
                                                                               topupsTestRow(10, "pending", 150.5, nullptr)}))));
    // Message 7 has markup in subject and body and is already closed. Message 6 has an empty
    // subject, which the list replaces.
    m_service.on("GET", QStringLiteral("/api/admin/contact"),
                 FakeResponse::json(200, topupsTestPage("messages", Json::array({Json{{"id", 7},
                                                                                      {"name", "Sara"},
                                                                                      {"email", "sara@mail.test"},
                                                                                      {"subject", "<b>hi</b>"},
                                                                                      {"body", "<b>hi</b> <script>x</script>"},
                                                                                      {"receivedAt", "2026-12-16 21:30"},
                                                                                      {"status", "closed"}},
                                                                                 Json{{"id", 6},
                                                                                      {"name", "Omar"},
                                                                                      {"email", "omar@mail.test"},
                                                                                      {"subject", ""},
                                                                                      {"body", "Refund"},
                                                                                      {"receivedAt", "2026-12-16 17:18"},
                                                                                      {"status", "new"}}}))));
  }
  // Dialogs left open by a test that stopped early are rejected before the window goes, so nothing
  // waits on a dialog while its screen is destroyed.
  ~AdminTopupsInboxTest() override {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) dialog->reject();
    }
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // A second call in the same test replaces the window and destroys the first screen with it, so
  // pointers from an earlier call must not be used afterwards. The default width of 1280 leaves
  // room for the table.
  template <typename Screen>
  Screen* open(int width = 1280) {
    m_window = std::make_unique<QWidget>();
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    // The user is read from the fixture when the screen asks, not stored at construction. m_user
    // must therefore outlive the window, which the destructor takes care of.
    deps.currentUser = [this] { return m_user; };
    auto* screen = new Screen(deps, m_window.get());
    layout->addWidget(screen);
    m_window->resize(width, 900);
    m_window->show();
    return screen;
  }
  // True once rows are on screen and no load is running. Waiting for both keeps a test from
  // reading the old rows during a reload.
  static bool listed(admin::AdminPagedSectionView* section) {
    return section && section->pageArea() == admin::PageAreaKind::items && !section->state().loading();
  }
  // Gives the visible widgets of that name in the order they are found, which the tests use as row
  // order.
  template <typename T = QWidget>
  QList<T*> all(const char* name) const {
    QList<T*> found;
    for (T* widget : m_window->findChildren<T*>(QString::fromLatin1(name))) {
      if (widget->isVisible()) found << widget;
    }
    return found;
  }
  // Finds a row's button by the id stored in a property, and does not ask whether it is visible. A
  // button without that property reads as 0, so 0 is no usable id here.
  QPushButton* rowButton(const char* name, const char* idProperty, std::int64_t id) const {
    for (QPushButton* button : m_window->findChildren<QPushButton*>(QString::fromLatin1(name))) {
      if (button->property(idProperty).toLongLong() == id) return button;
    }
    return nullptr;
  }
  // Dialogs are top-level windows, so they are not found under m_window. Null means that none of
  // that name is visible, which is how tests detect that it has closed.
  static QDialog* dialog(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && widget->objectName() == QLatin1String(name)) return qobject_cast<QDialog*>(widget);
    }
    return nullptr;
  }
  QList<test::RecordedRequest> gets(const char* path) const { return m_service.requestsTo("GET", QString::fromLatin1(path)); }
  // Gives an empty text when no message is showing, so a test can also check that nothing was
  // said.
  QString snack() const {
    KivoSnackBar* bar = KivoSnackBar::current(m_window.get());
    return bar ? bar->findChild<QLabel*>()->text() : QString();
  }
  // Replaces both lists, so no right from the admin role is left over. Further permissions have to
  // be added after this call.
  void withoutAdministration() {
    m_user->roles = QStringList{QStringLiteral("customer_service")};
    m_user->permissions = QStringList{QStringLiteral("contact.view")};
  }

  // Declared first and so destroyed last, after the service and client that use it.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::optional<AppUser> m_user;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
};

// Counts requests to show that a repeated filter, unfinished typing and cleared text cause no
// extra ones.
TEST_F(AdminTopupsInboxTest, TopupFiltersAndTheSearchAskOnlyForWhatWasSettled) {
  AdminFinanceScreen* screen = open<AdminFinanceScreen>();
  QTRY_VERIFY(listed(screen->section()));
  ASSERT_EQ(gets("/api/admin/wallet-topups").size(), 1);
  // The filters are left out of the address altogether when unset, rather than sent empty.
  EXPECT_FALSE(gets("/api/admin/wallet-topups")[0].queryValue("status")) << "All sends no status";
  EXPECT_FALSE(gets("/api/admin/wallet-topups")[0].queryValue("search"));
  EXPECT_EQ(gets("/api/admin/wallet-topups")[0].queryValue("per_page"), std::optional<QString>("5"));
  QStringList statuses;
  for (auto* badge : all<admin::AdminBadge>("adminTopupStatus")) statuses << badge->text();
  EXPECT_EQ(statuses, (QStringList{"Pending", "Paid", "Pending"}));
  const QList<QPushButton*> views = all<QPushButton>("adminTopupView");
  ASSERT_EQ(views.size(), 3);
  // Row 12 has a proxy path, row 11 an empty one and row 10 a null one. Only the empty one
  // disables the button.
  EXPECT_TRUE(views[0]->isEnabled());
  EXPECT_FALSE(views[1]->isEnabled()) << "a proxy address sent empty means no receipt";
  EXPECT_TRUE(views[2]->isEnabled()) << "without a proxy address the plain one counts";

  all<QPushButton>("adminFinanceStatus_pending")[0]->click();
  QTRY_COMPARE(gets("/api/admin/wallet-topups").size(), 2);
  EXPECT_EQ(gets("/api/admin/wallet-topups")[1].queryValue("status"), std::optional<QString>("pending"));
  // The second press of the same chip must send nothing. The count is still 2 when it is checked
  // again during the search below.
  all<QPushButton>("adminFinanceStatus_pending")[0]->click();
  EXPECT_EQ(screen->statusFilter(), QStringLiteral("pending")) << "the selected chip stays selected";
  EXPECT_TRUE(isSelected(all<QPushButton>("adminFinanceStatus_pending")[0]));
  EXPECT_FALSE(isSelected(all<QPushButton>("adminFinanceStatus_all")[0]));
  // The key holds the view, the applied search and the status, so a change of any of them gives
  // another key. The double underscore is the empty search.
  EXPECT_EQ(screen->sectionKey(), QStringLiteral("finance_table__pending_0"));

  QLineEdit* search = all<QLineEdit>("adminFinanceSearch").value(0);
  ASSERT_TRUE(search);
  // The second text restarts the wait, so both edits lead to one request. Its surrounding spaces
  // are trimmed before it is sent as mona.
  search->setText(QStringLiteral("mon"));
  search->setText(QStringLiteral("  mona "));
  // 249 ms is one short of the limit, and the single millisecond after it completes the 250.
  m_clock.advance(249ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(gets("/api/admin/wallet-topups").size(), 2) << "the search waits 250 ms after the last key";
  m_clock.advance(1ms);
  QTRY_COMPARE(gets("/api/admin/wallet-topups").size(), 3);
  EXPECT_EQ(gets("/api/admin/wallet-topups")[2].queryValue("search"), std::optional<QString>("mona"));
  EXPECT_EQ(screen->sectionKey(), QStringLiteral("finance_table_mona_pending_0"));

  // Clearing comes before the wait for "omar" has passed, so that text is never sent. The fourth
  // request is the change from mona back to no search, and 300 ms is enough for any pending wait
  // to run out.
  search->setText(QStringLiteral("omar"));
  all<QToolButton>("adminFinanceSearchClear").value(0)->click();
  m_clock.advance(300ms);
  QTRY_COMPARE(gets("/api/admin/wallet-topups").size(), 4);
  EXPECT_FALSE(gets("/api/admin/wallet-topups")[3].queryValue("search")) << "the typed text was never applied";
  EXPECT_EQ(screen->appliedSearch(), QString());
}

// Switches from table to cards and back, checking both the marked half of the toggle and the rows
// that are shown.
TEST_F(AdminTopupsInboxTest, TheViewSwitchShowsThePickedViewAndTurnsBack) {
  AdminFinanceScreen* screen = open<AdminFinanceScreen>();
  QTRY_VERIFY(listed(screen->section()));
  // Looks the toggle up again at each call, and fails unless exactly one is visible. A pointer
  // kept from before a switch might no longer be the one on screen.
  const auto picked = [&](admin::AdminCollectionViewMode mode) {
    const QList<admin::AdminCollectionViewToggle*> toggles = all<admin::AdminCollectionViewToggle>("adminFinanceViewToggle");
    return toggles.size() == 1 && toggles[0]->half(mode)->property("adminSelected").toBool();
  };
  EXPECT_TRUE(picked(admin::AdminCollectionViewMode::table));
  all<admin::AdminCollectionViewToggle>("adminFinanceViewToggle")[0]->half(admin::AdminCollectionViewMode::cards)->click();
  // The page has to be listed and the cards present, as the toggle alone could change before the
  // rows do.
  QTRY_VERIFY(listed(screen->section()) && !all<QWidget>("adminTopupCard").isEmpty());
  EXPECT_TRUE(picked(admin::AdminCollectionViewMode::cards));
  all<admin::AdminCollectionViewToggle>("adminFinanceViewToggle")[0]->half(admin::AdminCollectionViewMode::table)->click();
  QTRY_VERIFY(listed(screen->section()) && all<QWidget>("adminTopupCard").isEmpty());
  EXPECT_TRUE(picked(admin::AdminCollectionViewMode::table));
}

// Follows a confirmation from the row button through the dialog to the request and the reload
// after it.
TEST_F(AdminTopupsInboxTest, ConfirmNeedsAnAmountAboveZeroThenSendsOnceAndReloads) {
  AdminFinanceScreen* screen = open<AdminFinanceScreen>();
  QTRY_VERIFY(listed(screen->section()));
  EXPECT_FALSE(rowButton("adminTopupConfirm", "topupId", 11)->isEnabled()) << "only a pending request is confirmed";
  m_service.on("POST", QStringLiteral("/api/admin/wallet-topups/12/mark-paid"),
               FakeResponse::json(200, Json{{"topup", {{"id", 12}, {"status", "paid"}}}}));

  rowButton("adminTopupConfirm", "topupId", 12)->click();
  QTRY_VERIFY(dialog("adminTopupDialog"));
  QDialog* shown = dialog("adminTopupDialog");
  // The row's button stays disabled while its dialog is open, so a second dialog for the same
  // request cannot be started.
  EXPECT_FALSE(rowButton("adminTopupConfirm", "topupId", 12)->isEnabled()) << "one press, one request";
  auto* amount = shown->findChild<QLineEdit*>("adminTopupAmountField");
  EXPECT_EQ(amount->text(), QString()) << "an amount of 0 opens an empty field";
  // The service sent " IP-1 " and the field shows it trimmed.
  EXPECT_EQ(shown->findChild<QLineEdit*>("adminTopupReferenceField")->text(), QStringLiteral("IP-1"));
  // The user name contains markup, so plain text format is needed to show the tags as characters.
  EXPECT_EQ(shown->findChild<QLabel*>("adminTopupDialogUser")->textFormat(), Qt::PlainText);
  auto* submit = shown->findChild<QPushButton*>("adminTopupSubmit");
  submit->click();
  QTRY_VERIFY(shown->findChild<QLabel*>("adminTopupAmountError")->isVisible());
  EXPECT_EQ(shown->findChild<QLabel*>("adminTopupAmountError")->text(), QStringLiteral("Required."));
  // Handles pending events first, so a request sent by mistake would have been recorded before the
  // check.
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_service.requestsTo("POST", QStringLiteral("/api/admin/wallet-topups/12/mark-paid")).isEmpty());

  amount->setText(QStringLiteral(" 120.5 "));
  shown->findChild<QLineEdit*>("adminTopupReferenceField")->setText(QStringLiteral("   "));
  shown->findChild<QPlainTextEdit*>("adminTopupNoteField")->setPlainText(QStringLiteral("  seen in the bank app "));
  // The count is taken before the submit, because the reload that has to be noticed comes after
  // it.
  const qsizetype before = gets("/api/admin/wallet-topups").size();
  // Two presses in a row stand for a double click. The first must block the second, or the top-up
  // would be confirmed twice.
  submit->click();
  submit->click();
  QTRY_VERIFY(!dialog("adminTopupDialog"));
  QTRY_COMPARE(snack(), QStringLiteral("Status updated."));
  const QList<test::RecordedRequest> sent = m_service.requestsTo("POST", QStringLiteral("/api/admin/wallet-topups/12/mark-paid"));
  ASSERT_EQ(sent.size(), 1);
  // The amount goes out as the number 120.5 and the note is trimmed. The reference of spaces is
  // missing from the body rather than sent as an empty text.
  EXPECT_EQ(*sent[0].json(), (Json{{"amount", 120.5}, {"note", "seen in the bank app"}})) << "a blank reference is left out";
  // Only a successful confirmation raises this counter. The reload starts again from page 1.
  EXPECT_EQ(screen->reloadCounter(), 1);
  QTRY_VERIFY(gets("/api/admin/wallet-topups").size() > before);
  EXPECT_EQ(gets("/api/admin/wallet-topups").last().queryValue("page"), std::optional<QString>("1"));
}

// A refusal by the service keeps the dialog open with the reason, so the administrator can try
// again or leave.
TEST_F(AdminTopupsInboxTest, AFailedOrCancelledConfirmationKeepsTheCounter) {
  AdminFinanceScreen* screen = open<AdminFinanceScreen>();
  QTRY_VERIFY(listed(screen->section()));
  m_service.on("POST", QStringLiteral("/api/admin/wallet-topups/10/mark-paid"),
               FakeResponse::json(422, Json{{"message", "This top-up is no longer pending."}}));
  rowButton("adminTopupConfirm", "topupId", 10)->click();
  QTRY_VERIFY(dialog("adminTopupDialog"));
  QDialog* shown = dialog("adminTopupDialog");
  EXPECT_EQ(shown->findChild<QLineEdit*>("adminTopupAmountField")->text(), QStringLiteral("150.50"));
  shown->findChild<QPushButton*>("adminTopupSubmit")->click();
  QTRY_VERIFY(shown->findChild<QLabel*>("adminTopupError")->isVisible());
  EXPECT_TRUE(shown->findChild<QLabel*>("adminTopupError")->text().contains(QStringLiteral("no longer pending")));
  // Cancel has to be usable again after the failure, or the dialog could not be left.
  EXPECT_TRUE(shown->findChild<QPushButton*>("adminTopupCancel")->isEnabled());

  const qsizetype before = gets("/api/admin/wallet-topups").size();
  shown->findChild<QPushButton*>("adminTopupCancel")->click();
  QTRY_VERIFY(!dialog("adminTopupDialog"));
  QTRY_COMPARE(gets("/api/admin/wallet-topups").size(), before + 1);  // the page reloads whatever happened
  // The counter stays at 0 and no message appears, although the page was loaded again.
  EXPECT_EQ(screen->reloadCounter(), 0);
  EXPECT_TRUE(snack().isEmpty());

  // Repeats the list for a user who may view top-ups but not confirm them: every confirm button is
  // disabled, while receipts can still be opened.
  withoutAdministration();
  m_user->permissions << QStringLiteral("wallet_topups.view");
  AdminFinanceScreen* other = open<AdminFinanceScreen>();
  QTRY_VERIFY(listed(other->section()));
  for (QPushButton* button : all<QPushButton>("adminTopupConfirm")) EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(all<QPushButton>("adminTopupView")[0]->isEnabled());
}

// Covers the contact inbox: markup shown as text, status changes that succeed and fail, the
// message dialog, and the width at which table and cards change places.
TEST_F(AdminTopupsInboxTest, ContactMessagesShowAsTextAndEveryStatusButtonAsksAgain) {
  AdminContactScreen* screen = open<AdminContactScreen>(720);
  QTRY_VERIFY(listed(screen->section()));
  EXPECT_TRUE(screen->showsTable()) << "exactly 720 wide shows the table";
  EXPECT_EQ(screen->sectionKey(), QStringLiteral("contact_table__0"));
  EXPECT_FALSE(gets("/api/admin/contact")[0].queryValue("search"));
  QStringList cells;
  // One visible label must hold the raw subject of message 7 and one the N/A for the empty subject
  // of message 6, which makes exactly two.
  for (QLabel* label : m_window->findChildren<QLabel*>()) {
    if (label->isVisible() && label->text() == QStringLiteral("<b>hi</b>")) cells << label->text();
    if (label->isVisible() && label->text() == QStringLiteral("N/A")) cells << label->text();
  }
  EXPECT_EQ(cells.size(), 2) << "the markup as text and a blank subject as N/A";
  QStringList from;
  // The name and address share one cell, and linesAt() gives the lines as they break at the cell's
  // present width.
  for (auto* cell : m_window->findChildren<ClampedTextLabel*>(QStringLiteral("adminTextCellText"))) {
    if (cell->isVisible() && cell->text().startsWith(QStringLiteral("Sara"))) from = cell->linesAt(cell->width());
  }
  EXPECT_EQ(from, (QStringList{"Sara", "sara@mail.test"})) << "the name over the e-mail";

  m_service.on("PUT", QStringLiteral("/api/admin/contact/7/status"), FakeResponse::json(200, Json{{"message", "ok"}}));
  const qsizetype before = gets("/api/admin/contact").size();
  rowButton("adminContactClose", "contactId", 7)->click();
  // Checked right after the click with no events handled in between, so the button must be
  // disabled by the click itself and not later by the reply.
  EXPECT_FALSE(rowButton("adminContactClose", "contactId", 7)->isEnabled()) << "busy until the answer";
  // The list is loaded again after the answer, even though the message was closed already and its
  // status stays the same.
  QTRY_COMPARE(gets("/api/admin/contact").size(), before + 1);
  const QList<test::RecordedRequest> puts = m_service.requestsTo("PUT", QStringLiteral("/api/admin/contact/7/status"));
  ASSERT_EQ(puts.size(), 1);
  EXPECT_EQ(*puts[0].json(), (Json{{"status", "closed"}})) << "a closed message is closed again";

  m_service.on("PUT", QStringLiteral("/api/admin/contact/6/status"), FakeResponse::json(500, Json{{"message", "Server Error"}}));
  // The reload from the first change may still be running, so the button is looked up on each try
  // until it exists and is enabled.
  QTRY_VERIFY(rowButton("adminContactMarkOpen", "contactId", 6) && rowButton("adminContactMarkOpen", "contactId", 6)->isEnabled());
  rowButton("adminContactMarkOpen", "contactId", 6)->click();
  QTRY_VERIFY(!snack().isEmpty());

  // The first View button belongs to message 7, whose body has the markup checked below.
  all<QPushButton>("adminContactView").value(0)->click();
  QTRY_VERIFY(dialog("adminContactMessageDialog"));
  QDialog* message = dialog("adminContactMessageDialog");
  auto* body = message->findChild<QLabel*>("adminContactMessageBody");
  EXPECT_EQ(body->textFormat(), Qt::PlainText);
  EXPECT_EQ(body->text(), QStringLiteral("<b>hi</b> <script>x</script>"));
  message->findChild<QPushButton*>("adminContactMessageClose")->click();
  QTRY_VERIFY(!dialog("adminContactMessageDialog"));
  EXPECT_EQ(m_service.requestsTo("PUT", QStringLiteral("/api/admin/contact/7/status")).size(), 1) << "viewing changes nothing";

  // 720 is the smallest width with a table, so 719 has to switch to cards. The section key changes
  // with it.
  m_window->resize(719, 900);
  QTRY_VERIFY(!screen->showsTable());
  QTRY_COMPARE(screen->sectionKey(), QStringLiteral("contact_cards__0"));
  QTRY_VERIFY(!all<QWidget>("adminContactCard").isEmpty());
}

// contact.view alone lets the user read messages. None of the visible status buttons may be
// enabled, while View stays usable.
TEST_F(AdminTopupsInboxTest, WithoutContactManageOnlyViewIsOffered) {
  withoutAdministration();
  AdminContactScreen* screen = open<AdminContactScreen>();
  QTRY_VERIFY(listed(screen->section()));
  EXPECT_FALSE(screen->canManage());
  for (const char* name : {"adminContactMarkNew", "adminContactMarkOpen", "adminContactClose"}) {
    for (QPushButton* button : all<QPushButton>(name)) EXPECT_FALSE(button->isEnabled()) << name;
  }
  for (QPushButton* button : all<QPushButton>("adminContactView")) EXPECT_TRUE(button->isEnabled());
}

// Uses the demo routes, which keep their state between requests, so a change made on the screen
// must still be there after the reload.
TEST_F(AdminTopupsInboxTest, TheDemoAdministratorConfirmsATopupAndClosesAMessageThatStayChanged) {
  auto state = std::make_shared<test::DemoState>();
  test::addDemoStaffAccounts(*state);
  test::installDemoSessionRoutes(m_service, state);
  test::installDemoAuthRoutes(m_service, state);
  test::installDemoAdminFinanceRoutes(m_service, state);
  // Replaces the client before the first open(), as each screen takes its raw pointer there.
  m_http = test::makeDemoSignedInClient(m_service, test::kDemoAdminEmail);

  AdminFinanceScreen* finance = open<AdminFinanceScreen>();
  QTRY_VERIFY(listed(finance->section()));
  ASSERT_TRUE(rowButton("adminTopupConfirm", "topupId", 612));
  rowButton("adminTopupConfirm", "topupId", 612)->click();
  QTRY_VERIFY(dialog("adminTopupDialog"));
  EXPECT_EQ(dialog("adminTopupDialog")->findChild<QLineEdit*>("adminTopupAmountField")->text(), QStringLiteral("250.00"));
  dialog("adminTopupDialog")->findChild<QPushButton*>("adminTopupSubmit")->click();
  QTRY_COMPARE(snack(), QStringLiteral("Status updated."));
  // The button is checked for null first, because the rows may be missing for a moment while the
  // list reloads.
  QTRY_VERIFY(listed(finance->section()) && rowButton("adminTopupConfirm", "topupId", 612) &&
              !rowButton("adminTopupConfirm", "topupId", 612)->isEnabled());
  QStringList statuses;
  for (auto* badge : all<admin::AdminBadge>("adminTopupStatus")) statuses << badge->text();
  EXPECT_EQ(statuses.value(0), QStringLiteral("Paid")) << "the demo keeps the change";
  EXPECT_EQ(statuses.value(4), QStringLiteral("Paid")) << "\" PAID \" reads as paid";
  const QList<QPushButton*> views = all<QPushButton>("adminTopupView");
  // A full page has 5 rows, so index 4 above is the last one and index 3 the card top-up without a
  // receipt.
  ASSERT_EQ(views.size(), 5);
  EXPECT_FALSE(views[3]->isEnabled()) << "the card top-up has no receipt";

  // Opening the inbox destroys the finance window, so finance must not be used from here on.
  AdminContactScreen* contact = open<AdminContactScreen>();
  QTRY_VERIFY(listed(contact->section()));
  rowButton("adminContactClose", "contactId", 309)->click();
  // The list is already shown and the button enabled before the click, so the recorded PUT is what
  // proves that the change was really sent.
  QTRY_VERIFY(listed(contact->section()) && rowButton("adminContactClose", "contactId", 309) &&
              rowButton("adminContactClose", "contactId", 309)->isEnabled() &&
              !m_service.requestsTo("PUT", QStringLiteral("/api/admin/contact/309/status")).isEmpty());
  // The badge is looked up on every try and an empty text stands in when there is none, so the
  // wait carries on while the rows are being replaced.
  QTRY_COMPARE(all<admin::AdminBadge>("adminContactStatus").value(0) ? all<admin::AdminBadge>("adminContactStatus").value(0)->text()
                                                                    : QString(),
               QStringLiteral("closed"));
}

}  // namespace
}  // namespace kivo
