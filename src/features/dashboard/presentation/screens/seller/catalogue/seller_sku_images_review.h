#pragma once

#include "features/dashboard/domain/seller/seller_bulk_update.h"

#include "core/widgets/kivo_dialog.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace kivo {

namespace seller {
// "Found 0 images out of 12 eligible products (3 with SKU)." and the review's summary.
QString skuImagesNothingFoundText(const SellerBulkUpdateOperationStatus& status, bool arabic);
QString skuImagesReviewSummary(const SellerBulkUpdateOperationStatus& status, bool arabic);
// The pairs to apply: every candidate, in order, whose product id is selected.
std::vector<SellerSkuImagePreviewCandidate> selectedSkuImageCandidates(
    const std::vector<SellerSkuImagePreviewCandidate>& candidates, const QSet<QString>& selectedIds);
}  // namespace seller

// "Fill product images from SKU": asks whether existing pictures are replaced too.
class SellerSkuImagesStartDialog final : public KivoDialog {
  Q_OBJECT
public:
  explicit SellerSkuImagesStartDialog(QWidget* context);
  bool overwriteExisting() const { return m_overwrite; }

private:
  bool m_overwrite = false;
};

// "Review SKU images": every candidate beside the product's current picture, selected by
// product id; "Save selected" answers the chosen candidates.
class SellerSkuImagesReviewDialog final : public KivoDialog {
  Q_OBJECT
public:
  SellerSkuImagesReviewDialog(QWidget* context, SellerBulkUpdateOperationStatus status, QString apiBase);
  const QSet<QString>& selectedIds() const { return m_selected; }
  void setSelected(const QString& productId, bool selected);
  void selectAll();
  void clearAll();
  std::vector<SellerSkuImagePreviewCandidate> selections() const;

private:
  void refresh();
  SellerBulkUpdateOperationStatus m_status;
  QSet<QString> m_selected;
  bool m_arabic = false;
};

}  // namespace kivo
