/*
 * Shows the delivery office's landing page: a hero, four figures, quick actions, alerts and the
 * orders still without a driver. The first show starts reload(), which raises the generation,
 * clears the last result, draws the spinner, awaits the repository and then stores either a
 * payload or a failure. rebuild() turns that stored state into widgets from scratch, so state has
 * to be set before it is called. A language change redraws the frame and the body from the state
 * already held, without fetching. The buttons and cards either start another reload() or navigate
 * through go().
 */
#include "features/dashboard/presentation/screens/delivery_office/home/delivery_office_home_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::office {

// Picks the line shown for one alert. English shows the service's message, or type and count when
// that is blank: type "paused_drivers" with count 3 gives "paused_drivers (3)". Arabic tries the
// type first, then a known phrase inside the message, then the message itself, and type and count
// last.
QString formatOfficeAlertMessage(const DeliveryOfficeAlert& alert, bool arabic) {
  const QString typeAndCount = alert.type + QStringLiteral(" (") + QString::number(alert.count) + QLatin1Char(')');
  // Trimming only decides whether the message is blank here; a message with text is returned with
  // its own outer spaces, while the Arabic fallback at the end returns the trimmed one.
  if (!arabic) return alert.message.trimmed().isEmpty() ? typeAndCount : alert.message;
  struct Known {
    const char* type;
    const char* arabic;
  };
  // Arabic sentences by alert type. They carry no number, so the alert's count does not appear in
  // a line taken from here.
  static const Known known[] = {
      {"pending_members", "طلبات انضمام جديدة للمكتب بانتظار المراجعة والاعتماد."},
      {"unconfirmed_settlements", "تسويات مالية مقدمة بانتظار تأكيد واعتماد المدير."},
      {"paused_drivers", "يوجد سائقون متوقفون مؤقتاً عن استقبال طلبات جديدة حالياً."},
      {"unassigned_orders", "توجد طلبات بالمكتب بانتظار التسكين وإسنادها إلى سائقين."},
      {"capacity_exceeded_drivers", "بعض السائقين تجاوزوا الحد الأقصى للطلبات النشطة المسموح بها."},
      {"pending_settlement_drivers", "سائقون بحاجة لتسجيل أو تقديم تسوية اليوم."},
      {"late_settlement_drivers", "انتهت ورديات بعض السائقين دون تقديم التسوية المطلوبة."},
  };
  // Gives an empty string for a type missing from the table above. Each type named in the phrase
  // list below has to have its entry there, or a matched alert would show as a blank row.
  const auto textOf = [](const char* type) {
    for (const Known& entry : known) {
      if (qstrcmp(entry.type, type) == 0) return QString::fromUtf8(entry.arabic);
    }
    return QString();
  };
  // The type has to match exactly, case included. It goes before the phrases because it does not
  // depend on the service's wording.
  for (const Known& entry : known) {
    if (alert.type == QLatin1String(entry.type)) return QString::fromUtf8(entry.arabic);
  }
  // The service's English messages of the known alerts, searched in this order.
  static const std::pair<const char*, const char*> phrases[] = {
      {"paused from receiving new orders", "paused_drivers"},
      {"waiting for driver assignment", "unassigned_orders"},
      {"settlement declaration or submission", "pending_settlement_drivers"},
      {"shifts ended without a submitted settlement", "late_settlement_drivers"},
      {"Pending office membership", "pending_members"},
      {"Submitted settlements are waiting", "unconfirmed_settlements"},
      {"exceed their configured active order limit", "capacity_exceeded_drivers"},
  };
  // Reached when the type is unknown. A message such as "2 drivers are paused from receiving new
  // orders" contains the first phrase and so gets the sentence of "paused_drivers". The match is
  // case-sensitive and the first hit wins, so a phrase that is part of another would have to stand
  // after it.
  const QString message = alert.message.trimmed();
  for (const auto& [phrase, type] : phrases) {
    if (message.contains(QLatin1String(phrase), Qt::CaseSensitive)) return textOf(type);
  }
  // An alert that neither list knows keeps the service's own text even on the Arabic page, so a
  // new kind of alert still shows something.
  return message.isEmpty() ? typeAndCount : message;
}

namespace {

// The hero's fill runs diagonally from this colour to the next. Both are fixed dark tones, so the
// texts laid over them take fixed light colours as well.
const QColor kHomeHeroTop(0x0F, 0x17, 0x2A);
const QColor kHomeHeroEnd(0x1E, 0x29, 0x3B);

// A square box in `colour` at low opacity holding its icon in full colour.
QWidget* homeIconBox(const QString& icon, const QColor& colour, int size, QWidget* parent) {
  // The icon is sized from the box, half of it plus 2: a box of 40 holds an icon of 22.
  auto* box = new QFrame(parent);
  setRole(box, KivoRole::tintedBox, KivoColor::fixed(colour).at(0.14), KivoShape{.radius = 12});
  box->setFixedSize(size, size);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new KivoIconLabel(icon, size / 2 + 2, colour, box), 0, Qt::AlignCenter);
  return box;
}

}  // namespace

// startDashboardScreen has to come first, since rebuildFrame() and rebuild() work on the m_body
// and m_column it is used to set up. Nothing is fetched here; loading waits for the first show.
DeliveryOfficeDashboardHomeScreen::DeliveryOfficeDashboardHomeScreen(OfficeScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("DeliveryOfficeDashboardHomeScreen"));
  m_column = startDashboardScreen(this, m_body, 16);
  rebuildFrame();
  rebuild();
}

DeliveryOfficeDashboardHomeScreen::~DeliveryOfficeDashboardHomeScreen() = default;

// Falls back to the system's time source when none was given. The pointer is followed again at
// each content build, so a given source must live as long as the page.
TimeSource& DeliveryOfficeDashboardHomeScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void DeliveryOfficeDashboardHomeScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again whenever the page is hidden and shown; the flag keeps them from
  // fetching anew and from replacing the content with the spinner.
  if (m_started) return;
  m_started = true;
  runDetached(reload());
}

// The texts are fixed when the widgets are made, so a new locale means making them again. The
// generation is left alone: a load under way still delivers its answer, and until then the spinner
// is simply drawn again.
void DeliveryOfficeDashboardHomeScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    rebuildFrame();
    rebuild();
  }
}

void DeliveryOfficeDashboardHomeScreen::rebuildFrame() {
  // The frame carries the title in the page's language: made again when the language changes.
  const bool arabic = officeArabic(this);
  DashboardPage::Options options;
  options.title = officeText(arabic, "Office dashboard", "لوحة تحكم المكتب");
  options.subtitle = officeText(arabic, "Live view of office orders, drivers, and alerts.",
                                "متابعة حية للطلبات، عمال التوصيل، والتنبيهات التشغيلية.");
  // The frame may call back after the page is gone, so it gets a guarded pointer. In a coroutine
  // lambda the captures live in the lambda object and not in the coroutine, so self is read only
  // before the await; code added after it must not touch the capture.
  QPointer<DeliveryOfficeDashboardHomeScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  options.maxWidth = 1160;
  replaceDashboardPageFrame(this, m_pageFrame, m_body, std::move(options));
}

// Runs one load from spinner to result. Calls may overlap, for instance when refresh is pressed
// twice: the first takes generation 1, the second 2, and the answer to the first then finds 2 in
// m_generation and is dropped. The earlier request is not cancelled, only ignored.
QCoro::Task<void> DeliveryOfficeDashboardHomeScreen::reload() {
  // The page can be destroyed while the request is awaited. After the await this pointer has to be
  // tested before any member is read, m_generation included.
  QPointer<DeliveryOfficeDashboardHomeScreen> self(this);
  const quint64 generation = ++m_generation;
  // The old payload goes at once, so a refresh shows the spinner and not the earlier figures.
  // Clearing the failure keeps an old error from being shown with a later result.
  m_loading = true;
  m_payload.reset();
  m_failure = nullptr;
  rebuild();
  // The outcome is kept in locals until the generation has been checked, so an outdated answer
  // cannot overwrite what a newer load has stored.
  std::optional<DeliveryOfficeDashboardPayload> loaded;
  std::exception_ptr failure;
  // Without an HTTP client both locals stay empty, and the page ends in its failure state with a
  // null exception passed to officeErrorText.
  if (m_deps.http) {
    try {
      // A local of the coroutine lives in its frame, so the repository stays alive across the
      // await.
      DeliveryOfficeRepository repository(*m_deps.http);
      loaded = co_await repository.fetchDashboard();
    } catch (...) {
      // Any exception is kept as a pointer and turned into words only in rebuild(), so a language
      // change can word the same failure again in the other language.
      failure = std::current_exception();
    }
  }
  // A newer load owns the page; this answer is not shown.
  if (!self || generation != m_generation) co_return;
  m_loading = false;
  m_payload = std::move(loaded);
  m_failure = failure;
  rebuild();
}

// Does nothing when no navigator is found for this page.
void DeliveryOfficeDashboardHomeScreen::go(const QString& path) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(path);
}

// Redraws the body from m_loading, m_payload and m_failure, in that order of precedence: loading
// hides everything else, and a missing payload counts as failure whether or not an exception was
// stored. The widgets of the previous pass are replaced, so callbacks that may outlive them hold
// guarded pointers.
void DeliveryOfficeDashboardHomeScreen::rebuild() {
  clearDashboardColumn(m_column);
  const bool arabic = officeArabic(this);
  if (m_loading) {
    auto* holder = new QWidget(m_body);
    holder->setObjectName(QStringLiteral("officeHomeLoading"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 40, 0, 40);
    column->addWidget(new KivoSpinner(36, 3, KivoColor::primaryText(), holder), 0, Qt::AlignHCenter);
    m_column->addWidget(holder);
  } else if (!m_payload) {
    auto* retry = new QPushButton(refreshIcon(KivoColor::onPrimaryFill(), 18), officeText(arabic, "Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("officeHomeRetry"));
    QPointer<DeliveryOfficeDashboardHomeScreen> self(this);
    // A retry is a full reload() with its own generation, the same path the hero's refresh button
    // takes.
    connect(retry, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->reload());
    });
    DashboardEmptyState::Options empty;
    empty.title = officeText(arabic, "Could not load dashboard", "تعذر تحميل لوحة المكتب");
    empty.message = officeErrorText(m_failure, arabic);
    empty.action = retry;
    auto* state = new DashboardEmptyState(empty, m_body);
    state->setObjectName(QStringLiteral("officeHomeFailure"));
    m_column->addWidget(state);
  } else {
    m_column->addWidget(buildContent(*m_payload));
  }
  // The stretch takes the spare height and keeps the content at the top. The signal comes last,
  // when the column is complete for whoever listens.
  m_column->addStretch(1);
  emit rebuilt();
}

// Stacks the sections and staggers their entrances: the hero at 0 ms, the figures from 60 to 240,
// the quick actions at 200, the alerts at 250 and the unassigned orders at 300. The sections are
// new widgets on each rebuild, so their entrances play again after a refresh or a language change.
QWidget* DeliveryOfficeDashboardHomeScreen::buildContent(const DeliveryOfficeDashboardPayload& payload) {
  auto* content = new QWidget(m_body);
  content->setObjectName(QStringLiteral("officeHomeContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(officeFadeSlide(buildHeroHeader(content), 0, content, time()));
  // Not wrapped in an entrance here, because each tile inside gets its own.
  column->addWidget(buildFigures(payload.summary, content));
  // The badge counts the whole list of unassigned orders, while the card further down shows no
  // more than five of them.
  column->addWidget(officeFadeSlide(buildQuickActions(qsizetype(payload.unassignedOrders.size()), content), 200, content, time()));

  const bool hasAlerts = !payload.alerts.empty();
  auto* cards = new QWidget(content);
  cards->setObjectName(QStringLiteral("officeHomeCards"));
  // Side by side from 920 when there are alerts; the unassigned orders alone take the full width.
  auto* grid = new ResponsiveColumnsLayout(
      [hasAlerts](int width) { return hasAlerts && width >= 920 ? std::vector<int>{1, 1} : std::vector<int>{1}; }, 16, 16);
  grid->setContentsMargins(0, 0, 0, 0);
  cards->setLayout(grid);
  // Without alerts no card is added at all; an empty one would take the first place in the grid.
  if (hasAlerts) grid->addWidget(officeFadeSlide(buildAlertsCard(payload.alerts, cards), 250, cards, time()));
  grid->addWidget(officeFadeSlide(buildUnassignedCard(payload.unassignedOrders, cards), 300, cards, time()));
  column->addWidget(cards);
  return content;
}

// Builds the dark banner with the emblem, the title, the "Live" tag and the refresh button. It
// takes nothing from the payload, so its texts depend on the language alone.
QWidget* DeliveryOfficeDashboardHomeScreen::buildHeroHeader(QWidget* parent) {
  const bool arabic = officeArabic(this);
  auto* hero = new QFrame(parent);
  hero->setObjectName(QStringLiteral("officeHomeHero"));
  setLook(hero, {.role = KivoRole::tintedBox,
                 .tint = KivoColor::fixed(kHomeHeroTop),
                 .shape = KivoShape{.radius = 22},
                 .fillTo = KivoColor::fixed(kHomeHeroEnd),
                 .diagonal = true});
  auto* row = new QHBoxLayout(hero);
  row->setContentsMargins(20, 18, 16, 18);
  row->setSpacing(14);
  auto* emblem = new QFrame(hero);
  setRole(emblem, KivoRole::tintedBox, KivoColor::fixed(Qt::white).at(0.12), KivoShape{.radius = 14});
  emblem->setFixedSize(48, 48);
  auto* emblemLayout = new QVBoxLayout(emblem);
  emblemLayout->setContentsMargins(0, 0, 0, 0);
  emblemLayout->addWidget(new KivoIconLabel(QStringLiteral("apartment"), 26, QColor(Qt::white), emblem), 0, Qt::AlignCenter);
  row->addWidget(emblem, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(10);
  auto* title = new QLabel(officeText(arabic, "Office Command Center", "غرفة عمليات المكتب"), hero);
  title->setObjectName(QStringLiteral("officeHomeHeroTitle"));
  title->setWordWrap(true);
  setLook(title, {.role = KivoRole::fixedText, .tint = KivoColor::fixed(Qt::white), .shape = KivoShape{.weight = 900, .pixelSize = 20}});
  titleRow->addWidget(title);
  auto* live = new QFrame(hero);
  live->setObjectName(QStringLiteral("officeHomeLive"));
  setLook(live, {.role = KivoRole::tintedBox,
                 .tint = KivoColor::fixed(kOfficeGreen).at(0.22),
                 .side = KivoColor::fixed(kOfficeGreen).at(0.55),
                 .shape = KivoShape{.radius = 11}});
  auto* liveRow = new QHBoxLayout(live);
  liveRow->setContentsMargins(8, 2, 10, 2);
  liveRow->setSpacing(4);
  // The pulse is decoration: it runs on the page's time source and is not tied to the state of a
  // connection.
  liveRow->addWidget(officePulseDot(kOfficeGreen, 7, live, time()), 0, Qt::AlignVCenter);
  auto* liveText = new QLabel(officeText(arabic, "Live", "مباشر"), live);
  setLook(liveText, {.role = KivoRole::fixedText, .tint = KivoColor::fixed(QColor(0x86, 0xEF, 0xAC)),
                     .shape = KivoShape{.weight = 800, .pixelSize = 12}});
  liveRow->addWidget(liveText);
  titleRow->addWidget(live, 0, Qt::AlignVCenter);
  titleRow->addStretch(1);
  texts->addLayout(titleRow);
  auto* subtitle = new QLabel(officeText(arabic, "Real-time overview of active deliveries, couriers, and dispatch.",
                                         "متابعة حية للطلبات، عمال التوصيل، والتنبيهات التشغيلية."),
                              hero);
  subtitle->setObjectName(QStringLiteral("officeHomeHeroSubtitle"));
  subtitle->setWordWrap(true);
  setLook(subtitle, {.role = KivoRole::fixedText, .tint = KivoColor::fixed(QColor(0xCB, 0xD5, 0xE1)), .shape = KivoShape{.pixelSize = 13}});
  texts->addWidget(subtitle);
  row->addLayout(texts, 1);

  auto* refresh = new QToolButton(hero);
  refresh->setObjectName(QStringLiteral("officeHomeRefresh"));
  refresh->setIcon(refreshIcon(KivoColor::fixed(Qt::white), 22));
  refresh->setIconSize(QSize(22, 22));
  // The button has only an icon, so its tooltip also serves as the name read out by assistive
  // tools.
  refresh->setToolTip(officeText(arabic, "Refresh Dashboard", "تحديث اللوحة"));
  refresh->setAccessibleName(refresh->toolTip());
  refresh->setCursor(Qt::PointingHandCursor);
  setRole(refresh, KivoRole::iconButton, KivoColor::fixed(Qt::white), KivoShape{.radius = 12, .padding = QMargins(8, 8, 8, 8)});
  QPointer<DeliveryOfficeDashboardHomeScreen> self(this);
  connect(refresh, &QToolButton::clicked, this, [self] {
    if (self) runDetached(self->reload());
  });
  row->addWidget(refresh, 0, Qt::AlignTop);
  return hero;
}

// Lays out the four summary figures. The grid and the dot at the end both switch at 760, and the
// two numbers have to change together.
QWidget* DeliveryOfficeDashboardHomeScreen::buildFigures(const DeliveryOfficeDashboardSummary& summary, QWidget* parent) {
  const bool arabic = officeArabic(this);
  auto* figures = new QWidget(parent);
  figures->setObjectName(QStringLiteral("officeHomeFigures"));
  // One row of four from 760, else two rows of two.
  auto* grid = new ResponsiveColumnsLayout(
      [](int width) { return width >= 760 ? std::vector<int>{1, 1, 1, 1} : std::vector<int>{1, 1}; }, 14, 14);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setEqualHeights(true);
  figures->setLayout(grid);
  // Made without a parent because the tile that will carry it does not exist yet; it is handed
  // over as that tile's trailing widget. With no active orders it stays null and the tile has
  // none.
  PulseDot* activeDot = summary.activeOrders >= 1 ? officePulseDot(kOfficeAmber, 9, nullptr, time()) : nullptr;
  struct Figure {
    const char* name;
    QString label;
    std::int64_t value;
    const char* icon;
    QColor colour;
    QWidget* trailing;
  };
  const Figure tiles[] = {
      {"officeStatToday", officeText(arabic, "Today Orders", "طلبات اليوم"), summary.todayOrders, "today", kOfficeBlue, nullptr},
      {"officeStatActive", officeText(arabic, "Active Orders", "الطلبات الشغالة"), summary.activeOrders, "local_shipping",
       kOfficeAmber, activeDot},
      {"officeStatLiveDrivers", officeText(arabic, "Live Drivers", "السائقون المباشرون"), summary.liveDrivers, "two_wheeler",
       kOfficeGreen, nullptr},
      {"officeStatPendingMembers", officeText(arabic, "Pending Members", "بانتظار الموافقة"), summary.pendingMembers,
       "how_to_reg", kOfficeViolet, nullptr},
  };
  // Each tile starts 60 ms after the one before it: 60, 120, 180 and 240.
  int delay = 60;
  for (const Figure& figure : tiles) {
    ModernStatCard* tile = officeStatCard(figure.label, QString::number(figure.value), QString::fromLatin1(figure.icon),
                                          figure.colour, figure.trailing, nullptr, time());
    tile->setObjectName(QString::fromLatin1(figure.name));
    grid->addWidget(officeFadeSlide(tile, delay, figures, time()));
    delay += 60;
  }
  if (activeDot) {
    // The dot only while the four stand in one row.
    QPointer<PulseDot> dot(activeDot);
    // At 759 the tiles stand two by two and the dot is hidden; at 760 they form one row and it
    // shows. The dot is guarded because the callback is tied to the life of the figures widget and
    // not to the dot's.
    followOfficeWidth(figures, [dot](int width) {
      if (dot) dot->setVisible(width >= 760);
    });
  }
  return figures;
}

// Builds one shortcut card that opens `path` when tapped. An empty `badgeText` means no badge. The
// parts are created once, and followOfficeWidth then moves them between two arrangements as the
// card's inner width changes.
QWidget* DeliveryOfficeDashboardHomeScreen::quickActionCard(const QString& name, const QString& icon, const QString& title,
                                                            const QString& line, const QColor& colour, const QString& path,
                                                            const QString& badgeText, QWidget* parent) {
  const bool arabic = officeArabic(this);
  auto* content = new QWidget;
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(8);
  QWidget* box = homeIconBox(icon, colour, 40, content);
  auto* texts = new QWidget(content);
  auto* textColumn = new QVBoxLayout(texts);
  textColumn->setContentsMargins(0, 0, 0, 0);
  textColumn->setSpacing(2);
  QLabel* heading = officeLabel(title, KivoRole::strongText, texts, 800, 15);
  heading->setObjectName(QStringLiteral("officeQuickTitle"));
  textColumn->addWidget(heading);
  textColumn->addWidget(officeLabel(line, KivoRole::mutedText, texts, std::nullopt, 12));
  QLabel* badge = nullptr;
  if (!badgeText.isEmpty()) {
    badge = new QLabel(badgeText, content);
    badge->setObjectName(QStringLiteral("officeQuickBadge"));
    badge->setAlignment(Qt::AlignCenter);
    // The height of 22 is twice the radius of 11, and the minimum width equals the height, so a
    // single digit sits in a circle and a longer number widens it to a pill.
    badge->setFixedHeight(22);
    badge->setMinimumWidth(22);
    setRole(badge, KivoRole::badge, KivoColor::fixed(kOfficeRed),
            KivoShape{.radius = 11, .padding = QMargins(7, 0, 7, 0), .weight = 800, .pixelSize = 12});
  }
  // The arrow is chosen by language so that it points onward in the reading direction: left in
  // Arabic, right in English.
  auto* arrow = new KivoIconLabel(arabic ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"), 18,
                                  KivoColor::mutedText(), content);
  // A card of the row of four keeps its texts under the icon; a full-width one beside it.
  QPointer<QWidget> textsGuard(texts);
  // Only the texts are guarded; the grid, box, badge and arrow are captured as plain pointers.
  // None of them may be deleted or replaced on its own while `content` lives.
  followOfficeWidth(content, [grid, box, textsGuard, badge, arrow](int width) {
    if (!textsGuard) return;
    const bool beside = width >= 360;
    // The casts give the list one element type, which the loop needs to deduce it. removeWidget
    // only takes a part out of the grid; the widget lives on and is placed again below. The badge
    // may be null.
    for (QWidget* part : {box, static_cast<QWidget*>(textsGuard.data()), static_cast<QWidget*>(badge), static_cast<QWidget*>(arrow)}) {
      if (part) grid->removeWidget(part);
    }
    grid->addWidget(box, 0, 0, Qt::AlignVCenter);
    // From 360 the texts take row 0, column 1, between icon and badge. Below that they move to row
    // 1 and span all four columns. The page is at most 1160 wide, so a card in the row of four
    // gets under 290 and uses the second form.
    grid->addWidget(textsGuard, beside ? 0 : 1, beside ? 1 : 0, 1, beside ? 1 : 4);
    if (badge) grid->addWidget(badge, 0, 2, Qt::AlignVCenter);
    grid->addWidget(arrow, 0, 3, Qt::AlignVCenter);
    // The spare width goes to column 1, which keeps badge and arrow at the far end even when the
    // texts have moved to the row below.
    grid->setColumnStretch(1, 1);
  });
  ModernCard::Options options = officeCardOptions(time());
  options.padding = QMargins(14, 14, 14, 14);
  QPointer<DeliveryOfficeDashboardHomeScreen> self(this);
  // The path is copied into the callback, since the reference passed in is gone by the time the
  // card is tapped.
  options.onTap = [self, path] {
    if (self) self->go(path);
  };
  auto* card = new ModernCard(content, std::move(options), parent);
  card->setObjectName(name);
  card->setAccessibleName(title);
  return card;
}

// Builds the four shortcuts. Only the orders card can carry a badge; the others pass an empty
// text.
QWidget* DeliveryOfficeDashboardHomeScreen::buildQuickActions(qsizetype unassigned, QWidget* parent) {
  const bool arabic = officeArabic(this);
  auto* actions = new QWidget(parent);
  actions->setObjectName(QStringLiteral("officeHomeQuickActions"));
  auto* grid = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(760, {1, 1, 1, 1}), 14, 12);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setEqualHeights(true);
  actions->setLayout(grid);
  // Zero becomes an empty text and not "0", which is how quickActionCard knows to leave the badge
  // out.
  const QString badge = unassigned > 0 ? QString::number(unassigned) : QString();
  grid->addWidget(quickActionCard(QStringLiteral("officeQuickOrders"), QStringLiteral("assignment_ind"),
                                  officeText(arabic, "Assign Orders", "تسكين الطلبات"),
                                  officeText(arabic, "Dispatch orders to drivers", "إسناد الطلبات ومتابعة السائقين"), kOfficeAmber,
                                  QStringLiteral("/delivery-office/orders"), badge, actions));
  grid->addWidget(quickActionCard(QStringLiteral("officeQuickMembers"), QStringLiteral("groups"),
                                  officeText(arabic, "Manage Members", "إدارة الأعضاء"),
                                  officeText(arabic, "Drivers, supervisors, wallets", "السائقين، المشرفين، والمحافظ"), kOfficeBlue,
                                  QStringLiteral("/delivery-office/members"), QString(), actions));
  grid->addWidget(quickActionCard(QStringLiteral("officeQuickStores"), QStringLiteral("storefront"),
                                  officeText(arabic, "Stores & Fees", "المتاجر والعمولات"),
                                  officeText(arabic, "Store profiles and commission", "المحلات المشتركة ونسب العمولة"), kOfficeGreen,
                                  QStringLiteral("/delivery-office/stores"), QString(), actions));
  grid->addWidget(quickActionCard(QStringLiteral("officeQuickDeductions"), QStringLiteral("receipt_long"),
                                  officeText(arabic, "Deductions Review", "مراجعة الخصومات"),
                                  officeText(arabic, "Delivery deductions & totals", "سحب الرصيد وخصومات التوصيل"), kOfficeViolet,
                                  QStringLiteral("/delivery-office/deductions-review"), QString(), actions));
  return actions;
}

// Shows each alert in the order it was received, with no upper limit. The caller leaves the card
// out when there are none, so there is no empty state here.
QWidget* DeliveryOfficeDashboardHomeScreen::buildAlertsCard(const std::vector<DeliveryOfficeAlert>& alerts, QWidget* parent) {
  const bool arabic = officeArabic(this);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new KivoIconLabel(QStringLiteral("notifications_active"), 22, kOfficeAmber, content));
  header->addWidget(officeLabel(officeText(arabic, "Urgent alerts", "التنبيهات العاجلة"), KivoRole::strongText, content, 800, 16));
  header->addWidget(officePulseDot(kOfficeAmber, 8, content, time()), 0, Qt::AlignVCenter);
  header->addStretch(1);
  column->addLayout(header);
  for (const DeliveryOfficeAlert& alert : alerts) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new KivoIconLabel(QStringLiteral("info"), 18, kOfficeAmber, content), 0, Qt::AlignTop);
    QLabel* text = officeLabel(formatOfficeAlertMessage(alert, arabic), KivoRole::bodyText, content, 600);
    text->setObjectName(QStringLiteral("officeHomeAlertText"));
    // The page is asked for the reading direction, because `content` has no parent at this point
    // and cannot have taken the direction from one.
    text->setAlignment(readingStart(this, Qt::AlignTop));
    row->addWidget(text, 1);
    column->addLayout(row);
  }
  // Spare height goes below the last alert, so the rows stay together at the top when the card is
  // made taller than its content.
  column->addStretch(1);
  ModernCard::Options options = officeCardOptions(time());
  options.borderColor = KivoColor::fixed(kOfficeAmber).at(0.45);
  // The fill has a pale and a dark variant to follow the theme, while the border and the accent
  // stay the same amber in both.
  options.backgroundColor = KivoColor::byBrightness(KivoColor::fixed(QColor(0xFF, 0xFB, 0xEB)), KivoColor::fixed(QColor(0x2A, 0x22, 0x14)));
  options.highlighted = true;
  options.accent = kOfficeAmber;
  auto* card = new ModernCard(content, std::move(options), parent);
  card->setObjectName(QStringLiteral("officeHomeAlerts"));
  return card;
}

// Shows the first orders waiting for a driver, or a green note when there are none. The one flag
// `waiting` decides the accent, the "Assign all" button, the note and the border, so these cannot
// disagree.
QWidget* DeliveryOfficeDashboardHomeScreen::buildUnassignedCard(const std::vector<DeliveryOfficeUnassignedOrder>& orders,
                                                                QWidget* parent) {
  const bool arabic = officeArabic(this);
  const bool waiting = !orders.empty();
  const QColor accent = waiting ? kOfficeRed : kOfficeGreen;
  QPointer<DeliveryOfficeDashboardHomeScreen> self(this);
  // Shared by "Assign all" and the button of each row. It only opens the orders page: nothing is
  // assigned here and no order id goes along, so each of these buttons leads to the same place.
  const auto toBoard = [self] {
    if (self) self->go(QStringLiteral("/delivery-office/orders"));
  };
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  auto* icon = new KivoIconLabel(QStringLiteral("local_shipping"), 22, accent, content);
  icon->setObjectName(QStringLiteral("officeHomeUnassignedIcon"));
  header->addWidget(icon);
  // The stretch on the title pushes "Assign all" to the far end of the header.
  header->addWidget(officeLabel(officeText(arabic, "Unassigned orders", "طلبات بانتظار التسكين"), KivoRole::strongText, content, 800, 16), 1);
  if (waiting) {
    QPushButton* all = officeButton(officeText(arabic, "Assign all", "تسكين الكل"), QStringLiteral("bolt"), KivoRole::tonalButton,
                                    KivoColor::fixed(kOfficeRed), QStringLiteral("officeHomeAssignAll"), content);
    connect(all, &QPushButton::clicked, this, toBoard);
    header->addWidget(all);
  }
  column->addLayout(header);
  // With no orders the loop below runs zero times, so the note stands alone under the header.
  if (!waiting) {
    auto* note = new QFrame(content);
    note->setObjectName(QStringLiteral("officeHomeAllAssigned"));
    setLook(note, {.role = KivoRole::tintedBox, .tint = KivoColor::fixed(kOfficeGreen).at(0.10), .side = KivoColor::fixed(kOfficeGreen).at(0.30),
                   .shape = KivoShape{.radius = 14}});
    auto* noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(12, 10, 12, 10);
    noteRow->addWidget(new KivoIconLabel(QStringLiteral("check_circle"), 20, kOfficeGreen, note), 0, Qt::AlignTop);
    auto* text = new QLabel(officeText(arabic, "All orders are currently assigned to drivers.", "رائع! جميع الطلبات مسكنة على سائقين حاليًا."), note);
    text->setObjectName(QStringLiteral("officeHomeAllAssignedText"));
    text->setWordWrap(true);
    setLook(text, {.role = KivoRole::tintedText, .tint = KivoColor::fixed(kOfficeGreen), .shape = KivoShape{.weight = 700}});
    noteRow->addWidget(text, 1);
    column->addWidget(note);
  }
  // Caps the rows at five: 12 waiting orders give 5 rows here, while the quick action's badge
  // still says 12. The template argument is needed because size() and the literal 5 have different
  // types.
  const std::size_t shown = std::min<std::size_t>(orders.size(), 5);
  for (std::size_t i = 0; i < shown; ++i) {
    const DeliveryOfficeUnassignedOrder& order = orders[i];
    auto* line = new QFrame(content);
    line->setObjectName(QStringLiteral("officeHomeUnassignedRow"));
    setRole(line, KivoRole::softBox, std::nullopt, KivoShape{.radius = 14});
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    // The display id is shown as it came. When it is empty the order id stands in with a "#"
    // before it, so order id "4821" reads "#4821".
    const QString number = order.displayId.isEmpty() ? QStringLiteral("#") + order.orderId : order.displayId;
    auto* tag = new QLabel(number, line);
    tag->setObjectName(QStringLiteral("officeHomeUnassignedNumber"));
    setLook(tag, {.role = KivoRole::softBox,
                  .tint = KivoColor::fixed(QColor(0x11, 0x18, 0x27)),
                  .ink = KivoColor::fixed(Qt::white),
                  .shape = KivoShape{.radius = 8, .padding = QMargins(8, 3, 8, 3), .weight = 800, .pixelSize = 12}});
    row->addWidget(tag);
    // A name made only of spaces counts as missing and gets the general word; any other name is
    // shown untrimmed.
    const QString store = order.seller.trimmed().isEmpty() ? officeText(arabic, "Store", "متجر محلي") : order.seller;
    // Kept to one line and cut with an ellipsis, so that a long store name gives way to the total
    // and the button and does not make the row taller.
    QLabel* storeLabel = officeLabel(store, KivoRole::bodyText, line, 700, std::nullopt, true);
    storeLabel->setObjectName(QStringLiteral("officeHomeUnassignedStore"));
    storeLabel->setAlignment(readingStart(this));
    row->addWidget(storeLabel, 1);
    auto* total = new QLabel(latinRun(officeMoney(order.totalAmount)), line);
    total->setObjectName(QStringLiteral("officeHomeUnassignedTotal"));
    setLook(total, {.role = KivoRole::tintedText, .tint = KivoColor::fixed(kOfficeGreen), .shape = KivoShape{.weight = 800}});
    row->addWidget(total);
    QPushButton* assign = officeButton(officeText(arabic, "Assign", "تسكين"), QString(), KivoRole::filledButton,
                                       KivoColor::fixed(kOfficeAmber), QStringLiteral("officeHomeRowAssign"), line);
    // The order is dispatched on the board.
    connect(assign, &QPushButton::clicked, this, toBoard);
    row->addWidget(assign);
    column->addWidget(line);
  }
  column->addStretch(1);
  ModernCard::Options options = officeCardOptions(time());
  options.highlighted = true;
  options.accent = accent;
  // Set only while orders wait; otherwise the border from officeCardOptions stays.
  if (waiting) options.borderColor = KivoColor::fixed(QColor(0xFE, 0xCA, 0xCA));
  auto* card = new ModernCard(content, std::move(options), parent);
  card->setObjectName(QStringLiteral("officeHomeUnassigned"));
  return card;
}

}  // namespace kivo::office
