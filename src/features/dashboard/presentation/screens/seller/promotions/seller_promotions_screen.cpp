/*
 * Shows the seller's offers one server page at a time and lets the seller filter, toggle, delete,
 * edit or create them. A load writes its outcome into the loading, failure and page fields, and
 * the render step then rebuilds the changing part of the body from those fields, so state is set
 * first and drawn afterwards. The filters work on the loaded page and send no request. Toggle and
 * delete share one busy flag that disables the controls, and reload the page after success. The
 * coroutines hold a guarded pointer to the screen, because it can be destroyed while they wait.
 */
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotions_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_widgets.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorofuture.h>

namespace kivo {

using namespace seller;

namespace {

// One detail line of an offer's card: the icon at 72 % and the bold text at 88 % of the text
// colour, on one line.
QWidget* promotionMetricLine(const QString& icon, const QString& text, QWidget* parent) {
  // The label takes the row's spare width, so a long value is cut on its one line instead of
  // pushing the icon out.
  auto* line = new QWidget(parent);
  line->setObjectName(QStringLiteral("sellerPromotionLine"));
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new KivoIconLabel(icon, 18, KivoColor::onSurface().at(0.72), line), 0, Qt::AlignVCenter);
  auto* label = new ClampedTextLabel(text, 1, line);
  label->setObjectName(QStringLiteral("sellerPromotionLineText"));
  setLook(label, KivoLook{.role = KivoRole::bodyText, .ink = KivoColor::onSurface().at(0.88), .shape = {.weight = 700}});
  label->setAlignment(readingStart(label));
  row->addWidget(label, 1);
  return line;
}

// While an offer's picture loads: the soft surface with a small spinner.
QWidget* promotionImageLoading() {
  // Created without a parent because it is built as an argument for the picture frame, before that
  // frame exists.
  auto* box = new QWidget;
  setRole(box, KivoRole::tintedBox, softSurfaceTint());
  auto* column = new QVBoxLayout(box);
  column->addWidget(new KivoSpinner(18, 2, KivoColor::primary(), box), 0, Qt::AlignCenter);
  return box;
}

}  // namespace

// The order matters: the container comes from the body layout, the filter card has to enter that
// layout before the stretch, and render needs the combo boxes and the New button. No request
// starts here; the first show does that.
SellerPromotionsScreen::SellerPromotionsScreen(SellerPromotionsScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerPromotionsScreen"));
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  m_bodyLayout->setSpacing(0);
  buildFilterCard();
  // The stretch stays last and keeps the content at the top. render inserts its parts at positions
  // 2 and 3, between the filter card's gap and this stretch.
  m_bodyLayout->addStretch(1);
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  render();
}

SellerPromotionsScreen::~SellerPromotionsScreen() = default;

bool SellerPromotionsScreen::arabic() const { return prefersArabic(this); }

// Both literals are read as UTF-8; a Latin-1 conversion would garble the Arabic.
QString SellerPromotionsScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

TimeSource& SellerPromotionsScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// Builds the title, the refresh action and the New button in the current language and puts them
// around the existing container, so the filter card and the offer cards survive a language change.
// The previous frame is handed over to be replaced.
void SellerPromotionsScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Offers", "العروض");
  options.path = QStringLiteral("/seller/promotions");
  options.maxWidth = 1160;
  // The frame keeps this callback, so it holds a guarded pointer and does nothing once the screen
  // is gone.
  QPointer<SellerPromotionsScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  // The member has to point at the new button after each rebuild, because render enables and
  // disables the button through it.
  m_newButton = new QPushButton(iconFor(QStringLiteral("add"), 20, KivoColor::onPrimaryFill()), text("New", "جديد"));
  m_newButton->setObjectName(QStringLiteral("sellerPromotionsNew"));
  m_newButton->setIconSize(QSize(20, 20));
  applyHeaderActionStyle(m_newButton, deliveryHeaderPrimaryActionStyle());
  // A language change can rebuild the header while a toggle or delete is running, so the new
  // button takes over the busy state.
  m_newButton->setEnabled(!m_busy);
  connect(m_newButton, &QPushButton::clicked, this, [this] { runDetached(newPromotion()); });
  options.actions = {m_newButton};
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  // Remembers the language the header was built in; changeEvent compares against it to decide
  // whether a rebuild is needed.
  m_frameArabic = arabic();
}

// Creates the card with empty captions and empty rows; retranslateFilterCard fills in the texts at
// the end, once the labels and boxes exist. The same path then serves later language changes.
void SellerPromotionsScreen::buildFilterCard() {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(m_container, QStringLiteral("sellerPromotionsFilters"), column, 24);
  m_filterCard = card;
  column->setSpacing(12);
  m_filterTitle = new QLabel(card->content());
  setRole(m_filterTitle, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  column->addWidget(m_filterTitle);

  m_statusBox = new QComboBox;
  m_statusBox->setObjectName(QStringLiteral("sellerPromotionsStatus"));
  // The row number and the item data are both the filter's integer value: the handler casts the
  // data to the enum, and render casts the enum to a row. The rows must therefore stay in enum
  // order.
  for (int value = 0; value < 3; ++value) m_statusBox->addItem(QString(), value);
  // activated reports a choice by the user, not setCurrentIndex from code. With
  // currentIndexChanged, render would call this handler again while it is still rebuilding.
  connect(m_statusBox, &QComboBox::activated, this,
          [this](int index) { setStatusFilter(static_cast<PromoStatusFilter>(m_statusBox->itemData(index).toInt())); });
  m_typeBox = new QComboBox;
  m_typeBox->setObjectName(QStringLiteral("sellerPromotionsType"));
  // The item data are language-independent keys, so the chosen type survives a change of the
  // visible texts.
  for (const char* value : {"all", "discount", "bundle", "happy hour"}) m_typeBox->addItem(QString(), QString::fromLatin1(value));
  connect(m_typeBox, &QComboBox::activated, this, [this](int index) { setTypeFilter(m_typeBox->itemData(index).toString()); });

  // Side by side in equal halves from 520 of width, stacked below, 12 apart either way.
  auto* fields = new QWidget(card->content());
  auto* grid = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(520, {1, 1}), 12, 12, 12, fields);
  grid->setContentsMargins(0, 0, 0, 0);
  // Wraps a box and a new caption in one holder. The caption is written through the reference into
  // the member that retranslateFilterCard uses later, and the box, created without a parent, gets
  // its owner here.
  const auto labelled = [fields](QComboBox* box, QLabel*& caption) {
    auto* holder = new QWidget(fields);
    auto* inner = new QVBoxLayout(holder);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(4);
    caption = new QLabel(holder);
    setRole(caption, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 600});
    caption->setBuddy(box);
    inner->addWidget(caption);
    box->setParent(holder);
    inner->addWidget(box);
    return holder;
  };
  grid->addWidget(labelled(m_statusBox, m_statusCaption));
  grid->addWidget(labelled(m_typeBox, m_typeCaption));
  column->addWidget(fields);
  m_bodyLayout->addWidget(card);
  // This gap becomes layout item 1, which render resizes together with the card's visibility.
  m_bodyLayout->addSpacing(12);
  retranslateFilterCard();
}

// Replaces only the visible texts, so the item data and the selected rows stay. The text tables
// have to match the rows of buildFilterCard in number and order: three statuses and four types.
void SellerPromotionsScreen::retranslateFilterCard() {
  m_filterTitle->setText(text("Filters", "فلاتر"));
  m_statusCaption->setText(text("Status", "الحالة"));
  m_typeCaption->setText(text("Type", "النوع"));
  const char* statuses[][2] = {{"All", "الكل"}, {"Active", "نشط"}, {"Inactive", "غير نشط"}};
  for (int at = 0; at < 3; ++at) m_statusBox->setItemText(at, text(statuses[at][0], statuses[at][1]));
  const char* types[][2] = {{"All", "الكل"}, {"Discount", "خصم"}, {"Bundle", "باقة"}, {"Happy hour", "ساعة سعيدة"}};
  for (int at = 0; at < 4; ++at) m_typeBox->setItemText(at, text(types[at][0], types[at][1]));
}

// The first show starts the first load; showing the screen again later keeps what it has.
void SellerPromotionsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  m_started = true;
  runDetached(refresh());
}

void SellerPromotionsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The header is rebuilt only when the answer of arabic() flips. A switch between two locales
    // with the same answer keeps the frame and just refreshes the texts below.
    if (arabic() != m_frameArabic) buildPage();
    retranslateFilterCard();
    render();
  }
}

QCoro::Task<void> SellerPromotionsScreen::refresh() {
  // Numbers the loads so that the newest one wins. If load 1 answers after load 2 has started, 1
  // no longer equals the counter's 2, and its result is dropped.
  const std::uint64_t generation = ++m_generation;
  m_loading = true;
  m_failed = false;
  m_pageData.reset();  // the cards of the load it replaces are not kept
  render();
  // The screen may be destroyed during the request, so no member may be touched after the await
  // until this pointer has been checked.
  QPointer<SellerPromotionsScreen> guard(this);
  const int page = m_page;
  std::optional<PagedResponse<std::vector<SellerPromotionItem>>> loaded;
  // Without a client nothing is requested and the result stays empty, which ends as a failed load.
  if (m_deps.http) {
    try {
      SellerPortalRepository repository(*m_deps.http);
      QCoro::Task<PagedResponse<std::vector<SellerPromotionItem>>> request = repository.fetchPromotions(page);
      loaded = co_await std::move(request);
    } catch (...) {
      // Every exception becomes an empty result, so the failure panel shows and nothing is thrown
      // into the detached task.
      loaded.reset();
    }
  }
  if (!guard) co_return;
  // An outdated load must leave the fields alone, since they already describe the newer one, but
  // it still reports that it finished.
  if (generation == m_generation) {
    m_loading = false;
    m_failed = !loaded;
    m_pageData = std::move(loaded);
    render();
  }
  emit loadFinished();
}

// The page number changes before the answer arrives and is kept if the load fails, so Retry asks
// for the same page. There is no upper limit here; the pager offers Next only below the last page.
void SellerPromotionsScreen::setPage(int page) {
  if (page <= 0) return;
  m_page = page;
  runDetached(refresh());
}

void SellerPromotionsScreen::setStatusFilter(PromoStatusFilter filter) {
  m_statusFilter = filter;
  render();
}

void SellerPromotionsScreen::setTypeFilter(const QString& type) {
  // An empty type means no restriction, the same as "all".
  m_typeFilter = type.isEmpty() ? QStringLiteral("all") : type;
  render();
}

void SellerPromotionsScreen::showSnack(const QString& message) {
  showPlainSnackBar(this, message, std::chrono::seconds(3), time());
}

// The offer is taken by value because the coroutine outlives the click, and a reload during the
// wait can replace the page data it came from.
QCoro::Task<void> SellerPromotionsScreen::toggle(SellerPromotionItem promotion) {
  if (m_busy || !m_deps.http) co_return;
  QPointer<SellerPromotionsScreen> guard(this);
  const bool next = !promotion.active;
  const QString action = next ? text("Enable", "تفعيل") : text("Disable", "إيقاف");
  // An active offer named Summer gives: Disable "Summer"? The Arabic sentence has its own opening
  // words and its own question mark.
  const QString quoted = QLatin1Char('"') + promotion.name + QLatin1Char('"');
  const QString message = arabic() ? QStringLiteral("هل تريد ") + action + QLatin1Char(' ') + quoted + QStringLiteral("؟")
                                   : action + QLatin1Char(' ') + quoted + QLatin1Char('?');
  QCoro::Task<bool> asking = kivoConfirm(this, text("Offer status", "حالة العرض"), message, action);
  const bool confirmed = co_await std::move(asking);
  // The busy flag is not set while the question is open, so another change may have started
  // meanwhile. It is checked again here so that two changes do not overlap.
  if (!guard || !confirmed || m_busy) co_return;
  m_busy = true;
  // Draws the screen with its controls disabled before the request goes out.
  render();
  // The error is kept until after the guard check, because showing it needs the screen, which may
  // be gone whether the request succeeded or failed.
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<SellerPromotionItem> request = repository.updatePromotionActive(promotion.id, next);
    // The updated offer in the answer is not used; the reload below fetches the list again.
    co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Cleared before render or refresh runs, because the cards take their enabled state from it
  // while they are being built.
  m_busy = false;
  if (failure) {
    showSnack(formatSellerError(failure, arabic()));
    render();
  } else {
    showSnack(text("Updated.", "تم التحديث."));
    // The reload is not awaited, so this task ends before the new list is there. A caller that
    // needs the list waits for loadFinished.
    runDetached(refresh());
  }
}

// Follows the same steps as toggle: own copy, question, second busy check, request, guard check,
// then message. A failure keeps the loaded cards and enables them again; success reloads the
// current page number.
QCoro::Task<void> SellerPromotionsScreen::deletePromotion(SellerPromotionItem promotion) {
  if (m_busy || !m_deps.http) co_return;
  QPointer<SellerPromotionsScreen> guard(this);
  const QString quoted = QLatin1Char('"') + promotion.name + QLatin1Char('"');
  const QString message = arabic() ? QStringLiteral("هل تريد حذف ") + quoted + QStringLiteral("؟")
                                   : QStringLiteral("Delete ") + quoted + QLatin1Char('?');
  // One word serves as both the dialog's title and its confirm button.
  const QString word = text("Delete", "حذف");
  QCoro::Task<bool> asking = kivoConfirm(this, word, message, word);
  const bool confirmed = co_await std::move(asking);
  if (!guard || !confirmed || m_busy) co_return;
  m_busy = true;
  render();
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<void> request = repository.deletePromotion(promotion.id);
    co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  m_busy = false;
  if (failure) {
    showSnack(formatSellerError(failure, arabic()));
    render();
  } else {
    showSnack(text("Done", "تم"));
    runDetached(refresh());
  }
}

QCoro::Task<void> SellerPromotionsScreen::editPromotion(SellerPromotionItem promotion) {
  QCoro::Task<void> opening = openEditor(std::optional<SellerPromotionItem>(std::move(promotion)));
  co_await std::move(opening);
}

QCoro::Task<void> SellerPromotionsScreen::newPromotion() {
  QCoro::Task<void> opening = openEditor(std::nullopt);
  co_await std::move(opening);
}

// Without a navigator nothing opens and nothing reloads. Otherwise the task waits until the pushed
// page closes.
QCoro::Task<void> SellerPromotionsScreen::openEditor(std::optional<SellerPromotionItem> promotion) {
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  if (!navigator) co_return;
  QPointer<SellerPromotionsScreen> guard(this);
  // Editing and creating use the same path; the editor receives either a copy of the offer or an
  // empty value.
  std::any extra;
  if (promotion) extra = *promotion;
  QFuture<QVariant> closed = navigator->push(QStringLiteral("/seller/promotions/new"), std::move(extra));
  co_await closed;
  // Saved or not, the page loads again with its filters.
  if (guard) co_await guard->refresh();
}

// Brings the controls in line with the fields, removes the previous state view, cards and pager,
// and builds either one state view or the cards with a pager. It can be repeated at any time,
// since nothing from the last run is reused.
void SellerPromotionsScreen::render() {
  if (m_newButton) m_newButton->setEnabled(!m_busy);
  m_statusBox->setEnabled(!m_busy);
  m_typeBox->setEnabled(!m_busy);
  m_statusBox->setCurrentIndex(static_cast<int>(m_statusFilter));
  // findData gives -1 for a type that is not in the box, and that index would leave the box blank,
  // so it falls back to the first row.
  m_typeBox->setCurrentIndex(std::max(0, m_typeBox->findData(m_typeFilter)));
  for (QPointer<QWidget>* part : {&m_stateView, &m_cards, &m_pager}) {
    if (*part) {
      // render may run from a click on a button inside these parts, such as Retry, so they are
      // deleted later and not during their own signal. They are hidden at once because they stay
      // children of the container until then.
      m_bodyLayout->removeWidget(*part);
      (*part)->hide();
      (*part)->deleteLater();
      *part = nullptr;
    }
  }
  // Judged on the loaded page before filtering: the filter card stays when the filters pass
  // nothing, so the seller can loosen them.
  const bool content = !m_loading && !m_failed && m_pageData && !m_pageData->data.empty();
  m_filterCard->setVisible(content);
  // Item 1 is the gap under the filter card. It shrinks to 0 with the card hidden, and the layout
  // has to be invalidated because a spacer's size change is not noticed by itself.
  if (QLayoutItem* gap = m_bodyLayout->itemAt(1); gap && gap->spacerItem()) {
    gap->spacerItem()->changeSize(0, content ? 12 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_bodyLayout->invalidate();
  }
  if (m_loading) {
    auto* holder = new QWidget(m_container);
    holder->setObjectName(QStringLiteral("sellerPromotionsLoading"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 18, 0, 18);
    column->addWidget(new KivoSpinner(32, 3, KivoColor::primary(), holder), 0, Qt::AlignHCenter);
    m_stateView = holder;
  } else if (m_failed || !m_pageData) {
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = text("Could not load Offers.", "تعذر تحميل العروض.");
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("sellerPromotionsRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { runDetached(refresh()); });
    options.action = retry;
    auto* failed = new DashboardEmptyState(options, m_container);
    failed->setObjectName(QStringLiteral("sellerPromotionsFailed"));
    m_stateView = failed;
  } else if (m_pageData->data.empty()) {
    m_stateView = sellerSectionEmptyCard(text("No results.", "لا توجد نتائج."), text("Offers", "العروض"), 40, m_container);
  }
  if (m_stateView) {
    // Position 2 lies behind the filter card and its gap and before the stretch. A state view
    // stands alone, so the function ends here without cards or pager.
    m_bodyLayout->insertWidget(2, m_stateView);
    m_stateView->show();
    emit rebuilt();
    return;
  }

  const PagedResponse<std::vector<SellerPromotionItem>>& data = *m_pageData;
  const std::vector<SellerPromotionItem> passing = filteredPromotions(data.data, m_statusFilter, m_typeFilter);
  // The page has offers but none pass the filters. The pager is still added below, since a
  // neighbouring page may hold matches.
  if (passing.empty()) {
    m_cards = sellerSectionEmptyCard(text("No results.", "لا توجد نتائج."), text("Offers", "العروض"), 54, m_container);
  } else {
    auto* cards = new QWidget(m_container);
    cards->setObjectName(QStringLiteral("sellerPromotionsCards"));
    // One column below 980 of width, two from there on, 12 apart both ways.
    auto* grid = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(980, {1, 1}), 12, 12, 12, cards);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const SellerPromotionItem& promotion : passing) grid->addWidget(buildCard(promotion, cards));
    m_cards = cards;
  }
  m_bodyLayout->insertWidget(2, m_cards);
  m_cards->show();

  SellerPaginationOptions paging;
  paging.currentPage = int(data.pagination.currentPage);
  paging.pageCount = int(data.pagination.lastPage);
  QPointer<SellerPromotionsScreen> self(this);
  // The limits come from the server's answer, and a missing callback means there is no such step.
  // On page 1 of 3, onPrev stays empty and onNext loads page 2.
  if (data.pagination.currentPage >= 2) {
    paging.onPrev = [self] {
      if (self) self->setPage(self->m_page - 1);
    };
  }
  if (data.pagination.currentPage < data.pagination.lastPage) {
    paging.onNext = [self] {
      if (self) self->setPage(self->m_page + 1);
    };
  }
  m_pager = new SellerPaginationBar(std::move(paging), m_container);
  m_bodyLayout->insertWidget(3, m_pager);
  m_pager->show();
  emit rebuilt();
}

// Builds one offer's card from scratch with the language and busy state of this moment, so a
// change of either needs another render.
QWidget* SellerPromotionsScreen::buildCard(const SellerPromotionItem& promotion, QWidget* parent) {
  const bool ar = arabic();
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerPromotionCard"), column, 24);
  card->setProperty("promotionId", promotion.id);
  column->setSpacing(0);
  QWidget* content = card->content();
  // An address of nothing but spaces counts as no picture, and the card then starts with its
  // header instead of an empty frame.
  if (!promotion.imageUrl.trimmed().isEmpty()) {
    auto* image = new PromotionImageFrame(resolvePublicImageUrl(promotion.imageUrl, m_deps.apiBase), promotionImageLoading(), 18, content);
    column->addWidget(image);
    column->addSpacing(12);
  }
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  auto* name = new ClampedTextLabel(promotion.name, 1, content);
  name->setObjectName(QStringLiteral("sellerPromotionName"));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
  name->setAlignment(readingStart(name));
  header->addWidget(name, 1);
  header->addWidget(new PromotionStatusBadge(promotion.active, promotion.active ? text("Active", "نشط") : text("Inactive", "غير نشط"), content),
                    0, Qt::AlignVCenter);
  column->addLayout(header);

  column->addSpacing(10);
  // The gap goes before each line except the first, so the optional start and end lines leave no
  // stray space. Three lines get two gaps of 8, five lines get four.
  bool firstLine = true;
  const auto line = [&](const char* icon, const QString& value) {
    if (!firstLine) column->addSpacing(8);
    firstLine = false;
    column->addWidget(promotionMetricLine(QString::fromLatin1(icon), value, content));
  };
  line("badge", text("Code", "الكود") + QStringLiteral(": ") + promotion.id);
  line("category", text("Type", "النوع") + QStringLiteral(": ") + promotionTypeLabel(promotion.type, ar));
  line("percent", text("Value", "القيمة") + QStringLiteral(": ") + promotion.value);
  if (!promotion.starts.trimmed().isEmpty()) line("play_arrow", promotion.starts);
  if (!promotion.ends.trimmed().isEmpty()) line("stop", promotion.ends);

  column->addSpacing(12);
  auto* buttons = new QWidget(content);
  auto* flow = new KivoFlowLayout(buttons, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  auto* edit = new QPushButton(iconFor(QStringLiteral("edit"), 18, KivoColor::primaryText()), text("Edit", "تعديل"), buttons);
  edit->setObjectName(QStringLiteral("sellerPromotionEdit"));
  setRole(edit, KivoRole::outlinedButton);
  auto* remove = new QPushButton(text("Delete", "حذف"), buttons);
  remove->setObjectName(QStringLiteral("sellerPromotionDelete"));
  // The error colour marks Delete only while it can be pressed; during a running change it takes
  // the plain outline and a muted icon.
  if (m_busy) {
    remove->setIcon(iconFor(QStringLiteral("delete"), 18, KivoColor::mutedText()));
    setRole(remove, KivoRole::outlinedButton);
  } else {
    remove->setIcon(iconFor(QStringLiteral("delete"), 18, KivoColor::error()));
    setLook(remove, KivoLook{.role = KivoRole::outlinedButton, .ink = KivoColor::error()});
  }
  // The button names the step it will take, not the present state: an active offer shows pause and
  // "Disable".
  auto* onOff = new QPushButton(iconFor(promotion.active ? QStringLiteral("pause") : QStringLiteral("play_arrow"), 18, KivoColor::primaryText()),
                                promotion.active ? text("Disable", "إيقاف") : text("Enable", "تفعيل"), buttons);
  onOff->setObjectName(QStringLiteral("sellerPromotionToggle"));
  setRole(onOff, KivoRole::tonalButton);
  for (QPushButton* button : {edit, remove, onOff}) {
    button->setEnabled(!m_busy);
    flow->addWidget(button);
  }
  // The handlers hold their own copy of the offer, because the filtered list this card was built
  // from ends with render.
  QPointer<SellerPromotionsScreen> self(this);
  connect(edit, &QPushButton::clicked, this, [self, promotion] {
    if (self) runDetached(self->editPromotion(promotion));
  });
  connect(remove, &QPushButton::clicked, this, [self, promotion] {
    if (self) runDetached(self->deletePromotion(promotion));
  });
  connect(onOff, &QPushButton::clicked, this, [self, promotion] {
    if (self) runDetached(self->toggle(promotion));
  });
  column->addWidget(buttons);
  return card;
}

}  // namespace kivo
