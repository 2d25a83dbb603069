/*
 * Shows what was deducted for an office's delivery orders: totals per period, a filter card, and
 * the matching orders with their shares. Period and source are sent to the service, so changing
 * either starts loadData(); the driver and the search text only narrow the orders already held in
 * m_payload, through filteredOrders() and rebuildResults(). A timer repeats the load silently, and
 * m_generation lets only the newest load's answer through. The filter card is built once in the
 * constructor and then refreshed in place, while the summary and results are rebuilt. That is why
 * the search field must exist before rebuild() first runs.
 */
#include "features/dashboard/presentation/screens/delivery_office/money/delivery_office_deductions_review_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace kivo::office {

namespace {

// An em dash. It is read as "no name" in incoming data and also written where a name or an area is
// missing.
const QString kNoDriverDash = QString(QChar(0x2014));

// Expects text that is already trimmed: " " on its own would pass as a name.
bool deductionNameMissing(const QString& trimmed) { return trimmed.isEmpty() || trimmed == kNoDriverDash; }

// Returns the card and, through `column`, the layout the caller fills. The card belongs to
// `parent`, and widgets placed in the column should be children of card->content().
GlassCard* deductionCard(QWidget* parent, const QString& name, QVBoxLayout*& column, int spacing = 10) {
  auto* card = new GlassCard(GlassCard::Options{QMargins(16, 16, 16, 16), 24, true}, parent);
  card->setObjectName(name);
  column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  return card;
}

// A line of an icon and a text in `colour` (the theme's muted text when invalid).
QWidget* deductionIconLine(const QString& icon, const QString& text, const QColor& colour, const QString& name, QWidget* parent,
                           int weight = 600) {
  auto* line = new QWidget(parent);
  line->setObjectName(name);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(colour.isValid() ? new KivoIconLabel(icon, 16, colour, line) : new KivoIconLabel(icon, 16, KivoColor::mutedText(), line));
  // officeLabel() takes a role but no colour, so a tinted label gets its role set a second time
  // with the colour attached. The weight is repeated there because the shape is given anew.
  QLabel* label = colour.isValid() ? officeLabel(text, KivoRole::tintedText, line, weight) : officeLabel(text, KivoRole::bodyText, line, weight);
  if (colour.isValid()) setRole(label, KivoRole::tintedText, KivoColor::fixed(colour), KivoShape{.weight = weight});
  label->setObjectName(name + QStringLiteral("Text"));
  label->setWordWrap(false);
  row->addWidget(label);
  // Maximum keeps the line no wider than its content, so several lines can sit side by side in the
  // flow layout.
  line->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return line;
}

// For text in a fixed colour that doesn't come from the theme's own text roles. The second
// setRole() brings in the colour and repeats weight and size, which would otherwise be missing
// from the new shape.
QLabel* deductionColouredText(const QString& text, const QColor& colour, int weight, int pixelSize, QWidget* parent, const QString& name = {}) {
  QLabel* label = officeLabel(text, KivoRole::tintedText, parent, weight, pixelSize);
  setRole(label, KivoRole::tintedText, KivoColor::fixed(colour), KivoShape{.weight = weight, .pixelSize = pixelSize});
  if (!name.isEmpty()) label->setObjectName(name);
  return label;
}

}  // namespace

// The distinct trimmed names, without blanks and dashes. Names are compared with case: " Ali" and
// "Ali" become one entry, "Ali" and "ali" stay two.
QStringList officePeriodDrivers(const std::vector<DeliveryOfficeDeductionOrder>& orders) {
  QStringList names;
  for (const DeliveryOfficeDeductionOrder& order : orders) {
    const QString name = order.driverName.trimmed();
    if (!deductionNameMissing(name) && !names.contains(name)) names.append(name);
  }
  std::sort(names.begin(), names.end());  // code-unit order
  return names;
}

std::vector<DeliveryOfficeDeductionOrder> officeFilteredDeductionOrders(const std::vector<DeliveryOfficeDeductionOrder>& orders,
                                                                        const std::optional<QString>& selectedDriver, const QString& search) {
  // The search is trimmed and lowered once, and each field is lowered to match. " ALI " becomes
  // "ali" and finds a driver "Ali" as well as a store "Khalil", since any part of a field will do.
  const QString query = search.trimmed().toLower();
  std::vector<DeliveryOfficeDeductionOrder> kept;
  for (const DeliveryOfficeDeductionOrder& order : orders) {
    // Unlike the search, the driver must match as a whole name, ignoring case: "Ali" doesn't let
    // "Ali Hassan" through. No driver, or an empty one, restricts nothing. An order has to pass
    // both this test and the search.
    if (selectedDriver && !selectedDriver->isEmpty() && order.driverName.trimmed().toLower() != selectedDriver->toLower()) continue;
    if (!query.isEmpty()) {
      const bool matches = order.id.toLower().contains(query) || order.displayId.toLower().contains(query) ||
                           order.storeName.toLower().contains(query) || order.driverName.toLower().contains(query) ||
                           order.destinationArea.toLower().contains(query);
      if (!matches) continue;
    }
    kept.push_back(order);
  }
  return kept;
}

QString officePeriodLabel(const QString& period, bool arabic) {
  if (period == QLatin1String("today")) return officeText(arabic, "Today", "النهاردة");
  if (period == QLatin1String("yesterday")) return officeText(arabic, "Yesterday", "إمبارح");
  if (period == QLatin1String("this_week")) return officeText(arabic, "This week", "هذا الأسبوع");
  if (period == QLatin1String("this_month")) return officeText(arabic, "This month", "هذا الشهر");
  // "all" ends here, and so does any value not listed above.
  return officeText(arabic, "All periods", "كل الفترات");
}

// `orders` are the filtered ones. If they name exactly one driver, the card is that driver's
// record, even when the search was for a store or an area; otherwise the title quotes the selected
// driver or, without one, the trimmed search.
QString officeAggregateTitle(const std::vector<DeliveryOfficeDeductionOrder>& orders, const std::optional<QString>& selectedDriver,
                             const QString& search, bool arabic) {
  const QStringList drivers = officePeriodDrivers(orders);
  if (drivers.size() == 1) return officeText(arabic, "Driver Record: ", "سجل السائق: ") + drivers.front();
  const QString named = selectedDriver ? *selectedDriver : search.trimmed();
  return officeText(arabic, "Search Summary: ", "ملخص البحث المجمع: ") + named;
}

// ---- The screen ------------------------------------------------------------------------------------

DeliveryOfficeDeductionsReviewScreen::DeliveryOfficeDeductionsReviewScreen(OfficeScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("DeliveryOfficeDeductionsReviewScreen"));
  m_column = startDashboardScreen(this, m_body, 16);
  rebuildFrame();

  // Everything shown once data is there lives in m_content, so rebuild() can hide or show it as a
  // whole while the spinner or the failure notice takes its place in m_column.
  m_content = new QWidget(m_body);
  m_content->setObjectName(QStringLiteral("officeDeductionsContent"));
  auto* contentColumn = new QVBoxLayout(m_content);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  contentColumn->setSpacing(16);
  m_summary = new QWidget(m_content);
  m_summaryColumn = new QVBoxLayout(m_summary);
  m_summaryColumn->setContentsMargins(0, 0, 0, 0);
  contentColumn->addWidget(m_summary);
  // rebuild() and rebuildResults() use m_search, m_chips and m_driverRow, so this card has to be
  // built before the first rebuild below.
  m_filterCard = buildFilterCard(m_content);
  contentColumn->addWidget(m_filterCard);
  m_results = new QWidget(m_content);
  m_resultsColumn = new QVBoxLayout(m_results);
  m_resultsColumn->setContentsMargins(0, 0, 0, 0);
  m_resultsColumn->setSpacing(12);
  contentColumn->addWidget(m_results);
  m_column->addWidget(m_content);
  m_column->addStretch(1);

  rebuild();
  runDetached(loadData(true, false));
  QPointer<DeliveryOfficeDeductionsReviewScreen> self(this);
  // The timer comes from the screen's time source, and its callback holds a guarded pointer, so a
  // call that arrives after the screen is gone does nothing.
  m_timer = time().createTimer(true, [self] {
    if (self) self->onTick();
  });
  m_timer->start(kRefreshEvery);
}

DeliveryOfficeDeductionsReviewScreen::~DeliveryOfficeDeductionsReviewScreen() {
  if (m_timer) m_timer->stop();
}

// A time source passed in with the dependencies wins; without one the system's is used.
TimeSource& DeliveryOfficeDeductionsReviewScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void DeliveryOfficeDeductionsReviewScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    rebuildFrame();
    // rebuild() returns early while there is no payload and wouldn't reach the filter card, so its
    // texts are switched here. The check on m_search covers a language event that arrives before
    // the constructor has built the card.
    if (m_search) refreshFilterCard();
    scheduleRebuild();
  }
}

void DeliveryOfficeDeductionsReviewScreen::rebuildFrame() {
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeDeductionsReviewScreen> self(this);
  DashboardPage::Options options;
  options.title = officeText(arabic, "Orders & Deductions Review", "مراجعة الطلبات والخصومات");
  options.subtitle = officeText(arabic, "Track order delivery deductions and manager/office shares.",
                                "مراجعة رصيد التوصيل والخصومات للطلبات (تطبيق كيفو وطلبات المحلات) ومتابعة الإجماليات.");
  // `self` is read only before the wait. The closure belongs to the frame's options, and a
  // language switch hands over new ones, so nothing captured should be used after the co_await.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->loadData();
  };
  replaceDashboardPageFrame(this, m_pageFrame, m_body, std::move(options));
}

// Has three ways of showing itself. Without a payload, or as the initial load, it marks the page
// as loading and clears the error; with figures on the page it shows the thin progress bar over
// them; a silent load shows nothing until its answer is in. Failures are caught here, so the
// awaiting caller isn't told of them.
QCoro::Task<void> DeliveryOfficeDeductionsReviewScreen::loadData(bool isInitial, bool isSilent) {
  QPointer<DeliveryOfficeDeductionsReviewScreen> self(this);
  // Read before the wait, so a failure is worded in the language the load began in.
  const bool arabic = officeArabic(this);
  // The newest load wins: an answer to a load started before another one is dropped.
  const quint64 generation = ++m_generation;
  if (isInitial || !m_payload) {
    m_loading = true;
    m_error.reset();
    scheduleRebuild();
  } else if (!isSilent) {
    m_refreshing = true;
    refreshFilterCard();
  }
  std::optional<DeliveryOfficeDeductionsReviewPayload> loaded;
  std::exception_ptr failure;
  try {
    // Thrown inside the try so that a missing client takes the same path as a failed request and
    // shows up as the page's error.
    if (!m_deps.http) throw std::logic_error("The page has no service client.");
    DeliveryOfficeRepository repository(*m_deps.http);
    loaded = co_await repository.fetchDeductionsReview(m_period, m_source);
  } catch (...) {
    failure = std::current_exception();
  }
  // `self` is tested first because m_generation can't be read from a destroyed screen. An outdated
  // load also leaves m_loading and m_refreshing alone: they now belong to the newer load, which
  // clears them when it ends.
  if (!self || generation != m_generation) co_return;
  m_loading = false;
  m_refreshing = false;
  // A failure with a payload already held changes neither the payload nor the error, so the
  // figures on the page stay. Only a page without any figures gets the error text.
  if (loaded) {
    m_payload = std::move(loaded);
    m_error.reset();
  } else if (!m_payload) {
    m_error = officeErrorText(failure, arabic);
  }
  scheduleRebuild();
}

void DeliveryOfficeDeductionsReviewScreen::onTick() {
  // A tick must not overtake a load the user is waiting for: it would raise m_generation, and the
  // answer to the running load would be dropped.
  if (m_loading || m_refreshing) return;
  runDetached(loadData(false, true));
}

// Choosing the current period again starts no load. Otherwise the chips are refreshed at once,
// before the answer, and a load still running for the former period is outdated by the new one.
void DeliveryOfficeDeductionsReviewScreen::setPeriod(const QString& period) {
  if (period == m_period) return;
  m_period = period;
  refreshFilterCard();
  runDetached(loadData());
}

void DeliveryOfficeDeductionsReviewScreen::setSource(const QString& source) {
  if (source == m_source) return;
  m_source = source;
  refreshFilterCard();
  runDetached(loadData());
}

// A second tap on the selected driver's chip removes the filter; a tap on another name moves the
// filter to it.
void DeliveryOfficeDeductionsReviewScreen::tapDriver(const QString& name) {
  if (m_selectedDriver && *m_selectedDriver == name) {
    clearDriverFilter();
    return;
  }
  selectDriver(name);
}

// The driver is stored before the text is set, because setText() runs onSearchChanged() straight
// away. Going from "Ali" to "Omar", the handler then compares "Omar" with "Omar" and keeps the
// selection. The final rebuild is needed for the case where the field already held that name and
// no change signal came.
void DeliveryOfficeDeductionsReviewScreen::selectDriver(const QString& name) {
  m_selectedDriver = name;
  m_search->setText(name);
  rebuildResults();
}

// Resets driver and search together. Clearing a field that is already empty emits nothing, so the
// results are rebuilt explicitly; that happens when a driver is still selected but the text has
// been deleted by hand.
void DeliveryOfficeDeductionsReviewScreen::clearDriverFilter() {
  m_selectedDriver.reset();
  m_search->clear();
  rebuildResults();
}

void DeliveryOfficeDeductionsReviewScreen::onSearchChanged(const QString& text) {
  // Typing can release the selected driver. With "Ali" selected, "ali h" keeps the selection
  // because it still contains the name, while "Al" drops it and leaves a plain search. An emptied
  // or blank field keeps it, so the list stays on that driver until the filter is cleared.
  if (m_selectedDriver && !text.trimmed().isEmpty() && !text.toLower().contains(m_selectedDriver->toLower())) m_selectedDriver.reset();
  rebuildResults();
}

std::vector<DeliveryOfficeDeductionOrder> DeliveryOfficeDeductionsReviewScreen::filteredOrders() const {
  if (!m_payload) return {};
  return officeFilteredDeductionOrders(m_payload->orders, m_selectedDriver, m_search->text());
}

// ---- What the page shows ----------------------------------------------------------------------------

void DeliveryOfficeDeductionsReviewScreen::scheduleRebuild() {
  // Several requests within one pass of the event loop end in a single rebuild. The flag is
  // lowered before rebuild() runs, so a request made during it queues another pass instead of
  // being lost.
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QPointer<DeliveryOfficeDeductionsReviewScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->m_rebuildQueued = false;
    self->rebuild();
  });
}

// Swaps between two views: the spinner or failure notice in m_state, and m_content. The old notice
// is removed on every pass, even if the same kind follows, so its text matches the present
// language and error.
void DeliveryOfficeDeductionsReviewScreen::rebuild() {
  const bool arabic = officeArabic(this);
  if (m_state) {
    m_state->hide();
    m_state->deleteLater();
    m_state = nullptr;
  }
  if (!m_payload) {
    // Hidden rather than deleted: the filter card inside holds the search text, the chips and the
    // signal connections.
    m_content->hide();
    if (m_loading) {
      auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), m_body);
      spinner->setObjectName(QStringLiteral("officeDeductionsLoading"));
      m_state = spinner;
      m_column->insertWidget(0, spinner, 0, Qt::AlignHCenter);
    } else {
      DashboardEmptyState::Options failed;
      failed.title = officeText(arabic, "Could not load deductions review", "تعذر تحميل مراجعة الطلبات والخصومات");
      failed.message = m_error.value_or(QString());
      failed.icon = QStringLiteral("error_outline");
      auto* state = new DashboardEmptyState(failed, m_body);
      state->setObjectName(QStringLiteral("officeDeductionsFailed"));
      m_state = state;
      m_column->insertWidget(0, state);
    }
    // This path doesn't reach rebuildResults(), which emits the signal at its own end, so it is
    // emitted here. Either way one rebuild() announces itself once.
    emit rebuilt();
    return;
  }
  m_content->show();
  clearDashboardColumn(m_summaryColumn);
  m_summaryColumn->addWidget(buildSummarySection(m_summary));
  refreshFilterCard();
  rebuildResults();
}

// Needs a payload: rebuild() calls it only after checking for one. The totals come straight from
// the payload's summary, so neither the driver nor the search changes them.
QWidget* DeliveryOfficeDeductionsReviewScreen::buildSummarySection(QWidget* parent) {
  const bool arabic = officeArabic(this);
  auto* section = new QWidget(parent);
  section->setObjectName(QStringLiteral("officeDeductionsSummary"));
  auto* layout = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(720, {1, 1, 1, 1}), 12, 12);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setEqualHeights(true);
  section->setLayout(layout);
  struct Period {
    const char* english;
    const char* arabicText;
    QColor colour;
    const char* icon;
    // Points into m_payload and is used only while this function runs. The widgets take the
    // formatted text, so a later load can replace the payload without leaving them a dangling
    // pointer.
    const DeductionPeriodMetrics* metrics;
  };
  const DeductionsReviewSummary& summary = m_payload->summary;
  const Period periods[] = {{"Today", "النهاردة", kOfficeBlue, "today", &summary.today},
                            {"Yesterday", "إمبارح", kOfficeViolet, "history", &summary.yesterday},
                            {"This week", "هذا الأسبوع", QColor(0x0D, 0x94, 0x88), "date_range", &summary.thisWeek},
                            {"This month", "هذا الشهر", QColor(0xEA, 0x58, 0x0C), "calendar_month", &summary.thisMonth}};
  for (const Period& period : periods) {
    QVBoxLayout* column = nullptr;
    GlassCard* card = deductionCard(section, QStringLiteral("officeDeductionsPeriodCard"), column, 8);
    QWidget* inner = card->content();
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new KivoIconLabel(QString::fromLatin1(period.icon), 18, period.colour, inner));
    head->addWidget(deductionColouredText(officeText(arabic, period.english, period.arabicText), period.colour, 800, 15, inner), 1);
    head->addWidget(officePill(arabic ? QString::number(period.metrics->ordersCount) + QStringLiteral(" طلب")
                                      : QString::number(period.metrics->ordersCount) + QStringLiteral(" orders"),
                               KivoColor::fixed(period.colour), inner));
    column->addLayout(head);
    QLabel* caption = officeLabel(officeText(arabic, "Total Deducted", "إجمالي المخصوم (خصمنا كام)"), KivoRole::mutedText, inner, 600, 12);
    caption->setAlignment(readingStart(this));
    column->addWidget(caption);
    QLabel* total = deductionColouredText(latinRun(officeMoney(period.metrics->totalDeducted)), period.colour, 900, 20, inner,
                                          QStringLiteral("officeDeductionsPeriodTotal"));
    total->setAlignment(readingStart(this));
    column->addWidget(total);
    // Adds one line of a label and its amount to the current card. It captures by reference, which
    // holds because it is called only within the same turn of the loop.
    const auto share = [&](const char* english, const char* arabicText, double amount, const QColor& colour) {
      auto* row = new QHBoxLayout;
      row->addWidget(officeLabel(officeText(arabic, english, arabicText), KivoRole::bodyText, inner, 600, 12), 1);
      row->addWidget(deductionColouredText(latinRun(officeMoney(amount)), colour, 800, 12, inner));
      column->addLayout(row);
    };
    share("Office Net:", "صافي المكتب:", period.metrics->officeNet, kOfficeGreen);
    share("Admin Share:", "نسبة الإدارة:", period.metrics->adminShare, kOfficeBlue);
    layout->addWidget(card);
  }
  return section;
}

// Called once, from the constructor, and fills the member pointers that refreshFilterCard() and
// rebuildResults() work on. Keeping the card for the screen's lifetime keeps the cursor and the
// text of a search being typed while results change around it.
QWidget* DeliveryOfficeDeductionsReviewScreen::buildFilterCard(QWidget* parent) {
  const bool arabic = officeArabic(this);
  QVBoxLayout* column = nullptr;
  GlassCard* card = deductionCard(parent, QStringLiteral("officeDeductionsFilterCard"), column, 10);
  QWidget* inner = card->content();
  m_progress = new QProgressBar(inner);
  m_progress->setObjectName(QStringLiteral("officeDeductionsRefreshing"));
  // An empty range makes Qt show a busy bar without a percentage, as the length of a load isn't
  // known.
  m_progress->setRange(0, 0);
  m_progress->setFixedHeight(3);
  m_progress->setTextVisible(false);
  m_progress->hide();
  column->addWidget(m_progress);
  auto* searchRow = new QHBoxLayout;
  searchRow->setSpacing(6);
  searchRow->addWidget(new KivoIconLabel(QStringLiteral("search"), 20, KivoColor::mutedText(), inner));
  m_search = new QLineEdit(inner);
  m_search->setObjectName(QStringLiteral("officeDeductionsSearch"));
  m_search->setPlaceholderText(officeText(arabic, "Search by order #, store, driver, or area...", "بحث برقم الطلب، اسم المحل، السائق، أو المنطقة..."));
  searchRow->addWidget(m_search, 1);
  m_clearSearch = new QPushButton(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()), QString(), inner);
  m_clearSearch->setObjectName(QStringLiteral("officeDeductionsClearSearch"));
  m_clearSearch->setToolTip(officeText(arabic, "Clear", "مسح"));
  setRole(m_clearSearch, KivoRole::textButton);
  searchRow->addWidget(m_clearSearch);
  column->addLayout(searchRow);
  // textChanged also fires when the program sets the text, so selectDriver() and
  // clearDriverFilter() pass through onSearchChanged() too, and both are written with that in
  // mind.
  connect(m_search, &QLineEdit::textChanged, this, &DeliveryOfficeDeductionsReviewScreen::onSearchChanged);
  connect(m_clearSearch, &QPushButton::clicked, this, &DeliveryOfficeDeductionsReviewScreen::clearDriverFilter);
  m_chips = new QWidget(inner);
  m_chips->setObjectName(QStringLiteral("officeDeductionsChips"));
  auto* flow = new KivoFlowLayout(m_chips, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  QPointer<DeliveryOfficeDeductionsReviewScreen> self(this);
  // Makes one chip and stores its value, its group and both its texts as properties.
  // refreshFilterCard() can then relabel and check every chip by looping over them. The group is
  // needed because "all" is a value of both the periods and the sources.
  const auto chip = [&](const char* english, const char* arabicText, const char* value, bool period) {
    auto* button = new QPushButton(officeText(arabic, english, arabicText), m_chips);
    button->setObjectName(QString::fromLatin1(period ? "officeDeductionsPeriod_" : "officeDeductionsSource_") + QString::fromLatin1(value));
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("chipValue", QString::fromLatin1(value));
    button->setProperty("periodChip", period);
    button->setProperty("englishText", QString::fromUtf8(english));
    button->setProperty("arabicText", QString::fromUtf8(arabicText));
    setRole(button, KivoRole::chip);
    const QString chosen = QString::fromLatin1(value);
    // The closure outlives this function, so it takes copies and no references to the locals.
    connect(button, &QPushButton::clicked, this, [self, chosen, period] {
      if (!self) return;
      if (period) {
        self->setPeriod(chosen);
      } else {
        self->setSource(chosen);
      }
      // A click flips a checkable button by itself. When the current choice is clicked,
      // setPeriod() or setSource() returns early and the chip would stay unchecked; this call puts
      // the check back.
      self->refreshFilterCard();
    });
    flow->addWidget(button);
  };
  chip("All", "الكل", "all", true);
  chip("Today", "النهاردة", "today", true);
  chip("Yesterday", "إمبارح", "yesterday", true);
  chip("This week", "هذا الأسبوع", "this_week", true);
  chip("This month", "هذا الشهر", "this_month", true);
  // Sets the sources apart from the periods. It isn't a button, so the loop in refreshFilterCard()
  // passes over it.
  auto* gap = new QWidget(m_chips);
  gap->setFixedWidth(12);
  flow->addWidget(gap);
  chip("All sources", "جميع المصادر", "all", false);
  chip("Kivo App", "الآب (تطبيق كيفو)", "app", false);
  chip("Store requests", "طلبات المحلات", "seller_delivery_request", false);
  column->addWidget(m_chips);
  m_driverRow = new QWidget(inner);
  m_driverRow->setObjectName(QStringLiteral("officeDeductionsDrivers"));
  // A layout constructed with a widget installs itself on it, so no pointer is kept;
  // rebuildResults() gets it back through m_driverRow->layout().
  new QHBoxLayout(m_driverRow);
  m_driverRow->layout()->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_driverRow);
  return card;
}

void DeliveryOfficeDeductionsReviewScreen::refreshFilterCard() {
  // The card outlives language switches (it keeps the search being typed): its texts follow them.
  const bool arabic = officeArabic(this);
  m_search->setPlaceholderText(officeText(arabic, "Search by order #, store, driver, or area...", "بحث برقم الطلب، اسم المحل، السائق، أو المنطقة..."));
  m_clearSearch->setToolTip(officeText(arabic, "Clear", "مسح"));
  m_progress->setVisible(m_refreshing);
  // A selected driver alone is enough to show the button: the text may have been deleted while the
  // driver filter still holds.
  m_clearSearch->setVisible(!m_search->text().isEmpty() || m_selectedDriver.has_value());
  for (QPushButton* chip : m_chips->findChildren<QPushButton*>()) {
    chip->setText(arabic ? chip->property("arabicText").toString() : chip->property("englishText").toString());
    const QString value = chip->property("chipValue").toString();
    // Each chip is compared with the value of its own group: with period "today" and source "all",
    // the "Today" and "All sources" chips are checked and the period's "All" is not. setChecked()
    // doesn't emit clicked, so this starts no load.
    chip->setChecked(chip->property("periodChip").toBool() ? value == m_period : value == m_source);
  }
}

// Redraws what depends on the driver and the search: the driver chips, the combined card, the
// heading and the order cards. It works on the payload in hand and asks the service for nothing.
// Without a payload it does nothing, not even emit the signal.
void DeliveryOfficeDeductionsReviewScreen::rebuildResults() {
  if (!m_payload) return;
  const bool arabic = officeArabic(this);
  refreshFilterCard();
  QPointer<DeliveryOfficeDeductionsReviewScreen> self(this);

  // The period's drivers.
  QLayout* driverLayout = m_driverRow->layout();
  // The click that led here may come from one of these chips, by way of tapDriver(), so the
  // widgets are hidden now and deleted later, once the button's handler has returned. A layout
  // item isn't a QObject and is owned by whoever takes it, hence the plain delete.
  while (QLayoutItem* item = driverLayout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  // Taken from all orders of the payload, not the filtered ones, so the other drivers remain
  // available after one is chosen.
  const QStringList drivers = officePeriodDrivers(m_payload->orders);
  m_driverRow->setVisible(!drivers.isEmpty());
  if (!drivers.isEmpty()) {
    driverLayout->addWidget(new KivoIconLabel(QStringLiteral("two_wheeler"), 18, KivoColor::mutedText(), m_driverRow));
    QLabel* label = officeLabel(officeText(arabic, "Period drivers:", "سائقو الفترة:"), KivoRole::strongText, m_driverRow, 700);
    label->setWordWrap(false);
    driverLayout->addWidget(label);
    auto* scroll = new QScrollArea(m_driverRow);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget(scroll);
    strip->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(6);
    const QString query = m_search->text().trimmed().toLower();
    const bool none = !m_selectedDriver && m_search->text().isEmpty();
    auto* all = new QPushButton(none ? iconFor(QStringLiteral("check"), 16, KivoColor::primaryText()) : QIcon(), officeText(arabic, "All", "الكل"), strip);
    all->setObjectName(QStringLiteral("officeDeductionsDriverAll"));
    all->setCheckable(true);
    all->setChecked(none);
    setRole(all, KivoRole::chip);
    connect(all, &QPushButton::clicked, this, [self] {
      if (self) self->clearDriverFilter();
    });
    row->addWidget(all);
    for (const QString& name : drivers) {
      auto* chip = new QPushButton(iconFor(QStringLiteral("person"), 16, KivoColor::mutedText()), name, strip);
      chip->setObjectName(QStringLiteral("officeDeductionsDriverChip"));
      chip->setCheckable(true);
      // A name typed in full checks its chip as well, ignoring case: "ali" checks "Ali" without
      // selecting it. A tap on that chip then selects the driver, since m_selectedDriver was still
      // empty.
      chip->setChecked((m_selectedDriver && *m_selectedDriver == name) || query == name.toLower());
      setRole(chip, KivoRole::chip);
      // `name` is copied because the list it comes from ends with this function.
      connect(chip, &QPushButton::clicked, this, [self, name] {
        if (self) self->tapDriver(name);
      });
      row->addWidget(chip);
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    // The vertical scroll bar is switched off, so a strip taller than the area would be cut. The
    // height therefore follows the strip's own hint, with 12 to spare, and is set once all chips
    // are in.
    scroll->setFixedHeight(strip->sizeHint().height() + 12);
    driverLayout->addWidget(scroll);
  }

  // The results.
  clearDashboardColumn(m_resultsColumn);
  const std::vector<DeliveryOfficeDeductionOrder> filtered = filteredOrders();
  // A search of spaces alone isn't a filter, in line with officeFilteredDeductionOrders(), which
  // trims it to nothing. The combined card needs both a filter and at least one match; an
  // unfiltered list goes without it.
  const bool filterActive = m_selectedDriver.has_value() || !m_search->text().trimmed().isEmpty();
  if (filterActive && !filtered.empty()) m_resultsColumn->addWidget(buildAggregatedCard(filtered, m_results));
  auto* headingRow = new QWidget(m_results);
  auto* heading = new QHBoxLayout(headingRow);
  heading->setContentsMargins(0, 0, 0, 0);
  QLabel* title = officeLabel(arabic ? QStringLiteral("الطلبات المسجلة (%1)").arg(filtered.size())
                                     : QStringLiteral("Recorded orders (%1)").arg(filtered.size()),
                              KivoRole::strongText, headingRow, 800, 16);
  title->setObjectName(QStringLiteral("officeDeductionsHeading"));
  title->setAlignment(readingStart(this));
  heading->addWidget(title, 1);
  if (filterActive) {
    QPushButton* clear = officeButton(officeText(arabic, "Clear filter", "إلغاء التصفية"), QStringLiteral("filter_alt_off"), KivoRole::textButton,
                                      std::nullopt, QStringLiteral("officeDeductionsClearFilter"), headingRow);
    connect(clear, &QPushButton::clicked, this, [self] {
      if (self) self->clearDriverFilter();
    });
    heading->addWidget(clear);
  }
  m_resultsColumn->addWidget(headingRow);
  if (filtered.empty()) {
    QVBoxLayout* column = nullptr;
    GlassCard* empty = deductionCard(m_results, QStringLiteral("officeDeductionsNoOrders"), column);
    auto* row = new QHBoxLayout;
    row->addWidget(new KivoIconLabel(QStringLiteral("receipt_long"), 22, KivoColor::mutedText(), empty->content()));
    row->addWidget(officeLabel(officeText(arabic, "No orders recorded for this period or search criteria.",
                                          "لا توجد طلبات مسجلة لهذه الفترة أو البحث المحدد."),
                               KivoRole::mutedText, empty->content()),
                   1);
    column->addLayout(row);
    m_resultsColumn->addWidget(empty);
  }
  // Every matching order gets its card at once, in the payload's order; there is no paging.
  for (const DeliveryOfficeDeductionOrder& order : filtered) m_resultsColumn->addWidget(buildOrderReviewCard(order, m_results));
  emit rebuilt();
}

// Builds one order's card from top to bottom: number, source and date; store, area, driver and
// fee; then the box with the deduction and its shares. Apart from the driver's link, which sets
// the filter, it only displays values as they were sent.
QWidget* DeliveryOfficeDeductionsReviewScreen::buildOrderReviewCard(const DeliveryOfficeDeductionOrder& order, QWidget* parent) {
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeDeductionsReviewScreen> self(this);
  QVBoxLayout* column = nullptr;
  GlassCard* card = deductionCard(parent, QStringLiteral("officeDeductionOrder"), column);
  QWidget* inner = card->content();
  card->setProperty("orderId", order.id);

  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  QLabel* number = officeLabel(latinRun(QStringLiteral("#") + (order.displayId.isEmpty() ? order.id : order.displayId)), KivoRole::strongText,
                               inner, 900, 16);
  number->setObjectName(QStringLiteral("officeDeductionOrderNumber"));
  head->addWidget(number);
  // The colour follows the kind of order even when the service sends its own label; the built-in
  // wording is used only if that label is empty.
  const QColor sourceColour = order.isSellerRequest ? kOfficeViolet : QColor(0x0D, 0x94, 0x88);
  const QString sourceText = !order.sourceLabel.isEmpty() ? order.sourceLabel
                             : order.isSellerRequest     ? officeText(arabic, "Store request", "طلب من محل")
                                                         : officeText(arabic, "App", "الآب");
  QLabel* source = officePill(sourceText, KivoColor::fixed(sourceColour), inner, QStringLiteral("officeDeductionOrderSource"));
  head->addWidget(source);
  head->addStretch(1);
  if (order.deliveredAt) {
    head->addWidget(officeLabel(latinRun(formatOfficeIsoDate(*order.deliveredAt, arabic)), KivoRole::mutedText, inner, std::nullopt, 12));
  }
  column->addLayout(head);

  auto* details = new QWidget(inner);
  auto* flow = new KivoFlowLayout(details, 12);
  flow->setContentsMargins(0, 0, 0, 0);
  flow->addWidget(deductionIconLine(QStringLiteral("storefront"), officeText(arabic, "Store: ", "المحل: ") + dataRun(order.storeName), QColor(),
                                    QStringLiteral("officeDeductionOrderStore"), details));
  const QString area = order.destinationArea.trimmed().isEmpty() ? kNoDriverDash : order.destinationArea;
  // A store request shows its area line even without an area, with a dash in it. For other orders
  // the line is left out when the area is blank or a dash.
  if (order.isSellerRequest || !deductionNameMissing(order.destinationArea.trimmed())) {
    flow->addWidget(deductionIconLine(QStringLiteral("location_on"), officeText(arabic, "Area: ", "المنطقة: ") + dataRun(area), QColor(),
                                      QStringLiteral("officeDeductionOrderArea"), details));
  }
  // The trimmed name is what gets selected, because the chips of officePeriodDrivers() carry
  // trimmed names and tapDriver() compares exactly. With " Ali" selected instead, the "Ali" chip
  // wouldn't recognise its driver as selected. The link itself shows the name as sent.
  const QString driverName = order.driverName.trimmed();
  if (!deductionNameMissing(driverName)) {
    auto* driverLine = new QWidget(details);
    auto* row = new QHBoxLayout(driverLine);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new KivoIconLabel(QStringLiteral("two_wheeler"), 16, KivoColor::mutedText(), driverLine));
    row->addWidget(officeLabel(officeText(arabic, "Driver: ", "السائق: "), KivoRole::bodyText, driverLine, 600));
    auto* link = new QPushButton(order.driverName, driverLine);
    link->setObjectName(QStringLiteral("officeDeductionOrderDriver"));
    link->setCursor(Qt::PointingHandCursor);
    setRole(link, KivoRole::textButton, std::nullopt, KivoShape{.padding = QMargins(0, 0, 0, 0), .weight = 700});
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    // Selects without toggling, unlike the chips: clicking the link of the driver already selected
    // leaves the filter on.
    connect(link, &QPushButton::clicked, this, [self, driverName] {
      if (self) self->selectDriver(driverName);
    });
    row->addWidget(link);
    driverLine->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    flow->addWidget(driverLine);
  } else {
    flow->addWidget(deductionIconLine(QStringLiteral("two_wheeler"),
                                      officeText(arabic, "Driver: ", "السائق: ") + (order.driverName.isEmpty() ? kNoDriverDash : order.driverName),
                                      QColor(), QStringLiteral("officeDeductionOrderNoDriver"), details));
  }
  // A fee strictly below 15 is flagged.
  const bool lowFee = order.deliveryFee < 15;
  const QString fee = officeText(arabic, "Delivery fee: ", "سعر التوصيل: ") + latinRun(officeMoney(order.deliveryFee));
  if (lowFee) {
    auto* flagged = new QFrame(details);
    flagged->setObjectName(QStringLiteral("officeDeductionOrderLowFee"));
    setLook(flagged, {.role = KivoRole::tintedBox, .tint = KivoColor::fixed(kOfficeRed).at(0.08), .side = KivoColor::fixed(kOfficeRed).at(0.5),
                      .shape = KivoShape{.radius = 8}});
    auto* row = new QHBoxLayout(flagged);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(6);
    row->addWidget(new KivoIconLabel(QStringLiteral("local_shipping"), 16, kOfficeRed, flagged));
    row->addWidget(deductionColouredText(fee, kOfficeRed, 700, 13, flagged));
    row->addWidget(new KivoIconLabel(QStringLiteral("warning"), 16, kOfficeRed, flagged));
    flagged->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    flow->addWidget(flagged);
  } else {
    flow->addWidget(deductionIconLine(QStringLiteral("local_shipping"), fee, QColor(), QStringLiteral("officeDeductionOrderFee"), details));
  }
  column->addWidget(details);

  auto* box = new QFrame(inner);
  box->setObjectName(QStringLiteral("officeDeductionOrderBox"));
  setRole(box, KivoRole::softBox, std::nullopt, KivoShape{.radius = 12});
  auto* boxColumn = new QVBoxLayout(box);
  boxColumn->setContentsMargins(12, 10, 12, 10);
  boxColumn->setSpacing(4);
  auto* totalRow = new QHBoxLayout;
  totalRow->addWidget(officeLabel(officeText(arabic, "Total Deducted:", "خصمنا كام من الرصيد:"), KivoRole::strongText, box, 700), 1);
  totalRow->addWidget(deductionColouredText(latinRun(officeMoney(order.totalDeducted)), QColor(0xC6, 0x28, 0x28), 900, 15, box,
                                            QStringLiteral("officeDeductionOrderTotal")));
  boxColumn->addLayout(totalRow);
  auto* shares = new QWidget(box);
  auto* sharesFlow = new KivoFlowLayout(shares, 12);
  sharesFlow->setContentsMargins(0, 0, 0, 0);
  sharesFlow->addWidget(deductionColouredText(officeText(arabic, "Office net: ", "صافي المكتب: ") + latinRun(officeMoney(order.officeNet)), kOfficeGreen,
                                              700, 12, shares));
  sharesFlow->addWidget(deductionColouredText(officeText(arabic, "Admin cut: ", "نسبة الإدارة: ") + latinRun(officeMoney(order.adminShare)), kOfficeBlue,
                                              700, 12, shares));
  // Shown only for a positive markup, so orders without one have just the two shares.
  if (order.storeMarkup > 0) {
    sharesFlow->addWidget(deductionColouredText(officeText(arabic, "Store markup: ", "نسبة منتجات المحل: ") + latinRun(officeMoney(order.storeMarkup)),
                                                kOfficeAmber, 700, 12, shares, QStringLiteral("officeDeductionOrderMarkup")));
  }
  boxColumn->addWidget(shares);
  column->addWidget(box);
  return card;
}

// Sums the orders it is given, which are the filtered ones, so the figures change with every
// change of driver or search. rebuildResults() calls it only for a list that isn't empty.
QWidget* DeliveryOfficeDeductionsReviewScreen::buildAggregatedCard(const std::vector<DeliveryOfficeDeductionOrder>& orders, QWidget* parent) {
  const bool arabic = officeArabic(this);
  double fees = 0, deducted = 0, officeNet = 0, adminShare = 0, markup = 0;
  for (const DeliveryOfficeDeductionOrder& order : orders) {
    fees += order.deliveryFee;
    deducted += order.totalDeducted;
    officeNet += order.officeNet;
    adminShare += order.adminShare;
    markup += order.storeMarkup;
  }
  QVBoxLayout* column = nullptr;
  GlassCard* card = deductionCard(parent, QStringLiteral("officeDeductionsAggregate"), column);
  QWidget* inner = card->content();
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head->addWidget(new KivoIconLabel(QStringLiteral("sports_motorsports"), 22, KivoColor::primaryText(), inner));
  QLabel* title = officeLabel(officeAggregateTitle(orders, m_selectedDriver, m_search->text(), arabic), KivoRole::strongText, inner, 900, 16,
                              true);
  title->setObjectName(QStringLiteral("officeDeductionsAggregateTitle"));
  head->addWidget(title, 1);
  // Names the period chosen in the filter; the driver or search is already in the title beside it.
  head->addWidget(officePlainPill(officePeriodLabel(m_period, arabic), inner));
  column->addLayout(head);
  auto* line = new QHBoxLayout;
  line->addWidget(officeLabel(arabic ? QStringLiteral("إجمالي الحسابات والخصومات لـ %1 طلب منفذ").arg(orders.size())
                                     : QStringLiteral("Aggregated accounts & deductions for %1 completed orders").arg(orders.size()),
                              KivoRole::mutedText, inner),
                  1);
  line->addWidget(officePlainPill(arabic ? QStringLiteral("%1 طلب").arg(orders.size()) : QStringLiteral("%1 orders").arg(orders.size()), inner));
  column->addLayout(line);
  auto* boxes = new QWidget(inner);
  boxes->setObjectName(QStringLiteral("officeDeductionsStatBoxes"));
  auto* grid = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(640, {1, 1, 1, 1}), 10, 10);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setEqualHeights(true);
  boxes->setLayout(grid);
  // Adds one tinted box with a heading, an amount and a caption. `name` also forms the object
  // names of the two lower labels: "officeAggregateFees" gives "officeAggregateFeesAmount" and
  // "officeAggregateFeesCaption".
  const auto statBox = [&](const char* english, const char* arabicText, const char* icon, double amount, const QString& caption,
                           const QColor& colour, const char* name) {
    auto* box = new QFrame(boxes);
    box->setObjectName(QString::fromLatin1(name));
    setLook(box, {.role = KivoRole::tintedBox, .tint = KivoColor::fixed(colour).at(0.07), .side = KivoColor::fixed(colour).at(0.25),
                  .shape = KivoShape{.radius = 14}});
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 10, 12, 10);
    boxColumn->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 16, colour, box));
    top->addWidget(officeLabel(officeText(arabic, english, arabicText), KivoRole::bodyText, box, 700, 12), 1);
    boxColumn->addLayout(top);
    QLabel* figure = deductionColouredText(latinRun(officeMoney(amount)), colour, 900, 18, box, QString::fromLatin1(name) + QStringLiteral("Amount"));
    figure->setAlignment(readingStart(this));
    boxColumn->addWidget(figure);
    QLabel* under = officeLabel(caption, KivoRole::mutedText, box, std::nullopt, 11);
    under->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
    under->setAlignment(readingStart(this));
    boxColumn->addWidget(under);
    grid->addWidget(box);
  };
  statBox("Total Deliveries", "اشتغل بكام (إجمالي التوصيل)", "local_shipping", fees, officeText(arabic, "Gross delivery fees", "إجمالي حساب المشاوير"),
          kOfficeBlue, "officeAggregateFees");
  statBox("Total Deductions", "خصمنا كام (من الرصيد)", "remove_circle_outline", deducted,
          officeText(arabic, "Debited from wallet", "العمولات والنسب المسحوبة"), kOfficeRed, "officeAggregateDeducted");
  // Worked out here, not sent by the service. Two orders with fees of 50 and 30 and deductions of
  // 8 and 4 give 80 - 12 = 68. There is no lower bound: deductions above the fees give a negative
  // amount.
  statBox("Driver Net Earnings", "صافي ربح السائق", "account_balance_wallet", fees - deducted,
          officeText(arabic, "In driver pocket", "ما دخل جيب السائق بعد الخصم"), kOfficeGreen, "officeAggregateDriverNet");
  // The amount is the sum of both shares and the caption splits it: an office net of 7 and an
  // admin share of 5 show as 12 with the two parts below. Markup isn't added in.
  statBox("Office & Admin Share", "أرباح المكتب والإدارة", "business", officeNet + adminShare,
          arabic ? QStringLiteral("صافي مكتب: %1 | إدارة: %2").arg(latinRun(officeMoney(officeNet)), latinRun(officeMoney(adminShare)))
                 : QStringLiteral("Office: %1 | Admin: %2").arg(officeMoney(officeNet), officeMoney(adminShare)),
          kOfficeViolet, "officeAggregateShares");
  column->addWidget(boxes);
  // The markup total appears only in this note and isn't added to any of the four boxes, so their
  // sums use the deducted amounts exactly as sent.
  if (markup > 0) {
    auto* note = new QHBoxLayout;
    note->addWidget(new KivoIconLabel(QStringLiteral("info"), 16, kOfficeAmber, inner));
    QLabel* text = deductionColouredText(officeText(arabic, "Includes store product markups collected from driver: ",
                                                    "يتضمن المخصوم نسبة زيادة منتجات المحلات المخصومة من السائق: ") +
                                             latinRun(officeMoney(markup)),
                                         kOfficeAmber, 600, 12, inner, QStringLiteral("officeDeductionsMarkupNote"));
    text->setWordWrap(true);
    note->addWidget(text, 1);
    column->addLayout(note);
  }
  return card;
}

}  // namespace kivo::office
