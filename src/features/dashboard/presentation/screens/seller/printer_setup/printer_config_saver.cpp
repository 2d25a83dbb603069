/*
 * Saves printer settings part by part, so a save overwrites only what its own screen changed. A
 * table pairs each part with a compare and a copy function, and the two free functions walk it to
 * find changes and to carry them over. save() starts run(), which loops over fetch, overlay, send
 * and merge until no further save is waiting. The object must be owned by a shared_ptr before
 * save() is called, since run() calls shared_from_this().
 */
#include "features/dashboard/presentation/screens/seller/printer_setup/printer_config_saver.h"

#include "core/utils/detached_task.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"

#include <stdexcept>

namespace kivo {

namespace {

// The enumerators count up from zero, so each one is also its bit position in PrinterConfigParts.
constexpr size_t partIndex(PrinterConfigPart part) { return static_cast<size_t>(part); }

// Reads and writes each part of a configuration.
struct PrinterConfigPartAccess {
  PrinterConfigPart part;
  std::function<bool(const SellerSectionPrinterConfig&, const SellerSectionPrinterConfig&)> same;
  std::function<void(SellerSectionPrinterConfig&, const SellerSectionPrinterConfig&)> copy;
};

// The member pointers are captured by value and expanded by the folds: a part is the same only if
// all its members are equal, and copying assigns each of them. A changed printer name alone
// therefore carries the address along.
template <typename... Members>
PrinterConfigPartAccess partOf(PrinterConfigPart part, Members... members) {
  return {part,
          [=](const SellerSectionPrinterConfig& a, const SellerSectionPrinterConfig& b) { return ((a.*members == b.*members) && ...); },
          [=](SellerSectionPrinterConfig& to, const SellerSectionPrinterConfig& from) { ((to.*members = from.*members), ...); }};
}

// Built on first use and then shared. A part without a row here is never seen as changed and never
// copied, so a new enumerator needs its row.
const std::vector<PrinterConfigPartAccess>& printerConfigPartAccess() {
  using C = SellerSectionPrinterConfig;
  using P = PrinterConfigPart;
  static const std::vector<PrinterConfigPartAccess> parts{
      partOf(P::sectionPrinting, &C::sectionPrintingEnabled),
      partOf(P::cashierPrinter, &C::cashierPrinterUrl, &C::cashierPrinterName),
      partOf(P::deliveryPrinter, &C::deliveryCashierPrinterUrl, &C::deliveryCashierPrinterName),
      partOf(P::cashierTemplate, &C::cashierReceiptTemplate),
      partOf(P::deliveryTemplate, &C::deliveryReceiptTemplate),
      partOf(P::sectionTemplate, &C::sectionReceiptTemplate),
      partOf(P::paperWidth, &C::paperWidthMm),
      partOf(P::printerWidths, &C::printerPaperWidthsMm),
      partOf(P::customSections, &C::customSections),
      partOf(P::sectionPrinters, &C::sectionPrinters),
  };
  return parts;
}

}  // namespace

PrinterConfigParts changedPrinterConfigParts(const SellerSectionPrinterConfig& base, const SellerSectionPrinterConfig& edited) {
  PrinterConfigParts parts;
  for (const PrinterConfigPartAccess& access : printerConfigPartAccess()) {
    if (!access.same(base, edited)) parts.set(partIndex(access.part));
  }
  return parts;
}

SellerSectionPrinterConfig withPrinterConfigParts(SellerSectionPrinterConfig target, const SellerSectionPrinterConfig& source,
                                                  PrinterConfigParts parts) {
  for (const PrinterConfigPartAccess& access : printerConfigPartAccess()) {
    if (parts.test(partIndex(access.part))) access.copy(target, source);
  }
  return target;
}

SellerPrinterConfigSaver::SellerPrinterConfigSaver(KivoHttpClient* http, QString sellerId)
    : m_http(http), m_sellerId(std::move(sellerId)) {}

void SellerPrinterConfigSaver::attach(Screen screen) {
  m_screen = std::move(screen);
  m_attached = true;
}

// The last settings are kept before the callbacks are dropped, so a pass still to come can read
// them. Clearing m_screen also releases whatever the callbacks captured.
void SellerPrinterConfigSaver::detach(const SellerSectionPrinterConfig& lastWorking) {
  m_lastWorking = lastWorking;
  m_attached = false;
  m_screen = {};
}

SellerSectionPrinterConfig SellerPrinterConfigSaver::currentWorking() const {
  return m_attached && m_screen.working ? m_screen.working() : m_lastWorking;
}

void SellerPrinterConfigSaver::save() {
  if (m_saving) {
    m_again = true;
    return;
  }
  // Set before the callback and run(), so a save() called from inside the callback only sets
  // m_again.
  m_saving = true;
  if (m_attached && m_screen.savingChanged) m_screen.savingChanged(true);
  runDetached(run());
}

QCoro::Task<void> SellerPrinterConfigSaver::run() {
  // Keeps this object alive until the last save has ended, also after the screen closed.
  const std::shared_ptr<SellerPrinterConfigSaver> self = shared_from_this();
  do {
    // Cleared before the settings are read: a request made after this point causes another pass,
    // and several requests during one pass still cause just one.
    m_again = false;
    const SellerSectionPrinterConfig sent = currentWorking();
    const PrinterConfigParts edited = changedPrinterConfigParts(m_baseline, sent);
    try {
      // Thrown inside the try so that it reaches the screen's failed callback like a failed
      // request.
      if (!m_http) throw std::runtime_error("No API client");
      SellerProfileRepository repository(*m_http);
      const SellerMeProfilePayload stored = co_await repository.fetchMeProfile();
      const SellerSectionPrinterConfig local = co_await SellerSectionPrinterConfigStore::load(m_sellerId);
      const SellerSectionPrinterConfig latest =
          mergeSellerSectionPrinterConfigs(SellerSectionPrinterConfig::fromJson(stored.pos.printerConfig), local);
      const Json body = withPrinterConfigParts(latest, sent, edited).toJson();
      const SellerMeProfilePayload answered = co_await repository.updatePosPrinterConfig(body);
      const SellerSectionPrinterConfig served = SellerSectionPrinterConfig::fromJson(answered.pos.printerConfig);
      co_await SellerSectionPrinterConfigStore::save(served, m_sellerId);
      // Moved only after both the service and the device have stored the answer. After a failure
      // the old baseline stays, so the same parts count as edited in the next save.
      m_baseline = served;
      // Tested after the awaits, because the screen may have detached while they ran.
      if (m_attached) {
        const SellerSectionPrinterConfig now = currentWorking();
        // Edits made while this save ran stay, and go with the next save.
        if (m_screen.replaceWorking) m_screen.replaceWorking(withPrinterConfigParts(served, now, changedPrinterConfigParts(sent, now)));
        if (m_screen.saved) m_screen.saved();
      }
    } catch (...) {
      // A failure does not end the loop; a save queued meanwhile still gets its pass.
      if (m_attached && m_screen.failed) m_screen.failed(std::current_exception());
    }
  } while (m_again);
  // Nothing suspends between the loop's test and this line, so a later save() starts a new run.
  m_saving = false;
  if (m_attached && m_screen.savingChanged) m_screen.savingChanged(false);
}

}  // namespace kivo
