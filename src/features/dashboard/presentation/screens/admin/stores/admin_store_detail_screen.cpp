/*
 * Builds the admin page of one store and runs the changes made from it. The first show event
 * builds the frame and starts refresh(), which puts the fetched details in m_details; render()
 * then drops the old body and builds a new one from m_details, m_tab, the busy flags and the
 * user's rights. Buttons start detached coroutines, and simple changes go through runChange():
 * flag up, request, reload, flag down. The page can be destroyed while a request is under way, so
 * coroutines test a QPointer after a wait before they touch it. A request number decides which
 * reload may still write m_details.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_store_detail_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/scroll_place.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/admin/stores/admin_store_figures.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace admin {

namespace {

// Used for the sales and wallet figures of the cards at the top, which show whole pounds; the
// invoice cards format their amounts with formatInvoiceAmount() instead.
QString storeWhole(double value) { return formatFixedDecimals(value, 0); }

// The actions of the header: a wrapping row 8 apart; narrower than 650 every button in a box of
// half the width less 4 by 44, two to a row.
class AdminStoreActionsPanel : public QWidget {
public:
  // No QLayout is installed: place() sets the geometry of the buttons itself, and the
  // height-for-width overrides below tell the surrounding layout how tall the panel gets.
  explicit AdminStoreActionsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("adminStoreActions"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  }
  // The order of the calls is the order on screen. Buttons belong in here before the panel is
  // shown: in Qt a widget given a parent that is already visible stays hidden until show() is
  // called on it, and a new button gets its place at the next resize.
  void add(QPushButton* button) {
    button->setParent(this);
    m_buttons << button;
  }
  bool hasHeightForWidth() const override { return true; }
  // Measures with the same code that places the buttons, just without applying the result, so the
  // height reported to the layout and the rows drawn in resizeEvent() come from one calculation. A
  // change to the spacing belongs in place() and nowhere else.
  int heightForWidth(int width) const override { return place(width, false); }
  QSize sizeHint() const override { return QSize(650, heightForWidth(650)); }
  QSize minimumSizeHint() const override { return QSize(160, heightForWidth(160)); }
  bool inBoxes() const { return width() < AdminStoreInfoScreen::kActionsInBoxesBelow; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    place(width(), true);
  }

private:
  // Returns the height the buttons need at `width`, and moves them there when `apply` is set. It
  // is const and has no effect on the buttons while measuring, because layouts may ask for the
  // height of many widths before one is chosen.
  int place(int width, bool apply) const {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const auto put = [&](QPushButton* button, QRect box) {
      if (!apply) return;
      // Boxes are computed left to right and mirrored here for Arabic. QRect::right() is left +
      // width - 1, hence the extra 1: a box at 0 with width 100 in a panel of 700 has right() 99
      // and moves to 700 - 99 - 1 = 600, flush with the right edge.
      if (rtl) box.moveLeft(width - box.right() - 1);
      button->setGeometry(box);
    };
    if (width < AdminStoreInfoScreen::kActionsInBoxesBelow) {
      // At width 400 a box is (400 - 8) / 2 = 196 wide, so the fourth button (i = 3) lands at x =
      // 204, y = 52. The max keeps the width from going negative when the panel is narrower than
      // the gap of 8.
      const int boxWidth = std::max(0, (width - 8) / 2);
      int i = 0;
      for (QPushButton* button : m_buttons) {
        // `i` grows only when a button takes a box, so a hidden button that is skipped while
        // placing leaves no gap and the ones after it move up.
        if (button->isHidden() && apply) continue;
        put(button, QRect((i % 2) * (boxWidth + 8), (i / 2) * (44 + 8), boxWidth, 44));
        ++i;
      }
      // Rounds up, so an odd last button gets a row of its own: five buttons make 3 rows and 3 *
      // 44 + 2 * 8 = 148 of height. Without buttons the height is 0 and not -8, which the formula
      // alone would give.
      const int rows = (i + 1) / 2;
      return rows == 0 ? 0 : rows * 44 + (rows - 1) * 8;
    }
    int x = 0;
    int y = 0;
    int line = 0;
    for (QPushButton* button : m_buttons) {
      const QSize hint = button->sizeHint();
      // A button wider than the panel is cut to the panel's width and fills a line alone. The `x >
      // 0` test below belongs to this: it stops a line break before the first button of a line,
      // which would leave an empty line above it.
      const int w = std::min(hint.width(), width);
      if (x > 0 && x + w > width) {
        x = 0;
        // Example with width 700 and buttons 300, 300 and 150 wide, all 36 high: they would start
        // at 0, 308 and 616, but 616 + 150 = 766 passes 700, so the third wraps to x = 0, y = 36 +
        // 8 = 44. The height returned is then 44 + 36 = 80.
        y += line + 8;
        line = 0;
      }
      put(button, QRect(x, y, w, hint.height()));
      x += w + 8;
      // The tallest button sets the height of its line, so a line of mixed heights doesn't run
      // into the next one.
      line = std::max(line, hint.height());
    }
    return y + line;
  }
  QList<QPushButton*> m_buttons;
};

// The frame of a key figure card, which acts as a button only when it was given a callback.
// Without one it takes no focus, shows no hand cursor and passes mouse and key events on to
// QFrame.
class AdminKpiCardView : public QFrame {
public:
  AdminKpiCardView(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
    if (m_onTap) {
      setCursor(Qt::PointingHandCursor);
      setFocusPolicy(Qt::StrongFocus);
    }
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Counts as a tap only when the left button is let go inside the card, so a press can still be
    // called off by dragging the pointer out first.
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      // The callback is copied before it is called, because a tap can lead to setTab() and
      // render(), which discards the body this card sits in. The copy lives on the stack, so the
      // running function doesn't depend on the card, and nothing of the card is used after the
      // call.
      const auto tap = m_onTap;
      tap();
      return;
    }
    QFrame::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Gives the keyboard the same action as the mouse; both Return and the Enter of the number pad
    // count, as Qt reports them as different keys.
    if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
      const auto tap = m_onTap;
      tap();
      return;
    }
    QFrame::keyPressEvent(event);
  }

private:
  std::function<void()> m_onTap;
};

}  // namespace

// A rounded label in shades of one tone: 12 % for the fill, 28 % for the border and the full tone
// for the text. An empty `icon` leaves the icon out. Without a parent the caller has to put the
// pill under a widget itself, as the invoice cards do with their status pills.
QWidget* adminStorePill(const QString& text, const KivoColor& tone, const QString& icon, QWidget* parent) {
  auto* pill = new QFrame(parent);
  pill->setObjectName(QStringLiteral("adminStorePill"));
  setLook(pill, KivoLook{.role = KivoRole::tintedBox, .tint = tone.at(0.12), .side = tone.at(0.28),
                         .shape = KivoShape{.radius = 999}});
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(10, 4, 10, 4);
  row->setSpacing(4);
  if (!icon.isEmpty()) row->addWidget(new KivoIconLabel(icon, 14, tone, pill));
  auto* label = new QLabel(text, pill);
  label->setObjectName(QStringLiteral("adminStorePillText"));
  setLook(label, KivoLook{.role = KivoRole::tintedText, .tint = tone, .shape = KivoShape{.weight = 700, .pixelSize = 12}});
  row->addWidget(label);
  pill->setAccessibleName(text);
  // Maximum keeps the pill from growing past its text when a row has space to spare; a layout may
  // still make it narrower.
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return pill;
}

// Builds a card with an icon tile, a large value, a label and a hint. A set `onTap` makes it
// clickable and adds the arrow in the corner; passing {} gives a card that just shows its figure,
// as for the wallet and the rating.
QWidget* adminKpiCard(const KivoColor& tone, const QString& icon, const QString& hint, const QString& label,
                      const QString& value, std::function<void()> onTap, QWidget* parent) {
  // Has to be read before the move in the next statement: a std::function that was moved from is
  // left in an unspecified state, so testing `onTap` afterwards could give the wrong answer for
  // the arrow.
  const bool tappable = bool(onTap);
  auto* card = new AdminKpiCardView(std::move(onTap), parent);
  card->setObjectName(QStringLiteral("adminKpiCard"));
  setRole(card, KivoRole::card, std::nullopt, KivoShape{.radius = 18});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(6);
  auto* top = new QHBoxLayout;
  auto* tile = new QFrame(card);
  tile->setFixedSize(38, 38);
  setRole(tile, KivoRole::tintedBox, tone.at(0.14), KivoShape{.radius = 12});
  auto* tileLayout = new QHBoxLayout(tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  tileLayout->addWidget(new KivoIconLabel(icon, 20, tone, tile), 0, Qt::AlignCenter);
  top->addWidget(tile);
  top->addStretch(1);
  if (tappable) {
    // The arrow points the way the text runs, so Arabic gets the one to the left. The direction is
    // read once, while building, and the card inherits it from its parent; the card therefore has
    // to be created under its real parent and rebuilt when the direction changes.
    auto* arrow = new KivoIconLabel(card->layoutDirection() == Qt::RightToLeft ? QStringLiteral("arrow_back")
                                                                             : QStringLiteral("arrow_forward"),
                                    18, KivoColor::mutedText(), card);
    arrow->setObjectName(QStringLiteral("adminKpiArrow"));
    top->addWidget(arrow);
  }
  column->addLayout(top);
  auto* valueLabel = new QLabel(latinRun(value), card);
  valueLabel->setObjectName(QStringLiteral("adminKpiValue"));
  setRole(valueLabel, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 22});
  column->addWidget(valueLabel);
  auto* labelText = new ClampedTextLabel(label, 2, card);
  labelText->setObjectName(QStringLiteral("adminKpiLabel"));
  setRole(labelText, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  column->addWidget(labelText);
  auto* hintText = new ClampedTextLabel(hint, 2, card);
  hintText->setObjectName(QStringLiteral("adminKpiHint"));
  setRole(hintText, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 11});
  // A card without a hint keeps no empty line under its label.
  hintText->setVisible(!hint.isEmpty());
  column->addWidget(hintText);
  // Joins label and value for screen readers, for example "Total Orders: 12". The plain `value` is
  // used here, not the latinRun() form that goes on the label.
  card->setAccessibleName(label + QStringLiteral(": ") + value);
  return card;
}

// One tab button, filled when selected and outlined otherwise. `count` is appended after two
// spaces ("Orders  12"). No count and a count of 0 differ: the first shows the label alone, the
// second shows a 0.
QPushButton* tabPill(const QString& icon, const QString& label, std::optional<qint64> count, bool selected,
                     std::function<void()> onTap, QWidget* parent) {
  QString shown = label;
  if (count) shown += QStringLiteral("  ") + QString::number(*count);
  auto* button = new QPushButton(shown, parent);
  button->setObjectName(QStringLiteral("adminStoreTab"));
  button->setAutoDefault(false);
  // The bare label and count are kept as properties, so they can be read without taking the shown
  // text apart again.
  button->setProperty("tabLabel", label);
  if (count) button->setProperty("tabCount", *count);
  setRole(button, selected ? KivoRole::filledButton : KivoRole::outlinedButton, std::nullopt,
          KivoShape{.radius = 999, .padding = QMargins(14, 8, 14, 8), .weight = 700});
  setSelected(button, selected);
  button->setIcon(iconFor(icon, 18, selected ? KivoColor::onPrimaryFill() : KivoColor::primaryText()));
  QObject::connect(button, &QPushButton::clicked, button, [onTap] {
    if (onTap) onTap();
  });
  return button;
}

// One line of a details card: icon, label, value. An empty value becomes "-", so the row keeps its
// place and a missing entry can be told from a row that isn't there. With `valueTone` the value is
// drawn in that colour, which the callers use for states such as open or locked.
QWidget* infoRowTile(const QString& icon, const QString& label, const QString& value, std::optional<KivoColor> valueTone,
                     QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("adminStoreInfoRow"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(8);
  layout->addWidget(new KivoIconLabel(icon, 16, KivoColor::mutedText(), row), 0, Qt::AlignTop);
  auto* name = new QLabel(label, row);
  name->setObjectName(QStringLiteral("adminStoreInfoLabel"));
  // A fixed label width puts the values of successive rows under one another, as each row is a
  // widget with its own layout; longer labels wrap within the 140.
  name->setFixedWidth(140);
  name->setWordWrap(true);
  setRole(name, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 13});
  layout->addWidget(name, 0, Qt::AlignTop);
  auto* shown = new QLabel(value.isEmpty() ? QStringLiteral("-") : value, row);
  shown->setObjectName(QStringLiteral("adminStoreInfoValue"));
  shown->setWordWrap(true);
  // Lets the admin select and copy a phone number, address or email with the mouse.
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Latin values (names, figures) stand by the label in Arabic too.
  shown->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (row->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
  if (valueTone) {
    setLook(shown, KivoLook{.role = KivoRole::tintedText, .tint = *valueTone, .shape = KivoShape{.weight = 700, .pixelSize = 13}});
  } else {
    setRole(shown, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  }
  layout->addWidget(shown, 1);
  return row;
}

}  // namespace admin

using namespace admin;

// Turns the user's permission names into the flags the page builds its buttons from. Without a
// user the flags keep their defaults.
AdminStorePermissions AdminStorePermissions::of(const std::optional<AppUser>& user, const AdminStoreDetailsStore& store) {
  AdminStorePermissions rights;
  if (!user) return rights;
  const auto may = [&](const char* name) { return user->hasPermission(QString::fromLatin1(name)); };
  rights.canActivateProducts = may("products.activate");
  rights.canDeactivateProducts = may("products.deactivate");
  rights.canDeleteProducts = may("products.delete");
  rights.canTopUp = may("wallet.topup");
  rights.canEditCommission = may("commission.edit");
  rights.canManageReviews = may("seller-reviews.manage");
  // Either right is enough for the location, and both flags must already be set when this line
  // runs.
  rights.canEditLocation = rights.canEditCommission || rights.canManageReviews;
  rights.canDeleteStore = may("stores.delete");
  // The right needed depends on what the button would do now: hiding an active store takes
  // "stores.deactivate", showing a hidden one takes "stores.activate". A user with just one of
  // them can switch a store one way and not back, so the flag has to be worked out again when the
  // state changes.
  rights.canToggleStore = store.isActive ? may("stores.deactivate") : may("stores.activate");
  return rights;
}

// Sets up no more than the empty root layout. The frame and the request wait for the first
// showEvent(), so a page that is created and not shown sends nothing.
AdminStoreInfoScreen::AdminStoreInfoScreen(QString id, AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_id(std::move(id)), m_deps(withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminStoreInfoScreen"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
}

AdminStoreInfoScreen::~AdminStoreInfoScreen() {
  m_searchDebounce.reset();
  // m_bodyHost is created without a parent and handed to the page in buildFrame(). While that page
  // exists it takes the host along; without one nobody else would delete it. If the screen was not
  // shown the pointer is null and the delete does nothing.
  if (!m_frame) delete m_bodyHost;
}

// Picks the English or the Arabic wording for this widget at the moment of the call. The result is
// a plain string that doesn't follow a later change of language, which is why changeEvent()
// rebuilds the frame and the body.
QString AdminStoreInfoScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Details on hand win over everything else: a reload in progress or a failed reload keeps them on
// screen. Without details the page counts as loading while a request runs or before the first one
// starts, and as failed once a request has ended with nothing.
AdminStoreInfoScreen::Body AdminStoreInfoScreen::body() const {
  if (m_details) return Body::shown;
  return m_running || !m_started ? Body::loading : Body::failed;
}

// Measures the window and not the page, so a side panel that narrows the page doesn't switch the
// layout by itself.
bool AdminStoreInfoScreen::isCompact() const {
  const QWidget* top = window();
  return (top ? top->width() : width()) < kCompactBelow;
}

// Worked out afresh on each call, so a change of user or of the store's state shows at the next
// render. Before the details arrive a default store stands in.
AdminStorePermissions AdminStoreInfoScreen::permissions() const {
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  return AdminStorePermissions::of(user, m_details ? m_details->store : AdminStoreDetailsStore{});
}

// Ignores the current tab and numbers outside 0 to 3. The numbers are shared with the switch in
// buildShown() and the table in buildTabs(); a new tab has to be added in all three places.
void AdminStoreInfoScreen::setTab(int tab) {
  if (tab == m_tab || tab < 0 || tab > 3) return;
  m_tab = tab;
  // The tab opens where its row was pressed, also at the page's end.
  if (m_frame) leaveScrollEnd(m_frame->findChild<QAbstractScrollArea*>(QStringLiteral("dashboardPageScroll")));
  render();
}

// The flag must change before render(), because the buttons read it while they are being built. An
// unchanged flag returns early and spares a rebuild of the whole body.
void AdminStoreInfoScreen::setBusy(Busy action, bool on) {
  if (m_busy[std::size_t(action)] == on) return;
  m_busy[std::size_t(action)] = on;
  render();
}

void AdminStoreInfoScreen::snack(const QString& message, std::chrono::milliseconds duration) {
  showAdminSnack(this, message, m_deps, duration);
}

// The frame is built before the first request so that there is a body to show the loading state
// in. Later shows find m_frame and m_started set and do neither again; showLocalDetails() sets
// m_started too, so a page filled that way doesn't load by itself.
void AdminStoreInfoScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_frame) {
    buildFrame();
    render();
  }
  // The details load once, when the page is first shown.
  if (!m_started) startRefresh();
}

void AdminStoreInfoScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Rebuilds only when the window crosses the compact limit, compared with what the last render
  // used. Rendering on each resize step would tear down the body over and over while the window is
  // dragged. The loading and failed views look the same at both widths, hence the test for
  // m_details.
  if (m_frame && m_details && isCompact() != m_renderedCompact) render();
}

// The title is fixed text inside the frame, so a render alone wouldn't translate it. A locale
// change that stays within the same language choice, for example from one English region to
// another, changes nothing here.
void AdminStoreInfoScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) {
    buildFrame();
    render();
  }
}

// Creates the page around the body, or replaces it after a change of language. The body host is
// kept across frames, so m_bodyLayout and the body inside it stay valid; render() should follow,
// since the old body still has the old wording.
void AdminStoreInfoScreen::buildFrame() {
  if (m_frame) {
    // The host must leave the old page first, otherwise it would be deleted together with it. The
    // old page itself goes by deleteLater(), as this can run while one of its events is still
    // being handled.
    m_bodyHost->setParent(nullptr);
    m_frame->hide();
    m_frame->deleteLater();
  }
  if (!m_bodyHost) {
    m_bodyHost = new QWidget;
    m_bodyHost->setObjectName(QStringLiteral("adminStoreBody"));
    m_bodyLayout = new QVBoxLayout(m_bodyHost);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  }
  QPointer<AdminStoreInfoScreen> self(this);
  DashboardPage::Options options;
  // The id is wrapped as left-to-right text, so that it keeps its order inside the Arabic title.
  options.title = text("Store #", "المتجر #") + bidiLtr(m_id);
  options.leading = new DashboardBackButton;
  options.showBackButton = false;
  options.maxWidth = 1160;
  options.scrollable = true;
  options.body = m_bodyHost;
  // Captures a QPointer in place of `this`, so a pull to refresh that comes when the screen is
  // gone ends without doing anything.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  m_frame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_frame);
  // Taking a widget out of its parent hides it in Qt, so a host moved over from an earlier frame
  // has to be shown again explicitly.
  m_bodyHost->show();
  // changeEvent() compares against this value to tell whether the language really turned.
  m_frameArabic = prefersArabic(this);
}

// Starts the reload without waiting for it; refresh() turns its own request errors into the failed
// state, so nothing is lost by not awaiting the result.
void AdminStoreInfoScreen::startRefresh() { runDetached(refresh()); }

// Fetches the details and renders the result. Several calls may overlap; each takes a number on
// entry, and after the wait only the one holding the latest number writes to the page. If request
// 4 answers after request 5 was started, it is dropped, even when 5 hasn't answered yet.
QCoro::Task<void> AdminStoreInfoScreen::refresh() {
  const quint64 number = ++m_requestNumber;
  m_started = true;
  m_running = true;
  // Shows the loading view for a first load or a new try after a failure. With details on hand the
  // old body stays until the answer is in, so a reload doesn't flicker or lose the place.
  if (!m_details) render();
  QPointer<AdminStoreInfoScreen> self(this);
  // Client and id are copied before the wait, because members can't be read once the screen may
  // have been destroyed.
  KivoHttpClient* http = m_deps.http;
  const QString id = m_id;
  std::optional<AdminStoreDetails> received;
  try {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    // The repository is a local of this coroutine, so it stays alive in the coroutine's frame for
    // as long as the request runs.
    auto fetching = repository.fetchStoreDetails(id);
    received = co_await std::move(fetching);
  } catch (...) {
    // An error isn't reported from here: an empty `received` is the sign of failure, and the page
    // shows the failed view if it has no older details.
    received.reset();
  }
  // Only the newest request speaks; an older or dropped one ends quietly.
  if (!self || number != self->m_requestNumber) co_return;
  self->m_running = false;
  // A failed reload leaves the previous details as they are; they are replaced as a whole, not
  // merged, when a new answer arrives.
  if (received) self->m_details = std::move(received);
  self->render();
}

// Puts details on screen that the caller already holds, without waiting for the service. Works
// before the first show as well: render() then returns at once and showEvent() builds the body
// from m_details.
void AdminStoreInfoScreen::showLocalDetails(AdminStoreDetails details) {
  // Has to be read before m_running is cleared below. A running request is made outdated by the
  // new number, so it is started again at the end; otherwise the reload someone asked for would be
  // lost without a trace.
  const bool refreshWasRunning = m_running;
  ++m_requestNumber;  // what is still on its way is older than this
  m_running = false;
  m_started = true;
  m_details = std::move(details);
  render();
  if (refreshWasRunning) startRefresh();
}

// Rebuilds the whole body from the current state; there is no partial update. It may be called at
// any time and does nothing until the frame exists, in which case rendered() isn't emitted either.
void AdminStoreInfoScreen::render() {
  if (!m_frame) return;
  // The search field lives on across renders: it leaves the old body before that goes.
  const bool searching = m_search && m_search->hasFocus();
  // Moving the field to the screen itself keeps it from being deleted with the old body. It stays
  // hidden there unless the tab being built takes it in again. The focus was noted above because
  // hiding a widget makes it lose the focus.
  if (m_search) {
    m_search->hide();
    m_search->setParent(this);
  }
  // Removed and hidden at once, but deleted later: render() often runs from the click of a button
  // inside this very body, and deleting the sender during its own signal would crash.
  if (m_body) {
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    m_body->deleteLater();
  }
  // Remembered for resizeEvent(), which renders again when the window no longer matches the layout
  // chosen here.
  m_renderedCompact = isCompact();
  QWidget* body = m_details ? buildShown(m_bodyHost) : buildStateView(m_bodyHost);
  m_body = body;
  m_bodyLayout->addWidget(body);
  body->show();
  // Gives the focus back only if the new body shows the field, so typing goes on across a render
  // of the products list, while a switch to another tab doesn't send keys into a hidden field.
  if (searching && m_search && m_search->isVisibleTo(this)) m_search->setFocus(Qt::OtherFocusReason);
  emit rendered();
}

// The view for a page without details. It tells just loading and failed apart, so it must not be
// asked for while m_details is set; render() sees to that.
QWidget* AdminStoreInfoScreen::buildStateView(QWidget* parent) {
  DashboardEmptyState::Options options;
  if (body() == Body::failed) {
    options.title = text("Failed", "فشل");
    options.message = text("Could not load store details.", "تعذر تحميل تفاصيل المتجر.");
    options.icon = QStringLiteral("error_outline");
  } else {
    options.title = text("Loading", "جارٍ التحميل");
    options.message = text("Fetching store details…", "جارٍ تحميل تفاصيل المتجر…");
    options.icon = QStringLiteral("hourglass_top");
  }
  auto* view = new DashboardEmptyState(options, parent);
  view->setObjectName(QStringLiteral("adminStoreState"));
  return view;
}

// Requires m_details. The rights are worked out once and passed down, so the header and the
// overview judge by the same values. `details` refers into m_details, which the builders may read
// but closures must not keep, as a later refresh replaces it.
QWidget* AdminStoreInfoScreen::buildShown(QWidget* parent) {
  const AdminStoreDetails& details = *m_details;
  const AdminStorePermissions rights = permissions();
  auto* body = new QWidget(parent);
  body->setObjectName(QStringLiteral("adminStoreShown"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(buildHeaderCard(body, details, rights));
  column->addWidget(buildKeyFigures(body, details));
  column->addWidget(buildTabs(body, details));
  QWidget* content = nullptr;
  // Only the chosen tab is built; the others don't exist until setTab() renders again. Tab 0 comes
  // through the default case.
  switch (m_tab) {
    case 1: content = buildOrdersTab(body); break;
    case 2: content = buildProductsTab(body, details); break;
    case 3: content = buildInvoices(body, details); break;
    default: content = buildOverview(body, details.store, rights); break;
  }
  column->addWidget(content);
  column->addStretch(1);
  dropNestedShadows(body);
  return body;
}

// Logo, name, state pills and address, with the action buttons under a divider. Pills for optional
// facts are left out when there is nothing to say, so their number varies and they sit in a flow
// layout that wraps.
QWidget* AdminStoreInfoScreen::buildHeaderCard(QWidget* parent, const AdminStoreDetails& details, const AdminStorePermissions& rights) {
  const AdminStoreDetailsStore& store = details.store;
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(18, 18, 18, 18), .borderRadius = 22}, parent);
  card->setObjectName(QStringLiteral("adminStoreHeader"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  auto* top = new QHBoxLayout;
  top->setSpacing(14);
  // Created before it is known where it goes: with no usable logo address it becomes the logo
  // itself, otherwise it is handed to the network image as its placeholder. Both branches take it
  // over, so it isn't left without an owner.
  auto* placeholder = new QFrame;
  setRole(placeholder, KivoRole::tintedBox, KivoColor::primary().at(0.12), KivoShape{.radius = 18});
  auto* placeholderLayout = new QHBoxLayout(placeholder);
  placeholderLayout->addWidget(new KivoIconLabel(QStringLiteral("storefront"), 36, KivoColor::primary(), placeholder), 0, Qt::AlignCenter);
  QWidget* logo = nullptr;
  // A logo of nothing but spaces counts as none. The address after resolving is tested again
  // below, as that step can come back empty as well.
  const QString logoUrl = store.logo.trimmed().isEmpty() ? QString() : resolvePublicImageUrl(store.logo, m_deps.apiBase);
  if (logoUrl.isEmpty()) {
    logo = placeholder;
    logo->setParent(card);
  } else {
    logo = new KivoNetworkImage(logoUrl, placeholder, KivoNetworkImage::Options{.width = 82, .height = 82}, card);
  }
  logo->setObjectName(QStringLiteral("adminStoreLogo"));
  logo->setFixedSize(82, 82);
  top->addWidget(logo, 0, Qt::AlignTop);

  auto* identity = new QVBoxLayout;
  identity->setSpacing(8);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(10);
  auto* name = new QLabel(store.name, card);
  name->setObjectName(QStringLiteral("adminStoreName"));
  name->setWordWrap(true);
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 22});
  nameRow->addWidget(name, 0);
  QWidget* state = store.isActive ? adminStorePill(text("Active", "نشط"), store_tone::green(), QStringLiteral("check_circle"), card)
                                  : adminStorePill(text("Hidden", "مخفي"), store_tone::slate(), QStringLiteral("visibility_off"), card);
  state->setObjectName(QStringLiteral("adminStoreStatePill"));
  nameRow->addWidget(state, 0, Qt::AlignVCenter);
  nameRow->addStretch(1);
  identity->addLayout(nameRow);

  auto* pills = new QWidget(card);
  pills->setObjectName(QStringLiteral("adminStorePills"));
  auto* flow = new KivoFlowLayout(pills, 8);
  // Gives the pill its own object name in place of the common one set by adminStorePill(), so that
  // single pills can be found by name.
  const auto pill = [&](const char* objectName, const QString& label, const KivoColor& tone, const QString& icon = {}) {
    QWidget* made = adminStorePill(label, tone, icon, pills);
    made->setObjectName(QString::fromLatin1(objectName));
    flow->addWidget(made);
  };
  pill("adminStorePillId", text("ID", "المعرف") + QStringLiteral(": ") + bidiLtr(store.id), KivoColor::primary());
  if (store.billingCanOperate) {
    pill("adminStorePillAccess", text("Store Open", "المتجر مفتوح"), store_tone::green(), QStringLiteral("lock_open"));
  } else {
    pill("adminStorePillAccess", text("Store Locked", "المتجر موقوف"), store_tone::red(), QStringLiteral("lock"));
  }
  // A rating of 4.5 with 12 reviews reads "★ 4.5 (12)". The figures are wrapped as one
  // left-to-right run so that the brackets and the count keep their order in Arabic.
  pill("adminStorePillRating",
       QStringLiteral("★ ") + bidiLtr(formatFixedDecimals(store.rating, 1) + QStringLiteral(" (") + QString::number(store.reviews) + QStringLiteral(")")),
       store_tone::amber());
  // "N/A" is treated like an empty city. The comparison is exact, so another spelling of it would
  // be shown as a city name.
  if (!store.city.isEmpty() && store.city != QLatin1String("N/A")) pill("adminStorePillCity", store.city, store_tone::sky(), QStringLiteral("location_on"));
  // Asks whether both values are present, not whether they are nonzero: a coordinate of 0 still
  // counts as pinned. The overview uses the same test for its coordinates row.
  if (store.lat && store.lng) pill("adminStorePillLocation", text("Location pinned 📍", "الموقع محدد 📍"), store_tone::teal());
  if (store.pickupEnabled) pill("adminStorePillPickup", text("Pickup enabled", "استلام من المحل متاح"), store_tone::emerald(), QStringLiteral("shopping_bag"));
  if (store.isOrdersPaused) pill("adminStorePillPaused", text("⚠️ Orders Paused", "⚠️ الطلبات متوقفة مؤقتاً"), store_tone::amber(), QStringLiteral("pause_circle"));
  if (!store.workingHoursLabel.isEmpty()) pill("adminStorePillHours", store.workingHoursLabel, store_tone::sky(), QStringLiteral("schedule"));
  identity->addWidget(pills);
  if (!store.address.isEmpty()) {
    auto* addressRow = new QHBoxLayout;
    addressRow->setSpacing(6);
    addressRow->addWidget(new KivoIconLabel(QStringLiteral("place"), 16, KivoColor::mutedText(), card));
    auto* address = new ClampedTextLabel(store.address, 1, card);
    address->setObjectName(QStringLiteral("adminStoreAddress"));
    setRole(address, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 13});
    addressRow->addWidget(address, 1);
    identity->addLayout(addressRow);
  }
  top->addLayout(identity, 1);
  column->addLayout(top);
  auto* divider = new QFrame(card);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);
  column->addWidget(buildActionsPanel(card, store, rights));
  return card;
}

// Builds the buttons of the header. A missing right or a running change disables a button and
// leaves it in place, so the row doesn't jump. The enabled state is fixed while building; it
// changes through setBusy() or a refresh, which both render again.
QWidget* AdminStoreInfoScreen::buildActionsPanel(QWidget* parent, const AdminStoreDetailsStore& store, const AdminStorePermissions& rights) {
  auto* panel = new AdminStoreActionsPanel(parent);
  QPointer<AdminStoreInfoScreen> self(this);
  // `run` gets the screen passed in at the click and returns the task to start, so the lambdas
  // below capture nothing that could go stale. The button is returned so that two of them can be
  // restyled. `spinning` swaps the icon for an hourglass while the change runs.
  const auto add = [&](const char* objectName, const QString& label, const QString& icon, KivoRole role, bool enabled,
                       std::function<QCoro::Task<void>(AdminStoreInfoScreen*)> run, bool spinning = false) {
    auto* button = new QPushButton(label);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    setRole(button, role, std::nullopt, KivoShape{.radius = 12, .padding = QMargins(12, 8, 12, 8), .weight = 700, .pixelSize = 13});
    button->setIcon(iconFor(spinning ? QStringLiteral("hourglass_top") : icon, 18,
                            role == KivoRole::filledButton ? KivoColor::onPrimaryFill() : KivoColor::primaryText()));
    button->setEnabled(enabled);
    QObject::connect(button, &QPushButton::clicked, this, [self, run] {
      if (self && run) runDetached(run(self.data()));
    });
    panel->add(button);
    return button;
  };
  add("adminStoreActionRatings", text("Add ratings", "إضافة التقييمات"), QStringLiteral("star"), KivoRole::filledButton,
      rights.canManageReviews && !busy(Busy::addingRatings), [](AdminStoreInfoScreen* s) { return s->addRatings(); },
      busy(Busy::addingRatings));
  // The one button that is left out altogether: a store billed by monthly invoice isn't topped up.
  // The text must match the service's value exactly; other values count as wallet billing, here as
  // in the overview.
  if (store.billingMode != QLatin1String("monthly_invoice")) {
    add("adminStoreActionTopUp", text("Top up", "شحن"), QStringLiteral("account_balance_wallet"), KivoRole::tonalButton,
        rights.canTopUp && !busy(Busy::toppingUp), [](AdminStoreInfoScreen* s) { return s->topup(); }, busy(Busy::toppingUp));
  }
  add("adminStoreActionCommission", text("Store commission", "عمولة المتجر"), QStringLiteral("percent"), KivoRole::outlinedButton,
      rights.canEditCommission && !busy(Busy::commission), [](AdminStoreInfoScreen* s) { return s->editCommission(); });
  add("adminStoreActionCatalogSort", text("Display order", "ترتيب الظهور"), QStringLiteral("swap_vert"), KivoRole::outlinedButton,
      rights.canEditCommission && !busy(Busy::catalogSort), [](AdminStoreInfoScreen* s) { return s->editCatalogSort(); });
  add("adminStoreActionBilling", text("Store billing mode", "نظام تحصيل المتجر"), QStringLiteral("receipt_long"), KivoRole::outlinedButton,
      rights.canEditCommission && !busy(Busy::billing), [](AdminStoreInfoScreen* s) { return s->editBillingSettings(); });
  add("adminStoreActionPos", text("POS settings", "إعدادات الكاشير"), QStringLiteral("point_of_sale"), KivoRole::outlinedButton,
      rights.canEditCommission && !busy(Busy::posSettings), [](AdminStoreInfoScreen* s) { return s->editPosSettings(); });
  // The label names what a press will do, not the present state: a store with pickup enabled
  // offers "Disable pickup". Pause and Hide below follow the same rule.
  add("adminStoreActionPickup", store.pickupEnabled ? text("Disable pickup", "إيقاف الاستلام") : text("Enable pickup", "تفعيل الاستلام"),
      QStringLiteral("shopping_bag"), KivoRole::outlinedButton, rights.canEditCommission && !busy(Busy::pickup),
      [](AdminStoreInfoScreen* s) { return s->togglePickupSettings(); });
  add("adminStoreActionOrderAlert", text("Order alert message", "تنبيه الطلبات"), QStringLiteral("campaign"), KivoRole::outlinedButton,
      rights.canEditCommission && !busy(Busy::orderAlert), [](AdminStoreInfoScreen* s) { return s->editOrderAlertMessage(); });
  QPushButton* pause = add("adminStoreActionPause",
                           store.isOrdersPaused ? text("Resume orders", "استئناف الطلبات") : text("Pause orders", "إيقاف الطلبات مؤقتاً"),
                           store.isOrdersPaused ? QStringLiteral("pause_circle") : QStringLiteral("pause"), KivoRole::outlinedButton,
                           rights.canEditCommission && !busy(Busy::pause), [](AdminStoreInfoScreen* s) { return s->editPauseOrders(); });
  if (store.isOrdersPaused) {
    // setLook() is given a complete look, so radius, padding, weight and size repeat the values
    // from `add`. The amber marks that orders are stopped now; the icon is set again because the
    // one from `add` has the normal text colour.
    setLook(pause, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::fixed(QColor(0xFF, 0xF7, 0xE6)),
                            .ink = KivoColor::fixed(QColor(0x92, 0x40, 0x0E)), .side = store_tone::amber(),
                            .shape = KivoShape{.radius = 12, .padding = QMargins(12, 8, 12, 8), .weight = 700, .pixelSize = 13}});
    pause->setIcon(iconFor(QStringLiteral("pause_circle"), 18, KivoColor::fixed(QColor(0x92, 0x40, 0x0E)), KivoIconStyle::filled));
  }
  add("adminStoreActionWorkingHours", text("Working hours", "مواعيد العمل"), QStringLiteral("schedule"), KivoRole::outlinedButton,
      rights.canEditCommission && !busy(Busy::workingHours), [](AdminStoreInfoScreen* s) { return s->editWorkingHours(); });
  add("adminStoreActionLocation", text("Set store location", "تحديد الموقع"), QStringLiteral("add_location_alt"), KivoRole::outlinedButton,
      rights.canEditLocation && !busy(Busy::location), [](AdminStoreInfoScreen* s) { return s->editStoreLocation(); });
  // Enabled without regard to rights or busy flags. The sheet it opens keeps its own saving flag
  // and lets one change run at a time.
  add("adminStoreActionDeliveryZones", text("Area delivery pricing", "أسعار المناطق"), QStringLiteral("local_shipping"),
      KivoRole::outlinedButton, true, [](AdminStoreInfoScreen* s) { return s->openStoreDeliveryZonesSheet(); });
  // Label, icon and right all follow store.isActive; canToggleStore was worked out from the same
  // value in AdminStorePermissions::of().
  add("adminStoreActionToggle", store.isActive ? text("Hide", "إخفاء") : text("Show", "إظهار"),
      store.isActive ? QStringLiteral("visibility_off") : QStringLiteral("visibility"), KivoRole::outlinedButton,
      rights.canToggleStore && !busy(Busy::togglingStore), [](AdminStoreInfoScreen* s) { return s->toggleStoreStatus(); });
  QPushButton* remove = add("adminStoreActionDelete", text("Delete", "حذف"), QStringLiteral("delete"), KivoRole::outlinedButton,
                            rights.canDeleteStore, [](AdminStoreInfoScreen* s) { return s->deleteStore(); });
  // Red sets the button apart, as deleting can't be undone; deleteStore() asks for confirmation
  // before it sends anything.
  setLook(remove, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(),
                           .side = KivoColor::error(), .shape = KivoShape{.radius = 12, .padding = QMargins(12, 8, 12, 8), .weight = 700, .pixelSize = 13}});
  remove->setIcon(iconFor(QStringLiteral("delete"), 18, KivoColor::error()));
  return panel;
}

// The five figures at the top of the page: two columns in a compact window, one row of equal
// columns otherwise. English has shorter hints for the compact form, while Arabic uses one wording
// for both.
QWidget* AdminStoreInfoScreen::buildKeyFigures(QWidget* parent, const AdminStoreDetails& details) {
  const AdminStoreDetailsStore& store = details.store;
  const bool compact = isCompact();
  const bool arabic = prefersArabic(this);
  QPointer<AdminStoreInfoScreen> self(this);
  // Returns a tap handler bound to a tab, so the cards can open it. Sales has no tab of its own
  // and leads to the orders, like the first card.
  const auto focus = [self](int tab) {
    return [self, tab] {
      if (self) self->setTab(tab);
    };
  };
  auto* figures = new QWidget(parent);
  figures->setObjectName(QStringLiteral("adminStoreFigures"));
  figures->setProperty("compact", compact);
  const std::int64_t ordersTotal = storeOrdersTotal(details);
  const std::int64_t productsTotal = storeProductsTotal(details);
  // text() is called with an empty English wording here only when `arabic` is true, so the empty
  // string isn't shown. The pattern needs pickText() and prefersArabic() to agree on this widget.
  QWidget* orders = adminKpiCard(KivoColor::primary(), QStringLiteral("receipt_long"),
                                 arabic ? text("", "اضغط لعرض الطلبات") : (compact ? QStringLiteral("Tap to view") : QStringLiteral("Tap to view orders")),
                                 text("Total Orders", "إجمالي الطلبات"), QString::number(ordersTotal), focus(1), figures);
  QWidget* sales = adminKpiCard(store_tone::green(), QStringLiteral("payments"),
                                arabic ? text("", "المحصل منذ البداية") : (compact ? QStringLiteral("All-time sales") : QStringLiteral("All-time collected sales")),
                                text("Gross Sales", "إجمالي المبيعات"), QStringLiteral("EGP ") + storeWhole(storeGrossSalesTotal(details)), focus(1), figures);
  QWidget* products = adminKpiCard(store_tone::sky(), QStringLiteral("inventory_2"),
                                   arabic ? text("", "اضغط لعرض المنتجات") : (compact ? QStringLiteral("Tap to view") : QStringLiteral("Tap to view products")),
                                   text("Total Products", "إجمالي المنتجات"), QString::number(productsTotal), focus(2), figures);
  const QString walletLabel = arabic ? text("", "رصيد المحفظة") : (compact ? QStringLiteral("Wallet") : QStringLiteral("Wallet Balance"));
  const QString minLabel = compact ? text("Min", "الحد") : text("Min allowed", "الحد الأدنى");
  // Green from 0 upwards, red below, whatever the allowed minimum is. A balance of -40 with a
  // minimum of -100 is shown in red as "EGP -40" with the hint "Min: EGP -100" when compact. The
  // {} passes no callback, so the card can't be tapped.
  QWidget* wallet = adminKpiCard(store.wallet >= 0 ? store_tone::green() : store_tone::red(), QStringLiteral("account_balance_wallet"),
                                 minLabel + QStringLiteral(": EGP ") + storeWhole(store.walletMinAllowedBalance), walletLabel,
                                 QStringLiteral("EGP ") + storeWhole(store.wallet), {}, figures);
  QWidget* rating = adminKpiCard(store_tone::amber(), QStringLiteral("star"),
                                 QString::number(store.reviews) + QLatin1Char(' ') + text("reviews", "تقييم"),
                                 text("Store Rating", "تقييم المتجر"), formatFixedDecimals(store.rating, 1), {}, figures);
  // Replaces the common name from adminKpiCard() with one per card, so a single figure can be
  // looked up.
  orders->setObjectName(QStringLiteral("adminStoreKpiOrders"));
  sales->setObjectName(QStringLiteral("adminStoreKpiSales"));
  products->setObjectName(QStringLiteral("adminStoreKpiProducts"));
  wallet->setObjectName(QStringLiteral("adminStoreKpiWallet"));
  rating->setObjectName(QStringLiteral("adminStoreKpiRating"));
  auto* grid = new QGridLayout(figures);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(12);
  if (compact) {
    grid->addWidget(orders, 0, 0);
    grid->addWidget(sales, 0, 1);
    grid->addWidget(products, 1, 0);
    grid->addWidget(wallet, 1, 1);
    // The fifth card spans both columns, so the last row has no hole.
    grid->addWidget(rating, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
  } else {
    int column = 0;
    for (QWidget* card : {orders, sales, products, wallet, rating}) {
      grid->addWidget(card, 0, column);
      grid->setColumnStretch(column, 1);
      ++column;
    }
  }
  return figures;
}

// The row of tabs in an area that scrolls sideways, for windows too narrow to hold the four. It is
// built anew with the body, which is how the selected tab and the counts get updated.
QWidget* AdminStoreInfoScreen::buildTabs(QWidget* parent, const AdminStoreDetails& details) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  QPointer<AdminStoreInfoScreen> self(this);
  // Both kinds of invoice share one tab, so their numbers are added: 3 monthly and 2 POS invoices
  // show 5. With none the count is left out, whereas orders and products show a 0.
  const qint64 invoices = qint64(details.monthlyInvoices.size() + details.posInvoices.size());
  struct TabSpec {
    const char* icon;
    QString label;
    std::optional<qint64> count;
  };
  const TabSpec tabs[] = {
      {"dashboard", text("Overview", "نظرة عامة والبيانات"), std::nullopt},
      {"receipt_long", text("Orders", "الطلبات"), storeOrdersTotal(details)},
      {"inventory_2", text("Products", "المنتجات"), storeProductsTotal(details)},
      {"request_quote", text("Invoices", "الفواتير والماليات"), invoices > 0 ? std::optional<qint64>(invoices) : std::nullopt},
  };
  // `index` is the place in the table, the number given to setTab() and the end of the object name
  // at once, so the order of the table must match the switch in buildShown().
  for (int index = 0; index < 4; ++index) {
    QPushButton* pill = tabPill(QString::fromLatin1(tabs[index].icon), tabs[index].label, tabs[index].count, index == m_tab,
                                [self, index] {
                                  if (self) self->setTab(index);
                                }, row);
    pill->setObjectName(QStringLiteral("adminStoreTab%1").arg(index));
    layout->addWidget(pill);
  }
  layout->addStretch(1);
  auto* scroll = new AdminSidewaysScroll(row, parent);
  scroll->setObjectName(QStringLiteral("adminStoreTabs"));
  return scroll;
}

// Two cards, contact data and money matters, side by side from kOverviewSideBySideFrom on and one
// above the other below it. The rights are needed for the map button alone.
QWidget* AdminStoreInfoScreen::buildOverview(QWidget* parent, const AdminStoreDetailsStore& store, const AdminStorePermissions& rights) {
  auto* overview = new QWidget(parent);
  overview->setObjectName(QStringLiteral("adminStoreOverview"));
  auto* grid = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(kOverviewSideBySideFrom, {1, 1}), 14, 14, 14, overview);
  // Makes the cards equally high when side by side; the stretch at the end of each column takes up
  // the difference, so the rows stay together at the top.
  grid->setEqualHeights(true);

  auto* contact = new QWidget(overview);
  contact->setObjectName(QStringLiteral("adminStoreContactCard"));
  QVBoxLayout* contactColumn = addAdminTitledCard(contact, text("Store & Contact Info", "بيانات المتجر والتواصل"),
                                                  QStringLiteral("adminStoreContactTitle"));
  // addAdminTitledCard() returns the layout to fill; rows need the widget that layout belongs to
  // as their parent, not the outer `contact`.
  QWidget* host = contactColumn->parentWidget();
  contactColumn->addWidget(infoRowTile(QStringLiteral("person"), text("Owner", "المالك"), store.owner, std::nullopt, host));
  contactColumn->addWidget(infoRowTile(QStringLiteral("phone"), text("Phone", "الهاتف"), store.phone, std::nullopt, host));
  contactColumn->addWidget(infoRowTile(QStringLiteral("mail"), text("Email", "البريد الإلكتروني"), store.email, std::nullopt, host));
  contactColumn->addWidget(infoRowTile(QStringLiteral("location_city"), text("City", "المدينة"), store.city, std::nullopt, host));
  contactColumn->addWidget(infoRowTile(QStringLiteral("place"), text("Address", "العنوان"), store.address, std::nullopt, host));
  const bool pinned = store.lat && store.lng;
  if (pinned) {
    // Six decimals for both values, so 30.0444 and 31.2357 read "30.044400, 31.235700". The pair
    // is kept left to right so that latitude comes first in Arabic as well. Reading the values
    // with * relies on the `pinned` test above.
    QWidget* coordinates = infoRowTile(QStringLiteral("my_location"), text("Map coordinates", "الموقع على الخريطة"),
                                       bidiLtr(formatFixedDecimals(*store.lat, 6) + QStringLiteral(", ") + formatFixedDecimals(*store.lng, 6)),
                                       std::nullopt, host);
    coordinates->setObjectName(QStringLiteral("adminStoreCoordinates"));
    contactColumn->addWidget(coordinates);
  }
  auto* mapButton = new QPushButton(pinned ? text("Edit map location", "تعديل الموقع على الخريطة")
                                           : text("Pick location on map", "تحديد الموقع على الخريطة"),
                                    host);
  mapButton->setObjectName(QStringLiteral("adminStoreMapButton"));
  mapButton->setAutoDefault(false);
  setRole(mapButton, KivoRole::tonalButton, std::nullopt, KivoShape{.radius = 12});
  mapButton->setIcon(iconFor(QStringLiteral("map"), 18, KivoColor::primaryText()));
  // Same condition and same action as the location button in the header, so the two are enabled
  // and disabled together.
  mapButton->setEnabled(rights.canEditLocation && !busy(Busy::location));
  QPointer<AdminStoreInfoScreen> self(this);
  connect(mapButton, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->editStoreLocation());
  });
  contactColumn->addWidget(mapButton, 0, readingStart(this));
  // An index of 0 is shown as "0"; "Default" stands for a store that has no index set.
  contactColumn->addWidget(infoRowTile(QStringLiteral("swap_vert"), text("Display order", "ترتيب الظهور"),
                                       store.catalogSortIndex ? QString::number(*store.catalogSortIndex) : text("Default", "افتراضي"),
                                       std::nullopt, host));
  contactColumn->addWidget(infoRowTile(QStringLiteral("shopping_bag"), text("Store pickup", "الاستلام من المحل"),
                                       store.pickupEnabled ? text("Enabled", "متاح") : text("Disabled", "غير متاح"),
                                       store.pickupEnabled ? store_tone::green() : store_tone::red(), host));
  contactColumn->addStretch(1);
  grid->addWidget(contact);

  auto* money = new QWidget(overview);
  money->setObjectName(QStringLiteral("adminStoreMoneyCard"));
  QVBoxLayout* moneyColumn = addAdminTitledCard(money, text("Commissions & Operations", "العمولات وإعدادات التشغيل"),
                                                QStringLiteral("adminStoreMoneyTitle"));
  QWidget* moneyHost = moneyColumn->parentWidget();
  const auto row = [&](const char* icon, const QString& label, const QString& value, std::optional<KivoColor> tone = std::nullopt) {
    moneyColumn->addWidget(infoRowTile(QString::fromLatin1(icon), label, value, tone, moneyHost));
  };
  // Anything other than "monthly_invoice" reads as wallet, the same rule by which the header
  // offers "Top up".
  row("receipt_long", text("Billing mode", "نظام التحصيل"),
      store.billingMode == QLatin1String("monthly_invoice") ? text("Monthly invoice", "فاتورة شهرية") : text("Wallet", "رصيد / محفظة"));
  row("storefront", text("Store access", "تشغيل المحل"), store.billingCanOperate ? text("Open", "مفتوح للطلبات") : text("Locked", "موقوف"),
      store.billingCanOperate ? store_tone::green() : store_tone::red());
  row("percent", text("Effective rate", "العمولة الفعلية"), formatPercentValue(store.effectiveSellerCommissionPercent) + QLatin1Char('%'));
  // The store's own rate, if one is set. Without it the row says that the global default applies,
  // while the row above gives the rate in force either way.
  row("tune", text("Custom commission", "العمولة المخصصة"),
      store.sellerCommissionPercent ? formatPercentValue(*store.sellerCommissionPercent) + QLatin1Char('%') : text("Global default", "افتراضية عامة"));
  row("delivery_dining", text("Collect via driver", "تحصيل من الدليفري"),
      store.collectCommissionFromDelivery ? text("Yes", "نعم (مفعل)") : text("No", "لا (من المحل)"));
  row("point_of_sale", text("POS commission", "عمولة الكاشير"), formatPercentValue(store.effectivePosCommissionPercent) + QLatin1Char('%'));
  row("lock_open", text("POS access", "تشغيل الكاشير"), store.posCanOperate ? text("Open", "متاح ومفتوح") : text("Locked", "مقفول حتى السداد"),
      store.posCanOperate ? store_tone::green() : store_tone::red());
  // A message of only spaces gets no row. The check trims, but the text is shown as it was saved.
  if (!store.orderAlertMessage.trimmed().isEmpty()) row("campaign", text("Alert msg", "رسالة التنبيه"), store.orderAlertMessage, store_tone::amber());
  if (!store.workingHoursLabel.isEmpty()) row("schedule", text("Working hours", "مواعيد العمل"), store.workingHoursLabel, store_tone::sky());
  if (store.isOrdersPaused) {
    // The reason is optional, so a pause without one still gets a row that says "Paused".
    row("pause_circle", text("Orders paused", "إيقاف الطلبات"),
        store.ordersPauseMessage.isEmpty() ? text("Paused", "متوقف مؤقتاً") : store.ordersPauseMessage, store_tone::amber());
  }
  moneyColumn->addStretch(1);
  grid->addWidget(money);
  return overview;
}

// Shows the invoices in two groups, monthly and POS, each left out when it is empty; if both are,
// a single card says so. The cards of both groups come from one builder and differ in width, tone,
// text lines and the action behind the button.
QWidget* AdminStoreInfoScreen::buildInvoices(QWidget* parent, const AdminStoreDetails& details) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("adminStoreInvoices"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  if (details.monthlyInvoices.empty() && details.posInvoices.empty()) {
    auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(24, 32, 24, 32), .borderRadius = 20}, panel);
    card->setObjectName(QStringLiteral("adminStoreNoInvoices"));
    auto* inner = new QVBoxLayout(card->content());
    inner->addWidget(new KivoIconLabel(QStringLiteral("receipt_long"), 48, KivoColor::mutedText(), card), 0, Qt::AlignHCenter);
    auto* message = new QLabel(text("No invoices recorded for this store", "لا توجد فواتير مسجلة لهذا المتجر"), card);
    message->setObjectName(QStringLiteral("adminStoreNoInvoicesText"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    setRole(message, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 14});
    inner->addWidget(message);
    column->addWidget(card);
    return panel;
  }
  const bool compact = isCompact();
  QPointer<AdminStoreInfoScreen> self(this);
  // Makes the frame of a group with title and count, and returns the widget that holds the cards
  // together with its flow layout. The caller needs both: the widget as parent for the cards, the
  // layout to add them to.
  const auto group = [&](const char* objectName, const QString& icon, const QString& title, int count, const KivoColor& tone) {
    auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 20}, panel);
    card->setObjectName(QString::fromLatin1(objectName));
    auto* inner = new QVBoxLayout(card->content());
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(12);
    auto* head = new QHBoxLayout;
    auto* tile = new QFrame(card);
    tile->setFixedSize(36, 36);
    setRole(tile, KivoRole::tintedBox, tone.at(0.14), KivoShape{.radius = 10});
    auto* tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(new KivoIconLabel(icon, 20, tone, tile), 0, Qt::AlignCenter);
    head->addWidget(tile);
    auto* heading = new QLabel(title, card);
    setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
    head->addWidget(heading, 1);
    head->addWidget(adminStorePill(QString::number(count), tone, {}, card));
    inner->addLayout(head);
    auto* cards = new QWidget(card);
    auto* flow = new KivoFlowLayout(cards, 12);
    inner->addWidget(cards);
    column->addWidget(card);
    return std::pair<QWidget*, KivoFlowLayout*>(cards, flow);
  };
  // `width` applies to a wide window only; a compact one lets the card stretch. `paid` wins over
  // `enabled`, and `overdue` changes nothing but the colour of the border.
  const auto invoiceCard = [&](QWidget* host, int width, const QString& month, QWidget* statusPill, const QString& amount,
                               const KivoColor& amountTone, const QStringList& lines, const QString& buttonText, bool paid,
                               bool enabled, bool overdue, std::function<void()> onPress) {
    auto* card = new QFrame(host);
    card->setObjectName(QStringLiteral("adminStoreInvoiceCard"));
    if (overdue) {
      setLook(card, KivoLook{.role = KivoRole::card, .side = KivoColor::fixed(QColor(0xFC, 0xA5, 0xA5)), .shape = KivoShape{.radius = 16}});
    } else {
      setRole(card, KivoRole::card, std::nullopt, KivoShape{.radius = 16});
    }
    if (compact) {
      card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
      card->setMinimumWidth(std::max(200, host->width()));
    } else {
      card->setFixedWidth(width);
    }
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(14, 14, 14, 14);
    inner->setSpacing(6);
    auto* top = new QHBoxLayout;
    auto* title = new QLabel(month, card);
    title->setObjectName(QStringLiteral("adminStoreInvoiceMonth"));
    setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 15});
    top->addWidget(title, 1);
    // The pill is made by the caller without a parent, before the card exists, so it is taken over
    // here.
    statusPill->setParent(card);
    top->addWidget(statusPill);
    inner->addLayout(top);
    auto* amountLabel = new QLabel(latinRun(amount), card);
    amountLabel->setObjectName(QStringLiteral("adminStoreInvoiceAmount"));
    setLook(amountLabel, KivoLook{.role = KivoRole::tintedText, .tint = amountTone, .shape = KivoShape{.weight = 900, .pixelSize = 22}});
    inner->addWidget(amountLabel);
    for (int i = 0; i < lines.size(); ++i) {
      auto* line = new QLabel(lines[i], card);
      line->setObjectName(QStringLiteral("adminStoreInvoiceLine"));
      // The third line is the due date of a monthly invoice, drawn fainter than the figures. POS
      // invoices pass one line and have none, so the order of `lines` matters.
      setRole(line, i == 2 ? KivoRole::mutedText : KivoRole::bodyText, std::nullopt, KivoShape{.pixelSize = 13});
      inner->addWidget(line);
    }
    auto* button = new QPushButton(buttonText, card);
    button->setObjectName(QStringLiteral("adminStoreInvoiceMarkPaid"));
    button->setAutoDefault(false);
    setRole(button, KivoRole::tonalButton, paid ? store_tone::green() : amountTone, KivoShape{.radius = 12});
    // A paid invoice can't be marked again. `enabled` comes from a flag shared by the whole group,
    // so while one invoice is being marked, the unpaid others of its kind are disabled too.
    button->setEnabled(!paid && enabled);
    QObject::connect(button, &QPushButton::clicked, this, [onPress] {
      if (onPress) onPress();
    });
    inner->addWidget(button);
    return card;
  };
  if (!details.monthlyInvoices.empty()) {
    auto [cards, flow] = group("adminStoreMonthlyInvoices", QStringLiteral("receipt_long"), text("Monthly Store Invoices", "فواتير المحل الشهرية"),
                               int(details.monthlyInvoices.size()), KivoColor::primary());
    for (const AdminStoreMonthlyInvoice& invoice : details.monthlyInvoices) {
      // "paid" and "overdue" are matched exactly; another status, also one added later, falls to
      // "Pending" and keeps its button.
      const bool paid = invoice.status == QLatin1String("paid");
      const bool overdue = !paid && invoice.status == QLatin1String("overdue");
      QWidget* status = paid      ? adminStorePill(text("Paid", "تم السداد"), store_tone::green())
                        : overdue ? adminStorePill(text("Overdue", "متأخرة"), store_tone::red())
                                  : adminStorePill(text("Pending", "مستحقة"), store_tone::amber());
      status->setObjectName(QStringLiteral("adminStoreInvoiceStatus"));
      // The id is copied for the closure. `invoice` lives inside m_details, which a refresh may
      // replace while the button is still there to be clicked.
      const QString id = invoice.id;
      flow->addWidget(invoiceCard(cards, 300, invoice.month, status, formatInvoiceAmount(invoice.invoiceAmount), KivoColor::primary(),
                                  {text("Sales", "المبيعات") + QStringLiteral(": ") + latinRun(formatInvoiceAmount(invoice.grossSales)),
                                   text("Orders", "الطلبات") + QStringLiteral(": ") + QString::number(invoice.ordersCount),
                                   text("Due", "الاستحقاق") + QStringLiteral(": ") + invoice.dueAt},
                                  paid ? text("Paid", "تم السداد") : text("Mark paid", "تأكيد السداد"), paid,
                                  !busy(Busy::markingMonthlyInvoice), overdue, [self, id] {
                                    if (self) runDetached(self->markMonthlyInvoicePaid(id));
                                  }));
    }
  }
  if (!details.posInvoices.empty()) {
    auto [cards, flow] = group("adminStorePosInvoices", QStringLiteral("point_of_sale"), text("POS Commission Invoices", "فواتير الكاشير"),
                               int(details.posInvoices.size()), store_tone::sky());
    // POS invoices know just paid and pending here, so `false` is passed for overdue and the
    // border stays plain.
    for (const AdminStorePosInvoice& invoice : details.posInvoices) {
      const bool paid = invoice.status == QLatin1String("paid");
      QWidget* status = paid ? adminStorePill(text("Paid", "تم السداد"), store_tone::green())
                             : adminStorePill(text("Pending", "مستحقة"), store_tone::amber());
      status->setObjectName(QStringLiteral("adminStoreInvoiceStatus"));
      const QString id = invoice.id;
      flow->addWidget(invoiceCard(cards, 280, invoice.month, status, formatInvoiceAmount(invoice.invoiceAmount), store_tone::sky(),
                                  {text("Sales", "المبيعات") + QStringLiteral(": ") + latinRun(formatInvoiceAmount(invoice.grossSales))},
                                  paid ? text("Paid", "تم السداد") : text("Mark paid", "تأكيد السداد"), paid,
                                  !busy(Busy::markingPosInvoice), false, [self, id] {
                                    if (self) runDetached(self->markPosInvoicePaid(id));
                                  }));
    }
  }
  return panel;
}

// ---- Actions -----------------------------------------------------------------------------------

QCoro::Task<void> AdminStoreInfoScreen::runChange(Busy action, std::function<QCoro::Task<void>()> send, QString done) {
  // Runs one change from start to end: raises the flag, waits for `send`, starts a reload, shows
  // `done` unless it is empty, and lowers the flag. An error from `send` ends as a message
  // instead, without a reload. It doesn't look at whether the flag is already up, so callers must
  // check busy() first.
  QPointer<AdminStoreInfoScreen> self(this);
  setBusy(action, true);
  const AdminScreenDeps deps = m_deps;
  try {
    // `send` is a by-value parameter and so lives in this coroutine's frame. That matters because
    // a lambda that is a coroutine reads its captures from the lambda object while it runs;
    // passing it by reference could leave those captures dangling during the wait.
    auto sending = send();
    co_await std::move(sending);
    if (!self) co_return;
    // Not awaited, so the flag comes down when the change is through and not when the reload is.
    // Until the new details arrive the page shows the old ones with the button enabled again.
    self->startRefresh();
    if (!done.isEmpty()) self->snack(done);
  } catch (...) {
    if (self) self->snack(formatError(self, std::current_exception()));
  }
  // Reached after success and after an error alike, so a failed change doesn't leave its button
  // disabled for good.
  if (self) self->setBusy(action, false);
}

QCoro::Task<void> AdminStoreInfoScreen::toggleStoreStatus() {
  // Nothing waits between this test and setBusy() in runChange(), since a QCoro task starts
  // running as soon as it is called. A second click therefore finds the flag up and ends here.
  if (!m_details || busy(Busy::togglingStore)) co_return;
  // Read once before the request and captured by value, so the direction of the change is the one
  // the button showed when it was pressed, whatever a reload brings meanwhile.
  const bool active = m_details->store.isActive;
  KivoHttpClient* http = m_deps.http;
  const QString id = m_id;
  const std::function<QCoro::Task<void>()> send = [http, id, active]() -> QCoro::Task<void> {
    // Thrown inside the task and not checked up front, so a missing client takes the same path as
    // a failed request: runChange() shows the message and lowers the flag.
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    if (active) {
      auto hiding = repository.deactivateStore(id);
      co_await std::move(hiding);
    } else {
      auto showing = repository.activateStore(id);
      co_await std::move(showing);
    }
  };
  // The empty text means no message on success; the reload changes the state pill and the button,
  // which tells the outcome.
  auto running = runChange(Busy::togglingStore, send, QString());
  co_await std::move(running);
}

// Asks first, then deletes the store and leaves the page. It doesn't use runChange(), because a
// reload after success would ask for a store that is gone.
QCoro::Task<void> AdminStoreInfoScreen::deleteStore() {
  if (!m_details) co_return;
  // The delete request takes a number, so the digits are drawn from the id. Without digits there
  // is nothing to send, and the question isn't asked at all.
  const QString digits = storeIdDigits(m_details->store.id);
  if (digits.isEmpty()) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  const QString name = m_details->store.name;
  auto asking = confirm(this, text("Delete store", "حذف المتجر"),
                        pickText(this, QStringLiteral("Delete store ") + name + QStringLiteral("? This cannot be undone."),
                                 QStringLiteral("حذف المتجر ") + name + QStringLiteral("؟ لا يمكن التراجع عن ذلك.")),
                        text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  // The question may stay open for long, and the screen can be destroyed in that time, so both the
  // answer and `self` are checked before a member is used again.
  if (!confirmed || !self) co_return;
  bool whole = false;
  // The conversion fails for digits beyond the range of a 64-bit number, whose largest value is
  // 9223372036854775807. Nothing is sent then, rather than a request with 0.
  const qlonglong number = digits.toLongLong(&whole);
  if (!whole) co_return;
  const AdminScreenDeps deps = m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto deleting = repository.deleteStoreByUserId(number);
    co_await std::move(deleting);
    if (!self) co_return;
    // Goes back the way the page's back button would, from the current location. If the screen
    // sits in no navigator it simply stays open.
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) {
      runDashboardBack(*navigator, navigator->currentLocation());
    }
  } catch (...) {
    if (self) self->snack(formatError(self, std::current_exception()), std::chrono::seconds(4));
  }
}

// The id is taken by value because the coroutine outlives the click that started it. The flag
// covers all monthly invoices of the store, so they are marked one after another.
QCoro::Task<void> AdminStoreInfoScreen::markMonthlyInvoicePaid(QString invoiceId) {
  if (busy(Busy::markingMonthlyInvoice)) co_return;
  KivoHttpClient* http = m_deps.http;
  const QString id = m_id;
  const std::function<QCoro::Task<void>()> send = [http, id, invoiceId]() -> QCoro::Task<void> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto marking = repository.markStoreMonthlyInvoicePaid(id, invoiceId);
    co_await std::move(marking);
  };
  auto running = runChange(Busy::markingMonthlyInvoice, send, text("Monthly invoice marked as paid.", "تم تعليم الفاتورة الشهرية كمسددة."));
  co_await std::move(running);
}

// Works like the monthly one but with a flag of its own, so a POS invoice can be marked while a
// monthly one is still on its way. Both then start a reload, and the request number in refresh()
// lets the later one count.
QCoro::Task<void> AdminStoreInfoScreen::markPosInvoicePaid(QString invoiceId) {
  if (busy(Busy::markingPosInvoice)) co_return;
  KivoHttpClient* http = m_deps.http;
  const QString id = m_id;
  const std::function<QCoro::Task<void>()> send = [http, id, invoiceId]() -> QCoro::Task<void> {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto marking = repository.markStorePosInvoicePaid(id, invoiceId);
    co_await std::move(marking);
  };
  auto running = runChange(Busy::markingPosInvoice, send, text("POS invoice marked as paid.", "تم تعليم فاتورة الكاشير كمسددة."));
  co_await std::move(running);
}

}  // namespace kivo
