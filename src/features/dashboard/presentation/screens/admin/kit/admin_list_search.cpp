/*
 * Holds typed text and applied text apart: a keystroke restarts the delay, and when it runs out
 * the trimmed text becomes the applied one and is signalled. Both texts live here and not in the
 * field, so a screen can rebuild its field and attach the new one without losing them.
 */
#include "features/dashboard/presentation/screens/admin/kit/admin_list_search.h"

#include "core/utils/time_source.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kivo::admin {

AdminListSearch::AdminListSearch(TimeSource& time, std::chrono::milliseconds delay, QObject* parent, bool applyUnchanged)
    : QObject(parent), m_delay(delay), m_applyUnchanged(applyUnchanged) {
  QPointer<AdminListSearch> self(this);
  m_timer = time.createTimer(false, [self] {
    if (self) self->applyNow();
  });
}

AdminListSearch::~AdminListSearch() {
  if (m_timer) m_timer->stop();
}

void AdminListSearch::attach(QLineEdit* field, QAbstractButton* clear) {
  if (m_field) disconnect(m_field, nullptr, this, nullptr);
  m_field = field;
  m_clear = clear;
  if (field) {
    if (field->text() != m_typed) {
      // Signals are blocked so that refilling the field does not start a new delay.
      const QSignalBlocker quiet(field);
      field->setText(m_typed);
    }
    connect(field, &QLineEdit::textChanged, this, [this](const QString& typed) {
      m_typed = typed;
      m_timer->stop();
      m_timer->start(m_delay);
    });
    connect(field, &QLineEdit::returnPressed, this, [this] {
      if (!m_applyOnEnter) return;
      m_timer->stop();
      applyNow();
    });
  }
  if (clear) connect(clear, &QAbstractButton::clicked, this, [this] { this->clear(); });
  syncClear();
}

void AdminListSearch::applyNow() {
  m_timer->stop();
  if (m_applyWhile && !m_applyWhile()) return;
  const QString trimmed = m_typed.trimmed();
  // Typing "ali " after "ali" was applied trims to the same text, so nothing is signalled unless
  // applyUnchanged is set.
  if (trimmed == m_applied && !m_applyUnchanged) return;
  m_applied = trimmed;
  syncClear();
  emit applied();
}

void AdminListSearch::clear() {
  m_timer->stop();
  m_typed.clear();
  if (m_field) {
    const QSignalBlocker quiet(m_field);
    m_field->clear();
  }
  // Text typed but not yet applied is dropped without a signal, as the list never used it.
  if (m_applied.isEmpty()) return;
  m_applied.clear();
  syncClear();
  emit applied();
}

void AdminListSearch::syncClear() {
  if (m_clear) m_clear->setVisible(!m_applied.isEmpty());
}

}  // namespace kivo::admin
