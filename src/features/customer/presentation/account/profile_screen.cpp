/*
 * Shows a customer's own account page and lets them edit it, open their wallet, log out or delete
 * the account. A reload starts three requests under one generation number. The profile decides
 * whether the column shows a spinner, a failure notice or the cards, while orders and rewards feed
 * their own cards when they arrive. Rendering rebuilds the column but reuses the edit card, so
 * typed text survives. User actions are detached coroutines guarded by a busy flag, and they check
 * a QPointer after waiting because the screen may be gone by then.
 */
#include "features/customer/presentation/account/profile_screen.h"

#include "core/theme/kivo_role.h"

#include "features/customer/presentation/account/account_card_parts.h"
#include "features/customer/presentation/account/profile_avatar_view.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/api_exceptions.h"
#include "core/platform/image_picker.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/developer_contacts_card.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/presentation/screens/register_form_field.h"
#include "features/customer/data/customer_orders_repository.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/data/customer_rewards_repository.h"
#include "features/customer/presentation/customer_shared/customer_page.h"
#include "features/customer/presentation/customer_shared/customer_question.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/customer/presentation/orders/customer_order_rules.h"

#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorofuture.h>

namespace kivo {

using namespace std::chrono_literals;

namespace {

// Swaps the one avatar a holder shows.
void showProfileAvatar(QWidget* holder, const std::optional<QString>& url, const QByteArray& bytes) {
  // The header holder pointer is null while the column shows the spinner or the failure notice, so
  // callers may pass it without checking.
  if (!holder) return;
  auto* layout = holder->layout();
  // takeAt hands the item to the caller but leaves the widget a child of the holder, so both need
  // freeing. The widget goes through deleteLater because it may still have events pending.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  layout->addWidget(new ProfileAvatarView(url, bytes));
}

// One of the page's loads: its value, or none when it failed (the page shows the failure).
template <typename T>
QCoro::Task<std::optional<T>> loadOrNone(KivoHttpClient* http, QCoro::Task<T> (*fetch)(KivoHttpClient&)) {
  // fetch is a plain function pointer, so the lambdas passed in can capture nothing and no
  // captured state has to outlive the suspension. Callers name T explicitly because it cannot be
  // deduced from a lambda.
  std::optional<T> value;
  // Without a client the result is empty, exactly as for a failed request, so the page needs a
  // single failure path.
  if (!http) co_return value;
  try {
    value = co_await fetch(*http);
  } catch (...) {
    // The exception stops here. The caller therefore always reaches the code that marks its load
    // as finished, and the spinner cannot stay up because of a throwing request.
    value.reset();
  }
  co_return value;
}

// A label inside a button: the button's style sheet would give it the button's own text colour.
void setRowTextColor(QLabel* label, const KivoColor& color) { setRole(label, KivoRole::tintedText, color); }

// The fixed size keeps the surrounding row from moving when the avatar is swapped. The layout must
// be created here, since showProfileAvatar uses holder->layout() without testing it.
QWidget* newProfileAvatarHolder(const QString& name) {
  auto* holder = new QWidget;
  holder->setObjectName(name);
  holder->setFixedSize(ProfileAvatarView::kDefaultSize, ProfileAvatarView::kDefaultSize);
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  return holder;
}

}  // namespace

// ---- Rules --------------------------------------------------------------------------------------

bool isValidProfileEmail(const QString& email) {
  static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
  const QString trimmed = email.trimmed();
  return !trimmed.isEmpty() && pattern.match(trimmed).hasMatch();
}

// Works on trimmed copies and leaves at most one message per field; a field without a message is
// valid. The name and the email must be present, the phone may be empty.
ProfileFormErrors validateProfileForm(const QString& nameText, const QString& emailText, const QString& phoneText, bool arabic) {
  // The class [0-9] is spelled out so that other digits, such as Arabic-Indic ones, are rejected.
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  // Three prefix digits plus eight more make the 11 digits that the length check asks for.
  static const QRegularExpression prefix(QStringLiteral("^(010|011|012|015)[0-9]{8}$"));
  const QString name = nameText.trimmed();
  const QString email = emailText.trimmed();
  const QString phone = phoneText.trimmed();
  ProfileFormErrors errors;
  if (name.isEmpty()) {
    errors.name = arabic ? QStringLiteral("الاسم مطلوب.") : QStringLiteral("Name is required.");
  } else if (name.size() < 2) {
    errors.name = QStringLiteral("Name must be at least 2 characters.");
  }
  if (!isValidProfileEmail(email)) errors.email = arabic ? QStringLiteral("بريد إلكتروني غير صالح.") : QStringLiteral("Invalid email.");
  // The phone checks run from general to specific, so the message names the first thing to
  // correct. "+201012345678" stops at the digits test, "0101234" at the length test and
  // "01312345678" at the prefix test, while "01012345678" passes all three.
  if (phone.isEmpty()) {
    // optional
  } else if (!digits.match(phone).hasMatch()) {
    errors.phone = QStringLiteral("Phone must contain numbers only.");
  } else if (phone.size() != 11) {
    errors.phone = QStringLiteral("Phone must be exactly 11 digits.");
  } else if (!prefix.match(phone).hasMatch()) {
    errors.phone = QStringLiteral("Phone must start with 010, 011, 012, or 015.");
  }
  return errors;
}

// Rethrows the stored exception to find its type. A null pointer or any exception other than
// HttpClientException gives no text, and the callers then fall back to their own general message.
std::optional<QString> profileSaveErrorText(std::exception_ptr failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const HttpClientException& error) {
    return accountFailureText(error);
  } catch (...) {
  }
  return std::nullopt;
}

// ---- Screen -------------------------------------------------------------------------------------

ProfileScreen::ProfileScreen(ProfileScreenDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  // The order below matters: m_column must exist before renderColumn fills it, and the edit card
  // must exist too, because renderColumn hides it without a null check.
  setObjectName(QStringLiteral("profileScreen"));
  m_content = new QWidget;
  m_content->setObjectName(QStringLiteral("profileContent"));
  m_column = new QVBoxLayout(m_content);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(12);
  buildEditCard();
  CustomerPageOptions options;
  options.content = m_content;
  // The page keeps this callback, so it holds a QPointer rather than a bare this and does nothing
  // once the screen is destroyed.
  QPointer<ProfileScreen> self(this);
  options.refresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  m_page = new CustomerPage(std::move(options), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_page);
  // A profile change announced elsewhere in the app reloads this screen. With this as the context
  // object, Qt drops the connection when the screen is destroyed.
  connect(&CustomerPageRefresh::instance(), &CustomerPageRefresh::profileChanged, this, &ProfileScreen::refresh);
  // Draws the state before any load. Requests wait for the first show event or an explicit
  // refresh.
  renderColumn();
}

ProfileScreen::~ProfileScreen() = default;

// Both strings are read as UTF-8, which the Arabic literals need, and pickText chooses between
// them for this widget. The result is a fixed string, so a language change needs a new render.
QString ProfileScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Falls back to the system clock when no time source was supplied.
TimeSource& ProfileScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void ProfileScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // reload() also sets this flag, so if a refresh arrives before the screen is first shown,
  // showing it does not load everything a second time. Later shows keep the data already loaded.
  if (m_started) return;
  m_started = true;
  refresh();
}

void ProfileScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts, icon colours and chevron directions are fixed when the cards are built, so a new
  // language or palette needs a rebuild. The m_page test skips change events that arrive while the
  // constructor is still running.
  if ((event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange) && m_page) renderColumn();
}

// ---- Loads --------------------------------------------------------------------------------------

void ProfileScreen::refresh() { runDetached(reload()); }

// Starts a fresh round of loads and waits for all of them. Clearing the three results first brings
// back the spinner, because an unfinished profile is what renderColumn checks first.
QCoro::Task<void> ProfileScreen::reload() {
  QPointer<ProfileScreen> self(this);
  m_started = true;
  // Each round gets its own number, and a load drops its result if the number has moved on. If
  // round 2 starts while round 1 is waiting, replies for 1 fail the 1 == 2 test and cannot
  // overwrite newer data.
  const quint64 generation = ++m_generation;
  m_profile = {};
  m_orders = {};
  m_rewards = {};
  renderColumn();
  // The three start together; each shows its own outcome.
  auto profile = loadProfile(generation);
  // QCoro tasks run as soon as they are called, so these requests overlap. The awaits below only
  // collect their ends, and their order does not delay any card.
  auto orders = loadOrders(generation);
  auto rewards = loadRewards(generation);
  co_await std::move(profile);
  co_await std::move(orders);
  co_await std::move(rewards);
  // An overtaken round stays silent, so loadsFinished is emitted for the newest round only.
  if (self && generation == m_generation) emit loadsFinished();
}

QCoro::Task<void> ProfileScreen::loadProfile(quint64 generation) {
  QPointer<ProfileScreen> self(this);
  std::optional<CustomerProfilePayload> payload = co_await loadOrNone<CustomerProfilePayload>(
      m_deps.http, [](KivoHttpClient& http) -> QCoro::Task<CustomerProfilePayload> {
        // The repository is a local of this coroutine, so it stays alive in the coroutine frame
        // until the request has ended.
        CustomerProfileRepository repository(http);
        co_return co_await repository.fetchProfile();
      });
  // self is tested first because m_generation belongs to the screen and cannot be read once the
  // screen is destroyed.
  if (!self || generation != m_generation) co_return;
  // Finished with an empty value means the load failed; not finished means it is still running.
  // The whole column is rendered again because the profile decides which of the three layouts
  // applies.
  m_profile = {true, std::move(payload)};
  renderColumn();
}

QCoro::Task<void> ProfileScreen::loadOrders(quint64 generation) {
  QPointer<ProfileScreen> self(this);
  std::optional<Paginated<CustomerOrderSummary>> page = co_await loadOrNone<Paginated<CustomerOrderSummary>>(
      m_deps.http, [](KivoHttpClient& http) -> QCoro::Task<Paginated<CustomerOrderSummary>> {
        CustomerOrdersRepository repository(http);
        // The recent orders card needs just the start of the list, so this asks for page 1 with 2
        // entries.
        co_return co_await repository.fetchOrders(1, 2);
      });
  if (!self || generation != m_generation) co_return;
  // The result is stored before the card is looked for. If the profile is still loading and no
  // card has been built, renderColumn later passes the stored result to the new card.
  m_orders = {true, std::move(page)};
  if (m_ordersCard) m_ordersCard->setLoad(m_orders);
}

QCoro::Task<void> ProfileScreen::loadRewards(quint64 generation) {
  QPointer<ProfileScreen> self(this);
  std::optional<CustomerRewards> rewards = co_await loadOrNone<CustomerRewards>(
      m_deps.http, [](KivoHttpClient& http) -> QCoro::Task<CustomerRewards> {
        CustomerRewardsRepository repository(http);
        co_return co_await repository.fetchRewards();
      });
  if (!self || generation != m_generation) co_return;
  // Same handover as for the orders: kept for a card built later, and pushed at once into a card
  // that already exists.
  m_rewards = {true, std::move(rewards)};
  if (m_rewardsCard) m_rewardsCard->setLoad(m_rewards);
}

// ---- Layout -------------------------------------------------------------------------------------

void ProfileScreen::renderColumn() {
  while (QLayoutItem* item = m_column->takeAt(0)) {
    // The edit card is spared because it holds the user's typed text and the field connections.
    // The others use deleteLater because a click inside the column, such as on Retry, can lead
    // here while that button's signal is still being handled.
    if (QWidget* widget = item->widget(); widget && widget != m_editCard) widget->deleteLater();
    delete item;
  }
  // Taken out of the layout, the card is still a child of m_content and would be drawn over the
  // spinner or the failure notice. applyEditState shows it again if editing is on.
  m_editCard->hide();
  // These widgets are now waiting for deletion. Clearing the pointers makes refreshAvatars,
  // applyEditState and applyAccountRows skip them until new ones are built.
  m_headerAvatar = nullptr;
  m_editToggle = nullptr;
  m_deleteRow = nullptr;
  m_logoutRow = nullptr;
  const KivoTheme theme = themeFor(this);
  if (!m_profile.finished) {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("profileSpinner"));
    auto* box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 24, 0, 24);
    box->addWidget(new KivoSpinner(32, 3, KivoColor::primary()), 0, Qt::AlignCenter);
    m_column->addWidget(holder);
    m_column->addStretch(1);
    return;
  }
  if (!m_profile.value) {
    auto* retry = new QPushButton(text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("profileRetry"));
    retry->setCursor(Qt::PointingHandCursor);
    // Retry reloads all three parts, not just the profile that failed.
    connect(retry, &QPushButton::clicked, this, &ProfileScreen::refresh);
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = text("Failed to load profile.", "تعذر تحميل الملف الشخصي.");
    options.action = retry;
    auto* failure = new DashboardEmptyState(options);
    failure->setObjectName(QStringLiteral("profileFailure"));
    m_column->addWidget(failure);
    m_column->addStretch(1);
    return;
  }
  const CustomerProfilePayload& profile = *m_profile.value;
  // From here on the profile is known to be present. headerCard also sets m_headerAvatar and
  // m_editToggle, which applyEditState at the end relies on.
  m_column->addWidget(headerCard(profile));
  m_column->addWidget(m_editCard);
  m_column->addWidget(figuresCard(profile));
  QPointer<ProfileScreen> self(this);
  // The cards are built inside the page, so they read its language from the start.
  m_column->addWidget(new ProfileWalletCard(profile.walletBalance, profile.walletBlocked, [self] {
    if (self) runDetached(self->openWallet());
  }, m_content));
  m_rewardsCard = new ProfileRewardsCard(m_rewards, m_content);
  m_column->addWidget(m_rewardsCard);
  // The card gets the current load state at once, finished or not, and can ask for a full reload
  // through the callback.
  m_ordersCard = new RecentOrdersCard(m_orders, m_deps.http, [self] {
    if (self) self->refresh();
  }, m_deps.time, m_content);
  m_column->addWidget(m_ordersCard);
  m_column->addWidget(navigationCard());
  m_deleteRow = accountRow(QStringLiteral("profileDeleteAccount"), QStringLiteral("delete_forever"));
  connect(m_deleteRow, &QPushButton::clicked, this, [this] { runDetached(deleteAccount()); });
  m_column->addWidget(m_deleteRow);
  m_logoutRow = accountRow(QStringLiteral("profileLogout"), QStringLiteral("logout"));
  connect(m_logoutRow, &QPushButton::clicked, this, [this] { runDetached(logout()); });
  m_column->addWidget(m_logoutRow);
  m_column->addWidget(new DeveloperContactsCard(m_deps.launchContact, m_content));
  m_column->addStretch(1);
  // Both calls come last because they fill widgets created above. The account rows are built with
  // empty labels, and a rebuild during a running save or deletion must show the busy state again.
  applyEditState();
  applyAccountRows();
}

QWidget* ProfileScreen::headerCard(const CustomerProfilePayload& profile) {
  auto* card = new GlassCard(m_content);
  card->setObjectName(QStringLiteral("profileHeaderCard"));
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  m_headerAvatar = newProfileAvatarHolder(QStringLiteral("profileHeaderAvatar"));
  // A photo picked but not yet reloaded from the service is passed along too, so a rebuild of the
  // column does not lose the preview.
  showProfileAvatar(m_headerAvatar, profile.user.avatarUrl, m_pickedBytes);
  row->addWidget(m_headerAvatar, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* caption = accountLabel(text("Customer", "العميل"), {}, true);
  setRole(caption, KivoRole::mutedText);
  texts->addWidget(caption);
  const QString shownName = profile.user.fullName.isEmpty() ? text("Customer", "العميل") : profile.user.fullName;
  QLabel* name = accountLabel(inReadingDirection(this, shownName), QStringLiteral("profileName"), true, 1.4);
  name->setWordWrap(false);
  QFont heavy = name->font();
  heavy.setWeight(QFont::Black);
  name->setFont(heavy);
  name->setMinimumWidth(0);
  // With the Ignored policy the label's text width does not count towards the row's width, so a
  // long name is cut off instead of pushing the edit button out or widening the page. The email
  // below is handled the same way.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  texts->addWidget(name);
  QLabel* email = accountLabel(inReadingDirection(this, profile.user.email), QStringLiteral("profileEmail"));
  email->setWordWrap(false);
  email->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setRole(email, KivoRole::mutedText);
  texts->addWidget(email);
  // A missing phone and one made of spaces are treated alike: no phone line is added.
  const QString phone = profile.user.phone.value_or(QString()).trimmed();
  if (!phone.isEmpty()) {
    auto* phoneText = new CopyablePhoneText(phone);
    phoneText->setObjectName(QStringLiteral("profilePhone"));
    setRole(phoneText, KivoRole::mutedText);
    // The number itself reads left to right; it still sits at the start of the page's direction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Qt mirrors left and right alignment in right-to-left layouts. The side is already worked out
    // here, so AlignAbsolute stops a second flip: with rtl true, AlignRight really means the right
    // edge.
    texts->addWidget(phoneText, 0, Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
  }
  row->addLayout(texts, 1);
  m_editToggle = new QToolButton;
  m_editToggle->setObjectName(QStringLiteral("profileEditToggle"));
  m_editToggle->setFixedSize(40, 40);
  m_editToggle->setCursor(Qt::PointingHandCursor);
  setLook(m_editToggle, KivoLook{.role = KivoRole::iconButton, .side = KivoColor::border(), .shape = {.radius = 12}});
  connect(m_editToggle, &QToolButton::clicked, this, [this] {
    // The mode is read at the moment of the click, so one connection serves both the edit and the
    // cancel form of the button.
    if (m_editing) {
      cancelEdit();
    } else {
      startEdit();
    }
  });
  row->addWidget(m_editToggle, 0, Qt::AlignTop);
  return card;
}

QWidget* ProfileScreen::figuresCard(const CustomerProfilePayload& profile) {
  auto* card = new GlassCard(m_content);
  card->setObjectName(QStringLiteral("profileFiguresCard"));
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  // Labels and values are formatted up front. This array and names below are read with the same
  // index, so their order and their length of 3 must stay in step.
  const std::pair<QString, QString> figures[] = {
      {text("Orders", "الطلبات"), QString::number(profile.stats.ordersCount)},
      {text("Spent", "المنصرف"), formatEgp(this, profile.stats.totalSpent, 0)},
      {text("Loyalty", "الولاء"), profile.stats.loyalty},
  };
  const char* names[] = {"profileStatOrders", "profileStatSpent", "profileStatLoyalty"};
  for (std::size_t i = 0; i < 3; ++i) {
    auto* tile = new QVBoxLayout;
    tile->setSpacing(4);
    QLabel* label = accountLabel(figures[i].first, {}, true, 0.9);
    label->setWordWrap(false);
    setRole(label, KivoRole::mutedText);
    tile->addWidget(label);
    QLabel* value = accountLabel(figures[i].second, QString::fromLatin1(names[i]), true, 1.2);
    value->setWordWrap(false);
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    followReadingDirection(value);
    QFont heavy = value->font();
    heavy.setWeight(QFont::Black);
    value->setFont(heavy);
    tile->addWidget(value);
    // Equal stretch, together with the Ignored policy on the values, lets the three tiles share
    // the width however long a value is.
    row->addLayout(tile, 1);
  }
  return card;
}

QWidget* ProfileScreen::navigationCard() {
  auto* card = new GlassCard(m_content);
  card->setObjectName(QStringLiteral("profileNavigationCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  // One entry of the menu. A null route selects openWallet, which reloads this screen after the
  // wallet page closes; entries with a route are pushed without a reload afterwards.
  struct Row {
    const char* name;
    const char* icon;
    const char* english;
    const char* arabic;
    const char* route;  // none: the wallet action
  };
  const Row rows[] = {
      {"profileNavWallet", "account_balance_wallet", "My Wallet & Top-up", "محفظتي والشحن", nullptr},
      {"profileNavOrders", "receipt_long", "Orders", "الطلبات", "/customer/order"},
      {"profileNavTickets", "support_agent", "Support tickets", "تذاكر الدعم", "/customer/tickets"},
      {"profileNavSettings", "settings", "Settings", "الإعدادات", "/customer/settings"},
      {"profileNavPassword", "lock", "Change password", "تغيير كلمة المرور", "/customer/profile/change-password"},
  };
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& entry = rows[i];
    auto* button = new QPushButton;
    button->setObjectName(QString::fromLatin1(entry.name));
    button->setCursor(Qt::PointingHandCursor);
    // A push button takes its size hint from its own text and icon, not from a layout placed
    // inside it. The height therefore has to be given: the 40 px box plus two 6 px margins needs
    // 52, which fits in 56.
    button->setMinimumHeight(56);
    // The visible text sits in a child label, so the button itself would otherwise have no name
    // for a screen reader.
    button->setAccessibleName(text(entry.english, entry.arabic));
    setRole(button, KivoRole::navItem, std::nullopt, KivoShape{.radius = 12, .padding = QMargins()});
    auto* line = new QHBoxLayout(button);
    line->setContentsMargins(6, 6, 6, 6);
    line->setSpacing(12);
    auto* box = new QLabel;
    box->setFixedSize(40, 40);
    box->setAlignment(Qt::AlignCenter);
    setRole(box, KivoRole::tintedBox, KivoColor::primary().at(0.12), KivoShape{.radius = 12});
    box->setPixmap(iconFor(QString::fromLatin1(entry.icon), 22, KivoColor::primary()).pixmap(22, 22));
    // The labels lie on top of the button. Letting mouse events pass through keeps the whole row
    // clickable and its hover state intact.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(box);
    QLabel* label = accountLabel(text(entry.english, entry.arabic), QStringLiteral("profileNavLabel"), true);
    label->setWordWrap(false);
    setRowTextColor(label, KivoColor::onSurface());
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(label, 1);
    auto* chevron = new QLabel;
    // The pixmap is not mirrored by the layout, so the arrow that points forward is chosen by hand
    // for the reading direction.
    chevron->setPixmap(iconFor(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 22,
                               KivoColor::mutedText())
                           .pixmap(22, 22));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(chevron);
    if (entry.route) {
      // The lambda keeps its own copy of the route, since entry refers to a local array that is
      // gone by the time of a click.
      const QString route = QString::fromLatin1(entry.route);
      connect(button, &QPushButton::clicked, this, [this, route] {
        if (ScreenNavigator* nav = ScreenNavigator::of(this)) nav->push(route);
      });
    } else {
      connect(button, &QPushButton::clicked, this, [this] { runDetached(openWallet()); });
    }
    column->addWidget(button);
    // Dividers go between rows and not after the last one: 5 rows get 4 dividers.
    if (i + 1 < std::size(rows)) {
      auto* divider = new QFrame;
      divider->setFixedHeight(1);
      setRole(divider, KivoRole::divider, KivoColor::divider());
      column->addWidget(divider);
    }
  }
  return card;
}

// A row in the error colour: tinted, with its icon in a 40 x 40 box, title, subtitle and chevron.
QPushButton* ProfileScreen::accountRow(const QString& name, const QString& icon) {
  const KivoColor error = KivoColor::error();
  auto* button = new QPushButton;
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  // Set by hand for the same reason as in the menu rows: the 40 px box plus two 10 px margins
  // needs 60, within the 68 given.
  button->setMinimumHeight(68);
  setLook(button, KivoLook{.role = KivoRole::tonalButton, .tint = error, .side = error.at(0.25),
                           .shape = {.radius = 20, .padding = QMargins()}});
  auto* line = new QHBoxLayout(button);
  line->setContentsMargins(14, 10, 14, 10);
  line->setSpacing(12);
  auto* box = new QLabel;
  box->setFixedSize(40, 40);
  box->setAlignment(Qt::AlignCenter);
  setRole(box, KivoRole::tintedBox, error.at(0.12), KivoShape{.radius = 12});
  box->setPixmap(iconFor(icon, 22, error).pixmap(22, 22));
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  line->addWidget(box);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* title = accountLabel(QString(), name + QStringLiteral("Title"), true);
  title->setWordWrap(false);
  setRowTextColor(title, error);
  title->setAttribute(Qt::WA_TransparentForMouseEvents);
  texts->addWidget(title);
  QLabel* subtitle = accountLabel(QString(), name + QStringLiteral("Subtitle"));
  subtitle->setWordWrap(false);
  setRowTextColor(subtitle, error.at(0.8));
  subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
  texts->addWidget(subtitle);
  line->addLayout(texts, 1);
  auto* chevron = new QLabel;
  chevron->setPixmap(iconFor(layoutDirection() == Qt::RightToLeft ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                             22, error)
                         .pixmap(22, 22));
  chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
  line->addWidget(chevron);
  return button;
}

// Brings both rows in line with m_deleting and m_loggingOut. It runs after a rebuild and at each
// change of those flags, and a row that does not exist at the moment is skipped.
void ProfileScreen::applyAccountRows() {
  if (m_deleteRow) {
    m_deleteRow->findChild<QLabel*>(QStringLiteral("profileDeleteAccountTitle"))
        ->setText(inReadingDirection(this, m_deleting ? QStringLiteral("Deleting account...") : QStringLiteral("Delete account")));
    auto* subtitle = m_deleteRow->findChild<QLabel*>(QStringLiteral("profileDeleteAccountSubtitle"));
    subtitle->setText(inReadingDirection(this, QStringLiteral("Permanently remove your account and personal data.")));
    m_deleteRow->setAccessibleName(QStringLiteral("Delete account"));
    // A disabled row blocks further clicks while the request runs; the check at the start of
    // deleteAccount covers calls that come some other way.
    m_deleteRow->setEnabled(!m_deleting);
  }
  if (m_logoutRow) {
    m_logoutRow->findChild<QLabel*>(QStringLiteral("profileLogoutTitle"))
        ->setText(m_loggingOut ? text("Logging out?", "تسجيل الخروج؟") : text("Logout", "تسجيل الخروج"));
    // This row has no second line. Hiding the empty label keeps it from taking up height under the
    // title.
    m_logoutRow->findChild<QLabel*>(QStringLiteral("profileLogoutSubtitle"))->hide();
    m_logoutRow->setAccessibleName(text("Logout", "تسجيل الخروج"));
    m_logoutRow->setEnabled(!m_loggingOut);
  }
}

// Called once, from the constructor. It creates the widgets and connections, while the texts,
// icons and busy state come from applyEditState, so they can follow the language and the save.
void ProfileScreen::buildEditCard() {
  m_editCard = new GlassCard;
  m_editCard->setObjectName(QStringLiteral("profileEditCard"));
  auto* column = new QVBoxLayout(m_editCard->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  m_editHeading = accountLabel(QString(), QStringLiteral("profileEditHeading"), true, 1.15);
  column->addWidget(m_editHeading);
  auto* photoRow = new QHBoxLayout;
  photoRow->setSpacing(12);
  m_editAvatar = newProfileAvatarHolder(QStringLiteral("profileEditAvatar"));
  photoRow->addWidget(m_editAvatar);
  m_photo = new QPushButton;
  m_photo->setObjectName(QStringLiteral("profileChangePhoto"));
  setRole(m_photo, KivoRole::outlinedButton);
  m_photo->setCursor(Qt::PointingHandCursor);
  connect(m_photo, &QPushButton::clicked, this, [this] { runDetached(pickAvatar()); });
  photoRow->addWidget(m_photo);
  photoRow->addStretch(1);
  column->addLayout(photoRow);
  m_name = new RegisterFormField(QStringLiteral("profileNameInput"), RegisterFormField::Kind::text);
  m_email = new RegisterFormField(QStringLiteral("profileEmailInput"), RegisterFormField::Kind::email);
  m_phone = new RegisterFormField(QStringLiteral("profilePhoneInput"), RegisterFormField::Kind::code);
  for (RegisterFormField* field : {m_name, m_email, m_phone}) {
    column->addWidget(field);
    // Typing clears that field's message and the general error.
    connect(field->edit(), &QLineEdit::textEdited, this, [this, field] {
      // Most keystrokes have nothing to clear, and this return spares them a full refresh of the
      // card. textEdited fires for user input only, so filling the fields from code does not come
      // through here.
      if (field->error().isEmpty() && m_generalError.isEmpty()) return;
      field->setError(QString());
      m_generalError.clear();
      applyEditState();
    });
  }
  // Enter moves from name to email to phone, and in the phone field it submits the form.
  connect(m_name->edit(), &QLineEdit::returnPressed, this, [this] { m_email->edit()->setFocus(); });
  connect(m_email->edit(), &QLineEdit::returnPressed, this, [this] { m_phone->edit()->setFocus(); });
  connect(m_phone->edit(), &QLineEdit::returnPressed, this, [this] { runDetached(saveProfile()); });
  m_errorLabel = accountLabel(QString(), QStringLiteral("profileGeneralError"), true);
  column->addWidget(m_errorLabel);
  m_save = new QPushButton;
  m_save->setObjectName(QStringLiteral("profileSave"));
  m_save->setMinimumHeight(46);
  m_save->setCursor(Qt::PointingHandCursor);
  // The spinner lives in a layout inside the button, so it appears centred in place of the text
  // that applyEditState removes during a save.
  auto* saveRow = new QHBoxLayout(m_save);
  saveRow->setContentsMargins(0, 0, 0, 0);
  m_saveSpinner = new KivoSpinner(18, 2, QColor(Qt::white));
  m_saveSpinner->hide();
  saveRow->addWidget(m_saveSpinner, 0, Qt::AlignCenter);
  connect(m_save, &QPushButton::clicked, this, [this] { runDetached(saveProfile()); });
  column->addWidget(m_save);
  // The card needs an owner even while no layout holds it, as in the spinner state. The explicit
  // hide matters because Qt would otherwise show this child together with its parent.
  m_editCard->setParent(m_content);
  m_editCard->hide();
}

// Derives the look of the edit card and its toggle from m_editing, m_saving, m_generalError and
// the picked photo. Code that changes one of these calls it afterwards; it can be repeated freely,
// since it leaves the typed text alone.
void ProfileScreen::applyEditState() {
  const KivoTheme theme = themeFor(this);
  if (m_editToggle) {
    m_editToggle->setIcon(iconFor(m_editing ? QStringLiteral("close") : QStringLiteral("edit"), 20, KivoColor::primary()));
    m_editToggle->setToolTip(m_editing ? text("Cancel", "إلغاء") : text("Edit", "تعديل"));
    m_editToggle->setAccessibleName(m_editToggle->toolTip());
  }
  // Editing can stay on while a reload has emptied the profile, so both are required. This also
  // protects the read of m_profile.value at the end.
  const bool shown = m_editing && m_profile.value;
  m_editCard->setVisible(shown);
  m_editHeading->setText(text("Edit profile", "تعديل الملف الشخصي"));
  m_photo->setText(m_pickedImage ? text("Photo selected", "تم اختيار الصورة") : text("Change photo", "تغيير الصورة"));
  m_photo->setIcon(iconFor(QStringLiteral("photo_camera"), 18, KivoColor::primary()));
  m_name->setLabelAndHint(text("Full name", "الاسم الكامل"), QString());
  m_email->setLabelAndHint(text("Email", "البريد الإلكتروني"), QString());
  m_phone->setLabelAndHint(text("Phone", "الهاتف"), QString());
  // Fields, photo button and save button are locked together, so the form cannot be changed while
  // its values are being sent.
  for (RegisterFormField* field : {m_name, m_email, m_phone}) field->setBusy(m_saving);
  m_photo->setEnabled(!m_saving);
  m_errorLabel->setText(m_generalError);
  setRole(m_errorLabel, KivoRole::errorText);
  // The label is hidden when there is no error, so it leaves no gap above the save button.
  m_errorLabel->setVisible(!m_generalError.isEmpty());
  m_save->setText(m_saving ? QString() : text("Save changes", "حفظ التغييرات"));
  m_save->setEnabled(!m_saving);
  m_saveSpinner->setVisible(m_saving);
  if (shown) showProfileAvatar(m_editAvatar, m_profile.value->user.avatarUrl, m_pickedBytes);
}

// Redraws the avatars without rebuilding the column. With no profile loaded the address is empty,
// and a missing header holder is skipped inside showProfileAvatar.
void ProfileScreen::refreshAvatars() {
  const std::optional<QString> url = m_profile.value ? m_profile.value->user.avatarUrl : std::nullopt;
  showProfileAvatar(m_headerAvatar, url, m_pickedBytes);
  if (m_editing) showProfileAvatar(m_editAvatar, url, m_pickedBytes);
}

// ---- Editing ------------------------------------------------------------------------------------

void ProfileScreen::startEdit() {
  if (!m_profile.value) return;
  const CustomerProfileUser& user = m_profile.value->user;
  m_editing = true;
  m_generalError.clear();
  m_successText.clear();
  for (RegisterFormField* field : {m_name, m_email, m_phone}) field->setError(QString());
  // A successful save leaves its picked photo in place, so a new edit must drop it, or the next
  // save would send the same picture again.
  m_pickedImage.reset();
  m_pickedBytes.clear();
  m_name->setText(user.fullName);
  m_email->setText(user.email);
  m_phone->setText(user.phone.value_or(QString()));
  // The starting values are trimmed because saveProfile compares them with trimmed input. If the
  // stored name is "Mona " and the field is left alone, both sides are "Mona" and the name does
  // not count as changed.
  m_startName = user.fullName.trimmed();
  m_startEmail = user.email.trimmed();
  m_startPhone = user.phone.value_or(QString()).trimmed();
  refreshAvatars();
  applyEditState();
}

void ProfileScreen::cancelEdit() {
  // A save that is running keeps its flag until its request ends, so no second save can start
  // beside it; it then ends as it would have.
  m_editing = false;
  m_generalError.clear();
  m_successText.clear();
  for (RegisterFormField* field : {m_name, m_email, m_phone}) field->setError(QString());
  m_pickedImage.reset();
  m_pickedBytes.clear();
  // The picked bytes are cleared before this call, so the header goes back to the stored picture.
  // With m_editing already false, the hidden edit avatar is not rebuilt.
  refreshAvatars();
  applyEditState();
}

// Writes a result to all three fields, so a message from an earlier attempt disappears once its
// field is valid. An earlier general error is cleared as well.
bool ProfileScreen::validateForm() {
  const ProfileFormErrors errors = validateProfileForm(m_name->text(), m_email->text(), m_phone->text(), prefersArabic(this));
  m_name->setError(errors.name.value_or(QString()));
  m_email->setError(errors.email.value_or(QString()));
  m_phone->setError(errors.phone.value_or(QString()));
  m_generalError.clear();
  applyEditState();
  return errors.valid();
}

// Validates, sends only the changed fields, refreshes the signed-in user's data and then reloads
// the page. On failure it unlocks the form and leaves the typed values in place.
QCoro::Task<void> ProfileScreen::saveProfile() {
  // Enter in the phone field reaches this without the save button, so the busy state has to be
  // checked here and not just through the disabled button.
  if (m_saving || !m_editing) co_return;
  if (!validateForm()) co_return;
  QPointer<ProfileScreen> self(this);
  m_saving = true;
  m_generalError.clear();
  m_successText.clear();
  applyEditState();
  // The values are copied before the first wait, so later changes to the fields cannot affect what
  // is sent or compared.
  const QString name = m_name->text().trimmed();
  const QString email = m_email->text().trimmed();
  const QString phone = m_phone->text().trimmed();
  // An empty value counts as unchanged, so clearing the phone never removes the stored one.
  CustomerProfileUpdate update;
  if (!name.isEmpty() && name != m_startName) update.fullName = name;
  if (!email.isEmpty() && email != m_startEmail) update.email = email;
  if (!phone.isEmpty() && phone != m_startPhone) update.phone = phone;
  update.profileImage = m_pickedImage;
  // If nothing differs, no update is sent, yet the user data is still refreshed and the save is
  // reported as done. Changing only the phone sends the phone alone.
  const bool anything = update.fullName || update.email || update.phone || update.profileImage;
  const bool arabic = prefersArabic(this);
  std::exception_ptr failure;
  try {
    if (anything) {
      // Thrown inside the try block, so a missing client ends in the same cleanup as a failed
      // request and m_saving cannot stay set.
      if (!m_deps.http) throw std::runtime_error("no service");
      CustomerProfileRepository repository(*m_deps.http);
      co_await repository.updateProfile(std::move(update));
    }
    // The update may have outlived the screen, and m_deps belongs to it, so self is tested before
    // the hook is read.
    if (self && self->m_deps.refreshMe) co_await self->m_deps.refreshMe();
  } catch (...) {
    failure = std::current_exception();
  }
  // The outcome is handled outside the try block, after this check, because everything below
  // touches members.
  if (!self) co_return;
  if (!failure) {
    // The picked photo stays, so the header keeps showing it until the reload brings the new one.
    m_editing = false;
    m_successText = arabic ? QStringLiteral("تم الحفظ بنجاح.") : QStringLiteral("Saved successfully.");
    showKivoSnackBar(this, m_successText, std::nullopt, {}, 3s, KivoSnackBarTone::success, time());
    // Cleared before refresh(), since the reload renders the column at once and would otherwise
    // carry the busy state into it.
    m_saving = false;
    applyEditState();
    refresh();
    co_return;
  }
  // Only failures that isRequestError accepts set a message; the service's text is preferred and
  // the general sentence is the fallback. m_editing is not touched, so an open form stays open for
  // another try.
  if (isRequestError(failure)) {
    m_generalError = profileSaveErrorText(failure).value_or(arabic ? QStringLiteral("تعذر حفظ الملف الشخصي.")
                                                                   : QStringLiteral("Failed to save profile."));
  }
  m_saving = false;
  applyEditState();
}

QCoro::Task<void> ProfileScreen::pickAvatar() {
  if (m_saving) co_return;
  QPointer<ProfileScreen> self(this);
  ImagePickOptions options;
  // Limits passed to the picker: quality 82 and a size of 1280 by 1280.
  options.quality = 82;
  options.maxSize = QSize(1280, 1280);
  const std::optional<PickedImage> picked = co_await pickImageOrNone(this, options);
  // A cancelled choice leaves an earlier picked photo as it was.
  if (!self || !picked) co_return;
  const std::optional<QByteArray> bytes = readPickedPicture(this, picked->path);
  if (!bytes) co_return;  // an unreadable picture changes nothing
  // The file reference is what saveProfile sends, and the bytes are for the preview. They are set
  // together, after the read has succeeded, so the picture shown is the one that will be uploaded.
  m_pickedImage = PickedFile{picked->name, picked->path, std::nullopt};
  m_pickedBytes = *bytes;
  refreshAvatars();
  applyEditState();
}

// ---- Navigation and account actions ------------------------------------------------------------

QCoro::Task<void> ProfileScreen::openWallet() {
  QPointer<ProfileScreen> self(this);
  ScreenNavigator* nav = ScreenNavigator::of(this);
  if (!nav) co_return;
  // The future returned by push finishes when the wallet page is closed. Waiting for it lets the
  // reload below pick up a balance that changed there.
  QFuture<QVariant> closed = nav->push(QStringLiteral("/customer/wallet"));
  co_await closed;
  if (self) self->refresh();
}

QCoro::Task<void> ProfileScreen::deleteAccount() {
  if (m_deleting) co_return;
  QPointer<ProfileScreen> self(this);
  const bool yes = co_await askCustomerQuestion(
      this, QStringLiteral("profileDeleteDialog"), QStringLiteral("Delete account?"),
      QStringLiteral("This permanently removes your account access and deletes the personal data associated with it. This "
                     "action cannot be undone."),
      text("Cancel", "إلغاء"), text("Delete", "حذف"), true);
  // m_deleting is not set while the question is open, so it is tested again in case another call
  // got through in the meantime. A "no" leaves the row unchanged.
  if (!self || !yes || m_deleting) co_return;
  m_deleting = true;
  applyAccountRows();
  std::exception_ptr failure;
  try {
    if (!m_deps.http) throw std::runtime_error("no service");
    CustomerProfileRepository repository(*m_deps.http);
    co_await repository.deleteAccount();
    // Reached only if the deletion did not throw, so a failed deletion leaves the user signed in.
    if (self && self->m_deps.logout) co_await self->m_deps.logout();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure) {
    showKivoSnackBar(this, QStringLiteral("Your account has been deleted successfully."), std::nullopt, {}, 4s,
                     KivoSnackBarTone::success, time());
    // The row is restored before leaving for the login page, so the screen is not left busy if no
    // navigator is found.
    m_deleting = false;
    applyAccountRows();
    if (ScreenNavigator* nav = ScreenNavigator::of(this)) nav->go(QStringLiteral("/login"));
    co_return;
  }
  if (isRequestError(failure)) {
    // The service's own text comes first, with the general sentence as the fallback. The row is
    // then enabled again so the user can retry.
    showKivoSnackBar(this, profileSaveErrorText(failure).value_or(QStringLiteral("Unable to delete your account.")), std::nullopt,
                     {}, 4s, KivoSnackBarTone::error, time());
  }
  m_deleting = false;
  applyAccountRows();
}

// Starts without asking first. Unlike deleteAccount, it treats a failed call like a successful one
// and goes to the login page either way.
QCoro::Task<void> ProfileScreen::logout() {
  if (m_loggingOut) co_return;
  QPointer<ProfileScreen> self(this);
  m_loggingOut = true;
  applyAccountRows();
  try {
    if (m_deps.logout) co_await m_deps.logout();
  } catch (...) {
    // the sign-out clears the session whatever the service said
  }
  if (!self) co_return;
  // Reset on both outcomes, since the exception was absorbed above; otherwise the row would stay
  // disabled if the screen remained.
  m_loggingOut = false;
  applyAccountRows();
  if (ScreenNavigator* nav = ScreenNavigator::of(this)) nav->go(QStringLiteral("/login"));
}

}  // namespace kivo
