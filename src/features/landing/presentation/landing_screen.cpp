/*
 * Builds the landing content as one widget tree and replaces the whole tree when the language
 * changes, so no label is ever updated in place. The constructor installs an outer layout once and
 * calls rebuild(), which fills it with a hero card and a delivery card put together from the small
 * helpers below. Later locale events go through changeEvent(), which queues one more rebuild() on
 * the event loop. m_rebuildQueued ties the two together: changeEvent() sets it and rebuild()
 * clears it.
 */
#include "features/landing/presentation/landing_screen.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/ui/layout_builder.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <vector>

namespace kivo {

namespace {

// Both languages travel together, so the table in rebuild() needs no language test; featureCard()
// picks the pair to show.
struct FeatureText {
  QString icon;  // the icon font's name of the glyph
  QString titleEn, titleAr, descriptionEn, descriptionAr;
};

// A rounded box with a fill and a 1-wide border, drawn behind its layout.
class FramedBox : public QWidget {
public:
  FramedBox(KivoColor fill, KivoColor border, double radius, QWidget* parent = nullptr)
      : QWidget(parent), m_fill(std::move(fill)), m_border(std::move(border)), m_radius(radius) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1-wide pen is centred on its path, so the box is pulled in by half a pixel to keep the
    // whole border inside the widget. The 36 x 36 tile is drawn as a box 35 wide, from 0.5 to
    // 35.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height is the largest useful radius, which lets a caller ask for round ends with an
    // oversized value: 999 makes the badge a pill at whatever height its text needs. The 8 x 8 dot
    // asks for 4 and gets 3.5, half of its 7-high box, which is a full circle.
    const double radius = std::min(m_radius, box.height() / 2);
    const KivoTheme theme = themeFor(this);
    painter.setPen(QPen(m_border.resolve(theme), 1));
    painter.setBrush(m_fill.resolve(theme));
    painter.drawRoundedRect(box, radius, radius);
  }

private:
  // Kept unresolved: paintEvent() resolves both colours against the widget's theme at each paint,
  // so a changed theme needs a repaint and not a new box.
  KivoColor m_fill;
  KivoColor m_border;
  double m_radius;
};

// Does nothing when no navigator is found for the widget, so a press on a page shown outside one
// has no effect.
void go(QWidget* from, const QString& location) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(from)) navigator->go(location);
}

// The pill comes back without a parent; the caller has to place it in a layout, which then takes
// it over. featureCard() and card() work the same way.
QWidget* badge(const QString& label) {
  auto* pill = new FramedBox(KivoColor::surface().at(0.55), KivoColor::divider(), 999);
  pill->setObjectName(QStringLiteral("landingBadge"));
  auto* dot = new FramedBox(KivoColor::fixed(0x22C55E), KivoColor::fixed(0x22C55E), 4);
  dot->setFixedSize(8, 8);
  using namespace ui;
  Row{
      margins(12, 6, 12, 6),
      Widget(dot).align(Qt::AlignVCenter),
      Space(8),
      Text(label).name(QStringLiteral("landingBadgeLabel")).font(11, 900),
  }.attachTo(pill);
  return pill;
}

// `context` serves only to read the language, since the new card has no parent to inherit it from
// yet. The index makes the card's object name unique ("landingFeature0" and so on), while the
// icon, title and description names repeat in each card and have to be looked up through it.
QWidget* featureCard(QWidget* context, int index, const FeatureText& text) {
  const bool arabic = prefersArabic(context);
  auto* card = new FramedBox(KivoColor::surface().at(0.45), KivoColor::divider(), 16);
  card->setObjectName(QStringLiteral("landingFeature%1").arg(index));
  auto* tile = new FramedBox(KivoColor::surface().at(0.7), KivoColor::divider(), 14);
  tile->setFixedSize(36, 36);
  using namespace ui;
  Column{Icon(text.icon, 18).name(QStringLiteral("landingFeatureIcon")).align(Qt::AlignCenter)}.attachTo(tile);
  Column{
      margins(14),
      Widget(tile).align(Qt::AlignLeading),
      Space(10),
      Text(arabic ? text.titleAr : text.titleEn).name(QStringLiteral("landingFeatureTitle")).font(14, 900).wordWrap(),
      Space(6),
      Text(arabic ? text.descriptionAr : text.descriptionEn)
          .name(QStringLiteral("landingFeatureDescription"))
          .font(14)
          .color(KivoColor::mutedText())
          .wordWrap(),
  }.attachTo(card);
  return card;
}

GlassCard* card() {
  GlassCard::Options options;
  options.padding = QMargins(16, 16, 16, 16);
  options.borderRadius = 24;
  options.bordered = true;
  return new GlassCard(options);
}

}  // namespace

// The outer layout has to exist before rebuild(), which adds the content through layout().
LandingScreen::LandingScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("landingScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

void LandingScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Several locale events before the queued call runs lead to one rebuild, which reads the
  // language that is current by then.
  if (event->type() != QEvent::LocaleChange || m_rebuildQueued) return;
  m_rebuildQueued = true;
  // Queued so that the children are not replaced while the event is still being delivered. With
  // `this` as the context object, Qt drops the call if the screen is destroyed first.
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void LandingScreen::rebuild() {
  // Cleared before building, so a locale change that arrives from here on can queue a new run.
  m_rebuildQueued = false;
  // deleteLater() waits for the event loop, so the old content is hidden at once; otherwise both
  // versions would share the layout for a moment.
  if (m_content) {
    m_content->hide();
    m_content->deleteLater();
  }
  m_content = new QWidget(this);
  layout()->addWidget(m_content);

  const auto t = [this](const QString& en, const QString& ar) { return pickText(this, en, ar); };
  // The cards below take these entries by index, 0 to 3, so the order here is the order on the
  // page, and removing an entry means removing its card as well.
  const std::vector<FeatureText> features = {
      {QStringLiteral("inventory_2"), "Catalog & products", "الكتالوج والمنتجات",
       "Manage products, categories, and pricing with a clean workflow.",
       "إدارة المنتجات والتصنيفات والأسعار بخطوات واضحة."},
      {QStringLiteral("receipt_long"), "Orders end-to-end", "إدارة الطلبات بالكامل", "Track order status clearly from confirmation to delivery.",
       "تابع حالة الطلب من التأكيد لحد التسليم بشكل منظم."},
      {QStringLiteral("local_shipping"), "Delivery operations", "عمليات التوصيل", "Set zones, assign drivers, and keep timelines predictable.",
       "حدّد مناطق التوصيل ووزّع السائقين وخلي المواعيد واقعية."},
      {QStringLiteral("support_agent"), "Customer support", "دعم العملاء", "Handle tickets consistently and improve response speed.",
       "نظام تذاكر يساعدك ترد أسرع وبشكل ثابت."},
  };

  using namespace ui;
  GlassCard* hero = card();
  hero->setObjectName(QStringLiteral("landingHeroCard"));
  Column{
      Text(t("Run your store operations with confidence", "شغّل عمليات متجرك بثقة"))
          .name(QStringLiteral("landingHeadline"))
          .font(24, 900)
          .wordWrap(),
      Space(10),
      Text(t("Brevant Kivo brings products, orders, delivery, and support together so your team can move faster "
             "and serve customers better.",
             "Brevant Kivo يجمع المنتجات والطلبات والتوصيل والدعم في مكان واحد حتى يعمل فريقك بسرعة أكبر ويخدم "
             "العملاء بشكل أفضل."))
          .name(QStringLiteral("landingIntro"))
          .font(14)
          .color(KivoColor::mutedText())
          .wordWrap(),
      Space(16),
      Button(t("Sign in", "تسجيل الدخول"))
          .name(QStringLiteral("landingSignInButton"))
          .onClick(this, [this] { go(this, QStringLiteral("/customer/home")); }),
      Space(10),
      Button(t("Read the blog", "اقرأ المدونة"))
          .name(QStringLiteral("landingBlogButton"))
          .role(KivoRole::outlinedButton)
          .onClick(this, [this] { go(this, QStringLiteral("/blog")); }),
  }.attachTo(hero->content());

  GlassCard* delivery = card();
  delivery->setObjectName(QStringLiteral("landingDeliveryCard"));
  Column{
      Widget(badge(t("Fast delivery", "توصيل سريع"))).align(Qt::AlignLeading),
      Space(10),
      Text(t("Delivery that customers can rely on", "توصيل يعتمد عليه العميل"))
          .name(QStringLiteral("landingHighlightTitle"))
          .font(22, 900)
          .wordWrap(),
      Space(6),
      Text(t("Smarter routing, clearer statuses, and fewer “where is my order?” messages.",
             "مسارات أذكى، حالات أوضح، ورسائل أقل من نوع “الطلب وصل لفين؟”."))
          .name(QStringLiteral("landingHighlightNote"))
          .font(14)
          .color(KivoColor::mutedText())
          .wordWrap(),
      Space(14),
      Widget(featureCard(this, 0, features[0])),
      Space(10),
      Widget(featureCard(this, 1, features[1])),
      Space(10),
      Widget(featureCard(this, 2, features[2])),
      Space(10),
      Widget(featureCard(this, 3, features[3])),
  }.attachTo(delivery->content());

  Column{Widget(hero), Space(16), Widget(delivery)}.attachTo(m_content);
}

}  // namespace kivo
