// The products screen's spreadsheet import: the file (a workbook, or a ZIP with a workbook and
// pictures), the review, the match against the store's products, the pictures as data URLs and
// the batches of 50.

#include "core/errors/state_error.h"
#include "core/platform/file_dialogs.h"
#include "core/utils/detached_task.h"
#include "core/utils/file_utils.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/product_image_codec.h"
#include "features/dashboard/data/seller/product_workbook_import.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_excel_import_dialog.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QFileInfo>
#include <QPointer>

namespace kivo {

using namespace seller;

// Runs the import from file choice to last batch: read, parse, review in a dialog, match against
// the store, gather the pictures, send. Until the review is over a destroyed screen ends it; after
// that it works on locals alone and goes on without the screen, which then gets no more messages.
QCoro::Task<void> SellerProductsScreen::importExcel() {
  // The flag is up during the file dialog and the review as well, so one screen runs one import at
  // a time.
  if (m_importing || !m_deps.http) co_return;
  m_importing = true;
  render();
  QPointer<SellerProductsScreen> guard(this);
  const bool ar = arabic();
  // The client and the clock are taken out of the screen here because the later steps may outlast
  // it. Both must live until the last batch is answered.
  KivoHttpClient* http = m_deps.http;
  TimeSource& clock = time();
  // Holds its own guard, so a message for a screen that is gone is dropped.
  const auto say = [guard](const QString& message, std::chrono::milliseconds duration) {
    if (guard) guard->showToolSnack(message, duration);
  };
  const auto sayText = [ar, &say](const char* english, const char* arabicText, std::chrono::milliseconds duration) {
    say(ar ? QString::fromUtf8(arabicText) : QString::fromUtf8(english), duration);
  };
  std::exception_ptr failure;
  try {
    FileOpenOptions options;
    options.extensions = {QStringLiteral("xlsx"), QStringLiteral("xls"), QStringLiteral("zip")};
    options.allowMultiple = false;
    QCoro::Task<std::optional<QStringList>> asking = FileDialogs::current().openFiles(this, options);
    const std::optional<QStringList> chosen = co_await std::move(asking);
    if (!guard) co_return;
    if (chosen && !chosen->isEmpty()) {
      const QString path = chosen->front().trimmed();
      std::optional<QString> folder;
      // The workbook's folder, where picture names are looked up when the file is not an archive.
      if (!path.isEmpty()) folder = QFileInfo(path).absolutePath();
      const std::optional<QByteArray> bytes = readFileBytes(path);
      if (!bytes || bytes->isEmpty()) {
        throw StateError(ar ? QStringLiteral("تعذر قراءة بيانات الملف.") : QStringLiteral("Could not read file data."));
      }
      // An empty result means that the file itself is parsed as the workbook. Otherwise the
      // workbook is taken from the archive, which is kept for its pictures.
      const std::optional<product_import::ImportArchive> archive = product_import::readImportArchive(*bytes, QFileInfo(path).fileName());
      product_import::ExcelImportPayload payload;
      try {
        payload = product_import::parseExcel(archive ? archive->workbookBytes : *bytes);
      } catch (...) {
        // Replaces whatever the parser threw with one message the seller can act on.
        throw StateError(ar ? QStringLiteral("تعذر قراءة ملف الإكسل. تأكد أنه ملف .xlsx صحيح.")
                            : QStringLiteral("Could not parse the Excel file. Make sure it is a valid .xlsx."));
      }
      if (payload.rows.empty()) {
        sayText("No rows found in the file.", "لا توجد صفوف داخل الملف.", std::chrono::seconds(3));
      } else {
        auto* dialog = new SellerExcelImportDialog(this, std::move(payload), http, clock);
        std::optional<std::vector<SellerExcelEditedRow>> reviewed;
        // The rows are read while the dialog is still there. A dialog that is closed without
        // accepting leaves reviewed empty, and that is how a cancelled review is told from one
        // with no valid rows.
        QObject::connect(dialog, &QDialog::accepted, this, [dialog, &reviewed] { reviewed = dialog->editedRows(); });
        QCoro::Task<int> reviewing = KivoDialog::present(dialog);
        co_await std::move(reviewing);
        if (!guard) co_return;
        std::vector<SellerExcelEditedRow> valid;
        if (reviewed) {
          for (SellerExcelEditedRow& row : *reviewed) {
            if (row.valid()) valid.push_back(std::move(row));
          }
        }
        // A cancelled review passes both branches and ends without a message.
        if (reviewed && valid.empty()) {
          sayText("No valid rows to import.", "لا توجد صفوف صالحة للاستيراد.", std::chrono::seconds(3));
        } else if (reviewed) {
          // Loaded after the review, so the match uses the store as it is now and not as it was
          // when the file was opened.
          QCoro::Task<std::vector<SellerProductItem>> loading = loadAllProductsForImport();
          const std::vector<SellerProductItem> products = co_await std::move(loading);
          // Each row's pictures: what resolves becomes a file, the rest stays text.
          std::vector<QStringList> texts(valid.size());
          std::vector<std::vector<PickedProductImage>> files(valid.size());
          const ProductImageCodec& codec = ProductImageCodec::standard();
          int pictureCount = 0;
          for (std::size_t at = 0; at < valid.size(); ++at) {
            for (const QString& reference : valid[at].images) {
              // A data URL is tried first, then the archive, and the workbook's folder just when
              // there is no archive. A name the archive lacks therefore stays text and is not
              // searched on disk.
              std::optional<PickedProductImage> picture = product_import::dataUrlImportImage(reference);
              if (!picture && archive) {
                if (std::optional<product_import::ArchiveImage> image = archive->resolveImage(reference)) {
                  picture = product_import::archiveImageFile(*image);
                }
              }
              if (!picture && !archive) picture = product_import::resolveLocalImportImage(reference, folder, codec);
              if (picture) {
                files[at].push_back(std::move(*picture));
              } else {
                texts[at] << reference;
              }
            }
            // Pictures picked in the review follow those found through the row's references.
            files[at].insert(files[at].end(), valid[at].pickedImages.begin(), valid[at].pickedImages.end());
            pictureCount += int(files[at].size());
          }
          if (pictureCount > 0) {
            say(ar ? QStringLiteral("جاري تجهيز %1 صورة وإرسالها مع دفعات المنتجات...").arg(pictureCount)
                   : QStringLiteral("Preparing %1 images to save with product batches...").arg(pictureCount),
                std::chrono::seconds(2));
            SellerPortalRepository encoder(*http, codec, clock);
            for (std::size_t at = 0; at < valid.size(); ++at) {
              // Encoded pictures are appended after the references that stayed text. A row with
              // a.png, an unresolved name and b.png thus ends as the name, then a.png, then b.png.
              if (!files[at].empty()) texts[at] << encoder.encodeProductImagesForBulkImport(files[at]);
            }
          }
          Json entries = Json::array();
          for (std::size_t at = 0; at < valid.size(); ++at) {
            QStringList finalImages;
            for (const QString& reference : texts[at]) {
              const QString trimmed = reference.trimmed();
              // Blank references are dropped, and of equal ones the first keeps its place.
              if (!trimmed.isEmpty() && !finalImages.contains(trimmed)) finalImages << trimmed;
            }
            entries.push_back(importEntry(valid[at], matchImportRow(valid[at], products), finalImages));
          }
          sayText("Saving products with images in batches...", "جاري حفظ المنتجات بالصور على دفعات...", std::chrono::seconds(2));
          const int total = int(entries.size());
          std::int64_t created = 0;
          std::int64_t updated = 0;
          // With 120 rows the batches are 0-49, 50-99 and 100-119, announced as 1-50, 51-100 and
          // 101-120.
          for (int first = 0; first < total; first += 50) {
            const int last = std::min(total, first + 50);
            say(ar ? QStringLiteral("جاري حفظ المنتجات %1-%2 من %3...").arg(first + 1).arg(last).arg(total)
                   : QStringLiteral("Saving products %1-%2 of %3...").arg(first + 1).arg(last).arg(total),
                std::chrono::seconds(2));
            Json batch = Json::array();
            for (int at = first; at < last; ++at) batch.push_back(entries[std::size_t(at)]);
            SellerPortalRepository repository(*http);
            QCoro::Task<Json> sending = repository.createProductsBulk(std::move(batch));
            // Each batch is answered before the next is sent. A failing one leaves the loop by its
            // exception: earlier batches stay saved, and the closing message and the reload are
            // skipped.
            const Json answer = co_await std::move(sending);
            // A missing or non-numeric count adds 0 to the sum. Reading as double accepts whole
            // and decimal numbers alike, and the cast cuts the fraction.
            const auto count = [&answer](const char* key) -> std::int64_t {
              if (!answer.is_object() || !answer.contains(key) || !answer[key].is_number()) return 0;
              return static_cast<std::int64_t>(answer[key].get<double>());
            };
            created += count("created");
            updated += count("updated");
          }
          say(ar ? QStringLiteral("تم استيراد %1 منتج: إضافة %2 وتحديث %3.").arg(valid.size()).arg(created).arg(updated)
                 : QStringLiteral("Imported %1 products: created %2 and updated %3.").arg(valid.size()).arg(created).arg(updated),
              std::chrono::seconds(3));
          // Started without waiting, so the import counts as finished while the list is still
          // reloading. A hidden screen is not reloaded.
          if (guard && guard->isVisible()) runDetached(guard->refresh());
        }
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) showToolSnack(formatSellerError(failure, ar), std::chrono::seconds(3));
  m_importing = false;
  render();
}

}  // namespace kivo
