// The products tab's catalogue tools: a new product, the spreadsheet export and the spreadsheet
// or archive import.

#include "features/dashboard/presentation/screens/admin/stores/admin_store_detail_screen.h"

#include "core/errors/format_error.h"
#include "core/errors/state_error.h"
#include "core/platform/file_dialogs.h"
#include "core/utils/file_utils.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/data/admin/stores/admin_store_product_export.h"
#include "features/dashboard/data/admin/stores/admin_store_product_import.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_store_product_dialog.h"

#include <QFileInfo>
#include <QPointer>

namespace kivo {

using namespace admin;

namespace {

// Adds one product, writes the product list to a spreadsheet, or reads a spreadsheet or archive
// back in batches. Export and import both load the list through storeToolsProducts: export fills
// its sheet from it, and import hands it to the parser beside the file's rows. The screen's
// coroutines hold a QPointer to the page and test it after every co_await, because the page can be
// destroyed while a dialog or request is pending. Export and import each raise their own busy flag
// before the first wait, and what is thrown inside their try blocks ends as a snack bar message.
AdminRepository storeToolsRepository(KivoHttpClient* http) {
  if (!http) throw StateError(QStringLiteral("No connection to the service"));
  return AdminRepository(*http);
}

// The store's whole product list as the catalogue tools take it: the service's, or, when that read
// fails or gives none, the products the page shows.
QCoro::Task<std::vector<AdminStoreProductSummary>> storeToolsProducts(KivoHttpClient* http, QString storeId,
                                                                     std::vector<AdminStoreProductSummary> shown) {
  // A missing client and a failed request take the same way out: storeToolsRepository throws
  // inside the try, so the caller gets the fallback list instead of an exception.
  std::vector<AdminStoreProductSummary> products;
  try {
    AdminRepository repository = storeToolsRepository(http);
    auto loading = repository.fetchStoreProducts(storeId);
    products = co_await std::move(loading);
  } catch (...) {
    products.clear();  // an unreadable list falls back to the products on the page
  }
  // A read that succeeds with no products also falls back, so the result is empty only when the
  // page shows none either.
  if (products.empty()) products = std::move(shown);
  co_return products;
}

// " Left out rows 2, 4: a cell is too long for a product." after the import's own sentence; "" for none.
QString storeToolsLeftOutRows(const std::vector<int>& rows, bool arabic) {
  // The text begins with a space because the callers append it straight after a full stop. A
  // single row {7} gives " Left out row 7: a cell is too long for a product."
  if (rows.empty()) return {};
  QStringList numbers;
  for (const int row : rows) numbers << QString::number(row);
  const QString list = numbers.join(QStringLiteral(", "));
  if (arabic) {
    return rows.size() == 1 ? QStringLiteral(" تم تجاهل الصف ") + list + QStringLiteral(": فيه خانة أطول من المسموح للمنتج.")
                            : QStringLiteral(" تم تجاهل الصفوف ") + list + QStringLiteral(": فيها خانات أطول من المسموح للمنتج.");
  }
  return (rows.size() == 1 ? QStringLiteral(" Left out row ") : QStringLiteral(" Left out rows ")) + list +
         QStringLiteral(": a cell is too long for a product.");
}

}  // namespace

QCoro::Task<void> AdminStoreInfoScreen::openCreateProductDialog() {
  if (!m_details) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  // The details go in by value, so a reload that replaces m_details while the dialog is open does
  // not change what the dialog works with.
  auto asking = promptCreateStoreProduct(this, *m_details, m_id, m_deps);
  const bool created = co_await std::move(asking);
  if (!created || !self) co_return;
  showKivoSnackBar(self, self->text("Product added successfully!", "تمت إضافة المنتج بنجاح!"), std::nullopt, {}, std::chrono::seconds(4),
                   KivoSnackBarTone::success, *self->m_deps.time);
  // The dialog answers only true or false, not the new product, so the page has to reload to show
  // it.
  self->startRefresh();
}

QCoro::Task<void> AdminStoreInfoScreen::exportProductsExcel() {
  if (!m_details || busy(Busy::exporting)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  setBusy(Busy::exporting, true);
  const bool arabic = prefersArabic(this);
  // Captures the language flag and not the screen, so the texts it picks stay in the language the
  // run began with.
  const auto pick = [arabic](const char* english, const char* arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  };
  // A copy, because m_details may be replaced during the waits below; the fallback products and
  // the file name then come from the same details.
  const AdminStoreDetails shown = *m_details;
  KivoHttpClient* http = m_deps.http;
  const QString id = m_id;
  auto loading = storeToolsProducts(http, id, shown.products);
  const std::vector<AdminStoreProductSummary> products = co_await std::move(loading);
  if (!self) co_return;
  // This return comes before the try block and skips the reset at the end, so it has to clear the
  // busy flag itself.
  if (products.empty()) {
    self->snack(pick("No products to export.", "لا توجد منتجات لتصديرها."));
    self->setBusy(Busy::exporting, false);
    co_return;
  }
  try {
    QByteArray bytes;
    // The encoder's StateError is reduced to empty bytes, so a refusal and an empty result give
    // the same translated message. Other exceptions go on to the outer handler. All this happens
    // before the save dialog, so nobody is asked for a name when there is nothing to write.
    try {
      bytes = encodeXlsxTextWorkbook({adminStoreProductsSheet(products)});
    } catch (const StateError&) {
      bytes.clear();
    }
    if (bytes.isEmpty()) throw StateError(pick("Could not generate Excel file.", "تعذر إنشاء ملف الإكسيل."));
    FileSaveOptions options;
    options.title = pick("Save products file", "حفظ ملف المنتجات");
    options.suggestedName = adminStoreExportFileName(shown.store.name, id, self->m_deps.time->nowMs());
    auto asking = FileDialogs::current().saveFile(self, options);
    const std::optional<QString> chosen = co_await std::move(asking);
    if (!self) co_return;
    // A cancelled dialog or a blank name writes nothing, says nothing and goes on to the busy
    // reset.
    if (chosen && !chosen->trimmed().isEmpty()) {
      const QString path = withXlsxExtension(*chosen);
      bool write = true;
      // The dialog asked about the name it was given, not about the one with ".xlsx" added.
      if (path != *chosen && QFileInfo::exists(path)) {
        // Choosing "list" when "list.xlsx" exists leads here, since the file to be overwritten is
        // not the one the save dialog was given. A declined question ends the export without a
        // message.
        const QString name = QFileInfo(path).fileName();
        auto replacing = confirm(self, pick("Replace file", "استبدال الملف"),
                                 arabic ? QStringLiteral("يوجد ملف باسم \"") + name + QStringLiteral("\". هل تريد استبداله؟")
                                        : QStringLiteral("A file named \"") + name + QStringLiteral("\" already exists. Replace it?"),
                                 pick("Replace", "استبدال"));
        write = co_await std::move(replacing);
        if (!self) co_return;
      }
      if (write) {
        writeFileAtomically(path, bytes);
        self->snack(arabic ? QStringLiteral("تم تصدير ") + QString::number(products.size()) + QStringLiteral(" منتج في ملف الإكسل بنجاح.")
                           : QStringLiteral("Exported ") + QString::number(products.size()) + QStringLiteral(" products to Excel successfully."));
      }
    }
  } catch (...) {
    if (self) self->snack(formatError(self, std::current_exception()), std::chrono::seconds(4));
  }
  if (self) self->setBusy(Busy::exporting, false);
}

QCoro::Task<void> AdminStoreInfoScreen::importProductsExcel() {
  // Unlike the export, this does not need loaded details: without them the fallback product list
  // is simply empty.
  if (busy(Busy::importing)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  setBusy(Busy::importing, true);
  const bool arabic = prefersArabic(this);
  const auto pick = [arabic](const char* english, const char* arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  };
  KivoHttpClient* http = m_deps.http;
  const QString id = m_id;
  const std::vector<AdminStoreProductSummary> shown = m_details ? m_details->products : std::vector<AdminStoreProductSummary>();
  bool accepted = false;  // a batch was saved
  try {
    FileOpenOptions options;
    options.extensions = {QStringLiteral("xlsx"), QStringLiteral("zip")};
    auto asking = FileDialogs::current().openFiles(self, options);
    const std::optional<QStringList> chosen = co_await std::move(asking);
    if (!self) co_return;
    if (chosen && !chosen->isEmpty()) {
      // Only the first chosen file is imported. A blank path yields no bytes and so ends in the
      // same error as an unreadable or empty file.
      const QString path = chosen->front().trimmed();
      std::optional<QString> folder;
      if (!path.isEmpty()) folder = QFileInfo(path).absolutePath();
      const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : readFileBytes(path);
      if (!bytes || bytes->isEmpty()) throw StateError(pick("Could not read Excel file.", "تعذر قراءة ملف الإكسل."));
      // With an archive, its workbook and pictures go to the parser; without one, the file's own
      // bytes are taken as the workbook and the picture set is empty.
      const std::optional<AdminProductsImportArchive> archive = readAdminProductsImportArchive(*bytes, QFileInfo(path).fileName());
      // A row that gives no availability keeps its product's own, so what is hidden stays hidden.
      auto loading = storeToolsProducts(http, id, shown);
      const std::vector<AdminStoreProductSummary> storeProducts = co_await std::move(loading);
      if (!self) co_return;
      std::vector<int> tooLongRows;
      const std::vector<Json> payloads = parseAdminProductsExcel(archive ? archive->workbook : *bytes, folder,
                                                                 archive ? archive->pictures : AdminImportPictures(), storeProducts,
                                                                 &tooLongRows);
      // Built before the empty check, so the skipped rows are named both when nothing is left to
      // import and in the final summary.
      const QString leftOut = storeToolsLeftOutRows(tooLongRows, arabic);
      if (payloads.empty()) {
        throw StateError(pick("No valid products found in the file.", "لا توجد منتجات صالحة داخل الملف.") + leftOut);
      }
      std::int64_t created = 0;
      std::int64_t updated = 0;
      const std::size_t n = payloads.size();
      // Batches go one after another, and the first failure leaves the later ones unsent. If the
      // batch size were 50, 120 products would be announced as 1-50, 51-100 and 101-120; std::min
      // keeps the last batch inside the list. `e` is one past the batch as an index, which makes
      // it the last row when counting from 1.
      for (std::size_t i = 0; i < n; i += kAdminImportBatchSize) {
        const std::size_t e = std::min(i + kAdminImportBatchSize, n);
        const QString range = QString::number(i + 1) + QLatin1Char('-') + QString::number(e);
        self->snack(arabic ? QStringLiteral("جاري حفظ المنتجات ") + range + QStringLiteral(" من ") + QString::number(n) + QStringLiteral("...")
                           : QStringLiteral("Saving products ") + range + QStringLiteral(" of ") + QString::number(n) + QStringLiteral("..."),
                    std::chrono::seconds(2));
        std::vector<Json> batch(payloads.begin() + std::ptrdiff_t(i), payloads.begin() + std::ptrdiff_t(e));
        AdminRepository repository = storeToolsRepository(http);
        auto saving = repository.createStoreProductsBulk(std::move(batch), id);
        const Json reply = co_await std::move(saving);
        // Leaving the page stops the import here: the batch just answered is saved, the remaining
        // ones are not sent.
        if (!self) co_return;
        // Set before the counts are read, so the general handler reloads the page even if
        // something later in the loop throws.
        accepted = true;
        created += adminImportCount(reply, "created");
        updated += adminImportCount(reply, "updated");
      }
      self->startRefresh();
      self->snack(arabic ? QStringLiteral("تم الاستيراد: إضافة ") + QString::number(created) + QStringLiteral(" وتحديث ") + QString::number(updated) +
                               QLatin1Char('.') + leftOut
                         : QStringLiteral("Import complete: created ") + QString::number(created) + QStringLiteral(" and updated ") +
                               QString::number(updated) + QLatin1Char('.') + leftOut);
    }
  } catch (const FormatError&) {
    if (self) {
      // This handler must stay ahead of the catch-all, which would otherwise take the FormatError
      // and show its general text.
      self->snack(pick("Could not read the Excel file. Check that it is a valid XLSX workbook.",
                       "تعذر قراءة ملف الإكسيل. تأكد أن الملف بصيغة XLSX سليمة."),
                  std::chrono::seconds(4));
    }
  } catch (...) {
    if (self) {
      self->snack(formatError(self, std::current_exception()), std::chrono::seconds(4));
      // What earlier batches saved stays saved: the page shows it.
      if (accepted) self->startRefresh();
    }
  }
  if (self) self->setBusy(Busy::importing, false);
}

}  // namespace kivo
