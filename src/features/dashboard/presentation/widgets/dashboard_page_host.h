#pragma once

#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace kivo {

// The frame of a dashboard page whose body is built anew on every change: the dashboard page
// frame around a body column. The frame is made again when the language changes (it carries the
// title); the body is replaced whole by setBody(), and the control that had the keyboard focus
// gets it back in the new body when one of the same name is there.
class DashboardPageHost {
public:
  // `bodyName` names the column that holds the body.
  DashboardPageHost(QWidget* screen, const QString& bodyName);

  // Frames the body in a new page frame built from `options`.
  void frame(DashboardPage::Options options);
  void setBody(QWidget* body);
  QWidget* bodyParent() const { return m_bodyParent; }
  QWidget* body() const { return m_body; }
  QWidget* page() const { return m_frame; }

private:
  QWidget* m_screen;
  QWidget* m_bodyParent;
  QVBoxLayout* m_bodyLayout;
  QPointer<QWidget> m_frame;
  QPointer<QWidget> m_body;
};

}  // namespace kivo
