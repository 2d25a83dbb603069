#pragma once

#include "core/widgets/system_back.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace kivo {

class UnifiedSettingsList;

// The customer's settings page: an app bar with a back button and "Settings" over the settings
// list every user shares, scrolling, 16 px around it; "About us" opens "/about-us" on top. Back
// (the button or the system back) pops, else goes to the customer home.
class SettingsScreen : public QWidget, public SystemBackRule {
  Q_OBJECT
public:
  // Takes `list` over.
  explicit SettingsScreen(UnifiedSettingsList* list, QWidget* parent = nullptr);

  UnifiedSettingsList* list() const { return m_list; }
  void handleBack();
  bool handleSystemBack() override;

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void applyTexts();

  UnifiedSettingsList* m_list;
  QToolButton* m_back = nullptr;
  QLabel* m_title = nullptr;
};

}  // namespace kivo
