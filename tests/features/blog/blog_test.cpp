/*
 * Checks post lookup by slug, the blog index page, the page of one post and the painted hero art.
 * The widget tests share a window that carries a recording navigator and an English localization
 * scope, so navigation ends up as a list of paths to compare. A page is opened and settled before
 * its children are looked up, and settled again after a language switch.
 */
#include "features/blog/domain/blog_posts.h"
#include "features/blog/presentation/blog_hero_art.h"
#include "features/blog/presentation/blog_index_screen.h"
#include "features/blog/presentation/blog_post_screen.h"

#include "core/l10n/localization_scope.h"
#include "core/widgets/public_page_parts.h"
#include "core/widgets/responsive_columns_layout.h"
#include "support/recording_navigator.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace kivo {
namespace {

class BlogTest : public ::testing::Test {
protected:
  // Navigator and scope are on the window before a test builds a page under it. The window owns
  // the scope; m_scope only points at it.
  BlogTest() {
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_scope = new LocalizationScope(&m_window, QLocale("en"));
    m_window.resize(1200, 900);
  }
  // The page becomes a child of m_window, which deletes it. Its own arguments come first, then the
  // frame's deps and the parent.
  template <typename Screen, typename... Args>
  Screen* openPage(int width, Args... args) {
    auto* screen = new Screen(args..., PublicFrameDeps{}, &m_window);
    m_window.resize(width, 900);
    screen->resize(width, 900);
    m_window.show();
    settle();
    return screen;
  }
  // processEvents alone can leave deleteLater requests pending, so they are sent by hand; several
  // rounds, because handling one event may post others.
  static void settle() {
    for (int i = 0; i < 4; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Takes the last match, so a leftover from before a rebuild does not win over its replacement.
  // An empty result means a missing label or a blank one.
  static QString text(const QWidget* root, const char* name) {
    const auto labels = root->findChildren<QLabel*>(QString::fromLatin1(name));
    return labels.isEmpty() ? QString() : withoutDirectionMarks(labels.last()->text());
  }

  QWidget m_window;
  test::RecordingNavigator m_navigator{QStringLiteral("/blog")};
  LocalizationScope* m_scope = nullptr;
};

TEST(BlogPosts, TheLookupIsExactAndCaseSensitive) {
  // Stops here on a wrong count, since the table below indexes posts 0 to 2.
  ASSERT_EQ(blogPosts().size(), 3u);
  const struct {
    const char* slug;
    int post;  // -1: none
  } cases[] = {{"kivo-commerce-setup", 0}, {"seo-basics-for-kivo", 1}, {"customer-support-workflow", 2},
               {"Kivo-Commerce-Setup", -1}, {" kivo-commerce-setup", -1}, {"kivo%2Dcommerce-setup", -1}, {"", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slug);
    // Nothing is normalised before the match: capitals, a leading space and a percent-encoded
    // hyphen (%2D) each give no post.
    const std::optional<BlogPost> post = getBlogPostBySlug(QString::fromLatin1(c.slug));
    if (c.post < 0) { EXPECT_FALSE(post.has_value()); }
    else { EXPECT_EQ(post, blogPosts()[std::size_t(c.post)]); }
  }
  for (const BlogPost& post : blogPosts()) {
    EXPECT_EQ(post.date, "2026-02-10");
    EXPECT_TRUE(post.htmlEn.endsWith('\n') && post.htmlAr.endsWith('\n'));
    EXPECT_EQ(post.htmlEn.count("<h2>"), post.htmlAr.count("<h2>"));
    EXPECT_EQ(post.htmlEn.count("<li>"), post.htmlAr.count("<li>"));
  }
}

TEST_F(BlogTest, TheGridHasThreeColumnsFrom980TwoFrom620AndTheArtFrom860) {
  auto* screen = openPage<BlogIndexScreen>(1200);
  auto* grid = static_cast<ResponsiveColumnsLayout*>(screen->findChild<QWidget*>("blogGrid")->layout());
  const struct {
    int width;
    int columns;
  } columns[] = {{980, 3}, {979, 2}, {620, 2}, {619, 1}};
  for (const auto& c : columns) EXPECT_EQ(grid->columnsAt(c.width), c.columns) << c.width;
  // A grid 979 wide: post 3 alone in the second row, at the start, beside an empty cell.
  QWidget* gridBox = screen->findChild<QWidget*>("blogGrid");
  // Sets the layout's geometry directly, so the breakpoint is tested at an exact width whatever
  // the page's margins are.
  grid->setGeometry(QRect(0, 0, 979, 2000));
  const auto cards = gridBox->findChildren<QWidget*>("blogPostCard");
  ASSERT_EQ(cards.size(), 3);
  EXPECT_EQ(cards[0]->y(), cards[1]->y());
  EXPECT_GT(cards[2]->y(), cards[0]->y());
  EXPECT_EQ(cards[2]->x(), cards[0]->x());
  EXPECT_EQ(cards[2]->width(), cards[0]->width());
  // Integer division: 979 - 12 = 967, halved to 483.
  EXPECT_EQ(cards[0]->width(), (979 - 12) / 2);
  grid->setGeometry(QRect(0, 0, 980, 2000));
  EXPECT_EQ(cards[2]->y(), cards[0]->y());

  auto* art = screen->findChild<BlogHeroArt*>("blogHeroArt");
  auto* header = screen->findChild<QWidget*>("blogHeader");
  // The art follows the header's own width, not the window's: shown at 860, hidden at 859.
  header->resize(860, header->height());
  EXPECT_TRUE(art->isVisibleTo(header));
  header->resize(859, header->height());
  EXPECT_FALSE(art->isVisibleTo(header));
  settle();

  QTest::mouseClick(cards[1], Qt::LeftButton);
  EXPECT_EQ(m_navigator.gone, QStringList{"/blog/seo-basics-for-kivo"});
  EXPECT_EQ(text(cards[1], "blogCardDate"), "2026-02-10");
}

TEST_F(BlogTest, APostShowsItsTextsInTheActiveLanguageAndTheWayBack) {
  auto* screen = openPage<BlogPostScreen>(1000, QStringLiteral("kivo-commerce-setup"));
  const BlogPost& post = blogPosts()[0];
  EXPECT_EQ(text(screen, "blogPostTitle"), post.titleEn);
  EXPECT_EQ(text(screen, "blogPostDate"), "2026-02-10");
  auto* body = screen->findChild<QTextBrowser*>("blogPostBody");
  EXPECT_TRUE(body->toPlainText().contains("Add your catalog"));
  auto* back = screen->findChild<QPushButton*>("blogPostBack");
  EXPECT_EQ(back->text(), "Back to blog");
  EXPECT_EQ(back->property("arrow").toString(), "arrow_back");
  back->click();
  EXPECT_EQ(m_navigator.gone, QStringList{"/blog"});

  m_scope->setLocale(QLocale("ar"));
  settle();
  EXPECT_EQ(text(screen, "blogPostTitle"), post.titleAr);
  // Looked up again, because the language switch may have replaced the button that the old pointer
  // names.
  back = screen->findChildren<QPushButton*>("blogPostBack").last();
  EXPECT_EQ(back->text(), QStringLiteral("العودة للمدونة"));
  // The arrow's name changes with the language, so that it points back in right-to-left reading
  // too.
  EXPECT_EQ(back->property("arrow").toString(), "arrow_forward");
  EXPECT_TRUE(screen->findChildren<QTextBrowser*>("blogPostBody").last()->toPlainText().contains(QStringLiteral("جهّز الكتالوج")));
}

TEST_F(BlogTest, AnUnknownSlugShowsPostNotFoundWithTheSlugAsAsked) {
  auto* screen = openPage<BlogPostScreen>(1000, QStringLiteral("Kivo-Commerce-Setup"));
  EXPECT_EQ(text(screen, "blogNotFoundTitle"), "Post not found");
  EXPECT_EQ(text(screen, "blogNotFoundSlug"), "Kivo-Commerce-Setup");
  auto* back = screen->findChild<QPushButton*>("blogNotFoundBack");
  EXPECT_EQ(back->text(), "Back to blog");
  back->click();
  EXPECT_EQ(m_navigator.gone, QStringList{"/blog"});
  m_scope->setLocale(QLocale("ar"));
  settle();
  // The Arabic wording differs from the back button of a found post, although the English is the
  // same for both.
  EXPECT_EQ(screen->findChildren<QPushButton*>("blogNotFoundBack").last()->text(), QStringLiteral("رجوع للمدونة"));
  EXPECT_EQ(text(screen, "blogNotFoundTitle"), QStringLiteral("المقال غير موجود"));
}

TEST_F(BlogTest, TheDrawingIsNeverMirroredAndIsMadeAgainOnlyForNewColours) {
  // Starts from a transparent image, so a pixel's alpha tells whether something was painted there.
  const auto draw = [](Qt::LayoutDirection direction) {
    QImage image(240, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    BlogHeroArt::paintHero(painter, QSizeF(240, 160), QColor(0x1565C0), QColor(0x5B5548));
    return image;
  };
  const QImage ltr = draw(Qt::LeftToRight);
  EXPECT_EQ(ltr, draw(Qt::RightToLeft));
  // The van's body (0.46w..0.74w, 0.62h..0.80h) is on the right half, its wheels below it.
  EXPECT_GT(qAlpha(ltr.pixel(int(0.60 * 240), int(0.70 * 160))), 200);
  // Above the start of the route the left half is empty.
  EXPECT_EQ(qAlpha(ltr.pixel(int(0.20 * 240), int(0.30 * 160))), 0);
  // Pixel (124, 134), just under the body's lower edge at 128, so it can only belong to a wheel.
  EXPECT_GT(qAlpha(ltr.pixel(int(0.52 * 240), int(0.84 * 160))), 200);

  const QColor accent(0x1565C0);
  const QColor muted(0x5B5548);
  EXPECT_FALSE(BlogHeroArt::shouldRepaint(accent, muted, accent, muted));
  EXPECT_TRUE(BlogHeroArt::shouldRepaint(accent, muted, QColor(0x2E7D32), muted));
  EXPECT_TRUE(BlogHeroArt::shouldRepaint(accent, muted, accent, QColor(Qt::black)));
  // Two grabs render the widget twice, yet the count stays at 1: with size and colours unchanged
  // the second reuses the first drawing.
  BlogHeroArt art;
  art.resize(240, 160);
  (void)art.grab();
  (void)art.grab();
  EXPECT_EQ(art.drawings(), 1);
}

}  // namespace
}  // namespace kivo
