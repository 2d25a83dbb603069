/*
 * Supplies the label, heading, column clearing and failure wording that the account screens share.
 * The two builders return objects without a parent, so the caller must add them to a layout or
 * widget that takes ownership.
 */
#include "features/customer/presentation/account/account_card_parts.h"

#include "core/network/api_exceptions.h"
#include "core/utils/json_read.h"
#include "core/widgets/kivo_icon.h"
#include "features/auth/domain/auth_error.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kivo {

QLabel* accountLabel(const QString& text, const QString& name, bool bold, double scale) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setWordWrap(true);
  // Received text, such as a transaction description, can land in these labels, so markup in it is
  // shown literally.
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  if (bold) font.setWeight(QFont::Bold);
  if (scale != 1.0) font.setPointSizeF(font.pointSizeF() * scale);
  label->setFont(font);
  return label;
}

QHBoxLayout* accountHeading(const QString& icon, const QColor& color, const QString& heading) {
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  auto* badge = new QLabel;
  badge->setPixmap(iconFor(icon, 22, color).pixmap(22, 22));
  row->addWidget(badge);
  row->addWidget(accountLabel(heading, {}, true, 1.1), 1);
  return row;
}

void clearAccountColumn(QBoxLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    // deleteLater waits for the event loop, so a button whose click caused the rebuild outlives
    // its own handler. The item is freed here because takeAt hands over ownership.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
}

std::optional<QString> accountFailureText(const HttpClientException& failure) {
  const HttpResponse* response = failure.response();
  if (response && response->data.is_object()) {
    if (auto message = validationMessage(response->data)) return message;
    if (const Json* message = json::find(response->data, "message")) {
      const QString text = json::toText(*message).trimmed();
      if (!text.isEmpty()) return text;
    }
  }
  // Also reached when there is no response at all or its body is not an object.
  const QString own = failure.message().trimmed();
  if (!own.isEmpty()) return own;
  return std::nullopt;
}

}  // namespace kivo
