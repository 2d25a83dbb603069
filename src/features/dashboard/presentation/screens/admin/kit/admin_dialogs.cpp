// The administration kit's dialogs: the confirmation, the loading dialog and the block dialog.

#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include "core/platform/date_time_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/date_forms.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace kivo::admin {

namespace {

// The placeholder and the error text of the block dialog spell this number out in both languages,
// so they must change together with it.
constexpr int kBlockReasonLimit = 255;

// A scroll area as tall as its form wants, so the dialog's card fits the form and scrolls only
// when the window is too low for it.
// The form is measured at the card's narrowest, so it never needs the scroll bar at a wider one.
class AdminDialogFormScrollArea : public QScrollArea {
public:
  AdminDialogFormScrollArea(int formWidth, QWidget* parent) : QScrollArea(parent), m_formWidth(formWidth) {}
  // Asks for the form's full height at the fixed width. A form without height-for-width reports
  // -1, and the maximum then falls back to its minimum height: -1 and 300 give 300.
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    return QSize(m_formWidth, std::max(widget()->heightForWidth(m_formWidth), widget()->minimumSizeHint().height()));
  }
  // The low minimum height lets a layout squeeze the area below its hint, which is when the
  // vertical scrolling starts.
  QSize minimumSizeHint() const override { return QSize(QScrollArea::minimumSizeHint().width(), 120); }

private:
  int m_formWidth;
};

// What the block dialog holds while it is open.
struct AdminBlockDraft {
  bool permanent = false;
  std::optional<QDateTime> until;
  QString reason;
};

}  // namespace

// Wraps `form` in the scroll area and adds it to the dialog's body. The scroll area takes
// ownership of the form. The form follows the area's width and there is no horizontal bar, so its
// contents must wrap or shrink to fit. It should have its layout before it comes here.
QScrollArea* adminDialogFormScroll(KivoDialog* dialog, QWidget* form, int formWidth) {
  auto* scroll = new AdminDialogFormScrollArea(formWidth, dialog);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(form);
  dialog->body()->addWidget(scroll);
  return scroll;
}

// The strings are taken by value so that they live in the coroutine's frame and do not depend on
// the caller's temporaries.
QCoro::Task<bool> confirm(QWidget* context, QString title, QString message, QString confirmLabel) {
  auto asking = kivoConfirm(context, std::move(title), std::move(message), std::move(confirmLabel));
  const bool confirmed = co_await std::move(asking);
  co_return confirmed;
}

// ---- Loading dialog ----------------------------------------------------------------------------

AdminLoadingDialog::AdminLoadingDialog(QWidget* context) {
  // Without a context no dialog is made, and close() later finds nothing to do.
  if (!context) return;
  KivoDialogOptions options;
  // The user cannot dismiss it; the owner ends it through close() or by destroying this object.
  options.dismissible = false;
  options.minWidth = 220;
  options.maxWidth = 360;
  auto* dialog = new KivoDialog(context, options);
  dialog->setObjectName(QStringLiteral("adminLoadingDialog"));
  const QString text = pickText(context, QStringLiteral("Loading"), QStringLiteral("جارٍ التحميل"));
  dialog->setTitle(text);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  row->addWidget(new KivoSpinner(20, 2.5, KivoColor::primaryText(), dialog));
  auto* label = new QLabel(text, dialog);
  label->setObjectName(QStringLiteral("adminLoadingDialogText"));
  row->addWidget(label, 1);
  dialog->body()->addLayout(row);
  m_dialog = dialog;
  dialog->open();
}

// Ties the dialog to the scope of this object, so an early return or an exception also takes it
// down.
AdminLoadingDialog::~AdminLoadingDialog() { close(); }

// May be called more than once; the calls after the first return at the null check.
void AdminLoadingDialog::close() {
  if (!m_dialog) return;
  QDialog* dialog = m_dialog;
  // Cleared before done(), which emits its signals synchronously: a handler that calls close()
  // again then finds null. The local pointer carries the dialog through the last two steps.
  m_dialog.clear();
  dialog->done(QDialog::Accepted);
  dialog->deleteLater();
}

// ---- Block dialog ------------------------------------------------------------------------------

QString blockUntilText(const QDateTime& until, bool arabic) {
  return fullDate(until.date(), arabic) + QLatin1Char(' ') + timeOfDay(until, arabic);
}

// Shows the block form and resumes with the choices, or with nullopt when the dialog is not
// accepted. The controls write into a shared draft, and one refresh function brings the widgets
// back in line with it after each change. `accountName` is taken by value, and `context` must stay
// valid while the dialog is open, since the text helper asks it for the language again on later
// refreshes.
QCoro::Task<std::optional<BlockOptions>> promptBlockOptions(QWidget* context, QString accountName) {
  const auto t = [context](const char* english, const char* arabic) {
    return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
  };
  const bool arabic = prefersArabic(context);
  KivoDialogOptions frame;
  frame.minWidth = 420;
  frame.maxWidth = 520;
  auto* dialog = new KivoDialog(context, frame);
  dialog->setObjectName(QStringLiteral("adminBlockDialog"));
  dialog->titleLabel()->setTextFormat(Qt::PlainText);  // the account's name as written
  dialog->setTitle(t("Block ", "حظر ") + accountName);

  auto* form = new QWidget;
  form->setObjectName(QStringLiteral("adminBlockForm"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* intro = new QLabel(t("Choose how to block this account.", "اختر طريقة حظر هذا الحساب."), form);
  intro->setWordWrap(true);
  setRole(intro, KivoRole::mutedText);
  column->addWidget(intro);

  auto* permanent = new QCheckBox(t("Permanent block", "حظر دائم"), form);
  permanent->setObjectName(QStringLiteral("adminBlockPermanent"));
  column->addWidget(permanent);

  auto* untilSection = new QWidget(form);
  untilSection->setObjectName(QStringLiteral("adminBlockUntilSection"));
  auto* untilColumn = new QVBoxLayout(untilSection);
  untilColumn->setContentsMargins(0, 0, 0, 0);
  untilColumn->setSpacing(6);
  auto* untilTitle = new QLabel(t("Block until", "الحظر حتى"), untilSection);
  setRole(untilTitle, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
  untilColumn->addWidget(untilTitle);
  auto* untilRow = new QHBoxLayout;
  untilRow->setSpacing(8);
  auto* pick = new QPushButton(untilSection);
  pick->setObjectName(QStringLiteral("adminBlockPickUntil"));
  setRole(pick, KivoRole::outlinedButton);
  pick->setIcon(iconFor(QStringLiteral("schedule"), 18, KivoColor::primaryText()));
  pick->setAutoDefault(false);
  untilRow->addWidget(pick, 1);
  auto* clear = new QPushButton(t("Clear", "مسح"), untilSection);
  clear->setObjectName(QStringLiteral("adminBlockClearUntil"));
  setRole(clear, KivoRole::textButton);
  clear->setAutoDefault(false);
  untilRow->addWidget(clear);
  untilColumn->addLayout(untilRow);
  // Fades the whole section, title included, as a sign that a permanent block has no end time. The
  // section owns the effect.
  auto* faded = new QGraphicsOpacityEffect(untilSection);
  untilSection->setGraphicsEffect(faded);
  column->addWidget(untilSection);

  auto* reasonTitle = new QLabel(t("Reason", "السبب"), form);
  setRole(reasonTitle, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
  column->addWidget(reasonTitle);
  auto* reason = new QLineEdit(form);
  reason->setObjectName(QStringLiteral("adminBlockReason"));
  reason->setPlaceholderText(t("Optional. Max 255 characters.", "اختياري. بحد أقصى 255 حرفًا."));
  // The field itself stops typed and pasted text at the limit.
  reason->setMaxLength(kBlockReasonLimit);
  column->addWidget(reason);
  auto* counterRow = new QHBoxLayout;
  auto* error = new QLabel(t("Must be at most 255 characters.", "يجب ألا يزيد عن 255 حرفاً."), form);
  error->setObjectName(QStringLiteral("adminBlockReasonError"));
  setRole(error, KivoRole::errorText);
  error->hide();
  counterRow->addWidget(error, 1);
  auto* counter = new QLabel(form);
  counter->setObjectName(QStringLiteral("adminBlockReasonCounter"));
  setRole(counter, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  counterRow->addWidget(counter, 0, Qt::AlignRight);
  column->addLayout(counterRow);

  // The width inside the card at its narrowest: with a padding of 24 it would be 420 - 48 = 372.
  adminDialogFormScroll(dialog, form, frame.minWidth - 2 * frame.padding);
  dialog->addButton(t("Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminBlockCancel"));
  QPushButton* block = dialog->addButton(t("Block", "حظر"), KivoDialog::Neutral, QStringLiteral("adminBlockConfirm"));
  setRole(block, KivoRole::filledButton);
  block->setDefault(true);

  // Shared by the handlers, the picking coroutine and this function, so it stays alive whichever
  // of them finishes last, even once the dialog's widgets are gone.
  auto draft = std::make_shared<AdminBlockDraft>();
  // Derives the look of the controls from the draft, so a handler changes the draft first and
  // calls this second. The captures are copies of pointers to the widgets, which means it may run
  // only while the dialog exists.
  const auto refresh = [=] {
    // "&" would mark a shortcut letter on a button: it is doubled to show as itself.
    pick->setText((draft->until ? blockUntilText(*draft->until, arabic) : t("Pick date & time", "اختر التاريخ والوقت"))
                      .replace(QLatin1Char('&'), QStringLiteral("&&")));
    pick->setEnabled(!draft->permanent);
    clear->setEnabled(!draft->permanent && draft->until.has_value());
    faded->setOpacity(draft->permanent ? 0.6 : 1.0);
    counter->setText(QStringLiteral("%1/%2").arg(reason->text().size()).arg(kBlockReasonLimit));
  };
  // Needed before the dialog shows: the pick button was made without a text and the counter is
  // still empty.
  refresh();
  QObject::connect(permanent, &QCheckBox::toggled, dialog, [=](bool on) {
    draft->permanent = on;
    // Turning the permanent block on drops a chosen time, and turning it off again does not bring
    // the time back.
    if (on) draft->until.reset();
    refresh();
  });
  QObject::connect(clear, &QPushButton::clicked, dialog, [=] {
    draft->until.reset();
    refresh();
  });
  QObject::connect(reason, &QLineEdit::textChanged, dialog, [=] {
    error->hide();
    refresh();
  });
  QPointer<KivoDialog> guard(dialog);
  QObject::connect(pick, &QPushButton::clicked, dialog, [=] {
    const QDateTime now = TimeSource::system().now().toLocalTime();
    const QDate today = now.date();
    // Opens at the time chosen before or, if there is none, 24 hours from now.
    const QDateTime initial = draft->until.value_or(now.addSecs(24 * 3600));
    // The lambda captures nothing on purpose: its temporary dies when this statement ends, while
    // the coroutine may still be waiting. Everything needed after the wait comes in as a
    // parameter, which is copied into the coroutine's frame.
    runDetached([](QPointer<KivoDialog> owner, QDate first, QDateTime opening, std::shared_ptr<AdminBlockDraft> held,
                   std::function<void()> shown) -> QCoro::Task<void> {
      // The last day on offer is 1 January five years ahead: a first day in 2030 gives 1 January
      // 2035.
      const QDate last(first.year() + 5, 1, 1);
      auto picking = pickDateThenTime(owner, first, last, opening);
      const std::optional<QDateTime> picked = co_await std::move(picking);
      // The dialog may have been destroyed during the wait. This check has to come before shown(),
      // which touches its widgets. A cancelled picker leaves the earlier choice as it was.
      if (!owner || !picked) co_return;
      // Rebuilt from hour and minute so that seconds are dropped, as in 14:35:48 becoming
      // 14:35:00. The result is in local time.
      held->until = QDateTime(picked->date(), QTime(picked->time().hour(), picked->time().minute()));
      shown();
    }(guard, today, initial, draft, refresh));
  });
  QObject::connect(block, &QPushButton::clicked, dialog, [=] {
    if (reason->text().trimmed().size() > kBlockReasonLimit) {
      error->show();
      return;
    }
    // Copied out of the field before accept(), since the code after the wait reads the draft and
    // not the widgets.
    draft->reason = reason->text();
    dialog->accept();
  });

  const int result = co_await KivoDialog::present(dialog);
  if (result != QDialog::Accepted) co_return std::nullopt;
  BlockOptions options;
  options.permanent = draft->permanent;
  options.until = draft->until;
  const QString trimmed = draft->reason.trimmed();
  // A reason of spaces alone counts as none and leaves the option at its default; "  spam " is
  // passed on as "spam".
  if (!trimmed.isEmpty()) options.reason = trimmed;
  co_return options;
}

}  // namespace kivo::admin
