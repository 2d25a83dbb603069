/*
 * Lets a seller choose the sidebar entries and the notification sound of this device, and share
 * the store's QR code. Each of the three sections has a lasting holder whose body is rebuilt by
 * its render method from the current members, so loads and actions change the state first and then
 * draw. The device settings are read from the constructor, but the profile that the QR section
 * needs is read when the screen is first shown. Loads and actions are coroutines that may outlive
 * the screen: they keep a QPointer to it and test that before touching members again. Flags for
 * running work disable the controls and turn away a second start.
 */
#include "features/dashboard/presentation/screens/seller/store/seller_dashboard_settings_wrapper_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/notifications/dashboard_background_notifier.h"
#include "core/platform/file_dialogs.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_notification_sound.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/seller_nav_visibility.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace kivo {

using namespace seller;

namespace {

// Text is shown as plain text, so characters such as "<" in it are not read as markup. A size of 0
// leaves the pixel size to the role.
QLabel* settingsLabel(const QString& text, QWidget* parent, const QString& objectName, KivoRole role = KivoRole::bodyText,
                      int weight = 400, int size = 0) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(objectName);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  KivoShape shape{.weight = weight};
  if (size > 0) shape.pixelSize = size;
  setRole(label, role, std::nullopt, shape);
  return label;
}

// A section panel whose content is drawn again as a whole: the holder keeps its place in the
// settings list, the body inside it is replaced.
QWidget* settingsSection(const QString& objectName) {
  // Made without a parent: the holder gets one when the settings list or the column takes it in.
  auto* holder = new QWidget;
  holder->setObjectName(objectName);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  return holder;
}

// A new panel body for `holder`, with its column; the old one goes.
QVBoxLayout* replaceSectionBody(QWidget* holder) {
  // The cast is unchecked, so the holder must come from settingsSection, which gives it this kind
  // of layout.
  auto* layout = static_cast<QVBoxLayout*>(holder->layout());
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      // Hidden at once but deleted later, because a redraw can start inside the click handler of a
      // button or switch in this very body; deleting it here would destroy the sender during its
      // own signal.
      old->hide();
      old->deleteLater();
    }
    // takeAt hands the layout item to the caller. Deleting the item does not delete the widget it
    // stood for.
    delete item;
  }
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(holder, holder->objectName() + QStringLiteral("Card"), column);
  layout->addWidget(card);
  return column;
}

// Shows the section's new panel once its content is in it: a widget added to a shown parent
// stays hidden until it is shown itself.
void showSectionBody(QWidget* holder) {
  // The old panel has the same name and remains a child until its deferred deletion, so several
  // can be found here. Children are listed in the order they were added, which makes the last one
  // the new panel.
  const QList<GlassCard*> cards =
      holder->findChildren<GlassCard*>(holder->objectName() + QStringLiteral("Card"), Qt::FindDirectChildrenOnly);
  if (!cards.isEmpty()) cards.last()->show();
}

QProgressBar* settingsProgress(QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(QStringLiteral("sellerSettingsProgress"));
  // An empty range turns the bar into a moving busy indicator, as the length of a read is not
  // known.
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setFixedHeight(4);
  return bar;
}

}  // namespace

SellerDashboardSettingsScreen::SellerDashboardSettingsScreen(SellerDashboardSettingsDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerDashboardSettingsScreen"));
  QVBoxLayout* column = startSellerScreenBody(this);
  // Kept because buildFrame puts this same container into each new page frame; the sections inside
  // survive a change of frame.
  m_container = column->parentWidget();
  SellerStoreQrDeps qrDeps;
  qrDeps.http = m_deps.http;
  qrDeps.apiBase = m_deps.apiBase;
  qrDeps.photos = m_deps.qrPhotos;
  qrDeps.time = m_deps.time;
  qrDeps.loadImage = m_deps.loadImage;
  m_qr = new SellerStoreQr(this, std::move(qrDeps));
  // The QR helper owns the download state, so the section is drawn again whenever that state
  // changes.
  connect(m_qr, &SellerStoreQr::busyChanged, this, [this] { renderQr(); });

  // The holders must exist before the first render calls below, since those look up the layout of
  // each holder.
  m_navCard = settingsSection(QStringLiteral("sellerSettingsSidebar"));
  m_soundCard = settingsSection(QStringLiteral("sellerSettingsSound"));
  m_qrCard = settingsSection(QStringLiteral("sellerSettingsQr"));
  UnifiedSettingsOptions options;
  options.scrollable = false;
  options.outerSpacing = QMargins(0, 0, 0, 0);
  options.onAbout = [this] {
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/about-us"));
  };
  options.extraCards = {m_navCard, m_soundCard, m_qrCard};
  // The factory receives the three holders as extra cards of its list. Without a factory they go
  // straight into the column, so the sections are there in both cases.
  if (m_deps.makeList) {
    m_list = m_deps.makeList(std::move(options));
    column->addWidget(m_list);
  } else {
    for (QWidget* card : {m_navCard, m_soundCard, m_qrCard}) column->addWidget(card);
  }
  column->addStretch(1);
  addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  buildFrame();
  // Draws the sections once before any read has finished; the QR section stays hidden because
  // there is no profile yet.
  renderNav();
  renderSound();
  renderQr();
  // The two device settings are read at once, each on its own.
  runDetached(loadSound());
  runDetached(loadNav());
}

SellerDashboardSettingsScreen::~SellerDashboardSettingsScreen() = default;

QString SellerDashboardSettingsScreen::text(const char* english, const char* arabicText) const {
  // The language is looked up at every call, so drawing a section again is enough to translate it.
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

void SellerDashboardSettingsScreen::buildFrame() {
  DashboardPage::Options options;
  options.title = text("Office Settings", "إعدادات المكتب");
  options.subtitle = text("Manage office language, appearance, and desktop preferences from one place.",
                          "أدر لغة المكتب والمظهر وتفضيلات سطح المكتب من مكان واحد.");
  auto* back = new DashboardBackButton;
  back->setObjectName(QStringLiteral("sellerSettingsBack"));
  // Supplies a back button with its own object name and turns off the one of the page.
  options.leading = back;
  options.showBackButton = false;
  QPointer<SellerDashboardSettingsScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  // The new frame takes over the existing container, so only the title, subtitle and controls
  // around the sections are built again.
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  // Remembers the language the frame was built in, for the comparison in changeEvent.
  m_frameArabic = prefersArabic(this);
  // While the screen is on display, a frame added later would stay hidden without this call.
  if (isVisible()) m_frame->show();
}

void SellerDashboardSettingsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A screen can be hidden and shown many times, and only the first time starts the profile read.
  // Later reads come from refresh().
  if (m_started) return;
  m_started = true;
  runDetached(loadProfile());
}

void SellerDashboardSettingsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A locale change that does not switch between Arabic and the other language, such as en_US to
  // en_GB, needs no redraw.
  if (event->type() == QEvent::LocaleChange && prefersArabic(this) != m_frameArabic) {
    buildFrame();
    renderNav();
    renderSound();
    renderQr();
  }
}

void SellerDashboardSettingsScreen::snack(const QString& message) {
  // Uses the clock from the dependencies when there is one, otherwise the system clock.
  showPlainSnackBar(this, message, std::chrono::seconds(3), m_deps.time ? *m_deps.time : TimeSource::system());
}

// ---- Loads ------------------------------------------------------------------------------------

QCoro::Task<void> SellerDashboardSettingsScreen::loadProfile() {
  // Numbers the loads so that the latest one wins. If a refresh starts load 2 while load 1 is
  // waiting, load 1 comes back, finds 1 != 2 and drops its answer.
  const int number = ++m_profileLoad;
  // Dropping the old profile hides the QR section for the length of the read, so a code cannot be
  // shared from outdated data.
  m_profile.reset();
  m_profileLoading = true;
  renderQr();
  if (!m_deps.http) co_return;
  QPointer<SellerDashboardSettingsScreen> guard(this);
  std::optional<SellerMeProfilePayload> loaded;
  try {
    // The repository is a local of the coroutine and therefore lives across the wait below.
    SellerProfileRepository repository(*m_deps.http);
    QCoro::Task<SellerMeProfilePayload> reading = repository.fetchMeProfile();
    SellerMeProfilePayload read = co_await std::move(reading);
    loaded = std::move(read);
  } catch (...) {
    // The QR section stays away until a refresh succeeds.
  }
  // Tests the pointer first: once the screen is gone, m_profileLoad may not be read.
  if (!guard || number != m_profileLoad) co_return;
  m_profileLoading = false;
  // Empty after a failed read, which keeps the section hidden.
  m_profile = std::move(loaded);
  renderQr();
  emit changed();
}

QCoro::Task<void> SellerDashboardSettingsScreen::loadNav() {
  QPointer<SellerDashboardSettingsScreen> guard(this);
  std::optional<QSet<QString>> read;
  try {
    QCoro::Task<QSet<QString>> reading = loadSellerHiddenNavPaths(m_deps.preferences);
    QSet<QString> hidden = co_await std::move(reading);
    read = std::move(hidden);
  } catch (...) {
  }
  if (!guard) co_return;
  // A failed read leaves the set as it was. The loading flag is cleared in either case, so the
  // switches appear and can be used.
  if (read) m_hidden = std::move(*read);
  m_navLoading = false;
  renderNav();
  emit changed();
}

QCoro::Task<void> SellerDashboardSettingsScreen::loadSound() {
  QPointer<SellerDashboardSettingsScreen> guard(this);
  std::optional<SellerNotificationSound> sound;
  try {
    QCoro::Task<std::optional<SellerNotificationSound>> reading = readSellerNotificationSound(m_deps.preferences);
    sound = co_await std::move(reading);
  } catch (...) {
  }
  if (!guard) co_return;
  // A failed read counts like no stored sound: the name is cleared and the section says that no
  // file is selected.
  m_soundName = sound ? std::optional<QString>(sound->displayName) : std::nullopt;
  m_soundLoading = false;
  renderSound();
  emit changed();
}

QCoro::Task<void> SellerDashboardSettingsScreen::refresh() {
  QPointer<SellerDashboardSettingsScreen> guard(this);
  // The three reads run one after another, so whoever awaits refresh() resumes when the last one
  // is done. A failure in one is caught inside it and does not stop the next. The screen is tested
  // after each wait, as the next load is a member call.
  QCoro::Task<void> profile = loadProfile();
  co_await std::move(profile);
  if (!guard) co_return;
  QCoro::Task<void> sound = loadSound();
  co_await std::move(sound);
  if (!guard) co_return;
  QCoro::Task<void> nav = loadNav();
  co_await std::move(nav);
}

// ---- Sidebar screens --------------------------------------------------------------------------

void SellerDashboardSettingsScreen::renderNav() {
  // The new panel stays hidden until showSectionBody, so both ways out of this method have to call
  // it.
  QVBoxLayout* column = replaceSectionBody(m_navCard);
  QWidget* content = column->parentWidget();
  column->addWidget(settingsLabel(text("Sidebar screens", "الشاشات الظاهرة في الجنب"), content,
                                  QStringLiteral("sellerSettingsSidebarTitle"), KivoRole::strongText, 800, 16));
  column->addWidget(settingsLabel(text("Choose which seller screens should appear in the sidebar on this device.",
                                       "حدد الشاشات التي تريد ظهورها في القائمة الجانبية للمحل على هذا الجهاز."),
                                  content, QStringLiteral("sellerSettingsSidebarHint"), KivoRole::mutedText));
  if (m_navLoading) {
    column->addWidget(settingsProgress(content));
    showSectionBody(m_navCard);
    return;
  }
  // Rows are between 220 and 320 wide and wrap, so the number of columns follows the width of the
  // section.
  auto* rows = new KivoFlowLayout(nullptr, 10);
  QPointer<SellerDashboardSettingsScreen> self(this);
  for (const QString& path : sellerNavVisibilityConfigurablePaths(this)) {
    auto* row = new QWidget(content);
    row->setObjectName(QStringLiteral("sellerSettingsNavRow"));
    row->setMinimumWidth(220);
    row->setMaximumWidth(320);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto* label = new ClampedTextLabel(sellerNavVisibilityLabel(this, path), 2, row);
    label->setObjectName(QStringLiteral("sellerSettingsNavLabel"));
    setRole(label, KivoRole::bodyText);
    line->addWidget(label, 1);
    auto* toggle = new QCheckBox(row);
    toggle->setObjectName(QStringLiteral("sellerSettingsNavSwitch"));
    toggle->setProperty("path", path);
    toggle->setAccessibleName(label->text());
    setRole(toggle, KivoRole::switchToggle);
    // The stored set names the hidden paths, so the switch is its opposite. A path that was never
    // stored is on, and a newly added screen therefore shows by default.
    toggle->setChecked(!m_hidden.contains(path));
    // All switches are locked while one change is being saved, since every save writes the
    // complete set.
    toggle->setEnabled(!m_navSaving);
    // Listens to clicked, which setChecked does not emit, so drawing the stored state never starts
    // a save. The path is copied into the handler because the row is replaced during the save.
    connect(toggle, &QCheckBox::clicked, this, [self, path](bool on) {
      if (self) runDetached(self->toggleNavPath(path, on));
    });
    line->addWidget(toggle);
    rows->addWidget(row);
  }
  column->addLayout(rows);
  showSectionBody(m_navCard);
}

// Shows the new state at once and takes it back if the save fails. With {A} hidden, switching B
// off shows {A, B}; after an error the set is {A} again. The path is taken by value because the
// coroutine outlives the switch that started it.
QCoro::Task<void> SellerDashboardSettingsScreen::toggleNavPath(QString path, bool visible) {
  if (m_navSaving) co_return;
  const QSet<QString> stored = m_hidden;
  QSet<QString> next = m_hidden;
  if (visible) {
    next.remove(path);
  } else {
    next.insert(path);
  }
  m_hidden = next;
  m_navSaving = true;
  // Runs before the first wait and replaces the switch that was just clicked, which is why
  // replaceSectionBody defers its deletion.
  renderNav();
  QPointer<SellerDashboardSettingsScreen> guard(this);
  std::exception_ptr failure;
  try {
    QCoro::Task<void> saving = saveSellerHiddenNavPaths(next, m_deps.preferences);
    co_await std::move(saving);
  } catch (...) {
    // Kept for later, so that the test of the screen and the release of the lock are the same for
    // success and failure.
    failure = std::current_exception();
  }
  if (!guard) co_return;
  m_navSaving = false;
  if (failure) {
    // The device keeps the set it had: the switches show it again.
    m_hidden = stored;
    snack(formatSellerError(failure, prefersArabic(this)));
  }
  renderNav();
  emit changed();
}

// ---- Notification sound -----------------------------------------------------------------------

void SellerDashboardSettingsScreen::renderSound() {
  QVBoxLayout* column = replaceSectionBody(m_soundCard);
  QWidget* content = column->parentWidget();
  column->addWidget(settingsLabel(text("App notification sound", "صوت إشعار التطبيق"), content,
                                  QStringLiteral("sellerSettingsSoundTitle"), KivoRole::strongText, 800, 16));
  column->addWidget(settingsLabel(text("Upload an audio file to use for new-order alerts on Windows, even after the app is closed.",
                                       "ارفع ملف صوت ليعمل كنغمة إشعار عند طباعة الطلبات تلقائيًا على ويندوز."),
                                  content, QStringLiteral("sellerSettingsSoundHint"), KivoRole::mutedText));
  if (m_soundLoading) {
    column->addWidget(settingsProgress(content));
  } else {
    auto* box = new QLabel(m_soundName ? text("Current file: ", "الملف الحالي: ") + *m_soundName
                                       : text("No file selected.", "لا يوجد ملف محدد."),
                           content);
    box->setObjectName(QStringLiteral("sellerSettingsSoundName"));
    // The box shows a file name, which could contain characters that look like markup.
    box->setTextFormat(Qt::PlainText);
    box->setWordWrap(true);
    setRole(box, KivoRole::softBox, std::nullopt, KivoShape{.radius = 14, .padding = QMargins(12, 10, 12, 10)});
    column->addWidget(box);
  }
  // Upload needs only this; testing and removing also need a stored sound, so they stay disabled
  // while no name is known.
  const bool ready = !m_soundLoading && !m_soundBusy;
  auto* buttons = new KivoFlowLayout(nullptr, 8);
  auto* upload = new QPushButton(text("Upload sound", "رفع ملف صوت"), content);
  upload->setObjectName(QStringLiteral("sellerSettingsSoundUpload"));
  upload->setEnabled(ready);
  if (m_soundBusy) {
    auto* spinner = new KivoSpinner(16, 2, KivoColor::onPrimaryFill(), upload);
    spinner->setObjectName(QStringLiteral("sellerSettingsSoundBusy"));
    // The spinner is placed by hand over the left edge, and the padding below moves the button
    // text clear of it: 10 + 16 = 26, inside the 32 reserved.
    spinner->move(10, 12);
    upload->setStyleSheet(QStringLiteral("padding-left: 32px;"));
  } else {
    upload->setIcon(iconFor(QStringLiteral("audio_file"), 18, KivoColor::onPrimaryFill()));
  }
  auto* play = new QPushButton(iconFor(QStringLiteral("play_arrow"), 18, KivoColor::primary()), text("Test sound", "تجربة الصوت"), content);
  play->setObjectName(QStringLiteral("sellerSettingsSoundTest"));
  setRole(play, KivoRole::outlinedButton);
  play->setEnabled(ready && m_soundName.has_value());
  auto* remove = new QPushButton(iconFor(QStringLiteral("delete"), 18, KivoColor::primary()), text("Remove", "إزالة"), content);
  remove->setObjectName(QStringLiteral("sellerSettingsSoundRemove"));
  setRole(remove, KivoRole::textButton);
  remove->setEnabled(ready && m_soundName.has_value());
  QPointer<SellerDashboardSettingsScreen> self(this);
  // The button lives in a body that is soon replaced, so the coroutine is started on the screen
  // and not tied to the button.
  connect(upload, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->pickSound());
  });
  connect(play, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->testSound());
  });
  connect(remove, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->clearSound());
  });
  buttons->addWidget(upload);
  buttons->addWidget(play);
  buttons->addWidget(remove);
  column->addLayout(buttons);
  showSectionBody(m_soundCard);
}

QCoro::Task<void> SellerDashboardSettingsScreen::syncNotifier() {
  // Without a signed-in user both role flags passed to the notifier are false.
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  // The notifier from the dependencies takes precedence over the shared instance.
  DashboardBackgroundNotifier& notifier = m_deps.notifier ? *m_deps.notifier : DashboardBackgroundNotifier::instance();
  QCoro::Task<void> syncing =
      notifier.sync(user && user->isAdminPortalUser(), m_deps.apiBase.toString(), user && user->isSellerPortalUser());
  co_await std::move(syncing);
}

QCoro::Task<void> SellerDashboardSettingsScreen::pickSound() {
  // The flag is shared with clearSound, so choosing and removing a sound cannot overlap. It is set
  // before the file dialog opens and stays set until the end.
  if (m_soundBusy) co_return;
  m_soundBusy = true;
  renderSound();
  QPointer<SellerDashboardSettingsScreen> guard(this);
  try {
    FileOpenOptions options;
    options.extensions = {QStringLiteral("wav"), QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("aac"), QStringLiteral("wma")};
    options.filterLabel = text("Audio", "ملفات الصوت");
    QCoro::Task<std::optional<QStringList>> asking = FileDialogs::current().openFiles(this, options);
    const std::optional<QStringList> chosen = co_await std::move(asking);
    // A cancelled dialog and an empty selection both give an empty path, which skips the save and
    // goes on to the unlock below without a message. Of several files the first is used.
    const QString path = chosen && !chosen->isEmpty() ? chosen->first().trimmed() : QString();
    if (guard && !path.isEmpty()) {
      QCoro::Task<SellerNotificationSound> saving = saveSellerNotificationSoundFile(path, m_deps.preferences);
      const SellerNotificationSound saved = co_await std::move(saving);
      QCoro::Task<void> syncing = syncNotifier();
      co_await std::move(syncing);
      if (guard) {
        m_soundName = saved.displayName;
        snack(text("Notification sound saved.", "تم حفظ صوت إشعار التطبيق."));
      }
    }
  } catch (...) {
    // The name is left alone here, so the section goes on showing the sound it showed before.
    if (guard) snack(formatSellerError(std::current_exception(), prefersArabic(this)));
  }
  if (!guard) co_return;
  // Success, cancel and error all pass here, so the buttons cannot stay locked while the screen
  // exists.
  m_soundBusy = false;
  renderSound();
  emit changed();
}

QCoro::Task<void> SellerDashboardSettingsScreen::testSound() {
  QPointer<SellerDashboardSettingsScreen> guard(this);
  bool played = false;
  try {
    // A player from the dependencies replaces the default one.
    QCoro::Task<bool> playing = m_deps.playSound ? m_deps.playSound() : playSellerCustomNotificationSound();
    played = co_await std::move(playing);
  } catch (...) {
  }
  // An exception leaves played at false, so a player that throws and one that reports failure lead
  // to the same message.
  if (guard && !played) snack(text("No valid custom sound file is configured.", "لا يوجد ملف صوت مخصص صالح للتشغيل."));
}

QCoro::Task<void> SellerDashboardSettingsScreen::clearSound() {
  // Follows the pattern of pickSound: lock, draw, wait, then unlock and draw again whatever the
  // outcome.
  if (m_soundBusy) co_return;
  m_soundBusy = true;
  renderSound();
  QPointer<SellerDashboardSettingsScreen> guard(this);
  try {
    QCoro::Task<void> clearing = clearSellerNotificationSound(m_deps.preferences);
    co_await std::move(clearing);
    QCoro::Task<void> syncing = syncNotifier();
    co_await std::move(syncing);
    if (guard) {
      // The name is forgotten only after the wait, so an error leaves it on display.
      m_soundName.reset();
      snack(text("Custom sound removed.", "تمت إزالة الصوت المخصص."));
    }
  } catch (...) {
    if (guard) snack(formatSellerError(std::current_exception(), prefersArabic(this)));
  }
  if (!guard) co_return;
  m_soundBusy = false;
  renderSound();
  emit changed();
}

// ---- Store QR ---------------------------------------------------------------------------------

void SellerDashboardSettingsScreen::renderQr() {
  // Visibility is settled before the early return. With no profile the former body may remain in
  // the holder, but it is out of sight and is replaced at the next draw with a profile.
  m_qrCard->setVisible(m_profile.has_value());
  if (!m_profile) return;
  QVBoxLayout* column = replaceSectionBody(m_qrCard);
  QWidget* content = column->parentWidget();
  column->addWidget(settingsLabel(text("Store QR sharing", "شير QR"), content, QStringLiteral("sellerSettingsQrTitle"),
                                  KivoRole::strongText, 800, 16));
  column->addWidget(settingsLabel(text("Open the QR square, then share it or download it as PDF.", "افتح مربع QR ثم شاركه أو نزله PDF."),
                                  content, QStringLiteral("sellerSettingsQrHint"), KivoRole::mutedText));
  auto* buttons = new KivoFlowLayout(nullptr, 8);
  auto* open = new QPushButton(iconFor(QStringLiteral("qr_code_2"), 18, KivoColor::onPrimaryFill()), text("Share QR", "شير QR"), content);
  open->setObjectName(QStringLiteral("sellerSettingsQrOpen"));
  auto* pdfButton = new QPushButton(text("Download PDF", "تنزيل PDF"), content);
  pdfButton->setObjectName(QStringLiteral("sellerSettingsQrDownload"));
  setRole(pdfButton, KivoRole::outlinedButton);
  // Asks the QR helper directly instead of keeping a copy of its state here; the redraw on
  // busyChanged enables the button again.
  pdfButton->setEnabled(!m_qr->downloading());
  if (m_qr->downloading()) {
    auto* spinner = new KivoSpinner(16, 2, KivoColor::primary(), pdfButton);
    spinner->setObjectName(QStringLiteral("sellerSettingsQrBusy"));
    spinner->move(10, 12);
    pdfButton->setStyleSheet(QStringLiteral("padding-left: 32px;"));
  } else {
    pdfButton->setIcon(iconFor(QStringLiteral("picture_as_pdf"), 18, KivoColor::primary()));
  }
  QPointer<SellerDashboardSettingsScreen> self(this);
  // The handlers get their own copy, because a refresh empties m_profile while a dialog or
  // download started from these buttons may still be running.
  const SellerMeProfilePayload profile = *m_profile;
  connect(open, &QPushButton::clicked, this, [self, profile] {
    if (self) runDetached(self->m_qr->openDialog(profile));
  });
  connect(pdfButton, &QPushButton::clicked, this, [self, profile] {
    if (self) runDetached(self->m_qr->download(profile));
  });
  buttons->addWidget(open);
  buttons->addWidget(pdfButton);
  column->addLayout(buttons);
  showSectionBody(m_qrCard);
}

}  // namespace kivo
