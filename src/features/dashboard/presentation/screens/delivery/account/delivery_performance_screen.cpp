/*
 * Loads the delivery dashboard, keeps its performance part and draws it as count tiles, rate bars
 * and time cards. The state lives in the members: refresh() changes the phase, the figures and the
 * failure, then asks the queue for a rebuild, and rebuild() replaces the whole body with what
 * buildContent() makes of them. Theme, language and width changes take the same road without a new
 * request. The title belongs to the frame outside the body, so a language change has to build the
 * frame again as well.
 */
#include "features/dashboard/presentation/screens/delivery/account/delivery_performance_screen.h"

#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/detached_task.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/dashboard/presentation/screens/delivery/delivery_finance_parts.h"
#include "features/dashboard/presentation/screens/delivery/money/delivery_finance_rules.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"
#include "features/dashboard/presentation/screens/delivery/delivery_widgets.h"
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

using delivery::deliveryLang;

namespace {

// These colours are fixed and do not follow the theme. Blue, green and red are shared by a count
// tile and the rate bar of the same subject, so change a pair together.
const QColor kPerformanceBlue(0x25, 0x63, 0xEB);
const QColor kPerformanceGreen(0x10, 0xB9, 0x81);
const QColor kPerformanceRed(0xEF, 0x44, 0x44);
const QColor kPerformanceAmber(0xF5, 0x9E, 0x0B);
const QColor kPerformanceIndigo(0x63, 0x66, 0xF1);

// The label with the rate (one decimal, unclamped) above a bar filled to the clamped rate.
QWidget* buildPerformanceRateBar(const QColor& colour, const QString& label, double rate, const QString& name, QWidget* parent) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(name);
  auto* column = new QVBoxLayout(bar);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* top = new QHBoxLayout;
  top->addWidget(delivery::deliveryPageText(label, bar), 1);
  QLabel* value = delivery::deliveryPageText(latinRun(delivery::performanceRateText(rate)), bar, KivoRole::tintedText,
                                  KivoShape{.weight = 800}, KivoColor::fixed(colour));
  // The number and the bar take their object names from the caller's name plus a suffix:
  // deliveryPerformanceAcceptance gives deliveryPerformanceAcceptanceValue and
  // deliveryPerformanceAcceptanceFill.
  value->setObjectName(name + QStringLiteral("Value"));
  top->addWidget(value);
  column->addLayout(top);
  auto* fill = new delivery::DeliveryProgressBar(delivery::performanceRateFraction(rate), colour, 8, bar);
  fill->setObjectName(name + QStringLiteral("Fill"));
  column->addWidget(fill);
  return bar;
}

QWidget* buildTimeMetricCard(const QColor& colour, const QString& icon, bool narrow, const QString& label, double minutes,
                             bool arabic, const QString& name) {
  // The content is built first without a parent and handed to the ModernCard at the end; the
  // object name goes on that card, which is what the caller places.
  auto* inner = new QWidget;
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(narrow ? 6 : 10);
  auto* tile = new QFrame(inner);
  // The icon keeps a margin inside the square in both sizes: 18 in 34 leaves 8 on each side, 22 in
  // 42 leaves 10.
  const int side = narrow ? 34 : 42;
  tile->setFixedSize(side, side);
  setRole(tile, KivoRole::tintedBox, KivoColor::fixed(withAlpha(colour, 0.14)), KivoShape{.radius = 12});
  auto* tileLayout = new QHBoxLayout(tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  tileLayout->addWidget(new KivoIconLabel(icon, narrow ? 18 : 22, colour, tile), 0, Qt::AlignCenter);
  column->addWidget(tile);
  QLabel* value = delivery::deliveryPageText(delivery::performanceMinutesText(minutes, arabic), inner, KivoRole::strongText,
                                  KivoShape{.weight = 900, .pixelSize = narrow ? 18 : 24});
  value->setObjectName(name + QStringLiteral("Value"));
  column->addWidget(value);
  QLabel* caption = delivery::deliveryPageText(label, inner, KivoRole::mutedText);
  caption->setWordWrap(true);
  // Limits a wrapped caption to two lines plus 2 pixels: a line spacing of 17 gives a maximum
  // height of 36. A longer translation is cut there instead of making one card taller than its
  // neighbour.
  caption->setMaximumHeight(caption->fontMetrics().lineSpacing() * 2 + 2);
  column->addWidget(caption);
  ModernCard::Options options;
  options.padding = narrow ? QMargins(12, 12, 12, 12) : QMargins(16, 16, 16, 16);
  options.look = deliveryCardLook();
  auto* card = new ModernCard(inner, options);
  card->setObjectName(name);
  return card;
}

}  // namespace

DeliveryPerformanceScreen::DeliveryPerformanceScreen(DeliveryScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_host(this, QStringLiteral("deliveryPerformancePageBody")) {
  setObjectName(QStringLiteral("DeliveryPerformanceScreen"));
  onThemeChange(this, [this] { scheduleRebuild(); });
  // The width class is read before the first rebuild() because buildContent() sizes the time cards
  // by it. That first body is built at once, in the running phase, so the page shows its loading
  // state before the request is started.
  m_narrow = isNarrow(this);
  buildFrame();
  rebuild();
  runDetached(refresh());
}

DeliveryPerformanceScreen::~DeliveryPerformanceScreen() = default;

// Without a time source in the dependencies the system one is used, so the fades and the count
// tiles can be given another clock through m_deps.
TimeSource& DeliveryPerformanceScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void DeliveryPerformanceScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The title text is fixed when the frame is built, so the frame is built again here; the
    // queued rebuild then renews the texts of the body.
    buildFrame();
    scheduleRebuild();
  }
}

void DeliveryPerformanceScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The time cards are more compact in a narrow window.
  if (isNarrow(this) != m_narrow) {
    // Acts when the width class changes, not on each resize event, so dragging the window edge
    // does not rebuild the body for every pixel.
    m_narrow = isNarrow(this);
    scheduleRebuild();
  }
}

void DeliveryPerformanceScreen::buildFrame() {
  DashboardPage::Options options;
  options.title = deliveryLang(delivery::deliveryArabic(this), "Performance", "الأداء");
  // The back button is passed as an action of the header, so the page's own one is switched off to
  // avoid showing two.
  options.showBackButton = false;
  options.actions = {new DashboardBackButton};
  options.onRefresh = [this]() { return refresh(); };
  options.maxWidth = 1160;
  m_host.frame(std::move(options));
}

QCoro::Task<void> DeliveryPerformanceScreen::refresh() {
  QPointer<DeliveryPerformanceScreen> self(this);
  // Numbers the calls so that the newest one wins. If a second refresh starts while the first
  // waits, m_generation goes from 1 to 2; the first then finds its own 1 out of date and drops its
  // answer, whichever reply comes first.
  const int generation = ++m_generation;
  m_phase = Phase::running;
  // The older figures go at once, so performance() is empty for as long as the phase is running.
  m_performance.reset();
  scheduleRebuild();
  std::optional<DeliveryPerformance> answer;
  std::exception_ptr failure;
  try {
    // A missing client is thrown inside the try, so it ends in the failed state with a retry
    // button like a failed request.
    if (!m_deps.http) throw std::runtime_error("no service client");
    DeliveryRepository repository(*m_deps.http);
    const DeliveryDashboardPayload dashboard = co_await repository.fetchDashboard();
    answer = dashboard.performance;
  } catch (...) {
    failure = std::current_exception();
  }
  // The screen may have been destroyed during the wait. The pointer has to be tested first, since
  // reading m_generation already touches the object.
  if (!self || generation != m_generation) co_return;
  m_performance = std::move(answer);
  // Assigned on success too, where it is null, so an older failure does not outlive a good answer.
  // The exception itself is kept rather than its text, which lets buildContent() word it in the
  // language of the moment.
  m_failure = failure;
  // The phase follows from whether figures are held, not from the exception, so it agrees with the
  // test in buildContent().
  m_phase = m_performance ? Phase::loaded : Phase::failed;
  m_animate = true;
  scheduleRebuild();
}

void DeliveryPerformanceScreen::scheduleRebuild() { m_rebuildQueue.schedule(); }

void DeliveryPerformanceScreen::rebuild() {
  m_host.setBody(buildContent(m_host.bodyParent()));
  emit rebuilt();
}

QWidget* DeliveryPerformanceScreen::buildContent(QWidget* parent) {
  const bool arabic = delivery::deliveryArabic(this);
  auto* content = new QWidget(parent);
  content->setObjectName(QStringLiteral("deliveryPerformanceContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  QPointer<DeliveryPerformanceScreen> self(this);
  // The running phase is tested before the figures: refresh() has emptied them by then, and the
  // next test alone would show the failed state during a load.
  if (m_phase == Phase::running) {
    column->addWidget(delivery::deliveryPageLoading(QStringLiteral("deliveryPerformanceLoading"), content));
    column->addStretch(1);
    return content;
  }
  if (!m_performance) {
    column->addWidget(delivery::deliveryFailedState(delivery::formatError(m_failure, arabic), QStringLiteral("deliveryPerformanceFailed"),
                                                    QStringLiteral("deliveryPerformanceRetry"),
                                                    [self] {
                                                      // The button's callback holds a guarded pointer, so
                                                      // a click that arrives after the screen is gone does
                                                      // nothing.
                                                      if (self) runDetached(self->refresh());
                                                    },
                                                    content));
    column->addStretch(1);
    return content;
  }
  const DeliveryPerformance& figures = *m_performance;
  const bool animate = m_animate;
  // The entrance is used up by the first body that shows figures. Rebuilds for theme, language or
  // width find false here and place the parts without motion, until refresh() sets it again. The
  // loading and failed bodies return earlier and leave it untouched.
  m_animate = false;
  // Adds a part to the column, wrapped in a fade when animating. The delays of 60, 140 and 220 ms
  // bring the three parts in one after another, 80 ms apart.
  const auto place = [&](QWidget* part, int delayMs) {
    column->addWidget(animate ? static_cast<QWidget*>(delivery::deliveryFadeSlide(part, delayMs, content, time())) : part);
  };
  const bool narrow = m_narrow;

  // 1. The counts: three on one line from 700, else two and one.
  auto* counts = new QWidget;
  counts->setObjectName(QStringLiteral("deliveryPerformanceCounts"));
  // The columns depend on the width this row gets, not on m_narrow, so they can change without a
  // rebuild: 700 gives three columns, 699 gives two and moves the third tile to the next line.
  auto* countsLayout = new ResponsiveColumnsLayout(
      [](int width) { return width >= 700 ? std::vector<int>{1, 1, 1} : std::vector<int>{1, 1}; }, 12, 12, -1, counts);
  countsLayout->setContentsMargins(0, 0, 0, 0);
  const auto tile = [&](const char* english, const char* arabicText, std::int64_t value, const char* icon, const QColor& colour,
                        const char* name) {
    auto* card = new ModernStatCard(deliveryLang(arabic, english, arabicText), QString::number(value), QString::fromLatin1(icon),
                                    colour, time(), deliveryCardLook(), nullptr, counts);
    card->setObjectName(QString::fromLatin1(name));
    countsLayout->addWidget(card);
  };
  tile("Accepted", "مقبول", figures.acceptedCount, "task_alt", kPerformanceBlue, "deliveryPerformanceAccepted");
  tile("Completed", "مكتمل", figures.completedCount, "check_circle", kPerformanceGreen, "deliveryPerformanceCompleted");
  tile("Cancelled", "ملغي", figures.cancelledCount, "cancel", kPerformanceRed, "deliveryPerformanceCancelled");
  place(counts, 60);

  // 2. The rates.
  auto* rates = new QWidget;
  auto* ratesColumn = new QVBoxLayout(rates);
  ratesColumn->setContentsMargins(0, 0, 0, 0);
  ratesColumn->setSpacing(14);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  heading->addWidget(new KivoIconLabel(QStringLiteral("analytics"), 22, KivoColor::primary(), rates));
  heading->addWidget(delivery::deliveryPageText(deliveryLang(arabic, "KPIs", "المؤشرات"), rates, KivoRole::strongText,
                                     KivoShape{.weight = 900, .pixelSize = 16}),
                     1);
  ratesColumn->addLayout(heading);
  ratesColumn->addWidget(buildPerformanceRateBar(kPerformanceBlue, deliveryLang(arabic, "Acceptance rate", "معدل القبول"),
                                                 figures.acceptanceRate, QStringLiteral("deliveryPerformanceAcceptance"), rates));
  ratesColumn->addWidget(buildPerformanceRateBar(kPerformanceGreen, deliveryLang(arabic, "Completion rate", "معدل الإكمال"),
                                                 figures.completionRate, QStringLiteral("deliveryPerformanceCompletion"), rates));
  ratesColumn->addWidget(buildPerformanceRateBar(kPerformanceRed, deliveryLang(arabic, "Cancellation rate", "معدل الإلغاء"),
                                                 figures.cancellationRate, QStringLiteral("deliveryPerformanceCancellation"), rates));
  ModernCard::Options ratesOptions;
  ratesOptions.look = deliveryCardLook();
  auto* ratesCard = new ModernCard(rates, ratesOptions);
  ratesCard->setObjectName(QStringLiteral("deliveryPerformanceRates"));
  place(ratesCard, 140);

  // 3. The times, side by side.
  auto* times = new QWidget;
  auto* timesRow = new QHBoxLayout(times);
  timesRow->setContentsMargins(0, 0, 0, 0);
  timesRow->setSpacing(12);
  timesRow->addWidget(buildTimeMetricCard(kPerformanceAmber, QStringLiteral("storefront"), narrow,
                                          deliveryLang(arabic, "Avg pickup", "متوسط الاستلام"), figures.avgPickupMinutes, arabic,
                                          QStringLiteral("deliveryPerformancePickup")),
                      1);
  timesRow->addWidget(buildTimeMetricCard(kPerformanceIndigo, QStringLiteral("speed"), narrow,
                                          deliveryLang(arabic, "Avg delivery", "متوسط التسليم"), figures.avgDeliveryMinutes, arabic,
                                          QStringLiteral("deliveryPerformanceDelivery")),
                      1);
  place(times, 220);
  // Takes up the height left over, so the parts stay together at the top of a tall window.
  column->addStretch(1);
  return content;
}

}  // namespace kivo
