/*
 * Runs the captain application form, from filling it in to sending it, and swaps it for a closing
 * face when the application is sent or registration is closed. The slots, dates, choices and flags
 * in the screen's members are the source of truth: handlers change them and then call render(),
 * which redraws the widgets from them. The text fields are the exception, as they hold their own
 * input until submit() reads them. The widgets are built once in the constructor, while the
 * service status and an earlier application are fetched at the first show. The requests and
 * pickers are coroutines that may outlive the screen, so each checks a QPointer after waiting and
 * before touching a member.
 */
#include "features/rides/presentation/screens/register_captain_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/platform/date_time_picker.h"
#include "core/platform/image_picker.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_role.h"
#include "core/ui/layout_builder.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/presentation/screens/register_form_field.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"
#include "features/rides/domain/captain_state.h"
#include "features/rides/presentation/ride_failure_text.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The thumbnail box is 64 pixels and the tile 56, so a tile sits in its box with a margin of (64 -
// 56) / 2 = 4 pixels on each side.
constexpr int kCaptainThumbSize = 64;
constexpr int kCaptainTileSize = 56;
// Green marks a card that has an image, dark green the accepted terms, orange the message about
// missing items, amber the one about unaccepted terms, and red the remove icon.
const QColor kCaptainGreen(0x2E, 0x7D, 0x32);
const QColor kCaptainDarkGreen(0x1B, 0x5E, 0x20);
const QColor kCaptainOrange(0xE6, 0x51, 0x00);
const QColor kCaptainAmber(0xB2, 0x6A, 0x00);
const QColor kCaptainRed(0xD3, 0x2F, 0x2F);

// One document of the application: its card, where the earlier application keeps it, and how it
// is uploaded, sent and named when missing.
struct CaptainDocumentSpec {
  // Also the stem of the card's button names: "captainPersonalPhoto" gives
  // "captainPersonalPhotoPick" and "captainPersonalPhotoRemove". Changing it renames all three
  // objects.
  const char* objectName;
  const char* icon;
  const char* titleEn;
  const char* titleAr;
  const char* hintEn;
  const char* hintAr;
  // Key in the earlier application's record under which applyProfile() looks for the address of
  // the picture already on file.
  const char* onFileKey;
  // Start of the name given to a picked picture; the clock's milliseconds and ".jpg" follow, as in
  // "nid_front_1700000000000.jpg".
  const char* filePrefix;
  // Category passed along with the upload. It is not unique to a slot: both sides of the national
  // ID use "general" and both licences use "license", so it cannot serve to tell slots apart.
  const char* uploadType;
  // Upload name used only when a slot has bytes but no file name of its own.
  const char* fallbackName;
  // Name listed in the message about missing items. It has no English counterpart because that
  // message is Arabic in both languages.
  const char* missingName;
};

// The row number is the slot number everywhere: it indexes m_slots and m_cards and is cast to
// CaptainDocument in setCaptainImage(). Rows must therefore stay in the order of that enum, or a
// picture would be sent under another document's field. A row left out would also compile, leaving
// null pointers in the last entry.
const CaptainDocumentSpec kCaptainDocuments[kCaptainDocumentCount] = {
    {"captainPersonalPhoto", "account_circle", "Personal Photo *", "الصورة الشخصية للكابتن *",
     "Clear face photo with good lighting", "صورة واضحة للوجه بخلفية مناسبة", "personal_photo_url", "personal_",
     "personal", "personal.jpg", "الصورة الشخصية"},
    {"captainNationalIdFront", "badge", "National ID (Front) *", "صورة البطاقة (الأمام) *", "Front of National ID",
     "صورة واضحة للوجه الأمامي للبطاقة القومية", "national_id_front_image_url", "nid_front_", "general", "nid_front.jpg",
     "وجه البطاقة القومية"},
    {"captainNationalIdBack", "badge", "National ID (Back) *", "صورة البطاقة (الخلف) *", "Back of National ID",
     "صورة واضحة للوجه الخلفي للبطاقة القومية", "national_id_back_image_url", "nid_back_", "general", "nid_back.jpg",
     "ظهر البطاقة القومية"},
    {"captainDrivingLicence", "card_membership", "Driving License *", "صورة رخصة القيادة *", "Valid driving license photo",
     "صورة سارية لرخصة القيادة الشخصية", "driver_license_image_url", "license_", "license", "license.jpg",
     "صورة رخصة القيادة"},
    {"captainVehicleLicence", "description", "Vehicle License *", "صورة رخصة المركبة *", "Valid vehicle registration card",
     "صورة سارية لرخصة تسيير المركبة", "vehicle_license_image_url", "vlicense_", "license", "vehicle_license.jpg",
     "صورة رخصة المركبة"},
    {"captainVehiclePhoto", "directions_car", "Vehicle Photo *", "صورة المركبة / السيارة *",
     "Clear vehicle photo showing model & plate", "صورة واضحة للمركبة تُظهر الموديل واللوحة", "vehicle_image_url",
     "vehicle_", "vehicle", "vehicle.jpg", "صورة المركبة"},
};

// A vehicle type on offer. The key is what the application sends and what an earlier record is
// compared with, so it must not be translated or reworded like the two labels.
struct CaptainVehicleSpec {
  const char* key;
  const char* icon;
  const char* english;
  const char* arabic;
};

// Adding a row is enough to get another chip and to have that key accepted from an earlier
// application, since buildForm() and applyProfile() both loop over this table.
const CaptainVehicleSpec kCaptainVehicles[] = {
    {"private_car", "directions_car", "Private Car", "ملاكي"},
    {"scooter", "two_wheeler", "Scooter", "سكوتر"},
    {"freight_truck", "local_shipping", "Freight Truck", "نقل وشحن"},
};

// Both texts are decoded as UTF-8, which the Arabic literals need; a Latin-1 conversion would turn
// each of their letters into two wrong characters.
QString captainText(bool arabic, const char* english, const char* arabicText) {
  return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
}

// The uploaded path of a document into the application's key for it.
void setCaptainImage(CaptainApplication& application, int slot, const QString& path) {
  // There is no default case, so a slot number without a matching enumerator changes nothing, and
  // a compiler that checks enum switches can point out a newly added document.
  switch (static_cast<CaptainDocument>(slot)) {
    case CaptainDocument::personalPhoto: application.personalPhoto = path; break;
    case CaptainDocument::nationalIdFront: application.nationalIdFrontImage = path; break;
    case CaptainDocument::nationalIdBack: application.nationalIdBackImage = path; break;
    case CaptainDocument::drivingLicence: application.driverLicenseImage = path; break;
    case CaptainDocument::vehicleLicence: application.vehicleLicenseImage = path; break;
    case CaptainDocument::vehiclePhoto: application.vehicleImage = path; break;
  }
}

// A value of the earlier application as text: none when absent, null or empty.
std::optional<QString> captainRecordText(const Json& record, const char* key) {
  const Json* value = json::find(record, key);
  if (!value) return std::nullopt;
  const QString text = json::toText(*value);
  // Empty text becomes nullopt so that callers can test once and leave a field as it is, instead
  // of blanking it with a value the record does not really have.
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A square `size` picture of `image`, cut to fill it, with rounded corners.
QPixmap captainThumbnail(const QImage& image, int size, qreal ratio) {
  // The pixmap is allocated in device pixels but painted in logical ones: for size 64 at ratio 2
  // it has 128 x 128 pixels, while the painter still works in a 64 x 64 square. Without the ratio
  // the picture would look blurred on dense displays.
  QPixmap pixmap(QSize(size, size) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  // A new pixmap's content is undefined, and the area outside the rounded corners is never
  // painted, so it has to be cleared to transparent first.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, size, size), 10, 10);
  painter.setClipPath(clip);
  // Expanding keeps the proportions and makes the shorter side fit exactly, leaving the longer one
  // to overflow. At size 64 and ratio 2, a 1200 x 800 picture becomes 192 x 128 device pixels.
  const QImage scaled = image.scaled(QSize(size, size) * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  // Half of the overflow in logical pixels, so that equal parts are cut on both sides. The 192 x
  // 128 example is 96 x 64 logical, which gives an offset of 16 across and 0 down; it is drawn
  // from x = -16 and the clip removes the rest.
  const QPointF offset((scaled.width() / ratio - size) / 2, (scaled.height() / ratio - size) / 2);
  painter.drawImage(QRectF(-offset.x(), -offset.y(), scaled.width() / ratio, scaled.height() / ratio), scaled);
  return pixmap;
}

// A 56 x 56 tile centred in the thumbnail's box with one icon.
QWidget* captainTile(const QString& icon, const KivoColor& fill, const KivoColor& ink) {
  // The box is created without a parent. The caller has to hand it to a layout or another widget,
  // which then owns it together with the tile and icon inside.
  auto* box = new QWidget;
  box->setFixedSize(kCaptainThumbSize, kCaptainThumbSize);
  auto* tile = new QFrame(box);
  tile->setGeometry((kCaptainThumbSize - kCaptainTileSize) / 2, (kCaptainThumbSize - kCaptainTileSize) / 2,
                    kCaptainTileSize, kCaptainTileSize);
  setRole(tile, KivoRole::tintedBox, fill, {.radius = 12});
  auto* mark = new KivoIconLabel(icon, 28, ink, tile);
  mark->setGeometry(0, 0, kCaptainTileSize, kCaptainTileSize);
  mark->setAlignment(Qt::AlignCenter);
  return box;
}

// Every label made here wraps, so long Arabic or English texts grow in height instead of widening
// the form. It has no parent until a layout takes it in.
QLabel* captainLabel(KivoRole role, KivoShape shape = {}) {
  auto* label = new QLabel;
  label->setWordWrap(true);
  setRole(label, role, std::nullopt, shape);
  return label;
}

}  // namespace

// ---- The vehicle chip -------------------------------------------------------------------------

// One vehicle type to choose: its icon and label, white on the primary colour when chosen. A
// press always chooses it, also when it is chosen already.
class RegisterCaptainScreen::VehicleChip final : public QPushButton {
public:
  VehicleChip(const CaptainVehicleSpec& spec, QWidget* parent) : QPushButton(parent), m_spec(spec) {
    // The key is part of the object name, for example "captainVehicle_scooter", which keeps the
    // chips distinguishable whatever language their text is in.
    setObjectName(QStringLiteral("captainVehicle_") + QString::fromLatin1(spec.key));
    setRole(this, KivoRole::chip, std::nullopt, {.padding = QMargins(14, 8, 16, 8), .weight = 700});
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(20, 20));
  }
  QString key() const { return QString::fromLatin1(m_spec.key); }
  // Sets everything that depends on the choice or the language. The icon is made anew each time
  // because its colour is drawn into it: it must match the text on the primary fill when chosen
  // and on the surface when not.
  void present(bool selected, bool arabic) {
    setText(captainText(arabic, m_spec.english, m_spec.arabic));
    setSelected(this, selected);
    setIcon(iconFor(QString::fromLatin1(m_spec.icon), 20,
                    selected ? KivoColor::onPrimaryFill() : KivoColor::onSurface()));
  }

private:
  // A reference and not a copy, so the spec must outlive the chip. The rows of kCaptainVehicles
  // do, as they last as long as the program.
  const CaptainVehicleSpec& m_spec;
};

// ---- The document card ------------------------------------------------------------------------

// One document slot in a row: the thumbnail (the chosen picture, the one on file, or the slot's
// icon), the title with a check mark once it has an image, the hint or the chosen note, and
// choosing or removing at the end. Tinted green while it has an image.
class RegisterCaptainScreen::ImageUploadCard final : public QFrame {
public:
  ImageUploadCard(const CaptainDocumentSpec& spec, QString apiBase, QWidget* parent)
      : QFrame(parent), m_spec(spec), m_apiBase(std::move(apiBase)) {
    setObjectName(QString::fromLatin1(spec.objectName));
    m_thumb = new QWidget;
    m_thumb->setFixedSize(kCaptainThumbSize, kCaptainThumbSize);
    // This layout holds exactly one widget, the current picture, which present() takes out and
    // replaces whenever the slot's content changes.
    auto* thumbLayout = new QVBoxLayout(m_thumb);
    thumbLayout->setContentsMargins(0, 0, 0, 0);
    m_title = captainLabel(KivoRole::strongText, {.weight = 700, .pixelSize = 14});
    m_check = new KivoIconLabel(QStringLiteral("check_circle"), 18, KivoColor::fixed(kCaptainGreen));
    m_hint = captainLabel(KivoRole::mutedText, {.pixelSize = 12});
    m_pick = new QPushButton;
    m_pick->setObjectName(objectName() + QStringLiteral("Pick"));
    setRole(m_pick, KivoRole::tonalButton, std::nullopt, {.padding = QMargins(12, 6, 14, 6)});
    m_pick->setIcon(iconFor(QStringLiteral("upload"), 18, KivoColor::primaryText()));
    m_remove = new QToolButton;
    m_remove->setObjectName(objectName() + QStringLiteral("Remove"));
    m_remove->setIcon(iconFor(QStringLiteral("delete"), 22, KivoColor::fixed(kCaptainRed)));
    m_remove->setIconSize(QSize(22, 22));
    using namespace ui;
    // Both the pick and the remove button are placed in the row, and present() shows just one of
    // them. Hidden widgets take no room in a layout, so the visible one always sits at the end.
    Row{margins(12, 10, 12, 10), spacing(12), Widget(m_thumb).align(Qt::AlignVCenter),
        Column{spacing(3), Row{spacing(6), Widget(m_title), Widget(m_check), Stretch()}, Widget(m_hint)}.stretch(1),
        Widget(m_pick).align(Qt::AlignVCenter), Widget(m_remove).align(Qt::AlignVCenter)}
        .attachTo(this);
  }

  QPushButton* pickButton() const { return m_pick; }
  QToolButton* removeButton() const { return m_remove; }

  // Brings the card in line with its slot. It runs for every card on each render(), including
  // renders caused by an unrelated field, so the cheap properties are simply set again while the
  // picture is guarded further down.
  void present(const DocumentSlot& slot, bool arabic) {
    const bool has = slot.hasImage();
    m_title->setText(captainText(arabic, m_spec.titleEn, m_spec.titleAr));
    m_hint->setText(has ? QStringLiteral("تم اختيار الصورة بنجاح") : captainText(arabic, m_spec.hintEn, m_spec.hintAr));
    m_pick->setText(QStringLiteral("اختيار"));
    m_remove->setToolTip(QStringLiteral("حذف الصورة"));
    m_check->setVisible(has);
    m_pick->setVisible(!has);
    m_remove->setVisible(has);
    setLook(this, {.role = KivoRole::tintedBox,
                   .tint = has ? KivoColor::fixed(kCaptainGreen).at(0.08) : KivoColor::softSurface(),
                   .side = has ? KivoColor::fixed(kCaptainGreen).at(0.45) : KivoColor::border(),
                   .shape = {.radius = 14}});
    // The thumbnail is made again only when what it shows changes.
    const QString shown = !slot.bytes.isEmpty() ? QStringLiteral("bytes:") + slot.fileName
                          : has                 ? QStringLiteral("file:") + *slot.onFile
                                                : QStringLiteral("none");
    // The key names the source of the picture: "bytes:" with the file name, "file:" with the
    // address, or "none". Picking again yields a new key because the file name carries the time in
    // milliseconds. Without this early return, every render would decode the picture and create
    // the network image again. Nothing has been shown before the first call, so that one always
    // goes through.
    if (shown == m_shown) return;
    m_shown = shown;
    QLayout* layout = m_thumb->layout();
    // takeAt() hands the item over to the caller, and deleting a layout item does not delete its
    // widget, so both are deleted here. Leaving the widget would keep the old picture as a child
    // of the thumbnail, beneath or above the new one.
    while (QLayoutItem* item = layout->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    QWidget* picture = nullptr;
    // A freshly chosen picture comes before the one on file, since a slot may hold both:
    // pickImage() leaves onFile as it was. In the next branch onFile is certain to have a value,
    // because hasImage() is true and there are no bytes.
    if (!slot.bytes.isEmpty()) {
      auto* label = new QLabel;
      label->setObjectName(QStringLiteral("captainThumbChosen"));
      label->setPixmap(captainThumbnail(QImage::fromData(slot.bytes), kCaptainThumbSize, devicePixelRatioF()));
      picture = label;
    } else if (has) {
      // Until it loads, and when it cannot, the verified tile stands in: the slot still counts.
      QWidget* verified = captainTile(QStringLiteral("verified"), KivoColor::fixed(kCaptainGreen),
                                      KivoColor::fixed(Qt::white));
      auto* image = new KivoNetworkImage(resolvePublicImageUrl(*slot.onFile, m_apiBase), verified,
                                         {.width = kCaptainThumbSize, .height = kCaptainThumbSize});
      image->setObjectName(QStringLiteral("captainThumbOnFile"));
      picture = image;
    } else {
      picture = captainTile(QString::fromLatin1(m_spec.icon), KivoColor::mutedText().at(0.14), KivoColor::mutedText());
      picture->setObjectName(QStringLiteral("captainThumbEmpty"));
    }
    picture->setFixedSize(kCaptainThumbSize, kCaptainThumbSize);
    layout->addWidget(picture);
  }

private:
  const CaptainDocumentSpec& m_spec;
  QString m_apiBase;
  // Key of the picture now in the thumbnail, compared by present() to decide whether it has to be
  // rebuilt.
  QString m_shown;
  QWidget* m_thumb;
  QLabel* m_title;
  KivoIconLabel* m_check;
  QLabel* m_hint;
  QPushButton* m_pick;
  QToolButton* m_remove;
};

// ---- The screen -------------------------------------------------------------------------------

bool RegisterCaptainScreen::DocumentSlot::hasImage() const {
  // An address made up only of spaces does not count as an image, so such a slot still shows as
  // empty and is still listed as missing on submit.
  return !bytes.isEmpty() || (onFile && !onFile->trimmed().isEmpty());
}

// The order matters: buildForm() creates the widgets that applyTexts() and render() use without
// null checks, so it has to run before the settings signal is connected and before the first texts
// are set. No request is made here; that waits for showEvent().
RegisterCaptainScreen::RegisterCaptainScreen(RegisterCaptainScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("registerCaptainScreen"));
  m_faces = new QStackedWidget(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(m_faces);
  buildForm();
  if (m_deps.settings) {
    // Passing this as the context ends the connection with the screen, so settings that outlive it
    // cannot call into a destroyed widget.
    connect(m_deps.settings, &KivoSettingsController::changed, this, [this] {
      prefillPlace();
      render();
    });
  }
  applyTexts();
}

RegisterCaptainScreen::~RegisterCaptainScreen() = default;

bool RegisterCaptainScreen::arabic() const { return prefersArabic(this); }

RegisterCaptainScreen::Face RegisterCaptainScreen::face() const {
  // Submitted comes before closed, the same precedence render() uses to choose the visible widget.
  // The two have to agree, or the reported face would differ from the one on display.
  if (m_submitted) return Face::submitted;
  if (m_closed) return Face::closed;
  return Face::form;
}

QString RegisterCaptainScreen::termsText() const {
  // The service's own terms are used once they have been loaded; until then, and when the status
  // request fails, the built-in Arabic ones are shown.
  return m_serviceTerms.value_or(RideServiceStatus::defaultCaptainTermsAr());
}

bool RegisterCaptainScreen::hasImage(CaptainDocument document) const {
  return m_slots[static_cast<int>(document)].hasImage();
}

std::optional<QString> RegisterCaptainScreen::fmtDate(const std::optional<QDate>& date) {
  // The result is nullopt for a missing or invalid date, which lets render() fall back to the
  // button's caption with value_or().
  if (!date || !date->isValid()) return std::nullopt;
  // Month and day are padded to two digits, so 5 March 2027 becomes "2027-03-05". The same text is
  // shown on the date buttons and sent with the application, so it does not follow the user's
  // locale.
  return QStringLiteral("%1-%2-%3")
      .arg(date->year())
      .arg(date->month(), 2, 10, QLatin1Char('0'))
      .arg(date->day(), 2, 10, QLatin1Char('0'));
}

void RegisterCaptainScreen::buildForm() {
  using namespace ui;
  // A face's title bar.
  const auto titleBar = [this](QLabel*& title) {
    title = captainLabel(KivoRole::strongText, {.weight = 800, .pixelSize = 20});
    m_faceTitles.append(title);
    return title;
  };

  // The form.
  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("captainFormColumn"));
  column->setMaximumWidth(760);
  m_banner = new QFrame;
  m_banner->setObjectName(QStringLiteral("captainRejectionBanner"));
  setLook(m_banner, {.role = KivoRole::tintedBox, .tint = KivoColor::error().at(0.10), .side = KivoColor::error().at(0.45),
                     .shape = {.radius = 12}});
  m_bannerText = captainLabel(KivoRole::errorText, {.weight = 600});
  m_bannerText->setObjectName(QStringLiteral("captainRejectionText"));
  Row{margins(12), spacing(10), Icon(QStringLiteral("info"), 22).color(KivoColor::error()).align(Qt::AlignTop),
      Widget(m_bannerText).stretch(1)}
      .attachTo(m_banner);

  auto* header = new QFrame;
  setRole(header, KivoRole::tintedBox, std::nullopt, {.radius = 16});
  m_headerTitle = captainLabel(KivoRole::primaryText, {.weight = 800, .pixelSize = 17});
  m_headerText = captainLabel(KivoRole::mutedText, {.pixelSize = 13});
  Row{margins(16), spacing(14), Icon(QStringLiteral("local_taxi"), 40).color(KivoColor::primaryText()),
      Column{spacing(4), Widget(m_headerTitle), Widget(m_headerText)}.stretch(1)}
      .attachTo(header);

  m_vehicleHeading = captainLabel(KivoRole::strongText, {.weight = 700, .pixelSize = 15});
  auto* chips = new QWidget;
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(8);
  for (const CaptainVehicleSpec& spec : kCaptainVehicles) {
    auto* chip = new VehicleChip(spec, chips);
    // The chip only records its key, and the repaint comes from render(), which passes over all
    // chips. That is how the previously chosen chip loses its selection without the chips knowing
    // of each other.
    connect(chip, &QPushButton::clicked, this, [this, chip] {
      m_vehicleType = chip->key();
      render();
    });
    m_chips.append(chip);
    chipRow->addWidget(chip);
  }
  chipRow->addStretch(1);

  const auto field = [](const char* name) { return new RegisterFormField(QString::fromLatin1(name), RegisterFormField::Kind::text); };
  m_model = field("captainVehicleModel");
  m_year = field("captainModelYear");
  // Input hints only suggest a keyboard to the platform and do not restrict what is typed, so the
  // rules in validateFields() are still needed.
  m_year->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
  m_color = field("captainVehicleColor");
  m_plate = field("captainPlateNumber");
  m_nationalId = field("captainNationalId");
  m_nationalId->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
  m_phone = field("captainPhone");
  m_phone->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  m_governorate = field("captainGovernorate");
  m_city = field("captainCity");

  // Makes one of the two expiry buttons. The flag is captured by value because it is read at the
  // click, long after this call has returned; it tells pickExpiry() which of the two dates to set.
  const auto dateButton = [this](const char* name, bool driving) {
    auto* button = new QPushButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(48);
    setRole(button, KivoRole::outlinedButton);
    button->setIcon(iconFor(QStringLiteral("event"), 20, KivoColor::primaryText()));
    connect(button, &QPushButton::clicked, this, [this, driving] { pickExpiry(driving); });
    return button;
  };
  m_drivingExpiryButton = dateButton("captainDrivingLicenceExpiry", true);
  m_vehicleExpiryButton = dateButton("captainVehicleLicenceExpiry", false);

  m_documentsHeading = captainLabel(KivoRole::strongText, {.weight = 700, .pixelSize = 15});
  m_documentsText = captainLabel(KivoRole::mutedText, {.pixelSize = 12});
  auto* cards = new QWidget;
  auto* cardColumn = new QVBoxLayout(cards);
  cardColumn->setContentsMargins(0, 0, 0, 0);
  cardColumn->setSpacing(10);
  for (int slot = 0; slot < kCaptainDocumentCount; ++slot) {
    auto* card = new ImageUploadCard(kCaptainDocuments[slot], m_deps.apiBase, cards);
    // The slot is captured by value: the loop variable is gone by the time of the click, and each
    // card needs its own number.
    connect(card->pickButton(), &QPushButton::clicked, this, [this, slot] { pickImage(slot); });
    connect(card->removeButton(), &QToolButton::clicked, this, [this, slot] { removeImage(slot); });
    m_cards.append(card);
    cardColumn->addWidget(card);
  }

  auto* termsBox = new QFrame;
  termsBox->setObjectName(QStringLiteral("captainTermsBox"));
  setRole(termsBox, KivoRole::card);
  m_termsTitle = captainLabel(KivoRole::strongText, {.weight = 700, .pixelSize = 14});
  m_terms = new QPlainTextEdit;
  m_terms->setObjectName(QStringLiteral("captainTerms"));
  m_terms->setReadOnly(true);
  m_terms->setMaximumHeight(140);
  // The terms are Arabic in both languages.
  m_terms->setLayoutDirection(Qt::RightToLeft);
  m_agree = new QCheckBox;
  m_agree->setObjectName(QStringLiteral("captainAgree"));
  // Also runs when render() sets the box itself. That does not loop, because render() changes the
  // box only if it differs from m_termsAccepted, which by then holds the same value.
  connect(m_agree, &QCheckBox::toggled, this, [this](bool on) {
    m_termsAccepted = on;
    render();
  });
  Column{margins(14), spacing(10),
         Row{spacing(8), Icon(QStringLiteral("gavel"), 20).color(KivoColor::primaryText()), Widget(m_termsTitle).stretch(1)},
         Widget(m_terms), Widget(m_agree)}
      .attachTo(termsBox);

  m_submit = new QPushButton;
  m_submit->setObjectName(QStringLiteral("captainSubmit"));
  m_submit->setMinimumHeight(52);
  m_submit->setMaximumHeight(52);
  m_submitSpinner = new KivoButtonSpinner(m_submit, 18, Qt::white);
  connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });

  const auto pair = [](QWidget* start, QWidget* end) {
    auto* row = new QWidget;
    Row{spacing(12), Widget(start).stretch(1), Widget(end).stretch(1)}.attachTo(row);
    return row;
  };
  QLabel* formTitle = nullptr;
  Column{margins(20, 16, 20, 28), spacing(14), Widget(titleBar(formTitle)), Widget(m_banner), Widget(header),
         Widget(m_vehicleHeading), Widget(chips), Widget(m_model), pair(m_year, m_color), Widget(m_plate),
         Widget(m_nationalId), Widget(m_phone), pair(m_governorate, m_city),
         pair(m_drivingExpiryButton, m_vehicleExpiryButton), Space(4), Widget(m_documentsHeading),
         Widget(m_documentsText), Widget(cards), Widget(termsBox), Widget(m_submit), Stretch()}
      .attachTo(column);
  // Can be copied only after the layout expression above, since titleBar() assigns formTitle while
  // that expression is evaluated.
  m_formTitle = formTitle;
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("captainFormScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the content follow the width of the view, so the labels wrap instead of being cut off;
  // there is no horizontal bar to reach a hidden part with.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* centred = new QWidget;
  // The high stretch gives the column nearly all the width until it reaches its 760 pixel maximum.
  // On a wider window the two outer stretches share what is left, which keeps the form centred.
  Row{Stretch(), Widget(column).stretch(100), Stretch()}.attachTo(centred);
  scroll->setWidget(centred);
  m_formFace = scroll;

  // The submitted and the closed faces: a title bar, then a large mark, a heading, a line and a
  // button in the middle.
  const auto endFace = [&](const char* name, const QString& mark, const KivoColor& markColor, QLabel*& title,
                           QLabel*& heading, QLabel*& text, QPushButton*& button) {
    auto* face = new QWidget;
    face->setObjectName(QString::fromLatin1(name));
    heading = captainLabel(KivoRole::strongText, {.weight = 800, .pixelSize = 22});
    heading->setAlignment(Qt::AlignCenter);
    text = captainLabel(KivoRole::mutedText, {.pixelSize = 14});
    text->setObjectName(QString::fromLatin1(name) + QStringLiteral("Text"));
    // Centred within the whole width: an aligned wrapping label would not get the height its
    // lines need.
    text->setAlignment(Qt::AlignCenter);
    button = new QPushButton;
    button->setMinimumHeight(48);
    button->setMinimumWidth(200);
    connect(button, &QPushButton::clicked, this, &RegisterCaptainScreen::leave);
    Column{margins(20, 16, 20, 28), spacing(16), Widget(titleBar(title)), Stretch(),
           Icon(mark, 96).color(markColor).align(Qt::AlignHCenter), Widget(heading), Widget(text),
           Space(8), Widget(button).align(Qt::AlignHCenter), Stretch(2)}
        .attachTo(face);
    return face;
  };
  QLabel* submittedBar = nullptr;
  QLabel* closedBar = nullptr;
  m_submittedFace = endFace("captainSubmittedFace", QStringLiteral("check_circle"), KivoColor::fixed(kCaptainGreen),
                            submittedBar, m_submittedTitle, m_submittedText, m_returnHome);
  m_returnHome->setObjectName(QStringLiteral("captainReturnHome"));
  m_closedFace = endFace("captainClosedFace", QStringLiteral("info"), KivoColor::fixed(QColor(0xFF, 0xA0, 0x00)),
                         closedBar, m_closedTitle, m_closedText, m_back);
  m_back->setObjectName(QStringLiteral("captainClosedBack"));
  m_faces->addWidget(m_formFace);
  m_faces->addWidget(m_submittedFace);
  m_faces->addWidget(m_closedFace);
}

void RegisterCaptainScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again each time the screen is hidden and shown. The flag keeps the requests
  // to one run, so an answer cannot overwrite what the user has entered since the first load.
  if (m_started) return;
  m_started = true;
  prefillPlace();
  render();
  loadInitialData();
}

void RegisterCaptainScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Qt sends this event when the widget's locale changes. applyTexts() then sets the fixed texts
  // again and ends in render() for those that depend on the state.
  if (event->type() == QEvent::LocaleChange) applyTexts();
}

void RegisterCaptainScreen::applyTexts() {
  const bool ar = arabic();
  const auto pick = [ar](const char* en, const char* arText) { return captainText(ar, en, arText); };
  // The form's title is in this list as well, so it first gets the general text and then its own
  // on the next line. Swapping the two would leave all faces with the same title.
  for (QLabel* title : m_faceTitles) title->setText(pick("Join as Captain", "انضم ككابتن"));
  m_formTitle->setText(pick("Join Kivo Captains", "انضم ككابتن في كيفو"));
  m_headerTitle->setText(pick("Drive & Earn with Kivo", "زوّد دخلك وانضم لأسطولنا"));
  m_headerText->setText(pick("Register your vehicle details to start accepting rides and freight",
                             "سجل بياناتك وسيتم تفعيل حسابك ككابتن لتوصيل المشاوير والبضائع"));
  m_vehicleHeading->setText(pick("Vehicle Type", "نوع المركبة"));
  m_model->setLabelAndHint(pick("Vehicle Model (e.g. Hyundai)", "موديل ونوع السيارة (مثال: هيونداي فيرنا)"), QString());
  m_year->setLabelAndHint(pick("Year", "سنة الصنع (مثال: 2020)"), QString());
  m_color->setLabelAndHint(pick("Color", "لون السيارة"), QString());
  m_plate->setLabelAndHint(pick("License Plate", "رقم اللوحة المعدنية"), QString());
  m_nationalId->setLabelAndHint(pick("National ID", "الرقم القومي (14 رقم)"), QString());
  m_phone->setLabelAndHint(pick("Phone Number (Required) *", "رقم الهاتف للتواصل وإرسال المشاوير (مطلوب) *"),
                           QStringLiteral("01xxxxxxxxx"));
  m_governorate->setLabelAndHint(pick("Governorate *", "المحافظة *"), QString());
  m_city->setLabelAndHint(pick("City *", "المدينة / المركز *"), QString());
  m_documentsHeading->setText(pick("Required Documents & Photos", "المستندات والصور المطلوبة"));
  m_documentsText->setText(pick("Please upload clear photos to expedite account verification",
                                "يرجى إرفاق صور واضحة لسرعة مراجعة وتفعيل الحساب"));
  m_termsTitle->setText(pick("Kivo Captain Terms & Conditions", "شروط وأحكام كباتن كيفو"));
  m_agree->setText(pick("I agree to the terms and conditions and commit to uphold them *",
                        "أوافق على الشروط والأحكام المذكورة أعلاه وأتعهد بالالتزام بها *"));
  m_submittedTitle->setText(pick("Application Submitted!", "تم استلام طلبك بنجاح!"));
  m_submittedText->setText(pick("Thank you for applying to Kivo fleet. Our team will review your application shortly.",
                                "شكراً لرغبتك بالانضمام لأسطول كباتن كيفو. سيقوم فريق الإدارة بمراجعة بياناتك والتواصل معك لتفعيل الحساب."));
  m_returnHome->setText(pick("Return Home", "العودة للرئيسية"));
  m_closedTitle->setText(pick("Registration Closed", "باب التسجيل مغلق حالياً"));
  m_closedText->setText(pick("Captain registration is currently closed. Please check back later.",
                             "عذراً، باب التسجيل لأسطول الكباتن الجدد غير متاح حالياً. يرجى المحاولة في وقت لاحق."));
  m_back->setText(pick("Back", "العودة"));
  render();
}

// Safe to call at any time after buildForm() and as often as needed: it derives the visible face,
// texts and enabled state from the members and starts no request. Code that changes one of those
// members has to call it for the change to show.
void RegisterCaptainScreen::render() {
  const bool ar = arabic();
  m_faces->setCurrentWidget(m_submitted ? m_submittedFace : m_closed ? m_closedFace : m_formFace);
  // The banner depends on the note and not on the status alone: a rejected application without a
  // note shows no banner.
  m_banner->setVisible(m_rejectionNote.has_value());
  if (m_rejectionNote) {
    m_bannerText->setText(ar ? QStringLiteral("سبب الرفض السابق: ") + *m_rejectionNote +
                                   QStringLiteral("\nيرجى تعديل البيانات/المستندات المطلوبة وإعادة الإرسال.")
                             : QStringLiteral("Previous rejection note: ") + *m_rejectionNote +
                                   QStringLiteral("\nPlease update the details and resubmit."));
  }
  for (VehicleChip* chip : m_chips) chip->present(chip->key() == m_vehicleType, ar);
  m_drivingExpiryButton->setText(
      fmtDate(m_drivingLicenceExpiry).value_or(captainText(ar, "Driver Lic. Expiry", "انتهاء رخصة القيادة")));
  m_vehicleExpiryButton->setText(
      fmtDate(m_vehicleLicenceExpiry).value_or(captainText(ar, "Vehicle Lic. Expiry", "انتهاء رخصة السيارة")));
  for (int slot = 0; slot < kCaptainDocumentCount; ++slot) m_cards[slot]->present(m_slots[slot], ar);
  // Compared first because setting the text again would reset the scroll position, throwing the
  // reader back to the top on each click elsewhere in the form.
  if (m_terms->toPlainText() != termsText()) m_terms->setPlainText(termsText());
  if (m_agree->isChecked() != m_termsAccepted) m_agree->setChecked(m_termsAccepted);
  setLook(m_agree, m_termsAccepted ? KivoLook{.role = KivoRole::tintedText, .tint = KivoColor::fixed(kCaptainDarkGreen)}
                                   : KivoLook{});
  // Disabling the button shows the state and stops further clicks, while submit() checks the same
  // flag itself for calls that do not come from the button.
  m_submit->setEnabled(!m_submitting);
  m_submit->setText(m_submitting ? QStringLiteral("جاري رفع الصور وتوثيق الطلب...")
                                 : captainText(ar, "Submit Application", "إرسال طلب الانضمام ككابتن"));
  m_submitSpinner->setRunning(m_submitting, QIcon());
}

void RegisterCaptainScreen::prefillPlace() {
  if (!m_deps.settings) return;
  const auto fill = [](RegisterFormField* field, const std::optional<QString>& value) {
    // Only an empty field is filled, since this runs again at every settings change. If the city
    // was prefilled as "Giza" and the settings later say "Cairo", the field keeps "Giza", just as
    // it keeps anything the user typed.
    if (field->text().isEmpty() && value && !value->isEmpty()) field->setText(*value);
  };
  fill(m_governorate, m_deps.settings->governorate());
  fill(m_city, m_deps.settings->city());
}

QCoro::Task<void> RegisterCaptainScreen::loadInitialData() {
  if (!m_deps.http) co_return;
  // Becomes null when the screen is destroyed, which may happen during either wait. The values
  // needed before then are copied to locals, so nothing is read from the members until the check.
  QPointer<RegisterCaptainScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  const std::optional<QString> city = m_deps.settings ? m_deps.settings->city() : std::nullopt;
  const std::optional<QString> governorate = m_deps.settings ? m_deps.settings->governorate() : std::nullopt;
  // Both asked at once; the profile's failure counts as no earlier application.
  RidesRepository repository(*http);
  // A QCoro task starts running when it is called, not when it is awaited. Creating both tasks
  // before the first co_await therefore lets the requests overlap, and the total wait is about
  // that of the slower one. The repository is a local of this coroutine and stays alive until both
  // are done.
  QCoro::Task<RideServiceStatus> statusRequest = repository.fetchServiceStatus(city, governorate);
  QCoro::Task<Json> profileRequest = repository.fetchCaptainProfile();
  std::optional<RideServiceStatus> status;
  try {
    status = co_await std::move(statusRequest);
  } catch (...) {
    // A missing status is not treated as closed: the form stays usable with the built-in terms.
    // The earlier application is applied only when a status has arrived and says that signup is
    // open.
    status.reset();
  }
  Json profile = Json::object();
  try {
    profile = co_await std::move(profileRequest);
  } catch (...) {
    profile = Json::object();
  }
  // Must come after both waits and before the first member is written.
  if (!self) co_return;
  m_loaded = true;
  if (status) {
    if (!status->captainSignupOpen) {
      m_closed = true;
    } else {
      m_serviceTerms = status->captainTermsAr;
      applyProfile(profile);
    }
  }
  // Rendering comes before the signal, so whoever listens to loadFinished finds the right face and
  // the filled fields.
  render();
  emit loadFinished();
}

void RegisterCaptainScreen::applyProfile(const Json& profile) {
  const Json* record = json::find(profile, "captain");
  // Without a "captain" object there is no earlier application, and the form keeps its defaults
  // and the prefilled place.
  if (!record || !record->is_object()) return;
  if (const auto type = captainRecordText(*record, "vehicle_type")) {
    for (const CaptainVehicleSpec& spec : kCaptainVehicles) {
      // The stored type is taken only if it equals a key on offer. An unknown one leaves the
      // current choice, as otherwise no chip would appear selected while the unknown value was
      // sent on submit.
      if (*type == QLatin1String(spec.key)) m_vehicleType = *type;
    }
  }
  // The phone is read from the profile itself, not from the captain record, and goes only into an
  // empty field.
  if (const auto phone = captainRecordText(profile, "phone"); phone && m_phone->text().isEmpty()) m_phone->setText(*phone);
  // Unlike the phone, these replace what the field holds. The record's governorate and city
  // thereby win over the ones prefilled from the settings; a value that is absent or empty leaves
  // the field alone.
  const std::pair<RegisterFormField*, const char*> fields[] = {
      {m_model, "vehicle_name"}, {m_year, "vehicle_model_year"}, {m_plate, "plate_number"}, {m_color, "vehicle_color"},
      {m_nationalId, "national_id"}, {m_governorate, "governorate"}, {m_city, "city"}};
  for (const auto& [field, key] : fields) {
    if (const auto value = captainRecordText(*record, key)) field->setText(*value);
  }
  const auto expiry = [record](const char* key) -> std::optional<QDate> {
    const Json* value = json::find(*record, key);
    const std::optional<QDateTime> parsed = value ? seller_json::parseDateTime(*value) : std::nullopt;
    // Only the day is kept, as the form neither shows nor sends a time. Text that cannot be parsed
    // counts as no date, so the date already held stays.
    return parsed ? std::optional<QDate>(parsed->date()) : std::nullopt;
  };
  if (const auto date = expiry("driver_license_expires_at")) m_drivingLicenceExpiry = date;
  if (const auto date = expiry("vehicle_license_expires_at")) m_vehicleLicenceExpiry = date;
  for (int slot = 0; slot < kCaptainDocumentCount; ++slot) {
    const QString address = json::readTrimmedText(*record, kCaptainDocuments[slot].onFileKey);
    // Only onFile is set here. A picture chosen while the request was under way keeps its bytes,
    // and those take precedence in the card and on submit.
    m_slots[slot].onFile = address.isEmpty() ? std::nullopt : std::optional<QString>(address);
  }
  if (json::readText(*record, "status") == QLatin1String("rejected")) {
    const QString note = json::readTrimmedText(*record, "admin_notes");
    m_rejectionNote = note.isEmpty() ? std::nullopt : std::optional<QString>(note);
  }
}

// Replaces the picture of one slot once a file has been chosen and read. Cancelling, a failing
// picker, or an unreadable or empty file all leave the slot as it was.
QCoro::Task<void> RegisterCaptainScreen::pickImage(int slot) {
  QPointer<RegisterCaptainScreen> self(this);
  ImagePickOptions options;
  options.quality = 80;
  // Only the width is limited, to 1200 pixels; the height gets Qt's largest widget size, which in
  // practice means no limit.
  options.maxSize = QSize(1200, QWIDGETSIZE_MAX);
  // The picker is the file-open dialog itself: a picker that fails counts as nothing chosen.
  QCoro::Task<std::optional<PickedImage>> picking = pickImageOrNone(this, options);
  const std::optional<PickedImage> picked = co_await std::move(picking);
  if (!self || !picked) co_return;
  const std::optional<QByteArray> read = readPickedPicture(this, picked->path);
  if (!read || read->isEmpty()) co_return;
  const QByteArray& bytes = *read;
  const TimeSource& clock = m_deps.time ? *m_deps.time : TimeSource::system();
  DocumentSlot& chosen = m_slots[slot];
  // The address on file is kept beside the new bytes, but no longer decides anything while the
  // bytes are there.
  chosen.bytes = bytes;
  chosen.fileName = QString::fromLatin1(kCaptainDocuments[slot].filePrefix) + QString::number(clock.nowMs()) +
                    QStringLiteral(".jpg");
  render();
}

void RegisterCaptainScreen::removeImage(int slot) {
  // Clears the chosen picture and the one on file together. A document from the earlier
  // application that is removed this way counts as missing until a new picture is chosen.
  m_slots[slot] = DocumentSlot{};
  render();
}

QCoro::Task<void> RegisterCaptainScreen::pickExpiry(bool drivingLicence) {
  QPointer<RegisterCaptainScreen> self(this);
  // The day is taken in local time, since an injected clock may report another zone: 23:30 UTC is
  // already the next day at UTC+2, and the picker should start from the day the user sees.
  const QDate today = (m_deps.time ? m_deps.time->now() : QDateTime::currentDateTime()).toLocalTime().date();
  // Both further dates are counted from the same today: 3650 days, roughly ten years, and 365 days
  // ahead.
  QCoro::Task<std::optional<QDate>> picking = pickDate(this, today, today.addDays(3650), today.addDays(365));
  const std::optional<QDate> day = co_await std::move(picking);
  if (!self || !day) co_return;
  (drivingLicence ? m_drivingLicenceExpiry : m_vehicleLicenceExpiry) = *day;
  render();
}

bool RegisterCaptainScreen::validateFields() {
  const QString required = QStringLiteral("مطلوب");
  bool valid = true;
  // Every field gets a result, an empty message when it passes, so errors of an earlier attempt
  // are replaced. No check stops at the first failure, which lets the user see all faulty fields
  // at once.
  const auto check = [&valid](RegisterFormField* field, const QString& message) {
    field->setError(message);
    if (!message.isEmpty()) valid = false;
  };
  for (RegisterFormField* field : {m_model, m_year, m_plate, m_governorate, m_city}) {
    check(field, field->text().trimmed().isEmpty() ? required : QString());
  }
  check(m_nationalId, m_nationalId->text().trimmed().size() < 10 ? QStringLiteral("يرجى إدخال الرقم القومي صحيحاً") : QString());
  // Trimmed before it is measured, so spaces cannot make up the length: "010123456 " counts as 9
  // characters and is refused, while 10 or more pass. Emptiness is tested first to give it its own
  // message.
  const QString phone = m_phone->text().trimmed();
  check(m_phone, phone.isEmpty()     ? captainText(arabic(), "Phone is required", "رقم الهاتف مطلوب للتواصل مع الكابتن")
                 : phone.size() < 10 ? captainText(arabic(), "Invalid phone", "يرجى إدخال رقم هاتف صحيح")
                                     : QString());
  return valid;
}

void RegisterCaptainScreen::showColouredSnack(const QString& message, const QColor& background, int seconds) {
  // The message on display is dismissed first, so repeated presses of the submit button show the
  // latest one instead of stacking them.
  if (KivoSnackBar* shown = KivoSnackBar::current(this)) shown->dismiss();
  new KivoSnackBar(window(), message, KivoSnackBar::Style{background, std::nullopt}, std::nullopt, {},
                   std::chrono::seconds(seconds), m_deps.time ? *m_deps.time : TimeSource::system());
}

// Checks in three stages, fields, then dates and pictures, then terms, and stops at the first
// stage that fails, so that at most one message bar appears. Only then does it upload the new
// pictures and send the application with their paths.
QCoro::Task<void> RegisterCaptainScreen::submit() {
  // Guards against a second application: the flag stays set across the waits below, during which
  // the event loop keeps delivering clicks.
  if (m_submitting || m_submitted) co_return;
  QPointer<RegisterCaptainScreen> self(this);
  if (!validateFields()) {
    emit submitFinished();
    co_return;
  }
  // Collected in full before anything is shown, so one message names every missing date and
  // document.
  QStringList missing;
  if (!m_drivingLicenceExpiry) missing << QStringLiteral("تاريخ انتهاء رخصة القيادة");
  if (!m_vehicleLicenceExpiry) missing << QStringLiteral("تاريخ انتهاء رخصة المركبة");
  for (int slot = 0; slot < kCaptainDocumentCount; ++slot) {
    // A picture on file is enough here, so someone applying again after a rejection need not
    // choose every document anew.
    if (!m_slots[slot].hasImage()) missing << QString::fromUtf8(kCaptainDocuments[slot].missingName);
  }
  if (!missing.isEmpty()) {
    showColouredSnack(QStringLiteral("يرجى استكمال: ") + missing.join(QStringLiteral("، ")), kCaptainOrange, 3);
    emit submitFinished();
    co_return;
  }
  if (!m_termsAccepted) {
    showColouredSnack(QStringLiteral("يرجى قراءة الشروط والأحكام والموافقة عليها أولاً"), kCaptainAmber, 4);
    emit submitFinished();
    co_return;
  }
  if (!m_deps.http) co_return;
  // Set before the first co_await, so no click can be handled between the checks and the flag.
  m_submitting = true;
  render();

  // Everything the request needs is taken now: closing the screen meanwhile does not stop it.
  KivoHttpClient* http = m_deps.http;
  CaptainApplication application;
  application.vehicleType = m_vehicleType;
  application.vehicleName = m_model->text().trimmed();
  application.vehicleModelYear = m_year->text().trimmed();
  application.plateNumber = m_plate->text().trimmed();
  application.nationalId = m_nationalId->text().trimmed();
  application.phone = m_phone->text().trimmed();
  // These three are optional in the application. Governorate and city have already passed
  // validateFields(), so in practice only the colour, which is not checked there, can end up as
  // nullopt.
  const auto unlessBlank = [](const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
  };
  application.vehicleColor = unlessBlank(m_color->text());
  application.governorate = unlessBlank(m_governorate->text());
  application.city = unlessBlank(m_city->text());
  application.driverLicenseExpiresAt = fmtDate(m_drivingLicenceExpiry);
  application.vehicleLicenseExpiresAt = fmtDate(m_vehicleLicenceExpiry);
  // Can be fixed to true because an unaccepted box has already returned above.
  application.termsAccepted = true;
  struct Upload {
    int slot;
    QByteArray bytes;
    QString fileName;
    QString type;
  };
  QList<Upload> uploads;
  for (int slot = 0; slot < kCaptainDocumentCount; ++slot) {
    const DocumentSlot& document = m_slots[slot];
    // Only newly chosen pictures are uploaded. For a slot that has just the picture on file, the
    // application's image field is not set here.
    if (document.bytes.isEmpty()) continue;
    const CaptainDocumentSpec& spec = kCaptainDocuments[slot];
    // The byte array is implicitly shared, so this costs no copy of the picture, and the upload
    // keeps its data even if the user removes or replaces the picture meanwhile.
    uploads.append({slot, document.bytes,
                    document.fileName.isEmpty() ? QString::fromLatin1(spec.fallbackName) : document.fileName,
                    QString::fromLatin1(spec.uploadType)});
  }

  // The exception is kept instead of being reported in the catch block, because showing it needs
  // the screen, and whether that still exists is checked only further down.
  std::exception_ptr failure;
  try {
    RidesRepository repository(*http);
    // Sent one after another, each path going into the application before the next upload starts.
    // A failure skips the remaining uploads and the registration. The slots keep their bytes, so a
    // retry sends all new pictures again.
    for (const Upload& upload : uploads) {
      QCoro::Task<QString> sending = repository.uploadCaptainImage(upload.bytes, upload.fileName, upload.type);
      const QString path = co_await std::move(sending);
      setCaptainImage(application, upload.slot, path);
    }
    QCoro::Task<void> registering = repository.registerAsCaptain(application);
    co_await std::move(registering);
  } catch (...) {
    failure = std::current_exception();
  }
  // Done before the check on the screen, as a successful application has to count even when the
  // user has left the page. It touches only the shared CaptainState, not the widget.
  if (!failure) {
    // A new application: the next captain check asks the service again, so a pending one counts.
    CaptainState::instance().forgetSettledUser();
  }
  if (!self) co_return;
  // Cleared on success and failure alike, since the spinner and the disabled button depend on it.
  // After a failure the form returns with its input intact and can be sent again.
  m_submitting = false;
  if (failure) {
    showKivoSnackBar(this, QStringLiteral("تعذر إرسال طلب الانضمام: ") + rideFailureText(failure), std::nullopt, {},
                     std::chrono::seconds(3), KivoSnackBarTone::error, m_deps.time ? *m_deps.time : TimeSource::system());
  } else {
    // Switches to the submitted face at the next render() and, through the check at the top, keeps
    // this screen from sending a second application.
    m_submitted = true;
  }
  render();
  emit submitFinished();
}

// Shared by the buttons of the submitted and the closed face, so both lead to the same
// destination.
void RegisterCaptainScreen::leave() { leavePage(this, QStringLiteral("/customer/home"), true); }

}  // namespace kivo
