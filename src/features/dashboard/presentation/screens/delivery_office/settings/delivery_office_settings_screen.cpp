/*
 * Shows a delivery office's default commission, order limit and late deduction, and runs the
 * dialog that edits the first two. Data goes from reload() into m_payload, from there into the
 * tiles and the dialog's prefilled fields, and back through readOfficeSettingsInput() to the
 * repository. The dialog knows nothing of HTTP: it is handed a callable that answers with a
 * refusal's text or with nothing, and a save closes it only on nothing. After a save the page
 * loads again instead of patching m_payload, so the tiles show what the service holds. Load
 * numbers and QPointer checks after the awaits keep a late answer away from a newer load or a
 * destroyed widget.
 */
#include "features/dashboard/presentation/screens/delivery_office/settings/delivery_office_settings_screen.h"

#include "core/network/api_exceptions.h"
#include "core/network/query_params.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <memory>

namespace kivo::office {

// ---- Texts and inputs --------------------------------------------------------------------------------

QString officeSettingsRateTile(double rate) { return formatFixedDecimals(rate, 2) + QLatin1Char('%'); }

// Carries no percent sign, unlike the tile, since the field's text is read back as a plain decimal
// number.
QString officeSettingsRatePrefill(double rate) { return formatReal(rate); }

// The empty text reads back as "no limit", so saving an untouched dialog leaves an office without
// a limit as it was.
QString officeSettingsMaxPrefill(std::optional<std::int64_t> maxActive) { return maxActive ? QString::number(*maxActive) : QString(); }

// An unreadable commission is simply left empty, but an empty limit is a legal answer, so
// limitValid is needed to tell a blank field from an unreadable one. "12.5" with a blank limit
// gives 12.5, no limit, valid; "12.5" with "abc" gives 12.5, no limit, not valid.
OfficeSettingsInput readOfficeSettingsInput(const QString& commission, const QString& maxActive) {
  OfficeSettingsInput input;
  input.commissionRate = json::parseDecimalNumber(commission);
  // A blank limit is sent as null (no limit); one that is no integer (letters, say) is refused, as
  // null would clear the limit the office has.
  if (!maxActive.trimmed().isEmpty()) {
    input.maxActiveOrders = seller_json::parseIntegerText(maxActive);
    input.limitValid = input.maxActiveOrders.has_value();
  }
  return input;
}

namespace {

// The dialog's save: the dialog rests while `save` runs, then closes when the settings were taken,
// or shows the refusal's words and takes presses again.
QCoro::Task<void> saveOfficeSettings(QPointer<KivoDialog> dialog, OfficeSettingsSave save, OfficeSettingsInput input,
                                     std::function<void(bool)> rest, QPointer<QLabel> error) {
  // The dialog rests before `save` is called, so no second press can slip in once the request has
  // begun.
  rest(true);
  // `save` is held by value in this coroutine's frame, so a callable that is itself a coroutine
  // keeps its captures while it is awaited.
  QCoro::Task<std::optional<QString>> sending = save(std::move(input));
  const std::optional<QString> refusal = co_await std::move(sending);
  // The dialog can be destroyed while the request runs; after that none of its widgets may be
  // touched.
  if (!dialog) co_return;
  if (!refusal) {
    dialog->accept();
    co_return;
  }
  // Only a refusal wakes the dialog again; after a success it is closing and its buttons stay
  // disabled.
  rest(false);
  if (error) {
    error->setText(*refusal);
    error->show();
    // The error label takes up room only once it is shown, so the dialog has to be fitted again.
    dialog->fitContent();
  }
}

// PUT /delivery-office/settings with `input`: none when taken, else the failure's text.
QCoro::Task<std::optional<QString>> sendOfficeSettings(KivoHttpClient* http, OfficeSettingsInput input, bool arabic) {
  // Every failure becomes text here. An exception that got through would skip rest(false) in
  // saveOfficeSettings() and leave a dialog that can be neither used nor dismissed.
  try {
    DeliveryOfficeRepository repository(*http);
    QCoro::Task<void> updating = repository.updateOfficeSettings(input.commissionRate, input.maxActiveOrders);
    co_await std::move(updating);
  } catch (...) {
    co_return officeErrorText(std::current_exception(), arabic);
  }
  co_return std::nullopt;
}

}  // namespace

// Builds the dialog and then waits in present() until it closes. Saving happens meanwhile in the
// click handler, as a detached task, and that task's accept() is what makes the result true;
// closing the dialog any other way gives false.
QCoro::Task<bool> promptOfficeSettings(QWidget* context, DeliveryOfficeOverview office, OfficeSettingsSave save) {
  const bool arabic = officeArabic(context);
  QPointer<KivoDialog> dialog(new KivoDialog(context));
  dialog->setObjectName(QStringLiteral("officeSettingsDialog"));
  dialog->setCardWidth(340, 480);
  dialog->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  dialog->setTitle(officeText(arabic, "Office settings", "إعدادات المكتب"));
  QVBoxLayout* column = dialog->body();
  column->setSpacing(8);
  // Adds a caption with its line edit and ties them as buddies. It captures by reference, so it
  // may be used only while the dialog is being built, not from a handler.
  const auto field = [&](const char* english, const char* arabicText, const QString& text, const char* name) {
    QLabel* caption = officeLabel(officeText(arabic, english, arabicText), KivoRole::mutedText, dialog, 700, 12);
    caption->setAlignment(readingStart(context, Qt::AlignTop));
    column->addWidget(caption);
    auto* edit = new QLineEdit(text, dialog);
    edit->setObjectName(QString::fromLatin1(name));
    caption->setBuddy(edit);
    column->addWidget(edit);
    return edit;
  };
  QLineEdit* commission = field("Default commission %", "العمولة الافتراضية %", officeSettingsRatePrefill(office.defaultCommissionRate),
                                "officeSettingsCommission");
  // The hints only steer on-screen keyboards and filter nothing that is typed or pasted, so the
  // text is still checked on "Save".
  commission->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  QLineEdit* maxActive = field("Default max active orders", "الحد الافتراضي للأوردرات النشطة",
                               officeSettingsMaxPrefill(office.defaultMaxActiveOrders), "officeSettingsMaxActive");
  maxActive->setInputMethodHints(Qt::ImhDigitsOnly);
  QLabel* error = officeLabel(QString(), KivoRole::errorText, dialog, 700);
  error->setObjectName(QStringLiteral("officeSettingsError"));
  error->setAlignment(readingStart(context, Qt::AlignTop));
  error->setWordWrap(true);
  error->hide();
  column->addWidget(error);

  QPushButton* cancel = dialog->addButton(officeText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("officeSettingsCancel"));
  QPushButton* saveButton = dialog->addButton(officeText(arabic, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("officeSettingsSave"));
  setRole(saveButton, KivoRole::filledButton);
  // As the default button it is also pressed by Enter in either field.
  saveButton->setDefault(true);
  // While a save runs nothing closes the dialog, so its outcome always reaches it; one press, one request.
  auto saving = std::make_shared<bool>(false);
  // The flag, the dismissal and both buttons change together. The flag is shared because the click
  // handler and the copy of this function in the running task must see the same one, and the
  // widgets are held weakly because that task can outlive them.
  const std::function<void(bool)> rest = [dialog, saving, cancel = QPointer<QPushButton>(cancel),
                                          saveButton = QPointer<QPushButton>(saveButton)](bool on) {
    *saving = on;
    if (dialog) dialog->setDismissible(!on);
    if (cancel) cancel->setEnabled(!on);
    if (saveButton) saveButton->setEnabled(!on);
  };
  QObject::connect(saveButton, &QPushButton::clicked, dialog,
                   [dialog, commission, maxActive, error, arabic, saving, rest, save = std::move(save)] {
    if (!dialog || *saving) return;
    const OfficeSettingsInput input = readOfficeSettingsInput(commission->text(), maxActive->text());
    // Works on references to the handler's locals, which is fine as it runs before the handler
    // returns. The focus goes to the field to correct; with both fields wrong only the commission
    // is reported, as it is checked first.
    const auto refuse = [&](const QString& why, QLineEdit* field) {
      error->setText(why);
      error->show();
      dialog->fitContent();
      field->setFocus();
    };
    // Without a rate nothing is sent: the service would otherwise be asked to clear it.
    if (!input.commissionRate) {
      refuse(officeText(arabic, "Enter a valid commission rate.", "اكتب نسبة عمولة صحيحة."), commission);
      return;
    }
    if (!input.limitValid) {
      refuse(officeText(arabic, "Enter a valid maximum of active orders.", "اكتب حدًا صحيحًا للأوردرات النشطة."), maxActive);
      return;
    }
    // Takes away the message of an earlier attempt before the new request starts.
    error->hide();
    dialog->fitContent();
    // `save` is copied into the task, not moved, since after a refusal the same handler has to be
    // able to send again.
    runDetached(saveOfficeSettings(dialog, save, input, rest, QPointer<QLabel>(error)));
  });
  // With the prefilled rate selected, typing replaces it at once.
  commission->setFocus();
  commission->selectAll();
  QCoro::Task<int> presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  co_return result == QDialog::Accepted;
}

// ---- The screen ----------------------------------------------------------------------------------------

DeliveryOfficeSettingsScreen::DeliveryOfficeSettingsScreen(OfficeScreenDeps deps, QWidget* parent)
    : OfficeLoadedScreen(std::move(deps), QStringLiteral("DeliveryOfficeSettingsScreen"), parent) {
  // Started from this constructor because a virtual call made in the base constructor would not
  // reach this class's overrides.
  startOfficeScreen();
}

DeliveryOfficeSettingsScreen::~DeliveryOfficeSettingsScreen() = default;

void DeliveryOfficeSettingsScreen::snack(const QString& text) { showPlainSnackBar(this, text, std::chrono::seconds(4), time()); }

DashboardPage::Options DeliveryOfficeSettingsScreen::frameOptions() const {
  const bool arabic = officeArabic(this);
  DashboardPage::Options options;
  options.title = officeText(arabic, "Office settings", "إعدادات المكتب");
  options.subtitle = officeText(arabic, "Configure default commission and active-order limits.",
                                "التحكم في العمولة الافتراضية والحد الافتراضي للأوردرات.");
  options.maxWidth = 1160;
  return options;
}

// The outcome is gathered in locals and reaches the members only if this load is still the newest
// one. A failed load also empties m_payload, and editSettings() then does nothing until a later
// load succeeds.
QCoro::Task<void> DeliveryOfficeSettingsScreen::reload() {
  QPointer<DeliveryOfficeSettingsScreen> self(this);
  const quint64 load = beginOfficeLoad();
  std::optional<DeliveryOfficeContextPayload> payload;
  std::exception_ptr failure;
  try {
    DeliveryOfficeRepository repository(officeHttp());
    payload = co_await repository.fetchMe();
  } catch (...) {
    failure = std::current_exception();
  }
  // `self` is tested first, as isLatestOfficeLoad() may not be called on a destroyed screen.
  if (self && isLatestOfficeLoad(load)) {
    m_payload = std::move(payload);
    finishOfficeLoad(failure);
  }
  // The failure is passed on even when a newer load has taken over or the screen is gone, so
  // whoever awaits reload() has to expect it.
  if (failure) std::rethrow_exception(failure);
}

// m_editing is held from before the dialog opens until the reload after it has ended, so a second
// press in that time opens no second dialog.
QCoro::Task<void> DeliveryOfficeSettingsScreen::editSettings() {
  if (m_editing || !m_payload || !m_deps.http) co_return;
  QPointer<DeliveryOfficeSettingsScreen> self(this);
  const bool arabic = officeArabic(this);
  m_editing = true;
  KivoHttpClient* http = m_deps.http;
  // Captures the client and the language but not the screen, so a request under way does not
  // depend on the screen still existing.
  OfficeSettingsSave save = [http, arabic](OfficeSettingsInput input) { return sendOfficeSettings(http, std::move(input), arabic); };
  // The dialog gets its own copy of the office, so a reload that replaces m_payload meanwhile does
  // not disturb it.
  QCoro::Task<bool> prompting = promptOfficeSettings(this, m_payload->office, std::move(save));
  const bool saved = co_await std::move(prompting);
  if (!self) co_return;
  if (saved) {
    try {
      QCoro::Task<void> reloading = reload();
      co_await std::move(reloading);
      if (self) snack(officeText(arabic, "Settings updated.", "تم تحديث الإعدادات."));
    } catch (const HttpClientException& error) {
      // The settings were taken; the page shows its load failure and says why.
      if (self) snack(officeDioMessage(error, arabic));
    } catch (...) {
      // Other exceptions go on to the caller; the flag is cleared first, or the dialog could not
      // be opened again.
      if (self) m_editing = false;
      throw;
    }
  }
  if (self) m_editing = false;
}

// ---- View --------------------------------------------------------------------------------------------

void DeliveryOfficeSettingsScreen::rebuild() {
  const bool arabic = officeArabic(this);
  clearDashboardColumn(m_column);
  QPointer<DeliveryOfficeSettingsScreen> self(this);
  // A running load shows the spinner even while an earlier payload is still held, as reload()
  // replaces m_payload only at its end.
  if (m_state == LoadState::running) {
    addOfficeSpinner(QStringLiteral("officeSettingsSpinner"));
  } else if (m_state == LoadState::failed || !m_payload) {
    addOfficeLoadFailure(officeText(arabic, "Could not load settings", "تعذر تحميل الإعدادات"), QStringLiteral("officeSettingsFailed"));
  } else {
    const DeliveryOfficeOverview& office = m_payload->office;
    GlassCard::Options options;
    options.borderRadius = 24;
    options.padding = QMargins(16, 16, 16, 16);
    auto* card = new GlassCard(options, m_body);
    card->setObjectName(QStringLiteral("officeSettingsCard"));
    auto* column = new QVBoxLayout(card->content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    QLabel* name = officeLabel(office.name, KivoRole::strongText, card, 800, 20);
    name->setObjectName(QStringLiteral("officeSettingsName"));
    name->setAlignment(readingStart(this, Qt::AlignVCenter));
    column->addWidget(name);
    auto* tiles = new QWidget(card);
    auto* flow = new KivoFlowLayout(tiles, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    const auto latin = [arabic](const QString& text) { return arabic ? latinRun(text) : text; };
    flow->addWidget(officeKv(officeText(arabic, "Default commission", "العمولة الافتراضية"),
                             latin(officeSettingsRateTile(office.defaultCommissionRate)), tiles, QStringLiteral("officeSettingsRate")));
    // No limit reads "-" here, while the dialog shows an empty field for it.
    flow->addWidget(officeKv(officeText(arabic, "Default max active", "الحد الافتراضي"),
                             office.defaultMaxActiveOrders ? QString::number(*office.defaultMaxActiveOrders) : QStringLiteral("-"), tiles,
                             QStringLiteral("officeSettingsMax")));
    flow->addWidget(officeKv(officeText(arabic, "Late / min", "خصم الدقيقة"), latin(officeMoney(office.lateDeductionPerMinute)), tiles,
                             QStringLiteral("officeSettingsLate")));
    column->addWidget(tiles);
    QPushButton* edit = officeButton(officeText(arabic, "Edit settings", "تعديل الإعدادات"), QStringLiteral("edit"), KivoRole::filledButton,
                                     std::nullopt, QStringLiteral("officeSettingsEdit"), card);
    connect(edit, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->editSettings());
    });
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addStretch(1);
    column->addLayout(row);
    m_column->addWidget(officeFadeSlide(card, 40, m_body, time()));
  }
  m_column->addStretch(1);
  // Emitted last, when the column holds its final widgets.
  emit rebuilt();
}

}  // namespace kivo::office
