/*
 * Holds the shared state of the admin rides console and puts up its frame: a header, a bar of four
 * tabs and a stack of section widgets, or one lone section when a fixed tab is given. Loading
 * begins at the first show, service settings first and the lists after them, and the screen emits
 * a change signal whenever the state behind a section is replaced. The loaders take a number from
 * a generation counter before they wait and drop a reply whose number is no longer the latest, so
 * overlapping loads cannot put older data over newer. The tab and the route follow each other: a
 * new location selects a tab, and a chosen tab navigates.
 */
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/route.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_sections.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_widgets.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "features/rides/presentation/ride_failure_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

using namespace admin;

namespace {

const KivoColor kRidesScreenGold = KivoColor::fixed(QColor(0xD4A13A));

// One row per tab, found by tab number. The Arabic texts are UTF-8 bytes, so they have to be read
// with fromUtf8 and not fromLatin1, which is enough for the icon names.
struct RidesTabTitles {
  const char* titleEnglish;
  const char* titleArabic;
  const char* subtitleEnglish;
  const char* subtitleArabic;
  const char* icon;
};

// An out-of-range tab gets the nearest row instead of reading past the table: -1 gives row 0 and 7
// gives row 3. The table is static, so the returned reference stays valid.
const RidesTabTitles& ridesTabTitles(int tab) {
  static const RidesTabTitles titles[] = {
      {"Live Rides Operations", "غرفة عمليات ومتابعة المشاوير", "Monitor active trips, tracks & assignments",
       "مراقبة المشاوير الحية وتتبع مسار الرحلات وإسناد الكباتن", "local_taxi"},
      {"Captains Fleet & Approvals", "كباتن المشاوير وأسطول النقل", "Review registrations, documents & captain profiles",
       "إدارة بيانات الكباتن، مراجعة طلبات الانضمام، والمستندات", "person_pin"},
      {"Captain Billing & Settlements", "فواتير وتسويات الكباتن", "Weekly statements, receipt reviews & commission collection",
       "إصدار التسويات الأسبوعية، مراجعة إيصالات التحويل، وتحصيل العمولات", "receipt_long"},
      {"Ride Pricing & Dispatch Control", "تشغيل وتسعير خدمة المشاوير", "Service status, coverage zones, motorcycle & car tariff rules",
       "التحكم في حالة الخدمة، نطاق المحافظات، وتسعير الكيلومتر والسيارات والموتوسيكلات", "tune"},
  };
  return titles[std::clamp(tab, 0, 3)];
}

struct RidesSegmentInfo {
  const char* english;
  const char* arabic;
  const char* icon;
};

// The order is the tab number: buildNavBar and relabel read entry i for tab i, and a click on
// segment i chooses tab i. Moving an entry means moving the rows of ridesTabTitles, the badges and
// the section cases with it.
const RidesSegmentInfo kRidesSegments[] = {
    {"Live Rides", "المشاوير الحية", "local_taxi"},
    {"Captains", "كباتن المشاوير", "sports_motorsports"},
    {"Invoices & Billing", "فواتير وتسويات", "receipt_long"},
    {"Pricing & Settings", "التسعير والإعدادات", "tune"},
};

QString ridesPageTitle(bool arabic) { return bilingualText(arabic, "Rides", "المشاوير"); }

}  // namespace

// m_settings is built from m_collection. C++ initialises members in the order the class declares
// them, not in the order written here, so m_collection has to stay declared ahead of m_settings.
AdminRidesScreen::AdminRidesScreen(Arguments arguments, AdminScreenDeps deps, QWidget* parent, RuntimeCaptainCollection collection)
    : QWidget(parent),
      m_arguments(std::move(arguments)),
      m_deps(withDefaults(std::move(deps))),
      m_collection(std::move(collection)),
      m_settings(defaultAdminRideSettings(m_collection)) {
  setObjectName(QStringLiteral("adminRidesScreen"));
  m_tab = ridesFirstTab(m_arguments.initialTab, m_arguments.fixedTab);
  // Set before build(), because the sections are constructed there with a pointer to this screen
  // and may read the filter straight away.
  if (m_arguments.initialCaptainStatus) m_captainFilter = *m_arguments.initialCaptainStatus;
  m_root = new QVBoxLayout(this);
  m_root->setContentsMargins(0, 0, 0, 0);
  // The timer callbacks hold a QPointer rather than a bare this, so one that runs after the screen
  // is gone finds null and does nothing.
  QPointer<AdminRidesScreen> self(this);
  m_rideSearchDebounce = time().createTimer(false, [self] {
    if (self) runDetached(self->loadRides());
  });
  m_invoiceSearchDebounce = time().createTimer(false, [self] {
    if (self) runDetached(self->loadInvoices());
  });
  m_tabAnimation = time().createTimer(false, [self] {
    if (self) self->followTabWithRoute();
  });
  // The live rides follow the service from opening to closing, whatever tab shows.
  m_liveRidesTimer = time().createTimer(true, [self] {
    // A silent load: the periodic refresh neither raises the loading flag nor reports a failure,
    // so one failed round leaves the list as it was.
    if (self) runDetached(self->loadRides(true));
  });
  m_liveRidesTimer->start(kLiveRidesInterval);
  build();
}

// The timers go first, while the rest of the object is still whole, so no tick can start a load on
// a screen that is half torn down.
AdminRidesScreen::~AdminRidesScreen() {
  m_liveRidesTimer.reset();
  m_rideSearchDebounce.reset();
  m_invoiceSearchDebounce.reset();
  m_tabAnimation.reset();
}

bool AdminRidesScreen::arabic() const { return prefersArabic(this); }

// A fixed tab wins over m_tab, which selectTab can still change.
int AdminRidesScreen::shownTab() const { return m_arguments.fixedTab ? ridesFirstTab(*m_arguments.fixedTab, std::nullopt) : m_tab; }

// Throws when there is no HTTP client. The loaders call this inside their try blocks, so the error
// takes the same path as a failed request. They also keep the returned repository in a local,
// which lets it live through the co_await.
RidesRepository AdminRidesScreen::repo() const {
  if (!m_deps.http) throw StateError(QStringLiteral("The rides console has no API client"));
  return RidesRepository(*m_deps.http);
}

TimeSource& AdminRidesScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// Null both for a number out of range and for a tab whose page is still a placeholder, so callers
// must check the result.
QWidget* AdminRidesScreen::section(int tab) const {
  return tab >= 0 && tab < m_sectionWidgets.size() ? m_sectionWidgets.at(tab).data() : nullptr;
}

// ---- Tabs and the route ----------------------------------------------------------------------

QString AdminRidesScreen::navigatorLocation() const {
  const ScreenNavigator* navigator = ScreenNavigator::of(this);
  return navigator ? navigator->currentLocation() : QString();
}

// The comparison with m_tab ends the circle between route and tab: when navigation started here
// comes back as a new location, the tab already matches and nothing is selected again.
void AdminRidesScreen::applyLocation(const QString& location) {
  if (m_arguments.fixedTab) return;
  const std::optional<int> tab = ridesTabForLocation(location);
  if (tab && *tab != m_tab) selectTab(*tab, false);
}

void AdminRidesScreen::followRoute(const RouteState& state) { applyLocation(state.location); }

// Takes over initialTab alone; the other arguments stay as constructed. The new value is compared
// with the previous argument, not with the shown tab: if the user moved from tab 1 to tab 2 and
// the parent passes 1 again, tab 2 stays.
void AdminRidesScreen::updateArguments(Arguments arguments) {
  const bool changed = arguments.initialTab != m_arguments.initialTab;
  m_arguments.initialTab = arguments.initialTab;
  if (changed && !m_arguments.fixedTab) {
    const int tab = ridesFirstTab(arguments.initialTab, std::nullopt);
    if (tab != m_tab) selectTab(tab, true);
  }
}

// A click navigates at once instead of waiting for the animation timer. selectTab runs first so
// that m_tab is already the new tab when go() reports the new location back.
void AdminRidesScreen::chooseTab(int tab) {
  tab = ridesFirstTab(tab, std::nullopt);
  selectTab(tab, true);
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  if (!navigator) return;
  if (const std::optional<QString> route = ridesNavigationFor(navigator->currentLocation(), tab)) navigator->go(*route);
}

// m_tab is set before anything else because the header, the bar and listeners of tabChanged read
// it. The section has to be built before the stack switches, or an empty placeholder would come
// into view.
void AdminRidesScreen::selectTab(int tab, bool animated) {
  m_tab = tab;
  if (m_sections && !m_arguments.fixedTab) {
    ensureSection(tab);
    m_sections->setCurrentIndex(tab);
  }
  refreshHeader();
  refreshNavBar();
  emit tabChanged(tab);
  // Drops a route change still waiting from an earlier choice. Choosing tab 1 and then tab 3
  // within kTabAnimation leaves one pending timer, and when it fires followTabWithRoute reads
  // m_tab as 3.
  m_tabAnimation->stop();
  if (animated) {
    // The route follows once the tab has come into view.
    m_tabAnimation->start(kTabAnimation);
  } else {
    followTabWithRoute();
  }
}

void AdminRidesScreen::followTabWithRoute() {
  if (m_arguments.fixedTab) return;
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  if (!navigator) return;
  if (const std::optional<QString> route = ridesNavigationFor(navigator->currentLocation(), m_tab)) navigator->go(*route);
}

// ---- Frame -----------------------------------------------------------------------------------

void AdminRidesScreen::build() {
  m_builtArabic = arabic();
  // On a rebuild the old frame is hidden at once, since deleteLater keeps it alive until control
  // is back in the event loop and it would otherwise be seen beside the new one.
  if (m_frame) {
    m_root->removeWidget(m_frame);
    m_frame->hide();
    m_frame->deleteLater();
  }
  // These refer to widgets of the old frame. The header callbacks in m_headerTexts capture bare
  // button pointers, so they must be dropped before that frame is deleted.
  m_segments.clear();
  m_sectionWidgets.clear();
  m_headerTexts.clear();

  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("adminRidesBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* spinner = new QWidget(body);
  spinner->setObjectName(QStringLiteral("adminRidesLoading"));
  auto* spinnerColumn = new QVBoxLayout(spinner);
  spinnerColumn->addStretch(1);
  spinnerColumn->addWidget(new KivoSpinner(36, 3.0, KivoColor::primary(), spinner), 0, Qt::AlignHCenter);
  spinnerColumn->addStretch(1);
  m_spinner = spinner;
  column->addWidget(spinner, 1);

  auto* content = new QWidget(body);
  content->setObjectName(QStringLiteral("adminRidesContent"));
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  contentColumn->setSpacing(12);
  m_content = content;
  m_sections = new QStackedWidget(content);
  m_sections->setObjectName(QStringLiteral("adminRidesSections"));
  // m_sectionWidgets keeps four slots so that it can still be read by tab number, but the stack
  // holds a single page. With fixed tab 2 the section is in slot 2 yet at stack index 0, so a tab
  // number must not be used as a stack index in this mode.
  if (m_arguments.fixedTab) {
    for (int tab = 0; tab < 4; ++tab) m_sectionWidgets << QPointer<QWidget>();
    QWidget* alone = buildSection(shownTab(), m_sections);
    m_sectionWidgets[shownTab()] = alone;
    m_sections->addWidget(alone);
  } else {
    contentColumn->addWidget(buildHeader(content));
    contentColumn->addWidget(buildNavBar(content));
    // The tab shown is built now, the others when first chosen: a language switch builds the frame
    // again, and three hidden tabs would take most of its time (and of every theme switch's).
    for (int tab = 0; tab < 4; ++tab) {
      // An empty widget stands in for each tab not built yet. It keeps stack index and tab number
      // equal, and the null slot beside it tells ensureSection that there is work left.
      QWidget* page = tab == m_tab ? buildSection(tab, m_sections) : new QWidget(m_sections);
      m_sectionWidgets << (tab == m_tab ? QPointer<QWidget>(page) : QPointer<QWidget>());
      m_sections->addWidget(page);
    }
    m_sections->setCurrentIndex(m_tab);
  }
  contentColumn->addWidget(m_sections, 1);
  column->addWidget(content, 1);

  QWidget* frame = body;
  // An embedded or fixed-tab screen puts its body straight into the layout. Standing alone it is
  // wrapped in a DashboardPage, whose own header is hidden because this screen draws one.
  if (!m_arguments.embedded && !m_arguments.fixedTab) {
    DashboardPage::Options options;
    options.title = ridesPageTitle(arabic());
    options.hideHeader = true;
    options.scrollable = false;
    options.showBackButton = false;
    options.body = body;
    frame = new DashboardPage(std::move(options));
  }
  m_frame = frame;
  m_root->addWidget(frame);
  // The header labels are created empty and the segments without badges, so both are filled here.
  // The spinner state comes from m_fullLoadShown, so a frame built during a full load shows the
  // spinner again.
  refreshHeader();
  refreshNavBar();
  showSpinner(m_fullLoadShown);
}

// Swaps a placeholder for the real section and returns early if that is already done. Inserting
// before removing keeps the other indices right: for tab 2 the page goes in at 2, the placeholder
// moves to 3 and the settings page to 4, and removing the placeholder brings settings back to 3.
void AdminRidesScreen::ensureSection(int tab) {
  if (!m_sections || tab < 0 || tab >= m_sectionWidgets.size() || m_sectionWidgets.at(tab)) return;
  QWidget* placeholder = m_sections->widget(tab);
  QWidget* page = buildSection(tab, m_sections);
  m_sections->insertWidget(tab, page);
  m_sectionWidgets[tab] = page;
  if (placeholder) {
    m_sections->removeWidget(placeholder);
    placeholder->deleteLater();
  }
}

// The default case builds the live rides, so an unknown tab number still yields a widget and the
// callers need no null check.
QWidget* AdminRidesScreen::buildSection(int tab, QWidget* parent) {
  switch (tab) {
    case ridesTabCaptains: return new AdminCaptainsSection(this, parent);
    case ridesTabInvoices: return new AdminRideInvoicesSection(this, parent);
    case ridesTabSettings: return new AdminRideSettingsSection(this, parent);
    default: return new AdminLiveRidesSection(this, parent);
  }
}

// The title, subtitle and icon get no content here. refreshHeader finds them by object name, so a
// name changed here must be changed there too, or that part silently stops updating.
QWidget* AdminRidesScreen::buildHeader(QWidget* parent) {
  auto* header = new QFrame(parent);
  header->setObjectName(QStringLiteral("adminRidesHeader"));
  setRole(header, KivoRole::card, std::nullopt, KivoShape{.radius = 18});
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(16, 12, 12, 12);
  row->setSpacing(12);
  auto* tile = new QFrame(header);
  tile->setFixedSize(44, 44);
  setRole(tile, KivoRole::tintedBox, kRidesScreenGold, KivoShape{.radius = 12});
  auto* tileLayout = new QVBoxLayout(tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  auto* icon = new KivoIconLabel(QStringLiteral("local_taxi"), 24, KivoColor::fixed(QColor(0x1F2937)), tile);
  icon->setObjectName(QStringLiteral("adminRidesHeaderIcon"));
  tileLayout->addWidget(icon, 0, Qt::AlignCenter);
  row->addWidget(tile);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* title = ridesLabel(QString(), KivoRole::strongText, header, 900, 17, true);
  title->setObjectName(QStringLiteral("adminRidesHeaderTitle"));
  texts->addWidget(title);
  QLabel* subtitle = ridesLabel(QString(), KivoRole::mutedText, header, std::nullopt, 12, true);
  subtitle->setObjectName(QStringLiteral("adminRidesHeaderSubtitle"));
  texts->addWidget(subtitle);
  row->addLayout(texts, 1);
  // The header's own actions stand here, before Refresh.
  auto* actions = new QHBoxLayout;
  actions->setObjectName(QStringLiteral("adminRidesHeaderActions"));
  actions->setSpacing(8);
  QPushButton* promoCodes = ridesButton(QString(), QStringLiteral("local_offer"), KivoRole::outlinedButton, std::nullopt,
                                        QStringLiteral("adminRidesPromoCodes"), header);
  connect(promoCodes, &QPushButton::clicked, this, [this] { openPromoCodes(); });
  actions->addWidget(promoCodes);
  row->addLayout(actions);
  QToolButton* refresh = ridesIconButton(QStringLiteral("refresh"), 22, KivoColor::onSurface(), QString(),
                                         QStringLiteral("adminRidesRefresh"), header);
  connect(refresh, &QToolButton::clicked, this, [this] { refreshAll(); });
  row->addWidget(refresh);
  // These texts depend on the language but not on the tab, so they are registered for relabel()
  // instead of being set in refreshHeader().
  m_headerTexts.follow(arabic(), [promoCodes, refresh](bool arabic) {
    promoCodes->setText(ridesButtonText(bilingualText(arabic, "Promo Codes", "أكواد الخصم")));
    const QString tip = bilingualText(arabic, "Refresh Data", "تحديث فوري");
    refresh->setToolTip(tip);
    refresh->setAccessibleName(tip);
  });
  m_header = header;
  return header;
}

void AdminRidesScreen::refreshHeader() {
  // With a fixed tab no header is built, so there is nothing to update.
  if (!m_header) return;
  const RidesTabTitles& titles = ridesTabTitles(m_tab);
  const bool ar = arabic();
  if (auto* title = m_header->findChild<QLabel*>(QStringLiteral("adminRidesHeaderTitle"))) {
    title->setText(QString::fromUtf8(ar ? titles.titleArabic : titles.titleEnglish));
  }
  if (auto* subtitle = m_header->findChild<QLabel*>(QStringLiteral("adminRidesHeaderSubtitle"))) {
    const QString text = QString::fromUtf8(ar ? titles.subtitleArabic : titles.subtitleEnglish);
    subtitle->setText(text);
    subtitle->setToolTip(text);
  }
  if (auto* icon = m_header->findChild<KivoIconLabel*>(QStringLiteral("adminRidesHeaderIcon"))) {
    icon->setIconName(QString::fromLatin1(titles.icon));
  }
}

QWidget* AdminRidesScreen::buildNavBar(QWidget* parent) {
  auto* bar = new QFrame(parent);
  bar->setObjectName(QStringLiteral("adminRidesNavBar"));
  setRole(bar, KivoRole::card, std::nullopt, KivoShape{.radius = 16});
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(6, 2, 6, 2);
  row->setSpacing(8);
  const bool ar = arabic();
  for (int tab = 0; tab < 4; ++tab) {
    const RidesSegmentInfo& info = kRidesSegments[tab];
    auto* segment = new AdminRidesSegment(QString::fromLatin1(info.icon), QString::fromUtf8(ar ? info.arabic : info.english), bar);
    segment->setObjectName(QStringLiteral("adminRidesSegment_%1").arg(tab));
    connect(segment, &QPushButton::clicked, this, [this, tab] { chooseTab(tab); });
    row->addWidget(segment, 1);
    m_segments << segment;
  }
  // The width callback keeps guarded pointers of its own, so a resize that arrives while segments
  // are being destroyed skips the ones already gone.
  QList<QPointer<AdminRidesSegment>> segments;
  for (AdminRidesSegment* segment : m_segments) segments << segment;
  new RidesWidthWatcher(bar, [row, segments](int width) {
    const bool compact = width < kCompactBarBelow;
    row->setSpacing(compact ? 4 : 8);
    row->setContentsMargins(compact ? 3 : 6, 2, compact ? 3 : 6, 2);
    for (const QPointer<AdminRidesSegment>& segment : segments) {
      if (segment) segment->setCompact(compact);
    }
  });
  return bar;
}

// Both arrays are indexed by tab number, and the settings tab has no badge. The captain count is
// taken from the whole loaded list, so the captain filter does not change it. With a fixed tab
// m_segments is empty and the loop does nothing.
void AdminRidesScreen::refreshNavBar() {
  const std::optional<QString> badges[] = {ridesBadgeText(m_rideCounts.active), ridesBadgeText(pendingCaptainCount(m_captains)),
                                           ridesBadgeText(pendingReviewCount(m_invoiceCounts)), std::nullopt};
  const KivoColor colors[] = {KivoColor::fixed(QColor(0x16A34A)), KivoColor::fixed(QColor(0xDC2626)),
                              KivoColor::fixed(QColor(0xF59E0B)), KivoColor::fixed(QColor(0x9E9E9E))};
  for (int tab = 0; tab < m_segments.size(); ++tab) {
    m_segments[tab]->setBadge(badges[tab], colors[tab]);
    if (m_segments[tab]->isCurrent() != (tab == m_tab)) m_segments[tab]->setCurrent(tab == m_tab);
  }
}

void AdminRidesScreen::showSpinner(bool shown) {
  if (m_spinner) m_spinner->setVisible(shown);
  if (m_content) m_content->setVisible(!shown);
}

// Loading waits for the first show rather than the constructor, when the screen normally has its
// place in the widget tree and a navigator can be found. The location is applied before loading so
// that the right tab is already chosen. Later shows stop at m_started.
void AdminRidesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  m_started = true;
  applyLocation(navigatorLocation());
  runDetached(runShownLoad());
}

void AdminRidesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Many locale changes leave the choice between Arabic and English as it was; comparing with
  // m_builtArabic skips the work for those.
  if (event->type() == QEvent::LocaleChange && m_frame && m_builtArabic != arabic()) relabel();
}

// Changes the language within the existing frame. The title, header and bar are given new texts,
// and only the sections that have been built are looked at further.
void AdminRidesScreen::relabel() {
  const bool ar = arabic();
  m_builtArabic = ar;
  if (auto* page = qobject_cast<DashboardPage*>(m_frame.data())) page->setTitle(ridesPageTitle(ar));
  m_headerTexts.relabel(ar);
  for (int tab = 0; tab < m_segments.size(); ++tab) {
    m_segments[tab]->setLabel(QString::fromUtf8(ar ? kRidesSegments[tab].arabic : kRidesSegments[tab].english));
  }
  refreshHeader();
  // The live rides set their own texts again (they got the change first); the other sections are
  // built anew: the shown one now, a hidden one when next chosen.
  for (int tab = 0; tab < m_sectionWidgets.size(); ++tab) {
    QWidget* built = m_sectionWidgets.at(tab);
    if (!built || qobject_cast<AdminLiveRidesSection*>(built)) continue;
    // The cleared slot is what makes ensureSection build the section again, in the new language,
    // when its tab is next chosen.
    m_sectionWidgets[tab] = nullptr;
    const bool shown = tab == shownTab();
    QWidget* page = shown ? buildSection(tab, m_sections) : new QWidget(m_sections);
    if (shown) m_sectionWidgets[tab] = page;
    // The position is looked up rather than taken from the tab number, because a fixed tab has its
    // only page at index 0. The new page is made current before the old one is removed; otherwise
    // the stack would pick another page to show.
    const int at = m_sections->indexOf(built);
    m_sections->insertWidget(at, page);
    if (m_sections->currentWidget() == built) m_sections->setCurrentWidget(page);
    m_sections->removeWidget(built);
    built->hide();
    built->deleteLater();
  }
}

void AdminRidesScreen::showSnack(const QString& message, std::optional<KivoSnackBarTone> tone, std::chrono::milliseconds duration) {
  if (tone) {
    showKivoSnackBar(this, message, std::nullopt, {}, duration, *tone, time());
  } else {
    showPlainSnackBar(this, message, duration, time());
  }
}

// An action on a ride is expected to set this when it starts and clear it when it ends. The signal
// goes out on both calls, even if the id was already in the wanted state.
void AdminRidesScreen::setRideBusy(std::int64_t rideId, bool busy) {
  if (busy) {
    m_busyRides.insert(rideId);
  } else {
    m_busyRides.remove(rideId);
  }
  emit ridesChanged();
}

void AdminRidesScreen::setCaptainBusy(std::int64_t captainId, bool busy) {
  if (busy) {
    m_busyCaptains.insert(captainId);
  } else {
    m_busyCaptains.remove(captainId);
  }
  emit captainsChanged();
}

// ---- Loaders ---------------------------------------------------------------------------------

QCoro::Task<void> AdminRidesScreen::runShownLoad() {
  QPointer<AdminRidesScreen> self(this);
  // Only the latest run may take the spinner down. If reloadShown() starts run 2 while run 1 still
  // waits, run 1 wakes, finds 2 instead of its own 1 and returns, and the spinner stays until run
  // 2 is done.
  const quint64 generation = ++m_shownLoadGeneration;
  m_fullLoadShown = true;
  showSpinner(true);
  QCoro::Task<void> loading = load();
  co_await std::move(loading);
  if (!self || generation != m_shownLoadGeneration) co_return;
  m_fullLoadShown = false;
  showSpinner(false);
}

QCoro::Task<void> AdminRidesScreen::reloadShown() {
  QCoro::Task<void> loading = runShownLoad();
  co_await std::move(loading);
}

QCoro::Task<void> AdminRidesScreen::load() {
  QPointer<AdminRidesScreen> self(this);
  const quint64 generation = ++m_settingsGeneration;
  try {
    RidesRepository repository = repo();
    QCoro::Task<Json> fetching = repository.fetchAdminSettings();
    const Json reply = co_await std::move(fetching);
    // Only the screen's life is checked here, not the generation: an outdated run discards its
    // settings below but still goes on to load the lists.
    if (!self) co_return;
    // A malformed reply is refused whole, before anything of it reaches the form.
    AdminRideServiceSettings read = readAdminRideSettings(reply, m_collection);
    if (generation == m_settingsGeneration) {
      m_settings = std::move(read);
      m_settingsReply = reply;
      m_settingsLoaded = true;
      m_settingsFailure.reset();
      emit settingsChanged();
    }
  } catch (...) {
    if (!self) co_return;
    // A failure records its text and leaves m_settings, m_settingsReply and m_settingsLoaded
    // alone, so settings read earlier remain available.
    if (generation == m_settingsGeneration) {
      m_settingsFailure = rideFailureText(std::current_exception());
      emit settingsChanged();
    }
  }
  if (!self) co_return;
  // The lists load whether or not the settings did: a failed settings read is no empty service.
  QCoro::Task<void> captains = loadCaptains();
  QCoro::Task<void> rides = loadRides(true);
  QCoro::Task<void> invoices = loadInvoices(true);
  QCoro::Task<void> fleet = loadFleetMap();
  QCoro::Task<void> payouts = loadPayouts();
  co_await std::move(captains);
  co_await std::move(rides);
  co_await std::move(invoices);
  co_await std::move(fleet);
  co_await std::move(payouts);
}

// A silent load raises no loading flag and leaves m_ridesError alone when it fails. It still takes
// a new generation, so it replaces a visible load that is waiting.
QCoro::Task<void> AdminRidesScreen::loadRides(bool silent) {
  QPointer<AdminRidesScreen> self(this);
  const quint64 generation = ++m_ridesGeneration;
  if (!silent) {
    m_ridesLoading = true;
    m_ridesError.reset();
    emit ridesChanged();
  }
  // The filters are copied before the wait, so one request carries a consistent set even if the
  // user changes them meanwhile. Blanks around the search text are dropped: " 42 " is sent as
  // "42".
  const QString search = m_rideSearch.trimmed();
  const QString status = m_rideStatusFilter;
  const QString scope = m_rideScopeFilter;
  try {
    RidesRepository repository = repo();
    QCoro::Task<AdminRidesResult> fetching = repository.fetchAdminRides(search, status, scope);
    AdminRidesResult result = co_await std::move(fetching);
    if (!self || generation != m_ridesGeneration) co_return;
    m_rides = std::move(result.rides);
    m_rideCounts = result.counts;
    m_ridesLoading = false;
    m_ridesError.reset();
  } catch (...) {
    if (!self || generation != m_ridesGeneration) co_return;
    // Cleared for silent loads as well. A silent load may have overtaken a visible one, which then
    // returns without touching the flag, and the list would stay marked as loading.
    m_ridesLoading = false;
    if (!silent) m_ridesError = rideFailureText(std::current_exception());
  }
  refreshNavBar();
  emit ridesChanged();
}

// Has no silent form, so the loading flag goes up on every call. It fetches the captains without
// any filter, and on failure the previous list stays beside the error text.
QCoro::Task<void> AdminRidesScreen::loadCaptains() {
  QPointer<AdminRidesScreen> self(this);
  const quint64 generation = ++m_captainsGeneration;
  m_captainsLoading = true;
  m_captainsError.reset();
  emit captainsChanged();
  try {
    RidesRepository repository = repo();
    QCoro::Task<QList<RideCaptainItem>> fetching = repository.fetchAdminCaptains();
    QList<RideCaptainItem> captains = co_await std::move(fetching);
    if (!self || generation != m_captainsGeneration) co_return;
    m_captains = std::move(captains);
    m_captainsLoading = false;
  } catch (...) {
    if (!self || generation != m_captainsGeneration) co_return;
    m_captainsLoading = false;
    m_captainsError = rideFailureText(std::current_exception());
  }
  refreshNavBar();
  emit captainsChanged();
}

QCoro::Task<void> AdminRidesScreen::loadFleetMap() {
  QPointer<AdminRidesScreen> self(this);
  // There is no loading flag or error text for the map; a signal goes out only when a new map has
  // been stored.
  const quint64 generation = ++m_fleetGeneration;
  try {
    RidesRepository repository = repo();
    QCoro::Task<Json> fetching = repository.fetchAdminRidesFleetMap();
    Json fleet = co_await std::move(fetching);
    if (!self || generation != m_fleetGeneration) co_return;
    m_fleetMap = std::move(fleet);
    emit fleetChanged();
  } catch (...) {
    // The banner keeps what it showed.
  }
}

QCoro::Task<void> AdminRidesScreen::loadInvoices(bool silent) {
  QPointer<AdminRidesScreen> self(this);
  const quint64 generation = ++m_invoicesGeneration;
  if (!silent) {
    m_invoicesLoading = true;
    m_invoicesError.reset();
    emit invoicesChanged();
  }
  const QString search = m_invoiceSearch.trimmed();
  const QString status = m_invoiceStatusFilter;
  try {
    RidesRepository repository = repo();
    QCoro::Task<Json> fetching = repository.fetchAdminInvoices(search, status);
    const Json reply = co_await std::move(fetching);
    if (!self || generation != m_invoicesGeneration) co_return;
    // The rows may come in three shapes: {"invoices": [...]}, {"invoices": {"data": [...]}} or
    // {"data": [...]}. If none of them holds an array the result is an empty list, not an error.
    const Json* rows = json::find(reply, "invoices");
    if (rows && rows->is_object()) rows = json::find(*rows, "data");
    if (!rows || !rows->is_array()) rows = json::find(reply, "data");
    QList<Json> invoices;
    if (rows && rows->is_array()) {
      for (const Json& row : *rows) {
        // Entries that are not objects are skipped, so readers of m_invoices can look up fields
        // without checking the type of each row.
        if (row.is_object()) invoices << row;
      }
    }
    const Json* counts = json::find(reply, "counts");
    m_invoices = std::move(invoices);
    // Missing or malformed counts become an empty object, which also replaces the counts of the
    // previous reply.
    m_invoiceCounts = counts && counts->is_object() ? *counts : Json::object();
    m_invoicesLoading = false;
    m_invoicesError.reset();
  } catch (...) {
    if (!self || generation != m_invoicesGeneration) co_return;
    m_invoicesLoading = false;
    if (!silent) m_invoicesError = rideFailureText(std::current_exception());
  }
  refreshNavBar();
  emit invoicesChanged();
}

QCoro::Task<void> AdminRidesScreen::loadPayouts() {
  QPointer<AdminRidesScreen> self(this);
  const quint64 generation = ++m_payoutsGeneration;
  try {
    RidesRepository repository = repo();
    QCoro::Task<Json> fetching = repository.fetchAdminPayoutRequests();
    const Json reply = co_await std::move(fetching);
    if (!self || generation != m_payoutsGeneration) co_return;
    // Accepts a plain array or one wrapped in "data" under "payouts"; unlike the invoices, a
    // top-level "data" is not tried.
    const Json* rows = json::find(reply, "payouts");
    if (rows && rows->is_object()) rows = json::find(*rows, "data");
    QList<Json> payouts;
    if (rows && rows->is_array()) {
      for (const Json& row : *rows) {
        if (row.is_object()) payouts << row;
      }
    }
    m_payouts = std::move(payouts);
    // Payouts have no signal of their own and share the one for invoices, so its listeners must
    // expect either list to have changed.
    emit invoicesChanged();
  } catch (...) {
    // The payout requests keep what they showed.
  }
}

// The content stays visible, since runShownLoad is not used. load() first waits for the settings,
// and meanwhile the direct calls show the lists as loading. When load() then starts its own list
// loads, these take newer generations and replace any direct call still waiting. The fleet map and
// payouts are refreshed through load() alone.
void AdminRidesScreen::refreshAll() {
  runDetached(load());
  runDetached(loadRides());
  runDetached(loadInvoices());
  runDetached(loadCaptains());
}

// ---- Filters ---------------------------------------------------------------------------------

void AdminRidesScreen::setRideStatusFilter(const QString& filter) {
  // Stored before the load starts, because loadRides copies the filter as soon as it is called.
  m_rideStatusFilter = filter;
  runDetached(loadRides());
}

void AdminRidesScreen::setRideScopeFilter(const QString& filter) {
  m_rideScopeFilter = filter;
  runDetached(loadRides());
}

// Restarting the timer on each keystroke turns quick typing into one request: "a", "al", "ali"
// typed without a pause sends only "ali", kSearchDebounce after the last key.
void AdminRidesScreen::setRideSearchText(const QString& text) {
  m_rideSearch = text;
  m_rideSearchDebounce->stop();
  m_rideSearchDebounce->start(kSearchDebounce);
}

void AdminRidesScreen::clearRideSearch() {
  // The load below starts at once, so a timer left running would fetch the same list a second
  // time.
  m_rideSearchDebounce->stop();
  m_rideSearch.clear();
  emit ridesChanged();
  runDetached(loadRides());
}

// Needs no request: m_captains already holds the unfiltered list, so it is enough to tell
// listeners that the filter changed.
void AdminRidesScreen::setCaptainFilter(const QString& filter) {
  m_captainFilter = filter;
  emit captainsChanged();
}

void AdminRidesScreen::callPhone(const QString& phone) {
  // Does nothing when no launcher is set. The number is appended exactly as given, without any
  // formatting or check.
  if (m_deps.launchUrl) runDetached(m_deps.launchUrl(QStringLiteral("tel:") + phone));
}

}  // namespace kivo
