#pragma once

#include "core/platform/direct_printing.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/queued_snack_bar.h"
#include "support/fake_service.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace kivo::test {

// The system's printers as a test sets them: listed, refusing to list, and the jobs it took.
class ScriptedDirectPrinting final : public DirectPrinting {
public:
  ScriptedDirectPrinting() { DirectPrinting::setSystemOverride(this); }
  ~ScriptedDirectPrinting() override { DirectPrinting::setSystemOverride(nullptr); }

  bool canListPrinters() override { return reachable; }
  QList<ListedPrinter> listPrinters() override {
    if (listingFails) throw std::runtime_error("The print service stopped answering.");
    return printers;
  }
  bool printPdf(const QByteArray& pdf, const QString& jobName, const QString& printerUrl) override {
    jobs.append({jobName, printerUrl, pdf});
    return true;
  }

  struct Job {
    QString name;
    QString printer;
    QByteArray pdf;
  };
  QList<ListedPrinter> printers;
  bool reachable = true;
  bool listingFails = false;
  QList<Job> jobs;
};

// The seller profile as the service keeps it: GET answers the stored printer configuration, PUT
// replaces it (or answers `putFailure` when set) and stores the open state.
struct ScriptedSellerProfile {
  Json printerConfig = Json::object();
  bool storeOpen = false;
  std::optional<FakeResponse> putFailure;
  std::chrono::milliseconds putDelay{0};

  void install(FakeService& service) {
    service.on("GET", "/api/seller-profiles/me", [this](const RecordedRequest&) {
      return FakeResponse::json(200, Json{{"store_name", "Omar Bakery"}, {"pos", Json{{"printer_config", printerConfig}}}});
    });
    service.on("PUT", "/api/seller-profiles/me", [this](const RecordedRequest& request) {
      if (putFailure) return *putFailure;
      const Json body = request.json().value_or(Json::object());
      if (body.contains("pos_printer_config")) printerConfig = body["pos_printer_config"];
      if (body.contains("is_store_open")) storeOpen = body["is_store_open"].get<bool>();
      return FakeResponse::json(200, Json{{"message", "ok"}}).withDelay(putDelay);
    });
  }
};

// The messages of the window of `screen`: the one showing, then those waiting.
inline QStringList snackMessages(QWidget* screen) {
  QStringList messages;
  if (KivoSnackBar* current = KivoSnackBar::current(screen)) messages << current->message();
  messages << queuedSnackBarMessages(screen);
  return messages;
}

}  // namespace kivo::test
