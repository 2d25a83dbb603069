#pragma once

#include "features/auth/domain/app_user.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace kivo {

class AppRouter;

// Shown for a location that matches no route. A failed location that names an order (it holds
// "order" and a number) opens that order's page right after the first frame instead.
class NotFoundScreen : public QWidget {
  Q_OBJECT

public:
  // `orderLocation` is where to go instead (see orderLocationFor); none shows the texts.
  NotFoundScreen(const QString& failedLocation, std::optional<QString> orderLocation, AppRouter* router,
                 QWidget* parent = nullptr);

  // The order page of `user` for a failed location holding "order" and a digit run (the last
  // run), after removing "%23" and "#"; none otherwise.
  static std::optional<QString> orderLocationFor(const QString& failedLocation, const std::optional<AppUser>& user);

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  QString m_failedLocation;
  QPointer<AppRouter> m_router;
  QLabel* m_title = nullptr;
  QPushButton* m_loginButton = nullptr;
};

}  // namespace kivo
