/*
 * Draws the card that shows, starts, schedules and stops a free-delivery hour, and counts down to
 * its end. Its state is one status reply plus the administrator's quick choices: loadStatus
 * fetches the reply, render rebuilds the whole card from the fields, and startCountdown then sets
 * the clock going. Button presses lead to quickStart, showScheduleSheet, stopLuckyHour and
 * sendPushReminder, which send their request through runCommand; it keeps the running keys, the
 * busy flag and the error snack bar. The commands that change an hour never edit the stored status
 * themselves but load it again on success. Requests and prompts can outlive the card, so the
 * coroutines hold a QPointer to it and check that after each wait.
 */
#include "features/dashboard/presentation/screens/admin/delivery/admin_lucky_hour_card.h"

#include "core/errors/state_error.h"
#include "core/platform/date_time_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo::admin {

namespace {

// The colours carry meaning across the card: green for a running hour and the start button, amber
// for the idle bolt, the chosen duration and scheduled entries, red for stopping, blue for the
// push reminder, slate for what is inactive.
KivoColor luckyGreen() { return KivoColor::fixed(QColor(0x16, 0xA3, 0x4A)); }
KivoColor luckyAmber() { return KivoColor::fixed(QColor(0xD9, 0x77, 0x06)); }
KivoColor luckyRed() { return KivoColor::fixed(QColor(0xDC, 0x26, 0x26)); }
KivoColor luckyBlue() { return KivoColor::fixed(QColor(0x25, 0x63, 0xEB)); }
KivoColor luckySlate() { return KivoColor::fixed(QColor(0x64, 0x74, 0x8B)); }

// The snack bars of the card stay the standard 4 s.
constexpr std::chrono::milliseconds kLuckySnack{4000};

// Both literals are decoded as UTF-8 because the Arabic ones are not ASCII; reading them as
// Latin-1 would garble them. The context widget decides which of the two is shown, so the function
// also serves promptSchedule, which has no card to ask.
QString luckyText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// The text wraps, so long translations grow downwards instead of widening the card. Without a name
// the label gets no object name and cannot be looked up by one.
QLabel* luckyLabel(const QString& text, QWidget* parent, KivoRole role, int weight, int pixelSize, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  if (name) label->setObjectName(QString::fromLatin1(name));
  setRole(label, role, std::nullopt, KivoShape{.weight = weight, .pixelSize = pixelSize});
  return label;
}

// Minutes are the finest unit shown, although the moment behind the text may carry seconds as
// well.
QString luckyMoment(const QDateTime& moment) { return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

}  // namespace

// Draws the card at once from the empty status and starts no load; the first status arrives when
// loadStatus is called. Later code uses m_deps.time without a null check, so it must be set after
// this line, while http may be null and is checked before each request.
AdminLuckyHourCard::AdminLuckyHourCard(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminLuckyHourCard"));
  m_layout = new QVBoxLayout(this);
  m_layout->setContentsMargins(0, 0, 0, 0);
  render();
}

// Stops both clocks so that neither the ticking nor a delayed reload goes on for a card that is
// being destroyed. Either may never have been created, hence the null checks.
AdminLuckyHourCard::~AdminLuckyHourCard() {
  if (m_countdownTimer) m_countdownTimer->stop();
  if (m_endedReload) m_endedReload->stop();
}

QString AdminLuckyHourCard::text(const char* english, const char* arabic) const { return luckyText(this, english, arabic); }

// False before the first status with a readable end, and false again once tick has seen that end
// pass, even if the status still says active.
bool AdminLuckyHourCard::countdownRunning() const { return m_countdownTimer && m_countdownTimer->isActive(); }

// ---- Status and countdown ----------------------------------------------------------------------

QCoro::Task<void> AdminLuckyHourCard::loadStatus() {
  // A load asked for while one runs is dropped, not queued.
  if (m_luckyLoading) co_return;
  // Set before the first suspension, so a second call made during the request already sees it.
  // Both outcomes must clear it again, or no later load would ever start.
  m_luckyLoading = true;
  QPointer<AdminLuckyHourCard> self(this);
  KivoHttpClient* http = m_deps.http;
  std::optional<Json> reply;
  try {
    // Thrown inside the try on purpose: a missing client takes the same path as a failed request
    // and leaves the shown status in place.
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    // The repository lives in the coroutine's frame, so it stays valid for the request until the
    // wait below is over.
    AdminRepository repository(*http);
    auto loading = repository.fetchLuckyHourStatus();
    reply = co_await std::move(loading);
  } catch (...) {
    reply.reset();
  }
  // The card may have been destroyed during the wait. From here on its members are reached through
  // self, not through this.
  if (!self) co_return;
  // Must come before startCountdown: if the reported end has already passed, tick may ask for
  // another load at once, and that load would be dropped while the flag is still set.
  self->m_luckyLoading = false;
  if (!reply) {
    // The card goes on showing the last known status.
    self->render();
    co_return;
  }
  const Json* data = json::find(*reply, "data");
  // A reply that arrives without a data object clears the status, unlike a failed request, which
  // keeps the old one.
  self->m_luckyHour = data && data->is_object() ? std::optional<Json>(*data) : std::nullopt;
  // The governorates are replaced as a whole, and only when the reply has an array for them. A
  // reply without one keeps the earlier choice for the schedule sheet, while an empty array
  // empties it.
  if (const Json* list = json::find(*reply, "governorates"); list && list->is_array()) {
    std::vector<GovernorateItem> governorates;
    for (const Json& entry : *list) {
      if (!entry.is_object()) continue;
      try {
        governorates.push_back(GovernorateItem::fromJson(entry));
      } catch (...) {
        // A governorate the reader refuses is left out of the choice.
      }
    }
    self->m_governorates = std::move(governorates);
  }
  // Drawn before the countdown starts, because buildRunning creates the label that the first tick
  // writes into.
  self->render();
  self->startCountdown();
}

// Brings the clocks in line with the status just stored. Both are stopped first, so a reload
// planned for an earlier status cannot fire on top of the new one. Then either the countdown is
// cleared, when there is no active hour or no end, or the end is stored and the ticking begins.
void AdminLuckyHourCard::startCountdown() {
  if (m_countdownTimer) m_countdownTimer->stop();
  if (m_endedReload) m_endedReload->stop();
  const LuckyHourStatus status = luckyHourStatusOf(m_luckyHour);
  // Clearing the end makes tick a no-op, and the text is emptied before render because
  // buildRunning would otherwise show the old remaining time again.
  if (!status.active || !status.endsAt) {
    m_end.reset();
    m_endedRepeats = 0;
    m_countdownText.clear();
    render();
    return;
  }
  const std::optional<QDateTime> end = luckyHourEnd(*status.endsAt);
  // An end that cannot be read leaves the countdown stopped and its text as it was.
  if (!end) return;
  m_end = end;
  // A status whose end still lies ahead ends the run of repeated endings.
  if (*end >= m_deps.time->now()) m_endedRepeats = 0;
  // The ticking timer is created once and used again for later hours; start below sets it going
  // after the stop above.
  if (!m_countdownTimer) {
    QPointer<AdminLuckyHourCard> self(this);
    m_countdownTimer = m_deps.time->createTimer(true, [self] {
      if (self) self->tick();
    });
  }
  m_countdownTimer->start(kTick);
  // Shows the remaining time straight away instead of one tick later. It has to follow the start,
  // because tick stops the timer itself when the end has already passed.
  tick();
}

// Recomputes the remaining time from the clock instead of counting down a number, so late or
// missed ticks cause no drift. The text is also kept in m_countdownText, from which a rebuilt card
// takes it.
void AdminLuckyHourCard::tick() {
  if (!m_end) return;
  const std::chrono::milliseconds remaining(m_deps.time->now().msecsTo(*m_end));
  m_countdownText = luckyHourCountdownText(remaining);
  if (m_countdownLabel) m_countdownLabel->setText(m_countdownText);
  // Exactly at the end the difference is 0 and the clock runs on; only a later tick ends it. With
  // an end of 12:00:00 and a clock at 12:00:01 the difference is -1000 ms, so the timer stops and
  // a new status is asked for.
  if (remaining.count() >= 0) return;
  m_countdownTimer->stop();
  // While the service keeps reporting an hour whose end has passed, each next load waits longer.
  const std::chrono::milliseconds delay = luckyHourEndedReloadDelay(m_endedRepeats);
  // Counts endings in a row. The first passes 0 to the delay function and leaves 1; if the reload
  // still reports the same past end, startCountdown keeps the 1 and the next delay is computed
  // from it. A reply with an end still ahead sets the count back to 0.
  ++m_endedRepeats;
  if (delay.count() == 0) {
    runDetached(loadStatus());
    return;
  }
  // The reload timer is made anew for each wait and kept in a member, so that startCountdown or
  // the destructor can cancel it.
  QPointer<AdminLuckyHourCard> self(this);
  m_endedReload = m_deps.time->createTimer(false, [self] {
    if (self) runDetached(self->loadStatus());
  });
  m_endedReload->start(delay);
}

// ---- The card ----------------------------------------------------------------------------------

void AdminLuckyHourCard::render() {
  // The old widgets go first and all are built again, so anything that must survive a redraw, such
  // as the chosen minutes, the notify choice or the countdown text, has to live in a field of the
  // card.
  clearDashboardColumn(m_layout);
  const LuckyHourStatus status = luckyHourStatusOf(m_luckyHour);
  const bool running = status.running;
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("adminLuckyHourFrame"));
  frame->setProperty("running", running);
  if (running) {
    setLook(frame, KivoLook{.role = KivoRole::tintedBox, .tint = luckyGreen().at(0.08), .side = luckyGreen().at(0.55),
                            .shape = KivoShape{.radius = 20}});
  } else {
    setLook(frame, KivoLook{.role = KivoRole::card, .side = luckySlate().at(0.25), .shape = KivoShape{.radius = 20}});
  }
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  column->addWidget(buildHeader(frame, running));
  // The label belonged to the frame just cleared. It stays null unless buildRunning makes a new
  // one, and tick then updates only the text field.
  m_countdownLabel = nullptr;
  // The header and the frame follow status.running alone, but the running controls also need an
  // active entry. If that is absent the quick controls appear under a header that says active.
  if (running && status.active) {
    column->addWidget(buildRunning(frame, status));
  } else {
    column->addWidget(buildQuickControls(frame));
  }
  if (!status.upcoming.empty()) column->addWidget(buildUpcoming(frame, status));
  m_content = frame;
  m_layout->addWidget(frame);
  frame->show();
  // Sent at the end of each redraw, when the new frame is already in the layout, so a listener
  // finds the finished widgets.
  emit rendered();
}

// Reads nothing but the flag it is given: the same title, line and pill appear in both states,
// with other colours and texts, and the white dot is added for a running hour.
QWidget* AdminLuckyHourCard::buildHeader(QWidget* parent, bool running) {
  auto* header = new QWidget(parent);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(new KivoIconLabel(QStringLiteral("bolt"), 26, running ? luckyGreen() : luckyAmber(), header), 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(luckyLabel(text("Lucky Hour (Free Delivery)", "ساعة الحظ (توصيل مجاني)"), header, KivoRole::strongText, 800, 16,
                               "adminLuckyHourTitle"));
  QLabel* line = nullptr;
  if (running) {
    line = new QLabel(text("Free delivery active right now ⚡", "التوصيل مجاني لجميع الطلبات الآن ⚡"), header);
    setLook(line, KivoLook{.role = KivoRole::tintedText, .tint = luckyGreen(), .shape = KivoShape{.weight = 700, .pixelSize = 12}});
  } else {
    line = new QLabel(text("Instant or scheduled free delivery", "تفعيل فوري أو جدولة لساعة التوصيل المجاني"), header);
    setRole(line, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  }
  line->setObjectName(QStringLiteral("adminLuckyHourLine"));
  line->setWordWrap(true);
  titles->addWidget(line);
  row->addLayout(titles, 1);
  auto* pill = new QFrame(header);
  pill->setObjectName(QStringLiteral("adminLuckyHourPill"));
  const KivoColor tone = running ? luckyGreen() : luckySlate();
  setLook(pill, KivoLook{.role = KivoRole::tintedBox, .tint = running ? tone : tone.at(0.14), .shape = KivoShape{.radius = 999}});
  auto* pillRow = new QHBoxLayout(pill);
  pillRow->setContentsMargins(10, 4, 10, 4);
  pillRow->setSpacing(6);
  if (running) {
    auto* dot = new QFrame(pill);
    dot->setFixedSize(8, 8);
    setLook(dot, KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::fixed(QColor(Qt::white)), .shape = KivoShape{.radius = 4}});
    pillRow->addWidget(dot);
  }
  auto* pillText = new QLabel(running ? text("Active", "نشطة الآن") : text("Inactive", "غير نشطة"), pill);
  pillText->setObjectName(QStringLiteral("adminLuckyHourStatus"));
  if (running) {
    setLook(pillText, KivoLook{.role = KivoRole::fixedText, .tint = KivoColor::fixed(QColor(Qt::white)),
                               .shape = KivoShape{.weight = 800, .pixelSize = 12}});
  } else {
    setLook(pillText, KivoLook{.role = KivoRole::tintedText, .tint = tone, .shape = KivoShape{.weight = 800, .pixelSize = 12}});
  }
  pillRow->addWidget(pillText);
  row->addWidget(pill, 0, Qt::AlignTop);
  return header;
}

// Builds the controls for when no hour runs. The chips and the check box write their choice into
// m_quickMinutes and m_quickNotify and redraw the card; quickStart reads the same fields, so what
// is highlighted is what gets sent.
QWidget* AdminLuckyHourCard::buildQuickControls(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("adminLuckyHourQuick"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(luckyLabel(text("Quick duration:", "مدة التشغيل الفوري:"), box, KivoRole::bodyText, 700, 13));
  auto* chips = new QHBoxLayout;
  chips->setSpacing(8);
  QPointer<AdminLuckyHourCard> self(this);
  const struct {
    int minutes;
    const char* english;
    const char* arabic;
  } durations[] = {{30, "30 min", "30 دقيقة"}, {60, "60 min", "60 دقيقة"}, {120, "120 min", "ساعتان"}};
  for (const auto& duration : durations) {
    auto* chip = new QPushButton(text(duration.english, duration.arabic), box);
    chip->setObjectName(QStringLiteral("adminLuckyQuick_") + QString::number(duration.minutes));
    chip->setAutoDefault(false);
    const bool selected = duration.minutes == m_quickMinutes;
    chip->setProperty("selected", selected);
    if (selected) {
      setLook(chip, KivoLook{.role = KivoRole::filledButton, .tint = luckyAmber(), .ink = KivoColor::fixed(QColor(Qt::white))});
    } else {
      setRole(chip, KivoRole::outlinedButton);
    }
    // Copied out of the loop because the durations array is local to this method and gone by the
    // time the chip is clicked.
    const int minutes = duration.minutes;
    connect(chip, &QPushButton::clicked, this, [self, minutes] {
      // Pressing the chosen chip again changes nothing and so skips the redraw.
      if (!self || self->m_quickMinutes == minutes) return;
      self->m_quickMinutes = minutes;
      self->render();
    });
    chips->addWidget(chip, 1);
  }
  column->addLayout(chips);

  auto* notifyRow = new QFrame(box);
  notifyRow->setObjectName(QStringLiteral("adminLuckyNotifyRow"));
  setRole(notifyRow, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
  auto* notifyLayout = new QHBoxLayout(notifyRow);
  notifyLayout->setContentsMargins(12, 10, 12, 10);
  notifyLayout->setSpacing(10);
  notifyLayout->addWidget(new KivoIconLabel(m_quickNotify ? QStringLiteral("notifications_active") : QStringLiteral("notifications_off"),
                                            22, m_quickNotify ? luckyAmber() : luckySlate(), notifyRow),
                          0, Qt::AlignTop);
  auto* notifyTexts = new QVBoxLayout;
  notifyTexts->setSpacing(2);
  auto* notify = new QCheckBox(text("Send Push Notification", "إرسال إشعار فوري للعملاء"), notifyRow);
  notify->setObjectName(QStringLiteral("adminLuckyQuickNotify"));
  // The state is set before the signal is connected. The other way round, a stored true would emit
  // toggled during the build, which would render again and build another box that does the same,
  // without end.
  notify->setChecked(m_quickNotify);
  setRole(notify, KivoRole::switchToggle);
  notifyTexts->addWidget(notify);
  notifyTexts->addWidget(luckyLabel(m_quickNotify ? text("Push notification will be sent to all customers via Firebase",
                                                          "سيصل إشعار فوري لجميع هواتف العملاء عبر Firebase")
                                                  : text("No notification will be sent (silent free delivery)",
                                                         "لن يتم إرسال أي إشعار (سيكون التوصيل مجاني بدون إزعاج العملاء)"),
                                    notifyRow, KivoRole::mutedText, 400, 12, "adminLuckyNotifyLine"));
  notifyLayout->addLayout(notifyTexts, 1);
  connect(notify, &QCheckBox::toggled, this, [self](bool on) {
    if (!self) return;
    self->m_quickNotify = on;
    self->render();
  });
  column->addWidget(notifyRow);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  // The busy flag alone is not enough, since the end of one command clears it for all. If a cancel
  // of entry 7 finishes while a quick start is still being sent, the flag is false but the key
  // "quick" still keeps this button disabled.
  const bool startBusy = m_luckyBusy || commandRunning(QStringLiteral("quick"));
  // The wording depends on the own key only: another command disables the button but leaves its
  // usual label.
  auto* start = new QPushButton(commandRunning(QStringLiteral("quick")) ? text("Activating...", "جارٍ التفعيل...")
                                                                         : text("Start Lucky Hour", "بدء ساعة الحظ الآن"),
                                box);
  start->setObjectName(QStringLiteral("adminLuckyStart"));
  start->setAutoDefault(false);
  // Its label in the ink that reads on the green (white would not).
  setRole(start, KivoRole::filledButton, luckyGreen());
  start->setIcon(iconFor(QStringLiteral("flash_on"), 18, KivoColor::fixed(QColor(0x1D, 0x1D, 0x1B))));
  start->setEnabled(!startBusy);
  connect(start, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->quickStart());
  });
  auto* schedule = new QPushButton(text("Schedule", "جدولة"), box);
  schedule->setObjectName(QStringLiteral("adminLuckySchedule"));
  schedule->setAutoDefault(false);
  setRole(schedule, KivoRole::outlinedButton);
  schedule->setIcon(iconFor(QStringLiteral("calendar_month"), 18, KivoColor::primaryText()));
  schedule->setEnabled(!m_luckyBusy && !commandRunning(QStringLiteral("schedule")));
  connect(schedule, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->showScheduleSheet());
  });
  buttons->addWidget(start, 3);
  buttons->addWidget(schedule, 2);
  column->addLayout(buttons);
  return box;
}

// Builds the view of the active hour: remaining time, order count, push reminder and stop. It also
// hands the new countdown label to m_countdownLabel, through which tick reaches it between
// redraws.
QWidget* AdminLuckyHourCard::buildRunning(QWidget* parent, const LuckyHourStatus& status) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("adminLuckyHourRunning"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* figures = new QFrame(box);
  setLook(figures, KivoLook{.role = KivoRole::outlinedBox, .side = luckyGreen().at(0.35), .shape = KivoShape{.radius = 14}});
  auto* row = new QHBoxLayout(figures);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(14);
  auto* remaining = new QVBoxLayout;
  remaining->setSpacing(4);
  remaining->addWidget(luckyLabel(text("Time remaining", "الوقت المتبقي"), figures, KivoRole::mutedText, 700, 12));
  // A redraw in the middle of an hour takes over the last computed text; the placeholder appears
  // only while no tick has run for this hour yet.
  auto* countdown = new QLabel(m_countdownText.isEmpty() ? QStringLiteral("جارٍ الحساب...") : m_countdownText, figures);
  countdown->setObjectName(QStringLiteral("adminLuckyCountdown"));
  // Keeps the digits of the time in left-to-right order on the Arabic page too.
  countdown->setLayoutDirection(Qt::LeftToRight);
  QFont mono(QStringLiteral("monospace"));
  mono.setStyleHint(QFont::Monospace);
  countdown->setFont(mono);
  setLook(countdown, KivoLook{.role = KivoRole::tintedText, .tint = luckyGreen(), .shape = KivoShape{.weight = 900, .pixelSize = 26}});
  remaining->addWidget(countdown);
  m_countdownLabel = countdown;
  row->addLayout(remaining, 1);
  auto* rule = new QFrame(figures);
  rule->setFixedWidth(1);
  setRole(rule, KivoRole::divider);
  row->addWidget(rule);
  auto* orders = new QVBoxLayout;
  orders->setSpacing(4);
  orders->addWidget(luckyLabel(text("Orders", "الطلبات المنفذة"), figures, KivoRole::mutedText, 700, 12));
  orders->addWidget(luckyLabel(QString::number(status.ordersCount) + QLatin1Char(' ') + text("orders", "طلب"), figures,
                               KivoRole::strongText, 900, 20, "adminLuckyOrders"));
  row->addLayout(orders, 1);
  column->addWidget(figures);

  QPointer<AdminLuckyHourCard> self(this);
  // Copied, because the status passed in belongs to the render call and the click handlers run
  // later. Without an id they send nothing.
  const std::optional<std::int64_t> id = status.activeId;
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  auto* push = new QPushButton(text("Push reminder", "تذكير بالـ Push"), box);
  push->setObjectName(QStringLiteral("adminLuckyPush"));
  push->setAutoDefault(false);
  setLook(push, KivoLook{.role = KivoRole::outlinedButton, .ink = luckyBlue(), .side = luckyBlue().at(0.6)});
  push->setIcon(iconFor(QStringLiteral("notifications"), 18, luckyBlue()));
  // The key carries the id, as in "push:12", so a reminder still being sent for that hour keeps
  // the button disabled even after another command has cleared the busy flag.
  push->setEnabled(!m_luckyBusy && !(id && commandRunning(QStringLiteral("push:") + QString::number(*id))));
  connect(push, &QPushButton::clicked, this, [self, id] {
    if (self && id) runDetached(self->sendPushReminder(*id));
  });
  auto* stop = new QPushButton(text("Stop now", "إيقاف الآن"), box);
  stop->setObjectName(QStringLiteral("adminLuckyStop"));
  stop->setAutoDefault(false);
  setLook(stop, KivoLook{.role = KivoRole::filledButton, .tint = luckyRed(), .ink = KivoColor::fixed(QColor(Qt::white))});
  stop->setIcon(iconFor(QStringLiteral("stop_circle"), 18, KivoColor::fixed(QColor(Qt::white))));
  stop->setEnabled(!m_luckyBusy && !(id && commandRunning(QStringLiteral("stop:") + QString::number(*id))));
  connect(stop, &QPushButton::clicked, this, [self, id] {
    if (self && id) runDetached(self->stopLuckyHour(*id));
  });
  buttons->addWidget(push, 1);
  buttons->addWidget(stop, 1);
  column->addLayout(buttons);
  return box;
}

// Lists the scheduled hours below either view. Cancelling an entry goes through stopLuckyHour, the
// same command, question and "stop:" key as stopping the running hour.
QWidget* AdminLuckyHourCard::buildUpcoming(QWidget* parent, const LuckyHourStatus& status) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("adminLuckyUpcoming"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* divider = new QFrame(box);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);
  // The number in the title counts all scheduled hours, while the rows below end at
  // kUpcomingShown, so it can be higher than the number of rows.
  column->addWidget(luckyLabel(text("Upcoming scheduled (", "الساعات المجدولة القادمة (") + QString::number(status.upcoming.size()) +
                                   QStringLiteral("):"),
                               box, KivoRole::bodyText, 700, 13, "adminLuckyUpcomingTitle"));
  QPointer<AdminLuckyHourCard> self(this);
  for (std::size_t i = 0; i < std::min(status.upcoming.size(), kUpcomingShown); ++i) {
    const Json& entry = status.upcoming[i];
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new KivoIconLabel(QStringLiteral("alarm"), 18, luckyAmber(), box));
    const Json* title = json::find(entry, "title");
    // An entry without a title still gets a row, which then shows only the start in brackets.
    const QString shown = (title ? json::toText(*title) : QString()) + QStringLiteral(" (") + luckyHourStartShown(entry) +
                          QLatin1Char(')');
    auto* label = new QLabel(box);
    label->setObjectName(QStringLiteral("adminLuckyUpcomingEntry"));
    label->setText(label->fontMetrics().elidedText(shown, Qt::ElideRight, 520));
    // The label may be cut to 520 px, so the full text stays readable in the tooltip.
    label->setToolTip(shown);
    // An Arabic title in the English page starts where the others do.
    label->setAlignment(readingStart(this));
    setRole(label, KivoRole::bodyText, std::nullopt, KivoShape{.pixelSize = 13});
    row->addWidget(label, 1);
    // Taken by value here, as the entry is a reference into a status that does not outlive the
    // redraw.
    const std::optional<std::int64_t> id = fleetEntryId(entry);
    auto* cancel = new QPushButton(text("Cancel", "إلغاء"), box);
    cancel->setObjectName(QStringLiteral("adminLuckyUpcomingCancel"));
    cancel->setAutoDefault(false);
    setLook(cancel, KivoLook{.role = KivoRole::textButton, .ink = luckyRed(), .shape = KivoShape{.pixelSize = 12}});
    // These stay enabled beside another command; only their own cancel keeps them busy.
    cancel->setEnabled(!(id && commandRunning(QStringLiteral("stop:") + QString::number(*id))));
    connect(cancel, &QPushButton::clicked, this, [self, id] {
      if (self && id) runDetached(self->stopLuckyHour(*id));
    });
    row->addWidget(cancel);
    column->addLayout(row);
  }
  return box;
}

// ---- Commands ----------------------------------------------------------------------------------

void AdminLuckyHourCard::success(const QString& message) {
  showKivoSnackBar(this, message, std::nullopt, {}, kLuckySnack, KivoSnackBarTone::success, *m_deps.time);
}

// Runs one request under a key. It returns true only if the request finished and the card still
// exists; false covers a key already in use, a failure, whose snack bar is shown here, and a
// destroyed card. Callers need only handle success.
QCoro::Task<bool> AdminLuckyHourCard::runCommand(QString key, std::function<QCoro::Task<void>()> send, QString failurePrefix) {
  QPointer<AdminLuckyHourCard> self(this);
  // The same command is refused while its first run is open, but different keys may run side by
  // side. Nothing is shown for the refusal.
  if (m_running.contains(key)) co_return false;
  m_running.insert(key);
  m_luckyBusy = true;
  // Redrawn before sending, so the buttons are disabled while the request is on its way.
  render();
  bool done = false;
  std::exception_ptr failure;
  try {
    // The function object holds the captured values that the sending coroutine reads while it
    // runs. It was taken by value and so lives in this frame until the wait is over; a reference
    // to a caller's temporary could dangle.
    auto sending = send();
    co_await std::move(sending);
    done = true;
  } catch (...) {
    // The error is only kept here and shown further down, after the check that the card still
    // exists.
    failure = std::current_exception();
  }
  if (!self) co_return false;
  self->m_running.remove(key);
  // Each command clears the flag when it ends, also while another still runs.
  self->m_luckyBusy = false;
  if (failure) {
    showKivoSnackBar(self, failurePrefix + thrownErrorText(failure), std::nullopt, {}, kLuckySnack, KivoSnackBarTone::error,
                     *self->m_deps.time);
  }
  self->render();
  co_return done;
}

// Starts an hour immediately with the chosen length and notify setting. Unlike a cancel of a
// scheduled hour, it is refused while the busy flag is set, not just while its own key is in use.
QCoro::Task<void> AdminLuckyHourCard::quickStart() {
  QPointer<AdminLuckyHourCard> self(this);
  if (m_luckyBusy) co_return;
  KivoHttpClient* http = m_deps.http;
  // The choices are copied at the click, so switching a chip during the request does not change
  // what is sent. The lambda holds the client pointer and these values but not the card, so it can
  // finish without it.
  const int minutes = m_quickMinutes;
  const bool notify = m_quickNotify;
  const std::function<QCoro::Task<void>()> send = [http, minutes, notify]() -> QCoro::Task<void> {
    // Thrown inside the sending task, so runCommand catches it and shows it behind the prefix like
    // a refused request.
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto starting = repository.quickStartLuckyHour(minutes, notify);
    co_await std::move(starting);
  };
  auto running = runCommand(QStringLiteral("quick"), send, text("Failed to start Lucky Hour: ", "تعذر بدء ساعة الحظ: "));
  const bool done = co_await std::move(running);
  if (!done || !self) co_return;
  self->success(self->text("Lucky Hour started successfully! Delivery is now free for customers.",
                           "⚡ تم إطلاق ساعة الحظ بنجاح! التوصيل الآن مجاني للعملاء."));
  // The new hour's id, end and order count come from the service; the reload brings them in and
  // starts the countdown.
  runDetached(self->loadStatus());
}

// Asks for the times first and sends only after the sheet is saved. The busy flag is not set while
// the sheet is open, because runCommand begins after it.
QCoro::Task<void> AdminLuckyHourCard::showScheduleSheet() {
  QPointer<AdminLuckyHourCard> self(this);
  auto asking = promptSchedule(this, m_deps.time->now(), m_governorates);
  const std::optional<LuckyHourSchedule> schedule = co_await std::move(asking);
  // Closing the sheet without saving gives no schedule and ends here silently.
  if (!schedule || !self) co_return;
  KivoHttpClient* http = self->m_deps.http;
  const LuckyHourSchedule chosen = *schedule;
  const std::function<QCoro::Task<void>()> send = [http, chosen]() -> QCoro::Task<void> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto scheduling = repository.scheduleLuckyHour(chosen.start, chosen.end, chosen.governorateId, chosen.notify);
    co_await std::move(scheduling);
  };
  auto running = self->runCommand(QStringLiteral("schedule"), send, self->text("Failed to schedule: ", "تعذر الجدولة: "));
  const bool done = co_await std::move(running);
  if (!done || !self) co_return;
  self->success(self->text("Lucky Hour scheduled successfully.", "📅 تم حفظ جدولة ساعة الحظ بنجاح."));
  runDetached(self->loadStatus());
}

// Serves both the running hour and the cancel of a scheduled one. The question comes first, and
// after the answer the key is registered by runCommand.
QCoro::Task<void> AdminLuckyHourCard::stopLuckyHour(std::int64_t id) {
  QPointer<AdminLuckyHourCard> self(this);
  const QString key = QStringLiteral("stop:") + QString::number(id);
  // Spares the administrator the question when this very hour is already being stopped. The key is
  // not held while the question is open, so runCommand checks it once more afterwards.
  if (m_running.contains(key)) co_return;
  auto asking = kivoConfirm(this, text("Stop Lucky Hour", "إيقاف ساعة الحظ"),
                            text("Are you sure you want to stop Lucky Hour now? Normal delivery fees will apply.",
                                 "هل أنت متأكد من رغبتك في إيقاف ساعة الحظ الآن؟ ستعود مصاريف التوصيل الطبيعية."),
                            text("Stop now", "إيقاف الآن"), text("Cancel", "إلغاء"), true);
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !self) co_return;
  KivoHttpClient* http = self->m_deps.http;
  const std::function<QCoro::Task<void>()> send = [http, id]() -> QCoro::Task<void> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto stopping = repository.stopLuckyHour(id);
    co_await std::move(stopping);
  };
  auto running = self->runCommand(key, send, self->text("Failed to stop: ", "تعذر إيقاف ساعة الحظ: "));
  const bool done = co_await std::move(running);
  if (!done || !self) co_return;
  showPlainSnackBar(self, self->text("Lucky Hour stopped.", "تم إيقاف ساعة الحظ بنجاح."), kLuckySnack, *self->m_deps.time);
  runDetached(self->loadStatus());
}

// Sends without asking first and does not reload the status afterwards. The id is part of the key,
// so a second press for the same hour is dropped until the first has ended.
QCoro::Task<void> AdminLuckyHourCard::sendPushReminder(std::int64_t id) {
  QPointer<AdminLuckyHourCard> self(this);
  KivoHttpClient* http = m_deps.http;
  const std::function<QCoro::Task<void>()> send = [http, id]() -> QCoro::Task<void> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto notifying = repository.sendLuckyHourPush(id);
    co_await std::move(notifying);
  };
  auto running = runCommand(QStringLiteral("push:") + QString::number(id), send, text("Failed to send push: ", "تعذر إرسال الإشعار: "));
  const bool done = co_await std::move(running);
  if (done && self) self->success(self->text("Notification sent successfully.", "تم إرسال الإشعار للعملاء بنجاح."));
}

// ---- Schedule sheet ----------------------------------------------------------------------------

QCoro::Task<std::optional<LuckyHourSchedule>> AdminLuckyHourCard::promptSchedule(QWidget* context, QDateTime now,
                                                                                 std::vector<GovernorateItem> governorates) {
  // Everything the sheet needs comes in as parameters and the chosen values go out as the result,
  // so no field of the card is read or written. Without a context there is nothing to present on,
  // which counts as cancelled.
  if (!context) co_return std::nullopt;
  // The defaults keep the seconds and milliseconds of the moment the sheet opened.
  auto values = std::make_shared<LuckyHourSchedule>();
  // The first proposal is one hour long and starts in an hour: opened at 14:10:25, it runs from
  // 15:10:25 to 16:10:25. The object is shared because the picker handlers, the save handler and
  // this coroutine all work on the same values.
  values->start = now.addSecs(3600);
  values->end = values->start.addSecs(3600);
  values->notify = true;
  const QDate today = now.date();
  // Both pickers end at this day, 60 days after the one on which the sheet was opened.
  const QDate last = today.addDays(60);

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("adminLuckyScheduleSheet"));
  // The content has no parent yet and so inherits neither direction nor locale; both are copied
  // from the widget that opened the sheet.
  content->setLayoutDirection(context->layoutDirection());
  content->setLocale(context->locale());
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 8, 20, 20);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new KivoIconLabel(QStringLiteral("schedule"), 22, luckyAmber(), content));
  header->addWidget(luckyLabel(luckyText(context, "Schedule Lucky Hour", "جدولة ساعة الحظ مسبقاً"), content, KivoRole::strongText, 800, 17), 1);
  auto* close = new QToolButton(content);
  close->setObjectName(QStringLiteral("adminLuckyScheduleClose"));
  close->setIcon(iconFor(QStringLiteral("close"), 20, KivoColor::mutedText()));
  close->setToolTip(luckyText(context, "Close", "إغلاق"));
  close->setAccessibleName(close->toolTip());
  header->addWidget(close);
  column->addLayout(header);

  QComboBox* governorate = nullptr;
  if (!governorates.empty()) {
    column->addWidget(luckyLabel(luckyText(context, "Governorate", "المحافظة"), content, KivoRole::bodyText, 700, 13));
    governorate = new QComboBox(content);
    governorate->setObjectName(QStringLiteral("adminLuckyScheduleGovernorate"));
    // The entry for all governorates carries an invalid QVariant instead of an id, which the save
    // handler recognises and turns into no governorate.
    governorate->addItem(luckyText(context, "All governorates", "جميع المحافظات"), QVariant());
    for (const GovernorateItem& item : governorates) governorate->addItem(item.nameAr, QVariant(qint64(item.id)));
    column->addWidget(governorate);
  }
  const auto tile = [content, column](const QString& label, const char* name) {
    column->addWidget(luckyLabel(label, content, KivoRole::bodyText, 700, 13));
    auto* button = new QPushButton(content);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    setRole(button, KivoRole::outlinedButton, std::nullopt, KivoShape{.textAlign = Qt::AlignLeft});
    button->setIcon(iconFor(QStringLiteral("event"), 18, KivoColor::primaryText()));
    // The tile shows a date and time such as 2030-01-05 18:00, which keeps its order on the Arabic
    // page this way.
    button->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(button);
    return button;
  };
  QPushButton* startTile = tile(luckyText(context, "Start time", "وقت البدء"), "adminLuckyScheduleStart");
  QPushButton* endTile = tile(luckyText(context, "End time", "وقت الانتهاء"), "adminLuckyScheduleEnd");
  // The single place that copies the values into the tiles, so it has to run after each change to
  // start or end.
  const auto show = [values, startTile, endTile] {
    startTile->setText(luckyMoment(values->start));
    endTile->setText(luckyMoment(values->end));
  };
  show();
  // A picker can still be open when the sheet is gone. The tiles are children of the content, so
  // checking this pointer covers them as well.
  QPointer<QWidget> guard(content);
  QObject::connect(startTile, &QPushButton::clicked, content, [guard, values, today, last, show] {
    runDetached([guard, values, today, last, show]() -> QCoro::Task<void> {
      auto picking = pickDateThenTime(guard, today, last, values->start);
      const std::optional<QDateTime> picked = co_await std::move(picking);
      // A cancelled pick leaves the values and the tiles as they were.
      if (!picked || !guard) co_return;
      values->start = *picked;
      // A start moved behind the end pulls the end along: with an end of 16:10, a new start of
      // 18:00 gives an end of 19:00, while a new start of 15:30 leaves the end alone.
      if (values->end < values->start) values->end = values->start.addSecs(3600);
      show();
    });
  });
  QObject::connect(endTile, &QPushButton::clicked, content, [guard, values, last, show] {
    runDetached([guard, values, last, show]() -> QCoro::Task<void> {
      // The first selectable day is read from the start at the moment of the click, so it follows
      // a start that was changed after the sheet opened.
      auto picking = pickDateThenTime(guard, values->start.date(), last, values->end);
      const std::optional<QDateTime> picked = co_await std::move(picking);
      if (!picked || !guard) co_return;
      values->end = *picked;
      show();
    });
  });
  auto* notify = new QCheckBox(luckyText(context, "Send Push Notification 🔔", "إرسال إشعار تلقائي للعملاء 🔔"), content);
  notify->setObjectName(QStringLiteral("adminLuckyScheduleNotify"));
  notify->setChecked(true);
  setRole(notify, KivoRole::switchToggle);
  column->addWidget(notify);
  column->addWidget(luckyLabel(luckyText(context, "Customers will be notified automatically when the hour starts",
                                         "سيتم إرسال إشعار للعملاء تلقائياً عند حلول موعد البدء"),
                               content, KivoRole::mutedText, 400, 12));
  auto* save = new QPushButton(luckyText(context, "Save schedule", "حفظ الجدولة"), content);
  save->setObjectName(QStringLiteral("adminLuckyScheduleSave"));
  save->setAutoDefault(false);
  setRole(save, KivoRole::filledButton);
  save->setIcon(iconFor(QStringLiteral("check"), 18, KivoColor::onPrimaryFill()));
  save->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  column->addWidget(save);
  // The surrounding sheet does not exist while the handlers are connected, so it is looked up from
  // the content at the click.
  QObject::connect(close, &QToolButton::clicked, content, [content] {
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(content)) sheet->reject();
  });
  // Governorate and notify are read only now, unlike the times, which the pickers write at once.
  // Where the sheet has no governorate box the value is left untouched.
  QObject::connect(save, &QPushButton::clicked, content, [content, values, governorate, notify] {
    if (governorate) {
      const QVariant chosen = governorate->currentData();
      values->governorateId = chosen.isValid() ? std::optional<std::int64_t>(chosen.toLongLong()) : std::nullopt;
    }
    values->notify = notify->isChecked();
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(content)) sheet->accept();
  });
  KivoBottomSheetOptions options;
  options.heightFraction = 0.9;
  options.maxWidth = 560;
  auto presenting = KivoBottomSheet::present(context, content, options);
  // Waits here until the sheet closes. The values are held by this frame too, so they remain
  // readable whatever happens to the widgets.
  const int code = co_await std::move(presenting);
  // Only the save button accepts; any other way of closing discards the picked times.
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *values;
}

}  // namespace kivo::admin
