/*
 * Shows one office member, with figures, profile, settlements and orders, and lets managers and
 * supervisors act on it. Data comes from a single request made by reload(), which stores the
 * answer in m_details and queues a rebuild; rebuild() then draws the whole column from m_state and
 * m_details. Each of the three actions checks its preconditions, raises its own busy flag, starts
 * a service request and hands it to completeAction(), which lowers the flag and reports the
 * outcome. Since dialogs and requests suspend these coroutines, the page can be destroyed or
 * reloaded in between, so the code copies what it needs first and checks a QPointer to the page
 * before touching members again.
 */
#include "features/dashboard/presentation/screens/delivery_office/members/delivery_office_member_details_screen.h"

#include "core/network/api_exceptions.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/members/delivery_office_member_dialogs.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/widgets/busy_icon_button.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "features/dashboard/presentation/widgets/office_settlement_card.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace kivo::office {

namespace {

// The three texts exactly as typed. Nothing here has been checked: the caller turns the amount
// into a number with readOfficeRecordedAmount() after the dialog has closed.
struct MemberSettlementForm {
  QString amount;
  QString reason;
  QString notes;
};

// "Driver settlement": the amount received (filled from the day's preview), a reason for a
// difference and notes.
QCoro::Task<std::optional<MemberSettlementForm>> promptMemberSettlement(QWidget* context, QString prefill) {
  const bool arabic = officeArabic(context);
  // A QPointer because the dialog may be deleted by its parent while this coroutine is suspended.
  QPointer<KivoDialog> dialog(new KivoDialog(context));
  dialog->setObjectName(QStringLiteral("officeMemberSettlementDialog"));
  dialog->setCardWidth(380, 480);
  dialog->setTitle(officeText(arabic, "Driver settlement", "تسوية السواق"));
  QVBoxLayout* body = dialog->body();
  body->setSpacing(8);
  // Adds a label with a line edit below it and returns the edit. It captures locals by reference,
  // which is fine because it is called only before the coroutine suspends.
  const auto field = [&](const char* name, const char* english, const char* arabicText, const QString& text) {
    QLabel* label = officeLabel(officeText(arabic, english, arabicText), KivoRole::strongText, dialog, 700);
    label->setAlignment(readingStart(context));
    body->addWidget(label);
    auto* edit = new QLineEdit(text, dialog);
    edit->setObjectName(QString::fromLatin1(name));
    body->addWidget(edit);
    return edit;
  };
  QLineEdit* amount = field("officeMemberSettlementAmount", "Received from driver", "المبلغ المستلم من السواق", prefill);
  // Only a hint for on-screen keyboards. Other characters can still be typed, so the text has to
  // be parsed and checked afterwards.
  amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  QLineEdit* reason = field("officeMemberSettlementReason", "Difference reason", "سبب الفرق إن وجد", QString());
  QLineEdit* notes = field("officeMemberSettlementNotes", "Notes", "ملاحظات", QString());
  dialog->addButton(officeText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("officeMemberSettlementCancel"));
  QPushButton* submit = dialog->addButton(officeText(arabic, "Submit", "إرسال"), KivoDialog::Neutral, QStringLiteral("officeMemberSettlementSubmit"));
  setRole(submit, KivoRole::filledButton);
  // Shared between the click handler and this coroutine, so the answer can be read after the
  // dialog has closed without going back to its line edits.
  auto form = std::make_shared<std::optional<MemberSettlementForm>>();
  QObject::connect(submit, &QPushButton::clicked, dialog, [dialog, amount, reason, notes, form] {
    *form = MemberSettlementForm{amount->text(), reason->text(), notes->text()};
    // Accepting comes after the form is filled: the Accepted result is what tells the code below
    // that there is an answer to return.
    dialog->accept();
  });
  const int result = co_await KivoDialog::present(dialog);
  // Any ending other than Submit gives no form at all. The caller relies on this to tell a
  // cancelled dialog, which stays silent, from a submitted but unusable amount, which gets a
  // message.
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *form;
}

// Blank covers text of spaces only as well as empty text; both show as "-" rather than going to
// the date formatter.
QString memberDetailsTimeOrDash(const QString& time, bool arabic) {
  return time.trimmed().isEmpty() ? QStringLiteral("-") : formatOfficeIsoDate(time, arabic);
}

}  // namespace

// Takes the first settlement in list order that is in either submitted state, or nullptr when
// there is none. The pointer leads into details.settlements, so it is valid only while that
// payload stays unchanged; copy what is needed before awaiting anything. The profile card uses the
// same function to choose its buttons, which keeps the button and the confirmed settlement in
// agreement.
const DeliveryOfficeSettlement* officePendingSettlement(const DeliveryOfficeMemberDetailsPayload& details) {
  for (const DeliveryOfficeSettlement& settlement : details.settlements) {
    if (settlement.isSubmitted() || settlement.isSubmittedToManager()) return &settlement;
  }
  return nullptr;
}

// Reads a typed amount, or gives nothing for blank, unparsable or negative text. Zero is accepted,
// so a driver who handed over no money can still be settled.
std::optional<double> readOfficeRecordedAmount(const QString& text) {
  QString normal = text.trimmed();
  // A comma counts as the decimal point, never as a thousands separator: " 12,50 " is trimmed,
  // becomes "12.50" and is read as 12.5.
  normal.replace(QLatin1Char(','), QLatin1Char('.'));
  if (normal.isEmpty()) return std::nullopt;
  const std::optional<double> amount = json::parseDecimalNumber(normal);
  if (!amount || *amount < 0) return std::nullopt;
  return amount;
}

// The order matters: startDashboardScreen() sets up m_body and the column, rebuildFrame() needs
// m_body, and rebuild() fills the column. The load starts at construction, without waiting for the
// page to be shown.
DeliveryOfficeMemberDetailsScreen::DeliveryOfficeMemberDetailsScreen(QString memberId, OfficeScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_memberId(std::move(memberId)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("DeliveryOfficeMemberDetailsScreen"));
  m_column = startDashboardScreen(this, m_body, 16);
  rebuildFrame();
  rebuild();
  runDetached(reload());
}

DeliveryOfficeMemberDetailsScreen::~DeliveryOfficeMemberDetailsScreen() = default;

// The clock handed in with the dependencies, else the system one. Both the fallback settlement
// date and the snack bars go through it, so a substituted clock governs them together.
TimeSource& DeliveryOfficeMemberDetailsScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// Without a user callback there is no user, so both role checks below are false and the page
// offers no actions.
std::optional<AppUser> DeliveryOfficeMemberDetailsScreen::currentUser() const {
  return m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
}

// Asked anew on each call instead of being stored, so a changed user or role takes effect at the
// next rebuild or click. A user without an office context is neither manager nor supervisor.
bool DeliveryOfficeMemberDetailsScreen::isManager() const {
  const std::optional<AppUser> user = currentUser();
  return user && user->deliveryOfficeContext && user->deliveryOfficeContext->isManager();
}

bool DeliveryOfficeMemberDetailsScreen::isSupervisor() const {
  const std::optional<AppUser> user = currentUser();
  return user && user->deliveryOfficeContext && user->deliveryOfficeContext->isSupervisor();
}

// The texts are baked into the widgets when they are built, so a language change has to build them
// again: the frame at once, the body through the queue.
void DeliveryOfficeMemberDetailsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    rebuildFrame();
    scheduleRebuild();
  }
}

void DeliveryOfficeMemberDetailsScreen::rebuildFrame() {
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeMemberDetailsScreen> self(this);
  DashboardPage::Options options;
  options.title = officeText(arabic, "Member details", "تفاصيل العضو");
  options.subtitle = officeText(arabic, "Inspect the member profile and their office orders.", "عرض بيانات السائق أو العضو والأوردرات المرتبطة به.");
  // The frame keeps this callback, so it holds a guarded pointer and does nothing once the page is
  // gone. A failed reload is thrown on to whoever awaits the refresh.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  options.maxWidth = 1160;
  // The new frame is given the existing m_body, and m_column is not reassigned, so later rebuilds
  // go on filling the same column.
  replaceDashboardPageFrame(this, m_pageFrame, m_body, std::move(options));
}

// Loads the member and publishes the result only if no newer load has begun. A failure is both
// shown on the page and rethrown, so an awaiting caller learns of it too. m_details keeps its old
// value until the answer arrives, though the page shows the spinner meanwhile.
QCoro::Task<void> DeliveryOfficeMemberDetailsScreen::reload() {
  QPointer<DeliveryOfficeMemberDetailsScreen> self(this);
  // Marks this load as the newest. If load 1 is still waiting when load 2 starts, m_generation is
  // 2; when load 1 answers, its own 1 no longer matches and its result is dropped, whichever
  // finishes first.
  const quint64 generation = ++m_generation;
  // Read before the await, because the widget may no longer exist when the error text is made.
  const bool arabic = officeArabic(this);
  m_state = LoadState::running;
  scheduleRebuild();
  std::optional<DeliveryOfficeMemberDetailsPayload> loaded;
  std::exception_ptr failure;
  try {
    // Thrown inside the try so that a missing client takes the same route as a failed request and
    // ends in the page's failure state instead of an endless spinner.
    if (!m_deps.http) throw std::logic_error("The page has no service client.");
    DeliveryOfficeRepository repository(*m_deps.http);
    loaded = co_await repository.fetchMemberDetails(m_memberId);
  } catch (...) {
    failure = std::current_exception();
  }
  // The pointer has to be tested first, since m_generation is itself a member of the page.
  if (self && generation == m_generation) {
    // After a failure loaded is empty, so this also clears the details of an earlier successful
    // load. The page then shows the error and the actions refuse to run, as they require
    // m_details.
    m_details = std::move(loaded);
    m_state = m_details ? LoadState::succeeded : LoadState::failed;
    m_errorText = failure ? officeErrorText(failure, arabic) : QString();
    scheduleRebuild();
  }
  // Outside the check above, so the caller is told of the failure even when the page is gone or a
  // newer load has taken over.
  if (failure) std::rethrow_exception(failure);
}

void DeliveryOfficeMemberDetailsScreen::snack(const QString& text) { showPlainSnackBar(this, text, std::chrono::seconds(4), time()); }

// The common ending of the three actions. The caller has already set *busy and started the
// request; this waits for the outcome, clears the flag and shows the message, if there is one.
// busy must point to a member of this page, which is why it is written only after the page is
// known to be alive.
QCoro::Task<void> DeliveryOfficeMemberDetailsScreen::completeAction(QCoro::Task<void> request, QString successText, bool* busy) {
  QPointer<DeliveryOfficeMemberDetailsScreen> self(this);
  const QPointer<QObject> owner(this);
  const bool arabic = officeArabic(this);
  // Handed to officeChangeOutcome() so that it can reload the page. The guarded pointer makes it
  // harmless if the page closes while the request is running.
  const std::function<QCoro::Task<void>()> reloadPage = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  std::optional<QString> message;
  std::exception_ptr failure;
  try {
    message = co_await officeChangeOutcome(owner, std::move(request), reloadPage, successText, arabic);
  } catch (...) {
    // Kept rather than left to escape, so that the busy flag is cleared first; otherwise the
    // action's button would stay disabled after a failure.
    failure = std::current_exception();
  }
  if (self) {
    *busy = false;
    scheduleRebuild();
  }
  if (failure) std::rethrow_exception(failure);
  if (self && message) snack(*message);
}

// Asks for the received amount and records it for the driver. A manager's entry is declared
// directly, a supervisor's is submitted to the manager. The role is read once before the dialog
// opens, and that same answer picks the route after it closes.
QCoro::Task<void> DeliveryOfficeMemberDetailsScreen::submitSettlementForMember() {
  const bool manager = isManager();
  const bool supervisor = isSupervisor();
  // Repeats the conditions under which the button is offered, as the state may have changed since
  // it was drawn. m_settling also stops a second click from opening a second dialog.
  if (m_settling || !m_details || !m_details->member.isDriver() || !(manager || supervisor) || !m_deps.http) co_return;
  QPointer<DeliveryOfficeMemberDetailsScreen> self(this);
  const bool arabic = officeArabic(this);
  // Copies, not references: a refresh during the dialog or the request may replace m_details.
  const DeliveryOfficeMember member = m_details->member;
  const std::optional<DeliveryOfficeDriverSettlementPreview> preview = m_details->currentSettlementPreview;
  // Raised before the dialog opens, so the action counts as busy while the user is still typing.
  // Each way out from here on a living page must lower it again, either directly or through
  // completeAction().
  m_settling = true;
  scheduleRebuild();
  // Named before the await (g++ 12 destroys temporaries of an awaited expression twice).
  const QString prefill = preview ? formatFixedDecimals(preview->actualAmount, 2) : QString();
  const std::optional<MemberSettlementForm> form = co_await promptMemberSettlement(this, prefill);
  // The page closed behind the dialog. The busy flag went with it, so there is nothing to reset.
  if (!self) co_return;
  const std::optional<double> amount = form ? readOfficeRecordedAmount(form->amount) : std::nullopt;
  if (!form || !amount) {
    // Only a submitted form with a bad amount gets the message; cancelling is silent. Either way
    // the action ends, and the user has to press the button again to retry.
    if (form) snack(officeText(arabic, "Enter a valid settlement amount.", "اكتب مبلغ صحيح للتسوية."));
    m_settling = false;
    scheduleRebuild();
    co_return;
  }
  // The preview's own date is preferred so that the entry belongs to the day whose figures were
  // shown. Without a preview, or with a blank date in it, today's local date from the page's clock
  // is used.
  const QString date = preview && !preview->settlementDate.trimmed().isEmpty() ? preview->settlementDate : localDateText(time().now());
  // Lives in the coroutine's frame, so it remains valid until completeAction() has finished with
  // the request made from it.
  DeliveryOfficeRepository repository(*m_deps.http);
  // The manager route comes first, so a user holding both roles records the settlement directly.
  if (manager) {
    QCoro::Task<void> request = repository.declareSettlement(member.userId, date, *amount, form->reason, form->notes);
    const QString success = officeText(arabic, "Driver settlement recorded.", "تم تسجيل تسوية السواق.");
    co_await completeAction(std::move(request), success, &m_settling);
  } else {
    QCoro::Task<void> request = repository.submitSettlement(date, *amount, form->reason, form->notes, member.userId);
    const QString success = officeText(arabic, "Driver settlement submitted to the manager.", "تم إرسال تسوية السواق للمدير.");
    co_await completeAction(std::move(request), success, &m_settling);
  }
}

// Confirms the first settlement still awaiting confirmation; managers only. There is no dialog:
// the click sends the request. If nothing is pending any more, it ends before the busy flag is
// raised.
QCoro::Task<void> DeliveryOfficeMemberDetailsScreen::confirmMemberSettlement() {
  if (m_confirming || !m_details || !isManager() || !m_deps.http) co_return;
  const DeliveryOfficeSettlement* pending = officePendingSettlement(*m_details);
  if (!pending) co_return;
  // Copied because pending points into m_details, which a reload can replace while the request is
  // running.
  const QString id = pending->id;
  m_confirming = true;
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.confirmSettlement(id);
  const QString success = officeText(officeArabic(this), "Settlement confirmed.", "تم تأكيد التسوية.");
  co_await completeAction(std::move(request), success, &m_confirming);
}

// Lets a manager add to or deduct from the member's wallet. The dialog supplies the action, amount
// and note together, and its action also decides the wording of the success message.
QCoro::Task<void> DeliveryOfficeMemberDetailsScreen::topupMemberWallet() {
  if (m_adjusting || !m_details || !isManager() || !m_deps.http) co_return;
  QPointer<DeliveryOfficeMemberDetailsScreen> self(this);
  const DeliveryOfficeMember member = m_details->member;
  m_adjusting = true;
  scheduleRebuild();
  const std::optional<OfficeWalletAdjustment> adjustment = co_await promptOfficeWalletAdjustment(this, member);
  if (!self) co_return;
  // No adjustment means that the dialog gave no answer, so the flag is lowered and nothing is sent
  // or shown.
  if (!adjustment) {
    m_adjusting = false;
    scheduleRebuild();
    co_return;
  }
  DeliveryOfficeRepository repository(*m_deps.http);
  // The wallet request identifies the member by id, while the settlement requests use userId. The
  // two fields are not interchangeable here.
  QCoro::Task<void> request = repository.topupMemberWallet(member.id, adjustment->action, adjustment->amount, adjustment->note);
  const QString success = officeWalletSuccessText(*adjustment, officeArabic(this));
  co_await completeAction(std::move(request), success, &m_adjusting);
}

// ---- What the page shows ----------------------------------------------------------------------------

void DeliveryOfficeMemberDetailsScreen::scheduleRebuild() {
  // Merges requests: several changes within one turn of the event loop lead to a single rebuild
  // that shows the final state.
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QPointer<DeliveryOfficeMemberDetailsScreen> self(this);
  // Deferred to the event loop because a rebuild clears the very buttons whose clicks ask for it;
  // this way the click handler has returned before its button goes.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Lowered before rebuilding, so a change requested by a listener of rebuilt() queues a further
    // rebuild instead of being lost.
    self->m_rebuildQueued = false;
    self->rebuild();
  });
}

// Draws the column from scratch in one of three forms: spinner, failure or details. It runs
// without suspending, so references into m_details stay valid throughout. Call scheduleRebuild()
// from event handlers rather than this directly.
void DeliveryOfficeMemberDetailsScreen::rebuild() {
  clearDashboardColumn(m_column);
  const bool arabic = officeArabic(this);
  // Tested before m_details, because during a refresh the old details are still stored; the
  // spinner replaces them until the new answer is in.
  if (m_state == LoadState::running) {
    auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), m_body);
    spinner->setObjectName(QStringLiteral("officeMemberDetailsLoading"));
    m_column->addSpacing(40);
    m_column->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (!m_details) {
    DashboardEmptyState::Options failed;
    failed.title = officeText(arabic, "Could not load member details", "تعذر تحميل تفاصيل العضو");
    failed.message = m_errorText;
    failed.icon = QStringLiteral("error_outline");
    auto* state = new DashboardEmptyState(failed, m_body);
    state->setObjectName(QStringLiteral("officeMemberDetailsFailed"));
    m_column->addWidget(state);
  } else {
    const DeliveryOfficeMemberDetailsPayload& details = *m_details;
    const DeliveryOfficeMemberOrderSummary& summary = details.summary;
    auto* stats = new DashboardStatsRow(
        {DashboardStatItem{officeText(arabic, "Total orders", "كل الأوردرات"), QString::number(summary.totalOrders), QStringLiteral("receipt_long")},
         DashboardStatItem{officeText(arabic, "Active orders", "أوردرات نشطة"), QString::number(summary.activeOrders), QStringLiteral("local_shipping")},
         DashboardStatItem{officeText(arabic, "Completed", "تم تسليمها"), QString::number(summary.completedOrders), QStringLiteral("done_all")},
         DashboardStatItem{officeText(arabic, "Delivery work", "إجمالي شغل الدليفري"), latinRun(officeMoney(summary.grossCollected)),
                           QStringLiteral("payments")}},
        m_body);
    stats->setObjectName(QStringLiteral("officeMemberDetailsStats"));
    m_column->addWidget(stats);
    m_column->addWidget(buildProfileCard(details, m_body));
    // The preview and its orders need both a driver and a preview in the answer. The settlements
    // table and the two order lists below appear for members of any role, even when empty.
    if (details.member.isDriver() && details.currentSettlementPreview) {
      m_column->addWidget(buildPreviewCard(*details.currentSettlementPreview, m_body));
      m_column->addWidget(officeOrderSectionCard(details.currentSettlementPreview->orders,
                                                 officeText(arabic, "Current settlement orders", "أوردرات التسوية الحالية"),
                                                 officeText(arabic, "No settlement orders", "لا توجد أوردرات داخل التسوية"), arabic, m_body));
    }
    m_column->addWidget(buildSettlementsCard(details, m_body));
    m_column->addWidget(officeOrderSectionCard(details.activeOrders, officeText(arabic, "Active orders", "الأوردرات النشطة"),
                                               officeText(arabic, "No active orders", "لا توجد أوردرات نشطة"), arabic, m_body));
    m_column->addWidget(officeOrderSectionCard(details.completedOrders, officeText(arabic, "Completed orders", "الأوردرات المنفذة"),
                                               officeText(arabic, "No completed orders", "لا توجد أوردرات منفذة"), arabic, m_body));
  }
  // Takes up the spare height, so short content stays at the top.
  m_column->addStretch(1);
  // Sent after each of the three forms, once the column is complete. A listener therefore has to
  // look at what is shown to tell loading from loaded.
  emit rebuilt();
}

// Builds the member's name, the actions open to the current user and the facts. The buttons
// reflect the role, the pending settlement and the busy flags at build time, so a change in any of
// these needs another rebuild.
QWidget* DeliveryOfficeMemberDetailsScreen::buildProfileCard(const DeliveryOfficeMemberDetailsPayload& details, QWidget* parent) {
  const bool arabic = officeArabic(this);
  const DeliveryOfficeMember& member = details.member;
  const bool manager = isManager();
  const bool supervisor = isSupervisor();
  const DeliveryOfficeSettlement* pending = officePendingSettlement(details);
  QPointer<DeliveryOfficeMemberDetailsScreen> self(this);
  auto* card = new GlassCard(GlassCard::Options{QMargins(16, 16, 16, 16), 24, true}, parent);
  card->setObjectName(QStringLiteral("officeMemberProfile"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  QWidget* inner = card->content();

  auto* header = new QWidget(inner);
  auto* headerLayout = new QBoxLayout(QBoxLayout::LeftToRight, header);
  headerLayout->setContentsMargins(0, 0, 0, 0);
  headerLayout->setSpacing(10);
  // A member without a name is shown by user id, for example "#17".
  QLabel* name = officeLabel(member.name.isEmpty() ? QStringLiteral("#") + member.userId : member.name, KivoRole::strongText, header, 900, 22);
  name->setObjectName(QStringLiteral("officeMemberDetailsName"));
  name->setAlignment(readingStart(this));
  headerLayout->addWidget(name, 1);
  auto* buttons = new QWidget(header);
  buttons->setObjectName(QStringLiteral("officeMemberDetailsActions"));
  auto* flow = new KivoFlowLayout(buttons, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  // Adds a button that runs one of the page's coroutines, passed as a member pointer. While busy,
  // the button is disabled and shows the activity in place of its icon.
  const auto addButton = [&](const char* english, const char* arabicText, const char* icon, const char* objectName, bool busy, auto action) {
    QPushButton* button = officeButton(officeText(arabic, english, arabicText), QString::fromLatin1(icon), KivoRole::filledButton, std::nullopt,
                                       QString::fromLatin1(objectName), buttons);
    button->setEnabled(!busy);
    setBusyInPlaceOfIcon(button, busy);
    connect(button, &QPushButton::clicked, this, [self, action] {
      if (self) runDetached((self->*action)());
    });
    flow->addWidget(button);
  };
  if (member.isDriver()) {
    // A manager sees either this button or the confirm button, never both: a pending settlement
    // has to be confirmed before another is declared. A supervisor may settle whether or not one
    // is pending.
    if (supervisor || (manager && !pending)) {
      addButton("Settle driver", "تسوية السواق", "receipt_long", "officeMemberSettle", m_settling,
                &DeliveryOfficeMemberDetailsScreen::submitSettlementForMember);
    }
    if (manager && pending) {
      addButton("Confirm settlement", "تأكيد التسوية", "done_all", "officeMemberConfirmSettlement", m_confirming,
                &DeliveryOfficeMemberDetailsScreen::confirmMemberSettlement);
    }
    if (manager) {
      addButton("Top up / Deduct", "شحن / خصم رصيد", "account_balance_wallet", "officeMemberTopup", m_adjusting,
                &DeliveryOfficeMemberDetailsScreen::topupMemberWallet);
    }
  }
  headerLayout->addWidget(buttons, 0);
  QPointer<KivoFlowLayout> flowGuard(flow);
  // Adapts the header to its width: at 560 or more the name and buttons share a row, at 559 the
  // buttons move below the name.
  followOfficeWidth(header, [headerLayout, flowGuard](int width) {
    // The button layout belongs to a child of the header and may be destroyed before it, so it is
    // checked before use.
    if (!flowGuard) return;
    const bool row = width >= 560;
    headerLayout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    flowGuard->setAlignEnd(row);
    // In a row the name takes the spare width and pushes the buttons to the end. When stacked, the
    // stretch must go back to 0, or the name would take up spare height instead.
    headerLayout->setStretch(0, row ? 1 : 0);
    flowGuard->invalidate();
  });
  column->addWidget(header);

  auto* facts = new QWidget(inner);
  facts->setObjectName(QStringLiteral("officeMemberDetailsFacts"));
  auto* factsFlow = new KivoFlowLayout(facts, 12);
  factsFlow->setContentsMargins(0, 0, 0, 0);
  const auto fact = [&](const char* objectName, const QString& label, const QString& value) {
    factsFlow->addWidget(officeKv(label, value, facts, QString::fromLatin1(objectName)));
  };
  // Stands in for a missing hour on either side, so a shift with only a start reads "09:00 -
  // --:--".
  const auto hour = [](const QString& text) { return text.isEmpty() ? QStringLiteral("--:--") : text; };
  fact("officeMemberFactRole", officeText(arabic, "Role", "الدور"), member.role);
  fact("officeMemberFactStatus", officeText(arabic, "Status", "الحالة"), member.status);
  fact("officeMemberFactPhone", officeText(arabic, "Phone", "الهاتف"), member.phone.isEmpty() ? QStringLiteral("-") : latinRun(member.phone));
  fact("officeMemberFactShift", officeText(arabic, "Shift", "الشيفت"), latinRun(hour(member.shiftStart) + QStringLiteral(" - ") + hour(member.shiftEnd)));
  // A missing rate shows "-", while a rate of zero shows "0.00%". The value is already a
  // percentage and is not multiplied: 12.5 gives "12.50%".
  fact("officeMemberFactCommission", officeText(arabic, "Commission", "العمولة"),
       member.commissionRate ? latinRun(formatFixedDecimals(*member.commissionRate, 2) + QLatin1Char('%')) : QStringLiteral("-"));
  // An absent limit means unlimited, which differs from a stored limit of 0, shown as "0".
  fact("officeMemberFactMaxActive", officeText(arabic, "Max active", "الحد الأقصى"),
       member.maxActiveOrders ? QString::number(*member.maxActiveOrders) : officeText(arabic, "No limit", "بدون حد"));
  fact("officeMemberFactRating", officeText(arabic, "Rating", "التقييم"),
       details.summary.avgRating ? formatFixedDecimals(*details.summary.avgRating, 1) : QStringLiteral("-"));
  if (member.isDriver()) {
    // Unlike the commission, a missing balance is shown as zero money, not as a dash.
    fact("officeMemberFactWallet", officeText(arabic, "Wallet balance", "رصيد المحفظة"), latinRun(officeMoney(member.walletBalance.value_or(0.0))));
  }
  column->addWidget(facts);
  if (!member.notes.isEmpty()) {
    QLabel* notes = officeLabel(member.notes, KivoRole::bodyText, inner);
    notes->setObjectName(QStringLiteral("officeMemberDetailsNotes"));
    notes->setAlignment(readingStart(this, Qt::AlignTop));
    column->addWidget(notes);
  }
  return card;
}

// Lists the preview's figures as the service sent them; nothing is added up or derived here. The
// received amount shown is the same value that prefills the settlement dialog.
QWidget* DeliveryOfficeMemberDetailsScreen::buildPreviewCard(const DeliveryOfficeDriverSettlementPreview& preview, QWidget* parent) {
  const bool arabic = officeArabic(this);
  auto* card = new GlassCard(GlassCard::Options{QMargins(16, 16, 16, 16), 24, true}, parent);
  card->setObjectName(QStringLiteral("officeMemberPreview"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  QLabel* heading = officeLabel(officeText(arabic, "Current settlement details", "تفاصيل التسوية الحالية"), KivoRole::strongText, card->content(), 800, 16);
  heading->setAlignment(readingStart(this));
  column->addWidget(heading);
  auto* facts = new QWidget(card->content());
  auto* flow = new KivoFlowLayout(facts, 12);
  flow->setContentsMargins(0, 0, 0, 0);
  const auto fact = [&](const char* objectName, const QString& label, const QString& value) {
    flow->addWidget(officeKv(label, value, facts, QString::fromLatin1(objectName)));
  };
  const auto money = [](double amount) { return latinRun(officeMoney(amount)); };
  fact("officePreviewDate", officeText(arabic, "Settlement date", "تاريخ التسوية"), latinRun(preview.settlementDate));
  fact("officePreviewOrders", officeText(arabic, "Orders", "عدد الطلبات"), QString::number(preview.orderCount));
  fact("officePreviewDue", officeText(arabic, "Office due", "المستحق للمكتب"), money(preview.expectedAmount));
  fact("officePreviewReceived", officeText(arabic, "Received from driver", "المبلغ المستلم من السواق"), money(preview.actualAmount));
  fact("officePreviewRate", officeText(arabic, "Office rate", "نسبة المكتب"), latinRun(formatFixedDecimals(preview.commissionRate, 2) + QLatin1Char('%')));
  fact("officePreviewCommission", officeText(arabic, "Office commission", "عمولة المكتب"), money(preview.commissionAmount));
  fact("officePreviewLate", officeText(arabic, "Late deduction", "خصم التأخير"), money(preview.lateDeductionAmount));
  fact("officePreviewManual", officeText(arabic, "Manual deductions", "خصومات يدوية"), money(preview.manualDeductionAmount));
  fact("officePreviewDriverNet", officeText(arabic, "Driver net", "صافي السواق"), money(preview.driverNetAmount));
  fact("officePreviewOfficeNet", officeText(arabic, "Office net", "صافي المكتب"), money(preview.officeNetAmount));
  column->addWidget(facts);
  return card;
}

QWidget* DeliveryOfficeMemberDetailsScreen::buildSettlementsCard(const DeliveryOfficeMemberDetailsPayload& details, QWidget* parent) {
  const bool arabic = officeArabic(this);
  // Headings and row cells are matched by position alone, so adding, removing or moving a column
  // means making the same change in the row built below.
  QStringList columns = {officeText(arabic, "Date", "التاريخ"),          officeText(arabic, "Status", "الحالة"),
                         officeText(arabic, "Orders", "الأوردرات"),      officeText(arabic, "Delivery work", "شغل الدليفري"),
                         officeText(arabic, "Commission", "العمولة"),    officeText(arabic, "Net", "الصافي"),
                         officeText(arabic, "Receiver", "المستلم"),      officeText(arabic, "Confirmed", "تم التأكيد")};
  QList<QStringList> rows;
  for (const DeliveryOfficeSettlement& settlement : details.settlements) {
    // One row for each settlement, in the order received, whatever its status. An unconfirmed one
    // without a confirmation time shows "-" in the last column.
    rows.append({settlement.settlementDate, officeSettlementStatusLabel(settlement.status, arabic), QString::number(settlement.orderCount),
                 officeMoney(settlement.grossCollected), officeMoney(settlement.commissionAmount), officeMoney(settlement.netAmount),
                 settlement.receiverName.isEmpty() ? QStringLiteral("-") : settlement.receiverName,
                 memberDetailsTimeOrDash(settlement.confirmedAt, arabic)});
  }
  auto* card = new DashboardTableCard(officeText(arabic, "Driver settlements", "تسويات السواق"), columns, rows, {}, parent);
  card->setObjectName(QStringLiteral("officeMemberSettlements"));
  return card;
}

}  // namespace kivo::office
