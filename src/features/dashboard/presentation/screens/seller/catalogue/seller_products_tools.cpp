// The catalogue tools' ways in on the products screen: the header buttons and the quick-action
// tiles, and the tools' snack bars.

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_cards.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace kivo {

namespace {

// A small spinner that stands in a header button in place of its icon while it is busy.
void productsToolButtonSpinner(QPushButton* button, const KivoColor& color) {
  // The spinner sits in a layout laid over the button itself, at the leading edge and 14 pixels in
  // from either side. Its object name is built from the button's, as in
  // "sellerProductsSaveAllSpinner", so the button has to be named before this runs. It starts
  // hidden and shows only once productsToolButtonBusy() turns it on.
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(14, 0, 14, 0);
  auto* spinner = new KivoSpinner(16, 2, color, button);
  spinner->setObjectName(button->objectName() + QStringLiteral("Spinner"));
  spinner->hide();
  row->addWidget(spinner, 0, Qt::AlignLeading | Qt::AlignVCenter);
}

// Swaps icon and spinner, so that only one of them shows. The icon has to be passed on every call,
// because the busy state overwrites it with an empty one.
void productsToolButtonBusy(QPushButton* button, bool busy, const QIcon& icon) {
  button->setIcon(busy ? QIcon() : icon);
  if (auto* spinner = button->findChild<KivoSpinner*>()) spinner->setVisible(busy);
}

}  // namespace

// Makes the five buttons without a parent and hands them over through `actions`, so the caller has
// to place them in a layout. The members only watch them as QPointers and become null when the
// buttons are destroyed. The cancel and merge buttons get their icon here once; the other three
// get theirs from refreshToolButtons(), which swaps it with the spinner.
void SellerProductsScreen::addToolHeaderButtons(QList<QWidget*>& actions) {
  const auto make = [](const char* objectName, const QString& label, bool outlined) {
    auto* button = new QPushButton(label);
    button->setObjectName(QString::fromLatin1(objectName));
    if (outlined) setRole(button, KivoRole::outlinedButton);
    productsToolButtonSpinner(button, outlined ? KivoColor::primary() : KivoColor::onPrimaryFill());
    return button;
  };
  m_saveAll = make("sellerProductsSaveAll", text("Save all", "حفظ الكل"), false);
  // saveBulkEdits() is a coroutine and a click handler can't await it, so it is started detached.
  // The same holds for the picture and merge buttons below.
  connect(m_saveAll, &QPushButton::clicked, this, [this] { runDetached(saveBulkEdits()); });
  m_cancelEdit = make("sellerProductsCancelEdit", text("Cancel edit", "إلغاء التعديل"), true);
  m_cancelEdit->setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::primaryText()));
  connect(m_cancelEdit, &QPushButton::clicked, this, [this] { cancelBulkEdit(); });
  m_bulkEditButton = make("sellerProductsBulkEdit", text("Bulk edit table", "تعديل جماعي"), false);
  connect(m_bulkEditButton, &QPushButton::clicked, this, [this] { openBulkUpdate(); });
  m_skuImagesButton = make("sellerProductsSkuImages", text("Fill images from SKU", "صور المنتجات من SKU"), true);
  connect(m_skuImagesButton, &QPushButton::clicked, this, [this] { runDetached(reviewStoreImagesFromSku()); });
  m_mergeButton = make("sellerProductsMergeDuplicates", text("Merge duplicates", "دمج المكررات"), true);
  m_mergeButton->setIcon(iconFor(QStringLiteral("merge"), 18, KivoColor::primaryText()));
  connect(m_mergeButton, &QPushButton::clicked, this, [this] { runDetached(openDuplicateMergeDialog()); });
  actions << m_saveAll.data() << m_cancelEdit.data() << m_bulkEditButton.data() << m_skuImagesButton.data() << m_mergeButton.data();
  refreshToolButtons();
}

// Sets the buttons from the screen's flags, so it has to run again after one of those flags
// changes. Each button is tested first, since it may be gone while the screen lives on.
void SellerProductsScreen::refreshToolButtons() {
  if (m_saveAll) {
    m_saveAll->setVisible(m_bulkEditMode);
    m_saveAll->setEnabled(!m_savingBulkEdits);
    productsToolButtonBusy(m_saveAll, m_savingBulkEdits, iconFor(QStringLiteral("save"), 18, KivoColor::onPrimaryFill()));
  }
  if (m_cancelEdit) {
    m_cancelEdit->setVisible(m_bulkEditMode);
    m_cancelEdit->setEnabled(!m_savingBulkEdits);
  }
  if (m_bulkEditButton) {
    // This button stays visible during bulk edit but can't be pressed, so the mode isn't entered
    // twice.
    m_bulkEditButton->setEnabled(!m_savingBulkEdits && !m_bulkEditMode);
    productsToolButtonBusy(m_bulkEditButton, m_savingBulkEdits,
                           iconFor(QStringLiteral("table_rows"), 18, KivoColor::onPrimaryFill()));
  }
  if (m_skuImagesButton) {
    // These are the same three flags that reviewStoreImagesFromSku() tests before it starts.
    m_skuImagesButton->setEnabled(!m_reviewingSkuImages && !m_savingBulkEdits && !m_bulkEditMode);
    productsToolButtonBusy(m_skuImagesButton, m_reviewingSkuImages,
                           iconFor(QStringLiteral("image_search"), 18, KivoColor::primaryText()));
  }
}

// The callbacks hold a plain `this`, so they must not be called after the screen is gone. The
// merge tile starts the same operation as the header's merge button.
void SellerProductsScreen::fillToolActions(SellerProductsQuickActions& actions) {
  actions.importExcel = [this] { runDetached(importExcel()); };
  actions.showExcelTemplate = [this] { runDetached(showExcelTemplate()); };
  actions.exportExcel = [this] { runDetached(exportExcel()); };
  actions.mergeDuplicates = [this] { runDetached(openDuplicateMergeDialog()); };
}

// A message that arrives while the screen is hidden is dropped, not kept for later.
void SellerProductsScreen::showToolSnack(const QString& message, std::chrono::milliseconds duration) {
  if (isVisible()) showPlainSnackBar(this, message, duration, time());
}

}  // namespace kivo
