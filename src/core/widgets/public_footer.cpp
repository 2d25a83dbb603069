/*
 * Builds the footer of the public pages and opens the addresses its buttons lead to. Texts are
 * fixed when the widgets are made, so rebuild() discards the whole content and makes it again on a
 * language change or a new activity list; brandBlock(), sectionsCard() and bottomLine() each
 * return a fresh part for it to place. Links and chips go to a screen inside the application
 * through go(), while the WhatsApp and credit buttons start launch(), a coroutine that reports a
 * failure in a snack bar.
 */
#include "core/widgets/public_footer.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/developer_contacts_card.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_logo_badge.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/max_width_layout.h"
#include "core/widgets/public_page_parts.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The person behind the support number and the design credit: the third developer contact.
const DeveloperContact& footerDesigner() { return developerContacts().at(2); }

QLabel* footerText(const QString& text, const char* name, KivoRole role, int pixelSize, int weight) {
  return publicLabel(text, QString::fromLatin1(name), role, pixelSize, weight);
}

QWidget* footerSection(const QString& title, QWidget* content) {
  auto* section = new QWidget;
  section->setObjectName(QStringLiteral("publicFooterSection"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(footerText(title, "publicFooterSectionTitle", KivoRole::bodyText, 16, 900));
  column->addWidget(content);
  return section;
}

}  // namespace

// The outer layout has to be in place before rebuild(), which adds the content through layout().
// Its margins are vertical only; the side margins come from the centred columns inside.
PublicFooter::PublicFooter(std::vector<PublicStoreActivity> activities, PublicFrameDeps deps, QWidget* parent)
    : QWidget(parent), m_activities(std::move(activities)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("publicFooter"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 18, 0, 10);
  outer->setSpacing(0);
  rebuild();
}

// Replaces the list rather than adding to it. The rebuild makes new layouts, so pointers obtained
// earlier from topAreaLayout(), sectionsLayout() or bottomLineLayout() must be fetched again.
void PublicFooter::setActivities(std::vector<PublicStoreActivity> activities) {
  m_activities = std::move(activities);
  rebuild();
}

// For example, the key "home & garden" gives "/customer/stores?activity=home%20%26%20garden"; a
// bare "&" would end the parameter early and lose the rest of the key.
QString PublicFooter::activityLocation(const QString& key) {
  // As a URI component: only letters, digits and "-_.!~*'()" stay as they are.
  return QStringLiteral("/customer/stores?activity=") + QString::fromLatin1(QUrl::toPercentEncoding(key, "!~*'()"));
}

// The contact is taken by position, so the list must hold at least three entries, and reordering
// it changes both this number and the name on the credit button.
QString PublicFooter::whatsAppAddress() { return developerWhatsAppUrl(footerDesigner().phoneDigits); }

// Fixed here, unlike the name on the credit button, which is read from the contact list: the two
// have to be changed together.
QString PublicFooter::designCreditAddress() { return QStringLiteral("https://www.linkedin.com/in/youssef-kamal-ui-design"); }

// The address is taken by value because a coroutine can outlive the statement that started it; a
// reference to a caller's temporary would dangle after the first suspension.
QCoro::Task<void> PublicFooter::launch(QString address) {
  // What is needed across the wait is copied into the coroutine first. The footer can be destroyed
  // meanwhile, in which case self turns null and no member may be touched.
  QPointer<PublicFooter> self(this);
  std::function<QCoro::Task<bool>(QString)> launcher = m_deps.launch;
  TimeSource* time = m_deps.time;
  bool opened = false;
  // Covers both creating the task and awaiting it, so an exception from either counts as not
  // opened and does not escape into the detached run.
  try {
    QCoro::Task<bool> task = launchPublicAddress(std::move(launcher), std::move(address));
    opened = co_await std::move(task);
  } catch (...) {
    opened = false;  // a launcher that fails opened nothing
  }
  if (!self || opened) co_return;
  showPlainSnackBar(self, pickText(self, QStringLiteral("Failed to load."), QStringLiteral("تعذر التحميل.")),
                    std::chrono::seconds(3), time ? *time : TimeSource::system());
}

void PublicFooter::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) rebuild();
}

void PublicFooter::go(const QString& location) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(location);
}

void PublicFooter::rebuild() {
  // deleteLater() keeps the old widgets alive until control is back in the event loop, so a
  // rebuild reached from one of their own signals does not delete the sender. Hiding them keeps
  // them from taking space beside the new content in the outer layout until then.
  if (m_content) {
    m_content->hide();
    m_content->deleteLater();
  }
  const bool arabic = prefersArabic(this);
  m_content = new QWidget;
  auto* column = new QVBoxLayout(m_content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* divider = new QFrame;
  divider->setObjectName(QStringLiteral("publicFooterDivider"));
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);
  column->addSpacing(16);

  auto* top = new QWidget;
  top->setObjectName(QStringLiteral("publicFooterTop"));
  // The 860 applies to this area's own width. The column around it takes 16 off each side, so the
  // footer itself must be 892 wide for the single row, and from 1132 on the area stays at 1100.
  m_topArea = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(kTopRowFrom, {1, 2}), 16, 14, 14, top);
  m_topArea->addWidget(brandBlock(arabic));
  m_topArea->addWidget(sectionsCard(arabic));
  column->addWidget(centeredColumn(top, kMaxContentWidth, QMargins(16, 0, 16, 0)));
  column->addSpacing(12);
  column->addWidget(centeredColumn(bottomLine(arabic), kMaxContentWidth, QMargins(16, 0, 16, 0)));
  layout()->addWidget(m_content);
}

QWidget* PublicFooter::brandBlock(bool arabic) {
  auto* block = new QWidget;
  block->setObjectName(QStringLiteral("publicFooterBrand"));
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* name = new QHBoxLayout;
  name->setSpacing(10);
  name->addWidget(new KivoLogoBadge(40, true, true));
  name->addWidget(footerText(QStringLiteral("Brevant Kivo"), "publicFooterName", KivoRole::bodyText, 18, 900), 1);
  column->addLayout(name);
  QLabel* tagline = footerText(
      arabic ? QStringLiteral("وجهتك الموثوقة للتسوق عبر الإنترنت لمنتجات مختارة وإلهام للستايل وتجربة سلسة عبر الأجهزة.")
             : QStringLiteral("Your trusted online shopping destination for curated products, style inspiration, and a "
                              "smooth experience across devices."),
      "publicFooterTagline", KivoRole::mutedText, 14, 400);
  column->addWidget(tagline);
  auto* whatsApp = new QToolButton;
  whatsApp->setObjectName(QStringLiteral("publicFooterWhatsApp"));
  whatsApp->setCursor(Qt::PointingHandCursor);
  // QToolButton takes focus only from the Tab key by default; this adds focus by click.
  whatsApp->setFocusPolicy(Qt::StrongFocus);
  whatsApp->setIcon(iconFor(QStringLiteral("chat_bubble_outline"), 22, KivoColor::onSurface()));
  whatsApp->setIconSize(QSize(22, 22));
  const QString tip = arabic ? QStringLiteral("واتساب") : QStringLiteral("WhatsApp");
  whatsApp->setToolTip(tip);
  whatsApp->setAccessibleName(tip);
  setRole(whatsApp, KivoRole::iconButton, std::nullopt, KivoShape{.radius = 18, .padding = QMargins(7, 7, 7, 7)});
  // A slot cannot await, so the coroutine runs detached; launch() turns a failing launcher into
  // the snack bar itself.
  connect(whatsApp, &QToolButton::clicked, this, [this] { runDetached(launch(whatsAppAddress())); });
  column->addWidget(whatsApp, 0, Qt::AlignLeading);
  return block;
}

QWidget* PublicFooter::sectionsCard(bool arabic) {
  auto* card = new GlassCard(GlassCard::Options{QMargins(16, 16, 16, 16), 24, true});
  card->setObjectName(QStringLiteral("publicFooterSections"));
  auto* inset = new QVBoxLayout(card->content());
  inset->setContentsMargins(16, 16, 16, 16);
  auto* grid = new QWidget;
  grid->setObjectName(QStringLiteral("publicFooterSectionsGrid"));
  // The 600 is measured on this grid, inside the card's padding, not on the footer.
  m_sections = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(kSectionColumnsFrom, {1, 1}), 14, 14, 14, grid);
  inset->addWidget(grid);

  // Makes a link button and leaves its placing to the caller. The click handler captures the
  // location by value, since the reference parameter is gone by the time of a click.
  const auto link = [this](const QString& text, const QString& location) {
    auto* button = new QPushButton(text);
    button->setObjectName(QStringLiteral("publicFooterLink"));
    button->setProperty("location", location);
    button->setCursor(Qt::PointingHandCursor);
    setLook(button, KivoLook{.role = KivoRole::textButton, .ink = KivoColor::mutedText(),
                             .shape = {.radius = 6, .padding = QMargins(0, 4, 0, 4), .weight = 400, .pixelSize = 14}});
    connect(button, &QPushButton::clicked, this, [this, location] { go(location); });
    return button;
  };
  // The literals are UTF-8, hence fromUtf8(); fromLatin1() would garble the Arabic. It is enough
  // for the routes, which are plain ASCII.
  const auto pick = [arabic](const char* english, const char* arabicText) {
    return QString::fromUtf8(arabic ? arabicText : english);
  };

  auto* quick = new QWidget;
  auto* quickColumn = new QVBoxLayout(quick);
  quickColumn->setContentsMargins(0, 0, 0, 0);
  quickColumn->setSpacing(0);
  const struct {
    const char* english;
    const char* arabic;
    const char* location;
  } quickLinks[] = {{"Home", "الرئيسية", "/"},
                    {"Shop", "تسوق", "/customer/stores"},
                    {"About", "من نحن", "/about-us"},
                    {"Developer Company", "الشركة المطورة", "/company"},
                    {"Contact", "تواصل معنا", "/contact-us"}};
  // AlignLeading keeps each button at its own width at the reading start instead of stretching it
  // across the column.
  for (const auto& entry : quickLinks) {
    quickColumn->addWidget(link(pick(entry.english, entry.arabic), QString::fromLatin1(entry.location)), 0, Qt::AlignLeading);
  }
  m_sections->addWidget(footerSection(pick("Quick links", "روابط سريعة"), quick));

  auto* chips = new QWidget;
  chips->setObjectName(QStringLiteral("publicFooterCategories"));
  auto* flow = new KivoFlowLayout(chips, 8);
  const auto chip = [this, flow](const QString& text, const QString& location) {
    auto* button = new QPushButton(text);
    button->setObjectName(QStringLiteral("publicFooterCategory"));
    button->setProperty("location", location);
    button->setCursor(Qt::PointingHandCursor);
    setRole(button, KivoRole::chip, std::nullopt,
            KivoShape{.radius = 14, .padding = QMargins(12, 8, 12, 8), .weight = 900, .pixelSize = 12});
    connect(button, &QPushButton::clicked, this, [this, location] { go(location); });
    flow->addWidget(button);
  };
  chip(pick("All activities", "كل الأنشطة"), QStringLiteral("/customer/stores"));
  // An empty list leaves just the "All activities" chip, whose location carries no activity
  // filter.
  for (const PublicStoreActivity& activity : m_activities) chip(arabic ? activity.labelAr : activity.labelEn, activityLocation(activity.key));
  m_sections->addWidget(footerSection(pick("Categories", "التصنيفات"), chips));

  auto* care = new QWidget;
  auto* careColumn = new QVBoxLayout(care);
  careColumn->setContentsMargins(0, 0, 0, 0);
  careColumn->addWidget(link(pick("Support", "الدعم"), QStringLiteral("/customer/tickets")), 0, Qt::AlignLeading);
  m_sections->addWidget(footerSection(pick("Customer Care", "خدمة العملاء"), care));
  return card;
}

QWidget* PublicFooter::bottomLine(bool arabic) {
  auto* line = new QWidget;
  line->setObjectName(QStringLiteral("publicFooterBottom"));
  m_bottomLine = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(kBottomRowFrom, {1, 1}), 12, 0, 8, line);
  m_bottomLine->addWidget(footerText(arabic ? QStringLiteral("© Brevant Kivo. جميع الحقوق محفوظة.")
                                            : QStringLiteral("© Brevant Kivo. All rights reserved."),
                                     "publicFooterRights", KivoRole::mutedText, 12, 400));
  const DeveloperContact& designer = footerDesigner();
  // The last word of the name: "First Last " is trimmed and gives "Last", and a one-word name is
  // used whole. Without the trim a trailing space would make the last field empty.
  const QString surname = (arabic ? designer.nameArabic : designer.nameEnglish).trimmed().section(QLatin1Char(' '), -1);
  auto* credit = new QPushButton((arabic ? QStringLiteral("تصميم ") : QStringLiteral("Design ")) + surname);
  credit->setObjectName(QStringLiteral("publicFooterCredit"));
  credit->setCursor(Qt::PointingHandCursor);
  QFont underlined = credit->font();
  underlined.setUnderline(true);
  credit->setFont(underlined);
  setLook(credit, KivoLook{.role = KivoRole::textButton, .ink = KivoColor::onSurface(),
                           .shape = {.radius = 6, .padding = QMargins(0, 2, 0, 2), .weight = 400, .pixelSize = 12}});
  connect(credit, &QPushButton::clicked, this, [this] { runDetached(launch(designCreditAddress())); });
  m_bottomLine->addWidget(credit);
  m_bottomLine->setCellAlignment(credit, Qt::AlignTrailing, Qt::AlignLeading);
  return line;
}

}  // namespace kivo
