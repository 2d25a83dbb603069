/*
 * Shows a delivery office's members as a page of a wide table or narrow cards, and runs the
 * actions on them. Data flows one way: reload fetches the list into m_members and m_state, and
 * rebuild throws away the column and draws it again from those fields plus m_filter, m_page,
 * m_wide and m_busyMembers. State changes go through scheduleRebuild, which merges them into one
 * redraw. A member action first marks the member busy, then starts its request, then leaves the
 * wait, the reload and the message to runMemberAction. The free functions work out shift times,
 * badge tones and labels without touching the screen.
 */
#include "features/dashboard/presentation/screens/delivery_office/members/delivery_office_members_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/api_exceptions.h"
#include "core/platform/url_launcher.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/members/delivery_office_member_dialogs.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace kivo::office {

namespace {

// The colours of a role on the narrow layout's cards, and its icon there.
struct MemberRoleLook {
  // buildCard uses this colour for the avatar, the role pill and the card's accent, so the three
  // match.
  QColor colour;
  // Points at a string literal, so nothing owns or frees it.
  const char* icon;
};
// A role outside the three named ones, such as "manager", gets the slate person look instead of
// failing.
MemberRoleLook memberRoleLook(const QString& role) {
  if (role == QLatin1String("supervisor")) return {kOfficeBlue, "shield"};
  if (role == QLatin1String("driver")) return {kOfficeAmber, "two_wheeler"};
  if (role == QLatin1String("customer_service")) return {kOfficeViolet, "headset_mic"};
  return {kOfficeSlate, "person"};
}

// The filter chips have their own icons, which differ from memberRoleLook for drivers and customer
// service. The last return serves the "all" chip.
const char* memberRoleChipIcon(const QString& role) {
  if (role == QLatin1String("supervisor")) return "shield";
  if (role == QLatin1String("driver")) return "local_shipping";
  if (role == QLatin1String("customer_service")) return "support_agent";
  return "grid_view";
}

// Minutes since midnight, with seconds dropped: 13:45:50 gives 13 * 60 + 45 = 825. Two times of
// one day can then be compared as plain integers.
int memberMinutes(const QTime& time) { return time.hour() * 60 + time.minute(); }

// A member without a name is shown by user id, so an id of 42 reads "#42" and the row never has a
// blank title.
QString memberName(const DeliveryOfficeMember& member) {
  return member.name.isEmpty() ? QStringLiteral("#") + member.userId : member.name;
}

// A rounded label in the badge's colours, its fill as given in every theme (as the balance's).
QLabel* memberBadge(const OfficeBadgeColours& colours, const QString& text, const QString& name, QWidget* parent) {
  auto* badge = new QLabel(text, parent);
  badge->setObjectName(name);
  setLook(badge, {.role = KivoRole::tintedBox,
                  .tint = KivoColor::fixed(colours.background),
                  .ink = KivoColor::fixed(colours.text),
                  .side = KivoColor::fixed(colours.border),
                  .shape = KivoShape{.radius = 999, .padding = QMargins(10, 4, 10, 4), .weight = 700, .pixelSize = 12}});
  // Maximum keeps the badge from growing past its text when the layout has width to spare.
  badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return badge;
}

// A missing balance is drawn as 0, in the tone officeBalanceTone gives for it. The icon, the
// amount, the fill and the border take their colours from that one tone, so they cannot disagree.
QWidget* memberBalanceBadge(std::optional<double> balance, QWidget* parent) {
  const OfficeBadgeColours tone = officeBalanceTone(balance);
  auto* badge = new QFrame(parent);
  badge->setObjectName(QStringLiteral("officeMemberBalance"));
  setLook(badge, {.role = KivoRole::tintedBox, .tint = KivoColor::fixed(tone.background), .side = KivoColor::fixed(tone.border),
                  .shape = KivoShape{.radius = 999}});
  auto* row = new QHBoxLayout(badge);
  row->setContentsMargins(10, 4, 10, 4);
  row->setSpacing(6);
  row->addWidget(new KivoIconLabel(QStringLiteral("account_balance_wallet"), 16, tone.text, badge));
  auto* text = new QLabel(latinRun(officeMoney(balance.value_or(0.0))), badge);
  text->setObjectName(QStringLiteral("officeMemberBalanceText"));
  setLook(text, {.role = KivoRole::fixedText, .tint = KivoColor::fixed(tone.text), .shape = KivoShape{.weight = 800}});
  row->addWidget(text);
  badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // Publishes the chosen text colour as a dynamic property, so it can be read from the widget
  // without knowing how the look was applied.
  badge->setProperty("toneText", tone.text);
  return badge;
}

QToolButton* memberIconButton(const QString& icon, const QColor& colour, const QString& tooltip, const QString& name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  // An invalid QColor is the caller's way to ask for the theme's muted colour. The details, edit
  // and menu buttons pass QColor() for this.
  button->setIcon(colour.isValid() ? iconFor(icon, 20, colour) : iconFor(icon, 20, KivoColor::mutedText()));
  button->setToolTip(tooltip);
  // The button has no text, so the tooltip also serves as the name a screen reader announces.
  button->setAccessibleName(tooltip);
  button->setCursor(Qt::PointingHandCursor);
  setRole(button, KivoRole::iconButton);
  return button;
}

// A card of the narrow layout: a press outside its buttons opens the member.
class MemberTapFrame : public QWidget {
public:
  MemberTapFrame(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  // Acts on the release, after the base class has had the event. In the table this frame wraps a
  // member's name and phone, which makes that whole cell open the details.
  void mouseReleaseEvent(QMouseEvent* event) override {
    QWidget::mouseReleaseEvent(event);
    if (m_onTap) m_onTap();
  }

private:
  std::function<void()> m_onTap;
};

}  // namespace

// ---- Shifts, balances and roles ----------------------------------------------------------------------

std::optional<QTime> officeParseShiftTime(const QString& text) {
  // Takes the first two colon-separated parts and ignores the rest, so "08:30:00" gives 08:30 and
  // "9:5" gives 09:05. Text without a colon gives no time.
  const QStringList parts = text.trimmed().split(QLatin1Char(':'));
  if (parts.size() < 2) return std::nullopt;
  // toInt returns 0 for text that is not a number, so without this check "ab:10" would read as
  // 00:10. The pattern is static and is therefore built once, not on each call.
  static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
  const QString hourText = parts[0].trimmed();
  const QString minuteText = parts[1].trimmed();
  if (!whole.match(hourText).hasMatch() || !whole.match(minuteText).hasMatch()) return std::nullopt;
  const int hour = hourText.toInt();
  const int minute = minuteText.toInt();
  // The range is tested before QTime is built, so "24:00" and "12:60" give no value instead of an
  // invalid QTime that callers would have to test for.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  return QTime(hour, minute);
}

// Both ends must be filled in, but they are not parsed here. A member with unreadable hours has a
// schedule, yet is never within the shift.
bool officeMemberHasSchedule(const DeliveryOfficeMember& member) {
  return !member.shiftStart.trimmed().isEmpty() && !member.shiftEnd.trimmed().isEmpty();
}

bool officeMemberWithinShift(const DeliveryOfficeMember& member, const QTime& now) {
  const std::optional<QTime> start = officeParseShiftTime(member.shiftStart);
  const std::optional<QTime> end = officeParseShiftTime(member.shiftEnd);
  // Without two readable ends there is no shift to be in, so the answer is no.
  if (!start || !end) return false;
  const int from = memberMinutes(*start);
  const int to = memberMinutes(*end);
  const int at = memberMinutes(now);
  // Equal ends mean a shift round the clock. This must come before the comparisons below: for
  // 08:00 to 08:00 the last line happens to be true too, but the rule is stated here on its own.
  if (from == to) return true;
  // A shift inside one day, with both ends included: 09:00 to 17:00 is 540 to 1020, so 17:00 still
  // counts and 17:01 does not.
  if (from < to) return from <= at && at <= to;
  // Here the shift runs past midnight, so one side is enough. For 22:00 to 06:00, from is 1320 and
  // to is 360: 23:30 (1410) passes the first test, 05:00 (300) the second, and 12:00 (720)
  // neither.
  return at >= from || at <= to;
}

// A pause counts against drivers alone. A supervisor with the flag set still works as long as the
// status is "active" and the time is within the shift.
bool officeMemberWorkingNow(const DeliveryOfficeMember& member, const QTime& now) {
  return member.status == QLatin1String("active") && officeMemberHasSchedule(member) && officeMemberWithinShift(member, now) &&
         !(member.isDriver() && member.acceptingOrdersPaused);
}

// The cases are tried in order: working, scheduled, no schedule. A driver with hours who is not
// working now gets the red badge whatever the cause, be it the time, the status or a pause. Other
// roles in that position get the neutral "Scheduled" one.
OfficeBadgeColours officeShiftVisual(const DeliveryOfficeMember& member, const QTime& now, bool arabic) {
  const QColor slateFill(0xF1, 0xF5, 0xF9);
  const QColor slateBorder(0xE2, 0xE8, 0xF0);
  if (officeMemberWorkingNow(member, now)) {
    return {QColor(0xE8, 0xF8, 0xEE), QColor(0x86, 0xEF, 0xAC), QColor(0x15, 0x80, 0x3D), officeText(arabic, "Working now", "يعمل الآن")};
  }
  if (officeMemberHasSchedule(member)) {
    if (member.isDriver()) {
      return {QColor(0xFD, 0xEC, 0xEC), QColor(0xF5, 0xB5, 0xB5), QColor(0xB9, 0x1C, 0x1C), officeText(arabic, "Off shift", "خارج المعاد")};
    }
    return {slateFill, slateBorder, kOfficeSlate, officeText(arabic, "Scheduled", "له معاد")};
  }
  return {slateFill, slateBorder, kOfficeSlate, officeText(arabic, "No schedule", "بدون معاد")};
}

// The limits belong to the higher tone: 9.99 is red, 10 is amber, 99.99 is amber and 100 is green.
// No balance counts as 0 and is red. The last field holds the tone's name, not text for the user.
OfficeBadgeColours officeBalanceTone(std::optional<double> balance) {
  const double value = balance.value_or(0.0);
  if (value < 10) return {QColor(0xFE, 0xE2, 0xE2), QColor(0xFC, 0xA5, 0xA5), kOfficeRed, QStringLiteral("red")};
  if (value < 100) return {QColor(0xFE, 0xF3, 0xC7), QColor(0xFC, 0xD3, 0x4D), kOfficeAmber, QStringLiteral("amber")};
  return {QColor(0xDC, 0xFC, 0xE7), QColor(0x86, 0xEF, 0xAC), kOfficeGreen, QStringLiteral("green")};
}

QString officeRoleFilterLabel(const QString& role, bool arabic) {
  if (role == QLatin1String("supervisor")) return officeText(arabic, "Supervisors", "مشرفين");
  if (role == QLatin1String("driver")) return officeText(arabic, "Drivers", "عمال توصيل");
  if (role == QLatin1String("customer_service")) return officeText(arabic, "Customer service", "خدمة عملاء");
  // Any role not named above falls through to "All", so callers with a member's own role should go
  // through officeRolePillLabel.
  return officeText(arabic, "All", "الكل");
}

// The three filter roles are tested before officeRoleFilterLabel is called, since that function
// would label an unknown role "All". An unknown role is shown as its raw text instead.
QString officeRolePillLabel(const QString& role, bool arabic) {
  if (role == QLatin1String("supervisor") || role == QLatin1String("driver") || role == QLatin1String("customer_service")) {
    return officeRoleFilterLabel(role, arabic);
  }
  if (role == QLatin1String("manager")) return officeText(arabic, "Manager", "مدير");
  return role;
}

QString officeDialNumber(const QString& phone) {
  QString number;
  for (const QChar c : phone) {
    // Keeps ASCII digits and plus signs and drops everything else, so "(02) 555-01 23" becomes
    // "025550123". Digits of other scripts are dropped as well. Text without any of these gives an
    // empty string, which callOfficePhone takes as nothing to dial.
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')) number += c;
  }
  return number;
}

std::vector<DeliveryOfficeMember> officeMembersOfRole(const std::vector<DeliveryOfficeMember>& members, const QString& role) {
  // "all" is the filter's own word, not a role of a member. It returns a copy of the whole list,
  // and a manager is found under it but under none of the role chips.
  if (role == QLatin1String("all")) return members;
  std::vector<DeliveryOfficeMember> kept;
  for (const DeliveryOfficeMember& member : members) {
    if (member.role == role) kept.push_back(member);
  }
  return kept;
}

// ---- The screen ------------------------------------------------------------------------------------

DeliveryOfficeMembersManageScreen::DeliveryOfficeMembersManageScreen(OfficeScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("DeliveryOfficeMembersManageScreen"));
  // Sets up m_body and m_column, which rebuildFrame, the width callback and rebuild below all use,
  // so it has to come first.
  m_column = startDashboardScreen(this, m_body, 14);
  rebuildFrame();
  QPointer<DeliveryOfficeMembersManageScreen> self(this);
  followOfficeWidth(m_body, [self](int width) {
    if (!self || width <= 0) return;
    const bool wide = width >= kTableFromWidth;
    // Resizing fires often, but the layout changes only when the width crosses kTableFromWidth.
    // Every other step ends here without a redraw.
    if (wide == self->m_wide) return;
    self->m_wide = wide;
    self->scheduleRebuild();
  });
  // Draws once at once, so the page has content before the event loop turns. reload then sets the
  // running state and queues its own redraw.
  rebuild();
  runDetached(reload());
}

DeliveryOfficeMembersManageScreen::~DeliveryOfficeMembersManageScreen() = default;

// An injected clock takes the place of the system one. The shift badges, the card animations and
// the snack bar share it, so replacing it moves them together.
TimeSource& DeliveryOfficeMembersManageScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

std::optional<AppUser> DeliveryOfficeMembersManageScreen::currentUser() const {
  return m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
}

// Without a user, or without an office context, the answer is no. It is asked again on each table
// build, so a change of user shows at the next rebuild.
bool DeliveryOfficeMembersManageScreen::isManager() const {
  const std::optional<AppUser> user = currentUser();
  return user && user->deliveryOfficeContext && user->deliveryOfficeContext->isManager();
}

// Wider than isManager: a supervisor may pause and resume drivers, but gets none of the manager's
// buttons.
bool DeliveryOfficeMembersManageScreen::canControlDriverIntake() const {
  const std::optional<AppUser> user = currentUser();
  return user && user->deliveryOfficeContext && (user->deliveryOfficeContext->isManager() || user->deliveryOfficeContext->isSupervisor());
}

// m_page is kept as it was asked for and limited where it is read, the same way rebuild does it.
// With m_page at 3 and a list that has shrunk to two pages, this gives 2. std::clamp needs
// officePageCount to be at least 1.
int DeliveryOfficeMembersManageScreen::shownPage() const {
  const int pages = officePageCount(qsizetype(officeMembersOfRole(m_members, m_filter).size()));
  return std::clamp(m_page, 1, pages);
}

void DeliveryOfficeMembersManageScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts are chosen when widgets are made, so a language change means building them again. The
  // frame holds the title and subtitle, the queued rebuild covers the rest.
  if (event->type() == QEvent::LocaleChange) {
    rebuildFrame();
    scheduleRebuild();
  }
}

void DeliveryOfficeMembersManageScreen::rebuildFrame() {
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeMembersManageScreen> self(this);
  DashboardPage::Options options;
  options.title = officeText(arabic, "Office members", "أعضاء المكتب");
  options.subtitle = officeText(arabic, "Open details, edit member data, or remove someone from the office.",
                                "اعرض التفاصيل، عدل بيانات العضو، أو أزله من المكتب.");
  // Hands the frame a task that ends when the reload ends, so whoever awaits it also receives the
  // reload's failure.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  options.maxWidth = 1160;
  replaceDashboardPageFrame(this, m_pageFrame, m_body, std::move(options));
}

QCoro::Task<void> DeliveryOfficeMembersManageScreen::reload() {
  QPointer<DeliveryOfficeMembersManageScreen> self(this);
  // Numbers this run so that a slower, older one cannot overwrite it. If run 4 is still waiting
  // when run 5 starts, run 4 later finds m_generation at 5 and leaves the state alone.
  const quint64 generation = ++m_generation;
  // Read before the wait, because the screen may be gone when the error text is needed.
  const bool arabic = officeArabic(this);
  m_state = LoadState::running;
  scheduleRebuild();
  std::optional<std::vector<DeliveryOfficeMember>> loaded;
  std::exception_ptr failure;
  try {
    // Thrown inside the try, so a missing client ends in the same failed state and retry button as
    // a failed request.
    if (!m_deps.http) throw std::logic_error("The page has no service client.");
    DeliveryOfficeRepository repository(*m_deps.http);
    loaded = co_await repository.fetchMembers();
  } catch (...) {
    failure = std::current_exception();
  }
  // self is tested first, as m_generation belongs to the screen and must not be read once it is
  // destroyed. Either loaded or failure is set at this point.
  if (self && generation == m_generation) {
    if (loaded) {
      m_members = std::move(*loaded);
      m_state = LoadState::succeeded;
      m_errorText.clear();
    } else {
      // A failed list is not an office without members.
      m_members.clear();
      m_state = LoadState::failed;
      m_errorText = officeErrorText(failure, arabic);
    }
    scheduleRebuild();
  }
  // Rethrown even when the result was dropped or the screen is gone, so a caller that awaits this
  // task is never told that a failed load went well.
  if (failure) std::rethrow_exception(failure);
}

void DeliveryOfficeMembersManageScreen::setRoleFilter(const QString& role) {
  m_filter = role;
  // The old page number belonged to another list. Starting at 1 shows the first members of the new
  // role.
  m_page = 1;
  scheduleRebuild();
}

void DeliveryOfficeMembersManageScreen::setPage(int page) {
  // Any number is accepted here; rebuild and shownPage bring it into range.
  m_page = page;
  scheduleRebuild();
}

void DeliveryOfficeMembersManageScreen::snack(const QString& text) { showPlainSnackBar(this, text, std::chrono::seconds(4), time()); }

void DeliveryOfficeMembersManageScreen::openDetails(const DeliveryOfficeMember& member) {
  // Does nothing when the screen is not inside a navigator. Otherwise the member's id becomes the
  // last part of the route.
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/delivery-office/members/") + member.id);
}

QCoro::Task<void> DeliveryOfficeMembersManageScreen::runMemberAction(QString memberId, QCoro::Task<void> request, QString successText) {
  // The caller must already have put memberId into m_busyMembers and created the request. This
  // method takes the mark off again, on success and on failure, so each call needs its own mark.
  QPointer<DeliveryOfficeMembersManageScreen> self(this);
  const QPointer<QObject> owner(this);
  const bool arabic = officeArabic(this);
  // A coroutine lambda reads its captures through the closure object, so the closure is held as a
  // local of this frame while the outcome is awaited.
  const std::function<QCoro::Task<void>()> reloadPage = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  std::optional<QString> message;
  std::exception_ptr failure;
  try {
    message = co_await officeChangeOutcome(owner, std::move(request), reloadPage, successText, arabic);
  } catch (...) {
    failure = std::current_exception();
  }
  // The mark goes before the failure is rethrown. The other way round, an exception would leave
  // the member's buttons disabled for the rest of the screen's life.
  if (self) {
    m_busyMembers.remove(memberId);
    scheduleRebuild();
  }
  if (failure) std::rethrow_exception(failure);
  // No message means there is nothing to tell the user. The screen is tested again because snack
  // needs a live widget.
  if (self && message) snack(*message);
}

// The member comes by value: a rebuild may remove the button whose lambda held it while this
// coroutine is still waiting.
QCoro::Task<void> DeliveryOfficeMembersManageScreen::approve(DeliveryOfficeMember member) {
  // Nothing suspends between this test and the insert below, so a second click on the same member
  // returns here instead of sending the request twice.
  if (m_busyMembers.contains(member.id) || !m_deps.http) co_return;
  m_busyMembers.insert(member.id);
  scheduleRebuild();
  // The repository is a local of this coroutine and so outlives the request, which is awaited
  // before the method ends.
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.approveMember(member.id);
  const QString success = officeText(officeArabic(this), "Member approved.", "تم قبول العضو.");
  co_await runMemberAction(member.id, std::move(request), success);
}

QCoro::Task<void> DeliveryOfficeMembersManageScreen::reject(DeliveryOfficeMember member) {
  if (m_busyMembers.contains(member.id) || !m_deps.http) co_return;
  // Marked before the request is made, so the redraw that follows already shows the row's buttons
  // disabled.
  m_busyMembers.insert(member.id);
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.rejectMember(member.id);
  const QString success = officeText(officeArabic(this), "Application rejected.", "تم رفض الطلب.");
  co_await runMemberAction(member.id, std::move(request), success);
}

QCoro::Task<void> DeliveryOfficeMembersManageScreen::remove(DeliveryOfficeMember member) {
  if (m_busyMembers.contains(member.id) || !m_deps.http) co_return;
  QPointer<DeliveryOfficeMembersManageScreen> self(this);
  const bool confirmed = co_await confirmOfficeMemberRemoval(this, member);
  // The dialog gave other code time to run. The screen may have been closed, or another action may
  // have begun on this member, so both are tested again. The member is not marked while the dialog
  // is open, and cancelling leaves nothing to undo.
  if (!self || !confirmed || m_busyMembers.contains(member.id)) co_return;
  m_busyMembers.insert(member.id);
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.removeMember(member.id);
  const QString success = officeText(officeArabic(this), "Member removed.", "تمت إزالة العضو من المكتب.");
  co_await runMemberAction(member.id, std::move(request), success);
}

QCoro::Task<void> DeliveryOfficeMembersManageScreen::toggleOrderIntake(DeliveryOfficeMember member) {
  if (m_busyMembers.contains(member.id) || !m_deps.http) co_return;
  const bool arabic = officeArabic(this);
  // Taken from the copy of the member the button was built with. The request sends the opposite: a
  // paused driver sends false and the message says intake resumed.
  const bool wasPaused = member.acceptingOrdersPaused;
  m_busyMembers.insert(member.id);
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.toggleMemberOrderIntake(member.id, !wasPaused);
  const QString success = wasPaused ? officeText(arabic, "Order intake resumed.", "تم تشغيل استلام الأوردرات.")
                                    : officeText(arabic, "Order intake paused.", "تم إيقاف استلام الأوردرات.");
  co_await runMemberAction(member.id, std::move(request), success);
}

QCoro::Task<void> DeliveryOfficeMembersManageScreen::edit(DeliveryOfficeMember member) {
  if (m_busyMembers.contains(member.id) || !m_deps.http) co_return;
  QPointer<DeliveryOfficeMembersManageScreen> self(this);
  const std::optional<OfficeMemberEdit> form = co_await promptOfficeMemberEdit(this, member);
  // An empty form means the dialog was cancelled. The order matters: self comes before
  // m_busyMembers, which is a field of the screen.
  if (!self || !form || m_busyMembers.contains(member.id)) co_return;
  m_busyMembers.insert(member.id);
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.updateMember(member.id, form->role, form->status, form->shiftStart, form->shiftEnd,
                                                      form->commissionRate, form->maxActiveOrders, form->notes);
  const QString success = officeText(officeArabic(this), "Member updated.", "تم تحديث العضو.");
  co_await runMemberAction(member.id, std::move(request), success);
}

QCoro::Task<void> DeliveryOfficeMembersManageScreen::adjustMemberWallet(DeliveryOfficeMember member) {
  if (m_busyMembers.contains(member.id) || !m_deps.http) co_return;
  QPointer<DeliveryOfficeMembersManageScreen> self(this);
  const std::optional<OfficeWalletAdjustment> adjustment = co_await promptOfficeWalletAdjustment(this, member);
  // As in edit, the wait for the dialog makes the first busy test stale, so it is repeated before
  // the wallet is changed.
  if (!self || !adjustment || m_busyMembers.contains(member.id)) co_return;
  m_busyMembers.insert(member.id);
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.topupMemberWallet(member.id, adjustment->action, adjustment->amount, adjustment->note);
  // The text depends on the adjustment entered, so it is made from the dialog's result and not
  // fixed as in the other actions.
  const QString success = officeWalletSuccessText(*adjustment, officeArabic(this));
  co_await runMemberAction(member.id, std::move(request), success);
}

QCoro::Task<void> DeliveryOfficeMembersManageScreen::callOfficePhone(QString phone) {
  const QString number = officeDialNumber(phone);
  if (number.isEmpty()) co_return;
  const QString url = QStringLiteral("tel:") + number;
  // Whether anything opened is not reported.
  if (m_deps.launchUrl) {
    // An injected launcher replaces both steps below, the question whether the address can be
    // opened and the opening itself.
    co_await m_deps.launchUrl(url);
    co_return;
  }
  // Asks first, so a device with no handler for "tel:" does nothing.
  const bool canOpen = co_await canLaunchUrl(url);
  if (canOpen) co_await launchUrl(url, UrlLaunchMode::externalApplication);
}

// ---- What the page shows ----------------------------------------------------------------------------

void DeliveryOfficeMembersManageScreen::scheduleRebuild() {
  // One redraw is enough for any number of changes made before it runs, because rebuild reads the
  // fields as they stand at that time.
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QPointer<DeliveryOfficeMembersManageScreen> self(this);
  // A zero timer waits until the current event has been handled. A click handler can therefore ask
  // for a redraw without its own button being cleared away beneath it. With this as context, the
  // timer does not fire after the screen is destroyed.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Lowered before the redraw, so a change made while rebuild runs, or by a listener of rebuilt,
    // queues another one instead of being lost.
    self->m_rebuildQueued = false;
    self->rebuild();
  });
}

void DeliveryOfficeMembersManageScreen::rebuild() {
  clearDashboardColumn(m_column);
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeMembersManageScreen> self(this);
  // Before the first layout the width is 0 and says nothing, so the last known value of m_wide is
  // kept.
  if (m_body->width() > 0) m_wide = m_body->width() >= kTableFromWidth;
  // Each way out of rebuild calls this. The stretch keeps short content at the top, and the signal
  // is sent once the column is complete.
  const auto finish = [this] {
    m_column->addStretch(1);
    emit rebuilt();
  };
  // The running state is tested first, so the spinner replaces the list during a reload, although
  // m_members still holds the previous one.
  if (m_state == LoadState::running) {
    auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), m_body);
    spinner->setObjectName(QStringLiteral("officeMembersLoading"));
    m_column->addSpacing(40);
    m_column->addWidget(spinner, 0, Qt::AlignHCenter);
    finish();
    return;
  }
  if (m_state == LoadState::failed) {
    DashboardEmptyState::Options failed;
    failed.title = officeText(arabic, "Could not load members", "تعذر تحميل الأعضاء");
    failed.message = m_errorText;
    failed.icon = QStringLiteral("error_outline");
    // Made without a parent, then handed to the empty state as its action.
    QPushButton* retry = officeButton(officeText(arabic, "Retry", "إعادة المحاولة"), QStringLiteral("refresh"), KivoRole::filledButton,
                                      std::nullopt, QStringLiteral("officeMembersRetry"), nullptr);
    connect(retry, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->reload());
    });
    failed.action = retry;
    auto* state = new DashboardEmptyState(failed, m_body);
    state->setObjectName(QStringLiteral("officeMembersFailed"));
    m_column->addWidget(state);
    finish();
    return;
  }
  // An office with no members at all gets no chips, as there is nothing to filter.
  if (m_members.empty()) {
    DashboardEmptyState::Options empty;
    empty.title = officeText(arabic, "No members", "لا يوجد أعضاء");
    empty.icon = QStringLiteral("groups");
    auto* state = new DashboardEmptyState(empty, m_body);
    state->setObjectName(QStringLiteral("officeMembersEmpty"));
    m_column->addWidget(state);
    finish();
    return;
  }
  // Added before the filtered list is examined, so that a role without members still leaves the
  // chips in place to choose another.
  m_column->addWidget(buildChips(m_body));
  const std::vector<DeliveryOfficeMember> filtered = officeMembersOfRole(m_members, m_filter);
  if (filtered.empty()) {
    DashboardEmptyState::Options empty;
    empty.title = officeText(arabic, "No members here", "لا يوجد أعضاء هنا");
    empty.message = officeText(arabic, "Try another filter to see more members.", "جرّب تغيير الفلتر لعرض أعضاء آخرين.");
    empty.icon = QStringLiteral("filter_alt_off");
    auto* state = new DashboardEmptyState(empty, m_body);
    state->setObjectName(QStringLiteral("officeMembersFilterEmpty"));
    m_column->addWidget(state);
    finish();
    return;
  }
  const int pages = officePageCount(qsizetype(filtered.size()));
  const int page = std::clamp(m_page, 1, pages);
  // Both ends are held within the list, so a short last page is cut off correctly. With a page
  // size of 10 and 23 members, page 3 would start at 20 and end at min(30, 23) = 23, giving three
  // members.
  const auto from = filtered.begin() + std::min<qsizetype>(qsizetype(page - 1) * kOfficePageSize, qsizetype(filtered.size()));
  const auto to = filtered.begin() + std::min<qsizetype>(qsizetype(page) * kOfficePageSize, qsizetype(filtered.size()));
  const std::vector<DeliveryOfficeMember> shown(from, to);
  if (m_wide) {
    m_column->addWidget(buildTable(shown, m_body));
  } else {
    auto* cards = new QWidget(m_body);
    cards->setObjectName(QStringLiteral("officeMembersCards"));
    auto* list = new QVBoxLayout(cards);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(12);
    int position = 0;
    for (const DeliveryOfficeMember& member : shown) {
      // The number for officeFadeSlide runs 0, 45, 90 up to 225 and starts again at 0 with the
      // seventh card, so it does not keep growing on a long page.
      list->addWidget(officeFadeSlide(buildCard(member, cards), 45 * (position % 6), cards, time()));
      ++position;
    }
    m_column->addWidget(cards);
  }
  if (pages > 1) {
    // Gets the limited page, not m_page, so the number in the bar matches the members shown above
    // it.
    auto* pager = new OfficePaginationBar(page, pages, qsizetype(filtered.size()), arabic,
                                          [self](int next) {
                                            if (self) self->setPage(next);
                                          },
                                          m_body);
    pager->setObjectName(QStringLiteral("officeMembersPager"));
    m_column->addWidget(pager);
  }
  finish();
}

QWidget* DeliveryOfficeMembersManageScreen::buildChips(QWidget* parent) {
  const bool arabic = officeArabic(this);
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("officeMembersChips"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->viewport()->setAutoFillBackground(false);
  auto* strip = new QWidget(scroll);
  strip->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(8);
  QPointer<DeliveryOfficeMembersManageScreen> self(this);
  for (const char* value : {"all", "supervisor", "driver", "customer_service"}) {
    const QString role = QString::fromLatin1(value);
    // Counted over the whole list and not the filtered one, so the numbers stay the same whichever
    // chip is selected.
    const qsizetype count = qsizetype(officeMembersOfRole(m_members, role).size());
    const bool selected = role == m_filter;
    const QColor ink = selected ? QColor(0x9A, 0x6C, 0x00) : QColor(0x4B, 0x55, 0x63);
    auto* chip = new QPushButton(officeRoleFilterLabel(role, arabic) + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')'), strip);
    chip->setObjectName(QStringLiteral("officeMembersChip_") + role);
    chip->setCheckable(true);
    // A click flips a checkable button by itself, even the one already selected. setRoleFilter
    // queues a rebuild each time, which sets the checks from m_filter again.
    chip->setChecked(selected);
    chip->setAutoDefault(false);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setIcon(iconFor(QString::fromLatin1(memberRoleChipIcon(role)), 18, selected ? ink : QColor(0x6B, 0x72, 0x80)));
    setLook(chip, {.role = KivoRole::tonalButton,
                   .tint = KivoColor::fixed(selected ? QColor(0xFF, 0xF4, 0xD6) : QColor(Qt::white)),
                   .ink = KivoColor::fixed(ink),
                   .side = KivoColor::fixed(selected ? QColor(0xE7, 0xB4, 0x43) : QColor(0xE5, 0xE7, 0xEB)),
                   .shape = KivoShape{.radius = 999, .padding = QMargins(12, 6, 12, 6), .weight = 700}});
    connect(chip, &QPushButton::clicked, this, [self, role] {
      if (self) self->setRoleFilter(role);
    });
    row->addWidget(chip);
  }
  row->addStretch(1);
  scroll->setWidget(strip);
  // The vertical scroll bar is off, so an area lower than the strip would cut the chips. The
  // height is taken after the chips are added, since the size hint depends on them, with 14 pixels
  // to spare.
  scroll->setFixedHeight(strip->sizeHint().height() + 14);
  return scroll;
}

QWidget* DeliveryOfficeMembersManageScreen::buildTable(const std::vector<DeliveryOfficeMember>& page, QWidget* parent) {
  const bool arabic = officeArabic(this);
  const bool manager = isManager();
  const bool canIntake = canControlDriverIntake();
  // Read once for the whole table, so two rows cannot be judged against different minutes.
  const QTime now = time().now().toLocalTime().time();
  QPointer<DeliveryOfficeMembersManageScreen> self(this);
  auto* card = new GlassCard(GlassCard::Options{QMargins(0, 0, 0, 0), 24, true}, parent);
  card->setObjectName(QStringLiteral("officeMembersTable"));
  auto* cardLayout = new QVBoxLayout(card->content());
  cardLayout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(card->content());
  scroll->setObjectName(QStringLiteral("officeMembersTableScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* table = new QWidget(scroll);
  table->setObjectName(QStringLiteral("officeMembersGrid"));
  table->setAutoFillBackground(false);
  // Below 920 pixels the columns stop shrinking and the table scrolls sideways.
  table->setMinimumWidth(920);
  auto* grid = new QGridLayout(table);
  grid->setContentsMargins(16, 12, 16, 12);
  grid->setHorizontalSpacing(14);
  grid->setVerticalSpacing(10);
  // The seven headings set the column count. The heading loop, the divider's span, the cell
  // columns 0 to 6 and the stretches below must change along with them.
  const char* const headings[][2] = {{"Member", "العضو"},  {"Role", "الدور"},           {"Status", "الحالة"},   {"Shift", "الشفت"},
                                     {"Balance", "الرصيد"}, {"Commission", "العمولة والحد"}, {"Actions", "إجراءات"}};
  for (int column = 0; column < 7; ++column) {
    QLabel* heading = officeLabel(officeText(arabic, headings[column][0], headings[column][1]), KivoRole::mutedText, table, 800, 12);
    heading->setAlignment(readingStart(this));
    grid->addWidget(heading, 0, column);
  }
  int row = 1;
  // The lambdas below copy the member, because page refers to a local vector of rebuild that is
  // gone before anyone can click.
  for (const DeliveryOfficeMember& member : page) {
    auto* divider = new QFrame(table);
    divider->setFixedHeight(1);
    setRole(divider, KivoRole::divider);
    // Each member takes two grid rows. The first has its divider on row 1 and its cells on row 2,
    // the next on rows 3 and 4; row moves on here and at the end of the loop.
    grid->addWidget(divider, row++, 0, 1, 7);
    // Disables the buttons that change the member. Details stays enabled, as it only navigates.
    const bool busy = m_busyMembers.contains(member.id);
    // The member, which opens the member's page.
    auto* who = new MemberTapFrame(
        [self, member] {
          if (self) self->openDetails(member);
        },
        table);
    who->setObjectName(QStringLiteral("officeMemberCell"));
    who->setProperty("memberId", member.id);
    auto* whoColumn = new QVBoxLayout(who);
    whoColumn->setContentsMargins(0, 0, 0, 0);
    whoColumn->setSpacing(2);
    QLabel* name = officeLabel(memberName(member), KivoRole::strongText, who, 800);
    name->setObjectName(QStringLiteral("officeMemberName"));
    name->setAlignment(readingStart(this));
    whoColumn->addWidget(name);
    if (!member.phone.isEmpty()) {
      QLabel* phone = officeLabel(latinRun(member.phone), KivoRole::mutedText, who, std::nullopt, 12);
      phone->setAlignment(readingStart(this));
      whoColumn->addWidget(phone);
    }
    grid->addWidget(who, row, 0);
    grid->addWidget(officePlainPill(officeRolePillLabel(member.role, arabic), table, QStringLiteral("officeMemberRole")), row, 1,
                    readingStart(this));
    auto* statusCell = new QWidget(table);
    auto* statusFlow = new KivoFlowLayout(statusCell, 6);
    statusFlow->setContentsMargins(0, 0, 0, 0);
    statusFlow->addWidget(officePlainPill(member.status, statusCell, QStringLiteral("officeMemberStatus")));
    if (member.acceptingOrdersPaused) {
      statusFlow->addWidget(memberBadge({QColor(0xFE, 0xE2, 0xE2), QColor(0xFC, 0xA5, 0xA5), kOfficeRed, {}}, officeText(arabic, "Paused", "موقوف"),
                                        QStringLiteral("officeMemberPaused"), statusCell));
    }
    grid->addWidget(statusCell, row, 2);
    auto* shiftCell = new QWidget(table);
    auto* shiftColumn = new QVBoxLayout(shiftCell);
    shiftColumn->setContentsMargins(0, 0, 0, 0);
    shiftColumn->setSpacing(4);
    const OfficeBadgeColours shift = officeShiftVisual(member, now, arabic);
    shiftColumn->addWidget(memberBadge(shift, shift.label, QStringLiteral("officeMemberShift"), shiftCell), 0, readingStart(this));
    // The text is shown as stored, without parsing, and one filled end is enough, so hours that
    // cannot be read remain visible next to the badge.
    if (!member.shiftStart.isEmpty() || !member.shiftEnd.isEmpty()) {
      QLabel* hours = officeLabel(latinRun(member.shiftStart + QStringLiteral(" - ") + member.shiftEnd), KivoRole::mutedText, shiftCell,
                                  std::nullopt, 12);
      hours->setObjectName(QStringLiteral("officeMemberShiftHours"));
      hours->setAlignment(readingStart(this));
      shiftColumn->addWidget(hours);
    }
    grid->addWidget(shiftCell, row, 3);
    grid->addWidget(memberBalanceBadge(member.walletBalance, table), row, 4, readingStart(this));
    auto* limits = new QWidget(table);
    auto* limitsColumn = new QVBoxLayout(limits);
    limitsColumn->setContentsMargins(0, 0, 0, 0);
    limitsColumn->setSpacing(2);
    // One decimal when a rate is set, so 12.5 reads "12.5%". A dash tells a rate that is not set
    // from one of zero.
    QLabel* rate = officeLabel(member.commissionRate ? latinRun(formatFixedDecimals(*member.commissionRate, 1) + QLatin1Char('%'))
                                                     : QStringLiteral("-"),
                               KivoRole::strongText, limits, 700);
    rate->setObjectName(QStringLiteral("officeMemberCommission"));
    rate->setAlignment(readingStart(this));
    limitsColumn->addWidget(rate);
    // An absent limit is spelled out, so it is not mistaken for a limit of 0.
    QLabel* limit = officeLabel(member.maxActiveOrders ? QString::number(*member.maxActiveOrders) : officeText(arabic, "No limit", "بدون حد"),
                                KivoRole::mutedText, limits, std::nullopt, 12);
    limit->setObjectName(QStringLiteral("officeMemberLimit"));
    limit->setAlignment(readingStart(this));
    limitsColumn->addWidget(limit);
    grid->addWidget(limits, row, 5);

    auto* actions = new QWidget(table);
    actions->setObjectName(QStringLiteral("officeMemberActions"));
    // Lets code that finds this cell tell which member it belongs to, as the object name is the
    // same in each row.
    actions->setProperty("memberId", member.id);
    auto* buttons = new QHBoxLayout(actions);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    QToolButton* details = memberIconButton(QStringLiteral("visibility"), QColor(), officeText(arabic, "Details", "التفاصيل"),
                                            QStringLiteral("officeMemberDetails"), actions);
    connect(details, &QToolButton::clicked, this, [self, member] {
      if (self) self->openDetails(member);
    });
    buttons->addWidget(details);
    if (manager) {
      QToolButton* editButton = memberIconButton(QStringLiteral("edit"), QColor(), officeText(arabic, "Edit", "تعديل"),
                                                 QStringLiteral("officeMemberEdit"), actions);
      editButton->setEnabled(!busy);
      connect(editButton, &QToolButton::clicked, this, [self, member] {
        if (self) runDetached(self->edit(member));
      });
      buttons->addWidget(editButton);
    }
    // A pending applicant takes no orders yet, so the pause button waits until the application has
    // been decided.
    if (!member.isPending() && canIntake && member.isDriver()) {
      // The icon, its colour and the tooltip name what a click will do, not the present state: a
      // paused driver shows the green play arrow.
      const bool paused = member.acceptingOrdersPaused;
      QToolButton* intake = memberIconButton(paused ? QStringLiteral("play_arrow") : QStringLiteral("pause"), paused ? kOfficeGreen : kOfficeAmber,
                                             paused ? officeText(arabic, "Resume intake", "تشغيل الاستلام")
                                                    : officeText(arabic, "Pause intake", "إيقاف الاستلام"),
                                             QStringLiteral("officeMemberIntake"), actions);
      intake->setEnabled(!busy);
      connect(intake, &QToolButton::clicked, this, [self, member] {
        if (self) runDetached(self->toggleOrderIntake(member));
      });
      buttons->addWidget(intake);
    }
    if (manager && member.isDriver()) {
      QToolButton* wallet = memberIconButton(QStringLiteral("account_balance_wallet"), kOfficeBlue,
                                             officeText(arabic, "Top up / Deduct", "شحن / خصم رصيد"), QStringLiteral("officeMemberWallet"), actions);
      wallet->setEnabled(!busy);
      connect(wallet, &QToolButton::clicked, this, [self, member] {
        if (self) runDetached(self->adjustMemberWallet(member));
      });
      buttons->addWidget(wallet);
    }
    if (manager) {
      QToolButton* more = memberIconButton(QStringLiteral("more_vert"), QColor(), officeText(arabic, "More", "المزيد"),
                                           QStringLiteral("officeMemberMenu"), actions);
      more->setEnabled(!busy);
      // The button has no action of its own, so a press opens the menu at once.
      more->setPopupMode(QToolButton::InstantPopup);
      // Owned by the button, so a rebuild that deletes the button deletes the menu with it.
      auto* menu = new QMenu(more);
      menu->setObjectName(QStringLiteral("officeMemberMenuList"));
      // Approve and Reject apply to an open application. Remove is added after this block and is
      // offered for each member, pending or not.
      if (member.isPending()) {
        QAction* approveAction = menu->addAction(officeText(arabic, "Approve", "قبول الطلب"));
        approveAction->setObjectName(QStringLiteral("officeMemberApprove"));
        connect(approveAction, &QAction::triggered, this, [self, member] {
          if (self) runDetached(self->approve(member));
        });
        QAction* rejectAction = menu->addAction(officeText(arabic, "Reject", "رفض الطلب"));
        rejectAction->setObjectName(QStringLiteral("officeMemberReject"));
        connect(rejectAction, &QAction::triggered, this, [self, member] {
          if (self) runDetached(self->reject(member));
        });
      }
      QAction* removeAction = menu->addAction(iconFor(QStringLiteral("person_remove"), 18, QColor(0xB9, 0x1C, 0x1C)),
                                              officeText(arabic, "Remove from office", "إزالة من المكتب"));
      removeAction->setObjectName(QStringLiteral("officeMemberRemove"));
      connect(removeAction, &QAction::triggered, this, [self, member] {
        if (self) runDetached(self->remove(member));
      });
      more->setMenu(menu);
      buttons->addWidget(more);
    }
    buttons->addStretch(1);
    grid->addWidget(actions, row, 6);
    ++row;
  }
  // The member and action columns get weight 3 and the five between them 2, so spare width goes
  // first to the long names and the row of buttons.
  grid->setColumnStretch(0, 3);
  for (int column = 1; column < 6; ++column) grid->setColumnStretch(column, 2);
  grid->setColumnStretch(6, 3);
  scroll->setWidget(table);
  // The vertical bar is off here too, so the area must be as high as the table or the last rows
  // would be out of reach.
  scroll->setMinimumHeight(table->sizeHint().height() + 4);
  cardLayout->addWidget(scroll);
  return card;
}

QWidget* DeliveryOfficeMembersManageScreen::buildCard(const DeliveryOfficeMember& member, QWidget* parent) {
  const bool arabic = officeArabic(this);
  const bool canIntake = canControlDriverIntake();
  const bool busy = m_busyMembers.contains(member.id);
  const QTime now = time().now().toLocalTime().time();
  const MemberRoleLook look = memberRoleLook(member.role);
  QPointer<DeliveryOfficeMembersManageScreen> self(this);
  // Has no parent until the card at the end takes it. The widgets below are still made as its
  // children, so they move along with it.
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  auto* avatar = new QFrame(content);
  avatar->setFixedSize(44, 44);
  // A radius of 22 on a box of 44 by 44 makes a circle, so the two numbers have to change
  // together.
  setLook(avatar, {.role = KivoRole::tintedBox, .tint = KivoColor::fixed(look.colour).at(0.16), .shape = KivoShape{.radius = 22},
                   .fillTo = KivoColor::fixed(look.colour).at(0.05), .diagonal = true});
  auto* avatarLayout = new QHBoxLayout(avatar);
  avatarLayout->setContentsMargins(0, 0, 0, 0);
  avatarLayout->addWidget(new KivoIconLabel(QString::fromLatin1(look.icon), 22, look.colour, avatar), 0, Qt::AlignCenter);
  top->addWidget(avatar, 0, Qt::AlignTop);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  QLabel* name = officeLabel(memberName(member), KivoRole::strongText, content, 800, 15);
  name->setObjectName(QStringLiteral("officeMemberName"));
  name->setAlignment(readingStart(this));
  names->addWidget(name);
  if (!member.phone.isEmpty()) {
    QLabel* phone = officeLabel(latinRun(member.phone), KivoRole::mutedText, content, std::nullopt, 12);
    phone->setAlignment(readingStart(this));
    names->addWidget(phone);
  }
  top->addLayout(names, 1);
  top->addWidget(memberBalanceBadge(member.walletBalance, content), 0, Qt::AlignTop);
  column->addLayout(top);

  auto* pills = new QWidget(content);
  auto* pillFlow = new KivoFlowLayout(pills, 6);
  pillFlow->setContentsMargins(0, 0, 0, 0);
  pillFlow->addWidget(officePill(officeRolePillLabel(member.role, arabic), KivoColor::fixed(look.colour), pills, QStringLiteral("officeMemberRole")));
  const OfficeBadgeColours shift = officeShiftVisual(member, now, arabic);
  pillFlow->addWidget(memberBadge(shift, shift.label, QStringLiteral("officeMemberShift"), pills));
  // Limited to drivers, in line with officeMemberWorkingNow, where a pause matters for no other
  // role.
  if (member.isDriver() && member.acceptingOrdersPaused) {
    pillFlow->addWidget(memberBadge({QColor(0xFE, 0xE2, 0xE2), QColor(0xFC, 0xA5, 0xA5), kOfficeRed, {}},
                                    officeText(arabic, "Paused", "متوقف عن الاستلام"), QStringLiteral("officeMemberPaused"), pills));
  }
  column->addWidget(pills);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addStretch(1);
  if (!member.phone.isEmpty()) {
    QToolButton* call = memberIconButton(QStringLiteral("call"), kOfficeGreen, officeText(arabic, "Call", "اتصال"),
                                         QStringLiteral("officeMemberCall"), content);
    // The call needs nothing but the number, so the lambda copies that and not the whole member.
    const QString phone = member.phone;
    connect(call, &QToolButton::clicked, this, [self, phone] {
      if (self) runDetached(self->callOfficePhone(phone));
    });
    buttons->addWidget(call);
  }
  if (member.isDriver() && canIntake) {
    const bool paused = member.acceptingOrdersPaused;
    QPushButton* intake = officeButton(paused ? officeText(arabic, "Resume", "تشغيل") : officeText(arabic, "Pause", "إيقاف"),
                                       paused ? QStringLiteral("play_arrow") : QStringLiteral("pause"), KivoRole::tonalButton,
                                       KivoColor::fixed(paused ? kOfficeGreen : kOfficeAmber), QStringLiteral("officeMemberCardIntake"), content);
    // The one button on the card that changes the member, and so the one that has to respect the
    // busy mark.
    intake->setEnabled(!busy);
    connect(intake, &QPushButton::clicked, this, [self, member] {
      if (self) runDetached(self->toggleOrderIntake(member));
    });
    buttons->addWidget(intake);
  }
  QPushButton* details = officeButton(officeText(arabic, "Details", "التفاصيل"), QStringLiteral("visibility"), KivoRole::outlinedButton,
                                      std::nullopt, QStringLiteral("officeMemberCardDetails"), content);
  connect(details, &QPushButton::clicked, this, [self, member] {
    if (self) self->openDetails(member);
  });
  buttons->addWidget(details);
  column->addLayout(buttons);

  ModernCard::Options options = officeCardOptions(time());
  options.accent = look.colour;
  // A tap on the card leads to the same place as its details button, through the same method.
  options.onTap = [self, member] {
    if (self) self->openDetails(member);
  };
  auto* card = new ModernCard(content, std::move(options), parent);
  card->setObjectName(QStringLiteral("officeMemberCard"));
  // Each card has the same object name, so this property is what tells them apart.
  card->setProperty("memberId", member.id);
  return card;
}

}  // namespace kivo::office
