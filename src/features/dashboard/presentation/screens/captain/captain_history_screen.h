#pragma once

#include "core/utils/json.h"
#include "features/dashboard/presentation/screens/captain/captain_shared.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

// The captain's past rides, the first page of the history: all, completed or cancelled, each
// with its fare, profit, passenger, route and rating.
class CaptainHistoryScreen : public QWidget {
  Q_OBJECT
public:
  explicit CaptainHistoryScreen(CaptainScreenDeps deps, QWidget* parent = nullptr);
  ~CaptainHistoryScreen() override;

  bool loading() const { return m_loading; }
  const std::optional<QString>& error() const { return m_error; }
  const QList<Json>& rides() const { return m_rides; }
  const QString& activeTab() const { return m_activeTab; }

  // Reads the history; completes when the load is over. Never fails.
  QCoro::Task<void> loadHistory();

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  void buildFrame();
  void render();
  void startLoad();
  QWidget* buildBody(QWidget* parent);
  QWidget* buildContent(QWidget* parent);
  QWidget* buildTabChip(const QString& label, const QString& value, QWidget* parent);
  QWidget* buildHistoryCard(const Json& ride, QWidget* parent);
  QWidget* buildErrorView(QWidget* parent);

  CaptainScreenDeps m_deps;
  captain::CaptainPageHost m_host;
  bool m_frameArabic = false;
  bool m_loading = true;
  std::optional<QString> m_error;
  QList<Json> m_rides;
  QString m_activeTab = QStringLiteral("all");
  // Only the newest started load sets the state.
  quint64 m_loadNumber = 0;
};

}  // namespace kivo
