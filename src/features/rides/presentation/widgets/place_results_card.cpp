/*
 * Draws the place search drop-down from one Input value. The constructor and setInput() both store
 * the input and call rebuild(), which discards the old body and builds a new one from top to
 * bottom: header, progress bar, optional entries, then the result rows or the empty message, and
 * the footer. Taps run copies of the callbacks held by the row widgets, so a callback may call
 * setInput() and replace the very input it came from. The order of the results is taken as given;
 * nothing here sorts them.
 */
#include "features/rides/presentation/widgets/place_results_card.h"

#include "core/network/map_place_search_service.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

namespace {

const QColor kGreen(0x16, 0xA3, 0x4A);
const QColor kPaleGreen(0xEC, 0xFD, 0xF5);

// One line, cut with an ellipsis at the end of the reading direction. It asks for the width of
// the whole text and takes less when there is less.
class ElidedLabel : public QLabel {
public:
  // Keeps the whole text in m_full, because text() holds the cut form once the label has been
  // resized. The tooltip shows the whole text at any width.
  ElidedLabel(const QString& text, const KivoLook& look, double pixelSize, int weight, const QString& name)
      : m_full(text) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setPlaceFont(this, pixelSize, weight);
    setLook(this, look);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setText(text);
    setToolTip(text);
  }
  QString fullText() const { return m_full; }
  // Measured from m_full and not from the shown text. Otherwise a label that was cut once would
  // ask for the cut width and not grow back when room returns.
  QSize sizeHint() const override {
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(m_full) + m.left() + m.right() + 2, QLabel::sizeHint().height()};
  }
  // The small minimum lets a layout squeeze the label far below its hint; without it a long title
  // would push its neighbours out of the row.
  QSize minimumSizeHint() const override { return {20, QLabel::minimumSizeHint().height()}; }

protected:
  // Cuts again from m_full on every resize, so widening brings text back. Setting the text here
  // leaves the width hint as it was, so it does not start another round of resizing.
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
  }

private:
  QString m_full;
};

// A thin line across the card, in `tint`.
QFrame* placeResultsLine(const KivoColor& tint) {
  auto* line = new QFrame;
  line->setFixedHeight(1);
  setRole(line, KivoRole::divider, tint);
  return line;
}

}  // namespace

// Starts from a default Input, which draws just the header and the line under it: no results, no
// callbacks, and a query too short for the empty message.
RidePlaceResultsCard::RidePlaceResultsCard(QWidget* parent) : RidePlaceResultsCard(Input{}, parent) {}

// The layout has to exist before rebuild(), which fetches it through layout() and puts the body in
// it.
RidePlaceResultsCard::RidePlaceResultsCard(Input input, QWidget* parent) : QFrame(parent), m_input(std::move(input)) {
  setObjectName(QStringLiteral("placeResultsCard"));
  auto* outer = new QVBoxLayout(this);
  outer->setSpacing(0);
  rebuild();
}

// There is no comparison with the old input: the whole body is replaced, so the result list starts
// again at its top.
void RidePlaceResultsCard::setInput(Input input) {
  m_input = std::move(input);
  rebuild();
}

// Both limits are inclusive: 3500 is still green and 20000 still amber. The theme matters only
// beyond that, where dark uses translucent whites in place of the solid greys.
RidePlaceResultsCard::ChipColors RidePlaceResultsCard::distanceChipColors(double meters, bool dark) {
  if (meters <= 3500) return {QColor(0x15, 0x80, 0x3D), kPaleGreen};
  if (meters <= 20000) return {QColor(0xB4, 0x53, 0x09), QColor(0xFF, 0xFB, 0xEB)};
  if (dark) return {QColor(255, 255, 255, 179), QColor(255, 255, 255, 26)};
  return {QColor(0x61, 0x61, 0x61), QColor(0xF5, 0xF5, 0xF5)};
}

// The words are matched exactly, including case. A missing category and an unknown word both end
// at the pin.
PlaceGlyph RidePlaceResultsCard::iconForCategory(const std::optional<QString>& category) {
  if (!category) return PlaceGlyph::pin;
  if (*category == QLatin1String("education")) return PlaceGlyph::school;
  if (*category == QLatin1String("medical")) return PlaceGlyph::hospital;
  if (*category == QLatin1String("shopping")) return PlaceGlyph::shoppingMall;
  if (*category == QLatin1String("transit")) return PlaceGlyph::transit;
  if (*category == QLatin1String("food")) return PlaceGlyph::restaurant;
  if (*category == QLatin1String("street")) return PlaceGlyph::route;
  if (*category == QLatin1String("area")) return PlaceGlyph::city;
  return PlaceGlyph::pin;
}

QString RidePlaceResultsCard::titleText(bool showingRecent, bool arabic) {
  if (showingRecent) {
    return arabic ? QStringLiteral("أماكن استخدمتها مؤخراً • الأقرب للأبعد")
                  : QStringLiteral("Recent places • Nearest to Farthest");
  }
  return arabic ? QStringLiteral("نتائج الخريطة • الأقرب للأبعد") : QStringLiteral("Map Results • Nearest to Farthest");
}

// QString::number ignores the widget's locale, so the digits are 0-9 in Arabic too.
QString RidePlaceResultsCard::countText(int count, bool arabic) {
  return arabic ? QString::number(count) + QStringLiteral(" نتيجة") : QString::number(count);
}

QString RidePlaceResultsCard::emptyText(const QString& trimmedQuery, bool arabic) {
  const QString quoted = QLatin1Char('"') + trimmedQuery + QLatin1Char('"');
  return arabic ? QStringLiteral("لم يتم العثور على ") + quoted + QStringLiteral(". جرب اسم الشارع أو اختر من الخريطة.")
                : QStringLiteral("No places found for ") + quoted +
                      QStringLiteral(". Try another name or pick on map.");
}

void RidePlaceResultsCard::rebuild() {
  // The cast relies on the constructor having installed a QVBoxLayout; a different layout type
  // there would break this line.
  auto* outer = static_cast<QVBoxLayout*>(layout());
  outer->setContentsMargins(m_input.margin);
  if (m_body) {
    // A row's own click may have started this redraw: let it finish before it goes.
    m_body->hide();
    // Until the event loop deletes it, the old body stays in the layout, but hidden widgets take
    // no room there, so only the new body counts.
    m_body->deleteLater();
  }
  const bool arabic = m_input.isArabic;
  // Child widgets inherit the direction, so the rows below are filled in one order and Qt lays
  // them out from the right for Arabic. Painted glyphs do not turn with it, hence the
  // setMirrored() calls on the arrows.
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  setLocale(QLocale(arabic ? QLocale::Arabic : QLocale::English));
  const KivoColor primary = KivoColor::primary();

  m_body = new QFrame;
  m_body->setObjectName(QStringLiteral("placeResultsBody"));
  setLook(m_body, KivoLook{.role = KivoRole::card, .tint = placeSheetFill(), .side = primary.at(0.35),
                           .shape = {.radius = 14, .borderWidth = 1.2}});
  auto* column = new QVBoxLayout(m_body);
  // One pixel keeps the children off the body's border. It is also why the header and footer use a
  // corner radius of 13 inside the body's 14.
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);

  column->addWidget(buildHeader());
  column->addWidget(placeResultsLine(primary.at(0.14)));

  const bool empty = m_input.results.isEmpty();
  // Shown only while there is nothing to list. When a new search runs over old results, the
  // header's spinner is the sign of loading.
  if (m_input.isLoading && empty) {
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("placeResultsProgress"));
    // An equal minimum and maximum of 0 puts the Qt bar in its busy mode, without a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(2);
    column->addWidget(bar);
  }

  if (m_input.onOpenZonePicker) {
    // The callback is copied out of m_input, so the entry still holds a valid one after setInput()
    // has replaced the input.
    auto onTap = m_input.onOpenZonePicker;
    auto* entry = new PlaceTapFrame([onTap] { onTap(); });
    entry->setObjectName(QStringLiteral("placeResultsZoneEntry"));
    setRole(entry, KivoRole::tintedBox, primary.at(0.08), KivoShape{.radius = 0});
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(12, 9, 12, 9);
    row->setSpacing(10);
    row->addWidget(new PlaceGlyphLabel(PlaceGlyph::apartment, placeGlyphPrimary(), 28, 17, primary.at(0.14),
                                       PlaceGlyphLabel::Backdrop::roundedSquare));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(placeLabel(arabic ? QStringLiteral("تحديد بالمنطقة والمعالم أو برقم البيت 📍")
                                       : QStringLiteral("Select by Zone & Landmarks or House No. 📍"),
                                {.role = KivoRole::primaryText}, 12, 700, QStringLiteral("placeResultsZoneTitle")));
    texts->addWidget(placeLabel(arabic ? QStringLiteral("اختر المنطقة السكنية، ثم المعلم المشهور أو رقم العمارة")
                                       : QStringLiteral("Choose residential zone, landmark or building number"),
                                {.role = KivoRole::mutedText}, 10, 400, QStringLiteral("placeResultsZoneLine")));
    // The stretch gives the texts the spare width, which pushes the arrow to the far edge.
    row->addLayout(texts, 1);
    auto* arrow = new PlaceGlyphLabel(PlaceGlyph::forwardArrow, placeGlyphPrimary(), 18, 16);
    arrow->setMirrored(arabic);
    row->addWidget(arrow);
    column->addWidget(entry);
    column->addWidget(placeResultsLine(primary.at(0.14)));
  }

  // This entry depends on its callback alone, so it is offered during loading and beside results
  // as well.
  if (m_input.onUseCurrentLocation) {
    auto onTap = m_input.onUseCurrentLocation;
    const KivoColor green = KivoColor::fixed(kGreen);
    auto* entry = new PlaceTapFrame([onTap] { onTap(); });
    entry->setObjectName(QStringLiteral("placeResultsGpsEntry"));
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    row->addWidget(new PlaceGlyphLabel(PlaceGlyph::myLocation, green, 30, 17, KivoColor::fixed(kPaleGreen),
                                       PlaceGlyphLabel::Backdrop::circle));
    row->addWidget(placeLabel(arabic ? QStringLiteral("استخدام موقعي الحالي تلقائياً (GPS)")
                                     : QStringLiteral("Use my current GPS location"),
                              {.role = KivoRole::tintedText, .tint = green}, 12.5, 700, QStringLiteral("placeResultsGpsTitle")),
                   1);
    auto* arrow = new PlaceGlyphLabel(PlaceGlyph::forwardArrow, green, 18, 16);
    arrow->setMirrored(arabic);
    row->addWidget(arrow);
    column->addWidget(entry);
    column->addWidget(placeResultsLine(KivoColor::fixed(Qt::gray).at(0.2)));
  }

  if (!empty) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("placeResultsList"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows take the width of the viewport instead of their own hint. With the horizontal bar
    // switched off, long titles are then cut by ElidedLabel and do not run out of sight.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("placeResultsRows"));
    setRole(inner, KivoRole::softBox, placeSheetFill(), KivoShape{.radius = 0});
    auto* rows = new QVBoxLayout(inner);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (qsizetype i = 0; i < m_input.results.size(); ++i) {
      const MapPlaceResult& place = m_input.results.at(i);
      if (i > 0) {
        QFrame* divider = placeResultsLine(KivoColor::fixed(Qt::gray).at(0.14));
        divider->setObjectName(QStringLiteral("placeResultsDivider"));
        rows->addWidget(divider);
      }
      // Only the first row can be marked, and only for map results with a known distance. This
      // trusts the caller to pass the results nearest first; a list in another order would mark
      // the wrong place.
      const bool nearest = i == 0 && !m_input.showingRecent && place.distanceMeters.has_value();
      rows->addWidget(buildRow(place, nearest));
    }
    scroll->setWidget(inner);
    // Measured once the rows are in place. With the default limit of 230, rows needing 120 get a
    // list of 120 with no blank space below, while rows needing 300 get 230 and scroll. A negative
    // limit counts as 0.
    const int needed = inner->sizeHint().height();
    scroll->setFixedHeight(std::min(needed, int(std::max(0.0, m_input.maxListHeight))));
    column->addWidget(scroll);
  } else if (!m_input.isLoading && m_input.query.trimmed().size() >= 2) {
    // Reached when a finished search has no results and the trimmed query has at least two
    // characters; a single letter or blanks show no message.
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("placeResultsEmpty"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(8);
    // Aligned to the top so the icon stays beside the first line when the message wraps.
    row->addWidget(new PlaceGlyphLabel(PlaceGlyph::searchOff, KivoColor::mutedText(), 20, 18), 0, Qt::AlignTop);
    auto* text = placeLabel(emptyText(m_input.query.trimmed(), arabic), {.role = KivoRole::mutedText}, 12, 400,
                            QStringLiteral("placeResultsEmptyText"));
    text->setWordWrap(true);
    text->setAlignment(readingStart(this));
    row->addWidget(text, 1);
    column->addWidget(line);
  }

  if (m_input.onPickOnMap) {
    auto onTap = m_input.onPickOnMap;
    column->addWidget(placeResultsLine(KivoColor::fixed(Qt::gray).at(0.2)));
    auto* footer = new PlaceTapFrame([onTap] { onTap(); });
    footer->setObjectName(QStringLiteral("placeResultsPickOnMap"));
    setRole(footer, KivoRole::softBox, KivoColor::fixed(Qt::gray).at(0.06), KivoShape{.radius = 0, .bottomRadius = 13});
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(6);
    // Equal stretches on both sides keep the glyph and its text centred.
    row->addStretch(1);
    row->addWidget(new PlaceGlyphLabel(PlaceGlyph::map, placeGlyphPrimary(), 18, 16));
    row->addWidget(placeLabel(arabic ? QStringLiteral("تحديد الموقع يدوياً من الخريطة") : QStringLiteral("Pick location on map"),
                              {.role = KivoRole::primaryText}, 12, 700, QStringLiteral("placeResultsPickOnMapText")));
    row->addStretch(1);
    column->addWidget(footer);
  }

  // Adding the body to the layout makes it a child of the card, which owns it from here on.
  outer->addWidget(m_body);
  m_body->show();  // at once, so the size it reports counts the new content
  // The first call tells a layout around the card that its hint has changed; the second fits the
  // card to its content when no layout sizes it.
  updateGeometry();
  adjustSize();
}

QWidget* RidePlaceResultsCard::buildHeader() {
  const bool arabic = m_input.isArabic;
  const KivoColor primary = KivoColor::primary();
  auto* header = new QFrame;
  header->setObjectName(QStringLiteral("placeResultsHeader"));
  setRole(header, KivoRole::tintedBox, primary.at(0.08), KivoShape{.radius = 13, .bottomRadius = 0});
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(12, 7, 6, 7);
  row->setSpacing(7);
  auto* icon = new PlaceGlyphLabel(m_input.showingRecent ? PlaceGlyph::history : PlaceGlyph::nearMe, placeGlyphPrimary(), 16, 15);
  icon->setObjectName(QStringLiteral("placeResultsHeaderIcon"));
  row->addWidget(icon);
  row->addWidget(new ElidedLabel(titleText(m_input.showingRecent, arabic),
                                 {.role = KivoRole::tintedText,
                                  .tint = KivoColor::byBrightness(KivoColor::fixed(QColor(0x4A, 0x3A, 0x10)), KivoColor::fixed(Qt::white))},
                                 11.5, 700, QStringLiteral("placeResultsTitle")),
                 1);
  // The spinner takes the place of the count, so a number from the previous search is not shown as
  // current while a new one loads.
  if (m_input.isLoading) {
    auto* spinner = new KivoSpinner(13, 2, placeGlyphPrimary());
    spinner->setObjectName(QStringLiteral("placeResultsSpinner"));
    row->addWidget(spinner);
  } else if (!m_input.results.isEmpty()) {
    row->addWidget(placeLabel(countText(int(m_input.results.size()), arabic),
                              {.role = KivoRole::badge, .tint = primary, .shape = {.radius = 8, .padding = QMargins(7, 1, 7, 1)}},
                              10.5, 700, QStringLiteral("placeResultsCount")));
  }
  auto* close = new QToolButton;
  close->setObjectName(QStringLiteral("placeResultsClose"));
  close->setAutoRaise(true);
  close->setCursor(Qt::PointingHandCursor);
  close->setIcon(placeGlyphIcon(PlaceGlyph::close, KivoColor::mutedText(), 14));
  close->setIconSize(QSize(14, 14));
  close->setToolTip(arabic ? QStringLiteral("إغلاق") : QStringLiteral("Close"));
  auto onClose = m_input.onClose;
  // The button is present even without a handler, so the check belongs inside the click. The
  // handler may redraw the card: this button is then deleted later, after its signal has returned.
  connect(close, &QToolButton::clicked, this, [onClose] {
    if (onClose) onClose();
  });
  row->addWidget(close);
  return header;
}

QWidget* RidePlaceResultsCard::buildRow(const MapPlaceResult& place, bool nearest) {
  const bool arabic = m_input.isArabic;
  const KivoColor primary = KivoColor::primary();
  auto onSelect = m_input.onSelect;
  // The place is captured by value, because a redraw replaces the result list that the reference
  // points into.
  auto* row = new PlaceTapFrame([onSelect, place] {
    if (onSelect) onSelect(place);
  });
  row->setObjectName(QStringLiteral("placeResultsRow"));
  // Keeps the whole title within reach on the row itself, since the label inside may hold a
  // shortened one.
  row->setProperty("placeTitle", place.title);
  row->setHoverFill(primary.at(0.05));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(12, 8, 12, 8);
  line->setSpacing(10);
  auto* icon = new PlaceGlyphLabel(iconForCategory(place.category), nearest ? KivoColor::fixed(kGreen) : placeGlyphPrimary(), 34, 18,
                                   nearest ? KivoColor::fixed(kPaleGreen) : primary.at(0.10),
                                   PlaceGlyphLabel::Backdrop::circle);
  icon->setObjectName(QStringLiteral("placeRowIcon"));
  line->addWidget(icon);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* titleLine = new QHBoxLayout;
  titleLine->setSpacing(6);
  auto* title = new ElidedLabel(place.title, {.role = KivoRole::tintedText, .tint = placeStrongText()}, 13, 700,
                                QStringLiteral("placeRowTitle"));
  title->setAlignment(readingStart(this));
  // The title is added without a stretch, so the badge follows it directly and the stretch at the
  // end takes the rest. A title too long for the row shrinks and leaves the badge its width.
  titleLine->addWidget(title);
  if (nearest) {
    // The design's own pair: white on its green.
    titleLine->addWidget(placeLabel(arabic ? QStringLiteral("الأقرب") : QStringLiteral("Nearest"),
                                    {.role = KivoRole::badge, .tint = KivoColor::fixed(kGreen), .ink = KivoColor::fixed(Qt::white),
                                     .shape = {.radius = 6, .padding = QMargins(6, 1, 6, 1)}},
                                    9.5, 700, QStringLiteral("placeRowNearest")));
  }
  titleLine->addStretch(1);
  texts->addLayout(titleLine);
  if (!place.subtitle.isEmpty()) {
    auto* subtitle = new ElidedLabel(place.subtitle, {.role = KivoRole::mutedText}, 11.5, 400, QStringLiteral("placeRowSubtitle"));
    subtitle->setAlignment(readingStart(this));
    texts->addWidget(subtitle);
  }
  line->addLayout(texts, 1);

  const QString distance =
      place.distanceMeters ? MapPlaceSearchService::formatDistance(*place.distanceMeters, arabic) : QString();
  // A filled text implies a known distance, which is what makes the dereferences below valid. An
  // unknown distance gives no chip at all.
  if (!distance.isEmpty()) {
    // Colours for both themes are passed on as pairs, so nothing here needs to know which one is
    // active. At 5200 m the two are the same amber; at 25000 m the greys differ.
    const ChipColors light = distanceChipColors(*place.distanceMeters, false);
    const ChipColors dark = distanceChipColors(*place.distanceMeters, true);
    const auto byTheme = [](const QColor& inLight, const QColor& inDark) {
      return KivoColor::byBrightness(KivoColor::fixed(inLight), KivoColor::fixed(inDark));
    };
    line->addWidget(placeLabel(distance,
                               {.role = KivoRole::softBox, .tint = byTheme(light.fill, dark.fill), .ink = byTheme(light.text, dark.text),
                                .shape = {.radius = 8, .padding = QMargins(8, 3, 8, 3)}},
                               11, 700, QStringLiteral("placeRowDistance")),
                    0, Qt::AlignVCenter);
  }
  return row;
}

}  // namespace kivo
