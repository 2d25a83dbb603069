#pragma once

#include <QDialog>
#include <QString>

#include <functional>

namespace kivo {

// The background notifier's new-order window: on top of every other window, centred, with the
// title, the body and "Close" / "Open order" at the reading end; Arabic (right to left) when the
// title or the body holds an Arabic letter; drawn in the program's light look. It never takes the
// keyboard from the window the person types in. Both buttons end the ringer first. Several can
// be open at once; each deletes itself when closed.
class DashboardOrderAlertWindow : public QDialog {
  Q_OBJECT
public:
  struct Actions {
    std::function<void()> stopRinger;
    std::function<void(const QString& route)> openRoute;
  };

  DashboardOrderAlertWindow(QString title, QString body, QString route, Actions actions, QWidget* parent = nullptr);

  // True when the text holds a character of the Arabic block U+0600 to U+06FF.
  static bool hasArabic(const QString& text);
  bool isArabic() const { return m_arabic; }

  // Restores and raises the window in the middle of its screen, without activating it.
  void present();

private:
  void stopRinger();

  QString m_route;
  Actions m_actions;
  bool m_arabic = false;
};

}  // namespace kivo
