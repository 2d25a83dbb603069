/*
 * Builds the About page as one tree of Qt widgets, with its texts in English or Arabic. The
 * constructor calls rebuildBody; buildBody makes the parts, joins them in one column and returns
 * that column to its caller. The language is read once per build, so widgets that already exist
 * keep their texts until the body is built again. Small helpers make the cards, grids, dots and
 * button rows; a card's column ends in a stretch, and whatever is added later has to go in front
 * of it. After the build, changes of width are handled by the layouts' column functions and the
 * hero card's resizeEvent. Buttons leave the page through pushThrottled or back.
 */
#include "features/about/presentation/about_screen.h"

#include "core/navigation/navigation_throttle.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_logo_badge.h"
#include "core/widgets/marketing_frame.h"
#include "core/widgets/max_width_layout.h"
#include "core/widgets/public_page_parts.h"
#include "core/widgets/public_scaffold.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/soft_card.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// One text in both languages, held as pointers to UTF-8 literals, so tables of them can be written
// inline and cost no QString until in() picks a side. in() returns the text as it stands: it does
// not isolate the studio's name as the lambda t in buildBody does, so Arabic text holding that
// name belongs in t.
struct AboutText {
  const char* english;
  const char* arabic;
  QString in(bool arabicActive) const { return QString::fromUtf8(arabicActive ? arabic : english); }
};

// A round dot: the radius is half the side, so size 8 gets radius 4 and size 6 gets radius 3. The
// fixed size keeps a layout from stretching it into a bar.
QWidget* aboutDot(int size) {
  auto* dot = new QFrame;
  dot->setObjectName(QStringLiteral("aboutDot"));
  dot->setFixedSize(size, size);
  setRole(dot, KivoRole::tintedBox, KivoColor::primary(), KivoShape{.radius = size / 2});
  return dot;
}

// Null entries are skipped, so a caller can pass an optional part without branching. The content's
// layout takes the widgets as children, and the card itself has no parent until the caller places
// it.
SoftCard* aboutCard(const char* name, int padding, int radius, std::initializer_list<QWidget*> widgets, int spacing = 0) {
  auto* card = new SoftCard(QMargins(padding, padding, padding, padding), radius);
  card->setObjectName(QString::fromLatin1(name));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  for (QWidget* widget : widgets) {
    if (widget) column->addWidget(widget);
  }
  // This stretch takes up spare height when the card is taller than its parts, which keeps them at
  // the top. It is the last item of the column, so code that fills the card later inserts at
  // count() - 1; addWidget would put the new part below the stretch.
  column->addStretch(1);
  return card;
}

// The column function receives a width and returns one weight per column, so the number of columns
// can change on resize without rebuilding the children. The grid has no parent until it is added
// to the page.
QWidget* aboutGrid(const char* name, ResponsiveColumnsLayout::Columns columns, const QList<QWidget*>& children) {
  auto* grid = new QWidget;
  grid->setObjectName(QString::fromLatin1(name));
  auto* layout = new ResponsiveColumnsLayout(std::move(columns), 12, 12, 12, grid);
  for (QWidget* child : children) layout->addWidget(child);
  return grid;
}

QWidget* aboutButtonRow(QPushButton* button, Qt::Alignment alignment) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(button, 0, alignment);
  // With a leading alignment the stretch takes the rest of the row and the button stays at its
  // start. A centred button must have the whole row as its cell: a stretch beside it would take
  // that room and leave the button at the start.
  if (!(alignment & Qt::AlignHCenter)) layout->addStretch(1);
  return row;
}

// A leader's initials on a diagonal gradient of the primary colour, in a ring of it.
class AboutLeaderAvatar : public QWidget {
public:
  // The initials are painted and not held by a child label, so the accessible name is what gives
  // them to a screen reader. It is set from m_initials because the parameter has already been
  // moved from.
  explicit AboutLeaderAvatar(QString initials) : m_initials(std::move(initials)) {
    setObjectName(QStringLiteral("aboutLeaderAvatar"));
    setFixedSize(52, 52);
    setAccessibleName(m_initials);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    // The theme is looked up on every paint and not stored, so the next repaint after a theme
    // change uses the new colours.
    const KivoTheme theme = themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(rect().topLeft(), rect().bottomRight());
    fill.setColorAt(0, withAlpha(theme.scheme.primary, 0.2));
    fill.setColorAt(1, withAlpha(theme.scheme.primary, 0.06));
    painter.setBrush(fill);
    painter.setPen(QPen(withAlpha(theme.scheme.primary, 0.35), 1.5));
    // The inset is half the pen's width of 1.5, because a stroke is centred on its path. In the 52
    // wide widget the path runs from 0.75 to 51.25 and the stroke from 0 to 52; without the inset
    // the ring's outer half would be cut off at the edges.
    painter.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
    QFont font = this->font();
    font.setPixelSize(18);
    font.setWeight(QFont::Black);
    painter.setFont(font);
    // Text is drawn with the current pen, so the ring's translucent pen has to be replaced before
    // drawText.
    painter.setPen(theme.primaryText());
    painter.drawText(rect(), Qt::AlignCenter, m_initials);
  }

private:
  QString m_initials;
};

// The hero: centred texts below 620 wide, start-aligned from there; the figures beside the text
// in a column 260 wide from 760, else below it.
class AboutHeroCard : public QWidget {
public:
  AboutHeroCard() { setObjectName(QStringLiteral("aboutHeroCard")); }

  // Hands over the parts that resizeEvent adjusts. The pointers are borrowed: the widgets and
  // layouts belong to the hero's own widget tree. Nothing is aligned here; that happens when the
  // hero next gets a size, so call this before the first resize.
  void setParts(QList<QLabel*> texts, KivoFlowLayout* buttons, ResponsiveColumnsLayout* stats) {
    m_texts = std::move(texts);
    m_buttons = buttons;
    m_stats = stats;
  }

protected:
  // The texts are realigned on every resize, while the button row is touched only when the width
  // crosses the threshold. With m_centred starting as false, a first wide size changes nothing in
  // the button layout, which keeps the state it was constructed with.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const bool centred = width() < AboutScreen::kHeroCentredBelow;
    for (QLabel* label : m_texts) alignToReading(label, centred ? Qt::AlignHCenter : Qt::AlignLeading);
    if (m_buttons && m_centred != centred) {
      m_buttons->setCentered(centred);
      m_buttons->invalidate();
    }
    // Stored after the comparison above and even while m_buttons is null. Were a narrow size to
    // arrive before setParts, it would count as already applied, and the buttons would stay
    // uncentred until the width crossed the threshold again.
    m_centred = centred;
    // Tests the same threshold as the hero's column function in buildBody, so the larger gap goes
    // with the narrow side column: a hero 800 wide gets 12, one 700 wide gets 8.
    if (m_stats) m_stats->setStackGap(width() >= AboutScreen::kHeroStatsBesideFrom ? 12 : 8);
  }

private:
  QList<QLabel*> m_texts;
  KivoFlowLayout* m_buttons = nullptr;
  ResponsiveColumnsLayout* m_stats = nullptr;
  bool m_centred = false;
};

}  // namespace

AboutScreen::AboutScreen(PublicFrameDeps deps, QWidget* parent) : PublicPage(std::move(deps), parent) {
  setObjectName(QStringLiteral("aboutScreen"));
  // The body is built from this constructor because a virtual call made while the base constructor
  // runs would not reach an override in this class.
  rebuildBody();
}

// Picks three columns only when they leave no gap in the last row. On a wide page 3 or 6 cards get
// three columns, while 4 cards get two and form two full rows. The result is at least 1 for any
// width, and the middle range is reached only if kTwoColumnsFrom is below kThreeColumnsFrom.
int AboutScreen::threeColumnGridColumns(int width, int count) {
  if (width >= kThreeColumnsFrom) return count % 3 == 0 ? 3 : 2;
  return width >= kTwoColumnsFrom ? 2 : 1;
}

// Does nothing where no navigator is found. The navigator is tested first, so a press that could
// lead nowhere does not reach the throttle.
void AboutScreen::pushThrottled(const QString& location) {
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  if (navigator && NavigationThrottle::allow(location)) navigator->push(location);
}

// Leaves the page only when there is something to go back to; on the bottom page of the stack the
// press has no effect. Unlike pushThrottled, it does not ask the throttle.
void AboutScreen::back() {
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  if (navigator && navigator->canPop()) navigator->pop();
}

// Most widgets here are created without a parent and get one when a layout takes them, so a new
// part that is never added to a layout would leak. The order of the statements matters in places:
// setParts needs the finished hero parts, and the card counts are read after the lists are filled.
QWidget* AboutScreen::buildBody() {
  const bool ar = prefersArabic(this);
  // Inside Arabic text the studio's name is isolated, so its underscore stays after the name.
  const auto t = [ar](const char* english, const char* arabic) {
    // Every occurrence is replaced, and a text without the name and its underscore passes through
    // unchanged, as does the company line further down, which writes the name without one.
    return ar ? QString::fromUtf8(arabic).replace(QStringLiteral("OSKEL_"), leftToRight(QStringLiteral("OSKEL_")))
              : QString::fromUtf8(english);
  };
  const auto eyebrowCaps = [](const QString& text, const char* name) { return publicEyebrow(text, QString::fromLatin1(name), 1.2); };
  const auto title = [](const QString& text, const char* name, int size = 16) {
    return publicLabel(text, QString::fromLatin1(name), KivoRole::bodyText, size, 900);
  };

  // ---- Hero ----
  auto* hero = new AboutHeroCard;
  auto* circle = new QFrame;
  circle->setObjectName(QStringLiteral("aboutHeroMark"));
  // The mark is a circle because its radius 23 is half of 46. The margins of 10 on both sides
  // leave 46 - 20 = 26, exactly the badge's size, so a change to one of these numbers needs the
  // others changed too.
  circle->setFixedSize(46, 46);
  setLook(circle, KivoLook{.role = KivoRole::softBox, .tint = KivoColor::surface(), .side = KivoColor::divider(), .shape = {.radius = 23}});
  auto* circleLayout = new QVBoxLayout(circle);
  circleLayout->setContentsMargins(10, 10, 10, 10);
  circleLayout->addWidget(new KivoLogoBadge(26, true, true));
  QWidget* circleRow = publicStartRow(circle);
  // The hero's eyebrow keeps its own letter case.
  QLabel* heroEyebrow = publicLabel(t("About Kivo", "عن Kivo"), QStringLiteral("aboutHeroEyebrow"), KivoRole::primaryText, 11, 800);
  // font() gives a constant reference, so the spacing is set on a copy and the copy put back. The
  // value 1.2 matches the one that eyebrowCaps passes for the other eyebrows.
  QFont spaced = heroEyebrow->font();
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
  heroEyebrow->setFont(spaced);
  QLabel* heroTitle = title(t("A local marketplace for every home", "Kivo يجمع منتجات الحي في مكان واحد"), "aboutHeroTitle");
  QLabel* lead = publicLabel(t("Kivo is a neighborhood-first marketplace engineered by OSKEL_ to connect Sadat City households with trusted "
                               "local sellers and delivery workers.",
                               "Kivo منصة تسوق محلي طورتها OSKEL_ لتساعدك تلاقي كل المنتجات القريبة منك بسرعة وبمقارنات واضحة."),
                             QStringLiteral("aboutHeroLead"), KivoRole::bodyText, 12, 400);
  QLabel* second = publicLabel(t("We mix online convenience with offline community care, keeping product discovery safe for families while "
                                 "supporting small businesses.",
                                 "نظهر نفس المنتج من أكثر من بائع، مع فلاتر ذكية وتجربة آمنة للعائلة داخل الحي."),
                               QStringLiteral("aboutHeroSecond"), KivoRole::bodyText, 12, 400);
  auto* buttons = new QWidget;
  buttons->setObjectName(QStringLiteral("aboutHeroButtons"));
  // The layout is kept in a variable of its own because setParts passes it to the hero, which
  // centres the buttons on narrow widths.
  auto* buttonFlow = new KivoFlowLayout(buttons, 10);
  auto* browse = new QPushButton(t("Browse the catalog", "تصفح كتالوج المدينة"));
  browse->setObjectName(QStringLiteral("aboutBrowse"));
  setRole(browse, KivoRole::filledButton);
  auto* partner = new QPushButton(t("Partner with Kivo", "تعاون معنا"));
  partner->setObjectName(QStringLiteral("aboutPartner"));
  setRole(partner, KivoRole::outlinedButton);
  // The screen is the context object of the connection, so Qt drops it when either the button or
  // the screen is destroyed, and the captured this cannot be used after the screen is gone.
  connect(browse, &QPushButton::clicked, this, [this] { pushThrottled(QStringLiteral("/register")); });
  connect(partner, &QPushButton::clicked, this, [this] { pushThrottled(QStringLiteral("/contact-us")); });
  for (QPushButton* button : {browse, partner}) {
    button->setCursor(Qt::PointingHandCursor);
    buttonFlow->addWidget(button);
  }
  auto* content = new QWidget;
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  contentColumn->setSpacing(0);
  contentColumn->addWidget(circleRow);
  contentColumn->addSpacing(12);
  contentColumn->addWidget(heroEyebrow);
  contentColumn->addSpacing(8);
  contentColumn->addWidget(heroTitle);
  contentColumn->addSpacing(10);
  contentColumn->addWidget(lead);
  contentColumn->addSpacing(8);
  contentColumn->addWidget(second);
  contentColumn->addSpacing(14);
  contentColumn->addWidget(buttons);
  // Keeps the texts at the top when the figures beside them make the hero's row taller than this
  // column.
  contentColumn->addStretch(1);

  const struct {
    AboutText value;
    AboutText label;
    AboutText badge;
  } statRows[] = {
      {{"Sadat City", "مدينة السادات"}, {"Neighborhood coverage", "Kivo يعمل هنا اليوم"}, {"", ""}},
      {{"One catalog", "كتالوج واحد"}, {"All products", "أنواع كثيرة من المنتجات"}, {"Updated daily", "بحث وفلاتر تسهل الاختيار"}},
      {{"Customers + sellers + couriers", "3 أطراف"}, {"3 sides", "عملاء • باعة • توصيل"}, {"Always supported", "كل طلب يضيف قيمة للحي"}},
  };
  auto* stats = new QWidget;
  stats->setObjectName(QStringLiteral("aboutHeroStats"));
  auto* statsLayout = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(kStatsRowFrom, {1, 1, 1}), 8, 8, 8, stats);
  for (const auto& stat : statRows) {
    auto* label = new ClampedTextLabel(stat.label.in(ar), 2);
    label->setObjectName(QStringLiteral("aboutStatLabel"));
    setRole(label, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 12});
    QLabel* badge = nullptr;
    // Trimming makes a badge of blanks count as empty, and an empty one gets no pill. The capitals
    // are applied below when the label is made, so "Updated daily" shows as "UPDATED DAILY", while
    // Arabic has no letter case and stays as written.
    const QString badgeText = stat.badge.in(ar).trimmed();
    if (!badgeText.isEmpty()) {
      badge = publicLabel(badgeText.toUpper(), QStringLiteral("aboutStatBadge"), KivoRole::pill, 10, 800);
      setRole(badge, KivoRole::pill, KivoColor::fixed(0x388E3C), KivoShape{.radius = 6, .padding = QMargins(6, 2, 6, 2), .weight = 800, .pixelSize = 10});
      QFont badgeFont = badge->font();
      badgeFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
      badge->setFont(badgeFont);
    }
    // Stays null when there is no badge, and aboutCard then skips it, so no empty row takes up
    // height. When there is one, the stretch in the row keeps the pill as wide as its text instead
    // of as wide as the card.
    QWidget* badgeRow = nullptr;
    if (badge) {
      badgeRow = new QWidget;
      auto* row = new QHBoxLayout(badgeRow);
      row->setContentsMargins(0, 2, 0, 0);
      row->addWidget(badge);
      row->addStretch(1);
    }
    statsLayout->addWidget(aboutCard("aboutStatCard", 12, 20,
                                     {publicLabel(stat.value.in(ar), QStringLiteral("aboutStatValue"), KivoRole::primaryText, 22, 900), label, badgeRow},
                                     4));
  }
  auto* heroLayout = new ResponsiveColumnsLayout(
      [](int width) {
        // The weights are the wanted pixel widths. Together with the column gap of 18 they add up
        // to the full width, so sharing in proportion gives the figures exactly 260: at 900 the
        // columns are 622 and 260, and 622 + 18 + 260 = 900. The 18 here must stay equal to the
        // gap passed to the layout below.
        return width >= kHeroStatsBesideFrom ? std::vector<int>{width - 18 - 260, 260} : std::vector<int>{1};
      },
      18, 16, 16, hero);
  heroLayout->addWidget(content);
  heroLayout->addWidget(stats);
  hero->setParts({heroEyebrow, heroTitle, lead, second}, buttonFlow, statsLayout);

  const AboutText curatedBullets[] = {
      {"Products are grouped by age range and daily needs", "بحث على مستوى المدينة وفلاتر سهلة."},
      {"Families can shop with confidence using clear labels and reviews", "مقارنة الباعة لنفس المنتج بشكل واضح."},
      {"Seller and courier partnerships are built for long-term trust", "تجربة مناسبة للعمر لكل فرد."},
  };
  // One bullet row, shared by the curated card and the commitments. Its bottom margin of 8
  // separates it from the next bullet, even in a column whose own spacing is 0.
  const auto bullet = [](const QString& text, int dot, int gap, int pixelSize) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("aboutBullet"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(gap);
    auto* dotBox = new QVBoxLayout;
    // The top margin lowers the dot towards the middle of the first text line: a dot of 6 has its
    // centre 8 + 3 = 11 below the row's top. The stretch under it holds it there when the text
    // wraps onto more lines.
    dotBox->setContentsMargins(0, 8, 0, 0);
    dotBox->addWidget(aboutDot(dot));
    dotBox->addStretch(1);
    layout->addLayout(dotBox);
    layout->addWidget(publicLabel(text, QStringLiteral("aboutBulletText"), KivoRole::bodyText, pixelSize, 400), 1);
    return row;
  };
  QWidget* coverage = aboutCard("aboutCoverage", 16, 20,
                                {eyebrowCaps(t("Coverage", "التغطية"), "aboutCoverageEyebrow"),
                                 title(t("Sadat City is live", "أحياء مدينة السادات"), "aboutCoverageTitle"),
                                 publicParagraph(t("Every residential district is connected through one catalog today.",
                                                   "هدفنا تغطية الأحياء السكنية بدقة."),
                                                 QStringLiteral("aboutCoverageText"))},
                                8);
  QList<QWidget*> curatedParts{title(t("Curated for every household", "كيف ننسّق المحتوى"), "aboutCuratedTitle")};
  for (const AboutText& text : curatedBullets) curatedParts << bullet(text.in(ar), 6, 10, 12);
  curatedParts << publicLabel(t("Join us as we curate a catalog that respects the neighborhood.",
                                "بعد تأكيد الطلب، يصل إشعار لشركاء التوصيل القريبين لاختيار الرحلة المناسبة."),
                              QStringLiteral("aboutCuratedClosing"), KivoRole::primaryText, 12, 800);
  // aboutCard takes a braced list whose length is fixed in the source, so a card filled from a
  // loop starts empty and gets its parts afterwards.
  SoftCard* curated = aboutCard("aboutCurated", 16, 20, {}, 0);
  // The cast succeeds because aboutCard gives the content a QVBoxLayout; with another layout type
  // it would yield null and the loop below would crash.
  auto* curatedColumn = qobject_cast<QVBoxLayout*>(curated->content()->layout());
  for (int i = 0; i < curatedParts.size(); ++i) {
    // Inserting before the closing stretch keeps the parts in list order. The empty card has a
    // count of 1, so the title goes to index 0 and the extra spacing to index 1; the count is then
    // 3, and the first bullet goes to index 2.
    curatedColumn->insertWidget(curatedColumn->count() - 1, curatedParts[i]);
    if (i == 0) curatedColumn->insertSpacing(curatedColumn->count() - 1, 10);
  }
  auto* side = publicStack(14, {coverage, curated});
  auto* heroArea = new QWidget;
  heroArea->setObjectName(QStringLiteral("aboutHeroArea"));
  // From kHeroRowFrom on, the weights 6 and 4 give the hero 60 percent of the shared width and the
  // two side cards 40 percent.
  auto* heroAreaLayout = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(kHeroRowFrom, {6, 4}), 14, 14, 14, heroArea);
  heroAreaLayout->addWidget(hero);
  heroAreaLayout->addWidget(side);
  auto* heroFrame = new MarketingFrame(heroArea);

  // ---- Section headers ----
  const auto header = [](const QString& eyebrow, const QString& headerTitle, const QString& subtitle, const char* name) {
    auto* box = new QWidget;
    box->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(8);
    QLabel* pill = publicEyebrow(eyebrow, QStringLiteral("aboutHeaderEyebrow"), 1.2);
    // The pill is centred at its own preferred width, and with wrapping off that is the width of
    // the whole text, so the rounded box stays one line high.
    pill->setWordWrap(false);
    setRole(pill, KivoRole::pill, KivoColor::primary(), KivoShape{.radius = 11, .padding = QMargins(12, 4, 12, 4), .weight = 800, .pixelSize = 11});
    column->addWidget(pill, 0, Qt::AlignHCenter);
    QLabel* big = publicLabel(headerTitle, QStringLiteral("aboutHeaderTitle"), KivoRole::bodyText, 24, 900);
    alignToReading(big, Qt::AlignHCenter);
    column->addWidget(big);
    QLabel* sub = publicParagraph(subtitle, QStringLiteral("aboutHeaderSubtitle"));
    alignToReading(sub, Qt::AlignHCenter);
    // Holds the subtitle to a column of 600 in the middle, while the page around it can grow to
    // 980.
    column->addWidget(centeredColumn(sub, 600));
    return box;
  };

  // ---- Mission: values ----
  const struct {
    AboutText title;
    AboutText body;
  } values[] = {
      {{"Neighborhood-first", "العملاء يجدون الأنسب"},
       {"We keep commerce local, fast, and respectful of each neighborhood's needs.", "مقارنة السعر والجودة ووقت التسليم دون مجهود."}},
      {{"Safe discovery", "الباعة يظهرون داخل مدينتهم"},
       {"Families can shop with confidence using clear categories, age-aware filtering, and honest reviews.",
        "عرض المخزون للأقرب وتحويله لمبيعات أسرع."}},
      {{"Empower local businesses", "شركاء التوصيل يعملون بشروطهم"},
       {"Sellers and delivery workers get tools that help them grow and earn fairly.", "اختيار الطلبات حسب الوقت والمسار والوسيلة."}},
      {{"Trust through service", "اكتشاف مناسب للعمر"},
       {"We measure success by how reliable every order feels, from checkout to delivery.", "حماية الأطفال وإرشاد الأهل عبر تصنيفات مناسبة."}},
  };
  QList<QWidget*> valueCards;
  for (const auto& value : values) {
    auto* head = new QWidget;
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(8);
    headRow->addWidget(aboutDot(8), 0, Qt::AlignVCenter);
    headRow->addWidget(title(value.title.in(ar), "aboutValueTitle"), 1);
    valueCards << aboutCard("aboutValueCard", 16, 20, {head, publicParagraph(value.body.in(ar), QStringLiteral("aboutValueBody"))}, 10);
  }

  // ---- Milestones ----
  const struct {
    const char* year;
    // Becomes the object name of the row, so a single milestone can be found by name, while the
    // cards inside the rows share one name.
    const char* key;
    AboutText title;
    AboutText description;
  } milestones[] = {
      {"2022", "aboutTimeline0Title", {"The idea becomes real", "الاستماع لأسر مدينة السادات"},
       {"Kivo started with a single idea: let households shop locally with transparent prices and safe delivery.",
        "فهمنا كيف تتسوق العائلات وما الذي تحتاجه من بحث وفلاتر."}},
      {"2023", "aboutTimeline1Title", {"First neighborhood launch", "كتالوج متعدد الباعة"},
       {"We onboarded our first sellers, built delivery operations, and tested the catalog with families in Sadat City.",
        "إظهار نفس المنتج من أكثر من بائع بمعلومات واضحة."}},
      {"2024", "aboutTimeline2Title", {"Building trust at scale", "توصيات مسؤولة"},
       {"Kivo expanded product categories and introduced age-aware browsing, ratings, and seller tooling.", "تخصيص وإشارات عمرية لتجربة آمنة."}},
  };
  QList<QWidget*> timeline;
  for (const auto& milestone : milestones) {
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(milestone.key));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    QLabel* year = publicLabel(QString::fromLatin1(milestone.year), QStringLiteral("aboutMilestoneYear"), KivoRole::pill, 12, 900);
    // The year stays on one line and is aligned to the top, so it stands beside the card's title
    // however tall the description grows. The card's stretch of 1 gives it the rest of the row.
    year->setWordWrap(false);
    setLook(year, KivoLook{.role = KivoRole::pill, .tint = KivoColor::primary(), .side = KivoColor::primary().at(0.3),
                           .shape = {.radius = 14, .padding = QMargins(12, 6, 12, 6), .weight = 900, .pixelSize = 12}});
    layout->addWidget(year, 0, Qt::AlignTop);
    layout->addWidget(aboutCard("aboutMilestoneCard", 14, 18,
                                {title(milestone.title.in(ar), "aboutMilestoneTitle"),
                                 publicParagraph(milestone.description.in(ar), QStringLiteral("aboutMilestoneText"))},
                                6),
                      1);
    timeline << row;
  }
  SoftCard* timelineCard = aboutCard("aboutMilestones", 14, 22, {}, 12);
  auto* timelineColumn = qobject_cast<QVBoxLayout*>(timelineCard->content()->layout());
  // Goes in front of the card's closing stretch, as in the curated card. The gap between
  // milestones is the column spacing of 12 passed to aboutCard above.
  for (QWidget* row : timeline) timelineColumn->insertWidget(timelineColumn->count() - 1, row);

  // ---- Leadership ----
  const struct {
    const char* initials;
    AboutText name;
    AboutText role;
  } leaders[] = {
      {"MA", {"Mariam Adel", "مريم عادل"}, {"Founder & CEO", "المؤسس والرئيس التنفيذي"}},
      {"KF", {"Karim Fathy", "كريم فتحي"}, {"Manager", "مدير"}},
      {"NH", {"Nour Hassan", "نور حسن"}, {"Head of Product", "رئيس المنتجات"}},
      {"SY", {"Salma Youssef", "سلمى يوسف"}, {"Community Logistics Lead", "مديرة لوجستيات المجتمع"}},
  };
  QList<QWidget*> leaderCards;
  for (const auto& leader : leaders) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new AboutLeaderAvatar(QString::fromLatin1(leader.initials)), 0, Qt::AlignVCenter);
    auto* name = new ClampedTextLabel(leader.name.in(ar), 1);
    name->setObjectName(QStringLiteral("aboutLeaderName"));
    setRole(name, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 16});
    // A blank role adds no label at all. The stretches above and below the texts then centre the
    // name alone beside the avatar, where an empty label would push it upwards.
    const QString roleText = leader.role.in(ar).trimmed();
    ClampedTextLabel* role = nullptr;
    if (!roleText.isEmpty()) {
      role = new ClampedTextLabel(roleText, 1);
      role->setObjectName(QStringLiteral("aboutLeaderRole"));
      setRole(role, KivoRole::tintedText, KivoColor::onSurface().at(0.7), KivoShape{.weight = 700, .pixelSize = 12});
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(5);
    texts->addStretch(1);
    texts->addWidget(name);
    if (role) texts->addWidget(role);
    texts->addStretch(1);
    layout->addLayout(texts, 1);
    leaderCards << aboutCard("aboutLeaderCard", 14, 20, {row});
  }

  // ---- Commitments ----
  const struct {
    AboutText title;
    AboutText description;
    // The array has a fixed length of three. An entry left out would hold null pointers, which
    // fromUtf8 turns into an empty string, and the card would show a dot with no text beside it.
    AboutText bullets[3];
  } commitments[] = {
      {{"Transparent comparisons", "مقارنات شفافة"},
       {"Shoppers deserve clarity on every offer before tapping buy.", "وضوح كامل قبل اتخاذ قرار الشراء."},
       {{"Listings show multiple sellers with price, quality, and delivery time details side by side", "تفاصيل السعر والجودة ووقت التسليم جنباً إلى جنب."},
        {"Filters mirror how families actually shop: by budget, age group, and neighborhood", "فلاتر تعكس طريقة تسوق العائلات."},
        {"Community reviews and reliability signals stay visible across the catalog", "مراجعات وإشارات موثوقية واضحة."}}},
      {{"Local first logistics", "لوجستيات محلية أولاً"},
       {"Orders stay inside the neighborhood, giving couriers flexible, dignified work.", "طلبات داخل الحي لتوصيل أسرع وأكثر مرونة."},
       {{"Notifications go to nearby delivery workers who can accept what fits their routes", "إشعارات للشركاء القريبين."},
        {"Any safe transportation type is welcome, from bikes to cars, for faster handoffs", "أي وسيلة نقل مناسبة مرحّب بها."},
        {"Commission payouts are released as soon as the order reaches the customer", "تُصرف العمولات بعد إتمام التسليم."}}},
      {{"Family safe discovery", "اكتشاف آمن للعائلة"},
       {"Kivo balances variety with responsibility at every tap.", "توازن بين التنوع والمسؤولية."},
       {{"Age aware cataloging hides sensitive products from kids while informing parents", "تصنيف مناسب للعمر وإرشاد للأهل."},
        {"Households can customize collections for each family member to keep shopping intentional", "تخصيص لكل فرد داخل الأسرة."},
        {"We partner with sellers who commit to responsible packaging and respectful delivery experiences", "تجارب تغليف وتسليم محترمة."}}},
  };
  QList<QWidget*> commitmentCards;
  for (const auto& commitment : commitments) {
    SoftCard* card = aboutCard("aboutCommitmentCard", 16, 20,
                               {title(commitment.title.in(ar), "aboutCommitmentTitle"),
                                publicParagraph(commitment.description.in(ar), QStringLiteral("aboutCommitmentText"))},
                               8);
    auto* column = qobject_cast<QVBoxLayout*>(card->content()->layout());
    // Sets the bullets a little further from the description than the column's spacing of 8 would.
    // The column holds title, description and stretch at this point, so the spacing goes to index
    // 2 and the first bullet to index 3.
    column->insertSpacing(column->count() - 1, 4);
    for (const AboutText& text : commitment.bullets) column->insertWidget(column->count() - 1, bullet(text.in(ar), 6, 10, 12));
    commitmentCards << card;
  }

  // ---- Partner, developer company, back ----
  auto* contactButton = new QPushButton(t("Contact us", "تحدث مع الفريق"));
  contactButton->setObjectName(QStringLiteral("aboutContact"));
  contactButton->setCursor(Qt::PointingHandCursor);
  setRole(contactButton, KivoRole::tonalButton);
  connect(contactButton, &QPushButton::clicked, this, [this] { pushThrottled(QStringLiteral("/contact-us")); });
  QWidget* partnerCard = aboutCard("aboutPartnerCard", 16, 22,
                                   {eyebrowCaps(t("Partner", "جاهز للشراكة؟"), "aboutPartnerEyebrow"),
                                    title(t("Bring Kivo to your neighborhood", "حوّل حيّك لتجربة رقمية مع Kivo"), "aboutPartnerTitle"),
                                    publicParagraph(t("Ready to build with us? Create an account or reach out to explore seller and delivery partnerships.",
                                                      "انضم كبائع أو شريك توصيل وشاركنا في خدمة الحي بنفس روح Kivo."),
                                                    QStringLiteral("aboutPartnerText")),
                                    aboutButtonRow(contactButton, Qt::AlignLeading)},
                                   8);

  auto* companyRow = new QWidget;
  auto* companyLayout = new QHBoxLayout(companyRow);
  companyLayout->setContentsMargins(0, 0, 0, 0);
  // The gaps in this row differ, 14 after the icon and 8 before the button, so the layout's own
  // spacing is 0 and both are added by hand.
  companyLayout->setSpacing(0);
  auto* iconBox = new QFrame;
  setRole(iconBox, KivoRole::tintedBox, KivoColor::primary().at(0.12), KivoShape{.radius = 12});
  auto* iconLayout = new QVBoxLayout(iconBox);
  // Margins of 10 around the icon of 24 make a box of 44. The texts after it have the stretch of
  // 1, which moves the button to the far end of the row.
  iconLayout->setContentsMargins(10, 10, 10, 10);
  iconLayout->addWidget(new KivoIconLabel(QStringLiteral("business"), 24, KivoColor::primaryText()));
  companyLayout->addWidget(iconBox, 0, Qt::AlignVCenter);
  companyLayout->addSpacing(14);
  companyLayout->addWidget(publicStack(2, {publicLabel(t("About Developer Company", "عن الشركة المطورة"), QStringLiteral("aboutCompanyTitle"),
                                                       KivoRole::bodyText, 14, 800),
                                           publicLabel(t("Explore OSKEL portfolio, projects, and engineering team", "تعرف على شركة OSKEL وسابقة الأعمال والأنظمة"),
                                                       QStringLiteral("aboutCompanyLine"), KivoRole::tintedText, 12, 400,
                                                       KivoColor::onSurface().at(0.7))}),
                           1);
  companyLayout->addSpacing(8);
  auto* view = new QPushButton(t("View", "عرض"));
  view->setObjectName(QStringLiteral("aboutViewCompany"));
  view->setCursor(Qt::PointingHandCursor);
  setRole(view, KivoRole::tonalButton);
  connect(view, &QPushButton::clicked, this, [this] { pushThrottled(QStringLiteral("/company")); });
  companyLayout->addWidget(view, 0, Qt::AlignVCenter);
  QWidget* companyCard = aboutCard("aboutCompanyCard", 16, 20, {companyRow});

  auto* backButton = new QPushButton(t("Back", "رجوع"));
  backButton->setObjectName(QStringLiteral("aboutBack"));
  backButton->setCursor(Qt::PointingHandCursor);
  setRole(backButton, KivoRole::outlinedButton);
  connect(backButton, &QPushButton::clicked, this, [this] { back(); });

  // ---- The page ----
  auto* column = new QWidget;
  auto* list = new QVBoxLayout(column);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  list->addWidget(heroFrame);
  // Adds one titled part of the page: 24 above the header and 14 between header and body. The
  // column's spacing is 0, so these are the whole gaps. The lambda refers to the local variable
  // list and must not be kept beyond this function.
  const auto section = [&list](QWidget* head, QWidget* body) {
    list->addSpacing(24);
    list->addWidget(head);
    list->addSpacing(14);
    list->addWidget(body);
  };
  section(header(t("Mission", "المهمة والرؤية"), t("Our mission is to make local commerce feel effortless", "تجارة محلية عبر الشاشات"),
                 t("We want every household to shop confidently, every seller to grow sustainably, and every delivery worker to earn fairly.",
                   "نجعل كل منتج في الحي متاحاً عبر تجربة واحدة مسؤولة تدعم العميل والبائع وشريك التوصيل."),
                 "aboutMissionHeader"),
          aboutGrid("aboutValues", ResponsiveColumnsLayout::from(kTwoColumnsFrom, {1, 1}), valueCards));
  section(header(t("Milestones", "محطات مهمة"), t("A timeline of progress", "بناء سوق الحي"),
                 t("Kivo is moving fast, with OSKEL_ keeping product decisions grounded in reliability and real operational needs.",
                   "نبني تجربة تجمع المقارنة والفلاتر والتوصيل المحلي داخل الأحياء خطوة بخطوة."),
                 "aboutMilestonesHeader"),
          timelineCard);
  const auto threeColumns = [](int count) {
    // The count is captured by value because the layout calls this function on later resizes, long
    // after buildBody has returned. The round brackets matter: std::vector<int>(2, 1) is two
    // columns of weight 1, while braces would make one column of weight 2 and one of weight 1. On
    // a wide page the four leaders get {1, 1} and the three commitments {1, 1, 1}.
    return [count](int width) { return std::vector<int>(threeColumnGridColumns(width, count), 1); };
  };
  section(header(t("Leadership", "القيادة"), t("The software studio behind Kivo", "فريق يهتم بالتجربة المحلية"),
                 t("Our leadership team is obsessed with building a marketplace that feels personal, safe, and reliable.",
                   "نجمع خبرات المنتج والتجارة واللوجستيات لبناء تجربة موثوقة داخل الحي."),
                 "aboutLeadershipHeader"),
          aboutGrid("aboutLeaders", threeColumns(int(leaderCards.size())), leaderCards));
  section(header(t("Commitments", "التزاماتنا"), t("Operating principles you can hold us to", "مبادئ تشغيل واضحة"),
                 t("OSKEL_ designs features and logistics that honor the people who shop, sell, and deliver through Kivo. These commitments "
                   "guide how we evaluate success every quarter.",
                   "تصمم OSKEL_ ميزات ولوجستيات تحترم من يشتري ويبيع ويوصل عبر Kivo."),
                 "aboutCommitmentsHeader"),
          aboutGrid("aboutCommitments", threeColumns(int(commitmentCards.size())), commitmentCards));
  list->addSpacing(24);
  list->addWidget(partnerCard);
  list->addSpacing(14);
  list->addWidget(companyCard);
  list->addSpacing(16);
  list->addWidget(aboutButtonRow(backButton, Qt::AlignHCenter));
  list->addSpacing(10);
  // Limits the column to 980 and centres it, with margins of 14 at the sides and 18 above and
  // below. The caller receives the widget and has to give it a parent.
  return centeredColumn(column, 980, QMargins(14, 18, 14, 18));
}

}  // namespace kivo
