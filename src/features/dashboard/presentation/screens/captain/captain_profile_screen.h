#pragma once

#include "core/utils/json.h"
#include "features/dashboard/presentation/screens/captain/captain_shared.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

// The captain's profile: name, phone and rating, and the registered vehicle, whose details the
// captain corrects in a dialog.
class CaptainProfileScreen : public QWidget {
  Q_OBJECT
public:
  explicit CaptainProfileScreen(CaptainScreenDeps deps, QWidget* parent = nullptr);
  ~CaptainProfileScreen() override;

  bool loading() const { return m_loading; }
  const std::optional<QString>& error() const { return m_error; }
  const std::optional<Json>& profile() const { return m_profile; }

  // Reads the profile; completes when the load is over. Never fails.
  QCoro::Task<void> loadProfile();
  // The vehicle dialog over `captain`; saves when confirmed. Completes when it is over.
  QCoro::Task<void> editVehicleDialog(Json captain);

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
  QWidget* buildPropRow(const QString& label, const QString& value, const QString& name, QWidget* parent);

  CaptainScreenDeps m_deps;
  captain::CaptainPageHost m_host;
  bool m_frameArabic = false;
  bool m_loading = true;
  std::optional<QString> m_error;
  std::optional<Json> m_profile;
  quint64 m_loadNumber = 0;
};

}  // namespace kivo
