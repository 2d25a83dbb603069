/*
 * Shows the cash a courier holds against a limit and, store by store, the orders it belongs to,
 * and lets a due one be remitted after a confirmation. Two separate loads feed it: the remittances
 * payload, and an index of orders by id that only adds totals and fees to the cards. Changes of
 * state alter the fields and queue a rebuild, which makes the whole body anew from them.
 * Coroutines that use the screen after a wait first check a QPointer to it, since it may have been
 * destroyed meanwhile.
 */
#include "features/dashboard/presentation/screens/delivery/money/delivery_cash_remittances_screen.h"

#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/detached_task.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/dashboard/presentation/screens/delivery/delivery_dialogs.h"
#include "features/dashboard/presentation/screens/delivery/delivery_finance_parts.h"
#include "features/dashboard/presentation/screens/delivery/money/delivery_finance_rules.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"
#include "features/dashboard/presentation/screens/delivery/delivery_widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace kivo {

using delivery::deliveryLang;

namespace {

// These shades serve several places at once: the red marks due cards, the due total, cash over the
// limit and the red gauge, while kRemitGreen fills the confirmed badge but also colours the
// remitted total. Changing one moves all of its uses.
const QColor kRemitRed(0xDC, 0x26, 0x26);
const QColor kRemitGreen(0x16, 0xA3, 0x4A);
const QColor kRemitStrongGreen(0x15, 0x80, 0x3D);
const QColor kRemitAmber(0xF5, 0x9E, 0x0B);

enum class RemittanceTone { due, remitted, confirmed };

// Blanks and case are ignored, so " Remitted " counts as remitted, and an unknown or empty status
// falls back to due. The tone only picks colours; whether an order can be remitted is asked of
// isDueRemittance instead.
RemittanceTone remittanceTone(const QString& status) {
  const QString key = status.trimmed().toLower();
  if (key == QLatin1String("confirmed")) return RemittanceTone::confirmed;
  if (key == QLatin1String("remitted")) return RemittanceTone::remitted;
  return RemittanceTone::due;
}

// orderCard thins this colour to 8 % and 35 % alpha for the card, so it is given at full strength
// here.
QColor remittanceCardTint(RemittanceTone tone) {
  switch (tone) {
    case RemittanceTone::confirmed: return kRemitStrongGreen;
    case RemittanceTone::remitted: return QColor(0x4A, 0xDE, 0x80);
    case RemittanceTone::due: break;
  }
  return kRemitRed;
}

// The badge's fill and text: solid green for confirmed, pale green or pale red with dark text, or
// in the dark theme deep shades at 55 % with light text.
KivoLook remittanceBadgeLook(RemittanceTone tone, bool dark) {
  KivoLook look;
  look.role = KivoRole::pill;
  look.shape = KivoShape{.radius = 8, .padding = QMargins(8, 2, 8, 2), .weight = 800, .pixelSize = 11};
  switch (tone) {
    case RemittanceTone::confirmed:
      look.tint = KivoColor::fixed(kRemitGreen);
      look.ink = KivoColor::fixed(Qt::white);
      break;
    case RemittanceTone::remitted:
      look.tint = KivoColor::fixed(dark ? withAlpha(QColor(0x14, 0x53, 0x2D), 0.55) : QColor(0xDC, 0xFC, 0xE7));
      look.ink = KivoColor::fixed(dark ? QColor(0xBB, 0xF7, 0xD0) : QColor(0x16, 0x65, 0x34));
      break;
    case RemittanceTone::due:
      look.tint = KivoColor::fixed(dark ? withAlpha(QColor(0x7F, 0x1D, 0x1D), 0.55) : QColor(0xFE, 0xE2, 0xE2));
      look.ink = KivoColor::fixed(dark ? QColor(0xFE, 0xCA, 0xCA) : QColor(0x99, 0x1B, 0x1B));
      break;
  }
  return look;
}

// Zero is usable, so a free delivery still gets its fee line; an absent, negative, NaN or infinite
// value is not, and its line is left out.
bool usableFigure(const std::optional<double>& value) { return value && std::isfinite(*value) && *value >= 0; }

}  // namespace

// `deps` is moved into m_deps, so the code here must read the member. The frame and a first body
// are built before the two loads start. The index load is not forced, yet it runs because the
// index is still empty.
DeliveryCashRemittancesScreen::DeliveryCashRemittancesScreen(DeliveryScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_host(this, QStringLiteral("deliveryCashPageBody")) {
  setObjectName(QStringLiteral("DeliveryCashRemittancesScreen"));
  onThemeChange(this, [this] { scheduleRebuild(); });
  buildFrame();
  rebuild();
  runDetached(fetchRemittances());
  runDetached(loadOrdersIndexIfNeeded(false));
}

DeliveryCashRemittancesScreen::~DeliveryCashRemittancesScreen() = default;

// Without a time source among the dependencies the system clock is used, so callers need no null
// check.
TimeSource& DeliveryCashRemittancesScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// Texts are fixed when the widgets are made, so a new language needs both the frame, for title and
// subtitle, and the body made again. The index holds no translated text and is loaded only if it
// is still empty.
void DeliveryCashRemittancesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    buildFrame();
    scheduleRebuild();
    runDetached(loadOrdersIndexIfNeeded(false));
  }
}

void DeliveryCashRemittancesScreen::buildFrame() {
  const bool arabic = delivery::deliveryArabic(this);
  DashboardPage::Options options;
  options.title = deliveryLang(arabic, "Cash remittances", "توريد النقدية");
  options.subtitle = deliveryLang(arabic, "Track what you need to remit to each store.", "تابع المبالغ المطلوب توريدها لكل متجر.");
  // The callback hands the refresh task itself back to the frame instead of running it detached.
  options.onRefresh = [this]() { return refresh(); };
  options.maxWidth = 1160;
  m_host.frame(std::move(options));
}

QCoro::Task<void> DeliveryCashRemittancesScreen::fetchRemittances() {
  QPointer<DeliveryCashRemittancesScreen> self(this);
  // Each call takes the next number, and after its wait compares it with the member. If a second
  // fetch starts while the first is out, the first holds 1 and the member is 2, so the first
  // answer is dropped whichever arrives last.
  const int generation = ++m_generation;
  // buildContent looks at the phase before the payload, so a refresh also replaces the listed
  // stores with the loading state.
  m_phase = Phase::running;
  scheduleRebuild();
  std::optional<DeliveryCashRemittancesPayload> answer;
  try {
    // Thrown inside the try so that a missing client ends in the failed state by the same path as
    // a failed request.
    if (!m_deps.http) throw std::runtime_error("no service client");
    DeliveryRepository repository(*m_deps.http);
    answer = co_await repository.fetchCashRemittances();
  } catch (...) {
    answer.reset();
  }
  // The newest request is the one shown.
  if (!self || generation != m_generation) co_return;
  // The answer replaces the payload even when it is empty, so a failed refresh shows the failed
  // state and not the earlier figures.
  m_payload = std::move(answer);
  m_phase = m_payload ? Phase::loaded : Phase::failed;
  scheduleRebuild();
}

QCoro::Task<void> DeliveryCashRemittancesScreen::refresh() {
  QPointer<DeliveryCashRemittancesScreen> self(this);
  // The index loads alongside and is not waited for, so the refresh ends with the remittances; the
  // cards gain their totals whenever the index arrives.
  runDetached(loadOrdersIndexIfNeeded(true));
  co_await fetchRemittances();
}

QCoro::Task<void> DeliveryCashRemittancesScreen::loadOrdersIndexIfNeeded(bool force) {
  // One index load at a time: a request meanwhile is dropped.
  if (m_indexLoading || !m_deps.http) co_return;
  // An unforced call is satisfied by any index already held, but an empty one, even from a reply
  // without orders, is asked for again.
  if (!force && !m_index.isEmpty()) co_return;
  QPointer<DeliveryCashRemittancesScreen> self(this);
  m_indexLoading = true;
  // The history view looks its orders up among the completed ones; the due view asks without a
  // mode.
  const std::optional<QString> mode = m_history ? std::optional<QString>(QStringLiteral("completed")) : std::nullopt;
  std::optional<DeliveryOrdersPayload> orders;
  try {
    DeliveryRepository repository(*m_deps.http);
    orders = co_await repository.fetchOrders(mode);
  } catch (...) {
    orders.reset();  // the cards go without totals and fees
  }
  if (!self) co_return;
  // Every outcome of the request must reach this line while the screen lives, or the guard above
  // would refuse all later loads; the catch-all before it sees to that.
  m_indexLoading = false;
  if (orders) {
    QHash<QString, DeliveryOrderRow> index;
    // Ids are trimmed here because orderCard looks them up trimmed. Of two rows with the same id
    // the later one stays.
    for (const DeliveryOrderRow& row : orders->orders) index.insert(row.id.trimmed(), row);
    // The index is swapped whole, so no rows of the other view linger; after a failed load the one
    // held before is kept.
    m_index = std::move(index);
    scheduleRebuild();
  }
  // Sent after a failed load as well as a good one, but not when the call returned early at the
  // guards.
  emit indexLoaded();
}

// Both views are drawn from the same payload, so the remittances are not fetched again. The index
// covers one mode only, hence the forced load.
void DeliveryCashRemittancesScreen::setView(bool history) {
  if (history == m_history) return;
  m_history = history;
  scheduleRebuild();
  runDetached(loadOrdersIndexIfNeeded(true));
}

// The key is stored unchecked; buildContent resolves it against the stores of the current view.
void DeliveryCashRemittancesScreen::setStoreFilter(const QString& key) {
  if (key == m_storeFilter) return;
  m_storeFilter = key;
  scheduleRebuild();
}

// The arguments are taken by value because the coroutine waits for a dialog and a request, during
// which a rebuild may remove the card and the payload may be replaced.
QCoro::Task<void> DeliveryCashRemittancesScreen::remitOrder(DeliveryCashRemittanceOrder order, std::optional<double> orderTotal,
                                                            std::optional<double> deliveryFee, QString storeName) {
  const QString id = order.orderId.trimmed();
  // One remittance is sent at a time across all orders. Writing !(amount > 0) also turns away NaN,
  // which a test for amount <= 0 would let through.
  if (!m_sending.isEmpty() || id.isEmpty() || !(order.amount > 0) || !delivery::isDueRemittance(order)) co_return;
  QPointer<DeliveryCashRemittancesScreen> self(this);
  const bool arabic = delivery::deliveryArabic(this);
  QStringList lines{storeName, delivery::remittanceOrderHeading(order),
                    deliveryLang(arabic, "Amount", "المبلغ") + QStringLiteral(": ") + latinRun(delivery::formatEgp(order.amount))};
  // The total and fee come from the index and may be missing, so their lines appear only when the
  // figure is usable; the amount to remit is shown regardless.
  if (usableFigure(orderTotal)) {
    lines << deliveryLang(arabic, "Order total", "إجمالي الطلب") + QStringLiteral(": ") + latinRun(delivery::formatEgp(*orderTotal));
  }
  if (usableFigure(deliveryFee)) {
    lines << deliveryLang(arabic, "Delivery fee", "رسوم التوصيل") + QStringLiteral(": ") + latinRun(delivery::formatEgp(*deliveryFee));
  }
  lines << deliveryLang(arabic,
                        "Note: only the order item value is remitted to the store. Delivery and service fees are not remitted "
                        "to the store.",
                        "ملاحظة: يتم توريد قيمة الطلب للمحل فقط. رسوم التوصيل ورسوم الخدمة لا تُورَّد للمحل.");
  const bool confirmed = co_await delivery::confirm(this, lines.join(QLatin1Char('\n')), deliveryLang(arabic, "Remit", "توريد"),
                                                    deliveryLang(arabic, "Remit cash", "توريد نقدية"));
  // m_sending is tested again because another remittance may have started while the dialog was
  // open; it is only set below, after the confirmation.
  if (!self || !confirmed || !m_sending.isEmpty()) co_return;
  // Set before the rebuild is queued, so that the redrawn card of this order shows the spinner and
  // a disabled button.
  m_sending = id;
  scheduleRebuild();
  std::exception_ptr failure;
  try {
    if (!m_deps.http) throw std::runtime_error("no service client");
    DeliveryRepository repository(*m_deps.http);
    co_await repository.remitCash(id);
  } catch (...) {
    // The exception is kept, not handled here, so that success and failure share the check on the
    // screen and the clearing of m_sending below.
    failure = std::current_exception();
  }
  if (!self) co_return;
  // Cleared on failure too, which lets the same order be tried again.
  m_sending.clear();
  scheduleRebuild();
  if (failure) {
    // The language is asked for anew, as it may have changed since the dialog was put together.
    showPlainSnackBar(this, delivery::formatError(failure, delivery::deliveryArabic(this)), std::chrono::seconds(3), time());
    co_return;
  }
  showPlainSnackBar(this, deliveryLang(delivery::deliveryArabic(this), "Saved.", "تم الحفظ."), std::chrono::seconds(3), time());
  // The payload is not edited in place: the order's new status and the totals come from a fresh
  // fetch.
  runDetached(refresh());
}

void DeliveryCashRemittancesScreen::scheduleRebuild() { m_rebuildQueue.schedule(); }

void DeliveryCashRemittancesScreen::rebuild() {
  // The entrance plays when what is listed changes, not on every redraw.
  const QString key = QStringLiteral("%1/%2/%3/%4").arg(int(m_phase)).arg(m_generation).arg(m_history).arg(m_storeFilter);
  // An index load or a change of m_sending leaves the key as it was, so those redraws are still; a
  // new fetch raises m_generation and a change of phase, view or store alters its part. The filter
  // goes in last, so a percent sign in a store key cannot be taken for a placeholder.
  const bool animate = key != m_contentKey;
  m_contentKey = key;
  m_host.setBody(buildContent(m_host.bodyParent(), animate));
  emit rebuilt();
}

// Returns one of three bodies: loading, failed, or the full page of toggles, cash card and store
// sections. Each ends in a stretch that keeps its parts at the top.
QWidget* DeliveryCashRemittancesScreen::buildContent(QWidget* parent, bool animate) {
  const bool arabic = delivery::deliveryArabic(this);
  auto* content = new QWidget(parent);
  content->setObjectName(QStringLiteral("deliveryCashContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  QPointer<DeliveryCashRemittancesScreen> self(this);
  // With `animate` off the part goes in as it is, and the layout gives it its parent. The cast is
  // needed because both arms of the conditional must have one type.
  const auto place = [&](QWidget* part, int delayMs) {
    column->addWidget(animate ? static_cast<QWidget*>(delivery::deliveryFadeSlide(part, delayMs, content, time())) : part);
  };

  if (m_phase == Phase::running) {
    column->addWidget(delivery::deliveryPageLoading(QStringLiteral("deliveryCashLoading"), content));
    column->addStretch(1);
    return content;
  }
  // Testing the payload as well keeps the dereference below valid in any phase other than running.
  if (m_phase == Phase::failed || !m_payload) {
    column->addWidget(delivery::deliveryFailedState(deliveryLang(arabic, "Failed to load cash remittances.", "تعذر تحميل توريد النقدية."),
                                                    QStringLiteral("deliveryCashFailed"), QStringLiteral("deliveryCashRetry"),
                                                    [self] {
                                                      if (self) runDetached(self->refresh());
                                                    },
                                                    content));
    column->addStretch(1);
    return content;
  }

  const DeliveryCashRemittancesPayload& payload = *m_payload;
  const std::vector<DeliveryCashRemittanceStore> stores = delivery::remittanceStoresOfView(payload.stores, m_history);
  // The stored filter outlives a change of view, so it is resolved against the stores listed now;
  // from here on the local `filter` is used, not the member.
  const QString filter = delivery::effectiveStoreFilter(m_storeFilter, stores);
  // This one ratio drives the percent text, its full state, the bar's length and the bar's colour,
  // so they cannot disagree.
  const double ratio = delivery::cashUsageRatio(payload.cashOnHand, payload.cashOnHandLimit);

  // The view toggle and the store chips.
  auto* toggles = new GlassCard(GlassCard::Options{QMargins(14, 12, 14, 12), 20, true, std::nullopt, std::nullopt});
  toggles->setObjectName(QStringLiteral("deliveryCashViews"));
  auto* togglesColumn = new QVBoxLayout(toggles->content());
  togglesColumn->setContentsMargins(0, 0, 0, 0);
  togglesColumn->setSpacing(10);
  auto* viewRow = new QHBoxLayout;
  viewRow->setSpacing(10);
  // Only the button of the other view is connected; the selected one shows a check and does
  // nothing when clicked.
  const auto viewButton = [&](bool history, const char* english, const char* arabicText, const char* name) {
    const bool selected = history == m_history;
    auto* button = new QPushButton(deliveryLang(arabic, english, arabicText), toggles->content());
    button->setObjectName(QString::fromLatin1(name));
    if (selected) {
      button->setIcon(iconFor(QStringLiteral("check"), 18, KivoColor::onPrimaryFill()));
      setRole(button, KivoRole::filledButton);
    } else {
      setRole(button, KivoRole::tonalButton);
      connect(button, &QPushButton::clicked, this, [self, history] {
        if (self) self->setView(history);
      });
    }
    button->setProperty("selectedView", selected);
    viewRow->addWidget(button, 1);
  };
  viewButton(false, "Due", "مستحق", "deliveryCashViewDue");
  viewButton(true, "History", "السجل", "deliveryCashViewHistory");
  togglesColumn->addLayout(viewRow);
  // With a single store there is nothing to choose between, so the chips are left out.
  if (stores.size() > 1) {
    auto* chips = new QWidget;
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 2, 0, 2);
    chipRow->setSpacing(8);
    const auto chip = [&](const QString& label, const QString& key) {
      auto* button = new QPushButton(label, chips);
      button->setObjectName(QStringLiteral("deliveryCashStoreChip"));
      button->setProperty("storeKey", key);
      const bool selected = key == filter;
      setRole(button, KivoRole::chip, KivoColor::primary(), KivoShape{.weight = selected ? 800 : 500});
      setSelected(button, selected);
      if (!selected) {
        connect(button, &QPushButton::clicked, this, [self, key] {
          if (self) self->setStoreFilter(key);
        });
      }
      chipRow->addWidget(button);
    };
    // "all" is a reserved key: the section loop below compares the filter with this same text to
    // list every store.
    chip(deliveryLang(arabic, "All", "الكل"), QStringLiteral("all"));
    for (const DeliveryCashRemittanceStore& store : stores) chip(store.storeName, delivery::remittanceStoreKey(store));
    chipRow->addStretch(1);
    auto* scroll = new QScrollArea(toggles->content());
    scroll->setObjectName(QStringLiteral("deliveryCashStoreChips"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(chips);
    // Measured only after the chips are in the row, since the hint depends on them. The vertical
    // scroll bar is off, so the height must fit a chip by itself.
    scroll->setFixedHeight(chips->sizeHint().height() + 14);
    togglesColumn->addWidget(scroll);
  }
  place(toggles, 30);

  // The cash held against the limit.
  auto* gauge = new QWidget;
  auto* gaugeColumn = new QVBoxLayout(gauge);
  gaugeColumn->setContentsMargins(0, 0, 0, 0);
  gaugeColumn->setSpacing(10);
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  top->addWidget(new KivoIconLabel(QStringLiteral("account_balance_wallet"), 26, KivoColor::primary(), gauge), 0, Qt::AlignTop);
  auto* cashTexts = new QVBoxLayout;
  cashTexts->setSpacing(2);
  cashTexts->addWidget(delivery::deliveryPageText(deliveryLang(arabic, "Cash on hand", "النقدية معك"), gauge, KivoRole::mutedText));
  const bool over = delivery::cashAmountOverLimit(payload.cashOnHand, payload.cashOnHandLimit);
  QLabel* cash = delivery::deliveryPageText(latinRun(delivery::formatEgp(payload.cashOnHand)), gauge, KivoRole::tintedText,
                                KivoShape{.weight = 900, .pixelSize = 24}, KivoColor::fixed(over ? kRemitRed : kRemitGreen));
  cash->setObjectName(QStringLiteral("deliveryCashOnHand"));
  cash->setProperty("overLimit", over);
  cashTexts->addWidget(cash);
  top->addLayout(cashTexts, 1);
  // A ratio of exactly 1 already counts as full. This is a separate test from `over`, which
  // compares the amounts and colours only the cash figure.
  const bool full = ratio >= 1;
  QLabel* percent = delivery::deliveryPageText(latinRun(QString::number(delivery::cashUsagePercent(ratio)) + QLatin1Char('%')), gauge,
                                   KivoRole::pill, KivoShape{.radius = 12, .padding = QMargins(10, 3, 10, 3), .weight = 900},
                                   full ? KivoColor::fixed(kRemitRed) : KivoColor::primary());
  percent->setObjectName(QStringLiteral("deliveryCashPercent"));
  percent->setProperty("full", full);
  top->addWidget(percent, 0, Qt::AlignTop);
  gaugeColumn->addLayout(top);
  const delivery::CashGaugeTone tone = delivery::cashGaugeTone(ratio);
  const QColor barColour = tone == delivery::CashGaugeTone::red     ? kRemitRed
                           : tone == delivery::CashGaugeTone::amber ? kRemitAmber
                                                                    : kRemitGreen;
  auto* bar = new delivery::DeliveryProgressBar(ratio, barColour, 10, gauge);
  bar->setObjectName(QStringLiteral("deliveryCashGauge"));
  gaugeColumn->addWidget(bar);
  auto* limits = new QHBoxLayout;
  limits->addWidget(delivery::deliveryPageText(deliveryLang(arabic, "Max Limit", "الحد المسموح") + QStringLiteral(": ") +
                                       latinRun(delivery::formatEgp(payload.cashOnHandLimit)),
                                   gauge, KivoRole::mutedText, KivoShape{.pixelSize = 12}));
  limits->addStretch(1);
  limits->addWidget(delivery::deliveryPageText(deliveryLang(arabic, "Pending conf: ", "انتظار التأكيد: ") +
                                       latinRun(delivery::formatEgp(payload.sellerPendingCashConfirmationLimit)),
                                   gauge, KivoRole::mutedText, KivoShape{.pixelSize = 12}));
  gaugeColumn->addLayout(limits);
  ModernCard::Options cardOptions;
  cardOptions.look = deliveryCardLook();
  auto* cashCard = new ModernCard(gauge, cardOptions);
  cashCard->setObjectName(QStringLiteral("deliveryCashCard"));
  place(cashCard, 60);

  // One section per listed store.
  int position = 0;
  // Tracked apart from the list being empty, because the filter below may also skip stores.
  bool listed = false;
  for (const DeliveryCashRemittanceStore& store : stores) {
    if (filter != QLatin1String("all") && delivery::remittanceStoreKey(store) != filter) continue;
    listed = true;
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("deliveryCashStore"));
    section->setProperty("storeKey", delivery::remittanceStoreKey(store));
    auto* sectionColumn = new QVBoxLayout(section);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    sectionColumn->setSpacing(8);
    sectionColumn->addWidget(delivery::deliveryPageText(store.storeName, section, KivoRole::strongText, KivoShape{.weight = 900, .pixelSize = 17}));
    const auto totalsRow = [&](const char* icon, const char* english, const char* arabicText, const QColor& colour, double amount) {
      auto* row = new QHBoxLayout;
      row->setSpacing(8);
      row->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 18, colour, section));
      row->addWidget(delivery::deliveryPageText(deliveryLang(arabic, english, arabicText), section, KivoRole::bodyText), 1);
      row->addWidget(delivery::deliveryPageText(latinRun(delivery::formatEgp(amount)), section, KivoRole::tintedText,
                                    KivoShape{.weight = 800}, KivoColor::fixed(colour)));
      sectionColumn->addLayout(row);
    };
    totalsRow("payments", "Due", "مستحق", kRemitRed, store.totals.due);
    totalsRow("local_shipping", "Remitted", "تم التوريد", kRemitGreen, store.totals.remitted);
    totalsRow("verified", "Confirmed", "تم التأكيد", kRemitStrongGreen, store.totals.confirmed);
    for (const DeliveryCashRemittanceOrder& order : store.orders) sectionColumn->addWidget(orderCard(order, store, section));
    // The sections enter one after another: 90 ms for the first, 130 for the second, 330 for the
    // seventh, and 360 from the eighth on, where 370 is capped. Only listed stores advance
    // `position`, so a lone filtered store starts at 90.
    place(section, std::min(360, 90 + 40 * position));
    ++position;
  }
  // The toggles and the cash card stay above the empty state, so the other view can still be
  // reached from here.
  if (!listed) {
    DashboardEmptyState::Options empty;
    empty.title = deliveryLang(arabic, "No cash dues", "لا توجد مستحقات نقدية");
    empty.message = deliveryLang(arabic, "No cash orders to remit right now.", "لا توجد طلبات كاش للتوريد الآن.");
    empty.icon = QStringLiteral("payments");
    auto* state = new DashboardEmptyState(empty, content);
    state->setObjectName(QStringLiteral("deliveryCashEmpty"));
    column->addWidget(state);
  }
  column->addStretch(1);
  return content;
}

// Builds one order's card from the payload row, with total and fee looked up in the index. It
// reads m_sending and m_history as they stand, so a change to either shows only after a rebuild.
QWidget* DeliveryCashRemittancesScreen::orderCard(const DeliveryCashRemittanceOrder& order, const DeliveryCashRemittanceStore& store,
                                                  QWidget* parent) {
  const bool arabic = delivery::deliveryArabic(this);
  const RemittanceTone tone = remittanceTone(order.status);
  const QColor tint = remittanceCardTint(tone);
  auto* card = new GlassCard(GlassCard::Options{QMargins(14, 12, 14, 12), 18, true, withAlpha(tint, 0.08), withAlpha(tint, 0.35)},
                             parent);
  card->setObjectName(QStringLiteral("deliveryCashOrder"));
  card->setProperty("orderId", order.orderId);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  QLabel* id = delivery::deliveryPageText(latinRun(delivery::remittanceOrderHeading(order)), card->content(), KivoRole::strongText,
                              KivoShape{.weight = 900});
  id->setObjectName(QStringLiteral("deliveryCashOrderHeading"));
  heading->addWidget(id);
  QLabel* badge = delivery::deliveryPageText(delivery::remittanceStatusLabel(order.status, arabic), card->content());
  badge->setObjectName(QStringLiteral("deliveryCashOrderStatus"));
  setLook(badge, remittanceBadgeLook(tone, themeFor(this).scheme.dark));
  heading->addWidget(badge, 0, Qt::AlignVCenter);
  heading->addStretch(1);
  column->addLayout(heading);
  const QString storeName = store.storeName.trimmed();
  if (!storeName.isEmpty()) column->addWidget(delivery::deliveryPageText(storeName, card->content(), KivoRole::mutedText));

  // An order the index lacks leaves total and fee empty, which drops their lines here and in the
  // confirmation dialog.
  const auto indexed = m_index.find(order.orderId.trimmed());
  std::optional<double> total;
  std::optional<double> fee;
  if (indexed != m_index.end()) {
    total = indexed->amount;
    fee = indexed->deliveryFee;
  }
  QStringList figures;
  if (usableFigure(total)) figures << deliveryLang(arabic, "Order total", "إجمالي الطلب") + QStringLiteral(": ") + latinRun(delivery::formatEgp(*total));
  figures << deliveryLang(arabic, "Amount", "المبلغ") + QStringLiteral(": ") + latinRun(delivery::formatEgp(order.amount));
  if (usableFigure(fee)) figures << deliveryLang(arabic, "Delivery fee", "رسوم التوصيل") + QStringLiteral(": ") + latinRun(delivery::formatEgp(*fee));
  const QString confirmedAt = order.confirmedAt.value_or(QString()).trimmed();
  const QString remittedAt = order.remittedAt.value_or(QString()).trimmed();
  // The confirmation date comes before the remittance date: an order with both shows only the
  // first, and one with neither shows a dash.
  const QString date = !confirmedAt.isEmpty() ? confirmedAt : !remittedAt.isEmpty() ? remittedAt : QStringLiteral("—");
  figures << deliveryLang(arabic, "Date", "التاريخ") + QStringLiteral(": ") + latinRun(date);
  for (const QString& line : figures) {
    QLabel* figure = delivery::deliveryPageText(line, card->content());
    figure->setObjectName(QStringLiteral("deliveryCashOrderFigure"));
    column->addWidget(figure);
  }
  if (!m_history) {
    // remitOrder stores the id trimmed, so the comparison trims as well. The empty test keeps an
    // order with a blank id from matching the idle state, in which m_sending is empty too.
    const bool sending = !m_sending.isEmpty() && m_sending == order.orderId.trimmed();
    auto* remit = new QPushButton(deliveryLang(arabic, "Remit", "توريد"), card->content());
    remit->setObjectName(QStringLiteral("deliveryCashRemit"));
    if (sending) {
      // The text gives way to the spinner, and the minimum width below stops the button from
      // shrinking around it.
      remit->setText(QString());
      auto* inner = new QHBoxLayout(remit);
      inner->setContentsMargins(0, 0, 0, 0);
      inner->addWidget(new KivoSpinner(16, 2, KivoColor::onPrimaryFill(), remit), 0, Qt::AlignCenter);
      remit->setMinimumWidth(96);
    } else {
      remit->setIcon(iconFor(QStringLiteral("payments"), 18, KivoColor::onPrimaryFill()));
    }
    setRole(remit, KivoRole::filledButton);
    // Only the order being sent, or one that is not due, is disabled. The buttons of other due
    // orders stay enabled meanwhile, but remitOrder returns at once while m_sending is set.
    remit->setEnabled(!sending && delivery::isDueRemittance(order));
    QPointer<DeliveryCashRemittancesScreen> self(this);
    const QString name = store.storeName;
    // `order` and `store` refer into the payload, which a later fetch replaces, so the click
    // handler keeps copies of its own.
    const DeliveryCashRemittanceOrder kept = order;
    connect(remit, &QPushButton::clicked, this, [self, kept, total, fee, name] {
      if (self) runDetached(self->remitOrder(kept, total, fee, name));
    });
    column->addWidget(remit, 0, Qt::AlignTrailing);
  }
  return card;
}

}  // namespace kivo
