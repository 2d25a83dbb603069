/*
 * Shows messages one at a time in each window, through a queue object that is created with the
 * first message. enqueue() appends and calls pump(), which shows the oldest message if no bar is
 * up and otherwise waits for the current bar's dismissed signal. That signal runs pump() again, so
 * the queue empties itself bar by bar.
 */
#include "core/widgets/queued_snack_bar.h"

#include "core/widgets/kivo_snack_bar.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>

namespace kivo {

namespace {

constexpr const char* kQueueName = "kivo_snack_bar_queue";

// The waiting messages of one window; it lives as a child of the window.
class SnackBarQueue : public QObject {
public:
  explicit SnackBarQueue(QWidget* window) : QObject(window), m_window(window) {
    setObjectName(QString::fromLatin1(kQueueName));
  }

  static SnackBarQueue* of(const QWidget* context, bool create) {
    if (!context) return nullptr;
    QWidget* window = context->window();
    // The class has no Q_OBJECT, so the name is what identifies the queue. Looking at direct
    // children only keeps the queue of a dialog inside this window from being taken for this one.
    auto* queue = window->findChild<SnackBarQueue*>(QString::fromLatin1(kQueueName), Qt::FindDirectChildrenOnly);
    if (!queue && create) queue = new SnackBarQueue(window);
    return queue;
  }

  void enqueue(const QString& message, std::chrono::milliseconds duration, TimeSource& time,
               std::optional<QString> actionLabel, std::function<void()> onAction) {
    m_pending.push_back({message, duration, &time, std::move(actionLabel), std::move(onAction)});
    pump();
  }

  QStringList messages() const {
    QStringList out;
    for (const Pending& p : m_pending) out << p.message;
    return out;
  }

private:
  struct Pending {
    QString message;
    std::chrono::milliseconds duration;
    // Not owned: the time source must outlive the wait in the queue and the bar that uses it.
    TimeSource* time;
    std::optional<QString> actionLabel;
    std::function<void()> onAction;
  };

  void pump() {
    if (m_pending.empty() || !m_window) return;
    if (KivoSnackBar* shown = KivoSnackBar::current(m_window)) {
      wakeWhenGone(shown);
      return;
    }
    // Copied, since pop_front destroys the entry, and removed before the bar is created so that
    // the same message cannot be taken twice.
    const Pending next = m_pending.front();
    m_pending.pop_front();
    KivoSnackBar* bar = next.actionLabel
                            ? new KivoSnackBar(m_window->window(), next.message, {QColor(0x32, 0x32, 0x32), std::nullopt},
                                               next.actionLabel, next.onAction, next.duration, *next.time)
                            : showPlainSnackBar(m_window, next.message, next.duration, *next.time);
    if (bar) wakeWhenGone(bar);
  }

  // Looks again after the bar has left; queued, so a bar that replaced it is seen and waited for.
  void wakeWhenGone(KivoSnackBar* bar) {
    // Three messages queued behind one bar make one connection, not three, so its dismissal pumps
    // once. m_watched is a QPointer and turns null with the bar, so a later bar at the same
    // address is not mistaken for it.
    if (bar == m_watched) return;
    m_watched = bar;
    connect(bar, &KivoSnackBar::dismissed, this, [this] { pump(); }, Qt::QueuedConnection);
  }

  QPointer<QWidget> m_window;
  QPointer<KivoSnackBar> m_watched;
  std::deque<Pending> m_pending;
};

}  // namespace

void showQueuedPlainSnackBar(QWidget* context, const QString& message, std::chrono::milliseconds duration,
                             TimeSource& time, std::optional<QString> actionLabel, std::function<void()> onAction) {
  if (SnackBarQueue* queue = SnackBarQueue::of(context, true)) {
    queue->enqueue(message, duration, time, std::move(actionLabel), std::move(onAction));
  }
}

QStringList queuedSnackBarMessages(const QWidget* context) {
  // Asking for the messages does not create a queue.
  const SnackBarQueue* queue = SnackBarQueue::of(context, false);
  return queue ? queue->messages() : QStringList();
}

}  // namespace kivo
