/*
 * Shows one product and lets the seller reload, edit or delete it. The constructor builds the page
 * frame and a first loading body, the first show event starts the request, and each render
 * replaces the whole body with one made from the state of m_load. A load is shared between the
 * screen, the request that fills it and a delete or refresh waiting on it, so a newer refresh can
 * replace m_load while the older waits still end. Requests and questions can outlast the screen,
 * so the coroutines that touch it again after a wait test a QPointer first.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_info_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_catalogue_rules.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_cards.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kivo {

using namespace seller;

namespace {

// One fact of the product: the icon in the primary colour and the label in heavy type on a pill of
// the soft surface with a thin border.
class ProductInfoMetaChip final : public QWidget {
public:
  ProductInfoMetaChip(const QString& icon, const QString& label, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sellerProductInfoFact"));
    // Maximum makes the size hint the widest the chip may be, so a short fact stays a short pill,
    // and Fixed holds the height to its hint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 7, 12, 7);
    row->setSpacing(6);
    row->addWidget(new KivoIconLabel(icon, 18, KivoColor::primaryText(), this));
    m_label = new QLabel(label, this);
    m_label->setObjectName(QStringLiteral("sellerProductInfoFactLabel"));
    setRole(m_label, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
    m_label->setMaximumWidth(360);
    row->addWidget(m_label);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const KivoTheme theme = themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the one pixel border on pixel centres and keeps it inside the
    // widget. A chip of 100 by 32 gives a box of 99 by 31, whose corner radius of 15.5 makes the
    // ends full half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(theme.dividerColor, 0.5), 1));
    painter.setBrush(softSurfaceColor(theme, 0.55, 0.18));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  }

private:
  QLabel* m_label;
};

}  // namespace

SellerProductInfoScreen::SellerProductInfoScreen(QString productId, SellerProductInfoScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_productId(std::move(productId)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerProductInfoScreen"));
  m_bodyLayout = startSellerScreenBody(this);
  // buildPage hands this container to the page frame, so it must be known before the first
  // buildPage call.
  m_container = m_bodyLayout->parentWidget();
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  // No request exists yet, so this first body is the loading panel.
  render();
}

SellerProductInfoScreen::~SellerProductInfoScreen() = default;

bool SellerProductInfoScreen::arabic() const { return prefersArabic(this); }

QString SellerProductInfoScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

TimeSource& SellerProductInfoScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// Empty while the request runs and after a failure, so a caller that must tell the two apart also
// asks loading().
std::optional<SellerProductItem> SellerProductInfoScreen::product() const {
  return m_load && m_load->done ? m_load->product : std::nullopt;
}

// Builds the frame around the body: title, back button, Edit and Delete. It runs at construction
// and again when the language changes, because the frame's texts are fixed when they are made. The
// body's container is handed on to the new frame, while the buttons and the delete spinner are
// made anew.
void SellerProductInfoScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Product #", "المنتج #") + m_productId;
  options.leading = new DashboardBackButton;
  options.showBackButton = false;
  options.maxWidth = 1160;
  // The frame keeps this callback, so it holds a QPointer instead of the bare screen and does
  // nothing once the screen is gone.
  QPointer<SellerProductInfoScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  auto* edit = new QPushButton(iconFor(QStringLiteral("edit"), 18, KivoColor::onPrimaryFill()), text("Edit", "تعديل"));
  edit->setObjectName(QStringLiteral("sellerProductInfoEdit"));
  connect(edit, &QPushButton::clicked, this, [this] {
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
      navigator->push(QStringLiteral("/seller/products/") + m_productId + QStringLiteral("/edit"));
    }
  });
  auto* remove = new QWidget;
  auto* removeRow = new QHBoxLayout(remove);
  removeRow->setContentsMargins(0, 0, 0, 0);
  m_delete = new QToolButton(remove);
  m_delete->setObjectName(QStringLiteral("sellerProductInfoDelete"));
  m_delete->setToolTip(text("Delete", "حذف"));
  m_delete->setIcon(iconFor(QStringLiteral("delete"), 22, KivoColor::error()));
  connect(m_delete, &QToolButton::clicked, this, [this] { runDetached(deleteProduct()); });
  removeRow->addWidget(m_delete);
  m_deleteSpinner = new KivoSpinner(18, 2, KivoColor::primary(), remove);
  m_deleteSpinner->setObjectName(QStringLiteral("sellerProductInfoDeleting"));
  removeRow->addWidget(m_deleteSpinner);
  // The frame can be rebuilt while a delete is being sent, so the new button and spinner take the
  // current state at once. With no delete running this hides the spinner.
  applyDeleting();
  options.actions = {edit, remove};
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  // Remembered so that changeEvent can tell a real change of language from a locale change that
  // keeps it.
  m_frameArabic = arabic();
}

void SellerProductInfoScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come each time the screen appears again, but only the first starts a request.
  // Later ones keep the product already loaded until a refresh.
  if (m_started) return;
  m_started = true;
  m_load = startLoad();
  render();
}

void SellerProductInfoScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The frame is rebuilt only when the language differs from the one it was built in. The body
    // is rendered in either case, since its texts are picked while it is built.
    if (arabic() != m_frameArabic) buildPage();
    render();
  }
}

// Starts a request and returns its load without storing it: the caller decides whether it becomes
// m_load, and only then does the screen show it. Without a client the load comes back already done
// and without a product, which the body shows as the failure panel.
std::shared_ptr<SellerProductLoad> SellerProductInfoScreen::startLoad() {
  auto load = std::make_shared<SellerProductLoad>();
  if (!m_deps.http) {
    load->done = true;
    return load;
  }
  // The client and the id are copied out so that the request reads nothing through the screen and
  // can finish after it is gone. The client has to live as long as the request.
  QPointer<SellerProductInfoScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  const QString id = m_productId;
  runDetached([load, self, http, id]() -> QCoro::Task<void> {
    try {
      SellerPortalRepository repository(*http);
      QCoro::Task<SellerProductItem> request = repository.fetchProduct(id);
      load->product = co_await std::move(request);
    } catch (...) {
      // A failure is kept only as a missing product. The error itself is dropped, so the failure
      // panel has one general message.
      load->product.reset();
    }
    // done is set before the signal, because waiters test it in a loop: one woken by the signal
    // must find it true, and one that comes later must not wait for a signal that has already
    // passed.
    load->done = true;
    emit load->finished();
    // Only the screen's current request shows its answer.
    if (self && self->m_load == load) self->render();
  });
  return load;
}

// Puts the new load in place and shows the loading panel before the first wait. After that it uses
// only its own pointer to the load, so the wait ends properly even if the screen closes or another
// refresh replaces m_load.
QCoro::Task<void> SellerProductInfoScreen::refresh() {
  std::shared_ptr<SellerProductLoad> load = startLoad();
  m_load = load;
  render();
  while (!load->done) co_await qCoro(load.get(), &SellerProductLoad::finished);
}

void SellerProductInfoScreen::applyDeleting() {
  // Both widgets belong to the current frame and are held by QPointer, so either may be null here.
  if (m_delete) {
    m_delete->setVisible(!m_deleting);
    m_delete->setEnabled(!m_deleting);
  }
  if (m_deleteSpinner) m_deleteSpinner->setVisible(m_deleting);
}

QCoro::Task<void> SellerProductInfoScreen::deleteProduct() {
  // One press, one delete: a press while a delete is on its way (reading the product, asking or
  // sending) starts nothing.
  if (m_deleteFlow || m_deleting || !m_deps.http) co_return;
  // Set from the press on, while m_deleting follows only when the request is sent. During the wait
  // for the product and the question the button therefore still shows, and this flag alone turns a
  // second press away.
  m_deleteFlow = true;
  QPointer<SellerProductInfoScreen> guard(this);
  // A load that is still running is waited for instead of asking the server twice. One started
  // here is not stored in m_load, so it serves the order check and does not change the body.
  std::shared_ptr<SellerProductLoad> load = m_load ? m_load : startLoad();
  while (!load->done) co_await qCoro(load.get(), &SellerProductLoad::finished);
  // Ends the flow on the paths where the screen still exists. Both flags must be cleared, or later
  // presses on Delete would do nothing.
  const auto finish = [guard] {
    if (!guard) return;
    guard->m_deleteFlow = false;
    guard->m_deleting = false;
    guard->applyDeleting();
  };
  if (!guard) co_return;
  // A load that failed has no product to count orders on, so this refusal does not apply and the
  // seller is still asked.
  if (load->product && load->product->orders > 0) {
    showSnack(text("You can’t delete a product that is used in an order.", "لا يمكنك حذف منتج موجود داخل طلب."));
    finish();
    co_return;
  }
  const QString quoted = QLatin1Char('"') + m_productId + QLatin1Char('"');
  const QString title = text("Delete product", "حذف المنتج");
  const QString message = arabic() ? QStringLiteral("حذف ") + quoted + QStringLiteral("؟") : QStringLiteral("Delete ") + quoted + QLatin1Char('?');
  const QString confirmLabel = text("Delete", "حذف");
  QCoro::Task<bool> asking = kivoConfirm(this, title, message, confirmLabel);
  const bool confirmed = co_await std::move(asking);
  if (!guard) co_return;
  if (!confirmed) {
    finish();
    co_return;
  }
  // From here the spinner stands in for the button, until finish puts the button back.
  m_deleting = true;
  applyDeleting();
  bool deleted = false;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<void> request = repository.deleteProduct(m_productId);
    co_await std::move(request);
    deleted = true;
  } catch (...) {
    // The error is kept until the screen is known to exist, because its message is written in the
    // screen's language.
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (deleted) {
    showSnack(text("Product deleted.", "تم حذف المنتج."));
    // The flags are reset before the navigation, so nothing touches the screen after go has been
    // called.
    finish();
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(QStringLiteral("/seller/products"));
    co_return;
  }
  showSnack(formatSellerError(failure, arabic()));
  finish();
}

void SellerProductInfoScreen::showSnack(const QString& message) {
  showPlainSnackBar(this, message, std::chrono::seconds(3), time());
}

void SellerProductInfoScreen::render() {
  if (m_body) {
    // The old body is hidden at once but deleted later. Retry lies inside it, and its click
    // reaches render through refresh before the click has ended, so deleting the body directly
    // would destroy the button in the middle of its own signal.
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    m_body->deleteLater();
  }
  m_body = buildBody();
  m_bodyLayout->addWidget(m_body);
  m_body->show();
  emit rebuilt();
}

// Builds one of three bodies from m_load: loading, failed, or the product. The first two return
// early, so the code after them can rely on a product being there.
QWidget* SellerProductInfoScreen::buildBody() {
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("sellerProductInfoBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  // No load at all counts as loading, which covers the time between construction and the first
  // show.
  if (!m_load || !m_load->done) {
    addSellerEmptyState(column, body, QStringLiteral("sellerProductInfoLoading"), text("Loading", "جارٍ التحميل"),
                        text("Loading product…", "جارٍ تحميل المنتج…"));
    return body;
  }
  if (!m_load->product) {
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = text("Could not load product.", "تعذر تحميل المنتج.");
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("sellerProductInfoRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { runDetached(refresh()); });
    options.action = retry;
    auto* failed = new DashboardEmptyState(options, body);
    failed->setObjectName(QStringLiteral("sellerProductInfoFailed"));
    column->addWidget(failed);
    return body;
  }
  const SellerProductItem& product = *m_load->product;
  const bool ar = arabic();

  if (!product.images.isEmpty()) {
    QVBoxLayout* images = nullptr;
    GlassCard* card = sellerCard(body, QStringLiteral("sellerProductInfoImages"), images, 24);
    images->setSpacing(12);
    auto* failedText = new QLabel(text("Image failed", "فشل تحميل الصورة"));
    failedText->setAlignment(Qt::AlignCenter);
    setRole(failedText, KivoRole::mutedText);
    KivoNetworkImage::Options large;
    large.fit = KivoImageFit::cover;
    large.height = 200;
    auto* first = new KivoNetworkImage(resolvePublicImageUrl(product.images.front(), m_deps.apiBase), failedText, large,
                                       card->content());
    first->setObjectName(QStringLiteral("sellerProductInfoMainImage"));
    first->setFixedHeight(200);
    images->addWidget(first);
    // The strip appears from two pictures on and repeats the large one: three pictures give three
    // thumbnails, while a single picture gives none.
    if (product.images.size() >= 2) {
      auto* strip = new QWidget;
      strip->setObjectName(QStringLiteral("sellerProductInfoThumbnails"));
      auto* row = new QHBoxLayout(strip);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(10);
      for (const QString& address : product.images) {
        // Each thumbnail needs a placeholder of its own, since one widget cannot sit in several
        // pictures.
        auto* broken = new QWidget;
        setRole(broken, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 12});
        auto* brokenColumn = new QVBoxLayout(broken);
        brokenColumn->addWidget(new KivoIconLabel(QStringLiteral("broken_image"), 24, KivoColor::mutedText(), broken), 0,
                                Qt::AlignCenter);
        KivoNetworkImage::Options thumb;
        thumb.fit = KivoImageFit::cover;
        thumb.width = 112;
        thumb.height = 86;
        auto* image = new KivoNetworkImage(resolvePublicImageUrl(address, m_deps.apiBase), broken, thumb, strip);
        image->setObjectName(QStringLiteral("sellerProductInfoThumbnail"));
        image->setFixedSize(112, 86);
        row->addWidget(image);
      }
      row->addStretch(1);
      auto* scroll = new QScrollArea(card->content());
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setWidgetResizable(true);
      scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      scroll->setWidget(strip);
      // The 86 pixels of a thumbnail and 14 more make 100, which leaves room under the row for the
      // horizontal scroll bar when the pictures are wider than the card.
      scroll->setFixedHeight(86 + 14);
      images->addWidget(scroll);
    }
    column->addWidget(card);
  }

  QVBoxLayout* facts = nullptr;
  GlassCard* card = sellerCard(body, QStringLiteral("sellerProductInfoFacts"), facts, 24);
  facts->setSpacing(12);
  auto* name = new QLabel(inReadingDirection(this, product.name), card->content());
  name->setObjectName(QStringLiteral("sellerProductInfoName"));
  name->setWordWrap(true);
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 22});
  facts->addWidget(name);
  auto* availability = new QHBoxLayout;
  availability->setSpacing(8);
  availability->addWidget(new SellerAvailabilityDot(product.availableToday, 10, card->content()), 0, Qt::AlignVCenter);
  auto* word = new QLabel(product.availableToday ? text("Available", "متاح") : text("Unavailable", "غير متاح"), card->content());
  word->setObjectName(QStringLiteral("sellerProductInfoAvailability"));
  setRole(word, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700});
  availability->addWidget(word);
  availability->addStretch(1);
  facts->addLayout(availability);

  auto* chips = new KivoFlowLayout(nullptr, 10);
  // Adds one chip reading "label: value", such as "Stock: 12". Chips appear in the order of the
  // calls below.
  const auto fact = [&](const char* icon, const char* english, const char* arabicText, const QString& value) {
    chips->addWidget(new ProductInfoMetaChip(QString::fromLatin1(icon), text(english, arabicText) + QStringLiteral(": ") + value,
                                             card->content()));
  };
  fact("tag", "ID", "المعرف", product.id);
  fact("payments", "Price", "السعر", formatSellerEgp(product.price, ar));
  fact("inventory_2", "Stock", "المخزون", QString::number(product.stock));
  // Zero ratings and zero orders get no chip, and neither does an empty SKU. Stock above has no
  // such test, because a stock of 0 is a fact the seller needs to see.
  if (product.rating > 0) fact("star", "Rating", "التقييم", formatFixedDecimals(product.rating, 1));
  if (product.orders > 0) fact("receipt_long", "Orders", "الطلبات", QString::number(product.orders));
  if (!product.sku.isEmpty()) fact("qr_code", "SKU", "رمز الصنف", product.sku);
  const QString categories = localizedSellerCategoryList(product.categories, ar);
  if (!categories.isEmpty()) fact("category", "Category", "التصنيف", categories);
  facts->addLayout(chips);
  auto* updated = new QLabel(text("Updated: ", "تم التحديث: ") + product.updatedAt, card->content());
  updated->setObjectName(QStringLiteral("sellerProductInfoUpdated"));
  setRole(updated, KivoRole::mutedText);
  facts->addWidget(updated);
  column->addWidget(card);
  column->addStretch(1);
  return body;
}

}  // namespace kivo
