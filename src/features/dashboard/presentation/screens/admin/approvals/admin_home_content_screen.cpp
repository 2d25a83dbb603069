/*
 * Lets an administrator look through, filter, add, change and delete the banners and sections of a
 * home page. Content and governorates are fetched together on the first show and kept as members,
 * and after a state change render() throws the body away and builds it again from them. Clicks in
 * the body come back as filter setters or as detached coroutines that open a dialog, wait for its
 * draft or answer, send it through the repository and then reload. The saving and refreshing flags
 * are shared by these paths and decide which buttons are enabled. Since the page may be destroyed
 * during a wait, the coroutines test a guarded pointer before touching members again.
 */
#include "features/dashboard/presentation/screens/admin/approvals/admin_home_content_screen.h"

#include "core/network/public_files.h"
#include "core/platform/image_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <memory>
#include <set>
#include <utility>

namespace kivo {

namespace admin {

// Accepts a whole decimal number with blanks around it, negative ones included: " 12 " gives 12
// and "-3" gives -3. Empty text, "3.5", letters or a number too large for 64 bits make the
// conversion fail and give 0, so a bad order never stops a save.
std::int64_t homeSortOrderFrom(const QString& text) {
  bool whole = false;
  const qlonglong value = text.trimmed().toLongLong(&whole);
  return whole ? std::int64_t(value) : 0;
}

// Store ids arrive as text but sections keep them as numbers. "42" gives 42, while "abc", "0" and
// "-5" give nothing, and the section editor then shows that store with a disabled tick.
std::optional<std::int64_t> homeStoreIdOf(const AdminStoreOption& store) {
  bool whole = false;
  const qlonglong value = store.id.trimmed().toLongLong(&whole);
  if (!whole || value <= 0) return std::nullopt;
  return std::int64_t(value);
}

// The result points into the vector passed in, so it is valid only while that vector lives
// unchanged. The Arabic name must match exactly, blanks included; the first match wins and no
// match gives null.
const GovernorateItem* homeGovernorateNamed(const std::vector<GovernorateItem>& governorates, const QString& name) {
  for (const GovernorateItem& governorate : governorates) {
    if (governorate.nameAr == name) return &governorate;
  }
  return nullptr;
}

namespace {

// Accepts null so that callers can hand over the result of homeGovernorateNamed without a test of
// their own: an unknown or unchosen governorate simply has no cities.
bool homeHasCity(const GovernorateItem* governorate, const QString& city) {
  if (!governorate) return false;
  return std::any_of(governorate->cities.begin(), governorate->cities.end(),
                     [&city](const CityItem& item) { return item.nameAr == city; });
}

// Turns an absent value and a blank one into the same empty string, so both read as "no place
// given" in the comparisons.
QString homeTrimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

}  // namespace

// Tells whether a banner passes both filters; an absent or blank filter lets everything through.
// With governorate G wanted, a banner naming H still passes if its city is listed under G, while a
// banner with neither governorate nor city is left out, because it names something other than G
// and has no city to count by.
bool homeBannerMatches(const AdminHomeBanner& banner, const std::optional<QString>& governorate,
                       const std::optional<QString>& city, const std::vector<GovernorateItem>& governorates) {
  const QString bannerGovernorate = homeTrimmed(banner.governorate);
  const QString bannerCity = homeTrimmed(banner.city);
  const QString wantedGovernorate = homeTrimmed(governorate);
  const QString wantedCity = homeTrimmed(city);
  if (!wantedGovernorate.isEmpty() && bannerGovernorate != wantedGovernorate) {
    // A banner of a city of G counts for G, whatever governorate it names.
    if (bannerCity.isEmpty() || !homeHasCity(homeGovernorateNamed(governorates, wantedGovernorate), bannerCity)) return false;
  }
  // The city is compared by name alone, after the governorate has been settled. A banner for the
  // whole of G, with no city, is therefore dropped as soon as one city of G is wanted.
  if (!wantedCity.isEmpty() && bannerCity != wantedCity) return false;
  return true;
}

// With a filter the title shows both counts, so 3 matches among 10 banners read as 3 of 10.
// Without one `matching` is not looked at and just the total appears.
QString homeBannerListTitle(bool filtered, int matching, int total) {
  if (!filtered) return QStringLiteral("قائمة السلايدر (") + QString::number(total) + QLatin1Char(')');
  return QStringLiteral("السلايدر المعروض (") + QString::number(matching) + QStringLiteral(" من إجمالي ") +
         QString::number(total) + QLatin1Char(')');
}

namespace {

// Content built for the width it has: again whenever the width crosses `threshold`.
class HomeWidthSwitch : public QWidget {
public:
  // Calls `build` once here and again from later resizes, so the function must not hold references
  // to anything that dies before this widget. It is expected to install a layout on the host it is
  // given and to put its widgets there.
  HomeWidthSwitch(int threshold, std::function<void(QWidget* host, bool wide)> build, QWidget* parent = nullptr)
      : QWidget(parent), m_threshold(threshold), m_build(std::move(build)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The narrow form comes first because no width is known yet. It agrees with the initial value
    // of m_wide, so a first resize below the threshold builds nothing again, and a wider one
    // replaces the content once.
    rebuild(false);
  }
  bool isWide() const { return m_wide; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The threshold itself counts as wide. Comparing with the stored state keeps the ordinary
    // resizes between two crossings from rebuilding the content and losing what its controls hold.
    const bool wide = event->size().width() >= m_threshold;
    if (wide != m_wide) rebuild(wide);
  }

private:
  void rebuild(bool wide) {
    // Stored before the build runs, so a resize that arrives meanwhile is compared with the new
    // form and does not start the same rebuild again.
    m_wide = wide;
    if (m_content) {
      // Hidden at once so that it takes no room in the layout beside its successor, but deleted
      // through the event loop, since the rebuild may run while events of the old content are
      // still being handled.
      m_content->hide();
      m_content->deleteLater();
    }
    m_content = new QWidget(this);
    m_build(m_content, wide);
    layout()->addWidget(m_content);
    // When a resize triggers the rebuild this widget is already on screen, and a child made under
    // a visible parent does not appear through its creation alone.
    m_content->show();
  }
  int m_threshold;
  std::function<void(QWidget*, bool)> m_build;
  QPointer<QWidget> m_content;
  bool m_wide = false;
};

// Makes a picture box with an icon as placeholder. A positive width fixes both sides, as for the
// 100 by 72 tiles; a width of 0 fixes the height alone and lets the layout stretch the picture, as
// the editor previews do. The widget has no parent until the caller adds it to a layout.
QWidget* homeThumbnail(const QString& url, const QString& apiBase, int width, int height, const char* placeholderIcon) {
  auto* placeholder = new QWidget;
  setRole(placeholder, KivoRole::tintedBox, KivoColor::primary().at(0.06), KivoShape{.radius = 10});
  auto* inner = new QVBoxLayout(placeholder);
  inner->addWidget(new KivoIconLabel(QString::fromLatin1(placeholderIcon), 24, KivoColor::mutedText(), placeholder), 0,
                   Qt::AlignCenter);
  KivoNetworkImage::Options options;
  options.fit = KivoImageFit::cover;
  if (width > 0) options.width = width;
  options.height = height;
  // A blank address is not resolved at all, and an address that resolves to nothing is treated the
  // same way: the image gets no address and has just the placeholder to go by.
  const QString resolved = url.trimmed().isEmpty() ? QString() : resolvePublicImageUrl(url.trimmed(), apiBase);
  auto* image = new KivoNetworkImage(resolved.isEmpty() ? std::nullopt : std::optional<QString>(resolved), placeholder, options);
  if (width > 0) image->setFixedSize(width, height);
  else image->setFixedHeight(height);
  return image;
}

QWidget* homeStatusChip(bool active) {
  auto* chip = new QLabel(active ? QStringLiteral("مفعل") : QStringLiteral("غير مفعل"));
  chip->setObjectName(QStringLiteral("homeStatusChip"));
  setRole(chip, KivoRole::pill, active ? KivoColor::primary() : KivoColor::error(),
          {.radius = 10, .padding = QMargins(10, 3, 10, 3), .weight = 700, .pixelSize = 12});
  // Maximum keeps the chip from growing beyond the width of its text when the column around it is
  // wider.
  chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return chip;
}

// `name` becomes the object name by which the button can be found; the text a user sees is the
// tooltip, as the button itself carries an icon alone.
QToolButton* homeIconButton(const QString& icon, const QString& tooltip, const KivoColor& color, const char* name) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(iconFor(icon, 20, color));
  button->setToolTip(tooltip);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// The page's titled card: a bordered glass card with the heavy title over the child.
QWidget* homeContentCard(const QString& title, QWidget* child) {
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("homeListCard"));
  // The layout belongs on the inner content widget of the card, not on the card. Adding `child` to
  // it also hands the ownership of `child` to the card.
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* heading = new QLabel(title);
  heading->setObjectName(QStringLiteral("homeListTitle"));
  setRole(heading, KivoRole::strongText, std::nullopt, {.weight = 800, .pixelSize = 16});
  column->addWidget(heading);
  column->addWidget(child);
  return card;
}

// Adds a caption and an input line to `into` and returns the line, so the caller can read it when
// saving. The label doubles as placeholder text, which a caller may replace afterwards, as the
// banner link does. `into` should already sit on a widget, because that widget becomes the owner
// of both.
QLineEdit* homeField(const QString& label, const QString& value, const char* name, QVBoxLayout* into) {
  auto* caption = new QLabel(label);
  setRole(caption, KivoRole::mutedText, std::nullopt, {.weight = 600, .pixelSize = 12});
  auto* field = new QLineEdit(value);
  field->setObjectName(QString::fromLatin1(name));
  field->setPlaceholderText(label);
  into->addWidget(caption);
  into->addWidget(field);
  return field;
}

QComboBox* homeCombo(const char* name) {
  auto* combo = new QComboBox;
  combo->setObjectName(QString::fromLatin1(name));
  combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return combo;
}

// Fills a governorate drop-down: `allLabel` then every governorate, showing `chosen` when listed.
void homeFillGovernorates(QComboBox* combo, const QString& allLabel, const std::vector<GovernorateItem>& governorates,
                          const std::optional<QString>& chosen) {
  // Clearing, adding and selecting would each announce an index change, and a connected handler
  // would take that for a choice made by the user.
  const QSignalBlocker quiet(combo);
  combo->clear();
  // The first entry carries an empty value and stands for "no governorate". homeComboValue relies
  // on it being at index 0.
  combo->addItem(allLabel, QString());
  for (const GovernorateItem& governorate : governorates) combo->addItem(governorate.nameAr, governorate.nameAr);
  // A name that is not listed gives -1. Index 0 is refused as a match as well, and both end on the
  // first entry, so an outdated choice shows as "all" instead of leaving the box without a
  // selection.
  const int at = chosen ? combo->findData(*chosen) : -1;
  combo->setCurrentIndex(at > 0 ? at : 0);
}

// Fills a city drop-down for `governorate` (none: no governorate chosen), showing `chosen` when it
// is one of its cities.
void homeFillCities(QComboBox* combo, const std::vector<GovernorateItem>& governorates, const std::optional<QString>& governorate,
                    const std::optional<QString>& chosen) {
  // Vital in the banner editor: its city box is already connected when it is refilled, and
  // `chosen` refers to the very field its handler writes. Without the block, clearing the box
  // would wipe the chosen city before it could be looked up below.
  const QSignalBlocker quiet(combo);
  combo->clear();
  const GovernorateItem* found = governorate ? homeGovernorateNamed(governorates, *governorate) : nullptr;
  // The first entry names the governorate when there is one, "all cities of G", and has an empty
  // value in both forms, so it reads back as no city.
  combo->addItem(governorate ? QStringLiteral("كل مدن ") + *governorate : QStringLiteral("كل المدن"), QString());
  if (found) {
    for (const CityItem& city : found->cities) combo->addItem(city.nameAr, city.nameAr);
  }
  // Without a known governorate that has cities there is nothing to choose, so the box is disabled
  // and shows its first entry alone.
  combo->setEnabled(governorate.has_value() && found && !found->cities.empty());
  const int at = chosen ? combo->findData(*chosen) : -1;
  combo->setCurrentIndex(at > 0 ? at : 0);
}

// Index 0 is the "all" entry and -1 means nothing is selected; both give no value. The test for
// empty text also covers a listed place whose name is empty.
std::optional<QString> homeComboValue(const QComboBox* combo) {
  const QString value = combo->currentData().toString();
  if (combo->currentIndex() <= 0 || value.isEmpty()) return std::nullopt;
  return value;
}

// Shows the question and waits for the answer. `context` is used before the wait and not after it,
// and the two texts are taken by value so that they live in the coroutine for as long as it runs.
QCoro::Task<bool> homeAskDelete(QWidget* context, QString title, QString message) {
  auto* dialog = new KivoDialog(context);
  dialog->setObjectName(QStringLiteral("homeDeleteConfirm"));
  dialog->setTitle(title);
  auto* text = new QLabel(message);
  // Shows the message literally, so characters such as < or & are not read as markup.
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  dialog->body()->addWidget(text);
  dialog->addButton(QStringLiteral("إلغاء"), KivoDialog::Reject, QStringLiteral("homeDeleteCancel"));
  QPushButton* yes = dialog->addButton(QStringLiteral("حذف"), KivoDialog::Neutral, QStringLiteral("homeDeleteOk"));
  setRole(yes, KivoRole::filledButton, KivoColor::error());
  // A result code of its own for the delete button. Whatever else closes the dialog gives a
  // different code and counts as a no, so nothing is deleted by closing it.
  constexpr int kYes = 7;
  QObject::connect(yes, &QPushButton::clicked, dialog, [dialog] { dialog->done(kYes); });
  auto presenting = KivoDialog::present(dialog);
  const int answer = co_await std::move(presenting);
  co_return answer == kYes;
}

// What an open editor keeps: its image, its upload and its ticked stores.
struct HomeEditorState {
  // The address that will be saved: at first the one of the edited item, later that of a finished
  // upload. While it is blank both editors refuse to save.
  QString imageUrl;
  // True from the moment the picture picker opens until the upload has ended. It blocks a second
  // upload and also saving, which would otherwise store the previous picture.
  bool uploading = false;
  // Used by the section editor. A set holds an id once however often its tick is toggled, and
  // hands the ids over in ascending order.
  std::set<std::int64_t> chosen;
  // Used by the banner editor together with the city below. No value means no restriction to a
  // place; blank text is turned into no value before the editor shows it.
  std::optional<QString> governorate;
  std::optional<QString> city;
  // Redraws the preview and the two buttons from the fields above. It is stored inside the state
  // it reads, so it must hold that state weakly.
  std::function<void()> refreshImage;
};

}  // namespace

}  // namespace admin

using namespace admin;

// Prepares the host for the body but no page frame and no request; both wait for the first show.
// Until then the host has no parent.
AdminHomeContentScreen::AdminHomeContentScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(withDefaults(std::move(deps))), m_bodyHost(new QWidget) {
  setObjectName(QStringLiteral("adminHomeContentScreen"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  m_bodyHost->setObjectName(QStringLiteral("homeContentBody"));
  m_bodyLayout = new QVBoxLayout(m_bodyHost);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
}

AdminHomeContentScreen::~AdminHomeContentScreen() {
  // Before the first show nothing else owns the host, so it has to be deleted here. Once the frame
  // exists the host belongs to the frame's widget tree, and deleting it here as well would free it
  // twice.
  if (!m_frame) delete m_bodyHost;
}

void AdminHomeContentScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A change of direction or locale rebuilds the body from the data already held, without a new
  // request. If the page has not been shown yet, render() returns at once.
  if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::LocaleChange) render();
}

void AdminHomeContentScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Runs on the first show and is skipped on later ones. m_frame must be set before render() is
  // called, because render() does nothing without it.
  if (!m_frame) {
    DashboardPage::Options options;
    options.title = QStringLiteral("محتوى الصفحة الرئيسية");
    options.maxWidth = 1160;
    options.scrollable = true;
    options.body = m_bodyHost;
    m_frame = new DashboardPage(std::move(options), this);
    layout()->addWidget(m_frame);
    m_bodyHost->show();
    render();
  }
  // Loaded once, when the page is first shown.
  if (m_load == Load::none) runDetached(firstLoad());
}

// Collects both answers in local variables and touches the page again only after the waits, once
// it is known to exist. The page changes as a whole: it gets the content and the governorates, or
// neither.
QCoro::Task<void> AdminHomeContentScreen::firstLoad() {
  m_load = Load::pending;
  render();
  // The page can be closed while the requests run. This pointer becomes null then, while `this`
  // would keep its old value.
  QPointer<AdminHomeContentScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  std::optional<AdminHomeContent> content;
  std::vector<GovernorateItem> governorates;
  std::exception_ptr failure;
  try {
    if (!http) throw std::runtime_error("no connection");
    AdminRepository repository(*http);
    // Both requests run at once; the governorates never fail (an empty list stands for a failure).
    auto contentLoad = repository.fetchHomeContent();
    auto governorateLoad = repository.fetchGovernorates();
    governorates = co_await std::move(governorateLoad);
    content = co_await std::move(contentLoad);
  } catch (...) {
    // Kept for later instead of being handled here, because `self` must be tested before any
    // member is written, on the failing path as well as on the other.
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    // m_content is still empty here, and that together with `failed` is what makes buildBody show
    // the error with its retry button.
    m_load = Load::failed;
    m_loadError = formatError(this, failure);
  } else {
    m_governorates = std::move(governorates);
    m_content = std::move(content);
    m_load = Load::done;
  }
  render();
}

// Serves the reload button, the retry after a failed first load and the reload after a save. A
// call during a running refresh returns at once without waiting for it.
QCoro::Task<void> AdminHomeContentScreen::refresh() {
  if (m_refreshing) co_return;
  // Set before render(), so the redrawn page shows the spinner in place of the reload button and
  // the tiles with their buttons disabled.
  m_refreshing = true;
  render();
  QPointer<AdminHomeContentScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  try {
    if (!http) throw std::runtime_error("no connection");
    AdminRepository repository(*http);
    auto contentLoad = repository.fetchHomeContent();
    auto governorateLoad = repository.fetchGovernorates();
    std::vector<GovernorateItem> governorates = co_await std::move(governorateLoad);
    AdminHomeContent content = co_await std::move(contentLoad);
    // Tested before the first write to a member, since the page may have gone during either wait.
    // Leaving here also skips the lines after the catch block.
    if (!self) co_return;
    m_content = std::move(content);
    // An empty answer is how a failed governorate request comes back: the list shown stays.
    if (!governorates.empty()) m_governorates = std::move(governorates);
    // Turns an earlier failure into success: a retry that works ends up in the same state as a
    // first load that worked. On an exception this line is not reached and the former state stays.
    m_load = Load::done;
  } catch (...) {
    // A reload that fails keeps what the page shows and says nothing.
  }
  // Needed a second time because the catch block also leads here, and the request may have failed
  // after the page was closed.
  if (!self) co_return;
  m_refreshing = false;
  render();
}

// `over` is the widget the message appears on. The editors pass their dialog so that the message
// shows there; without one it appears on the page. The clock comes from the page's dependencies
// when given, else from the system.
void AdminHomeContentScreen::showMessage(const QString& text, bool error, QWidget* over) {
  QWidget* context = over ? over : this;
  TimeSource& clock = m_deps.time ? *m_deps.time : TimeSource::system();
  if (error) {
    showKivoSnackBar(context, text, std::nullopt, {}, std::chrono::seconds(4), KivoSnackBarTone::error, clock);
  } else {
    showPlainSnackBar(context, text, std::chrono::seconds(4), clock);
  }
}

// 0 is the banner tab and 1 the section tab. Choosing the tab already shown changes nothing and
// saves a rebuild. The filters are left as they are, so they still apply on returning to the
// banners.
void AdminHomeContentScreen::setTab(int tab) {
  if (tab == m_tab) return;
  m_tab = tab;
  render();
}

// Keeps the two filters consistent: a chosen city survives only if the new governorate lists it.
// With G and its city C chosen, switching to H clears C, and so does removing the governorate,
// because without one no city is found.
void AdminHomeContentScreen::setGovernorateFilter(const std::optional<QString>& governorate) {
  m_governorateFilter = governorate && !governorate->isEmpty() ? governorate : std::nullopt;
  if (m_cityFilter) {
    const GovernorateItem* found = m_governorateFilter ? homeGovernorateNamed(m_governorates, *m_governorateFilter) : nullptr;
    if (!homeHasCity(found, *m_cityFilter)) m_cityFilter.reset();
  }
  render();
}

void AdminHomeContentScreen::setCityFilter(const std::optional<QString>& city) {
  // Not checked against the governorate here: the city box offers the cities of the chosen
  // governorate and is disabled without one.
  m_cityFilter = city && !city->isEmpty() ? city : std::nullopt;
  render();
}

// Clears both before the single render(), so no half-filtered list is built in between.
void AdminHomeContentScreen::clearFilters() {
  m_governorateFilter.reset();
  m_cityFilter.reset();
  render();
}

// Replaces the complete body, tiles and drop-downs included, so no pointer to a widget inside it
// may be kept across a call. Callers change the state first and call this last. Before the frame
// exists it does nothing.
void AdminHomeContentScreen::render() {
  if (!m_frame) return;
  if (m_body) {
    // Out of the page at once (a drop-down may be the one calling), deleted afterwards.
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    m_body->setParent(nullptr);
    m_body->deleteLater();
  }
  m_body = buildBody(m_bodyHost);
  m_bodyLayout->addWidget(m_body);
  m_body->show();
  emit rendered();
}

// Picks one of three bodies. Content that is present wins over the load state, so a failed reload
// leaves the list standing; the error body needs a failed load and no content, and the spinner
// covers the remaining time without content.
QWidget* AdminHomeContentScreen::buildBody(QWidget* parent) {
  QPointer<AdminHomeContentScreen> self(this);
  if (!m_content && m_load == Load::failed) {
    DashboardEmptyState::Options options;
    options.title = QStringLiteral("تعذر تحميل المحتوى");
    options.message = m_loadError.isEmpty() ? QStringLiteral("حدث خطأ أثناء جلب البيانات") : m_loadError;
    options.icon = QStringLiteral("error_outline");
    auto* retry = new QPushButton(QStringLiteral("إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("homeRetry"));
    retry->setIcon(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()));
    connect(retry, &QPushButton::clicked, this, [self] {
      // Uses refresh() and not firstLoad(). If the retry fails too, the load state remains
      // `failed` and this same body is drawn again.
      if (self) runDetached(self->refresh());
    });
    options.action = retry;
    auto* empty = new DashboardEmptyState(options, parent);
    empty->setObjectName(QStringLiteral("homeLoadFailed"));
    return empty;
  }
  if (!m_content) {
    auto* waiting = new QWidget(parent);
    waiting->setObjectName(QStringLiteral("homeLoading"));
    auto* centre = new QVBoxLayout(waiting);
    centre->setContentsMargins(0, 48, 0, 48);
    centre->addWidget(new KivoSpinner(32, 3, KivoColor::primaryText(), waiting), 0, Qt::AlignCenter);
    return waiting;
  }
  auto* body = new QWidget(parent);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(buildTopCard(*m_content));
  // The place filters act on banners, so the section tab leaves the card out.
  if (m_tab == 0) column->addWidget(buildFilterCard());
  column->addWidget(buildListCard(*m_content));
  column->addStretch(1);
  return body;
}

// Holds the tab choice, the add button and the reload button. What the inner function needs is
// copied into plain values first, because the width switch calls it again on later resizes, when
// `content` may already have been replaced by a reload.
QWidget* AdminHomeContentScreen::buildTopCard(const AdminHomeContent& content) {
  QPointer<AdminHomeContentScreen> self(this);
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("homeTopCard"));
  auto* holder = new QVBoxLayout(card->content());
  holder->setContentsMargins(0, 0, 0, 0);
  const int banners = int(content.banners.size());
  const int sections = int(content.sections.size());
  const int tab = m_tab;
  const bool saving = m_saving;
  const bool refreshing = m_refreshing;
  holder->addWidget(new HomeWidthSwitch(kTopRowFrom, [self, banners, sections, tab, saving, refreshing](QWidget* host, bool wide) {
    auto* choice = new QWidget;
    auto* segments = new QHBoxLayout(choice);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(4);
    // The position in this array is the tab number passed to setTab, so banners must stay first
    // and sections second. With 5 banners the first label ends in "(5)".
    const struct {
      QString label;
      const char* icon;
      const char* name;
    } parts[] = {{QStringLiteral("السلايدر (") + QString::number(banners) + QLatin1Char(')'), "view_carousel", "homeTabBanners"},
                 {QStringLiteral("الأقسام (") + QString::number(sections) + QLatin1Char(')'), "dashboard", "homeTabSections"}};
    for (int i = 0; i < 2; ++i) {
      auto* segment = new QPushButton(parts[i].label);
      segment->setObjectName(QString::fromLatin1(parts[i].name));
      setRole(segment, KivoRole::tab);
      setSelected(segment, tab == i);
      segment->setIcon(iconFor(QString::fromLatin1(parts[i].icon), 18, tab == i ? KivoColor::onPrimaryFill() : KivoColor::primaryText()));
      segment->setCursor(Qt::PointingHandCursor);
      QObject::connect(segment, &QPushButton::clicked, segment, [self, i] {
        if (self) self->setTab(i);
      });
      segments->addWidget(segment);
    }
    auto* add = new QPushButton(tab == 0 ? QStringLiteral("إضافة بنر") : QStringLiteral("إضافة قسم"));
    add->setObjectName(QStringLiteral("homeAdd"));
    add->setIcon(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimaryFill()));
    // Adding stays disabled while a save or a deletion runs. saveBanner and saveSection test the
    // flag themselves too, as a dialog may have been open when another change began.
    add->setEnabled(!saving);
    // The tab is captured as it was drawn, so the button adds the kind of item its own label
    // names.
    QObject::connect(add, &QPushButton::clicked, add, [self, tab] {
      if (!self) return;
      if (tab == 0) runDetached(self->saveBanner(std::nullopt));
      else runDetached(self->saveSection(std::nullopt));
    });
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(add);
    // During a refresh the spinner takes the place of the reload button, so the row shows progress
    // and offers no second reload.
    if (refreshing) {
      auto* spinner = new KivoSpinner(20, 2.5, KivoColor::primaryText());
      spinner->setObjectName(QStringLiteral("homeRefreshing"));
      buttons->addWidget(spinner);
    } else {
      QToolButton* reload = homeIconButton(QStringLiteral("refresh"), QStringLiteral("تحديث البيانات"), KivoColor::primaryText(),
                                           "homeRefresh");
      reload->setEnabled(!saving);
      QObject::connect(reload, &QToolButton::clicked, reload, [self] {
        if (self) runDetached(self->refresh());
      });
      buttons->addWidget(reload);
    }
    // Both forms hold the same two groups. Only here do the widgets made above get `host` as their
    // parent, through the layout they are put in, so a group left out of a branch would have no
    // owner.
    if (wide) {
      auto* row = new QHBoxLayout(host);
      row->setContentsMargins(0, 0, 0, 0);
      row->addWidget(choice);
      row->addStretch(1);
      row->addLayout(buttons);
    } else {
      auto* stack = new QVBoxLayout(host);
      stack->setContentsMargins(0, 0, 0, 0);
      stack->setSpacing(10);
      stack->addWidget(choice);
      auto* end = new QHBoxLayout;
      end->addStretch(1);
      end->addLayout(buttons);
      stack->addLayout(end);
    }
  }));
  return card;
}

// Works on copies of the governorates and filters for the same reason as the top card. A changed
// choice sets the filter on the page, which renders and so replaces this card with one made for
// the new values.
QWidget* AdminHomeContentScreen::buildFilterCard() {
  QPointer<AdminHomeContentScreen> self(this);
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("homeFilterCard"));
  auto* holder = new QVBoxLayout(card->content());
  holder->setContentsMargins(0, 0, 0, 0);
  const std::vector<GovernorateItem> governorates = m_governorates;
  const std::optional<QString> governorate = m_governorateFilter;
  const std::optional<QString> city = m_cityFilter;
  holder->addWidget(new HomeWidthSwitch(kFilterRowFrom, [self, governorates, governorate, city](QWidget* host, bool wide) {
    // Both drop-downs are made afresh for the filters they show.
    QComboBox* governorateBox = homeCombo("homeFilterGovernorate");
    // The accessible names spell out the filters the boxes were made for, with an empty part for a
    // missing one: for governorate G and city C they are filter_gov_G and filter_city_G_C.
    governorateBox->setAccessibleName(QStringLiteral("filter_gov_") + governorate.value_or(QString()));
    governorateBox->setToolTip(QStringLiteral("المحافظة"));
    homeFillGovernorates(governorateBox, QStringLiteral("كل المحافظات"), governorates, governorate);
    QComboBox* cityBox = homeCombo("homeFilterCity");
    cityBox->setAccessibleName(QStringLiteral("filter_city_") + governorate.value_or(QString()) + QLatin1Char('_') +
                               city.value_or(QString()));
    cityBox->setToolTip(QStringLiteral("المدينة"));
    homeFillCities(cityBox, governorates, governorate, city);
    // Connected after the boxes are filled, so that showing the present filters does not set them
    // anew and start another render.
    QObject::connect(governorateBox, &QComboBox::currentIndexChanged, governorateBox, [self, governorateBox] {
      if (self) self->setGovernorateFilter(homeComboValue(governorateBox));
    });
    QObject::connect(cityBox, &QComboBox::currentIndexChanged, cityBox, [self, cityBox] {
      if (self) self->setCityFilter(homeComboValue(cityBox));
    });
    auto labelled = [](const QString& label, QComboBox* box, const std::optional<QString>& hint) {
      auto* block = new QWidget;
      auto* column = new QVBoxLayout(block);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(4);
      auto* caption = new QLabel(label);
      setRole(caption, KivoRole::mutedText, std::nullopt, {.weight = 600, .pixelSize = 12});
      column->addWidget(caption);
      column->addWidget(box);
      if (hint) {
        auto* line = new QLabel(*hint);
        line->setObjectName(QStringLiteral("homeFilterCityHint"));
        setRole(line, KivoRole::mutedText, std::nullopt, {.pixelSize = 11});
        column->addWidget(line);
      }
      return block;
    };
    QWidget* governorateBlock = labelled(QStringLiteral("المحافظة"), governorateBox, std::nullopt);
    // The hint explains why the city box is disabled and disappears once a governorate is chosen.
    QWidget* cityBlock = labelled(QStringLiteral("المدينة"), cityBox,
                                  governorate ? std::nullopt : std::optional<QString>(QStringLiteral("اختر محافظة أولاً")));
    // Stays null while nothing is filtered; each of the two layouts below tests it before adding
    // it.
    QToolButton* clear = nullptr;
    if (governorate || city) {
      clear = homeIconButton(QStringLiteral("filter_alt_off"), QStringLiteral("إلغاء الفلترة"), KivoColor::error(),
                             "homeFilterClear");
      QObject::connect(clear, &QToolButton::clicked, clear, [self] {
        if (self) self->clearFilters();
      });
    }
    if (wide) {
      auto* row = new QHBoxLayout(host);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(10);
      row->addWidget(new KivoIconLabel(QStringLiteral("filter_list"), 20, KivoColor::primaryText()));
      auto* caption = new QLabel(QStringLiteral("تصفية:"));
      setRole(caption, KivoRole::strongText, std::nullopt, {.weight = 700});
      row->addWidget(caption);
      row->addWidget(governorateBlock, 1);
      row->addWidget(cityBlock, 1);
      if (clear) row->addWidget(clear);
    } else {
      auto* stack = new QVBoxLayout(host);
      stack->setContentsMargins(0, 0, 0, 0);
      stack->setSpacing(10);
      auto* heading = new QHBoxLayout;
      heading->addWidget(new KivoIconLabel(QStringLiteral("filter_list"), 20, KivoColor::primaryText()));
      auto* caption = new QLabel(QStringLiteral("تصفية السلايدر"));
      setRole(caption, KivoRole::strongText, std::nullopt, {.weight = 700});
      heading->addWidget(caption, 1);
      if (clear) heading->addWidget(clear);
      stack->addLayout(heading);
      stack->addWidget(governorateBlock);
      stack->addWidget(cityBlock);
    }
  }));
  return card;
}

// Builds the tiles of the tab in view and puts them into a titled card. The section tab shows
// every section, while the banner tab applies the filters here at drawing time, so the held
// content stays complete and clearing a filter needs no request.
QWidget* AdminHomeContentScreen::buildListCard(const AdminHomeContent& content) {
  QPointer<AdminHomeContentScreen> self(this);
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("homeList"));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  if (m_tab == 1) {
    for (const AdminHomeSection& section : content.sections) column->addWidget(sectionTile(content, section));
    if (content.sections.empty()) {
      auto* none = new QLabel(QStringLiteral("لا توجد أقسام حالياً"));
      none->setObjectName(QStringLiteral("homeEmptyText"));
      none->setAlignment(Qt::AlignCenter);
      setRole(none, KivoRole::mutedText);
      column->addWidget(none);
    }
    return homeContentCard(QStringLiteral("قائمة الأقسام (") + QString::number(content.sections.size()) + QLatin1Char(')'), list);
  }
  const bool filtered = m_governorateFilter.has_value() || m_cityFilter.has_value();
  // Counted as the tiles are added, so the number in the title is the number of tiles below it.
  int matching = 0;
  for (const AdminHomeBanner& banner : content.banners) {
    if (!homeBannerMatches(banner, m_governorateFilter, m_cityFilter, m_governorates)) continue;
    ++matching;
    column->addWidget(bannerTile(banner));
  }
  // Covers two cases: no banners at all, and none that pass the filter. The second names the
  // filter in its text and offers a button to remove it.
  if (matching == 0) {
    auto* none = new QWidget;
    auto* centre = new QVBoxLayout(none);
    centre->setSpacing(8);
    auto* icon = new KivoIconLabel(QStringLiteral("hide_image"), 44, KivoColor::mutedText());
    icon->setObjectName(QStringLiteral("homeEmptyIcon"));
    centre->addWidget(icon, 0, Qt::AlignCenter);
    auto* words = new QLabel(filtered ? QStringLiteral("لا توجد بنرات تطابق الفلتر المحدد (") +
                                            m_governorateFilter.value_or(QString()) + QLatin1Char(' ') +
                                            m_cityFilter.value_or(QString()) + QLatin1Char(')')
                                      : QStringLiteral("لا يوجد بنرات حالياً"));
    words->setObjectName(QStringLiteral("homeEmptyText"));
    words->setAlignment(Qt::AlignCenter);
    words->setWordWrap(true);
    setRole(words, KivoRole::mutedText);
    centre->addWidget(words);
    if (filtered) {
      auto* all = new QPushButton(QStringLiteral("عرض جميع البنرات"));
      all->setObjectName(QStringLiteral("homeShowAll"));
      setRole(all, KivoRole::textButton);
      all->setIcon(iconFor(QStringLiteral("clear"), 18, KivoColor::primaryText()));
      connect(all, &QPushButton::clicked, this, [self] {
        if (self) self->clearFilters();
      });
      centre->addWidget(all, 0, Qt::AlignCenter);
    }
    column->addWidget(none);
  }
  return homeContentCard(homeBannerListTitle(filtered, matching, int(content.banners.size())), list);
}

// Draws one section with its picture, order, store count, store names and state. With order 2 and
// 5 stores the line of facts shows 2 and 5 separated by a dot.
QWidget* AdminHomeContentScreen::sectionTile(const AdminHomeContent& content, const AdminHomeSection& section) {
  QPointer<AdminHomeContentScreen> self(this);
  auto* tile = new QFrame;
  tile->setObjectName(QStringLiteral("homeSectionTile"));
  setRole(tile, KivoRole::outlinedBox, std::nullopt, {.radius = 14});
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(10, 10, 10, 10);
  row->setSpacing(12);
  row->addWidget(homeThumbnail(section.imageUrl, m_deps.apiBase, 100, 72, "image"));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  auto* name = new ClampedTextLabel(section.name, 1);
  name->setObjectName(QStringLiteral("homeTileTitle"));
  setRole(name, KivoRole::strongText, std::nullopt, {.weight = 700});
  texts->addWidget(name);
  auto* facts = new ClampedTextLabel(QStringLiteral("ترتيب: ") + QString::number(section.sortOrder) + QStringLiteral(" · ") +
                                         QString::number(section.stores.size()) + QStringLiteral(" محل"),
                                     1);
  facts->setObjectName(QStringLiteral("homeTileFacts"));
  setRole(facts, KivoRole::mutedText, std::nullopt, {.pixelSize = 12});
  texts->addWidget(facts);
  if (!section.stores.empty()) {
    QStringList names;
    for (const CatalogStore& store : section.stores) names << store.name;
    auto* stores = new ClampedTextLabel(names.join(QStringLiteral(", ")), 1);
    stores->setObjectName(QStringLiteral("homeTileStores"));
    setLook(stores, {.role = KivoRole::mutedText, .shape = {.pixelSize = 11}});
    stores->setEnabled(false);
    texts->addWidget(stores);
  }
  texts->addWidget(homeStatusChip(section.isActive), 0, Qt::AlignLeft | Qt::AlignTop);
  row->addLayout(texts, 1);
  // Changing or deleting waits until a running save or reload has ended, because the tile may be
  // about to be replaced by newer data.
  const bool busy = m_saving || m_refreshing;
  QToolButton* edit = homeIconButton(QStringLiteral("edit"), QStringLiteral("تعديل"), KivoColor::primaryText(), "homeTileEdit");
  QToolButton* remove = homeIconButton(QStringLiteral("delete"), QStringLiteral("حذف"), KivoColor::error(), "homeTileDelete");
  edit->setEnabled(!busy);
  remove->setEnabled(!busy);
  // The section is captured by value: a render or reload can replace the content it came from
  // while the handler or the editor it opens still uses it.
  connect(edit, &QToolButton::clicked, this, [self, section] {
    if (self) runDetached(self->saveSection(section));
  });
  connect(remove, &QToolButton::clicked, this, [self, section] {
    if (self) runDetached(self->deleteSection(section));
  });
  (void)content;
  row->addWidget(edit);
  row->addWidget(remove);
  return tile;
}

// Like the section tile, but with optional parts: the title, governorate, city and link are left
// out when they are empty.
QWidget* AdminHomeContentScreen::bannerTile(const AdminHomeBanner& banner) {
  QPointer<AdminHomeContentScreen> self(this);
  auto* tile = new QFrame;
  tile->setObjectName(QStringLiteral("homeBannerTile"));
  setRole(tile, KivoRole::outlinedBox, std::nullopt, {.radius = 14});
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(10, 10, 10, 10);
  row->setSpacing(12);
  row->addWidget(homeThumbnail(banner.imageUrl, m_deps.apiBase, 100, 72, "image"));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  if (!banner.title.isEmpty()) {
    auto* title = new ClampedTextLabel(banner.title, 1);
    title->setObjectName(QStringLiteral("homeTileTitle"));
    setRole(title, KivoRole::strongText, std::nullopt, {.weight = 700});
    texts->addWidget(title);
  }
  // The order is always there, so the line is never empty. With order 1, no place and a link it
  // has two parts, the order and the link.
  QStringList parts{QStringLiteral("ترتيب: ") + QString::number(banner.sortOrder)};
  // Each value keeps its own order among the others; a link's path its slash in front.
  if (!homeTrimmed(banner.governorate).isEmpty()) parts << dataRun(*banner.governorate);
  if (!homeTrimmed(banner.city).isEmpty()) parts << dataRun(*banner.city);
  if (!banner.linkUrl.isEmpty()) parts << latinRun(banner.linkUrl);
  auto* facts = new ClampedTextLabel(parts.join(QStringLiteral(" · ")), 1);
  facts->setObjectName(QStringLiteral("homeTileFacts"));
  setRole(facts, KivoRole::mutedText, std::nullopt, {.pixelSize = 12});
  texts->addWidget(facts);
  texts->addWidget(homeStatusChip(banner.isActive), 0, Qt::AlignLeft | Qt::AlignTop);
  row->addLayout(texts, 1);
  const bool busy = m_saving || m_refreshing;
  QToolButton* edit = homeIconButton(QStringLiteral("edit"), QStringLiteral("تعديل"), KivoColor::primaryText(), "homeTileEdit");
  QToolButton* remove = homeIconButton(QStringLiteral("delete"), QStringLiteral("حذف"), KivoColor::error(), "homeTileDelete");
  edit->setEnabled(!busy);
  remove->setEnabled(!busy);
  // Here too a copy is captured, so the editor works on the banner as it was shown when clicked.
  connect(edit, &QToolButton::clicked, this, [self, banner] {
    if (self) runDetached(self->saveBanner(banner));
  });
  connect(remove, &QToolButton::clicked, this, [self, banner] {
    if (self) runDetached(self->deleteBanner(banner));
  });
  row->addWidget(edit);
  row->addWidget(remove);
  return tile;
}

// Shared by both editors: lets the user pick a picture, reads it and uploads it. It knows the
// editor through the two callbacks and a guarded pointer alone, since the dialog can be closed
// during any of the waits; the callbacks keep the editor's state alive until it ends.
QCoro::Task<void> AdminHomeContentScreen::uploadInto(QPointer<QWidget> editor, std::function<void(bool)> setUploading,
                                                     std::function<void(QString)> apply) {
  QPointer<AdminHomeContentScreen> self(this);
  // Raised before the picker opens, so neither a second upload nor a save can be started while the
  // user is still choosing.
  setUploading(true);
  auto picking = pickImageOrNone(editor ? editor.data() : this, ImagePickOptions{});
  const std::optional<PickedImage> picked = co_await std::move(picking);
  QByteArray bytes;
  bool readable = false;
  // Nothing picked, or an editor closed meanwhile, skips the reading and the upload and goes on to
  // the last line.
  if (picked && editor) {
    const std::optional<QByteArray> read = readPickedPicture(editor, picked->path);
    // An empty file counts as unreadable, so no empty upload is sent.
    readable = read && !read->isEmpty();
    if (readable) bytes = *read;
  }
  if (readable && self) {
    std::exception_ptr failure;
    QString url;
    try {
      if (!m_deps.http) throw std::runtime_error("no connection");
      // The repository and the bytes are locals of the coroutine and so live until the upload has
      // been answered.
      AdminRepository repository(*m_deps.http);
      auto uploading = repository.uploadHomeContentImage(bytes, picked->name);
      url = co_await std::move(uploading);
    } catch (...) {
      failure = std::current_exception();
    }
    // An editor closed meanwhile drops the address without a word.
    if (!failure && editor) apply(url);
    // An upload error is reported even if the editor is gone; the message then appears on the page
    // instead of the dialog.
    if (failure && self) showMessage(formatError(self, failure), true, editor ? editor.data() : nullptr);
  }
  // Must come after apply(): that callback merely stores the address, and it is this call that
  // redraws the preview with it. It also enables the buttons again when nothing was picked or the
  // upload failed.
  if (editor) setUploading(false);
}

// Opens the dialog for a new section, or for the given one, and waits for it. The result is the
// checked draft, or nothing when the dialog is closed without saving. It sends nothing itself;
// saveSection does that.
QCoro::Task<std::optional<HomeSectionDraft>> AdminHomeContentScreen::showSectionEditor(std::vector<AdminStoreOption> stores,
                                                                                        std::optional<AdminHomeSection> section) {
  QPointer<AdminHomeContentScreen> self(this);
  // Shared between this coroutine and the handlers of the dialog, so a running upload can still
  // write to it after the dialog has closed.
  auto state = std::make_shared<HomeEditorState>();
  if (section) {
    state->imageUrl = section->imageUrl;
    // Starts from the ids the section already has. An id that none of the listed stores carries
    // has no tick to clear it, so it stays in the set and is saved again.
    state->chosen.insert(section->storeIds.begin(), section->storeIds.end());
  }
  // Filled by the save button alone. If it is still empty when the dialog ends, the editing was
  // cancelled.
  auto result = std::make_shared<std::optional<HomeSectionDraft>>();

  KivoDialogOptions look;
  look.minWidth = 620;
  look.maxWidth = 620;
  auto* dialog = new KivoDialog(this, look);
  dialog->setObjectName(QStringLiteral("homeSectionEditor"));
  dialog->setTitle(section ? QStringLiteral("تعديل قسم") : QStringLiteral("إضافة قسم"));
  QPointer<QWidget> editor(dialog);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 4, 0);
  column->setSpacing(8);
  QLineEdit* name = homeField(QStringLiteral("اسم القسم"), section ? section->name : QString(), "homeSectionName", column);
  QLineEdit* sort = homeField(QStringLiteral("الترتيب"), section ? QString::number(section->sortOrder) : QStringLiteral("0"),
                              "homeSectionSort", column);
  // This is a hint for on-screen keyboards and does not restrict the text, which is why saving
  // goes through homeSortOrderFrom.
  sort->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  auto* active = new QCheckBox(QStringLiteral("مفعل"));
  active->setObjectName(QStringLiteral("homeEditorActive"));
  setRole(active, KivoRole::switchToggle);
  active->setChecked(section ? section->isActive : true);
  column->addWidget(active);
  auto* previewHost = new QWidget;
  auto* previewLayout = new QVBoxLayout(previewHost);
  previewLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(previewHost);
  auto* upload = new QPushButton;
  upload->setObjectName(QStringLiteral("homeEditorUpload"));
  setRole(upload, KivoRole::outlinedButton);
  column->addWidget(upload);
  auto* heading = new QLabel(QStringLiteral("المحلات داخل القسم"));
  setRole(heading, KivoRole::strongText, std::nullopt, {.weight = 700});
  column->addWidget(heading);

  auto* storeList = new QWidget;
  auto* storeColumn = new QVBoxLayout(storeList);
  storeColumn->setContentsMargins(8, 4, 8, 4);
  storeColumn->setSpacing(0);
  for (std::size_t i = 0; i < stores.size(); ++i) {
    const AdminStoreOption& store = stores[i];
    // A line goes in front of each store but the first, so 4 stores are separated by 3 lines.
    if (i > 0) {
      auto* line = new QFrame;
      setRole(line, KivoRole::divider);
      line->setFixedHeight(1);
      storeColumn->addWidget(line);
    }
    auto* storeRow = new QWidget;
    storeRow->setObjectName(QStringLiteral("homeStoreRow"));
    auto* rowLayout = new QHBoxLayout(storeRow);
    rowLayout->setContentsMargins(0, 6, 0, 6);
    auto* tick = new QCheckBox;
    tick->setObjectName(QStringLiteral("homeStoreTick"));
    const std::optional<std::int64_t> id = homeStoreIdOf(store);
    // A store without a usable id is shown unticked and cannot be ticked, as there is no number to
    // save for it.
    tick->setChecked(id && state->chosen.count(*id) > 0);
    tick->setEnabled(id.has_value());
    if (id) {
      const std::int64_t storeId = *id;
      connect(tick, &QCheckBox::toggled, tick, [state, storeId](bool on) {
        if (on) state->chosen.insert(storeId);
        else state->chosen.erase(storeId);
      });
    }
    rowLayout->addWidget(tick);
    auto* words = new QVBoxLayout;
    words->setSpacing(1);
    auto* title = new ClampedTextLabel(store.name, 1);
    setRole(title, KivoRole::strongText, std::nullopt, {.weight = 600});
    auto* subtitle = new ClampedTextLabel(store.activity.isEmpty() ? QStringLiteral("Store") : store.activity, 1);
    subtitle->setObjectName(QStringLiteral("homeStoreActivity"));
    setRole(subtitle, KivoRole::mutedText, std::nullopt, {.pixelSize = 12});
    words->addWidget(title);
    words->addWidget(subtitle);
    rowLayout->addLayout(words, 1);
    if (store.logo && !store.logo->isEmpty()) {
      rowLayout->addWidget(homeThumbnail(*store.logo, m_deps.apiBase, 42, 42, "store"));
    } else {
      auto* circle = new QLabel;
      circle->setFixedSize(42, 42);
      // A radius of 21 is half the side of 42, which makes the box a circle.
      setRole(circle, KivoRole::tintedBox, std::nullopt, {.radius = 21});
      auto* inner = new QVBoxLayout(circle);
      inner->setContentsMargins(0, 0, 0, 0);
      inner->addWidget(new KivoIconLabel(QStringLiteral("store"), 20, KivoColor::primaryText()), 0, Qt::AlignCenter);
      rowLayout->addWidget(circle);
    }
    storeColumn->addWidget(storeRow);
  }
  auto* storeScroll = new QScrollArea;
  storeScroll->setObjectName(QStringLiteral("homeStoreList"));
  storeScroll->setWidgetResizable(true);
  storeScroll->setWidget(storeList);
  setRole(storeScroll, KivoRole::outlinedBox, std::nullopt, {.radius = 12});
  storeScroll->setMaximumHeight(280);
  // The list is as tall as its rows need, up to 280: rows of 120 give 124, rows of 600 give 280
  // and scroll inside the box.
  storeScroll->setMinimumHeight(std::min(280, storeList->sizeHint().height() + 4));
  column->addWidget(storeScroll);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  // The same idea for the whole form, up to 520, so a long form scrolls while the dialog's buttons
  // stay outside the scrolled part.
  scroll->setMinimumHeight(std::min(520, content->sizeHint().height() + 8));
  dialog->body()->addWidget(scroll);

  dialog->addButton(QStringLiteral("إلغاء"), KivoDialog::Reject, QStringLiteral("homeEditorCancel"));
  // Unlike the cancel button this one has a handler that closes the dialog, because saving may be
  // refused while something is missing.
  QPushButton* save = dialog->addButton(QStringLiteral("حفظ"), KivoDialog::Neutral, QStringLiteral("homeEditorSave"));
  setRole(save, KivoRole::filledButton);
  QPointer<QPushButton> saveGuard(save);
  QPointer<QPushButton> uploadGuard(upload);
  QPointer<QWidget> previewGuard(previewHost);
  const QString apiBase = m_deps.apiBase;
  // Holds the state weakly because the state holds this function; a shared pointer here would form
  // a cycle and neither would ever be freed. The guarded widget pointers make a late call return
  // without effect once the dialog is gone.
  state->refreshImage = [weak = std::weak_ptr<HomeEditorState>(state), saveGuard, uploadGuard, previewGuard, apiBase] {
    const std::shared_ptr<HomeEditorState> state = weak.lock();
    if (!state || !uploadGuard || !previewGuard || !saveGuard) return;
    // Direct children only: the widgets inside an old preview are destroyed together with it.
    for (QWidget* old : previewGuard->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
    if (!state->imageUrl.trimmed().isEmpty()) {
      QWidget* preview = homeThumbnail(state->imageUrl, apiBase, 0, 150, "image");
      preview->setObjectName(QStringLiteral("homeEditorPreview"));
      previewGuard->layout()->addWidget(preview);
    }
    uploadGuard->setText(state->imageUrl.trimmed().isEmpty() ? QStringLiteral("رفع صورة القسم") : QStringLiteral("تغيير صورة القسم"));
    uploadGuard->setIcon(iconFor(state->uploading ? QStringLiteral("hourglass_top") : QStringLiteral("upload"), 18,
                                 KivoColor::primaryText()));
    uploadGuard->setEnabled(!state->uploading);
    // Saving is locked along with uploading, so a draft cannot leave with the previous picture
    // while a new one is on its way.
    saveGuard->setEnabled(!state->uploading);
  };
  // The upload button was made without a text, so this first call gives it its label and icon and
  // shows the picture of an edited section.
  state->refreshImage();
  connect(upload, &QPushButton::clicked, dialog, [self, editor, state] {
    if (!self || state->uploading) return;
    auto setUploading = [state](bool on) {
      state->uploading = on;
      state->refreshImage();
    };
    // Stores the address without redrawing; uploadInto lowers the uploading flag afterwards, and
    // that does the redraw.
    auto apply = [state](QString url) { state->imageUrl = std::move(url); };
    runDetached(self->uploadInto(editor, setUploading, apply));
  });
  QPointer<QLineEdit> nameGuard(name);
  QPointer<QLineEdit> sortGuard(sort);
  QPointer<QCheckBox> activeGuard(active);
  // Checks the name first and then the picture. A missing one is reported over the dialog, which
  // stays open with everything the user has entered.
  connect(save, &QPushButton::clicked, dialog, [self, dialog, state, result, nameGuard, sortGuard, activeGuard] {
    if (!self || state->uploading || !nameGuard || !sortGuard || !activeGuard) return;
    if (nameGuard->text().trimmed().isEmpty()) {
      self->showMessage(QStringLiteral("اكتب اسم القسم"), true, dialog);
      return;
    }
    if (state->imageUrl.trimmed().isEmpty()) {
      self->showMessage(QStringLiteral("ارفع صورة القسم"), true, dialog);
      return;
    }
    HomeSectionDraft draft;
    draft.name = nameGuard->text().trimmed();
    draft.imageUrl = state->imageUrl.trimmed();
    draft.storeIds.assign(state->chosen.begin(), state->chosen.end());  // a set: ascending
    // An order that cannot be read is saved as 0 instead of being refused.
    draft.sortOrder = homeSortOrderFrom(sortGuard->text());
    draft.active = activeGuard->isChecked();
    *result = std::move(draft);
    // The draft must be in `result` before the dialog closes, because closing lets the waiting
    // coroutine below go on and return it.
    dialog->accept();
  });
  // After this wait just `result` is used and nothing of the page, so the end of the coroutine
  // does not depend on the page still being there. The caller makes that test.
  auto presenting = KivoDialog::present(dialog);
  co_await std::move(presenting);
  co_return *result;
}

// The banner counterpart of showSectionEditor, with a place and a link in place of the stores. It
// may wait for the governorates before there is a dialog.
QCoro::Task<std::optional<HomeBannerDraft>> AdminHomeContentScreen::showBannerEditor(std::optional<AdminHomeBanner> banner) {
  QPointer<AdminHomeContentScreen> self(this);
  // Without governorates the editor asks for them once more first.
  if (m_governorates.empty() && m_deps.http) {
    AdminRepository repository(*m_deps.http);
    auto fetching = repository.fetchGovernorates();
    std::vector<GovernorateItem> fetched = co_await std::move(fetching);
    // This wait comes before the dialog is made with the page as its parent, so the page must be
    // known to exist here.
    if (!self) co_return std::nullopt;
    // Kept on the page, so the next editor and the filter card have them too. If the answer is
    // empty again the editor still opens, with the general entry as the single choice.
    if (!fetched.empty()) m_governorates = std::move(fetched);
  }
  auto state = std::make_shared<HomeEditorState>();
  // A new banner starts in the place the page is filtered to: adding one while the list shows
  // governorate G preselects G.
  if (banner && banner->governorate) state->governorate = banner->governorate->trimmed();
  else state->governorate = m_governorateFilter;
  if (banner && banner->city) state->city = banner->city->trimmed();
  else state->city = m_cityFilter;
  // Blank text has to become "no value", because the boxes and the hint ask whether there is a
  // value and would take an empty name for a chosen governorate.
  if (state->governorate && state->governorate->isEmpty()) state->governorate.reset();
  if (state->city && state->city->isEmpty()) state->city.reset();
  if (banner) state->imageUrl = banner->imageUrl;
  auto result = std::make_shared<std::optional<HomeBannerDraft>>();
  // A copy for the handlers of the dialog, since a reload can replace the page's own list while
  // the editor is open.
  const std::vector<GovernorateItem> governorates = m_governorates;

  KivoDialogOptions look;
  look.minWidth = 520;
  look.maxWidth = 520;
  auto* dialog = new KivoDialog(this, look);
  dialog->setObjectName(QStringLiteral("homeBannerEditor"));
  dialog->setTitle(banner ? QStringLiteral("تعديل بنر") : QStringLiteral("إضافة بنر"));
  QPointer<QWidget> editor(dialog);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 4, 0);
  column->setSpacing(8);
  QLineEdit* title = homeField(QStringLiteral("عنوان اختياري"), banner ? banner->title : QString(), "homeBannerTitle", column);
  auto* places = new QHBoxLayout;
  places->setSpacing(10);
  QComboBox* governorateBox = homeCombo("homeBannerGovernorate");
  QComboBox* cityBox = homeCombo("homeBannerCity");
  auto* governorateBlock = new QVBoxLayout;
  auto* governorateCaption = new QLabel(QStringLiteral("المحافظة"));
  setRole(governorateCaption, KivoRole::mutedText, std::nullopt, {.weight = 600, .pixelSize = 12});
  governorateBlock->addWidget(governorateCaption);
  governorateBlock->addWidget(governorateBox);
  auto* cityBlock = new QVBoxLayout;
  auto* cityCaption = new QLabel(QStringLiteral("المدينة"));
  setRole(cityCaption, KivoRole::mutedText, std::nullopt, {.weight = 600, .pixelSize = 12});
  auto* cityHint = new QLabel(QStringLiteral("اختر محافظة لتحديد مدينة"));
  cityHint->setObjectName(QStringLiteral("homeBannerCityHint"));
  setRole(cityHint, KivoRole::mutedText, std::nullopt, {.pixelSize = 11});
  cityBlock->addWidget(cityCaption);
  cityBlock->addWidget(cityBox);
  cityBlock->addWidget(cityHint);
  places->addLayout(governorateBlock, 1);
  places->addLayout(cityBlock, 1);
  column->addLayout(places);
  QLineEdit* link = homeField(QStringLiteral("الرابط عند الضغط"), banner ? banner->linkUrl : QString(), "homeBannerLink", column);
  // Replaces the caption that homeField set as placeholder with two sample forms, a path within
  // the app and a full web address.
  link->setPlaceholderText(dataRun(latinRun(QStringLiteral("/customer/stores")) + QStringLiteral(" أو ") + latinRun(QStringLiteral("https://..."))));
  QLineEdit* sort = homeField(QStringLiteral("الترتيب"), banner ? QString::number(banner->sortOrder) : QStringLiteral("0"),
                              "homeBannerSort", column);
  sort->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  auto* active = new QCheckBox(QStringLiteral("مفعل"));
  active->setObjectName(QStringLiteral("homeEditorActive"));
  setRole(active, KivoRole::switchToggle);
  active->setChecked(banner ? banner->isActive : true);
  column->addWidget(active);
  auto* previewHost = new QWidget;
  auto* previewLayout = new QVBoxLayout(previewHost);
  previewLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(previewHost);
  auto* upload = new QPushButton;
  upload->setObjectName(QStringLiteral("homeEditorUpload"));
  setRole(upload, KivoRole::outlinedButton);
  column->addWidget(upload);

  QPointer<QComboBox> cityGuard(cityBox);
  QPointer<QLabel> hintGuard(cityHint);
  // Brings the city box and the hint in line with the state. It runs once at the start and again
  // after each change of governorate, and it reads both places from the state, so the state has to
  // be updated first.
  auto fillCities = [state, governorates, cityGuard, hintGuard] {
    if (!cityGuard || !hintGuard) return;
    homeFillCities(cityGuard, governorates, state->governorate, state->city);
    hintGuard->setVisible(!state->governorate);
  };
  // Filled before its handler is connected. A governorate missing from the list shows as the
  // general entry, while the state keeps its name until another one is picked.
  homeFillGovernorates(governorateBox, QStringLiteral("كل مصر (عام)"), governorates, state->governorate);
  fillCities();
  // The order matters: take over the governorate, drop a city it does not list, then refill the
  // city box. Going from G with city C to H clears C; choosing nothing clears any city, as none
  // can be found without a governorate.
  connect(governorateBox, &QComboBox::currentIndexChanged, governorateBox, [state, governorateBox, governorates, fillCities] {
    state->governorate = homeComboValue(governorateBox);
    const GovernorateItem* found = state->governorate ? homeGovernorateNamed(governorates, *state->governorate) : nullptr;
    if (state->city && !homeHasCity(found, *state->city)) state->city.reset();
    fillCities();
  });
  // Reacts to the user alone, because homeFillCities silences the box while it refills it.
  connect(cityBox, &QComboBox::currentIndexChanged, cityBox, [state, cityBox] { state->city = homeComboValue(cityBox); });

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  scroll->setMinimumHeight(std::min(520, content->sizeHint().height() + 8));
  dialog->body()->addWidget(scroll);
  dialog->addButton(QStringLiteral("إلغاء"), KivoDialog::Reject, QStringLiteral("homeEditorCancel"));
  QPushButton* save = dialog->addButton(QStringLiteral("حفظ"), KivoDialog::Neutral, QStringLiteral("homeEditorSave"));
  setRole(save, KivoRole::filledButton);

  QPointer<QPushButton> saveGuard(save);
  QPointer<QPushButton> uploadGuard(upload);
  QPointer<QWidget> previewGuard(previewHost);
  QPointer<QScrollArea> scrollGuard(scroll);
  const QString apiBase = m_deps.apiBase;
  // Works like its counterpart in the section editor, with the same weak hold on the state, but
  // with a higher preview and words for a banner picture.
  state->refreshImage = [weak = std::weak_ptr<HomeEditorState>(state), saveGuard, uploadGuard, previewGuard, apiBase] {
    const std::shared_ptr<HomeEditorState> state = weak.lock();
    if (!state || !uploadGuard || !previewGuard || !saveGuard) return;
    for (QWidget* old : previewGuard->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
    if (!state->imageUrl.trimmed().isEmpty()) {
      QWidget* preview = homeThumbnail(state->imageUrl, apiBase, 0, 160, "image");
      preview->setObjectName(QStringLiteral("homeEditorPreview"));
      previewGuard->layout()->addWidget(preview);
    }
    uploadGuard->setText(state->imageUrl.trimmed().isEmpty() ? QStringLiteral("رفع الصورة") : QStringLiteral("تغيير الصورة"));
    uploadGuard->setIcon(iconFor(state->uploading ? QStringLiteral("hourglass_top") : QStringLiteral("upload"), 18,
                                 KivoColor::primaryText()));
    uploadGuard->setEnabled(!state->uploading);
    saveGuard->setEnabled(!state->uploading);
  };
  state->refreshImage();
  connect(upload, &QPushButton::clicked, dialog, [self, editor, state] {
    if (!self || state->uploading) return;
    auto setUploading = [state](bool on) {
      state->uploading = on;
      state->refreshImage();
    };
    auto apply = [state](QString url) { state->imageUrl = std::move(url); };
    runDetached(self->uploadInto(editor, setUploading, apply));
  });
  QPointer<QLineEdit> titleGuard(title);
  QPointer<QLineEdit> linkGuard(link);
  QPointer<QLineEdit> sortGuard(sort);
  QPointer<QCheckBox> activeGuard(active);
  // The picture is the one thing a banner must have; the title and the link may stay empty.
  connect(save, &QPushButton::clicked, dialog, [self, dialog, state, result, titleGuard, linkGuard, sortGuard, activeGuard] {
    if (!self || state->uploading || !titleGuard || !linkGuard || !sortGuard || !activeGuard) return;
    if (state->imageUrl.trimmed().isEmpty()) {
      self->showMessage(QStringLiteral("ارفع صورة البنر أولاً"), true, dialog);
      return;
    }
    HomeBannerDraft draft;
    draft.title = titleGuard->text().trimmed();
    const QString city = homeTrimmed(state->city);
    const QString governorate = homeTrimmed(state->governorate);
    // The place is set when there is one and otherwise left without a value, which stands for a
    // banner that is not tied to a place.
    if (!city.isEmpty()) draft.city = city;
    if (!governorate.isEmpty()) draft.governorate = governorate;
    draft.imageUrl = state->imageUrl.trimmed();
    draft.linkUrl = linkGuard->text().trimmed();
    draft.sortOrder = homeSortOrderFrom(sortGuard->text());
    draft.active = activeGuard->isChecked();
    *result = std::move(draft);
    dialog->accept();
  });
  (void)scrollGuard;
  auto presenting = KivoDialog::present(dialog);
  co_await std::move(presenting);
  co_return *result;
}

// The common end of a successful save or deletion: reload first, then the message, so that it
// appears over the new list. refresh() keeps its own errors to itself, so the message is shown
// even if the reload failed, as the change itself went through. Callers keep m_saving set
// meanwhile.
QCoro::Task<void> AdminHomeContentScreen::saveDone(QString message) {
  QPointer<AdminHomeContentScreen> self(this);
  auto reloading = refresh();
  co_await std::move(reloading);
  if (self) showMessage(message);
}

// Creates a section when given none and updates the given one otherwise. The sequence is edit,
// lock, send, reload, unlock, and saveBanner follows the same one.
QCoro::Task<void> AdminHomeContentScreen::saveSection(std::optional<AdminHomeSection> section) {
  if (m_saving) co_return;
  QPointer<AdminHomeContentScreen> self(this);
  std::vector<AdminStoreOption> stores;
  if (m_content) stores = m_content->availableStores;
  auto editing = showSectionEditor(std::move(stores), section);
  const std::optional<HomeSectionDraft> draft = co_await std::move(editing);
  // Ends quietly when the page is gone or the editor was cancelled. m_saving is tested again
  // because it is not set while the editor is open, so another change may have begun in that time.
  if (!self || !draft || m_saving) co_return;
  // Set before render(), which reads it to disable the add, reload, edit and delete buttons.
  m_saving = true;
  render();
  std::exception_ptr failure;
  try {
    if (!m_deps.http) throw std::runtime_error("no connection");
    AdminRepository repository(*m_deps.http);
    // Filled by position, so the order of these values must follow the order of the fields in
    // AdminHomeSectionInput.
    AdminHomeSectionInput input{draft->name, draft->imageUrl, draft->storeIds, draft->sortOrder, draft->active};
    if (section) {
      auto updating = repository.updateHomeSection(section->id, std::move(input));
      co_await std::move(updating);
    } else {
      auto creating = repository.createHomeSection(std::move(input));
      co_await std::move(creating);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    // A failed save reloads nothing: the list stays as it was and the lock is released below, so
    // the user can try again.
    showMessage(formatError(this, failure), true);
  } else {
    auto finishing = saveDone(QStringLiteral("تم حفظ القسم"));
    co_await std::move(finishing);
    // The reload is a wait of its own, so the page has to be tested again before the flag is
    // written.
    if (!self) co_return;
  }
  // Both outcomes meet here. Without this line a failed save would leave the buttons disabled for
  // as long as the page lives.
  m_saving = false;
  render();
}

// Without a banner it creates one, otherwise it updates the one with the same id. The place,
// unlike the other values, may be absent in the draft and is passed on as absent.
QCoro::Task<void> AdminHomeContentScreen::saveBanner(std::optional<AdminHomeBanner> banner) {
  if (m_saving) co_return;
  QPointer<AdminHomeContentScreen> self(this);
  auto editing = showBannerEditor(banner);
  const std::optional<HomeBannerDraft> draft = co_await std::move(editing);
  if (!self || !draft || m_saving) co_return;
  m_saving = true;
  render();
  std::exception_ptr failure;
  try {
    if (!m_deps.http) throw std::runtime_error("no connection");
    AdminRepository repository(*m_deps.http);
    AdminHomeBannerInput input;
    input.title = draft->title;
    input.imageUrl = draft->imageUrl;
    input.linkUrl = draft->linkUrl;
    input.city = draft->city;
    input.governorate = draft->governorate;
    input.sortOrder = draft->sortOrder;
    input.isActive = draft->active;
    if (banner) {
      auto updating = repository.updateHomeBanner(banner->id, std::move(input));
      co_await std::move(updating);
    } else {
      auto creating = repository.createHomeBanner(std::move(input));
      co_await std::move(creating);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    showMessage(formatError(this, failure), true);
  } else {
    auto finishing = saveDone(QStringLiteral("تم حفظ البنر"));
    co_await std::move(finishing);
    if (!self) co_return;
  }
  m_saving = false;
  render();
}

// Takes the section by value, since the coroutine outlives the click that started it and the tile
// the section came from. Nothing is locked or sent until the user has confirmed.
QCoro::Task<void> AdminHomeContentScreen::deleteSection(AdminHomeSection section) {
  if (m_saving) co_return;
  QPointer<AdminHomeContentScreen> self(this);
  auto asking = homeAskDelete(this, QStringLiteral("حذف القسم"), QStringLiteral("هل تريد حذف هذا القسم؟"));
  const bool yes = co_await std::move(asking);
  // Covers a refusal, a page closed during the question and another change that began while it was
  // open.
  if (!yes || !self || m_saving) co_return;
  m_saving = true;
  render();
  std::exception_ptr failure;
  try {
    if (!m_deps.http) throw std::runtime_error("no connection");
    AdminRepository repository(*m_deps.http);
    auto deleting = repository.deleteHomeSection(section.id);
    co_await std::move(deleting);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    showMessage(formatError(this, failure), true);
  } else {
    // The list is not edited locally; the deleted section disappears through the reload, which
    // brings the content as the server now has it.
    auto finishing = saveDone(QStringLiteral("تم حذف القسم"));
    co_await std::move(finishing);
    if (!self) co_return;
  }
  m_saving = false;
  render();
}

// Runs through the same steps as deleteSection: ask, lock, delete by id, reload, unlock. A change
// to the order of these steps should be made in both.
QCoro::Task<void> AdminHomeContentScreen::deleteBanner(AdminHomeBanner banner) {
  if (m_saving) co_return;
  QPointer<AdminHomeContentScreen> self(this);
  auto asking = homeAskDelete(this, QStringLiteral("حذف البنر"), QStringLiteral("هل تريد حذف هذا البنر؟"));
  const bool yes = co_await std::move(asking);
  if (!yes || !self || m_saving) co_return;
  m_saving = true;
  render();
  std::exception_ptr failure;
  try {
    if (!m_deps.http) throw std::runtime_error("no connection");
    AdminRepository repository(*m_deps.http);
    auto deleting = repository.deleteHomeBanner(banner.id);
    co_await std::move(deleting);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    showMessage(formatError(this, failure), true);
  } else {
    auto finishing = saveDone(QStringLiteral("تم حذف البنر"));
    co_await std::move(finishing);
    if (!self) co_return;
  }
  // Released after the reload and not before it, so the tile of the deleted banner cannot be
  // clicked again in between.
  m_saving = false;
  render();
}

}  // namespace kivo
