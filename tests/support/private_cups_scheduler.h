#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace kivo::test {

// A CUPS scheduler of the test's own: its configuration, spool and logs in a private folder, its
// socket at a fixed path of this process that CUPS_SERVER names, never the machine's printers.
// Queues are raw and write nowhere; the scheduler keeps every job's document and history, so a
// test reads back what was printed. Started and stopped by the test that needs it.
class PrivateCupsScheduler {
public:
  struct Queue {
    QString name;
    QString description;
    bool isDefault = false;
  };
  struct Job {
    int id = 0;
    QString printer;
    QString title;
    int copies = 1;  // as the job asked; one when it asked nothing (the queues' default)
    QByteArray document;
  };

  PrivateCupsScheduler();
  ~PrivateCupsScheduler();  // stops the scheduler

  // Points this process's CUPS clients at the private socket. Call before any CUPS use.
  static void installClientEnvironment();
  static QString socketPath();
  // Whether cupsd is installed here.
  static bool available();

  // Writes the queues and starts the scheduler; true once it answers.
  bool start(const QList<Queue>& queues);
  void stop();

  // Every job the scheduler has taken, oldest first, with its document.
  QList<Job> jobs() const;
  QString errorLog() const;

private:
  QString m_folder;
  std::unique_ptr<QProcess> m_process;
};

}  // namespace kivo::test
