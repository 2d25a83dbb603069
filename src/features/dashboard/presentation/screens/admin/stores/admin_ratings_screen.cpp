/*
 * Shows the administrators' ratings page: rated orders with search, star filter and a table or
 * card view, or the captain ratings section on a second tab. Search, stars, view mode and a
 * refresh counter form sectionKey, and a change to any of them leads to syncSection, which
 * rebuilds the list only when that key differs. A list loads its pages through AdminRepository and
 * reports arrivals to pageArrived, which ends a waiting refresh. buildFrame replaces the whole
 * page for a tab or language change, while these choices stay in the screen. A row's review button
 * opens a dialog built from a copy of the row.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_ratings_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_list_search.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_refresh_signal.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_captain_ratings_section.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_ratings_rules.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_ride_review_sheet.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

using admin::AdminCollectionViewMode;

namespace {

const KivoColor& ratingsAmber() {
  static const KivoColor color = KivoColor::fixed(0xF59E0B);
  return color;
}

// A free function beside AdminRatingsScreen::text, which calls it, because the chips and the
// dialog below have no screen to ask, only some widget.
QString ratingsText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// The amber chip of a rating: a star and the text.
QLabel* ratingsChip(const QString& shown, QWidget* parent) {
  auto* chip = new QLabel(QStringLiteral("★ ") + latinRun(shown), parent);
  chip->setObjectName(QStringLiteral("adminRatingChip"));
  setRole(chip, KivoRole::pill, ratingsAmber());
  return chip;
}

// A pressable text with an open icon at its end, in the primary colour.
QWidget* ratingsLinkLine(const QString& shown, const char* icon, std::function<void()> onPress, QWidget* parent, const char* name) {
  // The press handler is moved into the link, and parent may be null, as for table cells; the
  // icons and the label belong to the link. A null icon leaves out the leading one only.
  auto* link = new admin::RatingsPressable(std::move(onPress), parent);
  link->setObjectName(QString::fromLatin1(name));
  auto* row = new QHBoxLayout(link);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  if (icon) row->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 16, KivoColor::mutedText(), link));
  auto* label = new QLabel(shown, link);
  setRole(label, KivoRole::primaryText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  row->addWidget(label, 1);
  row->addWidget(new KivoIconLabel(QStringLiteral("open_in_new"), 14, KivoColor::primaryText(), link));
  return link;
}

// The red complaint chip of a rated order with a ticket.
QPushButton* ratingsTicketChip(const AdminRatedOrderRow& row, QWidget* parent, std::function<void()> open) {
  // Callers make this chip for rows with a ticketId; the number is a separate optional, so a row
  // without it shows the word alone.
  const KivoColor red = KivoColor::fixed(0xDC2626);
  auto* ticket = new QPushButton(ratingsText(parent, "Ticket", "شكوى") + QLatin1Char(' ') + latinRun(row.ticketNumber.value_or(QString())), parent);
  ticket->setObjectName(QStringLiteral("adminRatingTicket"));
  ticket->setAutoDefault(false);
  setLook(ticket, KivoLook{.role = KivoRole::chip, .tint = red.at(0.12), .ink = red});
  ticket->setIcon(iconFor(QStringLiteral("warning"), 14, red));
  // parent is the connection's context, so the handler is dropped when the cell or card goes.
  QObject::connect(ticket, &QPushButton::clicked, parent, std::move(open));
  return ticket;
}

}  // namespace

// ---- Review details ----------------------------------------------------------------------------

void admin::showRatedOrderReviews(QWidget* context, const AdminRatedOrderRow& row) {
  // The function returns once the dialog is set up, without waiting for an answer. The row is read
  // only while building, so the caller's reference need not last until the dialog closes.
  if (!context) return;
  QWidget* window = context->window();
  // The window's width less 32, held between 280 and 600: 500 gives 468, 1200 gives 600 and 200
  // gives 280. It serves as both minimum and maximum, so the card does not change width with its
  // content.
  const int width = std::clamp((window ? window->width() : 640) - 32, 280, 600);
  auto* dialog = new KivoDialog(context, {.dismissible = true, .maxWidth = width, .minWidth = width, .padding = 20});
  dialog->setObjectName(QStringLiteral("adminRatingReviewDialog"));
  auto* column = new QVBoxLayout(dialog);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  header->addWidget(new KivoIconLabel(QStringLiteral("star"), 28, ratingsAmber(), dialog), 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  auto* title = new QLabel(ratingsText(context, "Review for Order ", "تقييم الطلب ") + latinRun(row.id), dialog);
  title->setObjectName(QStringLiteral("adminRatingReviewTitle"));
  title->setWordWrap(true);
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 17});
  titles->addWidget(title);
  auto* who = new QLabel(ratingsText(context, "Customer", "العميل") + QStringLiteral(": ") + dataRun(row.customer) + QStringLiteral(" • ") +
                             latinRun(row.createdAt),
                         dialog);
  who->setWordWrap(true);
  setRole(who, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  titles->addWidget(who);
  header->addLayout(titles, 1);
  // An order without an average above 0 gets no chip here, whereas the list rows show "-".
  if (row.averageRating > 0) header->addWidget(ratingsChip(admin::ratedAverageText(row.averageRating), dialog), 0, Qt::AlignTop);
  column->addLayout(header);

  auto* scroll = new QScrollArea(dialog);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Nine tenths of the window's height less 200, but at least 200: 1000 gives 700, while 400 gives
  // 160 and so 200. Longer content scrolls while the header and the buttons stay in place.
  scroll->setMaximumHeight(std::max(200, int((window ? window->height() : 720) * 0.9) - 200));
  auto* content = new QWidget;
  auto* cards = new QVBoxLayout(content);
  cards->setContentsMargins(0, 0, 6, 0);
  cards->setSpacing(10);
  // Draws one card for whichever kind of review, adding an optional line only when its text is
  // present and not blank. It captures by reference, which holds because it is called only within
  // this function.
  const auto buildReviewCard = [&](const QString& cardTitle, const char* icon, const AdminEntityReview& review, const QString& extra) {
    auto* card = new QFrame(content);
    card->setObjectName(QStringLiteral("adminRatingReviewCard"));
    setRole(card, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(12, 10, 12, 10);
    inner->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 18, KivoColor::primaryText(), card));
    auto* name = new QLabel(cardTitle, card);
    name->setObjectName(QStringLiteral("adminRatingReviewCardTitle"));
    setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
    top->addWidget(name, 1);
    if (const std::optional<QString> stars = admin::reviewRatingText(review.rating)) top->addWidget(ratingsChip(*stars, card));
    inner->addLayout(top);
    if (!extra.trimmed().isEmpty()) {
      auto* line = new QLabel(extra, card);
      setRole(line, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 12});
      inner->addWidget(line);
    }
    if (review.customer && !review.customer->trimmed().isEmpty()) {
      auto* line = new QLabel(ratingsText(context, "Customer", "العميل") + QStringLiteral(": ") + *review.customer, card);
      setRole(line, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
      inner->addWidget(line);
    }
    if (review.comment && !review.comment->trimmed().isEmpty()) {
      auto* box = new QFrame(card);
      box->setObjectName(QStringLiteral("adminRatingReviewComment"));
      setRole(box, KivoRole::softBox, std::nullopt, KivoShape{.radius = 10});
      auto* boxRow = new QHBoxLayout(box);
      boxRow->setContentsMargins(10, 8, 10, 8);
      boxRow->addWidget(new KivoIconLabel(QStringLiteral("format_quote"), 16, KivoColor::mutedText(), box), 0, Qt::AlignTop);
      auto* comment = new QLabel(*review.comment, box);
      comment->setWordWrap(true);
      setRole(comment, KivoRole::bodyText);
      boxRow->addWidget(comment, 1);
      inner->addWidget(box);
    }
    if (review.reply && !review.reply->trimmed().isEmpty()) {
      auto* box = new QFrame(card);
      box->setObjectName(QStringLiteral("adminRatingReviewReply"));
      setRole(box, KivoRole::tintedBox, KivoColor::primary().at(0.08), KivoShape{.radius = 10});
      auto* boxColumn = new QVBoxLayout(box);
      boxColumn->setContentsMargins(10, 8, 10, 8);
      auto* caption = new QLabel(ratingsText(context, "Reply:", "الرد:"), box);
      setRole(caption, KivoRole::primaryText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 12});
      boxColumn->addWidget(caption);
      auto* reply = new QLabel(*review.reply, box);
      reply->setWordWrap(true);
      setRole(reply, KivoRole::bodyText);
      boxColumn->addWidget(reply);
      inner->addWidget(box);
    }
    cards->addWidget(card);
  };
  if (row.orderReview) buildReviewCard(ratingsText(context, "Overall Order Review", "تقييم الطلب ككل"), "receipt_long", *row.orderReview, {});
  if (row.sellerReview) {
    // The extra line names who was rated, here the seller and below the driver.
    buildReviewCard(ratingsText(context, "Store / Seller Review", "تقييم المتجر / البائع"), "storefront", *row.sellerReview, row.seller);
  }
  if (row.deliveryReview) {
    buildReviewCard(ratingsText(context, "Delivery Driver Review", "تقييم مندوب التوصيل"), "two_wheeler", *row.deliveryReview, row.driver);
  }
  if (!row.productReviews.empty()) {
    auto* heading = new QLabel(ratingsText(context, "Product Reviews:", "تقييمات المنتجات داخل الطلب:"), content);
    setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
    cards->addWidget(heading);
    for (const AdminProductReviewItem& item : row.productReviews) {
      // A product item is copied field by field into the common review type so that the same
      // builder draws it, with the product's name as the title.
      AdminEntityReview review;
      review.rating = item.rating;
      review.comment = item.comment;
      review.reply = item.reply;
      review.customer = item.customer;
      buildReviewCard(item.productName, "inventory_2", review, {});
    }
  }
  if (!row.hasAnyReview()) {
    auto* none = new QLabel(ratingsText(context, "No review details available", "لا توجد تفاصيل تقييم مفرغة لهذا الطلب"), content);
    none->setObjectName(QStringLiteral("adminRatingReviewNone"));
    none->setAlignment(Qt::AlignCenter);
    setRole(none, KivoRole::mutedText);
    cards->addWidget(none);
  }
  cards->addStretch(1);
  // The scroll area takes ownership of content, which was made without a parent; it is handed over
  // once its layout is filled.
  scroll->setWidget(content);
  column->addWidget(scroll, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* close = new QPushButton(ratingsText(context, "Close", "إغلاق"), dialog);
  close->setObjectName(QStringLiteral("adminRatingReviewClose"));
  // Push buttons in a QDialog are auto-default, so without this Enter could press one of them.
  close->setAutoDefault(false);
  setRole(close, KivoRole::outlinedButton);
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  buttons->addWidget(close);
  auto* full = new QPushButton(ratingsText(context, "View Full Order", "عرض صفحة الطلب الكاملة"), dialog);
  full->setObjectName(QStringLiteral("adminRatingReviewOrder"));
  full->setAutoDefault(false);
  setRole(full, KivoRole::filledButton);
  full->setIcon(iconFor(context->isRightToLeft() ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"), 18, KivoColor::onPrimaryFill()));
  // The handler runs later, so the page and the dialog are held as guarded pointers and the path
  // as a copy; nothing of row is kept.
  QPointer<QWidget> page(context);
  const QString path = QStringLiteral("/admin/order/") + QString::number(row.orderId);
  QPointer<KivoDialog> guard(dialog);
  QObject::connect(full, &QPushButton::clicked, dialog, [guard, page, path] {
    // The dialog closes first so that it does not stay above the order page; the page is tested
    // afterwards because it may have gone meanwhile.
    if (guard) guard->reject();
    if (!page) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(page)) navigator->push(path);
  });
  buttons->addWidget(full);
  column->addLayout(buttons);
  // The dialog is passed as an argument, not captured: a coroutine copies its parameters into its
  // frame, while captures would die with this temporary lambda at the end of the statement.
  runDetached([](KivoDialog* shown) -> QCoro::Task<void> {
    auto presenting = KivoDialog::present(shown);
    co_await std::move(presenting);
  }(dialog));
}

// ---- Screen ------------------------------------------------------------------------------------

AdminRatingsScreen::AdminRatingsScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))) {
  // Only the empty shell is made here; showEvent builds the page. m_deps is set before the body
  // runs, so the search can take its time source from the completed dependencies.
  setObjectName(QStringLiteral("adminRatingsScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_search = new admin::AdminListSearch(*m_deps.time, kSearchDelay, this);
  connect(m_search, &admin::AdminListSearch::applied, this, [this] { syncSection(); });
}

AdminRatingsScreen::~AdminRatingsScreen() {
  // Ends the wait of a handleRefresh still under way, which would otherwise wait for a page that
  // no longer reports here. That coroutine touches no member after its wait, so it may finish
  // while the screen is being destroyed.
  if (m_pendingRefresh) m_pendingRefresh->complete();
}

QString AdminRatingsScreen::text(const char* english, const char* arabic) const { return ratingsText(this, english, arabic); }

QString AdminRatingsScreen::appliedSearch() const { return m_search->appliedText(); }

DashboardPage* AdminRatingsScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

AdminCollectionViewMode AdminRatingsScreen::effectiveViewMode() const {
  // A picked view wins from then on; without one the width is read anew on each call, so the view
  // follows the window.
  if (m_chosenMode) return *m_chosenMode;
  const QWidget* top = window();
  // The window's width counts, not this widget's, and exactly kTableFrom already gives the table.
  return (top ? top->width() : width()) >= kTableFrom ? AdminCollectionViewMode::table : AdminCollectionViewMode::cards;
}

QString AdminRatingsScreen::sectionKey() const {
  const QString prefix = effectiveViewMode() == AdminCollectionViewMode::table ? QStringLiteral("ratings_table_") : QStringLiteral("ratings_cards_");
  // Search "ali", 4 stars, table view and two refreshes give "ratings_table_ali_4_2"; without a
  // star filter "all" takes the place of the 4. The counter is what makes a refresh differ when
  // nothing else has changed.
  return prefix + m_search->appliedText() + QLatin1Char('_') + (m_filter ? QString::number(*m_filter) : QStringLiteral("all")) +
         QLatin1Char('_') + QString::number(m_refreshCount);
}

void AdminRatingsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Built on the first show rather than in the constructor, so the first view is chosen by the
  // width of the window the screen is shown in. Later shows only compare the key and keep a list
  // that still matches.
  if (!m_frame) buildFrame();
  syncSection();
}

void AdminRatingsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Runs for every resize but rebuilds only when the width crosses kTableFrom with no view picked,
  // since nothing else in the key depends on size.
  if (m_frame) syncSection();
}

void AdminRatingsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts are put into the widgets when they are built, so a switch between Arabic and another
  // language needs a new frame; a locale change that leaves the answer of prefersArabic as it was
  // is ignored.
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) buildFrame();
}

void AdminRatingsScreen::go(const QString& path) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(path);
}

void AdminRatingsScreen::showCaptainTab(bool shown) {
  // Pressing the tab already shown keeps its list instead of loading anew.
  if (shown == m_captainTab) return;
  m_captainTab = shown;
  buildFrame();
}

void AdminRatingsScreen::chooseStars(std::optional<int> stars) {
  // stars is what was pressed, not the new state: pressing the count already set clears it. The
  // toolbar is redrawn separately because syncSection refreshes it only when the view marks are
  // out of date.
  m_filter = admin::nextStarFilter(m_filter, stars);
  syncToolbar();
  syncSection();
}

void AdminRatingsScreen::buildFrame() {
  // Forgets the widgets of the frame about to be replaced before new ones are built. With both
  // hosts null the sync functions have nothing stale to touch, and with an empty key the same
  // search and filter still build a new list.
  m_section = nullptr;
  m_sectionBuiltFor.clear();
  m_sectionHost = nullptr;
  m_starHost = nullptr;
  m_frameArabic = prefersArabic(this);
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("adminRatingsBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // Callbacks stored in other widgets test this guarded pointer, so one that comes after the
  // screen is gone does nothing.
  QPointer<AdminRatingsScreen> self(this);
  admin::AdminTopSectionSwitcherOptions tabs;
  tabs.firstLabel = text("Store & Order Reviews 🛍️", "تقييمات المتاجر والطلبات 🛍️");
  tabs.firstIcon = QStringLiteral("star");
  tabs.firstSelected = !m_captainTab;
  tabs.onFirstTap = [self] {
    if (self) self->showCaptainTab(false);
  };
  tabs.secondLabel = text("Captain Ratings ⭐", "تقييمات وأداء الكباتن ⭐");
  tabs.secondIcon = QStringLiteral("sports_motorsports");
  tabs.secondSelected = m_captainTab;
  tabs.onSecondTap = [self] {
    if (self) self->showCaptainTab(true);
  };
  auto* switcher = new admin::AdminTopSectionSwitcher(std::move(tabs), body);
  switcher->setObjectName(QStringLiteral("adminRatingsTabs"));
  column->addWidget(switcher);

  DashboardPage::Options options;
  options.title = text("Ratings & Reviews", "التقييمات");
  options.subtitle = text("View and manage all customer ratings and reviews for orders", "عرض وإدارة جميع الطلبات التي تم تقييمها من قبل العملاء");
  options.maxWidth = 1160;
  if (m_captainTab) {
    // Created anew each time its tab is chosen, and filling the height below the switch.
    m_captains = new AdminCaptainRatingsSection(m_deps, body);
    column->addWidget(m_captains, 1);
    // The captain section takes the height left through its stretch of 1, so the page itself does
    // not scroll, and onRefresh stays unset.
    options.scrollable = false;
  } else {
    m_captains = nullptr;
    column->addWidget(buildToolbar(body));
    m_sectionHost = new QWidget(body);
    m_sectionLayout = new QVBoxLayout(m_sectionHost);
    m_sectionLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_sectionHost);
    column->addStretch(1);
    options.scrollable = true;
    options.onRefresh = [self]() -> QCoro::Task<void> {
      if (!self) co_return;
      // self is used up to here only; after the wait the screen may be gone.
      auto refreshing = self->handleRefresh();
      co_await std::move(refreshing);
    };
  }
  replaceDashboardPageFrame(this, m_frame, body, std::move(options));
  // Needs m_sectionHost, so it comes last; on the captain tab the host is null and it returns at
  // once.
  syncSection();
}

QWidget* AdminRatingsScreen::buildToolbar(QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(12, 10, 12, 10), .borderRadius = 18}, parent);
  card->setObjectName(QStringLiteral("adminRatingsToolbar"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  const admin::AdminSearchBar bar = admin::adminSearchBar(card, this, QStringLiteral("adminRatingsSearch"), true);
  bar.field->setPlaceholderText(text("Search by order ID, customer, store, driver...", "بحث برقم الطلب، اسم العميل، المتجر، أو المندوب..."));
  bar.clear->setToolTip(QString());
  // m_search belongs to the screen and outlives each toolbar, so a rebuilt field is attached to
  // the same search and its applied text.
  m_search->attach(bar.field, bar.clear);
  row->addWidget(bar.card, 1);
  QPointer<AdminRatingsScreen> self(this);
  auto* refresh = new QToolButton(card);
  refresh->setObjectName(QStringLiteral("adminRatingsRefresh"));
  refresh->setToolTip(text("Refresh", "تحديث"));
  refresh->setAccessibleName(refresh->toolTip());
  refresh->setIcon(iconFor(QStringLiteral("refresh"), 20, KivoColor::primaryText()));
  setRole(refresh, KivoRole::tonalButton);
  connect(refresh, &QToolButton::clicked, this, [self] {
    if (self) runDetached(self->handleRefresh());
  });
  row->addWidget(refresh);
  // Called only during this build, hence the captures by reference; the click handler inside
  // outlives it and therefore copies self and picked.
  const auto mode = [&](const char* name, const char* icon, const QString& tip, AdminCollectionViewMode picked) {
    auto* button = new QToolButton(card);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setIcon(iconFor(QString::fromLatin1(icon), 20, KivoColor::primaryText()));
    setRole(button, KivoRole::chip);
    connect(button, &QToolButton::clicked, this, [self, picked] {
      if (self) self->pickViewMode(picked);
    });
    row->addWidget(button);
    return button;
  };
  m_tableMode = mode("adminRatingsTableMode", "table_rows", text("Table", "جدول"), AdminCollectionViewMode::table);
  m_cardsMode = mode("adminRatingsCardsMode", "grid_view", text("Cards", "كروت"), AdminCollectionViewMode::cards);
  column->addLayout(row);
  // The star row has its own host so that syncToolbar can replace it without rebuilding the search
  // field next to it.
  m_starHost = new QWidget(card);
  m_starLayout = new QVBoxLayout(m_starHost);
  m_starLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_starHost);
  // Comes after the mode buttons and the star host exist, because it marks the former and fills
  // the latter.
  syncToolbar();
  admin::dropNestedShadows(card);
  return card;
}

void AdminRatingsScreen::syncToolbar() {
  if (!m_starHost) return;
  clearDashboardColumn(m_starLayout);
  QPointer<AdminRatingsScreen> self(this);
  m_starLayout->addWidget(admin::ratingsStarFilterRow(m_starHost, QStringLiteral("adminRatingsStars"), m_filter, [self](std::optional<int> stars) {
    if (self) self->chooseStars(stars);
  }));
  // Marks the view in effect, so one chosen by the window's width is marked just like a picked
  // one.
  const AdminCollectionViewMode current = effectiveViewMode();
  if (m_tableMode) setSelected(m_tableMode, current == AdminCollectionViewMode::table);
  if (m_cardsMode) setSelected(m_cardsMode, current == AdminCollectionViewMode::cards);
}

void AdminRatingsScreen::pickViewMode(AdminCollectionViewMode mode) {
  m_chosenMode = mode;
  syncToolbar();
  syncSection();
}

QCoro::Task<void> AdminRatingsScreen::handleRefresh() {
  // A second refresh releases whoever waits for the first, whose list is about to be replaced.
  if (m_pendingRefresh) m_pendingRefresh->complete();
  auto signal = std::make_shared<admin::AdminRefreshSignal>(*m_deps.time);
  // Stored before syncSection, because the new list may report its first page at any time after it
  // is built, and pageArrived must then find the signal of this refresh, not the old one.
  m_pendingRefresh = signal;
  // Changes the key, which makes syncSection drop the present list and build a new one.
  ++m_refreshCount;
  syncSection();
  auto waiting = admin::AdminRefreshSignal::wait(signal);
  co_await std::move(waiting);
}

void AdminRatingsScreen::pageArrived() {
  // Pages also arrive without a refresh, for instance after a search; those find no signal.
  // Resetting it lets only the first page after a refresh answer it.
  if (m_pendingRefresh) {
    m_pendingRefresh->complete();
    m_pendingRefresh.reset();
  }
}

void AdminRatingsScreen::syncSection() {
  if (!m_sectionHost) return;
  const AdminCollectionViewMode mode = effectiveViewMode();
  // Catches a view switched by the window's width, where no press has updated the marks.
  if (m_tableMode && isSelected(m_tableMode) != (mode == AdminCollectionViewMode::table)) syncToolbar();
  const QString key = sectionKey();
  // With an equal key the list stays with its loaded pages, which is why each show and resize can
  // call this freely.
  if (m_section && key == m_sectionBuiltFor) return;
  clearDashboardColumn(m_sectionLayout);
  m_sectionBuiltFor = key;
  QPointer<AdminRatingsScreen> self(this);
  // The loader copies the client pointer, search and filter instead of reading the screen, so a
  // load under way keeps the values it began with and does not need the screen to exist.
  KivoHttpClient* http = m_deps.http;
  const QString search = m_search->appliedText();
  const std::optional<int> filter = m_filter;
  admin::PageLoader<AdminRatedOrderRow> loader = [http, search, filter](int page) -> QCoro::Task<PagedResponse<std::vector<AdminRatedOrderRow>>> {
    // Thrown inside the coroutine, so it reaches whoever awaits the load instead of escaping from
    // syncSection.
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    // Lives in the coroutine's frame and so until the fetch it serves has finished.
    AdminRepository repository(*http);
    auto loading = repository.fetchRatedOrders(page, filter, search);
    co_return co_await std::move(loading);
  };
  admin::PageListener<AdminRatedOrderRow> arrived = [self](const PagedResponse<std::vector<AdminRatedOrderRow>>&) {
    if (self) self->pageArrived();
  };
  const QString title = text("Rated Orders", "الطلبات المقيّمة");
  // Both views get the same key, title, loader and listener; they differ in their layout and in
  // how a row becomes widgets.
  if (mode == AdminCollectionViewMode::table) {
    admin::PagedTableOptions<AdminRatedOrderRow> options;
    options.key = key;
    options.title = title;
    options.columns = {text("Order ID", "معرّف الطلب"), text("Customer", "العميل"), text("Store", "المتجر"),   text("Driver", "المندوب"),
                       text("Rating", "التقييم"),       text("Date", "التاريخ"),    text("Total", "الإجمالي"), text("Actions", "الإجراءات")};
    options.loadPage = loader;
    options.onLoaded = arrived;
    // Has to give one cell per column in the order above: eight headings here, eight cells in
    // tableCells.
    options.rowBuilder = [self](const AdminRatedOrderRow& row, admin::SectionRefresh) {
      return self ? self->tableCells(row) : QList<QWidget*>();
    };
    m_section = new admin::PagedTableSection<AdminRatedOrderRow>(std::move(options), *m_deps.time, m_sectionHost);
  } else {
    admin::PagedCardsOptions<AdminRatedOrderRow> options;
    options.key = key;
    options.title = title;
    options.loadPage = loader;
    options.onLoaded = arrived;
    options.wideColumnCount = 2;
    options.itemBuilder = [self](QWidget* parent, const AdminRatedOrderRow& row, admin::SectionRefresh) -> QWidget* {
      return self ? self->orderCard(parent, row) : nullptr;
    };
    m_section = new admin::PagedCardsSection<AdminRatedOrderRow>(std::move(options), *m_deps.time, m_sectionHost);
  }
  m_section->setObjectName(QStringLiteral("adminRatingsSection"));
  m_sectionLayout->addWidget(m_section);
  // A child added to a parent already on screen stays hidden until it is shown explicitly.
  m_section->show();
}

// ---- Rows --------------------------------------------------------------------------------------

QList<QWidget*> AdminRatingsScreen::tableCells(const AdminRatedOrderRow& row) {
  QPointer<AdminRatingsScreen> self(this);
  // Makes the press handler for a path. Each handler holds its own copy of the path and tests the
  // screen, since it runs after this function has returned.
  const auto opener = [self](const QString& path) {
    return [self, path] {
      if (self) self->go(path);
    };
  };
  const QString orderPath = QStringLiteral("/admin/order/") + QString::number(row.orderId);
  QList<QWidget*> cells;
  // The cells have no parent here; they go to the table section with the returned list.
  auto* order = new QWidget;
  auto* orderColumn = new QVBoxLayout(order);
  orderColumn->setContentsMargins(0, 0, 0, 0);
  orderColumn->setSpacing(4);
  auto* id = new QPushButton(latinRun(row.id), order);
  id->setObjectName(QStringLiteral("adminRatingOrderId"));
  id->setAutoDefault(false);
  setRole(id, KivoRole::textButton, std::nullopt, KivoShape{.weight = 900});
  connect(id, &QPushButton::clicked, this, opener(orderPath));
  orderColumn->addWidget(id, 0, readingStart(this));
  // The link goes by the ticket's id while the chip shows its number.
  if (row.ticketId) {
    orderColumn->addWidget(ratingsTicketChip(row, order, opener(QStringLiteral("/admin/tickets/") + QString::number(*row.ticketId))), 0,
                           readingStart(this));
  }
  cells << order;
  QString customer = row.customer;
  // The phone goes on a second line of the same link, so a missing one leaves a single line and no
  // blank.
  if (!row.customerPhone.isEmpty()) customer += QLatin1Char('\n') + row.customerPhone;
  cells << ratingsLinkLine(customer, nullptr, opener(QStringLiteral("/admin/customer/") + QString::number(row.customerId)), nullptr,
                           "adminRatingCustomer");
  cells << ratingsLinkLine(row.seller, nullptr, opener(QStringLiteral("/admin/store/") + QString::number(row.sellerId)), nullptr, "adminRatingStore");
  cells << new admin::AdminTextCell(row.driver, 130);
  auto* rating = new QWidget;
  auto* ratingRow = new QHBoxLayout(rating);
  ratingRow->setContentsMargins(0, 0, 0, 0);
  ratingRow->addWidget(ratingsChip(admin::ratedAverageText(row.averageRating), rating));
  cells << rating;
  cells << new admin::AdminTextCell(row.createdAt, 140, {.ltr = true});
  cells << new admin::AdminTextCell(row.total, 100, {.ltr = true, .bold = true});
  auto* view = new QPushButton(text("View Review", "عرض التقييم"));
  view->setObjectName(QStringLiteral("adminRatingViewReview"));
  view->setAutoDefault(false);
  setRole(view, KivoRole::tonalButton, std::nullopt, KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12});
  view->setIcon(iconFor(QStringLiteral("reviews"), 16, KivoColor::primaryText()));
  // row is a reference that need not outlast this call, so the press handler gets a copy of its
  // own.
  const AdminRatedOrderRow held = row;
  connect(view, &QPushButton::clicked, this, [self, held] {
    if (self) admin::showRatedOrderReviews(self, held);
  });
  auto* details = new QToolButton;
  details->setObjectName(QStringLiteral("adminRatingOrderDetails"));
  details->setToolTip(text("Order details", "تفاصيل الطلب"));
  details->setAccessibleName(details->toolTip());
  details->setIcon(iconFor(QStringLiteral("open_in_new"), 18, KivoColor::primaryText()));
  connect(details, &QToolButton::clicked, this, opener(orderPath));
  cells << new admin::AdminActionBar({view, details}, 200);
  return cells;
}

QWidget* AdminRatingsScreen::orderCard(QWidget* parent, const AdminRatedOrderRow& row) {
  QPointer<AdminRatingsScreen> self(this);
  const auto opener = [self](const QString& path) {
    return [self, path] {
      if (self) self->go(path);
    };
  };
  const QString orderPath = QStringLiteral("/admin/order/") + QString::number(row.orderId);
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(14, 12, 14, 12), .borderRadius = 18}, parent);
  card->setObjectName(QStringLiteral("adminRatingCard"));
  admin::dropShadowWhenNested(card, parent);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  auto* id = new QPushButton(latinRun(row.id), card);
  id->setObjectName(QStringLiteral("adminRatingOrderId"));
  id->setAutoDefault(false);
  setRole(id, KivoRole::textButton, std::nullopt, KivoShape{.weight = 900});
  connect(id, &QPushButton::clicked, this, opener(orderPath));
  header->addWidget(id);
  if (row.ticketId) {
    header->addWidget(ratingsTicketChip(row, card, opener(QStringLiteral("/admin/tickets/") + QString::number(*row.ticketId))));
  }
  header->addStretch(1);
  header->addWidget(ratingsChip(admin::ratedAverageText(row.averageRating), card));
  column->addLayout(header);
  auto* divider = new QFrame(card);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);
  column->addWidget(ratingsLinkLine(text("Customer", "العميل") + QStringLiteral(": ") + dataRun(row.customer), "person",
                                    opener(QStringLiteral("/admin/customer/") + QString::number(row.customerId)), card, "adminRatingCustomer"));
  column->addWidget(ratingsLinkLine(text("Store", "المتجر") + QStringLiteral(": ") + dataRun(row.seller), "storefront",
                                    opener(QStringLiteral("/admin/store/") + QString::number(row.sellerId)), card, "adminRatingStore"));
  auto* driverRow = new QHBoxLayout;
  driverRow->addWidget(new KivoIconLabel(QStringLiteral("two_wheeler"), 16, KivoColor::mutedText(), card));
  auto* driver = new QLabel(text("Driver", "المندوب") + QStringLiteral(": ") + dataRun(row.driver), card);
  setRole(driver, KivoRole::bodyText, std::nullopt, KivoShape{.pixelSize = 13});
  driverRow->addWidget(driver, 1);
  column->addLayout(driverRow);
  if (const std::optional<QString> excerpt = admin::ratedOrderExcerpt(row)) {
    auto* quote = new QLabel(*excerpt, card);
    quote->setObjectName(QStringLiteral("adminRatingExcerpt"));
    quote->setWordWrap(true);
    // Room for two lines and 2 px: a line spacing of 17 gives 36. The rest of a longer comment is
    // cut off here and can be read in the dialog behind "View Review".
    quote->setMaximumHeight(quote->fontMetrics().lineSpacing() * 2 + 2);
    QFont italic = quote->font();
    italic.setItalic(true);
    quote->setFont(italic);
    setRole(quote, KivoRole::mutedText);
    column->addWidget(quote);
  }
  auto* money = new QHBoxLayout;
  auto* total = new QLabel(latinRun(row.total), card);
  setRole(total, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  money->addWidget(total);
  money->addStretch(1);
  auto* date = new QLabel(latinRun(row.createdAt), card);
  setRole(date, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  money->addWidget(date);
  column->addLayout(money);
  auto* actions = new QHBoxLayout;
  auto* view = new QPushButton(text("View Review", "عرض التقييم"), card);
  view->setObjectName(QStringLiteral("adminRatingViewReview"));
  view->setAutoDefault(false);
  setRole(view, KivoRole::tonalButton);
  view->setIcon(iconFor(QStringLiteral("reviews"), 16, KivoColor::primaryText()));
  // Copied as in tableCells, because the press may come after the referenced row has gone.
  const AdminRatedOrderRow held = row;
  connect(view, &QPushButton::clicked, this, [self, held] {
    if (self) admin::showRatedOrderReviews(self, held);
  });
  actions->addWidget(view, 1);
  auto* order = new QPushButton(text("Order", "الطلب"), card);
  order->setObjectName(QStringLiteral("adminRatingOrder"));
  order->setAutoDefault(false);
  setRole(order, KivoRole::outlinedButton);
  connect(order, &QPushButton::clicked, this, opener(orderPath));
  actions->addWidget(order);
  column->addLayout(actions);
  return card;
}

}  // namespace kivo
