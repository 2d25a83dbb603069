#pragma once

#include "features/dashboard/presentation/screens/customer_service/customer_service_screen_deps.h"

#include <QPointer>
#include <QWidget>

namespace kivo {

// The signed-in agent's own account: name, e-mail and roles, as the sign-in holds them; no
// service call.
class CustomerServiceProfileScreen : public QWidget {
  Q_OBJECT
public:
  explicit CustomerServiceProfileScreen(CustomerServiceScreenDeps deps, QWidget* parent = nullptr);

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void rebuild();
  CustomerServiceScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
};

}  // namespace kivo
