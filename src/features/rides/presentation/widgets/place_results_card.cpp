#include "features/rides/presentation/widgets/place_results_card.h"

#include "core/network/map_place_search_service.h"
#include "core/theme/kivo_brand_colors.h"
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

QString labelCss(const QColor& color, double pixelSize, int weight) {
  return QStringLiteral("color:%1;font-size:%2px;font-weight:%3;background:transparent;")
      .arg(cssColor(color))
      .arg(pixelSize)
      .arg(weight);
}

QLabel* label(const QString& text, const QColor& color, double pixelSize, int weight, const QString& name) {
  auto* l = new QLabel(text);
  l->setObjectName(name);
  l->setStyleSheet(labelCss(color, pixelSize, weight));
  l->setTextFormat(Qt::PlainText);
  return l;
}

// One line, cut with an ellipsis at the end of the reading direction.
class ElidedLabel : public QLabel {
public:
  ElidedLabel(const QString& text, const QColor& color, double pixelSize, int weight, const QString& name)
      : m_full(text) {
    setObjectName(name);
    setStyleSheet(labelCss(color, pixelSize, weight));
    setTextFormat(Qt::PlainText);
    setMinimumWidth(20);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setText(text);
    setToolTip(text);
  }
  QString fullText() const { return m_full; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
  }

private:
  QString m_full;
};

}  // namespace

RidePlaceResultsCard::RidePlaceResultsCard(QWidget* parent) : RidePlaceResultsCard(Input{}, parent) {}

RidePlaceResultsCard::RidePlaceResultsCard(Input input, QWidget* parent) : QFrame(parent), m_input(std::move(input)) {
  setObjectName(QStringLiteral("placeResultsCard"));
  auto* outer = new QVBoxLayout(this);
  outer->setSpacing(0);
  rebuild();
}

void RidePlaceResultsCard::setInput(Input input) {
  m_input = std::move(input);
  rebuild();
}

RidePlaceResultsCard::ChipColors RidePlaceResultsCard::distanceChipColors(double meters, bool dark) {
  if (meters <= 3500) return {QColor(0x15, 0x80, 0x3D), kPaleGreen};
  if (meters <= 20000) return {QColor(0xB4, 0x53, 0x09), QColor(0xFF, 0xFB, 0xEB)};
  if (dark) return {QColor(255, 255, 255, 179), QColor(255, 255, 255, 26)};
  return {QColor(0x61, 0x61, 0x61), QColor(0xF5, 0xF5, 0xF5)};
}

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
  auto* outer = static_cast<QVBoxLayout*>(layout());
  outer->setContentsMargins(m_input.margin);
  if (m_body) {
    // A row's own click may have started this redraw: let it finish before it goes.
    m_body->hide();
    m_body->deleteLater();
  }
  const KivoTheme theme = themeFor(this);
  const bool dark = theme.scheme.dark;
  const QColor primary = theme.scheme.primary;
  const bool arabic = m_input.isArabic;
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);

  m_body = new QFrame;
  m_body->setObjectName(QStringLiteral("placeResultsBody"));
  m_body->setAttribute(Qt::WA_StyledBackground);
  m_body->setStyleSheet(QStringLiteral("#placeResultsBody{background:%1;border:1px solid %2;border-radius:14px;}")
                            .arg(cssColor(dark ? theme.scheme.surface : QColor(Qt::white)),
                                 cssColor(withAlpha(primary, 0.35))));
  auto* column = new QVBoxLayout(m_body);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);

  column->addWidget(buildHeader(primary, dark));

  const bool empty = m_input.results.isEmpty();
  if (m_input.isLoading && empty) {
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("placeResultsProgress"));
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(2);
    bar->setStyleSheet(QStringLiteral("QProgressBar{border:none;background:%1;}QProgressBar::chunk{background:%2;}")
                           .arg(cssColor(withAlpha(primary, 0.12)), cssColor(primary)));
    column->addWidget(bar);
  }

  const QColor hint = brandColors(this).mutedText;
  if (m_input.onOpenZonePicker) {
    auto onTap = m_input.onOpenZonePicker;
    auto* entry = new PlaceTapFrame([onTap] { onTap(); });
    entry->setObjectName(QStringLiteral("placeResultsZoneEntry"));
    entry->setStyleSheet(QStringLiteral("#placeResultsZoneEntry{background:%1;border:none;border-bottom:1px solid %2;}")
                             .arg(cssColor(withAlpha(primary, 0.08)), cssColor(withAlpha(primary, 0.14))));
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(12, 9, 12, 9);
    row->setSpacing(10);
    row->addWidget(new PlaceGlyphLabel(PlaceGlyph::apartment, primary, 28, 17, withAlpha(primary, 0.14),
                                       PlaceGlyphLabel::Backdrop::roundedSquare));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(label(arabic ? QStringLiteral("تحديد بالمنطقة والمعالم أو برقم البيت 📍")
                                  : QStringLiteral("Select by Zone & Landmarks or House No. 📍"),
                           primary, 12, 700, QStringLiteral("placeResultsZoneTitle")));
    texts->addWidget(label(arabic ? QStringLiteral("اختر المنطقة السكنية، ثم المعلم المشهور أو رقم العمارة")
                                  : QStringLiteral("Choose residential zone, landmark or building number"),
                           hint, 10, 400, QStringLiteral("placeResultsZoneLine")));
    row->addLayout(texts, 1);
    auto* arrow = new PlaceGlyphLabel(PlaceGlyph::forwardArrow, primary, 18, 16);
    arrow->setMirrored(arabic);
    row->addWidget(arrow);
    column->addWidget(entry);
  }

  if (m_input.onUseCurrentLocation) {
    auto onTap = m_input.onUseCurrentLocation;
    const QColor green(0x16, 0xA3, 0x4A);
    auto* entry = new PlaceTapFrame([onTap] { onTap(); });
    entry->setObjectName(QStringLiteral("placeResultsGpsEntry"));
    entry->setStyleSheet(QStringLiteral("#placeResultsGpsEntry{background:transparent;border:none;"
                                        "border-bottom:1px solid %1;}")
                             .arg(cssColor(withAlpha(Qt::gray, 0.2))));
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    row->addWidget(new PlaceGlyphLabel(PlaceGlyph::myLocation, green, 30, 17, kPaleGreen,
                                       PlaceGlyphLabel::Backdrop::circle));
    row->addWidget(label(arabic ? QStringLiteral("استخدام موقعي الحالي تلقائياً (GPS)")
                                : QStringLiteral("Use my current GPS location"),
                         green, 12.5, 700, QStringLiteral("placeResultsGpsTitle")),
                   1);
    auto* arrow = new PlaceGlyphLabel(PlaceGlyph::forwardArrow, green, 18, 16);
    arrow->setMirrored(arabic);
    row->addWidget(arrow);
    column->addWidget(entry);
  }

  if (!empty) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("placeResultsList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("placeResultsRows"));
    inner->setObjectName(QStringLiteral("placeResultsRows"));
    inner->setAttribute(Qt::WA_StyledBackground);
    inner->setStyleSheet(QStringLiteral("#placeResultsRows{background:%1;}")
                             .arg(cssColor(dark ? theme.scheme.surface : QColor(Qt::white))));
    auto* rows = new QVBoxLayout(inner);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (qsizetype i = 0; i < m_input.results.size(); ++i) {
      const MapPlaceResult& place = m_input.results.at(i);
      if (i > 0) {
        auto* divider = new QFrame;
        divider->setObjectName(QStringLiteral("placeResultsDivider"));
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(cssColor(withAlpha(Qt::gray, 0.14))));
        rows->addWidget(divider);
      }
      const bool nearest = i == 0 && !m_input.showingRecent && place.distanceMeters.has_value();
      rows->addWidget(buildRow(place, nearest, primary, dark));
    }
    scroll->setWidget(inner);
    const int needed = inner->sizeHint().height();
    scroll->setFixedHeight(std::min(needed, int(std::max(0.0, m_input.maxListHeight))));
    column->addWidget(scroll);
  } else if (!m_input.isLoading && m_input.query.trimmed().size() >= 2) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("placeResultsEmpty"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(8);
    row->addWidget(new PlaceGlyphLabel(PlaceGlyph::searchOff, hint, 20, 18), 0, Qt::AlignTop);
    auto* text = label(emptyText(m_input.query.trimmed(), arabic), hint, 12, 400, QStringLiteral("placeResultsEmptyText"));
    text->setWordWrap(true);
    row->addWidget(text, 1);
    column->addWidget(line);
  }

  if (m_input.onPickOnMap) {
    auto onTap = m_input.onPickOnMap;
    auto* footer = new PlaceTapFrame([onTap] { onTap(); });
    footer->setObjectName(QStringLiteral("placeResultsPickOnMap"));
    footer->setStyleSheet(QStringLiteral("#placeResultsPickOnMap{background:%1;border:none;border-top:1px solid %2;"
                                         "border-bottom-left-radius:13px;border-bottom-right-radius:13px;}")
                              .arg(cssColor(withAlpha(Qt::gray, 0.06)), cssColor(withAlpha(Qt::gray, 0.2))));
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(6);
    row->addStretch(1);
    row->addWidget(new PlaceGlyphLabel(PlaceGlyph::map, primary, 18, 16));
    row->addWidget(label(arabic ? QStringLiteral("تحديد الموقع يدوياً من الخريطة") : QStringLiteral("Pick location on map"),
                         primary, 12, 700, QStringLiteral("placeResultsPickOnMapText")));
    row->addStretch(1);
    column->addWidget(footer);
  }

  outer->addWidget(m_body);
  m_body->show();  // at once, so the size it reports counts the new content
  updateGeometry();
  adjustSize();
}

QWidget* RidePlaceResultsCard::buildHeader(const QColor& primary, bool dark) {
  const bool arabic = m_input.isArabic;
  auto* header = new QFrame;
  header->setObjectName(QStringLiteral("placeResultsHeader"));
  header->setStyleSheet(QStringLiteral("#placeResultsHeader{background:%1;border:none;border-bottom:1px solid %2;"
                                       "border-top-left-radius:13px;border-top-right-radius:13px;}")
                            .arg(cssColor(withAlpha(primary, 0.08)), cssColor(withAlpha(primary, 0.14))));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(12, 7, 6, 7);
  row->setSpacing(7);
  auto* icon = new PlaceGlyphLabel(m_input.showingRecent ? PlaceGlyph::history : PlaceGlyph::nearMe, primary, 16, 15);
  icon->setObjectName(QStringLiteral("placeResultsHeaderIcon"));
  row->addWidget(icon);
  row->addWidget(new ElidedLabel(titleText(m_input.showingRecent, arabic), dark ? QColor(Qt::white) : QColor(0x4A3A10),
                                 11.5, 700, QStringLiteral("placeResultsTitle")),
                 1);
  if (m_input.isLoading) {
    auto* spinner = new KivoSpinner(13, 2, primary);
    spinner->setObjectName(QStringLiteral("placeResultsSpinner"));
    row->addWidget(spinner);
  } else if (!m_input.results.isEmpty()) {
    auto* chip = label(countText(int(m_input.results.size()), arabic), Qt::white, 10.5, 700,
                       QStringLiteral("placeResultsCount"));
    chip->setStyleSheet(chip->styleSheet() + QStringLiteral("background:%1;border-radius:8px;padding:1px 7px;")
                                                 .arg(cssColor(primary)));
    row->addWidget(chip);
  }
  auto* close = new QToolButton;
  close->setObjectName(QStringLiteral("placeResultsClose"));
  close->setAutoRaise(true);
  close->setCursor(Qt::PointingHandCursor);
  close->setIcon(placeGlyphIcon(PlaceGlyph::close, brandColors(this).mutedText, 14));
  close->setIconSize(QSize(14, 14));
  close->setToolTip(arabic ? QStringLiteral("إغلاق") : QStringLiteral("Close"));
  auto onClose = m_input.onClose;
  connect(close, &QToolButton::clicked, this, [onClose] {
    if (onClose) onClose();
  });
  row->addWidget(close);
  return header;
}

QWidget* RidePlaceResultsCard::buildRow(const MapPlaceResult& place, bool nearest, const QColor& primary, bool dark) {
  const bool arabic = m_input.isArabic;
  auto onSelect = m_input.onSelect;
  auto* row = new PlaceTapFrame([onSelect, place] {
    if (onSelect) onSelect(place);
  });
  row->setObjectName(QStringLiteral("placeResultsRow"));
  row->setProperty("placeTitle", place.title);
  row->setStyleSheet(QStringLiteral("#placeResultsRow{background:transparent;border:none;}"
                                    "#placeResultsRow:hover{background:%1;}")
                         .arg(cssColor(withAlpha(primary, 0.05))));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(12, 8, 12, 8);
  line->setSpacing(10);
  auto* icon = new PlaceGlyphLabel(iconForCategory(place.category), nearest ? kGreen : primary, 34, 18,
                                   nearest ? kPaleGreen : withAlpha(primary, 0.10), PlaceGlyphLabel::Backdrop::circle);
  icon->setObjectName(QStringLiteral("placeRowIcon"));
  line->addWidget(icon);

  const QColor text = dark ? QColor(Qt::white) : QColor(0x21, 0x21, 0x21);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* titleLine = new QHBoxLayout;
  titleLine->setSpacing(6);
  titleLine->addWidget(new ElidedLabel(place.title, text, 13, 700, QStringLiteral("placeRowTitle")), 1);
  if (nearest) {
    auto* badge = label(arabic ? QStringLiteral("الأقرب") : QStringLiteral("Nearest"), Qt::white, 9.5, 700,
                        QStringLiteral("placeRowNearest"));
    badge->setStyleSheet(badge->styleSheet() + QStringLiteral("background:#16A34A;border-radius:6px;padding:1px 6px;"));
    titleLine->addWidget(badge);
  }
  texts->addLayout(titleLine);
  if (!place.subtitle.isEmpty()) {
    texts->addWidget(new ElidedLabel(place.subtitle, brandColors(this).mutedText, 11.5, 400,
                                     QStringLiteral("placeRowSubtitle")));
  }
  line->addLayout(texts, 1);

  const QString distance =
      place.distanceMeters ? MapPlaceSearchService::formatDistance(*place.distanceMeters, arabic) : QString();
  if (!distance.isEmpty()) {
    const ChipColors colors = distanceChipColors(*place.distanceMeters, dark);
    auto* chip = label(distance, colors.text, 11, 700, QStringLiteral("placeRowDistance"));
    chip->setStyleSheet(chip->styleSheet() +
                        QStringLiteral("background:%1;border-radius:8px;padding:3px 8px;").arg(cssColor(colors.fill)));
    chip->setProperty("chipText", colors.text);
    chip->setProperty("chipFill", colors.fill);
    line->addWidget(chip);
  }
  return row;
}

}  // namespace kivo
