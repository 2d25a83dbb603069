/*
 * Offers one card per CSV download and runs at most one download at a time. A press starts
 * exportKind, which locks the buttons, gathers rows through readRows, passes them to saveCsvFile
 * and then unlocks. Orders and products share a page-by-page reader that reports its running count
 * to the card, while finance is a single request without a count. The busy flag and the progress
 * live in the screen, not in its widgets, so a rebuild for another language can restore them. Code
 * that touches the screen after an await first checks a QPointer, because the screen may be gone
 * by then.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_exports_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/common/seller_finance_repository.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_export_rows.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_shared_reports.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <iterator>
#include <optional>
#include <type_traits>

namespace kivo {

using namespace seller;

namespace {

// The orders and products of an export are read 100 a page.
constexpr int kExportPageSize = 100;

// Every page of the store's orders or products, in order; `onRead` hears the count after each
// page. None when `owner` went away meanwhile (nothing more is asked for then).
template <typename Item>
QCoro::Task<std::optional<std::vector<Item>>> readEveryExportPage(QPointer<QObject> owner, KivoHttpClient* http,
                                                                 std::function<void(qsizetype)> onRead) {
  std::vector<Item> items;
  for (int page = 1;; ++page) {
    SellerPortalRepository portal(*http);
    PagedResponse<std::vector<Item>> loaded;
    // The two fetches return different page types, so the choice is made at compile time; with a
    // plain if, one of the assignments would not compile.
    if constexpr (std::is_same_v<Item, SellerOrder>) {
      QCoro::Task<PagedResponse<std::vector<SellerOrder>>> reading =
          portal.fetchOrders(page, kExportPageSize, QStringLiteral("all"), QStringLiteral("all"));
      loaded = co_await std::move(reading);
    } else {
      QCoro::Task<PagedResponse<std::vector<SellerProductItem>>> reading =
          portal.fetchProducts(page, kExportPageSize, QString(), QString());
      loaded = co_await std::move(reading);
    }
    // Comes before onRead and before the next request, so a closed screen stops the loop after the
    // page already under way.
    if (!owner) co_return std::nullopt;
    const std::size_t onPage = loaded.data.size();
    items.insert(items.end(), std::make_move_iterator(loaded.data.begin()), std::make_move_iterator(loaded.data.end()));
    // The count is the running total: pages of 100, 100 and 37 items report 100, 200 and 237. An
    // exception from a fetch leaves the loop and drops what was gathered, so no partial list gets
    // out.
    onRead(qsizetype(items.size()));
    if (!sellerExportHasNextPage(page, loaded.pagination, onPage, kExportPageSize)) break;
  }
  co_return items;
}

}  // namespace

SellerExportsScreen::SellerExportsScreen(SellerExportsScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerExportsScreen"));
  // The layout and its container outlive each rebuild; buildPage empties and refills the one and
  // parents the new body to the other, so both must be set first.
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  buildPage();
}

SellerExportsScreen::~SellerExportsScreen() = default;

QString SellerExportsScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

TimeSource& SellerExportsScreen::clock() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void SellerExportsScreen::buildPage() {
  // takeAt hands over the layout item, which is deleted here, while its widget waits for the event
  // loop through deleteLater.
  while (QLayoutItem* item = m_bodyLayout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  // exportCard refills both. Left uncleared, m_buttons would grow by three entries on each
  // rebuild.
  m_buttons.clear();
  m_progressLabels.clear();
  auto* body = new QWidget(m_container);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(exportCard(text("Export orders", "تصدير الطلبات"), QStringLiteral("receipt_long"), QStringLiteral("orders"), body));
  column->addWidget(
      exportCard(text("Export products", "تصدير المنتجات"), QStringLiteral("inventory_2"), QStringLiteral("products"), body));
  column->addWidget(exportCard(text("Export finance", "تصدير المالية"), QStringLiteral("account_balance_wallet"),
                               QStringLiteral("finance"), body));
  column->addStretch(1);
  m_bodyLayout->addWidget(body);
  // A language switch while an export reads keeps its count.
  if (!m_progressKind.isEmpty()) showProgress(m_progressKind, m_progressRead);

  DashboardPage::Options options;
  options.title = text("Exports", "التصدير");
  options.maxWidth = 1160;
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  // Remembers the language the labels were built in, for changeEvent to compare against.
  m_frameArabic = prefersArabic(this);
  // A child added to a parent already on screen stays hidden until shown. On the first build the
  // screen is not visible yet and its own show covers the frame.
  if (isVisible()) m_frame->show();
}

// The kind serves three purposes: the suffix of the object names, the argument of exportKind and
// the key of the progress label. It must be the same string in each.
QWidget* SellerExportsScreen::exportCard(const QString& title, const QString& icon, const QString& kind, QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerExportCard_") + kind, column, 20);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  row->addWidget(new KivoIconLabel(icon, 24, KivoColor::primaryText(), card->content()));
  auto* label = new QLabel(title, card->content());
  setRole(label, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  row->addWidget(label, 1);
  auto* button = new QPushButton(text("Export", "تصدير"), card->content());
  button->setObjectName(QStringLiteral("sellerExport_") + kind);
  // Taken from m_busy so that cards rebuilt during an export start out disabled.
  button->setEnabled(!m_busy);
  QPointer<SellerExportsScreen> self(this);
  connect(button, &QPushButton::clicked, this, [self, kind] {
    if (self) runDetached(self->exportKind(kind));
  });
  row->addWidget(button);
  column->addLayout(row);
  m_buttons.append(button);
  // Finance is read in one request and has no count, so it gets no label and showProgress finds no
  // entry for it.
  if (kind != QLatin1String("finance")) {
    auto* progress = new QLabel(card->content());
    progress->setObjectName(QStringLiteral("sellerExportProgress_") + kind);
    setRole(progress, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    progress->setAlignment(readingStart(this, Qt::AlignVCenter));
    progress->setVisible(false);
    column->addWidget(progress);
    m_progressLabels.insert(kind, progress);
  }
  return card;
}

void SellerExportsScreen::showBusy() {
  for (const QPointer<QPushButton>& button : m_buttons) {
    if (button) button->setEnabled(!m_busy);
  }
}

// What is needed later is copied into locals before the first await. Both pointers watch this
// screen: one as the plain QObject the reader checks, the other typed for showProgress.
QCoro::Task<std::optional<std::vector<CsvRow>>> SellerExportsScreen::readRows(QString kind) {
  KivoHttpClient* http = m_deps.http;
  QPointer<QObject> owner(this);
  QPointer<SellerExportsScreen> self(this);
  const std::function<void(qsizetype)> onRead = [self, kind](qsizetype read) {
    if (self) self->showProgress(kind, read);
  };
  if (kind == QLatin1String("orders")) {
    QCoro::Task<std::optional<std::vector<SellerOrder>>> reading = readEveryExportPage<SellerOrder>(owner, http, onRead);
    const std::optional<std::vector<SellerOrder>> orders = co_await std::move(reading);
    if (!orders) co_return std::nullopt;
    co_return sellerOrderExportRows(*orders);
  }
  if (kind == QLatin1String("products")) {
    QCoro::Task<std::optional<std::vector<SellerProductItem>>> reading =
        readEveryExportPage<SellerProductItem>(owner, http, onRead);
    const std::optional<std::vector<SellerProductItem>> products = co_await std::move(reading);
    if (!products) co_return std::nullopt;
    co_return sellerProductExportRows(*products);
  }
  // Reached by a kind that is neither orders nor products. The repository is a local of the
  // coroutine, so it stays alive while the request is awaited.
  SellerFinanceRepository finance(*http);
  QCoro::Task<SellerFinancePayload> reading = finance.fetchFinance();
  const SellerFinancePayload payload = co_await std::move(reading);
  co_return sellerFinanceExportRows(payload.transactions);
}

void SellerExportsScreen::showProgress(const QString& kind, std::optional<qsizetype> read) {
  // The argument may be m_progressKind itself, as buildPage passes it; the conditional makes a
  // copy before the assignment. Without a count the kind becomes empty, which matches no key, so
  // the loop below hides both labels.
  m_progressKind = read ? kind : QString();
  m_progressRead = read.value_or(0);
  const bool arabic = prefersArabic(this);
  for (auto at = m_progressLabels.cbegin(); at != m_progressLabels.cend(); ++at) {
    if (!at.value()) continue;
    const bool reading = at.key() == m_progressKind;
    if (reading) at.value()->setText(sellerExportProgressText(at.key(), m_progressRead, arabic));
    at.value()->setVisible(reading);
  }
}

QCoro::Task<void> SellerExportsScreen::exportKind(QString kind) {
  if (m_busy || !m_deps.http) co_return;
  // Set before the first await, so a second call made while this one is suspended is turned away
  // by the check above.
  m_busy = true;
  showBusy();
  QPointer<SellerExportsScreen> self(this);
  const bool arabic = prefersArabic(this);
  std::exception_ptr failure;
  try {
    if (kind != QLatin1String("finance")) showProgress(kind, 0);
    QCoro::Task<std::optional<std::vector<CsvRow>>> reading = readRows(kind);
    std::optional<std::vector<CsvRow>> rows = co_await std::move(reading);
    // Rows are missing only when the screen is gone, so no flag or button is left to reset on this
    // way out.
    if (!self || !rows) co_return;
    const QString name = sellerExportFileName(kind, clock().nowMs());
    QCoro::Task<bool> saving = saveCsvFile(this, name, std::move(*rows));
    // The returned bool is not used: the reset below and exportFinished follow whichever it is.
    co_await std::move(saving);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  // The stored exception is handled here, after the check that the screen still exists, and is
  // told only while the page is showing.
  if (failure && isVisible()) {
    showPlainSnackBar(this, formatSellerError(failure, arabic), std::chrono::seconds(3), clock());
  }
  showProgress(QString(), std::nullopt);
  m_busy = false;
  showBusy();
  // Emitted last, so a listener already finds busy() false and can start the next export.
  emit exportFinished();
}

void SellerExportsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Locale changes that keep the same choice between English and Arabic cause no rebuild.
  if (event->type() == QEvent::LocaleChange && prefersArabic(this) != m_frameArabic) buildPage();
}

}  // namespace kivo
