/*
 * Shows five reward rules of the admin pricing settings as text fields and writes them back to the
 * service. The first show builds the frame and starts refresh(), whose answer lands in m_settings;
 * render() then seeds m_typed from it and builds the form, and edits flow back into m_typed.
 * save() fetches the settings again, lays the typed fields over that fresh copy and sends the
 * result. m_loadNumber lets only the latest load store its answer, and m_seeded decides whether a
 * rebuild refills the text or keeps what was typed. The coroutines hold a QPointer to the screen
 * and test it after their waits, since it may be destroyed meanwhile.
 */
#include "features/dashboard/presentation/screens/admin/money/admin_rewards_settings_screen.h"

#include "core/errors/state_error.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/admin/stores/admin_store_figures.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_rules.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

namespace admin {

namespace {

// The settings keys that the form supplies itself. rewardSaveFallbackKeys() leaves them out, so a
// reward field added to the form needs its key here too.
constexpr const char* kRewardsSettingsKeys[] = {"reward_points_per_egp", "reward_order_earn_points_per_egp", "reward_referrer_points",
                                       "reward_referred_points", "reward_free_delivery_points"};

// Text that does not read as a whole number gives the fallback, and the result is then raised to
// `least`, the fallback included. With fallback 100 and least 1, "abc" gives 100 and a text read
// as 0 gives 1.
std::int64_t rewardsSettingsWhole(const QString& text, std::int64_t fallback, std::int64_t least) {
  return std::max(readWholeText(text.trimmed()).value_or(fallback), least);
}

}  // namespace

// The values fill the struct by position, so their order must match its members. Only the earned
// points carry decimals, always two: 1.5 becomes "1.50".
RewardFieldTexts rewardFieldTexts(const AdminPricingSettings& settings) {
  return {QString::number(settings.rewardPointsPerEgp), formatFixedDecimals(settings.rewardOrderEarnPointsPerEgp, 2),
          QString::number(settings.rewardReferrerPoints), QString::number(settings.rewardReferredPoints),
          QString::number(settings.rewardFreeDeliveryPoints)};
}

AdminPricingSettings withRewardFields(const AdminPricingSettings& onto, const AdminPricingSettings& loaded,
                                      const RewardFieldTexts& fields) {
  // A negative number becomes 0. With 0.0 as the first argument std::max also turns a NaN into 0,
  // because the comparison with it is false.
  const double earn = std::max(0.0, readDecimalText(fields.earnPointsPerEgp.trimmed()).value_or(loaded.rewardOrderEarnPointsPerEgp));
  // The points price and the coupon price stay at 1 or more, the first because
  // approximateFreeDeliveryValue() divides by it; the two referral rewards may be 0, which grants
  // nothing.
  return onto.copyWith(rewardsSettingsWhole(fields.pointsPerEgp, loaded.rewardPointsPerEgp, 1), earn,
                       rewardsSettingsWhole(fields.referrerPoints, loaded.rewardReferrerPoints, 0),
                       rewardsSettingsWhole(fields.referredPoints, loaded.rewardReferredPoints, 0),
                       rewardsSettingsWhole(fields.freeDeliveryPoints, loaded.rewardFreeDeliveryPoints, 1));
}

QString approximateFreeDeliveryValue(const AdminPricingSettings& settings) {
  // No division by a points price of 0 or less.
  if (settings.rewardPointsPerEgp <= 0) return formatFixedDecimals(0.0, 2);
  // Both sides are cast first to keep the fraction: 1000 points at 300 per EGP give 3.33, where
  // whole number division would give 3. At 100 per EGP the result is 10.00.
  return formatFixedDecimals(double(settings.rewardFreeDeliveryPoints) / double(settings.rewardPointsPerEgp), 2);
}

// Keeps the fallback keys that the form does not set, in their order. An empty list lets save() go
// on without asking.
QStringList rewardSaveFallbackKeys(const AdminPricingSettings& settings) {
  QStringList keys;
  for (const QString& key : settings.fallbackKeys) {
    const bool reward = std::any_of(std::begin(kRewardsSettingsKeys), std::end(kRewardsSettingsKeys), [&key](const char* rewardKey) {
      return key == QLatin1String(rewardKey);
    });
    if (!reward) keys << key;
  }
  return keys;
}

}  // namespace admin

// Only the empty shell is made here. m_bodyHost has no parent until buildFrame() hands it to a
// page, and it stays empty until render() fills it.
AdminRewardsSettingsScreen::AdminRewardsSettingsScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))), m_bodyHost(new QWidget) {
  setObjectName(QStringLiteral("adminRewardsSettingsScreen"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  m_bodyHost->setObjectName(QStringLiteral("adminRewardsBody"));
  m_bodyLayout = new QVBoxLayout(m_bodyHost);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
}

QString AdminRewardsSettingsScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

void AdminRewardsSettingsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The frame must exist before render(), which returns at once without one.
  if (!m_frame) {
    buildFrame();
    render();
  }
  // Only an idle screen loads on being shown, so hiding and showing it again keeps the form and
  // its typed text. A failed load waits for Retry or a pull.
  if (m_load == Load::idle) runDetached(refresh());
}

void AdminRewardsSettingsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The texts are fixed when the widgets are built, so a change of language needs both frame and
  // body built again. A locale change that leaves the language choice as it was does nothing.
  // m_seeded stays set, so typed text survives.
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) {
    buildFrame();
    render();
  }
}

void AdminRewardsSettingsScreen::buildFrame() {
  if (m_frame) {
    // The host is taken out of the old page first; as its child it would be deleted with it,
    // leaving m_bodyHost and m_bodyLayout dangling.
    m_bodyHost->setParent(nullptr);
    m_frame->hide();
    m_frame->deleteLater();
  }
  QPointer<AdminRewardsSettingsScreen> self(this);
  DashboardPage::Options options;
  options.title = text("Rewards settings", "إعدادات المكافآت");
  options.maxWidth = 1160;
  options.scrollable = true;
  options.body = m_bodyHost;
  // A coroutine lambda reads its captures from the lambda object, not from its own frame, so
  // `self` is used only before the wait.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto pulling = self->handlePull();
    co_await std::move(pulling);
  };
  m_frame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_frame);
  // QWidget::setParent() hides a widget, so a host moved from one page to the next has to be shown
  // again.
  m_bodyHost->show();
  m_frameArabic = prefersArabic(this);
}

// A pull during a save is ignored: refresh() would drop the typed text and replace the form while
// save() is still waiting.
QCoro::Task<void> AdminRewardsSettingsScreen::handlePull() {
  if (m_saving) co_return;
  auto refreshing = refresh();
  co_await std::move(refreshing);
}

QCoro::Task<void> AdminRewardsSettingsScreen::refresh() {
  // Each load takes the next number. If load 2 starts while load 1 waits, the answer to 1 finds 2
  // in m_loadNumber and is dropped, in whichever order they arrive.
  const quint64 number = ++m_loadNumber;
  // Makes the next ready render() fill the fields from the new answer, replacing unsaved text.
  m_seeded = false;
  m_load = Load::loading;
  render();
  QPointer<AdminRewardsSettingsScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  std::optional<AdminPricingSettings> loaded;
  try {
    // Thrown inside the try, so a missing client ends in the same failure panel as a failed
    // request.
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto fetching = repository.fetchPricingSettings();
    loaded = co_await std::move(fetching);
  } catch (...) {
    // The reason is not kept, as the failure panel shows a fixed message.
    loaded.reset();
  }
  // `self` is tested first, because reading m_loadNumber of a destroyed screen would be invalid.
  if (!self || number != self->m_loadNumber) co_return;
  self->m_load = loaded ? Load::ready : Load::failed;
  self->m_settings = std::move(loaded);
  self->render();
}

void AdminRewardsSettingsScreen::render() {
  if (!m_frame) return;
  if (m_body) {
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    // A click on Retry gets here through refresh() while that button is still emitting its signal,
    // so the old body must outlive this call.
    m_body->deleteLater();
  }
  // field() appends to this list and the fields are found by index, so entries of the old form
  // must go before a new one is built.
  m_fields.clear();
  m_saveButton = nullptr;
  QWidget* body = nullptr;
  if (m_load == Load::ready && m_settings) {
    // Has to come before buildForm(), which fills the fields from m_typed.
    seed(*m_settings);
    body = buildForm(m_bodyHost, *m_settings);
  } else {
    body = buildStateView(m_bodyHost);
  }
  m_body = body;
  m_bodyLayout->addWidget(body);
  body->show();
  emit rendered();
}

// Fills the text once per load or successful save; rebuilds in between, such as a change of
// language, keep what was typed.
void AdminRewardsSettingsScreen::seed(const AdminPricingSettings& settings) {
  if (m_seeded) return;
  m_seeded = true;
  m_typed = admin::rewardFieldTexts(settings);
}

QWidget* AdminRewardsSettingsScreen::buildStateView(QWidget* parent) {
  // Idle and loading both show the spinner; only a failed load gets the panel with Retry.
  if (m_load != Load::failed) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("adminRewardsLoading"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 48, 0, 48);
    column->addWidget(new KivoSpinner(32, 3, KivoColor::primaryText(), holder), 0, Qt::AlignCenter);
    return holder;
  }
  DashboardEmptyState::Options options;
  options.title = text("Failed", "فشل");
  options.message = text("Failed to load rewards settings.", "تعذر تحميل إعدادات المكافآت.");
  options.icon = QStringLiteral("error_outline");
  auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
  retry->setObjectName(QStringLiteral("adminRewardsRetry"));
  retry->setAutoDefault(false);
  setRole(retry, KivoRole::filledButton);
  QPointer<AdminRewardsSettingsScreen> self(this);
  connect(retry, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->refresh());
  });
  options.action = retry;
  auto* view = new DashboardEmptyState(options, parent);
  view->setObjectName(QStringLiteral("adminRewardsFailed"));
  return view;
}

// Adds a caption and an edit to the column and appends the edit to m_fields. The order of the
// calls in buildForm() sets the index by which typedFields() and the fill loop know a field.
QLineEdit* AdminRewardsSettingsScreen::field(QWidget* parent, QVBoxLayout* column, const char* name, const QString& label,
                                             const QString& hint, const QString& icon, bool decimal) {
  auto* caption = new QLabel(label, parent);
  caption->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
  setRole(caption, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  column->addWidget(caption);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setPlaceholderText(hint);
  // The hints only steer an on-screen keyboard and do not restrict the text, so withRewardFields()
  // still has to cope with unreadable input.
  edit->setInputMethodHints(decimal ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
  edit->addAction(iconFor(icon, 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  edit->setAccessibleName(label);
  column->addWidget(edit);
  m_fields << edit;
  return edit;
}

QWidget* AdminRewardsSettingsScreen::buildForm(QWidget* parent, const AdminPricingSettings& settings) {
  auto* form = new QWidget(parent);
  form->setObjectName(QStringLiteral("adminRewardsForm"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // Returns the inner layout of a new card. Since that layout was made on the card's content, its
  // parentWidget() is the parent the fields need.
  const auto panel = [&](const char* name, const QString& title, const QString& note) {
    auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(18, 16, 18, 16), .borderRadius = 22}, form);
    card->setObjectName(QString::fromLatin1(name));
    auto* inner = new QVBoxLayout(card->content());
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(8);
    auto* heading = new QLabel(title, card->content());
    setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
    inner->addWidget(heading);
    if (!note.isEmpty()) {
      auto* words = new QLabel(note, card->content());
      words->setWordWrap(true);
      setRole(words, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
      inner->addWidget(words);
    }
    column->addWidget(card);
    return inner;
  };

  QVBoxLayout* points = panel("adminRewardsPointsCard", text("Points rules", "قواعد النقاط"),
                              text("Changes apply only to new orders and redemptions.",
                                   "أي تعديل هنا يطبق على الطلبات والاستبدالات الجديدة فقط."));
  QWidget* pointsParent = points->parentWidget();
  field(pointsParent, points, "adminRewardsPointsPerEgp", text("Points per EGP discount", "عدد النقاط لكل 1 جنيه خصم"),
        QStringLiteral("100"), QStringLiteral("payments"), false);
  field(pointsParent, points, "adminRewardsEarnPerEgp", text("Earned points per EGP ordered", "نقاط مكتسبة لكل 1 جنيه شراء"),
        QStringLiteral("1.00"), QStringLiteral("add_circle"), true);

  QVBoxLayout* referrals = panel("adminRewardsReferralsCard", text("Referrals", "الدعوات"), QString());
  QWidget* referralsParent = referrals->parentWidget();
  field(referralsParent, referrals, "adminRewardsReferrer", text("Inviter points", "نقاط صاحب الدعوة"), QStringLiteral("500"),
        QStringLiteral("group_add"), false);
  field(referralsParent, referrals, "adminRewardsReferred", text("New customer points", "نقاط المستخدم الجديد"), QStringLiteral("100"),
        QStringLiteral("person_add"), false);

  QVBoxLayout* coupon = panel("adminRewardsCouponCard", text("Free delivery coupon", "كوبون التوصيل المجاني"),
                              text("Customer spends this many points for one free delivery order.",
                                   "العميل يبدل هذا العدد من النقاط مقابل طلب توصيل مجاني واحد."));
  QWidget* couponParent = coupon->parentWidget();
  field(couponParent, coupon, "adminRewardsFreeDelivery", text("Free delivery points", "نقاط كوبون التوصيل المجاني"),
        QStringLiteral("1000"), QStringLiteral("local_shipping"), false);
  // The value of the loaded settings, not of what is being typed.
  const QString value = admin::approximateFreeDeliveryValue(settings);
  auto* approximate = new QLabel(pickText(this, QStringLiteral("Approximate points value: EGP ") + value + QLatin1Char('.'),
                                          QStringLiteral("قيمته التقريبية حسب سعر النقاط الحالي: ") + latinRun(value) +
                                              QStringLiteral(" جنيه.")),
                                 couponParent);
  approximate->setObjectName(QStringLiteral("adminRewardsApproximate"));
  approximate->setWordWrap(true);
  setRole(approximate, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  coupon->addWidget(approximate);

  // The fields hold what was seeded or typed, across rebuilds.
  const QStringList texts{m_typed.pointsPerEgp, m_typed.earnPointsPerEgp, m_typed.referrerPoints, m_typed.referredPoints,
                          m_typed.freeDeliveryPoints};
  QPointer<AdminRewardsSettingsScreen> self(this);
  for (int at = 0; at < m_fields.size(); ++at) {
    // The text is set before the signal is connected; otherwise filling the first field would copy
    // the still empty later ones into m_typed.
    m_fields[at]->setText(texts.value(at));
    connect(m_fields[at], &QLineEdit::textChanged, this, [self] {
      if (self) self->m_typed = self->typedFields();
    });
  }

  auto* saveRow = new QHBoxLayout;
  saveRow->addStretch(1);
  m_saveButton = new QPushButton(form);
  m_saveButton->setObjectName(QStringLiteral("adminRewardsSave"));
  m_saveButton->setAutoDefault(false);
  setRole(m_saveButton, KivoRole::filledButton);
  connect(m_saveButton, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->save());
  });
  saveRow->addWidget(m_saveButton);
  column->addLayout(saveRow);
  column->addStretch(1);
  // Gives the new button its text and icon, and the busy look if the form is rebuilt during a
  // save.
  syncSaveButton();
  return form;
}

// Reads by position in the order buildForm() adds the fields: points price, earned points,
// inviter, new customer, coupon. A missing field gives an empty text.
admin::RewardFieldTexts AdminRewardsSettingsScreen::typedFields() const {
  const auto at = [this](int index) { return index < m_fields.size() && m_fields[index] ? m_fields[index]->text() : QString(); };
  return {at(0), at(1), at(2), at(3), at(4)};
}

// Has to follow each change of m_saving. There is no button while the spinner or the failure panel
// is shown.
void AdminRewardsSettingsScreen::syncSaveButton() {
  if (!m_saveButton) return;
  m_saveButton->setText(m_saving ? text("Saving...", "جاري الحفظ...") : text("Save", "حفظ"));
  admin::setAdminButtonBusy(m_saveButton, m_saving, iconFor(QStringLiteral("save"), 18, KivoColor::onPrimaryFill()),
                            KivoColor::onPrimaryFill());
}

// Fetches the current settings, asks first if defaults would be written for other pricing values,
// then sends the merged settings. A failure or a refusal leaves the form and its text as they are.
QCoro::Task<void> AdminRewardsSettingsScreen::save() {
  if (m_saving || m_load != Load::ready || !m_settings) co_return;
  QPointer<AdminRewardsSettingsScreen> self(this);
  // Set before the first wait, so a second click returns at the check above.
  m_saving = true;
  syncSaveButton();
  // Copies are taken because the members can change during the waits; text typed after the click
  // is not part of this save.
  const AdminPricingSettings loaded = *m_settings;
  const admin::RewardFieldTexts typed = m_typed;
  const AdminScreenDeps deps = m_deps;
  // Exits that find the screen alive must call this, or m_saving would block later saves and
  // pulls.
  const auto finish = [self] {
    if (!self) return;
    self->m_saving = false;
    self->syncSaveButton();
  };

  // The settings as the service holds them now: only the five reward rules change, so a pricing
  // value saved elsewhere since this page loaded is not written back with its old value.
  std::optional<AdminPricingSettings> current;
  std::exception_ptr failure;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto fetching = repository.fetchPricingSettings();
    current = co_await std::move(fetching);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!current) {
    admin::showAdminSnack(self, admin::formatError(self, failure), deps, kSnack);
    finish();
    co_return;
  }
  const QStringList fallen = admin::rewardSaveFallbackKeys(*current);
  if (!fallen.isEmpty()) {
    QStringList named;
    for (const QString& key : fallen) {
      // A key without a field spec is shown as it is.
      QString label = key;
      for (const admin::PricingFieldSpec& spec : admin::pricingFieldSpecs()) {
        if (key == QLatin1String(spec.key)) label = text(spec.english, spec.arabic);
      }
      named << label;
    }
    auto asking = kivoConfirm(self, text("Save rewards settings", "حفظ إعدادات المكافآت"),
                              text("The service did not send these pricing values, so saving writes their defaults in their place: ",
                                   "لم تُرسل الخدمة قيم التسعير هذه، وسيحفظ الحفظ قيمها الافتراضية مكانها: ") +
                                  named.join(text(", ", "، ")) + text(". Save anyway?", ". هل تريد الحفظ؟"),
                              text("Save", "حفظ"), text("Cancel", "إلغاء"));
    const bool confirmed = co_await std::move(asking);
    if (!self) co_return;
    if (!confirmed) {
      finish();
      co_return;
    }
  }
  // `loaded` is only the fallback for unreadable fields; the other pricing values come from
  // `current`.
  const AdminPricingSettings edited = admin::withRewardFields(*current, loaded, typed);
  std::optional<AdminPricingSettings> saved;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto saving = repository.updatePricingSettings(edited);
    saved = co_await std::move(saving);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (saved) {
    // The fields are filled again from what the service stored.
    ++self->m_loadNumber;
    // Without this reset render() would keep the typed text. A points price typed as 0 is sent as
    // 1, and the field then shows the value the service returned.
    self->m_seeded = false;
    self->m_settings = std::move(saved);
    self->m_load = Load::ready;
    // m_saving is still set here, so the new button starts out busy until finish() frees it.
    self->render();
    admin::showAdminSnack(self, self->text("Rewards settings saved.", "تم حفظ إعدادات المكافآت."), deps, kSnack);
  } else {
    // What was typed stays for another try.
    admin::showAdminSnack(self, admin::formatError(self, failure), deps, kSnack);
  }
  finish();
}

}  // namespace kivo
