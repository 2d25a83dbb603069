#pragma once

#include "core/widgets/public_frame_deps.h"

#include <QWidget>

#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace kivo {

class PublicFooter;
class PublicNavbar;

// The frame of the public pages on the brand background: the navigation bar stays at the top,
// below it the page's body and the footer scroll together (the footer follows the body directly).
// It loads the store activities for the footer's categories once; a failed load shows none.
class PublicScaffold : public QWidget {
  Q_OBJECT

public:
  PublicScaffold(QWidget* body, PublicFrameDeps deps, QWidget* parent = nullptr);

  // Puts another body in place of the current one (a page's language switch), keeping the scroll
  // position; the old body is deleted.
  void setBody(QWidget* body);

  QWidget* body() const { return m_body; }
  PublicNavbar* navbar() const { return m_navbar; }
  PublicFooter* footer() const { return m_footer; }
  QScrollArea* scrollArea() const { return m_scroll; }
  const std::vector<PublicStoreActivity>& activities() const { return m_activities; }

private:
  QCoro::Task<void> loadActivities();

  PublicFrameDeps m_deps;
  std::vector<PublicStoreActivity> m_activities;
  PublicNavbar* m_navbar = nullptr;
  PublicFooter* m_footer = nullptr;
  QScrollArea* m_scroll = nullptr;
  QVBoxLayout* m_column = nullptr;
  QWidget* m_body = nullptr;
};

}  // namespace kivo
