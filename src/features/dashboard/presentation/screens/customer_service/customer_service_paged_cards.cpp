/*
 * Runs the paging and loading of a card list and redraws it from a few state flags. The first show
 * starts load(); a new query key, a pager step, a refresh, a retry or a pull starts it again, and
 * each load takes a new m_generation so that only the newest answer counts. An answer arrives as a
 * commit function, which puts the data in place right before rebuild() replaces the whole content.
 * Fetching and card building are virtual and belong to the typed section, so the code here never
 * sees a row.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_paged_cards.h"

#include "core/errors/format_app_error.h"
#include "core/ui/layout_builder.h"
#include "core/utils/detached_task.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/failed_load_view.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/kivo_sync_hint_banner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_labels.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::customer_service {

namespace {

QToolButton* csPagerButton(const QString& name, const QString& tooltip, const QString& icon, bool enabled, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(tooltip);
  button->setAccessibleName(tooltip);
  button->setIcon(iconFor(icon, 20, KivoColor::onSurface()));
  button->setMinimumSize(42, 38);
  button->setEnabled(enabled);
  button->setCursor(Qt::PointingHandCursor);
  setRole(button, KivoRole::outlinedButton, std::nullopt, KivoShape{.radius = 12});
  return button;
}

// The banner's language: the locale's language code, lower-cased, starting with "ar".
bool csBannerArabic(const QWidget* widget) {
  return QLocale::languageToCode(widget->locale().language()).toLower().startsWith(QLatin1String("ar"));
}

}  // namespace

// ---- Pager ---------------------------------------------------------------------------------------

QString CustomerServicePaginationBar::summary(bool arabic, std::int64_t page, std::int64_t lastPage, std::int64_t total) {
  // Each arg() fills the lowest marker still open, so the calls must stay in the order page, last
  // page, total.
  if (arabic) {
    return QStringLiteral("صفحة %1 من %2 — %3 عنصر").arg(page).arg(lastPage).arg(total);
  }
  return QStringLiteral("Page %1 of %2 — %3 items").arg(page).arg(lastPage).arg(total);
}

CustomerServicePaginationBar::CustomerServicePaginationBar(std::int64_t page, std::int64_t lastPage, std::int64_t total,
                                                           std::function<void()> onNext, std::function<void()> onPrev,
                                                           QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("csPaginationBar"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // A last page below 2 is not enough to hide the bar. If the list shrank to 1 page while page 3
  // was open, there is still a Prev action, and the user needs it to get back.
  if (lastPage < 2 && !onNext && !onPrev) {
    m_empty = true;
    // The explicit hide also keeps the bar hidden when its parent is shown later.
    setVisible(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return;
  }
  const bool arabic = csArabic(this);
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(12, 10, 12, 10), .borderRadius = 18}, this);
  outer->addWidget(card);
  auto* label = new QLabel(summary(arabic, page, lastPage, total));
  label->setObjectName(QStringLiteral("csPagerSummary"));
  setLook(label, {.role = KivoRole::tintedBox,
                  .tint = KivoColor::onSurface().at(0.05),
                  .ink = KivoColor::onSurface().at(0.72),
                  .shape = {.radius = 12, .padding = QMargins(10, 8, 10, 8), .weight = 800, .pixelSize = 12}});
  // Ignoring the label's width hint lets the summary shrink in a narrow window instead of pushing
  // the buttons out.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Arabic text counts as right-to-left even if the widget's layout direction is not, so Prev then
  // points right and Next left.
  const bool rtl = isRightToLeft() || arabic;
  QToolButton* prev = csPagerButton(QStringLiteral("csPagerPrev"), csText(arabic, "Prev", "السابق"),
                                    rtl ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"), bool(onPrev), card);
  QToolButton* next = csPagerButton(QStringLiteral("csPagerNext"), csText(arabic, "Next", "التالي"),
                                    rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), bool(onNext), card);
  // An empty std::function throws when called, so a button is connected only if it has an action;
  // otherwise it is disabled as well.
  if (onPrev) connect(prev, &QToolButton::clicked, this, [onPrev] { onPrev(); });
  if (onNext) connect(next, &QToolButton::clicked, this, [onNext] { onNext(); });
  using namespace ui;
  Row{spacing(8), Widget(label).stretch(1), Widget(prev), Widget(next)}.attachTo(card->content());
}

// ---- Section -------------------------------------------------------------------------------------

PagedCardsView::PagedCardsView(QString queryKey, TimeSource& time, QWidget* parent)
    : QWidget(parent), m_queryKey(std::move(queryKey)), m_time(time) {
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
}

PagedCardsView::~PagedCardsView() = default;

void PagedCardsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Loads only on the first show, so a list that is never opened costs no request, and showing it
  // again keeps its page and data.
  if (!m_started) {
    m_started = true;
    runDetached(load());
  }
}

void PagedCardsView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && m_started) rebuild();
}

// Before the first load only the key and page are recorded; showEvent() then loads with the
// options valid at that time. Afterwards the new query is fetched at once.
void PagedCardsView::applyQueryKey(const QString& queryKey) {
  if (queryKey == m_queryKey) return;
  m_queryKey = queryKey;
  m_page = 1;
  if (m_started) runDetached(load());
}

void PagedCardsView::refresh() { runDetached(load()); }

void PagedCardsView::goTo(int target, std::int64_t lastPage) {
  // std::clamp needs an upper bound not below the lower one, so a last page of 0 becomes 1. With 5
  // pages, a target of 9 goes to page 5.
  const int last = int(std::max<std::int64_t>(1, lastPage));
  const int clamped = std::clamp(target, 1, last);
  if (clamped == m_page) return;
  m_page = clamped;
  runDetached(load());
}

QCoro::Task<void> PagedCardsView::refreshForPull() {
  m_page = 1;
  co_await load();
}

// Fetches m_page and applies the result if no newer load has begun. Errors do not leave this
// method: they become m_failed and m_refused, and a page that arrived earlier stays in place.
QCoro::Task<void> PagedCardsView::load() {
  QPointer<PagedCardsView> self(this);
  // Also set here because a refresh or pull can come before the first show, which would otherwise
  // load a second time.
  m_started = true;
  const quint64 generation = ++m_generation;
  const bool wasPending = m_pending;
  m_pending = true;
  // With data on screen nothing is redrawn until the answer is in, so the old cards stay visible.
  // If a load was already pending, the spinner is up.
  if (!m_hasData && !wasPending) rebuild();  // the spinner, while no page ever arrived
  std::function<void()> commit;
  bool refused = false;
  try {
    auto fetching = fetchPage(m_page);
    commit = co_await std::move(fetching);
  } catch (...) {
    commit = nullptr;
    refused = isRefusal(std::current_exception());
  }
  // The view may have been destroyed during the await, so self is tested before any member is
  // read. After two quick steps to pages 2 and 3, the answer for page 2 stops here and leaves
  // m_pending set for the load of page 3.
  if (!self || generation != m_generation) co_return;
  m_pending = false;
  if (commit) {
    // The data is replaced only now, after the generation check, so a late answer cannot overwrite
    // a newer one.
    commit();
    m_hasData = true;
    m_failed = false;
    m_refused = false;
  } else {
    m_failed = true;
    m_refused = refused;
  }
  rebuild();
}

// Builds the content anew from the flags and the shown data, without fetching. Widgets inside it
// must not be held across calls.
void PagedCardsView::rebuild() {
  if (m_content) {
    m_content->hide();
    // The retry action leads through load() back to this method, so the old content may still be
    // on the call stack. It is hidden now and deleted once control returns to the event loop.
    m_content->deleteLater();
  }
  auto* content = new QWidget(this);
  m_content = content;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const bool arabic = csArabic(this);
  QPointer<PagedCardsView> self(this);
  const KivoRetryAction retry = [self]() -> QCoro::Task<void> {
    if (self) co_await self->load();
  };
  // m_failed stays set while a retry runs, so m_pending is tested too and the retry shows the
  // spinner. The second half covers a section that is updated before its first load.
  if (!m_hasData && (m_pending || !m_failed)) {
    auto* spinner = new KivoSpinner(28, 3, KivoColor::primary(), content);
    spinner->setObjectName(QStringLiteral("csPagedSpinner"));
    column->addSpacing(24);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addSpacing(24);
  } else if (!m_hasData) {
    column->addWidget(failedLoadView(m_refused, retry, m_time, QStringLiteral("csPagedMaintenance"), content));
  } else {
    if (m_failed) {
      const bool bannerArabic = csBannerArabic(this);
      auto* banner = new KivoSyncHintBanner(
          retry, csText(bannerArabic, "Notice: Could not refresh data right now", "تنبيه: تعذر تحديث البيانات من السيرفر مؤقتاً"),
          csText(bannerArabic, "Current items remain visible. Reconnecting automatically...",
                 "البيانات الحالية محفوظة أمامك لمتابعتها، وجاري محاولة إعادة الاتصال تلقائياً."),
          m_pending, content);
      banner->setObjectName(QStringLiteral("csPagedBanner"));
      column->addWidget(banner);
    }
    // The cards get the content as parent, so they go away with it on the next rebuild.
    const QList<QWidget*> cards = buildCards(content);
    if (cards.isEmpty()) {
      auto* empty = new QLabel(csText(arabic, "No results.", "لا توجد نتائج."), content);
      empty->setObjectName(QStringLiteral("csPagedEmpty"));
      setRole(empty, KivoRole::mutedText);
      empty->setAlignment(Qt::AlignCenter);
      column->addSpacing(12);
      column->addWidget(empty);
      column->addSpacing(12);
    }
    for (QWidget* card : cards) column->addWidget(card);
    const ApiPagination shown = shownPagination();
    std::function<void()> onNext;
    std::function<void()> onPrev;
    if (shown.currentPage < shown.lastPage) {
      // The step counts from m_page, which moves as soon as a load starts. Two quick clicks on
      // page 1 of 5 therefore ask for 2 and then 3, while shown.lastPage keeps the target in
      // range.
      onNext = [self, shown] {
        if (self) self->goTo(self->m_page + 1, shown.lastPage);
      };
    }
    if (shown.currentPage >= 2) {
      onPrev = [self, shown] {
        if (self) self->goTo(self->m_page - 1, shown.lastPage);
      };
    }
    column->addWidget(new CustomerServicePaginationBar(shown.currentPage, shown.lastPage, shown.total, onNext, onPrev, content));
  }
  m_column->addWidget(content);
  emit contentChanged();
}

}  // namespace kivo::customer_service
