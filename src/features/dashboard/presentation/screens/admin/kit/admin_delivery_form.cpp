/*
 * Builds a labelled form field with its error line, and switches a button between its normal and
 * busy look. The field comes back as a few raw pointers into a row owned by the Qt parent; the
 * error setter works on those pointers later. The busy state lives in the button itself, as a
 * child spinner found again by its object name, so callers keep nothing between the two calls.
 */
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kivo::admin {

namespace {

// Keeps the spinner where the button draws its icon: before the centred text, in the reading
// direction.
class AdminBusySpinner : public KivoSpinner {
public:
  AdminBusySpinner(QPushButton* button, const KivoColor& ink) : KivoSpinner(16, 2, ink, button), m_button(button) {
    setObjectName(QStringLiteral("adminBusySpinner"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The button's own events drive the placement, because a child is not told when its parent
    // resizes. Qt drops the filter by itself when the spinner is deleted.
    button->installEventFilter(this);
    place();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_button && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange)) place();
    return KivoSpinner::eventFilter(watched, event);
  }

private:
  // Recomputes the icon's place from the button's width, icon and text. With a width of 200, an
  // icon of 16 and a text of 80, the content is 100 wide and x is 50; right to left it becomes 200
  // - 50 - 16 = 134. Content wider than the button starts at the edge.
  void place() {
    const int icon = m_button->iconSize().width();
    const int content = icon + 4 + m_button->fontMetrics().horizontalAdvance(m_button->text());
    int x = std::max(0, (m_button->width() - content) / 2);
    if (m_button->layoutDirection() == Qt::RightToLeft) x = m_button->width() - x - icon;
    setGeometry(x, (m_button->height() - icon) / 2, icon, icon);
  }
  QPushButton* m_button;
};

}  // namespace

// The caller still has to put `row` into a layout of its own.
AdminFormField adminFormField(QWidget* parent, const AdminFormFieldSpec& spec) {
  AdminFormField field;
  field.row = new QWidget(parent);
  field.row->setObjectName(spec.objectName + QStringLiteral("Row"));
  auto* column = new QVBoxLayout(field.row);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* label = new QLabel(spec.label, field.row);
  label->setWordWrap(true);
  setRole(label, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  column->addWidget(label);
  auto* line = new QHBoxLayout;
  line->setSpacing(6);
  field.edit = new QLineEdit(spec.text, field.row);
  field.edit->setObjectName(spec.objectName);
  field.edit->setPlaceholderText(spec.hint);
  field.edit->setInputMethodHints(spec.keyboard);
  field.edit->setAccessibleName(spec.label);
  label->setBuddy(field.edit);
  line->addWidget(field.edit, 1);
  if (!spec.suffix.isEmpty()) {
    auto* unit = new QLabel(spec.suffix, field.row);
    unit->setObjectName(spec.objectName + QStringLiteral("Suffix"));
    setRole(unit, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700});
    line->addWidget(unit);
  }
  column->addLayout(line);
  if (!spec.note.isEmpty()) {
    auto* note = new QLabel(spec.note, field.row);
    note->setObjectName(spec.objectName + QStringLiteral("Note"));
    note->setWordWrap(true);
    setRole(note, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    column->addWidget(note);
  }
  field.error = new QLabel(field.row);
  field.error->setObjectName(spec.objectName + QStringLiteral("Error"));
  field.error->setWordWrap(true);
  setRole(field.error, KivoRole::errorText, std::nullopt, KivoShape{.pixelSize = 12});
  field.error->hide();
  column->addWidget(field.error);
  return field;
}

void setAdminFormFieldError(const AdminFormField& field, const QString& message) {
  // A default-made AdminFormField has null pointers and is accepted here.
  if (!field.error) return;
  field.error->setText(message);
  field.error->setVisible(!message.isEmpty());
}

void setAdminButtonBusy(QPushButton* button, bool busy, const QIcon& icon, const KivoColor& ink) {
  if (!button) return;
  auto* spinner = button->findChild<KivoSpinner*>(QStringLiteral("adminBusySpinner"), Qt::FindDirectChildrenOnly);
  button->setEnabled(!busy);
  if (!busy) {
    // Deleted at once, so a busy call straight after this one finds no leftover spinner; deleting
    // null is harmless when the button was not busy.
    delete spinner;
    button->setIcon(icon);
    return;
  }
  // A blank icon keeps the room the spinner stands in.
  QPixmap blank(button->iconSize());
  blank.fill(Qt::transparent);
  button->setIcon(QIcon(blank));
  // Repeated busy calls keep the spinner already there, along with its first ink. The explicit
  // show() is needed because a child added to a visible parent starts hidden.
  if (!spinner) (new AdminBusySpinner(button, ink))->show();
}

}  // namespace kivo::admin
