/*
 * Builds the blog's index page: a header card above a grid with one card per post. The body is
 * made in one pass, with the language read once at the start, so its texts stay in that language
 * until the body is built again. Column counts follow the width given to the layouts, and a tap on
 * a post card asks the navigator for that post's address.
 */
#include "features/blog/presentation/blog_index_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/widgets/max_width_layout.h"
#include "core/widgets/public_page_parts.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/blog/domain/blog_posts.h"
#include "features/blog/presentation/blog_hero_art.h"
#include "features/blog/presentation/blog_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The header: the text column, and the drawing beside it from 860 wide.
class BlogHeader : public QWidget {
public:
  // Puts the texts and the drawing into one layout that changes its columns with the width, and
  // keeps the drawing's pointer for the resize handler. The width is that of the header inside its
  // card, whose insets take space too, so the window must be wider than the limit before the
  // drawing appears.
  BlogHeader(QWidget* texts, BlogHeroArt* art) : m_art(art) {
    setObjectName(QStringLiteral("blogHeader"));
    auto* layout = new ResponsiveColumnsLayout(
        [](int width) {
          // The 12 is the gap and the 240 the drawing's fixed width, so the texts get what is
          // left: at 860 that is 860 - 12 - 240 = 608.
          return width >= BlogIndexScreen::kArtFrom ? std::vector<int>{width - 12 - 240, 240} : std::vector<int>{1};
        },
        12, 0, 0, this);
    layout->addWidget(texts);
    layout->addWidget(art);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Uses the same limit as the column function above. If the two differed, the drawing would
    // show in the single column or leave its own column blank.
    m_art->setVisible(width() >= BlogIndexScreen::kArtFrom);
  }

private:
  BlogHeroArt* m_art;
};

}  // namespace

BlogIndexScreen::BlogIndexScreen(PublicFrameDeps deps, QWidget* parent) : PublicPage(std::move(deps), parent) {
  setObjectName(QStringLiteral("blogIndexScreen"));
  // Called here and not left to the base constructor, because virtual calls made there would not
  // reach this class's buildBody().
  rebuildBody();
}

// The limits are inclusive: 980 gives three columns, 979 and 620 give two, and 619 gives one.
int BlogIndexScreen::gridColumns(int width) {
  if (width >= kThreeColumnsFrom) return 3;
  return width >= kTwoColumnsFrom ? 2 : 1;
}

QWidget* BlogIndexScreen::buildBody() {
  const bool arabic = prefersArabic(this);
  const auto t = [arabic](const char* english, const char* arabicText) { return QString::fromUtf8(arabic ? arabicText : english); };

  auto* badge = new QFrame;
  badge->setObjectName(QStringLiteral("blogBadge"));
  setLook(badge, KivoLook{.role = KivoRole::softBox, .tint = KivoColor::surface().at(0.55), .side = KivoColor::divider(),
                          .shape = {.radius = 14}});
  auto* badgeRow = new QHBoxLayout(badge);
  badgeRow->setContentsMargins(12, 6, 12, 6);
  badgeRow->setSpacing(8);
  auto* dot = new QFrame;
  dot->setFixedSize(8, 8);
  setRole(dot, KivoRole::tintedBox, KivoColor::fixed(0x22C55E), KivoShape{.radius = 4});
  badgeRow->addWidget(dot, 0, Qt::AlignVCenter);
  QLabel* badgeText = publicLabel(t("Delivery tips", "نصائح للتوصيل"), QStringLiteral("blogBadgeText"), KivoRole::bodyText, 11, 900);
  badgeText->setWordWrap(false);
  badgeRow->addWidget(badgeText);
  QWidget* badgeLine = publicStartRow(badge);
  auto* texts = new QWidget;
  auto* textColumn = new QVBoxLayout(texts);
  textColumn->setContentsMargins(0, 0, 0, 0);
  textColumn->setSpacing(0);
  textColumn->addWidget(badgeLine);
  textColumn->addSpacing(12);
  textColumn->addWidget(publicLabel(t("Make delivery operations simpler and faster", "خلّي عمليات التوصيل أسهل وأسرع"),
                                    QStringLiteral("blogTitle"), KivoRole::bodyText, 28, 900));
  textColumn->addSpacing(10);
  textColumn->addWidget(publicLabel(t("Short posts about setup, SEO, and customer support workflows.",
                                      "محتوى عملي عن التشغيل والطلبات والمتاجر وتجربة العملاء."),
                                    QStringLiteral("blogSubtitle"), KivoRole::mutedText, 16, 400));
  // Takes up the spare height when the drawing is taller than the texts, so they stay at the top.
  textColumn->addStretch(1);
  auto* header = new BlogCard(new BlogHeader(texts, new BlogHeroArt), 18);
  header->setObjectName(QStringLiteral("blogHeaderCard"));

  auto* grid = new QWidget;
  grid->setObjectName(QStringLiteral("blogGrid"));
  auto* gridLayout = new ResponsiveColumnsLayout([](int width) { return std::vector<int>(gridColumns(width), 1); }, 12, 12, 12, grid);
  // The tap actions hold this guarded pointer, which turns null when the screen is destroyed; a
  // tap then does nothing, as it does when no navigator is found.
  QPointer<BlogIndexScreen> self(this);
  for (const BlogPost& post : blogPosts()) {
    auto* column = new QWidget;
    auto* list = new QVBoxLayout(column);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    list->addWidget(publicLabel(post.date, QStringLiteral("blogCardDate"), KivoRole::mutedText, 11, 800));
    list->addWidget(publicLabel(arabic ? post.titleAr : post.titleEn, QStringLiteral("blogCardTitle"), KivoRole::bodyText, 22, 900));
    list->addWidget(publicLabel(arabic ? post.excerptAr : post.excerptEn, QStringLiteral("blogCardExcerpt"), KivoRole::mutedText, 14, 400));
    list->addStretch(1);
    // Captured by value below, so the action does not depend on the loop variable.
    const QString location = QStringLiteral("/blog/") + post.slug;
    auto* card = new BlogCard(column, 16, [self, location] {
      if (ScreenNavigator* navigator = self ? ScreenNavigator::of(self) : nullptr) navigator->go(location);
    });
    card->setObjectName(QStringLiteral("blogPostCard"));
    // The cards share one object name, so this property is what tells them apart.
    card->setProperty("slug", post.slug);
    gridLayout->addWidget(card);
  }

  auto* page = new QWidget;
  auto* pageColumn = new QVBoxLayout(page);
  pageColumn->setContentsMargins(0, 0, 0, 0);
  pageColumn->setSpacing(14);
  pageColumn->addWidget(header);
  pageColumn->addWidget(grid);
  return centeredColumn(page, 1100, QMargins(16, 18, 16, 18));
}

}  // namespace kivo
