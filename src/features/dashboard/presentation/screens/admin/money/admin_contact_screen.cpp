/*
 * Plugs the contact form's messages into the generic paged list and lets administrators read a
 * message or change its status. The constructor hands the base class a loader and the builders for
 * columns, table rows and cards. tableCells and messageCard are two renderings of the same record,
 * and both get their buttons from messageButtons, so an action behaves alike in either view. A
 * click on View leads to viewMessage. A click on a status button leads to setMessageStatus, which
 * sends the change through the base class's runRowRequest with the section's refresh as its
 * reload.
 */
#include "features/dashboard/presentation/screens/admin/money/admin_contact_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The three statuses a message is set to, in the order of their buttons.
struct ContactStatusAction {
  // The value sent to the service. It is converted with fromLatin1, as the object name is, so both
  // must stay plain ASCII.
  const char* status;
  // The button's two captions, of which text() picks one when the button is built.
  const char* english;
  const char* arabic;
  // The button's object name, the same in the table and in the cards; the contactId property tells
  // which message a button belongs to.
  const char* name;
};
// messageButtons makes one button for each entry, so a new entry here shows up in the table and in
// the cards without further wiring.
constexpr ContactStatusAction kContactStatusActions[] = {
    {"new", "Mark as new", "وضع كجديد", "adminContactMarkNew"},
    {"open", "Mark as open", "وضع كمفتوح", "adminContactMarkOpen"},
    {"closed", "Close", "إغلاق", "adminContactClose"},
};

}  // namespace

// Names the list and describes its texts to the base class, then gives it the row callbacks.
// setRows comes last, because the filled rows object is moved into it.
AdminContactScreen::AdminContactScreen(AdminScreenDeps deps, QWidget* parent)
    : AdminPagedListScreen(std::move(deps),
                           {.key = QStringLiteral("contact"),
                            .names = QStringLiteral("adminContact"),
                            .title = {"Contact", "التواصل"},
                            .subtitle = {"Inbox messages from the contact form.", "رسائل صندوق الوارد من نموذج التواصل."},
                            .sectionTitle = {"Inbox", "صندوق الوارد"},
                            .views = {.tableFrom = kTableFrom},
                            .searchOnlyWhileShown = true},
                           parent) {
  admin::PagedListRows<AdminContactMessage> rows;
  // The loader captures nothing, and the query comes by value, so the coroutine's frame holds what
  // it needs across the wait. The repository is a local of that frame and lives until the fetch
  // has finished. Only the search text and the page number are used.
  rows.load = [](KivoHttpClient& http, admin::ListQuery query, int page) -> QCoro::Task<PagedResponse<std::vector<AdminContactMessage>>> {
    AdminRepository repository(http);
    auto loading = repository.fetchContactMessages(page, query.search);
    co_return co_await std::move(loading);
  };
  rows.columns = admin::guarded(this, &AdminContactScreen::columns);
  rows.row = admin::guarded(this, &AdminContactScreen::tableCells);
  rows.card = admin::guarded(this, &AdminContactScreen::messageCard);
  setRows(admin::pagedListSections(std::move(rows)));
}

// Asked afresh at each call and not stored: once when a message's buttons are built and again when
// a status change starts.
bool AdminContactScreen::canManage() const { return admin::userMay(deps(), "contact.manage"); }

// The search field is the whole header: there are no status chips and no view toggle here.
QList<QWidget*> AdminContactScreen::listHeader(QWidget* body) { return {searchBar(body)}; }

// These six headings must stay in the order in which tableCells appends its six cells; a column
// added to one needs its cell in the other.
QStringList AdminContactScreen::columns() const {
  return {text("ID", "المعرف"),          text("From", "من"),       text("Subject", "الموضوع"),
          text("Received", "تاريخ الاستلام"), text("Status", "الحالة"), text("Actions", "إجراءات")};
}

// ---- Rows and cards ----------------------------------------------------------------------------

QList<QPushButton*> AdminContactScreen::messageButtons(const AdminContactMessage& message, admin::SectionRefresh refresh, bool compact) {
  // Builds View followed by the three status buttons, without a parent: the caller has to place
  // them, in an action bar for the table or in a flow layout for a card. compact selects the
  // smaller shape used in table rows.
  const KivoShape shape = compact ? KivoShape{.padding = QMargins(8, 3, 8, 3), .pixelSize = 12} : KivoShape{};
  QPointer<AdminContactScreen> self(this);
  QList<QPushButton*> buttons;
  auto* view = new QPushButton(iconFor(QStringLiteral("open_in_new"), 16, KivoColor::primaryText()), text("View", "عرض"));
  view->setObjectName(QStringLiteral("adminContactView"));
  // The message is captured by value, so the click does not depend on the row data the button was
  // built from.
  connect(view, &QPushButton::clicked, this, [self, message] {
    if (self) runDetached(self->viewMessage(message));
  });
  buttons << view;
  const bool manage = canManage();
  for (const ContactStatusAction& action : kContactStatusActions) {
    auto* button = new QPushButton(text(action.english, action.arabic));
    button->setObjectName(QString::fromLatin1(action.name));
    button->setProperty("contactId", qint64(message.id));
    // The row key is the message id as text, "12" for message 12. setMessageStatus passes the same
    // key to runRowRequest, and the two must match for the buttons to follow the request's state.
    trackRowAction(button, QString::number(message.id), manage);
    const QString status = QString::fromLatin1(action.status);
    // Each button keeps its own copy of refresh, since any of the three may be the one that is
    // clicked.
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
  cells << admin::adminCellBadge(QStringLiteral("#") + QString::number(message.id), admin::adminIdBadgeLook(),
                                 QStringLiteral("adminContactId"));
  // A line separator, which the cell's text layout breaks at (it does not at "\n").
  cells << new admin::AdminTextCell(message.name + QChar(QChar::LineSeparator) + message.email, 180);
  // The senders' address has no column of its own: it shares the From cell with the name, while
  // the card gives it a separate field.
  cells << new admin::AdminTextCell(message.subject, 200, {.bold = true});
  cells << new admin::AdminTextCell(message.receivedAt, 130, {.ltr = true});
  cells << admin::adminCellBadge(message.status, {.outlined = true}, QStringLiteral("adminContactStatus"));
  QList<QWidget*> actions;
  // refresh is moved here because nothing after this line needs it.
  for (QPushButton* button : messageButtons(message, std::move(refresh), true)) actions << button;
  cells << new admin::AdminActionBar(actions, 340);
  return cells;
}

QWidget* AdminContactScreen::messageCard(QWidget* parent, const AdminContactMessage& message, admin::SectionRefresh refresh) {
  // Made without a parent and handed to the AdminItemCard once it is filled.
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  auto* subject = new ClampedTextLabel(message.subject, 1, content);
  // A QLabel guesses the format by default, so a subject such as "<b>Hi</b>" would be rendered as
  // markup; plain text shows the characters themselves.
  subject->setTextFormat(Qt::PlainText);
  subject->setObjectName(QStringLiteral("adminContactCardSubject"));
  setRole(subject, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 15});
  // The subject takes the spare width and is clamped to one line, so a long one does not push the
  // status out of the heading.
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
    // The buttons arrive without a parent; the actions widget becomes their owner.
    button->setParent(actions);
    flow->addWidget(button);
  }
  column->addWidget(actions);
  auto* card = new admin::AdminItemCard(content, std::nullopt, parent);
  card->setObjectName(QStringLiteral("adminContactCard"));
  return card;
}

// ---- Actions -----------------------------------------------------------------------------------

QCoro::Task<void> AdminContactScreen::setMessageStatus(AdminContactMessage message, QString status, admin::SectionRefresh refresh) {
  // One request at a time for a message: its status buttons wait for the answer.
  if (!canManage()) co_return;
  // The callbacks below may run after the screen has gone, so the one that touches it goes through
  // this guarded pointer.
  QPointer<AdminContactScreen> self(this);
  KivoHttpClient* http = deps().http;
  const std::int64_t id = message.id;
  // Captures the client pointer, the id and the status by value and not the screen, so sending
  // does not need the screen to exist.
  const std::function<QCoro::Task<void>()> send = [http, id, status]() -> QCoro::Task<void> {
    AdminRepository repository(admin::connectedHttp(http));
    auto sending = repository.updateContactStatus(id, status);
    co_await std::move(sending);
  };
  // A copy for the failure callback, which runs later than this call.
  const AdminScreenDeps shown = deps();
  const auto failed = [self, shown](std::exception_ptr failure) {
    if (self) admin::showAdminSnack(self, admin::formatError(self, failure), shown, kFailureSnack);
  };
  // Hands over the sending, the reload of the section and the failure notice together, under the
  // same row key as the buttons.
  auto running = runRowRequest({.row = QString::number(id), .send = send, .reload = refresh, .failed = failed});
  co_await std::move(running);
}

QCoro::Task<void> AdminContactScreen::viewMessage(AdminContactMessage message) {
  // Shows the whole message in a dialog. The coroutine waits until the dialog has closed, and it
  // uses neither the screen nor the message after that wait.
  auto* dialog = new KivoDialog(this, KivoDialogOptions{.maxWidth = 560});
  dialog->setObjectName(QStringLiteral("adminContactMessageDialog"));
  dialog->titleLabel()->setTextFormat(Qt::PlainText);
  dialog->setTitle(message.subject);
  auto* body = new QLabel(message.body);
  body->setObjectName(QStringLiteral("adminContactMessageBody"));
  body->setTextFormat(Qt::PlainText);  // a visitor's text, markup included, as written
  body->setWordWrap(true);
  body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // The message reads as its writer wrote it, as its subject above does: each paragraph in its own
  // direction and every line of it at that paragraph's start.
  body->setAlignment(Qt::AlignTop | Qt::AlignLeading);
  setRole(body, KivoRole::bodyText);
  auto* scroll = new QScrollArea(dialog);
  scroll->setObjectName(QStringLiteral("adminContactMessageScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The scroll area takes ownership of the label, which was created without a parent.
  scroll->setWidget(body);
  // A short message gets its own height plus 8, a long one stops at 360 and scrolls: a hint of 100
  // gives 108, a hint of 900 gives 360.
  scroll->setMinimumHeight(std::min(360, body->sizeHint().height() + 8));
  dialog->body()->addWidget(scroll);
  dialog->addButton(text("Close", "إغلاق"), KivoDialog::Reject, QStringLiteral("adminContactMessageClose"));
  // The answer is ignored, because reading a message changes nothing.
  auto presenting = KivoDialog::present(dialog);
  co_await std::move(presenting);
}

}  // namespace kivo
