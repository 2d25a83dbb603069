/*
 * Asks for a preparation time in whole minutes and gives it to an awaiting caller. The field
 * strips anything but digits while the user types, and confirm() checks the range, so the dialog
 * is accepted only with a number from 0 to 60 already stored. Cancelling rejects it and yields no
 * value.
 */
#include "features/dashboard/presentation/screens/seller/orders/preparation_minutes_dialog.h"

#include "core/theme/kivo_role.h"

#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kivo::seller {

namespace {

// Drops every character that is not an ASCII digit, typed or pasted.
class AsciiDigitsOnly : public QValidator {
public:
  using QValidator::QValidator;
  // Rewrites the text instead of refusing it, so the result is Acceptable even when empty;
  // confirm() deals with that case. The cursor moves to the number of digits kept before it:
  // "1a2b3" with the cursor at 4 becomes "123" with the cursor at 2.
  State validate(QString& input, int& position) const override {
    QString digits;
    int kept = 0;
    for (int i = 0; i < input.size(); ++i) {
      const QChar c = input.at(i);
      if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
        digits += c;
        if (i < position) ++kept;
      }
    }
    input = digits;
    position = kept;
    return Acceptable;
  }
};

// Enter in the field confirms nothing.
class PreparationMinutesField : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      // Accepting the event stops it here; otherwise it could travel up to the dialog, where
      // QDialog answers Enter by pressing its default button.
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
};

}  // namespace

PreparationMinutesDialog::PreparationMinutesDialog(bool arabic, QWidget* parent) : KivoDialog(parent), m_arabic(arabic) {
  setObjectName(QStringLiteral("preparationMinutesDialog"));
  const auto text = [arabic](const char* english, const char* arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  };
  setWindowTitle(text("Preparation time", "وقت التحضير"));
  setCardWidth(280, 420);
  auto* column = new QVBoxLayout(this);
  addKivoDialogHeading(column, windowTitle(), this, QStringLiteral("preparationMinutesTitle"));
  auto* hint = new QLabel(text("Enter minutes from 0 to 60. Use 0 for manual flow.",
                               "اكتب عدد الدقائق من 0 إلى 60. اتركه 0 لو عايزها متابعة يدوية."),
                          this);
  hint->setWordWrap(true);
  column->addWidget(hint);
  column->addWidget(new QLabel(text("Minutes", "الدقائق"), this));
  m_field = new PreparationMinutesField(QStringLiteral("15"), this);
  m_field->setObjectName(QStringLiteral("preparationMinutesField"));
  m_field->setValidator(new AsciiDigitsOnly(m_field));
  m_field->setInputMethodHints(Qt::ImhDigitsOnly);
  column->addWidget(m_field);
  m_error = new QLabel(this);
  m_error->setObjectName(QStringLiteral("preparationMinutesError"));
  setRole(m_error, KivoRole::errorText);
  m_error->hide();
  column->addWidget(m_error);
  auto* row = new QHBoxLayout;
  auto* cancel = new QPushButton(text("Cancel", "إلغاء"), this);
  cancel->setObjectName(QStringLiteral("preparationMinutesCancel"));
  // Push buttons in a QDialog are auto-default unless told otherwise, which would let Enter
  // trigger one of them.
  cancel->setAutoDefault(false);
  auto* ok = new QPushButton(text("Confirm", "تأكيد"), this);
  ok->setObjectName(QStringLiteral("preparationMinutesConfirm"));
  ok->setAutoDefault(false);
  row->addWidget(cancel, 1);
  row->addWidget(ok, 1);
  column->addLayout(row);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok, &QPushButton::clicked, this, &PreparationMinutesDialog::confirm);
  m_field->setFocus();
}

// isHidden() reflects the label's own hide() and show(), so the answer is right even while the
// dialog itself is not on screen, when isVisible() would be false.
QString PreparationMinutesDialog::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

void PreparationMinutesDialog::confirm() {
  bool ok = false;
  // An empty field or a number too large for int makes the conversion fail and gets the same error
  // as 61. Leading zeros do no harm: "007" gives 7.
  const int value = m_field->text().trimmed().toInt(&ok, 10);
  if (ok && value >= 0 && value <= 60) {
    // The value is stored before accept(), because the waiting caller reads minutes() once the
    // dialog has finished.
    m_minutes = value;
    accept();
    return;
  }
  // The error stays until a confirmation succeeds; typing leaves it.
  m_error->setText(m_arabic ? QStringLiteral("اكتب رقم من 0 إلى 60") : QStringLiteral("Enter a number from 0 to 60"));
  m_error->show();
}

QCoro::Task<std::optional<int>> promptPreparationMinutes(QWidget* context, bool arabic) {
  // The dialog is a child of the context and can be destroyed with it during the wait, so the
  // pointer is checked again before it is read.
  QPointer<PreparationMinutesDialog> dialog = new PreparationMinutesDialog(arabic, context);
  const int result = co_await openKivoDialog(dialog);
  // No value means the user gave no answer, which callers must keep apart from 0, a valid answer
  // that stands for manual flow.
  if (result != QDialog::Accepted || !dialog) co_return std::nullopt;
  co_return dialog->minutes();
}

}  // namespace kivo::seller
