/*
 * Drives a four-step application form: text inputs, documents, terms and a closing message, with a
 * status card that can take the form's place. The state sits in members such as m_step,
 * m_fieldErrors, m_message and m_submitting; handlers change them and then call render(), which
 * copies them into the widgets. The fields of step 1 must be added through addField() and
 * addPayoutSection() before buildFrame(), whose first render() already uses them. The primary
 * button runs next() on steps 1 and 2 and submit() on step 3. Coroutines that wait hold a QPointer
 * to the screen and check it afterwards, since the screen may be destroyed meanwhile.
 */
#include "features/customer/presentation/applications/application_form_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/platform/image_picker.h"
#include "core/utils/detached_task.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_text_label.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/catalog_repository.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/presentation/customer_shared/customer_page.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

// Only stores the dependencies and connects the user notifier; the widgets come with buildFrame().
// A user change that arrives before that still runs dependenciesChanged(), while render() returns
// at once because m_page is null.
ApplicationFormScreen::ApplicationFormScreen(ApplicationScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  // The user object names its change signal "changed()"; it is connected by name, since any
  // notifier of the signed-in user will do.
  if (m_deps.userChanges) connect(m_deps.userChanges, SIGNAL(changed()), this, SLOT(onUserChanged()));
}

void ApplicationFormScreen::onUserChanged() {
  // Comes before render() so that the widgets are filled from what it updated.
  dependenciesChanged();
  render();
}

ApplicationFormScreen::~ApplicationFormScreen() = default;

bool ApplicationFormScreen::arabic() const { return prefersArabic(this); }

QString ApplicationFormScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// Returns a reference either into m_images or to one shared empty value, so callers need no null
// check. Don't hold it across a change of m_images, such as the insert in pick().
const std::optional<PickedFile>& ApplicationFormScreen::image(const QString& key) const {
  static const std::optional<PickedFile> none;
  const auto it = m_images.constFind(key);
  return it == m_images.constEnd() ? none : it.value();
}

// A file picked for an upload that has since been hidden stays in m_images but is held back here.
// An unknown key gives nullopt as well.
std::optional<PickedFile> ApplicationFormScreen::imageIfShown(const QString& key) const {
  for (const UploadSpec& upload : uploads()) {
    if (upload.key == key) return upload.shown ? image(key) : std::nullopt;
  }
  return std::nullopt;
}

// A key that was never added reads as an empty text, so payout() also works for a field that does
// not exist.
QString ApplicationFormScreen::fieldText(const QString& key) const {
  RegisterFormField* input = m_fields.value(key);
  return input ? input->text() : QString();
}

// The key links the input to its error: render() looks up m_fieldErrors under the same key. Keys
// must therefore be unique, as a second field with the same key would replace the first in
// m_fields and the first would get no more updates.
RegisterFormField* ApplicationFormScreen::addField(QVBoxLayout* column, const QString& key, RegisterFormField::Kind kind) {
  auto* input = new RegisterFormField(key, kind);
  m_fields.insert(key, input);
  column->addWidget(input);
  return input;
}

// Call it after addField() for the same key, otherwise nothing happens. QLineEdit does not take
// ownership of a validator, so the input is made its parent and deletes it.
void ApplicationFormScreen::makeDigitsField(const QString& key, int maxLength) {
  if (RegisterFormField* input = m_fields.value(key)) input->edit()->setValidator(new AsciiDigitsValidator(maxLength, input));
}

// Required before buildFrame(): renderPayout() uses the heading, the drop-down and these five
// fields without checking for null. The texts stay empty here, since render() sets them in the
// current language.
void ApplicationFormScreen::addPayoutSection(QVBoxLayout* column) {
  m_payoutHeading = kivoTextLabel(QString(), 15, QFont::Bold);
  m_payoutHeading->setObjectName(QStringLiteral("payoutHeading"));
  column->addWidget(m_payoutHeading);
  m_payoutDropdown = new ApplicationDropdown(QStringLiteral("payout_preferred_method"));
  connect(m_payoutDropdown, &ApplicationDropdown::chosen, this, &ApplicationFormScreen::setPayoutMethod);
  column->addWidget(m_payoutDropdown);
  addField(column, QStringLiteral("payout_account_name"));
  addField(column, QStringLiteral("payout_bank_account"));
  addField(column, QStringLiteral("payout_wallet_provider"));
  addField(column, QStringLiteral("payout_wallet_number"));
  addField(column, QStringLiteral("payout_insta_email"), RegisterFormField::Kind::email);
}

void ApplicationFormScreen::setPayoutMethod(const QString& method) {
  // Switching only hides the other methods' inputs; what was typed there stays and is sent.
  m_payoutMethod = method.isEmpty() ? QStringLiteral("wallet") : method;
  render();
}

// Collects the inputs of all methods, including those renderPayout() has hidden; preferredMethod
// tells which one applies.
PayoutDetails ApplicationFormScreen::payout() const {
  PayoutDetails details;
  details.preferredMethod = m_payoutMethod;
  details.accountName = fieldText(QStringLiteral("payout_account_name"));
  details.bankAccount = fieldText(QStringLiteral("payout_bank_account"));
  details.walletProvider = fieldText(QStringLiteral("payout_wallet_provider"));
  details.walletNumber = fieldText(QStringLiteral("payout_wallet_number"));
  details.instaEmail = fieldText(QStringLiteral("payout_insta_email"));
  return details;
}

// Expects step1 to be complete, because the call ends with a first render(). It builds the views
// of steps 2 to 4, puts them in one card with the error box and the buttons, and places that card
// beside the status holder in the page.
void ApplicationFormScreen::buildFrame(QWidget* step1) {
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("applicationCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  m_stepTitle = kivoTextLabel(QString(), 18, QFont::Black);
  m_stepTitle->setObjectName(QStringLiteral("applicationStepTitle"));
  column->addWidget(m_stepTitle);

  // Step 2: the documents.
  auto* documents = new QWidget;
  documents->setObjectName(QStringLiteral("applicationDocuments"));
  m_tilesColumn = new QVBoxLayout(documents);
  m_tilesColumn->setContentsMargins(0, 0, 0, 0);
  m_tilesColumn->setSpacing(10);
  // Tiles are created once, for hidden uploads too. render() looks up a tile for each entry of
  // uploads() without a null check, so later calls may change `shown` but must not bring in new
  // keys.
  for (const UploadSpec& upload : uploads()) {
    auto* tile = new ApplicationUploadTile(upload.key, documents);
    connect(tile, &ApplicationUploadTile::pickRequested, this, [this](const QString& key) { runDetached(pick(key)); });
    m_tiles.insert(upload.key, tile);
    m_tilesColumn->addWidget(tile);
  }

  // Step 3: the terms.
  m_terms = new ApplicationTermsSection(card);
  // The section does not tick itself; it asks for a value, which is stored here and handed back
  // through setAgreed() in render(). The same render() enables or disables Submit.
  connect(m_terms, &ApplicationTermsSection::agreementRequested, this, [this](bool agreed) {
    m_agreed = agreed;
    render();
  });

  // Step 4: done.
  auto* done = new QWidget;
  done->setObjectName(QStringLiteral("applicationDone"));
  auto* doneColumn = new QVBoxLayout(done);
  doneColumn->setContentsMargins(0, 0, 0, 0);
  doneColumn->setSpacing(14);
  m_doneText = kivoTextLabel(QString(), 15, QFont::Bold);
  m_doneText->setObjectName(QStringLiteral("applicationDoneText"));
  m_doneText->setWordWrap(true);
  doneColumn->addWidget(m_doneText);
  m_doneBack = new QPushButton;
  m_doneBack->setObjectName(QStringLiteral("applicationDoneBack"));
  m_doneBack->setMinimumHeight(44);
  m_doneBack->setCursor(Qt::PointingHandCursor);
  connect(m_doneBack, &QPushButton::clicked, this, [this] {
    // Leaving may destroy this screen, so the delayed reload uses qApp as its context and captures
    // nothing; with the screen as context it would be dropped along with it.
    leaveTo(QStringLiteral("/customer/home"));
    // The home tab reloads after the frame that shows it.
    QTimer::singleShot(0, qApp, [] { CustomerPageRefresh::bumpHome(); });
  });
  doneColumn->addWidget(m_doneBack);

  // The order is the step order: render() shows index i when m_step is i + 1, so the terms at
  // index 2 belong to step 3.
  m_stepViews = {step1, documents, m_terms, done};
  for (QWidget* view : m_stepViews) column->addWidget(view);

  m_errorBox = new ApplicationErrorBox(card);
  column->addWidget(m_errorBox);
  m_buttons = new ApplicationStepButtons(card);
  connect(m_buttons, &ApplicationStepButtons::backRequested, this, &ApplicationFormScreen::back);
  // The step is read at the time of the press. next() and submit() return the same task type,
  // which lets one expression choose between them.
  connect(m_buttons, &ApplicationStepButtons::primaryRequested, this, [this] {
    runDetached(m_step == 3 ? submit() : next());
  });
  column->addWidget(m_buttons);

  auto* body = new QWidget;
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  m_form = card;
  // Status card and form are siblings, and render() shows one or the other. Hiding the form keeps
  // its inputs, so they are still there if the status goes away.
  m_statusHolder = new QWidget;
  m_statusHolder->setObjectName(QStringLiteral("applicationStatusHolder"));
  m_statusLayout = new QVBoxLayout(m_statusHolder);
  m_statusLayout->setContentsMargins(0, 0, 0, 0);
  bodyColumn->addWidget(m_statusHolder);
  bodyColumn->addWidget(m_form);

  CustomerPageOptions options;
  options.title = pageTitle();
  options.content = body;
  options.maxWidth = 760;
  // m_page also marks the frame as built: render() does nothing until it is set, so it is assigned
  // after the widgets that render() touches.
  m_page = new CustomerPage(std::move(options), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_page);
  render();
}

// dependenciesChanged() runs here on the first show only; m_started keeps it from running again
// each time the screen is hidden and shown. Later runs come from onUserChanged().
void ApplicationFormScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  m_started = true;
  dependenciesChanged();
}

// A language change needs no rebuild, since render() picks all its texts anew. The event can
// arrive before buildFrame(), hence the check of m_page.
void ApplicationFormScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && m_page) render();
}

void ApplicationFormScreen::leaveTo(const QString& location) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(location);
}

// Rebuilds the card only when its title or lines differ, so the frequent render() calls leave an
// unchanged card and its button alone. A choice that differs just in icon, button or target counts
// as the same one. No choice gives an empty key, which removes the card.
void ApplicationFormScreen::renderStatus(const std::optional<StatusChoice>& choice) {
  const QString key = choice ? choice->content.title + QLatin1Char('\n') + choice->content.lines : QString();
  if (key == m_statusKey) return;
  m_statusKey = key;
  delete m_statusView;
  m_statusView = nullptr;
  if (!choice) return;
  // The button's callback is held by the view, so it goes through a guarded pointer and a copied
  // target instead of referring to `choice`, which ends with this call.
  QPointer<ApplicationFormScreen> self(this);
  const QString target = choice->target;
  m_statusView = newApplicationStatusView(
      choice->content, [self, target] { if (self) self->leaveTo(target); }, m_statusHolder);
  m_statusLayout->addWidget(m_statusView);
}

void ApplicationFormScreen::renderPayout() {
  m_payoutHeading->setText(text("Payout", "بيانات التحويل"));
  m_payoutDropdown->setLabel(text("Preferred method", "الطريقة المفضلة"));
  m_payoutDropdown->setItems({{QStringLiteral("wallet"), text("Wallet", "محفظة")},
                              {QStringLiteral("bank"), text("Bank", "بنك")},
                              {QStringLiteral("insta"), text("InstaPay", "إنستا باي")}},
                             m_payoutMethod);
  m_payoutDropdown->setError(m_fieldErrors.value(QStringLiteral("payout_preferred_method")));
  m_payoutDropdown->setEnabled(!m_submitting);
  struct PayoutLabel {
    const char* key;
    const char* english;
    const char* arabic;
    const char* method;  // shown only for it; null: always
  };
  static const PayoutLabel labels[] = {
      {"payout_account_name", "Account name (required)", "اسم الحساب (مطلوب)", nullptr},
      {"payout_bank_account", "Bank account / IBAN (required)", "حساب البنك / IBAN (مطلوب)", "bank"},
      {"payout_wallet_provider", "Wallet provider (optional)", "مزود المحفظة (اختياري)", "wallet"},
      {"payout_wallet_number", "Wallet number (required)", "رقم المحفظة (مطلوب)", "wallet"},
      {"payout_insta_email", "Insta email (required)", "بريد إنستا (مطلوب)", "insta"},
  };
  for (const PayoutLabel& label : labels) {
    RegisterFormField* input = m_fields.value(QString::fromLatin1(label.key));
    input->setLabelAndHint(text(label.english, label.arabic), QString());
    // With "bank" chosen, the account name (null method) and the bank account are visible, while
    // both wallet fields and the Insta email are hidden.
    input->setVisible(!label.method || m_payoutMethod == QLatin1String(label.method));
  }
}

// Safe to repeat at any time: it reads the members and writes the widgets, without moving the step
// or validating. Code that changes a member shown on screen has to call it afterwards.
void ApplicationFormScreen::render() {
  if (!m_page) return;
  if (auto* title = m_page->findChild<QLabel*>(QStringLiteral("customerPageTitle"))) title->setText(pageTitle());
  // An unset currentUser callback counts as no user; statusChoice() must therefore accept nullopt.
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  const std::optional<StatusChoice> status = statusChoice(user);
  renderStatus(status);
  m_statusHolder->setVisible(status.has_value());
  m_form->setVisible(!status);
  const bool inArabic = arabic();

  m_stepTitle->setText(stepTitle(m_step));
  for (int i = 0; i < m_stepViews.size(); ++i) m_stepViews[i]->setVisible(m_step == i + 1);

  // Fields without an entry in m_fieldErrors are given an empty error, which is how old messages
  // disappear once the map is reset.
  for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
    it.value()->setError(m_fieldErrors.value(it.key()));
    it.value()->setBusy(m_submitting);
  }
  renderPayout();
  renderStep1();

  for (const UploadSpec& upload : uploads()) {
    ApplicationUploadTile* tile = m_tiles.value(upload.key);
    tile->setContent(inArabic ? upload.arabic : upload.english, image(upload.key), m_fieldErrors.value(upload.key),
                     !m_submitting);
    tile->setVisible(upload.shown);
  }

  m_terms->setTexts(application_texts::termsTitle(inArabic), application_texts::terms(inArabic),
                    application_texts::agreeLabel(inArabic));
  m_terms->setAgreed(m_agreed);
  m_terms->setActive(!m_submitting);

  // A reply that is missing or empty falls back to the standard text, so the done step is never
  // blank because of the server.
  m_doneText->setText(m_success && !m_success->isEmpty() ? *m_success : application_texts::submitted(inArabic));
  m_doneBack->setText(text("Back", "رجوع"));

  m_errorBox->setMessage(m_message.value_or(QString()));
  m_buttons->setVisible(m_step <= 3);
  // On step 1 Back is disabled; on step 3 Submit waits for the agreement. While submitting both
  // are disabled and the primary button shows its spinner, whatever the step.
  m_buttons->setState(!m_submitting && m_step > 1, !m_submitting && (m_step != 3 || m_agreed),
                      m_step == 3 ? text("Submit", "إرسال") : text("Next", "التالي"), m_submitting);
}

// Reports all the missing files at once. A hidden upload is not required, so it cannot block a
// step on which the user has no tile for it.
ApplicationFieldErrors ApplicationFormScreen::validateStep2() const {
  ApplicationFieldErrors errors;
  for (const UploadSpec& upload : uploads()) {
    if (upload.shown && !image(upload.key)) errors.set(upload.key, application_texts::uploadRequired(arabic()));
  }
  return errors;
}

// Clears the old errors, checks the current step and moves on by one only if it passes; otherwise
// the step stays, with errors at the fields and a general message. Step 3 is not handled, since
// the primary button calls submit() there.
QCoro::Task<void> ApplicationFormScreen::next() {
  m_message.reset();
  m_fieldErrors = {};
  if (m_step == 1) {
    const ApplicationFieldErrors errors = validateStep1();
    if (errors.isEmpty()) {
      m_step = 2;
    } else {
      m_fieldErrors = errors;
      m_message = application_texts::required(arabic());
    }
  } else if (m_step == 2) {
    const ApplicationFieldErrors errors = validateStep2();
    if (errors.isEmpty()) {
      m_step = 3;
    } else {
      m_fieldErrors = errors;
      m_message = application_texts::uploadRequired(arabic());
    }
  }
  render();
  co_return;
}

// Drops the errors but keeps typed texts, picked files and the agreement. The step does not go
// below 1.
void ApplicationFormScreen::back() {
  m_message.reset();
  m_fieldErrors = {};
  if (m_step > 1) --m_step;
  render();
}

// A failed load leaves m_governorates as it was, and the loading flag is cleared either way.
// Without an http client it returns before the flag is set.
QCoro::Task<void> ApplicationFormScreen::loadGovernorates() {
  if (!m_deps.http) co_return;
  QPointer<ApplicationFormScreen> self(this);
  m_loadingGovernorates = true;
  std::optional<std::vector<GovernorateItem>> loaded;
  try {
    CatalogRepository repository(*m_deps.http);
    auto loading = repository.fetchAllGovernorates();
    loaded = co_await std::move(loading);
  } catch (...) {
    // Without the list the work area stays hidden and the store address takes free texts.
  }
  // Nothing of the screen may be touched before this check, as it can be gone once the wait ends.
  if (!self) co_return;
  if (loaded) m_governorates = std::move(*loaded);
  m_loadingGovernorates = false;
  render();
}

// The key is taken by value so that it lives in the coroutine while the picker is open; a
// reference to the signal's argument could dangle by then.
QCoro::Task<void> ApplicationFormScreen::pick(QString key) {
  QPointer<ApplicationFormScreen> self(this);
  std::optional<PickedImage> picked;
  try {
    ImagePickOptions options;
    options.quality = 70;
    options.maxSize = QSize(1280, 1280);
    picked = co_await ImagePicker::current().pickImage(this, options);
  } catch (...) {
    picked.reset();  // a picker that fails picks nothing
  }
  // A cancelled or failed pick leaves the earlier file and its error in place.
  if (!self || !picked) co_return;
  m_images[key] = PickedFile{picked->name, picked->path, std::nullopt};
  m_fieldErrors.remove(key);
  render();
}

// Validates, sends, then moves to step 4 or back to the step that has the errors. submitFinished()
// is emitted after the final render() of a run, also when validation stops it, but not for a call
// ignored because another is under way or when the screen is destroyed.
QCoro::Task<void> ApplicationFormScreen::submit() {
  if (m_submitting) co_return;
  QPointer<ApplicationFormScreen> self(this);
  const bool inArabic = arabic();
  const ApplicationFieldErrors step1 = validateStep1();
  // Step 2 is checked only when step 1 passes, so the user is sent to the earliest faulty step.
  // With step 1 valid and one document missing, m_step becomes 2 and step2 supplies the errors.
  const ApplicationFieldErrors step2 = step1.isEmpty() ? validateStep2() : ApplicationFieldErrors{};
  if (!step1.isEmpty() || !step2.isEmpty()) {
    m_step = step1.isEmpty() ? 2 : 1;
    m_fieldErrors = step1.isEmpty() ? step2 : step1;
    m_message = step1.isEmpty() ? application_texts::uploadRequired(inArabic) : application_texts::required(inArabic);
    render();
    emit submitFinished();
    co_return;
  }
  // Set before the first wait, so a second call returns at the top, and before render(), which
  // locks the inputs and shows the spinner.
  m_submitting = true;
  m_message.reset();
  m_success.reset();
  m_fieldErrors = {};
  render();

  std::optional<QString> reply;
  std::exception_ptr failure;
  try {
    auto sending = send();
    reply = co_await std::move(sending);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure) {
    // The user is reloaded before step 4 appears, with the form still busy. The application has
    // already been accepted, so a failed reload must not turn into a submit error. This second
    // wait needs its own check of self.
    if (m_deps.refreshMe) {
      try {
        auto refreshing = m_deps.refreshMe();
        co_await std::move(refreshing);
      } catch (...) {
        // The done step shows whatever the reload gave.
      }
      if (!self) co_return;
    }
    m_success = reply;
    m_step = 4;
  } else {
    const ApplicationFieldErrors server = serverFieldErrors(failure);
    if (!server.isEmpty()) {
      m_fieldErrors = server;
      bool onDocuments = false;
      // One error on a document is enough to open step 2, even if others belong to step 1. With
      // errors for an upload key and for payout_wallet_number, m_step becomes 2; with the latter
      // alone it becomes 1.
      for (const UploadSpec& upload : uploads()) onDocuments = onDocuments || server.contains(upload.key);
      m_step = onDocuments ? 2 : 1;
      m_message = server.firstMessage().value_or(onDocuments ? application_texts::uploadRequired(inArabic)
                                                             : application_texts::required(inArabic));
    } else {
      // Without field errors the step is unchanged, so the user stays on the terms with the
      // message and can submit again.
      m_message = formatApplicationSubmitError(failure, submitErrorStyle(), inArabic);
    }
  }
  // Reached after success and failure alike, and it must precede render(), or the inputs would
  // stay locked.
  m_submitting = false;
  render();
  emit submitFinished();
}

}  // namespace kivo
