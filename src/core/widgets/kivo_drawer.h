#pragma once

#include <QPointer>
#include <QWidget>

namespace kivo {

// A side drawer drawn over a host widget: a dimmed backdrop and a panel along the start edge
// (left, or right under right-to-left). Escape or a press on the backdrop closes it; closing
// hands the focus back to where it was.
class KivoDrawer : public QWidget {
  Q_OBJECT

public:
  static constexpr int kDefaultWidth = 304;

  // `content` is owned by the drawer; the drawer covers `host` and follows its size.
  KivoDrawer(QWidget* host, QWidget* content, int panelWidth = kDefaultWidth);
  ~KivoDrawer() override;

  QWidget* panel() const { return m_panel; }
  QWidget* content() const { return m_content; }
  bool isOpen() const { return isVisible(); }
  QRect panelGeometry() const;

public slots:
  void open();
  void close();

signals:
  void opened();
  void closed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void place();

  QPointer<QWidget> m_host;
  QWidget* m_panel;
  QWidget* m_content;
  int m_panelWidth;
  QPointer<QWidget> m_focusBefore;
};

}  // namespace kivo
