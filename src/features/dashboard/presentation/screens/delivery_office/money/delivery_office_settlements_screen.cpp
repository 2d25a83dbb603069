/*
 * Shows an office's daily settlements and runs the steps that drivers, supervisors and managers
 * take on them. reload() fetches the list into m_settlements and m_state, and rebuild() redraws
 * the whole column from those fields; scheduleRebuild() joins the two through the event loop.
 * Button handlers start detached coroutines that mark something busy, ask through a dialog where
 * needed, and hand the request to completeAction(), which reloads after a success, then clears the
 * mark and shows a message. The page can be destroyed at any suspension, so a QPointer to it is
 * tested before members are used again.
 */
#include "features/dashboard/presentation/screens/delivery_office/money/delivery_office_settlements_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/api_exceptions.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/money/delivery_office_settlement_dialogs.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/widgets/busy_icon_button.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "features/dashboard/presentation/widgets/office_settlement_card.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace kivo::office {

namespace {

// Passed to settlementStep() as a plain int. Its switch names the first two values and treats all
// others as the confirm step, so a new step needs its own case there.
enum SettlementStepKind { kStepReceive, kStepSubmitToManager, kStepConfirm };

// A settlement's card: a press outside its controls (or Enter and Space) opens its details.
class SettlementTapCard : public GlassCard {
public:
  SettlementTapCard(std::function<void()> onTap, QWidget* parent)
      : GlassCard(GlassCard::Options{QMargins(16, 16, 16, 16), 24, true}, parent), m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    // Lets the card be reached with Tab, which keyPressEvent() depends on.
    setFocusPolicy(Qt::StrongFocus);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    GlassCard::mouseReleaseEvent(event);
    // Buttons and the tick box inside the card consume their own mouse events, while plain labels
    // let them through to the card. A release outside the card does nothing, so a press can be
    // called off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
      m_onTap();
      // Returning without the base call keeps the handled key from also reaching the widgets
      // around the card.
      return;
    }
    GlassCard::keyPressEvent(event);
  }

private:
  std::function<void()> m_onTap;
};

// Ignores case and surrounding spaces, so " Confirmed " counts. The visible list, the tick box and
// the deduction all depend on this one test.
bool settlementIsConfirmed(const DeliveryOfficeSettlement& settlement) {
  return settlement.status.trimmed().toLower() == QLatin1String("confirmed");
}

// The status pill's colour, by the lower-cased status.
QColor settlementStatusColour(const QString& status) {
  const QString lower = status.toLower();
  if (lower == QLatin1String("confirmed")) return kOfficeGreen;
  if (lower == QLatin1String("submitted")) return kOfficeBlue;
  if (lower == QLatin1String("rejected")) return QColor(0xEF, 0x44, 0x44);
  // Every status not named above ends here, for example "pending" or "submitted_to_supervisor".
  return QColor(0xF5, 0x9E, 0x0B);
}

// The values are matched by position, so their order has to follow the order of the fields in
// OfficeMemberEntry.
OfficeMemberEntry settlementMemberEntry(const DeliveryOfficeMember& member) {
  return OfficeMemberEntry{member.userId, member.role, member.status, member.name, member.phone};
}

}  // namespace

// Managers see the list unchanged; everyone else loses the confirmed entries, with the order of
// the rest kept. From pending, confirmed and submitted, a supervisor gets pending and submitted.
std::vector<DeliveryOfficeSettlement> officeVisibleSettlements(const std::vector<DeliveryOfficeSettlement>& settlements,
                                                               bool manager) {
  if (manager) return settlements;
  std::vector<DeliveryOfficeSettlement> visible;
  for (const DeliveryOfficeSettlement& settlement : settlements) {
    if (!settlementIsConfirmed(settlement)) visible.push_back(settlement);
  }
  return visible;
}

// Expects the status already in lower case: "Confirmed" with a capital would fall through to "Not
// submitted". buildDriverCard() lower-cases it before it gets here.
QString officeDriverDayStateLabel(const QString& lowerStatus, bool arabic) {
  if (lowerStatus == QLatin1String("confirmed")) return officeText(arabic, "Confirmed", "مؤكدة");
  if (lowerStatus == QLatin1String("submitted")) return officeText(arabic, "Submitted", "مرفوعة");
  if (lowerStatus == QLatin1String("submitted_to_supervisor")) return officeText(arabic, "Waiting supervisor", "بانتظار المشرف");
  if (lowerStatus == QLatin1String("supervisor_received")) return officeText(arabic, "Received by supervisor", "استلمها المشرف");
  if (lowerStatus == QLatin1String("submitted_to_manager")) return officeText(arabic, "Waiting manager", "بانتظار المدير");
  return officeText(arabic, "Not submitted", "غير مرفوعة");
}

// Lowers the case itself, so raw statuses may be passed. "pending" and "rejected" are not in the
// list and leave the day open. buildDriverCard() gives its card the same five statuses, so a
// change here belongs there too.
bool officeDriverDayClosed(const QString& status) {
  static const QStringList closed = {QStringLiteral("submitted"), QStringLiteral("submitted_to_supervisor"),
                                     QStringLiteral("supervisor_received"), QStringLiteral("submitted_to_manager"),
                                     QStringLiteral("confirmed")};
  return closed.contains(status.toLower());
}

// ---- The screen ------------------------------------------------------------------------------------

DeliveryOfficeSettlementsManageScreen::DeliveryOfficeSettlementsManageScreen(OfficeScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("DeliveryOfficeSettlementsManageScreen"));
  // The column has to exist first, since rebuildFrame() hands m_body to the page frame and
  // rebuild() fills m_column. The load starts last, once there is a page for its result to be
  // drawn on.
  m_column = startDashboardScreen(this, m_body, 16);
  rebuildFrame();
  rebuild();
  runDetached(reload());
}

DeliveryOfficeSettlementsManageScreen::~DeliveryOfficeSettlementsManageScreen() = default;

// Without an injected clock the system's is used. The date of today, the snack bars and the card
// animations all read the time through here.
TimeSource& DeliveryOfficeSettlementsManageScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

std::optional<AppUser> DeliveryOfficeSettlementsManageScreen::currentUser() const {
  return m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
}

// A missing user or one without an office context gives false, as in the two role tests below, so
// such a viewer is offered none of the role's actions. The user is fetched on each call and not
// stored, so a change of role takes effect at the next test.
bool DeliveryOfficeSettlementsManageScreen::isManager() const {
  const std::optional<AppUser> user = currentUser();
  return user && user->deliveryOfficeContext && user->deliveryOfficeContext->isManager();
}

bool DeliveryOfficeSettlementsManageScreen::isSupervisor() const {
  const std::optional<AppUser> user = currentUser();
  return user && user->deliveryOfficeContext && user->deliveryOfficeContext->isSupervisor();
}

bool DeliveryOfficeSettlementsManageScreen::isDriver() const {
  const std::optional<AppUser> user = currentUser();
  return user && user->deliveryOfficeContext && user->deliveryOfficeContext->isDriver();
}

QString DeliveryOfficeSettlementsManageScreen::today() const { return localDateText(time().now()); }

void DeliveryOfficeSettlementsManageScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The header texts live in the frame and the rest in the column, so a language change has to
    // renew both.
    rebuildFrame();
    scheduleRebuild();
  }
}

void DeliveryOfficeSettlementsManageScreen::rebuildFrame() {
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeSettlementsManageScreen> self(this);
  DashboardPage::Options options;
  options.title = officeText(arabic, "Daily settlements", "التسويات اليومية");
  options.subtitle = officeText(arabic, "Driver remittances, manual deductions, and manager confirmation.",
                                "توريد السائقين، الخصم اليدوي، وتأكيد المدير.");
  // Awaits the load instead of detaching it, so that the frame's refresh lasts until the answer is
  // in and receives any failure that reload() rethrows.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  options.maxWidth = 1160;
  // Remembers which role this frame was built for. rebuild() compares it with the current role and
  // comes back here only when they differ.
  m_frameForSupervisor = isSupervisor();
  if (m_frameForSupervisor) {
    QPushButton* record = officeButton(officeText(arabic, "Submit today", "توريد اليوم"), QStringLiteral("upload"),
                                       KivoRole::filledButton, std::nullopt, QStringLiteral("officeSettlementsSubmitToday"), nullptr);
    connect(record, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->submitSettlementForDriver());
    });
    m_recordButton = record;
    // The frame may be replaced while a record is still being sent, so the new button has to take
    // over the busy state at once.
    updateRecordButton();
    options.actions = {record};
  } else {
    // Makes updateRecordButton() a no-op while the header has no such button.
    m_recordButton = nullptr;
  }
  replaceDashboardPageFrame(this, m_pageFrame, m_body, std::move(options));
}

// Each call takes a new generation number, and only the newest call may write its result. If one
// load holds 5 and a second raises m_generation to 6, the first one's answer is dropped, whether
// it arrives before or after the second's.
QCoro::Task<void> DeliveryOfficeSettlementsManageScreen::reload() {
  QPointer<DeliveryOfficeSettlementsManageScreen> self(this);
  const quint64 generation = ++m_generation;
  const bool arabic = officeArabic(this);
  m_state = LoadState::running;
  scheduleRebuild();
  std::optional<std::vector<DeliveryOfficeSettlement>> loaded;
  std::exception_ptr failure;
  try {
    // Thrown inside the try block so that a missing client ends in the same failed state, with a
    // message and a retry button, as a failed request.
    if (!m_deps.http) throw std::logic_error("The page has no service client.");
    DeliveryOfficeRepository repository(*m_deps.http);
    loaded = co_await repository.fetchSettlements();
  } catch (...) {
    // Kept for later instead of being handled here, so the page's state is set before the
    // exception leaves this coroutine.
    failure = std::current_exception();
  }
  // The pointer has to be tested first, because m_generation is a member of a page that may be
  // gone by now.
  if (self && generation == m_generation) {
    if (loaded) {
      m_settlements = std::move(*loaded);
      m_state = LoadState::succeeded;
      m_errorText.clear();
    } else {
      // A failed list is not an empty office: nothing of it is shown, the failure is.
      m_settlements.clear();
      m_state = LoadState::failed;
      m_errorText = officeErrorText(failure, arabic);
    }
    scheduleRebuild();
  }
  // Rethrown even when the page is closed or the load is outdated, so whoever awaits reload()
  // learns that it failed. completeAction() turns an HTTP failure into its message.
  if (failure) std::rethrow_exception(failure);
}

void DeliveryOfficeSettlementsManageScreen::snack(const QString& text) {
  showPlainSnackBar(this, text, std::chrono::seconds(4), time());
}

// Keeps each id in the selection at most once. The selection is held apart from the tick boxes,
// which are recreated on each rebuild and set from it.
void DeliveryOfficeSettlementsManageScreen::setSelected(const QString& settlementId, bool selected) {
  if (selected && !m_selection.contains(settlementId)) m_selection.append(settlementId);
  if (!selected) m_selection.removeAll(settlementId);
}

// The common end of the actions that send a request. A success runs onSent, reloads the list, then
// releases the busy mark and shows the text; an HTTP failure skips the reload and shows the error.
// The mark stays set through the reload, so the same action cannot start again on data about to be
// replaced.
QCoro::Task<void> DeliveryOfficeSettlementsManageScreen::completeAction(QCoro::Task<void> request, QString successText,
                                                                        std::function<void()> release, std::function<void()> onSent) {
  QPointer<DeliveryOfficeSettlementsManageScreen> self(this);
  // Read before the first await, because the catch block below uses it before checking that the
  // page still exists.
  const bool arabic = officeArabic(this);
  // Tests the page on the caller's behalf, which is why a release function used only through here
  // may dereference its pointer without a check.
  const auto done = [self, release] {
    if (self && release) release();
  };
  QString message = successText;
  bool sent = false;
  try {
    co_await std::move(request);
    sent = true;
  } catch (const HttpClientException& error) {
    message = officeDioMessage(error, arabic);
  } catch (...) {
    // Other exceptions are not turned into a message, but the busy mark has to be cleared before
    // they go on, or the button would stay locked.
    done();
    throw;
  }
  // An answer for a page that was closed changes nothing.
  if (!self) co_return;
  if (sent) {
    // Runs before the reload, so the redraw that follows already sees what it changed, such as a
    // shortened selection.
    if (onSent) onSent();
    try {
      co_await reload();
    } catch (const HttpClientException& error) {
      // The request itself went through here; the reload's error takes the place of the success
      // text because the list could not be refreshed.
      message = officeDioMessage(error, arabic);
    } catch (...) {
      done();
      throw;
    }
    // The reload is another suspension during which the page may have been closed, so the pointer
    // is tested a second time.
    if (!self) co_return;
  }
  done();
  snack(message);
}

// Changes the header button in place, since rebuild() clears only the column and would not touch
// it. The pointer is null when the viewer is no supervisor.
void DeliveryOfficeSettlementsManageScreen::updateRecordButton() {
  if (!m_recordButton) return;
  m_recordButton->setEnabled(!m_recording);
  setBusyInPlaceOfIcon(m_recordButton, m_recording);
}

QCoro::Task<void> DeliveryOfficeSettlementsManageScreen::openSettlementDetails(DeliveryOfficeSettlement settlement) {
  QPointer<DeliveryOfficeSettlementsManageScreen> self(this);
  const std::optional<QString> orderId = co_await showOfficeSettlementDetails(this, std::move(settlement));
  // The page may have been closed while the dialog was open, and closing the dialog without
  // pressing a row gives no id. A blank id is dropped as well, since it would make a route with no
  // order in it.
  if (!self || !orderId || orderId->trimmed().isEmpty()) co_return;
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/delivery-office/orders/") + *orderId);
}

QCoro::Task<void> DeliveryOfficeSettlementsManageScreen::applyDeduction(DeliveryOfficeSettlement settlement) {
  // The button was drawn for an earlier state, so role, status and busy mark are all tested again
  // when it is pressed.
  if (!isManager() || settlementIsConfirmed(settlement) || m_busySettlements.contains(settlement.id) || !m_deps.http) co_return;
  QPointer<DeliveryOfficeSettlementsManageScreen> self(this);
  const bool arabic = officeArabic(this);
  // Copied now because the settlement is moved into the dialog call below.
  const QString id = settlement.id;
  const std::optional<OfficeDeductionAnswer> answer = co_await promptOfficeDeduction(this, std::move(settlement));
  // Another step on the same settlement may have started while the dialog was open, so the busy
  // mark is tested once more before it is set.
  if (!self || !answer || m_busySettlements.contains(id)) co_return;
  // A typo must not wipe a driver's deduction: only a blank field clears it.
  const std::optional<double> amount = readOfficeDeductionAmount(answer->amountText);
  if (!amount) {
    snack(officeText(arabic, "Enter a valid settlement amount.", "اكتب مبلغ صحيح للتسوية."));
    co_return;
  }
  // Set only after the dialog and the amount check, so the earlier exits have nothing to release.
  m_busySettlements.insert(id);
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.applySettlementDeduction(id, *amount, answer->reason);
  // Named before the await (g++ 12 destroys temporaries of an awaited expression twice).
  const QString success = officeText(arabic, "Deduction applied.", "تم تطبيق الخصم.");
  // Uses the pointer unchecked, relying on completeAction() to call it only while the page exists.
  const std::function<void()> release = [self, id] {
    self->m_busySettlements.remove(id);
    self->scheduleRebuild();
  };
  co_await completeAction(std::move(request), success, release);
}

// Shared body of the three one-press steps. It tests only the busy mark and the client; role and
// status are checked by the three methods below, so a new caller has to make its own checks.
QCoro::Task<void> DeliveryOfficeSettlementsManageScreen::settlementStep(DeliveryOfficeSettlement settlement, int step) {
  if (m_busySettlements.contains(settlement.id) || !m_deps.http) co_return;
  QPointer<DeliveryOfficeSettlementsManageScreen> self(this);
  const bool arabic = officeArabic(this);
  const QString id = settlement.id;
  // Locks this one settlement before the request is created, so a second press finds the id and
  // returns; other cards stay usable.
  m_busySettlements.insert(id);
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QString success;
  // Each branch of the switch, the default included, fills this, so the dereference at the end is
  // valid.
  std::optional<QCoro::Task<void>> request;
  switch (step) {
    case kStepReceive:
      request.emplace(repository.supervisorConfirmSettlement(id));
      success = officeText(arabic, "Settlement received.", "تم تأكيد الاستلام.");
      break;
    case kStepSubmitToManager:
      request.emplace(repository.submitSettlementToManager(id));
      success = officeText(arabic, "Settlement submitted to manager.", "تم توريد التسوية للمدير.");
      break;
    default:
      request.emplace(repository.confirmSettlement(id));
      success = officeText(arabic, "Settlement confirmed.", "تم تأكيد الاستلام.");
      break;
  }
  const std::function<void()> release = [self, id] {
    self->m_busySettlements.remove(id);
    self->scheduleRebuild();
  };
  co_await completeAction(std::move(*request), success, release);
}

QCoro::Task<void> DeliveryOfficeSettlementsManageScreen::confirmSettlement(DeliveryOfficeSettlement settlement) {
  // A manager may confirm from two states: a settlement submitted directly, or one passed on by a
  // supervisor.
  if (!isManager() || !(settlement.isSubmitted() || settlement.isSubmittedToManager())) co_return;
  co_await settlementStep(std::move(settlement), kStepConfirm);
}

QCoro::Task<void> DeliveryOfficeSettlementsManageScreen::supervisorConfirmSettlement(DeliveryOfficeSettlement settlement) {
  // First step of the supervisor's route: only a settlement waiting for a supervisor can be
  // received.
  if (!isSupervisor() || !settlement.isSubmittedToSupervisor()) co_return;
  co_await settlementStep(std::move(settlement), kStepReceive);
}

QCoro::Task<void> DeliveryOfficeSettlementsManageScreen::submitSettlementToManager(DeliveryOfficeSettlement settlement) {
  // Second step of the supervisor's route: passing on requires that the settlement was received
  // before. Each new status comes from the list loaded after the request, not from a change made
  // here.
  if (!isSupervisor() || !settlement.isSupervisorReceived()) co_return;
  co_await settlementStep(std::move(settlement), kStepSubmitToManager);
}

// Confirms all ticked settlements with one request. It has its own busy flag, which disables the
// bulk button, instead of marking each settlement.
QCoro::Task<void> DeliveryOfficeSettlementsManageScreen::confirmSelectedSettlements() {
  if (!isManager() || m_bulkBusy || !m_deps.http) co_return;
  const bool arabic = officeArabic(this);
  if (m_selection.isEmpty()) {
    snack(officeText(arabic, "Select at least one settlement.", "اختر تسوية واحدة على الأقل."));
    co_return;
  }
  QPointer<DeliveryOfficeSettlementsManageScreen> self(this);
  // A snapshot, because ticks can still change while the request is on its way. With A and B sent
  // and C ticked meanwhile, only A and B are removed afterwards and C stays selected.
  const QStringList sent = m_selection;
  m_bulkBusy = true;
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.confirmSettlementsBulk(sent);
  const QString success = officeText(arabic, "Bulk confirmation completed.", "تم الاعتماد الجماعي.");
  const std::function<void()> release = [self] {
    self->m_bulkBusy = false;
    self->scheduleRebuild();
  };
  // Runs only after the request succeeded, so a failed confirmation keeps its ticks and can be
  // tried again.
  const std::function<void()> onSent = [self, sent] {
    if (!self) return;
    for (const QString& id : sent) self->m_selection.removeAll(id);
  };
  co_await completeAction(std::move(request), success, release, onSent);
}

// A driver's own declaration: loads the members, lets the driver fill in the dialog, then sends
// the result. Each exit after the flag is set must release it, or the card would stay busy.
QCoro::Task<void> DeliveryOfficeSettlementsManageScreen::declareMySettlement() {
  if (m_declaring || !isDriver() || !m_deps.http) co_return;
  QPointer<DeliveryOfficeSettlementsManageScreen> self(this);
  const bool arabic = officeArabic(this);
  // Set before the members are fetched, so a second press is ignored while they load and while the
  // dialog is open.
  m_declaring = true;
  scheduleRebuild();
  // Tests the page itself, unlike the release functions of the settlement steps, because it is
  // also called directly from the exits below and not only through completeAction().
  const std::function<void()> release = [self] {
    if (!self) return;
    self->m_declaring = false;
    self->scheduleRebuild();
  };
  std::vector<DeliveryOfficeMember> members;
  try {
    DeliveryOfficeRepository repository(*m_deps.http);
    members = co_await repository.fetchMembers();
  } catch (const HttpClientException& error) {
    // Only the message needs a check here, as the release that follows makes its own.
    if (self) snack(officeDioMessage(error, arabic));
    release();
    co_return;
  } catch (...) {
    release();
    throw;
  }
  if (!self) co_return;
  std::vector<OfficeMemberEntry> entries;
  for (const DeliveryOfficeMember& member : members) entries.push_back(settlementMemberEntry(member));
  OfficeDeclarationDialogOptions options;
  // Shows the role next to the name so the driver can tell the receivers apart; a supervisor with
  // id 17 and no name reads "#17 (supervisor)".
  options.receiverLabel = [](const OfficeMemberEntry& member) {
    const QString name = member.name.isEmpty() ? QStringLiteral("#") + member.userId : member.name;
    return name + QStringLiteral(" (") + member.role + QLatin1Char(')');
  };
  auto* dialog = new OfficeDeclarationDialog(this, settlementReceivers(entries), std::move(options));
  const std::optional<OfficeSettlementDeclaration> declaration = co_await promptOfficeDeclaration(dialog);
  if (!self) co_return;
  // Cancelling sends nothing and shows no message; it only makes the card usable again.
  if (!declaration) {
    release();
    co_return;
  }
  DeliveryOfficeRepository repository(*m_deps.http);
  // The last two arguments are the driver's and the receiver's ids. A driver's own declaration
  // fills in just the receiver, while submitSettlementForDriver() fills in just the driver.
  // today() is read after the dialog has closed, so the date is that of sending.
  QCoro::Task<void> request = repository.submitSettlement(today(), declaration->actualAmount, declaration->differenceReason,
                                                          declaration->notes, QString(), declaration->receiverUserId);
  const QString success = officeText(arabic, "Daily settlement submitted.", "تم رفع المستخلص اليومي.");
  co_await completeAction(std::move(request), success, release);
}

// Follows the same course as declareMySettlement(), but for a driver chosen by the supervisor. Its
// busy state shows on the header button, so it calls updateRecordButton() where the other queues a
// rebuild.
QCoro::Task<void> DeliveryOfficeSettlementsManageScreen::submitSettlementForDriver() {
  if (m_recording || !isSupervisor() || !m_deps.http) co_return;
  QPointer<DeliveryOfficeSettlementsManageScreen> self(this);
  const bool arabic = officeArabic(this);
  // Held from here through the member request, the dialog and the sending, so that only one record
  // is in progress at a time.
  m_recording = true;
  updateRecordButton();
  const std::function<void()> release = [self] {
    if (!self) return;
    self->m_recording = false;
    self->updateRecordButton();
  };
  std::vector<DeliveryOfficeMember> members;
  try {
    DeliveryOfficeRepository repository(*m_deps.http);
    members = co_await repository.fetchMembers();
  } catch (const HttpClientException& error) {
    if (self) snack(officeDioMessage(error, arabic));
    release();
    co_return;
  } catch (...) {
    release();
    throw;
  }
  if (!self) co_return;
  std::vector<DeliveryOfficeMember> drivers;
  for (const DeliveryOfficeMember& member : members) {
    // Both comparisons are exact and case-sensitive, so a member whose status is anything but
    // "active" cannot be chosen.
    if (member.role == QLatin1String("driver") && member.status == QLatin1String("active")) drivers.push_back(member);
  }
  // Has to be handled here: the dialog function returns none for an empty list without showing
  // anything, and the press would seem to do nothing.
  if (drivers.empty()) {
    snack(officeText(arabic, "No active delivery drivers available for settlement.", "لا يوجد عمال توصيل نشطون لإرسال التسوية."));
    release();
    co_return;
  }
  const std::optional<OfficeDriverSettlementRecord> record = co_await promptOfficeDriverSettlement(this, std::move(drivers));
  if (!self) co_return;
  if (!record) {
    release();
    co_return;
  }
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request =
      repository.submitSettlement(today(), record->actualAmount, record->differenceReason, record->notes, record->driverUserId, QString());
  const QString success =
      officeText(arabic, "Settlement submitted for manager confirmation.", "تم تسليم المستخلص للمشرف وإرساله للمدير.");
  co_await completeAction(std::move(request), success, release);
}

// ---- What the page shows ----------------------------------------------------------------------------

void DeliveryOfficeSettlementsManageScreen::scheduleRebuild() {
  // Several requests before the event loop runs again lead to one rebuild. The delay also matters
  // to callers inside a click handler, since rebuild() clears the column that holds the pressed
  // button.
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QPointer<DeliveryOfficeSettlementsManageScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Cleared before rebuilding, so that a request made during the rebuild queues another one and
    // is not lost.
    self->m_rebuildQueued = false;
    self->rebuild();
  });
}

// Draws exactly one of four pages: loading, failed, empty or the list. Each way out emits
// rebuilt() after its last widget is added, so a new early return needs the signal too.
void DeliveryOfficeSettlementsManageScreen::rebuild() {
  // The role is read afresh: the header action follows it.
  if (isSupervisor() != m_frameForSupervisor) rebuildFrame();
  clearDashboardColumn(m_column);
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeSettlementsManageScreen> self(this);
  // The spinner replaces the cards during each load, also after an action. Ticks survive this
  // because they are kept in m_selection.
  if (m_state == LoadState::running) {
    auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), m_body);
    spinner->setObjectName(QStringLiteral("officeSettlementsLoading"));
    m_column->addSpacing(40);
    m_column->addWidget(spinner, 0, Qt::AlignHCenter);
    m_column->addStretch(1);
    emit rebuilt();
    return;
  }
  if (m_state == LoadState::failed) {
    DashboardEmptyState::Options failed;
    failed.title = officeText(arabic, "Could not load settlements", "تعذر تحميل التسويات");
    failed.message = m_errorText;
    failed.icon = QStringLiteral("error_outline");
    QPushButton* retry = officeButton(officeText(arabic, "Retry", "إعادة المحاولة"), QStringLiteral("refresh"), KivoRole::filledButton,
                                      std::nullopt, QStringLiteral("officeSettlementsRetry"), nullptr);
    connect(retry, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->reload());
    });
    failed.action = retry;
    auto* state = new DashboardEmptyState(failed, m_body);
    state->setObjectName(QStringLiteral("officeSettlementsFailed"));
    m_column->addWidget(state);
    m_column->addStretch(1);
    emit rebuilt();
    return;
  }
  // Added before the test for an empty list, so a driver with no settlements yet can still declare
  // the first one.
  if (isDriver()) m_column->addWidget(buildDriverCard(m_body));
  const bool manager = isManager();
  const std::vector<DeliveryOfficeSettlement> visible = officeVisibleSettlements(m_settlements, manager);
  if (visible.empty()) {
    DashboardEmptyState::Options empty;
    empty.title = officeText(arabic, "No settlements yet", "لا توجد تسويات");
    empty.message = officeText(arabic, "Daily settlements will appear here after submission.", "التسويات اليومية ستظهر هنا بعد الإرسال.");
    empty.icon = QStringLiteral("receipt_long");
    auto* state = new DashboardEmptyState(empty, m_body);
    state->setObjectName(QStringLiteral("officeSettlementsEmpty"));
    m_column->addWidget(state);
    m_column->addStretch(1);
    emit rebuilt();
    return;
  }
  if (manager) {
    QPushButton* bulk = officeButton(officeText(arabic, "Bulk confirm", "اعتماد جماعي"), QStringLiteral("done_all"),
                                     KivoRole::outlinedButton, std::nullopt, QStringLiteral("officeSettlementsBulkConfirm"), m_body);
    // The button is recreated on each rebuild, so its state is taken from the flag here; setting
    // the flag has to be followed by scheduleRebuild() to show.
    bulk->setEnabled(!m_bulkBusy);
    connect(bulk, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->confirmSelectedSettlements());
    });
    m_column->addWidget(bulk, 0, Qt::AlignLeading);
  }
  auto* grid = new QWidget(m_body);
  grid->setObjectName(QStringLiteral("officeSettlementsGrid"));
  auto* columns = new ResponsiveColumnsLayout(
      [](int width) {
        if (width >= 1280) return std::vector<int>{1, 1, 1};
        if (width >= 800) return std::vector<int>{1, 1};
        return std::vector<int>{1};
      },
      12, 12);
  columns->setContentsMargins(0, 0, 0, 0);
  grid->setLayout(columns);
  int position = 0;
  for (const DeliveryOfficeSettlement& settlement : visible) {
    QWidget* card = buildSettlementCard(settlement, grid);
    // The value grows by 40 per card, giving 0, 40, 80 and so on, and stays at 360 from the tenth
    // card on, so the stagger does not keep growing with the length of the list.
    columns->addWidget(officeFadeSlide(card, std::min(40 * position, 360), grid, time()));
    ++position;
  }
  m_column->addWidget(grid);
  m_column->addStretch(1);
  emit rebuilt();
}

QWidget* DeliveryOfficeSettlementsManageScreen::buildDriverCard(QWidget* parent) {
  const std::optional<AppUser> user = currentUser();
  double rate = 0.0;  // none counts as 0
  if (user && user->deliveryOfficeContext && user->deliveryOfficeContext->commissionRate) rate = *user->deliveryOfficeContext->commissionRate;
  std::vector<OfficeSettlementEntry> entries;
  // Reads the full list and not the visible one. Confirmed settlements are hidden from drivers
  // below, and without them here a confirmed day would look as if nothing had been submitted.
  for (const DeliveryOfficeSettlement& settlement : m_settlements) {
    // Today's state and whether it may be handed over read the status lower-cased.
    entries.push_back(OfficeSettlementEntry{settlement.id, settlement.settlementDate, settlement.status.toLower(), settlement.orderCount,
                                            settlement.grossCollected, settlement.commissionAmount, settlement.netAmount});
  }
  OfficeSettlementCardOptions options;
  options.stateLabel = &officeDriverDayStateLabel;
  options.grossLabelEnglish = QStringLiteral("Today delivery work");
  options.grossLabelArabic = QStringLiteral("شغل اليوم");
  options.money = &officeMoney;
  // The same set as in officeDriverDayClosed(), written in lower case to match the statuses
  // converted above.
  options.closedStatuses = {QStringLiteral("submitted"), QStringLiteral("submitted_to_supervisor"), QStringLiteral("supervisor_received"),
                            QStringLiteral("submitted_to_manager"), QStringLiteral("confirmed")};
  QPointer<DeliveryOfficeSettlementsManageScreen> self(this);
  // The busy flag is passed once, at construction, so declareMySettlement() queues a rebuild
  // whenever it changes the flag.
  return new OfficeSettlementCard(rate, std::move(entries), today(), m_declaring, std::move(options),
                                  [self] {
                                    if (self) runDetached(self->declareMySettlement());
                                  },
                                  parent);
}

// Builds one card from the settlement's data and the viewer's role. Handlers keep their own copy
// of the settlement, because the reference points into a list that lives only as long as the
// rebuild() call.
QWidget* DeliveryOfficeSettlementsManageScreen::buildSettlementCard(const DeliveryOfficeSettlement& settlement, QWidget* parent) {
  const bool arabic = officeArabic(this);
  const bool manager = isManager();
  const bool supervisor = isSupervisor();
  const bool confirmed = settlementIsConfirmed(settlement);
  const bool busy = m_busySettlements.contains(settlement.id);
  QPointer<DeliveryOfficeSettlementsManageScreen> self(this);
  auto* card = new SettlementTapCard(
      [self, settlement] {
        if (self) runDetached(self->openSettlementDetails(settlement));
      },
      parent);
  card->setObjectName(QStringLiteral("officeSettlementCard"));
  card->setProperty("settlementId", settlement.id);
  QWidget* inner = card->content();
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  // The first line: the tick, the title over the driver, the step the viewer may take.
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  // Only a manager can confirm in bulk, and a confirmed settlement has nothing left to confirm, so
  // the tick box is left out in all other cases.
  if (manager && !confirmed) {
    auto* tick = new QCheckBox(inner);
    tick->setObjectName(QStringLiteral("officeSettlementSelect"));
    // Set before the signal is connected, so that restoring a tick does not count as the user
    // changing it.
    tick->setChecked(m_selection.contains(settlement.id));
    const QString id = settlement.id;
    connect(tick, &QCheckBox::toggled, this, [self, id](bool on) {
      if (self) self->setSelected(id, on);
    });
    head->addWidget(tick, 0, Qt::AlignTop);
  }
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  QLabel* title = officeLabel(officeText(arabic, "Settlement ", "مستخلص ") + latinRun(settlement.settlementDate), KivoRole::strongText,
                              inner, 800, 16);
  title->setObjectName(QStringLiteral("officeSettlementTitle"));
  title->setAlignment(readingStart(this));
  titles->addWidget(title);
  QLabel* driver = officeLabel(officeSettlementDriverName(settlement), KivoRole::mutedText, inner, 600);
  driver->setObjectName(QStringLiteral("officeSettlementDriver"));
  driver->setAlignment(readingStart(this));
  titles->addWidget(driver);
  head->addLayout(titles, 1);
  // Adds one step button to the first line; the action is a pointer to the method to start. The
  // outer lambda may capture by reference since it is used only within this function, but the
  // click handler runs later and captures copies.
  const auto step = [&](const char* english, const char* arabicText, const char* icon, const char* name, auto action) {
    QPushButton* button = officeButton(officeText(arabic, english, arabicText), QString::fromLatin1(icon), KivoRole::filledButton,
                                       std::nullopt, QString::fromLatin1(name), inner);
    // While one step is running, every step button on this card is disabled and shows as busy;
    // cards of other settlements are not affected.
    button->setEnabled(!busy);
    setBusyInPlaceOfIcon(button, busy);
    connect(button, &QPushButton::clicked, this, [self, settlement, action] {
      if (self) runDetached((self->*action)(settlement));
    });
    head->addWidget(button, 0, Qt::AlignTop);
  };
  // This condition and the two after it repeat the checks of the methods they start. Keep the
  // pairs alike, or a button would be shown whose press does nothing.
  if (supervisor && settlement.isSubmittedToSupervisor()) {
    step("Receive", "استلام", "download_done", "officeSettlementReceive", &DeliveryOfficeSettlementsManageScreen::supervisorConfirmSettlement);
  }
  if (supervisor && settlement.isSupervisorReceived()) {
    step("Submit to manager", "توريد للمدير", "upload", "officeSettlementSubmitToManager",
         &DeliveryOfficeSettlementsManageScreen::submitSettlementToManager);
  }
  if (manager && (settlement.isSubmitted() || settlement.isSubmittedToManager())) {
    step("Confirm", "تأكيد", "check", "officeSettlementConfirm", &DeliveryOfficeSettlementsManageScreen::confirmSettlement);
  }
  column->addLayout(head);

  // The pills.
  auto* pills = new QWidget(inner);
  pills->setObjectName(QStringLiteral("officeSettlementPills"));
  auto* pillFlow = new KivoFlowLayout(pills, 8);
  pillFlow->setContentsMargins(0, 0, 0, 0);
  QWidget* status = officeAestheticStatusPill(KivoColor::fixed(settlementStatusColour(settlement.status)),
                                              officeSettlementStatusLabel(settlement.status, arabic),
                                              settlement.status.toLower() == QLatin1String("pending"), pills, time());
  status->setObjectName(QStringLiteral("officeSettlementStatus"));
  pillFlow->addWidget(status);
  pillFlow->addWidget(officePlainPill(arabic ? QString::number(settlement.orderCount) + QStringLiteral(" أوردر")
                                             : QString::number(settlement.orderCount) + QStringLiteral(" orders"),
                                      pills, QStringLiteral("officeSettlementOrders")));
  // The rate is already a percentage and is not multiplied: 12.5 is shown as "12.50%".
  pillFlow->addWidget(officePlainPill(latinRun(formatFixedDecimals(settlement.commissionRate, 2) + QLatin1Char('%')), pills,
                                      QStringLiteral("officeSettlementRate")));
  pillFlow->addWidget(officePlainPill(QStringLiteral("Gap ") + latinRun(officeMoney(settlement.differenceAmount)), pills,
                                      QStringLiteral("officeSettlementGap")));
  pillFlow->addWidget(officePlainPill(officeText(arabic, "Net ", "الصافي ") + latinRun(officeMoney(settlement.netAmount)), pills,
                                      QStringLiteral("officeSettlementNet")));
  column->addWidget(pills);

  // The figures.
  QLabel* heading = officeLabel(officeText(arabic, "Settlement details", "تفاصيل المستخلص"), KivoRole::strongText, inner, 800);
  heading->setAlignment(readingStart(this));
  column->addWidget(heading);
  auto* facts = new QWidget(inner);
  facts->setObjectName(QStringLiteral("officeSettlementFacts"));
  auto* factsFlow = new KivoFlowLayout(facts, 12);
  factsFlow->setContentsMargins(0, 0, 0, 0);
  const auto fact = [&](const char* name, const QString& label, const QString& value) {
    factsFlow->addWidget(officeKv(label, value, facts, QString::fromLatin1(name)));
  };
  const auto money = [](double amount) { return latinRun(officeMoney(amount)); };
  fact("officeSettlementFactDate", officeText(arabic, "Date", "التاريخ"), latinRun(settlement.settlementDate));
  fact("officeSettlementFactGross", officeText(arabic, "Delivery work", "شغل الدليفري"), money(settlement.grossCollected));
  fact("officeSettlementFactGap", officeText(arabic, "Gap", "الفرق"), money(settlement.differenceAmount));
  fact("officeSettlementFactCommission", officeText(arabic, "Commission", "العمولة"), money(settlement.commissionAmount));
  fact("officeSettlementFactLate", officeText(arabic, "Late deduction", "خصم التأخير"), money(settlement.lateDeductionAmount));
  fact("officeSettlementFactManual", officeText(arabic, "Manual deduction", "الخصم اليدوي"), money(settlement.manualDeductionAmount));
  fact("officeSettlementFactNet", officeText(arabic, "Net", "الصافي"), money(settlement.netAmount));
  // The reason and the name below it keep their place with "-" when empty, while the confirming
  // person further down is left out until there is one.
  fact("officeSettlementFactReason", officeText(arabic, "Deduction reason", "سبب الخصم"),
       settlement.manualDeductionReason.isEmpty() ? QStringLiteral("-") : settlement.manualDeductionReason);
  fact("officeSettlementFactBy", officeText(arabic, "By", "بواسطة"),
       settlement.manualDeductionByName.isEmpty() ? QStringLiteral("-") : settlement.manualDeductionByName);
  if (!settlement.confirmedByName.isEmpty()) {
    fact("officeSettlementFactConfirmedBy", officeText(arabic, "Confirmed by", "أكد الاستلام"), settlement.confirmedByName);
  }
  column->addWidget(facts);

  // The same role and status that applyDeduction() asks for: after confirmation the deduction can
  // no longer be changed from here.
  if (manager && !confirmed) {
    QPushButton* deduct = officeButton(officeText(arabic, "Apply deduction", "خصم يدوي"), QStringLiteral("remove_circle_outline"),
                                       KivoRole::outlinedButton, std::nullopt, QStringLiteral("officeSettlementDeduct"), inner);
    // Shares the settlement's busy mark with the step buttons, so a deduction and a step cannot be
    // started side by side from the card.
    deduct->setEnabled(!busy);
    connect(deduct, &QPushButton::clicked, this, [self, settlement] {
      if (self) runDetached(self->applyDeduction(settlement));
    });
    column->addWidget(deduct, 0, Qt::AlignLeading);
  }
  if (!settlement.notes.isEmpty()) {
    QLabel* notes = officeLabel(settlement.notes, KivoRole::bodyText, inner);
    notes->setObjectName(QStringLiteral("officeSettlementNotes"));
    notes->setAlignment(readingStart(this, Qt::AlignTop));
    column->addWidget(notes);
  }
  return card;
}

}  // namespace kivo::office
