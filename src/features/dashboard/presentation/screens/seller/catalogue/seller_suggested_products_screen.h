#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/seller/seller_catalogue_suggestions.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class TimeSource;

// One suggestion as the seller adjusts it before taking it over.
struct EditableSuggestedProduct {
  QString id;
  QString name;
  QString description;
  QString sku;
  QString categories;
  QString price;
  QString stock;
  QString alertThreshold;
  QString depositAmount;
  bool availableToday = false;
  bool requiresDeposit = false;
  bool selected = false;
  bool uploadingImage = false;
  bool alreadyAdded = false;
  double rating = 0;
  QStringList images;

  static EditableSuggestedProduct fromProduct(const SellerSuggestedProduct& product);
  std::optional<QString> image() const { return images.isEmpty() ? std::nullopt : std::optional<QString>(images.first()); }
  // The price text read with "," as "."; none when it is blank or does not read.
  std::optional<double> priceValue() const;
  // The import object, keys in order; the price must read (priceValue).
  Json toPayload() const;
};

struct SellerSuggestedProductsScreenDeps {
  KivoHttpClient* http = nullptr;
  QString apiBase;
  TimeSource* time = nullptr;  // the snack bars' clock; the system clock when null
};

// "Suggested products" at "/seller/products/suggestions": the service's suggestions for the
// store's activity, 24 a page, searchable, each adjustable, the selected ones added in one request.
// The screen closes with true after an import.
class SellerSuggestedProductsScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerSuggestedProductsScreen(SellerSuggestedProductsScreenDeps deps, QWidget* parent = nullptr);
  ~SellerSuggestedProductsScreen() override;

  QCoro::Task<void> loadActivity();
  QCoro::Task<void> load();
  QCoro::Task<void> loadMore();
  QCoro::Task<void> refreshForPull();
  QCoro::Task<void> importSelected();
  QCoro::Task<void> pickImage(int index);
  void retry();

  const std::vector<EditableSuggestedProduct>& items() const { return m_items; }
  std::vector<EditableSuggestedProduct>& editableItems() { return m_items; }
  bool loading() const { return m_loading; }
  bool loadingMore() const { return m_loadingMore; }
  QString activity() const { return m_activity; }
  int currentPage() const { return m_currentPage; }
  int lastPage() const { return m_lastPage; }
  QLineEdit* searchField() const { return m_search; }

signals:
  void loaded();  // after every page load and activity load
  void rebuilt();

protected:
  void showEvent(QShowEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  TimeSource& time() const;
  void buildPage();
  void render();
  QWidget* buildReady(QWidget* parent);
  QWidget* buildCard(int index, QWidget* parent);
  void refreshFigures();
  void showSnack(const QString& message, std::chrono::milliseconds duration);

  SellerSuggestedProductsScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  QLineEdit* m_search = nullptr;
  QPointer<QWidget> m_selectedPill;

  bool m_started = false;
  bool m_activityLoading = false;
  bool m_activityLoaded = false;
  QString m_activityFailure;
  QString m_activity;
  bool m_loading = false;
  bool m_loadingMore = false;
  std::uint64_t m_firstPageGeneration = 0;  // a further page that answers after a new first page is dropped
  std::optional<QString> m_error;
  std::vector<EditableSuggestedProduct> m_items;
  int m_currentPage = 1;
  int m_lastPage = 1;
  std::int64_t m_total = 0;
};

}  // namespace kivo
