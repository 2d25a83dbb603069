/*
 * Maps the cashier, the delivery cashier and each store section to a printer, and moves products
 * between sections. Loading merges the profile's printer configuration with the device copy into
 * m_working, which the previews and test prints then read. Each configuration edit replaces
 * m_working through setWorking and restarts a delay timer; the saver runs when the timer fires, or
 * earlier if the printer settings are opened or the screen is destroyed. Product changes skip that
 * path: they go to the service at once, and the reply patches m_products. Coroutines that touch
 * members after an await first check a QPointer, because the screen may be destroyed while they
 * are suspended.
 */
#include "features/dashboard/presentation/screens/seller/printer_setup/seller_pos_section_printers_screen.h"

#include "core/l10n/app_localizations.h"
#include "core/network/api_exceptions.h"
#include "core/l10n/app_localizations_en.h"
#include "core/l10n/localization_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_dashboard_repository.h"
#include "features/dashboard/data/seller/seller_pdf_printing.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"
#include "features/dashboard/data/seller/seller_store_repository.h"
#include "features/dashboard/domain/seller/pos/local_pos_failure_text.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/printer_config_saver.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/printer_sample_documents.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/printer_setup_widgets.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/section_printer_rules.h"
#include "features/dashboard/presentation/screens/seller/printing/section_ticket_routing.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "core/widgets/queued_snack_bar.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace kivo {

SellerPosSectionPrintersScreen::SellerPosSectionPrintersScreen(SellerPosSectionPrintersScreenDeps deps, QWidget* parent)
    : PrinterSetupPage(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerPosSectionPrintersScreen"));
  m_saver = std::make_shared<SellerPrinterConfigSaver>(m_deps.http, sellerKey());
  // The hooks go through this guarded pointer, so a call that arrives after the screen is gone
  // does nothing, or returns a default configuration in the case of working.
  QPointer<SellerPosSectionPrintersScreen> self(this);
  SellerPrinterConfigSaver::Screen hooks;
  hooks.working = [self] { return self ? self->m_working : SellerSectionPrinterConfig{}; };
  // A configuration pushed in by the saver goes through setWorking alone, without scheduleSave, so
  // it does not start another delayed save.
  hooks.replaceWorking = [self](const SellerSectionPrinterConfig& config) {
    if (self) self->setWorking(config);
  };
  hooks.failed = [self](std::exception_ptr error) {
    if (self) self->snack(localPosFailureText(error), true);
  };
  // Only the end of a save is passed on as a signal; the start is ignored here.
  hooks.savingChanged = [self](bool saving) {
    if (self && !saving) emit self->saveFinished();
  };
  m_saver->attach(std::move(hooks));
  m_saveTimer = time().createTimer(false, [self] {
    if (self) self->save();
  });

  buildPage();
  buildBody();
  // The zero delay lets the constructor return before any loading starts, so the creator can still
  // connect to the finished signals. Using this as context cancels the call if the screen is
  // destroyed first.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // The two loads run independently, so a failed configuration load does not keep the store
    // status from appearing.
    runDetached(self->load());
    runDetached(self->loadStoreOpen());
  });
}

SellerPosSectionPrintersScreen::~SellerPosSectionPrintersScreen() {
  // A change still waiting for its delay goes out now rather than being lost with the screen.
  const bool pending = m_saveTimer && m_saveTimer->isActive() && m_loadedOnce;
  // Whether a save was pending has to be read before this reset, which drops the timer. The saver
  // is then detached with the final configuration, and only after that asked to save, so it no
  // longer depends on the screen's hooks.
  m_saveTimer.reset();
  m_saver->detach(m_working);
  if (pending) m_saver->save();
}

bool SellerPosSectionPrintersScreen::arabic() const { return posIsArabic(this); }

// Tells whether the installed application texts are the English class, which is a separate
// question from arabic(). When no localizations can be found for this widget, it falls back to the
// opposite of arabic().
bool SellerPosSectionPrintersScreen::applicationEnglish() const {
  try {
    return dynamic_cast<const AppLocalizationsEn*>(&AppLocalizations::of(this)) != nullptr;
  } catch (const LocalizationError&) {
    return !arabic();
  }
}

// A missing sellerId callback is passed on as nullopt, and a present one is trimmed first. The
// result is worked out afresh on each call and selects the device configuration and snapshot,
// while the saver receives it once in the constructor.
QString SellerPosSectionPrintersScreen::sellerKey() const {
  return SellerPosDeviceStore::normalizeSellerId(m_deps.sellerId ? std::optional<QString>(m_deps.sellerId().trimmed()) : std::nullopt);
}

// The injected source, when there is one, drives the save delay, the snack bars and the dates on
// samples, so all of them follow the same clock.
TimeSource& SellerPosSectionPrintersScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

bool SellerPosSectionPrintersScreen::saving() const { return m_saver->saving(); }

// True from an edit until the delay ends or is flushed; saving() reports the saver's own work
// after that.
bool SellerPosSectionPrintersScreen::savePending() const { return m_saveTimer && m_saveTimer->isActive(); }

// Derived on each call from the configuration and the known sections, so there is no cached list
// to keep in step with them.
QStringList SellerPosSectionPrintersScreen::shownSections() const { return shownPrinterSections(m_working, m_knownSections); }

void SellerPosSectionPrintersScreen::snack(const QString& message, bool failure) {
  // A message for a hidden screen is dropped, not kept until the screen is shown again.
  if (!isVisible()) return;
  showQueuedPlainSnackBar(this, message, failure ? kDefaultSnackBarDuration : std::chrono::milliseconds(3000), time());
}

void SellerPosSectionPrintersScreen::buildPage() {
  const bool ar = arabic();
  DashboardPage::Options options;
  options.title = bilingualText(ar, "Section Printers", "طابعات الأقسام");
  options.subtitle = bilingualText(ar, "Manage store sections, product counts, and map each section to its printer.",
                                         "إدارة أقسام المحل، وعدد المنتجات داخل كل قسم، ثم ربط كل قسم بالطابعة المناسبة.");
  // The back button is supplied as the leading widget, so the page's own one is switched off below
  // to avoid showing two.
  options.leading = new DashboardBackButton;
  options.showBackButton = false;
  options.headerInCard = true;
  options.maxWidth = 1160;
  auto* settings = printerSetupButton(bilingualText(ar, "Printer settings", "إعدادات الطابعة"), QStringLiteral("tune"), false,
                                      this, QStringLiteral("sectionPrintersPrinterSettings"));
  connect(settings, &QPushButton::clicked, this, [this] { openPrinterSettings(); });
  options.actions = {settings};
  framePage(std::move(options));
}

void SellerPosSectionPrintersScreen::openPrinterSettings() {
  // The waiting edit is handed to the saver before the push, so the next page does not open while
  // the change still sits behind the delay.
  flushPendingSave();
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/seller/pos/printer-settings"));
}

// ---- Loading --------------------------------------------------------------------------------

QCoro::Task<std::vector<SellerProductItem>> SellerPosSectionPrintersScreen::loadAllProducts() {
  // The exception is stored in the task and surfaces where load() awaits it, so a missing client
  // is reported like any other load failure.
  if (!m_deps.http) throw std::runtime_error("No API client");
  SellerPortalRepository repository(*m_deps.http);
  std::vector<SellerProductItem> products;
  int page = 1;
  std::int64_t lastPage = 1;
  // The first page is always requested, and the page count is taken again from each reply. With
  // lastPage 3 the loop reads pages 1, 2 and 3 and stops at 4; a reported 0 is raised to 1, so the
  // loop ends after one page.
  do {
    const PagedResponse<std::vector<SellerProductItem>> reply = co_await repository.fetchProducts(page, 100);
    products.insert(products.end(), reply.data.begin(), reply.data.end());
    lastPage = std::max<std::int64_t>(1, reply.pagination.lastPage);
    ++page;
  } while (page <= lastPage);
  co_return products;
}

QCoro::Task<void> SellerPosSectionPrintersScreen::load() {
  // Each run takes a new number, which makes the newest run the only one that may publish. If run
  // 2 starts while run 1 is suspended, run 1 later finds 1 against 2 and returns without changing
  // data or emitting loadFinished.
  const int number = ++m_loadNumber;
  m_loading = true;
  buildBody();
  QPointer<SellerPosSectionPrintersScreen> guard(this);
  const QString seller = sellerKey();
  KivoHttpClient* http = m_deps.http;
  std::exception_ptr failure;

  // The five reads run side by side; each is awaited in turn, so none is left running.
  QCoro::Task<SellerSectionPrinterConfig> localTask = SellerSectionPrinterConfigStore::load(seller);
  QCoro::Task<std::vector<SellerProductItem>> productsTask = loadAllProducts();
  // The client is a parameter and not a capture on purpose: parameters are copied into the
  // coroutine frame, while captures live in the temporary lambda, which is destroyed at the end of
  // this statement while the task may still be suspended.
  QCoro::Task<std::optional<SellerMeProfilePayload>> profileTask =
      [](KivoHttpClient* api) -> QCoro::Task<std::optional<SellerMeProfilePayload>> {
    try {
      if (!api) co_return std::nullopt;
      SellerProfileRepository repository(*api);
      SellerMeProfilePayload profile = co_await repository.fetchMeProfile();
      co_return profile;
    } catch (...) {
      co_return std::nullopt;  // the device copy stands in, unreported
    }
  }(http);
  QCoro::Task<SellerPosDeviceSnapshot> snapshotTask = SellerPosDeviceStore::readSnapshot(seller);
  QList<ListedPrinter> printers;
  // Listing printers is a plain call, but its exception is held back so that the tasks already
  // started are still awaited below.
  try {
    printers = listSellerSectionPrinters();
  } catch (...) {
    failure = std::current_exception();
  }
  SellerSectionPrinterConfig local;
  std::vector<SellerProductItem> fetched;
  std::optional<SellerMeProfilePayload> profile;
  SellerPosDeviceSnapshot snapshot;
  try {
    local = co_await std::move(localTask);
  } catch (...) {
    // Only the first failure is kept for the message, in the order printers, device configuration,
    // products, snapshot. The profile task never adds one, because it turns its errors into
    // nullopt.
    if (!failure) failure = std::current_exception();
  }
  try {
    fetched = co_await std::move(productsTask);
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  profile = co_await std::move(profileTask);
  try {
    snapshot = co_await std::move(snapshotTask);
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  // The guard must come first, since reading m_loadNumber needs a living screen.
  if (!guard) co_return;
  if (number != m_loadNumber) co_return;
  if (failure) {
    // Products, printers and configuration from an earlier load stay as they were. If no load has
    // succeeded yet, m_loadedOnce remains false and edits are still not saved.
    m_loading = false;
    buildBody();
    snack(localPosFailureText(failure), true);
    emit loadFinished();
    co_return;
  }
  // Without a profile, whether from a missing client or a failed request, the device copy is used
  // alone; otherwise the two configurations are merged.
  const SellerSectionPrinterConfig config =
      profile ? mergeSellerSectionPrinterConfigs(SellerSectionPrinterConfig::fromJson(profile->pos.printerConfig), local) : local;
  std::vector<SellerProductItem> products = mergeProductsWithSnapshot(fetched, snapshot.products);
  const QStringList known = knownSectionsAfterLoad(products, config);
  // The result is written back to the device only when it holds something, so an empty
  // configuration does not replace a stored one.
  if (sellerSectionPrinterConfigHasData(config)) co_await SellerSectionPrinterConfigStore::save(config, seller);
  // The store write may have suspended again, so both checks are repeated before any member is
  // changed.
  if (!guard || number != m_loadNumber) co_return;
  // The new state is assigned in one stretch with no await in between, so no other code on this
  // thread sees new products with an old configuration.
  m_products = std::move(products);
  m_knownSections = known;
  m_working = config;
  m_printers = printers;
  m_saver->setBaseline(config);
  // From here on scheduleSave() and save() take effect. The saver's baseline was set just before
  // from the same configuration as m_working.
  m_loadedOnce = true;
  m_loading = false;
  buildBody();
  emit loadFinished();
}

// ---- Store status ---------------------------------------------------------------------------

QCoro::Task<void> SellerPosSectionPrintersScreen::loadStoreOpen() {
  // A call made while another is running returns at once and does not emit storeStatusFinished;
  // the running call will.
  if (m_storeStatusLoading) co_return;
  m_storeStatusLoading = true;
  refreshStoreCard();
  QPointer<SellerPosSectionPrintersScreen> guard(this);
  KivoHttpClient* http = m_deps.http;
  std::optional<bool> open;
  try {
    if (http) {
      SellerDashboardRepository repository(*http);
      // Only the open state is read here, so today's figures are not recounted from the orders.
      const SellerDashboardStats stats = co_await repository.fetchDashboard(false);
      open = stats.storeOpen;
    }
  } catch (...) {
    // The button keeps its last state.
  }
  if (!guard) co_return;
  // The value is empty after a missing client or a failed request, and a state already known is
  // then kept.
  if (open) m_storeOpen = open;
  m_storeStatusLoading = false;
  refreshStoreCard();
  emit storeStatusFinished();
}

QCoro::Task<void> SellerPosSectionPrintersScreen::toggleStore() {
  // Further presses are ignored until the running request is answered.
  if (m_storeToggling) co_return;
  if (!m_storeOpen) {
    // Before the status is known a press only reads it.
    co_await loadStoreOpen();
    co_return;
  }
  // The new state is shown before the service confirms it, and this value is what a failure
  // restores. For an open store, m_storeOpen becomes false at once, setStoreOpen(false) is sent,
  // and an error puts true back.
  const bool before = *m_storeOpen;
  m_storeToggling = true;
  m_storeOpen = !before;
  refreshStoreCard();
  QPointer<SellerPosSectionPrintersScreen> guard(this);
  KivoHttpClient* http = m_deps.http;
  std::exception_ptr failure;
  try {
    if (!http) throw std::runtime_error("No API client");
    SellerStoreRepository repository(*http);
    co_await repository.setStoreOpen(!before);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) {
    m_storeOpen = before;
    snack(localPosFailureText(failure));
  } else {
    snack(applicationEnglish() ? QStringLiteral("Updated.") : QStringLiteral("تم التحديث."));
  }
  m_storeToggling = false;
  refreshStoreCard();
  emit storeToggleFinished();
}

// ---- Configuration changes and saving -------------------------------------------------------

void SellerPosSectionPrintersScreen::setWorking(const SellerSectionPrinterConfig& config) {
  // Shared by user edits and the saver's replaceWorking hook, so it only stores and redraws. User
  // edits must call scheduleSave() themselves afterwards.
  m_working = config;
  refreshPrinterCards();
  rebuildSections();
}

void SellerPosSectionPrintersScreen::scheduleSave() {
  // Nothing is saved over a configuration that was never loaded.
  if (!m_loadedOnce) return;
  // Each edit restarts the delay, so a quick run of edits leads to one save, kSaveDelay after the
  // last of them.
  m_saveTimer->stop();
  m_saveTimer->start(kSaveDelay);
}

void SellerPosSectionPrintersScreen::save() {
  if (!m_loadedOnce) return;
  m_saver->save();
}

void SellerPosSectionPrintersScreen::flushPendingSave() {
  // An idle timer means no edit is waiting. Otherwise it is stopped before saving, so the same
  // edit is not saved a second time when the delay would have ended.
  if (!m_saveTimer->isActive()) return;
  m_saveTimer->stop();
  save();
}

namespace {

// Compares addresses with surrounding spaces removed and returns the first match. An address that
// is not in the list gives an empty string, which the setters store as the name and
// selectedPrinterName() treats as a cue to fall back.
QString listedPrinterName(const QList<ListedPrinter>& printers, const QString& printerUrl) {
  const QString wanted = printerUrl.trimmed();
  for (const ListedPrinter& printer : printers) {
    if (printer.url.trimmed() == wanted) return printer.name.trimmed();
  }
  return QString();
}

}  // namespace

void SellerPosSectionPrintersScreen::setCashierPrinter(const QString& printerUrl) {
  SellerSectionPrinterConfigChanges changes;
  // Address and name are set together, so the stored name cannot be left over from a previously
  // chosen printer. The name comes from the printers listed at the last successful load.
  changes.cashierPrinterUrl = printerUrl.trimmed();
  changes.cashierPrinterName = listedPrinterName(m_printers, printerUrl);
  setWorking(m_working.copyWith(changes));
  scheduleSave();
}

void SellerPosSectionPrintersScreen::setDeliveryPrinter(const QString& printerUrl) {
  SellerSectionPrinterConfigChanges changes;
  // Follows the same steps as the cashier printer, but on its own pair of fields, so the two
  // choices stay independent.
  changes.deliveryCashierPrinterUrl = printerUrl.trimmed();
  changes.deliveryCashierPrinterName = listedPrinterName(m_printers, printerUrl);
  setWorking(m_working.copyWith(changes));
  scheduleSave();
}

void SellerPosSectionPrintersScreen::addCustomSection() {
  // The live field is preferred, and m_customText stands in when there is no field. Text such as "
  // Bakery " becomes "Bakery"; blank text ends here without a redraw or a save.
  const QString name = (m_customField ? m_customField->text() : m_customText).trimmed();
  if (name.isEmpty()) return;
  // The name is added and the inputs are cleared before setWorking(), because that call rebuilds
  // the sections and should start from the updated state.
  m_knownSections = sortedSectionSet(m_knownSections + QStringList{name});
  m_customText.clear();
  if (m_customField) m_customField->clear();
  setWorking(withCustomSection(m_working, name));
  scheduleSave();
}

void SellerPosSectionPrintersScreen::removeCustomSection(const QString& section) {
  // Only the configuration changes; m_knownSections keeps its entries.
  setWorking(withoutCustomSection(m_working, section));
  scheduleSave();
}

void SellerPosSectionPrintersScreen::setPrinterForSection(const QString& section, const QString& printerUrl) {
  setWorking(withSectionPrinter(m_working, section, printerUrl, listedPrinterName(m_printers, printerUrl)));
  scheduleSave();
}

// Gives the text to show for an address: the listed name if there is one, else the trimmed address
// itself, else "Main printer" when the address is blank. An unlisted printer therefore still shows
// up by its address.
QString SellerPosSectionPrintersScreen::selectedPrinterName(const QString& printerUrl) const {
  const QString name = listedPrinterName(m_printers, printerUrl);
  if (!name.isEmpty()) return name;
  if (!printerUrl.trimmed().isEmpty()) return printerUrl.trimmed();
  return bilingualText(arabic(), "Main printer", "الطابعة الرئيسية");
}

// ---- Product sections -----------------------------------------------------------------------

QCoro::Task<void> SellerPosSectionPrintersScreen::assignProductToSection(SellerProductItem product, QString section) {
  const QString target = section.trimmed();
  // Busy marks are kept per product id, so a second change to the same product is refused while
  // changes to other products can run side by side. A refused call emits no productChangeFinished.
  if (target.isEmpty() || m_busy.contains(product.id)) co_return;
  m_busy.insert(product.id);
  rebuildSections();
  QPointer<SellerPosSectionPrintersScreen> guard(this);
  KivoHttpClient* http = m_deps.http;
  // The reply is kept apart from the error so that members are changed only after the guard check
  // below, on both outcomes.
  std::optional<SellerProductItem> updated;
  std::exception_ptr failure;
  try {
    if (!http) throw std::runtime_error("No API client");
    SellerPortalRepository repository(*http);
    SellerProductFieldChanges changes;
    changes.section = target;
    SellerProductItem reply = co_await repository.updateProductFields(product.id, changes);
    updated = std::move(reply);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  const bool ar = arabic();
  m_busy.remove(product.id);
  if (updated) {
    // The list is searched again by id, since a reload may have replaced it during the request. If
    // the product is no longer listed, nothing is overwritten.
    for (SellerProductItem& item : m_products) {
      if (item.id == product.id) item = *updated;
    }
    // The target may be a section not seen before, so it joins the known ones before the rebuild.
    // The product's pending choice is then dropped, as it has been carried out.
    m_knownSections = sortedSectionSet(m_knownSections + QStringList{target});
    m_chosenSections.remove(product.id);
    rebuildSections();
    snack(ar ? QStringLiteral("تم ربط ") + product.name + QStringLiteral(" بقسم ") + target + QStringLiteral(".")
             : product.name + QStringLiteral(" was assigned to ") + target + QStringLiteral("."));
  } else {
    rebuildSections();
    // An exception_ptr can be inspected only by throwing it again. A 404 marks the product as
    // gone; other HTTP errors and other exception types leave this false and lead only to the
    // message.
    bool gone = false;
    try {
      std::rethrow_exception(failure);
    } catch (const HttpClientException& error) {
      gone = error.statusCode() == 404;
    } catch (...) {
    }
    // The product no longer exists on the service: the whole screen loads again.
    if (gone) runDetached(load());
    snack(formatPosUiError(failure, ar));
  }
  emit productChangeFinished();
}

namespace {

// The snack after a product's move; an empty target means it left its section. (Kept out of the
// coroutine: gcc 12 miscompiles string-literal operands of a conditional inside one.)
QString sectionMoveDoneText(bool arabic, const QString& name, const QString& target) {
  if (!target.isEmpty()) {
    return arabic ? QStringLiteral("تم نقل ") + name + QStringLiteral(" إلى قسم ") + target + QStringLiteral(".")
                  : name + QStringLiteral(" was moved to ") + target + QStringLiteral(".");
  }
  return arabic ? QStringLiteral("تمت إزالة ") + name + QStringLiteral(" من القسم.")
                : name + QStringLiteral(" was removed from its section.");
}

}  // namespace

QCoro::Task<void> SellerPosSectionPrintersScreen::moveProductToSection(SellerProductItem product, QString section) {
  // Unlike assignment, a blank section is accepted here and means that the product leaves its
  // section.
  const QString target = section.trimmed();
  if (m_busy.contains(product.id)) co_return;
  m_busy.insert(product.id);
  rebuildSections();
  QPointer<SellerPosSectionPrintersScreen> guard(this);
  KivoHttpClient* http = m_deps.http;
  // An empty optional means the request failed, while a present but empty list is a success that
  // changes no items.
  std::optional<std::vector<SellerProductItem>> updated;
  std::exception_ptr failure;
  try {
    if (!http) throw std::runtime_error("No API client");
    SellerPortalRepository repository(*http);
    QStringList ids;
    ids.append(product.id);
    std::vector<SellerProductItem> reply = co_await repository.moveProductsToSection(ids, target);
    updated = std::move(reply);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  const bool ar = arabic();
  m_busy.remove(product.id);
  if (updated) {
    // The service answers with a list, so each shown product is matched by id and replaced by the
    // first answer for it. Products without an answer keep their current data.
    for (SellerProductItem& item : m_products) {
      for (const SellerProductItem& answered : *updated) {
        if (answered.id == item.id) {
          item = answered;
          break;
        }
      }
    }
    // A removal has no section name, so nothing is added and no blank section enters the known
    // ones.
    if (!target.isEmpty()) {
      QStringList known = m_knownSections;
      known.append(target);
      m_knownSections = sortedSectionSet(known);
    }
    rebuildSections();
    snack(sectionMoveDoneText(ar, product.name, target));
  } else {
    rebuildSections();
    snack(formatPosUiError(failure, ar));
  }
  emit productChangeFinished();
}

// ---- Samples and test prints ----------------------------------------------------------------

QByteArray SellerPosSectionPrintersScreen::buildCashierPreviewBytes() const {
  // Uses the working configuration, so a preview or a test print shows edits that are still
  // waiting to be saved.
  return buildCashierTestReceiptPdf(m_working, arabic(), cashierTestSampleOrder(arabic(), time().now()));
}

QByteArray SellerPosSectionPrintersScreen::buildSectionPreviewBytes(const QString& section) const {
  return buildSectionSampleTicketPdf(m_working, arabic(), section, time().now());
}

void SellerPosSectionPrintersScreen::previewCashierReceipt() {
  QByteArray pdf;
  try {
    pdf = buildCashierPreviewBytes();
  } catch (...) {
    return;  // a preview that cannot be built shows nothing
  }
  showPrinterSamplePreview(this, pdf, QStringLiteral("kivo-cashier-preview.pdf"), arabic());
}

void SellerPosSectionPrintersScreen::previewSectionReceipt(const QString& section) {
  QByteArray pdf;
  try {
    pdf = buildSectionPreviewBytes(section);
  } catch (...) {
    return;
  }
  showPrinterSamplePreview(this, pdf, QStringLiteral("kivo-section-preview-") + section + QStringLiteral(".pdf"), arabic());
}

QCoro::Task<void> SellerPosSectionPrintersScreen::testCashierPrinter() {
  QPointer<SellerPosSectionPrintersScreen> guard(this);
  const bool ar = arabic();
  std::exception_ptr failure;
  try {
    // The sample is built inside the try block, so a document that cannot be built is reported
    // like a failed print, whereas the preview stays silent.
    QByteArray pdf = buildCashierPreviewBytes();
    QString job = QStringLiteral("kivo-cashier-test.pdf");
    QString address = m_working.cashierPrinterUrl.trimmed();
    co_await printSellerPdfBytes(std::move(pdf), std::move(job), std::move(address));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) {
    snack(localPosFailureText(failure));
  } else {
    snack(bilingualText(ar, "Cashier receipt test sent to the cashier printer.", "تم إرسال تست الفاتورة إلى طابعة الكاشير."));
  }
  emit printFinished();
}

QCoro::Task<void> SellerPosSectionPrintersScreen::testSectionPrinter(QString section) {
  QPointer<SellerPosSectionPrintersScreen> guard(this);
  const bool ar = arabic();
  // The address is fixed before the await and copied for the print call. The message afterwards
  // then names the printer the ticket went to, even if the section was given another one in the
  // meantime.
  const QString address = effectivePrinterUrlForSection(m_working, section);
  std::exception_ptr failure;
  try {
    QByteArray pdf = buildSectionPreviewBytes(section);
    QString job = QStringLiteral("kivo-section-test-") + section + QStringLiteral(".pdf");
    QString target = address;
    co_await printSellerPdfBytes(std::move(pdf), std::move(job), std::move(target));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) {
    snack(localPosFailureText(failure));
  } else {
    const QString printer = selectedPrinterName(address);
    snack(ar ? QStringLiteral("تم إرسال ورقة اختبار لقسم ") + section + QStringLiteral(" على ") + printer + QStringLiteral(".")
             : QStringLiteral("Test ticket for ") + section + QStringLiteral(" was sent to ") + printer + QStringLiteral("."));
  }
  emit printFinished();
}

QCoro::Task<void> SellerPosSectionPrintersScreen::reprintLastSection(QString section) {
  QPointer<SellerPosSectionPrintersScreen> guard(this);
  const bool ar = arabic();
  std::exception_ptr failure;
  // Keeps three outcomes apart: an exception is reported as a failure, true means a ticket was
  // printed, and false without an exception means no saved ticket exists for the section.
  bool printed = false;
  try {
    // The context only points to the client and the time source and owns neither, so both have to
    // stay alive until the reprint has finished.
    SellerPrintingContext context{ar, m_deps.http, &time()};
    QString seller = sellerKey();
    printed = co_await reprintLastSectionTicketForSeller(context, section, seller);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) {
    snack(localPosFailureText(failure));
  } else if (printed) {
    snack(ar ? QStringLiteral("تمت إعادة طباعة آخر تذكرة لقسم ") + section + QStringLiteral(".")
             : QStringLiteral("Last ticket for ") + section + QStringLiteral(" was reprinted."));
  } else {
    snack(bilingualText(ar, "No saved printed ticket for this section.", "لا توجد تذكرة مطبوعة محفوظة لهذا القسم."));
  }
  emit printFinished();
}

}  // namespace kivo
