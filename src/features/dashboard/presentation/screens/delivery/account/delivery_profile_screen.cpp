/*
 * Shows a delivery worker's profile as summary cards, photo, editable form and document table, and
 * saves the form. fetch() fills m_profile, which the summary reads, and m_form, which the inputs
 * edit; save() sends m_form and stores the answer in m_profile. Inputs are thrown away and made
 * anew by each rebuild, so m_form is where typed text survives. Both tasks raise a flag, queue a
 * rebuild, wait, check that the screen still exists, then lower the flag and queue another
 * rebuild. The save button sits in the frame outside the body and is kept in step by
 * refreshHeader().
 */
#include "features/dashboard/presentation/screens/delivery/account/delivery_profile_screen.h"

#include "core/errors/state_error.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery/delivery_profile_repository.h"
#include "features/dashboard/presentation/screens/delivery/delivery_finance_parts.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"
#include "features/dashboard/presentation/screens/delivery/delivery_widgets.h"
#include "features/dashboard/presentation/widgets/busy_icon_button.h"
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

using delivery::deliveryLang;

namespace {

// One line of a summary card. The value arrives as finished text; profileSummaryValue() decides
// how a blank or a phone number is shown.
struct ProfileSummaryItem {
  QString icon;
  QString label;
  QString value;
};

// The end of the reading direction, whatever the direction of the value's own text.
Qt::Alignment profileReadingEnd(const QWidget* widget) {
  // In a right-to-left widget Qt swaps left and right alignment on its own. AlignAbsolute turns
  // that off, so the side chosen here is the side used: left for Arabic, right for English.
  // Without a widget the direction of the application decides.
  const bool rtl = widget ? widget->layoutDirection() == Qt::RightToLeft : QGuiApplication::isRightToLeft();
  return (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignTop;
}

QString yesNo(bool value, bool arabic) { return value ? deliveryLang(arabic, "Yes", "نعم") : deliveryLang(arabic, "No", "لا"); }

// A summary value at the end of its line: a phone number that copies itself, else the text, "—"
// when blank; two lines at most.
QWidget* profileSummaryValue(const QString& value, QWidget* parent) {
  // The decision rests on the text itself, not on the row it belongs to, so callers need not mark
  // which of their values are phone numbers.
  if (isLikelyPhoneValue(value)) {
    auto* phone = new CopyablePhoneText(value, parent);
    phone->setObjectName(QStringLiteral("deliveryProfileSummaryValue"));
    phone->setAlignment(profileReadingEnd(parent));
    return phone;
  }
  auto* label = new QLabel(value.trimmed().isEmpty() ? QStringLiteral("—") : latinRun(value), parent);
  label->setObjectName(QStringLiteral("deliveryProfileSummaryValue"));
  // A QLabel guesses by default whether its text is rich text. Plain text makes a value that
  // contains markup characters appear exactly as it was received.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  // Two lines plus 2 pixels: a line spacing of 20 gives a maximum height of 42, and what wraps
  // beyond that is cut.
  label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
  label->setAlignment(profileReadingEnd(parent));
  setRole(label, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
  return label;
}

QWidget* profileSummaryCard(const QString& title, const QString& icon, const QList<ProfileSummaryItem>& items,
                            const QString& name, QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{QMargins(16, 14, 16, 14), 20, true, std::nullopt, std::nullopt}, parent);
  card->setObjectName(name);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  heading->addWidget(new KivoIconLabel(icon, 20, KivoColor::primary(), card->content()));
  auto* titleLabel = new QLabel(title, card->content());
  setRole(titleLabel, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 15});
  heading->addWidget(titleLabel, 1);
  column->addLayout(heading);
  // The value has the stretch and takes the width that icon and label leave, which puts its
  // aligned text at the far edge of the card. Top alignment keeps icon and label beside the first
  // line when the value wraps to two.
  for (const ProfileSummaryItem& item : items) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new KivoIconLabel(item.icon, 16, KivoColor::mutedText(), card->content()), 0, Qt::AlignTop);
    auto* label = new QLabel(item.label, card->content());
    setRole(label, KivoRole::mutedText);
    row->addWidget(label, 0, Qt::AlignTop);
    row->addWidget(profileSummaryValue(item.value, card->content()), 1, Qt::AlignTop);
    column->addLayout(row);
  }
  return card;
}

}  // namespace

DeliveryProfileScreen::DeliveryProfileScreen(DeliveryScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_host(this, QStringLiteral("deliveryProfilePageBody")) {
  setObjectName(QStringLiteral("DeliveryProfileScreen"));
  onThemeChange(this, [this] { scheduleRebuild(); });
  // Read before the first rebuild(), because buildForm() chooses between one and two columns by
  // it.
  m_narrow = isNarrow(this);
  buildFrame();
  rebuild();
  // Started last, when frame and body exist: a QCoro task runs at once up to its first wait, so
  // fetch() already touches the members and queues a rebuild inside this constructor.
  runDetached(fetch());
}

DeliveryProfileScreen::~DeliveryProfileScreen() = default;

TimeSource& DeliveryProfileScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void DeliveryProfileScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // Title, subtitle and the save button's text are fixed when the frame is built, so a language
    // change needs a new frame besides a new body.
    buildFrame();
    scheduleRebuild();
  }
}

void DeliveryProfileScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The form's pairs share a line only in a wide window.
  if (isNarrow(this) != m_narrow) {
    // A rebuild is needed only when the width class changes. Typed text is not lost by it, since
    // the new inputs start from m_form.
    m_narrow = isNarrow(this);
    scheduleRebuild();
  }
}

void DeliveryProfileScreen::buildFrame() {
  const bool arabic = delivery::deliveryArabic(this);
  auto* save = new QPushButton(iconFor(QStringLiteral("save"), 18, KivoColor::onPrimaryFill()), deliveryLang(arabic, "Save", "حفظ"));
  save->setObjectName(QStringLiteral("deliveryProfileSave"));
  applyHeaderActionStyle(save, deliveryHeaderPrimaryActionStyle());
  // The local button has the same name as the method and hides it, hence the explicit this->.
  connect(save, &QPushButton::clicked, this, [this] { runDetached(this->save()); });
  // The member has to point to the newest button, because refreshHeader() works through it and
  // each call of buildFrame() makes another one.
  m_saveButton = save;
  DashboardPage::Options options;
  options.title = deliveryLang(arabic, "Profile", "الملف الشخصي");
  options.subtitle = deliveryLang(arabic, "Delivery profile details.", "تفاصيل ملف مندوب التوصيل.");
  options.showBackButton = false;
  options.actions = {new DashboardBackButton, save};
  options.onRefresh = [this]() { return fetch(); };
  options.maxWidth = 1160;
  m_host.frame(std::move(options));
  // A new button knows nothing of a save in progress. This call gives it the current busy and
  // enabled state, for example when the language changes during a save.
  refreshHeader();
}

void DeliveryProfileScreen::refreshHeader() {
  if (!m_saveButton) return;
  // Nothing to save before a profile is loaded: the hidden, empty form is never sent.
  m_saveButton->setEnabled(!m_saving && m_profile.has_value());
  setBusyInPlaceOfIcon(m_saveButton, m_saving);
}

QCoro::Task<void> DeliveryProfileScreen::fetch() {
  // One load at a time: a further call returns at once and leaves the running one to finish, so
  // two answers cannot compete for the form.
  if (m_loading) co_return;
  QPointer<DeliveryProfileScreen> self(this);
  m_loading = true;
  scheduleRebuild();
  std::optional<DeliveryMeProfilePayload> loaded;
  std::exception_ptr failure;
  try {
    // Thrown inside the try so that a missing client takes the same path as a failed request: a
    // message is shown and m_loading is lowered again.
    if (!m_deps.http) throw std::runtime_error("no service client");
    DeliveryProfileRepository repository(*m_deps.http);
    loaded = co_await repository.fetchMeProfile();
  } catch (...) {
    failure = std::current_exception();
  }
  // The user may have left the page during the wait. Nothing below may touch a member before this
  // test.
  if (!self) co_return;
  if (loaded) {
    m_profile = loaded;
    // The form shows what was read; the password fields keep what was typed.
    m_form.fullName = loaded->fullName;
    // The email is copied for display; its input is read-only and save() does not send it.
    m_form.email = loaded->email;
    m_form.phone = loaded->phone;
    m_form.vehicle = loaded->vehicleType;
    m_form.payoutPreferredMethod = loaded->payoutPreferredMethod;
    m_form.payoutBankAccount = loaded->payoutBankAccount;
    m_form.payoutWalletNumber = loaded->payoutWalletNumber;
    m_form.payoutWalletProvider = loaded->payoutWalletProvider;
    m_form.payoutAccountName = loaded->payoutAccountName;
    m_form.hasVehicleLicense = loaded->hasVehicleLicense;
    m_form.active = loaded->isActive;
    // Set after a successful load alone, so the parts come in again with new data but stay still
    // after a save or a failed refresh.
    m_animate = true;
  } else {
    // m_profile and m_form are left as they were, so after a failed refresh the earlier profile
    // and the typed edits are still there.
    showPlainSnackBar(this, delivery::formatError(failure, delivery::deliveryArabic(this)), std::chrono::seconds(3), time());
  }
  // Reached on success and on failure, because the catch lets no exception pass. Were the flag
  // left up, the test at the top would turn away every later load.
  m_loading = false;
  refreshHeader();
  scheduleRebuild();
}

QCoro::Task<void> DeliveryProfileScreen::save() {
  // The same condition enables the button in refreshHeader(). It is repeated here for a call that
  // does not come from the button, so two saves cannot overlap and an unloaded form is not sent.
  if (m_saving || !m_profile) co_return;
  QPointer<DeliveryProfileScreen> self(this);
  m_saving = true;
  refreshHeader();
  scheduleRebuild();
  // Used for the mismatch message, which is raised before the first wait. After the wait the
  // language is asked for again, since it may have changed meanwhile.
  const bool arabic = delivery::deliveryArabic(this);
  std::optional<DeliveryMeProfilePayload> saved;
  std::exception_ptr failure;
  try {
    // Only the blank test trims a password: it is compared and sent as typed.
    const bool newPassword = !m_form.newPassword.trimmed().isEmpty();
    // Three spaces as the new password count as blank: no password is sent and the confirmation is
    // not looked at. A password that differs from its confirmation by one trailing space is a
    // mismatch, since neither side is trimmed here.
    if (newPassword && m_form.newPassword != m_form.confirmPassword) {
      // Throwing leads to the common failure branch below: the message is shown, the flag is
      // lowered and both password fields keep their text for correction. No request has been made
      // at this point.
      throw StateError(deliveryLang(arabic, "Password confirmation does not match.", "تأكيد كلمة المرور غير متطابق."));
    }
    if (!m_deps.http) throw std::runtime_error("no service client");
    // Built from the form as a whole, not from what was changed, so untouched fields go out with
    // the values last read. A new form field has to be added here, in fetch() and in buildForm().
    DeliveryProfileUpdate update;
    update.fullName = m_form.fullName.trimmed();
    update.phone = m_form.phone.trimmed();
    // Set for a non-blank entry alone; otherwise the field stays as the update was created, which
    // keeps an ordinary save from carrying a blank password.
    if (newPassword) update.password = m_form.newPassword;
    update.vehicleType = m_form.vehicle.trimmed();
    update.hasVehicleLicense = m_form.hasVehicleLicense;
    update.isActive = m_form.active;
    update.payoutPreferredMethod = m_form.payoutPreferredMethod.trimmed();
    update.payoutBankAccount = m_form.payoutBankAccount.trimmed();
    update.payoutWalletNumber = m_form.payoutWalletNumber.trimmed();
    update.payoutWalletProvider = m_form.payoutWalletProvider.trimmed();
    update.payoutAccountName = m_form.payoutAccountName.trimmed();
    DeliveryProfileRepository repository(*m_deps.http);
    saved = co_await repository.updateMeProfile(update);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (saved) {
    // The summary now shows what the service answered. The form is not filled again: it keeps the
    // text as typed, including outer spaces that were trimmed for sending.
    m_profile = saved;
    // Cleared after success so that the next save does not send the same password again. The
    // inputs become empty with the rebuild queued below.
    m_form.newPassword.clear();
    m_form.confirmPassword.clear();
    showPlainSnackBar(this, deliveryLang(delivery::deliveryArabic(this), "Saved.", "تم الحفظ."), std::chrono::seconds(3), time());
  } else {
    showPlainSnackBar(this, delivery::formatError(failure, delivery::deliveryArabic(this)), std::chrono::seconds(3), time());
  }
  m_saving = false;
  refreshHeader();
  scheduleRebuild();
}

void DeliveryProfileScreen::scheduleRebuild() { m_rebuildQueue.schedule(); }

void DeliveryProfileScreen::rebuild() {
  // Every rebuild also brings the save button up to date, although it lies outside the body
  // replaced on the next line.
  refreshHeader();
  m_host.setBody(buildContent(m_host.bodyParent()));
  emit rebuilt();
}

QWidget* DeliveryProfileScreen::buildContent(QWidget* parent) {
  const bool arabic = delivery::deliveryArabic(this);
  auto* content = new QWidget(parent);
  content->setObjectName(QStringLiteral("deliveryProfileContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  QPointer<DeliveryProfileScreen> self(this);
  // The loading mark is an addition to the page, not a replacement: during a refresh the profile
  // already held stays visible below it.
  if (m_loading) column->addWidget(delivery::deliveryPageLoading(QStringLiteral("deliveryProfileLoading"), content));
  if (!m_profile) {
    column->addWidget(delivery::deliveryFailedState(deliveryLang(arabic, "Could not load delivery profile.", "تعذر تحميل ملف المندوب."),
                                                    QStringLiteral("deliveryProfileFailed"), QStringLiteral("deliveryProfileRetry"),
                                                    [self] {
                                                      // The guarded pointer makes a retry do nothing if
                                                      // the screen has gone by the time the callback runs.
                                                      if (self) runDetached(self->fetch());
                                                    },
                                                    content));
    column->addStretch(1);
    return content;
  }
  const DeliveryMeProfilePayload& profile = *m_profile;
  const bool animate = m_animate;
  // Lowered as soon as it is read, so the entrance plays once per load. A rebuild for theme,
  // language, width or saving places the parts without motion.
  m_animate = false;
  const auto place = [&](QWidget* part, int delayMs) {
    // The fade wrapper takes the part in and is added to the column in its stead; without
    // animation the part is added directly. Either way parts may be created without a parent, as
    // the summary, the photo card and the form are.
    column->addWidget(animate ? static_cast<QWidget*>(delivery::deliveryFadeSlide(part, delayMs, content, time())) : part);
  };
  place(buildSummary(profile, nullptr), 60);

  // A missing image and an empty one are treated alike: no photo card is made, and the form
  // follows the summary directly.
  const QString image = profile.profileImage.value_or(QString());
  if (!image.isEmpty()) {
    auto* card = new GlassCard(GlassCard::Options{QMargins(8, 8, 8, 8), 22, true, std::nullopt, std::nullopt});
    card->setObjectName(QStringLiteral("deliveryProfilePhoto"));
    auto* photoColumn = new QVBoxLayout(card->content());
    photoColumn->setContentsMargins(0, 0, 0, 0);
    auto* unavailable = new QWidget;
    auto* unavailableLayout = new QVBoxLayout(unavailable);
    unavailableLayout->addWidget(new KivoIconLabel(QStringLiteral("broken_image"), 40, KivoColor::mutedText(), unavailable), 0,
                                 Qt::AlignCenter);
    KivoNetworkImage::Options imageOptions;
    imageOptions.fit = KivoImageFit::cover;
    imageOptions.height = 180;
    auto* picture = new KivoNetworkImage(resolvePublicImageUrl(image, m_deps.apiBase), unavailable, imageOptions, card->content());
    picture->setObjectName(QStringLiteral("deliveryProfilePicture"));
    // The same 180 as in the image options. The height is fixed from the start, so the form below
    // does not jump when the picture arrives; change both together.
    picture->setFixedHeight(180);
    photoColumn->addWidget(picture);
    place(card, 120);
  }

  // The delays run 60, 120, 180 and 240 ms from top to bottom. They are fixed per part, so a
  // profile without a photo merely leaves a longer pause before the form.
  place(buildForm(nullptr), 180);

  if (!profile.documents.empty()) {
    QList<QStringList> rows;
    for (const DeliveryMeDocument& document : profile.documents) {
      // The date, when there is one, comes first with the status in brackets: date D and status S
      // read as D (S). Without a date the status stands alone.
      const QString expiry = document.expiryDate ? *document.expiryDate + QStringLiteral(" (") + document.expiryStatus + QLatin1Char(')')
                                                 : document.expiryStatus;
      // The order of these four cells has to match the four column titles passed to the table
      // below.
      rows.append({latinRun(document.docType), latinRun(document.docNumber), latinRun(document.status), latinRun(expiry)});
    }
    auto* documents = new DashboardTableCard(deliveryLang(arabic, "Documents", "المستندات"),
                                             {deliveryLang(arabic, "Type", "النوع"), deliveryLang(arabic, "Number", "الرقم"),
                                              deliveryLang(arabic, "Status", "الحالة"), deliveryLang(arabic, "Expiry", "الانتهاء")},
                                             rows, {}, content);
    documents->setObjectName(QStringLiteral("deliveryProfileDocuments"));
    place(documents, 240);
  }
  column->addStretch(1);
  return content;
}

QWidget* DeliveryProfileScreen::buildSummary(const DeliveryMeProfilePayload& profile, QWidget* parent) {
  const bool arabic = delivery::deliveryArabic(this);
  auto* summary = new QWidget(parent);
  summary->setObjectName(QStringLiteral("deliveryProfileSummary"));
  // Two columns from a width of 760 make two lines of two cards; below that the four stand in one
  // column. The summary's own width decides, so this can change without a rebuild and apart from
  // m_narrow.
  auto* grid = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(760, {1, 1}), 12, 12, -1, summary);
  grid->setContentsMargins(0, 0, 0, 0);
  // The cards on a line hold different numbers of rows, three for the account and four for the
  // delivery profile, so their heights are evened out.
  grid->setEqualHeights(true);
  // A blank method is shown as "Any" in the summary alone. The form works on m_form and keeps the
  // field blank, so the word is not sent back as a method.
  const QString payoutPreferred = profile.payoutPreferredMethod.trimmed().isEmpty() ? deliveryLang(arabic, "Any", "أي")
                                                                                     : profile.payoutPreferredMethod;
  grid->addWidget(profileSummaryCard(deliveryLang(arabic, "Account", "الحساب"), QStringLiteral("person"),
                                     {{QStringLiteral("badge"), deliveryLang(arabic, "ID", "المعرف"), profile.id},
                                      {QStringLiteral("phone"), deliveryLang(arabic, "Phone", "الهاتف"), profile.phone},
                                      {QStringLiteral("verified_user"), deliveryLang(arabic, "Has profile", "لديه ملف"),
                                       yesNo(profile.hasProfile, arabic)}},
                                     QStringLiteral("deliveryProfileAccount"), summary));
  // The figures are turned into text here: the rating with one decimal, so 4.5 reads 4.5, and the
  // status and shift start through the shared delivery formatters. A blank text from any of them
  // would appear as a dash.
  grid->addWidget(profileSummaryCard(
      deliveryLang(arabic, "Delivery profile", "ملف مندوب التوصيل"), QStringLiteral("two_wheeler"),
      {{QStringLiteral("star"), deliveryLang(arabic, "Rating", "التقييم"), formatFixedDecimals(profile.ratingAvg, 1)},
       {QStringLiteral("toggle_on"), deliveryLang(arabic, "Availability", "الحالة التشغيلية"),
        delivery::availabilityStatusLabel(profile.availabilityStatus, arabic)},
       {QStringLiteral("badge"), deliveryLang(arabic, "Has vehicle license", "لديه رخصة مركبة"), yesNo(profile.hasVehicleLicense, arabic)},
       {QStringLiteral("schedule"), deliveryLang(arabic, "Shift started", "بداية الوردية"),
        delivery::formatDateTimeCompact(profile.shiftStartedAt)}},
      QStringLiteral("deliveryProfileDelivery"), summary));
  grid->addWidget(profileSummaryCard(
      deliveryLang(arabic, "Documents status", "حالة المستندات"), QStringLiteral("description"),
      {{QStringLiteral("event_busy"), deliveryLang(arabic, "Expired", "منتهية"), QString::number(profile.documentsSummary.expiredCount)},
       {QStringLiteral("update"), deliveryLang(arabic, "Expiring soon", "تنتهي قريبًا"),
        QString::number(profile.documentsSummary.expiringSoonCount)},
       {QStringLiteral("hourglass_empty"), deliveryLang(arabic, "Pending", "قيد المراجعة"),
        QString::number(profile.documentsSummary.pendingCount)}},
      QStringLiteral("deliveryProfileDocumentsStatus"), summary));
  grid->addWidget(profileSummaryCard(deliveryLang(arabic, "Payout", "التحويل"), QStringLiteral("account_balance"),
                                     {{QStringLiteral("task_alt"), deliveryLang(arabic, "Configured", "مُعدّ"),
                                       yesNo(profile.payoutConfigured, arabic)},
                                      {QStringLiteral("payments"), deliveryLang(arabic, "Preferred", "مفضل"), payoutPreferred}},
                                     QStringLiteral("deliveryProfilePayout"), summary));
  return summary;
}

QWidget* DeliveryProfileScreen::buildForm(QWidget* parent) {
  const bool arabic = delivery::deliveryArabic(this);
  auto* card = new GlassCard(GlassCard::Options{QMargins(18, 18, 18, 18), 22, true, std::nullopt, std::nullopt}, parent);
  card->setObjectName(QStringLiteral("deliveryProfileForm"));
  auto* grid = new QGridLayout(card->content());
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(14);
  grid->setVerticalSpacing(12);
  // Fixed for the life of this card; resizeEvent() has the form built again when the width class
  // changes.
  const bool pairs = !m_narrow;
  int row = 0;
  // A pair's first half waits at the start of its line for the second.
  const auto place = [&](QWidget* field, bool pairedFirst, bool pairedSecond) {
    if (pairs && pairedFirst) {
      grid->addWidget(field, row, 0);
      return;
    }
    if (pairs && pairedSecond) {
      grid->addWidget(field, row++, 1);
      return;
    }
    grid->addWidget(field, row++, 0, 1, pairs ? 2 : 1);
  };
  // The field is named by a pointer to a member of DeliveryProfileForm, so one helper both reads
  // the starting text and stores the edits. The flags first and second are passed on to place().
  const auto text = [&](const char* name, const char* english, const char* arabicText, QString DeliveryProfileForm::*value,
                        bool first, bool second, bool hidden = false, bool readOnly = false) {
    auto* box = new QWidget(card->content());
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(4);
    boxColumn->addWidget(new QLabel(deliveryLang(arabic, english, arabicText), box));
    // Starting from m_form instead of m_profile is what carries unsaved typing over a rebuild.
    auto* field = new QLineEdit(m_form.*value, box);
    field->setObjectName(QString::fromLatin1(name));
    if (hidden) {
      field->setEchoMode(QLineEdit::Password);
      // The echo mode hides the characters on screen; the hints ask an on-screen keyboard not to
      // predict or remember the text.
      field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    }
    field->setReadOnly(readOnly);
    if (!readOnly) {
      // textEdited reports the user's typing and not text set by code. The member pointer is
      // captured by value, because the lambda outlives this helper and is called long after
      // buildForm() has returned.
      connect(field, &QLineEdit::textEdited, this, [this, value](const QString& typed) { m_form.*value = typed; });
    }
    boxColumn->addWidget(field);
    place(box, first, second);
  };
  const auto toggle = [&](const char* name, const char* english, const char* arabicText, bool DeliveryProfileForm::*value) {
    auto* box = new QCheckBox(deliveryLang(arabic, english, arabicText), card->content());
    box->setObjectName(QString::fromLatin1(name));
    setRole(box, KivoRole::switchToggle);
    box->setChecked(m_form.*value);
    // save() queues a rebuild when it starts and another when it ends, and these apply the change:
    // the switches are locked while a save runs and released afterwards.
    box->setEnabled(!m_saving);
    // Connected after setChecked(), so setting the starting state does not count as a change by
    // the user.
    connect(box, &QCheckBox::toggled, this, [this, value](bool on) { m_form.*value = on; });
    place(box, false, false);
  };
  // In a wide window name and phone share row 0, email and vehicle row 1, the two switches take
  // rows 2 and 3, the passwords share row 4, and payout method and account name row 5. In a narrow
  // one the same calls fill thirteen rows in this order.
  text("deliveryProfileFullName", "Full name", "الاسم الكامل", &DeliveryProfileForm::fullName, true, false);
  text("deliveryProfilePhone", "Phone", "الهاتف", &DeliveryProfileForm::phone, false, true);
  text("deliveryProfileEmail", "Email", "البريد الإلكتروني", &DeliveryProfileForm::email, true, false, false, true);
  text("deliveryProfileVehicle", "Vehicle", "المركبة", &DeliveryProfileForm::vehicle, false, true);
  toggle("deliveryProfileHasLicense", "Has vehicle license", "لديه رخصة مركبة", &DeliveryProfileForm::hasVehicleLicense);
  toggle("deliveryProfileActive", "Active", "نشط", &DeliveryProfileForm::active);
  text("deliveryProfileNewPassword", "New password", "كلمة مرور جديدة", &DeliveryProfileForm::newPassword, true, false, true);
  text("deliveryProfileConfirmPassword", "Confirm password", "تأكيد كلمة المرور", &DeliveryProfileForm::confirmPassword, false, true,
       true);
  text("deliveryProfilePayoutMethod", "Payout preferred method", "طريقة التحويل المفضلة", &DeliveryProfileForm::payoutPreferredMethod,
       true, false);
  text("deliveryProfilePayoutAccountName", "Payout account name (optional)", "اسم حساب التحويل (اختياري)",
       &DeliveryProfileForm::payoutAccountName, false, true);
  // Neither half of a pair, so it spans both columns: row 6 in a wide window, with wallet provider
  // and number sharing row 7 below it.
  text("deliveryProfilePayoutBank", "Bank account / IBAN", "حساب البنك / IBAN", &DeliveryProfileForm::payoutBankAccount, false, false);
  text("deliveryProfilePayoutProvider", "Wallet provider (optional)", "مزود المحفظة (اختياري)",
       &DeliveryProfileForm::payoutWalletProvider, true, false);
  text("deliveryProfilePayoutWallet", "Wallet number", "رقم المحفظة", &DeliveryProfileForm::payoutWalletNumber, false, true);
  if (pairs) {
    // Equal stretch keeps both halves of a pair the same width whatever they contain. With a
    // single column there is nothing to balance.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
  }
  return card;
}

}  // namespace kivo
