#pragma once

#include "features/dashboard/domain/common/seller_product_item.h"
#include "features/dashboard/domain/seller/seller_promotion.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_rules.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class KivoButtonSpinner;
class KivoHttpClient;
class PromotionImageFrame;
class PromotionSummaryCard;
class PromotionTargetsCard;
class TimeSource;

struct SellerPromotionCreateScreenDeps {
  KivoHttpClient* http = nullptr;
  QString apiBase;             // resolves the offer's picture
  TimeSource* time = nullptr;  // "now" of the save checks and the snack bars' clock; the system clock when null
};

// The offer editor at "/seller/promotions/new": a new offer, or the promotion the list handed
// over. The form with the offer templates, the target, times, picture, minimum order, uses and
// the switches; beside it "Customer view" and the products or categories the offer applies to.
class SellerPromotionCreateScreen : public QWidget {
  Q_OBJECT
public:
  SellerPromotionCreateScreen(std::optional<SellerPromotionItem> promotion, SellerPromotionCreateScreenDeps deps,
                              QWidget* parent = nullptr);
  ~SellerPromotionCreateScreen() override;

  bool editing() const { return m_promotion.has_value(); }
  const seller::PromotionForm& form() const { return m_form; }
  const std::vector<SellerProductItem>& products() const { return m_products; }
  const QStringList& categories() const { return m_categories; }
  bool saving() const { return m_saving; }
  bool uploading() const { return m_uploading; }
  bool loadingTargets() const { return m_loadingTargets; }
  std::optional<QString> loadError() const { return m_loadError; }
  // The details of an edited promotion were asked for (once in the screen's life).
  bool detailsRequested() const { return m_detailsRequested; }
  PromotionSummaryCard* summaryCard() const { return m_summary; }
  PromotionTargetsCard* targetsCard() const { return m_targets; }

  // Every product (100 a page up to the last page) and the category names; then, once, the
  // edited promotion's stored settings. Does nothing while a load runs.
  QCoro::Task<void> loadTargets();
  // The date picker, then the time picker, for the start or the end field.
  QCoro::Task<void> pickDateTime(bool starts);
  // One picture from disk, uploaded, as the offer's picture.
  QCoro::Task<void> pickPromotionImage();
  void removePromotionImage();
  // The checks, then the create or update request.
  QCoro::Task<void> submit();

  void chooseTemplate(const QString& entry);
  void chooseTargetType(const QString& targetType);
  void toggleProduct(const QString& id);
  void toggleCategory(const QString& name);

signals:
  void redrawn();
  void targetsLoaded();  // after every target load, failed or not
  void hydrated();       // after the details were applied or failed

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  TimeSource& time() const;
  void buildPage();
  void buildForm();
  void retranslate();
  void arrange();
  void redraw();
  void syncForm();
  void syncDropdowns();
  void syncImage();
  QCoro::Task<void> hydrateFromPromotionDetails();
  void showSnack(const QString& message);

  std::optional<SellerPromotionItem> m_promotion;
  SellerPromotionCreateScreenDeps m_deps;
  seller::PromotionForm m_form;
  std::vector<SellerProductItem> m_products;
  QStringList m_categories;
  bool m_saving = false;
  bool m_uploading = false;
  bool m_loadingTargets = false;
  std::optional<QString> m_loadError;
  bool m_targetsRequested = false;
  bool m_detailsRequested = false;
  bool m_syncing = false;

  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QWidget* m_formCard = nullptr;
  PromotionSummaryCard* m_summary = nullptr;
  PromotionTargetsCard* m_targets = nullptr;
  QWidget* m_buttons = nullptr;
  QWidget* m_arrangement = nullptr;
  int m_arrangedMode = -1;

  // The form's controls, in its order.
  QLabel* m_imageHeading = nullptr;
  QVBoxLayout* m_imageColumn = nullptr;
  QPointer<PromotionImageFrame> m_image;
  std::optional<QString> m_imageShownUrl;
  bool m_imageBuilt = false;
  QPushButton* m_upload = nullptr;
  QPushButton* m_removeImage = nullptr;
  QLineEdit* m_name = nullptr;
  QComboBox* m_template = nullptr;
  QComboBox* m_target = nullptr;
  QString m_targetEntriesKey;
  QWidget* m_comboQuantityBox = nullptr;
  QLineEdit* m_comboQuantity = nullptr;
  QWidget* m_comboPriceBox = nullptr;
  QLineEdit* m_comboPrice = nullptr;
  QLabel* m_comboPriceHelp = nullptr;
  QWidget* m_secondBox = nullptr;
  QLineEdit* m_secondPercent = nullptr;
  QLabel* m_note = nullptr;
  QLabel* m_bundleHint = nullptr;
  QWidget* m_discountRow = nullptr;
  QComboBox* m_discountKind = nullptr;
  QLineEdit* m_discountValue = nullptr;
  QWidget* m_benefitBox = nullptr;
  QPlainTextEdit* m_benefit = nullptr;
  QLineEdit* m_starts = nullptr;
  QWidget* m_endsBox = nullptr;
  QLineEdit* m_ends = nullptr;
  QLabel* m_happyHourNote = nullptr;
  QLineEdit* m_minOrder = nullptr;
  QLineEdit* m_maxUses = nullptr;
  QCheckBox* m_autoApply = nullptr;
  QCheckBox* m_stackable = nullptr;
  QPushButton* m_primary = nullptr;
  KivoButtonSpinner* m_primarySpinner = nullptr;
  QPushButton* m_cancel = nullptr;
  QList<QPair<QLabel*, QPair<const char*, const char*>>> m_texts;  // fixed captions, retranslated
};

}  // namespace kivo
