/*
 * Shows a seller's products one server page at a time, with filters, a table or card view, and
 * actions on single products. refresh() reads the page number and the filters from the members,
 * stores the answer in m_pageData and calls render(), which builds the quick actions, the
 * catalogue and the pager anew; the filter panel is built once and kept, so typed text survives. A
 * load counter drops answers that a newer load has overtaken, and m_busyProductIds keeps a product
 * from being changed twice at once. Coroutines that touch the screen after a wait first check a
 * QPointer to it.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_catalogue_rules.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_cards.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorofuture.h>

#include <algorithm>

namespace kivo {

using namespace seller;

namespace {

// The filter fields: search, availability and category in one row 4 : 2 : 2 on a desktop window
// with a panel of at least 1180, the buttons under them at the end; otherwise the search over the
// two others (one above the other below 520 of window), then the buttons.
class ProductsFilterArrangement final : public QWidget {
public:
  ProductsFilterArrangement(QWidget* search, QWidget* availability, QWidget* category, QWidget* buttons, QWidget* parent)
      : QWidget(parent), m_grid(new QGridLayout(this)), m_search(search), m_availability(availability),
        m_category(category), m_buttons(buttons) {
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(12);
    for (QWidget* part : {search, availability, category, buttons}) part->setParent(this);
    // Gives the grid a first arrangement before any resize event. 900 is below 1180, so it is one
    // of the two stacked forms.
    arrange(900);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    arrange(event->size().width());
  }

private:
  void arrange(int width) {
    // Mode 0 is the single row, 1 the search over two fields, 2 everything in one column. The 1180
    // limit measures this panel but the 520 limit measures the whole window: a panel of 1179 in a
    // desktop window gets mode 1.
    const int mode = (isSellerDesktopViewport(this) && width >= 1180) ? 0 : window()->width() < 520 ? 2 : 1;
    // Most resize steps stay within one mode, and for them the grid is left alone.
    if (mode == m_mode) return;
    m_mode = mode;
    // removeWidget takes a part out of the grid without deleting it; the parts stay children of
    // this widget and are placed again below.
    for (QWidget* part : {m_search, m_availability, m_category, m_buttons}) m_grid->removeWidget(part);
    // Stretches outlive the widgets. Without the reset, columns 2 to 7 of the single row would go
    // on taking space in the narrower forms.
    for (int column = 0; column < 8; ++column) m_grid->setColumnStretch(column, 0);
    if (mode == 0) {
      m_grid->addWidget(m_search, 0, 0, 1, 4);
      m_grid->addWidget(m_availability, 0, 4, 1, 2);
      m_grid->addWidget(m_category, 0, 6, 1, 2);
      m_grid->addWidget(m_buttons, 1, 0, 1, 8, Qt::AlignTrailing);
      // Eight equal columns make the spans 4, 2 and 2. At a width of 1180 the seven gaps take 84
      // and each column gets 137, so the search is 584 wide and the other two 286 each, as far as
      // their minimum sizes allow.
      for (int column = 0; column < 8; ++column) m_grid->setColumnStretch(column, 1);
    } else if (mode == 1) {
      m_grid->addWidget(m_search, 0, 0, 1, 2);
      m_grid->addWidget(m_availability, 1, 0);
      m_grid->addWidget(m_category, 1, 1);
      m_grid->addWidget(m_buttons, 2, 0, 1, 2, Qt::AlignTrailing);
      m_grid->setColumnStretch(0, 1);
      m_grid->setColumnStretch(1, 1);
    } else {
      m_grid->addWidget(m_search, 0, 0);
      m_grid->addWidget(m_availability, 1, 0);
      m_grid->addWidget(m_category, 2, 0);
      m_grid->addWidget(m_buttons, 3, 0, Qt::AlignTrailing);
      m_grid->setColumnStretch(0, 1);
    }
  }

  QGridLayout* m_grid;
  QWidget* m_search;
  QWidget* m_availability;
  QWidget* m_category;
  QWidget* m_buttons;
  // Matches none of the modes, so the first arrange() does its work.
  int m_mode = -1;
};

// The catalogue's header row: on one line from 560 of width, else the title over the switch.
class ProductsHeaderRow final : public QWidget {
public:
  ProductsHeaderRow(QWidget* title, QWidget* viewSwitch, QWidget* parent)
      : QWidget(parent), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);
    title->setParent(this);
    m_layout->addWidget(title, 1);
    // The switch may be null; the row then holds the title alone.
    if (viewSwitch) {
      viewSwitch->setParent(this);
      m_layout->addWidget(viewSwitch, 0, Qt::AlignLeading);
    }
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The width of the row itself decides, not that of the window: 560 is still one line, 559 is
    // two.
    const QBoxLayout::Direction direction = event->size().width() >= 560 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_layout->direction() != direction) m_layout->setDirection(direction);
  }

private:
  QBoxLayout* m_layout;
};

// A caption over its field.
QWidget* productsLabelledField(const QString& caption, QWidget* field, QLabel*& captionLabel) {
  // Made without a parent. The caller must put the box into a widget that takes it over, as
  // ProductsFilterArrangement does.
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  // Handed back through the reference, so that the caller can name the label and find it again
  // when the language changes.
  captionLabel = new QLabel(caption, box);
  setRole(captionLabel, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 600});
  column->addWidget(captionLabel);
  field->setParent(box);
  column->addWidget(field);
  return box;
}

// The table's columns: ID, name, category, stock, price, availability, actions.
constexpr int kProductsTableColumnCount = 7;
// Positions in the cell lists that buildTable passes to addRow; a change in the order of its cells
// or headings must be made here too.
constexpr int kProductsNameColumn = 1;
constexpr int kProductsCategoryColumn = 2;
constexpr int kProductsNameLeast = 160;      // the name never has less
constexpr int kProductsCategoryLeast = 120;  // a longer category wraps onto its second line ...
constexpr int kProductsCategoryMost = 200;   // ... when it has less than its text, up to this width

// Keeps each column of the table as wide as its widest cell once the cells wear their look, the
// heading's included, so that a row's actions stand whole in the panel of a window of the
// program's first size; the table scrolls sideways only when even that does not fit.
class ProductsTableColumns final : public QObject {
public:
  // The table is the parent, so this object goes when the table goes, and with it the cell
  // pointers it keeps.
  ProductsTableColumns(QWidget* table, int fixedRoom) : QObject(table), m_table(table), m_fixedRoom(fixedRoom) {
    table->installEventFilter(this);
  }
  // The cells must come in column order, because their index in the list is their column. The
  // heading row is added in the same way.
  void addRow(const QList<QWidget*>& cells) { m_rows << cells; }

  // Measures all rows first and sets widths after, since a cell's width depends on the widest one
  // in its column. It may run again at any time: preferredWidth reads size hints and texts, not
  // the widths set by an earlier run.
  void fit() {
    int widths[kProductsTableColumnCount] = {};
    for (const QList<QWidget*>& cells : std::as_const(m_rows)) {
      for (int at = 0; at < int(cells.size()) && at < kProductsTableColumnCount; ++at) {
        widths[at] = std::max(widths[at], preferredWidth(cells[at], at));
      }
    }
    widths[kProductsNameColumn] = std::max(widths[kProductsNameColumn], kProductsNameLeast);
    // A widest category of 80 gives 120, one of 150 stays 150, and one of 260 becomes 200 and
    // wraps.
    widths[kProductsCategoryColumn] =
        std::clamp(widths[kProductsCategoryColumn], kProductsCategoryLeast, kProductsCategoryMost);
    // The margins and gaps plus the seven column widths are the least the table needs to show its
    // rows whole.
    int least = m_fixedRoom;
    for (const int width : widths) least += width;
    for (const QList<QWidget*>& cells : std::as_const(m_rows)) {
      for (int at = 0; at < int(cells.size()) && at < kProductsTableColumnCount; ++at) {
        if (at == kProductsNameColumn || at == kProductsCategoryColumn) {
          // Name and category get just a minimum, so that they can share the room left over. The
          // other columns are fixed, which keeps them aligned from row to row.
          cells[at]->setMinimumWidth(widths[at]);
        } else {
          cells[at]->setFixedWidth(widths[at]);
        }
      }
    }
    // Below this width the scroll area around the table starts to scroll sideways instead of
    // squeezing the cells.
    m_table->setMinimumWidth(least);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Shown, every cell has been polished and wears its font.
    if (watched == m_table && (event->type() == QEvent::Show || event->type() == QEvent::FontChange)) fit();
    // The event is just observed here and goes on to the table as usual.
    return QObject::eventFilter(watched, event);
  }

private:
  // The name asks for no width of its own; a wrapping category asks for its text on one line and
  // wraps when it gets less.
  static int preferredWidth(QWidget* cell, int column) {
    auto* label = qobject_cast<QLabel*>(cell);
    // Cells that do not wrap, and those that are no labels, such as the switch and the action
    // buttons, are measured by their size hint.
    if (!label || !label->wordWrap()) return cell->sizeHint().width();
    if (column == kProductsNameColumn) return 0;
    const QMargins margins = label->contentsMargins();
    // A text 150 wide in a label without margins asks for 151.
    return label->fontMetrics().horizontalAdvance(label->text()) + margins.left() + margins.right() + 2 * label->margin() + 1;
  }

  QWidget* m_table;
  int m_fixedRoom;  // the margins and the gaps
  QList<QList<QWidget*>> m_rows;
};

}  // namespace

// Builds the parts that live as long as the screen: the progress bar, the panel column and the
// filters. render() comes last because it works on all of them. No request is sent here; that
// waits for the first showEvent.
SellerProductsScreen::SellerProductsScreen(SellerProductsScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerProductsScreen"));
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  m_bodyLayout->setSpacing(12);
  m_progress = new QProgressBar(m_container);
  m_progress->setObjectName(QStringLiteral("sellerProductsProgress"));
  // An empty range makes the bar run without a percentage, as the length of a load is not known.
  m_progress->setRange(0, 0);
  m_progress->setTextVisible(false);
  m_progress->setFixedHeight(3);
  m_progress->hide();
  m_bodyLayout->addWidget(m_progress);
  m_panels = new QWidget(m_container);
  m_panels->setObjectName(QStringLiteral("sellerProductsPanels"));
  m_panelsLayout = new QVBoxLayout(m_panels);
  m_panelsLayout->setContentsMargins(0, 0, 0, 0);
  m_panelsLayout->setSpacing(14);
  m_bodyLayout->addWidget(m_panels);
  m_bodyLayout->addStretch(1);
  // Runs when the pause after the last keystroke is over. A search that falls due while the screen
  // is hidden is not sent.
  m_searchDebounce = time().createTimer(false, [this] {
    if (isVisible()) runDetached(applyFilters());
  });
  buildFilterPanel();
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  render();
}

SellerProductsScreen::~SellerProductsScreen() {
  // The timer's callback holds a plain pointer to the screen, so it must not fire any more.
  if (m_searchDebounce) m_searchDebounce->stop();
}

// The clock handed in through the deps, or the system's when there is none.
TimeSource& SellerProductsScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

bool SellerProductsScreen::arabic() const { return prefersArabic(this); }

QString SellerProductsScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// Builds the page frame with its title and header buttons around the existing container. It runs
// again when the language changes; the container with filters and catalogue is passed on to the
// new frame and keeps its state.
void SellerProductsScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Products", "المنتجات");
  options.path = QStringLiteral("/seller/products");
  options.maxWidth = 1160;
  QPointer<SellerProductsScreen> self(this);
  // The frame keeps this callback, so it holds a guarded pointer and does nothing once the screen
  // is gone.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  m_addProduct = new QPushButton(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimaryFill()), text("Add product", "إضافة منتج"));
  m_addProduct->setObjectName(QStringLiteral("sellerProductsAdd"));
  // The same condition as in render(), repeated because a rebuilt frame starts with a new button.
  m_addProduct->setEnabled(!m_savingBulkEdits && !m_bulkEditMode);
  connect(m_addProduct, &QPushButton::clicked, this, [this] { openRoute(QStringLiteral("/seller/products/new")); });
  options.actions = {m_addProduct};
  addToolHeaderButtons(options.actions);
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  // Remembered so that changeEvent can tell whether the frame's texts are in the wrong language.
  m_frameArabic = arabic();
}

// Runs once, from the constructor. Captions and button texts are left empty and are filled by
// retranslateFilterPanel(), which finds the widgets by the object names given here.
void SellerProductsScreen::buildFilterPanel() {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(m_panels, QStringLiteral("sellerProductsFilters"), column, 24);
  m_filterPanel = card;
  m_panelsLayout->addWidget(card);

  m_searchField = new QLineEdit;
  m_searchField->setObjectName(QStringLiteral("sellerProductsSearch"));
  m_searchField->setClearButtonEnabled(false);
  m_searchField->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  auto* run = m_searchField->addAction(iconFor(QStringLiteral("manage_search"), 18, KivoColor::primaryText()),
                                       QLineEdit::TrailingPosition);
  run->setObjectName(QStringLiteral("sellerProductsRunSearch"));
  connect(run, &QAction::triggered, this, [this] { handleSearchScannerAction(); });
  auto* clear = m_searchField->addAction(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()), QLineEdit::TrailingPosition);
  clear->setObjectName(QStringLiteral("sellerProductsClearSearch"));
  clear->setVisible(false);
  connect(clear, &QAction::triggered, this, [this] {
    // Stopped first, or a search still waiting would send a second request after this one.
    m_searchDebounce->stop();
    m_searchField->clear();
    runDetached(applyFilters());
    refocusSearchField();
  });
  // Follows changes from typing and from code alike, so the clear button also goes when
  // clearFilters() empties the field. Blanks alone do not bring it up.
  connect(m_searchField, &QLineEdit::textChanged, this, [clear](const QString& value) { clear->setVisible(!value.trimmed().isEmpty()); });
  // textEdited comes from the user's input and not from clear() or setText(), so emptying the
  // field in code does not start the pause timer.
  connect(m_searchField, &QLineEdit::textEdited, this, [this](const QString& value) { onSearchChanged(value); });
  connect(m_searchField, &QLineEdit::returnPressed, this, [this] {
    // Return searches at once and cancels the pause that the typing started.
    m_searchDebounce->stop();
    runDetached(applyFilters());
  });

  m_availability = new QComboBox;
  m_availability->setObjectName(QStringLiteral("sellerProductsAvailability"));
  // The entries carry the filter value as data and get their text later. Their order must match
  // the labels in retranslateFilterPanel().
  for (const char* value : {"all", "available", "unavailable", "missing_images"}) m_availability->addItem(QString(), QString::fromLatin1(value));
  // activated comes from the user's choice alone, so the setCurrentIndex() in
  // setAvailabilityFilter() does not call back into it.
  connect(m_availability, &QComboBox::activated, this,
          [this](int index) { setAvailabilityFilter(m_availability->itemData(index).toString()); });

  m_categoryField = new QLineEdit;
  m_categoryField->setObjectName(QStringLiteral("sellerProductsCategory"));
  // The category has no pause timer: typing in it sends nothing until Return, or until another
  // control starts a load.
  connect(m_categoryField, &QLineEdit::returnPressed, this, [this] {
    m_page = 1;
    runDetached(refresh());
  });

  auto* buttons = new QWidget;
  auto* buttonRow = new QHBoxLayout(buttons);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->setSpacing(8);
  auto* clearAll = new QPushButton(iconFor(QStringLiteral("clear_all"), 18, KivoColor::primaryText()), QString(), buttons);
  clearAll->setObjectName(QStringLiteral("sellerProductsClearFilters"));
  setRole(clearAll, KivoRole::outlinedButton);
  connect(clearAll, &QPushButton::clicked, this, [this] { clearFilters(); });
  auto* apply = new QPushButton(iconFor(QStringLiteral("filter_alt"), 18, KivoColor::onPrimaryFill()), QString(), buttons);
  apply->setObjectName(QStringLiteral("sellerProductsApplyFilters"));
  connect(apply, &QPushButton::clicked, this, [this] {
    m_searchDebounce->stop();
    runDetached(applyFilters());
  });
  buttonRow->addWidget(clearAll);
  buttonRow->addWidget(apply);

  QLabel* searchCaption = nullptr;
  QLabel* availabilityCaption = nullptr;
  QLabel* categoryCaption = nullptr;
  QWidget* search = productsLabelledField(QString(), m_searchField, searchCaption);
  QWidget* availability = productsLabelledField(QString(), m_availability, availabilityCaption);
  QWidget* category = productsLabelledField(QString(), m_categoryField, categoryCaption);
  searchCaption->setObjectName(QStringLiteral("sellerProductsSearchCaption"));
  availabilityCaption->setObjectName(QStringLiteral("sellerProductsAvailabilityCaption"));
  categoryCaption->setObjectName(QStringLiteral("sellerProductsCategoryCaption"));
  // The arrangement takes over the four parts, and the card's column takes over the arrangement.
  column->addWidget(new ProductsFilterArrangement(search, availability, category, buttons, card->content()));
  retranslateFilterPanel();
}

// Writes the panel's texts in the current language without rebuilding it, so the typed search and
// category and the chosen availability stay.
void SellerProductsScreen::retranslateFilterPanel() {
  const auto caption = [this](const char* name, const QString& value) {
    if (auto* label = m_filterPanel->findChild<QLabel*>(QString::fromLatin1(name))) label->setText(value);
  };
  caption("sellerProductsSearchCaption", text("Search", "بحث"));
  caption("sellerProductsAvailabilityCaption", text("Availability", "التوفر"));
  caption("sellerProductsCategoryCaption", text("Category", "التصنيف"));
  m_searchField->setPlaceholderText(text("Search by name, SKU, barcode, or scan", "ابحث بالاسم أو SKU أو الباركود، أو اعمل Scan"));
  for (QAction* action : m_searchField->actions()) {
    if (action->objectName() == QLatin1String("sellerProductsRunSearch")) action->setToolTip(text("Run search", "تنفيذ البحث"));
    if (action->objectName() == QLatin1String("sellerProductsClearSearch")) action->setToolTip(text("Clear", "مسح"));
  }
  const char* labels[][2] = {{"All", "الكل"}, {"Available", "متاح"}, {"Unavailable", "غير متاح"}, {"Without images", "بدون صور"}};
  // Labels and entries are paired by index, so the array needs a row for each entry of the combo
  // box.
  for (int at = 0; at < m_availability->count(); ++at) m_availability->setItemText(at, text(labels[at][0], labels[at][1]));
  // findData gives -1 for a value that is not in the list, and the first entry, "all", is then
  // shown.
  m_availability->setCurrentIndex(std::max(0, m_availability->findData(m_availabilityFilter)));
  if (auto* clearAll = m_filterPanel->findChild<QPushButton*>(QStringLiteral("sellerProductsClearFilters"))) {
    clearAll->setText(text("Clear", "مسح"));
  }
  if (auto* apply = m_filterPanel->findChild<QPushButton*>(QStringLiteral("sellerProductsApplyFilters"))) {
    apply->setText(text("Apply filters", "تطبيق الفلاتر"));
  }
}

void SellerProductsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The first show starts the first load. Later shows keep the list as it is and send nothing.
  if (m_started) return;
  m_started = true;
  runDetached(refresh());
  if (!m_suggestedCheckStarted) {
    m_suggestedCheckStarted = true;
    runDetached(loadSuggestedProductsEnabled());
  }
}

void SellerProductsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // Changing to another locale of the same language keeps the frame; the texts of the panel and
    // the catalogue are written again either way.
    if (arabic() != m_frameArabic) buildPage();
    retranslateFilterPanel();
    render();
  }
}

bool SellerProductsScreen::searchPending() const { return m_searchDebounce && m_searchDebounce->isActive(); }

std::vector<SellerProductItem> SellerProductsScreen::shownProducts() const {
  return m_pageData ? uniqueSellerProducts(m_pageData->data) : std::vector<SellerProductItem>();
}

// ---- Loads -----------------------------------------------------------------------------------

QCoro::Task<void> SellerProductsScreen::refresh() {
  if (!m_deps.http) co_return;
  // Numbers this load. If a second one starts while the first is under way, the counter stands at
  // 2, and the first finds its own 1 outdated when its answer comes.
  const std::uint64_t generation = ++m_loadGeneration;
  m_loadRunning = true;
  // Shows at once that a load is running: the thin bar over an existing page, or the spinner when
  // there is none yet.
  render();
  QPointer<SellerProductsScreen> guard(this);
  // The page and the filters are copied before the wait, so typing during the request does not
  // change what was asked for.
  const int page = m_page;
  const QString search = m_searchField->text();
  const QString availability = m_availabilityFilter;
  const QString category = m_categoryField->text();
  std::optional<PagedResponse<std::vector<SellerProductItem>>> loaded;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<PagedResponse<std::vector<SellerProductItem>>> request =
        repository.fetchProducts(page, kPerPage, search, availability, category);
    loaded = co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // An overtaken load leaves m_loadRunning up, since the newer one is still running and will lower
  // it. It still reports loadFinished, so a listener hears from it too.
  if (generation != m_loadGeneration) {
    emit loadFinished();
    co_return;
  }
  m_loadRunning = false;
  if (loaded) {
    m_pageData = std::move(loaded);
    // An old error goes with the first page that loads.
    m_failure.clear();
  } else if (!m_pageData) {
    // The error is kept just when there is no page to show. A failed reload leaves the products of
    // the last good page in place.
    m_failure = failure ? formatSellerError(failure, arabic()) : text("Could not load products.", "تعذر تحميل المنتجات.");
  }
  render();
  emit loadFinished();
}

QCoro::Task<void> SellerProductsScreen::applyFilters() {
  // A changed filter can leave fewer pages than the current number, so the search starts from the
  // first.
  m_page = 1;
  QCoro::Task<void> load = refresh();
  co_await std::move(load);
}

void SellerProductsScreen::setPage(int n) {
  // Guards the lower end alone; the pager callbacks are what keep the number within the last page.
  if (n <= 0) return;
  m_page = n;
  runDetached(refresh());
}

void SellerProductsScreen::onSearchChanged(const QString& value) {
  // Each keystroke starts the pause anew, so a run of them ends in one search. The length of the
  // pause depends on the text typed.
  m_searchDebounce->stop();
  m_searchDebounce->start(sellerProductSearchDelay(value));
}

void SellerProductsScreen::handleSearchScannerAction() { runDetached(applyFilters()); }

void SellerProductsScreen::refocusSearchField() {
  QPointer<SellerProductsScreen> self(this);
  // Waits for the current click to be finished, so that the focus is not taken back by the button
  // that was pressed. The screen may be hidden or gone by then, hence the checks.
  QTimer::singleShot(0, this, [self] {
    if (self && self->isVisible()) self->m_searchField->setFocus(Qt::OtherFocusReason);
  });
}

void SellerProductsScreen::setAvailabilityFilter(const QString& value) {
  // Stores the choice and shows it in the combo box without loading. The list follows with the
  // next load, for instance through the apply button.
  m_availabilityFilter = value.isEmpty() ? QStringLiteral("all") : value;
  m_availability->setCurrentIndex(std::max(0, m_availability->findData(m_availabilityFilter)));
}

void SellerProductsScreen::clearFilters() {
  // With the timer stopped and the fields emptied from code, the four changes below end in a
  // single request.
  m_searchDebounce->stop();
  m_searchField->clear();
  m_categoryField->clear();
  setAvailabilityFilter(QStringLiteral("all"));
  m_page = 1;
  runDetached(refresh());
  refocusSearchField();
}

void SellerProductsScreen::setViewMode(SellerProductsViewMode mode) {
  if (mode == m_viewMode) return;
  // Leaving the table would hide unsaved bulk edits, so the change is refused until they are saved
  // or cancelled. Without unsaved edits it goes through and ends the bulk mode.
  if (mode == SellerProductsViewMode::cards && m_bulkEditMode && m_bulkDrafts.hasDirty()) {
    showSnack(text("Save or cancel your bulk edits first.", "احفظ التعديلات أو ألغها أولاً."));
    return;
  }
  if (mode == SellerProductsViewMode::cards) {
    // Bulk edit ends with the table; its drafts stay as they are.
    m_bulkEditMode = false;
    m_bulkStatusText.clear();
  }
  m_viewMode = mode;
  // The loaded page is drawn again in the other form; no request is needed.
  render();
}

QCoro::Task<void> SellerProductsScreen::loadSuggestedProductsEnabled() {
  // The answer only adds the suggested products to the quick actions, so the list does not wait
  // for it and a failure shows no message.
  if (!m_deps.http) co_return;
  QPointer<SellerProductsScreen> guard(this);
  bool enabled = false;
  try {
    SellerProfileRepository repository(*m_deps.http);
    QCoro::Task<SellerMeProfilePayload> request = repository.fetchMeProfile();
    const SellerMeProfilePayload profile = co_await std::move(request);
    enabled = supportsSuggestedProductsActivity(profile.storeActivity);
  } catch (...) {
    co_return;  // the tile stays hidden
  }
  if (!guard) co_return;
  m_suggestedProductsEnabled = enabled;
  render();
}

QCoro::Task<void> SellerProductsScreen::openSuggestedProducts() {
  // Refuses by itself too, whatever state the quick actions were drawn in.
  if (!m_suggestedProductsEnabled) {
    showSnack(text("Suggested products are only available for pharmacy and grocery stores.",
                   "المنتجات المقترحة متاحة فقط للصيدليات والبقالة."));
    co_return;
  }
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  if (!navigator) co_return;
  QPointer<SellerProductsScreen> guard(this);
  QFuture<QVariant> closed = navigator->push(QStringLiteral("/seller/products/suggestions"));
  // Waits until the pushed screen is closed, which can take as long as the seller likes.
  const QVariant result = co_await closed;
  // Reloads just when the closed screen answered true. A missing result reads as false and leaves
  // the list alone.
  if (guard && result.toBool()) co_await guard->refresh();
}

// ---- Row actions -----------------------------------------------------------------------------

void SellerProductsScreen::updateCurrentItem(const QString& id, const SellerProductItem& product) {
  if (!m_pageData) return;
  // Works on a copy and stores it once the product is found. If the page has changed during a
  // request and no longer holds the id, nothing is altered. The caller has to call render().
  PagedResponse<std::vector<SellerProductItem>> next = *m_pageData;
  for (SellerProductItem& item : next.data) {
    if (item.id == id) {
      item = product;
      m_pageData = std::move(next);
      return;
    }
  }
}

// Shows the new value at once, then asks the server, then keeps the server's product or puts the
// old value back. For a product that is off, switching on shows on, and a failed request returns
// it to off. The product comes by value because the row it was taken from is redrawn during the
// wait.
QCoro::Task<void> SellerProductsScreen::toggleAvailability(SellerProductItem product, bool value) {
  const QString id = product.id;
  // One change per product at a time; other products can be switched meanwhile.
  if (m_busyProductIds.contains(id) || !m_deps.http) co_return;
  m_busyProductIds.insert(id);
  const bool previous = product.availableToday;
  if (m_pageData) updateCurrentItem(id, withAvailability(product, value));
  render();
  QPointer<SellerProductsScreen> guard(this);
  std::optional<SellerProductItem> saved;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<SellerProductItem> request = repository.setProductAvailability(id, value);
    saved = co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (saved) {
    if (!m_pageData) {
      // With no page to update, the whole list is loaded instead.
      runDetached(refresh());
    } else {
      // Takes the server's whole product and not just its availability, so other fields changed
      // there show as well.
      updateCurrentItem(id, *saved);
    }
    showSnack(text("Updated.", "تم التحديث."));
  } else {
    // Restores the product as it was when the switch was pressed.
    if (m_pageData) updateCurrentItem(id, withAvailability(product, previous));
    showSnack(formatSellerError(failure, arabic()));
  }
  // The mark goes before the redraw, because the row's buttons are enabled or disabled from it.
  m_busyProductIds.remove(id);
  render();
}

QCoro::Task<void> SellerProductsScreen::deleteProduct(SellerProductItem product) {
  const QString id = product.id;
  if (m_busyProductIds.contains(id) || !m_deps.http) co_return;
  QPointer<SellerProductsScreen> guard(this);
  const QString quoted = QLatin1Char('"') + product.name + QLatin1Char('"');
  const QString title = text("Delete product", "حذف المنتج");
  const QString message = arabic() ? QStringLiteral("حذف ") + quoted + QStringLiteral("؟") : QStringLiteral("Delete ") + quoted + QLatin1Char('?');
  const QString confirmLabel = text("Delete", "حذف");
  QCoro::Task<bool> asking = kivoConfirm(this, title, message, confirmLabel);
  const bool confirmed = co_await std::move(asking);
  // Both a refusal and a screen that was closed during the question end here, before the product
  // is marked busy.
  if (!confirmed || !guard) co_return;
  m_busyProductIds.insert(id);
  render();
  std::exception_ptr failure;
  // The request returns no value, so this flag tells success from failure after the catch.
  bool deleted = false;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<void> request = repository.deleteProduct(id);
    co_await std::move(request);
    deleted = true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (deleted) {
    showSnack(text("Product deleted.", "تم حذف المنتج."));
    // The row is not taken out by hand: the reload brings the page, the total and the page count
    // back in line with the server.
    runDetached(refresh());
  } else {
    showSnack(formatSellerError(failure, arabic()));
  }
  m_busyProductIds.remove(id);
  render();
}

void SellerProductsScreen::openRoute(const QString& location) {
  // Outside a navigator there is nowhere to go, and the call does nothing.
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(location);
}

void SellerProductsScreen::showSnack(const QString& message) {
  showPlainSnackBar(this, message, std::chrono::seconds(3), time());
}

// ---- View ------------------------------------------------------------------------------------

void SellerProductsScreen::render() {
  // Draws the screen from its members and may be called after any change to them. Without a page
  // it shows the spinner or the error in place of the panels; with one it replaces the three
  // changing panels. Both ways end by emitting rebuilt.
  const bool havePage = m_pageData.has_value();
  m_progress->setVisible(m_loadRunning && havePage);
  // Null as long as buildPage() has not run.
  if (m_addProduct) m_addProduct->setEnabled(!m_savingBulkEdits && !m_bulkEditMode);
  refreshToolButtons();
  if (m_stateView) {
    m_bodyLayout->removeWidget(m_stateView);
    m_stateView->hide();
    // Deleted later and not at once: the Retry button inside this view starts refresh(), which
    // calls render() while the button's click is still being handled.
    m_stateView->deleteLater();
  }
  if (!havePage) {
    m_panels->hide();
    // During a retry the old error text is still stored, so the running load is checked first and
    // the spinner shows instead.
    if (!m_loadRunning && !m_failure.isEmpty()) {
      DashboardEmptyState::Options options;
      options.title = text("Failed", "فشل");
      options.message = m_failure;
      auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
      retry->setObjectName(QStringLiteral("sellerProductsRetry"));
      connect(retry, &QPushButton::clicked, this, [this] { runDetached(refresh()); });
      options.action = retry;
      auto* failed = new DashboardEmptyState(options, m_container);
      failed->setObjectName(QStringLiteral("sellerProductsFailed"));
      m_stateView = failed;
    } else {
      auto* holder = new QWidget(m_container);
      holder->setObjectName(QStringLiteral("sellerProductsLoading"));
      auto* column = new QVBoxLayout(holder);
      column->setContentsMargins(0, 40, 0, 40);
      column->addWidget(new KivoSpinner(32, 3, KivoColor::primary(), holder), 0, Qt::AlignCenter);
      m_stateView = holder;
    }
    // Position 1 is right under the progress bar, above the hidden panels.
    m_bodyLayout->insertWidget(1, m_stateView);
    m_stateView->show();
    emit rebuilt();
    return;
  }

  // Replaces one panel at its place in the column. The old one is hidden at once, so the two do
  // not show together, and deleted later, since a click inside it may be what led here.
  const auto swap = [this](QPointer<QWidget>& current, QWidget* next, int position) {
    if (current) {
      m_panelsLayout->removeWidget(current);
      current->hide();
      current->deleteLater();
    }
    current = next;
    if (next) {
      m_panelsLayout->insertWidget(position, next);
      next->show();
    }
  };
  SellerProductsQuickActions actions;
  actions.newProduct = [this] { openRoute(QStringLiteral("/seller/products/new")); };
  // Set just after the profile check has found a store activity that supports it.
  if (m_suggestedProductsEnabled) actions.suggestedProducts = [this] { runDetached(openSuggestedProducts()); };
  actions.importing = m_importing;
  actions.exporting = m_exporting;
  fillToolActions(actions);
  // The three swaps must run in this order. At the first drawing the column holds the filters
  // alone: position 0 pushes them to 1, and the catalogue and pager then follow at 2 and 3.
  swap(m_quickActions, new SellerProductsActionsCard(std::move(actions), m_panels), 0);
  // The filters stay between the quick actions and the catalogue.
  swap(m_catalogue, buildCataloguePanel(m_panels), 2);
  SellerPaginationOptions paging;
  const ApiPagination& block = m_pageData->pagination;
  paging.currentPage = int(block.currentPage);
  paging.pageCount = int(block.lastPage);
  // The server's paging decides which arrows work. On page 1 of 5 there is only next, on page 3
  // both, on page 5 only previous, and a single page has neither.
  if (block.currentPage >= 2) paging.onPrev = [this] { setPage(m_page - 1); };
  if (block.currentPage < block.lastPage) paging.onNext = [this] { setPage(m_page + 1); };
  paging.onPageSelected = [this](int number) { setPage(number); };
  swap(m_pager, new SellerPaginationBar(std::move(paging), m_panels), 3);
  m_panels->show();
  emit rebuilt();
}

QWidget* SellerProductsScreen::buildCataloguePanel(QWidget* parent) {
  const std::vector<SellerProductItem> products = shownProducts();
  // Unsaved rows outlive redraws while their products stay on the page.
  m_bulkDrafts.sync(products, !m_bulkDrafts.hasDirty());
  // Stands in for the whole catalogue card, the view switch included. The filters above it stay,
  // so the search can be changed.
  if (products.empty()) {
    QWidget* empty = sellerSectionEmptyCard(text("No results.", "لا توجد نتائج."), text("Catalog", "الكتالوج"), 40, parent);
    empty->setObjectName(QStringLiteral("sellerProductsEmpty"));
    return empty;
  }
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerProductsCatalogue"), column, 24);
  QWidget* content = card->content();

  auto* titles = new QWidget;
  auto* titleRow = new QHBoxLayout(titles);
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setSpacing(10);
  auto* title = new QLabel(text("Catalog", "الكتالوج"), titles);
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 16});
  // The server's total over all pages, which can be larger than the number of rows drawn here.
  auto* total = new QLabel(text("Total", "الإجمالي") + QStringLiteral(": ") + QString::number(m_pageData->pagination.total), titles);
  total->setObjectName(QStringLiteral("sellerProductsTotal"));
  setRole(total, KivoRole::mutedText);
  titleRow->addWidget(title);
  titleRow->addWidget(total);
  titleRow->addStretch(1);

  auto* viewSwitch = new QWidget;
  auto* switchRow = new QHBoxLayout(viewSwitch);
  switchRow->setContentsMargins(0, 0, 0, 0);
  switchRow->setSpacing(0);
  const auto segment = [&](SellerProductsViewMode mode, const char* objectName, const char* icon, const QString& label) {
    const bool selected = m_viewMode == mode;
    auto* button = new QPushButton(
        iconFor(QString::fromLatin1(icon), 18, selected ? KivoColor::onPrimaryFill() : KivoColor::onSurface()), label, viewSwitch);
    button->setObjectName(QString::fromLatin1(objectName));
    setRole(button, KivoRole::tab);
    setSelected(button, selected);
    // The change waits until the click is finished, because setViewMode() redraws the panel that
    // holds this very button.
    connect(button, &QPushButton::clicked, this, [this, mode] { QTimer::singleShot(0, this, [this, mode] { setViewMode(mode); }); });
    switchRow->addWidget(button);
  };
  segment(SellerProductsViewMode::table, "sellerProductsViewTable", "table_rows", text("Table", "جدول"));
  segment(SellerProductsViewMode::cards, "sellerProductsViewCards", "grid_view", text("Cards", "كروت"));
  column->addWidget(new ProductsHeaderRow(titles, viewSwitch, content));

  // Bulk editing exists in the table view alone; the card view ignores the mode.
  if (m_viewMode == SellerProductsViewMode::table && m_bulkEditMode) {
    column->addWidget(buildBulkStatusLine(content));
    column->addWidget(buildBulkTable(products, content));
  } else if (m_viewMode == SellerProductsViewMode::table) {
    column->addWidget(buildTable(products, content));
  } else {
    column->addWidget(buildCards(products, content));
  }
  return card;
}

QWidget* SellerProductsScreen::buildTable(const std::vector<SellerProductItem>& products, QWidget* parent) {
  const bool ar = arabic();
  const bool desktop = isSellerDesktopViewport(this);
  const int margin = desktop ? 18 : 16;
  const int gap = desktop ? 24 : 18;

  // Has no parent until the scroll area takes it over at the end of the method.
  auto* table = new QWidget;
  table->setObjectName(sellerProductsTableName(m_pageData->pagination, m_searchField->text(), m_availabilityFilter,
                                               m_categoryField->text()));
  // The room that is not column width: on a desktop 2 * 18 + 6 * 24 = 180, otherwise 2 * 16 + 6 *
  // 18 = 140. It must match the margins and spacing that rowOf sets.
  auto* columns = new ProductsTableColumns(table, 2 * margin + gap * (kProductsTableColumnCount - 1));
  auto* rows = new QVBoxLayout(table);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  // One row of cells at the column widths; the name takes what is left.
  const auto rowOf = [&](QWidget* row, const QList<QWidget*>& cells) {
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(margin, 0, margin, 0);
    line->setSpacing(gap);
    for (int at = 0; at < cells.size(); ++at) {
      cells[at]->setParent(row);
      // What is left goes two parts to the name and one to the category.
      line->addWidget(cells[at], at == kProductsNameColumn ? 2 : at == kProductsCategoryColumn ? 1 : 0);
    }
    columns->addRow(cells);
  };
  const auto cellText = [](const QString& value, KivoRole role, int lines, bool leftToRight) {
    auto* label = new QLabel(value);
    label->setWordWrap(lines > 1);
    // Keeps a long text from making the row taller: with a line spacing of 20, two lines may take
    // 44.
    if (lines > 1) label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines + 4);
    if (leftToRight) {
      // Numbers keep their own direction inside a right-to-left row, yet still line up at the side
      // where the row begins.
      label->setText(isolateLeftToRight(value));
      label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    }
    setRole(label, role);
    return label;
  };

  auto* heading = new QFrame;
  heading->setObjectName(QStringLiteral("sellerProductsTableHeading"));
  heading->setFixedHeight(48);
  setRole(heading, KivoRole::softBox, std::nullopt, KivoShape{.radius = 12});
  QList<QWidget*> headings;
  // One heading for each column, in the order of the cells below. The last two stand over the
  // switch and the buttons.
  for (const auto& [english, arabicText] : std::initializer_list<std::pair<const char*, const char*>>{
           {"ID", "المعرف"}, {"Name", "الاسم"}, {"Category", "الفئة"}, {"Stock", "المخزون"}, {"Price", "السعر"},
           {"Availability", "التوفر"}, {"Actions", "إجراءات"}}) {
    auto* label = new QLabel(text(english, arabicText));
    setRole(label, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
    headings << label;
  }
  // The headings go through the same function as the products, so their widths count when the
  // columns are measured.
  rowOf(heading, headings);
  rows->addWidget(heading);

  const int page = m_page;
  for (int at = 0; at < int(products.size()); ++at) {
    const SellerProductItem& product = products[std::size_t(at)];
    const bool busy = m_busyProductIds.contains(product.id);
    auto* row = new QFrame;
    row->setObjectName(QStringLiteral("seller_product_row_") + product.id);
    row->setMinimumHeight(60);
    row->setMaximumHeight(86);
    QList<QWidget*> cells;
    // The ID column shows a number worked out from the page and the position on it, not the
    // product's own id, which goes into the row's object name and the routes.
    QLabel* number = cellText(QString::number(sellerProductRowNumber(page, at)), KivoRole::mutedText, 1, true);
    number->setObjectName(QStringLiteral("sellerProductRowNumber"));
    cells << number;
    QLabel* name = cellText(inReadingDirection(this, product.name), KivoRole::strongText, 2, false);
    name->setObjectName(QStringLiteral("sellerProductRowName"));
    cells << name;
    QLabel* categories = cellText(inReadingDirection(this, localizedSellerCategoryList(product.categories, ar)), KivoRole::bodyText, 2, false);
    categories->setObjectName(QStringLiteral("sellerProductRowCategory"));
    cells << categories;
    QLabel* stock = cellText(QString::number(product.stock), KivoRole::bodyText, 1, true);
    stock->setObjectName(QStringLiteral("sellerProductRowStock"));
    cells << stock;
    QLabel* price = cellText(sellerProductTablePrice(product.price), KivoRole::bodyText, 1, true);
    price->setObjectName(QStringLiteral("sellerProductRowPrice"));
    cells << price;

    auto* toggle = new QCheckBox;
    toggle->setObjectName(QStringLiteral("sellerProductRowAvailability"));
    setRole(toggle, KivoRole::switchToggle);
    // Set before the connection is made, so that filling in the stored value does not count as a
    // switch by the seller.
    toggle->setChecked(product.availableToday);
    toggle->setToolTip(text("Availability", "التوفر"));
    // Keeps a copy of the product, as the list it came from ends with this method.
    connect(toggle, &QCheckBox::toggled, this, [this, product](bool on) {
      // toggleAvailability() redraws the table and with it this switch, so it starts after the
      // switch has finished its own signal.
      QTimer::singleShot(0, this, [this, product, on] {
        // While the product is busy the switch changes nothing: it shows the page again.
        if (m_busyProductIds.contains(product.id)) {
          render();
          return;
        }
        runDetached(toggleAvailability(product, on));
      });
    });
    cells << toggle;

    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(2);
    const auto action = [&](const char* objectName, const char* icon, const QString& tip, bool enabled, const KivoColor& color) {
      auto* button = new QToolButton(actions);
      button->setObjectName(QString::fromLatin1(objectName));
      button->setIcon(iconFor(QString::fromLatin1(icon), 20, color));
      button->setToolTip(tip);
      button->setEnabled(enabled);
      actionRow->addWidget(button);
      return button;
    };
    const QString id = product.id;
    // Viewing stays possible while the product is busy; editing and deleting do not.
    connect(action("sellerProductRowView", "visibility", text("View", "عرض"), true, KivoColor::onSurface()), &QToolButton::clicked,
            this, [this, id] { openRoute(QStringLiteral("/seller/products/") + id); });
    connect(action("sellerProductRowEdit", "edit", text("Edit", "تعديل"), !busy, KivoColor::onSurface()), &QToolButton::clicked, this,
            [this, id] { openRoute(QStringLiteral("/seller/products/") + id + QStringLiteral("/edit")); });
    // A product with even one order cannot be deleted from here.
    connect(action("sellerProductRowDelete", "delete", text("Delete", "حذف"), !busy && product.orders < 1, KivoColor::error()),
            &QToolButton::clicked, this, [this, product] { runDetached(deleteProduct(product)); });
    actionRow->addStretch(1);
    cells << actions;
    rowOf(row, cells);
    rows->addWidget(row);
    // A line goes between rows and not after the last: three products get two lines.
    if (at + 1 < int(products.size())) {
      auto* line = new QFrame;
      line->setFixedHeight(1);
      setRole(line, KivoRole::divider);
      rows->addWidget(line);
    }
  }

  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("sellerProductsTableScroll"));
  // The table fills the panel when there is room, and the name and category take the extra. When
  // the panel is narrower than the table's minimum width, it scrolls sideways.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The area below is made as high as its table, so moving up and down is left to the page around
  // it.
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A first measure, so that the height below is taken with the columns in place. The table's Show
  // event repeats it when the cells wear their final font.
  columns->fit();
  scroll->setWidget(table);
  // Room for the sideways scroll bar is added whether or not it shows, so the bar does not cover
  // the last row.
  scroll->setFixedHeight(table->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height() + 2);
  return scroll;
}

QWidget* SellerProductsScreen::buildCards(const std::vector<SellerProductItem>& products, QWidget* parent) {
  QPointer<SellerProductsScreen> self(this);
  SellerAspectGrid::Options options;
  options.columnsFor = [](int width) { return sellerProductCardColumns(width); };
  options.aspect = [](int columns) { return sellerProductCardAspect(columns); };
  options.spacing = 12;
  options.count = int(products.size());
  // The grid calls this with its column count, after this method may have ended. The products are
  // therefore copied into it, and the screen is checked before use.
  options.build = [self, products](int columns, QWidget* owner) {
    QList<QWidget*> cards;
    if (!self) return cards;
    for (const SellerProductItem& product : products) {
      const bool busy = self->m_busyProductIds.contains(product.id);
      const QString id = product.id;
      SellerProductCardActions actions;
      actions.view = [self, id] {
        if (self) self->openRoute(QStringLiteral("/seller/products/") + id);
      };
      // A busy card gets the view action alone; the callbacks left out stay empty.
      if (!busy) {
        actions.edit = [self, id] {
          if (self) self->openRoute(QStringLiteral("/seller/products/") + id + QStringLiteral("/edit"));
        };
        actions.setAvailability = [self, product](bool on) {
          if (self) runDetached(self->toggleAvailability(product, on));
        };
        // The same rule as in the table: no deleting once there are orders.
        if (product.orders < 1) {
          actions.remove = [self, product] {
            if (self) runDetached(self->deleteProduct(product));
          };
        }
      }
      // The third argument tells the card whether it stands alone in its row.
      cards << new SellerProductCard(product, busy, columns == 1, std::move(actions), self->m_deps.apiBase, owner);
    }
    return cards;
  };
  auto* grid = new SellerAspectGrid(std::move(options), parent);
  grid->setObjectName(QStringLiteral("sellerProductsCards"));
  return grid;
}

}  // namespace kivo
