#pragma once

#include "features/dashboard/domain/seller/pos/seller_section_printer_config.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <bitset>
#include <exception>
#include <functional>
#include <memory>

namespace kivo {

class KivoHttpClient;

// The parts of a printing configuration the printer screens edit; a printer's address and name
// go together.
enum class PrinterConfigPart {
  sectionPrinting,
  cashierPrinter,
  deliveryPrinter,
  cashierTemplate,
  deliveryTemplate,
  sectionTemplate,
  paperWidth,
  printerWidths,
  customSections,
  sectionPrinters,
  count,
};
using PrinterConfigParts = std::bitset<static_cast<size_t>(PrinterConfigPart::count)>;

// The parts in which `edited` differs from `base`.
PrinterConfigParts changedPrinterConfigParts(const SellerSectionPrinterConfig& base, const SellerSectionPrinterConfig& edited);
// `target` with the given parts taken from `source`.
SellerSectionPrinterConfig withPrinterConfigParts(SellerSectionPrinterConfig target, const SellerSectionPrinterConfig& source,
                                                  PrinterConfigParts parts);

// The saves of one printer screen's configuration, one at a time. Each save re-reads the stored
// configuration (the seller profile merged with the device copy) and sends it with only the parts
// the screen changed since its load or its last save, so what another screen stored meanwhile
// stays; the service's answer is stored on the device and replaces on the screen only the parts
// not changed since that save began. A save asked for while one runs follows it once. Owned
// jointly by the screen and its running save, so a save asked for as the screen closes still
// goes out.
class SellerPrinterConfigSaver : public std::enable_shared_from_this<SellerPrinterConfigSaver> {
public:
  struct Screen {
    std::function<SellerSectionPrinterConfig()> working;
    std::function<void(const SellerSectionPrinterConfig&)> replaceWorking;
    std::function<void()> saved;
    std::function<void(std::exception_ptr)> failed;
    std::function<void(bool)> savingChanged;
  };

  SellerPrinterConfigSaver(KivoHttpClient* http, QString sellerId);

  void attach(Screen screen);
  // The screen is gone; later saves take `lastWorking` and report nothing.
  void detach(const SellerSectionPrinterConfig& lastWorking);

  // What the screen loaded or last saved; the parts it changed are measured against it.
  void setBaseline(const SellerSectionPrinterConfig& baseline) { m_baseline = baseline; }
  const SellerSectionPrinterConfig& baseline() const { return m_baseline; }
  bool saving() const { return m_saving; }
  bool saveQueued() const { return m_again; }

  // Starts a save, or while one runs asks for one more after it.
  void save();

private:
  QCoro::Task<void> run();
  SellerSectionPrinterConfig currentWorking() const;

  KivoHttpClient* m_http;
  QString m_sellerId;
  Screen m_screen;
  bool m_attached = false;
  SellerSectionPrinterConfig m_lastWorking;
  SellerSectionPrinterConfig m_baseline;
  bool m_saving = false;
  bool m_again = false;
};

}  // namespace kivo
