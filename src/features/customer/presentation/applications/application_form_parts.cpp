/*
 * Supplies the building blocks of the application forms: a digit filter, step buttons, terms with
 * an agreement box, upload tiles, an error box, a drop-down and a status card. The blocks hold
 * little state of their own: the owning screen pushes values in through setters, and user actions
 * go back out as signals or a callback. A click on the agreement or on an upload button changes
 * nothing by itself; the screen decides and then calls the setter. Setters do not send the request
 * signals, so a screen can call them from its own handlers without starting a loop.
 */
#include "features/customer/presentation/applications/application_form_parts.h"

#include "core/theme/kivo_role.h"

#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/kivo_text_label.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/presentation/applications/application_rules.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kivo {

AsciiDigitsValidator::AsciiDigitsValidator(int maxLength, QObject* parent) : QValidator(parent), m_maxLength(maxLength) {}

// Cleans the text in place instead of refusing it, so a pasted "12a34" becomes "1234" and is not
// lost. With the cursor after the "a", two digits stand before it, so it ends up after the "2".
// That count has to be taken before the input is overwritten.
QValidator::State AsciiDigitsValidator::validate(QString& input, int& position) const {
  // The cursor stays after the same digits it followed.
  const int digitsBefore = keepAsciiDigits(input.left(position), input.size()).size();
  // The length limit applies to the digits that remain, not to the raw text, so separators in a
  // pasted number do not use it up.
  input = keepAsciiDigits(input, m_maxLength);
  // Cutting to the limit can leave fewer digits than stood before the cursor: with six before it
  // and a limit of four, it moves to 4, the end of the text.
  position = std::min(digitsBefore, static_cast<int>(input.size()));
  // Acceptable whatever the result, empty text included, so the validator does not tell whether a
  // required field is filled or long enough.
  return Acceptable;
}

// ---- Step buttons ----------------------------------------------------------------------------------

ApplicationStepButtons::ApplicationStepButtons(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("applicationStepButtons"));
  m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(12);
  m_back = new QPushButton(this);
  m_back->setObjectName(QStringLiteral("applicationBack"));
  setRole(m_back, KivoRole::outlinedButton);
  m_back->setMinimumHeight(44);
  m_primary = new QPushButton(this);
  m_primary->setObjectName(QStringLiteral("applicationPrimary"));
  m_primary->setMinimumHeight(44);
  // The spinner sits in a layout of the button itself, centred where the label normally stands;
  // setState() shows one or the other.
  auto* spinnerRow = new QHBoxLayout(m_primary);
  spinnerRow->setContentsMargins(0, 0, 0, 0);
  m_spinner = new KivoSpinner(18, 2, KivoColor::onPrimaryFill(), m_primary);
  m_spinner->setObjectName(QStringLiteral("applicationPrimarySpinner"));
  m_spinner->hide();
  spinnerRow->addWidget(m_spinner, 0, Qt::AlignCenter);
  for (QPushButton* button : {m_back, m_primary}) {
    button->setCursor(Qt::PointingHandCursor);
    m_layout->addWidget(button, 1);
  }
  connect(m_back, &QPushButton::clicked, this, &ApplicationStepButtons::backRequested);
  connect(m_primary, &QPushButton::clicked, this, &ApplicationStepButtons::primaryRequested);
  // Until the owner calls setState(), both buttons are disabled and the primary one has no label.
  setState(false, false, QString(), false);
}

// Busy just swaps the label for the spinner and disables nothing. A caller that wants no clicks
// during its work must also pass false for the enabled flags. The accessible name keeps the label,
// so a screen reader can still name the button while its text is empty.
void ApplicationStepButtons::setState(bool backEnabled, bool primaryEnabled, const QString& primaryLabel, bool busy) {
  m_primaryLabel = primaryLabel;
  m_busy = busy;
  m_back->setEnabled(backEnabled);
  m_primary->setEnabled(primaryEnabled);
  m_back->setText(pickText(this, QStringLiteral("Back"), QStringLiteral("رجوع")));
  m_primary->setText(busy ? QString() : primaryLabel);
  m_primary->setAccessibleName(primaryLabel);
  m_spinner->setVisible(busy);
}

void ApplicationStepButtons::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyWidth(event->size().width());
}

void ApplicationStepButtons::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The Back wording belongs to this widget and can be renewed here. The primary label comes from
  // the owner, who has to pass it again in the new language.
  if (event->type() == QEvent::LocaleChange) m_back->setText(pickText(this, QStringLiteral("Back"), QStringLiteral("رجوع")));
}

// Runs on every resize but touches the layout just when the width crosses kSideBySideFrom; a width
// equal to it counts as side by side.
void ApplicationStepButtons::applyWidth(int width) {
  const bool sideBySide = width >= kSideBySideFrom;
  if (sideBySide == m_sideBySide) return;
  m_sideBySide = sideBySide;
  // A horizontal box follows the reading direction, so Back stays at the reading start.
  m_layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// ---- Terms -----------------------------------------------------------------------------------------

QWidget* newApplicationTermsList(const QStringList& terms, QWidget* parent) {
  auto* list = new QWidget(parent);
  list->setObjectName(QStringLiteral("applicationTerms"));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  for (const QString& term : terms) {
    // Skipping blank terms avoids a check mark with no text beside it. If all terms are blank, the
    // result is an empty widget, not null.
    if (term.trimmed().isEmpty()) continue;
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new KivoIconLabel(QStringLiteral("check_circle"), 18, KivoColor::primary()), 0, Qt::AlignTop);
    auto* text = new QLabel(term);
    text->setObjectName(QStringLiteral("applicationTerm"));
    // Plain text shows a term exactly as written, even if it contains characters that look like
    // markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    column->addLayout(row);
  }
  return list;
}

ApplicationTermsSection::ApplicationTermsSection(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("applicationTermsSection"));
  setLook(this, KivoLook{.role = KivoRole::softBox, .tint = KivoColor::surface().at(0.6), .side = KivoColor::divider().at(0.8),
                         .shape = {.radius = 24}});
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(0);
  m_title = kivoTextLabel(QString(), 15, QFont::Black);
  m_title->setObjectName(QStringLiteral("applicationTermsTitle"));
  m_title->setWordWrap(true);
  column->addWidget(m_title);
  column->addSpacing(14);
  m_termsHolder = new QVBoxLayout;
  m_termsHolder->setContentsMargins(0, 0, 0, 0);
  column->addLayout(m_termsHolder);
  column->addSpacing(16);
  m_row = new QWidget(this);
  m_row->setObjectName(QStringLiteral("applicationAgreeRow"));
  m_row->setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(m_row);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  m_check = new QCheckBox(m_row);
  m_check->setObjectName(QStringLiteral("applicationAgreeCheck"));
  m_agreeLabel = kivoTextLabel(QString(), 14, QFont::Black);
  m_agreeLabel->setObjectName(QStringLiteral("applicationAgreeLabel"));
  m_agreeLabel->setWordWrap(true);
  m_agreeLabel->setParent(m_row);
  row->addWidget(m_check);
  row->addWidget(m_agreeLabel, 1);
  column->addWidget(m_row);
  // The filter watches the row and its label, so a click on the words or on the free space beside
  // them asks for the change just as the box does.
  m_row->installEventFilter(this);
  m_agreeLabel->installEventFilter(this);
  // By the time clicked arrives, the box has already toggled itself. From an unagreed state,
  // checked is true, the box is put back to false and agreementRequested(true) goes out; the tick
  // appears once the owner calls setAgreed(true). setChecked() does not send clicked, so this
  // handler does not call itself.
  connect(m_check, &QCheckBox::clicked, this, [this](bool checked) {
    // The check shows what the screen passes; the click only asks for the change.
    m_check->setChecked(m_agreed);
    if (m_active) emit agreementRequested(checked);
  });
}

void ApplicationTermsSection::setTexts(const QString& title, const QStringList& terms, const QString& agreeLabel) {
  m_title->setText(title);
  m_agreeLabel->setText(agreeLabel);
  m_check->setAccessibleName(agreeLabel);
  // Deleting the old list also takes it out of m_termsHolder, so repeated calls leave one list
  // there. The agreement is not reset: an owner that shows different terms and wants a fresh
  // consent must call setAgreed(false).
  delete m_terms;
  m_terms = newApplicationTermsList(terms, this);
  m_termsHolder->addWidget(m_terms);
}

void ApplicationTermsSection::setAgreed(bool agreed) {
  m_agreed = agreed;
  m_check->setChecked(agreed);
}

// m_active is kept apart from the enabled state of the controls because the event filter sees
// releases on the row, which stays enabled.
void ApplicationTermsSection::setActive(bool active) {
  m_active = active;
  m_check->setEnabled(active);
  m_agreeLabel->setEnabled(active);
}

// A left release asks for the opposite of the agreed state. Releases of other buttons, or while
// inactive, are swallowed without a request. Returning true for the label also keeps the event
// from travelling on to the row, which would ask a second time.
bool ApplicationTermsSection::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == m_row || watched == m_agreeLabel) && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && m_active) emit agreementRequested(!m_agreed);
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

// ---- Upload tile -----------------------------------------------------------------------------------

ApplicationUploadTile::ApplicationUploadTile(const QString& key, QWidget* parent) : QWidget(parent), m_key(key) {
  // The key names the parts and comes back in pickRequested, so one handler can serve several
  // tiles: the key "front" gives "frontTile" and "frontPick".
  setObjectName(key + QStringLiteral("Tile"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  m_label = kivoTextLabel(QString(), 14, QFont::Black);
  m_label->setObjectName(QStringLiteral("uploadLabel"));
  m_label->setWordWrap(true);
  m_file = new QLabel(this);
  m_file->setObjectName(QStringLiteral("uploadFileName"));
  m_file->setTextFormat(Qt::PlainText);
  m_file->setWordWrap(true);
  setRole(m_file, KivoRole::mutedText);
  m_error = kivoTextLabel(QString(), 13, QFont::DemiBold);
  m_error->setObjectName(QStringLiteral("uploadError"));
  m_error->setWordWrap(true);
  setRole(m_error, KivoRole::errorText);
  column->addWidget(m_label);
  column->addWidget(m_file);
  column->addWidget(m_error);
  row->addLayout(column, 1);
  m_pick = new QPushButton(this);
  m_pick->setObjectName(key + QStringLiteral("Pick"));
  m_pick->setCursor(Qt::PointingHandCursor);
  m_pick->setMinimumHeight(40);
  row->addWidget(m_pick, 0, Qt::AlignVCenter);
  connect(m_pick, &QPushButton::clicked, this, [this] { emit pickRequested(m_key); });
}

// Sets the whole tile in one go, in the language of the moment of the call. A missing file shows
// the placeholder and "Choose", a present one its name and "Change". An error made of blanks
// counts as none and takes up no space.
void ApplicationUploadTile::setContent(const QString& label, const std::optional<PickedFile>& file, const QString& error,
                                       bool canPick) {
  m_label->setText(label);
  m_file->setText(file ? file->name : pickText(this, QStringLiteral("No file selected"), QStringLiteral("لم يتم اختيار ملف")));
  m_error->setText(error.trimmed());
  m_error->setVisible(!error.trimmed().isEmpty());
  m_pick->setText(file ? pickText(this, QStringLiteral("Change"), QStringLiteral("تغيير"))
                       : pickText(this, QStringLiteral("Choose"), QStringLiteral("اختيار")));
  m_pick->setAccessibleName(label);
  m_pick->setIcon(iconFor(QStringLiteral("upload"), 18, KivoColor::onPrimaryFill()));
  m_pick->setEnabled(canPick);
}

// ---- Message box -----------------------------------------------------------------------------------

ApplicationErrorBox::ApplicationErrorBox(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("applicationErrorBox"));
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignCenter);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  applyLook();
  hide();
}

// An empty message hides the box, so clearing an error needs no separate call.
void ApplicationErrorBox::setMessage(const QString& message) {
  setText(message);
  setVisible(!message.isEmpty());
}

void ApplicationErrorBox::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // The look is applied again whenever the box gets another parent, for instance when a layout
  // takes it in after construction.
  if (event->type() == QEvent::ParentChange) applyLook();
}

// The fill strength works out as 0.55 * 0.3 = 0.165, fainter than the border's 0.25, while the
// text takes the error colour itself.
void ApplicationErrorBox::applyLook() {
  setLook(this, KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::error().at(0.55 * 0.3), .ink = KivoColor::error(),
                         .side = KivoColor::error().at(0.25), .shape = {.radius = 16, .padding = QMargins(14, 12, 14, 12)}});
}

// ---- Drop-down -------------------------------------------------------------------------------------

ApplicationDropdown::ApplicationDropdown(const QString& key, QWidget* parent) : QWidget(parent), m_key(key) {
  setObjectName(key + QStringLiteral("Field"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  // Like the text inputs' labels: semi-bold, at the reading start whatever the text's script.
  m_label = new QLabel(this);
  m_label->setObjectName(QStringLiteral("dropdownLabel"));
  QFont labelFont = m_label->font();
  labelFont.setWeight(QFont::DemiBold);
  m_label->setFont(labelFont);
  m_combo = new QComboBox(this);
  m_combo->setObjectName(key);
  m_combo->setMinimumHeight(40);
  m_error = new QLabel(this);
  m_error->setObjectName(QStringLiteral("dropdownError"));
  m_error->setWordWrap(true);
  setRole(m_error, KivoRole::errorText);
  m_error->hide();
  column->addWidget(m_label);
  column->addWidget(m_combo);
  column->addWidget(m_error);
  // activated comes from user choices and not from setCurrentIndex(), so filling the list does not
  // report a choice. An entry with an empty value can be picked but is not reported. The combo has
  // already moved to the picked entry by then; the next setItems() aligns it with the owner's
  // value.
  connect(m_combo, &QComboBox::activated, this, [this](int index) {
    const QString value = m_combo->itemData(index).toString();
    if (!value.isEmpty()) emit chosen(value);
  });
}

// Compares the wanted entries with those in the combo and rebuilds it just on a difference, so
// frequent calls with the same list do not disturb it. The separator keeps value and text apart:
// without it, value "ab" with text "c" would equal value "a" with text "bc".
void ApplicationDropdown::setItems(const QList<Item>& items, const std::optional<QString>& current) {
  QStringList fresh;
  for (const Item& item : items) fresh << item.value + QLatin1Char('\x1f') + item.text;
  QStringList shown;
  for (int i = 0; i < m_combo->count(); ++i) {
    shown << m_combo->itemData(i).toString() + QLatin1Char('\x1f') + m_combo->itemText(i);
  }
  if (fresh != shown) {
    const QSignalBlocker blocker(m_combo);
    m_combo->clear();
    for (const Item& item : items) m_combo->addItem(item.text, item.value);
  }
  // The index is set even when the list was not rebuilt, since the value may have changed alone.
  // After a rebuild it is needed as well, because a combo box selects the first entry added to an
  // empty list. No value, or one not in the list, gives -1 and shows no selection; of duplicate
  // values the first is taken.
  const int index = current ? m_combo->findData(*current) : -1;
  const QSignalBlocker blocker(m_combo);
  m_combo->setCurrentIndex(index);
}

// The side is worked out from the layout direction at the time of the call, so a later change of
// direction needs another call. AlignAbsolute stops Qt from mirroring the chosen side a second
// time in a right-to-left layout.
void ApplicationDropdown::setLabel(const QString& label) {
  // An Arabic-only label stays at the reading start of an English page too.
  m_label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
  m_label->setText(label);
  m_combo->setAccessibleName(label);
}

void ApplicationDropdown::setError(const QString& error) {
  m_error->setText(error);
  m_error->setVisible(!error.isEmpty());
}

QStringList ApplicationDropdown::values() const {
  QStringList values;
  for (int i = 0; i < m_combo->count(); ++i) values << m_combo->itemData(i).toString();
  return values;
}

// No selection gives nullopt, while a selected entry with an empty value gives an empty string;
// callers must tell the two apart.
std::optional<QString> ApplicationDropdown::currentValue() const {
  if (m_combo->currentIndex() < 0) return std::nullopt;
  return m_combo->currentData().toString();
}

// ---- Status card -----------------------------------------------------------------------------------

QWidget* newApplicationStatusView(const ApplicationStatusContent& content, std::function<void()> onButton,
                                  QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("applicationStatusView"));
  // The stretches 1, 4 and 1 give the card about two thirds of the width until it reaches 560 px:
  // a view of 600 px leaves it about 400 px, and one of 1200 px would give 800 but is held at 560.
  // The side stretches take the rest and keep it centred.
  auto* centred = new QHBoxLayout(view);
  centred->setContentsMargins(0, 12, 0, 12);
  auto* card = new GlassCard(view);
  card->setMaximumWidth(560);
  card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  centred->addStretch(1);
  centred->addWidget(card, 4);
  centred->addStretch(1);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(8, 16, 8, 16);
  column->setSpacing(12);
  auto* icon = new KivoIconLabel(content.icon, 64, content.iconColor, card);
  icon->setObjectName(QStringLiteral("applicationStatusIcon"));
  column->addWidget(icon, 0, Qt::AlignHCenter);
  auto* title = kivoTextLabel(content.title, 20, QFont::Bold, Qt::AlignCenter);
  title->setObjectName(QStringLiteral("applicationStatusTitle"));
  title->setWordWrap(true);
  column->addWidget(title);
  auto* lines = new QLabel(content.lines, card);
  lines->setObjectName(QStringLiteral("applicationStatusText"));
  lines->setTextFormat(Qt::PlainText);
  lines->setAlignment(Qt::AlignCenter);
  lines->setWordWrap(true);
  setRole(lines, KivoRole::mutedText);
  column->addWidget(lines);
  auto* button = new QPushButton(iconFor(content.buttonIcon, 18, KivoColor::onPrimaryFill()), content.buttonText, card);
  button->setMinimumWidth(200);
  button->setObjectName(QStringLiteral("applicationStatusButton"));
  button->setMinimumHeight(44);
  button->setCursor(Qt::PointingHandCursor);
  // The callback moves into the connection, and with the view as context it is dropped when the
  // view is destroyed. An empty callback makes the button do nothing, where calling it would
  // throw. Content is read once while building, so a changed status needs a new view.
  QObject::connect(button, &QPushButton::clicked, view, [onButton = std::move(onButton)] {
    if (onButton) onButton();
  });
  column->addWidget(button, 0, Qt::AlignHCenter);
  return view;
}

}  // namespace kivo
