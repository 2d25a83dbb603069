#pragma once

// The administration's picture gallery (an application's documents, a store's papers) and the
// full-window viewer it opens; other screens open the viewer on its own too (a top-up receipt):
//
//   auto* gallery = new ImageGalleryCard(pickText(this, "Documents", "المستندات"),
//                                        {{pickText(this, "ID front", "البطاقة - وجه"), row.idFront}}, m_deps.apiBase);
//   ImageViewerScreen::open(this, pickText(this, "Receipt", "الإيصال"), resolvePublicImageUrl(path, apiBase));

#include "core/widgets/system_back.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kivo {

class KivoNetworkImage;
class ZoomablePictureView;

namespace admin {

// One picture of a gallery: its caption and its stored media path or address.
struct GalleryImage {
  QString label;
  QString url;
};

// A glass card with the title and a grid of the pictures: 4 columns from 720 px, 3 from 420,
// else 2, 10 px apart; each tile a square picture (with a zoom sign in its top end corner) over
// a 44 px caption band. A tile opens the picture in the viewer.
class ImageGalleryCard : public QWidget {
  Q_OBJECT
public:
  static int columnsFor(int width);

  ImageGalleryCard(const QString& title, const QList<GalleryImage>& images, const QString& apiBase, QWidget* parent = nullptr);
  // The tiles in list order, and the displayable address each shows.
  QList<QWidget*> tiles() const { return m_tiles; }
  QStringList resolvedUrls() const { return m_urls; }
  QWidget* grid() const { return m_grid; }

private:
  QList<QWidget*> m_tiles;
  QStringList m_urls;
  QWidget* m_grid = nullptr;
};

// One picture over the whole window, above the current page: a black page whose black top bar
// holds the back control and the title, and the picture fitted inside, zoomable from 1x to 6x by
// wheel, pinch or "+" and "-" and movable while zoomed; a progress indicator stands while it loads
// and when it cannot be loaded. Back, Escape and the system back close it.
class ImageViewerScreen : public QWidget, public SystemBackRule {
  Q_OBJECT
public:
  static constexpr double kMaximumZoom = 6.0;

  // Opens the viewer over the window of `context`.
  static ImageViewerScreen* open(QWidget* context, const QString& title, const QString& imageUrl);

  ImageViewerScreen(const QString& title, const QString& imageUrl, QWidget* window);

  ZoomablePictureView* zoom() const { return m_zoom; }
  KivoNetworkImage* picture() const { return m_picture; }
  QString title() const { return m_title; }
  bool handleSystemBack() override;
  // Closes the viewer; it is deleted afterwards.
  void dismiss();

signals:
  void closed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QString m_title;
  ZoomablePictureView* m_zoom = nullptr;
  KivoNetworkImage* m_picture = nullptr;
  bool m_dismissed = false;
};

}  // namespace admin
}  // namespace kivo
