// The captains section of the rides console: the switch to the store and delivery applications,
// the filter chips with their counts, and one card per captain with its documents, unpaid
// commission and status actions.

#include "features/dashboard/presentation/screens/admin/rides/admin_rides_sections.h"

#include "core/navigation/screen_navigator.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/scroll_place.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo::admin {

namespace {

// Each value has six hex digits and no alpha byte; the QColor constructor that takes a QRgb
// ignores alpha, so these colours come out opaque. Softer shades are made where they are used,
// with at().
const KivoColor kCaptainGreen = KivoColor::fixed(QColor(0x2E7D32));
const KivoColor kCaptainAmber = KivoColor::fixed(QColor(0xF59E0B));
const KivoColor kCaptainRed = KivoColor::fixed(QColor(0xD32F2F));

// One filter chip. `filter` is the key handed to captainFilterCount() and setCaptainFilter(), and
// it also ends the chip's object name, so changing it changes all three uses.
struct CaptainFilterInfo {
  const char* filter;
  const char* english;
  const char* arabic;
  // Empty for the chip that has no colour of its own; setRole() then gets no tint.
  std::optional<QRgb> tint;
};

// The order here is the order of the chips in the row. Both texts of an entry must keep their %1,
// because the count is put in with arg(): "Pending (%1)" with a count of 3 reads "Pending (3)".
const CaptainFilterInfo kCaptainFilters[] = {
    {"all", "All (%1)", "الكل (%1)", std::nullopt},
    {"pending", "Pending (%1)", "قيد المراجعة (%1) ⏳", 0xF59E0B},
    {"approved", "Approved (%1)", "المعتمدين (%1) 🟢", 0x2E7D32},
    {"rejected", "Rejected (%1)", "المرفوضين / الموقوفين (%1) 🔴", 0xD32F2F},
    {"blocked_customers", "Blocked by Customers (%1)", "محظورين من العملاء (%1) 🚫", 0xD32F2F},
};

// A small icon before a semibold text, dimmed in the dark theme.
QWidget* captainInfoChip(const QString& icon, const QString& text, QWidget* parent) {
  // The chip is a frame with a row layout, and both the icon and the label are created as its
  // children, so deleting the chip deletes them.
  auto* chip = new QFrame(parent);
  chip->setObjectName(QStringLiteral("adminCaptainInfoChip"));
  setRole(chip, KivoRole::softBox, std::nullopt, KivoShape{.radius = 8});
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(8, 4, 8, 4);
  row->setSpacing(5);
  row->addWidget(new KivoIconLabel(icon, 14, KivoColor::mutedText(), chip));
  QLabel* label = ridesLabel(text, KivoRole::bodyText, chip, 600, 12, true);
  // Preferred in both directions makes the label's own size hint the width asked for, so the chip
  // is as wide as its text and several fit on one line of the flow layout.
  label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  row->addWidget(label);
  return chip;
}

}  // namespace

// Only the two slots, m_filters above and m_list below, are made here and kept. What stands in
// them is thrown away and built again by refresh(), both now and at each captainsChanged from the
// screen.
AdminCaptainsSection::AdminCaptainsSection(AdminRidesScreen* screen, QWidget* parent) : QWidget(parent), m_screen(screen) {
  setObjectName(QStringLiteral("adminCaptainsSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_filters = new QVBoxLayout;
  m_filters->setContentsMargins(0, 0, 0, 0);
  column->addLayout(m_filters);
  m_list = new QVBoxLayout;
  m_list->setContentsMargins(0, 0, 0, 0);
  // The stretch of 1 gives the list the height that the filter bar leaves over.
  column->addLayout(m_list, 1);
  // `this` is the context object, so the connection ends with the section and the lambda can't run
  // on a destroyed one.
  connect(screen, &AdminRidesScreen::captainsChanged, this, [this] { refresh(); });
  // The signal covers later changes only; this call shows what the screen already holds.
  refresh();
}

// Rebuilds the whole section in a fixed order: remember the scroll place, empty both slots, then
// show either the spinner alone, or the filter bar with an error view, an empty note or the cards
// below it. Because the widgets are new each time, anything that must outlast a rebuild has to
// live in the screen or in a member such as m_place.
void AdminCaptainsSection::refresh() {
  // Widgets given to deleteLater() stay children of the section until the event loop runs, so
  // after two rebuilds in a row this search can also find an old scroll area. Those were hidden
  // with the widget around them and isVisibleTo() skips them. It looks at visibility relative to
  // the section, so the place is also read while the section itself is hidden.
  for (QScrollArea* scroll : findChildren<QScrollArea*>(QStringLiteral("adminCaptainsScroll"))) {
    if (scroll->isVisibleTo(this)) m_place = scroll->verticalScrollBar()->value();
  }
  // Another filter means another list, so it starts at the top. This must come after the loop
  // above, which would otherwise put the old list's position back over the zero. While the spinner
  // is shown there is no scroll area to read and m_place keeps its value: 840 before a reload is
  // still 840 when the cards return.
  if (m_screen && m_screen->captainFilter() != m_placeFilter) {
    m_placeFilter = m_screen->captainFilter();
    m_place = 0;
  }
  // Only widgets are put directly into these two layouts. A nested layout added to them would have
  // its item deleted here while its widgets stayed behind in the section.
  for (QVBoxLayout* layout : {m_filters, m_list}) {
    // takeAt(0) returns null once the layout is empty, which ends the loop.
    while (QLayoutItem* item = layout->takeAt(0)) {
      if (item->widget()) {
        // The widget lives on until the event loop deletes it; hiding it first keeps it from being
        // painted over its replacement and marks it as old for the search at the top.
        item->widget()->hide();
        // Deferred because a click on a chip or button inside this widget may be what led here;
        // deleting it at once would destroy the sender while its signal is still being delivered.
        item->widget()->deleteLater();
      }
      // takeAt() hands the item over to the caller. Deleting the item does not delete the widget
      // it held.
      delete item;
    }
  }
  // Checked after the clearing, so a section whose screen is gone ends up empty and not with stale
  // cards.
  if (!m_screen) return;
  const bool ar = m_screen->arabic();
  // The handlers below capture this pointer by value. It turns null when the screen is destroyed,
  // so each handler tests it before use.
  QPointer<AdminRidesScreen> guard(m_screen);

  // Returns before the filter bar is built, so during loading the chips are gone too and the
  // spinner has the section to itself.
  if (m_screen->captainsLoading()) {
    // Made without a parent; adding it to m_list makes it a child of the section.
    auto* spinner = new QWidget;
    spinner->setObjectName(QStringLiteral("adminCaptainsLoading"));
    auto* spinnerColumn = new QVBoxLayout(spinner);
    spinnerColumn->addStretch(1);
    spinnerColumn->addWidget(new KivoSpinner(32, 3.0, KivoColor::primary(), spinner), 0, Qt::AlignHCenter);
    spinnerColumn->addStretch(1);
    m_list->addWidget(spinner, 1);
    return;
  }

  auto* top = new QWidget;
  auto* topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(0, 0, 6, 8);
  topColumn->setSpacing(10);
  // The switcher leads to another screen, so it is left out when the section is embedded.
  if (!m_screen->arguments().embedded) {
    AdminTopSectionSwitcherOptions switcher;
    switcher.firstLabel = bilingualText(ar, "Rides Captains 🚖", "كباتن المشاوير والأسطول 🚖");
    switcher.firstIcon = QStringLiteral("sports_motorsports");
    // This section is the first tab, so that one is marked as selected and only the second tab
    // gets a tap handler.
    switcher.firstSelected = true;
    switcher.secondLabel = bilingualText(ar, "Store & Delivery Pending 📦", "طلبات انضمام المتاجر والتوصيل 📦");
    switcher.secondIcon = QStringLiteral("storefront");
    switcher.secondSelected = false;
    // The navigator is looked up at the moment of the tap, through the screen. With the screen
    // gone or no navigator found, the tap does nothing.
    switcher.onSecondTap = [guard] {
      if (ScreenNavigator* navigator = guard ? ScreenNavigator::of(guard) : nullptr) navigator->go(QStringLiteral("/admin/pending"));
    };
    auto* switch_ = new AdminTopSectionSwitcher(std::move(switcher), top);
    switch_->setObjectName(QStringLiteral("adminCaptainsSwitcher"));
    topColumn->addWidget(switch_);
  }
  auto* chips = new QWidget;
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(8);
  // A reference to the screen's own list, not a copy. It is read only within this call; whatever a
  // handler needs later is copied.
  const QList<RideCaptainItem>& captains = m_screen->captains();
  for (const CaptainFilterInfo& info : kCaptainFilters) {
    const QString filter = QString::fromLatin1(info.filter);
    // Counted over the full list, not over the cards now shown, so the numbers on the chips do not
    // depend on the chosen filter.
    const int count = captainFilterCount(captains, filter);
    // This chip appears only when there is someone to show; the others stay in the row with a zero
    // count.
    if (filter == QLatin1String("blocked_customers") && count == 0) continue;
    auto* chip = new QPushButton(bilingualText(ar, info.english, info.arabic).arg(count), chips);
    chip->setObjectName(QStringLiteral("adminCaptainFilter_") + filter);
    chip->setCursor(Qt::PointingHandCursor);
    setRole(chip, KivoRole::chip, info.tint ? std::optional<KivoColor>(KivoColor::fixed(QColor(*info.tint))) : std::nullopt);
    setSelected(chip, m_screen->captainFilter() == filter);
    // `filter` is a QString captured by value, so each chip keeps its own key after the loop has
    // moved on.
    connect(chip, &QPushButton::clicked, this, [guard, filter] {
      if (guard) guard->setCaptainFilter(filter);
    });
    chipRow->addWidget(chip);
  }
  // From here to the end of the function this local name hides the member function refresh().
  QToolButton* refresh = ridesIconButton(QStringLiteral("refresh"), 20, KivoColor::onSurface(), bilingualText(ar, "Refresh", "تحديث القائمة"),
                                         QStringLiteral("adminCaptainsRefresh"), chips);
  connect(refresh, &QToolButton::clicked, this, [guard] {
    // The handler does not wait for the load; the new state reaches the section through
    // captainsChanged.
    if (guard) runDetached(guard->loadCaptains());
  });
  chipRow->addWidget(refresh);
  chipRow->addStretch(1);
  topColumn->addWidget(new AdminSidewaysScroll(chips, top));
  topColumn->addWidget(ridesDivider(top));
  m_filterBar = top;
  m_filters->addWidget(top);

  // An error takes over the list only when there are no captains to show. If a reload fails while
  // older ones are held, their cards stay. The filter bar is already in place above either way.
  if (m_screen->captainsError() && captains.isEmpty()) {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("adminCaptainsError"));
    auto* viewColumn = new QVBoxLayout(view);
    viewColumn->setContentsMargins(0, 40, 0, 40);
    viewColumn->setSpacing(10);
    viewColumn->addWidget(new KivoIconLabel(QStringLiteral("error_outline"), 48, kCaptainRed, view), 0, Qt::AlignHCenter);
    QLabel* title = ridesLabel(bilingualText(ar, "Failed to load captains", "تعذر تحميل بيانات الكباتن"), KivoRole::strongText, view, 800, 15);
    title->setAlignment(Qt::AlignCenter);
    viewColumn->addWidget(title);
    QLabel* message = ridesLabel(*m_screen->captainsError(), KivoRole::mutedText, view);
    message->setObjectName(QStringLiteral("adminCaptainsErrorText"));
    message->setAlignment(Qt::AlignCenter);
    viewColumn->addWidget(message);
    QPushButton* retry = ridesButton(bilingualText(ar, "Retry", "إعادة المحاولة"), QStringLiteral("refresh"), KivoRole::filledButton,
                                     std::nullopt, QStringLiteral("adminCaptainsRetry"), view);
    connect(retry, &QPushButton::clicked, view, [guard] {
      if (guard) runDetached(guard->loadCaptains());
    });
    viewColumn->addWidget(retry, 0, Qt::AlignHCenter);
    viewColumn->addStretch(1);
    m_list->addWidget(view, 1);
    return;
  }

  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("adminCaptainsScroll"));
  // The content follows the width of the viewport. With the horizontal bar switched off, this is
  // what makes the cards fit the section.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  auto* cards = new QVBoxLayout(content);
  cards->setContentsMargins(0, 10, 6, 12);
  cards->setSpacing(12);
  // The matches are collected first, so that the empty case is known before a card is built. These
  // are copies that die with this call, which is why the card's handlers take copies of their own.
  QList<RideCaptainItem> shown;
  for (const RideCaptainItem& captain : captains) {
    if (captainPassesFilter(captain, m_screen->captainFilter())) shown << captain;
  }
  if (shown.isEmpty()) {
    const QScreen* display = screen();
    // Moves the note down by a fifth of the usable screen height: 1000 pixels give 200. Without a
    // screen a fixed 120 is used.
    cards->addSpacing(display ? display->availableGeometry().height() / 5 : 120);
    auto* empty = new QWidget(content);
    empty->setObjectName(QStringLiteral("adminCaptainsEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setSpacing(10);
    emptyColumn->addWidget(new KivoIconLabel(QStringLiteral("groups"), 52, KivoColor::mutedText(), empty), 0, Qt::AlignHCenter);
    QLabel* note = ridesLabel(bilingualText(ar, "No captains in this filter", "لا توجد طلبات في هذا القسم"), KivoRole::mutedText, empty, 700, 14);
    note->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(note);
    QPushButton* again = ridesButton(bilingualText(ar, "Refresh now", "تحديث الآن"), QStringLiteral("refresh"), KivoRole::outlinedButton,
                                     std::nullopt, QStringLiteral("adminCaptainsRefreshNow"), empty);
    connect(again, &QPushButton::clicked, empty, [guard] {
      if (guard) runDetached(guard->loadCaptains());
    });
    emptyColumn->addWidget(again, 0, Qt::AlignHCenter);
    cards->addWidget(empty);
  } else {
    for (const RideCaptainItem& captain : shown) cards->addWidget(buildCaptainCard(captain, content));
  }
  // Takes up the spare height so that a few cards stay at the top and are not spread over the
  // viewport.
  cards->addStretch(1);
  // Called after the content has its layout; QScrollArea requires that order for the widget to
  // show.
  scroll->setWidget(content);
  // A lambda's captures live in the lambda object, not in the coroutine's frame, and a refresh
  // during loading removes this widget. So `guard` is read only before the wait; keep captured
  // values out of anything added after it. The task itself is a local of the frame and lives as
  // long as the wait.
  auto* pull = new KivoPullToRefresh(scroll, [guard]() -> QCoro::Task<void> {
    if (!guard) co_return;
    QCoro::Task<void> loading = guard->loadCaptains();
    co_await std::move(loading);
  });
  m_list->addWidget(pull, 1);
  // Gives the new scroll area the position read from the old one at the top of this function, or
  // zero after a change of filter.
  keepScrollPlace(scroll, m_place);
}

// Builds one card from top to bottom: head, vehicle chips, documents, unpaid notice, actions. It
// uses m_screen without a check, so the caller must have made sure that the screen exists, as
// refresh() does.
QWidget* AdminCaptainsSection::buildCaptainCard(const RideCaptainItem& captain, QWidget* parent) {
  const bool ar = m_screen->arabic();
  QPointer<AdminRidesScreen> guard(m_screen);
  const KivoColor status = captainStatusColor(captain.status);
  const bool pending = captain.status == QLatin1String("pending");
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("adminCaptainCard"));
  // The type is named because std::int64_t and qint64 can be different types on some platforms,
  // and a QVariant remembers which one it was given.
  card->setProperty("captainId", QVariant::fromValue<qint64>(captain.id));
  // Pending captains stand out by their outline: 2 pixels at 0.9 of the status colour, against 1
  // pixel at 0.55 for the other statuses.
  setLook(card, {.role = KivoRole::card, .side = status.at(pending ? 0.9 : 0.55),
                 .shape = KivoShape{.radius = 16, .borderWidth = pending ? 2.0 : 1.0}});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);

  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  auto* avatar = new QFrame(card);
  avatar->setFixedSize(44, 44);
  // A radius of 22 on a 44 pixel square makes it a circle.
  setRole(avatar, KivoRole::tintedBox, status.at(0.14), KivoShape{.radius = 22});
  auto* avatarLayout = new QVBoxLayout(avatar);
  avatarLayout->setContentsMargins(0, 0, 0, 0);
  avatarLayout->addWidget(new KivoIconLabel(QStringLiteral("person"), 24, status, avatar), 0, Qt::AlignCenter);
  head->addWidget(avatar);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  QLabel* name = ridesLabel(captainDisplayName(captain, ar), KivoRole::strongText, card, 800, 15, true);
  name->setObjectName(QStringLiteral("adminCaptainName"));
  names->addWidget(name);
  const QString phone = captain.phone.value_or(QString());
  const QString email = captain.email.value_or(QString());
  // Both branches below set this, so it is not null when the object name is given. The phone comes
  // first; without one, the email is shown in amber, and without either, a note in amber.
  QLabel* contact = nullptr;
  if (!phone.isEmpty()) {
    contact = ridesLabel(latinRun(phone), KivoRole::mutedText, card, std::nullopt, 12, true);
  } else {
    contact = ridesTintedLabel(email.isEmpty() ? bilingualText(ar, "No phone registered", "بدون رقم هاتف مسجل") : email, kCaptainAmber, card,
                               800, 12, true);
  }
  contact->setObjectName(QStringLiteral("adminCaptainContact"));
  names->addWidget(contact);
  head->addLayout(names, 1);
  auto* badges = new QVBoxLayout;
  badges->setSpacing(4);
  auto* badge = new QLabel(captainCardStatusLabel(captain.status, ar), card);
  badge->setObjectName(QStringLiteral("adminCaptainStatus"));
  setRole(badge, KivoRole::pill, status, KivoShape{.radius = 10, .padding = QMargins(10, 3, 10, 3), .weight = 800, .pixelSize = 12});
  badges->addWidget(badge, 0, Qt::AlignRight);
  QString ratingText = QStringLiteral("⭐ ") + captainRatingText(captain.ratingAvg);
  // The trip count is added only above zero: 12 trips add " (12 trips)" after the rating.
  if (captain.tripsCompleted > 0) {
    ratingText += QStringLiteral(" (") + QString::number(captain.tripsCompleted) + bilingualText(ar, " trips)", " مشوار)");
  }
  auto* rating = new QLabel(ratingText, card);
  rating->setObjectName(QStringLiteral("adminCaptainRating"));
  setRole(rating, KivoRole::pill, kCaptainAmber, KivoShape{.radius = 10, .padding = QMargins(8, 2, 8, 2), .weight = 700, .pixelSize = 11});
  badges->addWidget(rating, 0, Qt::AlignRight);
  head->addLayout(badges);
  column->addLayout(head);

  auto* infoHolder = new QWidget(card);
  auto* info = new KivoFlowLayout(infoHolder, 6);
  // The vehicle and plate chips are made for every captain, with a dash for a missing name or
  // plate. The colour and ID chips below are left out when there is no value.
  info->addWidget(captainInfoChip(QStringLiteral("directions_car"),
                                  QStringLiteral("المركبة: ") + captain.vehicleName.value_or(QStringLiteral("—")) + QStringLiteral(" (") +
                                      captain.vehicleModelYear.value_or(QString()) + QLatin1Char(')'),
                                  infoHolder));
  info->addWidget(captainInfoChip(QStringLiteral("pin"), QStringLiteral("اللوحة: ") + captain.plateNumber.value_or(QStringLiteral("—")),
                                  infoHolder));
  if (captain.vehicleColor) {
    info->addWidget(captainInfoChip(QStringLiteral("palette"), QStringLiteral("اللون: ") + *captain.vehicleColor, infoHolder));
  }
  if (captain.idCardNumber) {
    info->addWidget(captainInfoChip(QStringLiteral("badge"), QStringLiteral("الرقم القومي: ") + *captain.idCardNumber, infoHolder));
  }
  column->addWidget(infoHolder);

  column->addWidget(ridesLabel(QStringLiteral("المستندات والصور المرفقة:"), KivoRole::strongText, card, 700, 12));
  const QList<CaptainDocumentChip> documents = captainDocumentChips(captain);
  if (!documents.isEmpty()) {
    auto* docsHolder = new QWidget(card);
    auto* docs = new KivoFlowLayout(docsHolder, 6);
    for (const CaptainDocumentChip& document : documents) {
      QPushButton* chip = ridesButton(document.label, QStringLiteral("image"), KivoRole::chip, KivoColor::fixed(QColor(0x1976D2)),
                                      QStringLiteral("adminCaptainDocument"), docsHolder);
      // Copied because `document` belongs to a list that is gone when this function returns, long
      // before a click.
      const QString title = document.viewerTitle;
      const QString url = document.url;
      connect(chip, &QPushButton::clicked, card, [guard, title, url] {
        if (guard) guard->showPhoto(title, url);
      });
      docs->addWidget(chip);
    }
    column->addWidget(docsHolder);
  }

  if (captain.unpaidCommissionDue > 0) {
    // The notice turns from amber to red once isCreditExceeded is set; the amount alone only
    // decides whether it is shown.
    QLabel* notice = ridesTintedLabel(captainUnpaidNotice(captain, ar), captain.isCreditExceeded ? kCaptainRed : kCaptainAmber, card, 800, 12);
    notice->setObjectName(QStringLiteral("adminCaptainUnpaid"));
    column->addWidget(notice);
  }

  auto* actionsHolder = new QWidget(card);
  auto* actions = new KivoFlowLayout(actionsHolder, 8);
  actions->setAlignEnd(true);
  // Read once, while the card is built. A change shows only when the next captainsChanged rebuilds
  // the card.
  const bool busy = m_screen->isCaptainBusy(captain.id);
  // `captain` refers to an entry of a list local to refresh(), so the handlers below hold this
  // copy. They act on the captain as it was when the card was built.
  const RideCaptainItem record = captain;
  const std::int64_t id = captain.id;
  QPushButton* ratings = ridesButton(bilingualText(ar, "Ratings & Reviews", "التقييمات والآراء ⭐"), QStringLiteral("star"),
                                     KivoRole::textButton, kCaptainAmber, QStringLiteral("adminCaptainRatings"), actionsHolder);
  connect(ratings, &QPushButton::clicked, card, [guard, record] {
    if (guard) guard->showCaptainRatings(record);
  });
  actions->addWidget(ratings);
  QPushButton* vehicle = ridesButton(bilingualText(ar, "Edit Vehicle", "تعديل المركبة"), QStringLiteral("edit"), KivoRole::textButton,
                                     std::nullopt, QStringLiteral("adminCaptainEditVehicle"), actionsHolder);
  connect(vehicle, &QPushButton::clicked, card, [guard, record] {
    if (guard) runDetached(guard->promptEditCaptainVehicle(record));
  });
  actions->addWidget(vehicle);
  QPushButton* details = ridesButton(bilingualText(ar, "Full Details", "عرض التفاصيل الكاملة 🔍"), QStringLiteral("visibility"),
                                     KivoRole::outlinedButton, std::nullopt, QStringLiteral("adminCaptainDetails"), actionsHolder);
  connect(details, &QPushButton::clicked, card, [guard, record] {
    if (guard) guard->showCaptainDetails(record);
  });
  actions->addWidget(details);
  // Gathers the buttons that depend on the status, so that the loop at the end can disable them
  // together. Ratings, vehicle and details are not among them and stay usable while the captain is
  // busy.
  QList<QPushButton*> statusButtons;
  // Lifting a suspension sends the same "approved" status as a first approval, directly and
  // without a prompt.
  if (captain.status == QLatin1String("suspended")) {
    statusButtons << ridesButton(bilingualText(ar, "Unsuspend Captain", "فك الحظر وتفعيل الكابتن ✅"), QStringLiteral("check_circle"),
                                 KivoRole::filledButton, kCaptainGreen, QStringLiteral("adminCaptainUnsuspend"), actionsHolder);
    connect(statusButtons.last(), &QPushButton::clicked, card, [guard, id] {
      if (guard) runDetached(guard->updateCaptain(id, QStringLiteral("approved"), std::nullopt));
    });
  } else if (captain.status == QLatin1String("approved")) {
    // An approved captain gets a single status button, and it goes through promptSuspendCaptain()
    // and not straight to updateCaptain().
    statusButtons << ridesButton(bilingualText(ar, "Suspend Account", "حظر / إيقاف الكابتن ⛔"), QStringLiteral("block"),
                                 KivoRole::outlinedButton, kCaptainRed, QStringLiteral("adminCaptainSuspend"), actionsHolder);
    connect(statusButtons.last(), &QPushButton::clicked, card, [guard, id] {
      if (guard) runDetached(guard->promptSuspendCaptain(id));
    });
  } else {
    // Reached for pending, rejected and any status not named above, so a value unknown to this
    // code still offers both choices.
    statusButtons << ridesButton(bilingualText(ar, "Approve Captain", "اعتماد وتفعيل الكابتن ✅"), QStringLiteral("check_circle"),
                                 KivoRole::filledButton, kCaptainGreen, QStringLiteral("adminCaptainApprove"), actionsHolder);
    connect(statusButtons.last(), &QPushButton::clicked, card, [guard, id] {
      if (guard) runDetached(guard->updateCaptain(id, QStringLiteral("approved"), std::nullopt));
    });
    statusButtons << ridesButton(bilingualText(ar, "Reject", "رفض الطلب ❌"), QStringLiteral("cancel"), KivoRole::filledButton, kCaptainRed,
                                 QStringLiteral("adminCaptainReject"), actionsHolder);
    // last() is the button appended just before, so each connect has to follow its own append
    // directly.
    connect(statusButtons.last(), &QPushButton::clicked, card, [guard, id] {
      if (guard) runDetached(guard->promptRejection(id));
    });
  }
  for (QPushButton* button : statusButtons) {
    button->setEnabled(!busy);
    actions->addWidget(button);
  }
  column->addWidget(actionsHolder);
  return card;
}

}  // namespace kivo::admin
