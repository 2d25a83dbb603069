/*
 * Shows one product to an admin and lets them edit it, hide or show it, and add ratings. The first
 * show event builds the page frame and starts a load. Each load or action changes the member
 * state, and render() then rebuilds the whole body from it, so the widgets hold nothing that must
 * survive. An action sets its running flag, calls the repository and, on success, starts a new
 * load instead of patching the product in memory. Coroutines hold the screen through a QPointer
 * and test it after each wait, because the screen may be gone by then.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_product_info_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_form_parts.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_product_rules.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_ratings_dialog.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

namespace {

// The literals hold Arabic as UTF-8 bytes, so both texts go through fromUtf8. The context is a
// parameter because the editor, which is a free function, needs the same lookup as the screen.
QString productInfoText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// The picture a product page shows: the list's first entry, else the main image; none when blank.
std::optional<QString> productInfoPicture(const AdminProductDetailsProduct& product) {
  // The main image counts only when the list is empty: a blank first entry gives no picture even
  // if imageUrl is set. The trim is just for the blank test, and the address is returned as it
  // stands.
  const QString picked = !product.images.isEmpty() ? product.images.first() : product.imageUrl.value_or(QString());
  if (picked.trimmed().isEmpty()) return std::nullopt;
  return picked;
}

}  // namespace

// ---- Editor ------------------------------------------------------------------------------------

QCoro::Task<std::optional<AdminProductUpdateInput>> admin::promptProductEditor(QWidget* context, AdminProductDetailsProduct product) {
  // Without a context the sizes below are worked out for a 1280 by 720 window.
  QWidget* window = context ? context->window() : nullptr;
  const int windowWidth = window ? window->width() : 1280;
  const int windowHeight = window ? window->height() : 720;
  // Leaves 32 pixels of the window free within fixed limits: a 1280 wide window gives 720, 400
  // gives 368, and 300 gives 280 rather than 268. The same value serves as minimum and maximum, so
  // the content can't change the dialog's width.
  const int width = std::clamp(windowWidth - 32, 280, 720);
  auto* dialog = new KivoDialog(context, {.dismissible = true, .maxWidth = width, .minWidth = width, .padding = 20});
  dialog->setObjectName(QStringLiteral("adminProductEditor"));
  // Read once while the dialog is built, so the Save handler can word its errors from a plain bool
  // without touching the context.
  const bool arabic = prefersArabic(context);
  dialog->setTitle(productInfoText(context, "Edit", "تعديل"));
  const ProductEditorFields initial = productEditorFields(product);

  auto* scroll = new QScrollArea(dialog);
  scroll->setObjectName(QStringLiteral("adminProductEditorScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Keeps title and buttons on screen while the form scrolls. A window 720 high gives 648 - 170 =
  // 478; 1080 gives 802, cut to 760; 400 gives 190, raised to 240.
  scroll->setMaximumHeight(std::max(240, std::min(int(windowHeight * 0.9) - 170, 760)));
  // Has no parent until setWidget() below hands it to the scroll area, which then owns it and the
  // fields in it.
  auto* form = new QWidget;
  form->setObjectName(QStringLiteral("adminProductEditorForm"));
  auto* fields = new QVBoxLayout(form);
  fields->setContentsMargins(0, 0, 8, 0);
  fields->setSpacing(8);
  // Adds a caption and its edit to the form in call order, so the order of the calls below is the
  // order on screen. The reference captures are fine because the lambda runs only while the form
  // is being built.
  const auto line = [&](const char* name, const QString& label, const QString& value) {
    QLabel* caption = adminFormLabel(label, form);
    // "SKU" is Latin: it keeps to the reading start with the other labels.
    caption->setAlignment(readingStart(context) | Qt::AlignVCenter);
    fields->addWidget(caption);
    QLineEdit* edit = adminFormLine(form, name, value, QString());
    // The caption is a separate label, so the edit gets its own name for screen readers. The buddy
    // link ties the two together for keyboard focus.
    edit->setAccessibleName(label);
    caption->setBuddy(edit);
    fields->addWidget(edit);
    return edit;
  };
  QLineEdit* name = line("adminProductEditName", productInfoText(context, "Name", "الاسم"), initial.name);
  QLineEdit* category = line("adminProductEditCategory", productInfoText(context, "Category", "الفئة"), initial.category);
  QLineEdit* sku = line("adminProductEditSku", QStringLiteral("SKU"), initial.sku);
  QLineEdit* section = line("adminProductEditSection", productInfoText(context, "Section", "القسم"), initial.section);
  QLineEdit* price = line("adminProductEditPrice", productInfoText(context, "Price", "السعر"), initial.price);
  // Input hints steer on-screen keyboards and don't check what was typed. The text of the numeric
  // fields is judged by checkProductEditor() when Save is clicked.
  price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  QLineEdit* stock = line("adminProductEditStock", productInfoText(context, "Stock", "المخزون"), initial.stock);
  stock->setInputMethodHints(Qt::ImhDigitsOnly);
  // Numbers read left to right in the Arabic layout too; the deposit amount gets the same
  // treatment further down.
  for (QLineEdit* numeric : {price, stock}) numeric->setLayoutDirection(Qt::LeftToRight);

  fields->addWidget(adminFormLabel(productInfoText(context, "Description", "الوصف"), form));
  auto* description = new QPlainTextEdit(initial.description, form);
  description->setObjectName(QStringLiteral("adminProductEditDescription"));
  // Tab moves on to the next field instead of typing a tab character, so the keyboard can leave
  // the text box.
  description->setTabChangesFocus(true);
  setAdminTextLines(description, 3, 5);
  fields->addWidget(description);

  QCheckBox* status = adminFormSwitch(productInfoText(context, "Status", "الحالة"), initial.active, form, "adminProductEditStatus");
  fields->addWidget(status);
  auto* statusNote = adminFormNote(QString(), form, "adminProductEditStatusNote");
  // Words the switch as its effect: on reads "Show", off reads "Hide".
  const auto syncStatusNote = [statusNote, status, context] {
    statusNote->setText(status->isChecked() ? productInfoText(context, "Show", "إظهار") : productInfoText(context, "Hide", "إخفاء"));
  };
  // The toggled signal comes only on a change, so the note needs this first call to have text for
  // the initial state.
  syncStatusNote();
  QObject::connect(status, &QCheckBox::toggled, statusNote, syncStatusNote);
  fields->addWidget(statusNote);
  QCheckBox* deposit =
      adminFormSwitch(productInfoText(context, "Requires deposit", "يتطلب عربون"), initial.requiresDeposit, form, "adminProductEditDeposit");
  fields->addWidget(deposit);
  QLineEdit* depositAmount = line("adminProductEditDepositAmount", productInfoText(context, "Deposit amount", "قيمة العربون"), initial.deposit);
  depositAmount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  depositAmount->setLayoutDirection(Qt::LeftToRight);

  // The option groups are edited as raw JSON text. It stays left to right and unwrapped, so its
  // lines and indentation look the same in both languages.
  fields->addWidget(adminFormLabel(productInfoText(context, "Option groups JSON", "JSON خيارات المنتج"), form));
  auto* groups = new QPlainTextEdit(initial.optionGroups, form);
  groups->setObjectName(QStringLiteral("adminProductEditOptionGroups"));
  groups->setTabChangesFocus(true);
  groups->setLayoutDirection(Qt::LeftToRight);
  groups->setLineWrapMode(QPlainTextEdit::NoWrap);
  setAdminTextLines(groups, 8, 14);
  fields->addWidget(groups);
  QLabel* error = adminFormError(form, "adminProductEditError");
  fields->addWidget(error);
  // Set after the form's layout is in place, since the scroll area sizes itself by the layout of
  // the widget it receives.
  scroll->setWidget(form);
  dialog->body()->addWidget(scroll);

  dialog->addButton(productInfoText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminProductEditCancel"));
  QPushButton* save = dialog->addButton(productInfoText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminProductEditSave"));
  setRole(save, KivoRole::filledButton);
  // Shared between the click handler and this coroutine: the handler holds its own copy of the
  // pointer, so the value it writes can still be read after the dialog has closed.
  auto result = std::make_shared<std::optional<AdminProductUpdateInput>>();
  QPointer<KivoDialog> guard(dialog);
  // Collects the raw field texts and passes them all through one check. The captures are copies
  // because the handler runs later, while this function is suspended.
  QObject::connect(save, &QPushButton::clicked, dialog, [=] {
    ProductEditorFields typed;
    typed.name = name->text();
    typed.category = category->text();
    typed.sku = sku->text();
    typed.section = section->text();
    typed.price = price->text();
    typed.stock = stock->text();
    typed.description = description->toPlainText();
    typed.active = status->isChecked();
    typed.requiresDeposit = deposit->isChecked();
    typed.deposit = depositAmount->text();
    typed.optionGroups = groups->toPlainText();
    ProductEditorCheck check = checkProductEditor(typed);
    // A failed check shows its message and leaves the dialog open with everything the user typed,
    // so they can correct it and save again.
    if (check.error != ProductEditorError::none) {
      showAdminFormError(error, productEditorErrorText(check.error, arabic), guard);
      return;
    }
    *result = std::move(check.input);
    // Accepting comes after the result is stored, because the waiting coroutine reads it once the
    // dialog reports Accepted.
    if (guard) guard->accept();
  });
  auto presenting = KivoDialog::present(dialog);
  const int code = co_await std::move(presenting);
  // Cancel and other ways of closing without accepting give no input, which the caller takes as
  // "change nothing".
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

// ---- Screen ------------------------------------------------------------------------------------

AdminProductInfoScreen::AdminProductInfoScreen(QString id, AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_id(std::move(id)), m_deps(admin::withDefaults(std::move(deps))) {
  // Prepares just an empty body host. The frame and the first load wait for showEvent(), so a
  // screen that is created but not shown sends no request.
  setObjectName(QStringLiteral("adminProductInfoScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_bodyHost = new QWidget;
  m_bodyHost->setObjectName(QStringLiteral("adminProductInfoBody"));
  m_bodyLayout = new QVBoxLayout(m_bodyHost);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
}

QString AdminProductInfoScreen::text(const char* english, const char* arabic) const { return productInfoText(this, english, arabic); }

// Used to enable or disable the action buttons; a button the user may not use stays visible but
// greyed out.
bool AdminProductInfoScreen::may(const char* permission) const { return admin::userMay(m_deps, permission); }

// Null until the first show has built the frame.
DashboardPage* AdminProductInfoScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

// Loading wins over details already held, so a reload hides the old product until the answer is
// in. Before the first refresh() the state also counts as loading, not as failed.
AdminProductInfoScreen::Body AdminProductInfoScreen::body() const {
  if (m_loading || !m_started) return Body::loading;
  return m_details ? Body::shown : Body::failed;
}

void AdminProductInfoScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The frame doubles as the "already shown once" mark: hiding the screen and showing it again
  // neither rebuilds it nor reloads the product.
  if (m_frame) return;
  buildFrame();
  runDetached(refresh());
}

void AdminProductInfoScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Rebuilds only when the language choice really differs from the one the frame was built with,
  // as one switch can deliver both events. Before the first show there is no frame, and
  // showEvent() will pick up the language in force then. The product isn't fetched again; render()
  // rewords what is held.
  if ((event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange) && m_frame &&
      prefersArabic(this) != m_frameArabic) {
    buildFrame();
    render();
  }
}

// Can run more than once: the frame is replaced, while m_bodyHost is made once in the constructor
// and passed to each new frame.
void AdminProductInfoScreen::buildFrame() {
  m_frameArabic = prefersArabic(this);
  QPointer<AdminProductInfoScreen> self(this);
  DashboardPage::Options options;
  // Shows the id as the route gave it, so the title is there before the product loads and also
  // when the id turns out to be invalid.
  options.title = text("Product", "المنتج") + QStringLiteral(" #") + admin::bidiLtr(m_id);
  options.actions = {new DashboardBackButton};
  options.showBackButton = false;
  options.maxWidth = 1160;
  options.scrollable = true;
  // Reads `self` only before the first suspension: the captures of a coroutine lambda live in the
  // closure object, not in the coroutine's own frame. The page's refresh thus waits until the load
  // has ended.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto refreshing = self->refresh();
    co_await std::move(refreshing);
  };
  replaceDashboardPageFrame(this, m_frame, m_bodyHost, std::move(options));
}

// Loads the product and settles the body as shown or failed. Errors are kept in m_failure for
// render() instead of being thrown, which is why callers can start it detached.
QCoro::Task<void> AdminProductInfoScreen::refresh() {
  QPointer<AdminProductInfoScreen> self(this);
  // Marks this load as the newest. If load 1 is still waiting when load 2 starts, the answer of
  // load 1 finds the number at 2 and is dropped.
  const quint64 number = ++m_loadNumber;
  m_started = true;
  m_loading = true;
  render();
  std::optional<AdminProductDetails> received;
  std::exception_ptr failure;
  try {
    // Parsed inside the try block, so an unusable id ends in the same failed body, with its Retry
    // button, as a network error.
    const std::int64_t id = admin::productRouteId(m_id);
    if (id <= 0) throw StateError(QStringLiteral("Invalid product id"));
    if (!m_deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*m_deps.http);
    auto loading = repository.fetchProductDetails(QString::number(id));
    received = co_await std::move(loading);
  } catch (...) {
    failure = std::current_exception();
  }
  // The pointer is tested first because reading the number needs a living screen. An outdated load
  // leaves m_loading alone, since the newer one is still running and will clear it.
  if (!self || number != self->m_loadNumber) co_return;
  self->m_loading = false;
  // After a failure `received` is empty, so this also drops the product held before and body()
  // turns to failed.
  self->m_details = std::move(received);
  self->m_failure = failure;
  self->render();
}

void AdminProductInfoScreen::render() {
  // Without a frame nothing is built and rendered() isn't emitted.
  if (!m_frame) return;
  // The old buttons go with the old body. Whether an action is running is therefore kept in the
  // members and read again by buildActions().
  clearDashboardColumn(m_bodyLayout);
  QWidget* made = nullptr;
  if (body() == Body::shown) {
    // A reference is enough here: the cards are built without a suspension, so m_details can't be
    // replaced meanwhile.
    const AdminProductDetailsProduct& product = m_details->product;
    auto* shown = new QWidget(m_bodyHost);
    shown->setObjectName(QStringLiteral("adminProductInfoShown"));
    auto* column = new QVBoxLayout(shown);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // The picture card is left out altogether when the product has no picture.
    if (QWidget* picture = buildPictureCard(shown, product)) column->addWidget(picture);
    column->addWidget(buildMainCard(shown, product));
    column->addStretch(1);
    made = shown;
  } else {
    DashboardEmptyState::Options options;
    if (body() == Body::failed) {
      options.title = text("Failed", "فشل");
      options.message = admin::formatError(this, m_failure);
      options.icon = QStringLiteral("error_outline");
      auto* retry = new QPushButton(text("Retry", "إعادة المحاولة"));
      retry->setObjectName(QStringLiteral("adminProductRetry"));
      retry->setAutoDefault(false);
      setRole(retry, KivoRole::filledButton);
      retry->setIcon(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()));
      QPointer<AdminProductInfoScreen> self(this);
      connect(retry, &QPushButton::clicked, this, [self] {
        if (self) runDetached(self->refresh());
      });
      options.action = retry;
    } else {
      options.title = text("Loading", "جارٍ التحميل");
      options.message = options.title;
      options.icon = QStringLiteral("hourglass_top");
    }
    made = new DashboardEmptyState(options, m_bodyHost);
    made->setObjectName(QStringLiteral("adminProductInfoState"));
  }
  m_bodyLayout->addWidget(made);
  made->show();
  emit rendered();
}

QWidget* AdminProductInfoScreen::buildPictureCard(QWidget* parent, const AdminProductDetailsProduct& product) {
  // Null tells render() to skip the card, so no empty frame appears above the main card.
  const std::optional<QString> picture = productInfoPicture(product);
  if (!picture) return nullptr;
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(12, 12, 12, 12), .borderRadius = 22}, parent);
  card->setObjectName(QStringLiteral("adminProductPictureCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  // Handed to the image as its fallback content.
  auto* broken = new QLabel(text("Failed", "فشل"));
  broken->setAlignment(Qt::AlignCenter);
  setRole(broken, KivoRole::mutedText);
  KivoNetworkImage::Options options;
  options.fit = KivoImageFit::cover;
  options.height = 220;
  // The stored address is resolved against the API base first, so what the product holds need not
  // be a complete URL.
  auto* image = new KivoNetworkImage(resolvePublicImageUrl(*picture, m_deps.apiBase), broken, options, card);
  image->setObjectName(QStringLiteral("adminProductPicture"));
  image->setFixedHeight(220);
  column->addWidget(image);
  return card;
}

QWidget* AdminProductInfoScreen::buildMainCard(QWidget* parent, const AdminProductDetailsProduct& product) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(18, 18, 18, 18), .borderRadius = 22}, parent);
  card->setObjectName(QStringLiteral("adminProductMainCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* name = new QLabel(product.name, card);
  name->setObjectName(QStringLiteral("adminProductName"));
  name->setWordWrap(true);
  name->setAlignment(readingStart(this));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 22});
  column->addWidget(name);

  auto* chips = new QWidget(card);
  chips->setObjectName(QStringLiteral("adminProductChips"));
  auto* flow = new KivoFlowLayout(chips, 8);
  // The chips share one object name, so the label is also stored as a property by which a single
  // chip can be found.
  const auto chip = [chips, flow](const QString& label, const QString& value) {
    auto* made = new admin::InfoChip(label, value, {}, chips);
    made->setObjectName(QStringLiteral("adminProductChip"));
    made->setProperty("chipLabel", label);
    flow->addWidget(made);
  };
  chip(text("ID", "المعرف"), QString::number(product.id));
  chip(text("Store", "المتجر"), product.store.name);
  chip(text("Category", "التصنيف"), product.category);
  chip(text("Price", "السعر"), admin::formatEgpCompact(product.price));
  // SKU and section are optional: absent or blank values get no chip, and the others are shown
  // trimmed.
  if (product.sku && !product.sku->trimmed().isEmpty()) chip(QStringLiteral("SKU"), product.sku->trimmed());
  if (product.section && !product.section->trimmed().isEmpty()) chip(text("Section", "القسم"), product.section->trimmed());
  chip(text("Stock", "المخزون"), QString::number(product.stockQuantity));
  // Shows the product's status text, while the Hide or Show button below goes by isActive.
  chip(text("Status", "الحالة"), product.status);
  if (product.requiresDeposit) chip(text("Deposit", "العربون"), admin::formatEgpCompact(product.depositAmount));
  // One decimal and the number of reviews: a rating of 4.5 from 12 reviews reads "4.5 (12)".
  chip(text("Rating", "التقييم"),
       formatFixedDecimals(product.rating, 1) + QStringLiteral(" (") + QString::number(product.reviews) + QLatin1Char(')'));
  column->addWidget(chips);

  if (!product.description.trimmed().isEmpty()) {
    auto* description = new QLabel(product.description.trimmed(), card);
    description->setObjectName(QStringLiteral("adminProductDescription"));
    description->setWordWrap(true);
    description->setAlignment(readingStart(this));
    setRole(description, KivoRole::mutedText);
    column->addWidget(description);
  }
  if (!product.optionGroups.empty()) column->addWidget(buildOptionGroups(card, product));
  column->addWidget(buildActions(card, product));
  return card;
}

QWidget* AdminProductInfoScreen::buildOptionGroups(QWidget* parent, const AdminProductDetailsProduct& product) {
  auto* host = new QWidget(parent);
  host->setObjectName(QStringLiteral("adminProductOptionGroups"));
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(8);
  auto* heading = new QLabel(text("Add-ons & Sizes", "الإضافات والأحجام"), host);
  setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
  column->addWidget(heading);
  for (const ProductOptionGroup& group : product.optionGroups) {
    auto* box = new QFrame(host);
    box->setObjectName(QStringLiteral("adminProductOptionGroup"));
    setRole(box, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(12, 10, 12, 10);
    inner->setSpacing(8);
    auto* titleRow = new QHBoxLayout;
    auto* groupName = new QLabel(group.name, box);
    groupName->setObjectName(QStringLiteral("adminProductOptionGroupName"));
    setRole(groupName, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
    titleRow->addWidget(groupName);
    // Anything other than "multiple" is labelled as a single choice.
    auto* kind = new QLabel(group.selectionType == QLatin1String("multiple") ? text("Multiple", "متعدد") : text("Single", "مفرد"), box);
    kind->setObjectName(QStringLiteral("adminProductOptionGroupKind"));
    setRole(kind, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    titleRow->addWidget(kind);
    titleRow->addStretch(1);
    inner->addLayout(titleRow);
    auto* values = new QWidget(box);
    auto* valueFlow = new KivoFlowLayout(values, 6);
    for (const ProductOptionValue& value : group.values) {
      auto* valueChip = new QLabel(admin::optionValueChipText(value), values);
      valueChip->setObjectName(QStringLiteral("adminProductOptionValue"));
      setRole(valueChip, KivoRole::pill);
      valueFlow->addWidget(valueChip);
    }
    inner->addWidget(values);
    column->addWidget(box);
  }
  return host;
}

// Builds the buttons from the permissions and running flags of the moment. A change to a flag
// shows only after the next render(), which is why the actions render right after setting theirs.
QWidget* AdminProductInfoScreen::buildActions(QWidget* parent, const AdminProductDetailsProduct& product) {
  auto* host = new QWidget(parent);
  host->setObjectName(QStringLiteral("adminProductActions"));
  auto* flow = new KivoFlowLayout(host, 8);
  QPointer<AdminProductInfoScreen> self(this);
  const auto button = [host](const char* name, const QString& label, const char* icon, KivoRole role) {
    auto* made = new QPushButton(label, host);
    made->setObjectName(QString::fromLatin1(name));
    made->setAutoDefault(false);
    setRole(made, role);
    // The icon colour follows the role, so it stands out on a filled button as well as on an
    // outlined one.
    made->setIcon(iconFor(QString::fromLatin1(icon), 18, role == KivoRole::filledButton ? KivoColor::onPrimaryFill() : KivoColor::primaryText()));
    return made;
  };
  QPushButton* ratings = button("adminProductAddRatings", text("Add ratings", "إضافة التقييمات"), "star", KivoRole::filledButton);
  ratings->setEnabled(may("products.edit") && !m_ratingsRunning);
  // While ratings are being sent, the star gives way to a spinner laid inside the button at the
  // reading start, next to the text.
  if (m_ratingsRunning) {
    ratings->setIcon(QIcon());
    auto* row = new QHBoxLayout(ratings);
    row->setContentsMargins(10, 0, 0, 0);
    row->addWidget(new KivoSpinner(14, 2, KivoColor::onPrimaryFill(), ratings), 0, Qt::AlignVCenter | readingStart(this));
    row->addStretch(1);
  }
  QPushButton* edit = button("adminProductEdit", text("Edit", "تعديل"), "edit", KivoRole::outlinedButton);
  edit->setEnabled(may("products.edit") && !m_saveRunning);
  // One button covers both directions. An active product offers Hide and needs
  // "products.deactivate"; an inactive one offers Show and needs "products.activate".
  const bool active = product.isActive;
  QPushButton* toggle = active ? button("adminProductToggle", text("Hide", "إخفاء"), "visibility_off", KivoRole::outlinedButton)
                               : button("adminProductToggle", text("Show", "إظهار"), "visibility", KivoRole::outlinedButton);
  toggle->setEnabled((active ? may("products.deactivate") : may("products.activate")) && !m_statusRunning);
  QPushButton* view = button("adminProductViewStore", text("View", "عرض"), "open_in_new", KivoRole::outlinedButton);
  connect(ratings, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->addRatings());
  });
  connect(edit, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->editProduct());
  });
  connect(toggle, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->toggleProductStatus());
  });
  // Built now and copied into the handler, so a later click doesn't depend on the product
  // reference. Store 12 gives "/admin/store/12".
  const QString storePath = QStringLiteral("/admin/store/") + QString::number(product.store.id);
  connect(view, &QPushButton::clicked, this, [self, storePath] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(storePath);
  });
  // The stretch in this outer row pushes the button group to the far side. The row is what must be
  // returned, as it takes over `host`.
  auto* outer = new QWidget(parent);
  auto* row = new QHBoxLayout(outer);
  row->setContentsMargins(0, 4, 0, 0);
  row->addStretch(1);
  for (QPushButton* made : {ratings, edit, toggle, view}) flow->addWidget(made);
  row->addWidget(host);
  return outer;
}

// ---- Actions -----------------------------------------------------------------------------------

QCoro::Task<void> AdminProductInfoScreen::toggleProductStatus() {
  // Switches the product between hidden and shown without asking first. There is no success
  // message: the reloaded page shows the new state.
  QPointer<AdminProductInfoScreen> self(this);
  if (m_statusRunning || !m_details) co_return;
  // A copy, because a refresh during the request can replace or clear m_details.
  const AdminProductDetailsProduct product = m_details->product;
  // Set before the first wait, so a second click finds the flag and returns; the render() that
  // follows also disables the button.
  m_statusRunning = true;
  render();
  const AdminScreenDeps deps = m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    if (product.isActive) {
      auto hiding = repository.deactivateProduct(product.id);
      co_await std::move(hiding);
    } else {
      auto showing = repository.activateProduct(product.id);
      co_await std::move(showing);
    }
    // The request has already gone through at this point; if the screen was closed meanwhile,
    // there is just nothing left to update.
    if (!self) co_return;
    // Cleared before the reload, so the buttons built from the new product are enabled again. The
    // reload runs detached, and if it fails the error appears in the body, not as a message from
    // this action.
    self->m_statusRunning = false;
    runDetached(self->refresh());
  } catch (...) {
    if (self) {
      self->m_statusRunning = false;
      // The product is still held after a failed request, so rendering again brings the button
      // back and the user can retry.
      self->render();
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps);
    }
  }
}

// Asks for the changes in the editor dialog, sends them and reloads. The running flag is set after
// the dialog closes, so the Edit button isn't blocked while the user is typing.
QCoro::Task<void> AdminProductInfoScreen::editProduct() {
  QPointer<AdminProductInfoScreen> self(this);
  if (m_saveRunning || !m_details) co_return;
  // The dialog and the request both work from this copy, so a reload while the editor is open
  // changes neither the typed fields nor the id that is saved.
  const AdminProductDetailsProduct product = m_details->product;
  auto asking = admin::promptProductEditor(this, product);
  const std::optional<AdminProductUpdateInput> input = co_await std::move(asking);
  // The flag is tested again because it could have been set while the dialog was open. A cancelled
  // dialog ends here too, without a request.
  if (!input || !self || self->m_saveRunning) co_return;
  self->m_saveRunning = true;
  self->render();
  const AdminScreenDeps deps = self->m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto saving = repository.updateProduct(QString::number(product.id), *input);
    co_await std::move(saving);
    if (!self) co_return;
    self->m_saveRunning = false;
    // Runs up to its first wait before the message below is shown, so "Saved." appears while the
    // product is loading again.
    runDetached(self->refresh());
    admin::showAdminSnack(self, productInfoText(self, "Saved.", "تم الحفظ."), deps);
  } catch (...) {
    if (self) {
      self->m_saveRunning = false;
      self->render();
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps);
    }
  }
}

// Follows the same course as editProduct() with its own flag, so sending ratings doesn't block
// saving or hiding the product.
QCoro::Task<void> AdminProductInfoScreen::addRatings() {
  QPointer<AdminProductInfoScreen> self(this);
  if (m_ratingsRunning || !m_details) co_return;
  // The request needs just the id, taken before the dialog so that it stays with the product the
  // user was looking at.
  const std::int64_t id = m_details->product.id;
  auto asking = admin::promptAdminRatings(this, text("Add product ratings", "إضافة تقييمات للمنتج"));
  const std::optional<admin::AdminRatingsInput> input = co_await std::move(asking);
  if (!input || !self || self->m_ratingsRunning) co_return;
  self->m_ratingsRunning = true;
  self->render();
  const AdminScreenDeps deps = self->m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    // Sends a count, an average and a comment in one request; the new rating on the page comes
    // from the reload that follows, not from a local sum.
    auto sending = repository.addProductRatings(id, input->count, input->average, input->comment);
    co_await std::move(sending);
    if (!self) co_return;
    self->m_ratingsRunning = false;
    runDetached(self->refresh());
    admin::showAdminSnack(self, productInfoText(self, "Ratings added successfully.", "تمت إضافة التقييمات بنجاح."), deps);
  } catch (...) {
    if (self) {
      self->m_ratingsRunning = false;
      self->render();
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps);
    }
  }
}

}  // namespace kivo
