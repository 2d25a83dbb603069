/*
 * Runs the checkout bottom sheet, where the customer chooses delivery or pickup, an address, a
 * payment method and the use of points, and sees the resulting price. present opens the sheet and
 * waits for it; confirm hands back a CheckoutSelection built from the sheet's members. Each change
 * of a priced choice updates a member, redraws through rebuild and asks for a new price through
 * loadPreview, which redraws again when the answer comes. rebuild recreates the scrolling sections
 * from the members, so widgets inside them hold no state that must survive. The coroutines keep a
 * QPointer to the sheet and check it after each wait, because the sheet can be closed in the
 * meantime.
 */
#include "features/customer/presentation/cart/checkout_sheet.h"

#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"

#include "core/errors/format_app_error.h"
#include "core/platform/image_picker.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/presentation/cart/cart_dialog.h"
#include "features/customer/presentation/cart/cart_labels.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/customer/presentation/customer_shared/tap_target.h"
#include "features/customer/presentation/customer_shared/text_alignment.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

namespace kivo {

namespace {

using namespace std::chrono_literals;

// These two colours are the same in every theme: green marks the fee that applies beside a struck
// one, amber marks store messages and the points icon.
const QColor kCheckoutGreen(0x14, 0x8A, 0x3B);
const QColor kCheckoutAmber(0xF5, 0x9E, 0x0B);

// Empties the button and centres a spinner in it through a new layout. A widget can hold only one
// layout, so a button that is reused must lose its old layout and spinner first, as rebuild does
// for the add button.
void showSheetSpinner(QAbstractButton* button, const KivoColor& colour) {
  button->setText(QString());
  button->setIcon(QIcon());
  auto* spinner = new KivoSpinner(16, 2, colour, button);
  spinner->setObjectName(QStringLiteral("buttonSpinner"));
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(spinner, 0, Qt::AlignCenter);
}

// A summary line: the bold label at the start, the value at the end.
QWidget* summaryLine(const QString& label, const QString& value, QWidget* parent, const char* name, bool emphasize = false) {
  auto* row = new QWidget(parent);
  row->setObjectName(QString::fromLatin1(name));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 3, 0, 3);
  auto* left = new QLabel(label, row);
  left->setObjectName(QStringLiteral("label"));
  QFont leftFont;
  leftFont.setWeight(emphasize ? QFont::Black : QFont::Bold);
  if (emphasize) leftFont.setPixelSize(16);
  left->setFont(leftFont);
  left->setAlignment(readingStartAlignment(parent));
  auto* right = new QLabel(value, row);
  right->setObjectName(QStringLiteral("value"));
  // The side is worked out by hand, left for right-to-left and right otherwise. AlignAbsolute
  // stops Qt from mirroring it a second time, which would put the value back beside its label.
  right->setAlignment((parent && parent->layoutDirection() == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight) |
                      Qt::AlignAbsolute | Qt::AlignVCenter);
  // AutoText shows the marked-up value of deliveryFeeValue as rich text and leaves plain amounts
  // as plain text.
  right->setTextFormat(Qt::AutoText);
  if (emphasize) {
    QFont rightFont;
    rightFont.setWeight(QFont::Black);
    rightFont.setPixelSize(16);
    right->setFont(rightFont);
  }
  layout->addWidget(left, 1);
  layout->addWidget(right);
  return row;
}

// One radio choice of a section; `onPick` runs when it is pressed.
QRadioButton* checkoutChoice(QVBoxLayout* layout, QButtonGroup* group, const char* name, const QString& label, bool checked,
                             QObject* context, std::function<void()> onPick) {
  auto* radio = new QRadioButton(label, layout->parentWidget());
  radio->setObjectName(QString::fromLatin1(name));
  // rebuild replaces the radio with a new one, and this key is how the keyboard focus finds its
  // successor.
  radio->setProperty("focusKey", QString::fromLatin1(name));
  radio->setChecked(checked);
  group->addButton(radio);
  // The clicked signal comes from a user's press and not from setChecked, so building a checked
  // radio starts no request. It also fires when the checked radio is pressed again, which is why
  // the callers compare the value before acting.
  QObject::connect(radio, &QRadioButton::clicked, context, std::move(onPick));
  layout->addWidget(radio);
  return radio;
}

QFrame* tintedBox(QWidget* parent, const char* name, const KivoColor& tint) {
  auto* box = new QFrame(parent);
  box->setObjectName(QString::fromLatin1(name));
  setRole(box, KivoRole::tintedBox, tint.at(0.12), KivoShape{.radius = 12});
  return box;
}

// A small secondary line in the muted colour.
QLabel* checkoutNote(const QString& text, QWidget* parent, const char* name = nullptr) {
  QLabel* label = cartLabel(text, parent, {}, name);
  setRole(label, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  return label;
}

}  // namespace

// Sets the starting choices, builds the fixed parts (titles, scroll area and two buttons) and then
// fills the scroll area through rebuild. The scroll area and both buttons must exist before the
// first rebuild, which uses them without a null check.
AddressPickerSheet::AddressPickerSheet(AddressPickerSheetInputs inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)) {
  setObjectName(QStringLiteral("checkoutSheet"));
  // The language and direction of the screen that opened it, kept when the sheet takes it over.
  if (parent) {
    setLocale(parent->locale());
    setLayoutDirection(parent->layoutDirection());
  }
  // The sheet works on its own copy of the list; created and deleted addresses change this copy
  // and leave m_inputs as it was.
  m_addresses = m_inputs.addresses;
  m_selectedAddressId = m_inputs.initialAddressId;
  // Without a starting address delivery could not be confirmed, so the sheet opens on pickup when
  // every store offers it. Otherwise the member's initial value stays.
  if (!m_inputs.initialAddressId && pickupAvailableForCart()) m_fulfillmentType = QStringLiteral("pickup");

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 6, 18, 14);
  column->setSpacing(8);
  column->addWidget(cartLabel(text("Cart", "السلة"), this, QStringLiteral("font-weight:900;font-size:20px;"), "checkoutTitle"));
  column->addWidget(cartLabel(text("Choose delivery or store pickup.", "اختر بين التوصيل أو الاستلام من المحل."), this, {},
                               "checkoutSubtitle"));
  m_scroll = new QScrollArea(this);
  m_scroll->setObjectName(QStringLiteral("checkoutScroll"));
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(true);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column->addWidget(m_scroll, 1);

  auto* buttons = new QHBoxLayout;
  m_addButton = new QPushButton(this);
  m_addButton->setObjectName(QStringLiteral("checkoutAddAddress"));
  m_addButton->setMinimumHeight(42);
  m_addButton->setAutoDefault(true);
  m_confirmButton = new QPushButton(text("Confirm", "تأكيد"), this);
  m_confirmButton->setObjectName(QStringLiteral("checkoutConfirm"));
  m_confirmButton->setMinimumHeight(42);
  m_confirmButton->setAutoDefault(true);
  setLook(m_addButton, KivoLook{.role = KivoRole::outlinedButton, .side = KivoColor::primary(),
                                 .shape = {.radius = 12, .padding = QMargins(14, 6, 14, 6), .weight = 700}});
  setLook(m_confirmButton, KivoLook{.role = KivoRole::filledButton, .disabledFill = KivoColor::primary().at(0.4),
                                     .shape = {.radius = 12, .padding = QMargins(14, 6, 14, 6), .weight = 800}});
  // Rich texts (a struck delivery fee) carry colours of the theme they were written in.
  onThemeChange(this, [this] { rebuild(); });
  // QCoro tasks start at once and run on when the returned task is dropped, so the slot has
  // nothing to wait for. The same holds for the other places that call a coroutine without
  // co_await.
  connect(m_addButton, &QPushButton::clicked, this, [this] { createNew(); });
  connect(m_confirmButton, &QPushButton::clicked, this, &AddressPickerSheet::confirm);
  buttons->addWidget(m_addButton, 1);
  buttons->addWidget(m_confirmButton, 1);
  column->addLayout(buttons);

  rebuild();
  QPointer<AddressPickerSheet> self(this);
  // The first price request waits for the event loop, so it starts after the constructor has
  // returned and the caller has had the chance to connect its signals.
  QTimer::singleShot(0, this, [self] {
    if (self) self->loadPreview();
  });
}

AddressPickerSheet::~AddressPickerSheet() = default;

// Opens the sheet and returns the confirmed selection, or none when it ends in any other way. The
// result lives in shared storage held by both the coroutine and the connected lambda, so after the
// wait it can be read without touching the sheet, which may be gone.
QCoro::Task<std::optional<CheckoutSelection>> AddressPickerSheet::present(QWidget* context, AddressPickerSheetInputs inputs) {
  auto* sheet = new AddressPickerSheet(std::move(inputs), context);
  auto chosen = std::make_shared<std::optional<CheckoutSelection>>();
  connect(sheet, &AddressPickerSheet::confirmed, sheet, [chosen](const CheckoutSelection& selection) { *chosen = selection; });
  KivoBottomSheetOptions options;
  options.heightFraction = 0.82;
  options.fixedHeight = true;
  const int result = co_await KivoBottomSheet::present(context, sheet, options);
  // Only an accepted sheet counts. confirm emits the selection before it accepts, so the storage
  // is already filled when this check passes.
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *chosen;
}

QString AddressPickerSheet::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

TimeSource& AddressPickerSheet::time() const { return m_inputs.time ? *m_inputs.time : TimeSource::system(); }

// One store without pickup rules it out for the whole cart: flags of true, true and false give
// false. An empty store list gives true, as all_of does for an empty range.
bool AddressPickerSheet::pickupAvailableForCart() const {
  return std::all_of(m_inputs.stores.begin(), m_inputs.stores.end(),
                     [](const checkout::CheckoutStoreEntry& store) { return store.pickupAvailable; });
}

// Pickup needs no address. Delivery needs a selected id that is also in the current list, so a
// starting id that matches no listed address does not enable the confirm button.
bool AddressPickerSheet::ready() const {
  if (m_fulfillmentType == QLatin1String("pickup") && pickupAvailableForCart()) return true;
  if (!m_selectedAddressId) return false;
  return std::any_of(m_addresses.begin(), m_addresses.end(),
                     [this](const CustomerAddress& address) { return address.id == *m_selectedAddressId; });
}

// Without a preview no deposit is known and the answer is false. loadPreview keeps the earlier
// preview while it waits, so a deposit section on display stays there during a reload.
bool AddressPickerSheet::manualDepositRequired() const { return m_preview && !checkout::depositOrders(*m_preview).empty(); }

// Once the preview holds an order with a manual deposit, a receipt image becomes a further
// condition. One receipt is enough, however many orders need a deposit.
bool AddressPickerSheet::confirmEnabled() const { return ready() && !(manualDepositRequired() && !m_depositReceipt); }

// Asks for all the points that the preview on display reports as available, so the switch has an
// effect only after a first preview has arrived. With 120 available the next request carries 120;
// how many are applied is read from its reply.
std::int64_t AddressPickerSheet::requestedRewardPoints() const {
  if (!m_usePoints || !m_preview) return 0;
  return checkout::previewInt(checkout::previewSummary(*m_preview), "reward_points_available");
}

// Collects the sheet's state into the value handed to the caller. For pickup the address is left
// out even though m_selectedAddressId may still hold one.
CheckoutSelection AddressPickerSheet::selection() const {
  CheckoutSelection selection;
  const bool delivery = m_fulfillmentType == QLatin1String("delivery");
  selection.addressId = delivery ? m_selectedAddressId : std::nullopt;
  selection.paymentMethod = m_paymentMethod;
  selection.fulfillmentType = m_fulfillmentType;
  selection.notesBySeller = m_inputs.storeNotes;
  selection.depositReceipt = m_depositReceipt;
  // Points switched off are never spent, whatever the preview on display once applied.
  if (m_usePoints && m_preview) {
    // Takes the points applied, not the points available: if 120 were offered and the preview
    // applied 80, the selection carries 80.
    selection.rewardPoints = checkout::previewInt(checkout::previewSummary(*m_preview), "reward_points_applied");
  }
  return selection;
}

// Ignores unknown types, and pickup when a store does not offer it, so m_fulfillmentType can't
// take such a value here. The selected address is kept, so going to pickup and back to delivery
// finds the same address again.
void AddressPickerSheet::selectFulfillment(const QString& type) {
  if (type != QLatin1String("delivery") && type != QLatin1String("pickup")) return;
  if (type == QLatin1String("pickup") && !pickupAvailableForCart()) return;
  m_fulfillmentType = type;
  rebuild();
  loadPreview();
}

// The id is stored without a check against the list; ready makes that check before anything can be
// confirmed. The price is asked for again because the address is part of the request.
void AddressPickerSheet::selectAddress(std::int64_t addressId) {
  m_selectedAddressId = addressId;
  rebuild();
  loadPreview();
}

// The method is sent with the price request, so a change asks for a new preview even though the
// address and the points stay the same.
void AddressPickerSheet::selectPaymentMethod(const QString& method) {
  if (method.isEmpty()) return;
  m_paymentMethod = method;
  rebuild();
  loadPreview();
}

// The points row is drawn from the preview, so its amounts follow when the new answer arrives.
// Switched off, the next request asks for 0 points.
void AddressPickerSheet::setUsePoints(bool on) {
  m_usePoints = on;
  rebuild();
  loadPreview();
}

// Asks for the price of the current choices and redraws with the answer or the error. Choices can
// change while a request is under way, so each call takes a number and only the newest call may
// write its result.
QCoro::Task<void> AddressPickerSheet::loadPreview() {
  QPointer<AddressPickerSheet> self(this);
  // Raised before the early exit below as well, so an answer still under way can't bring back a
  // preview that was cleared. If call 4 is waiting when call 5 starts, the answer to 4 finds the
  // counter at 5 and is dropped.
  const std::uint64_t generation = ++m_previewGeneration;
  const bool delivery = m_fulfillmentType == QLatin1String("delivery");
  // Delivery without an address can't be priced. The old preview, the error and the loading state
  // are all cleared, so the summary shows zero amounts instead of the price of an earlier choice.
  if (delivery && !m_selectedAddressId) {
    m_preview.reset();
    m_previewError.reset();
    m_previewLoading = false;
    rebuild();
    co_return;
  }
  m_previewLoading = true;
  m_previewError.reset();
  const std::optional<std::int64_t> requestedAddress = m_selectedAddressId;
  rebuild();
  const std::optional<std::int64_t> addressId = delivery ? requestedAddress : std::nullopt;
  const QString method = m_paymentMethod;
  // Read before the wait, while m_preview still holds the previous answer that tells how many
  // points are available.
  const std::int64_t points = requestedRewardPoints();
  std::optional<Json> reply;
  std::exception_ptr failure;
  try {
    reply = co_await m_inputs.preview(addressId, method, points);
  } catch (...) {
    // The failure is only stored here. It is handled after the checks below, so a closed sheet or
    // an outdated request neither touches members nor shows an error.
    failure = std::current_exception();
  }
  if (!self) co_return;
  // Only the newest request decides; an older answer arriving late is dropped.
  if (generation != m_previewGeneration) co_return;
  // For delivery the answer must also belong to the address that is selected now, since the price
  // was worked out for the one noted before the wait.
  if (m_fulfillmentType == QLatin1String("delivery") && m_selectedAddressId != requestedAddress) co_return;
  m_previewLoading = false;
  if (failure) {
    // The old preview is dropped on failure so that its deposit orders and store messages don't
    // stay beside an error. A later successful request fills it again.
    m_preview.reset();
    m_previewError = formatAppError(this, failure);
  } else {
    m_preview = std::move(reply);
  }
  rebuild();
}

// Runs the caller's new-address form and selects the address it returns. The flag blocks a second
// form while one is open, and the redraw shows it as a spinner on the disabled button.
QCoro::Task<void> AddressPickerSheet::createNew() {
  if (m_creatingAddress || !m_inputs.createAddress) co_return;
  QPointer<AddressPickerSheet> self(this);
  m_creatingAddress = true;
  rebuild();
  std::optional<CustomerAddress> created;
  bool failed = false;
  try {
    created = co_await m_inputs.createAddress();
  } catch (...) {
    failed = true;  // the new-address sheet tells its own errors
  }
  if (!self) co_return;
  m_creatingAddress = false;
  if (!failed && created) {
    const std::int64_t id = created->id;
    // An entry with the same id is removed before the new one goes to the front, so an id appears
    // once. A list of 3 and 8 with a returned 8 becomes 8 and 3.
    std::erase_if(m_addresses, [id](const CustomerAddress& address) { return address.id == id; });
    m_addresses.insert(m_addresses.begin(), *created);
    m_selectedAddressId = id;
    rebuild();
    loadPreview();
    co_return;
  }
  // Reached when the form was dismissed or failed: the list and the selection are unchanged, and
  // only the button returns to normal.
  rebuild();
}

// Asks for confirmation, deletes through the caller's function and then repairs the selection and
// the price. m_deletingAddressId allows one deletion at a time and marks the row that shows a
// spinner.
QCoro::Task<void> AddressPickerSheet::deleteAddress(std::int64_t addressId) {
  if (m_deletingAddressId || !m_inputs.deleteAddress) co_return;
  QPointer<AddressPickerSheet> self(this);
  bool yes = false;
  {
    // The dialog lives only in this block, so it is destroyed before the delete request starts.
    CartDialog dialog(text("Delete address", "حذف العنوان"), this);
    dialog.dialog()->setObjectName(QStringLiteral("checkoutDeleteDialog"));
    dialog.addText(text("Do you want to delete this address?", "هل تريد حذف هذا العنوان؟"));
    dialog.setButtons(text("Cancel", "إلغاء"), text("Delete", "حذف"), KivoColor::error());
    yes = co_await dialog.ask();
  }
  // The marker is checked again because it is set only after the question is answered, so another
  // deletion may have begun while this dialog was open.
  if (!self || !yes || m_deletingAddressId) co_return;
  m_deletingAddressId = addressId;
  rebuild();
  std::exception_ptr failure;
  try {
    co_await m_inputs.deleteAddress(addressId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    // On failure the address stays in the list and stays selected if it was; the message is shown
    // and the marker is cleared so that the customer can try again.
    showKivoSnackBar(this, formatAppError(this, failure), std::nullopt, {}, 3s, KivoSnackBarTone::error, time());
    m_deletingAddressId.reset();
    rebuild();
    co_return;
  }
  std::erase_if(m_addresses, [addressId](const CustomerAddress& address) { return address.id == addressId; });
  // The selection moves only when the deleted address was the selected one. With addresses 4 and 9
  // and 4 deleted, 9 becomes selected; with none left the selection is empty.
  if (m_selectedAddressId == addressId) {
    m_selectedAddressId = m_addresses.empty() ? std::nullopt : std::optional<std::int64_t>(m_addresses.front().id);
  }
  // With the last address gone delivery can't be confirmed, so the sheet switches to pickup if
  // every store allows it.
  if (m_addresses.empty() && pickupAvailableForCart()) m_fulfillmentType = QStringLiteral("pickup");
  rebuild();
  // This call is awaited, unlike the others, so the marker stays set and no other deletion can
  // start until the new price is in. The sheet may close during the wait, hence the further check.
  co_await loadPreview();
  if (!self) co_return;
  m_deletingAddressId.reset();
  rebuild();
}

// Lets the customer choose the receipt image that a deposit order needs before confirm is enabled.
// The flag blocks a second picker while one is open.
QCoro::Task<void> AddressPickerSheet::pickDepositReceipt() {
  if (m_pickingReceipt) co_return;
  QPointer<AddressPickerSheet> self(this);
  m_pickingReceipt = true;
  rebuild();
  ImagePickOptions options;
  options.quality = 85;
  const std::optional<PickedImage> picked = co_await pickImageOrNone(this, options);
  if (!self) co_return;
  m_pickingReceipt = false;
  // A cancelled pick leaves an earlier receipt in place. Only the name and the path are kept here;
  // the name becomes the upload button's label.
  if (picked) m_depositReceipt = PickedFile{picked->name, picked->path, std::nullopt};
  rebuild();
}

// Tests the conditions again instead of relying on the button's state. The signal must come before
// accept, because present reads the stored selection once the sheet has ended as accepted.
void AddressPickerSheet::confirm() {
  if (!confirmEnabled()) return;
  emit confirmed(selection());
  // When the widget is not inside a bottom sheet there is nothing to close, and the signal alone
  // reports the choice.
  if (KivoBottomSheet* sheet = KivoBottomSheet::of(this)) sheet->accept();
}

// ---- Layout -------------------------------------------------------------------------------------

void AddressPickerSheet::rebuild() {
  // The focused control is found again by its key in the new sections, so keyboard use goes on.
  QString focusKey;
  // Only controls in the body need this, since they are about to be replaced. The two buttons
  // below the scroll area outlive the redraw and keep their own focus.
  if (QWidget* focused = focusWidget(); focused && m_body && m_body->isAncestorOf(focused)) {
    focusKey = focused->property("focusKey").toString();
  }
  // Read before the body is taken out, because the scroll range goes with it; without this, each
  // choice would send the customer back to the top.
  const int scrolled = m_scroll->verticalScrollBar() ? m_scroll->verticalScrollBar()->value() : 0;
  // takeWidget hands ownership to the caller. The old body is deleted later and not at once,
  // because a redraw often starts from a click on a control inside that body, whose signal is
  // still being delivered.
  if (QWidget* old = m_scroll->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  m_body = new QWidget;
  m_body->setObjectName(QStringLiteral("checkoutBody"));
  // The new body has no parent yet and so inherits no direction. It is set before the sections are
  // built because summaryLine reads it from its parent to pick the side of the value.
  m_body->setLayoutDirection(layoutDirection());
  auto* layout = new QVBoxLayout(m_body);
  layout->setContentsMargins(0, 4, 6, 4);
  layout->setSpacing(12);
  layout->addWidget(buildFulfillment(m_body));
  layout->addWidget(buildAddresses(m_body));
  layout->addWidget(buildPayment(m_body));
  layout->addWidget(buildTotal(m_body));
  // buildDeposit reads m_preview without a check; this condition holds only when a preview exists,
  // so the call must stay behind it.
  if (manualDepositRequired()) layout->addWidget(buildDeposit(m_body));
  layout->addStretch(1);
  m_scroll->setWidget(m_body);
  // The bar limits the value to its current range, so a body that has become shorter can't be
  // scrolled past its end.
  m_scroll->verticalScrollBar()->setValue(scrolled);

  // The add button is not recreated, so the layout and spinner of an earlier busy state are
  // removed first. Both steps do nothing when there are none.
  delete m_addButton->layout();
  qDeleteAll(m_addButton->findChildren<KivoSpinner*>());
  m_addButton->setText(text("Add new address", "إضافة عنوان جديد"));
  m_addButton->setIcon(iconFor(QStringLiteral("add_location_alt"), 18, KivoColor::primary()));
  if (m_creatingAddress) showSheetSpinner(m_addButton, KivoColor::primary());
  // A new address is of use only for delivery, so the button is off for pickup as well as while a
  // form is open.
  m_addButton->setEnabled(!m_creatingAddress && m_fulfillmentType == QLatin1String("delivery"));
  m_confirmButton->setEnabled(confirmEnabled());

  if (!focusKey.isEmpty()) {
    // Looks for the control with the same key in the new body. If it is gone, such as the row of a
    // deleted address, no control is given the focus here.
    for (QWidget* candidate : m_body->findChildren<QWidget*>()) {
      if (candidate->property("focusKey").toString() == focusKey) {
        candidate->setFocus();
        break;
      }
    }
  }
  emit rebuilt();
}

// Builds the row at the top of a section, with a tinted icon tile beside the title. A blank
// subtitle adds no label, so it leaves no empty line.
QWidget* AddressPickerSheet::buildHeading(const char* icon, const QString& title, const QString& subtitle, QWidget* parent) const {
  auto* heading = new QWidget(parent);
  auto* row = new QHBoxLayout(heading);
  row->setContentsMargins(0, 0, 0, 0);
  auto* tile = new QFrame(heading);
  tile->setObjectName(QStringLiteral("checkoutHeadingTile"));
  tile->setFixedSize(34, 34);
  setRole(tile, KivoRole::tintedBox, KivoColor::primary().at(0.12), KivoShape{.radius = 10});
  auto* tileLayout = new QVBoxLayout(tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  tileLayout->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 18, KivoColor::primary(), tile), 0, Qt::AlignCenter);
  row->addWidget(tile, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  texts->addWidget(cartLabel(title, heading, QStringLiteral("font-weight:800;font-size:15px;"), "checkoutSectionTitle"));
  if (!subtitle.trimmed().isEmpty()) {
    texts->addWidget(checkoutNote(subtitle, heading));
  }
  row->addLayout(texts, 1);
  return heading;
}

// Creates a section with its heading and gives back two things: the section widget through the
// reference, which the caller returns, and its layout, to which the caller adds its content. The
// parent owns the section.
QVBoxLayout* AddressPickerSheet::beginSection(QWidget*& section, const char* name, QWidget* parent, const char* icon,
                                              const QString& title, const QString& subtitle) const {
  section = new QWidget(parent);
  section->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(buildHeading(icon, title, subtitle, section));
  return layout;
}

QWidget* AddressPickerSheet::buildFulfillment(QWidget* parent) {
  QWidget* section = nullptr;
  QVBoxLayout* layout = beginSection(section, "checkoutFulfillmentSection", parent, "local_shipping", text("Fulfillment", "طريقة الاستلام"), text("Choose delivery or store pickup.", "اختر بين التوصيل أو الاستلام من المحل."));
  auto* group = new QButtonGroup(section);
  auto choice = [&](const char* name, const QString& label, const QString& value, bool enabled) {
    QRadioButton* radio = checkoutChoice(layout, group, name, label, m_fulfillmentType == value, this, [this, value] {
      // A press on the choice already made changes nothing, so it causes no redraw and no new
      // price request.
      if (value != m_fulfillmentType) selectFulfillment(value);
    });
    radio->setEnabled(enabled);
  };
  choice("checkoutDelivery", text("Delivery", "توصيل"), QStringLiteral("delivery"), true);
  const bool pickup = pickupAvailableForCart();
  choice("checkoutPickup", text("Store pickup", "استلام من المحل"), QStringLiteral("pickup"), pickup);
  // The pickup choice stays visible but disabled, and this note tells why it can't be chosen.
  if (!pickup) {
    layout->addWidget(checkoutNote(text("Store pickup is not available for every store in this cart.",
                                         "الاستلام من المحل غير متاح لكل المحلات في السلة."),
                                    section, "checkoutPickupUnavailable"));
  }
  return section;
}

// For pickup a short note takes the place of the address list. For delivery each address becomes a
// row that can be pressed, with its own delete button.
QWidget* AddressPickerSheet::buildAddresses(QWidget* parent) {
  if (m_fulfillmentType != QLatin1String("delivery")) {
    auto* card = new GlassCard(parent);
    card->setObjectName(QStringLiteral("checkoutPickupNote"));
    auto* layout = new QHBoxLayout(card->content());
    layout->addWidget(new KivoIconLabel(QStringLiteral("storefront"), 20, KivoColor::primary(), card), 0, Qt::AlignTop);
    layout->addWidget(cartLabel(text("Your order will be prepared for pickup from the store with no delivery fee.",
                                      "سيتم تجهيز الطلب للاستلام من المحل بدون رسوم توصيل."),
                                 card),
                      1);
    return card;
  }
  QWidget* section = nullptr;
  QVBoxLayout* layout = beginSection(section, "checkoutAddressSection", parent, "location_on", text("Delivery address", "عنوان التوصيل"), text("Select an address for this order.", "اختر عنواناً لهذا الطلب."));
  auto* card = new GlassCard(GlassCard::Options{QMargins(10, 8, 10, 8), 18}, section);
  card->setObjectName(QStringLiteral("checkoutAddressCard"));
  auto* rows = new QVBoxLayout(card->content());
  rows->setSpacing(4);
  if (m_addresses.empty()) {
    rows->addWidget(cartLabel(text("No saved addresses yet.", "لا توجد عناوين محفوظة بعد."), card, {}, "checkoutNoAddresses"));
  }
  for (const CustomerAddress& address : m_addresses) {
    const std::int64_t id = address.id;
    const bool selected = m_selectedAddressId == id;
    auto* row = new TapTarget<QFrame>([this, id] { selectAddress(id); }, card);
    row->setObjectName(QStringLiteral("checkoutAddressRow"));
    row->setProperty("addressId", QVariant::fromValue<qlonglong>(id));
    // The id is part of the key, not the row's position, so the focus stays with the same address
    // when a new one is put at the front of the list.
    row->setProperty("focusKey", QStringLiteral("address-%1").arg(id));
    // An unselected row gets the same box with a fully transparent tint, so selecting it changes
    // the colour and not the shape.
    setRole(row, KivoRole::tintedBox, selected ? KivoColor::primary().at(0.10) : KivoColor::primary().at(0.0),
            KivoShape{.radius = 12});
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 6, 8, 6);
    line->addWidget(new KivoIconLabel(selected ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"), 20,
                                      selected ? KivoColor::primary() : KivoColor::mutedText(), row),
                    0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(cartLabel(address.displayLabel(), row, QStringLiteral("font-weight:800;"), "checkoutAddressLabel"));
    texts->addWidget(checkoutNote(QStringList{address.line1, address.region, address.city}.join(QStringLiteral(", ")), row,
                                  "checkoutAddressLines"));
    line->addLayout(texts, 1);
    auto* remove = new QToolButton(row);
    remove->setObjectName(QStringLiteral("checkoutAddressDelete"));
    remove->setProperty("focusKey", QStringLiteral("delete-%1").arg(id));
    remove->setToolTip(text("Delete", "حذف"));
    remove->setAccessibleName(text("Delete", "حذف"));
    remove->setFocusPolicy(Qt::StrongFocus);
    remove->setAutoRaise(true);
    // Only the row being deleted shows the spinner. The other delete buttons stay enabled, but
    // deleteAddress returns at once while the marker is set.
    if (m_deletingAddressId == id) {
      remove->setEnabled(false);
      showSheetSpinner(remove, KivoColor::error());
      // The spinner takes the place of the icon, and the fixed size keeps the button from changing
      // with its content.
      remove->setFixedSize(28, 28);
    } else {
      remove->setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::error()));
    }
    connect(remove, &QToolButton::clicked, this, [this, id] { deleteAddress(id); });
    line->addWidget(remove, 0, Qt::AlignVCenter);
    rows->addWidget(row);
  }
  layout->addWidget(card);
  return section;
}

// Cash is offered in every case; InstaPay, card and wallet each depend on their own switch in the
// inputs. A press on the current method is ignored, as it is for the fulfillment choices.
QWidget* AddressPickerSheet::buildPayment(QWidget* parent) {
  QWidget* section = nullptr;
  QVBoxLayout* layout = beginSection(section, "checkoutPaymentSection", parent, "payments", text("Payment method", "طريقة الدفع"), text("Choose how you want to pay.", "اختر طريقة الدفع المناسبة لك."));
  auto* group = new QButtonGroup(section);
  auto choice = [&](const char* name, const QString& label, const QString& value) {
    checkoutChoice(layout, group, name, label, m_paymentMethod == value, this, [this, value] {
      if (value != m_paymentMethod) selectPaymentMethod(value);
    });
  };
  choice("checkoutPayCash", text("Cash", "نقداً"), QStringLiteral("cash"));
  if (m_inputs.instaEnabled) choice("checkoutPayInsta", text("InstaPay", "إنستا باي"), QStringLiteral("insta"));
  if (m_inputs.cardEnabled) choice("checkoutPayCard", text("Card", "بطاقة"), QStringLiteral("card"));
  if (m_inputs.walletEnabled) choice("checkoutPayWallet", text("Wallet", "محفظة"), QStringLiteral("wallet"));
  return section;
}

// Shows the stores' messages first and then one of three states: a spinner while a request runs,
// the error text after a failure, or the amounts. The messages come from the stored preview, so
// they stay visible while a new price is loading.
QWidget* AddressPickerSheet::buildTotal(QWidget* parent) {
  QWidget* section = nullptr;
  QVBoxLayout* layout = beginSection(section, "checkoutTotalSection", parent, "receipt_long", text("Total", "الإجمالي"), text("Review the final amount before confirming.", "راجع المبلغ النهائي قبل التأكيد."));
  const std::vector<checkout::StoreMessage> messages =
      m_preview ? checkout::orderAlertMessages(*m_preview) : std::vector<checkout::StoreMessage>{};
  if (!messages.empty()) {
    QFrame* box = tintedBox(section, "checkoutStoreMessages", KivoColor::fixed(kCheckoutAmber));
    auto* boxLayout = new QVBoxLayout(box);
    auto* title = new QHBoxLayout;
    title->addWidget(new KivoIconLabel(QStringLiteral("info"), 18, kCheckoutAmber, box));
    title->addWidget(cartLabel(text("Store message before confirming", "رسالة من المحل قبل التأكيد"), box,
                                QStringLiteral("font-weight:800;")),
                     1);
    boxLayout->addLayout(title);
    for (const checkout::StoreMessage& message : messages) {
      // A store without a name gets no name line, and its message stands alone.
      if (!message.sellerName.isEmpty()) {
        QLabel* store = cartLabel(message.sellerName, box, {}, "checkoutStoreMessageStore");
        setRole(store, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 11});
        boxLayout->addWidget(store);
      }
      boxLayout->addWidget(cartLabel(message.message, box, QStringLiteral("font-weight:800;"), "checkoutStoreMessageText"));
    }
    layout->addWidget(box);
  }
  auto* card = new GlassCard(GlassCard::Options{QMargins(14, 10, 14, 10), 18}, section);
  card->setObjectName(QStringLiteral("checkoutSummaryCard"));
  auto* lines = new QVBoxLayout(card->content());
  if (m_previewLoading) {
    auto* spinner = new KivoSpinner(26, 3, KivoColor::primary(), card);
    spinner->setObjectName(QStringLiteral("checkoutPreviewSpinner"));
    lines->addWidget(spinner, 0, Qt::AlignCenter);
  } else if (m_previewError) {
    QLabel* error = cartLabel(*m_previewError, card, {}, "checkoutPreviewError");
    setRole(error, KivoRole::errorText, std::nullopt, KivoShape{.weight = 800});
    lines->addWidget(error);
  } else {
    lines->addWidget(buildSummaryLines(card));
  }
  layout->addWidget(card);
  return section;
}

// Returns the plain fee text, or markup with the base price struck through and the fee in bold
// green. A base of 30 and a fee of 10 show a struck 30 followed by 10. The caller decides whether
// to strike, so that the summary and the store rows can apply their own figures.
QString AddressPickerSheet::deliveryFeeValue(double base, double fee, bool struck) const {
  const bool arabic = prefersArabic(this);
  const QString feeText = formatDeliveryFee(arabic, true, fee);
  if (!struck) return feeText;
  const KivoTheme theme = themeFor(this);
  // The two amounts are kept on one line. They are escaped because they go into HTML, where a
  // character such as "<" would otherwise be taken as markup.
  return QStringLiteral("<span style=\"white-space:nowrap\"><s style=\"color:%1\">%2</s>&nbsp;&nbsp;<b style=\"color:%3\">%4</b></span>")
      .arg(theme.brand.mutedText.name(), formatEgp(base, arabic).toHtmlEscaped(), kCheckoutGreen.name(),
           feeText.toHtmlEscaped());
}

// Lays out the amounts in the order subtotal, delivery, customer fee, points and total. Without a
// preview it works on an empty object, so the rows are still drawn with amounts of 0.
QWidget* AddressPickerSheet::buildSummaryLines(QWidget* parent) {
  const bool arabic = prefersArabic(this);
  const Json preview = m_preview.value_or(Json::object());
  const Json summary = checkout::previewSummary(preview);
  const bool delivery = m_fulfillmentType == QLatin1String("delivery");
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("checkoutSummaryLines"));
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(summaryLine(text("Subtotal", "الإجمالي الفرعي"), formatEgp(checkout::previewNumber(summary, "subtotal"), arabic), box,
                                "checkoutSubtotalRow"));
  const std::vector<Json> orders = checkout::previewOrders(preview);
  // With a single order the breakdown would only repeat the delivery row, so it needs at least two
  // orders.
  if (delivery && orders.size() >= 2) {
    QFrame* breakdown = tintedBox(box, "checkoutBreakdown", KivoColor::primary());
    auto* rows = new QVBoxLayout(breakdown);
    rows->addWidget(cartLabel(text("Store delivery breakdown", "تفاصيل توصيل المحلات"), breakdown, QStringLiteral("font-weight:800;")));
    for (const Json& order : orders) {
      QString name = json::readTrimmedText(order, "seller_name");
      if (name.isEmpty()) name = text("Store", "محل");
      const double base = checkout::previewDouble(order, "delivery_fee_base");
      const double fee = checkout::previewDouble(order, "delivery_fee");
      // A struck price needs both a discount and a fee that is really lower. Base 30, discount 10
      // and fee 20 strike the 30; the same discount with a fee of 30 shows the fee alone.
      const bool struck = checkout::previewDouble(order, "delivery_fee_discount") > 0 && fee < base;
      rows->addWidget(summaryLine(name, deliveryFeeValue(base, fee, struck), breakdown, "checkoutBreakdownRow"));
    }
    layout->addWidget(breakdown);
  }
  const double fee = checkout::previewNumber(summary, "delivery_fee");
  if (delivery) {
    const double base = checkout::deliveryFeeBase(preview);
    // The fee comes from the summary only, while the base and the discount may be summed from the
    // orders. With no base in the summary and orders of 15 and 20 the base is 35, so a fee of 25
    // with a discount of 10 shows a struck 35 before 25.
    const bool struck = checkout::deliveryFeeDiscount(preview) > 0 && base > fee;
    layout->addWidget(summaryLine(text("Delivery fee", "رسوم التوصيل"), deliveryFeeValue(base, fee, struck), box, "checkoutDeliveryFeeRow"));
  } else {
    layout->addWidget(summaryLine(text("Delivery fee", "رسوم التوصيل"), formatEgp(fee, arabic), box, "checkoutDeliveryFeeRow"));
  }
  layout->addWidget(summaryLine(text("Customer fee", "رسوم العميل"), formatEgp(checkout::previewNumber(summary, "customer_fee"), arabic),
                                box, "checkoutCustomerFeeRow"));
  const std::int64_t available = checkout::previewInt(summary, "reward_points_available");
  // The switch appears only when the preview reports points to spend, and the discount row below
  // is part of the same block, so it can't appear without the switch.
  if (available > 0) {
    // A switch row: the gift, the title over the points available, the switch at the end.
    auto* points = new QWidget(box);
    points->setObjectName(QStringLiteral("checkoutPointsRow"));
    auto* row = new QHBoxLayout(points);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(10);
    row->addWidget(new KivoIconLabel(QStringLiteral("card_giftcard"), 20, kCheckoutAmber, points), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    const QString title = text("Use my points", "استخدم نقاطي");
    texts->addWidget(cartLabel(title, points, QStringLiteral("font-weight:700;"), "checkoutUsePointsTitle"));
    texts->addWidget(cartLabel(QString::number(available) + text(" points available", " نقطة متاحة"), points,
                                QStringLiteral("font-size:12px;"), "checkoutPointsAvailable"));
    row->addLayout(texts, 1);
    auto* toggle = new QCheckBox(points);
    toggle->setObjectName(QStringLiteral("checkoutUsePoints"));
    toggle->setProperty("focusKey", QStringLiteral("checkoutUsePoints"));
    toggle->setAccessibleName(title);
    setRole(toggle, KivoRole::switchToggle);
    // Set before the signal is connected. QCheckBox emits toggled for changes made in code too, so
    // the other order would make each redraw of a switched-on box call setUsePoints and start
    // another redraw and request.
    toggle->setChecked(m_usePoints);
    connect(toggle, &QCheckBox::toggled, this, [this](bool on) { setUsePoints(on); });
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    layout->addWidget(points);
    const double discount = checkout::previewDouble(summary, "reward_discount");
    // Switching the points on is not enough for this row: it appears once a preview reports a
    // discount above 0, and it shows how many points were applied.
    if (discount > 0) {
      const std::int64_t applied = checkout::previewInt(summary, "reward_points_applied");
      layout->addWidget(summaryLine(text("Points discount (", "خصم النقاط (") + QString::number(applied) + QLatin1Char(')'),
                                    moneyRun(QStringLiteral("-") + formatEgp(discount, arabic), arabic), box, "checkoutPointsDiscountRow"));
    }
  }
  auto* divider = new QFrame(box);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider, KivoColor::border());
  layout->addWidget(divider);
  // The total is read from the summary and not added up from the rows above, so a change to those
  // rows does not alter the amount shown here.
  layout->addWidget(summaryLine(text("Total", "الإجمالي"), formatEgp(checkout::previewNumber(summary, "total"), arabic), box,
                                "checkoutTotalRow", true));
  return box;
}

// Lists what has to be transferred for each order with a manual deposit, followed by one upload
// button for all of them. It needs m_preview to be set, which rebuild makes sure of before
// calling.
QWidget* AddressPickerSheet::buildDeposit(QWidget* parent) {
  const bool arabic = prefersArabic(this);
  QWidget* section = nullptr;
  QVBoxLayout* layout = beginSection(section, "checkoutDepositSection", parent, "account_balance_wallet", text("Deposit transfer", "تحويل العربون"), text("Upload the transfer receipt before placing the order.", "ارفع إيصال التحويل قبل تأكيد الطلب."));
  auto* card = new GlassCard(GlassCard::Options{QMargins(14, 10, 14, 10), 18}, section);
  card->setObjectName(QStringLiteral("checkoutDepositCard"));
  auto* rows = new QVBoxLayout(card->content());
  for (const Json& order : checkout::depositOrders(*m_preview)) {
    auto* entry = new QWidget(card);
    entry->setObjectName(QStringLiteral("checkoutDepositOrder"));
    auto* lines = new QVBoxLayout(entry);
    lines->setContentsMargins(0, 2, 0, 6);
    const QString name = json::has(order, "seller_name") ? json::readText(order, "seller_name") : text("Store", "المحل");
    lines->addWidget(cartLabel(name, entry, QStringLiteral("font-weight:800;"), "checkoutDepositStore"));
    lines->addWidget(cartLabel(text("Deposit", "العربون") + QStringLiteral(": ") +
                                    formatEgp(checkout::previewNumber(order, "deposit_amount"), arabic),
                                entry, {}, "checkoutDepositAmount"));
    QLabel* destination = cartLabel(checkout::transferDestinationText(order, arabic), entry, {}, "checkoutDepositDestination");
    setRole(destination, KivoRole::mutedText);
    lines->addWidget(destination);
    rows->addWidget(entry);
  }
  // After a pick the button carries the image's name, which shows that a receipt is attached;
  // pressing it again lets the customer replace the image.
  auto* upload = new QPushButton(m_depositReceipt ? m_depositReceipt->name : text("Upload receipt image", "ارفع صورة الإيصال"), card);
  upload->setObjectName(QStringLiteral("checkoutUploadReceipt"));
  upload->setProperty("focusKey", QStringLiteral("checkoutUploadReceipt"));
  upload->setMinimumHeight(38);
  upload->setAutoDefault(true);
  upload->setIcon(iconFor(QStringLiteral("upload"), 18, KivoColor::onPrimaryFill()));
  if (m_pickingReceipt) {
    upload->setEnabled(false);
    auto* spinner = new KivoSpinner(16, 2, KivoColor::primary(), upload);
    spinner->setObjectName(QStringLiteral("buttonSpinner"));
    upload->setIcon(QIcon());
    // The label stays visible here, so the spinner is placed by hand at the side instead of
    // centred through showSheetSpinner. At the minimum height of 38 a spinner of 16 leaves 22, so
    // 11 from the top puts it in the middle.
    spinner->move(10, 11);
  }
  connect(upload, &QPushButton::clicked, this, [this] { pickDepositReceipt(); });
  rows->addWidget(upload);
  layout->addWidget(card);
  return section;
}

}  // namespace kivo
