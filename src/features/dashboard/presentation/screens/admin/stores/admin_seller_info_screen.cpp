/*
 * Shows one seller's record to an administrator, who can edit four of its fields or delete the
 * seller. The first show builds the header frame and starts a load; the load's result decides
 * whether the body holds a loading state, a failed state or the profile card. Header and body are
 * rebuilt separately: buildFrame() reads the editing and saving flags, while render() replaces the
 * body from the loaded details and the form. Requests run as detached coroutines that may outlive
 * the page, so each one checks a QPointer to the page after waiting and before touching its state.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_seller_info_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/approvals/admin_applicant_documents.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_rules.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_image_gallery.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_seller_rules.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

// Turns every failure, a null `http` included, into nullopt, so the caller has one failed case and
// no exception to handle. `id` is taken by value because the coroutine keeps its own copy while it
// is suspended.
QCoro::Task<std::optional<AdminSellerDetails>> admin::fetchSellerDetailsOrNone(KivoHttpClient* http, QString id) {
  try {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto loading = repository.fetchSellerDetails(id);
    AdminSellerDetails details = co_await std::move(loading);
    co_return details;
  } catch (...) {
    // The page shows its failed state.
  }
  co_return std::nullopt;
}

// Sends nothing and builds no header yet; both wait for the first showEvent(). The body host made
// here is kept for the page's whole life and handed to each new frame.
AdminSellerInfoScreen::AdminSellerInfoScreen(QString id, AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_id(std::move(id)), m_deps(admin::withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminSellerInfoScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_bodyHost = new QWidget;
  m_bodyHost->setObjectName(QStringLiteral("adminSellerInfoBody"));
  m_bodyLayout = new QVBoxLayout(m_bodyHost);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
}

QString AdminSellerInfoScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Chooses by the widget's layout direction, whereas text() leaves the choice to pickText().
QString AdminSellerInfoScreen::directional(const char* english, const char* arabic) const {
  return QString::fromUtf8(isRightToLeft() ? arabic : english);
}

DashboardPage* AdminSellerInfoScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

// A load in progress wins over details already held, so a refresh replaces the card with the
// loading state until the answer arrives. Before the first refresh() the state is also loading,
// not failed, although there are no details.
AdminSellerInfoScreen::Body AdminSellerInfoScreen::body() const {
  if (m_loading || !m_started) return Body::loading;
  return m_details ? Body::shown : Body::failed;
}

// Runs its work on the first show; on later shows m_frame is set and the page keeps what it has.
// The frame has to come before refresh(), because render() returns early without one and the
// loading state would not appear.
void AdminSellerInfoScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_frame) return;
  buildFrame();
  runDetached(refresh());
}

void AdminSellerInfoScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // One language switch can deliver both events. buildFrame() stores the new language in
  // m_frameArabic, so the second event finds no difference and does not rebuild again. Text typed
  // in edit mode survives the rebuild because it is held in m_form, not in the fields.
  if ((event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange) && m_frame &&
      prefersArabic(this) != m_frameArabic) {
    buildFrame();
    render();
  }
}

// Makes a new header from m_editing and m_saving, so whoever changes either flag calls this
// afterwards. The body's content is left alone: save() relies on that to show its progress while
// the fields stay as they are.
void AdminSellerInfoScreen::buildFrame() {
  m_frameArabic = prefersArabic(this);
  QPointer<AdminSellerInfoScreen> self(this);
  QList<QWidget*> actions{new DashboardBackButton};
  auto* edit = new QPushButton(m_editing ? text("Cancel", "إلغاء") : text("Edit", "تعديل"));
  edit->setObjectName(QStringLiteral("adminSellerEdit"));
  edit->setAutoDefault(false);
  setRole(edit, KivoRole::textButton);
  edit->setIcon(iconFor(m_editing ? QStringLiteral("close") : QStringLiteral("edit"), 18, KivoColor::primaryText()));
  edit->setEnabled(!m_saving);
  connect(edit, &QPushButton::clicked, this, [self] {
    if (self) self->setEditing(!self->m_editing);
  });
  actions << edit;
  if (m_editing) {
    auto* save = new QPushButton(m_saving ? QString() : text("Save", "حفظ"));
    save->setObjectName(QStringLiteral("adminSellerSave"));
    save->setAutoDefault(false);
    setRole(save, KivoRole::filledButton);
    save->setEnabled(!m_saving);
    // The spinner takes the place of the label, so the button needs a minimum width of its own
    // while it has no text.
    if (m_saving) {
      save->setMinimumWidth(72);
      auto* row = new QHBoxLayout(save);
      row->setContentsMargins(0, 0, 0, 0);
      auto* ring = new KivoSpinner(16, 2, KivoColor::onPrimaryFill(), save);
      ring->setObjectName(QStringLiteral("adminSellerSaveProgress"));
      row->addWidget(ring, 0, Qt::AlignCenter);
    }
    connect(save, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->save());
    });
    actions << save;
  }
  DashboardPage::Options options;
  options.title = text("Seller #", "البائع #") + admin::bidiLtr(m_id);
  options.actions = actions;
  // The actions list above already starts with a back button, so the page's own one is turned off.
  options.showBackButton = false;
  options.maxWidth = 1160;
  options.scrollable = true;
  // `self` lives in the closure, not in the coroutine's frame, so it is read before the wait and
  // not after it.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto refreshing = self->refresh();
    co_await std::move(refreshing);
  };
  replaceDashboardPageFrame(this, m_frame, m_bodyHost, std::move(options));
}

// Refused during a save, so the mode cannot change under a running request. Setting the mode it
// already has does nothing.
void AdminSellerInfoScreen::setEditing(bool editing) {
  if (m_saving || editing == m_editing) return;
  m_editing = editing;
  // Leaving edit mode drops what was typed: the fields take the loaded values again.
  if (!editing) m_formFilled = false;
  buildFrame();
  render();
}

// Loads the details and renders twice: once for the loading state and once for the result. A
// failed load clears the earlier details, since nullopt is stored over them.
QCoro::Task<void> AdminSellerInfoScreen::refresh() {
  QPointer<AdminSellerInfoScreen> self(this);
  const quint64 number = ++m_loadNumber;
  m_started = true;
  m_loading = true;
  // The next render outside edit mode copies the new details into the form. In edit mode the typed
  // text stays, and the flag waits until editing ends.
  m_formFilled = false;
  render();
  auto loading = admin::fetchSellerDetailsOrNone(m_deps.http, m_id);
  std::optional<AdminSellerDetails> received = co_await std::move(loading);
  // Drops the answer of an overtaken load. If load 1 answers after load 2 has started, its number
  // 1 differs from m_loadNumber 2, so it changes nothing and m_loading stays true until load 2
  // finishes.
  if (!self || number != self->m_loadNumber) co_return;
  self->m_loading = false;
  self->m_details = std::move(received);
  self->render();
}

// Throws away the whole body and builds it again from the current state, so no pointer to a widget
// in the body may be kept across a call.
void AdminSellerInfoScreen::render() {
  if (!m_frame) return;
  clearDashboardColumn(m_bodyLayout);
  QWidget* made = nullptr;
  if (body() == Body::shown) {
    const AdminSellerDetailsSeller& seller = m_details->seller;
    // Fills the form while the page is in reading mode, so that edit mode starts from the loaded
    // values. Rendering again during editing, for instance after a language change, must not
    // overwrite what was typed.
    if (!m_editing && !m_formFilled) {
      m_form = Form{seller.name, admin::sellerFormValue(seller.storeName), seller.email, admin::sellerFormValue(seller.phone)};
      m_formFilled = true;
    }
    auto* shown = new QWidget(m_bodyHost);
    shown->setObjectName(QStringLiteral("adminSellerInfoShown"));
    auto* column = new QVBoxLayout(shown);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(buildProfileCard(shown, seller));
    // The documents' items win over the plain images: when a seller has both, the gallery is built
    // from docItems alone. With neither, there is no gallery.
    if (!seller.docItems.empty() || !seller.docImages.isEmpty()) {
      const bool arabic = prefersArabic(this);
      const QList<admin::GalleryImage> images =
          !seller.docItems.empty() ? admin::sellerDocItems(arabic, seller.docItems) : admin::sellerDocImages(arabic, seller.docImages);
      auto* gallery = new admin::ImageGalleryCard(text("Documents", "المستندات"), images, m_deps.apiBase, shown);
      gallery->setObjectName(QStringLiteral("adminSellerDocuments"));
      column->addWidget(gallery);
    }
    column->addStretch(1);
    admin::dropNestedShadows(shown);
    made = shown;
  } else {
    DashboardEmptyState::Options options;
    if (body() == Body::failed) {
      options.title = text("Failed", "فشل");
      options.message = text("Could not load seller details.", "تعذر تحميل تفاصيل البائع.");
      options.icon = QStringLiteral("error_outline");
      auto* retry = new QPushButton(text("Retry", "إعادة المحاولة"));
      retry->setObjectName(QStringLiteral("adminSellerRetry"));
      retry->setAutoDefault(false);
      setRole(retry, KivoRole::filledButton);
      retry->setIcon(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()));
      QPointer<AdminSellerInfoScreen> self(this);
      connect(retry, &QPushButton::clicked, this, [self] {
        if (self) runDetached(self->refresh());
      });
      options.action = retry;
    } else {
      options.title = text("Loading", "جارٍ التحميل");
      options.message = text("Fetching seller details…", "جارٍ تحميل تفاصيل البائع…");
      options.icon = QStringLiteral("hourglass_top");
    }
    made = new DashboardEmptyState(options, m_bodyHost);
    made->setObjectName(QStringLiteral("adminSellerInfoState"));
  }
  m_bodyLayout->addWidget(made);
  // A child made under a visible parent starts hidden, so show() comes before rendered(), whose
  // listeners then find the new content in place.
  made->show();
  emit rendered();
}

QWidget* AdminSellerInfoScreen::buildFormFields(QWidget* parent) {
  auto* fields = new QWidget(parent);
  fields->setObjectName(QStringLiteral("adminSellerForm"));
  auto* column = new QVBoxLayout(fields);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  QPointer<AdminSellerInfoScreen> self(this);
  // Ties one line edit to one member of m_form through a member pointer. The starting text is set
  // before the connection is made, so only later changes are written back, and each keystroke
  // reaches m_form at once.
  const auto field = [&](const char* name, const QString& label, QString Form::*value) {
    auto* caption = new QLabel(label, fields);
    setRole(caption, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
    column->addWidget(caption);
    auto* edit = new QLineEdit(m_form.*value, fields);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(label);
    caption->setBuddy(edit);
    connect(edit, &QLineEdit::textChanged, this, [self, value](const QString& typed) {
      if (self) self->m_form.*value = typed;
    });
    // Enter takes the same path as the Save button. The fields are not disabled during a save, so
    // a second Enter is stopped by the m_saving check in save().
    connect(edit, &QLineEdit::returnPressed, this, [self] {
      if (self) runDetached(self->save());
    });
    column->addWidget(edit);
  };
  field("adminSellerName", text("Name", "الاسم"), &Form::name);
  field("adminSellerStoreName", text("Store name", "اسم المتجر"), &Form::storeName);
  field("adminSellerEmail", text("Email", "البريد الإلكتروني"), &Form::email);
  field("adminSellerPhone", text("Phone", "الهاتف"), &Form::phone);
  return fields;
}

// Builds the card for both modes. In edit mode the form replaces the name, and the email, phone
// and store chips are left out because the form already holds those values.
QWidget* AdminSellerInfoScreen::buildProfileCard(QWidget* parent, const AdminSellerDetailsSeller& seller) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(18, 18, 18, 18), .borderRadius = 22}, parent);
  card->setObjectName(QStringLiteral("adminSellerProfile"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (m_editing) {
    column->addWidget(buildFormFields(card));
  } else {
    auto* name = new QLabel(seller.name, card);
    name->setObjectName(QStringLiteral("adminSellerName"));
    name->setWordWrap(true);
    name->setAlignment(readingStart(this));
    setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 22});
    column->addWidget(name);
  }

  auto* chips = new QWidget(card);
  chips->setObjectName(QStringLiteral("adminSellerChips"));
  auto* flow = new KivoFlowLayout(chips, 8);
  const auto chip = [chips, flow](const QString& label, const QString& value) {
    auto* made = new admin::InfoChip(label, value, {}, chips);
    made->setObjectName(QStringLiteral("adminSellerChip"));
    // All chips share one object name; this property tells them apart.
    made->setProperty("chipLabel", label);
    flow->addWidget(made);
  };
  // A value of spaces alone counts as missing, so an optional field holding "  " gets no chip.
  const auto set = [](const std::optional<QString>& value) { return value && !value->trimmed().isEmpty(); };
  chip(text("ID", "المعرف"), seller.id);
  if (!m_editing) {
    chip(text("Email", "البريد الإلكتروني"), seller.email);
    chip(text("Phone", "الهاتف"), seller.phone);
    chip(text("Store", "المتجر"), seller.storeName);
  }
  // The label is preferred and the raw activity is the fallback: with a label of "  " and an
  // activity of "food", the chip shows "food". If both are blank, there is no chip.
  const QString activity = set(seller.storeActivityLabel) ? *seller.storeActivityLabel : seller.storeActivity.value_or(QString());
  if (!activity.trimmed().isEmpty()) chip(directional("Activity Type", "نوع النشاط"), activity);
  if (set(seller.nationalIdNumber)) chip(directional("National ID", "الرقم القومي"), *seller.nationalIdNumber);
  if (set(seller.governorate)) chip(directional("Governorate", "المحافظة"), *seller.governorate);
  chip(text("City", "المدينة"), seller.city);
  chip(text("Status", "الحالة"), seller.status);
  chip(text("Products", "المنتجات"), QString::number(seller.products));
  chip(text("Orders", "الطلبات"), QString::number(seller.orders));
  if (set(seller.payoutMethod)) chip(directional("Payout Method", "طريقة التحويل"), *seller.payoutMethod);
  if (set(seller.payoutAccountName)) chip(directional("Account Name", "اسم المستفيد"), *seller.payoutAccountName);
  if (set(seller.payoutBankAccount)) chip(directional("Bank Account / IBAN", "رقم الحساب / IBAN"), *seller.payoutBankAccount);
  if (const std::optional<QString> wallet = admin::payoutWalletChipText(seller.payoutWalletProvider, seller.payoutWalletNumber)) {
    chip(directional("E-Wallet", "محفظة إلكترونية"), *wallet);
  }
  if (set(seller.payoutInstaEmail)) chip(directional("InstaPay", "انستاباي"), *seller.payoutInstaEmail);
  column->addWidget(chips);

  const auto line = [&](const char* name, const QString& shown) {
    auto* label = new QLabel(shown, card);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setAlignment(readingStart(this));
    setRole(label, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 600, .pixelSize = 14});
    column->addWidget(label);
  };
  if (set(seller.description)) {
    line("adminSellerDescription", directional("Store Description", "وصف المتجر") + QStringLiteral(": ") + *seller.description);
  }
  line("adminSellerAddress", text("Address", "العنوان") + QStringLiteral(": ") + dataRun(seller.address));

  // Deleting is offered in reading mode only, so it cannot be started from an open form.
  if (!m_editing) {
    auto* remove = new QPushButton(text("Delete", "حذف"), card);
    remove->setObjectName(QStringLiteral("adminSellerDelete"));
    remove->setAutoDefault(false);
    remove->setIcon(iconFor(QStringLiteral("delete"), 18, KivoColor::error()));
    setLook(remove, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(),
                             .side = KivoColor::error().at(0.5)});
    // The button takes its state when it is built, so deleteSeller() renders again after changing
    // m_deleting.
    remove->setEnabled(!m_deleting);
    QPointer<AdminSellerInfoScreen> self(this);
    connect(remove, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->deleteSeller());
    });
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(remove);
    column->addLayout(row);
  }
  return card;
}

// Sends the form and, on success, leaves edit mode and loads the seller again. It does nothing
// outside edit mode or while another save runs.
QCoro::Task<void> AdminSellerInfoScreen::save() {
  QPointer<AdminSellerInfoScreen> self(this);
  if (m_saving || !m_editing) co_return;
  const std::optional<admin::SellerEdit> edit = admin::sellerEdit(m_form.name, m_form.email, m_form.phone, m_form.storeName);
  // When sellerEdit() gives no result, nothing is sent and the page stays in edit mode with the
  // form as it was.
  if (!edit) co_return;
  m_saving = true;
  buildFrame();
  // These copies belong to the coroutine, so the request does not depend on members of a page that
  // may be destroyed while it runs.
  const AdminScreenDeps deps = m_deps;
  const QString id = m_id;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto saving = repository.updateSeller(id, edit->name, edit->email, edit->phone, edit->storeName);
    co_await std::move(saving);
    if (!self) co_return;
    // Both flags change before buildFrame(), which reads them, and before refresh(), whose final
    // render refills the form only outside edit mode.
    self->m_saving = false;
    self->m_editing = false;
    self->buildFrame();
    runDetached(self->refresh());
    admin::showAdminSnack(self, self->text("Seller updated.", "تم تحديث البائع."), deps);
  } catch (...) {
    if (self) {
      // m_editing stays true, so the form keeps the typed values and Save can be pressed again.
      self->m_saving = false;
      self->buildFrame();
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps);
    }
  }
}

// Asks for confirmation, deletes the seller and then leaves the page. On failure the page stays,
// with its button enabled again and the error shown.
QCoro::Task<void> AdminSellerInfoScreen::deleteSeller() {
  QPointer<AdminSellerInfoScreen> self(this);
  if (m_deleting) co_return;
  // The delete request takes a numeric id, unlike the update, which sends m_id as text. A result
  // of 0 or less stops here, before the question is asked.
  const std::int64_t id = admin_json::parseNumericId(m_id);
  if (id <= 0) {
    admin::showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), m_deps);
    co_return;
  }
  const QString name = m_details ? m_details->seller.name : QString();
  const QString message = pickText(this, QStringLiteral("Delete ") + name + QStringLiteral("? This cannot be undone."),
                                   QStringLiteral("حذف ") + name + QStringLiteral("؟ لا يمكن التراجع عن ذلك."));
  auto asking = admin::confirm(this, text("Delete seller", "حذف البائع"), message, text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  // m_deleting is still false while the question is open, so a second press passes the first
  // check. Checking again here lets one confirmed request through and ends the other. The page may
  // also have gone in the meantime.
  if (!confirmed || !self || self->m_deleting) co_return;
  self->m_deleting = true;
  self->render();
  const AdminScreenDeps deps = self->m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto deleting = repository.deleteSeller(id);
    co_await std::move(deleting);
    if (!self) co_return;
    self->m_deleting = false;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) runDashboardBack(*navigator, navigator->currentLocation());
  } catch (...) {
    if (self) {
      self->m_deleting = false;
      self->render();
      admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), deps);
    }
  }
}

}  // namespace kivo
