#pragma once

#include "features/dashboard/domain/seller/seller_schedules_payload.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <vector>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class TimeSource;

namespace seller {

// The time a field holds ("9:05", "21:30": one or two digits, a colon and two digits, hour 0..23,
// minute 0..59), or `now`'s hour and minute for anything else ("24:00", "9:5", "09:00:00", "").
QTime parseScheduleTimeOrNow(const QString& text, const QDateTime& now);
// "09:05".
QString formatScheduleTime(QTime time);

}  // namespace seller

struct SellerSchedulesScreenDeps {
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;  // the pickers' "now" and the snack bars' clock; the system's when none
};

// The store's weekly opening hours, saved as a whole week, and its dated exceptions, added one at
// a time through a few short dialogs.
class SellerSchedulesScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerSchedulesScreen(SellerSchedulesScreenDeps deps, QWidget* parent = nullptr);
  ~SellerSchedulesScreen() override;

  bool loading() const { return m_loading; }
  bool saving() const { return m_saving; }
  // Save works only once a load succeeded: before that, the week it would send is empty.
  bool hasLoaded() const { return m_loaded; }
  const std::vector<SellerScheduleDay>& days() const { return m_days; }
  const std::vector<SellerScheduleException>& exceptions() const { return m_exceptions; }
  QString openingTime(const QString& day) const { return m_open.value(day); }
  QString closingTime(const QString& day) const { return m_close.value(day); }
  bool isClosed(const QString& day) const { return m_closed.value(day); }

  QCoro::Task<void> fetch();
  QCoro::Task<void> save();
  QCoro::Task<void> addException();
  // Opens the time picker for one day's opening or closing field.
  QCoro::Task<void> pickTime(QString day, bool opening);
  void setDayOpen(const QString& day, bool open);

signals:
  void rebuilt();
  void actionFinished();  // after each save and each exception flow

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QString text(const char* english, const char* arabicText) const;
  TimeSource& clock() const;
  void showSnack(const QString& message);
  void buildPage();
  void render();
  QWidget* buildDay(const SellerScheduleDay& day, QWidget* parent);
  QWidget* timeField(const QString& day, bool opening, QWidget* parent);
  QWidget* buildExceptions(QWidget* parent);
  // After a change was sent: its failure's text, or `done` and a reload.
  QCoro::Task<void> finishChange(std::exception_ptr failure, bool arabic, QString done);

  SellerSchedulesScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QString m_frameKey;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  QPointer<QPushButton> m_saveButton;
  bool m_started = false;

  bool m_loading = false;
  bool m_saving = false;
  bool m_loaded = false;
  bool m_addingException = false;
  std::vector<SellerScheduleDay> m_days;
  std::vector<SellerScheduleException> m_exceptions;
  // Per day name, for the screen's life: what the fields show and the closed flags.
  QHash<QString, QString> m_open;
  QHash<QString, QString> m_close;
  QHash<QString, bool> m_closed;
};

}  // namespace kivo
