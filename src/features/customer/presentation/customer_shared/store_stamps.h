#pragma once

#include <QWidget>

namespace kivo {

// The tilted "Coming soon" / "قريبًا" stamp of a store without products: primary colour at 92 %,
// thin white border; the compact form (small logos) has 9-point text instead of 14.
class ComingSoonStoreStamp : public QWidget {
  Q_OBJECT
public:
  explicit ComingSoonStoreStamp(bool compact = false, QWidget* parent = nullptr);
  QString text() const;
  bool isCompact() const { return m_compact; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  bool m_compact;
};

// The red "Closed now" / "مغلق الآن" stamp, turned by -0.1 radian; one size.
class ClosedStoreStamp : public QWidget {
  Q_OBJECT
public:
  explicit ClosedStoreStamp(bool compact = false, QWidget* parent = nullptr);
  QString text() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
};

}  // namespace kivo
