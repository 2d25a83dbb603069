#pragma once

#include "core/network/cancel_token.h"
#include "features/customer/data/catalog_repository.h"
#include "features/customer/domain/catalog_product.h"
#include "features/customer/domain/catalog_reviews_page.h"
#include "features/customer/presentation/viewmodels/customer_home_cubit.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <vector>

namespace kivo {

// What the product page shows: the product, the other products of its store and the first
// reviews. Immutable: every change publishes a new value.
struct ProductDetailState {
  LoadStatus status = LoadStatus::idle;
  std::optional<CatalogProduct> product;
  std::exception_ptr error;
  LoadStatus relatedStatus = LoadStatus::idle;
  std::vector<CatalogProduct> related;
  std::int64_t relatedPage = 1;
  bool hasMoreRelated = true;
  bool isLoadingMoreRelated = false;
  LoadStatus reviewsStatus = LoadStatus::idle;
  double reviewsAvg = 0.0;
  std::int64_t reviewsTotal = 0;
  std::vector<CatalogReview> reviews;

  // An absent change keeps its field, except the error: a copy without one has no error.
  struct Changes {
    std::optional<LoadStatus> status{};
    std::optional<std::optional<CatalogProduct>> product{};
    std::exception_ptr error{};
    std::optional<LoadStatus> relatedStatus{};
    std::optional<std::vector<CatalogProduct>> related{};
    std::optional<std::int64_t> relatedPage{};
    std::optional<bool> hasMoreRelated{};
    std::optional<bool> isLoadingMoreRelated{};
    std::optional<LoadStatus> reviewsStatus{};
    std::optional<double> reviewsAvg{};
    std::optional<std::int64_t> reviewsTotal{};
    std::optional<std::vector<CatalogReview>> reviews{};
  };
  ProductDetailState copyWith(const Changes& changes) const;
};

// The view model of the product page. Loads one product, then side by side the first page of
// the other products of its store and the first reviews; further pages of those products on
// demand. A newer load cancels the older one's requests; nothing is published after close().
// No operation reports failure to its caller: failures land in the state.
class ProductDetailCubit : public QObject {
  Q_OBJECT
public:
  static constexpr int kRelatedPerPage = 12;

  explicit ProductDetailCubit(CatalogRepository repository, QObject* parent = nullptr);
  ~ProductDetailCubit() override;

  const ProductDetailState& state() const { return m_state; }
  bool isClosed() const { return m_closed; }

  QCoro::Task<void> load(std::int64_t productId);
  QCoro::Task<void> loadMoreRelated();
  QCoro::Task<void> close();

  // The default filter over the product's store (sort "latest").
  static CatalogFilter relatedFilter(const CatalogProduct& product);

signals:
  void changed();

private:
  QCoro::Task<void> loadExtras(CatalogProduct product, CancelToken token);
  void publish(ProductDetailState state);

  CatalogRepository m_repository;
  ProductDetailState m_state;
  std::optional<CancelToken> m_loadCancel;
  bool m_closed = false;
};

}  // namespace kivo
