#pragma once

#include "core/theme/kivo_brand_colors.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace kivo {

// The frame both printer screens share: a dashboard page around a body that the screen builds,
// built again whenever the screen's language or theme is no longer the one it was built in.
class PrinterSetupPage : public QWidget {
public:
  explicit PrinterSetupPage(QWidget* parent = nullptr);

protected:
  // The page frame with its title and actions; ends with framePage().
  virtual void buildPage() = 0;
  // The body from the screen's state; hands it to replaceBody().
  virtual void buildBody() = 0;

  void framePage(DashboardPage::Options options);
  // Puts `body` (a child of bodyParent()) in place of the body shown so far.
  void replaceBody(QWidget* body);
  QWidget* bodyParent() const { return m_container; }

  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  bool outdated() const;

  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  KivoBrandColors m_frameColors;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
};

}  // namespace kivo
