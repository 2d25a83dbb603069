#pragma once

#include "core/widgets/system_back.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

namespace kivo {

// The text of one notification on a page of its own: heading, date line and body in a glass
// card. Back pops, or goes to `homeLocation` (the signed-in user's home when the page was built).
class NotificationMessageScreen : public QWidget, public SystemBackRule {
  Q_OBJECT
public:
  NotificationMessageScreen(QString title, QString body, std::optional<QString> createdAt, QString homeLocation,
                            QWidget* parent = nullptr);

  // The date line: short date " • " time of day in local time; a text that is no date as sent.
  static QString createdAtText(const std::optional<QString>& createdAt, bool arabic);

  void handleBack();
  bool handleSystemBack() override;

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void applyTexts();

  QString m_titleText;
  QString m_bodyText;
  std::optional<QString> m_createdAt;
  QString m_homeLocation;
  QToolButton* m_back = nullptr;
  QLabel* m_barTitle = nullptr;
  QLabel* m_heading = nullptr;
  QLabel* m_date = nullptr;
  QLabel* m_body = nullptr;
};

}  // namespace kivo
