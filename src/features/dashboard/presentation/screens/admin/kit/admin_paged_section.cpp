/*
 * Builds a paged list section: a title row, a page area that holds a spinner, a failure, an empty
 * state or the items, and a pager under the items. PagedSectionState keeps the page, the load
 * numbers and what is shown; each load takes a ticket from it at the start, and settle judges the
 * answer by that ticket. rebuildPageArea turns the state into widgets and leaves them alone while
 * the picture would be the same. An explicit load (first show, refresh, page move, restart) may
 * change the area at once, while a silent one from the live timer leaves it untouched until its
 * answer.
 */
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"

#include "core/theme/kivo_role.h"
#include "core/utils/bidi_text.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/failed_load_view.h"
#include "core/widgets/kivo_shadow_effect.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/kivo_sync_hint_banner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::admin {

namespace {

QString sectionText(const QWidget* widget, const char* english, const char* arabic) {
  return pickText(widget, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

}  // namespace

// ---- Pager -------------------------------------------------------------------------------------

QList<int> visiblePages(int currentPage, int lastPage) {
  // Up to 7 pages are listed in full, and none for a last page of 0. Beyond that come the first
  // page, the current one with its neighbours, and the last, with kPagerGap where pages are left
  // out: page 5 of 20 gives 1, gap, 4, 5, 6, gap, 20.
  QList<int> pages;
  if (lastPage <= 7) {
    for (int page = 1; page <= lastPage; ++page) pages << page;
    return pages;
  }
  // Clamping to 2..lastPage - 1 keeps the first and last pages out of the middle run, as they are
  // added on their own. On page 1 of 20 both ends become 2, giving 1, 2, gap, 20; on page 20 both
  // become 19, giving 1, gap, 19, 20.
  const int start = std::clamp(currentPage - 1, 2, lastPage - 1);
  const int end = std::clamp(currentPage + 1, 2, lastPage - 1);
  pages << 1;
  // A gap appears only when at least page 2 is left out: page 3 of 20 starts its run at 2 and
  // needs none, page 4 starts at 3 and gets one.
  if (start > 2) pages << kPagerGap;
  for (int page = start; page <= end; ++page) pages << page;
  if (end < lastPage - 1) pages << kPagerGap;
  pages << lastPage;
  return pages;
}

QString pagerSummary(bool arabic, std::int64_t currentPage, std::int64_t lastPage, std::int64_t total) {
  // Chained arg calls fill the lowest marker left, so the three numbers must stay in the order
  // page, last page, total. Numbers bring no new % marker into the text.
  if (arabic) {
    return QStringLiteral("صفحة %1 من %2 — %3 عنصر").arg(currentPage).arg(lastPage).arg(total);
  }
  return QStringLiteral("Page %1 of %2 — %3 items").arg(currentPage).arg(lastPage).arg(total);
}

int clampedPageRequest(int requested, std::int64_t lastPage) {
  // The upper bound is at least 1, so an empty list with a last page of 0 still answers page 1,
  // and at most 2^30, so the 64-bit value fits an int before the cast.
  const int upper = int(std::clamp<std::int64_t>(lastPage, 1, 1 << 30));
  return std::clamp(requested, 1, upper);
}

AdminPaginationBar::AdminPaginationBar(std::int64_t currentPage, std::int64_t lastPage, std::int64_t total,
                                       std::function<void()> onPrev, std::function<void()> onNext,
                                       std::function<void(int)> onPage, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("adminPaginationBar"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // A single page with nowhere to go leaves an empty, hidden bar without children; relabelPageArea
  // asks isEmpty before it shows a bar. When the current page lies past a shrunken list, say 2 of
  // 1, buildPager still gives onPrev, so the bar is built and offers the way back.
  if (lastPage < 2 && !onPrev && !onNext) {
    m_empty = true;
    setVisible(false);
    return;
  }
  const QWidget* context = parent ? parent : this;
  const bool arabic = prefersArabic(context);
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(14, 12, 14, 12), .borderRadius = 18}, this);
  dropShadowWhenNested(card, parent);
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  auto* summary = new ClampedTextLabel(pagerSummary(arabic, currentPage, lastPage, total), 1, card);
  summary->setObjectName(QStringLiteral("adminPagerSummary"));
  setRole(summary, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  top->addWidget(summary, 1);
  // A button without an action stays in its place but disabled, so the row keeps its shape on the
  // first and last pages. The enabled state is read before the action is moved into the
  // connection.
  const auto navButton = [&](const char* name, const QString& tooltip, const QString& icon, std::function<void()> action) {
    auto* button = new QToolButton(card);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    setRole(button, KivoRole::outlinedButton);
    button->setIcon(iconFor(icon, 20, KivoColor::onSurface()));
    button->setIconSize(QSize(20, 20));
    button->setMinimumSize(42, 38);
    button->setEnabled(bool(action));
    if (action) QObject::connect(button, &QToolButton::clicked, this, std::move(action));
    top->addWidget(button);
  };
  // The chevrons point the way the pages run in the reading direction.
  const QString left = QStringLiteral("chevron_left");
  const QString right = QStringLiteral("chevron_right");
  navButton("adminPagerPrev", arabic ? QStringLiteral("السابق") : QStringLiteral("Prev"), arabic ? right : left, std::move(onPrev));
  navButton("adminPagerNext", arabic ? QStringLiteral("التالي") : QStringLiteral("Next"), arabic ? left : right, std::move(onNext));
  column->addLayout(top);

  auto* chips = new QWidget;
  chips->setObjectName(QStringLiteral("adminPagerChips"));
  auto* row = new QHBoxLayout(chips);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The page chips share one copy of the callback, since the loop makes a connection for each chip
  // and the moved function can be held only once.
  const auto shared = std::make_shared<std::function<void(int)>>(std::move(onPage));
  for (const int page : visiblePages(int(currentPage), int(lastPage))) {
    if (page == kPagerGap) {
      auto* gap = new QLabel(QStringLiteral("..."), chips);
      gap->setObjectName(QStringLiteral("adminPagerGap"));
      gap->setContentsMargins(4, 0, 4, 0);
      setRole(gap, KivoRole::mutedText);
      row->addWidget(gap);
      continue;
    }
    auto* chip = new QPushButton(QString::number(page), chips);
    chip->setObjectName(QStringLiteral("adminPagerPage_%1").arg(page));
    chip->setMinimumSize(42, 38);
    chip->setAutoDefault(false);
    // The current page's chip is filled and has no click handler; the property marks it so that it
    // can be found among the chips.
    if (page == currentPage) {
      setRole(chip, KivoRole::filledButton);
      chip->setProperty("adminCurrentPage", true);
    } else {
      setRole(chip, KivoRole::outlinedButton);
      QObject::connect(chip, &QPushButton::clicked, this, [shared, page] {
        if (*shared) (*shared)(page);
      });
    }
    row->addWidget(chip);
    row->addSpacing(8);
  }
  row->addStretch(1);
  column->addWidget(new AdminSidewaysScroll(chips, card));
}

// ---- Shared panels -----------------------------------------------------------------------------

void dropShadowWhenNested(QWidget* card, const QWidget* parent) {
  // The walk starts at the parent itself and ends at the first ancestor with a graphics effect of
  // whatever kind; the card then gives up its own, which Qt deletes. Without such an ancestor the
  // card keeps its effect. The parent chain must already be in place when this is called.
  for (const QWidget* above = parent; above; above = above->parentWidget()) {
    if (above->graphicsEffect()) {
      card->setGraphicsEffect(nullptr);
      return;
    }
  }
}

void dropNestedShadows(QWidget* root) {
  // Only widgets below the root are looked at, not the root itself, and only a KivoShadowEffect is
  // taken away; other effects stay. Of several shadows inside one another the outermost remains,
  // whichever is visited first.
  for (QWidget* inner : root->findChildren<QWidget*>()) {
    if (qobject_cast<KivoShadowEffect*>(inner->graphicsEffect())) dropShadowWhenNested(inner, inner->parentWidget());
  }
}

QWidget* buildAdminEmptyState(QWidget* parent, const QString& icon, const QString& title, const QString& message) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("adminEmptyState"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 40, 0, 40);
  column->setSpacing(0);
  auto* circle = new QWidget(panel);
  circle->setFixedSize(64, 64);
  setRole(circle, KivoRole::tintedBox, KivoColor::primary().at(0.12), KivoShape{.radius = 32});
  auto* circleLayout = new QVBoxLayout(circle);
  circleLayout->setContentsMargins(0, 0, 0, 0);
  circleLayout->addWidget(new KivoIconLabel(icon, 30, KivoColor::primaryText(), circle), 0, Qt::AlignCenter);
  column->addWidget(circle, 0, Qt::AlignHCenter);
  column->addSpacing(14);
  auto* heading = new QLabel(title, panel);
  heading->setObjectName(QStringLiteral("adminEmptyStateTitle"));
  // Plain text keeps Qt from reading a title or message that contains markup as rich text.
  heading->setTextFormat(Qt::PlainText);
  heading->setWordWrap(true);
  heading->setAlignment(Qt::AlignCenter);
  setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 15});
  column->addWidget(heading);
  // A message of blanks only counts as none and leaves out both the label and its gap.
  if (!message.trimmed().isEmpty()) {
    column->addSpacing(6);
    auto* text = new QLabel(message, panel);
    text->setObjectName(QStringLiteral("adminEmptyStateMessage"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    setRole(text, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    column->addWidget(text);
  }
  return panel;
}

AdminSectionTitleRow::AdminSectionTitleRow(const QString& title, const std::optional<QString>& subtitle,
                                           QList<QWidget*> controls, QWidget* parent)
    : QWidget(parent), m_titleBlock(new QWidget(this)), m_controls(new QWidget(this)) {
  setObjectName(QStringLiteral("adminSectionTitleRow"));
  auto* titles = new QVBoxLayout(m_titleBlock);
  titles->setContentsMargins(0, 0, 0, 0);
  titles->setSpacing(4);
  auto* heading = new QLabel(title, m_titleBlock);
  heading->setObjectName(QStringLiteral("adminSectionTitle"));
  heading->setTextFormat(Qt::PlainText);
  heading->setWordWrap(true);
  setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 17});
  titles->addWidget(heading);
  if (subtitle) {
    auto* small = new QLabel(*subtitle, m_titleBlock);
    small->setObjectName(QStringLiteral("adminSectionSubtitle"));
    small->setTextFormat(Qt::PlainText);
    small->setWordWrap(true);
    setRole(small, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    titles->addWidget(small);
  }
  m_controlsLayout = new QHBoxLayout(m_controls);
  m_controlsLayout->setContentsMargins(0, 0, 0, 0);
  m_controlsLayout->setSpacing(8);
  // The row takes over the controls, which may come without a parent. The pointers must not be
  // null; buildTitleRow leaves out a header action that its builder did not give.
  for (QWidget* control : controls) {
    control->setParent(m_controls);
    m_controlsLayout->addWidget(control);
  }
  m_hasControls = !controls.isEmpty();
  m_controls->setVisible(m_hasControls);
  m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(8);
  m_layout->addWidget(m_titleBlock, 1);
  m_layout->addWidget(m_controls, 0);
  // The layout asks for heightForWidth only when the size policy says so; without it a title that
  // wraps over several lines would not get its height.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Works out the height for a width the row may not have yet, so its breakpoint and gaps (8 beside,
// 6 stacked) must match those in arrange. Side by side, a row 600 wide with controls 100 wide
// leaves 600 - 108 = 492 for the title, and the taller part decides; stacked, the heights add up.
int AdminSectionTitleRow::heightForWidth(int width) const {
  const QSize controls = m_hasControls ? m_controls->sizeHint() : QSize(0, 0);
  if (width >= kSideBySideFrom) {
    const int titleWidth = std::max(1, width - (m_hasControls ? controls.width() + 8 : 0));
    return std::max(m_titleBlock->heightForWidth(titleWidth), controls.height());
  }
  return m_titleBlock->heightForWidth(width) + (m_hasControls ? 6 + controls.height() : 0);
}

void AdminSectionTitleRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange(width());
}

void AdminSectionTitleRow::arrange(int width) {
  const bool beside = width >= kSideBySideFrom;
  // Resizing within the same arrangement changes nothing. m_arranged lets the first call through
  // even when m_beside already holds the right value, so the alignments get set at least once.
  if (m_arranged && beside == m_beside) return;
  m_arranged = true;
  m_beside = beside;
  m_layout->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  m_layout->setSpacing(beside ? 8 : 6);
  m_controlsLayout->setSpacing(beside ? 8 : 0);
  m_layout->setAlignment(m_controls, beside ? Qt::AlignVCenter : Qt::AlignRight);
  // Stacked, the title has no alignment and so fills the width, which its word wrap needs.
  m_layout->setAlignment(m_titleBlock, beside ? Qt::AlignVCenter : Qt::Alignment());
  // The height for a given width follows the arrangement, so the parent layout has to ask again.
  updateGeometry();
}

int cardColumnsFor(int width, int wideColumnCount) {
  // wideColumnCount counts only from 1180 on, held to 1..6. With 3 asked for, 1200 gives 3
  // columns, 800 gives 2 and 500 gives 1; between 760 and 1179 there are 2 even when 1 is asked
  // for.
  if (width >= 1180) return std::clamp(wideColumnCount, 1, 6);
  return width >= 760 ? 2 : 1;
}

QWidget* adminCardGrid(int wideColumnCount, QWidget* parent) {
  auto* grid = new QWidget(parent);
  grid->setObjectName(QStringLiteral("adminCardGrid"));
  // The callback answers one entry of 1 for each column at the given width, so 3 columns give {1,
  // 1, 1}; cardColumnsFor never answers less than 1, so the list is not empty.
  auto* layout = new ResponsiveColumnsLayout(
      [wideColumnCount](int width) { return std::vector<int>(std::size_t(cardColumnsFor(width, wideColumnCount)), 1); }, 12, 12,
      12, grid);
  layout->setContentsMargins(0, 0, 0, 0);
  return grid;
}

void fillAdminCardGrid(QWidget* grid, const QList<QWidget*>& cards) {
  // The grid must already have a layout, as one from adminCardGrid does; the cards are added in
  // list order after those already there.
  for (QWidget* card : cards) grid->layout()->addWidget(card);
}

// ---- Section state -----------------------------------------------------------------------------

PagedSectionState::Ticket PagedSectionState::beginExplicit() {
  // Each explicit load gets the next number, which makes the answers of earlier ones out of date.
  // m_failed is left as it is, so the banner over kept rows stays until an answer comes. The
  // ticket copies m_page, so a page move must set the page first.
  m_started = true;
  m_loadingNumber = ++m_explicitCount;
  return Ticket{m_life, m_explicitCount, m_page, false};
}

std::optional<PagedSectionState::Ticket> PagedSectionState::beginSilent(bool onScreen) {
  // One silent load runs at a time, and none starts while the section is off screen. The ticket
  // carries the explicit count without raising it, so a silent load does not overtake the user's
  // own.
  if (m_silentRunning || !onScreen) return std::nullopt;
  m_silentRunning = true;
  return Ticket{m_life, m_explicitCount, m_page, true};
}

PagedSectionState::Verdict PagedSectionState::settle(const Ticket& ticket, bool succeeded, bool onScreen, bool refused) {
  // After a reset the explicit numbers begin at 1 again, so an answer from before could match by
  // number; the life tells them apart. Returning here also leaves m_silentRunning alone, which by
  // now may belong to a silent load of the new life.
  if (ticket.life != m_life) return {};
  if (ticket.silent) {
    // Cleared before the other checks, so that a failed or overtaken silent load does not block
    // the next one.
    m_silentRunning = false;
    // An explicit load started since, or the page moved: the user's choice stands.
    if (!succeeded || ticket.explicitNumber != m_explicitCount || ticket.page != m_page) return {};
    // A silent success clears an earlier failure and with it the banner, while a silent failure
    // changes nothing on screen. Off screen the answer is still accepted, but the failure mark
    // stays and the verdict's second flag is false.
    if (onScreen) m_failed = false;
    return Verdict{true, onScreen};
  }
  if (ticket.explicitNumber != m_explicitCount) return {};  // a newer explicit load is on its way
  m_loadingNumber = 0;
  // Only the newest explicit load reaches this point, so its result replaces the earlier failure
  // marks; m_refused can be set only together with m_failed.
  m_failed = !succeeded;
  m_refused = !succeeded && refused;
  return succeeded ? Verdict{true, true} : Verdict{};
}

void PagedSectionState::stored(const ApiPagination& pagination, bool empty) {
  m_hasData = true;
  m_shownPagination = pagination;
  m_shownEmpty = empty;
  // The new version makes the next rebuildPageArea replace the rows even when the kind of area
  // stays the same.
  ++m_dataVersion;
}

std::optional<int> PagedSectionState::pageFor(int requested) const {
  // The request is held to the last page known from the shown data: 9 of 5 becomes 5. It is
  // compared with the page chosen, not the one shown, so asking again for a page that is still
  // loading gives none and starts no second load.
  const int page = clampedPageRequest(requested, m_shownPagination.lastPage);
  if (page == m_page) return std::nullopt;
  return page;
}

void PagedSectionState::reset() {
  // Raising the life cuts off every load still on its way, which is what allows the counters below
  // to start from zero.
  ++m_life;
  m_explicitCount = 0;
  m_loadingNumber = 0;
  m_page = 1;
  m_started = false;
  m_failed = false;
  m_refused = false;
  m_silentRunning = false;
  m_hasData = false;
  m_shownEmpty = true;
  m_shownPagination = ApiPagination();
  // Raised rather than zeroed, so an area built from the old data cannot pass for a current one.
  ++m_dataVersion;
}

PageAreaKind pageAreaFor(bool loading, bool failed, bool hasData, bool empty, bool refused) {
  // Data once stored outranks loading and failure, so rows stay in view during a refresh and after
  // a failed one. Without data, loading outranks an earlier failure, so a retry shows progress;
  // neither loading nor failed is the state before the first load.
  if (!hasData) {
    if (loading) return PageAreaKind::progress;
    if (!failed) return PageAreaKind::nothing;
    return refused ? PageAreaKind::refused : PageAreaKind::maintenance;
  }
  return empty ? PageAreaKind::empty : PageAreaKind::items;
}

// ---- Section view ------------------------------------------------------------------------------

AdminPagedSectionView::AdminPagedSectionView(Layout layout, Frame frame, std::optional<std::chrono::milliseconds> liveInterval,
                                             TimeSource& time, QWidget* parent)
    : QWidget(parent), m_layout(layout), m_frame(std::move(frame)), m_liveInterval(liveInterval), m_time(time) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QWidget* inner = this;
  // The framed choice is made here once: the title row and page area go into the card's content,
  // or straight into the section's own layout.
  if (m_frame.framed) {
    auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(18, 18, 18, 18), .borderRadius = 22}, this);
    card->setObjectName(QStringLiteral("adminSectionCard"));
    outer->addWidget(card);
    inner = card->content();
    m_column = new QVBoxLayout(inner);
    m_column->setContentsMargins(0, 0, 0, 0);
  } else {
    m_column = outer;
  }
  m_column->setSpacing(0);
  m_titleGap = new QWidget(inner);
  m_titleGap->setFixedHeight(12);
  m_column->addWidget(m_titleGap);
  m_areaHost = new QWidget(inner);
  m_areaHost->setObjectName(QStringLiteral("adminSectionPageArea"));
  m_areaLayout = new QVBoxLayout(m_areaHost);
  m_areaLayout->setContentsMargins(0, 0, 0, 0);
  m_column->addWidget(m_areaHost);
  // A section stretched beside a taller one keeps its parts at the top.
  m_column->addStretch(1);
  // The title row comes after m_areaHost and m_titleGap, since buildTitleRow uses both. The forced
  // rebuild has no data to show yet, so it does not reach buildItems while the section is still
  // under construction.
  buildTitleRow();
  rebuildPageArea(true);
}

AdminPagedSectionView::~AdminPagedSectionView() = default;

SectionRefresh AdminPagedSectionView::refreshCallback() {
  // The callback may outlive the section, in a row's action or a header button; the QPointer turns
  // a late call into nothing.
  QPointer<AdminPagedSectionView> self(this);
  return [self] {
    if (self) runDetached(self->refresh());
  };
}

QCoro::Task<void> AdminPagedSectionView::refresh() {
  // This is a plain function that returns startLoad's task: the ticket is taken and the area
  // brought up to date during the call itself. With rows already shown the area usually stays the
  // same; without data it changes to progress.
  const PagedSectionState::Ticket ticket = m_state.beginExplicit();
  rebuildPageArea();
  return startLoad(ticket);
}

void AdminPagedSectionView::goTo(int page) {
  const std::optional<int> target = m_state.pageFor(page);
  if (!target) return;
  // The page must be set before refresh, whose ticket copies it. The rows of the old page stay
  // until the new ones arrive.
  m_state.setCurrentPage(*target);
  runDetached(refresh());
}

void AdminPagedSectionView::refreshSilently() {
  // The area is not touched before the load, so a live refresh shows no progress; without a ticket
  // nothing is sent.
  const std::optional<PagedSectionState::Ticket> ticket = m_state.beginSilent(isVisible());
  if (ticket) runDetached(startLoad(*ticket));
}

bool AdminPagedSectionView::liveRefreshRunning() const { return m_liveTimer && m_liveTimer->isActive(); }

void AdminPagedSectionView::setFrame(Frame frame) {
  m_frame = std::move(frame);
  // Only the title row is built again; the page area and its rows stay.
  buildTitleRow();
}

void AdminPagedSectionView::setLiveInterval(std::optional<std::chrono::milliseconds> interval) {
  m_liveInterval = interval;
  syncLiveTimer();
}

void AdminPagedSectionView::restart() {
  m_state.reset();
  // Forced, so that the old rows go at once. A hidden section loads nothing here: the reset
  // cleared the started mark, so the next showEvent begins the load.
  rebuildPageArea(true);
  syncLiveTimer();
  if (isVisible()) runDetached(refresh());
}

void AdminPagedSectionView::syncLiveTimer() {
  // The old timer goes first, so at most one runs and the interval counts afresh from this call.
  // Without an interval the section has no timer.
  m_liveTimer.reset();
  if (!m_liveInterval) return;
  QPointer<AdminPagedSectionView> self(this);
  m_liveTimer = m_time.createTimer(true, [self] {
    if (self) self->refreshSilently();
  });
  m_liveTimer->start(*m_liveInterval);
}

void AdminPagedSectionView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Showing the section again, such as after a change of tab, does not load again; only a section
  // not yet started, new or restarted while hidden, does.
  if (!m_state.started()) runDetached(refresh());
  syncLiveTimer();
}

void AdminPagedSectionView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    buildTitleRow();
    // Relabelling keeps the rows where it can. When it answers false the rebuild decides for
    // itself: a locale change within the same language leaves the area equal and untouched.
    if (!relabelPageArea()) rebuildPageArea();
    syncLiveTimer();
  }
}

void AdminPagedSectionView::buildTitleRow() {
  if (m_titleRow) {
    // Hidden at once but deleted later, because the call may come from a button inside this very
    // row.
    m_titleRow->hide();
    m_titleRow->deleteLater();
    m_titleRow = nullptr;
  }
  m_titleGap->setVisible(m_frame.showHeader);
  if (!m_frame.showHeader) return;
  QList<QWidget*> controls;
  if (m_frame.headerActionBuilder) {
    if (QWidget* action = m_frame.headerActionBuilder(refreshCallback())) controls << action;
  }
  if (m_frame.showRefreshButton) {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("adminSectionRefresh"));
    const QString tooltip = sectionText(this, "Refresh", "تحديث");
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setIcon(iconFor(QStringLiteral("refresh"), 20, KivoColor::onSurface()));
    button->setIconSize(QSize(20, 20));
    const SectionRefresh refresh = refreshCallback();
    QObject::connect(button, &QToolButton::clicked, this, [refresh] { refresh(); });
    controls << button;
  }
  m_titleRow = new AdminSectionTitleRow(m_frame.title, m_frame.subtitle, controls, m_areaHost->parentWidget());
  // The new row already has its parent here, so shadows of header controls are checked against the
  // section card and everything above it.
  dropNestedShadows(m_titleRow);
  m_column->insertWidget(0, m_titleRow);
  // A widget made under a parent already on screen starts hidden; before the section's first show,
  // the parent's own show brings it up.
  if (m_areaHost->isVisible()) m_titleRow->show();
}

AdminPaginationBar* AdminPagedSectionView::buildPager(QWidget* area) {
  QPointer<AdminPagedSectionView> self(this);
  const ApiPagination& shown = m_state.shownPagination();
  std::function<void()> onPrev;
  std::function<void()> onNext;
  // Which arrows work follows the pagination of the shown data, but the target is worked out at
  // the click from the state's current page. Two quick presses of Next on page 1 thus ask for 2
  // and then 3, and the answer for 2 is dropped as overtaken.
  if (shown.currentPage >= 2) {
    onPrev = [self] {
      if (self) self->goTo(self->state().currentPage() - 1);
    };
  }
  if (shown.currentPage < shown.lastPage) {
    onNext = [self] {
      if (self) self->goTo(self->state().currentPage() + 1);
    };
  }
  const auto onPage = [self](int page) {
    if (self) self->goTo(page);
  };
  return new AdminPaginationBar(shown.currentPage, shown.lastPage, shown.total, onPrev, onNext, onPage, area);
}

bool AdminPagedSectionView::relabelPageArea() {
  const bool arabic = prefersArabic(this);
  // Answers false whenever the area cannot be kept, which sends changeEvent to rebuildPageArea. An
  // area without a pager has no items, and rows that cannot set their own texts again must be
  // built anew.
  if (!m_shown || !m_area || !m_pager || m_shown->arabic == arabic || !itemsFollowLanguage()) return false;
  const PageAreaKind kind =
      pageAreaFor(m_state.loading(), m_state.failed(), m_state.hasData(), m_state.shownEmpty(), m_state.refused());
  // Only rows of the data shown, without the banner of a failed load, are kept.
  if (kind != PageAreaKind::items || m_shown->kind != kind || m_state.failed() || m_shown->failed ||
      m_shown->dataVersion != m_state.dataVersion()) {
    return false;
  }
  relabelItems();
  auto* column = static_cast<QVBoxLayout*>(m_area->layout());
  AdminPaginationBar* old = m_pager;
  AdminPaginationBar* pager = buildPager(m_area);
  // The new pager takes its place before the old one leaves, while the old index is still valid.
  column->insertWidget(column->indexOf(old), pager);
  column->removeWidget(old);
  old->hide();
  old->deleteLater();
  // An empty bar hid itself in its constructor and must stay hidden.
  if (!pager->isEmpty()) pager->show();
  m_pager = pager;
  // Records the language now shown; otherwise the next rebuildPageArea would see a difference and
  // throw the kept rows away.
  m_shown->arabic = arabic;
  return true;
}

void AdminPagedSectionView::rebuildPageArea(bool force) {
  const PageAreaKind kind =
      pageAreaFor(m_state.loading(), m_state.failed(), m_state.hasData(), m_state.shownEmpty(), m_state.refused());
  const Shown next{kind, m_state.failed(), m_state.dataVersion(), prefersArabic(this)};
  // The area is replaced only when its kind, failure mark, data version or language differs, so a
  // refresh in progress does not disturb the rows. A forced call skips the comparison.
  if (!force && m_shown && *m_shown == next) return;
  m_shown = next;
  m_shownKind = kind;
  // The pager is a child of the old area and goes with it, and only the items case sets a new one.
  // The area itself is deleted later, since a press on its own retry or page button can lead here.
  m_pager = nullptr;
  if (m_area) {
    m_areaLayout->removeWidget(m_area);
    m_area->hide();
    m_area->deleteLater();
  }
  const bool cards = m_layout == Layout::cards;
  QPointer<AdminPagedSectionView> self(this);
  const KivoRetryAction retry = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  auto* area = new QWidget(m_areaHost);
  area->setObjectName(QStringLiteral("adminSectionArea"));
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  switch (kind) {
    case PageAreaKind::progress: {
      column->setContentsMargins(0, 18, 0, 18);
      auto* spinner = new KivoSpinner(28, 3, KivoColor::primary(), area);
      spinner->setObjectName(QStringLiteral("adminSectionProgress"));
      column->addWidget(spinner, 0, Qt::AlignCenter);
      break;
    }
    case PageAreaKind::maintenance:
    case PageAreaKind::refused:
      column->addWidget(failedLoadView(kind == PageAreaKind::refused, retry, m_time, QStringLiteral("adminSectionMaintenance"), area));
      break;
    case PageAreaKind::nothing: break;
    case PageAreaKind::empty:
    case PageAreaKind::items: {
      // A failure with data kept shows as a banner above the rows or the empty state, not in their
      // place.
      if (m_state.failed()) {
        const QString message = cards ? sectionText(this, "Displayed orders and cards remain preserved. Reconnecting automatically...",
                                                    "البيانات والطلبات المعروضة محفوظة أمامك لمتابعتها، وجاري محاولة إعادة الاتصال تلقائياً.")
                                      : sectionText(this, "Displayed orders and data remain preserved. Reconnecting automatically...",
                                                    "البيانات والطلبات المعروضة محفوظة أمامك لمتابعتها، وجاري محاولة إعادة الاتصال تلقائياً.");
        auto* banner = new KivoSyncHintBanner(
            retry, sectionText(this, "Notice: Could not refresh data right now", "تنبيه: تعذر تحديث البيانات من الخادم مؤقتاً"),
            message, false, area);
        banner->setObjectName(QStringLiteral("adminSectionSyncBanner"));
        column->addWidget(banner);
        column->addSpacing(14);
      }
      if (kind == PageAreaKind::empty) {
        column->addWidget(buildAdminEmptyState(
            area, cards ? QStringLiteral("dashboard_customize") : QStringLiteral("filter_alt_off"),
            sectionText(this, "No results.", "لا توجد نتائج."),
            cards ? sectionText(this, "No cards to display currently.", "لا توجد كروت لعرضها حالياً.")
                  : sectionText(this, "No data matching your search criteria.", "لا توجد بيانات متاحة حالياً تطابق معايير البحث")));
        break;
      }
      column->addWidget(buildItems(area));
      column->addSpacing(cards ? 8 : 10);
      m_pager = buildPager(area);
      column->addWidget(m_pager);
      break;
    }
  }
  // The area already has m_areaHost as its parent, so shadows inside it are checked against the
  // section card too.
  dropNestedShadows(area);
  m_area = area;
  m_areaLayout->addWidget(area);
  area->show();
  // Sent last, when the new area is in its layout and shown, so a listener can measure it or look
  // for its children.
  emit pageAreaChanged();
}

}  // namespace kivo::admin
