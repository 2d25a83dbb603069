#pragma once

#include "features/customer/domain/product_option_group.h"
#include "features/dashboard/domain/common/seller_product_item.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class KivoDialog;
class KivoHttpClient;

namespace office {

// One value of an option group as edited; texts hold what was typed. A stored value's template
// link and SKU ride along untouched.
struct EditableOptionValueDraft {
  QString identifier;
  QString label;
  QString priceChange = QStringLiteral("0");
  bool isDefault = false;
  QString rowKey;
  std::optional<QString> templateValueId;
  std::optional<QString> sku;

  static EditableOptionValueDraft fromValue(const ProductOptionValue& value);
  static EditableOptionValueDraft blank();
};

// One option group as edited. A stored group keeps its display style, pricing mode and template
// links, so a save never turns an "absolute" group into a price on top of the product's; a new
// group is "chips", "delta" and unlinked.
struct EditableOptionGroupDraft {
  QString identifier;
  QString name;
  bool required = false;
  QString selectionType = QStringLiteral("single");
  QString minimum = QStringLiteral("0");
  QString maximum = QStringLiteral("1");
  std::vector<EditableOptionValueDraft> values;
  QString rowKey;
  QString displayStyle = QStringLiteral("chips");
  QString pricingMode = QStringLiteral("delta");
  std::optional<QString> templateId;
  std::optional<QString> templateGroupId;

  static EditableOptionGroupDraft fromGroup(const ProductOptionGroup& group);
  // A new group with one new value.
  static EditableOptionGroupDraft blank();
};

// The groups to send, in order: blank names and labels dropped, missing ids "group_<g>" and
// "value_<g>_<v>" counted over every row; none when a price change is neither blank nor a
// C-locale number (it would otherwise be saved as 0 and give the add-on away).
std::optional<std::vector<ProductOptionGroup>> normalizedOptionGroups(const std::vector<EditableOptionGroupDraft>& drafts);

struct OfficeStoreProductEditorDeps {
  KivoHttpClient* http = nullptr;
  QString sellerId;
  QString apiBase;
  bool arabic = false;
};

// The editor's content: the product's fields, its images and its option groups, with Save and
// Cancel in the dialog that holds it.
class OfficeStoreProductEditor : public QWidget {
  Q_OBJECT
public:
  OfficeStoreProductEditor(OfficeStoreProductEditorDeps deps, std::optional<SellerProductItem> product, KivoDialog* dialog);

  QCoro::Task<void> save();
  QCoro::Task<void> pickImages();
  QCoro::Task<void> cancel();
  void removeImage(const QString& url);
  void addGroup();

  bool isSaving() const { return m_saving; }
  bool isUploading() const { return m_uploads > 0; }
  const QStringList& workingImages() const { return m_images; }
  const std::vector<EditableOptionGroupDraft>& drafts() const { return m_drafts; }
  // The product the save handed back, once it did.
  const std::optional<SellerProductItem>& saved() const { return m_saved; }

signals:
  void rebuilt();

private:
  void snack(const QString& text);
  void refreshControls();
  void rebuildImages();
  void rebuildGroups();
  QWidget* groupCard(std::size_t index, QWidget* parent);

  OfficeStoreProductEditorDeps m_deps;
  std::optional<SellerProductItem> m_product;
  KivoDialog* m_dialog;
  bool m_saving = false;
  int m_uploads = 0;
  QStringList m_openingImages;
  QStringList m_images;
  std::vector<EditableOptionGroupDraft> m_drafts;
  std::optional<SellerProductItem> m_saved;

  QLineEdit* m_name = nullptr;
  QPlainTextEdit* m_description = nullptr;
  QLineEdit* m_price = nullptr;
  QLineEdit* m_stock = nullptr;
  QLineEdit* m_sku = nullptr;
  QLineEdit* m_section = nullptr;
  QLineEdit* m_categories = nullptr;
  QLineEdit* m_threshold = nullptr;
  QCheckBox* m_available = nullptr;
  QPushButton* m_upload = nullptr;
  QPushButton* m_addGroup = nullptr;
  QPushButton* m_saveButton = nullptr;
  QPushButton* m_cancelButton = nullptr;
  QVBoxLayout* m_imageRow = nullptr;
  QWidget* m_imageHolder = nullptr;
  QVBoxLayout* m_groupsColumn = nullptr;
};

// Opens the editor over `context` for `product` (none: a new product) and completes with the
// saved product, or none when it closed without one.
QCoro::Task<std::optional<SellerProductItem>> editOfficeStoreProduct(QWidget* context, OfficeStoreProductEditorDeps deps,
                                                                      std::optional<SellerProductItem> product);

}  // namespace office
}  // namespace kivo
