/*
 * Edits one store product, new or existing, in a form inside a dialog, and returns the product the
 * service answers with. The form keeps option groups as drafts of plain text: typing writes
 * straight into m_drafts, while adding or removing rows changes m_drafts and then rebuilds the
 * cards from it. Pictures are uploaded as soon as they are picked, but their addresses wait in
 * m_images until save() sends them. save() turns the drafts into real groups through
 * normalizedOptionGroups(), calls the repository, stores the answer in m_saved and accepts the
 * dialog, where editOfficeStoreProduct() picks it up. m_saving and m_uploads decide which controls
 * are enabled, so refreshControls() has to follow a change to either.
 */
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_product_editor.h"

#include "core/errors/picture_too_large_error.h"
#include "core/network/api_exceptions.h"
#include "core/network/public_files.h"
#include "core/platform/file_dialogs.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/domain/picked_file.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <memory>

namespace kivo::office {

namespace {

// Gives "r1", "r2" and so on, unique for the life of the process and so across editors too. Rows
// need a key of their own because a new group or value has no identifier yet. The counter has no
// lock and relies on calls from a single thread.
QString nextEditorRowKey() {
  static quint64 counter = 0;
  return QStringLiteral("r") + QString::number(++counter);
}

QLabel* editorCaption(const QString& text, QWidget* parent) { return officeLabel(text, KivoRole::mutedText, parent, 700, 12); }

// Adds a caption and then its field to the column. The parent should be the widget that carries
// the column, as it is at the calls below.
QLineEdit* editorField(QVBoxLayout* column, const QString& caption, const QString& text, const QString& name, QWidget* parent) {
  column->addWidget(editorCaption(caption, parent));
  auto* field = new QLineEdit(text, parent);
  field->setObjectName(name);
  column->addWidget(field);
  return field;
}

// Two fields side by side.
QWidget* editorPair(QWidget* parent, QWidget*& first, QWidget*& second) {
  // Returns the row and hands back two empty holders through the reference parameters. Equal
  // stretch gives them equal shares of the width. They have no layout yet; the caller adds one
  // with editorColumnOf().
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  first = new QWidget(row);
  second = new QWidget(row);
  layout->addWidget(first, 1);
  layout->addWidget(second, 1);
  return row;
}

// Installs the layout on the holder. A widget can have one layout, so this is called once per
// holder.
QVBoxLayout* editorColumnOf(QWidget* holder) {
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  return column;
}

// The button shows an icon alone, so the tip also serves as its accessible name. The object name
// matters beyond lookup: refreshControls() uses it to find the buttons to lock.
QToolButton* editorBinButton(const QString& name, const QString& tip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(iconFor(QStringLiteral("delete"), 20, KivoColor::fixed(kOfficeRed)));
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  return button;
}

// Takes a plain QLayout so that it serves both the picture flow and the column of group cards.
// Deletion is deferred because the button whose clicked() signal led here is often inside one of
// the removed widgets. Hiding them covers the time until the event loop deletes them.
void clearEditorColumn(QLayout* column) {
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}

}  // namespace

// ---- Drafts ----------------------------------------------------------------------------------------

EditableOptionValueDraft EditableOptionValueDraft::fromValue(const ProductOptionValue& value) {
  // Copies a stored value into editable form, with the price as text of two decimals, so 5 becomes
  // "5.00". The template id and SKU have no field in the form but are carried along, because
  // save() sends whole groups and would otherwise lose them.
  EditableOptionValueDraft draft;
  draft.identifier = value.id;
  draft.label = value.label;
  draft.priceChange = formatFixedDecimals(value.priceDelta, 2);
  draft.isDefault = value.isDefault;
  draft.rowKey = nextEditorRowKey();
  draft.templateValueId = value.templateValueId;
  draft.sku = value.sku;
  return draft;
}

// A new value with an empty identifier, which normalizedOptionGroups() later replaces with one
// made from its position.
EditableOptionValueDraft EditableOptionValueDraft::blank() {
  EditableOptionValueDraft draft;
  draft.rowKey = nextEditorRowKey();
  return draft;
}

// Copies a stored group and its values in order. The limits become text because their fields may
// be empty or half typed while editing. The display style, pricing mode and template ids are not
// editable and just travel through to the save.
EditableOptionGroupDraft EditableOptionGroupDraft::fromGroup(const ProductOptionGroup& group) {
  EditableOptionGroupDraft draft;
  draft.identifier = group.id;
  draft.name = group.name;
  draft.required = group.required;
  draft.selectionType = group.selectionType;
  draft.minimum = QString::number(group.minSelect);
  draft.maximum = QString::number(group.maxSelect);
  for (const ProductOptionValue& value : group.values) draft.values.push_back(EditableOptionValueDraft::fromValue(value));
  draft.rowKey = nextEditorRowKey();
  draft.displayStyle = group.displayStyle;
  draft.pricingMode = group.pricingMode;
  draft.templateId = group.templateId;
  draft.templateGroupId = group.templateGroupId;
  return draft;
}

// Starts with one empty value, so the new card has a row to type in at once. If nothing is typed,
// the group is dropped on saving.
EditableOptionGroupDraft EditableOptionGroupDraft::blank() {
  EditableOptionGroupDraft draft;
  draft.values.push_back(EditableOptionValueDraft::blank());
  draft.rowKey = nextEditorRowKey();
  return draft;
}

// Turns drafts into groups for the service. It returns no value for one reason, an unreadable
// price on a labelled value of a named group. An empty list is a valid result and means the
// product has no groups.
std::optional<std::vector<ProductOptionGroup>> normalizedOptionGroups(const std::vector<EditableOptionGroupDraft>& drafts) {
  std::vector<ProductOptionGroup> groups;
  for (std::size_t g = 0; g < drafts.size(); ++g) {
    const EditableOptionGroupDraft& draft = drafts[g];
    const QString name = draft.name.trimmed();
    // Skipping happens before the values are looked at, so a bad price inside an unnamed group
    // does not block the save.
    if (name.isEmpty()) continue;
    ProductOptionGroup group;
    for (std::size_t v = 0; v < draft.values.size(); ++v) {
      const EditableOptionValueDraft& valueDraft = draft.values[v];
      const QString label = valueDraft.label.trimmed();
      if (label.isEmpty()) continue;
      ProductOptionValue value;
      const QString id = valueDraft.identifier.trimmed();
      // A made-up id counts from one by position in the drafts, skipped rows included: the third
      // value of the second group becomes "value_2_3" even if the first two have no label. An
      // identifier that already exists is kept.
      value.id = id.isEmpty() ? QStringLiteral("value_%1_%2").arg(g + 1).arg(v + 1) : id;
      value.label = label;
      const QString change = valueDraft.priceChange.trimmed();
      // An empty price is allowed and leaves the delta at its default; text that cannot be read as
      // a number stops the whole conversion.
      if (!change.isEmpty()) {
        const std::optional<double> delta = json::parseDecimalNumber(change);
        if (!delta) return std::nullopt;
        value.priceDelta = *delta;
      }
      value.isDefault = valueDraft.isDefault;
      value.templateValueId = valueDraft.templateValueId;
      value.sku = valueDraft.sku;
      group.values.push_back(std::move(value));
    }
    // A named group without a single labelled value is left out as well.
    if (group.values.empty()) continue;
    const QString id = draft.identifier.trimmed();
    group.id = id.isEmpty() ? QStringLiteral("group_%1").arg(g + 1) : id;
    group.name = name;
    group.displayStyle = draft.displayStyle;
    // Anything other than "multiple" is sent as "single", which matches how the selection box in
    // groupCard() shows an unknown type.
    group.selectionType = draft.selectionType == QLatin1String("multiple") ? QStringLiteral("multiple") : QStringLiteral("single");
    group.pricingMode = draft.pricingMode;
    group.required = draft.required;
    // An empty or unreadable minimum becomes 0, without a message to the user.
    group.minSelect = json::parseDecimalInteger(draft.minimum.trimmed()).value_or(0);
    const std::optional<std::int64_t> maximum = json::parseDecimalInteger(draft.maximum.trimmed());
    // Without a readable maximum, a single choice gets 1 and a multiple choice gets the number of
    // values kept. Four value rows of which one has no label give 3. This depends on the values
    // and the selection type having been set above.
    group.maxSelect = maximum ? *maximum : (group.selectionType == QLatin1String("multiple") ? std::int64_t(group.values.size()) : 1);
    group.templateId = draft.templateId;
    group.templateGroupId = draft.templateGroupId;
    groups.push_back(std::move(group));
  }
  return groups;
}

// ---- The editor --------------------------------------------------------------------------------------

OfficeStoreProductEditor::OfficeStoreProductEditor(OfficeStoreProductEditorDeps deps, std::optional<SellerProductItem> product,
                                                   KivoDialog* dialog)
    : QWidget(dialog), m_deps(std::move(deps)), m_product(std::move(product)), m_dialog(dialog) {
  // Builds the form once and fills it from the product, or with starting values for a new one. The
  // pictures and group cards are drawn by their rebuild methods at the end, which also redraw them
  // after later changes.
  setObjectName(QStringLiteral("OfficeStoreProductEditor"));
  const bool arabic = m_deps.arabic;
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  if (m_product) {
    // This list is kept untouched for comparison, while m_images follows the uploads and removals.
    // save() sends the pictures of an existing product when the two differ.
    m_openingImages = m_product->images;
    m_images = m_openingImages;
    for (const ProductOptionGroup& group : m_product->optionGroups) m_drafts.push_back(EditableOptionGroupDraft::fromGroup(group));
  }
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("officeProductEditorScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 8, 0);
  column->setSpacing(8);
  scroll->setWidget(content);
  outer->addWidget(scroll);

  // Null means a new product. The fields then start empty, except for stock 0, alert threshold 5
  // and the availability switch, which is on.
  const SellerProductItem* p = m_product ? &*m_product : nullptr;
  m_name = editorField(column, officeText(arabic, "Product name", "اسم المنتج"), p ? p->name : QString(),
                       QStringLiteral("officeProductName"), content);
  column->addWidget(editorCaption(officeText(arabic, "Description", "الوصف"), content));
  m_description = new QPlainTextEdit(p ? p->description : QString(), content);
  m_description->setObjectName(QStringLiteral("officeProductDescription"));
  // Tab moves on to the next field here instead of being typed into the description.
  m_description->setTabChangesFocus(true);
  // The box stays between two and four lines of text plus 18 pixels. With a line spacing of 16
  // that is 50 to 82 pixels; longer text scrolls inside it.
  const int line = m_description->fontMetrics().lineSpacing();
  m_description->setMinimumHeight(line * 2 + 18);
  m_description->setMaximumHeight(line * 4 + 18);
  column->addWidget(m_description);

  QWidget* left = nullptr;
  QWidget* right = nullptr;
  column->addWidget(editorPair(content, left, right));
  m_price = editorField(editorColumnOf(left), officeText(arabic, "Price", "السعر"), p ? formatFixedDecimals(p->price, 2) : QString(),
                        QStringLiteral("officeProductPrice"), left);
  m_price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  m_stock = editorField(editorColumnOf(right), officeText(arabic, "Stock", "المخزون"), p ? QString::number(p->stock) : QStringLiteral("0"),
                        QStringLiteral("officeProductStock"), right);
  m_stock->setInputMethodHints(Qt::ImhDigitsOnly);
  // This overwrites left and right with the holders of the second pair. The price and stock fields
  // had to be finished before this call.
  column->addWidget(editorPair(content, left, right));
  m_sku = editorField(editorColumnOf(left), QStringLiteral("SKU"), p ? p->sku : QString(), QStringLiteral("officeProductSku"), left);
  m_section = editorField(editorColumnOf(right), officeText(arabic, "Section", "القسم"), p ? p->section : QString(),
                          QStringLiteral("officeProductSection"), right);
  // The categories are joined with commas because save() splits the text at commas and trims the
  // pieces.
  m_categories = editorField(column, officeText(arabic, "Categories", "التصنيفات"), p ? p->categories.join(QStringLiteral(", ")) : QString(),
                             QStringLiteral("officeProductCategories"), content);
  m_threshold = editorField(column, officeText(arabic, "Stock alert threshold", "حد تنبيه المخزون"),
                            p ? QString::number(p->alertThreshold) : QStringLiteral("5"), QStringLiteral("officeProductThreshold"), content);
  m_threshold->setInputMethodHints(Qt::ImhDigitsOnly);
  m_available = new QCheckBox(officeText(arabic, "Product available now", "المنتج متاح الآن"), content);
  m_available->setObjectName(QStringLiteral("officeProductAvailable"));
  setRole(m_available, KivoRole::switchToggle, KivoColor::fixed(kOfficeGreen));
  m_available->setChecked(p ? p->availableToday : true);
  column->addWidget(m_available);

  // Shared by the button handlers below. It becomes null when the editor is destroyed, and they
  // test it before calling a method.
  QPointer<OfficeStoreProductEditor> self(this);
  // Images.
  auto* imagesHead = new QHBoxLayout;
  imagesHead->addWidget(officeLabel(officeText(arabic, "Images", "الصور"), KivoRole::strongText, content, 800, 15), 1);
  m_upload = officeButton(officeText(arabic, "Upload image", "رفع صورة"), QStringLiteral("upload"), KivoRole::outlinedButton, std::nullopt,
                          QStringLiteral("officeProductUpload"), content);
  connect(m_upload, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->pickImages());
  });
  imagesHead->addWidget(m_upload);
  column->addSpacing(6);
  column->addLayout(imagesHead);
  m_imageHolder = new QWidget(content);
  m_imageHolder->setObjectName(QStringLiteral("officeProductImages"));
  // The flow layout attaches itself to the holder. rebuildImages() reaches it through
  // m_imageHolder->layout(), so there is no member for it.
  new KivoFlowLayout(m_imageHolder, 10);
  m_imageHolder->layout()->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_imageHolder);

  // Option groups.
  auto* groupsHead = new QHBoxLayout;
  groupsHead->addWidget(officeLabel(officeText(arabic, "Add-ons", "الإضافات"), KivoRole::strongText, content, 800, 15), 1);
  m_addGroup = officeButton(officeText(arabic, "Add group", "إضافة مجموعة"), QStringLiteral("add"), KivoRole::outlinedButton, std::nullopt,
                            QStringLiteral("officeProductAddGroup"), content);
  connect(m_addGroup, &QPushButton::clicked, this, [self] {
    if (self) self->addGroup();
  });
  groupsHead->addWidget(m_addGroup);
  column->addSpacing(6);
  column->addLayout(groupsHead);
  // The cards become children of this widget. rebuildGroups() and refreshControls() find it again
  // through m_groupsColumn->parentWidget().
  auto* groups = new QWidget(content);
  m_groupsColumn = new QVBoxLayout(groups);
  m_groupsColumn->setContentsMargins(0, 0, 0, 0);
  m_groupsColumn->setSpacing(10);
  column->addWidget(groups);
  column->addStretch(1);

  // Closing is decided in the handlers of these two buttons: cancel() asks first and then rejects
  // the dialog, and save() accepts it after the service has answered. The buttons belong to the
  // dialog, so the editor keeps pointers to them for locking.
  m_cancelButton = dialog->addButton(officeText(arabic, "Cancel", "إلغاء"), KivoDialog::Neutral, QStringLiteral("officeProductCancel"));
  setRole(m_cancelButton, KivoRole::textButton);
  connect(m_cancelButton, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->cancel());
  });
  m_saveButton = dialog->addButton(officeText(arabic, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("officeProductSave"));
  setRole(m_saveButton, KivoRole::filledButton);
  connect(m_saveButton, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->save());
  });

  // These calls come last because refreshControls() uses both header buttons, both dialog buttons,
  // the picture holder and the groups column without null checks, and rebuildGroups() calls it
  // too.
  rebuildImages();
  rebuildGroups();
  refreshControls();
  m_name->setFocus();
}

void OfficeStoreProductEditor::snack(const QString& text) { showPlainSnackBar(this, text, std::chrono::seconds(3)); }

void OfficeStoreProductEditor::refreshControls() {
  // Brings the controls in line with m_saving and m_uploads. The text fields are not locked;
  // save() takes their contents before its request starts, so later typing does not reach that
  // request.
  m_upload->setEnabled(!m_saving);
  m_addGroup->setEnabled(!m_saving);
  m_cancelButton->setEnabled(!m_saving);
  // A save while pictures are uploading would leave them out of the product.
  m_saveButton->setEnabled(!m_saving && m_uploads == 0);
  // The remove buttons are looked up by name each time, since rebuildImages() replaces them.
  for (QToolButton* close : m_imageHolder->findChildren<QToolButton*>(QStringLiteral("officeProductImageRemove"))) close->setEnabled(!m_saving);
  QWidget* groups = m_groupsColumn->parentWidget();
  // Controls in the cards are matched by object name. A new control that must be locked during a
  // save has to be added to this list under the name groupCard() gives it.
  for (QWidget* control : groups->findChildren<QWidget*>()) {
    const QString name = control->objectName();
    if (name == QLatin1String("officeGroupRemove") || name == QLatin1String("officeGroupSelection") ||
        name == QLatin1String("officeGroupRequired") || name == QLatin1String("officeValueDefault") ||
        name == QLatin1String("officeValueRemove") || name == QLatin1String("officeGroupAddValue")) {
      control->setEnabled(!m_saving);
    }
  }
}

// Draws one tile for each address in m_images, in list order. The new buttons start enabled, so
// the callers follow up with refreshControls().
void OfficeStoreProductEditor::rebuildImages() {
  clearEditorColumn(m_imageHolder->layout());
  QPointer<OfficeStoreProductEditor> self(this);
  for (const QString& url : m_images) {
    auto* tile = new QWidget(m_imageHolder);
    tile->setObjectName(QStringLiteral("officeProductImageTile"));
    tile->setProperty("imageUrl", url);
    tile->setFixedSize(92, 92);
    KivoNetworkImage::Options options;
    options.width = 92;
    options.height = 92;
    auto* placeholder = new QWidget;
    setRole(placeholder, KivoRole::softBox, std::nullopt, KivoShape{.radius = 12});
    // The resolved address is used for loading alone. The tile property, the remove handler and
    // m_images keep the address as it came, which is also the form that is sent back.
    auto* image = new KivoNetworkImage(resolvePublicImageUrl(url, m_deps.apiBase), placeholder, options, tile);
    image->setGeometry(0, 0, 92, 92);
    auto* close = new QToolButton(tile);
    close->setObjectName(QStringLiteral("officeProductImageRemove"));
    close->setIcon(iconFor(QStringLiteral("close"), 14, KivoColor::fixed(Qt::white)));
    close->setToolTip(officeText(m_deps.arabic, "Remove", "حذف"));
    setLook(close, KivoLook{.role = KivoRole::filledButton, .tint = KivoColor::fixed(QColor(0, 0, 0, 170)), .shape = KivoShape{.radius = 11}});
    // The button is 22 wide and sits 4 from the edge. In English its left side is at 92 - 26 = 66,
    // so it ends at 88 and leaves 4 on the right; in Arabic it starts at 4 on the left.
    close->setFixedSize(22, 22);
    // At the top end corner of the tile.
    close->move(m_deps.arabic ? 4 : 92 - 26, 4);
    connect(close, &QToolButton::clicked, this, [self, url] {
      if (self) self->removeImage(url);
    });
    m_imageHolder->layout()->addWidget(tile);
  }
  emit rebuilt();
}

// Takes the address out of the local list; the product itself changes when save() sends the list.
// If an address occurs twice, one press removes its first occurrence. The url may refer to the
// copy held by the pressed button's handler, which stays valid during the rebuild because the
// button is deleted later.
void OfficeStoreProductEditor::removeImage(const QString& url) {
  if (m_saving) return;
  const qsizetype at = m_images.indexOf(url);
  if (at < 0) return;
  m_images.removeAt(at);
  rebuildImages();
  refreshControls();
}

void OfficeStoreProductEditor::addGroup() {
  if (m_saving) return;
  // Growing the vector can move the drafts in memory. That is why the card handlers remember a row
  // key and not a pointer or an index.
  m_drafts.push_back(EditableOptionGroupDraft::blank());
  rebuildGroups();
  refreshControls();
}

// Recreates the cards from m_drafts after a group or value is added or removed, or a default
// changes. Text typed so far survives because the fields have already written it to the drafts.
// Typing itself must not lead here, or the field in use would be replaced at each key press.
void OfficeStoreProductEditor::rebuildGroups() {
  clearEditorColumn(m_groupsColumn);
  QWidget* holder = m_groupsColumn->parentWidget();
  if (m_drafts.empty()) {
    QLabel* none = officeLabel(officeText(m_deps.arabic, "No add-ons for this product.", "لا توجد إضافات لهذا المنتج."), KivoRole::mutedText, holder);
    none->setObjectName(QStringLiteral("officeProductNoGroups"));
    m_groupsColumn->addWidget(none);
  }
  for (std::size_t i = 0; i < m_drafts.size(); ++i) m_groupsColumn->addWidget(groupCard(i, holder));
  // New cards are created with enabled controls, so the present lock state has to be applied to
  // them before listeners hear about the rebuild.
  refreshControls();
  emit rebuilt();
}

// Builds the card of one group. The index and the draft reference are good only while the card is
// being built; the handlers find their data again through the row keys.
QWidget* OfficeStoreProductEditor::groupCard(std::size_t index, QWidget* parent) {
  const bool arabic = m_deps.arabic;
  const EditableOptionGroupDraft& draft = m_drafts[index];
  const QString groupKey = draft.rowKey;
  QPointer<OfficeStoreProductEditor> self(this);
  // The draft of a row by its key: the list may have changed since the row was made.
  const auto groupOf = [self, groupKey]() -> EditableOptionGroupDraft* {
    // Returns null when the editor is gone or the group has been removed. A result that is not
    // null therefore also proves that self can be used, which the handlers below rely on.
    if (!self) return nullptr;
    for (EditableOptionGroupDraft& group : self->m_drafts) {
      if (group.rowKey == groupKey) return &group;
    }
    return nullptr;
  };

  auto* card = new QFrame(parent);
  // The name carries the row key and so differs from card to card; the property marks the widget
  // as a group card regardless of its key.
  card->setObjectName(QStringLiteral("option-group-") + groupKey);
  card->setProperty("officeGroupCard", true);
  setRole(card, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);

  auto* nameRow = new QWidget(card);
  auto* nameLayout = new QBoxLayout(QBoxLayout::LeftToRight, nameRow);
  nameLayout->setContentsMargins(0, 0, 0, 0);
  nameLayout->setSpacing(8);
  auto* nameColumnHolder = new QWidget(nameRow);
  QLineEdit* name = editorField(editorColumnOf(nameColumnHolder), officeText(arabic, "Group name", "اسم الإضافة"), draft.name,
                                QStringLiteral("officeGroupName"), nameColumnHolder);
  // Stores each edit at once and does not rebuild. The draft, not the field, is what save() reads.
  connect(name, &QLineEdit::textChanged, this, [groupOf](const QString& text) {
    if (EditableOptionGroupDraft* group = groupOf()) group->name = text;
  });
  nameLayout->addWidget(nameColumnHolder, 1);
  QToolButton* remove = editorBinButton(QStringLiteral("officeGroupRemove"), officeText(arabic, "Remove group", "حذف المجموعة"), nameRow);
  connect(remove, &QToolButton::clicked, this, [self, groupKey] {
    if (!self || self->m_saving) return;
    // Removal goes by key, so it takes the right group even if others were added or removed after
    // this card was drawn.
    std::erase_if(self->m_drafts, [&](const EditableOptionGroupDraft& group) { return group.rowKey == groupKey; });
    self->rebuildGroups();
  });
  nameLayout->addWidget(remove, 0, Qt::AlignBottom);
  column->addWidget(nameRow);

  auto* limits = new QWidget(card);
  // A plain QBoxLayout is used here and for the limits because its direction can be changed later,
  // as the width handler below does.
  auto* limitsLayout = new QBoxLayout(QBoxLayout::LeftToRight, limits);
  limitsLayout->setContentsMargins(0, 0, 0, 0);
  limitsLayout->setSpacing(8);
  auto* selectionHolder = new QWidget(limits);
  QVBoxLayout* selectionColumn = editorColumnOf(selectionHolder);
  selectionColumn->addWidget(editorCaption(officeText(arabic, "Selection type", "نوع الاختيار"), selectionHolder));
  auto* selection = new QComboBox(selectionHolder);
  selection->setObjectName(QStringLiteral("officeGroupSelection"));
  selection->addItem(officeText(arabic, "Single", "اختيار واحد"), QStringLiteral("single"));
  selection->addItem(officeText(arabic, "Multiple", "اكتر من اختيار"), QStringLiteral("multiple"));
  // Set before the signal is connected, so filling the box does not write to the draft. An unknown
  // type shows as Single, and the draft keeps its old text until the user picks something.
  selection->setCurrentIndex(draft.selectionType == QLatin1String("multiple") ? 1 : 0);
  connect(selection, &QComboBox::currentIndexChanged, this, [groupOf, selection](int) {
    if (EditableOptionGroupDraft* group = groupOf()) {
      // The item data holds "single" or "multiple" whatever the language, so the translated label
      // does not get into the draft.
      const QString chosen = selection->currentData().toString();
      group->selectionType = chosen.isEmpty() ? QStringLiteral("single") : chosen;
    }
  });
  selectionColumn->addWidget(selection);
  limitsLayout->addWidget(selectionHolder, 1);
  auto* minHolder = new QWidget(limits);
  QLineEdit* minimum = editorField(editorColumnOf(minHolder), officeText(arabic, "Min", "الحد الادني"), draft.minimum,
                                   QStringLiteral("officeGroupMin"), minHolder);
  connect(minimum, &QLineEdit::textChanged, this, [groupOf](const QString& text) {
    if (EditableOptionGroupDraft* group = groupOf()) group->minimum = text;
  });
  limitsLayout->addWidget(minHolder, 1);
  auto* maxHolder = new QWidget(limits);
  QLineEdit* maximum = editorField(editorColumnOf(maxHolder), officeText(arabic, "Max", "الحد الاقصي"), draft.maximum,
                                   QStringLiteral("officeGroupMax"), maxHolder);
  connect(maximum, &QLineEdit::textChanged, this, [groupOf](const QString& text) {
    if (EditableOptionGroupDraft* group = groupOf()) group->maximum = text;
  });
  limitsLayout->addWidget(maxHolder, 1);
  column->addWidget(limits);
  // Below a width of 560 the name row and the limits stack vertically: 559 stacks them, 560 puts
  // them side by side. Both captured layouts belong to children of the card whose width is
  // followed.
  followOfficeWidth(card, [nameLayout, limitsLayout](int width) {
    const bool narrow = width < 560;
    nameLayout->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    limitsLayout->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  });

  auto* required = new QCheckBox(officeText(arabic, "Required selection", "الاختيار اجباري"), card);
  required->setObjectName(QStringLiteral("officeGroupRequired"));
  setRole(required, KivoRole::switchToggle);
  required->setChecked(draft.required);
  connect(required, &QCheckBox::toggled, this, [groupOf](bool on) {
    if (EditableOptionGroupDraft* group = groupOf()) group->required = on;
  });
  column->addWidget(required);

  for (const EditableOptionValueDraft& value : draft.values) {
    const QString valueKey = value.rowKey;
    // Looks up the group first and then the value within it, and gives null if either has gone.
    // The value's own key is captured because the loop variable refers to a draft that may move.
    const auto valueOf = [groupOf, valueKey]() -> EditableOptionValueDraft* {
      EditableOptionGroupDraft* group = groupOf();
      if (!group) return nullptr;
      for (EditableOptionValueDraft& candidate : group->values) {
        if (candidate.rowKey == valueKey) return &candidate;
      }
      return nullptr;
    };
    auto* row = new QFrame(card);
    row->setObjectName(QStringLiteral("option-value-") + valueKey);
    row->setProperty("officeValueRow", true);
    setRole(row, KivoRole::softBox, std::nullopt, KivoShape{.radius = 12});
    auto* rowColumn = new QVBoxLayout(row);
    rowColumn->setContentsMargins(10, 8, 10, 8);
    rowColumn->setSpacing(6);
    QWidget* labelHolder = nullptr;
    QWidget* priceHolder = nullptr;
    rowColumn->addWidget(editorPair(row, labelHolder, priceHolder));
    QLineEdit* label = editorField(editorColumnOf(labelHolder), officeText(arabic, "Value label", "القيمه"), value.label,
                                   QStringLiteral("officeValueLabel"), labelHolder);
    // Label and price are stored as raw text. Trimming and number checks wait until
    // normalizedOptionGroups(), so a half-typed price such as "-" is no problem while editing.
    connect(label, &QLineEdit::textChanged, this, [valueOf](const QString& text) {
      if (EditableOptionValueDraft* draftValue = valueOf()) draftValue->label = text;
    });
    QLineEdit* price = editorField(editorColumnOf(priceHolder), officeText(arabic, "Price delta", "السعر"), value.priceChange,
                                   QStringLiteral("officeValuePrice"), priceHolder);
    price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(price, &QLineEdit::textChanged, this, [valueOf](const QString& text) {
      if (EditableOptionValueDraft* draftValue = valueOf()) draftValue->priceChange = text;
    });
    auto* marks = new QHBoxLayout;
    auto* isDefault = new QCheckBox(officeText(arabic, "Default", "القيمة الافتراضية"), row);
    isDefault->setObjectName(QStringLiteral("officeValueDefault"));
    isDefault->setChecked(value.isDefault);
    // clicked() reports presses by the user and not the setChecked() above. Clearing the box sends
    // on as false, which clears the mark on every value and leaves the group without a default.
    connect(isDefault, &QCheckBox::clicked, this, [self, groupOf, valueKey](bool on) {
      EditableOptionGroupDraft* group = groupOf();
      if (!group) return;
      // One default per group: setting it here clears it everywhere else in the group.
      for (EditableOptionValueDraft& candidate : group->values) candidate.isDefault = on && candidate.rowKey == valueKey;
      // The boxes of the other values still show their old marks, so the cards are drawn again
      // from the drafts.
      self->rebuildGroups();
    });
    marks->addWidget(isDefault);
    marks->addStretch(1);
    QToolButton* removeValue = editorBinButton(QStringLiteral("officeValueRemove"), officeText(arabic, "Remove value", "حذف الاختيار"), row);
    connect(removeValue, &QToolButton::clicked, this, [self, groupOf, valueKey] {
      EditableOptionGroupDraft* group = groupOf();
      if (!group || self->m_saving) return;
      // Removing the last value leaves the group in the editor, where a value can still be added;
      // if it is saved in that state, the group is left out.
      std::erase_if(group->values, [&](const EditableOptionValueDraft& candidate) { return candidate.rowKey == valueKey; });
      self->rebuildGroups();
    });
    marks->addWidget(removeValue);
    rowColumn->addLayout(marks);
    column->addWidget(row);
  }

  QPushButton* addValue = officeButton(officeText(arabic, "Add value", "إضافة اختيار"), QStringLiteral("add"), KivoRole::textButton,
                                       std::nullopt, QStringLiteral("officeGroupAddValue"), card);
  connect(addValue, &QPushButton::clicked, this, [self, groupOf] {
    EditableOptionGroupDraft* group = groupOf();
    if (!group || self->m_saving) return;
    // The group pointer is used before the rebuild and not after it. It was looked up in this same
    // call, so nothing has moved it in between.
    group->values.push_back(EditableOptionValueDraft::blank());
    self->rebuildGroups();
  });
  column->addWidget(addValue, 0, Qt::AlignLeading);
  return card;
}

// Picks pictures, uploads them and appends the returned addresses to m_images. They become part of
// the product when save() runs. The http client is checked first because it is dereferenced
// further down.
QCoro::Task<void> OfficeStoreProductEditor::pickImages() {
  if (m_saving || !m_deps.http) co_return;
  QPointer<OfficeStoreProductEditor> self(this);
  const bool arabic = m_deps.arabic;
  FileDialogs& dialogs = FileDialogs::current();
  FileOpenOptions options;
  options.extensions = QStringList{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("webp"),
                                   QStringLiteral("gif"), QStringLiteral("bmp")};
  options.filterLabel = officeText(arabic, "Images", "الصور");
  options.allowMultiple = true;
  const std::optional<QStringList> paths = co_await dialogs.openFiles(this, options);
  // The editor may have closed while the file dialog was open. No answer and an empty answer both
  // end here, before the upload count is raised.
  if (!self || !paths || paths->isEmpty()) co_return;
  std::vector<PickedFile> files;
  for (const QString& path : *paths) {
    const QString name = QFileInfo(path).fileName();
    // A path without a usable file name gets a fixed one, so the name passed on is not blank.
    files.push_back(PickedFile{name.trimmed().isEmpty() ? QStringLiteral("product-image") : name, path, std::nullopt});
  }
  // This is a count and not a flag because the upload button stays enabled during an upload, so
  // several can overlap.
  ++m_uploads;
  refreshControls();
  DeliveryOfficeRepository repository(*m_deps.http);
  try {
    const QStringList urls = co_await repository.uploadStoreProductImages(m_deps.sellerId, std::move(files));
    if (!self) co_return;
    // New addresses go after the existing ones, so the present order of the pictures does not
    // change.
    m_images << urls;
    rebuildImages();
  } catch (const HttpClientException& error) {
    if (self) snack(officeDioMessage(error, arabic));
  } catch (const PickedFileError& error) {
    if (self) snack(QString::fromUtf8(error.what()));
  } catch (const PictureTooLargeError& refused) {
    if (self) snack(refused.text(arabic));
  }
  if (!self) co_return;
  // Lowered before the refresh, which reads it. With two uploads running, the first to finish
  // leaves the count at 1 and Save stays disabled until the second is done.
  --m_uploads;
  refreshControls();
}

// Checks the form, sends it and closes the dialog on success. It refuses to start during another
// save or an upload, even if it is called without the button.
QCoro::Task<void> OfficeStoreProductEditor::save() {
  if (m_saving || m_uploads > 0 || !m_deps.http) co_return;
  QPointer<OfficeStoreProductEditor> self(this);
  const bool arabic = m_deps.arabic;
  // Set before the first wait, so a second press cannot start another request. The refusals below
  // have to lower it again and refresh the controls, or the form would stay locked.
  m_saving = true;
  refreshControls();
  const QString name = m_name->text().trimmed();
  const std::optional<double> price = json::parseDecimalNumber(m_price->text().trimmed());
  // A price of 0 is accepted; empty, unreadable and negative prices are refused.
  if (name.isEmpty() || !price || *price < 0) {
    m_saving = false;
    refreshControls();
    snack(officeText(arabic, "Enter a valid product name and price.", "اكتب اسم المنتج والسعر بشكل صحيح."));
    co_return;
  }
  const std::optional<std::vector<ProductOptionGroup>> groups = normalizedOptionGroups(m_drafts);
  // No value here means an unreadable add-on price, which is why the message can name it. An empty
  // list passes this test.
  if (!groups) {
    m_saving = false;
    refreshControls();
    snack(officeText(arabic, "Enter a valid add-on price.", "اكتب سعر إضافة صحيح."));
    co_return;
  }
  // Empty pieces are dropped, so " Drinks, ,Cold" gives "Drinks" and "Cold".
  QStringList categories;
  for (const QString& piece : m_categories->text().split(QLatin1Char(','))) {
    const QString category = piece.trimmed();
    if (!category.isEmpty()) categories << category;
  }
  // Unreadable stock or threshold text does not stop the save; the value is simply absent. For a
  // new product absent stock becomes 0, while an update passes the absence on.
  const std::optional<std::int64_t> stock = json::parseDecimalInteger(m_stock->text().trimmed());
  const std::optional<std::int64_t> threshold = json::parseDecimalInteger(m_threshold->text().trimmed());
  DeliveryOfficeRepository repository(*m_deps.http);
  try {
    SellerProductItem saved;
    if (!m_product) {
      DeliveryOfficeProductInput input;
      input.name = name;
      input.price = *price;
      input.description = m_description->toPlainText().trimmed();
      input.stock = stock.value_or(0);
      input.availableToday = m_available->isChecked();
      input.sku = m_sku->text().trimmed();
      input.section = m_section->text().trimmed();
      input.categories = categories;
      input.images = m_images;
      input.alertThreshold = threshold;
      input.optionGroups = *groups;
      saved = co_await repository.createStoreProduct(m_deps.sellerId, std::move(input));
    } else {
      DeliveryOfficeProductChanges changes;
      changes.name = name;
      changes.description = m_description->toPlainText().trimmed();
      changes.price = *price;
      changes.sku = m_sku->text().trimmed();
      changes.section = m_section->text().trimmed();
      changes.categories = categories;
      changes.stock = stock;
      changes.alertThreshold = threshold;
      // The lists are compared with their order, so adding a picture and removing it again counts
      // as no change and the field is left unset.
      if (m_images != m_openingImages) changes.images = m_images;
      // Groups are set on every update, without comparison. Removing the last group is therefore
      // sent as an empty list.
      changes.optionGroups = *groups;
      const QString id = m_product->id;
      const bool available = m_available->isChecked();
      // Availability goes as an argument of its own and is passed on every update, whether or not
      // the switch was moved.
      saved = co_await repository.updateStoreProduct(m_deps.sellerId, id, available, std::move(changes));
    }
    if (!self) co_return;
    // Must be set before accept(), because the accepted() handler in editOfficeStoreProduct()
    // reads it through saved(). m_saving stays true, so the controls remain locked while the
    // dialog closes.
    m_saved = saved;
    m_dialog->accept();
  } catch (const HttpClientException& error) {
    if (!self) co_return;
    // After a failed request the dialog stays open with the typed contents, and unlocking the
    // controls allows another try.
    m_saving = false;
    refreshControls();
    snack(officeDioMessage(error, arabic));
  }
}

// Asks before closing, whether or not something was edited. During a save it does nothing. It may
// run during an upload, and pickImages() then finds its pointer null once the editor has been
// destroyed.
QCoro::Task<void> OfficeStoreProductEditor::cancel() {
  if (m_saving) co_return;
  QPointer<OfficeStoreProductEditor> self(this);
  const bool arabic = m_deps.arabic;
  auto* ask = new KivoDialog(this);
  ask->setObjectName(QStringLiteral("officeProductDiscardDialog"));
  const QString title = officeText(arabic, "Discard changes?", "تجاهل التغييرات؟");
  ask->setWindowTitle(title);
  ask->setCardWidth(300, 420);
  ask->setTitle(title);
  ask->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  ask->body()->addWidget(officeLabel(officeText(arabic, "The window will close without saving your edits.",
                                                "سيتم إغلاق النافذة بدون حفظ التعديلات."),
                                     KivoRole::bodyText, ask));
  ask->addButton(officeText(arabic, "Back", "رجوع"), KivoDialog::Reject, QStringLiteral("officeProductDiscardBack"));
  QPushButton* discard = ask->addButton(officeText(arabic, "Discard", "تجاهل"), KivoDialog::Accept, QStringLiteral("officeProductDiscardConfirm"));
  setRole(discard, KivoRole::filledButton, KivoColor::fixed(kOfficeRed));
  const int answer = co_await KivoDialog::present(ask);
  // The editor can disappear while the question is open, and m_dialog is a member, so the pointer
  // is tested first. Back or closing the question returns to the form unchanged.
  if (!self || answer != QDialog::Accepted) co_return;
  // Rejecting makes editOfficeStoreProduct() return no product.
  m_dialog->reject();
}

// Opens the editor in a dialog and completes when it closes: with the product the service returned
// after a save, or with none after a cancel.
QCoro::Task<std::optional<SellerProductItem>> editOfficeStoreProduct(QWidget* context, OfficeStoreProductEditorDeps deps,
                                                                      std::optional<SellerProductItem> product) {
  // Read before deps is moved into the editor further down; the title likewise tests product
  // before that move.
  const bool arabic = deps.arabic;
  KivoDialogOptions options;
  options.maxWidth = 780;
  options.minWidth = 320;
  auto* dialog = new KivoDialog(context, options);
  dialog->setObjectName(QStringLiteral("officeProductEditorDialog"));
  const QString title = product ? officeText(arabic, "Edit product", "تعديل المنتج") : officeText(arabic, "Add product", "إضافة منتج");
  dialog->setWindowTitle(title);
  dialog->setCardWidth(320, 780);
  dialog->setTitle(title);
  dialog->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  auto* editor = new OfficeStoreProductEditor(std::move(deps), std::move(product), dialog);
  // The content is 720 wide where the window allows it.
  const QWidget* window = context ? context->window() : nullptr;
  // The room is the window width less 24 on each side, the dialog padding on both sides and
  // another 48. With a padding of 20, a 600 wide window leaves 600 - 48 - 40 - 48 = 464. Without a
  // window the full 720 is used.
  const int room = window ? window->width() - 2 * 24 - 2 * options.padding - 48 : 720;
  // Limits the minimum width to between 280 and 720, so a 1000 wide window gives 720 and a very
  // narrow one 280. It is measured once, on opening.
  editor->setMinimumWidth(std::clamp(room, 280, 720));
  editor->setMaximumWidth(720);
  editor->setMinimumHeight(420);
  dialog->body()->addWidget(editor);
  QPointer<OfficeStoreProductEditor> watched(editor);
  // Filled while accepted() is being emitted, when the editor can still be asked. After the wait
  // this holder is read and the editor is not touched, so it does not matter whether the dialog
  // has been destroyed by then.
  auto saved = std::make_shared<std::optional<SellerProductItem>>();
  QObject::connect(dialog, &QDialog::accepted, dialog, [watched, saved] {
    if (watched) *saved = watched->saved();
  });
  const int result = co_await KivoDialog::present(dialog);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *saved;
}

}  // namespace kivo::office
