/*
 * Shows the seller's inventory alerts one page at a time, and lets a product be viewed, switched
 * available or unavailable, or restocked from its row. The screen draws from a few members
 * (loading and failed flags, the loaded page, the ids with a call under way), and render()
 * rebuilds the whole body from them after a change. The first show starts refresh(), which fetches
 * the current page; a successful toggle or restock starts it again. The coroutines hold a QPointer
 * to the screen and test it after waiting, because the screen can be destroyed meanwhile.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_inventory_alerts_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/path_segment.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_cards.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <limits>

namespace kivo {

using namespace seller;

// ---- Restocking ----------------------------------------------------------------------------------

std::optional<std::int64_t> restockedStock(std::int64_t stock, std::int64_t quantity) {
  // Gives the total after a delivery, or nullopt when it doesn't fit in 64 bits. For example, 7
  // and 5 give 12, while 9223372036854775807 and 1 give nullopt. The builtin reports the overflow
  // instead of performing a signed addition whose overflow would be undefined behaviour.
  std::int64_t sum = 0;
  if (__builtin_add_overflow(stock, quantity, &sum)) return std::nullopt;
  return sum;
}

// Returns the message to show for a typed quantity, or nullopt when it is acceptable. The tests
// run from empty, to not a number, to not positive, to too large for the stock, so the later ones
// can rely on a parsed, positive value.
std::optional<QString> restockQuantityError(const QString& text, std::int64_t stock, bool arabic) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return arabic ? QStringLiteral("مطلوب.") : QStringLiteral("Required.");
  bool whole = false;
  // A number beyond the 64-bit range fails here just as letters or "1.5" do: whole stays false and
  // the text counts as invalid.
  const qlonglong quantity = trimmed.toLongLong(&whole);
  const QString invalid = arabic ? QStringLiteral("رقم غير صالح.") : QStringLiteral("Invalid number.");
  if (!whole) return invalid;
  if (quantity <= 0) {
    return arabic ? QStringLiteral("يجب أن تكون الكمية أكبر من 0.") : QStringLiteral("Quantity must be greater than 0.");
  }
  // The quantity may be a valid number and still push the total over the limit, so the sum is
  // tried with the same function that restock() uses for the value it sends.
  if (!restockedStock(stock, quantity)) return invalid;
  return std::nullopt;
}

namespace {

// Results that the buttons of openActions() hand to done(), and that it compares once the dialog
// has closed. They must stay distinct; a result matching none of them leads to no action.
constexpr int kActionOpen = 10;
constexpr int kActionToggle = 11;
constexpr int kActionRestock = 12;

// The row's three buttons: side by side, 10 apart, from 520 of width; below it stacked at full
// width, 8 apart.
class InventoryRowButtons final : public QWidget {
public:
  InventoryRowButtons(const QList<QPushButton*>& buttons, QWidget* parent)
      : QWidget(parent), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    setObjectName(QStringLiteral("sellerInventoryRowButtons"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The buttons arrive built with another parent and are moved under this widget, which then
    // owns them.
    for (QPushButton* button : buttons) {
      button->setParent(this);
      m_layout->addWidget(button);
    }
    // The stretch must remain the last item, because arrange() looks for it at count() - 1.
    m_layout->addStretch(1);
    // Sets an arrangement before the first resize event; resizeEvent() corrects it once the real
    // width is known.
    arrange(width());
  }
  bool stacked() const { return m_layout->direction() == QBoxLayout::TopToBottom; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    arrange(event->size().width());
  }

private:
  // Switches between the two arrangements by width alone: 519 stacks the buttons with 8 between
  // them, 520 puts them in a row with 10. One layout is turned around rather than replaced, so the
  // buttons and their connections stay as they are.
  void arrange(int width) {
    const bool row = width >= 520;
    m_layout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_layout->setSpacing(row ? 10 : 8);
    // The stretch at the end keeps the row's buttons at their own width.
    if (QLayoutItem* stretch = m_layout->itemAt(m_layout->count() - 1); stretch && stretch->spacerItem()) {
      stretch->spacerItem()->changeSize(0, 0, row ? QSizePolicy::Expanding : QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    for (int at = 0; at < m_layout->count(); ++at) {
      // The trailing stretch is a layout item without a widget, so widget() is null for it and it
      // is passed over.
      if (QWidget* button = m_layout->itemAt(at)->widget()) {
        // Maximum keeps a button from growing past its size hint in a row; Expanding lets it fill
        // the width when stacked.
        button->setSizePolicy(row ? QSizePolicy::Maximum : QSizePolicy::Expanding, QSizePolicy::Fixed);
      }
    }
    // Changing a spacer that is already in a layout has no effect until the layout is invalidated.
    m_layout->invalidate();
  }
  QBoxLayout* m_layout;
};

// The "Actions" strip under the buttons: the three dots, the word, and a chevron towards the end
// of the reading direction; pressed by the mouse, Space or Enter.
class InventoryActionsStrip final : public QAbstractButton {
public:
  InventoryActionsStrip(const QString& label, bool rightToLeft, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("sellerInventoryRowActions"));
    // The base class holds this text but it isn't painted from there: paintEvent() draws just the
    // background, and the visible word is the label created below.
    setText(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    auto* dots = new KivoIconLabel(QStringLiteral("more_horiz"), 20, KivoColor::onSurface().at(0.72), this);
    auto* word = new QLabel(label, this);
    setRole(word, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
    auto* chevron = new KivoIconLabel(rightToLeft ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 20,
                                      KivoColor::onSurface().at(0.72), this);
    chevron->setObjectName(QStringLiteral("sellerInventoryRowActionsChevron"));
    // The icons and the word cover much of the strip. Without this attribute they would be the
    // targets of the mouse, and presses on them would depend on being passed up to the button.
    for (QWidget* part : {static_cast<QWidget*>(dots), static_cast<QWidget*>(word), static_cast<QWidget*>(chevron)}) {
      part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    row->addWidget(dots);
    row->addWidget(word);
    row->addStretch(1);
    row->addWidget(chevron);
  }
  QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {
    // At rest nothing is painted and the card shows through. Hover and focus give a faint fill,
    // and a press doubles its strength from 0.05 to 0.10.
    if (!underMouse() && !hasFocus() && !isDown()) return;
    const KivoTheme theme = themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(theme.scheme.onSurface, isDown() ? 0.10 : 0.05));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
  void enterEvent(QEnterEvent* event) override {
    QAbstractButton::enterEvent(event);
    // The fill depends on underMouse(), so entering and leaving both have to ask for a repaint.
    update();
  }
  void leaveEvent(QEvent* event) override {
    QAbstractButton::leaveEvent(event);
    update();
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Return and Enter click at once on the key press. Other keys, Space among them, go to the
    // base class, which handles the press and release itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      click();
      return;
    }
    QAbstractButton::keyPressEvent(event);
  }
};

QPushButton* inventoryButton(const QString& name, const QString& icon, const QString& label, bool filled, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(name);
  // A filled button gets no role and keeps the default push button look; the other kind is given
  // the outlined role, with an icon colour to match.
  if (filled) {
    button->setIcon(iconFor(icon, 18, KivoColor::onPrimaryFill()));
  } else {
    button->setIcon(iconFor(icon, 18, KivoColor::primaryText()));
    setRole(button, KivoRole::outlinedButton);
  }
  return button;
}

}  // namespace

// ---- The screen ----------------------------------------------------------------------------------

SellerInventoryAlertsScreen::SellerInventoryAlertsScreen(SellerInventoryAlertsScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerInventoryAlertsScreen"));
  // The order matters: the container is found through the body layout, buildPage() puts that
  // container in the frame, and render() fills the layout. No load starts here; that waits for the
  // first showEvent().
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  render();
}

SellerInventoryAlertsScreen::~SellerInventoryAlertsScreen() = default;

bool SellerInventoryAlertsScreen::arabic() const { return prefersArabic(this); }

QString SellerInventoryAlertsScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// Falls back to the system clock when the dependencies carry no time source, so callers get a
// usable reference either way.
TimeSource& SellerInventoryAlertsScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void SellerInventoryAlertsScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Inventory alerts", "تنبيهات المخزون");
  options.path = QStringLiteral("/seller/inventory-alerts");
  options.maxWidth = 1160;
  QPointer<SellerInventoryAlertsScreen> self(this);
  // The frame keeps this callback, so it holds a QPointer and does nothing once the screen is
  // gone.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  // Records the language the title was built in, which changeEvent() compares to decide whether
  // the frame must be built again.
  m_frameArabic = arabic();
}

void SellerInventoryAlertsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the screen reappears; the flag limits the automatic load to
  // the first one.
  if (m_started) return;
  m_started = true;
  runDetached(refresh());
}

void SellerInventoryAlertsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The frame is replaced just when the language flips between Arabic and another one. The body
    // is redrawn on every locale change, from the data already held, without a new request.
    if (arabic() != m_frameArabic) buildPage();
    render();
  }
}

// Loads the page in m_page and shows the spinner meanwhile. Calls may overlap, as when a page
// button is followed by the refresh key, so each takes a number and the newest one alone may store
// its result.
QCoro::Task<void> SellerInventoryAlertsScreen::refresh() {
  const std::uint64_t generation = ++m_generation;
  m_loading = true;
  m_failed = false;
  m_pageData.reset();  // the rows of the load it replaces are not kept
  render();
  QPointer<SellerInventoryAlertsScreen> guard(this);
  // Read before the wait, so the request belongs to the page that was current when this load
  // began.
  const int page = m_page;
  std::optional<PagedResponse<std::vector<SellerInventoryAlertItem>>> loaded;
  if (m_deps.http) {
    try {
      SellerPortalRepository repository(*m_deps.http);
      QCoro::Task<PagedResponse<std::vector<SellerInventoryAlertItem>>> request = repository.fetchInventoryAlerts(page, kPageSize);
      loaded = co_await std::move(request);
    } catch (...) {
      // An exception leaves loaded empty, as does having no HTTP client, and both end in the
      // failed state below.
      loaded.reset();
    }
  }
  // The screen may have been destroyed during the wait, so no member may be touched before this
  // test.
  if (!guard) co_return;
  // If load 4 is waiting when load 5 starts, m_generation is 5 when the answer to 4 arrives, and
  // that answer is dropped. Without the test a slow old page could overwrite a newer one and clear
  // its spinner too early.
  if (generation == m_generation) {
    m_loading = false;
    m_failed = !loaded;
    m_pageData = std::move(loaded);
    render();
  }
  // Sent for an overtaken load as well, so the signal tells that a request ended, not that the
  // newest rows are on screen.
  emit loadFinished();
}

// Ignores pages below 1 but sets no upper limit; the body offers the step forward just while the
// service reports a later page. m_page must be set first, because refresh() reads it.
void SellerInventoryAlertsScreen::setPage(int page) {
  if (page <= 0) return;
  m_page = page;
  runDetached(refresh());
}

void SellerInventoryAlertsScreen::openProduct(const QString& id) {
  // Not awaited: the list is not reloaded when the product screen closes.
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/seller/products/") + pathSegment(id));
}

void SellerInventoryAlertsScreen::showSnack(const QString& message) {
  showPlainSnackBar(this, message, std::chrono::seconds(3), time());
}

// Sends the opposite of the availability shown in the row. The item is taken by value because
// render() replaces the row it came from while this coroutine is still running.
QCoro::Task<void> SellerInventoryAlertsScreen::toggle(SellerInventoryAlertItem item) {
  const QString id = item.id;
  // One call per product at a time: a second press on a busy id is ignored, while other products
  // stay usable.
  if (m_busy.contains(id) || !m_deps.http) co_return;
  m_busy.insert(id);
  render();
  QPointer<SellerInventoryAlertsScreen> guard(this);
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    SellerProductFieldChanges changes;
    // Worked out from the row's copy, so a row showing "Available" sends false. No other field is
    // set on the changes here.
    changes.availableToday = !item.availableToday;
    QCoro::Task<SellerProductItem> request = repository.updateProductFields(id, changes);
    co_await std::move(request);
  } catch (...) {
    // The error is kept rather than shown here, since showing it uses the screen, and the guard
    // must be tested first.
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) {
    showSnack(formatSellerError(failure, arabic()));
  } else {
    showSnack(text("Updated.", "تم التحديث."));
    // Started without waiting, so the busy mark is lifted below while the new rows are still
    // loading.
    runDetached(refresh());
  }
  // Reached after success and failure alike; an id left in the set would keep its row's buttons
  // disabled.
  m_busy.remove(id);
  render();
}

// Asks for the received quantity, adds it to the row's stock and sends the total. The product
// isn't marked busy while the prompt is open, which is why the busy set is tested both before and
// after it.
QCoro::Task<void> SellerInventoryAlertsScreen::restock(SellerInventoryAlertItem item) {
  const QString id = item.id;
  if (m_busy.contains(id) || !m_deps.http) co_return;
  QPointer<SellerInventoryAlertsScreen> guard(this);
  KivoPromptOptions prompt;
  prompt.title = text("Mark restocked", "تعليم كمُعاد تزويده");
  prompt.hint = text("Enter received quantity (added to current stock).", "اكتب كمية التزويد (ستُضاف إلى المخزون الحالي).");
  prompt.label = text("New quantity", "الكمية الجديدة");
  prompt.confirmLabel = text("Restock", "إعادة تزويد");
  prompt.keyboardType = Qt::ImhDigitsOnly;
  prompt.inputFilter = &sellerDigitsOnly;
  const bool ar = arabic();
  const std::int64_t stock = item.stock;
  // Captures plain values instead of the screen, so the check doesn't depend on its lifetime. It
  // uses the same stock figure as the sum calculated after the prompt.
  prompt.validate = [stock, ar](const QString& value) { return restockQuantityError(value, stock, ar); };
  QCoro::Task<std::optional<QString>> asking = kivoPromptText(this, std::move(prompt));
  const std::optional<QString> entered = co_await std::move(asking);
  // No value means the prompt ended without an answer, which ends the restock without a message.
  if (!guard || !entered) co_return;
  bool whole = false;
  const std::int64_t quantity = entered->toLongLong(&whole);
  // Zero stands in for text that failed to parse, so the sum can be formed anyway; the next test
  // rejects that case through whole.
  const std::optional<std::int64_t> newStock = restockedStock(stock, whole ? quantity : 0);
  if (!whole || quantity <= 0 || !newStock) {
    showSnack(text("Invalid number.", "رقم غير صالح."));
    co_return;
  }
  // A call for the product may have started while the dialog was open.
  if (m_busy.contains(id)) co_return;
  m_busy.insert(id);
  render();
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    SellerProductFieldChanges changes;
    // The new total is sent, not the quantity received: with 7 in the row and 5 entered, this is
    // 12. The product is also made available, even if it was switched off before.
    changes.stock = *newStock;
    changes.availableToday = true;
    QCoro::Task<SellerProductItem> request = repository.updateProductFields(id, changes);
    co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) {
    showSnack(formatSellerError(failure, arabic()));
  } else {
    showSnack(text("Restocked.", "تمت إعادة التزويد."));
    runDetached(refresh());
  }
  m_busy.remove(id);
  render();
}

// Shows a product's figures with three choices and carries out the one picked after the dialog has
// closed. toggle() and restock() make their own busy test, so none is needed here.
QCoro::Task<void> SellerInventoryAlertsScreen::openActions(SellerInventoryAlertItem item) {
  QPointer<SellerInventoryAlertsScreen> guard(this);
  auto* dialog = new KivoDialog(this, {.maxWidth = 420, .minWidth = 300});
  dialog->setObjectName(QStringLiteral("sellerInventoryActionsDialog"));
  dialog->setTitle(item.name);
  const auto line = [dialog](const QString& value) {
    auto* label = new QLabel(value, dialog);
    label->setObjectName(QStringLiteral("sellerInventoryActionsLine"));
    dialog->body()->addWidget(label);
  };
  line(text("Stock", "المخزون") + QStringLiteral(": ") + QString::number(item.stock));
  line(text("Min", "الحد الأدنى") + QStringLiteral(": ") + QString::number(item.min));
  line(text("Active", "نشط") + QStringLiteral(": ") + (item.availableToday ? text("Yes", "نعم") : text("No", "لا")));
  const auto choice = [dialog](const QString& label, const char* name, int result, bool filled) {
    QPushButton* button = dialog->addButton(label, KivoDialog::Neutral, QString::fromLatin1(name));
    setRole(button, filled ? KivoRole::filledButton : KivoRole::textButton);
    // Closing with the button's own code is what lets the code after present() tell the choices
    // apart.
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(result); });
  };
  choice(text("View", "عرض"), "sellerInventoryActionsView", kActionOpen, false);
  choice(text("Toggle active", "تبديل التفعيل"), "sellerInventoryActionsToggle", kActionToggle, false);
  choice(text("Mark restocked", "تعليم كمُعاد تزويده"), "sellerInventoryActionsRestock", kActionRestock, true);
  const int result = co_await KivoDialog::present(dialog);
  // A choice is dropped if the screen was destroyed or is no longer visible when the dialog
  // closes, so no navigation, call or prompt starts from a hidden screen.
  if (!guard || !guard->isVisible()) co_return;
  if (result == kActionOpen) {
    openProduct(item.id);
  } else if (result == kActionToggle) {
    QCoro::Task<void> switching = toggle(item);
    co_await std::move(switching);
  } else if (result == kActionRestock) {
    QCoro::Task<void> restocking = restock(item);
    co_await std::move(restocking);
  }
}

// ---- Body ----------------------------------------------------------------------------------------

void SellerInventoryAlertsScreen::render() {
  // Swaps in a completely new body, so widgets from the old one must not be kept across a render.
  // What has to survive belongs in the screen's members. The signal follows once the new body is
  // in place.
  swapSellerScreenBody(m_bodyLayout, m_body, buildBody());
  emit rebuilt();
}

// Picks one of three views, in this order: spinner, failure with a retry button, or the rows with
// the page bar. Loading comes first because refresh() has cleared the page data by then, which
// would otherwise look like a failure.
QWidget* SellerInventoryAlertsScreen::buildBody() {
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("sellerInventoryAlertsBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (m_loading) {
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("sellerInventoryAlertsLoading"));
    column->addSpacing(18);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addSpacing(18);
    column->addStretch(1);
    return body;
  }
  // Testing m_pageData as well as the flag makes the dereference below valid.
  if (m_failed || !m_pageData) {
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = text("Could not load inventory alerts.", "تعذر تحميل تنبيهات المخزون.");
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("sellerInventoryAlertsRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { runDetached(refresh()); });
    options.action = retry;
    auto* failed = new DashboardEmptyState(options, body);
    failed->setObjectName(QStringLiteral("sellerInventoryAlertsFailed"));
    column->addWidget(failed);
    column->addStretch(1);
    return body;
  }
  const PagedResponse<std::vector<SellerInventoryAlertItem>>& data = *m_pageData;
  // An empty page replaces just the rows. The page bar is still added, so a seller on an empty
  // later page can step back.
  if (data.data.empty()) {
    column->addWidget(sellerSectionEmptyCard(text("No results.", "لا توجد نتائج."), text("Inventory alerts", "تنبيهات المخزون"), 40, body));
  } else {
    for (std::size_t at = 0; at < data.data.size(); ++at) {
      if (at > 0) column->addSpacing(10);
      column->addWidget(buildRow(data.data[at], body));
    }
  }
  // The bar steps from the screen's own page, not from the one the service answered.
  SellerPaginationOptions paging;
  paging.currentPage = data.pagination.currentPage;
  paging.pageCount = data.pagination.lastPage;
  QPointer<SellerInventoryAlertsScreen> self(this);
  // The service's answer decides which steps exist: page 2 of 3 gets both, page 1 of 1 gets
  // neither. The callbacks read m_page when pressed, not when the bar is built.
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
  column->addWidget(new SellerPaginationBar(std::move(paging), body));
  column->addStretch(1);
  return body;
}

// Builds one product's card. While a call for the product is running, the card shows a small
// spinner and its buttons and actions strip are disabled.
QWidget* SellerInventoryAlertsScreen::buildRow(const SellerInventoryAlertItem& item, QWidget* parent) {
  const bool busy = m_busy.contains(item.id);
  QVBoxLayout* column = nullptr;
  // sellerCard() fills in column through the reference, so the layout can be used just after this
  // call.
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerInventoryAlertRow"), column, 24);
  card->setProperty("productId", item.id);
  column->setSpacing(0);
  QWidget* content = card->content();

  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  auto* name = new ClampedTextLabel(item.name, 1, content);
  name->setObjectName(QStringLiteral("sellerInventoryRowName"));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  // The name is cut to one line, so the tooltip carries it in full.
  name->setToolTip(item.name);
  name->setAlignment(readingStart(name));
  header->addWidget(name, 1);
  header->addSpacing(10);
  header->addWidget(new SellerAvailabilityDot(item.availableToday, 10, content), 0, Qt::AlignVCenter);
  header->addSpacing(8);
  auto* availability = new QLabel(item.availableToday ? text("Available", "متاح") : text("Unavailable", "غير متاح"), content);
  availability->setObjectName(QStringLiteral("sellerInventoryRowAvailability"));
  setLook(availability, KivoLook{.role = KivoRole::bodyText, .ink = KivoColor::onSurface().at(0.72),
                                 .shape = {.weight = 700, .pixelSize = 12}});
  header->addWidget(availability);
  if (busy) {
    header->addSpacing(10);
    auto* spinner = new KivoSpinner(18, 2, KivoColor::primary(), content);
    spinner->setObjectName(QStringLiteral("sellerInventoryRowBusy"));
    header->addWidget(spinner, 0, Qt::AlignVCenter);
  }
  column->addLayout(header);

  column->addSpacing(10);
  auto* pills = new QWidget(content);
  pills->setObjectName(QStringLiteral("sellerInventoryRowPills"));
  auto* flow = new KivoFlowLayout(pills, 10);
  flow->setContentsMargins(0, 0, 0, 0);
  flow->addWidget(new SellerMetricPill(QStringLiteral("inventory_2"), text("Stock", "المخزون") + QStringLiteral(": ") + QString::number(item.stock), pills));
  flow->addWidget(new SellerMetricPill(QStringLiteral("warning_amber"), text("Min", "الحد الأدنى") + QStringLiteral(": ") + QString::number(item.min), pills));
  column->addWidget(pills);

  column->addSpacing(12);
  const QString id = item.id;
  QPointer<SellerInventoryAlertsScreen> self(this);
  QPushButton* view = inventoryButton(QStringLiteral("sellerInventoryRowView"), QStringLiteral("open_in_new"), text("View", "عرض"), false, content);
  QPushButton* toggleButton =
      inventoryButton(QStringLiteral("sellerInventoryRowToggle"), QStringLiteral("swap_horiz"), text("Toggle active", "تبديل التفعيل"), false, content);
  QPushButton* restockButton =
      inventoryButton(QStringLiteral("sellerInventoryRowRestock"), QStringLiteral("add_task"), text("Restock", "إعادة تزويد"), true, content);
  for (QPushButton* button : {view, toggleButton, restockButton}) button->setEnabled(!busy);
  connect(view, &QPushButton::clicked, this, [self, id] {
    if (self) self->openProduct(id);
  });
  // The handlers hold their own copy of the item. A reference into m_pageData would dangle once
  // refresh() resets it.
  connect(toggleButton, &QPushButton::clicked, this, [self, item] {
    if (self) runDetached(self->toggle(item));
  });
  connect(restockButton, &QPushButton::clicked, this, [self, item] {
    if (self) runDetached(self->restock(item));
  });
  column->addWidget(new InventoryRowButtons({view, toggleButton, restockButton}, content));

  column->addSpacing(8);
  // The chevron points left for Arabic even if the widget's layout direction isn't right to left,
  // and also for a right-to-left layout in another language.
  auto* strip = new InventoryActionsStrip(text("Actions", "إجراءات"), arabic() || layoutDirection() == Qt::RightToLeft, content);
  strip->setEnabled(!busy);
  connect(strip, &QAbstractButton::clicked, this, [self, item] {
    if (self) runDetached(self->openActions(item));
  });
  column->addWidget(strip);
  auto* divider = new QFrame(content);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider, KivoColor::divider().at(0.35));
  column->addWidget(divider);
  return card;
}

}  // namespace kivo
