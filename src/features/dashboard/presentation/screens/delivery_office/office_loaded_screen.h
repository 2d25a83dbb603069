#pragma once

#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>

class QVBoxLayout;

namespace kivo::office {

// The frame an office page that loads what it shows builds on: the page frame with its refresh
// (also F5), a rebuild coalesced to the next turn of the event loop, the language switch, and the
// load's state, where only the latest load's answer is kept.
class OfficeLoadedScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { running, succeeded, failed };

  ~OfficeLoadedScreen() override;

  // A new load of what the page shows, the shown one; its failure reaches the caller.
  virtual QCoro::Task<void> reload() = 0;

  LoadState loadState() const { return m_state; }

signals:
  void rebuilt();

protected:
  OfficeLoadedScreen(OfficeScreenDeps deps, const QString& objectName, QWidget* parent);

  // The frame, the first view and the first load: the last call of the page's constructor.
  void startOfficeScreen();
  // The frame's title and subtitle; its refresh is added here.
  virtual DashboardPage::Options frameOptions() const = 0;
  virtual void rebuild() = 0;
  void changeEvent(QEvent* event) override;
  void scheduleRebuild();

  TimeSource& time() const;
  // The service client, or std::logic_error for a page built without one.
  KivoHttpClient& officeHttp() const;
  // A load starts: the spinner shows; the number tells the answer of this load apart.
  quint64 beginOfficeLoad();
  bool isLatestOfficeLoad(quint64 load) const { return load == m_generation; }
  // The latest load ended (failure null when it succeeded); the view follows.
  void finishOfficeLoad(std::exception_ptr failure);

  // The loading and failed views of the column, the latter with the load's error and, given a
  // name for it, "Retry".
  void addOfficeSpinner(const QString& name);
  void addOfficeLoadFailure(const QString& title, const QString& name, const QString& retryName = QString());

  OfficeScreenDeps m_deps;
  LoadState m_state = LoadState::running;
  std::exception_ptr m_failure;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;

private:
  void rebuildFrame();

  quint64 m_generation = 0;
  QPointer<QWidget> m_pageFrame;
  bool m_rebuildQueued = false;
};

}  // namespace kivo::office
