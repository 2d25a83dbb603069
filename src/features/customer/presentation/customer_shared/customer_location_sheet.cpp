/*
 * Runs the delivery-location sheet in two phases: the constructor shows a spinner and queues
 * loadData(), which fetches the lists, works out a preselection and has buildBody() create the
 * real controls. Three coroutines, for the manual choice, a saved address and the device position,
 * write through setCustomerLocation(), bump the home refresh and end in confirm(), which closes
 * the sheet. The widget can be closed or destroyed while they wait, so they hold a QPointer to
 * themselves and test it before using members again. The refresh methods copy state into the
 * widgets and return early while those do not exist.
 */
#include "features/customer/presentation/customer_shared/customer_location_sheet.h"

#include "core/theme/kivo_role.h"

#include "features/customer/presentation/customer_shared/list_entry.h"

#include "core/errors/platform_exception.h"
#include "core/platform/geolocation.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/kivo_text_label.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/address_repository.h"
#include "features/customer/data/catalog_repository.h"
#include "features/customer/data/customer_page_refresh.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kivo {

namespace {

using namespace std::chrono_literals;

// The first three reach the error box by way of LocationSheetError; the last two are the idle and
// busy captions that refreshGps() switches between.
const QString kServiceOffText = QStringLiteral("خدمة تحديد الموقع (GPS) غير مفعلة في جهازك");
const QString kDeniedText = QStringLiteral("تم رفض إذن الوصول إلى الموقع");
const QString kDeniedForeverText = QStringLiteral("إذن الموقع مرفوض دائمًا، يرجى تفعيله من إعدادات الجهاز");
const QString kGpsLabel = QStringLiteral("استخدام موقعي الحالي (GPS)");
const QString kGpsBusyLabel = QStringLiteral("جاري تحديد موقعك...");

// A failure of the sheet's own with the text it shows.
class LocationSheetError : public std::runtime_error {
public:
  // toStdString() encodes as UTF-8 and sheetErrorText() decodes what() as UTF-8, so the Arabic
  // text survives the narrow string in between.
  explicit LocationSheetError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// Turns blank text into "no value", so callers need one test for both cases: "  " gives none, "
// Giza " gives "Giza".
std::optional<QString> sheetTrimmedOrNone(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// The failure's description with every "Exception:" taken out.
QString sheetErrorText(std::exception_ptr error) {
  QString text;
  try {
    // Rethrowing lets the handlers pick the text by type. The pointer must not be null; the
    // callers pass current_exception() from inside a catch block.
    std::rethrow_exception(error);
  } catch (const PlatformException& e) {
    // The platform's message is preferred, its code stands in when there is none.
    text = e.message().value_or(e.code());
  } catch (const std::exception& e) {
    text = QString::fromUtf8(e.what());
  } catch (...) {
    // Passes through the same cleaning as the rest, so the user reads "unknown".
    text = QStringLiteral("Exception: unknown");
  }
  return text.remove(QStringLiteral("Exception:")).trimmed();
}

}  // namespace

CustomerLocationSheet::CustomerLocationSheet(CustomerLocationSheetDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("customerLocationSheet"));
  setLayoutDirection(Qt::RightToLeft);
  setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  // Filled in here so that detectGpsLocation() can use both without a test of its own.
  if (!m_deps.geolocation) m_deps.geolocation = &Geolocation::instance();
  if (!m_deps.reverseLookup) m_deps.reverseLookup = defaultReverseGeocodingLookup();

  // At first this layout carries the spinner between two stretches; buildBody() empties it and
  // puts the scroll area in.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 6, 18, 18);
  m_spinner = new KivoSpinner(32, 3, KivoColor::primary());
  m_spinner->setObjectName(QStringLiteral("locationSheetSpinner"));
  layout->addStretch();
  layout->addWidget(m_spinner, 0, Qt::AlignCenter);
  layout->addStretch();
  // The lists load once the sheet is on screen.
  QTimer::singleShot(0, this, [this] { loadData(); });
}

CustomerLocationSheet::~CustomerLocationSheet() { m_closed = true; }

// Remembers the caller's window before presenting, because the confirmation has to appear there
// after the sheet has closed. It is held in a QPointer, so a window destroyed meanwhile reads as
// null.
QCoro::Task<void> CustomerLocationSheet::show(QWidget* context, CustomerLocationSheetDeps deps) {
  auto* sheet = new CustomerLocationSheet(std::move(deps));
  sheet->m_window = context ? context->window() : nullptr;
  // Named: gcc 12 destroys a braced temporary of a co_await expression twice.
  const KivoBottomSheetOptions options{.heightFraction = kHeightShare, .fixedHeight = false};
  co_await KivoBottomSheet::present(context, sheet, options);
}

QSize CustomerLocationSheet::sizeHint() const {
  // While the lists load there is no body, and the spinner's layout decides the size.
  const QSize own = QWidget::sizeHint();
  if (!m_body) return own;
  // A scroll area asks for a few lines only; the sheet wants room for what it scrolls.
  const QMargins margins = layout()->contentsMargins();
  // A body that wants 600 gives 624 with the margins of 6 above and 18 below.
  return {own.width(), m_body->sizeHint().height() + margins.top() + margins.bottom()};
}

// Tells the coroutines whether their result still matters. m_closed covers the time from the
// decision to close, visibility covers a dismissal that did not set the flag, and a widget outside
// a KivoBottomSheet counts as open until the flag is set.
bool CustomerLocationSheet::isOpen() const {
  if (m_closed) return false;
  const KivoBottomSheet* sheet = KivoBottomSheet::of(this);
  return !sheet || sheet->isVisible();
}

// The flag goes first, so slots of finished() and code run by accept() already find isOpen()
// false.
void CustomerLocationSheet::closeSheet() {
  m_closed = true;
  emit finished();
  if (KivoBottomSheet* sheet = KivoBottomSheet::of(this)) sheet->accept();
}

void CustomerLocationSheet::confirm(const QString& message) {
  // Looked up before closing, so the place of the snack bar does not depend on what accept() does
  // to this widget.
  QWidget* context = m_window ? m_window.data() : window();
  closeSheet();
  if (context) showKivoSnackBar(context, message, std::nullopt, {}, 3s, KivoSnackBarTone::success);
}

// Fetches governorates and saved addresses, preselects the stored city and replaces the spinner
// with the controls. Failed requests end as empty lists, not as an error text, so the sheet still
// opens.
QCoro::Task<void> CustomerLocationSheet::loadData() {
  QPointer<CustomerLocationSheet> self(this);
  if (!isOpen() || !m_deps.settings || !m_deps.http) co_return;
  const QString storedCity = m_deps.settings->city().value_or(QString()).trimmed();
  m_storedRegion = m_deps.settings->region().value_or(QString()).trimmed();
  std::vector<GovernorateItem> governorates;
  std::vector<CustomerAddress> addresses;
  try {
    CatalogRepository catalog(*m_deps.http);
    AddressRepository addressBook(*m_deps.http);
    // The repositories are passed by value and nothing is captured: parameters are kept in the
    // coroutine's frame, while captures would die with the lambda object. Catching inside keeps
    // one failed request from discarding the result of the other.
    auto loadGovernorates = [](CatalogRepository repository) -> QCoro::Task<std::vector<GovernorateItem>> {
      try {
        co_return co_await repository.fetchAllGovernorates();
      } catch (...) {
        co_return std::vector<GovernorateItem>{};
      }
    };
    auto loadAddresses = [](AddressRepository repository, bool signedIn) -> QCoro::Task<std::vector<CustomerAddress>> {
      // Without a signed-in customer no request is sent and the saved addresses section stays
      // away.
      if (!signedIn) co_return std::vector<CustomerAddress>{};
      try {
        co_return co_await repository.fetchAddresses();
      } catch (...) {
        co_return std::vector<CustomerAddress>{};
      }
    };
    // QCoro tasks start when called, so both requests are under way before the first is awaited.
    auto governoratesTask = loadGovernorates(catalog);
    auto addressesTask = loadAddresses(addressBook, m_deps.signedIn);
    governorates = co_await std::move(governoratesTask);
    addresses = co_await std::move(addressesTask);
    if (!self || !isOpen()) co_return;
    // Empty stands for a failed request as well as for an empty answer; either way the active
    // governorates are tried next, and if that fails too the choices stay empty.
    if (governorates.empty()) {
      try {
        governorates = co_await catalog.fetchActiveGovernorates();
      } catch (...) {
        governorates.clear();
      }
      if (!self || !isOpen()) co_return;
    }
  } catch (...) {
    // The body is built even so, with empty lists, which ends the spinner and leaves the device
    // position available.
    if (!self || !isOpen()) co_return;
    m_loading = false;
    buildBody();
    emit loaded();
    co_return;
  }

  std::optional<GovernorateItem> foundGovernorate;
  std::optional<CityItem> foundCity;
  // The stored city name alone decides the preselection, compared trimmed and in lower case on
  // both sides; the governorate follows from where the city is found.
  if (!storedCity.isEmpty()) {
    const QString wanted = storedCity.toLower();
    for (const GovernorateItem& governorate : governorates) {
      for (const CityItem& city : governorate.cities) {
        if (city.nameAr.trimmed().toLower() == wanted) {
          foundGovernorate = governorate;
          foundCity = city;
          break;
        }
      }
      // The inner break leaves just the city loop. This one keeps the first match when two
      // governorates have a city of the same name.
      if (foundCity) break;
    }
  }
  // The matches above are copies, so moving the vector does not disturb them.
  m_governorates = std::move(governorates);
  m_addresses = std::move(addresses);
  // Found, else the first, else none. With nothing stored and the list A (a1, a2), B, the sheet
  // starts on A and a1, and can be confirmed without touching the choices.
  m_selectedGovernorate = foundGovernorate ? foundGovernorate
                          : m_governorates.empty() ? std::nullopt
                                                   : std::optional<GovernorateItem>(m_governorates.front());
  m_selectedCity = foundCity ? foundCity
                   : (m_selectedGovernorate && !m_selectedGovernorate->cities.empty())
                       ? std::optional<CityItem>(m_selectedGovernorate->cities.front())
                       : std::nullopt;
  // Cleared before the signal, so slots of loaded() see isLoading() false and the widgets in
  // place.
  m_loading = false;
  buildBody();
  emit loaded();
}

void CustomerLocationSheet::buildBody() {
  const KivoTheme theme = themeFor(this);
  m_spinner->hide();
  // The cast relies on the constructor having installed a QVBoxLayout. Emptying it deletes the
  // layout items, not the widgets they hold, so the spinner remains a hidden child.
  auto* outer = static_cast<QVBoxLayout*>(layout());
  while (outer->count() > 0) delete outer->takeAt(0);

  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("locationSheetScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  // The body follows the viewport's width; with the horizontal bar off, long texts have to wrap
  // instead of scrolling sideways.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // From here on sizeHint() measures this widget instead of the outer layout.
  m_body = new QWidget;
  auto* body = new QVBoxLayout(m_body);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(12);

  // Heading with the close button.
  auto* heading = new QHBoxLayout;
  heading->addWidget(new KivoIconLabel(QStringLiteral("location_on"), 28, KivoColor::primary()), 0, Qt::AlignTop);
  auto* headingTexts = new QVBoxLayout;
  headingTexts->addWidget(kivoTextLabel(QStringLiteral("تحديد موقع التوصيل"), 18, QFont::ExtraBold));
  auto* subtitle = kivoTextLabel(QStringLiteral("اختر موقعك لعرض المتاجر والمنتجات الأقرب إليك"), 13, QFont::Normal);
  setRole(subtitle, KivoRole::mutedText);
  headingTexts->addWidget(subtitle);
  heading->addLayout(headingTexts, 1);
  auto* close = new QToolButton;
  close->setObjectName(QStringLiteral("closeLocationSheet"));
  close->setIcon(iconFor(QStringLiteral("close"), 22, KivoColor::onSurface()));
  close->setAutoRaise(true);
  close->setToolTip(QStringLiteral("إغلاق"));
  connect(close, &QToolButton::clicked, this, [this] {
    // Closing by hand rejects and does not emit finished(), because nothing was stored.
    m_closed = true;
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(this)) sheet->reject();
  });
  heading->addWidget(close, 0, Qt::AlignTop);
  body->addLayout(heading);

  m_gpsButton = new QPushButton;
  m_gpsButton->setObjectName(QStringLiteral("gpsButton"));
  m_gpsButton->setMinimumHeight(44);
  connect(m_gpsButton, &QPushButton::clicked, this, [this] { detectGpsLocation(); });
  body->addWidget(m_gpsButton);
  // The button was created bare; caption, icon and enabled state come from here, also when a
  // search is already running.
  refreshGps();

  m_errorBox = new QLabel;
  m_errorBox->setObjectName(QStringLiteral("locationError"));
  m_errorBox->setWordWrap(true);
  setLook(m_errorBox, {.role = KivoRole::tintedBox,
                       .tint = KivoColor::error().at(0.08),
                       .ink = KivoColor::error(),
                       .shape = {.radius = 10, .padding = QMargins(8, 8, 8, 8)}});
  body->addWidget(m_errorBox);
  // Must follow addWidget(), which gives the label its parent: showing a label without one would
  // open it as a window.
  refreshError();

  if (!m_addresses.empty()) {
    body->addWidget(kivoTextLabel(QStringLiteral("عناوينك المسجلة"), 15, QFont::Bold));
    // With five addresses three cards appear, with two both of them.
    const int shown = std::min<int>(kSavedAddressesShown, int(m_addresses.size()));
    for (int i = 0; i < shown; ++i) {
      const CustomerAddress address = m_addresses[std::size_t(i)];
      // Blank parts are skipped so that no separator is left dangling: city "Cairo", no region and
      // line "12 Nile St" read "Cairo - 12 Nile St".
      QStringList parts;
      for (const QString& part : {address.city.trimmed(), address.region.trimmed(), address.line1.trimmed()}) {
        if (!part.isEmpty()) parts.append(part);
      }
      const QString title = address.label && !address.label->isEmpty() ? *address.label : address.city;
      auto* card = new QPushButton;
      card->setObjectName(QStringLiteral("savedAddress_%1").arg(i));
      layOutListEntry(card, QStringLiteral("home"), KivoColor::primary(), title, parts.join(QStringLiteral(" - ")),
                      KivoColor::onSurface(), {}, true);
      // The card keeps its own copy of the address, independent of m_addresses.
      connect(card, &QPushButton::clicked, this, [this, address] { selectSavedAddress(address); });
      body->addWidget(card);
    }
  }

  body->addWidget(kivoTextLabel(QStringLiteral("أو اختر المحافظة والمدينة يدوياً"), 15, QFont::Bold));
  body->addWidget(kivoTextLabel(QStringLiteral("المحافظة"), 13, QFont::DemiBold));
  m_governorateChoice = new QComboBox;
  m_governorateChoice->setObjectName(QStringLiteral("governorateChoice"));
  // The selection is a copy, not a position, so its row is searched by id and name together; the
  // first of equal entries wins, and -1 shows no choice.
  int governorateIndex = -1;
  for (std::size_t i = 0; i < m_governorates.size(); ++i) {
    m_governorateChoice->addItem(m_governorates[i].nameAr);
    if (m_selectedGovernorate && m_governorates[i].id == m_selectedGovernorate->id &&
        m_governorates[i].nameAr == m_selectedGovernorate->nameAr && governorateIndex < 0) {
      governorateIndex = int(i);
    }
  }
  m_governorateChoice->setCurrentIndex(governorateIndex);
  // activated() fires for a choice by the user and not for setCurrentIndex(), so setting the index
  // from selectGovernorate() does not call back into it.
  connect(m_governorateChoice, &QComboBox::activated, this, [this](int index) { selectGovernorate(index); });
  body->addWidget(m_governorateChoice);

  body->addWidget(kivoTextLabel(QStringLiteral("المدينة / المركز"), 13, QFont::DemiBold));
  m_cityChoice = new QComboBox;
  m_cityChoice->setObjectName(QStringLiteral("cityChoice"));
  connect(m_cityChoice, &QComboBox::activated, this, [this](int index) { selectCity(index); });
  body->addWidget(m_cityChoice);
  // Comes after the combo box is made, since refreshCities() does nothing without it.
  refreshCities();

  body->addWidget(kivoTextLabel(QStringLiteral("الحي / المنطقة أو الشارع (اختياري)"), 13, QFont::DemiBold));
  m_regionField = new QLineEdit;
  m_regionField->setObjectName(QStringLiteral("regionField"));
  m_regionField->setPlaceholderText(QStringLiteral("مثال: التجمع الخامس، المنطقة الأولى، سموحة..."));
  // A preset only: confirming reads the field, so a customer who clears it stores no region.
  if (!m_storedRegion.isEmpty()) m_regionField->setText(m_storedRegion);
  body->addWidget(m_regionField);

  auto* confirmButton = new QPushButton(QStringLiteral("تأكيد الموقع واكتشاف المتاجر"));
  confirmButton->setObjectName(QStringLiteral("confirmLocationButton"));
  confirmButton->setMinimumHeight(46);
  confirmButton->setDefault(true);
  connect(confirmButton, &QPushButton::clicked, this, [this] { applyManualSelection(); });
  body->addWidget(confirmButton);
  body->addStretch();

  scroll->setWidget(m_body);
  // The sheet's own surface shows through: no second shade framed inside it.
  scroll->viewport()->setAutoFillBackground(false);
  // QScrollArea::setWidget() switches this on for its widget, so it can be switched off only
  // afterwards.
  m_body->setAutoFillBackground(false);
  outer->addWidget(scroll);
  updateGeometry();
}

// The busy state disables the button and drops its icon, so a second search cannot be started by a
// click.
void CustomerLocationSheet::refreshGps() {
  if (!m_gpsButton) return;
  m_gpsButton->setEnabled(!m_locating);
  m_gpsButton->setText(m_locating ? kGpsBusyLabel : kGpsLabel);
  m_gpsButton->setIcon(m_locating ? QIcon() : iconFor(QStringLiteral("my_location"), 20, KivoColor::onPrimaryFill()));
}

void CustomerLocationSheet::refreshError() {
  if (!m_errorBox) return;
  m_errorBox->setVisible(m_error.has_value());
  m_errorBox->setText(m_error.value_or(QString()));
  // Showing or hiding the box changes the body's height, and the enclosing layout has to ask
  // sizeHint() again.
  updateGeometry();
}

// Rebuilds the list from the selected governorate, row for row in the order of its cities, which
// is what lets selectCity() use the row as an index.
void CustomerLocationSheet::refreshCities() {
  if (!m_cityChoice) return;
  m_cityChoice->clear();
  int cityIndex = -1;
  if (m_selectedGovernorate) {
    for (std::size_t i = 0; i < m_selectedGovernorate->cities.size(); ++i) {
      const CityItem& city = m_selectedGovernorate->cities[i];
      m_cityChoice->addItem(city.nameAr);
      if (m_selectedCity && city == *m_selectedCity && cityIndex < 0) cityIndex = int(i);
    }
  }
  // Set even when nothing matched: a combo box selects its first item by itself when filled, and
  // -1 undoes that.
  m_cityChoice->setCurrentIndex(cityIndex);
}

void CustomerLocationSheet::selectGovernorate(int index) {
  if (index < 0 || index >= int(m_governorates.size())) return;
  m_selectedGovernorate = m_governorates[std::size_t(index)];
  // The former city belongs to another governorate, so the first of the new one replaces it, or
  // none if it has no cities.
  m_selectedCity = m_selectedGovernorate->cities.empty() ? std::nullopt
                                                         : std::optional<CityItem>(m_selectedGovernorate->cities.front());
  // Needed for callers from code; after a click the box already stands on this row.
  if (m_governorateChoice && m_governorateChoice->currentIndex() != index) m_governorateChoice->setCurrentIndex(index);
  refreshCities();
}

void CustomerLocationSheet::selectCity(int index) {
  // The row counts within the selected governorate, so without one there is nothing to choose
  // from.
  if (!m_selectedGovernorate || index < 0 || index >= int(m_selectedGovernorate->cities.size())) return;
  m_selectedCity = m_selectedGovernorate->cities[std::size_t(index)];
  if (m_cityChoice && m_cityChoice->currentIndex() != index) m_cityChoice->setCurrentIndex(index);
}

QCoro::Task<void> CustomerLocationSheet::applyManualSelection() {
  QPointer<CustomerLocationSheet> self(this);
  // A city whose name is blank counts as not chosen.
  const std::optional<QString> city = m_selectedCity ? sheetTrimmedOrNone(m_selectedCity->nameAr) : std::nullopt;
  if (!city) {
    showKivoSnackBar(this, QStringLiteral("يرجى اختيار المدينة أولاً"), std::nullopt, {}, 4s);
    co_return;
  }
  const std::optional<QString> governorate =
      m_selectedGovernorate ? sheetTrimmedOrNone(m_selectedGovernorate->nameAr) : std::nullopt;
  const std::optional<QString> region = m_regionField ? sheetTrimmedOrNone(m_regionField->text()) : std::nullopt;
  try {
    // The coordinates stored are those the catalogue gives for the city, not the device's.
    co_await m_deps.settings->setCustomerLocation(city, region, m_selectedCity->lat, m_selectedCity->lng, governorate);
  } catch (...) {
    // On failure the sheet stays open for another try, and the home tab is not told to reload.
    if (self && isOpen()) showKivoSnackBar(this, sheetErrorText(std::current_exception()));
    co_return;
  }
  // Comes before the test for an open sheet: the location is stored by now, so the home tab must
  // reload even if the customer has closed the sheet meanwhile.
  CustomerPageRefresh::bumpHome();
  if (!self || !isOpen()) co_return;
  // Governorate G, city C and region R read "G • C • R"; missing parts take their bullet with
  // them.
  QString message = QStringLiteral("تم ضبط الموقع على: ");
  if (governorate) message += *governorate + QStringLiteral(" • ");
  message += *city + QLatin1Char(' ');
  if (region) message += QStringLiteral("• ") + *region;
  confirm(message);
}

// Takes the address by value, because the coroutine goes on using it after the caller's copy may
// be gone.
QCoro::Task<void> CustomerLocationSheet::selectSavedAddress(CustomerAddress address) {
  QPointer<CustomerLocationSheet> self(this);
  const std::optional<QString> city = address.city.trimmed();
  QString regionText = address.region.trimmed();
  // The street line stands in for a missing region: no region and line "12 Nile St" store "12 Nile
  // St".
  if (regionText.isEmpty()) regionText = address.line1.trimmed();
  const std::optional<QString> region = regionText;
  // The call takes a governorate, and for a saved address it is given none.
  const std::optional<QString> noGovernorate;
  try {
    co_await m_deps.settings->setCustomerLocation(city, region, address.latitude, address.longitude, noGovernorate);
  } catch (...) {
    if (self && isOpen()) showKivoSnackBar(this, sheetErrorText(std::current_exception()));
    co_return;
  }
  CustomerPageRefresh::bumpHome();
  if (!self || !isOpen()) co_return;
  const QString label = address.label.value_or(QString());
  // An absent or empty label is replaced by the city, as on the card.
  confirm(QStringLiteral("تم اختيار العنوان: ") + (label.isEmpty() ? address.city : label));
}

QCoro::Task<void> CustomerLocationSheet::detectGpsLocation() {
  // The method is public, so the disabled button alone would not keep a second search out.
  if (m_locating) co_return;
  QPointer<CustomerLocationSheet> self(this);
  // Reset only in the outer catch block, to allow another try; after a success it stays set, as
  // the sheet is closing.
  m_locating = true;
  m_error.reset();
  refreshGps();
  refreshError();
  Geolocation* geolocation = m_deps.geolocation;
  try {
    const bool enabled = co_await geolocation->isLocationServiceEnabled();
    if (!self) co_return;
    // Thrown, not shown here, so that this and later failures share the one clean-up at the end.
    if (!enabled) throw LocationSheetError(kServiceOffText);
    LocationPermission permission = co_await geolocation->checkPermission();
    if (!self) co_return;
    // Only a plain refusal is worth asking about again. If the answer is deniedForever it falls
    // through to the test below, with the text that points to the device settings.
    if (permission == LocationPermission::denied) {
      permission = co_await geolocation->requestPermission();
      if (!self) co_return;
      if (permission == LocationPermission::denied) throw LocationSheetError(kDeniedText);
    }
    if (permission == LocationPermission::deniedForever) throw LocationSheetError(kDeniedForeverText);
    // A failure to get the position, such as running out of the ten seconds, ends in the outer
    // catch block.
    const GeoPosition position = co_await geolocation->currentPosition(LocationAccuracy::high, kGpsTimeLimit);
    if (!self) co_return;

    std::optional<ResolvedAddress> address;
    // The address is a convenience: if the lookup fails, the position is still stored, with names
    // from the fallbacks below.
    try {
      const QString arabic = QStringLiteral("ar");
      address = co_await m_deps.reverseLookup(position.latitude, position.longitude, arabic);
    } catch (...) {
      address.reset();
    }
    if (!self || !isOpen()) co_return;
    std::optional<QString> governorate = address ? sheetTrimmedOrNone(address->governorate) : std::nullopt;
    std::optional<QString> city = address ? sheetTrimmedOrNone(address->city) : std::nullopt;
    // The neighbourhood is preferred and the street is the substitute; with neither, no region is
    // stored.
    QString district = address ? address->neighbourhood.trimmed() : QString();
    if (district.isEmpty() && address) district = address->street.trimmed();
    // Ends with a value in every case, which the dereference in the message relies on: the
    // looked-up city, else the one selected in the sheet, else the fixed name.
    if (!city) {
      city = m_selectedCity ? sheetTrimmedOrNone(m_selectedCity->nameAr) : std::nullopt;
      if (!city) city = QStringLiteral("القاهرة");
    }
    if (!governorate && m_selectedGovernorate) governorate = sheetTrimmedOrNone(m_selectedGovernorate->nameAr);

    const std::optional<QString> region = sheetTrimmedOrNone(district);
    const std::optional<double> lat = position.latitude;
    const std::optional<double> lng = position.longitude;
    // A failure to store also goes to the outer catch block and so appears in the error box, where
    // the other two ways use a snack bar.
    co_await m_deps.settings->setCustomerLocation(city, region, lat, lng, governorate);
    CustomerPageRefresh::bumpHome();
    if (!self || !isOpen()) co_return;
    QString message = QStringLiteral("تم تحديد موقعك: ") + *city;
    if (!district.isEmpty()) message += QStringLiteral(" (") + district + QLatin1Char(')');
    confirm(message);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if (!self || !isOpen()) co_return;
    // State first, then the refreshes that copy it: the button becomes usable again and the box
    // shows the reason.
    m_locating = false;
    m_error = sheetErrorText(error);
    refreshGps();
    refreshError();
  }
}

}  // namespace kivo
