#pragma once

#include <QWidget>

namespace kivo {

class DashboardPage;
class UnifiedSettingsList;

// The plain settings page of a dashboard: "Settings" with a back button in the title row over the
// shared settings list, whose "About us" opens "/about-us" on top.
class DashboardSettingsScreen : public QWidget {
  Q_OBJECT
public:
  // Takes `list` over; it is laid out without its own scrolling and without padding.
  explicit DashboardSettingsScreen(UnifiedSettingsList* list, QWidget* parent = nullptr);

  DashboardPage* page() const { return m_page; }
  UnifiedSettingsList* list() const { return m_list; }

protected:
  void changeEvent(QEvent* event) override;

private:
  QString title() const;

  DashboardPage* m_page = nullptr;
  UnifiedSettingsList* m_list;
};

}  // namespace kivo
