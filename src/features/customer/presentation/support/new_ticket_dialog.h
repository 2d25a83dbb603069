#pragma once

#include "core/widgets/kivo_dialog.h"

#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace kivo {

// What the new-ticket dialog hands back: the trimmed subject and description, the priority
// ("low", "normal", "high" or "urgent") and the order id when one was typed as a whole number.
struct CreateTicketData {
  QString subject;
  QString description;
  QString priority;
  std::optional<std::int64_t> orderId;
  bool operator==(const CreateTicketData&) const = default;
};

// Asks for a new support ticket: subject, priority, an optional order id and the description.
// "Create" checks the lengths (3 and 5 after trimming) and stays open with a snack bar while they
// fall short.
class NewTicketDialog : public KivoDialog {
  Q_OBJECT

public:
  explicit NewTicketDialog(QWidget* parent);

  // Opens the dialog over `parent`; none when it is cancelled or closed. The dialog and its
  // fields go when it ends.
  static QCoro::Task<std::optional<CreateTicketData>> ask(QWidget* parent);

  const std::optional<CreateTicketData>& entered() const { return m_entered; }

private:
  void create();
  QString text(const char* english, const char* arabic) const;

  QLineEdit* m_subject;
  QComboBox* m_priority;
  QLineEdit* m_orderId;
  QPlainTextEdit* m_description;
  std::optional<CreateTicketData> m_entered;
};

}  // namespace kivo
