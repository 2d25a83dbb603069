/*
 * Loads the driver ratings and shows them as a responsive grid of cards. The base class starts the
 * screen, numbers the loads and keeps the load state; reload() fetches the rows, stores them in
 * m_reviews and hands the outcome back to the base. rebuild() then draws one of four things from
 * that state and the stored rows: a spinner, a failure with a retry, an empty notice, or a card
 * per review from reviewCard(). The two free functions hold the grid's width steps and the cards'
 * staggered entrance.
 */
#include "features/dashboard/presentation/screens/delivery_office/members/delivery_office_reviews_screen.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::office {

int officeReviewColumnsFor(int width) {
  if (width >= 1200) return 3;
  if (width >= 760) return 2;
  return 1;
}

// Position 3 waits 120 ms; position 9 reaches the cap, so position 20 also waits 360 ms rather
// than 800. A negative position counts as 0.
int officeReviewEntranceDelayMs(int position) { return std::min(40 * std::max(position, 0), 360); }

DeliveryOfficeReviewsScreen::DeliveryOfficeReviewsScreen(OfficeScreenDeps deps, QWidget* parent)
    : OfficeLoadedScreen(std::move(deps), QStringLiteral("DeliveryOfficeReviewsScreen"), parent) {
  startOfficeScreen();
}

DeliveryOfficeReviewsScreen::~DeliveryOfficeReviewsScreen() = default;

DashboardPage::Options DeliveryOfficeReviewsScreen::frameOptions() const {
  const bool arabic = officeArabic(this);
  DashboardPage::Options options;
  options.title = officeText(arabic, "Delivery reviews", "تقييمات الدليفري");
  options.subtitle = officeText(arabic, "Review customer ratings for office drivers.", "مراجعة تقييمات سائقي المكتب من العملاء.");
  options.maxWidth = 1160;
  return options;
}

// The widget can be destroyed or a later reload begun while the request waits, so members are
// touched only after both are ruled out. The failure is rethrown even then, so whoever awaits this
// task learns of it.
QCoro::Task<void> DeliveryOfficeReviewsScreen::reload() {
  QPointer<DeliveryOfficeReviewsScreen> self(this);
  const quint64 load = beginOfficeLoad();
  std::optional<std::vector<DeliveryOfficeReviewRow>> reviews;
  std::exception_ptr failure;
  try {
    // Built inside the try, so an exception from officeHttp() ends up as a failed load just like
    // one from the request.
    DeliveryOfficeRepository repository(officeHttp());
    reviews = co_await repository.fetchReviews();
  } catch (...) {
    failure = std::current_exception();
  }
  if (self && isLatestOfficeLoad(load)) {
    // After a failure the rows of the previous load stay in m_reviews; rebuild() looks at the load
    // state first, so they aren't drawn in place of the failure.
    if (reviews) m_reviews = std::move(*reviews);
    finishOfficeLoad(failure);
  }
  if (failure) std::rethrow_exception(failure);
}

// The running and failed states are tested before the empty list. In the other order a first load
// still under way would read as "No reviews yet".
void DeliveryOfficeReviewsScreen::rebuild() {
  const bool arabic = officeArabic(this);
  clearDashboardColumn(m_column);
  if (m_state == LoadState::running) {
    addOfficeSpinner(QStringLiteral("officeReviewsSpinner"));
  } else if (m_state == LoadState::failed) {
    addOfficeLoadFailure(officeText(arabic, "Could not load reviews", "تعذر تحميل التقييمات"), QStringLiteral("officeReviewsFailed"),
                         QStringLiteral("officeReviewsRetry"));
  } else if (m_reviews.empty()) {
    DashboardEmptyState::Options empty;
    empty.title = officeText(arabic, "No reviews yet", "لا توجد تقييمات");
    empty.message = officeText(arabic, "Delivery ratings will appear here.", "ستظهر تقييمات الدليفري هنا.");
    empty.icon = QStringLiteral("star_border");
    auto* state = new DashboardEmptyState(empty, m_body);
    state->setObjectName(QStringLiteral("officeReviewsEmpty"));
    m_column->addWidget(state);
  } else {
    auto* grid = new QWidget(m_body);
    grid->setObjectName(QStringLiteral("officeReviewsGrid"));
    auto* layout = new ResponsiveColumnsLayout(
        [](int width) { return std::vector<int>(std::size_t(officeReviewColumnsFor(width)), 1); }, 12, 12, 12, grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setEqualHeights(true);
    for (std::size_t i = 0; i < m_reviews.size(); ++i) {
      layout->addWidget(officeFadeSlide(reviewCard(m_reviews[i], grid), officeReviewEntranceDelayMs(int(i)), grid, time()));
    }
    m_column->addWidget(grid);
  }
  m_column->addStretch(1);
  emit rebuilt();
}

QWidget* DeliveryOfficeReviewsScreen::reviewCard(const DeliveryOfficeReviewRow& review, QWidget* parent) {
  const bool arabic = officeArabic(this);
  // Ids and figures go through latinRun() only in Arabic; in English they are used as they are.
  const auto latin = [arabic](const QString& text) { return arabic ? latinRun(text) : text; };
  GlassCard::Options options;
  options.borderRadius = 24;
  options.padding = QMargins(16, 16, 16, 16);
  auto* card = new GlassCard(options, parent);
  card->setObjectName(QStringLiteral("officeReviewCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  // A review without a driver's name is headed by its delivery id, so "57" shows as "#57".
  const QString heading = review.driverName.isEmpty() ? latin(QStringLiteral("#") + review.deliveryId) : review.driverName;
  QLabel* driver = officeLabel(heading, KivoRole::strongText, card, 800, 16, true);
  driver->setObjectName(QStringLiteral("officeReviewDriver"));
  driver->setAlignment(readingStart(this, Qt::AlignVCenter));
  head->addWidget(driver, 1);
  head->addWidget(officePlainPill(latin(QStringLiteral("%1/5").arg(review.rating)), card, QStringLiteral("officeReviewRating")), 0,
                  Qt::AlignVCenter);
  column->addLayout(head);

  auto* pills = new QWidget(card);
  auto* flow = new KivoFlowLayout(pills, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  flow->addWidget(officePlainPill(review.customerName.isEmpty() ? officeText(arabic, "Customer", "عميل") : review.customerName, pills,
                                  QStringLiteral("officeReviewCustomer")));
  flow->addWidget(officePlainPill(review.orderId.isEmpty() ? QStringLiteral("-") : latin(QStringLiteral("ORD-") + review.orderId), pills,
                                  QStringLiteral("officeReviewOrder")));
  column->addWidget(pills);

  if (!review.comment.isEmpty()) {
    QLabel* comment = officeLabel(review.comment, KivoRole::bodyText, card);
    comment->setObjectName(QStringLiteral("officeReviewComment"));
    comment->setAlignment(readingStart(this, Qt::AlignTop));
    column->addWidget(comment);
  }
  // Cards in a row share one height, so the spare room of a short card gathers here, below its
  // content, instead of spreading between its parts.
  column->addStretch(1);
  return card;
}

}  // namespace kivo::office
