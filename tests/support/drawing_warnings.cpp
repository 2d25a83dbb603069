/*
 * Catches Qt's drawing and layout complaints by putting a process-wide message handler in place
 * for the life of one object. Qt's handler is a plain function without a context argument, so the
 * constructor publishes the object through an atomic pointer. Messages that contain one of a few
 * known phrases are stored with the current place; matching or not, they are then passed on.
 */
#include "support/drawing_warnings.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace kivo::test {

namespace {

std::atomic<DrawingWarnings*> activeDrawingWarnings{nullptr};

}  // namespace

DrawingWarnings::DrawingWarnings() {
  Q_ASSERT(activeDrawingWarnings.load() == nullptr);
  // Set before the handler is installed, so the first message already finds its object.
  activeDrawingWarnings.store(this);
  m_previous = qInstallMessageHandler(&DrawingWarnings::handle);
}

DrawingWarnings::~DrawingWarnings() {
  // Restored first, so later messages no longer come here.
  qInstallMessageHandler(m_previous);
  activeDrawingWarnings.store(nullptr);
}

bool DrawingWarnings::isDrawingWarning(const QString& message) {
  static const char* const kinds[] = {"QPainter", "Painter not active", "already has a layout", "Negative size"};
  return std::any_of(std::begin(kinds), std::end(kinds),
                     [&](const char* kind) { return message.contains(QLatin1String(kind)); });
}

void DrawingWarnings::handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  DrawingWarnings* self = activeDrawingWarnings.load();
  if (self && isDrawingWarning(message)) {
    // Qt calls the handler on whichever thread logs; the lock ends before the message is passed
    // on.
    const std::lock_guard<std::mutex> lock(self->m_mutex);
    self->m_caught << (self->m_place.isEmpty() ? message : self->m_place + QStringLiteral(": ") + message);
  }
  // Qt hands back its own printing handler when none was installed before.
  if (self && self->m_previous) {
    self->m_previous(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  }
}

void DrawingWarnings::setPlace(const QString& place) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_place = place;
}

QStringList DrawingWarnings::caught() const {
  const std::lock_guard<std::mutex> lock(m_mutex);
  return m_caught;
}

int DrawingWarnings::count() const {
  const std::lock_guard<std::mutex> lock(m_mutex);
  return int(m_caught.size());
}

QStringList DrawingWarnings::summary() const {
  QHash<QString, int> counts;
  QStringList order;
  for (const QString& line : caught()) {
    if (!counts.contains(line)) order << line;
    ++counts[line];
  }
  // Stable, so equal counts keep the order of first appearance.
  std::stable_sort(order.begin(), order.end(), [&](const QString& a, const QString& b) { return counts[a] > counts[b]; });
  QStringList lines;
  for (const QString& line : order) lines << QStringLiteral("%1 x %2").arg(counts[line]).arg(line);
  return lines;
}

void DrawingWarnings::clear() {
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_caught.clear();
}

}  // namespace kivo::test
