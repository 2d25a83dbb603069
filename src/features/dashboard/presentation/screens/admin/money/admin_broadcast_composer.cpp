/*
 * Builds the form in which an admin writes a broadcast notification, draws it live on a phone
 * mock-up, and sends it now or at a chosen time. The fields hold the typed text, while the
 * audience, the picked picture, the sending mode and the time live in members of the composer. An
 * edit goes through formChanged(), which refreshes the image section, the counters and the
 * preview; a change of mode or time goes through syncSendingMode() to the submit button. Picking a
 * file, picking a time and submitting are coroutines, so they check that the composer still exists
 * after waiting. A successful submission clears the form and announces a new list version.
 */
#include "features/dashboard/presentation/screens/admin/money/admin_broadcast_composer.h"

#include "core/errors/picture_too_large_error.h"
#include "core/errors/state_error.h"
#include "core/platform/date_time_picker.h"
#include "core/platform/image_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/file_utils.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/widgets/busy_icon_button.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo::admin {

using namespace std::chrono_literals;

namespace {

const KivoColor& broadcastGreen() {
  static const KivoColor color = KivoColor::fixed(QColor(0x16, 0xA3, 0x4A));
  return color;
}
const KivoColor& broadcastBlue() {
  static const KivoColor color = KivoColor::fixed(QColor(0x25, 0x63, 0xEB));
  return color;
}
const KivoColor& broadcastYellow() {
  static const KivoColor color = KivoColor::fixed(QColor(0xFF, 0xC1, 0x07));
  return color;
}

// Plain text is forced so that markup in a string is shown as typed instead of being rendered.
// Callers that build the object name at run time pass an empty name and set the real one right
// after.
QLabel* broadcastLabel(const QString& text, QWidget* parent, const char* name, KivoRole role = KivoRole::bodyText,
                       KivoShape shape = {}, bool wrap = true) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(wrap);
  // The form's Arabic texts start where the page reads from, beside their icons on an English page.
  followReadingDirection(label);
  setRole(label, role, std::nullopt, shape);
  return label;
}

// A picture covering its box, cut to corners of `radius`.
class BroadcastCoverImage : public QWidget {
public:
  BroadcastCoverImage(int radius, QWidget* parent) : QWidget(parent), m_radius(radius) {}
  // A null image is accepted and leaves the box unpainted, because paintEvent() returns before it
  // draws.
  void setImage(const QImage& image) {
    m_image = image;
    update();
  }
  bool hasImage() const { return !m_image.isNull(); }

protected:
  void paintEvent(QPaintEvent*) override {
    if (m_image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(clip);
    // The picture grows or shrinks until it fills the box in both directions, and the overflow is
    // split evenly between two opposite sides. A 400x200 picture in a 48x48 box scales to 96x48
    // and is drawn from x = (48 - 96) / 2 = -24, so 24 pixels are lost on the left and 24 on the
    // right.
    const QSize scaled = m_image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.drawImage(target, m_image);
  }

private:
  int m_radius;
  QImage m_image;
};

// A field's label, the field, its check message (hidden until a submission finds one) and, for
// a limited field, the count of characters typed.
struct BroadcastFieldParts {
  QWidget* box = nullptr;
  QLabel* error = nullptr;
  // Stays null for a field built without a count, so code that writes to a counter has to test it
  // first.
  QLabel* counter = nullptr;
};

// Stacks label, input and a line for the message and the count, and hands the pieces back so that
// the caller can keep the ones it updates later. The input may come without a parent, since it is
// moved into the new box here. Object names grow from `name`: "adminBroadcastTitle" gives
// "adminBroadcastTitleBox", "adminBroadcastTitleError" and "adminBroadcastTitleCounter".
BroadcastFieldParts broadcastField(QWidget* parent, const QString& label, QWidget* input, bool counted, const char* name) {
  BroadcastFieldParts parts;
  parts.box = new QWidget(parent);
  parts.box->setObjectName(QString::fromLatin1(name) + QStringLiteral("Box"));
  auto* column = new QVBoxLayout(parts.box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(broadcastLabel(label, parts.box, "adminBroadcastFieldLabel", KivoRole::strongText, KivoShape{.weight = 700, .pixelSize = 13}));
  input->setParent(parts.box);
  column->addWidget(input);
  auto* under = new QHBoxLayout;
  under->setSpacing(8);
  parts.error = broadcastLabel(QString(), parts.box, "", KivoRole::errorText, KivoShape{.pixelSize = 12});
  parts.error->setObjectName(QString::fromLatin1(name) + QStringLiteral("Error"));
  parts.error->hide();
  under->addWidget(parts.error, 1);
  if (counted) {
    parts.counter = broadcastLabel(QString(), parts.box, "", KivoRole::mutedText, KivoShape{.pixelSize = 11}, false);
    parts.counter->setObjectName(QString::fromLatin1(name) + QStringLiteral("Counter"));
    // The count is written as typed/limit, and a fixed left-to-right direction keeps the two
    // numbers in that order on an Arabic page too.
    parts.counter->setLayoutDirection(Qt::LeftToRight);
    under->addStretch(1);
    under->addWidget(parts.counter);
  }
  column->addLayout(under);
  return parts;
}

}  // namespace

// Pairs the key that is stored and submitted with the text that people see. The order is the order
// of the rows in the combo box, and the first row is also the fallback when a key isn't found
// there, so moving "all" from the top changes that fallback.
const QList<QPair<QString, QString>>& broadcastAudienceLabels() {
  static const QList<QPair<QString, QString>> labels = {
      {QStringLiteral("all"), QStringLiteral("👥 جميع المستخدمين")},
      {QStringLiteral("customer"), QStringLiteral("🛍\uFE0F العملاء (المتسوقين)")},
      {QStringLiteral("seller"), QStringLiteral("🏪 أصحاب المتاجر")},
      {QStringLiteral("delivery"), QStringLiteral("🛵 كباتن التوصيل")},
      {QStringLiteral("customer_service"), QStringLiteral("🎧 خدمة العملاء")},
      {QStringLiteral("admin"), QStringLiteral("🛡\uFE0F المسؤولين")},
  };
  return labels;
}

// A key without an entry comes back unchanged, so the preview shows the raw key instead of an
// empty chip.
QString broadcastAudienceLabel(const QString& key) {
  for (const auto& [value, label] : broadcastAudienceLabels()) {
    if (value == key) return label;
  }
  return key;
}

// A missing or invalid time gives an empty string. Others are converted to local time first and
// written with a 24-hour clock; in the pattern, MM is the month and mm the minutes, so the case of
// the letters matters.
QString formatScheduledAt(const std::optional<QDateTime>& time) {
  if (!time || !time->isValid()) return {};
  return time->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// ---- Composer ----------------------------------------------------------------------------------

AdminBroadcastComposer::AdminBroadcastComposer(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminBroadcastComposer"));
  // The layout has to exist before build() runs, because build() adds the form and the preview to
  // it. It is created once and kept, while those two widgets are replaced on a rebuild.
  m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(16);
  build();
}

QString AdminBroadcastComposer::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// The two values change wording here: the heading and the label of the submit button. submit()
// doesn't send them; whether a broadcast waits for approval is read from the service's answer.
void AdminBroadcastComposer::setContext(bool governorateAdmin, const QString& governorateName) {
  m_governorateAdmin = governorateAdmin;
  m_governorateName = governorateName;
  syncHeading();
  syncSubmit();
}

// Creates the form and the preview, and runs again when the language changes, because most texts
// are fixed when their widgets are made. The typed texts are read from the old fields before
// buildForm() points the members at new ones. The audience, picture, mode and time need no such
// copy, as they are members and the sync calls at the end put them back on screen.
void AdminBroadcastComposer::build() {
  // What is typed and chosen survives a rebuild for another language.
  const QString title = m_title ? m_title->text() : QString();
  const QString message = m_message ? m_message->toPlainText() : QString();
  const QString link = m_link ? m_link->text() : QString();
  const QString imageUrl = m_imageUrl ? m_imageUrl->text() : QString();
  // deleteLater() frees the old card only once control is back in the event loop. Hiding it first
  // takes it off the screen and out of the layout's calculation, so the old and new forms don't
  // show together in the meantime.
  if (m_formCard) {
    m_formCard->hide();
    m_formCard->deleteLater();
  }
  if (m_preview) {
    m_preview->hide();
    m_preview->deleteLater();
  }
  // Remembers the language the widgets were built for; changeEvent() compares against it to decide
  // whether a rebuild is due.
  m_builtArabic = prefersArabic(this);
  m_formCard = buildForm(this);
  m_preview = new AdminBroadcastPhonePreview(this);
  m_layout->addWidget(m_formCard, 6);
  m_layout->addWidget(m_preview, 4, Qt::AlignTop);
  // Putting the texts back would otherwise run formChanged() for the fields one after another,
  // with the form half restored. The sync calls below do that work once, when the four fields are
  // filled.
  for (QWidget* field : QList<QWidget*>{m_title, m_message, m_link, m_imageUrl}) field->blockSignals(true);
  m_title->setText(title);
  m_message->setPlainText(message);
  m_link->setText(link);
  m_imageUrl->setText(imageUrl);
  for (QWidget* field : QList<QWidget*>{m_title, m_message, m_link, m_imageUrl}) field->blockSignals(false);
  arrange();
  syncHeading();
  syncImageSection();
  syncSendingMode();
  syncSubmit();
  syncCounters();
  syncPreview();
}

// Returns the finished card and stores the fields, error labels, counters and buttons in members,
// which the sync functions and submit() then work on. The fields are connected at the end, after
// their first values are in place, so building the form doesn't trigger the handlers.
QWidget* AdminBroadcastComposer::buildForm(QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(18, 18, 18, 18), .borderRadius = 22}, parent);
  card->setObjectName(QStringLiteral("adminBroadcastForm"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  QPointer<AdminBroadcastComposer> self(this);

  auto* heading = new QHBoxLayout;
  heading->setSpacing(10);
  heading->addWidget(new KivoIconLabel(QStringLiteral("campaign"), 24, KivoColor::primaryText(), card->content()));
  m_heading = broadcastLabel(QString(), card->content(), "adminBroadcastHeading", KivoRole::strongText,
                             KivoShape{.weight = 800, .pixelSize = 17});
  heading->addWidget(m_heading, 1);
  column->addLayout(heading);

  m_title = new QLineEdit;
  m_title->setObjectName(QStringLiteral("adminBroadcastTitle"));
  // A line edit enforces its own limit. The message box has no such property, so its limit is
  // applied in its textChanged handler below.
  m_title->setMaxLength(kTitleLimit);
  m_title->setPlaceholderText(QStringLiteral("اكتب عنواناً جذاباً ومختصراً للإشعار..."));
  BroadcastFieldParts title = broadcastField(card->content(), text("Title", "العنوان"), m_title, true, "adminBroadcastTitle");
  m_titleError = title.error;
  m_titleCounter = title.counter;
  column->addWidget(title.box);

  m_message = new QPlainTextEdit;
  m_message->setObjectName(QStringLiteral("adminBroadcastMessage"));
  m_message->setPlaceholderText(QStringLiteral("اكتب نص الرسالة بوضوح وتفصيل..."));
  // Tab moves on to the next field instead of putting a tab character into the message.
  m_message->setTabChangesFocus(true);
  const int line = m_message->fontMetrics().lineSpacing();
  // Room for three lines of text plus 26 pixels for the frame and margins: with a line spacing of
  // 17 the box is 3 * 17 + 26 = 77 pixels high. Longer messages scroll inside it.
  m_message->setFixedHeight(3 * line + 26);
  BroadcastFieldParts message = broadcastField(card->content(), text("Message", "الرسالة"), m_message, true, "adminBroadcastMessage");
  m_messageError = message.error;
  m_messageCounter = message.counter;
  column->addWidget(message.box);

  auto* audienceRow = new QWidget(card->content());
  audienceRow->setObjectName(QStringLiteral("adminBroadcastAudienceRow"));
  m_audienceRow = new QBoxLayout(QBoxLayout::LeftToRight, audienceRow);
  m_audienceRow->setContentsMargins(0, 0, 0, 0);
  m_audienceRow->setSpacing(12);
  m_audienceBox = new QComboBox;
  m_audienceBox->setObjectName(QStringLiteral("adminBroadcastAudience"));
  for (const auto& [key, label] : broadcastAudienceLabels()) m_audienceBox->addItem(label, key);
  // findData() returns -1 for a key that isn't in the list, and max() turns that into row 0. The
  // selection is made before currentIndexChanged is connected, so it doesn't call setAudience().
  m_audienceBox->setCurrentIndex(std::max(0, m_audienceBox->findData(m_audience)));
  BroadcastFieldParts audience = broadcastField(audienceRow, text("Audience", "الفئة"), m_audienceBox, false, "adminBroadcastAudience");
  m_link = new QLineEdit;
  m_link->setObjectName(QStringLiteral("adminBroadcastLink"));
  m_link->setMaxLength(kLinkLimit);
  // The hint reads right to left in the left-to-right field, its path as it is read there: the
  // slash first from the right, before "offers" (kept as a Latin run it would read "offers/").
  m_link->setPlaceholderText(dataRun(QStringLiteral("مثال: /offers أو رابط ويب")));
  m_link->setLayoutDirection(Qt::LeftToRight);
  BroadcastFieldParts link = broadcastField(audienceRow, text("URL", "الرابط"), m_link, true, "adminBroadcastLink");
  m_linkCounter = link.counter;
  m_audienceRow->addWidget(audience.box, 5, Qt::AlignTop);
  m_audienceRow->addWidget(link.box, 6, Qt::AlignTop);
  column->addWidget(audienceRow);

  column->addWidget(buildImageSection(card->content()));
  column->addWidget(buildSendingMode(card->content()));

  auto* submitRow = new QHBoxLayout;
  submitRow->addStretch(1);
  m_submit = new QPushButton(card->content());
  m_submit->setObjectName(QStringLiteral("adminBroadcastSubmit"));
  // Without this, a push button inside a dialog can become the one that Enter presses, and Enter
  // in a text field would then send the broadcast.
  m_submit->setAutoDefault(false);
  setRole(m_submit, KivoRole::filledButton, std::nullopt, KivoShape{.padding = QMargins(20, 10, 20, 10)});
  submitRow->addWidget(m_submit);
  column->addLayout(submitRow);

  connect(m_title, &QLineEdit::textChanged, this, [self] {
    if (self) self->formChanged();
  });
  // Cuts the message to its limit after the fact, whether the excess was typed or pasted. The
  // blocker keeps setPlainText() from entering this handler a second time. setPlainText() also
  // puts the cursor back at the start, so it is moved to the end, where typing can go on.
  connect(m_message, &QPlainTextEdit::textChanged, this, [self] {
    if (!self) return;
    // Input beyond the limit is cut once it is in the text (a composition ends there).
    const QString typed = self->m_message->toPlainText();
    if (typed.size() > kMessageLimit) {
      const QSignalBlocker quiet(self->m_message);
      self->m_message->setPlainText(typed.left(kMessageLimit));
      self->m_message->moveCursor(QTextCursor::End);
    }
    self->formChanged();
  });
  connect(m_link, &QLineEdit::textChanged, this, [self] {
    if (self) self->formChanged();
  });
  // The index is -1 when the box has no current row, and there is no key to read then. The item
  // data carries the key, and the visible label is not used for the choice.
  connect(m_audienceBox, &QComboBox::currentIndexChanged, this, [self](int index) {
    if (self && index >= 0) self->setAudience(self->m_audienceBox->itemData(index).toString());
  });
  // submit() is a coroutine and a click handler can't wait for it, so it is started detached. It
  // reports its own failures to the user.
  connect(m_submit, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->submit());
  });
  return card;
}

// Holds two rows for the same purpose: one to pick a file or type an address, the other to show
// the picked file. syncImageSection() shows one of them at a time, depending on whether picture
// bytes are held.
QWidget* AdminBroadcastComposer::buildImageSection(QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("adminBroadcastImageSection"));
  setRole(box, KivoRole::tintedBox, KivoColor::primary().at(0.06), KivoShape{.radius = 16, .padding = QMargins(14, 12, 14, 12)});
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(10);
  QPointer<AdminBroadcastComposer> self(this);

  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(broadcastLabel(QStringLiteral("صورة الإشعار (اختياري)"), box, "adminBroadcastImageTitle", KivoRole::strongText,
                                     KivoShape{.weight = 700, .pixelSize = 13}),
                      1);
  auto* remove = new QPushButton(iconFor(QStringLiteral("close"), 14, KivoColor::error()), QStringLiteral("إزالة"), box);
  remove->setObjectName(QStringLiteral("adminBroadcastImageRemove"));
  remove->setAutoDefault(false);
  setLook(remove, {.role = KivoRole::chip, .tint = KivoColor::error().at(0.10), .ink = KivoColor::error(),
                   .side = KivoColor::error().at(0.4), .shape = {.padding = QMargins(10, 2, 10, 2), .pixelSize = 12}});
  connect(remove, &QPushButton::clicked, this, [self] {
    if (self) self->removeImage();
  });
  titleRow->addWidget(remove);
  m_imageRemove = remove;
  column->addLayout(titleRow);

  m_imagePickRow = new QWidget(box);
  m_imagePickRow->setObjectName(QStringLiteral("adminBroadcastImagePickRow"));
  auto* pickRow = new QHBoxLayout(m_imagePickRow);
  pickRow->setContentsMargins(0, 0, 0, 0);
  pickRow->setSpacing(10);
  auto* pick = new QPushButton(iconFor(QStringLiteral("add_photo_alternate"), 18, KivoColor::primaryText()),
                               QStringLiteral("اختيار من الجهاز"), m_imagePickRow);
  pick->setObjectName(QStringLiteral("adminBroadcastImagePick"));
  pick->setAutoDefault(false);
  setRole(pick, KivoRole::outlinedButton);
  connect(pick, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->pickImage());
  });
  pickRow->addWidget(pick, 0, Qt::AlignBottom);
  m_imageUrl = new QLineEdit;
  m_imageUrl->setObjectName(QStringLiteral("adminBroadcastImageUrl"));
  m_imageUrl->setPlaceholderText(QStringLiteral("https://.../banner.jpg"));
  m_imageUrl->setLayoutDirection(Qt::LeftToRight);
  BroadcastFieldParts url = broadcastField(m_imagePickRow, QStringLiteral("أو رابط صورة مباشر"), m_imageUrl, false,
                                           "adminBroadcastImageUrl");
  pickRow->addWidget(url.box, 1);
  connect(m_imageUrl, &QLineEdit::textChanged, this, [self] {
    if (self) self->formChanged();
  });
  column->addWidget(m_imagePickRow);

  m_imagePicked = new QWidget(box);
  m_imagePicked->setObjectName(QStringLiteral("adminBroadcastImagePicked"));
  auto* pickedRow = new QHBoxLayout(m_imagePicked);
  pickedRow->setContentsMargins(0, 0, 0, 0);
  pickedRow->setSpacing(10);
  // The class is local to this file, so the header can't hold a typed pointer to it.
  // syncImageSection() finds the thumbnail by its type under m_imagePicked; a second cover image
  // placed in this row would make that search ambiguous.
  auto* thumb = new BroadcastCoverImage(8, m_imagePicked);
  thumb->setObjectName(QStringLiteral("adminBroadcastImageThumb"));
  thumb->setFixedSize(48, 48);
  pickedRow->addWidget(thumb);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  m_imagePickedName = broadcastLabel(QString(), m_imagePicked, "adminBroadcastImageName", KivoRole::strongText,
                                     KivoShape{.weight = 700}, false);
  m_imagePickedSize = broadcastLabel(QString(), m_imagePicked, "adminBroadcastImageSize", KivoRole::mutedText,
                                     KivoShape{.pixelSize = 12}, false);
  names->addWidget(m_imagePickedName);
  names->addWidget(m_imagePickedSize);
  pickedRow->addLayout(names, 1);
  auto* change = new QPushButton(iconFor(QStringLiteral("sync"), 16, KivoColor::primaryText()), QStringLiteral("تغيير"), m_imagePicked);
  change->setObjectName(QStringLiteral("adminBroadcastImageChange"));
  change->setAutoDefault(false);
  setRole(change, KivoRole::textButton);
  connect(change, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->pickImage());
  });
  pickedRow->addWidget(change);
  column->addWidget(m_imagePicked);
  return box;
}

// Two buttons act as a choice between sending now and sending later, and the row with the time
// belongs to the second. The buttons are not checkable: m_scheduled holds the choice and
// syncSendingMode() paints it onto them.
QWidget* AdminBroadcastComposer::buildSendingMode(QWidget* parent) {
  auto* host = new QWidget(parent);
  host->setObjectName(QStringLiteral("adminBroadcastSendingMode"));
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  QPointer<AdminBroadcastComposer> self(this);
  auto* options = new QHBoxLayout;
  options->setSpacing(10);
  m_sendNow = new QPushButton(QStringLiteral("إرسال فوري"), host);
  m_sendNow->setObjectName(QStringLiteral("adminBroadcastSendNow"));
  m_sendLater = new QPushButton(QStringLiteral("جدولة لوقت محدد"), host);
  m_sendLater->setObjectName(QStringLiteral("adminBroadcastSendLater"));
  for (QPushButton* option : {m_sendNow, m_sendLater}) {
    option->setAutoDefault(false);
    options->addWidget(option, 1);
  }
  connect(m_sendNow, &QPushButton::clicked, this, [self] {
    if (self) self->setScheduleMode(false);
  });
  connect(m_sendLater, &QPushButton::clicked, this, [self] {
    if (self) self->setScheduleMode(true);
  });
  column->addLayout(options);

  m_scheduleRow = new QWidget(host);
  m_scheduleRow->setObjectName(QStringLiteral("adminBroadcastScheduleRow"));
  auto* row = new QHBoxLayout(m_scheduleRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  m_schedulePick = new QPushButton(iconFor(QStringLiteral("calendar_month"), 18, KivoColor::primaryText()), QString(), m_scheduleRow);
  m_schedulePick->setObjectName(QStringLiteral("adminBroadcastSchedulePick"));
  m_schedulePick->setAutoDefault(false);
  setRole(m_schedulePick, KivoRole::outlinedButton);
  connect(m_schedulePick, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->pickScheduledAt());
  });
  row->addWidget(m_schedulePick);
  m_scheduleClear = new QToolButton(m_scheduleRow);
  m_scheduleClear->setObjectName(QStringLiteral("adminBroadcastScheduleClear"));
  m_scheduleClear->setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()));
  m_scheduleClear->setToolTip(text("Clear", "مسح"));
  m_scheduleClear->setAccessibleName(text("Clear", "مسح"));
  // Clearing removes the time but leaves scheduling switched on. submit() refuses a scheduled
  // broadcast without a time, so a new one has to be picked or the mode changed back.
  connect(m_scheduleClear, &QToolButton::clicked, this, [self] {
    if (!self) return;
    self->m_scheduledAt.reset();
    self->syncSendingMode();
  });
  row->addWidget(m_scheduleClear);
  row->addStretch(1);
  column->addWidget(m_scheduleRow);
  return host;
}

void AdminBroadcastComposer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void AdminBroadcastComposer::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event can also arrive when the language stays on the same side of the Arabic test.
  // Comparing with m_builtArabic avoids throwing the form away in that case.
  if (event->type() == QEvent::LocaleChange && prefersArabic(this) != m_builtArabic) build();
}

// Chooses between form and preview side by side and stacked, from the width the composer really
// has and not from the window's. The direction of the layout is compared as well as the flag,
// because the constructor starts the layout left to right whatever the flag says. Side by side,
// the width is shared 6 to 4, so 1000 free pixels give 600 and 400; stacked, factors of 0 leave
// the heights to the widgets' own size hints.
void AdminBroadcastComposer::arrange() {
  const bool side = width() >= kSideBySideFrom;
  if (side != m_sideBySide || m_layout->direction() != (side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom)) {
    m_sideBySide = side;
    m_layout->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_layout->setStretchFactor(m_formCard, side ? 6 : 0);
    m_layout->setStretchFactor(m_preview, side ? 4 : 0);
    m_layout->setAlignment(m_preview, side ? Qt::AlignTop : Qt::Alignment());
  }
  // The audience row follows the same measured width.
  const bool beside = width() >= kAudienceBesideLinkFrom;
  if (m_audienceRow && beside != m_audienceBesideLink) {
    m_audienceBesideLink = beside;
    m_audienceRow->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  }
}

// The common path after an edit to the fields or the picture. The submit button is left out
// because it doesn't depend on the content: blank fields are reported when submit() calls
// validate(), not by disabling the button.
void AdminBroadcastComposer::formChanged() {
  syncImageSection();
  syncCounters();
  syncPreview();
}

void AdminBroadcastComposer::syncHeading() {
  if (!m_heading) return;
  m_heading->setText(m_governorateAdmin ? QStringLiteral("طلب إشعار جديد لمحافظة ") + m_governorateName
                                        : QStringLiteral("إنشاء إشعار جماعي جديد"));
}

// Lengths are counted in UTF-16 units, the same measure the limits are applied with. An emoji such
// as 👥 therefore adds 2 to the count, not 1.
void AdminBroadcastComposer::syncCounters() {
  if (m_titleCounter) m_titleCounter->setText(QString::number(m_title->text().size()) + QLatin1Char('/') + QString::number(kTitleLimit));
  if (m_messageCounter) {
    m_messageCounter->setText(QString::number(m_message->toPlainText().size()) + QLatin1Char('/') + QString::number(kMessageLimit));
  }
  if (m_linkCounter) m_linkCounter->setText(QString::number(m_link->text().size()) + QLatin1Char('/') + QString::number(kLinkLimit));
}

// Picture bytes decide what is shown: as long as they are held, the row with the address field is
// hidden. The remove button also appears for a typed address alone, since removeImage() clears
// both sources.
void AdminBroadcastComposer::syncImageSection() {
  if (!m_imagePickRow) return;
  const bool picked = !m_imageBytes.isEmpty();
  m_imageRemove->setVisible(picked || !m_imageUrl->text().trimmed().isEmpty());
  m_imagePickRow->setVisible(!picked);
  m_imagePicked->setVisible(picked);
  if (!picked) return;
  // Bytes that can't be decoded give a null image, and the thumbnail then stays blank while the
  // name and size are still shown.
  if (auto* thumb = m_imagePicked->findChild<BroadcastCoverImage*>()) thumb->setImage(QImage::fromData(m_imageBytes));
  const QString name = m_imageName.value_or(QString());
  m_imagePickedName->setText(name.isEmpty() ? QStringLiteral("صورة محددة") : name);
  // The size is in units of 1024 bytes, so 153600 bytes come out as 150. Dividing as double keeps
  // the fraction that an integer division would drop.
  m_imagePickedSize->setText(formatFixedDecimals(double(m_imageBytes.size()) / 1024.0, 1) + QStringLiteral(" KB • جاهزة للإرسال"));
}

// Brings the two mode buttons, the time row and the submit button in line with m_scheduled and
// m_scheduledAt. Code that changes either member has to call this afterwards, as
// setScheduleMode(), pickScheduledAt() and clearForm() do.
void AdminBroadcastComposer::syncSendingMode() {
  if (!m_sendNow) return;
  const auto style = [](QPushButton* option, bool current, const QString& icon) {
    option->setIcon(iconFor(icon, 18, current ? KivoColor::primaryText() : KivoColor::mutedText()));
    if (current) {
      setLook(option, {.role = KivoRole::tonalButton, .tint = KivoColor::primary(), .ink = KivoColor::primaryText(),
                       .side = KivoColor::primary(), .shape = {.weight = 700, .borderWidth = 1.5}});
    } else {
      setLook(option, {.role = KivoRole::outlinedButton, .ink = KivoColor::mutedText(), .side = KivoColor::divider(),
                       .shape = {.weight = 400}});
    }
  };
  style(m_sendNow, !m_scheduled, QStringLiteral("bolt"));
  style(m_sendLater, m_scheduled, QStringLiteral("schedule"));
  m_scheduleRow->setVisible(m_scheduled);
  // The time is a left-to-right run of digits inside an Arabic sentence, which is why it passes
  // through bidiLtr() before it is joined to the text.
  m_schedulePick->setText(m_scheduledAt ? QStringLiteral("موعد الإرسال: ") + bidiLtr(formatScheduledAt(m_scheduledAt))
                                        : text("Pick date and time", "اختيار التاريخ والوقت"));
  m_scheduleClear->setVisible(m_scheduledAt.has_value());
  // The submit button's label and icon depend on the mode, so they are refreshed last.
  syncSubmit();
}

// The label follows a fixed priority: a governorate admin sees the request for approval even when
// a time is set, then scheduling, then plain sending. It is also the place where m_sending reaches
// the button, both to disable it and to show it as busy.
void AdminBroadcastComposer::syncSubmit() {
  if (!m_submit) return;
  QString label;
  QString icon;
  if (m_governorateAdmin) {
    label = QStringLiteral("إرسال للمراجعة والموافقة");
    icon = QStringLiteral("send_and_archive");
  } else if (m_scheduled) {
    label = text("Schedule", "جدولة");
    icon = QStringLiteral("schedule_send");
  } else {
    label = text("Send", "إرسال");
    icon = QStringLiteral("send");
  }
  m_submit->setText(label);
  // The busy sign stands where the icon goes, so the icon is left alone while the sign is shown.
  if (!isBusyInPlaceOfIcon(m_submit)) m_submit->setIcon(iconFor(icon, 18, KivoColor::onPrimaryFill()));
  m_submit->setEnabled(!m_sending);
  // Switches the busy sign only when the button and m_sending disagree. When sending ends, the
  // test above still found the button busy and skipped the icon, so it is set here once the sign
  // is gone. A button newly made by build() in the middle of a sending also becomes busy this way.
  if (m_sending != isBusyInPlaceOfIcon(m_submit)) {
    setBusyInPlaceOfIcon(m_submit, m_sending);
    if (!m_sending) m_submit->setIcon(iconFor(icon, 18, KivoColor::onPrimaryFill()));
  }
}

// Trims the texts the same way submit() does, so the preview shows what would be sent and a title
// made of spaces counts as empty. The clock time is taken at each call; no timer moves it between
// edits.
void AdminBroadcastComposer::syncPreview() {
  if (!m_preview) return;
  AdminBroadcastPhonePreview::Content content;
  content.title = m_title->text().trimmed();
  content.message = m_message->toPlainText().trimmed();
  content.imageBytes = m_imageBytes;
  content.imageUrl = m_imageUrl->text().trimmed();
  content.audience = m_audience;
  content.link = m_link->text().trimmed();
  content.now = m_deps.time->now();
  m_preview->showContent(content);
}

// Switching scheduling on proposes a time one hour ahead: at 14:20 the row shows 15:20. Switching
// it off drops the time, so a later return to scheduling starts from a new proposal and not from
// one that may have passed.
void AdminBroadcastComposer::setScheduleMode(bool on) {
  if (on == m_scheduled) return;
  m_scheduled = on;
  if (on) {
    if (!m_scheduledAt) m_scheduledAt = m_deps.time->now().toLocalTime().addSecs(3600);
  } else {
    m_scheduledAt.reset();
  }
  syncSendingMode();
}

// Serves both the combo box and callers in code. The blocker keeps the selection made here from
// coming back through currentIndexChanged.
void AdminBroadcastComposer::setAudience(const QString& key) {
  if (key == m_audience) return;
  m_audience = key;
  if (m_audienceBox) {
    const QSignalBlocker quiet(m_audienceBox);
    m_audienceBox->setCurrentIndex(std::max(0, m_audienceBox->findData(key)));
  }
  syncPreview();
}

// The bytes and the name are dropped before the address, because clearing the address runs
// formChanged() at once and that reads them. The last call is still needed: if the address was
// already empty, as it is after a file was picked, clear() emits nothing and the old picture would
// stay on screen.
void AdminBroadcastComposer::removeImage() {
  m_imageBytes.clear();
  m_imageName.reset();
  m_imageUrl->clear();  // its change syncs the section and the preview
  formChanged();
}

// Waits for the picker, then puts the file's bytes in place of the earlier picture. The composer
// may be destroyed during the wait, so `self` is tested after it and before messages are shown,
// and the dependencies are copied into the coroutine. Nothing is stored until the file has been
// read, so a cancelled or failed pick keeps the picture that was there.
QCoro::Task<void> AdminBroadcastComposer::pickImage() {
  QPointer<AdminBroadcastComposer> self(this);
  const AdminScreenDeps deps = m_deps;
  try {
    ImagePickOptions options;
    options.quality = kImageQuality;
    options.maxSize = QSize(kImageMaxSide, kImageMaxSide);
    auto picking = ImagePicker::current().pickImage(this, options);
    const std::optional<PickedImage> picked = co_await std::move(picking);
    if (!picked || !self) co_return;
    const std::optional<QByteArray> read = readPictureFileBytes(picked->path);
    // Opening the file again serves to obtain Qt's error text, which the throw carries to the
    // handler below that shows it.
    if (!read) {
      QFile file(picked->path);
      file.open(QIODevice::ReadOnly);
      throw StateError(file.errorString());
    }
    const QByteArray bytes = *read;
    if (!self) co_return;
    self->m_imageBytes = bytes;
    // Some picks carry no name of their own; the last part of the path is used then, for the
    // display and for the upload.
    self->m_imageName = picked->name.isEmpty() ? QFileInfo(picked->path).fileName() : picked->name;
    {
      // A picked file replaces a typed address, so the two aren't submitted together. The signal
      // is blocked because formChanged() follows directly and would otherwise run twice.
      const QSignalBlocker quiet(self->m_imageUrl);
      self->m_imageUrl->clear();
    }
    self->formChanged();
  } catch (const PictureTooLargeError& refused) {
    // This error brings its own text in the user's language and is shown without the general
    // prefix. Its handler has to stand before the catch-all, which would otherwise take it.
    if (self) showAdminSnack(self, refused.text(prefersArabic(self)), deps, 4s);
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    if (self) showAdminSnack(self, QStringLiteral("فشل اختيار الصورة: ") + thrownErrorText(failure), deps, 4s);
  }
}

// Starts from the time already chosen or, without one, from an hour ahead. Only hour and minute
// are kept from the result, so 15:20:35 becomes 15:20:00, in line with the display, which has no
// seconds. Cancelling leaves the earlier time as it was.
QCoro::Task<void> AdminBroadcastComposer::pickScheduledAt() {
  QPointer<AdminBroadcastComposer> self(this);
  const QDateTime now = m_deps.time->now().toLocalTime();
  const QDateTime initial = m_scheduledAt ? m_scheduledAt->toLocalTime() : now.addSecs(3600);
  // The day opens on the initial time, or today when that lies in the past.
  const QDateTime opening = initial < now ? QDateTime(now.date(), initial.time(), Qt::LocalTime) : initial;
  // The days on offer run from today to 31536000 seconds ahead, which is 365 days of 86400
  // seconds. If the stored time was yesterday at 09:30 and it is now 14:00, the picker opens on
  // today at 09:30.
  auto picking = pickDateThenTime(this, now.date(), now.addSecs(31536000).date(), opening);
  const std::optional<QDateTime> picked = co_await std::move(picking);
  if (!self || !picked) co_return;
  // A time earlier than allowed is taken here and refused on submission.
  self->m_scheduledAt = QDateTime(picked->date(), QTime(picked->time().hour(), picked->time().minute()), Qt::LocalTime);
  self->syncSendingMode();
}

// Tests both required fields before returning, so two blank fields show their messages together.
// Text made only of spaces counts as blank. Setting the messages either way also removes those
// left from an earlier attempt; typing alone doesn't hide them.
bool AdminBroadcastComposer::validate() {
  const QString required = text("Required.", "مطلوب.");
  const bool titleBlank = m_title->text().trimmed().isEmpty();
  const bool messageBlank = m_message->toPlainText().trimmed().isEmpty();
  m_titleError->setText(titleBlank ? required : QString());
  m_titleError->setVisible(titleBlank);
  m_messageError->setText(messageBlank ? required : QString());
  m_messageError->setVisible(messageBlank);
  return !titleBlank && !messageBlank;
}

// Empties the texts, the picture and the schedule but keeps the audience for the next broadcast.
// Signals are blocked so that the handlers don't run on a half-cleared form; the two calls at the
// end refresh the screen once.
void AdminBroadcastComposer::clearForm() {
  for (QWidget* field : QList<QWidget*>{m_title, m_message, m_link, m_imageUrl}) field->blockSignals(true);
  m_title->clear();
  m_message->clear();
  m_link->clear();
  m_imageUrl->clear();
  for (QWidget* field : QList<QWidget*>{m_title, m_message, m_link, m_imageUrl}) field->blockSignals(false);
  m_imageBytes.clear();
  m_imageName.reset();
  m_scheduled = false;
  m_scheduledAt.reset();
  syncSendingMode();
  formChanged();
}

// Checks the input, marks the form as sending, posts the broadcast and reports the outcome. After
// the wait the composer may be gone; the result is then dropped without a message, though the
// request has already been made. On failure the form keeps its content, so the admin can try again
// without retyping.
QCoro::Task<void> AdminBroadcastComposer::submit() {
  // A second press while a request is under way ends here, so the same broadcast isn't sent twice.
  if (m_sending) co_return;
  if (!validate()) co_return;
  const QDateTime now = m_deps.time->now();
  // The time has to lie strictly beyond now plus kScheduleLead; one exactly on that limit is
  // refused. The test is made at submission because a time that was fine when picked may have come
  // too close while the form was being filled in.
  if (m_scheduled && (!m_scheduledAt || *m_scheduledAt <= now.addSecs(kScheduleLead.count()))) {
    showAdminSnack(this, text("Choose a future date and time.", "اختر تاريخًا ووقتًا في المستقبل."), m_deps);
    co_return;
  }
  QPointer<AdminBroadcastComposer> self(this);
  // Set before the first wait, so no other press can get past the check at the top. From here on,
  // the paths that end with the composer still alive have to reset it, or the form could not send
  // again.
  m_sending = true;
  syncSubmit();
  AdminBroadcastInput input;
  input.title = m_title->text().trimmed();
  input.message = m_message->toPlainText().trimmed();
  input.audience = m_audience;
  input.url = m_link->text().trimmed();
  if (m_scheduled) input.scheduledAt = m_scheduledAt;
  const QString imageUrl = m_imageUrl->text().trimmed();
  // Without an address the optional stays empty, so "no picture address" is kept apart from an
  // empty string.
  if (!imageUrl.isEmpty()) input.imageUrl = imageUrl;
  if (!m_imageBytes.isEmpty()) {
    input.image = m_imageBytes;
    input.imageFileName = m_imageName;
  }
  // The success message needs the time that was submitted, and the member can change during the
  // wait.
  const std::optional<QDateTime> scheduledAt = m_scheduledAt;
  const AdminScreenDeps deps = m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto sending = repository.broadcastNotification(std::move(input));
    const AdminBroadcastResult result = co_await std::move(sending);
    if (!self) co_return;
    // Approval is tested before scheduling, so a scheduled broadcast that still needs approval is
    // reported as waiting and not as scheduled. The service's own message is preferred, with the
    // fixed text as a substitute.
    if (result.pendingApproval) {
      const QString fallback = QStringLiteral("تم رفع طلب الإشعار بنجاح، وسوف يتم إرساله بعد مراجعة وموافقة السوبر أدمن.");
      showAdminSnack(self, result.message.value_or(fallback), deps, 4s);
    } else if (result.scheduled) {
      const QString count = QString::number(result.recipients);
      showAdminSnack(self,
                     pickText(self, QStringLiteral("Scheduled for ") + formatScheduledAt(scheduledAt) +
                                        QStringLiteral(". Estimated recipients: ") + count + QLatin1Char('.'),
                              QStringLiteral("تمت الجدولة في ") + bidiLtr(formatScheduledAt(scheduledAt)) + QStringLiteral(". العدد المتوقع: ") +
                                  count + QLatin1Char('.')),
                     deps);
    } else {
      const QString count = QString::number(result.recipients);
      showAdminSnack(self,
                     pickText(self, QStringLiteral("Sent to ") + count + QStringLiteral(" recipients."),
                              QStringLiteral("تم الإرسال إلى ") + count + QStringLiteral(" مستلمًا.")),
                     deps);
    }
    // The form is cleared while m_sending is still true, so the button stays busy until the two
    // lines below release it. The signal comes last, when listeners that react to the new version
    // find the composer empty and idle.
    self->clearForm();
    ++self->m_listVersion;
    self->m_sending = false;
    self->syncSubmit();
    emit self->listVersionChanged(self->m_listVersion);
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    // After a failure the composer is tested again, since the exception may arrive once it has
    // been destroyed.
    if (!self) co_return;
    showAdminSnack(self, formatError(self, failure), deps);
    self->m_sending = false;
    self->syncSubmit();
  }
}

// ---- Preview -----------------------------------------------------------------------------------

AdminBroadcastPhonePreview::AdminBroadcastPhonePreview(QWidget* parent) : QWidget(parent) {
  // Lays out the mock-up once, with the texts that change left empty; showContent() fills them in.
  // The picked picture, the network picture and the link chip are made here and then shown or
  // hidden, so an update doesn't rebuild the layout.
  setObjectName(QStringLiteral("adminBroadcastPreview"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* panel = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 22}, this);
  outer->addWidget(panel);
  auto* column = new QVBoxLayout(panel->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  heading->addWidget(new KivoIconLabel(QStringLiteral("smartphone"), 20, KivoColor::primaryText(), panel->content()));
  heading->addWidget(broadcastLabel(QStringLiteral("معاينة حية على الهاتف"), panel->content(), "adminBroadcastPreviewTitle",
                                    KivoRole::strongText, KivoShape{.weight = 800}),
                     1);
  // A frame, not a label: a label takes the size of its own (empty) text, which cut the icon and
  // word laid out inside it down to the icon.
  auto* live = new QFrame(panel->content());
  live->setObjectName(QStringLiteral("adminBroadcastPreviewLive"));
  auto* liveRow = new QHBoxLayout(live);
  liveRow->setContentsMargins(8, 2, 10, 2);
  liveRow->setSpacing(4);
  liveRow->addWidget(new KivoIconLabel(QStringLiteral("visibility"), 14, broadcastGreen(), live));
  liveRow->addWidget(broadcastLabel(QStringLiteral("مباشر"), live, "adminBroadcastPreviewLiveText", KivoRole::tintedText,
                                    KivoShape{.weight = 700, .pixelSize = 11}, false));
  // broadcastLabel() takes no tint, so it is added afterwards. The label is item 1 of the row
  // because the icon was added before it; another widget placed ahead of it would receive the tint
  // instead.
  setTint(liveRow->itemAt(1)->widget(), broadcastGreen());
  setRole(live, KivoRole::pill, broadcastGreen());
  heading->addWidget(live);
  column->addLayout(heading);

  auto* phone = new QFrame(panel->content());
  phone->setObjectName(QStringLiteral("adminBroadcastPhone"));
  setLook(phone, {.role = KivoRole::softBox, .side = KivoColor::borderStrong(), .shape = {.radius = 28, .borderWidth = 2}});
  auto* screen = new QVBoxLayout(phone);
  screen->setContentsMargins(16, 12, 16, 18);
  screen->setSpacing(12);
  auto* status = new QHBoxLayout;
  status->setSpacing(4);
  m_clock = broadcastLabel(QString(), phone, "adminBroadcastPreviewClock", KivoRole::strongText, KivoShape{.weight = 700, .pixelSize = 12},
                           false);
  m_clock->setLayoutDirection(Qt::LeftToRight);
  status->addWidget(m_clock);
  status->addStretch(1);
  for (const char* icon : {"wifi", "signal_cellular_alt", "battery_full"}) {
    status->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 14, KivoColor::strongText(), phone));
  }
  screen->addLayout(status);

  auto* card = new QFrame(phone);
  card->setObjectName(QStringLiteral("adminBroadcastPreviewCard"));
  setRole(card, KivoRole::card, std::nullopt, KivoShape{.radius = 16});
  auto* lines = new QVBoxLayout(card);
  lines->setContentsMargins(12, 12, 12, 12);
  lines->setSpacing(8);
  auto* app = new QHBoxLayout;
  app->setSpacing(8);
  auto* tile = new QLabel(card);
  tile->setFixedSize(26, 26);
  tile->setAlignment(Qt::AlignCenter);
  tile->setPixmap(iconFor(QStringLiteral("campaign"), 16, KivoColor::fixed(QColor(0x1D, 0x1D, 0x1B))).pixmap(16, 16));
  setRole(tile, KivoRole::tintedBox, broadcastYellow(), KivoShape{.radius = 7});
  app->addWidget(tile);
  app->addWidget(broadcastLabel(QStringLiteral("Brevant Kivo"), card, "adminBroadcastPreviewApp", KivoRole::strongText,
                                KivoShape{.weight = 700, .pixelSize = 12}, false),
                 1);
  app->addWidget(broadcastLabel(QStringLiteral("الآن"), card, "adminBroadcastPreviewNow", KivoRole::mutedText, KivoShape{.pixelSize = 11},
                                false));
  lines->addLayout(app);
  // The title is held to two lines and the message below to three, so a long text doesn't stretch
  // the card.
  m_title = new ClampedTextLabel(QString(), 2, card);
  m_title->setObjectName(QStringLiteral("adminBroadcastPreviewTitleText"));
  lines->addWidget(m_title);
  m_message = new ClampedTextLabel(QString(), 3, card);
  m_message->setObjectName(QStringLiteral("adminBroadcastPreviewMessage"));
  lines->addWidget(m_message);

  // Two widgets share one place in the card: this one draws the bytes of a picked file, and
  // m_network loads an address. Both start hidden, and showContent() shows one of them at most.
  auto* picked = new BroadcastCoverImage(8, card);
  picked->setObjectName(QStringLiteral("adminBroadcastPreviewPicked"));
  picked->setFixedHeight(110);
  picked->hide();
  lines->addWidget(picked);
  auto* broken = new QLabel;
  broken->setObjectName(QStringLiteral("adminBroadcastPreviewBroken"));
  broken->setAlignment(Qt::AlignCenter);
  broken->setPixmap(iconFor(QStringLiteral("broken_image"), 22, KivoColor::mutedText()).pixmap(22, 22));
  setRole(broken, KivoRole::softBox, std::nullopt, KivoShape{.radius = 8});
  KivoNetworkImage::Options options;
  options.fit = KivoImageFit::cover;
  options.height = 110;
  m_network = new KivoNetworkImage(std::nullopt, broken, options, card);
  m_network->setObjectName(QStringLiteral("adminBroadcastPreviewImage"));
  m_network->setFixedHeight(110);
  m_network->hide();
  // A picture that fails to load leaves a strip 50 pixels high instead of an empty area of 110.
  // showContent() restores 110 before it starts on a new address.
  connect(m_network, &KivoNetworkImage::loadFinished, this, [this](bool ok) { m_network->setFixedHeight(ok ? 110 : 50); });
  lines->addWidget(m_network);

  auto* chips = new QHBoxLayout;
  chips->setSpacing(6);
  m_audience = broadcastLabel(QString(), card, "adminBroadcastPreviewAudience", KivoRole::pill, KivoShape{.weight = 600, .pixelSize = 11},
                              false);
  chips->addWidget(m_audience);
  m_link = new QFrame(card);
  m_link->setObjectName(QStringLiteral("adminBroadcastPreviewLink"));
  setRole(m_link, KivoRole::pill, broadcastBlue());
  auto* linkRow = new QHBoxLayout(m_link);
  linkRow->setContentsMargins(8, 2, 10, 2);
  linkRow->setSpacing(4);
  linkRow->addWidget(new KivoIconLabel(QStringLiteral("link"), 14, broadcastBlue(), m_link));
  auto* linkText = broadcastLabel(QStringLiteral("رابط تفاعلي"), m_link, "adminBroadcastPreviewLinkText", KivoRole::tintedText,
                                  KivoShape{.weight = 600, .pixelSize = 11}, false);
  setTint(linkText, broadcastBlue());
  linkRow->addWidget(linkText);
  chips->addWidget(m_link);
  chips->addStretch(1);
  lines->addLayout(chips);
  screen->addWidget(card);
  // The stretch takes up the height the card doesn't need, so with the minimum below the phone
  // keeps its shape when the content is short.
  screen->addStretch(1);
  phone->setMinimumHeight(300);
  column->addWidget(phone);
  column->addWidget(broadcastLabel(QStringLiteral("💡 يتغير هذا النموذج فورياً مع كتابتك للإشعار"), panel->content(),
                                   "adminBroadcastPreviewHint", KivoRole::mutedText, KivoShape{.pixelSize = 12}));
}

// Draws one state of the form, with grey sample texts where the title or message is empty. The
// "placeholder" property records which of the two is shown, since the label's text alone doesn't
// tell. It expects texts that are already trimmed, as syncPreview() supplies them.
void AdminBroadcastPhonePreview::showContent(const Content& content) {
  m_clock->setText(content.now.toLocalTime().toString(QStringLiteral("HH:mm")));
  if (content.title.isEmpty()) {
    m_title->setText(QStringLiteral("عنوان الإشعار يظهر هنا..."));
    setRole(m_title, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700});
    m_title->setProperty("placeholder", true);
  } else {
    m_title->setText(content.title);
    setRole(m_title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
    m_title->setProperty("placeholder", false);
  }
  if (content.message.isEmpty()) {
    m_message->setText(QStringLiteral("هنا يظهر نص الرسالة الترويجية أو التنبيهية التي ستصل للمستخدمين على هواتفهم..."));
    setRole(m_message, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 13});
    m_message->setProperty("placeholder", true);
  } else {
    m_message->setText(content.message);
    setRole(m_message, KivoRole::bodyText, std::nullopt, KivoShape{.pixelSize = 13});
    m_message->setProperty("placeholder", false);
  }
  auto* picked = findChild<BroadcastCoverImage*>(QStringLiteral("adminBroadcastPreviewPicked"));
  // Picked bytes win over an address. When neither is there, both picture widgets are hidden and
  // m_imageSource is empty.
  if (!content.imageBytes.isEmpty()) {
    // This runs for edits in the other fields too, so the picture is decoded only if the bytes
    // differ from those of the last call.
    if (content.imageBytes != m_imageBytes) picked->setImage(QImage::fromData(content.imageBytes));
    picked->show();
    m_network->hide();
    m_imageSource = QStringLiteral("bytes");
  } else if (!content.imageUrl.isEmpty()) {
    picked->hide();
    // Comparing with the last address keeps a keystroke in the title from loading the same picture
    // again.
    if (content.imageUrl != m_imageUrl) {
      m_network->setFixedHeight(110);
      m_network->setUrl(content.imageUrl);
    }
    m_network->show();
    m_imageSource = QStringLiteral("url");
  } else {
    picked->hide();
    m_network->hide();
    m_imageSource.clear();
  }
  // Stored after the comparisons above, which need the values of the previous call. Moved further
  // up, these two lines would make new content look unchanged, and the picture would not be
  // replaced.
  m_imageBytes = content.imageBytes;
  m_imageUrl = content.imageUrl;
  m_audience->setText(broadcastAudienceLabel(content.audience));
  m_link->setVisible(!content.link.isEmpty());
}

// The shown...() functions read the widgets themselves and not the last content, so for an empty
// title or message they return the sample text.
QString AdminBroadcastPhonePreview::shownTitle() const { return m_title->text(); }
QString AdminBroadcastPhonePreview::shownMessage() const { return m_message->text(); }
QString AdminBroadcastPhonePreview::shownClock() const { return m_clock->text(); }
QString AdminBroadcastPhonePreview::shownAudience() const { return m_audience->text(); }
// isHidden() reports whether the chip itself was hidden. isVisible() would also be false while a
// parent isn't on screen, and so would give the wrong answer before the window is shown.
bool AdminBroadcastPhonePreview::showsLinkChip() const { return !m_link->isHidden(); }

}  // namespace kivo::admin
