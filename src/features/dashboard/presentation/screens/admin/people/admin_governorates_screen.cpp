/*
 * Runs the administration of governorates: a list of cards loaded from the service, searched and
 * filtered locally, with switches and dialogs that change it. Each change goes out through an
 * AdminRepository, shows a message and then calls refresh(), so the cards show what the service
 * answers and not a local guess. Widgets are thrown away and rebuilt by the render methods, and
 * what must survive that, such as open cards and running requests, is kept in members by id.
 * Coroutines guard themselves with a QPointer and recheck it after an await before they touch the
 * screen.
 */
#include "features/dashboard/presentation/screens/admin/people/admin_governorates_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_parts.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/people/admin_governorate_parts.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Turns a missing client into an exception. The callers reach it inside their try blocks, so a
// null client ends in the same handling as a failed request instead of a null dereference.
KivoHttpClient& governoratesHttp(KivoHttpClient* http) {
  if (!http) throw StateError(QStringLiteral("No connection to the service"));
  return *http;
}

// Each of these colours is built at its first call and then lives until the program ends, so a
// caller may keep the returned reference, as governorateCard() does for the status tone.
const KivoColor& governoratesGreen() {
  static const KivoColor color = KivoColor::fixed(QColor(0xFF2E7D32));
  return color;
}
const KivoColor& governoratesBlue() {
  static const KivoColor color = KivoColor::fixed(QColor(0xFF1565C0));
  return color;
}
const KivoColor& governoratesAmber() {
  static const KivoColor color = KivoColor::fixed(QColor(0xFFB45309));
  return color;
}
const KivoColor& governoratesGrey() {
  static const KivoColor color = KivoColor::fixed(QColor(0xFF616161));
  return color;
}

// Meant for use inside a catch block with std::current_exception(). `deps.time` is dereferenced
// without a check, so pass the dependencies a screen stored after withDefaults().
void governoratesError(QWidget* context, std::exception_ptr error, const AdminScreenDeps& deps, std::chrono::milliseconds duration) {
  showKivoSnackBar(context, admin::formatError(context, error), std::nullopt, {}, duration, KivoSnackBarTone::error, *deps.time);
}

// The side-by-side row of the header line and the search card: stacked below 600 px.
class GovernoratesResponsiveRow : public QWidget {
public:
  GovernoratesResponsiveRow(QWidget* start, QWidget* end, QWidget* parent) : QWidget(parent), m_end(end) {
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);
    // The start widget takes all the spare width and the end widget keeps its natural size. In a
    // right-to-left parent Qt mirrors the row, so the start widget stands on the right.
    m_layout->addWidget(start, 1);
    m_layout->addWidget(end, 0);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // At 599 px the two widgets stand one above the other, at 600 px they share a row. The
    // direction is compared first, so the layout is only touched when the width crosses that limit
    // and not on each resize event.
    const bool stacked = width() < 600;
    const auto direction = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_layout->direction() == direction) return;
    m_layout->setDirection(direction);
    // In the stacked column the end widget would stretch over the full width, so it is aligned to
    // the reading start. Side by side the alignment is cleared again.
    m_layout->setAlignment(m_end, stacked ? readingStart(this) : Qt::Alignment());
  }

private:
  QBoxLayout* m_layout;
  QWidget* m_end;
};

// The collapsed part of a governorate card, which opens or closes it when pressed.
class GovernorateCardHeader : public QWidget {
public:
  GovernorateCardHeader(std::function<void()> onPress, QWidget* parent) : QWidget(parent), m_onPress(std::move(onPress)) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts on the release, and only inside the header, so a press that is dragged away does
    // nothing. Labels pass their mouse events up to this widget, while the switch and the arrow
    // button inside it keep their own clicks.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onPress) m_onPress();
    QWidget::mouseReleaseEvent(event);
  }

private:
  std::function<void()> m_onPress;
};

QCoro::Task<void> governoratesAssignRequest(KivoHttpClient* http, std::int64_t governorateId, AdminGovernorateAdminInput input) {
  // The repository is a local of the coroutine, so it lives in the coroutine's frame until the
  // awaited request has ended. An exception, including the one for a missing client, reaches the
  // caller when it awaits the task.
  AdminRepository repository(governoratesHttp(http));
  auto assigning = repository.assignGovernorateAdmin(governorateId, input);
  co_await std::move(assigning);
}

}  // namespace

// ---- The assignment form ---------------------------------------------------------------------

namespace admin {

// Builds the parts of both modes once and afterwards only shows one of them. The form sends no
// assignment itself: the dialog asks complete() and then takes the data from input().
GovernorateAssignForm::GovernorateAssignForm(GovernorateItem governorate, AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_governorate(std::move(governorate)), m_deps(withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminAssignForm"));
  setLayoutDirection(Qt::RightToLeft);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // The callbacks below can run after the form is gone, for example from the timer, so they hold
  // this guarded pointer and test it first.
  QPointer<GovernorateAssignForm> self(this);
  auto* modes = new OfficeSegmentedSwitch({{QStringLiteral("0"), QStringLiteral("حساب جديد"), QStringLiteral("adminAssignModeNew")},
                                           {QStringLiteral("1"), QStringLiteral("مستخدم حالي"), QStringLiteral("adminAssignModeExisting")}},
                                          QStringLiteral("0"),
                                          [self](QString value) {
                                            // The segment values "0" and "1" are the mode numbers
                                            // that setMode() expects: 0 for a new account, 1 for
                                            // an existing user.
                                            if (self) self->setMode(value.toInt());
                                          },
                                          this);
  modes->setObjectName(QStringLiteral("adminAssignMode"));
  modes->segment(QStringLiteral("0"))->setIcon(iconFor(QStringLiteral("person_add"), 16, KivoColor::primaryText()));
  modes->segment(QStringLiteral("1"))->setIcon(iconFor(QStringLiteral("group"), 16, KivoColor::primaryText()));
  column->addWidget(modes);

  m_newAccount = new QWidget(this);
  auto* fields = new QVBoxLayout(m_newAccount);
  fields->setContentsMargins(0, 0, 0, 0);
  fields->setSpacing(10);
  // Creates a labelled field with a leading icon, adds its row to the new account part and returns
  // the line edit, which the members keep for complete() and input().
  const auto field = [this, fields](const char* name, const char* label, const QString& hint, const char* icon, Qt::InputMethodHints keyboard) {
    AdminFormFieldSpec spec;
    spec.objectName = QString::fromLatin1(name);
    spec.label = QString::fromUtf8(label);
    spec.hint = hint;
    spec.keyboard = keyboard;
    const AdminFormField made = adminFormField(m_newAccount, spec);
    made.edit->addAction(iconFor(QString::fromLatin1(icon), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
    fields->addWidget(made.row);
    return made.edit;
  };
  m_name = field("adminAssignName", "اسم الأدمن *", QStringLiteral("مثال: أحمد محمود"), "badge", Qt::ImhNone);
  m_email = field("adminAssignEmail", "البريد الإلكتروني *", QStringLiteral("admin.gov@kivo.eg"), "mail", Qt::ImhEmailCharactersOnly);
  m_phone = field("adminAssignPhone", "رقم الهاتف (اختياري)", QString(), "phone", Qt::ImhDialableCharactersOnly);
  m_password = field("adminAssignPassword", "كلمة المرور * (8 أحرف فأكثر)", QString(), "lock",
                     Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
  m_password->setEchoMode(QLineEdit::Password);
  // The form runs right to left, but addresses, phone numbers and passwords are typed from left to
  // right.
  for (QLineEdit* edit : {m_email, m_phone, m_password}) edit->setLayoutDirection(Qt::LeftToRight);
  column->addWidget(m_newAccount);

  m_existing = new QWidget(this);
  auto* existing = new QVBoxLayout(m_existing);
  existing->setContentsMargins(0, 0, 0, 0);
  existing->setSpacing(10);
  AdminFormFieldSpec searchSpec;
  searchSpec.objectName = QStringLiteral("adminAssignSearch");
  searchSpec.label = QStringLiteral("بحث عن مستخدم (الاسم، البريد، الهاتف)");
  searchSpec.hint = QStringLiteral("اكتب للبحث السريع...");
  searchSpec.keyboard = Qt::ImhNone;
  const AdminFormField search = adminFormField(m_existing, searchSpec);
  m_search = search.edit;
  m_search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  QAction* clear = m_search->addAction(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()), QLineEdit::TrailingPosition);
  clear->setObjectName(QStringLiteral("adminAssignSearchClear"));
  clear->setVisible(false);
  existing->addWidget(search.row);
  // Searches for the text that the field holds when the timer fires, not the text at the moment it
  // was started.
  m_searchTimer = m_deps.time->createTimer(false, [self] {
    if (self) runDetached(self->performUserSearch(self->m_search->text()));
  });
  // Typing works in two stages. The users already loaded are filtered at once, and the request
  // waits until no key has been pressed for kSearchDelay: each new letter stops and restarts the
  // timer, so typing three letters quickly sends one search and not three.
  connect(m_search, &QLineEdit::textChanged, this, [self, clear](const QString& typed) {
    if (!self) return;
    clear->setVisible(!typed.isEmpty());
    self->renderResults();
    self->m_searchTimer->stop();
    self->m_searchTimer->start(kSearchDelay);
  });
  connect(clear, &QAction::triggered, this, [self] {
    if (!self) return;
    {
      // With its signal active, clear() would run the textChanged handler and start the delay
      // timer. The signal is held back so that the search for all users can go out at once below.
      const QSignalBlocker quiet(self->m_search);
      self->m_search->clear();
    }
    // A timer still waiting from earlier typing would otherwise send a second request after the
    // one started here.
    self->m_searchTimer->stop();
    self->renderResults();
    runDetached(self->performUserSearch(QString()));
  });

  m_selectionBox = new QFrame(m_existing);
  m_selectionBox->setObjectName(QStringLiteral("adminAssignSelection"));
  setRole(m_selectionBox, KivoRole::tintedBox, KivoColor::primary().at(0.10), KivoShape{.radius = 12});
  auto* selectionRow = new QHBoxLayout(m_selectionBox);
  selectionRow->setContentsMargins(12, 8, 8, 8);
  selectionRow->addWidget(new KivoIconLabel(QStringLiteral("check_circle"), 22, KivoColor::primary(), m_selectionBox));
  auto* selectionTexts = new QVBoxLayout;
  m_selectionName = admin::governorateText(QString(), m_selectionBox, KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 13});
  m_selectionName->setObjectName(QStringLiteral("adminAssignSelectedName"));
  m_selectionLine = admin::governorateText(QString(), m_selectionBox, KivoRole::mutedText, KivoShape{.pixelSize = 12});
  selectionTexts->addWidget(m_selectionName);
  selectionTexts->addWidget(m_selectionLine);
  selectionRow->addLayout(selectionTexts, 1);
  auto* unselect = new QToolButton(m_selectionBox);
  unselect->setObjectName(QStringLiteral("adminAssignUnselect"));
  unselect->setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()));
  unselect->setToolTip(QStringLiteral("إلغاء التحديد"));
  unselect->setAccessibleName(unselect->toolTip());
  connect(unselect, &QToolButton::clicked, this, [self] {
    if (!self) return;
    // The id and the user record are one choice and must change together: complete() and input()
    // read the id, renderSelection() reads the record.
    self->m_selectedId.reset();
    self->m_selected.reset();
    self->renderSelection();
    self->renderResults();
  });
  selectionRow->addWidget(unselect, 0, Qt::AlignTop);
  existing->addWidget(m_selectionBox);

  auto* resultsBox = new QScrollArea(m_existing);
  resultsBox->setObjectName(QStringLiteral("adminAssignResults"));
  // The list scrolls inside a fixed height, so the form does not grow or shrink with the number of
  // users found.
  resultsBox->setFixedHeight(210);
  resultsBox->setWidgetResizable(true);
  setRole(resultsBox, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 12});
  auto* resultsList = new QWidget;
  m_resultsLayout = new QVBoxLayout(resultsList);
  m_resultsLayout->setContentsMargins(6, 6, 6, 6);
  m_resultsLayout->setSpacing(0);
  resultsBox->setWidget(resultsList);
  existing->addWidget(resultsBox);
  column->addWidget(m_existing);
  column->addStretch(1);
  // Must stay last: it shows and hides both parts and renders the selection and the results, which
  // needs the widgets and layouts created above.
  setMode(0);
}

GovernorateAssignForm::~GovernorateAssignForm() {
  // The timer belongs to the dependencies' time source and not to Qt's object tree of this form,
  // so it is stopped by hand.
  if (m_searchTimer) m_searchTimer->stop();
}

void GovernorateAssignForm::setMode(int mode) {
  m_mode = mode;
  // The parts are only hidden, so typed text and a chosen user survive a switch to the other mode
  // and back. They cannot leak into the request, because input() reads only the part of the
  // current mode.
  m_newAccount->setVisible(mode == 0);
  m_existing->setVisible(mode == 1);
  renderSelection();
  renderResults();
  // The first look at the existing users lists the first 50 of them at once.
  if (mode == 1 && m_results.empty() && !m_searching) runDetached(performUserSearch(m_search->text()));
}

bool GovernorateAssignForm::complete() const {
  // An existing user needs only a choice. A new account needs a name, an e-mail and a password of
  // at least 8 characters without the outer blanks: "1234567 " counts as 7 and is not enough. The
  // phone is optional and not checked.
  if (m_mode == 1) return m_selectedId.has_value();
  return !m_name->text().trimmed().isEmpty() && !m_email->text().trimmed().isEmpty() && m_password->text().trimmed().size() >= 8;
}

AdminGovernorateAdminInput GovernorateAssignForm::input() const {
  AdminGovernorateAdminInput input;
  // The result has one of two shapes: only a user id, or the details of a new account without an
  // id. Call complete() first, since nothing is validated here.
  if (m_mode == 1) {
    input.userId = m_selectedId;
    return input;
  }
  input.name = m_name->text().trimmed();
  input.email = m_email->text().trimmed();
  // As typed: the account signs in with exactly this text.
  input.password = m_password->text();
  const QString phone = m_phone->text().trimmed();
  // A blank phone is left unset instead of being sent as an empty text.
  if (!phone.isEmpty()) input.phone = phone;
  return input;
}

QCoro::Task<void> GovernorateAssignForm::performUserSearch(QString text) {
  QPointer<GovernorateAssignForm> self(this);
  // The number is taken before the first await and marks this search as the newest. If search 4 is
  // still running when search 5 starts, the member holds 5, and the answer to 4 is dropped when it
  // arrives. `m_searching` then stays true until search 5 ends.
  const quint64 number = ++m_searchNumber;
  m_searching = true;
  // Shows the spinner at once if no users are loaded yet; otherwise the earlier results stay
  // visible while the request runs.
  renderResults();
  std::optional<std::vector<AdminUserRow>> found;
  try {
    AdminRepository repository(governoratesHttp(m_deps.http));
    AdminUserQuery query;
    // Only the first page of 50 users is asked for. Users beyond it are reached by a narrower
    // search text, not by scrolling.
    query.perPage = 50;
    auto loading = repository.fetchUsers(1, text.trimmed(), query);
    found = (co_await std::move(loading)).data;
  } catch (...) {
    found.reset();  // the box keeps what it showed
  }
  // The newest search speaks; an older answer arriving late changes nothing.
  if (!self || number != self->m_searchNumber) co_return;
  self->m_searching = false;
  // After a failure `found` is empty and the old results remain, so a lost connection does not
  // empty the list.
  if (found) self->m_results = std::move(*found);
  self->renderResults();
}

void GovernorateAssignForm::renderSelection() {
  // The box depends on the stored record and not on the results, so the chosen user stays visible
  // when a new search no longer contains that user.
  m_selectionBox->setVisible(m_selected.has_value());
  if (!m_selected) return;
  m_selectionName->setText(QStringLiteral("المستخدم المحدد: ") + m_selected->name);
  QString line = m_selected->email;
  if (m_selected->phone && !m_selected->phone->isEmpty()) line += QStringLiteral(" • ") + *m_selected->phone;
  m_selectionLine->setText(line);
}

// Rebuilds the whole result box from the members, so it may be called after any change of text,
// choice, mode or results. It ends in one of three states: a spinner, an empty notice or the rows.
void GovernorateAssignForm::renderResults() {
  clearDashboardColumn(m_resultsLayout);
  QWidget* host = m_resultsLayout->parentWidget();
  // The results of the last search are filtered again by the text as it is now, which may already
  // be ahead of the request.
  const std::vector<AdminUserRow> shown = assignShownUsers(m_results, m_search->text());
  // Tests the loaded results and not the filtered ones: the spinner is for having no users at all.
  // When users are loaded but none matches the new text, the notice below appears even while a
  // search runs.
  if (m_searching && m_results.empty()) {
    auto* spinner = new KivoSpinner(28, 3, KivoColor::primary(), host);
    spinner->setObjectName(QStringLiteral("adminAssignSearching"));
    m_resultsLayout->addWidget(spinner, 0, Qt::AlignCenter);
    // The host may already be on screen, where a newly created child is not visible until it is
    // shown.
    spinner->show();
    return;
  }
  if (shown.empty()) {
    auto* empty = new QWidget(host);
    auto* column = new QVBoxLayout(empty);
    column->addWidget(new KivoIconLabel(QStringLiteral("person_off"), 30, KivoColor::mutedText(), empty), 0, Qt::AlignCenter);
    // With a blank search the notice says that no users are available, with a typed one that
    // nothing matches.
    QLabel* text = admin::governorateText(m_search->text().trimmed().isEmpty() ? QStringLiteral("لا يوجد مستخدمون متاحون حالياً")
                                                                        : QStringLiteral("لم يتم العثور على أي مستخدم يطابق البحث"),
                                     empty, KivoRole::mutedText, KivoShape{.pixelSize = 13});
    text->setObjectName(QStringLiteral("adminAssignEmpty"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    m_resultsLayout->addWidget(empty);
    empty->show();
    return;
  }
  QPointer<GovernorateAssignForm> self(this);
  bool first = true;
  for (const AdminUserRow& user : shown) {
    // The line goes before each row except the first, so 3 users get 2 dividers and none hangs at
    // the end.
    if (!first) {
      auto* line = new QFrame(host);
      setRole(line, KivoRole::divider);
      line->setFixedHeight(1);
      m_resultsLayout->addWidget(line);
    }
    first = false;
    // The choice is recognised by id, so it is marked again after a new search even though the
    // rows and records are new.
    const bool chosen = m_selectedId && *m_selectedId == user.id;
    auto* row = new QPushButton(host);
    row->setObjectName(QStringLiteral("adminAssignUser"));
    row->setProperty("userId", qint64(user.id));
    row->setCheckable(true);
    // The checked state comes from the stored choice. A press flips the button by itself, but the
    // click handler renders again, so pressing the chosen row a second time leaves it chosen.
    row->setChecked(chosen);
    // Inside a dialog a QPushButton is an automatic default button, and Enter in the search field
    // could then press a row. This turns that off.
    row->setAutoDefault(false);
    row->setAccessibleName(user.name);
    setRole(row, chosen ? KivoRole::tintedBox : KivoRole::textButton, chosen ? std::optional(KivoColor::primary().at(0.10)) : std::nullopt,
            KivoShape{.radius = 10});
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 6, 8, 6);
    line->setSpacing(8);
    line->addWidget(new KivoIconLabel(QStringLiteral("person"), 20, chosen ? KivoColor::primary() : KivoColor::mutedText(), row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* top = new QHBoxLayout;
    QLabel* name = admin::governorateText(user.name, row, KivoRole::strongText, KivoShape{.weight = chosen ? 800 : 600, .pixelSize = 13});
    name->setWordWrap(false);
    top->addWidget(name, 1);
    // The badge compares the user with the governorate this form was opened for, so the
    // administrator already in charge of it is recognisable before a choice is made.
    const AssignUserBadge badge = assignUserBadge(user, m_governorate);
    if (!badge.text.isEmpty()) {
      // The final branch covers the neutral tone. `Tone::none` does not get here, as it comes with
      // an empty text.
      const KivoColor tone = badge.tone == AssignUserBadge::Tone::green   ? governoratesGreen()
                             : badge.tone == AssignUserBadge::Tone::amber ? governoratesAmber()
                             : badge.tone == AssignUserBadge::Tone::blue  ? governoratesBlue()
                                                                           : governoratesGrey();
      auto* pill = new AdminBadge(badge.text, {.background = tone.at(0.12), .foreground = tone}, row);
      pill->setObjectName(QStringLiteral("adminAssignUserBadge"));
      top->addWidget(pill);
    }
    texts->addLayout(top);
    QString contact = user.email;
    if (user.phone && !user.phone->isEmpty()) contact += QStringLiteral(" • ") + *user.phone;
    texts->addWidget(admin::governorateText(contact, row, KivoRole::mutedText, KivoShape{.pixelSize = 12}));
    line->addLayout(texts, 1);
    line->addWidget(new KivoIconLabel(chosen ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"), 20,
                                      chosen ? KivoColor::primary() : KivoColor::mutedText(), row));
    // A QPushButton computes its size from its own text and icon and ignores a layout placed in
    // it. Without this minimum the two lines of text would be cut off.
    row->setMinimumHeight(row->layout()->sizeHint().height());
    // `shown` is a local list that ends with this method, so the handler keeps its own copy of the
    // user.
    const AdminUserRow picked = user;
    connect(row, &QPushButton::clicked, this, [self, picked] {
      if (!self) return;
      self->m_selectedId = picked.id;
      self->m_selected = picked;
      // Both are rendered: the first fills the selection box, the second moves the mark from the
      // old row to the new one.
      self->renderSelection();
      self->renderResults();
    });
    m_resultsLayout->addWidget(row);
    row->show();
  }
  // Takes the spare height, so that a few rows stay at the top of the box instead of spreading
  // over it.
  m_resultsLayout->addStretch(1);
}

}  // namespace admin

// ---- The screen -------------------------------------------------------------------------------

AdminGovernoratesScreen::AdminGovernoratesScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))) {
  // Only an empty outer layout is made here. The page and the first load wait for the first
  // showEvent(), so a screen that is created but not shown sends no request.
  setObjectName(QStringLiteral("adminGovernoratesScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
}

// Null before the first show, because the frame is built there, and null again if the frame has
// been destroyed.
DashboardPage* AdminGovernoratesScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

void AdminGovernoratesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the screen becomes visible again. The flag lets the build and
  // the load happen once, so coming back keeps the search, the filter and the open cards.
  if (m_started) return;
  m_started = true;
  buildFrame();
  // Comes after buildFrame(), as refresh() renders into the layouts made there. The task starts
  // running at once, up to its first wait, so the spinner is in place before this handler returns.
  runDetached(refresh());
}

void AdminGovernoratesScreen::buildFrame() {
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("adminGovernoratesBody"));
  // Arabic in every language.
  body->setLayoutDirection(Qt::RightToLeft);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  QLabel* heading = admin::governorateText(QStringLiteral("خريطة ونطاقات التوسع الجغرافي"), body, KivoRole::strongText,
                                      KivoShape{.weight = 800, .pixelSize = 16});
  auto* oversight = new QPushButton(QStringLiteral("لوحة رقابة مدراء المحافظات 🔍"), body);
  oversight->setObjectName(QStringLiteral("adminGovernoratesOversight"));
  oversight->setAutoDefault(false);
  setRole(oversight, KivoRole::filledButton);
  QPointer<AdminGovernoratesScreen> self(this);
  connect(oversight, &QPushButton::clicked, this, [self] {
    if (!self) return;
    // No navigator may be found above the screen; the press then does nothing.
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->go(QStringLiteral("/admin/governorate-admins"));
  });
  column->addWidget(new GovernoratesResponsiveRow(heading, oversight, body));

  auto* figures = new QWidget(body);
  m_figuresLayout = new QVBoxLayout(figures);
  m_figuresLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(figures);

  auto* searchCard = new GlassCard(GlassCard::Options{.padding = QMargins(14, 10, 14, 10), .borderRadius = 18}, body);
  auto* searchRow = new QHBoxLayout(searchCard->content());
  searchRow->setContentsMargins(0, 0, 0, 0);
  m_searchField = new QLineEdit(searchCard);
  m_searchField->setObjectName(QStringLiteral("adminGovernoratesSearch"));
  m_searchField->setPlaceholderText(QStringLiteral("ابحث عن محافظة أو مدينة..."));
  m_searchField->setAccessibleName(m_searchField->placeholderText());
  m_searchField->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  // The search is local: each keystroke stores the text and renders the loaded governorates again,
  // without a request.
  connect(m_searchField, &QLineEdit::textChanged, this, [self](const QString& typed) {
    if (!self) return;
    self->m_search = typed;
    self->renderList();
  });
  auto* filter = new admin::OfficeSegmentedSwitch({{QStringLiteral("all"), QStringLiteral("الكل"), QStringLiteral("adminGovernoratesFilter_all")},
                                                   {QStringLiteral("active"), QStringLiteral("المفعلة"), QStringLiteral("adminGovernoratesFilter_active")},
                                                   {QStringLiteral("inactive"), QStringLiteral("المعطلة"), QStringLiteral("adminGovernoratesFilter_inactive")}},
                                                  m_filter,
                                                  [self](QString value) {
                                                    if (self) self->setFilter(value);
                                                  },
                                                  searchCard);
  m_filterSwitch = filter;
  auto* searchParts = new GovernoratesResponsiveRow(m_searchField, filter, searchCard);
  searchRow->addWidget(searchParts);
  column->addWidget(searchCard);

  auto* list = new QWidget(body);
  m_listLayout = new QVBoxLayout(list);
  m_listLayout->setContentsMargins(0, 0, 0, 0);
  m_listLayout->setSpacing(10);
  column->addWidget(list);
  column->addStretch(1);

  DashboardPage::Options options;
  options.title = QStringLiteral("إدارة المحافظات والتوسع الجغرافي");
  options.subtitle = QStringLiteral("تحكم في تفعيل المحافظات والمدن المتاحة لعملاء ومتاجر التطبيق على مستوى مصر");
  options.maxWidth = 1160;
  options.scrollable = true;
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    // `self` is read only before the wait. What happens if the screen closes meanwhile is handled
    // inside refresh().
    auto refreshing = self->refresh();
    co_await std::move(refreshing);
  };
  replaceDashboardPageFrame(this, m_frame, body, std::move(options));
  // Both methods return early while their layout pointer is null, so they are called only after
  // the layouts have been set above.
  renderFigures();
  renderList();
}

void AdminGovernoratesScreen::setFilter(const QString& filter) {
  m_filter = filter;
  renderList();
}

QCoro::Task<void> AdminGovernoratesScreen::refresh() {
  QPointer<AdminGovernoratesScreen> self(this);
  // Loads can overlap, for example a pull to refresh during the reload after a change. If load 7
  // starts while load 6 is running, the answer to 6 no longer carries the newest number and is
  // dropped, so older data cannot replace newer data.
  const quint64 number = ++m_loadNumber;
  m_loading = true;
  // The spinner is only for an empty screen. With cards already loaded they stay in place and
  // usable until the new list arrives.
  if (m_governorates.empty()) renderList();
  std::vector<GovernorateItem> loaded;
  try {
    AdminRepository repository(governoratesHttp(m_deps.http));
    auto loading = repository.fetchGovernorates();
    loaded = co_await std::move(loading);
  } catch (...) {
    loaded.clear();  // the repository falls back itself; nothing else is left to show
  }
  // A load that is no longer the newest must leave `m_loading` alone as well, since the newer one
  // is still running and will reset it.
  if (!self || number != self->m_loadNumber) co_return;
  self->m_loading = false;
  // The list is replaced as a whole. Cards, and handlers that outlive one, must therefore hold
  // copies or ids and never references into it.
  self->m_governorates = std::move(loaded);
  self->renderFigures();
  self->renderList();
}

void AdminGovernoratesScreen::renderFigures() {
  if (!m_figuresLayout) return;
  clearDashboardColumn(m_figuresLayout);
  // Counts the full list, so the figures do not move with the search or the filter.
  const admin::GovernorateCounts counts = admin::governorateCounts(m_governorates);
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  QWidget* enabled = admin::govStatCard(QStringLiteral("المحافظات المفعلة"),
                                        QString::number(counts.enabledGovernorates) + QStringLiteral(" / ") + QString::number(counts.governorates),
                                        QStringLiteral("map"), governoratesGreen(), row);
  // Both cards carry the object name "govStatCard"; this property tells them apart.
  enabled->setProperty("figure", QStringLiteral("governorates"));
  QWidget* cities = admin::govStatCard(QStringLiteral("المدن والمراكز النشطة"),
                                       QString::number(counts.enabledCities) + QStringLiteral(" / ") + QString::number(counts.cities),
                                       QStringLiteral("location_city"), governoratesBlue(), row);
  cities->setProperty("figure", QStringLiteral("cities"));
  line->addWidget(enabled, 1);
  line->addWidget(cities, 1);
  m_figuresLayout->addWidget(row);
  row->show();
}

// Deletes and recreates the cards on each call, so nothing may be kept in a card widget itself.
// Open cards come from `m_expanded` and running switches from the two sets of ids. The signal is
// emitted at both exits, once the new content is in place.
void AdminGovernoratesScreen::renderList() {
  if (!m_listLayout) return;
  clearDashboardColumn(m_listLayout);
  QWidget* host = m_listLayout->parentWidget();
  if (m_loading && m_governorates.empty()) {
    QWidget* spinner = admin::governorateListSpinner(host, QStringLiteral("adminGovernoratesLoading"));
    m_listLayout->addWidget(spinner, 0, Qt::AlignCenter);
    spinner->show();
    emit listChanged();
    return;
  }
  int shown = 0;
  for (const GovernorateItem& item : m_governorates) {
    if (!admin::governorateMatches(item, m_search, m_filter)) continue;
    QWidget* card = governorateCard(item, host);
    m_listLayout->addWidget(card);
    card->show();
    ++shown;
  }
  // Covers a search without matches as well as a load that failed or brought nothing, since both
  // leave no card.
  if (shown == 0) {
    QWidget* card = admin::governorateEmptyCard(host, QStringLiteral("search_off"), QStringLiteral("لا توجد محافظات مطابقة للبحث"),
                                                QStringLiteral("adminGovernoratesEmpty"));
    m_listLayout->addWidget(card);
    card->show();
  }
  emit listChanged();
}

// Creates the header for each governorate and the administrators and cities only for an open one.
// The card is a snapshot of `item`; a change shows up when renderList() builds the next card.
QWidget* AdminGovernoratesScreen::governorateCard(const GovernorateItem& item, QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(14, 12, 14, 12), .borderRadius = 18}, parent);
  card->setObjectName(QStringLiteral("adminGovernorateCard"));
  card->setProperty("governorateId", qint64(item.id));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  QPointer<AdminGovernoratesScreen> self(this);
  // The handlers keep the id or a copy and not `item`, which refers into a list that the next
  // refresh() replaces.
  const std::int64_t id = item.id;
  auto* header = new GovernorateCardHeader([self, id] {
    if (!self) return;
    // The open state is stored by id, so a card stays open after a reload, and several cards can
    // be open together.
    if (self->m_expanded.contains(id)) {
      self->m_expanded.remove(id);
    } else {
      self->m_expanded.insert(id);
    }
    self->renderList();
  }, card);
  header->setObjectName(QStringLiteral("adminGovernorateHeader"));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->setSpacing(10);
  auto* badge = new QFrame(header);
  badge->setFixedSize(40, 40);
  setRole(badge, KivoRole::tintedBox, item.isActive ? KivoColor::primary().at(0.14) : KivoColor::mutedText().at(0.14), KivoShape{.radius = 20});
  auto* badgeRow = new QHBoxLayout(badge);
  badgeRow->setContentsMargins(0, 0, 0, 0);
  badgeRow->addWidget(new KivoIconLabel(item.isActive ? QStringLiteral("check_circle") : QStringLiteral("pause_circle"), 22,
                                        item.isActive ? KivoColor::primary() : KivoColor::mutedText(), badge),
                      0, Qt::AlignCenter);
  headerRow->addWidget(badge, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(6);
  QLabel* name = admin::governorateText(item.nameAr, header, KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 15});
  name->setWordWrap(false);
  name->setObjectName(QStringLiteral("adminGovernorateName"));
  titleRow->addWidget(name);
  if (!item.nameEn.isEmpty()) {
    titleRow->addWidget(admin::governorateText(QLatin1Char('(') + item.nameEn + QLatin1Char(')'), header, KivoRole::mutedText, KivoShape{.pixelSize = 12}));
  }
  // A reference is enough, as both colours are static objects that outlive the card.
  const KivoColor& statusTone = item.isActive ? governoratesGreen() : governoratesGrey();
  auto* status = new admin::AdminBadge(item.isActive ? QStringLiteral("مفعلة") : QStringLiteral("معطلة"),
                                       {.background = statusTone.at(0.14), .foreground = statusTone}, header);
  status->setObjectName(QStringLiteral("adminGovernorateStatus"));
  titleRow->addWidget(status);
  titleRow->addStretch(1);
  texts->addLayout(titleRow);
  // Counts this governorate's own enabled cities, also when the governorate itself is disabled: 2
  // enabled of 5 reads "2" and "5" in either case.
  const int enabledCities = int(std::count_if(item.cities.begin(), item.cities.end(), [](const CityItem& city) { return city.isActive; }));
  texts->addWidget(admin::governorateText(QString::number(enabledCities) + QStringLiteral(" مدن مفعلة من إجمالي ") + QString::number(item.cities.size()),
                                     header, KivoRole::mutedText, KivoShape{.pixelSize = 12}));
  auto* adminsLine = new QHBoxLayout;
  adminsLine->setSpacing(4);
  adminsLine->addWidget(new KivoIconLabel(QStringLiteral("admin_panel_settings"), 16,
                                          item.admins.empty() ? KivoColor::mutedText() : KivoColor::primaryText(), header));
  QStringList adminNames;
  for (const GovernorateAdminSummary& admin : item.admins) adminNames << admin.name;
  QLabel* admins = item.admins.empty()
                       ? admin::governorateText(QStringLiteral("لم يتم تعيين أدمن مخصص (عام)"), header, KivoRole::mutedText, KivoShape{.pixelSize = 12})
                       : admin::governorateText(QStringLiteral("أدمن المحافظة: ") + adminNames.join(QStringLiteral(", ")), header, KivoRole::primaryText,
                                           KivoShape{.weight = 600, .pixelSize = 12});
  admins->setObjectName(QStringLiteral("adminGovernorateAdmins"));
  adminsLine->addWidget(admins, 1);
  texts->addLayout(adminsLine);
  headerRow->addLayout(texts, 1);
  // While the request runs a spinner takes the place of the switch, so the state cannot be pressed
  // again until the answer is known.
  if (m_switchingGovernorates.contains(id)) {
    auto* spinner = new KivoSpinner(20, 2.5, KivoColor::primary(), header);
    spinner->setObjectName(QStringLiteral("adminGovernorateSwitching"));
    headerRow->addWidget(spinner, 0, Qt::AlignVCenter);
  } else {
    auto* toggle = new QCheckBox(header);
    toggle->setObjectName(QStringLiteral("adminGovernorateSwitch"));
    toggle->setAccessibleName(item.nameAr);
    setRole(toggle, KivoRole::switchToggle);
    toggle->setChecked(item.isActive);
    // The copy keeps the state from before the press, which toggleGovernorate() needs to choose
    // its message.
    const GovernorateItem target = item;
    // `clicked` is used because setChecked() does not emit it, so setting the state from code can
    // never send a request. The flip the user sees is brief: the card is rendered again at once
    // with a spinner, and later with the state from the reload.
    connect(toggle, &QCheckBox::clicked, this, [self, target] {
      if (self) runDetached(self->toggleGovernorate(target));
    });
    headerRow->addWidget(toggle, 0, Qt::AlignVCenter);
  }
  auto* chevron = new QToolButton(header);
  chevron->setObjectName(QStringLiteral("adminGovernorateExpand"));
  const bool open = m_expanded.contains(id);
  chevron->setIcon(iconFor(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20, KivoColor::mutedText()));
  chevron->setAccessibleName(item.nameAr);
  // The arrow is a button and keeps its mouse events, so the header's own handler does not run for
  // it. Without this connection a press on the arrow would do nothing; as only one of the two
  // runs, the card does not open and close in one press.
  connect(chevron, &QToolButton::clicked, header, [self, id] {
    if (!self) return;
    if (self->m_expanded.contains(id)) {
      self->m_expanded.remove(id);
    } else {
      self->m_expanded.insert(id);
    }
    self->renderList();
  });
  headerRow->addWidget(chevron, 0, Qt::AlignVCenter);
  column->addWidget(header);
  // A closed card ends here, which keeps a long list light: its administrators and cities get no
  // widgets.
  if (!open) return card;

  auto* divider = new QFrame(card);
  setRole(divider, KivoRole::divider);
  divider->setFixedHeight(1);
  column->addWidget(divider);
  // The administrators box.
  auto* adminsBox = new QFrame(card);
  adminsBox->setObjectName(QStringLiteral("adminGovernorateAdminsBox"));
  setRole(adminsBox, KivoRole::softBox, std::nullopt, KivoShape{.radius = 12});
  auto* adminsColumn = new QVBoxLayout(adminsBox);
  adminsColumn->setContentsMargins(12, 10, 12, 10);
  adminsColumn->setSpacing(8);
  auto* adminsHead = new QHBoxLayout;
  adminsHead->addWidget(new KivoIconLabel(QStringLiteral("shield"), 18, KivoColor::primaryText(), adminsBox));
  adminsHead->addWidget(admin::governorateText(QStringLiteral("مشرفو محافظة ") + item.nameAr + QStringLiteral(" (Admins):"), adminsBox,
                                          KivoRole::strongText, KivoShape{.weight = 700, .pixelSize = 13}),
                        1);
  auto* assign = new QPushButton(QStringLiteral("تعيين أدمن للمحافظة"), adminsBox);
  assign->setObjectName(QStringLiteral("adminGovernorateAssign"));
  assign->setAutoDefault(false);
  setRole(assign, KivoRole::tonalButton);
  // One copy of the governorate serves the assign, remove and add city handlers. Each lambda
  // copies it again, so it stays valid after this method returns.
  const GovernorateItem target = item;
  connect(assign, &QPushButton::clicked, this, [self, target] {
    if (self) runDetached(self->showAssignAdminDialog(target));
  });
  adminsHead->addWidget(assign);
  adminsColumn->addLayout(adminsHead);
  // The notice and the loop below exclude each other, as the loop has nothing to do for an empty
  // list.
  if (item.admins.empty()) {
    QLabel* none = admin::governorateText(QStringLiteral("لا يوجد مشرف مخصص لهذه المحافظة حالياً (تتم إدارتها بواسطة السوبر أدمن). اضغط \"تعيين أدمن للمحافظة\" لإسناد مسؤول إقليمي."),
                                     adminsBox, KivoRole::mutedText, KivoShape{.pixelSize = 12});
    none->setObjectName(QStringLiteral("adminGovernorateNoAdmin"));
    adminsColumn->addWidget(none);
  }
  for (const GovernorateAdminSummary& admin : item.admins) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new KivoIconLabel(QStringLiteral("person"), 18, KivoColor::primaryText(), adminsBox));
    auto* adminTexts = new QVBoxLayout;
    adminTexts->setSpacing(1);
    adminTexts->addWidget(admin::governorateText(admin.name, adminsBox, KivoRole::strongText, KivoShape{.weight = 600, .pixelSize = 13}));
    QString contact = admin.email;
    if (admin.phone && !admin.phone->isEmpty()) contact += QStringLiteral(" • ") + *admin.phone;
    adminTexts->addWidget(admin::governorateText(contact, adminsBox, KivoRole::mutedText, KivoShape{.pixelSize = 12}));
    row->addLayout(adminTexts, 1);
    auto* remove = new QToolButton(adminsBox);
    remove->setObjectName(QStringLiteral("adminGovernorateRemoveAdmin"));
    // The remove buttons share one object name; the id tells which administrator each belongs to.
    remove->setProperty("adminId", qint64(admin.id));
    remove->setIcon(iconFor(QStringLiteral("person_remove"), 18, KivoColor::error()));
    remove->setToolTip(QStringLiteral("إلغاء تكليف الأدمن"));
    remove->setAccessibleName(remove->toolTip());
    const GovernorateAdminSummary revoked = admin;
    // Only opens the question: removeAdmin() asks for confirmation before it sends anything.
    connect(remove, &QToolButton::clicked, this, [self, target, revoked] {
      if (self) runDetached(self->removeAdmin(target, revoked));
    });
    row->addWidget(remove);
    adminsColumn->addLayout(row);
  }
  column->addWidget(adminsBox);
  // The cities.
  auto* citiesHead = new QHBoxLayout;
  citiesHead->addWidget(admin::governorateText(QStringLiteral("المدن والمراكز التابعة لمحافظة ") + item.nameAr + QLatin1Char(':'), card,
                                          KivoRole::strongText, KivoShape{.weight = 700, .pixelSize = 13}),
                        1);
  auto* addCity = new QPushButton(QStringLiteral("إضافة مدينة"), card);
  addCity->setObjectName(QStringLiteral("adminGovernorateAddCity"));
  addCity->setAutoDefault(false);
  addCity->setIcon(iconFor(QStringLiteral("add_location_alt"), 16, KivoColor::primaryText()));
  setRole(addCity, KivoRole::textButton);
  connect(addCity, &QPushButton::clicked, this, [self, target] {
    if (self) runDetached(self->showAddCityDialog(target));
  });
  citiesHead->addWidget(addCity);
  column->addLayout(citiesHead);
  if (item.cities.empty()) {
    column->addWidget(admin::governorateText(QStringLiteral("لا توجد مدن مسجلة في هذه المحافظة حالياً."), card, KivoRole::mutedText,
                                        KivoShape{.pixelSize = 12}));
  }
  for (const CityItem& city : item.cities) column->addWidget(cityRow(city, card));
  return card;
}

// A city row keeps its switch even when its governorate is disabled. The weight of the name, 600
// or 400, follows the city's own state.
QWidget* AdminGovernoratesScreen::cityRow(const CityItem& city, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("adminCityRow"));
  row->setProperty("cityId", qint64(city.id));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(8, 2, 8, 2);
  line->setSpacing(6);
  line->addWidget(admin::governorateText(city.nameAr, row, KivoRole::bodyText, KivoShape{.weight = city.isActive ? 600 : 400, .pixelSize = 13}));
  if (!city.nameEn.isEmpty()) {
    line->addWidget(admin::governorateText(QLatin1Char('(') + city.nameEn + QLatin1Char(')'), row, KivoRole::mutedText, KivoShape{.pixelSize = 12}));
  }
  // The radius is shown without decimals, so 15.0 appears as "15" before the unit.
  line->addWidget(admin::governorateText(QStringLiteral("• ") + formatFixedDecimals(city.radiusKm, 0) + QStringLiteral(" كم"), row, KivoRole::mutedText,
                                    KivoShape{.pixelSize = 12}));
  line->addStretch(1);
  // Running city switches have their own set, because governorate 3 and city 3 are different
  // things and one must not show the other's spinner.
  if (m_switchingCities.contains(city.id)) {
    auto* spinner = new KivoSpinner(18, 2.5, KivoColor::primary(), row);
    spinner->setObjectName(QStringLiteral("adminCitySwitching"));
    line->addWidget(spinner);
  } else {
    auto* toggle = new QCheckBox(row);
    toggle->setObjectName(QStringLiteral("adminCitySwitch"));
    toggle->setAccessibleName(city.nameAr);
    setRole(toggle, KivoRole::switchToggle);
    toggle->setChecked(city.isActive);
    QPointer<AdminGovernoratesScreen> self(this);
    // `city` refers into the loaded list, so the handler takes a copy with the state from before
    // the press.
    const CityItem target = city;
    connect(toggle, &QCheckBox::clicked, this, [self, target] {
      if (self) runDetached(self->toggleCity(target));
    });
    line->addWidget(toggle);
  }
  return row;
}

// ---- Changes ------------------------------------------------------------------------------------

QCoro::Task<void> AdminGovernoratesScreen::runSwitch(QSet<std::int64_t>* busy, std::int64_t id,
                                                    std::function<QCoro::Task<void>(AdminRepository&)> send, QString done) {
  // The common path of both switches: mark the id as busy, send, report, reload and unmark. `busy`
  // points to one of this screen's own sets, so after a wait it may only be used once `self` has
  // been checked.
  QPointer<AdminGovernoratesScreen> self(this);
  // One request per governorate or city at a time: a second change meanwhile is ignored.
  if (busy->contains(id)) co_return;
  busy->insert(id);
  // Puts the spinner in place of the switch before the request leaves.
  renderList();
  // A copy in the coroutine's frame, so that the code after a wait does not read the member of a
  // screen that may be gone.
  const AdminScreenDeps deps = m_deps;
  try {
    AdminRepository repository(governoratesHttp(deps.http));
    // Both the repository and `send` live in this coroutine's frame, so they last until the
    // request has ended.
    auto sending = send(repository);
    co_await std::move(sending);
    if (!self) co_return;
    admin::showAdminSnack(self, done, deps, std::chrono::seconds(2));
    // The reload is awaited while the id is still busy. If the mark were removed first, the switch
    // would come back for a moment in its old state.
    auto reloading = self->refresh();
    co_await std::move(reloading);
  } catch (...) {
    // After a failure no reload follows. The rendering below brings back the switch from the
    // unchanged list, which undoes the flip the user saw.
    if (self) governoratesError(self, std::current_exception(), deps, std::chrono::seconds(3));
  }
  if (!self) co_return;
  // Reached after success and after failure alike; an id left in the set would show its spinner
  // for good and block later changes.
  busy->remove(id);
  self->renderList();
}

QCoro::Task<void> AdminGovernoratesScreen::toggleGovernorate(GovernorateItem governorate) {
  // The message follows the state before the change.
  const QString done = governorate.isActive ? QStringLiteral("تم إلغاء تفعيل محافظة ") + governorate.nameAr
                                            : QStringLiteral("تم تفعيل محافظة ") + governorate.nameAr + QStringLiteral(" بنجاح 🚀");
  // Only the id goes into the request. The service toggles the state it holds, so no wanted state
  // is sent along.
  const std::int64_t id = governorate.id;
  const std::function<QCoro::Task<void>(AdminRepository&)> send = [id](AdminRepository& repository) { return repository.toggleGovernorate(id); };
  auto switching = runSwitch(&m_switchingGovernorates, id, send, done);
  co_await std::move(switching);
}

QCoro::Task<void> AdminGovernoratesScreen::toggleCity(CityItem city) {
  const QString done = city.isActive ? QStringLiteral("تم إلغاء تفعيل مدينة ") + city.nameAr
                                     : QStringLiteral("تم تفعيل مدينة ") + city.nameAr + QStringLiteral(" بنجاح");
  // Takes the same path as a governorate, with the set for cities and the city's request.
  const std::int64_t id = city.id;
  const std::function<QCoro::Task<void>(AdminRepository&)> send = [id](AdminRepository& repository) { return repository.toggleCity(id); };
  auto switching = runSwitch(&m_switchingCities, id, send, done);
  co_await std::move(switching);
}

// Shows the form, waits for it to close and only then sends the city. Typed values are trimmed and
// converted after the dialog, and an empty or unreadable optional number falls back to a default
// instead of stopping the request.
QCoro::Task<void> AdminGovernoratesScreen::showAddCityDialog(GovernorateItem governorate) {
  QPointer<AdminGovernoratesScreen> self(this);
  KivoDialogOptions options;
  options.maxWidth = 440;
  options.minWidth = 440;
  auto* dialog = new KivoDialog(this, options);
  dialog->setObjectName(QStringLiteral("adminAddCityDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setTitle(QStringLiteral("إضافة مدينة / منطقة جديدة في ") + governorate.nameAr);
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  const auto field = [form](const char* name, const char* label, const QString& hint, const QString& text, Qt::InputMethodHints keyboard) {
    admin::AdminFormFieldSpec spec;
    spec.objectName = QString::fromLatin1(name);
    spec.label = QString::fromUtf8(label);
    spec.hint = hint;
    spec.text = text;
    spec.keyboard = keyboard;
    return admin::adminFormField(form, spec);
  };
  const admin::AdminFormField nameAr = field("adminAddCityNameAr", "اسم المدينة بالعربية *", QStringLiteral("مثال: حي الجامعة"), QString(), Qt::ImhNone);
  const admin::AdminFormField nameEn = field("adminAddCityNameEn", "الاسم بالإنجليزية (اختياري)", QString(), QString(), Qt::ImhNone);
  const admin::AdminFormField lat = field("adminAddCityLat", "خط العرض (Lat)", QString(), QString(), Qt::ImhFormattedNumbersOnly);
  const admin::AdminFormField lng = field("adminAddCityLng", "خط الطول (Lng)", QString(), QString(), Qt::ImhFormattedNumbersOnly);
  // Filled in with 15, the same value that is used below when the field is emptied or cannot be
  // read as a number.
  const admin::AdminFormField radius = field("adminAddCityRadius", "نطاق الخدمة بالكيلومتر (الافتراضي: 15 كم)", QString(), QStringLiteral("15"),
                                             Qt::ImhDigitsOnly);
  column->addWidget(nameAr.row);
  column->addWidget(nameEn.row);
  auto* coordinates = new QHBoxLayout;
  coordinates->setSpacing(10);
  coordinates->addWidget(lat.row, 1);
  coordinates->addWidget(lng.row, 1);
  column->addLayout(coordinates);
  column->addWidget(radius.row);
  // The Arabic name keeps the dialog's right-to-left direction; Latin text and numbers run from
  // left to right.
  for (QLineEdit* edit : {nameEn.edit, lat.edit, lng.edit, radius.edit}) edit->setLayoutDirection(Qt::LeftToRight);
  // The form gets the dialog's width less the padding on both sides, so it fits without a
  // horizontal scroll.
  admin::adminDialogFormScroll(dialog, form, options.minWidth - 2 * options.padding);
  dialog->addButton(QStringLiteral("إلغاء"), KivoDialog::Reject, QStringLiteral("adminAddCityCancel"));
  // Added as a neutral button, because its handler decides about closing: it calls accept() only
  // when the Arabic name is not blank.
  QPushButton* add = dialog->addButton(QStringLiteral("إضافة"), KivoDialog::Neutral, QStringLiteral("adminAddCityAdd"));
  setRole(add, KivoRole::filledButton);
  QLineEdit* arabicName = nameAr.edit;
  connect(add, &QPushButton::clicked, dialog, [dialog, arabicName] {
    // A blank Arabic name keeps the dialog open without a word.
    if (!arabicName->text().trimmed().isEmpty()) dialog->accept();
  });
  // The values are read before the dialog goes.
  auto values = std::make_shared<std::tuple<QString, QString, QString, QString, QString>>();
  // The tuple is shared by this handler and the waiting coroutine, so the texts stay readable
  // after the dialog and its fields are gone.
  connect(dialog, &QDialog::accepted, dialog, [values, nameAr, nameEn, lat, lng, radius] {
    *values = {nameAr.edit->text(), nameEn.edit->text(), lat.edit->text(), lng.edit->text(), radius.edit->text()};
  });
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  // Cancelling ends here, and so does a screen that was closed while the dialog was open. Nothing
  // has been sent in either case.
  if (result != QDialog::Accepted || !self) co_return;
  const auto& [typedAr, typedEn, typedLat, typedLng, typedRadius] = *values;
  const QString english = typedEn.trimmed();
  // A blank English name is passed on as absent, not as an empty text.
  const std::optional<QString> nameEnglish = english.isEmpty() ? std::nullopt : std::optional<QString>(english);
  const std::optional<double> latitude = json::parseDecimalNumber(typedLat.trimmed());
  const std::optional<double> longitude = json::parseDecimalNumber(typedLng.trimmed());
  // Coordinates count only as a pair. With a latitude of 30.04 and an empty or unreadable
  // longitude, neither is sent, so a city never gets half a position.
  const bool both = latitude && longitude;
  // An empty or unreadable radius becomes 15.0; a typed 20 is sent as 20.0.
  const double radiusKm = json::parseDecimalNumber(typedRadius.trimmed()).value_or(15.0);
  const AdminScreenDeps deps = self->m_deps;
  try {
    AdminRepository repository(governoratesHttp(deps.http));
    auto adding = repository.addCityToGovernorate(governorate.id, typedAr.trimmed(), nameEnglish, both ? latitude : std::nullopt,
                                                  both ? longitude : std::nullopt, radiusKm);
    co_await std::move(adding);
    if (!self) co_return;
    admin::showAdminSnack(self, QStringLiteral("تمت إضافة المدينة بنجاح."), deps, std::chrono::seconds(4));
    // The new city is not added to the list by hand. It appears with the reload, with the id and
    // state the service gave it.
    auto reloading = self->refresh();
    co_await std::move(reloading);
  } catch (...) {
    if (self) governoratesError(self, std::current_exception(), deps, std::chrono::seconds(4));
  }
}

// Both records are copies, since the list they came from may be replaced while the question is
// open.
QCoro::Task<void> AdminGovernoratesScreen::removeAdmin(GovernorateItem governorate, GovernorateAdminSummary admin) {
  QPointer<AdminGovernoratesScreen> self(this);
  auto asking = admin::confirm(this, QStringLiteral("إلغاء تكليف الأدمن"),
                               QStringLiteral("هل أنت متأكد من إلغاء تعيين ") + admin.name + QStringLiteral(" كمسؤول لمحافظة ") +
                                   governorate.nameAr + QStringLiteral("؟"),
                               QStringLiteral("إلغاء التكليف"));
  const bool confirmed = co_await std::move(asking);
  // A refusal and a closed screen both end here, before any request is made.
  if (!confirmed || !self) co_return;
  const AdminScreenDeps deps = self->m_deps;
  try {
    AdminRepository repository(governoratesHttp(deps.http));
    // The request names the governorate and the administrator, so it is this pairing that is
    // removed.
    auto removing = repository.removeGovernorateAdmin(governorate.id, admin.id);
    co_await std::move(removing);
    if (!self) co_return;
    admin::showAdminSnack(self, QStringLiteral("تم إلغاء تكليف المشرف ") + admin.name + QStringLiteral(" من محافظة ") + governorate.nameAr,
                          deps, std::chrono::seconds(2));
    // The card still lists the administrator until this reload has finished.
    auto reloading = self->refresh();
    co_await std::move(reloading);
  } catch (...) {
    if (self) governoratesError(self, std::current_exception(), deps, std::chrono::seconds(4));
  }
}

// Works like the add city dialog, but the form is a widget of its own that runs searches while the
// dialog is open. The request is sent only after the dialog has been accepted.
QCoro::Task<void> AdminGovernoratesScreen::showAssignAdminDialog(GovernorateItem governorate) {
  QPointer<AdminGovernoratesScreen> self(this);
  KivoDialogOptions options;
  options.dismissible = false;
  options.maxWidth = 480;
  options.minWidth = 480;
  auto* dialog = new KivoDialog(this, options);
  dialog->setObjectName(QStringLiteral("adminAssignDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setTitle(QStringLiteral("تعيين أدمن لمحافظة ") + governorate.nameAr);
  auto* form = new admin::GovernorateAssignForm(governorate, m_deps);
  admin::adminDialogFormScroll(dialog, form, options.minWidth - 2 * options.padding);
  dialog->addButton(QStringLiteral("إلغاء"), KivoDialog::Reject, QStringLiteral("adminAssignCancel"));
  QPushButton* confirm = dialog->addButton(QStringLiteral("تعيين الأدمن"), KivoDialog::Neutral, QStringLiteral("adminAssignConfirm"));
  setRole(confirm, KivoRole::filledButton);
  // Empty until the confirm button has stored a complete input. It is shared with the button's
  // handler, because the form may no longer exist when the coroutine continues.
  auto input = std::make_shared<std::optional<AdminGovernorateAdminInput>>();
  QPointer<admin::GovernorateAssignForm> formGuard(form);
  connect(confirm, &QPushButton::clicked, dialog, [dialog, formGuard, input] {
    // An incomplete input does nothing, without a word.
    if (!formGuard || !formGuard->complete()) return;
    *input = formGuard->input();
    dialog->accept();
  });
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  // The check for a value protects the dereference below: a dialog accepted in any way other than
  // the confirm button would leave `input` empty.
  if (result != QDialog::Accepted || !input->has_value() || !self) co_return;
  const AdminScreenDeps deps = self->m_deps;
  try {
    // `**input` goes through the shared pointer and the optional; the request receives its own
    // copy of the data.
    auto assigning = governoratesAssignRequest(deps.http, governorate.id, **input);
    co_await std::move(assigning);
    if (!self) co_return;
    admin::showAdminSnack(self, QStringLiteral("تم تعيين المشرف لمحافظة ") + governorate.nameAr + QStringLiteral(" بنجاح ✅"), deps,
                          std::chrono::seconds(4));
    // Brings the new administrator into the card's header and box. A failed assignment skips this
    // and leaves the list as it was.
    auto reloading = self->refresh();
    co_await std::move(reloading);
  } catch (...) {
    if (self) governoratesError(self, std::current_exception(), deps, std::chrono::seconds(4));
  }
}

}  // namespace kivo
