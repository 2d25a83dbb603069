// The captain's finance page: the load of its three documents, the figures, the two actions, the
// tab switch, the settlement invoices and the payout requests. The sheets it opens are in
// captain_finance_sheets.cpp.

#include "features/dashboard/presentation/screens/captain/captain_finance_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/captain/captain_account_rules.h"
#include "features/dashboard/presentation/screens/captain/captain_home_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

using namespace captain;

namespace {

// Draws the page anew from held state whenever something changes: three documents, the open tab
// and one filter per list. Loads, setters and a change of language all end in render(), which asks
// buildBody() for a spinner, an error or the full content and puts it into the page host. No
// widget is updated in place, so a child widget must not be remembered across a render, and tab
// and chip clicks are put off until their handler has returned. Loads are numbered so that an
// overtaken one cannot write state. Work that outlives a click runs as a detached coroutine
// started through a QPointer to the screen.
const KivoColor kFinanceGreen = KivoColor::fixed(QColor(0x2E7D32));
const KivoColor kFinanceAmber = KivoColor::fixed(QColor(0xFFA000));
// Holds the same value as kFinanceAmber but is used by the payout list, while kFinanceAmber
// colours the commission figures. Changing one leaves the other's places as they are.
const KivoColor kFinanceAmberDeep = KivoColor::fixed(QColor(0xFFA000));
const KivoColor kFinanceOrange = KivoColor::fixed(QColor(0xEF6C00));
const KivoColor kFinanceBlue = KivoColor::fixed(QColor(0x1976D2));
const KivoColor kFinanceRed = KivoColor::fixed(QColor(0xD32F2F));
const KivoColor kFinancePurple = KivoColor::fixed(QColor(0x673AB7));

// A small rounded tag of `color` on a faint tint of it.
QLabel* financeBadge(const QString& text, const KivoColor& color, const QString& name, QWidget* parent) {
  auto* badge = new QLabel(text, parent);
  badge->setObjectName(name);
  setLook(badge, {.role = KivoRole::pill, .tint = color, .shape = KivoShape{.weight = 800, .pixelSize = 11}});
  return badge;
}

// A row that scrolls sideways when its chips do not fit.
QWidget* financeChipRow(const QList<QWidget*>& chips, const QString& name, QWidget* parent) {
  auto* scroller = new QScrollArea(parent);
  scroller->setObjectName(name);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroller->viewport()->setAutoFillBackground(false);
  auto* row = new QWidget(scroller);
  row->setAutoFillBackground(false);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 2, 0, 2);
  layout->setSpacing(8);
  for (QWidget* chip : chips) {
    // The chips arrive as children of the tab. From here the row owns them and the scroller owns
    // the row, so deleting the scroller deletes them too.
    chip->setParent(row);
    layout->addWidget(chip);
  }
  // Takes up the spare width, so a few chips keep their own size at the start of the row instead
  // of being spread out.
  layout->addStretch(1);
  scroller->setWidget(row);
  // Measured once, so it has to come after the chips are in the row. Chips at their minimum height
  // of 34 plus margins of 2 and 2 give a hint of 38 and a fixed height of 52; the extra 14 leaves
  // slack for the horizontal scroll bar, which takes its height from the viewport.
  scroller->setFixedHeight(row->sizeHint().height() + 14);
  return scroller;
}

// How one invoice status is shown. The pointers refer to string literals, so copies are cheap and
// nothing is freed; the two texts still have to go through text() to pick the language.
struct InvoiceLook {
  const char* english;
  const char* arabicText;
  KivoColor color;
  const char* icon;
};

// Knows three statuses by exact match and lets everything else fall through to the orange Pending
// look. An empty optional equals no string, so an invoice without a status also shows as Pending.
InvoiceLook invoiceLook(const std::optional<QString>& status) {
  if (status == QStringLiteral("paid")) return {"Paid", "تم السداد", kFinanceGreen, "check_circle"};
  if (status == QStringLiteral("pending_review")) return {"Under Review", "قيد المراجعة", kFinanceBlue, "hourglass_top"};
  if (status == QStringLiteral("rejected")) return {"Rejected", "مرفوض", kFinanceRed, "receipt_long"};
  return {"Pending", "مستحق السداد", kFinanceOrange, "receipt_long"};
}

}  // namespace

CaptainFinanceScreen::CaptainFinanceScreen(CaptainScreenDeps deps, CaptainCollectionFallback fallback, QWidget* parent)
    : QWidget(parent), m_deps(withDefaults(std::move(deps))), m_fallback(std::move(fallback)), m_host(this) {
  setObjectName(QStringLiteral("captainFinanceScreen"));
  buildFrame();
  // Shows the spinner at once, because m_loading starts as true. The rebuilt() emitted during
  // construction reaches nobody, since no one can have connected yet; listeners get the signal
  // from later renders.
  render();
  startLoad();
}

// Nothing here cancels a load under way. The coroutine finds its QPointer null when the answers
// are in and stops there.
CaptainFinanceScreen::~CaptainFinanceScreen() = default;

bool CaptainFinanceScreen::arabic() const { return prefersArabic(this); }

// Picks the language at the moment of the call, so a text already placed in a widget stays as it
// is until the widget is built again. Both literals are decoded as UTF-8, which the Arabic ones
// need.
QString CaptainFinanceScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// Builds the title, subtitle and refresh control around the body. Two callbacks load the data: one
// starts a detached load and returns at once, the other hands back a task whose caller can wait
// until the load is over.
void CaptainFinanceScreen::buildFrame() {
  QPointer<CaptainFinanceScreen> self(this);
  m_host.frame(captainPageOptions(text("Captain Finance & Settlements", "الحسابات وفواتير التسوية"),
                                  text("Track earnings, management commissions & payout requests",
                                       "متابعة الأرباح، عمولات الإدارة، وسحب المستحقات"),
                                  text("Refresh", "تحديث"), QStringLiteral("captainFinanceRefresh"), this, [this] { startLoad(); },
                                  [self]() -> QCoro::Task<void> {
                                    // The captured pointer lives in the lambda object, not in the
                                    // coroutine frame. It is read before the wait and not after
                                    // it, so the lambda may go away while the load runs; keep it
                                    // that way when adding code here.
                                    if (self) co_await self->loadFinance();
                                  }));
  // Remembers the language of the frame, so that changeEvent() can tell a real switch from a
  // locale change that makes no difference here.
  m_frameArabic = arabic();
}

void CaptainFinanceScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A locale change that leaves arabic() as it was is ignored. On a real switch both the frame and
  // the body are built again from the documents already held, without a new request.
  if (event->type() == QEvent::LocaleChange && arabic() != m_frameArabic) {
    buildFrame();
    render();
  }
}

void CaptainFinanceScreen::startLoad() { runDetached(loadFinance()); }

// Fetches everything before touching the held documents, then replaces all of them or none. The
// members are read or written only before the first wait and after the check that follows the last
// one, because the screen may be destroyed in between.
QCoro::Task<void> CaptainFinanceScreen::loadFinance() {
  // If a refresh starts load 2 while load 1 is waiting, m_loadNumber becomes 2. Load 1 then finds
  // its own 1 out of date and leaves without a change, and the spinner stays until load 2 is done.
  const quint64 number = ++m_loadNumber;
  m_loading = true;
  // Puts the spinner up even when older documents are held, since buildBody() looks at m_loading
  // first.
  render();
  QPointer<CaptainFinanceScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  // The three requests start together; each is awaited in turn.
  auto invoices = sendCaptainRequest(http, [](RidesRepository& rides) { return rides.fetchCaptainInvoices(); });
  auto payouts = sendCaptainRequest(http, [](RidesRepository& rides) { return rides.fetchCaptainPayouts(); });
  auto dashboard = sendCaptainRequest(http, [](RidesRepository& rides) { return rides.fetchCaptainDashboard(); });
  // All three answers are awaited even if the first has failed, so the load lasts as long as its
  // slowest request. A failure is carried inside the reply and is looked at further down.
  CaptainReply invoicesAnswer = co_await std::move(invoices);
  CaptainReply payoutsAnswer = co_await std::move(payouts);
  CaptainReply dashboardAnswer = co_await std::move(dashboard);
  // The null check must come first: m_loadNumber belongs to the screen and cannot be read once the
  // screen is gone.
  if (!self || number != m_loadNumber) co_return;
  m_loading = false;
  // One failed request discards the other two answers as well. The figures are computed from all
  // three documents together, so they must not mix a new one with older ones.
  if (invoicesAnswer && payoutsAnswer && dashboardAnswer) {
    m_invoicesData = std::move(invoicesAnswer.reply);
    m_payoutsData = std::move(payoutsAnswer.reply);
    m_dashboardData = std::move(dashboardAnswer.reply);
    m_error.reset();
  } else {
    // Reports the first failure in request order. If the payouts and the dashboard both fail, the
    // message is the one for the payouts. The documents from an earlier load stay in place.
    const std::exception_ptr failure =
        !invoicesAnswer ? invoicesAnswer.failure : !payoutsAnswer ? payoutsAnswer.failure : dashboardAnswer.failure;
    m_error = failureText(failure);
  }
  render();
}

// Replaces the whole body and then emits rebuilt(), so a listener that looks up widgets by object
// name finds the new ones. Pointers to widgets of the previous body must not be used after this.
void CaptainFinanceScreen::render() {
  m_host.setBody(buildBody(m_host.bodyParent()));
  emit rebuilt();
}

// The value is not checked: buildContent() treats anything other than "invoices" as the payouts
// tab. Both filters are left alone, so each list comes back as it was filtered.
void CaptainFinanceScreen::setActiveTab(const QString& tab) {
  m_activeTab = tab;
  render();
}

// Filters the list already held; no request is made. The value must be one of those in the filter
// table of buildInvoicesTab() for a chip to show as selected.
void CaptainFinanceScreen::setInvoiceFilter(const QString& filter) {
  m_invoiceFilter = filter;
  render();
}

void CaptainFinanceScreen::setPayoutFilter(const QString& filter) {
  m_payoutFilter = filter;
  render();
}

QWidget* CaptainFinanceScreen::buildBody(QWidget* parent) {
  // Comes before the error test because a load does not clear m_error when it starts. During a
  // retry the old message is still set, and this order keeps it off the page.
  if (m_loading) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("captainFinanceLoading"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 80, 0, 80);
    column->addWidget(new KivoSpinner(34, 3, KivoColor::primary(), holder), 0, Qt::AlignCenter);
    return holder;
  }
  // The invoices stand for all three documents, since a load sets them together. After a failed
  // refresh with earlier data the old content is shown instead of this message, and the failure
  // remains readable through error().
  if (m_error && !m_invoicesData) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(24, 80, 24, 80);
    QLabel* message = captainLabel(*m_error, KivoRole::bodyText, holder);
    message->setObjectName(QStringLiteral("captainFinanceError"));
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    return holder;
  }
  return buildContent(parent);
}

QWidget* CaptainFinanceScreen::buildContent(QWidget* parent) {
  const bool ar = arabic();
  // Points into the optional member and is null when it is empty. Such pointers are good for this
  // call alone, because a later load replaces the documents; the click handlers below capture
  // copies instead.
  const Json* invoicesData = m_invoicesData ? &*m_invoicesData : nullptr;
  const Json* payoutsData = m_payoutsData ? &*m_payoutsData : nullptr;
  const FinanceFigures figures = financeFigures(invoicesData, payoutsData, m_dashboardData ? &*m_dashboardData : nullptr);
  const QList<Json> invoices = invoiceList(invoicesData);
  const QList<Json> payouts = payoutList(payoutsData);

  auto* content = new QWidget(parent);
  content->setObjectName(QStringLiteral("captainFinanceContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(18);

  // The figures.
  auto* grid = new QWidget(content);
  grid->setObjectName(QStringLiteral("captainFinanceFigures"));
  // The layout asks for column weights at a given width. The function returns as many ones as
  // figureColumnsFor() says, so a result of 2 becomes {1, 1}: two columns of equal width.
  auto* gridLayout = new ResponsiveColumnsLayout(
      [](int width) { return std::vector<int>(static_cast<std::size_t>(figureColumnsFor(width)), 1); }, 12, 12, 12, grid);
  gridLayout->setEqualHeights(true);
  // Adds one figure card. The texts go through text() for the language, while icon and object name
  // are plain ASCII. An empty onTap is passed for the figures that offer no action; the balance
  // card is the one that has it.
  const auto addFigure = [&](const char* english, const char* arabicText, double value, const char* icon, const KivoColor& accent,
                             const char* name, std::optional<QString> subtitle, std::function<void()> onTap) {
    CaptainTapCard* card = buildMiniKpiCard(grid, text(english, arabicText), money(value, ar), QString::fromLatin1(icon), accent,
                                            subtitle, std::move(onTap));
    card->setObjectName(QString::fromLatin1(name));
    gridLayout->addWidget(card);
  };
  addFigure("Total Fares Collected", "إجمالي الأجرة المحصلة", figures.totalFares, "payments", kFinanceBlue, "captainFinanceFares",
            std::nullopt, {});
  addFigure("Commission Due", "عمولة الإدارة المستحقة", figures.commissionDue, "receipt_long", kFinanceAmber,
            "captainFinanceCommission", std::nullopt, {});
  addFigure("Net Captain Earnings", "صافي أرباح الكابتن", figures.netEarnings, "account_balance_wallet", kFinanceGreen,
            "captainFinanceNet", std::nullopt, {});
  std::optional<QString> pending;
  // With nothing pending the optional stays empty and the balance card gets no subtitle, rather
  // than one that says zero.
  if (figures.pendingPayouts > 0) pending = text("Pending: ", "معلق: ") + money(figures.pendingPayouts, ar);
  QPointer<CaptainFinanceScreen> self(this);
  // Tapping the balance opens the same request sheet as the Request Payout button below.
  addFigure("Withdrawable Balance", "رصيد المحفظة المتاح للسحب", figures.withdrawable, "savings", kFinancePurple,
            "captainFinanceBalance", pending, [self] {
              if (self) runDetached(self->requestPayout());
            });
  column->addWidget(grid);

  // The two actions.
  auto* actions = new QWidget(content);
  auto* actionRow = new QHBoxLayout(actions);
  actionRow->setContentsMargins(0, 0, 0, 0);
  actionRow->setSpacing(12);
  QPushButton* pay = captainButton(text("Pay Commission", "سداد العمولة المستحقة"), QStringLiteral("payment"), KivoRole::filledButton,
                                   kFinanceGreen, QStringLiteral("captainFinancePayCommission"), actions);
  pay->setMinimumHeight(46);
  // Chosen now and captured by value, so a click pays the invoice picked for this render even if
  // the documents change in between. The next render picks again from the new data.
  const Json target = payCommissionTarget(invoices, figures.commissionDue);
  connect(pay, &QPushButton::clicked, this, [self, target] {
    if (self) runDetached(self->showPaymentModal(target));
  });
  QPushButton* payout = captainButton(text("Request Payout", "طلب سحب أرباح"), QStringLiteral("outbox"), KivoRole::outlinedButton,
                                      std::nullopt, QStringLiteral("captainFinanceRequestPayout"), actions);
  payout->setMinimumHeight(46);
  connect(payout, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->requestPayout());
  });
  actionRow->addWidget(pay, 1);
  actionRow->addWidget(payout, 1);
  column->addWidget(actions);

  // The badges count the complete lists, not the filtered ones: with 7 invoices and a filter that
  // passes 2, the tab still says 7.
  column->addWidget(buildTabSwitch(int(invoices.size()), int(payouts.size()), content));
  if (m_activeTab == QLatin1String("invoices")) {
    column->addWidget(buildInvoicesTab(invoices, content));
  } else {
    // The balance is passed along because an empty payout list offers a new request only when
    // there is money to withdraw.
    column->addWidget(buildPayoutsSection(payouts, figures.withdrawable, content));
  }
  column->addStretch(1);
  return content;
}

QWidget* CaptainFinanceScreen::buildTabSwitch(int invoices, int payouts, QWidget* parent) {
  auto* bar = new QFrame(parent);
  bar->setObjectName(QStringLiteral("captainFinanceTabs"));
  setRole(bar, KivoRole::softBox, std::nullopt, KivoShape{.radius = 14});
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(4);
  const auto addTab = [&](const QString& value, const QString& label, const char* icon, int count, const char* name) {
    const bool selected = m_activeTab == value;
    auto* tab = new QPushButton(label, bar);
    // Outside a dialog a QPushButton ignores Enter unless this is on. With it, a focused tab
    // answers Enter as well as Space.
    tab->setAutoDefault(true);
    tab->setObjectName(QString::fromLatin1(name));
    tab->setIcon(iconFor(QString::fromLatin1(icon), 18, selected ? KivoColor::onPrimaryFill() : KivoColor::onSurface()));
    tab->setCheckable(true);
    tab->setChecked(selected);
    tab->setMinimumHeight(44);
    setRole(tab, KivoRole::tab);
    setSelected(tab, selected);
    connect(tab, &QPushButton::clicked, this, [this, value, tab] {
      // Qt has already toggled a checkable button when clicked arrives, so a click on the open tab
      // would leave it unchecked. This puts the mark back to match m_activeTab until the render
      // that follows.
      tab->setChecked(m_activeTab == value);
      // The switch rebuilds the body that holds this very button, so it waits for the next turn of
      // the event loop, when the click handler has returned. The inner lambda holds its own copy
      // of the value, and the timer is dropped if the screen is destroyed first.
      QTimer::singleShot(0, this, [this, value] { setActiveTab(value); });
    });
    // A count of 0 gets no badge and no extra width.
    if (count >= 1) {
      // The count inside its tab, at the tab's end beside the centred label; the tab keeps room for
      // it on both sides, so the label stays in the middle and clear of it.
      auto* badge = new QLabel(QString::number(count), tab);
      badge->setObjectName(QString::fromLatin1(name) + QStringLiteral("Badge"));
      setLook(badge, {.role = KivoRole::badge, .tint = kFinanceRed, .shape = KivoShape{.weight = 800, .pixelSize = 11}});
      constexpr int kBadgeInset = 10;
      // A layout on the button places the badge over its painted label. Box layouts mirror
      // themselves in a right-to-left interface, so the badge sits at the tab's end in both
      // directions.
      auto* inside = new QHBoxLayout(tab);
      inside->setContentsMargins(kBadgeInset, 0, kBadgeInset, 0);
      inside->addStretch(1);
      inside->addWidget(badge, 0, Qt::AlignVCenter);
      // The button's own size hint knows nothing of the badge, so the room is added by hand. With
      // a hint of 180 and a badge 18 wide the minimum is 180 + 2 * (18 + 10) = 236.
      tab->setMinimumWidth(tab->sizeHint().width() + 2 * (badge->sizeHint().width() + kBadgeInset));
    }
    row->addWidget(tab, 1);
  };
  // The values "invoices" and "payouts" must stay in step with the test in buildContent() and the
  // initial m_activeTab, or no tab would show as selected.
  addTab(QStringLiteral("invoices"), text("Settlement Invoices", "فواتير التسوية والعمولات"), "receipt_long", invoices,
         "captainFinanceInvoicesTab");
  addTab(QStringLiteral("payouts"), text("Payout Requests", "طلبات سحب الأرباح"), "outbox", payouts, "captainFinancePayoutsTab");
  return bar;
}

// Makes one chip whose selected state is fixed when it is built; a new selection shows through the
// chips of the next render. onTap is called without a check and must not be empty.
QWidget* CaptainFinanceScreen::buildFilterChip(const QString& label, std::function<void()> onTap, bool selected,
                                               std::optional<KivoColor> color, const QString& name, QWidget* parent) {
  // The "All" chips pass no colour and take the primary one. The accent shows on a selected chip
  // alone; the others get a plain divider outline.
  const KivoColor accent = color.value_or(KivoColor::primary());
  auto* chip = new QPushButton(label, parent);
  chip->setAutoDefault(true);
  chip->setObjectName(name);
  chip->setCheckable(true);
  chip->setChecked(selected);
  chip->setMinimumHeight(34);
  if (selected) {
    setLook(chip, {.role = KivoRole::chip, .tint = accent.at(0.18), .ink = accent, .side = accent,
                   .shape = KivoShape{.weight = 900, .pixelSize = 12}});
  } else {
    setLook(chip, {.role = KivoRole::chip, .side = KivoColor::divider().at(0.4), .shape = KivoShape{.weight = 600, .pixelSize = 12}});
  }
  setSelected(chip, selected);
  connect(chip, &QPushButton::clicked, this, [this, chip, selected, onTap = std::move(onTap)] {
    // Undoes Qt's own toggle, so that tapping the selected chip does not switch it off.
    chip->setChecked(selected);
    // Put off because onTap renders and thereby replaces this chip. The timer holds a copy of the
    // function, so it no longer depends on the chip when it runs.
    QTimer::singleShot(0, this, onTap);
  });
  return chip;
}

// Shows a header, the filter chips and a card for each invoice that passes m_invoiceFilter. The
// header and the chips count over the full list, so their numbers stay the same whichever filter
// is chosen.
QWidget* CaptainFinanceScreen::buildInvoicesTab(const QList<Json>& invoices, QWidget* parent) {
  auto* tab = new QWidget(parent);
  tab->setObjectName(QStringLiteral("captainFinanceInvoices"));
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  header->addWidget(captainLabel(text("Settlement Invoices Archive", "سجل فواتير التسوية"), KivoRole::strongText, tab, 800, 16), 1);
  QLabel* total = captainLabel(QString::number(invoices.size()) + text(" invoices", " فواتير مسجلة"), KivoRole::mutedText, tab);
  total->setObjectName(QStringLiteral("captainFinanceInvoiceCount"));
  total->setWordWrap(false);
  header->addWidget(total);
  column->addLayout(header);

  struct Filter {
    const char* english;
    const char* arabicText;
    const char* value;
    std::optional<KivoColor> color;
  };
  // Each label ends with an open bracket that the loop completes: "Paid (" with 3 matches becomes
  // "Paid (3)". The value serves as the filter key, as the argument for the count and as the end
  // of the chip's object name, so renaming one changes all of these.
  const Filter filters[] = {
      {"All (", "الكل (", "all", std::nullopt},
      {"Pending (", "مستحق السداد (", "pending", kFinanceOrange},
      {"Paid (", "تم السداد (", "paid", kFinanceGreen},
      {"Review (", "قيد المراجعة (", "pending_review", kFinanceBlue},
  };
  QList<QWidget*> chips;
  for (const Filter& filter : filters) {
    const QString value = QString::fromLatin1(filter.value);
    chips << buildFilterChip(text(filter.english, filter.arabicText) + QString::number(invoiceCount(invoices, value)) +
                                 QLatin1Char(')'),
                             [this, value] { setInvoiceFilter(value); }, m_invoiceFilter == value, filter.color,
                             QStringLiteral("captainInvoiceFilter_") + value, tab);
  }
  column->addWidget(financeChipRow(chips, QStringLiteral("captainInvoiceFilters"), tab));

  int shown = 0;
  for (const Json& invoice : invoices) {
    if (!invoicePassesFilter(invoice, m_invoiceFilter)) continue;
    column->addWidget(buildInvoiceCard(invoice, tab));
    ++shown;
  }
  // Covers both an empty archive and a filter that nothing passes, for instance "paid" when all 5
  // invoices are pending.
  if (shown == 0) {
    auto* empty = new QWidget(tab);
    empty->setObjectName(QStringLiteral("captainFinanceNoInvoices"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(0, 30, 0, 30);
    emptyColumn->setSpacing(10);
    emptyColumn->addWidget(new KivoIconLabel(QStringLiteral("receipt_long"), 56, KivoColor::mutedText(), empty), 0, Qt::AlignHCenter);
    QLabel* note = captainLabel(text("No invoices in this section", "لا توجد فواتير تسوية في هذا القسم"), KivoRole::mutedText, empty);
    note->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(note);
    column->addWidget(empty);
  }
  return tab;
}

QWidget* CaptainFinanceScreen::buildInvoiceCard(const Json& invoice, QWidget* parent) {
  const bool ar = arabic();
  const std::optional<QString> status = invoiceStatus(invoice);
  const InvoiceLook look = invoiceLook(status);
  QPointer<CaptainFinanceScreen> self(this);
  // The card keeps its own copy of the invoice, since the list it came from is local to the
  // render. A tap anywhere on the card and the details button lead to the same sheet.
  auto* card = new CaptainTapCard(
      [self, invoice] {
        if (self) runDetached(self->showInvoiceDetails(invoice));
      },
      parent);
  card->setObjectName(QStringLiteral("captainInvoiceCard"));
  setRole(card, KivoRole::card);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 14, 16, 10);
  column->setSpacing(8);

  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  auto* iconBox = new QFrame(card);
  setLook(iconBox, {.role = KivoRole::tintedBox, .tint = look.color.at(0.12), .shape = KivoShape{.radius = 12}});
  auto* iconLayout = new QVBoxLayout(iconBox);
  iconLayout->setContentsMargins(8, 8, 8, 8);
  iconLayout->addWidget(new KivoIconLabel(QString::fromLatin1(look.icon), 24, look.color, iconBox));
  top->addWidget(iconBox, 0, Qt::AlignTop);

  auto* middle = new QVBoxLayout;
  middle->setSpacing(4);
  auto* codeRow = new QHBoxLayout;
  codeRow->setSpacing(8);
  QLabel* code = captainLabel(invoiceCode(invoice), KivoRole::strongText, card, 800, 15, true);
  code->setObjectName(QStringLiteral("captainInvoiceCode"));
  codeRow->addWidget(code);
  codeRow->addWidget(financeBadge(text(look.english, look.arabicText), look.color, QStringLiteral("captainInvoiceBadge"), card));
  codeRow->addStretch(1);
  middle->addLayout(codeRow);
  QLabel* trips = captainLabel(invoiceTrips(invoice, QStringLiteral("0")) + text(" trips • Total: ", " مشاوير • إجمالي: ") +
                                   money(invoiceFares(invoice), ar),
                               KivoRole::mutedText, card);
  trips->setObjectName(QStringLiteral("captainInvoiceTrips"));
  middle->addWidget(trips);
  const QString start = jsonText(invoice, "period_start").value_or(QString());
  const QString end = jsonText(invoice, "period_end").value_or(QString());
  // The start date alone decides. With one, the two dates are joined into a range; without one,
  // the invoice's "period" text is used, even if an end date exists. If that is empty too, the
  // line is left out.
  const QString period = !start.isEmpty() ? (ar ? QStringLiteral("من ") + dateRun(start, ar) + QStringLiteral(" إلى ") + dateRun(end, ar)
                                                : start + QStringLiteral(" to ") + end)
                                          : jsonText(invoice, "period").value_or(QString());
  if (!period.isEmpty()) {
    QLabel* periodLabel = captainLabel(period, KivoRole::mutedText, card);
    periodLabel->setObjectName(QStringLiteral("captainInvoicePeriod"));
    middle->addWidget(periodLabel);
  }
  top->addLayout(middle, 1);

  // Named with an underscore because end is already the period's last date in this scope.
  auto* end_ = new QVBoxLayout;
  end_->setSpacing(2);
  QLabel* commission = captainLabel(money(invoiceCommission(invoice), ar), KivoRole::tintedText, card, 900, 17);
  commission->setObjectName(QStringLiteral("captainInvoiceCommission"));
  commission->setWordWrap(false);
  // The amount is green when paid and amber for any other status, which is coarser than the badge:
  // an invoice under review has a blue badge next to an amber amount.
  setLook(commission, {.role = KivoRole::tintedText,
                       .tint = status == QStringLiteral("paid") ? kFinanceGreen : kFinanceAmber,
                       .shape = KivoShape{.weight = 900, .pixelSize = 17}});
  commission->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  end_->addWidget(commission, 0, Qt::AlignRight);
  end_->addWidget(captainLabel(text("Commission", "العمولة المستحقة"), KivoRole::mutedText, card, std::nullopt, 11), 0, Qt::AlignRight);
  top->addLayout(end_);
  column->addLayout(top);

  column->addWidget(captainDivider(card));
  auto* bottom = new QHBoxLayout;
  QPushButton* details = captainButton(text("View Trips & Details 📋", "عرض المشاوير والتفاصيل 📋"), QString(), KivoRole::textButton,
                                       std::nullopt, QStringLiteral("captainInvoiceDetails"), card);
  connect(details, &QPushButton::clicked, this, [self, invoice] {
    if (self) runDetached(self->showInvoiceDetails(invoice));
  });
  bottom->addWidget(details);
  bottom->addStretch(1);
  // The button pays the invoice of this card, unlike the one at the top of the page, which pays
  // the target picked for the whole list.
  if (invoicePayable(invoice)) {
    QPushButton* payButton = captainButton(text("Pay", "سداد"), QString(), KivoRole::filledButton, kFinanceGreen,
                                           QStringLiteral("captainInvoicePay"), card);
    connect(payButton, &QPushButton::clicked, this, [self, invoice] {
      if (self) runDetached(self->showPaymentModal(invoice));
    });
    bottom->addWidget(payButton);
  }
  column->addLayout(bottom);
  return card;
}

// Follows the same plan as buildInvoicesTab(), with its own filter table and m_payoutFilter. The
// balance has no part in the list itself and matters only when no card is shown.
QWidget* CaptainFinanceScreen::buildPayoutsSection(const QList<Json>& payouts, double withdrawable, QWidget* parent) {
  auto* section = new QWidget(parent);
  section->setObjectName(QStringLiteral("captainFinancePayouts"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  header->addWidget(captainLabel(text("Payout Requests Archive", "سجل طلبات سحب الأرباح"), KivoRole::strongText, section, 800, 16), 1);
  QLabel* total = captainLabel(QString::number(payouts.size()) + text(" requests", " طلبات"), KivoRole::mutedText, section);
  total->setObjectName(QStringLiteral("captainFinancePayoutCount"));
  total->setWordWrap(false);
  header->addWidget(total);
  column->addLayout(header);

  struct Filter {
    const char* english;
    const char* arabicText;
    const char* value;
    std::optional<KivoColor> color;
  };
  const Filter filters[] = {
      {"All (", "الكل (", "all", std::nullopt},
      {"Pending (", "قيد التحويل (", "pending", kFinanceAmberDeep},
      {"Paid (", "تم التحويل (", "paid", kFinanceGreen},
      {"Rejected (", "مرفوض (", "rejected", kFinanceRed},
  };
  QList<QWidget*> chips;
  for (const Filter& filter : filters) {
    const QString value = QString::fromLatin1(filter.value);
    chips << buildFilterChip(text(filter.english, filter.arabicText) + QString::number(payoutCount(payouts, value)) + QLatin1Char(')'),
                             [this, value] { setPayoutFilter(value); }, m_payoutFilter == value, filter.color,
                             QStringLiteral("captainPayoutFilter_") + value, section);
  }
  column->addWidget(financeChipRow(chips, QStringLiteral("captainPayoutFilters"), section));

  int shown = 0;
  for (const Json& payout : payouts) {
    // Skipped payouts are not counted in shown, so a filter that passes nothing leads to the empty
    // state below although the archive has entries.
    if (!payoutPassesFilter(payout, m_payoutFilter)) continue;
    column->addWidget(buildPayoutCard(payout, section));
    ++shown;
  }
  if (shown == 0) {
    auto* empty = new QWidget(section);
    empty->setObjectName(QStringLiteral("captainFinanceNoPayouts"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(0, 30, 0, 30);
    emptyColumn->setSpacing(10);
    emptyColumn->addWidget(new KivoIconLabel(QStringLiteral("outbox"), 56, KivoColor::mutedText(), empty), 0, Qt::AlignHCenter);
    QLabel* note = captainLabel(text("No payout requests in this section", "لا توجد طلبات سحب أرباح في هذا القسم"), KivoRole::mutedText,
                                empty);
    note->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(note);
    // With a balance of 0 the empty state is just the icon and the note. The button leads to the
    // same sheet as the one at the top of the page.
    if (withdrawable > 0) {
      QPushButton* request = captainButton(text("New Payout Request", "تقديم طلب سحب جديد"), QStringLiteral("add"), KivoRole::filledButton,
                                           kFinanceGreen, QStringLiteral("captainFinanceNewPayout"), empty);
      QPointer<CaptainFinanceScreen> self(this);
      connect(request, &QPushButton::clicked, this, [self] {
        if (self) runDetached(self->requestPayout());
      });
      emptyColumn->addWidget(request, 0, Qt::AlignHCenter);
    }
    column->addWidget(empty);
  }
  return section;
}

QWidget* CaptainFinanceScreen::buildPayoutCard(const Json& payout, QWidget* parent) {
  const bool ar = arabic();
  const QString status = payoutStatus(payout);
  const QString method = payoutMethod(payout);
  // Colour and badge start out as pending and are replaced for "paid" and "rejected" alone, so an
  // unfamiliar status reads as pending here.
  KivoColor color = kFinanceAmberDeep;
  QString badge = text("Pending ⏳", "قيد المراجعة والتحويل ⏳");
  if (status == QLatin1String("paid")) {
    color = kFinanceGreen;
    badge = text("Transferred ✓", "تم التحويل بنجاح ✓");
  } else if (status == QLatin1String("rejected")) {
    color = kFinanceRed;
    badge = text("Rejected ✕", "تم الرفض ✕");
  }
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("captainPayoutCard"));
  // Asks for the exact word, unlike the badge above. A status that is none of the three known ones
  // would get the pending badge but the ordinary card without the thick amber outline.
  const bool pending = status == QLatin1String("pending");
  // A dynamic property, so the outline can be read from the card by name without looking into its
  // style.
  card->setProperty("pendingOutline", pending);
  if (pending) {
    setLook(card, {.role = KivoRole::card, .side = kFinanceAmberDeep, .shape = KivoShape{.borderWidth = 2}});
  } else {
    setRole(card, KivoRole::card);
  }
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);

  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  top->addWidget(captainIconDisc(payoutMethodIcon(method), 22, color, 42, card), 0, Qt::AlignTop);
  auto* start = new QVBoxLayout;
  start->setSpacing(2);
  QLabel* methodLabel = captainLabel(payoutMethodLabel(method, ar), KivoRole::strongText, card, 800);
  methodLabel->setObjectName(QStringLiteral("captainPayoutMethod"));
  start->addWidget(methodLabel);
  const QString date = payoutDate(payout);
  if (!date.isEmpty()) {
    QLabel* dateLabel = captainLabel(date, KivoRole::mutedText, card, std::nullopt, 12);
    dateLabel->setObjectName(QStringLiteral("captainPayoutDate"));
    start->addWidget(dateLabel);
  }
  top->addLayout(start, 1);
  auto* end = new QVBoxLayout;
  end->setSpacing(4);
  // A payout for which jsonNumber() gives no amount is shown as zero rather than dropped from the
  // list.
  QLabel* amount = new QLabel(money(jsonNumber(payout, "amount").value_or(0.0), ar), card);
  amount->setObjectName(QStringLiteral("captainPayoutAmount"));
  // Only a completed transfer is coloured. Pending and rejected amounts share the normal text
  // colour and are told apart by the badge.
  if (status == QLatin1String("paid")) {
    setLook(amount, {.role = KivoRole::tintedText, .tint = kFinanceGreen, .shape = KivoShape{.weight = 900, .pixelSize = 17}});
  } else {
    setRole(amount, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 17});
  }
  end->addWidget(amount, 0, Qt::AlignRight);
  end->addWidget(financeBadge(badge, color, QStringLiteral("captainPayoutBadge"), card), 0, Qt::AlignRight);
  top->addLayout(end);
  column->addLayout(top);
  column->addWidget(captainDivider(card));

  auto* destination = new QLabel(card);
  destination->setObjectName(QStringLiteral("captainPayoutDestination"));
  // Rich text is needed for the bold part, so what is inserted has to be escaped: a destination
  // holding "a<b" is written as "a&lt;b" and appears as typed instead of being read as markup.
  destination->setTextFormat(Qt::RichText);
  destination->setWordWrap(true);
  // Lets the captain select and copy the account or number with the mouse or the keyboard.
  destination->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  destination->setText(text("Destination: ", "الحساب / الرقم المحول إليه: ").toHtmlEscaped() + QStringLiteral("<b>") +
                       jsonText(payout, "payout_destination").value_or(QString()).toHtmlEscaped() + QStringLiteral("</b>"));
  setRole(destination, KivoRole::bodyText);
  column->addWidget(destination);
  const QString notes = jsonText(payout, "notes").value_or(QString());
  if (!notes.isEmpty()) {
    QLabel* note = captainLabel(text("Your note: ", "ملاحظتك: ") + dataRun(notes), KivoRole::mutedText, card);
    note->setObjectName(QStringLiteral("captainPayoutNote"));
    // Copies the font the label already has and changes the slant alone, so its size and weight
    // are kept.
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    column->addWidget(note);
  }
  // A missing note and an empty one are treated alike: no box is added to the card.
  const QString adminNotes = jsonText(payout, "admin_notes").value_or(QString());
  if (!adminNotes.isEmpty()) {
    const bool paid = status == QLatin1String("paid");
    const KivoColor boxColor = paid ? kFinanceGreen : kFinanceRed;
    auto* box = new QFrame(card);
    box->setObjectName(paid ? QStringLiteral("captainPayoutTransferNote") : QStringLiteral("captainPayoutRejectionNote"));
    setLook(box, {.role = KivoRole::tintedBox, .tint = boxColor.at(0.10), .side = boxColor.at(0.35), .shape = KivoShape{.radius = 10}});
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    row->addWidget(new KivoIconLabel(paid ? QStringLiteral("check_circle") : QStringLiteral("error"), 18, boxColor, box), 0, Qt::AlignTop);
    QLabel* noteText = captainLabel((paid ? text("Transfer details: ", "إشعار التحويل من الإدارة: ")
                                          : text("Rejection reason: ", "سبب الرفض: ")) +
                                        adminNotes,
                                    KivoRole::tintedText, box);
    noteText->setObjectName(QStringLiteral("captainPayoutAdminNote"));
    // Gives the text the same colour as the box's icon, at full strength, while the fill and the
    // border use it at 0.10 and 0.35.
    setTint(noteText, boxColor);
    row->addWidget(noteText, 1);
    column->addWidget(box);
  }
  return card;
}

}  // namespace kivo
