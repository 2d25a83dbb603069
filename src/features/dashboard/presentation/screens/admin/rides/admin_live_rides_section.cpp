// The live rides section of the rides console: the fleet banner, the switch to the store orders,
// the search with its chips, and one card per ride with the parties, route, money, rewards,
// rating, cancellation and actions.

#include "features/dashboard/presentation/screens/admin/rides/admin_rides_sections.h"

#include "core/navigation/screen_navigator.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/utils/egp_amount.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_widgets.h"

#include <QAction>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo::admin {

namespace {

// Opaque colours that do not follow the theme. The party boxes and the rewards and rating boxes
// derive their pale fills and outlines from colours like these with at().
const KivoColor kLiveGreen = KivoColor::fixed(QColor(0x16A34A));
const KivoColor kLiveRed = KivoColor::fixed(QColor(0xDC2626));
const KivoColor kLiveAmber = KivoColor::fixed(QColor(0xF59E0B));
const KivoColor kLiveIndigo = KivoColor::fixed(QColor(0x4F46E5));
const KivoColor kLiveTeal = KivoColor::fixed(QColor(0x0F766E));

// One status chip. `filter` is used in three places: as the argument of liveCount(), as the value
// given to setRideStatusFilter(), and as the "filter" property that refreshChips() compares.
struct LiveStatusChipInfo {
  const char* filter;
  const char* english;
  const char* arabic;
  QRgb color;
  const char* icon;
};

// Listed in the order of the chips. The width rule in the constructor reckons with four chips, so
// a change in their number must be made there too.
const LiveStatusChipInfo kLiveStatusChips[] = {
    {"active", "Active", "شغال", 0x0284C7, "bolt"},
    {"completed", "Completed", "تم التنفيذ", 0x16A34A, "check_circle"},
    {"cancelled", "Cancelled", "تم الإلغاء", 0xDC2626, "cancel"},
    {"all", "All", "الكل", 0x4F46E5, "list"},
};

// One scope chip. It has no count and no colour, unlike a status chip; the icon name is kept on
// the button because the icon is drawn anew whenever the choice changes.
struct LiveScopeChipInfo {
  const char* filter;
  const char* english;
  const char* arabic;
  const char* icon;
};

// "all" here is the scope filter and is independent of the "all" of the status chips: each goes to
// its own setter on the screen.
const LiveScopeChipInfo kLiveScopeChips[] = {
    {"all", "All Scopes", "كافة النطاقات 🌐", "public"},
    {"inside_city", "Inside City", "داخل المدينة 🚗", "location_city"},
    {"outside_city", "Outside City", "خارج المدينة 🛣️", "alt_route"},
    {"freight", "Freight", "شحن ونقل بضائع 📦", "local_shipping"},
};

// Maps a status key to its count. A key that is not one of the three named ones gets the total, so
// a misspelt key in the table would show the number of all rides and raise no error.
std::int64_t liveCount(const AdminRideCounts& counts, const QString& filter) {
  if (filter == QLatin1String("active")) return counts.active;
  if (filter == QLatin1String("completed")) return counts.completed;
  if (filter == QLatin1String("cancelled")) return counts.cancelled;
  return counts.all;
}

// A text of the section in the language asked for.
using LiveText = std::function<QString(bool arabic)>;

// Captures the bare pointers, not the characters. The result is kept and called again at later
// language changes, so both arguments must live as long as the program, as string literals do.
LiveText liveText(const char* english, const char* arabic) {
  return [english, arabic](bool ar) { return bilingualText(ar, english, arabic); };
}

// `label` showing `text`, in the language of every later relabel of `texts` too.
QLabel* followedLabel(RidesTexts& texts, bool arabic, QLabel* label, LiveText text) {
  // The closure holds a plain pointer to the label. The label must therefore live as long as
  // `texts` can still relabel: widgets of a card register with the card's own texts, and lasting
  // widgets of the section with m_texts. Callers pass labels with an empty text and leave it to
  // this registration to fill them.
  texts.follow(arabic, [label, text = std::move(text)](bool ar) { label->setText(text(ar)); });
  return label;
}

QPushButton* followedButton(RidesTexts& texts, bool arabic, QPushButton* button, LiveText text) {
  // Works as followedLabel() does, but the text passes through ridesButtonText() at each relabel
  // as well, so the button's text is prepared the same way in both languages.
  texts.follow(arabic, [button, text = std::move(text)](bool ar) { button->setText(ridesButtonText(text(ar))); });
  return button;
}

// An icon button's tip, which is also its accessible name.
void followedTip(RidesTexts& texts, bool arabic, QWidget* button, LiveText text) {
  // Both values are set from one text, so the tip and the name read out by a screen reader change
  // language together.
  texts.follow(arabic, [button, text = std::move(text)](bool ar) {
    button->setToolTip(text(ar));
    button->setAccessibleName(text(ar));
  });
}

// A two-line block: the label above, "EGP " and two decimals below, in `color`.
QWidget* livePricePill(RidesTexts& texts, bool arabic, LiveText label, double amount, const std::optional<KivoColor>& color,
                       const QString& name, QWidget* parent) {
  // Only the label above follows the language. The amount is formatted once, and a new amount
  // comes with a new card.
  auto* pill = new QFrame(parent);
  pill->setObjectName(name);
  setRole(pill, KivoRole::softBox, std::nullopt, KivoShape{.radius = 10});
  auto* column = new QVBoxLayout(pill);
  column->setContentsMargins(10, 6, 10, 6);
  column->setSpacing(1);
  column->addWidget(followedLabel(texts, arabic, ridesLabel(QString(), KivoRole::mutedText, pill, 600, 11, true), std::move(label)));
  // With a colour the amount is a tinted label; without one it takes the strong text role of the
  // theme. The fare uses the second form, to set it apart from the two shares.
  QLabel* value = color ? ridesTintedLabel(formatEgpAmount(amount), *color, pill, 900, 14, true)
                        : ridesLabel(formatEgpAmount(amount), KivoRole::strongText, pill, 900, 14, true);
  // The name is built from the name of the pill, for example "adminRideFareValue" inside
  // "adminRideFare".
  value->setObjectName(name + QStringLiteral("Value"));
  column->addWidget(value);
  return pill;
}

// A person box of a card: icon and caption, the name and, when known, the phone as a link.
QFrame* livePartyBox(AdminRidesScreen* screen, RidesTexts& texts, bool arabic, const QString& icon, LiveText caption, LiveText name,
                     const std::optional<QString>& phone, const KivoColor& tint, const QString& boxName, QWidget* parent) {
  // Used for both the customer and the captain. `boxName` is the stem of the object names inside:
  // "adminRideCustomer" gives "adminRideCustomerName" and "adminRideCustomerPhone".
  auto* box = new QFrame(parent);
  box->setObjectName(boxName);
  setLook(box, {.role = KivoRole::tintedBox, .tint = tint.at(0.08), .side = tint.at(0.30), .shape = KivoShape{.radius = 12}});
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(10, 8, 10, 8);
  column->setSpacing(3);
  auto* top = new QHBoxLayout;
  top->setSpacing(6);
  top->addWidget(new KivoIconLabel(icon, 16, tint, box));
  top->addWidget(followedLabel(texts, arabic, ridesTintedLabel(QString(), tint, box, 700, 11, true), std::move(caption)), 1);
  column->addLayout(top);
  QLabel* nameLabel = followedLabel(texts, arabic, ridesLabel(QString(), KivoRole::strongText, box, 800, 13, true), std::move(name));
  nameLabel->setObjectName(boxName + QStringLiteral("Name"));
  column->addWidget(nameLabel);
  // An absent number and an empty one are treated alike: no button is made, so there is none that
  // would call an empty number.
  if (phone && !phone->isEmpty()) {
    auto* call = ridesButton(*phone, QStringLiteral("call"), KivoRole::textButton, kLiveGreen, boxName + QStringLiteral("Phone"), box);
    // Keeps the icon and the number in left-to-right order when the rest of the card runs from
    // right to left.
    call->setLayoutDirection(Qt::LeftToRight);
    QPointer<AdminRidesScreen> guard(screen);
    // `phone` is a reference into the ride of the caller, which may be gone at the time of the
    // click, so the handler keeps its own copy.
    const QString number = *phone;
    QObject::connect(call, &QPushButton::clicked, box, [guard, number] {
      if (guard) guard->callPhone(number);
    });
    column->addWidget(call, 0, readingStart(box));
  }
  return box;
}

}  // namespace

// Builds the lasting frame once: scroll area, switcher, search, chips. Unlike these, the banner
// and the ride list are refilled by refreshFleet() and refreshList(), while refreshChips() updates
// the chips in place. `screen` is used here without a check and must not be null.
AdminLiveRidesSection::AdminLiveRidesSection(AdminRidesScreen* screen, QWidget* parent) : QWidget(parent), m_screen(screen) {
  setObjectName(QStringLiteral("adminLiveRidesSection"));
  const bool ar = screen->arabic();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_scroll = new QScrollArea;
  m_scroll->setObjectName(QStringLiteral("adminLiveRidesScroll"));
  m_scroll->setWidgetResizable(true);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("adminLiveRidesContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 6, 12);
  column->setSpacing(12);
  // The content already has its layout at this point, which is the order QScrollArea asks for; the
  // rows added to that layout later show up as usual.
  m_scroll->setWidget(content);
  QPointer<AdminRidesScreen> guard(screen);
  // The captured pointer is read only before the wait. It lives in the lambda object and not in
  // the coroutine's frame, so code added after the wait should not rely on it. If the screen is
  // gone, the pull ends at once without loading.
  auto* pull = new KivoPullToRefresh(m_scroll, [guard]() -> QCoro::Task<void> {
    if (!guard) co_return;
    QCoro::Task<void> loading = guard->loadRides();
    co_await std::move(loading);
  });
  pull->setObjectName(QStringLiteral("adminLiveRidesPull"));
  outer->addWidget(pull);

  // A slot of its own at the top, so that the banner can be removed and put back without
  // disturbing the order of the rows below.
  m_fleetSlot = new QVBoxLayout;
  m_fleetSlot->setContentsMargins(0, 0, 0, 0);
  column->addLayout(m_fleetSlot);

  if (!screen->arguments().embedded) {
    // Kept as functions of the language because each is needed twice: for the first labels here
    // and for the relabel below.
    const LiveText first = liveText("Live Rides 🚖", "متابعة المشاوير الحية 🚖");
    const LiveText second = liveText("Store Orders 🛍️", "طلبات المتاجر 🛍️");
    AdminTopSectionSwitcherOptions switcher;
    switcher.firstLabel = first(ar);
    switcher.firstIcon = QStringLiteral("local_taxi");
    switcher.firstSelected = true;
    switcher.secondLabel = second(ar);
    switcher.secondIcon = QStringLiteral("shopping_bag");
    switcher.secondSelected = false;
    // Nothing happens when the screen is gone or has no navigator. The lookup is made at the tap,
    // not while the section is built.
    switcher.onSecondTap = [guard] {
      if (ScreenNavigator* navigator = guard ? ScreenNavigator::of(guard) : nullptr) navigator->go(QStringLiteral("/admin/order"));
    };
    auto* switch_ = new AdminTopSectionSwitcher(std::move(switcher), content);
    switch_->setObjectName(QStringLiteral("adminLiveRidesSwitcher"));
    column->addWidget(switch_);
    // The two tab buttons are addressed by position, 0 for the rides and 1 for the orders, which
    // must match the first and second labels of the options.
    m_texts.follow(ar, [tabs = switch_->tabButtons(), first, second](bool arabic) {
      tabs.at(0)->setLabelText(first(arabic));
      tabs.at(1)->setLabelText(second(arabic));
    });
  }

  auto* panel = new QFrame(content);
  panel->setObjectName(QStringLiteral("adminLiveRidesControls"));
  setRole(panel, KivoRole::card, std::nullopt, KivoShape{.radius = 16});
  auto* panelColumn = new QVBoxLayout(panel);
  panelColumn->setContentsMargins(12, 12, 12, 12);
  panelColumn->setSpacing(10);
  auto* searchRow = new QHBoxLayout;
  searchRow->setSpacing(8);
  const LiveText hint = liveText("Search ride, customer, captain...", "بحث برقم المشوار، العميل، الكابتن...");
  // The field starts with the search text that the screen holds, so a section built anew shows the
  // search still in force. The callbacks pass on what is typed or cleared and test m_screen, since
  // the screen may go first.
  const RidesSearchField search = ridesSearchField(
      panel, QStringLiteral("adminLiveRidesSearch"), QStringLiteral("adminLiveRidesClear"), hint(ar), screen->rideSearchText(), ar,
      [this](const QString& text) {
        if (m_screen) m_screen->setRideSearchText(text);
      },
      [this] {
        if (m_screen) m_screen->clearRideSearch();
      });
  m_search = search.edit;
  m_clear = search.clear;
  // `search` is captured by value; it carries the edit and the clear button, so both can be
  // relabelled later.
  m_texts.follow(ar, [search, hint](bool arabic) { relabelRidesSearchField(search, hint(arabic), arabic); });
  searchRow->addWidget(m_search, 1);
  auto* live = new QFrame(panel);
  live->setObjectName(QStringLiteral("adminLiveRidesMarker"));
  setRole(live, KivoRole::pill, kLiveGreen, KivoShape{.radius = 12});
  auto* liveRow = new QHBoxLayout(live);
  liveRow->setContentsMargins(10, 4, 10, 4);
  liveRow->setSpacing(6);
  auto* dot = new QFrame(live);
  // 8 pixels with a radius of 4 make a round dot.
  dot->setFixedSize(8, 8);
  setRole(dot, KivoRole::tintedBox, kLiveGreen, KivoShape{.radius = 4});
  liveRow->addWidget(dot);
  liveRow->addWidget(followedLabel(m_texts, ar, ridesTintedLabel(QString(), kLiveGreen, live, 800, 12, true), liveText("Live", "مباشر")));
  searchRow->addWidget(live);
  QToolButton* refresh = ridesIconButton(QStringLiteral("refresh"), 22, KivoColor::onSurface(), QString(),
                                         QStringLiteral("adminLiveRidesRefresh"), panel);
  followedTip(m_texts, ar, refresh, liveText("Refresh rides", "تحديث المشاوير"));
  // The handler does not wait for the load. The list and the chips change when the screen emits
  // ridesChanged.
  connect(refresh, &QToolButton::clicked, this, [guard] {
    if (guard) runDetached(guard->loadRides());
  });
  searchRow->addWidget(refresh);
  panelColumn->addLayout(searchRow);

  // The four chips share a row while each has room for its label; in a narrower panel two rows of two.
  auto* statusChips = new QWidget(panel);
  statusChips->setObjectName(QStringLiteral("adminRideStatusChips"));
  // Runs whenever the layout needs its columns, by which time m_statusChips is filled; at this
  // line it is still empty, so the list must be read through `this` and not copied into the
  // lambda. Measuring the current size hints also takes account of longer labels in the other
  // language.
  const auto statusColumns = [this](int width) {
    int widest = 0;
    for (const AdminCountChip* chip : m_statusChips) widest = std::max(widest, chip->sizeHint().width());
    // Four times the widest chip plus the three gaps of 8 between them. With a widest chip of 110
    // the limit is 440 + 24 = 464: a panel of 470 gets one row, one of 400 gets two columns.
    return width >= widest * 4 + 8 * 3 ? std::vector<int>{1, 1, 1, 1} : std::vector<int>{1, 1};
  };
  auto* statusRow = new ResponsiveColumnsLayout(statusColumns, 8, 8, 8, statusChips);
  statusRow->setContentsMargins(0, 0, 0, 0);
  statusRow->setEqualHeights(true);
  for (const LiveStatusChipInfo& info : kLiveStatusChips) {
    // The zero is a placeholder; refreshChips(), called at the end of this constructor, puts in
    // the real count.
    auto* chip = new AdminCountChip(QString::fromLatin1(info.icon), bilingualText(ar, info.english, info.arabic),
                                    KivoColor::fixed(QColor(info.color)), QStringLiteral("0"), panel);
    m_texts.follow(ar, [chip, label = liveText(info.english, info.arabic)](bool arabic) { chip->setLabel(label(arabic)); });
    const QString filter = QString::fromLatin1(info.filter);
    chip->setObjectName(QStringLiteral("adminRideStatusChip_") + filter);
    // refreshChips() finds the chip's key through this property, so the name must be the same in
    // both places.
    chip->setProperty("filter", filter);
    connect(chip, &QPushButton::clicked, this, [guard, filter] {
      if (guard) guard->setRideStatusFilter(filter);
    });
    statusRow->addWidget(chip);
    m_statusChips << chip;
  }
  panelColumn->addWidget(statusChips);

  auto* scopes = new QWidget;
  auto* scopeRow = new QHBoxLayout(scopes);
  scopeRow->setContentsMargins(0, 0, 0, 0);
  scopeRow->setSpacing(8);
  for (const LiveScopeChipInfo& info : kLiveScopeChips) {
    const QString filter = QString::fromLatin1(info.filter);
    QPushButton* chip = followedButton(m_texts, ar,
                                       ridesButton(QString(), QString::fromLatin1(info.icon), KivoRole::chip, KivoColor::primary(),
                                                   QStringLiteral("adminRideScopeChip_") + filter, scopes),
                                       liveText(info.english, info.arabic));
    chip->setProperty("filter", filter);
    // Setting the chosen state later replaces the whole icon, and the name can't be read back from
    // the icon, so it is stored here.
    chip->setProperty("scopeIcon", QString::fromLatin1(info.icon));
    connect(chip, &QPushButton::clicked, this, [guard, filter] {
      if (guard) guard->setRideScopeFilter(filter);
    });
    scopeRow->addWidget(chip);
    m_scopeChips << chip;
  }
  // Keeps the chips together at the start of the row when there is room to spare.
  scopeRow->addStretch(1);
  panelColumn->addWidget(new AdminSidewaysScroll(scopes, panel));
  column->addWidget(panel);

  // Holds the cards, or a single waiting, error or empty view. appendCards() compares the number
  // of items here with m_built, so nothing else may be added to this layout; the stretch that
  // fills the rest goes into `column` for that reason.
  m_list = new QVBoxLayout;
  m_list->setContentsMargins(0, 0, 0, 0);
  m_list->setSpacing(12);
  column->addLayout(m_list);
  column->addStretch(1);

  // Cards are built in batches. Coming within 600 pixels of the end asks for the next one: with a
  // maximum of 3000 that starts at 2400. The new cards raise the maximum, so a further batch needs
  // further scrolling.
  connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (value >= m_scroll->verticalScrollBar()->maximum() - 600) appendCards();
  });
  // The counts and the list come from the same change, so both are renewed together.
  connect(screen, &AdminRidesScreen::ridesChanged, this, [this] {
    refreshChips();
    refreshList();
  });
  // The fleet has a signal of its own, so a change in the rides does not rebuild the banner, and
  // new fleet numbers leave the list and its scroll place alone.
  connect(screen, &AdminRidesScreen::fleetChanged, this, [this] { refreshFleet(); });
  // Shows what the screen holds already, since the signals report later changes only.
  refreshFleet();
  refreshChips();
  refreshList();
}

void AdminLiveRidesSection::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Other change events, such as those for style or font, need nothing more than the base class.
  // The screen may be gone while the section still gets events.
  if (event->type() != QEvent::LocaleChange || !m_screen) return;
  // The cards and the fleet banner set their own texts; the waiting, failed or empty list is built anew.
  m_texts.relabel(m_screen->arabic());
  // refreshList() sets m_built to zero and only appendCards() raises it, so zero means that no
  // card is standing. With cards in place a rebuild would cut the list back to its first batch, so
  // it is avoided.
  if (m_built == 0) refreshList();
}

// Replaces the banner as a whole; nothing in it is updated in place. This is why the numbers can
// be fixed texts inside the closures below.
void AdminLiveRidesSection::refreshFleet() {
  while (QLayoutItem* item = m_fleetSlot->takeAt(0)) {
    // Deferred deletion keeps the old banner alive until control is back in the event loop, which
    // matters if its own refresh button led here.
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  // Without a fleet map the slot stays empty and no banner is shown. The check comes after the
  // clearing, so an old banner does not outlast its data.
  if (!m_screen || !m_screen->fleetMap()) return;
  const bool ar = m_screen->arabic();
  // Only a reference to the screen's data. It is read within this function and not captured,
  // because the screen can replace the map later.
  const Json& fleet = *m_screen->fleetMap();
  auto* banner = new RidesTextFrame;
  banner->setObjectName(QStringLiteral("adminFleetBanner"));
  setLook(banner, {.role = KivoRole::tintedBox, .tint = KivoColor::fixed(QColor(0x111827)), .shape = KivoShape{.radius = 14}});
  auto* row = new QHBoxLayout(banner);
  row->setContentsMargins(14, 8, 8, 8);
  row->setSpacing(14);
  row->addWidget(new KivoIconLabel(QStringLiteral("radar"), 22, KivoColor::fixed(QColor(0xFBBF24)), banner));
  // Has no widget yet; it is set on `holder` below. The labels are created with the banner as
  // parent and move to the holder when the layout is installed there.
  auto* counters = new KivoFlowLayout(nullptr, 16);
  // The captions end in a space because the count is joined directly to them: "Online: " and a
  // count of 12 read "Online: 12". `key` is both the field looked up in the map and the end of the
  // label's object name.
  const struct {
    const char* english;
    const char* arabic;
    const char* key;
    QRgb color;
  } items[] = {{"Online: ", "متصل الآن: ", "online_captains", 0x86EFAC},
               {"On Trip: ", "في رحلة: ", "on_trip_captains", 0xFCD34D},
               {"Searching: ", "تبحث عن كابتن: ", "searching_rides", 0x7DD3FC}};
  for (const auto& item : items) {
    // The count is turned into text now and captured by value, so a change of language alters the
    // caption and keeps the number. The closure is registered with the banner's own texts and goes
    // away with the banner, not with m_texts, which lives longer.
    auto* label = followedLabel(banner->texts(), ar, new QLabel(banner),
                                [caption = liveText(item.english, item.arabic), count = fleetCounterText(fleet, item.key)](bool arabic) {
                                  return caption(arabic) + count;
                                });
    label->setObjectName(QStringLiteral("adminFleet_") + QString::fromLatin1(item.key));
    setLook(label, {.role = KivoRole::fixedText, .tint = KivoColor::fixed(QColor(item.color)), .shape = KivoShape{.weight = 800, .pixelSize = 13}});
    counters->addWidget(label);
  }
  auto* holder = new QWidget(banner);
  holder->setLayout(counters);
  row->addWidget(holder, 1);
  QToolButton* refresh = ridesIconButton(QStringLiteral("refresh"), 20, KivoColor::fixed(Qt::white), QString(),
                                         QStringLiteral("adminFleetRefresh"), banner);
  followedTip(banner->texts(), ar, refresh, liveText("Refresh Fleet", "تحديث الأسطول"));
  QPointer<AdminRidesScreen> guard(m_screen);
  connect(refresh, &QToolButton::clicked, banner, [guard] {
    if (guard) runDetached(guard->loadFleetMap());
  });
  row->addWidget(refresh);
  m_fleetSlot->addWidget(banner);
}

// Changes the existing chips and makes no new ones, so keyboard focus and layout are left as they
// are. The keys come from the "filter" properties set in the constructor.
void AdminLiveRidesSection::refreshChips() {
  if (!m_screen) return;
  for (AdminCountChip* chip : m_statusChips) {
    const QString filter = chip->property("filter").toString();
    chip->setCount(QString::number(liveCount(m_screen->rideCounts(), filter)));
    // Comparing with the screen's filter and not with the last click keeps the mark right when the
    // filter is changed from elsewhere.
    chip->setCurrent(filter == m_screen->rideStatusFilter());
  }
  for (QPushButton* chip : m_scopeChips) {
    const bool chosen = chip->property("filter").toString() == m_screen->rideScopeFilter();
    setSelected(chip, chosen);
    // The chosen chip is filled with the primary colour: its icon goes on it as its label does.
    chip->setIcon(iconFor(chip->property("scopeIcon").toString(), 18, chosen ? KivoColor::onPrimaryFill() : KivoColor::primaryText()));
  }
}

// Empties the list and shows exactly one of four states, tested in this order: waiting, failed,
// empty, or the first batch of cards. The first three are built with texts in one fixed language,
// which is why changeEvent() calls this again for them.
void AdminLiveRidesSection::refreshList() {
  while (QLayoutItem* item = m_list->takeAt(0)) {
    if (item->widget()) {
      // deleteLater() leaves the widget alive until the event loop runs; hidden, it does not show
      // through the new content in the meantime.
      item->widget()->hide();
      item->widget()->deleteLater();
    }
    delete item;
  }
  // Must be reset before appendCards() runs. With the old count and an emptied layout, that method
  // would see a mismatch and add nothing. It stands before the check of the screen so that it is
  // right for an empty section as well.
  m_built = 0;
  if (!m_screen) return;
  const bool ar = m_screen->arabic();
  const QList<AdminRideItem>& rides = m_screen->rides();
  // The spinner is only for a list without rides. During a reload with rides at hand, their cards
  // remain. Loading is tested before the error, so an error still held from an earlier try does
  // not hide the spinner.
  if (rides.isEmpty() && m_screen->ridesLoading()) {
    auto* spinner = new QWidget;
    spinner->setObjectName(QStringLiteral("adminLiveRidesLoading"));
    auto* column = new QVBoxLayout(spinner);
    column->setContentsMargins(0, 60, 0, 60);
    column->addWidget(new KivoSpinner(32, 3.0, KivoColor::primary(), spinner), 0, Qt::AlignHCenter);
    m_list->addWidget(spinner);
    return;
  }
  if (rides.isEmpty() && m_screen->ridesError()) {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("adminLiveRidesError"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 40, 0, 40);
    column->setSpacing(10);
    column->addWidget(new KivoIconLabel(QStringLiteral("error_outline"), 48, kLiveRed, view), 0, Qt::AlignHCenter);
    // The error is an optional; the condition above has made sure that it holds a text.
    QLabel* message = ridesLabel(*m_screen->ridesError(), KivoRole::bodyText, view);
    message->setObjectName(QStringLiteral("adminLiveRidesErrorText"));
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    QPushButton* retry = ridesButton(bilingualText(ar, "Retry", "إعادة المحاولة"), QStringLiteral("refresh"), KivoRole::filledButton,
                                     std::nullopt, QStringLiteral("adminLiveRidesRetry"), view);
    QPointer<AdminRidesScreen> guard(m_screen);
    connect(retry, &QPushButton::clicked, view, [guard] {
      if (guard) runDetached(guard->loadRides());
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    m_list->addWidget(view);
    return;
  }
  // Reached when nothing is loading and no error is held, so the empty list is a real answer to
  // the current filters.
  if (rides.isEmpty()) {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("adminLiveRidesEmpty"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 40, 0, 40);
    column->setSpacing(8);
    column->addWidget(new KivoIconLabel(QStringLiteral("no_crash"), 52, KivoColor::mutedText(), view), 0, Qt::AlignHCenter);
    QLabel* title = ridesLabel(bilingualText(ar, "No rides matching filter", "لا توجد مشاوير مطابقة لهذا الفلتر"), KivoRole::strongText, view, 800, 15);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* note = ridesLabel(bilingualText(ar, "New customer rides will appear here in real-time.",
                                       "ستظهر هنا المشاوير الجديدة الجارية والمكتملة فور طلبها من العملاء."),
                              KivoRole::mutedText, view);
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);
    m_list->addWidget(view);
    return;
  }
  appendCards();
}

// Adds the next batch of cards at the end. It is called by refreshList() for the first batch and
// by the scroll bar for the others, and may be called at any time: when there is nothing to add it
// returns without a change.
void AdminLiveRidesSection::appendCards() {
  if (!m_screen) return;
  const QList<AdminRideItem>& rides = m_screen->rides();
  // The first test stops at the end of the list. The second compares the items in the layout with
  // the number of cards built; if they differ, the layout does not hold just the cards counted by
  // m_built, and appending would put rides in the wrong place.
  if (m_built >= rides.size() || (m_built > 0 && m_list->count() != m_built)) return;
  // The last batch is cut to what is left: with 25 rides and 20 cards built, this gives at most
  // 25, even when kCardBatch is larger than 5.
  const int until = std::min<int>(int(rides.size()), m_built + kCardBatch);
  // m_built is both the index of the next ride and the number of cards in the list. It goes up
  // only after the card has been added. The cards are made without a parent and taken over by the
  // layout's widget.
  for (; m_built < until; ++m_built) m_list->addWidget(buildRideCard(rides.at(m_built), nullptr));
}

// Builds one card from the ride as it is now. Later changes of the ride are not followed:
// ridesChanged leads to new cards, and only the language is changed in place. m_screen is used
// without a check, which appendCards() makes beforehand.
QWidget* AdminLiveRidesSection::buildRideCard(const AdminRideItem& ride, QWidget* parent) {
  const bool ar = m_screen->arabic();
  QPointer<AdminRidesScreen> guard(m_screen);
  // The card keeps its place across a change of language: its texts follow it.
  auto* card = new RidesTextFrame(parent);
  // These texts belong to the card, so the closures that point at its labels are dropped together
  // with the labels.
  RidesTexts& texts = card->texts();
  card->setObjectName(QStringLiteral("adminRideCard"));
  card->setProperty("rideId", QVariant::fromValue<qint64>(ride.id));
  setRole(card, KivoRole::card, std::nullopt, KivoShape{.radius = 16});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(10);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  auto* code = new QLabel(QStringLiteral("#") + ride.displayCode, card);
  code->setObjectName(QStringLiteral("adminRideCode"));
  // Stops QLabel from guessing the format: a code with characters that look like markup is shown
  // as it is.
  code->setTextFormat(Qt::PlainText);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(12);
  mono.setBold(true);
  code->setFont(mono);
  setRole(code, KivoRole::pill, std::nullopt, KivoShape{.radius = 8, .padding = QMargins(8, 3, 8, 3)});
  // Keeps the "#" to the left of the code in the Arabic layout too.
  code->setLayoutDirection(Qt::LeftToRight);
  header->addWidget(code);
  // The badge gets the card's texts as well, so that it can be relabelled along with the rest of
  // the card.
  header->addWidget(rideScopeBadge(ride.scope, ar, card, &texts));
  header->addStretch(1);
  header->addWidget(rideStatusBadge(ride.status, ar, card, &texts));
  column->addLayout(header);

  auto* parties = new QHBoxLayout;
  parties->setSpacing(10);
  // A name the service gave, else what stands for it in the language.
  const auto nameOr = [](const std::optional<QString>& name, const char* english, const char* arabic) -> LiveText {
    if (name) return [shown = *name](bool) { return shown; };
    return liveText(english, arabic);
  };
  parties->addWidget(livePartyBox(m_screen, texts, ar, QStringLiteral("person"), liveText("Customer", "العميل"),
                                  nameOr(ride.customerName, "Customer", "عميل غير مسجل"), ride.customerPhone,
                                  KivoColor::fixed(QColor(0x2563EB)), QStringLiteral("adminRideCustomer"), card),
                     1);
  const bool assigned = ride.captainId.has_value();
  QFrame* captain = livePartyBox(m_screen, texts, ar, QStringLiteral("directions_car"), liveText("Captain", "الكابتن"),
                                 nameOr(ride.captainName, "No Captain Assigned", "بانتظار قبول كابتن"), ride.captainPhone,
                                 assigned ? kLiveGreen : KivoColor::fixed(QColor(0xB45309)), QStringLiteral("adminRideCaptain"), card);
  // Records the decision on the widget, so that it can be told without reading the colour or the
  // text.
  captain->setProperty("assigned", assigned);
  parties->addWidget(captain, 1);
  column->addLayout(parties);

  auto* route = new QHBoxLayout;
  route->setSpacing(10);
  auto* places = new QVBoxLayout;
  places->setSpacing(4);
  // `text` is a reference into the ride, which is fine for this loop but must not be captured by
  // anything that outlives the function.
  const struct {
    const char* icon;
    QRgb color;
    const QString& text;
    const char* name;
  } stops[] = {{"trip_origin", 0x16A34A, ride.pickupPlace, "adminRidePickup"}, {"location_on", 0xDC2626, ride.dropoffPlace, "adminRideDropoff"}};
  for (const auto& stop : stops) {
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(new KivoIconLabel(QString::fromLatin1(stop.icon), 16, KivoColor::fixed(QColor(stop.color)), card));
    QLabel* place = ridesLabel(stop.text, KivoRole::bodyText, card, std::nullopt, 13, true);
    place->setObjectName(QString::fromLatin1(stop.name));
    // The full place stays readable in the tip even where the line is too narrow for it.
    place->setToolTip(stop.text);
    line->addWidget(place, 1);
    places->addLayout(line);
  }
  route->addLayout(places, 1);
  QLabel* distance = ridesLabel(rideNumberText(ride.distanceKm) + QStringLiteral(" كم"), KivoRole::strongText, card, 800, 12, true);
  distance->setObjectName(QStringLiteral("adminRideDistance"));
  setRole(distance, KivoRole::pill, std::nullopt, KivoShape{.radius = 10, .weight = 800, .pixelSize = 12});
  distance->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  route->addWidget(distance, 0, Qt::AlignVCenter);
  column->addLayout(route);

  // Missing notes and notes of blanks alone both end up empty here, and the box is then left out.
  const QString notes = ride.bookingNotes.value_or(QString()).trimmed();
  if (!notes.isEmpty()) {
    // The notes are captured by value and only their caption is translated, as in "Customer Notes:
    // " followed by the customer's own words.
    QLabel* label = followedLabel(texts, ar, ridesLabel(QString(), KivoRole::bodyText, card, std::nullopt, 12), [notes](bool arabic) {
      return bilingualText(arabic, "Customer Notes", "تعليقات العميل") + QStringLiteral(": ") + dataRun(notes);
    });
    label->setObjectName(QStringLiteral("adminRideNotes"));
    setRole(label, KivoRole::softBox, std::nullopt, KivoShape{.radius = 10, .padding = QMargins(10, 6, 10, 6), .pixelSize = 12});
    column->addWidget(label);
  }

  auto* prices = new QHBoxLayout;
  prices->setSpacing(8);
  // The fare is worked out by rideFare(), while the other two amounts are taken straight from the
  // ride. Nothing here derives one from another or checks that they add up.
  prices->addWidget(livePricePill(texts, ar, liveText("Fare", "الأجرة"), rideFare(ride), std::nullopt, QStringLiteral("adminRideFare"), card), 1);
  prices->addWidget(livePricePill(texts, ar, liveText("Admin Cut", "عمولة الإدارة"), ride.adminCommission, kLiveIndigo,
                                  QStringLiteral("adminRideAdminCut"), card),
                    1);
  prices->addWidget(livePricePill(texts, ar, liveText("Captain Share", "أرباح الكابتن"), ride.captainEarnings, kLiveGreen,
                                  QStringLiteral("adminRideCaptainShare"), card),
                    1);
  column->addLayout(prices);

  // This list is used only for the number of lines. The texts are produced again inside the
  // closures, so rideRewardLines() has to give the same lines in the same order for both
  // languages.
  const QStringList rewards = rideRewardLines(ride, ar);
  if (!rewards.isEmpty()) {
    auto* box = new QFrame(card);
    box->setObjectName(QStringLiteral("adminRideRewards"));
    setLook(box, {.role = KivoRole::tintedBox, .tint = kLiveAmber.at(0.10), .side = kLiveAmber.at(0.35), .shape = KivoShape{.radius = 10}});
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(10, 6, 10, 6);
    lines->setSpacing(3);
    for (qsizetype at = 0; at < rewards.size(); ++at) {
      // Captures its own copy of the ride, because the closure is called at later language
      // changes, when the reference may be stale. value() gives an empty text for an index out of
      // range, where at() would assert.
      QLabel* line = followedLabel(texts, ar, ridesLabel(QString(), KivoRole::bodyText, box, 600, 12), [ride, at](bool arabic) {
        return rideRewardLines(ride, arabic).value(at);
      });
      line->setObjectName(QStringLiteral("adminRideRewardLine"));
      lines->addWidget(line);
    }
    column->addWidget(box);
  }

  // The box exists only when a rating was given. The score is plain text such as "4/5" and does
  // not follow the language.
  if (ride.rating) {
    auto* box = new QFrame(card);
    box->setObjectName(QStringLiteral("adminRideRating"));
    setLook(box, {.role = KivoRole::tintedBox, .tint = kLiveAmber.at(0.08), .shape = KivoShape{.radius = 10}});
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 5, 10, 5);
    row->setSpacing(6);
    auto* star = new KivoIconLabel(QStringLiteral("star"), 16, kLiveAmber, box);
    star->setIconStyle(KivoIconStyle::filled);
    row->addWidget(star);
    QLabel* score = ridesLabel(QString::number(*ride.rating) + QStringLiteral("/5"), KivoRole::strongText, box, 800, 12, true);
    score->setObjectName(QStringLiteral("adminRideRatingScore"));
    score->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(score);
    const QString comment = ride.ratingText.value_or(QString());
    // A comment is shown in quotes and unchanged in both languages; without one, a fixed phrase
    // takes its place and follows the language.
    QLabel* said = followedLabel(texts, ar, ridesLabel(QString(), KivoRole::mutedText, box, std::nullopt, 12, true),
                                 comment.isEmpty() ? liveText("Rated without comment", "تقييم ممتاز بدون تعليق")
                                                   : LiveText([comment](bool) { return QStringLiteral("\"") + comment + QStringLiteral("\""); }));
    said->setObjectName(QStringLiteral("adminRideRatingComment"));
    row->addWidget(said, 1);
    column->addWidget(box);
  }

  // The line depends on the status alone, not on whether a reason was recorded. The whole ride is
  // captured by value so that the sentence can be composed again in the other language.
  if (ride.status == QLatin1String("cancelled")) {
    QLabel* line = followedLabel(texts, ar, ridesLabel(QString(), KivoRole::errorText, card, 700, 12),
                                 [ride](bool arabic) { return rideCancellationLine(ride, arabic); });
    line->setObjectName(QStringLiteral("adminRideCancellation"));
    column->addWidget(line);
  }

  column->addWidget(ridesDivider(card));
  auto* actionsHolder = new QWidget(card);
  auto* actions = new KivoFlowLayout(actionsHolder, 8);
  actions->setAlignEnd(true);
  // `ride` refers to an entry of the screen's list, which a reload can replace before a click. The
  // handlers keep this copy and so act on the ride as the card shows it.
  const AdminRideItem shown = ride;
  QPushButton* details = followedButton(texts, ar,
                                        ridesButton(QString(), QStringLiteral("visibility"), KivoRole::outlinedButton, std::nullopt,
                                                    QStringLiteral("adminRideDetails"), actionsHolder),
                                        liveText("Details", "تفاصيل المشوار"));
  connect(details, &QPushButton::clicked, card, [guard, shown] {
    if (guard) guard->showRideDetails(shown);
  });
  actions->addWidget(details);
  // Taken while the card is built and not updated afterwards; the buttons are enabled again when
  // the list is rebuilt.
  const bool busy = m_screen->isRideBusy(ride.id);
  // The state of the ride decides the buttons. Open without a captain: details, assign and cancel.
  // Open with a captain: details and cancel. Not open: details alone.
  if (rideIsOpen(ride) && !ride.captainId) {
    QPushButton* assign = followedButton(texts, ar,
                                         ridesButton(QString(), QStringLiteral("person_add"), KivoRole::filledButton, kLiveTeal,
                                                     QStringLiteral("adminRideAssign"), actionsHolder),
                                         liveText("Assign Captain", "إسناد كابتن"));
    // Disabled, not hidden, while the ride is busy, which prevents a second request and keeps the
    // row of buttons steady. The details button only shows the copied ride and stays usable.
    assign->setEnabled(!busy);
    connect(assign, &QPushButton::clicked, card, [guard, shown] {
      if (guard) runDetached(guard->assignCaptain(shown));
    });
    actions->addWidget(assign);
  }
  if (rideIsOpen(ride)) {
    QPushButton* cancel = followedButton(texts, ar,
                                         ridesButton(QString(), QStringLiteral("cancel"), KivoRole::filledButton, kLiveRed,
                                                     QStringLiteral("adminRideCancel"), actionsHolder),
                                         liveText("Cancel Ride", "إلغاء المشوار"));
    cancel->setEnabled(!busy);
    // Cancelling needs only the ID, so the handler copies that and not the whole ride.
    const std::int64_t id = ride.id;
    connect(cancel, &QPushButton::clicked, card, [guard, id] {
      if (guard) runDetached(guard->cancelRide(id));
    });
    actions->addWidget(cancel);
  }
  column->addWidget(actionsHolder);
  return card;
}

}  // namespace kivo::admin
