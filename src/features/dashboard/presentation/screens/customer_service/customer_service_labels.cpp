/*
 * Reduces the service's free status and priority texts to fixed codes, and turns those into labels
 * and badge colours. Ticket labels and badge colours both go through statusCodeFromLabel(), so a
 * badge's text and colours agree for the same input. TicketStatusBadge keeps the raw status, sets
 * its text in refresh() and works out its colours at each paint, which is how it follows language
 * and theme switches. formatError() stands apart: it turns a caught exception into a text to
 * display.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_labels.h"

#include "core/errors/state_error.h"
#include "core/l10n/order_status_labels.h"
#include "core/theme/kivo_color.h"
#include "core/network/api_exceptions.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kivo::customer_service {

bool csArabic(const QWidget* widget) { return prefersArabic(widget); }

// Exact codes and labels are tried first, then words inside a longer text, English before Arabic.
QString statusCodeFromLabel(const QString& text) {
  const QString t = text.trimmed().toLower();
  if (t == QLatin1String("open")) return QStringLiteral("open");
  if (t == QLatin1String("in progress") || t == QLatin1String("in_progress")) return QStringLiteral("in_progress");
  if (t == QLatin1String("resolved")) return QStringLiteral("resolved");
  if (t == QLatin1String("closed")) return QStringLiteral("closed");
  // The order decides when a text holds several words, and "open" comes last of the English ones:
  // "closed, was open" gives "closed", and "open, in progress" gives "in_progress".
  if (t.contains(QLatin1String("progress"))) return QStringLiteral("in_progress");
  if (t.contains(QLatin1String("resolved"))) return QStringLiteral("resolved");
  if (t.contains(QLatin1String("closed"))) return QStringLiteral("closed");
  if (t.contains(QLatin1String("open"))) return QStringLiteral("open");
  if (t.contains(QStringLiteral("قيد")) || t.contains(QStringLiteral("المعالجة"))) return QStringLiteral("in_progress");
  // Both words are required because the first also begins other phrases: "تم القبول" (accepted)
  // does not match and ends as "open".
  if (t.contains(QStringLiteral("تم")) && t.contains(QStringLiteral("الحل"))) return QStringLiteral("resolved");
  if (t.contains(QStringLiteral("مغلق"))) return QStringLiteral("closed");
  return QStringLiteral("open");
}

QString ticketStatusLabel(const QString& text, bool arabic) {
  const QString code = statusCodeFromLabel(text);
  if (code == QLatin1String("in_progress")) return csText(arabic, "In progress", "قيد المعالجة");
  if (code == QLatin1String("resolved")) return csText(arabic, "Resolved", "تم الحل");
  if (code == QLatin1String("closed")) return csText(arabic, "Closed", "مغلق");
  return csText(arabic, "Open", "مفتوح");
}

TicketStatusBadgeColors ticketStatusBadgeColors(const KivoTheme& theme, const QString& text) {
  const bool dark = theme.scheme.dark;
  const QString code = statusCodeFromLabel(text);
  // base tints the fill and the border, ink is the wish for the text. Both start as the error
  // colour, which is what "open" keeps.
  QColor base = theme.scheme.error;
  QColor ink = theme.scheme.error;
  if (code == QLatin1String("in_progress")) {
    base = QColor(0xFF, 0xC1, 0x07);
    ink = dark ? QColor(0xFF, 0xE0, 0x82) : QColor(0xE6, 0x51, 0x00);
  } else if (code == QLatin1String("resolved")) {
    base = QColor(0x4C, 0xAF, 0x50);
    ink = dark ? QColor(0xA5, 0xD6, 0xA7) : QColor(0x2E, 0x7D, 0x32);
  } else if (code == QLatin1String("closed")) {
    base = QColor(0x60, 0x7D, 0x8B);
    // Taken from the theme's own text colour, so unlike the two cases above it needs no dark
    // variant.
    ink = withAlpha(theme.scheme.onSurface, 0.78);
  }
  // The border below uses about twice the fill's opacity in both themes: 0.34 over 0.16 in dark,
  // 0.26 over 0.12 in light.
  const QColor background = withAlpha(base, dark ? 0.16 : 0.12);
  // The label reads on the badge as it shows on the card.
  return {background, withAlpha(base, dark ? 0.34 : 0.26), theme.textOn(ink, composite(background, theme.brand.card))};
}

// Whole words only, unlike the status: " HIGH " gives "high", but "high priority" gives "normal".
QString priorityCodeFromLabel(const QString& text) {
  const QString t = text.trimmed().toLower();
  if (t == QLatin1String("urgent")) return QStringLiteral("urgent");
  if (t == QLatin1String("high")) return QStringLiteral("high");
  if (t == QLatin1String("low")) return QStringLiteral("low");
  return QStringLiteral("normal");
}

// The code "normal" is displayed as "Medium", and so is each text that priorityCodeFromLabel()
// does not recognise.
QString ticketPriorityLabel(const QString& text, bool arabic) {
  const QString code = priorityCodeFromLabel(text);
  if (code == QLatin1String("low")) return csText(arabic, "Low", "منخفض");
  if (code == QLatin1String("high")) return csText(arabic, "High", "مرتفع");
  if (code == QLatin1String("urgent")) return csText(arabic, "Urgent", "عاجل");
  return csText(arabic, "Medium", "متوسط");
}

QString orderStatusLabel(const QString& text, bool arabic) {
  const QString code = text.trimmed().toLower();
  if (code == QLatin1String("accepted")) return csText(arabic, "Accepted", "تم القبول");
  const QString label = orderStatusText(code, arabic);
  // A label equal to the code is taken as "no translation". The caller's text then comes back with
  // its own case and blanks, not the lower-cased code.
  return label == code ? text : label;
}

QString formatError(std::exception_ptr error) {
  // Rethrowing a null exception_ptr is undefined, so it is answered before the try.
  if (!error) return QStringLiteral("Unexpected error");
  try {
    std::rethrow_exception(error);
  } catch (const HttpClientException& failure) {
    if (const HttpResponse* response = failure.response()) {
      if (response->data.is_object()) {
        const Json* message = json::find(response->data, "message");
        if (message && !message->is_null()) return json::toText(*message);
      }
      // A service answer carries no message of its own: ours is a technical one for logs.
      return QStringLiteral("Network error");
    }
    // Reached only when no response came at all; with a response, the failure's own message is not
    // used.
    return failure.message().isEmpty() ? QStringLiteral("Network error") : failure.message();
  } catch (const StateError& failure) {
    return failure.message();
  } catch (...) {
  }
  return QStringLiteral("Unexpected error");
}


// ---- Badge ---------------------------------------------------------------------------------------

TicketStatusBadge::TicketStatusBadge(const QString& status, bool compact, QWidget* parent)
    : QLabel(parent), m_status(status), m_compact(compact) {
  setObjectName(QStringLiteral("csTicketStatusBadge"));
  QFont small = font();
  small.setPixelSize(compact ? 11 : 12);
  small.setWeight(QFont::Black);
  setFont(small);
  // These margins are the badge's padding: sizeHint() adds them and paintEvent() draws the text
  // inside them.
  setContentsMargins(compact ? QMargins(8, 3, 8, 3) : QMargins(10, 5, 10, 5));
  setAlignment(Qt::AlignCenter);
  // Maximum makes the size hint the upper limit: a layout may narrow the badge down to
  // minimumSizeHint() but does not widen it.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  refresh();
}

TicketStatusBadgeColors TicketStatusBadge::colors() const { return ticketStatusBadgeColors(themeFor(this), m_status); }

void TicketStatusBadge::refresh() {
  setText(ticketStatusLabel(m_status, csArabic(this)));
  // The label's length changes with the language, so the layout has to ask for the size again.
  updateGeometry();
  update();
}

// The 2 extra pixels leave slack beside the text, so it is not elided at full width: compact with
// a 40 pixel text gives 40 + 8 + 8 + 2 = 58, leaving 42 inside.
QSize TicketStatusBadge::sizeHint() const {
  const QFontMetrics metrics(font());
  const QMargins margins = contentsMargins();
  return {metrics.horizontalAdvance(text()) + margins.left() + margins.right() + 2,
          metrics.height() + margins.top() + margins.bottom()};
}

QSize TicketStatusBadge::minimumSizeHint() const {
  const QSize full = sizeHint();
  // A badge 80 wide may shrink to 48, where paintEvent() elides its text; one of 45 keeps its full
  // width.
  return {std::min(full.width(), 48), full.height()};
}

void TicketStatusBadge::paintEvent(QPaintEvent*) {
  const TicketStatusBadgeColors shades = colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1 pixel border on whole pixels, which keeps it sharp and
  // inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // The compact form is round at the ends. The other caps its radius at 14: a box 40 high gets 14,
  // one 20 high gets 10.
  const double radius = m_compact ? box.height() / 2 : std::min(14.0, box.height() / 2);
  painter.setPen(QPen(shades.border, 1));
  painter.setBrush(shades.background);
  painter.drawRoundedRect(box, radius, radius);
  painter.setPen(shades.text);
  painter.setFont(font());
  const QRect inner = contentsRect();
  painter.drawText(inner, Qt::AlignCenter, QFontMetrics(font()).elidedText(text(), Qt::ElideRight, inner.width()));
}

void TicketStatusBadge::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // Only a language switch changes the text and the size. The colours are read at paint time, so a
  // theme switch needs just a repaint.
  if (event->type() == QEvent::LocaleChange) refresh();
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) update();
}

}  // namespace kivo::customer_service
