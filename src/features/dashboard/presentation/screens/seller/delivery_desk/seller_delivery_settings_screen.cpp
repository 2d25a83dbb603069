/*
 * Shows a store's delivery zones as cards and sends the changes made on them to the repository.
 * State drives the view: the coroutines set flags such as m_loading, m_saving and m_switching,
 * then call render(), which builds the body anew from m_settings. Adding and editing share one
 * dialog, askZone(), whose result comes back as a form; these two and deletion then reload the
 * list, while the active switch patches the one zone from the reply. After an await, the
 * coroutines check that the screen still exists before they touch its members. The free functions
 * at the top turn zone data and typed text into what the cards and the dialog need.
 */
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_delivery_settings_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_delivery_requests_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/screens/seller/seller_status_pills.h"
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace kivo {

using namespace seller;

namespace seller {

namespace {

// Compared as it stands, without lower-casing, since Arabic script has no letter case.
const QString kSadatArabic = QStringLiteral("مدينة السادات");

}  // namespace

// The English name is compared in lower case and the Arabic one exactly, both after trimming. "
// SADAT City " matches, while "Sadat" alone does not.
bool isSadatCity(const QString& city) {
  const QString trimmed = city.trimmed();
  if (trimmed.isEmpty()) return false;
  return trimmed.toLower() == QLatin1String("sadat city") || trimmed == kSadatArabic;
}

// Keeps two parallel lists: keys decide what counts as a repeat, and values hold the spelling
// handed back at the same index. With arabic set, "Cairo", " cairo ", "Sadat City", "مدينة
// السادات" gives the keys "cairo" and "sadat_city", and the values "Cairo" and "مدينة السادات".
QStringList sellerZoneCityChoices(const QStringList& cities, bool arabic) {
  QStringList keys;
  QStringList values;
  for (const QString& city : cities) {
    const bool sadat = isSadatCity(city);
    // Both names of Sadat City share one made-up key, as their lower-cased texts would otherwise
    // count as two cities.
    const QString key = sadat ? QStringLiteral("sadat_city") : city.trimmed().toLower();
    const qsizetype at = keys.indexOf(key);
    if (at < 0) {
      keys << key;
      values << city;
      continue;
    }
    // Other repeats are dropped here, which is what keeps their first spelling.
    if (!sadat) continue;
    const bool inLanguage = arabic ? city.trimmed() == kSadatArabic : city.trimmed().toLower() == QLatin1String("sadat city");
    // The name is replaced in place, so the city keeps the position of its first mention. When the
    // list lacks the name in the wanted language, the first one found stays.
    if (inLanguage) values[at] = city;
  }
  return values;
}

// The trimmed, lower-cased code is used for matching alone: " RADIUS" gives "Radius", but an
// unknown type goes back with its own spelling and spaces. A type of nothing but spaces counts as
// none.
QString deliveryZoneTypeLabel(const QString& type, bool arabic) {
  const QString code = type.trimmed().toLower();
  if (code == QLatin1String("city")) return arabic ? QStringLiteral("المدينة") : QStringLiteral("City");
  if (code == QLatin1String("area")) return arabic ? QStringLiteral("منطقة") : QStringLiteral("Area");
  if (code == QLatin1String("radius")) return arabic ? QStringLiteral("نطاق") : QStringLiteral("Radius");
  if (!type.trimmed().isEmpty()) return type;
  return arabic ? QStringLiteral("غير متاح") : QStringLiteral("N/A");
}

// A radius zone without a radius, or an area zone without areas, falls through to the empty text,
// and buildZoneCard() then adds no line for it.
QString deliveryZoneExtraLine(const SellerDeliveryZone& zone) {
  if (zone.type == QLatin1String("radius") && zone.radiusKm) return QString::number(*zone.radiusKm, 'f', 1) + QStringLiteral(" km");
  // mid() copes with a list shorter than three and returns what there is.
  if (zone.type == QLatin1String("area") && zone.areas && !zone.areas->isEmpty()) return zone.areas->mid(0, 3).join(QStringLiteral(", "));
  return {};
}

// "Maadi, , Zamalek," splits into "Maadi", " ", " Zamalek" and "", and gives "Maadi" and
// "Zamalek". Repeats are kept, in the order typed.
QStringList deliveryZoneAreas(const QString& text) {
  QStringList areas;
  for (const QString& piece : text.split(QLatin1Char(','))) {
    const QString trimmed = piece.trimmed();
    if (!trimmed.isEmpty()) areas << trimmed;
  }
  return areas;
}

// Two outcomes must stay apart: a blank field is a real 0, while text that cannot be read, or a
// negative number, gives no value. The dialog's confirm button relies on that difference to refuse
// bad input and still accept an empty fee.
std::optional<double> deliveryZoneAmount(const QString& text) {
  if (text.trimmed().isEmpty()) return 0.0;
  const std::optional<double> value = readDeliveryNumber(text);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

}  // namespace seller

namespace {

QLabel* zonesLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight = std::nullopt) {
  auto* label = new QLabel(text, parent);
  setRole(label, role, std::nullopt, KivoShape{.weight = weight});
  return label;
}

// The radius as the edit field shows it: "3.0", "2.5".
QString zoneRadiusFieldText(double radius) {
  // A whole number gets one fixed decimal, because the general format below would write 3 as "3".
  // Infinity equals its own truncation, so the finite test sends it to that format instead.
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as "0.3".
  if (std::isfinite(radius) && radius == std::trunc(radius)) return QString::number(radius, 'f', 1);
  return QString::number(radius, 'g', 15);
}

// The zone cards: two a row from 980 of width, one below that.
class ZoneCardGrid final : public QWidget {
public:
  // Takes over cards that were built under another parent, so they are deleted along with the
  // grid. They are laid out in one column at once, and the first resize event then picks the real
  // arrangement.
  ZoneCardGrid(QList<QWidget*> cards, QWidget* parent) : QWidget(parent), m_cards(std::move(cards)) {
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(12);
    for (QWidget* card : m_cards) card->setParent(this);
    arrange(false);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The grid's own width counts here, not the window's: 979 gives one column and 980 gives two.
    arrange(width() >= 980);
  }

private:
  void arrange(bool two) {
    // m_two starts as false, so without m_arranged the constructor's arrange(false) would look
    // like no change and leave the cards out of the layout. Later resizes that stay on the same
    // side of the limit end here.
    if (m_arranged && m_two == two) return;
    m_arranged = true;
    m_two = two;
    // The cards leave their old cells before they are placed again, so that no cell of the former
    // arrangement remains.
    for (QWidget* card : m_cards) m_grid->removeWidget(card);
    const int columns = two ? 2 : 1;
    // With two columns, cards 0, 1 and 2 land in cells (0,0), (0,1) and (1,0). With one column the
    // remainder is 0 throughout, and the row is the card's index.
    for (int at = 0; at < m_cards.size(); ++at) m_grid->addWidget(m_cards[at], at / columns, at % columns, Qt::AlignTop);
    m_grid->setColumnStretch(0, 1);
    // The second column gives up its stretch in the one-column arrangement; otherwise it would
    // keep claiming width with no card in it.
    m_grid->setColumnStretch(1, two ? 1 : 0);
  }
  QList<QWidget*> m_cards;
  QGridLayout* m_grid;
  bool m_arranged = false;
  bool m_two = false;
};

}  // namespace

// The body layout comes first, because buildPage() wraps the container taken from it and render()
// fills it. No request is made here; the first showEvent() starts the loading.
SellerDeliverySettingsScreen::SellerDeliverySettingsScreen(SellerDeliverySettingsScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerDeliverySettingsScreen"));
  // Without an HTTP client the repository stays null, and load() and the four change methods
  // return before doing anything.
  if (m_deps.http) m_repository = std::make_shared<SellerPortalRepository>(*m_deps.http);
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(load()); });
  render();
}

SellerDeliverySettingsScreen::~SellerDeliverySettingsScreen() = default;

bool SellerDeliverySettingsScreen::arabic() const { return prefersArabic(this); }

// The literals come in as UTF-8 bytes, which matters for the Arabic ones: they must be decoded as
// UTF-8 before pickText() chooses between the two.
QString SellerDeliverySettingsScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

void SellerDeliverySettingsScreen::showSnack(const QString& message) {
  showPlainSnackBar(this, message, std::chrono::seconds(3), m_deps.time ? *m_deps.time : TimeSource::system());
}

// Puts a new frame with title, Add button and refresh action around the same container. Its texts
// are fixed when it is built, so a language change needs another call. The new button starts out
// enabled; a render() must follow, as both callers do, to set its proper state.
void SellerDeliverySettingsScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Delivery settings", "إعدادات التوصيل");
  options.maxWidth = 1160;
  auto* add = new QPushButton(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimaryFill()), text("Add zone", "إضافة منطقة"));
  add->setObjectName(QStringLiteral("sellerZonesAdd"));
  applyHeaderActionStyle(add, deliveryHeaderPrimaryActionStyle());
  // Opening the dialog waits for the next turn of the event loop, so the button's click handling
  // is over by then.
  connect(add, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(addZone()); }); });
  m_addButton = add;
  options.actions = {add};
  // The page keeps this callback, so it holds a guarded pointer and does nothing once the screen
  // is gone.
  QPointer<SellerDeliverySettingsScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->load();
  };
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  // Remembered so that changeEvent() can tell a change of language from other locale changes.
  m_frameArabic = arabic();
}

void SellerDeliverySettingsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown many times; the first time loads, and later ones keep the zones already
  // held.
  if (m_started) return;
  m_started = true;
  runDetached(load());
}

void SellerDeliverySettingsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The frame is rebuilt when the language really differs, while the body is rendered on any
    // locale change. The frame goes first, since render() also sets the state of the new Add
    // button.
    if (arabic() != m_frameArabic) buildPage();
    render();
  }
}

// Brings the view in line with the current flags and settings. The whole body is replaced, so
// pointers to widgets inside it should not be kept across a call. Any change to m_loading,
// m_saving, m_switching or m_settings has to be followed by this call to become visible.
void SellerDeliverySettingsScreen::render() {
  // Matches the conditions at the start of addZone(), which returns without settings or while
  // another change is being saved.
  if (m_addButton) m_addButton->setEnabled(m_settings.has_value() && !m_saving);
  if (!m_bodyLayout) return;
  swapSellerScreenBody(m_bodyLayout, m_body, buildBody(m_container));
  emit rebuilt();
}

QWidget* SellerDeliverySettingsScreen::buildBody(QWidget* parent) {
  auto* body = new QWidget(parent);
  body->setObjectName(QStringLiteral("sellerZonesBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // During a reload the spinner sits above the zones already held, as the code goes on to draw
  // them. On the first load there are none, and the spinner stands alone.
  if (m_loading) {
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("sellerZonesLoading"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
  }
  if (!m_settings) {
    // No settings and no load under way means that nothing could be read, so Retry is offered.
    if (!m_loading) {
      DashboardEmptyState::Options options;
      options.title = text("Failed", "فشل");
      options.message = text("Could not load delivery settings.", "تعذر تحميل إعدادات التوصيل.");
      auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
      retry->setObjectName(QStringLiteral("sellerZonesRetry"));
      // load() renders at once, and that replaces the body this button sits in. Deferring the call
      // lets the button finish its own clicked signal first.
      connect(retry, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(load()); }); });
      options.action = retry;
      auto* state = new DashboardEmptyState(options, body);
      state->setObjectName(QStringLiteral("sellerZonesFailed"));
      column->addWidget(state);
    }
    column->addStretch(1);
    return body;
  }
  // sellerCard() fills in this pointer with the layout that takes the card's content.
  QVBoxLayout* inner = nullptr;
  GlassCard* card = sellerCard(body, QStringLiteral("sellerZonesPanel"), inner, 24);
  inner->setSpacing(12);
  auto* header = new QHBoxLayout;
  header->addWidget(zonesLabel(text("Zones", "المناطق"), KivoRole::strongText, card, 900), 1);
  auto* count = zonesLabel(text("Total", "الإجمالي") + QStringLiteral(": ") + QString::number(m_settings->zones.size()), KivoRole::mutedText,
                           card, 700);
  count->setObjectName(QStringLiteral("sellerZonesCount"));
  header->addWidget(count);
  inner->addLayout(header);
  if (m_settings->zones.empty()) {
    auto* empty = sellerSectionEmptyMessage(text("No results.", "لا توجد نتائج."), 40, card);
    empty->setObjectName(QStringLiteral("sellerZonesEmpty"));
    inner->addWidget(empty);
  } else {
    QList<QWidget*> cards;
    // The cards start out with the panel as parent; ZoneCardGrid takes them over on the next line.
    for (const SellerDeliveryZone& zone : m_settings->zones) cards << buildZoneCard(zone, card);
    inner->addWidget(new ZoneCardGrid(cards, card));
  }
  column->addWidget(card);
  column->addStretch(1);
  return body;
}

// The zone refers to an element of m_settings, which a reload replaces. The button handlers
// therefore capture a copy, and go on working with the zone as it was when this card was drawn.
QWidget* SellerDeliverySettingsScreen::buildZoneCard(const SellerDeliveryZone& zone, QWidget* parent) {
  const bool ar = arabic();
  // Saving an added, edited or deleted zone locks all cards, while switching a zone on or off
  // locks its own card alone.
  const bool locked = m_saving || m_switching.contains(zone.id);
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerZone_") + zone.id, column, 20);
  column->setSpacing(8);
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  auto* active = new QCheckBox(card);
  active->setObjectName(QStringLiteral("sellerZoneActive"));
  setRole(active, KivoRole::switchToggle);
  // The box follows the held data, not the click. While a switch is under way it shows the old
  // state, locked, and after a failure the next render leaves it there.
  active->setChecked(zone.active);
  active->setEnabled(!locked);
  active->setAccessibleName(zone.name);
  // clicked carries the state the user asked for and does not fire on setChecked(). The change is
  // deferred because setZoneActive() renders at once and replaces this very box.
  connect(active, &QCheckBox::clicked, this, [this, zone](bool value) {
    QTimer::singleShot(0, this, [this, zone, value] { runDetached(setZoneActive(zone, value)); });
  });
  top->addWidget(active);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  auto* name = zonesLabel(zone.name, KivoRole::strongText, card, 800);
  name->setObjectName(QStringLiteral("sellerZoneName"));
  // A label without word wrap asks for the full width of its text. The explicit minimum of 1 lets
  // a long name be cut short instead of forcing the card wider.
  name->setMinimumWidth(1);
  names->addWidget(name);
  auto* city = zonesLabel(zone.city, KivoRole::mutedText, card);
  city->setMinimumWidth(1);
  names->addWidget(city);
  top->addLayout(names, 1);
  // Ink on the green (white reads 3.3 : 1 there), the theme's own on the error colour.
  auto* badge = statusBadge(zone.active ? KivoColor::fixed(0x16A34A) : KivoColor::error(),
                            zone.active ? KivoColor::fixed(0x1D1D1B) : KivoColor::onError(),
                            zone.active ? text("Yes", "نعم") : text("No", "لا"), card);
  badge->setObjectName(QStringLiteral("sellerZoneBadge"));
  top->addWidget(badge, 0, Qt::AlignTop);
  column->addLayout(top);

  // Adds one line of icon and text to the card. The captures are by reference, so it may run only
  // while this function does.
  const auto metric = [&](const char* objectName, const QString& icon, const QString& line) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new KivoIconLabel(icon, 16, KivoColor::mutedText(), card));
    auto* label = zonesLabel(line, KivoRole::strongText, card, 700);
    label->setObjectName(QLatin1String(objectName));
    label->setMinimumWidth(1);
    row->addWidget(label, 1);
    column->addLayout(row);
  };
  metric("sellerZoneType", QStringLiteral("category"), text("Type", "النوع") + QStringLiteral(": ") + deliveryZoneTypeLabel(zone.type, ar));
  metric("sellerZoneFee", QStringLiteral("local_shipping"),
         text("Fee", "الرسوم") + QStringLiteral(": ") + sellerMoneyRun(zone.fee, ar));
  metric("sellerZoneMin", QStringLiteral("shopping_bag"),
         text("Min", "الحد الأدنى") + QStringLiteral(": ") + sellerMoneyRun(zone.min, ar));
  // An arrival time made of spaces counts as missing; any other text is shown as stored.
  metric("sellerZoneEta", QStringLiteral("schedule"),
         text("ETA", "الوقت المتوقع") + QStringLiteral(": ") + (zone.eta.trimmed().isEmpty() ? text("N/A", "غير متاح") : zone.eta));
  const QString extra = deliveryZoneExtraLine(zone);
  if (!extra.isEmpty()) {
    auto* line = zonesLabel(extra, KivoRole::mutedText, card);
    line->setObjectName(QStringLiteral("sellerZoneExtra"));
    line->setWordWrap(true);
    column->addWidget(line);
  }
  auto* divider = new QFrame(card);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);
  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  auto* edit = new QPushButton(iconFor(QStringLiteral("edit"), 18, KivoColor::primaryText()), text("Edit", "تعديل السعر"), card);
  edit->setObjectName(QStringLiteral("sellerZoneEdit"));
  setRole(edit, KivoRole::textButton);
  edit->setEnabled(!locked);
  connect(edit, &QPushButton::clicked, this, [this, zone] { QTimer::singleShot(0, this, [this, zone] { runDetached(editZone(zone)); }); });
  actions->addWidget(edit);
  auto* remove = new QPushButton(iconFor(QStringLiteral("delete"), 18, KivoColor::error()), text("Delete", "حذف"), card);
  remove->setObjectName(QStringLiteral("sellerZoneDelete"));
  setRole(remove, KivoRole::textButton, KivoColor::error());
  remove->setEnabled(!locked);
  connect(remove, &QPushButton::clicked, this, [this, zone] { QTimer::singleShot(0, this, [this, zone] { runDetached(deleteZone(zone)); }); });
  actions->addWidget(remove);
  column->addLayout(actions);
  return card;
}

// Reads the settings again, one request at a time: a call made while another is running returns at
// once. A failure is reported in a snack bar and leaves the former settings in place, so zones
// already on screen stay usable.
QCoro::Task<void> SellerDeliverySettingsScreen::load() {
  // The local copy keeps the repository alive until the request is over, even if the screen is
  // destroyed meanwhile.
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_loading || !repository) co_return;
  m_loading = true;
  render();
  QPointer<SellerDeliverySettingsScreen> guard(this);
  std::exception_ptr failure;
  std::optional<SellerDeliverySettingsPayload> loaded;
  try {
    SellerDeliverySettingsPayload read = co_await repository->fetchDeliverySettings();
    loaded = std::move(read);
  } catch (...) {
    // The error is stored and not handled here, because showing it needs the screen, whose
    // existence is checked first below.
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (loaded) m_settings = std::move(loaded);
  if (failure) showSnack(formatSellerError(failure, arabic()));
  // The flag is cleared before the render, or the spinner would stay on the page.
  m_loading = false;
  render();
}

// Builds the dialog for a new zone, or for an existing one when zone holds a value, and waits for
// the answer. Cancelling gives no value. The zone is read while the fields are being filled, not
// after the wait. Names and cities are not checked here; addZone() and editZone() do that.
QCoro::Task<std::optional<DeliveryZoneForm>> SellerDeliverySettingsScreen::askZone(const std::optional<SellerDeliveryZone>& zone) {
  const bool editing = zone.has_value();
  const QStringList choices = sellerZoneCityChoices(m_settings ? m_settings->cities : QStringList(), arabic());
  auto* dialog = new KivoDialog(this);
  dialog->setObjectName(QStringLiteral("sellerZoneDialog"));
  const QString title = editing ? text("Edit Delivery Area", "تعديل سعر منطقة التوصيل") : text("Add delivery zone", "إضافة منطقة توصيل");
  dialog->setWindowTitle(title);
  dialog->setCardWidth(320, 480);
  auto* column = new QVBoxLayout(dialog);
  column->setSpacing(6);
  addKivoDialogHeading(column, title, dialog, QStringLiteral("kivoDialogTitle"));
  const auto caption = [&](const QString& label) { column->addWidget(zonesLabel(label, KivoRole::mutedText, dialog, 700)); };

  caption(text("Type", "النوع"));
  auto* type = new QComboBox(dialog);
  type->setObjectName(QStringLiteral("sellerZoneTypeField"));
  type->setAccessibleName(text("Type", "النوع"));
  type->addItem(text("City", "المدينة"), QStringLiteral("city"));
  type->addItem(text("Area", "منطقة"), QStringLiteral("area"));
  type->addItem(text("Radius", "نطاق"), QStringLiteral("radius"));
  QString startType = QStringLiteral("city");
  // A new zone starts as a city zone, but an existing one without a type is taken as an area zone.
  if (editing) startType = zone->type.isEmpty() ? QStringLiteral("area") : zone->type;
  int typeIndex = type->findData(startType);
  // A type the list doesn't know is added as it stands, so that saving an edit does not change it.
  // With the three built-in entries, "polygon" becomes index 3, which is the count of 4 less 1.
  if (typeIndex < 0) {
    type->addItem(startType, startType);
    typeIndex = type->count() - 1;
  }
  type->setCurrentIndex(typeIndex);
  column->addWidget(type);

  caption(editing ? text("Name", "اسم المنطقة") : text("Name", "الاسم"));
  auto* name = new QLineEdit(editing ? zone->name : QString(), dialog);
  name->setObjectName(QStringLiteral("sellerZoneNameField"));
  column->addWidget(name);

  caption(text("City", "المدينة"));
  auto* city = new QComboBox(dialog);
  city->setObjectName(QStringLiteral("sellerZoneCityField"));
  city->setAccessibleName(text("City", "المدينة"));
  for (const QString& choice : choices) city->addItem(choice, choice);
  // The zone's own city stays in the answer until another is picked.
  auto chosenCity = std::make_shared<QString>(choices.isEmpty() ? QString() : choices.first());
  // chosenCity already holds the first choice, so a zone without a city needs just the matching
  // selection in the box.
  if (editing) {
    const QString own = zone->city;
    if (own.isEmpty()) {
      city->setCurrentIndex(choices.isEmpty() ? -1 : 0);
    } else {
      *chosenCity = own;
      // indexOf() gives -1 for a city that is not offered, which leaves the box without a
      // selection, while chosenCity still carries the zone's own city into the form.
      city->setCurrentIndex(int(choices.indexOf(own)));
    }
  }
  // activated fires when the user picks an entry, not when code sets the index, so the selection
  // made above cannot overwrite chosenCity.
  QObject::connect(city, &QComboBox::activated, dialog, [city, chosenCity](int index) {
    if (index >= 0) *chosenCity = city->itemData(index).toString();
  });
  column->addWidget(city);

  auto* areasCaption = zonesLabel(text("Areas (comma separated)", "المناطق (مفصولة بفواصل)"), KivoRole::mutedText, dialog, 700);
  column->addWidget(areasCaption);
  auto* areas = new QPlainTextEdit(dialog);
  areas->setObjectName(QStringLiteral("sellerZoneAreasField"));
  // Tab moves on to the next field, as in the single-line fields, instead of typing a tab.
  areas->setTabChangesFocus(true);
  // Room for two lines plus 18 for the surroundings: a line spacing of 17 gives a height of 52.
  areas->setFixedHeight(areas->fontMetrics().lineSpacing() * 2 + 18);
  if (editing && zone->areas) areas->setPlainText(zone->areas->join(QStringLiteral(", ")));
  column->addWidget(areas);
  auto* radiusCaption = zonesLabel(text("Radius (km)", "نصف القطر (كم)"), KivoRole::mutedText, dialog, 700);
  column->addWidget(radiusCaption);
  auto* radius = new QLineEdit(editing ? (zone->radiusKm ? zoneRadiusFieldText(*zone->radiusKm) : QStringLiteral("3")) : QStringLiteral("3"),
                               dialog);
  radius->setObjectName(QStringLiteral("sellerZoneRadiusField"));
  radius->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  column->addWidget(radius);
  // Fields that don't fit the chosen type are hidden, not cleared, so their text is back if the
  // type is picked again.
  const auto showKind = [=] {
    const QString code = type->currentData().toString();
    areasCaption->setVisible(code == QLatin1String("area"));
    areas->setVisible(code == QLatin1String("area"));
    radiusCaption->setVisible(code == QLatin1String("radius"));
    radius->setVisible(code == QLatin1String("radius"));
  };
  // The type was selected before the signal is connected, so the starting state needs a call of
  // its own.
  showKind();
  QObject::connect(type, &QComboBox::currentIndexChanged, dialog, showKind);

  // The direction is chosen once, when the dialog is built, and does not follow a later resize.
  auto* amounts = new QBoxLayout(isNarrow(this) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  amounts->setSpacing(10);
  // Adds a captioned number field to the amounts row and returns its edit for reading later. The
  // caption is a separate label, so the edit gets the same text as its accessible name.
  const auto amountField = [&](const char* objectName, const QString& label, const QString& value, bool suffix) {
    auto* box = new QVBoxLayout;
    box->setSpacing(4);
    box->addWidget(zonesLabel(label, KivoRole::mutedText, dialog, 700));
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit(value, dialog);
    edit->setObjectName(QLatin1String(objectName));
    edit->setAccessibleName(label);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    row->addWidget(edit, 1);
    if (suffix) row->addWidget(zonesLabel(QStringLiteral("ج.م"), KivoRole::mutedText, dialog, 700));
    box->addLayout(row);
    amounts->addLayout(box, 1);
    return edit;
  };
  QLineEdit* fee = amountField("sellerZoneFeeField", editing ? text("Fee", "سعر التوصيل") : text("Fee", "الرسوم"),
                               editing ? deliveryFeeFieldText(zone->fee) : QString(), editing);
  QLineEdit* min = amountField("sellerZoneMinField", text("Min order", "الحد الأدنى للطلب"), editing ? deliveryFeeFieldText(zone->min) : QString(),
                               false);
  column->addLayout(amounts);
  caption(text("ETA", "الوقت المتوقع"));
  auto* eta = new QLineEdit(editing ? zone->eta : QStringLiteral("30 min"), dialog);
  eta->setObjectName(QStringLiteral("sellerZoneEtaField"));
  column->addWidget(eta);
  auto* error = zonesLabel(QString(), KivoRole::errorText, dialog);
  error->setObjectName(QStringLiteral("sellerZoneDialogError"));
  error->setWordWrap(true);
  error->hide();
  column->addWidget(error);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(text("Cancel", "إلغاء"), dialog);
  cancel->setObjectName(QStringLiteral("sellerZoneCancel"));
  setRole(cancel, KivoRole::textButton);
  auto* confirm = new QPushButton(editing ? text("Save", "حفظ التعديلات") : text("Add", "إضافة"), dialog);
  confirm->setObjectName(QStringLiteral("sellerZoneConfirm"));
  confirm->setDefault(true);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  // Picked up front, so the confirm handler works with the dialog's own widgets and does not need
  // the screen.
  const QString invalid = text("Enter a valid fee and minimum order.", "اكتب رسوم التوصيل والحد الأدنى بشكل صحيح.");
  QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, fee, min, error, invalid] {
    // A fee such as "25 EGP" or "٢٥" must not turn into a free zone: the dialog stays open.
    if (!deliveryZoneAmount(fee->text()) || !deliveryZoneAmount(min->text())) {
      error->setText(invalid);
      error->show();
      return;
    }
    dialog->accept();
  });
  buttons->addWidget(cancel);
  buttons->addWidget(confirm);
  column->addLayout(buttons);
  name->setFocus();

  // The dialog is a child of the screen and goes with it. The field pointers may be read after the
  // wait only if this guard still holds.
  QPointer<QDialog> alive(dialog);
  const int result = co_await openKivoDialog(dialog);
  if (result != QDialog::Accepted || !alive) co_return std::nullopt;
  DeliveryZoneForm form;
  form.type = type->currentData().toString();
  form.name = name->text().trimmed();
  // The city comes from chosenCity, as the box may have no selection for a city outside the list.
  form.city = *chosenCity;
  // The confirm button accepts only after both amounts could be read, so the fallback to 0 covers
  // no bad input from there; a blank field reads as 0 by itself.
  form.fee = deliveryZoneAmount(fee->text()).value_or(0);
  form.min = deliveryZoneAmount(min->text()).value_or(0);
  form.eta = eta->text().trimmed();
  // Radius and areas are read whatever the type is, hidden fields included.
  form.radiusKm = readDeliveryNumber(radius->text());
  form.areas = deliveryZoneAreas(areas->toPlainText());
  co_return form;
}

// Asks for a new zone, sends it and reloads the list. changeFinished marks the end of a request
// that was really sent; the early returns emit nothing.
QCoro::Task<void> SellerDeliverySettingsScreen::addZone() {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_saving || !m_settings || !repository) co_return;
  QPointer<SellerDeliverySettingsScreen> guard(this);
  const std::optional<DeliveryZoneForm> form = co_await askZone(std::nullopt);
  // Checked again because the dialog may stay open for long, and another change may have begun
  // saving in the meantime.
  if (!guard || !form || m_saving) co_return;
  // Name, city and arrival time are required here; with one of them empty, no request is made.
  if (form->name.isEmpty() || form->city.isEmpty() || form->eta.isEmpty()) co_return;
  m_saving = true;
  render();
  std::exception_ptr failure;
  try {
    const std::optional<QString> city = form->city;
    co_await repository->addDeliveryZone(city, form->eta, form->name, form->type, form->fee, form->min, form->areas, form->radiusKm);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (!failure) {
    showSnack(text("Zone added.", "تم إضافة المنطقة."));
    // m_saving stays set during the reload, so the cards remain locked until the new list has
    // arrived.
    co_await load();
    if (!guard) co_return;
  } else {
    showSnack(formatSellerError(failure, arabic()));
  }
  m_saving = false;
  render();
  emit changeFinished();
}

// Takes the zone by value, since m_settings may be replaced while the dialog or the request is
// pending. The steps are those of addZone(), with the zone's id deciding what is updated.
QCoro::Task<void> SellerDeliverySettingsScreen::editZone(SellerDeliveryZone zone) {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_saving || !m_settings || !repository) co_return;
  QPointer<SellerDeliverySettingsScreen> guard(this);
  const std::optional<DeliveryZoneForm> form = co_await askZone(zone);
  if (!guard || !form || m_saving) co_return;
  // Unlike in addZone(), an empty arrival time is accepted.
  if (form->name.isEmpty() || form->city.isEmpty()) co_return;
  m_saving = true;
  render();
  std::exception_ptr failure;
  try {
    // Name, fee and arrival time go as arguments of their own; the rest of the form travels in
    // this bundle.
    SellerDeliveryZoneChanges changes;
    changes.type = form->type;
    changes.city = form->city;
    changes.areas = form->areas;
    changes.radiusKm = form->radiusKm;
    changes.min = form->min;
    co_await repository->updateDeliveryZone(zone.id, form->name, form->fee, form->eta, changes);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (!failure) {
    showSnack(text("Updated.", "تم التحديث."));
    co_await load();
    if (!guard) co_return;
  } else {
    showSnack(formatSellerError(failure, arabic()));
  }
  m_saving = false;
  render();
  emit changeFinished();
}

// Locks just the one zone, so several zones can be switched at the same time. The list is not
// reloaded: the zone in the reply takes the place of the held one.
QCoro::Task<void> SellerDeliverySettingsScreen::setZoneActive(SellerDeliveryZone zone, bool active) {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_saving || m_switching.contains(zone.id) || !repository) co_return;
  m_switching.insert(zone.id);
  render();
  QPointer<SellerDeliverySettingsScreen> guard(this);
  std::optional<SellerDeliveryZone> saved;
  std::exception_ptr failure;
  try {
    SellerDeliveryZone reply = co_await repository->updateDeliveryZoneActive(active, zone.id);
    saved = std::move(reply);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Unlocked on success and failure alike, and before the render below, which would otherwise draw
  // the card locked.
  m_switching.remove(zone.id);
  if (saved) {
    if (m_settings) {
      for (SellerDeliveryZone& held : m_settings->zones) {
        // Looked up by id, because a reload during the request may have replaced the list. A zone
        // no longer in it is not added back.
        if (held.id == saved->id) held = *saved;
      }
    }
    showSnack(text("Updated.", "تم التحديث."));
  } else {
    showSnack(formatSellerError(failure, arabic()));
  }
  render();
  emit changeFinished();
}

// Deletes after a confirmation, with the same locking and reloading as addZone().
QCoro::Task<void> SellerDeliverySettingsScreen::deleteZone(SellerDeliveryZone zone) {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_saving || !repository) co_return;
  const QString message = arabic() ? QStringLiteral("هل تريد بالتأكيد حذف منطقة \"") + zone.name + QStringLiteral("\"؟")
                                   : QStringLiteral("Are you sure you want to delete zone \"") + zone.name + QStringLiteral("\"?");
  QPointer<SellerDeliverySettingsScreen> guard(this);
  const bool yes =
      co_await kivoConfirm(this, text("Delete Zone", "حذف منطقة التوصيل"), message, text("Delete", "حذف"), text("Cancel", "إلغاء"), true);
  // As after the other dialogs, the screen and m_saving are checked again once the answer is in.
  if (!guard || !yes || m_saving) co_return;
  m_saving = true;
  render();
  std::exception_ptr failure;
  try {
    co_await repository->deleteDeliveryZone(zone.id);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (!failure) {
    showSnack(text("Zone deleted successfully.", "تم حذف المنطقة بنجاح."));
    co_await load();
    if (!guard) co_return;
  } else {
    showSnack(formatSellerError(failure, arabic()));
  }
  m_saving = false;
  render();
  emit changeFinished();
}

}  // namespace kivo
