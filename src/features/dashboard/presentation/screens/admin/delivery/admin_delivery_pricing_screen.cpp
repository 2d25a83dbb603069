/*
 * Lets an admin edit the platform's delivery prices and the overrides of single stores on one
 * page, below the Lucky Hour card. refresh() loads one settings record, showRecord() makes it
 * current and renderBody() rebuilds the content for the loading, failed or shown state. Typed text
 * is kept in m_fieldTexts, m_amountText and m_discountText, so it survives a rebuild until seed()
 * writes a new record over it. save() and saveStoreOverride() send their own part and feed the
 * reply back through showRecord(), which also outdates any load still pending.
 */
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_pricing_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/detached_task.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_rules.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_lucky_hour_card.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The five cards of the sixteen fields, in the order of the page.
struct PricingScreenCard {
  const char* english;
  const char* arabic;
  // The notes may be null; buildFieldsCard() then passes an empty note and the card gets no second
  // line.
  const char* noteEnglish;
  const char* noteArabic;
};

// The position in this array is the card number that PricingFieldSpec::card is compared with, so
// changing the order of the entries moves the fields under other headings.
constexpr std::array<PricingScreenCard, 5> kPricingScreenCards = {{
    {"Delivery fee (customer)", "رسوم التوصيل على العميل", nullptr, nullptr},
    {"Delivery discounts", "خصومات التوصيل", "Enter percentages (0-100).", "أدخل النسب المئوية من 0 إلى 100."},
    {"Platform fees", "عمولات المنصة", nullptr, nullptr},
    {"Customer fee (cash/insta only)", "عمولة العميل للمدفوعات النقدية وإنستا باي",
     "Under 200: flat fee. 200 to 500: flat fee. 500 to 1500: flat fee. Above 1500: percentage of order value.",
     "أقل من 200: رقم ثابت. من 200 إلى 500: رقم ثابت. من 500 إلى 1500: رقم ثابت. أكبر من 1500: نسبة من قيمة الطلب."},
    {"Delivery cash policy", "سياسة كاش المندوب", nullptr, nullptr},
}};

// Fields two to a row once the card is wide enough.
constexpr int kPricingScreenTwoColumnsFrom = 560;

// Makes the shell shared by the cards: a heading and, unless it is empty, a muted note. `column`
// is an out parameter to which the caller adds its own rows below them. The labels take their
// names from the card, so "adminPricingStores" gives "adminPricingStoresTitle" and
// "adminPricingStoresNote".
GlassCard* pricingScreenCard(QWidget* parent, const QString& objectName, const QString& title, const QString& note,
                             QVBoxLayout*& column) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 20}, parent);
  card->setObjectName(objectName);
  column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* heading = new QLabel(title, card);
  heading->setObjectName(objectName + QStringLiteral("Title"));
  heading->setWordWrap(true);
  setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
  column->addWidget(heading);
  if (!note.isEmpty()) {
    auto* line = new QLabel(note, card);
    line->setObjectName(objectName + QStringLiteral("Note"));
    line->setWordWrap(true);
    setRole(line, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    column->addWidget(line);
  }
  return card;
}

// At the end of the line: layouts mirror it to the left in Arabic.
constexpr Qt::Alignment kPricingScreenLineEnd = Qt::AlignRight;

// A field's edit with a numeric keyboard that has a decimal point and no sign.
constexpr Qt::InputMethodHints kPricingScreenKeyboard = Qt::ImhFormattedNumbersOnly;

}  // namespace

// Builds the parts that outlive each render. The Lucky Hour card sits beside m_contentHost and not
// inside it, so renderBody() can clear the content without destroying that card.
AdminDeliveryPricingScreen::AdminDeliveryPricingScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminDeliveryPricingScreen"));
  m_bodyLayout = startDashboardScreen(this, m_body, 14);
  m_body->setObjectName(QStringLiteral("adminDeliveryPricingBody"));
  m_luckyCard = new admin::AdminLuckyHourCard(m_deps, m_body);
  // Hidden until renderBody() reaches the shown state.
  m_luckyCard->hide();
  m_bodyLayout->addWidget(m_luckyCard);
  m_contentHost = new QWidget(m_body);
  m_contentLayout = new QVBoxLayout(m_contentHost);
  m_contentLayout->setContentsMargins(0, 0, 0, 0);
  m_contentLayout->setSpacing(14);
  m_bodyLayout->addWidget(m_contentHost);
  m_bodyLayout->addStretch(1);
  QPointer<AdminDeliveryPricingScreen> self(this);
  onThemeChange(this, [self] {
    // A theme change counts as a change of what the page inherits: the Lucky Hour status loads again.
    if (self && self->m_started) runDetached(self->m_luckyCard->loadStatus());
  });
}

AdminDeliveryPricingScreen::~AdminDeliveryPricingScreen() = default;

// Chooses by this widget's language when called, so labels already built change only through a
// rebuild.
QString AdminDeliveryPricingScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Null until the first show has built the frame.
DashboardPage* AdminDeliveryPricingScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

// The first show builds the frame, draws the body and starts the load. refresh() sets m_started
// before its first wait, so later shows neither load again nor replace what was typed.
void AdminDeliveryPricingScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_frame) {
    buildFrame();
    renderBody();
  }
  if (!m_started) runDetached(refresh());
}

// A flip of the language rebuilds frame and body; the typed text stays, because m_seeded is still
// set and seed() returns at once. Once a load has been started, each locale change also loads the
// Lucky Hour status again, even when the language side stays the same.
void AdminDeliveryPricingScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange || !m_frame) return;
  if (prefersArabic(this) != m_frameArabic) {
    buildFrame();
    renderBody();
  }
  if (m_started) runDetached(m_luckyCard->loadStatus());
}

// Makes the title, the delivery button and the refresh action anew and moves the existing m_body
// into them. The labels in the body are not touched, so the callers run renderBody() afterwards.
void AdminDeliveryPricingScreen::buildFrame() {
  m_frameArabic = prefersArabic(this);
  QPointer<AdminDeliveryPricingScreen> self(this);
  auto* delivery = new QToolButton;
  delivery->setObjectName(QStringLiteral("adminPricingDelivery"));
  delivery->setIcon(iconFor(QStringLiteral("local_shipping"), 22, KivoColor::primaryText()));
  delivery->setIconSize(QSize(22, 22));
  delivery->setToolTip(text("Delivery", "التوصيل"));
  // The button shows only an icon, so the tooltip's text also serves as its name for screen
  // readers.
  delivery->setAccessibleName(delivery->toolTip());
  connect(delivery, &QToolButton::clicked, this, [self] {
    if (!self) return;
    // In place of this page, not on top of it.
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->go(QStringLiteral("/admin/delivery"));
  });
  DashboardPage::Options options;
  options.title = text("Delivery pricing", "تسعير التوصيل");
  options.actions = {delivery};
  options.maxWidth = 1160;
  options.scrollable = true;
  options.onRefresh = [self]() -> QCoro::Task<void> {
    // Nothing happens while the platform prices are being saved.
    if (!self || self->m_saving) co_return;
    auto refreshing = self->refresh();
    co_await std::move(refreshing);
  };
  replaceDashboardPageFrame(this, m_frame, m_body, std::move(options));
}

// ---- Loading -----------------------------------------------------------------------------------

QCoro::Task<void> AdminDeliveryPricingScreen::refresh() {
  // Each load takes the next number and compares it after the wait. If load 2 starts while load 1
  // is pending, the reply to 1 finds 2 in m_loadNumber and is dropped. Failures do not leave this
  // coroutine: they end in m_failure and the failed view.
  const quint64 number = ++m_loadNumber;
  m_started = true;
  // With this cleared, the next record to arrive is written over whatever was typed; the loading
  // state itself does not seed.
  m_seeded = false;
  m_state = BodyState::loading;
  m_failure = nullptr;
  renderBody();
  // Runs beside the pricing request: neither waits for the other, and a failure of one does not
  // stop the other.
  runDetached(m_luckyCard->loadStatus());
  QPointer<AdminDeliveryPricingScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  std::optional<AdminPricingSettings> loaded;
  std::exception_ptr failure;
  try {
    // A missing client takes the same way to the failed view as a failed request.
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto loading = repository.fetchPricingSettings();
    loaded = co_await std::move(loading);
  } catch (...) {
    failure = std::current_exception();
  }
  // Only the newest load (or a save's reply since) decides what the page shows.
  if (!self || number != self->m_loadNumber) co_return;
  // An earlier record stays in m_settings, but save() refuses to run until the state is shown
  // again.
  if (failure || !loaded) {
    self->m_failure = failure;
    self->m_state = BodyState::failed;
    self->renderBody();
    co_return;
  }
  self->showRecord(std::move(*loaded));
}

// The one way for a record to reach the page: a load, a platform save and a store save all end
// here. The record is set before the state, because the card builders read m_settings, and
// clearing m_seeded makes the form take the new values.
void AdminDeliveryPricingScreen::showRecord(AdminPricingSettings settings) {
  // A record arriving now outdates any load still on its way.
  ++m_loadNumber;
  m_settings = std::move(settings);
  m_seeded = false;
  m_state = BodyState::shown;
  renderBody();
}

// ---- The body ----------------------------------------------------------------------------------

void AdminDeliveryPricingScreen::renderBody() {
  // Before the first show there is no frame to draw into; showEvent() builds it and then calls
  // this.
  if (!m_frame) return;
  // Whatever was typed survives the rebuild; seeding below overwrites it for a new record.
  for (std::size_t i = 0; i < m_fields.size(); ++i) {
    // Without a form on screen the pointers are null and the last texts stay as they are, so
    // typing also survives the loading and failed views.
    if (m_fields[i]) m_fieldTexts[i] = m_fields[i]->text();
  }
  if (m_amountEdit) m_amountText = m_amountEdit->text();
  if (m_discountEdit) m_discountText = m_discountEdit->text();
  // The texts have to be read before this call, since it removes the edits that hold them.
  clearDashboardColumn(m_contentLayout);
  // Reset here so that updateBusy() and the handlers cannot reach into the form just removed. The
  // builders set only what the new state shows, so in the loading and failed states these stay
  // null.
  m_fields = {};
  m_saveButton = nullptr;
  m_storePicker = nullptr;
  m_freeToday = nullptr;
  m_amountEdit = nullptr;
  m_amountError = nullptr;
  m_discountEdit = nullptr;
  m_storeSave = nullptr;

  auto* content = new QWidget(m_contentHost);
  content->setObjectName(QStringLiteral("adminPricingContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  m_luckyCard->setVisible(m_state == BodyState::shown);
  switch (m_state) {
    case BodyState::loading: {
      auto* spinner = new KivoSpinner(28, 3, KivoColor::primary(), content);
      spinner->setObjectName(QStringLiteral("adminPricingLoading"));
      column->addSpacing(18);
      column->addWidget(spinner, 0, Qt::AlignHCenter);
      column->addSpacing(18);
      break;
    }
    case BodyState::failed: {
      auto* retry = new QPushButton(text("Retry", "إعادة المحاولة"));
      retry->setObjectName(QStringLiteral("adminPricingRetry"));
      retry->setAutoDefault(false);
      setRole(retry, KivoRole::filledButton);
      retry->setIcon(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()));
      QPointer<AdminDeliveryPricingScreen> self(this);
      connect(retry, &QPushButton::clicked, this, [self] {
        if (self) runDetached(self->refresh());
      });
      DashboardEmptyState::Options options;
      options.title = text("Failed", "فشل");
      options.message = text("Failed to load pricing settings.", "تعذر تحميل إعدادات التسعير.");
      options.action = retry;
      options.icon = QStringLiteral("error_outline");
      auto* failed = new DashboardEmptyState(options, content);
      failed->setObjectName(QStringLiteral("adminPricingFailed"));
      column->addWidget(failed);
      break;
    }
    case BodyState::shown:
      // The shown state requires a record, as buildStoreCard() reads m_settings without a test;
      // showRecord() sets both together.
      column->addWidget(buildEditableCard(content));
      column->addWidget(buildStoreCard(content));
      for (int card = 0; card < int(kPricingScreenCards.size()); ++card) column->addWidget(buildFieldsCard(content, card));
      // Comes after the builders because it writes into the edits they have just made. On a
      // rebuild for the same record it does nothing, and the fields keep the texts they were built
      // with.
      seed();
      break;
  }
  m_content = content;
  m_contentLayout->addWidget(content);
  content->show();
  // A rebuild during a save creates fresh buttons, which would look idle without this call.
  updateBusy();
  emit bodyChanged();
}

// Holds the note on when changes apply, the time of the last update and the button that saves the
// fields of all the cards below it, not only of this one.
QWidget* AdminDeliveryPricingScreen::buildEditableCard(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = pricingScreenCard(parent, QStringLiteral("adminPricingEditable"),
                                      text("Editable pricing", "إعدادات التسعير القابلة للتعديل"), QString(), column);
  auto* applies = new QLabel(text("Changes apply to new orders immediately.", "أي تعديل هنا يطبق مباشرة على الطلبات الجديدة."), card);
  applies->setWordWrap(true);
  setRole(applies, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 13});
  column->addWidget(applies);
  // Trimmed only to find out whether there is anything to show; the label prints the service's
  // text as it came.
  const QString updated = m_settings && m_settings->updatedAt ? m_settings->updatedAt->trimmed() : QString();
  if (!updated.isEmpty()) {
    auto* line = new QLabel(text("Last update: ", "آخر تحديث: ") + latinRun(*m_settings->updatedAt), card);
    line->setObjectName(QStringLiteral("adminPricingUpdatedAt"));
    line->setWordWrap(true);
    setRole(line, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    column->addWidget(line);
  }
  auto* save = new QPushButton(text("Save", "حفظ"), card);
  save->setObjectName(QStringLiteral("adminPricingSave"));
  save->setAutoDefault(false);
  setRole(save, KivoRole::filledButton);
  save->setIcon(iconFor(QStringLiteral("save"), 18, KivoColor::onPrimaryFill()));
  QPointer<AdminDeliveryPricingScreen> self(this);
  connect(save, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->save());
  });
  m_saveButton = save;
  column->addWidget(save, 0, kPricingScreenLineEnd);
  return card;
}

// Fills its widgets from m_selectedStoreId, m_freeDeliveryToday, m_amountText and m_discountText
// and not from the record, so an unsaved override survives a language change; for a new record
// seed() puts the saved values in afterwards. Without stores it ends after one line, and the
// override widgets stay null.
QWidget* AdminDeliveryPricingScreen::buildStoreCard(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = pricingScreenCard(
      parent, QStringLiteral("adminPricingStores"), text("Store delivery overrides", "استثناءات توصيل المحلات"),
      text("Leave these controls empty or off to keep the store on global pricing.",
           "اترك الحقول فارغة أو مقفولة ليظل المحل على التسعير العام بدون أي تغيير."),
      column);
  const std::vector<AdminStoreDeliveryPricing>& stores = m_settings->storeDeliveryPricing;
  if (stores.empty()) {
    auto* none = new QLabel(text("No stores available.", "لا توجد محلات متاحة."), card);
    none->setObjectName(QStringLiteral("adminPricingStoresNone"));
    setRole(none, KivoRole::mutedText);
    column->addWidget(none);
    return card;
  }
  QPointer<AdminDeliveryPricingScreen> self(this);
  auto* storeLabel = new QLabel(text("Store", "المحل"), card);
  setRole(storeLabel, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  column->addWidget(storeLabel);
  auto* picker = new QComboBox(card);
  picker->setObjectName(QStringLiteral("adminPricingStorePicker"));
  // The picker asks for room for 12 characters instead of its longest entry, so a long store name
  // does not widen the page. It still grows with the card, and each entry carries its full text as
  // a tooltip.
  picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  picker->setMinimumContentsLength(12);
  picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  for (const AdminStoreDeliveryPricing& store : stores) {
    const QString entry = store.name + QStringLiteral(" (") + store.id + QLatin1Char(')');
    // Each entry carries the sellerId as its data, and the lookups go by that; the id shown in
    // brackets is another field.
    picker->addItem(entry, QVariant(qint64(store.sellerId)));
    picker->setItemData(picker->count() - 1, entry, Qt::ToolTipRole);
  }
  storeLabel->setBuddy(picker);
  column->addWidget(picker);
  // `activated` reports only a choice by the user, so the setCurrentIndex() in
  // selectStoreOverride() does not come back here. It also fires when the same store is chosen
  // again, which restores that store's saved values.
  connect(picker, &QComboBox::activated, this, [self, picker](int index) {
    if (!self || !self->m_settings) return;
    const std::int64_t sellerId = picker->itemData(index).toLongLong();
    for (const AdminStoreDeliveryPricing& store : self->m_settings->storeDeliveryPricing) {
      if (store.sellerId != sellerId) continue;
      // What was typed for the previous store is dropped.
      self->selectStoreOverride(store);
      return;
    }
  });
  m_storePicker = picker;
  if (m_selectedStoreId) {
    // A store that is no longer in the record gives -1, and the picker stays at its first entry,
    // the same store that seed() falls back to.
    const int index = picker->findData(QVariant(qint64(*m_selectedStoreId)));
    if (index >= 0) picker->setCurrentIndex(index);
  }

  auto* freeToday = new QCheckBox(text("Free delivery today", "توصيل مجاني اليوم"), card);
  freeToday->setObjectName(QStringLiteral("adminPricingFreeToday"));
  setRole(freeToday, KivoRole::switchToggle);
  freeToday->setChecked(m_freeDeliveryToday);
  // The member follows the switch at once, since both a rebuild and saveStoreOverride() read the
  // member and not the widget.
  connect(freeToday, &QCheckBox::toggled, this, [self](bool on) {
    if (self) self->m_freeDeliveryToday = on;
  });
  column->addWidget(freeToday);
  auto* expires = new QLabel(text("Expires automatically after today.", "ينتهي تلقائياً بعد نهاية اليوم."), card);
  expires->setWordWrap(true);
  setRole(expires, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  column->addWidget(expires);
  m_freeToday = freeToday;

  auto* fields = new QWidget(card);
  auto* grid = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(kPricingScreenTwoColumnsFrom, {1, 1}), 14, 10, 10, fields);
  grid->setContentsMargins(0, 0, 0, 0);
  const admin::AdminFormField amount = admin::adminFormField(
      fields, admin::AdminFormFieldSpec{.objectName = QStringLiteral("adminPricingStoreAmount"),
                                        .label = text("Free delivery above order amount", "توصيل مجاني لو الأوردر تخطى"),
                                        .text = m_amountText,
                                        .hint = QStringLiteral("300"),
                                        .suffix = QStringLiteral("EGP"),
                                        .keyboard = kPricingScreenKeyboard});
  const admin::AdminFormField discount = admin::adminFormField(
      fields, admin::AdminFormFieldSpec{.objectName = QStringLiteral("adminPricingStoreDiscount"),
                                        .label = text("Delivery discount", "خصم على التوصيل"),
                                        .text = m_discountText,
                                        .hint = QStringLiteral("20"),
                                        .suffix = QStringLiteral("%"),
                                        .keyboard = kPricingScreenKeyboard});
  grid->addWidget(amount.row);
  grid->addWidget(discount.row);
  column->addWidget(fields);
  m_amountEdit = amount.edit;
  m_amountError = amount.error;
  m_discountEdit = discount.edit;
  // `textEdited` reports only typing. The setText() in selectStoreOverride() does not fire it,
  // which is why that method hides the error itself.
  connect(amount.edit, &QLineEdit::textEdited, this, [self] {
    // The refusal goes with the text it was about.
    if (self && self->m_amountError) self->m_amountError->hide();
  });

  auto* save = new QPushButton(text("Save store setting", "حفظ إعداد المحل"), card);
  save->setObjectName(QStringLiteral("adminPricingStoreSave"));
  save->setAutoDefault(false);
  setRole(save, KivoRole::filledButton);
  save->setIcon(iconFor(QStringLiteral("storefront"), 18, KivoColor::onPrimaryFill()));
  connect(save, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->saveStoreOverride());
  });
  m_storeSave = save;
  column->addWidget(save, 0, kPricingScreenLineEnd);
  return card;
}

// Makes the edits of one card by going through the full list of specs and skipping those of other
// cards. An edit is stored at its spec's index in the full list, not at its place in the card:
// specs, m_fields and m_fieldTexts share that index, and seed() and save() rely on it.
QWidget* AdminDeliveryPricingScreen::buildFieldsCard(QWidget* parent, int card) {
  const PricingScreenCard& spec = kPricingScreenCards[std::size_t(card)];
  const QString note = spec.noteEnglish ? text(spec.noteEnglish, spec.noteArabic) : QString();
  QVBoxLayout* column = nullptr;
  GlassCard* box = pricingScreenCard(parent, QStringLiteral("adminPricingCard") + QString::number(card),
                                     text(spec.english, spec.arabic), note, column);
  auto* fields = new QWidget(box);
  auto* grid = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(kPricingScreenTwoColumnsFrom, {1, 1}), 14, 10, 10, fields);
  grid->setContentsMargins(0, 0, 0, 0);
  const auto& specs = admin::pricingFieldSpecs();
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const admin::PricingFieldSpec& field = specs[i];
    if (field.card != card) continue;
    const admin::AdminFormField made = admin::adminFormField(
        fields, admin::AdminFormFieldSpec{.objectName = QStringLiteral("adminPricing_") + QString::fromLatin1(field.key),
                                          .label = text(field.english, field.arabic),
                                          .text = m_fieldTexts[i],
                                          .hint = QString::fromUtf8(field.hint),
                                          .suffix = QString::fromUtf8(field.suffix),
                                          .keyboard = kPricingScreenKeyboard});
    m_fields[i] = made.edit;
    grid->addWidget(made.row);
  }
  column->addWidget(fields);
  return box;
}

// Writes the record into the form once; m_seeded blocks further runs until refresh() or
// showRecord() clears it. The store selected before is kept when the new record still has it,
// otherwise the first is taken: with sellers 7 and 9 and 9 selected, 9 stays, but if 9 is gone, 7
// is shown.
void AdminDeliveryPricingScreen::seed() {
  if (m_seeded || !m_settings) return;
  m_seeded = true;
  const auto& specs = admin::pricingFieldSpecs();
  for (std::size_t i = 0; i < specs.size(); ++i) {
    // The stored text is set along with the edit, so both agree from the start.
    m_fieldTexts[i] = admin::pricingFieldText(*m_settings, specs[i]);
    if (m_fields[i]) m_fields[i]->setText(m_fieldTexts[i]);
  }
  const std::vector<AdminStoreDeliveryPricing>& stores = m_settings->storeDeliveryPricing;
  if (stores.empty()) return;
  const AdminStoreDeliveryPricing* chosen = &stores.front();
  for (const AdminStoreDeliveryPricing& store : stores) {
    if (m_selectedStoreId && store.sellerId == *m_selectedStoreId) {
      chosen = &store;
      break;
    }
  }
  selectStoreOverride(*chosen);
}

// Copies the saved override of one store into the members and into the widgets that exist, for the
// picker as well as for seed(). The members are set first: setChecked() can fire the toggled
// handler, which then only writes the same value back.
void AdminDeliveryPricingScreen::selectStoreOverride(const AdminStoreDeliveryPricing& store) {
  m_selectedStoreId = store.sellerId;
  m_freeDeliveryToday = store.freeDeliveryToday;
  m_amountText = admin::storeOverrideFieldText(store.freeDeliveryMinOrderAmount);
  m_discountText = admin::storeOverrideDiscountText(store.deliveryDiscountPercent);
  if (m_storePicker) {
    const int index = m_storePicker->findData(QVariant(qint64(store.sellerId)));
    if (index >= 0) m_storePicker->setCurrentIndex(index);
  }
  if (m_freeToday) m_freeToday->setChecked(m_freeDeliveryToday);
  if (m_amountEdit) m_amountEdit->setText(m_amountText);
  if (m_discountEdit) m_discountEdit->setText(m_discountText);
  // A refusal belonged to the amount just replaced.
  if (m_amountError) m_amountError->hide();
}

// Carries the two saving flags over to the widgets that exist, so it has to follow each change of
// a flag and each rebuild. The flags are independent: a platform save and a store save can run at
// the same time, each marking its own button.
void AdminDeliveryPricingScreen::updateBusy() {
  if (m_saveButton) {
    m_saveButton->setText(m_saving ? text("Saving...", "جاري الحفظ...") : text("Save", "حفظ"));
    admin::setAdminButtonBusy(m_saveButton, m_saving, iconFor(QStringLiteral("save"), 18, KivoColor::onPrimaryFill()),
                              KivoColor::onPrimaryFill());
  }
  if (m_storeSave) {
    m_storeSave->setText(m_savingStore ? text("Saving...", "جاري الحفظ...") : text("Save store setting", "حفظ إعداد المحل"));
    admin::setAdminButtonBusy(m_storeSave, m_savingStore, iconFor(QStringLiteral("storefront"), 18, KivoColor::onPrimaryFill()),
                              KivoColor::onPrimaryFill());
  }
  // The two override fields stay editable during the save.
  if (m_storePicker) m_storePicker->setEnabled(!m_savingStore);
  if (m_freeToday) m_freeToday->setEnabled(!m_savingStore);
}

// ---- Saving ------------------------------------------------------------------------------------

QCoro::Task<void> AdminDeliveryPricingScreen::save() {
  // Allows one platform save at a time, and only while the form is on screen: in the other states
  // m_fields is empty and would give empty texts.
  if (m_saving || !m_settings || m_state != BodyState::shown) co_return;
  QPointer<AdminDeliveryPricingScreen> self(this);
  // Keys the service left out took their fixed fallbacks; saving writes those over the live values.
  if (!m_settings->fallbackKeys.isEmpty()) {
    // Held while asking, so that neither a second save nor a refresh starts meanwhile.
    m_saving = true;
    QStringList named;
    for (const QString& key : m_settings->fallbackKeys) {
      // A key is named by the label of its field; one without a matching spec is shown as it came.
      QString label = key;
      for (const admin::PricingFieldSpec& spec : admin::pricingFieldSpecs()) {
        if (key == QLatin1String(spec.key)) label = text(spec.english, spec.arabic);
      }
      named << label;
    }
    const QString separator = text(", ", "، ");
    auto asking = kivoConfirm(this, text("Save pricing settings", "حفظ إعدادات التسعير"),
                              text("The service did not send these values, so the defaults shown will be saved in their place: ",
                                   "لم تُرسل الخدمة هذه القيم، وستُحفظ القيم الافتراضية المعروضة مكانها: ") +
                                  named.join(separator) + text(". Save anyway?", ". هل تريد الحفظ؟"),
                              text("Save", "حفظ"), text("Cancel", "إلغاء"));
    const bool confirmed = co_await std::move(asking);
    if (!self) co_return;
    // The page can change while the question is open, so the conditions tested at the start are
    // tested again. This way out has to release m_saving, or no later save or refresh action could
    // start.
    if (!confirmed || !self->m_settings || self->m_state != BodyState::shown) {
      self->m_saving = false;
      self->updateBusy();
      co_return;
    }
  }
  // Sets the flag for the path without a question; after a question it is already set.
  m_saving = true;
  updateBusy();
  QStringList texts;
  // One text for each spec, in the order of the specs. A missing edit adds an empty string, so the
  // texts after it do not move to the wrong field.
  for (const QPointer<QLineEdit>& field : m_fields) texts << (field ? field->text() : QString());
  // The record to send is fixed before the wait. What is typed during the request is not part of
  // it and gives way to the reply when the save succeeds.
  const AdminPricingSettings edited = admin::pricingSettingsFromTexts(*m_settings, texts);
  const AdminScreenDeps deps = m_deps;
  std::optional<AdminPricingSettings> saved;
  std::exception_ptr failure;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto saving = repository.updatePricingSettings(edited);
    saved = co_await std::move(saving);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  // Cleared before showRecord(), so that the buttons it builds come up idle.
  self->m_saving = false;
  if (saved) {
    self->showRecord(std::move(*saved));
    admin::showAdminSnack(self, self->text("Pricing settings saved.", "تم حفظ إعدادات التسعير."), deps, kSnack);
  } else {
    // The typed values stay for another try.
    admin::showAdminSnack(self, admin::formatError(self, failure), deps, kSnack);
  }
  // Needed after a failure, where no rebuild puts the button back to "Save".
  self->updateBusy();
}

QCoro::Task<void> AdminDeliveryPricingScreen::saveStoreOverride() {
  // Sends the override of the selected store alone; edits in the platform fields are not part of
  // the request. The flag checked here is not the one save() uses, so a platform save under way
  // does not block this one.
  if (m_savingStore || !m_selectedStoreId || !m_settings) co_return;
  const admin::StoreOverrideAmount amount = admin::readStoreOverrideAmount(m_amountEdit ? m_amountEdit->text() : QString());
  if (!amount.valid) {
    // Letters would be read as 0, which makes delivery free on every order: nothing is sent.
    if (m_amountError) {
      m_amountError->setText(text("Enter a valid amount.", "أدخل مبلغاً صحيحاً."));
      m_amountError->show();
    }
    // m_savingStore is not set yet, so leaving here has nothing to release.
    co_return;
  }
  if (m_amountError) m_amountError->hide();
  // An empty result is no reason to stop here, unlike an invalid amount: it is passed on as it is.
  const std::optional<double> discount = admin::readStoreOverrideDiscount(m_discountEdit ? m_discountEdit->text() : QString());
  // Store, switch, amount and discount are all read before the wait, so the request describes one
  // moment although the two fields stay editable.
  const std::int64_t sellerId = *m_selectedStoreId;
  const bool freeToday = m_freeDeliveryToday;
  m_savingStore = true;
  updateBusy();
  QPointer<AdminDeliveryPricingScreen> self(this);
  const AdminScreenDeps deps = m_deps;
  std::optional<AdminStoreDeliveryPricing> saved;
  std::exception_ptr failure;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto saving = repository.updateStoreDeliveryPricing(sellerId, freeToday, amount.amount, discount);
    saved = co_await std::move(saving);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  self->m_savingStore = false;
  if (saved) {
    // Into the record shown now: a platform save that answered meanwhile stays saved on screen.
    if (self->m_settings && self->m_state == BodyState::shown) {
      // While the page is loading or has failed, the reply is not put into the record and only the
      // snack tells of the save.
      self->showRecord(admin::withStoreOverride(*self->m_settings, *saved));
    }
    admin::showAdminSnack(self, self->text("Store delivery settings saved.", "تم حفظ إعدادات توصيل المحل."), deps, kSnack);
  } else {
    admin::showAdminSnack(self, admin::formatError(self, failure), deps, kSnack);
  }
  // Unlocks the picker and the switch after a failure too, when showRecord() has not run.
  self->updateBusy();
}

}  // namespace kivo
