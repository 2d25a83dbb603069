#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

namespace kivo {

struct KivoTheme;

// The offers' status badge colours: the active badge on the tertiary container (the secondary
// colour in a scheme without one) blended towards #B7F5C7, its text on-tertiary-container blended
// towards #0B5D1E; the paused one on the error container blended towards #FFC3C3, its text
// towards #8A1414; by 0.22 and 0.18 in a light theme, 0.10 in a dark one.
struct PromotionBadgeColors {
  QColor background;
  QColor text;
  bool operator==(const PromotionBadgeColors&) const = default;
};
PromotionBadgeColors promotionBadgeColors(const KivoTheme& theme, bool active);
// `from` moved towards `to` by `t`, channel by channel.
QColor blendedColor(const QColor& from, const QColor& to, double t);

// "Active" / "Inactive" on a fully rounded badge in the colours above, read from the theme it is
// drawn in; at most 220 wide.
class PromotionStatusBadge : public QWidget {
  Q_OBJECT
public:
  PromotionStatusBadge(bool active, QString text, QWidget* parent = nullptr);
  bool active() const { return m_active; }
  QString text() const { return m_text; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QFont badgeFont() const;
  bool m_active;
  QString m_text;
};

// A picture frame 16 : 9 with rounded corners: the picture at `url` (cover) with `placeholder`
// while it loads or when there is none, and, while `veiled`, a dark veil with a spinner over it.
class PromotionImageFrame : public QWidget {
  Q_OBJECT
public:
  PromotionImageFrame(const std::optional<QString>& url, QWidget* placeholder, int radius, QWidget* parent = nullptr);
  void setVeiled(bool veiled);
  bool veiled() const;
  QWidget* image() const { return m_image; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return width * 9 / 16; }
  QSize sizeHint() const override { return {480, heightForWidth(480)}; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  int m_radius;
  QWidget* m_image;
  QWidget* m_veil;
};

}  // namespace kivo
