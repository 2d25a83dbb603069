/*
 * Builds a card with a title, a subtitle and an empty body column for callers to fill, plus a
 * clickable row that runs a callback. The card's texts live only in its labels, so the getters
 * read back what was set. The row treats a left click and the Return, Enter and Space keys alike,
 * and an empty callback makes it inert.
 */
#include "features/settings/presentation/settings_card.h"

#include "core/ui/layout_builder.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kivo {

SettingsCard::SettingsCard(QWidget* parent) : GlassCard(Options{}, parent) {
  using namespace ui;
  auto* body = new QWidget;
  m_body = new QVBoxLayout(body);
  m_body->setContentsMargins(0, 0, 0, 0);
  m_body->setSpacing(0);
  Column{
      Text(QString()).name(QStringLiteral("settingsCardTitle")).font(16, 900).wordWrap().bindTo(m_title),
      Text(QString()).name(QStringLiteral("settingsCardSubtitle")).font(12).wordWrap().bindTo(m_subtitle),
      Space(8),
      Widget(body),
  }.attachTo(content());
  // Hidden until setSubtitle gets a non-empty text.
  m_subtitle->hide();
}

void SettingsCard::setTitle(const QString& title) { m_title->setText(title); }
void SettingsCard::setSubtitle(const QString& subtitle) {
  m_subtitle->setText(subtitle);
  m_subtitle->setVisible(!subtitle.isEmpty());
}
QString SettingsCard::title() const { return m_title->text(); }
QString SettingsCard::subtitle() const { return m_subtitle->text(); }

SettingsRow::SettingsRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

// QWidget ignores presses by default, passing them to the parent; accepting keeps the release
// coming to this row.
void SettingsRow::mousePressEvent(QMouseEvent* event) { event->accept(); }

void SettingsRow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Releasing outside the row cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
}

void SettingsRow::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
    m_onTap();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace kivo
