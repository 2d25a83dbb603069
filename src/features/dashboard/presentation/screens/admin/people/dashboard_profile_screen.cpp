/*
 * Lets a dashboard user see and edit their own account on one page: details and photo, password,
 * and recent orders. The first showing builds the frame and starts two independent loads, one for
 * the profile and one for the orders; each stores its result and redraws from it. A full redraw
 * replaces the body, while the six input fields are kept aside and moved into each new body, so
 * typed text survives. Saving state and messages live in members and are copied onto the widgets
 * after each redraw. Coroutines hold a guarded pointer to the screen and check it after waiting,
 * since the screen can be destroyed meanwhile.
 */
#include "features/dashboard/presentation/screens/admin/people/dashboard_profile_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/api_exceptions.h"
#include "core/platform/image_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/egp_amount.h"
#include "core/utils/signal_or_gone.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/customer_orders_repository.h"
#include "features/customer/data/customer_profile_repository.h"
#include "features/customer/presentation/account/profile_avatar_view.h"
#include "features/customer/presentation/account/profile_screen.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/widgets/busy_icon_button.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kivo {

namespace {

// One shared instance, built on the first call, colours the success lines of both the profile
// header and the password card.
const KivoColor& profileSuccessGreen() {
  static const KivoColor color = KivoColor::fixed(QColor(0x04, 0x78, 0x57));
  return color;
}

// Plain text is forced because these labels show names, emails and error messages that come from
// outside. With QLabel's automatic detection, a name such as "<b>Ali</b>" would be drawn as markup
// instead of as typed.
QLabel* profilePageLabel(const QString& text, QWidget* parent, const char* name, KivoRole role = KivoRole::bodyText,
                         KivoShape shape = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  setRole(label, role, std::nullopt, shape);
  return label;
}

// Returns the card and hands its column back through the out parameter, which must not be null.
// The column is the layout of card->content(), so widgets meant for the card take content() as
// their parent, not the card itself.
GlassCard* profilePageCard(QWidget* parent, const char* name, QVBoxLayout** column) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(18, 18, 18, 18), .borderRadius = 22}, parent);
  card->setObjectName(QString::fromLatin1(name));
  *column = new QVBoxLayout(card->content());
  (*column)->setContentsMargins(0, 0, 0, 0);
  (*column)->setSpacing(12);
  return card;
}

// A bordered order line that opens its order on a press or Enter.
class DashboardProfileOrderTile : public QFrame {
public:
  DashboardProfileOrderTile(std::function<void()> onOpen, QWidget* parent) : QFrame(parent), m_onOpen(std::move(onOpen)) {
    setObjectName(QStringLiteral("dashboardProfileOrder"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setLook(this, {.role = KivoRole::outlinedBox, .shape = {.radius = 14}});
  }
  void open() {
    if (m_onOpen) m_onOpen();
  }

protected:
  // Opening waits for the release and needs the pointer still inside the tile, so pressing a line
  // and dragging off it before letting go opens nothing. Buttons other than the left one are
  // ignored.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
  }
  // Space opens the order too, as it would press a button. Other keys go on to the base class, so
  // Tab and scrolling keys keep their usual effect when a tile has the focus.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
      open();
      return;
    }
    QFrame::keyPressEvent(event);
  }

private:
  std::function<void()> m_onOpen;
};

// Puts a caption above one of the screen's long-lived fields. The box becomes the field's parent,
// so the field has to be parked elsewhere before this box is deleted, or it would be deleted along
// with it.
QWidget* profileFieldBox(QWidget* parent, const QString& label, QLineEdit* field) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(profilePageLabel(label, box, "dashboardProfileFieldLabel", KivoRole::strongText, KivoShape{.weight = 700, .pixelSize = 13}));
  field->setParent(box);
  column->addWidget(field);
  // Changing a widget's parent hides it in Qt, so a field coming out of the store needs an
  // explicit show.
  field->show();
  return box;
}

}  // namespace

// Builds just the lasting parts: the body host, which has no parent until a frame takes it, and a
// hidden store that owns the six fields between bodies. Frame, cards and loads wait for the first
// showing.
DashboardProfileScreen::DashboardProfileScreen(DashboardProfileRole role, AdminScreenDeps deps,
                                               std::function<QCoro::Task<void>()> refreshMe, QWidget* parent)
    : QWidget(parent), m_role(std::move(role)), m_deps(admin::withDefaults(std::move(deps))), m_refreshMe(std::move(refreshMe)),
      m_bodyHost(new QWidget), m_fieldStore(new QWidget(this)) {
  setObjectName(QStringLiteral("dashboardProfileScreen"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  m_bodyHost->setObjectName(QStringLiteral("dashboardProfileBody"));
  m_bodyLayout = new QVBoxLayout(m_bodyHost);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  m_fieldStore->hide();
  // Creates a field inside the hidden store. The fields are made once here and never again, which
  // is why their text and their pointers stay valid across redraws and language changes.
  const auto field = [this](const char* name, bool secret) {
    auto* edit = new QLineEdit(m_fieldStore);
    edit->setObjectName(QString::fromLatin1(name));
    if (secret) {
      edit->setEchoMode(QLineEdit::Password);
      // Typed exactly: no automatic dash or quote replacement, no suggestions.
      edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    }
    return edit;
  };
  m_nameField = field("dashboardProfileName", false);
  m_emailField = field("dashboardProfileEmail", false);
  // Addresses and phone numbers read left to right, also on an Arabic page where the layout is
  // mirrored.
  m_emailField->setLayoutDirection(Qt::LeftToRight);
  m_phoneField = field("dashboardProfilePhone", false);
  m_phoneField->setLayoutDirection(Qt::LeftToRight);
  m_phoneField->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  m_currentPassword = field("dashboardProfileCurrentPassword", true);
  m_newPassword = field("dashboardProfileNewPassword", true);
  m_confirmPassword = field("dashboardProfileConfirmPassword", true);
}

DashboardProfileScreen::~DashboardProfileScreen() {
  // Before the first showing the body host has no parent, so nothing else would delete it. Once a
  // frame exists the host belongs to that frame's widget tree, and deleting it here as well would
  // be a second owner at work.
  if (!m_frame) delete m_bodyHost;
}

QString DashboardProfileScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

bool DashboardProfileScreen::validEmail(const QString& email) { return isValidProfileEmail(email); }

// Returns the problem in the requested language, or nullopt when there is none. An empty number
// passes, because the phone is optional. Length is checked before the prefix: ten digits give the
// 11-digit message, 013 with eight more digits passes the first pattern and gives the prefix
// message, and 010 with eight more passes both. Only the digits 0 to 9 count, so Arabic-Indic
// digits are refused with the first message.
std::optional<QString> DashboardProfileScreen::validatePhone(const QString& phone, bool arabic) {
  static const QRegularExpression eleven(QStringLiteral("^[0-9]{11}$"));
  static const QRegularExpression local(QStringLiteral("^(010|011|012|015)[0-9]{8}$"));
  const QString trimmed = phone.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  if (!eleven.match(trimmed).hasMatch()) {
    return arabic ? QStringLiteral("رقم الهاتف يجب أن يكون 11 رقم.") : QStringLiteral("Phone must be 11 digits.");
  }
  if (!local.match(trimmed).hasMatch()) {
    return arabic ? QStringLiteral("رقم الهاتف يجب أن يبدأ بـ 010 أو 011 أو 012 أو 015.")
                  : QStringLiteral("Phone must start with 010, 011, 012, or 015.");
  }
  return std::nullopt;
}

// The frame comes before the loads, because both of them draw their waiting state as soon as they
// start and drawing without a frame does nothing.
void DashboardProfileScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_frame) buildFrame();
  if (m_started) return;
  m_started = true;
  // Each load starts once; later showings start nothing.
  runDetached(loadProfile(++m_profileNumber));
  runDetached(loadOrders(++m_ordersNumber));
}

void DashboardProfileScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A rebuild is needed only when the choice between Arabic and English flips. The test against
  // the language the frame was built in skips locale changes that stay within the same choice.
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) buildFrame();
}

// Builds the page around the body host, the first time and again after a language change. Loaded
// data, edit mode and typed text are kept in members or in the fields, so a rebuild fetches
// nothing and loses no input.
void DashboardProfileScreen::buildFrame() {
  if (m_frame) {
    // The host must leave the old frame before that frame is deleted, since deleting a widget
    // deletes its children. The new frame below receives the same host.
    m_bodyHost->setParent(nullptr);
    m_frame->hide();
    m_frame->deleteLater();
  }
  m_frameArabic = prefersArabic(this);
  QPointer<DashboardProfileScreen> self(this);
  auto* shop = new QPushButton(iconFor(QStringLiteral("shopping_bag"), 18, KivoColor::onPrimaryFill()), text("Shop", "التسوق"));
  shop->setObjectName(QStringLiteral("dashboardProfileShop"));
  shop->setAutoDefault(false);
  setRole(shop, KivoRole::filledButton);
  connect(shop, &QPushButton::clicked, this, [self] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->go(QStringLiteral("/customer/home"));
  });
  DashboardPage::Options options;
  options.title = text("Profile", "الملف الشخصي");
  options.subtitle = text("Your full account profile: edit details, photo, password, and follow your orders.",
                          "ملفك الشخصي الكامل: تعديل البيانات، الصورة، كلمة المرور، ومتابعة طلباتك.");
  options.actions = {shop};
  options.maxWidth = 1160;
  options.body = m_bodyHost;
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->handleRefresh();
  };
  m_frame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_frame);
  // Being detached from the old frame hid the host, so it has to be shown again inside the new
  // one.
  m_bodyHost->show();
  render();
}

// ---- Loads -------------------------------------------------------------------------------------

QCoro::Task<void> DashboardProfileScreen::loadProfile(quint64 number) {
  QPointer<DashboardProfileScreen> self(this);
  // Resetting the state first brings the spinner back during a reload and makes finished false,
  // which handleRefresh() relies on to know that there is something to wait for.
  m_profile = {};
  render();
  KivoHttpClient* http = m_deps.http;
  std::optional<CustomerProfilePayload> payload;
  try {
    if (http) {
      CustomerProfileRepository repository(*http);
      auto fetching = repository.fetchProfile();
      payload = co_await std::move(fetching);
    }
  } catch (...) {
    // A failed request and a missing client end the same way, as finished without a value, and
    // render() turns that into the retry view. The exception goes no further.
    payload.reset();
  }
  // Only the newest load may store its result. If load 1 is still waiting when a refresh starts
  // load 2, the counter is 2, so the answer to load 1 is dropped without drawing or signalling,
  // and load 2 reports the end.
  if (!self || number != self->m_profileNumber) co_return;
  self->m_profile.finished = true;
  self->m_profile.value = std::move(payload);
  self->render();
  emit self->profileLoadEnded();
}

// Works like the profile load but with its own counter and signal, so either one can finish, fail
// or be repeated without disturbing the other. It redraws just the order list and leaves the forms
// alone.
QCoro::Task<void> DashboardProfileScreen::loadOrders(quint64 number) {
  QPointer<DashboardProfileScreen> self(this);
  m_orders = {};
  renderOrders();
  KivoHttpClient* http = m_deps.http;
  std::optional<std::vector<CustomerOrderSummary>> orders;
  try {
    if (http) {
      CustomerOrdersRepository repository(*http);
      auto fetching = repository.fetchOrders(1, kRecentOrders);
      orders = (co_await std::move(fetching)).data;
    }
  } catch (...) {
    // No value means the load failed, while an empty vector means there are no orders.
    // renderOrders() shows a different note for each, so the two must stay distinct.
    orders.reset();
  }
  if (!self || number != self->m_ordersNumber) co_return;
  self->m_orders.finished = true;
  self->m_orders.value = std::move(orders);
  self->renderOrders();
  emit self->ordersLoadEnded();
}

// Raising both counters makes loads still in flight outdated. The Retry button, a pull on the page
// and a successful profile save come through here.
void DashboardProfileScreen::refresh() {
  runDetached(loadProfile(++m_profileNumber));
  runDetached(loadOrders(++m_ordersNumber));
}

// Completes once both loads have ended, so the page's refresh lasts as long as the work behind it.
QCoro::Task<void> DashboardProfileScreen::handleRefresh() {
  QPointer<DashboardProfileScreen> self(this);
  refresh();
  // The flag is tested before each wait because a load can end before this point, for instance at
  // once when there is no client, and its signal would then be missed. The loops test again after
  // waking, since another refresh may have reset a flag while this one was waiting for the other
  // load.
  if (self && !self->m_profile.finished) co_await untilSignalOrGone(self.data(), &DashboardProfileScreen::profileLoadEnded);
  while (self && !self->m_orders.finished) co_await untilSignalOrGone(self.data(), &DashboardProfileScreen::ordersLoadEnded);
  while (self && !self->m_profile.finished) co_await untilSignalOrGone(self.data(), &DashboardProfileScreen::profileLoadEnded);
}

// ---- Body --------------------------------------------------------------------------------------

void DashboardProfileScreen::parkFields() {
  for (QLineEdit* field : {m_nameField, m_emailField, m_phoneField, m_currentPassword, m_newPassword, m_confirmPassword}) {
    field->setParent(m_fieldStore);
  }
}

// Rebuilds the whole body from the members for one of three states: still loading, finished
// without a value, or loaded. The order matters: fields are parked first, then the old body goes,
// then the new one is built and the form state is applied to it.
void DashboardProfileScreen::render() {
  if (!m_frame) return;
  parkFields();
  // Forgets the old list host before its body goes. The loading and failed views have no order
  // list, and with a null host renderOrders() returns at once instead of filling a list that is on
  // its way out.
  m_ordersHost = nullptr;
  if (m_body) {
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    // Deletion is deferred because this often runs inside a click on a button of the old body,
    // such as Retry or Edit, and that button must survive until its signal has returned. Hiding it
    // first keeps the old and new bodies from showing together.
    m_body->deleteLater();
  }
  QPointer<DashboardProfileScreen> self(this);
  QWidget* body = nullptr;
  if (!m_profile.finished) {
    body = new QWidget(m_bodyHost);
    body->setObjectName(QStringLiteral("dashboardProfileLoading"));
    auto* centre = new QVBoxLayout(body);
    centre->setContentsMargins(0, 40, 0, 40);
    centre->addWidget(new KivoSpinner(32, 3, KivoColor::primaryText(), body), 0, Qt::AlignCenter);
  } else if (!m_profile.value) {
    auto* retry = new QPushButton(text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("dashboardProfileRetry"));
    connect(retry, &QPushButton::clicked, this, [self] {
      if (self) self->refresh();
    });
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = text("Unable to load profile.", "تعذر تحميل الملف الشخصي.");
    options.action = retry;
    options.icon = QStringLiteral("error_outline");
    body = new DashboardEmptyState(options, m_bodyHost);
    body->setObjectName(QStringLiteral("dashboardProfileFailed"));
  } else {
    body = new QWidget(m_bodyHost);
    body->setObjectName(QStringLiteral("dashboardProfileContent"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(buildHeaderCard(body, *m_profile.value));
    column->addWidget(buildAccountCard(body, *m_profile.value));
    column->addWidget(buildPasswordCard(body));
    column->addWidget(buildOrdersCard(body));
    column->addStretch(1);
  }
  m_body = body;
  m_bodyLayout->addWidget(body);
  body->show();
  // The new widgets start out enabled and with empty messages. This puts back a save in progress
  // and any error text, so a redraw during a save does not offer the button again.
  syncForms();
  // Orders may have arrived before the profile did. At that time there was no list to fill, so the
  // stored result is drawn now.
  if (m_ordersHost) renderOrders();
  emit rendered();
}

QWidget* DashboardProfileScreen::buildHeaderCard(QWidget* parent, const CustomerProfilePayload& profile) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = profilePageCard(parent, "dashboardProfileHeader", &column);
  QPointer<DashboardProfileScreen> self(this);
  auto* row = new QHBoxLayout;
  row->setSpacing(16);
  // The picked bytes are passed along with the stored picture's address, so a newly chosen photo
  // reaches the avatar before it is saved. They stay set after a save until the next edit starts
  // or is cancelled.
  row->addWidget(new ProfileAvatarView(profile.user.avatarUrl, m_pickedBytes, 72, card->content()), 0, Qt::AlignTop);
  auto* facts = new QVBoxLayout;
  facts->setSpacing(6);
  facts->addWidget(profilePageLabel(profile.user.fullName, card->content(), "dashboardProfileFullName", KivoRole::strongText,
                                    KivoShape{.weight = 900, .pixelSize = 22}));
  auto* email = profilePageLabel(profile.user.email, card->content(), "dashboardProfileEmailText", KivoRole::mutedText);
  readingStart(email);
  facts->addWidget(email);
  const QString phone = profile.user.phone.value_or(QString()).trimmed();
  // A missing or blank phone leaves the line out here, while the account card below says "Not set"
  // instead.
  if (!phone.isEmpty()) {
    auto* copyable = new CopyablePhoneText(phone, card->content());
    copyable->setObjectName(QStringLiteral("dashboardProfilePhoneText"));
    facts->addWidget(copyable, 0, Qt::AlignLeading);
  }
  auto* chipsHost = new QWidget(card->content());
  auto* chips = new KivoFlowLayout(chipsHost, 8);
  const QList<admin::Kv> items = {
      {text("ID", "المعرف"), QString::number(profile.user.id)},
      {text("Role", "الدور"), prefersArabic(this) ? m_role.arabic : m_role.english},
      {text("Orders", "الطلبات"), QString::number(profile.stats.ordersCount)},
      {text("Spent", "المنصرف"), formatEgpAmount(profile.stats.totalSpent)},
  };
  for (const admin::Kv& item : items) chips->addWidget(new admin::InfoChip(item.label, item.value, {}, chipsHost));
  facts->addWidget(chipsHost);
  row->addLayout(facts, 1);
  auto* edit = new QPushButton(card->content());
  edit->setObjectName(QStringLiteral("dashboardProfileEdit"));
  edit->setAutoDefault(false);
  edit->setText(m_editing ? text("Cancel", "إلغاء") : text("Edit", "تعديل"));
  edit->setIcon(iconFor(m_editing ? QStringLiteral("close") : QStringLiteral("edit"), 18, KivoColor::primaryText()));
  setRole(edit, KivoRole::outlinedButton);
  connect(edit, &QPushButton::clicked, this, [self] {
    if (!self) return;
    // One button serves as Edit and as Cancel. Its caption is fixed when the card is built, and as
    // each change of mode made here redraws the body, caption and action stay in step.
    if (self->m_editing) {
      self->cancelEdit();
    } else {
      self->startEdit();
    }
  });
  row->addWidget(edit, 0, Qt::AlignTop);
  column->addLayout(row);
  if (!m_profileSuccess.isEmpty()) {
    auto* success = profilePageLabel(m_profileSuccess, card->content(), "dashboardProfileSuccess", KivoRole::tintedText,
                                     KivoShape{.weight = 700});
    setTint(success, profileSuccessGreen());
    column->addWidget(success);
  }
  return card;
}

// Shows the details as chips, or as a form while editing. In the chip view the name, email and
// phone fields stay in the hidden store.
QWidget* DashboardProfileScreen::buildAccountCard(QWidget* parent, const CustomerProfilePayload& profile) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = profilePageCard(parent, "dashboardProfileAccount", &column);
  QPointer<DashboardProfileScreen> self(this);
  column->addWidget(profilePageLabel(text("Account details", "بيانات الحساب"), card->content(), "dashboardProfileAccountTitle",
                                     KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 16}));
  if (!m_editing) {
    auto* chipsHost = new QWidget(card->content());
    auto* chips = new KivoFlowLayout(chipsHost, 8);
    const QString phone = profile.user.phone.value_or(QString()).trimmed();
    chips->addWidget(new admin::InfoChip(text("Full name", "الاسم الكامل"), profile.user.fullName, {}, chipsHost));
    chips->addWidget(new admin::InfoChip(text("Email", "البريد الإلكتروني"), profile.user.email, {}, chipsHost));
    chips->addWidget(new admin::InfoChip(text("Phone", "الهاتف"), phone.isEmpty() ? text("Not set", "غير مضاف") : phone, {}, chipsHost));
    column->addWidget(chipsHost);
    return card;
  }
  auto* photoRow = new QHBoxLayout;
  photoRow->setSpacing(12);
  photoRow->addWidget(new ProfileAvatarView(profile.user.avatarUrl, m_pickedBytes, 72, card->content()));
  auto* photo = new QPushButton(iconFor(QStringLiteral("photo_camera"), 18, KivoColor::primaryText()),
                                m_pickedPhoto ? text("Photo selected", "تم اختيار الصورة") : text("Change photo", "تغيير الصورة"),
                                card->content());
  photo->setObjectName(QStringLiteral("dashboardProfilePhoto"));
  photo->setAutoDefault(false);
  setRole(photo, KivoRole::outlinedButton);
  connect(photo, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->pickAvatar());
  });
  photoRow->addWidget(photo);
  photoRow->addStretch(1);
  column->addLayout(photoRow);
  m_photoButton = photo;
  column->addWidget(profileFieldBox(card->content(), text("Full name", "الاسم الكامل"), m_nameField));
  column->addWidget(profileFieldBox(card->content(), text("Email", "البريد الإلكتروني"), m_emailField));
  column->addWidget(profileFieldBox(card->content(), text("Phone", "الهاتف"), m_phoneField));
  // The label starts empty, and syncForms() fills and shows it at the end of render(). Later
  // errors go through the same path and need no rebuild.
  auto* error = profilePageLabel(QString(), card->content(), "dashboardProfileError", KivoRole::errorText, KivoShape{.weight = 700});
  column->addWidget(error);
  m_profileErrorLabel = error;
  auto* save = new QPushButton(text("Save changes", "حفظ التغييرات"), card->content());
  save->setObjectName(QStringLiteral("dashboardProfileSave"));
  save->setAutoDefault(false);
  setRole(save, KivoRole::filledButton);
  connect(save, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->saveProfile());
  });
  // The field outlives the button, so each newly built form connects its own button, and the
  // earlier connection ends when the old button is deleted. click() does nothing on a disabled
  // button, so Enter is ignored during a save.
  connect(m_phoneField, &QLineEdit::returnPressed, save, &QPushButton::click, Qt::UniqueConnection);
  column->addWidget(save);
  m_saveButton = save;
  return card;
}

// This card is built in both modes, because changing the password does not depend on editing the
// details. Its fields, messages and saving flag are separate from those of the profile form.
QWidget* DashboardProfileScreen::buildPasswordCard(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = profilePageCard(parent, "dashboardProfilePassword", &column);
  QPointer<DashboardProfileScreen> self(this);
  column->addWidget(profilePageLabel(text("Change password", "تغيير كلمة المرور"), card->content(), "dashboardProfilePasswordTitle",
                                     KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 16}));
  column->addWidget(profileFieldBox(card->content(), text("Current password", "كلمة المرور الحالية"), m_currentPassword));
  column->addWidget(profileFieldBox(card->content(), text("New password", "كلمة المرور الجديدة"), m_newPassword));
  column->addWidget(profileFieldBox(card->content(), text("Confirm password", "تأكيد كلمة المرور"), m_confirmPassword));
  auto* error = profilePageLabel(QString(), card->content(), "dashboardProfilePasswordError", KivoRole::errorText, KivoShape{.weight = 700});
  column->addWidget(error);
  m_passwordErrorLabel = error;
  auto* success = profilePageLabel(QString(), card->content(), "dashboardProfilePasswordSuccess", KivoRole::tintedText,
                                   KivoShape{.weight = 700});
  setTint(success, profileSuccessGreen());
  column->addWidget(success);
  m_passwordSuccessLabel = success;
  auto* update = new QPushButton(text("Update password", "تحديث كلمة المرور"), card->content());
  update->setObjectName(QStringLiteral("dashboardProfileUpdatePassword"));
  update->setAutoDefault(false);
  setRole(update, KivoRole::filledButton);
  connect(update, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->savePassword());
  });
  connect(m_confirmPassword, &QLineEdit::returnPressed, update, &QPushButton::click, Qt::UniqueConnection);
  column->addWidget(update, 0, Qt::AlignLeading);
  m_passwordButton = update;
  return card;
}

QWidget* DashboardProfileScreen::buildOrdersCard(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = profilePageCard(parent, "dashboardProfileOrders", &column);
  QPointer<DashboardProfileScreen> self(this);
  auto* heading = new QHBoxLayout;
  heading->addWidget(profilePageLabel(text("Recent orders", "آخر الطلبات"), card->content(), "dashboardProfileOrdersTitle",
                                      KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 16}),
                     1);
  auto* all = new QPushButton(text("View all", "عرض الكل"), card->content());
  all->setObjectName(QStringLiteral("dashboardProfileOrdersAll"));
  all->setAutoDefault(false);
  setRole(all, KivoRole::textButton);
  connect(all, &QPushButton::clicked, this, [self] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->go(QStringLiteral("/customer/order"));
  });
  heading->addWidget(all);
  column->addLayout(heading);
  auto* host = new QWidget(card->content());
  host->setObjectName(QStringLiteral("dashboardProfileOrdersList"));
  auto* list = new QVBoxLayout(host);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(8);
  column->addWidget(host);
  // Publishing the host is what lets renderOrders() work. The rows are not made here; render()
  // fills the list after the whole body is in place, and loadOrders() refills it later.
  m_ordersHost = host;
  return card;
}

void DashboardProfileScreen::renderOrders() {
  if (!m_ordersHost) return;
  QLayout* list = m_ordersHost->layout();
  // takeAt() hands over the layout item but not the widget, so both have to be disposed of: the
  // item at once, the widget deferred and hidden until then.
  while (QLayoutItem* item = list->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  const auto note = [this](const QString& message, const char* name) {
    auto* label = profilePageLabel(message, m_ordersHost, name, KivoRole::mutedText, KivoShape{.pixelSize = 13});
    m_ordersHost->layout()->addWidget(label);
  };
  if (!m_orders.finished) {
    m_ordersHost->layout()->addWidget(new KivoSpinner(22, 2.5, KivoColor::primaryText(), m_ordersHost));
    // The list was emptied above, so the spinner is the item at index 0.
    m_ordersHost->layout()->setAlignment(m_ordersHost->layout()->itemAt(0)->widget(), Qt::AlignCenter);
    return;
  }
  if (!m_orders.value) {
    note(text("Unable to load orders.", "تعذر تحميل الطلبات."), "dashboardProfileOrdersFailed");
    return;
  }
  if (m_orders.value->empty()) {
    note(text("No orders yet.", "لا توجد طلبات بعد."), "dashboardProfileOrdersEmpty");
    return;
  }
  const bool arabic = prefersArabic(this);
  QPointer<DashboardProfileScreen> self(this);
  for (const CustomerOrderSummary& order : *m_orders.value) {
    const QString path = QStringLiteral("/customer/order/") + QString::number(order.id);
    // The tile keeps its own copy of the path, not a reference to the order, because a later load
    // replaces the vector while tiles of the old list may still exist.
    auto* tile = new DashboardProfileOrderTile([self, path] {
      if (!self) return;
      if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(path);
    }, m_ordersHost);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    const QString seller = order.seller.value_or(QString()).trimmed();
    // A blank or missing seller shows as "Store". When the trimmed name is not empty the optional
    // surely holds a value, which the dereference needs.
    lines->addWidget(profilePageLabel(seller.isEmpty() ? text("Store", "المتجر") : *order.seller, tile, "dashboardProfileOrderSeller",
                                      KivoRole::strongText, KivoShape{.weight = 700}));
    // The line joins number, item count and total: order 57 with 3 items begins "#57 • 3 • " and
    // ends with the amount.
    auto* summary = profilePageLabel(latinRun(QStringLiteral("#") + QString::number(order.id)) + QStringLiteral(" • ") +
                                         QString::number(order.itemsCount()) + QStringLiteral(" • ") +
                                         latinRun(formatEgpAmount(order.total)),
                                     tile, "dashboardProfileOrderSummary", KivoRole::mutedText, KivoShape{.pixelSize = 12});
    // The line opens with Latin runs, which would otherwise set it to the left on an Arabic page.
    summary->setAlignment(readingStart(tile));
    lines->addWidget(summary);
    row->addLayout(lines, 1);
    auto* status = new admin::AdminBadge(admin::orderStatusLabel(arabic, order.status));
    status->setObjectName(QStringLiteral("dashboardProfileOrderStatus"));
    row->addWidget(status, 0, Qt::AlignVCenter);
    m_ordersHost->layout()->addWidget(tile);
  }
}

// Copies saving flags and messages onto the widgets without rebuilding anything, so a failed check
// leaves the form and its text in place. The pointers are tested because the password card exists
// only with a loaded profile, and the photo button, save button and profile error only while
// editing.
void DashboardProfileScreen::syncForms() {
  for (QLineEdit* field : {m_nameField, m_emailField, m_phoneField}) field->setEnabled(!m_savingProfile);
  for (QLineEdit* field : {m_currentPassword, m_newPassword, m_confirmPassword}) field->setEnabled(!m_savingPassword);
  if (m_photoButton) m_photoButton->setEnabled(!m_savingProfile);
  if (m_profileErrorLabel) {
    m_profileErrorLabel->setText(m_profileError);
    m_profileErrorLabel->setVisible(!m_profileError.isEmpty());
  }
  if (m_passwordErrorLabel) {
    m_passwordErrorLabel->setText(m_passwordError);
    m_passwordErrorLabel->setVisible(!m_passwordError.isEmpty());
  }
  if (m_passwordSuccessLabel) {
    m_passwordSuccessLabel->setText(m_passwordSuccess);
    m_passwordSuccessLabel->setVisible(!m_passwordSuccess.isEmpty());
  }
  if (m_saveButton) {
    m_saveButton->setEnabled(!m_savingProfile);
    setBusyInPlaceOfIcon(m_saveButton, m_savingProfile);
  }
  if (m_passwordButton) {
    m_passwordButton->setEnabled(!m_savingPassword);
    setBusyInPlaceOfIcon(m_passwordButton, m_savingPassword);
  }
}

// ---- Editing -----------------------------------------------------------------------------------

void DashboardProfileScreen::startEdit() {
  if (!m_profile.value) return;
  const CustomerProfileUser& user = m_profile.value->user;
  m_editing = true;
  m_profileError.clear();
  m_profileSuccess.clear();
  m_nameField->setText(user.fullName);
  m_emailField->setText(user.email);
  m_phoneField->setText(user.phone.value_or(QString()));
  // These are the values saveProfile() compares with to find what changed. They are trimmed as the
  // input is there, so a stored name with a trailing space does not count as edited.
  m_startName = user.fullName.trimmed();
  m_startEmail = user.email.trimmed();
  m_startPhone = user.phone.value_or(QString()).trimmed();
  m_pickedPhoto.reset();
  m_pickedBytes.clear();
  render();
  // Focus comes after render(), because until then the field sits in the hidden store and could
  // not take it.
  m_nameField->setFocus();
}

// The typed texts are left in the parked fields, which is harmless because startEdit() overwrites
// them from the profile before they are shown again.
void DashboardProfileScreen::cancelEdit() {
  m_editing = false;
  m_profileError.clear();
  m_profileSuccess.clear();
  m_pickedPhoto.reset();
  m_pickedBytes.clear();
  render();
}

QCoro::Task<void> DashboardProfileScreen::pickAvatar() {
  if (m_savingProfile) co_return;
  QPointer<DashboardProfileScreen> self(this);
  try {
    ImagePickOptions options;
    options.quality = kPhotoQuality;
    options.maxSize = QSize(kPhotoMaxSide, kPhotoMaxSide);
    auto picking = ImagePicker::current().pickImage(this, options);
    const std::optional<PickedImage> picked = co_await std::move(picking);
    // The picker may stay open for long, so the screen is checked before it is used again.
    // Cancelling the picker gives no value and keeps the photo chosen earlier.
    if (!picked || !self) co_return;
    const std::optional<QByteArray> read = readPickedPicture(this, picked->path);
    if (!read) co_return;
    const QByteArray bytes = *read;
    // The file with its name and path is what saveProfile() sends, and the separate copy of the
    // bytes is what the avatars draw. Both must be set and cleared together, or the preview would
    // differ from the upload.
    self->m_pickedPhoto = PickedFile{picked->name, picked->path, bytes};
    self->m_pickedBytes = bytes;
    self->render();
  } catch (...) {
    // A failed pick leaves the photo as it was, without a word.
  }
}

// Checks name, email and phone in that order and stops at the first problem, so one message shows
// at a time. After that it locks the form, sends the changes, refreshes the signed-in user through
// the callback and reloads the page.
QCoro::Task<void> DashboardProfileScreen::saveProfile() {
  if (m_savingProfile) co_return;
  const bool arabic = prefersArabic(this);
  const QString name = m_nameField->text().trimmed();
  const QString email = m_emailField->text().trimmed();
  const QString phone = m_phoneField->text().trimmed();
  m_profileSuccess.clear();
  if (name.size() < 2) {
    m_profileError = text("Name must be at least 2 characters.", "الاسم يجب أن يكون حرفين على الأقل.");
    syncForms();
    co_return;
  }
  if (!validEmail(email)) {
    m_profileError = text("Invalid email.", "بريد إلكتروني غير صالح.");
    syncForms();
    co_return;
  }
  if (const std::optional<QString> problem = validatePhone(phone, arabic)) {
    m_profileError = *problem;
    syncForms();
    co_return;
  }
  QPointer<DashboardProfileScreen> self(this);
  m_savingProfile = true;
  m_profileError.clear();
  syncForms();
  CustomerProfileUpdate update;
  // Only fields that differ from the start of the edit are set. Clearing a phone that was there
  // passes the check, as empty is allowed, and sets the update's phone to an empty string, whereas
  // an untouched phone stays unset.
  if (name != m_startName) update.fullName = name;
  if (email != m_startEmail) update.email = email;
  if (phone != m_startPhone) update.phone = phone;
  update.profileImage = m_pickedPhoto;
  // The dependencies and the callback are copied into the coroutine, because the members go away
  // if the screen is closed while the request runs.
  const AdminScreenDeps deps = m_deps;
  const std::function<QCoro::Task<void>()> refreshMe = m_refreshMe;
  std::exception_ptr failure;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    CustomerProfileRepository repository(*deps.http);
    auto saving = repository.updateProfile(std::move(update));
    co_await std::move(saving);
  } catch (...) {
    // The exception is kept and handled after the check below, since writing the message needs a
    // screen that still exists.
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    self->m_profileError = admin::formatError(self, failure);
    // Edit mode and the typed text stay as they are after a failure, so the user can correct the
    // input and save again.
    self->m_savingProfile = false;
    self->syncForms();
    co_return;
  }
  // The callback is optional. The form stays locked while it runs, because the saving flag is
  // cleared only afterwards.
  if (refreshMe) {
    auto refreshing = refreshMe();
    co_await std::move(refreshing);
  }
  if (!self) co_return;
  self->m_savingProfile = false;
  // Edit mode ends before the reload, so the fresh profile is drawn as chips. The success text is
  // a member and therefore survives the loading view, showing in the header once the profile is
  // back.
  self->m_editing = false;
  self->m_profileSuccess = self->text("Profile updated successfully.", "تم تحديث الملف الشخصي بنجاح.");
  self->refresh();
}

QCoro::Task<void> DashboardProfileScreen::savePassword() {
  if (m_savingPassword) co_return;
  // The checks read the trimmed texts; what is sent is what was typed, as sign-in sends it.
  const QString current = m_currentPassword->text();
  const QString fresh = m_newPassword->text();
  const QString confirmation = m_confirmPassword->text();
  m_passwordSuccess.clear();
  if (current.trimmed().isEmpty() || fresh.trimmed().isEmpty() || confirmation.trimmed().isEmpty()) {
    m_passwordError = text("All password fields are required.", "كل حقول كلمة المرور مطلوبة.");
    syncForms();
    co_return;
  }
  // Spaces at the ends do not count towards the length: six letters with two spaces on each side
  // are ten characters typed but six here, and are refused.
  if (fresh.trimmed().size() < 8) {
    m_passwordError = text("New password must be at least 8 characters.", "كلمة المرور الجديدة يجب أن تكون 8 أحرف على الأقل.");
    syncForms();
    co_return;
  }
  // This comparison uses the untrimmed texts, because those are what is sent. A trailing space in
  // just one of the two fields is a mismatch.
  if (fresh != confirmation) {
    m_passwordError = text("Password confirmation does not match.", "تأكيد كلمة المرور غير متطابق.");
    syncForms();
    co_return;
  }
  QPointer<DashboardProfileScreen> self(this);
  m_savingPassword = true;
  m_passwordError.clear();
  syncForms();
  const AdminScreenDeps deps = m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    CustomerProfileRepository repository(*deps.http);
    auto changing = repository.changePassword(current, fresh, confirmation);
    co_await std::move(changing);
    if (!self) co_return;
    // The fields are emptied only on success. After a failure the three entries stay, and the
    // error appears above the button.
    self->m_currentPassword->clear();
    self->m_newPassword->clear();
    self->m_confirmPassword->clear();
    self->m_passwordSuccess = self->text("Password changed successfully.", "تم تغيير كلمة المرور بنجاح.");
  } catch (...) {
    if (self) self->m_passwordError = admin::formatError(self, std::current_exception());
  }
  // Success and failure meet here, and the screen may have gone in either case. Otherwise the form
  // is unlocked and the new message shown without a redraw, so an open profile edit is not
  // disturbed.
  if (!self) co_return;
  self->m_savingPassword = false;
  self->syncForms();
}

}  // namespace kivo
