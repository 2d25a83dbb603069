// The products screen's export of the whole catalogue into the import's workbook layout, and the
// template guide that tells how an import workbook must look.

#include "core/errors/state_error.h"
#include "core/platform/file_dialogs.h"
#include "core/theme/kivo_role.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/common/xlsx_text_writer.h"
#include "features/dashboard/data/seller/product_workbook_export.h"
#include "features/dashboard/data/seller/product_workbook_import.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_catalogue_rules.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The first six accepted names of a column, joined by " / ".
QString productsGuideAliases(const QString& key) {
  // A column with fewer than six names gives all it has, because mid() stops at the end of the
  // list, and a column without names gives an empty text.
  return product_import::aliasesOf(key).mid(0, 6).join(QStringLiteral(" / "));
}

}  // namespace

// Fetches the catalogue page by page, 100 products a request, with no search or category and with
// availability "all". The page count is read again from each answer: with lastPage 3 it asks for
// pages 1, 2 and 3, and with lastPage 0 or 1 it stops after the first. A failing request throws to
// the caller, and the products gathered so far go with it.
QCoro::Task<std::vector<SellerProductItem>> SellerProductsScreen::loadAllProductsForImport() {
  std::vector<SellerProductItem> all;
  if (!m_deps.http) co_return all;
  // Copied before the first wait, so the loop reads no member of the screen after it has been
  // suspended.
  KivoHttpClient* http = m_deps.http;
  int page = 1;
  while (true) {
    SellerPortalRepository repository(*http);
    QCoro::Task<PagedResponse<std::vector<SellerProductItem>>> request =
        repository.fetchProducts(page, 100, QString(), QStringLiteral("all"), QString());
    const PagedResponse<std::vector<SellerProductItem>> loaded = co_await std::move(request);
    all.insert(all.end(), loaded.data.begin(), loaded.data.end());
    if (page >= loaded.pagination.lastPage) break;
    ++page;
  }
  co_return seller::uniqueSellerProducts(all);
}

// Loads the products, encodes the workbook in memory, and asks for a path only when there are
// bytes to write. Failures on the way are kept in one exception_ptr and shown at the end, where
// the running flag is also lowered.
QCoro::Task<void> SellerProductsScreen::exportExcel() {
  // m_exporting stays up while the save dialog is open too, so a second export cannot start behind
  // it.
  if (m_exporting) co_return;
  m_exporting = true;
  render();
  QPointer<SellerProductsScreen> guard(this);
  const bool ar = arabic();
  std::exception_ptr failure;
  try {
    QCoro::Task<std::vector<SellerProductItem>> loading = loadAllProductsForImport();
    const std::vector<SellerProductItem> products = co_await std::move(loading);
    // The screen may have been destroyed during the load. From here to the next wait it is alive,
    // so text() and time() may be used.
    if (!guard) co_return;
    if (products.empty()) {
      showToolSnack(text("No products to export.", "لا توجد منتجات للتصدير."), std::chrono::seconds(3));
    } else {
      QByteArray bytes;
      try {
        bytes = encodeXlsxTextWorkbook({product_export::productsSheet(products)});
      } catch (const StateError&) {
        // An encoder's StateError is turned into empty bytes, so that it and an empty result end
        // in the same translated message below.
        bytes.clear();
      }
      if (bytes.isEmpty()) throw StateError(text("Could not create Excel file.", "تعذر إنشاء ملف الإكسيل."));
      FileSaveOptions options;
      options.title = text("Save products file", "حفظ ملف المنتجات");
      options.suggestedName = product_export::suggestedFileName(time().nowMs());
      QCoro::Task<std::optional<QString>> asking = FileDialogs::current().saveFile(this, options);
      const std::optional<QString> chosen = co_await std::move(asking);
      // Without a chosen path, or with a blank one, nothing is written and no message appears.
      if (chosen && !chosen->trimmed().isEmpty()) {
        // The write needs just the chosen path and the bytes, both held by the coroutine, so it
        // goes through even when the screen was closed during the dialog. The message after it
        // does need the screen.
        writeFileAtomically(withXlsxExtension(*chosen), bytes);
        if (guard) {
          showToolSnack(ar ? QStringLiteral("تم تصدير %1 منتج في ملف الإكسيل.").arg(products.size())
                           : QStringLiteral("Exported %1 products to Excel.").arg(products.size()),
                        std::chrono::seconds(3));
        }
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) showToolSnack(formatSellerError(failure, ar), std::chrono::seconds(3));
  m_exporting = false;
  render();
}

// Builds the guide as a dialog owned by the screen and waits until it is closed. The accepted
// names come from product_import::aliasesOf, so the guide follows the importer's own table. After
// the wait nothing of the screen is touched, hence no guard.
QCoro::Task<void> SellerProductsScreen::showExcelTemplate() {
  auto* dialog = new KivoDialog(this, KivoDialogOptions{.maxWidth = 608});
  dialog->setObjectName(QStringLiteral("sellerProductsTemplateGuide"));
  dialog->setTitle(text("Product import template", "قالب استيراد المنتجات"));
  QVBoxLayout* column = dialog->body();
  // Hands the label back so that a caller can adjust it further, as the example line does with its
  // direction.
  const auto paragraph = [&](const QString& value, KivoRole role, KivoShape shape = {}) {
    auto* label = new QLabel(value, dialog);
    label->setWordWrap(true);
    setRole(label, role, std::nullopt, shape);
    column->addWidget(label);
    return label;
  };
  paragraph(text("Row 1 must be column headers. Required: name + price.", "لازم يكون أول صف عناوين الأعمدة. المطلوب: الاسم + السعر."),
            KivoRole::bodyText);
  paragraph(text("Recommended headers:", "عناوين مقترحة:"), KivoRole::strongText, KivoShape{.weight = 700});
  auto* box = new QFrame(dialog);
  box->setObjectName(QStringLiteral("sellerProductsTemplateHeaders"));
  setRole(box, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 12});
  auto* boxRow = new QVBoxLayout(box);
  boxRow->setContentsMargins(12, 10, 12, 10);
  auto* headers = new QLabel(QStringLiteral("name | description | price | category | section | stock | sku | images | options"), box);
  headers->setWordWrap(true);
  // The header names are the same in both languages. Left to right keeps their order when the
  // window runs right to left.
  headers->setLayoutDirection(Qt::LeftToRight);
  setRole(headers, KivoRole::bodyText);
  boxRow->addWidget(headers);
  column->addWidget(box);
  paragraph(text("Accepted columns:", "الأعمدة المقبولة:"), KivoRole::strongText, KivoShape{.weight = 700});
  struct GuideRow {
    const char* english;
    const char* arabicText;
    const char* key;
  };
  // The key is what aliasesOf looks up and must be one of its column keys. The two captions are
  // just for display.
  for (const GuideRow& row : {GuideRow{"Name *", "الاسم *", "name"}, GuideRow{"Description (optional)", "الوصف (اختياري)", "description"},
                              GuideRow{"Price *", "السعر *", "price"}, GuideRow{"Category", "التصنيف", "category"},
                              GuideRow{"Section / kitchen", "القسم / المطبخ", "section"}, GuideRow{"Stock", "المخزون", "stock"},
                              GuideRow{"SKU", "SKU", "sku"}, GuideRow{"Images", "الصور", "images"},
                              GuideRow{"Additions / options", "الإضافات / الخيارات", "option_groups"}}) {
    auto* line = new QWidget(dialog);
    line->setObjectName(QStringLiteral("sellerProductsTemplateRow"));
    auto* lineRow = new QHBoxLayout(line);
    lineRow->setContentsMargins(0, 2, 0, 2);
    auto* label = new QLabel(text(row.english, row.arabicText), line);
    // One fixed width for the captions lines up the accepted names of the rows; a longer caption
    // wraps.
    label->setFixedWidth(110);
    label->setWordWrap(true);
    setRole(label, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
    auto* aliases = new QLabel(productsGuideAliases(QString::fromLatin1(row.key)), line);
    aliases->setObjectName(QStringLiteral("sellerProductsTemplateAliases"));
    aliases->setWordWrap(true);
    setRole(aliases, KivoRole::mutedText);
    lineRow->addWidget(label, 0, Qt::AlignTop);
    lineRow->addWidget(aliases, 1);
    column->addWidget(line);
  }
  // Shows two option groups parted by ";;", with the choices inside a group parted by "|". It is
  // not translated, and it is kept left to right so that its brackets and signs stay in typing
  // order.
  auto* example = paragraph(QStringLiteral("Extras[multiple]: Cheese=10 | Sauce=5 ;; Size[single,required]: Regular=0 | Large=15"),
                            KivoRole::bodyText, KivoShape{.pixelSize = 12});
  example->setLayoutDirection(Qt::LeftToRight);
  paragraph(text("Notes: price must be numeric (e.g. 65 or 65.5) — stock is an integer (e.g. 10).",
                 "ملاحظات: السعر رقم (مثال 65 أو 65.5) — المخزون رقم صحيح (مثال 10)."),
            KivoRole::mutedText);
  dialog->addButton(text("Close", "إغلاق"), KivoDialog::Accept, QStringLiteral("sellerProductsTemplateClose"));
  QCoro::Task<int> presenting = KivoDialog::present(dialog);
  co_await std::move(presenting);
}

}  // namespace kivo
