/*
 * Tests the checkout's address sheet by itself: which fulfillment it starts with, what it shows
 * for a preview, and what it hands back through selection(). The sheet gets its work as callbacks;
 * the fixture's preview and delete callbacks go through the real repositories to a fake service,
 * so a test can check both the request sent and the widgets built from the answer. Widgets are
 * found by object name and looked up again after each change. Where the order of answers matters,
 * replies are delayed on a clock that the test moves by hand.
 */
#include "features/customer/presentation/cart/checkout_sheet.h"

#include "core/platform/image_picker.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/customer/data/address_repository.h"
#include "features/customer/data/customer_orders_repository.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/reading_probe.h"
#include "support/scripted_image_picker.h"
#include "support/task_outcome.h"
#include "support/test_gate.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using test::RecordedRequest;

CustomerAddress demoAddress(std::int64_t id, const char* label) {
  CustomerAddress address;
  address.id = id;
  address.label = QString::fromUtf8(label);
  address.line1 = QStringLiteral("12 Nile St");
  address.region = QStringLiteral("Zamalek");
  address.city = QStringLiteral("Cairo");
  return address;
}

class CheckoutSheetTest : public ::testing::Test {
protected:
  CheckoutSheetTest() {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    m_window.resize(800, 900);
    m_window.show();
    // The picker is installed globally, so the sheet's receipt button reaches this scripted one;
    // the destructor takes it back before the member is destroyed.
    ImagePicker::setCurrent(&m_picker);
  }
  ~CheckoutSheetTest() override {
    if (KivoSnackBar* snack = KivoSnackBar::current(&m_window)) snack->dismiss();
    // The sheet goes first, because its callbacks hold a plain pointer to the client and its
    // inputs one to the clock.
    delete m_sheet;
    ImagePicker::setCurrent(nullptr);
    m_service.setTimeSource(nullptr);
  }

  AddressPickerSheetInputs inputs(std::vector<CustomerAddress> addresses, std::vector<checkout::CheckoutStoreEntry> stores) {
    AddressPickerSheetInputs in;
    // The first address is preselected. Its id has to be read before the next line moves the list
    // away.
    in.initialAddressId = addresses.empty() ? std::nullopt : std::optional<std::int64_t>(addresses.front().id);
    in.addresses = std::move(addresses);
    in.stores = std::move(stores);
    in.storeNotes = {{1, QStringLiteral("Ring twice")}};
    KivoHttpClient* client = m_http.get();
    // The arguments are taken by value, so they are copied into the coroutine and still stand
    // after it suspends. The repository is a local of the coroutine and lives until the answer is
    // in.
    in.preview = [client](std::optional<std::int64_t> addressId, QString method, std::int64_t points) -> QCoro::Task<Json> {
      CheckoutPreviewRequest request;
      request.paymentMethod = method;
      // The callback is not told the fulfillment, so a missing address is read as pickup.
      request.fulfillmentType = addressId ? QStringLiteral("delivery") : QStringLiteral("pickup");
      request.deliveryAddressId = addressId;
      request.rewardPoints = points;
      CustomerOrdersRepository orders(*client);
      co_return co_await orders.previewCheckout(request);
    };
    in.deleteAddress = [client](std::int64_t id) -> QCoro::Task<void> {
      AddressRepository addresses(*client);
      co_await addresses.deleteAddress(id);
    };
    in.instaEnabled = true;
    in.time = &m_clock;
    return in;
  }
  // Builds the sheet straight on the window, without the bottom sheet that present() puts around
  // it.
  AddressPickerSheet* open(AddressPickerSheetInputs in) {
    m_sheet = new AddressPickerSheet(std::move(in), &m_window);
    m_sheet->setGeometry(0, 0, 800, 900);
    m_sheet->show();
    return m_sheet;
  }
  QList<RecordedRequest> previews() const { return m_service.requestsTo("POST", "/api/customer/orders/preview"); }
  // Gives an empty object when nothing was sent or the body is not JSON, so a retrying check can
  // read a default and try again.
  Json lastPreviewBody() const {
    const QList<RecordedRequest> sent = previews();
    return sent.isEmpty() ? Json::object() : sent.last().json().value_or(Json::object());
  }
  // Searches afresh each time, because the sheet rebuilds its sections and a kept pointer could
  // belong to an older build. m_sheet must be set.
  template <typename T>
  T* find(const char* name) const {
    return m_sheet->findChild<T*>(QString::fromLatin1(name));
  }
  QString value(const char* row) const {
    QWidget* line = find<QWidget>(row);
    auto* label = line ? line->findChild<QLabel*>(QStringLiteral("value")) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
  }
  bool confirmEnabled() const { return find<QPushButton>("checkoutConfirm")->isEnabled(); }

  test::FakeService m_service;
  test::ManualTimeSource m_clock;
  std::unique_ptr<KivoHttpClient> m_http;
  test::ScriptedImagePicker m_picker;
  QWidget m_window;
  QPointer<AddressPickerSheet> m_sheet;
};

// The summary's base and discount are 0 on purpose, so the sheet has to add up the orders: 25 + 10
// = 35, less 15, is the fee of 20. The second store has a blank name, repeats the first one's
// message and asks for a deposit. The total is 200 + 20 + 5 = 225.
const char* kTwoStorePreview = R"({"summary": {"subtotal": 200, "delivery_fee": 20, "delivery_fee_base": 0,
  "delivery_fee_discount": 0, "customer_fee": 5, "total": 225, "reward_points_available": 0},
  "orders": [{"seller_name": "Bakery", "delivery_fee": 10, "delivery_fee_base": 25, "delivery_fee_discount": 15,
              "order_alert_message": "Closed after 10"},
             {"seller_name": " ", "delivery_fee": 10, "delivery_fee_base": 10, "order_alert_message": "Closed after 10",
              "manual_deposit_required": true, "deposit_amount": 60, "transfer_to": {"insta_email": "pay@insta"}}]})";

TEST_F(CheckoutSheetTest, WithoutAddressesAndEveryStoreOfferingPickupItOpensOnPickup) {
  AddressPickerSheet* sheet = open(inputs({}, {{1, true}, {2, true}}));
  EXPECT_EQ(sheet->fulfillmentType(), "pickup");
  EXPECT_TRUE(find<QRadioButton>("checkoutPickup")->isChecked());
  EXPECT_NE(find<QWidget>("checkoutPickupNote"), nullptr);
  EXPECT_FALSE(find<QPushButton>("checkoutAddAddress")->isEnabled());
  // Pickup needs no address and no deposit is known yet, so confirm is on. The preview turns it
  // off further down.
  EXPECT_TRUE(confirmEnabled());
  m_service.on("POST", "/api/customer/orders/preview", FakeResponse::json(200, Json::parse(kTwoStorePreview)));
  QTRY_COMPARE(previews().size(), 1);
  const Json body = *previews().front().json();
  EXPECT_EQ(body.at("fulfillment_type"), "pickup");
  // Without an address the key is left out of the request, not sent as null.
  EXPECT_FALSE(body.contains("delivery_address_id"));
  QTRY_VERIFY(sheet->preview().has_value());
  EXPECT_EQ(value("checkoutDeliveryFeeRow"), "EGP 20");      // pickup shows the plain amount
  EXPECT_EQ(find<QWidget>("checkoutBreakdown"), nullptr);  // the breakdown is for delivery only
  EXPECT_FALSE(confirmEnabled());                           // a store asks a deposit receipt
  const CheckoutSelection selection = sheet->selection();
  EXPECT_EQ(selection.addressId, std::nullopt);
  // The notes given to the sheet come back unchanged in its selection.
  EXPECT_EQ(selection.notesBySeller.value(1), "Ring twice");
}

TEST_F(CheckoutSheetTest, ADeliveryWithoutAddressAsksNothingAndWaitsForOne) {
  // One store without pickup is enough to rule it out for the whole cart, and with no address
  // there is nothing to preview for a delivery.
  AddressPickerSheet* sheet = open(inputs({}, {{1, true}, {2, false}}));
  EXPECT_EQ(sheet->fulfillmentType(), "delivery");
  EXPECT_FALSE(find<QRadioButton>("checkoutPickup")->isEnabled());
  EXPECT_NE(find<QLabel>("checkoutPickupUnavailable"), nullptr);
  EXPECT_NE(find<QLabel>("checkoutNoAddresses"), nullptr);
  // Gives a wrongly sent preview real time to appear before its absence is checked.
  QTest::qWait(20);
  EXPECT_TRUE(previews().isEmpty());
  EXPECT_EQ(value("checkoutDeliveryFeeRow"), "Free delivery");
  EXPECT_EQ(value("checkoutTotalRow"), "EGP 0");
  EXPECT_FALSE(confirmEnabled());
  // The disabled button is not the only guard: the method itself refuses as well.
  sheet->selectFulfillment(QStringLiteral("pickup"));  // not offered for this cart
  EXPECT_EQ(sheet->fulfillmentType(), "delivery");
}

TEST_F(CheckoutSheetTest, ADeliveryPreviewShowsTheBreakdownStruckFeesMessagesAndTheDeposit) {
  m_service.on("POST", "/api/customer/orders/preview", FakeResponse::json(200, Json::parse(kTwoStorePreview)));
  AddressPickerSheet* sheet = open(inputs({demoAddress(901, "Home")}, {{1, true}, {2, true}}));
  QTRY_VERIFY(sheet->preview().has_value());
  EXPECT_EQ(previews().front().json()->at("delivery_address_id"), 901);
  const QList<QWidget*> rows = m_sheet->findChildren<QWidget*>("checkoutBreakdownRow");
  ASSERT_EQ(rows.size(), 2);
  // The first store's base fee of 25 is struck beside the 10 to pay. The second store's base
  // equals its fee, so its value below is the plain "EGP 10" without markup.
  const QString first = rows[0]->findChild<QLabel*>("value")->text();
  EXPECT_TRUE(first.contains("<s") && first.contains("EGP 25") && first.contains("EGP 10")) << first.toStdString();
  // A blank seller name is replaced by a general word in the breakdown.
  EXPECT_EQ(rows[1]->findChild<QLabel*>("label")->text(), "Store");
  EXPECT_EQ(rows[1]->findChild<QLabel*>("value")->text(), "EGP 10");
  // The summary's base and discount are 0, so the orders' sums decide: 35 struck beside 20.
  EXPECT_TRUE(value("checkoutDeliveryFeeRow").contains("EGP 35"));
  EXPECT_EQ(m_sheet->findChildren<QLabel*>("checkoutStoreMessageText").size(), 1);
  EXPECT_EQ(find<QLabel>("checkoutStoreMessageStore")->text(), "Bakery");
  EXPECT_EQ(find<QLabel>("checkoutDepositStore")->text(), " ");
  EXPECT_EQ(find<QLabel>("checkoutDepositAmount")->text(), "Deposit: EGP 60");
  EXPECT_EQ(find<QLabel>("checkoutDepositDestination")->text(), "InstaPay: pay@insta");
  EXPECT_EQ(find<QCheckBox>("checkoutUsePoints"), nullptr);

  // The receipt: one pick at quality 85 and no size; a second press while it runs opens nothing.
  EXPECT_FALSE(confirmEnabled());
  // Taken before the pick, so that the count can be compared once the receipt is in.
  const int asked = previews().size();
  find<QPushButton>("checkoutUploadReceipt")->click();
  QTRY_VERIFY(!find<QPushButton>("checkoutUploadReceipt")->isEnabled());
  // Called directly, because a click on the disabled button would do nothing and would not test
  // the method's own check.
  sheet->pickDepositReceipt();
  EXPECT_EQ(m_picker.picks, 1);
  EXPECT_EQ(m_picker.quality, 85);
  EXPECT_EQ(m_picker.maxSize, std::nullopt);
  // The result is set before the gate opens, so it is ready when the waiting pick goes on.
  m_picker.next = PickedImage{QStringLiteral("/tmp/receipt.jpg"), QStringLiteral("receipt.jpg")};
  m_picker.gate.open();
  QTRY_COMPARE(find<QPushButton>("checkoutUploadReceipt")->text(), QStringLiteral("receipt.jpg"));
  // The receipt was the only thing still missing for confirm.
  EXPECT_TRUE(confirmEnabled());
  EXPECT_EQ(previews().size(), asked);  // a pick asks no preview
  EXPECT_EQ(sheet->selection().depositReceipt, (PickedFile{"receipt.jpg", "/tmp/receipt.jpg", std::nullopt}));
}

TEST_F(CheckoutSheetTest, PointsSwitchedOffStayUnspentWhenTheOlderAnswerArrivesLast) {
  // Points asked answer after 2 s, anything else after 1 s: switching on then off at once lets
  // the answer with points arrive last.
  m_service.on("POST", "/api/customer/orders/preview", [](const RecordedRequest& request) {
    const std::int64_t points = request.json()->value("reward_points", std::int64_t(0));
    // The total shows which answer is on screen: 320 without points, and 320 - 120 / 10 = 308 with
    // all 120 spent.
    Json summary{{"subtotal", 300}, {"delivery_fee", 20}, {"total", 320 - points / 10}, {"reward_points_available", 120},
                 {"reward_points_applied", points}, {"reward_discount", points / 10}};
    return FakeResponse::json(200, Json{{"summary", summary}, {"orders", Json::array()}}).withDelay(points > 0 ? 2s : 1s);
  });
  AddressPickerSheet* sheet = open(inputs({demoAddress(901, "Home")}, {{1, true}}));
  // A pending timer means the request has reached the service. Moving the clock earlier would
  // waste the step, as the delay would only start afterwards.
  QTRY_COMPARE(m_clock.pendingTimerCount(), 1);  // the first answer waits on the clock
  m_clock.advance(1s);
  QTRY_VERIFY(sheet->preview().has_value());
  ASSERT_NE(find<QCheckBox>("checkoutUsePoints"), nullptr);
  sheet->setUsePoints(true);
  QTRY_COMPARE(m_clock.pendingTimerCount(), 1);
  EXPECT_EQ(lastPreviewBody().value("reward_points", 0), 120);
  sheet->setUsePoints(false);  // before the answer with points is in
  // The clock stands at 1 s and two answers are out: the one with points is due at 3 s, the one
  // without at 2 s. The two steps below release them in that order of due times, the later request
  // first.
  QTRY_COMPARE(m_clock.pendingTimerCount(), 2);
  EXPECT_FALSE(lastPreviewBody().contains("reward_points"));
  m_clock.advance(1s);  // the answer without points
  QTRY_VERIFY(!sheet->previewLoading());
  m_clock.advance(1s);  // the older answer with points
  // Real time for the outdated answer to arrive. The checks after it prove that it replaced
  // nothing.
  QTest::qWait(50);
  ASSERT_TRUE(sheet->preview().has_value());
  EXPECT_EQ(sheet->preview()->at("summary").at("reward_points_applied"), 0);
  EXPECT_EQ(find<QWidget>("checkoutPointsDiscountRow"), nullptr);
  EXPECT_EQ(value("checkoutTotalRow"), "EGP 320");
  EXPECT_EQ(sheet->selection().rewardPoints, 0);
}

TEST_F(CheckoutSheetTest, PointsSwitchedOnAreAskedAndConfirmedFromTheNewPreview) {
  m_service.on("POST", "/api/customer/orders/preview", [](const RecordedRequest& request) {
    const std::int64_t points = request.json()->value("reward_points", std::int64_t(0));
    // The available points come as text here and must still be read as 120. With all of them
    // applied the discount is 120 / 10.0 = 12.
    Json summary{{"subtotal", 300}, {"total", 300 - points / 10}, {"reward_points_available", "120"},
                 {"reward_points_applied", points}, {"reward_discount", points / 10.0}};
    return FakeResponse::json(200, Json{{"summary", summary}});
  });
  AddressPickerSheet* sheet = open(inputs({demoAddress(901, "Home")}, {{1, true}}));
  // The switch is built only after a preview has reported points, so its appearance also tells
  // that the first answer is in.
  QTRY_VERIFY(find<QCheckBox>("checkoutUsePoints") != nullptr);
  EXPECT_EQ(find<QLabel>("checkoutPointsAvailable")->text(), "120 points available");
  find<QCheckBox>("checkoutUsePoints")->click();
  // The discount row comes from the second preview, the one asked with the points, and not from
  // the click itself.
  QTRY_VERIFY(find<QWidget>("checkoutPointsDiscountRow") != nullptr);
  EXPECT_EQ(find<QWidget>("checkoutPointsDiscountRow")->findChild<QLabel*>("label")->text(), "Points discount (120)");
  EXPECT_EQ(value("checkoutPointsDiscountRow"), "-EGP 12");
  EXPECT_EQ(sheet->selection().rewardPoints, 120);
}

// Spending points is a switch at the end of its row, its gift at the start, beside the title
// and the points available, in either reading direction.
TEST_F(CheckoutSheetTest, UseMyPointsIsASwitchAtTheEndOfItsRow) {
  m_service.on("POST", "/api/customer/orders/preview",
               FakeResponse::json(200, Json{{"summary", {{"subtotal", 300}, {"total", 300}, {"reward_points_available", 120}}}}));
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    const bool rtl = direction == Qt::RightToLeft;
    SCOPED_TRACE(rtl ? "Arabic" : "English");
    // Locale and direction are set on the window before the sheet is built, since the sheet takes
    // both from its parent.
    m_window.setLocale(rtl ? QLocale(QLocale::Arabic, QLocale::Egypt) : QLocale(QLocale::English));
    m_window.setLayoutDirection(direction);
    open(inputs({demoAddress(901, "Home")}, {{1, true}}));
    QTRY_VERIFY(find<QCheckBox>("checkoutUsePoints") != nullptr && find<QCheckBox>("checkoutUsePoints")->isVisible());
    // Lets pending layout work finish, as the positions are read below.
    QApplication::processEvents();
    QCheckBox* toggle = find<QCheckBox>("checkoutUsePoints");
    EXPECT_TRUE(roleOf(toggle) == KivoRole::switchToggle) << "drawn as a check box, not a switch";
    QWidget* row = toggle->parentWidget();
    QLabel* title = nullptr;
    for (QLabel* label : row->findChildren<QLabel*>()) {
      // The title is found by its text, and only if it is visible within the row.
      if (label->isVisibleTo(row) && label->text() == (rtl ? QString::fromUtf8("استخدم نقاطي") : QStringLiteral("Use my points"))) title = label;
    }
    ASSERT_NE(title, nullptr) << "no title beside the switch";
    QLabel* available = find<QLabel>("checkoutPointsAvailable");
    ASSERT_EQ(available->parentWidget(), row);
    KivoIconLabel* gift = row->findChild<KivoIconLabel*>();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->iconName(), "card_giftcard");
    // Puts the widgets into the row's coordinates, so that they can be compared even when they
    // have different parents.
    const auto box = [row](QWidget* w) { return QRect(w->mapTo(row, QPoint(0, 0)), w->size()); };
    const QRect texts = box(title).united(box(available));
    const QRect sw = box(toggle), icon = box(gift);
    // The gift and the switch stand level with the two lines of text, on either side of them.
    EXPECT_GE(icon.center().y(), texts.top());
    EXPECT_LE(icon.center().y(), texts.bottom());
    EXPECT_GE(sw.center().y(), texts.top());
    EXPECT_LE(sw.center().y(), texts.bottom());
    // The expected order is mirrored: from right to left the gift stands to the right of the texts
    // and the switch to their left.
    if (rtl) {
      EXPECT_GT(icon.left(), texts.right());
      EXPECT_LT(sw.right(), texts.left());
    } else {
      EXPECT_LT(icon.right(), texts.left());
      EXPECT_GT(sw.left(), texts.right());
    }
    // The switch's own picture is the track and knob alone: its title stands beside it.
    EXPECT_TRUE(toggle->text().isEmpty());
    // With no text of its own, the switch needs the title as its accessible name, or a screen
    // reader would have nothing to read out.
    EXPECT_EQ(toggle->accessibleName(), title->text());
    toggle->click();
    QTRY_COMPARE(lastPreviewBody().value("reward_points", 0), 120);
    // The next direction opens its own sheet, and the lookups must not find this one.
    delete m_sheet;
  }
}

TEST_F(CheckoutSheetTest, AnAnswerForAnAddressNoLongerSelectedIsIgnored) {
  m_service.on("POST", "/api/customer/orders/preview", [](const RecordedRequest& request) {
    const std::int64_t id = request.json()->value("delivery_address_id", std::int64_t(0));
    // The total repeats the address id, so the shown preview names the address it belongs to. The
    // first address answers later than the second.
    return FakeResponse::json(200, Json{{"summary", {{"total", id}}}}).withDelay(id == 901 ? 2s : 1s);
  });
  AddressPickerSheet* sheet = open(inputs({demoAddress(901, "Home"), demoAddress(902, "Work")}, {{1, false}}));
  QTRY_COMPARE(m_clock.pendingTimerCount(), 1);
  m_sheet->findChildren<QWidget*>("checkoutAddressRow").at(1)->setFocus();
  // The row is looked up again because the selection is made on the widget that exists now, and
  // rows do not survive a rebuild.
  QTest::keyClick(m_sheet->findChildren<QWidget*>("checkoutAddressRow").at(1), Qt::Key_Space);
  QTRY_COMPARE(m_clock.pendingTimerCount(), 2);
  EXPECT_EQ(sheet->selectedAddressId(), 902);
  // One step passes both due times, 1 s for 902 and 2 s for 901, so both answers are released and
  // only the one for 902 may count.
  m_clock.advance(2s);
  QTRY_VERIFY(!sheet->previewLoading());
  QTest::qWait(30);
  EXPECT_EQ(sheet->preview()->at("summary").at("total"), 902);
  // The row keeps the keyboard focus across the rebuild.
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  // The row that had the focus was replaced, so it is recognised by its key and not by its
  // pointer.
  EXPECT_EQ(QApplication::focusWidget()->property("focusKey").toString(), "address-902");
}

TEST_F(CheckoutSheetTest, AFailedPreviewShowsItsTextAndConfirmFollowsTheAddress) {
  m_service.on("POST", "/api/customer/orders/preview", FakeResponse::json(422, Json{{"message", "This store is closed now."}}));
  AddressPickerSheet* sheet = open(inputs({demoAddress(901, "Home")}, {{1, true}}));
  QTRY_VERIFY(find<QLabel>("checkoutPreviewError") != nullptr);
  // The service's sentence is not shown as it came; the sheet shows its own wording for it.
  EXPECT_EQ(find<QLabel>("checkoutPreviewError")->text(), "This store is currently closed.");
  EXPECT_FALSE(sheet->preview().has_value());
  // A failed preview does not block the order: an address is selected, and that is enough for
  // confirm.
  EXPECT_TRUE(confirmEnabled());
}

TEST_F(CheckoutSheetTest, ANewAddressComesFirstAndIsSelected) {
  m_service.on("POST", "/api/customer/orders/preview", FakeResponse::json(200, Json::object()));
  auto in = inputs({demoAddress(901, "Home"), demoAddress(902, "Work")}, {{1, false}});
  test::TestGate created;
  // The gate holds the creation open, so the test can look at the sheet while it runs. The new
  // address reuses the id 902 that is already in the list.
  in.createAddress = [&created]() -> QCoro::Task<std::optional<CustomerAddress>> {
    co_await created.wait();
    co_return demoAddress(902, "Work again");
  };
  AddressPickerSheet* sheet = open(std::move(in));
  find<QPushButton>("checkoutAddAddress")->click();
  EXPECT_FALSE(find<QPushButton>("checkoutAddAddress")->isEnabled());
  sheet->createNew();  // ignored while one is being created
  // Only one creation waits at the gate, so the second call started nothing.
  EXPECT_EQ(created.waiting(), 1);
  created.open();
  QTRY_VERIFY(find<QPushButton>("checkoutAddAddress")->isEnabled());
  // The old entry with id 902 was replaced: the list still has two addresses, with the new one in
  // front.
  ASSERT_EQ(sheet->addresses().size(), 2u);
  EXPECT_EQ(sheet->addresses().front().label, "Work again");
  EXPECT_EQ(sheet->selectedAddressId(), 902);
  QTRY_COMPARE(lastPreviewBody().value("delivery_address_id", 0), 902);
}

TEST_F(CheckoutSheetTest, DeletingTheLastAddressSwitchesToPickupWhenEveryStoreOffersIt) {
  m_service.on("POST", "/api/customer/orders/preview", FakeResponse::json(200, Json::object()));
  m_service.on("DELETE", "/api/addresses/901", FakeResponse::json(200, Json::object()));
  AddressPickerSheet* sheet = open(inputs({demoAddress(901, "Home")}, {{1, true}}));
  find<QToolButton>("checkoutAddressDelete")->click();
  QDialog* ask = nullptr;
  // The question is a dialog of its own, so it is searched for from the window and not from the
  // sheet.
  QTRY_VERIFY((ask = m_window.findChild<QDialog*>("checkoutDeleteDialog")) != nullptr);
  ask->findChild<QPushButton*>("cartDialogYes")->click();
  // With no address left, delivery could not go on. The only store offers pickup, so the sheet
  // moves there, asks for a new preview and leaves confirm on.
  QTRY_COMPARE(sheet->fulfillmentType(), QStringLiteral("pickup"));
  EXPECT_TRUE(sheet->addresses().empty());
  EXPECT_EQ(sheet->selectedAddressId(), std::nullopt);
  QTRY_COMPARE(lastPreviewBody().value("fulfillment_type", ""), "pickup");
  EXPECT_TRUE(confirmEnabled());
}

TEST_F(CheckoutSheetTest, AFailedDeleteKeepsTheAddressSelected) {
  m_service.on("POST", "/api/customer/orders/preview", FakeResponse::json(200, Json::object()));
  m_service.on("DELETE", "/api/addresses/902", FakeResponse::json(403, Json::object()));
  // 902 comes first, so it is preselected, and the delete button found below is expected to be its
  // own.
  AddressPickerSheet* sheet = open(inputs({demoAddress(902, "Work"), demoAddress(901, "Home")}, {{1, false}}));
  find<QToolButton>("checkoutAddressDelete")->click();
  QDialog* ask = nullptr;
  QTRY_VERIFY((ask = m_window.findChild<QDialog*>("checkoutDeleteDialog")) != nullptr);
  ask->findChild<QPushButton*>("cartDialogYes")->click();
  QTRY_VERIFY(KivoSnackBar::current(&m_window) != nullptr);
  // The reply has an empty body, so this text is chosen from the status 403.
  EXPECT_EQ(KivoSnackBar::current(&m_window)->message(), "You are not allowed to perform this action.");
  EXPECT_EQ(sheet->addresses().size(), 2u);
  EXPECT_EQ(sheet->selectedAddressId(), 902);
  // The button comes back on after the failure, so the customer can try again.
  QTRY_VERIFY(find<QToolButton>("checkoutAddressDelete")->isEnabled());
}

// Opened from the customer area, which is drawn in Cairo in every language, the sheet is drawn in
// Cairo too; every text and icon on it reads in both looks, the upload icon of the receipt button
// among them.
TEST_F(CheckoutSheetTest, OpenedFromTheCustomerAreaItIsDrawnInItsFamilyAndReadsInBothLooks) {
  // Bundled fonts make the family check independent of what the host has installed.
  test::useBundledFonts();
  m_service.on("POST", "/api/customer/orders/preview", FakeResponse::json(200, Json::parse(kTwoStorePreview)));
  auto* area = new QWidget(&m_window);
  area->resize(m_window.size());
  setTextFamily(area, QStringLiteral("Cairo"));
  area->show();
  for (const KivoTheme& theme : {KivoTheme::light(QLocale(QLocale::English)), KivoTheme::dark(QLocale(QLocale::English))}) {
    SCOPED_TRACE(theme.scheme.dark ? "dark" : "light");
    applyApplicationTheme(theme);
    // present() finishes only when the sheet closes, so it is started as a task and waited for at
    // the end of the pass.
    auto chosen = test::startTask(AddressPickerSheet::present(area, inputs({demoAddress(901, "Home")}, {{1, true}, {2, true}})));
    QTRY_VERIFY((m_sheet = m_window.findChild<AddressPickerSheet*>()) != nullptr && m_sheet->isVisible() &&
                m_sheet->preview().has_value() && find<QPushButton>("checkoutUploadReceipt") != nullptr);
    // The deposit stands low on the sheet: scrolled to, it shows whole.
    QPushButton* upload = find<QPushButton>("checkoutUploadReceipt");
    // Scrolls each scroll area above the button, whatever the depth at which it sits.
    for (QWidget* w = upload; w; w = w->parentWidget()) {
      if (auto* scroll = qobject_cast<QScrollArea*>(w)) scroll->ensureWidgetVisible(upload);
    }
    QApplication::processEvents();
    // Equal rectangles mean that no ancestor cuts the button off. Without this the marks below
    // might be judged on a partly hidden widget.
    ASSERT_EQ(upload->visibleRegion().boundingRect(), upload->rect());
    // QFontInfo tells which family is really used for drawing, while the font itself only holds
    // the one requested.
    EXPECT_EQ(QFontInfo(upload->font()).family(), QStringLiteral("Cairo"));
    EXPECT_EQ(QFontInfo(find<QLabel>("checkoutDepositAmount")->font()).family(), QStringLiteral("Cairo"));
    for (const test::UnreadableMark& mark : test::unreadableMarks(KivoBottomSheet::of(m_sheet))) {
      ADD_FAILURE() << mark.describe().toStdString();
    }
    KivoBottomSheet::of(m_sheet)->reject();
    // Waits for the task to end, so that this sheet is done before the next theme is applied.
    chosen->wait();
    // Cleared so that the fixture does not delete a sheet that present() created.
    m_sheet = nullptr;
  }
}

TEST_F(CheckoutSheetTest, TheSheetKeepsTheLanguageOfTheScreenThatOpenedIt) {
  m_service.on("POST", "/api/customer/orders/preview", FakeResponse::json(200, Json::object()));
  QWidget arabicScreen(&m_window);
  arabicScreen.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  arabicScreen.setLayoutDirection(Qt::RightToLeft);
  AddressPickerSheet* sheet = new AddressPickerSheet(inputs({demoAddress(901, "Home")}, {{1, false}}), &arabicScreen);
  m_sheet = sheet;
  QWidget englishHolder;  // where a presented sheet lives: a window of its own
  // A widget normally takes locale and direction from its parent, so this move would turn the
  // sheet English and left to right if it did not keep what it was opened with.
  sheet->setParent(&englishHolder);
  englishHolder.show();
  QTRY_VERIFY(sheet->preview().has_value());  // the sections were built again after the move
  EXPECT_EQ(find<QRadioButton>("checkoutDelivery")->text(), QString::fromUtf8("توصيل"));
  EXPECT_EQ(find<QPushButton>("checkoutAddAddress")->text(), QString::fromUtf8("إضافة عنوان جديد"));
  EXPECT_EQ(find<QWidget>("checkoutBody")->layoutDirection(), Qt::RightToLeft);
  // Deleted while its holder still exists; m_sheet turns null and the fixture has nothing left to
  // delete.
  delete sheet;
}

}  // namespace
}  // namespace kivo
