/*
 * Builds the company page: a bar with back and refresh above a stack that shows a spinner until
 * the first profile, then a scrolling column. The first load, the refresh button and the pull
 * gesture go through refresh(), which takes a new generation number and awaits load(); that stores
 * the profile in m_shown and calls render(). render() replaces the whole column, so nothing kept
 * in one of its widgets survives. Taps end in openUrl(), openWhatsapp(), copyText() or
 * showComingSoonNotice(). The page can close while a coroutine waits, so code after an await
 * checks a QPointer before touching it.
 */
#include "features/company/presentation/company_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/max_width_layout.h"
#include "core/widgets/public_page_parts.h"
#include "core/widgets/soft_card.h"
#include "core/widgets/widget_theme.h"
#include "features/company/data/company_repository.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kivo {

namespace {

constexpr QRgb kCompanyGreen = 0x2E7D32;
constexpr QRgb kCompanyWhatsApp = 0x25D366;
constexpr QRgb kCompanyBlue = 0x1E88E5;
constexpr QRgb kCompanyLinkedIn = 0x0A66C2;
constexpr QRgb kCompanyAmber = 0xFFA000;

// A card that runs its action on a click, or on Space or Enter while it has the focus.
class CompanyTapTile : public QFrame {
public:
  explicit CompanyTapTile(std::function<void()> onTap) : m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    // A plain QFrame takes no focus; without this policy the key presses handled below would not
    // arrive.
    setFocusPolicy(Qt::StrongFocus);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QFrame::mouseReleaseEvent(event);
    // The tap counts on release, and the position test lets the user cancel by dragging off: on a
    // card 300 wide, a left release at x = 310 does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Key_Return is the main key and Key_Enter the one on the keypad. Other keys go on to the base
    // class, which lets them travel to the parent, for scrolling for example.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_onTap) {
      m_onTap();
      return;
    }
    QFrame::keyPressEvent(event);
  }

private:
  std::function<void()> m_onTap;
};

// A pill button whose long press (held for kLongPress) runs its own action instead of the tap.
class CompanyActionButton : public QPushButton {
public:
  // The press is followed through three signals. pressed clears the flag and starts the timer; if
  // the timer fires while the button is held, the flag is set and the long action runs; released
  // stops the timer; clicked, which comes after released, then either swallows the click or runs
  // onTap.
  CompanyActionButton(const QIcon& icon, const QString& text, TimeSource& time, std::function<void()> onTap,
                      std::function<void()> onLongPress)
      : QPushButton(icon, text), m_onLongPress(std::move(onLongPress)) {
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(18, 18));
    // An empty onLongPress creates no timer, so the flag stays false and a press of any length is
    // a tap.
    if (m_onLongPress) {
      m_timer = time.createTimer(false, [this] {
        m_longPressed = true;
        m_onLongPress();
      });
    }
    connect(this, &QPushButton::pressed, this, [this] {
      // Clearing here as well as in the clicked handler matters: a long press released outside the
      // button emits no clicked, and a flag left set would swallow the next real tap.
      m_longPressed = false;
      if (m_timer) m_timer->start(CompanyScreen::kLongPress);
    });
    connect(this, &QPushButton::released, this, [this] {
      // Qt also emits released when the pointer is dragged off the button, so that cancels a
      // pending long press too.
      if (m_timer) m_timer->stop();
    });
    connect(this, &QPushButton::clicked, this, [this, onTap = std::move(onTap)] {
      if (m_longPressed) {
        m_longPressed = false;  // the press was a long one: its release is no tap
        return;
      }
      if (onTap) onTap();
    });
  }

private:
  std::function<void()> m_onLongPress;
  std::unique_ptr<KivoTimer> m_timer;
  bool m_longPressed = false;
};

// The studio's monogram tile: the first letter of OSKEL in white and an amber underscore, in a
// monospace face on a dark navy gradient.
class CompanyLogoTile : public QWidget {
public:
  CompanyLogoTile() {
    setObjectName(QStringLiteral("companyLogoTile"));
    setFixedSize(64, 64);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient navy(rect().topLeft(), rect().bottomRight());
    // QColor made from a QRgb ignores the alpha byte, so these six-digit values come out opaque.
    navy.setColorAt(0, QColor(0x0F172A));
    navy.setColorAt(1, QColor(0x1E293B));
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), 16, 16);
    painter.fillPath(tile, navy);
    // A Latin mark: the underscore follows the letter in Arabic too.
    painter.setLayoutDirection(Qt::LeftToRight);
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(26);
    mono.setWeight(QFont::Black);
    painter.setFont(mono);
    const QFontMetrics metrics(mono);
    const QString letter = QStringLiteral("O");
    const QString underscore = QStringLiteral("_");
    // The two glyphs are drawn separately because of their colours, so they are centred as a pair:
    // at 16 pixels each the total is 32, the letter starts at (64 - 32) / 2 = 16 and the
    // underscore at 32.
    const int total = metrics.horizontalAdvance(letter) + metrics.horizontalAdvance(underscore);
    const int x = (width() - total) / 2;
    // drawText() takes a baseline, not a top edge. With an ascent of 24 and a descent of 6 this
    // gives (64 + 24 - 6) / 2 = 41, so the text spans 17 to 47, centred on 32.
    const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
    painter.setPen(Qt::white);
    painter.drawText(x, baseline, letter);
    painter.setPen(QColor(0xEAB308));
    painter.drawText(x + metrics.horizontalAdvance(letter), baseline, underscore);
  }
};

// The hero's surface: a soft gradient of the primary colour.
class CompanyHeroSurface : public QFrame {
protected:
  void paintEvent(QPaintEvent*) override {
    const KivoTheme theme = themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient soft(rect().topLeft(), rect().bottomRight());
    soft.setColorAt(0, withAlpha(theme.scheme.primary, 0.16));
    soft.setColorAt(1, withAlpha(theme.scheme.primary, 0.04));
    QPainterPath shape;
    // The inset of half a pixel puts the one-pixel outline on pixel centres; on the bare rectangle
    // half of the stroke would fall outside the widget and be cut off.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 22, 22);
    // The card colour goes down first because the gradient is translucent, from 16 down to 4
    // percent, and alone would tint whatever lies behind the hero.
    painter.fillPath(shape, theme.brand.card);
    painter.fillPath(shape, soft);
    painter.setPen(QPen(withAlpha(theme.scheme.primary, 0.22), 1));
    painter.drawPath(shape);
  }
};

// A developer's avatar: a circle from the primary to the secondary colour with the initial.
class CompanyAvatar : public QWidget {
public:
  explicit CompanyAvatar(QString initial) : m_initial(std::move(initial)) {
    setObjectName(QStringLiteral("companyDeveloperAvatar"));
    setFixedSize(56, 56);
    // The letter is painted, not a text widget, so assistive tools need it as a name. It is read
    // from the member because the parameter has already been moved from.
    setAccessibleName(m_initial);
  }
  QString initial() const { return m_initial; }

protected:
  void paintEvent(QPaintEvent*) override {
    const KivoTheme theme = themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(rect().topLeft(), rect().bottomRight());
    fill.setColorAt(0, theme.scheme.primary);
    fill.setColorAt(1, theme.scheme.secondary);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(rect()));
    QFont font = this->font();
    font.setPixelSize(22);
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(theme.onPrimaryFill());
    painter.drawText(rect(), Qt::AlignCenter, m_initial);
  }

private:
  QString m_initial;
};

// Wrapping suits the long texts. Callers pass false for the bar title, chips, pills and channel
// titles, which stay on one line.
QLabel* companyLabel(const QString& text, const char* name, KivoRole role, int pixelSize, int weight, bool wrap = true) {
  QLabel* label = publicLabel(text, QString::fromLatin1(name), role, pixelSize, weight);
  label->setWordWrap(wrap);
  return label;
}

// One colour drives both the icon and, through at(0.12), the box behind it. The box is returned
// without a parent and gets one from the layout it is added to.
QWidget* companyIconBox(const QString& icon, const KivoColor& color, int box = 40, int size = 22) {
  auto* frame = new QFrame;
  frame->setFixedSize(box, box);
  setRole(frame, KivoRole::tintedBox, color.at(0.12), KivoShape{.radius = 12});
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new KivoIconLabel(icon, size, color), 0, Qt::AlignCenter);
  return frame;
}

// The first user-perceived character of a name, upper-cased; "D" for an empty name.
QString companyInitial(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("D");
  // One visible character can take several QChars: "e" followed by a combining acute accent has
  // its next boundary at 2, so both are kept. Cutting at 1 would lose the accent or split a
  // surrogate pair.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
  const qsizetype next = finder.toNextBoundary();
  // toNextBoundary() returns -1 when it finds none, and the first QChar is used then. toUpper()
  // leaves scripts without case, such as Arabic, as they are.
  return trimmed.left(next > 0 ? next : 1).toUpper();
}

// The English text comes first and the Arabic one second; both are plain char pointers, so the
// compiler does not notice a swap. The bytes are decoded as UTF-8.
QString companyPick(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

}  // namespace

CompanyScreen::CompanyScreen(CompanyScreenDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("companyScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* bar = new QFrame;
  bar->setObjectName(QStringLiteral("companyAppBar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 8, 8, 8);
  barRow->setSpacing(6);
  m_back = new QToolButton;
  m_back->setObjectName(QStringLiteral("companyBack"));
  m_back->setIconSize(QSize(22, 22));
  m_back->setFocusPolicy(Qt::StrongFocus);
  connect(m_back, &QToolButton::clicked, this, [this] { handleBack(); });
  barRow->addWidget(m_back);
  m_title = companyLabel(QString(), "companyAppBarTitle", KivoRole::bodyText, 18, 700, false);
  barRow->addWidget(m_title, 1);
  m_refresh = new QToolButton;
  m_refresh->setObjectName(QStringLiteral("companyRefresh"));
  m_refresh->setIcon(refreshIcon(KivoColor::onSurface(), 22));
  m_refresh->setIconSize(QSize(22, 22));
  m_refresh->setFocusPolicy(Qt::StrongFocus);
  connect(m_refresh, &QToolButton::clicked, this, [this] { runDetached(refresh()); });
  barRow->addWidget(m_refresh);
  layout->addWidget(bar);
  auto* line = new QFrame;
  line->setFixedHeight(1);
  setRole(line, KivoRole::divider);
  layout->addWidget(line);

  // The order of the pages is fixed by use: index 0 is the spinner and index 1 the scrolling list,
  // and refresh() and render() switch by those numbers.
  m_body = new QStackedWidget;
  auto* waiting = new QWidget;
  auto* waitingLayout = new QVBoxLayout(waiting);
  auto* spinner = new KivoSpinner(36, 3, KivoColor::primary());
  spinner->setObjectName(QStringLiteral("companySpinner"));
  waitingLayout->addWidget(spinner, 0, Qt::AlignCenter);
  m_body->addWidget(waiting);
  m_scroll = new QScrollArea;
  m_scroll->setObjectName(QStringLiteral("companyList"));
  // The content follows the width of the viewport, so with the horizontal bar off long labels wrap
  // instead of running out of reach.
  m_scroll->setWidgetResizable(true);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The pull callback is held by another object and checks this pointer before using the page.
  QPointer<CompanyScreen> self(this);
  m_pull = new KivoPullToRefresh(m_scroll, [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    QCoro::Task<void> reload = self->refresh();
    // Waiting here makes the returned task end together with the load, which is how the caller
    // learns that the reading is over.
    co_await std::move(reload);
  });
  m_body->addWidget(m_pull);
  layout->addWidget(m_body, 1);

  // These two calls come last because they use the widgets made above: the first fills the title
  // and both buttons, and the second reaches m_body through refresh().
  retranslateBar();
  startLoad();
}

CompanyScreen::~CompanyScreen() = default;

bool CompanyScreen::handleSystemBack() {
  handleBack();
  return true;  // the page never lets the system close it on its own
}

// The bar's button and the system's back both come here, so they leave the page in the same way.
void CompanyScreen::handleBack() { leavePage(this, QStringLiteral("/customer/home"), false); }

void CompanyScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The flag folds several locale changes that arrive before the queued call runs into one reload.
  if (event->type() != QEvent::LocaleChange || m_reloadQueued) return;
  m_reloadQueued = true;
  // Queuing moves the rebuild out of the delivery of the event. With the page as context object,
  // Qt drops the call if the page is destroyed first.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the work, so that a change arriving during the rebuild can queue another
        // one.
        m_reloadQueued = false;
        retranslateBar();
        // The profile already held is redrawn at once in the new language, and the load then
        // replaces it. Before the first profile arrives this returns early and the spinner stays.
        render();
        startLoad();  // the profile is read again in the new language
      },
      Qt::QueuedConnection);
}

void CompanyScreen::retranslateBar() {
  const bool arabic = prefersArabic(this);
  m_title->setText(companyPick(arabic, "Contact Us & Dev Team", "تواصل معنا وفريق العمل"));
  alignToReading(m_title, Qt::AlignLeading);
  // Arabic reads from right to left, so back points to the right there, which is the forward
  // arrow.
  m_back->setIcon(iconFor(arabic ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"), 22, KivoColor::onSurface()));
  const QString back = companyPick(arabic, "Back", "رجوع");
  m_back->setToolTip(back);
  m_back->setAccessibleName(back);
  const QString refreshText = companyPick(arabic, "Refresh", "تحديث");
  m_refresh->setToolTip(refreshText);
  m_refresh->setAccessibleName(refreshText);
}

void CompanyScreen::startLoad() { runDetached(refresh()); }

QCoro::Task<void> CompanyScreen::refresh() {
  // The number marks the newest request. When refresh is pressed twice, the loads carry 1 and 2;
  // whichever finishes first, the result of 1 is dropped because m_generation is 2.
  const int generation = ++m_generation;
  m_loading = true;
  // The spinner page returns just while no profile has been shown; later reloads leave the old
  // content in place until the new one is ready.
  if (!m_shown) m_body->setCurrentIndex(0);
  QCoro::Task<void> loading = load(generation);
  // No member is used after this wait, so refresh() needs no guard of its own; load() does the
  // checking.
  co_await std::move(loading);
}

QCoro::Task<void> CompanyScreen::load(int generation) {
  // Taken before the wait, because afterwards "this" may point to a destroyed page and could not
  // be tested.
  QPointer<CompanyScreen> self(this);
  // The repository lives in this coroutine's frame, so it outlasts the reading that runs on it
  // even when the page closes.
  CompanyRepository repository(m_deps.http);
  QCoro::Task<CompanyInfoModel> reading = repository.getCompanyInfo();
  // This relies on the reading not failing: an exception would skip the lines below and leave
  // m_loading set, with the spinner still up on a first load.
  CompanyInfoModel company = co_await std::move(reading);
  if (!self || generation != self->m_generation) co_return;  // closed, or a newer load replaced this one
  self->m_loading = false;
  self->m_shown = std::move(company);
  self->render();
}

void CompanyScreen::render() {
  if (!m_shown) {
    if (m_loading) return;  // the spinner stays until the first profile
  }
  // The reference points into m_shown or at the static built-in profile, and both outlast
  // buildContent(). The callbacks made there take copies of what they need, because m_shown may be
  // replaced before a tap.
  const CompanyInfoModel& company = m_shown ? *m_shown : CompanyInfoModel::builtIn();
  // Read before the old content is taken away, which resets the scroll range, and put back at the
  // end so that a reload keeps the reader's place.
  const int offset = m_scroll->verticalScrollBar()->value();
  QWidget* content = centeredColumn(buildContent(company, prefersArabic(this)), kMaxContentWidth, QMargins(16, 16, 16, 24));
  content->setObjectName(QStringLiteral("companyContent"));
  // takeWidget() hands over ownership, while setWidget() on its own would delete the old column at
  // once. deleteLater() waits for the event loop, so a widget with a handler still running is not
  // destroyed under it.
  if (QWidget* old = m_scroll->takeWidget()) old->deleteLater();
  m_scroll->setWidget(content);
  m_body->setCurrentIndex(1);
  // The bar clamps the value to its current range: an offset of 900 with a maximum of 600 ends at
  // 600.
  m_scroll->verticalScrollBar()->setValue(offset);
}

// Appends the sections to one column in the order they are read, from hero to support, and returns
// it without a parent for render() to place. Texts are fixed in the given language, so a change of
// language needs a new column.
QWidget* CompanyScreen::buildContent(const CompanyInfoModel& company, bool arabic) {
  auto* column = new QWidget;
  auto* list = new QVBoxLayout(column);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(14);
  QPointer<CompanyScreen> self(this);
  // The callbacks copy this helper, so it holds the guarded pointer and not the page.
  // runDetached() starts the coroutine, because a click handler cannot wait for it.
  const auto open = [self](const QString& link) {
    if (self) runDetached(self->openUrl(link));
  };

  // Hero.
  auto* hero = new CompanyHeroSurface;
  hero->setObjectName(QStringLiteral("companyHero"));
  auto* heroColumn = new QVBoxLayout(hero);
  heroColumn->setContentsMargins(20, 20, 20, 20);
  heroColumn->setSpacing(14);
  auto* heroRow = new QHBoxLayout;
  heroRow->setSpacing(16);
  heroRow->addWidget(new CompanyLogoTile, 0, Qt::AlignTop);
  auto* heroTexts = new QVBoxLayout;
  heroTexts->setSpacing(6);
  heroTexts->addWidget(companyLabel(company.localizedName(arabic), "companyName", KivoRole::bodyText, 26, 900));
  heroTexts->addWidget(companyLabel(arabic ? company.taglineAr : company.taglineEn, "companyTagline", KivoRole::primaryText, 15, 700));
  heroRow->addLayout(heroTexts, 1);
  heroColumn->addLayout(heroRow);
  heroColumn->addWidget(companyLabel(arabic ? company.aboutAr : company.aboutEn, "companyAbout", KivoRole::bodyText, 15, 400));
  list->addWidget(hero);

  // Captures list by reference, so the helper is good for calls inside this function and must not
  // be stored in a callback.
  const auto header = [&list](const char* icon, const QString& title, const QString& subtitle) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("companySectionHeader"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(companyIconBox(QString::fromLatin1(icon), KivoColor::primaryText(), 36, 20), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(companyLabel(title, "companySectionTitle", KivoRole::bodyText, 17, 700));
    if (!subtitle.isEmpty()) texts->addWidget(companyLabel(subtitle, "companySectionSubtitle", KivoRole::mutedText, 13, 400));
    layout->addLayout(texts, 1);
    list->addWidget(row);
  };

  // Portfolio.
  header("layers", companyPick(arabic, "Our Portfolio & Projects", "معرض الأعمال والمشاريع"),
         companyPick(arabic, "Explore our latest software systems and apps", "تصفح أحدث الأنظمة والتطبيقات البرمجية"));
  auto* portfolio = new SoftCard(QMargins(16, 16, 16, 16), 20);
  portfolio->setObjectName(QStringLiteral("companyPortfolio"));
  auto* portfolioColumn = new QVBoxLayout(portfolio->content());
  portfolioColumn->setContentsMargins(0, 0, 0, 0);
  portfolioColumn->setSpacing(12);
  auto* portfolioHead = new QHBoxLayout;
  portfolioHead->setSpacing(12);
  portfolioHead->addWidget(companyIconBox(QStringLiteral("auto_awesome"), KivoColor::fixed(0xF59E0B)), 0, Qt::AlignTop);
  auto* portfolioTexts = new QVBoxLayout;
  portfolioTexts->setSpacing(2);
  portfolioTexts->addWidget(companyLabel(companyPick(arabic, "Projects & Portfolio", "معرض المشاريع والأنظمة"),
                                         "companyPortfolioTitle", KivoRole::bodyText, 16, 800));
  portfolioTexts->addWidget(companyLabel(companyPick(arabic, "Explore our live applications & portfolio", "تصفح سابقة أعمالنا وتطبيقاتنا الحية"),
                                         "companyPortfolioLine", KivoRole::mutedText, 13, 400));
  portfolioHead->addLayout(portfolioTexts, 1);
  portfolioColumn->addLayout(portfolioHead);
  auto* chips = new QWidget;
  chips->setObjectName(QStringLiteral("companyProjects"));
  auto* flow = new KivoFlowLayout(chips, 8);
  // The chips are plain labels with no action; the button below them opens the portfolio. Without
  // projects the container just stays empty.
  for (const ProjectShowcaseModel& project : company.projects) {
    auto* chip = new QFrame;
    chip->setObjectName(QStringLiteral("companyProjectChip"));
    setRole(chip, KivoRole::softBox, std::nullopt, KivoShape{.radius = 14});
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(10, 6, 12, 6);
    chipRow->setSpacing(6);
    chipRow->addWidget(new KivoIconLabel(QStringLiteral("check_circle"), 16, KivoColor::fixed(kCompanyGreen)));
    chipRow->addWidget(companyLabel(arabic ? project.titleAr : project.titleEn, "companyProjectTitle", KivoRole::bodyText, 13, 700, false));
    flow->addWidget(chip);
  }
  portfolioColumn->addWidget(chips);
  auto* visit = new QPushButton;
  visit->setObjectName(QStringLiteral("companyVisitPortfolio"));
  setButtonContent(visit, QStringLiteral("rocket_launch"), KivoColor::onPrimaryFill(),
                   companyPick(arabic, "Visit Portfolio", "زيارة معرض الأعمال"), KivoColor::onPrimaryFill());
  visit->setCursor(Qt::PointingHandCursor);
  visit->setMinimumHeight(44);
  // A profile read by fromJson has a portfolio link already, so the website serves profiles made
  // in another way. If both are empty, openUrl() shows the coming-soon notice.
  const QString portfolioLink = company.portfolioUrl.isEmpty() ? company.socialLinks.website : company.portfolioUrl;
  connect(visit, &QPushButton::clicked, this, [open, portfolioLink] { open(portfolioLink); });
  portfolioColumn->addWidget(visit);
  list->addWidget(portfolio);

  // Social channels.
  header("share", companyPick(arabic, "Follow Us on Social Media", "صفحاتنا على وسائل التواصل"),
         companyPick(arabic, "Connect with us and follow our updates on social platforms", "تواصل معنا وتابع جديد مشاريعنا على منصاتنا الرسمية"));
  const SocialLinksModel& social = company.socialLinks;
  // One row for each channel. "active" says whether a tap opens the link or shows the notice, and
  // also picks the badge; "shown" says whether the tile appears. A blank website gives active
  // false and shown true, so its tile stays with a "Soon" badge, while TikTok and GitHub disappear
  // without a link.
  const struct {
    const char* key;
    const char* titleEn;
    const char* titleAr;
    const char* subtitleEn;
    const char* subtitleAr;
    const char* icon;
    KivoColor brand;
    QString link;
    bool active;
    bool shown;
  } tiles[] = {
      {"facebook", "Facebook Page", "صفحة الفيسبوك", "Follow our updates and posts", "متابعة التحديثات والمنشورات", "facebook",
       KivoColor::fixed(0x1877F2), social.facebook, social.hasFacebook(), true},
      {"instagram", "Instagram", "حساب الإنستجرام", "Visual stories & behind the scenes", "صور وفيديوهات وتغطيات حصرية",
       "photo_camera", KivoColor::fixed(0xE1306C), social.instagram, social.hasInstagram(), true},
      {"tiktok", "TikTok", "حساب تيك توك", "Short videos & updates", "فيديوهات وتغطيات سريعة", "music_note",
       KivoColor::byBrightness(KivoColor::fixed(Qt::black), KivoColor::fixed(Qt::white)), social.tiktok, social.hasTiktok(),
       social.hasTiktok()},
      {"linkedin", "LinkedIn", "حساب لينكد إن", "Professional network & corporate profile", "شبكة الأعمال والمسيرة المهنية", "work",
       KivoColor::fixed(kCompanyLinkedIn), social.linkedin, social.hasLinkedin(), true},
      {"github", "GitHub Repository", "مستودع جيت هَب", "Open-source code & studio repos", "الكود المصدري والمشاريع المفتوحة", "code",
       KivoColor::byBrightness(KivoColor::fixed(0x24292F), KivoColor::fixed(0xE6EDF3)), social.github, social.hasGithub(),
       social.hasGithub()},
      {"website", "Official Website", "الموقع الإلكتروني", "Official ecosystem web portal", "بوابة المنظومة الشاملة", "language",
       KivoColor::fixed(0x10B981), social.website, social.hasWebsite(), true},
  };
  auto* socialColumn = new QWidget;
  socialColumn->setObjectName(QStringLiteral("companySocial"));
  auto* socialList = new QVBoxLayout(socialColumn);
  socialList->setContentsMargins(0, 0, 0, 0);
  socialList->setSpacing(10);
  for (const auto& tile : tiles) {
    if (!tile.shown) continue;
    const QString title = companyPick(arabic, tile.titleEn, tile.titleAr);
    const QString link = tile.link;
    const bool active = tile.active;
    // The callback captures copies because the table is a local that is gone by the time of a tap.
    auto* card = new CompanyTapTile([self, open, active, link, title] {
      if (!self) return;
      if (active) open(link);
      else self->showComingSoonNotice(title);
    });
    card->setObjectName(QStringLiteral("companySocialTile"));
    // The tiles share one object name, so these dynamic properties tell them apart and expose
    // their state.
    card->setProperty("channel", QString::fromLatin1(tile.key));
    card->setProperty("active", active);
    setRole(card, KivoRole::card, std::nullopt, KivoShape{.radius = 18});
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(companyIconBox(QString::fromLatin1(tile.icon), tile.brand, 44, 24), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(companyLabel(title, "companySocialTitle", KivoRole::bodyText, 15, 800, false));
    QLabel* badge = companyLabel(active ? companyPick(arabic, "Active", "متصل") : companyPick(arabic, "Soon", "قريباً"),
                                 "companySocialStatus", KivoRole::pill, 11, 800, false);
    // companyLabel() has already set the pill role, but without a colour or padding; this second
    // call adds both, green for an active channel and amber for a waiting one.
    setRole(badge, KivoRole::pill, KivoColor::fixed(active ? kCompanyGreen : kCompanyAmber),
            KivoShape{.radius = 8, .padding = QMargins(8, 2, 8, 2), .weight = 800, .pixelSize = 11});
    titleRow->addWidget(badge);
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    texts->addWidget(companyLabel(companyPick(arabic, tile.subtitleEn, tile.subtitleAr), "companySocialSubtitle", KivoRole::mutedText, 13, 400));
    row->addLayout(texts, 1);
    row->addWidget(new KivoIconLabel(active ? QStringLiteral("open_in_new") : QStringLiteral("schedule"), 20,
                                     active ? tile.brand : KivoColor::mutedText()),
                   0, Qt::AlignVCenter);
    socialList->addWidget(card);
  }
  list->addWidget(socialColumn);

  // Development team.
  header("code", companyPick(arabic, "Development Team", "فريق التطوير والبرمجة"),
         companyPick(arabic, "Direct contact with system engineers and developers", "تواصل مباشرة مع مهندسي ومطوري الأنظمة"));
  // The time source is optional; without one the system's drives the long-press timers of the
  // buttons below.
  TimeSource& time = m_deps.time ? *m_deps.time : TimeSource::system();
  // Reached when the reply has no developers, since fromJson does not take the built-in team in
  // that case.
  if (company.developers.isEmpty()) {
    auto* empty = new SoftCard(QMargins(16, 16, 16, 16), 20);
    empty->setObjectName(QStringLiteral("companyEmptyTeam"));
    auto* row = new QHBoxLayout(empty->content());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new KivoIconLabel(QStringLiteral("info"), 22, KivoColor::primaryText()), 0, Qt::AlignTop);
    row->addWidget(companyLabel(companyPick(arabic, "Developer details will be displayed here shortly.",
                                            "سيتم عرض بيانات المطورين هنا فور اكتمال التحديث."),
                                "companyEmptyTeamText", KivoRole::bodyText, 14, 400),
                   1);
    list->addWidget(empty);
  }
  for (const DeveloperModel& developer : company.developers) {
    auto* card = new SoftCard(QMargins(16, 16, 16, 16), 20);
    card->setObjectName(QStringLiteral("companyDeveloper"));
    auto* cardColumn = new QVBoxLayout(card->content());
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(12);
    auto* who = new QHBoxLayout;
    who->setSpacing(14);
    const QString name = developer.localizedName(arabic);
    // The initial follows the displayed name, so it can change with the language: "omar" gives
    // "O", and a blank name gives "D".
    who->addWidget(new CompanyAvatar(companyInitial(name)), 0, Qt::AlignTop);
    auto* whoTexts = new QVBoxLayout;
    whoTexts->setSpacing(6);
    whoTexts->addWidget(companyLabel(name, "companyDeveloperName", KivoRole::bodyText, 18, 800));
    QLabel* role = companyLabel(developer.localizedRole(arabic), "companyDeveloperRole", KivoRole::pill, 12, 700, false);
    setRole(role, KivoRole::pill, KivoColor::primary(), KivoShape{.radius = 10, .padding = QMargins(10, 3, 10, 3), .weight = 700, .pixelSize = 12});
    whoTexts->addWidget(role, 0, Qt::AlignLeading);
    who->addLayout(whoTexts, 1);
    cardColumn->addLayout(who);
    const QString bio = developer.localizedBio(arabic);
    // An empty label would still take up the column's spacing, so none is added.
    if (!bio.isEmpty()) cardColumn->addWidget(companyLabel(bio, "companyDeveloperBio", KivoRole::mutedText, 14, 400));
    struct Action {
      const char* name;
      const char* icon;
      KivoColor color;
      QString label;
      std::function<void()> tap;
      std::function<void()> longPress;
    };
    // Collected before any widget is made, so that the divider and the button row are left out
    // when a developer has no contact at all. Entries are filled by position, ending with the tap
    // and the long press.
    QList<Action> actions;
    if (developer.hasPhone()) {
      // A copy for the callbacks, which outlive the developer object this loop refers to.
      const QString phone = developer.phone;
      const QString copyLabel = companyPick(arabic, "Phone", "رقم الهاتف");
      actions.append({"companyDevCall", "phone", KivoColor::fixed(kCompanyGreen), companyPick(arabic, "Call", "اتصال"),
                      [open, phone] { open(QStringLiteral("tel:") + phone); },
                      [self, phone, copyLabel] { if (self) self->copyText(phone, copyLabel); }});
    }
    if (developer.hasWhatsapp()) {
      const QString whatsapp = developer.whatsapp;
      actions.append({"companyDevWhatsApp", "chat", KivoColor::fixed(kCompanyWhatsApp), companyPick(arabic, "WhatsApp", "واتساب"),
                      [self, whatsapp] { if (self) self->openWhatsapp(whatsapp); },
                      [self, whatsapp] { if (self) self->copyText(whatsapp, QStringLiteral("WhatsApp")); }});
    }
    if (developer.hasEmail()) {
      const QString email = developer.email;
      const QString copyLabel = companyPick(arabic, "Email", "البريد");
      actions.append({"companyDevEmail", "mail", KivoColor::fixed(kCompanyBlue), companyPick(arabic, "Email", "إيميل"),
                      [open, email] { open(QStringLiteral("mailto:") + email); },
                      [self, email, copyLabel] { if (self) self->copyText(email, copyLabel); }});
    }
    if (developer.hasLinkedin()) {
      const QString link = developer.linkedinUrl;
      actions.append({"companyDevLinkedIn", "work", KivoColor::fixed(kCompanyLinkedIn), QStringLiteral("LinkedIn"),
                      [open, link] { open(link); }, {}});
    }
    if (developer.hasGithub()) {
      const QString link = developer.githubUrl;
      actions.append({"companyDevGitHub", "code", KivoColor::onSurface(), QStringLiteral("GitHub"), [open, link] { open(link); }, {}});
    }
    if (developer.hasPortfolio()) {
      const QString link = developer.portfolioUrl;
      actions.append({"companyDevPortfolio", "language", KivoColor::primary(), companyPick(arabic, "Portfolio", "معرض الأعمال"),
                      [open, link] { open(link); }, {}});
    }
    if (!actions.isEmpty()) {
      auto* divider = new QFrame;
      divider->setObjectName(QStringLiteral("companyDeveloperDivider"));
      divider->setFixedHeight(1);
      setRole(divider, KivoRole::divider);
      cardColumn->addWidget(divider);
      auto* buttons = new QWidget;
      auto* buttonFlow = new KivoFlowLayout(buttons, 8);
      for (const Action& action : actions) {
        // The icon in the colour the button gives its label: a light brand green on its own wash
        // would barely show.
        const QString iconName = QString::fromLatin1(action.icon);
        // The picture is made by a callback that receives the theme, so the colour is resolved
        // against that theme and not fixed now. Name and colour are captured by value because the
        // list of actions ends with this loop.
        const QIcon icon = themedIcon(18, [iconName, color = action.color](const KivoTheme& theme, int side, qreal ratio) {
          const QColor tint = color.resolve(theme);
          // The transparency goes on a copy, since the full tint is still needed below. The wash
          // is laid over the card colour first, so textOn() judges the background as it is really
          // seen.
          QColor wash = tint;
          wash.setAlphaF(0.14f);
          return iconPixmap(iconName, side, theme.textOn(tint, composite(wash, theme.brand.card)), ratio);
        });
        auto* button = new CompanyActionButton(icon, action.label, time, action.tap, action.longPress);
        button->setObjectName(QString::fromLatin1(action.name));
        setRole(button, KivoRole::tonalButton, action.color,
                KivoShape{.radius = 14, .padding = QMargins(12, 7, 12, 7), .weight = 700, .pixelSize = 13});
        buttonFlow->addWidget(button);
      }
      cardColumn->addWidget(buttons);
    }
    list->addWidget(card);
  }

  // Support.
  header("headset_mic", companyPick(arabic, "Direct Support & Contact", "الدعم الفني والتواصل المباشر"),
         companyPick(arabic, "Customer support is available to assist you", "فريق الدعم الفني جاهز للإجابة على استفساراتك"));
  // Still a reference at this point, but the callbacks below name it in their capture lists, which
  // copies the whole struct into each of them.
  const SupportContactModel& support = company.support;
  auto* supportCard = new SoftCard(QMargins(16, 16, 16, 16), 20);
  supportCard->setObjectName(QStringLiteral("companySupport"));
  auto* supportColumn = new QVBoxLayout(supportCard->content());
  supportColumn->setContentsMargins(0, 0, 0, 0);
  supportColumn->setSpacing(10);
  // Leaves it to the caller's action what a missing contact does. The tile has no parent until the
  // caller adds it to a layout.
  const auto supportTile = [](const char* name, const char* icon, const KivoColor& color, const QString& label, std::function<void()> tap) {
    auto* tile = new CompanyTapTile(std::move(tap));
    tile->setObjectName(QString::fromLatin1(name));
    setRole(tile, KivoRole::tintedBox, color.at(0.12), KivoShape{.radius = 16});
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(10, 12, 10, 12);
    column->setSpacing(6);
    column->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 24, color), 0, Qt::AlignHCenter);
    auto* text = new ClampedTextLabel(label, 1);
    text->setObjectName(QStringLiteral("companySupportLabel"));
    text->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setRole(text, KivoRole::tintedText, color, KivoShape{.weight = 700, .pixelSize = 13});
    column->addWidget(text);
    return tile;
  };
  auto* supportRow = new QHBoxLayout;
  supportRow->setSpacing(10);
  const QString whatsappLabel = companyPick(arabic, "Support WhatsApp", "واتساب الدعم");
  const QString emailLabel = companyPick(arabic, "Support Email", "بريد الدعم");
  // The WhatsApp and email tiles stay when the contact is missing and answer a tap with the
  // notice, so the row keeps its two halves. The call tile further down is left out instead, as
  // its label contains the number.
  supportRow->addWidget(supportTile("companySupportWhatsApp", "chat_bubble", KivoColor::fixed(kCompanyWhatsApp), whatsappLabel,
                                    [self, support, whatsappLabel] {
                                      if (!self) return;
                                      if (support.hasWhatsapp()) self->openWhatsapp(support.whatsapp);
                                      else self->showComingSoonNotice(whatsappLabel);
                                    }),
                        1);
  supportRow->addWidget(supportTile("companySupportEmail", "mail", KivoColor::fixed(kCompanyBlue), emailLabel,
                                    [self, open, support, emailLabel] {
                                      if (!self) return;
                                      if (support.hasEmail()) open(QStringLiteral("mailto:") + support.email);
                                      else self->showComingSoonNotice(emailLabel);
                                    }),
                        1);
  supportColumn->addLayout(supportRow);
  if (support.hasPhone()) {
    const QString phone = support.phone;
    supportColumn->addWidget(supportTile("companySupportCall", "phone_in_talk", KivoColor::fixed(kCompanyGreen),
                                         companyPick(arabic, "Call Support: ", "الاتصال الهاتفي: ") + phone,
                                         [open, phone] { open(QStringLiteral("tel:") + phone); }));
  }
  list->addWidget(supportCard);
  return column;
}

// Keeps digits and plus signs and drops the rest: "+20 100-555" becomes "+20100555", then
// "20100555", which ends the chat address. Input without a usable digit, such as "n/a" or "+",
// gives an empty string, and openWhatsapp() tests for that.
QString CompanyScreen::whatsAppChatAddress(const QString& number) {
  QString kept;
  for (const QChar c : number) {
    // isDigit() is also true for digits of other scripts, such as the Arabic-Indic ones; the limit
    // of 128 leaves just 0 to 9.
    if (c.isDigit() && c.unicode() < 128) kept.append(c);
    else if (c == QLatin1Char('+')) kept.append(c);
  }
  // The wa.me form takes the international number without its leading plus.
  if (kept.startsWith(QLatin1Char('+'))) kept.remove(0, 1);
  if (kept.isEmpty()) return {};
  return QStringLiteral("https://wa.me/") + kept;
}

std::optional<QString> CompanyScreen::openableAddress(const QString& link) {
  const QString trimmed = link.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const bool schemed = trimmed.startsWith(QLatin1String("http://")) || trimmed.startsWith(QLatin1String("https://")) ||
                       trimmed.startsWith(QLatin1String("tel:")) || trimmed.startsWith(QLatin1String("mailto:"));
  // Text without one of the four prefixes is taken for a bare web address and gets https in front,
  // so a host name alone can be opened.
  const QString address = schemed ? trimmed : QStringLiteral("https://") + trimmed;
  // No value here makes openUrl() end quietly, unlike a blank link, which it catches earlier and
  // answers with a notice.
  if (!QUrl(address).isValid()) return std::nullopt;
  return address;
}

// The link is taken by value because the coroutine runs on after its caller has returned; a
// reference could dangle after the first wait.
QCoro::Task<void> CompanyScreen::openUrl(QString link) {
  if (link.trimmed().isEmpty()) {
    showComingSoonNotice(QString());
    co_return;
  }
  const std::optional<QString> address = openableAddress(link);
  if (!address) co_return;  // not an address: nothing opens and nothing is said
  QPointer<CompanyScreen> self(this);
  // Copied into the coroutine's frame, so the launcher stays callable in the loop even if the page
  // and its m_deps are gone.
  std::function<QCoro::Task<bool>(QString, UrlLaunchMode)> launcher = m_deps.launch;
  if (!launcher) launcher = [](QString url, UrlLaunchMode mode) { return launchUrl(std::move(url), mode); };
  bool opened = false;
  // Another application is tried first, and the platform's own choice follows if that attempt
  // reports false or throws.
  for (const UrlLaunchMode mode : {UrlLaunchMode::externalApplication, UrlLaunchMode::platformDefault}) {
    try {
      QCoro::Task<bool> opening = launcher(*address, mode);
      opened = co_await std::move(opening);
    } catch (...) {
      // A launcher that throws counts as one that did not open, which lets the second mode have
      // its turn and keeps the error out of the detached task.
      opened = false;
    }
    // Stops after a success, and also when the page was closed during the wait, so no second
    // attempt starts for a page that is gone.
    if (opened || !self) break;
  }
  // From here the page is reached through self, not "this". A closed page has nowhere to show the
  // message, so it ends silently.
  if (opened || !self) co_return;
  showPlainSnackBar(self, pickText(self, QStringLiteral("Unable to open link."), QStringLiteral("تعذر فتح الرابط.")),
                    std::chrono::seconds(3), self->m_deps.time ? *self->m_deps.time : TimeSource::system());
}

void CompanyScreen::openWhatsapp(const QString& number) {
  const QString address = whatsAppChatAddress(number);
  // Numbers that leave no digits get the notice here; passing the empty address on would show the
  // wording without a name.
  if (address.isEmpty()) {
    showComingSoonNotice(pickText(this, QStringLiteral("WhatsApp"), QStringLiteral("الواتساب")));
    return;
  }
  runDetached(openUrl(address));
}

void CompanyScreen::copyText(const QString& value, const QString& label) {
  // An empty value leaves the clipboard as it was and shows nothing.
  if (value.isEmpty()) return;
  QApplication::clipboard()->setText(value);
  // The label arrives already in the page's language, so just the opening words are chosen here:
  // "Phone" and "+2010" give "Copied Phone: +2010".
  const QString message = pickText(this, QStringLiteral("Copied "), QStringLiteral("تم نسخ ")) + label + QStringLiteral(": ") + value;
  showPlainSnackBar(this, message, std::chrono::seconds(2), m_deps.time ? *m_deps.time : TimeSource::system());
}

void CompanyScreen::showComingSoonNotice(const QString& label) {
  const bool arabic = prefersArabic(this);
  QString message;
  if (!label.isEmpty()) {
    // The label stands inside the Arabic sentence but opens the English one, so each language
    // joins its own pieces: "Instagram" gives "Instagram link will be live soon" followed by the
    // rocket.
    message = arabic ? QStringLiteral("سيتم تدشين رابط ") + label + QStringLiteral(" قريباً جداً 🚀")
                     : label + QStringLiteral(" link will be live soon 🚀");
  } else {
    message = arabic ? QStringLiteral("سيتم تدشين الرابط قريباً مع تحديث المنصة 🚀") : QStringLiteral("Link will be live soon 🚀");
  }
  // The result is tested because it may be null, and the icon is added just when there is a bar to
  // carry it.
  if (KivoSnackBar* bar = showPlainSnackBar(this, message, std::chrono::seconds(3), m_deps.time ? *m_deps.time : TimeSource::system())) {
    bar->addLeadingIcon(QStringLiteral("rocket_launch"), QColor(0xFFB300));
  }
}

}  // namespace kivo
