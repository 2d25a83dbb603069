/*
 * Builds the support contact page out of cards and sends its form, as a ticket to the service when
 * the user is signed in and as a prepared e-mail otherwise. rebuildBody() carries the typed text
 * over to fresh inputs, while field errors, status and the sending flag live in members that
 * buildBody() shows again. The call, chat and mail buttons start coroutines that end in
 * launchExternal(), which puts up a notice when nothing opened. submit() validates, composes the
 * text, waits for the mail program or the service, then updates the form. Code after a wait
 * reaches the screen through a QPointer, since the page may be gone by then.
 */
#include "features/contact/presentation/contact_screen.h"

#include "core/navigation/navigation_throttle.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/network/query_params.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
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
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Marks good news: the reply-time badges of the channels and a form status that is not an error.
constexpr QRgb kContactGreen = 0x2E7D32;

// Both texts are UTF-8 literals. The choice is made once, at the call, so a label made from it
// changes language only when it is built again.
QString contactPick(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

// Returns an empty card without a parent; the layout it is added to takes it over. `name` becomes
// the object name and must be Latin-1.
SoftCard* contactCard(const char* name, int padding = 18, int radius = 26) {
  auto* card = new SoftCard(QMargins(padding, padding, padding, padding), radius);
  card->setObjectName(QString::fromLatin1(name));
  return card;
}

// Puts `widgets` into the card's content, one under the other, `spacing` apart, at the top.
void fillContactCard(SoftCard* card, int spacing, std::initializer_list<QWidget*> widgets) {
  // Gives the content its only layout, so call this once per card. Callers that insert more later
  // cast the layout back to QVBoxLayout and count positions from the first widget added here.
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  for (QWidget* widget : widgets) {
    // A null entry is skipped and takes no position in the column.
    if (widget) column->addWidget(widget);
  }
  // The stretch takes up spare height, so a card stretched to match its neighbour keeps its
  // content at the top instead of spreading it out.
  column->addStretch(1);
}

// Two cards side by side from 720 (the given shares, stretched to one height), else stacked.
QWidget* contactPair(const char* name, int startShare, int endShare, QWidget* start, QWidget* end) {
  // `area` takes over both cards through its layout. The shares are proportions, not pixels: 7 and
  // 5 give the first card seven twelfths of the room for the columns.
  auto* area = new QWidget;
  area->setObjectName(QString::fromLatin1(name));
  auto* layout = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(ContactScreen::kTwoCardsFrom, {startShare, endShare}),
                                             14, 14, 14, area);
  layout->setEqualHeights(true);
  layout->addWidget(start);
  layout->addWidget(end);
  return area;
}

// A text link (bold, underlined, in the primary colour), read left to right.
QPushButton* contactLink(const QString& text, const char* name, const char* icon = nullptr) {
  // The text is an address or a number. Forced left to right, a leading "+" stays in front of the
  // digits on an Arabic page too.
  auto* link = new QPushButton(leftToRight(text));
  link->setObjectName(QString::fromLatin1(name));
  link->setCursor(Qt::PointingHandCursor);
  if (icon) {
    link->setIcon(iconFor(QString::fromLatin1(icon), 18, KivoColor::primaryText()));
    link->setIconSize(QSize(18, 18));
  }
  QFont font = link->font();
  font.setUnderline(true);
  link->setFont(font);
  setRole(link, KivoRole::textButton, std::nullopt, KivoShape{.radius = 6, .padding = QMargins(0, 2, 0, 2), .weight = 700, .pixelSize = 14});
  return link;
}

QWidget* contactIconTile(const char* icon) {
  auto* tile = new QFrame;
  tile->setFixedSize(36, 36);
  setRole(tile, KivoRole::tintedBox, KivoColor::primary().at(0.1), KivoShape{.radius = 10});
  auto* layout = new QVBoxLayout(tile);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 20, KivoColor::primaryText()), 0, Qt::AlignCenter);
  return tile;
}

// Eyebrow, heading and paragraph: how every card of the page opens.
QWidget* contactIntro(const QString& eyebrow, const QString& heading, const QString& paragraph, const char* prefix) {
  // The prefix keeps the parts of each card apart by object name: "contactHub" gives
  // "contactHubEyebrow", "contactHubHeading" and "contactHubParagraph". An empty paragraph creates
  // no label; a null entry stands in its place.
  const QString name = QString::fromLatin1(prefix);
  return publicStack(10, {publicEyebrow(eyebrow, name + QStringLiteral("Eyebrow"), 2),
                          publicLabel(heading, name + QStringLiteral("Heading"), KivoRole::bodyText, 24, 900),
                          paragraph.isEmpty() ? nullptr : publicLabel(paragraph, name + QStringLiteral("Paragraph"), KivoRole::bodyText, 14, 400)});
}

}  // namespace

// The three forms below spell one number and have to change together: this one for "tel:"
// addresses and link texts, the spaced one for the English call button, the bare digits for the
// WhatsApp address, which takes no "+".
QString ContactSupportLine::plainNumber() { return QStringLiteral("+201001112233"); }
QString ContactSupportLine::spacedNumber() { return QStringLiteral("+20 100 111 2233"); }
QString ContactSupportLine::digits() { return QStringLiteral("201001112233"); }
QString ContactSupportLine::email() { return QStringLiteral("support@brevant-kivo.example"); }

// The base is initialised before m_deps, so it reads deps.frame while `deps` is still whole; the
// move empties it only afterwards. The body is built here because virtual calls made in the base's
// constructor would not reach this class.
ContactScreen::ContactScreen(ContactScreenDeps deps, QWidget* parent) : PublicPage(deps.frame, parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("contactScreen"));
  rebuildBody();
}

ContactScreen::~ContactScreen() = default;

// Keeps what the user typed when the widgets are replaced: reads the five texts from the old
// inputs, lets the base build the body again, then writes them into the new inputs. At the first
// call there are no inputs yet and the texts are empty.
void ContactScreen::rebuildBody() {
  std::array<QString, 5> texts;
  // Has to run before the base's rebuild, because afterwards the members point at the new, empty
  // inputs. Field values serve as indexes here, so they must stay within 0 to 4 with `message`
  // last.
  for (int field = fullName; field <= message; ++field) texts[field] = fieldText(Field(field));
  PublicPage::rebuildBody();
  // Stops before `message`, which has no entry of its own among the line edits and is restored
  // separately through m_message.
  for (int field = fullName; field < message; ++field) m_lines[field]->setText(texts[field]);
  m_message->setPlainText(texts[message]);
}

// Returns the text as typed; callers trim it where blanks must not count. Before the first build
// the input pointers are null and the result is empty.
QString ContactScreen::fieldText(Field field) const {
  if (field == message) return m_message ? m_message->toPlainText() : QString();
  return m_lines[field] ? m_lines[field]->text() : QString();
}

// Makes a complete new set of widgets and points m_lines, m_message, m_errorLabels, m_statusLabel
// and the send button's members at it. The language is read once at the start, so a language
// switch shows only after another build. What must outlast a build has to be kept in members or
// carried over by rebuildBody().
QWidget* ContactScreen::buildBody() {
  const bool arabic = prefersArabic(this);
  const auto t = [arabic](const char* english, const char* arabicText) { return contactPick(arabic, english, arabicText); };
  QPointer<ContactScreen> self(this);
  // Turns an action that returns a task into a click handler. Each click calls the action afresh
  // and hands its task to runDetached(), since a slot cannot wait for it. The action gets the
  // screen as a parameter, so its lambda needs no capture.
  const auto run = [self](auto action) {
    return [self, action] {
      if (self) runDetached(action(self.data()));
    };
  };

  // The intro card with its figures.
  auto* figures = new QWidget;
  figures->setObjectName(QStringLiteral("contactFigures"));
  auto* figureLayout = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(340, {1, 1, 1}), 10, 10, 10, figures);
  // The two languages show different facts, not translations: the first tile reads "< 1 hour" for
  // the hotline in English but "one city" with its coverage in Arabic. Edit value and label as a
  // pair within one language.
  const struct {
    const char* valueEn;
    const char* labelEn;
    const char* valueAr;
    const char* labelAr;
  } stats[] = {{"< 1 hour", "Hotline response", "مدينة واحدة", "تغطية كاملة لمدينة السادات"},
               {"24 hours", "Seller onboarding", "كل المنتجات", "كتالوج موحد لفئات متعددة"},
               {"24/7", "Courier support", "3 أطراف", "عملاء وباعة وتوصيل"}};
  for (const auto& stat : stats) {
    SoftCard* tile = contactCard("contactStat", 12, 18);
    auto* value = new ClampedTextLabel(t(stat.valueEn, stat.valueAr), 1);
    value->setObjectName(QStringLiteral("contactStatValue"));
    setRole(value, KivoRole::primaryText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 16});
    auto* label = new ClampedTextLabel(t(stat.labelEn, stat.labelAr), 2);
    label->setObjectName(QStringLiteral("contactStatLabel"));
    setRole(label, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 11});
    fillContactCard(tile, 4, {value, label});
    figureLayout->addWidget(tile);
  }
  SoftCard* intro = contactCard("contactIntroCard");
  fillContactCard(intro, 10,
                  {contactIntro(t("Contact", "تواصل مع Brevant Kivo"), t("Talk to a real person", "تحدث مع الفريق"),
                                t("Have a question about Brevant Kivo? We are happy to help customers, sellers, and delivery workers.",
                                  "شاركنا احتياجك وسنوصلك بالشريك المناسب للتسوق أو البيع أو التوصيل."),
                                "contactIntro"),
                   publicLabel(t("Choose your preferred channel below or send a message and we will respond quickly.",
                                 "نركز حالياً على أحياء مدينة السادات."),
                               QStringLiteral("contactIntroSecond"), KivoRole::bodyText, 14, 400),
                   figures});

  // The urgent card.
  auto* call = new QPushButton;
  call->setObjectName(QStringLiteral("contactCall"));
  setRole(call, KivoRole::filledButton, std::nullopt, KivoShape{.radius = 14});
  // In the Arabic text only the number is wrapped left to right, so the words around it keep their
  // own direction. The English one uses the spaced form for easier reading.
  setButtonContent(call, QStringLiteral("call"), KivoColor::onPrimaryFill(),
                   arabic ? QStringLiteral("اتصل على ") + leftToRight(ContactSupportLine::plainNumber())
                          : QStringLiteral("Call ") + ContactSupportLine::spacedNumber(),
                   KivoColor::onPrimaryFill(), 13);
  auto* chat = new QPushButton;
  chat->setObjectName(QStringLiteral("contactWhatsApp"));
  setRole(chat, KivoRole::outlinedButton, std::nullopt, KivoShape{.radius = 14});
  const KivoColor outlinedInk = KivoColor::byBrightness(KivoColor::primaryText(), KivoColor::onSurface());
  setButtonContent(chat, QStringLiteral("chat_bubble_outline"), outlinedInk, leftToRight(ContactSupportLine::plainNumber()),
                   outlinedInk, 13);
  for (QPushButton* button : {call, chat}) {
    button->setMinimumHeight(44);
    button->setCursor(Qt::PointingHandCursor);
  }
  connect(call, &QPushButton::clicked, this, run([](ContactScreen* s) { return s->callUrgent(); }));
  connect(chat, &QPushButton::clicked, this, run([](ContactScreen* s) { return s->whatsAppUrgent(); }));
  auto* urgentButtons = new QWidget;
  urgentButtons->setObjectName(QStringLiteral("contactUrgentButtons"));
  auto* urgentLayout = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(340, {1, 1}), 10, 12, 12, urgentButtons);
  urgentLayout->addWidget(call);
  urgentLayout->addWidget(chat);
  QPushButton* pressMail = contactLink(ContactSupportLine::email(), "contactPressEmail");
  connect(pressMail, &QPushButton::clicked, this, run([](ContactScreen* s) { return s->mailUrgent(); }));
  auto* hubLink = new QPushButton(t("See how Brevant Kivo supports Sadat City", "اعرف كيف تدعم Brevant Kivo مدينة السادات"));
  hubLink->setObjectName(QStringLiteral("contactHubLink"));
  hubLink->setCursor(Qt::PointingHandCursor);
  setRole(hubLink, KivoRole::textButton, std::nullopt, KivoShape{.padding = QMargins(0, 4, 0, 4)});
  // The navigator is tested first, so the throttle is not asked when there is nothing to push
  // onto. Capturing `this` is enough here: the connection has the screen as its context and ends
  // with it.
  connect(hubLink, &QPushButton::clicked, this, [this] {
    const QString location = QStringLiteral("/about-us");
    ScreenNavigator* navigator = ScreenNavigator::of(this);
    if (navigator && NavigationThrottle::allow(location)) navigator->push(location);
  });
  QWidget* pressRow = publicStartRow(pressMail);
  QWidget* hubRow = publicStartRow(hubLink);
  SoftCard* urgent = contactCard("contactUrgentCard");
  fillContactCard(urgent, 12,
                  {publicLabel(t("Need immediate support?", "تحتاج دعماً فورياً؟"), QStringLiteral("contactUrgentTitle"), KivoRole::bodyText, 16, 900),
                   urgentButtons,
                   publicLabel(t("Local hotline, Sun-Thu 9am-10pm", "الأحد–الخميس 9ص–10م"), QStringLiteral("contactHotlineHours"),
                               KivoRole::bodyText, 12, 400),
                   publicDivider(),
                   publicLabel(t("Press & speaking", "الصحافة والحديث العام"), QStringLiteral("contactPressTitle"), KivoRole::bodyText, 15, 900),
                   pressRow, publicDivider(),
                   publicLabel(t("Visit our hub", "زر مركزنا"), QStringLiteral("contactHubTitle"), KivoRole::bodyText, 15, 900), hubRow});
  auto* introFrame = new MarketingFrame(contactPair("contactIntroArea", 7, 5, intro, urgent));

  // The channels.
  SoftCard* channels = contactCard("contactChannelsCard");
  // `phone` decides both the contact shown and what a click does, so the two cannot drift apart:
  // true shows the number and opens a WhatsApp chat, false shows the e-mail address and opens a
  // mail.
  const struct {
    const char* titleEn;
    const char* titleAr;
    const char* descriptionEn;
    const char* descriptionAr;
    const char* timeEn;
    const char* timeAr;
    bool phone;
  } channelRows[] = {
      {"Customer care", "رعاية العملاء", "Help with orders, account setup, or catalog browsing from home.", "مساعدة في الطلبات أو الفلاتر أو التصفح.",
       "Replies within 1 business hour", "رد خلال أقل من ساعة عمل", true},
      {"Seller onboarding", "تهيئة البائعين", "Guidance on store registration, product uploads, and payout setup.",
       "إدراج الكتالوج وتنظيم المخزون وإبراز المتجر.", "Replies within 24 hours", "رد خلال نفس يوم العمل", false},
      {"Delivery partnership", "شركاء التوصيل", "Talk to us about courier onboarding, delivery zones, and fair commission.",
       "استفسارات العمولات والمسارات والدفع.", "Replies within 24 hours", "رد خلال أقل من 30 دقيقة", false},
  };
  auto* channelList = new QVBoxLayout;
  channelList->setSpacing(12);
  for (const auto& row : channelRows) {
    const QString contact = row.phone ? ContactSupportLine::plainNumber() : ContactSupportLine::email();
    SoftCard* card = contactCard("contactChannel", 16, 20);
    auto* head = new QWidget;
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(10);
    // The icon follows from the contact text, not from the `phone` flag: "+201001112233" starts
    // with "+" and gets the chat bubble, while the support address matches neither prefix and gets
    // the envelope. A number in local form, starting with "01", would count as a phone too.
    const bool chatIcon = contact.startsWith(QLatin1Char('+')) || contact.startsWith(QLatin1String("01"));
    headRow->addWidget(contactIconTile(chatIcon ? "chat_bubble_outline" : "mail"));
    headRow->addWidget(publicLabel(t(row.titleEn, row.titleAr), QStringLiteral("contactChannelTitle"), KivoRole::bodyText, 16, 900), 1);
    QLabel* badge = publicLabel(t(row.timeEn, row.timeAr), QStringLiteral("contactChannelTime"), KivoRole::pill, 11, 800);
    // The foot's layout below measures this badge by its size hint. With wrapping on, the hint
    // could be narrower than the text on one line, and the choice between one and two columns
    // would go wrong.
    badge->setWordWrap(false);
    setRole(badge, KivoRole::pill, KivoColor::fixed(kContactGreen), KivoShape{.radius = 8, .padding = QMargins(8, 3, 8, 3), .weight = 800, .pixelSize = 11});
    QPushButton* link = contactLink(contact, "contactChannelContact");
    if (row.phone) connect(link, &QPushButton::clicked, this, run([](ContactScreen* s) { return s->whatsAppUrgent(); }));
    else connect(link, &QPushButton::clicked, this, run([](ContactScreen* s) { return s->mailUrgent(); }));
    // Badge and contact at the two ends of one line while both fit, else one under the other.
    auto* foot = new QWidget;
    auto* footLayout = new ResponsiveColumnsLayout(
        [badge, link](int width) {
          const int badgeWidth = badge->sizeHint().width();
          const int linkWidth = link->sizeHint().width();
          return width >= badgeWidth + 8 + linkWidth ? std::vector<int>{badgeWidth, linkWidth} : std::vector<int>{1};
        },
        8, 6, 6, foot);
    footLayout->addWidget(badge);
    footLayout->addWidget(link);
    footLayout->setCellAlignment(badge, Qt::AlignLeading, Qt::AlignLeading);
    footLayout->setCellAlignment(link, Qt::AlignTrailing, Qt::AlignLeading);
    fillContactCard(card, 10, {head, publicParagraph(t(row.descriptionEn, row.descriptionAr), QStringLiteral("contactChannelDescription")), foot});
    channelList->addWidget(card);
  }
  fillContactCard(channels, 12,
                  {contactIntro(t("Reach a specialist", "تواصل مع مختص"),
                                t("Choose the direct line that matches your role", "اختر القناة المناسبة"),
                                t("Every channel routes to real humans with context on your household, store, or courier business. Tell us "
                                  "how you use Brevant Kivo and we will share the next steps, timelines, and training.",
                                  "كل قناة تصلك بفريق يفهم احتياجك."),
                                "contactChannels")});
  // Position 1 is right after the intro, the card's only widget, and before the closing stretch.
  // The cast relies on fillContactCard() having given the content a QVBoxLayout, so this has to
  // come after that call.
  qobject_cast<QVBoxLayout*>(channels->content()->layout())->insertLayout(1, channelList);

  // The form.
  const struct {
    const char* labelEn;
    const char* labelAr;
    const char* hintEn;
    const char* hintAr;
  } fields[] = {{"Full name", "الاسم الكامل", "Your name", "اسمك"},
                {"Email address", "البريد الإلكتروني", "you@example.com", "name@example.com"},
                {"Phone number", "الهاتف", "+20 10...", "+20 1XX XXX XXXX"},
                {"Subject", "الموضوع", "How can we help?", "الموضوع"},
                {"Message", "الرسالة", "Tell us what you need help with...", "اكتب تفاصيل رسالتك…"}};
  const char* const fieldNames[] = {"contactName", "contactEmail", "contactPhone", "contactSubject", "contactMessage"};
  auto* formFields = new QVBoxLayout;
  formFields->setSpacing(12);
  for (int field = fullName; field <= message; ++field) {
    auto* caption = publicLabel(t(fields[field].labelEn, fields[field].labelAr), QString::fromLatin1(fieldNames[field]) + QStringLiteral("Label"),
                                KivoRole::bodyText, 13, 700);
    QWidget* input = nullptr;
    if (field == message) {
      m_message = new QPlainTextEdit;
      m_message->setPlaceholderText(t(fields[field].hintEn, fields[field].hintAr));
      // Tab moves on to the next control instead of typing a tab character, so keyboard users can
      // leave the message box.
      m_message->setTabChangesFocus(true);
      // Six lines of text plus a fixed 28: with a line spacing of 17 the box is 6 * 17 + 28 = 130
      // high. It does not grow with the text, which scrolls inside.
      m_message->setFixedHeight(QFontMetrics(m_message->font()).lineSpacing() * 6 + 28);
      input = m_message;
    } else {
      auto* line = new QLineEdit;
      line->setPlaceholderText(t(fields[field].hintEn, fields[field].hintAr));
      // These hints only shape an on-screen keyboard; a hardware keyboard can still enter other
      // characters. Checking the e-mail is left to validate(), and the phone number is taken as
      // typed.
      if (field == email) line->setInputMethodHints(Qt::ImhEmailCharactersOnly);
      if (field == phone) line->setInputMethodHints(Qt::ImhDialableCharactersOnly);
      m_lines[field] = line;
      input = line;
    }
    input->setObjectName(QString::fromLatin1(fieldNames[field]));
    setRole(input, KivoRole::none, std::nullopt, KivoShape{.radius = 18, .padding = QMargins(14, 12, 14, 12)});
    // Links the caption to its input, so assistive tools can name the field by it.
    caption->setBuddy(input);
    // Takes the error from m_errors, so a rebuild shows it again. The stored text is already
    // worded, so it keeps the language of the attempt that produced it.
    QLabel* error = publicLabel(m_errors[field], QString::fromLatin1(fieldNames[field]) + QStringLiteral("Error"), KivoRole::errorText, 12, 600);
    error->setVisible(!m_errors[field].isEmpty());
    m_errorLabels[field] = error;
    formFields->addWidget(publicStack(6, {caption, input, error}));
  }
  m_statusLabel = publicLabel(QString(), QStringLiteral("contactStatus"), KivoRole::errorText, 14, 800);
  m_send = new QPushButton;
  m_send->setObjectName(QStringLiteral("contactSend"));
  m_send->setMinimumHeight(48);
  m_send->setCursor(Qt::PointingHandCursor);
  setRole(m_send, KivoRole::filledButton, std::nullopt, KivoShape{.radius = 16});
  // Keeps the returned label so that refreshSendButton() can hide it. setButtonContent() also
  // gives the button the horizontal layout that the spinner is inserted into below, so it has to
  // come first.
  m_sendLabel = setButtonContent(m_send, QStringLiteral("send"), KivoColor::onPrimaryFill(), t("Send message", "إرسال الرسالة"),
                                 KivoColor::onPrimaryFill());
  m_sendSpinner = new KivoSpinner(18, 2, QColor(Qt::white));
  m_sendSpinner->setObjectName(QStringLiteral("contactSendSpinner"));
  qobject_cast<QHBoxLayout*>(m_send->layout())->insertWidget(1, m_sendSpinner, 0, Qt::AlignVCenter);
  connect(m_send, &QPushButton::clicked, this, run([](ContactScreen* s) { return s->submit(); }));
  SoftCard* form = contactCard("contactFormCard");
  fillContactCard(form, 12,
                  {contactIntro(t("Contact form", "حدثنا عن مشروعك"), t("Send us a note", "سنرد عليك بالخطوات"),
                                t("Share a bit of context and we will route you to the right team member.", "اكتب تفاصيل سريعة وسنرجع لك قريباً."),
                                "contactForm"),
                   m_statusLabel, m_send});
  // Places the inputs between the intro at position 0 and the status line, which moves down
  // together with the send button.
  qobject_cast<QVBoxLayout*>(form->content()->layout())->insertLayout(1, formFields);
  // Both calls need the widgets made above. They bring the new widgets in line with the members,
  // so a body rebuilt during a send shows the spinner and a disabled button again, and an earlier
  // status comes back.
  refreshStatus();
  refreshSendButton();

  // The hub.
  auto* officeHead = new QWidget;
  auto* officeHeadRow = new QHBoxLayout(officeHead);
  officeHeadRow->setContentsMargins(0, 0, 0, 0);
  officeHeadRow->setSpacing(10);
  officeHeadRow->addWidget(contactIconTile("location_on"));
  officeHeadRow->addWidget(publicLabel(t("Sadat City Hub", "مركز مدينة السادات"), QStringLiteral("contactOfficeTitle"), KivoRole::bodyText, 16, 900), 1);
  QLabel* region = publicLabel(t("Monufia, Egypt", "المنوفية، مصر"), QStringLiteral("contactOfficeRegion"), KivoRole::pill, 12, 700);
  region->setWordWrap(false);
  setRole(region, KivoRole::pill, std::nullopt, KivoShape{.radius = 8, .padding = QMargins(8, 3, 8, 3), .weight = 700, .pixelSize = 12});
  officeHeadRow->addWidget(region, 0, Qt::AlignVCenter);
  const auto officeLine = [](const char* icon, const QString& text, const char* name) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Aligned to the top, so the icon stays beside the first line when a long address wraps.
    row->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 18, KivoColor::onSurface().at(0.8)), 0, Qt::AlignTop);
    row->addWidget(publicLabel(text, QString::fromLatin1(name), KivoRole::tintedText, 14, 400, KivoColor::onSurface().at(0.8)), 1);
    return line;
  };
  QPushButton* officePhone = contactLink(ContactSupportLine::plainNumber(), "contactOfficePhone", "phone");
  // Starts a call, unlike the customer care link further up, which shows the same number but opens
  // a chat.
  connect(officePhone, &QPushButton::clicked, this, run([](ContactScreen* s) { return s->callUrgent(); }));
  QWidget* officePhoneRow = publicStartRow(officePhone);
  SoftCard* office = contactCard("contactOffice", 16, 20);
  fillContactCard(office, 10,
                  {officeHead,
                   officeLine("place", t("Studio hub that hosts community demos and onboards neighborhood sellers", "مدينة السادات، المنطقة الخامسة عشر"),
                              "contactOfficeAddress"),
                   officeLine("schedule", t("Sun-Thu, 9am-5pm", "الأحد–الخميس 9ص–9م"), "contactOfficeHours"), officePhoneRow});
  SoftCard* hub = contactCard("contactHubCard");
  fillContactCard(hub, 12,
                  {contactIntro(t("Community operations", "عمليات المجتمع"), t("Visit a Brevant Kivo hub", "زر مركز Brevant Kivo"),
                                t("Schedule a walkthrough to see how we orchestrate age-aware shopping, seller onboarding, and flexible "
                                  "deliveries inside each residential area.",
                                  "احجز جولة لمعرفة كيف ننسق التجربة داخل الحي."),
                                "contactHub"),
                   office});

  // The next step.
  auto* nextButton = new QPushButton(leftToRight(ContactSupportLine::email()));
  nextButton->setObjectName(QStringLiteral("contactNextEmail"));
  nextButton->setMinimumHeight(48);
  nextButton->setCursor(Qt::PointingHandCursor);
  setRole(nextButton, KivoRole::outlinedButton);
  connect(nextButton, &QPushButton::clicked, this, run([](ContactScreen* s) { return s->mailUrgent(); }));
  QWidget* nextTexts = contactIntro(t("Next step", "تفضل البريد الإلكتروني؟"), t("We are here to help", "أرسل أسئلتك أو أهدافك"),
                                    t("Have a question about seller onboarding, delivery partnerships, or customer support? Email us and we "
                                      "will follow up quickly.",
                                      "سنرد بتوصيات تناسبك."),
                                    "contactNext");
  auto* nextArea = new QWidget;
  nextArea->setObjectName(QStringLiteral("contactNextArea"));
  auto* nextLayout = new ResponsiveColumnsLayout(
      [](int width) { return width >= kTwoCardsFrom ? std::vector<int>{width - 14 - 280, 280} : std::vector<int>{1}; }, 14, 14, 14,
      nextArea);
  nextLayout->addWidget(nextTexts);
  nextLayout->addWidget(nextButton);
  SoftCard* next = contactCard("contactNextCard");
  fillContactCard(next, 0, {nextArea});

  auto* column = new QWidget;
  auto* list = new QVBoxLayout(column);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(22);
  list->addWidget(introFrame);
  list->addWidget(contactPair("contactChannelsArea", 6, 4, channels, form));
  list->addWidget(hub);
  list->addWidget(next);
  return centeredColumn(column, 960, QMargins(14, 18, 14, 18));
}

// Makes the plain text used for both the mail and the ticket: one "caption: value" line for each
// filled field, a blank line, then the message. With subject "Refund" and message "Hello" as the
// only entries it gives "Subject: Refund", an empty line and "Hello".
QString ContactScreen::composeBody() const {
  const bool arabic = prefersArabic(this);
  const struct {
    Field field;
    const char* english;
    const char* arabicText;
  } labelled[] = {{fullName, "Full name", "الاسم الكامل"},
                  {email, "Email address", "البريد الإلكتروني"},
                  {phone, "Phone number", "الهاتف"},
                  {subject, "Subject", "الموضوع"}};
  QStringList lines;
  for (const auto& entry : labelled) {
    const QString value = fieldText(entry.field).trimmed();
    if (!value.isEmpty()) lines << contactPick(arabic, entry.english, entry.arabicText) + QStringLiteral(": ") + value;
  }
  // The empty entry makes the blank line before the message. When no labelled field is filled, it
  // would leave a line break at the start, which the final trim removes.
  lines << QString() << fieldText(message).trimmed();
  return lines.join(QLatin1Char('\n')).trimmed();
}

// The mail's subject is fixed per language; a subject typed into the form travels inside the body
// instead, as composeBody() lists it there. A blank body adds no "body" parameter, so the mail
// program opens with an empty message.
QString ContactScreen::mailAddress(const QString& body, bool arabic) {
  QueryParams query;
  query.add(QStringLiteral("subject"), arabic ? QStringLiteral("دعم Brevant Kivo") : QStringLiteral("Brevant Kivo Support"));
  const QString trimmed = body.trimmed();
  if (!trimmed.isEmpty()) query.add(QStringLiteral("body"), trimmed);
  return QStringLiteral("mailto:") + ContactSupportLine::email() + QLatin1Char('?') + QString::fromLatin1(query.encoded());
}

// Gives true when the address was opened; launchExternal() has already shown the notice when it
// was not. `body` is taken by value because a coroutine may outlive the caller's string.
QCoro::Task<bool> ContactScreen::mailUrgent(QString body) {
  QCoro::Task<bool> opening = launchExternal(mailAddress(body, prefersArabic(this)));
  co_return co_await std::move(opening);
}

QCoro::Task<bool> ContactScreen::callUrgent() {
  QCoro::Task<bool> opening = launchExternal(QStringLiteral("tel:") + ContactSupportLine::plainNumber());
  co_return co_await std::move(opening);
}

QCoro::Task<bool> ContactScreen::whatsAppUrgent() {
  QCoro::Task<bool> opening = launchExternal(QStringLiteral("https://wa.me/") + ContactSupportLine::digits());
  co_return co_await std::move(opening);
}

// The shared way out of the application for calls, chats and mails. The result is returned even if
// the screen has been closed meanwhile; only the notice depends on the screen.
QCoro::Task<bool> ContactScreen::launchExternal(QString address) {
  const bool arabic = prefersArabic(this);
  QPointer<ContactScreen> self(this);
  // Language, launcher and clock are copied out before the wait, because m_deps goes away with the
  // screen. The clock is only a pointer, so whoever supplies it must keep it alive until the
  // opening has finished.
  std::function<QCoro::Task<bool>(QString)> launcher = m_deps.frame.launch;
  TimeSource* time = m_deps.frame.time;
  QCoro::Task<bool> opening = launchPublicAddress(std::move(launcher), std::move(address));
  const bool opened = co_await std::move(opening);  // a launcher's own failure goes to the caller
  if (self && !opened) {
    showPlainSnackBar(self, arabic ? QStringLiteral("تعذر التحميل.") : QStringLiteral("Failed to load."), std::chrono::seconds(3),
                      time ? *time : TimeSource::system());
  }
  co_return opened;
}

// Checks each field even after one has failed, so the user sees all problems at once. Every call
// also replaces the errors of the attempt before, which is how corrected fields lose theirs.
bool ContactScreen::validate(bool arabic) {
  const QString required = contactPick(arabic, "Required.", "مطلوب");
  setFieldError(fullName, fieldText(fullName).trimmed().isEmpty() ? required : QString());
  const QString mail = fieldText(email).trimmed();
  // Blank input gives "Required.", text without an "@" such as "name.example" gives "Invalid
  // value.", and text containing one passes. No further check of the address's form is made.
  setFieldError(email, mail.isEmpty() ? required
                       : mail.contains(QLatin1Char('@')) ? QString()
                                                         : contactPick(arabic, "Invalid value.", "غير صالح"));
  // Phone and subject are optional: they have no rule, and their errors are always empty.
  setFieldError(phone, QString());
  setFieldError(subject, QString());
  // Counts the trimmed text, so blanks around a short message do not help it over the limit; a
  // message of exactly kMessageMinLength passes.
  setFieldError(message, fieldText(message).trimmed().size() >= kMessageMinLength ? QString() : contactPick(arabic, "Too short.", "قصير جداً"));
  // Judges by the stored errors and not by a separate flag, so the result agrees with what the
  // labels show.
  return std::all_of(m_errors.begin(), m_errors.end(), [](const QString& error) { return error.isEmpty(); });
}

// Stores the error first, so it is kept for the next build even when no label exists yet. An empty
// text clears the error and hides its label.
void ContactScreen::setFieldError(Field field, const QString& error) {
  m_errors[field] = error;
  if (QLabel* label = m_errorLabels[field]) {
    label->setText(error);
    alignToReading(label, Qt::AlignLeading);
    label->setVisible(!error.isEmpty());
  }
}

void ContactScreen::refreshStatus() {
  if (!m_statusLabel) return;
  m_statusLabel->setText(m_status);
  alignToReading(m_statusLabel, Qt::AlignLeading);
  // Nothing shows before the first attempt. submit() empties the status at the start of each
  // further one, which hides the old notice through this line.
  m_statusLabel->setVisible(m_submitted && !m_status.isEmpty());
  setRole(m_statusLabel, m_statusIsError ? KivoRole::errorText : KivoRole::tintedText,
          m_statusIsError ? std::nullopt : std::optional<KivoColor>(KivoColor::fixed(kContactGreen)),
          KivoShape{.weight = 800, .pixelSize = 14});
}

void ContactScreen::refreshSendButton() {
  // Only m_send is tested: its label and spinner are made together with it in buildBody(), so they
  // exist whenever it does.
  if (!m_send) return;
  m_send->setEnabled(!m_sending);
  // While sending: the spinner alone, in place of the icon and the label.
  m_sendLabel->setVisible(!m_sending);
  // setButtonContent() hands back only the label, so the icon is looked up by its object name.
  // Should that name change, the icon would simply stay visible next to the spinner.
  if (QWidget* icon = m_send->findChild<QWidget*>(QStringLiteral("buttonIcon"))) icon->setVisible(!m_sending);
  m_sendSpinner->setVisible(m_sending);
}

// Needs a built body, as the inputs are used without a null test. It clears the errors as well but
// leaves the status alone, so the thanks can stay on show above the emptied form.
void ContactScreen::clearFields() {
  for (QLineEdit* line : m_lines) line->clear();
  m_message->clear();
  for (int field = fullName; field <= message; ++field) setFieldError(Field(field), QString());
}

// Runs one attempt from check to result. Invalid input ends it with an error status before
// anything is sent; otherwise the form is locked, the message goes out by mail or as a ticket, and
// the tail unlocks the form. The fields are emptied only on success, so a failed attempt can be
// repeated without typing again.
QCoro::Task<void> ContactScreen::submit() {
  // A disabled button already holds back clicks; this also stops a second call from elsewhere
  // while an attempt is waiting.
  if (m_sending) co_return;
  const bool arabic = prefersArabic(this);  // the language of every status of this attempt
  const auto t = [arabic](const char* english, const char* arabicText) { return contactPick(arabic, english, arabicText); };
  m_submitted = true;
  m_status.clear();
  m_statusIsError = false;
  refreshStatus();
  if (!validate(arabic)) {
    m_status = t("Please review the form fields and try again.", "يرجى إكمال الحقول المطلوبة.");
    m_statusIsError = true;
    refreshStatus();
    co_return;
  }
  // Set before the first wait, so no second attempt can slip in while this one is suspended.
  m_sending = true;
  refreshSendButton();
  QPointer<ContactScreen> self(this);
  // From here on the attempt works with copies, and the texts are read before the wait: later
  // edits do not change what is sent, and nothing is read from a screen that may be gone. The
  // client is only a pointer and must outlive the request.
  const std::function<bool()> signedIn = m_deps.signedIn;
  KivoHttpClient* http = m_deps.http;
  const QString typedSubject = fieldText(subject).trimmed();
  // A ticket needs a title although the field is optional, so a blank subject becomes "Contact us"
  // in the language of the attempt.
  const QString ticketSubject = typedSubject.isEmpty() ? t("Contact us", "تواصل معنا") : typedSubject;
  const QString body = composeBody();
  try {
    // Without a sign-in check the user counts as signed out, and the message goes by mail.
    if (!signedIn || !signedIn()) {
      QCoro::Task<bool> mailing = mailUrgent(body);
      const bool opened = co_await std::move(mailing);
      // The wait may have outlasted the page. Then there is no form left to update and the attempt
      // just ends.
      if (!self) co_return;
      if (!opened) {
        // No e-mail program took the message: it stays in the form for another way.
        self->m_status = t("Failed to load.", "تعذر التحميل.");
        self->m_statusIsError = true;
      }
    } else {
      // Thrown so that a missing client ends in the catch below, with the same failure status as a
      // failed request.
      if (!http) throw std::runtime_error("no service client");
      Json ticket{{"subject", ticketSubject.toStdString()}, {"description", body.toStdString()}, {"priority", "normal"}};
      QCoro::Task<HttpResponse> sending = http->post(QStringLiteral("/customer/support"), RequestBody(std::move(ticket)));
      // The response's content is not used; getting past this line without an exception counts as
      // sent.
      co_await std::move(sending);
      if (!self) co_return;
    }
    // The status was emptied at the start, so it is still empty here only if the mail branch
    // reported no failure. This keeps the thanks from overwriting that error and the fields from
    // being cleared.
    if (self->m_status.isEmpty()) {
      const bool stillSignedIn = signedIn && signedIn();
      self->m_status = stillSignedIn ? t("Thanks! We received your message and will respond soon.", "شكراً لتواصلك. سنرد قريباً.")
                                     : t("Opened your email app to send the message. To appear in the admin inbox, sign in and send it "
                                         "from your account.",
                                         "تم فتح تطبيق البريد لإرسال الرسالة. إذا كنت تريد ظهورها في لوحة الأدمن، سجّل دخولك وأرسلها من داخل حسابك.");
      self->m_statusIsError = false;
      self->clearFields();
    }
  } catch (...) {
    if (self) {
      self->m_status = t("Failed to load.", "تعذر التحميل.");
      self->m_statusIsError = true;
    }
  }
  // Success and failure meet here, so m_sending is reset on both while the screen exists. The
  // refreshes come last because they show the members just set.
  if (!self) co_return;
  self->m_sending = false;
  self->refreshStatus();
  self->refreshSendButton();
}

}  // namespace kivo
