#pragma once

#include "core/widgets/kivo_retry_action.h"

#include <QString>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVariantAnimation;

namespace kivo {

class KivoSpinner;

// An amber notice above content that is still shown after a refresh failed: the screen's title
// and message and a "Retry now" button. Beside the notice when the card's content is 500 wide or
// more, under it at the end side otherwise.
class KivoSyncHintBanner : public QWidget {
  Q_OBJECT

public:
  static constexpr int kWideContentWidth = 500;

  KivoSyncHintBanner(KivoRetryAction onRetry, const QString& title, const QString& message, bool busy = false,
                     QWidget* parent = nullptr);
  ~KivoSyncHintBanner() override;

  // The screen's own refreshing flag.
  void setBusy(bool busy);
  void setTitle(const QString& title);
  void setMessage(const QString& message);

  // Busy while the screen refreshes or a press of the button runs.
  bool isBusy() const { return m_screenBusy || m_ownBusy; }
  void triggerRetry();
  bool isWideArrangement() const { return m_wide; }
  double pulseScale() const;

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void retranslate();
  void refreshBusy();
  void arrange(int contentWidth);

  KivoRetryAction m_onRetry;
  bool m_screenBusy;
  bool m_ownBusy = false;
  bool m_wide = true;
  QVariantAnimation* m_pulse;
  QBoxLayout* m_arrangement = nullptr;
  QWidget* m_notice = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_message = nullptr;
  QPushButton* m_retry = nullptr;
  KivoSpinner* m_spinner = nullptr;
};

}  // namespace kivo
