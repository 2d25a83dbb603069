/*
 * Runs a private cupsd as a child process and reads back the jobs sent to it. Starting writes a
 * complete configuration into a folder of its own, points this process's CUPS client at the
 * private socket, launches the daemon and polls until the queues are listed. Jobs are then read in
 * two ways: their attributes over the socket and their documents straight from the spool folder.
 * Stopping ends only the daemon; the folder stays until the next start or the destructor.
 */
#include "support/private_cups_scheduler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>

namespace kivo::test {

namespace {

// The process id keeps programs running side by side apart. The path is short because a Unix
// socket address holds only about a hundred bytes.
QString cupsTestRoot() { return QStringLiteral("/tmp/kivo-cups-%1").arg(QCoreApplication::applicationPid()); }

bool writeTextFile(const QString& path, const QString& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

// The copies a job asked for; one when it asked nothing.
int cupsJobCopies(http_t* http, int jobId) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(jobId);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ipp_t* response = cupsDoRequest(http, request, "/");  // takes the request
  int copies = 1;
  // With a failed request there is no response and no attribute to find, so the count stays 1.
  if (ipp_attribute_t* attribute = ippFindAttribute(response, "copies", IPP_TAG_INTEGER)) {
    copies = ippGetInteger(attribute, 0);
  }
  ippDelete(response);
  return copies;
}

}  // namespace

QString PrivateCupsScheduler::socketPath() { return cupsTestRoot() + QStringLiteral("/s"); }

// The environment variable reaches child processes started later, while cupsSetServer() changes
// the setting CUPS already holds for the calling thread.
void PrivateCupsScheduler::installClientEnvironment() {
  QDir().mkpath(cupsTestRoot());
  qputenv("CUPS_SERVER", socketPath().toLocal8Bit());
  // The default queue is the scheduler's, not one named in the environment.
  qunsetenv("LPDEST");
  qunsetenv("PRINTER");
  cupsSetServer(socketPath().toLocal8Bit().constData());
}

bool PrivateCupsScheduler::available() { return QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")); }

PrivateCupsScheduler::PrivateCupsScheduler() : m_folder(cupsTestRoot() + QStringLiteral("/run")) {}

PrivateCupsScheduler::~PrivateCupsScheduler() {
  // The daemon has to end first, or it could still be writing into the folder being removed.
  stop();
  QDir(m_folder).removeRecursively();
  QDir().rmdir(cupsTestRoot());  // only when empty
}

// Returns true only when the daemon answers and lists at least as many queues as were asked for.
// After a timeout the daemon keeps running until stop() or the destructor.
bool PrivateCupsScheduler::start(const QList<Queue>& queues) {
  stop();
  installClientEnvironment();
  QDir(m_folder).removeRecursively();
  for (const char* sub : {"etc", "spool", "tmp", "cache", "state", "log"}) QDir().mkpath(m_folder + QLatin1Char('/') + QLatin1String(sub));
  // Clears a socket left by an earlier process with the same id, so that finding the file below
  // means the new daemon made it.
  QFile::remove(socketPath());
  const QString etc = m_folder + QStringLiteral("/etc");
  // PreserveJobFiles keeps documents after printing; jobs() depends on that to read them from the
  // spool.
  writeTextFile(etc + QStringLiteral("/cupsd.conf"),
                QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                               "PreserveJobFiles Yes\nPreserveJobHistory Yes\nMaxJobs 0\n"
                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n")
                    .arg(socketPath()));
  writeTextFile(etc + QStringLiteral("/cups-files.conf"),
                QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                               "StateDir %1/state\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                               "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                               "FileDevice Yes\nUser lp\nGroup lp\nSystemGroup root\n")
                    .arg(m_folder));
  QString printers;
  for (const Queue& queue : queues) {
    const QString tag = queue.isDefault ? QStringLiteral("DefaultPrinter") : QStringLiteral("Printer");
    // The tag fills both ends of the block, so the default queue "Front" opens with
    // <DefaultPrinter Front> and closes with </DefaultPrinter>.
    printers += QStringLiteral("<%1 %2>\nInfo %3\nDeviceURI file:///dev/null\nState Idle\nAccepting Yes\nShared No\n</%1>\n")
                    .arg(tag, queue.name, queue.description);
  }
  writeTextFile(etc + QStringLiteral("/printers.conf"), printers);

  m_process = std::make_unique<QProcess>();
  m_process->setProgram(QStringLiteral("/usr/sbin/cupsd"));
  // "-f" keeps cupsd in the foreground; otherwise it would detach and stop() would have no process
  // to end.
  m_process->setArguments({QStringLiteral("-f"), QStringLiteral("-c"), etc + QStringLiteral("/cupsd.conf"),
                           QStringLiteral("-s"), etc + QStringLiteral("/cups-files.conf")});
  m_process->setProcessChannelMode(QProcess::MergedChannels);
  m_process->start();
  if (!m_process->waitForStarted(5000)) return false;
  const QDeadlineTimer deadline(10000);
  while (!deadline.hasExpired()) {
    // A started process is not yet a listening one, so the socket and the queue list are tried
    // every 50 ms for up to 10 seconds.
    if (QFileInfo::exists(socketPath())) {
      http_t* http = httpConnect2(socketPath().toLocal8Bit().constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER,
                                  1, 1000, nullptr);
      if (http) {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(http, &dests);
        cupsFreeDests(count, dests);
        httpClose(http);
        if (count >= int(queues.size())) return true;
      }
    }
    QThread::msleep(50);
  }
  return false;
}

void PrivateCupsScheduler::stop() {
  if (!m_process) return;
  if (m_process->state() != QProcess::NotRunning) {
    // Asks politely first and kills only after 5 seconds, which gives cupsd time to finish writing
    // its files.
    m_process->terminate();
    if (!m_process->waitForFinished(5000)) {
      m_process->kill();
      m_process->waitForFinished(2000);
    }
  }
  m_process.reset();
  QFile::remove(socketPath());
}

// An unreachable scheduler gives an empty list, the same as one without jobs, so call this before
// stop().
QList<PrivateCupsScheduler::Job> PrivateCupsScheduler::jobs() const {
  QList<Job> result;
  http_t* http = httpConnect2(socketPath().toLocal8Bit().constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                              2000, nullptr);
  if (!http) return result;
  cups_job_t* jobs = nullptr;
  // The null name and the 0 ask for the jobs of all printers and all users, finished ones
  // included.
  const int count = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  for (int i = 0; i < count; ++i) {
    Job job;
    job.id = jobs[i].id;
    job.printer = QString::fromUtf8(jobs[i].dest);
    job.title = QString::fromUtf8(jobs[i].title);
    job.copies = cupsJobCopies(http, job.id);
    // cupsd names spool files by job and document number: job 12 has its first document in
    // d00012-001. If it cannot be opened, the job is still listed with its document left unset.
    QFile document(QStringLiteral("%1/spool/d%2-001").arg(m_folder).arg(job.id, 5, 10, QLatin1Char('0')));
    if (document.open(QIODevice::ReadOnly)) job.document = document.readAll();
    result.append(job);
  }
  cupsFreeJobs(count, jobs);
  httpClose(http);
  std::sort(result.begin(), result.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
  return result;
}

// Still readable after stop(), as the log goes only with the folder.
QString PrivateCupsScheduler::errorLog() const {
  QFile log(m_folder + QStringLiteral("/log/error_log"));
  return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

}  // namespace kivo::test
