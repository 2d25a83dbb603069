/*
 * Shows the sales history kept on this device and lets the cashier reopen, cancel or refund an
 * order from it. A refresh opens the hub, reads a snapshot from its store and rebuilds the body;
 * later changes arrive through the store's feed and take the same way. The filters only change the
 * preset, the custom range or the query and then rebuild from the snapshot already held. An order
 * action marks itself as running, asks for confirmation, writes the change through the hub and
 * then reloads the list or leaves for the cashier. Each rebuild replaces the whole body except the
 * search field, so controls inside it start their work only after their own click has been
 * handled.
 */
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_history_screen.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/platform/direct_printing.h"
#include "core/platform/print_dialog.h"
#include "core/errors/state_error.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_feed.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_order_changes.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "core/widgets/queued_snack_bar.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

namespace {

constexpr std::chrono::milliseconds kHistorySnackDuration{3000};

// The type pill of an entry card: the label in small heavy type in its colour, on the colour at
// 14 % with a border of it at 40 %.
QLabel* historyPill(const QString& label, const QColor& color, QWidget* parent) {
  auto* pill = new QLabel(label, parent);
  pill->setObjectName(QStringLiteral("posHistoryPill"));
  setLook(pill, KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::fixed(color).at(0.14), .ink = KivoColor::fixed(color),
                         .side = KivoColor::fixed(color).at(0.40),
                         .shape = {.radius = 10, .padding = QMargins(10, 2, 10, 2), .weight = 900, .pixelSize = 11}});
  return pill;
}

// A failed change in this device's words: the hub's texts on a client, else the counter's.
QString changeFailureText(std::exception_ptr failure, bool throughHost, bool arabic) {
  return throughHost ? LocalHubClient::formatLocalHubError(failure, arabic) : formatPosUiError(failure, arabic);
}

// A time that cannot be parsed gives an empty text, so the card is still drawn, just without its
// moment.
QString historyWhenText(const QString& iso) {
  const std::optional<QDateTime> at = pos_json::parseIso(iso);
  return at ? formatPosWhen(*at) : QString();
}

// The two calendars of a custom range: the first day on the left, the last on the right, each
// within the days allowed; the last day never before the first.
QCoro::Task<std::optional<LocalHistoryRange>> pickHistoryRangeWithCalendars(QWidget* context, LocalHistoryRange initial,
                                                                           QDate first, QDate last) {
  const bool arabic = posIsArabic(context);
  const QString title = arabic ? QStringLiteral("من - إلى") : QStringLiteral("From - To");
  // Held weakly because the dialog belongs to `context` and may be destroyed with it while its
  // answer is awaited.
  QPointer<QDialog> dialog = new KivoDialog(context);
  dialog->setObjectName(QStringLiteral("posHistoryRangeDialog"));
  dialog->setWindowTitle(title);
  auto* column = new QVBoxLayout(dialog);
  addKivoDialogHeading(column, title, dialog);
  auto* row = new QHBoxLayout;
  const auto addCalendar = [&](const QString& label, const QString& name, QDate selected) {
    auto* box = new QVBoxLayout;
    box->addWidget(new QLabel(label, dialog));
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(name);
    calendar->setDateRange(first, last);
    // An initial day outside the allowed span is moved to its nearer end; the clamp needs `first`
    // to be no later than `last`.
    calendar->setSelectedDate(std::clamp(selected, first, last));
    calendar->setGridVisible(false);

    box->addWidget(calendar);
    row->addLayout(box);
    return calendar;
  };
  QCalendarWidget* from = addCalendar(arabic ? QStringLiteral("من") : QStringLiteral("From"),
                                      QStringLiteral("posHistoryRangeFrom"), initial.start.toLocalTime().date());
  QCalendarWidget* to = addCalendar(arabic ? QStringLiteral("إلى") : QStringLiteral("To"),
                                    QStringLiteral("posHistoryRangeTo"), initial.end.toLocalTime().date());
  // Set once here for the opening dates, then again at each change of the first day. Raising the
  // minimum also carries the selection along: with 10 to 15 chosen, moving the first day to the
  // 20th moves the last day to the 20th.
  to->setMinimumDate(from->selectedDate());
  QObject::connect(from, &QCalendarWidget::selectionChanged, to, [from, to] { to->setMinimumDate(from->selectedDate()); });
  column->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(arabic ? QStringLiteral("إلغاء") : QStringLiteral("Cancel"), dialog);
  cancel->setObjectName(QStringLiteral("posHistoryRangeCancel"));
  setRole(cancel, KivoRole::textButton);
  auto* save = new QPushButton(arabic ? QStringLiteral("حفظ") : QStringLiteral("Save"), dialog);
  save->setObjectName(QStringLiteral("posHistoryRangeSave"));
  save->setDefault(true);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(save, &QPushButton::clicked, dialog, &QDialog::accept);
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  column->addLayout(buttons);
  const int result = co_await openKivoDialog(dialog);
  // The calendars are children of the dialog, so they may be read only while it still exists.
  if (result != QDialog::Accepted || !dialog) co_return std::nullopt;
  // Both moments stand for whole days only; pickCustomRange() stretches the second one to the end
  // of its day.
  co_return LocalHistoryRange{from->selectedDate().startOfDay(), to->selectedDate().startOfDay()};
}

}  // namespace

// Marks an order action as running for its whole course, also when it ends early.
struct SellerPosHistoryScreen::ActionHold {
  // Setting the flag rebuilds the body at once, which is what disables the order buttons before
  // the first wait.
  explicit ActionHold(SellerPosHistoryScreen* owner) : screen(owner) { owner->setActionRunning(true); }
  // Runs when the coroutine holding it ends, whichever return it takes. The screen may have been
  // destroyed by then, hence the weak pointer.
  ~ActionHold() {
    if (screen) screen->setActionRunning(false);
  }
  // A copy would clear the flag at its own end while the action was still running.
  ActionHold(const ActionHold&) = delete;
  ActionHold& operator=(const ActionHold&) = delete;
  QPointer<SellerPosHistoryScreen> screen;
};

// The order buttons read the flag only when they are built, so a change of it needs a rebuild; an
// unchanged value is left alone to spare one.
void SellerPosHistoryScreen::setActionRunning(bool running) {
  if (m_actionRunning == running) return;
  m_actionRunning = running;
  rebuild();
}

SellerPosHistoryScreen::SellerPosHistoryScreen(SellerPosHistoryScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerPosHistoryScreen"));
  m_bodyLayout = seller::startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  // Created once and kept for the life of the screen: rebuild() moves it between the container and
  // the current filter card, so its text and cursor survive a new body.
  m_search = new QLineEdit(m_container);
  m_search->setObjectName(QStringLiteral("posHistorySearch"));
  m_search->setClearButtonEnabled(false);
  m_search->hide();
  connect(m_search, &QLineEdit::textChanged, this, [this](const QString& value) { setSearchText(value); });
  buildPage();
  seller::addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  // Set before the first rebuild, since without a snapshot the body would otherwise show the
  // failed notice instead of the loading one.
  m_loading = true;
  rebuild();
  QPointer<SellerPosHistoryScreen> self(this);
  // The first read starts from the event loop, once the constructor has returned.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->refresh());
  });
}

// Undoes what openHub() set up, and detaches only if the screen really was attached: a hub that
// failed to load was never told of this page.
SellerPosHistoryScreen::~SellerPosHistoryScreen() {
  QObject::disconnect(m_feedConnection);
  if (m_hub && m_attached) m_hub->detachPage(this);
}

TimeSource& SellerPosHistoryScreen::clock() const { return m_deps.clock ? *m_deps.clock : TimeSource::system(); }

QString SellerPosHistoryScreen::text(const char* english, const char* arabic) const {
  return QString::fromUtf8(isArabic() ? arabic : english);
}

bool SellerPosHistoryScreen::isArabic() const { return posIsArabic(this); }

// A hidden screen stays silent, so an action that finishes late does not put its message over the
// page the user has moved to.
void SellerPosHistoryScreen::showSnack(const QString& message) {
  if (isVisible()) showQueuedPlainSnackBar(this, message, kHistorySnackDuration);
}

// Same rule as showSnack(), but the hub decides how long its message stays.
void SellerPosHistoryScreen::showHubMessage(const QString& message, std::chrono::milliseconds duration) {
  if (isVisible()) showQueuedPlainSnackBar(this, message, duration);
}

// The fixed path is the answer when the screen stands outside a navigator.
QString SellerPosHistoryScreen::currentRoutePath() const {
  const ScreenNavigator* navigator = ScreenNavigator::of(this);
  return navigator ? navigator->currentLocation() : QStringLiteral("/seller/pos/history");
}

// The route changes on the next turn of the event loop, after the current event is done, and not
// at all if the screen was hidden or destroyed in between.
void SellerPosHistoryScreen::goToRouteAfterFrame(const QString& route) {
  QPointer<SellerPosHistoryScreen> self(this);
  QTimer::singleShot(0, this, [self, route] {
    if (!self || !self->isVisible()) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->go(route);
  });
}

// The third text is accepted but not shown; the dialog gets the title, the message and the
// confirming label.
QCoro::Task<bool> SellerPosHistoryScreen::confirmLocalPosAction(QString title, QString message, QString,
                                                                QString confirmLabel) {
  co_return co_await kivoConfirm(this, title, message, confirmLabel);
}

void SellerPosHistoryScreen::buildPage() {
  DashboardPage::Options options;
  options.title = PosStrings(isArabic()).historyTitle();
  options.subtitle = text("All POS sales and sync operations saved on this device only.",
                          "كل عمليات البيع والمزامنة محفوظة على هذا الجهاز فقط.");
  options.leading = new DashboardBackButton;
  // The frame's own back button is off because the leading widget above already is one.
  options.showBackButton = false;
  QPointer<SellerPosHistoryScreen> self(this);
  // Awaits the reload, so the frame's refresh lasts as long as the reading does. The weak pointer
  // covers a call that comes after the screen is gone.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  if (m_search) m_search->setParent(m_container);  // the frame's body may be rebuilt below
  m_frame = seller::replacePageFrame(this, m_frame, m_container, std::move(options));
  // Remembers the language the frame's texts were made in; changeEvent() compares against it.
  m_frameArabic = isArabic();
}

void SellerPosHistoryScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The frame is remade only when the language really switched, while the body is redrawn for
    // each locale change.
    if (isArabic() != m_frameArabic) buildPage();
    rebuild();
  }
}

// Finds the hub on first use and returns it loaded, with the page attached and the feed followed.
// It returns null when the screen or the hub went away during the wait, and throws when there is
// no store; refresh() turns that into the failed notice, openHubForAction() into a message.
QCoro::Task<LocalHubClient*> SellerPosHistoryScreen::openHub() {
  if (!m_hub) {
    const QString id = m_deps.sellerId ? m_deps.sellerId() : QString();
    // A hub handed in with the dependencies wins; otherwise the one for the normalized seller id
    // is taken. The choice is kept for later calls.
    m_hub = m_deps.hub ? m_deps.hub : &LocalHubClient::forSeller(SellerPosDeviceStore::normalizeSellerId(id.trimmed()));
  }
  // Both sides are held weakly across the load, as either may be destroyed before it ends.
  QPointer<LocalHubClient> hub = m_hub;
  QPointer<SellerPosHistoryScreen> self(this);
  co_await hub->load();
  if (!self || !hub) co_return nullptr;
  if (!hub->store()) throw StateError(QStringLiteral("local_store_unavailable"));
  // Done once, and only after a successful load, so a failed first try leaves the way open for the
  // next refresh to attach. The flag is set first and there is no wait inside, so two overlapping
  // calls cannot attach twice.
  if (!m_attached) {
    m_attached = true;
    hub->attachPage(this);
    followFeed(hub->store());
  }
  co_return hub.data();
}

// The form used by the order actions: a failure becomes a message here and a null result for the
// caller, which then stops without having changed anything.
QCoro::Task<LocalHubClient*> SellerPosHistoryScreen::openHubForAction() {
  QPointer<SellerPosHistoryScreen> self(this);
  // Read before the wait, since the screen may be gone when the failure is handled.
  const bool arabic = isArabic();
  try {
    LocalHubClient* hub = co_await openHub();
    co_return hub;
  } catch (...) {
    if (self) showSnack(formatPosUiError(std::current_exception(), arabic));
  }
  co_return nullptr;
}

void SellerPosHistoryScreen::followFeed(SellerPosLocalStore* store) {
  // Drops an earlier connection first, so one change does not redraw the page twice.
  QObject::disconnect(m_feedConnection);
  SellerPosSnapshotFeed* feed = &store->feed();
  m_feedConnection = connect(feed, &SellerPosSnapshotFeed::changed, this, [this, feed] {
    // During the first load the feed is ignored, because the running read will deliver the data
    // and clear the loading state itself. A reload over an existing list does not set `m_loading`,
    // so changes keep coming through then.
    if (!feed->latest() || m_loading) return;
    m_snapshot = *feed->latest();
    // Fresh data from the feed also ends an earlier failure, without the user having to refresh.
    m_failed = false;
    rebuild();
  });
}

// Reloads the list so that only the latest call has a say. If load 1 is still waiting when load 2
// starts, `m_loadNumber` is 2, so load 1 drops its result on return, even if it comes back last.
QCoro::Task<void> SellerPosHistoryScreen::refresh() {
  const int number = ++m_loadNumber;
  // The loading notice is only for a screen with nothing to show; otherwise the old list stays up
  // until the new one is read.
  if (!m_snapshot) {
    m_loading = true;
    rebuild();
  }
  QPointer<SellerPosHistoryScreen> self(this);
  std::optional<SellerPosSnapshot> read;
  // Any failure leaves `read` empty, and that emptiness is what marks the load as failed below.
  try {
    LocalHubClient* hub = co_await openHub();
    if (!self || !hub) co_return;
    SellerPosSnapshot snapshot = co_await hub->store()->read();
    read = std::move(snapshot);
  } catch (...) {
  }
  if (!self || number != m_loadNumber) co_return;
  m_loading = false;
  m_failed = !read;
  if (read) {
    m_snapshot = std::move(*read);
  } else {
    // A failed reload also drops the old snapshot, so the page shows the failure and not a list
    // that may be out of date.
    m_snapshot.reset();
  }
  rebuild();
}

// Resolved anew at each call, not stored: a page left open on today's range past midnight moves to
// the new day at its next rebuild.
LocalHistoryRange SellerPosHistoryScreen::resolvedRange() const {
  return resolveLocalHistoryRange(m_preset, m_customRange, clock().now());
}

// Rebuilds even for the preset already chosen. A click on the checked chip unchecks it, and only
// the redraw from `m_preset` sets it right again.
void SellerPosHistoryScreen::setRangePreset(LocalHistoryRangePreset preset) {
  m_preset = preset;
  rebuild();
}

// Reached both by typing and from code, and rebuilds once either way. Called with "ali" on an
// empty field, setText() calls back in here, where the query is stored and the page rebuilt; back
// in the outer call the query already equals the value, so it returns.
void SellerPosHistoryScreen::setSearchText(const QString& value) {
  if (m_search && m_search->text() != value) m_search->setText(value);  // comes back here through textChanged
  if (m_query == value) return;
  m_query = value;
  rebuild();
}

QCoro::Task<void> SellerPosHistoryScreen::pickCustomRange() {
  // The picker opens on the last custom range if there is one, otherwise on the range shown now.
  const LocalHistoryRange initial = m_customRange.value_or(resolvedRange());
  const QDateTime now = clock().now();
  auto pick = m_deps.pickRange ? m_deps.pickRange : pickHistoryRangeWithCalendars;
  QPointer<SellerPosHistoryScreen> self(this);
  const QDate first = localHistoryFirstPickableDay();
  const QDate last = localHistoryLastPickableDay(now);
  const std::optional<LocalHistoryRange> picked = co_await pick(this, initial, first, last);
  // A cancelled pick, or one that ends after the screen was hidden, leaves both the range and the
  // preset as they were.
  if (!self || !picked || !isVisible()) co_return;
  // Widened to whole days: a pick of the 4th to the 10th becomes the 4th at 00:00 to the 10th at
  // 23:59:59.999. Without this, sales made during the last day would fall outside the range.
  m_customRange = LocalHistoryRange{localHistoryStartOfDay(picked->start), localHistoryEndOfDay(picked->end)};
  m_preset = LocalHistoryRangePreset::custom;
  rebuild();
}

// Reports on the sales that the current range and search leave visible. The document is made in
// full first; a failure ends with a message and no preview.
QCoro::Task<void> SellerPosHistoryScreen::previewHistorySummaryReport() {
  const std::vector<LocalPosHistoryEntry> sales = shownSales();
  const bool arabic = isArabic();
  QByteArray document;
  try {
    document = buildHistorySummaryPdf(sales, resolvedRange(), arabic);
  } catch (...) {
    showSnack(formatPosUiError(std::current_exception(), arabic));
    emit actionFinished();
    co_return;
  }
  if (!isVisible()) {
    emit actionFinished();
    co_return;
  }
  QPointer<SellerPosHistoryScreen> self(this);
  const QString name = QString::fromLatin1(kHistorySummaryFileName);
  // The action counts as finished once the document is ready, before the preview opens.
  emit actionFinished();
  showPdfPreview(
      this, document, name, arabic,
      [self, document, name] {
        if (!self) return;
        // The screen, bytes and name are passed as parameters, not captured: a coroutine keeps its
        // own copies of parameters, while captures would die with this temporary lambda at the
        // first wait.
        runDetached([](QPointer<SellerPosHistoryScreen> screen, QByteArray bytes, QString job) -> QCoro::Task<void> {
          try {
            // The page size asked for is ignored, so what is printed is exactly the document shown
            // in the preview.
            PdfPageLayout layout = [bytes](std::optional<QPageSize>) -> QCoro::Task<QByteArray> { co_return bytes; };
            co_await PrintDialogService::current().printWithDialog(screen, job, std::move(layout));
          } catch (...) {
            if (screen) screen->showSnack(formatPosUiError(std::current_exception(), screen->isArabic()));
          }
        }(self, document, name));
      },
      PdfPreviewFrame{QSize(760, 860)});
}

QCoro::Task<void> SellerPosHistoryScreen::cancelOrder(LocalPosOrder order) {
  co_await finalizeOrderMutation(std::move(order), false);
}

QCoro::Task<void> SellerPosHistoryScreen::refundOrder(LocalPosOrder order) {
  co_await finalizeOrderMutation(std::move(order), true);
}

// Cancelling and refunding share this path and differ only in their texts and in the kind of
// change built. The order is taken by value because the card it came from is replaced by the
// rebuild that starts the action.
QCoro::Task<void> SellerPosHistoryScreen::finalizeOrderMutation(LocalPosOrder order, bool refund) {
  // One order action at a time: a second request is dropped, not queued.
  if (m_actionRunning) co_return;
  // Lives in the coroutine's frame, so the buttons stay disabled through the dialog, the write and
  // the reload. It is released after the last statement, so a slot called directly by
  // actionFinished() still finds the action running.
  const ActionHold hold(this);
  QPointer<SellerPosHistoryScreen> self(this);
  const bool arabic = isArabic();
  LocalHubClient* hub = co_await openHubForAction();
  if (!self || !hub) co_return;
  // The plain pointer cannot tell whether the hub outlived the confirmation dialog; this one can.
  QPointer<LocalHubClient> hubGuard(hub);
  const QString id = order.id;
  const bool confirmed =
      refund ? co_await kivoConfirm(this, text("Refund order", "مرتجع الأوردر"),
                                              text("This will record a refund for the order and restore stock.",
                                                   "سيتم تسجيل مرتجع للأوردر ورجوع الكميات إلى المخزون."),
                                              text("Refund order", "تسجيل مرتجع"))
             : co_await kivoConfirm(this, text("Cancel order", "إلغاء الأوردر"),
                                              text("This will cancel the order and restore stock.",
                                                   "سيتم إلغاء الأوردر ورجوع الكميات إلى المخزون."),
                                              text("Cancel order", "إلغاء الأوردر"));
  // Nothing has been written up to here, so a refusal needs no undoing.
  if (!self || !confirmed || !hubGuard) {
    if (self) emit actionFinished();
    co_return;
  }
  SavedPosHistoryTexts texts;
  if (refund) {
    texts.title = text("Local refund recorded", "تم تسجيل مرتجع محلي");
    texts.details = arabic ? QStringLiteral("تم تسجيل مرتجع للأوردر ") + id + QStringLiteral(" من سجل الكاشير.")
                           : QStringLiteral("A refund was recorded for order ") + id + QStringLiteral(" from cashier history.");
  } else {
    texts.title = text("Local order cancelled", "تم إلغاء أوردر محلي");
    texts.details = arabic ? QStringLiteral("تم إلغاء الأوردر ") + id + QStringLiteral(" من سجل الكاشير ورجوع كمياته.")
                           : QStringLiteral("Order ") + id + QStringLiteral(" was cancelled from cashier history and stock was restored.");
  }
  SavedPosOrderChange change = refund ? refundSavedPosOrderChange(order, std::move(texts), clock())
                                      : cancelSavedPosOrderChange(order, std::move(texts), clock());
  // Asked before the write, because the hub is not touched again after it; the answer picks the
  // wording of a failure.
  const bool throughHost = hub->writesThroughLocalHost();
  // The failure is carried out of the handler so that success and failure both pass the check
  // below that the screen still exists.
  std::exception_ptr failure;
  try {
    co_await changeSavedPosOrder(*hub, std::move(change));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    showSnack(changeFailureText(failure, throughHost, arabic));
  } else {
    showSnack(refund ? text("Refund recorded.", "تم تسجيل المرتجع.") : text("Order cancelled.", "تم إلغاء الأوردر."));
    // The page is reloaded before the action ends, so the updated list is in place when
    // actionFinished() is sent.
    co_await refresh();
    if (!self) co_return;
  }
  emit actionFinished();
}

// Takes a saved order back to the cashier: the change is written first, then the resulting draft
// is stored, and only then does the page switch. The cashier is meant to find the draft waiting,
// so the switch must stay last.
QCoro::Task<void> SellerPosHistoryScreen::reopenOrder(LocalPosOrder order) {
  if (m_actionRunning) co_return;
  const ActionHold hold(this);
  QPointer<SellerPosHistoryScreen> self(this);
  const bool arabic = isArabic();
  LocalHubClient* hub = co_await openHubForAction();
  if (!self || !hub) co_return;
  QPointer<LocalHubClient> hubGuard(hub);
  const bool confirmed = co_await kivoConfirm(
      this, text("Edit order", "تعديل الأوردر"),
      text("This will restore stock and reopen the order in the POS screen.",
           "سيتم رجوع المخزون وفتح الأوردر مرة أخرى داخل شاشة الكاشير."),
      text("Reopen", "فتح للتعديل"));
  if (!self || !confirmed || !hubGuard) {
    if (self) emit actionFinished();
    co_return;
  }
  const QString id = order.id;
  SavedPosHistoryTexts texts;
  texts.title = text("Order reopened for editing", "إعادة فتح أوردر للتعديل");
  texts.details = arabic ? QStringLiteral("تم رجوع المخزون وفتح الأوردر ") + id + QStringLiteral(" من سجل الكاشير.")
                         : QStringLiteral("Stock was restored and order ") + id + QStringLiteral(" was reopened from cashier history.");
  texts.withCustomer = false;
  SavedPosOrderChange change = reopenSavedPosOrderChange(order, std::move(texts), clock());
  const bool throughHost = hub->writesThroughLocalHost();
  // Obtained from the hub before the wait; further down it is used only if the hub is still there.
  SellerPosLocalStore* store = hub->store();
  std::exception_ptr failure;
  try {
    const SavedPosOrderChangeResult result = co_await changeSavedPosOrder(*hub, std::move(change));
    // The cashier takes the draft when it becomes the current page.
    if (result.draftOrder && hubGuard) co_await store->savePendingDraftOrder(*result.draftOrder);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    showSnack(changeFailureText(failure, throughHost, arabic));
  } else if (isVisible()) {
    // No reload here, as the page is being left. A screen already hidden does not navigate, so it
    // cannot pull the user away from another page.
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(QStringLiteral("/seller/pos"));
  }
  // Checked once more because navigating may take this screen down.
  if (self) emit actionFinished();
}

// Replaces the whole body with one drawn from the current state. Safe use depends on the search
// field being moved out first, since it would otherwise be destroyed along with the old filter
// card.
void SellerPosHistoryScreen::rebuild() {
  if (!m_bodyLayout) return;
  // Focus and cursor are noted now, because hiding and moving the field loses the focus and typing
  // would stop after one letter.
  const bool searchFocused = m_search && m_search->hasFocus();
  const int cursor = m_search ? m_search->cursorPosition() : 0;
  if (m_search) {
    m_search->hide();
    m_search->setParent(m_container);
  }
  seller::swapSellerScreenBody(m_bodyLayout, m_body, buildBody());
  // The field is visible again only if the new body has a filter card; under a notice it stays
  // hidden in the container and must not take the focus.
  if (searchFocused && m_search && m_search->isVisible()) {
    m_search->setFocus();
    m_search->setCursorPosition(cursor);
  }
  emit rebuilt();
}

// The checks run from loading to failed to empty, and the first that holds ends with a notice in
// place of the list. Loading must come first, since a missing snapshot alone already counts as
// failed.
QWidget* SellerPosHistoryScreen::buildBody() {
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("posHistoryBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const auto emptyState = [&](const QString& name, const QString& title, const QString& message) {
    seller::addSellerEmptyState(column, body, name, title, message);
    column->addStretch(1);
    return body;
  };
  // Emptied before the checks, so that a notice does not leave the entries of an earlier list
  // behind.
  m_shown.clear();
  if (m_loading && !m_snapshot) {
    return emptyState(QStringLiteral("posHistoryLoading"), text("Loading", "جارٍ التحميل"),
                      PosStrings(isArabic()).loadingLocalData());
  }
  if (m_failed || !m_snapshot) {
    return emptyState(QStringLiteral("posHistoryFailed"), text("Failed", "فشل"),
                      text("Unable to load local cashier history.", "تعذر تحميل السجل المحلي للكاشير."));
  }
  // With nothing stored at all there is nothing to filter, so the filter card is left out as well.
  if (m_snapshot->history.empty()) {
    return emptyState(QStringLiteral("posHistoryEmpty"), PosStrings(isArabic()).historyTitle(),
                      text("No local cashier history yet.", "لا يوجد سجل محلي للكاشير بعد."));
  }
  auto* note = new GlassCard(GlassCard::Options{QMargins(14, 12, 14, 12), 18}, body);
  note->setObjectName(QStringLiteral("posHistoryNote"));
  auto* noteRow = new QHBoxLayout(note->content());
  noteRow->setContentsMargins(0, 0, 0, 0);
  noteRow->addWidget(new KivoIconLabel(QStringLiteral("computer"), 20, KivoColor::primary(), note));
  auto* noteText = new QLabel(text("Orders here are stored locally on device and are not uploaded to the server.",
                                   "الأوردرات هنا محفوظة محليًا على الجهاز وليست مرفوعة على السيرفر."),
                              note);
  noteText->setWordWrap(true);
  noteRow->addWidget(noteText, 1);
  column->addWidget(note);

  // Kept in a member, not just drawn, so that it matches what is on screen. The sales are taken
  // from it, so the figures and the report follow the same filters as the cards.
  m_shown = filterLocalHistory(m_snapshot->history, resolvedRange(), m_query);
  const std::vector<LocalPosHistoryEntry> sales = historySales(m_shown);
  column->addWidget(buildFilterCard(body, sales));
  // Here the filter card stays above the notice, so the user can widen the range or change the
  // search.
  if (m_shown.empty()) {
    seller::addSellerEmptyState(column, body, QStringLiteral("posHistoryNoResults"),
                                text("No results for the selected range.", "لا توجد نتائج في الفترة المحددة."), QString());
  } else {
    for (const LocalPosHistoryEntry& entry : m_shown) column->addWidget(buildEntryCard(entry, body));
  }
  column->addStretch(1);
  return body;
}

// Builds the search row, the range controls and the figures. `sales` holds only the visible sales,
// so the counts can be lower than the number of cards below.
QWidget* SellerPosHistoryScreen::buildFilterCard(QWidget* parent, const std::vector<LocalPosHistoryEntry>& sales) {
  const bool arabic = isArabic();
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("posHistoryFilters"), column, 20);

  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new KivoIconLabel(QStringLiteral("search"), 20, KivoColor::primary(), card));
  // Takes the lasting field into this card until the next rebuild() moves it out again.
  m_search->setParent(card);
  m_search->setPlaceholderText(text("Search by name, phone, or order number", "ابحث بالاسم أو الرقم أو رقم الأوردر"));
  searchRow->addWidget(m_search, 1);
  m_search->show();
  // Offered only when there is more than blanks to clear. It comes and goes with the rebuild that
  // each change of the query causes.
  if (!m_query.trimmed().isEmpty()) {
    auto* clear = new QPushButton(iconFor(QStringLiteral("close"), 18, KivoColor::primary()), QString(), card);
    clear->setObjectName(QStringLiteral("posHistorySearchClear"));
    setRole(clear, KivoRole::iconButton);
    clear->setToolTip(text("Clear", "مسح"));
    connect(clear, &QPushButton::clicked, this, [this] {
      // Clearing rebuilds the body and with it destroys this button, so it waits until the button
      // has finished handling its click. The range chips and the other buttons of the page wait
      // for the same reason.
      QTimer::singleShot(0, this, [this] { setSearchText(QString()); });
    });
    searchRow->addWidget(clear);
  }
  column->addLayout(searchRow);

  auto* controls = new KivoFlowLayout(nullptr, 8);
  const auto addPreset = [&](LocalHistoryRangePreset preset, const char* name, const char* english, const char* arabicLabel) {
    auto* chip = new QPushButton(text(english, arabicLabel), card);
    chip->setObjectName(QString::fromLatin1(name));
    chip->setCheckable(true);
    // The checked chip follows the preset; with a custom range none of the three is checked and
    // the range button shows the dates instead.
    chip->setChecked(m_preset == preset);
    setLook(chip, KivoLook{.role = KivoRole::chip, .side = KivoColor::primary().at(0.5),
                           .shape = {.radius = 14, .padding = QMargins(14, 6, 14, 6), .weight = 400}});
    connect(chip, &QPushButton::clicked, this, [this, preset] {
      QTimer::singleShot(0, this, [this, preset] { setRangePreset(preset); });
    });
    controls->addWidget(chip);
  };
  addPreset(LocalHistoryRangePreset::today, "posHistoryToday", "Today", "اليوم");
  addPreset(LocalHistoryRangePreset::week, "posHistoryWeek", "7 days", "7 أيام");
  addPreset(LocalHistoryRangePreset::month, "posHistoryMonth", "This month", "هذا الشهر");
  const LocalHistoryRange range = resolvedRange();
  // The dates are isolated as left-to-right text in Arabic, otherwise the surrounding direction
  // could reorder the two days around the arrow.
  auto* rangeButton = new QPushButton(iconFor(QStringLiteral("date_range"), 18, KivoColor::primary()),
                                      m_preset == LocalHistoryRangePreset::custom
                                          ? (arabic ? isolateLeftToRight(localHistoryRangeLabel(range))
                                                    : localHistoryRangeLabel(range))
                                                                                  : text("From - To", "من - إلى"),
                                      card);
  rangeButton->setObjectName(QStringLiteral("posHistoryRangeButton"));
  setLook(rangeButton, KivoLook{.role = KivoRole::outlinedButton, .side = KivoColor::primary().at(0.5),
                                 .shape = {.radius = 10, .padding = QMargins(14, 6, 14, 6), .weight = 700}});
  connect(rangeButton, &QPushButton::clicked, this, [this] {
    QTimer::singleShot(0, this, [this] { runDetached(pickCustomRange()); });
  });
  controls->addWidget(rangeButton);
  auto* print = new QPushButton(iconFor(QStringLiteral("print"), 18, KivoColor::onPrimaryFill()),
                                text("Print report", "طباعة التقرير"), card);
  print->setObjectName(QStringLiteral("posHistoryPrintReport"));
  // A range with only other entries, such as expenses, has cards but no report.
  print->setEnabled(!sales.empty());
  setRole(print, KivoRole::filledButton, std::nullopt, KivoShape{.radius = 10, .padding = QMargins(14, 7, 14, 7), .weight = 700});
  connect(print, &QPushButton::clicked, this, [this] {
    QTimer::singleShot(0, this, [this] { runDetached(previewHistorySummaryReport()); });
  });
  controls->addWidget(print);
  column->addLayout(controls);

  // Summed from the same list the report is made of, so the chips and the printed sheet rest on
  // the same sales.
  const LocalHistoryFigures figures = localHistoryFigures(sales);
  const PosStrings strings(arabic);
  auto* chips = new KivoFlowLayout(nullptr, 8);
  const auto addFigure = [&](const char* name, const QString& label, const QString& value) {
    auto* chip = new SellerInfoChip(label, value, card);
    chip->setObjectName(QString::fromLatin1(name));
    chips->addWidget(chip);
  };
  const QString rangeText = arabic ? isolateLeftToRight(localHistoryRangeLabel(range)) : localHistoryRangeLabel(range);
  addFigure("posHistoryRangeChip", text("Range", "الفترة"), rangeText);
  addFigure("posHistorySalesChip", text("Sales orders", "أوردرات البيع"), QString::number(figures.salesCount));
  addFigure("posHistoryItemsChip", text("Items", "عدد العناصر"), QString::number(figures.itemCount));
  addFigure("posHistoryTotalChip", text("Range total", "إجمالي الفترة"), strings.egp(figures.total));
  column->addLayout(chips);
  return card;
}

// Draws one entry, with optional parts only where the entry has them. The colour of its type is
// shared by the icon and the pill.
QWidget* SellerPosHistoryScreen::buildEntryCard(const LocalPosHistoryEntry& entry, QWidget* parent) {
  const bool arabic = isArabic();
  const QColor color = historyTypeColor(entry.type);
  auto* card = new GlassCard(GlassCard::Options{QMargins(14, 12, 14, 12), 18}, parent);
  card->setObjectName(QStringLiteral("posHistoryEntry_") + entry.id);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* head = new QHBoxLayout;
  head->addWidget(new KivoIconLabel(entry.type == QLatin1String("sale") ? QStringLiteral("point_of_sale")
                                                                         : QStringLiteral("sync"),
                                    22, color, card));
  auto* title = new QLabel(entry.title, card);
  title->setObjectName(QStringLiteral("posHistoryEntryTitle"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  title->setWordWrap(true);
  // Stored texts may be in either language: they stand at the screen's reading edge all the same.
  const Qt::Alignment edge = Qt::AlignAbsolute | Qt::AlignVCenter | (arabic ? Qt::AlignRight : Qt::AlignLeft);
  title->setAlignment(edge);
  head->addWidget(title, 1);
  auto* when = new QLabel(historyWhenText(entry.createdAtIso), card);
  when->setObjectName(QStringLiteral("posHistoryEntryWhen"));
  setRole(when, KivoRole::tintedText, KivoColor::onSurface().at(0.65));
  head->addWidget(when);
  column->addLayout(head);
  if (!entry.details.isEmpty()) {
    auto* details = new QLabel(entry.details, card);
    details->setObjectName(QStringLiteral("posHistoryEntryDetails"));
    details->setWordWrap(true);
    details->setAlignment(edge);
    column->addWidget(details);
  }
  auto* chips = new KivoFlowLayout(nullptr, 6);
  chips->addWidget(historyPill(historyLabel(entry.type, arabic), color, card));
  // Trimmed first, so that a stored value of blanks alone gives no empty chip.
  const QString customer = entry.customerName.value_or(QString()).trimmed();
  const QString phone = entry.customerPhone.value_or(QString()).trimmed();
  const QString orderId = entry.orderId.value_or(QString()).trimmed();
  if (!customer.isEmpty()) chips->addWidget(new SellerInfoChip(text("Customer", "العميل"), customer, card));
  if (!phone.isEmpty()) chips->addWidget(new SellerInfoChip(text("Phone", "التليفون"), phone, card));
  chips->addWidget(new SellerInfoChip(text("Items", "عدد العناصر"), QString::number(entry.itemCount), card));
  // Depends on an amount being stored, not on its size: a total of 0 is still shown.
  if (entry.amount) chips->addWidget(new SellerInfoChip(text("Total", "الإجمالي"), PosStrings(arabic).egp(*entry.amount), card));
  if (!orderId.isEmpty()) chips->addWidget(new SellerInfoChip(text("Order", "رقم الأوردر"), orderId, card));
  column->addLayout(chips);

  // Actions appear only on a sale whose order is still among the snapshot's orders. Once an order
  // is no longer there, its history entry stays readable but offers nothing to change.
  if (entry.type == QLatin1String("sale") && !orderId.isEmpty() && m_snapshot) {
    // Both ids are compared trimmed, so stray blanks in either do not hide the buttons.
    const auto active = std::find_if(m_snapshot->orders.begin(), m_snapshot->orders.end(),
                                     [&](const LocalPosOrder& order) { return order.id.trimmed() == orderId; });
    if (active != m_snapshot->orders.end()) {
      // Copied because the click handlers outlive this call, while the snapshot may be replaced at
      // any reload.
      const LocalPosOrder order = *active;
      auto* actions = new QHBoxLayout;
      actions->addStretch(1);
      const auto addAction = [&](const char* name, const QString& label, const QColor& tint,
                                 QCoro::Task<void> (SellerPosHistoryScreen::*run)(LocalPosOrder)) {
        auto* button = new QPushButton(label, card);
        button->setObjectName(QString::fromLatin1(name));
        // While an action runs, the rebuild made by ActionHold draws these disabled; the one at
        // its end enables them again.
        button->setEnabled(!m_actionRunning);
        setRole(button, KivoRole::outlinedButton, KivoColor::fixed(tint),
                KivoShape{.radius = 10, .padding = QMargins(14, 6, 14, 6), .weight = 700});
        connect(button, &QPushButton::clicked, this, [this, order, run] {
          // The action begins with a rebuild that destroys this button, so it starts after the
          // click is done. The order is captured again by value for that later call, and the call
          // is dropped if the screen is destroyed first.
          QTimer::singleShot(0, this, [this, order, run] { runDetached((this->*run)(order)); });
        });
        actions->addWidget(button);
      };
      // The buttons borrow the colours of the matching entry types, so an action looks like the
      // pill of that type in the list.
      addAction("posHistoryEdit", text("Edit", "تعديل"), historyTypeColor(QStringLiteral("edited")),
                &SellerPosHistoryScreen::reopenOrder);
      addAction("posHistoryCancel", text("Cancel", "إلغاء"), historyTypeColor(QStringLiteral("cancelled")),
                &SellerPosHistoryScreen::cancelOrder);
      addAction("posHistoryRefund", text("Refund", "مرتجع"), historyTypeColor(QStringLiteral("refunded")),
                &SellerPosHistoryScreen::refundOrder);
      column->addLayout(actions);
    }
  }
  return card;
}

}  // namespace kivo
