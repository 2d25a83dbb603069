/*
 * Builds the two dialogs a seller uses to set up a point-of-sale device: one picks the workspace
 * mode, the other edits the local hub's mode, label, port, hosts and key. Each dialog is opened by
 * a coroutine that waits for it to close. The mode dialog only collects a choice, which its opener
 * stores through the hub client before changing the route and showing a message, whereas the hub
 * dialog stores its own fields while still open, so that it can report a failure. Screens, dialogs
 * and the client can disappear during a wait, so they are held in guarded pointers and tested
 * again after it.
 */
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_hub_dialogs.h"

#include "core/theme/kivo_role.h"

#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "features/dashboard/domain/seller/pos/local_hub_admission.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_shared.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

namespace kivo {

namespace {

// The selected mode is marked in gold in every theme.
const QColor kHubDialogGold(0xD4, 0xA1, 0x3A);

// Bold text starts from the label's own font, so family and size still follow the application.
QLabel* hubDialogFieldTitle(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

// Starts without text because the hosts note is filled later, when the hub mode is known. The
// floor of 6 also covers a font sized in pixels, for which pointSize() is -1: max(6, -2) gives 6,
// while setPointSize needs a positive value.
QLabel* hubDialogSmallNote(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPointSize(std::max(6, font.pointSize() - 1));
  label->setFont(font);
  setRole(label, KivoRole::mutedText);
  return label;
}

// Why applying the hub settings failed, as the seller reads it.
QString hubSaveFailureText(std::exception_ptr failure, bool arabic) {
  // Rethrowing is how the type behind an exception_ptr is found. A listen error returns its own
  // text with the port; any other type is swallowed here and falls through to the client's general
  // wording.
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const LocalHubListenError& listen) {
    return arabic ? QStringLiteral("تعذر تشغيل الشبكة المحلية على المنفذ %1.").arg(listen.port())
                  : QStringLiteral("The local hub could not start on port %1.").arg(listen.port());
  } catch (...) {
  }
  return LocalHubClient::formatLocalHubError(failure, arabic);
}

// One choice of the hub mode box. The value is what gets stored and compared with "host" and
// "client" elsewhere in this dialog, so it must stay untranslated and plain ASCII; the two labels
// are for display only.
struct HubModeEntry {
  const char* value;
  const char* english;
  const char* arabic;
};
constexpr HubModeEntry kHubModeEntries[] = {
    {"disabled", "Disabled", "مغلق"}, {"host", "Host", "سيرفر محلي"}, {"client", "Client", "عميل"}};

}  // namespace

// toInt reports failure for blank text, letters and numbers too large for an int, and the range
// test handles the rest: " 9000 " gives 9000, while "0", "70000" and "90a" all give the default
// port. The caller is not told that the typed text was replaced.
int parseLocalHubPortText(const QString& text) {
  bool ok = false;
  const int port = text.trimmed().toInt(&ok);
  return ok && port > 0 && port <= 65535 ? port : LocalPosHubConfig::kDefaultPort;
}

// Returns at the first match, so the system's interface order decides between several usable
// addresses. The result goes into the hint shown to a host and is not stored.
QString resolvePrimaryLocalIpv4() {
  for (const QNetworkInterface& networkInterface : QNetworkInterface::allInterfaces()) {
    for (const QNetworkAddressEntry& entry : networkInterface.addressEntries()) {
      const QHostAddress address = entry.ip();
      if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback() || address.isLinkLocal()) continue;
      const QString text = address.toString().trimmed();
      if (!text.isEmpty()) return text;
    }
  }
  return {};
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a mode is added. The empty return is reached only by a value outside the cases listed.
QString sellerPosWorkspaceModeDescription(SellerPosWorkspaceMode mode, bool arabic) {
  switch (mode) {
    case SellerPosWorkspaceMode::pos:
      return bilingualText(arabic, "Open the main cashier screen", "يفتح شاشة الكاشير الأساسية");
    case SellerPosWorkspaceMode::deliveryDesk:
      return bilingualText(arabic, "Open the delivery assignment screen", "يفتح شاشة توزيع أوردرات التوصيل");
    case SellerPosWorkspaceMode::cashDesk:
      return bilingualText(arabic, "Open the cash confirmation screen", "يفتح شاشة تحصيل وتأكيد الفلوس");
    case SellerPosWorkspaceMode::activeOrders:
      return bilingualText(arabic, "Open the active orders follow-up screen", "يفتح شاشة متابعة كل الأوردرات الحالية");
    case SellerPosWorkspaceMode::deviceSettings:
      return bilingualText(arabic, "Open the device and local network settings screen",
                           "يفتح شاشة إعدادات الجهاز والشبكة المحلية");
  }
  return {};
}

// ---- Workspace mode dialog ------------------------------------------------------------------------

PosWorkspaceModeRow::PosWorkspaceModeRow(SellerPosWorkspaceMode mode, std::function<void()> onSelect, QWidget* parent)
    : QFrame(parent), m_mode(mode), m_onSelect(std::move(onSelect)) {
  setObjectName(QStringLiteral("posWorkspaceModeRow_") + sellerPosWorkspaceModeName(mode));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // The language is asked of the parent, because this row is still being built; the mode dialog
  // sets its own locale before it creates its rows.
  const bool arabic = posIsArabic(parent);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(10, 8, 10, 8);
  line->setSpacing(10);
  m_mark = new KivoIconLabel(QStringLiteral("radio_button_unchecked"), 22, QColor(), this);
  m_mark->setObjectName(QStringLiteral("posWorkspaceModeMark"));
  line->addWidget(m_mark, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* label = hubDialogFieldTitle(sellerPosWorkspaceModeLabel(mode, arabic), this);
  label->setObjectName(QStringLiteral("posWorkspaceModeLabel"));
  texts->addWidget(label);
  auto* description = hubDialogSmallNote(this);
  description->setObjectName(QStringLiteral("posWorkspaceModeDescription"));
  description->setText(sellerPosWorkspaceModeDescription(mode, arabic));
  texts->addWidget(description);
  line->addLayout(texts, 1);
  // Gives the row its unselected look at once; it needs m_mark, so it must come after the icon is
  // created. The dialog marks the current mode when all rows exist.
  showSelected(false);
}

// Changes the look and the stored flag only. It neither calls the select callback nor touches
// other rows, so keeping a single row selected is the job of the dialog's selectMode.
void PosWorkspaceModeRow::showSelected(bool selected) {
  m_selected = selected;
  m_mark->setIconName(selected ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"));
  if (selected) {
    m_mark->setIconColor(kHubDialogGold);
  } else {
    m_mark->setIconColor(KivoColor::mutedText());
  }
  // The selected mode is framed and tinted in gold in every theme.
  const KivoColor gold = KivoColor::fixed(kHubDialogGold);
  setLook(this, selected ? KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::byBrightness(gold.at(0.10), gold.at(0.18)),
                                    .side = gold, .shape = {.radius = 12}}
                         : KivoLook{.role = KivoRole::outlinedBox, .tint = KivoColor::divider(), .shape = {.radius = 12}});
}

// Selection happens on release and only inside the row, so a press can be cancelled by dragging
// away before letting go. The callback runs before the base handler, so it must not delete the
// row.
void PosWorkspaceModeRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onSelect) m_onSelect();
  QFrame::mouseReleaseEvent(event);
}

// Space selects the focused row. Other keys go to the base class, which leaves them unaccepted, so
// they travel up to the dialog: that is how the arrows reach its keyPressEvent and Enter its
// default button.
void PosWorkspaceModeRow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && m_onSelect) {
    m_onSelect();
    event->accept();
    return;
  }
  QFrame::keyPressEvent(event);
}

PosWorkspaceModeDialog::PosWorkspaceModeDialog(SellerPosWorkspaceMode current, bool arabic, QWidget* parent)
    : KivoDialog(parent), m_selected(current) {
  setObjectName(QStringLiteral("posWorkspaceModeDialog"));
  setModal(true);
  const QString title = bilingualText(arabic, "This device mode", "نوع هذا الجهاز");
  setWindowTitle(title);
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  setLocale(QLocale(arabic ? QLocale::Arabic : QLocale::English));
  setCardWidth(420, 420);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(8);
  addKivoDialogHeading(column, title, this, QStringLiteral("posWorkspaceModeTitle"));
  // Rows follow the order of sellerPosWorkspaceModes(), the same list the arrow keys step through,
  // so the selection moves the way the rows are laid out.
  for (const SellerPosWorkspaceMode mode : sellerPosWorkspaceModes()) {
    auto* row = new PosWorkspaceModeRow(mode, [this, mode] { selectMode(mode); }, this);
    column->addWidget(row);
    m_rows << row;
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(bilingualText(arabic, "Cancel", "إلغاء"), this);
  cancel->setObjectName(QStringLiteral("posWorkspaceModeCancel"));
  // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
  // take Enter away from Save.
  cancel->setAutoDefault(false);
  auto* save = new QPushButton(bilingualText(arabic, "Save", "حفظ"), this);
  save->setObjectName(QStringLiteral("posWorkspaceModeSave"));
  save->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  column->addSpacing(6);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  // Runs once the rows exist, since it marks them. The dialog is not visible yet, so no focus is
  // set here; showEvent does that.
  selectMode(current);
}

// The one place where the selection changes, shared by clicks, Space, the arrow keys and the
// constructor. It updates m_selected and repaints every row, which clears the old mark as well as
// setting the new one. Nothing is stored until Save.
void PosWorkspaceModeDialog::selectMode(SellerPosWorkspaceMode mode) {
  m_selected = mode;
  for (PosWorkspaceModeRow* row : m_rows) {
    row->showSelected(row->mode() == mode);
    if (row->mode() == mode && isVisible()) row->setFocus();
  }
}

void PosWorkspaceModeDialog::showEvent(QShowEvent* event) {
  KivoDialog::showEvent(event);
  // The keyboard starts on the selected row, not on the first one.
  for (PosWorkspaceModeRow* row : m_rows) {
    if (row->mode() == m_selected) row->setFocus();
  }
}

// Moves the selection with wrap-around. Adding count - 1 instead of subtracting 1 keeps the sum
// from going negative: with five modes, stepping back from index 0 gives (0 + 4) % 5 = 4, and
// stepping forward from 4 gives (4 + 1) % 5 = 0. A selected mode that is not in the list counts as
// index 0.
void PosWorkspaceModeDialog::keyPressEvent(QKeyEvent* event) {
  const bool backward = event->key() == Qt::Key_Up || event->key() == Qt::Key_Left;
  const bool forward = event->key() == Qt::Key_Down || event->key() == Qt::Key_Right;
  if (!backward && !forward) {
    KivoDialog::keyPressEvent(event);
    return;
  }
  const std::vector<SellerPosWorkspaceMode>& modes = sellerPosWorkspaceModes();
  const auto at = std::find(modes.begin(), modes.end(), m_selected);
  const int count = static_cast<int>(modes.size());
  int index = at == modes.end() ? 0 : static_cast<int>(at - modes.begin());
  index = (index + (forward ? 1 : count - 1)) % count;
  selectMode(modes[static_cast<size_t>(index)]);
  // Accepting the event stops the arrow key from also being handled by a parent widget.
  event->accept();
}

QCoro::Task<void> showDeviceWorkspaceModeDialog(QWidget* parent, PosDeviceDialogDeps deps) {
  if (!parent || !deps.hub) co_return;
  // These guarded pointers are taken before the first wait, because the screen, its window and the
  // hub client may each be destroyed while the dialog is open or the mode is being saved.
  QPointer<QWidget> screen(parent);
  QPointer<QWidget> window(parent->window());
  QPointer<LocalHubClient> hub(deps.hub);
  const bool arabic = posIsArabic(parent);
  auto* dialog = new PosWorkspaceModeDialog(hub->workspaceMode(), arabic, parent);
  // The choice lives outside the dialog, so it can be read after the wait without touching a
  // dialog that may already be deleted. It stays empty when the dialog closes without Save.
  auto chosen = std::make_shared<std::optional<SellerPosWorkspaceMode>>();
  QObject::connect(dialog, &QDialog::accepted, dialog, [chosen, dialog] { *chosen = dialog->selectedMode(); });
  co_await openKivoDialog(dialog);
  // An empty choice means the dialog was cancelled: nothing is stored, no route changes and no
  // message appears.
  if (!chosen->has_value() || !hub) co_return;
  const SellerPosWorkspaceMode mode = **chosen;
  // The mode is stored before the route changes, so the wait comes first and the screen is tested
  // again after it. If the screen has gone meanwhile, the mode stays saved but neither navigation
  // nor message follows.
  co_await hub->savePreferredWorkspaceMode(mode);
  if (!screen) co_return;
  const QString message = bilingualText(arabic, "Device mode saved: ", "تم حفظ وضع الجهاز: ") +
                          sellerPosWorkspaceModeLabel(mode, arabic);
  const QString route = sellerPosWorkspaceModeRoute(mode);
  // Choosing the mode whose screen is already open skips the navigation, and the message still
  // appears.
  if (seller::sellerCurrentRoutePath(screen, deps.currentPath) != route && deps.goToRoute) deps.goToRoute(route);
  // The new route may have hidden or replaced the screen: the message shows in its window.
  showPosSnack(window ? window.data() : screen.data(), message);
}

// ---- Hub settings dialog ------------------------------------------------------------------------

PosHubConfigDialog::PosHubConfigDialog(LocalHubClient& hub, bool arabic, QWidget* parent)
    : KivoDialog(parent), m_hub(&hub), m_arabic(arabic) {
  setObjectName(QStringLiteral("posHubConfigDialog"));
  setModal(true);
  const QString title = bilingualText(arabic, "Local cashier network", "شبكة الكاشير المحلية");
  setWindowTitle(title);
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  setLocale(QLocale(arabic ? QLocale::Arabic : QLocale::English));
  setCardWidth(520, 520);
  // The fields are filled once from the configuration as it is now; later changes in the client do
  // not reach an open dialog.
  const LocalPosHubConfig& config = hub.config();
  auto* column = new QVBoxLayout(this);
  column->setSpacing(6);
  addKivoDialogHeading(column, title, this, QStringLiteral("posHubConfigTitle"));
  column->addSpacing(4);

  column->addWidget(hubDialogFieldTitle(bilingualText(arabic, "Mode", "الوضع"), this));
  m_mode = new QComboBox(this);
  m_mode->setObjectName(QStringLiteral("posHubMode"));
  for (const HubModeEntry& entry : kHubModeEntries) {
    m_mode->addItem(bilingualText(arabic, entry.english, entry.arabic), QString::fromLatin1(entry.value));
  }
  // findData gives -1 for a stored mode that matches none of the entries. The box then has no
  // selection, and chosenMode() reads that as "disabled".
  m_mode->setCurrentIndex(m_mode->findData(config.mode));
  column->addWidget(m_mode);

  column->addWidget(hubDialogFieldTitle(bilingualText(arabic, "Device label", "اسم الجهاز"), this));
  m_label = new QLineEdit(config.deviceLabel, this);
  m_label->setObjectName(QStringLiteral("posHubDeviceLabel"));
  column->addWidget(m_label);

  column->addWidget(hubDialogFieldTitle(bilingualText(arabic, "Port", "المنفذ"), this));
  m_port = new QLineEdit(QString::number(config.port), this);
  m_port->setObjectName(QStringLiteral("posHubPort"));
  m_port->setInputMethodHints(Qt::ImhDigitsOnly);
  column->addWidget(m_port);

  // Client and host edit this one host text, each under its own title.
  m_hostsTitle = hubDialogFieldTitle(QString(), this);
  m_hostsTitle->setObjectName(QStringLiteral("posHubHostsTitle"));
  column->addWidget(m_hostsTitle);
  m_hosts = new QPlainTextEdit(config.host, this);
  m_hosts->setObjectName(QStringLiteral("posHubHosts"));
  m_hosts->setTabChangesFocus(true);
  // Two lines inside the theme's padding (14 above and below), border and document margins.
  const QFontMetrics metrics(m_hosts->font());
  m_hosts->setFixedHeight(2 * metrics.lineSpacing() + 42);
  column->addWidget(m_hosts);
  m_hostsNote = hubDialogSmallNote(this);
  m_hostsNote->setObjectName(QStringLiteral("posHubHostsNote"));
  column->addWidget(m_hostsNote);

  m_keyTitle = hubDialogFieldTitle(bilingualText(arabic, "Hub key", "مفتاح الشبكة"), this);
  column->addWidget(m_keyTitle);
  auto* keyRow = new QHBoxLayout;
  // A missing key leaves the field blank instead of passing an empty string to the formatter.
  m_key = new QLineEdit(hub.hubKey().isEmpty() ? QString() : formatLocalHubKey(hub.hubKey()), this);
  m_key->setObjectName(QStringLiteral("posHubKey"));
  keyRow->addWidget(m_key, 1);
  m_newKey = new QPushButton(bilingualText(arabic, "New key", "مفتاح جديد"), this);
  m_newKey->setObjectName(QStringLiteral("posHubNewKey"));
  m_newKey->setAutoDefault(false);
  keyRow->addWidget(m_newKey);
  column->addLayout(keyRow);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(bilingualText(arabic, "Cancel", "إلغاء"), this);
  cancel->setObjectName(QStringLiteral("posHubCancel"));
  cancel->setAutoDefault(false);
  m_save = new QPushButton(bilingualText(arabic, "Save", "حفظ"), this);
  m_save->setObjectName(QStringLiteral("posHubSave"));
  m_save->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(m_save);
  column->addSpacing(8);
  column->addLayout(buttons);
  // A failed save's message must leave the buttons free for the next try.
  setSnackBarFloor(this, m_save);

  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_save, &QPushButton::clicked, this, [this] { runDetached(save()); });
  // A new key is only written into the field here. It takes effect on Save, so Cancel keeps the
  // stored key.
  connect(m_newKey, &QPushButton::clicked, this, [this] { m_key->setText(formatLocalHubKey(generateLocalHubKey())); });
  // Connected after the stored mode was selected, so that selection does not trigger it; the
  // direct call below does the first layout.
  connect(m_mode, &QComboBox::currentIndexChanged, this, [this] { showModeFields(); });
  showModeFields();
}

// The item data is read, not the visible label, so the result does not depend on the language. An
// empty value is what a box without a selection returns.
QString PosHubConfigDialog::chosenMode() const {
  const QString mode = m_mode->currentData().toString();
  return mode.isEmpty() ? QStringLiteral("disabled") : mode;
}

// Shows, hides and retitles the fields for the chosen mode. The text typed in hidden fields is
// kept, so switching from client to disabled and back loses nothing.
void PosHubConfigDialog::showModeFields() {
  const QString mode = chosenMode();
  const bool host = mode == QLatin1String("host");
  const bool client = mode == QLatin1String("client");
  // Makes an address lookup still waiting from an earlier pass out of date. For example, host sets
  // generation 1 and queues a lookup; a quick switch to client makes it 2, and the lookup, seeing
  // 1, leaves the client's note alone.
  ++m_hintGeneration;
  m_hostsTitle->setVisible(host || client);
  m_hosts->setVisible(host || client);
  m_hostsNote->setVisible(host || client);
  m_keyTitle->setVisible(host || client);
  m_key->setVisible(host || client);
  m_newKey->setVisible(host);
  if (client) {
    m_hostsTitle->setText(bilingualText(m_arabic, "Source host IPs", "عناوين أجهزة المصدر"));
    m_hosts->setPlaceholderText(
        bilingualText(m_arabic, "Example: 192.168.1.10, 192.168.1.11", "مثال: 192.168.1.10, 192.168.1.11"));
    m_hostsNote->setText(bilingualText(
        m_arabic,
        "Enter multiple source hosts separated by commas or new lines. If one source goes down, the next one is "
        "used automatically.",
        "اكتب أكثر من جهاز مصدر مفصولين بفاصلة أو سطر جديد. لو جهاز فصل، يتم استخدام التالي تلقائياً."));
  } else if (host) {
    m_hostsTitle->setText(bilingualText(m_arabic, "Backup source hosts", "أجهزة المصدر الاحتياطية"));
    m_hosts->setPlaceholderText(
        bilingualText(m_arabic, "Optional: 192.168.1.11, 192.168.1.12", "اختياري: 192.168.1.11, 192.168.1.12"));
    // The address is looked up after this build; until then the hint says none is known.
    showAddressHint(QString());
    QPointer<PosHubConfigDialog> self(this);
    const int generation = m_hintGeneration;
    // A zero delay runs the lookup once control is back in the event loop, so walking the network
    // interfaces does not hold up building the dialog or changing the mode.
    QTimer::singleShot(0, this, [self, generation] {
      if (self && self->m_hintGeneration == generation) self->showAddressHint(resolvePrimaryLocalIpv4());
    });
  }
  // Hidden fields give their room back at once.
  fitContent();
}

// An empty address stands both for a lookup still to run and for one that found nothing, and both
// show the same text.
void PosHubConfigDialog::showAddressHint(const QString& address) {
  m_hostsNote->setText(address.isEmpty()
                           ? bilingualText(m_arabic, "Unable to detect local IP automatically.",
                                           "تعذر تحديد IP الجهاز تلقائيًا.")
                           : bilingualText(m_arabic, "Use this host address on the other devices: ",
                                           "استخدم هذا العنوان على الأجهزة الأخرى: ") +
                                 address);
}

QCoro::Task<void> PosHubConfigDialog::save() {
  // Save is ignored while an earlier one is still running, which also covers calls that do not
  // come from the disabled button.
  if (m_saving || !m_hub) co_return;
  QPointer<PosHubConfigDialog> self(this);
  // A copy of the member pointer, because m_hub goes away with the dialog while this coroutine may
  // still have steps to run.
  QPointer<LocalHubClient> hub = m_hub;
  m_saving = true;
  m_save->setEnabled(false);
  const QString mode = chosenMode();
  // All fields are read before the first wait, so edits made during the save do not slip into it.
  // Hosts, port and label are taken in every mode, so choosing "disabled" does not erase them.
  const LocalPosHubConfig next = hub->config().copyWith(mode, m_hosts->toPlainText().trimmed(),
                                                        parseLocalHubPortText(m_port->text()), m_label->text().trimmed());
  // The key field is offered to hosts and clients only; a host starts with a key typed here.
  const QString typedKey = m_key->text().trimmed();
  // Both keys are compared in normalized form, so a difference in formatting alone is not a
  // change. A blank field does not count as one either: clearing it leaves the stored key in
  // place.
  const bool keyChanged = mode != QLatin1String("disabled") && !normalizeLocalHubKey(typedKey).isEmpty() &&
                          normalizeLocalHubKey(typedKey) != normalizeLocalHubKey(hub->hubKey());
  std::exception_ptr failure;
  try {
    if (keyChanged) co_await hub->saveHubKey(typedKey);
    // The client is tested again after each wait. An exception in one step skips the ones after
    // it.
    if (hub) co_await hub->saveHubConfig(next);
    if (hub) co_await hub->refreshNetworkAdminData();
  } catch (...) {
    // The exception is kept instead of reported here, so success and failure share the same check
    // that the dialog still exists.
    failure = std::current_exception();
  }
  // From here on members are used, so a dialog destroyed during the save must end the coroutine
  // now.
  if (!self) co_return;
  // Reset on both outcomes; without it a failed save would leave the button disabled and block
  // another try.
  m_saving = false;
  m_save->setEnabled(true);
  if (failure) {
    // The settings stay stored; the dialog stays open with the reason.
    showPosSnack(this, hubSaveFailureText(failure, m_arabic));
    co_return;
  }
  accept();
}

QCoro::Task<void> showHubConfigDialog(QWidget* parent, PosDeviceDialogDeps deps) {
  if (!parent || !deps.hub) co_return;
  // The dialog does its own saving, so there is no result to collect after the wait. Of the
  // dependencies only the hub is used here.
  auto* dialog = new PosHubConfigDialog(*deps.hub, posIsArabic(parent), parent);
  co_await openKivoDialog(dialog);
}

}  // namespace kivo
