#include "features/customer/presentation/customer_shared/customer_question.h"

#include "core/theme/kivo_theme.h"
#include "core/widgets/dialog_outcome.h"
#include "core/widgets/widget_theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

QCoro::Task<bool> askCustomerQuestion(QWidget* parent, QString objectName, QString title, QString message, QString no,
                                      QString yes, bool destructive) {
  QPointer<QDialog> dialog = new QDialog(parent);
  dialog->setObjectName(objectName);
  dialog->setWindowTitle(title);
  auto* layout = new QVBoxLayout(dialog);
  auto* heading = new QLabel(title, dialog);
  heading->setStyleSheet(QStringLiteral("font-weight:900;font-size:16px;"));
  layout->addWidget(heading);
  auto* text = new QLabel(message, dialog);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* noButton = new QPushButton(no, dialog);
  noButton->setObjectName(QStringLiteral("orderDialogNo"));
  auto* yesButton = new QPushButton(yes, dialog);
  yesButton->setObjectName(QStringLiteral("orderDialogYes"));
  if (destructive) {
    yesButton->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:12px;padding:8px 16px;}")
                                 .arg(cssColor(themeFor(parent).scheme.error)));
  }
  buttons->addWidget(noButton);
  buttons->addWidget(yesButton);
  layout->addLayout(buttons);
  QObject::connect(noButton, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(yesButton, &QPushButton::clicked, dialog, &QDialog::accept);
  dialog->setModal(true);
  dialog->open();
  // The answer comes queued: the dialog has to outlive its own signal, so it goes only after.
  co_await dialogOutcome(dialog.data());
  if (!dialog) co_return false;
  const bool accepted = dialog->result() == QDialog::Accepted;
  dialog->deleteLater();
  co_return accepted;
}

}  // namespace kivo
