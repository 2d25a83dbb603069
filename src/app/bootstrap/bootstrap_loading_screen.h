#pragma once

#include <QWidget>
#include <QtGlobal>

// The loading screen is app.so's own: app.so draws it as the program's first frame, before the
// application module is loaded, and the module goes on with the same screen through this class.
#if defined(KIVO_BUILDING_START_LIBRARY)
#define KIVO_START_API Q_DECL_EXPORT
#else
#define KIVO_START_API Q_DECL_IMPORT
#endif

class QLabel;
class QPushButton;

namespace kivo {

// A circular progress indicator that turns while visible.
class CircularProgressIndicator : public QWidget {
  Q_OBJECT
public:
  CircularProgressIndicator(const QColor& color, double strokeWidth, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {26, 26}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  QColor m_color;
  double m_strokeWidth;
  int m_angle = 0;
  int m_timerId = 0;
  void timerEvent(QTimerEvent* event) override;
};

// The product mark as the loading screen shows it, 168 px wide.
inline constexpr const char* kBootstrapMarkAsset = "assets/images/brevantkivo_mark_168.png";

// The screen shown while the composition root is being built: the product mark, a progress
// indicator and "BREVANT KIVO" on the light sand background. When building failed it also shows
// the failure and a retry button. `markFile` is the mark's image (kBootstrapMarkAsset in the asset
// folder); without it the screen shows no mark.
class KIVO_START_API BootstrapLoadingScreen : public QWidget {
  Q_OBJECT
public:
  explicit BootstrapLoadingScreen(const QString& markFile = {}, QWidget* parent = nullptr);

  // Loading: the indicator turns. Failed: the failure and the retry button. Retrying: the failure
  // stays, the indicator turns and the button is disabled until the build ends.
  enum class State { Loading, Failed, Retrying };
  void setState(State state);
  State state() const { return m_state; }

signals:
  void retryRequested();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  State m_state = State::Loading;
  QWidget* m_indicator = nullptr;
  QLabel* m_failure = nullptr;
  QPushButton* m_retry = nullptr;
};

}  // namespace kivo
