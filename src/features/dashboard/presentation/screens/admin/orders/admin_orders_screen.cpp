/*
 * Shows the administration's order board: store orders in three lanes with search, counts and a
 * table or cards, beside or instead of the captain rides. Nothing loads before the first show,
 * which reads the stored choices, asks for counts, builds the frame and then the list. Lane, view
 * mode and applied search form a key; replaceList() updates the present list while that key holds
 * and builds a new one otherwise. Counts travel separately, ordered by a generation number. Frames
 * are thrown away on a layout change, while the stores panel and the rides screen are moved into
 * the next one.
 */
#include "features/dashboard/presentation/screens/admin/orders/admin_orders_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/settings/preferences.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"
#include "features/dashboard/presentation/widgets/busy_icon_button.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace admin {

namespace {

// The Arabic literals are UTF-8 bytes, so both texts are decoded as such before the context's
// language picks one.
QString ordersBoardText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Covers a new list with the page colour and clears away, so the list fades in.
class AdminListFade : public QWidget {
public:
  explicit AdminListFade(QWidget* parent) : QWidget(parent) {
    // The cover lies over the whole list, so without this it would swallow clicks while the fade
    // runs.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }
  void setCover(double cover) {
    m_cover = cover;
    // A cover of 0 hides the widget altogether. Above 0 it is raised each time, because a list
    // created after it is stacked on top of it as a newer sibling.
    setVisible(cover > 0.0);
    if (isVisible()) {
      raise();
      update();
    }
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QColor ground = palette().color(QPalette::Window);
    ground.setAlphaF(std::clamp(m_cover, 0.0, 1.0));
    painter.fillRect(rect(), ground);
  }

private:
  double m_cover = 0.0;
};

}  // namespace

// ---- Lane chip ---------------------------------------------------------------------------------

AdminOrderLaneChip::AdminOrderLaneChip(AdminOrderLane lane, QWidget* parent)
    : AdminCountChip(laneIcon(lane), QString(), KivoColor::fixed(laneColor(lane)), QStringLiteral("..."), parent), m_lane(lane) {
  setObjectName(QStringLiteral("adminOrderLaneChip_") + laneName(lane));
  // The base class gets an empty label first, since the language is read from this widget, which
  // can be asked only once the base is built.
  setLabel(laneLabel(lane, prefersArabic(this)));
}

void AdminOrderLaneChip::changeEvent(QEvent* event) {
  AdminCountChip::changeEvent(event);
  // The base handles the event first; then the label is worked out again, as it was stored as
  // finished text in the old language.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange) {
    setLabel(laneLabel(m_lane, prefersArabic(this)));
  }
}

}  // namespace admin

using admin::AdminCollectionViewMode;
using admin::AdminOrderLane;
using admin::AdminOrdersSection;

// ---- Board ---------------------------------------------------------------------------------------

AdminOrdersScreen::AdminOrdersScreen(AdminScreenDeps deps, Preferences* preferences, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))), m_preferences(preferences) {
  setObjectName(QStringLiteral("adminOrdersScreen"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  TimeSource& time = m_deps.time ? *m_deps.time : TimeSource::system();
  // Both timer callbacks hold a guarded pointer, so a call arriving after the screen is gone does
  // nothing.
  QPointer<AdminOrdersScreen> self(this);
  m_searchDebounce = time.createTimer(false, [self] {
    if (self) self->applySearchNow();
  });
  m_poller = time.createTimer(true, [self] {
    if (self) self->refreshLaneCountsSilently();
  });
  buildStoresPanel();
}

AdminOrdersScreen::~AdminOrdersScreen() {
  // The timers go first so neither can fire into a half-destroyed screen. A refresh still waiting
  // is then finished, or handleRefresh() would stay suspended; it touches no member after its
  // await.
  m_searchDebounce.reset();
  m_poller.reset();
  if (m_refreshSignal && m_refreshSignal->future().isRunning()) m_refreshSignal->finish();
}

int AdminOrdersScreen::windowWidth() const { return window() ? window()->width() : width(); }

AdminOrdersSection AdminOrdersScreen::shownSection() const {
  // A split choice in a window that is too narrow shows the stores but leaves m_section as it is,
  // so widening the window brings the split back without a new choice.
  if (m_section == AdminOrdersSection::split && windowWidth() < kSplitFrom) return AdminOrdersSection::stores;
  return m_section;
}

QString AdminOrdersScreen::listKey() const {
  // The search text comes last, so a "|" typed into it cannot be mistaken for the end of the lane
  // or view part. The reload token is left out on purpose of the key's role: a refresh keeps the
  // key and so keeps the list widget.
  return QStringLiteral("admin-orders|") + admin::laneName(m_lane) + QLatin1Char('|') +
         admin::collectionViewModeName(m_viewMode) + QLatin1Char('|') + m_appliedSearch;
}

admin::AdminOrderPermissions AdminOrdersScreen::permissions() const {
  admin::AdminOrderPermissions can;
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  // Without a user the result keeps the defaults of its type; the checks below run only for a
  // present user.
  if (!user) return can;
  // Confirming is tied to the deliver permission, and assigning below to the delivery one; neither
  // has a permission named after it here.
  can.confirm = user->hasPermission(QStringLiteral("orders.deliver"));
  can.cancel = user->hasPermission(QStringLiteral("orders.cancel"));
  can.refund = user->hasPermission(QStringLiteral("orders.refund"));
  can.remove = user->hasPermission(QStringLiteral("orders.delete"));
  can.assign = user->hasPermission(QStringLiteral("delivery.reassign"));
  return can;
}

bool AdminOrdersScreen::boardIsCurrentPath() const {
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  // With no navigator there is no other page to compare with, so the board counts as current and
  // polling goes on.
  if (!navigator) return true;
  // The query and trailing slashes are cut before comparing: "/admin/order/?a=1" becomes
  // "/admin/order/" and then "/admin/order", which matches. "/admin/order/15" does not, so an
  // order opened above the board pauses the count poll.
  QString location = navigator->currentLocation();
  const qsizetype query = location.indexOf(QLatin1Char('?'));
  if (query >= 0) location.truncate(query);
  while (location.size() > 1 && location.endsWith(QLatin1Char('/'))) location.chop(1);
  return location == QLatin1String("/admin/order");
}

// ---- Start and preferences ---------------------------------------------------------------------

void AdminOrdersScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Start-up waits for the first show because the layout depends on the window's width. Later
  // shows skip all of it and keep the list, lane and search.
  if (!m_started) {
    m_started = true;
    if (!m_viewModeChosen && !m_preferencesRead) {
      m_viewMode = windowWidth() >= kWideFrom ? AdminCollectionViewMode::table : AdminCollectionViewMode::cards;
    }
    // Must come before arrange() and replaceList(): the first needs the restored section, the
    // second the restored view mode, and both would otherwise build something that is replaced at
    // once.
    restoreViewMode();
    if (!m_countsRequested) loadLaneCounts();
    if (!m_poller->isActive()) m_poller->start(kLaneCountsInterval);
    arrange(true);
    replaceList();
  }
}

void AdminOrdersScreen::restoreViewMode() {
  if (!m_preferences) m_preferences = &Preferences::instance();
  const QString storedView = m_preferences->getString(QString::fromLatin1(admin::kOrdersViewModeKey)).value_or(QString());
  const QString storedSection = m_preferences->getString(QString::fromLatin1(admin::kOrdersSectionKey)).value_or(QString());
  // From here on a resize leaves the view mode alone: the width decides it at the first show at
  // most.
  m_preferencesRead = true;
  // A stored mode wins over the width. When the stored text is missing or not recognised, the
  // width picks the table from kWideFrom on and the cards below it.
  if (const auto mode = admin::viewModeFromStored(storedView)) {
    m_viewModeChosen = true;
    m_viewMode = *mode;
  } else {
    m_viewMode = windowWidth() >= kWideFrom ? AdminCollectionViewMode::table : AdminCollectionViewMode::cards;
  }
  m_section = admin::sectionFromStored(storedSection);
}

void AdminOrdersScreen::savePreference(const char* key, const QString& value) {
  if (!m_preferences) m_preferences = &Preferences::instance();
  m_preferences->setString(QString::fromLatin1(key), value);
}

void AdminOrdersScreen::setViewMode(AdminCollectionViewMode mode) {
  // Set before the comparison, so picking the mode already shown still counts as a choice,
  // although nothing is saved or rebuilt then.
  m_viewModeChosen = true;
  if (mode == m_viewMode) return;
  m_viewMode = mode;
  savePreference(admin::kOrdersViewModeKey, admin::collectionViewModeName(mode));
  placeToggle();
  // The view mode is part of the list key, so this builds a new list and loads it through the
  // other widget type.
  replaceList();
}

void AdminOrdersScreen::setSection(AdminOrdersSection section) {
  // Compares with the chosen section, not the shown one. In a narrow window with a stored split,
  // picking the stores is therefore saved, while arrange() finds the same arrangement and rebuilds
  // nothing.
  if (section == m_section) return;
  m_section = section;
  savePreference(admin::kOrdersSectionKey, admin::sectionName(section));
  arrange();
}

void AdminOrdersScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!m_started) return;
  if (!m_viewModeChosen && !m_preferencesRead) {
    m_viewMode = windowWidth() >= kWideFrom ? AdminCollectionViewMode::table : AdminCollectionViewMode::cards;
  }
  // Runs on every resize step but costs little: arrange() returns early until a width threshold is
  // crossed.
  arrange();
}

void AdminOrdersScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A locale change that keeps the same language is ignored. Otherwise the panel is rebuilt,
  // because its texts are fixed when its widgets are made.
  if (event->type() == QEvent::LocaleChange && m_started && m_arranged && m_arranged->arabic != prefersArabic(this)) {
    const QString typed = m_search ? m_search->text() : QString();
    buildStoresPanel();
    // setText() does not emit textEdited, so putting the typed text back starts no search; text
    // not yet applied stays unapplied.
    m_search->setText(typed);
    // Forced, because the new panel is hidden and belongs to no frame yet, and its toggle does not
    // exist. Only then is the list built into it.
    arrange(true);
    m_listKey.clear();
    replaceList();
  }
}

// ---- Layout ------------------------------------------------------------------------------------

void AdminOrdersScreen::buildStoresPanel() {
  // Deleting the panel also deletes the chips, list and toggles inside it, so the pointers below
  // are cleared at once; a later call would otherwise reach destroyed widgets.
  delete m_storesPanel;
  m_chips.clear();
  m_list.clear();
  m_tableList = nullptr;
  m_cardsList = nullptr;
  m_toggleInRow = nullptr;
  m_toggleUnder = nullptr;
  m_storesPanel = new QWidget(this);
  m_storesPanel->setObjectName(QStringLiteral("adminOrdersStoresPanel"));
  // Stays hidden until buildFrame() puts it into a frame, or it would float over the screen as a
  // loose child.
  m_storesPanel->hide();
  m_storesLayout = new QVBoxLayout(m_storesPanel);
  m_storesLayout->setContentsMargins(0, 0, 0, 0);
  m_storesLayout->setSpacing(12);

  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(14, 14, 14, 14), .borderRadius = 20}, m_storesPanel);
  card->setObjectName(QStringLiteral("adminOrdersSearchCard"));
  auto* cardColumn = new QVBoxLayout(card->content());
  cardColumn->setContentsMargins(0, 0, 0, 0);
  cardColumn->setSpacing(12);

  m_searchRow = new QWidget(card);
  auto* row = new QHBoxLayout(m_searchRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  m_search = new QLineEdit(m_searchRow);
  m_search->setObjectName(QStringLiteral("adminOrdersSearch"));
  m_search->setPlaceholderText(admin::ordersBoardText(this, "Search...", "ابحث..."));
  m_search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  m_search->setMinimumWidth(160);
  m_search->setClearButtonEnabled(false);
  QPointer<AdminOrdersScreen> self(this);
  // textEdited comes only from the user's typing, so clear() and setText() in this class never
  // start the debounce.
  connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { setSearch(text); });
  // Enter applies the text at once and stops the pending debounce, which would only repeat the
  // same search.
  connect(m_search, &QLineEdit::returnPressed, this, [this] {
    m_searchDebounce->stop();
    applySearchNow();
  });
  row->addWidget(m_search, 1);
  m_clear = new QToolButton(m_searchRow);
  m_clear->setObjectName(QStringLiteral("adminOrdersSearchClear"));
  m_clear->setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()));
  m_clear->setToolTip(admin::ordersBoardText(this, "Clear", "مسح"));
  // Goes by the applied search, not by the typed text: the button appears once a search has taken
  // effect.
  m_clear->setVisible(!m_appliedSearch.trimmed().isEmpty());
  connect(m_clear, &QToolButton::clicked, this, [this] { clearSearch(); });
  row->addWidget(m_clear);

  auto* live = new QWidget(m_searchRow);
  live->setObjectName(QStringLiteral("adminOrdersLivePill"));
  setRole(live, KivoRole::tintedBox, KivoColor::fixed(QColor(0x16, 0xA3, 0x4A)).at(0.12), KivoShape{.radius = 14});
  auto* liveRow = new QHBoxLayout(live);
  liveRow->setContentsMargins(10, 5, 12, 5);
  liveRow->setSpacing(6);
  auto* dot = new QWidget(live);
  dot->setFixedSize(8, 8);
  setRole(dot, KivoRole::tintedBox, KivoColor::fixed(QColor(0x16, 0xA3, 0x4A)), KivoShape{.radius = 4});
  liveRow->addWidget(dot);
  auto* liveText = new QLabel(admin::ordersBoardText(this, "Live", "تحديث حي"), live);
  liveText->setObjectName(QStringLiteral("adminOrdersLiveText"));
  setLook(liveText, {.role = KivoRole::tintedText, .tint = KivoColor::fixed(QColor(0x15, 0x80, 0x3D)),
                     .shape = KivoShape{.weight = 700}});
  liveRow->addWidget(liveText);
  row->addWidget(live);
  cardColumn->addWidget(m_searchRow);

  auto* chips = new QWidget(card);
  chips->setObjectName(QStringLiteral("adminOrdersLaneChips"));
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(8);
  // One chip per lane in the order of the list, each with the same stretch so they share the row
  // evenly.
  for (const AdminOrderLane lane : admin::kAdminOrderLanes) {
    auto* chip = new admin::AdminOrderLaneChip(lane, chips);
    connect(chip, &QPushButton::clicked, this, [this, lane] { setLane(lane); });
    chipRow->addWidget(chip, 1);
    m_chips << chip;
  }
  cardColumn->addWidget(chips);
  m_storesLayout->addWidget(card);

  m_listHost = new QWidget(m_storesPanel);
  m_listHost->setObjectName(QStringLiteral("adminOrdersListHost"));
  m_listLayout = new QVBoxLayout(m_listHost);
  m_listLayout->setContentsMargins(0, 0, 0, 0);
  // The cover is a child of the host but not in its layout, so it can lie over the list;
  // animateList() gives it its size.
  m_listFade = new admin::AdminListFade(m_listHost);
  m_storesLayout->addWidget(m_listHost, 1);
  // On a rebuild the new chips take over the current lane and the counts already held, without a
  // new request.
  refreshLaneChips();
  showCounts();
}

void AdminOrdersScreen::placeToggle() {
  // The toggle receives its mode when it is built, so it is made anew for a mode change as well as
  // for a move. Deleting the holder takes the toggle inside it along.
  delete m_toggleInRow;
  delete m_toggleUnder;
  m_toggleInRow = nullptr;
  m_toggleUnder = nullptr;
  QPointer<AdminOrdersScreen> self(this);
  const auto onChanged = [self](AdminCollectionViewMode mode) {
    if (self) self->setViewMode(mode);
  };
  auto* toggle = new admin::AdminCollectionViewToggle(m_viewMode, onChanged);
  toggle->setObjectName(QStringLiteral("adminOrdersViewToggle"));
  // Beside the search on wide windows; under the card when narrow or sharing the width with the rides.
  if (windowWidth() >= kWideFrom && shownSection() != AdminOrdersSection::split) {
    m_searchRow->layout()->addWidget(toggle);
    m_toggleInRow = toggle;
  } else {
    auto* holder = new QWidget(m_storesPanel);
    holder->setObjectName(QStringLiteral("adminOrdersToggleUnder"));
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->addStretch(1);
    line->addWidget(toggle);
    // Index 1 lies between the search card at 0 and the list host, which moves down to 2.
    m_storesLayout->insertWidget(1, holder);
    m_toggleUnder = holder;
  }
}

void AdminOrdersScreen::arrange(bool force) {
  if (!m_started) return;
  // Holds what the frame depends on: shown section, two width classes and the language. Equal
  // values mean the present frame still fits, so most calls end on the next line.
  const Arrangement wanted{shownSection(), windowWidth() >= kWideFrom, windowWidth() >= kSplitFrom, prefersArabic(this)};
  if (!force && m_arranged == wanted) return;
  // Crossing only the split threshold changes the switcher's third entry but not the toggle's
  // place, so the toggle is left alone then.
  const bool toggleMoves = !m_arranged || m_arranged->wide != wanted.wide || m_arranged->shown != wanted.shown || force;
  m_arranged = wanted;
  if (toggleMoves) placeToggle();
  buildFrame();
}

void AdminOrdersScreen::buildFrame() {
  // Take the lasting parts out of the old frame before it goes.
  m_storesPanel->setParent(this);
  // The panel must leave the old frame first, since that frame deletes its children and would take
  // the search field and list with it. It is shown again only if the new section uses it.
  m_storesPanel->hide();
  if (m_rides) {
    m_rides->setParent(this);
    m_rides->hide();
  }
  if (m_frame) {
    m_frame->hide();
    // Deleted later, not now: a tap on the switcher inside this frame can be what led here, and
    // its callback is still running. Hidden until then, the old frame takes no room in the layout.
    m_frame->deleteLater();
    m_frame.clear();
  }
  const AdminOrdersSection shown = m_arranged->shown;
  QPointer<AdminOrdersScreen> self(this);

  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("adminOrdersBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  admin::AdminTopSectionSwitcherOptions switcher;
  switcher.firstLabel = admin::ordersBoardText(this, "Store Orders 🛍️", "طلبات المتاجر 🛍️");
  switcher.firstIcon = QStringLiteral("shopping_bag");
  switcher.firstSelected = shown == AdminOrdersSection::stores;
  switcher.onFirstTap = [self] {
    if (self) self->setSection(AdminOrdersSection::stores);
  };
  switcher.secondLabel = admin::ordersBoardText(this, "Captain Rides 🚖", "مشاوير الكباتن 🚖");
  switcher.secondIcon = QStringLiteral("local_taxi");
  switcher.secondSelected = shown == AdminOrdersSection::rides;
  switcher.onSecondTap = [self] {
    if (self) self->setSection(AdminOrdersSection::rides);
  };
  // The third entry exists only where the window can hold both halves, matching the fallback in
  // shownSection().
  if (m_arranged->splitAllowed) {
    switcher.thirdLabel = admin::ordersBoardText(this, "Split View ⚡", "عرض مزدوج ⚡");
    switcher.thirdIcon = QStringLiteral("view_column");
    switcher.thirdSelected = shown == AdminOrdersSection::split;
    switcher.onThirdTap = [self] {
      if (self) self->setSection(AdminOrdersSection::split);
    };
  }
  column->addWidget(new admin::AdminTopSectionSwitcher(std::move(switcher), body));

  // The rides screen is created the first time it is needed and then kept, so switching sections
  // does not lose its state.
  if (shown != AdminOrdersSection::stores && !m_rides) {
    AdminRidesScreen::Arguments arguments;
    arguments.initialTab = 0;
    arguments.embedded = true;
    arguments.fixedTab = 0;
    m_rides = new AdminRidesScreen(std::move(arguments), m_deps, this);
  }

  // The stores alone take their natural height and the stretch below absorbs the rest, as the page
  // itself scrolls in this case.
  if (shown == AdminOrdersSection::stores) {
    column->addWidget(m_storesPanel);
    m_storesPanel->show();
    column->addStretch(1);
  } else if (shown == AdminOrdersSection::rides) {
    column->addWidget(m_rides, 1);
    m_rides->show();
  } else {
    auto* halves = new QHBoxLayout;
    halves->setSpacing(14);
    // In the split the page does not scroll, so the stores get a scroll area of their own and move
    // independently of the rides.
    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("adminOrdersSplitStores"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_storesPanel);
    m_storesPanel->show();
    halves->addWidget(scroll, 1);
    auto* ridesFrame = new QWidget(body);
    ridesFrame->setObjectName(QStringLiteral("adminOrdersSplitRides"));
    setLook(ridesFrame, {.role = KivoRole::outlinedBox, .side = KivoColor::divider().at(0.15), .shape = KivoShape{.radius = 16}});
    auto* ridesColumn = new QVBoxLayout(ridesFrame);
    // One pixel on each side keeps the rides from covering the frame's outline.
    ridesColumn->setContentsMargins(1, 1, 1, 1);
    ridesColumn->addWidget(m_rides);
    m_rides->show();
    halves->addWidget(ridesFrame, 1);
    column->addLayout(halves, 1);
  }

  DashboardPage::Options options;
  options.title = admin::ordersBoardText(this, "All orders", "كل الطلبات");
  options.hideHeader = true;
  options.maxWidth = DashboardPage::kNoLimit;
  options.padding = QMargins(4, 4, 4, 4);
  options.body = body;
  options.scrollable = shown == AdminOrdersSection::stores;
  // Only the stores section offers the refresh, as handleRefresh() reloads the store list and its
  // counts and does not touch the rides.
  if (shown == AdminOrdersSection::stores) {
    options.onRefresh = [self]() -> QCoro::Task<void> {
      if (self) co_await self->handleRefresh();
    };
  }
  m_frame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_frame);
  m_frame->show();
}

// ---- Lanes and counts --------------------------------------------------------------------------

void AdminOrdersScreen::refreshLaneChips() {
  for (admin::AdminOrderLaneChip* chip : m_chips) chip->setCurrent(chip->lane() == m_lane);
}

void AdminOrdersScreen::showCounts() {
  for (admin::AdminOrderLaneChip* chip : m_chips) {
    // No counts means none have arrived yet or the last non-silent load failed; the chips show
    // dots, not a misleading zero.
    if (!m_counts) {
      chip->setCount(QStringLiteral("..."));
      continue;
    }
    // Any lane other than active and completed falls through to the cancelled count, so a new lane
    // needs its own branch here.
    const std::int64_t count = chip->lane() == AdminOrderLane::active      ? m_counts->active
                               : chip->lane() == AdminOrderLane::completed ? m_counts->completed
                                                                           : m_counts->cancelled;
    chip->setCount(admin::formatCompactInt(count));
  }
  emit laneCountsChanged();
}

void AdminOrdersScreen::setLane(AdminOrderLane lane) {
  // Pressing the current lane does nothing. The counts are not asked for again on a change,
  // because one reply covers all lanes.
  if (lane == m_lane) return;
  m_lane = lane;
  ++m_reloadToken;
  refreshLaneChips();
  replaceList();
}

void AdminOrdersScreen::loadLaneCounts() {
  m_countsRequested = true;
  // Raising the generation makes every count request still under way outdated, so a slow older
  // reply cannot overwrite this one.
  runDetached(fetchCounts(++m_countsGeneration, m_appliedSearch, false));
}

void AdminOrdersScreen::refreshLaneCountsSilently() {
  // Skips the turn while a poll is running, the board is hidden or another page is on top; the
  // repeating timer tries again.
  if (m_countsRefreshing || !isVisible() || !boardIsCurrentPath()) return;
  m_countsRefreshing = true;
  // Passes the present generation without raising it, so a poll never displaces a load the user
  // caused. If generation 4 starts while a poll of 3 runs, the poll's reply is dropped.
  runDetached(fetchCounts(m_countsGeneration, m_appliedSearch, true));
}

// The search is taken by value because the coroutine outlives the call and the applied search may
// change while it waits.
QCoro::Task<void> AdminOrdersScreen::fetchCounts(quint64 generation, QString search, bool silent) {
  QPointer<AdminOrdersScreen> self(this);
  std::optional<AdminOrderLaneCounts> counts;
  if (m_deps.http) {
    try {
      AdminRepository repository(*m_deps.http);
      auto loading = repository.fetchOrderLaneCounts(search);
      counts = co_await std::move(loading);
    } catch (...) {
      // Failures are not reported: an empty result stands for an error as well as for a missing
      // client.
      counts.reset();
    }
  }
  if (!self) co_return;
  if (silent) {
    // Cleared before the reply is judged, or a dropped reply would block all later polls.
    m_countsRefreshing = false;
    // A failed poll keeps the numbers; an answer for another search or overtaken by a newer
    // request is dropped (the next poll brings the applied search's).
    if (!counts || generation != m_countsGeneration || search != m_appliedSearch) co_return;
  } else if (generation != m_countsGeneration) {
    co_return;
  }
  // A failed non-silent load lands here with no counts and so puts the dots back, since the old
  // numbers may belong to another search.
  m_counts = counts;
  showCounts();
}

// ---- Search ------------------------------------------------------------------------------------

void AdminOrdersScreen::setSearch(const QString&) {
  // Each keystroke restarts the wait. The text argument is not needed, as applySearchNow() reads
  // the field when the wait ends.
  m_searchDebounce->stop();
  m_searchDebounce->start(kSearchDebounce);
}

void AdminOrdersScreen::applySearchNow() {
  // The debounce may end after the board was hidden; the search is then not applied and the text
  // just stays in the field.
  if (!isVisible() || !m_search) return;
  const QString trimmed = m_search->text().trimmed();
  // Compared after trimming, so typing a space behind "abc" causes no request.
  if (trimmed == m_appliedSearch) return;
  m_appliedSearch = trimmed;
  m_clear->setVisible(!m_appliedSearch.isEmpty());
  loadLaneCounts();
  replaceList();
}

void AdminOrdersScreen::clearSearch() {
  if (m_search) m_search->clear();
  // A debounce from earlier typing is dropped, so it cannot run after the field was emptied. If no
  // search was applied, the list already fits and nothing is loaded.
  m_searchDebounce->stop();
  if (m_appliedSearch.isEmpty()) return;
  m_appliedSearch.clear();
  m_clear->setVisible(false);
  loadLaneCounts();
  replaceList();
}

// ---- Refresh -----------------------------------------------------------------------------------

QCoro::Task<void> AdminOrdersScreen::handleRefresh() {
  auto signal = std::make_shared<QPromise<void>>();
  signal->start();
  QFuture<void> done = signal->future();
  // An earlier refresh still waiting is ended first; once m_refreshSignal is replaced,
  // completeRefreshSignal() could no longer reach it.
  if (m_refreshSignal && m_refreshSignal->future().isRunning()) m_refreshSignal->finish();
  m_refreshSignal = signal;
  // The key does not change on a refresh, so the raised token is what marks the options handed to
  // the existing list as a new request.
  ++m_reloadToken;
  replaceList();
  loadLaneCounts();
  TimeSource& time = m_deps.time ? *m_deps.time : TimeSource::system();
  // Ends the wait after kRefreshCap even if the list never reports a load. The callback holds its
  // own signal, so it cannot cut short a later refresh, and the check keeps it from finishing one
  // twice.
  time.singleShot(kRefreshCap, this, [signal] {
    if (signal->future().isRunning()) signal->finish();
  });
  co_await done;
}

void AdminOrdersScreen::completeRefreshSignal() {
  // Called after every reported load, including live ones, so having no refresh to end is the
  // usual case.
  if (!m_refreshSignal) return;
  // Taken out of the member before finishing, so one refresh is completed once and the next load
  // finds nothing waiting.
  const std::shared_ptr<QPromise<void>> signal = std::move(m_refreshSignal);
  m_refreshSignal.reset();
  if (signal->future().isRunning()) signal->finish();
}

// ---- The list ----------------------------------------------------------------------------------

admin::AdminOrderBoardHooks AdminOrdersScreen::boardHooks() {
  QPointer<AdminOrdersScreen> self(this);
  admin::AdminOrderBoardHooks hooks;
  // Permissions are read whenever a row or card is built, so a change shows on the next build and
  // not on buttons already drawn.
  hooks.can = permissions();
  hooks.isBusy = [self](const QString& key) { return self && self->isBusy(key); };
  hooks.keepButton = [self](const QString& key, QPushButton* button) {
    if (self) self->keepButton(key, button);
  };
  hooks.start = [self](admin::AdminOrderOffer offer, const AdminOrderRow& row, admin::SectionRefresh reload) {
    if (self) self->startOffer(offer, row, reload);
  };
  return hooks;
}

void AdminOrdersScreen::replaceList() {
  // Changes made before the first show only set members; showEvent() builds the list from them.
  if (!m_started || !m_listLayout) return;
  const QString key = listKey();
  const bool arabic = prefersArabic(this);
  QPointer<AdminOrdersScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  // Search and lane are copied into the loader, so each list keeps asking for what its key names
  // even after the board has moved on.
  const QString search = m_appliedSearch;
  const QString group = admin::laneName(m_lane);
  // A reported load of either list type ends the refresh that handleRefresh() waits for.
  const auto loaded = [self](const auto&) {
    if (self) self->completeRefreshSignal();
  };
  TimeSource& time = m_deps.time ? *m_deps.time : TimeSource::system();

  if (m_viewMode == AdminCollectionViewMode::table) {
    admin::PagedTableOptions<AdminOrderRow> options;
    options.key = key;
    options.title = admin::laneLabel(m_lane, arabic);
    options.columns = admin::orderTableColumns(arabic);
    options.loadPage = [http, search, group](int page) -> QCoro::Task<PagedResponse<std::vector<AdminOrderRow>>> {
      AdminRepository repository(*http);
      auto loading = repository.fetchOrders(page, kPageSize, search, group);
      co_return co_await std::move(loading);
    };
    options.rowBuilder = [self](const AdminOrderRow& row, admin::SectionRefresh refresh) -> QList<QWidget*> {
      if (!self) return {};
      return admin::buildOrderTableRow(self, row, std::move(refresh), self->boardHooks());
    };
    options.onLoaded = loaded;
    options.showRefreshButton = true;
    options.reloadToken = m_reloadToken;
    options.liveRefreshInterval = kListRefreshInterval;
    // Same key and same type: the widget gets the new options and stays, without a fade or
    // listReplaced().
    if (m_list && m_tableList && m_listKey == key) {
      m_tableList->update(std::move(options));
      return;
    }
    auto* section = new admin::PagedTableSection<AdminOrderRow>(std::move(options), time, m_listHost);
    section->setObjectName(QStringLiteral("adminOrdersTable"));
    // The new section takes the old one's place. The pointer of the other type is cleared with it,
    // since it would point to the deleted list.
    delete m_list;
    m_cardsList = nullptr;
    m_tableList = section;
    m_list = section;
  } else {
    admin::PagedCardsOptions<admin::AdminOrderCardGroup> options;
    options.key = key;
    options.title = admin::laneLabel(m_lane, arabic);
    options.loadPage = [http, search, group](int page) -> QCoro::Task<PagedResponse<std::vector<admin::AdminOrderCardGroup>>> {
      AdminRepository repository(*http);
      auto loading = repository.fetchOrders(page, kPageSize, search, group);
      const PagedResponse<std::vector<AdminOrderRow>> rows = co_await std::move(loading);
      PagedResponse<std::vector<admin::AdminOrderCardGroup>> cards;
      // Cards are formed within one page only, and the pagination stays that of the rows. If 5
      // rows fall into 3 groups, 3 cards appear while the page figures still speak of rows.
      cards.data = admin::groupOrderCards(rows.data);
      cards.pagination = rows.pagination;
      co_return cards;
    };
    options.itemBuilder = [self](QWidget* parent, const admin::AdminOrderCardGroup& cardGroup,
                                 admin::SectionRefresh refresh) -> QWidget* {
      if (!self) return nullptr;
      return admin::buildOrderGroupCard(parent, cardGroup, std::move(refresh), self->boardHooks());
    };
    options.onLoaded = loaded;
    options.showRefreshButton = true;
    options.reloadToken = m_reloadToken;
    options.liveRefreshInterval = kListRefreshInterval;
    options.wideColumnCount = 2;
    options.framed = false;
    options.showHeader = false;
    if (m_list && m_cardsList && m_listKey == key) {
      m_cardsList->update(std::move(options));
      return;
    }
    auto* section = new admin::PagedCardsSection<admin::AdminOrderCardGroup>(std::move(options), time, m_listHost);
    section->setObjectName(QStringLiteral("adminOrdersCards"));
    delete m_list;
    m_tableList = nullptr;
    m_cardsList = section;
    m_list = section;
  }
  // Reached only for a new list; storing the key now lets the next call with the same one update
  // in place.
  m_listKey = key;
  m_listLayout->addWidget(m_list);
  m_list->show();
  animateList(m_list);
  emit listReplaced();
}

void AdminOrdersScreen::animateList(QWidget* list) {
  // Only one animation may drive the margins and the cover, or two fades would overwrite each
  // other when lanes are switched quickly.
  if (m_listAnimation) m_listAnimation->stop();
  auto* fade = static_cast<admin::AdminListFade*>(m_listFade);
  auto* animation = new QVariantAnimation(this);
  animation->setDuration(260);
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  animation->setEasingCurve(QEasingCurve::OutCubic);
  // The list may be replaced while this runs; the offset is then 0 and no dead widget is touched.
  QPointer<QWidget> shown(list);
  connect(animation, &QVariantAnimation::valueChanged, this, [this, fade, shown](const QVariant& value) {
    const double t = value.toDouble();
    // The list starts 4% of the host's width off its place and slides in. At 1000 px wide the
    // offset is 40 px at first; halfway through the time the curve gives t = 0.875, so 5 px remain
    // and the cover is 0.125.
    const int offset = shown ? int(std::lround(0.04 * m_listHost->width() * (1.0 - t))) : 0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // From the right: the list starts pushed towards the right edge.
    m_listLayout->setContentsMargins(rtl ? 0 : offset, 0, rtl ? offset : 0, 0);
    // Set on each frame because the cover is in no layout and the host may be resized meanwhile.
    fade->setGeometry(m_listHost->rect());
    fade->setCover(1.0 - t);
  });
  connect(animation, &QVariantAnimation::finished, this, [this, fade] {
    // Puts the exact end state in place, so no leftover margin or cover remains.
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    fade->setCover(0.0);
  });
  m_listAnimation = animation;
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// ---- Actions -----------------------------------------------------------------------------------

void AdminOrdersScreen::keepButton(const QString& key, QPushButton* button) {
  QList<QPointer<QPushButton>>& kept = m_busyButtons[key];
  // Lists rebuild their rows on refresh, so buttons destroyed since the last call are dropped here
  // to keep the entry from growing.
  kept.removeIf([](const QPointer<QPushButton>& held) { return held.isNull(); });
  kept.append(button);
  // A row rebuilt while its action runs gets a fresh, enabled button; it is put into the busy
  // state at once so a refresh cannot make the action look idle.
  if (m_busy.contains(key)) {
    button->setEnabled(false);
    // Confirm and deliver also change their text and show the busy sign; for other actions the
    // button is only disabled.
    if (key.startsWith(QLatin1String("confirm:")) || key.startsWith(QLatin1String("deliver:"))) {
      button->setText(admin::orderBusyText(prefersArabic(this)));
      setBusyInPlaceOfIcon(button, true);
    }
  }
}

void AdminOrdersScreen::setBusy(const QString& key, bool busy) {
  if (busy) {
    m_busy.insert(key);
  } else {
    m_busy.remove(key);
  }
  const bool spins = key.startsWith(QLatin1String("confirm:")) || key.startsWith(QLatin1String("deliver:"));
  QList<QPointer<QPushButton>>& kept = m_busyButtons[key];
  kept.removeIf([](const QPointer<QPushButton>& held) { return held.isNull(); });
  // One action can have several buttons, and all of them change together.
  for (const QPointer<QPushButton>& button : kept) {
    button->setEnabled(!busy);
    if (spins) {
      // The idle text comes from a property that must be set on the button when it is built;
      // without it the text would be empty once the action ends.
      button->setText(busy ? admin::orderBusyText(prefersArabic(this)) : button->property("adminIdleText").toString());
      setBusyInPlaceOfIcon(button, busy);
    }
  }
  // The lookup above creates an entry for unknown keys, so an empty one is removed when the action
  // ends.
  if (!busy && kept.isEmpty()) m_busyButtons.remove(key);
}

void AdminOrdersScreen::startOffer(admin::AdminOrderOffer offer, const AdminOrderRow& row, admin::SectionRefresh reload) {
  using admin::AdminOrderOffer;
  // Opening an order changes nothing, so it needs no busy mark and can be repeated. Without a
  // navigator it does nothing.
  if (offer == AdminOrderOffer::view) {
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
      navigator->push(QStringLiteral("/admin/order/") + QString::number(row.numericId()));
    }
    return;
  }
  const QString key = admin::orderBusyKey(offer, row.numericId());
  // One press, one request: a running action of this order ignores a second start.
  if (m_busy.contains(key)) return;
  // Deleting asks its own question and sends its own request, so it leaves before the shared
  // action request is built.
  if (offer == AdminOrderOffer::remove) {
    runDetached(deleteOrder(row, std::move(reload)));
    return;
  }
  // Confirm and deliver are checked again at the press, against the row the button was built from;
  // a row that no longer qualifies ends here silently.
  if (offer == AdminOrderOffer::confirm && !admin::canConfirmRow(row)) return;
  if (offer == AdminOrderOffer::deliver && !admin::canCancelRow(row)) return;

  admin::AdminOrderActionRequest request;
  switch (offer) {
    case AdminOrderOffer::confirm: request.kind = admin::AdminOrderActionKind::confirm; break;
    case AdminOrderOffer::deliver: request.kind = admin::AdminOrderActionKind::deliver; break;
    case AdminOrderOffer::cancel: request.kind = admin::AdminOrderActionKind::cancel; break;
    case AdminOrderOffer::refund: request.kind = admin::AdminOrderActionKind::refund; break;
    case AdminOrderOffer::reset: request.kind = admin::AdminOrderActionKind::resetDelivery; break;
    case AdminOrderOffer::assign: request.kind = admin::AdminOrderActionKind::assignDelivery; break;
    default: return;
  }
  // The request goes by the numeric id, while the row's own id text is passed along separately.
  request.orderId = QString::number(row.numericId());
  request.shownId = row.id;
  request.hadDriver = row.hasDriver;
  QPointer<AdminOrdersScreen> self(this);
  // Only these two ask for new counts straight after success; the other actions leave the chips to
  // the next poll.
  const bool recount = offer == AdminOrderOffer::confirm || offer == AdminOrderOffer::deliver;
  admin::AdminOrderActionHooks hooks;
  // The key is copied into the hook, so the busy mark is set and cleared for this action and order
  // however long it takes.
  hooks.setBusy = [self, key](bool busy) {
    if (self) self->setBusy(key, busy);
  };
  hooks.onSuccess = [self, reload, recount] {
    if (reload) reload();
    if (self && recount) self->loadLaneCounts();
  };
  runDetached(admin::runOrderAction(this, m_deps, admin::boardOrderActionTexts(), std::move(request), std::move(hooks)));
}

// The row is taken by value: the list may rebuild its rows while the question is open, and a
// reference would then dangle.
QCoro::Task<void> AdminOrdersScreen::deleteOrder(AdminOrderRow row, admin::SectionRefresh reload) {
  QPointer<AdminOrdersScreen> self(this);
  const bool arabic = prefersArabic(this);
  const QString key = admin::orderBusyKey(admin::AdminOrderOffer::remove, row.numericId());
  auto asking = admin::confirm(this, admin::ordersBoardText(this, "Delete order", "حذف الطلب"), admin::deleteOrderQuestion(row.id, arabic),
                               admin::ordersBoardText(this, "Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  // The busy mark is not set while the question is open, so a second press can open another one.
  // Testing again after the answer lets only the first confirmed one send a request.
  if (!self || !confirmed || m_busy.contains(key)) co_return;
  setBusy(key, true);
  std::exception_ptr failure;
  try {
    AdminRepository repository(*m_deps.http);
    auto removing = repository.deleteOrder(row.numericId());
    co_await std::move(removing);
  } catch (...) {
    // The error is kept so that success and failure both pass the liveness check and clear the
    // busy mark before anything is shown.
    failure = std::current_exception();
  }
  // If the screen closed meanwhile, the request has already been sent but neither its result nor
  // an error is shown.
  if (!self) co_return;
  setBusy(key, false);
  if (failure) {
    // On failure the list is not reloaded: the order stays in view and its button is enabled again
    // for another try.
    admin::showAdminSnack(this, admin::formatError(this, failure), m_deps);
    co_return;
  }
  // The counts follow at the next poll.
  if (reload) reload();
}

}  // namespace kivo
