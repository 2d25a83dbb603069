#pragma once

#include <QPushButton>

class QLabel;

namespace kivo {

// The outlined switch between the two languages: the active language's code, a swap mark and the
// other code ("EN ⇄ AR" in English, "AR ⇄ EN" in Arabic). It only shows; the owner acts on clicked().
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
  QLabel* m_swap = nullptr;
  QLabel* m_other = nullptr;
};

}  // namespace kivo
