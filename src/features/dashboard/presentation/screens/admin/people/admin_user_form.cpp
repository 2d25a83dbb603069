/*
 * Shows the dialog that creates or edits a user account, checks what was typed and passes it to
 * the caller's submit callback. showUserFormDialog() fills the widgets from its setup; role ticks
 * and the governorate choice go into a shared UserFormState as they change, while the text fields
 * are read at Save. userFormRunSave() validates, locks the form, awaits submit and then closes the
 * dialog, or unlocks it and shows the error. userCreateInput() and userUpdateInput() turn the
 * collected values into the inputs for the two kinds of request.
 */
#include "features/dashboard/presentation/screens/admin/people/admin_user_form.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>

namespace kivo::admin {

namespace {

QString userFormText(bool arabic, const char* english, const char* arabicText) {
  return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
}

// Both bounds are allowed lengths, and a least of 0 switches the lower test off. With 3 and 255,
// "Al" is told "Must be at least 3 characters." and "Ali" passes. Expects text that is already
// trimmed.
std::optional<QString> userFormLengthError(bool arabic, const QString& trimmed, int least, int most) {
  if (least > 0 && trimmed.size() < least) {
    return arabic ? QStringLiteral("يجب ألا يقل عن %1 حرفاً.").arg(least) : QStringLiteral("Must be at least %1 characters.").arg(least);
  }
  if (trimmed.size() > most) {
    return arabic ? QStringLiteral("يجب ألا يزيد عن %1 حرفاً.").arg(most) : QStringLiteral("Must be at most %1 characters.").arg(most);
  }
  return std::nullopt;
}

// The choices made so far and the busy flag. One instance is shared by the handlers and the copies
// of UserFormSaveParts, so a save sees the latest ticks and a second press sees that one is
// running.
struct UserFormState {
  std::set<QString> roles;
  // Empty stands for the general choice, which covers no single governorate. The name below
  // changes together with it.
  std::optional<std::int64_t> governorateId;
  std::optional<QString> governorate;
  bool busy = false;
};


// What Save works on; copied into each save so that it outlives nothing it needs.
struct UserFormSaveParts {
  // Tested before the fields are touched and again after the request, since the dialog may be gone
  // by then.
  QPointer<KivoDialog> shown;
  std::shared_ptr<UserFormState> state;
  bool arabic = false;
  bool creating = true;
  AdminFormField name;
  AdminFormField email;
  AdminFormField phone;
  AdminFormField password;
  // Null when editing, as that form has no such box.
  QPointer<QCheckBox> verified;
  QPointer<QComboBox> governorates;
  QList<QPointer<QCheckBox>> checks;
  QPointer<QPushButton> cancel;
  QPointer<QPushButton> save;
  QString saveText;
  QPointer<QLabel> error;
  std::function<QCoro::Task<void>(UserFormValues)> submit;
};

// Locks the ticks, the governorate and the buttons. The text fields stay editable, but
// userFormRunSave() copies their text before the request starts, so typing meanwhile does not
// alter it.
void userFormSetBusy(const UserFormSaveParts& parts, bool busy) {
  parts.state->busy = busy;
  for (const QPointer<QCheckBox>& check : parts.checks) {
    if (check) check->setEnabled(!busy);
  }
  if (parts.governorates) parts.governorates->setEnabled(!busy);
  if (parts.verified) parts.verified->setEnabled(!busy);
  if (parts.cancel) parts.cancel->setEnabled(!busy);
  if (parts.save) {
    // The text is blanked while busy, which is why the parts carry a copy to restore.
    parts.save->setText(busy ? QString() : parts.saveText);
    setAdminButtonBusy(parts.save, busy, QIcon(), KivoColor::onPrimary());
  }
}

void userFormShowError(const UserFormSaveParts& parts, const QString& text) {
  if (!parts.error) return;
  parts.error->setText(text);
  parts.error->setVisible(!text.isEmpty());
}

// One save attempt, in an order that matters: checks first, so that a refusal leaves the form
// unlocked, then the lock, then the copy of the values, then the wait. After success the form
// stays locked, because accept() closes it.
QCoro::Task<void> userFormRunSave(UserFormSaveParts parts) {
  if (!parts.shown || parts.state->busy) co_return;
  const UserFormErrors errors = userFormErrors(parts.arabic, parts.creating, parts.name.edit->text(), parts.email.edit->text(),
                                               parts.phone.edit->text(), parts.password.edit->text());
  // All four fields are set each time; one without an error gets an empty text, which replaces its
  // message from an earlier press.
  setAdminFormFieldError(parts.name, errors.name.value_or(QString()));
  setAdminFormFieldError(parts.email, errors.email.value_or(QString()));
  setAdminFormFieldError(parts.phone, errors.phone.value_or(QString()));
  setAdminFormFieldError(parts.password, errors.password.value_or(QString()));
  if (errors.any()) co_return;
  const UserFormState& state = *parts.state;
  // Comes after the field errors, so the message about roles appears once the four fields pass.
  if (state.roles.empty()) {
    userFormShowError(parts, userFormText(parts.arabic, "Select at least one role.", "اختر دوراً واحداً على الأقل."));
    co_return;
  }
  userFormSetBusy(parts, true);
  userFormShowError(parts, QString());
  UserFormValues values;
  values.name = parts.name.edit->text().trimmed();
  values.email = parts.email.edit->text().trimmed();
  // Not trimmed, unlike the other texts: spaces can be part of a password.
  values.password = parts.password.edit->text();
  const QString typedPhone = parts.phone.edit->text().trimmed();
  // A blank phone leaves the value unset and does not send an empty string.
  if (!typedPhone.isEmpty()) values.phone = typedPhone;
  values.roles = QStringList(state.roles.begin(), state.roles.end());  // a std::set is sorted
  // False when editing, where the box does not exist.
  values.emailVerified = parts.verified && parts.verified->isChecked();
  // The governorate goes along only while an administration role is held. If that role was
  // unticked again, an earlier choice remains in the state, where ticking the role brings it back,
  // but it is not sent.
  if (holdsAdministrationScopeRole(values.roles)) {
    values.governorateId = state.governorateId;
    values.governorate = state.governorate;
    // Tells "no governorate" from "not mentioned": the general choice has no id and sets the flag,
    // a chosen governorate leaves it false.
    values.clearGovernorate = !state.governorateId.has_value();
  }
  try {
    // Thrown inside the try block, so it shows in the form like a failed request.
    if (!parts.submit) throw std::runtime_error("The form has nothing to send to");
    auto sending = parts.submit(values);
    co_await std::move(sending);
    if (parts.shown) parts.shown->accept();
  } catch (...) {
    if (!parts.shown) co_return;
    userFormSetBusy(parts, false);
    const QString text = formatError(parts.shown, std::current_exception());
    userFormShowError(parts, text);
  }
}

}  // namespace

// The names are compared exactly, so "Admin" does not count. The list decides both whether the
// governorate box is visible and whether its choice is sent.
bool isAdministrationScopeRole(const QString& role) {
  return role == QLatin1String("admin") || role == QLatin1String("super_admin") || role == QLatin1String("staff_manager") ||
         role == QLatin1String("governorate_admin");
}

// One such role among others is enough; an empty list gives false.
bool holdsAdministrationScopeRole(const QStringList& roles) {
  return std::any_of(roles.begin(), roles.end(), [](const QString& role) { return isAdministrationScopeRole(role); });
}

bool isValidEmail(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[^@]+@[^@]+\\.[^@]+$"));
  return pattern.match(text.trimmed()).hasMatch();
}

// Judges the fields independently, so one press of Save can mark several. Within a field the first
// failing rule gives the message, and a field that passes stays without a value.
UserFormErrors userFormErrors(bool arabic, bool creating, const QString& name, const QString& email, const QString& phone,
                              const QString& password) {
  const QString required = userFormText(arabic, "Required.", "مطلوب.");
  UserFormErrors errors;
  const QString trimmedName = name.trimmed();
  if (trimmedName.isEmpty()) {
    errors.name = required;
  } else {
    errors.name = userFormLengthError(arabic, trimmedName, 3, 255);
  }
  const QString trimmedEmail = email.trimmed();
  if (trimmedEmail.isEmpty()) {
    errors.email = required;
  } else if (!isValidEmail(trimmedEmail)) {
    errors.email = userFormText(arabic, "Invalid email.", "بريد إلكتروني غير صالح.");
  } else {
    // Just the upper bound is needed, since an address that matched the pattern is not empty.
    errors.email = userFormLengthError(arabic, trimmedEmail, 0, 255);
  }
  // No lower bound, as the phone is optional; blank passes and 31 characters do not.
  errors.phone = userFormLengthError(arabic, phone.trimmed(), 0, 30);
  // Trimming serves only to tell whether a password was given. When editing, blank means keep the
  // old one and passes; "abc" fails in both modes, and "abc" followed by five spaces counts as 8
  // and passes.
  const bool blankPassword = password.trimmed().isEmpty();
  if (creating && blankPassword) {
    errors.password = required;
  } else if (!blankPassword && password.size() < 8) {
    // Counted as typed: the password goes out with its spaces.
    errors.password = arabic ? QStringLiteral("يجب ألا يقل عن 8 حرفاً.") : QStringLiteral("Must be at least 8 characters.");
  }
  return errors;
}

// The Arabic name comes first, then the English one in brackets, or the code if there is no
// English name.
QString userFormGovernorateChoice(const GovernorateItem& governorate) {
  const QString second = governorate.nameEn.isEmpty() ? governorate.code : governorate.nameEn;
  return QStringLiteral("🏢 ") + governorate.nameAr + QStringLiteral(" (") + second + QLatin1Char(')');
}

QString userFormGeneralChoice() { return QStringLiteral("🌐 عام / كافة محافظات مصر (سوبر أدمن)"); }

// The clear flag is not carried over: for a new account an empty governorateId already says that
// there is none.
AdminUserCreateInput userCreateInput(const UserFormValues& values) {
  AdminUserCreateInput input;
  input.name = values.name;
  input.email = values.email;
  input.password = values.password;
  input.phone = values.phone;
  input.emailVerified = values.emailVerified;
  input.roles = values.roles;
  input.governorateId = values.governorateId;
  input.governorate = values.governorate;
  return input;
}

// The verified mark is not carried over, as the edit form does not offer it.
AdminUserUpdateInput userUpdateInput(std::int64_t id, const UserFormValues& values) {
  AdminUserUpdateInput input;
  input.id = id;
  input.name = values.name;
  input.email = values.email;
  // Left out when blank; otherwise exactly as typed, as at sign-in.
  if (!values.password.trimmed().isEmpty()) input.password = values.password;
  input.phone = values.phone;
  input.roles = values.roles;
  input.clearGovernorate = values.clearGovernorate;
  // The id and name are left unset while clearing, so one request does not both remove a
  // governorate and set one.
  if (!values.clearGovernorate) {
    input.governorateId = values.governorateId;
    input.governorate = values.governorate;
  }
  return input;
}

// True only after a save went through, since accept() is called once submit has finished. The
// setup is taken by value and stays in the coroutine frame while the dialog is open.
QCoro::Task<bool> showUserFormDialog(QWidget* context, UserFormSetup setup) {
  QPointer<QWidget> guard(context);
  if (!guard) co_return false;
  const bool arabic = prefersArabic(guard);
  const bool creating = setup.creating;
  auto state = std::make_shared<UserFormState>();
  // The row supplies the starting values, while `creating` decides the password rule and the
  // verified box. Without a row the form starts empty.
  if (setup.row) {
    for (const QString& role : setup.row->roles) state->roles.insert(role);
    state->governorateId = setup.row->governorateId;
    state->governorate = setup.row->governorate;
  }

  KivoDialogOptions options;
  options.dismissible = false;
  options.maxWidth = 560;
  options.minWidth = 480;
  auto* dialog = new KivoDialog(guard, options);
  dialog->setObjectName(QStringLiteral("adminUserFormDialog"));
  dialog->setTitle(setup.title);
  QPointer<KivoDialog> shown(dialog);

  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const auto field = [form, column](const char* name, const QString& label, const QString& text, Qt::InputMethodHints keyboard) {
    AdminFormFieldSpec spec;
    spec.objectName = QString::fromLatin1(name);
    spec.label = label;
    spec.text = text;
    spec.keyboard = keyboard;
    const AdminFormField made = adminFormField(form, spec);
    column->addWidget(made.row);
    return made;
  };
  const AdminFormField name = field("adminUserFormName", userFormText(arabic, "Name", "الاسم"),
                                    setup.row ? setup.row->name : QString(), Qt::ImhNone);
  const AdminFormField email = field("adminUserFormEmail", userFormText(arabic, "Email", "البريد الإلكتروني"),
                                     setup.row ? setup.row->email : QString(), Qt::ImhEmailCharactersOnly);
  const AdminFormField phone = field("adminUserFormPhone", userFormText(arabic, "Phone (optional)", "الهاتف (اختياري)"),
                                     setup.row ? setup.row->phone.value_or(QString()) : QString(), Qt::ImhDialableCharactersOnly);
  // Starts blank when editing too; the stored password is not shown, and leaving the field blank
  // keeps it.
  const AdminFormField password =
      field("adminUserFormPassword",
            creating ? userFormText(arabic, "Password", "كلمة المرور")
                     : userFormText(arabic, "Password (leave empty to keep)", "كلمة المرور (اتركها فارغة للإبقاء)"),
            QString(), Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  password.edit->setEchoMode(QLineEdit::Password);
  email.edit->setLayoutDirection(Qt::LeftToRight);
  phone.edit->setLayoutDirection(Qt::LeftToRight);

  // The roles: one check line each, in a bordered box that scrolls from 220 px.
  auto* rolesHeading = new QLabel(userFormText(arabic, "Roles", "الأدوار"), form);
  setRole(rolesHeading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 14});
  column->addWidget(rolesHeading);
  auto* rolesBox = new QScrollArea(form);
  rolesBox->setObjectName(QStringLiteral("adminUserFormRoles"));
  rolesBox->setWidgetResizable(true);
  setRole(rolesBox, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 12});
  auto* rolesList = new QWidget;
  auto* rolesColumn = new QVBoxLayout(rolesList);
  rolesColumn->setContentsMargins(10, 6, 10, 6);
  rolesColumn->setSpacing(2);
  QList<QPointer<QCheckBox>> checks;
  // Offers the roles from the setup. A role of the account that is missing there gets no check box
  // but remains in the state, so it is sent back on Save.
  for (const QString& role : setup.roleNames) {
    auto* check = new QCheckBox(role, rolesList);
    check->setObjectName(QStringLiteral("adminUserFormRole_") + role);
    check->setChecked(state->roles.count(role) > 0);
    rolesColumn->addWidget(check);
    checks << check;
  }
  rolesColumn->addStretch(1);
  rolesBox->setWidget(rolesList);
  rolesBox->setMaximumHeight(220);
  // The box is as high as its list up to 220 px: a list of 100 px gives 104, one of 400 px gives
  // 220 and scrolls.
  rolesBox->setMinimumHeight(std::min(220, rolesList->sizeHint().height() + 4));
  column->addWidget(rolesBox);

  // The governorate scope, while an administration role is ticked (Arabic in every language).
  auto* scope = new QWidget(form);
  scope->setObjectName(QStringLiteral("adminUserFormScope"));
  scope->setLayoutDirection(Qt::RightToLeft);
  auto* scopeColumn = new QVBoxLayout(scope);
  scopeColumn->setContentsMargins(0, 0, 0, 0);
  scopeColumn->setSpacing(6);
  auto* scopeHeading = new QLabel(QStringLiteral("نطاق الإدارة (المحافظة)"), scope);
  setRole(scopeHeading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 14});
  scopeColumn->addWidget(scopeHeading);
  auto* scopeLine = new QHBoxLayout;
  scopeLine->setSpacing(8);
  scopeLine->addWidget(new KivoIconLabel(QStringLiteral("location_city"), 20, KivoColor::mutedText(), scope));
  auto* scopeLabel = new QLabel(QStringLiteral("المحافظة المسندة"), scope);
  setRole(scopeLabel, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  scopeLine->addWidget(scopeLabel);
  scopeLine->addStretch(1);
  scopeColumn->addLayout(scopeLine);
  auto* governorates = new QComboBox(scope);
  governorates->setObjectName(QStringLiteral("adminUserFormGovernorate"));
  governorates->setAccessibleName(QStringLiteral("المحافظة المسندة"));
  scopeLabel->setBuddy(governorates);
  // Has to stay the first entry, because index 0 is the fallback below. Its invalid QVariant is
  // how the change handler recognises it.
  governorates->addItem(userFormGeneralChoice(), QVariant());
  for (const GovernorateItem& item : setup.governorates) governorates->addItem(userFormGovernorateChoice(item), qint64(item.id));
  if (state->governorateId && governorates->findData(qint64(*state->governorateId)) < 0) {
    // The account's governorate is one the list lacks: it stays shown and chosen.
    governorates->addItem(QStringLiteral("🏢 ") + state->governorate.value_or(QString::number(*state->governorateId)),
                          qint64(*state->governorateId));
  }
  // Set before the change handler is connected, so opening the form leaves the account's id and
  // name in the state untouched.
  governorates->setCurrentIndex(state->governorateId ? std::max(0, governorates->findData(qint64(*state->governorateId))) : 0);
  scopeColumn->addWidget(governorates);
  auto* scopeNote = new QLabel(QStringLiteral("سوبر أدمن (عام): يدير كافة المحافظات. أدمن المحافظة: يدير محافظته فقط."), scope);
  scopeNote->setWordWrap(true);
  setRole(scopeNote, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  scopeColumn->addWidget(scopeNote);
  column->addWidget(scope);
  const std::vector<GovernorateItem> listed = setup.governorates;
  // The widgets' handlers use this plain pointer. The state behind it is kept alive by this
  // coroutine's frame and by the parts held in the save connections.
  UserFormState* raw = state.get();
  QObject::connect(governorates, &QComboBox::currentIndexChanged, governorates, [raw, governorates, listed](int index) {
    const QVariant data = governorates->itemData(index);
    // Both are cleared first, so the general entry, or an index of -1, leaves no trace of the
    // previous choice.
    raw->governorateId.reset();
    raw->governorate.reset();
    if (!data.isValid()) return;
    raw->governorateId = data.toLongLong();
    for (const GovernorateItem& item : listed) {
      if (item.id == *raw->governorateId) raw->governorate = item.nameAr;
    }
  });

  QCheckBox* verified = nullptr;
  if (creating) {
    verified = new QCheckBox(userFormText(arabic, "Email verified", "البريد موثّق"), form);
    verified->setObjectName(QStringLiteral("adminUserFormVerified"));
    setRole(verified, KivoRole::switchToggle);
    column->addWidget(verified);
  }
  auto* error = new QLabel(form);
  error->setObjectName(QStringLiteral("adminUserFormError"));
  error->setWordWrap(true);
  error->setTextFormat(Qt::PlainText);
  setRole(error, KivoRole::errorText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  error->hide();
  column->addWidget(error);
  // The form gets the width that the narrowest dialog leaves between its paddings, 480 px less
  // twice the padding.
  adminDialogFormScroll(dialog, form, options.minWidth - 2 * options.padding);

  // Reads the state and not the check boxes, so a handler has to update the roles before calling
  // it.
  const auto syncScope = [raw, scope] {
    QStringList held(raw->roles.begin(), raw->roles.end());
    scope->setVisible(holdsAdministrationScopeRole(held));
  };
  // The boxes were ticked before their handlers existed, so the first visibility is set by hand.
  syncScope();
  for (const QPointer<QCheckBox>& check : checks) {
    // The label doubles as the role's key; a translated or decorated label would put the wrong
    // name into the state.
    const QString role = check->text();
    QObject::connect(check.data(), &QCheckBox::toggled, check.data(), [raw, role, syncScope](bool on) {
      if (on) {
        raw->roles.insert(role);
      } else {
        raw->roles.erase(role);
      }
      syncScope();
    });
  }

  QPushButton* cancel = dialog->addButton(userFormText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminUserFormCancel"));
  const QString saveText = userFormText(arabic, "Save", "حفظ");
  QPushButton* save = dialog->addButton(saveText, KivoDialog::Neutral, QStringLiteral("adminUserFormSave"));
  setRole(save, KivoRole::filledButton);
  // In a dialog, Enter in a line edit can press an auto-default button. With both switched off,
  // Enter saves through the password field's own connection below.
  cancel->setAutoDefault(false);
  save->setAutoDefault(false);

  UserFormSaveParts parts;
  parts.shown = shown;
  parts.state = state;
  parts.arabic = arabic;
  parts.creating = creating;
  parts.name = name;
  parts.email = email;
  parts.phone = phone;
  parts.password = password;
  parts.verified = verified;
  parts.governorates = governorates;
  parts.checks = checks;
  parts.cancel = cancel;
  parts.save = save;
  parts.saveText = saveText;
  parts.error = error;
  parts.submit = setup.submit;
  // Each press copies the parts, but the copies share one state, so its busy flag turns away a
  // second press or an Enter during a request.
  QObject::connect(save, &QPushButton::clicked, dialog, [parts] { runDetached(userFormRunSave(parts)); });
  QObject::connect(password.edit, &QLineEdit::returnPressed, dialog, [parts] { runDetached(userFormRunSave(parts)); });

  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  co_return result == QDialog::Accepted;
}

}  // namespace kivo::admin
