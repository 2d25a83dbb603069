/*
 * Shows a seller's activity log one page at a time, with a search field, action and actor filters,
 * and cards whose badge colour follows the kind of action. The first show starts a load. After
 * that, a page step, a filter choice, a submitted search or a retry first updates the query where
 * needed and then runs refresh, which reads the page, the filters and the search text. A load
 * calls render twice, once for the spinner and once for the outcome, and render swaps in a newly
 * built body below the lasting filter panel. A load counter lets the latest request win when
 * answers overlap.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_activity_log_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_activity_texts.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

namespace kivo {

using namespace seller;

namespace seller {

// The words match anywhere in the lower-cased key, and the first group that matches wins.
// "UPDATE_THEN_REMOVE" is therefore a removal, because the removal words are tested before the
// change words. A key with none of the words, or an empty one, is neutral.
SellerActivityTone sellerActivityTone(const QString& actionKey) {
  const QString key = actionKey.toLower();
  const auto holds = [&key](std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&key](const char* word) { return key.contains(QLatin1String(word)); });
  };
  if (holds({"delete", "remove"})) return SellerActivityTone::removal;
  if (holds({"create", "add"})) return SellerActivityTone::addition;
  if (holds({"update", "edit", "toggle"})) return SellerActivityTone::change;
  return SellerActivityTone::neutral;
}

}  // namespace seller

namespace {

QLabel* activityToneBadge(SellerActivityTone tone, const QString& label, QWidget* parent) {
  switch (tone) {
    case SellerActivityTone::removal: return statusBadge(KivoColor::error().at(0.16), KivoColor::error(), label, parent);
    case SellerActivityTone::addition: {
      const KivoColor green = KivoColor::fixed(QColor(0x16, 0x80, 0x3D));
      return statusBadge(green.at(0.16), green, label, parent);
    }
    case SellerActivityTone::change: return statusBadge(KivoColor::primary().at(0.16), KivoColor::primaryText(), label, parent);
    // Neutral leaves the switch and shares the return below, which also gives the function a
    // result on every path. With no default case, a compiler can warn when a new tone is left out
    // here.
    case SellerActivityTone::neutral: break;
  }
  return statusBadge(softSurfaceTint(0.85, 0.55), KivoColor::onSurface(), label, parent);
}

// One entry: the time and the action badge (the badge under the time when the card is narrower
// than 360), the detail in bold and the actor.
class SellerActivityEntryCard final : public GlassCard {
public:
  // The card takes over the badge, which may come without a parent. Time and detail each get two
  // labels with different line limits, and arrange later shows one of each pair, so a change of
  // width needs no new labels.
  SellerActivityEntryCard(const QString& time, QLabel* badge, const QString& detail, const QString& actor, QWidget* parent)
      : GlassCard(GlassCard::Options{QMargins(16, 14, 16, 14), 20}, parent) {
    setObjectName(QStringLiteral("sellerActivityEntry"));
    QWidget* content = this->content();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_header = new QBoxLayout(QBoxLayout::LeftToRight);
    m_header->setSpacing(10);
    const auto timeLabel = [&](int lines) {
      // The time as the service wrote it, its digits in their own order in Arabic too.
      auto* label = new ClampedTextLabel(latinRun(time), lines, content);
      label->setObjectName(QStringLiteral("sellerActivityTime"));
      setRole(label, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
      return label;
    };
    m_time = timeLabel(2);
    m_stackedTime = timeLabel(4);
    m_header->addWidget(m_time, 1);
    m_header->addWidget(m_stackedTime, 1);
    m_badge = badge;
    // The badge needs this parent because m_header has not yet joined the content's layout, so
    // adding it there would not give it one.
    badge->setParent(content);
    badge->setObjectName(QStringLiteral("sellerActivityBadge"));
    m_header->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(m_header);
    const auto detailLabel = [&](int lines) {
      auto* label = new ClampedTextLabel(detail, lines, content);
      label->setObjectName(QStringLiteral("sellerActivityDetail"));
      setRole(label, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
      column->addWidget(label);
      return label;
    };
    m_detail = detailLabel(6);
    m_narrowDetail = detailLabel(8);
    auto* actorRow = new QHBoxLayout;
    actorRow->setSpacing(6);
    actorRow->addWidget(new KivoIconLabel(QStringLiteral("person"), 16, KivoColor::mutedText(), content));
    // Trimming serves only the test: an actor of nothing but spaces becomes a dash, while other
    // names are shown with their spacing untouched.
    auto* name = new ClampedTextLabel(actor.trimmed().isEmpty() ? QStringLiteral("—") : actor, 1, content);
    name->setObjectName(QStringLiteral("sellerActivityActor"));
    setRole(name, KivoRole::mutedText);
    actorRow->addWidget(name, 1);
    column->addLayout(actorRow);
    // Without this first call both labels of each pair would stay visible until a resize arrives.
    arrange();
  }

  bool stacked() const { return m_stacked; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    GlassCard::resizeEvent(event);
    arrange();
  }

private:
  // Two separate tests drive the layout: the card's own width picks the time label and the
  // header's direction (359 stacks, 360 does not), while isNarrow picks the detail label.
  void arrange() {
    const bool stacked = width() < 360;
    const bool narrowWindow = isNarrow(this);
    // Skips the work while neither test has changed, since switching labels invalidates the layout
    // and can bring on further resizes. m_arranged forces the first pass: on a wide card both
    // flags already equal their initial false, and returning then would leave the duplicate labels
    // showing.
    if (stacked == m_stacked && narrowWindow == m_narrowWindow && m_arranged) return;
    m_arranged = true;
    m_stacked = stacked;
    m_narrowWindow = narrowWindow;
    m_header->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // In a column the leading alignment keeps the badge at its own width instead of stretching it
    // across the card, and it follows the layout direction. In a row, top alignment alone stops it
    // stretching to the header's height.
    m_header->setAlignment(m_badge, stacked ? (Qt::AlignLeading | Qt::AlignTop) : Qt::AlignTop);
    m_time->setVisible(!stacked);
    m_stackedTime->setVisible(stacked);
    m_detail->setVisible(!narrowWindow);
    m_narrowDetail->setVisible(narrowWindow);
  }

  QBoxLayout* m_header;
  ClampedTextLabel* m_time;
  ClampedTextLabel* m_stackedTime;
  QLabel* m_badge;
  ClampedTextLabel* m_detail;
  ClampedTextLabel* m_narrowDetail;
  bool m_stacked = false;
  bool m_narrowWindow = false;
  bool m_arranged = false;
};

}  // namespace

// The order matters: buildFilters adds to m_bodyLayout, buildPage passes m_container to the frame,
// and render touches m_filters. Nothing is fetched here; the first load waits for showEvent.
SellerActivityLogScreen::SellerActivityLogScreen(SellerActivityLogScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerActivityLogScreen"));
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  m_bodyLayout->setSpacing(12);
  buildFilters();
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  render();
}

SellerActivityLogScreen::~SellerActivityLogScreen() = default;

// The language is chosen at the time of the call, so text already placed in a widget changes only
// when that widget is filled or built again.
QString SellerActivityLogScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

void SellerActivityLogScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Activity log", "سجل النشاط");
  options.maxWidth = 1160;
  QPointer<SellerActivityLogScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  m_frameArabic = prefersArabic(this);
  // Qt does not show a child added to a parent that is already visible, so a frame replaced on
  // screen needs this call. Before the first show, the parent shows it.
  if (isVisible()) m_frame->show();
}

// The filter panel stays for the screen's life, so the search text and its focus survive every
// reload; only its lists are filled again.
void SellerActivityLogScreen::buildFilters() {
  QVBoxLayout* column = nullptr;
  m_filters = sellerCard(m_container, QStringLiteral("sellerActivityFilters"), column, 20);
  m_search = new QLineEdit(m_filters);
  m_search->setObjectName(QStringLiteral("sellerActivitySearch"));
  m_search->setClearButtonEnabled(true);
  connect(m_search, &QLineEdit::returnPressed, this, &SellerActivityLogScreen::submitSearch);
  column->addWidget(m_search);
  m_dropdowns = new QBoxLayout(QBoxLayout::LeftToRight);
  m_dropdowns->setSpacing(12);
  const auto dropdown = [this](const QString& name) {
    auto* holder = new QWidget(m_filters);
    auto* stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    auto* label = new QLabel(holder);
    // fillFilters finds the label by this name, the box's name plus "Label", and uses the result
    // without a null check, so both places must change together.
    label->setObjectName(name + QStringLiteral("Label"));
    setRole(label, KivoRole::mutedText);
    stack->addWidget(label);
    auto* box = new QComboBox(holder);
    box->setObjectName(name);
    stack->addWidget(box);
    m_dropdowns->addWidget(holder, 1);
    return box;
  };
  m_actionBox = dropdown(QStringLiteral("sellerActivityAction"));
  m_actorBox = dropdown(QStringLiteral("sellerActivityActor"));
  // The activated signal comes from the user's choice and not from code, so refilling the boxes in
  // fillFilters does not start another load. The item's data carries the key to query by, which
  // can differ from the text shown.
  connect(m_actionBox, &QComboBox::activated, this, [this](int index) { chooseAction(m_actionBox->itemData(index).toString()); });
  connect(m_actorBox, &QComboBox::activated, this, [this](int index) { chooseActor(m_actorBox->itemData(index).toString()); });
  column->addLayout(m_dropdowns);
  m_bodyLayout->addWidget(m_filters);
  m_filters->hide();
}

// Runs after each successful load and when the narrow layout changes. It also sets the labels
// again, which is how the lasting panel takes on a new language.
void SellerActivityLogScreen::fillFilters() {
  m_search->setPlaceholderText(text("Search", "بحث"));
  m_search->setAccessibleName(m_search->placeholderText());
  m_filters->findChild<QLabel*>(QStringLiteral("sellerActivityActionLabel"))->setText(text("Action", "الإجراء"));
  m_filters->findChild<QLabel*>(QStringLiteral("sellerActivityActorLabel"))->setText(text("Actor", "المنفذ"));
  m_narrow = isNarrow(this);
  m_dropdowns->setDirection(m_narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  const SellerActivityLogFilters filters = m_payload ? m_payload->filters : SellerActivityLogFilters{};
  m_actionBox->clear();
  m_actionBox->addItem(text("All actions", "كل الإجراءات"), QStringLiteral("all"));
  for (const SellerActivityFilterAction& action : filters.actions) {
    m_actionBox->addItem(sellerActivityActionText(this, action.key, action.label), action.key);
  }
  // Clearing the box dropped its selection, so it is restored from m_action. If the new list lacks
  // that key, findData gives -1 and the box shows no choice, while m_action keeps its value.
  m_actionBox->setCurrentIndex(m_actionBox->findData(m_action));
  m_actorBox->clear();
  m_actorBox->addItem(text("All actors", "كل المنفذين"), QStringLiteral("all"));
  for (const QString& actor : filters.actors) m_actorBox->addItem(actor, actor);
  m_actorBox->setCurrentIndex(m_actorBox->findData(m_actor));
}

// Only the first show loads; hiding the screen and showing it again keeps its page and results.
void SellerActivityLogScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  m_started = true;
  runDetached(refresh());
}

void SellerActivityLogScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A locale change that leaves the same side of the Arabic test needs no rebuild. Otherwise the
  // frame and body are redrawn from the data at hand, without a new request.
  if (event->type() == QEvent::LocaleChange && prefersArabic(this) != m_frameArabic) {
    buildPage();
    render();
  }
}

void SellerActivityLogScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Outside the loaded phase the panel is hidden, and the next loaded render measures the width
  // itself. fillFilters updates m_narrow, so this runs once per crossing and not on each resize
  // step.
  if (m_phase == Phase::loaded && isNarrow(this) != m_narrow) fillFilters();
}

QCoro::Task<void> SellerActivityLogScreen::refresh() {
  // Marks this load as the latest. The number is kept in the coroutine, to be compared with the
  // member once the answer arrives.
  const int number = ++m_loadNumber;
  m_phase = Phase::loading;
  render();
  if (!m_deps.http) co_return;
  SellerPortalRepository repository(*m_deps.http);
  QPointer<SellerActivityLogScreen> guard(this);
  // Stays empty when the request throws, so success and failure go through the same checks after
  // the try block.
  std::optional<SellerActivityLogPayload> loaded;
  try {
    QCoro::Task<SellerActivityLogPayload> reading = repository.fetchActivityLog(m_page, m_search->text(), m_action, m_actor);
    SellerActivityLogPayload read = co_await std::move(reading);
    loaded = std::move(read);
  } catch (...) {
  }
  // The screen may have been destroyed during the wait, so the guard is tested before any member
  // is read. A stale answer is dropped too: if load 1 is still waiting when a filter choice starts
  // load 2, load 1 returns with 1 against 2 and changes nothing.
  if (!guard || number != m_loadNumber) co_return;
  m_phase = loaded ? Phase::loaded : Phase::failed;
  // A failed load leaves the previous payload in place, but render does not show it because it
  // also checks the phase.
  if (loaded) m_payload = std::move(loaded);
  render();
}

void SellerActivityLogScreen::setPage(int page) {
  m_page = std::max(1, page);
  runDetached(refresh());
}

// A changed query can have fewer pages than the old one, so staying on page 5, say, could ask for
// a page that does not exist.
void SellerActivityLogScreen::reloadFromStart() {
  m_page = 1;
  runDetached(refresh());
}

void SellerActivityLogScreen::chooseAction(const QString& key) {
  m_action = key;
  reloadFromStart();
}

void SellerActivityLogScreen::chooseActor(const QString& actor) {
  m_actor = actor;
  reloadFromStart();
}

void SellerActivityLogScreen::submitSearch() { reloadFromStart(); }

void SellerActivityLogScreen::render() {
  if (!m_bodyLayout) return;
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("sellerActivityBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  const bool loaded = m_phase == Phase::loaded && m_payload;
  if (m_phase == Phase::idle || m_phase == Phase::loading) {
    column->addSpacing(18);
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("sellerActivityLoading"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
    column->addSpacing(18);
  } else if (!loaded) {
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = text("Could not load activity log.", "تعذر تحميل سجل النشاط.");
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("sellerActivityRetry"));
    // refresh renders at once and replaces the body that holds this button. The zero timer lets
    // the click finish first, and passing this as context cancels the call if the screen goes
    // away.
    connect(retry, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(refresh()); }); });
    options.action = retry;
    auto* state = new DashboardEmptyState(options, body);
    state->setObjectName(QStringLiteral("sellerActivityFailed"));
    column->addWidget(state);
  } else {
    if (m_payload->logs.empty()) {
      column->addWidget(sellerSectionEmptyCard(text("No results.", "لا توجد نتائج."), text("Activity log", "سجل النشاط"), 40, body));
    }
    for (const SellerActivityLogItem& item : m_payload->logs) column->addWidget(buildEntry(item, body));
    const ApiPagination& paging = m_payload->pagination;
    SellerPaginationOptions options;
    options.currentPage = int(paging.currentPage);
    options.pageCount = int(paging.lastPage);
    QPointer<SellerActivityLogScreen> self(this);
    // A step is offered only where a page exists: page 1 of 3 gets next alone, page 3 of 3 gets
    // previous alone, and a single page gets neither.
    if (paging.currentPage >= 2) {
      options.onPrev = [self] {
        if (self) self->setPage(self->m_page - 1);
      };
    }
    if (paging.currentPage < paging.lastPage) {
      options.onNext = [self] {
        if (self) self->setPage(self->m_page + 1);
      };
    }
    column->addWidget(new SellerPaginationBar(std::move(options), body));
  }
  column->addStretch(1);
  // The boxes are refilled before the panel appears. During loading and after a failure it is
  // hidden, yet its search text remains and goes into the next request.
  if (loaded) fillFilters();
  m_filters->setVisible(loaded);
  swapSellerScreenBody(m_bodyLayout, m_body, body);
  // Sent after the swap, so a listener finds the new body in place.
  emit rebuilt();
}

// The tone comes from the raw action key rather than the displayed text, so the colour is the same
// in both languages. The badge starts without a parent because the card adopts it.
QWidget* SellerActivityLogScreen::buildEntry(const SellerActivityLogItem& item, QWidget* parent) {
  QLabel* badge =
      activityToneBadge(sellerActivityTone(item.actionKey), sellerActivityActionText(this, item.actionKey, item.action), nullptr);
  return new SellerActivityEntryCard(item.time, badge, sellerActivityDetailText(this, item.actionKey, item.action, item.detail),
                                     item.actor, parent);
}

}  // namespace kivo
