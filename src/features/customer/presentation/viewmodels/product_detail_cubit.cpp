/*
 * Fetches one product for its page, then the store's other products and the reviews together, and
 * pages through the store's products on request. Steps fill a Changes value, apply it to m_state
 * with copyWith and hand the copy to publish, which swaps the state and emits changed().
 * loadMoreRelated does nothing until load has brought in the related list. After awaiting a
 * request, a coroutine checks that the view model still exists and is open before it touches
 * members.
 */
#include "features/customer/presentation/viewmodels/product_detail_cubit.h"

#include <QPointer>

#include <unordered_set>

namespace kivo {

ProductDetailState ProductDetailState::copyWith(const Changes& changes) const {
  ProductDetailState next = *this;
  if (changes.status) next.status = *changes.status;
  if (changes.product) next.product = *changes.product;
  // Assigned without a test, so a publish that names no error, such as the loading reset, drops
  // the previous one.
  next.error = changes.error;
  if (changes.relatedStatus) next.relatedStatus = *changes.relatedStatus;
  if (changes.related) next.related = *changes.related;
  if (changes.relatedPage) next.relatedPage = *changes.relatedPage;
  if (changes.hasMoreRelated) next.hasMoreRelated = *changes.hasMoreRelated;
  if (changes.isLoadingMoreRelated) next.isLoadingMoreRelated = *changes.isLoadingMoreRelated;
  if (changes.reviewsStatus) next.reviewsStatus = *changes.reviewsStatus;
  if (changes.reviewsAvg) next.reviewsAvg = *changes.reviewsAvg;
  if (changes.reviewsTotal) next.reviewsTotal = *changes.reviewsTotal;
  if (changes.reviews) next.reviews = *changes.reviews;
  return next;
}

ProductDetailCubit::ProductDetailCubit(CatalogRepository repository, QObject* parent)
    : QObject(parent), m_repository(repository) {}

// A QPointer goes null only in the QObject base destructor, after this body; the flag stops a
// coroutine resumed in between from publishing.
ProductDetailCubit::~ProductDetailCubit() {
  m_closed = true;
  if (m_loadCancel) m_loadCancel->cancel();
}

CatalogFilter ProductDetailCubit::relatedFilter(const CatalogProduct& product) {
  CatalogFilter filter;
  filter.sellerId = product.store.id;
  return filter;
}

void ProductDetailCubit::publish(ProductDetailState state) {
  if (m_closed) return;
  m_state = std::move(state);
  emit changed();
}

QCoro::Task<void> ProductDetailCubit::load(std::int64_t productId) {
  if (m_closed) co_return;
  if (m_loadCancel) m_loadCancel->cancel();
  const CancelToken token;
  m_loadCancel = token;
  // The product is not reset: the previous one stays in the state until the new one arrives.
  ProductDetailState::Changes reset;
  reset.status = LoadStatus::loading;
  reset.relatedStatus = LoadStatus::idle;
  reset.related = std::vector<CatalogProduct>{};
  reset.relatedPage = 1;
  reset.hasMoreRelated = true;
  reset.isLoadingMoreRelated = false;
  reset.reviewsStatus = LoadStatus::idle;
  reset.reviewsAvg = 0.0;
  reset.reviewsTotal = 0;
  reset.reviews = std::vector<CatalogReview>{};
  publish(m_state.copyWith(reset));

  // The view model may be deleted during the await, so the coroutine keeps its own repository copy
  // and asks self before reading a member.
  QPointer<ProductDetailCubit> self(this);
  CatalogRepository repository = m_repository;
  std::optional<CatalogProduct> product;
  std::exception_ptr failure;
  try {
    product = co_await repository.fetchProduct(productId, token);
  } catch (...) {
    failure = std::current_exception();
  }
  // Comes before the failure test so that a request ended by cancellation is not shown as an
  // error. self is tested first because m_closed is a member.
  if (!self || token.isCancelled() || m_closed) co_return;
  if (failure) {
    ProductDetailState::Changes failed;
    failed.status = LoadStatus::failure;
    failed.error = failure;
    failed.relatedStatus = LoadStatus::failure;
    failed.reviewsStatus = LoadStatus::failure;
    publish(m_state.copyWith(failed));
    co_return;
  }
  ProductDetailState::Changes loaded;
  loaded.status = LoadStatus::success;
  loaded.product = product;
  loaded.relatedStatus = LoadStatus::loading;
  loaded.reviewsStatus = LoadStatus::loading;
  publish(m_state.copyWith(loaded));
  co_await loadExtras(*product, token);
}

QCoro::Task<void> ProductDetailCubit::loadExtras(CatalogProduct product, CancelToken token) {
  QPointer<ProductDetailCubit> self(this);
  CatalogRepository repository = m_repository;
  // Captures nothing and takes its arguments by value, so they live in the coroutine's frame. An
  // error comes back as the pair's second half, so one failed request does not skip the await of
  // the other.
  auto relatedLoad = [](CatalogRepository repo, CatalogFilter filter,
                        CancelToken cancel) -> QCoro::Task<std::pair<Paginated<CatalogProduct>, std::exception_ptr>> {
    try {
      CatalogProductsRequest request;
      request.cancelToken = cancel;
      auto page = co_await repo.fetchProducts(filter, 1, kRelatedPerPage, std::move(request));
      co_return std::make_pair(std::move(page), std::exception_ptr());
    } catch (...) {
      co_return std::make_pair(Paginated<CatalogProduct>{}, std::current_exception());
    }
  };
  auto reviewsLoad = [](CatalogRepository repo, std::int64_t id,
                        CancelToken cancel) -> QCoro::Task<std::pair<CatalogReviewsPage, std::exception_ptr>> {
    try {
      std::optional<CancelToken> handle = cancel;
      auto page = co_await repo.fetchProductReviews(handle, id);
      co_return std::make_pair(std::move(page), std::exception_ptr());
    } catch (...) {
      co_return std::make_pair(CatalogReviewsPage{}, std::current_exception());
    }
  };
  // QCoro tasks start when created, so both requests are under way before the first await.
  auto relatedTask = relatedLoad(repository, relatedFilter(product), token);
  auto reviewsTask = reviewsLoad(repository, product.id, token);
  auto related = co_await std::move(relatedTask);
  auto reviews = co_await std::move(reviewsTask);
  if (!self || token.isCancelled() || m_closed) co_return;
  // One failure marks both parts failed and discards the half that arrived; the product keeps its
  // success status.
  if (related.second || reviews.second) {
    ProductDetailState::Changes failed;
    failed.relatedStatus = LoadStatus::failure;
    failed.reviewsStatus = LoadStatus::failure;
    publish(m_state.copyWith(failed));
    co_return;
  }
  std::vector<CatalogProduct> others;
  for (CatalogProduct& item : related.first.data) {
    if (item.id != product.id) others.push_back(std::move(item));
  }
  ProductDetailState::Changes done;
  done.relatedStatus = LoadStatus::success;
  done.related = std::move(others);
  done.relatedPage = 1;
  done.hasMoreRelated = related.first.currentPage < related.first.lastPage;
  done.isLoadingMoreRelated = false;
  done.reviewsStatus = LoadStatus::success;
  done.reviewsAvg = reviews.first.avg;
  done.reviewsTotal = reviews.first.total;
  done.reviews = std::move(reviews.first.reviews);
  publish(m_state.copyWith(done));
}

QCoro::Task<void> ProductDetailCubit::loadMoreRelated() {
  // hasMoreRelated is true even before page 1 has arrived, so the status test is what keeps page 2
  // from being requested first.
  if (m_closed || !m_state.product || !m_state.hasMoreRelated || m_state.isLoadingMoreRelated ||
      m_state.relatedStatus != LoadStatus::success) {
    co_return;
  }
  ProductDetailState::Changes busy;
  busy.isLoadingMoreRelated = true;
  // Published before the await, so a second call made meanwhile returns at the guard above.
  publish(m_state.copyWith(busy));
  QPointer<ProductDetailCubit> self(this);
  CatalogRepository repository = m_repository;
  const CatalogProduct product = *m_state.product;
  const std::int64_t page = m_state.relatedPage + 1;
  Paginated<CatalogProduct> next;
  bool failed = false;
  try {
    next = co_await repository.fetchProducts(relatedFilter(product), int(page), kRelatedPerPage);
  } catch (...) {
    failed = true;
  }
  if (!self || m_closed) co_return;
  ProductDetailState::Changes changes;
  changes.isLoadingMoreRelated = false;
  // A failed page only clears the busy flag: if page 3 fails, relatedPage stays 2 and the next
  // call asks for page 3 again.
  if (!failed) {
    std::vector<CatalogProduct> related = m_state.related;
    // Rows can repeat when the store's list shifts between requests. For product 5 with 7 and 8
    // shown, a page of 8, 9, 5 appends only 9.
    std::unordered_set<std::int64_t> shown{product.id};
    for (const CatalogProduct& item : related) shown.insert(item.id);
    for (CatalogProduct& item : next.data) {
      if (shown.insert(item.id).second) related.push_back(std::move(item));
    }
    changes.related = std::move(related);
    changes.relatedPage = page;
    changes.hasMoreRelated = next.currentPage < next.lastPage;
  }
  publish(m_state.copyWith(changes));
}

// Ends without suspending. The last state stays readable, and later loads return at once.
QCoro::Task<void> ProductDetailCubit::close() {
  if (m_loadCancel) m_loadCancel->cancel();
  m_closed = true;
  co_return;
}

}  // namespace kivo
