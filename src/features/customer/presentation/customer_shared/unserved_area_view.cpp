/*
 * Shows an Arabic, right-to-left page for a place without delivery, and a sheet for picking a
 * served city instead. A looping animation repaints the radar, and each paint works out its rings
 * from the animation's current value. The sheet loads its governorates in a coroutine and shows
 * one state view at a time; a guarded pointer and a generation count decide whether a finished
 * request may still touch it. A chosen city travels through a callback that closes the sheet and
 * then applies the new filter to the home cubit.
 */
#include "features/customer/presentation/customer_shared/unserved_area_view.h"

#include "core/theme/kivo_role.h"

#include "features/customer/presentation/customer_shared/list_entry.h"

#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/kivo_text_label.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/catalog_repository.h"
#include "features/customer/presentation/viewmodels/customer_home_cubit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

using namespace std::chrono_literals;

QLabel* unservedText(const QString& text, int pixelSize, QFont::Weight weight, Qt::Alignment align = Qt::AlignCenter) {
  return kivoTextLabel(text, pixelSize, weight, align);
}

// The round badge in the middle of the radar.
class UnservedAreaBadge : public QWidget {
public:
  // The radar places this 80 pixel square at (40, 40) in its own 160, so it sits in the middle,
  // and a ring of radius 40 starts right at the badge's edge.
  explicit UnservedAreaBadge(QWidget* parent) : QWidget(parent) { setFixedSize(80, 80); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = themeFor(this).scheme.primary;
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, primary);
    gradient.setColorAt(1, withAlpha(primary, 0.75));
    painter.setPen(Qt::NoPen);
    // A faint disc fills the whole widget and the gradient disc is inset by 4 pixels, which leaves
    // a pale rim around a 72 pixel circle.
    painter.setBrush(withAlpha(primary, 0.18));
    painter.drawEllipse(rect());
    painter.setBrush(gradient);
    painter.drawEllipse(rect().adjusted(4, 4, -4, -4));
    const QPixmap icon = iconPixmap(QStringLiteral("location_off"), 40, Qt::white, devicePixelRatioF());
    // (80 - 40) / 2 = 20 on both axes, counted with the icon's logical size of 40 and not with the
    // pixmap's width in device pixels.
    painter.drawPixmap(QPoint((width() - 40) / 2, (height() - 40) / 2), icon);
  }
};

}  // namespace

// For progress 0.5 and width 160 the phases are 0.5, 0.83 and 0.16, the radii 60, 73.2 and 46.4,
// and the opacities 0.25, 0.085 and 0.42.
std::vector<RadarPulsePainter::Ring> RadarPulsePainter::rings(double width) const {
  std::vector<Ring> result;
  for (int i = 0; i < 3; ++i) {
    const double value = progress + 0.33 * i;
    // Dropping the whole part lets a ring start again from the badge when it has reached the edge.
    // It also makes progress 1 and progress 0 give the same picture, so the pulse repeats without
    // a jump.
    const double phase = value - std::floor(value);
    // The rings grow outwards only while the width is above 80; below that, half the width is less
    // than the starting radius of 40 and they would shrink.
    const double radius = 40 + (width / 2 - 40) * phase;
    const double opacity = std::clamp(1 - phase, 0.0, 1.0) * 0.5;
    result.push_back({phase, radius, opacity});
  }
  return result;
}

void RadarPulsePainter::paint(QPainter& painter, const QSizeF& size) const {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  const QPointF centre(size.width() / 2, size.height() / 2);
  for (const Ring& ring : rings(size.width())) {
    // The ring's fade is multiplied by the colour's own alpha, so a half-transparent colour starts
    // at 0.25 instead of 0.5.
    QPen pen(withAlpha(color, ring.opacity * color.alphaF()));
    pen.setWidthF(2);
    painter.setPen(pen);
    painter.drawEllipse(centre, ring.radius, ring.radius);
  }
}

// The badge is a child widget and is therefore drawn over the rings, which the radar paints on
// itself.
UnservedAreaRadar::UnservedAreaRadar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("unservedRadar"));
  setFixedSize(160, 160);
  auto* badge = new UnservedAreaBadge(this);
  badge->move(40, 40);
  m_pulse = new QVariantAnimation(this);
  // Both end values have to stay doubles: the animation interpolates in their type, and integers
  // would give no fractions between 0 and 1.
  m_pulse->setStartValue(0.0);
  m_pulse->setEndValue(1.0);
  m_pulse->setDuration(kPulseMs);
  m_pulse->setLoopCount(-1);
  // The signal's value is dropped on purpose; update() only asks for a repaint, and paintEvent
  // reads the value again through progress().
  connect(m_pulse, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
  m_pulse->start();
}

double UnservedAreaRadar::progress() const { return m_pulse->currentValue().toDouble(); }

void UnservedAreaRadar::paintEvent(QPaintEvent*) {
  // The ring painter is made anew for each paint, so a changed theme colour shows with the next
  // tick.
  QPainter painter(this);
  RadarPulsePainter{progress(), themeFor(this).scheme.primary}.paint(painter, size());
}

// ----- change-location sheet -----

ChangeLocationSheet::ChangeLocationSheet(KivoHttpClient& http, Choose onChoose, QWidget* parent)
    : QWidget(parent), m_http(http), m_onChoose(std::move(onChoose)) {
  setObjectName(QStringLiteral("changeLocationSheet"));
  setLayoutDirection(Qt::RightToLeft);
  setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 6, 18, 18);
  layout->setSpacing(8);
  layout->addWidget(unservedText(QStringLiteral("اختر مدينتك للتسوق"), 18, QFont::ExtraBold, Qt::AlignLeading));
  auto* subtitle = unservedText(QStringLiteral("المحافظات والمدن التي تم تفعيل خدمات التوصيل بها حالياً:"), 13,
                                QFont::Normal, Qt::AlignLeading);
  setRole(subtitle, KivoRole::mutedText);
  layout->addWidget(subtitle);
  // The slot that showState fills. It takes the stretch, so the heading and subtitle keep their
  // height whichever state is shown.
  m_stateBox = new QVBoxLayout;
  layout->addLayout(m_stateBox, 1);
  // Has to come last: load() runs at once up to its first co_await and already puts the waiting
  // view into m_stateBox. The first stateShown is thus emitted before a caller can connect to it.
  reload();
}

// Takes over `state` through the layout and retires the view before it. The old one goes with
// deleteLater because the retry button's click leads here while that button, a child of the old
// view, is still emitting its signal.
void ChangeLocationSheet::showState(QWidget* state) {
  if (m_state) m_state->deleteLater();
  m_state = state;
  m_stateBox->addWidget(state, 1);
  emit stateShown();
}

void ChangeLocationSheet::reload() { load(); }

// Each start takes a new generation, and after the wait the coroutine goes on only if the sheet
// still exists and no later start has happened. If request 1 answers after request 2 began, it
// finds m_generation at 2 and leaves without touching the view.
QCoro::Task<void> ChangeLocationSheet::load() {
  QPointer<ChangeLocationSheet> self(this);
  const int generation = ++m_generation;
  auto* waiting = new QWidget;
  waiting->setObjectName(QStringLiteral("changeLocationWaiting"));
  auto* waitingLayout = new QVBoxLayout(waiting);
  waitingLayout->addWidget(new KivoSpinner(30, 3, KivoColor::primary()), 0, Qt::AlignCenter);
  showState(waiting);

  std::vector<GovernorateItem> governorates;
  try {
    governorates = co_await CatalogRepository(m_http).fetchActiveGovernorates();
  } catch (...) {
    // `self` is tested first because m_generation is a member: reading it after the sheet is gone
    // would be reading freed memory. The same pair of tests guards the way on after a successful
    // answer.
    if (!self || generation != m_generation) co_return;
    auto* failed = new QWidget;
    failed->setObjectName(QStringLiteral("changeLocationFailed"));
    auto* failedLayout = new QVBoxLayout(failed);
    failedLayout->addWidget(new KivoIconLabel(QStringLiteral("error_outline"), 36, KivoColor::error()), 0,
                            Qt::AlignCenter);
    failedLayout->addWidget(unservedText(QStringLiteral("تعذر تحميل المحافظات المتاحة"), 14, QFont::DemiBold));
    auto* retry = new QPushButton(QStringLiteral("إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("changeLocationRetry"));
    // A retry goes through reload(), which swaps this failure view for the waiting view and raises
    // the generation.
    connect(retry, &QPushButton::clicked, this, &ChangeLocationSheet::reload);
    failedLayout->addWidget(retry, 0, Qt::AlignCenter);
    failedLayout->addStretch();
    showState(failed);
    co_return;
  }
  if (!self || generation != m_generation) co_return;
  if (governorates.empty()) {
    auto* empty = unservedText(QStringLiteral("لا توجد محافظات مفعلة حالياً"), 14, QFont::DemiBold);
    empty->setObjectName(QStringLiteral("changeLocationEmpty"));
    showState(empty);
    co_return;
  }

  const KivoTheme theme = themeFor(this);
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("changeLocationList"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* list = new QWidget;
  auto* listLayout = new QVBoxLayout(list);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(8);
  for (std::size_t g = 0; g < governorates.size(); ++g) {
    // Copied out of the local vector, which ends with this coroutine, while the click handlers
    // below live as long as their rows.
    const GovernorateItem governorate = governorates[g];
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("governorateCard_%1").arg(g));
    setRole(card, KivoRole::outlinedBox, KivoColor::border(), {.radius = 14});
    auto* cardLayout = new QVBoxLayout(card);
    auto* header = new QToolButton;
    header->setObjectName(QStringLiteral("governorateHeader_%1").arg(g));
    layOutListEntry(header, QStringLiteral("location_city"), KivoColor::primary(), governorate.nameAr,
                    QString::number(governorate.cities.size()) + QStringLiteral(" مدن متاحة"), KivoColor::onSurface());
    header->setCheckable(true);
    header->setChecked(g == 0);  // only the first card starts open
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    cardLayout->addWidget(header);
    auto* cities = new QWidget;
    cities->setObjectName(QStringLiteral("governorateCities_%1").arg(g));
    auto* citiesLayout = new QVBoxLayout(cities);
    citiesLayout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t c = 0; c < governorate.cities.size(); ++c) {
      const CityItem city = governorate.cities[c];
      auto* row = new QPushButton;
      row->setObjectName(QStringLiteral("cityRow_%1_%2").arg(g).arg(c));
      row->setFlat(true);
      // The chevron at the reading end: the left in this right-to-left sheet.
      layOutListEntry(row, {}, KivoColor::primary(), city.nameAr, {}, KivoColor::onSurface(),
                      QStringLiteral("chevron_left"));
      connect(row, &QPushButton::clicked, this, [this, governorate, city] {
        // m_onChoose is read at the click and not when the row is built, so a chooser set later
        // through setChooser() also serves rows that already exist.
        if (m_onChoose) m_onChoose(governorate, city);
      });
      citiesLayout->addWidget(row);
    }
    cities->setVisible(g == 0);
    // toggled is emitted on changes only, so the first state is set by hand with the same g == 0
    // test as the header. The headers share no group: opening one card leaves the others as they
    // are.
    connect(header, &QToolButton::toggled, cities, &QWidget::setVisible);
    cardLayout->addWidget(cities);
    listLayout->addWidget(card);
  }
  // Takes up the spare height, so a short list keeps its cards together at the top.
  listLayout->addStretch();
  scroll->setWidget(list);
  showState(scroll);
}

// ----- the view -----

std::optional<QString> UnservedAreaView::placeName(const std::optional<QString>& city,
                                                   const std::optional<QString>& region) {
  // A text of blanks counts as missing: a city of "  " with the region " Giza " gives "Giza".
  if (city && !city->trimmed().isEmpty()) return city->trimmed();
  if (region && !region->trimmed().isEmpty()) return region->trimmed();
  return std::nullopt;
}

UnservedAreaView::UnservedAreaView(std::optional<QString> city, std::optional<QString> region, KivoHttpClient& http,
                                   CustomerHomeCubit* cubit, QWidget* parent)
    : QWidget(parent), m_http(http), m_cubit(cubit) {
  setObjectName(QStringLiteral("unservedAreaView"));
  setLayoutDirection(Qt::RightToLeft);
  setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  const KivoTheme theme = themeFor(this);

  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(24, 24, 24, 24)});
  card->setMaximumWidth(560);
  auto* column = new QVBoxLayout(card->content());
  column->setSpacing(14);
  m_radar = new UnservedAreaRadar;
  column->addWidget(m_radar, 0, Qt::AlignHCenter);
  auto* title = unservedText(QStringLiteral("لسنا متواجدين في منطقتك حالياً... انتظرنا! 🚀"), 20, QFont::ExtraBold);
  title->setObjectName(QStringLiteral("unservedTitle"));
  column->addWidget(title);
  const std::optional<QString> place = placeName(city, region);
  const QString message =
      place ? QStringLiteral("فريق كيفو يعمل بأقصى سرعة للتوسع في جميع أنحاء مصر! سنصل إلى (") + *place +
                  QStringLiteral(") قريباً جداً لتوفير أسرع توصيل وأفضل المتاجر.")
            : QStringLiteral("فريق كيفو يتوسع الآن على مستوى الجمهورية! سنصل إلى منطقتك قريباً جداً، انتظر انطلاق خدماتنا عندك.");
  auto* messageLabel = unservedText(message, 14, QFont::Normal);
  messageLabel->setObjectName(QStringLiteral("unservedMessage"));
  setRole(messageLabel, KivoRole::mutedText);
  column->addWidget(messageLabel);

  auto* change = new QPushButton(iconFor(QStringLiteral("explore"), 20, KivoColor::onPrimaryFill()),
                                 QStringLiteral("اختر مدينة متوفرة للتسوق"));
  change->setObjectName(QStringLiteral("chooseServedCityButton"));
  change->setMinimumHeight(46);
  connect(change, &QPushButton::clicked, this, &UnservedAreaView::showChangeLocationSheet);
  column->addWidget(change);

  m_notifyButton = new QPushButton(iconFor(QStringLiteral("notifications_active"), 20, KivoColor::primary()),
                                   QStringLiteral("أشعرني فور التوفر في منطقتي"));
  m_notifyButton->setObjectName(QStringLiteral("notifyMeButton"));
  setRole(m_notifyButton, KivoRole::outlinedButton);
  m_notifyButton->setMinimumHeight(46);
  connect(m_notifyButton, &QPushButton::clicked, this, &UnservedAreaView::handleNotifyMe);
  column->addWidget(m_notifyButton);

  // The card takes its width from a row rather than from an alignment: an aligned widget gets
  // the height its full-width row would need, and its wrapped texts would then spill over.
  card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The card takes about 98 percent of the row until it reaches its maximum of 560, and the two
  // stretches then share the rest evenly: a row of 1000 leaves roughly 220 on either side.
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(card, 100);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addLayout(row);
  layout->addStretch();
}

void UnservedAreaView::handleNotifyMe() {
  // Makes the button work once: later presses return before the text, icon or snack bar are
  // touched. The flag lives in this object alone, so a newly built view starts unregistered.
  if (m_notifyRegistered) return;
  m_notifyRegistered = true;
  m_notifyButton->setText(QStringLiteral("تم تسجيل طلبك بنجاح"));
  m_notifyButton->setIcon(iconFor(QStringLiteral("check_circle"), 20, QColor(0x2E, 0x7D, 0x32)));
  showKivoSnackBar(this,
                   QStringLiteral("شكراً لاهتمامك! تم تسجيل طلبك وسنرسل لك إشعاراً فور انطلاق كيفو في منطقتك 🎉"),
                   std::nullopt, {}, 4s, KivoSnackBarTone::success);
}

void UnservedAreaView::showChangeLocationSheet() {
  QPointer<UnservedAreaView> self(this);
  // Made without a chooser because the callback needs a guarded pointer to the sheet itself;
  // setChooser() supplies it before the sheet is presented.
  auto* sheet = new ChangeLocationSheet(m_http, nullptr);
  QPointer<ChangeLocationSheet> sheetGuard(sheet);
  // The sheet and the view can go away independently, hence two guards. The sheet is closed first,
  // and that happens even when the view or its cubit is gone and no filter can be applied.
  auto choose = [self, sheetGuard](const GovernorateItem& governorate, const CityItem& city) {
    if (sheetGuard) {
      if (KivoBottomSheet* bottom = KivoBottomSheet::of(sheetGuard)) bottom->accept();
    }
    if (!self || !self->m_cubit) return;
    CustomerHomeCubit* cubit = self->m_cubit;
    // The Arabic names serve as the filter values, and the governorate's name goes into the
    // filter's region.
    cubit->applyFilter(cubit->state().filter.copyWith(
        {.city = std::optional<QString>(city.nameAr), .region = std::optional<QString>(governorate.nameAr)}));
  };
  sheet->setChooser(std::move(choose));
  KivoBottomSheet::present(this, sheet, {.heightFraction = ChangeLocationSheet::kHeightShare, .fixedHeight = false});
}

}  // namespace kivo
