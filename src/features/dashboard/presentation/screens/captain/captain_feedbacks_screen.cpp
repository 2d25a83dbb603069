/*
 * Builds a Qt page that loads a captain's ratings from the server and draws them as a score panel,
 * star bars, filter chips and review cards. The page holds its state in a few members: the last
 * good answer, the error, the loading flag and the chosen star. loadFeedbacks changes that state
 * and then calls render, which throws nothing away from the state but builds a whole new body from
 * it. The widgets are never updated in place, so a change of state shows only after render. Loads
 * may overlap, and a running number lets only the newest one write its result. The page frame is
 * built before the body, at the start and again when the language changes.
 */
#include "features/dashboard/presentation/screens/captain/captain_feedbacks_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/captain/captain_account_rules.h"
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

using namespace captain;

// One star value's bar: a rounded track filled to `fraction` from the reading start.
class CaptainFeedbackBar : public QWidget {
public:
  CaptainFeedbackBar(double fraction, const KivoColor& color, QWidget* parent) : QWidget(parent), m_fraction(fraction), m_color(color) {
    // The corner radius of 4 used in paintEvent is half of this height, which gives the bar fully
    // round ends; change both together.
    setFixedHeight(8);
    setMinimumWidth(60);
    // Makes the value readable through QObject::property, since this class is declared only in
    // this source file.
    setProperty("fraction", fraction);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The theme is looked up on each paint, so a repaint is enough to pick up other colours.
    const KivoTheme theme = themeFor(this);
    painter.setBrush(withAlpha(KivoColor::divider().resolve(theme), 0.6));
    const QRectF track = QRectF(rect());
    painter.drawRoundedRect(track, 4, 4);
    if (m_fraction <= 0) return;
    QRectF fill = track;
    // With a track 200 wide and a fraction of 0.25 the fill is 50 wide. Left to right it covers 0
    // to 50; right to left moveRight shifts it to 150 to 200 without changing its width.
    fill.setWidth(track.width() * m_fraction);
    if (layoutDirection() == Qt::RightToLeft) fill.moveRight(track.right());
    painter.setBrush(m_color.resolve(theme));
    painter.drawRoundedRect(fill, 4, 4);
  }

private:
  double m_fraction;
  KivoColor m_color;
};

namespace {

// QColor ignores the alpha bits of a plain RGB number, so these six-digit values come out fully
// opaque.
const KivoColor kFeedbackAmber = KivoColor::fixed(QColor(0xFFA000));
const KivoColor kFeedbackOrange = KivoColor::fixed(QColor(0xEF6C00));
const KivoColor kFeedbackRed = KivoColor::fixed(QColor(0xD32F2F));
const KivoColor kFeedbackGreen = KivoColor::fixed(QColor(0x2E7D32));
const KivoColor kFeedbackGold = KivoColor::fixed(QColor(0xD4AF37));

}  // namespace

CaptainFeedbacksScreen::CaptainFeedbacksScreen(CaptainScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(withDefaults(std::move(deps))), m_host(this) {
  setObjectName(QStringLiteral("captainFeedbacksScreen"));
  buildFrame();
  render();
  // The coroutine runs at once up to its first wait, so the request is started from here and the
  // answer is handled later from the event loop.
  runDetached(loadFeedbacks());
}

CaptainFeedbacksScreen::~CaptainFeedbacksScreen() = default;

bool CaptainFeedbacksScreen::arabic() const { return prefersArabic(this); }

// The language is picked at the time of the call. A label keeps its wording until it is built
// again, which is why changeEvent rebuilds the page.
QString CaptainFeedbacksScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// Turns the chip value into the request value: 0, the "all" chip, becomes no star, and 4 stays 4.
std::optional<int> CaptainFeedbacksScreen::currentStar() const {
  return m_starFilter >= 1 ? std::optional<int>(m_starFilter) : std::nullopt;
}

// Both refresh callbacks ask for currentStar() when they run, not when the frame is built, so a
// refresh keeps the filter chosen by then. The first starts the load and forgets it; the second
// returns a task that ends with the load, so its caller can wait for it. That one holds a QPointer
// because it may be called after the screen is gone.
void CaptainFeedbacksScreen::buildFrame() {
  QPointer<CaptainFeedbacksScreen> self(this);
  m_host.frame(captainPageOptions(text("Captain Ratings Archive", "أرشيف تقييمات الكابتن"),
                                  text("Passenger feedback, star distribution & satisfaction metrics",
                                       "آراء الركاب ومؤشر الجودة ومستوى رضا العملاء"),
                                  text("Refresh", "تحديث"), QStringLiteral("captainFeedbacksRefresh"), this,
                                  [this] { runDetached(loadFeedbacks(currentStar())); },
                                  [self]() -> QCoro::Task<void> {
                                    if (self) co_await self->loadFeedbacks(self->currentStar());
                                  }));
  // Remembers the language the frame was built in, for the comparison in changeEvent.
  m_frameArabic = arabic();
}

void CaptainFeedbacksScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A locale change within the same language needs no new text and is skipped. Otherwise the frame
  // is built first and the body after it, as in the constructor, from the answer already held and
  // without a new request.
  if (event->type() == QEvent::LocaleChange && arabic() != m_frameArabic) {
    buildFrame();
    render();
  }
}

QCoro::Task<void> CaptainFeedbacksScreen::loadFeedbacks(std::optional<int> star) {
  if (star && *star < 1) star.reset();
  // Each call takes the next number. If load 1 is waiting when a chip starts load 2, the answer to
  // load 1 finds 1 against 2 and is dropped, whichever arrives first.
  const quint64 number = ++m_loadNumber;
  m_loading = true;
  // Shows the loading state before the wait. With an earlier answer in hand buildBody keeps that
  // content on screen instead of the spinner.
  render();
  // The screen can be destroyed while the request is out, and `this` would then dangle; the
  // QPointer turns null instead.
  QPointer<CaptainFeedbacksScreen> self(this);
  auto reading = sendCaptainRequest(m_deps.http, [star](RidesRepository& rides) { return rides.fetchCaptainFeedbacks(star); });
  CaptainReply answer = co_await std::move(reading);
  // The null test must come first, because m_loadNumber is read through `this`. An outdated load
  // also leaves m_loading alone, as the newer load is still running and will clear it.
  if (!self || number != m_loadNumber) co_return;
  m_loading = false;
  if (answer) {
    m_feedbacks = std::move(answer.reply);
    m_error.reset();
  } else {
    // A failure leaves m_feedbacks as it was, so content loaded earlier is not lost.
    m_error = failureText(answer.failure);
  }
  render();
}

void CaptainFeedbacksScreen::onFilterChanged(int star) {
  // Set before render so that the new chips are built with the right one selected.
  m_starFilter = star;
  render();
  runDetached(loadFeedbacks(star >= 1 ? std::optional<int>(star) : std::nullopt));
}

// Replaces the whole body, so pointers to widgets of the old body must not be kept across this
// call. The signal goes out after the new body has been handed to the host.
void CaptainFeedbacksScreen::render() {
  m_host.setBody(buildBody(m_host.bodyParent()));
  emit rebuilt();
}

QWidget* CaptainFeedbacksScreen::buildBody(QWidget* parent) {
  // The spinner is for the time before any answer has arrived; later loads run behind the existing
  // content.
  if (m_loading && !m_feedbacks) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("captainFeedbacksLoading"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 80, 0, 80);
    column->addWidget(new KivoSpinner(34, 3, KivoColor::primary(), holder), 0, Qt::AlignCenter);
    return holder;
  }
  // An error takes over the page only when there is no answer to show. After one good load, a
  // failed refresh still ends in buildContent.
  if (!m_error || m_feedbacks) return buildContent(parent);
  return buildErrorView(parent);
}

QWidget* CaptainFeedbacksScreen::buildContent(QWidget* parent) {
  // An empty object stands in for a missing answer, so the helpers below have a value to read in
  // either case.
  const Json answer = m_feedbacks.value_or(Json::object());
  const FeedbackSummary summary = feedbackSummary(answer);
  const QList<Json> reviews = feedbackReviews(answer);
  auto* content = new QWidget(parent);
  content->setObjectName(QStringLiteral("captainFeedbacksContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  auto* panel = new QFrame(content);
  panel->setObjectName(QStringLiteral("captainFeedbacksScore"));
  setRole(panel, KivoRole::card);
  QWidget* score = buildHeroRatingScore(summary.average, summary.total, summary.positive, panel);
  QWidget* bars = buildStarBreakdownBars(summary.counts, summary.total, panel);
  // The layout is chosen while the body is built: stacked on a narrow screen, otherwise side by
  // side with the score and bars sharing the free width about 4 to 6.
  if (isNarrow(this)) {
    auto* stack = new QVBoxLayout(panel);
    stack->setContentsMargins(18, 18, 18, 18);
    stack->setSpacing(14);
    stack->addWidget(score);
    stack->addWidget(captainDivider(panel));
    stack->addWidget(bars);
  } else {
    auto* side = new QHBoxLayout(panel);
    side->setContentsMargins(18, 18, 18, 18);
    side->setSpacing(18);
    side->addWidget(score, 4);
    auto* line = new QFrame(panel);
    line->setFixedWidth(1);
    setRole(line, KivoRole::divider, KivoColor::divider());
    side->addWidget(line);
    side->addWidget(bars, 6);
  }
  column->addWidget(panel);

  auto* chips = new QWidget(content);
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 2, 0, 2);
  chipRow->setSpacing(8);
  // Star 0 marks the "all" chip, matching the initial m_starFilter, so it starts out selected.
  chipRow->addWidget(buildFilterChip(text("All (", "جميع التقييمات (") + QString::number(summary.total) + QLatin1Char(')'), 0, chips));
  for (int star = 5; star >= 1; --star) chipRow->addWidget(buildFilterChip(feedbackStarLabel(star), star, chips));
  chipRow->addStretch(1);
  auto* chipScroll = new QScrollArea(content);
  chipScroll->setObjectName(QStringLiteral("captainFeedbackFilters"));
  chipScroll->setFrameShape(QFrame::NoFrame);
  // Lets the chip row grow to the width of the view; the stretch at its end then keeps the chips
  // together at the reading start. When they need more room, the row scrolls sideways.
  chipScroll->setWidgetResizable(true);
  chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipScroll->viewport()->setAutoFillBackground(false);
  chipScroll->setWidget(chips);
  // Vertical scrolling is off, so the area must be tall enough for the row. The size hint is read
  // only now because it depends on the chips already added.
  chipScroll->setFixedHeight(chips->sizeHint().height() + 14);
  column->addWidget(chipScroll);

  if (reviews.isEmpty()) {
    auto* empty = new QWidget(content);
    empty->setObjectName(QStringLiteral("captainFeedbacksEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(0, 40, 0, 40);
    emptyColumn->setSpacing(10);
    emptyColumn->addWidget(new KivoIconLabel(QStringLiteral("star_border"), 60, KivoColor::mutedText(), empty), 0, Qt::AlignHCenter);
    QLabel* note = captainLabel(text("No reviews found for this filter", "لا توجد تقييمات مطابقة لهذا الفلتر"), KivoRole::mutedText, empty);
    note->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(note);
    column->addWidget(empty);
  }
  for (const Json& review : reviews) column->addWidget(buildReviewCard(review, content));
  column->addStretch(1);
  return content;
}

QWidget* CaptainFeedbacksScreen::buildHeroRatingScore(double average, std::int64_t total, std::int64_t positive, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* scoreRow = new QHBoxLayout;
  scoreRow->setSpacing(6);
  auto* value = new QLabel(formatFixedDecimals(average, 1), block);
  value->setObjectName(QStringLiteral("captainFeedbacksAverage"));
  setLook(value, {.role = KivoRole::tintedText, .tint = kFeedbackAmber, .shape = KivoShape{.weight = 900, .pixelSize = 44}});
  scoreRow->addStretch(1);
  scoreRow->addWidget(value, 0, Qt::AlignBottom);
  scoreRow->addWidget(captainLabel(QStringLiteral("/ 5.0"), KivoRole::mutedText, block, 700, 16), 0, Qt::AlignBottom);
  scoreRow->addStretch(1);
  column->addLayout(scoreRow);
  column->addWidget(buildStarRatingBar(average, 22, block), 0, Qt::AlignHCenter);
  // The sentence is assembled per language, because the number stands in the middle of the words.
  QLabel* based = captainLabel(arabic() ? QStringLiteral("بناءً على ") + QString::number(total) + QStringLiteral(" تقييم من الركاب")
                                        : QStringLiteral("Based on ") + QString::number(total) + QStringLiteral(" passenger reviews"),
                               KivoRole::mutedText, block);
  based->setObjectName(QStringLiteral("captainFeedbacksBasedOn"));
  based->setAlignment(Qt::AlignCenter);
  column->addWidget(based);
  // `positive` is shown as a percentage and not as a number of reviews: 87 reads "87% positive
  // feedback".
  auto* pill = new QLabel(QString::number(positive) + text("% positive feedback", "% تقييم إيجابي ممتاز"), block);
  pill->setObjectName(QStringLiteral("captainFeedbacksPositive"));
  setLook(pill, {.role = KivoRole::pill, .tint = kFeedbackGreen, .shape = KivoShape{.weight = 800, .pixelSize = 12}});
  column->addWidget(pill, 0, Qt::AlignHCenter);
  return block;
}

QWidget* CaptainFeedbacksScreen::buildStarBreakdownBars(const std::array<std::int64_t, 5>& counts, std::int64_t total, QWidget* parent) {
  auto* block = new QWidget(parent);
  block->setObjectName(QStringLiteral("captainFeedbacksBars"));
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  const auto barRow = [&](int star) {
    // The array starts at one star, so star 5 reads counts[4] and star 1 reads counts[0]. Stars 5
    // and 4 are drawn amber, 3 orange, 2 and 1 red.
    const std::int64_t count = counts[std::size_t(star - 1)];
    const KivoColor color = star >= 4 ? kFeedbackAmber : star == 3 ? kFeedbackOrange : kFeedbackRed;
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    QLabel* label = captainLabel(feedbackStarLabel(star), KivoRole::bodyText, block, 700);
    label->setWordWrap(false);
    // Each row is its own layout and knows nothing of the others. The shared minimum widths of the
    // label and the count make the bars line up, as long as the texts fit within them.
    label->setMinimumWidth(44);
    row->addWidget(label);
    auto* bar = new CaptainFeedbackBar(feedbackBarFraction(count, total), color, block);
    bar->setObjectName(QStringLiteral("captainFeedbackBar_%1").arg(star));
    row->addWidget(bar, 1);
    QLabel* number = captainLabel(QString::number(count), KivoRole::mutedText, block, 700);
    number->setWordWrap(false);
    number->setMinimumWidth(28);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(number);
    column->addLayout(row);
  };
  for (int star = 5; star >= 1; --star) barRow(star);
  return block;
}

QWidget* CaptainFeedbacksScreen::buildFilterChip(const QString& label, int star, QWidget* parent) {
  const bool selected = m_starFilter == star;
  auto* chip = new QPushButton(label, parent);
  // With autoDefault on, a focused chip also reacts to Enter, not just to Space.
  chip->setAutoDefault(true);
  chip->setObjectName(QStringLiteral("captainFeedbackFilter_%1").arg(star));
  chip->setCheckable(true);
  chip->setChecked(selected);
  chip->setMinimumHeight(34);
  if (selected) {
    setLook(chip, {.role = KivoRole::chip, .tint = kFeedbackGold.at(0.15), .ink = kFeedbackGold, .side = kFeedbackGold.at(0.6),
                   .shape = KivoShape{.weight = 800}});
  } else {
    setLook(chip, {.role = KivoRole::chip, .side = KivoColor::divider(), .shape = KivoShape{.weight = 600}});
  }
  setSelected(chip, selected);
  connect(chip, &QPushButton::clicked, this, [this, chip, selected, star] {
    // A checkable button has already flipped itself when clicked is emitted. This puts the old
    // look back, so a tap on the selected chip does not leave it unchecked; the real change comes
    // with the rebuild.
    chip->setChecked(selected);
    // onFilterChanged rebuilds the body this chip belongs to, so it waits until the click handling
    // of the chip is over. The timer is tied to the screen and does not fire once that is
    // destroyed.
    QTimer::singleShot(0, this, [this, star] { onFilterChanged(star); });
  });
  return chip;
}

QWidget* CaptainFeedbacksScreen::buildReviewCard(const Json& review, QWidget* parent) {
  const bool ar = arabic();
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("captainReviewCard"));
  setRole(card, KivoRole::card);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  header->addWidget(captainIconDisc(QStringLiteral("person"), 20, kFeedbackGold, 38, card));
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  QLabel* name = captainLabel(reviewPassenger(review, ar), KivoRole::strongText, card, 800, std::nullopt, true);
  name->setObjectName(QStringLiteral("captainReviewPassenger"));
  names->addWidget(name);
  const QString time = reviewTime(review);
  if (!time.isEmpty()) {
    QLabel* when = captainLabel(latinRun(time), KivoRole::mutedText, card, std::nullopt, 12);
    when->setObjectName(QStringLiteral("captainReviewTime"));
    // Keeps the time as reviewTime gave it, since the label itself holds the text after latinRun.
    when->setProperty("fullText", time);
    names->addWidget(when);
  }
  header->addLayout(names, 1);
  QWidget* stars = buildStarRatingBar(reviewRating(review), 16, card);
  stars->setObjectName(QStringLiteral("captainReviewStars"));
  header->addWidget(stars, 0, Qt::AlignTop);
  column->addLayout(header);
  const QString comment = jsonText(review, "rating_comment").value_or(QString());
  // A comment made only of spaces gets no box; any other is quoted exactly as received, with its
  // outer spaces.
  if (!comment.trimmed().isEmpty()) {
    auto* box = new QFrame(card);
    box->setObjectName(QStringLiteral("captainReviewCommentBox"));
    setRole(box, KivoRole::softBox, std::nullopt, KivoShape{.radius = 10});
    auto* boxRow = new QVBoxLayout(box);
    boxRow->setContentsMargins(12, 8, 12, 8);
    QLabel* quoted = captainLabel(QStringLiteral("“") + comment + QStringLiteral("”"), KivoRole::bodyText, box);
    quoted->setObjectName(QStringLiteral("captainReviewComment"));
    // Works on a copy of the font the label already has, so that only the slant changes.
    QFont italic = quoted->font();
    italic.setItalic(true);
    quoted->setFont(italic);
    boxRow->addWidget(quoted);
    column->addWidget(box);
  }
  const QString pickup = jsonText(review, "pickup_address").value_or(QString());
  const QString dropoff = jsonText(review, "dropoff_address").value_or(QString());
  // One known address is enough for the route line; the missing one stays blank beside the arrow.
  if (!pickup.isEmpty() || !dropoff.isEmpty()) {
    column->addWidget(captainIconLine(QStringLiteral("route"), KivoColor::mutedText(), pickup + QStringLiteral(" ➔ ") + dropoff, card,
                                      QStringLiteral("captainReviewRoute"), true, KivoRole::mutedText));
  }
  return card;
}

// Shown while no answer has ever arrived. The message is a fixed text; the detail in m_error is
// available through error().
QWidget* CaptainFeedbacksScreen::buildErrorView(QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("captainFeedbacksError"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 60, 0, 60);
  column->setSpacing(12);
  column->addWidget(new KivoIconLabel(QStringLiteral("error_outline"), 56, kFeedbackRed, view), 0, Qt::AlignHCenter);
  QLabel* message = captainLabel(text("Failed to load feedbacks", "تعذر تحميل التقييمات"), KivoRole::strongText, view, 800, 16);
  message->setAlignment(Qt::AlignCenter);
  column->addWidget(message);
  QPushButton* retry = captainButton(text("Retry", "إعادة المحاولة"), QStringLiteral("refresh"), KivoRole::filledButton, std::nullopt,
                                     QStringLiteral("captainFeedbacksRetry"), view);
  connect(retry, &QPushButton::clicked, this, [this] { runDetached(loadFeedbacks()); });
  column->addWidget(retry, 0, Qt::AlignHCenter);
  return view;
}

}  // namespace kivo
