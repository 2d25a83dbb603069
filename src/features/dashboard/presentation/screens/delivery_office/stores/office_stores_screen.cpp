/*
 * Shows the delivery office's linked stores as a grid of cards and lets a permitted user change a
 * store's commission or open its remittance and delivery rates. A reload fetches the list, records
 * the outcome in the screen's state and queues a rebuild, which draws the spinner, the failure,
 * the empty notice or the cards from that state. Card actions either navigate to another route or
 * start a detached coroutine that opens a dialog or sheet. Since the screen can be destroyed while
 * a coroutine waits, a QPointer to it is tested before its members are used again.
 */
#include "features/dashboard/presentation/screens/delivery_office/stores/office_stores_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/api_exceptions.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_shadow_effect.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_pricing_sheet.h"
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_rules.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace kivo::office {

namespace {

// These are fixed colours, independent of the theme; where a chip needs to differ between light
// and dark, two of them are paired through KivoColor::byBrightness.
const QColor kStoreClosedGrey{0x64, 0x74, 0x8B};
const QColor kStoreNearBlack{0x11, 0x18, 0x27};
const QColor kStoreLightGrey{0xF1, 0xF5, 0xF9};
const QColor kStoreDeepAmber{0xB4, 0x53, 0x09};
const QColor kStorePaleViolet{0xED, 0xE9, 0xFE};
const QColor kStorePaleBlue{0xDB, 0xEA, 0xFE};

// A rounded chip: a 16 px icon and bold one-line text in `colour`, on `background` (else the
// colour at 10 %), bordered by the colour at 18 %.
QWidget* storeInfoChip(const KivoColor& colour, const QString& icon, const QString& text, std::optional<KivoColor> background,
                       const QString& name, QWidget* parent) {
  auto* chip = new QFrame(parent);
  chip->setObjectName(name);
  setLook(chip, KivoLook{.role = KivoRole::tintedBox,
                         .tint = background.value_or(colour.at(0.10)),
                         .side = colour.at(0.18),
                         .shape = KivoShape{.radius = 14}});
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(10, 5, 12, 5);
  row->setSpacing(6);
  row->addWidget(new KivoIconLabel(icon, 16, colour, chip));
  QLabel* label = officeLabel(text, KivoRole::tintedText, chip, 700, 13, true);
  label->setObjectName(QStringLiteral("officeStoreChipText"));
  // The label was made without a colour, so its role is set again with the chip's own colour,
  // repeating the weight and size.
  setRole(label, KivoRole::tintedText, colour, KivoShape{.weight = 700, .pixelSize = 13});
  label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // The text may be squeezed to 60 px in a narrow card, while a text shorter than that keeps its
  // full width: a hint of 140 gives a minimum of 60, a hint of 35 gives 35.
  label->setMinimumWidth(std::min(label->sizeHint().width(), 60));
  row->addWidget(label);
  // Maximum makes the size hint the upper limit, so a chip shrinks when it must but does not
  // stretch across the row.
  chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return chip;
}

// The store's 68 x 68 logo: the picture when it has one and it loads, else its initials.
QWidget* storeLogo(const DeliveryOfficeStoreRow& store, const QColor& colour, const QString& apiBase, QWidget* parent) {
  auto* square = new QFrame(parent);
  square->setObjectName(QStringLiteral("officeStoreLogo"));
  square->setFixedSize(68, 68);
  setLook(square, KivoLook{.role = KivoRole::tintedBox,
                           .tint = KivoColor::fixed(Qt::white),
                           .side = KivoColor::fixed(colour).at(0.25),
                           .shape = KivoShape{.radius = 18}});
  auto* shadow = new KivoShadowEffect(square);
  shadow->setColor(withAlpha(colour, 0.22));
  shadow->setBlurRadius(16);
  shadow->setOffset(QPointF(0, 4));
  square->setGraphicsEffect(shadow);
  auto* fill = new QVBoxLayout(square);
  // The 2 px margin on both sides leaves 68 - 4 = 64 px, the width and height given to the picture
  // below; change them together.
  fill->setContentsMargins(2, 2, 2, 2);
  // Used for two cases: straight in the square when the store has no logo, and inside the
  // placeholder given to the network image. It captures by reference, so it must not be kept
  // beyond this function.
  const auto initialsLabel = [&](QWidget* owner) {
    auto* initials = new QLabel(storeInitials(store.storeName, store.sellerName), owner);
    initials->setObjectName(QStringLiteral("officeStoreInitials"));
    initials->setAlignment(Qt::AlignCenter);
    setRole(initials, KivoRole::fixedText, KivoColor::fixed(colour), KivoShape{.weight = 900, .pixelSize = 24});
    return initials;
  };
  // A logo address of blanks counts as none, so no image request is set up for it.
  const QString logo = store.logoUrl.trimmed();
  if (logo.isEmpty()) {
    fill->addWidget(initialsLabel(square));
    return square;
  }
  KivoNetworkImage::Options options;
  options.fit = KivoImageFit::cover;
  options.width = 64;
  options.height = 64;
  auto* placeholder = new QWidget;
  auto* column = new QVBoxLayout(placeholder);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(initialsLabel(placeholder));
  auto* image = new KivoNetworkImage(resolvePublicImageUrl(logo, apiBase), placeholder, options, square);
  image->setObjectName(QStringLiteral("officeStoreLogoImage"));
  fill->addWidget(image);
  return square;
}

// Adds a caption and a field to the column and returns the field, so that the caller can read it
// on Save. The numeric input hint only suggests a keyboard and does not stop letters, which is why
// the text still has to go through readStoreShare.
QLineEdit* commissionField(QVBoxLayout* column, QWidget* parent, const QString& caption, const QString& icon, const QString& text,
                           const QString& name) {
  column->addWidget(officeLabel(caption, KivoRole::mutedText, parent, 700, 12));
  auto* field = new QLineEdit(text, parent);
  field->setObjectName(name);
  field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  field->addAction(iconFor(icon, 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  column->addWidget(field);
  return field;
}

}  // namespace

// ---- The commission dialog -------------------------------------------------------------------------

QCoro::Task<std::optional<StoreCommissionAnswer>> promptStoreCommission(QWidget* context, DeliveryOfficeStoreRow store, bool arabic) {
  // Builds the dialog, waits for it and returns the answer, or none when it was not accepted. The
  // store is taken by value, so the coroutine holds its own copy while the dialog is open, even if
  // the screen's list is replaced meanwhile.
  auto* dialog = new KivoDialog(context);
  dialog->setObjectName(QStringLiteral("officeCommissionDialog"));
  const QString title = officeText(arabic, "Store Commission (", "إعدادات عمولة المحل (") + store.storeName + QLatin1Char(')');
  dialog->setWindowTitle(title);
  dialog->setCardWidth(340, 500);
  dialog->setTitle(title);
  dialog->titleLabel()->setObjectName(QStringLiteral("officeCommissionDialogTitle"));
  dialog->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  QVBoxLayout* column = dialog->body();
  column->setSpacing(8);
  // An unset commission must start as an empty field, because formatStoreCommissionPercent would
  // give "0" for it. Left untouched, an empty field reads back as none, whereas "0" would be sent
  // as a real share of 0.
  const QString commissionText =
      store.sellerCommissionPercent ? formatStoreCommissionPercent(store.sellerCommissionPercent) : QString();
  // The same distinction between unset and zero is kept for the markup.
  const QString markupText = store.productMarkupPercent ? formatStoreCommissionPercent(store.productMarkupPercent) : QString();
  QLineEdit* commission = commissionField(column, dialog, officeText(arabic, "Store Commission (%)", "عمولة المحل (%)"),
                                          QStringLiteral("percent"), commissionText, QStringLiteral("officeCommissionField"));
  commission->setPlaceholderText(QStringLiteral("مثال: 10"));

  auto* collect = new QCheckBox(officeText(arabic, "Collect commission from delivery", "تحصيل العمولة من رصيد الدليفري"), dialog);
  collect->setObjectName(QStringLiteral("officeCommissionCollect"));
  setRole(collect, KivoRole::switchToggle);
  collect->setChecked(store.collectCommissionFromDelivery);
  column->addSpacing(4);
  column->addWidget(collect);
  column->addWidget(officeLabel(officeText(arabic, "Markup prices and debit driver wallet on delivery instead of store",
                                           "تفعيل زيادة سعر المنتجات وخصم النسبة من محفظة عامل التوصيل بدل المحل"),
                                KivoRole::mutedText, dialog, std::nullopt, 12));

  auto* markupBox = new QWidget(dialog);
  markupBox->setObjectName(QStringLiteral("officeCommissionMarkupBox"));
  auto* markupColumn = new QVBoxLayout(markupBox);
  markupColumn->setContentsMargins(0, 4, 0, 0);
  markupColumn->setSpacing(8);
  QLineEdit* markup = commissionField(markupColumn, markupBox, officeText(arabic, "Product Markup Percent (%)", "نسبة زيادة سعر المنتج (%)"),
                                      QStringLiteral("trending_up"), markupText, QStringLiteral("officeCommissionMarkup"));
  markup->setPlaceholderText(QStringLiteral("مثال: 5"));
  markupColumn->addWidget(officeLabel(officeText(arabic, "Automatically added to products and deducted from driver",
                                                 "تضاف تلقائيًا لسعر منتجات المحل في التطبيق وتخصم من الدليفري"),
                                      KivoRole::mutedText, markupBox, std::nullopt, 12));
  column->addWidget(markupBox);
  // The box was ticked before the toggled signal is connected below, so the first visibility has
  // to be set by hand.
  markupBox->setVisible(collect->isChecked());
  QPointer<KivoDialog> guard(dialog);
  // The dialog is the connection's context, so the handler goes away with it. The visibility
  // changes first, because fitContent has to measure the dialog with the markup box already shown
  // or hidden.
  QObject::connect(collect, &QCheckBox::toggled, dialog, [guard, markupBox](bool on) {
    markupBox->setVisible(on);
    if (guard) guard->fitContent();
  });

  // Created hidden, and shown by the Save handler when a field cannot be read; the dialog then
  // stays open with the typed text in place.
  QLabel* error = officeLabel(officeText(arabic, "Enter a valid percentage.", "اكتب نسبة صحيحة."), KivoRole::errorText, dialog, 700);
  error->setObjectName(QStringLiteral("officeCommissionError"));
  error->hide();
  column->addWidget(error);

  dialog->addButton(officeText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("officeCommissionCancel"));
  QPushButton* save = dialog->addButton(officeText(arabic, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("officeCommissionSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  // Shared between the Save handler and this coroutine, so the result can be read after the dialog
  // has finished without touching its fields.
  auto answer = std::make_shared<StoreCommissionAnswer>();
  QObject::connect(save, &QPushButton::clicked, dialog, [guard, commission, collect, markup, error, answer] {
    if (!guard) return;
    const StoreShareInput commissionShare = readStoreShare(commission->text());
    const bool collecting = collect->isChecked();
    // The markup is read only while the box is ticked. Otherwise the default StoreShareInput
    // counts as valid, so a bad text left in the hidden field cannot block Save.
    const StoreShareInput markupShare = collecting ? readStoreShare(markup->text()) : StoreShareInput{};
    // A word in a field would clear the store's value on the service: it is refused here instead.
    if (!commissionShare.valid || !markupShare.valid) {
      error->show();
      guard->fitContent();
      return;
    }
    *answer = StoreCommissionAnswer{commissionShare.share, collecting, collecting ? markupShare.share : std::nullopt};
    guard->accept();
  });
  commission->setFocus();
  const int result = co_await KivoDialog::present(dialog);
  // None here means that nothing is to be changed, which differs from an answer whose shares are
  // none.
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *answer;
}

// ---- The screen --------------------------------------------------------------------------------------

DeliveryOfficeStoresScreen::DeliveryOfficeStoresScreen(OfficeScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  // The order matters: startDashboardScreen provides the column and fills in m_body, which the
  // page frame and the rebuild both need. The direct rebuild draws the first view at once, and the
  // detached reload then fetches the list.
  setObjectName(QStringLiteral("DeliveryOfficeStoresScreen"));
  m_column = startDashboardScreen(this, m_body, 14);
  rebuildFrame();
  QPointer<DeliveryOfficeStoresScreen> self(this);
  auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
  // F5 works while the keyboard focus is on this screen or on a widget inside it, and leaves other
  // parts of the window alone.
  refresh->setContext(Qt::WidgetWithChildrenShortcut);
  connect(refresh, &QShortcut::activated, this, [self] {
    if (self) runDetached(self->reload());
  });
  rebuild();
  runDetached(reload());
}

DeliveryOfficeStoresScreen::~DeliveryOfficeStoresScreen() = default;

// The supplied clock is used when there is one, else the system's; snack bars, status pills and
// card animations all take their time from here.
TimeSource& DeliveryOfficeStoresScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// Without a currentUser callback the check is made with no user. The result decides whether a card
// gets its management buttons.
bool DeliveryOfficeStoresScreen::canConfirm() const {
  return officeUserMayConfirm(m_deps.currentUser ? m_deps.currentUser() : std::nullopt);
}

void DeliveryOfficeStoresScreen::snack(const QString& text) { showPlainSnackBar(this, text, std::chrono::seconds(3), time()); }

// Texts are chosen when widgets are built, so a change of language needs both the frame and the
// cards made anew. The frame is replaced at once and the cards follow with the queued rebuild.
void DeliveryOfficeStoresScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    rebuildFrame();
    scheduleRebuild();
  }
}

// Puts a new page frame, with title, subtitle and refresh action, around the existing m_body, so
// the column and its contents are kept. The refresh action awaits reload and therefore also
// receives its failure.
void DeliveryOfficeStoresScreen::rebuildFrame() {
  const bool arabic = officeArabic(this);
  DashboardPage::Options options;
  options.title = officeText(arabic, "Office stores", "مطاعم المكتب");
  options.subtitle = officeText(arabic, "Open a store to manage products and active orders.", "اختر مطعمًا لعرض المنتجات والطلبات الشغالة.");
  QPointer<DeliveryOfficeStoresScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  options.maxWidth = 1160;
  replaceDashboardPageFrame(this, m_pageFrame, m_body, std::move(options));
}

// Fetches the list and publishes the outcome only if no newer reload has begun. The failure is
// kept in a local first, since the screen's state has to be updated before it is passed on to the
// caller.
QCoro::Task<void> DeliveryOfficeStoresScreen::reload() {
  QPointer<DeliveryOfficeStoresScreen> self(this);
  // Numbers the requests so that a late reply cannot overwrite a newer one: if request 1 answers
  // after request 2 has started, its 1 no longer equals m_generation and its result is dropped.
  const quint64 generation = ++m_generation;
  m_state = LoadState::running;
  scheduleRebuild();
  std::optional<std::vector<DeliveryOfficeStoreRow>> stores;
  std::exception_ptr failure;
  try {
    // Thrown inside the try, so that a missing client ends in the failed state like a request that
    // went wrong.
    if (!m_deps.http) throw std::logic_error("The page has no service client.");
    DeliveryOfficeRepository repository(*m_deps.http);
    stores = co_await repository.fetchStores();
  } catch (...) {
    failure = std::current_exception();
  }
  // The pointer has to be tested first, because m_generation belongs to a screen that may have
  // been destroyed during the await.
  if (self && generation == m_generation) {
    // A failed request leaves the earlier rows in m_stores, but the failed state hides them until
    // a later reload succeeds.
    if (stores) m_stores = std::move(*stores);
    // On success this stores a null pointer, which clears the failure of an earlier attempt.
    m_failure = failure;
    m_state = failure ? LoadState::failed : LoadState::succeeded;
    scheduleRebuild();
  }
  // Reached for an outdated request or a destroyed screen as well, so the caller learns of the
  // failure in those cases too. Only locals are used here.
  if (failure) std::rethrow_exception(failure);
}

// Without a navigator around the screen the tap does nothing. The seller's id is what identifies
// the store in the route: id 42 opens "/delivery-office/stores/42".
void DeliveryOfficeStoresScreen::openStore(const DeliveryOfficeStoreRow& store) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/delivery-office/stores/") + store.sellerId);
}

// Adds "/remittance" to the store's own route, giving "/delivery-office/stores/42/remittance" for
// id 42.
void DeliveryOfficeStoresScreen::openStoreRemittance(const DeliveryOfficeStoreRow& store) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
    navigator->push(QStringLiteral("/delivery-office/stores/") + store.sellerId + QStringLiteral("/remittance"));
  }
}

// Asks for the new shares, sends them, reads the list again and then reports success. The store
// comes by value because the reload replaces the rows the cards were built from.
QCoro::Task<void> DeliveryOfficeStoresScreen::editStoreCommission(DeliveryOfficeStoreRow store) {
  if (!m_deps.http) co_return;
  QPointer<DeliveryOfficeStoresScreen> self(this);
  // Read once before the first await, so the dialog and the closing message use the same language.
  const bool arabic = officeArabic(this);
  const std::optional<StoreCommissionAnswer> answer = co_await promptStoreCommission(this, store, arabic);
  // The screen may have gone while the dialog was open, so this test must come before m_deps is
  // used for the repository. A cancelled dialog ends here without a request.
  if (!self || !answer) co_return;
  DeliveryOfficeRepository repository(*m_deps.http);
  try {
    co_await repository.updateStoreCommission(store.sellerId, answer->sellerCommission, answer->collectFromDelivery,
                                              answer->productMarkup);
    if (!self) co_return;
    // The reload is inside the same try, so success is announced only after the list was read
    // anew. An HttpClientException from the update or from the reload leads to the message below;
    // other exceptions pass to the caller.
    co_await reload();
    if (!self) co_return;
    snack(officeText(arabic, "Store commission updated successfully.", "تم تحديث عمولة المحل بنجاح."));
  } catch (const HttpClientException& error) {
    if (self) snack(officeDioMessage(error, arabic));
  }
}

// Opens the area-rate sheet for one store. The call is qualified with office:: because this method
// has the same name and would hide the free function.
QCoro::Task<void> DeliveryOfficeStoresScreen::openStoreDeliveryPricing(DeliveryOfficeStoreRow store) {
  if (!m_deps.http) co_return;
  // The list is not read again when the sheet closes.
  co_await office::openStoreDeliveryPricing(this, std::move(store), DeliveryOfficeRepository(*m_deps.http), officeArabic(this));
}

// ---- View --------------------------------------------------------------------------------------------

void DeliveryOfficeStoresScreen::scheduleRebuild() {
  // Several requests made before control returns to the event loop end in one rebuild. The delay
  // also lets the calling code finish before the cards it may have come from are replaced.
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QPointer<DeliveryOfficeStoresScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Cleared before the rebuild, so that a request raised while it runs queues another one and is
    // not lost.
    self->m_rebuildQueued = false;
    self->rebuild();
  });
}

// Draws the whole column again from m_state, m_failure and m_stores. The empty notice is
// considered only after the running and failed states, so an empty list is reported only when a
// request has succeeded.
void DeliveryOfficeStoresScreen::rebuild() {
  const bool arabic = officeArabic(this);
  clearDashboardColumn(m_column);
  if (m_state == LoadState::running) {
    auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), m_body);
    spinner->setObjectName(QStringLiteral("officeStoresSpinner"));
    m_column->addSpacing(40);
    m_column->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (m_state == LoadState::failed) {
    DashboardEmptyState::Options options;
    options.title = officeText(arabic, "Could not load stores", "تعذر تحميل المطاعم");
    options.message = officeErrorText(m_failure, arabic);
    options.icon = QStringLiteral("error_outline");
    auto* failed = new DashboardEmptyState(options, m_body);
    failed->setObjectName(QStringLiteral("officeStoresFailed"));
    m_column->addWidget(failed);
  } else if (m_stores.empty()) {
    DashboardEmptyState::Options options;
    options.title = officeText(arabic, "No linked stores", "لا توجد مطاعم مرتبطة");
    options.message = officeText(arabic, "Linked stores will appear here.", "سيظهر هنا أي مطعم مربوط بمكتب الدليفري.");
    options.icon = QStringLiteral("storefront");
    auto* empty = new DashboardEmptyState(options, m_body);
    empty->setObjectName(QStringLiteral("officeStoresEmpty"));
    m_column->addWidget(empty);
  } else {
    // Asked anew at every rebuild and shared by the cards, so a change of user shows in the
    // buttons at the next rebuild.
    const bool manager = canConfirm();
    auto* grid = new QWidget(m_body);
    grid->setObjectName(QStringLiteral("officeStoresGrid"));
    // The returned list holds one equal weight per column: a width of 1200 or more gives three,
    // 900 gives two and 759 gives one.
    auto* layout = new ResponsiveColumnsLayout(
        [](int width) -> std::vector<int> {
          if (width >= 1200) return {1, 1, 1};
          if (width >= 760) return {1, 1};
          return {1};
        },
        14, 14, 14, grid);
    layout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < m_stores.size(); ++i) {
      QWidget* card = storeCard(m_stores[i], manager, grid);
      // The start is staggered by 45 per card and capped at 360: card 0 begins at 0, card 2 at 90,
      // and from card 8 on they share 360, so a long list does not keep its last cards waiting.
      layout->addWidget(officeFadeSlide(card, std::min(int(i) * 45, 360), grid, time()));
    }
    m_column->addWidget(grid);
  }
  // The stretch takes up the spare height, so the content stays at the top of the page.
  m_column->addStretch(1);
  // Emitted after the column is complete, whichever state was drawn.
  emit rebuilt();
}

QWidget* DeliveryOfficeStoresScreen::storeCard(const DeliveryOfficeStoreRow& store, bool manager, QWidget* parent) {
  const bool arabic = officeArabic(this);
  // Whether the store is open decides this one colour, which the logo's edge and shadow, the state
  // pill and the banner share.
  const QColor colour = store.isStoreOpen ? kOfficeGreen : kStoreClosedGrey;
  QPointer<DeliveryOfficeStoresScreen> self(this);
  GlassCard::Options options;
  options.borderRadius = 24;
  options.padding = QMargins(16, 16, 16, 16);
  // The card as a whole opens the store. The handlers here and on the buttons hold a copy of the
  // row, because a reload replaces m_stores and a reference into it would dangle.
  auto* card = new OfficeTapCard(
      options,
      [self, store] {
        if (self) self->openStore(store);
      },
      parent);
  card->setObjectName(QStringLiteral("officeStoreCard"));
  // Records which store the card stands for, since the cards share one object name.
  card->setProperty("sellerId", store.sellerId);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  // The logo beside the name, the state pill and the seller.
  auto* top = new QWidget(card);
  auto* topRow = new QHBoxLayout(top);
  topRow->setContentsMargins(0, 0, 0, 0);
  topRow->setSpacing(12);
  topRow->addWidget(storeLogo(store, colour, m_deps.apiBase, top), 0, Qt::AlignTop);
  auto* names = new QWidget(top);
  auto* nameColumn = new QVBoxLayout(names);
  nameColumn->setContentsMargins(0, 0, 0, 0);
  nameColumn->setSpacing(4);
  auto* nameLine = new QHBoxLayout;
  nameLine->setSpacing(8);
  // Blankness is judged on the trimmed name, but a name that is not blank is shown as it came.
  const QString name = store.storeName.trimmed().isEmpty() ? QStringLiteral("-") : store.storeName;
  QLabel* title = officeLabel(name, KivoRole::strongText, names, 900, 18, true);
  title->setObjectName(QStringLiteral("officeStoreName"));
  // Qt mirrors left and right in a right-to-left layout. AlignAbsolute switches that off, so the
  // side chosen here from the language is the one used.
  title->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (arabic ? Qt::AlignRight : Qt::AlignLeft));
  // The name takes the spare width and the pill keeps its own size, so a long name cannot push the
  // pill out.
  nameLine->addWidget(title, 1);
  QWidget* state = officeAestheticStatusPill(KivoColor::fixed(colour),
                                             store.isStoreOpen ? officeText(arabic, "Open", "شغال") : officeText(arabic, "Closed", "مغلق"),
                                             false, names, time());
  state->setObjectName(QStringLiteral("officeStoreState"));
  nameLine->addWidget(state, 0, Qt::AlignVCenter);
  nameColumn->addLayout(nameLine);
  const QString seller = store.sellerName.trimmed().isEmpty() ? officeText(arabic, "No seller name", "بدون اسم بائع") : store.sellerName;
  QLabel* sellerLabel = officeLabel(seller, KivoRole::mutedText, names, 600, 13, true);
  sellerLabel->setObjectName(QStringLiteral("officeStoreSeller"));
  sellerLabel->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (arabic ? Qt::AlignRight : Qt::AlignLeft));
  nameColumn->addWidget(sellerLabel);
  nameColumn->addStretch(1);
  topRow->addWidget(names, 1);
  column->addWidget(top);

  // The chips: phone, link, and how the commission is taken.
  auto* chips = new QWidget(card);
  auto* flow = new KivoFlowLayout(chips, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  // Ink and fill change together with the brightness: near-black on light grey in one theme, light
  // grey on slate in the other. Changing one alone would cost the contrast.
  const KivoColor phoneInk = KivoColor::byBrightness(KivoColor::fixed(kStoreNearBlack), KivoColor::fixed(kStoreLightGrey));
  const KivoColor phoneFill =
      KivoColor::byBrightness(KivoColor::fixed(kStoreLightGrey), KivoColor::fixed(QColor(0x33, 0x41, 0x55)));
  flow->addWidget(storeInfoChip(phoneInk, QStringLiteral("phone"), store.phone.isEmpty() ? QStringLiteral("-") : (arabic ? latinRun(store.phone) : store.phone),
                                phoneFill, QStringLiteral("officeStorePhoneChip"), chips));
  // Being linked is separate from being open: a store can show as linked here while its pill and
  // banner say it is closed.
  flow->addWidget(storeInfoChip(KivoColor::fixed(store.isActive ? kStoreDeepAmber : kOfficeSlate), QStringLiteral("storefront"),
                                store.isActive ? officeText(arabic, "Linked", "مرتبط") : officeText(arabic, "Inactive", "غير نشط"),
                                std::nullopt, QStringLiteral("officeStoreLinkChip"), chips));
  // One chip at most tells how the commission is taken, and collecting from the driver wins: with
  // a markup of 0.05 it reads "Debit driver (+5%)", even if a store commission is also set. A
  // missing markup is shown as +0%.
  if (store.collectCommissionFromDelivery) {
    const QString markup = formatStoreCommissionPercent(store.productMarkupPercent);
    flow->addWidget(storeInfoChip(
        KivoColor::fixed(kOfficeViolet), QStringLiteral("delivery_dining"),
        arabic ? QStringLiteral("تحصيل من الدليفري (") + latinRun(QStringLiteral("+") + markup + QStringLiteral("%")) + QLatin1Char(')')
               : QStringLiteral("Debit driver (+") + markup + QStringLiteral("%)"),
        KivoColor::byBrightness(KivoColor::fixed(kStorePaleViolet), KivoColor::fixed(kOfficeViolet).at(0.18)),
        QStringLiteral("officeStoreCollectChip"), chips));
  } else if (store.sellerCommissionPercent) {
    const QString share = formatStoreCommissionPercent(store.sellerCommissionPercent);
    flow->addWidget(storeInfoChip(KivoColor::fixed(kOfficeBlue), QStringLiteral("percent"),
                                  arabic ? QStringLiteral("عمولة: ") + latinRun(share + QLatin1Char('%')) : QStringLiteral("Comm: ") + share + QLatin1Char('%'),
                                  KivoColor::byBrightness(KivoColor::fixed(kStorePaleBlue), KivoColor::fixed(kOfficeBlue).at(0.18)),
                                  QStringLiteral("officeStoreCommissionChip"), chips));
  }
  column->addWidget(chips);

  // The state banner.
  auto* banner = new QFrame(card);
  banner->setObjectName(QStringLiteral("officeStoreBanner"));
  setLook(banner, KivoLook{.role = KivoRole::tintedBox,
                           .tint = KivoColor::fixed(colour).at(0.10),
                           .side = KivoColor::fixed(colour).at(0.22),
                           .shape = KivoShape{.radius = 14}});
  auto* bannerRow = new QHBoxLayout(banner);
  bannerRow->setContentsMargins(12, 8, 12, 8);
  bannerRow->setSpacing(8);
  bannerRow->addWidget(new KivoIconLabel(store.isStoreOpen ? QStringLiteral("check_circle") : QStringLiteral("pause_circle"), 18,
                                         KivoColor::fixed(colour), banner));
  QLabel* bannerText = officeLabel(store.isStoreOpen ? officeText(arabic, "Store is currently receiving orders", "المطعم متاح الآن لاستقبال الطلبات")
                                                     : officeText(arabic, "Store is currently offline", "المطعم غير شغال حاليًا"),
                                   KivoRole::tintedText, banner, 700, 13);
  // As in the chips, the label's role is set again to give the text the state colour.
  setRole(bannerText, KivoRole::tintedText, KivoColor::fixed(colour), KivoShape{.weight = 700, .pixelSize = 13});
  bannerText->setObjectName(QStringLiteral("officeStoreBannerText"));
  bannerRow->addWidget(bannerText, 1);
  // The arrow follows the reading direction, pointing up and left in Arabic and up and right in
  // English.
  bannerRow->addWidget(new KivoIconLabel(arabic ? QStringLiteral("north_west") : QStringLiteral("north_east"), 16,
                                         KivoColor::fixed(colour), banner));
  column->addWidget(banner);

  // The buttons.
  auto* buttons = new QWidget(card);
  auto* buttonFlow = new KivoFlowLayout(buttons, 8);
  buttonFlow->setContentsMargins(0, 0, 0, 0);
  // Does the same as a tap on the card and is offered to every user; the buttons below it need the
  // manager flag.
  QPushButton* details = officeButton(officeText(arabic, "Store details", "تفاصيل المحل"), QStringLiteral("visibility"), KivoRole::filledButton,
                                      std::nullopt, QStringLiteral("officeStoreDetails"), buttons);
  connect(details, &QPushButton::clicked, this, [self, store] {
    if (self) self->openStore(store);
  });
  buttonFlow->addWidget(details);
  // Remittance, commission and delivery rates change money settings or settlements, so they are
  // added only for a user whom canConfirm accepts.
  if (manager) {
    QPushButton* remittance = officeButton(officeText(arabic, "Store remittance", "تسوية المحل"), QStringLiteral("receipt_long"),
                                           KivoRole::outlinedButton, std::nullopt, QStringLiteral("officeStoreRemittance"), buttons);
    connect(remittance, &QPushButton::clicked, this, [self, store] {
      if (self) self->openStoreRemittance(store);
    });
    buttonFlow->addWidget(remittance);
    QPushButton* commission = officeButton(officeText(arabic, "Commission", "عمولة المحل"), QStringLiteral("tune"), KivoRole::outlinedButton,
                                           std::nullopt, QStringLiteral("officeStoreCommission"), buttons);
    // Editing the commission is a coroutine and a click handler cannot await it, so it runs
    // detached; the remittance button only navigates and needs no task.
    connect(commission, &QPushButton::clicked, this, [self, store] {
      if (self) runDetached(self->editStoreCommission(store));
    });
    buttonFlow->addWidget(commission);
    QPushButton* rates = officeButton(officeText(arabic, "Delivery Rates", "أسعار توصيل المناطق"), QStringLiteral("price_change"),
                                      KivoRole::outlinedButton, std::nullopt, QStringLiteral("officeStoreRates"), buttons);
    // The sheet is awaited in a coroutine too, and the pointer is tested before that coroutine is
    // started.
    connect(rates, &QPushButton::clicked, this, [self, store] {
      if (self) runDetached(self->openStoreDeliveryPricing(store));
    });
    buttonFlow->addWidget(rates);
  }
  column->addWidget(buttons);
  return card;
}

}  // namespace kivo::office
