/*
 * Shows a seller's weekly opening hours and dated exceptions, and sends changes to them through
 * the seller portal repository. The first show loads the data; days and exceptions land in
 * vectors, while the editable times and closed flags sit in hashes keyed by day name. The widgets
 * hold no state of their own: edits go into the hashes and render() rebuilds the body from them.
 * Saving and adding an exception both end in finishChange, which reloads on success. Network calls
 * and dialogs are coroutines, so a QPointer to the screen is checked after each wait before
 * members are touched again.
 */
#include "features/dashboard/presentation/screens/seller/store/seller_schedules_screen.h"

#include "core/errors/state_error.h"
#include "core/platform/date_time_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/screens/seller/seller_status_pills.h"
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace kivo {

using namespace seller;

namespace seller {

// The pattern checks only the shape, so the range check follows separately: "24:00" matches as
// hour 24 and then falls back, while "9:5" fails at the pattern. The fallback drops the seconds of
// `now`. Only the digits 0 to 9 match, so a time written in Arabic-Indic digits also gives the
// fallback.
QTime parseScheduleTimeOrNow(const QString& text, const QDateTime& now) {
  static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,2}):([0-9]{2})$"));
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  const QTime fallback(now.time().hour(), now.time().minute());
  if (!match.hasMatch()) return fallback;
  const int hour = match.captured(1).toInt();
  const int minute = match.captured(2).toInt();
  if (hour > 23 || minute > 59) return fallback;
  return QTime(hour, minute);
}

// Pads both parts to two digits, so a stored "9:05" becomes "09:05" once it has been picked again.
QString formatScheduleTime(QTime time) {
  return QStringLiteral("%1:%2").arg(time.hour(), 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

}  // namespace seller

namespace {

// Dynamic property names that tie a time field to its day and side; eventFilter reads them back to
// know which picker to open.
const char* const kScheduleFieldDay = "kivoScheduleDay";
const char* const kScheduleFieldOpening = "kivoScheduleOpening";

// The C locale keeps the digits Latin when the interface is Arabic, since this text is also what
// gets sent as the exception's date.
QString scheduleDateText(const QDate& date) { return QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd")); }

}  // namespace

// The layout and container must be set before render(), which draws into them. No load starts
// here: the first page shows empty lists until showEvent calls fetch().
SellerSchedulesScreen::SellerSchedulesScreen(SellerSchedulesScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerSchedulesScreen"));
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  addSellerRefreshKey(this, [this] { runDetached(fetch()); });
  render();
}

SellerSchedulesScreen::~SellerSchedulesScreen() = default;

QString SellerSchedulesScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

TimeSource& SellerSchedulesScreen::clock() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void SellerSchedulesScreen::showSnack(const QString& message) { showPlainSnackBar(this, message, std::chrono::seconds(3), clock()); }

// Rebuilds the page frame only when something its header depends on has changed. The key joins the
// language, the saving flag and the loaded flag, for example "ar|s|l" while saving in Arabic. Any
// new state that the title or Save button shows must be added to the key, or the header will stay
// stale.
void SellerSchedulesScreen::buildPage() {
  const QString key = text("en", "ar") + (m_saving ? QStringLiteral("|s") : QString()) + (m_loaded ? QStringLiteral("|l") : QString());
  if (m_frame && key == m_frameKey) return;
  m_frameKey = key;
  DashboardPage::Options options;
  options.title = text("Schedules", "الجداول");
  options.maxWidth = 1160;
  // The callbacks below are held by widgets and the page, so they go through a guarded pointer and
  // do nothing once the screen is gone.
  QPointer<SellerSchedulesScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->fetch();
  };
  auto* save = new QPushButton(iconFor(QStringLiteral("save"), 18, KivoColor::onPrimaryFill()), text("Save", "حفظ"));
  save->setObjectName(QStringLiteral("sellerSchedulesSave"));
  applyHeaderActionStyle(save, deliveryHeaderPrimaryActionStyle());
  // Matches the guard in save(): without a successful load there is no week to send, and a second
  // save can't start during the first.
  save->setEnabled(m_loaded && !m_saving);
  if (m_saving) {
    save->setIcon(QIcon());
    showSellerButtonSpinner(save, KivoColor::onPrimaryFill(), 20);
  }
  connect(save, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->save());
  });
  m_saveButton = save;
  options.actions = {save};
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  // Qt does not show a child added to an already visible parent by itself, so a frame replaced
  // while the screen is open needs an explicit show().
  if (isVisible()) m_frame->show();
}

// Later shows, such as coming back to the screen, keep the current data and unsaved edits instead
// of loading again.
void SellerSchedulesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  m_started = true;
  runDetached(fetch());
}

// Texts are chosen while widgets are built, so a language change needs a full render; edits
// survive because they are in the hashes.
void SellerSchedulesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) render();
}

// Turns the read-only time fields into buttons. Mouse events are consumed so that QLineEdit never
// starts a selection; a left release, Enter, Return or Space opens the picker. Other keys, such as
// Tab, go on to the field. Objects without the day property pass through untouched.
bool SellerSchedulesScreen::eventFilter(QObject* watched, QEvent* event) {
  const QVariant day = watched->property(kScheduleFieldDay);
  if (!day.isValid()) return QWidget::eventFilter(watched, event);
  const bool opening = watched->property(kScheduleFieldOpening).toBool();
  const auto open = [this, day, opening] {
    // Opening waits for the next event loop turn, so the field's own event is finished before a
    // dialog appears and a later render replaces the field. With `this` as context, the call is
    // dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this, name = day.toString(), opening] { runDetached(pickTime(name, opening)); });
  };
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      // The field is read-only and holds no selection: a press only focuses it.
      if (auto* field = qobject_cast<QWidget*>(watched); field && field->isEnabled()) field->setFocus(Qt::MouseFocusReason);
      return true;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) open();
      return true;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        open();
        return true;
      }
      break;
    }
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

// Loads the week and the exceptions. A call made during a running load returns at once and doesn't
// wait for it. On failure the earlier days, edits and m_loaded stay as they were; on success the
// stored values overwrite unsaved edits for each loaded day.
QCoro::Task<void> SellerSchedulesScreen::fetch() {
  if (m_loading) co_return;
  m_loading = true;
  render();
  QPointer<SellerSchedulesScreen> self(this);
  std::optional<SellerSchedulesPayload> loaded;
  std::exception_ptr failure;
  try {
    // Thrown inside the try so that a missing client takes the same path as a failed request: a
    // message, then the loading flag cleared.
    if (!m_deps.http) throw StateError(QStringLiteral("no_service"));
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<SellerSchedulesPayload> reading = repository.fetchSchedules();
    SellerSchedulesPayload read = co_await std::move(reading);
    loaded = std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  // The screen may have been destroyed during the request; from here on members are used, so this
  // check must come first.
  if (!self) co_return;
  if (loaded) {
    m_days = std::move(loaded->days);
    m_exceptions = std::move(loaded->exceptions);
    // The hashes are filled by day name, so a later render shows the loaded times and an edit
    // replaces just one entry.
    for (const SellerScheduleDay& day : m_days) {
      m_open.insert(day.day, day.open);
      m_close.insert(day.day, day.close);
      m_closed.insert(day.day, day.closed);
    }
    m_loaded = true;
  } else if (isVisible()) {
    showSnack(formatSellerError(failure, prefersArabic(this)));
  }
  // Reached after success and failure alike; if it were skipped, the guard at the top would block
  // all later loads.
  m_loading = false;
  render();
}

// Sends the whole week, not just the changed days. m_saving stays set until finishChange has also
// finished its reload, so the inputs stay disabled until the stored values are back. After a
// failed send nothing is reloaded, and the edits remain for another try.
QCoro::Task<void> SellerSchedulesScreen::save() {
  if (m_saving || !m_loaded || !m_deps.http) co_return;
  m_saving = true;
  render();
  std::vector<SellerScheduleDay> week;
  // m_days gives the set and order of days, the hashes give the values. The copy is complete
  // before the first wait, so later changes to the hashes don't reach this request.
  for (const SellerScheduleDay& loaded : m_days) {
    SellerScheduleDay day;
    day.day = loaded.day;
    day.open = m_open.value(loaded.day).trimmed();
    day.close = m_close.value(loaded.day).trimmed();
    day.closed = m_closed.value(loaded.day, false);
    week.push_back(std::move(day));
  }
  QPointer<SellerSchedulesScreen> self(this);
  const bool arabic = prefersArabic(this);
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<void> sending = repository.updateSchedules(std::move(week));
    co_await std::move(sending);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  QCoro::Task<void> finishing = finishChange(failure, arabic, text("Saved.", "تم الحفظ."));
  co_await std::move(finishing);
  if (!self) co_return;
  m_saving = false;
  render();
  // Emitted after failed saves too; listeners learn that the save ended, not that it worked.
  emit actionFinished();
}

// Runs label, date and note prompts in turn, then sends the exception. Cancelling the label ends
// the flow. Cancelling the date picker leads to a typed date instead, and cancelling that ends it.
// Dismissing the note doesn't: the exception is sent with an empty note. The flag keeps a second
// press of Add from starting another chain of dialogs.
QCoro::Task<void> SellerSchedulesScreen::addException() {
  if (m_addingException || !m_deps.http) co_return;
  m_addingException = true;
  QPointer<SellerSchedulesScreen> self(this);
  // Shared ending for the cancelled and completed paths. It does nothing when the screen is gone,
  // so it may be called before that has been ruled out.
  const auto finish = [self] {
    if (!self) return;
    self->m_addingException = false;
    emit self->actionFinished();
  };
  KivoPromptOptions labelPrompt;
  labelPrompt.title = text("Exception label", "وصف الاستثناء");
  labelPrompt.hint = text("e.g. Holiday", "مثال: عطلة");
  labelPrompt.confirmLabel = text("Save", "حفظ");
  QCoro::Task<std::optional<QString>> askingLabel = kivoPromptText(this, labelPrompt);
  const std::optional<QString> label = co_await std::move(askingLabel);
  if (!self || !label) {
    finish();
    co_return;
  }
  // Today comes from the injected clock in local time, and serves both as the picker's start and
  // as the typed prompt's initial text.
  const QDate today = clock().now().toLocalTime().date();
  QCoro::Task<std::optional<QDate>> pickingDay = pickDate(this, QDate(2000, 1, 1), QDate(2100, 1, 1), today);
  const std::optional<QDate> day = co_await std::move(pickingDay);
  if (!self) co_return;
  QString date;
  if (day) {
    date = scheduleDateText(*day);
  } else {
    KivoPromptOptions datePrompt;
    datePrompt.title = text("Date", "التاريخ");
    datePrompt.hint = text("YYYY-MM-DD", "أدخل التاريخ بصيغة YYYY-MM-DD");
    datePrompt.initialValue = scheduleDateText(today);
    QCoro::Task<std::optional<QString>> askingDate = kivoPromptText(this, datePrompt);
    const std::optional<QString> typed = co_await std::move(askingDate);
    if (!self || !typed) {
      finish();
      co_return;
    }
    date = *typed;
  }
  KivoPromptOptions notePrompt;
  notePrompt.title = text("Note (optional)", "ملاحظة (اختياري)");
  notePrompt.hint = text("optional", "اختياري");
  notePrompt.confirmLabel = text("Add", "إضافة");
  notePrompt.maxLines = 2;
  QCoro::Task<std::optional<QString>> askingNote = kivoPromptText(this, notePrompt);
  const std::optional<QString> note = co_await std::move(askingNote);
  if (!self) co_return;
  const bool arabic = prefersArabic(this);
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    // The returned exception is not kept; the new row appears through the reload in finishChange.
    QCoro::Task<SellerScheduleException> sending = repository.addScheduleException(date, *label, note.value_or(QString()));
    co_await std::move(sending);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  QCoro::Task<void> finishing = finishChange(failure, arabic, text("Exception added.", "تم إضافة الاستثناء."));
  co_await std::move(finishing);
  finish();
}

// Common end of save() and addException(). A failure shows its message and leaves the screen's
// data alone. No member is touched after the reload, because the screen may be gone by then;
// callers make their own check.
QCoro::Task<void> SellerSchedulesScreen::finishChange(std::exception_ptr failure, bool arabic, QString done) {
  if (failure) {
    showSnack(formatSellerError(failure, arabic));
    co_return;
  }
  // What the service stored, shown again.
  showSnack(done);
  QCoro::Task<void> reloading = fetch();
  co_await std::move(reloading);
}

// `day` is taken by value because it must outlive the wait for the dialog. The picker starts at
// the field's time, or at the current time when that can't be read. The choice changes only the
// hash; save() sends it.
QCoro::Task<void> SellerSchedulesScreen::pickTime(QString day, bool opening) {
  if (m_saving) co_return;
  QHash<QString, QString>& times = opening ? m_open : m_close;
  const QTime initial = parseScheduleTimeOrNow(times.value(day), clock().now().toLocalTime());
  QPointer<SellerSchedulesScreen> self(this);
  // The kivo:: prefix is needed because this method's own name hides the free function inside the
  // class.
  QCoro::Task<std::optional<QTime>> picking = kivo::pickTime(this, initial.hour(), initial.minute());
  const std::optional<QTime> picked = co_await std::move(picking);
  // A cancelled picker leaves the field as it was, without a render.
  if (!self || !picked) co_return;
  (opening ? m_open : m_close).insert(day, formatScheduleTime(*picked));
  render();
}

// The switch means open while the hash stores closed, hence the negation. The check repeats the
// disabled switch because the call is queued and may arrive after a save has begun.
void SellerSchedulesScreen::setDayOpen(const QString& day, bool open) {
  if (m_saving) return;
  m_closed.insert(day, !open);
  render();
}

// Builds a new body from the current state and swaps it for the old one, so pointers to body
// widgets must not be kept across a call. Handlers of those widgets therefore reach it through a
// zero timer.
void SellerSchedulesScreen::render() {
  if (!m_bodyLayout) return;
  buildPage();
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("sellerSchedulesBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // The spinner sits above the cards, which stay on view with the earlier data during a reload.
  if (m_loading) {
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("sellerSchedulesLoading"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
  }
  // sellerCard sets this pointer to the card's inner layout, so it can be used only after that
  // call.
  QVBoxLayout* hours = nullptr;
  GlassCard* hoursCard = sellerCard(body, QStringLiteral("sellerSchedulesHours"), hours, 20);
  auto* hoursTitle = new QLabel(text("Working hours", "ساعات العمل"), hoursCard->content());
  setRole(hoursTitle, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
  hours->addWidget(hoursTitle);
  for (const SellerScheduleDay& day : m_days) hours->addWidget(buildDay(day, hoursCard->content()));
  column->addWidget(hoursCard);
  column->addWidget(buildExceptions(body));
  column->addStretch(1);
  swapSellerScreenBody(m_bodyLayout, m_body, body);
  emit rebuilt();
}

// Takes the closed flag from the hash and not from `day`, so an unsaved switch change shows in the
// badge, the switch and the note below.
QWidget* SellerSchedulesScreen::buildDay(const SellerScheduleDay& day, QWidget* parent) {
  const bool closed = m_closed.value(day.day);
  auto* panel = new QFrame(parent);
  panel->setObjectName(QStringLiteral("sellerScheduleDay"));
  // The event filter is not installed on the panel, so this property marks the day without making
  // the panel open a picker.
  panel->setProperty(kScheduleFieldDay, day.day);
  setRole(panel, KivoRole::softBox, std::nullopt, KivoShape{.radius = 16});
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(10);

  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  auto* name = new QLabel(day.day, panel);
  name->setAlignment(readingStart(this));
  name->setObjectName(QStringLiteral("sellerScheduleDayName"));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  top->addWidget(name);
  // Each fill goes with an ink of opposite depth: the first of each pair is a pale fill with dark
  // ink, the second a dark fill with pale ink. Change them together to keep the text readable.
  const KivoColor red = KivoColor::byBrightness(KivoColor::fixed(QColor(0xFE, 0xE2, 0xE2)), KivoColor::fixed(QColor(0x7F, 0x1D, 0x1D)));
  const KivoColor redInk = KivoColor::byBrightness(KivoColor::fixed(QColor(0x99, 0x1B, 0x1B)), KivoColor::fixed(QColor(0xFE, 0xCA, 0xCA)));
  const KivoColor green = KivoColor::byBrightness(KivoColor::fixed(QColor(0xDC, 0xFC, 0xE7)), KivoColor::fixed(QColor(0x14, 0x53, 0x2D)));
  const KivoColor greenInk =
      KivoColor::byBrightness(KivoColor::fixed(QColor(0x16, 0x65, 0x34)), KivoColor::fixed(QColor(0xBB, 0xF7, 0xD0)));
  QLabel* badge = closed ? statusBadge(red, redInk, text("Closed", "مغلق"), panel) : statusBadge(green, greenInk, text("Open", "مفتوح"), panel);
  badge->setObjectName(QStringLiteral("sellerScheduleDayStatus"));
  top->addWidget(badge);
  top->addStretch(1);
  auto* toggle = new QCheckBox(panel);
  toggle->setObjectName(QStringLiteral("sellerScheduleDayOpen"));
  toggle->setAccessibleName(day.day);
  setRole(toggle, KivoRole::switchToggle);
  // Must come before the connect. A new checkbox starts unchecked, so setting an open day
  // afterwards would emit toggled and queue another render, which would repeat the same step
  // without end.
  toggle->setChecked(!closed);
  toggle->setEnabled(!m_saving);
  // A copy, because the handler outlives `day`, a reference into m_days that a reload replaces.
  const QString dayName = day.day;
  connect(toggle, &QCheckBox::toggled, this, [this, dayName](bool on) {
    // Waits until the checkbox has finished its signal, since setDayOpen renders and replaces that
    // very checkbox.
    QTimer::singleShot(0, this, [this, dayName, on] { setDayOpen(dayName, on); });
  });
  top->addWidget(toggle);
  column->addLayout(top);

  auto* times = new QBoxLayout(isNarrow(this) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  times->setSpacing(12);
  times->addWidget(timeField(day.day, true, panel), 1);
  times->addWidget(timeField(day.day, false, panel), 1);
  column->addLayout(times);

  // A closed day gains this line but keeps its time fields, still editable; its times are sent
  // along with the closed flag.
  if (closed) {
    auto* info = new QHBoxLayout;
    info->setSpacing(6);
    info->addWidget(new KivoIconLabel(QStringLiteral("info"), 16, KivoColor::mutedText(), panel));
    auto* line = new QLabel(text("Closed", "مغلق"), panel);
    line->setObjectName(QStringLiteral("sellerScheduleDayClosedInfo"));
    setRole(line, KivoRole::mutedText);
    info->addWidget(line, 1);
    column->addLayout(info);
  }
  return panel;
}

// Builds a display-only field: its text comes from the hash, and a change comes back through
// eventFilter and pickTime, never by typing.
QWidget* SellerSchedulesScreen::timeField(const QString& day, bool opening, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* label = new QLabel(opening ? text("Open (HH:mm)", "وقت الفتح (HH:mm)") : text("Close (HH:mm)", "وقت الإغلاق (HH:mm)"), holder);
  setRole(label, KivoRole::mutedText);
  column->addWidget(label);
  auto* field = new QLineEdit((opening ? m_open : m_close).value(day), holder);
  field->setObjectName(opening ? QStringLiteral("sellerScheduleOpenTime") : QStringLiteral("sellerScheduleCloseTime"));
  field->setReadOnly(true);
  field->setPlaceholderText(QStringLiteral("HH:mm"));
  // Screen readers get the day as well as the label, for example "Monday Open (HH:mm)", since the
  // label alone is the same for every day.
  field->setAccessibleName(day + QLatin1Char(' ') + label->text());
  field->setContextMenuPolicy(Qt::NoContextMenu);
  field->setCursor(Qt::PointingHandCursor);
  // Times read left to right in either language.
  field->setLayoutDirection(Qt::LeftToRight);
  field->setAlignment(readingStart(this));
  field->addAction(iconFor(QStringLiteral("schedule"), 18, KivoColor::mutedText()), QLineEdit::TrailingPosition);
  field->setEnabled(!m_saving);
  // These two properties and the filter belong together: without the day property eventFilter
  // ignores the field, and without the opening flag the pick would go to the closing time.
  field->setProperty(kScheduleFieldDay, day);
  field->setProperty(kScheduleFieldOpening, opening);
  field->installEventFilter(this);
  column->addWidget(field);
  return holder;
}

// Lists the exceptions in the order they were loaded, each as its label with the date in brackets.
// Rows have no controls; adding is the one change offered here.
QWidget* SellerSchedulesScreen::buildExceptions(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerSchedulesExceptions"), column, 20);
  auto* top = new QHBoxLayout;
  auto* title = new QLabel(text("Exceptions", "استثناءات"), card->content());
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
  top->addWidget(title, 1);
  auto* add = new QPushButton(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimaryFill()), text("Add", "إضافة"), card->content());
  add->setObjectName(QStringLiteral("sellerSchedulesAddException"));
  QPointer<SellerSchedulesScreen> self(this);
  connect(add, &QPushButton::clicked, this, [self] {
    // Deferred so that the click handler has returned before the first dialog opens.
    if (self) QTimer::singleShot(0, self, [self] { runDetached(self->addException()); });
  });
  top->addWidget(add);
  column->addLayout(top);
  if (m_exceptions.empty()) {
    column->addWidget(sellerSectionEmptyMessage(text("No results.", "لا توجد نتائج."), 40, card->content()));
    return card;
  }
  for (const SellerScheduleException& exception : m_exceptions) {
    auto* row = new QHBoxLayout;
    auto* what = new QLabel(exception.label + QStringLiteral(" (") + latinRun(exception.date) + QStringLiteral(")"), card->content());
    what->setObjectName(QStringLiteral("sellerScheduleException"));
    what->setWordWrap(true);
    what->setAlignment(readingStart(this));
    setRole(what, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
    row->addWidget(what, 1);
    // A note of spaces alone gets no label; any other note is shown as stored, untrimmed.
    if (!exception.note.trimmed().isEmpty()) {
      auto* note = new QLabel(exception.note, card->content());
      note->setObjectName(QStringLiteral("sellerScheduleExceptionNote"));
      setRole(note, KivoRole::mutedText);
      row->addWidget(note);
    }
    column->addLayout(row);
  }
  return card;
}

}  // namespace kivo
