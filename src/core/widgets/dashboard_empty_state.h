#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QLabel;

namespace kivo {

class GlassCard;
class KivoIconLabel;

// The card a dashboard or customer screen shows in place of a list that is loading, failed or
// empty: an icon, the title in bold over the message in the secondary text colour, and an
// optional action (a "Retry" button, say). From 520 px of width the parts stand in one row, the
// text taking the room left; narrower they stack, everything at the start of the reading
// direction.
class DashboardEmptyState : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QString title;
    QString message;
    QWidget* action = nullptr;             // taken over by the card; none when null
    QString icon = QStringLiteral("info");  // the information outline
    QColor iconColor{};                    // invalid: the theme's secondary text colour
  };

  static constexpr int kRowFromWidth = 520;

  explicit DashboardEmptyState(const Options& options, QWidget* parent = nullptr);

  QString title() const;
  QString message() const;
  QWidget* action() const { return m_action; }
  KivoIconLabel* iconLabel() const { return m_icon; }
  // True while the parts stand side by side.
  bool laidOutInRow() const { return m_row; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void arrange(int width);
  void applyColours();
  void applyTexts();

  GlassCard* m_card;
  QBoxLayout* m_layout;
  KivoIconLabel* m_icon;
  QWidget* m_texts;
  QLabel* m_title;
  QLabel* m_message;
  QWidget* m_action;
  QColor m_iconColor;
  QString m_titleText;
  QString m_messageText;
  bool m_row = false;
  bool m_arranged = false;
};

}  // namespace kivo
