#include "features/dashboard/presentation/screens/customer_service/customer_service_customers_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/ui/layout_builder.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/customer_service/customer_service_repository.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_labels.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <stdexcept>

namespace kivo {

using namespace customer_service;

namespace {

// One label/value line of a customer card: the muted label taking the width, the value at the end.
QWidget* csCustomerFact(const QString& label, const QString& value, const QString& name, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(name);
  QLabel* left = csMutedLabel(label, 800, row, true, 13);
  auto* right = new ClampedTextLabel(value, 1, row);
  right->setObjectName(name + QStringLiteral("Value"));
  right->setTextFormat(Qt::PlainText);
  right->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
  setRole(right, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 13});
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  line->addWidget(left, 1);
  line->addWidget(right, 0);
  return row;
}

}  // namespace

CustomerServiceCustomersScreen::CustomerServiceCustomersScreen(CustomerServiceScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("CustomerServiceCustomersScreen"));
  m_column = startDashboardScreen(this, m_body, 12);

  const CsListHeader header = csListHeader(QStringLiteral("csCustomers"), m_body);
  m_heading = header.heading;
  m_line = header.line;
  m_search = header.search;
  m_column->addWidget(header.card);

  m_section = new PagedCardsSection<CustomerServiceCustomerRow>(sectionOptions(), timeOf(m_deps), m_body);
  m_column->addWidget(m_section);
  m_column->addStretch(1);

  QPointer<CustomerServiceCustomersScreen> self(this);
  connect(m_search, &QLineEdit::textChanged, this, [self](const QString& text) {
    if (!self) return;
    self->m_searchText = text;
    self->m_section->update(self->sectionOptions());
  });
  csRefreshOnF5(this, [self] {
    if (self) self->m_section->refresh();
  });
  retranslateHeader();
  rebuildFrame();
}

bool CustomerServiceCustomersScreen::matchesSearch(const CustomerServiceCustomerRow& row, const QString& search) {
  const QString q = search.trimmed().toLower();
  if (q.isEmpty()) return true;
  return (row.id + QLatin1Char(' ') + row.name + QLatin1Char(' ') + row.email).toLower().contains(q);
}

QString CustomerServiceCustomersScreen::customerTitle(const CustomerServiceCustomerRow& row) {
  return row.name.trimmed().isEmpty() ? QStringLiteral("Customer #") + row.id : row.name;
}

void CustomerServiceCustomersScreen::retranslateHeader() {
  const bool arabic = csArabic(this);
  m_heading->setText(csText(arabic, "Customers", "العملاء"));
  m_line->setText(csText(arabic, "Browse customers and their activity.", "تصفح العملاء ونشاطهم."));
  m_search->setPlaceholderText(csText(arabic, "Search customers…", "ابحث في العملاء…"));
}

void CustomerServiceCustomersScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && m_section) {
    retranslateHeader();
    rebuildFrame();
    m_section->update(sectionOptions());
  }
}

void CustomerServiceCustomersScreen::rebuildFrame() {
  QPointer<CustomerServiceCustomersScreen> self(this);
  auto pull = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refreshForPull();
  };
  csReplacePageFrame(this, m_frame, m_body, csText(csArabic(this), "Customers", "العملاء"), std::move(pull), false);
}

QCoro::Task<void> CustomerServiceCustomersScreen::refreshForPull() {
  if (!m_section) co_return;
  QPointer<PagedCardsSection<CustomerServiceCustomerRow>> section(m_section);
  co_await section->refreshForPull();
}

PagedCardsOptions<CustomerServiceCustomerRow> CustomerServiceCustomersScreen::sectionOptions() {
  PagedCardsOptions<CustomerServiceCustomerRow> options;
  KivoHttpClient* http = m_deps.http;
  options.loader = [http](int page) -> QCoro::Task<PagedResponse<std::vector<CustomerServiceCustomerRow>>> {
    if (!http) throw std::logic_error("The list has no service client.");
    CustomerServiceRepository repository(*http);
    auto loading = repository.fetchCustomers(page);
    co_return co_await std::move(loading);
  };
  QPointer<CustomerServiceCustomersScreen> self(this);
  options.itemBuilder = [self](QWidget* parent, const CustomerServiceCustomerRow& row, std::function<void()>) -> QWidget* {
    return self ? self->customerCard(parent, row) : nullptr;
  };
  // The service takes no search: the text narrows the page shown.
  const QString search = m_searchText;
  options.filter = [search](const CustomerServiceCustomerRow& row) { return matchesSearch(row, search); };
  options.queryKey = m_searchText.trimmed();
  return options;
}

QWidget* CustomerServiceCustomersScreen::customerCard(QWidget* parent, const CustomerServiceCustomerRow& row) {
  const bool arabic = csArabic(this);
  QPointer<CustomerServiceCustomersScreen> self(this);
  auto* card = new CsTapCard(18, [self, row] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) {
      navigator->push(QStringLiteral("/customer-service/customers/") + row.id, std::any(row));
    }
  }, parent);
  card->setObjectName(QStringLiteral("csCustomerCard"));
  QWidget* content = card->content();

  auto* title = new ClampedTextLabel(customerTitle(row), 2, content);
  title->setObjectName(QStringLiteral("csCustomerTitle"));
  title->setTextFormat(Qt::PlainText);
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 15});
  auto* chevron = new KivoIconLabel(isRightToLeft() ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 18,
                                    KivoColor::onSurface().at(0.72), content);
  chevron->setObjectName(QStringLiteral("csCustomerChevron"));

  QWidget* email = nullptr;
  if (!row.email.trimmed().isEmpty()) {
    email = new QWidget(content);
    email->setObjectName(QStringLiteral("csCustomerEmail"));
    auto* mark = new KivoIconLabel(QStringLiteral("email"), 16, KivoColor::onSurface().at(0.72), email);
    QLabel* text = csMutedLabel(row.email, 800, email, true, 13);
    text->setObjectName(QStringLiteral("csCustomerEmailText"));
    text->setAlignment(readingStart(text));
    auto* line = new QHBoxLayout(email);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addWidget(mark);
    line->addWidget(text, 1);
  }

  using namespace ui;
  Column{spacing(8),
         Row{spacing(10), Widget(title).stretch(1), Widget(chevron).align(Qt::AlignTop)},
         If(email != nullptr, Widget(email)),
         Widget(csCustomerFact(csText(arabic, "ID", "المعرف"), row.id, QStringLiteral("csCustomerId"), content)),
         Widget(csCustomerFact(csText(arabic, "Orders", "الطلبات"), QString::number(row.ordersCount), QStringLiteral("csCustomerOrders"), content)),
         Widget(csCustomerFact(csText(arabic, "Spent", "المصروف"), QStringLiteral("EGP ") + row.spent, QStringLiteral("csCustomerSpent"), content)),
         Widget(csCustomerFact(csText(arabic, "Joined", "تاريخ الانضمام"), row.joinedAt, QStringLiteral("csCustomerJoined"), content))}
      .attachTo(content);
  return card;
}

}  // namespace kivo
