// The pricing and settings section of the rides console: one scrolling form over the console's
// settings. Every control writes into the console's form as it changes and is filled from it
// after each load; only the save button and the service switch send anything. Until the settings
// have loaded, the failure and Retry stand in the form's place, so the built-in values are never
// saved over the service's.

#include "features/dashboard/presentation/screens/admin/rides/admin_rides_sections.h"

#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/responsive_columns_layout.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_ride_money_rules.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace kivo::admin {

namespace {

// A six-digit literal goes through QColor's QRgb constructor, which ignores the alpha byte, so
// these accents are opaque; the lighter tints are made later with at(). Green, red and amber also
// carry meaning further down: green for a running service or unrestricted coverage, red for a
// stopped service, amber for coverage narrowed to some governorates.
const KivoColor kSettingsGreen = KivoColor::fixed(QColor(0x16A34A));
const KivoColor kSettingsRed = KivoColor::fixed(QColor(0xDC2626));
const KivoColor kSettingsAmber = KivoColor::fixed(QColor(0xF59E0B));
const KivoColor kSettingsTeal = KivoColor::fixed(QColor(0x0F766E));
const KivoColor kSettingsGrey = KivoColor::fixed(QColor(0x9E9E9E));
const KivoColor kSettingsBlue = KivoColor::fixed(QColor(0x1976D2));
const KivoColor kSettingsIndigo = KivoColor::fixed(QColor(0x4F46E5));
const KivoColor kSettingsGold = KivoColor::fixed(QColor(0xD4A13A));
const KivoColor kSettingsPurple = KivoColor::fixed(QColor(0x7B1FA2));

// This width is the point where settingsRow stops stacking its fields. It applies to rows of three
// fields as well as two.
constexpr int kSettingsTwoColumnsFrom = 520;

// Sets a field's text only when it differs, so the caret of the field being typed in stays.
void settingsSetText(QLineEdit* edit, const QString& text) {
  if (edit->text() != text) edit->setText(text);
}

// Unlike QLineEdit's textEdited, QPlainTextEdit's textChanged also fires when the program sets the
// text, so a caller must hold m_filling while it runs. The comparison matters here too, since
// setPlainText resets the caret and drops the undo history.
void settingsSetText(QPlainTextEdit* edit, const QString& text) {
  if (edit->toPlainText() != text) edit->setPlainText(text);
}

// A card of the section: the icon in a small square of its accent, the title in bold over the
// dimmed subtitle, the badges at the row's end, a thin divider, then the body.
struct SettingsCard {
  // The struct is a plain bundle of pointers that can be copied into lambdas. The card belongs to
  // its Qt parent and the two layouts belong to the card, so nobody deletes anything through it.
  // Both layouts come back empty for the caller to fill.
  QFrame* card;
  QVBoxLayout* body;
  QHBoxLayout* badges;
};

// Builds the frame that the numbered blocks of buildForm share, apart from the service panel and
// the save button. The accent colours the icon and, at 15 percent, the square behind it. Callers
// should create their widgets with the returned card as parent and add them to body; whatever goes
// into badges sits to the right of the titles, because the text column takes all the spare width
// of the header.
SettingsCard settingsSectionCard(const KivoColor& accent, const QString& icon, const QString& title, const QString& subtitle,
                                 const QString& name, QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName(name);
  setRole(card, KivoRole::card, std::nullopt, KivoShape{.radius = 16});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 14, 16, 16);
  column->setSpacing(10);
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  auto* square = new QFrame(card);
  square->setFixedSize(36, 36);
  setRole(square, KivoRole::tintedBox, accent.at(0.15), KivoShape{.radius = 10});
  auto* squareLayout = new QVBoxLayout(square);
  squareLayout->setContentsMargins(0, 0, 0, 0);
  squareLayout->addWidget(new KivoIconLabel(icon, 20, accent, square), 0, Qt::AlignCenter);
  header->addWidget(square, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(ridesLabel(title, KivoRole::strongText, card, 800, 15));
  texts->addWidget(ridesLabel(subtitle, KivoRole::mutedText, card, std::nullopt, 12));
  header->addLayout(texts, 1);
  auto* badges = new QHBoxLayout;
  badges->setSpacing(6);
  header->addLayout(badges);
  column->addLayout(header);
  column->addWidget(ridesDivider(card));
  auto* body = new QVBoxLayout;
  body->setSpacing(10);
  column->addLayout(body);
  return {card, body, badges};
}

// Fields side by side from 520 px, else one under the other.
QWidget* settingsRow(const QList<QWidget*>& fields, QWidget* parent) {
  auto* row = new QWidget(parent);
  // One equal share per field, so the list's length sets the number of columns: two fields give
  // {1, 1}, and the three waiting and radius fields give {1, 1, 1}.
  std::vector<int> shares(size_t(fields.size()), 1);
  auto* layout = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(kSettingsTwoColumnsFrom, shares), 12, 10, 10, row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* field : fields) {
    // The fields usually arrive built with a null parent, because the row does not exist yet when
    // the argument list is evaluated. Here the row takes ownership; a field left out of this step
    // would stay a window of its own and would not be freed with the form.
    field->setParent(row);
    layout->addWidget(field);
  }
  return row;
}

QLabel* settingsHeading(const QString& text, QWidget* parent) { return ridesLabel(text, KivoRole::strongText, parent, 800, 13); }

}  // namespace

// Puts the failure panel and the scrolling form into one column, and refreshState shows exactly
// one of them. The order matters: buildForm fills m_fillers and m_stateRefreshers, then the
// signals are connected, and only then do both refreshes run once. That first run covers settings
// that were loaded before this section was created, for which no further signal need come.
AdminRideSettingsSection::AdminRideSettingsSection(AdminRidesScreen* screen, QWidget* parent) : QWidget(parent), m_screen(screen) {
  setObjectName(QStringLiteral("adminRideSettingsSection"));
  const bool ar = screen->arabic();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* failure = new QFrame(this);
  failure->setObjectName(QStringLiteral("adminRideSettingsFailure"));
  setRole(failure, KivoRole::card, std::nullopt, KivoShape{.radius = 16});
  auto* failureColumn = new QVBoxLayout(failure);
  failureColumn->setContentsMargins(20, 24, 20, 24);
  failureColumn->setSpacing(12);
  failureColumn->addWidget(new KivoIconLabel(QStringLiteral("cloud_off"), 40, KivoColor::error(), failure), 0, Qt::AlignHCenter);
  m_failureText = ridesLabel(QString(), KivoRole::errorText, failure, 700, 14);
  m_failureText->setObjectName(QStringLiteral("adminRideSettingsFailureText"));
  m_failureText->setAlignment(Qt::AlignCenter);
  failureColumn->addWidget(m_failureText);
  // The lambdas hold a QPointer and not the raw screen. It turns null when the screen is
  // destroyed, so a late click or refresh ends at the check instead of using a dead object. The
  // connections themselves name this section as context and end with it.
  QPointer<AdminRidesScreen> guard(screen);
  QPushButton* retry = ridesButton(bilingualText(ar, "Retry", "إعادة المحاولة"), QStringLiteral("refresh"), KivoRole::filledButton, std::nullopt,
                                   QStringLiteral("adminRideSettingsRetry"), failure);
  // The click starts the load and returns at once. Nothing is read from it here; the section
  // changes when the screen emits settingsChanged or settingsBusyChanged.
  connect(retry, &QPushButton::clicked, this, [guard] {
    if (guard) runDetached(guard->load());
  });
  failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
  m_failure = failure;
  outer->addWidget(failure, 0, Qt::AlignTop);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("adminRideSettingsScroll"));
  // The form is kept as wide as the viewport. With the horizontal bar switched off this is what
  // lets the rows fold into one column on a narrow window instead of being cut off at the side.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  // buildForm may be given a null parent because setWidget takes ownership of the form.
  // QScrollArea wants the widget's layout in place before this call, which holds since buildForm
  // installs it first.
  scroll->setWidget(buildForm(nullptr));
  m_form = scroll;
  // With factor 1 the scroll area takes the free height while it is visible. The spacer after it
  // has factor 0 and yields to it.
  outer->addWidget(scroll, 1);
  outer->addStretch(0);

  // After a load both halves run: the values are copied into the controls first, then everything
  // that depends on them is redrawn.
  connect(screen, &AdminRidesScreen::settingsChanged, this, [this] {
    refreshValues();
    refreshState();
  });
  // This signal redraws state only and leaves the text fields alone. It is more than a busy
  // notice: the switches, the governorate chips and the Clear button below emit it themselves
  // after changing the form, so that whatever depends on them follows at once.
  connect(screen, &AdminRidesScreen::settingsBusyChanged, this, [this] { refreshState(); });
  refreshValues();
  refreshState();
}

// Runs the fillers that buildForm registered, each copying one value from the screen into one
// control. While m_filling is set, the handlers of the text areas and switches return early, so
// filling a control is not taken for an edit and written back. One-line fields need no such check,
// as textEdited ignores setText.
void AdminRideSettingsSection::refreshValues() {
  m_filling = true;
  for (const std::function<void()>& fill : m_fillers) fill();
  m_filling = false;
}

// Redraws what depends on the settings without touching typed text. The panel follows
// settingsLoaded and not the presence of a failure: before the first load it stands there with an
// empty text, and a failure reported while the settings count as loaded does not hide the form.
void AdminRideSettingsSection::refreshState() {
  if (!m_screen) return;
  const bool loaded = m_screen->settingsLoaded();
  m_failure->setVisible(!loaded);
  m_form->setVisible(loaded);
  const std::optional<QString>& failure = m_screen->settingsFailure();
  m_failureText->setText(failure ? bilingualText(m_screen->arabic(), "Could not load the ride settings: ", "تعذر تحميل إعدادات المشاوير: ") + *failure
                                 : QString());
  // The refreshers run even while the form is hidden, so it already shows the right state when it
  // appears.
  for (const std::function<void()>& refresh : m_stateRefreshers) refresh();
}

// Builds the cards from top to bottom and returns the form. Four local helpers (tariffField,
// serviceLine, serviceText, switchRow) each create a control, connect it to the form and append a
// filler for it. Meant to run once: the two lists are only appended to, so a second call would
// leave the first form's lambdas in place. Those lambdas hold raw widget pointers and rely on the
// form living as long as the section.
QWidget* AdminRideSettingsSection::buildForm(QWidget* parent) {
  AdminRidesScreen* screen = m_screen;
  const bool ar = screen->arabic();
  QPointer<AdminRidesScreen> guard(screen);
  auto* form = new QWidget(parent);
  form->setObjectName(QStringLiteral("adminRideSettingsForm"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 6, 16);
  column->setSpacing(14);

  // A decimal, whole-number or text field of the tariff.
  const auto tariffField = [this, guard](const char* key, const QString& label, const QString& hint, const QString& suffix,
                                         const QString& note, QWidget* fieldParent) {
    // The key alone decides the kind of field. "waiting_free_minutes" is the whole number;
    // "surge_start_time", "surge_end_time" and also "surge_label" count as time, which here means
    // free text; "surge_multiplier" is excepted by name and stays a decimal like the rest. A new
    // key that starts with "surge_" becomes free text unless it is excepted as well.
    const bool whole = QLatin1String(key) == QLatin1String("waiting_free_minutes");
    const bool time = QLatin1String(key).startsWith(QLatin1String("surge_")) && QLatin1String(key) != QLatin1String("surge_multiplier");
    AdminFormFieldSpec spec;
    // The key becomes part of the object name, so "min_fare" is found as
    // "adminRideSetting_min_fare". Renaming a key renames the widget too.
    spec.objectName = QStringLiteral("adminRideSetting_") + QString::fromLatin1(key);
    spec.label = label;
    spec.hint = hint;
    spec.suffix = suffix;
    spec.note = note;
    // These are hints to an input method, such as an on-screen keyboard. They do not filter what a
    // hardware keyboard types, so the text reaches the tariff exactly as entered.
    spec.keyboard = whole ? Qt::ImhDigitsOnly : time ? Qt::ImhNone : Qt::ImhFormattedNumbersOnly;
    const AdminFormField field = adminFormField(fieldParent, spec);
    QLineEdit* edit = field.edit;
    // Decimals keep their left-to-right order inside the Arabic form, while the free texts follow
    // the direction of the layout around them.
    if (!whole && !time) edit->setLayoutDirection(Qt::LeftToRight);
    // textEdited fires for the user's typing but not for setText, so the filler below cannot
    // trigger it. The lambda copies the pointer in key and not the characters: a key must be a
    // string literal, or at least outlive the section.
    connect(edit, &QLineEdit::textEdited, this, [guard, key](const QString& text) {
      if (guard) guard->settingsForm().tariff.setText(key, text);
    });
    // Edits go out through settingsForm() and come back through settings(). After a load this puts
    // the stored text in place of whatever was typed.
    m_fillers << [guard, edit, key] {
      if (guard) settingsSetText(edit, guard->settings().tariff.text(key));
    };
    // The whole row with label and note is returned for the layout. The line edit inside it stays
    // reachable through the two lambdas above.
    return field.row;
  };
  // A one-line field of the service settings.
  const auto serviceLine = [this, guard](QString AdminRideServiceSettings::*member, const QString& label, const QString& hint,
                                         const QString& name, Qt::InputMethodHints keyboard, QWidget* fieldParent) {
    // Works like tariffField, but the target is a pointer to a QString member instead of a text
    // key, so a wrong field name fails to compile.
    AdminFormFieldSpec spec;
    spec.objectName = name;
    spec.label = label;
    spec.hint = hint;
    spec.keyboard = keyboard;
    const AdminFormField field = adminFormField(fieldParent, spec);
    QLineEdit* edit = field.edit;
    connect(edit, &QLineEdit::textEdited, this, [guard, member](const QString& text) {
      // The member access binds before the assignment, so this writes the chosen member of the
      // form that settingsForm() refers to.
      if (guard) guard->settingsForm().*member = text;
    });
    m_fillers << [guard, edit, member] {
      if (guard) settingsSetText(edit, guard->settings().*member);
    };
    return field.row;
  };
  // A field of several lines of the service settings.
  const auto serviceText = [this, guard](QString AdminRideServiceSettings::*member, const QString& label, const QString& hint,
                                         const QString& name, int lines, QWidget* fieldParent) {
    // The caption and the editor are stacked by hand here, because the field builder used above
    // gives a one-line edit.
    auto* holder = new QWidget(fieldParent);
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->setSpacing(4);
    QLabel* caption = ridesLabel(label, KivoRole::bodyText, holder, 700, 13);
    holderColumn->addWidget(caption);
    auto* edit = new QPlainTextEdit(holder);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    // Tab moves on to the next control, as in the one-line fields, instead of putting a tab
    // character into the text.
    edit->setTabChangesFocus(true);
    edit->setAccessibleName(label);
    // The height is fixed at the given number of lines plus 18 px: with a line spacing of 17 px,
    // two lines give 17 × 2 + 18 = 52 px. Longer text scrolls inside the box. The font is measured
    // once, here, so a later change of font does not resize the field.
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 18);
    holderColumn->addWidget(edit);
    // QPlainTextEdit has no signal for user edits alone. The m_filling check stands in for it;
    // without it, a load would run this handler and write the text it is just setting back into
    // the form.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, guard, edit, member] {
      if (!m_filling && guard) guard->settingsForm().*member = edit->toPlainText();
    });
    m_fillers << [guard, edit, member] {
      if (guard) settingsSetText(edit, guard->settings().*member);
    };
    return holder;
  };
  // A switch with its title and subtitle.
  const auto switchRow = [this, guard](const QString& title, const QString& subtitle, const QString& name, std::function<bool(const AdminRidesScreen&)> get,
                                       std::function<void(AdminRidesScreen&, bool)> set, QWidget* rowParent) {
    // The helper reads and writes through the two functions it is given, so one switch can stand
    // for a service setting and another for a tariff flag. The change stays in the form until it
    // is saved.
    auto* row = new QWidget(rowParent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(ridesLabel(title, KivoRole::strongText, row, 700, 13));
    if (!subtitle.isEmpty()) texts->addWidget(ridesLabel(subtitle, KivoRole::mutedText, row, std::nullopt, 11));
    layout->addLayout(texts, 1);
    auto* toggle = new QCheckBox(row);
    toggle->setObjectName(name);
    toggle->setAccessibleName(title);
    setRole(toggle, KivoRole::switchToggle);
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    // toggled fires for clicks and for setChecked alike, hence the m_filling check.
    connect(toggle, &QCheckBox::toggled, this, [this, guard, set](bool on) {
      if (m_filling || !guard) return;
      set(*guard, on);
      // Nothing has become busy; the signal is used to run refreshState. For the tiered switch: a
      // click writes tieredDistanceEnabled, this line runs the refreshers, the switch's own fill
      // finds nothing to change, and the card's refresher shows the threshold fields and the
      // "Active" badge.
      emit guard->settingsBusyChanged();
    });
    const auto fill = [this, guard, toggle, get] {
      // Stops when the switch already shows the value. This relies on settings() returning what
      // settingsForm() was just given; if the two differed, the fill would flip the switch back
      // right after a click.
      if (!guard || toggle->isChecked() == get(*guard)) return;
      // The earlier value is put back rather than false, because this fill also runs inside
      // refreshValues. Clearing the flag here would expose the fillers that follow: the one for
      // the message shown when disabled comes after the registration switch, and its textChanged
      // handler would then write to the form in the middle of the fill.
      const bool filling = m_filling;
      m_filling = true;
      toggle->setChecked(get(*guard));
      m_filling = filling;
    };
    // Registered in both lists: as a filler it takes the value after a load, and as a state
    // refresher it follows changes that are announced by settingsBusyChanged alone.
    m_fillers << fill;
    m_stateRefreshers << fill;
    return row;
  };

  // 1. The service switch.
  auto* status = new QFrame(form);
  status->setObjectName(QStringLiteral("adminRideServicePanel"));
  auto* statusRow = new QHBoxLayout(status);
  statusRow->setContentsMargins(16, 14, 16, 14);
  statusRow->setSpacing(12);
  auto* statusIcon = new KivoIconLabel(QStringLiteral("check_circle"), 28, kSettingsGreen, status);
  statusRow->addWidget(statusIcon);
  auto* statusTexts = new QVBoxLayout;
  statusTexts->setSpacing(2);
  statusTexts->addWidget(ridesLabel(bilingualText(ar, "Ride Service Status", "حالة خدمة المشاوير للعملاء"), KivoRole::strongText, status, 800, 15));
  QLabel* statusSubtitle = ridesLabel(QString(), KivoRole::bodyText, status, std::nullopt, 12);
  statusSubtitle->setObjectName(QStringLiteral("adminRideServiceSubtitle"));
  statusTexts->addWidget(statusSubtitle);
  statusRow->addLayout(statusTexts, 1);
  auto* serviceSwitch = new QCheckBox(status);
  serviceSwitch->setObjectName(QStringLiteral("adminRideServiceSwitch"));
  serviceSwitch->setAccessibleName(bilingualText(ar, "Ride Service Status", "حالة خدمة المشاوير للعملاء"));
  setRole(serviceSwitch, KivoRole::switchToggle);
  statusRow->addWidget(serviceSwitch);
  connect(serviceSwitch, &QCheckBox::toggled, this, [this, guard](bool on) {
    // Without the m_filling check, the refresher's own setChecked would count as a click and send
    // another request each time the switch had to be corrected.
    if (m_filling || !guard) return;
    runDetached(guard->toggleService(on));
  });
  m_stateRefreshers << [this, guard, status, statusIcon, statusSubtitle, serviceSwitch, ar] {
    if (!guard) return;
    const bool on = guard->settings().serviceEnabled;
    const KivoColor tint = on ? kSettingsGreen : kSettingsRed;
    // The look depends on the state, so it is set on each refresh and not when the panel is built:
    // a 10 percent fill and a 45 percent border of the same green or red.
    setLook(status, {.role = KivoRole::tintedBox, .tint = tint.at(0.10), .side = tint.at(0.45), .shape = KivoShape{.radius = 16}});
    statusIcon->setIconName(on ? QStringLiteral("check_circle") : QStringLiteral("power_settings_new"));
    statusIcon->setIconColor(tint);
    statusSubtitle->setText(on ? bilingualText(ar, "Service is active and available to customers", "الخدمة مفعلة حالياً ومتاحة للعملاء لطلب المشاوير")
                               : bilingualText(ar, "Service is disabled. Customers see the temporary pause message",
                                               "الخدمة معطلة حالياً ويظهر للعملاء أنها متوقفة مؤقتاً"));
    // Holding the flag around setChecked keeps this from calling toggleService. If serviceEnabled
    // returns to its former value after a request, the switch moves back without sending anything.
    // The previous flag is restored so that an outer fill stays marked as one.
    const bool filling = m_filling;
    m_filling = true;
    serviceSwitch->setChecked(on);
    m_filling = filling;
    // The switch shows the request at once and waits for its answer.
    serviceSwitch->setEnabled(guard->settingsLoaded() && !guard->serviceToggleBusy());
  };
  column->addWidget(status);

  // 2. Captains' registration and coverage.
  SettingsCard coverage = settingsSectionCard(kSettingsIndigo, QStringLiteral("map"), bilingualText(ar, "Captains Registration & Coverage", "تسجيل الكباتن والتغطية الجغرافية"),
                                              bilingualText(ar, "Manage driver registrations and operating regions",
                                                            "التحكم في استقبال طلبات الكباتن والمحافظات والمدن المسموح بها"),
                                              QStringLiteral("adminRideCoverageCard"), form);
  // The two lambdas capture nothing and get the screen as an argument, so switchRow's guard check
  // comes before either of them can run.
  coverage.body->addWidget(switchRow(
      bilingualText(ar, "Allow Captain Registration", "فتح باب تسجيل الكباتن الجدد"),
      bilingualText(ar, "Captains can apply even when ride service is offline for customers",
                    "متاح للكباتن التسجيل والتقديم حتى لو كانت خدمة العملاء معطلة (لتجهيز الأسطول مسبقاً)"),
      QStringLiteral("adminRideRegistrationSwitch"), [](const AdminRidesScreen& s) { return s.settings().allowCaptainRegistration; },
      [](AdminRidesScreen& s, bool on) { s.settingsForm().allowCaptainRegistration = on; }, coverage.card));
  auto* governorateHeading = new QHBoxLayout;
  governorateHeading->addWidget(settingsHeading(bilingualText(ar, "Enabled Governorates (Leave empty for all):",
                                                              "المحافظات المفعل بها الخدمة (اتركه فارغاً للتفعيل بكافة المحافظات):"),
                                                coverage.card),
                                1);
  QPushButton* clearAll = ridesButton(bilingualText(ar, "Clear (All)", "إلغاء التحديد (تفعيل للكل)"), QStringLiteral("clear_all"), KivoRole::textButton,
                                      kSettingsRed, QStringLiteral("adminRideGovernoratesClear"), coverage.card);
  connect(clearAll, &QPushButton::clicked, this, [guard] {
    if (!guard) return;
    // An empty list means that all governorates are covered, so clearing widens the service to
    // everywhere and does not turn it off.
    guard->settingsForm().enabledGovernorates.clear();
    emit guard->settingsBusyChanged();
  });
  governorateHeading->addWidget(clearAll);
  coverage.body->addLayout(governorateHeading);
  auto* chips = new QWidget(coverage.card);
  chips->setObjectName(QStringLiteral("adminRideGovernorateChips"));
  auto* flow = new KivoFlowLayout(chips, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  // The refresher needs the chips again later, so they are collected here; it copies the list of
  // pointers, and the chips remain owned by their container.
  QList<QPushButton*> governorateChips;
  for (const QString& name : rideCoverageGovernorates()) {
    QPushButton* chip = ridesButton(name, QString(), KivoRole::chip, kSettingsAmber, QStringLiteral("adminRideGovernorateChip"), chips);
    // The refresher compares this property with the chosen names, so selection does not depend on
    // the text the button displays.
    chip->setProperty("governorate", name);
    connect(chip, &QPushButton::clicked, this, [guard, name] {
      if (!guard) return;
      // This is a reference into the form, so the changes below take effect without being stored
      // back.
      QStringList& chosen = guard->settingsForm().enabledGovernorates;
      // A click adds or removes the name. From {A, B}, clicking A leaves {B}, and clicking it
      // again gives {B, A}: the list keeps the order of picking. removeAll also drops duplicates
      // that came with the loaded list; taking out one copy would leave the chip selected.
      if (chosen.contains(name)) {
        chosen.removeAll(name);
      } else {
        chosen << name;
      }
      emit guard->settingsBusyChanged();
    });
    flow->addWidget(chip);
    governorateChips << chip;
  }
  coverage.body->addWidget(chips);
  QLabel* summary = ridesLabel(QString(), KivoRole::tintedText, coverage.card, 700, 12);
  summary->setObjectName(QStringLiteral("adminRideCoverageSummary"));
  coverage.body->addWidget(summary);
  // Redraws the chips, the Clear button and the summary from the list in one go. A chosen name
  // that has no chip is not shown as a chip, yet it still counts as a restriction: Clear stays
  // visible, the summary stays amber, and Clear removes it with the others.
  m_stateRefreshers << [guard, clearAll, governorateChips, summary, ar] {
    if (!guard) return;
    const QStringList& chosen = guard->settings().enabledGovernorates;
    clearAll->setVisible(!chosen.isEmpty());
    for (QPushButton* chip : governorateChips) {
      const bool selected = chosen.contains(chip->property("governorate").toString());
      setSelected(chip, selected);
      // font() returns a constant reference, so the weight is changed on a copy that is then set
      // on the chip.
      QFont font = chip->font();
      font.setBold(selected);
      chip->setFont(font);
    }
    summary->setText(rideCoverageSummary(chosen, ar));
    setLook(summary, {.role = KivoRole::tintedText, .tint = chosen.isEmpty() ? kSettingsGreen : kSettingsAmber,
                      .shape = KivoShape{.weight = 700, .pixelSize = 12}});
  };
  // The cities are one free text, kept as typed; nothing here splits it into names. As its hint
  // says, an empty field stands for all areas.
  coverage.body->addWidget(serviceLine(&AdminRideServiceSettings::enabledCities, bilingualText(ar, "Enabled Cities / Zones", "المدن والمناطق المفعل بها التوصيل"),
                                       bilingualText(ar, "e.g. Sadat City, Giza (or leave empty for all)",
                                                     "مثال: كفرة نصار، مدينة السادات، الهرم (أو اتركه فارغاً لكل المناطق)"),
                                       QStringLiteral("adminRideEnabledCities"), Qt::ImhNone, coverage.card));
  coverage.body->addWidget(serviceText(&AdminRideServiceSettings::disabledMessageAr,
                                       bilingualText(ar, "Message shown when disabled", "رسالة التنبيه للعميل عند إيقاف الخدمة"),
                                       bilingualText(ar, "Custom message for customers...", "اكتب الرسالة التي تظهر للعميل..."),
                                       QStringLiteral("adminRideDisabledMessage"), 2, coverage.card));
  column->addWidget(coverage.card);

  // 3. The pricing scope, only with governorates to choose from.
  SettingsCard scope = settingsSectionCard(kSettingsBlue, QStringLiteral("public"), bilingualText(ar, "Pricing Scope", "نطاق تخصيص التسعير"),
                                           bilingualText(ar, "Configure platform-wide default or customize per governorate",
                                                         "اختر التسعير العام لكل المنصة أو خصص تسعيراً مستقلاً لمحافظة محددة"),
                                           QStringLiteral("adminRidePricingScopeCard"), form);
  scope.body->addWidget(settingsHeading(bilingualText(ar, "Target Pricing Scope", "النطاق المستهدف للتسعير الحالي"), scope.card));
  auto* scopeChoice = new QComboBox(scope.card);
  scopeChoice->setObjectName(QStringLiteral("adminRidePricingScope"));
  scopeChoice->setAccessibleName(bilingualText(ar, "Target Pricing Scope", "النطاق المستهدف للتسعير الحالي"));
  scope.body->addWidget(scopeChoice);
  // activated fires when the user picks an entry and not when the program sets the index, so the
  // refresher below cannot change the scope by itself.
  connect(scopeChoice, &QComboBox::activated, this, [guard, scopeChoice](int index) {
    if (!guard) return;
    const QVariant id = scopeChoice->itemData(index);
    // The global entry carries no data, so its QVariant is invalid and becomes nullopt, which is
    // how the global scope is written. A governorate entry hands over its id.
    guard->setPricingScope(id.isValid() ? std::optional<std::int64_t>(id.toLongLong()) : std::nullopt);
  });
  // Remembers which governorates the entries were built from, so an ordinary redraw leaves them
  // alone. It sits behind a shared_ptr because the refresher is stored as a std::function, whose
  // call cannot alter a plain captured copy and whose copies must share the memory. It starts as
  // nullopt, which differs even from an empty list, so the first run adds the global entry in any
  // case.
  auto builtFor = std::make_shared<std::optional<QList<Json>>>();
  m_stateRefreshers << [guard, scope, scopeChoice, builtFor, ar] {
    if (!guard) return;
    const QList<Json>& governorates = guard->settings().governorates;
    // With no governorates loaded, the card has nothing to offer besides the global entry and is
    // hidden whole.
    scope.card->setVisible(!governorates.isEmpty());
    // clear, addItem and setCurrentIndex would each announce a change of index. The blocker
    // silences the box until this refresher returns.
    const QSignalBlocker blocker(scopeChoice);
    // The entries follow the loaded governorates; the shown entry always follows the scope.
    if (*builtFor != governorates) {
      *builtFor = governorates;
      scopeChoice->clear();
      scopeChoice->addItem(bilingualText(ar, "🌐 Global Default Pricing (All Governorates)", "🌐 التسعير العام الافتراضي للمنصة (لكافة المحافظات)"));
      for (const Json& governorate : governorates) {
        const std::optional<std::int64_t> id = rideGovernorateId(governorate);
        // The cast to qint64 matters where std::int64_t is a long: QVariant has no constructor for
        // long and the call would be ambiguous. A governorate without an id gets an invalid
        // variant, and the loop below passes over it.
        scopeChoice->addItem(rideGovernorateLabel(governorate), id ? QVariant(qint64(*id)) : QVariant());
      }
    }
    // Entry 0 is the global one and the fallback, so the search starts at 1. With ids 3 and 7 in
    // entries 1 and 2, scope 7 gives index 2. A scope of nullopt equals no id and leaves 0, as
    // does an id that is no longer in the list.
    int current = 0;
    for (int index = 1; index < scopeChoice->count(); ++index) {
      const QVariant id = scopeChoice->itemData(index);
      // The validity check comes first because an invalid variant converts to 0, which could be
      // mistaken for a real id.
      if (id.isValid() && guard->pricingScope() == id.toLongLong()) current = index;
    }
    scopeChoice->setCurrentIndex(current);
  };
  column->addWidget(scope.card);

  const QString egp = bilingualText(ar, "EGP", "ج.م");
  // 4. Private cars.
  SettingsCard car = settingsSectionCard(kSettingsBlue, QStringLiteral("directions_car"), bilingualText(ar, "Private Car Pricing 🚗", "تسعير سيارات الملاكي 🚗"),
                                         bilingualText(ar, "Base fare and per-km rates for private cars", "فتحة العداد وسعر الكيلو داخل وخارج المدينة للملاكي"),
                                         QStringLiteral("adminRideCarCard"), form);
  const QString baseFare = bilingualText(ar, "Base Fare (EGP)", "فتحة العداد (ج.م)");
  const QString perKm = bilingualText(ar, "Per KM (EGP)", "سعر الكيلو (ج.م)");
  car.body->addWidget(settingsHeading(bilingualText(ar, "Inside City", "المشاوير داخل المدينة"), car.card));
  // The fields are created without a parent and settingsRow adopts them. A braced list is
  // evaluated from left to right, so the fillers are registered in the order in which the fields
  // appear.
  car.body->addWidget(settingsRow({tariffField("base_fare_inside", baseFare, QString(), QString(), QString(), nullptr),
                                   tariffField("km_rate_inside", perKm, QString(), QString(), QString(), nullptr)},
                                  car.card));
  car.body->addWidget(settingsHeading(bilingualText(ar, "Outside City", "المشاوير خارج المدينة"), car.card));
  car.body->addWidget(settingsRow({tariffField("base_fare_outside", baseFare, QString(), QString(), QString(), nullptr),
                                   tariffField("km_rate_outside", perKm, QString(), QString(), QString(), nullptr)},
                                  car.card));
  // A field on a line of its own skips settingsRow and so gets the card as its parent directly.
  car.body->addWidget(tariffField("min_fare", bilingualText(ar, "Car Min Fare (EGP)", "الحد الأدنى لأجرة المشوار للسيارة (ج.م)"), QString(), QString(),
                                  bilingualText(ar, "Minimum billable amount for any private car trip", "أقل مبلغ يمكن أن يدفعه العميل في أي مشوار سيارة ملاكي"),
                                  car.card));
  column->addWidget(car.card);

  // 5. Motorcycles.
  SettingsCard scooter = settingsSectionCard(kSettingsTeal, QStringLiteral("two_wheeler"),
                                             bilingualText(ar, "Motorcycle / Scooter Pricing 🛵", "تسعير الموتوسيكل / السكوتر 🛵"),
                                             bilingualText(ar, "Independent base fare, per-km rate, and minimum fare for scooters",
                                                           "تحديد فتحة عداد وسعر كيلو وحد أدنى منفصل للموتوسيكل عن السيارات"),
                                             QStringLiteral("adminRideScooterCard"), form);
  scooter.badges->addWidget(ridesTintBadge(bilingualText(ar, "Independent Rates", "تسعير مستقل تماماً"), kSettingsTeal,
                                           QStringLiteral("adminRideScooterBadge"), scooter.card));
  scooter.body->addWidget(settingsRow(
      {tariffField("scooter_base_fare", bilingualText(ar, "Scooter Base Fare (EGP)", "فتحة عداد الموتوسيكل (ج.م)"), QString(), QString(), QString(), nullptr),
       tariffField("scooter_km_rate", bilingualText(ar, "Scooter Per KM (EGP)", "سعر الكيلو للموتوسيكل (ج.م)"), QString(), QString(), QString(), nullptr)},
      scooter.card));
  // The discount is a percentage beside three amounts in pounds. Its note tells the admin that it
  // applies only when the scooter has no rates of its own.
  scooter.body->addWidget(settingsRow(
      {tariffField("scooter_min_fare", bilingualText(ar, "Scooter Min Fare (EGP)", "الحد الأدنى لمشوار الموتوسيكل (ج.م)"), QString(), QString(), QString(), nullptr),
       tariffField("scooter_discount_percent", bilingualText(ar, "Fallback Discount %", "خصم السكوتر النسبي البديل (%)"), QString(), QStringLiteral("%"),
                   bilingualText(ar, "Fallback only", "يُستخدم كبديل فقط في حال عدم تحديد تسعير"), nullptr)},
      scooter.card));
  // Nothing here calculates a fare. The note is fixed text in two languages, so both must be
  // reworded whenever the scooter rule changes. By the rule it states, a base of 10, a rate of 3
  // and a minimum of 20 make a 2 km trip come to 10 + 6 = 16, which is raised to 20.
  QLabel* scooterNote = ridesLabel(bilingualText(ar, "Scooter fare is calculated independently: Base Fare + (Distance × Scooter KM Rate), with Scooter Minimum Fare applied.",
                                                 "يتم احتساب مشوار الموتوسيكل: فتحة العداد + (المسافة × سعر الكيلو)، ولا يقل الناتج عن الحد الأدنى لمشوار الموتوسيكل."),
                                   KivoRole::mutedText, scooter.card, std::nullopt, 12);
  scooter.body->addWidget(scooterNote);
  column->addWidget(scooter.card);

  // 6. Tiered distances.
  SettingsCard tiered = settingsSectionCard(kSettingsTeal, QStringLiteral("alt_route"),
                                            bilingualText(ar, "Tiered Distance Pricing 🛣️", "تسعير شرائح المسافات (المسافات الطويلة) 🛣️"),
                                            bilingualText(ar, "Charge different per-km rates for distance beyond a specific cutoff (e.g. 30 km)",
                                                          "تحديد سعر مختلف للكيلومترات بعد مسافة معينة (مثال: حتى 30 كم بسعر وما زاد بسعر آخر)"),
                                            QStringLiteral("adminRideTieredCard"), form);
  // Both badges are built once and the refresher shows one of them, so a switch needs no widgets
  // created or deleted.
  QWidget* tieredOn = ridesTintBadge(bilingualText(ar, "Active ✓", "مفعل ✓"), kSettingsTeal, QStringLiteral("adminRideTieredActive"), tiered.card);
  QWidget* tieredOff = ridesTintBadge(bilingualText(ar, "Disabled", "معطل"), kSettingsGrey, QStringLiteral("adminRideTieredDisabled"), tiered.card);
  tiered.badges->addWidget(tieredOn);
  tiered.badges->addWidget(tieredOff);
  tiered.body->addWidget(switchRow(
      bilingualText(ar, "Enable Tiered Distance Pricing", "تفعيل نظام تسعير شرائح المسافات"),
      bilingualText(ar, "Kilometers up to threshold use base rate; extra kilometers use the tier-2 rate",
                    "عند التفعيل، يتم احتساب الكيلومترات حتى الحد بالسعر العادي وما بعد الحد بسعر الشريحة الثانية"),
      QStringLiteral("adminRideTieredSwitch"), [](const AdminRidesScreen& s) { return s.settings().tariff.tieredDistanceEnabled; },
      [](AdminRidesScreen& s, bool on) { s.settingsForm().tariff.tieredDistanceEnabled = on; }, tiered.card));
  // The fields sit in one container so that the refresher can hide them together. Hiding does not
  // clear them: the entered rates stay in the form and return when the switch is turned on again.
  auto* tieredFields = new QWidget(tiered.card);
  tieredFields->setObjectName(QStringLiteral("adminRideTieredFields"));
  auto* tieredColumn = new QVBoxLayout(tieredFields);
  tieredColumn->setContentsMargins(0, 0, 0, 0);
  tieredColumn->setSpacing(10);
  // The "30" is passed as a hint, like "6.0" and "3.5" below. Nothing here copies it into the
  // tariff, so a field left empty stays an empty text.
  tieredColumn->addWidget(tariffField("long_distance_threshold_km", bilingualText(ar, "Distance Threshold (KM)", "حد المسافة للشريحة الأولى (كم)"),
                                      QStringLiteral("30"), bilingualText(ar, "km", "كم"), QString(), tieredFields));
  tieredColumn->addWidget(settingsRow(
      {tariffField("km_rate_above_threshold", bilingualText(ar, "Car KM Rate Above Threshold (EGP)", "سعر الكيلو لما بعد الحد للسيارة (ج.م)"),
                   QStringLiteral("6.0"), QString(), QString(), nullptr),
       tariffField("scooter_km_rate_above_threshold",
                   bilingualText(ar, "Scooter KM Rate Above Threshold (EGP)", "سعر الكيلو لما بعد الحد للموتوسيكل (ج.م)"), QStringLiteral("3.5"), QString(),
                   QString(), nullptr)},
      tieredFields));
  auto* example = new QFrame(tieredFields);
  example->setObjectName(QStringLiteral("adminRideTieredExample"));
  setLook(example, {.role = KivoRole::tintedBox, .tint = kSettingsTeal.at(0.08), .side = kSettingsTeal.at(0.30), .shape = KivoShape{.radius = 12}});
  auto* exampleColumn = new QVBoxLayout(example);
  exampleColumn->setContentsMargins(12, 10, 12, 10);
  exampleColumn->setSpacing(4);
  exampleColumn->addWidget(ridesTintedLabel(bilingualText(ar, "💡 Example Calculation:", "💡 مثال عملي على طريقة الحساب:"), kSettingsTeal, example, 800, 13));
  // The two arrays run in parallel: line by line they must say the same thing. The figures are
  // fixed and do not follow the fields above: 40 km with a threshold of 30 leaves 10 extra, so 30
  // × 4 + 10 × 6 = 120 + 60 = 180 plus the base fare.
  const char* const exampleEnglish[] = {"For a 40 km car trip with 30 km threshold (4 EGP/km base, 6 EGP/km extra):", "• First 30 km = 30 × 4 = 120 EGP",
                                        "• Extra 10 km = 10 × 6 = 60 EGP", "• Total = Base Fare + 180 EGP"};
  const char* const exampleArabic[] = {"إذا كان مشوار السيارة 40 كم، والحد 30 كم (بسعر 4 ج.م/كم) وما بعد الحد (6 ج.م/كم):", "• أول 30 كم = 30 × 4 = 120 ج.م",
                                       "• الـ 10 كم الزائدة = 10 × 6 = 60 ج.م", "• الإجمالي = فتحة العداد + 180 ج.م"};
  // The bound is written out, so another line in the arrays also needs a larger number here.
  for (int line = 0; line < 4; ++line) {
    exampleColumn->addWidget(ridesLabel(bilingualText(ar, exampleEnglish[line], exampleArabic[line]), KivoRole::bodyText, example, std::nullopt, 12));
  }
  tieredColumn->addWidget(example);
  tiered.body->addWidget(tieredFields);
  // Runs after a click as well as after a load, since the switch above emits settingsBusyChanged
  // as soon as it has written the flag.
  m_stateRefreshers << [guard, tieredOn, tieredOff, tieredFields] {
    if (!guard) return;
    const bool on = guard->settings().tariff.tieredDistanceEnabled;
    tieredOn->setVisible(on);
    tieredOff->setVisible(!on);
    tieredFields->setVisible(on);
  };
  column->addWidget(tiered.card);

  // 7. Freight.
  SettingsCard freight = settingsSectionCard(kSettingsPurple, QStringLiteral("local_shipping"),
                                             bilingualText(ar, "Freight & Cargo Pricing 🚚", "تسعير شحن ونقل البضائع 🚚"),
                                             bilingualText(ar, "Rates for cargo and freight delivery trucks", "تسعير سيارات الشحن ونقل البضائع الثقيلة"),
                                             QStringLiteral("adminRideFreightCard"), form);
  freight.body->addWidget(settingsRow(
      {tariffField("base_fare_freight", bilingualText(ar, "Freight Base Fare (EGP)", "فتحة العداد للشحن (ج.م)"), QString(), QString(), QString(), nullptr),
       tariffField("km_rate_freight", bilingualText(ar, "Freight Per KM (EGP)", "سعر الكيلو للشحن (ج.م)"), QString(), QString(), QString(), nullptr)},
      freight.card));
  column->addWidget(freight.card);

  // 8. Peak surge.
  SettingsCard surge = settingsSectionCard(kSettingsAmber, QStringLiteral("bolt"), bilingualText(ar, "Peak Surge Pricing ⚡", "تسعير ساعات الذروة (Surge) ⚡"),
                                           bilingualText(ar, "Automatically apply multiplier during high demand peak hours",
                                                         "زيادة نسبة الأجرة تلقائياً في أوقات الضغط العالي والزحام"),
                                           QStringLiteral("adminRideSurgeCard"), form);
  surge.body->addWidget(switchRow(bilingualText(ar, "Enable Peak Surge Pricing", "تفعيل تسعير ساعات الذروة"),
                                  bilingualText(ar, "Adds a multiplier transparently to trip fares during scheduled window",
                                                "يضيف زيادة واضحة للعميل قبل الطلب أثناء ساعات الذروة المحددة"),
                                  QStringLiteral("adminRideSurgeSwitch"), [](const AdminRidesScreen& s) { return s.settings().tariff.surgeEnabled; },
                                  [](AdminRidesScreen& s, bool on) { s.settingsForm().tariff.surgeEnabled = on; }, surge.card));
  // Arranged like the tiered fields: one container, hidden while surge pricing is off, with its
  // values kept in the form.
  auto* surgeFields = new QWidget(surge.card);
  surgeFields->setObjectName(QStringLiteral("adminRideSurgeFields"));
  auto* surgeColumn = new QVBoxLayout(surgeFields);
  surgeColumn->setContentsMargins(0, 0, 0, 0);
  surgeColumn->setSpacing(10);
  // The multiplier is a factor and not a percentage: 1.25 turns a fare of 100 into 125. The hint
  // of the label field is Arabic in both languages of the console.
  surgeColumn->addWidget(settingsRow(
      {tariffField("surge_multiplier", bilingualText(ar, "Multiplier (e.g. 1.25)", "معامل الزيادة (مثلاً 1.25 = +25%)"), QString(), QString(), QString(), nullptr),
       tariffField("surge_label", bilingualText(ar, "Peak Label", "وصف فترة الذروة"), QStringLiteral("ساعات الذروة ⚡"), QString(), QString(), nullptr)},
      surgeFields));
  // Start and end are handled as plain text, and the HH:mm pattern appears only in their labels.
  surgeColumn->addWidget(settingsRow(
      {tariffField("surge_start_time", bilingualText(ar, "Start Time (HH:mm)", "من الساعة (مثال 16:00)"), QString(), QString(), QString(), nullptr),
       tariffField("surge_end_time", bilingualText(ar, "End Time (HH:mm)", "إلى الساعة (مثال 21:00)"), QString(), QString(), QString(), nullptr)},
      surgeFields));
  surge.body->addWidget(surgeFields);
  m_stateRefreshers << [guard, surgeFields] {
    if (guard) surgeFields->setVisible(guard->settings().tariff.surgeEnabled);
  };
  column->addWidget(surge.card);

  // 9. Commission, waiting and limits.
  SettingsCard limits = settingsSectionCard(kSettingsIndigo, QStringLiteral("settings"),
                                            bilingualText(ar, "Commission, Waiting & Operational Limits ⚙️", "العمولة والانتظار والحدود التشغيلية ⚙️"),
                                            bilingualText(ar, "Commission %, wait fees, cancellation penalties, and dispatch radius",
                                                          "نسبة المنصة، رسوم الانتظار، الإلغاء المتأخر والحدود الائتمانية"),
                                            QStringLiteral("adminRideLimitsCard"), form);
  limits.body->addWidget(settingsRow(
      {tariffField("admin_commission_percent", bilingualText(ar, "Platform Commission (%)", "عمولة المنصة (%)"), QString(), QStringLiteral("%"), QString(), nullptr),
       tariffField("captain_credit_limit", bilingualText(ar, "Captain Credit Limit (EGP)", "الحد الائتماني للكابتن (ج.م)"), QString(), QString(), QString(), nullptr)},
      limits.card));
  // Three fields in one row: side by side they share the width equally, and below the limit they
  // stack. The free minutes are the one field with the digits-only keyboard.
  limits.body->addWidget(settingsRow(
      {tariffField("waiting_free_minutes", bilingualText(ar, "Free Wait (min)", "دقائق الانتظار المجانية"), QString(), QString(), QString(), nullptr),
       tariffField("waiting_fee_per_minute", bilingualText(ar, "Wait Fee/Min (EGP)", "رسوم دقيقة الانتظار (ج.م)"), QString(), QString(), QString(), nullptr),
       tariffField("max_dispatch_radius_km", bilingualText(ar, "Radius (KM)", "نطاق البحث (كم)"), QString(), QString(), QString(), nullptr)},
      limits.card));
  // The Arabic note says that 0 switches the fee off; the English one leaves this out, so keep it
  // in mind when changing either text.
  limits.body->addWidget(tariffField("late_cancel_fee", bilingualText(ar, "Late Cancellation Fee after Arrival (EGP)", "رسوم الإلغاء المتأخر بعد وصول الكابتن (ج.م)"),
                                     QString(), QString(),
                                     bilingualText(ar, "Compensates the captain if customer cancels after captain arrives at pickup.",
                                                   "تُخصم من محفظة العميل وتُضاف مباشرة لمحفظة الكابتن تعويضاً له. اكتب 0 لتعطيلها."),
                                     limits.card));
  // This flag belongs to the tariff and not to the service settings, unlike captain registration,
  // so it is read and written along with the prices.
  limits.body->addWidget(switchRow(bilingualText(ar, "Enable Wallet Ride Payment", "تفعيل دفع المشاوير عبر المحفظة الإلكترونية"),
                                   bilingualText(ar, "Allows customers to pay rides using in-app wallet", "يسمح للعميل باختيار الدفع من رصيد محفظته بالمنصة"),
                                   QStringLiteral("adminRideWalletSwitch"), [](const AdminRidesScreen& s) { return s.settings().tariff.walletPaymentEnabled; },
                                   [](AdminRidesScreen& s, bool on) { s.settingsForm().tariff.walletPaymentEnabled = on; }, limits.card));
  column->addWidget(limits.card);

  // 10. Collection accounts.
  SettingsCard collection = settingsSectionCard(kSettingsGold, QStringLiteral("account_balance_wallet"),
                                                bilingualText(ar, "Collection Accounts (for Captains) 💳", "بيانات وحسابات تحصيل العمولات 💳"),
                                                bilingualText(ar, "Accounts displayed to captains to pay their platform commissions",
                                                              "الحسابات التي تظهر للكباتن في شاشة الفواتير لتحويل عمولات المنصة إليها وإرفاق إشعار التحويل"),
                                                QStringLiteral("adminRideCollectionCard"), form);
  collection.body->addWidget(serviceLine(&AdminRideServiceSettings::collectionInstapayAccount,
                                         bilingualText(ar, "InstaPay IPA Address", "عنوان إنستا باي (InstaPay IPA / Account)"),
                                         QStringLiteral("مثال: kivo@instapay أو رقم الهاتف"), QStringLiteral("adminRideCollectionAccount"), Qt::ImhNone,
                                         collection.card));
  // The number stays a string from the field to the form. As a number, the sample 01000000000
  // would lose its leading zero. The keyboard hint asks for dialable characters.
  collection.body->addWidget(serviceLine(&AdminRideServiceSettings::collectionWalletNumber,
                                         bilingualText(ar, "Mobile Wallet Number", "رقم المحفظة الإلكترونية (فودافون كاش، إلخ)"),
                                         QStringLiteral("مثال: 01000000000"), QStringLiteral("adminRideCollectionWallet"), Qt::ImhDialableCharactersOnly,
                                         collection.card));
  collection.body->addWidget(serviceText(&AdminRideServiceSettings::collectionInstructions,
                                         bilingualText(ar, "Payment Instructions for Captains", "تعليمات وإرشادات السداد للكباتن"),
                                         bilingualText(ar, "Instructions for captains...", "مثال: يرجى كتابة كود الفاتورة في وصف التحويل، وتصوير إيصال التحويل بوضوح."),
                                         QStringLiteral("adminRideCollectionInstructions"), 3, collection.card));
  column->addWidget(collection.card);

  // 11. Captain terms.
  SettingsCard terms = settingsSectionCard(kSettingsBlue, QStringLiteral("gavel"), bilingualText(ar, "Captain Terms & Conditions 📜", "شروط وأحكام الانضمام للكباتن 📜"),
                                           bilingualText(ar, "Terms and instructions displayed to captain applicants",
                                                         "الشروط التي تظهر للكباتن عند التقديم ويجب عليهم الموافقة عليها"),
                                           QStringLiteral("adminRideTermsCard"), form);
  // Six lines are visible here, against two and three for the other text areas, as terms tend to
  // be longer; the rest scrolls.
  terms.body->addWidget(serviceText(&AdminRideServiceSettings::captainTermsAr, bilingualText(ar, "Terms & Conditions", "نص الشروط والأحكام"),
                                    bilingualText(ar, "Write captain terms here...", "اكتب بنود الشروط هنا..."), QStringLiteral("adminRideCaptainTerms"), 6,
                                    terms.card));
  column->addWidget(terms.card);

  // 12. Save.
  const QIcon saveIcon = iconFor(QStringLiteral("save"), 18, KivoColor::fixed(Qt::white));
  // This label lasts only until the first refreshState at the end of the constructor, which sets
  // the text according to the saving state.
  QPushButton* save = ridesButton(bilingualText(ar, "Save All Ride Settings & Pricing", "حفظ كافة إعدادات وتسعير المشاوير"), QString(),
                                  KivoRole::filledButton, std::nullopt, QStringLiteral("adminRideSettingsSave"), form);
  save->setIcon(saveIcon);
  save->setMinimumHeight(44);
  connect(save, &QPushButton::clicked, this, [guard] {
    // No values are passed along: each control has already written its edits into the screen's
    // form, so there is nothing to gather from the widgets here.
    if (guard) runDetached(guard->savePricing());
  });
  // Follows savingPricing, so the button shows progress as soon as the screen announces a change
  // and returns to its normal label afterwards.
  m_stateRefreshers << [guard, save, saveIcon, ar] {
    if (!guard) return;
    const bool saving = guard->savingPricing();
    // "&&": a lone ampersand would be taken for a shortcut mark and vanish.
    save->setText(saving ? bilingualText(ar, "Saving...", "جاري الحفظ...") : bilingualText(ar, "Save All Ride Settings && Pricing", "حفظ كافة إعدادات وتسعير المشاوير"));
    setAdminButtonBusy(save, saving, saveIcon, KivoColor::fixed(Qt::white));
    // Comes after setAdminButtonBusy so that it has the last word: an idle button is enabled only
    // once the settings are loaded. While a save is running, the enabled state is left to that
    // call.
    if (!saving) save->setEnabled(guard->settingsLoaded());
  };
  column->addWidget(save);
  // Takes up the spare height when the cards are shorter than the viewport, so they stay together
  // at the top instead of being spread out.
  column->addStretch(1);
  return form;
}

}  // namespace kivo::admin
