/*
 * Lets a seller pick suggested products for the store's activity, adjust them and add the chosen
 * ones to the catalogue in one request. The first show loads the store's activity; if that
 * activity is supported, the first page of suggestions follows, and further pages are appended to
 * the same list. The network steps are coroutines that change the shared state, then call
 * render(), which throws the body away and builds a new one from that state. Because the screen
 * can be destroyed while a request is pending, each coroutine checks a QPointer before touching
 * members after an await. Edits go straight into the list entries, found by product id, so they
 * survive a rebuild.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_suggested_products_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/product_image_codec.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_catalogue_rules.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_image_picking.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace kivo {

using namespace seller;

// Turns a service product into text fields the seller can edit. The selected and uploadingImage
// flags keep their false defaults, so a freshly loaded entry starts unselected.
EditableSuggestedProduct EditableSuggestedProduct::fromProduct(const SellerSuggestedProduct& product) {
  EditableSuggestedProduct item;
  item.id = product.id;
  item.name = product.name;
  item.description = product.description;
  item.sku = product.sku;
  QStringList categories;
  // An empty category list falls back to the single category field. Blank names are dropped before
  // joining, so {"Milk", " ", "Eggs"} becomes "Milk, Eggs", and toPayload() later splits that text
  // at the commas again.
  for (const QString& category : product.categories.isEmpty() ? QStringList{product.category} : product.categories) {
    if (!category.trimmed().isEmpty()) categories << category;
  }
  item.categories = categories.join(QStringLiteral(", "));
  // The price is shown as a whole number, with halves rounded away from zero: 12.4 becomes "12"
  // and 12.5 becomes "13". The rounded text is what gets imported unless the seller edits it.
  item.price = QString::number(static_cast<qint64>(std::round(product.price)));
  item.stock = QString::number(product.stock);
  // A threshold of zero or less counts as not set and shows "5", the same default toPayload() uses
  // for text that does not read as a number.
  item.alertThreshold = product.alertThreshold > 0 ? QString::number(product.alertThreshold) : QStringLiteral("5");
  item.depositAmount = product.depositAmount != 0 ? QString::number(static_cast<qint64>(std::round(product.depositAmount))) : QStringLiteral("0");
  item.availableToday = product.availableToday;
  item.requiresDeposit = product.requiresDeposit;
  item.alreadyAdded = product.alreadyAdded;
  item.rating = product.rating;
  // The image list wins when it has entries; the single image is used only when the list is empty
  // and the address is not blank. With neither, images stays empty and the card shows its
  // placeholder.
  if (!product.images.isEmpty()) {
    item.images = product.images;
  } else if (product.image && !product.image->trimmed().isEmpty()) {
    item.images = {product.image->trimmed()};
  }
  return item;
}

std::optional<double> EditableSuggestedProduct::priceValue() const {
  const std::optional<double> value = parseSellerDecimalInput(price);
  // Infinity and NaN are refused along with unreadable text, so a caller that gets a value can
  // send it as a normal JSON number.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// Builds one entry of the import request from the edited text. Blank description and SKU are left
// out entirely, while name, categories and images are present even when empty.
Json EditableSuggestedProduct::toPayload() const {
  Json payload = Json::object();
  payload["id"] = id.toStdString();
  payload["name"] = name.trimmed().toStdString();
  if (!description.trimmed().isEmpty()) payload["description"] = description.trimmed().toStdString();
  if (!sku.trimmed().isEmpty()) payload["sku"] = sku.trimmed().toStdString();
  Json list = Json::array();
  // Splits the edited text at commas and skips blank parts, so "Milk, ,Eggs" is sent as two
  // categories. Stray or trailing commas do no harm.
  for (const QString& part : categories.split(QLatin1Char(','))) {
    if (!part.trimmed().isEmpty()) list.push_back(part.trimmed().toStdString());
  }
  payload["categories"] = std::move(list);
  // importSelected() has already refused entries without a readable price, so the 0.0 fallback is
  // not reached on that path. Another caller must make the same check first, or the product goes
  // out with price 0.
  payload["price"] = priceValue().value_or(0.0);
  payload["stock"] = parseSellerWholeInput(stock, 0);
  payload["alertThreshold"] = parseSellerWholeInput(alertThreshold, 5);
  payload["availableToday"] = availableToday;
  payload["requiresDeposit"] = requiresDeposit;
  // The deposit text is kept in the entry while the deposit is switched off, but 0 is sent.
  // Switching it on again brings the typed amount back into use.
  if (requiresDeposit) {
    payload["depositAmount"] = parseSellerDecimalInput(depositAmount).value_or(0.0);
  } else {
    payload["depositAmount"] = 0;
  }
  Json addresses = Json::array();
  for (const QString& image : images) addresses.push_back(image.toStdString());
  payload["images"] = std::move(addresses);
  return payload;
}

// Creates the parts that outlive a rebuild, above all the search field, and then draws the first
// body. No request starts here; that waits for showEvent().
SellerSuggestedProductsScreen::SellerSuggestedProductsScreen(SellerSuggestedProductsScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerSuggestedProductsScreen"));
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  m_bodyLayout->setSpacing(12);
  // The field gets no parent here because buildReady() moves it into each new body. One instance
  // is reused so that the typed text and its connections survive render().
  m_search = new QLineEdit;
  m_search->setObjectName(QStringLiteral("sellerSuggestedSearch"));
  m_search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  auto* clear = m_search->addAction(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()), QLineEdit::TrailingPosition);
  clear->setObjectName(QStringLiteral("sellerSuggestedClearSearch"));
  clear->setVisible(false);
  connect(clear, &QAction::triggered, this, [this] {
    // Clearing must come before load(), which reads the field's text when it builds its request.
    // Clearing also emits textChanged, which hides this action.
    m_search->clear();
    runDetached(load());
  });
  connect(m_search, &QLineEdit::textChanged, this, [clear](const QString& value) { clear->setVisible(!value.trimmed().isEmpty()); });
  connect(m_search, &QLineEdit::returnPressed, this, [this] { runDetached(load()); });
  buildPage();
  render();
}

// While the spinner, failure or not-available body is shown, the search field has no parent and Qt
// would not delete it. When it sits inside a body, the widget tree deletes it, so it must not be
// deleted here as well.
SellerSuggestedProductsScreen::~SellerSuggestedProductsScreen() {
  if (m_search && !m_search->parent()) delete m_search;
}

bool SellerSuggestedProductsScreen::arabic() const { return prefersArabic(this); }

// Both literals are read as UTF-8, which the Arabic text needs. The language is chosen at the
// moment of the call, so built widgets keep their wording until they are rebuilt.
QString SellerSuggestedProductsScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

TimeSource& SellerSuggestedProductsScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void SellerSuggestedProductsScreen::showSnack(const QString& message, std::chrono::milliseconds duration) {
  // A request can finish while the screen is hidden; its message is then dropped rather than shown
  // later.
  if (isVisible()) showPlainSnackBar(this, message, duration, time());
}

void SellerSuggestedProductsScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Suggested products", "منتجات مقترحة");
  options.subtitle = text("Pick products for your store activity and add them to your catalog.",
                          "اختر منتجات مناسبة لنشاط متجرك وأضفها إلى الكتالوج.");
  options.path = QStringLiteral("/seller/products/suggestions");
  options.maxWidth = 1160;
  // The refresh callback holds a QPointer instead of this, so a call after the screen is gone does
  // nothing.
  QPointer<SellerSuggestedProductsScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refreshForPull();
  };
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
}

void SellerSuggestedProductsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the widget becomes visible again. The flag limits the
  // automatic load to the first one, so coming back to the screen keeps the list and the seller's
  // edits.
  if (m_started) return;
  m_started = true;
  runDetached(loadActivity());
}

// Fetches the store's activity and, if suggestions exist for it, goes on to the first page. It
// serves as the initial load, as the retry after a failure and as the pull refresh while no
// activity is known.
QCoro::Task<void> SellerSuggestedProductsScreen::loadActivity() {
  if (!m_deps.http) co_return;
  QPointer<SellerSuggestedProductsScreen> guard(this);
  m_activityLoading = true;
  m_activityFailure.clear();
  render();
  std::optional<QString> activity;
  std::exception_ptr failure;
  try {
    SellerProfileRepository repository(*m_deps.http);
    QCoro::Task<SellerMeProfilePayload> request = repository.fetchMeProfile();
    const SellerMeProfilePayload profile = co_await std::move(request);
    const QString trimmed = profile.storeActivity.trimmed();
    // A blank activity is stored as "other", so m_activity is never empty after a successful
    // fetch. load() and refreshForPull() read an empty m_activity as not loaded yet.
    activity = trimmed.isEmpty() ? QStringLiteral("other") : trimmed;
  } catch (...) {
    // The exception is only stored here. Formatting it needs the screen's language, so that has to
    // wait until the guard below has shown that the screen still exists.
    failure = std::current_exception();
  }
  if (!guard) co_return;
  m_activityLoading = false;
  if (!activity) {
    m_activityLoaded = false;
    m_activityFailure = failure ? formatSellerError(failure, arabic()) : text("Failed to load.", "تعذر التحميل.");
    render();
    emit loaded();
    co_return;
  }
  m_activity = *activity;
  m_activityLoaded = true;
  render();
  // load() emits loaded() when it finishes, so the signal is emitted here only when no page load
  // follows.
  if (supportsSuggestedProductsActivity(m_activity)) {
    co_await load();
  } else {
    emit loaded();
  }
}

void SellerSuggestedProductsScreen::retry() { runDetached(loadActivity()); }

// Loads page one for the current activity and search text, replacing the list. The seller's edits
// and selections are lost on success; on failure the old entries stay in m_items behind the error
// panel. It does nothing while another load or an import is running.
QCoro::Task<void> SellerSuggestedProductsScreen::load() {
  if (m_loading || m_activity.trimmed().isEmpty() || !m_deps.http) co_return;
  QPointer<SellerSuggestedProductsScreen> guard(this);
  // Raising the counter makes a loadMore() still in flight drop its answer, since that page
  // continues the old list. load() is not blocked by m_loadingMore, so the two can overlap.
  const std::uint64_t generation = ++m_firstPageGeneration;
  m_loading = true;
  m_error.reset();
  render();
  std::optional<PagedResponse<std::vector<SellerSuggestedProduct>>> page;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<PagedResponse<std::vector<SellerSuggestedProduct>>> request =
        repository.fetchSuggestedProducts(m_activity, 1, m_search->text());
    page = co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (page) {
    std::vector<EditableSuggestedProduct> items;
    for (const SellerSuggestedProduct& product : page->data) items.push_back(EditableSuggestedProduct::fromProduct(product));
    m_items = std::move(items);
    // Page numbers from the service are held at 1 or above, so an answer of 0 for both gives page
    // 1 of 1 and loadMore() finds nothing further to fetch.
    m_currentPage = std::max<int>(1, int(page->pagination.currentPage));
    m_lastPage = std::max<int>(1, int(page->pagination.lastPage));
    m_total = page->pagination.total;
  } else {
    m_error = formatSellerError(failure, arabic());
  }
  (void)generation;
  m_loading = false;
  render();
  emit loaded();
}

// Appends the next page and leaves existing entries, with their edits, as they are. With page 2 of
// 5 loaded it asks for page 3; on page 5 of 5 it returns at once.
QCoro::Task<void> SellerSuggestedProductsScreen::loadMore() {
  if (m_loading || m_loadingMore || m_currentPage >= m_lastPage || !m_deps.http) co_return;
  QPointer<SellerSuggestedProductsScreen> guard(this);
  // Remembers which first page this request extends; load() changes the counter if it starts
  // before the answer arrives.
  const std::uint64_t generation = m_firstPageGeneration;
  m_loadingMore = true;
  render();
  std::optional<PagedResponse<std::vector<SellerSuggestedProduct>>> page;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<PagedResponse<std::vector<SellerSuggestedProduct>>> request =
        repository.fetchSuggestedProducts(m_activity, m_currentPage + 1, m_search->text());
    page = co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Reset before the generation check, so the flag is cleared for a dropped page too. Otherwise
  // the button would keep its spinner and further pages would stay blocked.
  m_loadingMore = false;
  // A first-page load started meanwhile owns the list now: this page belongs to the old one.
  if (generation == m_firstPageGeneration) {
    if (page) {
      for (const SellerSuggestedProduct& product : page->data) m_items.push_back(EditableSuggestedProduct::fromProduct(product));
      m_currentPage = std::max<int>(1, int(page->pagination.currentPage));
      m_lastPage = std::max<int>(1, int(page->pagination.lastPage));
      m_total = page->pagination.total;
    } else {
      // A failed further page is reported in a snack bar and not in m_error, because m_error would
      // replace the cards already loaded with the failure panel.
      showSnack(formatSellerError(failure, arabic()), std::chrono::seconds(3));
    }
  }
  render();
  emit loaded();
}

// Reloads the first page when the activity is known and otherwise fetches the activity. It awaits
// that work, so the caller's refresh lasts until the load is over, and returns straight away if
// one is already running.
QCoro::Task<void> SellerSuggestedProductsScreen::refreshForPull() {
  if (m_loading) co_return;
  if (!m_activity.trimmed().isEmpty()) {
    co_await load();
    co_return;
  }
  if (!m_activityLoading) co_await loadActivity();
}

// Sends the selected entries of all loaded pages in a single request, leaving out those already in
// the catalogue. On success it closes the screen with true; on failure the entries and their
// selection remain in m_items.
QCoro::Task<void> SellerSuggestedProductsScreen::importSelected() {
  if (m_loading || !m_deps.http) co_return;
  // These pointers lead into m_items and would dangle if the list were reloaded or grew. They are
  // used up in building the payloads, before the first co_await gives other code a chance to run.
  std::vector<const EditableSuggestedProduct*> selection;
  for (const EditableSuggestedProduct& item : m_items) {
    if (item.selected && !item.alreadyAdded) selection.push_back(&item);
  }
  if (selection.empty()) {
    showSnack(text("Select at least one product.", "اختر منتج واحد على الأقل."), std::chrono::seconds(3));
    co_return;
  }
  // A blank or unreadable price would add the product for free: nothing goes out then.
  Json payloads = Json::array();
  for (const EditableSuggestedProduct* item : selection) {
    if (!item->priceValue()) {
      const QString name = item->name.trimmed().isEmpty() ? QStringLiteral("Suggested product") : item->name.trimmed();
      showSnack(text("Invalid price.", "سعر غير صالح.") + QStringLiteral(" \"") + name + QLatin1Char('"'), std::chrono::seconds(3));
      co_return;
    }
    payloads.push_back(item->toPayload());
  }
  QPointer<SellerSuggestedProductsScreen> guard(this);
  // The import shares m_loading with load(). While it is set, the ready body shows a spinner in
  // place of the cards, and load(), loadMore(), pickImage() and a second import return at once.
  m_loading = true;
  m_error.reset();
  render();
  std::optional<Json> answer;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<Json> request = repository.importSuggestedProducts(std::move(payloads));
    answer = co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  m_loading = false;
  if (!answer) {
    const QString message = formatSellerError(failure, arabic());
    showSnack(message, std::chrono::seconds(3));
    m_error = message;
    render();
    co_return;
  }
  // Reads a count from the answer as text, giving "0" when the answer is not an object or lacks
  // the key. Strings are handled apart because dump() would keep their quotes: the number 3 and
  // the string "3" both give 3.
  const auto figure = [&answer](const char* key) {
    if (!answer->is_object() || !answer->contains(key)) return QStringLiteral("0");
    const Json& value = (*answer)[key];
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
  };
  // The message is shown before the screen is popped, since showSnack() stays silent once the
  // screen is not visible.
  showSnack(arabic() ? QStringLiteral("تمت إضافة %1 وتخطي %2 موجودة بالفعل.").arg(figure("created"), figure("skipped"))
                     : QStringLiteral("Added %1. Skipped %2 already in your catalog.").arg(figure("created"), figure("skipped")),
            std::chrono::seconds(3));
  render();
  // Popping comes last because it can end this screen. Without a navigator the screen simply stays
  // open with the rebuilt list.
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->pop(QVariant(true));
}

// Lets the seller choose a picture for one card, uploads it and puts the returned addresses into
// that card. The index is used only before the first await; from then on the product id identifies
// the card.
QCoro::Task<void> SellerSuggestedProductsScreen::pickImage(int index) {
  if (m_loading || index < 0 || index >= int(m_items.size()) || !m_deps.http) co_return;
  if (m_items[std::size_t(index)].alreadyAdded || m_items[std::size_t(index)].uploadingImage) co_return;
  const QString id = m_items[std::size_t(index)].id;
  QPointer<SellerSuggestedProductsScreen> guard(this);
  QCoro::Task<SellerProductImagePickResult> picking = pickSellerProductImages(this, false);
  const SellerProductImagePickResult picked = co_await std::move(picking);
  // If the choice ends without files, nothing changes and no notices are shown.
  if (!guard || picked.files.empty()) co_return;
  QStringList notices;
  if (picked.convertedRawCount > 0) notices << text("Used a JPG copy instead of the RAW image.", "تم استخدام نسخة JPG بدل صورة RAW.");
  if (!picked.skippedRawFiles.isEmpty()) notices << text("Some RAW files are not supported.", "بعض ملفات RAW غير مدعومة.");
  if (!notices.isEmpty()) showSnack(notices.join(QLatin1Char(' ')), std::chrono::seconds(4));
  // The card is found again by its id: the list may have changed while the dialog was open.
  const auto card = [this, &id]() -> EditableSuggestedProduct* {
    for (EditableSuggestedProduct& item : m_items) {
      if (item.id == id) return &item;
    }
    return nullptr;
  };
  // Only this card is marked busy. m_loading is left alone, so the other cards stay editable and a
  // reload may run during the upload.
  if (EditableSuggestedProduct* item = card()) item->uploadingImage = true;
  render();
  QStringList uploaded;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http, ProductImageCodec::standard(), time());
    // Only the first chosen file is uploaded, however many the picker returns.
    std::vector<PickedProductImage> first{picked.files.front()};
    QCoro::Task<QStringList> upload = repository.uploadProductImages(std::move(first));
    uploaded = co_await std::move(upload);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // The card must be looked up again, as m_items may have been replaced or reallocated during the
  // upload. If the product is no longer in the list, the uploaded addresses are dropped, though an
  // upload failure is still reported.
  EditableSuggestedProduct* item = card();
  if (failure) {
    showSnack(formatSellerError(failure, arabic()), std::chrono::seconds(3));
  } else if (item && !uploaded.isEmpty()) {
    // The uploaded addresses replace all earlier images of the card. An empty answer leaves the
    // old images in place.
    item->images = uploaded;
  }
  if (item) item->uploadingImage = false;
  render();
}

// ---- View ------------------------------------------------------------------------------------------

void SellerSuggestedProductsScreen::render() {
  // The search field has to leave the old body first, because deleting the body would delete its
  // children with it. The body is hidden at once but deleted through deleteLater(), since a click
  // on one of its own buttons can lead here and that button must outlive its signal.
  if (m_body) {
    m_bodyLayout->removeWidget(m_body);
    if (m_search->parent() && m_search->parent()->parent() == m_body) m_search->setParent(nullptr);
    m_search->setParent(nullptr);
    m_body->hide();
    m_body->deleteLater();
  }
  QWidget* body = nullptr;
  // The spinner also covers the time before the first request: not loading and no failure text
  // means the load has not begun. This is the state the constructor draws.
  if (!m_activityLoaded && (m_activityLoading || m_activityFailure.isEmpty())) {
    auto* holder = new QWidget(m_container);
    holder->setObjectName(QStringLiteral("sellerSuggestedLoading"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 40, 0, 40);
    column->addWidget(new KivoSpinner(32, 3, KivoColor::primary(), holder), 0, Qt::AlignCenter);
    body = holder;
  } else if (!m_activityLoaded) {
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = m_activityFailure;
    auto* retryButton = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retryButton->setObjectName(QStringLiteral("sellerSuggestedRetryActivity"));
    connect(retryButton, &QPushButton::clicked, this, [this] { retry(); });
    options.action = retryButton;
    body = new DashboardEmptyState(options, m_container);
    body->setObjectName(QStringLiteral("sellerSuggestedActivityFailed"));
  } else if (!supportsSuggestedProductsActivity(m_activity)) {
    DashboardEmptyState::Options options;
    options.title = text("Not available for this store", "غير متاح لهذا النشاط");
    options.message = text("Suggested products are only available for pharmacy and grocery stores.",
                           "المنتجات المقترحة متاحة فقط للصيدليات والبقالة.");
    body = new DashboardEmptyState(options, m_container);
    body->setObjectName(QStringLiteral("sellerSuggestedNotAvailable"));
  } else {
    body = buildReady(m_container);
  }
  m_body = body;
  m_bodyLayout->insertWidget(0, body);
  // A child added to a parent that is already visible starts out hidden, so the new body is shown
  // explicitly.
  body->show();
  emit rebuilt();
}

// Writes the number of selected entries into the pill of the current body. The QPointer is null
// when there is no such pill, and the cast then fails and nothing happens.
void SellerSuggestedProductsScreen::refreshFigures() {
  if (auto* pill = qobject_cast<SellerMetricPill*>(m_selectedPill.data())) {
    int selected = 0;
    for (const EditableSuggestedProduct& item : m_items) selected += item.selected ? 1 : 0;
    pill->setText(text("Add selected", "إضافة المحدد") + QStringLiteral(": ") + QString::number(selected));
  }
}

// Builds the body for a supported activity: search row, figures, then one of spinner, error, empty
// text or cards, and the buttons. Loading takes precedence over an error, and an error over the
// list.
QWidget* SellerSuggestedProductsScreen::buildReady(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerSuggestedCard"), column, 24);
  QWidget* content = card->content();

  auto* searchRow = new QHBoxLayout;
  // Moves the one lasting search field into the new card. Changing its parent hides it, which is
  // why show() is called once it is in the layout.
  m_search->setParent(content);
  m_search->setPlaceholderText(text("Search...", "ابحث..."));
  m_search->setToolTip(text("Search", "بحث"));
  m_search->setEnabled(!m_loading);
  // The clear action lives as long as the field and not just for one body, so its tooltip is set
  // again here to follow the current language.
  for (QAction* action : m_search->actions()) {
    if (action->objectName() == QLatin1String("sellerSuggestedClearSearch")) action->setToolTip(text("Clear", "مسح"));
  }
  searchRow->addWidget(m_search, 1);
  auto* searchButton = new QPushButton(iconFor(QStringLiteral("search"), 18, KivoColor::primaryText()), text("Search", "بحث"), content);
  searchButton->setObjectName(QStringLiteral("sellerSuggestedSearchButton"));
  setRole(searchButton, KivoRole::tonalButton);
  searchButton->setEnabled(!m_loading);
  connect(searchButton, &QPushButton::clicked, this, [this] { runDetached(load()); });
  searchRow->addWidget(searchButton);
  column->addLayout(searchRow);
  m_search->show();

  auto* figures = new QHBoxLayout;
  auto* selectedPill = new SellerMetricPill(QStringLiteral("checklist"), QString(), content);
  selectedPill->setObjectName(QStringLiteral("sellerSuggestedSelectedPill"));
  // Must be set before refreshFigures() is called below, which fills in the text this pill is
  // created without.
  m_selectedPill = selectedPill;
  figures->addWidget(selectedPill);
  if (!m_items.empty()) {
    auto* totalPill = new SellerMetricPill(QStringLiteral("inventory_2"),
                                           text("Total", "الإجمالي") + QStringLiteral(": ") +
                                               QString::number(m_total == 0 ? std::int64_t(m_items.size()) : m_total),
                                           content);
    totalPill->setObjectName(QStringLiteral("sellerSuggestedTotalPill"));
    figures->addWidget(totalPill);
  }
  figures->addStretch(1);
  column->addLayout(figures);
  refreshFigures();

  if (m_loading) {
    column->addWidget(new KivoSpinner(28, 3, KivoColor::primary(), content), 0, Qt::AlignCenter);
  } else if (m_error) {
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = *m_error;
    auto* retryButton = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retryButton->setObjectName(QStringLiteral("sellerSuggestedRetry"));
    connect(retryButton, &QPushButton::clicked, this, [this] { runDetached(load()); });
    options.action = retryButton;
    auto* failed = new DashboardEmptyState(options, content);
    failed->setObjectName(QStringLiteral("sellerSuggestedFailed"));
    column->addWidget(failed);
  } else if (m_items.empty()) {
    auto* none = new QLabel(text("No results.", "لا توجد نتائج."), content);
    none->setObjectName(QStringLiteral("sellerSuggestedNone"));
    none->setAlignment(Qt::AlignCenter);
    column->addWidget(none);
  } else {
    for (int index = 0; index < int(m_items.size()); ++index) column->addWidget(buildCard(index, content));
  }

  // Depends on the entries and not on which panel is shown, so the button also appears under the
  // spinner or the error while older entries are held. On the last page, say 5/5, it stays visible
  // but disabled.
  if (!m_items.empty()) {
    auto* more = new QPushButton(QStringLiteral("Load more (%1/%2)").arg(m_currentPage).arg(m_lastPage), content);
    more->setObjectName(QStringLiteral("sellerSuggestedLoadMore"));
    setRole(more, KivoRole::outlinedButton);
    more->setIcon(m_loadingMore ? QIcon() : iconFor(QStringLiteral("expand_more"), 18, KivoColor::primaryText()));
    if (m_loadingMore) {
      auto* row = new QHBoxLayout(more);
      row->setContentsMargins(14, 0, 14, 0);
      row->addWidget(new KivoSpinner(16, 2, KivoColor::primary(), more), 0, Qt::AlignLeading | Qt::AlignVCenter);
    }
    more->setEnabled(!m_loading && !m_loadingMore && m_currentPage < m_lastPage);
    connect(more, &QPushButton::clicked, this, [this] { runDetached(loadMore()); });
    column->addWidget(more, 0, Qt::AlignHCenter);
  }
  auto* add = new QPushButton(iconFor(QStringLiteral("playlist_add"), 18, KivoColor::onPrimaryFill()), text("Add selected", "إضافة المحدد"),
                              content);
  add->setObjectName(QStringLiteral("sellerSuggestedAddSelected"));
  // Stays enabled with nothing selected; importSelected() answers that case with a message.
  add->setEnabled(!m_loading);
  connect(add, &QPushButton::clicked, this, [this] { runDetached(importSelected()); });
  column->addWidget(add);
  return card;
}

// Builds the card for one entry. The reference to the entry is used only during building; the edit
// and checkbox handlers capture the product id, because loading pages can move or replace the
// entries.
QWidget* SellerSuggestedProductsScreen::buildCard(int index, QWidget* parent) {
  EditableSuggestedProduct& item = m_items[std::size_t(index)];
  // An entry already in the catalogue, or any entry during a load or import, is shown but cannot
  // be changed.
  const bool locked = m_loading || item.alreadyAdded;
  const QString id = item.id;
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(14, 12, 14, 12), .borderRadius = 18, .bordered = true}, parent);
  card->setObjectName(QStringLiteral("sellerSuggestedItem"));
  card->setProperty("suggestionId", id);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  auto* head = new QHBoxLayout;
  const auto placeholder = [](const QString& icon, QWidget* owner) {
    auto* box = new QFrame(owner);
    box->setFixedSize(58, 58);
    setRole(box, KivoRole::softBox, std::nullopt, KivoShape{.radius = 12});
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(new KivoIconLabel(icon, 24, KivoColor::mutedText(), box), 0, Qt::AlignCenter);
    return box;
  };
  if (const std::optional<QString> image = item.image()) {
    KivoNetworkImage::Options options;
    options.fit = KivoImageFit::cover;
    auto* picture = new KivoNetworkImage(*image, placeholder(QStringLiteral("image"), nullptr), options, card->content());
    picture->setFixedSize(58, 58);
    head->addWidget(picture, 0, Qt::AlignTop);
  } else {
    head->addWidget(placeholder(QStringLiteral("inventory_2"), card->content()), 0, Qt::AlignTop);
  }
  auto* titles = new QVBoxLayout;
  auto* title = new QLabel(item.name.trimmed().isEmpty() ? QStringLiteral("Suggested product") : item.name.trimmed(), card->content());
  title->setObjectName(QStringLiteral("sellerSuggestedTitle"));
  title->setWordWrap(true);
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 15});
  titles->addWidget(title);
  auto* categoryLine = new QLabel(item.categories.trimmed(), card->content());
  setRole(categoryLine, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  titles->addWidget(categoryLine);
  head->addLayout(titles, 1);
  QLabel* badge = item.alreadyAdded ? statusBadge(KivoColor::softSurface(), KivoColor::onSurface(), text("Added", "مضاف"), card->content())
                                    : statusBadge(KivoColor::tint(), KivoColor::primaryText(), text("New", "جديد"),
                                                  card->content());
  badge->setObjectName(QStringLiteral("sellerSuggestedBadge"));
  head->addWidget(badge, 0, Qt::AlignTop);
  column->addLayout(head);

  auto* pills = new QHBoxLayout;
  // A rating of zero is taken as no rating and gets no pill; others show one decimal, such as 4.0.
  if (item.rating > 0) {
    pills->addWidget(new SellerMetricPill(QStringLiteral("star"),
                                          text("Rating", "التقييم") + QStringLiteral(": ") + QString::number(item.rating, 'f', 1),
                                          card->content()));
  }
  // An unreadable price is displayed as 0 here, but importSelected() refuses it, so the pill alone
  // does not tell whether the entry can be added.
  auto* pricePill = new SellerMetricPill(QStringLiteral("sell"), formatSellerEgp(item.priceValue().value_or(0.0), arabic()), card->content());
  pricePill->setObjectName(QStringLiteral("sellerSuggestedPricePill"));
  pills->addWidget(pricePill);
  pills->addStretch(1);
  column->addLayout(pills);

  auto* fields = new QWidget(card->content());
  auto* flow = new KivoFlowLayout(fields, 10);
  // Makes one captioned text field tied to the string that the member pointer selects, so a single
  // handler serves all eight fields. rebuildsTitle is set for the name only.
  const auto field = [&](QString EditableSuggestedProduct::*member, const char* english, const char* arabicText, const char* objectName,
                         bool enabled, Qt::InputMethodHints hints, bool rebuildsTitle) {
    auto* box = new QWidget(fields);
    box->setFixedWidth(200);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(2);
    auto* caption = new QLabel(text(english, arabicText), box);
    setRole(caption, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 600});
    boxColumn->addWidget(caption);
    auto* edit = new QLineEdit(item.*member, box);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setEnabled(enabled);
    edit->setInputMethodHints(hints);
    // The raw title and pricePill pointers are sound because both labels belong to the same card
    // as the field and go away with it. textEdited reports typing only, not text set by code.
    connect(edit, &QLineEdit::textEdited, this, [this, id, member, rebuildsTitle, title, pricePill](const QString& value) {
      for (EditableSuggestedProduct& entry : m_items) {
        if (entry.id != id) continue;
        entry.*member = value;
        // The title and the price pill follow their fields without a rebuild, so typing keeps
        // its focus.
        if (rebuildsTitle) title->setText(value.trimmed().isEmpty() ? QStringLiteral("Suggested product") : value.trimmed());
        pricePill->setText(formatSellerEgp(entry.priceValue().value_or(0.0), arabic()));
        break;
      }
    });
    boxColumn->addWidget(edit);
    flow->addWidget(box);
  };
  field(&EditableSuggestedProduct::name, "Name", "Name", "sellerSuggestedName", !locked, Qt::ImhNone, true);
  field(&EditableSuggestedProduct::description, "Description", "Description", "sellerSuggestedDescription", !locked, Qt::ImhNone, false);
  field(&EditableSuggestedProduct::sku, "SKU", "SKU", "sellerSuggestedSku", !locked, Qt::ImhNone, false);
  field(&EditableSuggestedProduct::categories, "Categories", "Categories", "sellerSuggestedCategories", !locked, Qt::ImhNone, false);
  field(&EditableSuggestedProduct::price, "Price", "Price", "sellerSuggestedPrice", !locked, Qt::ImhFormattedNumbersOnly, false);
  field(&EditableSuggestedProduct::stock, "Stock", "Stock", "sellerSuggestedStock", !locked, Qt::ImhDigitsOnly, false);
  field(&EditableSuggestedProduct::alertThreshold, "Alert threshold", "Alert threshold", "sellerSuggestedAlert", !locked, Qt::ImhDigitsOnly, false);
  // The deposit amount also needs its checkbox to be on. Toggling that box calls render(), which
  // builds this field again with the new enabled state.
  field(&EditableSuggestedProduct::depositAmount, "Deposit amount", "Deposit amount", "sellerSuggestedDeposit", !locked && item.requiresDeposit,
        Qt::ImhFormattedNumbersOnly, false);
  column->addWidget(fields);

  auto* chips = new QHBoxLayout;
  // Makes one checkbox tied to the flag the member pointer selects. Its state is set before the
  // signal is connected, so building a card does not itself trigger another rebuild.
  const auto chip = [&](bool EditableSuggestedProduct::*flag, const QString& label, const char* objectName) {
    auto* box = new QCheckBox(label, card->content());
    box->setObjectName(QString::fromLatin1(objectName));
    setRole(box, KivoRole::chip);
    box->setChecked(item.*flag);
    box->setEnabled(!locked);
    connect(box, &QCheckBox::toggled, this, [this, id, flag](bool on) {
      for (EditableSuggestedProduct& entry : m_items) {
        if (entry.id == id) entry.*flag = on;
      }
      // The rebuild is put off until control returns to the event loop, because it discards the
      // very checkbox whose signal is being handled. Passing this as context cancels the call if
      // the screen is destroyed first.
      QTimer::singleShot(0, this, [this] { render(); });
    });
    chips->addWidget(box);
  };
  // The label depends on the flag, as do the selected count and the deposit field, which is why
  // toggling rebuilds the body instead of changing one widget.
  chip(&EditableSuggestedProduct::selected, item.selected ? text("Add selected", "إضافة المحدد") : QStringLiteral("Select"),
       "sellerSuggestedSelect");
  chip(&EditableSuggestedProduct::availableToday, QStringLiteral("Available today"), "sellerSuggestedAvailable");
  chip(&EditableSuggestedProduct::requiresDeposit, QStringLiteral("Requires deposit"), "sellerSuggestedRequiresDeposit");
  chips->addStretch(1);
  auto* upload = new QPushButton(item.uploadingImage ? QIcon() : iconFor(QStringLiteral("image"), 18, KivoColor::primaryText()),
                                 QStringLiteral("Upload image"), card->content());
  upload->setObjectName(QStringLiteral("sellerSuggestedUpload"));
  setRole(upload, KivoRole::outlinedButton);
  if (item.uploadingImage) {
    auto* row = new QHBoxLayout(upload);
    row->setContentsMargins(14, 0, 14, 0);
    row->addWidget(new KivoSpinner(16, 2, KivoColor::primary(), upload), 0, Qt::AlignLeading | Qt::AlignVCenter);
  }
  upload->setEnabled(!locked && !item.uploadingImage);
  // The index holds because load() and loadMore() rebuild the cards after changing the list.
  // pickImage() still checks its range and swaps it for the product id before it awaits anything.
  connect(upload, &QPushButton::clicked, this, [this, index] { runDetached(pickImage(index)); });
  chips->addWidget(upload);
  column->addLayout(chips);
  return card;
}

}  // namespace kivo
