#pragma once

#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/domain/common/seller_product_item.h"
#include "features/dashboard/domain/delivery_office/delivery_office_order_row.h"
#include "features/dashboard/domain/delivery_office/delivery_office_store_row.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace kivo::office {

// One load of the store page.
struct OfficeStorePageData {
  DeliveryOfficeStoreRow store;                 // the empty row when the office does not list the store
  std::vector<SellerProductItem> products;      // the whole catalogue, one per id; none for users without product access
  std::vector<DeliveryOfficeOrderRow> orders;   // every office order of the store, in the service's order
  bool operator==(const OfficeStorePageData&) const = default;
};

// The store's whole catalogue, 100 a page one page after another, until the reply's last page or
// a page of fewer than 100; the first product of every id is kept, in order.
QCoro::Task<std::vector<SellerProductItem>> loadAllOfficeStoreProducts(DeliveryOfficeRepository repository, QString sellerId);
// Whether `product` matches `query` (trimmed and lower-cased by the caller): name, description,
// SKU, section, categories, group names and value labels.
bool officeStoreProductMatches(const SellerProductItem& product, const QString& query);
// The tab area's height for a window `windowHeight` high: 72 % of it held to 420..960.
int officeStoreTabAreaHeight(int windowHeight);

// One linked store at "/delivery-office/stores/<sellerId>": its header and figures, its catalogue
// (searched and paged here, availability switched by the manager and supervisors, products added
// and edited by the manager) and its active orders.
class DeliveryOfficeStoreOrdersScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { running, succeeded, failed };
  enum class Tab { products = 0, orders = 1 };

  DeliveryOfficeStoreOrdersScreen(QString sellerId, OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeStoreOrdersScreen() override;

  // A new load, the watched one; its failure reaches the caller.
  QCoro::Task<void> reload();
  QCoro::Task<void> toggleProduct(SellerProductItem product, bool value);
  void upsertProductInCache(const SellerProductItem& product);
  // None adds a product.
  QCoro::Task<void> editProduct(std::optional<SellerProductItem> product);

  bool canConfirm() const;
  bool canToggleProducts() const;
  LoadState loadState() const { return m_state; }
  const std::optional<OfficeStorePageData>& data() const { return m_data; }
  bool isToggling(const QString& productId) const { return m_toggling.contains(productId); }
  std::vector<SellerProductItem> matchingProducts() const;
  int storedProductPage() const { return m_productPage; }
  void setProductPage(int page);
  void setTab(Tab tab);

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  TimeSource& time() const;
  void snack(const QString& text);
  void rebuildFrame();
  void scheduleRebuild();
  void rebuild();
  void buildLoadedView();
  void fillHeader();
  void fillProducts();
  void fillOrders();
  void placeTabArea();
  QWidget* productCard(const SellerProductItem& product, QWidget* parent);
  QWidget* orderCard(const DeliveryOfficeOrderRow& order, QWidget* parent);

  QString m_sellerId;
  OfficeScreenDeps m_deps;
  quint64 m_generation = 0;
  LoadState m_state = LoadState::running;
  std::optional<OfficeStorePageData> m_data;
  std::exception_ptr m_failure;
  QSet<QString> m_toggling;
  int m_productPage = 1;
  Tab m_tab = Tab::products;

  QPointer<QWidget> m_pageFrame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
  bool m_rebuildQueued = false;
  // The loaded view, built once so the search field keeps its text and focus.
  QWidget* m_loaded = nullptr;
  QWidget* m_stateView = nullptr;
  QVBoxLayout* m_stateColumn = nullptr;
  QVBoxLayout* m_headerColumn = nullptr;
  QStackedWidget* m_tabs = nullptr;
  QPushButton* m_productsTab = nullptr;
  QPushButton* m_ordersTab = nullptr;
  QLineEdit* m_search = nullptr;
  QPushButton* m_addProduct = nullptr;
  QVBoxLayout* m_productColumn = nullptr;
  QVBoxLayout* m_ordersColumn = nullptr;
};

}  // namespace kivo::office
