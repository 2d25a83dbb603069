/*
 * Fills a glass card with a header and one panel per support contact, each with a WhatsApp and a
 * call button. The constructor installs an empty column and build() fills it; a change of locale
 * or palette empties the column and builds everything anew, as language and some colours are fixed
 * when the widgets are made. A click turns the contact's digits into an address and passes it to
 * launch(), which uses the function given to the constructor or, without one, the platform's
 * launcher.
 */
#include "core/widgets/developer_contacts_card.h"

#include "core/theme/kivo_role.h"

#include "core/platform/url_launcher.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The first user-perceived character, so a letter with its marks stays whole.
QString firstGrapheme(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {};
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
  // For "e", a combining accent and "a" the boundary is 2, so both units of the first letter are
  // kept. The finder answers -1 when it has no boundary, and then one unit is taken.
  const qsizetype next = finder.toNextBoundary();
  return trimmed.left(next > 0 ? next : 1);
}

// Returns a label without a parent; the layout it is put into hands it to a widget. The scale
// applies to the default label font: 10 pt at 1.15 gives 11.5 pt. Wrapping is on, and callers that
// need one line turn it off.
QLabel* contactLabel(const QString& text, const QString& name, double pointScale, QFont::Weight weight) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setWeight(weight);
  font.setPointSizeF(font.pointSizeF() * pointScale);
  label->setFont(font);
  return label;
}

}  // namespace

// Built at the first call and kept for the whole run, so references to it stay valid. The panels
// appear in this order.
const std::vector<DeveloperContact>& developerContacts() {
  static const std::vector<DeveloperContact> contacts = {
      {QStringLiteral("أحمد سمير"), QStringLiteral("Ahmed Samir"), QStringLiteral("دعم مباشر"), QStringLiteral("Direct support"),
       QStringLiteral("201001234501")},
      {QStringLiteral("محمود عادل"), QStringLiteral("Mahmoud Adel"), QStringLiteral("مشرف عام"), QStringLiteral("General supervisor"),
       QStringLiteral("201101234502")},
      {QStringLiteral("يوسف كمال"), QStringLiteral("Youssef Kamal"), QStringLiteral("دعم التطبيق"), QStringLiteral("App support"),
       QStringLiteral("201201234503")},
      {QStringLiteral("عمر حسن"), QStringLiteral("Omar Hassan"), QStringLiteral("دعم التطبيق"), QStringLiteral("App support"),
       QStringLiteral("201501234504")},
  };
  return contacts;
}

// WhatsApp's link format takes the country code and number as bare digits, so the stored numbers
// carry no plus sign, spaces or dashes.
QString developerWhatsAppUrl(const QString& digits) { return QStringLiteral("https://wa.me/") + digits; }

QString developerCallUrl(const QString& digits) { return QStringLiteral("tel:") + digits; }

DeveloperContactsCard::DeveloperContactsCard(std::function<void(const QString&)> launch, QWidget* parent)
    : GlassCard(Options{QMargins(18, 18, 18, 18), 24, true, std::nullopt, std::nullopt}, parent), m_launch(std::move(launch)) {
  setObjectName(QStringLiteral("developerContactsCard"));
  auto* column = new QVBoxLayout(content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Has to come after the column is installed, because build() looks it up through content() and
  // returns without doing anything when there is none.
  build();
}

void DeveloperContactsCard::changeEvent(QEvent* event) {
  GlassCard::changeEvent(event);
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange) build();
}

void DeveloperContactsCard::launch(const QString& address) {
  // A given function replaces the platform's launcher entirely, so nothing is opened outside the
  // application unless that function does it.
  if (m_launch) {
    m_launch(address);
    return;
  }
  runDetached(launchUrl(address, UrlLaunchMode::externalApplication));  // the answer is not shown
}

// Throws away the column's contents and makes them again in the current language and theme. No
// state is kept in the widgets, so nothing has to be carried over from the old ones.
void DeveloperContactsCard::build() {
  auto* column = qobject_cast<QVBoxLayout*>(content()->layout());
  if (!column) return;
  // takeAt hands the item over to the caller, so it is deleted here; a spacing item has no widget
  // and needs nothing more. Widgets go through deleteLater, which lets an event still being
  // delivered to one of them finish. Until the event loop gets to it, a search by object name can
  // find old and new widgets side by side.
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  const bool arabic = prefersArabic(this);
  const KivoTheme theme = themeFor(this);

  auto* header = new QFrame;
  header->setObjectName(QStringLiteral("developerContactsHeader"));
  setLook(header, KivoLook{.role = KivoRole::softBox, .tint = KivoColor::surface().at(0.72),
                           .side = KivoColor::border().at(0.82), .shape = {.radius = 22}});
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(14, 14, 14, 14);
  headerRow->setSpacing(12);
  auto* tile = new QLabel;
  tile->setObjectName(QStringLiteral("developerContactsTile"));
  tile->setFixedSize(48, 48);
  tile->setAlignment(Qt::AlignCenter);
  setLook(tile, KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::primary().at(0.16),
                         .side = KivoColor::border().at(0.86), .shape = {.radius = 16}});
  // A pixmap is a finished picture in the colour of this moment and does not follow a theme
  // switch, one reason why a palette change rebuilds the card.
  tile->setPixmap(iconFor(QStringLiteral("support_agent"), 24, theme.primaryText()).pixmap(24, 24));
  headerRow->addWidget(tile, 0, Qt::AlignTop);
  // This layout has no widget yet, so its labels stay without a parent until addLayout attaches it
  // to the header's row. The same holds for the nested layouts of the panels below.
  auto* headerTexts = new QVBoxLayout;
  headerTexts->setSpacing(4);
  headerTexts->addWidget(contactLabel(arabic ? QStringLiteral("التواصل مع المبرمجين") : QStringLiteral("Contact the developers"),
                                      QStringLiteral("developerContactsTitle"), 1.15, QFont::Black));
  QLabel* subtitle = contactLabel(arabic ? QStringLiteral("دعم فني وتعديلات التطبيق") : QStringLiteral("Technical support and app updates"),
                                  QStringLiteral("developerContactsSubtitle"), 0.9, QFont::Bold);
  setRole(subtitle, KivoRole::mutedText);
  headerTexts->addWidget(subtitle);
  headerRow->addLayout(headerTexts, 1);
  column->addWidget(header);
  // The column's own spacing is 0, so each gap is added by hand: 16 under the header, 12 between
  // panels.
  column->addSpacing(16);

  const std::vector<DeveloperContact>& contacts = developerContacts();
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    const DeveloperContact& contact = contacts[i];
    const QString name = arabic ? contact.nameArabic : contact.nameEnglish;
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("developerContactPanel"));
    setLook(panel, KivoLook{.role = KivoRole::softBox, .tint = KivoColor::surface().at(0.95),
                            .side = KivoColor::border().at(0.92), .shape = {.radius = 22}});
    auto* shadow = new QGraphicsDropShadowEffect(panel);
    // An alpha of 8 out of 255 is about 3% black, a barely visible shadow.
    shadow->setColor(QColor(0, 0, 0, 8));
    shadow->setOffset(0, 6);
    shadow->setBlurRadius(14);
    panel->setGraphicsEffect(shadow);
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(16, 16, 16, 16);
    panelColumn->setSpacing(14);
    auto* who = new QHBoxLayout;
    who->setSpacing(12);
    QLabel* avatar = contactLabel(firstGrapheme(name), QStringLiteral("developerContactInitial"), 1.15, QFont::Black);
    // One character in a fixed square has nothing to wrap. The radius of 23 is half of the 46
    // side, which makes the box a circle.
    avatar->setWordWrap(false);
    avatar->setFixedSize(46, 46);
    avatar->setAlignment(Qt::AlignCenter);
    setLook(avatar, KivoLook{.role = KivoRole::softBox, .tint = KivoColor::softSurface().at(0.85),
                             .side = KivoColor::border().at(0.78), .shape = {.radius = 23}});
    who->addWidget(avatar, 0, Qt::AlignTop);
    auto* whoTexts = new QVBoxLayout;
    whoTexts->setSpacing(5);
    whoTexts->addWidget(contactLabel(name, QStringLiteral("developerContactName"), 1.1, QFont::Black));
    QLabel* role = contactLabel(arabic ? contact.roleArabic : contact.roleEnglish, QStringLiteral("developerContactRole"), 0.85,
                                QFont::ExtraBold);
    // On one line and aligned to the start, the pill stays as wide as its text; without the
    // alignment it would stretch across the column.
    role->setWordWrap(false);
    setRole(role, KivoRole::pill, std::nullopt, KivoShape{.radius = 11, .padding = QMargins(10, 4, 10, 4)});
    whoTexts->addWidget(role, 0, Qt::AlignLeading);
    who->addLayout(whoTexts, 1);
    panelColumn->addLayout(who);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto* whatsapp = new QPushButton(iconFor(QStringLiteral("chat_bubble_outline"), 18, KivoColor::byBrightness(KivoColor::primaryText(), KivoColor::onSurface())),
                                     arabic ? QStringLiteral("واتساب") : QStringLiteral("WhatsApp"));
    whatsapp->setObjectName(QStringLiteral("developerContactWhatsApp"));
    setRole(whatsapp, KivoRole::outlinedButton);
    auto* call = new QPushButton(iconFor(QStringLiteral("phone"), 18, KivoColor::onPrimaryFill()), arabic ? QStringLiteral("اتصال") : QStringLiteral("Call"));
    call->setObjectName(QStringLiteral("developerContactCall"));
    for (QPushButton* button : {whatsapp, call}) {
      button->setCursor(Qt::PointingHandCursor);
      button->setMinimumHeight(44);
      // Equal stretch shares the row's width between both buttons, whatever the length of their
      // words.
      buttons->addWidget(button, 1);
    }
    // Each click handler keeps its own copy of the digits, so it does not depend on the loop's
    // reference. With the card as context the connections also end when the card goes.
    const QString digits = contact.phoneDigits;
    connect(whatsapp, &QPushButton::clicked, this, [this, digits] { launch(developerWhatsAppUrl(digits)); });
    connect(call, &QPushButton::clicked, this, [this, digits] { launch(developerCallUrl(digits)); });
    panelColumn->addLayout(buttons);
    column->addWidget(panel);
    // No gap after the last panel: four contacts get three gaps, as at i = 3 the test 4 < 4 fails.
    if (i + 1 < contacts.size()) column->addSpacing(12);
  }
}

}  // namespace kivo
