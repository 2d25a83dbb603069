#include "features/dashboard/presentation/screens/admin/money/admin_contact_screen.h"

#include "core/errors/state_error.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_refresh_signal.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The three statuses a message is set to, in the order of their buttons.
struct ContactStatusAction {
  const char* status;
  const char* english;
  const char* arabic;
  const char* name;
};
constexpr ContactStatusAction kContactStatusActions[] = {
    {"new", "Mark as new", "وضع كجديد", "adminContactMarkNew"},
    {"open", "Mark as open", "وضع كمفتوح", "adminContactMarkOpen"},
    {"closed", "Close", "إغلاق", "adminContactClose"},
};

admin::AdminBadge* contactChip(const QString& text, admin::AdminBadgeLook look, const char* name) {
  auto* chip = new admin::AdminBadge(text, std::move(look));
  chip->setObjectName(QString::fromLatin1(name));
  chip->setMinimumWidth(chip->sizeHint().width());
  return chip;
}

}  // namespace

AdminContactScreen::AdminContactScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminContactScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QPointer<AdminContactScreen> self(this);
  m_searchTimer = m_deps.time->createTimer(false, [self] {
    if (self) self->applySearchNow();
  });
}

AdminContactScreen::~AdminContactScreen() {
  if (m_searchTimer) m_searchTimer->stop();
  if (m_pendingRefresh) m_pendingRefresh->complete();
}

QString AdminContactScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

DashboardPage* AdminContactScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

bool AdminContactScreen::canManage() const {
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  return user && user->hasPermission(QStringLiteral("contact.manage"));
}

bool AdminContactScreen::showsTable() const {
  const QWidget* top = window();
  return (top ? top->width() : width()) >= kTableFrom;
}

QString AdminContactScreen::sectionKey() const {
  return (showsTable() ? QStringLiteral("contact_table_") : QStringLiteral("contact_cards_")) + m_search.trimmed() + QLatin1Char('_') +
         QString::number(m_reloadCounter);
}

void AdminContactScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_frame) buildFrame();
  syncSection();
}

void AdminContactScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_frame) syncSection();
}

void AdminContactScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) buildFrame();
}

void AdminContactScreen::buildFrame() {
  const QString typed = m_searchField ? m_searchField->text() : QString();
  m_section = nullptr;
  m_sectionBuiltFor.clear();
  m_frameArabic = prefersArabic(this);
  m_body = new QWidget;
  m_body->setObjectName(QStringLiteral("adminContactBody"));
  auto* column = new QVBoxLayout(m_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  const admin::AdminSearchBar bar = admin::adminSearchBar(m_body, this, QStringLiteral("adminContactSearch"), true);
  bar.card->setObjectName(QStringLiteral("adminContactSearchCard"));
  m_searchField = bar.field;
  m_clearButton = bar.clear;
  QPointer<AdminContactScreen> self(this);
  connect(m_searchField, &QLineEdit::textChanged, this, [self] {
    if (!self) return;
    self->m_searchTimer->stop();
    self->m_searchTimer->start(kSearchDelay);
  });
  // The keyboard's search key applies what is typed at once.
  connect(m_searchField, &QLineEdit::returnPressed, this, [self] {
    if (!self) return;
    self->m_searchTimer->stop();
    self->applySearchNow();
  });
  connect(m_clearButton, &QToolButton::clicked, this, [self] {
    if (self) self->clearSearch();
  });
  column->addWidget(bar.card);
  m_sectionHost = new QWidget(m_body);
  m_sectionLayout = new QVBoxLayout(m_sectionHost);
  m_sectionLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_sectionHost);
  column->addStretch(1);

  DashboardPage::Options options;
  options.title = text("Contact", "التواصل");
  options.subtitle = text("Inbox messages from the contact form.", "رسائل صندوق الوارد من نموذج التواصل.");
  options.maxWidth = 1160;
  options.scrollable = true;
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto refreshing = self->handleRefresh();
    co_await std::move(refreshing);
  };
  replaceDashboardPageFrame(this, m_frame, m_body, std::move(options));
  if (!typed.isEmpty()) {
    const QSignalBlocker quiet(m_searchField);
    m_searchField->setText(typed);
  }
  syncClearButton();
  syncSection();
}

void AdminContactScreen::syncClearButton() {
  if (m_clearButton) m_clearButton->setVisible(!m_search.trimmed().isEmpty());
}

void AdminContactScreen::applySearchNow() {
  // A search that settles after the page was left is dropped.
  if (!m_searchField || !isVisible()) return;
  const QString trimmed = m_searchField->text().trimmed();
  if (trimmed == m_search) return;
  m_search = trimmed;
  syncClearButton();
  syncSection();
}

void AdminContactScreen::clearSearch() {
  if (m_searchField) {
    const QSignalBlocker quiet(m_searchField);
    m_searchField->clear();
  }
  m_searchTimer->stop();
  if (m_search.isEmpty()) return;
  m_search.clear();
  syncClearButton();
  syncSection();
}

QCoro::Task<void> AdminContactScreen::handleRefresh() {
  if (m_pendingRefresh) m_pendingRefresh->complete();
  auto signal = std::make_shared<admin::AdminRefreshSignal>(*m_deps.time);
  m_pendingRefresh = signal;
  ++m_reloadCounter;
  syncSection();
  auto waiting = admin::AdminRefreshSignal::wait(signal);
  co_await std::move(waiting);
}

void AdminContactScreen::pageArrived() {
  if (!m_pendingRefresh) return;
  m_pendingRefresh->complete();
  m_pendingRefresh.reset();
}

void AdminContactScreen::syncSection() {
  if (!m_sectionHost) return;
  const QString key = sectionKey();
  if (m_section && key == m_sectionBuiltFor) return;
  clearDashboardColumn(m_sectionLayout);
  m_sectionBuiltFor = key;
  QPointer<AdminContactScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  const QString search = m_search;
  admin::PageLoader<AdminContactMessage> loader = [http, search](int page) -> QCoro::Task<PagedResponse<std::vector<AdminContactMessage>>> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto loading = repository.fetchContactMessages(page, search);
    co_return co_await std::move(loading);
  };
  admin::PageListener<AdminContactMessage> arrived = [self](const PagedResponse<std::vector<AdminContactMessage>>&) {
    if (self) self->pageArrived();
  };
  const QString title = text("Inbox", "صندوق الوارد");
  if (showsTable()) {
    admin::PagedTableOptions<AdminContactMessage> options;
    options.key = key;
    options.title = title;
    options.columns = {text("ID", "المعرف"),          text("From", "من"),       text("Subject", "الموضوع"),
                       text("Received", "تاريخ الاستلام"), text("Status", "الحالة"), text("Actions", "إجراءات")};
    options.loadPage = loader;
    options.onLoaded = arrived;
    options.rowBuilder = [self](const AdminContactMessage& message, admin::SectionRefresh refresh) {
      return self ? self->tableCells(message, std::move(refresh)) : QList<QWidget*>();
    };
    m_section = new admin::PagedTableSection<AdminContactMessage>(std::move(options), *m_deps.time, m_sectionHost);
  } else {
    admin::PagedCardsOptions<AdminContactMessage> options;
    options.key = key;
    options.title = title;
    options.loadPage = loader;
    options.onLoaded = arrived;
    options.wideColumnCount = 3;
    options.itemBuilder = [self](QWidget* parent, const AdminContactMessage& message, admin::SectionRefresh refresh) -> QWidget* {
      return self ? self->messageCard(parent, message, std::move(refresh)) : nullptr;
    };
    m_section = new admin::PagedCardsSection<AdminContactMessage>(std::move(options), *m_deps.time, m_sectionHost);
  }
  m_section->setObjectName(QStringLiteral("adminContactSection"));
  m_sectionLayout->addWidget(m_section);
  m_section->show();
}

// ---- Rows and cards ----------------------------------------------------------------------------

QList<QPushButton*> AdminContactScreen::messageButtons(const AdminContactMessage& message, admin::SectionRefresh refresh, bool compact) {
  const KivoShape shape = compact ? KivoShape{.padding = QMargins(8, 3, 8, 3), .pixelSize = 12} : KivoShape{};
  QPointer<AdminContactScreen> self(this);
  QList<QPushButton*> buttons;
  auto* view = new QPushButton(iconFor(QStringLiteral("open_in_new"), 16, KivoColor::primaryText()), text("View", "عرض"));
  view->setObjectName(QStringLiteral("adminContactView"));
  connect(view, &QPushButton::clicked, this, [self, message] {
    if (self) runDetached(self->viewMessage(message));
  });
  buttons << view;
  const bool manage = canManage();
  for (const ContactStatusAction& action : kContactStatusActions) {
    auto* button = new QPushButton(text(action.english, action.arabic));
    button->setObjectName(QString::fromLatin1(action.name));
    button->setProperty("contactId", qint64(message.id));
    button->setEnabled(manage && !m_busyRows.contains(message.id));
    const QString status = QString::fromLatin1(action.status);
    connect(button, &QPushButton::clicked, this, [self, message, status, refresh] {
      if (self) runDetached(self->setMessageStatus(message, status, refresh));
    });
    buttons << button;
  }
  for (QPushButton* button : buttons) {
    button->setAutoDefault(false);
    setRole(button, KivoRole::outlinedButton, std::nullopt, shape);
  }
  return buttons;
}

QList<QWidget*> AdminContactScreen::tableCells(const AdminContactMessage& message, admin::SectionRefresh refresh) {
  QList<QWidget*> cells;
  cells << contactChip(QStringLiteral("#") + QString::number(message.id),
                       {.background = KivoColor::primary().at(0.10), .foreground = KivoColor::primaryText(), .outlined = true},
                       "adminContactId");
  // A line separator, which the cell's text layout breaks at (it does not at "\n").
  cells << new admin::AdminTextCell(message.name + QChar(QChar::LineSeparator) + message.email, 180);
  cells << new admin::AdminTextCell(message.subject, 200, {.bold = true});
  cells << new admin::AdminTextCell(message.receivedAt, 130, {.ltr = true});
  cells << contactChip(message.status, {.outlined = true}, "adminContactStatus");
  QList<QWidget*> actions;
  for (QPushButton* button : messageButtons(message, std::move(refresh), true)) actions << button;
  cells << new admin::AdminActionBar(actions, 340);
  return cells;
}

QWidget* AdminContactScreen::messageCard(QWidget* parent, const AdminContactMessage& message, admin::SectionRefresh refresh) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  auto* subject = new ClampedTextLabel(message.subject, 1, content);
  subject->setTextFormat(Qt::PlainText);
  subject->setObjectName(QStringLiteral("adminContactCardSubject"));
  setRole(subject, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 15});
  heading->addWidget(subject, 1);
  auto* status = new QLabel(message.status, content);
  status->setTextFormat(Qt::PlainText);
  status->setObjectName(QStringLiteral("adminContactCardStatus"));
  setRole(status, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 12});
  heading->addWidget(status, 0);
  column->addLayout(heading);
  column->addWidget(admin::adminCardField(content, text("ID", "المعرف"), QString::number(message.id), true));
  column->addWidget(admin::adminCardField(content, text("From", "من"), message.name));
  column->addWidget(admin::adminCardField(content, text("Email", "البريد الإلكتروني"), message.email, true));
  column->addWidget(admin::adminCardField(content, text("Received", "تاريخ الاستلام"), message.receivedAt, true));
  auto* actions = new QWidget(content);
  auto* flow = new KivoFlowLayout(actions, 8);
  for (QPushButton* button : messageButtons(message, std::move(refresh), false)) {
    button->setParent(actions);
    flow->addWidget(button);
  }
  column->addWidget(actions);
  auto* card = new admin::AdminItemCard(content, std::nullopt, parent);
  card->setObjectName(QStringLiteral("adminContactCard"));
  return card;
}

void AdminContactScreen::setRowBusy(std::int64_t id, bool busy) {
  if (busy) {
    m_busyRows.insert(id);
  } else {
    m_busyRows.remove(id);
  }
  const bool manage = canManage();
  for (const ContactStatusAction& action : kContactStatusActions) {
    for (QPushButton* button : findChildren<QPushButton*>(QString::fromLatin1(action.name))) {
      if (button->property("contactId").toLongLong() == id) button->setEnabled(manage && !busy);
    }
  }
}

// ---- Actions -----------------------------------------------------------------------------------

QCoro::Task<void> AdminContactScreen::setMessageStatus(AdminContactMessage message, QString status, admin::SectionRefresh refresh) {
  // One request at a time for a message: its status buttons wait for the answer.
  if (m_busyRows.contains(message.id) || !canManage()) co_return;
  QPointer<AdminContactScreen> self(this);
  setRowBusy(message.id, true);
  const AdminScreenDeps deps = m_deps;
  std::exception_ptr failure;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto sending = repository.updateContactStatus(message.id, status);
    co_await std::move(sending);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  self->setRowBusy(message.id, false);
  if (failure) {
    admin::showAdminSnack(self, admin::formatError(self, failure), deps, kFailureSnack);
    co_return;
  }
  if (refresh) refresh();
}

QCoro::Task<void> AdminContactScreen::viewMessage(AdminContactMessage message) {
  auto* dialog = new KivoDialog(this, KivoDialogOptions{.maxWidth = 560});
  dialog->setObjectName(QStringLiteral("adminContactMessageDialog"));
  dialog->titleLabel()->setTextFormat(Qt::PlainText);
  dialog->setTitle(message.subject);
  auto* body = new QLabel(message.body);
  body->setObjectName(QStringLiteral("adminContactMessageBody"));
  body->setTextFormat(Qt::PlainText);  // a visitor's text, markup included, as written
  body->setWordWrap(true);
  body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  body->setAlignment(Qt::AlignTop | readingStart(this, Qt::Alignment()));
  setRole(body, KivoRole::bodyText);
  auto* scroll = new QScrollArea(dialog);
  scroll->setObjectName(QStringLiteral("adminContactMessageScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(body);
  scroll->setMinimumHeight(std::min(360, body->sizeHint().height() + 8));
  dialog->body()->addWidget(scroll);
  dialog->addButton(text("Close", "إغلاق"), KivoDialog::Reject, QStringLiteral("adminContactMessageClose"));
  auto presenting = KivoDialog::present(dialog);
  co_await std::move(presenting);
}

}  // namespace kivo
