/*
 * Builds and runs the dialog in which an admin adds one product to a store, and answers whether it
 * was added. promptCreateStoreProduct lays out the form, then waits for the dialog to close, while
 * its buttons start detached coroutines that pick a picture or save. Saving gathers the fields
 * into a draft, checks it, uploads the picture if there is one, and sends the product with the
 * image list that upload returned. The form, the buttons and the coroutines meet in one shared
 * state object, whose saving flag blocks a second save and whose dialog pointer must be checked
 * again after each wait. Its refresh function redraws whatever depends on that state, so it has to
 * run after the flag or the picture changes.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_store_product_dialog.h"

#include "core/errors/state_error.h"
#include "core/platform/image_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/file_utils.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/admin/stores/admin_store_figures.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_form_parts.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_store_detail_screen.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace kivo::admin {

// Keeps the first eight distinct categories in the order the products give them. Names are
// compared after trimming but with case, so " Pizza" and "Pizza" make one chip while "pizza" makes
// another. Blank categories are skipped and don't count towards the eight.
QStringList storeProductCategoryChips(const std::vector<AdminStoreProductSummary>& products) {
  QStringList categories;
  for (const AdminStoreProductSummary& product : products) {
    const QString category = product.category.trimmed();
    if (category.isEmpty() || categories.contains(category)) continue;
    categories << category;
    if (categories.size() == 8) break;
  }
  return categories;
}

// Returns the message for the first problem found, name before price, or an empty string when the
// draft may be sent. Stock and the optional fields are not checked here, so storeProductPayload
// has to cope with whatever they hold.
QString storeProductDraftError(const StoreProductDraft& draft, bool arabic) {
  if (draft.name.trimmed().isEmpty()) return arabic ? QStringLiteral("يرجى إدخال اسم المنتج.") : QStringLiteral("Please enter the product name.");
  const std::optional<double> price = readDecimalText(draft.price.trimmed());
  // The missing value is tested first because the other two tests dereference it. Zero passes as a
  // price; -1, infinity and NaN are refused.
  if (!price || !std::isfinite(*price) || *price < 0) {
    return arabic ? QStringLiteral("يرجى إدخال سعر صحيح للمنتج.") : QStringLiteral("Please enter a valid product price.");
  }
  return {};
}

// Expects a draft that storeProductDraftError has accepted, and trims the texts again because the
// draft holds them as typed. Optional values left blank get no key at all instead of an empty
// string.
Json storeProductPayload(const StoreProductDraft& draft, const QStringList& images) {
  Json product = Json::object();
  product["name"] = draft.name.trimmed().toStdString();
  product["price"] = readDecimalText(draft.price.trimmed()).value_or(0);
  // Blank or unreadable stock is sent as 0, unlike a bad price, which stops the save earlier.
  product["stock"] = readWholeText(draft.stock.trimmed()).value_or(0);
  product["availableToday"] = draft.availableToday;
  const QString category = draft.category.trimmed();
  if (!category.isEmpty()) {
    // The same category goes out in two shapes, a one-element list and a plain string, so a change
    // to one has to be made to the other.
    product["categories"] = Json::array({category.toStdString()});
    product["category"] = category.toStdString();
  }
  // Text made only of spaces counts as blank, so its key is left out.
  const auto optional = [&product](const char* key, const QString& value) {
    if (!value.trimmed().isEmpty()) product[key] = value.trimmed().toStdString();
  };
  optional("section", draft.section);
  optional("sku", draft.sku);
  optional("description", draft.description);
  if (!images.isEmpty()) {
    Json list = Json::array();
    for (const QString& image : images) list.push_back(image.toStdString());
    product["images"] = std::move(list);
  }
  return product;
}

QString storeProductImageSize(qint64 bytes) { return formatFixedDecimals(double(bytes) / 1024.0, 1) + QStringLiteral(" KB"); }

namespace {

QString productDialogText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// The picture picked on this machine, with its bytes read when it was picked.
struct StoreProductPicture {
  QString name;
  QString path;
  // Empty when the file could not be read at picking time; path is then what saveStoreProduct uses
  // to try again.
  QByteArray bytes;
};

// What the open dialog shares with its buttons and its running work.
struct StoreProductDialogState {
  // Turns null once the dialog is destroyed, which can happen while a coroutine is suspended. That
  // is why the coroutines test it after waiting and before touching any widget.
  QPointer<KivoDialog> dialog;
  std::optional<StoreProductPicture> picture;
  bool saving = false;
  // This function and showError are stored inside the state they work on, so they must hold it
  // weakly. A shared_ptr captured here would make the state own itself and never be freed.
  std::function<void()> refresh;
  std::function<void(const QString&)> showError;
};

// Takes the state by value so that it outlives the suspension, even if the dialog closes while the
// picker is open.
QCoro::Task<void> pickStoreProductPicture(std::shared_ptr<StoreProductDialogState> state) {
  ImagePickOptions options;  // the file as it is, never scaled
  auto asking = pickImageOrNone(state->dialog, options);
  const std::optional<PickedImage> picked = co_await std::move(asking);
  // A save may have started while the picker was open. saveStoreProduct reads the picture at its
  // start, so one accepted now would be shown in the dialog without being sent.
  if (!state->dialog || !picked || state->saving) co_return;
  const std::optional<QByteArray> bytes = readPickedPicture(state->dialog, picked->path);
  // A file refused as larger than any picture is not taken; one unreadable now is read again on saving.
  if (!bytes && QFileInfo(picked->path).size() > kMaxPictureFileBytes) co_return;
  // Falls back to the last part of the path when the picker gives no name, so "/tmp/a.png" becomes
  // "a.png". A new pick replaces the earlier picture as a whole.
  state->picture = StoreProductPicture{picked->name.isEmpty() ? QFileInfo(picked->path).fileName() : picked->name, picked->path,
                                       bytes.value_or(QByteArray())};
  state->refresh();
}

// Uploads the picture (when one with bytes is picked), then creates the product; the dialog
// closes accepted, or stays with the error and every input.
QCoro::Task<void> saveStoreProduct(std::shared_ptr<StoreProductDialogState> state, KivoHttpClient* http, QString storeId,
                                   StoreProductDraft draft) {
  // Set before the first wait, so a second click on save finds it and returns. The old error is
  // cleared next, and refresh then locks the form.
  state->saving = true;
  state->showError(QString());
  state->refresh();
  try {
    // Thrown inside the try so that a missing client ends in the same banner as a failed request,
    // with the form unlocked again.
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    QByteArray bytes;
    QString fileName;
    if (state->picture) {
      bytes = state->picture->bytes;
      fileName = state->picture->name;
      // Second attempt for a picture whose bytes were missing when it was picked. If this fails
      // too, bytes stays empty, the upload is skipped and the product is created without images.
      if (bytes.isEmpty() && !state->picture->path.isEmpty()) bytes = readPictureFileBytes(state->picture->path).value_or(QByteArray());
    }
    QStringList images;
    if (!bytes.isEmpty()) {
      std::vector<AdminProductImageFile> files{AdminProductImageFile{bytes, fileName}};
      auto uploading = repository.uploadStoreProductImages(std::move(files), storeId);
      images = co_await std::move(uploading);
      // The dialog may have gone during the upload; the product is then not created.
      if (!state->dialog) co_return;
    }
    // The repository call takes a list, so the single product is wrapped in one.
    std::vector<Json> products{storeProductPayload(draft, images)};
    auto creating = repository.createStoreProductsBulk(std::move(products), storeId);
    co_await std::move(creating);
    if (!state->dialog) co_return;
    // The saving flag stays true on success, so close, cancel and remove still do nothing while
    // the dialog finishes.
    state->dialog->accept();
  } catch (...) {
    if (!state->dialog) co_return;
    // The flag must be cleared before refresh, which reads it to enable the inputs and bring back
    // the normal save button. The fields are not touched, so the admin can correct them and try
    // again.
    state->saving = false;
    state->showError(formatError(state->dialog, std::current_exception()));
    state->refresh();
  }
}

// Stacks a form label above the field and moves the field into the new box, so the box owns it
// from here on. The caller still has to put the returned box into a layout.
QWidget* labelled(QWidget* parent, const QString& label, QWidget* field) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(adminFormLabel(label, box));
  field->setParent(box);
  column->addWidget(field);
  return box;
}

// Both widgets get the same stretch, so they share the width left after the 12 pixel gap, and both
// now belong to the row.
QWidget* sideBySide(QWidget* parent, QWidget* first, QWidget* second) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  first->setParent(row);
  second->setParent(row);
  layout->addWidget(first, 1);
  layout->addWidget(second, 1);
  return row;
}

}  // namespace

// The details, store id and deps are taken by value because a coroutine's parameters must last
// until the dialog closes. The context pointer is not owned, so it is used only before the wait;
// the functions that run later look up their texts through the dialog's own widgets.
QCoro::Task<bool> promptCreateStoreProduct(QWidget* context, AdminStoreDetails details, QString storeId, AdminScreenDeps deps) {
  QWidget* window = context ? context->window() : nullptr;
  const int windowWidth = window ? window->width() : 1280;
  const int windowHeight = window ? window->height() : 720;
  // Leaves 32 pixels of the window free, within limits: a 1280 wide window gives 640, a 400 wide
  // one gives 368, and a 300 wide one gives 280.
  const int width = std::clamp(windowWidth - 32, 280, 640);
  auto* dialog = new KivoDialog(context, {.dismissible = false, .maxWidth = width, .minWidth = std::min(width, 280), .padding = 20});
  dialog->setObjectName(QStringLiteral("adminStoreProductDialog"));
  const bool arabic = prefersArabic(context);
  const QStringList chips = storeProductCategoryChips(details.products);

  auto* column = new QVBoxLayout(dialog);
  column->setSpacing(14);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(10);
  auto* badge = new QFrame(dialog);
  badge->setFixedSize(40, 40);
  setRole(badge, KivoRole::tintedBox, store_tone::green(), KivoShape{.radius = 20});
  auto* badgeLayout = new QHBoxLayout(badge);
  badgeLayout->setContentsMargins(0, 0, 0, 0);
  badgeLayout->addWidget(new KivoIconLabel(QStringLiteral("add_business"), 22, KivoColor::fixed(Qt::white), badge), 0, Qt::AlignCenter);
  titleRow->addWidget(badge);
  auto* title = new QLabel(productDialogText(context, "Add New Product", "إضافة منتج جديد للمتجر"), dialog);
  title->setObjectName(QStringLiteral("adminStoreProductTitle"));
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 18});
  titleRow->addWidget(title, 1);
  auto* close = new QToolButton(dialog);
  close->setObjectName(QStringLiteral("adminStoreProductClose"));
  close->setIcon(iconFor(QStringLiteral("close"), 20, KivoColor::onSurface()));
  close->setToolTip(productDialogText(context, "Close", "إغلاق"));
  titleRow->addWidget(close);
  column->addLayout(titleRow);

  auto* scroll = new QScrollArea(dialog);
  scroll->setObjectName(QStringLiteral("adminStoreProductScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Caps the form at 90 percent of the window height less 160 pixels, and never above 760; longer
  // content scrolls. A 720 high window gives 648 - 160 = 488, and an 1100 high one would give 830,
  // so it gets 760.
  scroll->setMaximumHeight(std::min(int(windowHeight * 0.9) - 160, 760));
  // Created without a parent; the scroll area takes ownership at setWidget, once the fields are in
  // place.
  auto* form = new QWidget;
  form->setObjectName(QStringLiteral("adminStoreProductForm"));
  auto* fields = new QVBoxLayout(form);
  fields->setContentsMargins(0, 0, 8, 0);
  fields->setSpacing(12);

  auto* banner = new QFrame(form);
  banner->setObjectName(QStringLiteral("adminStoreProductBanner"));
  setLook(banner, KivoLook{.role = KivoRole::tintedBox, .tint = store_tone::red().at(0.1), .side = store_tone::red().at(0.3),
                           .shape = KivoShape{.radius = 12}});
  auto* bannerRow = new QHBoxLayout(banner);
  bannerRow->setContentsMargins(12, 10, 12, 10);
  bannerRow->addWidget(new KivoIconLabel(QStringLiteral("error_outline"), 18, store_tone::red(), banner));
  auto* error = new QLabel(banner);
  error->setObjectName(QStringLiteral("adminStoreProductError"));
  error->setWordWrap(true);
  setLook(error, KivoLook{.role = KivoRole::tintedText, .tint = store_tone::red(), .shape = KivoShape{.weight = 700, .pixelSize = 13}});
  bannerRow->addWidget(error, 1);
  // Stays hidden until showError is given some text.
  banner->hide();
  fields->addWidget(banner);

  QLineEdit* name = adminFormIconLine(form, "adminStoreProductName", QString(),
                                 productDialogText(context, "e.g. Chicken Shawarma", "مثال: كريب شاورما دجاج"), "fastfood");
  fields->addWidget(labelled(form, productDialogText(context, "Product Name *", "اسم المنتج *"), name));
  QLineEdit* price = adminFormIconLine(form, "adminStoreProductPrice", QString(), QStringLiteral("0.00"), "payments");
  // Input hints only guide on-screen keyboards. Letters can still be typed or pasted, so the price
  // is checked again on saving.
  price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  QLineEdit* stock = adminFormIconLine(form, "adminStoreProductStock", QStringLiteral("100"), QStringLiteral("100"), "inventory_2");
  stock->setInputMethodHints(Qt::ImhDigitsOnly);
  fields->addWidget(sideBySide(form,
                               labelled(form, productDialogText(context, "Price (EGP) *", "السعر (ج.م) *"),
                                        adminFieldWithSuffix(price, productDialogText(context, "EGP", "ج.م"), form)),
                               labelled(form, productDialogText(context, "Stock Quantity", "الكمية في المخزون"), stock)));
  QLineEdit* category = adminFormIconLine(form, "adminStoreProductCategory", QString(),
                                     productDialogText(context, "e.g. Desserts, Fast Food...", "مثال: وجبات سريعة، حلويات..."), "category");
  fields->addWidget(labelled(form, productDialogText(context, "Category", "التصنيف / الفئة"), category));
  QList<QPushButton*> chipButtons;
  // Without any categories the whole box is left out, so the form has no empty gap, and refresh
  // loops over an empty button list.
  if (!chips.isEmpty()) {
    auto* chipBox = new QWidget(form);
    chipBox->setObjectName(QStringLiteral("adminStoreProductChips"));
    auto* flow = new KivoFlowLayout(chipBox, 6);
    for (const QString& chip : chips) {
      auto* button = new QPushButton(iconFor(QStringLiteral("sell"), 14, KivoColor::primaryText()), chip, chipBox);
      button->setObjectName(QStringLiteral("adminStoreProductChip"));
      // Turned off for the push buttons here because pressing Enter in a line edit would otherwise
      // click one of them.
      button->setAutoDefault(false);
      setRole(button, KivoRole::chip);
      // A chip replaces whatever the category field holds. The draft reads that field alone, so
      // chips need no state of their own.
      QObject::connect(button, &QPushButton::clicked, category, [category, chip] { category->setText(chip); });
      flow->addWidget(button);
      chipButtons << button;
    }
    fields->addWidget(chipBox);
  }
  QLineEdit* section = adminFormIconLine(form, "adminStoreProductSection", QString(), productDialogText(context, "Optional", "اختياري"), "menu");
  QLineEdit* sku = adminFormIconLine(form, "adminStoreProductSku", QString(), productDialogText(context, "Optional", "اختياري"), "qr_code");
  fields->addWidget(sideBySide(form, labelled(form, productDialogText(context, "Store Section", "القسم داخل المحل"), section),
                               labelled(form, productDialogText(context, "SKU Code", "كود الصنف (SKU)"), sku)));
  auto* description = new QPlainTextEdit(form);
  description->setObjectName(QStringLiteral("adminStoreProductDescription"));
  description->setPlaceholderText(productDialogText(context, "Ingredients, size details...", "تفاصيل المكونات أو الحجم..."));
  // Lets Tab move on to the next input instead of typing a tab character into the text.
  description->setTabChangesFocus(true);
  setAdminTextLines(description, 2, 2);
  fields->addWidget(labelled(form, productDialogText(context, "Product Description", "وصف المنتج"), description));

  fields->addWidget(adminFormLabel(productDialogText(context, "Product Image", "صورة المنتج"), form));
  auto* imageBox = new QFrame(form);
  imageBox->setObjectName(QStringLiteral("adminStoreProductImage"));
  setRole(imageBox, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 12});
  // Left empty here; refresh fills this row and rebuilds it on each call.
  auto* imageLayout = new QHBoxLayout(imageBox);
  imageLayout->setContentsMargins(12, 10, 12, 10);
  imageLayout->setSpacing(10);
  fields->addWidget(imageBox);

  QCheckBox* today = adminFormSwitch(productDialogText(context, "Available for ordering today", "متاح للطلب اليوم في المتجر"), true, form,
                                     "adminStoreProductToday");
  fields->addWidget(today);
  fields->addWidget(adminFormNote(productDialogText(context, "When enabled, customers can immediately order this item.",
                                                    "عند التفعيل سيظهر المنتج للعملاء في تطبيق الزبائن فوراً."),
                                  form));
  fields->addStretch(1);
  scroll->setWidget(form);
  column->addWidget(scroll, 1);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  buttons->addStretch(1);
  auto* cancel = new QPushButton(productDialogText(context, "Cancel", "إلغاء"), dialog);
  cancel->setObjectName(QStringLiteral("adminStoreProductCancel"));
  cancel->setAutoDefault(false);
  setRole(cancel, KivoRole::outlinedButton);
  buttons->addWidget(cancel);
  auto* save = new QPushButton(dialog);
  save->setObjectName(QStringLiteral("adminStoreProductSave"));
  save->setAutoDefault(false);
  setRole(save, KivoRole::filledButton, store_tone::green());
  buttons->addWidget(save);
  column->addLayout(buttons);

  // This coroutine keeps the state alive until the dialog closes, and a running pick or save holds
  // its own reference beyond that. The button handlers hold only the weak pointer and do nothing
  // once it has expired.
  auto state = std::make_shared<StoreProductDialogState>();
  state->dialog = dialog;
  std::weak_ptr<StoreProductDialogState> weak = state;
  // The parts that follow the saving state and the picked picture.
  state->refresh = [=]() {
    const std::shared_ptr<StoreProductDialogState> held = weak.lock();
    if (!held || !held->dialog) return;
    const bool busy = held->saving;
    // takeAt hands over the layout item but not its widget, so both need freeing. The widget uses
    // deleteLater because it may be the remove button whose click is still being handled.
    while (QLayoutItem* item = imageLayout->takeAt(0)) {
      if (QWidget* widget = item->widget()) widget->deleteLater();
      delete item;
    }
    // A picture held without bytes is drawn as no image, which leaves the pick button there for
    // another try.
    if (held->picture && !held->picture->bytes.isEmpty()) {
      auto* thumb = new QLabel(imageBox);
      thumb->setObjectName(QStringLiteral("adminStoreProductThumb"));
      thumb->setFixedSize(54, 54);
      QPixmap pixmap;
      pixmap.loadFromData(held->picture->bytes);
      // Fills the square and crops from the top left: a 1000 x 500 picture is scaled to 108 x 54,
      // and its left 54 x 54 part is shown. Bytes that can't be decoded leave the thumbnail blank,
      // with name and size still beside it.
      if (!pixmap.isNull()) thumb->setPixmap(pixmap.scaled(54, 54, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation).copy(0, 0, 54, 54));
      imageLayout->addWidget(thumb);
      auto* textBox = new QWidget(imageBox);
      auto* textColumn = new QVBoxLayout(textBox);
      textColumn->setContentsMargins(0, 0, 0, 0);
      auto* fileName = new ClampedTextLabel(held->picture->name, 1, textBox);
      fileName->setObjectName(QStringLiteral("adminStoreProductImageName"));
      setRole(fileName, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
      textColumn->addWidget(fileName);
      auto* size = new QLabel(storeProductImageSize(held->picture->bytes.size()), textBox);
      size->setObjectName(QStringLiteral("adminStoreProductImageSize"));
      setRole(size, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
      textColumn->addWidget(size);
      imageLayout->addWidget(textBox, 1);
      auto* remove = new QToolButton(imageBox);
      remove->setObjectName(QStringLiteral("adminStoreProductImageRemove"));
      remove->setIcon(iconFor(QStringLiteral("delete"), 20, store_tone::red()));
      remove->setToolTip(productDialogText(imageBox, "Remove image", "حذف الصورة"));
      remove->setEnabled(!busy);
      QObject::connect(remove, &QToolButton::clicked, imageBox, [weak] {
        // The locked pointer keeps the state, and with it the refresh function being called, alive
        // until the handler ends.
        if (const auto held = weak.lock(); held && !held->saving) {
          held->picture.reset();
          held->refresh();
        }
      });
      imageLayout->addWidget(remove);
    } else {
      imageLayout->addWidget(new KivoIconLabel(QStringLiteral("image"), 24, KivoColor::mutedText(), imageBox));
      auto* none = new QLabel(productDialogText(imageBox, "No image chosen (optional)", "لم يتم تحديد صورة (اختياري)"), imageBox);
      none->setWordWrap(true);
      setRole(none, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 13});
      imageLayout->addWidget(none, 1);
      auto* pick = new QPushButton(iconFor(QStringLiteral("upload"), 18, KivoColor::primaryText()),
                                   productDialogText(imageBox, "Pick Image", "اختيار صورة"), imageBox);
      pick->setObjectName(QStringLiteral("adminStoreProductPick"));
      pick->setAutoDefault(false);
      setRole(pick, KivoRole::tonalButton);
      pick->setEnabled(!busy);
      QObject::connect(pick, &QPushButton::clicked, imageBox, [weak] {
        if (const auto held = weak.lock()) runDetached(pickStoreProductPicture(held));
      });
      imageLayout->addWidget(pick);
    }
    // Locked as one group during a save, so the form keeps showing the values that were sent. Any
    // new input has to be added to this list.
    for (QWidget* input : std::initializer_list<QWidget*>{name, price, stock, category, section, sku, description, today}) input->setEnabled(!busy);
    for (QPushButton* chip : chipButtons) chip->setEnabled(!busy);
    close->setEnabled(!busy);
    cancel->setEnabled(!busy);
    save->setEnabled(!busy);
    // The doubled ampersand shows as a single one; Qt reads a lone ampersand in a button text as a
    // shortcut marker.
    save->setText(busy ? productDialogText(save, "Saving...", "جاري الحفظ...") : productDialogText(save, "Save && Add Product", "حفظ وإضافة المنتج"));
    save->setIcon(iconFor(busy ? QStringLiteral("hourglass_top") : QStringLiteral("check"), 18, KivoColor::onPrimaryFill()));
  };
  // Shows the text in the banner, or hides the banner when the text is empty. The dialog is fitted
  // last because showing or hiding the banner changes the height needed.
  state->showError = [banner, error, weak](const QString& text) {
    const auto held = weak.lock();
    if (!held || !held->dialog) return;
    error->setText(text);
    banner->setVisible(!text.isEmpty());
    held->dialog->fitContent();
  };
  // The first call fills the picture row and gives the save button its text and icon, which were
  // not set when it was created.
  state->refresh();

  QObject::connect(close, &QToolButton::clicked, dialog, [dialog, weak] {
    // Leaving through this button or cancel is refused during a save, so the result isn't reported
    // as rejected while the product may still be created.
    if (const auto held = weak.lock(); held && !held->saving) dialog->reject();
  });
  QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog, weak] {
    if (const auto held = weak.lock(); held && !held->saving) dialog->reject();
  });
  // Only the pointer is copied into the handler. The client itself is not owned here and must
  // outlive a running save.
  KivoHttpClient* http = deps.http;
  QObject::connect(save, &QPushButton::clicked, dialog, [=] {
    const std::shared_ptr<StoreProductDialogState> held = weak.lock();
    if (!held || held->saving) return;
    // Copies the widgets' values at the moment of the click, so the coroutine works from the draft
    // and never reads the inputs.
    StoreProductDraft draft;
    draft.name = name->text();
    draft.price = price->text();
    draft.stock = stock->text();
    draft.category = category->text();
    draft.section = section->text();
    draft.sku = sku->text();
    draft.description = description->toPlainText();
    draft.availableToday = today->isChecked();
    const QString refused = storeProductDraftError(draft, arabic);
    // A refused draft only shows its message: no request is sent and saving stays false, so the
    // form remains editable.
    if (!refused.isEmpty()) {
      held->showError(refused);
      return;
    }
    // A click handler can't wait, so the save runs on its own. It reports failures through the
    // banner and success by accepting the dialog.
    runDetached(saveStoreProduct(held, http, storeId, draft));
  });
  auto presenting = KivoDialog::present(dialog);
  // Suspends here until the dialog closes, which also keeps the local state and its functions
  // alive. Close and cancel reject, while saveStoreProduct accepts after the create request has
  // returned, so true means the product was added.
  const int code = co_await std::move(presenting);
  co_return code == QDialog::Accepted;
}

}  // namespace kivo::admin
