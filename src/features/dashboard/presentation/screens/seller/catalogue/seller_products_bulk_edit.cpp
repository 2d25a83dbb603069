// Bulk edit of the products table: every product of the page gets an editable row backed by its
// draft, and "Save all" sends the changed rows in one batch.

#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/platform/image_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/product_image_codec.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_catalogue_rules.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

using namespace seller;

namespace {

// ID, Image, Name, Description, Category, Stock, Price, Availability, Actions.
constexpr int kBulkEditColumns[] = {56, 90, 180, 220, 150, 88, 110, 110, 140};

// The box is both the row's thumbnail when a product has no picture and the widget handed to
// KivoNetworkImage when it has one, so both cases share the 54 by 54 size.
QWidget* bulkEditImageBox(QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("sellerBulkRowNoImage"));
  box->setFixedSize(54, 54);
  setRole(box, KivoRole::softBox, std::nullopt, KivoShape{.radius = 10});
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new KivoIconLabel(QStringLiteral("image"), 22, KivoColor::mutedText(), box), 0, Qt::AlignCenter);
  return box;
}

}  // namespace

void SellerProductsScreen::openBulkUpdate() { enterBulkEditMode(); }

// With no products shown nothing changes, not even the view mode. Otherwise the drafts are synced
// with the shown products first, because the table built afterwards fills its fields from the
// drafts. The view is forced to the table, and cancelBulkEdit() does not put the earlier view mode
// back.
void SellerProductsScreen::enterBulkEditMode() {
  const std::vector<SellerProductItem> products = shownProducts();
  if (products.empty()) return;
  m_bulkDrafts.sync(products, true);
  m_viewMode = SellerProductsViewMode::table;
  m_bulkEditMode = true;
  m_bulkStatusText.clear();
  render();
}

// The drafts are synced with the shown products before the mode ends. Nothing is sent, and
// m_viewMode stays as enterBulkEditMode() left it.
void SellerProductsScreen::cancelBulkEdit() {
  m_bulkDrafts.sync(shownProducts(), true);
  m_bulkEditMode = false;
  m_bulkStatusText.clear();
  render();
}

// The picture is only stored in the draft here; the upload waits for saveBulkEdits(). The id is
// taken by value because the coroutine still needs it after the picker returns, when the caller's
// string may be gone.
QCoro::Task<void> SellerProductsScreen::pickDraftImage(QString productId) {
  if (!m_bulkDrafts.find(productId) || m_savingBulkEdits) co_return;
  QPointer<SellerProductsScreen> guard(this);
  ImagePickOptions options;
  options.quality = 85;
  QCoro::Task<std::optional<PickedImage>> picking = pickImageOrNone(this, options);
  const std::optional<PickedImage> picked = co_await std::move(picking);
  // The screen may have been destroyed or hidden while the picker was open. The guard has to be
  // tested first, since isVisible() already touches the screen. A cancelled pick leaves the draft
  // untouched.
  if (!guard || !picked || !isVisible()) co_return;
  // The draft is looked up again after the wait, as it may have been dropped in the meantime.
  SellerBulkEditableDraft* draft = m_bulkDrafts.find(productId);
  if (!draft) co_return;
  draft->pickedImage = *picked;
  draft->markDirty();
  // A full rebuild is needed here, unlike for typed text, because buildBulkTable() chooses the
  // thumbnail while it builds the row.
  render();
}

// Collects the changed rows of the page, checks them all, uploads picked pictures one row after
// another, then sends one batch and merges the reply into the page and the drafts. The batch goes
// out only after the last upload, so a failed upload means that no row is sent.
QCoro::Task<void> SellerProductsScreen::saveBulkEdits() {
  if (m_savingBulkEdits || !m_pageData || !m_deps.http) co_return;
  // A copy, because m_pageData can change while the uploads and the batch are awaited. The reply
  // is merged into this same list later.
  const std::vector<SellerProductItem> pageProducts = m_pageData->data;
  QSet<QString> onPage;
  for (const SellerProductItem& product : pageProducts) onPage.insert(product.id);
  QStringList rowIds;
  // Only changed rows of the current page are sent. With drafts a, b and c dirty and a page of b,
  // c and d, rowIds becomes b and c.
  for (const QString& id : m_bulkDrafts.dirtyIds()) {
    if (onPage.contains(id)) rowIds << id;
  }
  if (rowIds.isEmpty()) {
    // An empty status text makes refreshBulkStatus() fall back to the hint with the count of
    // unsaved rows.
    m_bulkStatusText.clear();
    refreshBulkStatus();
    co_return;
  }
  // A price that does not read or is below 0, or a stock that is no whole number, stops the save
  // before anything goes out.
  for (const QString& id : rowIds) {
    // The first problem found ends the save with its message. The lookup is dereferenced unchecked
    // because the ids have just come from dirtyIds() and nothing has suspended since; the loop
    // below does check, as it runs across waits.
    if (const std::optional<QString> problem = bulkRowProblem(*m_bulkDrafts.find(id), arabic())) {
      showSnack(*problem);
      co_return;
    }
  }

  QPointer<SellerProductsScreen> guard(this);
  // Set only after the early exits above, so none of them leaves it on. It must be set before
  // render(), because the rebuilt rows read it to disable their picture buttons, and it turns away
  // a second save.
  m_savingBulkEdits = true;
  m_bulkStatusText = text("Preparing product changes...", "جارٍ تجهيز تعديلات المنتجات...");
  render();
  const int count = int(rowIds.size());
  Json rows = Json::array();
  std::exception_ptr failure;
  // Filled only when the batch call returns, so an empty value after the try block means that
  // something threw; the exception is then in failure.
  std::optional<std::vector<SellerProductItem>> saved;
  try {
    for (int at = 0; at < count; ++at) {
      if (!guard) co_return;
      const SellerBulkEditableDraft* draft = m_bulkDrafts.find(rowIds[at]);
      // The draft can vanish during an earlier row's upload. That row is left out of the batch but
      // still counts in the total.
      if (!draft) continue;
      // A copy: the draft may be dropped while the upload runs.
      const SellerBulkEditableDraft row = *draft;
      QStringList images = row.images;
      if (row.pickedImage) {
        // The numbers count rows, not pictures: if only the second of three changed rows has a new
        // picture, the text reads 2/3.
        m_bulkStatusText = arabic() ? QStringLiteral("جارٍ رفع صور المنتجات %1/%2...").arg(at + 1).arg(count)
                                    : QStringLiteral("Uploading product images %1/%2...").arg(at + 1).arg(count);
        refreshBulkStatus();
        SellerPortalRepository repository(*m_deps.http, ProductImageCodec::standard(), time());
        std::vector<PickedProductImage> files;
        files.push_back(PickedProductImage{row.pickedImage->path, row.pickedImage->name, QByteArray()});
        QCoro::Task<QStringList> upload = repository.uploadProductImages(std::move(files));
        // The upload's result replaces the row's picture list and is not appended to it. Rows
        // without a picked picture keep the list from their draft.
        images = co_await std::move(upload);
        // The screen may be gone after the wait, and the next pass would read its drafts.
        if (!guard) co_return;
      }
      rows.push_back(bulkSaveRow(rowIds[at], row, images));
    }
    m_bulkStatusText = text("Saving all product changes...", "جارٍ حفظ كل التعديلات...");
    refreshBulkStatus();
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<std::vector<SellerProductItem>> request = repository.batchSaveProducts(std::move(rows));
    saved = co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  // Reached both after the batch reply and after an exception from either request, so the screen
  // has to be checked once more before any member is touched.
  if (!guard) co_return;
  m_savingBulkEdits = false;
  if (!saved) {
    // The status line keeps the step at which the save stopped; every draft keeps its edits.
    showSnack(formatSellerError(failure, arabic()));
    // The flag is already cleared, so this rebuild enables the picture buttons again.
    render();
    co_return;
  }
  const BulkSaveMerge merge = mergeBulkSaveReply(pageProducts, *saved, rowIds);
  // The page may have been cleared during the waits. Only its product list is replaced; the other
  // fields of the response are kept.
  if (m_pageData) {
    PagedResponse<std::vector<SellerProductItem>> next = *m_pageData;
    next.data = merge.products;
    m_pageData = std::move(next);
  }
  // A sent row the reply lacks keeps its edits and stays dirty.
  QSet<QString> unsaved;
  // If a, b and c were sent and the reply holds a and c, unsaved becomes b alone.
  for (const QString& id : rowIds) {
    if (!merge.returnedIds.contains(id)) unsaved.insert(id);
  }
  m_bulkDrafts.sync(uniqueSellerProducts(merge.products), true, unsaved);
  m_bulkStatusText.clear();
  // The message gets three counts that can differ: the products in the reply, the ids the merge
  // reports as returned, and the rows chosen for this save.
  showSnack(bulkSaveMessage(int(saved->size()), int(merge.returnedIds.size()), count, arabic()));
  render();
}

// Writes to the existing label without a rebuild. A status text that is not blank wins; otherwise
// the hint is shown, ending in 2 when two rows are dirty. Without a label the call does nothing.
void SellerProductsScreen::refreshBulkStatus() {
  if (!m_bulkStatus) return;
  if (!m_bulkStatusText.trimmed().isEmpty()) {
    m_bulkStatus->setText(m_bulkStatusText);
  } else {
    m_bulkStatus->setText(text("Edit price, availability, image, and product data, then save all. Unsaved rows: ",
                               "حرر السعر والإتاحة والصورة والبيانات ثم اضغط حفظ الكل. التعديلات غير المحفوظة: ") +
                          QString::number(m_bulkDrafts.dirtyCount()));
  }
}

QWidget* SellerProductsScreen::buildBulkStatusLine(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("sellerProductsBulkStatus"));
  label->setWordWrap(true);
  setRole(label, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
  // Must be set before the refresh, which writes its text through this member.
  m_bulkStatus = label;
  refreshBulkStatus();
  return label;
}

// Builds one row per product from its draft. The fields write back to the draft by product id, so
// typed values survive when render() builds the table anew.
QWidget* SellerProductsScreen::buildBulkTable(const std::vector<SellerProductItem>& products, QWidget* parent) {
  const bool desktop = isSellerDesktopViewport(this);
  const int margin = desktop ? 18 : 16;
  const int gap = desktop ? 24 : 18;
  // Nine columns have eight gaps between them. The column widths add up to 1144, so a desktop view
  // needs 36 + 192 + 1144 = 1372 and a smaller one 32 + 144 + 1144 = 1320.
  int minimumWidth = 2 * margin + gap * (int(std::size(kBulkEditColumns)) - 1);
  for (const int width : kBulkEditColumns) minimumWidth += width;

  auto* table = new QWidget;
  table->setObjectName(QStringLiteral("sellerProductsBulkTable"));
  table->setMinimumWidth(minimumWidth);
  auto* rows = new QVBoxLayout(table);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  // The heading and the product rows share this layout, which keeps their columns aligned. Cells
  // must come in the order of kBulkEditColumns and may not outnumber its entries, since the
  // position picks the width. The closing stretch takes up spare width.
  const auto rowOf = [&](QWidget* row, const QList<QWidget*>& cells) {
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(margin, 0, margin, 0);
    line->setSpacing(gap);
    for (int at = 0; at < cells.size(); ++at) {
      cells[at]->setParent(row);
      cells[at]->setFixedWidth(kBulkEditColumns[at]);
      line->addWidget(cells[at], 0, Qt::AlignVCenter);
    }
    line->addStretch(1);
  };

  auto* heading = new QFrame;
  heading->setObjectName(QStringLiteral("sellerProductsBulkHeading"));
  heading->setFixedHeight(48);
  setRole(heading, KivoRole::softBox, std::nullopt, KivoShape{.radius = 12});
  QList<QWidget*> headings;
  for (const auto& [english, arabicText] : std::initializer_list<std::pair<const char*, const char*>>{
           {"ID", "المعرف"}, {"Image", "Image"}, {"Name", "الاسم"}, {"Description", "Description"}, {"Category", "الفئة"},
           {"Stock", "المخزون"}, {"Price", "السعر"}, {"Availability", "التوفر"}, {"Actions", "إجراءات"}}) {
    auto* label = new QLabel(text(english, arabicText));
    setRole(label, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
    headings << label;
  }
  rowOf(heading, headings);
  rows->addWidget(heading);

  QPointer<SellerProductsScreen> self(this);
  // Every edit marks the row dirty; the status line's count follows without a rebuild, so the
  // field keeps its focus.
  const auto edited = [self](const QString& id, const std::function<void(SellerBulkEditableDraft&)>& apply) {
    if (!self) return;
    // The draft is found by id on each edit, so a field whose draft has been dropped changes
    // nothing. The row is marked dirty before the refresh, because the refresh prints the dirty
    // count.
    if (SellerBulkEditableDraft* draft = self->m_bulkDrafts.find(id)) {
      apply(*draft);
      draft->markDirty();
      self->refreshBulkStatus();
    }
  };
  const auto lineField = [](const QString& value, const QString& hint, const char* objectName) {
    auto* field = new QLineEdit(value);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setPlaceholderText(hint);
    return field;
  };

  for (int at = 0; at < int(products.size()); ++at) {
    const SellerProductItem& product = products[std::size_t(at)];
    // The handlers below outlive this call and the products reference, so they capture the id by
    // value.
    const QString id = product.id;
    const bool busy = m_busyProductIds.contains(id);
    SellerBulkEditableDraft& draft = m_bulkDrafts.ensure(product);
    auto* row = new QFrame;
    row->setObjectName(QStringLiteral("seller_product_row_") + id);
    row->setMinimumHeight(112);
    row->setMaximumHeight(148);
    QList<QWidget*> cells;

    // The column titled ID shows a row number worked out from the page and the position, not the
    // product's id.
    auto* number = new QLabel(isolateLeftToRight(QString::number(sellerProductRowNumber(m_page, at))));
    setRole(number, KivoRole::mutedText);
    cells << number;

    auto* imageCell = new QWidget;
    auto* imageColumn = new QVBoxLayout(imageCell);
    imageColumn->setContentsMargins(0, 0, 0, 0);
    imageColumn->setSpacing(6);
    QWidget* thumbnail = nullptr;
    // The picked file comes first, but only if it loads as a picture; then the draft's preview
    // image, then the empty box. A file that has since been removed therefore falls through to the
    // next choice.
    if (draft.pickedImage && !draft.pickedImage->path.trimmed().isEmpty() && !QPixmap(draft.pickedImage->path).isNull()) {
      auto* picked = new QLabel(imageCell);
      picked->setObjectName(QStringLiteral("sellerBulkRowPickedImage"));
      picked->setFixedSize(54, 54);
      // The picture is scaled to cover the box: one of 108 by 216 becomes 54 by 108, and the
      // label's fixed size cuts off the rest.
      picked->setPixmap(QPixmap(draft.pickedImage->path).scaled(54, 54, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
      thumbnail = picked;
    } else if (const QString preview = draft.previewImage().trimmed(); !preview.isEmpty()) {
      KivoNetworkImage::Options options;
      options.fit = KivoImageFit::cover;
      auto* image = new KivoNetworkImage(resolvePublicImageUrl(preview, m_deps.apiBase), bulkEditImageBox(nullptr), options, imageCell);
      image->setObjectName(QStringLiteral("sellerBulkRowImage"));
      image->setFixedSize(54, 54);
      thumbnail = image;
    } else {
      thumbnail = bulkEditImageBox(imageCell);
    }
    imageColumn->addWidget(thumbnail, 0, Qt::AlignLeading);
    auto* pick = new QPushButton(text("Image", "صورة"), imageCell);
    pick->setObjectName(QStringLiteral("sellerBulkRowPickImage"));
    setRole(pick, KivoRole::outlinedButton);
    // This state is fixed when the row is built, so a change of the flag shows only after
    // render(). pickDraftImage() tests the flag again itself.
    pick->setEnabled(!m_savingBulkEdits);
    connect(pick, &QPushButton::clicked, this, [this, id] { runDetached(pickDraftImage(id)); });
    imageColumn->addWidget(pick);
    cells << imageCell;

    QLineEdit* name = lineField(draft.nameText, text("Name", "الاسم"), "sellerBulkRowName");
    // textEdited fires for the user's input but not for setText(), so filling a field from code
    // does not mark the row dirty.
    connect(name, &QLineEdit::textEdited, this, [edited, id](const QString& value) {
      edited(id, [&value](SellerBulkEditableDraft& d) { d.nameText = value; });
    });
    cells << name;

    // The text is given to the constructor, before the connection below. textChanged also fires
    // for changes made by code, so setting the text after connecting would mark the row dirty at
    // once.
    auto* description = new QPlainTextEdit(draft.descriptionText);
    description->setObjectName(QStringLiteral("sellerBulkRowDescription"));
    description->setPlaceholderText(text("Description (optional)", "الوصف (اختياري)"));
    // Tab moves on to the next field instead of putting a tab character into the description.
    description->setTabChangesFocus(true);
    const int lineHeight = description->fontMetrics().lineSpacing();
    // Leaves room for one to three lines: with a line spacing of 16 the field is between 30 and 62
    // high.
    description->setMinimumHeight(lineHeight + 14);
    description->setMaximumHeight(lineHeight * 3 + 14);
    connect(description, &QPlainTextEdit::textChanged, this, [edited, id, description] {
      const QString value = description->toPlainText();
      edited(id, [&value](SellerBulkEditableDraft& d) { d.descriptionText = value; });
    });
    cells << description;

    QLineEdit* categories = lineField(draft.categoriesText, text("Category", "التصنيف"), "sellerBulkRowCategory");
    connect(categories, &QLineEdit::textEdited, this, [edited, id](const QString& value) {
      edited(id, [&value](SellerBulkEditableDraft& d) { d.categoriesText = value; });
    });
    cells << categories;

    QLineEdit* stock = lineField(draft.stockText, QString(), "sellerBulkRowStock");
    // The hint only suggests a keyboard and does not filter input. The draft keeps the raw text,
    // and bulkRowProblem() judges it when saving.
    stock->setInputMethodHints(Qt::ImhDigitsOnly);
    stock->setLayoutDirection(Qt::LeftToRight);
    connect(stock, &QLineEdit::textEdited, this, [edited, id](const QString& value) {
      edited(id, [&value](SellerBulkEditableDraft& d) { d.stockText = value; });
    });
    cells << stock;

    auto* priceCell = new QWidget;
    // Keeps the currency to the left of the amount in a right-to-left layout too.
    priceCell->setLayoutDirection(Qt::LeftToRight);
    auto* priceRow = new QHBoxLayout(priceCell);
    priceRow->setContentsMargins(0, 0, 0, 0);
    priceRow->setSpacing(4);
    auto* prefix = new QLabel(QStringLiteral("EGP "), priceCell);
    setRole(prefix, KivoRole::mutedText);
    priceRow->addWidget(prefix);
    QLineEdit* price = lineField(draft.priceText, QString(), "sellerBulkRowPrice");
    price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    price->setParent(priceCell);
    connect(price, &QLineEdit::textEdited, this, [edited, id](const QString& value) {
      edited(id, [&value](SellerBulkEditableDraft& d) { d.priceText = value; });
    });
    priceRow->addWidget(price, 1);
    cells << priceCell;

    auto* toggle = new QCheckBox;
    toggle->setObjectName(QStringLiteral("sellerBulkRowAvailability"));
    setRole(toggle, KivoRole::switchToggle);
    // Set before the connection below, because toggled also fires when code changes the state,
    // which would mark an untouched row dirty.
    toggle->setChecked(draft.availableToday);
    toggle->setToolTip(text("Availability", "التوفر"));
    connect(toggle, &QCheckBox::toggled, this, [edited, id](bool on) {
      edited(id, [on](SellerBulkEditableDraft& d) { d.availableToday = on; });
    });
    cells << toggle;

    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(2);
    // Returns the button so that the caller can connect it; the Edit button is left without a
    // handler.
    const auto action = [&](const char* objectName, const char* icon, const QString& tip, bool enabled, const KivoColor& color) {
      auto* button = new QToolButton(actions);
      button->setObjectName(QString::fromLatin1(objectName));
      button->setIcon(iconFor(QString::fromLatin1(icon), 20, color));
      button->setToolTip(tip);
      button->setEnabled(enabled);
      actionRow->addWidget(button);
      return button;
    };
    connect(action("sellerProductRowView", "visibility", text("View", "عرض"), true, KivoColor::onSurface()), &QToolButton::clicked,
            this, [this, id] {
              if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/seller/products/") + id);
            });
    // Disabled in this table, where the row itself is already editable.
    action("sellerProductRowEdit", "edit", text("Edit", "تعديل"), false, KivoColor::onSurface());
    // Delete is open only for a product without orders that is not busy: 0 orders enables it, 1
    // disables it. The product is captured by value, since the list it came from may be gone by
    // the time of the click.
    connect(action("sellerProductRowDelete", "delete", text("Delete", "حذف"), !busy && product.orders < 1, KivoColor::error()),
            &QToolButton::clicked, this, [this, product] { runDetached(deleteProduct(product)); });
    actionRow->addStretch(1);
    cells << actions;

    rowOf(row, cells);
    rows->addWidget(row);
    // Dividers go between rows only, so three products get two lines.
    if (at + 1 < int(products.size())) {
      auto* line = new QFrame;
      line->setFixedHeight(1);
      setRole(line, KivoRole::divider);
      rows->addWidget(line);
    }
  }

  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("sellerProductsTableScroll"));
  // The table grows with the viewport but never below its minimum width, at which point the
  // horizontal bar appears.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setWidget(table);
  // With the vertical bar switched off, the area has to be as tall as its content. A table of 400
  // and a bar of 12 give 414, which keeps room for the horizontal bar below the last row.
  scroll->setFixedHeight(table->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height() + 2);
  return scroll;
}

}  // namespace kivo
