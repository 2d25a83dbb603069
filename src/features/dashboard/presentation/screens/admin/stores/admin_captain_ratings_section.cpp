/*
 * Loads the reviews riders left on rides and draws them as cards, under summary figures, a search
 * field and a star filter. State lives in the section: the chosen stars, the last good reply, an
 * error and a loading flag. fetch() changes that state around one awaited request, and render()
 * redraws the figures, chips and body from it, so a change to the state shows once render() has
 * run. build() makes the lasting frame and must run before render(). Taps on a card open quick
 * sheets, which close themselves before moving to another screen.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_captain_ratings_section.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/platform/url_launcher.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_list_search.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_ride_review_sheet.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "features/rides/data/rides_repository.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The colour is built on the first call and shared afterwards, so the returned reference stays
// valid for the life of the program.
const KivoColor& captainRatingsAmber() {
  static const KivoColor color = KivoColor::fixed(0xF59E0B);
  return color;
}
const KivoColor& captainRatingsRed() {
  static const KivoColor color = KivoColor::fixed(0xDC2626);
  return color;
}

// The literals are decoded as UTF-8 because the second one holds Arabic text. `context` is the
// widget whose language decides which of the two is returned.
QString captainRatingsText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Closes the sheet that holds `inside`, then pushes `path` from the page behind it. The page comes
// as a QPointer because it may be gone by the time a button is clicked, and it is tested after the
// sheet closes. `inside` belongs to the sheet, so it must not be used after reject().
void captainRatingsGo(QPointer<QWidget> context, QWidget* inside, const QString& path) {
  if (KivoBottomSheet* sheet = KivoBottomSheet::of(inside)) sheet->reject();
  if (!context) return;
  if (ScreenNavigator* navigator = ScreenNavigator::of(context)) navigator->push(path);
}

// A quick sheet: its avatar, name (with a badge), lines and buttons.
void captainRatingsQuickSheet(QWidget* context, const char* name, const char* icon, const QString& title, const QString& badge,
                              const QStringList& lines, const QList<QPair<QString, std::function<void(QWidget*)>>>& buttons) {
  // The content starts without a parent, since the sheet that will show it does not exist yet; it
  // is handed over to KivoBottomSheet::present at the end.
  auto* content = new QWidget;
  content->setObjectName(QString::fromLatin1(name));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 8, 20, 20);
  column->setSpacing(8);
  column->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 44, KivoColor::primaryText(), content), 0, Qt::AlignHCenter);
  auto* titleRow = new QHBoxLayout;
  titleRow->addStretch(1);
  auto* heading = new QLabel(title, content);
  heading->setObjectName(QStringLiteral("adminQuickSheetName"));
  setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 18});
  titleRow->addWidget(heading);
  // An empty badge means no pill at all: the customer sheet passes one, the captain sheet passes
  // its rating.
  if (!badge.isEmpty()) {
    auto* pill = new QLabel(badge, content);
    pill->setObjectName(QStringLiteral("adminQuickSheetBadge"));
    setRole(pill, KivoRole::pill, captainRatingsAmber());
    titleRow->addWidget(pill);
  }
  titleRow->addStretch(1);
  column->addLayout(titleRow);
  for (const QString& line : lines) {
    auto* label = new QLabel(latinRun(line), content);
    label->setObjectName(QStringLiteral("adminQuickSheetLine"));
    label->setAlignment(Qt::AlignHCenter);
    setRole(label, KivoRole::mutedText);
    column->addWidget(label);
  }
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  for (const auto& [label, action] : buttons) {
    auto* button = new QPushButton(label, content);
    // In a QDialog, push buttons are auto-default and would react to Enter pressed elsewhere in
    // the dialog; this turns that off.
    button->setAutoDefault(false);
    // The count is read before this button is added, so the first button is filled and later ones
    // are outlined. A customer with a phone and an id gets a filled call button and an outlined
    // profile button; without a phone the profile button becomes the filled one.
    setRole(button, row->count() == 0 ? KivoRole::filledButton : KivoRole::outlinedButton);
    QPointer<QWidget> inside(content);
    // The click comes long after this function has returned, so the handler keeps its own copy of
    // the action instead of a reference into the caller's list.
    const std::function<void(QWidget*)> run = action;
    QObject::connect(button, &QPushButton::clicked, content, [inside, run] {
      if (inside) run(inside);
    });
    row->addWidget(button, 1);
  }
  column->addLayout(row);
  KivoBottomSheetOptions options;
  options.heightFraction = 0.6;
  // The lambda captures nothing on purpose: a coroutine keeps its parameters in its own frame,
  // while captures would die with the temporary lambda at the first suspension. `held` is taken by
  // value for the same reason.
  runDetached([](QWidget* at, QWidget* shown, KivoBottomSheetOptions held) -> QCoro::Task<void> {
    auto presenting = KivoBottomSheet::present(at, shown, held);
    co_await std::move(presenting);
  }(context, content, options));
}

}  // namespace

// ---- Shared parts ------------------------------------------------------------------------------

QWidget* admin::ratingsStarFilterRow(QWidget* parent, const QString& prefix, std::optional<int> current,
                                     std::function<void(std::optional<int>)> onChoose) {
  // Builds the chips for one state of the filter. Nothing here changes the selection later: a
  // click only reports the chip's value through `onChoose`, and the caller draws a new row with
  // the new `current`.
  auto* host = new QWidget(parent);
  host->setObjectName(prefix + QStringLiteral("Row"));
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* label = new QLabel(captainRatingsText(parent, "Filter by rating: ", "تصفية بالنجوم: "), host);
  setRole(label, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700});
  row->addWidget(label);
  // Capturing by reference is fine for this helper because it runs only while the row is being
  // built. The click handler inside it outlives the function, so that one copies `onChoose` and
  // `value`.
  const auto chip = [&](const QString& name, const QString& text, std::optional<int> value, bool star) {
    auto* button = new QPushButton(text, host);
    button->setObjectName(name);
    button->setAutoDefault(false);
    setRole(button, KivoRole::chip);
    if (star) button->setIcon(iconFor(QStringLiteral("star"), 16, captainRatingsAmber()));
    // Two empty optionals compare equal, so the "All" chip is selected exactly when no star count
    // is chosen. With `current` at 4, only the chip carrying 4 matches.
    setSelected(button, current == value);
    QObject::connect(button, &QPushButton::clicked, host, [onChoose, value] { onChoose(value); });
    row->addWidget(button);
  };
  chip(prefix + QStringLiteral("All"), captainRatingsText(parent, "All", "الكل"), std::nullopt, false);
  // Runs from five stars down to one, and the number ends the object name, so the prefix
  // "adminCaptainRatingsStars" gives "adminCaptainRatingsStars5" first.
  for (int stars = 5; stars >= 1; --stars) {
    chip(prefix + QString::number(stars), QString::number(stars) + QLatin1Char(' ') + captainRatingsText(parent, "stars", "نجوم"), stars, true);
  }
  row->addStretch(1);
  auto* scroll = new AdminSidewaysScroll(host, parent);
  return scroll;
}

// Turns the raw record into the sheet's name, lines and buttons, leaving out what the record
// lacks. With neither a phone nor a customer id the sheet has no buttons.
void admin::showRideCustomerSheet(QWidget* context, const Json& record) {
  if (!context) return;
  const RideReviewRecord review = readRideReview(record);
  // The fallback name stands in only for a missing value; a name that is present but empty is
  // shown as it is.
  const QString name = review.customerName.value_or(captainRatingsText(context, "Customer", "عميل بريفانت"));
  QStringList lines;
  // A missing phone becomes an empty string, so the one isEmpty() test below covers both cases,
  // for the line and for the call button alike.
  const QString phone = review.customerPhone.value_or(QString());
  if (!phone.isEmpty()) lines << phone;
  if (review.customerEmail && !review.customerEmail->isEmpty()) lines << *review.customerEmail;
  QList<QPair<QString, std::function<void(QWidget*)>>> buttons;
  if (!phone.isEmpty()) buttons.append({captainRatingsText(context, "Call Customer", "اتصال بالعميل"), [phone](QWidget*) { admin::callRatedRidePhone(phone); }});
  if (review.customerId) {
    // The profile button is clicked while the sheet is open, perhaps after the page has gone, so
    // the handler holds a QPointer rather than the bare pointer.
    QPointer<QWidget> page(context);
    const QString path = QStringLiteral("/admin/customer/") + *review.customerId;
    buttons.append({captainRatingsText(context, "Full Profile", "الملف الكامل للعميل"),
                    [page, path](QWidget* inside) { captainRatingsGo(page, inside, path); }});
  }
  captainRatingsQuickSheet(context, "adminRideCustomerSheet", "account_circle", name, QString(), lines, buttons);
}

// Works like the customer sheet, with two differences: the rating is passed as the badge, and the
// button to the captains list needs nothing from the record, so it is there even without a phone.
void admin::showRideCaptainSheet(QWidget* context, const Json& record) {
  if (!context) return;
  const RideReviewRecord review = readRideReview(record);
  const QString name = review.captainName.value_or(captainRatingsText(context, "Captain", "كابتن بريفانت"));
  QStringList lines;
  const QString phone = review.captainPhone.value_or(QString());
  if (!phone.isEmpty()) lines << phone;
  if (const std::optional<QString> vehicle = captainSheetVehicleLine(review)) lines << *vehicle;
  QList<QPair<QString, std::function<void(QWidget*)>>> buttons;
  if (!phone.isEmpty()) buttons.append({captainRatingsText(context, "Call Captain", "اتصال بالكابتن"), [phone](QWidget*) { admin::callRatedRidePhone(phone); }});
  QPointer<QWidget> page(context);
  buttons.append({captainRatingsText(context, "Captains List", "سجل كباتن المشاوير"),
                  [page](QWidget* inside) { captainRatingsGo(page, inside, QStringLiteral("/admin/rides/captains")); }});
  // The badge text begins with a star and so is never empty, which means the captain's pill is
  // shown for any rating, zero included.
  captainRatingsQuickSheet(context, "adminRideCaptainSheet", "sports_motorsports", name,
                           QStringLiteral("★ ") + formatFixedDecimals(review.captainRating, 1), lines, buttons);
}

// ---- Section -----------------------------------------------------------------------------------

AdminCaptainRatingsSection::AdminCaptainRatingsSection(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminCaptainRatingsSection"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The search object belongs to the section and not to m_content, so it survives a rebuild. It
  // must exist before build(), which attaches the field to it, and before fetch(), which reads its
  // applied text.
  m_search = new admin::AdminListSearch(*m_deps.time, kSearchDelay, this, true);
  connect(m_search, &admin::AdminListSearch::applied, this, [this] { runDetached(fetch()); });
  build();
  // QCoro tasks start at once, so fetch() runs up to its first suspension here. Its own render()
  // replaces the body build() has just drawn, before the constructor returns.
  runDetached(fetch());
}

AdminCaptainRatingsSection::~AdminCaptainRatingsSection() = default;

QString AdminCaptainRatingsSection::text(const char* english, const char* arabic) const { return captainRatingsText(this, english, arabic); }

QString AdminCaptainRatingsSection::appliedQuery() const { return m_search->appliedText(); }

// A change of language can bring both a locale and a direction event. The first one rebuilds and
// updates m_builtArabic, so the second finds no difference and does nothing. The reviews, the
// filter and the applied search stay, and no new load starts.
void AdminCaptainRatingsSection::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if ((event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange) && prefersArabic(this) != m_builtArabic) {
    build();
  }
}

// Builds the whole view in the current language and points the host and layout members at the new
// widgets. It runs once from the constructor and again for each change of language.
void AdminCaptainRatingsSection::build() {
  m_builtArabic = prefersArabic(this);
  if (m_content) {
    layout()->removeWidget(m_content);
    // deleteLater() waits for the event loop, so the old view is taken out of the layout and
    // hidden first; otherwise it could still be seen beside the new one until then.
    m_content->hide();
    m_content->deleteLater();
  }
  m_content = new QWidget(this);
  auto* column = new QVBoxLayout(m_content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  m_summaryHost = new QWidget(m_content);
  m_summaryHost->setObjectName(QStringLiteral("adminCaptainRatingsSummary"));
  // Constructing the layout with the host installs it there, which is why the pointer is not kept.
  // renderSummary() casts the host's layout back to this type, so the two must change together.
  new KivoFlowLayout(m_summaryHost, 10);
  column->addWidget(m_summaryHost);

  auto* filters = new GlassCard(GlassCard::Options{.padding = QMargins(12, 10, 12, 10), .borderRadius = 18}, m_content);
  filters->setObjectName(QStringLiteral("adminCaptainRatingsFilters"));
  auto* filterColumn = new QVBoxLayout(filters->content());
  filterColumn->setContentsMargins(0, 0, 0, 0);
  filterColumn->setSpacing(10);
  auto* searchRow = new QHBoxLayout;
  const admin::AdminSearchBar bar = admin::adminSearchBar(filters, this, QStringLiteral("adminCaptainRatingsSearch"), true);
  bar.field->setPlaceholderText(text("Search by captain, phone, customer, or ride code...", "بحث باسم الكابتن، الهاتف، العميل، أو كود الرحلة..."));
  // Each rebuild makes a new field and clear button, which have to be attached to the lasting
  // search object again; the previous ones go away with the old view.
  m_search->attach(bar.field, bar.clear);
  searchRow->addWidget(bar.card, 1);
  auto* refresh = new QToolButton(filters);
  refresh->setObjectName(QStringLiteral("adminCaptainRatingsRefresh"));
  refresh->setToolTip(text("Refresh", "تحديث التقييمات"));
  refresh->setAccessibleName(refresh->toolTip());
  setRole(refresh, KivoRole::iconButton);
  QPointer<AdminCaptainRatingsSection> self(this);
  // A click during a load is ignored here. Star chips and searches may start a load while another
  // is running, and they rely on the generation count in fetch() instead.
  connect(refresh, &QToolButton::clicked, this, [self] {
    if (self && !self->m_loading) runDetached(self->fetch());
  });
  m_refresh = refresh;
  searchRow->addWidget(refresh);
  filterColumn->addLayout(searchRow);
  m_filterHost = new QWidget(filters);
  m_filterLayout = new QVBoxLayout(m_filterHost);
  m_filterLayout->setContentsMargins(0, 0, 0, 0);
  filterColumn->addWidget(m_filterHost);
  column->addWidget(filters);
  admin::dropNestedShadows(filters);

  m_bodyHost = new QWidget(m_content);
  m_bodyHost->setObjectName(QStringLiteral("adminCaptainRatingsBody"));
  m_bodyLayout = new QVBoxLayout(m_bodyHost);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(m_content);
  scroll->setObjectName(QStringLiteral("adminCaptainRatingsScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(m_bodyHost);
  column->addWidget(scroll, 1);
  layout()->addWidget(m_content);
  // Comes last because render() fills the summary, filter and body hosts made above and sets the
  // refresh button's icon.
  render();
}

// nextStarFilter() works out the new filter from the present one and the chip clicked. It must be
// stored before fetch() starts, because fetch() copies m_filter for its request.
void AdminCaptainRatingsSection::chooseStars(std::optional<int> stars) {
  m_filter = admin::nextStarFilter(m_filter, stars);
  render();
  runDetached(fetch());
}

QCoro::Task<void> AdminCaptainRatingsSection::fetch() {
  // The section may be destroyed while the request is awaited. After the suspension the code uses
  // locals and `self`, and touches no member before `self` has been tested.
  QPointer<AdminCaptainRatingsSection> self(this);
  // Each load takes the next number. If load 1 is waiting when a chip starts load 2, the reply to
  // 1 finds 2 in m_generation and returns without clearing m_loading, so the view stays in its
  // loading state until load 2 ends.
  const quint64 generation = ++m_generation;
  m_loading = true;
  m_error.reset();
  render();
  const std::optional<int> filter = m_filter;
  const QString query = m_search->appliedText();
  KivoHttpClient* http = m_deps.http;
  std::optional<admin::CaptainRatingsReply> read;
  QString failure;
  try {
    // Thrown inside the try block so that a section without a client ends in the same error view
    // as a failed request.
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    RidesRepository repository(*http);
    auto loading = repository.fetchAdminRideReviews(filter, query);
    const Json reply = co_await std::move(loading);
    read = admin::readCaptainRatings(reply);
  } catch (...) {
    // std::current_exception() yields the exception only while a handler is running, so the text
    // is taken here and applied after the checks below.
    failure = admin::thrownErrorText(std::current_exception());
    if (failure.isEmpty()) failure = QStringLiteral("Unexpected error");
  }
  // Only the newest load applies: a filter or search answered late changes nothing.
  if (!self || generation != self->m_generation) co_return;
  self->m_loading = false;
  if (read) {
    // A good reply replaces the reviews and the figures together. A failure leaves m_shown alone,
    // so the earlier cards and totals stay on screen.
    self->m_shown = std::move(*read);
  } else {
    self->m_error = failure;
  }
  self->render();
}

// Throws away the four cards and makes them again from m_shown. During a load they therefore still
// show the last good reply.
void AdminCaptainRatingsSection::renderSummary() {
  auto* flow = static_cast<KivoFlowLayout*>(m_summaryHost->layout());
  // takeAt() hands the layout item over to the caller. Deleting the item does not delete its
  // widget, so both have to be released.
  while (QLayoutItem* item = flow->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  const bool arabic = prefersArabic(this);
  const std::int64_t five = admin::captainBreakdownCount(m_shown.breakdown, "5");
  // One and two stars count as low. Three rides with one star and two with two stars give 5, drawn
  // in red; a sum of 0 is drawn in the muted colour.
  const std::int64_t low = admin::captainBreakdownCount(m_shown.breakdown, "1") + admin::captainBreakdownCount(m_shown.breakdown, "2");
  // Arabic adds the unit after the number and English shows the number alone: 25 becomes "25
  // مشوار" or just "25".
  const auto trips = [arabic](std::int64_t count) { return QString::number(count) + (arabic ? QStringLiteral(" مشوار") : QString()); };
  const struct {
    const char* name;
    QString label;
    QString value;
    KivoColor tone;
  } figures[] = {
      {"adminCaptainRatingsAverage", text("Avg Captain Rating", "متوسط تقييم الكباتن"), admin::captainAverageText(m_shown.average), captainRatingsAmber()},
      {"adminCaptainRatingsTotal", text("Rated Trips", "إجمالي الرحلات المقيّمة"),
       QString::number(m_shown.total) + QLatin1Char(' ') + text("trips", "رحلة"), KivoColor::primaryText()},
      {"adminCaptainRatingsFive", text("5-Star Trips", "تقييم 5 نجوم (ممتاز)"), trips(five), KivoColor::fixed(0x16A34A)},
      {"adminCaptainRatingsLow", text("Low Ratings", "تقييمات منخفضة (1-2 ⭐)"), trips(low), low == 0 ? KivoColor::mutedText() : captainRatingsRed()},
  };
  for (const auto& figure : figures) {
    auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(14, 10, 14, 10), .borderRadius = 16}, m_summaryHost);
    card->setMinimumWidth(180);
    auto* column = new QVBoxLayout(card->content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* label = new QLabel(figure.label, card);
    setRole(label, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    column->addWidget(label);
    auto* value = new QLabel(latinRun(figure.value), card);
    value->setObjectName(QString::fromLatin1(figure.name));
    setRole(value, KivoRole::tintedText, figure.tone, KivoShape{.weight = 800, .pixelSize = 18});
    column->addWidget(value);
    flow->addWidget(card);
  }
}

// Redraws everything that depends on state, and can be called at any time: before build() has made
// the body host it simply returns. It starts no load itself.
void AdminCaptainRatingsSection::render() {
  if (!m_bodyHost) return;
  renderSummary();
  clearDashboardColumn(m_filterLayout);
  QPointer<AdminCaptainRatingsSection> self(this);
  // The row is made anew because a chip's selected look is fixed when it is built, from the
  // m_filter of that moment.
  m_filterLayout->addWidget(admin::ratingsStarFilterRow(m_filterHost, QStringLiteral("adminCaptainRatingsStars"), m_filter,
                                                        [self](std::optional<int> stars) {
                                                          if (self) self->chooseStars(stars);
                                                        }));
  if (auto* refresh = qobject_cast<QToolButton*>(m_refresh.data())) {
    refresh->setEnabled(!m_loading);
    refresh->setIcon(iconFor(m_loading ? QStringLiteral("hourglass_top") : QStringLiteral("refresh"), 20, KivoColor::primaryText()));
  }
  clearDashboardColumn(m_bodyLayout);
  auto* body = new QWidget(m_bodyHost);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  // Shared by the failed and the empty views, which differ in icon, message and button text. Both
  // buttons start a fresh load and carry the same object name.
  const auto centred = [&](const char* name, const char* icon, const QString& message, const QString& action) {
    column->addSpacing(24);
    column->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 40, KivoColor::mutedText(), body), 0, Qt::AlignHCenter);
    auto* label = new QLabel(message, body);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    setRole(label, KivoRole::mutedText);
    column->addWidget(label);
    auto* button = new QPushButton(action, body);
    button->setObjectName(QStringLiteral("adminCaptainRatingsRetry"));
    button->setAutoDefault(false);
    setRole(button, KivoRole::outlinedButton);
    connect(button, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->fetch());
    });
    column->addWidget(button, 0, Qt::AlignHCenter);
  };
  // The spinner and the error view need an empty list. With cards on screen, a load shows only in
  // the refresh button and the cards stay. Loading is tested first, and fetch() clears the
  // previous error as it starts.
  if (m_shown.reviews.empty() && m_loading) {
    column->addSpacing(24);
    auto* spinner = new KivoSpinner(28, 3, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("adminCaptainRatingsLoading"));
    column->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (m_shown.reviews.empty() && m_error) {
    centred("adminCaptainRatingsFailed", "error_outline", text("Failed to load reviews", "تعذر تحميل تقييمات الكباتن"),
            text("Retry", "إعادة المحاولة"));
  } else if (m_shown.reviews.empty()) {
    centred("adminCaptainRatingsEmpty", "reviews", text("No reviews match current filter", "لا توجد تقييمات تطابق البحث أو التصفية الحالية"),
            text("Refresh now", "تحديث الآن"));
  } else {
    for (const Json& record : m_shown.reviews) column->addWidget(reviewCard(body, record));
  }
  // Takes up the spare height, so a few short cards stay at the top instead of spreading over the
  // viewport.
  column->addStretch(1);
  m_bodyLayout->addWidget(body);
  // A widget added to a parent that is already visible is not shown at once by its layout; showing
  // it here makes the body visible before rendered() is emitted.
  body->show();
  emit rendered();
}

// Builds one review's card. Optional parts are left out when their data is missing, so a sparse
// record gives a shorter card without empty rows.
QWidget* AdminCaptainRatingsSection::reviewCard(QWidget* parent, const Json& record) {
  const admin::RideReviewRecord review = admin::readRideReview(record);
  const bool arabic = prefersArabic(this);
  const bool low = admin::rideReviewLowRated(review);
  QPointer<AdminCaptainRatingsSection> self(this);
  // `record` refers to an element of m_shown, which the next load replaces. The handlers run
  // later, so they share a copy of the whole record and the sheets parse it again.
  const Json held = record;
  const auto openDetails = [self, held] {
    if (self) admin::showRideReviewSheet(self, held);
  };
  auto* card = new admin::RatingsPressable(openDetails, parent);
  card->setObjectName(QStringLiteral("adminCaptainReviewCard"));
  card->setProperty("lowRated", low);
  // A low-rated review stands out by a red border 2 wide at 70 % opacity; others get the ordinary
  // border colour at width 1.
  setLook(card, KivoLook{.role = KivoRole::card, .side = low ? captainRatingsRed().at(0.7) : KivoColor::border(),
                         .shape = KivoShape{.radius = 16, .borderWidth = low ? 2.0 : 1.0}});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(10);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  auto* captain = new admin::RatingsPressable([self, held] {
    if (self) admin::showRideCaptainSheet(self, held);
  }, card);
  captain->setObjectName(QStringLiteral("adminCaptainReviewCaptain"));
  auto* captainRow = new QHBoxLayout(captain);
  captainRow->setContentsMargins(0, 0, 0, 0);
  captainRow->setSpacing(8);
  captainRow->addWidget(new KivoIconLabel(QStringLiteral("sports_motorsports"), 22, KivoColor::primaryText(), captain));
  auto* names = new QVBoxLayout;
  names->setSpacing(0);
  auto* nameRow = new QHBoxLayout;
  auto* captainName = new QLabel(review.captainName.value_or(text("Captain", "كابتن")), captain);
  captainName->setObjectName(QStringLiteral("adminCaptainReviewCaptainName"));
  setRole(captainName, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  nameRow->addWidget(captainName);
  auto* badge = new QLabel(text("Captain", "كابتن"), captain);
  setRole(badge, KivoRole::pill);
  nameRow->addWidget(badge);
  nameRow->addWidget(new KivoIconLabel(QStringLiteral("touch_app"), 14, KivoColor::mutedText(), captain));
  nameRow->addStretch(1);
  names->addLayout(nameRow);
  if (review.captainPhone && !review.captainPhone->isEmpty()) {
    auto* phone = new QLabel(latinRun(*review.captainPhone), captain);
    setRole(phone, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    names->addWidget(phone);
  }
  captainRow->addLayout(names, 1);
  header->addWidget(captain, 1);
  if (review.ticketId) {
    const QString path = QStringLiteral("/admin/tickets/") + *review.ticketId;
    auto* complaint = new QPushButton(text("Complaint", "شكوى رقم") + QLatin1Char(' ') + latinRun(*review.ticketLabel), card);
    complaint->setObjectName(QStringLiteral("adminCaptainReviewComplaint"));
    complaint->setAutoDefault(false);
    setLook(complaint, KivoLook{.role = KivoRole::tonalButton, .tint = captainRatingsRed().at(0.12), .ink = captainRatingsRed()});
    complaint->setIcon(iconFor(QStringLiteral("warning"), 16, captainRatingsRed()));
    // The card sits on the page itself, so there is no sheet to close first and the navigator is
    // used directly.
    connect(complaint, &QPushButton::clicked, this, [self, path] {
      if (!self) return;
      if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(path);
    });
    header->addWidget(complaint, 0, Qt::AlignTop);
  }
  const KivoColor tone = low ? captainRatingsRed() : captainRatingsAmber();
  // A rating of 4 reads "★ 4 / 5", on the red tone when the review counts as low and on amber
  // otherwise.
  auto* rating = new QLabel(QStringLiteral("★ ") + latinRun(QString::number(review.rating) + QStringLiteral(" / 5")), card);
  rating->setObjectName(QStringLiteral("adminCaptainReviewRating"));
  setRole(rating, KivoRole::pill, tone);
  header->addWidget(rating, 0, Qt::AlignTop);
  column->addLayout(header);

  // Trimming serves only the test, so a comment of nothing but spaces gets no box; any other
  // comment is shown with its spacing unchanged.
  if (!review.comment.trimmed().isEmpty()) {
    auto* box = new QFrame(card);
    box->setObjectName(QStringLiteral("adminCaptainReviewComment"));
    setRole(box, KivoRole::softBox, std::nullopt, KivoShape{.radius = 12});
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    row->addWidget(new KivoIconLabel(QStringLiteral("format_quote"), 18, KivoColor::mutedText(), box), 0, Qt::AlignTop);
    auto* comment = new QLabel(review.comment, box);
    comment->setWordWrap(true);
    comment->setAlignment(readingStart(this) | Qt::AlignVCenter);
    setRole(comment, KivoRole::bodyText);
    row->addWidget(comment, 1);
    column->addWidget(box);
  }

  auto* facts = new QWidget(card);
  // A flow layout lets the customer, code, fare and date wrap on narrow cards. The last three may
  // each be absent without leaving a gap.
  auto* flow = new KivoFlowLayout(facts, 8);
  auto* customer = new admin::RatingsPressable([self, held] {
    if (self) admin::showRideCustomerSheet(self, held);
  }, facts);
  customer->setObjectName(QStringLiteral("adminCaptainReviewCustomer"));
  auto* customerRow = new QHBoxLayout(customer);
  customerRow->setContentsMargins(0, 0, 0, 0);
  customerRow->setSpacing(4);
  customerRow->addWidget(new KivoIconLabel(QStringLiteral("person"), 16, KivoColor::primaryText(), customer));
  // With both values present the line reads like "Customer: name (phone)". The brackets are added
  // only with a phone that is not empty.
  QString customerLine = text("Customer", "العميل") + QStringLiteral(": ") + dataRun(review.customerName.value_or(text("Customer", "عميل")));
  if (review.customerPhone && !review.customerPhone->isEmpty()) customerLine += QStringLiteral(" (") + latinRun(*review.customerPhone) + QLatin1Char(')');
  auto* customerLabel = new QLabel(customerLine, customer);
  setRole(customerLabel, KivoRole::primaryText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  customerRow->addWidget(customerLabel);
  customerRow->addWidget(new KivoIconLabel(QStringLiteral("open_in_new"), 14, KivoColor::primaryText(), customer));
  flow->addWidget(customer);
  if (!review.rideCode.isEmpty()) {
    auto* code = new QPushButton(latinRun(review.rideCode), facts);
    code->setObjectName(QStringLiteral("adminCaptainReviewRideCode"));
    code->setAutoDefault(false);
    setRole(code, KivoRole::chip);
    code->setIcon(iconFor(QStringLiteral("sell"), 14, KivoColor::primaryText()));
    // The code chip opens the same details sheet as the card and the button at its foot, through
    // the one shared handler.
    connect(code, &QPushButton::clicked, this, openDetails);
    flow->addWidget(code);
  }
  // A fare of zero or less is left out instead of being shown as an amount.
  if (review.finalFare > 0) {
    auto* fare = new QLabel(latinRun(admin::rideReviewMoney(review.finalFare, arabic)), facts);
    fare->setObjectName(QStringLiteral("adminCaptainReviewFare"));
    setRole(fare, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 13});
    flow->addWidget(fare);
  }
  const QString date = admin::rideReviewCompletionDate(review);
  if (!date.isEmpty()) {
    auto* day = new QLabel(latinRun(date), facts);
    day->setObjectName(QStringLiteral("adminCaptainReviewDate"));
    setRole(day, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    flow->addWidget(day);
  }
  column->addWidget(facts);
  // The route needs both ends; with one of them missing the line is dropped.
  if (!review.pickup.isEmpty() && !review.dropoff.isEmpty()) {
    auto* route = new QLabel(review.pickup + QStringLiteral(" ➔ ") + review.dropoff, card);
    route->setObjectName(QStringLiteral("adminCaptainReviewRoute"));
    route->setAlignment(readingStart(this) | Qt::AlignVCenter);
    setRole(route, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    route->setMaximumWidth(QWIDGETSIZE_MAX);
    // The text is cut once, to 640 pixels as measured in the label's font, and is not worked out
    // again when the card is resized. The measuring follows setRole(), which sets the pixel size.
    route->setText(route->fontMetrics().elidedText(route->text(), Qt::ElideRight, 640));
    column->addWidget(route);
  }
  auto* divider = new QFrame(card);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);
  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  // Qt reads a single "&" in a button's text as a shortcut mark, so it is doubled to show one
  // ampersand.
  auto* details = new QPushButton(text("View Timings && Details", "عرض تفاصيل وتوقيتات المشوار"), card);
  details->setObjectName(QStringLiteral("adminCaptainReviewDetails"));
  details->setAutoDefault(false);
  setRole(details, KivoRole::textButton);
  connect(details, &QPushButton::clicked, this, openDetails);
  actions->addWidget(details);
  column->addLayout(actions);
  return card;
}

}  // namespace kivo
