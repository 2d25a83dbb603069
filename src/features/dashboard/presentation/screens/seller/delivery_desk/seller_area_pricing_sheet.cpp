/*
 * Shows the delivery zones held in the last fetched settings and lets the seller change them one
 * action at a time. Each change follows the same path: a click starts a coroutine, the repository
 * is asked to store the change, and on success the settings are fetched again rather than patched
 * locally. Two flags steer the display: m_loading replaces the list with a spinner and m_saving
 * disables the controls. Since the sheet can be destroyed during an await, the coroutines hold
 * their own repository pointer and test a QPointer before touching members again.
 */
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_area_pricing_sheet.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_delivery_requests_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_status_pills.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

using namespace seller;

namespace {

// Stands in for a missing city in two places: the line under a zone's name, and a new area when
// the settings list no cities. It holds Arabic text, so it must be read with fromUtf8, while the
// plain ASCII time below can use fromLatin1.
constexpr auto kAreaPricingDefaultCity = "مدينة السادات";
constexpr auto kAreaPricingDefaultEta = "30 min";

QLabel* pricingLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight = std::nullopt) {
  auto* label = new QLabel(text, parent);
  setRole(label, role, std::nullopt, KivoShape{.weight = weight});
  return label;
}

}  // namespace

// The first load waits for showEvent. Until then m_loading keeps its initial true, so the render
// at the end draws the spinner. That render must stay last because it uses m_addButton and
// m_bodySlot, which are created on the way.
SellerAreaPricingSheet::SellerAreaPricingSheet(std::shared_ptr<SellerPortalRepository> repository, bool arabic, TimeSource* time,
                                               QWidget* parent)
    : QWidget(parent), m_repository(std::move(repository)), m_arabic(arabic), m_time(time) {
  setObjectName(QStringLiteral("sellerAreaPricingSheet"));
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 8, 18, 18);
  column->setSpacing(12);

  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  auto* iconBox = new QFrame(this);
  setRole(iconBox, KivoRole::tintedBox, std::nullopt, KivoShape{.radius = 14});
  auto* iconRow = new QHBoxLayout(iconBox);
  iconRow->setContentsMargins(10, 10, 10, 10);
  iconRow->addWidget(new KivoIconLabel(QStringLiteral("table_chart"), 22, KivoColor::primaryText(), iconBox));
  header->addWidget(iconBox);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* title = pricingLabel(text("Area Delivery Pricing", "جدول أسعار توصيل المناطق"), KivoRole::strongText, this, 900);
  title->setObjectName(QStringLiteral("sellerAreaPricingTitle"));
  titles->addWidget(title);
  auto* subtitle = pricingLabel(text("Set zones and rates for auto-selection", "حدد المناطق وسعر التوصيل لاختيارها تلقائياً"),
                                KivoRole::mutedText, this);
  subtitle->setWordWrap(true);
  titles->addWidget(subtitle);
  header->addLayout(titles, 1);
  m_addButton = new QPushButton(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimaryFill()), text("Add Area", "إضافة منطقة"), this);
  m_addButton->setObjectName(QStringLiteral("sellerAreaPricingAdd"));
  connect(m_addButton, &QPushButton::clicked, this, [this] {
    // The zero timer lets the click handler return before the dialog coroutine begins. Passing
    // this as context drops the call if the sheet is destroyed in between.
    QTimer::singleShot(0, this, [this] { runDetached(addOrEditZone(std::nullopt)); });
  });
  header->addWidget(m_addButton);
  column->addLayout(header);

  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("sellerAreaPricingScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The scroll area and this host stay for the life of the sheet. Just the body inside m_bodySlot
  // is replaced on a render.
  auto* host = new QWidget(scroll);
  m_bodySlot = new QVBoxLayout(host);
  m_bodySlot->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(host);
  column->addWidget(scroll, 1);
  render();
}

SellerAreaPricingSheet::~SellerAreaPricingSheet() = default;

// The repository is taken by value so that the coroutine owns a reference of its own, whatever the
// caller does after starting it.
QCoro::Task<void> SellerAreaPricingSheet::present(QWidget* context, std::shared_ptr<SellerPortalRepository> repository, bool arabic,
                                                  TimeSource* time) {
  auto* sheet = new SellerAreaPricingSheet(std::move(repository), arabic, time);
  KivoBottomSheetOptions options;
  options.heightFraction = 0.85;
  co_await KivoBottomSheet::present(context, sheet, options);
}

// Picks by the flag given at construction, so a later locale change does not alter the sheet's
// language. Both literals are decoded as UTF-8.
QString SellerAreaPricingSheet::text(const char* english, const char* arabicText) const {
  return m_arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
}

void SellerAreaPricingSheet::showSnack(const QString& message) {
  // A caller may leave out the time source, in which case the system one times the four seconds.
  showPlainSnackBar(this, message, std::chrono::seconds(4), m_time ? *m_time : TimeSource::system());
}

void SellerAreaPricingSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget gets a show event again after being hidden, and this flag keeps a later one from
  // fetching the settings a second time.
  if (m_started) return;
  m_started = true;
  runDetached(load());
}

// Must be called after any change to m_loading, m_saving or m_settings, as nothing else brings the
// widgets in line with them. The Add button lies outside the replaced body, so its state is set
// here separately. The signal goes out once the new body is in place.
void SellerAreaPricingSheet::render() {
  m_addButton->setEnabled(!m_loading && !m_saving);
  swapSellerScreenBody(m_bodySlot, m_body, buildBody(m_bodySlot->parentWidget()));
  emit rebuilt();
}

// Loading is tested first, so a reload hides the rows of the previous fetch instead of leaving
// them open to clicks. After that the body is either the empty hint or one card per zone in the
// order of the settings.
QWidget* SellerAreaPricingSheet::buildBody(QWidget* parent) {
  auto* body = new QWidget(parent);
  body->setObjectName(QStringLiteral("sellerAreaPricingBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  if (m_loading) {
    column->addStretch(1);
    auto* spinner = new KivoSpinner(30, 3, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("sellerAreaPricingLoading"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
    column->addStretch(1);
    return body;
  }
  // Gives the reference below something to bind to when no settings were ever fetched. A first
  // load that fails therefore ends at the "No areas defined yet." state, with the error in the
  // snack bar.
  const std::vector<SellerDeliveryZone> none;
  const std::vector<SellerDeliveryZone>& zones = m_settings ? m_settings->zones : none;
  if (zones.empty()) {
    column->addStretch(1);
    column->addWidget(new KivoIconLabel(QStringLiteral("location_on"), 40, KivoColor::mutedText(), body), 0, Qt::AlignCenter);
    auto* title = pricingLabel(text("No areas defined yet.", "لا توجد مناطق محددة بعد."), KivoRole::strongText, body, 800);
    title->setObjectName(QStringLiteral("sellerAreaPricingEmpty"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* hint = pricingLabel(text("Click \"Add Area\" to set area names and rates.",
                                   "اضغط \"إضافة منطقة\" لتحديد اسم المنطقة وسعر التوصيل."),
                              KivoRole::mutedText, body);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    column->addStretch(1);
    return body;
  }
  for (const SellerDeliveryZone& zone : zones) column->addWidget(buildZoneRow(zone, body));
  column->addStretch(1);
  return body;
}

// The three handlers capture the zone by value. The reference points into m_settings, which a
// later load replaces, so a captured reference could dangle by the time a deferred action runs.
QWidget* SellerAreaPricingSheet::buildZoneRow(const SellerDeliveryZone& zone, QWidget* parent) {
  GlassCard::Options options;
  options.borderRadius = 24;
  options.padding = QMargins(14, 10, 14, 10);
  auto* card = new GlassCard(options, parent);
  card->setObjectName(QStringLiteral("sellerAreaPricingZone_") + zone.id);
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  auto* active = new QCheckBox(card);
  active->setObjectName(QStringLiteral("sellerAreaPricingActive"));
  setRole(active, KivoRole::switchToggle);
  active->setChecked(zone.active);
  // Takes effect through the render that follows each change of m_saving. The actions test the
  // flag themselves too, because a click may already be queued when the controls go grey.
  active->setEnabled(!m_saving);
  active->setAccessibleName(zone.name);
  // clicked reports user input and not setChecked, so building a row cannot start a save. The row
  // is rebuilt from the stored zone as soon as saving begins, which means a failed change leaves
  // the switch at its old position.
  connect(active, &QCheckBox::clicked, this, [this, zone](bool value) {
    // toggleZoneActive renders before its first await, and that replaces the row holding this very
    // check box. Deferring it keeps the sender from being swapped out during its own signal.
    QTimer::singleShot(0, this, [this, zone, value] { runDetached(toggleZoneActive(zone, value)); });
  });
  row->addWidget(active);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* name = pricingLabel(zone.name, KivoRole::strongText, card, 800);
  name->setObjectName(QStringLiteral("sellerAreaPricingName"));
  // Starts from the label's current font so that the size changes and the weight stays.
  QFont font = name->font();
  font.setPixelSize(15);
  name->setFont(font);
  texts->addWidget(name);
  // These fallbacks serve the display alone. A zone with neither value reads "مدينة السادات • 30
  // min", while its stored fields stay empty and the edit dialog opens with a blank time.
  const QString city = zone.city.isEmpty() ? QString::fromUtf8(kAreaPricingDefaultCity) : zone.city;
  const QString eta = zone.eta.isEmpty() ? QString::fromLatin1(kAreaPricingDefaultEta) : zone.eta;
  auto* line = pricingLabel(city + QStringLiteral(" • ") + eta, KivoRole::mutedText, card);
  line->setObjectName(QStringLiteral("sellerAreaPricingLine"));
  texts->addWidget(line);
  row->addLayout(texts, 1);
  auto* fee = sellerSoftBadge(KivoColor::fixed(0x16A34A), sellerMoneyRun(zone.fee, m_arabic), card);
  fee->setObjectName(QStringLiteral("sellerAreaPricingFee"));
  row->addWidget(fee);
  auto* edit = new QToolButton(card);
  edit->setObjectName(QStringLiteral("sellerAreaPricingEdit"));
  edit->setIcon(iconFor(QStringLiteral("edit"), 20, KivoColor::primaryText()));
  edit->setToolTip(text("Edit", "تعديل السعر"));
  edit->setAccessibleName(edit->toolTip());
  edit->setEnabled(!m_saving);
  connect(edit, &QToolButton::clicked, this, [this, zone] {
    QTimer::singleShot(0, this, [this, zone] { runDetached(addOrEditZone(zone)); });
  });
  row->addWidget(edit);
  auto* remove = new QToolButton(card);
  remove->setObjectName(QStringLiteral("sellerAreaPricingDelete"));
  remove->setIcon(iconFor(QStringLiteral("delete"), 20, KivoColor::error()));
  remove->setToolTip(text("Delete", "حذف"));
  remove->setAccessibleName(remove->toolTip());
  remove->setEnabled(!m_saving);
  connect(remove, &QToolButton::clicked, this, [this, zone] {
    QTimer::singleShot(0, this, [this, zone] { runDetached(deleteZone(zone)); });
  });
  row->addWidget(remove);
  return card;
}

// Also serves as the last step of a successful add, edit, switch or delete. It reports its own
// failure in a snack bar and does not pass it on, so those callers carry on to clear m_saving
// either way.
QCoro::Task<void> SellerAreaPricingSheet::load() {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  m_loading = true;
  render();
  if (!repository) co_return;
  // Becomes null if the sheet is destroyed during the fetch. The exception is kept in a local for
  // the same reason: it can be held without the sheet, and is shown after the guard has been
  // tested.
  QPointer<SellerAreaPricingSheet> guard(this);
  std::exception_ptr failure;
  try {
    SellerDeliverySettingsPayload read = co_await repository->fetchDeliverySettings();
    // Assigned on success alone, so a failed reload brings back the zones of the previous fetch
    // rather than an empty list.
    if (guard) m_settings = std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) showSnack(formatSellerError(failure, m_arabic));
  m_loading = false;
  render();
}

// Returns the three texts as typed, leaving trimming and number checks to addOrEditZone. Cancel,
// or a dialog that is gone, gives nullopt. The reference parameter stays valid across the await
// because the calling coroutine keeps the zone in its own suspended frame.
QCoro::Task<std::optional<AreaPricingInput>> SellerAreaPricingSheet::askZone(const std::optional<SellerDeliveryZone>& zone) {
  auto* dialog = new KivoDialog(this);
  dialog->setObjectName(QStringLiteral("sellerAreaPricingDialog"));
  dialog->setLayoutDirection(m_arabic ? Qt::RightToLeft : Qt::LeftToRight);
  const QString title = zone ? text("Edit Area Rate", "تعديل سعر المنطقة") : text("Add Area & Rate", "إضافة منطقة وسعر توصيل");
  dialog->setWindowTitle(title);
  dialog->setCardWidth(300, 440);
  auto* column = new QVBoxLayout(dialog);
  column->setSpacing(8);
  addKivoDialogHeading(column, title, dialog, QStringLiteral("kivoDialogTitle"));
  // Appends a caption and an input row to the column, so the order of the three calls below is the
  // order on screen. An empty suffix adds no label after the input.
  const auto field = [&](const char* name, const QString& label, const QString& hint, const QString& icon, const QString& value,
                         const QString& suffix) {
    column->addWidget(pricingLabel(label, KivoRole::mutedText, dialog, 700));
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit(value, dialog);
    edit->setObjectName(QLatin1String(name));
    edit->setPlaceholderText(hint);
    edit->setAccessibleName(label);
    edit->addAction(iconFor(icon, 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
    row->addWidget(edit, 1);
    if (!suffix.isEmpty()) row->addWidget(pricingLabel(suffix, KivoRole::mutedText, dialog, 700));
    column->addLayout(row);
    return edit;
  };
  QLineEdit* name = field("sellerAreaPricingNameField", text("Area name", "اسم المنطقة"), text("e.g. Zone 5", "مثال: المنطقة الخامسة"),
                          QStringLiteral("location_on"), zone ? zone->name : QString(), QString());
  QLineEdit* fee = field("sellerAreaPricingFeeField", text("Delivery fee", "سعر التوصيل"), text("e.g. 20", "مثال: 20"),
                         QStringLiteral("payments"), zone ? deliveryFeeFieldText(zone->fee) : QString(), QStringLiteral("ج.م"));
  // This is a hint to on-screen keyboards and does not restrict what can be typed, so the fee is
  // still parsed and checked after the dialog closes.
  fee->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  QLineEdit* eta = field("sellerAreaPricingEtaField", text("Estimated time", "وقت التوصيل التقديري"), QStringLiteral("30 min"),
                         QStringLiteral("schedule"), zone ? zone->eta : QString::fromLatin1(kAreaPricingDefaultEta), QString());
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(text("Cancel", "إلغاء"), dialog);
  cancel->setObjectName(QStringLiteral("sellerAreaPricingCancel"));
  setRole(cancel, KivoRole::textButton);
  auto* save = new QPushButton(text("Save", "حفظ"), dialog);
  save->setObjectName(QStringLiteral("sellerAreaPricingSave"));
  // Lets Enter in a field act as Save.
  save->setDefault(true);
  connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  connect(save, &QPushButton::clicked, dialog, &QDialog::accept);
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  column->addLayout(buttons);
  name->setFocus();
  // The dialog is a child of the sheet and goes with it. The fields may be read only while this
  // pointer is set, which is why it is tested before their texts are taken.
  QPointer<QDialog> alive(dialog);
  const int result = co_await openKivoDialog(dialog);
  if (result != QDialog::Accepted || !alive) co_return std::nullopt;
  co_return AreaPricingInput{name->text(), fee->text(), eta->text()};
}

// An empty zone means add, a filled one means update by its id. It does nothing before settings
// have been fetched, since the city of a new area comes from them.
QCoro::Task<void> SellerAreaPricingSheet::addOrEditZone(std::optional<SellerDeliveryZone> zone) {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_saving || !m_settings || !repository) co_return;
  QPointer<SellerAreaPricingSheet> guard(this);
  const std::optional<AreaPricingInput> input = co_await askZone(zone);
  // The state is tested a second time because the dialog may have been open for long: the sheet
  // can be gone, or another action can have started saving.
  if (!guard || !input || m_saving || !m_settings) co_return;
  const QString name = input->name.trimmed();
  const std::optional<double> fee = readDeliveryNumber(input->fee);
  // Zero is a valid fee: "0" passes, while "-5", an unreadable number or a name of blanks is
  // refused. The dialog has closed by now, so refused input is dropped and has to be entered
  // again.
  if (name.isEmpty() || !fee || *fee < 0) {
    showSnack(text("Please enter valid area name and fee.", "يرجى كتابة اسم المنطقة وسعر التوصيل بشكل صحيح."));
    co_return;
  }
  QString eta = input->eta.trimmed();
  if (eta.isEmpty()) eta = QString::fromLatin1(kAreaPricingDefaultEta);
  // Used when adding. An update sends the id, name, fee and time, and leaves the city out.
  const QString city = m_settings->cities.isEmpty() ? QString::fromUtf8(kAreaPricingDefaultCity) : m_settings->cities.first();
  // Set before the first await of the save, so an action started meanwhile returns at its own
  // check.
  m_saving = true;
  render();
  std::exception_ptr failure;
  try {
    if (zone) {
      co_await repository->updateDeliveryZone(zone->id, name, *fee, eta);
    } else {
      const std::optional<QString> zoneCity = city;
      co_await repository->addDeliveryZone(zoneCity, eta, name, QStringLiteral("area"), *fee, 0.0, QStringList());
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (!failure) {
    showSnack(zone ? text("Area rate updated.", "تم تعديل سعر المنطقة بنجاح.") : text("Area added successfully.", "تمت إضافة المنطقة بنجاح."));
    // m_saving stays true during this reload, which keeps the Add button disabled until the fresh
    // list has arrived. The render after it enables the controls again.
    co_await load();
    if (!guard) co_return;
  } else {
    showSnack(formatSellerError(failure, m_arabic));
  }
  m_saving = false;
  render();
  // Sent for success and failure alike, after m_saving is cleared, but not when the method
  // returned early on a cancelled dialog or refused input.
  emit changeFinished();
}

// Asks for no confirmation and shows no message on success; the reloaded row is the feedback. The
// active value is the wanted new state, not the one held in the zone.
QCoro::Task<void> SellerAreaPricingSheet::toggleZoneActive(SellerDeliveryZone zone, bool active) {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_saving || !repository) co_return;
  m_saving = true;
  render();
  QPointer<SellerAreaPricingSheet> guard(this);
  std::exception_ptr failure;
  try {
    co_await repository->updateDeliveryZoneActive(active, zone.id);
  } catch (...) {
    failure = std::current_exception();
  }
  // The change may have been stored even though the sheet is gone, in which case there is nothing
  // left to redraw or signal.
  if (!guard) co_return;
  if (!failure) {
    co_await load();
    if (!guard) co_return;
  } else {
    showSnack(formatSellerError(failure, m_arabic));
  }
  m_saving = false;
  render();
  emit changeFinished();
}

// The zone is a copy, so its name and id remain usable if the list is replaced while the question
// is open.
QCoro::Task<void> SellerAreaPricingSheet::deleteZone(SellerDeliveryZone zone) {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_saving || !repository) co_return;
  const QString message = m_arabic ? QStringLiteral("هل تريد بالتأكيد حذف منطقة \"") + zone.name + QStringLiteral("\" من جدول أسعار التوصيل؟")
                                   : QStringLiteral("Are you sure you want to delete \"") + zone.name + QStringLiteral("\"?");
  QPointer<SellerAreaPricingSheet> guard(this);
  const bool yes = co_await kivoConfirm(this, text("Delete Area", "حذف المنطقة"), message, text("Delete", "حذف"), text("Cancel", "إلغاء"), true);
  // Tests m_saving again, because a different change could have begun between the question and the
  // answer.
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
    showSnack(text("Area deleted successfully.", "تم حذف المنطقة بنجاح."));
    co_await load();
    if (!guard) co_return;
  } else {
    showSnack(formatSellerError(failure, m_arabic));
  }
  m_saving = false;
  render();
  emit changeFinished();
}

}  // namespace kivo
