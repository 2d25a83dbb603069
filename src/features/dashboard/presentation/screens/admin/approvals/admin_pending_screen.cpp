/*
 * Shows two paged lists of applications, sellers and delivery partners, and on a second tab a
 * captains view made by a factory. The window width and the chosen view mode decide whether the
 * lists are cards or tables, and both forms share the same loaders and row actions. A press on
 * approve or reject goes through a question, then a repository request, then the reload of the
 * section that holds the row. The frame is built at the first show and built again when the tab,
 * the view mode or the language changes. A pull to refresh raises a generation number that is part
 * of each section's key, and it ends once two section loads have been reported.
 */
#include "features/dashboard/presentation/screens/admin/approvals/admin_pending_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_refresh_signal.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kivo {

namespace admin {

namespace {

// Takes UTF-8 literals and picks the language from the context widget, so the free helpers below
// need no page object.
QString pendingText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Only the test is trimmed: "  " gives the not-available text, while " a " is returned with its
// spaces.
QString pendingValueOrBlank(const QWidget* context, const QString& value) {
  return value.trimmed().isEmpty() ? notAvailableText(prefersArabic(context)) : value;
}

// A width of 0 means no limit on that side. The result has no parent, so the caller must put it in
// a layout or a cell.
QLabel* pendingPill(const QString& text, const char* name, std::optional<KivoColor> tint, int minWidth, int maxWidth) {
  auto* pill = new ClampedTextLabel(text, 1);
  pill->setObjectName(QString::fromLatin1(name));
  setRole(pill, KivoRole::pill, tint, {.radius = 12, .padding = QMargins(10, 4, 10, 4), .weight = 700});
  pill->setAlignment(Qt::AlignCenter);
  if (minWidth > 0) pill->setMinimumWidth(minWidth);
  // Without the test a maximum of 0 would squeeze the pill to nothing.
  if (maxWidth > 0) pill->setMaximumWidth(maxWidth);
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return pill;
}

// The id text as sent in a small pill.
QWidget* pendingIdChip(const QString& id) {
  auto* chip = new QLabel(id);
  chip->setObjectName(QStringLiteral("pendingIdChip"));
  // By default a QLabel guesses the format, and an id that looks like markup would be drawn as
  // rich text.
  chip->setTextFormat(Qt::PlainText);
  setRole(chip, KivoRole::pill, std::nullopt, {.radius = 12, .padding = QMargins(10, 4, 10, 4), .weight = 700});
  chip->setAlignment(Qt::AlignCenter);
  // The id keeps its left-to-right direction on an Arabic page too.
  chip->setLayoutDirection(Qt::LeftToRight);
  chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return chip;
}

// Passes 0 and 0, so this pill follows its text, unlike the meta pill, which is held between 96
// and 150.
QWidget* pendingStatusChip(const QWidget* context, const QString& status) {
  return pendingPill(pendingValueOrBlank(context, status), "pendingStatusChip", KivoColor::secondary(), 0, 0);
}

QWidget* pendingMetaChip(const QWidget* context, const QString& value) {
  return pendingPill(pendingValueOrBlank(context, value), "pendingMetaChip", std::nullopt, 96, 150);
}

// 210 wide: the bold first value over the small second one, each on one line.
QWidget* pendingMainCell(const QWidget* context, const QString& title, const QString& subtitle) {
  auto* cell = new QWidget;
  cell->setObjectName(QStringLiteral("pendingMainCell"));
  cell->setFixedWidth(210);
  auto* column = new QVBoxLayout(cell);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* first = new ClampedTextLabel(pendingValueOrBlank(context, title), 1);
  first->setObjectName(QStringLiteral("pendingMainTitle"));
  setRole(first, KivoRole::strongText, std::nullopt, {.weight = 700});
  auto* second = new ClampedTextLabel(pendingValueOrBlank(context, subtitle), 1);
  second->setObjectName(QStringLiteral("pendingMainSubtitle"));
  setRole(second, KivoRole::mutedText, std::nullopt, {.pixelSize = 12});
  column->addWidget(first);
  column->addWidget(second);
  return cell;
}

QWidget* pendingTextCell(const QString& value, int width) {
  auto* cell = new AdminTextCell(value, width);
  cell->setObjectName(QStringLiteral("pendingTextCell"));
  return cell;
}

// Disables the row's buttons while `operation` runs: one press, one request.
QCoro::Task<void> pendingWhileBusy(QList<QPointer<QPushButton>> buttons, std::function<QCoro::Task<void>()> operation) {
  // The buttons and the operation are taken by value because this coroutine outlives the click
  // handler that started it. Guarded pointers are needed since the operation may reload the
  // section and so delete the row with its buttons.
  for (const QPointer<QPushButton>& button : buttons) {
    if (button) button->setEnabled(false);
  }
  // The operation can be a coroutine lambda whose captures live inside this std::function. The
  // copy in this frame keeps them alive until the await below ends, so it must not become a
  // reference.
  auto running = operation();
  co_await std::move(running);
  // Reached after a cancelled question and after a reported failure too, so the row can be pressed
  // again. Buttons that went with a reloaded row are null here and are skipped.
  for (const QPointer<QPushButton>& button : buttons) {
    if (button) button->setEnabled(true);
  }
}

// The callbacks of one row. An empty onView makes the press do nothing, but onApprove and onReject
// are called without a test and must be set.
struct PendingActions {
  std::function<void()> onView;
  std::function<QCoro::Task<void>()> onApprove;
  std::function<QCoro::Task<void>()> onReject;
};

// "View", "Approve" and "Reject" in an action bar of at least 280.
QWidget* pendingActionBar(const QWidget* context, const PendingActions& actions) {
  auto* view = new QPushButton(pendingText(context, "View", "عرض"));
  view->setObjectName(QStringLiteral("pendingView"));
  setRole(view, KivoRole::outlinedButton, std::nullopt, {.padding = QMargins(10, 4, 10, 4)});
  view->setIcon(iconFor(QStringLiteral("open_in_new"), 16, KivoColor::primaryText()));
  auto* approve = new QPushButton(pendingText(context, "Approve", "موافقة"));
  approve->setObjectName(QStringLiteral("pendingApprove"));
  setRole(approve, KivoRole::filledButton, std::nullopt, {.padding = QMargins(10, 4, 10, 4)});
  approve->setIcon(iconFor(QStringLiteral("check"), 16, KivoColor::onPrimaryFill()));
  auto* reject = new QPushButton(pendingText(context, "Reject", "رفض"));
  reject->setObjectName(QStringLiteral("pendingReject"));
  setLook(reject, {.role = KivoRole::outlinedButton, .ink = KivoColor::error(), .side = KivoColor::error(),
                   .shape = {.padding = QMargins(10, 4, 10, 4)}});
  reject->setIcon(iconFor(QStringLiteral("close"), 16, KivoColor::error()));
  for (QPushButton* button : {view, approve, reject}) button->setCursor(Qt::PointingHandCursor);

  // All three buttons are listed, so "View" is locked too while a decision is running, and
  // approving cannot overlap with rejecting in the same row.
  const QList<QPointer<QPushButton>> buttons{approve, reject, view};
  QObject::connect(view, &QPushButton::clicked, view, [onView = actions.onView] {
    if (onView) onView();
  });
  // The lambda copies the operation out of `actions`, which is only a reference to the caller's
  // object and may be gone by the time of the click.
  QObject::connect(approve, &QPushButton::clicked, approve, [buttons, operation = actions.onApprove] {
    runDetached(pendingWhileBusy(buttons, operation));
  });
  QObject::connect(reject, &QPushButton::clicked, reject, [buttons, operation = actions.onReject] {
    runDetached(pendingWhileBusy(buttons, operation));
  });
  auto* bar = new AdminActionBar({view, approve, reject}, 280);
  bar->setObjectName(QStringLiteral("pendingActionBar"));
  return bar;
}

// Measures the top-level window, not the widget itself. A null context gives 0, which counts as
// narrow.
int pendingWindowWidth(const QWidget* context) { return context && context->window() ? context->window()->width() : 0; }

// A card body that follows the window: built again when the width crosses 420.
class PendingCardBody : public QWidget {
public:
  // The first wide width: 420 is wide, 419 is narrow.
  static constexpr int kWideFrom = 420;
  PendingCardBody(std::function<void(QWidget* host, bool wide)> build, QWidget* parent)
      : QWidget(parent), m_build(std::move(build)) {
    setObjectName(QStringLiteral("pendingCardBody"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Uses the parent's window because this is only a first estimate. If the card ends up in
    // another window, showEvent measures again and corrects it.
    rebuild(pendingWindowWidth(parent) >= kWideFrom);
  }

protected:
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    // A card can be built before it sits in its final window, so the filter is attached on show
    // and moved when the window has changed. The old window is held by a guarded pointer and may
    // already be null.
    if (m_window != window()) {
      if (m_window) m_window->removeEventFilter(this);
      m_window = window();
      if (m_window) m_window->installEventFilter(this);
    }
    follow();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only observes: the event is passed on, so the window still handles its own resize.
    if (watched == m_window && event->type() == QEvent::Resize) follow();
    return QWidget::eventFilter(watched, event);
  }

private:
  void follow() {
    const bool wide = pendingWindowWidth(this) >= kWideFrom;
    // Rebuilds on a crossing only. From 500 to 430 nothing happens; from 430 to 410 the content is
    // built once in its narrow form.
    if (wide != m_wide) rebuild(wide);
  }
  // Replaces the whole content, so the build function must be callable many times and must not
  // keep state in the widgets it made before.
  void rebuild(bool wide) {
    m_wide = wide;
    if (m_content) {
      // Hidden at once so that old and new content are never seen together, and deleted later
      // because a handler of one of its children may still be running.
      m_content->hide();
      m_content->deleteLater();
    }
    // The host gets its parent before the build runs, since the build function looks up the
    // language, the theme and the window width through it.
    m_content = new QWidget(this);
    m_build(m_content, wide);
    layout()->addWidget(m_content);
    // A child made while its parent is already on screen stays hidden until it is shown.
    m_content->show();
  }
  std::function<void(QWidget*, bool)> m_build;
  QPointer<QWidget> m_content;
  QPointer<QWidget> m_window;
  bool m_wide = false;
};

// What a card shows of one application. `widths` belongs to `fields` by index and is read in the
// wide form only; a missing entry falls back to 160.
struct PendingCardContent {
  QString id;
  QString title;
  QString subtitle;
  QString status;
  QList<std::pair<QString, QString>> fields;  // label, value
  QList<int> widths;
  PendingActions actions;
};

// The card header, the fields and the action bar of one application.
QWidget* pendingCard(QWidget* parent, PendingCardContent content) {
  // The content is captured by value because the body calls this function again whenever the
  // window crosses the limit, long after pendingCard has returned.
  auto* body = new PendingCardBody(
      [content](QWidget* host, bool wide) {
        auto* column = new QVBoxLayout(host);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        auto* nameBlock = new QWidget;
        auto* names = new QVBoxLayout(nameBlock);
        names->setContentsMargins(0, 0, 0, 0);
        names->setSpacing(2);
        auto* title = new ClampedTextLabel(content.title, 1);
        title->setObjectName(QStringLiteral("pendingCardTitle"));
        setRole(title, KivoRole::strongText, std::nullopt, {.weight = 700, .pixelSize = 15});
        // The subtitle gets the not-available text when blank; the title above is shown as it is.
        auto* subtitle = new ClampedTextLabel(pendingValueOrBlank(host, content.subtitle), 1);
        subtitle->setObjectName(QStringLiteral("pendingCardSubtitle"));
        setRole(subtitle, KivoRole::mutedText, std::nullopt, {.pixelSize = 12});
        names->addWidget(title);
        names->addWidget(subtitle);
        QWidget* idChip = pendingIdChip(content.id);
        QWidget* status = pendingStatusChip(host, content.status);
        // Wide puts id, names and status on one row, with the names taking the spare width. Narrow
        // moves the two chips to a row of their own, so the names get the full width below them.
        if (wide) {
          auto* row = new QHBoxLayout;
          row->setSpacing(10);
          row->addWidget(idChip);
          row->addWidget(nameBlock, 1);
          row->addWidget(status);
          column->addLayout(row);
        } else {
          auto* chips = new QHBoxLayout;
          chips->addWidget(idChip);
          chips->addStretch(1);
          chips->addWidget(status);
          column->addLayout(chips);
          column->addWidget(nameBlock);
        }
        auto* fieldsHost = new QWidget;
        auto* flow = new KivoFlowLayout(fieldsHost, 14);
        flow->setContentsMargins(0, 0, 0, 0);
        for (qsizetype i = 0; i < content.fields.size(); ++i) {
          QWidget* field = pendingField(host, content.fields.at(i).first, content.fields.at(i).second);
          if (wide) {
            field->setFixedWidth(content.widths.value(i, 160));
          } else {
            // Close to the full window width, so that the flow layout tends to put one field on a
            // line. A window of 360 gives 280, and one of 180 gives 120, since 100 is under the
            // floor.
            field->setMinimumWidth(std::max(120, pendingWindowWidth(host) - 80));
          }
          flow->addWidget(field);
        }
        column->addWidget(fieldsHost);
        column->addWidget(pendingActionBar(host, content.actions));
      },
      parent);
  auto* card = new AdminItemCard(body, std::nullopt, parent);
  card->setObjectName(QStringLiteral("pendingCard"));
  return card;
}

// Asks, then runs `request` with the number; the reload follows a success, the failure text a
// failure.
QCoro::Task<void> decidePending(QWidget* context, AdminScreenDeps deps, QString title, QString message, QString confirmLabel,
                                std::function<QCoro::Task<void>(AdminRepository&)> request, SectionRefresh reload) {
  // Taken before the first await, because the page can be closed while the question is open or the
  // request is on its way. From here on only the guard may be used, not `context`.
  QPointer<QWidget> guard(context);
  auto asking = confirm(context, std::move(title), std::move(message), std::move(confirmLabel));
  const bool confirmed = co_await std::move(asking);
  // With the page gone nothing is sent, even if the answer was yes.
  if (!confirmed || !guard) co_return;
  std::exception_ptr failure;
  try {
    // The completed set is written back to `deps`, as the failure message at the end uses it too.
    deps = withDefaults(std::move(deps));
    if (!deps.http) throw std::runtime_error("no connection");
    // Lives in the coroutine frame, so the reference that `request` receives stays valid until the
    // sending has ended.
    AdminRepository repository(*deps.http);
    auto sending = request(repository);
    co_await std::move(sending);
  } catch (...) {
    // Kept and handled after the block. This also keeps the reload outside the try, so an error
    // thrown by the reload is not shown as a failed decision.
    failure = std::current_exception();
  }
  if (!failure) {
    // When the page has closed meanwhile, the decision stands on the server and only the reload is
    // dropped.
    if (guard && reload) reload();
    co_return;
  }
  if (guard) showAdminSnack(guard, formatError(guard, failure), deps);
}

}  // namespace

// Gives a section a new key and leaves its other options as they are. An equal key returns at
// once, which matters because syncSections runs at every resize of the window and would otherwise
// restart the lists each time.
template <typename Section>
void renewPendingKey(Section* section, const QString& key) {
  if (section->options().key == key) return;
  auto options = section->options();
  options.key = key;
  section->update(std::move(options));
}

// What buildFrame hands to the captains factory: an embedded view at tab 1, with the captain
// status preset to "pending".
AdminRidesRouteArguments pendingCaptainsArguments() {
  AdminRidesRouteArguments arguments;
  arguments.initialTab = 1;
  arguments.embedded = true;
  arguments.fixedTab = 1;
  arguments.initialCaptainStatus = QStringLiteral("pending");
  return arguments;
}

// A small caption over a value of at most two lines, where a blank value becomes the not-available
// text. The returned widget has no parent; pendingCard sets its width and places it.
QWidget* pendingField(QWidget* context, const QString& label, const QString& value) {
  auto* field = new QWidget;
  field->setObjectName(QStringLiteral("pendingField"));
  auto* column = new QVBoxLayout(field);
  column->setContentsMargins(0, 0, 0, 8);
  column->setSpacing(2);
  auto* caption = new QLabel(label);
  caption->setObjectName(QStringLiteral("pendingFieldLabel"));
  // The colour is resolved through `context`, as the new field has no parent yet from which to
  // learn the theme. The caption is then that colour at 0.7 alpha.
  const QColor text = KivoColor::strongText().resolve(themeFor(context));
  setLook(caption, {.role = KivoRole::fixedText, .tint = KivoColor::fixed(withAlpha(text, 0.7)),
                    .shape = {.weight = 800, .pixelSize = 11}});
  auto* shown = new ClampedTextLabel(pendingValueOrBlank(context, value), 2);
  shown->setObjectName(QStringLiteral("pendingFieldValue"));
  setRole(shown, KivoRole::strongText, std::nullopt, {.weight = 700});
  column->addWidget(caption);
  column->addWidget(shown);
  return field;
}

// Supplies the texts and the request, and leaves the question, the sending and the error handling
// to decidePending. The four decision functions share this shape and differ in the texts and the
// repository call.
QCoro::Task<void> approveSeller(QWidget* context, AdminScreenDeps deps, AdminPendingSellerRow row, SectionRefresh reload) {
  // The number is read up front, so the request keeps only the id and not the whole row.
  const std::int64_t id = row.numericId();
  // Not a coroutine itself: it hands back the repository's task, which decidePending awaits while
  // the repository is still alive.
  const std::function<QCoro::Task<void>(AdminRepository&)> request = [id](AdminRepository& repository) {
    return repository.approveSeller(id);
  };
  auto deciding = decidePending(context, std::move(deps), pendingText(context, "Approve seller", "موافقة على البائع"),
                                pickText(context, QStringLiteral("Approve ") + row.name + QStringLiteral("?"),
                                         QStringLiteral("هل تريد الموافقة على ") + row.name + QStringLiteral("؟")),
                                pendingText(context, "Approve", "موافقة"), request, std::move(reload));
  co_await std::move(deciding);
}

// The counterpart of approveSeller: the same path through decidePending, with the reject texts and
// the reject request.
QCoro::Task<void> rejectSeller(QWidget* context, AdminScreenDeps deps, AdminPendingSellerRow row, SectionRefresh reload) {
  const std::int64_t id = row.numericId();
  const std::function<QCoro::Task<void>(AdminRepository&)> request = [id](AdminRepository& repository) {
    return repository.rejectSeller(id);
  };
  auto deciding = decidePending(context, std::move(deps), pendingText(context, "Reject seller", "رفض البائع"),
                                pickText(context, QStringLiteral("Reject ") + row.name + QStringLiteral("?"),
                                         QStringLiteral("هل تريد رفض ") + row.name + QStringLiteral("؟")),
                                pendingText(context, "Reject", "رفض"), request, std::move(reload));
  co_await std::move(deciding);
}

// Works like approveSeller for a delivery row. The id belongs to the delivery list, so it must go
// to the delivery request and not to the seller one.
QCoro::Task<void> approveDelivery(QWidget* context, AdminScreenDeps deps, AdminPendingDeliveryRow row, SectionRefresh reload) {
  const std::int64_t id = row.numericId();
  const std::function<QCoro::Task<void>(AdminRepository&)> request = [id](AdminRepository& repository) {
    return repository.approveDelivery(id);
  };
  auto deciding = decidePending(context, std::move(deps),
                                pendingText(context, "Approve delivery partner", "موافقة على مندوب التوصيل"),
                                pickText(context, QStringLiteral("Approve ") + row.name + QStringLiteral("?"),
                                         QStringLiteral("هل تريد الموافقة على ") + row.name + QStringLiteral("؟")),
                                pendingText(context, "Approve", "موافقة"), request, std::move(reload));
  co_await std::move(deciding);
}

// Rejects through the same path; a cancelled question leaves the row and the list as they were.
QCoro::Task<void> rejectDelivery(QWidget* context, AdminScreenDeps deps, AdminPendingDeliveryRow row, SectionRefresh reload) {
  const std::int64_t id = row.numericId();
  const std::function<QCoro::Task<void>(AdminRepository&)> request = [id](AdminRepository& repository) {
    return repository.rejectDelivery(id);
  };
  auto deciding = decidePending(context, std::move(deps), pendingText(context, "Reject delivery partner", "رفض مندوب التوصيل"),
                                pickText(context, QStringLiteral("Reject ") + row.name + QStringLiteral("?"),
                                         QStringLiteral("هل تريد رفض ") + row.name + QStringLiteral("؟")),
                                pendingText(context, "Reject", "رفض"), request, std::move(reload));
  co_await std::move(deciding);
}

}  // namespace admin

using namespace admin;

// Creates only the empty root layout. The frame waits for the first showEvent, when the window
// that decides between cards and tables is known.
AdminPendingScreen::AdminPendingScreen(AdminScreenDeps deps, AdminCaptainsViewFactory captainsView, QWidget* parent)
    : QWidget(parent), m_deps(withDefaults(std::move(deps))), m_captainsFactory(std::move(captainsView)) {
  setObjectName(QStringLiteral("adminPendingScreen"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
}

// Completing the signal lets a waiting handleRefresh end. That coroutine may resume while the page
// is going away, so nothing after its wait may touch a member.
AdminPendingScreen::~AdminPendingScreen() {
  // An open pull ends with the page; a completed signal is left alone.
  if (m_refresh && m_refresh->isOpen()) m_refresh->complete();
  m_refresh.reset();
}

QString AdminPendingScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

int AdminPendingScreen::windowWidth() const { return window() ? window()->width() : width(); }

// Below kToggleFrom the page shows cards whatever the mode says. The mode itself is not changed,
// so a chosen table comes back when the window grows again.
bool AdminPendingScreen::showsCards() const {
  return windowWidth() < kToggleFrom || m_viewMode == AdminCollectionViewMode::cards;
}

// Runs at every show, not just the first. The frame is built once, and the two sync calls then
// catch up with resizes that happened while the page was hidden; with nothing changed they do
// nothing.
void AdminPendingScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The page may have moved to another window since the last show, and the filter has to follow,
  // because the layout limits are measured on the window.
  if (m_window != window()) {
    if (m_window) m_window->removeEventFilter(this);
    m_window = window();
    if (m_window) m_window->installEventFilter(this);
  }
  if (!m_frame) buildFrame();
  syncToggle();
  syncSections();
}

bool AdminPendingScreen::eventFilter(QObject* watched, QEvent* event) {
  // The frame is tested because the filter is installed before the frame exists.
  if (watched == m_window && event->type() == QEvent::Resize && m_frame) {
    syncToggle();
    syncSections();
  }
  return QWidget::eventFilter(watched, event);
}

void AdminPendingScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The frame's texts are fixed when it is built, so a switch between Arabic and another language
  // needs a new one. A locale change that keeps the same side is ignored.
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) buildFrame();
}

// Replaces the whole page content according to m_captainTab and m_viewMode. It can be called from
// a tap on the switcher or the toggle inside the old frame, so that frame is taken out at once but
// deleted later.
void AdminPendingScreen::buildFrame() {
  if (m_frame) {
    m_frame->hide();
    m_frame->setParent(nullptr);
    m_frame->deleteLater();
  }
  // The old sections still exist until the deferred deletion runs. If these pointers were kept,
  // syncSections would find both lists present and renew the old ones instead of filling the new
  // frame.
  m_sellers = nullptr;
  m_delivery = nullptr;
  m_captains = nullptr;
  // The callbacks below are stored in child widgets, so each tests this guarded pointer before it
  // uses the page.
  QPointer<AdminPendingScreen> self(this);

  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("adminPendingBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  AdminTopSectionSwitcherOptions tabs;
  tabs.firstLabel = text("Store & Delivery Pending 📦", "طلبات انضمام المتاجر والتوصيل 📦");
  tabs.firstIcon = QStringLiteral("storefront");
  tabs.firstSelected = !m_captainTab;
  tabs.onFirstTap = [self] {
    if (self && self->m_captainTab) self->showCaptainTab(false);
  };
  tabs.secondLabel = text("Captain Applications 🚖", "طلبات انضمام كباتن المشاوير 🚖");
  tabs.secondIcon = QStringLiteral("sports_motorsports");
  tabs.secondSelected = m_captainTab;
  tabs.onSecondTap = [self] {
    if (self && !self->m_captainTab) self->showCaptainTab(true);
  };
  auto* switcher = new AdminTopSectionSwitcher(std::move(tabs), body);
  switcher->setObjectName(QStringLiteral("pendingTabs"));
  column->addWidget(switcher);
  column->addSpacing(12);

  if (m_captainTab) {
    // Without a factory, or when it returns null, an empty widget takes the place so that the tab
    // still has a body.
    QWidget* captains = m_captainsFactory ? m_captainsFactory(pendingCaptainsArguments(), body) : nullptr;
    if (!captains) {
      captains = new QWidget(body);
    }
    captains->setObjectName(QStringLiteral("pendingCaptainsView"));
    m_captains = captains;
    column->addWidget(captains, 1);
  } else {
    auto* toggleRow = new QWidget(body);
    toggleRow->setObjectName(QStringLiteral("pendingToggleRow"));
    auto* toggleLayout = new QVBoxLayout(toggleRow);
    toggleLayout->setContentsMargins(0, 0, 0, 12);
    auto* toggle = new AdminCollectionViewToggle(m_viewMode, [self](AdminCollectionViewMode mode) {
      if (self) self->setViewMode(mode);
    });
    toggle->setObjectName(QStringLiteral("pendingViewToggle"));
    // Aligned to the side where reading starts, so the toggle moves to the right on an Arabic
    // page.
    toggleLayout->addWidget(toggle, 0, readingStart(this));
    m_toggleRow = toggleRow;
    column->addWidget(toggleRow);
    auto* sections = new QWidget(body);
    auto* sectionsLayout = new QVBoxLayout(sections);
    sectionsLayout->setContentsMargins(0, 0, 0, 0);
    sectionsLayout->setSpacing(12);
    m_sectionsLayout = sectionsLayout;
    column->addWidget(sections);
    column->addStretch(1);
  }

  DashboardPage::Options options;
  options.title = text("Pending approvals", "الموافقات المعلقة");
  options.subtitle = text("Review sellers and delivery partners waiting for approval.",
                          "مراجعة البائعين ومندوبي التوصيل بانتظار الموافقة.");
  options.maxWidth = 1160;
  options.body = body;
  // The captains view is given all the spare height and the page does not scroll around it, while
  // the two lists scroll with the page.
  options.scrollable = !m_captainTab;
  // Only the lists' tab offers a refresh, as handleRefresh counts the reports of those two
  // sections.
  if (!m_captainTab) {
    options.onRefresh = [self]() -> QCoro::Task<void> {
      if (!self) co_return;
      auto refreshing = self->handleRefresh();
      co_await std::move(refreshing);
    };
  }
  m_frame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_frame);
  // Remembers the language of these texts for the comparison in changeEvent.
  m_frameArabic = prefersArabic(this);
  m_builtCards = false;
  syncToggle();
  // Fills the new frame at once if the page is visible; if not, the next showEvent does it.
  syncSections();
}

// Hides the toggle where it would have no effect, since showsCards ignores the mode on a narrow
// window.
void AdminPendingScreen::syncToggle() {
  if (m_toggleRow) m_toggleRow->setVisible(windowWidth() >= kToggleFrom);
}

// Form and generation are both part of the key: sellers as cards in generation 3 give
// "pending_sellers_cards_3". The next refresh changes the end to 4, which is what makes the
// section start again.
QString AdminPendingScreen::sectionKey(const char* kind, bool cards) const {
  return QStringLiteral("pending_%1_%2_%3")
      .arg(QString::fromLatin1(kind), cards ? QStringLiteral("cards") : QStringLiteral("table"))
      .arg(m_generation);
}

// Brings the two sections in line with the current form and generation. A hidden page is left
// alone, so nothing is loaded for it until it is shown.
void AdminPendingScreen::syncSections() {
  if (m_captainTab || !m_sectionsLayout || !isVisible()) return;
  const bool cards = showsCards();
  // m_builtCards records which class the two base pointers really hold. The casts below rely on
  // it, so it must change together with the sections.
  if (m_sellers && m_delivery && cards == m_builtCards) {
    // The same form: a new generation is a new identity, so each section starts again at page 1.
    if (cards) {
      renewPendingKey(static_cast<PagedCardsSection<AdminPendingSellerRow>*>(m_sellers.data()), sectionKey("sellers", true));
      renewPendingKey(static_cast<PagedCardsSection<AdminPendingDeliveryRow>*>(m_delivery.data()), sectionKey("delivery", true));
    } else {
      renewPendingKey(static_cast<PagedTableSection<AdminPendingSellerRow>*>(m_sellers.data()), sectionKey("sellers", false));
      renewPendingKey(static_cast<PagedTableSection<AdminPendingDeliveryRow>*>(m_delivery.data()), sectionKey("delivery", false));
    }
    return;
  }
  // Reached when a section is missing or the form has changed. Cards and tables are different
  // classes, so both sections are replaced rather than updated.
  for (QPointer<AdminPagedSectionView>* section : {&m_sellers, &m_delivery}) {
    if (*section) {
      (*section)->hide();
      (*section)->deleteLater();
    }
  }
  m_builtCards = cards;
  m_sellers = makeSellers(cards);
  m_delivery = makeDelivery(cards);
  m_sectionsLayout->addWidget(m_sellers);
  m_sectionsLayout->addWidget(m_delivery);
}

// On the captain tab the mode is only stored, and the next frame of the lists picks it up.
void AdminPendingScreen::setViewMode(AdminCollectionViewMode mode) {
  if (mode == m_viewMode) return;
  m_viewMode = mode;
  // The toggle shows the new choice.
  if (!m_captainTab && m_frame) buildFrame();
}

// The frame is discarded with its sections, so coming back to the lists creates and loads them
// anew. Before the first show only the choice is stored.
void AdminPendingScreen::showCaptainTab(bool captains) {
  if (captains == m_captainTab) return;
  m_captainTab = captains;
  if (m_frame) buildFrame();
}

// Kind and id form the last two path parts: "seller" and "42" open /admin/pending/seller/42.
// Outside a navigator the call does nothing.
void AdminPendingScreen::openApplication(const QString& kind, const QString& id) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
    navigator->push(QStringLiteral("/admin/pending/") + kind + QLatin1Char('/') + id);
  }
}

// Restarts both lists and finishes when the signal completes, which keeps the pull indicator tied
// to the loads rather than to this call.
QCoro::Task<void> AdminPendingScreen::handleRefresh() {
  // A second pull ends the first one's wait, as the reports that follow are counted for the new
  // signal only.
  if (m_refresh && m_refresh->isOpen()) m_refresh->complete();
  auto signal = std::make_shared<AdminRefreshSignal>(m_deps.time ? *m_deps.time : TimeSource::system());
  ++m_generation;
  m_refresh = signal;
  // The signal and the count must be set before the sections are renewed. A report that arrived
  // during syncSections would otherwise find no open signal and be lost.
  m_sectionsToReport = 2;
  syncSections();
  // Waits on the local pointer: handleSectionLoaded clears m_refresh before it completes the
  // signal.
  auto waiting = AdminRefreshSignal::wait(signal);
  co_await std::move(waiting);
}

// Called for every reported page load, also for a first load or a page change. Without an open
// refresh such a report is ignored.
void AdminPendingScreen::handleSectionLoaded() {
  if (!m_refresh || !m_refresh->isOpen()) return;
  // Two reports bring the count from 2 to 1 to 0; the clamp keeps it from going below 0.
  m_sectionsToReport = std::clamp(m_sectionsToReport - 1, 0, 2);
  if (m_sectionsToReport == 0) {
    // Moved out first, so that whoever resumes from complete() finds no refresh in progress and
    // can start a new one.
    const std::shared_ptr<AdminRefreshSignal> done = std::move(m_refresh);
    m_refresh.reset();
    done->complete();
  }
}

// Builds the seller list in one of two forms. The loader, the listener and the row actions are
// made once above the split, so cards and table cannot differ in what they load or do.
AdminPagedSectionView* AdminPendingScreen::makeSellers(bool cards) {
  QPointer<AdminPendingScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  const QString title = text("Pending sellers", "بائعون بانتظار الموافقة");
  const QString subtitle = text("Review sellers and delivery partners waiting for approval.",
                                "مراجعة البائعين ومندوبي التوصيل بانتظار الموافقة.");
  // Holds the http client and not the page, so a running load does not depend on the page object.
  // A missing client throws inside the coroutine and reaches the section as a failed load.
  PageLoader<AdminPendingSellerRow> loader = [http](int page) -> QCoro::Task<PagedResponse<std::vector<AdminPendingSellerRow>>> {
    if (!http) throw std::runtime_error("no connection");
    // A local of the coroutine, so it lives until the page of rows has arrived.
    AdminRepository repository(*http);
    auto loading = repository.fetchPendingSellers(page);
    co_return co_await std::move(loading);
  };
  PageListener<AdminPendingSellerRow> loaded = [self](const auto&) {
    if (self) self->handleSectionLoaded();
  };
  // Turns a row and its section's refresh function into the three callbacks. The row is copied
  // into them, because the reference is valid only during the build.
  auto actionsOf = [self](const AdminPendingSellerRow& row, SectionRefresh refresh) {
    PendingActions actions;
    actions.onView = [self, id = row.id] {
      if (self) self->openApplication(QStringLiteral("seller"), id);
    };
    // The section's own refresh is passed on as the reload, so an approval reloads this list and
    // leaves the other alone.
    actions.onApprove = [self, row, refresh]() -> QCoro::Task<void> {
      if (!self) co_return;
      auto running = approveSeller(self, self->m_deps, row, refresh);
      co_await std::move(running);
    };
    actions.onReject = [self, row, refresh]() -> QCoro::Task<void> {
      if (!self) co_return;
      auto running = rejectSeller(self, self->m_deps, row, refresh);
      co_await std::move(running);
    };
    return actions;
  };
  if (cards) {
    PagedCardsOptions<AdminPendingSellerRow> options;
    options.key = sectionKey("sellers", true);
    options.title = title;
    options.subtitle = subtitle;
    options.loadPage = loader;
    options.onLoaded = loaded;
    // The sections show no refresh button of their own; the page's refresh covers both.
    options.showRefreshButton = false;
    options.wideColumnCount = 3;
    options.itemBuilder = [actionsOf](QWidget* parent, const AdminPendingSellerRow& row, SectionRefresh refresh) {
      // Texts are picked through `parent` here, so the card builder needs the page only inside the
      // action callbacks.
      PendingCardContent content;
      content.id = row.id;
      content.title = row.name;
      content.subtitle = row.storeName;
      content.status = row.status;
      content.fields = {{pendingText(parent, "Email", "البريد الإلكتروني"), row.email},
                        {pendingText(parent, "Category", "الفئة"), row.category},
                        {pendingText(parent, "Store name", "اسم المتجر"), row.storeName},
                        {pendingText(parent, "Applied at", "تاريخ التقديم"), row.appliedAt}};
      // In the order of the fields above: email 220, category 140, store name 220, applied at 160.
      // A new field needs its width at the same position.
      content.widths = {220, 140, 220, 160};
      content.actions = actionsOf(row, refresh);
      return pendingCard(parent, std::move(content));
    };
    auto* section = new PagedCardsSection<AdminPendingSellerRow>(std::move(options), m_deps.time ? *m_deps.time : TimeSource::system());
    section->setObjectName(QStringLiteral("pendingSellersSection"));
    return section;
  }
  PagedTableOptions<AdminPendingSellerRow> options;
  options.key = sectionKey("sellers", false);
  options.title = title;
  options.subtitle = subtitle;
  options.loadPage = loader;
  options.onLoaded = loaded;
  options.showRefreshButton = false;
  // Eight headings for the eight cells of the row builder below, in the same order. A column has
  // to be added or moved in both lists.
  options.columns = {text("Seller ID", "معرف البائع"), text("Name", "الاسم"),
                     text("Email", "البريد الإلكتروني"), text("Category", "الفئة"),
                     text("Store name", "اسم المتجر"), text("Applied at", "تاريخ التقديم"),
                     text("Status", "الحالة"), text("Actions", "إجراءات")};
  options.rowBuilder = [self, actionsOf](const AdminPendingSellerRow& row, SectionRefresh refresh) {
    QList<QWidget*> cells;
    // A table asking for rows after the page has gone gets an empty row, as the cells need the
    // page for their language.
    if (!self) return cells;
    cells << pendingIdChip(row.id) << pendingMainCell(self, row.name, row.storeName) << pendingTextCell(row.email, 200)
          << pendingMetaChip(self, row.category) << pendingTextCell(row.storeName, 180)
          << pendingTextCell(row.appliedAt, 140) << pendingStatusChip(self, row.status)
          << pendingActionBar(self, actionsOf(row, refresh));
    return cells;
  };
  auto* section = new PagedTableSection<AdminPendingSellerRow>(std::move(options), m_deps.time ? *m_deps.time : TimeSource::system());
  // The same object name as in the card form, so a lookup by name finds the section in either
  // form.
  section->setObjectName(QStringLiteral("pendingSellersSection"));
  return section;
}

// The delivery counterpart of makeSellers, with the same structure: shared loader and actions,
// then cards or table. A change to the behaviour of one list usually has to be made in both.
AdminPagedSectionView* AdminPendingScreen::makeDelivery(bool cards) {
  QPointer<AdminPendingScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  const QString title = text("Pending delivery partners", "مندوبون بانتظار الموافقة");
  const QString subtitle = text("Review sellers and delivery partners waiting for approval.",
                                "مراجعة البائعين ومندوبي التوصيل بانتظار الموافقة.");
  PageLoader<AdminPendingDeliveryRow> loader = [http](int page) -> QCoro::Task<PagedResponse<std::vector<AdminPendingDeliveryRow>>> {
    if (!http) throw std::runtime_error("no connection");
    AdminRepository repository(*http);
    auto loading = repository.fetchPendingDelivery(page);
    co_return co_await std::move(loading);
  };
  // Reports to the same counter as the sellers' listener. The counter does not tell the two lists
  // apart, it only counts reports.
  PageListener<AdminPendingDeliveryRow> loaded = [self](const auto&) {
    if (self) self->handleSectionLoaded();
  };
  auto actionsOf = [self](const AdminPendingDeliveryRow& row, SectionRefresh refresh) {
    PendingActions actions;
    // The word "delivery" becomes part of the route, so it has to match the path under which the
    // application page is registered.
    actions.onView = [self, id = row.id] {
      if (self) self->openApplication(QStringLiteral("delivery"), id);
    };
    actions.onApprove = [self, row, refresh]() -> QCoro::Task<void> {
      if (!self) co_return;
      auto running = approveDelivery(self, self->m_deps, row, refresh);
      co_await std::move(running);
    };
    actions.onReject = [self, row, refresh]() -> QCoro::Task<void> {
      if (!self) co_return;
      auto running = rejectDelivery(self, self->m_deps, row, refresh);
      co_await std::move(running);
    };
    return actions;
  };
  if (cards) {
    PagedCardsOptions<AdminPendingDeliveryRow> options;
    options.key = sectionKey("delivery", true);
    options.title = title;
    options.subtitle = subtitle;
    options.loadPage = loader;
    options.onLoaded = loaded;
    options.showRefreshButton = false;
    options.wideColumnCount = 3;
    options.itemBuilder = [actionsOf](QWidget* parent, const AdminPendingDeliveryRow& row, SectionRefresh refresh) {
      PendingCardContent content;
      content.id = row.id;
      content.title = row.name;
      content.subtitle = row.phone;
      content.status = row.status;
      content.fields = {{pendingText(parent, "Phone", "الهاتف"), row.phone},
                        {pendingText(parent, "Region", "المنطقة"), row.region},
                        {pendingText(parent, "Vehicle", "المركبة"), row.vehicle},
                        {pendingText(parent, "Applied at", "تاريخ التقديم"), row.appliedAt}};
      // Widths for phone, region, vehicle and applied at, by position.
      content.widths = {160, 140, 160, 160};
      content.actions = actionsOf(row, refresh);
      return pendingCard(parent, std::move(content));
    };
    auto* section = new PagedCardsSection<AdminPendingDeliveryRow>(std::move(options), m_deps.time ? *m_deps.time : TimeSource::system());
    section->setObjectName(QStringLiteral("pendingDeliverySection"));
    return section;
  }
  PagedTableOptions<AdminPendingDeliveryRow> options;
  options.key = sectionKey("delivery", false);
  options.title = title;
  options.subtitle = subtitle;
  options.loadPage = loader;
  options.onLoaded = loaded;
  options.showRefreshButton = false;
  options.columns = {text("Delivery ID", "معرف المندوب"), text("Name", "الاسم"), text("Phone", "الهاتف"),
                     text("Region", "المنطقة"),          text("Vehicle", "المركبة"), text("Applied at", "تاريخ التقديم"),
                     text("Status", "الحالة"),           text("Actions", "إجراءات")};
  // The phone appears twice, under the name and in its own column, just as the store name does in
  // the seller table. The eight cells follow the eight headings above.
  options.rowBuilder = [self, actionsOf](const AdminPendingDeliveryRow& row, SectionRefresh refresh) {
    QList<QWidget*> cells;
    if (!self) return cells;
    cells << pendingIdChip(row.id) << pendingMainCell(self, row.name, row.phone) << pendingTextCell(row.phone, 140)
          << pendingTextCell(row.region, 120) << pendingMetaChip(self, row.vehicle)
          << pendingTextCell(row.appliedAt, 140) << pendingStatusChip(self, row.status)
          << pendingActionBar(self, actionsOf(row, refresh));
    return cells;
  };
  auto* section = new PagedTableSection<AdminPendingDeliveryRow>(std::move(options), m_deps.time ? *m_deps.time : TimeSource::system());
  section->setObjectName(QStringLiteral("pendingDeliverySection"));
  return section;
}

}  // namespace kivo
