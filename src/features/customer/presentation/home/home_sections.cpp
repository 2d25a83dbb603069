/*
 * Draws the strip of section cards on the customer home page and the sheet of stores that a card
 * opens. A tap runs openSection, which presents a SectionStoresSheet, waits until it closes and
 * then pushes the route of the store that was picked, if there was one. The sheet starts with a
 * spinner, gets its stores from loadSectionStores and swaps the spinner for a three-column grid or
 * an empty note. The waits are coroutines, so the row and the sheet hold themselves through a
 * QPointer and test it before they touch members again.
 */
#include "features/customer/presentation/home/home_sections.h"

#include "core/theme/kivo_role.h"

#include "features/customer/presentation/customer_shared/tap_target.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/presentation/customer_shared/layout_reset.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/customer/presentation/customer_shared/store_stamps.h"
#include "features/customer/presentation/home/home_rules.h"
#include "features/customer/presentation/viewmodels/customer_home_cubit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

// Names come from the service, so the label is set to plain text and markup in a name shows as
// typed. It wraps without a line limit of its own; callers cap it through the maximum height.
QLabel* sectionText(const QString& text, int pixelSize, QFont::Weight weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A tappable tile with a rounded focus ring; Enter and Space tap it too.
class SectionTapTile : public TapTarget<QWidget> {
public:
  SectionTapTile(std::function<void()> onTap, int radius, QWidget* parent)
      : TapTarget<QWidget>(std::move(onTap), parent), m_radius(radius) {}

protected:
  // Paints nothing without focus, so the tile's look otherwise comes from its children.
  void paintEvent(QPaintEvent*) override {
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(themeFor(this).scheme.primary, 2));
    // The 2 px pen is centred on its path and reaches 1 px to either side, so the path is moved in
    // by 1 px to keep the ring inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_radius, m_radius);
  }

private:
  int m_radius;
};

// A store tile of the section sheet's grid: as tall as its width over 0.78, never shorter than
// what it holds. Its body carries the layout, so that a grid asks the tile itself for its height.
class SectionStoreTile : public SectionTapTile {
public:
  static constexpr double kRatio = 0.78;
  SectionStoreTile(std::function<void()> onTap, QWidget* parent) : SectionTapTile(std::move(onTap), 18, parent), m_body(new QWidget(this)) {}
  QWidget* body() const { return m_body; }
  bool hasHeightForWidth() const override { return true; }
  // A tile 100 px wide gives 100 / 0.78 = 128.2, so 128 px. If the body needs more, for example
  // 140 px, its minimum height wins and nothing is cut off.
  int heightForWidth(int width) const override {
    return std::max(m_body->minimumSizeHint().height(), int(std::lround(width / kRatio)));
  }
  QSize sizeHint() const override {
    const int width = m_body->sizeHint().width();
    return {width, heightForWidth(width)};
  }
  QSize minimumSizeHint() const override { return m_body->minimumSizeHint(); }

protected:
  // The body sits in no layout of the tile, so its size has to follow the tile's by hand here.
  void resizeEvent(QResizeEvent* event) override {
    SectionTapTile::resizeEvent(event);
    m_body->setGeometry(rect());
  }

private:
  QWidget* m_body;
};

// The "Soon" / "قريبًا" stamp of a section without stores: its word in heavy letters of the primary
// colour in a rounded box of the primary colour's wash and edge, turned by -0.08 radians.
class SectionSoonStamp : public QWidget {
public:
  // The word is painted and not held by a label, so it is also set as the accessible name. The
  // fixed size policy keeps a layout from stretching the stamp beyond its size hint.
  SectionSoonStamp(QString text, QWidget* parent) : QWidget(parent), m_text(std::move(text)) {
    setObjectName(QStringLiteral("section-soon"));
    setAccessibleName(m_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  QString text() const { return m_text; }
  QSize sizeHint() const override {
    // The turned box's bounding rectangle.
    const QSizeF box = boxSize();
    // A w x h box turned by t needs w cos t + h sin t across and w sin t + h cos t down. A 120 x
    // 50 box needs 123.6 x 59.4, which is rounded up to 124 x 60 and becomes 128 x 64 with the 4
    // px of slack.
    const double c = std::cos(kTilt), s = std::sin(kTilt);
    return QSize(int(std::ceil(box.width() * c + box.height() * s)) + 4, int(std::ceil(box.width() * s + box.height() * c)) + 4);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const KivoTheme theme = themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the middle before the turn, so that the box, laid out around (0, 0),
    // turns about its own centre. With the two steps swapped it would swing out of place.
    painter.translate(width() / 2.0, height() / 2.0);
    // QPainter turns clockwise in degrees, so the minus sign tilts the stamp anticlockwise: 0.08
    // radians is about 4.6 degrees.
    painter.rotate(-kTilt * 180.0 / 3.14159265358979323846);
    const QSizeF box = boxSize();
    const QRectF rect(-box.width() / 2, -box.height() / 2, box.width(), box.height());
    painter.setPen(QPen(withAlpha(theme.scheme.primary, 0.35), 1.6));
    painter.setBrush(withAlpha(theme.scheme.primary, 0.08));
    // Half of the 1.6 px pen, so the edge stays within the measured box.
    painter.drawRoundedRect(rect.adjusted(0.8, 0.8, -0.8, -0.8), 18, 18);
    painter.setFont(stampFont());
    painter.setPen(theme.primaryText());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, m_text);
  }
  void changeEvent(QEvent* event) override {
    // The box is measured from the font, so a new font asks the layout for a new size, while a new
    // palette or style only needs repainting.
    if (event->type() == QEvent::FontChange) updateGeometry();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) update();
    QWidget::changeEvent(event);
  }

private:
  static constexpr double kTilt = 0.08;
  // Both the measuring and the painting take their font from here. A size or spacing set in just
  // one of them would make the word and its box disagree.
  QFont stampFont() const {
    QFont stamp = font();
    stamp.setPixelSize(26);
    stamp.setWeight(QFont::Black);
    stamp.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return stamp;
  }
  // The word's width plus 22 px on either side, and its height plus 10 px above and below, before
  // the turn.
  QSizeF boxSize() const {
    const QFontMetricsF metrics(stampFont());
    return QSizeF(metrics.horizontalAdvance(m_text) + 44, metrics.height() + 20);
  }
  QString m_text;
};

// Rounds its single child's corners by painting a mask-like frame.
class RoundedBox : public QWidget {
public:
  RoundedBox(QWidget* child, int radius, QWidget* parent) : QWidget(parent), m_child(child), m_radius(radius) {
    // The box becomes the child's parent, so the child is deleted with it and is clipped by its
    // mask.
    child->setParent(this);
  }

protected:
  void resizeEvent(QResizeEvent*) override {
    // There is no layout: the child gets its geometry here, and the mask is cut again for the new
    // size because a mask does not scale with its widget.
    m_child->setGeometry(rect());
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
  }

private:
  QWidget* m_child;
  int m_radius;
};

// The section sheet's tile: a 72 x 72 picture with its stamp, then the name.
QWidget* newSectionStoreTile(const CatalogStore& store, const QString& apiBase, std::function<void()> onTap, QWidget* parent) {
  auto* tile = new SectionStoreTile(std::move(onTap), parent);
  tile->setObjectName(QStringLiteral("section-store-") + QString::number(store.id));
  QWidget* body = tile->body();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(8);
  auto* pictureArea = new QWidget(body);
  // The area is wider and taller than the picture: (86 - 72) / 2 = 7 px on either side and 6 px
  // below, which leaves room for a stamp to reach past the picture's edge.
  pictureArea->setFixedSize(86, 78);
  auto* picture = new QWidget(pictureArea);
  picture->setGeometry(7, 0, 72, 72);
  const QString logo = store.logo.value_or(QString()).trimmed();
  // Made without a parent because its place depends on the logo: it goes to the network image when
  // there is one, or else becomes the picture itself and is adopted by the RoundedBox.
  auto* icon = new KivoIconLabel(QStringLiteral("storefront"), 30, KivoColor::mutedText());
  icon->setAlignment(Qt::AlignCenter);
  QWidget* image = nullptr;
  if (!logo.isEmpty()) {
    KivoNetworkImage::Options options;
    options.filterQuality = Qt::SmoothTransformation;
    image = new KivoNetworkImage(resolvePublicImageUrl(logo, apiBase), icon, options);
  } else {
    icon->setAutoFillBackground(true);
    setRole(icon, KivoRole::tintedBox, KivoColor::divider().at(0.08), {.radius = 0});
    image = icon;
  }
  auto* rounded = new RoundedBox(image, 18, picture);
  rounded->setGeometry(0, 0, 72, 72);
  const bool comingSoon = isCatalogStoreComingSoon(store);
  const bool closed = isCatalogStoreClosed(store);
  // The shade depends on the closed test alone, while the stamp below depends on both tests.
  if (closed) {
    auto* shade = new QWidget(picture);
    shade->setObjectName(QStringLiteral("section-store-shade"));
    shade->setGeometry(0, 0, 72, 72);
    setRole(shade, KivoRole::tintedBox, KivoColor::fixed(QColor(0, 0, 0, 31)), {.radius = 18});
  }
  QWidget* stamp = nullptr;
  // When both tests hold, the coming-soon stamp wins, so a tile has at most one stamp.
  if (comingSoon) stamp = new ComingSoonStoreStamp(true, pictureArea);
  else if (closed) stamp = new ClosedStoreStamp(true, pictureArea);
  if (stamp) {
    const QSize size = stamp->sizeHint();
    // Centred across the area and measured up from its bottom: a 60 x 24 stamp lands at x = 13, y
    // = 60.
    stamp->setGeometry((86 - size.width()) / 2, 78 - size.height() + 6, size.width(), size.height());
    stamp->raise();
  }
  column->addWidget(pictureArea, 0, Qt::AlignHCenter);
  auto* name = sectionText(store.name, 12, QFont::ExtraBold, body);
  name->setObjectName(QStringLiteral("section-store-name"));
  // Room for two lines of the name: with a line spacing of 15 px the cap is 32 px.
  name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
  column->addWidget(name);
  // Takes up the spare height of a tall tile, so the picture and name stay at its top.
  column->addStretch(1);
  return tile;
}

}  // namespace

// The arguments are taken by value because the coroutine goes on after its caller's statement has
// ended; the copies live in its own frame across the waits.
QCoro::Task<std::vector<CatalogStore>> loadSectionStores(CatalogRepository repository, CatalogHomeSection section,
                                                          CatalogPlace place, CancelToken token) {
  try {
    std::vector<CatalogStore> stores = co_await repository.fetchHomeSectionStores(section.id, place, token);
    // An empty reply is treated like a failed one and falls through to the next source.
    if (!stores.empty()) co_return stores;
  } catch (...) {
  }
  // A cancelled fetch may end up in the catch above like any other failure, so the token is tested
  // here. Without this a sheet that has gone could start a second request.
  if (token.isCancelled()) co_return {};
  if (!section.stores.empty()) co_return section.stores;
  const std::optional<QString> key = home::resolveActivityKey(section.name);
  CatalogFilter filter;
  // Exactly one of q and storeActivity is set: with an activity key the title is not searched for
  // as well, which would narrow the list to stores that also match the words.
  filter.q = key ? std::nullopt : std::optional<QString>(section.name);
  filter.city = place.city;
  filter.region = place.region;
  filter.storeActivity = key;
  filter.sort = CatalogSort::latest;
  filter.lat = place.lat;
  filter.lng = place.lng;
  try {
    CatalogStoresRequest request;
    request.page = 1;
    request.cancelToken = token;
    Paginated<CatalogStore> page = co_await repository.fetchStores(filter, 24, request);
    co_return page.data;
  } catch (...) {
  }
  // Reached when the store list request throws.
  co_return {};
}

// Without a parent there is no theme to ask, so a fixed primary colour is used. The icon is four
// tenths of the square in whole pixels: 34 for a size of 86.
QWidget* newSectionIconSquare(const QString& title, int size, QWidget* parent) {
  const home::SectionIcon icon = home::sectionIconFor(title);
  auto* label = new KivoIconLabel(icon.icon, size * 4 / 10, QColor(), parent);
  const QColor primary = parent ? themeFor(parent).scheme.primary : QColor(0x0F, 0x76, 0x6E);
  // An invalid colour from the rules means "use the primary colour". The two fall back separately,
  // so a section may fix its icon colour and still get the theme's tint behind it.
  const QColor fg = icon.foreground.isValid() ? icon.foreground : primary;
  const QColor bg = icon.background.isValid() ? icon.background : withAlpha(primary, 0.12);
  label->setIconColor(fg);
  label->setObjectName(QStringLiteral("section-icon-") + icon.icon);
  label->setAlignment(Qt::AlignCenter);
  label->setFixedSize(size, size);
  setRole(label, KivoRole::tintedBox, KivoColor::fixed(bg), KivoShape{.radius = 16});
  return label;
}

// ---- Row ----

HomeSectionsRow::HomeSectionsRow(StorefrontDeps deps, PlaceSource place, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_place(std::move(place)) {
  setObjectName(QStringLiteral("home-sections"));
  // The height is fixed and vertical scrolling is off, so a taller card would be cut: card changes
  // have to fit into 142 px along with any horizontal scroll bar.
  setFixedHeight(142);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->viewport()->setAutoFillBackground(false);
  auto* strip = new QWidget(scroll);
  strip->setAutoFillBackground(false);
  // The layout is installed on the strip, which is how setSections finds the strip again through
  // parentWidget(). The row stays empty until that is called.
  m_row = new QHBoxLayout(strip);
  m_row->setContentsMargins(0, 0, 0, 0);
  m_row->setSpacing(12);
  scroll->setWidget(strip);
  outer->addWidget(scroll);
}

void HomeSectionsRow::setSections(const std::vector<CatalogHomeSection>& sections) {
  // Replaces the whole strip. The list in use is kept in m_sections, so sections() returns the
  // built-in ones after an empty argument.
  m_sections = sections.empty() ? CustomerHomeCubit::defaultHomeContent().sections : sections;
  replaceLaterAllWidgetsOf(m_row);
  QWidget* strip = m_row->parentWidget();
  for (const CatalogHomeSection& section : m_sections) {
    QPointer<HomeSectionsRow> self(this);
    // The card holds its own copy of the section, so a tap does not depend on m_sections, which a
    // later call replaces.
    auto* card = new SectionTapTile(
        [self, section] {
          // The returned task is dropped on purpose: a QCoro task starts at once and runs on
          // without its handle.
          if (self) self->openSection(section);
        },
        18, strip);
    card->setObjectName(QStringLiteral("home-section-") + section.id);
    card->setFixedWidth(88);
    card->setToolTip(section.name);
    auto* column = new QVBoxLayout(card);
    // 88 px less 1 px on either side leaves exactly the 86 px of the square.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(5);
    QWidget* square = nullptr;
    const QString image = section.imageUrl.trimmed();
    if (!image.isEmpty()) {
      KivoNetworkImage::Options options;
      options.filterQuality = Qt::SmoothTransformation;
      auto* networkImage = new KivoNetworkImage(resolvePublicImageUrl(image, m_deps.apiBase),
                                                newSectionIconSquare(section.name, 86, card), options);
      square = new RoundedBox(networkImage, 16, card);
    } else {
      square = newSectionIconSquare(section.name, 86, card);
    }
    square->setFixedSize(86, 86);
    column->addWidget(square, 0, Qt::AlignHCenter);
    auto* title = sectionText(section.name, 12, QFont::Bold, card);
    title->setObjectName(QStringLiteral("home-section-title"));
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(title);
    column->addStretch(1);
    m_row->addWidget(card);
  }
  // Packs the cards at the start when they do not fill the width.
  m_row->addStretch(1);
}

QCoro::Task<void> HomeSectionsRow::openSection(CatalogHomeSection section) {
  QPointer<HomeSectionsRow> self(this);
  // Shared with the sheet's handler, so the choice can still be read after the sheet has gone. It
  // stays empty when the sheet is closed without a pick.
  auto chosen = std::make_shared<std::optional<std::int64_t>>();
  // The place is asked for at each opening, not kept from when the row was built; without a source
  // an empty place is used.
  auto* sheet = new SectionStoresSheet(section, m_place ? m_place() : CatalogPlace{}, m_deps);
  // The sheet is made without a parent and so inherits nothing yet; the row's direction is handed
  // over explicitly.
  sheet->setLayoutDirection(layoutDirection());
  QObject::connect(sheet, &SectionStoresSheet::storeChosen, sheet, [sheet, chosen](std::int64_t id) {
    *chosen = id;
    // The choice is stored first, because accepting is what lets the wait below come to its end.
    if (KivoBottomSheet* bottom = KivoBottomSheet::of(sheet)) bottom->accept();
  });
  KivoBottomSheetOptions options;
  options.heightFraction = 0.85;
  co_await KivoBottomSheet::present(this, sheet, options);
  // The row may have been deleted while the sheet was open. The route is pushed after the sheet
  // has closed, so the store page does not open beneath it.
  if (!self || !*chosen) co_return;
  if (ScreenNavigator* navigator = ScreenNavigator::of(self)) {
    navigator->push(QStringLiteral("/customer/store/") + QString::number(**chosen));
  }
}

// ---- Sheet ----

SectionStoresSheet::SectionStoresSheet(CatalogHomeSection section, CatalogPlace place, StorefrontDeps deps, QWidget* parent)
    : QWidget(parent), m_section(std::move(section)), m_place(std::move(place)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("section-stores-sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 4, 18, 18);
  column->setSpacing(14);
  auto* title = new QLabel(m_section.name, this);
  title->setObjectName(QStringLiteral("section-sheet-title"));
  QFont font = title->font();
  font.setPixelSize(22);
  font.setWeight(QFont::Black);
  title->setFont(font);
  column->addWidget(title);
  m_area = new QWidget(this);
  auto* areaLayout = new QVBoxLayout(m_area);
  areaLayout->setContentsMargins(0, 0, 0, 0);
  auto* spinner = new KivoSpinner(28, 2.5, KivoColor::primary(), m_area);
  // Holds the area open while there is just a small spinner in it; the empty result drops this
  // minimum again.
  m_area->setMinimumHeight(260);
  areaLayout->addWidget(spinner, 0, Qt::AlignCenter);
  column->addWidget(m_area, 1);
}

SectionStoresSheet::~SectionStoresSheet() {
  // There is no token when the sheet was never shown.
  if (m_token) m_token->cancel();
}

void SectionStoresSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The token doubles as the mark that the load has started, so showing the sheet again does not
  // fetch again. It has to be set before load(), which dereferences it.
  if (m_token) return;
  m_token = CancelToken();
  load();
}

QCoro::Task<void> SectionStoresSheet::load() {
  QPointer<SectionStoresSheet> self(this);
  // Without a client the sheet goes straight to its empty result instead of spinning for ever.
  if (!m_deps.http) {
    m_loading = false;
    showResult();
    co_return;
  }
  CatalogRepository repository(*m_deps.http);
  // Local copies, so the call and the test after the wait need no member of a sheet that may be
  // gone by then.
  const CatalogHomeSection section = m_section;
  const CatalogPlace place = m_place;
  const CancelToken token = *m_token;
  std::vector<CatalogStore> stores = co_await loadSectionStores(repository, section, place, token);
  // The pointer is tested before any member is written; a cancelled result is dropped even if it
  // holds stores.
  if (!self || token.isCancelled()) co_return;
  m_stores = std::move(stores);
  m_loading = false;
  showResult();
}

void SectionStoresSheet::showResult() {
  // The cast relies on the constructor having given m_area a QVBoxLayout.
  auto* layout = static_cast<QVBoxLayout*>(m_area->layout());
  replaceLaterAllWidgetsOf(layout);
  const bool arabic = prefersArabic(this);
  if (m_stores.empty()) {
    m_area->setMinimumHeight(0);
    // This stretch and the one after the text share the spare height and so centre the stamp and
    // its note.
    layout->addStretch(1);
    auto* stamp = new SectionSoonStamp(arabic ? QStringLiteral("قريبًا") : QStringLiteral("Soon"), m_area);
    layout->addWidget(stamp, 0, Qt::AlignHCenter);
    auto* text = new QLabel(arabic ? QStringLiteral("لا توجد متاجر تخدم منطقتك حالياً في هذا القسم")
                                   : QStringLiteral("No stores serving your area in this section currently"),
                            m_area);
    text->setObjectName(QStringLiteral("section-empty"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addSpacing(12);
    layout->addWidget(text);
    layout->addStretch(1);
    return;
  }
  auto* scroll = new QScrollArea(m_area);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* gridHost = new QWidget(scroll);
  auto* grid = new QGridLayout(gridHost);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(12);
  int index = 0;
  for (const CatalogStore& store : m_stores) {
    QPointer<SectionStoresSheet> self(this);
    const std::int64_t id = store.id;
    QWidget* tile = newSectionStoreTile(store, m_deps.apiBase, [self, id] {
      if (self) emit self->storeChosen(id);
    }, gridHost);
    // Fills row by row: index 4 goes to row 1, column 1.
    grid->addWidget(tile, index / 3, index % 3);
    ++index;
  }
  // Equal stretch keeps the columns equally wide, so a single store takes a third of the width and
  // not all of it.
  for (int column = 0; column < 3; ++column) grid->setColumnStretch(column, 1);
  // rowCount() is the row after the last tile. Its stretch takes the spare height, so that a short
  // list stays at the top with its tiles unstretched.
  grid->setRowStretch(grid->rowCount(), 1);
  scroll->setWidget(gridHost);
  layout->addWidget(scroll);
}

}  // namespace kivo
