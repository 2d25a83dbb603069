/*
 * Builds the shared widgets of the customer-service pages and wires their taps, retries and
 * refreshes to callbacks the page supplies. The helpers hold no page state: texts, busy flags and
 * names come in as arguments, so a page shows a change by building the piece again or by writing
 * to the labels it got back. Widgets are created under the given parent, which owns them. Because
 * a callback may rebuild the page that holds the very widget being clicked, the mouse, key and
 * retry handlers run a local copy of it and touch nothing of their own afterwards.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_labels.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::customer_service {

// The content widget comes from the glass card when framed and is a bare widget otherwise, so
// callers fill content() the same way in both cases. The pointing cursor and the keyboard focus
// are set here once, from whether onTap holds a function.
CsTapCard::CsTapCard(int radius, std::function<void()> onTap, QWidget* parent, bool framed)
    : QWidget(parent), m_radius(radius), m_onTap(std::move(onTap)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  if (framed) {
    m_card = new GlassCard(GlassCard::Options{.padding = QMargins(14, 14, 14, 14), .borderRadius = radius}, this);
    m_content = m_card->content();
    outer->addWidget(m_card);
  } else {
    m_content = new QWidget(this);
    outer->addWidget(m_content);
  }
  if (m_onTap) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }
}

QWidget* CsTapCard::content() const { return m_content; }

void CsTapCard::tap() {
  if (m_onTap) m_onTap();
}

void CsTapCard::mouseReleaseEvent(QMouseEvent* event) {
  // The release must still lie inside the card, so pressing and then dragging off it cancels the
  // tap. Other buttons, and a card without an action, fall through to the default handling.
  if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    const std::function<void()> action = m_onTap;  // the tap may rebuild the list around this card
    action();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void CsTapCard::keyPressEvent(QKeyEvent* event) {
  if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
    event->accept();
    const std::function<void()> action = m_onTap;
    action();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CsTapCard::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(themeFor(this).scheme.primary, 2));
  painter.setBrush(Qt::NoBrush);
  // A 2 px pen is centred on its line and covers 1 px on either side, so the rectangle is drawn in
  // by 1 to keep the whole stroke inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_radius, m_radius);
}

QWidget* csInfoChip(const QString& label, const QString& value, const QString& name, QWidget* parent) {
  auto* chip = new QFrame(parent);
  chip->setObjectName(name);
  setLook(chip, {.role = KivoRole::tintedBox,
                 .tint = KivoColor::card().at(0.22),
                 .side = KivoColor::border().at(0.7),
                 .shape = {.radius = 14}});
  // Maximum keeps the chip from growing past its text when the row has room to spare, and the cap
  // of 460 makes a long value wrap instead of widening the card.
  chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  chip->setMaximumWidth(460);
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(0);
  const QString trimmed = value.trimmed();
  const QString caption = label + QStringLiteral(": ");
  const auto textLabel = [chip](const QString& text, int lines) {
    auto* shown = new ClampedTextLabel(text, lines, chip);
    shown->setObjectName(QStringLiteral("csInfoChipText"));
    setRole(shown, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
    return shown;
  };
  // A phone number needs a widget of its own to be copyable, so this branch lays out two widgets
  // in a row; any other value joins the caption in a single label that may run to three lines.
  if (isLikelyPhoneValue(trimmed)) {
    row->addWidget(textLabel(caption, 1), 0, Qt::AlignVCenter);
    auto* phone = new CopyablePhoneText(trimmed, chip);
    phone->setObjectName(QStringLiteral("csInfoChipPhone"));
    // Its own font: the number's hover look takes its role for a moment.
    QFont font = phone->font();
    font.setPixelSize(13);
    font.setWeight(QFont::Bold);
    phone->setFont(font);
    row->addWidget(phone, 0, Qt::AlignVCenter);
  } else {
    // The value keeps its own direction inside the chip's (a Latin street on an Arabic page).
    const QString isolated = trimmed.isEmpty() ? QString() : dataRun(trimmed);
    row->addWidget(textLabel(caption + isolated, 3), 1);
  }
  return chip;
}

QLabel* csMutedLabel(const QString& text, int weight, QWidget* parent, bool oneLine, int pixelSize) {
  QLabel* label = oneLine ? new ClampedTextLabel(text, 1, parent) : new QLabel(text, parent);
  // Set explicitly because a QLabel otherwise guesses the format and would render markup found in
  // a service's text.
  label->setTextFormat(Qt::PlainText);
  if (!oneLine) label->setWordWrap(true);
  setLook(label, {.role = KivoRole::tintedText, .tint = KivoColor::onSurface().at(0.72), .shape = {.weight = weight, .pixelSize = pixelSize}});
  return label;
}

QLabel* csLabel(const QString& text, int pixelSize, int weight, QWidget* parent, bool oneLine) {
  QLabel* label = oneLine ? new ClampedTextLabel(text, 1, parent) : new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  if (!oneLine) label->setWordWrap(true);
  setRole(label, KivoRole::strongText, std::nullopt, KivoShape{.weight = weight, .pixelSize = pixelSize});
  return label;
}

GlassCard* csSectionCard(const QString& name, QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 18}, parent);
  card->setObjectName(name);
  return card;
}

// Has three looks: the icon with its text when idle, a lone spinner when busy without busyText,
// and a spinner beside a label when busy with one. The look is fixed at creation, so a page builds
// the button again when its busy state changes.
QPushButton* csBusyButton(const QString& icon, const QString& text, bool busy, const QString& name, QWidget* parent,
                          const QString& busyText) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  if (busy && busyText.isEmpty()) {
    auto* spinner = new KivoSpinner(18, 2, KivoColor::onPrimaryFill(), button);
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    button->setMinimumWidth(96);
  } else if (busy) {
    // The spinner stands where the icon stood, beside the busy text, both in the disabled ink.
    button->setText(busyText);
    const QSize room = button->sizeHint();
    button->setText(QString());
    const KivoColor ink = KivoColor::onSurface().at(0.38);
    auto* spinner = new KivoSpinner(16, 2, ink, button);
    spinner->setObjectName(name + QStringLiteral("Spinner"));
    auto* label = new QLabel(busyText, button);
    label->setObjectName(name + QStringLiteral("Text"));
    label->setTextFormat(Qt::PlainText);
    setLook(label, {.role = KivoRole::fixedText, .tint = ink, .shape = {.weight = 600}});
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(8);
    layout->addStretch(1);
    layout->addWidget(spinner, 0, Qt::AlignVCenter);
    layout->addWidget(label, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    // A push button's size hint follows its own text and icon, not a layout placed on it, so the
    // room must be reserved by hand. The added 24 equals the spinner's 16 plus the gap of 8: a
    // measured width of 120 gives 144, unless the layout asks for more.
    button->setMinimumSize(std::max(room.width() + 24, layout->sizeHint().width()), room.height());
  } else {
    button->setIcon(iconFor(icon, 18, KivoColor::onPrimaryFill()));
    button->setText(text);
  }
  // A disabled button emits no clicks, so the action cannot be started again from here while it
  // runs.
  button->setEnabled(!busy);
  return button;
}

QWidget* csFailedRow(QWidget* parent, std::function<void()> onRetry, const QString& retryName) {
  // The language is read once, while building; after a language switch the row has to be built
  // again.
  const bool arabic = csArabic(parent);
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("csFailedRow"));
  QLabel* text = csLabel(csText(arabic, "Failed", "فشل"), 14, 700, row, true);
  text->setObjectName(QStringLiteral("csFailedText"));
  auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), csText(arabic, "Retry", "إعادة المحاولة"), row);
  retry->setObjectName(retryName);
  QObject::connect(retry, &QPushButton::clicked, row, [onRetry = std::move(onRetry)] {
    const std::function<void()> action = onRetry;  // the retry rebuilds the page around this row
    if (action) action();
  });
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  line->addWidget(text, 1);
  line->addWidget(retry, 0);
  return row;
}

// The heading and the muted line start empty, and the page fills them in and refills them when the
// language changes. The returned pointers do not own anything: they stay valid as long as the card
// lives.
CsListHeader csListHeader(const QString& prefix, QWidget* parent) {
  CsListHeader header;
  header.card = csSectionCard(prefix + QStringLiteral("Header"), parent);
  QWidget* content = header.card->content();
  header.heading = csLabel(QString(), 18, 900, content);
  header.line = csMutedLabel(QString(), 600, content, false, 12);
  header.search = new QLineEdit(content);
  header.search->setObjectName(prefix + QStringLiteral("Search"));
  header.search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::onSurface().at(0.72)), QLineEdit::LeadingPosition);
  header.search->setClearButtonEnabled(true);
  header.column = new QVBoxLayout(content);
  header.column->setContentsMargins(0, 0, 0, 0);
  header.column->setSpacing(8);
  header.column->addWidget(header.heading);
  header.column->addWidget(header.line);
  header.column->addWidget(header.search);
  return header;
}

void csRefreshOnF5(QWidget* page, std::function<void()> refresh) {
  auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), page);
  // The shortcut fires while the focus is on the page or inside it, so several pages living in one
  // window do not compete for the same key.
  f5->setContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(f5, &QShortcut::activated, page, std::move(refresh));
}

void csReplacePageFrame(QWidget* page, QPointer<QWidget>& frame, QWidget* body, const QString& title,
                        std::function<QCoro::Task<void>()> onPull, bool withBack, QList<QWidget*> actions) {
  DashboardPage::Options options;
  options.title = title;
  // A page with a back button places it in the leading slot and turns showBackButton off; a page
  // without one leaves both options at their defaults.
  if (withBack) {
    options.leading = new DashboardBackButton;
    options.showBackButton = false;
  }
  options.onRefresh = std::move(onPull);
  options.actions = std::move(actions);
  options.maxWidth = 1160;
  replaceDashboardPageFrame(page, frame, body, std::move(options));
}

void csAddLoadingSpinner(QVBoxLayout* column, QWidget* parent, const QString& name) {
  auto* spinner = new KivoSpinner(28, 3, KivoColor::primary(), parent);
  spinner->setObjectName(name);
  // The fixed gap above and the stretch below hold the spinner near the top instead of the middle
  // of a tall page.
  column->addSpacing(40);
  column->addWidget(spinner, 0, Qt::AlignHCenter);
  column->addStretch(1);
}

}  // namespace kivo::customer_service
