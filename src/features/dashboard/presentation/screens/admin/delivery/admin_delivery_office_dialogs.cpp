/*
 * Runs the admin dialogs of a delivery office: picking an account or a store from a search, adding
 * a member, attaching a store and adjusting a driver's wallet. Each entry point is a coroutine
 * that awaits its dialog and acts on the result. Button handlers and the coroutines they start
 * share a state object with the dialog. A save accepts the dialog on success, or reports the error
 * and lets the user try again. After an accepted save the page shows a message and is reloaded if
 * a reload function was given. Widgets that may vanish during a wait are held by QPointer.
 */
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_dialogs.h"

#include "core/errors/state_error.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_parts.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_rules.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_store_detail_screen.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace kivo::admin {

namespace {

// Four seconds, used for the plain messages and for the wallet's success message.
constexpr std::chrono::milliseconds kOfficeDialogSnack{4000};

QString officeDialogText(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

void officeDialogSnack(QWidget* context, const QString& message, const AdminScreenDeps& deps) {
  showAdminSnack(context, message, deps, kOfficeDialogSnack);
}

// Throws when there is no client. The saves call it inside their try block, so that case is
// reported like a failed request.
KivoHttpClient& officeDialogHttp(const AdminScreenDeps& deps) {
  if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
  return *deps.http;
}

// A row of a picker: the title over the subtitle; a press, Enter or Space picks it.
class OfficePickerRow : public QFrame {
public:
  // The title also serves as the accessible name and the subtitle as the description, so the row
  // reads as one item although it is made of two labels.
  OfficePickerRow(const QString& title, const QString& subtitle, std::function<void()> onPick, QWidget* parent)
      : QFrame(parent), m_onPick(std::move(onPick)) {
    setObjectName(QStringLiteral("adminOfficePickerRow"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setProperty("rowTitle", title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(2);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("adminOfficePickerRowTitle"));
    titleLabel->setAlignment(readingStart(this));
    setRole(titleLabel, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 14});
    column->addWidget(titleLabel);
    auto* subtitleLabel = new QLabel(latinRun(subtitle), this);
    subtitleLabel->setObjectName(QStringLiteral("adminOfficePickerRowSubtitle"));
    subtitleLabel->setAlignment(readingStart(this));
    subtitleLabel->setWordWrap(true);
    setRole(subtitleLabel, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    column->addWidget(subtitleLabel);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
  }

protected:
  // Picks on release inside the row, so moving off it before letting go cancels the press.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      pick();
      return;
    }
    QFrame::mouseReleaseEvent(event);
  }
  // A handled key returns without the base call, which leaves the event accepted; otherwise Enter
  // would travel on to the dialog.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
      pick();
      return;
    }
    QFrame::keyPressEvent(event);
  }
  // The tint is the row's focus mark, and focusOutEvent() takes it away again.
  void focusInEvent(QFocusEvent* event) override {
    QFrame::focusInEvent(event);
    setRole(this, KivoRole::tintedBox, KivoColor::primary().at(0.08), KivoShape{.radius = 10});
  }
  void focusOutEvent(QFocusEvent* event) override {
    QFrame::focusOutEvent(event);
    setRole(this, KivoRole::none);
  }

private:
  // Runs a local copy, because the callback closes the dialog, and the row with its member may be
  // destroyed while the call is still running.
  void pick() {
    const auto onPick = m_onPick;
    if (onPick) onPick();
  }
  std::function<void()> m_onPick;
};

// ---- The two pickers ---------------------------------------------------------------------------

struct OfficePickerSpec {
  // Also the prefix for the object names of the parts: "adminAccountPicker" gives
  // "adminAccountPickerQuery", "adminAccountPickerSearch", "adminAccountPickerResults" and
  // "adminAccountPickerCancel".
  QString name;
  QString title;
  QString fieldLabel;
  bool searchIcon = true;
  // Shown whenever there are no rows and no search is running, which includes the moment before
  // the first search and a first search that failed.
  QString emptyText;
};

// What one open picker shares between its searches, its list and its rows. The coroutine in
// runOfficePicker() keeps it alive while the dialog is open.
template <typename Row>
struct OfficePickerState {
  // The rows of the last search that succeeded and was still the newest when it ended.
  std::vector<Row> results;
  bool loading = false;
  // Goes up by one with each search started; a search compares its own number with it to see
  // whether it is still the newest.
  quint64 generation = 0;
  // Set by the pressed row just before it accepts the dialog.
  std::optional<Row> chosen;
  // Rebuilds the list from the fields above. It must be set before the first search, which calls
  // it without a test.
  std::function<void()> render;
};

// Runs one search and draws its outcome. Say searches 3 and 4 overlap: when 3 ends it sees
// generation 4 and returns, leaving the spinner up for 4, whatever the order in which the answers
// arrive. The parameters are taken by value, because references could dangle once the coroutine
// has been suspended.
template <typename Row>
QCoro::Task<void> officePickerSearch(QPointer<KivoDialog> dialog, std::shared_ptr<OfficePickerState<Row>> state, QString query,
                                     std::function<QCoro::Task<std::vector<Row>>(QString)> search) {
  if (!dialog) co_return;
  const quint64 number = ++state->generation;
  state->loading = true;
  state->render();
  // Stays empty when the search throws, which tells a failure from a search that found nothing: an
  // empty list replaces the rows, a failure does not.
  std::optional<std::vector<Row>> rows;
  try {
    auto asking = search(query.trimmed());
    rows = co_await std::move(asking);
  } catch (...) {
    // A failed search keeps the rows shown and says nothing.
  }
  // The newest search started is the one shown.
  if (!dialog || number != state->generation) co_return;
  if (rows) state->results = std::move(*rows);
  state->loading = false;
  state->render();
}

// Builds and shows the picker for any row type: `search` fetches the rows for a text and
// `describe` gives a row's title and subtitle. Returns the picked row, or none when the context is
// gone or the dialog was not accepted.
template <typename Row>
QCoro::Task<std::optional<Row>> runOfficePicker(QWidget* context, OfficePickerSpec spec,
                                                std::function<QCoro::Task<std::vector<Row>>(QString)> search,
                                                std::function<QPair<QString, QString>(const Row&)> describe) {
  QPointer<QWidget> guard(context);
  if (!guard) co_return std::nullopt;
  const bool arabic = prefersArabic(guard);
  KivoDialogOptions options;
  options.maxWidth = 520;
  options.minWidth = 520;
  auto* dialog = new KivoDialog(guard, options);
  dialog->setObjectName(spec.name);
  dialog->setTitle(spec.title);
  // The card takes 65 percent of the window's height, so a window 600 high gives 390; longer
  // results scroll inside it.
  const int height = int((guard->window() ? guard->window()->height() : 600) * 0.65);
  dialog->setCardHeight(height, height);
  QPointer<KivoDialog> shown(dialog);
  auto state = std::make_shared<OfficePickerState<Row>>();

  auto* searchRow = new QHBoxLayout;
  searchRow->setSpacing(8);
  auto* field = new QLineEdit(dialog);
  field->setObjectName(spec.name + QStringLiteral("Query"));
  field->setPlaceholderText(spec.fieldLabel);
  field->setAccessibleName(spec.fieldLabel);
  if (spec.searchIcon) field->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  searchRow->addWidget(field, 1);
  auto* find = new QPushButton(officeDialogText(arabic, "Search", "بحث"), dialog);
  find->setObjectName(spec.name + QStringLiteral("Search"));
  find->setAutoDefault(false);
  setRole(find, KivoRole::filledButton);
  searchRow->addWidget(find);
  dialog->body()->addLayout(searchRow);

  auto* scroll = new QScrollArea(dialog);
  scroll->setObjectName(spec.name + QStringLiteral("Results"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget;
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(0);
  scroll->setWidget(list);
  dialog->body()->addWidget(scroll, 1);
  dialog->addButton(officeDialogText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, spec.name + QStringLiteral("Cancel"));

  // The render function is stored in the state, so capturing the shared pointer in it would make
  // the state own itself and never be freed. The plain pointer relies on this coroutine holding
  // `state` until the dialog has ended.
  OfficePickerState<Row>* raw = state.get();
  const QString emptyText = spec.emptyText;
  state->render = [raw, list, listColumn, find, dialog, describe, emptyText] {
    // Blocks just the button during a search. Enter in the field can still start a newer one,
    // which the generation number then sorts out.
    find->setEnabled(!raw->loading);
    // takeAt() hands over the layout item, which has to be deleted here, and leaves the widget
    // alive. Hiding the widget takes the old row off the screen at once, while deleteLater() waits
    // for the event loop. Stretches have no widget and are simply deleted.
    while (QLayoutItem* item = listColumn->takeAt(0)) {
      if (QWidget* widget = item->widget()) {
        widget->hide();
        widget->deleteLater();
      }
      delete item;
    }
    // Tested before the results, so a new search covers the old rows with the spinner. They are
    // still in the state and come back if the search fails.
    if (raw->loading) {
      auto* spinner = new KivoSpinner(28, 3, KivoColor::primary(), list);
      spinner->setObjectName(QStringLiteral("adminOfficePickerLoading"));
      listColumn->addStretch(1);
      listColumn->addWidget(spinner, 0, Qt::AlignCenter);
      listColumn->addStretch(1);
      return;
    }
    if (raw->results.empty()) {
      auto* empty = new QLabel(emptyText, list);
      empty->setObjectName(QStringLiteral("adminOfficePickerEmpty"));
      empty->setAlignment(Qt::AlignCenter);
      empty->setWordWrap(true);
      setRole(empty, KivoRole::mutedText);
      listColumn->addStretch(1);
      listColumn->addWidget(empty);
      listColumn->addStretch(1);
      return;
    }
    for (std::size_t i = 0; i < raw->results.size(); ++i) {
      // Lines go between the rows, so three rows get two.
      if (i > 0) {
        auto* divider = new QFrame(list);
        divider->setFixedHeight(1);
        setRole(divider, KivoRole::divider);
        listColumn->addWidget(divider);
      }
      // The row's handler keeps its own copy, so it does not depend on `results`, which a later
      // search may replace.
      const Row row = raw->results[i];
      const QPair<QString, QString> lines = describe(row);
      QPointer<KivoDialog> guardDialog(dialog);
      listColumn->addWidget(new OfficePickerRow(lines.first, lines.second, [raw, row, guardDialog] {
        if (!guardDialog) return;
        // Written before accept(), because runOfficePicker() reads it once the dialog has ended.
        raw->chosen = row;
        // The keyboard focus leaves the fields before the picker goes.
        if (QWidget* focused = guardDialog->focusWidget()) focused->clearFocus();
        guardDialog->accept();
      }, list));
    }
    listColumn->addStretch(1);
  };
  // Reads the field's text when it runs, so the button, Enter and the opening search can share it.
  // It may hold the shared state, since its connections belong to the dialog and not to the state.
  const auto performSearch = [shown, state, field, search] {
    if (!shown) return;
    runDetached(officePickerSearch<Row>(shown, state, field->text(), search));
  };
  QObject::connect(field, &QLineEdit::returnPressed, dialog, performSearch);
  QObject::connect(find, &QPushButton::clicked, dialog, performSearch);
  // Draws the list once before the dialog is shown. There are no rows yet, so this pass gives the
  // empty text until the opening search puts up the spinner.
  state->render();
  field->setFocus();
  // The first search runs once, right after the picker first shows.
  QTimer::singleShot(0, dialog, performSearch);
  auto presenting = KivoDialog::present(dialog);
  const int code = co_await std::move(presenting);
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return state->chosen;
}

}  // namespace

// Picks a user account. The dialog, the handling of overlapping searches and the list come from
// runOfficePicker(); this adds the texts, the request and the way a row reads.
QCoro::Task<std::optional<AdminUserRow>> showAccountPicker(QWidget* context, AdminScreenDeps deps) {
  QPointer<QWidget> guard(context);
  if (!guard) co_return std::nullopt;
  deps = withDefaults(std::move(deps));
  const bool arabic = prefersArabic(guard);
  OfficePickerSpec spec;
  spec.name = QStringLiteral("adminAccountPicker");
  spec.title = officeDialogText(arabic, "Select account", "اختيار حساب");
  spec.fieldLabel = officeDialogText(arabic, "Name, phone, email, or user ID", "الاسم أو الهاتف أو الإيميل أو رقم الحساب");
  spec.emptyText = officeDialogText(arabic, "No matching accounts found.", "لا توجد حسابات مطابقة.");
  KivoHttpClient* http = deps.http;
  // A missing client throws here and is caught by officePickerSearch(), so the picker stays open
  // with the rows it had. Just the client pointer is captured, not the whole of `deps`.
  const std::function<QCoro::Task<std::vector<AdminUserRow>>(QString)> search = [http](QString typed) -> QCoro::Task<std::vector<AdminUserRow>> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    // accountPickerSearch() turns the one typed text into the two arguments that the request
    // takes.
    const AccountSearch asked = accountPickerSearch(typed);
    AdminRepository repository(*http);
    // There is one request per search. Its rows are all that the picker lists, and no further page
    // is asked for.
    auto fetching = repository.fetchUsers(1, asked.search, asked.query);
    PagedResponse<std::vector<AdminUserRow>> page = co_await std::move(fetching);
    co_return std::move(page.data);
  };
  const std::function<QPair<QString, QString>(const AdminUserRow&)> describe = [arabic](const AdminUserRow& user) {
    return QPair<QString, QString>(accountPickerTitle(user), accountPickerSubtitle(user, arabic));
  };
  auto picking = runOfficePicker<AdminUserRow>(guard, spec, search, describe);
  co_return co_await std::move(picking);
}

// Works like showAccountPicker(), with stores for rows and no search icon in the field.
QCoro::Task<std::optional<AdminSellerRow>> showSellerPicker(QWidget* context, AdminScreenDeps deps) {
  QPointer<QWidget> guard(context);
  if (!guard) co_return std::nullopt;
  deps = withDefaults(std::move(deps));
  const bool arabic = prefersArabic(guard);
  OfficePickerSpec spec;
  spec.name = QStringLiteral("adminSellerPicker");
  spec.title = officeDialogText(arabic, "Select store", "اختيار محل");
  spec.fieldLabel = officeDialogText(arabic, "Store or seller name", "اسم المحل أو البائع");
  spec.searchIcon = false;
  spec.emptyText = officeDialogText(arabic, "No matching stores found.", "لا توجد محلات مطابقة.");
  KivoHttpClient* http = deps.http;
  const std::function<QCoro::Task<std::vector<AdminSellerRow>>(QString)> search = [http](QString typed) -> QCoro::Task<std::vector<AdminSellerRow>> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    const QString query = typed.trimmed();
    AdminRepository repository(*http);
    // The last argument is true just for an empty query, which is the case when the picker opens.
    auto fetching = repository.fetchSellers(1, 12, query, query.isEmpty());
    PagedResponse<std::vector<AdminSellerRow>> page = co_await std::move(fetching);
    co_return std::move(page.data);
  };
  const std::function<QPair<QString, QString>(const AdminSellerRow&)> describe = [](const AdminSellerRow& seller) {
    return QPair<QString, QString>(sellerPickerTitle(seller), sellerPickerSubtitle(seller));
  };
  auto picking = runOfficePicker<AdminSellerRow>(guard, spec, search, describe);
  co_return co_await std::move(picking);
}

namespace {

// ---- Add member and attach store ---------------------------------------------------------------

// What the member and store dialogs keep while they are open.
struct OfficeChoiceForm {
  QString chosenId;  // set only by the picker
  // Set when a save starts and cleared when it has ended with the dialog still open. Call
  // applySaving() after changing it, as the widgets do not watch it.
  bool saving = false;
  std::function<void()> applySaving;  // the buttons follow `saving`
};

// The read-only field the picker fills, with a search button at its end, its validation line and
// the text button under it.
struct OfficeChoiceField {
  QWidget* row = nullptr;
  QLineEdit* edit = nullptr;
  QAction* pick = nullptr;
  QLabel* error = nullptr;
  QPushButton* searchButton = nullptr;
};

// Takes the common form row and adds the icon at the field's end and the button below it. The
// field's text is for reading; the id that gets saved lives in OfficeChoiceForm.
OfficeChoiceField officeChoiceField(QWidget* parent, const QString& name, const QString& label, const QString& searchLabel) {
  OfficeChoiceField field;
  AdminFormFieldSpec spec;
  spec.objectName = name;
  spec.label = label;
  spec.keyboard = Qt::ImhNone;
  const AdminFormField made = adminFormField(parent, spec);
  field.row = made.row;
  field.edit = made.edit;
  field.error = made.error;
  // Read-only, so the shown name cannot be edited away from the picked id.
  field.edit->setReadOnly(true);
  field.pick = field.edit->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::primaryText()), QLineEdit::TrailingPosition);
  field.pick->setObjectName(name + QStringLiteral("Pick"));
  field.searchButton = new QPushButton(searchLabel, made.row);
  field.searchButton->setObjectName(name + QStringLiteral("Search"));
  field.searchButton->setAutoDefault(false);
  field.searchButton->setIcon(iconFor(QStringLiteral("search"), 18, KivoColor::primaryText()));
  setRole(field.searchButton, KivoRole::textButton);
  made.row->layout()->addWidget(field.searchButton);
  // The column would stretch the button across the row; the alignment keeps it at its own width on
  // the reading side. The cast expects the form row to be laid out by a QVBoxLayout.
  qobject_cast<QVBoxLayout*>(made.row->layout())->setAlignment(field.searchButton, readingStart(made.row));
  return field;
}

// Sends the new member and closes the dialog on success, which lets presentOfficeChoiceDialog() go
// on. On failure the dialog stays open with the entries as they were. The page and the dialog are
// checked separately, since either may be gone when the answer arrives.
QCoro::Task<void> addMemberSave(QPointer<QWidget> page, QPointer<KivoDialog> dialog, AdminScreenDeps deps, QString officeId,
                                AdminDeliveryOfficeMemberInput input, std::shared_ptr<OfficeChoiceForm> form) {
  // Set before the first wait, so a second press finds `saving` true and is turned away.
  form->saving = true;
  form->applySaving();
  try {
    AdminRepository repository(officeDialogHttp(deps));
    auto adding = repository.addDeliveryOfficeMember(officeId, input);
    co_await std::move(adding);
    if (page && dialog) dialog->accept();
  } catch (...) {
    // The message goes to the dialog while it exists, else to the page; with the page gone nothing
    // is said.
    if (page) officeDialogSnack(dialog ? static_cast<QWidget*>(dialog.data()) : page.data(), formatError(page, std::current_exception()), deps);
  }
  // A dialog still on screen, as after a failure, gets its buttons back.
  if (dialog && dialog->isVisible()) {
    form->saving = false;
    form->applySaving();
  }
}

// The store counterpart of addMemberSave(), with the same order: mark as saving, send, accept on
// success or report the failure, then free the buttons if the dialog is still shown.
QCoro::Task<void> attachStoreSave(QPointer<QWidget> page, QPointer<KivoDialog> dialog, AdminScreenDeps deps, QString officeId,
                                  QString sellerId, std::shared_ptr<OfficeChoiceForm> form) {
  form->saving = true;
  form->applySaving();
  try {
    AdminRepository repository(officeDialogHttp(deps));
    auto attaching = repository.attachStoreToDeliveryOffice(officeId, sellerId);
    co_await std::move(attaching);
    if (page && dialog) dialog->accept();
  } catch (...) {
    if (page) officeDialogSnack(dialog ? static_cast<QWidget*>(dialog.data()) : page.data(), formatError(page, std::current_exception()), deps);
  }
  if (dialog && dialog->isVisible()) {
    form->saving = false;
    form->applySaving();
  }
}

// Opens the account picker over the dialog and takes its result into the form. The id goes to the
// form and the readable text to the field; a cancelled picker changes neither.
QCoro::Task<void> pickAccountInto(QPointer<KivoDialog> dialog, AdminScreenDeps deps, std::shared_ptr<OfficeChoiceForm> form,
                                  QPointer<QLineEdit> field, QPointer<QLabel> error) {
  auto picking = showAccountPicker(dialog, deps);
  const std::optional<AdminUserRow> user = co_await std::move(picking);
  // A choice that comes back after the dialog closed is dropped.
  if (!user || !dialog || !field) co_return;
  form->chosenId = QString::number(user->id);
  field->setText(accountSelectedText(*user));
  // An account is chosen now, so the message asking for one no longer applies.
  if (error) error->hide();
}

// The store counterpart of pickAccountInto(). It differs in that a store's id may be refused,
// while a user's id is taken as it is.
QCoro::Task<void> pickSellerInto(QPointer<KivoDialog> dialog, AdminScreenDeps deps, std::shared_ptr<OfficeChoiceForm> form,
                                 QPointer<QLineEdit> field, QPointer<QLabel> error) {
  auto picking = showSellerPicker(dialog, deps);
  const std::optional<AdminSellerRow> seller = co_await std::move(picking);
  if (!seller || !dialog || !field) co_return;
  const std::optional<QString> sellerId = sellerSelectedId(*seller);
  if (!sellerId) {
    // A row whose id reads as no store is refused; the choice stays as it was.
    officeDialogSnack(dialog, officeDialogText(prefersArabic(dialog), "Unexpected error", "خطأ غير متوقع"), deps);
    co_return;
  }
  form->chosenId = *sellerId;
  field->setText(sellerSelectedText(*seller));
  if (error) error->hide();
}

// The choice field's two ways to the picker run `pick` while nothing is being saved.
void connectOfficeChoice(KivoDialog* dialog, const OfficeChoiceField& field, const std::shared_ptr<OfficeChoiceForm>& form,
                         std::function<void()> pick) {
  const auto open = [form, pick] {
    if (!form->saving) pick();
  };
  QObject::connect(field.pick, &QAction::triggered, dialog, open);
  QObject::connect(field.searchButton, &QPushButton::clicked, dialog, open);
}

// The dialog's Cancel and filled save button, named after `namePrefix`; while the form saves,
// both and the field's two ways to the picker rest, and neither Escape nor a press outside closes
// the dialog, so the save's outcome is always reported.
QPushButton* addOfficeChoiceActions(KivoDialog* dialog, const OfficeChoiceField& field, const std::shared_ptr<OfficeChoiceForm>& form,
                                    bool arabic, const QString& saveText, const QString& namePrefix) {
  QPushButton* cancel = dialog->addButton(officeDialogText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, namePrefix + QStringLiteral("Cancel"));
  // Pressing Save does not finish the dialog by itself: the save coroutine accepts it after the
  // request has succeeded.
  QPushButton* save = dialog->addButton(saveText, KivoDialog::Neutral, namePrefix + QStringLiteral("Save"));
  setRole(save, KivoRole::filledButton);
  // Neither button is an automatic default, so Enter in one of the form's fields does not press
  // it.
  save->setAutoDefault(false);
  cancel->setAutoDefault(false);
  QPointer<QPushButton> saveGuard(save);
  QPointer<QPushButton> cancelGuard(cancel);
  QPointer<QPushButton> searchGuard(field.searchButton);
  // A plain pointer: the action belongs to the line edit, which sits in the same row as the search
  // button, so `searchGuard` stands in for both below.
  QAction* pickAction = field.pick;
  QPointer<KivoDialog> dialogGuard(dialog);
  // The form is captured as a plain pointer because it stores this function; a shared pointer
  // would form a cycle and keep the form alive for good.
  form->applySaving = [form = form.get(), dialogGuard, saveGuard, cancelGuard, searchGuard, pickAction] {
    if (dialogGuard) dialogGuard->setDismissible(!form->saving);
    if (saveGuard) saveGuard->setEnabled(!form->saving);
    if (cancelGuard) cancelGuard->setEnabled(!form->saving);
    if (searchGuard) searchGuard->setEnabled(!form->saving);
    if (searchGuard) pickAction->setEnabled(!form->saving);
  };
  return save;
}

// Shows the dialog; once it saved (and only while the page is shown), says `done` and reloads.
QCoro::Task<void> presentOfficeChoiceDialog(QPointer<QWidget> page, KivoDialog* dialog, AdminScreenDeps deps, QString done,
                                            OfficeReload reload) {
  auto presenting = KivoDialog::present(dialog);
  const int code = co_await std::move(presenting);
  if (code != QDialog::Accepted || !page) co_return;
  officeDialogSnack(page, done, deps);
  // The reload function is optional. When there is one it is awaited, so the caller resumes after
  // the reload has ended.
  if (reload) {
    auto reloading = reload();
    co_await std::move(reloading);
  }
}

// Fills a dropdown whose entries show a label and carry a value as item data. `current` selects
// the entry with that value: "manager" among the four roles selects index 3. A value that is not
// in the list leaves the first entry selected, as a combo box does by itself.
QComboBox* officeDialogChoice(QWidget* parent, const QString& name, const QList<QPair<const char*, const char*>>& items,
                              const QString& current) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (const auto& [value, label] : items) {
    box->addItem(QString::fromUtf8(label), QString::fromLatin1(value));
    if (current == QLatin1String(value)) box->setCurrentIndex(box->count() - 1);
  }
  return box;
}

// Puts a caption above a control and moves the control under the new row, which then owns it. The
// buddy link and the accessible name tie the caption to the control for keyboard and screen reader
// users.
QWidget* officeDialogLabelled(QWidget* parent, const QString& label, QWidget* control) {
  auto* row = new QWidget(parent);
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* caption = new QLabel(label, row);
  setRole(caption, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  caption->setBuddy(control);
  column->addWidget(caption);
  control->setParent(row);
  column->addWidget(control);
  control->setAccessibleName(label);
  return row;
}


}  // namespace

// Opens the form for a new office member, with `role` preselected. Three pieces work together:
// connectOfficeChoice() fills in the account, the Save handler checks and sends, and
// presentOfficeChoiceDialog() waits for the end. The texts follow the language the page had when
// the dialog opened.
QCoro::Task<void> showAddMemberDialog(QWidget* page, AdminScreenDeps deps, QString officeId, QString role, OfficeReload reload) {
  QPointer<QWidget> guard(page);
  if (!guard) co_return;
  deps = withDefaults(std::move(deps));
  const bool arabic = prefersArabic(guard);
  KivoDialogOptions options;
  options.maxWidth = 460;
  options.minWidth = 460;
  auto* dialog = new KivoDialog(guard, options);
  dialog->setObjectName(QStringLiteral("adminAddMemberDialog"));
  dialog->setTitle(officeDialogText(arabic, "Add office member", "إضافة عضو للمكتب"));
  QPointer<KivoDialog> shown(dialog);
  auto form = std::make_shared<OfficeChoiceForm>();

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const OfficeChoiceField account = officeChoiceField(content, QStringLiteral("adminAddMemberAccount"),
                                                      officeDialogText(arabic, "Selected account", "الحساب المختار"),
                                                      officeDialogText(arabic, "Search accounts", "بحث عن حساب"));
  column->addWidget(account.row);
  // The dropdowns' entries read in Arabic in both languages.
  QComboBox* roleBox = officeDialogChoice(content, QStringLiteral("adminAddMemberRole"),
                                          {{"driver", "السائق"}, {"customer_service", "خدمة العملاء"}, {"supervisor", "المشرف"}, {"manager", "المدير"}},
                                          role);
  column->addWidget(officeDialogLabelled(content, officeDialogText(arabic, "Role", "الدور"), roleBox));
  // A new member starts as pending unless another status is chosen.
  QComboBox* statusBox = officeDialogChoice(content, QStringLiteral("adminAddMemberStatus"),
                                            {{"pending", "قيد الانتظار"}, {"active", "نشط"}, {"suspended", "موقوف"}}, QStringLiteral("pending"));
  column->addWidget(officeDialogLabelled(content, officeDialogText(arabic, "Status", "الحالة"), statusBox));
  // Called just while the dialog is being built, before the first wait, so capturing the locals by
  // reference holds.
  const auto textField = [&](const char* name, const QString& label, const QString& text, Qt::InputMethodHints keyboard) {
    AdminFormFieldSpec spec;
    spec.objectName = QString::fromLatin1(name);
    spec.label = label;
    spec.text = text;
    spec.keyboard = keyboard;
    return adminFormField(content, spec);
  };
  const AdminFormField commission = textField("adminAddMemberCommission", officeDialogText(arabic, "Commission %", "العمولة %"), {},
                                              Qt::ImhFormattedNumbersOnly);
  column->addWidget(commission.row);
  const AdminFormField maximum = textField("adminAddMemberMax", officeDialogText(arabic, "Max active orders", "الحد الأقصى للأوردرات النشطة"), {},
                                           Qt::ImhDigitsOnly);
  column->addWidget(maximum.row);
  auto* shifts = new QHBoxLayout;
  shifts->setSpacing(12);
  // The shift from 09:00 to 17:00 is filled in as real text, not as a placeholder, so it is sent
  // unless it is changed.
  const AdminFormField shiftStart = textField("adminAddMemberShiftStart", officeDialogText(arabic, "Shift start", "بداية الوردية"),
                                              QStringLiteral("09:00"), Qt::ImhNone);
  const AdminFormField shiftEnd = textField("adminAddMemberShiftEnd", officeDialogText(arabic, "Shift end", "نهاية الوردية"),
                                            QStringLiteral("17:00"), Qt::ImhNone);
  shifts->addWidget(shiftStart.row, 1);
  shifts->addWidget(shiftEnd.row, 1);
  column->addLayout(shifts);
  auto* shiftNote = new QLabel(officeDialogText(arabic, "Shifts can continue into the next day, for example 20:00 to 04:00.",
                                                "يمكن أن تمتد الوردية لليوم التالي مثل 20:00 إلى 04:00."),
                               content);
  shiftNote->setObjectName(QStringLiteral("adminAddMemberShiftNote"));
  shiftNote->setWordWrap(true);
  // AlignAbsolute keeps the note on the right in both languages; plain AlignRight would be
  // mirrored in a right-to-left layout.
  shiftNote->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
  setRole(shiftNote, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  column->addWidget(shiftNote);
  auto* notes = new QPlainTextEdit;
  notes->setObjectName(QStringLiteral("adminAddMemberNotes"));
  // Tab moves on to the next control instead of putting a tab character into the notes.
  notes->setTabChangesFocus(true);
  // Room for three lines of text plus 20 pixels: a line spacing of 16 gives a height of 68.
  notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 3 + 20);
  column->addWidget(officeDialogLabelled(content, officeDialogText(arabic, "Notes", "ملاحظات"), notes));
  // The content gets the width that the dialog's minimum leaves after the padding on both sides; a
  // padding of 24, say, would leave 460 - 48 = 412.
  adminDialogFormScroll(dialog, content, options.minWidth - 2 * options.padding);

  // This also sets form->applySaving, which addMemberSave() calls without a test, so it has to
  // come before the form can be saved.
  QPushButton* save = addOfficeChoiceActions(dialog, account, form, arabic, officeDialogText(arabic, "Save", "حفظ"),
                                             QStringLiteral("adminAddMember"));
  // Guards for the picker's coroutine, which may come back after the dialog and its fields are
  // gone.
  QPointer<QLineEdit> accountField(account.edit);
  QPointer<QLabel> accountError(account.error);
  connectOfficeChoice(dialog, account, form, [shown, deps, form, accountField, accountError] {
    runDetached(pickAccountInto(shown, deps, form, accountField, accountError));
  });
  const QString chooseText = officeDialogText(arabic, "Choose an account from search", "اختر حسابا من البحث");
  QObject::connect(save, &QPushButton::clicked, dialog,
                   [guard, shown, deps, officeId, form, roleBox, statusBox, commission, maximum, shiftStart, shiftEnd, notes, account, chooseText] {
                     if (!shown || form->saving) return;
                     // The account is the one entry checked here; the other fields go to
                     // memberInputFromFields() as typed.
                     if (form->chosenId.trimmed().isEmpty()) {
                       account.error->setText(chooseText);
                       account.error->show();
                       return;
                     }
                     // The fields are read at the press, so edits made during the request do not
                     // change what is sent.
                     const AdminDeliveryOfficeMemberInput input = memberInputFromFields(
                         form->chosenId, roleBox->currentData().toString(), statusBox->currentData().toString(), commission.edit->text(),
                         maximum.edit->text(), shiftStart.edit->text(), shiftEnd.edit->text(), notes->toPlainText());
                     runDetached(addMemberSave(guard, shown, deps, officeId, input, form));
                   });
  // The focus starts on the search button, as the field above it cannot be typed into.
  account.searchButton->setFocus();
  const QString done = officeDialogText(arabic, "Office member added", "تمت إضافة العضو للمكتب");
  auto presenting = presentOfficeChoiceDialog(guard, dialog, deps, done, std::move(reload));
  co_await std::move(presenting);
}

// Opens the form that ties a store to the office. It is built from the same helpers as
// showAddMemberDialog(), with the store as its one entry.
QCoro::Task<void> showAttachStoreDialog(QWidget* page, AdminScreenDeps deps, QString officeId, OfficeReload reload) {
  QPointer<QWidget> guard(page);
  if (!guard) co_return;
  deps = withDefaults(std::move(deps));
  const bool arabic = prefersArabic(guard);
  KivoDialogOptions options;
  options.maxWidth = 420;
  options.minWidth = 420;
  auto* dialog = new KivoDialog(guard, options);
  dialog->setObjectName(QStringLiteral("adminAttachStoreDialog"));
  dialog->setTitle(officeDialogText(arabic, "Attach store to office", "ربط محل بالمكتب"));
  QPointer<KivoDialog> shown(dialog);
  auto form = std::make_shared<OfficeChoiceForm>();
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const OfficeChoiceField store = officeChoiceField(content, QStringLiteral("adminAttachStoreChoice"),
                                                    officeDialogText(arabic, "Selected store", "المحل المختار"),
                                                    officeDialogText(arabic, "Search stores", "بحث عن محل"));
  column->addWidget(store.row);
  adminDialogFormScroll(dialog, content, options.minWidth - 2 * options.padding);
  QPushButton* attach = addOfficeChoiceActions(dialog, store, form, arabic, officeDialogText(arabic, "Attach", "ربط"),
                                               QStringLiteral("adminAttachStore"));
  QPointer<QLineEdit> storeField(store.edit);
  QPointer<QLabel> storeError(store.error);
  connectOfficeChoice(dialog, store, form, [shown, deps, form, storeField, storeError] {
    runDetached(pickSellerInto(shown, deps, form, storeField, storeError));
  });
  const QString chooseText = officeDialogText(arabic, "Choose a store from search", "اختر محلا من البحث");
  QObject::connect(attach, &QPushButton::clicked, dialog, [guard, shown, deps, officeId, form, store, chooseText] {
    if (!shown || form->saving) return;
    // Trimmed before the check, and the trimmed text is what gets sent; an empty one means that no
    // store was picked yet.
    const QString sellerId = form->chosenId.trimmed();
    if (sellerId.isEmpty()) {
      store.error->setText(chooseText);
      store.error->show();
      return;
    }
    runDetached(attachStoreSave(guard, shown, deps, officeId, sellerId, form));
  });
  store.searchButton->setFocus();
  const QString done = officeDialogText(arabic, "Store attached", "تم ربط المحل بالمكتب");
  auto presenting = presentOfficeChoiceDialog(guard, dialog, deps, done, std::move(reload));
  co_await std::move(presenting);
}

// ---- Wallet ------------------------------------------------------------------------------------

namespace {

// Shared by the wallet dialog, its handlers and walletConfirm(). A handler changes a field and
// then calls `refresh` to bring the widgets in line with it.
struct WalletDialogState {
  std::vector<AdminDeliveryOfficeDetailsMember> drivers;
  // A copy, not a reference into `drivers`; a preselected driver need not be in that list.
  std::optional<AdminDeliveryOfficeDetailsMember> selected;
  // Either "topup" or "deduct", the two values of the mode switch.
  QString mode = QStringLiteral("topup");
  // True while a request runs; the Confirm handler returns early on it.
  bool busy = false;
  QString sentMode;  // the mode the successful request carried
  std::function<void()> refresh;  // title, labels, chips, projection and buttons follow the state
};

// Checks the entries, sends the adjustment and accepts the dialog on success. Refused input and
// failed requests show a message in the dialog, which stays open with its entries kept.
QCoro::Task<void> walletConfirm(QPointer<QWidget> page, QPointer<KivoDialog> dialog, AdminScreenDeps deps, QString officeId,
                                std::shared_ptr<WalletDialogState> state, QString amountText, QString note) {
  const bool arabic = page && prefersArabic(page);
  // The rules on amount, mode and note sit in walletRefusal(). This gives each refusal its message
  // and stops before a request is sent.
  switch (walletRefusal(amountText, state->mode, note)) {
    case WalletRefusal::amount:
      officeDialogSnack(dialog, officeDialogText(arabic, "Please enter a valid amount greater than 0.", "يرجى إدخال مبلغ صحيح أكبر من صفر."), deps);
      co_return;
    case WalletRefusal::reason:
      officeDialogSnack(dialog, officeDialogText(arabic, "Please enter deduction reason.", "يرجى كتابة سبب الخصم."), deps);
      co_return;
    case WalletRefusal::none:
      break;
  }
  if (!state->selected) co_return;
  // Copied before the wait. The mode switch still works during the request, so state->mode may be
  // "deduct" by the time a "topup" request is answered.
  const QString mode = state->mode;
  const QString memberId = state->selected->id;
  // Dereferenced without a test, which relies on walletRefusal() having refused the texts that
  // give no amount.
  const double amount = *walletAmount(amountText);
  const QString trimmedNote = note.trimmed();
  state->busy = true;
  // A request under way keeps the dialog open: its outcome is always reported.
  dialog->setDismissible(false);
  state->refresh();
  try {
    AdminRepository repository(officeDialogHttp(deps));
    // The one trimmed text is sent in both of the last two arguments.
    auto sending = repository.topupDeliveryOfficeMemberWallet(officeId, memberId, mode, amount, trimmedNote, trimmedNote);
    co_await std::move(sending);
    if (page && dialog) {
      // Set before accept(), because the waiting coroutine reads it once the dialog has ended and
      // takes an empty value to mean that nothing was sent.
      state->sentMode = mode;
      dialog->accept();
    }
  } catch (...) {
    if (page && dialog) officeDialogSnack(dialog, formatError(page, std::current_exception()), deps);
  }
  // After a failure the dialog is still up, so it can be dismissed again. refresh() comes last, to
  // draw the cleared busy flag.
  if (dialog && dialog->isVisible()) {
    state->busy = false;
    dialog->setDismissible(true);
    state->refresh();
  }
}

// Shows the driver as a fixed card when there is nothing to choose. The balance is the one passed
// in and does not change while the dialog is open; the projection below shows the effect of the
// amount.
QWidget* walletFixedDriver(QWidget* parent, const AdminDeliveryOfficeDetailsMember& driver, bool arabic) {
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("adminWalletDriverCard"));
  setLook(card, KivoLook{.role = KivoRole::tintedBox, .tint = office_tone::sky().at(0.06), .side = office_tone::sky().at(0.25),
                         .shape = KivoShape{.radius = 14}});
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  row->addWidget(new KivoIconLabel(QStringLiteral("person_pin"), 28, office_tone::sky(), card));
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  auto* name = new QLabel(memberCardName(driver), card);
  name->setObjectName(QStringLiteral("adminWalletDriverName"));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 14});
  names->addWidget(name);
  auto* phone = new QLabel(latinRun(driver.phone), card);
  phone->setAlignment(readingStart(card));
  setRole(phone, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  names->addWidget(phone);
  row->addLayout(names, 1);
  // Zero counts with the positive balances: 0 and 50 are green, -50 is red.
  QWidget* balance = adminStorePill(latinRun(officeMoney(driver.walletBalance, arabic)),
                                    driver.walletBalance >= 0 ? office_tone::green() : office_tone::red(), {}, card);
  balance->setObjectName(QStringLiteral("adminWalletDriverBalance"));
  row->addWidget(balance, 0, Qt::AlignVCenter);
  return card;
}

}  // namespace

// Opens the dialog that tops up or deducts from a driver's wallet. The widgets are built once and
// then kept in step by raw->refresh, which runs after a change of driver, mode, amount or busy
// state. After a successful request the page shows a message for the mode that was sent and is
// reloaded.
QCoro::Task<void> showDriverWalletAdjustmentDialog(QWidget* page, AdminScreenDeps deps, QString officeId,
                                                   std::vector<AdminDeliveryOfficeDetailsMember> drivers,
                                                   std::optional<AdminDeliveryOfficeDetailsMember> preselected,
                                                   OfficeReload reload) {
  QPointer<QWidget> guard(page);
  if (!guard) co_return;
  deps = withDefaults(std::move(deps));
  const bool arabic = prefersArabic(guard);
  auto state = std::make_shared<WalletDialogState>();
  state->drivers = std::move(drivers);
  // A preselected driver wins, then the first of the list. An empty list without a preselection
  // leaves nobody to adjust, and the call ends before a dialog is made.
  state->selected = preselected ? preselected : (state->drivers.empty() ? std::nullopt : std::optional(state->drivers.front()));
  if (!state->selected) {
    officeDialogSnack(guard, officeDialogText(arabic, "No registered drivers in this office.", "لا يوجد سائقين مسجلين في هذا المكتب."), deps);
    co_return;
  }
  KivoDialogOptions options;
  options.maxWidth = 480;
  options.minWidth = 480;
  auto* dialog = new KivoDialog(guard, options);
  dialog->setObjectName(QStringLiteral("adminWalletDialog"));
  QPointer<KivoDialog> shown(dialog);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  // 1. The title in the mode's colour.
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(12);
  auto* tile = new QFrame(content);
  tile->setFixedSize(44, 44);
  auto* tileLayout = new QHBoxLayout(tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  auto* tileIcon = new KivoIconLabel(QStringLiteral("add"), 24, KivoColor::fixed(Qt::white), tile);
  tileLayout->addWidget(tileIcon, 0, Qt::AlignCenter);
  titleRow->addWidget(tile, 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* title = new QLabel(content);
  title->setObjectName(QStringLiteral("adminWalletTitle"));
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 17});
  titles->addWidget(title);
  auto* subtitle = new QLabel(officeDialogText(arabic, "Driver wallet and credit management", "إدارة الرصيد والعمليات المالية للطيار"), content);
  subtitle->setWordWrap(true);
  setRole(subtitle, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  titles->addWidget(subtitle);
  titleRow->addLayout(titles, 1);
  column->addLayout(titleRow);

  // 2. The driver: a dropdown from two drivers on, else the one fixed.
  WalletDialogState* raw = state.get();
  // Stays null when the fixed card is used; the initial focus is decided by it further down.
  QComboBox* driverBox = nullptr;
  // With a preselected driver there is no dropdown, even if the list holds several.
  if (!preselected && raw->drivers.size() >= 2) {
    QList<QPair<QString, QString>> entries;
    for (const AdminDeliveryOfficeDetailsMember& driver : raw->drivers) entries.append({walletDriverEntry(driver, arabic), driver.id});
    const OfficeDropdown dropdown = officeDropdown(QStringLiteral("adminWalletDriver"), officeDialogText(arabic, "Select Driver", "اختر السائق"),
                                                   entries, raw->selected->id, 0,
                                                   [raw](QString id) {
                                                     // Looks the id up in the list and copies that
                                                     // driver; an id that is not found leaves the
                                                     // selection as it was.
                                                     for (const AdminDeliveryOfficeDetailsMember& driver : raw->drivers) {
                                                       if (driver.id != id) continue;
                                                       raw->selected = driver;
                                                       break;
                                                     }
                                                     // `refresh` is set further down and cleared when the
                                                     // dialog has ended, so a change reported outside
                                                     // that time does not call an empty function.
                                                     if (raw->refresh) raw->refresh();
                                                   },
                                                   QStringLiteral("two_wheeler"), content);
    driverBox = dropdown.box;
    column->addWidget(dropdown.row);
  } else {
    column->addWidget(walletFixedDriver(content, *raw->selected, arabic));
  }

  // 3. The mode switch, which reacts while busy too.
  auto* modes = new OfficeSegmentedSwitch({{QStringLiteral("topup"), officeDialogText(arabic, "Top Up (+)", "شحن رصيد (+)"), QStringLiteral("adminWalletModeTopup")},
                                           {QStringLiteral("deduct"), officeDialogText(arabic, "Deduct (-)", "خصم من الرصيد (-)"), QStringLiteral("adminWalletModeDeduct")}},
                                          raw->mode,
                                          [raw](QString mode) {
                                            raw->mode = mode;
                                            if (raw->refresh) raw->refresh();
                                          },
                                          content);
  modes->setObjectName(QStringLiteral("adminWalletMode"));
  modes->setSegmentTint(QStringLiteral("topup"), office_tone::green());
  modes->setSegmentTint(QStringLiteral("deduct"), office_tone::red());
  column->addWidget(modes);

  // 4 and 5. The amount and its quick chips.
  AdminFormFieldSpec amountSpec;
  amountSpec.objectName = QStringLiteral("adminWalletAmount");
  amountSpec.label = officeDialogText(arabic, "Amount (EGP)", "المبلغ (ج.م)");
  amountSpec.keyboard = Qt::ImhFormattedNumbersOnly;
  const AdminFormField amount = adminFormField(content, amountSpec);
  amount.edit->addAction(iconFor(QStringLiteral("payments"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  column->addWidget(amount.row);
  auto* quickChips = new QWidget(content);
  auto* quick = new KivoFlowLayout(quickChips, 6);
  // A chip replaces the amount instead of adding to it: 50 and then 100 gives 100. Setting the
  // text emits textChanged when it differs, which updates the projection.
  for (int value : {50, 100, 200, 500, 1000}) {
    auto* chip = new QPushButton(QString::number(value) + QLatin1Char(' ') + officeDialogText(arabic, "EGP", "ج.م"), quickChips);
    chip->setObjectName(QStringLiteral("adminWalletQuick_%1").arg(value));
    chip->setAutoDefault(false);
    setRole(chip, KivoRole::chip);
    QLineEdit* edit = amount.edit;
    QObject::connect(chip, &QPushButton::clicked, edit, [edit, value] { edit->setText(QString::number(value)); });
    quick->addWidget(chip);
  }
  column->addWidget(quickChips);

  // 6 and 7. The note and the reason chips of the mode (in the language at opening).
  AdminFormFieldSpec noteSpec;
  noteSpec.objectName = QStringLiteral("adminWalletNote");
  noteSpec.keyboard = Qt::ImhNone;
  const AdminFormField note = adminFormField(content, noteSpec);
  note.edit->addAction(iconFor(QStringLiteral("notes"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  column->addWidget(note.row);
  // The spec carries no label text, because the wording depends on the mode and is written by
  // `refresh`. The first label found in the row is taken for it, and `refresh` skips the step if
  // there is none.
  auto* noteLabel = note.row->findChild<QLabel*>();
  auto* chips = new QWidget(content);
  chips->setObjectName(QStringLiteral("adminWalletReasons"));
  auto* chipRow = new KivoFlowLayout(chips, 6);
  column->addWidget(chips);

  // 8. The projection.
  auto* projection = new QFrame(content);
  projection->setObjectName(QStringLiteral("adminWalletProjection"));
  setRole(projection, KivoRole::softBox, std::nullopt, KivoShape{.radius = 12});
  auto* projectionRow = new QHBoxLayout(projection);
  projectionRow->setContentsMargins(12, 10, 12, 10);
  auto* projectionLabel = new QLabel(officeDialogText(arabic, "Projected Balance:", "الرصيد بعد العملية:"), projection);
  setRole(projectionLabel, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700});
  projectionRow->addWidget(projectionLabel);
  projectionRow->addStretch(1);
  auto* projected = new QLabel(projection);
  projected->setObjectName(QStringLiteral("adminWalletProjected"));
  projectionRow->addWidget(projected);
  column->addWidget(projection);
  adminDialogFormScroll(dialog, content, options.minWidth - 2 * options.padding);

  // 9. Cancel and Confirm.
  QPushButton* cancel = dialog->addButton(officeDialogText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminWalletCancel"));
  // Made without text, as its wording and colour depend on the mode and come from `refresh`.
  QPushButton* confirm = dialog->addButton(QString(), KivoDialog::Neutral, QStringLiteral("adminWalletConfirm"));
  cancel->setAutoDefault(false);
  confirm->setAutoDefault(false);

  QLineEdit* amountEdit = amount.edit;
  QLineEdit* noteEdit = note.edit;
  QPointer<QWidget> chipsGuard(chips);
  QString chipsMode;  // the mode the chips were made for
  // Brings the widgets that depend on the state up to date. `raw` is a plain pointer, since this
  // function is stored in the very state it points to. The lambda is mutable because it remembers
  // in its own copy of `chipsMode` which mode the chips were last made for.
  raw->refresh = [raw, arabic, tile, tileIcon, title, noteLabel, chipsGuard, chipRow, noteEdit, amountEdit, projected, confirm, cancel,
                  chipsMode]() mutable {
    const bool deduct = raw->mode == QLatin1String("deduct");
    const KivoColor tone = deduct ? office_tone::red() : office_tone::green();
    setRole(tile, KivoRole::tintedBox, tone, KivoShape{.radius = 12});
    tileIcon->setIconName(deduct ? QStringLiteral("remove") : QStringLiteral("add"));
    title->setText(deduct ? officeDialogText(arabic, "Deduct from driver", "خصم من رصيد السائق")
                          : officeDialogText(arabic, "Top up driver balance", "شحن رصيد للسائق"));
    if (noteLabel) {
      noteLabel->setText(deduct ? officeDialogText(arabic, "Deduction Reason (Required)", "سبب الخصم (مطلوب)")
                                : officeDialogText(arabic, "Statement / Notes (Optional)", "البيان / ملاحظات (اختياري)"));
    }
    // This function also runs on each change of the amount, and the comparison keeps the chips
    // from being rebuilt at every keystroke. `chipsMode` starts empty, so the first call builds
    // them.
    if (chipsGuard && chipsMode != raw->mode) {
      chipsMode = raw->mode;
      while (QLayoutItem* item = chipRow->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
          widget->hide();
          // The old chips live until the event loop deletes them, while the new ones reuse names
          // such as "adminWalletReason_0". Clearing the old names keeps a lookup by name from
          // finding a chip that is on its way out.
          widget->setObjectName(QString());
          widget->deleteLater();
        }
        delete item;
      }
      int index = 0;
      for (const QString& reason : walletReasonChips(raw->mode, arabic)) {
        auto* chip = new QPushButton(reason, chipsGuard);
        chip->setObjectName(QStringLiteral("adminWalletReason_%1").arg(index++));
        chip->setAutoDefault(false);
        setRole(chip, KivoRole::chip);
        // A reason replaces the whole note, which can still be edited afterwards.
        QObject::connect(chip, &QPushButton::clicked, noteEdit, [noteEdit, reason] { noteEdit->setText(reason); });
        chipRow->addWidget(chip);
      }
    }
    const double balance = raw->selected ? raw->selected->walletBalance : 0.0;
    // Computed from the text as it stands, so the figure follows the typing. Its colour goes by
    // the result and not by the mode: 0 or more is green, below 0 is red.
    const double after = walletProjection(balance, amountEdit->text(), raw->mode);
    projected->setText(latinRun(officeMoney(after, arabic)));
    setLook(projected, KivoLook{.role = KivoRole::tintedText, .tint = after >= 0 ? office_tone::green() : office_tone::red(),
                                .shape = KivoShape{.weight = 900, .pixelSize = 15}});
    confirm->setText(deduct ? officeDialogText(arabic, "Confirm Deduct", "تأكيد الخصم") : officeDialogText(arabic, "Confirm Top-up", "تأكيد الشحن"));
    // The disabled fill is the same tone at 70 percent, so a disabled button keeps the colour of
    // its mode.
    setLook(confirm, KivoLook{.role = KivoRole::filledButton, .tint = tone, .ink = KivoColor::fixed(Qt::white),
                              .disabledFill = tone.at(0.7), .shape = KivoShape{.weight = 800}});
    const QIcon icon = iconFor(deduct ? QStringLiteral("remove") : QStringLiteral("check"), 18, KivoColor::fixed(Qt::white));
    setAdminButtonBusy(confirm, raw->busy, icon, KivoColor::fixed(Qt::white));
    cancel->setEnabled(!raw->busy);
  };
  QObject::connect(amountEdit, &QLineEdit::textChanged, dialog, [raw] { raw->refresh(); });
  QObject::connect(confirm, &QPushButton::clicked, dialog, [guard, shown, deps, officeId, state, amountEdit, noteEdit] {
    // walletConfirm() sets `busy` before it first waits, so a quick second press ends here instead
    // of sending the amount twice.
    if (!shown || state->busy) return;
    runDetached(walletConfirm(guard, shown, deps, officeId, state, amountEdit->text(), noteEdit->text()));
  });
  // The title, the projected balance and the Confirm button have no text until this first call, so
  // it must come before the dialog is shown.
  raw->refresh();
  // The focus goes to the first thing to decide: the driver if there is a choice, else the amount.
  if (driverBox) driverBox->setFocus();
  else amountEdit->setFocus();
  auto presenting = KivoDialog::present(dialog);
  const int code = co_await std::move(presenting);
  // Dropped once the dialog has ended, since it holds plain pointers to the dialog's widgets.
  raw->refresh = nullptr;
  // sentMode is empty unless a request succeeded, so an acceptance without one reports nothing and
  // reloads nothing.
  if (code != QDialog::Accepted || !guard || state->sentMode.isEmpty()) co_return;
  const QString message = state->sentMode == QLatin1String("deduct")
                              ? officeDialogText(arabic, "Amount deducted successfully", "تم خصم المبلغ من رصيد السائق بنجاح")
                              : officeDialogText(arabic, "Driver balance topped up successfully", "تم شحن رصيد السائق بنجاح");
  // Shown directly rather than through officeDialogSnack(), which has no parameter for the success
  // tone.
  showKivoSnackBar(guard, message, std::nullopt, {}, kOfficeDialogSnack, KivoSnackBarTone::success, *deps.time);
  if (reload) {
    auto reloading = reload();
    co_await std::move(reloading);
  }
}

}  // namespace kivo::admin
