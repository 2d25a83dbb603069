/*
 * Runs the staff accounts list: it loads pages of users, shows them as table rows or cards, and
 * carries out create, edit, delete, add role and wallet changes from their buttons. What a button
 * may do comes from one rule, userRowActions, applied when a row is built and again by syncActions
 * once the role names arrive or are dropped. Role names and governorates are fetched beside the
 * list and copied into the user form when it opens. Row dialogs share one sending routine, which
 * stays open on failure and accepts the dialog on success. The actions are coroutines, so the
 * screen may be gone when they resume, and they test a QPointer before touching it again.
 */
#include "features/dashboard/presentation/screens/admin/people/admin_users_screen.h"

#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/data/common/roles_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/people/admin_user_form.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

namespace admin {

// The signed-in id is text and the row id a number, so the number is written out for the
// comparison: row 42 matches a user whose id is exactly "42". With nobody signed in no row counts
// as one's own.
bool isOwnUserRow(const std::optional<AppUser>& user, const AdminUserRow& row) {
  return user && user->id == QString::number(row.id);
}

// Reads only the id and roles of the row. syncActions relies on that: it rebuilds a row from these
// two values alone, so a rule that needs another field must also have that field stored on the
// buttons in rowActions.
UserRowActions userRowActions(const std::optional<AppUser>& user, const AdminUserRow& row, bool haveRoleNames) {
  UserRowActions actions;
  if (!user) return actions;
  const bool own = isOwnUserRow(user, row);
  // Topup is shown or left out, while the other three are enabled or greyed. It needs a seller or
  // delivery role on the row, and it is the one action not barred on one's own row. For user 7
  // looking at row 7 with role "seller" and the permission, topup shows while add role, edit and
  // delete stay disabled.
  actions.topupShown = user->hasPermission(QStringLiteral("wallet.topup")) &&
                       (row.roles.contains(QStringLiteral("seller")) || row.roles.contains(QStringLiteral("delivery")));
  // Adding a role and editing both offer role names to choose from, so they also wait for a
  // non-empty role list; deleting does not.
  actions.addRoleEnabled = !own && user->hasPermission(QStringLiteral("users.roles.assign")) && haveRoleNames;
  actions.editEnabled = !own && user->hasPermission(QStringLiteral("users.edit")) && haveRoleNames;
  actions.deleteEnabled = !own && user->hasPermission(QStringLiteral("users.delete"));
  return actions;
}

// A missing governorate and an empty one both mean the general scope. The card gets the longer
// wording, the table the short one that fits its pill.
QString userGovernorateText(const AdminUserRow& row, bool card) {
  const QString name = row.governorate.value_or(QString());
  if (!name.isEmpty()) return QStringLiteral("🏢 ") + name;
  return card ? QStringLiteral("🌐 عام (كافة المحافظات)") : QStringLiteral("🌐 عام");
}

// Keeps the order of roleNames and compares names exactly, case included. With names admin,
// delivery, seller and a user holding seller, the result is admin, delivery; a user who holds them
// all gets an empty list, which assignRole reports instead of opening a dialog.
QStringList rolesToAdd(const QStringList& roleNames, const QStringList& held) {
  QStringList choices;
  for (const QString& name : roleNames) {
    if (!held.contains(name)) choices << name;
  }
  return choices;
}

}  // namespace admin

namespace {

// The colour is a function-local static, so the returned reference stays valid and tableCells can
// bind to it without a copy.
const KivoColor& usersBlue() {
  static const KivoColor color = KivoColor::fixed(QColor(0xFF1565C0));
  return color;
}
const KivoColor& usersGreen() {
  static const KivoColor color = KivoColor::fixed(QColor(0xFF2E7D32));
  return color;
}

// What a row dialog's Save works on; copied into each press.
struct UsersDialogSend {
  // Guarded pointers, because the widgets can be destroyed while a request is still under way; a
  // null one is skipped.
  QPointer<KivoDialog> dialog;
  QList<QPointer<QWidget>> inputs;
  QPointer<QPushButton> cancel;
  QPointer<QPushButton> save;
  QString saveText;
  QPointer<QLabel> error;
  // Shared, not a plain bool: the struct is copied into the click handler and again into each run,
  // and the copies must see the same flag for a second press to be ignored.
  std::shared_ptr<bool> busy;
  // An error text for input that cannot be sent; none to send.
  std::function<std::optional<QString>()> check;
  // Called only after check has passed. It reads the inputs at that moment and returns the running
  // request.
  std::function<QCoro::Task<void>()> send;
};

// Locks or unlocks the whole dialog for a request. Cancel is locked too, so the dialog is not
// dismissed by it while the outcome is open. The caption is emptied while busy and put back from
// saveText, which is why the original text has to be carried along.
void usersDialogBusy(const UsersDialogSend& parts, bool busy) {
  *parts.busy = busy;
  for (const QPointer<QWidget>& input : parts.inputs) {
    if (input) input->setEnabled(!busy);
  }
  if (parts.cancel) parts.cancel->setEnabled(!busy);
  if (parts.save) {
    parts.save->setText(busy ? QString() : parts.saveText);
    admin::setAdminButtonBusy(parts.save, busy, QIcon(), KivoColor::onPrimary());
  }
}

// An empty text hides the line, so the same call both shows and clears an error.
void usersDialogError(const UsersDialogSend& parts, const QString& text) {
  if (!parts.error) return;
  parts.error->setText(text);
  parts.error->setVisible(!text.isEmpty());
}

// Takes the parts by value, so the callbacks and guarded pointers live in the coroutine frame
// until the request ends, even if the button that started it is destroyed. The order is check,
// lock, send, then accept or unlock.
QCoro::Task<void> usersDialogRun(UsersDialogSend parts) {
  if (!parts.dialog || *parts.busy) co_return;
  if (parts.check) {
    if (const std::optional<QString> refused = parts.check()) {
      // Refused before the dialog is locked, so the inputs stay usable and there is nothing to
      // undo.
      usersDialogError(parts, *refused);
      co_return;
    }
  }
  usersDialogBusy(parts, true);
  usersDialogError(parts, QString());
  try {
    // The call to send sits inside the try as well, so a failure while the request is being
    // started ends in the same error line as one that comes back later.
    auto sending = parts.send();
    co_await std::move(sending);
    // Accepting is what makes the waiting action see QDialog::Accepted; it happens only after the
    // request has finished without throwing.
    if (parts.dialog) parts.dialog->accept();
  } catch (...) {
    // With the dialog gone there is nowhere to show the failure, and formatError below needs a
    // living widget.
    if (!parts.dialog) co_return;
    usersDialogBusy(parts, false);
    const QString text = admin::formatError(parts.dialog, std::current_exception());
    usersDialogError(parts, text);
  }
}

// The line starts hidden and is plain text, so markup characters in a failure message are shown as
// they are and not rendered.
QLabel* usersDialogErrorLine(QWidget* parent, const char* name) {
  auto* error = new QLabel(parent);
  error->setObjectName(QString::fromLatin1(name));
  error->setWordWrap(true);
  error->setTextFormat(Qt::PlainText);
  setRole(error, KivoRole::errorText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  error->hide();
  return error;
}

// A free coroutine with value parameters: the id and role are copied into its frame and stay valid
// across the await, whatever happens to the dialog or the lambda that called it. The repository is
// a local for the same reason, as it must outlive the request.
QCoro::Task<void> usersAssignRoleRequest(KivoHttpClient* http, std::int64_t id, QString role) {
  AdminRepository repository(admin::connectedHttp(http));
  auto assigning = repository.assignRoleToUser(id, role);
  co_await std::move(assigning);
}

// The amount is positive in both directions; the choice of call carries the sign. A deduction of
// 50 goes to adjustWallet with 50 and debit true, an increase of 50 to topupWallet.
QCoro::Task<void> usersWalletRequest(KivoHttpClient* http, QString id, bool debit, double amount, std::optional<QString> description) {
  AdminRepository repository(admin::connectedHttp(http));
  if (debit) {
    auto adjusting = repository.adjustWallet(id, amount, description);
    co_await std::move(adjusting);
  } else {
    auto topping = repository.topupWallet(id, amount, description);
    co_await std::move(topping);
  }
}

}  // namespace

AdminUsersScreen::AdminUsersScreen(AdminScreenDeps deps, QWidget* parent)
    : AdminPagedListScreen(std::move(deps),
                           {.key = QStringLiteral("users"),
                            .names = QStringLiteral("adminUsers"),
                            .title = {"Users management", "إدارة المستخدمين"},
                            .subtitle = {"Manage user accounts, roles and permissions.", "إدارة حسابات المستخدمين والأدوار والصلاحيات."},
                            .sectionTitle = {"Users", "المستخدمون"},
                            .views = {.tableFrom = kCardsBelow},
                            .searchOnEnter = false},
                           parent) {
  admin::PagedListRows<AdminUserRow> rows;
  // Captures nothing and keeps the repository in its own frame, so a page request does not depend
  // on the screen object. Of the query only the search text is used.
  rows.load = [](KivoHttpClient& http, admin::ListQuery query, int page) -> QCoro::Task<PagedResponse<std::vector<AdminUserRow>>> {
    AdminRepository repository(http);
    auto loading = repository.fetchUsers(page, query.search);
    co_return co_await std::move(loading);
  };
  rows.columns = admin::guarded(this, &AdminUsersScreen::columns);
  rows.row = admin::guarded(this, &AdminUsersScreen::tableCells);
  rows.card = admin::guarded(this, &AdminUsersScreen::userCard);
  rows.headerAction = admin::guarded(this, &AdminUsersScreen::createButton);
  setRows(admin::pagedListSections(std::move(rows)));
  QPointer<AdminUsersScreen> self(this);
  // A governorate list that did not come is asked for again when the look changes.
  onThemeChange(this, [self] {
    // m_started holds this back until firstShown has run, so an early look change does not start a
    // request before the screen is first shown. An already filled list is not fetched again.
    if (self && self->m_started && self->m_governorates.empty()) runDetached(self->loadGovernorates());
  });
}

// The provider itself may be unset; that counts as nobody signed in, which hides Create.
std::optional<AppUser> AdminUsersScreen::signedIn() const { return deps().currentUser ? deps().currentUser() : std::nullopt; }

QList<QWidget*> AdminUsersScreen::listHeader(QWidget* body) { return {searchBar(body)}; }

// Both requests run detached beside the list, which therefore does not wait for them; rows built
// before the role names arrive have add role and edit disabled until syncActions enables them.
void AdminUsersScreen::firstShown() {
  m_started = true;
  runDetached(loadRoles());
  runDetached(loadGovernorates());
}

void AdminUsersScreen::changeEvent(QEvent* event) {
  AdminPagedListScreen::changeEvent(event);
  // Only an empty list is asked for again, and only once the frame exists. If a request is already
  // running, loadGovernorates returns at once.
  if (event->type() == QEvent::LocaleChange && frame() && m_governorates.empty()) runDetached(loadGovernorates());
}

QCoro::Task<void> AdminUsersScreen::handleRefresh() {
  runDetached(loadRoles());
  // QCoro tasks start running when called, so the list reload is already under way here and the
  // governorate request runs beside it. Only the reload is awaited; the refresh ends without
  // waiting for roles or governorates.
  auto restarting = AdminPagedListScreen::handleRefresh();
  runDetached(loadGovernorates());
  co_await std::move(restarting);
}

// The latest call wins. Each call takes the next number, and a reply whose number is no longer
// current is dropped: if call 1 answers after call 2 has started, 1 differs from 2 and its names
// are ignored.
QCoro::Task<void> AdminUsersScreen::loadRoles() {
  QPointer<AdminUsersScreen> self(this);
  const quint64 number = ++m_rolesNumber;
  m_rolesFinished = false;
  // The old names are dropped at once, so during a reload Create is hidden and add role and edit
  // are disabled until the new answer is in.
  m_roleNames.clear();
  syncActions();
  QStringList names;
  try {
    RolesRepository repository(admin::connectedHttp(deps().http));
    auto loading = repository.fetchRoles();
    const std::vector<RoleModel> roles = co_await std::move(loading);
    for (const RoleModel& role : roles) names << role.name;
    // The user form expects sorted role names, and the role picker keeps this order. The
    // comparison is by character code, so capitals come before small letters.
    std::sort(names.begin(), names.end());
  } catch (...) {
    // A failure ends as finished with no names: Create then appears but stays disabled, as do add
    // role and edit, until a refresh succeeds.
    names.clear();
  }
  // The members are touched only through self from here on, since the screen may have been
  // destroyed during the await. The null test must come before the number is read.
  if (!self || number != self->m_rolesNumber) co_return;
  self->m_rolesFinished = true;
  self->m_roleNames = names;
  self->syncActions();
}

QCoro::Task<void> AdminUsersScreen::loadGovernorates() {
  QPointer<AdminUsersScreen> self(this);
  // One request at a time. The flag is cleared below on success and failure alike; were it left
  // set, later calls would all return here.
  if (m_governoratesLoading) co_return;
  m_governoratesLoading = true;
  std::vector<GovernorateItem> loaded;
  try {
    AdminRepository repository(admin::connectedHttp(deps().http));
    auto loading = repository.fetchGovernorates();
    loaded = co_await std::move(loading);
  } catch (...) {
    loaded.clear();  // the form then offers the general choice only
  }
  if (!self) co_return;
  self->m_governoratesLoading = false;
  // An empty or failed answer leaves an earlier list in place, so a refresh that fails does not
  // take the choices away from the form.
  if (!loaded.empty()) self->m_governorates = std::move(loaded);
}

// The eight headings must stay in the order of the cells built in tableCells. The governorate
// heading is Arabic in both languages.
QStringList AdminUsersScreen::columns() const {
  return {text("ID", "المعرف"),       text("Name", "الاسم"),   text("Email", "البريد الإلكتروني"),
          text("Phone", "الهاتف"),     text("Roles", "الأدوار"), QStringLiteral("المحافظة"),
          text("Created", "تاريخ الإنشاء"), text("Actions", "إجراءات")};
}

// The header button and every row's buttons follow the roles request and the signed-in user.
void AdminUsersScreen::syncActions() {
  const std::optional<AppUser> user = signedIn();
  if (m_create) {
    // Hidden without the permission or while the roles are loading; shown but disabled when the
    // request has ended with no names.
    m_create->setVisible(user && user->hasPermission(QStringLiteral("users.create")) && m_rolesFinished);
    m_create->setEnabled(!m_roleNames.isEmpty());
  }
  if (!section()) return;
  for (QPushButton* button : section()->findChildren<QPushButton*>()) {
    const QVariant rowId = button->property("userRowId");
    // Other buttons inside the section lack this property and are left alone.
    if (!rowId.isValid()) continue;
    AdminUserRow row;
    row.id = rowId.toLongLong();
    row.roles = button->property("userRowRoles").toStringList();
    const admin::UserRowActions actions = admin::userRowActions(user, row, !m_roleNames.isEmpty());
    const QString action = button->property("userAction").toString();
    // These words must match the ones given in rowActions. A topup button matches none of them and
    // keeps the state it was built with.
    if (action == QLatin1String("addRole")) button->setEnabled(actions.addRoleEnabled);
    if (action == QLatin1String("edit")) button->setEnabled(actions.editEnabled);
    if (action == QLatin1String("delete")) button->setEnabled(actions.deleteEnabled);
  }
}

QWidget* AdminUsersScreen::createButton(admin::SectionRefresh refresh) {
  auto* button = new QPushButton(text("Create user", "إنشاء مستخدم"));
  button->setObjectName(QStringLiteral("adminUsersCreate"));
  button->setAutoDefault(false);
  button->setIcon(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimary()));
  setRole(button, KivoRole::filledButton);
  QPointer<AdminUsersScreen> self(this);
  connect(button, &QPushButton::clicked, this, [self, refresh] {
    if (self) runDetached(self->createUser(refresh));
  });
  m_create = button;
  const std::optional<AppUser> user = signedIn();
  // The same two conditions as in syncActions, repeated because the button may be built after the
  // roles request has ended, when no further sync is due.
  button->setVisible(user && user->hasPermission(QStringLiteral("users.create")) && m_rolesFinished);
  button->setEnabled(!m_roleNames.isEmpty());
  return button;
}

// Used by both the table and the cards, so a row offers the same buttons in either view. The
// handlers copy the row, because the reference does not last until a click.
QList<QWidget*> AdminUsersScreen::rowActions(const AdminUserRow& row, admin::SectionRefresh refresh) {
  const admin::UserRowActions allowed = admin::userRowActions(signedIn(), row, !m_roleNames.isEmpty());
  const auto button = [&row](const char* name, const char* action, const QString& label, const char* icon, const KivoColor& ink) {
    auto* made = new QPushButton(label);
    made->setObjectName(QString::fromLatin1(name));
    made->setAutoDefault(false);
    // These three properties are how syncActions finds the button again and works out its state
    // without the row.
    made->setProperty("userRowId", qint64(row.id));
    made->setProperty("userRowRoles", row.roles);
    made->setProperty("userAction", QString::fromLatin1(action));
    setRole(made, KivoRole::outlinedButton, std::nullopt, KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12});
    made->setIcon(iconFor(QString::fromLatin1(icon), 16, ink));
    return made;
  };
  QList<QWidget*> actions;
  QPointer<AdminUsersScreen> self(this);
  // The topup handler takes no refresh: the list has no balance column that a wallet change would
  // make stale.
  if (allowed.topupShown) {
    QPushButton* topup = button("adminUsersTopup", "topup", text("Topup", "شحن"), "account_balance_wallet", KivoColor::primaryText());
    connect(topup, &QPushButton::clicked, this, [self, row] {
      if (self) runDetached(self->topupWallet(row));
    });
    actions << topup;
  }
  QPushButton* addRole = button("adminUsersAddRole", "addRole", text("Add role", "إضافة دور"), "person_add", KivoColor::primaryText());
  addRole->setEnabled(allowed.addRoleEnabled);
  connect(addRole, &QPushButton::clicked, this, [self, row, refresh] {
    if (self) runDetached(self->assignRole(row, refresh));
  });
  QPushButton* edit = button("adminUsersEdit", "edit", text("Edit", "تعديل"), "edit", KivoColor::primaryText());
  edit->setEnabled(allowed.editEnabled);
  connect(edit, &QPushButton::clicked, this, [self, row, refresh] {
    if (self) runDetached(self->editUser(row, refresh));
  });
  QPushButton* remove = button("adminUsersDelete", "delete", text("Delete", "حذف"), "delete", KivoColor::error());
  setLook(remove, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(),
                           .side = KivoColor::error().at(0.5), .shape = KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12}});
  remove->setEnabled(allowed.deleteEnabled);
  connect(remove, &QPushButton::clicked, this, [self, row, refresh] {
    if (self) runDetached(self->deleteUser(row, refresh));
  });
  actions << addRole << edit << remove;
  return actions;
}

QList<QWidget*> AdminUsersScreen::tableCells(const AdminUserRow& row, admin::SectionRefresh refresh) {
  QList<QWidget*> cells;
  cells << new admin::AdminTextCell(QString::number(row.id), 60, {.ltr = true});
  cells << new admin::AdminTextCell(row.name, 170, {.bold = true});
  cells << new admin::AdminTextCell(row.email, 210, {.ltr = true});
  const QString phone = row.phone.value_or(QString());
  // Only a value that looks like a phone number gets the copyable label; other text, and a missing
  // phone, goes into a plain left-to-right label of the same width so the column stays aligned.
  if (isLikelyPhoneValue(phone)) {
    auto* copyable = new CopyablePhoneText(phone);
    copyable->setFixedWidth(130);
    cells << copyable;
  } else {
    auto* plain = new QLabel(phone);
    plain->setTextFormat(Qt::PlainText);
    plain->setLayoutDirection(Qt::LeftToRight);
    plain->setFixedWidth(130);
    cells << plain;
  }
  cells << new admin::AdminTextCell(row.roles.join(QStringLiteral(", ")), 170, {.ltr = true});
  // The same test as in userGovernorateText, so green goes with the general text and blue with a
  // named governorate.
  const bool general = row.governorate.value_or(QString()).isEmpty();
  const KivoColor& tone = general ? usersGreen() : usersBlue();
  auto* pill = new admin::AdminBadge(admin::userGovernorateText(row, false), {.background = tone.at(0.12), .foreground = tone});
  pill->setObjectName(QStringLiteral("adminUsersGovernorate"));
  // Keeps the layout from squeezing the pill below the width its text asks for.
  pill->setMinimumWidth(pill->sizeHint().width());
  cells << pill;
  cells << new admin::AdminTextCell(row.createdAt, 170, {.ltr = true});
  cells << new admin::AdminActionBar(rowActions(row, std::move(refresh)), 380);
  return cells;
}

QWidget* AdminUsersScreen::userCard(QWidget* parent, const AdminUserRow& row, admin::SectionRefresh refresh) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  auto* name = new ClampedTextLabel(row.name, 1, content);
  name->setObjectName(QStringLiteral("adminUsersCardName"));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 15});
  titleRow->addWidget(name, 1);
  auto* id = new QLabel(latinRun(QStringLiteral("#") + QString::number(row.id)), content);
  setRole(id, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 12});
  titleRow->addWidget(id);
  column->addLayout(titleRow);
  column->addWidget(admin::adminCardField(content, text("Email", "البريد الإلكتروني"), row.email, true));
  column->addWidget(admin::adminCardField(content, text("Phone", "الهاتف"), row.phone.value_or(QString()), true));
  column->addWidget(admin::adminCardField(content, text("Roles", "الأدوار"), row.roles.join(QStringLiteral(", ")), true));
  QWidget* governorate = admin::adminCardField(content, QStringLiteral("المحافظة"), admin::userGovernorateText(row, true));
  governorate->setObjectName(QStringLiteral("adminUsersCardGovernorate"));
  column->addWidget(governorate);
  column->addWidget(admin::adminCardField(content, text("Created", "تاريخ الإنشاء"), row.createdAt, true));
  auto* actions = new QWidget(content);
  auto* flow = new KivoFlowLayout(actions, 8);
  // A flow layout lets the three or four buttons wrap onto another line on a narrow card.
  for (QWidget* action : rowActions(row, std::move(refresh))) flow->addWidget(action);
  column->addWidget(actions);
  auto* card = new admin::AdminItemCard(content, std::nullopt, parent);
  card->setObjectName(QStringLiteral("adminUsersCard"));
  return card;
}

// ---- Row actions -------------------------------------------------------------------------------

QCoro::Task<void> AdminUsersScreen::createUser(admin::SectionRefresh refresh) {
  QPointer<AdminUsersScreen> self(this);
  KivoHttpClient* http = deps().http;
  admin::UserFormSetup setup;
  // The form works on copies of both lists, so a refresh while it is open does not change its
  // choices.
  setup.governorates = m_governorates;
  setup.creating = true;
  setup.roleNames = m_roleNames;
  setup.title = text("Create user", "إنشاء مستخدم");
  // Captures the client and not the screen, so a save in progress does not depend on the screen
  // still existing. The captures live in the stored function object, not in the coroutine frame.
  setup.submit = [http](admin::UserFormValues values) -> QCoro::Task<void> {
    AdminRepository repository(admin::connectedHttp(http));
    auto creating = repository.createUser(admin::userCreateInput(values));
    co_await std::move(creating);
  };
  auto showing = admin::showUserFormDialog(this, std::move(setup));
  const bool saved = co_await std::move(showing);
  if (!saved || !self) co_return;
  admin::showAdminSnack(self, self->text("User created.", "تم إنشاء المستخدم."), self->deps());
  if (refresh) refresh();
}

QCoro::Task<void> AdminUsersScreen::editUser(AdminUserRow row, admin::SectionRefresh refresh) {
  QPointer<AdminUsersScreen> self(this);
  KivoHttpClient* http = deps().http;
  // Taken out on its own, so the submit function carries just the number and not the whole row.
  const std::int64_t id = row.id;
  admin::UserFormSetup setup;
  setup.governorates = m_governorates;
  setup.creating = false;
  setup.roleNames = m_roleNames;
  setup.title = text("Edit user", "تعديل مستخدم");
  setup.row = row;
  setup.submit = [http, id](admin::UserFormValues values) -> QCoro::Task<void> {
    AdminRepository repository(admin::connectedHttp(http));
    auto updating = repository.updateUser(admin::userUpdateInput(id, values));
    co_await std::move(updating);
  };
  auto showing = admin::showUserFormDialog(this, std::move(setup));
  const bool saved = co_await std::move(showing);
  if (saved && self && refresh) refresh();
}

QCoro::Task<void> AdminUsersScreen::deleteUser(AdminUserRow row, admin::SectionRefresh refresh) {
  QPointer<AdminUsersScreen> self(this);
  const QString quoted = QLatin1Char('"') + row.name + QLatin1Char('"');
  const QString message = pickText(this, QStringLiteral("Delete user ") + quoted + QLatin1Char('?'),
                                   QStringLiteral("حذف المستخدم ") + quoted + QStringLiteral("؟"));
  auto asking = admin::confirm(this, text("Delete user", "حذف مستخدم"), message, text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !self) co_return;
  // Copied before the request, so the failure branch has what the message needs without asking the
  // screen again.
  const AdminScreenDeps deps = self->deps();
  try {
    AdminRepository repository(admin::connectedHttp(deps.http));
    auto deleting = repository.deleteUser(row.id);
    co_await std::move(deleting);
    if (self && refresh) refresh();
  } catch (...) {
    // The row is left in the list on failure, since the refresh is reached only after the deletion
    // has returned.
    if (self) admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps);
  }
}

QCoro::Task<void> AdminUsersScreen::assignRole(AdminUserRow row, admin::SectionRefresh refresh) {
  QPointer<AdminUsersScreen> self(this);
  const QStringList choices = admin::rolesToAdd(m_roleNames, row.roles);
  // Reached when the user already holds every known role, or when the names were cleared by a
  // reload.
  if (choices.isEmpty()) {
    admin::showAdminSnack(this, text("No roles to add.", "لا توجد أدوار لإضافتها."), deps());
    co_return;
  }
  const bool arabic = prefersArabic(this);
  KivoDialogOptions options;
  options.maxWidth = 520;
  options.minWidth = 340;
  auto* dialog = new KivoDialog(this, options);
  dialog->setObjectName(QStringLiteral("adminUsersRoleDialog"));
  dialog->setTitle(text("Add role - ", "إضافة دور - ") + row.name);
  auto* label = new QLabel(text("Role", "الدور"), dialog);
  setRole(label, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  dialog->body()->addWidget(label);
  auto* choice = new QComboBox(dialog);
  choice->setObjectName(QStringLiteral("adminUsersRoleChoice"));
  choice->setAccessibleName(label->text());
  choice->addItems(choices);
  choice->setCurrentIndex(0);
  label->setBuddy(choice);
  dialog->body()->addWidget(choice);
  QLabel* error = usersDialogErrorLine(dialog, "adminUsersRoleError");
  dialog->body()->addWidget(error);
  QPushButton* cancel = dialog->addButton(arabic ? QStringLiteral("إلغاء") : QStringLiteral("Cancel"), KivoDialog::Reject,
                                          QStringLiteral("adminUsersRoleCancel"));
  const QString saveText = text("Save", "حفظ");
  // A neutral button, because the press only starts the request; usersDialogRun accepts the dialog
  // once the role has been assigned.
  QPushButton* save = dialog->addButton(saveText, KivoDialog::Neutral, QStringLiteral("adminUsersRoleSave"));
  setRole(save, KivoRole::filledButton);
  UsersDialogSend parts;
  parts.dialog = dialog;
  parts.inputs = {choice};
  parts.cancel = cancel;
  parts.save = save;
  parts.saveText = saveText;
  parts.error = error;
  parts.busy = std::make_shared<bool>(false);
  KivoHttpClient* http = deps().http;
  const std::int64_t id = row.id;
  QPointer<QComboBox> picked(choice);
  // A plain lambda that reads the picked role at once and passes it by value to the coroutine, so
  // nothing in the request refers back to the combo box.
  parts.send = [http, id, picked]() { return usersAssignRoleRequest(http, id, picked ? picked->currentText() : QString()); };
  connect(save, &QPushButton::clicked, dialog, [parts] { runDetached(usersDialogRun(parts)); });
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  if (!self) co_return;
  if (result == QDialog::Accepted) admin::showAdminSnack(self, self->text("Role added.", "تمت إضافة الدور."), self->deps());
  // The list follows whatever happened: a failed save may still have changed the account.
  if (refresh) refresh();
}

QCoro::Task<void> AdminUsersScreen::topupWallet(AdminUserRow row) {
  QPointer<AdminUsersScreen> self(this);
  const bool arabic = prefersArabic(this);
  KivoDialogOptions options;
  options.maxWidth = 520;
  options.minWidth = 340;
  auto* dialog = new KivoDialog(this, options);
  dialog->setObjectName(QStringLiteral("adminUsersWalletDialog"));
  dialog->setTitle(text("Wallet topup - ", "شحن المحفظة - ") + row.name);
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* kindLabel = new QLabel(QStringLiteral("نوع التعديل"), form);
  setRole(kindLabel, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  // Arabic in every language, yet at the start of the form like the other labels.
  kindLabel->setAlignment(readingStart(this));
  column->addWidget(kindLabel);
  auto* kind = new QComboBox(form);
  kind->setObjectName(QStringLiteral("adminUsersWalletKind"));
  kind->setAccessibleName(kindLabel->text());
  kind->addItem(QStringLiteral("زيادة (+)"), QStringLiteral("credit"));
  // The item data, not the Arabic caption, is what the send step compares, so captions can change
  // freely while "debit" must stay the same in both places.
  kind->addItem(QStringLiteral("خصم (-)"), QStringLiteral("debit"));
  kind->setCurrentIndex(0);
  kindLabel->setBuddy(kind);
  column->addWidget(kind);
  admin::AdminFormFieldSpec amountSpec;
  amountSpec.objectName = QStringLiteral("adminUsersWalletAmount");
  amountSpec.label = text("Amount", "المبلغ");
  amountSpec.keyboard = Qt::ImhFormattedNumbersOnly;
  const admin::AdminFormField amount = admin::adminFormField(form, amountSpec);
  amount.edit->setLayoutDirection(Qt::LeftToRight);
  column->addWidget(amount.row);
  admin::AdminFormFieldSpec noteSpec;
  noteSpec.objectName = QStringLiteral("adminUsersWalletDescription");
  noteSpec.label = text("Description (optional)", "الوصف (اختياري)");
  noteSpec.keyboard = Qt::ImhNone;
  const admin::AdminFormField note = admin::adminFormField(form, noteSpec);
  column->addWidget(note.row);
  QLabel* error = usersDialogErrorLine(form, "adminUsersWalletError");
  column->addWidget(error);
  // The form gets the dialog's minimum width of 340 less the padding on both sides.
  admin::adminDialogFormScroll(dialog, form, options.minWidth - 2 * options.padding);
  QPushButton* cancel = dialog->addButton(arabic ? QStringLiteral("إلغاء") : QStringLiteral("Cancel"), KivoDialog::Reject,
                                          QStringLiteral("adminUsersWalletCancel"));
  const QString saveText = text("Submit", "إرسال");
  QPushButton* save = dialog->addButton(saveText, KivoDialog::Neutral, QStringLiteral("adminUsersWalletSubmit"));
  setRole(save, KivoRole::filledButton);
  UsersDialogSend parts;
  parts.dialog = dialog;
  parts.inputs = {kind, amount.edit, note.edit};
  parts.cancel = cancel;
  parts.save = save;
  parts.saveText = saveText;
  parts.error = error;
  parts.busy = std::make_shared<bool>(false);
  QPointer<QLineEdit> amountEdit(amount.edit);
  QPointer<QLineEdit> noteEdit(note.edit);
  QPointer<QComboBox> kindBox(kind);
  const QString invalid = text("Enter a valid amount.", "أدخل مبلغاً صحيحاً.");
  parts.check = [amountEdit, invalid]() -> std::optional<QString> {
    const std::optional<double> value = amountEdit ? json::parseDecimalNumber(amountEdit->text().trimmed()) : std::nullopt;
    // Written as not greater than zero, so it refuses a NaN as well as zero and negative amounts.
    // Typing -5 is refused; a deduction is made by choosing the other kind and typing 5.
    if (!value || !(*value > 0)) return invalid;
    return std::nullopt;
  };
  KivoHttpClient* http = deps().http;
  const QString id = QString::number(row.id);
  // Reads the fields again after check has passed and the dialog is locked, so the amount cannot
  // have been edited in between. The fallback to 0 is only for a field that no longer exists or no
  // longer parses. A blank description is sent as none, not as an empty text.
  parts.send = [http, id, amountEdit, noteEdit, kindBox]() {
    const double value = amountEdit ? json::parseDecimalNumber(amountEdit->text().trimmed()).value_or(0) : 0;
    const QString typed = noteEdit ? noteEdit->text().trimmed() : QString();
    const std::optional<QString> description = typed.isEmpty() ? std::nullopt : std::optional<QString>(typed);
    const bool debit = kindBox && kindBox->currentData().toString() == QLatin1String("debit");
    return usersWalletRequest(http, id, debit, value, description);
  };
  connect(save, &QPushButton::clicked, dialog, [parts] { runDetached(usersDialogRun(parts)); });
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  if (result == QDialog::Accepted && self) {
    admin::showAdminSnack(self, self->text("Wallet topped up.", "تم شحن المحفظة."), self->deps());
  }
}

}  // namespace kivo
