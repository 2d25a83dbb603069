/*
 * Shows one article, or a not-found card when the slug matches none. The slug is fixed at
 * construction, and each build of the body looks it up again and picks the texts for the current
 * language. Both outcomes offer a button that leads back to the index through the same method.
 */
#include "features/blog/presentation/blog_post_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/max_width_layout.h"
#include "core/widgets/public_page_parts.h"
#include "core/widgets/widget_theme.h"
#include "features/blog/domain/blog_posts.h"
#include "features/blog/presentation/blog_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

BlogPostScreen::BlogPostScreen(QString slug, PublicFrameDeps deps, QWidget* parent)
    : PublicPage(std::move(deps), parent), m_slug(std::move(slug)) {
  setObjectName(QStringLiteral("blogPostScreen"));
  // Must come after m_slug is set, since buildBody() reads it, and in this constructor, where the
  // virtual call already reaches this class.
  rebuildBody();
}

// Serves both back buttons, and does nothing when no navigator is found for this screen.
void BlogPostScreen::goToIndex() {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(QStringLiteral("/blog"));
}

QWidget* BlogPostScreen::buildBody() {
  const bool arabic = prefersArabic(this);
  const auto t = [arabic](const char* english, const char* arabicText) { return QString::fromUtf8(arabic ? arabicText : english); };
  // This is a copy of the entry, so the labels below are filled from data that belongs to this
  // call.
  const std::optional<BlogPost> post = getBlogPostBySlug(m_slug);

  // This branch returns, so the code after it may read the post without testing it again.
  if (!post) {
    auto* column = new QWidget;
    auto* list = new QVBoxLayout(column);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    QLabel* title = publicLabel(t("Post not found", "المقال غير موجود"), QStringLiteral("blogNotFoundTitle"), KivoRole::bodyText, 22, 700);
    alignToReading(title, Qt::AlignHCenter);
    list->addWidget(title);
    list->addSpacing(8);
    QLabel* slug = publicLabel(m_slug, QStringLiteral("blogNotFoundSlug"), KivoRole::mutedText, 14, 400);
    alignToReading(slug, Qt::AlignHCenter);
    list->addWidget(slug);
    list->addSpacing(14);
    auto* back = new QPushButton(t("Back to blog", "رجوع للمدونة"));
    back->setObjectName(QStringLiteral("blogNotFoundBack"));
    back->setCursor(Qt::PointingHandCursor);
    setRole(back, KivoRole::filledButton);
    // Passing this as the context ends the connection when the screen is destroyed, so the lambda
    // cannot run on a dead screen.
    connect(back, &QPushButton::clicked, this, [this] { goToIndex(); });
    list->addWidget(back, 0, Qt::AlignHCenter);
    auto* card = new BlogCard(column, 18);
    card->setObjectName(QStringLiteral("blogNotFoundCard"));
    return centeredColumn(card, 980, QMargins(16, 16, 16, 16));
  }

  // The arrow points back along the reading direction: forward in right to left.
  auto* back = new QPushButton(t("Back to blog", "العودة للمدونة"));
  back->setObjectName(QStringLiteral("blogPostBack"));
  back->setCursor(Qt::PointingHandCursor);
  back->setProperty("arrow", arabic ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"));
  // The icon name is read back from the property, so the recorded direction and the drawn arrow
  // cannot differ.
  back->setIcon(iconFor(back->property("arrow").toString(), 18, KivoColor::mutedText()));
  back->setIconSize(QSize(18, 18));
  setLook(back, KivoLook{.role = KivoRole::textButton, .ink = KivoColor::mutedText(),
                         .shape = {.radius = 8, .padding = QMargins(0, 6, 6, 6), .weight = 800, .pixelSize = 14}});
  connect(back, &QPushButton::clicked, this, [this] { goToIndex(); });
  QWidget* backRow = publicStartRow(back);

  auto* column = new QWidget;
  auto* list = new QVBoxLayout(column);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  list->addWidget(backRow);
  list->addSpacing(8);
  list->addWidget(publicLabel(post->date, QStringLiteral("blogPostDate"), KivoRole::mutedText, 11, 800));
  list->addSpacing(8);
  list->addWidget(publicLabel(arabic ? post->titleAr : post->titleEn, QStringLiteral("blogPostTitle"), KivoRole::bodyText, 28, 900));
  list->addSpacing(10);
  list->addWidget(publicLabel(arabic ? post->excerptAr : post->excerptEn, QStringLiteral("blogPostExcerpt"), KivoRole::mutedText, 16, 400));
  list->addSpacing(14);
  // The viewer has no scroll bars and gives its height for the width it gets, so a long article
  // makes this card and the page taller. Date, title and excerpt stay outside the card.
  auto* body = new BlogCard(new BlogBodyView(arabic ? post->htmlAr : post->htmlEn), 18);
  body->setObjectName(QStringLiteral("blogPostBodyCard"));
  list->addWidget(body);
  // An article gets a narrower column than the index, 860 against 1100, which keeps its lines
  // shorter.
  return centeredColumn(column, 860, QMargins(16, 18, 16, 18));
}

}  // namespace kivo
