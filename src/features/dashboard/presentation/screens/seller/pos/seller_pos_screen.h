#pragma once

#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_state.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace kivo {

class SellerPosCartController;

struct SellerPosScreenDeps {
  SellerPosStateDeps state;
  std::function<QString()> currentPath;  // the router's current path; the navigator's when empty
  // Goes to a route (replacing the current location); the navigator's go() when empty.
  std::function<void(const QString&)> goToRoute;
};

// The seller's point-of-sale screen: the cashier at "/seller/pos" and the desks and device
// settings at its children, all over one SellerPosState. It shows the loading page ("POS" with
// the loading text and a progress ring) until the local data is applied, the start-up failure
// with a retry when start-up fails, then the workspace's page. It is the hub client's page while
// it is open.
class SellerPosScreen : public QWidget, public LocalHubPage {
  Q_OBJECT
public:
  enum class View { loading, failure, workspace };

  // The workspace of a route argument "workspace" ("pos", "deliveryDesk", ...); `pos` for any
  // other text.
  static SellerPosWorkspaceMode workspaceFromArgument(const QString& argument);

  SellerPosScreen(SellerPosWorkspaceMode workspace, SellerPosScreenDeps deps, QWidget* parent = nullptr);
  ~SellerPosScreen() override;

  SellerPosWorkspaceMode workspaceMode() const { return m_state->workspaceMode(); }
  SellerPosState& state() const { return *m_state; }
  // The order being built and its checkout; the cashier's only (null on the desks).
  SellerPosCartController* cartController() const { return m_cartController; }
  View view() const { return m_view; }
  // The page of the current view (the workspace's page once shown).
  QWidget* currentPage() const { return m_page; }

  // The route changed: the cashier takes a pending draft when it is the current page again.
  void handleRouteChanged();

  // LocalHubPage
  bool isArabic() const override;
  void showHubMessage(const QString& text, std::chrono::milliseconds duration) override;
  QString currentRoutePath() const override;
  void goToRouteAfterFrame(const QString& route) override;
  bool openedAsCashier() const override;
  QCoro::Task<bool> confirmLocalPosAction(QString title, QString message, QString cancelLabel,
                                          QString confirmLabel) override;

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private slots:
  void handleRouteChangedSlot();

private:
  // The page of the screen's workspace once the local data is applied. The cashier page and the
  // desk page plug in here, one case each.
  QWidget* buildWorkspacePage();
  QWidget* buildLoadingPage();
  QWidget* buildFailurePage(const QString& failure);
  void refreshView(bool force = false);
  void showPage(QWidget* page, View view);

  SellerPosScreenDeps m_deps;
  SellerPosState* m_state;
  SellerPosCartController* m_cartController = nullptr;
  QStackedLayout* m_stack = nullptr;
  QPointer<QWidget> m_page;
  View m_view = View::loading;
  bool m_builtArabic = false;
  bool m_routeHooked = false;
  bool m_wasCurrent = false;
};

}  // namespace kivo
