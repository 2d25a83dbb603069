/*
 * Runs two seller pages on a shared report-page base: the ratings with their customer reviews, and
 * the list of reusable replies. In both, refresh takes a new load number, fetches, stores the
 * result and switches the phase, and fillLoaded turns the stored result into widgets. Writes do
 * not patch the stored data; after a successful reply, save or delete the page is fetched again.
 * The load number lets the newest refresh win when several overlap. Since most work happens in
 * detached coroutines, a QPointer is checked after an await before members are touched.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_ratings_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace kivo {

using namespace seller;

namespace seller {

// Values outside the scale are pulled to its ends: 104 becomes 100 and -3 becomes 0.
std::int64_t sellerRatingPercent(std::int64_t percent) { return std::clamp<std::int64_t>(percent, 0, 100); }

// Clamped before the narrowing to int, so a huge rating gives 5 rather than a wrapped number; a
// negative one gives 0.
int sellerFilledStars(std::int64_t rating) { return int(std::clamp<std::int64_t>(rating, 0, 5)); }

// Keeps just the leading ASCII digits: " 5 stars" becomes "5". A label that does not start with a
// digit comes back exactly as it was passed, its spaces included.
QString sellerRatingBucketLabel(const QString& label) {
  const QString trimmed = label.trimmed();
  qsizetype digits = 0;
  while (digits < trimmed.size() && trimmed.at(digits) >= QLatin1Char('0') && trimmed.at(digits) <= QLatin1Char('9')) ++digits;
  return digits > 0 ? trimmed.left(digits) : label;
}

// A reply made of spaces counts as none. A true result also means the optional holds a value,
// which buildReview relies on when it dereferences it.
bool sellerReviewReplied(const SellerReviewItem& review) { return review.reply && !review.reply->trimmed().isEmpty(); }

}  // namespace seller

namespace {

// A card that opens its review on a click anywhere outside its buttons.
class SellerReviewCard final : public GlassCard {
public:
  SellerReviewCard(std::function<void()> onTap, QWidget* parent)
      : GlassCard(GlassCard::Options{QMargins(16, 16, 16, 16), 24}, parent), m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    GlassCard::mouseReleaseEvent(event);
    // Qt sends the release to the widget that took the press, even when the pointer has left it,
    // so the rect test lets a user cancel by dragging off the card. Presses taken by the buttons
    // inside do not arrive here.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
  }

private:
  std::function<void()> m_onTap;
};

QLabel* ratingsLabel(const QString& text, QWidget* parent, const QString& objectName, KivoRole role = KivoRole::bodyText,
                     int weight = 400, int size = 0) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(objectName);
  // These labels show what customers and sellers typed. QLabel would otherwise guess the format
  // and could render typed markup such as <b> instead of showing it.
  label->setTextFormat(Qt::PlainText);
  KivoShape shape{.weight = weight};
  // With the default of 0 no pixel size is set in the shape.
  if (size > 0) shape.pixelSize = size;
  setRole(label, role, std::nullopt, shape);
  return label;
}

// The five stars of a rating: the filled ones in the primary colour, the rest outlined and faded.
// The dark theme's primary is a slate as dim as the faded outline, so there the filled ones take
// the primary colour made to read on the card.
QWidget* ratingStars(std::int64_t rating, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("sellerReviewStars"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  const int filled = sellerFilledStars(rating);
  for (int i = 0; i < 5; ++i) {
    // For a rating of 4, indexes 0 to 3 are filled and index 4 is outlined; the row has five stars
    // whatever the rating.
    const bool on = i < filled;
    auto* star = new KivoIconLabel(on ? QStringLiteral("star") : QStringLiteral("star_border"), 18,
                                   on ? KivoColor::byBrightness(KivoColor::primary(), KivoColor::primaryText())
                                      : KivoColor::mutedText().at(0.5),
                                   row);
    star->setObjectName(on ? QStringLiteral("sellerStarFilled") : QStringLiteral("sellerStarEmpty"));
    layout->addWidget(star);
  }
  return row;
}

}  // namespace

// ---- Ratings ---------------------------------------------------------------------------------

SellerRatingsScreen::SellerRatingsScreen(SellerRatingsScreenDeps deps, QWidget* parent)
    : SellerReportPage(QStringLiteral("sellerRatingsScreen"), SellerReportPageDeps{deps.http}, parent),
      m_time(deps.time ? deps.time : &TimeSource::system()) {
  addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  // Left to the end of this constructor: virtual calls made while the base is still being
  // constructed do not reach the overrides of this class.
  finishSetup();
}

SellerRatingsScreen::~SellerRatingsScreen() = default;

DashboardPage::Options SellerRatingsScreen::pageOptions() {
  DashboardPage::Options options;
  options.title = text("Ratings", "التقييمات");
  QPointer<SellerRatingsScreen> self(this);
  // Hands back the reload as a task instead of detaching it, so whoever awaits it learns when the
  // reload has ended.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  auto* saved = new QPushButton(iconFor(QStringLiteral("reply_all"), 18, KivoColor::primary()), text("Saved replies", "الردود المحفوظة"));
  saved->setObjectName(QStringLiteral("sellerRatingsSavedReplies"));
  setRole(saved, KivoRole::tonalButton);
  connect(saved, &QPushButton::clicked, this, [this] {
    // Looked up at the press rather than when the button is built; without a navigator the press
    // does nothing.
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/seller/saved-replies"));
  });
  options.actions = {saved};
  return options;
}

void SellerRatingsScreen::startFirstLoad() { runDetached(refresh()); }

QCoro::Task<void> SellerRatingsScreen::refresh() {
  // Each load takes the next number. If load 6 starts while load 5 is waiting, load 5 finds 6 in
  // the member when it resumes and drops its result or its failure, whichever of the two answers
  // first.
  const int number = ++m_loadNumber;
  setPhase(Phase::loading);
  if (!m_deps.http) co_return;
  SellerPortalRepository repository(*m_deps.http);
  QPointer<SellerRatingsScreen> guard(this);
  std::optional<SellerRatingsPayload> loaded;
  std::exception_ptr failure;
  try {
    QCoro::Task<SellerRatingsPayload> reading = repository.fetchRatings(m_page);
    SellerRatingsPayload read = co_await std::move(reading);
    loaded = std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  // The guard must be tested first, because m_loadNumber is a member and cannot be read once the
  // screen is gone.
  if (!guard || number != m_loadNumber) co_return;
  // Either loaded is set or failure is, never both: an exception skips the assignment to loaded.
  // The stored payload is replaced only on success.
  if (loaded) {
    m_payload = std::move(loaded);
    setPhase(Phase::loaded);
  } else {
    setPhase(Phase::failed, failure);
  }
}

// Pages count from 1, and lower numbers are ignored. There is no upper check here; fillLoaded
// offers a next page only below the last one.
void SellerRatingsScreen::setPage(int page) {
  if (page < 1) return;
  // Stored before refresh, which reads it for its request. It also stays after a failed load, so a
  // retry asks for the same page.
  m_page = page;
  runDetached(refresh());
}

void SellerRatingsScreen::fillFailed(QVBoxLayout* column, QWidget* body) {
  addFailedState(column, body, failureText(text("Could not load ratings.", "تعذر تحميل التقييمات.")),
                 [this] { runDetached(refresh()); });
}

// Reads m_payload without a check, so it may run only after a load has succeeded. The same holds
// for buildDistribution and fillLoaded.
QWidget* SellerRatingsScreen::buildSummary(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerRatingsSummary"), column);
  QWidget* content = card->content();
  column->addWidget(ratingsLabel(text("Summary", "الملخص"), content, QStringLiteral("sellerRatingsSummaryTitle"), KivoRole::strongText, 800));
  auto* row = new QHBoxLayout;
  // Adds one column to the row: value, icon and caption. Equal stretch shares the width between
  // the columns, and the caption's object name is the value's name with "Caption" added.
  const auto figure = [&](const QString& value, const QString& icon, const QString& caption, const QString& name) {
    auto* box = new QVBoxLayout;
    box->setSpacing(4);
    box->addWidget(ratingsLabel(value, content, name, KivoRole::strongText, 900, 28), 0, Qt::AlignHCenter);
    box->addWidget(new KivoIconLabel(icon, 20, KivoColor::primary(), content), 0, Qt::AlignHCenter);
    box->addWidget(ratingsLabel(caption, content, name + QStringLiteral("Caption"), KivoRole::mutedText), 0, Qt::AlignHCenter);
    row->addLayout(box, 1);
  };
  figure(formatFixedDecimals(m_payload->avg, 1), QStringLiteral("star"), text("Average", "المتوسط"), QStringLiteral("sellerRatingsAverage"));
  figure(QString::number(m_payload->total), QStringLiteral("people"), text("Total", "الإجمالي"), QStringLiteral("sellerRatingsTotal"));
  column->addLayout(row);
  return card;
}

QWidget* SellerRatingsScreen::buildDistribution(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerRatingsDistribution"), column);
  QWidget* content = card->content();
  for (const SellerRatingBucket& bucket : m_payload->distribution) {
    // The one clamped number feeds both the bar and the text, so they agree. QProgressBar ignores
    // a value outside its range, so an unclamped 104 would leave the bar unfilled beside its text.
    const std::int64_t percent = sellerRatingPercent(bucket.percent);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(ratingsLabel(sellerRatingBucketLabel(bucket.label), content, QStringLiteral("sellerRatingBucketLabel"),
                                 KivoRole::strongText, 700));
    line->addWidget(new KivoIconLabel(QStringLiteral("star"), 16, KivoColor::primary(), content));
    auto* bar = new QProgressBar(content);
    bar->setObjectName(QStringLiteral("sellerRatingBucketBar"));
    bar->setRange(0, 100);
    bar->setValue(int(percent));
    bar->setTextVisible(false);
    bar->setFixedHeight(10);
    line->addWidget(bar, 1);
    auto* value = ratingsLabel(QString::number(percent) + QLatin1Char('%'), content, QStringLiteral("sellerRatingBucketPercent"),
                               KivoRole::mutedText, 700);
    // A shared minimum width keeps the bars ending at the same place for short texts such as "5%"
    // and longer ones such as "100%".
    value->setMinimumWidth(44);
    value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    line->addWidget(value);
    column->addLayout(line);
  }
  return card;
}

// The handlers capture the review by value, because the payload it comes from is replaced by the
// next load. A press on the card or on View opens the dialog, while Reply goes straight to the
// prompt.
QWidget* SellerRatingsScreen::buildReview(const SellerReviewItem& review, QWidget* parent) {
  QPointer<SellerRatingsScreen> self(this);
  auto* card = new SellerReviewCard([self, review] {
    if (self) runDetached(self->openReview(review));
  }, parent);
  card->setObjectName(QStringLiteral("sellerReviewCard"));
  QWidget* content = card->content();
  auto* column = new QVBoxLayout(content);
  // The card already pads its content by 16 on each side, so the layout adds nothing.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  const bool replied = sellerReviewReplied(review);
  // In each pair the first colour is for the light theme and the second for the dark one. The pale
  // fill of the light badge returns as the text colour of the dark badge, for both green and red.
  const KivoColor green = KivoColor::byBrightness(KivoColor::fixed(QColor(0xDC, 0xFC, 0xE7)), KivoColor::fixed(QColor(0x16, 0x65, 0x34)));
  const KivoColor greenText = KivoColor::byBrightness(KivoColor::fixed(QColor(0x14, 0x53, 0x2D)), KivoColor::fixed(QColor(0xDC, 0xFC, 0xE7)));
  const KivoColor red = KivoColor::byBrightness(KivoColor::fixed(QColor(0xFE, 0xE2, 0xE2)), KivoColor::fixed(QColor(0x99, 0x1B, 0x1B)));
  const KivoColor redText = KivoColor::byBrightness(KivoColor::fixed(QColor(0x7F, 0x1D, 0x1D)), KivoColor::fixed(QColor(0xFE, 0xE2, 0xE2)));
  QLabel* badge = replied ? statusBadge(green, greenText, text("Replied", "تم الرد"), content)
                          : statusBadge(red, redText, text("Needs reply", "بانتظار الرد"), content);
  badge->setObjectName(QStringLiteral("sellerReviewBadge"));
  header->addWidget(badge, 0, Qt::AlignVCenter);
  auto* name = new ClampedTextLabel(review.customer, 1, content);
  name->setObjectName(QStringLiteral("sellerReviewCustomer"));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  header->addWidget(name, 1);
  if (!review.orderId.trimmed().isEmpty()) {
    header->addWidget(ratingsLabel(review.orderId, content, QStringLiteral("sellerReviewOrder"), KivoRole::mutedText, 400, 12));
  }
  column->addLayout(header);
  auto* starsRow = new QHBoxLayout;
  starsRow->setSpacing(8);
  starsRow->addWidget(ratingStars(review.rating, content));
  auto* time = new ClampedTextLabel(latinRun(review.time), 1, content);
  time->setObjectName(QStringLiteral("sellerReviewTime"));
  setRole(time, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  starsRow->addWidget(time, 1);
  column->addLayout(starsRow);
  // A rating left without words still gets its line, as a dash. Longer comments are cut to three
  // lines here and shown whole in openReview.
  auto* comment = new ClampedTextLabel(review.comment.isEmpty() ? QStringLiteral("—") : review.comment, 3, content);
  comment->setObjectName(QStringLiteral("sellerReviewComment"));
  setRole(comment, KivoRole::bodyText);
  column->addWidget(comment);
  // The reply can be dereferenced below because replied is true only when it holds non-blank text.
  if (replied) {
    auto* answer = new ClampedTextLabel(text("Reply: ", "الرد: ") + dataRun(*review.reply), 3, content);
    answer->setObjectName(QStringLiteral("sellerReviewReply"));
    setRole(answer, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
    column->addWidget(answer);
  }
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  auto* replyButton = sellerActionButton(text("Reply", "رد"), QStringLiteral("reply"), true, content, QStringLiteral("sellerReviewReplyButton"));
  connect(replyButton, &QPushButton::clicked, this, [self, review] {
    if (self) runDetached(self->reply(review));
  });
  auto* view = sellerActionButton(text("View", "عرض"), QStringLiteral("visibility"), false, content, QStringLiteral("sellerReviewView"));
  connect(view, &QPushButton::clicked, this, [self, review] {
    if (self) runDetached(self->openReview(review));
  });
  buttons->addWidget(replyButton);
  buttons->addWidget(view);
  buttons->addStretch(1);
  column->addLayout(buttons);
  return card;
}

void SellerRatingsScreen::fillLoaded(QVBoxLayout* column, QWidget* body) {
  column->addWidget(buildSummary(body));
  column->addWidget(buildDistribution(body));
  // An empty page still gets the summary above and the pagination bar below, so a seller who lands
  // on an empty later page can go back.
  if (m_payload->reviews.empty()) {
    column->addWidget(sellerSectionEmptyCard(text("No results.", "لا توجد نتائج."), text("Ratings", "التقييمات"), 40, body));
  } else {
    auto* reviews = new QWidget(body);
    auto* list = new QVBoxLayout(reviews);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(10);
    for (const SellerReviewItem& review : m_payload->reviews) list->addWidget(buildReview(review, reviews));
    column->addWidget(reviews);
  }
  // The bar follows the page numbers in the response, not m_page, so it describes the reviews
  // actually shown.
  const ApiPagination& paging = m_payload->pagination;
  SellerPaginationOptions options;
  options.currentPage = int(paging.currentPage);
  options.pageCount = int(paging.lastPage);
  QPointer<SellerRatingsScreen> self(this);
  // A callback is set only where there is a page to go to. On page 1 of 3 there is just onNext,
  // leading to 2; on page 3 of 3 just onPrev, also leading to 2.
  if (paging.currentPage >= 2) {
    // The number is copied into the handler because paging refers into m_payload, which the next
    // load replaces.
    options.onPrev = [self, page = int(paging.currentPage)] {
      if (self) self->setPage(page - 1);
    };
  }
  if (paging.currentPage < paging.lastPage) {
    options.onNext = [self, page = int(paging.currentPage)] {
      if (self) self->setPage(page + 1);
    };
  }
  column->addWidget(new SellerPaginationBar(std::move(options), body));
}

// Takes the review by value so that the coroutine owns a copy. The dialog can stay open across a
// reload that destroys the list the review came from.
QCoro::Task<void> SellerRatingsScreen::openReview(SellerReviewItem review) {
  auto* dialog = new KivoDialog(this);
  dialog->setObjectName(QStringLiteral("sellerReviewDialog"));
  dialog->setCardWidth(280, 460);
  const QString title = review.customer + QStringLiteral(" (") + QString::number(review.rating) + QStringLiteral("/5)");
  dialog->setWindowTitle(title);
  auto* column = new QVBoxLayout(dialog);
  column->setSpacing(8);
  addKivoDialogHeading(column, title, dialog, QStringLiteral("sellerReviewDialogTitle"));
  const auto line = [&](const QString& label, const QString& value, const char* name) {
    auto* shownLine = ratingsLabel(label + value, dialog, QLatin1String(name));
    shownLine->setWordWrap(true);
    column->addWidget(shownLine);
  };
  if (!review.orderId.isEmpty()) line(text("Order: ", "الطلب: "), review.orderId, "sellerReviewDialogOrder");
  // What the customer and the store wrote keeps its own order after the caption.
  line(text("Comment: ", "التعليق: "), review.comment.isEmpty() ? QStringLiteral("—") : dataRun(review.comment), "sellerReviewDialogComment");
  line(text("Reply: ", "الرد: "), review.reply && !review.reply->isEmpty() ? dataRun(*review.reply) : QStringLiteral("—"),
       "sellerReviewDialogReply");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* close = new QPushButton(text("Close", "إغلاق"), dialog);
  close->setObjectName(QStringLiteral("sellerReviewDialogClose"));
  // Buttons in a QDialog are auto-default, so a focused Close would take the Enter key; with this
  // off, Enter stays with the default Reply button.
  close->setAutoDefault(false);
  setRole(close, KivoRole::textButton);
  auto* replyButton = new QPushButton(text("Reply", "رد"), dialog);
  replyButton->setObjectName(QStringLiteral("sellerReviewDialogReplyButton"));
  replyButton->setDefault(true);
  connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  connect(replyButton, &QPushButton::clicked, dialog, &QDialog::accept);
  buttons->addWidget(close);
  buttons->addWidget(replyButton);
  column->addLayout(buttons);
  QPointer<SellerRatingsScreen> guard(this);
  const int result = co_await openKivoDialog(dialog);
  // Only the Reply button accepts the dialog. Close and the Escape key reject it, and the review
  // is then left as it was.
  if (!guard || result != QDialog::Accepted) co_return;
  co_await reply(std::move(review));
}

QCoro::Task<void> SellerRatingsScreen::reply(SellerReviewItem review) {
  KivoPromptOptions options;
  options.title = text("Reply to review", "الرد على المراجعة");
  options.hint = text("Type your reply", "اكتب ردك");
  // An earlier reply is put in the field, so answering again starts from the text already sent;
  // without one the field is empty.
  options.initialValue = review.reply.value_or(QString());
  options.maxLines = 3;
  options.confirmLabel = text("Send", "إرسال");
  QPointer<SellerRatingsScreen> guard(this);
  const std::optional<QString> typed = co_await kivoPromptText(this, std::move(options));
  // No typed value, an empty one or a missing client each end here, before a request is made.
  if (!guard || !typed || typed->isEmpty() || !m_deps.http) co_return;
  SellerPortalRepository repository(*m_deps.http);
  std::exception_ptr failure;
  try {
    QCoro::Task<void> sending = repository.replyToSellerReview(review.id, *typed);
    co_await std::move(sending);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // A failure is told on the page without a reload, since the shown data has not changed.
  if (failure) {
    showPlainSnackBar(this, formatSellerError(failure, arabic()), std::chrono::seconds(3), *m_time);
    co_return;
  }
  showPlainSnackBar(this, text("Reply sent.", "تم إرسال الرد."), std::chrono::seconds(3), *m_time);
  // The badge and the reply line are drawn from the payload, so they change only with this reload.
  // It is detached, and reply() ends without waiting for it.
  runDetached(refresh());
}

// ---- Saved replies ---------------------------------------------------------------------------

SellerSavedRepliesScreen::SellerSavedRepliesScreen(SellerReportPageDeps deps, QWidget* parent)
    : SellerReportPage(QStringLiteral("sellerSavedRepliesScreen"), deps, parent) {
  addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  finishSetup();
}

SellerSavedRepliesScreen::~SellerSavedRepliesScreen() = default;

DashboardPage::Options SellerSavedRepliesScreen::pageOptions() {
  DashboardPage::Options options;
  options.title = text("Saved replies", "الردود المحفوظة");
  auto* add = new QPushButton(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimaryFill()), text("Add", "إضافة"));
  add->setObjectName(QStringLiteral("sellerSavedRepliesAdd"));
  // No item means a new reply: the same dialog opens with empty fields.
  connect(add, &QPushButton::clicked, this, [this] { runDetached(edit(std::nullopt)); });
  options.actions = {add};
  return options;
}

void SellerSavedRepliesScreen::startFirstLoad() { runDetached(refresh()); }

QCoro::Task<void> SellerSavedRepliesScreen::refresh() {
  // The same numbering as on the ratings page. A save and a delete each start a reload, and only
  // the latest one may fill the list.
  const int number = ++m_loadNumber;
  setPhase(Phase::loading);
  if (!m_deps.http) co_return;
  SellerPortalRepository repository(*m_deps.http);
  QPointer<SellerSavedRepliesScreen> guard(this);
  std::optional<std::vector<SellerSavedReplyItem>> loaded;
  std::exception_ptr failure;
  try {
    QCoro::Task<std::vector<SellerSavedReplyItem>> reading = repository.fetchSavedReplies();
    std::vector<SellerSavedReplyItem> read = co_await std::move(reading);
    loaded = std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard || number != m_loadNumber) co_return;
  if (loaded) {
    // Replaced only on success, so a failed reload leaves the earlier list in the member.
    m_replies = std::move(*loaded);
    setPhase(Phase::loaded);
  } else {
    setPhase(Phase::failed, failure);
  }
}

void SellerSavedRepliesScreen::fillLoaded(QVBoxLayout* column, QWidget* body) {
  if (m_replies.empty()) {
    column->addWidget(sellerSectionEmptyCard(text("Add reusable replies for ratings and notes.", "أضف ردودًا جاهزة لاستخدامها في التقييمات والملاحظات."),
                                             text("Saved replies", "الردود المحفوظة"), 40, body));
    // With nothing saved, the hint card is the whole content of the page.
    return;
  }
  QPointer<SellerSavedRepliesScreen> self(this);
  for (const SellerSavedReplyItem& reply : m_replies) {
    QVBoxLayout* inner = nullptr;
    GlassCard* card = sellerCard(body, QStringLiteral("sellerSavedReplyCard"), inner);
    QWidget* content = card->content();
    auto* row = new QHBoxLayout;
    QLabel* title = ratingsLabel(reply.title, content, QStringLiteral("sellerSavedReplyTitle"), KivoRole::strongText, 800);
    followReadingDirection(title);
    row->addWidget(title, 1);
    // Builds an icon button into the row of the current card. The button has no text, so the tip
    // is also its accessible name, which a screen reader can announce.
    const auto iconButton = [&](const char* icon, const char* name, const QString& tip) {
      auto* button = new QPushButton(iconFor(QLatin1String(icon), 20, KivoColor::primary()), QString(), content);
      button->setObjectName(QLatin1String(name));
      button->setToolTip(tip);
      button->setAccessibleName(tip);
      button->setAutoDefault(false);
      setRole(button, KivoRole::textButton);
      row->addWidget(button);
      return button;
    };
    QPushButton* editButton = iconButton("edit", "sellerSavedReplyEdit", text("Edit", "تعديل"));
    QPushButton* deleteButton = iconButton("delete", "sellerSavedReplyDelete", text("Delete", "حذف"));
    // The handler keeps its own copy of the reply, since refresh replaces m_replies and would
    // leave a reference dangling.
    connect(editButton, &QPushButton::clicked, this, [self, reply] {
      if (self) runDetached(self->edit(reply));
    });
    connect(deleteButton, &QPushButton::clicked, this, [self, reply] {
      if (self) runDetached(self->remove(reply));
    });
    inner->addLayout(row);
    auto* bodyText = ratingsLabel(reply.body, content, QStringLiteral("sellerSavedReplyBody"));
    bodyText->setWordWrap(true);
    inner->addWidget(bodyText);
    column->addWidget(card);
  }
}

// One dialog serves both adding and editing: an absent reply gives empty fields and the title for
// a new one, a present reply fills them.
QCoro::Task<void> SellerSavedRepliesScreen::edit(std::optional<SellerSavedReplyItem> reply) {
  auto* dialog = new KivoDialog(this);
  dialog->setObjectName(QStringLiteral("sellerSavedReplyDialog"));
  dialog->setCardWidth(420, 420);
  const QString title = reply ? text("Edit reply", "تعديل الرد") : text("New saved reply", "رد محفوظ جديد");
  dialog->setWindowTitle(title);
  auto* column = new QVBoxLayout(dialog);
  column->setSpacing(8);
  addKivoDialogHeading(column, title, dialog, QStringLiteral("sellerSavedReplyDialogTitle"));
  column->addWidget(ratingsLabel(text("Title", "العنوان"), dialog, QStringLiteral("sellerSavedReplyTitleCaption"), KivoRole::mutedText, 700));
  auto* titleField = new QLineEdit(reply ? reply->title : QString(), dialog);
  titleField->setObjectName(QStringLiteral("sellerSavedReplyTitleField"));
  titleField->setAccessibleName(text("Title", "العنوان"));
  column->addWidget(titleField);
  column->addWidget(ratingsLabel(text("Reply body", "النص"), dialog, QStringLiteral("sellerSavedReplyBodyCaption"), KivoRole::mutedText, 700));
  auto* bodyField = new QPlainTextEdit(reply ? reply->body : QString(), dialog);
  bodyField->setObjectName(QStringLiteral("sellerSavedReplyBodyField"));
  bodyField->setAccessibleName(text("Reply body", "النص"));
  // By default Tab types a tab character in this field; here it moves on to the buttons, so the
  // dialog can be worked from the keyboard.
  bodyField->setTabChangesFocus(true);
  // Room for five lines plus 16 pixels for the surroundings: a line spacing of 18 gives 5 * 18 +
  // 16 = 106.
  bodyField->setFixedHeight(bodyField->fontMetrics().lineSpacing() * 5 + 16);
  column->addWidget(bodyField);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(text("Cancel", "إلغاء"), dialog);
  cancel->setObjectName(QStringLiteral("sellerSavedReplyCancel"));
  cancel->setAutoDefault(false);
  setRole(cancel, KivoRole::textButton);
  auto* save = new QPushButton(text("Save", "حفظ"), dialog);
  save->setObjectName(QStringLiteral("sellerSavedReplySave"));
  save->setDefault(true);
  // Cancel closes the dialog directly. Save is not tied to accept, because saveReply closes the
  // dialog only once the service has taken the reply.
  connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  column->addLayout(buttons);
  // A refusal is told over the dialog, which stays open with what was typed.
  setSnackBarFloor(dialog, save);
  QPointer<SellerSavedRepliesScreen> guard(this);
  QPointer<QDialog> alive(dialog);
  // The id decides in saveReply between an update and a new entry, so it has to stay empty for a
  // new reply.
  const std::optional<QString> id = reply ? std::optional<QString>(reply->id) : std::nullopt;
  // The fields and the button are captured as plain pointers. They are children of the dialog, and
  // the dialog is also the context of the connection, so the handler is disconnected when they go.
  connect(save, &QPushButton::clicked, dialog, [guard, alive, id, titleField, bodyField, save] {
    if (!guard || !alive || !save->isEnabled()) return;
    // Both texts are read at the press and trimmed, so "  Thanks " is sent as "Thanks".
    runDetached(guard->saveReply(alive, id, titleField->text().trimmed(), bodyField->toPlainText().trimmed()));
  });
  titleField->setFocus();
  co_await openKivoDialog(dialog);
}

// Runs apart from edit(), which is waiting for the dialog to close. The dialog may be closed while
// the request is under way, so it is held by a QPointer and tested at each use.
QCoro::Task<void> SellerSavedRepliesScreen::saveReply(QPointer<QDialog> dialog, std::optional<QString> id, QString title,
                                                      QString body) {
  if (!m_deps.http) co_return;
  QPointer<SellerSavedRepliesScreen> guard(this);
  // Found by the object name given in edit(); the two strings must stay the same, or the button
  // would not be disabled during the request.
  QPointer<QPushButton> save = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("sellerSavedReplySave")) : nullptr;
  if (save) save->setEnabled(false);  // one press, one request
  // Read before the await, so an error is worded in the language in use when the reply was sent.
  const bool arabicText = arabic();
  SellerPortalRepository repository(*m_deps.http);
  std::exception_ptr failure;
  try {
    if (id) {
      QCoro::Task<SellerSavedReplyItem> sending = repository.updateSavedReply(*id, title, body);
      co_await std::move(sending);
    } else {
      QCoro::Task<SellerSavedReplyItem> sending = repository.createSavedReply(title, body);
      co_await std::move(sending);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Enabled again on both outcomes; after a failure the dialog is still open and the seller can
  // press Save once more.
  if (save) save->setEnabled(true);
  if (failure) {
    // An error appears over the dialog while it exists and over the page otherwise. The cast is
    // needed because the two pointer types have no common type for the conditional.
    QWidget* context = dialog ? static_cast<QWidget*>(dialog.data()) : this;
    showPlainSnackBar(context, formatSellerError(failure, arabicText), std::chrono::seconds(3));
    co_return;
  }
  // Accepting ends the await in edit(). The list is then read anew, which also shows the entry as
  // the service stored it.
  if (dialog) dialog->accept();
  co_await refresh();
}

QCoro::Task<void> SellerSavedRepliesScreen::remove(SellerSavedReplyItem reply) {
  if (!m_deps.http) co_return;
  SellerPortalRepository repository(*m_deps.http);
  QPointer<SellerSavedRepliesScreen> guard(this);
  bool removed = false;
  try {
    QCoro::Task<void> sending = repository.deleteSavedReply(reply.id);
    co_await std::move(sending);
    // Reached only when the request ended without an exception, so a failed delete leaves the list
    // as it is and starts no reload.
    removed = true;
  } catch (...) {
  }
  if (guard && removed) co_await refresh();
}

}  // namespace kivo
