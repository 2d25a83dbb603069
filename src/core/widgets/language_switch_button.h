#pragma once

#include <QPushButton>

class QLabel;

namespace kivo {
class KivoIconLabel;
}

namespace kivo {

// The outlined switch between the two languages: the active language's code, a swap mark and the
// other code ("EN", swap, "AR" in English; "AR", swap, "EN" in Arabic). It only shows; the owner acts on clicked().
class LanguageSwitchButton : public QPushButton {
  Q_OBJECT

public:
  explicit LanguageSwitchButton(QWidget* parent = nullptr);

  QString activeCode() const;
  QString otherCode() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();
  QLabel* m_active = nullptr;
  KivoIconLabel* m_swap = nullptr;
  QLabel* m_other = nullptr;
};

}  // namespace kivo
