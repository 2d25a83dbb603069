/*
 * Hosts one point-of-sale workspace and swaps a single page in a stacked layout as the state moves
 * from loading to failure or to the workspace's own page. The constructor creates the state, the
 * cashier's cart controller and the first page, and leaves start-up to a zero timer. From then on
 * the state's changed signal runs refreshView, which builds a new page only when the wanted view
 * or the language differs from what is shown. Show events and route signals both end in
 * handleRouteChanged, which lets the cashier pick up a pending draft. The remaining methods answer
 * the hub client's calls for language, messages, navigation and confirmation.
 */
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/utils/detached_task.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/queued_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_cart_controller.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_cashier_page.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/seller_pos_desk_page.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace kivo {

namespace {

QString posShellText(const QWidget* context, const char* english, const char* arabic) {
  return posIsArabic(context) ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
}

// The frame every point-of-sale page starts from: "POS" with its header in a card, no actions.
DashboardPage::Options posShellFrameOptions(SellerPosWorkspaceMode workspace, QString title, std::optional<QString> subtitle,
                                       QWidget* body) {
  DashboardPage::Options options;
  options.title = std::move(title);
  options.subtitle = std::move(subtitle);
  options.headerInCard = true;
  options.body = body;
  options.maxWidth = 1160;
  options.path = sellerPosWorkspaceModeRoute(workspace);
  return options;
}

}  // namespace

SellerPosWorkspaceMode SellerPosScreen::workspaceFromArgument(const QString& argument) {
  // Blanks around the argument are cut before the lookup, so " deliveryDesk " still opens that
  // desk.
  return sellerPosWorkspaceModeNamed(argument.trimmed()).value_or(SellerPosWorkspaceMode::pos);
}

SellerPosScreen::SellerPosScreen(SellerPosWorkspaceMode workspace, SellerPosScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerPosScreen"));
  // The screen is passed twice, as the hub page the state speaks through and as its QObject
  // parent. The state gets a copy of m_deps.state, so buildWorkspacePage can still read the seller
  // id from m_deps.
  m_state = new SellerPosState(workspace, m_deps.state, this, this);
  if (workspace == SellerPosWorkspaceMode::pos) m_cartController = new SellerPosCartController(*m_state, this, this);
  m_stack = new QStackedLayout(this);
  m_stack->setContentsMargins(0, 0, 0, 0);
  // The pages fill the height the window gives them and never make it taller: a page is laid out
  // for its width only once it is shown, so its first, one-column arrangement asked the window for
  // its own least height, and a window never shrinks back by itself (the bill's save button then
  // sat below the screen).
  setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
  connect(m_state, &SellerPosState::changed, this, [this] { refreshView(); });
  // A new state still reports loading here, so the forced first call builds the loading page.
  refreshView(true);
  // Start-up begins once the page is made, shown or not (a cashier page under a desk starts too,
  // so that it never moves to the preferred desk later), after its first frame.
  QPointer<SellerPosScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->m_state->start();
  });
}

SellerPosScreen::~SellerPosScreen() {
  // The state detaches this page from the hub client while the page is still whole.
  delete m_state;
  // refreshView and changeEvent test this pointer, so it must not keep the address of the deleted
  // state.
  m_state = nullptr;
}

void SellerPosScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Connected at the first show and only once; a second connection would run the handler twice for
  // each route change.
  if (!m_routeHooked) {
    m_routeHooked = true;
    // With a currentPath function supplied, no signal is connected: a route change is then noticed
    // at the next show or when the owner calls handleRouteChanged.
    if (!m_deps.currentPath) {
      if (auto* object = dynamic_cast<QObject*>(ScreenNavigator::of(this));
          object && object->metaObject()->indexOfSignal("changed()") >= 0) {
        // The signal is known only by its name at run time, so the string form of connect is used.
        // It needs a declared slot, which is why handleRouteChangedSlot exists beside the public
        // method.
        connect(object, SIGNAL(changed()), this, SLOT(handleRouteChangedSlot()));
      }
    }
  }
  handleRouteChanged();
}

void SellerPosScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Page texts are fixed when a page is built, so a change of language needs a rebuild. A locale
  // change that keeps the language leaves the page, and what was typed in it, alone.
  if (event->type() == QEvent::LocaleChange && m_state && posIsArabic(this) != m_builtArabic) refreshView(true);
}

void SellerPosScreen::handleRouteChangedSlot() { handleRouteChanged(); }

void SellerPosScreen::handleRouteChanged() {
  const QString path = currentRoutePath();
  // Without a known path, visibility stands in for being the current page. Otherwise the path must
  // equal the workspace's route exactly, so a child route of "/seller/pos" does not count as the
  // cashier.
  const bool current = path.isEmpty() ? isVisible() : path == sellerPosWorkspaceModeRoute(workspaceMode());
  const bool becameCurrent = current && !m_wasCurrent;
  m_wasCurrent = current;
  // Acts only on the step from not current to current. At the first show start-up has not
  // finished, so the call returns at once and bootstrap takes the draft itself.
  if (becameCurrent && workspaceMode() == SellerPosWorkspaceMode::pos) runDetached(m_state->takePendingDraftIntoCart());
}

// ---- Views -----------------------------------------------------------------------------------

void SellerPosScreen::refreshView(bool force) {
  if (!m_state) return;
  View next = View::workspace;
  // Failure is tested before loading because a start-up that fails while loading keeps isLoading()
  // true; the other order would leave the progress ring up and never offer the retry.
  if (m_state->startupFailure()) next = View::failure;
  else if (m_state->isLoading()) next = View::loading;
  const bool arabic = posIsArabic(this);
  // changed also fires for things like a new search text or category. Those end here, so the
  // workspace page keeps its widgets and focus.
  if (!force && next == m_view && m_page && arabic == m_builtArabic) return;
  m_builtArabic = arabic;
  QWidget* page = nullptr;
  switch (next) {
    case View::loading: page = buildLoadingPage(); break;
    case View::failure: page = buildFailurePage(*m_state->startupFailure()); break;
    case View::workspace: page = buildWorkspacePage(); break;
  }
  showPage(page, next);
}

void SellerPosScreen::showPage(QWidget* page, View view) {
  if (m_page) {
    m_stack->removeWidget(m_page);
    // The old page may still be running a signal handler: a click on Retry starts bootstrap, whose
    // changed signal leads here before the click returns. Deleting the page directly would destroy
    // the button in the middle of its own signal.
    m_page->deleteLater();
  }
  m_page = page;
  m_view = view;
  m_stack->addWidget(page);
  m_stack->setCurrentWidget(page);
}

QWidget* SellerPosScreen::buildLoadingPage() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 48, 0, 48);
  auto* ring = new KivoSpinner(36, 3.5, KivoColor::primary(), body);
  ring->setObjectName(QStringLiteral("sellerPosLoadingRing"));
  column->addWidget(ring, 0, Qt::AlignCenter);
  auto* page = new DashboardPage(posShellFrameOptions(workspaceMode(), QStringLiteral("POS"),
                                                 PosStrings(posIsArabic(this)).loadingLocalData(), body));
  page->setObjectName(QStringLiteral("sellerPosLoadingPage"));
  return page;
}

QWidget* SellerPosScreen::buildFailurePage(const QString& failure) {
  auto* retry = new QPushButton(posShellText(this, "Retry", "إعادة المحاولة"));
  retry->setObjectName(QStringLiteral("sellerPosRetry"));
  QPointer<SellerPosScreen> self(this);
  connect(retry, &QPushButton::clicked, this, [self] {
    if (self) self->m_state->retryStartup();
  });
  DashboardEmptyState::Options empty;
  empty.title = posShellText(this, "Failed", "فشل");
  empty.message = failure;
  empty.action = retry;
  empty.icon = QStringLiteral("error_outline");
  auto* state = new DashboardEmptyState(empty);
  state->setObjectName(QStringLiteral("sellerPosStartupFailure"));
  auto* page = new DashboardPage(posShellFrameOptions(workspaceMode(), QStringLiteral("POS"), std::nullopt, state));
  page->setObjectName(QStringLiteral("sellerPosFailurePage"));
  return page;
}

QWidget* SellerPosScreen::buildWorkspacePage() {
  // Each workspace's page, built over m_state once the local data is applied.
  if (workspaceMode() == SellerPosWorkspaceMode::pos) return new SellerPosCashierPage(*m_state, *m_cartController);
  // The desk gets the id trimmed but not normalised, so it is empty when no one is signed in,
  // while the state's own sellerId() then holds the normalised form.
  return buildSellerPosDeskPage(*m_state, m_deps.state.sellerId ? m_deps.state.sellerId().trimmed() : QString(),
                                m_deps.goToRoute);
}

// ---- The hub client's page -------------------------------------------------------------------

bool SellerPosScreen::isArabic() const { return posIsArabic(this); }

void SellerPosScreen::showHubMessage(const QString& text, std::chrono::milliseconds duration) {
  // Messages for a hidden page are dropped, not kept for later.
  if (!isVisible() || text.isEmpty()) return;
  showQueuedPlainSnackBar(this, text, duration);
}

QString SellerPosScreen::currentRoutePath() const { return seller::sellerCurrentRoutePath(this, m_deps.currentPath); }

void SellerPosScreen::goToRouteAfterFrame(const QString& route) {
  QPointer<SellerPosScreen> self(this);
  // Runs on a later turn of the event loop, when the page may be gone or hidden; in both cases the
  // navigation is given up, so a page no longer in view cannot move the user.
  QTimer::singleShot(0, this, [self, route] {
    if (!self || !self->isVisible()) return;
    if (self->m_deps.goToRoute) {
      self->m_deps.goToRoute(route);
    } else if (ScreenNavigator* navigator = ScreenNavigator::of(self)) {
      navigator->go(route);
    }
  });
}

bool SellerPosScreen::openedAsCashier() const { return workspaceMode() == SellerPosWorkspaceMode::pos; }

QCoro::Task<bool> SellerPosScreen::confirmLocalPosAction(QString title, QString message, QString cancelLabel,
                                                         QString confirmLabel) {
  (void)cancelLabel;
  const bool confirmed = co_await kivoConfirm(this, std::move(title), std::move(message), std::move(confirmLabel));
  co_return confirmed;
}

}  // namespace kivo
