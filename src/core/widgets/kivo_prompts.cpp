/*
 * Builds the confirmation and text prompts as coroutines whose callers wait for the answer without
 * blocking the event loop. Each takes a dialog and its column from kivoDialogFrame(), adds its own
 * widgets and hands the dialog to openKivoDialog(), which opens it, waits for the outcome and
 * disposes of it. Buttons only accept or reject the dialog; the text prompt also checks and stores
 * its value before accepting, and reads that stored value after the wait.
 */
#include "core/widgets/kivo_prompts.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/dialog_outcome.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/widget_theme.h"

#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace kivo {

namespace {

QString pickLang(const QWidget* context, const QString& arabic, const QString& english) {
  return prefersArabic(context) ? arabic : english;
}

// The prompt's widest field.
constexpr int kPromptFieldWidth = 420;

// A one-line field that asks for the width of its whole hint (up to its widest), measured in the
// font and frame it is drawn with, so that the hint is not cut in a field of the card's least width.
class PromptLineEdit final : public QLineEdit {
public:
  using QLineEdit::QLineEdit;
  QSize sizeHint() const override {
    QSize size = QLineEdit::sizeHint();
    // The plain hint makes room for 17 "x"; a longer hint asks for the rest (and a pixel either
    // side for the rounding of its advance).
    const QFontMetrics metrics = fontMetrics();
    // With an "x" 8 pixels wide, the plain hint covers 136; a placeholder of 200 asks for 200 + 2
    // - 136 = 66 more, while one of 130 gives a negative number and changes nothing.
    const int more = metrics.horizontalAdvance(placeholderText()) + 2 - metrics.horizontalAdvance(QLatin1Char('x')) * 17;
    if (more > 0) size.rwidth() += more;
    // The maximum set by the prompt caps this, so a very long placeholder cannot widen the field
    // past it.
    size.setWidth(std::min(size.width(), maximumWidth()));
    return size;
  }
};

}  // namespace

namespace {

// Hands back the dialog unopened, with `column` set to its layout for the caller to fill. The
// caller must pass the dialog on to openKivoDialog(), which takes care of deleting it.
KivoDialog* kivoDialogFrame(QWidget* context, const QString& title, QVBoxLayout*& column) {
  auto* dialog = new KivoDialog(context);
  dialog->setWindowTitle(title);
  dialog->setCardWidth(280, 420);
  column = new QVBoxLayout(dialog);
  addKivoDialogHeading(column, title, dialog, QStringLiteral("kivoDialogTitle"));
  return dialog;
}

}  // namespace

QLabel* addKivoDialogHeading(QVBoxLayout* column, const QString& title, QWidget* parent, const QString& objectName) {
  auto* heading = new QLabel(title, parent);
  if (!objectName.isEmpty()) heading->setObjectName(objectName);
  // Titles and questions name service records (a store, a customer): never read as markup.
  heading->setTextFormat(Qt::PlainText);
  QFont font;
  font.setWeight(QFont::Black);
  font.setPixelSize(16);
  heading->setFont(font);
  column->addWidget(heading);
  return heading;
}

// Takes over the dialog: it is deleted after the wait, so callers must not use it afterwards. A
// null dialog counts as rejected.
QCoro::Task<int> openKivoDialog(QDialog* dialog) {
  // The dialog may be destroyed during the wait, for instance along with its parent; the guard
  // then turns null and the deletion below is skipped.
  QPointer<QDialog> guard = dialog;
  if (!guard) co_return QDialog::Rejected;
  // open() returns at once, unlike exec(), so no nested event loop runs; the result comes from the
  // wait below.
  guard->open();
  // Deleting on close would drop the queued resumption of this wait: delete once it is over.
  const int result = co_await dialogOutcome(guard.data());
  if (guard) guard->deleteLater();
  co_return result;
}

// The strings are taken by value because a coroutine keeps its own copies of such parameters,
// while references could dangle once it is suspended.
QCoro::Task<bool> kivoConfirm(QWidget* context, QString title, QString message, QString confirmLabel,
                                QString cancelLabel, bool destructive) {
  QVBoxLayout* column = nullptr;
  QPointer<QDialog> dialog = kivoDialogFrame(context, title, column);
  dialog->setObjectName(QStringLiteral("kivoConfirmDialog"));
  auto* text = new QLabel(message, dialog);
  text->setObjectName(QStringLiteral("kivoConfirmMessage"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  column->addWidget(text);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  if (cancelLabel.isEmpty()) cancelLabel = pickLang(context, QStringLiteral("إلغاء"), QStringLiteral("Cancel"));
  auto* cancel = new QPushButton(cancelLabel, dialog);
  cancel->setObjectName(QStringLiteral("kivoConfirmCancel"));
  setRole(cancel, KivoRole::textButton);
  auto* confirm = new QPushButton(confirmLabel, dialog);
  confirm->setObjectName(QStringLiteral("kivoConfirmOk"));
  confirm->setDefault(true);
  // Changes the look only; the answer is worked out the same way.
  if (destructive) setRole(confirm, KivoRole::filledButton, KivoColor::error());
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
  buttons->addWidget(cancel);
  buttons->addWidget(confirm);
  column->addLayout(buttons);
  const int result = co_await openKivoDialog(dialog);
  // Any outcome other than acceptance counts as a no.
  co_return result == QDialog::Accepted;
}

QCoro::Task<std::optional<QString>> kivoPromptText(QWidget* context, KivoPromptOptions options) {
  QVBoxLayout* column = nullptr;
  KivoDialog* frame = kivoDialogFrame(context, options.title, column);
  // Guards the dialog as a QDialog, while `frame` keeps the KivoDialog type needed for the card's
  // width and padding.
  QPointer<QDialog> dialog = frame;
  dialog->setObjectName(QStringLiteral("kivoPromptDialog"));
  // The card leaves the field its widest beside its padding.
  frame->setCardWidth(280, kPromptFieldWidth + 2 * frame->options().padding);
  if (options.label) column->addWidget(new QLabel(*options.label, dialog));
  QLineEdit* line = nullptr;
  QPlainTextEdit* lines = nullptr;
  // Exactly one of `line` and `lines` is set from here on, and the code below tests `line` to tell
  // which. A maxLines of 0 or less also gives the one-line field.
  if (options.maxLines <= 1) {
    line = new PromptLineEdit(options.initialValue, dialog);
    line->setObjectName(QStringLiteral("kivoPromptField"));
    line->setPlaceholderText(options.hint);
    line->setMaximumWidth(kPromptFieldWidth);
    line->setInputMethodHints(options.keyboardType);
    if (options.obscured) line->setEchoMode(QLineEdit::Password);
    if (options.inputFilter) installKivoInputFilter(line, options.inputFilter);
    column->addWidget(line);
  } else {
    lines = new QPlainTextEdit(options.initialValue, dialog);
    lines->setObjectName(QStringLiteral("kivoPromptField"));
    lines->setPlaceholderText(options.hint);
    lines->setMaximumWidth(kPromptFieldWidth);
    // Room for the asked number of lines: a line spacing of 18 and 3 lines give 18 x 3 + 16 = 70
    // pixels.
    lines->setFixedHeight(lines->fontMetrics().lineSpacing() * options.maxLines + 16);
    lines->setInputMethodHints(options.keyboardType);
    column->addWidget(lines);
  }
  auto* error = new QLabel(dialog);
  error->setObjectName(QStringLiteral("kivoPromptError"));
  setRole(error, KivoRole::errorText);
  // A hidden label takes no room in the column, so the card grows only when there is a message to
  // show.
  error->hide();
  column->addWidget(error);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(pickLang(context, QStringLiteral("إلغاء"), QStringLiteral("Cancel")), dialog);
  cancel->setObjectName(QStringLiteral("kivoPromptCancel"));
  // Otherwise Cancel would become the default button when focused, and Enter would cancel instead
  // of saving.
  cancel->setAutoDefault(false);
  // Outlined beside the filled confirmation, so the two never look alike.
  setRole(cancel, KivoRole::outlinedButton);
  auto* save = new QPushButton(options.confirmLabel.value_or(pickLang(context, QStringLiteral("حفظ"), QStringLiteral("Save"))),
                               dialog);
  save->setObjectName(QStringLiteral("kivoPromptSave"));
  save->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  column->addLayout(buttons);

  // Shared between the submit handler and this coroutine, so the value can be read after the wait
  // whether or not the fields still exist.
  auto entered = std::make_shared<QString>();
  const auto text = [line, lines] { return line ? line->text() : lines->toPlainText(); };
  // Validation sees the trimmed text even when the text is returned as typed: for " ab " it checks
  // "ab", then stores " ab " with asTyped and "ab" without. A message from it keeps the dialog
  // open and stores nothing.
  const auto submit = [dialog = dialog.data(), error, text, validate = options.validate, entered, asTyped = options.asTyped] {
    const QString trimmed = text().trimmed();
    if (validate) {
      if (const std::optional<QString> message = validate(trimmed)) {
        error->setText(*message);
        error->show();
        return;
      }
    }
    *entered = asTyped ? text() : trimmed;
    dialog->accept();
  };
  QObject::connect(save, &QPushButton::clicked, dialog, submit);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  if (line) {
    QObject::connect(line, &QLineEdit::returnPressed, dialog, submit);
    // The message belongs to the text that was refused, so the next edit hides it.
    QObject::connect(line, &QLineEdit::textEdited, error, &QLabel::hide);
    line->setFocus();
  } else {
    QObject::connect(lines, &QPlainTextEdit::textChanged, error, &QLabel::hide);
    lines->setFocus();
  }
  const int result = co_await openKivoDialog(dialog);
  // Without asTyped, accepting an empty or blank field gives no value, just like cancelling. With
  // asTyped an empty string is a real answer, distinct from a cancel.
  if (result != QDialog::Accepted || (entered->isEmpty() && !options.asTyped)) co_return std::nullopt;
  co_return *entered;
}

// Runs the filter after each edit by the user; text set by code, such as an initial value, does
// not pass through it. The filter is also called on the part before the cursor, so it must give
// sensible results for a beginning of the text. Without a field or a filter nothing is installed.
void installKivoInputFilter(QLineEdit* field, std::function<QString(const QString&)> filter) {
  if (!field || !filter) return;
  QObject::connect(field, &QLineEdit::textEdited, field, [field, filter](const QString& text) {
    const QString kept = filter(text);
    // Leaving accepted text alone keeps the cursor, selection and undo history, which setText()
    // would reset.
    if (kept == text) return;
    // The cursor stays after what was kept of the text before it.
    const int cursor = int(filter(text.left(field->cursorPosition())).size());
    // setText() does not emit textEdited, so this does not call the handler again. For a filter
    // that keeps digits, "12a3" with the cursor after the "a" becomes "123" with the cursor at 2.
    field->setText(kept);
    field->setCursorPosition(std::min(cursor, int(kept.size())));
  });
}

}  // namespace kivo
