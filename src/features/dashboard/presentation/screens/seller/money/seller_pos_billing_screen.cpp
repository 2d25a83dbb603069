/*
 * Draws a seller's point-of-sale billing page from a small set of members that refresh() fills.
 * Each refresh clears that state, shows the loading body, waits for the invoices and the profile,
 * and draws again from the outcome. buildBody() reads the members and picks one of three views:
 * loading, failed or loaded. The page frame, which carries the translated title, is separate from
 * the body: changeEvent() replaces the frame only when the language side flips but redraws the
 * body on each locale change. m_loadNumber ties an answer to the refresh that asked for it, so an
 * older one cannot overwrite a newer one.
 */
#include "features/dashboard/presentation/screens/seller/money/seller_pos_billing_screen.h"

#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

// Both commission figures on this screen go through this times-100 step although their fields are
// called percent, so they are treated as fractions: 0.125 shows as "12.50%", while 12.5 would show
// as "1250.00%".
QString posBillingPercent(double fraction) { return formatFixedDecimals(fraction * 100.0, 2) + QLatin1Char('%'); }

QString posBillingAmount(double amount) { return formatEgpPlain(amount, false); }

SellerPosBillingScreen::SellerPosBillingScreen(SellerPosBillingScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerPosBillingScreen"));
  m_bodyLayout = seller::startSellerScreenBody(this);
  // The container is the widget the body layout sits in. buildPage() hands it to the frame and
  // buildBody() makes each new body its child, so it has to be set before either runs.
  m_container = m_bodyLayout->parentWidget();
  buildPage();
  seller::addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  // m_loading starts as true, so this first body is the loading view, drawn before a request has
  // gone out.
  rebuild();
  QPointer<SellerPosBillingScreen> self(this);
  // The first load waits for the event loop, which gives the creator time to connect to
  // loadFinished() after the constructor returns.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->refresh());
  });
}

SellerPosBillingScreen::~SellerPosBillingScreen() = default;

bool SellerPosBillingScreen::arabic() const { return prefersArabic(this); }

QString SellerPosBillingScreen::text(const char* english, const char* arabicText) const {
  return QString::fromUtf8(arabic() ? arabicText : english);
}

void SellerPosBillingScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("POS Billing", "فواتير الكاشير");
  options.subtitle = text("Track POS commission, access status, and monthly invoices.",
                          "متابعة عمولة الكاشير، حالة التشغيل، والفواتير الشهرية.");
  options.leading = new DashboardBackButton;
  options.showBackButton = false;
  QPointer<SellerPosBillingScreen> self(this);
  // The page frame holds on to this callback, so it captures the screen weakly and does nothing
  // once the screen is gone.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  m_frame = seller::replacePageFrame(this, m_frame, m_container, std::move(options));
  // Records the language the frame's texts were made in; changeEvent() compares against it to
  // decide whether the frame must be replaced.
  m_frameArabic = arabic();
}

void SellerPosBillingScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // A locale change need not flip the language side, as when one non-Arabic locale follows
    // another. The frame then stays, and only the body is redrawn.
    if (arabic() != m_frameArabic) buildPage();
    rebuild();
  }
}

// Calls may overlap. Each takes the next number, and one that wakes to find a newer number leaves
// without changing the state or emitting loadFinished(). With calls 1 and 2 running, m_loadNumber
// is 2, so call 1 stops at its check even when it finishes last.
QCoro::Task<void> SellerPosBillingScreen::refresh() {
  const int number = ++m_loadNumber;
  m_loading = true;
  m_failed = false;
  m_settings.reset();
  m_invoices.clear();
  rebuild();
  // The screen can be deleted while this coroutine is suspended, so after the first co_await
  // members may be touched only once self has been checked.
  QPointer<SellerPosBillingScreen> self(this);
  // Optionals keep a failed request apart from a successful one with an empty list. Without an
  // HTTP client both stay unset, and the load ends in the failed view.
  std::optional<std::vector<SellerPosInvoiceSummary>> invoices;
  std::optional<SellerMeProfilePayload> profile;
  if (KivoHttpClient* http = m_deps.http) {
    // The repositories are held by the coroutine's own frame, which keeps them alive through both
    // waits even if the screen goes away.
    auto portal = std::make_shared<SellerPortalRepository>(*http);
    auto profiles = std::make_shared<SellerProfileRepository>(*http);
    // Both start here and run side by side; each is awaited to its end, so neither outlives the
    // screen's wait.
    QCoro::Task<std::vector<SellerPosInvoiceSummary>> invoicesRequest = portal->fetchPosInvoices(24);
    QCoro::Task<SellerMeProfilePayload> profileRequest = profiles->fetchMeProfile();
    // An exception ends here rather than leaving the coroutine, so the second request is still
    // awaited. The unset optional carries the failure to the check below.
    try {
      std::vector<SellerPosInvoiceSummary> list = co_await std::move(invoicesRequest);
      invoices = std::move(list);
    } catch (...) {
    }
    try {
      SellerMeProfilePayload payload = co_await std::move(profileRequest);
      profile = std::move(payload);
    } catch (...) {
    }
  }
  // self is tested first because m_loadNumber is itself a member of the screen.
  if (!self || number != m_loadNumber) co_return;
  m_loading = false;
  // Half an answer counts as a failure: invoices without a profile are dropped, since the status
  // card needs the settings.
  if (invoices && profile) {
    m_invoices = std::move(*invoices);
    m_settings = profile->pos;
  } else {
    m_failed = true;
  }
  // The body is redrawn before the signal, so a listener to loadFinished() finds the new view in
  // place. Failed loads emit it too.
  rebuild();
  emit loadFinished();
}

// The body is made anew on each call rather than updated, so code outside should not keep pointers
// to widgets inside it.
void SellerPosBillingScreen::rebuild() {
  if (!m_bodyLayout) return;
  seller::swapSellerScreenBody(m_bodyLayout, m_body, buildBody());
  emit rebuilt();
}

QWidget* SellerPosBillingScreen::buildBody() {
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("posBillingBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const auto emptyState = [&](const QString& name, const QString& title, const QString& message) {
    seller::addSellerEmptyState(column, body, name, title, message);
  };
  // Loading is tested before the missing settings because refresh() resets m_settings at its
  // start; in the other order each reload would show the failed view while it waits.
  if (m_loading) {
    emptyState(QStringLiteral("posBillingLoading"), text("Loading", "جارٍ التحميل"),
               text("Loading POS invoices...", "جاري تحميل فواتير الكاشير..."));
  } else if (m_failed || !m_settings) {
    emptyState(QStringLiteral("posBillingFailed"), text("Failed", "فشل"),
               text("Unable to load POS invoices.", "تعذر تحميل فواتير الكاشير."));
  } else {
    const SellerPosSettings& pos = *m_settings;
    auto* status = new GlassCard(GlassCard::Options{QMargins(16, 16, 16, 16), 20}, body);
    status->setObjectName(QStringLiteral("posBillingStatus"));
    auto* chips = new KivoFlowLayout(status->content(), 8);
    const auto addChip = [&](const char* name, const QString& label, const QString& value) {
      auto* chip = new SellerInfoChip(label, value, status);
      chip->setObjectName(QString::fromLatin1(name));
      chips->addWidget(chip);
    };
    addChip("posBillingAccess", text("Access", "التشغيل"), pos.canOperate ? text("Open", "مفتوح") : text("Locked", "مقفول"));
    const QString commission = posBillingPercent(pos.effectiveCommissionPercent);
    addChip("posBillingCommission", text("Effective commission", "العمولة الفعلية"),
            arabic() ? isolateLeftToRight(commission) : commission);
    addChip("posBillingGraceDays", text("Grace days", "أيام السماح"), QString::number(pos.paymentGraceDays));
    addChip("posBillingInvoiceRequired", text("Invoice required", "الدفع مطلوب للتشغيل"),
            pos.requiresPaidInvoice ? text("Yes", "نعم") : text("No", "لا"));
    column->addWidget(status);

    // The lock card comes in addition to the chips and the invoices, so a locked seller still sees
    // what is billed.
    if (!pos.canOperate) {
      auto* lock = new GlassCard(GlassCard::Options{QMargins(16, 14, 16, 14), 20}, body);
      lock->setObjectName(QStringLiteral("posBillingLock"));
      auto* row = new QHBoxLayout(lock->content());
      row->setContentsMargins(0, 0, 0, 0);
      row->addWidget(new KivoIconLabel(QStringLiteral("lock"), 22, KivoColor::error(), lock));
      // A reason that is absent, empty or only spaces gives way to the translated default; any
      // other is shown as received, in whatever language it came.
      const QString reason = pos.blockedReason.value_or(QString()).trimmed();
      auto* label = new QLabel(reason.isEmpty() ? text("POS is locked until the invoice is settled.",
                                                       "تم قفل الكاشير حتى تسوية الفاتورة.")
                                                : reason,
                               lock);
      label->setObjectName(QStringLiteral("posBillingLockReason"));
      label->setWordWrap(true);
      row->addWidget(label, 1);
      column->addWidget(lock);
    }

    // An empty list is a successful load, so this notice appears below the status card and not in
    // place of it.
    if (m_invoices.empty()) {
      emptyState(QStringLiteral("posBillingEmpty"), text("No invoices yet", "لا توجد فواتير"),
                 text("Monthly invoices will appear here after the first billing sync.",
                      "ستظهر هنا الفواتير الشهرية بعد أول مزامنة محاسبية."));
    } else {
      for (const SellerPosInvoiceSummary& invoice : m_invoices) column->addWidget(buildInvoiceCard(invoice, body));
    }
  }
  column->addStretch(1);
  return body;
}

// Builds one card from a single invoice. Month, status and dates are shown as received, while
// labels follow the language and amounts and percentages go through the formatters above.
QWidget* SellerPosBillingScreen::buildInvoiceCard(const SellerPosInvoiceSummary& invoice, QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{QMargins(16, 14, 16, 14), 20}, parent);
  // The month is part of the object name, so cards can be looked up singly as long as no two
  // invoices share a month.
  card->setObjectName(QStringLiteral("posBillingInvoice_") + invoice.month);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* head = new QHBoxLayout;
  auto* month = new QLabel(invoice.month, card);
  month->setObjectName(QStringLiteral("posBillingInvoiceMonth"));
  QFont bold = month->font();
  bold.setBold(true);
  month->setFont(bold);
  head->addWidget(month, 1);
  auto* status = new QLabel(invoice.status, card);
  status->setObjectName(QStringLiteral("posBillingInvoiceStatus"));
  head->addWidget(status);
  column->addLayout(head);
  const bool isolate = arabic();
  const auto addLine = [&](const char* name, const QString& label, const QString& value) {
    auto* line = new QLabel(label + QStringLiteral(": ") + (isolate ? isolateLeftToRight(value) : value), card);
    line->setObjectName(QString::fromLatin1(name));
    line->setWordWrap(true);
    column->addWidget(line);
  };
  addLine("posBillingGross", text("Gross sales", "المبيعات"), posBillingAmount(invoice.grossSales));
  addLine("posBillingInvoiceCommission", text("Commission", "العمولة"), posBillingPercent(invoice.commissionPercent));
  addLine("posBillingInvoiceAmount", text("Invoice", "الفاتورة"), posBillingAmount(invoice.invoiceAmount));
  addLine("posBillingSalesCount", text("Sales count", "عدد العمليات"), QString::number(invoice.salesCount));
  // An absent date and a blank one are treated alike: the line is left out, so a card without a
  // payment date has no "Paid" line.
  const QString due = invoice.dueAt.value_or(QString()).trimmed();
  const QString paid = invoice.paidAt.value_or(QString()).trimmed();
  if (!due.isEmpty()) addLine("posBillingDue", text("Due", "الاستحقاق"), due);
  if (!paid.isEmpty()) addLine("posBillingPaid", text("Paid", "تم الدفع"), paid);
  return card;
}

}  // namespace kivo
