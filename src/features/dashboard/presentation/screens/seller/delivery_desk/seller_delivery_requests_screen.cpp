/*
 * Builds the page where a seller asks for a delivery driver: a request panel, three tabs, a filter
 * card for the delivered tab and a paged list of request cards. State sits in the screen's
 * members, and the refresh and render methods redraw the widgets from it, so a change sets the
 * members first and redraws after. Calls to the service are coroutines that check on resuming that
 * the screen still exists. The list comes from reload(), which keeps just the newest answer, while
 * loadZones() supplies the areas and their fixed fees. An action on a request marks its id as
 * busy, redraws, waits, then unmarks it and loads or redraws the list again.
 */
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_delivery_requests_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/platform/date_time_picker.h"
#include "core/platform/url_launcher.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_receipt_printing.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_area_pricing_sheet.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/screens/seller/seller_status_pills.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kivo {

using namespace seller;

namespace seller {

// The word the service is asked with; the active tab maps to "current", not "active". The same
// word ends the tab buttons' object names, so a change here alters both the request and names such
// as "sellerDeliveryTab_current". A value outside the enum falls through the switch and is treated
// as the active tab.
QString deliveryRequestScope(DeliveryRequestTab tab) {
  switch (tab) {
    case DeliveryRequestTab::active: return QStringLiteral("current");
    case DeliveryRequestTab::delivered: return QStringLiteral("delivered");
    case DeliveryRequestTab::cancelled: return QStringLiteral("cancelled");
  }
  return QStringLiteral("current");
}

QString deliveryRequestTabLabel(DeliveryRequestTab tab, bool arabic) {
  switch (tab) {
    case DeliveryRequestTab::active: return arabic ? QStringLiteral("شغال") : QStringLiteral("Active");
    case DeliveryRequestTab::delivered: return arabic ? QStringLiteral("تم التوصيل") : QStringLiteral("Delivered");
    case DeliveryRequestTab::cancelled: return arabic ? QStringLiteral("اتلغى") : QStringLiteral("Cancelled");
  }
  return {};
}

// A display id that is blank after trimming falls back to the internal id: id 57 with display id "
// " gives "Order #57".
QString deliveryRequestTitle(const SellerOrder& request, bool arabic) {
  const QString display = request.displayId.trimmed();
  if (!display.isEmpty()) return display;
  return (arabic ? QStringLiteral("طلب رقم ") : QStringLiteral("Order #")) + request.id;
}

// One non-blank value among name, phone and user id is enough, so an order that carries just a
// phone number counts as taken. Its card then shows the driver box under a general name instead of
// the waiting notice.
bool deliveryRequestHasDriver(const SellerOrder& request) {
  return !request.driverName.value_or(QString()).trimmed().isEmpty() || !request.driverPhone.value_or(QString()).trimmed().isEmpty() ||
         !request.deliveryUserId.value_or(QString()).trimmed().isEmpty();
}

// The rule lists the codes that forbid cancelling, so a code outside these four, an unfamiliar one
// included, stays cancellable on the active tab. The card asks this to decide on drawing its
// button and cancelRequest() asks it again before acting; both need the same answer.
bool deliveryRequestCancellable(const SellerOrder& request, DeliveryRequestTab tab) {
  if (tab != DeliveryRequestTab::active) return false;
  const QString code = sellerOrderStatusCode(request.status);
  return code != QLatin1String("picked_up") && code != QLatin1String("out_for_delivery") && code != QLatin1String("delivered") &&
         code != QLatin1String("cancelled");
}

// The service gets dates with dashes and 24-hour times, such as 09:05, while the filter card
// writes its dates with slashes for reading. A part that is not set keeps the default of the
// period. The list and the printed statement both take their period from here, so one filter gives
// both the same limits.
DeliverySummaryPeriod deliveryRequestFilterTexts(const DeliveryRequestFilter& filter) {
  DeliverySummaryPeriod period;
  if (filter.fromDate) period.fromDate = filter.fromDate->toString(QStringLiteral("yyyy-MM-dd"));
  if (filter.toDate) period.toDate = filter.toDate->toString(QStringLiteral("yyyy-MM-dd"));
  if (filter.fromTime) period.fromTime = filter.fromTime->toString(QStringLiteral("HH:mm"));
  if (filter.toTime) period.toTime = filter.toTime->toString(QStringLiteral("HH:mm"));
  return period;
}

// Keeps "nothing usable" apart from a real 0 and leaves the choice to the caller: validateFields()
// reports a missing amount as an error, while the summary counts it as 0. Parsing follows the C
// locale, so "12.5" and "1e3" are read, but "1,200" is refused because of its group separator.
std::optional<double> readDeliveryNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = trimmed.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Whole fees lose their decimals and others get two: 30 gives "30" and 12.5 gives "12.50". The
// limit of 1e15 and the finite test come before the cast, because converting a double that does
// not fit into a qint64 is undefined.
QString deliveryFeeFieldText(double fee) {
  if (std::isfinite(fee) && fee == std::trunc(fee) && std::abs(fee) < 1e15) return QString::number(static_cast<qint64>(fee));
  return QString::number(fee, 'f', 2);
}

// Hands back the pending key as long as the draft is equal, so a send repeated after a failure
// carries the key of the first try. Just the last draft is remembered: if A fails, B is tried and
// A comes back, A gets a new key. submit() calls succeeded() once the service has accepted the
// request.
QString DeliveryRequestKeys::keyFor(const DeliveryRequestDraft& draft, const TimeSource& clock) {
  if (m_pending && m_pending->draft == draft) return m_pending->key;
  // Two keys are never the same, even within one tick of the clock.
  const qint64 micros = std::max(clock.nowMicros(), m_lastMicros + 1);
  // The stamp is stored so that the next key must be higher. With 5000 stored and a clock that
  // still says 5000, or was set back to 4000, the next key uses 5001.
  m_lastMicros = micros;
  m_pending = Pending{draft, QStringLiteral("seller-delivery-") + QString::number(micros)};
  return m_pending->key;
}

}  // namespace seller

namespace {

QLabel* requestsLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight = std::nullopt) {
  auto* label = new QLabel(text, parent);
  setRole(label, role, std::nullopt, KivoShape{.weight = weight});
  return label;
}

QLabel* requestsTinted(const QString& text, const KivoColor& tint, QWidget* parent, int weight = 700) {
  auto* label = new QLabel(text, parent);
  setRole(label, KivoRole::tintedText, tint, KivoShape{.weight = weight});
  return label;
}

// Green stands for what is settled: a known fee, a driver who accepted, money received. Amber
// stands for what is still awaited: a driver, or the driver's payment to the store.
const KivoColor kRequestsGreen = KivoColor::fixed(0x16A34A);
const KivoColor kRequestsAmber = KivoColor::fixed(0xD97706);

// A box that acts as one button: a press, Enter or Space runs its action.
class DeliveryTapFrame final : public QFrame {
public:
  // Strong focus lets both Tab and a click give the box the keyboard focus, without which
  // keyPressEvent() would not be reached for Enter or Space.
  DeliveryTapFrame(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
  }
  // Covers direct calls too, which Qt's own blocking of input to disabled widgets would not stop.
  // A box without an action does nothing.
  void tap() {
    if (isEnabled() && m_onTap) m_onTap();
  }

protected:
  // Acting on release inside the box lets the user slide off it to call the press off. The base
  // call comes after tap(), so an action must not delete this frame before it returns; the payment
  // box therefore queues its work with a zero timer.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
    QFrame::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Returning without the base call leaves the key event accepted. The base handler would ignore
    // it and pass it on to the parent widgets.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
      tap();
      return;
    }
    QFrame::keyPressEvent(event);
  }

private:
  std::function<void()> m_onTap;
};

// The four picker fields: one row from 650 of width, else the dates above the times.
class DeliveryPickerGrid final : public QWidget {
public:
  // No final width is known here, so the fields start in one row and the first resize folds them
  // if needed. Their order in the list decides their cells, as arrange() places them by index.
  DeliveryPickerGrid(QList<QWidget*> fields, QWidget* parent) : QWidget(parent), m_fields(std::move(fields)) {
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(10);
    for (QWidget* field : m_fields) field->setParent(this);
    arrange(true);
  }

protected:
  // The single row needs more than 650: at 651 the four fields share one line, at 650 they fold
  // into two.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    arrange(width() > 650);
  }

private:
  // Resizing sends many events, and the early return keeps the grid untouched until the width
  // crosses the limit. m_arranged is needed because m_oneRow starts as true, the same value the
  // constructor passes; without it the first call would return and place nothing.
  void arrange(bool oneRow) {
    if (m_arranged && m_oneRow == oneRow) return;
    m_arranged = true;
    m_oneRow = oneRow;
    for (QWidget* field : m_fields) m_grid->removeWidget(field);
    for (int at = 0; at < m_fields.size(); ++at) {
      if (oneRow) {
        m_grid->addWidget(m_fields[at], 0, at);
      } else {
        // Indexes 0 to 3 land on cells (0,0), (0,1), (1,0) and (1,1). With the order used by
        // buildFilterCard(), that puts From and To dates above From and To times.
        m_grid->addWidget(m_fields[at], at / 2, at % 2);
      }
    }
    // A grid keeps its columns after their widgets have left. In the folded form columns 2 and 3
    // are empty, so their stretch drops to 0 and the first two share the whole width.
    for (int column = 0; column < 4; ++column) m_grid->setColumnStretch(column, oneRow || column < 2 ? 1 : 0);
  }
  QList<QWidget*> m_fields;
  QGridLayout* m_grid;
  bool m_arranged = false;
  bool m_oneRow = true;
};

// The panel's fields: two side by side from 760 of width, each on its own line below that.
class DeliveryFieldsFlow final : public QWidget {
public:
  explicit DeliveryFieldsFlow(QWidget* parent) : QWidget(parent) { m_flow = new KivoFlowLayout(this, 12); }
  // The field goes into m_fields as well as into the layout, since resizeEvent() gives widths to
  // the fields in that list.
  void add(QWidget* field) {
    field->setParent(this);
    m_flow->addWidget(field);
    m_fields << field;
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const int width = this->width();
    // At 800 each field gets (800 - 12) / 2 = 394, and 394 + 12 + 394 fills the line. An odd 801
    // also gives 394, because the division rounds down and the pair cannot outgrow the line. The
    // 12 has to equal the spacing handed to the flow layout, or the second field could wrap.
    const int each = width < 760 ? width : (width - 12) / 2;
    // A very narrow or not yet sized widget would give zero or less, so the width is held at 1 or
    // more.
    for (QWidget* field : m_fields) field->setFixedWidth(std::max(1, each));
  }

private:
  KivoFlowLayout* m_flow;
  QList<QWidget*> m_fields;
};

// One field of the panel: its label, the edit with a leading icon and an optional suffix, the
// error line and the note line.
struct DeliveryPanelField {
  // Plain pointers that own nothing: the labels and the edit belong to the box through Qt's parent
  // chain, the icon to the edit, and the box to its parent. The struct can go out of scope once
  // buildPanel() has copied what it needs.
  QWidget* box = nullptr;
  QLineEdit* edit = nullptr;
  QLabel* error = nullptr;
  QLabel* note = nullptr;
  QAction* icon = nullptr;
};

// The name is the edit's object name and the stem for the box, error and note names, so
// "sellerDeliveryFee" also gives "sellerDeliveryFeeError". The error and note lines start empty
// and hidden and take no room until they are shown.
DeliveryPanelField deliveryPanelField(const QString& name, const QString& label, const QString& icon, const QString& suffix,
                                      QWidget* parent) {
  DeliveryPanelField field;
  field.box = new QWidget(parent);
  field.box->setObjectName(name + QStringLiteral("Box"));
  auto* column = new QVBoxLayout(field.box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(requestsLabel(label, KivoRole::mutedText, field.box, 700));
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  field.edit = new QLineEdit(field.box);
  field.edit->setObjectName(name);
  field.edit->setAccessibleName(label);
  field.icon = field.edit->addAction(iconFor(icon, 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  row->addWidget(field.edit, 1);
  if (!suffix.isEmpty()) row->addWidget(requestsLabel(suffix, KivoRole::mutedText, field.box, 700));
  column->addLayout(row);
  field.error = requestsLabel(QString(), KivoRole::errorText, field.box);
  field.error->setObjectName(name + QStringLiteral("Error"));
  field.error->setWordWrap(true);
  field.error->hide();
  column->addWidget(field.error);
  field.note = requestsLabel(QString(), KivoRole::mutedText, field.box);
  field.note->setObjectName(name + QStringLiteral("Note"));
  field.note->setWordWrap(true);
  field.note->hide();
  column->addWidget(field.note);
  return field;
}

// A small spinner at the start of `button`, where its icon stood; the label stays.
QWidget* deliveryButtonSpinner(QPushButton* button, const KivoColor& color) {
  // The spinner is placed by a layout set on the button itself, and a widget can hold just one
  // layout, so call this once per button. The send button gets its spinner once and toggles it;
  // the print button is made anew with its card.
  button->setIcon(QIcon());
  auto* inner = new QHBoxLayout(button);
  inner->setContentsMargins(10, 0, 10, 0);
  auto* spinner = new KivoSpinner(16, 2, color, button);
  spinner->setObjectName(button->objectName() + QStringLiteral("Spinner"));
  inner->addWidget(spinner, 0, Qt::AlignLeading | Qt::AlignVCenter);
  inner->addStretch(1);
  return spinner;
}

// Text and visibility change together, so passing no message also removes one left from an earlier
// check. A null label is ignored.
void showFieldError(QLabel* error, const std::optional<QString>& message) {
  if (!error) return;
  error->setText(message.value_or(QString()));
  error->setVisible(message.has_value());
}

}  // namespace

// The parts are added in the order they appear, and changeEvent() relies on the panel being at
// index 0. The refresh and render calls stand after the widgets and slots they write to. Nothing
// is requested from the service here; that is left to showEvent(), the refresh key and the timer.
SellerDeliveryRequestsScreen::SellerDeliveryRequestsScreen(SellerDeliveryRequestsScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerDeliveryRequestsScreen"));
  // Without an HTTP client there is no repository, and the methods that need the service test for
  // that and return early. It is a shared pointer so that a running coroutine can hold its own
  // reference.
  if (m_deps.http) m_repository = std::make_shared<SellerPortalRepository>(*m_deps.http);
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  m_bodyLayout->setSpacing(14);
  m_bodyLayout->addWidget(buildPanel(m_container));

  auto* tabs = new QWidget(m_container);
  tabs->setObjectName(QStringLiteral("sellerDeliveryTabs"));
  auto* tabRow = new QHBoxLayout(tabs);
  tabRow->setContentsMargins(0, 0, 0, 0);
  tabRow->setSpacing(0);
  // The buttons are stored in this order and refreshTabs() pairs them by index with its own array.
  // Change the two lists together, or a button gets the label and highlight of another tab.
  for (DeliveryRequestTab tab : {DeliveryRequestTab::active, DeliveryRequestTab::delivered, DeliveryRequestTab::cancelled}) {
    auto* button = new QPushButton(tabs);
    button->setObjectName(QStringLiteral("sellerDeliveryTab_") + deliveryRequestScope(tab));
    setRole(button, KivoRole::tab);
    connect(button, &QPushButton::clicked, this, [this, tab] { selectTab(tab); });
    tabRow->addWidget(button);
    m_tabButtons << button;
  }
  tabRow->addStretch(1);
  m_bodyLayout->addWidget(tabs);

  // The filter and the list each get a host with its own layout, which keeps their places in the
  // page while renderFilter() and renderList() swap what is inside.
  auto* filterHost = new QWidget(m_container);
  m_filterSlot = new QVBoxLayout(filterHost);
  m_filterSlot->setContentsMargins(0, 0, 0, 0);
  m_bodyLayout->addWidget(filterHost);
  auto* listHost = new QWidget(m_container);
  m_listSlot = new QVBoxLayout(listHost);
  m_listSlot->setContentsMargins(0, 0, 0, 0);
  m_bodyLayout->addWidget(listHost);
  m_bodyLayout->addStretch(1);

  buildPage();
  addSellerRefreshKey(this, [this] {
    runDetached(reload());
    runDetached(loadZones());
  });
  refreshTabs();
  refreshPanel();
  renderFilter();
  renderList();

  QPointer<SellerDeliveryRequestsScreen> self(this);
  // The timer fires on whichever tab is open, but the callback reloads just for the active one, so
  // reading delivered or cancelled pages is not interrupted. The guarded pointer covers a call
  // that arrives after the screen is gone.
  m_timer = time().createTimer(true, [self] {
    if (self && self->m_tab == DeliveryRequestTab::active) runDetached(self->reload());
  });
  m_timer->start(std::chrono::seconds(10));
}

SellerDeliveryRequestsScreen::~SellerDeliveryRequestsScreen() = default;

bool SellerDeliveryRequestsScreen::arabic() const { return prefersArabic(this); }

QString SellerDeliveryRequestsScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

TimeSource& SellerDeliveryRequestsScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void SellerDeliveryRequestsScreen::showSnack(const QString& message, std::chrono::milliseconds duration) {
  showPlainSnackBar(this, message, duration, time());
}

// Payment, cancelling and printing are tracked in separate sets, so one request can be printing
// while its payment is being changed. This answers for the three together.
bool SellerDeliveryRequestsScreen::busyWith(const QString& requestId) const {
  return m_paying.contains(requestId) || m_cancelling.contains(requestId) || m_printing.contains(requestId);
}

// The title and options are fixed when a frame is made, so a language change needs a new frame.
// The same container is handed over again, which keeps the panel, tabs and list. m_frameArabic
// records the language used, for changeEvent() to compare with.
void SellerDeliveryRequestsScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Request Driver", "طلب عامل توصيل");
  options.maxWidth = 1160;
  QPointer<SellerDeliveryRequestsScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    // A pull on the page finishes after the list and then the zones have loaded. The pointer is
    // tested again in between, since the screen can be destroyed while the list is awaited.
    co_await self->reload();
    if (self) co_await self->loadZones();
  };
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  m_frameArabic = arabic();
}

// Qt sends a show event each time the page comes back, and m_started limits the first loads to one
// run. The two are started side by side, so a slow zone load does not hold up the list.
void SellerDeliveryRequestsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  m_started = true;
  runDetached(reload());
  runDetached(loadZones());
}

// Most labels get their words when they are made, so a new language means building the panel
// again. The typed texts are read first because buildPanel() overwrites the field pointers. The
// chosen zone and the manual flag are members and need no saving.
void SellerDeliveryRequestsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && arabic() != m_frameArabic) {
    // The panel keeps what was typed; its texts follow the language.
    const QString amount = m_amountField ? m_amountField->text() : QString();
    const QString destination = m_destinationField ? m_destinationField->text() : QString();
    const QString fee = m_feeField ? m_feeField->text() : QString();
    const QString number = m_numberField ? m_numberField->text() : QString();
    if (m_panel) {
      m_bodyLayout->removeWidget(m_panel);
      // The old panel is hidden at once so that two panels do not show together, but it is deleted
      // from the event loop, after handlers that may still be running on its widgets have
      // returned.
      m_panel->hide();
      m_panel->deleteLater();
    }
    m_bodyLayout->insertWidget(0, buildPanel(m_container));
    // Setting the amount and the fee fires textChanged and so refreshPanel(). That works here
    // because buildPanel() has already pointed the members at the new widgets; moving these lines
    // above it would write into the old panel.
    m_amountField->setText(amount);
    m_destinationField->setText(destination);
    m_feeField->setText(fee);
    m_numberField->setText(number);
    buildPage();
    refreshTabs();
    refreshPanel();
    renderFilter();
    renderList();
  }
}

// ---- The new-request panel --------------------------------------------------------------------

QWidget* SellerDeliveryRequestsScreen::buildPanel(QWidget* parent) {
  QVBoxLayout* inner = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerDeliveryRequestPanel"), inner, 24);
  m_panel = card;
  inner->setSpacing(12);

  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  header->addWidget(new KivoIconLabel(QStringLiteral("local_shipping"), 22, KivoColor::primaryText(), card));
  auto* title = requestsLabel(text("New Delivery Driver Request", "طلب عامل توصيل لأوردر جديد"), KivoRole::strongText, card, 900);
  title->setObjectName(QStringLiteral("sellerDeliveryPanelTitle"));
  title->setWordWrap(true);
  header->addWidget(title, 1);
  m_pricingButton = new QPushButton(iconFor(QStringLiteral("table_chart"), 18, KivoColor::primaryText()),
                                    text("Area Pricing Table", "جدول أسعار المناطق"), card);
  m_pricingButton->setObjectName(QStringLiteral("sellerDeliveryAreaPricing"));
  setRole(m_pricingButton, KivoRole::outlinedButton);
  // The zero timer lets the click finish before the sheet opens. With the screen as its context
  // object, the queued call is dropped if the screen is destroyed first.
  connect(m_pricingButton, &QPushButton::clicked, this, [this] {
    QTimer::singleShot(0, this, [this] { runDetached(openAreaPricingSheet()); });
  });
  header->addWidget(m_pricingButton);
  m_pricingSpinner = new KivoSpinner(20, 2, KivoColor::primary(), card);
  m_pricingSpinner->setObjectName(QStringLiteral("sellerDeliveryZonesLoading"));
  header->addWidget(m_pricingSpinner);
  inner->addLayout(header);

  auto* fields = new DeliveryFieldsFlow(card);
  const QString pound = QStringLiteral("ج.م");
  DeliveryPanelField amount = deliveryPanelField(QStringLiteral("sellerDeliveryAmount"),
                                                 text("Order amount to collect", "قيمة الأوردر المطلوب تحصيله"),
                                                 QStringLiteral("payments"), pound, fields);
  m_amountField = amount.edit;
  m_amountError = amount.error;
  m_amountField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  fields->add(amount.box);

  m_zoneBox = new QWidget(fields);
  m_zoneBox->setObjectName(QStringLiteral("sellerDeliveryZoneBox"));
  auto* zoneColumn = new QVBoxLayout(m_zoneBox);
  zoneColumn->setContentsMargins(0, 0, 0, 0);
  zoneColumn->setSpacing(4);
  auto* zoneLabel = new QHBoxLayout;
  zoneLabel->setSpacing(6);
  zoneLabel->addWidget(new KivoIconLabel(QStringLiteral("map"), 16, KivoColor::mutedText(), m_zoneBox));
  zoneLabel->addWidget(requestsLabel(text("Select Area (Delivery Rate)", "اختر المنطقة (سعر التوصيل)"), KivoRole::mutedText, m_zoneBox, 700), 1);
  zoneColumn->addLayout(zoneLabel);
  m_zoneChoice = new QComboBox(m_zoneBox);
  m_zoneChoice->setObjectName(QStringLiteral("sellerDeliveryZoneChoice"));
  m_zoneChoice->setAccessibleName(text("Select Area (Delivery Rate)", "اختر المنطقة (سعر التوصيل)"));
  // activated fires on the user's choice and not on changes made in code, so filling the list
  // again selects nothing by itself. Row n is m_zones[n], and the one row after the zones means
  // manual entry: with three zones, index 3 clears the choice.
  connect(m_zoneChoice, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < int(m_zones.size())) {
      selectZone(m_zones[std::size_t(index)]);
    } else {
      selectZone(std::nullopt);
    }
  });
  zoneColumn->addWidget(m_zoneChoice);
  m_zoneNote = requestsTinted(QString(), kRequestsGreen, m_zoneBox);
  m_zoneNote->setObjectName(QStringLiteral("sellerDeliveryZoneNote"));
  m_zoneNote->setWordWrap(true);
  zoneColumn->addWidget(m_zoneNote);
  fields->add(m_zoneBox);

  DeliveryPanelField destination = deliveryPanelField(QStringLiteral("sellerDeliveryDestination"),
                                                      text("Destination / Area name", "رايح فين (اسم المنطقة أو المكان)"),
                                                      QStringLiteral("place"), QString(), fields);
  m_destinationField = destination.edit;
  m_destinationError = destination.error;
  m_destinationBox = destination.box;
  fields->add(destination.box);

  DeliveryPanelField fee = deliveryPanelField(QStringLiteral("sellerDeliveryFee"), text("Delivery fee", "سعر التوصيل"),
                                              QStringLiteral("local_shipping"), pound, fields);
  m_feeField = fee.edit;
  m_feeError = fee.error;
  m_feeNote = fee.note;
  // The fee's note is the one note line the panel shows. refreshPanel() switches its words between
  // the locked price and the hint about entering 0.
  m_feeNote->show();
  m_feeField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // The icon action has no member of its own, so it travels with the field as a property.
  // refreshPanel() reads it back under this name to swap the van for a lock; the two spellings
  // must match.
  m_feeField->setProperty("kivoFeeIcon", QVariant::fromValue<QObject*>(fee.icon));
  fields->add(fee.box);

  DeliveryPanelField number = deliveryPanelField(QStringLiteral("sellerDeliveryStoreNumber"),
                                                 text("Store order number", "رقم الأوردر من المحل"), QStringLiteral("sell"),
                                                 QString(), fields);
  m_numberField = number.edit;
  m_numberField->setPlaceholderText(arabic() ? QStringLiteral("مثال: 105 أو ") + latinRun(QStringLiteral("#42")) : QStringLiteral("e.g. 105 or #42"));
  fields->add(number.box);
  inner->addWidget(fields);

  m_summaryBox = new QFrame(card);
  m_summaryBox->setObjectName(QStringLiteral("sellerDeliverySummary"));
  setRole(m_summaryBox, KivoRole::tintedBox, std::nullopt, KivoShape{.radius = 14});
  auto* summary = new KivoFlowLayout(m_summaryBox, 14);
  summary->setContentsMargins(14, 10, 14, 10);
  m_summaryOrder = requestsLabel(QString(), KivoRole::strongText, m_summaryBox, 800);
  m_summaryOrder->setObjectName(QStringLiteral("sellerDeliverySummaryOrder"));
  m_summaryDelivery = requestsTinted(QString(), kRequestsGreen, m_summaryBox);
  m_summaryDelivery->setObjectName(QStringLiteral("sellerDeliverySummaryDelivery"));
  m_summaryTotal = requestsTinted(QString(), KivoColor::primary(), m_summaryBox, 900);
  m_summaryTotal->setObjectName(QStringLiteral("sellerDeliverySummaryTotal"));
  QFont totalFont = m_summaryTotal->font();
  totalFont.setPointSizeF(totalFont.pointSizeF() * 1.15);
  m_summaryTotal->setFont(totalFont);
  summary->addWidget(m_summaryOrder);
  summary->addWidget(m_summaryDelivery);
  summary->addWidget(m_summaryTotal);
  inner->addWidget(m_summaryBox);

  m_sendButton = new QPushButton(iconFor(QStringLiteral("send"), 18, KivoColor::onPrimaryFill()), text("Send request", "إرسال الطلب"), card);
  m_sendButton->setObjectName(QStringLiteral("sellerDeliverySend"));
  connect(m_sendButton, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(submit()); }); });
  // Made once and then shown or hidden by refreshPanel(). The helper also takes the button's icon
  // away, and refreshPanel() puts it back while nothing is being sent.
  m_sendSpinner = deliveryButtonSpinner(m_sendButton, KivoColor::onPrimaryFill());
  m_sendSpinner->hide();
  inner->addWidget(m_sendButton, 0, Qt::AlignLeading);

  // Enter reaches submit() without passing through the button, so disabling the button does not
  // stop a second send. The m_submitting test in submit() does.
  for (QLineEdit* edit : {m_amountField, m_destinationField, m_feeField, m_numberField}) {
    connect(edit, &QLineEdit::returnPressed, this, [this] { runDetached(submit()); });
  }
  // These two feed the summary line, so typing in them redraws it. The destination and store
  // number do not appear there and are read when sending.
  connect(m_amountField, &QLineEdit::textChanged, this, [this] { onFieldChanged(); });
  connect(m_feeField, &QLineEdit::textChanged, this, [this] { onFieldChanged(); });
  return card;
}

void SellerDeliveryRequestsScreen::onFieldChanged() { refreshPanel(); }

// Fills the choice from m_zones in the same order and puts the manual row last, an order the
// activated handler depends on. The selection is taken from m_chosenZone by id, so it survives a
// reload that moves the zone to another row.
void SellerDeliveryRequestsScreen::refreshZoneChoice() {
  if (!m_zoneChoice) return;
  const bool ar = arabic();
  const QSignalBlocker block(m_zoneChoice);
  m_zoneChoice->clear();
  int current = -1;
  for (std::size_t at = 0; at < m_zones.size(); ++at) {
    const SellerDeliveryZone& zone = m_zones[at];
    m_zoneChoice->addItem(zone.name + QStringLiteral("  •  ") + sellerMoneyRun(zone.fee, ar), zone.id);
    QFont bold = m_zoneChoice->font();
    bold.setBold(true);
    m_zoneChoice->setItemData(int(at), bold, Qt::FontRole);
    if (m_chosenZone && zone.id == m_chosenZone->id) current = int(at);
  }
  m_zoneChoice->addItem(text("Other area / Manual entry...", "منطقة أخرى / كتابة يدوية..."));
  m_zoneChoice->setItemData(m_zoneChoice->count() - 1, themeFor(this).scheme.primary, Qt::ForegroundRole);
  // With no zone chosen, or one that is not in the list, the manual row at the end is selected.
  m_zoneChoice->setCurrentIndex(current >= 0 ? current : m_zoneChoice->count() - 1);
}

// Derives the whole panel from the members and the typed texts, so call it after changing the
// zones, the chosen zone, the manual flag or the sending state. It writes to labels and never to
// the edits' texts; that is why it can run from their textChanged signal without looping.
void SellerDeliveryRequestsScreen::refreshPanel() {
  if (!m_panel) return;
  const bool ar = arabic();
  const bool haveZones = !m_zones.empty();
  const bool zoneChosen = m_chosenZone.has_value();
  m_pricingButton->setVisible(!m_zonesLoading);
  m_pricingSpinner->setVisible(m_zonesLoading);
  m_zoneBox->setVisible(haveZones);
  refreshZoneChoice();
  if (zoneChosen) {
    m_zoneNote->setText(text("Delivery fee auto-applied: ", "تم تحديد سعر التوصيل تلقائياً: ") +
                        sellerMoneyRun(m_chosenZone->fee, ar));
  }
  m_zoneNote->setVisible(zoneChosen);
  // Without zones the destination has to be typed, so the box stays. With zones it appears for
  // manual entry and hides once a zone is chosen. validateFields() tests the destination according
  // to this visibility, so a change here also changes what is checked.
  m_destinationBox->setVisible(!haveZones || (!zoneChosen && m_manual));
  m_feeField->setReadOnly(zoneChosen);
  if (auto* icon = qobject_cast<QAction*>(m_feeField->property("kivoFeeIcon").value<QObject*>())) {
    icon->setIcon(iconFor(zoneChosen ? QStringLiteral("lock") : QStringLiteral("local_shipping"), 18, KivoColor::mutedText()));
  }
  m_feeNote->setText(zoneChosen ? text("Fixed price from saved area pricing table (locked)",
                                       "السعر محدد وثابت من جدول المناطق المحفوظة (لا يمكن تعديله)")
                                : text("Enter 0 to let delivery driver determine fee", "اكتب 0 ليقوم عامل التوصيل بتحديد السعر"));
  // validateFields() leaves the fee's error alone while a zone is chosen, so an old message about
  // a typed fee has to be removed here.
  if (zoneChosen) showFieldError(m_feeError, std::nullopt);

  // Text that cannot be read counts as 0, which lets the summary follow a half-typed number
  // without showing an error. Errors are left to validateFields().
  const double amount = readDeliveryNumber(m_amountField->text()).value_or(0);
  const double fee = zoneChosen ? m_chosenZone->fee : readDeliveryNumber(m_feeField->text()).value_or(0);
  // A chosen zone counts as priced even at a fee of 0, because its price is fixed. Without a zone,
  // 0 or an empty fee means the driver sets it.
  const bool priced = zoneChosen || fee > 0;
  m_summaryBox->setVisible(amount > 0 || fee > 0 || zoneChosen);
  m_summaryOrder->setText(text("Order", "قيمة الأوردر") + QStringLiteral(": ") + sellerMoneyRun(amount, ar));
  QString delivery = QStringLiteral("+  ");
  if (zoneChosen) {
    delivery += text("Delivery (fixed)", "سعر التوصيل (ثابت)") + QStringLiteral(": ") + sellerMoneyRun(m_chosenZone->fee, ar);
  } else if (fee > 0) {
    delivery += text("Delivery", "سعر التوصيل") + QStringLiteral(": ") + sellerMoneyRun(fee, ar);
  } else {
    delivery += text("Delivery", "سعر التوصيل") + QStringLiteral(": ") + text("Set by driver", "يحدده المندوب");
  }
  m_summaryDelivery->setText(delivery);
  setTint(m_summaryDelivery, priced ? kRequestsGreen : KivoColor::primary());
  // For an amount of 200 and a fee of 30 the line reads as a total of 230. With the fee left open
  // no sum can be given, so it shows 200 plus the word for delivery.
  if (priced) {
    m_summaryTotal->setText(QStringLiteral("=  ") + text("Total to collect", "الإجمالي المطلوب تحصيله") + QStringLiteral(": ") +
                            sellerMoneyRun(amount + fee, ar));
  } else {
    m_summaryTotal->setText(QStringLiteral("=  ") + text("To collect", "المطلوب تحصيله") + QStringLiteral(": ") +
                            sellerMoneyRun(amount, ar) + QStringLiteral(" + ") + text("Delivery", "التوصيل"));
  }

  m_sendButton->setEnabled(!m_submitting);
  m_sendSpinner->setVisible(m_submitting);
  m_sendButton->setIcon(m_submitting ? QIcon() : iconFor(QStringLiteral("send"), 18, KivoColor::onPrimaryFill()));
  emit rebuilt();
}

// The members are set before the texts, because changing the fee text fires refreshPanel()
// straight away and it must see the new zone. The call at the end is still needed: moving between
// two zones that both cost 30 leaves the fee text as it was, and an unchanged text sends no
// signal.
void SellerDeliveryRequestsScreen::selectZone(std::optional<SellerDeliveryZone> zone) {
  if (zone) {
    m_chosenZone = std::move(zone);
    m_manual = false;
    m_destinationField->setText(m_chosenZone->name);
    m_feeField->setText(deliveryFeeFieldText(m_chosenZone->fee));
  } else {
    m_chosenZone.reset();
    m_manual = true;
    // Both fields are emptied so that the former zone's name and locked price do not stay behind
    // as if the seller had typed them.
    m_destinationField->clear();
    m_feeField->clear();
  }
  refreshPanel();
}

// Replaces the zones with the active ones the service returns and brings the current choice in
// line with them. The spinner takes the place of the pricing button from the first redraw until
// the answer is handled, and each way out after the wait has to clear m_zonesLoading while the
// screen lives.
QCoro::Task<void> SellerDeliveryRequestsScreen::loadZones() {
  // The local copy keeps the repository alive until the request ends, even if the screen and its
  // own reference are destroyed meanwhile. The other coroutines that call the service do the same.
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (!repository) co_return;
  m_zonesLoading = true;
  refreshPanel();
  QPointer<SellerDeliveryRequestsScreen> guard(this);
  std::optional<SellerDeliverySettingsPayload> loaded;
  try {
    SellerDeliverySettingsPayload read = co_await repository->fetchDeliverySettings();
    loaded = std::move(read);
  } catch (...) {
    // A failed zone load is silent: the panel keeps the zones it had.
  }
  // From here on members are used, and the screen may have been destroyed during the wait, so this
  // test has to come first.
  if (!guard) co_return;
  if (loaded) {
    m_zones.clear();
    for (SellerDeliveryZone& zone : loaded->zones) {
      // Zones that are switched off are dropped here, so the choice, the fee and the search below
      // never see them.
      if (zone.active) m_zones.push_back(std::move(zone));
    }
    if (m_chosenZone) {
      const auto same = std::find_if(m_zones.begin(), m_zones.end(), [this](const SellerDeliveryZone& zone) {
        return zone.id == m_chosenZone->id;
      });
      // Choosing the zone again carries a changed name or price into the fields: a fee raised from
      // 30 to 35 turns the locked field into "35". The loading flag is cleared first because
      // selectZone() redraws the panel.
      if (same != m_zones.end()) {
        const SellerDeliveryZone again = *same;
        m_zonesLoading = false;
        selectZone(again);
        co_return;
      }
      // The zone is gone (deleted or switched off): manual entry, keeping what the fields hold.
      m_chosenZone.reset();
      m_manual = true;
    }
  }
  m_zonesLoading = false;
  refreshPanel();
}

// The zones are loaded again whenever the sheet closes, whatever was done in it, so prices edited
// there reach the choice and a zone already chosen.
QCoro::Task<void> SellerDeliveryRequestsScreen::openAreaPricingSheet() {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (!repository) co_return;
  QPointer<SellerDeliveryRequestsScreen> guard(this);
  co_await SellerAreaPricingSheet::present(this, repository, arabic(), m_deps.time);
  if (!guard) co_return;
  co_await loadZones();
}

// Goes through the fields without stopping at the first mistake, so the seller sees the errors
// together. Each test first sets or clears its own message and then joins the result.
bool SellerDeliveryRequestsScreen::validateFields() {
  bool valid = true;
  const std::optional<double> amount = readDeliveryNumber(m_amountField->text());
  // An amount is required but may be 0: "0" passes, while an empty field, "-5" and "abc" are
  // refused.
  const bool amountOk = amount && *amount >= 0;
  showFieldError(m_amountError, amountOk ? std::nullopt : std::optional<QString>(text("Enter a valid amount", "اكتب قيمة صحيحة")));
  valid = valid && amountOk;
  // isVisibleTo() asks whether the box would show if the panel did. isVisible() would also be
  // false when the whole page is hidden, and the check would then be skipped for the wrong reason.
  if (m_destinationBox->isVisibleTo(m_panel)) {
    const bool zoneNamed = m_chosenZone && !m_chosenZone->name.isEmpty();
    const bool ok = zoneNamed || !m_destinationField->text().trimmed().isEmpty();
    showFieldError(m_destinationError, ok ? std::nullopt : std::optional<QString>(text("Enter destination", "اكتب المكان أو اختر منطقة")));
    valid = valid && ok;
  } else {
    showFieldError(m_destinationError, std::nullopt);
  }
  // A typed fee may be left empty, which submit() sends as 0. A zone's fee comes from its record,
  // so the field is not checked then.
  if (!m_chosenZone) {
    const QString typed = m_feeField->text().trimmed();
    const std::optional<double> fee = readDeliveryNumber(typed);
    const bool ok = typed.isEmpty() || (fee && *fee >= 0);
    showFieldError(m_feeError, ok ? std::nullopt : std::optional<QString>(text("Enter valid delivery fee or 0", "اكتب سعر توصيل صحيح أو 0")));
    valid = valid && ok;
  }
  return valid;
}

// Sends the panel as one request. Refusals at the top return before m_submitting is set and do not
// emit actionFinished(); after a send it is emitted on success and on failure alike, provided the
// screen still exists.
QCoro::Task<void> SellerDeliveryRequestsScreen::submit() {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_submitting || !repository) co_return;
  if (!validateFields()) co_return;
  m_submitting = true;
  refreshPanel();

  DeliveryRequestDraft draft;
  draft.amount = readDeliveryNumber(m_amountField->text()).value_or(0);
  if (m_chosenZone) {
    draft.fee = m_chosenZone->fee;
  } else {
    // The field has passed validation, so an empty text gives 0 here. The comparison also turns
    // "-0", which counts as not negative, into a plain 0.
    const double typed = readDeliveryNumber(m_feeField->text()).value_or(0);
    draft.fee = typed > 0 ? typed : 0;
  }
  const QString typedDestination = m_destinationField->text().trimmed();
  // Choosing a zone writes its name into the destination field, so the typed text normally holds
  // it already. The zone's own name is the fallback when the field is empty.
  draft.destination = !typedDestination.isEmpty() ? typedDestination : (m_chosenZone ? m_chosenZone->name : QString());
  if (m_chosenZone) draft.zoneId = m_chosenZone->id;
  draft.storeOrderNumber = m_numberField->text().trimmed();
  // The key depends on the complete draft, so it is taken after the last field is filled in. An
  // unchanged draft that failed before gets its earlier key again.
  const QString key = m_keys.keyFor(draft, time());

  QPointer<SellerDeliveryRequestsScreen> guard(this);
  std::exception_ptr failure;
  try {
    const std::optional<QString> zoneId = draft.zoneId;
    co_await repository->createDeliveryRequest(zoneId, draft.destination, key, draft.storeOrderNumber, draft.fee, draft.amount);
  } catch (...) {
    // The exception is kept and handled below, so the test for a destroyed screen and the reset of
    // m_submitting are written once for both outcomes.
    failure = std::current_exception();
  }
  if (!guard) co_return;
  m_submitting = false;
  if (!failure) {
    m_keys.succeeded();
    m_chosenZone.reset();
    m_manual = false;
    // Blocking the signals clears the four fields without a redraw after each one; the single
    // refreshPanel() below then works from the final state.
    for (QLineEdit* edit : {m_amountField, m_destinationField, m_feeField, m_numberField}) {
      const QSignalBlocker block(edit);
      edit->clear();
    }
    m_page = 1;
    refreshPanel();
    showSnack(text("Delivery request sent.", "تم إرسال طلب عامل التوصيل."));
    runDetached(reload());
  } else {
    // The fields and the zone are left as they were, so the seller can press send again. If
    // nothing is edited, that try carries the same key.
    refreshPanel();
    showSnack(formatSellerError(failure, arabic()));
  }
  emit actionFinished();
}

// ---- Tabs, filter and list ------------------------------------------------------------------

void SellerDeliveryRequestsScreen::refreshTabs() {
  const DeliveryRequestTab tabs[] = {DeliveryRequestTab::active, DeliveryRequestTab::delivered, DeliveryRequestTab::cancelled};
  for (int at = 0; at < m_tabButtons.size(); ++at) {
    m_tabButtons[at]->setText(deliveryRequestTabLabel(tabs[at], arabic()));
    setSelected(m_tabButtons[at], tabs[at] == m_tab);
  }
}

// A page number belongs to the tab it was reached on, so it goes back to 1. The filter stays in
// m_filter and applies again on return to the delivered tab. The tab buttons are restyled and not
// rebuilt, so this can run directly from their click.
void SellerDeliveryRequestsScreen::selectTab(DeliveryRequestTab tab) {
  if (tab == m_tab) return;
  m_tab = tab;
  m_page = 1;
  refreshTabs();
  renderFilter();
  runDetached(reload());
}

// Holds the lower bound only. The upper one is kept by the pagination bar, which gets a next
// action just while the current page is below the last.
void SellerDeliveryRequestsScreen::goToPage(int page) {
  m_page = std::max(1, page);
  runDetached(reload());
}

// The pickers, presets and clear buttons change the filter through here. The page returns to 1
// because page 4 of a wide period may not exist in a narrower one, and the card is built again
// because it reads the filter's values at build time.
void SellerDeliveryRequestsScreen::applyFilter(const DeliveryRequestFilter& filter) {
  m_filter = filter;
  m_page = 1;
  renderFilter();
  runDetached(reload());
}

// Shows the spinner, asks for the page of the open tab and draws the answer. It may be started
// again while an earlier load is still waiting, by the timer, a tab or a finished action; the load
// number sorts out which answer counts.
QCoro::Task<void> SellerDeliveryRequestsScreen::reload() {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  const int number = ++m_loadNumber;
  m_phase = Phase::loading;
  m_error.clear();
  renderList();
  if (!repository) co_return;
  const bool delivered = m_tab == DeliveryRequestTab::delivered;
  // The period is sent for the delivered tab alone. On the other tabs m_filter may still hold
  // values, and an empty period keeps them from narrowing a list whose filter card is not shown.
  const DeliverySummaryPeriod period = delivered ? deliveryRequestFilterTexts(m_filter) : DeliverySummaryPeriod();
  const QString scope = deliveryRequestScope(m_tab);
  QPointer<SellerDeliveryRequestsScreen> guard(this);
  std::optional<PagedResponse<std::vector<SellerOrder>>> loaded;
  std::exception_ptr failure;
  try {
    PagedResponse<std::vector<SellerOrder>> read = co_await repository->fetchDeliveryRequests(
        m_page, 30, scope, period.fromDate, period.toDate, period.fromTime, period.toTime, false);
    loaded = std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  // If load 5 is waiting when a tab change starts load 6, the late answer to 5 no longer matches
  // and is dropped, whether it succeeded or failed. Without this, orders of the former tab could
  // replace the new ones.
  if (!guard || number != m_loadNumber) co_return;
  if (loaded) {
    m_result = std::move(loaded);
    m_phase = Phase::loaded;
  } else {
    // The earlier result stays in m_result, but buildListBody() tests the phase first, so the
    // error is shown and not the old cards.
    m_phase = Phase::failed;
    m_error = formatSellerError(failure, arabic());
  }
  renderList();
}

// The other tabs get an empty widget, so the swap still has something to put in and the filter
// card leaves the page.
void SellerDeliveryRequestsScreen::renderFilter() {
  if (!m_filterSlot) return;
  QWidget* next = m_tab == DeliveryRequestTab::delivered ? buildFilterCard(m_container) : new QWidget(m_container);
  swapSellerScreenBody(m_filterSlot, m_filterBody, next);
}

// The list is built anew from the phase, the result and the busy sets; no card is updated in
// place. Buttons on the cards are therefore replaced during their own action, which is why those
// actions are queued and not run inside the click.
void SellerDeliveryRequestsScreen::renderList() {
  if (!m_listSlot) return;
  swapSellerScreenBody(m_listSlot, m_listBody, buildListBody(m_container));
  emit rebuilt();
}

// Reads m_filter and m_printingSummary once, while building. Code that changes either has to call
// renderFilter() for the card to follow.
QWidget* SellerDeliveryRequestsScreen::buildFilterCard(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerDeliveryFilter"), column, 20);
  column->setSpacing(12);
  const bool set = m_filter.isSet();

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new KivoIconLabel(QStringLiteral("filter_alt"), 20, KivoColor::primaryText(), card));
  auto* title = requestsLabel(text("Filter Delivered Orders", "فلترة وبحث في الأوردرات المُسلّمة"), KivoRole::strongText, card, 800);
  title->setWordWrap(true);
  header->addWidget(title, 1);
  if (set) {
    auto* clear = new QPushButton(text("Clear", "إعادة ضبط"), card);
    clear->setObjectName(QStringLiteral("sellerDeliveryFilterReset"));
    setRole(clear, KivoRole::textButton, KivoColor::error());
    connect(clear, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { clearFilter(); }); });
    header->addWidget(clear);
  }
  auto* print = new QPushButton(text("Print Summary Receipt", "طباعة إيصال مجمع"), card);
  print->setObjectName(QStringLiteral("sellerDeliveryPrintSummary"));
  setLook(print, {.role = KivoRole::filledButton, .tint = KivoColor::fixed(0xD4AF37), .ink = KivoColor::fixed(Qt::black)});
  QFont bold = print->font();
  bold.setBold(true);
  print->setFont(bold);
  print->setEnabled(!m_printingSummary);
  if (m_printingSummary) {
    deliveryButtonSpinner(print, KivoColor::fixed(Qt::white));
  } else {
    print->setIcon(iconFor(QStringLiteral("receipt_long"), 18, QColor(Qt::black)));
  }
  connect(print, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(printSummaryReceipt()); }); });
  header->addWidget(print);
  column->addLayout(header);

  // Makes one picker box: the box opens the picker, and a value adds a small button that clears
  // it. That button takes its own clicks, so clearing does not open the picker as well. The clear
  // action is queued because applyFilter() replaces the card that holds the button.
  const auto pickerField = [&](const char* key, const QString& icon, const QString& label, const QString& placeholder,
                               const std::optional<QString>& value, std::function<void()> clear, std::function<void()> open) {
    auto* field = new DeliveryTapFrame(std::move(open), card);
    field->setObjectName(QStringLiteral("sellerDeliveryPicker_") + QLatin1String(key));
    field->setAccessibleName(label);
    setRole(field, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(8);
    row->addWidget(new KivoIconLabel(icon, 18, KivoColor::primaryText(), field));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(requestsLabel(label, KivoRole::mutedText, field, 700));
    auto* shown = requestsLabel(value ? isolateLeftToRight(*value) : placeholder, value ? KivoRole::strongText : KivoRole::mutedText, field,
                                value ? 800 : 400);
    shown->setObjectName(QStringLiteral("sellerDeliveryPickerValue"));
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    if (value) {
      auto* close = new QToolButton(field);
      close->setObjectName(QStringLiteral("sellerDeliveryPickerClear"));
      close->setIcon(iconFor(QStringLiteral("close"), 16, KivoColor::mutedText()));
      close->setToolTip(text("Clear", "إعادة ضبط"));
      connect(close, &QToolButton::clicked, this, [this, clear] { QTimer::singleShot(0, this, clear); });
      row->addWidget(close);
    }
    return static_cast<QWidget*>(field);
  };
  // These forms are for reading on the card. What the service gets is written separately by
  // deliveryRequestFilterTexts().
  const auto dateText = [](const std::optional<QDate>& day) -> std::optional<QString> {
    if (!day) return std::nullopt;
    return day->toString(QStringLiteral("yyyy/MM/dd"));
  };
  const auto timeText = [](const std::optional<QTime>& at) -> std::optional<QString> {
    if (!at) return std::nullopt;
    return at->toString(QStringLiteral("HH:mm"));
  };
  QList<QWidget*> pickers;
  pickers << pickerField("fromDate", QStringLiteral("event"), text("From Date", "من يوم"), text("Start date", "تاريخ البداية"),
                         dateText(m_filter.fromDate),
                         [this] {
                           // Works on a copy with one part removed, so the other three limits
                           // stay. The remaining clear actions follow the same pattern.
                           DeliveryRequestFilter next = m_filter;
                           next.fromDate.reset();
                           applyFilter(next);
                         },
                         [this] { runDetached(pickFromDate()); });
  pickers << pickerField("toDate", QStringLiteral("event"), text("To Date", "إلى يوم"), text("End date", "تاريخ النهاية"),
                         dateText(m_filter.toDate),
                         [this] {
                           DeliveryRequestFilter next = m_filter;
                           next.toDate.reset();
                           applyFilter(next);
                         },
                         [this] { runDetached(pickToDate()); });
  pickers << pickerField("fromTime", QStringLiteral("schedule"), text("From Time", "من الساعة"), text("Start time", "وقت البداية"),
                         timeText(m_filter.fromTime),
                         [this] {
                           DeliveryRequestFilter next = m_filter;
                           next.fromTime.reset();
                           applyFilter(next);
                         },
                         [this] { runDetached(pickFromTime()); });
  pickers << pickerField("toTime", QStringLiteral("schedule"), text("To Time", "إلى الساعة"), text("End time", "وقت النهاية"),
                         timeText(m_filter.toTime),
                         [this] {
                           DeliveryRequestFilter next = m_filter;
                           next.toTime.reset();
                           applyFilter(next);
                         },
                         [this] { runDetached(pickToTime()); });
  column->addWidget(new DeliveryPickerGrid(pickers, card));

  auto* chips = new KivoFlowLayout(nullptr, 8);
  // Chip actions are queued for the same reason as the clear buttons: each ends in applyFilter(),
  // which replaces the card the chip sits on.
  const auto chip = [&](const char* key, const QString& label, std::function<void()> run) {
    auto* button = new QPushButton(label, card);
    button->setObjectName(QStringLiteral("sellerDeliveryChip_") + QLatin1String(key));
    setRole(button, KivoRole::chip);
    connect(button, &QPushButton::clicked, this, [this, run] { QTimer::singleShot(0, this, run); });
    chips->addWidget(button);
  };
  chip("all", text("All Orders", "كل الطلبات (بدون تاريخ)"), [this] { clearFilter(); });
  chip("today", text("Today", "اليوم"), [this] { setPresetToday(); });
  chip("yesterday", text("Yesterday", "أمس"), [this] { setPresetYesterday(); });
  if (set) chip("clear", text("Clear Filter", "مسح الفلتر"), [this] { clearFilter(); });
  column->addLayout(chips);
  return card;
}

QCoro::Task<void> SellerDeliveryRequestsScreen::pickFromDate() {
  const QDate today = time().now().toLocalTime().date();
  QPointer<SellerDeliveryRequestsScreen> guard(this);
  const std::optional<QDate> day = co_await pickDate(this, QDate(2023, 1, 1), QDate(2035, 1, 1), m_filter.fromDate.value_or(today));
  if (!guard || !day) co_return;
  // The filter is copied after the wait, so a change made while the picker was open is kept and
  // not overwritten by an older copy.
  DeliveryRequestFilter next = m_filter;
  next.fromDate = *day;
  // Keeps the period from running backwards: with To on the 5th, choosing the 10th as From moves
  // To to the 10th and gives a period of one day.
  if (next.toDate && *next.toDate < *day) next.toDate = *day;
  applyFilter(next);
}

QCoro::Task<void> SellerDeliveryRequestsScreen::pickToDate() {
  const QDate today = time().now().toLocalTime().date();
  // The From day is the earliest day offered, which is this method's half of the rule that To does
  // not precede From; pickFromDate() holds the other half.
  const QDate first = m_filter.fromDate.value_or(QDate(2023, 1, 1));
  const QDate initial = m_filter.toDate.value_or(m_filter.fromDate.value_or(today));
  QPointer<SellerDeliveryRequestsScreen> guard(this);
  const std::optional<QDate> day = co_await pickDate(this, first, QDate(2035, 1, 1), initial);
  if (!guard || !day) co_return;
  DeliveryRequestFilter next = m_filter;
  next.toDate = *day;
  applyFilter(next);
}

QCoro::Task<void> SellerDeliveryRequestsScreen::pickFromTime() {
  // Midnight is just where the picker opens. Until the seller confirms a time the filter stays
  // without one, and closing the picker changes nothing.
  const QTime initial = m_filter.fromTime.value_or(QTime(0, 0));
  QPointer<SellerDeliveryRequestsScreen> guard(this);
  const std::optional<QTime> at = co_await pickTime(this, initial.hour(), initial.minute());
  if (!guard || !at) co_return;
  DeliveryRequestFilter next = m_filter;
  next.fromTime = *at;
  applyFilter(next);
}

QCoro::Task<void> SellerDeliveryRequestsScreen::pickToTime() {
  // Opens on the last minute of the day, the natural end of a period, but like the start time it
  // is not stored unless confirmed.
  const QTime initial = m_filter.toTime.value_or(QTime(23, 59));
  QPointer<SellerDeliveryRequestsScreen> guard(this);
  const std::optional<QTime> at = co_await pickTime(this, initial.hour(), initial.minute());
  if (!guard || !at) co_return;
  DeliveryRequestFilter next = m_filter;
  next.toTime = *at;
  applyFilter(next);
}

void SellerDeliveryRequestsScreen::setPresetToday() {
  // The day is taken in local time, so shortly after local midnight it is already the new day even
  // if UTC is still on the old one. Both ends get the same day, and any times set before are
  // dropped.
  const QDate today = time().now().toLocalTime().date();
  applyFilter(DeliveryRequestFilter{today, today, std::nullopt, std::nullopt});
}

void SellerDeliveryRequestsScreen::setPresetYesterday() {
  // addDays() handles month and year borders, so the first of a month goes back to the last day of
  // the one before.
  const QDate yesterday = time().now().toLocalTime().date().addDays(-1);
  applyFilter(DeliveryRequestFilter{yesterday, yesterday, std::nullopt, std::nullopt});
}

void SellerDeliveryRequestsScreen::clearFilter() { applyFilter(DeliveryRequestFilter{}); }

// The order of the tests matters. A result from an earlier load can still be present while a new
// one is running or has failed, so the phase is looked at before the data, and the data is not
// read until m_result is known to exist.
QWidget* SellerDeliveryRequestsScreen::buildListBody(QWidget* parent) {
  auto* body = new QWidget(parent);
  body->setObjectName(QStringLiteral("sellerDeliveryList"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (m_phase == Phase::loading) {
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("sellerDeliveryLoading"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
    return body;
  }
  if (m_phase == Phase::failed || !m_result) {
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = m_phase == Phase::failed ? m_error : text("No results.", "لا توجد نتائج.");
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("sellerDeliveryRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(reload()); }); });
    options.action = retry;
    auto* state = new DashboardEmptyState(options, body);
    state->setObjectName(QStringLiteral("sellerDeliveryFailed"));
    column->addWidget(state);
    return body;
  }
  if (m_result->data.empty()) {
    auto* empty = sellerSectionEmptyMessage(text("No requests in this tab.", "لا توجد طلبات في هذا التبويب."), 40, body);
    empty->setObjectName(QStringLiteral("sellerDeliveryEmpty"));
    column->addWidget(empty);
    return body;
  }
  for (const SellerOrder& request : m_result->data) column->addWidget(buildRequestCard(request, body));
  const ApiPagination& pages = m_result->pagination;
  // Page numbers below 1 are raised to 1, so an answer of page 0 of 0 is shown as page 1 of 1,
  // without next or previous.
  const int current = int(std::max<std::int64_t>(1, pages.currentPage));
  const int last = int(std::max<std::int64_t>(1, pages.lastPage));
  SellerPaginationOptions options;
  options.currentPage = current;
  options.pageCount = last;
  options.totalItems = pages.total;
  // Each direction gets an action just when there is a page to go to: page 2 of 3 has both, page 1
  // of 3 has next alone. The calls are queued because goToPage() starts a reload that replaces
  // this bar.
  if (current < last) options.onNext = [this, current] { QTimer::singleShot(0, this, [this, current] { goToPage(current + 1); }); };
  if (current >= 2) options.onPrev = [this, current] { QTimer::singleShot(0, this, [this, current] { goToPage(current - 1); }); };
  auto* bar = new SellerPaginationBar(std::move(options), body);
  bar->setObjectName(QStringLiteral("sellerDeliveryPages"));
  column->addWidget(bar);
  return body;
}

// The request belongs to m_result, which the next reload replaces. The handlers below therefore
// capture their own copy of the order, its id or its phone and never a reference.
QWidget* SellerDeliveryRequestsScreen::buildRequestCard(const SellerOrder& request, QWidget* parent) {
  const bool ar = arabic();
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerDeliveryRequest_") + request.id, column, 22);
  column->setSpacing(10);

  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  head->addWidget(new KivoIconLabel(QStringLiteral("local_shipping"), 24, KivoColor::primaryText(), card), 0, Qt::AlignTop);
  auto* middle = new QVBoxLayout;
  middle->setSpacing(4);
  auto* chips = new KivoFlowLayout(nullptr, 6);
  const QString storeNumber = request.storeOrderNumber.value_or(QString()).trimmed();
  if (!storeNumber.isEmpty()) {
    auto* tag = sellerSoftBadge(KivoColor::primary(), text("Order #", "أوردر #") + storeNumber, card);
    tag->setObjectName(QStringLiteral("sellerDeliveryRequestNumber"));
    chips->addWidget(tag);
  }
  auto* status = sellerSoftBadge(KivoColor::fixed(0x6B7280), request.status, card);
  status->setObjectName(QStringLiteral("sellerDeliveryRequestStatus"));
  chips->addWidget(status);
  middle->addLayout(chips);
  auto* address = requestsLabel(request.address.isEmpty() ? text("No address", "بدون تفاصيل عنوان") : request.address, KivoRole::strongText,
                                card, 800);
  address->setObjectName(QStringLiteral("sellerDeliveryRequestAddress"));
  address->setWordWrap(true);
  // Allows two lines of text and a margin of 2 pixels: with a line spacing of 18 the limit is 38.
  // A longer address is cut off at that height.
  address->setMaximumHeight(address->fontMetrics().lineSpacing() * 2 + 2);
  followReadingDirection(address);  // an address in Latin script starts at the page's reading start too
  middle->addWidget(address);
  QString line = deliveryRequestTitle(request, ar);
  if (!request.createdAt.isEmpty()) line += QStringLiteral(" • ") + isolateLeftToRight(request.createdAt);
  auto* titleLine = requestsLabel(line, KivoRole::mutedText, card);
  titleLine->setObjectName(QStringLiteral("sellerDeliveryRequestTitle"));
  followReadingDirection(titleLine);
  middle->addWidget(titleLine);
  head->addLayout(middle, 1);

  auto* print = new QToolButton(card);
  print->setObjectName(QStringLiteral("sellerDeliveryRequestPrint"));
  print->setToolTip(text("Print receipt", "طباعة الإيصال"));
  print->setAccessibleName(print->toolTip());
  const bool printing = m_printing.contains(request.id);
  print->setEnabled(!printing);
  // A new card is made after m_printing changes, so the button holds either the spinner or the
  // icon for its whole life and needs no switching.
  if (printing) {
    auto* inner = new QHBoxLayout(print);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(new KivoSpinner(16, 2, KivoColor::primary(), print), 0, Qt::AlignCenter);
  } else {
    print->setIcon(iconFor(QStringLiteral("print"), 20, KivoColor::primaryText()));
  }
  connect(print, &QToolButton::clicked, this, [this, request] {
    QTimer::singleShot(0, this, [this, request] { runDetached(printRequestReceipt(request)); });
  });
  head->addWidget(print, 0, Qt::AlignTop);
  auto* view = new QToolButton(card);
  view->setObjectName(QStringLiteral("sellerDeliveryRequestView"));
  view->setToolTip(text("View", "عرض"));
  view->setAccessibleName(view->toolTip());
  view->setIcon(iconFor(QStringLiteral("visibility"), 20, KivoColor::primaryText()));
  connect(view, &QToolButton::clicked, this, [this, id = request.id] {
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/seller/orders/") + id);
  });
  head->addWidget(view, 0, Qt::AlignTop);
  column->addLayout(head);

  auto* amounts = new QFrame(card);
  amounts->setObjectName(QStringLiteral("sellerDeliveryRequestAmounts"));
  setRole(amounts, KivoRole::softBox, std::nullopt, KivoShape{.radius = 12});
  auto* amountsFlow = new KivoFlowLayout(amounts, 14);
  amountsFlow->setContentsMargins(12, 8, 12, 8);
  auto* order = requestsLabel(text("Order", "سعر الأوردر") + QStringLiteral(": ") +
                                  sellerMoneyRun(deliverySummaryOrderValue(request), ar),
                              KivoRole::bodyText, amounts, 600);
  order->setObjectName(QStringLiteral("sellerDeliveryRequestOrderAmount"));
  amountsFlow->addWidget(order);
  const QString feeText = QStringLiteral("+ ") + text("Delivery", "سعر التوصيل") + QStringLiteral(": ") +
                          sellerMoneyRun(request.deliveryFee, ar);
  QLabel* fee = request.deliveryFee > 0 ? requestsTinted(feeText, kRequestsGreen, amounts, 600)
                                        : requestsLabel(feeText, KivoRole::bodyText, amounts, 600);
  fee->setObjectName(QStringLiteral("sellerDeliveryRequestFee"));
  amountsFlow->addWidget(fee);
  // The total is the one the service sent and is not added up from the two amounts beside it.
  auto* total = requestsLabel(QStringLiteral("= ") + text("Total", "المطلوب تحصيله") + QStringLiteral(": ") +
                                  sellerMoneyRun(request.total, ar),
                              KivoRole::strongText, amounts, 900);
  total->setObjectName(QStringLiteral("sellerDeliveryRequestTotal"));
  amountsFlow->addWidget(total);
  column->addWidget(amounts);

  if (deliveryRequestHasDriver(request)) {
    auto* driver = new QFrame(card);
    driver->setObjectName(QStringLiteral("sellerDeliveryRequestDriver"));
    setRole(driver, KivoRole::tintedBox, kRequestsGreen.at(0.12), KivoShape{.radius = 12});
    auto* driverColumn = new QVBoxLayout(driver);
    driverColumn->setContentsMargins(12, 8, 12, 8);
    driverColumn->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(new KivoIconLabel(QStringLiteral("two_wheeler"), 20, QColor(0x16A34A), driver));
    const QString name = request.driverName.value_or(QString()).trimmed();
    auto* nameLabel = requestsLabel(name.isEmpty() ? text("Delivery Driver", "كابتن التوصيل") : name, KivoRole::strongText, driver, 800);
    nameLabel->setObjectName(QStringLiteral("sellerDeliveryRequestDriverName"));
    top->addWidget(nameLabel, 1);
    top->addWidget(sellerSoftBadge(kRequestsGreen, text("Accepted", "تم قبول الطلب"), driver));
    driverColumn->addLayout(top);
    const QString phone = request.driverPhone.value_or(QString()).trimmed();
    if (!phone.isEmpty()) {
      auto* phoneRow = new QHBoxLayout;
      phoneRow->setSpacing(8);
      phoneRow->addWidget(new KivoIconLabel(QStringLiteral("phone"), 18, KivoColor::mutedText(), driver));
      auto* phoneLabel = requestsLabel(isolateLeftToRight(phone), KivoRole::bodyText, driver);
      phoneLabel->setObjectName(QStringLiteral("sellerDeliveryRequestDriverPhone"));
      phoneRow->addWidget(phoneLabel);
      auto* call = new QPushButton(iconFor(QStringLiteral("call"), 16, QColor(0x16A34A)), text("Call", "اتصال"), driver);
      call->setObjectName(QStringLiteral("sellerDeliveryRequestCall"));
      setRole(call, KivoRole::chip, kRequestsGreen);
      connect(call, &QPushButton::clicked, this, [this, phone] {
        const QString address = QStringLiteral("tel:") + phone;
        // A supplied opener takes over completely; the system's handler is asked only without one.
        if (m_deps.openPhone) {
          runDetached(m_deps.openPhone(address));
          return;
        }
        // The address is passed as a parameter because a coroutine keeps its parameters in its own
        // frame. The lambda object is gone as soon as this statement ends, so a captured address
        // would be read after its lambda was destroyed.
        runDetached([](QString url) -> QCoro::Task<void> {
          try {
            const bool can = co_await canLaunchUrl(url);
            if (can) co_await launchUrl(url, UrlLaunchMode::platformDefault);
          } catch (...) {
            // No handler for telephone addresses: nothing to do.
          }
        }(address));
      });
      phoneRow->addWidget(call);
      phoneRow->addStretch(1);
      driverColumn->addLayout(phoneRow);
    }
    column->addWidget(driver);
  } else if (m_tab == DeliveryRequestTab::active) {
    auto* waiting = new QFrame(card);
    waiting->setObjectName(QStringLiteral("sellerDeliveryRequestWaiting"));
    setRole(waiting, KivoRole::tintedBox, kRequestsAmber.at(0.12), KivoShape{.radius = 12});
    auto* row = new QHBoxLayout(waiting);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    row->addWidget(new KivoSpinner(16, 2, kRequestsAmber, waiting));
    auto* label = requestsTinted(text("Waiting for a delivery driver to accept...", "في انتظار قبول أحد عمال التوصيل للطلب..."),
                                 kRequestsAmber, waiting);
    label->setWordWrap(true);
    row->addWidget(label, 1);
    column->addWidget(waiting);
  }

  const bool paid = request.driverPaidStore;
  const bool paying = m_paying.contains(request.id);
  const KivoColor tint = paid ? kRequestsGreen : kRequestsAmber;
  // The whole row acts as a button and passes no value, which makes toggleDriverPaid() flip what
  // the order held when the card was drawn. It is disabled while a change for this order is
  // running.
  auto* payment = new DeliveryTapFrame(
      [this, request] { QTimer::singleShot(0, this, [this, request] { runDetached(toggleDriverPaid(request)); }); }, card);
  payment->setObjectName(QStringLiteral("sellerDeliveryRequestPayment"));
  setRole(payment, KivoRole::tintedBox, tint.at(0.12), KivoShape{.radius = 12});
  payment->setEnabled(!paying);
  auto* paymentRow = new QHBoxLayout(payment);
  paymentRow->setContentsMargins(10, 8, 12, 8);
  paymentRow->setSpacing(8);
  auto* check = new QCheckBox(payment);
  check->setObjectName(QStringLiteral("sellerDeliveryRequestPaidCheck"));
  check->setChecked(paid);
  check->setEnabled(!paying);
  // The check box takes its own clicks and sends the state it has just switched to, so the row's
  // action does not run as well. It shows the new state before the service has agreed; a failure
  // draws the list again from the stored order and so undoes the tick.
  connect(check, &QCheckBox::clicked, this, [this, request](bool value) {
    QTimer::singleShot(0, this, [this, request, value] { runDetached(toggleDriverPaid(request, value)); });
  });
  paymentRow->addWidget(check);
  paymentRow->addWidget(new KivoIconLabel(paid ? QStringLiteral("check_circle") : QStringLiteral("hourglass_top"), 20, paid ? QColor(0x16A34A) : QColor(0xD97706), payment));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* mainLine = new QHBoxLayout;
  mainLine->setSpacing(6);
  auto* main = requestsTinted(paid ? text("Driver paid order value to store", "الطيار دفع قيمة الأوردر للمحل")
                                   : text("Driver has not paid store yet", "الطيار لم يدفع قيمة الأوردر بعد"),
                              tint, payment, 800);
  main->setObjectName(QStringLiteral("sellerDeliveryRequestPaymentText"));
  main->setWordWrap(true);
  mainLine->addWidget(main);
  if (paying) mainLine->addWidget(new KivoSpinner(14, 2, tint, payment));
  mainLine->addStretch(1);
  texts->addLayout(mainLine);
  auto* hint = requestsLabel(paid ? text("Payment received in full • tap to change", "تم استلام الحساب كاملاً • اضغط للتغيير")
                                  : text("Tap to mark as received from driver", "اضغط هنا لتأكيد استلامك للمبلغ من الطيار"),
                             KivoRole::mutedText, payment);
  hint->setWordWrap(true);
  texts->addWidget(hint);
  paymentRow->addLayout(texts, 1);
  auto* badge = sellerSoftBadge(tint, paid ? text("PAID", "مدفوع للمحل") : text("PENDING", "معلق"), payment);
  badge->setObjectName(QStringLiteral("sellerDeliveryRequestPaymentBadge"));
  paymentRow->addWidget(badge);
  column->addWidget(payment);

  if (deliveryRequestCancellable(request, m_tab)) {
    auto* cancel = new QPushButton(iconFor(QStringLiteral("cancel"), 18, KivoColor::error()), text("Cancel request", "إلغاء الطلب"), card);
    cancel->setObjectName(QStringLiteral("sellerDeliveryRequestCancel"));
    setRole(cancel, KivoRole::outlinedButton, KivoColor::error());
    // The button stays visible but disabled with a spinner while the cancellation is running,
    // since the list is drawn from m_cancelling.
    const bool cancelling = m_cancelling.contains(request.id);
    cancel->setEnabled(!cancelling);
    if (cancelling) showSellerButtonSpinner(cancel, KivoColor::error(), 16);
    connect(cancel, &QPushButton::clicked, this, [this, request] {
      QTimer::singleShot(0, this, [this, request] { runDetached(cancelRequest(request)); });
    });
    column->addWidget(cancel, 0, Qt::AlignTrailing);
  }
  return card;
}

// ---- Request actions ------------------------------------------------------------------------

QCoro::Task<void> SellerDeliveryRequestsScreen::toggleDriverPaid(SellerOrder request, std::optional<bool> value) {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (!repository) co_return;
  // An explicit value from the check box wins; a tap on the row gives none and asks for the
  // opposite of the order's present state. An unpaid order is thus sent as paid.
  const bool next = value.value_or(!request.driverPaidStore);
  const QString id = request.id;
  // A second tap on the same request is dropped while the first is running, so two opposite
  // changes cannot cross. Other requests have their own ids and are not held up.
  if (m_paying.contains(id)) co_return;
  m_paying.insert(id);
  renderList();
  QPointer<SellerDeliveryRequestsScreen> guard(this);
  std::optional<SellerOrder> answered;
  std::exception_ptr failure;
  try {
    SellerOrder reply = co_await repository->toggleDriverPaidStore(next, id);
    answered = std::move(reply);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  m_paying.remove(id);
  if (answered) {
    // The message follows what the service now holds, not what was asked.
    if (answered->driverPaidStore) {
      // A message still on screen is dismissed first, so that the green confirmation does not wait
      // behind it or lie over it.
      if (KivoSnackBar* shown = KivoSnackBar::current(this)) shown->dismiss();
      new KivoSnackBar(window(),
                       text("Driver payment confirmed.", "تم تأكيد استلام قيمة الأوردر من الطيار بنجاح."),
                       KivoSnackBar::Style{QColor(0x1B, 0x5E, 0x20), std::nullopt}, std::nullopt, {}, std::chrono::seconds(2), time());
    } else {
      showSnack(text("Driver payment marked as pending.", "تم تعديل حالة دفع الطيار إلى معلق."), std::chrono::seconds(2));
    }
    // reload() redraws the list as its first step, so no separate renderList() is needed on this
    // path. The id has already left m_paying, and the new cards come without the spinner.
    runDetached(reload());
  } else {
    renderList();
    showSnack(formatSellerError(failure, arabic()));
  }
  emit actionFinished();
}

// The order is taken by value because the list it came from can be replaced while the dialog is
// open or the request is running.
QCoro::Task<void> SellerDeliveryRequestsScreen::cancelRequest(SellerOrder request) {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  const QString id = request.id;
  if (!repository || m_cancelling.contains(id) || !deliveryRequestCancellable(request, m_tab)) co_return;
  QPointer<SellerDeliveryRequestsScreen> guard(this);
  const bool yes = co_await kivoConfirm(this, text("Cancel request", "إلغاء طلب عامل التوصيل"),
                                          text("Do you want to cancel this request?", "هل تريد إلغاء هذا الطلب؟"),
                                          text("Cancel request", "إلغاء الطلب"), text("Back", "رجوع"), true);
  // The busy test is repeated because nothing marks the request while the dialog is open: two
  // dialogs for one request could both be answered yes, and the second must not send another
  // cancellation.
  if (!guard || !yes || m_cancelling.contains(id)) co_return;
  m_cancelling.insert(id);
  // Shows the disabled button and its spinner before the wait begins. The id has to be in
  // m_cancelling by now, or the new card would offer the button again.
  renderList();
  std::exception_ptr failure;
  try {
    co_await repository->cancelDeliveryRequest(id);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  m_cancelling.remove(id);
  if (!failure) {
    showSnack(text("Request cancelled.", "تم إلغاء طلب عامل التوصيل."));
    runDetached(reload());
  } else {
    renderList();
    showSnack(formatSellerError(failure, arabic()));
  }
  emit actionFinished();
}

// Printing changes nothing on the service, so the list is just redrawn at the end and not loaded
// again. It also needs no repository, since the order in hand is all the receipt takes.
QCoro::Task<void> SellerDeliveryRequestsScreen::printRequestReceipt(SellerOrder request) {
  const QString id = request.id;
  if (m_printing.contains(id)) co_return;
  m_printing.insert(id);
  renderList();
  QPointer<SellerDeliveryRequestsScreen> guard(this);
  std::exception_ptr failure;
  try {
    // A supplied print function replaces the built-in one. Both are awaited inside the same try
    // block, so a failure of either reaches the seller as a message.
    if (m_deps.printReceipt) {
      co_await m_deps.printReceipt(this, request);
    } else {
      co_await printSellerOrderReceipt(this, request);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  m_printing.remove(id);
  renderList();
  if (!failure) {
    showSnack(text("Receipt sent to printer.", "تم إرسال إيصال الأوردر إلى الطابعة."), std::chrono::seconds(2));
  } else {
    showSnack(formatSellerError(failure, arabic()));
  }
  emit actionFinished();
}

// Collects the orders of the filtered period page by page and prints them as one statement. The
// m_printingSummary flag refuses a second run and, through renderFilter(), turns the button's icon
// into a spinner.
QCoro::Task<void> SellerDeliveryRequestsScreen::printSummaryReceipt() {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_printingSummary || !repository) co_return;
  m_printingSummary = true;
  renderFilter();
  // The period and the scope are fixed before the first page is fetched. If the seller changes the
  // filter or the tab meanwhile, the later pages still belong to the same statement.
  const DeliverySummaryPeriod period = deliveryRequestFilterTexts(m_filter);
  const QString scope = deliveryRequestScope(m_tab);
  QPointer<SellerDeliveryRequestsScreen> guard(this);
  std::exception_ptr failure;
  std::size_t printed = 0;
  bool none = false;
  try {
    // Every page of the period: a statement that silently lacked orders would be wrong money.
    std::vector<SellerOrder> requests;
    constexpr int kSummaryPerPage = 500;
    constexpr int kSummaryMaxPages = 200;
    for (int page = 1; page <= kSummaryMaxPages; ++page) {
      PagedResponse<std::vector<SellerOrder>> read = co_await repository->fetchDeliveryRequests(
          page, kSummaryPerPage, scope, period.fromDate, period.toDate, period.fromTime, period.toTime, true);
      // The screen is checked after each page, so closing it ends the fetching instead of reading
      // on for a statement nobody is waiting for.
      if (!guard) co_return;
      if (read.data.empty()) break;
      for (SellerOrder& order : read.data) requests.push_back(std::move(order));
      // The service's last page ends the loop: 1200 orders come as 500, 500 and 200, and page 3 of
      // 3 stops it without a further request. The test for an empty page above covers a period
      // with no orders.
      if (page >= read.pagination.lastPage) break;
    }
    if (requests.empty()) {
      none = true;
    } else {
      // Counted before the orders are moved into the print call, after which the vector can no
      // longer be relied on for the number in the message.
      printed = requests.size();
      co_await printDeliveryRequestsSummaryReceipt(this, std::move(requests), period);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Reached on success, on failure and when there was nothing to print, so the button comes back
  // in each case. The flag has to change before renderFilter(), which reads it.
  m_printingSummary = false;
  renderFilter();
  if (failure) {
    showSnack(formatSellerError(failure, arabic()));
  } else if (none) {
    showSnack(text("No orders found matching the filter to print.", "لا توجد طلبات مطابقة للفترة المحددة للطباعة."));
  } else {
    const QString count = QString::number(printed);
    showSnack(arabic() ? QStringLiteral("تم إرسال إيصال كشف الحساب المجمع إلى الطابعة (") + count + QStringLiteral(" طلب).")
                       : QStringLiteral("Summary receipt sent to printer (") + count + QStringLiteral(" orders)."),
              std::chrono::seconds(3));
  }
  emit actionFinished();
}

}  // namespace kivo
