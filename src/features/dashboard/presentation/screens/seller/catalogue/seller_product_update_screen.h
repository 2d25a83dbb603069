#pragma once

#include "features/customer/domain/product_option_group.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"

#include <QPointer>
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
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class SellerOptionGroupEditor;
class TimeSource;

struct SellerProductUpdateScreenDeps {
  KivoHttpClient* http = nullptr;
  QString apiBase;             // resolves the pictures
  TimeSource* time = nullptr;  // the template stamp and the snack bars; the system clock when null
};

// The product form: "/seller/products/new" creates a product, "/seller/products/<id>/edit" edits
// one. Name, description, price, stock, low-stock threshold, SKU, section, categories (the store's
// list, or added on the spot), availability, weight selling, pictures (uploaded at once, or found
// by SKU) and option groups (edited here or copied from a template). A saved product opens its
// detail in place of the form.
class SellerProductUpdateScreen : public QWidget {
  Q_OBJECT
public:
  SellerProductUpdateScreen(std::optional<QString> productId, SellerProductUpdateScreenDeps deps, QWidget* parent = nullptr);
  ~SellerProductUpdateScreen() override;

  bool editMode() const { return m_productId.has_value(); }
  bool loading() const { return m_loading; }
  bool saving() const { return m_saving; }
  bool uploadingImages() const { return m_uploadingImages; }
  bool fetchingSkuImage() const { return m_fetchingSkuImage; }
  bool loadingCategories() const { return m_loadingCategories; }
  const QStringList& categories() const { return m_categories; }
  const QStringList& selectedCategories() const { return m_selectedCategories; }
  const QStringList& images() const { return m_images; }
  bool isWeight() const { return m_isWeight; }
  const std::vector<ProductOptionGroup>& optionGroups() const;
  SellerOptionGroupEditor* optionEditor() const { return m_optionEditor; }
  // The option groups as they are saved.
  std::vector<ProductOptionGroup> normalizedOptionGroups() const;
  // What a save would send now (the checks of save() aside).
  SellerProductInput formInput() const;

  QCoro::Task<void> load();
  QCoro::Task<void> loadCategories();
  QCoro::Task<void> refreshForPull();
  void toggleCategory(const QString& name);
  QCoro::Task<void> addCustomCategory();
  QCoro::Task<void> pickAndUploadImages();
  void removeImageAt(int index);
  QCoro::Task<void> lookupImageFromSku();
  QCoro::Task<void> pickOptionTemplate();
  QCoro::Task<void> save();
  void cancelEdit();
  void setWeightSelling(bool on);

signals:
  void rebuilt();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  TimeSource& time() const;
  void showSnack(const QString& message, std::chrono::milliseconds duration = std::chrono::seconds(3));
  void buildPage();
  void buildForm();
  void retranslate();
  void refreshState();  // enabled states, busy labels, the images strip and the chips
  void renderImages();
  void renderCategories();

  std::optional<QString> m_productId;
  SellerProductUpdateScreenDeps m_deps;
  bool m_started = false;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;

  bool m_loading = false;
  bool m_saving = false;
  bool m_uploadingImages = false;
  bool m_fetchingSkuImage = false;
  bool m_loadingCategories = false;
  QStringList m_categories;
  QStringList m_selectedCategories;  // in the order the names were added
  bool m_availableToday = true;
  bool m_isWeight = false;
  QString m_weightUnit = QStringLiteral("kg");  // carried from the loaded product, never shown
  QStringList m_images;

  QProgressBar* m_progress = nullptr;
  QWidget* m_imagesHost = nullptr;
  QPointer<QWidget> m_imagesStrip;
  QPushButton* m_upload = nullptr;
  QPushButton* m_fetchSku = nullptr;
  QLineEdit* m_name = nullptr;
  QPlainTextEdit* m_description = nullptr;
  QWidget* m_weightPanel = nullptr;
  QCheckBox* m_weightSwitch = nullptr;
  QWidget* m_weightFields = nullptr;
  QLineEdit* m_minWeight = nullptr;
  QLineEdit* m_weightStep = nullptr;
  QLineEdit* m_maxWeight = nullptr;
  QLineEdit* m_price = nullptr;
  QLabel* m_priceCaption = nullptr;
  QLineEdit* m_stock = nullptr;
  QLineEdit* m_alertThreshold = nullptr;
  QLineEdit* m_sku = nullptr;
  QLineEdit* m_section = nullptr;
  QLineEdit* m_customCategory = nullptr;
  QPushButton* m_addCategory = nullptr;
  QWidget* m_chipsHost = nullptr;
  QPointer<QWidget> m_chips;
  QCheckBox* m_available = nullptr;
  QPushButton* m_fromTemplate = nullptr;
  QPushButton* m_manageTemplates = nullptr;
  QPushButton* m_addGroup = nullptr;
  SellerOptionGroupEditor* m_optionEditor = nullptr;
  QPushButton* m_save = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace kivo
