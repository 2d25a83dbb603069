#include "features/dashboard/presentation/screens/seller/pos/pos_discount_dialog.h"

#include "core/utils/bilingual_text.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace kivo {

PosDiscountDialog::PosDiscountDialog(const PosDiscountDialogInput& input, QWidget* parent)
    : KivoDialog(parent), m_arabic(input.arabic) {
  setObjectName(QStringLiteral("posDiscountDialog"));
  setModal(true);
  const QString title = bilingualText(m_arabic, "Manual discount", "خصم يدوي");
  setWindowTitle(title);
  setLayoutDirection(m_arabic ? Qt::RightToLeft : Qt::LeftToRight);
  setCardWidth(360, 360);
  auto* column = new QVBoxLayout(this);
  addKivoDialogHeading(column, title, this, QStringLiteral("posDiscountTitle"));

  column->addWidget(new QLabel(bilingualText(m_arabic, "Discount type", "نوع الخصم"), this));
  auto* types = new QHBoxLayout;
  m_amount = new QRadioButton(bilingualText(m_arabic, "Fixed amount", "مبلغ ثابت"), this);
  m_amount->setObjectName(QStringLiteral("posDiscountTypeAmount"));
  m_percent = new QRadioButton(bilingualText(m_arabic, "Percent", "نسبة مئوية"), this);
  m_percent->setObjectName(QStringLiteral("posDiscountTypePercent"));
  auto* group = new QButtonGroup(this);
  group->addButton(m_amount);
  group->addButton(m_percent);
  (input.discountType == QLatin1String("percent") ? m_percent : m_amount)->setChecked(true);
  types->addWidget(m_amount);
  types->addWidget(m_percent);
  types->addStretch(1);
  column->addLayout(types);

  column->addWidget(new QLabel(bilingualText(m_arabic, "Discount value", "قيمة الخصم"), this));
  m_value = new QLineEdit(input.valueText, this);
  m_value->setObjectName(QStringLiteral("posDiscountValue"));
  m_value->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*[.,]?[0-9]*")), m_value));
  m_value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  column->addWidget(m_value);

  column->addWidget(new QLabel(bilingualText(m_arabic, "Discount label", "وصف الخصم"), this));
  m_label = new QLineEdit(input.label, this);
  m_label->setObjectName(QStringLiteral("posDiscountLabel"));
  m_label->setPlaceholderText(bilingualText(m_arabic, "VIP customer or custom note", "عميل مميز أو خصم خاص"));
  column->addWidget(m_label);

  auto* buttons = new QHBoxLayout;
  if (input.canRemove) {
    auto* remove = new QPushButton(bilingualText(m_arabic, "Remove", "إزالة الخصم"), this);
    remove->setObjectName(QStringLiteral("posDiscountRemove"));
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, [this] { finish(PosDiscountDialogResult::Action::remove); });
    buttons->addWidget(remove);
  }
  buttons->addStretch(1);
  auto* cancel = new QPushButton(bilingualText(m_arabic, "Cancel", "إلغاء"), this);
  cancel->setObjectName(QStringLiteral("posDiscountCancel"));
  cancel->setAutoDefault(false);
  auto* save = new QPushButton(bilingualText(m_arabic, "Save", "حفظ"), this);
  save->setObjectName(QStringLiteral("posDiscountSave"));
  save->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, [this] { finish(PosDiscountDialogResult::Action::save); });
  connect(m_amount, &QRadioButton::toggled, this, [this] { updateHint(); });
  updateHint();
  m_value->setFocus();
}

double PosDiscountDialog::readDiscountValue(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

void PosDiscountDialog::updateHint() {
  m_value->setPlaceholderText(m_percent->isChecked() ? bilingualText(m_arabic, "Example: 10", "مثال: 10")
                                                     : bilingualText(m_arabic, "Example: 25", "مثال: 25"));
}

void PosDiscountDialog::finish(PosDiscountDialogResult::Action action) {
  m_result.action = action;
  if (action == PosDiscountDialogResult::Action::save) {
    m_result.discountType = m_percent->isChecked() ? QStringLiteral("percent") : QStringLiteral("amount");
    m_result.value = readDiscountValue(m_value->text());
    m_result.label = m_label->text().trimmed();
  }
  accept();
}

QCoro::Task<PosDiscountDialogResult> runPosDiscountDialog(QWidget* context, PosDiscountDialogInput input) {
  QPointer<PosDiscountDialog> dialog = new PosDiscountDialog(input, context);
  auto result = std::make_shared<PosDiscountDialogResult>();
  QObject::connect(dialog, &QDialog::accepted, dialog, [result, dialog = dialog.data()] { *result = dialog->result(); });
  co_await openKivoDialog(dialog);
  co_return *result;
}

}  // namespace kivo
