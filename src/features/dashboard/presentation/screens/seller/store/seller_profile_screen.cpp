/*
 * Shows a seller's profile as an editable page and sends the edits back to the server. A fetched
 * profile is copied into long-lived input widgets and a few plain members, and each render builds
 * a new body around them. Saving runs the other way: the inputs are read into a plain values
 * struct, validated, turned into an update and sent, and the reply replaces the held profile.
 * Picked images wait in memory until a save or reload succeeds, while a location choice goes
 * straight into the address inputs. The coroutines check after a wait that the screen still exists
 * before touching it.
 */
#include "features/dashboard/presentation/screens/seller/store/seller_profile_screen.h"

#include "core/network/kivo_map_tile_layer.h"
#include "core/network/public_files.h"
#include "core/platform/geolocation.h"
#include "core/platform/image_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/map/kivo_map_view.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/screens/seller/seller_status_pills.h"
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <charconv>

namespace kivo {

using namespace seller;

namespace seller {

// Normalises the stored method to one of three keys, so the form has a definite branch to show and
// validate. Case and outer spaces are ignored: " Wallet " becomes "wallet". Blank and unknown
// values become "bank".
QString profilePayoutMethod(const QString& stored) {
  const QString method = stored.trimmed().toLower();
  if (method == QLatin1String("wallet") || method == QLatin1String("bank") || method == QLatin1String("insta")) return method;
  return QStringLiteral("bank");
}

// Unlike profilePayoutMethod, this does not force a choice. A blank value reads "Any", and an
// unknown one is shown exactly as stored, so the summary card can say "Any" while the form's
// drop-down stands on Bank.
QString profilePayoutLabel(const QString& stored, bool arabic) {
  const QString method = stored.trimmed().toLower();
  if (method == QLatin1String("bank")) return arabic ? QStringLiteral("بنك") : QStringLiteral("Bank");
  if (method == QLatin1String("wallet")) return arabic ? QStringLiteral("محفظة") : QStringLiteral("Wallet");
  if (method == QLatin1String("insta")) return arabic ? QStringLiteral("إنستا باي") : QStringLiteral("InstaPay");
  if (method.isEmpty()) return arabic ? QStringLiteral("أي") : QStringLiteral("Any");
  return stored;
}

// Gives an empty text for a missing, infinite or NaN amount, so the input stays blank.
QString profileAmountText(const std::optional<double>& amount) {
  if (!amount || !std::isfinite(*amount)) return {};
  char buffer[64];
  // Without a precision argument, to_chars writes the shortest digits that read back as the same
  // double: 12.5 gives "12.5" and 500.0 gives "500". It never needs more than a few dozen
  // characters, so the buffer is large enough, and it ignores the locale, so the decimal mark is
  // always a point.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, *amount);
  return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

// Picks the badge colours by looking for known words inside the status, not by exact match, so
// "Auto_Approved" counts as approved. The groups are tested in order and the first hit wins. A
// status with none of the words, such as "pending" or an empty one, gets the secondary pair.
ProfileBadgeColors profileDocumentStatusColors(const QString& status) {
  // The scheme has no container roles: each falls back to its base role and on-role.
  const QString code = status.trimmed().toLower();
  // The words must be lower case, because the status has already been lowered and the search is
  // case-sensitive.
  const auto has = [&code](std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&code](const char* word) { return code.contains(QLatin1String(word)); });
  };
  // This test has to come first: "inactive" contains "active", so the next line would otherwise
  // paint it as a success.
  if (code.contains(QLatin1String("inactive"))) return {KivoColor::error(), KivoColor::onError()};
  if (has({"approved", "verified", "active", "done", "success"})) return {KivoColor::primary(), KivoColor::onPrimaryFill()};
  if (has({"rejected", "failed", "blocked", "error"})) return {KivoColor::error(), KivoColor::onError()};
  return {KivoColor::secondary(), KivoColor::onSecondary()};
}

// Needs both coordinates; with either one missing the result is empty, which buildForm takes as
// the sign to leave the label out. Six decimals of a degree of latitude are about eleven
// centimetres on the ground.
QString formatStoreCoords(std::optional<double> latitude, std::optional<double> longitude) {
  if (!latitude || !longitude) return {};
  return formatFixedDecimals(*latitude, 6) + QStringLiteral(", ") + formatFixedDecimals(*longitude, 6);
}

// Each coordinate falls back on its own, so a stored latitude without a longitude still opens the
// map at that latitude and the default longitude.
MapLatLng storeMapStartPoint(std::optional<double> latitude, std::optional<double> longitude) {
  return MapLatLng{latitude.value_or(kStoreMapDefaultLatitude), longitude.value_or(kStoreMapDefaultLongitude)};
}

// Returns the first problem found as a message in the wanted language, or nullopt when the form
// may be sent. The order is password, payout account, then deposit, so a form with several
// problems reports them one save at a time. Only the account that belongs to the chosen payout
// method is required.
std::optional<QString> validateProfileForm(const ProfileFormValues& values, bool arabic) {
  const auto pick = [arabic](const char* english, const char* arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  };
  // Passwords are compared exactly as typed; only the blank test trims.
  if (!values.password.trimmed().isEmpty() && values.password != values.confirmPassword) {
    // Reached only when a new password was typed. A blank password field means the password stays
    // as it is, so text in the confirmation field alone raises no error.
    return pick("Password confirmation does not match.", "تأكيد كلمة المرور غير متطابق.");
  }
  if (values.payoutMethod == QLatin1String("bank") && values.bankAccount.trimmed().isEmpty()) {
    return pick("Bank account / IBAN is required.", "حساب البنك / IBAN مطلوب.");
  }
  if (values.payoutMethod == QLatin1String("wallet") && values.walletNumber.trimmed().isEmpty()) {
    return pick("Wallet number is required.", "رقم المحفظة مطلوب.");
  }
  if (values.payoutMethod == QLatin1String("insta") && values.instaEmail.trimmed().isEmpty()) {
    return pick("InstaPay account is required.", "حساب إنستا باي مطلوب.");
  }
  // With the deposit switched off, the two figures are hidden and not checked, so leftover text in
  // them cannot block a save.
  if (values.depositEnabled) {
    const std::optional<double> threshold = json::parseDecimalNumber(values.depositThreshold.trimmed());
    const std::optional<double> amount = json::parseDecimalNumber(values.depositAmount.trimmed());
    // Both figures must parse and be above zero. Writing the test as !(x > 0) also turns away NaN,
    // for which every comparison is false; x <= 0 would let it through.
    if (!threshold || !(*threshold > 0) || !amount || !(*amount > 0)) {
      return pick("Enter a valid deposit threshold and amount.", "أدخل حد الطلب ومبلغ العربون بشكل صحيح.");
    }
  }
  return std::nullopt;
}

// Builds the update from values that have already passed validateProfileForm. Text is trimmed here
// and not in the inputs, so the seller's typing is left untouched on screen. The email and the
// store activity have no counterpart in the form values and are not sent.
SellerProfileUpdate profileUpdateFrom(const ProfileFormValues& values) {
  SellerProfileUpdate update;
  update.fullName = values.fullName.trimmed();
  update.phone = values.phone.trimmed();
  update.storeName = values.storeName.trimmed();
  update.description = values.description.trimmed();
  // The password goes out exactly as typed, outer spaces included, since that is the text the
  // confirmation was compared with. When it is blank the field is left unset.
  if (!values.password.trimmed().isEmpty()) update.password = values.password;
  update.payoutPreferredMethod = values.payoutMethod;
  update.payoutBankAccount = values.bankAccount.trimmed();
  update.payoutWalletNumber = values.walletNumber.trimmed();
  update.payoutWalletProvider = values.walletProvider.trimmed();
  update.payoutAccountName = values.accountName.trimmed();
  update.payoutInstaEmail = values.instaEmail.trimmed();
  update.orderDepositEnabled = values.depositEnabled;
  // The figures are set only together with the switch. When the deposit is off they stay unset,
  // even though the inputs may still hold text.
  if (values.depositEnabled) {
    update.orderDepositThreshold = json::parseDecimalNumber(values.depositThreshold.trimmed());
    update.orderDepositAmount = json::parseDecimalNumber(values.depositAmount.trimmed());
  }
  update.autoAcceptOrdersOnPrint = values.autoAccept;
  update.line1 = values.line1.trimmed();
  update.line2 = values.line2.trimmed();
  update.city = values.city.trimmed();
  update.region = values.region.trimmed();
  update.country = values.country.trimmed();
  update.lat = values.latitude;
  update.lng = values.longitude;
  return update;
}

}  // namespace seller

namespace {

QLabel* profileLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight = std::nullopt) {
  auto* label = new QLabel(text, parent);
  setRole(label, role, std::nullopt, KivoShape{.weight = weight});
  return label;
}

// A picked image, 180 high across the panel, cropped to fill with rounded corners.
class ProfilePictureView : public QWidget {
public:
  // The height is fixed while the width follows the layout, so the crop is worked out again on
  // every paint.
  ProfilePictureView(QImage image, QWidget* parent) : QWidget(parent), m_image(std::move(image)) { setFixedHeight(180); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 16, 16);
    painter.setClipPath(clip);
    // A null image comes from bytes that could not be decoded. It is handled before the scaling,
    // which needs a real size, and leaves a plain rounded panel.
    if (m_image.isNull()) {
      painter.fillRect(rect(), palette().window());
      return;
    }
    // Expanding keeps the proportions and covers the whole panel, and the overflow is split evenly
    // on both sides. A 1600 by 1200 picture on an 800 by 180 panel scales to 800 by 600 and is
    // drawn from y = (180 - 600) / 2 = -210, so its middle band shows.
    const QSizeF scaled = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(), scaled.height());
    painter.drawImage(target, m_image);
  }

private:
  QImage m_image;
};

// The three summary cards: one row from 960, Account and Payout with Wallet below from 640,
// stacked below that.
class ProfileSummaryGrid : public QWidget {
public:
  // Takes over the three cards by making itself their parent, so they are deleted with the grid.
  // It starts in three columns, and the first resize corrects that to the real width.
  ProfileSummaryGrid(QWidget* account, QWidget* wallet, QWidget* payout, QWidget* parent)
      : QWidget(parent), m_account(account), m_wallet(wallet), m_payout(payout) {
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(12);
    for (QWidget* card : {account, wallet, payout}) card->setParent(this);
    place(3);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const int width = event->size().width();
    // The limits are inclusive: 960 gives three columns, 959 and 640 give two, and 639 gives one.
    place(width >= 960 ? 3 : width >= 640 ? 2 : 1);
  }

private:
  void place(int columns) {
    // Resizes arrive often, but the cards move only when the column count changes. m_columns
    // starts at 0, which no caller passes, so the first call always lays the cards out.
    if (columns == m_columns) return;
    m_columns = columns;
    // removeWidget takes a card out of the layout only; it keeps its parent and stays alive to be
    // added again in its new cell.
    for (QWidget* card : {m_account, m_wallet, m_payout}) m_grid->removeWidget(card);
    // The stretches must be cleared, since a grid layout remembers them for empty columns too.
    // Going from three columns to two would otherwise leave the third one claiming a share of the
    // width.
    for (int c = 0; c < 3; ++c) m_grid->setColumnStretch(c, 0);
    if (columns == 3) {
      m_grid->addWidget(m_account, 0, 0);
      m_grid->addWidget(m_wallet, 0, 1);
      m_grid->addWidget(m_payout, 0, 2);
      for (int c = 0; c < 3; ++c) m_grid->setColumnStretch(c, 1);
    } else if (columns == 2) {
      m_grid->addWidget(m_account, 0, 0);
      m_grid->addWidget(m_payout, 0, 1);
      m_grid->addWidget(m_wallet, 1, 0, 1, 2);
      m_grid->setColumnStretch(0, 1);
      m_grid->setColumnStretch(1, 1);
    } else {
      m_grid->addWidget(m_account, 0, 0);
      m_grid->addWidget(m_wallet, 1, 0);
      m_grid->addWidget(m_payout, 2, 0);
      m_grid->setColumnStretch(0, 1);
    }
  }

  QWidget* m_account;
  QWidget* m_wallet;
  QWidget* m_payout;
  QGridLayout* m_grid;
  int m_columns = 0;
};

// The map dialog: a tap picks the point; Select answers it (the start point when untouched).
class StoreLocationDialog : public KivoDialog {
public:
  // Builds the map, the coordinate line and the buttons around one value, m_point. It begins as
  // the start point, and the caller reads it through point() once the dialog is accepted.
  StoreLocationDialog(QWidget* context, MapLatLng start, bool arabic) : KivoDialog(context), m_point(start) {
    setObjectName(QStringLiteral("sellerStoreLocationDialog"));
    const auto text = [arabic](const char* english, const char* arabicText) {
      return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
    };
    setWindowTitle(text("Pick store location", "اختيار موقع المحل"));
    QWidget* window = context ? context->window() : nullptr;
    // The size follows the window within limits. A window 1280 wide gives min(1248, 720) = 720,
    // and one 360 wide gives 328. For the height, a 900 high window gives 648, cut to 520. Fixed
    // figures stand in when there is no window to measure.
    const int width = std::min((window ? window->width() : 800) - 32, 720);
    const int height = std::min(int((window ? window->height() : 700) * 0.72), 520);
    // The width worked out above is meant for the content, so the card's padding is added for both
    // sides. The floor of 240 keeps the map usable in a very small window.
    setCardWidth(std::max(240, width) + options().padding * 2, std::max(240, width) + options().padding * 2);
    auto* column = new QVBoxLayout(this);
    addKivoDialogHeading(column, windowTitle(), this, QStringLiteral("sellerStoreLocationTitle"));
    m_map = new KivoMapView(this);
    m_map->setObjectName(QStringLiteral("sellerStoreLocationMap"));
    m_map->setFixedHeight(std::max(200, height));
    m_map->setBackgroundColor(QColor(0xE0, 0xE0, 0xE0));
    m_map->setTileLayer(kivoMapTileLayer(context));
    m_map->setRotationEnabled(true);
    m_map->move(start, 15);
    auto* marker = new KivoIconLabel(QStringLiteral("storefront"), 38, KivoColor::primary());
    m_marker = m_map->addMarker(marker, start, QSizeF(46, 46), Qt::AlignCenter, false);
    column->addWidget(m_map);
    column->addSpacing(10);
    m_coords = new QLabel(this);
    m_coords->setObjectName(QStringLiteral("sellerStoreLocationCoords"));
    // Coordinates read left to right in Arabic too, so the direction and alignment are set here
    // instead of being inherited from the dialog.
    m_coords->setLayoutDirection(Qt::LeftToRight);
    m_coords->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setRole(m_coords, KivoRole::mutedText);
    column->addWidget(m_coords);
    showPoint();
    // A tap changes the point, the marker and the text together. All three have to move in step,
    // since Select answers m_point while the seller judges by the marker and the numbers.
    m_map->setTapCallback([this](MapLatLng point) {
      m_point = point;
      m_map->setMarkerPoint(m_marker, point);
      showPoint();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(text("Cancel", "إلغاء"), this);
    cancel->setObjectName(QStringLiteral("sellerStoreLocationCancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could press one
    // of them. Both buttons turn this off, which leaves the choice to an explicit press.
    cancel->setAutoDefault(false);
    setRole(cancel, KivoRole::textButton);
    auto* select = new QPushButton(iconFor(QStringLiteral("check"), 18, KivoColor::onPrimaryFill()), text("Select", "اختيار"), this);
    select->setObjectName(QStringLiteral("sellerStoreLocationSelect"));
    select->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(select);
    column->addLayout(buttons);
    // Cancel and Select only set the dialog's result; the point is kept either way, so the caller
    // must test the result before using it.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(select, &QPushButton::clicked, this, &QDialog::accept);
  }
  MapLatLng point() const { return m_point; }
  KivoMapView* map() const { return m_map; }

private:
  void showPoint() {
    m_coords->setText(formatFixedDecimals(m_point.latitude, 6) + QStringLiteral(", ") + formatFixedDecimals(m_point.longitude, 6));
  }
  MapLatLng m_point;
  KivoMapView* m_map;
  QLabel* m_coords;
  int m_marker = 0;
};

// Carries a message already written in the seller's language through the same catch as the
// platform's own errors. useCurrentLocation shows that message as it is and passes other
// exceptions through formatSellerError. The text from what() is a fixed English tag and is not
// shown there.
class LocationFailure : public std::exception {
public:
  explicit LocationFailure(QString message) : m_message(std::move(message)) {}
  const QString& message() const { return m_message; }
  const char* what() const noexcept override { return "location failure"; }

private:
  QString m_message;
};

}  // namespace

// Creates the inputs once, under a hidden holder, and only then builds the page and the first
// body. They have to exist before render(), which moves each of them. No request is made here;
// loading waits for the first show.
SellerProfileScreen::SellerProfileScreen(SellerProfileScreenDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerProfileScreen"));
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  m_inputs = new QWidget(this);
  m_inputs->hide();
  // Each input starts under the hidden holder. The object name is the handle by which it can be
  // found from outside, since the inputs move between parents.
  const auto line = [this](const char* name) {
    auto* edit = new QLineEdit(m_inputs);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
  };
  m_fullName = line("sellerProfileFullName");
  m_email = line("sellerProfileEmail");
  // Shown for information only: the email is filled from the profile but never goes into an
  // update.
  m_email->setReadOnly(true);
  m_phone = line("sellerProfilePhone");
  m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  m_storeName = line("sellerProfileStoreName");
  m_description = new QPlainTextEdit(m_inputs);
  m_description->setObjectName(QStringLiteral("sellerProfileDescription"));
  // Tab moves on to the next field, as in the one-line inputs, instead of typing a tab character
  // into the description.
  m_description->setTabChangesFocus(true);
  // Room for three lines of the current font plus 20 pixels for frame and margins: with a line
  // spacing of 17 that is 71.
  m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 3 + 20);
  m_password = line("sellerProfilePassword");
  m_password->setEchoMode(QLineEdit::Password);
  m_password->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
  m_confirm = line("sellerProfileConfirmPassword");
  m_confirm->setEchoMode(QLineEdit::Password);
  m_confirm->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
  m_bankAccount = line("sellerProfileBankAccount");
  m_walletNumber = line("sellerProfileWalletNumber");
  m_walletProvider = line("sellerProfileWalletProvider");
  m_accountName = line("sellerProfileAccountName");
  m_instaEmail = line("sellerProfileInstaEmail");
  m_threshold = line("sellerProfileDepositThreshold");
  m_threshold->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  m_amount = line("sellerProfileDepositAmount");
  m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  m_line1 = line("sellerProfileLine1");
  m_line2 = line("sellerProfileLine2");
  m_city = line("sellerProfileCity");
  m_region = line("sellerProfileRegion");
  m_country = line("sellerProfileCountry");
  // The address is not typed by hand. It comes from the stored profile or from applyStoreLocation,
  // which keeps it tied to the coordinates, and its text is still sent on save.
  for (QLineEdit* readOnly : {m_line1, m_line2, m_city, m_region, m_country}) readOnly->setReadOnly(true);
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(fetch()); });
  render();
}

SellerProfileScreen::~SellerProfileScreen() = default;

bool SellerProfileScreen::arabic() const { return prefersArabic(this); }

QString SellerProfileScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// Uses the injected clock when there is one, so the three seconds can be driven from outside;
// otherwise the system clock.
void SellerProfileScreen::showSnack(const QString& message) {
  showPlainSnackBar(this, message, std::chrono::seconds(3), m_deps.time ? *m_deps.time : TimeSource::system());
}

// Takes a snapshot of the form with the text untrimmed. Trimming is left to validation and to the
// update, since the password comparison needs the exact text. Inputs of a payout method that is
// not on screen are read too, because they live on in the hidden holder.
ProfileFormValues SellerProfileScreen::formValues() const {
  ProfileFormValues values;
  values.fullName = m_fullName->text();
  values.phone = m_phone->text();
  values.storeName = m_storeName->text();
  values.description = m_description->toPlainText();
  values.password = m_password->text();
  values.confirmPassword = m_confirm->text();
  values.payoutMethod = m_payoutMethod;
  values.bankAccount = m_bankAccount->text();
  values.walletNumber = m_walletNumber->text();
  values.walletProvider = m_walletProvider->text();
  values.accountName = m_accountName->text();
  values.instaEmail = m_instaEmail->text();
  values.depositEnabled = m_depositEnabled;
  values.depositThreshold = m_threshold->text();
  values.depositAmount = m_amount->text();
  values.autoAccept = m_autoAccept;
  values.line1 = m_line1->text();
  values.line2 = m_line2->text();
  values.city = m_city->text();
  values.region = m_region->text();
  values.country = m_country->text();
  values.latitude = m_latitude;
  values.longitude = m_longitude;
  return values;
}

// Builds the title, the refresh action and the Save button, whose texts are fixed at that moment.
// It runs again when the page language flips, and it records the language used so that changeEvent
// can tell.
void SellerProfileScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Profile", "الملف الشخصي");
  options.subtitle = text("Seller profile details.", "تفاصيل ملف البائع.");
  options.maxWidth = 1160;
  QPointer<SellerProfileScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->fetch();
  };
  auto* save = new QPushButton(iconFor(QStringLiteral("save"), 18, KivoColor::onPrimaryFill()), text("Save", "حفظ"));
  save->setObjectName(QStringLiteral("sellerProfileSave"));
  applyHeaderActionStyle(save, deliveryHeaderPrimaryActionStyle());
  connect(save, &QPushButton::clicked, this, [self] {
    // The save starts from the event loop, after the click has been fully handled, because it
    // changes the very button that sent the click. With self as the timer's context, the call is
    // dropped if the screen is gone by then.
    if (self) QTimer::singleShot(0, self, [self] { runDetached(self->save()); });
  });
  options.actions = {save};
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  m_saveButton = save;
  m_frameArabic = arabic();
  // A language change during a save creates a new button, which has to pick up the disabled state
  // and the spinner.
  applyBusy();
}

// Puts the Save button in line with m_saving. It can be called repeatedly, so code that changes
// the flag has to call it afterwards; render() rebuilds the body and does not touch this header
// button.
void SellerProfileScreen::applyBusy() {
  if (!m_saveButton) return;
  m_saveButton->setEnabled(!m_saving);
  // Old rings are removed before a new one is added, so repeated calls do not stack spinners on
  // the button.
  for (QWidget* ring : m_saveButton->findChildren<KivoSpinner*>()) ring->deleteLater();
  if (m_saving) {
    m_saveButton->setIcon(QIcon());
    showSellerButtonSpinner(m_saveButton, KivoColor::onPrimaryFill(), 20);
  } else {
    m_saveButton->setIcon(iconFor(QStringLiteral("save"), 18, KivoColor::onPrimaryFill()));
  }
}

void SellerProfileScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget receives a show event each time it becomes visible again. The flag limits the
  // automatic load to the first one, so returning to the page does not overwrite edits in
  // progress.
  if (m_started) return;
  m_started = true;
  // The activity list and the profile load side by side and may finish in either order. Each one
  // renders when it arrives, and the form copes with a profile whose activity is not in the list
  // yet.
  if (m_deps.storeActivities) {
    QPointer<SellerProfileScreen> guard(this);
    auto load = m_deps.storeActivities;
    runDetached([guard, load]() -> QCoro::Task<void> {
      std::optional<std::vector<CatalogStoreActivity>> activities;
      try {
        std::vector<CatalogStoreActivity> read = co_await load();
        activities = std::move(read);
      } catch (...) {
        // The drop-down then offers only "Other".
      }
      // The screen may have been destroyed during the wait. When the read failed, the current list
      // is left alone and nothing needs drawing again.
      if (!guard || !activities) co_return;
      guard->m_activities = std::move(*activities);
      guard->render();
    });
  }
  runDetached(fetch());
}

// buildForm stores the layout it used in m_narrow, so the body is rebuilt only when the window
// crosses the narrow limit, not on every resize step. Without a profile there is no form to
// rearrange.
void SellerProfileScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Paired inputs share a line only in a wide window.
  if (m_profile && isNarrow(this) != m_narrow) render();
}

void SellerProfileScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Compares the language in use with the one the frame was built in, so a locale change that
  // keeps the same page language costs nothing. Text already typed survives, because the inputs
  // are moved and not recreated.
  if (event->type() == QEvent::LocaleChange && arabic() != m_frameArabic) {
    buildPage();
    render();
  }
}

// Overwrites every profile input, including edits not yet saved, so it runs only after a
// successful fetch. It has to run before render(), since buildForm chooses which fields to show
// from the payout method and deposit flag set here. The password inputs are not touched.
void SellerProfileScreen::fillForm(const SellerMeProfilePayload& profile) {
  m_fullName->setText(profile.fullName);
  m_email->setText(profile.email);
  m_phone->setText(profile.phone);
  m_storeName->setText(profile.storeName);
  m_description->setPlainText(profile.description);
  const QString activity = profile.storeActivity.trimmed();
  // A blank activity becomes "other", the key that buildForm guarantees to have in its drop-down.
  m_activityKey = activity.isEmpty() ? QStringLiteral("other") : activity;
  m_payoutMethod = profilePayoutMethod(profile.payoutPreferredMethod);
  m_bankAccount->setText(profile.payoutBankAccount);
  m_walletNumber->setText(profile.payoutWalletNumber);
  m_walletProvider->setText(profile.payoutWalletProvider);
  m_accountName->setText(profile.payoutAccountName);
  m_instaEmail->setText(profile.payoutInstaEmail);
  m_depositEnabled = profile.depositEnabled;
  m_autoAccept = profile.autoAcceptOrdersOnPrint;
  // The stored figures as they are: a rounded text would rewrite the deposit rule on every save.
  m_threshold->setText(profileAmountText(profile.depositThreshold));
  m_amount->setText(profileAmountText(profile.depositAmount));
  // A profile without an address is treated like one with a default address, so figures from an
  // earlier load do not linger in the inputs.
  const SellerMeAddress address = profile.address.value_or(SellerMeAddress());
  m_line1->setText(address.line1);
  m_line2->setText(address.line2);
  m_city->setText(address.city);
  m_region->setText(address.region);
  m_country->setText(address.country);
  m_latitude = address.lat;
  m_longitude = address.lng;
}

// Loads the profile and refills the form. A second call while one is running returns at once, so
// the first show, the refresh key, the header and Retry can all call it freely. On failure the
// earlier profile and the typed text stay, and only a message appears.
QCoro::Task<void> SellerProfileScreen::fetch() {
  if (m_loading || !m_deps.http) co_return;
  m_loading = true;
  render();
  SellerProfileRepository repository(*m_deps.http);
  QPointer<SellerProfileScreen> guard(this);
  std::optional<SellerMeProfilePayload> loaded;
  std::exception_ptr failure;
  try {
    SellerMeProfilePayload read = co_await repository.fetchMeProfile();
    loaded = std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  // The result is kept in locals until this check, because the screen's members must not be
  // touched once it has been destroyed.
  if (!guard) co_return;
  m_loading = false;
  if (loaded) {
    m_profile = std::move(loaded);
    fillForm(*m_profile);
    // The freshly loaded profile replaces everything local, so images picked but not saved are
    // dropped and the panels show the stored ones again.
    m_logo.reset();
    m_cover.reset();
  } else {
    showSnack(formatSellerError(failure, arabic()));
  }
  render();
}

// Validates and sends the form, with m_saving blocking a second save and disabling the controls
// that check it. saveFinished follows a rejected form, a failed request and a success alike, but
// not a call that returns at the first line or a screen destroyed during the wait.
QCoro::Task<void> SellerProfileScreen::save() {
  if (m_saving || !m_deps.http) co_return;
  m_saving = true;
  applyBusy();
  render();
  const bool ar = arabic();
  // The values are copied before the request, so typing while it runs does not alter what is being
  // sent.
  const ProfileFormValues values = formValues();
  QPointer<SellerProfileScreen> guard(this);
  if (const std::optional<QString> invalid = validateProfileForm(values, ar)) {
    showSnack(*invalid);
    // A rejected form has to undo the busy state on this path as well; otherwise the button would
    // stay disabled and every later save would return at the first line.
    m_saving = false;
    applyBusy();
    render();
    emit saveFinished();
    co_return;
  }
  SellerProfileUpdate update = profileUpdateFrom(values);
  // An image is attached only when a new one was picked. Otherwise the field stays unset.
  if (m_logo) update.profileImage = m_logo->file;
  if (m_cover) update.coverImage = m_cover->file;
  SellerProfileRepository repository(*m_deps.http);
  std::optional<SellerMeProfilePayload> stored;
  std::exception_ptr failure;
  try {
    SellerMeProfilePayload reply = co_await repository.updateMeProfile(std::move(update));
    stored = std::move(reply);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  m_saving = false;
  if (stored) {
    m_profile = std::move(stored);
    // The images and the password have been delivered, so they are cleared to keep the next save
    // from sending them again. After a failure they all stay, and the seller can simply press Save
    // once more.
    m_logo.reset();
    m_cover.reset();
    m_password->clear();
    m_confirm->clear();
    showSnack(text("Saved.", "تم الحفظ."));
  } else {
    showSnack(formatSellerError(failure, ar));
  }
  applyBusy();
  render();
  emit saveFinished();
}

// Switches the method and empties the inputs of the one left behind. Since profileUpdateFrom reads
// every payout input, hidden or not, the cleared text is also what the next save sends: choosing
// Bank sends the wallet number and provider blank. Calls during a save are ignored.
void SellerProfileScreen::setPayoutMethod(const QString& method) {
  if (m_saving) return;
  const QString chosen = profilePayoutMethod(method);
  m_payoutMethod = chosen;
  if (chosen == QLatin1String("bank")) {
    m_walletProvider->clear();
    m_walletNumber->clear();
    m_instaEmail->clear();
  } else if (chosen == QLatin1String("wallet")) {
    m_bankAccount->clear();
    m_accountName->clear();
    m_instaEmail->clear();
  } else {
    m_bankAccount->clear();
  }
  render();
}

// Keeps the picked image in memory for the preview and for the next save; nothing is uploaded
// here. Cancelling the picker, or a file that cannot be read, leaves the earlier pick in place.
QCoro::Task<void> SellerProfileScreen::pickImage(bool cover) {
  if (m_saving) co_return;
  QPointer<SellerProfileScreen> guard(this);
  ImagePickOptions options;
  options.quality = 82;
  // A cover may be wider than a logo, so it gets a wider size limit with the same height.
  options.maxSize = cover ? QSize(2200, 1600) : QSize(1600, 1600);
  const std::optional<PickedImage> picked = co_await pickImageOrNone(this, options);
  if (!guard || !picked) co_return;
  std::optional<QByteArray> bytes = readPickedPicture(this, picked->path);
  if (!bytes) co_return;
  // Two forms of the picture are held: the file reference, which save() sends, and the bytes,
  // which buildImagePanel draws without reading the file again.
  PickedPicture picture{PickedImageFile{picked->path, picked->name}, std::move(*bytes)};
  if (cover) {
    m_cover = std::move(picture);
  } else {
    m_logo = std::move(picture);
  }
  render();
}

// Works in two steps. The coordinates and a placeholder first line are set and shown at once, then
// the address lookup improves the text if it succeeds. The location therefore stays usable without
// a lookup result. Nothing is stored on the server until the seller saves.
QCoro::Task<void> SellerProfileScreen::applyStoreLocation(double latitude, double longitude) {
  m_latitude = latitude;
  m_longitude = longitude;
  m_line1->setText(QStringLiteral("Store location: ") + formatStoreCoords(latitude, longitude));
  m_line2->clear();
  if (m_country->text().trimmed().isEmpty()) m_country->setText(QStringLiteral("Egypt"));
  render();
  QPointer<SellerProfileScreen> guard(this);
  // The lookup is asked for in Arabic or English according to the widget's locale; any other
  // language falls to English.
  const QString language = locale().name().startsWith(QLatin1String("ar")) ? QStringLiteral("ar") : QStringLiteral("en");
  std::optional<ResolvedAddress> address;
  try {
    if (m_deps.reverseGeocode) {
      std::optional<ResolvedAddress> found = co_await m_deps.reverseGeocode(latitude, longitude, language);
      address = std::move(found);
    } else {
      std::optional<ResolvedAddress> found = co_await ReverseGeocoding::lookup(latitude, longitude, language);
      address = std::move(found);
    }
  } catch (...) {
    // The placeholder address stays.
  }
  if (!guard || !address) co_return;
  // Only parts that carry text replace an input. A lookup that knows the city but not the region
  // fills the city and leaves the region as it was. The inputs are changed directly, so no render
  // is needed for the text to appear.
  const auto take = [](QLineEdit* input, const QString& value) {
    if (!value.trimmed().isEmpty()) input->setText(value);
  };
  take(m_line1, address->line1);
  take(m_line2, address->line2);
  take(m_city, address->city);
  take(m_region, address->region);
  take(m_country, address->country);
}

// Asks for the device's position and applies it. m_locating blocks a second run and turns the
// button into a spinner; it is cleared at the end on success and failure alike.
QCoro::Task<void> SellerProfileScreen::useCurrentLocation() {
  if (m_locating || m_saving) co_return;
  m_locating = true;
  render();
  QPointer<SellerProfileScreen> guard(this);
  Geolocation& geolocation = m_deps.geolocation ? *m_deps.geolocation : Geolocation::instance();
  const std::chrono::milliseconds limit = m_deps.positionTimeLimit;
  const bool ar = arabic();
  std::exception_ptr failure;
  std::optional<GeoPosition> position;
  try {
    // The steps run from service to permission to position, and each failure throws, which skips
    // the rest. The seller is thus not asked for permission while location services are off.
    const bool enabled = co_await geolocation.isLocationServiceEnabled();
    if (!enabled) throw LocationFailure(ar ? QStringLiteral("فعّل خدمة الموقع أولاً") : QStringLiteral("Enable location services first"));
    LocationPermission permission = co_await geolocation.checkPermission();
    // Only a plain denial leads to a request, and only once. A permanent denial goes straight to
    // the failure below, as does a request that is denied again.
    if (permission == LocationPermission::denied) permission = co_await geolocation.requestPermission();
    if (permission == LocationPermission::denied || permission == LocationPermission::deniedForever) {
      throw LocationFailure(ar ? QStringLiteral("تم رفض إذن الموقع") : QStringLiteral("Location permission was denied"));
    }
    GeoPosition found = co_await geolocation.currentPosition(LocationAccuracy::high, limit);
    position = found;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Either the position is set or an exception was caught, never neither, so the rethrow in the
  // other branch always has something to throw.
  if (position) {
    co_await applyStoreLocation(position->latitude, position->longitude);
    // Applying the location waits for the address lookup, during which the screen can be closed,
    // so the guard is needed a second time.
    if (!guard) co_return;
    showSnack(text("Store location updated from your current location", "تم تحديث موقع المحل من موقعك الحالي"));
  } else {
    QString message;
    try {
      std::rethrow_exception(failure);
    } catch (const LocationFailure& located) {
      message = located.message();
    } catch (...) {
      message = formatSellerError(std::current_exception(), ar);
    }
    showSnack(message);
  }
  m_locating = false;
  render();
  emit locationFinished();
}

// Opens the map at the current coordinates and applies the point only when the dialog was
// accepted. A cancelled dialog changes nothing and emits nothing.
QCoro::Task<void> SellerProfileScreen::pickLocationFromMap() {
  if (m_saving) co_return;
  const MapLatLng start = storeMapStartPoint(m_latitude, m_longitude);
  QPointer<SellerProfileScreen> guard(this);
  QPointer<StoreLocationDialog> dialog = new StoreLocationDialog(this, start, arabic());
  const int result = co_await openKivoDialog(dialog);
  // Both the screen and the dialog may have gone while it was open, and the point is read from the
  // dialog, so both pointers are checked first.
  if (!guard || result != QDialog::Accepted || !dialog) co_return;
  const MapLatLng point = dialog->point();
  co_await applyStoreLocation(point.latitude, point.longitude);
  if (!guard) co_return;
  render();
  showSnack(text("Store location selected from the map", "تم اختيار موقع المحل من الخريطة"));
  emit locationFinished();
}

// Rebuilds the whole body from the current state; callers change members first and then call this.
// The sender of a signal may sit in the old body, which is why several handlers put the call off
// with a zero timer.
void SellerProfileScreen::render() {
  if (!m_bodyLayout) return;
  // The inputs outlive every form: take them out of the old one before it goes.
  for (QObject* input : {static_cast<QObject*>(m_fullName), static_cast<QObject*>(m_email), static_cast<QObject*>(m_phone),
                         static_cast<QObject*>(m_storeName), static_cast<QObject*>(m_description), static_cast<QObject*>(m_password),
                         static_cast<QObject*>(m_confirm), static_cast<QObject*>(m_bankAccount), static_cast<QObject*>(m_walletNumber),
                         static_cast<QObject*>(m_walletProvider), static_cast<QObject*>(m_accountName),
                         static_cast<QObject*>(m_instaEmail), static_cast<QObject*>(m_threshold), static_cast<QObject*>(m_amount),
                         static_cast<QObject*>(m_line1), static_cast<QObject*>(m_line2), static_cast<QObject*>(m_city),
                         static_cast<QObject*>(m_region), static_cast<QObject*>(m_country)}) {
    // All inputs are moved, not only those the next form shows. After a switch from bank to wallet
    // the bank input has no place in the new form, and it would be deleted along with the old body
    // if it stayed there.
    static_cast<QWidget*>(input)->setParent(m_inputs);
  }
  swapSellerScreenBody(m_bodyLayout, m_body, buildBody());
  emit rebuilt();
}

QWidget* SellerProfileScreen::buildBody() {
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("sellerProfileBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (m_loading) {
    auto* spinner = new KivoSpinner(28, 3, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("sellerProfileLoading"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
  }
  // Everything below reads *m_profile, so the page without a profile has to return here.
  if (!m_profile) {
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = text("Could not load seller profile.", "تعذر تحميل ملف البائع.");
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("sellerProfileRetry"));
    // Fetching renders at once, which replaces the body holding this button, so the call waits
    // until the click has been handled.
    connect(retry, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(fetch()); }); });
    options.action = retry;
    auto* state = new DashboardEmptyState(options, body);
    state->setObjectName(QStringLiteral("sellerProfileFailed"));
    column->addWidget(state);
    column->addStretch(1);
    return body;
  }
  column->addWidget(buildSummary(body));
  // A panel appears for a picked image or a stored address that is not blank; with neither, no
  // empty frame is shown.
  if (m_logo || m_profile->profileImage.value_or(QString()).trimmed().size() > 0) column->addWidget(buildImagePanel(false, body));
  if (m_cover || m_profile->coverImage.value_or(QString()).trimmed().size() > 0) column->addWidget(buildImagePanel(true, body));

  QVBoxLayout* buttonsColumn = nullptr;
  GlassCard* buttonsCard = sellerCard(body, QStringLiteral("sellerProfileImageButtons"), buttonsColumn, 20);
  auto* logo = new QPushButton(iconFor(QStringLiteral("storefront"), 18, KivoColor::primary()),
                               m_logo ? text("Store logo selected", "تم اختيار صورة المحل") : text("Change store logo", "تغيير صورة المحل"),
                               buttonsCard);
  logo->setObjectName(QStringLiteral("sellerProfilePickLogo"));
  auto* cover = new QPushButton(iconFor(QStringLiteral("photo_size_select_large"), 18, KivoColor::primary()),
                                m_cover ? text("Store cover selected", "تم اختيار غلاف المحل") : text("Change store cover", "تغيير غلاف المحل"),
                                buttonsCard);
  cover->setObjectName(QStringLiteral("sellerProfilePickCover"));
  for (QPushButton* button : {logo, cover}) {
    setRole(button, KivoRole::outlinedButton);
    button->setEnabled(!m_saving);
  }
  connect(logo, &QPushButton::clicked, this, [this] { runDetached(pickImage(false)); });
  connect(cover, &QPushButton::clicked, this, [this] { runDetached(pickImage(true)); });
  auto* buttonsRow = new QBoxLayout(isNarrow(this) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  buttonsRow->addWidget(logo, 1);
  buttonsRow->addWidget(cover, 1);
  buttonsColumn->addLayout(buttonsRow);
  column->addWidget(buttonsCard);

  column->addWidget(buildForm(body));
  // A seller without documents gets no card, not an empty one.
  if (!m_profile->documents.empty()) column->addWidget(buildDocuments(body));
  column->addStretch(1);
  return body;
}

// The cards are made without a parent because ProfileSummaryGrid adopts them. Requires a loaded
// profile.
QWidget* SellerProfileScreen::buildSummary(QWidget* parent) {
  const bool ar = arabic();
  const SellerMeProfilePayload& profile = *m_profile;
  const QString yes = text("Yes", "نعم");
  const QString no = text("No", "لا");
  auto* account = new SellerKeyValueCard(text("Account", "الحساب"),
                                         {{text("ID", "المعرف"), profile.id}, {text("Has profile", "لديه ملف"), profile.hasProfile ? yes : no}});
  account->setObjectName(QStringLiteral("sellerProfileAccountCard"));
  auto* wallet = new SellerKeyValueCard(text("Wallet", "المحفظة"),
                                        {{text("Balance", "الرصيد"), sellerMoneyRun(profile.walletBalance, ar, 2)},
                                         {text("Min allowed", "الحد الأدنى"), sellerMoneyRun(profile.minAllowedBalance, ar, 2)},
                                         {text("Credit remaining", "الائتمان المتبقي"),
                                          sellerMoneyRun(profile.creditRemaining, ar, 2)}});
  wallet->setObjectName(QStringLiteral("sellerProfileWalletCard"));
  auto* payout = new SellerKeyValueCard(text("Payout", "التحويل"),
                                        {{text("Configured", "مُعدّ"), profile.payoutConfigured ? yes : no},
                                         {text("Preferred", "مفضل"), profilePayoutLabel(profile.payoutPreferredMethod, ar)}});
  payout->setObjectName(QStringLiteral("sellerProfilePayoutCard"));
  auto* grid = new ProfileSummaryGrid(account, wallet, payout, parent);
  grid->setObjectName(QStringLiteral("sellerProfileSummary"));
  return grid;
}

// One builder serves both images. A picked image has precedence over the stored one, so the seller
// sees what the next save will send. It requires m_profile, which buildBody has already checked.
QWidget* SellerProfileScreen::buildImagePanel(bool cover, QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, cover ? QStringLiteral("sellerProfileCoverPanel") : QStringLiteral("sellerProfileLogoPanel"), column, 20);
  const std::optional<PickedPicture>& picked = cover ? m_cover : m_logo;
  if (picked) {
    auto* view = new ProfilePictureView(QImage::fromData(picked->bytes), card);
    view->setObjectName(QStringLiteral("sellerProfilePickedImage"));
    column->addWidget(view);
  } else {
    const QString stored = (cover ? m_profile->coverImage : m_profile->profileImage).value_or(QString());
    auto* broken = new KivoIconLabel(QStringLiteral("broken_image"), 40, KivoColor::mutedText());
    broken->setAlignment(Qt::AlignCenter);
    KivoNetworkImage::Options options;
    options.fit = KivoImageFit::cover;
    options.height = 180;
    auto* image = new KivoNetworkImage(resolvePublicImageUrl(stored, m_deps.apiBase), broken, options, card);
    image->setObjectName(QStringLiteral("sellerProfileStoredImage"));
    image->setFixedHeight(180);
    column->addWidget(image);
  }
  return card;
}

QWidget* SellerProfileScreen::buildForm(QWidget* parent) {
  const bool ar = arabic();
  const bool narrow = isNarrow(this);
  // Recorded so that resizeEvent can tell when the paired rows no longer suit the window.
  m_narrow = narrow;
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerProfileForm"), column, 20);
  column->setSpacing(12);
  // Puts a caption above an input and moves the input into the new box. Each input can be in one
  // box at a time, so it may be passed only once per form.
  const auto labelled = [&](const char* english, const char* arabicText, QWidget* input) {
    auto* box = new QWidget(card);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(4);
    auto* label = profileLabel(text(english, arabicText), KivoRole::mutedText, box, 700);
    label->setBuddy(input);
    boxColumn->addWidget(label);
    input->setParent(box);
    // Setting a new parent hides a widget in Qt, so it has to be shown again explicitly or the
    // caption would stand alone.
    input->show();
    boxColumn->addWidget(input);
    return box;
  };
  // Places two fields side by side with equal widths, or one under the other when the window is
  // narrow.
  const auto pair = [&](QWidget* first, QWidget* second) {
    if (narrow) {
      column->addWidget(first);
      column->addWidget(second);
      return;
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    column->addLayout(row);
  };
  pair(labelled("Full name", "الاسم الكامل", m_fullName), labelled("Phone", "الهاتف", m_phone));
  pair(labelled("Email", "البريد الإلكتروني", m_email), labelled("Store", "المتجر", m_storeName));

  auto* activity = new QComboBox(card);
  activity->setObjectName(QStringLiteral("sellerProfileActivity"));
  bool hasOther = false;
  for (const CatalogStoreActivity& item : m_activities) {
    activity->addItem(ar ? item.labelAr : item.labelEn, item.key);
    hasOther = hasOther || item.key == QLatin1String("other");
  }
  // Makes sure the "other" key exists even when the list is empty, so the fallback below always
  // finds an entry.
  if (!hasOther) activity->addItem(text("Other", "أخرى"), QStringLiteral("other"));
  const int activityIndex = activity->findData(m_activityKey);
  // An activity that is not in the list shows as Other, but m_activityKey keeps the stored key.
  // When the list arrives later, the next render finds the key and selects the right entry.
  activity->setCurrentIndex(activityIndex >= 0 ? activityIndex : activity->findData(QStringLiteral("other")));
  // Display only: a change here would not be sent, since the update has no activity.
  activity->setEnabled(false);
  column->addWidget(labelled("Store activity", "نشاط المتجر", activity));
  column->addWidget(labelled("Description", "الوصف", m_description));
  pair(labelled("New password", "كلمة مرور جديدة", m_password), labelled("Confirm password", "تأكيد كلمة المرور", m_confirm));

  auto* method = new QComboBox(card);
  method->setObjectName(QStringLiteral("sellerProfilePayoutMethod"));
  method->addItem(text("Bank", "بنك"), QStringLiteral("bank"));
  method->addItem(text("Wallet", "محفظة"), QStringLiteral("wallet"));
  method->addItem(text("InstaPay", "إنستا باي"), QStringLiteral("insta"));
  method->setCurrentIndex(std::max(0, method->findData(m_payoutMethod)));
  method->setEnabled(!m_saving);
  // activated fires only when the user picks an entry, so setting the index above does not trigger
  // it. The choice is read right away, but applying it waits for the event loop, because the
  // render it causes replaces this drop-down.
  connect(method, &QComboBox::activated, this, [this, method](int) {
    const QString chosen = method->currentData().toString();
    QTimer::singleShot(0, this, [this, chosen] { setPayoutMethod(chosen); });
  });
  column->addWidget(labelled("Payout preferred method", "طريقة التحويل المفضلة", method));
  if (m_payoutMethod == QLatin1String("bank")) {
    column->addWidget(labelled("Payout account name (optional)", "اسم حساب التحويل (اختياري)", m_accountName));
    column->addWidget(labelled("Bank account / IBAN", "حساب البنك / IBAN", m_bankAccount));
  } else if (m_payoutMethod == QLatin1String("wallet")) {
    pair(labelled("Wallet provider (optional)", "مزود المحفظة (اختياري)", m_walletProvider),
         labelled("Wallet number", "رقم المحفظة", m_walletNumber));
  } else {
    column->addWidget(labelled("InstaPay email or handle", "بريد أو معرف إنستا باي", m_instaEmail));
  }

  // The box is checked before the caller connects to it, so building the form does not set off the
  // toggled handlers.
  const auto toggle = [&](const char* english, const char* arabicText, bool checked, const char* name) {
    auto* box = new QCheckBox(text(english, arabicText), card);
    box->setObjectName(QString::fromLatin1(name));
    setRole(box, KivoRole::switchToggle);
    box->setChecked(checked);
    box->setEnabled(!m_saving);
    column->addWidget(box);
    return box;
  };
  QCheckBox* deposit = toggle("Require deposit for large orders", "تفعيل عربون للطلبات الكبيرة", m_depositEnabled, "sellerProfileDeposit");
  connect(deposit, &QCheckBox::toggled, this, [this](bool on) {
    m_depositEnabled = on;
    // The flag changes at once, so a save sees it, while the redraw that shows or hides the two
    // amounts waits until this check box has finished its own signal.
    QTimer::singleShot(0, this, [this] { render(); });
  });
  if (m_depositEnabled) {
    pair(labelled("Order value threshold", "الحد الأدنى لقيمة الطلب", m_threshold), labelled("Deposit amount", "قيمة العربون", m_amount));
  }
  QCheckBox* autoAccept =
      toggle("Auto accept orders after printing", "قبول الطلب تلقائيًا بعد الطباعة", m_autoAccept, "sellerProfileAutoAccept");
  // No other field depends on this switch, so storing the flag is enough and the form is not
  // rebuilt.
  connect(autoAccept, &QCheckBox::toggled, this, [this](bool on) { m_autoAccept = on; });

  const bool approved = m_profile->isActive;
  // Green marks an active account and orange one still under review. The tone is used faintly for
  // the fill and more strongly for the border, and the darker ink keeps the text readable on it.
  const QColor tone = approved ? QColor(0x2E, 0x7D, 0x32) : QColor(0xEF, 0x6C, 0x00);
  const QColor ink = approved ? QColor(0x1B, 0x5E, 0x20) : QColor(0xE6, 0x51, 0x00);
  auto* status = new QLabel(approved ? text("Account status: approved", "حالة الحساب: معتمد")
                                     : text("Account status: pending review", "حالة الحساب: قيد المراجعة"),
                            card);
  status->setObjectName(QStringLiteral("sellerProfileStatus"));
  KivoLook look;
  look.role = KivoRole::pill;
  look.tint = KivoColor::fixed(tone).at(0.12);
  look.ink = KivoColor::fixed(ink);
  look.side = KivoColor::fixed(tone).at(0.35);
  look.shape = KivoShape{.radius = 999, .padding = QMargins(12, 6, 12, 6), .weight = 800};
  setLook(status, look);
  // The alignment keeps the pill at its natural width on the reading side; without it the column
  // would stretch it across the card.
  column->addWidget(status, 0, Qt::AlignLeading);

  column->addWidget(labelled("Address line 1", "العنوان 1", m_line1));
  column->addWidget(labelled("Address line 2 (optional)", "العنوان 2 (اختياري)", m_line2));
  pair(labelled("City", "المدينة", m_city), labelled("Region", "المنطقة", m_region));
  column->addWidget(labelled("Country", "الدولة", m_country));

  auto* location = new KivoFlowLayout(nullptr, 10);
  auto* current = new QPushButton(iconFor(QStringLiteral("my_location"), 18, KivoColor::primary()),
                                  text("Use current location", "تحديث موقع المحل"), card);
  current->setObjectName(QStringLiteral("sellerProfileCurrentLocation"));
  setRole(current, KivoRole::outlinedButton);
  current->setEnabled(!m_locating && !m_saving);
  if (m_locating) {
    current->setIcon(QIcon());
    showSellerButtonSpinner(current, KivoColor::primary(), 16);
  }
  // Locating renders straight away to show the spinner, which replaces this button, so the start
  // is put off until the click is done.
  connect(current, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(useCurrentLocation()); }); });
  location->addWidget(current);
  auto* map = new QPushButton(iconFor(QStringLiteral("map"), 18, KivoColor::primary()), text("Pick from map", "اختيار من الخريطة"), card);
  map->setObjectName(QStringLiteral("sellerProfilePickOnMap"));
  setRole(map, KivoRole::outlinedButton);
  map->setEnabled(!m_saving);
  connect(map, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(pickLocationFromMap()); }); });
  location->addWidget(map);
  const QString coords = formatStoreCoords(m_latitude, m_longitude);
  if (!coords.isEmpty()) {
    // The coordinates are isolated as left-to-right text, so an Arabic line does not reorder the
    // two numbers and the comma.
    auto* label = profileLabel(isolateLeftToRight(coords), KivoRole::mutedText, card);
    label->setObjectName(QStringLiteral("sellerProfileCoords"));
    location->addWidget(label);
    location->setAlignment(label, Qt::AlignVCenter);  // on the buttons' middle, not at their top
  }
  column->addLayout(location);
  return card;
}

// Draws one box per document, in the order of the profile. The caller leaves the card out when
// there are none.
QWidget* SellerProfileScreen::buildDocuments(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerProfileDocuments"), column, 20);
  column->addWidget(profileLabel(text("Documents", "المستندات"), KivoRole::strongText, card, 800));
  auto* grid = new QWidget(card);
  auto* layout = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(980, {1, 1}), 12, 12, 12, grid);
  layout->setContentsMargins(0, 0, 0, 0);
  for (const SellerMeDocument& document : m_profile->documents) {
    auto* item = new QFrame(grid);
    item->setObjectName(QStringLiteral("sellerProfileDocument"));
    setRole(item, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
    auto* itemColumn = new QVBoxLayout(item);
    itemColumn->setContentsMargins(12, 10, 12, 10);
    auto* top = new QHBoxLayout;
    // The type is limited to one line and takes the spare width, so a long name is cut short and
    // the status badge keeps its place.
    auto* type = new ClampedTextLabel(document.docType, 1, item);
    top->addWidget(type, 1);
    const ProfileBadgeColors colors = profileDocumentStatusColors(document.status);
    // The badge prints the status as stored; only the choice of colours ignores case and outer
    // spaces.
    QLabel* badge = statusBadge(colors.background, colors.foreground, document.status, item);
    badge->setObjectName(QStringLiteral("sellerProfileDocumentStatus"));
    top->addWidget(badge);
    itemColumn->addLayout(top);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(new KivoIconLabel(QStringLiteral("badge"), 18, KivoColor::mutedText(), item), 0, Qt::AlignTop);
    auto* number = new ClampedTextLabel(text("Number", "الرقم") + QStringLiteral(": ") + document.docNumber, 2, item);
    numberRow->addWidget(number, 1);
    itemColumn->addLayout(numberRow);
    layout->addWidget(item);
  }
  column->addWidget(grid);
  return card;
}

}  // namespace kivo
