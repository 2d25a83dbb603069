/*
 * Shows a store owner the staff list, and lets them search it, add members, switch permissions,
 * suspend and remove. Requests run as coroutines through the staff repository. Their replies are
 * merged into one member list, and a card state kept beside it by member id holds what is unsaved
 * or busy. A full render picks the page for the load phase, a list render rebuilds the cards under
 * the toolbar, and a card refresh updates one card in place. After each wait a coroutine checks
 * that its widget still exists before touching it.
 */
#include "features/dashboard/presentation/screens/seller/store/seller_staff_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_staff_repository.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

using namespace seller;

namespace seller {

// One table drives the switches, their captions and the reading and writing of flags through
// member pointers. The checklist pairs row i with switch i, so both loops rely on this order. The
// size is part of the type: a new permission needs a new row and a larger count in the signature
// as well. The keys double as object names of the switches and as the lookup keys of switchFor.
const std::array<StaffPermissionFlag, 17>& staffPermissionFlags() {
  static const std::array<StaffPermissionFlag, 17> flags{{
      {"can_pos", "POS", "الكاشير", &SellerStaffPermissions::canPos},
      {"can_orders", "Orders", "الطلبات", &SellerStaffPermissions::canOrders},
      {"can_products", "Products", "المنتجات", &SellerStaffPermissions::canProducts},
      {"can_inventory", "Inventory", "المخزون", &SellerStaffPermissions::canInventory},
      {"can_promotions", "Promotions", "العروض", &SellerStaffPermissions::canPromotions},
      {"can_finance", "Finance", "المالية", &SellerStaffPermissions::canFinance},
      {"can_customer_insights", "Customer insights", "تحليلات العملاء", &SellerStaffPermissions::canCustomerInsights},
      {"can_delivery_ops", "Delivery ops", "التوصيل", &SellerStaffPermissions::canDeliveryOps},
      {"can_delivery_settings", "Delivery settings", "إعدادات التوصيل", &SellerStaffPermissions::canDeliverySettings},
      {"can_schedules", "Schedules", "الجداول", &SellerStaffPermissions::canSchedules},
      {"can_open_close", "Open / close", "الفتح / القفل", &SellerStaffPermissions::canOpenClose},
      {"can_cash_remittances", "Cash remittances", "توريد النقدية", &SellerStaffPermissions::canCashRemittances},
      {"can_ratings", "Ratings", "التقييمات", &SellerStaffPermissions::canRatings},
      {"can_saved_replies", "Saved replies", "الردود المحفوظة", &SellerStaffPermissions::canSavedReplies},
      {"can_activity_log", "Activity log", "سجل النشاط", &SellerStaffPermissions::canActivityLog},
      {"can_staff_activity", "Staff activity", "نشاط الطاقم", &SellerStaffPermissions::canStaffActivity},
      {"can_exports", "Exports", "التصدير", &SellerStaffPermissions::canExports},
  }};
  return flags;
}

// Walks the table, so a flag without a row there keeps its default value instead of being switched
// on.
SellerStaffPermissions allStaffPermissions() {
  SellerStaffPermissions all;
  for (const StaffPermissionFlag& flag : staffPermissionFlags()) all.*(flag.field) = true;
  return all;
}

// Keeps the order of the input. A status other than "active" or "suspended", such as "all",
// excludes nobody, and a blank query matches everyone. The query " ALI " becomes "ali" and is
// found in "mona ali mona@x 010".
std::vector<SellerStaffMember> filterStaff(const std::vector<SellerStaffMember>& staff, const QString& query, const QString& status) {
  const QString needle = query.trimmed().toLower();
  std::vector<SellerStaffMember> kept;
  for (const SellerStaffMember& member : staff) {
    if (status == QLatin1String("active") && !member.isActive) continue;
    if (status == QLatin1String("suspended") && member.isActive) continue;
    if (!needle.isEmpty()) {
      // The three fields are joined with spaces, so the end of one and the start of the next do
      // not run together into a false match.
      const QString haystack = (member.fullName + QLatin1Char(' ') + member.email + QLatin1Char(' ') + member.phone).toLower();
      if (!haystack.contains(needle)) continue;
    }
    kept.push_back(member);
  }
  return kept;
}

// Replaces in place, so an edited member keeps its position in the list; an unknown id goes to the
// end. Existing pointers from member() may dangle after the append.
void upsertStaffMember(std::vector<SellerStaffMember>& staff, const SellerStaffMember& member) {
  for (SellerStaffMember& listed : staff) {
    if (listed.id == member.id) {
      listed = member;
      return;
    }
  }
  staff.push_back(member);
}

void removeStaffMember(std::vector<SellerStaffMember>& staff, const QString& id) {
  std::erase_if(staff, [&id](const SellerStaffMember& member) { return member.id == id; });
}

// A missing or invalid moment gives a readable placeholder, so callers need no check of their own.
// The C locale keeps month names and digits independent of the system settings: 15:05 local time
// reads "03:05 PM" in English.
QString formatStaffDate(const std::optional<QDateTime>& moment, bool arabic) {
  if (!moment || !moment->isValid()) return arabic ? QStringLiteral("غير متاح") : QStringLiteral("N/A");
  const QDateTime local = moment->toLocalTime();
  const QLocale c = QLocale::c();
  if (!arabic) return c.toString(local, QStringLiteral("MMM d, yyyy - hh:mm AP"));
  const QString time = c.toString(local, QStringLiteral("dd/MM/yyyy - hh:mm"));
  // The Arabic day-half marker is added by hand because the C locale would supply an English one.
  // Hours 0 to 11 take the first suffix, 12 to 23 the second.
  return time + (local.time().hour() < 12 ? QStringLiteral(" ص") : QStringLiteral(" م"));
}

// Builds one tile per table row and keeps m_shown as the full set behind the switches. A click
// changes one flag in that set and emits the whole set, so a listener never has to combine single
// flags.
StaffPermissionChecklist::StaffPermissionChecklist(bool arabic, const SellerStaffPermissions& shown, QWidget* parent)
    : QWidget(parent), m_shown(shown) {
  setObjectName(QStringLiteral("staffPermissionChecklist"));
  auto* flow = new KivoFlowLayout(this, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  const auto& flags = staffPermissionFlags();
  for (std::size_t i = 0; i < flags.size(); ++i) {
    const StaffPermissionFlag& flag = flags[i];
    auto* tile = new QWidget(this);
    tile->setObjectName(QStringLiteral("staffPermissionTile"));
    tile->setFixedWidth(240);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(10, 6, 10, 6);
    auto* label = new ClampedTextLabel(QString::fromUtf8(arabic ? flag.arabic : flag.english), 2, tile);
    row->addWidget(label, 1);
    auto* toggle = new QCheckBox(tile);
    toggle->setObjectName(QString::fromLatin1(flag.key));
    toggle->setAccessibleName(label->text());
    setRole(toggle, KivoRole::switchToggle);
    // Set before the signal is connected, so filling in the starting values does not count as a
    // change by the person.
    toggle->setChecked(m_shown.*(flag.field));
    row->addWidget(toggle);
    m_switches[i] = toggle;
    // The member pointer is copied into the handler, which leaves the handler with no need of the
    // loop index later.
    const auto field = flag.field;
    connect(toggle, &QCheckBox::toggled, this, [this, field](bool) {
      SellerStaffPermissions next = m_shown;
      next.*field = !(m_shown.*field);
      // Stored before the signal goes out. A listener may answer at once by calling setShown, and
      // its values would be overwritten if this assignment came after the emit.
      m_shown = next;
      emit changed(next);
    });
    flow->addWidget(tile);
  }
}

// Brings the switches in line with a set that comes from outside, without emitting changed.
void StaffPermissionChecklist::setShown(const SellerStaffPermissions& permissions) {
  m_shown = permissions;
  const auto& flags = staffPermissionFlags();
  for (std::size_t i = 0; i < flags.size(); ++i) {
    // Without the blocker, setChecked would fire toggled, flip the flag just stored in m_shown and
    // emit changed, which on a staff card would start another save.
    const QSignalBlocker block(m_switches[i]);
    m_switches[i]->setChecked(permissions.*(flags[i].field));
  }
}

// Compares the text of the keys, not the pointers, and returns null for a key that is not in the
// table.
QCheckBox* StaffPermissionChecklist::switchFor(const char* key) const {
  const auto& flags = staffPermissionFlags();
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (qstrcmp(flags[i].key, key) == 0) return m_switches[i];
  }
  return nullptr;
}

// The language is read once here, so the captions and later error messages of one dialog stay in
// the same language. The dialog only collects and sends; the caller reads the stored member from
// it after acceptance.
SellerStaffAddDialog::SellerStaffAddDialog(QWidget* context, KivoHttpClient* http, TimeSource& time)
    : KivoDialog(context), m_http(http), m_time(&time), m_arabic(prefersArabic(context)) {
  setObjectName(QStringLiteral("sellerStaffAddDialog"));
  const auto text = [this](const char* english, const char* arabicText) {
    return m_arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  };
  setWindowTitle(text("Add staff member", "إضافة موظف"));
  setCardWidth(280, 520 + options().padding * 2);
  auto* outer = new QVBoxLayout(this);
  addKivoDialogHeading(outer, windowTitle(), this, QStringLiteral("sellerStaffAddTitle"));
  // The fields scroll while the heading and buttons stay in place. The minimum width follows the
  // window: 1200 wide gives 1104, capped to 520; 400 gives 304; 300 gives 204, raised to 232.
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  // 520 wide where the window leaves room for it.
  if (const QWidget* window = context ? context->window() : nullptr) scroll->setMinimumWidth(std::clamp(window->width() - 96, 232, 520));
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  // Adds a caption and an edit to the column and returns the edit. It captures locals by
  // reference, so it may be used only inside this constructor.
  const auto field = [&](const char* english, const char* arabicText, const char* name) {
    column->addWidget(new QLabel(text(english, arabicText), content));
    auto* edit = new QLineEdit(content);
    edit->setObjectName(QString::fromLatin1(name));
    column->addWidget(edit);
    return edit;
  };
  m_name = field("Full name", "الاسم الكامل", "sellerStaffName");
  m_email = field("Email", "البريد الإلكتروني", "sellerStaffEmail");
  m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  m_phone = field("Phone", "الهاتف", "sellerStaffPhone");
  m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  m_password = field("Password", "كلمة المرور", "sellerStaffPassword");
  m_password->setEchoMode(QLineEdit::Password);
  auto* hint = new QLabel(text("Required when creating a new account.", "مطلوبة عند إنشاء حساب جديد."), content);
  setRole(hint, KivoRole::mutedText);
  column->addWidget(hint);
  auto* heading = new QLabel(text("Staff permissions", "صلاحيات الموظف"), content);
  setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  column->addWidget(heading);
  // A new member starts with every permission in the table on; the owner switches off what is not
  // wanted.
  m_checklist = new StaffPermissionChecklist(m_arabic, allStaffPermissions(), content);
  column->addWidget(m_checklist);
  scroll->setWidget(content);
  outer->addWidget(scroll, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_cancel = new QPushButton(text("Cancel", "إلغاء"), this);
  m_cancel->setObjectName(QStringLiteral("sellerStaffAddCancel"));
  // Push buttons in a dialog are auto-default, so Enter in one of the fields could press one.
  // Turning this off on both buttons leaves cancelling and saving to a deliberate click.
  m_cancel->setAutoDefault(false);
  setRole(m_cancel, KivoRole::textButton);
  m_saveButton = new QPushButton(text("Save", "حفظ"), this);
  m_saveButton->setObjectName(QStringLiteral("sellerStaffAddSave"));
  m_saveButton->setAutoDefault(false);
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_saveButton);
  outer->addLayout(buttons);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_saveButton, &QPushButton::clicked, this, [this] { runDetached(save()); });
  m_name->setFocus();
}

// Sends the form once and ends in one of two ways: acceptance with the stored member kept in
// m_saved, or a message with the dialog still open and its fields untouched for another try.
QCoro::Task<void> SellerStaffAddDialog::save() {
  // A second call while a request is running returns here, so one form cannot be sent twice at the
  // same time.
  if (m_saving || !m_http) co_return;
  m_saving = true;
  m_cancel->setEnabled(false);
  m_saveButton->setEnabled(false);
  // Lives in the coroutine frame, so it stays valid across the wait even if the dialog goes away.
  SellerStaffRepository repository(*m_http);
  QPointer<SellerStaffAddDialog> guard(this);
  const QString name = m_name->text().trimmed();
  const QString email = m_email->text().trimmed();
  const QString phone = m_phone->text().trimmed();
  // Unlike the other fields the password is not trimmed, since spaces can be part of it. An empty
  // one is sent as it is.
  const QString password = m_password->text();
  const SellerStaffPermissions permissions = m_checklist->shown();
  std::optional<SellerStaffMember> saved;
  // The failure is carried out of the try block so that success and error both pass the same check
  // for a destroyed dialog before any member is used.
  std::exception_ptr failure;
  try {
    SellerStaffMember member = co_await repository.saveStaff(name, email, phone, password, permissions);
    saved = std::move(member);
  } catch (...) {
    failure = std::current_exception();
  }
  // The coroutine can outlive the dialog. From here on its members are used, so this test has to
  // stay ahead of them.
  if (!guard) co_return;
  m_saving = false;
  m_cancel->setEnabled(true);
  m_saveButton->setEnabled(true);
  if (saved) {
    // Stored before accept, because whoever waits for the dialog reads saved() once the result is
    // Accepted.
    m_saved = std::move(saved);
    accept();
    co_return;
  }
  showPlainSnackBar(this, formatSellerError(failure, m_arabic), std::chrono::seconds(3), *m_time);
}

}  // namespace seller

// Order matters: the body layout supplies the container, buildPage puts the container into the
// page frame, and render fills the body. Nothing is requested yet; the first load waits for the
// first show event.
SellerStaffScreen::SellerStaffScreen(SellerStaffScreenDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerStaffScreen"));
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  render();
}

SellerStaffScreen::~SellerStaffScreen() = default;

bool SellerStaffScreen::arabic() const { return prefersArabic(this); }

QString SellerStaffScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

void SellerStaffScreen::showSnack(const QString& message) {
  showPlainSnackBar(this, message, std::chrono::seconds(3), m_deps.time ? *m_deps.time : TimeSource::system());
}

// Without a user callback, or with nobody signed in, the answer is no, so the page falls back to
// its unavailable state. The user is asked for on each call instead of being remembered.
bool SellerStaffScreen::isOwner() const {
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  return user && user->isSellerOwner();
}

// Returns what the switches of a card stand for, which can be ahead of the stored permissions
// while a save is running. No card state for the id gives an empty result.
std::optional<SellerStaffPermissions> SellerStaffScreen::shownPermissions(const QString& id) const {
  const auto it = m_cards.constFind(id);
  if (it == m_cards.constEnd()) return std::nullopt;
  return it->shown;
}

bool SellerStaffScreen::savingPermissions(const QString& id) const {
  const auto it = m_cards.constFind(id);
  return it != m_cards.constEnd() && it->saving;
}

// The pointer leads into m_staff and is good only until that list changes. The coroutines
// therefore copy what they need from it before they wait, and look the member up again afterwards.
const SellerStaffMember* SellerStaffScreen::member(const QString& id) const {
  for (const SellerStaffMember& listed : m_staff) {
    if (listed.id == id) return &listed;
  }
  return nullptr;
}

// Creates the frame around the existing container: heading, refresh action and, for an owner, the
// add button. It runs again when the language changes, because these texts are fixed when the
// frame is built.
void SellerStaffScreen::buildPage() {
  const bool owner = isOwner();
  DashboardPage::Options options;
  options.title = text("Store staff", "طاقم المتجر");
  options.subtitle = owner ? text("Manage staff permissions, status, and activity from one screen.",
                                  "أدر صلاحيات أفراد الطاقم وحالتهم ونشاطهم من شاشة واحدة.")
                           : text("This page is available to the store owner only.", "هذه الصفحة متاحة لمالك المتجر فقط.");
  options.maxWidth = 1160;
  // The frame keeps callbacks that may run after the screen is gone, so they hold a guarded
  // pointer instead of a bare this.
  QPointer<SellerStaffScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  if (owner) {
    auto* add = new QPushButton(iconFor(QStringLiteral("person_add"), 18, KivoColor::onPrimaryFill()), text("Add staff", "إضافة موظف"));
    add->setObjectName(QStringLiteral("sellerStaffAdd"));
    applyHeaderActionStyle(add, deliveryHeaderPrimaryActionStyle());
    connect(add, &QPushButton::clicked, this, [self] {
      // The dialog opens on the next turn of the event loop, after the click has been fully
      // handled. The screen is the timer's context, so the call is dropped if the screen is
      // destroyed first.
      if (self) QTimer::singleShot(0, self, [self] { runDetached(self->openAddDialog()); });
    });
    options.actions = {add};
  }
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  // Remembers the language the frame was built in, for changeEvent to compare with.
  m_frameArabic = arabic();
}

// Only the first show starts a load; hiding and showing the screen again keeps the data already
// held.
void SellerStaffScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  m_started = true;
  runDetached(refresh());
}

void SellerStaffScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A locale change that stays within the same language needs no rebuild, since the captions would
  // come out the same.
  if (event->type() == QEvent::LocaleChange && arabic() != m_frameArabic) {
    buildPage();
    render();
  }
}

// Loads the whole list and merges it with the card states. It shows the loading state before the
// first wait, and its caller may be the page's refresh action, the refresh key, the retry button
// or the first show.
QCoro::Task<void> SellerStaffScreen::refresh() {
  // Numbers each load so the latest one wins. If load 1 is still waiting when load 2 starts, reply
  // 1 finds 1 != 2 below and is dropped, whichever order the replies come in.
  const int number = ++m_loadNumber;
  m_phase = Phase::loading;
  render();
  if (!m_deps.http) co_return;
  SellerStaffRepository repository(*m_deps.http);
  QPointer<SellerStaffScreen> guard(this);
  std::optional<std::vector<SellerStaffMember>> loaded;
  std::exception_ptr failure;
  try {
    std::vector<SellerStaffMember> read = co_await repository.fetchStaff();
    loaded = std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard || number != m_loadNumber) co_return;
  if (loaded) {
    m_staff = std::move(*loaded);
    // A new load rebuilds every card from the members it holds.
    QHash<QString, CardState> cards;
    for (const SellerStaffMember& listed : m_staff) {
      // The earlier state is carried over so that a running request keeps its busy marks and
      // queued changes. With no save running, the switches follow the freshly loaded permissions.
      // States of members no longer in the list are left behind with the old hash.
      CardState state = m_cards.value(listed.id);
      if (!state.saving) state.shown = listed.permissions;
      cards.insert(listed.id, state);
    }
    m_cards = std::move(cards);
    m_phase = Phase::loaded;
  } else {
    m_phase = Phase::failed;
    m_error = formatSellerError(failure, arabic());
  }
  render();
}

// Merges one member returned by the service into the list and its card. The comparison with the
// previous permissions has to come before upsertStaffMember, which overwrites the entry that
// previous points to.
void SellerStaffScreen::upsert(const SellerStaffMember& updated) {
  const SellerStaffMember* previous = member(updated.id);
  CardState& state = m_cards[updated.id];
  // A card shows what the service stored once its saves are over; a save still running keeps
  // the flags it is sending.
  if ((!previous || previous->permissions != updated.permissions) && !state.saving) state.shown = updated.permissions;
  // A member not listed before has no earlier switches worth keeping, so the stored flags are
  // taken whatever the card's saving mark says.
  if (!previous) state.shown = updated.permissions;
  upsertStaffMember(m_staff, updated);
  m_phase = Phase::loaded;
  if (isVisible()) renderList();
}

// Rebuilds the whole body for the current phase. The owner check comes first, so somebody else
// sees the unavailable state in every phase.
void SellerStaffScreen::render() {
  if (!m_bodyLayout) return;
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("sellerStaffBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // These refer to widgets of the body about to be replaced. A null list column also tells
  // renderList that the new body has no list, and a null m_list keeps it from disposing of one
  // that leaves with the old body.
  m_listColumn = nullptr;
  m_list = nullptr;
  m_cardWidgets.clear();
  if (!isOwner()) {
    addSellerEmptyState(column, body, QStringLiteral("sellerStaffUnavailable"), text("Unavailable", "غير متاح"),
                        text("Only the store owner can manage staff.", "يمكن لمالك المتجر فقط إدارة الطاقم."));
  } else if (m_phase == Phase::idle || m_phase == Phase::loading) {
    addSellerEmptyState(column, body, QStringLiteral("sellerStaffLoading"), text("Loading", "جار التحميل"),
                        text("Loading store staff members.", "نحمّل بيانات الطاقم الآن."));
  } else if (m_phase == Phase::failed) {
    DashboardEmptyState::Options options;
    options.title = text("Load failed", "تعذر التحميل");
    options.message = m_error;
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("sellerStaffRetry"));
    // refresh renders before its first wait and so replaces the body that holds this button. The
    // delay lets the click finish first.
    connect(retry, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(refresh()); }); });
    options.action = retry;
    auto* state = new DashboardEmptyState(options, body);
    state->setObjectName(QStringLiteral("sellerStaffFailed"));
    column->addWidget(state);
  } else {
    column->addWidget(buildToolbar(body));
    auto* listColumn = new QVBoxLayout;
    listColumn->setSpacing(12);
    column->addLayout(listColumn);
    m_listColumn = listColumn;
  }
  column->addStretch(1);
  swapSellerScreenBody(m_bodyLayout, m_body, body);
  // Called in every phase: with a list column it fills in the cards, without one it only emits
  // rebuilt, so that signal follows each render.
  renderList();
}

// Builds the search, the status filter and the two count chips. Both inputs start from m_query and
// m_filter, so a reload that rebuilds the toolbar keeps what the person had chosen.
QWidget* SellerStaffScreen::buildToolbar(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerStaffToolbar"), column, 20);
  auto* flow = new KivoFlowLayout(nullptr, 10);
  auto* search = new QLineEdit(m_query, card);
  search->setObjectName(QStringLiteral("sellerStaffSearch"));
  search->setPlaceholderText(text("Search", "بحث"));
  search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  search->setFixedWidth(280);
  connect(search, &QLineEdit::textChanged, this, [this](const QString& query) {
    m_query = query;
    // Only the list is rebuilt, not the body, so the search field survives each keystroke and
    // keeps its focus and cursor.
    renderList();
  });
  flow->addWidget(search);
  auto* status = new QComboBox(card);
  status->setObjectName(QStringLiteral("sellerStaffStatus"));
  status->setAccessibleName(text("Status", "الحالة"));
  status->addItem(text("All", "الكل"), QStringLiteral("all"));
  status->addItem(text("Active", "نشط"), QStringLiteral("active"));
  status->addItem(text("Suspended", "موقوف"), QStringLiteral("suspended"));
  // findData gives -1 for an unknown filter, which becomes index 0, the "all" entry. The index is
  // set before the signal is connected, so restoring it does not trigger a list render.
  status->setCurrentIndex(std::max(0, status->findData(m_filter)));
  status->setFixedWidth(180);
  connect(status, &QComboBox::currentIndexChanged, this, [this, status] {
    m_filter = status->currentData().toString();
    renderList();
  });
  flow->addWidget(status);
  // The chips start empty; renderList writes the counts, since it alone knows how many members
  // pass the filter.
  m_totalChip = statusBadge(softSurfaceTint(0.85, 0.65), KivoColor::onSurface(), QString(), card);
  m_totalChip->setObjectName(QStringLiteral("sellerStaffTotal"));
  flow->addWidget(m_totalChip);
  m_visibleChip = statusBadge(softSurfaceTint(0.85, 0.65), KivoColor::onSurface(), QString(), card);
  m_visibleChip->setObjectName(QStringLiteral("sellerStaffVisible"));
  flow->addWidget(m_visibleChip);
  column->addLayout(flow);
  m_search = search;
  m_status = status;
  // Below 560 of width the search and the filter take the whole row.
  class ToolbarWidths : public QObject {
  public:
    // Being a child of the card, the filter object lives exactly as long as the card it watches
    // and needs no other owner.
    ToolbarWidths(QWidget* card, QWidget* search, QWidget* status) : QObject(card), m_search(search), m_status(status) {
      card->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Resize) {
        // With a contents width of 500 on a card 500 wide, both inputs become 468 wide. At 140 the
        // result of 108 is raised to 120. A card 800 wide gives them 280 and 180 again.
        const int width = static_cast<QWidget*>(watched)->contentsRect().width() - 32;
        const bool narrow = static_cast<QWidget*>(watched)->width() < 560;
        m_search->setFixedWidth(narrow ? std::max(120, width) : 280);
        m_status->setFixedWidth(narrow ? std::max(120, width) : 180);
      }
      // The event is only observed; returning false lets the card handle its own resize.
      return false;
    }

  private:
    QWidget* m_search;
    QWidget* m_status;
  };
  new ToolbarWidths(card, search, status);
  return card;
}

// Replaces the cards with those that pass the search and filter, and emits rebuilt in either case.
// The new list is complete before the old one is hidden.
void SellerStaffScreen::renderList() {
  if (!m_listColumn) {
    emit rebuilt();
    return;
  }
  const std::vector<SellerStaffMember> visible = filterStaff(m_staff, m_query, m_filter);
  // The total counts all members held and ignores the filter: with 12 members and 3 matches the
  // chips show 12 and 3.
  if (m_totalChip) m_totalChip->setText(text("Total staff: ", "إجمالي الطاقم: ") + QString::number(m_staff.size()));
  if (m_visibleChip) m_visibleChip->setText(text("Visible: ", "المعروض: ") + QString::number(visible.size()));
  auto* list = new QWidget(m_listColumn->parentWidget());
  list->setObjectName(QStringLiteral("sellerStaffList"));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // Cleared before the cards are built, because buildCard registers each new card here. Members
  // filtered out have no entry, which refreshCard takes as nothing to update.
  m_cardWidgets.clear();
  // An empty list has two causes with different advice: no staff at all asks for a first member,
  // no match asks for a change of search or filter.
  if (visible.empty()) {
    addSellerEmptyState(column, list, QStringLiteral("sellerStaffNoResults"), text("No results", "لا توجد نتائج"),
                        m_staff.empty() ? text("Add your first staff member to start managing store staff.",
                                               "أضف أول موظف لبدء إدارة طاقم المتجر.")
                                        : text("Adjust the search or filters to show staff members.", "غيّر البحث أو الفلترة لعرض موظفين."));
  }
  for (const SellerStaffMember& listed : visible) column->addWidget(buildCard(listed, list));
  QPointer<QWidget> current = m_list;
  if (current) {
    // Deletion waits for the event loop, since the change may come from a signal still being
    // handled. Hiding the old list first keeps both from showing together until then.
    current->hide();
    current->deleteLater();
  }
  m_listColumn->addWidget(list);
  // Shown at once, so what a person sees follows the change in the same turn.
  list->show();
  m_list = list;
  emit rebuilt();
}

// Builds a card from two sources: the member gives identity, status and dates, while the card
// state gives the switches and busy marks. A card rebuilt in the middle of a request therefore
// still looks busy.
QWidget* SellerStaffScreen::buildCard(const SellerStaffMember& listed, QWidget* parent) {
  const bool ar = arabic();
  // The handlers below outlive the member reference, so they capture this copy of the id and look
  // the member up again when they run.
  const QString id = listed.id;
  if (!m_cards.contains(id)) m_cards.insert(id, CardState{listed.permissions, false, std::nullopt, false, false});
  // This reference is used down to the end of the function, so nothing in between may add or
  // remove entries in m_cards.
  const CardState& state = m_cards[id];
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerStaffMember_") + id, column, 22);

  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  const QString name = listed.fullName;
  // The avatar shows the first letter in upper case, "mona" giving "M", and a question mark when
  // there is no name.
  auto* avatar = new QLabel(name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(), card);
  avatar->setObjectName(QStringLiteral("sellerStaffAvatar"));
  avatar->setAlignment(Qt::AlignCenter);
  avatar->setFixedSize(48, 48);
  setRole(avatar, KivoRole::pill, KivoColor::primary(), KivoShape{.radius = 24, .weight = 900});
  header->addWidget(avatar, 0, Qt::AlignTop);
  auto* identity = new QVBoxLayout;
  auto* nameRow = new KivoFlowLayout(nullptr, 8);
  auto* nameLabel = new QLabel(name, card);
  nameLabel->setObjectName(QStringLiteral("sellerStaffName"));
  setRole(nameLabel, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  nameRow->addWidget(nameLabel);
  QLabel* chip = listed.isActive ? statusBadge(KivoColor::secondary(), KivoColor::onSecondary(), text("Active", "نشط"), card)
                                 : statusBadge(KivoColor::error(), KivoColor::onError(), text("Suspended", "موقوف"), card);
  chip->setObjectName(QStringLiteral("sellerStaffStatusChip"));
  nameRow->addWidget(chip);
  identity->addLayout(nameRow);
  auto* email = new QLabel(listed.email, card);
  setRole(email, KivoRole::mutedText);
  readingStart(email);
  identity->addWidget(email);
  if (!listed.phone.trimmed().isEmpty()) {
    auto* phone = new CopyablePhoneText(listed.phone, card);
    phone->setObjectName(QStringLiteral("sellerStaffPhone"));
    identity->addWidget(phone);
  }
  header->addLayout(identity, 1);

  QPointer<SellerStaffScreen> self(this);
  auto* toggle = new QPushButton(iconFor(listed.isActive ? QStringLiteral("pause") : QStringLiteral("play_arrow"), 18, KivoColor::primary()),
                                 listed.isActive ? text("Suspend", "إيقاف") : text("Reactivate", "إعادة تفعيل"), card);
  toggle->setObjectName(QStringLiteral("sellerStaffToggleActive"));
  setRole(toggle, KivoRole::outlinedButton);
  toggle->setEnabled(!state.statusBusy);
  connect(toggle, &QPushButton::clicked, this, [self, id] {
    if (self) QTimer::singleShot(0, self, [self, id] { runDetached(self->toggleActive(id)); });
  });
  auto* remove = new QPushButton(iconFor(QStringLiteral("delete"), 18, KivoColor::error()), text("Remove", "حذف"), card);
  remove->setObjectName(QStringLiteral("sellerStaffRemove"));
  setRole(remove, KivoRole::textButton, KivoColor::error());
  remove->setEnabled(!state.removing);
  connect(remove, &QPushButton::clicked, this, [self, id] {
    if (self) QTimer::singleShot(0, self, [self, id] { runDetached(self->removeStaff(id)); });
  });
  SellerActionWrapLayout::Options wrap;
  wrap.alignment = Qt::AlignTrailing;
  wrap.mobileColumns = 1;
  auto* actions = new SellerResponsiveActionWrap({toggle, remove}, wrap, card);
  // From 620 of width the actions stand at the end of the header, below it on narrower cards.
  auto* top = new QBoxLayout(QBoxLayout::LeftToRight);
  top->addLayout(header, 1);
  top->addWidget(actions, 0, Qt::AlignTop);
  column->addLayout(top);
  class HeaderDirection : public QObject {
  public:
    // Lives as a child of the card, as does the layout it turns, so the pointer stays valid while
    // events arrive. A card of 620 gets the row, one of 619 the stacked form.
    HeaderDirection(QWidget* card, QBoxLayout* top) : QObject(card), m_top(top) { card->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Resize) {
        m_top->setDirection(static_cast<QWidget*>(watched)->width() >= 620 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
      }
      return false;
    }

  private:
    QBoxLayout* m_top;
  };
  new HeaderDirection(card, top);

  auto* chips = new KivoFlowLayout(nullptr, 8);
  // A date that is missing still gets its chip, with the placeholder from formatStaffDate, so the
  // three chips stay the same on every card.
  const auto dateChip = [&](const char* english, const char* arabicText, const std::optional<QDateTime>& moment, const char* objectName) {
    auto* label = new SellerMetricPill(QStringLiteral("schedule"),
                                       text(english, arabicText) + QStringLiteral(": ") + isolateLeftToRight(formatStaffDate(moment, ar)), card);
    label->setObjectName(QString::fromLatin1(objectName));
    chips->addWidget(label);
  };
  dateChip("Last login", "آخر دخول", listed.lastLoginAt, "sellerStaffLastLogin");
  dateChip("Last activity", "آخر نشاط", listed.lastActivityAt, "sellerStaffLastActivity");
  dateChip("Added on", "تاريخ الإضافة", listed.createdAt, "sellerStaffCreated");
  column->addLayout(chips);

  auto* headingRow = new QHBoxLayout;
  auto* heading = new QLabel(text("Staff permissions", "صلاحيات الموظف"), card);
  setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  headingRow->addWidget(heading);
  auto* spinner = new KivoSpinner(16, 2, KivoColor::primary(), card);
  spinner->setObjectName(QStringLiteral("sellerStaffSaving"));
  spinner->setVisible(state.saving);
  headingRow->addWidget(spinner);
  headingRow->addStretch(1);
  column->addLayout(headingRow);
  // Starts from the card state and not from the member, so switches moved but not yet stored
  // survive a rebuild caused by typing in the search.
  auto* checklist = new StaffPermissionChecklist(ar, state.shown, card);
  connect(checklist, &StaffPermissionChecklist::changed, this,
          [this, id](const SellerStaffPermissions& permissions) { changePermissions(id, permissions); });
  column->addWidget(checklist);
  m_cardWidgets.insert(id, card);
  return card;
}

// Updates a card in place after a state change, which keeps scroll position and focus. It finds
// the parts by type and by the object names given in buildCard; a name changed there alone would
// make its update silently stop.
void SellerStaffScreen::refreshCard(const QString& id) {
  QWidget* card = m_cardWidgets.value(id);
  const auto it = m_cards.constFind(id);
  // A member hidden by the filter has no card widget. Its state is kept all the same and is read
  // when buildCard makes the card again.
  if (!card || it == m_cards.constEnd()) return;
  if (auto* checklist = card->findChild<StaffPermissionChecklist*>()) checklist->setShown(it->shown);
  if (auto* spinner = card->findChild<QWidget*>(QStringLiteral("sellerStaffSaving"))) spinner->setVisible(it->saving);
  if (auto* toggle = card->findChild<QPushButton*>(QStringLiteral("sellerStaffToggleActive"))) toggle->setEnabled(!it->statusBusy);
  if (auto* remove = card->findChild<QPushButton*>(QStringLiteral("sellerStaffRemove"))) remove->setEnabled(!it->removing);
}

// Takes the full set from a checklist and shows it at once, before the service has answered. The
// saving mark decides whether the set is sent now or queued.
void SellerStaffScreen::changePermissions(const QString& id, const SellerStaffPermissions& permissions) {
  if (!member(id)) return;
  CardState& state = m_cards[id];
  state.shown = permissions;
  if (state.saving) {
    // One save at a time per card: what changes meanwhile goes as one set once it is answered.
    state.pending = permissions;
    refreshCard(id);
    return;
  }
  state.saving = true;
  refreshCard(id);
  runDetached(savePermissions(id, permissions));
}

// Both parameters are taken by value because the coroutine goes on after its caller has returned.
// The caller must have set the saving mark already; it stays on until a save ends with nothing
// further to send.
QCoro::Task<void> SellerStaffScreen::savePermissions(QString id, SellerStaffPermissions permissions) {
  if (!m_deps.http) co_return;
  SellerStaffRepository repository(*m_deps.http);
  QPointer<SellerStaffScreen> guard(this);
  std::optional<SellerStaffMember> stored;
  std::exception_ptr failure;
  try {
    SellerStaffMember reply = co_await repository.updatePermissions(id, permissions);
    stored = std::move(reply);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Looked up again after the wait, because a refresh in the meantime may have replaced the whole
  // hash.
  CardState& state = m_cards[id];
  if (failure) {
    // The card goes back to what the service holds; changes made meanwhile are dropped with it.
    state.saving = false;
    state.pending.reset();
    if (const SellerStaffMember* listed = member(id)) state.shown = listed->permissions;
    refreshCard(id);
    showSnack(formatSellerError(failure, arabic()));
    emit actionFinished();
    co_return;
  }
  // Copied and cleared before deciding, so a change made during the next save starts a new queue
  // entry instead of mixing with this one.
  const std::optional<SellerStaffPermissions> pending = state.pending;
  state.pending.reset();
  // A queued set equal to the stored one needs no request. If Orders was switched off and on again
  // during the save, the sets match and the chain ends here.
  if (pending && *pending != stored->permissions) {
    // The next save starts from what this one stored; the card keeps showing the later changes.
    upsert(*stored);
    CardState& next = m_cards[id];
    // The state is fetched afresh because upsert may have touched the hash. The saving mark is
    // left on, so the spinner stays and further changes go on being queued during the follow-up
    // save.
    next.shown = *pending;
    refreshCard(id);
    emit actionFinished();
    runDetached(savePermissions(id, *pending));
    co_return;
  }
  // Cleared before upsert, which leaves the switches of a card that is still saving alone and
  // rebuilds the spinner from this mark.
  state.saving = false;
  upsert(*stored);
  // Needed because upsert skips the switches when the reply equals the listed permissions. If the
  // owner turns POS off and the service answers with POS still on, this line puts the switch back.
  m_cards[id].shown = stored->permissions;
  refreshCard(id);
  emit actionFinished();
}

// Suspends an active member or reactivates a suspended one, then merges the reply. The busy mark
// blocks a second request for the same member while one is running.
QCoro::Task<void> SellerStaffScreen::toggleActive(QString id) {
  const SellerStaffMember* listed = member(id);
  if (!listed || !m_deps.http || m_cards[id].statusBusy) co_return;
  // Read before the wait, as the list behind the pointer may change while the request runs.
  const bool active = listed->isActive;
  m_cards[id].statusBusy = true;
  refreshCard(id);
  SellerStaffRepository repository(*m_deps.http);
  QPointer<SellerStaffScreen> guard(this);
  std::optional<SellerStaffMember> stored;
  std::exception_ptr failure;
  try {
    if (active) {
      SellerStaffMember reply = co_await repository.suspendStaff(id);
      stored = std::move(reply);
    } else {
      SellerStaffMember reply = co_await repository.reactivateStaff(id);
      stored = std::move(reply);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Cleared first, because the list render inside upsert enables the button from this mark.
  m_cards[id].statusBusy = false;
  if (stored) {
    // Merging also applies the filter again: with "active" chosen, a member just suspended leaves
    // the visible list.
    upsert(*stored);
  } else {
    refreshCard(id);
    showSnack(formatSellerError(failure, arabic()));
  }
  emit actionFinished();
}

// Asks for confirmation, then removes. There are two waits, so the screen is checked for existence
// after each of them.
QCoro::Task<void> SellerStaffScreen::removeStaff(QString id) {
  const SellerStaffMember* listed = member(id);
  if (!listed || !m_deps.http || m_cards[id].removing) co_return;
  const QString name = listed->fullName;
  // Set before the question is asked, so a second click on the button cannot open a second
  // confirmation for the same member.
  m_cards[id].removing = true;
  refreshCard(id);
  QPointer<SellerStaffScreen> guard(this);
  const QString message = arabic() ? QStringLiteral("هل تريد حذف ") + name + QStringLiteral(" من طاقم المتجر؟")
                                   : QStringLiteral("Remove ") + name + QStringLiteral(" from this store staff?");
  const bool confirmed =
      co_await kivoConfirm(this, text("Remove staff member", "حذف الموظف"), message, text("Remove", "حذف"), QString(), true);
  if (!guard) co_return;
  // Declining sends nothing, so it only frees the button again and does not emit actionFinished.
  // That signal follows an answered request, whether it succeeded or failed.
  if (!confirmed) {
    m_cards[id].removing = false;
    refreshCard(id);
    co_return;
  }
  SellerStaffRepository repository(*m_deps.http);
  std::exception_ptr failure;
  try {
    co_await repository.removeStaff(id);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  m_cards[id].removing = false;
  if (!failure) {
    // The member goes from the list and the card state together; the list render then drops the
    // card and lowers the total.
    removeStaffMember(m_staff, id);
    m_cards.remove(id);
    if (isVisible()) renderList();
  } else {
    refreshCard(id);
    showSnack(formatSellerError(failure, arabic()));
  }
  emit actionFinished();
}

QCoro::Task<void> SellerStaffScreen::openAddDialog() {
  // Checked again on opening, because the signed-in user may have changed since the button was
  // built.
  if (!isOwner()) co_return;
  QPointer<SellerStaffScreen> guard(this);
  QPointer<SellerStaffAddDialog> dialog =
      new SellerStaffAddDialog(this, m_deps.http, m_deps.time ? *m_deps.time : TimeSource::system());
  const int result = co_await openKivoDialog(dialog);
  // The dialog may be gone by the time the result arrives, so the pointer is tested before saved()
  // is read. Any outcome other than acceptance leaves the list as it was.
  if (!guard || result != QDialog::Accepted || !dialog || !dialog->saved()) co_return;
  // The stored member goes straight into the list without a reload. If its id is already listed,
  // the entry is replaced and not duplicated.
  upsert(*dialog->saved());
}

}  // namespace kivo
