/*
 * Builds the two filter sheets and carries a filter through them: `show` creates a sheet from an
 * opened filter, presents it, and resumes with the filter Apply emitted, or with none. Each sheet
 * keeps the opened filter in `m_opened` while its controls hold the edits, and `result` copies
 * that filter and overwrites just the fields the sheet can edit. City, region and activity live in
 * `FilterPlaceChoices`, which rebuilds its widgets when a choice changes what must be shown.
 * `PriceRangeSlider` reports user moves by signal, and the catalogue sheet mirrors them in
 * `m_range`, which the price texts and `result` read.
 */
#include "features/customer/presentation/customer_shared/filter_sheets.h"

#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include <algorithm>
#include <memory>

namespace kivo {

namespace {

QString sheetText(const QWidget* widget, const char* english, const char* arabic) {
  return pickText(widget, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// The weight follows the size: 18 pixels and up is Black, below that Bold, so the 20 pixel sheet
// title stands out from the 13 pixel field labels.
QLabel* sheetHeading(const QString& text, int pixelSize, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(pixelSize >= 18 ? QFont::Black : QFont::Bold);
  label->setFont(font);
  return label;
}

// Being checkable, the chip flips its own checked state on a click before any handler runs, so its
// owner must set the state again from its own data afterwards.
QPushButton* choiceChip(const QString& text, bool selected, QWidget* parent) {
  auto* chip = new QPushButton(text, parent);
  chip->setCheckable(true);
  chip->setChecked(selected);
  chip->setCursor(Qt::PointingHandCursor);
  setRole(chip, KivoRole::chip);
  return chip;
}

// A labelled drop-down whose first entry stands for none.
QComboBox* optionalChoice(const QString& noneText, const QStringList& values, const std::optional<QString>& selected,
                          QWidget* parent) {
  auto* box = new QComboBox(parent);
  // An invalid QVariant marks the "none" entry. Handlers must test `isValid()` before reading the
  // data, since `toString()` would turn it into an empty string that looks like a choice.
  box->addItem(noneText, QVariant());
  for (const QString& value : values) box->addItem(value, value);
  if (selected) {
    int index = box->findData(*selected);
    if (index < 0) {
      // A selection the list does not offer stays selected and is shown as it is.
      box->addItem(*selected, *selected);
      index = box->count() - 1;
    }
    box->setCurrentIndex(index);
  }
  return box;
}

// Holds bare pointers, so both texts must outlive the call that reads them, as string literals do.
struct SortChoice {
  const char* english;
  const char* arabic;
  CatalogSort sort;
};

// Each entry carries its sort as an int, which is what `sortOf` casts back. A selected sort
// missing from `choices` is appended and made current: a filter opened with `priceAsc` in the
// store sheet, which offers three sorts, gets a fourth entry instead of silently changing its
// sort.
QComboBox* sortChoice(const QWidget* context, std::initializer_list<SortChoice> choices, CatalogSort selected, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QStringLiteral("filter-sort"));
  for (const SortChoice& choice : choices) {
    box->addItem(sheetText(context, choice.english, choice.arabic), int(choice.sort));
  }
  int index = box->findData(int(selected));
  if (index < 0) {
    box->addItem(catalogSortText(selected), int(selected));
    index = box->count() - 1;
  }
  box->setCurrentIndex(index);
  return box;
}

// `whenNone` covers a box with no current entry, where `currentData()` is invalid.
CatalogSort sortOf(const QComboBox* box, CatalogSort whenNone) {
  const QVariant data = box->currentData();
  return data.isValid() ? CatalogSort(data.toInt()) : whenNone;
}

// The identity of a category within the catalogue sheet: names that differ just in case or outer
// spaces count as one, so " Shoes" and "shoes" both give the key "shoes".
QString normalizeCategory(const QString& name) { return name.trimmed().toLower(); }

// Adding `field` to the column makes `box` its parent, whatever parent it was created with.
// `FilterPlaceChoices::rebuild` relies on this: deleting the box deletes the field too.
QWidget* labelled(const QString& label, QWidget* field, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(sheetHeading(label, 13, box));
  column->addWidget(field);
  return box;
}

// Wraps a sheet's content in a scroll area that shrinks to it.
QWidget* scrollingSheet(QWidget* content) {
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(content);
  // `QScrollArea::setWidget` turns on the content's background fill, so the content's flag has to
  // be cleared after that call for the sheet's own background to show through.
  scroll->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  return scroll;
}

// Shows a filter sheet (built with `context` as parent for its language) at full height; the
// filter it was applied with, or none when it was closed another way.
template <typename Sheet>
QCoro::Task<std::optional<CatalogFilter>> presentFilterSheet(QWidget* context, Sheet* sheet) {
  // Shared between this coroutine and the handler below, so the result can still be read after the
  // sheet and its connections are gone. It stays empty unless `applied` fires.
  auto chosen = std::make_shared<std::optional<CatalogFilter>>();
  // Detaching from `context` also ends the inheritance of its layout direction, so the direction
  // is copied explicitly on the next line.
  sheet->setParent(nullptr);
  if (context) sheet->setLayoutDirection(context->layoutDirection());
  // The result is stored before `accept()`, because accepting ends the wait below and the
  // coroutine then reads `*chosen`.
  QObject::connect(sheet, &Sheet::applied, sheet, [sheet, chosen](const CatalogFilter& result) {
    *chosen = result;
    if (KivoBottomSheet* bottom = KivoBottomSheet::of(sheet)) bottom->accept();
  });
  KivoBottomSheetOptions options;
  options.heightFraction = 1.0;
  co_await KivoBottomSheet::present(context, sheet, options);
  co_return *chosen;
}

// The sheets' closing row: "Clear" beside the default "Apply".
void addClearAndApply(QVBoxLayout* column, QWidget* content, QWidget* sheet, const std::function<void()>& onClear,
                      const std::function<void()>& onApply) {
  auto* buttons = new QHBoxLayout;
  auto* clearButton = new QPushButton(sheetText(sheet, "Clear", "مسح"), content);
  clearButton->setObjectName(QStringLiteral("filter-clear"));
  auto* apply = new QPushButton(sheetText(sheet, "Apply", "تطبيق"), content);
  apply->setObjectName(QStringLiteral("filter-apply"));
  apply->setDefault(true);
  // Both connections use the sheet as context object, so Qt drops them when the sheet is destroyed
  // and the callbacks, which capture it, cannot run afterwards.
  QObject::connect(clearButton, &QPushButton::clicked, sheet, onClear);
  QObject::connect(apply, &QPushButton::clicked, sheet, onApply);
  buttons->addWidget(clearButton, 1);
  buttons->addWidget(apply, 1);
  column->addLayout(buttons);
}

}  // namespace

// ---- Place choices ---------------------------------------------------------------------------

FilterPlaceChoices::FilterPlaceChoices(std::optional<CatalogLocations> locations, std::vector<CatalogStoreActivity> activities,
                                       QWidget* parent)
    : QWidget(parent), m_locations(std::move(locations)), m_activities(std::move(activities)) {
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(12);
}

// Replaces all three choices and rebuilds at once, so the caller must not be running inside a
// signal of one of this widget's own boxes or chips. The sheets' Clear button sits outside it and
// may call this directly.
void FilterPlaceChoices::setSelection(std::optional<QString> city, std::optional<QString> region,
                                      std::optional<QString> activity) {
  m_city = std::move(city);
  m_region = std::move(region);
  m_activity = std::move(activity);
  rebuild();
}

// Recreates the boxes and chips from the three selection members, which are the source of truth. A
// value without a control on screen, such as a city when no locations were given, stays in its
// member and is still returned by the getters.
void FilterPlaceChoices::rebuild() {
  // Called directly or queued, never from a signal of the widgets it replaces.
  while (QLayoutItem* item = m_column->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const bool arabicLabels = prefersArabic(this);
  if (m_locations && !m_locations->cities.isEmpty()) {
    QComboBox* cities = optionalChoice(sheetText(this, "All cities", "كل المدن"), m_locations->cities, m_city, this);
    cities->setObjectName(QStringLiteral("filter-city"));
    // `activated` fires for user choices only, so preselecting an entry in `optionalChoice` never
    // lands here.
    connect(cities, &QComboBox::activated, this, [this, cities] {
      const QVariant data = cities->currentData();
      m_city = data.isValid() ? std::optional<QString>(data.toString()) : std::nullopt;
      // A region belongs to one city, so a choice made under the previous city must not survive.
      // The queued rebuild then offers the new city's regions, and deletes `cities` only after its
      // signal has returned.
      m_region.reset();
      QMetaObject::invokeMethod(this, &FilterPlaceChoices::rebuild, Qt::QueuedConnection);
    });
    m_column->addWidget(labelled(sheetText(this, "City", "المدينة"), cities, this));
    const QStringList regions = m_city ? m_locations->regionsOf(*m_city) : QStringList();
    // The region box appears only for a chosen city that has regions; with "All cities" there is
    // nothing to list.
    if (m_city && !regions.isEmpty()) {
      QComboBox* regionBox = optionalChoice(sheetText(this, "All regions", "كل المناطق"), regions, m_region, this);
      regionBox->setObjectName(QStringLiteral("filter-region"));
      // Nothing else shown depends on the region, so this handler stores it without a rebuild.
      connect(regionBox, &QComboBox::activated, this, [this, regionBox] {
        const QVariant data = regionBox->currentData();
        m_region = data.isValid() ? std::optional<QString>(data.toString()) : std::nullopt;
      });
      m_column->addWidget(labelled(sheetText(this, "Region", "المنطقة"), regionBox, this));
    }
  }
  if (!m_activities.empty()) {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(sheetHeading(sheetText(this, "Store activity", "نشاط المتجر"), 13, box));
    auto* chips = new QWidget(box);
    auto* flow = new KivoFlowLayout(chips, 8);
    // With no activity set, "All activities" is the checked chip. No button group makes the chips
    // exclusive: a click changes `m_activity`, and the rebuild then checks just the chips that
    // match it.
    QPushButton* all = choiceChip(sheetText(this, "All activities", "كل الأنشطة"), !m_activity, chips);
    all->setObjectName(QStringLiteral("filter-activity-all"));
    connect(all, &QPushButton::clicked, this, [this] {
      m_activity.reset();
      QMetaObject::invokeMethod(this, &FilterPlaceChoices::rebuild, Qt::QueuedConnection);
    });
    flow->addWidget(all);
    for (const CatalogStoreActivity& activity : m_activities) {
      QPushButton* chip = choiceChip(arabicLabels ? activity.labelAr : activity.labelEn, m_activity == activity.key, chips);
      chip->setObjectName(QStringLiteral("filter-activity-") + activity.key);
      const QString key = activity.key;
      connect(chip, &QPushButton::clicked, this, [this, key] {
        // Clicking the chip that is already selected unchecks it for a moment, but the key stays
        // the same and the rebuild draws it checked again. Only "All activities" removes the
        // choice.
        m_activity = key;
        QMetaObject::invokeMethod(this, &FilterPlaceChoices::rebuild, Qt::QueuedConnection);
      });
      flow->addWidget(chip);
    }
    column->addWidget(chips);
    m_column->addWidget(box);
  }
}

// ---- Price slider ----------------------------------------------------------------------------

PriceRangeSlider::PriceRangeSlider(double maximum, QWidget* parent) : QWidget(parent), m_max(std::max(1.0, maximum)) {
  setObjectName(QStringLiteral("filter-price-slider"));
  setFocusPolicy(Qt::StrongFocus);
  setMinimumHeight(32);
  m_end = m_max;
}

QSize PriceRangeSlider::sizeHint() const { return QSize(240, 32); }

// Clamps the start first and then the end against it, which keeps 0 <= start <= end <= maximum.
// For a maximum of 5000, (6000, 100) becomes (5000, 5000). `moved` is not emitted, so a caller
// that shows the values must refresh them itself.
void PriceRangeSlider::setRange(double start, double end) {
  m_start = std::clamp(start, 0.0, m_max);
  m_end = std::clamp(end, m_start, m_max);
  update();
}

// Maps a value to a pixel, leaving 12 pixels free at each side so that a handle of radius 9 is not
// cut off. At width 240 and maximum 5000 the span is 216, so 1250 lies at 12 + 54 = 66, or at 240
// - 66 = 174 in a right-to-left layout.
double PriceRangeSlider::xOf(double value) const {
  const double left = 12;
  const double span = std::max(1.0, width() - 24.0);
  const double at = left + span * value / m_max;
  return layoutDirection() == Qt::RightToLeft ? width() - at : at;
}

// The inverse of `xOf`, and the two must change together: at width 240 in a right-to-left layout,
// x = 174 gives the offset 54 and so 54 / 216 * 5000 = 1250. Positions in the margins or outside
// the widget clamp to 0 or the maximum, and the span of at least 1 avoids a division by zero in a
// very narrow widget.
double PriceRangeSlider::valueAt(double x) const {
  const double span = std::max(1.0, width() - 24.0);
  double offset = x - 12;
  if (layoutDirection() == Qt::RightToLeft) offset = (width() - x) - 12;
  return std::clamp(offset / span * m_max, 0.0, m_max);
}

void PriceRangeSlider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  const double y = height() / 2.0;
  painter.setPen(QPen(withAlpha(theme.dividerColor, 0.6), 4, Qt::SolidLine, Qt::RoundCap));
  // Painting goes from back to front: the whole track, the chosen part over it, then the handles.
  // Mirroring for right-to-left happens inside `xOf`, so nothing here depends on the direction.
  painter.drawLine(QPointF(xOf(0), y), QPointF(xOf(m_max), y));
  painter.setPen(QPen(theme.scheme.primary, 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(xOf(m_start), y), QPointF(xOf(m_end), y));
  for (int handle = 0; handle < 2; ++handle) {
    const double value = handle == 0 ? m_start : m_end;
    // The outline marks the handle that the arrow keys will move, and only while the slider has
    // the focus.
    painter.setPen(hasFocus() && m_focusHandle == handle ? QPen(theme.scheme.onSurface, 2) : Qt::NoPen);
    painter.setBrush(theme.scheme.primary);
    painter.drawEllipse(QPointF(xOf(value), y), 9, 9);
  }
}

void PriceRangeSlider::mousePressEvent(QMouseEvent* event) {
  const double x = event->position().x();
  // The press takes the nearer handle. Passing the event on as a move makes that handle jump to
  // the pointer at once, so a plain click on the track also changes the range and emits `moved`.
  m_dragging = std::abs(x - xOf(m_start)) <= std::abs(x - xOf(m_end)) && !(m_start == m_end && x > xOf(m_end)) ? 0 : 1;
  m_focusHandle = m_dragging;
  mouseMoveEvent(event);
}

void PriceRangeSlider::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging < 0) return;
  const double value = valueAt(event->position().x());
  // A dragged handle stops at the other one instead of crossing it: with the end at 2000, dragging
  // the start to 3000 leaves it at 2000.
  if (m_dragging == 0) m_start = std::min(value, m_end);
  else m_end = std::max(value, m_start);
  update();
  emit moved(m_start, m_end);
}

void PriceRangeSlider::keyPressEvent(QKeyEvent* event) {
  // One key press moves a fiftieth of the track, for example 100 when the maximum is 5000.
  const double step = m_max / 50;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  double delta = 0;
  // The arrows follow the screen, not the value: in a right-to-left layout larger values lie to
  // the left, so Right decreases.
  if (event->key() == Qt::Key_Right) delta = rtl ? -step : step;
  else if (event->key() == Qt::Key_Left) delta = rtl ? step : -step;
  else if (event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier) && m_focusHandle == 0) {
    m_focusHandle = 1;
    update();
    return;
  } else if (event->key() == Qt::Key_Backtab && m_focusHandle == 1) {
    m_focusHandle = 0;
    update();
    return;
  } else {
    // Keys the slider does not use go to the base class, which ignores them so that they travel on
    // to the parent widget.
    QWidget::keyPressEvent(event);
    return;
  }
  if (m_focusHandle == 0) m_start = std::clamp(m_start + delta, 0.0, m_end);
  else m_end = std::clamp(m_end + delta, m_start, m_max);
  update();
  emit moved(m_start, m_end);
}

// ---- Catalogue filter sheet ------------------------------------------------------------------

double CatalogFilterSheet::sliderMaxFor(const CatalogFilter& filter) {
  return std::max(kDefaultSliderMax, filter.priceMax.value_or(kDefaultSliderMax));
}

// Fixing the end first guarantees a valid pair even from a reversed filter: `priceMin` 4000 with
// `priceMax` 3000 gives {3000, 3000}. A missing minimum starts at 0.
std::pair<double, double> CatalogFilterSheet::startingRangeFor(const CatalogFilter& filter) {
  const double sliderMax = sliderMaxFor(filter);
  const double end = std::clamp(filter.priceMax.value_or(kDefaultSliderMax), 0.0, sliderMax);
  const double start = std::clamp(filter.priceMin.value_or(0.0), 0.0, end);
  return {start, end};
}

// `m_sliderMax` and `m_range` are computed from `m_opened`, because `filter` has been moved from
// by then. This needs `m_opened` to stay declared before both in the class, since members are
// initialised in declaration order.
CatalogFilterSheet::CatalogFilterSheet(CatalogFilter filter, std::optional<CatalogLocations> locations, QStringList categories,
                                       std::vector<CatalogStoreActivity> activities, QWidget* parent)
    : QWidget(parent),
      m_opened(std::move(filter)),
      m_offeredCategories(std::move(categories)),
      m_sliderMax(sliderMaxFor(m_opened)),
      m_range(startingRangeFor(m_opened)) {
  setObjectName(QStringLiteral("catalog-filter-sheet"));
  auto labelFor = [this](const QString& key) -> QString* {
    for (auto& [k, label] : m_categoryLabels) {
      if (k == key) return &label;
    }
    return nullptr;
  };
  // Offered names come first, and when two share a key the later spelling replaces the label while
  // the earlier position is kept: "Shoes" then "SHOES" leaves one pair, "shoes" with "SHOES".
  for (const QString& name : m_offeredCategories) {
    const QString key = normalizeCategory(name);
    if (QString* label = labelFor(key)) *label = name;
    else m_categoryLabels.append({key, name});
  }
  // An opened category that is not offered keeps its own spelling here, so `result` can return it
  // by that name although no chip shows it.
  for (const QString& category : m_opened.categories) {
    const QString key = normalizeCategory(category);
    if (!labelFor(key)) m_categoryLabels.append({key, category});
  }
  // The selection is a list of unique, non-empty keys. The uniqueness check stops a category given
  // in two spellings from being returned twice.
  for (const QString& category : m_opened.categories) {
    const QString key = normalizeCategory(category);
    if (!key.isEmpty() && !m_selectedCategoryKeys.contains(key)) m_selectedCategoryKeys << key;
  }

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 4, 20, 20);
  column->setSpacing(14);

  auto* header = new QHBoxLayout;
  header->addWidget(sheetHeading(sheetText(this, "Filters", "الفلاتر"), 20, content), 1);
  auto* close = new QToolButton(content);
  close->setObjectName(QStringLiteral("filter-close"));
  close->setIcon(iconFor(QStringLiteral("close"), 20, KivoColor::onSurface()));
  close->setToolTip(sheetText(this, "Close", "إغلاق"));
  close->setAccessibleName(close->toolTip());
  connect(close, &QToolButton::clicked, this, &CatalogFilterSheet::closeRequested);
  header->addWidget(close);
  column->addLayout(header);

  m_place = new FilterPlaceChoices(std::move(locations), std::move(activities), content);
  m_place->setSelection(m_opened.city, m_opened.region, m_opened.storeActivity);
  column->addWidget(m_place);

  m_search = new QLineEdit(m_opened.q.value_or(QString()), content);
  m_search->setObjectName(QStringLiteral("filter-search"));
  m_search->setPlaceholderText(sheetText(this, "Search products, stores", "ابحث عن منتجات أو متاجر"));
  m_search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::onSurface()), QLineEdit::LeadingPosition);
  column->addWidget(labelled(sheetText(this, "Search", "بحث"), m_search, content));

  if (!m_offeredCategories.isEmpty()) {
    column->addWidget(sheetHeading(sheetText(this, "Categories", "التصنيفات"), 13, content));
    auto* chips = new QWidget(content);
    auto* flow = new KivoFlowLayout(chips, 8);
    for (const QString& name : m_offeredCategories) {
      // Chips start unchecked; `refreshChips` after the loop sets their real state from the
      // selected keys.
      QPushButton* chip = choiceChip(name, false, chips);
      chip->setObjectName(QStringLiteral("filter-category"));
      const QString key = normalizeCategory(name);
      chip->setProperty("categoryKey", key);
      // The key list is changed first and all chips are then synchronised with it, so two chips
      // whose names share a key always switch together.
      connect(chip, &QPushButton::clicked, this, [this, key] {
        if (m_selectedCategoryKeys.contains(key)) m_selectedCategoryKeys.removeAll(key);
        else m_selectedCategoryKeys << key;
        refreshChips();
      });
      flow->addWidget(chip);
      m_categoryChips << chip;
    }
    column->addWidget(chips);
    refreshChips();
  }

  column->addWidget(sheetHeading(sheetText(this, "Price ranges", "نطاقات السعر"), 13, content));
  auto* priceRow = new QHBoxLayout;
  m_priceStart = new QLabel(content);
  m_priceStart->setObjectName(QStringLiteral("filter-price-start"));
  m_priceEnd = new QLabel(content);
  m_priceEnd->setObjectName(QStringLiteral("filter-price-end"));
  priceRow->addWidget(m_priceStart);
  priceRow->addStretch(1);
  priceRow->addWidget(m_priceEnd);
  column->addLayout(priceRow);
  m_slider = new PriceRangeSlider(m_sliderMax, content);
  m_slider->setRange(m_range.first, m_range.second);
  // Only user input emits `moved`, so `m_range` is set separately by the constructor and by
  // `setPriceRange`.
  connect(m_slider, &PriceRangeSlider::moved, this, [this](double start, double end) {
    m_range = {start, end};
    refreshPriceTexts();
  });
  column->addWidget(m_slider);
  refreshPriceTexts();

  m_sort = sortChoice(this,
                      {{"Latest", "الأحدث", CatalogSort::latest},
                       {"Nearest", "الأقرب", CatalogSort::nearest},
                       {"Featured", "مميز", CatalogSort::featured},
                       {"Top rated", "الأعلى تقييماً", CatalogSort::rating},
                       {"Price: low to high", "السعر: من الأقل للأعلى", CatalogSort::priceAsc},
                       {"Price: high to low", "السعر: من الأعلى للأقل", CatalogSort::priceDesc}},
                      m_opened.sort, content);
  column->addWidget(labelled(sheetText(this, "Sort", "ترتيب"), m_sort, content));

  m_freeDelivery = new QCheckBox(sheetText(this, "Free delivery", "توصيل مجاني"), content);
  m_freeDelivery->setObjectName(QStringLiteral("filter-free-delivery"));
  m_freeDelivery->setChecked(m_opened.freeDelivery);
  m_arrivesThisWeek = new QCheckBox(sheetText(this, "Arrives this week", "يصل هذا الأسبوع"), content);
  m_arrivesThisWeek->setObjectName(QStringLiteral("filter-arrives-this-week"));
  m_arrivesThisWeek->setChecked(m_opened.arrivesThisWeek);
  column->addWidget(m_freeDelivery);
  column->addWidget(m_arrivesThisWeek);

  addClearAndApply(column, content, this, [this] { clear(); }, [this] { emit applied(result()); });

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scrollingSheet(content));
}

// Reads the range back from the slider because `setRange` clamps it, so `m_range` and the handles
// agree even for values out of bounds.
void CatalogFilterSheet::setPriceRange(double start, double end) {
  m_slider->setRange(start, end);
  m_range = {m_slider->start(), m_slider->end()};
  refreshPriceTexts();
}

// At the far right of the scale the amount gets a plus sign, as `result` then sets no upper price:
// 5000 on the default slider means 5000 and above.
QString CatalogFilterSheet::priceEndText() const {
  if (m_range.second >= m_sliderMax) return formatEgp(this, m_sliderMax, 0) + QLatin1Char('+');
  return formatEgp(this, m_range.second, 0);
}

void CatalogFilterSheet::refreshPriceTexts() {
  m_priceStart->setText(formatEgp(this, m_range.first, 0));
  m_priceEnd->setText(priceEndText());
}

// Each chip carries its key as a property, so the check does not depend on the order of chips and
// names.
void CatalogFilterSheet::refreshChips() {
  for (QPushButton* chip : m_categoryChips) chip->setChecked(m_selectedCategoryKeys.contains(chip->property("categoryKey").toString()));
}

// Returns place, activity and categories to what the sheet was opened with, not to empty, while
// search, price, switches and sort go to their neutral values. It only changes the controls: the
// sheet stays open, and nothing reaches the caller until Apply.
void CatalogFilterSheet::clear() {
  m_place->setSelection(m_opened.city, m_opened.region, m_opened.storeActivity);
  m_freeDelivery->setChecked(false);
  m_arrivesThisWeek->setChecked(false);
  m_sort->setCurrentIndex(m_sort->findData(int(CatalogSort::latest)));
  m_selectedCategoryKeys.clear();
  for (const QString& category : m_opened.categories) {
    const QString key = normalizeCategory(category);
    if (!key.isEmpty() && !m_selectedCategoryKeys.contains(key)) m_selectedCategoryKeys << key;
  }
  refreshChips();
  // The full range makes `result` leave out both price limits.
  setPriceRange(0, m_sliderMax);
  m_search->clear();
}

// Reads the controls without changing them, so it can be called at any time. Search text made of
// spaces alone counts as no search.
CatalogFilter CatalogFilterSheet::result() const {
  CatalogFilter filter = m_opened;
  const QString q = m_search->text().trimmed();
  filter.q = q.isEmpty() ? std::nullopt : std::optional<QString>(q);
  filter.city = m_place->city();
  filter.region = m_place->region();
  filter.storeActivity = m_place->activity();
  filter.categories.clear();
  for (const QString& key : m_selectedCategoryKeys) {
    // The keys are lower-cased, so the stored label is looked up to hand back the category in its
    // readable spelling; the key itself is only the fallback.
    QString label = key;
    for (const auto& [k, offered] : m_categoryLabels) {
      if (k == key) label = offered;
    }
    if (!label.trimmed().isEmpty()) filter.categories << label;
  }
  // A handle resting at its end of the scale means no limit on that side. On a slider up to 5000,
  // {0, 3000} gives just a maximum of 3000, and {500, 5000} gives just a minimum of 500.
  filter.priceMin = m_range.first > 0 ? std::optional<double>(m_range.first) : std::nullopt;
  filter.priceMax = m_range.second < m_sliderMax ? std::optional<double>(m_range.second) : std::nullopt;
  filter.freeDelivery = m_freeDelivery->isChecked();
  filter.arrivesThisWeek = m_arrivesThisWeek->isChecked();
  filter.sort = sortOf(m_sort, CatalogSort::latest);
  return filter;
}

QCoro::Task<std::optional<CatalogFilter>> CatalogFilterSheet::show(QWidget* context, std::vector<CatalogStoreActivity> activities,
                                                                   QStringList categories, CatalogFilter filter,
                                                                   std::optional<CatalogLocations> locations) {
  auto* sheet = new CatalogFilterSheet(std::move(filter), std::move(locations), std::move(categories), std::move(activities), context);
  // Connected before presenting, since `presentFilterSheet` finishes only after the sheet has
  // closed. Rejecting emits no `applied`, so the caller receives none.
  QObject::connect(sheet, &CatalogFilterSheet::closeRequested, sheet, [sheet] {
    if (KivoBottomSheet* bottom = KivoBottomSheet::of(sheet)) bottom->reject();
  });
  const std::optional<CatalogFilter> chosen = co_await presentFilterSheet(context, sheet);
  co_return chosen;
}

// ---- Store filter sheet ----------------------------------------------------------------------

StoreFilterSheet::StoreFilterSheet(CatalogFilter filter, std::optional<CatalogLocations> locations,
                                   std::vector<CatalogStoreActivity> activities, QWidget* parent)
    : QWidget(parent), m_opened(std::move(filter)) {
  setObjectName(QStringLiteral("store-filter-sheet"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 4, 20, 20);
  column->setSpacing(14);
  column->addWidget(sheetHeading(sheetText(this, "Filters", "الفلاتر"), 20, content));
  m_place = new FilterPlaceChoices(std::move(locations), std::move(activities), content);
  m_place->setSelection(m_opened.city, m_opened.region, m_opened.storeActivity);
  column->addWidget(m_place);
  m_sort = sortChoice(this,
                      {{"Top rated", "الأعلى تقييماً", CatalogSort::rating},
                       {"Nearest", "الأقرب", CatalogSort::nearest},
                       {"Latest", "الأحدث", CatalogSort::latest}},
                      m_opened.sort, content);
  column->addWidget(labelled(sheetText(this, "Sort", "ترتيب"), m_sort, content));
  addClearAndApply(column, content, this, [this] { clear(); }, [this] { emit applied(result()); });
  // The sheet is shown at full height but has few fields, so the stretch takes the spare space and
  // keeps them at the top.
  column->addStretch(1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scrollingSheet(content));
}

// Unlike the catalogue sheet's Clear, this keeps the city and region as currently chosen, drops
// the activity, and sorts by rating.
void StoreFilterSheet::clear() {
  m_place->setSelection(m_place->city(), m_place->region(), std::nullopt);
  m_sort->setCurrentIndex(m_sort->findData(int(CatalogSort::rating)));
}

// Search, categories, prices and delivery switches are not editable here, so they come back
// exactly as they were opened.
CatalogFilter StoreFilterSheet::result() const {
  CatalogFilter filter = m_opened;
  filter.city = m_place->city();
  filter.region = m_place->region();
  filter.storeActivity = m_place->activity();
  filter.sort = sortOf(m_sort, CatalogSort::rating);
  return filter;
}

QCoro::Task<std::optional<CatalogFilter>> StoreFilterSheet::show(QWidget* context, std::vector<CatalogStoreActivity> activities,
                                                                 CatalogFilter filter, std::optional<CatalogLocations> locations) {
  auto* sheet = new StoreFilterSheet(std::move(filter), std::move(locations), std::move(activities), context);
  const std::optional<CatalogFilter> chosen = co_await presentFilterSheet(context, sheet);
  co_return chosen;
}

}  // namespace kivo
