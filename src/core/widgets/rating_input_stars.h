#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QToolButton;

namespace kivo {

// Five star buttons for choosing a rating of 1 to 5; the value shown is clamped to 0..5.
class RatingInputStars : public QWidget {
  Q_OBJECT

public:
  static constexpr int kStarCount = 5;

  RatingInputStars(int value, std::function<void(int)> onChanged, bool enabled = true, int starSize = 22,
                   QColor filledColor = QColor(0xF5, 0x9E, 0x0B), QWidget* parent = nullptr);

  void setValue(int value);
  int value() const { return m_value; }  // the clamped value
  // Star n (1..5), named "kivo_rating_star_<n>".
  QToolButton* star(int n) const;
  bool isStarFilled(int n) const { return m_value >= n; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();
  int m_value = 0;
  int m_starSize;
  QColor m_filled;
  std::function<void(int)> m_onChanged;
  QList<QToolButton*> m_stars;
};

}  // namespace kivo
