/*
 * Shows a card of picture tiles and opens a chosen picture in a black viewer that covers the whole
 * window. The card resolves each image address once and gives it to a tile; a click or key press
 * on the tile passes that address and the label to the viewer. The viewer is a child of the
 * window, follows its size through an event filter, and removes itself when dismissed. Closing
 * goes through one guarded method, whether it starts from the back button, a key or a mouse press.
 */
#include "features/dashboard/presentation/screens/admin/kit/admin_image_gallery.h"

#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/picture_viewer_bar.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "core/widgets/zoomable_picture_view.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo::admin {

namespace {

// Height added below the square picture; the size hints, the height for a width and the caption's
// placement all build on it.
constexpr int kGalleryCaptionBand = 44;
// Shared by the picture's mask and the painted outline, whose corners would no longer match if
// they differed.
constexpr int kGalleryTileRadius = 18;

// One tile of the gallery: the square picture with its zoom sign over the caption band; a press
// (or Enter) opens the viewer.
class AdminGalleryTile : public QWidget {
public:
  AdminGalleryTile(const GalleryImage& image, const QString& resolved, QWidget* parent)
      : QWidget(parent), m_label(image.label), m_url(resolved) {
    setObjectName(QStringLiteral("adminGalleryTile"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(image.label);
    auto* placeholder = new QWidget;
    setRole(placeholder, KivoRole::tintedBox, KivoColor::primary().at(0.06), KivoShape{.radius = 0});
    auto* placeholderLayout = new QVBoxLayout(placeholder);
    placeholderLayout->addWidget(new KivoIconLabel(QStringLiteral("image_not_supported"), 30, KivoColor::mutedText(), placeholder), 0,
                                 Qt::AlignCenter);
    KivoNetworkImage::Options options;
    options.fit = KivoImageFit::cover;
    m_picture = new KivoNetworkImage(resolved, placeholder, options, this);
    m_picture->setObjectName(QStringLiteral("adminGalleryPicture"));
    // Lets presses on the picture fall through to the tile, which handles them itself; the zoom
    // sign below does the same.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge = new QWidget(this);
    m_badge->setObjectName(QStringLiteral("adminGalleryZoomSign"));
    m_badge->setFixedSize(26, 26);
    setRole(m_badge, KivoRole::tintedBox, KivoColor::fixed(QColor(0, 0, 0, 130)), KivoShape{.radius = 8});
    auto* badgeLayout = new QVBoxLayout(m_badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(new KivoIconLabel(QStringLiteral("zoom_in"), 16, QColor(Qt::white), m_badge), 0, Qt::AlignCenter);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_caption = new ClampedTextLabel(image.label, 2, this);
    m_caption->setObjectName(QStringLiteral("adminGalleryCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    setRole(m_caption, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 12});
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  bool hasHeightForWidth() const override { return true; }
  // Keeps the picture square at every width: 160 wide gives 160 + 44 = 204 high.
  int heightForWidth(int width) const override { return width + kGalleryCaptionBand; }
  QSize sizeHint() const override { return QSize(160, 160 + kGalleryCaptionBand); }
  QSize minimumSizeHint() const override { return QSize(60, 60 + kGalleryCaptionBand); }

protected:
  // Places the three children by hand, as the tile has no layout. For a width of 160 the picture
  // is 160 by 160 and the caption starts at y 164, 144 wide and 36 high.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const int side = width();
    m_picture->setGeometry(0, 0, side, side);
    QPainterPath top;
    // The rounded shape is made one radius taller than the picture, so its lower corners fall
    // outside. At a side of 160 it is 178 high and curves only below 160; cutting it at 160 leaves
    // round corners at the top and straight ones at the bottom.
    top.addRoundedRect(QRectF(0, 0, side, side + kGalleryTileRadius), kGalleryTileRadius, kGalleryTileRadius);
    m_picture->setMask(QRegion(top.toFillPolygon().toPolygon()) & QRegion(0, 0, side, side));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Keeps the sign 8 px from the trailing edge: for a tile 160 wide, x is 160 - 26 - 8 = 126
    // left to right, and 8 right to left.
    m_badge->move(rtl ? 8 : side - m_badge->width() - 8, 8);
    m_caption->setGeometry(8, side + 4, side - 16, kGalleryCaptionBand - 8);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoTheme theme = themeFor(this);
    QPainterPath shape;
    // The half-pixel inset puts the 1 px outline on whole pixels and keeps it inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kGalleryTileRadius, kGalleryTileRadius);
    painter.fillPath(shape, withAlpha(theme.cardColor, theme.scheme.dark ? 0.22 : 0.6));
    painter.setPen(QPen(hasFocus() ? theme.scheme.primary
                                   : (theme.scheme.dark ? withAlpha(theme.dividerColor, 0.28) : withAlpha(theme.brand.border, 0.7)),
                        1));
    painter.drawPath(shape);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QWidget::mouseReleaseEvent(event);
    // Acts on release and only inside the tile, so dragging off it before letting go cancels the
    // press.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openViewer();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
      openViewer();
      return;
    }
    QWidget::keyPressEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    // The outline's colour depends on the focus, so both focus handlers ask for a repaint.
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    update();
  }

private:
  void openViewer() { ImageViewerScreen::open(this, m_label, m_url); }

  QString m_label;
  QString m_url;
  KivoNetworkImage* m_picture;
  QWidget* m_badge;
  ClampedTextLabel* m_caption;
};

}  // namespace

// Column count by width: 2 below 420, 3 from 420 to 719, 4 from 720.
int ImageGalleryCard::columnsFor(int width) {
  if (width >= 720) return 4;
  return width >= 420 ? 3 : 2;
}

ImageGalleryCard::ImageGalleryCard(const QString& title, const QList<GalleryImage>& images, const QString& apiBase,
                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("adminImageGallery"));
  QVBoxLayout* column = addAdminTitledCard(this, title, QStringLiteral("adminImageGalleryTitle"));
  m_grid = new QWidget(column->parentWidget());
  m_grid->setObjectName(QStringLiteral("adminImageGalleryGrid"));
  auto* grid = new ResponsiveColumnsLayout(
      [](int width) { return std::vector<int>(std::size_t(columnsFor(width)), 1); }, 10, 10, 10, m_grid);
  for (const GalleryImage& image : images) {
    const QString resolved = resolvePublicImageUrl(image.url, apiBase);
    auto* tile = new AdminGalleryTile(image, resolved, m_grid);
    grid->addWidget(tile);
    // Both lists grow together, so the same index means the same image in each.
    m_tiles << tile;
    m_urls << resolved;
  }
  column->addWidget(m_grid);
}

// Returns null without a context. The viewer belongs to the context's window and deletes itself
// after being dismissed, so a caller that keeps the pointer must guard it.
ImageViewerScreen* ImageViewerScreen::open(QWidget* context, const QString& title, const QString& imageUrl) {
  if (!context || !context->window()) return nullptr;
  return new ImageViewerScreen(title, imageUrl, context->window());
}

// Builds the bar and the zoomable picture, then lays itself over the window and shows itself; the
// caller has no further step to take.
ImageViewerScreen::ImageViewerScreen(const QString& title, const QString& imageUrl, QWidget* window)
    : QWidget(window), m_title(title) {
  setObjectName(QStringLiteral("adminImageViewer"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Either a right-to-left window or an Arabic preference turns the back arrow round.
  const bool rtl = window && (window->layoutDirection() == Qt::RightToLeft || prefersArabic(window));
  const PictureViewerBar top =
      makePictureViewerBar(this, rtl ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"),
                           QStringLiteral("adminImageViewerBack"), QMargins(8, 6, 12, 6));
  QWidget* bar = top.bar;
  bar->setObjectName(QStringLiteral("adminImageViewerBar"));
  QHBoxLayout* barRow = top.row;
  barRow->setSpacing(8);
  QToolButton* back = top.button;
  const QString backText = pickText(window, QStringLiteral("Back"), QStringLiteral("رجوع"));
  back->setToolTip(backText);
  back->setAccessibleName(backText);
  connect(back, &QToolButton::clicked, this, &ImageViewerScreen::dismiss);
  auto* heading = new ClampedTextLabel(title, 1, bar);
  heading->setObjectName(QStringLiteral("adminImageViewerTitle"));
  setLook(heading, {.role = KivoRole::fixedText, .tint = KivoColor::fixed(Qt::white), .shape = {.weight = 700, .pixelSize = 16}});
  barRow->addWidget(heading, 1);
  column->addWidget(bar);

  auto* placeholder = new QWidget;
  auto* placeholderLayout = new QVBoxLayout(placeholder);
  placeholderLayout->addWidget(new KivoSpinner(32, 3, QColor(Qt::white), placeholder), 0, Qt::AlignCenter);
  KivoNetworkImage::Options options;
  options.fit = KivoImageFit::contain;
  options.cacheWidth = 0;  // full resolution: the picture is zoomed
  m_picture = new KivoNetworkImage(imageUrl, placeholder, options);
  m_picture->setObjectName(QStringLiteral("adminImageViewerPicture"));
  m_zoom = new ZoomablePictureView(m_picture, this);
  m_zoom->setObjectName(QStringLiteral("adminImageViewerZoom"));
  m_zoom->setScaleRange(1.0, kMaximumZoom);
  column->addWidget(m_zoom, 1);

  if (window) {
    setGeometry(window->rect());
    // Only the window learns of its own resizing, so the viewer listens there to keep covering it.
    window->installEventFilter(this);
  }
  show();
  // Raised above the window's other children, then focused, so that Escape and the zoom keys
  // arrive here.
  raise();
  setFocus(Qt::OtherFocusReason);
}

bool ImageViewerScreen::handleSystemBack() {
  dismiss();
  return true;
}

// The single way out for the back button, the keys and the mouse. The flag is set first, so
// `closed` is emitted once even if one of its handlers calls this again. Deletion is deferred
// because the call often comes from inside an event or a signal of this widget or its child
// button.
void ImageViewerScreen::dismiss() {
  if (m_dismissed) return;
  m_dismissed = true;
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  hide();
  emit closed();
  deleteLater();
}

bool ImageViewerScreen::eventFilter(QObject* watched, QEvent* event) {
  // Only watches: the event still goes on to the window.
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void ImageViewerScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || isSystemBackEvent(event)) {
    dismiss();
    return;
  }
  const QString text = event->text();
  // The last test catches the typographic minus sign, which differs from the hyphen-minus of
  // Key_Minus and is recognised by its text.
  if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus || text == QStringLiteral("−")) {
    // The viewer holds the focus, so zoom keys are handed on to the picture view from here.
    QCoreApplication::sendEvent(m_zoom, event);
    return;
  }
  QWidget::keyPressEvent(event);
}

void ImageViewerScreen::mousePressEvent(QMouseEvent* event) {
  if (isSystemBackEvent(event)) {
    dismiss();
    return;
  }
  QWidget::mousePressEvent(event);
}

void ImageViewerScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A plain child widget paints no background of its own, so without this fill the window would
  // show through around the picture.
  painter.fillRect(rect(), Qt::black);
}

}  // namespace kivo::admin
