/*
 * Loads the dashboard payload from the service and draws it in one of three states: a spinner, a
 * failure row with a retry, or stat tiles followed by activity cards. load() is the one path to
 * the data: the first show, F5, the retry button and the pull all end there. It writes m_state and
 * m_payload and then calls rebuild(), which clears the column and fills it again from those two
 * members. A language switch therefore redraws without a new request. A generation counter lets
 * only the newest of several overlapping loads publish its result.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_home_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/ui/layout_builder.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/customer_service/customer_service_repository.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_labels.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kivo {

using namespace customer_service;

namespace {

// One shared corner radius of every activity card.
int activityCardRadius() {
  static const int radius = 20;
  return radius;
}

}  // namespace

// The order matters: startDashboardScreen supplies the column and the body that rebuildFrame() and
// rebuild() work on. No request is sent here. m_state starts as loading, so the closing rebuild()
// draws the spinner, and showEvent() starts the load.
CustomerServiceHomeScreen::CustomerServiceHomeScreen(CustomerServiceScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("CustomerServiceHomeScreen"));
  m_column = startDashboardScreen(this, m_body, 16);
  rebuildFrame();
  QPointer<CustomerServiceHomeScreen> self(this);
  csRefreshOnF5(this, [self] {
    if (self) self->refresh();
  });
  rebuild();
}

// The key is compared whole and is not trimmed: "Tickets" gives "support_agent", while " tickets"
// with a leading blank, an unknown key or a missing one gives "info".
QString CustomerServiceHomeScreen::iconForStatCard(const std::optional<QString>& key) {
  const QString k = key.value_or(QString()).toLower();
  if (k == QLatin1String("tickets")) return QStringLiteral("support_agent");
  if (k == QLatin1String("resolved")) return QStringLiteral("check_circle");
  if (k == QLatin1String("users")) return QStringLiteral("people");
  if (k == QLatin1String("clock")) return QStringLiteral("schedule");
  if (k == QLatin1String("satisfaction")) return QStringLiteral("sentiment_satisfied");
  if (k == QLatin1String("orders")) return QStringLiteral("receipt_long");
  return QStringLiteral("info");
}

// A substring test, so "Tickets merged" matches as well. The Arabic word is sought in the
// unchanged title because its script has no letter case.
bool CustomerServiceHomeScreen::mentionsTicket(const QString& title) {
  return title.toLower().contains(QLatin1String("ticket")) || title.contains(QStringLiteral("تذكرة"));
}

void CustomerServiceHomeScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the page reappears, and only the first may load. load() sets
  // the flag too, so a refresh before the first show leaves nothing to start here.
  if (!m_started) {
    m_started = true;
    runDetached(load());
  }
}

void CustomerServiceHomeScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The texts are fixed when the widgets are created, so a new language needs new widgets. The
  // payload is kept and no request goes out.
  if (event->type() == QEvent::LocaleChange) {
    rebuildFrame();
    rebuild();
  }
}

void CustomerServiceHomeScreen::rebuildFrame() {
  QPointer<CustomerServiceHomeScreen> self(this);
  // The frame keeps this callback, so it holds a QPointer: a pull that comes after the page's end
  // does nothing.
  auto pull = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refreshForPull();
  };
  csReplacePageFrame(this, m_frame, m_body, csText(csArabic(this), "Home", "الرئيسية"), std::move(pull), false);
}

void CustomerServiceHomeScreen::refresh() { runDetached(load()); }

QCoro::Task<void> CustomerServiceHomeScreen::refreshForPull() { co_await load(); }

// A QCoro task starts running at once, so the state change and the spinner happen inside the
// caller, before the first wait.
QCoro::Task<void> CustomerServiceHomeScreen::load() {
  QPointer<CustomerServiceHomeScreen> self(this);
  m_started = true;
  // Tells overlapping loads apart. With F5 pressed during the first load, that load holds 1 and
  // the member is raised to 2; when the first one resumes, 1 != 2 ends it without touching the
  // page.
  const quint64 generation = ++m_generation;
  m_state = LoadState::loading;
  m_payload.reset();
  rebuild();
  std::optional<CustomerServiceDashboardPayload> payload;
  try {
    // A missing client is thrown so that it takes the same way as a failed request: the catch
    // leaves the payload empty and the page shows the retry.
    if (!m_deps.http) throw std::logic_error("The home has no service client.");
    // Lives in the coroutine's frame, so it outlasts the wait for the answer.
    CustomerServiceRepository repository(*m_deps.http);
    auto loading = repository.fetchDashboard();
    payload = co_await std::move(loading);
  } catch (...) {
    payload.reset();
  }
  // self has to be tested first, since m_generation is read through this and the page may have
  // been deleted during the wait.
  if (!self || generation != m_generation) co_return;
  m_payload = std::move(payload);
  // An empty optional is the one sign of failure. A payload without cards and activity still
  // counts as shown.
  m_state = m_payload ? LoadState::shown : LoadState::failed;
  rebuild();
}

void CustomerServiceHomeScreen::rebuild() {
  clearDashboardColumn(m_column);
  const bool arabic = csArabic(this);
  QWidget* parent = m_body;
  if (m_state == LoadState::loading) {
    auto* spinner = new KivoSpinner(28, 3, KivoColor::primary(), parent);
    spinner->setObjectName(QStringLiteral("csHomeSpinner"));
    m_column->addSpacing(40);
    m_column->addWidget(spinner, 0, Qt::AlignHCenter);
    return;
  }
  if (m_state == LoadState::failed) {
    auto* row = new QWidget(parent);
    auto* failed = csLabel(csText(arabic, "Failed", "فشل"), 14, 700, row);
    failed->setObjectName(QStringLiteral("csHomeFailed"));
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), csText(arabic, "Retry", "إعادة المحاولة"), row);
    retry->setObjectName(QStringLiteral("csHomeRetry"));
    QPointer<CustomerServiceHomeScreen> self(this);
    connect(retry, &QPushButton::clicked, this, [self] {
      if (self) self->refresh();
    });
    using namespace ui;
    Row{spacing(12), Widget(failed).stretch(1), Widget(retry)}.attachTo(row);
    m_column->addWidget(row);
    return;
  }
  // load() sets the shown state only together with a payload, so the optional holds a value here.
  const CustomerServiceDashboardPayload& payload = *m_payload;
  if (!payload.statCards.empty()) {
    QList<DashboardStatItem> items;
    for (const CustomerServiceStatCard& card : payload.statCards) {
      items.append(DashboardStatItem{card.label, card.value, iconForStatCard(card.icon)});
    }
    auto* stats = new DashboardStatsRow(items, parent);
    stats->setObjectName(QStringLiteral("csHomeStats"));
    m_column->addWidget(stats);
  }
  auto* heading = csLabel(csText(arabic, "Recent activity", "النشاط الأخير"), 18, 900, parent);
  heading->setObjectName(QStringLiteral("csHomeActivityHeading"));
  m_column->addWidget(heading);
  // The placeholder card gets an empty tap action. The loop after it adds nothing for an empty
  // list, so the two never appear together.
  if (payload.recentActivity.empty()) {
    auto* card = new CsTapCard(activityCardRadius(), {}, parent);
    card->setObjectName(QStringLiteral("csHomeNoActivity"));
    auto* text = csMutedLabel(csText(arabic, "No results.", "لا توجد نتائج."), 700, card->content(), false);
    auto* column = new QVBoxLayout(card->content());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(text);
    m_column->addWidget(card);
  }
  for (const CustomerServiceActivityItem& item : payload.recentActivity) m_column->addWidget(activityCard(item, parent));
  m_column->addStretch(1);
}

QWidget* CustomerServiceHomeScreen::activityCard(const CustomerServiceActivityItem& item, QWidget* parent) {
  const QString link = item.link.value_or(QString()).trimmed();
  std::function<void()> onTap;
  if (!link.isEmpty()) {
    QPointer<CustomerServiceHomeScreen> self(this);
    // The link is copied into the action because the item belongs to m_payload, which the next
    // load resets.
    onTap = [self, link] {
      if (!self) return;
      if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(link);
    };
  }
  auto* card = new CsTapCard(activityCardRadius(), onTap, parent);
  card->setObjectName(QStringLiteral("csHomeActivityCard"));
  QWidget* content = card->content();
  auto* title = new ClampedTextLabel(item.title, 2, content);
  title->setObjectName(QStringLiteral("csActivityTitle"));
  // The title comes from the service; as plain text, markup in it is shown as characters and not
  // interpreted.
  title->setTextFormat(Qt::PlainText);
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 15});
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(title);
  if (!item.subtitle.trimmed().isEmpty()) {
    auto* subtitle = new ClampedTextLabel(item.subtitle, 3, content);
    subtitle->setObjectName(QStringLiteral("csActivitySubtitle"));
    subtitle->setTextFormat(Qt::PlainText);
    setLook(subtitle, {.role = KivoRole::tintedText, .tint = KivoColor::onSurface().at(0.72), .shape = {.pixelSize = 13}});
    texts->addWidget(subtitle);
  }
  auto* end = new QVBoxLayout;
  end->setSpacing(6);
  auto* time = csMutedLabel(item.time, 800, content, true, 12);
  time->setObjectName(QStringLiteral("csActivityTime"));
  time->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
  end->addWidget(time, 0, Qt::AlignTrailing);
  // The whole title serves as the badge's status, and statusCodeFromLabel() finds the word in it:
  // "Ticket 5 resolved" gives a "Resolved" badge, and a title without a status word gives "Open".
  if (mentionsTicket(item.title)) end->addWidget(new TicketStatusBadge(item.title, true, content), 0, Qt::AlignTrailing);
  end->addStretch(1);
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addLayout(texts, 1);
  row->addLayout(end, 0);
  return card;
}

}  // namespace kivo
