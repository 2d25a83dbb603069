/*
 * Shows the rows read from a spreadsheet for checking and correcting before they are imported. The
 * constructor copies all rows into m_rows and builds an editor for the first kEditableRows of
 * them; typing writes straight into the row, and refresh() then works out the errors, the summary
 * and the Import button again. Editors and rows are matched by index, so the order of m_rows must
 * not change while the dialog is open. Image lookup by SKU and image picking run as coroutines
 * that find their row again by index after the wait. The caller collects the result with
 * editedRows().
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_excel_import_dialog.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_catalogue_rules.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_image_picking.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kivo {

using namespace seller;

// The widgets of one row that refreshEditor() updates. Their Qt parents own them; the QPointers
// merely watch and turn null when a widget is deleted. Fields the user alone changes are not kept
// here, since nothing has to write to them later.
struct SellerExcelImportDialog::Editor {
  QPointer<QLabel> number;
  QPointer<QLabel> nameError;
  QPointer<QLabel> priceError;
  QPointer<QLabel> optionsError;
  QPointer<QLabel> errors;
  QPointer<QLineEdit> images;
  QPointer<QPushButton> fetch;
  QPointer<QPushButton> clear;
  QPointer<QLabel> noImages;
};

// The order matters: the rows must be in place before the editors are built from them, and
// summary, editors and buttons before the closing refresh(). The client may be null, in which case
// the SKU lookup does nothing.
SellerExcelImportDialog::SellerExcelImportDialog(QWidget* context, product_import::ExcelImportPayload payload, KivoHttpClient* http,
                                                 TimeSource& time)
    : KivoDialog(context, KivoDialogOptions{.maxWidth = 608, .minWidth = 320}), m_missingColumns(payload.missingRequiredColumns),
      m_http(http), m_time(&time), m_arabic(prefersArabic(context)) {
  setObjectName(QStringLiteral("sellerExcelImportDialog"));
  // Rows beyond the editable limit are taken over too, so they count in the summary and appear in
  // editedRows().
  for (const product_import::ExcelRow& row : payload.rows) m_rows.push_back(EditableExcelRow::fromRow(row));
  setTitle(text("Review import", "مراجعة الاستيراد"));
  m_summary = new QLabel(this);
  m_summary->setObjectName(QStringLiteral("sellerExcelImportSummary"));
  setRole(m_summary, KivoRole::strongText);
  body()->addWidget(m_summary);
  // Missing columns are only reported here; whether Import can be pressed depends on the number of
  // valid rows alone.
  if (!m_missingColumns.isEmpty()) {
    auto* missing = new QLabel(importMissingColumnsText(m_missingColumns, m_arabic), this);
    missing->setObjectName(QStringLiteral("sellerExcelImportMissingColumns"));
    missing->setWordWrap(true);
    setRole(missing, KivoRole::errorText, std::nullopt, KivoShape{.weight = 700});
    body()->addWidget(missing);
  }
  auto* list = new QWidget;
  auto* cards = new QVBoxLayout(list);
  cards->setContentsMargins(0, 0, 0, 0);
  cards->setSpacing(10);
  // The limit keeps a large file from creating a full set of widgets for each of its rows.
  const int editable = std::min<int>(kEditableRows, int(m_rows.size()));
  for (int index = 0; index < editable; ++index) cards->addWidget(buildEditor(index, list));
  cards->addStretch(1);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("sellerExcelImportRows"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(list);
  scroll->setMaximumHeight(320);
  // A short list takes just its own height, for example 150 pixels, while one of 900 is held at
  // 320 and scrolls.
  scroll->setMinimumHeight(std::min(320, list->sizeHint().height()));
  body()->addWidget(scroll);
  if (int(m_rows.size()) > kEditableRows) {
    auto* note = new QLabel(m_arabic ? QStringLiteral("يتم عرض أول %1 صف فقط؛ باقي الصفوف تُستورد كما هي.").arg(kEditableRows)
                                     : QStringLiteral("Only the first %1 rows are shown; the others are imported as they are.").arg(kEditableRows),
                            this);
    note->setObjectName(QStringLiteral("sellerExcelImportMoreRows"));
    note->setWordWrap(true);
    setRole(note, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    body()->addWidget(note);
  }
  addButton(text("Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("sellerExcelImportCancel"));
  m_import = addButton(text("Import", "استيراد"), KivoDialog::Accept, QStringLiteral("sellerExcelImportRun"));
  // Fills in the summary, the error labels and the button texts, which the building code left
  // empty, and disables Import when no row is valid. The rowsChanged it emits reaches no outside
  // listener, as none can be connected yet.
  refresh();
}

// Defined here and not in the header because destroying the editors needs the full Editor type,
// which is known only in this source file.
SellerExcelImportDialog::~SellerExcelImportDialog() = default;

QString SellerExcelImportDialog::text(const char* english, const char* arabicText) const {
  return m_arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
}

void SellerExcelImportDialog::snack(const QString& message, std::chrono::milliseconds duration) {
  showPlainSnackBar(this, message, duration, *m_time);
}

// Holds every row in the order of the file, including rows with errors, so the caller has to look
// at valid() on each. The list is worked out anew on each call from the current texts.
std::vector<SellerExcelEditedRow> SellerExcelImportDialog::editedRows() const {
  std::vector<SellerExcelEditedRow> out;
  for (const EditableExcelRow& row : m_rows) out.push_back(toEditedRow(row));
  return out;
}

// To be called after each change to m_rows. It checks all rows again, not just the changed one,
// because the summary and the Import button depend on the total: with 5 rows of which 2 are valid,
// Import is enabled; with 0 valid it is not.
void SellerExcelImportDialog::refresh() {
  int valid = 0;
  for (const EditableExcelRow& row : m_rows) valid += toEditedRow(row).valid() ? 1 : 0;
  m_summary->setText(importSummaryText(int(m_rows.size()), valid, m_arabic));
  if (m_import) m_import->setEnabled(valid > 0);
  // Runs over the editors, not the rows, because rows past the limit have none.
  for (int index = 0; index < int(m_editors.size()); ++index) refreshEditor(index);
  emit rowsChanged();
}

// Brings one editor in line with its row. The errors come from the same toEditedRow() that
// editedRows() uses, so what is shown here agrees with what the caller receives.
void SellerExcelImportDialog::refreshEditor(int index) {
  Editor& editor = *m_editors[std::size_t(index)];
  const EditableExcelRow& row = m_rows[std::size_t(index)];
  const SellerExcelEditedRow edited = toEditedRow(row);
  const bool hasErrors = !edited.errors.isEmpty();
  setRole(editor.number, hasErrors ? KivoRole::errorText : KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  // These codes must match the ones toEditedRow() puts into the error list; a code spelled
  // differently would leave its label hidden.
  editor.nameError->setVisible(edited.errors.contains(QStringLiteral("name")));
  editor.priceError->setVisible(edited.errors.contains(QStringLiteral("price")));
  editor.optionsError->setVisible(edited.errors.contains(QStringLiteral("optionGroups")));
  editor.errors->setVisible(hasErrors);
  editor.errors->setText(importErrorLabels(edited.errors, m_arabic, edited.tooLongColumns));
  // Only this row's button is locked during its lookup; other rows can start their own meanwhile.
  editor.fetch->setEnabled(!row.lookingUpSku);
  editor.fetch->setIcon(row.lookingUpSku ? QIcon() : iconFor(QStringLiteral("image_search"), 18, KivoColor::primaryText()));
  editor.fetch->setText(row.lookingUpSku ? QStringLiteral("…") : text("Fetch from SKU", "جلب من SKU"));
  const int picked = int(row.pickedImages.size());
  editor.clear->setVisible(picked > 0);
  editor.clear->setText(text("Clear (", "مسح (") + QString::number(picked) + QLatin1Char(')'));
  editor.noImages->setVisible(picked == 0);
  // This is the one text that code changes as well, after a SKU lookup, so it is written back to
  // the field. The comparison matters: setText() moves the cursor to the end, which would disturb
  // someone typing in the middle of the text.
  if (editor.images && editor.images->text() != row.images) editor.images->setText(row.images);
}

// Builds the card of one row and appends its Editor to m_editors. It must be called once per row
// in rising index order, because the position in m_editors is what ties an editor to its row.
QWidget* SellerExcelImportDialog::buildEditor(int index, QWidget* parent) {
  auto editor = std::make_unique<Editor>();
  // Used only while building, for the starting texts. The handlers capture the index and look the
  // row up again, so they hold no reference into the vector.
  EditableExcelRow& row = m_rows[std::size_t(index)];
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(12, 12, 12, 12), .borderRadius = 16, .bordered = true}, parent);
  card->setObjectName(QStringLiteral("sellerExcelImportRow"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  editor->number = new QLabel(QStringLiteral("#") + QString::number(row.rowNumber), card->content());
  editor->number->setObjectName(QStringLiteral("sellerExcelImportRowNumber"));
  column->addWidget(editor->number);

  // Created hidden, so that no error shows before refreshEditor() has checked the row.
  const auto errorLabel = [&](const QString& message) {
    auto* label = new QLabel(message, card->content());
    setRole(label, KivoRole::errorText, std::nullopt, KivoShape{.pixelSize = 12});
    label->hide();
    return label;
  };
  // Puts a caption above the field and, for fields that can show an error of their own, the error
  // label below it. Field and label move to the new box, which owns them from then on.
  const auto captioned = [&](const QString& caption, QWidget* field, QLabel* error = nullptr) {
    auto* box = new QWidget(card->content());
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(2);
    auto* label = new QLabel(caption, box);
    setRole(label, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 600});
    boxColumn->addWidget(label);
    field->setParent(box);
    boxColumn->addWidget(field);
    if (error) {
      error->setParent(box);
      boxColumn->addWidget(error);
    }
    return box;
  };
  // The member pointer lets one helper serve each single-line field. It listens to textEdited,
  // which fires for the user's input but not for setText(), so writing the images text back does
  // not trigger another refresh.
  const auto line = [&](QString EditableExcelRow::*member, const char* objectName) {
    auto* field = new QLineEdit(row.*member);
    field->setObjectName(QString::fromLatin1(objectName));
    connect(field, &QLineEdit::textEdited, this, [this, index, member](const QString& value) {
      m_rows[std::size_t(index)].*member = value;
      refresh();
    });
    return field;
  };
  // QPlainTextEdit has no signal for user input alone, so textChanged is used. That causes no
  // loop, because the starting text is set before the connection and refreshEditor() does not
  // write to these fields.
  const auto lines = [&](QString EditableExcelRow::*member, const char* objectName, int minLines, int maxLines) {
    auto* field = new QPlainTextEdit(row.*member);
    field->setObjectName(QString::fromLatin1(objectName));
    // Tab moves on to the next field instead of putting a tab character into the text.
    field->setTabChangesFocus(true);
    const int height = field->fontMetrics().lineSpacing();
    // With a line spacing of 16, the limits of 2 and 4 lines give 2 * 16 + 14 = 46 and 4 * 16 + 14
    // = 78 pixels.
    field->setMinimumHeight(height * minLines + 14);
    field->setMaximumHeight(height * maxLines + 14);
    connect(field, &QPlainTextEdit::textChanged, this, [this, index, member, field] {
      m_rows[std::size_t(index)].*member = field->toPlainText();
      refresh();
    });
    return field;
  };

  editor->nameError = errorLabel(text("Required.", "مطلوب."));
  column->addWidget(captioned(text("Name", "الاسم"), line(&EditableExcelRow::name, "sellerExcelImportName"), editor->nameError));
  column->addWidget(captioned(text("Description (optional)", "الوصف (اختياري)"),
                              lines(&EditableExcelRow::description, "sellerExcelImportDescription", 2, 4)));
  auto* numbers = new QHBoxLayout;
  editor->priceError = errorLabel(text("Required.", "مطلوب."));
  QLineEdit* price = line(&EditableExcelRow::price, "sellerExcelImportPrice");
  // A hint for on-screen keyboards only; it does not keep letters out, so the check in
  // toEditedRow() is still needed.
  price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  numbers->addWidget(captioned(text("Price", "السعر"), price, editor->priceError), 1);
  QLineEdit* stock = line(&EditableExcelRow::stock, "sellerExcelImportStock");
  stock->setInputMethodHints(Qt::ImhDigitsOnly);
  numbers->addWidget(captioned(text("Stock", "المخزون"), stock), 1);
  column->addLayout(numbers);
  auto* kinds = new QHBoxLayout;
  kinds->addWidget(captioned(text("Category", "التصنيف"), line(&EditableExcelRow::category, "sellerExcelImportCategory")), 1);
  kinds->addWidget(captioned(text("Section / kitchen", "القسم / المطبخ"), line(&EditableExcelRow::section, "sellerExcelImportSection")), 1);
  kinds->addWidget(captioned(text("SKU (optional)", "رمز الصنف (اختياري)"), line(&EditableExcelRow::sku, "sellerExcelImportSku")), 1);
  column->addLayout(kinds);
  editor->optionsError = errorLabel(text("Invalid options format", "صيغة الإضافات غير صحيحة"));
  QPlainTextEdit* options = lines(&EditableExcelRow::optionGroups, "sellerExcelImportOptions", 2, 4);
  // Not translated, since it shows the notation itself: groups parted by ";;", the kind in
  // brackets, choices parted by "|" and each price after "=".
  options->setPlaceholderText(QStringLiteral("Extras[multiple]: Cheese=10 | Sauce=5 ;; Size[single]: Regular=0 | Large=15"));
  column->addWidget(captioned(text("Additions / options", "الإضافات / الخيارات"), options, editor->optionsError));
  QLineEdit* images = line(&EditableExcelRow::images, "sellerExcelImportImages");
  images->setPlaceholderText(QStringLiteral("https://... , https://..."));
  // Web addresses read from left to right, also when the dialog is laid out for Arabic.
  images->setLayoutDirection(Qt::LeftToRight);
  images->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhUrlCharactersOnly);
  // Kept for refreshEditor(), which shows the addresses that fetchFromSku() adds.
  editor->images = images;
  column->addWidget(captioned(text("Image URLs (optional if picking from device)", "روابط الصور (اختياري لو هتختار صور من الجهاز)"), images));

  auto* buttons = new QHBoxLayout;
  editor->fetch = new QPushButton(card->content());
  editor->fetch->setObjectName(QStringLiteral("sellerExcelImportFetchSku"));
  setRole(editor->fetch, KivoRole::outlinedButton);
  connect(editor->fetch, &QPushButton::clicked, this, [this, index] { runDetached(fetchFromSku(index)); });
  auto* pick = new QPushButton(iconFor(QStringLiteral("photo_library"), 18, KivoColor::primaryText()), text("Pick images", "اختيار صور"),
                               card->content());
  pick->setObjectName(QStringLiteral("sellerExcelImportPickImages"));
  setRole(pick, KivoRole::outlinedButton);
  connect(pick, &QPushButton::clicked, this, [this, index] { runDetached(pickImages(index)); });
  editor->clear = new QPushButton(iconFor(QStringLiteral("close"), 18, KivoColor::primaryText()), QString(), card->content());
  editor->clear->setObjectName(QStringLiteral("sellerExcelImportClearImages"));
  setRole(editor->clear, KivoRole::textButton);
  connect(editor->clear, &QPushButton::clicked, this, [this, index] { clearImages(index); });
  editor->noImages = new QLabel(text("No images selected", "لا توجد صور مختارة"), card->content());
  setRole(editor->noImages, KivoRole::mutedText);
  buttons->addWidget(editor->fetch);
  buttons->addWidget(pick);
  buttons->addWidget(editor->clear);
  buttons->addWidget(editor->noImages);
  buttons->addStretch(1);
  column->addLayout(buttons);
  editor->errors = new QLabel(card->content());
  editor->errors->setObjectName(QStringLiteral("sellerExcelImportRowErrors"));
  setRole(editor->errors, KivoRole::errorText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 12});
  column->addWidget(editor->errors);
  // Done last, when all the pointers are set; refreshEditor() uses most of them without a null
  // check.
  m_editors.push_back(std::move(editor));
  return card;
}

// Looks up a picture for the row's SKU and puts its path in front of the row's image addresses.
// The lookup flag goes up before the request and comes down after any outcome, with a refresh each
// time, so the button shows the waiting state.
QCoro::Task<void> SellerExcelImportDialog::fetchFromSku(int index) {
  if (index < 0 || index >= int(m_rows.size()) || !m_http) co_return;
  EditableExcelRow& row = m_rows[std::size_t(index)];
  // Allows one lookup per row at a time, even when the method is called without the button.
  if (row.lookingUpSku) co_return;
  // Both values are copied before the wait, so the request keeps the texts of the moment of the
  // click while the user goes on typing.
  const QString sku = row.sku.trimmed();
  const QString name = row.name.trimmed();
  if (sku.isEmpty()) {
    snack(text("Enter a SKU first.", "اكتب SKU أولاً قبل جلب الصورة."), std::chrono::seconds(3));
    co_return;
  }
  QPointer<SellerExcelImportDialog> guard(this);
  row.lookingUpSku = true;
  refresh();
  std::optional<SellerStoredProductImageResult> found;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_http);
    QCoro::Task<std::optional<SellerStoredProductImageResult>> request = repository.importProductImageBySku(name, sku);
    found = co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  // The dialog may have been closed during the request; then neither row nor message bar exists
  // any more.
  if (!guard) co_return;
  // Fetched again by index after the wait, so the result is added to the texts as they are now and
  // edits made in the meantime are kept.
  EditableExcelRow& current = m_rows[std::size_t(index)];
  if (failure) {
    snack(formatSellerError(failure, m_arabic), std::chrono::seconds(3));
  } else if (found && !found->path.trimmed().isEmpty()) {
    // The found picture leads and the present ones follow in their order without repeats: with a
    // and b in the row and b found, the text becomes "b, a".
    QStringList references{found->path.trimmed()};
    for (const QString& reference : product_import::parseImages(current.images)) {
      if (!reference.trimmed().isEmpty() && !references.contains(reference)) references << reference;
    }
    current.images = references.join(QStringLiteral(", "));
    snack(skuImageFoundMessage(found->sourceName, found->sourceUrl, m_arabic), std::chrono::seconds(4));
  } else {
    // Covers both a reply without a result and a result whose path is blank.
    snack(text("No matching image was found for this SKU.", "لم يتم العثور على صورة مناسبة لهذا SKU."), std::chrono::seconds(3));
  }
  // Reached after success, no match and failure alike; if it were skipped, the row's fetch button
  // would stay disabled.
  current.lookingUpSku = false;
  refresh();
}

// Lets the user choose image files and adds them to the row. The files are only held in
// pickedImages here; nothing is sent, and the address text of the row stays as it is.
QCoro::Task<void> SellerExcelImportDialog::pickImages(int index) {
  if (index < 0 || index >= int(m_rows.size())) co_return;
  QPointer<SellerExcelImportDialog> guard(this);
  QCoro::Task<SellerProductImagePickResult> picking = pickSellerProductImages(this, true);
  const SellerProductImagePickResult picked = co_await std::move(picking);
  // When no file comes back, the row is left unchanged and no message is shown.
  if (!guard || picked.files.empty()) co_return;
  // Both notices can apply to one selection, so they are collected and shown as a single message.
  QStringList notices;
  if (picked.convertedRawCount > 0) {
    notices << (m_arabic ? QStringLiteral("تم استخدام نسخ JPG بدل %1 صورة RAW.").arg(picked.convertedRawCount)
                         : QStringLiteral("Used JPG copies instead of %1 RAW images.").arg(picked.convertedRawCount));
  }
  if (!picked.skippedRawFiles.isEmpty()) {
    notices << text("Skipped unsupported RAW files.", "تم تجاهل ملفات RAW غير المدعومة.");
  }
  if (!notices.isEmpty()) snack(notices.join(QLatin1Char(' ')), std::chrono::seconds(4));
  EditableExcelRow& row = m_rows[std::size_t(index)];
  // Adds to earlier choices instead of replacing them: picking 2 files and then 3 leaves 5, and a
  // file chosen twice is held twice.
  row.pickedImages.insert(row.pickedImages.end(), picked.files.begin(), picked.files.end());
  refresh();
}

// Removes only the files picked from the device; addresses typed or found by SKU remain in the
// row's images text.
void SellerExcelImportDialog::clearImages(int index) {
  if (index < 0 || index >= int(m_rows.size())) return;
  m_rows[std::size_t(index)].pickedImages.clear();
  refresh();
}

}  // namespace kivo
