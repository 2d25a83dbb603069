/*
 * Shows the delivery offices as a searchable list of cards and opens an editor that creates or
 * changes one. The constructor builds the search card and an empty list host once; the page frame
 * around them is built at the first show and again when the language flips. The first show also
 * starts the first load. Typing restarts a timer, whose callback applies the trimmed text and
 * calls reload(); that stores the rows or the failure, and renderList() rebuilds the list from
 * this shared state through listState(). Coroutines test a QPointer after a wait before touching
 * the screen, since it can be deleted meanwhile.
 */
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_offices_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_editor.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The office card's two halves: the actions beside the header from 520 px of card, below it
// when narrower.
class AdminOfficeCardTop : public QWidget {
public:
  // The header takes the stretch, so the actions keep their own width. The row starts left to
  // right and the "actionsBeside" property is set only when the direction changes: until then it
  // is unset, while actionsBeside() already answers true.
  AdminOfficeCardTop(QWidget* header, QWidget* actions, QWidget* parent)
      : QWidget(parent), m_actions(actions), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    setObjectName(QStringLiteral("adminOfficeCardTop"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);
    m_layout->addWidget(header, 1);
    m_layout->addWidget(actions, 0, Qt::AlignTop);
  }
  bool actionsBeside() const { return m_layout->direction() == QBoxLayout::LeftToRight; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The card pads its content by 14 on each side.
    const bool beside = width() + 28 >= AdminDeliveryOfficesScreen::kActionsBesideFrom;
    // An inner width of 492 counts as a card of 520 and keeps the actions beside the header; 491
    // counts as 519 and puts them below.
    const auto direction = beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // A resize that keeps the direction stops here, so the layout is not changed again from inside
    // its own resize.
    if (m_layout->direction() == direction) return;
    m_layout->setDirection(direction);
    // In a column a widget without horizontal alignment would be stretched over the full width, so
    // below the header the actions are tied to the reading start.
    m_layout->setAlignment(m_actions, beside ? Qt::AlignTop : (readingStart(this) | Qt::AlignTop));
    setProperty("actionsBeside", beside);
  }

private:
  QWidget* m_actions;
  QBoxLayout* m_layout;
};

}  // namespace

// Neither a frame nor a request is made here: renderList() returns while m_frame is null, and
// showEvent() takes care of both.
AdminDeliveryOfficesScreen::AdminDeliveryOfficesScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminDeliveryOfficesScreen"));
  // This call fills m_body, so it has to come before everything that is parented to the body.
  m_bodyLayout = startDashboardScreen(this, m_body, 12);
  m_body->setObjectName(QStringLiteral("adminDeliveryOfficesBody"));
  m_bodyLayout->addWidget(buildSearchCard(m_body));
  m_listHost = new QWidget(m_body);
  m_listLayout = new QVBoxLayout(m_listHost);
  m_listLayout->setContentsMargins(0, 0, 0, 0);
  m_listLayout->setSpacing(12);
  m_bodyLayout->addWidget(m_listHost);
  // The stretch takes the spare height, which keeps a short list at the top.
  m_bodyLayout->addStretch(1);
  QPointer<AdminDeliveryOfficesScreen> self(this);
  m_searchTimer = m_deps.time->createTimer(false, [self] {
    if (self) self->applySearchNow();
  });
}

// A search still waiting for its delay is dropped with the screen.
AdminDeliveryOfficesScreen::~AdminDeliveryOfficesScreen() {
  if (m_searchTimer) m_searchTimer->stop();
}

// The language is read from this widget at the moment of the call, so a finished label keeps its
// language until it is built again, which changeEvent() sees to.
QString AdminDeliveryOfficesScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Null before the first show, because only buildFrame() fills m_frame.
DashboardPage* AdminDeliveryOfficesScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

// The order of the tests matters. Loading wins over a failure and over rows still held from an
// earlier load, and a failure wins over those old rows. A screen that has not started a load
// counts as loading, so the first render shows the spinner and not the empty view.
AdminDeliveryOfficesScreen::ListState AdminDeliveryOfficesScreen::listState() const {
  if (m_loading || !m_started) return ListState::loading;
  if (m_failure) return ListState::failed;
  return m_offices.empty() ? ListState::empty : ListState::shown;
}

// Runs at every show, but builds the frame and starts the first load only once; later shows keep
// the rows they have. The frame comes first because renderList() draws nothing without it.
void AdminDeliveryOfficesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_frame) {
    buildFrame();
    renderList();
  }
  if (!m_started) startReload();
}

// Starts a load that nobody waits for, as the first show, the search and the retry button need it.
void AdminDeliveryOfficesScreen::startReload() { runDetached(reloadQuietly()); }

// Completes normally even when the load failed, so neither startReload() nor the page's refresh
// has to deal with an exception.
QCoro::Task<void> AdminDeliveryOfficesScreen::reloadQuietly() {
  try {
    auto loading = reload();
    co_await std::move(loading);
  } catch (...) {
    // The list shows the failure in its error view.
  }
}

// Labels are fixed when they are built, so a flip of the language builds the frame and the list
// again from the rows already held, without a request. A change between two locales that are both
// not Arabic is ignored.
void AdminDeliveryOfficesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) {
    buildFrame();
    renderList();
  }
}

// Builds the title, the "Add office" button and the refresh action in the current language and
// passes them on with the existing m_body, so the search text survives. The cards keep their old
// labels until the caller runs renderList().
void AdminDeliveryOfficesScreen::buildFrame() {
  m_frameArabic = prefersArabic(this);
  // The search field is built only once, so its placeholder has to be renewed with each frame.
  if (m_searchField) m_searchField->setPlaceholderText(text("Search...", "ابحث..."));
  QPointer<AdminDeliveryOfficesScreen> self(this);
  auto* add = new QPushButton(text("Add office", "إضافة مكتب"));
  add->setObjectName(QStringLiteral("adminOfficesAdd"));
  add->setAutoDefault(false);
  setRole(add, KivoRole::filledButton);
  add->setIcon(iconFor(QStringLiteral("add_business"), 18, KivoColor::onPrimaryFill()));
  connect(add, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->openEditor());
  });
  DashboardPage::Options options;
  options.title = text("Delivery offices", "مكاتب الدليفري");
  options.subtitle = text("Manage offices, commission rates, and late deductions.", "إدارة المكاتب ونسب الخصم وخصم التأخير.");
  options.actions = {add};
  options.maxWidth = 1160;
  options.scrollable = true;
  // Waits for the load, so the refresh lasts as long as the request. Nothing after the wait may
  // use `self` here: the capture lives in the lambda object, not in the coroutine.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto reloading = self->reloadQuietly();
    co_await std::move(reloading);
  };
  replaceDashboardPageFrame(this, m_frame, m_body, std::move(options));
}

// Each change of the text stops and restarts the timer, so only a pause lets a search through:
// keys at 0, 100 and 200 ms lead to one search at about 450 ms.
QWidget* AdminDeliveryOfficesScreen::buildSearchCard(QWidget* parent) {
  const admin::AdminSearchBar bar = admin::adminSearchBar(parent, this, QStringLiteral("adminOfficesSearch"), false);
  GlassCard* card = bar.card;
  m_searchField = bar.field;
  QPointer<AdminDeliveryOfficesScreen> self(this);
  connect(m_searchField, &QLineEdit::textChanged, this, [self] {
    if (!self) return;
    self->m_searchTimer->stop();
    self->m_searchTimer->start(kSearchDelay);
  });
  return card;
}

// Compares the trimmed text with the search already applied, so a space added at the end, or a
// letter typed and deleted within the delay, starts no request. m_search has to be set before the
// load, because reload() reads it.
void AdminDeliveryOfficesScreen::applySearchNow() {
  const QString trimmed = m_searchField->text().trimmed();
  if (trimmed == m_search) return;
  m_search = trimmed;
  startReload();
}

// Shows the spinner at once, then asks the service. Each call takes a number, and only the call
// that still holds the highest one may change the screen: when load 1 for "a" answers after load 2
// for "ab" has started, it finds 2 in m_loadNumber and its rows are dropped.
QCoro::Task<void> AdminDeliveryOfficesScreen::reload() {
  const quint64 number = ++m_loadNumber;
  // Set before the first wait, so that another show during the request does not start a second
  // load.
  m_started = true;
  m_loading = true;
  m_failure = nullptr;
  renderList();
  QPointer<AdminDeliveryOfficesScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  // What the request needs is copied into the coroutine, since members may not be read after the
  // wait without testing `self`.
  const QString search = m_search;
  std::vector<AdminDeliveryOfficeRow> rows;
  std::exception_ptr failure;
  try {
    // A missing client becomes an ordinary failure and ends in the same error view as a failed
    // request.
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto loading = repository.fetchDeliveryOffices(search);
    rows = co_await std::move(loading);
  } catch (...) {
    failure = std::current_exception();
  }
  // Only the newest load is shown; an older one still reports its own outcome to its caller.
  if (self && number == self->m_loadNumber) {
    self->m_loading = false;
    self->m_failure = failure;
    // After a failure the earlier rows stay in m_offices, and offices() still returns them while
    // listState() answers failed.
    if (!failure) self->m_offices = std::move(rows);
    self->renderList();
  }
  // Thrown again even when the load was outdated or the screen is gone: openEditor() reports it in
  // a snack, reloadQuietly() drops it.
  if (failure) std::rethrow_exception(failure);
}

// Throws the whole list away and builds a new one for the current state. No card is updated in
// place, so a pointer to one must not be kept across a render.
void AdminDeliveryOfficesScreen::renderList() {
  if (!m_frame) return;
  clearDashboardColumn(m_listLayout);
  auto* list = new QWidget(m_listHost);
  list->setObjectName(QStringLiteral("adminOfficesList"));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  QPointer<AdminDeliveryOfficesScreen> self(this);
  switch (listState()) {
    case ListState::loading: {
      auto* spinner = new KivoSpinner(28, 3, KivoColor::primary(), list);
      spinner->setObjectName(QStringLiteral("adminOfficesLoading"));
      column->addSpacing(24);
      column->addWidget(spinner, 0, Qt::AlignHCenter);
      column->addSpacing(24);
      break;
    }
    case ListState::failed: {
      // Retry repeats the load with the search applied at that time, not with the one that failed.
      QWidget* failed = admin::adminLoadFailedView(list, text("Could not load offices", "تعذر تحميل المكاتب"),
                                                   admin::formatError(this, m_failure), QStringLiteral("adminOfficesRetry"), [self] {
                                                     if (self) self->startReload();
                                                   });
      failed->setObjectName(QStringLiteral("adminOfficesFailed"));
      column->addWidget(failed);
      break;
    }
    case ListState::empty: {
      DashboardEmptyState::Options options;
      options.title = text("No offices yet", "لا توجد مكاتب");
      options.message = text("Start by creating a delivery office.", "ابدأ بإضافة مكتب دليفري جديد.");
      auto* empty = new DashboardEmptyState(options, list);
      empty->setObjectName(QStringLiteral("adminOfficesEmpty"));
      column->addWidget(empty);
      break;
    }
    case ListState::shown:
      for (const AdminDeliveryOfficeRow& office : m_offices) column->addWidget(buildOfficeCard(list, office));
      break;
  }
  m_list = list;
  m_listLayout->addWidget(list);
  // A child created under a visible parent starts hidden; showing it here makes the list visible
  // before listChanged() is emitted.
  list->show();
  emit listChanged();
}

// Builds one card as a snapshot of its row: name and badges next to the actions, then the head
// counts. `content` starts without a parent and is handed to the AdminItemCard at the end.
QWidget* AdminDeliveryOfficesScreen::buildOfficeCard(QWidget* parent, const AdminDeliveryOfficeRow& office) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* header = new QWidget(content);
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(0, 0, 0, 0);
  headerColumn->setSpacing(8);
  auto* name = new QLabel(office.name, header);
  name->setObjectName(QStringLiteral("adminOfficeCardName"));
  name->setWordWrap(true);
  // An Arabic name in the English page starts where a Latin one does.
  name->setAlignment(readingStart(this));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 16});
  headerColumn->addWidget(name);
  auto* badges = new QWidget(header);
  auto* badgeFlow = new KivoFlowLayout(badges, 8);
  const admin::AdminBadgeLook statusLook =
      office.isActive ? admin::AdminBadgeLook{.background = KivoColor::fixed(QColor(0xD1, 0xE7, 0xDD)),
                                              .foreground = KivoColor::fixed(QColor(0x0F, 0x51, 0x32))}
                      : admin::AdminBadgeLook{.background = KivoColor::fixed(QColor(0xF8, 0xD7, 0xDA)),
                                              .foreground = KivoColor::fixed(QColor(0x84, 0x20, 0x29))};
  auto* status = new admin::AdminBadge(office.isActive ? text("Active", "نشط") : text("Inactive", "متوقف"), statusLook, badges);
  status->setObjectName(QStringLiteral("adminOfficeCardStatus"));
  badgeFlow->addWidget(status);
  // A dash keeps the badge in place for an office without a code.
  const QString code = office.code.isEmpty() ? QStringLiteral("-") : office.code;
  // The label is not translated, so label and code go together as one left-to-right run and keep
  // their order on the Arabic page.
  auto* codeBadge = new admin::AdminBadge(admin::bidiLtr(QStringLiteral("Code: ") + code), {.outlined = true}, badges);
  codeBadge->setObjectName(QStringLiteral("adminOfficeCardCode"));
  badgeFlow->addWidget(codeBadge);
  // Number and percent sign form one run, so the sign stays with its number in Arabic; a rate of
  // 12.5 is written with two decimals as 12.50%.
  auto* commission = new admin::AdminBadge(
      text("Commission", "عمولة") + QLatin1Char(' ') + latinRun(formatFixedDecimals(office.defaultCommissionRate, 2) + QLatin1Char('%')),
      {}, badges);
  commission->setObjectName(QStringLiteral("adminOfficeCardCommission"));
  badgeFlow->addWidget(commission);
  auto* late = new admin::AdminBadge(
      text("Late/min", "خصم الدقيقة") + QLatin1Char(' ') + latinRun(formatFixedDecimals(office.lateDeductionPerMinute, 2)), {}, badges);
  late->setObjectName(QStringLiteral("adminOfficeCardLate"));
  badgeFlow->addWidget(late);
  headerColumn->addWidget(badges);

  auto* actions = new QWidget(content);
  auto* actionRow = new QHBoxLayout(actions);
  actionRow->setContentsMargins(0, 0, 0, 0);
  actionRow->setSpacing(8);
  const auto outlined = [actions](const char* objectName, const QString& label, const char* icon) {
    auto* button = new QPushButton(label, actions);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    setRole(button, KivoRole::outlinedButton, std::nullopt, KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12});
    button->setIcon(iconFor(QString::fromLatin1(icon), 16, KivoColor::primaryText()));
    return button;
  };
  QPushButton* view = outlined("adminOfficeView", text("View", "عرض"), "open_in_new");
  QPushButton* edit = outlined("adminOfficeEdit", text("Edit", "تعديل"), "edit");
  actionRow->addWidget(view);
  actionRow->addWidget(edit);
  QPointer<AdminDeliveryOfficesScreen> self(this);
  // The path is put together now, so the click handler depends neither on the row nor on the list.
  const QString path = QStringLiteral("/admin/delivery-offices/") + office.id;
  connect(view, &QPushButton::clicked, this, [self, path] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(path);
  });
  // The handler copies the whole row, because `office` refers into m_offices, which the next load
  // replaces.
  connect(edit, &QPushButton::clicked, this, [self, office] {
    if (self) runDetached(self->openEditor(office));
  });
  column->addWidget(new AdminOfficeCardTop(header, actions, content));

  auto* stats = new QWidget(content);
  auto* statFlow = new KivoFlowLayout(stats, 8);
  statFlow->addWidget(admin::adminOfficeStat(text("Managers", "المديرين"), QString::number(office.managersCount), stats));
  statFlow->addWidget(admin::adminOfficeStat(text("Supervisors", "المشرفين"), QString::number(office.supervisorsCount), stats));
  statFlow->addWidget(admin::adminOfficeStat(text("Drivers", "السائقين"), QString::number(office.driversCount), stats));
  column->addWidget(stats);

  auto* card = new admin::AdminItemCard(content, std::nullopt, parent);
  card->setObjectName(QStringLiteral("adminOfficeCard"));
  card->setProperty("officeId", office.id);
  return card;
}

// Asks for the fields, saves them, reloads the list and then confirms. `office` is taken by value,
// so it lives in the coroutine and stays valid across the waits even when the list is rebuilt. A
// failure of the save or of the reload ends in the same snack.
QCoro::Task<void> AdminDeliveryOfficesScreen::openEditor(std::optional<AdminDeliveryOfficeRow> office) {
  QPointer<AdminDeliveryOfficesScreen> self(this);
  admin::OfficeEditorLook look;
  look.title = office ? text("Edit office", "تعديل المكتب") : text("Create office", "إضافة مكتب");
  const OfficeEditorFields fields = office ? admin::officeEditorFields(*office) : admin::newOfficeEditorFields();
  auto asking = admin::promptOfficeEditor(this, fields, look);
  const std::optional<AdminDeliveryOfficeInput> input = co_await std::move(asking);
  // Without an input there is nothing to save, and nothing is sent.
  if (!input || !self) co_return;
  const AdminScreenDeps deps = m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    if (office) {
      auto saving = repository.updateDeliveryOffice(office->id, *input);
      co_await std::move(saving);
    } else {
      auto creating = repository.createDeliveryOffice(*input);
      co_await std::move(creating);
    }
    if (!self) co_return;
    // Uses reload() and not reloadQuietly(), so that the success message waits for the fresh list
    // and a failed reload reaches the catch below.
    auto reloading = self->reload();
    co_await std::move(reloading);
    if (self) admin::showAdminSnack(self, self->text("Office saved.", "تم حفظ المكتب."), deps, admin::kOfficeEditorSnack);
  } catch (...) {
    if (self) admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps, admin::kOfficeEditorSnack);
  }
}

}  // namespace kivo
