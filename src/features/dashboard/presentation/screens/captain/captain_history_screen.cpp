/*
 * Shows the captain's past rides as a list filtered by tab, with a spinner while they load and a
 * retry face when there is nothing to show after a failure. Control runs in a loop: startLoad
 * begins loadHistory, which changes the load state and calls render, and render puts a whole new
 * body from buildBody into m_host. A tab press changes the active tab and renders again from the
 * rides already held, with no new request. The frame has to be built before the first render,
 * because the body's parent comes from m_host.
 */
#include "features/dashboard/presentation/screens/captain/captain_history_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/captain/captain_account_rules.h"
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

using namespace captain;

namespace {

// Gold marks the selected tab, green and grey tell a completed fare from the others, green and red
// mark pickup and dropoff, and amber tints the rating box. QColor ignores the alpha of a plain RGB
// number, so these are opaque, and paler tints are made with at().
const KivoColor kHistoryGold = KivoColor::fixed(QColor(0xD4AF37));
const KivoColor kHistoryGreen = KivoColor::fixed(QColor(0x2E7D32));
const KivoColor kHistoryGrey = KivoColor::fixed(QColor(0x9E9E9E));
const KivoColor kHistoryRed = KivoColor::fixed(QColor(0xD32F2F));
const KivoColor kHistoryAmber = KivoColor::fixed(QColor(0xFFA000));

}  // namespace

CaptainHistoryScreen::CaptainHistoryScreen(CaptainScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(withDefaults(std::move(deps))), m_host(this) {
  setObjectName(QStringLiteral("captainHistoryScreen"));
  // The frame goes first because render asks m_host for the body's parent. m_loading starts as
  // true, so this first render already shows the spinner.
  buildFrame();
  render();
  startLoad();
}

CaptainHistoryScreen::~CaptainHistoryScreen() = default;

bool CaptainHistoryScreen::arabic() const { return prefersArabic(this); }

// The Arabic literals are UTF-8 bytes, so both texts are decoded with fromUtf8 before pickText
// chooses one. The choice is made at the moment of the call: a label keeps its language until it
// is built again.
QString CaptainHistoryScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

void CaptainHistoryScreen::buildFrame() {
  // The awaitable refresh handed to the frame holds a QPointer, so calling it after the screen is
  // gone does nothing. The button's own callback takes the plain startLoad path instead.
  QPointer<CaptainHistoryScreen> self(this);
  m_host.frame(captainPageOptions(text("Ride History Archive", "سجل وأرشيف المشاوير"),
                                  text("Archive of completed and cancelled trips with fare & feedback details",
                                       "أرشيف الرحلات المنفذة وتفاصيل الأجرة وتقييمات كل مشوار"),
                                  text("Refresh", "تحديث"), QStringLiteral("captainHistoryRefresh"), this, [this] { startLoad(); },
                                  [self]() -> QCoro::Task<void> {
                                    if (self) co_await self->loadHistory();
                                  }));
  // Remembers which language the frame was built in, so that changeEvent can tell a real switch
  // from a repeated event.
  m_frameArabic = arabic();
}

void CaptainHistoryScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A locale change that leaves the choice between Arabic and English as it was needs no rebuild.
  // After a real switch both frame and body are built again, since their texts were fixed when
  // they were made; the held rides and the active tab stay.
  if (event->type() == QEvent::LocaleChange && arabic() != m_frameArabic) {
    buildFrame();
    render();
  }
}

// For callers that cannot await, such as the constructor and the button handlers.
void CaptainHistoryScreen::startLoad() { runDetached(loadHistory()); }

QCoro::Task<void> CaptainHistoryScreen::loadHistory() {
  // Each load takes the next number and keeps it in the coroutine. If load 2 is still waiting when
  // load 3 starts, m_loadNumber is 3, so the answer to 2 is dropped and the spinner stays until 3
  // is done.
  const quint64 number = ++m_loadNumber;
  m_loading = true;
  render();
  // Must be taken before the co_await: the screen can be destroyed while the request is under way,
  // and the coroutine would then resume without it.
  QPointer<CaptainHistoryScreen> self(this);
  auto reading = sendCaptainRequest(m_deps.http, [](RidesRepository& rides) { return rides.fetchCaptainRideHistory(); });
  CaptainReply answer = co_await std::move(reading);
  // self is tested first because m_loadNumber is itself a member and may be read only while the
  // screen exists.
  if (!self || number != m_loadNumber) co_return;
  m_loading = false;
  std::exception_ptr failure = answer.failure;
  if (answer) {
    try {
      // The list is replaced only after historyRides has returned. If it throws, the rides from
      // the previous load stay and the exception is handled below like a failed request.
      m_rides = historyRides(*answer.reply);
      m_error.reset();
    } catch (...) {
      failure = std::current_exception();
    }
  }
  // m_error is cleared by a successful load, not by the start of one, so an old error remains
  // readable through error() while a retry is running.
  if (failure) m_error = failureText(failure);
  render();
}

void CaptainHistoryScreen::render() {
  // Builds everything anew from the members, so a change to m_loading, m_error, m_rides or
  // m_activeTab shows only after a call to this. A load emits rebuilt once for the spinner and,
  // unless it is dropped, again for its result.
  m_host.setBody(buildBody(m_host.bodyParent()));
  emit rebuilt();
}

QWidget* CaptainHistoryScreen::buildBody(QWidget* parent) {
  if (m_loading) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("captainHistoryLoading"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 80, 0, 80);
    column->addWidget(new KivoSpinner(34, 3, KivoColor::primary(), holder), 0, Qt::AlignCenter);
    return holder;
  }
  // The error face needs both an error and an empty list. If a refresh fails while 12 rides are
  // held, those 12 stay on view; a successful load of no rides goes to the content with its empty
  // note.
  if (!m_error || !m_rides.isEmpty()) return buildContent(parent);
  return buildErrorView(parent);
}

QWidget* CaptainHistoryScreen::buildTabChip(const QString& label, const QString& value, QWidget* parent) {
  const bool selected = m_activeTab == value;
  auto* chip = new QPushButton(label, parent);
  // With autoDefault on, a focused QPushButton reacts to Enter as well as to Space.
  chip->setAutoDefault(true);
  chip->setObjectName(QStringLiteral("captainHistoryTab_") + value);
  chip->setCheckable(true);
  chip->setChecked(selected);
  chip->setMinimumHeight(36);
  if (selected) {
    setLook(chip, {.role = KivoRole::chip, .tint = kHistoryGold.at(0.15), .ink = kHistoryGold, .side = kHistoryGold.at(0.6),
                   .shape = KivoShape{.weight = 800}});
  } else {
    setLook(chip, {.role = KivoRole::chip, .side = KivoColor::divider(), .shape = KivoShape{.weight = 600}});
  }
  setSelected(chip, selected);
  // Qt has already flipped the checkable chip when clicked arrives, so it is first put back to the
  // state it was built with. The new selection appears when render builds the chips from
  // m_activeTab.
  connect(chip, &QPushButton::clicked, this, [this, chip, selected, value] {
    chip->setChecked(selected);
    // render replaces the body that holds this chip, so it waits for the next turn of the event
    // loop, when the click handler has returned. With the screen as context, the timer does
    // nothing once the screen is gone.
    QTimer::singleShot(0, this, [this, value] {
      m_activeTab = value;
      render();
    });
  });
  return chip;
}

QWidget* CaptainHistoryScreen::buildContent(QWidget* parent) {
  auto* content = new QWidget(parent);
  content->setObjectName(QStringLiteral("captainHistoryContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  auto* tabs = new QHBoxLayout;
  tabs->setSpacing(8);
  // The count is of all held rides, whichever tab is active.
  tabs->addWidget(buildTabChip(text("All (", "الكل (") + QString::number(m_rides.size()) + QLatin1Char(')'), QStringLiteral("all"), content));
  tabs->addWidget(buildTabChip(text("Completed", "المكتملة"), QStringLiteral("completed"), content));
  tabs->addWidget(buildTabChip(text("Cancelled", "الملغاة"), QStringLiteral("cancelled"), content));
  tabs->addStretch(1);
  column->addLayout(tabs);
  // Counts the cards that pass the tab, so the empty note covers both an empty history and an
  // empty tab. With 3 completed rides and the cancelled tab active, shown stays 0 and the note
  // appears under "All (3)".
  int shown = 0;
  for (const Json& ride : m_rides) {
    if (!historyRidePassesTab(ride, m_activeTab)) continue;
    column->addWidget(buildHistoryCard(ride, content));
    ++shown;
  }
  if (shown == 0) {
    auto* empty = new QWidget(content);
    empty->setObjectName(QStringLiteral("captainHistoryEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(0, 40, 0, 40);
    emptyColumn->setSpacing(10);
    emptyColumn->addWidget(new KivoIconLabel(QStringLiteral("history"), 56, KivoColor::mutedText(), empty), 0, Qt::AlignHCenter);
    QLabel* note = captainLabel(text("No rides found", "لا توجد مشاوير في هذا السجل"), KivoRole::mutedText, empty);
    note->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(note);
    column->addWidget(empty);
  }
  column->addStretch(1);
  return content;
}

QWidget* CaptainHistoryScreen::buildHistoryCard(const Json& ride, QWidget* parent) {
  const bool ar = arabic();
  const std::optional<QString> status = jsonText(ride, "status");
  // A ride without a status compares as not equal, so it gets the grey fare and no profit line.
  const bool completed = status == QStringLiteral("completed");
  const KivoColor statusColor = rideStatusColor(status);
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("captainHistoryCard"));
  setRole(card, KivoRole::card);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);

  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  auto* start = new QVBoxLayout;
  start->setSpacing(4);
  auto* badge = new QLabel(rideStatusLabel(status, ar), card);
  badge->setObjectName(QStringLiteral("captainHistoryStatus"));
  setLook(badge, {.role = KivoRole::pill, .tint = statusColor, .shape = KivoShape{.weight = 800, .pixelSize = 11}});
  start->addWidget(badge, 0, readingStart(this));
  QLabel* code = captainLabel(historyRideCode(ride), KivoRole::mutedText, card, std::nullopt, 12, true);
  code->setObjectName(QStringLiteral("captainHistoryCode"));
  start->addWidget(code);
  top->addLayout(start, 1);
  auto* end = new QVBoxLayout;
  end->setSpacing(2);
  auto* fare = new QLabel(money(historyFare(ride), ar), card);
  fare->setObjectName(QStringLiteral("captainHistoryFare"));
  // Keeps the chosen colour as a readable word on the widget, beside the look that paints it.
  fare->setProperty("fareColour", completed ? QStringLiteral("green") : QStringLiteral("grey"));
  setLook(fare, {.role = KivoRole::tintedText, .tint = completed ? kHistoryGreen : kHistoryGrey,
                 .shape = KivoShape{.weight = 900, .pixelSize = 19}});
  end->addWidget(fare, 0, Qt::AlignRight);
  if (completed) {
    auto* profit = new QLabel(text("Profit: ", "ربحك: ") + money(historyProfit(ride), ar), card);
    profit->setObjectName(QStringLiteral("captainHistoryProfit"));
    setLook(profit, {.role = KivoRole::tintedText, .tint = kHistoryGreen, .shape = KivoShape{.weight = 700, .pixelSize = 12}});
    end->addWidget(profit, 0, Qt::AlignRight);
  }
  top->addLayout(end);
  column->addLayout(top);
  column->addWidget(captainDivider(card));

  auto* passengerRow = new QHBoxLayout;
  passengerRow->setSpacing(8);
  passengerRow->addWidget(new KivoIconLabel(QStringLiteral("person"), 18, KivoColor::mutedText(), card));
  QLabel* passenger = captainLabel(historyPassenger(ride, ar), KivoRole::strongText, card, 800, std::nullopt, true);
  passenger->setObjectName(QStringLiteral("captainHistoryPassenger"));
  passengerRow->addWidget(passenger, 1);
  // An empty text means there is no distance to show, and the label is left out instead of showing
  // a bare unit. The date below follows the same rule.
  const QString distance = historyDistanceText(ride);
  if (!distance.isEmpty()) {
    QLabel* distanceLabel = captainLabel(distance + text(" km", " كم"), KivoRole::mutedText, card, std::nullopt, 12);
    distanceLabel->setObjectName(QStringLiteral("captainHistoryDistance"));
    distanceLabel->setWordWrap(false);
    passengerRow->addWidget(distanceLabel);
  }
  const QString date = historyDateText(ride);
  if (!date.isEmpty()) {
    QLabel* dateLabel = captainLabel(latinRun(date), KivoRole::mutedText, card, std::nullopt, 12);
    dateLabel->setObjectName(QStringLiteral("captainHistoryDate"));
    // The label shows the date after latinRun, so the text as historyDateText gave it is kept
    // here.
    dateLabel->setProperty("fullText", date);
    dateLabel->setWordWrap(false);
    passengerRow->addWidget(dateLabel);
  }
  column->addLayout(passengerRow);
  column->addWidget(captainIconLine(QStringLiteral("my_location"), kHistoryGreen, jsonText(ride, "pickup_address").value_or(QString()), card,
                                    QStringLiteral("captainHistoryPickup")));
  column->addWidget(captainIconLine(QStringLiteral("location_on"), kHistoryRed, jsonText(ride, "dropoff_address").value_or(QString()), card,
                                    QStringLiteral("captainHistoryDropoff")));

  // The test is for presence, not size: a rating that reads as 0 still gets its box, and a ride
  // without one gets none.
  if (const std::optional<double> rating = jsonNumber(ride, "rating")) {
    auto* box = new QFrame(card);
    box->setObjectName(QStringLiteral("captainHistoryRating"));
    setLook(box, {.role = KivoRole::tintedBox, .tint = kHistoryAmber.at(0.10), .shape = KivoShape{.radius = 10}});
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(8);
    row->addWidget(buildStarRatingBar(*rating, 14, box));
    const QString comment = jsonText(ride, "rating_comment").value_or(QString());
    if (!comment.isEmpty()) {
      QLabel* quoted = captainLabel(QStringLiteral("“") + comment + QStringLiteral("”"), KivoRole::bodyText, box, std::nullopt, 12, true);
      quoted->setObjectName(QStringLiteral("captainHistoryComment"));
      // Starts from the label's current font, so that only the slant changes.
      QFont italic = quoted->font();
      italic.setItalic(true);
      quoted->setFont(italic);
      row->addWidget(quoted, 1);
    } else {
      row->addStretch(1);
    }
    column->addWidget(box);
  }
  return card;
}

// Reached when a load failed and no rides are held. The wording is fixed; the text of the failure
// itself stays in m_error.
QWidget* CaptainHistoryScreen::buildErrorView(QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("captainHistoryError"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 60, 0, 60);
  column->setSpacing(12);
  column->addWidget(new KivoIconLabel(QStringLiteral("error_outline"), 56, kHistoryRed, view), 0, Qt::AlignHCenter);
  QLabel* message = captainLabel(text("Failed to load history", "تعذر تحميل سجل المشاوير"), KivoRole::strongText, view, 800, 16);
  message->setAlignment(Qt::AlignCenter);
  column->addWidget(message);
  QPushButton* retry = captainButton(text("Retry", "إعادة المحاولة"), QStringLiteral("refresh"), KivoRole::filledButton, std::nullopt,
                                     QStringLiteral("captainHistoryRetry"), view);
  connect(retry, &QPushButton::clicked, this, [this] { startLoad(); });
  column->addWidget(retry, 0, Qt::AlignHCenter);
  return view;
}

}  // namespace kivo
