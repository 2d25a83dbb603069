/*
 * Looks up pictures for the store's products by their SKU and saves the ones the seller picks. The
 * run on the products screen asks for the options in a start dialog, has the service prepare a
 * preview, polls until that has ended and hands the result to the review dialog. The dialog keeps
 * the chosen product ids in one set, from which its boxes, its count and its save button are
 * redrawn. The accepted candidates go back to the service, and then the product list is reloaded.
 * The screen may be destroyed during a wait, so the run checks its guard before it touches the
 * screen again.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_sku_images_review.h"

#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/common/clock_wait.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kivo {

namespace seller {

// Used when the preview ended without candidates and the service sent no message. The zero is
// fixed text, not status.matched. With 12 eligible and 20 with a SKU it gives "Found 0 images out
// of 12 eligible products (20 with SKU)."; with no SKU total the bracket is left out.
QString skuImagesNothingFoundText(const SellerBulkUpdateOperationStatus& status, bool arabic) {
  QString text = arabic ? QStringLiteral("تم العثور على 0 صورة من أصل %1 منتج مؤهل").arg(status.eligible)
                        : QStringLiteral("Found 0 images out of %1 eligible products").arg(status.eligible);
  if (status.totalWithSku >= 1) {
    text += arabic ? QStringLiteral(" (%1 منتج لديه SKU)").arg(status.totalWithSku)
                   : QStringLiteral(" (%1 with SKU)").arg(status.totalWithSku);
  }
  return text + QLatin1Char('.');
}

// With 3 matched, 12 eligible and 20 with a SKU this gives "Found 3 images out of 12 eligible
// products from 20 products with SKU." A SKU total below 1 drops the last part, and the sentence
// ends after "eligible products".
QString skuImagesReviewSummary(const SellerBulkUpdateOperationStatus& status, bool arabic) {
  QString text = arabic ? QStringLiteral("تم العثور على %1 صورة من أصل %2 منتج مؤهل").arg(status.matched).arg(status.eligible)
                        : QStringLiteral("Found %1 images out of %2 eligible products").arg(status.matched).arg(status.eligible);
  if (status.totalWithSku >= 1) {
    text += arabic ? QStringLiteral(" من بين %1 منتج لديه SKU").arg(status.totalWithSku)
                   : QStringLiteral(" from %1 products with SKU").arg(status.totalWithSku);
  }
  return text + QLatin1Char('.');
}

// Walks the candidates, not the set, so the result keeps their order and an id without a candidate
// adds nothing. Candidates that share a product id are taken or left together.
std::vector<SellerSkuImagePreviewCandidate> selectedSkuImageCandidates(
    const std::vector<SellerSkuImagePreviewCandidate>& candidates, const QSet<QString>& selectedIds) {
  std::vector<SellerSkuImagePreviewCandidate> out;
  for (const SellerSkuImagePreviewCandidate& candidate : candidates) {
    if (selectedIds.contains(candidate.productId)) out.push_back(candidate);
  }
  return out;
}

}  // namespace seller

using namespace seller;

namespace {

QString skuReviewText(bool arabic, const char* english, const char* arabicText) {
  return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
}

// One picture of a review row: 140 high, cropped to cover; a tinted box while it is missing.
QWidget* skuReviewPicture(const std::optional<QString>& url, const QString& apiBase, const QString& missingText, QWidget* parent) {
  const auto box = [missingText](QWidget* owner) {
    auto* frame = new QFrame(owner);
    setRole(frame, KivoRole::tintedBox, std::nullopt, KivoShape{.radius = 12});
    auto* column = new QVBoxLayout(frame);
    auto* label = new QLabel(missingText, frame);
    label->setAlignment(Qt::AlignCenter);
    setRole(label, KivoRole::mutedText);
    column->addWidget(label);
    return frame;
  };
  QWidget* picture = nullptr;
  // An address of nothing but spaces counts as missing, like an absent one.
  if (!url || url->trimmed().isEmpty()) {
    picture = box(parent);
    picture->setObjectName(QStringLiteral("sellerSkuReviewNoImage"));
  } else {
    KivoNetworkImage::Options options;
    options.fit = KivoImageFit::cover;
    picture = new KivoNetworkImage(resolvePublicImageUrl(url->trimmed(), apiBase), box(nullptr), options, parent);
  }
  picture->setFixedHeight(140);
  return picture;
}

}  // namespace

// Asks whether pictures that products already have may be replaced too. The language is read once
// from `context`, so the texts don't change while the dialog is open.
SellerSkuImagesStartDialog::SellerSkuImagesStartDialog(QWidget* context) : KivoDialog(context) {
  const bool arabic = prefersArabic(context);
  setObjectName(QStringLiteral("sellerSkuImagesStart"));
  setTitle(skuReviewText(arabic, "Fill product images from SKU", "صور المنتجات من SKU"));
  auto* message = new QLabel(skuReviewText(arabic, "The system will look up images for store products that have a SKU.",
                                           "سيتم البحث عن صور لكل منتجات المحل التي لديها SKU."),
                             this);
  message->setWordWrap(true);
  setRole(message, KivoRole::bodyText);
  body()->addWidget(message);
  auto* overwrite = new QCheckBox(skuReviewText(arabic, "Also replace existing images", "تحديث الصور الحالية أيضا"), this);
  overwrite->setObjectName(QStringLiteral("sellerSkuImagesOverwrite"));
  // The flag follows the box at every toggle, so overwriteExisting() can be read as the dialog
  // closes without looking the box up.
  connect(overwrite, &QCheckBox::toggled, this, [this](bool on) { m_overwrite = on; });
  body()->addWidget(overwrite);
  auto* note = new QLabel(skuReviewText(arabic, "If disabled, only products missing images will be targeted.",
                                        "إذا كان غير مفعل، سيتم استهداف المنتجات الناقصة فقط."),
                          this);
  note->setWordWrap(true);
  setRole(note, KivoRole::mutedText);
  body()->addWidget(note);
  addButton(skuReviewText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("sellerSkuImagesCancel"));
  addButton(skuReviewText(arabic, "Start", "ابدأ"), KivoDialog::Accept, QStringLiteral("sellerSkuImagesStartButton"));
}

// The status is moved into m_status, so everything below must read the member and not the
// parameter. The rows are built once from its candidates; later changes only touch the ticks, the
// count and the save button.
SellerSkuImagesReviewDialog::SellerSkuImagesReviewDialog(QWidget* context, SellerBulkUpdateOperationStatus status, QString apiBase)
    : KivoDialog(context, KivoDialogOptions{.maxWidth = 908}), m_status(std::move(status)), m_arabic(prefersArabic(context)) {
  setObjectName(QStringLiteral("sellerSkuImagesReview"));
  const bool ar = m_arabic;
  setTitle(skuReviewText(ar, "Review SKU images", "مراجعة صور SKU"));
  auto* summary = new QLabel(skuImagesReviewSummary(m_status, ar), this);
  summary->setObjectName(QStringLiteral("sellerSkuReviewSummary"));
  summary->setWordWrap(true);
  setRole(summary, KivoRole::bodyText);
  body()->addWidget(summary);
  auto* scanned = new QLabel(ar ? QStringLiteral("تم فحص %1 منتج أثناء البحث.").arg(m_status.scanned)
                                : QStringLiteral("Scanned %1 products during lookup.").arg(m_status.scanned),
                             this);
  setRole(scanned, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  body()->addWidget(scanned);

  auto* selectionRow = new QHBoxLayout;
  auto* count = new QLabel(this);
  count->setObjectName(QStringLiteral("sellerSkuReviewSelected"));
  setRole(count, KivoRole::strongText);
  selectionRow->addWidget(count, 1);
  auto* selectAllButton = new QPushButton(skuReviewText(ar, "Select all", "تحديد الكل"), this);
  selectAllButton->setObjectName(QStringLiteral("sellerSkuReviewSelectAll"));
  setRole(selectAllButton, KivoRole::textButton);
  connect(selectAllButton, &QPushButton::clicked, this, [this] { selectAll(); });
  auto* clearAllButton = new QPushButton(skuReviewText(ar, "Clear all", "إلغاء الكل"), this);
  clearAllButton->setObjectName(QStringLiteral("sellerSkuReviewClearAll"));
  setRole(clearAllButton, KivoRole::textButton);
  connect(clearAllButton, &QPushButton::clicked, this, [this] { clearAll(); });
  selectionRow->addWidget(selectAllButton);
  selectionRow->addWidget(clearAllButton);
  body()->addLayout(selectionRow);

  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(10);
  for (const SellerSkuImagePreviewCandidate& candidate : m_status.candidates) {
    auto* frame = new QFrame(list);
    frame->setObjectName(QStringLiteral("sellerSkuReviewRow"));
    setRole(frame, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 10, 12, 10);
    auto* check = new QCheckBox(candidate.productName, frame);
    check->setObjectName(QStringLiteral("sellerSkuReviewCheck"));
    // The id is kept on the box so that refresh() can get from a box to its product. The handler
    // below holds its own copy for the other direction, from a tick to the set.
    check->setProperty("productId", candidate.productId);
    setRole(check, KivoRole::none, std::nullopt, KivoShape{.weight = 700});
    const QString id = candidate.productId;
    connect(check, &QCheckBox::toggled, this, [this, id](bool on) { setSelected(id, on); });
    column->addWidget(check);
    // A product without a SKU is named by its id instead, such as "#57" for id 57.
    auto* second = new QLabel(candidate.sku.isEmpty() ? QStringLiteral("#") + candidate.productId : QStringLiteral("SKU: ") + candidate.sku, frame);
    setRole(second, KivoRole::mutedText);
    column->addWidget(second);
    auto* pictures = new QHBoxLayout;
    // Adds one captioned half of the row; the equal stretch gives both pictures the same share of
    // the width. It captures the row's locals by reference, so it can only be used within this
    // pass of the loop.
    const auto side = [&](const char* english, const char* arabicText, QWidget* picture) {
      auto* holder = new QVBoxLayout;
      auto* caption = new QLabel(skuReviewText(ar, english, arabicText), frame);
      setRole(caption, KivoRole::mutedText);
      holder->addWidget(caption);
      holder->addWidget(picture);
      pictures->addLayout(holder, 1);
    };
    side("Current image", "الصورة الحالية",
         skuReviewPicture(candidate.currentImageUrl, apiBase, skuReviewText(ar, "No image", "لا توجد صورة"), frame));
    side("Suggested image", "الصورة المقترحة", skuReviewPicture(candidate.imageUrl, apiBase, QString(), frame));
    column->addLayout(pictures);
    // The source's name is preferred to its address, and with neither the row gets no source line.
    const QString source = candidate.sourceName.isEmpty() ? candidate.sourceUrl : candidate.sourceName;
    if (!source.isEmpty()) {
      auto* sourceLabel = new QLabel(source, frame);
      setRole(sourceLabel, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
      column->addWidget(sourceLabel);
    }
    rows->addWidget(frame);
  }
  rows->addStretch(1);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("sellerSkuReviewList"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(list);
  scroll->setMaximumHeight(520);
  // The list is as tall as its rows need, up to 520, and scrolls beyond that. Rows that need 300
  // give a minimum of 304, while rows that need 900 give 520. The hint is only right once the rows
  // have been added.
  scroll->setMinimumHeight(std::min(520, list->sizeHint().height() + 4));
  body()->addWidget(scroll);

  addButton(skuReviewText(ar, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("sellerSkuReviewCancel"));
  addButton(skuReviewText(ar, "Save selected", "حفظ المحدد"), KivoDialog::Accept, QStringLiteral("sellerSkuReviewSave"));
  // Every candidate starts out chosen. This has to come last, because refresh() finds the count,
  // the boxes and the save button by name and skips those that don't exist yet.
  selectAll();
}

// Reached when the user ticks or clears a box. The set is changed first and the widgets are then
// redrawn from it, so the set decides what is shown.
void SellerSkuImagesReviewDialog::setSelected(const QString& productId, bool selected) {
  if (selected) {
    m_selected.insert(productId);
  } else {
    m_selected.remove(productId);
  }
  refresh();
}

// Inserting into a set makes this harmless when some or all of the ids are already in it.
void SellerSkuImagesReviewDialog::selectAll() {
  for (const SellerSkuImagePreviewCandidate& candidate : m_status.candidates) m_selected.insert(candidate.productId);
  refresh();
}

void SellerSkuImagesReviewDialog::clearAll() {
  m_selected.clear();
  refresh();
}

// Built anew from the set at each call, so it has to be read while the dialog still exists.
std::vector<SellerSkuImagePreviewCandidate> SellerSkuImagesReviewDialog::selections() const {
  return selectedSkuImageCandidates(m_status.candidates, m_selected);
}

// Brings the widgets in line with m_selected. The count reads like "Selected: 3/5", chosen ids
// against candidates.
void SellerSkuImagesReviewDialog::refresh() {
  if (auto* count = findChild<QLabel*>(QStringLiteral("sellerSkuReviewSelected"))) {
    count->setText(skuReviewText(m_arabic, "Selected: ", "المحدد: ") + QString::number(m_selected.size()) + QLatin1Char('/') +
                   QString::number(m_status.candidates.size()));
  }
  for (QCheckBox* check : findChildren<QCheckBox*>(QStringLiteral("sellerSkuReviewCheck"))) {
    // Without the blocker, setChecked() would emit toggled, which calls setSelected() and so this
    // method again, in the middle of the loop.
    const QSignalBlocker quiet(check);
    check->setChecked(m_selected.contains(check->property("productId").toString()));
  }
  // With nothing chosen there is nothing to save, so the dialog can then only be cancelled.
  if (auto* save = findChild<QPushButton*>(QStringLiteral("sellerSkuReviewSave"))) save->setEnabled(!m_selected.isEmpty());
}

// ---- The run on the products screen ------------------------------------------------------------

QCoro::Task<void> SellerProductsScreen::reviewStoreImagesFromSku() {
  // A second start is refused while a run, a bulk save or bulk edit is going on, and without an
  // HTTP client there is nothing to ask. The header button is disabled by the same flags, but this
  // test also covers other callers.
  if (m_reviewingSkuImages || m_savingBulkEdits || m_bulkEditMode || !m_deps.http) co_return;
  QPointer<SellerProductsScreen> guard(this);
  const bool ar = arabic();
  // Messages go through the guard, so one that comes after the screen is gone is simply dropped.
  const auto say = [guard](const QString& message) {
    if (guard) guard->showToolSnack(message, std::chrono::seconds(4));
  };
  auto* start = new SellerSkuImagesStartDialog(this);
  QPointer<SellerSkuImagesStartDialog> startGuard(start);
  bool overwrite = false;
  // The choice is copied out while the dialog still exists, so nothing after the wait has to touch
  // it. `overwrite` lives in the coroutine's frame and therefore survives the suspension.
  QObject::connect(start, &QDialog::finished, this, [start, &overwrite] { overwrite = start->overwriteExisting(); });
  QCoro::Task<int> asking = KivoDialog::present(start);
  const int started = co_await std::move(asking);
  // The guard is tested first, since the lines below read members. Cancelling ends the run before
  // any flag was set, so there is nothing to undo.
  if (!guard || started != QDialog::Accepted) co_return;

  KivoHttpClient* http = m_deps.http;
  TimeSource& clock = time();
  // Set only after the seller has agreed, and before render(), so that what is drawn already shows
  // the run. From here on, a path that ends while the screen lives has to call finish(), or the
  // tool stays locked.
  m_reviewingSkuImages = true;
  render();
  const auto finish = [guard] {
    if (!guard) return;
    guard->m_reviewingSkuImages = false;
    guard->render();
  };
  // Declared outside the try block because the results are judged after it. It ends up holding the
  // answer of the last poll.
  SellerBulkUpdateOperationStatus status;
  bool final = false;
  try {
    SellerPortalRepository repository(*http);
    QCoro::Task<SellerBulkUpdateOperation> request = repository.previewSkuImagesForStore(overwrite);
    const SellerBulkUpdateOperation operation = co_await std::move(request);
    if (!guard) co_return;
    const QString operationId = operation.operationId.trimmed();
    // Without an operation id there is nothing to poll. The service's own message is shown if it
    // sent one, otherwise the standard text.
    if (operationId.isEmpty()) {
      finish();
      say(operation.message.trimmed().isEmpty()
              ? skuReviewText(ar, "No eligible products were found for SKU image review.", "لا توجد منتجات مؤهلة لمراجعة صور SKU.")
              : operation.message);
      co_return;
    }
    // Polls at most 180 times with a second's wait before each, so it gives up after three minutes
    // plus the time the requests take. The wait comes first, so even a quick preview takes about a
    // second.
    for (int poll = 0; poll < 180 && !final; ++poll) {
      QCoro::Task<bool> waiting = waitOnClock(clock, std::chrono::seconds(1), std::nullopt);
      co_await std::move(waiting);
      if (!guard) co_return;
      SellerPortalRepository statusRepository(*http);
      QCoro::Task<SellerBulkUpdateOperationStatus> polling = statusRepository.fetchBulkUpdateStatus(operationId);
      status = co_await std::move(polling);
      if (!guard) co_return;
      // Only these two words end the loop; any other status counts as still working.
      final = status.status == QLatin1String("completed") || status.status == QLatin1String("failed");
    }
  } catch (...) {
    // The exception is kept as a pointer, the form in which formatSellerError() takes it. This
    // covers a failed start as well as a failed poll, so a single failed poll ends the whole run.
    const std::exception_ptr failure = std::current_exception();
    if (!guard) co_return;
    finish();
    say(formatSellerError(failure, ar));
    co_return;
  }
  // The busy state ends here for all the outcomes below, so it is off while the review dialog is
  // open and is set again for the save.
  finish();
  if (!final) {
    say(skuReviewText(ar, "The preview is taking longer than expected. Try again shortly.",
                      "استغرقت المعاينة وقتًا أطول من المتوقع. حاول مرة أخرى بعد قليل."));
    co_return;
  }
  if (status.status == QLatin1String("failed")) {
    say(status.message.trimmed().isEmpty() ? skuReviewText(ar, "Failed to prepare the SKU image preview.", "فشل تجهيز معاينة صور SKU.")
                                           : status.message);
    co_return;
  }
  // The preview completed but found nothing to review, so the dialog is skipped.
  if (status.candidates.empty()) {
    say(status.message.trimmed().isEmpty() ? skuImagesNothingFoundText(status, ar) : status.message);
    co_return;
  }
  auto* review = new SellerSkuImagesReviewDialog(this, status, m_deps.apiBase);
  std::vector<SellerSkuImagePreviewCandidate> selections;
  // Connected to accepted, so a cancelled review leaves the list empty. As with the start dialog,
  // the result is copied out before the dialog goes away.
  QObject::connect(review, &QDialog::accepted, this, [review, &selections] { selections = review->selections(); });
  QCoro::Task<int> reviewing = KivoDialog::present(review);
  const int reviewed = co_await std::move(reviewing);
  if (!guard || reviewed != QDialog::Accepted || selections.empty()) co_return;

  m_reviewingSkuImages = true;
  render();
  // The count has to be taken before the list is moved into the request below, since a moved-from
  // vector can't be relied on to keep its size.
  const int selectedCount = int(selections.size());
  std::int64_t updated = 0;
  try {
    SellerPortalRepository repository(*http);
    QCoro::Task<std::int64_t> applying = repository.applySkuImageReview(std::move(selections));
    updated = co_await std::move(applying);
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    if (!guard) co_return;
    finish();
    say(formatSellerError(failure, ar));
    co_return;
  }
  // The pictures may have been saved by now even if the screen is gone; only the message and the
  // reload are left out.
  if (!guard) co_return;
  finish();
  // The two numbers can differ: with 5 chosen and 4 reported by the service it says "Saved new
  // images for 4 out of 5 selected products."
  say(ar ? QStringLiteral("تم حفظ صور جديدة لعدد %1 من أصل %2 منتج تم اختياره.").arg(updated).arg(selectedCount)
         : QStringLiteral("Saved new images for %1 out of %2 selected products.").arg(updated).arg(selectedCount));
  // Reloads the current page with its filters so that the new pictures appear. It runs even when
  // the service reports 0 updated, but not after a failed save, which has returned above.
  co_await guard->refresh();
}

}  // namespace kivo
