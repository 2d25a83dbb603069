/*
 * Draws the settings page of a point-of-sale device and runs the actions behind its buttons. The
 * data lives in the hub client; its changed signal, a language or palette change and the showing
 * of the view lead to redraw, which compares one text of the present state with the last drawn one
 * and, if they differ, builds a whole new page and swaps it for the old. The build functions read
 * the hub and the injected callbacks as they go and may meet a null hub, for which they draw
 * default values and empty lists. Longer actions run as detached coroutines that hold the view and
 * the hub in QPointers and check them again after a co_await before using them, since the page or
 * the hub may be gone by then.
 */
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_device_settings_view.h"

#include "core/theme/kivo_role.h"

#include "core/theme/kivo_brand_colors.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>

namespace kivo {

namespace {

constexpr int kDeviceSettingsCardWidth = 320;
// One gap for the wrap row, the panels beside each other and the two halves, so that the page
// keeps an even grid.
constexpr int kDeviceSettingsGap = 16;

const QColor kDeviceModeSlate{0x45, 0x5A, 0x64};
const QColor kDeviceSettingsGrey{0x6B, 0x72, 0x80};

// The size is a factor on the label's own font, so the title follows the application font. It
// needs a font sized in points: Qt reports -1 as the point size of one set in pixels.
QLabel* deviceSettingsTitle(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 1.15);
  font.setWeight(QFont::ExtraBold);
  label->setFont(font);
  label->setWordWrap(true);
  return label;
}

// The text goes through inReadingDirection with the parent as its context, so the parent has to be
// in place, with its language set, before the line is made.
QLabel* deviceSettingsLine(const QString& text, const char* objectName, QWidget* parent, bool small = false) {
  auto* label = new QLabel(inReadingDirection(parent, text), parent);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setWordWrap(true);
  if (small) {
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
  }
  return label;
}

// A small line in the theme's error colour: something a host did that the cashier must know of.
QLabel* deviceSettingsFailureLine(const QString& text, const char* objectName, QWidget* parent) {
  QLabel* line = deviceSettingsLine(text, objectName, parent, true);
  setRole(line, KivoRole::errorText);
  return line;
}

// A bordered rounded card of one device or log entry.
QFrame* deviceSettingsEntryCard(const char* objectName, QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName(QString::fromLatin1(objectName));
  setRole(card, KivoRole::outlinedBox, KivoColor::onSurface().at(0.14), KivoShape{.radius = 14});
  // Callers get this column back with static_cast<QVBoxLayout*>(card->layout()), so it must stay a
  // QVBoxLayout and the card's top layout.
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(6);
  return card;
}

// A panel of the page: a glass card whose column the caller fills.
// A list that scrolls inside its panel; the caller adds the entries to the returned column.
QScrollArea* deviceSettingsList(const char* objectName, int spacing, QVBoxLayout*& column, QWidget* parent) {
  QScrollArea* scroll = makeDeskScrollArea(parent);
  // The name is also the key under which redraw keeps the scroll position, so two lists on the
  // page must not share one.
  scroll->setObjectName(QString::fromLatin1(objectName));
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Made without a parent: setWidget below hands it to the scroll area, which then owns it.
  auto* inner = new QWidget;
  column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 4, 0);
  column->setSpacing(spacing);
  scroll->setWidget(inner);
  inner->setAutoFillBackground(false);  // setWidget turned it on: the panel shows through
  return scroll;
}

// The id stands in only for an empty label; a label of mere spaces counts as a name here, since
// nothing is trimmed.
QString deviceEntryName(const QString& label, const QString& id) { return label.isEmpty() ? id : label; }

// A time keeps its "date time" order inside a right-to-left line: a left-to-right mark ahead of
// it makes its digits and separators one left-to-right run.
QString deviceSettingsTimeText(const QWidget* context, const QString& when) {
  return posIsArabic(context) ? QChar(0x200E) + when : when;
}

// Two panels one above the other, 16 apart, each half of the height (the lower one scrolls
// inside), except that the upper one is never lower than its content: its tools show whole, also
// in a low window and in the taller Arabic font, and the lower one takes what is left.
class DeviceSettingsHalves final : public QWidget {
public:
  // No layout manages the two panels. The widget takes them over as children, resizeEvent places
  // them by hand, and the size hints must reckon with the same gap and the same needs of the upper
  // panel, or the outer layout would give too little height.
  DeviceSettingsHalves(QWidget* top, QWidget* bottom, QWidget* parent) : QWidget(parent), m_top(top), m_bottom(bottom) {
    m_top->setParent(this);
    m_bottom->setParent(this);
    // Expanding in height lets the halves take the room that the page has left over.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  }
  // The height is what the upper panel needs at the present width, at least 160, plus the gap and
  // 160 for the lower one. A need of 210 gives 210 + 16 + 160 = 386.
  QSize sizeHint() const override {
    return {std::max(m_top->sizeHint().width(), m_bottom->sizeHint().width()),
            std::max(160, topNeeds(width())) + kDeviceSettingsGap + 160};
  }
  // Same sum with a floor of 120: a need of 210 gives 210 + 16 + 120 = 346. As the need counts in
  // the minimum too, a layout that honours it leaves the upper panel whole.
  QSize minimumSizeHint() const override {
    return {std::max(m_top->minimumSizeHint().width(), m_bottom->minimumSizeHint().width()),
            std::max(120, topNeeds(width())) + kDeviceSettingsGap + 120};
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // With a need of 210 and a height of 600, half is 292 and both panels get 292. At a height of
    // 400 half is 192, so the upper one takes 210 and the lower one starts at 226 with 174 left.
    // The lower height stops at 0 when even the upper panel does not fit.
    const int half = (height() - kDeviceSettingsGap) / 2;
    const int top = std::max(half, topNeeds(width()));
    m_top->setGeometry(0, 0, width(), top);
    m_bottom->setGeometry(0, top + kDeviceSettingsGap, width(), std::max(0, height() - top - kDeviceSettingsGap));
    // How much room the upper one needs depends on the width: a new width asks for a new layout.
    if (width() != m_laidOutWidth) {
      // Noted before the new layout is asked for. A change of height alone does not get here, so
      // the resize that may follow from updateGeometry does not set off another round at the same
      // width.
      m_laidOutWidth = width();
      updateGeometry();
    }
  }

private:
  // The wrapped chips take more rows when narrow, so the height comes from the width wherever the
  // panel's layout supports that, else from its minimum hint. A width of 0 has no meaningful
  // answer; the 0 returned leaves the callers with their own floors.
  int topNeeds(int width) const {
    if (width <= 0) return 0;
    return m_top->hasHeightForWidth() ? m_top->heightForWidth(width) : m_top->minimumSizeHint().height();
  }

  QWidget* m_top;
  QWidget* m_bottom;
  // No real width is -1, so the first resize always asks for a layout.
  int m_laidOutWidth = -1;
};

}  // namespace

// Case and outer spaces do not matter: " Host " gives "Local host". A mode that is neither host
// nor client, an empty one included, reads as disabled.
QString posHubModeLabel(const QString& mode, bool arabic) {
  const QString normalized = mode.trimmed().toLower();
  if (normalized == QLatin1String("host")) return arabic ? QStringLiteral("Host محلي") : QStringLiteral("Local host");
  if (normalized == QLatin1String("client")) {
    return arabic ? QStringLiteral("Client محلي") : QStringLiteral("Local client");
  }
  return arabic ? QStringLiteral("متوقف") : QStringLiteral("Disabled");
}

// Works on its own copy, so the caller's list keeps its order. The times are compared as text,
// which matches the order in time as long as they share one format and zone: on the same day
// "T10:00" comes ahead of "T09:00". An empty time sorts last, and equal times keep the order they
// came in.
std::vector<LocalHubDeviceEntry> posDevicesLatestFirst(std::vector<LocalHubDeviceEntry> devices) {
  std::stable_sort(devices.begin(), devices.end(), [](const LocalHubDeviceEntry& a, const LocalHubDeviceEntry& b) {
    return a.lastSeenAtIso > b.lastSeenAtIso;
  });
  return devices;
}

// A text that does not parse, such as an empty one, is shown as the clock's present time. The
// device cards, the log and drawnState share this function, so what is compared is what is drawn.
QString posDeviceSettingsWhen(const QString& iso, const TimeSource& clock) {
  const std::optional<QDateTime> parsed = pos_json::parseIso(iso);
  return formatPosWhen(parsed ? *parsed : clock.now());
}

PosDeviceSettingsView::PosDeviceSettingsView(PosDeviceSettingsDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("posDeviceSettingsView"));
  // redraw adds the page to this layout, so it has to exist before the first redraw below.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // With the view as context object the connection ends when the view is destroyed, so a late
  // signal cannot reach a dead page.
  if (m_deps.hub) connect(m_deps.hub, &LocalHubClient::changed, this, [this] { redraw(false); });
  // Forced, as there is no page yet and the comparison of states must not decide whether to build
  // one.
  redraw(true);
}

// The online state, the fallback time and the drawn state go through here, so an injected clock
// governs them together.
TimeSource& PosDeviceSettingsView::clock() const { return m_deps.clock ? *m_deps.clock : TimeSource::system(); }

QString PosDeviceSettingsView::text(const char* english, const char* arabic) const {
  return posDeskText(this, english, arabic);
}

// The redraw waits for the event loop, when the show event has been dealt with. It is not forced:
// if colours, language and data are as already drawn, nothing is built. The view as context drops
// the call if it is destroyed first.
void PosDeviceSettingsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Built before it had its window, the page may carry another theme's colours.
  QTimer::singleShot(0, this, [this] { redraw(false); });
}

// These three event types can alter the language or colours in drawnState; others need no
// comparison.
void PosDeviceSettingsView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  const QEvent::Type type = event->type();
  if (type == QEvent::LocaleChange || type == QEvent::LanguageChange || type == QEvent::PaletteChange) redraw(false);
}

// Everything the page shows, as one text: the page is drawn again only when this changes.
QString PosDeviceSettingsView::drawnState() const {
  // Whatever a build function shows must have its part here as well. A value left out would stay
  // stale on the page until something else happened to change.
  QStringList parts;
  // The colours are those of the theme the page sits in, known once it is in its window.
  const KivoTheme theme = themeFor(this);
  parts << (posIsArabic(this) ? QStringLiteral("ar") : QStringLiteral("en")) << palette().color(QPalette::Window).name()
        << theme.scheme.surface.name() << theme.scheme.onSurface.name();
  const LocalHubClient* hub = m_deps.hub;
  // Without a hub the page has only its language and colours to change.
  if (!hub) return parts.join(QChar(0x1F));
  const LocalPosHubConfig& config = hub->config();
  parts << config.mode << config.host << QString::number(config.port) << config.deviceLabel
        << sellerPosWorkspaceModeName(hub->workspaceMode()) << hub->deviceId() << hub->lastAnsweringHost()
        << hub->hubKey();
  for (const auto& [host, refusal] : hub->pushRefusals()) parts << host << QString::number(refusal.status);
  for (const auto& [host, fault] : hub->answerFailures()) parts << host << QString::number(static_cast<int>(fault));
  // Online depends on the present time, so the same entry can give "on" in one call and "off" in a
  // later one. One reading of the clock serves the whole loop, so the devices are judged against
  // the same moment.
  const QDateTime now = clock().now();
  for (const LocalHubDeviceEntry& device : hub->devices()) {
    // The time goes in as it is displayed, not as the raw ISO text: a newer time that still reads
    // the same causes no new drawing.
    parts << device.deviceId << device.deviceLabel << device.workspaceMode << device.hubMode << device.lastAction
          << posDeviceSettingsWhen(device.lastSeenAtIso, clock())
          << (device.isOnline(now) ? QStringLiteral("on") : QStringLiteral("off"));
  }
  for (const LocalHubActionLogEntry& entry : hub->logs()) {
    parts << entry.id << entry.deviceId << entry.deviceLabel << entry.action << entry.details
          << posDeviceSettingsWhen(entry.createdAtIso, clock());
  }
  // The separator is a control character not expected in names or labels. It keeps the borders
  // between parts visible to the comparison: without it "ab" and "c" would equal "a" and "bc".
  return parts.join(QChar(0x1F));
}

// Swaps the whole page rather than updating single widgets. The order matters: scroll positions
// and focus are read from the old page, the new one is built and shown, the focus moves over, the
// old one is hidden and left to be deleted, and the scroll positions follow once the new lists
// have a size. With force the page is built even if the state is unchanged.
void PosDeviceSettingsView::redraw(bool force) {
  const QString state = drawnState();
  if (!force && state == m_drawnState) return;
  // Stored ahead of the build, so an unforced redraw that comes in meanwhile finds the same state
  // and returns.
  m_drawnState = state;

  // A new drawing keeps where the lists were scrolled and which control had the focus.
  std::map<QString, int> scrolled;
  QString focusedName;
  QString focusedDevice;
  // Null on the first drawing; then there is nothing to carry over and nothing to remove.
  QWidget* previous = m_content;
  if (previous) {
    for (QScrollArea* scroll : previous->findChildren<QScrollArea*>()) {
      scrolled[scroll->objectName()] = scroll->verticalScrollBar()->value();
    }
    // The window remembers its focus widget even while it is not the active window, so a redraw in
    // the background keeps the focus too.
    QWidget* focused = window()->focusWidget();
    if (focused && previous->isAncestorOf(focused)) {
      focusedName = focused->objectName();
      // The mode buttons have the same object names on each device card; the device id tells them
      // apart. A control without the property gives an empty text here.
      focusedDevice = focused->property("deviceId").toString();
    }
  }
  m_content = buildDeviceSettingsWorkspace();
  layout()->addWidget(m_content);
  // A widget put into a parent that is already visible stays hidden at first. Showing it at once
  // lets it take the focus below; in a hidden view it simply appears together with the view.
  if (isVisible()) m_content->show();
  if (!focusedName.isEmpty()) {
    for (QWidget* widget : m_content->findChildren<QWidget*>(focusedName)) {
      // For controls such as the refresh button both ids are empty and so match. A button that is
      // now disabled is passed over, as it cannot hold the focus; a mode button becomes so when
      // this device stops being the host.
      if (widget->property("deviceId").toString() == focusedDevice && widget->isEnabled()) {
        widget->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
  }
  // The old drawing goes only now, so the focus never wanders off meanwhile.
  if (previous) {
    // Hiding takes the old page out of the layout at once. Deletion waits for the event loop,
    // since one of its own buttons may still be handling the click that led here.
    previous->hide();
    previous->deleteLater();
  }
  if (!scrolled.empty()) {
    // Another redraw may replace this page before the timer fires; the pointer is then null or
    // leads to a page on its way out, and the newer one is not touched.
    QPointer<QWidget> content(m_content);
    // Put off because new scroll bars have no range until their contents are laid out, and a value
    // set now would be cut to 0. Later a value beyond a list that has become shorter is cut to its
    // new end.
    QTimer::singleShot(0, this, [content, scrolled] {
      if (!content) return;
      for (QScrollArea* scroll : content->findChildren<QScrollArea*>()) {
        const auto found = scrolled.find(scroll->objectName());
        if (found != scrolled.end()) scroll->verticalScrollBar()->setValue(found->second);
      }
    });
  }
}

// ---- The page --------------------------------------------------------------------------------------

QWidget* PosDeviceSettingsView::buildDeviceSettingsWorkspace() {
  // Built apart and then put in: made inside a window that is shown already, its labels would not
  // take the window's font. It carries the page's colours, language and direction meanwhile.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("posDeviceSettingsPage"));
  attachBrandColors(page, brandColors(this));
  page->setLocale(locale());
  page->setLayoutDirection(layoutDirection());
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kDeviceSettingsGap);

  // The cards have a fixed width, so the row can break between them when the window is narrow.
  QWidget* cards = makeDeskWrapRow({buildModeCard(page), buildNetworkCard(page)}, page);
  cards->setObjectName(QStringLiteral("posDeviceSettingsCards"));
  if (auto* flow = cards->layout()) flow->setSpacing(kDeviceSettingsGap);
  column->addWidget(cards);

  auto* panels = new QHBoxLayout;
  panels->setSpacing(kDeviceSettingsGap);
  // Two shares against one for the column of tools and log: of 900 pixels, less the gap of 16,
  // about 589 go here and 295 there, as long as the minimum widths allow it.
  panels->addWidget(buildNetworkDevicesPanel(page), 2);
  QWidget* tools = buildDeviceToolsPanel(page);
  QWidget* log = buildNetworkActionLogPanel(page);
  // Both panels are built on the page first and then become children of the halves widget, which
  // is responsible for them from here on.
  panels->addWidget(new DeviceSettingsHalves(tools, log, page), 1);
  // The stretch gives the panels the height that the cards above leave over.
  column->addLayout(panels, 1);
  return page;
}

QWidget* PosDeviceSettingsView::buildModeCard(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("posDeviceModeCard"), column);
  card->setFixedWidth(kDeviceSettingsCardWidth);
  QWidget* body = card->content();
  column->addWidget(deviceSettingsTitle(text("Device mode", "وضع الجهاز"), body));
  // Without a hub the chip shows the pos mode, the same fallback a device card uses for a mode
  // name it does not know.
  const SellerPosWorkspaceMode mode = m_deps.hub ? m_deps.hub->workspaceMode() : SellerPosWorkspaceMode::pos;
  QLabel* chip = makeLocalDeskChip(kDeviceModeSlate, sellerPosWorkspaceModeLabel(mode, posIsArabic(this)), body);
  chip->setObjectName(QStringLiteral("posDeviceModeChip"));
  // The alignment keeps the chip at its own width, on the side where reading starts, instead of
  // stretching it across the card.
  column->addWidget(chip, 0, Qt::AlignLeading);
  QPushButton* change = makeDeskFilledButton(QStringLiteral("devices"), text("Change mode", "تغيير الوضع"), QColor(), body);
  change->setObjectName(QStringLiteral("posDeviceChangeMode"));
  connect(change, &QPushButton::clicked, this, [this] {
    // The callback is optional and is looked at when clicked, so the button does nothing if none
    // was given.
    if (m_deps.showWorkspaceModeDialog) m_deps.showWorkspaceModeDialog();
  });
  column->addWidget(change, 0, Qt::AlignLeading);
  column->addStretch(1);
  return card;
}

QWidget* PosDeviceSettingsView::buildNetworkCard(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("posDeviceNetworkCard"), column);
  card->setFixedWidth(kDeviceSettingsCardWidth);
  QWidget* body = card->content();
  column->addWidget(deviceSettingsTitle(text("Local network", "الشبكة المحلية"), body));
  // A default configuration takes the place of a missing hub, so the chip, label and port lines
  // below need no null checks.
  const LocalPosHubConfig config = m_deps.hub ? m_deps.hub->config() : LocalPosHubConfig{};
  QLabel* chip = makeLocalDeskChip(config.isDisabled() ? kDeviceSettingsGrey : pos_desk_colors::blue,
                                   posHubModeLabel(config.mode, posIsArabic(this)), body);
  chip->setObjectName(QStringLiteral("posDeviceNetworkChip"));
  column->addWidget(chip, 0, Qt::AlignLeading);
  const QString label = config.deviceLabel.trimmed();
  // A label that is empty or only spaces shows as "-", so the line never ends after its colon.
  column->addWidget(deviceSettingsLine(text("Device label: ", "اسم الجهاز: ") + (label.isEmpty() ? QStringLiteral("-") : label),
                                       "posDeviceLabelLine", body));
  column->addWidget(
      deviceSettingsLine(text("Port: ", "المنفذ: ") + QString::number(config.port), "posDevicePortLine", body));
  if (m_deps.hub) {
    // The sources and the active source get a line only if there is something to name, so the card
    // grows and shrinks with the hub's state.
    const QStringList hosts = m_deps.hub->configuredHubHosts();
    if (!hosts.isEmpty()) {
      column->addWidget(deviceSettingsLine(text("Sources: ", "المصادر: ") + hosts.join(QStringLiteral(", ")),
                                           "posDeviceSourcesLine", body));
    }
    const QString active = m_deps.hub->lastAnsweringHost().trimmed();
    if (!active.isEmpty()) {
      column->addWidget(
          deviceSettingsLine(text("Active source: ", "المصدر النشط: ") + active, "posDeviceActiveSourceLine", body));
    }
    // A host that refuses this device's data: its copy no longer follows, and the cashier must know.
    for (const auto& [host, refusal] : m_deps.hub->pushRefusals()) {
      column->addWidget(deviceSettingsFailureLine(refusal.text(posIsArabic(this)), "posDevicePushRefusedLine", body));
    }
    // A host whose answer this device did not take: what it holds no longer comes here.
    for (const auto& [host, fault] : m_deps.hub->answerFailures()) {
      column->addWidget(deviceSettingsFailureLine(localHubAnswerFaultText(fault, host, posIsArabic(this)),
                                                  "posDeviceHostAnswerLine", body));
    }
    // The key line is drawn on a host alone. The key is also part of drawnState, so a new one
    // replaces the old on the page.
    if (config.isHost()) {
      // The other devices of the store type this key into their network settings.
      const QString key = m_deps.hub->hubKey().trimmed();
      QLabel* keyLine = deviceSettingsLine(text("Hub key: ", "مفتاح الشبكة: ") + (key.isEmpty() ? QStringLiteral("-") : key),
                                           "posDeviceHubKeyLine", body);
      // Lets the key be marked and copied with the mouse instead of being typed off the screen.
      keyLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
      column->addWidget(keyLine);
    }
  }
  QPushButton* configure =
      makeDeskFilledButton(QStringLiteral("router"), text("Configure network", "إعداد الشبكة"), QColor(), body);
  configure->setObjectName(QStringLiteral("posDeviceConfigureNetwork"));
  connect(configure, &QPushButton::clicked, this, [this] {
    if (m_deps.showHubConfigDialog) m_deps.showHubConfigDialog();
  });
  QPushButton* test = makeDeskOutlinedButton(QStringLiteral("network_check"), text("Test", "اختبار الاتصال"), body);
  test->setObjectName(QStringLiteral("posDeviceTestConnection"));
  connect(test, &QPushButton::clicked, this, [this] {
    // The task can outlast the view, so it carries a guarded pointer and looks at it before the
    // call.
    QPointer<PosDeviceSettingsView> self(this);
    runDetached([self]() -> QCoro::Task<void> {
      if (self) co_await self->testLocalHubConnection();
    });
  });
  column->addWidget(makeDeskWrapRow({configure, test}, body));
  column->addStretch(1);
  return card;
}

// ---- Connected devices -----------------------------------------------------------------------------

QWidget* PosDeviceSettingsView::buildNetworkDevicesPanel(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("posDeviceDevicesPanel"), column);
  QWidget* body = card->content();
  auto* header = new QHBoxLayout;
  header->addWidget(deviceSettingsTitle(text("Connected devices", "الأجهزة المتصلة"), body), 1);
  QPushButton* refresh = makeDeskOutlinedButton(QStringLiteral("refresh"), text("Refresh", "تحديث"), body);
  refresh->setObjectName(QStringLiteral("posDeviceRefresh"));
  connect(refresh, &QPushButton::clicked, this, [this] {
    // The handler touches no widget after the wait: the page follows the hub's changed signal, and
    // the task needs only the hub, not the view.
    QPointer<LocalHubClient> hub(m_deps.hub);
    runDetached([hub]() -> QCoro::Task<void> {
      if (hub) co_await hub->refreshNetworkAdminData();
    });
  });
  header->addWidget(refresh);
  column->addLayout(header);

  // This decides the note alone; each device card asks again for itself whether its buttons may be
  // used.
  const bool host = m_deps.hub && m_deps.hub->config().isHost();
  column->addWidget(deviceSettingsLine(
      host ? text("Manage connected devices and review their latest activity here.",
                  "من هنا تقدر تغيّر نوع أي جهاز متصل وتراجع آخر نشاط له.")
           : text("Global device control is available on the local host device.",
                  "إدارة كل الأجهزة تظهر على جهاز الـ Host المحلي."),
      "posDeviceDevicesNote", body));

  const std::vector<LocalHubDeviceEntry> devices =
      posDevicesLatestFirst(m_deps.hub ? m_deps.hub->devices() : std::vector<LocalHubDeviceEntry>{});
  // Here the panel ends without a scroll area, so the next redraw finds no position to keep for
  // this list, and a list that comes back starts at its top.
  if (devices.empty()) {
    column->addWidget(makeDeskEmptyText(text("No devices are registered yet.", "لا توجد أجهزة مسجلة حالياً."), body), 1);
    return card;
  }
  QVBoxLayout* list = nullptr;
  QScrollArea* scroll = deviceSettingsList("posDeviceDevicesList", 10, list, body);
  for (const LocalHubDeviceEntry& device : devices) list->addWidget(buildDeviceCard(device, scroll->widget()));
  // Takes up the spare height, so that a few cards stay together at the top instead of spreading
  // over the panel.
  list->addStretch(1);
  column->addWidget(scroll, 1);
  return card;
}

QWidget* PosDeviceSettingsView::buildDeviceCard(const LocalHubDeviceEntry& device, QWidget* parent) {
  const bool arabic = posIsArabic(this);
  QFrame* card = deviceSettingsEntryCard("posDeviceCard", parent);
  card->setProperty("deviceId", device.deviceId);
  // Valid because deviceSettingsEntryCard gives the card a QVBoxLayout.
  auto* column = static_cast<QVBoxLayout*>(card->layout());

  QLabel* name = makeDeskBoldLine(deviceEntryName(device.deviceLabel, device.deviceId), card);
  name->setObjectName(QStringLiteral("posDeviceName"));
  column->addWidget(name);

  // Judged at the moment of drawing. The chip has no timer of its own, so it changes with the next
  // redraw that finds another state.
  const bool online = device.isOnline(clock().now());
  QLabel* status = makeLocalDeskChip(online ? pos_desk_colors::green : pos_desk_colors::red,
                                     online ? text("Online", "أونلاين") : text("Offline", "غير متصل"));
  status->setObjectName(QStringLiteral("posDeviceStatusChip"));
  // A name that matches no known mode falls back to pos, so the chip always has a label.
  const SellerPosWorkspaceMode mode = sellerPosWorkspaceModeNamed(device.workspaceMode).value_or(SellerPosWorkspaceMode::pos);
  QLabel* modeChip = makeLocalDeskChip(pos_desk_colors::blue, sellerPosWorkspaceModeLabel(mode, arabic));
  modeChip->setObjectName(QStringLiteral("posDeviceWorkspaceChip"));
  QLabel* hubChip = makeLocalDeskChip(kDeviceSettingsGrey, posHubModeLabel(device.hubMode, arabic));
  hubChip->setObjectName(QStringLiteral("posDeviceHubModeChip"));
  column->addWidget(makeDeskWrapRow({status, modeChip, hubChip}, card));

  column->addWidget(deviceSettingsLine(text("Last seen: ", "آخر ظهور: ") +
                                           deviceSettingsTimeText(this, posDeviceSettingsWhen(device.lastSeenAtIso, clock())),
                                       "posDeviceLastSeen", card));
  // An action of nothing but spaces counts as none and gets no line.
  if (!device.lastAction.trimmed().isEmpty()) {
    column->addWidget(deviceSettingsLine(text("Last action: ", "آخر أكشن: ") + device.lastAction, "posDeviceLastAction", card));
  }

  const bool host = m_deps.hub && m_deps.hub->config().isHost();
  QList<QWidget*> buttons;
  // One button for each mode the list offers; the one the device already has is drawn like the
  // others. On a device that is not the host they are shown but disabled.
  for (const SellerPosWorkspaceMode choice : sellerPosWorkspaceModes()) {
    QPushButton* button = makeDeskOutlinedButton(QString(), sellerPosWorkspaceModeLabel(choice, arabic), card);
    button->setObjectName(QStringLiteral("posDeviceModeButton_") + sellerPosWorkspaceModeName(choice));
    // redraw needs this id to give the focus back to the button of the same device.
    button->setProperty("deviceId", device.deviceId);
    button->setEnabled(host);
    // The entry is captured by value, since the reference passed in points into a list that is
    // gone once the panel is built.
    connect(button, &QPushButton::clicked, this, [this, device, choice] {
      QPointer<PosDeviceSettingsView> self(this);
      runDetached([self, device, choice]() -> QCoro::Task<void> {
        if (self) co_await self->queueRemoteWorkspaceMode(device, choice);
      });
    });
    buttons << button;
  }
  column->addWidget(makeDeskWrapRow(buttons, card));
  return card;
}

// The entry comes by value, so the coroutine has its own copy while it waits: a redraw in between
// may delete the card and the button that started it. The id decides the way: this device's own
// entry is saved and logged here, another one gets a queued command and the cashier a message.
QCoro::Task<void> PosDeviceSettingsView::queueRemoteWorkspaceMode(LocalHubDeviceEntry device,
                                                                  SellerPosWorkspaceMode mode) {
  QPointer<LocalHubClient> hub(m_deps.hub);
  if (!hub) co_return;
  if (device.deviceId == hub->deviceId()) {
    // This device's own entry: its mode changes here, and the page stays where it is.
    co_await hub->savePreferredWorkspaceMode(mode);
    // The hub may have been destroyed during the wait, so it is checked again before the log
    // entry, which is thus written only after the save has returned.
    if (!hub) co_return;
    const QString details = QStringLiteral("workspace=") + sellerPosWorkspaceModeName(mode);
    co_await hub->recordLocalDeviceAction(QStringLiteral("change_local_workspace"), details);
    co_return;
  }
  QPointer<PosDeviceSettingsView> self(this);
  const LocalHubDeviceEntry target = device;
  co_await hub->queueRemoteWorkspaceMode(target, mode);
  // From here on only the view is needed, for the message; a hub that has gone meanwhile does not
  // matter.
  if (!self) co_return;
  showPosSnack(this, text("Workspace change command sent to ", "تم إرسال أمر تغيير الوضع إلى ") + target.deviceLabel +
                         QStringLiteral("."));
}

// ---- Device tools ----------------------------------------------------------------------------------

QWidget* PosDeviceSettingsView::buildDeviceToolsPanel(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("posDeviceToolsPanel"), column);
  QWidget* body = card->content();
  column->addWidget(deviceSettingsTitle(text("Device tools", "أدوات الجهاز"), body));

  // The actions below outlive this call and are kept by the chips, so they capture guarded
  // pointers rather than the view itself.
  QPointer<PosDeviceSettingsView> self(this);
  QPointer<LocalHubClient> hub(m_deps.hub);
  // Makes the action of a chip that opens a route. The route is held by value and the callback is
  // looked up on the click, so one that was not given leaves the chip without effect.
  const auto push = [self](const QString& route) {
    return [self, route] {
      if (self && self->m_deps.pushRoute) self->m_deps.pushRoute(route);
    };
  };
  // One row of the table below. The key ends up in the chip's object name, so it must be Latin-1
  // and differ from row to row.
  struct DeviceTool {
    const char* key;
    QColor color;
    const char* icon;
    QString label;
    std::function<void()> action;
  };
  const DeviceTool tools[] = {
      {"printerSettings", kDeviceSettingsGrey, "tune", text("Printer settings", "إعدادات الطباعة"),
       push(QStringLiteral("/seller/pos/printer-settings"))},
      {"sectionPrinters", QColor(0x8E, 0x5A, 0x2B), "print", text("Section printers", "طابعات الأقسام"),
       push(QStringLiteral("/seller/pos/section-printers"))},
      {"backup", QColor(0x5D, 0x40, 0x37), "save", text("Backup", "نسخة احتياطية"),
       [self, hub] {
         // The view is asked for only at the click; the export itself holds on to the hub alone
         // and can go on after the page is closed.
         if (self) runDetached([hub]() -> QCoro::Task<void> {
           if (hub) co_await hub->exportLocalPosBackup();
         });
       }},
      {"importBackup", QColor(0x00, 0x79, 0x6B), "upload_file", text("Import backup", "استيراد نسخة"),
       [self] {
         if (self) runDetached(self->importBackup());
       }},
      {"openCashier", QColor(0xD4, 0xA1, 0x3A), "point_of_sale", text("Open cashier", "فتح الكاشير"),
       [self] {
         if (self && self->m_deps.goToRoute) self->m_deps.goToRoute(QStringLiteral("/seller/pos"));
       }},
  };
  // The wrapped chips are always whole: the panel is as high as they need (DeviceSettingsHalves).
  QList<QWidget*> chips;
  for (const DeviceTool& tool : tools) {
    auto* chip = new PosActionChip(tool.color, QString::fromLatin1(tool.icon), tool.label, tool.action, body);
    chip->setObjectName(QStringLiteral("posDeviceTool_") + QString::fromLatin1(tool.key));
    // Set from the size hint, so the wrap row moves a chip to the next line rather than squeezing
    // its label.
    chip->setMinimumWidth(chip->sizeHint().width() + 6);  // room for the bold label's overhang
    chips << chip;
  }
  QWidget* row = makeDeskWrapRow(chips, body);
  row->setObjectName(QStringLiteral("posDeviceToolsList"));
  row->setContentsMargins(0, 0, 4, 12);  // room for the chips' shadows below them
  column->addWidget(row);
  column->addStretch(1);
  return card;
}

// ---- Import backup ---------------------------------------------------------------------------------

QCoro::Task<void> PosDeviceSettingsView::importBackup() {
  // Asks the hub for the copies it has kept. With none the file import starts at once; otherwise a
  // dialog offers the file and the copies, and its answer picks between importLocalPosBackup and
  // restoreKeptSnapshot.
  QPointer<PosDeviceSettingsView> self(this);
  QPointer<LocalHubClient> hub(m_deps.hub);
  if (!hub) co_return;
  const std::vector<SellerPosKeptCopy> copies = co_await hub->keptSnapshots();
  // Both are checked: the dialog needs the view as its parent, and the import needs the hub.
  if (!self || !hub) co_return;
  // Without earlier copies there is only the file to choose.
  if (copies.empty()) {
    co_await hub->importLocalPosBackup();
    co_return;
  }
  auto* dialog = new KivoDialog(this);
  dialog->setObjectName(QStringLiteral("posBackupSourcesDialog"));
  // Direction and language are set before the body is filled, as the lines made below take the
  // dialog as their context.
  dialog->setLayoutDirection(layoutDirection());
  dialog->setLocale(locale());
  dialog->setTitle(text("Import backup", "استيراد نسخة"));
  dialog->body()->addWidget(deviceSettingsLine(
      text("Import a backup file, or bring back the data this device kept each time a whole snapshot from another "
           "device or a backup replaced it.",
           "استورد ملف نسخة احتياطية، أو استرجع البيانات التي احتفظ بها هذا الجهاز في كل مرة حلت محلها نسخة كاملة من "
           "جهاز آخر أو من نسخة احتياطية."),
      "posBackupSourcesHint", dialog, true));
  // Carries the answer out of the dialog: empty stands for the backup file, anything else is the
  // name of a copy, so a copy must have a name that is not empty. It is shared because the button
  // handlers and this coroutine both hold it, and either may be the last to let go.
  const auto chosen = std::make_shared<QString>();
  QPushButton* fromFile = makeDeskFilledButton(QStringLiteral("upload_file"), text("Backup file…", "ملف نسخة احتياطية…"),
                                               QColor(0x00, 0x79, 0x6B), dialog);
  fromFile->setObjectName(QStringLiteral("posBackupFromFile"));
  connect(fromFile, &QPushButton::clicked, dialog, [dialog, chosen] {
    // Sets the answer that means "from a file"; accept then ends the wait below.
    chosen->clear();
    dialog->accept();
  });
  dialog->body()->addWidget(fromFile, 0, Qt::AlignLeading);
  dialog->body()->addWidget(
      deviceSettingsTitle(text("Earlier copies on this device", "النسخ السابقة على هذا الجهاز"), dialog));
  for (const SellerPosKeptCopy& copy : copies) {
    QFrame* row = deviceSettingsEntryCard("posKeptCopy", dialog);
    auto* rows = static_cast<QVBoxLayout*>(row->layout());
    rows->addWidget(makeDeskBoldLine(latinRun(formatPosWhen(copy.keptAt)), row));
    // The counts help to tell copies apart, for example "Sales: 12 · Active orders: 3".
    rows->addWidget(deviceSettingsLine(
        text("Sales: ", "المبيعات: ") + QString::number(copy.snapshot.salesOrders.size()) + QStringLiteral(" · ") +
            text("Active orders: ", "الأوردرات الحالية: ") + QString::number(copy.snapshot.orders.size()),
        "posKeptCopyCounts", row, true));
    auto* restore = new QPushButton(text("Restore", "استعادة"), row);
    restore->setObjectName(QStringLiteral("posKeptCopyRestore"));
    restore->setProperty("copyName", copy.name);
    // The name is copied into the handler, so the button depends neither on the loop variable nor
    // on the list of copies.
    connect(restore, &QPushButton::clicked, dialog, [dialog, chosen, name = copy.name] {
      *chosen = name;
      dialog->accept();
    });
    rows->addWidget(restore, 0, Qt::AlignLeading);
    dialog->body()->addWidget(row);
  }
  dialog->addButton(text("Close", "إغلاق"), KivoDialog::Reject, QStringLiteral("posBackupSourcesClose"));
  const int answer = co_await KivoDialog::present(dialog);
  // Closing the dialog without a choice ends here with nothing imported. The answer has to be
  // looked at before the chosen name, which is empty in that case too and would otherwise start
  // the file import.
  if (!self || !hub || answer != QDialog::Accepted) co_return;
  if (chosen->isEmpty()) {
    co_await hub->importLocalPosBackup();
  } else {
    co_await hub->restoreKeptSnapshot(*chosen);
  }
}

// ---- Activity log ----------------------------------------------------------------------------------

QWidget* PosDeviceSettingsView::buildNetworkActionLogPanel(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("posDeviceLogPanel"), column);
  QWidget* body = card->content();
  column->addWidget(deviceSettingsTitle(text("Device activity log", "سجل الأجهزة"), body));
  // The entries are shown in the order in which the hub gives them; unlike the devices they are
  // not sorted here.
  const std::vector<LocalHubActionLogEntry> logs =
      m_deps.hub ? m_deps.hub->logs() : std::vector<LocalHubActionLogEntry>{};
  if (logs.empty()) {
    column->addWidget(makeDeskEmptyText(text("No activity log yet.", "لا يوجد سجل نشاط حالياً."), body), 1);
    return card;
  }
  QVBoxLayout* list = nullptr;
  QScrollArea* scroll = deviceSettingsList("posDeviceLogList", 8, list, body);
  QWidget* inner = scroll->widget();
  for (const LocalHubActionLogEntry& entry : logs) {
    QFrame* item = deviceSettingsEntryCard("posDeviceLogEntry", inner);
    auto* rows = static_cast<QVBoxLayout*>(item->layout());
    QLabel* name = makeDeskBoldLine(deviceEntryName(entry.deviceLabel, entry.deviceId), item);
    name->setObjectName(QStringLiteral("posDeviceLogName"));
    rows->addWidget(name);
    rows->addWidget(deviceSettingsLine(entry.action, "posDeviceLogAction", item));
    // The details line is left out when blank, while the action line above is drawn in any case.
    if (!entry.details.trimmed().isEmpty()) rows->addWidget(deviceSettingsLine(entry.details, "posDeviceLogDetails", item, true));
    rows->addWidget(deviceSettingsLine(deviceSettingsTimeText(this, posDeviceSettingsWhen(entry.createdAtIso, clock())),
                                      "posDeviceLogTime", item, true));
    list->addWidget(item);
  }
  // Keeps a short log at the top of the panel.
  list->addStretch(1);
  column->addWidget(scroll, 1);
  return card;
}

// ---- Connection test -------------------------------------------------------------------------------

QCoro::Task<void> PosDeviceSettingsView::testLocalHubConnection() {
  // Tests the connection by running a real sync. A disabled network, or a client with no host to
  // ask, is told to the cashier and ends the test before the sync is started.
  QPointer<PosDeviceSettingsView> self(this);
  QPointer<LocalHubClient> hub(m_deps.hub);
  if (!hub) co_return;
  // A copy, used for the checks ahead of the sync only; afterwards the configuration is read anew,
  // as it may have changed during the wait.
  const LocalPosHubConfig config = hub->config();
  if (config.isDisabled()) {
    showPosSnack(this, text("Local cashier network is disabled on this device.",
                            "شبكة الكاشير المحلية متوقفة على هذا الجهاز."));
    co_return;
  }
  // Only a client needs an address: a host goes on to the sync without one.
  if (config.isClient() && hub->configuredHubHosts().isEmpty()) {
    showPosSnack(this, text("Enter the host device address first.", "اكتب عنوان جهاز الـ Host أولاً."));
    co_return;
  }
  try {
    co_await hub->syncWithLocalHub(false);
  } catch (...) {
    co_return;  // a failed run ends the test without its message
  }
  // The view is needed for the message and the hub for the name in it, so losing either ends the
  // test silently.
  if (!self || !hub) co_return;
  QString target;
  if (hub->config().isHost()) {
    target = text("local host", "Host محلي");
  } else {
    // Names the host that answered last. If none is known, the configured ones are listed instead:
    // hosts A and B give "A, B".
    target = hub->lastAnsweringHost().trimmed();
    if (target.isEmpty()) target = hub->configuredHubHosts().join(QStringLiteral(", "));
  }
  showPosSnack(this, text("Connection test completed with ", "تم اختبار الاتصال مع ") + target + QStringLiteral("."));
}

}  // namespace kivo
