/*
 * Asks an administrator for a number of ratings, their average and a comment, and hands the
 * checked answer to an awaiting caller. Each number passes two steps: while it is typed, a
 * validator cuts the text down to what can belong to a number, and on "Add ratings" a stricter
 * reader checks the range. The button's handler stores the answer in a shared slot before it
 * accepts the dialog, and the coroutine reads that slot once the dialog has closed. Any closing
 * that is not an acceptance gives none.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_ratings_dialog.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_form_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QValidator>
#include <QVBoxLayout>

#include <memory>

namespace kivo::admin {

namespace {

QString ratingsDialogText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Keeps what `keep` makes of the text, typed or pasted, with the cursor where it stood among the
// characters kept.
class AdminRatingsFieldRule : public QValidator {
public:
  AdminRatingsFieldRule(QString (*keep)(const QString&), QObject* parent) : QValidator(parent), m_keep(keep) {}
  // Rewrites the text in place and never refuses it: QLineEdit takes over the changed input and
  // pos, so unwanted characters vanish instead of blocking a paste.
  State validate(QString& input, int& pos) const override {
    const QString kept = m_keep(input);
    if (kept != input) {
      // The new cursor is the length of what is kept of the text before the old one: "12a3" with
      // the cursor at 3 has "12a" before it, which keeps "12", so the cursor lands at 2 in "123".
      // This has to read input before it is overwritten below.
      pos = int(m_keep(input.left(pos)).size());
      pos = std::min(pos, int(kept.size()));
      input = kept;
    }
    return Acceptable;
  }

private:
  QString (*m_keep)(const QString&);
};

QLineEdit* ratingsField(QWidget* parent, const char* objectName, const QString& value, const char* icon,
                        QString (*keep)(const QString&)) {
  QLineEdit* field = adminFormIconLine(parent, objectName, value, QString(), icon);
  field->setValidator(new AdminRatingsFieldRule(keep, field));
  return field;
}

}  // namespace

QString adminRatingsCountText(const QString& typed) {
  QString digits;
  for (const QChar c : typed) {
    // Compares with ASCII digits; QChar::isDigit would also let through digits of other scripts,
    // such as Arabic-Indic ones.
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  }
  return digits;
}

QString adminRatingsAverageText(const QString& typed) {
  static const QRegularExpression start(QStringLiteral("^[0-9]*\\.?[0-9]{0,2}"));
  // Each part of the pattern may be empty, so it matches any text, and captured(0) is "" when the
  // start does not fit: "a4" gives "".
  return start.match(typed).captured(0);
}

std::optional<std::int64_t> adminRatingsCount(const QString& text) {
  bool whole = false;
  const qlonglong count = text.trimmed().toLongLong(&whole);
  // toLongLong clears whole for an empty text and for one too large for 64 bits, so both end as
  // none.
  if (!whole || count < 1 || count > 1000) return std::nullopt;
  return count;
}

std::optional<double> adminRatingsAverage(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
  const QString trimmed = text.trimmed();
  if (!number.match(trimmed).hasMatch()) return std::nullopt;
  bool read = false;
  const double average = trimmed.toDouble(&read);
  if (!read || average < 1 || average > 5) return std::nullopt;
  return average;
}

QCoro::Task<std::optional<AdminRatingsInput>> promptAdminRatings(QWidget* context, QString title) {
  auto* dialog = new KivoDialog(context, {.maxWidth = 460 + 48});
  dialog->setObjectName(QStringLiteral("adminRatingsDialog"));
  dialog->setTitle(title);
  auto* scroll = new QScrollArea(dialog);
  scroll->setObjectName(QStringLiteral("adminRatingsScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Made without a parent, since setWidget below hands it to the scroll area; its layout is set
  // before that, as QScrollArea needs it to show the contents.
  auto* form = new QWidget;
  form->setMaximumWidth(460);
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  column->addWidget(adminFormLabel(ratingsDialogText(context, "Number of ratings", "عدد التقييمات"), form));
  QLineEdit* count = ratingsField(form, "adminRatingsCount", QStringLiteral("100"), "format_list_numbered", &adminRatingsCountText);
  count->setInputMethodHints(Qt::ImhDigitsOnly);
  column->addWidget(count);
  QLabel* countError = adminFormError(form, "adminRatingsCountError");
  column->addWidget(countError);

  column->addWidget(adminFormLabel(ratingsDialogText(context, "Average stars", "متوسط النجوم"), form));
  QLineEdit* average = ratingsField(form, "adminRatingsAverage", QStringLiteral("5"), "star_outline", &adminRatingsAverageText);
  average->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  column->addWidget(average);
  QLabel* averageError = adminFormError(form, "adminRatingsAverageError");
  column->addWidget(averageError);

  auto* commentLabel = new QWidget(form);
  auto* commentHead = new QHBoxLayout(commentLabel);
  commentHead->setContentsMargins(0, 0, 0, 0);
  commentHead->setSpacing(6);
  commentHead->addWidget(new KivoIconLabel(QStringLiteral("comment"), 18, KivoColor::mutedText(), commentLabel), 0, Qt::AlignTop);
  commentHead->addWidget(adminFormLabel(ratingsDialogText(context, "Comment (optional)", "تعليق (اختياري)"), commentLabel), 1);
  column->addWidget(commentLabel);
  auto* comment = new QPlainTextEdit(form);
  comment->setObjectName(QStringLiteral("adminRatingsComment"));
  comment->setTabChangesFocus(true);
  setAdminTextLines(comment, 2, 4);
  column->addWidget(comment);
  auto* counter = new QLabel(form);
  counter->setObjectName(QStringLiteral("adminRatingsCommentCounter"));
  counter->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
  setRole(counter, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 11});
  limitAdminPlainText(comment, 500, counter);
  column->addWidget(counter);
  scroll->setWidget(form);
  dialog->body()->addWidget(scroll);

  // Shared by the click handler, which copies the pointer, and by this coroutine, so the answer
  // does not depend on the dialog or its fields still existing after it closes.
  auto result = std::make_shared<std::optional<AdminRatingsInput>>();
  dialog->addButton(ratingsDialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminRatingsCancel"));
  QPushButton* add = dialog->addButton(ratingsDialogText(context, "Add ratings", "إضافة التقييمات"), KivoDialog::Neutral,
                                       QStringLiteral("adminRatingsSubmit"));
  setRole(add, KivoRole::filledButton);
  add->setIcon(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimaryFill()));
  add->setDefault(true);
  QObject::connect(add, &QPushButton::clicked, dialog, [=] {
    const std::optional<std::int64_t> ratings = adminRatingsCount(count->text());
    const std::optional<double> stars = adminRatingsAverage(average->text());
    // Both lines are set on every press, so fixing one field clears only its own line.
    countError->setVisible(!ratings);
    countError->setText(ratingsDialogText(dialog, "Enter a whole number from 1 to 1000.", "أدخل عدداً صحيحاً من 1 إلى 1000."));
    averageError->setVisible(!stars);
    averageError->setText(ratingsDialogText(dialog, "Enter an average from 1 to 5.", "أدخل متوسطاً من 1 إلى 5."));
    if (!ratings || !stars) {
      dialog->fitContent();
      return;
    }
    *result = AdminRatingsInput{*ratings, *stars, comment->toPlainText().trimmed()};
    // The answer has to be stored before this, because accepting ends the wait below and *result
    // is then read.
    dialog->accept();
  });
  const int code = co_await KivoDialog::present(dialog);
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

}  // namespace kivo::admin
