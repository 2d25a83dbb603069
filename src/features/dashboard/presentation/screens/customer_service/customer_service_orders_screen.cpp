/*
 * Shows the service's orders as a searchable, filterable list of cards, together with the status
 * and fulfillment helpers those cards use. The search box and the chips write m_query and
 * m_filter; sectionOptions() turns both into a loader and a query key, and m_section->update()
 * loads page 1 again when that key has changed. The section calls back into orderCard() for the
 * rows it shows. A language change redraws header, frame and cards under the same key, so it
 * starts no load of its own. The section has to exist before the search box is connected or a
 * filter is set.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_orders_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/ui/layout_builder.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/customer_service/customer_service_repository.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_labels.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kivo {

using namespace customer_service;

namespace customer_service {

// The cancelled test runs first, so a raw code "delivered" with the text "Cancelled by seller" is
// still cancelled. The code is trimmed and lower-cased and must match whole, while the text only
// has to contain the word. A missing code becomes an empty string, which leaves the decision to
// the text.
OrderTone orderTone(const std::optional<QString>& statusRaw, const QString& status) {
  const QString code = statusRaw.value_or(QString()).trimmed().toLower();
  const QString text = status.toLower();
  if (code == QLatin1String("cancelled") || text.contains(QLatin1String("cancel"))) return OrderTone::cancelled;
  if (code == QLatin1String("delivered") || text.contains(QLatin1String("complete"))) return OrderTone::delivered;
  return OrderTone::underWay;
}

QLabel* orderStatusPill(const std::optional<QString>& statusRaw, const QString& status, QWidget* parent) {
  const bool arabic = csArabic(parent);
  const QString raw = statusRaw.value_or(QString());
  // A raw code that is absent or only blanks gives way to the status text, so the pill still has
  // something to show.
  auto* pill = new ClampedTextLabel(orderStatusLabel(raw.trimmed().isEmpty() ? status : raw, arabic), 1, parent);
  pill->setObjectName(QStringLiteral("csOrderStatusPill"));
  // The label may come from the service's status text; plain text keeps QLabel from guessing that
  // it is rich text and rendering markup.
  pill->setTextFormat(Qt::PlainText);
  KivoColor tint = KivoColor::error();
  KivoColor ink = KivoColor::error();
  // The error colours set above are the cancelled look, so that case changes nothing. There is no
  // default branch, so a compiler that checks enum switches can point here when a tone is added.
  switch (orderTone(statusRaw, status)) {
    case OrderTone::cancelled: break;
    case OrderTone::delivered:
      tint = KivoColor::fixed(QColor(0x4C, 0xAF, 0x50));
      ink = KivoColor::fixed(QColor(0x2E, 0x7D, 0x32));
      break;
    case OrderTone::underWay:
      tint = KivoColor::fixed(QColor(0xFF, 0x98, 0x00));
      ink = KivoColor::fixed(QColor(0xEF, 0x6C, 0x00));
      break;
  }
  setLook(pill, {.role = KivoRole::pill, .tint = tint, .ink = ink, .side = tint.at(0.26),
                 .shape = {.radius = 11, .padding = QMargins(10, 3, 10, 3), .weight = 700, .pixelSize = 12}});
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return pill;
}

// The whole value has to match apart from case: "PICKUP" is a pickup, and everything else, an
// empty type included, counts as delivery.
bool isPickup(const QString& fulfillmentType) { return fulfillmentType.toLower() == QLatin1String("pickup"); }

QString fulfillmentLabel(const QString& fulfillmentType, bool arabic) {
  return isPickup(fulfillmentType) ? csText(arabic, "Store pickup", "استلام من المحل") : csText(arabic, "Delivery", "توصيل");
}

}  // namespace customer_service

namespace {

// The value is the language-independent key of a filter: it goes into the chip's object name,
// m_filter and the query key, and deliveredArgument() reads it. The other two fields are only
// shown.
struct CsOrderFilter {
  const char* value;
  const char* english;
  const char* arabic;
};

// The order here is the order of the chips. retranslateHeader() pairs chip i with entry i, so the
// chips must be created from this table in the same order.
constexpr CsOrderFilter kCsOrderFilters[] = {
    {"all", "All", "الكل"},
    {"delivered", "Delivered", "تم التسليم"},
    {"pending", "Not delivered", "طلب جديد"},
};

QLabel* csFulfillmentBadge(const QString& fulfillmentType, QWidget* parent) {
  auto* badge = new QLabel(fulfillmentLabel(fulfillmentType, csArabic(parent)), parent);
  badge->setObjectName(QStringLiteral("csOrderFulfillment"));
  badge->setTextFormat(Qt::PlainText);
  const KivoShape shape{.radius = 11, .padding = QMargins(10, 3, 10, 3), .weight = 800, .pixelSize = 12};
  if (isPickup(fulfillmentType)) {
    setLook(badge, {.role = KivoRole::pill, .tint = KivoColor::fixed(QColor(0xB0, 0x89, 0x00)), .ink = KivoColor::fixed(QColor(0x7A, 0x5A, 0x00)), .shape = shape});
  } else {
    setLook(badge, {.role = KivoRole::pill, .tint = KivoColor::primary(), .ink = KivoColor::primary(), .shape = shape});
  }
  badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return badge;
}

// A small muted icon and one muted line, as wide as it needs.
QWidget* csOrderMeta(const QString& icon, const QString& text, const QString& name, QWidget* parent) {
  auto* meta = new QWidget(parent);
  meta->setObjectName(name);
  // The cap keeps a long seller or customer name from claiming the full width of the card.
  meta->setMaximumWidth(320);
  auto* mark = new KivoIconLabel(icon, 16, KivoColor::onSurface().at(0.72), meta);
  QLabel* line = csMutedLabel(text, 800, meta, true, 12);
  // The text gets its own name derived from the pair's, for example "csOrderSeller" and
  // "csOrderSellerText".
  line->setObjectName(name + QStringLiteral("Text"));
  auto* row = new QHBoxLayout(meta);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(mark);
  row->addWidget(line, 1);
  return meta;
}

}  // namespace

// Builds the header and chips, then the section, and only then connects the search box, whose
// handler uses m_section. The texts are filled in by retranslateHeader() at the end, so that first
// display and language change share one path.
CustomerServiceOrdersScreen::CustomerServiceOrdersScreen(CustomerServiceScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("CustomerServiceOrdersScreen"));
  m_column = startDashboardScreen(this, m_body, 12);

  const CsListHeader header = csListHeader(QStringLiteral("csOrders"), m_body);
  m_heading = header.heading;
  m_line = header.line;
  m_search = header.search;
  auto* chips = new QWidget(header.card->content());
  chips->setObjectName(QStringLiteral("csOrdersFilters"));
  auto* flow = new KivoFlowLayout(chips, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  QPointer<CustomerServiceOrdersScreen> self(this);
  for (const CsOrderFilter& filter : kCsOrderFilters) {
    auto* chip = new QPushButton(chips);
    const QString value = QString::fromLatin1(filter.value);
    chip->setObjectName(QStringLiteral("csOrdersFilter_") + value);
    setRole(chip, KivoRole::chip, std::nullopt, KivoShape{.radius = 16, .padding = QMargins(14, 6, 14, 6), .weight = 700});
    connect(chip, &QPushButton::clicked, this, [self, value] {
      if (self) self->setDeliveredFilter(value);
    });
    flow->addWidget(chip);
    m_chips << chip;
  }
  header.column->addWidget(chips);
  m_column->addWidget(header.card);

  // The time source is taken from m_deps because deps has already been moved from. The section
  // keeps a reference to it, so it must outlive the section.
  m_section = new PagedCardsSection<CustomerServiceOrderRow>(sectionOptions(), timeOf(m_deps), m_body);
  m_column->addWidget(m_section);
  m_column->addStretch(1);

  // Each edit goes straight to the section without a delay. Going from "ab" to "ab " leaves the
  // trimmed key unchanged and only redraws the cards; "abc" starts a load, and the answer to an
  // older one is dropped by the section.
  connect(m_search, &QLineEdit::textChanged, this, [self](const QString& text) {
    if (!self) return;
    self->m_query = text;
    self->m_section->update(self->sectionOptions());
  });
  csRefreshOnF5(this, [self] {
    if (self) self->m_section->refresh();
  });
  retranslateHeader();
  rebuildFrame();
}

// The result has three states: an empty optional means no restriction, which is different from
// false, the orders not delivered. An unknown filter also ends up unrestricted.
std::optional<bool> CustomerServiceOrdersScreen::deliveredArgument(const QString& filter) {
  if (filter == QLatin1String("delivered")) return true;
  if (filter == QLatin1String("pending")) return false;
  return std::nullopt;
}

// Marks the matching chip through its object name, then hands over new options. Another filter
// changes the query key and goes back to page 1; choosing the current one again keeps the key and
// loads nothing.
void CustomerServiceOrdersScreen::setDeliveredFilter(const QString& filter) {
  m_filter = filter;
  for (QPushButton* chip : m_chips) setSelected(chip, chip->objectName() == QStringLiteral("csOrdersFilter_") + m_filter);
  m_section->update(sectionOptions());
}

// Sets texts and selection only. It never touches the search text, so textChanged does not fire
// and no load starts from here.
void CustomerServiceOrdersScreen::retranslateHeader() {
  const bool arabic = csArabic(this);
  m_heading->setText(csText(arabic, "Orders", "الطلبات"));
  m_line->setText(csText(arabic, "Review orders and open details.", "راجع الطلبات وافتح التفاصيل."));
  m_search->setPlaceholderText(csText(arabic, "Search orders…", "ابحث في الطلبات…"));
  for (int i = 0; i < m_chips.size(); ++i) {
    m_chips[i]->setText(csText(arabic, kCsOrderFilters[i].english, kCsOrderFilters[i].arabic));
    setSelected(m_chips[i], m_filter == QLatin1String(kCsOrderFilters[i].value));
  }
}

void CustomerServiceOrdersScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // m_section stays null until the constructor creates it, so a locale change arriving earlier is
  // ignored; the header pointers may not be set by then either.
  if (event->type() == QEvent::LocaleChange && m_section) {
    retranslateHeader();
    rebuildFrame();
    // The key holds no language, so this rebuilds the cards with new labels from the data already
    // loaded.
    m_section->update(sectionOptions());
  }
}

// The title is passed in when the frame is made, so a new language needs a new frame. m_body is
// handed over again instead of being recreated, which keeps the search text, the chosen filter and
// the loaded page.
void CustomerServiceOrdersScreen::rebuildFrame() {
  QPointer<CustomerServiceOrdersScreen> self(this);
  auto pull = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refreshForPull();
  };
  csReplacePageFrame(this, m_frame, m_body, csText(csArabic(this), "Orders", "الطلبات"), std::move(pull), false);
}

// Completes when the section's load has ended. A failed load also ends normally here, because
// load() catches the error and shows it in the section.
QCoro::Task<void> CustomerServiceOrdersScreen::refreshForPull() {
  if (!m_section) co_return;
  QPointer<PagedCardsSection<CustomerServiceOrderRow>> section(m_section);
  co_await section->refreshForPull();
}

// Snapshots the current search and filter into a fresh set of callbacks. No row filter is set: the
// service does the filtering, so page counts and totals agree with the cards.
PagedCardsOptions<CustomerServiceOrderRow> CustomerServiceOrdersScreen::sectionOptions() {
  PagedCardsOptions<CustomerServiceOrderRow> options;
  KivoHttpClient* http = m_deps.http;
  const QString search = m_query.trimmed();
  const std::optional<bool> delivered = deliveredArgument(m_filter);
  // Client, search and filter are captured by value, so a running load keeps the query it started
  // with while the user types on. The captures live in the closure, not in the coroutine, so the
  // closure must outlive the task; fetchPage() holds a copy of it for that time.
  options.loader = [http, search, delivered](int page) -> QCoro::Task<PagedResponse<std::vector<CustomerServiceOrderRow>>> {
    // Thrown inside the coroutine, this reaches load() through the await and is shown as a failed
    // load.
    if (!http) throw std::logic_error("The list has no service client.");
    // The repository is a local of the coroutine, so it stays alive until the awaited request has
    // finished.
    CustomerServiceRepository repository(*http);
    auto loading = repository.fetchOrders(page, 10, search, delivered);
    co_return co_await std::move(loading);
  };
  QPointer<CustomerServiceOrdersScreen> self(this);
  options.itemBuilder = [self](QWidget* parent, const CustomerServiceOrderRow& row, std::function<void()>) -> QWidget* {
    // A null card is skipped by the section's buildCards().
    return self ? self->orderCard(parent, row) : nullptr;
  };
  // The key has to cover everything the request depends on except the page, otherwise a change
  // would keep the old rows. Searching " ali " under "pending" gives "ali|pending".
  options.queryKey = search + QLatin1Char('|') + m_filter;
  return options;
}

QWidget* CustomerServiceOrdersScreen::orderCard(QWidget* parent, const CustomerServiceOrderRow& row) {
  const bool arabic = csArabic(this);
  QPointer<CustomerServiceOrdersScreen> self(this);
  // The id is copied because the tap comes later, when the next loaded page may have replaced the
  // row.
  const QString id = row.id;
  auto* card = new CsTapCard(18, [self, id] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(QStringLiteral("/customer-service/orders/") + id);
  }, parent);
  card->setObjectName(QStringLiteral("csOrderCard"));
  QWidget* content = card->content();

  auto* heading = new QWidget(content);
  auto* headingFlow = new KivoFlowLayout(heading, 8);
  headingFlow->setContentsMargins(0, 0, 0, 0);
  // Without a display id the card falls back to the plain id, so "17" shows as "#17". The route
  // above uses the plain id in both cases.
  QLabel* number = csLabel(row.displayId.isEmpty() ? QStringLiteral("#") + row.id : row.displayId, 15, 900, heading, true);
  number->setObjectName(QStringLiteral("csOrderNumber"));
  headingFlow->addWidget(number);
  headingFlow->addWidget(csFulfillmentBadge(row.fulfillmentType, heading));
  QLabel* status = orderStatusPill(row.statusRaw, row.status, content);
  // The chevron points towards the end of the line, so it is chosen from the screen's layout
  // direction and not from the language.
  auto* chevron = new KivoIconLabel(isRightToLeft() ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 18,
                                    KivoColor::onSurface().at(0.72), content);
  chevron->setObjectName(QStringLiteral("csOrderChevron"));

  auto* facts = new QWidget(content);
  auto* factsFlow = new KivoFlowLayout(facts, 12);
  factsFlow->setContentsMargins(0, 0, 0, 0);
  factsFlow->addWidget(csOrderMeta(QStringLiteral("storefront"), row.seller, QStringLiteral("csOrderSeller"), facts));
  factsFlow->addWidget(csOrderMeta(QStringLiteral("person"), row.customer, QStringLiteral("csOrderCustomer"), facts));

  QLabel* total = csLabel(formatEgp(row.total), 14, 900, content, true);
  total->setObjectName(QStringLiteral("csOrderTotal"));
  QLabel* items = csMutedLabel(csText(arabic, "Items", "العناصر") + QStringLiteral(": ") + QString::number(row.itemsCount), 800, content, true, 12);
  items->setObjectName(QStringLiteral("csOrderItems"));
  QLabel* created = csMutedLabel(latinRun(row.createdAt), 800, content, true, 12);
  created->setObjectName(QStringLiteral("csOrderCreated"));
  // Trailing follows the layout direction: the right edge in left-to-right, the left edge in
  // right-to-left.
  created->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);

  using namespace ui;
  // The heading takes the spare width, and top alignment keeps pill and chevron at its first line
  // when it grows taller. The stretch in the last row pushes the date to the far end.
  Column{spacing(10),
         Row{spacing(10), Widget(heading).stretch(1), Widget(status).align(Qt::AlignTop), Widget(chevron).align(Qt::AlignTop)},
         Widget(facts),
         Row{spacing(12), Widget(total), Widget(items), Stretch(), Widget(created)}}
      .attachTo(content);
  return card;
}

}  // namespace kivo
