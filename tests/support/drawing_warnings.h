#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

namespace kivo::test {

// Collects what Qt says when a widget is drawn or laid out wrongly while it lives: a painter that
// could not start or was used inactive, a layout set on a widget that has one, a negative size.
// Every message still goes on to the handler that was there before. One at a time.
class DrawingWarnings {
public:
  DrawingWarnings();
  ~DrawingWarnings();
  DrawingWarnings(const DrawingWarnings&) = delete;
  DrawingWarnings& operator=(const DrawingWarnings&) = delete;

  // Whether Qt's `message` tells of such a fault.
  static bool isDrawingWarning(const QString& message);

  // Where the program is (a page, a step), written before each message caught from now on.
  void setPlace(const QString& place);
  // The messages caught, each as "place: message".
  QStringList caught() const;
  int count() const;
  // The messages caught, each once with its count ("12 x place: message"), most frequent first.
  QStringList summary() const;
  void clear();

private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

  mutable std::mutex m_mutex;
  QString m_place;
  QStringList m_caught;
  QtMessageHandler m_previous = nullptr;
};

}  // namespace kivo::test
