// The whole program in Arabic over the demo service: texts of Latin script or digits sit at the
// start of an Arabic page and keep their own reading order, and a live switch of the language
// reaches every page that is already shown.

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "app/router/router_view.h"
#include "core/platform/file_dialogs.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/auth/presentation/auth_controller.h"
#include "support/demo_app_bundle.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/isolated_text.h"
#include "support/painted_text.h"
#include "support/reading_probe.h"
#include "support/run_task.h"
#include "support/task_outcome.h"
#include "support/temp_home.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace kivo;

namespace {

// The horizontal span that the drawn text of `label` covers, in the label's own coordinates:
// the columns whose pixels differ from the label's corner. None when nothing is drawn.
std::optional<std::pair<int, int>> inkColumns(QLabel* label) {
  const QImage image = label->grab().toImage();
  if (image.isNull()) return std::nullopt;
  const QRgb blank = image.pixel(0, 0);
  std::optional<std::pair<int, int>> span;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixel(x, y) == blank) continue;
      if (!span) span = std::pair{x, x};
      span->second = x;
      break;
    }
  }
  if (span) {
    const double ratio = image.devicePixelRatio();
    span = std::pair{int(span->first / ratio), int(span->second / ratio)};
  }
  return span;
}

// The letters `widget` draws, in no particular order, without spaces and direction marks, and
// whether each drawn run stands within the widget: what is cut off or elided is missing here.
struct DrawnLetters {
  QString letters;
  bool within = true;
};
DrawnLetters drawnLetters(QWidget* widget) {
  test::PaintedTextRecorder recorder(widget->size());
  {
    QPainter painter(&recorder);
    widget->render(&painter);
  }
  DrawnLetters drawn;
  for (const test::PaintedTextRecorder::Run& run : recorder.runs()) {
    for (const QChar c : run.text) {
      if (c.category() != QChar::Other_Format && !c.isSpace()) drawn.letters += c;
    }
    // The run's baseline inside the widget, its start at neither side beyond it.
    if (run.at.y() <= 0 || run.at.y() > widget->height() || run.at.x() < -0.5 || run.at.x() > widget->width()) drawn.within = false;
  }
  std::sort(drawn.letters.begin(), drawn.letters.end());
  return drawn;
}

QString sortedLetters(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  std::sort(text.begin(), text.end());
  return text;
}

class ArabicProgram : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    test::installDemoData(service);
    ASSERT_TRUE(test::pointProgramAtService(home.path(), service));
  }
  void TearDown() override { close(); }

  // Closes the program; the language is a stored preference, so the next program (and the next
  // test) starts with the one found before.
  void close() {
    if (controller && controller->settings()) test::runTask(controller->settings()->setLocalePreference(startLanguage));
    test::closeProgram(app, controller);
  }

  void signIn(const char* email, KivoLocalePreference language) {
    if (app) {
      close();
      test::pointProgramAtService(home.path(), service);
    }
    controller = test::runTask(KivoAppController::create());
    startLanguage = controller->settings()->localePreference();
    test::runTask(controller->settings()->setLocalePreference(language));
    test::runTask(controller->auth()->login(QString::fromLatin1(email), QString::fromLatin1(test::kDemoPassword), true));
    app = std::make_unique<KivoApp>(controller, nullptr, test::quietProgramOptions());
    app->resize(1280, 900);
    app->show();
    view = app->findChild<RouterView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(test::waitFor([this] { return view->currentPageWidget() != nullptr; }));
  }

  void switchTo(KivoLocalePreference language) {
    test::runTask(controller->settings()->setLocalePreference(language));
    QApplication::processEvents();
  }

  // The demo seller's till in the program's first window, 1280 x 720.
  void openTillInTheFirstWindow(KivoLocalePreference language) {
    signIn(test::kDemoSellerEmail, language);
    app->resize(1280, 720);
    QApplication::processEvents();
    app->router()->go(QStringLiteral("/seller/pos"));
  }

  // The first label of that name shown in the program's window, once it shows a text.
  QLabel* shownLabel(const QString& name, int timeoutMs = 8000) const {
    QLabel* found = nullptr;
    test::waitFor(
        [&] {
          for (QLabel* label : app->findChildren<QLabel*>(name)) {
            if (label->isVisible() && !label->text().isEmpty()) {
              found = label;
              return true;
            }
          }
          return false;
        },
        timeoutMs);
    return found;
  }

  // The first shown widget of that name anywhere in the program (its dialogs too) once it is
  // there; a label only once its text, without its direction marks, holds `holding`.
  QWidget* shownNamed(const QString& name, const QString& holding = QString(), int timeoutMs = 8000) const {
    QWidget* found = nullptr;
    test::waitFor(
        [&] {
          for (QWidget* widget : app->findChildren<QWidget*>(name)) {
            if (!widget->isVisible()) continue;
            auto* label = qobject_cast<QLabel*>(widget);
            if (label && !test::withoutDirectionMarks(label->text()).contains(holding)) continue;
            found = widget;
            return true;
          }
          return false;
        },
        timeoutMs);
    return found;
  }

  // Presses the first shown button of that name; false when none comes.
  bool press(const QString& name) const {
    auto* button = qobject_cast<QAbstractButton*>(shownNamed(name));
    if (!button) return false;
    button->click();
    return true;
  }

  test::TempHome home;
  test::FakeService service;
  std::shared_ptr<KivoAppController> controller;
  std::unique_ptr<KivoApp> app;
  RouterView* view = nullptr;
  KivoLocalePreference startLanguage = KivoLocalePreference::system;
};

struct LatinOnlyText {
  const char* email;
  const char* location;
  const char* label;
  const char* shows;
  const char* button = nullptr;  // pressed first (a sheet), or none
};

// A name, an id or a figure of Latin script on an Arabic page begins at the page's start, the
// right edge, under its Arabic caption and beside the Arabic texts around it.
TEST_F(ArabicProgram, LatinOnlyTextsStartAtTheRightOfTheirPage) {
  const LatinOnlyText cases[] = {
      {test::kDemoSellerEmail, "/seller/returns-refunds", "sellerReturnHeading", "#7066 • Ahmed Ragab"},
      {test::kDemoSellerEmail, "/seller/home", "sellerHomeOrderId", "7108"},
      {test::kDemoSellerEmail, "/seller/saved-replies", "sellerSavedReplyTitle", "Thank you"},
      {test::kDemoSellerEmail, "/seller/pos", "dashboardPageTitle", "POS"},
      {test::kDemoSellerEmail, "/seller/cash-remittances", "sellerRemittanceDriverName", "Ibrahim Saad"},
      {test::kDemoSellerEmail, "/seller/delivery-requests", "sellerDeliveryRequestAddress", "El Nasr Street, building 12, Sadat City"},
      {test::kDemoSellerEmail, "/seller/orders/archive", "sellerArchiveOrderTitle", nullptr},
      {test::kDemoCustomerEmail, "/customer/profile", "profileStatOrders", nullptr},
      {test::kDemoCustomerEmail, "/customer/profile", "profileStatLoyalty", "Silver"},
      {test::kDemoCustomerEmail, "/customer/profile", "profileRewardsPoints", nullptr},
      {test::kDemoDeliveryEmail, "/delivery/orders/9104", "deliveryTimelineEvent", nullptr},
      {test::kDemoDeliveryEmail, "/delivery/orders/9104", "deliveryProofNote", "Ring the bell twice."},
      // Beside its person icon, not across the card from it.
      {test::kDemoCaptainEmail, "/captain/history", "captainHistoryPassenger", "Mona Adel"},
      {test::kDemoCaptainEmail, "/captain/history", "captainHistoryCode", "RD-8120"},
      {test::kDemoOfficeEmail, "/delivery-office/stores/501/remittance", "officeRemittanceStore", "Fresh Bakery"},
      // The order number over the badges' start.
      {test::kDemoAdminEmail, "/admin/order", "adminOrderIdText", nullptr},
      // Under the sheet's title, at its start.
      {test::kDemoAdminEmail, "/admin/store/ST-101", "adminStoreZonesStore", "Nile Fresh Market", "adminStoreActionDeliveryZones"},
  };
  // The demo writes the timeline's steps in the page's language; a service that names them in
  // English whatever the language asked still has them start at the page's start.
  service.on("GET", QStringLiteral("/api/delivery/orders/9104"),
             FakeResponse::json(200, Json{{"order",
                                           {{"id", 9104},
                                            {"display_id", "D-9104"},
                                            {"status", "accepted"},
                                            {"phase", "to_customer"},
                                            {"pickup", {{"name", "Fresh Bakery"}, {"lat", 30.0385}, {"lng", 31.2107}}},
                                            {"dropoff", {{"name", "17 Mohamed Mazhar St, Zamalek"}, {"lat", 30.0626}, {"lng", 31.219}}},
                                            {"pickup_name", "Fresh Bakery"},
                                            {"pickup_address", "14 Tahrir St, Dokki"},
                                            {"dropoff_address", "17 Mohamed Mazhar St, Zamalek"},
                                            {"amount", 410},
                                            {"delivery_fee", 35},
                                            {"customer_name", "Omar Fathy"},
                                            {"customer_phone", "+201005556677"},
                                            {"items", Json::array({Json{{"name", "Baladi bread"}, {"qty", 4}}})},
                                            {"timeline", Json::array({Json{{"label", "Order placed"}, {"at", "2026-12-15T08:00:00Z"}},
                                                                      Json{{"label", "Picked up"}, {"at", "2026-12-15T08:40:00Z"}}})},
                                            {"delivery_note", "Ring the bell twice."},
                                            {"eta", "18 min"}}}}));
  const char* signedIn = nullptr;
  for (const LatinOnlyText& c : cases) {
    SCOPED_TRACE(std::string(c.location) + " " + c.label);
    if (!signedIn || std::string(signedIn) != c.email) {
      signIn(c.email, KivoLocalePreference::ar);
      signedIn = c.email;
    }
    app->router()->go(QString::fromLatin1(c.location));
    if (c.button) {
      ASSERT_TRUE(press(QString::fromLatin1(c.button)));
    }
    QLabel* label = shownLabel(QString::fromLatin1(c.label));
    ASSERT_NE(label, nullptr);
    if (c.shows) {
      EXPECT_EQ(test::withoutIsolates(label->text()), QString::fromUtf8(c.shows));
    }
    EXPECT_FALSE(label->text().isRightToLeft()) << "a Latin text: " << label->text().toStdString();
    QApplication::processEvents();
    const std::optional<std::pair<int, int>> ink = inkColumns(label);
    ASSERT_TRUE(ink.has_value());
    const int before = ink->first;
    const int after = label->width() - 1 - ink->second;
    EXPECT_LT(after, before) << "drawn over columns " << ink->first << " to " << ink->second << " of " << label->width();
  }
}

// The office code chip of the administration's offices list is one left-to-right run: "Code: CXP"
// reads as written on an Arabic page, not "CXP :Code".
TEST_F(ArabicProgram, TheOfficeCodeChipReadsInItsOwnOrder) {
  signIn(test::kDemoAdminEmail, KivoLocalePreference::ar);
  app->router()->go(QStringLiteral("/admin/delivery-offices"));
  QLabel* chip = nullptr;
  ASSERT_TRUE(test::waitFor(
      [&] {
        for (QLabel* label : app->findChildren<QLabel*>()) {
          if (label->isVisible() && test::withoutIsolates(label->text()) == QLatin1String("Code: CXP")) chip = label;
        }
        return chip != nullptr;
      },
      8000));
  // Where the bidirectional rules put each character in the chip's own direction.
  const QString text = chip->text();
  QTextLayout layout(text, chip->font());
  QTextOption option;
  option.setTextDirection(chip->layoutDirection());
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  const int code = int(text.indexOf(QLatin1String("Code")));
  const int office = int(text.indexOf(QLatin1String("CXP")));
  EXPECT_LT(line.cursorToX(code + 1), line.cursorToX(office + 1)) << "\"Code\" stands right of \"CXP\"";
}

struct ValueOnItsPage {
  const char* email;
  KivoLocalePreference language;
  const char* location;
  const char* button;  // pressed first (a sheet, a dialog), or none
  const char* widget;
  QString holding;  // the value as written
  QString seen;     // what the eye meets from the left: Arabic letters as they stand on screen
};

// A value from the service keeps its own reading order inside the page's, on every kind of page:
// the house number of an English address under an Arabic caption, the full stop of an English
// ticket's text on an Arabic page, on an English page an Arabic city before its delivery time, as
// the rates' line gives them, and the slash in front of a banner's link among its facts.
TEST_F(ArabicProgram, ValuesFromTheServiceKeepTheirOwnOrderOnTheirPages) {
  const QString cairo = QString::fromUtf8("القاهرة");
  const QString street = QString::fromUtf8("15 شارع التحرير");
  const ValueOnItsPage cases[] = {
      {test::kDemoAdminEmail, KivoLocalePreference::ar, "/admin/order/1008", nullptr, "adminOrderAddressLine",
       QStringLiteral("27 Abbas El Akkad St, Nasr City, Cairo"), QStringLiteral("27 Abbas El Akkad St, Nasr City, Cairo")},
      {test::kDemoCustomerEmail, KivoLocalePreference::ar, "/customer/tickets", nullptr, "ticketContext",
       QStringLiteral("I paid more than the app showed."), QStringLiteral("I paid more than the app showed.")},
      // The store, then its address, from the right.
      {test::kDemoCustomerEmail, KivoLocalePreference::ar, "/customer/tickets", nullptr, "ticketContext",
       QStringLiteral("Kivo Demo Market | ") + street, QStringLiteral(" | Kivo Demo Market")},
      {test::kDemoOfficeEmail, KivoLocalePreference::en, "/delivery-office/stores", "officeStoreRates", "officeZoneDetails",
       cairo + QStringLiteral(" • 30 min"), test::mirroredForSight(cairo) + QStringLiteral(" • 30 min")},
      // A banner's link among its facts: a path keeps its slash in front.
      {test::kDemoAdminEmail, KivoLocalePreference::ar, "/admin/home-content", nullptr, "homeTileFacts",
       QStringLiteral("/customer/promotion/502"), QStringLiteral("/customer/promotion/502")},
  };
  for (const ValueOnItsPage& c : cases) {
    SCOPED_TRACE(std::string(c.location) + " " + c.widget);
    signIn(c.email, c.language);
    app->router()->go(QString::fromLatin1(c.location));
    if (c.button) {
      ASSERT_TRUE(press(QString::fromLatin1(c.button)));
    }
    QWidget* widget = shownNamed(QString::fromLatin1(c.widget), c.holding, 25000);
    ASSERT_NE(widget, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(test::seenFromLeft(widget).contains(c.seen)) << "seen from the left: " << test::seenFromLeft(widget).toStdString();
  }
}

// The fields of the program's dialogs take typed text in its own direction at the start of the
// Arabic page: a limit of "-3" in the office settings reads "-3", and the delivery worker's
// top-up amount and reference stand at the right with their caret.
TEST_F(ArabicProgram, FieldsOfItsDialogsTypeAtThePagesStartInTheDirectionOfTheText) {
  // Which half of the field its caret stands in.
  const auto caretAtRight = [](QLineEdit* field) {
    field->grab();  // the caret takes its place when the field is drawn
    return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() > field->width() / 2;
  };
  signIn(test::kDemoOfficeEmail, KivoLocalePreference::ar);
  app->router()->go(QStringLiteral("/delivery-office/settings"));
  ASSERT_TRUE(press(QStringLiteral("officeSettingsEdit")));
  auto* limit = qobject_cast<QLineEdit*>(shownNamed(QStringLiteral("officeSettingsMaxActive")));
  ASSERT_NE(limit, nullptr);
  limit->clear();
  limit->setFocus();
  EXPECT_TRUE(caretAtRight(limit)) << "an empty field's caret stands at the Arabic page's start";
  for (const QChar c : QStringLiteral("-3")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(limit, &press);
  }
  QApplication::processEvents();
  EXPECT_EQ(test::seenFromLeft(limit).toStdString(), "-3");
  EXPECT_TRUE(caretAtRight(limit));

  signIn(test::kDemoDeliveryEmail, KivoLocalePreference::ar);
  app->router()->go(QStringLiteral("/delivery/finance"));
  ASSERT_TRUE(press(QStringLiteral("deliveryFinanceHeaderTopup")));
  for (const char* name : {"deliveryTopupAmount", "deliveryTopupReference"}) {
    SCOPED_TRACE(name);
    auto* field = qobject_cast<QLineEdit*>(shownNamed(QString::fromLatin1(name)));
    if (!field) continue;  // the reference asks only for the methods that have one
    field->setFocus();
    EXPECT_TRUE(caretAtRight(field));
  }
  auto* note = qobject_cast<QPlainTextEdit*>(shownNamed(QStringLiteral("deliveryTopupNote")));
  ASSERT_NE(note, nullptr);
  note->setFocus();
  for (const QChar c : QString::fromUtf8("تم التحويل")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(note, &press);
  }
  QApplication::processEvents();
  const QRect caret = note->cursorRect();
  EXPECT_GT(caret.center().x(), note->viewport()->width() / 2) << "Arabic typed on an Arabic page runs from the right";
}

// The blank columns at the right of each drawn line of `label`, top to bottom.
std::vector<int> rightMarginsOfLines(QLabel* label) {
  const QImage image = label->grab().toImage();
  const QRgb blank = image.pixel(0, 0);
  std::vector<int> margins;
  bool inLine = false;
  int last = -1;
  for (int y = 0; y < image.height(); ++y) {
    int rowLast = -1;
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != blank) rowLast = x;
    }
    if (rowLast >= 0) {
      inLine = true;
      last = std::max(last, rowLast);
    } else if (inLine) {
      margins.push_back(image.width() - 1 - last);
      inLine = false;
      last = -1;
    }
  }
  if (inLine) margins.push_back(image.width() - 1 - last);
  return margins;
}

// A contact message written in Arabic reads as its writer wrote it also in the English program:
// every line of its body stands at the right, under the right-aligned subject, not its second
// line at the left.
TEST_F(ArabicProgram, AnArabicContactMessageKeepsEachLineAtItsOwnStart) {
  signIn(test::kDemoAdminEmail, KivoLocalePreference::en);
  app->resize(700, 900);  // the dialog at its narrowest: the body wraps
  app->router()->go(QStringLiteral("/admin/contact"));
  ASSERT_TRUE(press(QStringLiteral("adminContactView")));
  auto* body = qobject_cast<QLabel*>(shownNamed(QStringLiteral("adminContactMessageBody"), QString::fromUtf8("أرجو المتابعة")));
  ASSERT_NE(body, nullptr);
  QApplication::processEvents();
  const std::vector<int> margins = rightMarginsOfLines(body);
  ASSERT_FALSE(margins.empty());
  for (std::size_t line = 0; line < margins.size(); ++line) {
    EXPECT_LE(margins[line], 6) << "line " << line + 1 << " ends " << margins[line] << " px before the right edge";
  }
}

// Qt's own texts speak the program's language: the file dialog of the Arabic program (a proof
// photo, a receipt) writes its captions and buttons in Arabic, and a switch of the language while
// it is open reaches it, both ways.
TEST_F(ArabicProgram, TheFileDialogSpeaksTheProgramsLanguageAlsoAfterASwitch) {
  signIn(test::kDemoDeliveryEmail, KivoLocalePreference::ar);
  FileOpenOptions pictures;
  pictures.extensions = {QStringLiteral("png"), QStringLiteral("jpg")};
  pictures.filterLabel = QStringLiteral("Images");
  auto picked = test::startTask(FileDialogs::current().openFiles(app.get(), pictures));
  QFileDialog* dialog = nullptr;
  ASSERT_TRUE(test::waitFor([&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* shown = qobject_cast<QFileDialog*>(top); shown && shown->isVisible()) dialog = shown;
    }
    return dialog != nullptr;
  }));
  const auto texts = [&] {
    QStringList shown;
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
      auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
      shown << (label ? label->text() : QString());
    }
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    for (const QDialogButtonBox::StandardButton kind : {QDialogButtonBox::Open, QDialogButtonBox::Cancel}) {
      QPushButton* button = buttons ? buttons->button(kind) : nullptr;
      shown << (button ? button->text() : QString());
    }
    return shown;
  };
  for (const KivoLocalePreference language : {KivoLocalePreference::ar, KivoLocalePreference::en, KivoLocalePreference::ar}) {
    const bool arabic = language == KivoLocalePreference::ar;
    SCOPED_TRACE(arabic ? "ar" : "en");
    switchTo(language);
    const QStringList shown = texts();
    if (arabic) {
      for (const QString& text : shown) {
        EXPECT_TRUE(text.isRightToLeft()) << "in Arabic: " << text.toStdString();
      }
    } else {
      EXPECT_EQ(shown, (QStringList{"Look in:", "File &name:", "Files of type:", "Open", "Cancel"}));
    }
    EXPECT_EQ(dialog->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
  }
  dialog->reject();
  ASSERT_TRUE(picked->wait(5000));
}

// A switch of the language while a page is shown speaks the new language on that page: the
// dashboards' Settings page (opened in Arabic and switched both ways) and the customer home's offers.
TEST_F(ArabicProgram, ALiveSwitchReachesTheShownPage) {
  signIn(test::kDemoCaptainEmail, KivoLocalePreference::ar);
  app->router()->go(QStringLiteral("/captain/settings"));
  const struct {
    KivoLocalePreference language;
    const char* title;
  } settings[] = {{KivoLocalePreference::ar, "الإعدادات"}, {KivoLocalePreference::en, "Settings"}, {KivoLocalePreference::ar, "الإعدادات"}};
  for (const auto& step : settings) {
    switchTo(step.language);
    QLabel* title = shownLabel(QStringLiteral("dashboardPageTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text().toStdString(), step.title);
  }

  signIn(test::kDemoCustomerEmail, KivoLocalePreference::en);
  app->router()->go(QStringLiteral("/customer/home"));
  ASSERT_NE(shownLabel(QStringLiteral("offer-action")), nullptr);
  const QRegularExpression productCard(QStringLiteral("^home-product-\\d+$"));
  ASSERT_TRUE(test::waitFor([&] { return !app->findChildren<QWidget*>(productCard).isEmpty(); }));
  switchTo(KivoLocalePreference::ar);
  // Cards that were replaced are gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Every text of the offer cards that has a word to say says it in Arabic.
  const struct {
    const char* label;
    const char* englishWord;
  } texts[] = {{"offer-action", "Shop Now"}, {"offer-action", "Browse Menu"}, {"offer-more", "more"},
               {"offer-more", "items available"}, {"offer-info", "products included"}, {"offer-info", "Instant discount"}};
  QStringList stillEnglish;
  for (const auto& text : texts) {
    for (const QLabel* label : app->findChildren<QLabel*>(QString::fromLatin1(text.label))) {
      if (label->text().contains(QLatin1String(text.englishWord))) stillEnglish << label->objectName() + ": " + label->text();
    }
  }
  // The product cards' prices and marks too.
  for (const QWidget* card : app->findChildren<QWidget*>(productCard)) {
    for (const QLabel* label : card->findChildren<QLabel*>()) {
      for (const char* word : {"EGP", "By Weight", "Currently unavailable", "Store is closed", "Orders paused"}) {
        if (label->text().contains(QLatin1String(word))) stillEnglish << QStringLiteral("product card: ") + label->text();
      }
    }
  }
  stillEnglish.removeDuplicates();
  EXPECT_EQ(stillEnglish.join(QLatin1Char('\n')).toStdString(), "");
  EXPECT_NE(shownLabel(QStringLiteral("offer-action")), nullptr);
}

// A message sent in a ticket's conversation reads in its bubble as it read in the field it was typed
// in: "Hello مرحبا" typed on an Arabic page reads "Hello" first from the left in both, for the
// customer, the customer-service agent and the delivery office.
TEST_F(ArabicProgram, ASentMessageReadsInItsBubbleAsItWasTyped) {
  const QString typed = QString::fromUtf8("Hello مرحبا");
  const QString seen = QStringLiteral("Hello ") + test::mirroredForSight(QString::fromUtf8("مرحبا"));
  const struct {
    const char* email;
    const char* location;
    const char* field;
    const char* send;
    const char* body;
  } chats[] = {
      {test::kDemoCustomerEmail, "/customer/tickets/5025", "ticketReply", "ticketSend", "ticketBubbleBody"},
      {test::kDemoSupportEmail, "/customer-service/tickets/6001", "csReplyMessage", "csSendReply", "csBubbleText"},
      {test::kDemoOfficeEmail, "/delivery-office/tickets/9101", "officeTicketReply", "officeTicketSend", "officeTicketMessageText"},
  };
  for (const auto& chat : chats) {
    SCOPED_TRACE(chat.location);
    signIn(chat.email, KivoLocalePreference::ar);
    app->router()->go(QString::fromLatin1(chat.location));
    auto* field = qobject_cast<QPlainTextEdit*>(shownNamed(QString::fromLatin1(chat.field), QString(), 25000));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    for (const QChar letter : typed) {  // as a keyboard of either script types it, a letter a key
      QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
      QApplication::sendEvent(field, &key);
    }
    QApplication::processEvents();
    EXPECT_TRUE(test::seenFromLeft(field).contains(seen)) << "typed: " << test::seenFromLeft(field).toStdString();
    ASSERT_TRUE(press(QString::fromLatin1(chat.send)));
    QWidget* body = shownNamed(QString::fromLatin1(chat.body), typed, 25000);
    ASSERT_NE(body, nullptr) << "no bubble of the sent message";
    QApplication::processEvents();
    EXPECT_TRUE(test::seenFromLeft(body).contains(seen)) << "in its bubble: " << test::seenFromLeft(body).toStdString();
  }
}

// The administration's Settings page is the dashboards' settings page: titled in the program's
// language with a back button before the title, which returns to the page it was opened from.
TEST_F(ArabicProgram, TheAdministrationsSettingsPageHasItsTitleAndBackButton) {
  const struct {
    KivoLocalePreference language;
    const char* title;
  } languages[] = {{KivoLocalePreference::en, "Settings"}, {KivoLocalePreference::ar, "الإعدادات"}};
  for (const auto& language : languages) {
    SCOPED_TRACE(language.title);
    signIn(test::kDemoAdminEmail, language.language);
    app->router()->go(QStringLiteral("/admin/home"));
    ASSERT_TRUE(test::waitFor([&] { return app->router()->currentPath() == QLatin1String("/admin/home"); }));
    app->router()->push(QStringLiteral("/admin/settings"));
    ASSERT_TRUE(test::waitFor([&] { return app->router()->currentPath() == QLatin1String("/admin/settings"); }));
    QLabel* title = shownLabel(QStringLiteral("dashboardPageTitle"));
    ASSERT_NE(title, nullptr) << "no page title";
    EXPECT_EQ(title->text().toStdString(), language.title);
    auto* back = qobject_cast<QAbstractButton*>(shownNamed(QStringLiteral("dashboardBackButton")));
    ASSERT_NE(back, nullptr) << "no back button";
    back->click();
    EXPECT_TRUE(test::waitFor([&] { return app->router()->currentPath() == QLatin1String("/admin/home"); }))
        << app->router()->currentPath().toStdString();
  }
}

// The till opens inside the program's first window, 1280 x 720, in both languages: the cashier page
// was first laid out for no width at all (one tall column), and the window grew to that column's
// least height and kept it, so the bill's "Save Order And Print" fell below a 720-high screen.
TEST_F(ArabicProgram, TheTillOpensInsideTheFirstWindowWithTheBillsSaveButtonShown) {
  for (const KivoLocalePreference language : {KivoLocalePreference::en, KivoLocalePreference::ar}) {
    SCOPED_TRACE(language == KivoLocalePreference::ar ? "ar" : "en");
    openTillInTheFirstWindow(language);
    QPushButton* save = nullptr;
    ASSERT_TRUE(test::waitFor([&] {
      save = app->findChild<QPushButton*>(QStringLiteral("posSaveButton"));
      return save && save->isVisible();
    }));
    QApplication::processEvents();
    EXPECT_EQ(app->height(), 720);
    const QRect shown(save->mapTo(app.get(), QPoint()), save->size());
    EXPECT_TRUE(app->rect().contains(shown)) << "the save button at " << shown.top() << ".." << shown.bottom() << " of "
                                             << app->height();
  }
}

// Money in Arabic reads its figure first, then " جنيه", wherever a page shows it: the seller's
// home (the wallet banner, today's revenue, the latest orders), the wallet with its figure tiles,
// movements and a movement's details, the delivery desk's requests, zones and cash remittances,
// the store profile's wallet, and the customer's order and cart with their discounts. None reads the unit
// first or puts a minus after its figure.
TEST_F(ArabicProgram, AmountsReadTheirFigureFirstWithTheirSignBeside) {
  const QString pound = QString::fromUtf8("جنيه");
  const struct {
    const char* email;
    const char* location;
    const char* amount;  // a label that shows an amount once the page has its data
    const char* opens;   // a button that opens more amounts, or none
  } pages[] = {
      {test::kDemoSellerEmail, "/seller/home", "sellerHomeWalletText", nullptr},
      {test::kDemoSellerEmail, "/seller/finance", "sellerFinanceTransactionAmount", nullptr},
      {test::kDemoSellerEmail, "/seller/finance", "sellerFinanceTransactionAmount", "sellerFinanceTransactionView"},
      {test::kDemoSellerEmail, "/seller/delivery-requests", "sellerDeliveryRequestTotal", nullptr},
      {test::kDemoSellerEmail, "/seller/delivery-settings", "sellerZoneFee", nullptr},
      {test::kDemoSellerEmail, "/seller/cash-remittances", "sellerRemittanceOrderAmount", nullptr},
      {test::kDemoSellerEmail, "/seller/profile", "sellerKeyValueValue", nullptr},
      {test::kDemoCustomerEmail, "/customer/order/2111", "orderRowValue", nullptr},
      {test::kDemoCustomerEmail, "/customer/cart", "cartDealAmount", nullptr},
  };
  const char* signedIn = nullptr;
  for (const auto& page : pages) {
    SCOPED_TRACE(std::string(page.location) + (page.opens ? std::string(" and ") + page.opens : std::string()));
    if (signedIn != page.email) signIn(page.email, KivoLocalePreference::ar);
    signedIn = page.email;
    app->router()->go(QString::fromLatin1(page.location));
    ASSERT_NE(shownNamed(QString::fromLatin1(page.amount), pound, 25000), nullptr);
    if (page.opens) {
      ASSERT_TRUE(press(QString::fromLatin1(page.opens)));
      ASSERT_NE(shownNamed(QStringLiteral("sellerFinanceDetailValue"), pound), nullptr);
    }
    QApplication::processEvents();
    QStringList backwards;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible()) backwards << test::amountsReadingUnitFirst(window);
    }
    EXPECT_TRUE(backwards.isEmpty()) << "seen from the left:\n" << backwards.join(QLatin1Char('\n')).toStdString();
    for (QDialog* dialog : app->findChildren<QDialog*>()) dialog->reject();
  }
}

// What a text of `widget` holds that is not seen as written: each date in it ("2026-12-29",
// "16/11/2026"), and the whole text when it is of Latin script and figures alone.
QStringList notSeenAsWritten(QWidget* widget) {
  static const QRegularExpression date(QStringLiteral("\\d{1,4}[-/]\\d{1,2}[-/]\\d{1,4}"));
  static const QRegularExpression rightToLeftLetter(QStringLiteral("[\\x{0590}-\\x{08FF}]"));
  const auto label = qobject_cast<QLabel*>(widget);
  const QString text = label ? test::withoutDirectionMarks(label->text()) : QString();
  const QString seen = test::seenFromLeft(widget);
  QStringList missed;
  for (QRegularExpressionMatchIterator it = date.globalMatch(text); it.hasNext();) {
    const QString written = it.next().captured();
    if (!seen.contains(written)) missed << written;
  }
  const auto bare = [](QString shown) { return shown.remove(QRegularExpression(QStringLiteral("\\s"))); };
  if (!text.contains(rightToLeftLetter) && bare(seen) != bare(text)) missed << text;
  return missed;
}

// Dates and texts of Latin script keep their written order on Arabic pages: a delivery's
// timeline after its Arabic captions, a captain's invoice period, the store's English reviews with
// their full stops at the end, an offer's figure before its words, an address's house number
// first, the support desk's and the pending applications' times after their dates.
TEST_F(ArabicProgram, DatesAndLatinTextsKeepTheirWrittenOrder) {
  const struct {
    const char* email;
    const char* location;
    const char* widget;
  } pages[] = {
      {test::kDemoDeliveryEmail, "/delivery/orders/9103", "deliveryTimelineEvent"},
      {test::kDemoCaptainEmail, "/captain/finance", "captainInvoicePeriod"},
      {test::kDemoSellerEmail, "/seller/ratings", "sellerReviewComment"},
      {test::kDemoSellerEmail, "/seller/promotions", "sellerPromotionName"},
      {test::kDemoOfficeEmail, "/delivery-office/orders", "officeCardDropoff"},
      {test::kDemoSupportEmail, "/customer-service/tickets", "csTicketCreated"},
      {test::kDemoAdminEmail, "/admin/pending", "adminTextCellText"},
  };
  const char* signedIn = nullptr;
  for (const auto& page : pages) {
    SCOPED_TRACE(std::string(page.location) + " " + page.widget);
    if (signedIn != page.email) signIn(page.email, KivoLocalePreference::ar);
    signedIn = page.email;
    app->router()->go(QString::fromLatin1(page.location));
    ASSERT_NE(shownNamed(QString::fromLatin1(page.widget), QString(), 25000), nullptr);
    QApplication::processEvents();
    for (QWidget* widget : app->findChildren<QWidget*>(QString::fromLatin1(page.widget))) {
      if (!widget->isVisible()) continue;
      const QStringList missed = notSeenAsWritten(widget);
      EXPECT_TRUE(missed.isEmpty()) << "not as written: " << missed.join(QStringLiteral(" | ")).toStdString()
                                    << "\nseen from the left: " << test::seenFromLeft(widget).toStdString();
    }
  }
}

// The captain's figure cards read their whole labels in the program's first window, 1280 x 720:
// the home's in both languages ("عمولة الإدارة المستحقة", "إجمالي المشاوير المكتملة" were cut
// with an ellipsis in Arabic) and the finance page's ("Withdrawable Balance" was cut in both).
TEST_F(ArabicProgram, TheCaptainsFigureCardsReadTheirWholeLabelsInTheFirstWindow) {
  test::useBundledFonts();
  const struct {
    const char* location;
    const char* card;
    const char* english;
    const char* arabic;
  } cards[] = {
      {"/captain/home", "captainHomeEarnings", "Today's Earnings", "أرباح اليوم"},
      {"/captain/home", "captainHomeRating", "Customer Rating", "التقييم العام للعملاء"},
      {"/captain/home", "captainHomeCommission", "Commission Due", "عمولة الإدارة المستحقة"},
      {"/captain/home", "captainHomeCompleted", "Total Completed", "إجمالي المشاوير المكتملة"},
      {"/captain/finance", "captainFinanceFares", "Total Fares Collected", "إجمالي الأجرة المحصلة"},
      {"/captain/finance", "captainFinanceCommission", "Commission Due", "عمولة الإدارة المستحقة"},
      {"/captain/finance", "captainFinanceNet", "Net Captain Earnings", "صافي أرباح الكابتن"},
      {"/captain/finance", "captainFinanceBalance", "Withdrawable Balance", "رصيد المحفظة المتاح للسحب"},
  };
  for (const KivoLocalePreference language : {KivoLocalePreference::en, KivoLocalePreference::ar}) {
    const bool arabic = language == KivoLocalePreference::ar;
    signIn(test::kDemoCaptainEmail, language);
    app->resize(1280, 720);
    for (const auto& c : cards) {
      const QString whole = QString::fromUtf8(arabic ? c.arabic : c.english);
      SCOPED_TRACE(std::string(c.location) + " " + c.card + " " + whole.toStdString());
      if (app->router()->currentPath() != QLatin1String(c.location)) app->router()->go(QString::fromLatin1(c.location));
      QWidget* card = shownNamed(QString::fromLatin1(c.card), QString(), 25000);
      ASSERT_NE(card, nullptr);
      QLabel* label = nullptr;
      EXPECT_TRUE(test::waitFor([&] {
        label = card->findChild<QLabel*>(QStringLiteral("captainKpiLabel"));
        return label && label->isVisible() && drawnLetters(label).letters == sortedLetters(whole);
      })) << "drawn: " << (label ? drawnLetters(label).letters.toStdString() : std::string("no label"));
      if (!label) continue;
      EXPECT_TRUE(drawnLetters(label).within) << "a line of the label stands outside it";
      EXPECT_LE(label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height(), label->height())
          << "the label is lower than its lines";
    }
  }
}

// The till's bill in the program's first window, 1280 x 720, with one line: the line shows whole
// above the order type's box, its price row too, in both languages, and the save button stays in
// the window.
TEST_F(ArabicProgram, TheTillsBillShowsItsOneLineWholeInTheFirstWindow) {
  test::useBundledFonts();
  for (const KivoLocalePreference language : {KivoLocalePreference::en, KivoLocalePreference::ar}) {
    SCOPED_TRACE(language == KivoLocalePreference::ar ? "ar" : "en");
    openTillInTheFirstWindow(language);
    QWidget* sync = shownNamed(QStringLiteral("posChipSync"), QString(), 25000);
    ASSERT_NE(sync, nullptr);
    QTest::mouseClick(sync, Qt::LeftButton);
    auto* sku = qobject_cast<QLineEdit*>(shownNamed(QStringLiteral("posSkuEntry")));
    ASSERT_NE(sku, nullptr);
    // Scanned until the synced products know it.
    const auto shownLine = [this]() -> QWidget* {
      for (QWidget* line : app->findChildren<QWidget*>(QStringLiteral("posCartLine"))) {
        if (line->isVisible()) return line;
      }
      return nullptr;
    };
    ASSERT_TRUE(test::waitFor(
        [&] {
          if (shownLine()) return true;
          sku->setText(QStringLiteral("KSH-1104"));
          QTest::keyClick(sku, Qt::Key_Return);
          return shownLine() != nullptr;
        },
        25000));
    QApplication::processEvents();
    auto* lines = app->findChild<QScrollArea*>(QStringLiteral("posCartLines"));
    ASSERT_NE(lines, nullptr);
    QWidget* line = shownLine();
    ASSERT_NE(line, nullptr);
    const QRect room = lines->viewport()->rect();
    for (QWidget* part : line->findChildren<QLabel*>()) {
      if (!part->isVisible()) continue;
      const QRect at(part->mapTo(lines->viewport(), QPoint()), part->size());
      EXPECT_TRUE(room.contains(at)) << part->objectName().toStdString() << " at " << at.top() << ".." << at.bottom() << " of a list "
                                     << room.height() << " high";
    }
    QPushButton* save = app->findChild<QPushButton*>(QStringLiteral("posSaveButton"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(app->height(), 720);
    EXPECT_TRUE(app->rect().contains(QRect(save->mapTo(app.get(), QPoint()), save->size())));
  }
}

}  // namespace
