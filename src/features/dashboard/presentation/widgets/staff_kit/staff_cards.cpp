/*
 * Builds two pieces that show labels beside values: a chip sized by the window it sits in, and a
 * glass card of lines. The chip picks its kind of value label once, when built; later language or
 * direction changes go through applyLanguage(), which rewrites a blank value and realigns the
 * label. Showing the chip starts it watching its window, whose resizes then set its fixed width.
 * The card takes its frame and title from addAdminTitledCard() and adds one row per item to the
 * column that returns.
 */
#include "features/dashboard/presentation/widgets/staff_kit/staff_cards.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/widgets/staff_kit/staff_texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::staff {

// The 720 test comes before the clamp, so the width drops there: 719 gives 651, cut to 480, while
// 720 gives 280. Lower down, 500 gives 432, and 200 gives 132, raised to 160.
int InfoChip::widthForWindow(int windowWidth) {
  if (windowWidth >= 720) return 280;
  return std::clamp(windowWidth - 68, 160, 480);
}

// One character in the range is enough, and Arabic-Indic digits lie in it too. Empty text gives
// false.
bool InfoChip::hasArabic(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

InfoChip::InfoChip(const QString& label, const QString& value, std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), m_onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("adminInfoChip"));
  setLook(this, {.role = KivoRole::tintedBox,
                 .tint = KivoColor::card().at(0.22),
                 .side = KivoColor::border().at(0.7),
                 .shape = {.radius = 16}});
  const QString trimmed = value.trimmed();
  m_blank = trimmed.isEmpty();
  m_shown = m_blank ? notAvailableText(prefersArabic(parent ? parent : this)) : trimmed;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  auto* caption = new ClampedTextLabel(label, 1, this);
  caption->setObjectName(QStringLiteral("adminInfoChipLabel"));
  setLook(caption, {.role = KivoRole::tintedText, .tint = KivoColor::mutedText().at(0.7), .shape = {.weight = 800, .pixelSize = 12}});
  row->addWidget(caption, 1);
  if (isLikelyPhoneValue(m_shown)) {
    auto* phone = new CopyablePhoneText(m_shown, this);
    phone->setWordWrap(true);
    m_value = phone;
  } else {
    auto* text = new ClampedTextLabel(m_shown, 2, this);
    text->setLayoutDirection(hasArabic(m_shown) ? Qt::RightToLeft : Qt::LeftToRight);
    m_value = text;
  }
  m_value->setObjectName(QStringLiteral("adminInfoChipValue"));
  // Works on m_value, so it has to follow the branch that creates the label.
  applyLanguage();
  setRole(m_value, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 13});
  row->addWidget(m_value, 2);
  if (m_onTap) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }
  // A first width until showEvent() measures the window the chip ends up in; with no parent, 1280
  // stands in and gives 280.
  setFixedWidth(widthForWindow(parent && parent->window() ? parent->window()->width() : 1280));
}

void InfoChip::applyLanguage() {
  if (m_blank) {
    m_shown = notAvailableText(prefersArabic(this));
    m_value->setText(m_shown);
  }
  const bool rtlPage = layoutDirection() == Qt::RightToLeft || prefersArabic(this);
  // The label's own direction follows its value, not the page. Without AlignAbsolute Qt would
  // mirror left and right by that direction, and an Arabic value on an English page would land on
  // the wrong side.
  m_value->setAlignment((rtlPage ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter);
}

void InfoChip::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange) applyLanguage();
}

void InfoChip::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  followWindow();
}

void InfoChip::followWindow() {
  // A chip moved to another window between two shows must leave the old window's filter, or that
  // window's resizes would keep reaching it. The QPointer turns null if the old window is
  // destroyed first.
  if (m_window != window()) {
    if (m_window) m_window->removeEventFilter(this);
    m_window = window();
    if (m_window) m_window->installEventFilter(this);
  }
  if (m_window) setFixedWidth(widthForWindow(m_window->width()));
}

bool InfoChip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window && event->type() == QEvent::Resize) setFixedWidth(widthForWindow(m_window->width()));
  return QFrame::eventFilter(watched, event);
}

void InfoChip::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  // A release outside the chip cancels the tap, as with a button.
  if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_onTap();
}

void InfoChip::keyPressEvent(QKeyEvent* event) {
  if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
    m_onTap();
    // Skipping the base handler keeps the key event accepted, so it does not travel on to the
    // parent.
    return;
  }
  QFrame::keyPressEvent(event);
}

QVBoxLayout* addAdminTitledCard(QWidget* owner, const QString& title, const QString& titleName, int radius) {
  auto* outer = new QVBoxLayout(owner);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(18, 18, 18, 18), .borderRadius = radius}, owner);
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* heading = new QLabel(title, card->content());
  heading->setObjectName(titleName);
  heading->setTextFormat(Qt::PlainText);
  heading->setWordWrap(true);
  setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 16});
  column->addWidget(heading);
  column->addSpacing(12);
  return column;
}

KeyValueCard::KeyValueCard(const QString& title, const QList<Kv>& items, KeyValueCardOptions options, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("adminKeyValueCard"));
  QVBoxLayout* column = addAdminTitledCard(this, title, QStringLiteral("adminKeyValueTitle"), options.radius);
  // The returned column is installed on the card's content widget, which makes that widget the
  // right parent for the labels.
  QWidget* content = column->parentWidget();
  for (int i = 0; i < items.size(); ++i) {
    // Gaps go between lines only: three items get two, and the space under the title stays as it
    // was.
    if (i > 0) column->addSpacing(options.lineGap);
    auto* line = new QHBoxLayout;
    line->setSpacing(12);
    auto* label = new QLabel(items.at(i).label, content);
    label->setObjectName(QStringLiteral("adminKeyValueLabel"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    setLook(label, {.role = KivoRole::tintedText, .tint = KivoColor::onSurface().at(0.72), .shape = {.weight = 700, .pixelSize = 13}});
    line->addWidget(label, 1);
    const bool phone = options.copyablePhones && isLikelyPhoneValue(items.at(i).value);
    QLabel* value = phone ? new CopyablePhoneText(items.at(i).value, content) : new QLabel(items.at(i).value, content);
    value->setObjectName(QStringLiteral("adminKeyValueValue"));
    value->setTextFormat(Qt::PlainText);
    // Left without AlignAbsolute, so Qt moves the value to the left edge in a right-to-left
    // layout.
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setRole(value, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 14});
    line->addWidget(value, 0);
    column->addLayout(line);
    m_values << value;
  }
  // A card stretched to its neighbour's height keeps its lines at the top.
  column->addStretch(1);
}

}  // namespace kivo::staff
