/*
 * Shows the staff roles as cards and runs the dialogs that create, rename and delete them or
 * choose their permissions. The first show builds the page frame and starts refresh(), which loads
 * both lists, stores them with a load state and has renderContent() rebuild the column from the
 * members. A button press starts a detached coroutine that asks in a dialog, sends the request
 * through a RolesRepository and, on success, starts another refresh(), so cards are replaced and
 * not patched in place. These coroutines hold a QPointer to the screen and test it after waiting,
 * because the widget may be gone by then.
 */
#include "features/dashboard/presentation/screens/admin/people/admin_roles_screen.h"

#include "core/errors/state_error.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/common/roles_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <set>

namespace kivo {

namespace admin {

// Stops at the first rule that fails, so "A" is told about its length and not about its capital. "
// ab " passes because the spaces are trimmed first, while "admin2" and "super-admin" fail the
// pattern. A caller that keeps the name must trim it too, as promptRoleName() does.
std::optional<QString> roleNameError(bool arabic, const QString& text) {
  const QString name = text.trimmed();
  if (name.isEmpty()) return arabic ? QStringLiteral("مطلوب.") : QStringLiteral("Required.");
  if (name.size() < 2) return arabic ? QStringLiteral("يجب ألا يقل عن 2 حرفاً.") : QStringLiteral("Must be at least 2 characters.");
  if (name.size() > 255) return arabic ? QStringLiteral("يجب ألا يزيد عن 255 حرفاً.") : QStringLiteral("Must be at most 255 characters.");
  // Static, so the pattern is compiled once. "$" would also match before a final line break, but
  // the trimmed name cannot end in one.
  static const QRegularExpression pattern(QStringLiteral("^[a-z_]+$"));
  if (!pattern.match(name).hasMatch()) {
    return arabic ? QStringLiteral("استخدم أحرفاً صغيرة وشرطة سفلية فقط.") : QStringLiteral("Use lowercase letters and underscores only.");
  }
  return std::nullopt;
}

// Eight permissions give seven chips: six names and "+2 more". Exactly six give six names and no
// extra chip, and a role with none gives an empty list.
QStringList rolePermissionChips(bool arabic, const RoleModel& role) {
  QStringList chips;
  // The type is spelled out because the literal 6 is an int and size() is not, so std::min could
  // not deduce one type for both.
  const std::size_t shown = std::min<std::size_t>(6, role.permissions.size());
  for (std::size_t i = 0; i < shown; ++i) chips << role.permissions[i].name;
  if (role.permissions.size() > 6) {
    chips << QStringLiteral("+") + QString::number(role.permissions.size() - 6) +
                 (arabic ? QStringLiteral(" المزيد") : QStringLiteral(" more"));
  }
  return chips;
}

// The bounds belong to the wider shape: 1100 gives three columns, 1099 and 820 give two, 819 gives
// one. A ratio of 0 makes AdminRolesGrid ask the card for its height instead of dividing by the
// ratio.
RoleGridShape roleGridShapeFor(int width) {
  if (width >= 1100) return {3, 1.55};
  if (width >= 820) return {2, 1.4};
  return {1, 0};
}

// Title and initial text are taken by value so that they live in the coroutine frame while the
// dialog is open. The dialog itself yields just a result code, so the name travels through a
// shared string that the save handler fills.
QCoro::Task<std::optional<QString>> promptRoleName(QWidget* context, QString title, QString initial) {
  QPointer<QWidget> guard(context);
  if (!guard) co_return std::nullopt;
  const bool arabic = prefersArabic(guard);
  KivoDialogOptions options;
  options.dismissible = false;
  options.maxWidth = 480;
  options.minWidth = 340;
  auto* dialog = new KivoDialog(guard, options);
  dialog->setObjectName(QStringLiteral("adminRoleNameDialog"));
  dialog->setTitle(title);
  AdminFormFieldSpec spec;
  spec.objectName = QStringLiteral("adminRoleName");
  spec.label = arabic ? QStringLiteral("اسم الدور") : QStringLiteral("Role name");
  spec.hint = arabic ? QStringLiteral("مثال: super_admin") : QStringLiteral("example: super_admin");
  spec.text = initial;
  spec.keyboard = Qt::ImhNoAutoUppercase | Qt::ImhLatinOnly;
  const AdminFormField field = adminFormField(dialog, spec);
  // Valid names are Latin letters and underscores, so the field reads left to right in the Arabic
  // interface too.
  field.edit->setLayoutDirection(Qt::LeftToRight);
  dialog->body()->addWidget(field.row);
  dialog->addButton(arabic ? QStringLiteral("إلغاء") : QStringLiteral("Cancel"), KivoDialog::Reject, QStringLiteral("adminRoleNameCancel"));
  QPushButton* save = dialog->addButton(arabic ? QStringLiteral("حفظ") : QStringLiteral("Save"), KivoDialog::Neutral,
                                        QStringLiteral("adminRoleNameSave"));
  setRole(save, KivoRole::filledButton);
  // Written by the save handler and read after the wait; shared ownership keeps it valid for both,
  // whatever happens to the dialog.
  auto chosen = std::make_shared<QString>();
  // Checks the text and closes the dialog only for a name that passes. A good name sends an empty
  // error text to the field, which replaces the message of an earlier try.
  const auto trySave = [dialog, field, arabic, chosen] {
    const std::optional<QString> error = roleNameError(arabic, field.edit->text());
    setAdminFormFieldError(field, error.value_or(QString()));
    if (error) return;
    *chosen = field.edit->text().trimmed();
    dialog->accept();
  };
  QObject::connect(save, &QPushButton::clicked, dialog, trySave);
  // Enter takes the same path as Save, so it cannot skip the check.
  QObject::connect(field.edit, &QLineEdit::returnPressed, dialog, trySave);
  field.edit->setFocus();
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  // If the dialog was accepted without the save handler having stored a name, the string is still
  // empty and the result is the same as for Cancel.
  if (result != QDialog::Accepted || chosen->trimmed().isEmpty()) co_return std::nullopt;
  co_return chosen->trimmed();
}

}  // namespace admin

namespace {

// Turns a null client into an exception, so that callers handle it like a failed request. Call it
// inside a try block or inside a coroutine whose task is awaited in one, as the code below does.
KivoHttpClient& rolesHttp(KivoHttpClient* http) {
  if (!http) throw StateError(QStringLiteral("No connection to the service"));
  return *http;
}

// The role cards in the grid of roleGridShapeFor its own width, 12 px apart; a bounded card is
// width / ratio high, a card of the single column as high as it asks.
class AdminRolesGrid : public QWidget {
public:
  // Becomes the parent of the cards, so they are deleted with the grid. The grid has no layout of
  // its own: arrange() sets the geometry, and the size policy tells the surrounding layout that
  // the height follows from the width.
  explicit AdminRolesGrid(QList<QWidget*> cards, QWidget* parent = nullptr) : QWidget(parent), m_cards(std::move(cards)) {
    setObjectName(QStringLiteral("adminRolesGrid"));
    for (QWidget* card : m_cards) card->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  admin::RoleGridShape shape() const { return admin::roleGridShapeFor(width()); }
  bool hasHeightForWidth() const override { return true; }
  // Measures without moving a card. The chips' height cap is still set for the measured width,
  // because the cards' own height depends on it.
  int heightForWidth(int width) const override { return arrange(width, false); }
  // Measures for at least 400 px, so a grid that has no real width yet does not report the height
  // of a very thin column.
  QSize sizeHint() const override { return QSize(400, heightForWidth(std::max(400, width()))); }

protected:
  // Places the cards for the new width; without this call they would keep their old geometry, as
  // no layout does it.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    arrange(event->size().width(), true);
  }

private:
  // Does both the measuring and the placing, so the height promised to the layout and the one used
  // cannot drift apart. Width 1160 gives three columns of (1160 - 24) / 3 = 378 px, each card
  // int(378 / 1.55) = 243 px high; four cards fill two rows and return 243 + 12 + 243 = 498.
  int arrange(int width, bool place) const {
    const admin::RoleGridShape shape = admin::roleGridShapeFor(width);
    const int gap = 12;
    // The gaps between columns come off first and the division rounds down. The lower bound of 1
    // keeps the width positive when the grid has no width yet.
    const int cardWidth = std::max(1, (width - (shape.columns - 1) * gap) / shape.columns);
    int y = 0;
    int rowHeight = 0;
    for (int index = 0; index < m_cards.size(); ++index) {
      QWidget* card = m_cards[index];
      const int column = index % shape.columns;
      // A new row starts below the tallest card of the row before it. The first card is excluded,
      // so no gap stands above the first row.
      if (column == 0 && index > 0) {
        y += rowHeight + gap;
        rowHeight = 0;
      }
      // Must come before the height is asked for, since it changes the answer. A bounded card
      // already limits its chips, so the cap is lifted there; in the single column 140 px keeps a
      // card from growing with its chips.
      if (auto* chips = card->findChild<QScrollArea*>(QStringLiteral("adminRoleChips"))) {
        chips->setMaximumHeight(shape.ratio > 0 ? QWIDGETSIZE_MAX : 140);
      }
      // heightForWidth() gives -1 for a widget whose height does not depend on its width; the size
      // hint stands in for it then.
      const int height = shape.ratio > 0 ? int(cardWidth / shape.ratio) : card->heightForWidth(cardWidth) > 0
                                                                              ? card->heightForWidth(cardWidth)
                                                                              : card->sizeHint().height();
      rowHeight = std::max(rowHeight, height);
      if (place) {
        // Right to left, the columns are counted from the right edge. At width 1160 with 378 px
        // cards, x is 782, 392 and 2, so the pixels lost in the division end up on the left.
        const int x = layoutDirection() == Qt::RightToLeft ? width - (column + 1) * cardWidth - column * gap : column * (cardWidth + gap);
        card->setGeometry(x, y, cardWidth, height);
      }
    }
    return m_cards.isEmpty() ? 0 : y + rowHeight;
  }
  // Plain pointers to child widgets. The list is set once; a changed role list gets a new grid
  // from renderContent().
  QList<QWidget*> m_cards;
};

}  // namespace

// Sets up just an empty outer layout. The frame and the requests wait for the first show, so a
// screen that is never shown loads nothing.
AdminRolesScreen::AdminRolesScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminRolesScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
}

// Picks the language at the moment of the call. The result is a fixed string, which is why
// changeEvent() rebuilds the frame when the language changes.
QString AdminRolesScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Null until the first show has built the frame.
DashboardPage* AdminRolesScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

// False when no user callback is set or it returns no user. The answer is read during rendering,
// so a change in the user's permissions shows on the buttons with the next renderContent().
bool AdminRolesScreen::allowed(const char* permission) const {
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  return user && user->hasPermission(QString::fromLatin1(permission));
}

void AdminRolesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again whenever the page is revisited; the flag keeps the frame and its loaded
  // lists, and later loads come from the refresh actions.
  if (m_started) return;
  m_started = true;
  // Has to precede refresh(), whose first renderContent() would return without showing the loading
  // state while m_content is null.
  buildFrame();
  // The lists are asked for whoever looks; the service decides what they may see.
  runDetached(refresh());
}

void AdminRolesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Rebuilds only if the change switches between Arabic and another language. Before the first
  // show m_frame is null and there is nothing to rebuild.
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) buildFrame();
}

// Points m_content at the layout of a new body, puts that body in the frame and fills it from the
// members. No request is made, so a language change keeps the lists and the load state.
void AdminRolesScreen::buildFrame() {
  m_frameArabic = prefersArabic(this);
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("adminRolesBody"));
  m_content = new QVBoxLayout(body);
  m_content->setContentsMargins(0, 0, 0, 0);
  m_content->setSpacing(12);
  DashboardPage::Options options;
  options.title = text("Roles & permissions", "الأدوار والصلاحيات");
  options.subtitle = text("Manage roles and permissions (Spatie).", "إدارة الأدوار والصلاحيات.");
  options.maxWidth = 1160;
  options.scrollable = true;
  QPointer<AdminRolesScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    // The capture lives in the closure and not in the coroutine frame, so self is read before the
    // wait and not after it.
    if (!self) co_return;
    auto refreshing = self->refresh();
    co_await std::move(refreshing);
  };
  replaceDashboardPageFrame(this, m_frame, body, std::move(options));
  renderContent();
}

// Several loads may overlap, for example when two cards' refresh buttons are pressed. Each takes a
// number, and one that ends after a newer load has begun drops its result: if load 2 starts while
// 1 is running, 1 finds m_loadNumber at 2 and leaves the page alone.
QCoro::Task<void> AdminRolesScreen::refresh() {
  QPointer<AdminRolesScreen> self(this);
  const quint64 number = ++m_loadNumber;
  m_state = LoadState::loading;
  renderContent();
  KivoHttpClient* http = m_deps.http;
  std::optional<std::vector<RoleModel>> roles;
  std::optional<std::vector<PermissionModel>> permissions;
  std::exception_ptr failure;
  // Both requests run at once; the load fails with the first failure once both ended.
  const auto fetchRoles = [](KivoHttpClient* client) -> QCoro::Task<std::vector<RoleModel>> {
    // The repository sits in this coroutine's frame and so lasts until the reply is in. A null
    // client throws in here too, which makes the exception come out at the co_await below and not
    // at the call.
    RolesRepository repository(rolesHttp(client));
    co_return co_await repository.fetchRoles();
  };
  const auto fetchPermissions = [](KivoHttpClient* client) -> QCoro::Task<std::vector<PermissionModel>> {
    RolesRepository repository(rolesHttp(client));
    co_return co_await repository.fetchPermissions();
  };
  // A QCoro task starts running when it is called, so both requests are under way before the first
  // wait. Awaiting them one after the other costs no extra time.
  auto rolesLoad = fetchRoles(http);
  auto permissionsLoad = fetchPermissions(http);
  try {
    roles = co_await std::move(rolesLoad);
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    permissions = co_await std::move(permissionsLoad);
  } catch (...) {
    // A failure of the roles wins over one of the permissions, whichever came earlier. Below it
    // matters only that there was one, as the page shows a fixed text.
    if (!failure) failure = std::current_exception();
  }
  // The pointer is tested first because the load number is a member of the screen.
  if (!self || number != self->m_loadNumber) co_return;
  // The two lists are replaced together or not at all. After a failure roles() and permissions()
  // still give the lists of the last good load, though the page shows the failed state.
  if (failure || !roles || !permissions) {
    self->m_state = LoadState::failed;
  } else {
    self->m_roles = std::move(*roles);
    self->m_permissions = std::move(*permissions);
    self->m_state = LoadState::loaded;
  }
  self->renderContent();
}

// Throws away the widgets in the column and builds them anew, so a pointer to a card or button
// must not be kept across a call. The permission is tested before the load state, so a user
// without "roles.view" never sees the loading text or the cards.
void AdminRolesScreen::renderContent() {
  if (!m_content) return;
  clearDashboardColumn(m_content);
  QWidget* shown = nullptr;
  // Makes a state widget without a parent; adding it to a layout below gives it one.
  const auto empty = [this](const char* title, const char* arabicTitle, const char* message, const char* arabicMessage,
                            const char* icon) {
    DashboardEmptyState::Options options;
    options.title = text(title, arabicTitle);
    options.message = text(message, arabicMessage);
    options.icon = QString::fromLatin1(icon);
    auto* state = new DashboardEmptyState(options);
    state->setObjectName(QStringLiteral("adminRolesState"));
    return state;
  };
  if (!allowed("roles.view")) {
    shown = empty("Not allowed", "غير مسموح", "Could not load roles.", "تعذر تحميل الأدوار.", "lock");
  } else if (m_state == LoadState::loading) {
    shown = empty("Loading", "جارٍ التحميل", "Fetching roles…", "جارٍ تحميل الأدوار…", "hourglass_empty");
  } else if (m_state == LoadState::failed) {
    shown = empty("Failed", "فشل", "Could not load roles.", "تعذر تحميل الأدوار.", "error_outline");
  } else {
    shown = new QWidget;
    auto* column = new QVBoxLayout(shown);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* createRow = new QHBoxLayout;
    createRow->addStretch(1);
    auto* create = new QPushButton(text("Create role", "إنشاء دور"), shown);
    create->setObjectName(QStringLiteral("adminRolesCreate"));
    create->setAutoDefault(false);
    create->setIcon(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimary()));
    setRole(create, KivoRole::filledButton);
    // A missing permission greys the button out and does not hide it, as on the cards.
    create->setEnabled(allowed("roles.create"));
    QPointer<AdminRolesScreen> self(this);
    // Detached because the coroutine outlasts the press: the refresh it ends with replaces this
    // very button.
    connect(create, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->createRole());
    });
    createRow->addWidget(create);
    column->addLayout(createRow);
    if (m_roles.empty()) {
      column->addWidget(empty("No roles", "لا توجد أدوار", "No roles found.", "لم يتم العثور على أدوار.", "badge"));
    } else {
      QList<QWidget*> cards;
      for (const RoleModel& role : m_roles) cards << roleCard(role);
      column->addWidget(new AdminRolesGrid(cards, shown));
    }
  }
  m_content->addWidget(shown);
  // A widget made after its parent became visible starts hidden, so it is shown here, before
  // contentChanged() goes out.
  shown->show();
  emit contentChanged();
}

// Builds one card without a parent; AdminRolesGrid adopts it. The handlers copy the role, because
// the next refresh replaces m_roles and a reference into it would dangle while a dialog is open.
QWidget* AdminRolesScreen::roleCard(const RoleModel& role) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 14, 16, 14), .borderRadius = 18});
  card->setObjectName(QStringLiteral("adminRoleCard"));
  // The cards share one object name, so the id on the widget tells them apart.
  card->setProperty("roleId", qint64(role.id));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* titleRow = new QHBoxLayout;
  auto* name = new QLabel(role.name, card);
  name->setObjectName(QStringLiteral("adminRoleName"));
  // A label guesses its format by default and would render a name that looks like markup.
  name->setTextFormat(Qt::PlainText);
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
  titleRow->addWidget(name, 1);
  auto* reload = new QToolButton(card);
  reload->setObjectName(QStringLiteral("adminRoleRefresh"));
  reload->setIcon(iconFor(QStringLiteral("refresh"), 20, KivoColor::primaryText()));
  reload->setToolTip(text("Refresh", "تحديث"));
  reload->setAccessibleName(reload->toolTip());
  QPointer<AdminRolesScreen> self(this);
  // Reloads the whole page, not just this role.
  connect(reload, &QToolButton::clicked, this, [self] {
    if (self) runDetached(self->refresh());
  });
  titleRow->addWidget(reload);
  column->addLayout(titleRow);
  // Counts the whole list, while the chips below stop at six names.
  auto* count = new QLabel(text("Permissions (", "الصلاحيات (") + QString::number(role.permissions.size()) + QLatin1Char(')'), card);
  count->setObjectName(QStringLiteral("adminRolePermissionCount"));
  setRole(count, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 12});
  column->addWidget(count);
  auto* chipsHost = new QWidget;
  auto* flow = new KivoFlowLayout(chipsHost, 6);
  for (const QString& chip : admin::rolePermissionChips(prefersArabic(this), role)) {
    auto* label = new QLabel(chip, chipsHost);
    label->setObjectName(QStringLiteral("adminRoleChip"));
    label->setTextFormat(Qt::PlainText);
    setRole(label, KivoRole::pill, std::nullopt, KivoShape{.pixelSize = 11});
    flow->addWidget(label);
  }
  auto* chips = new QScrollArea(card);
  // AdminRolesGrid looks the area up by this name to set its height cap; under another name the
  // cap set here would stay in wide grids too.
  chips->setObjectName(QStringLiteral("adminRoleChips"));
  chips->setFrameShape(QFrame::NoFrame);
  chips->setWidgetResizable(true);
  chips->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chips->setWidget(chipsHost);
  chips->setMaximumHeight(140);
  column->addWidget(chips, 1);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  const auto button = [card](const char* objectName, const QString& label, const char* icon, const KivoColor& ink) {
    auto* made = new QPushButton(label, card);
    made->setObjectName(QString::fromLatin1(objectName));
    made->setAutoDefault(false);
    made->setIcon(iconFor(QString::fromLatin1(icon), 16, ink));
    setRole(made, KivoRole::outlinedButton, std::nullopt, KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12});
    return made;
  };
  QPushButton* edit = button("adminRoleEdit", text("Edit", "تعديل"), "edit", KivoColor::primaryText());
  edit->setEnabled(allowed("roles.edit"));
  QPushButton* permissions = button("adminRolePermissions", text("Permissions", "الصلاحيات"), "key", KivoColor::primaryText());
  permissions->setEnabled(allowed("permissions.assign"));
  QPushButton* remove = button("adminRoleDelete", text("Delete", "حذف"), "delete", KivoColor::error());
  // Replaces the look the helper gave the button. Padding and text size are repeated from there,
  // so a change to one has to be made in both places to keep the three buttons alike.
  setLook(remove, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(),
                           .side = KivoColor::error().at(0.5), .shape = KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12}});
  remove->setEnabled(allowed("roles.delete"));
  connect(edit, &QPushButton::clicked, this, [self, role] {
    if (self) runDetached(self->renameRole(role));
  });
  connect(permissions, &QPushButton::clicked, this, [self, role] {
    if (self) runDetached(self->changePermissions(role));
  });
  connect(remove, &QPushButton::clicked, this, [self, role] {
    if (self) runDetached(self->deleteRole(role));
  });
  buttons->addWidget(edit);
  buttons->addWidget(permissions);
  buttons->addWidget(remove);
  buttons->addStretch(1);
  column->addLayout(buttons);
  return card;
}

// Takes the exception as a pointer, so that handlers can pass on std::current_exception() without
// knowing its type.
void AdminRolesScreen::toastError(std::exception_ptr error) { admin::showAdminSnack(this, admin::formatError(this, error), m_deps); }

QCoro::Task<void> AdminRolesScreen::createRole() {
  QPointer<AdminRolesScreen> self(this);
  auto asking = admin::promptRoleName(this, text("Create role", "إنشاء دور"));
  const std::optional<QString> name = co_await std::move(asking);
  // Nothing is sent after Cancel, nor when the screen went away while the dialog was open.
  if (!name || !self) co_return;
  try {
    // Inside the try block, so that a null client ends in the same snack as a refused request.
    RolesRepository repository(rolesHttp(self->m_deps.http));
    auto creating = repository.createRole(*name);
    co_await std::move(creating);
    // The new load is not awaited: refresh() shows its own failure on the page, and this coroutine
    // has nothing left to do.
    if (self) runDetached(self->refresh());
  } catch (...) {
    if (self) self->toastError(std::current_exception());
  }
}

// Works on its own copy of the role, since the card and m_roles may be replaced while the dialog
// is open.
QCoro::Task<void> AdminRolesScreen::renameRole(RoleModel role) {
  QPointer<AdminRolesScreen> self(this);
  auto asking = admin::promptRoleName(this, text("Edit role", "تعديل دور"), role.name);
  const std::optional<QString> name = co_await std::move(asking);
  // An unchanged name sends nothing. The dialog returns it trimmed, so "editor" with added spaces
  // counts as unchanged.
  if (!name || *name == role.name || !self) co_return;
  try {
    RolesRepository repository(rolesHttp(self->m_deps.http));
    auto renaming = repository.updateRole(role.id, *name);
    co_await std::move(renaming);
    if (self) runDetached(self->refresh());
  } catch (...) {
    if (self) self->toastError(std::current_exception());
  }
}

QCoro::Task<void> AdminRolesScreen::deleteRole(RoleModel role) {
  QPointer<AdminRolesScreen> self(this);
  const QString quoted = QLatin1Char('"') + role.name + QLatin1Char('"');
  // Uses pickText() directly because text() takes plain C strings and the role's name has to be
  // joined in.
  const QString message = pickText(this, QStringLiteral("Delete role ") + quoted + QLatin1Char('?'),
                                   QStringLiteral("حذف الدور ") + quoted + QStringLiteral("؟"));
  auto asking = admin::confirm(this, text("Delete role", "حذف دور"), message, text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !self) co_return;
  try {
    RolesRepository repository(rolesHttp(self->m_deps.http));
    auto deleting = repository.deleteRole(role.id);
    co_await std::move(deleting);
    if (self) runDetached(self->refresh());
  } catch (...) {
    if (self) self->toastError(std::current_exception());
  }
}

// Shows no snack of its own: the editor reports a failed save inside its dialog, and false simply
// means that nothing was saved.
QCoro::Task<void> AdminRolesScreen::changePermissions(RoleModel role) {
  QPointer<AdminRolesScreen> self(this);
  auto editing = editPermissions(std::move(role));
  const bool saved = co_await std::move(editing);
  if (saved && self) runDetached(self->refresh());
}

namespace {

// What the editor's Save works on; copied into each press.
struct RolesEditorSave {
  // The parts that are widgets are guarded pointers, because the dialog may close while the
  // request is still running.
  QPointer<KivoDialog> dialog;
  // Shared with the check boxes' handlers, so a copy taken when Save was connected still sees the
  // ticks as they are at the press.
  std::shared_ptr<std::set<std::int64_t>> selected;
  // Shared between the copies; a plain bool would be copied with each press and would not stop a
  // second one.
  std::shared_ptr<bool> busy;
  QList<QPointer<QCheckBox>> checks;
  QPointer<QPushButton> cancel;
  QPointer<QPushButton> save;
  // Kept because the button's text is blanked while busy and has to be put back.
  QString saveText;
  QPointer<QLabel> error;
  KivoHttpClient* http = nullptr;
  std::int64_t roleId = 0;
  bool arabic = false;
};

// Locks the ticks along with the buttons, so what the user sees stays the set that was sent. The
// flag and the widgets change together, and rolesEditorRun() must release them again when a save
// fails.
void rolesEditorBusy(const RolesEditorSave& parts, bool busy) {
  *parts.busy = busy;
  for (const QPointer<QCheckBox>& check : parts.checks) {
    if (check) check->setEnabled(!busy);
  }
  if (parts.cancel) parts.cancel->setEnabled(!busy);
  if (parts.save) {
    parts.save->setText(busy ? QString() : parts.saveText);
    admin::setAdminButtonBusy(parts.save, busy, QIcon(), KivoColor::onPrimary());
  }
}

// An empty text hides the label, so it leaves no blank line in the dialog.
void rolesEditorError(const RolesEditorSave& parts, const QString& text) {
  if (!parts.error) return;
  parts.error->setText(text);
  parts.error->setVisible(!text.isEmpty());
}

// One save attempt. It locks the dialog, sends the ids, then either accepts the dialog, which lets
// editPermissions() return true, or unlocks it with the error shown so the user can try again. The
// parts come by value and live in the frame during the request.
QCoro::Task<void> rolesEditorRun(RolesEditorSave parts) {
  if (!parts.dialog || *parts.busy) co_return;
  // An empty choice is refused here without a request, and before the busy state is set, so there
  // is nothing to undo.
  if (parts.selected->empty()) {
    rolesEditorError(parts, parts.arabic ? QStringLiteral("اختر صلاحية واحدة على الأقل.") : QStringLiteral("Select at least one permission."));
    co_return;
  }
  rolesEditorBusy(parts, true);
  rolesEditorError(parts, QString());
  // A copy taken before the wait. Ticks made in the order 9, 2, 5 go out as 2, 5, 9.
  const std::vector<std::int64_t> ids(parts.selected->begin(), parts.selected->end());  // ascending
  try {
    RolesRepository repository(rolesHttp(parts.http));
    auto assigning = repository.assignPermissions(parts.roleId, ids);
    co_await std::move(assigning);
    if (parts.dialog) parts.dialog->accept();
  } catch (...) {
    // With the dialog gone there is no place left to show the error, and it is dropped.
    if (!parts.dialog) co_return;
    rolesEditorBusy(parts, false);
    // std::current_exception() gives the error only inside the handler, so the text is made here.
    const QString text = admin::formatError(parts.dialog, std::current_exception());
    rolesEditorError(parts, text);
  }
}

}  // namespace

// Returns true only if the dialog was accepted and the screen still exists. It does not reload the
// lists itself; a caller that wants the new state calls refresh(), as changePermissions() does.
QCoro::Task<bool> AdminRolesScreen::editPermissions(RoleModel role) {
  QPointer<AdminRolesScreen> self(this);
  const bool arabic = prefersArabic(this);
  const QWidget* top = window();
  // Three quarters of the window, within 320 to 560 px: a 600 px window gives 450, a 400 px one
  // 320 and a 900 px one 560. Used as both minimum and maximum, it fixes the height, so a long
  // list scrolls and does not stretch the dialog.
  const int height = std::clamp(int((top ? top->height() : 800) * 0.75), 320, 560);
  KivoDialogOptions options;
  options.dismissible = false;
  options.maxWidth = 520;
  options.minWidth = 340;
  options.minHeight = height;
  options.maxHeight = height;
  auto* dialog = new KivoDialog(this, options);
  dialog->setObjectName(QStringLiteral("adminRolePermissionsDialog"));
  dialog->setTitle(text("Permissions - ", "الصلاحيات - ") + role.name);
  auto* hint = new QLabel(text("Select one or more permissions.", "اختر صلاحية واحدة أو أكثر."), dialog);
  hint->setWordWrap(true);
  setRole(hint, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 13});
  dialog->body()->addWidget(hint);
  auto* error = new QLabel(dialog);
  error->setObjectName(QStringLiteral("adminRolePermissionsError"));
  error->setWordWrap(true);
  error->setTextFormat(Qt::PlainText);
  setRole(error, KivoRole::errorText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  error->hide();
  dialog->body()->addWidget(error);
  // Starts from the role's own permissions. One that m_permissions lacks gets no check box but
  // stays in the set, so saving sends it back with the others.
  auto selected = std::make_shared<std::set<std::int64_t>>();
  for (const PermissionModel& permission : role.permissions) selected->insert(permission.id);
  auto* box = new QScrollArea(dialog);
  box->setObjectName(QStringLiteral("adminRolePermissionsList"));
  box->setWidgetResizable(true);
  setRole(box, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 12});
  auto* list = new QWidget;
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(10, 6, 10, 6);
  listColumn->setSpacing(2);
  QList<QPointer<QCheckBox>> checks;
  for (const PermissionModel& permission : m_permissions) {
    auto* check = new QCheckBox(permission.name, list);
    check->setObjectName(QStringLiteral("adminRolePermission_%1").arg(permission.id));
    check->setChecked(selected->count(permission.id) > 0);
    const std::int64_t id = permission.id;
    // The handler owns a share of the set and copies the id, so it depends neither on this
    // coroutine nor on the loop variable.
    connect(check, &QCheckBox::toggled, check, [selected, id](bool on) {
      if (on) {
        selected->insert(id);
      } else {
        selected->erase(id);
      }
    });
    listColumn->addWidget(check);
    checks << check;
  }
  // Takes up the spare height, so a short list stays together at the top.
  listColumn->addStretch(1);
  box->setWidget(list);
  dialog->body()->addWidget(box, 1);
  QPushButton* cancel = dialog->addButton(arabic ? QStringLiteral("إلغاء") : QStringLiteral("Cancel"), KivoDialog::Reject,
                                          QStringLiteral("adminRolePermissionsCancel"));
  const QString saveText = text("Save", "حفظ");
  QPushButton* save = dialog->addButton(saveText, KivoDialog::Neutral, QStringLiteral("adminRolePermissionsSave"));
  setRole(save, KivoRole::filledButton);
  RolesEditorSave parts;
  parts.dialog = dialog;
  parts.selected = selected;
  parts.busy = std::make_shared<bool>(false);
  parts.checks = checks;
  parts.cancel = cancel;
  parts.save = save;
  parts.saveText = saveText;
  parts.error = error;
  parts.http = m_deps.http;
  parts.roleId = role.id;
  parts.arabic = arabic;
  // Each press starts a coroutine with its own copy of the parts; the set of ids and the busy flag
  // behind them remain common to all presses.
  connect(save, &QPushButton::clicked, dialog, [parts] { runDetached(rolesEditorRun(parts)); });
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  // The screen is the dialog's parent and may have been destroyed during the wait, hence the
  // second test.
  co_return result == QDialog::Accepted && self;
}

}  // namespace kivo
