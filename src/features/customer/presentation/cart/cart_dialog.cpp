#include "features/customer/presentation/cart/cart_dialog.h"
#include "core/widgets/dialog_outcome.h"

#include "core/theme/kivo_theme.h"
#include "core/widgets/widget_theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kivo {

CartDialog::CartDialog(const QString& title, QWidget* context) {
  QWidget* window = context ? context->window() : nullptr;
  m_dialog = new QDialog(window);
  m_dialog->setObjectName(QStringLiteral("cartDialog"));
  m_dialog->setWindowTitle(title);
  m_dialog->setModal(true);
  if (context) {
    m_dialog->setLayoutDirection(context->layoutDirection());
    m_dialog->setLocale(context->locale());
  }
  m_dialog->setMinimumWidth(380);
  const KivoTheme theme = themeFor(context ? context : m_dialog.data());
  m_dialog->setAutoFillBackground(true);
  m_dialog->setStyleSheet(QStringLiteral("QDialog#cartDialog{background:%1;border:1px solid %2;border-radius:16px;}"
                                         "QLabel{color:%3;}")
                              .arg(cssColor(theme.brand.card), cssColor(theme.brand.border), cssColor(theme.scheme.onSurface)));
  m_layout = new QVBoxLayout(m_dialog);
  m_layout->setSpacing(10);
  auto* heading = new QLabel(title, m_dialog);
  heading->setObjectName(QStringLiteral("cartDialogTitle"));
  heading->setStyleSheet(QStringLiteral("font-weight:800;font-size:16px;"));
  heading->setWordWrap(true);
  m_layout->addWidget(heading);
}

CartDialog::~CartDialog() {
  if (m_dialog) delete m_dialog.data();
}

void CartDialog::addText(const QString& text) {
  auto* label = new QLabel(text, m_dialog);
  label->setObjectName(QStringLiteral("cartDialogText"));
  label->setWordWrap(true);
  m_layout->addWidget(label);
}

QLineEdit* CartDialog::addField(const QString& objectName, const QString& label, const QString& value) {
  auto* caption = new QLabel(label, m_dialog);
  m_layout->addWidget(caption);
  auto* field = new QLineEdit(value, m_dialog);
  field->setObjectName(objectName);
  field->setPlaceholderText(label);
  caption->setBuddy(field);
  m_layout->addWidget(field);
  return field;
}

void CartDialog::setButtons(const QString& no, const QString& yes, std::optional<QColor> yesColour) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* noButton = new QPushButton(no, m_dialog);
  noButton->setObjectName(QStringLiteral("cartDialogNo"));
  noButton->setAutoDefault(true);
  auto* yesButton = new QPushButton(yes, m_dialog);
  yesButton->setObjectName(QStringLiteral("cartDialogYes"));
  yesButton->setAutoDefault(true);
  yesButton->setDefault(true);
  if (yesColour) {
    yesButton->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:8px;padding:6px 14px;}")
                                 .arg(cssColor(*yesColour)));
  }
  QObject::connect(noButton, &QPushButton::clicked, m_dialog, &QDialog::reject);
  QDialog* dialog = m_dialog;
  QObject::connect(yesButton, &QPushButton::clicked, m_dialog, [this, dialog] {
    if (!m_guard || m_guard()) dialog->accept();
  });
  row->addWidget(noButton);
  row->addWidget(yesButton);
  m_layout->addLayout(row);
}

QCoro::Task<bool> CartDialog::ask() {
  QPointer<QDialog> dialog = m_dialog;
  if (!dialog) co_return false;
  dialog->open();
  const int result = co_await dialogOutcome(dialog.data());
  co_return dialog && result == QDialog::Accepted;
}

}  // namespace kivo
