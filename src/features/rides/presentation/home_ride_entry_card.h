#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace kivo {

class KivoHttpClient;
class KivoIconLabel;
class KivoSettingsController;

// The entry to rides on the customer home: shown only while the ride service is on and serves the
// customer's chosen place (governorate, city and region); otherwise it takes no space and draws
// nothing. It asks the service when the place's "governorate:city" changes and keeps every answer
// for the run, so a place asked before shows its answer at once. A tap turns ride mode on and
// opens the rides page.
class HomeRideEntryCard : public QWidget {
  Q_OBJECT

public:
  HomeRideEntryCard(KivoSettingsController* settings, KivoHttpClient* http, QWidget* parent = nullptr);

  bool isShown() const { return m_visible; }
  QPushButton* button() const { return m_button; }

  // "governorate:city" of the saved place, an empty text for a missing part.
  static QString areaKeyFor(const std::optional<QString>& governorate, const std::optional<QString>& city);
  static void clearAnswersForTests();

protected:
  void changeEvent(QEvent* event) override;

private:
  void applyTexts();
  void checkStatus();
  QCoro::Task<void> fetchStatus();
  void setShown(bool shown);
  static QHash<QString, bool>& answers();

  QPointer<KivoSettingsController> m_settings;
  KivoHttpClient* m_http;
  std::optional<QString> m_lastKey;
  bool m_visible = false;
  QPushButton* m_button = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_fresh = nullptr;
  QLabel* m_subtitle = nullptr;
  KivoIconLabel* m_arrow = nullptr;
};

}  // namespace kivo
