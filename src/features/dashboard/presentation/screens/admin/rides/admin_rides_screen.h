#pragma once

#include "core/config/runtime_payments.h"
#include "core/navigation/route_follower.h"
#include "core/settings/kivo_settings_enums.h"
#include "core/utils/json.h"
#include "core/utils/time_source.h"
#include "features/dashboard/presentation/screens/admin/admin_routes.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_rules.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_widgets.h"
#include "features/rides/data/rides_repository.h"

#include <QList>
#include <QPointer>
#include <QSet>

#include <functional>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace kivo {

namespace admin {
class AdminRidesSegment;
struct RideReasonPrompt;
}

// The administration's console of the ride service: live rides (0), captains (1), captain
// invoices and payouts (2) and ride pricing and service settings (3) over one state. The six
// "/admin/rides" routes show one console that follows its location; the orders board embeds it
// fixed on its live rides and the pending applications on its pending captains.
//
// The state holds every list the sections show; the loaders replace a list whole, the newest
// answer of each loader winning. The full load reads the settings first and then the five lists
// together; the live rides reload silently every 15 s from opening to closing, whatever shows.
class AdminRidesScreen : public QWidget, public RouteFollower {
  Q_OBJECT
public:
  // The tab opened first; `embedded` inside another administration page (no section switcher);
  // `fixedTab` shown alone, without the header and the navigation bar; the captains' filter to
  // open with.
  using Arguments = AdminRidesRouteArguments;

  static constexpr std::chrono::milliseconds kLiveRidesInterval{15000};
  static constexpr std::chrono::milliseconds kSearchDebounce{350};
  static constexpr std::chrono::milliseconds kTabAnimation{300};
  static constexpr std::chrono::milliseconds kSnackDuration{4000};
  static constexpr int kCompactBarBelow = 650;

  // `collection`: the installation's InstaPay account and wallet number, which the settings form
  // holds until the service names its own.
  explicit AdminRidesScreen(Arguments arguments, AdminScreenDeps deps = {}, QWidget* parent = nullptr,
                            RuntimeCaptainCollection collection = {});
  ~AdminRidesScreen() override;

  const Arguments& arguments() const { return m_arguments; }
  const AdminScreenDeps& deps() const { return m_deps; }
  bool arabic() const;
  // The tab the console shows: the fixed one when given, else the selected one.
  int shownTab() const;
  int currentTab() const { return m_tab; }
  // A rebuild by the host: a new initial tab that differs from the shown one is animated to.
  void updateArguments(Arguments arguments);
  // The router kept this page for another of its routes: the tab follows the location.
  void followRoute(const RouteState& state) override;
  // What a segment's tap does: selects the tab (animated) and goes to its route.
  void chooseTab(int tab);

  // ---- State ----------------------------------------------------------------------------------
  const QList<AdminRideItem>& rides() const { return m_rides; }
  const AdminRideCounts& rideCounts() const { return m_rideCounts; }
  bool ridesLoading() const { return m_ridesLoading; }
  const std::optional<QString>& ridesError() const { return m_ridesError; }
  QString rideStatusFilter() const { return m_rideStatusFilter; }
  QString rideScopeFilter() const { return m_rideScopeFilter; }
  QString rideSearchText() const { return m_rideSearch; }
  const std::optional<Json>& fleetMap() const { return m_fleetMap; }

  const QList<RideCaptainItem>& captains() const { return m_captains; }
  bool captainsLoading() const { return m_captainsLoading; }
  const std::optional<QString>& captainsError() const { return m_captainsError; }
  QString captainFilter() const { return m_captainFilter; }

  const QList<Json>& invoices() const { return m_invoices; }
  const Json& invoiceCounts() const { return m_invoiceCounts; }
  bool invoicesLoading() const { return m_invoicesLoading; }
  const std::optional<QString>& invoicesError() const { return m_invoicesError; }
  QString invoiceStatusFilter() const { return m_invoiceStatusFilter; }
  QString invoiceSearchText() const { return m_invoiceSearch; }
  const QList<Json>& payouts() const { return m_payouts; }

  // The settings form's values, and whether they came from the service: until the settings
  // loaded the form holds the built-in values, which must not be saved over the live tariff.
  const admin::AdminRideServiceSettings& settings() const { return m_settings; }
  bool settingsLoaded() const { return m_settingsLoaded; }
  const std::optional<QString>& settingsFailure() const { return m_settingsFailure; }
  const Json& settingsReply() const { return m_settingsReply; }
  // The whole console shows a progress indicator (the first load, and the one after a save).
  bool fullLoadShown() const { return m_fullLoadShown; }

  bool isRideBusy(std::int64_t rideId) const { return m_busyRides.contains(rideId); }
  bool isCaptainBusy(std::int64_t captainId) const { return m_busyCaptains.contains(captainId); }

  // ---- Loaders (each handles its own failures and never fails) -------------------------------
  // The settings, then captains, rides and invoices (both silent), fleet map and payouts together;
  // completes when all five ended.
  QCoro::Task<void> load();
  QCoro::Task<void> loadRides(bool silent = false);
  QCoro::Task<void> loadCaptains();
  QCoro::Task<void> loadFleetMap();
  QCoro::Task<void> loadInvoices(bool silent = false);
  QCoro::Task<void> loadPayouts();
  // The header's Refresh: the full load (its spinner not shown), visible rides and invoices and
  // the captains, waiting for none.
  void refreshAll();
  // A full load shown as the first one is (after the pricing form was saved).
  QCoro::Task<void> reloadShown();

  // ---- Filters ----------------------------------------------------------------------------------
  // A chip's tap, the selected one too: sets the filter and reloads visibly.
  void setRideStatusFilter(const QString& filter);
  void setRideScopeFilter(const QString& filter);
  // The search box's change: a visible reload 350 ms after the last one.
  void setRideSearchText(const QString& text);
  // The clear button: empties the search and reloads at once.
  void clearRideSearch();
  void setCaptainFilter(const QString& filter);

  // ---- Ride actions -----------------------------------------------------------------------------
  void showRideDetails(const AdminRideItem& ride);
  QCoro::Task<void> cancelRide(std::int64_t rideId);
  QCoro::Task<void> assignCaptain(AdminRideItem ride);
  // Opens "tel:" and the number as received; the answer is ignored.
  void callPhone(const QString& phone);

  // ---- Captain actions --------------------------------------------------------------------------
  QCoro::Task<void> updateCaptain(std::int64_t captainId, QString status, std::optional<QString> notes);
  QCoro::Task<void> promptRejection(std::int64_t captainId);
  QCoro::Task<void> promptSuspendCaptain(std::int64_t captainId);
  QCoro::Task<void> promptEditPhone(std::int64_t captainId, std::optional<QString> phone);
  QCoro::Task<void> promptEditCaptainVehicle(RideCaptainItem captain);
  void showCaptainDetails(const RideCaptainItem& captain);
  void showCaptainRatings(const RideCaptainItem& captain);
  void showPhoto(const QString& title, const QString& url);

  // ---- Pricing and service settings -------------------------------------------------------------
  // The form the settings section edits; a load fills it afresh, a save sends it.
  admin::AdminRideServiceSettings& settingsForm() { return m_settings; }
  // The governorate whose tariff the next save changes; none for the platform-wide one. Only the
  // scope's drop-down changes it, and it survives reloads.
  std::optional<std::int64_t> pricingScope() const { return m_pricingScope; }
  void setPricingScope(std::optional<std::int64_t> governorateId);
  bool savingPricing() const { return m_savingPricing; }
  bool serviceToggleBusy() const { return m_serviceToggles > 0; }
  // Sends the form (one save at a time, none before the settings loaded); on success a full load
  // shown as the first one.
  QCoro::Task<void> savePricing();
  // Shows the requested state at once and sends it; a failure shows the opposite.
  QCoro::Task<void> toggleService(bool enabled);

  // ---- Invoices ---------------------------------------------------------------------------------
  // A status chip: another filter than the chosen one reloads visibly; the chosen one does nothing.
  void setInvoiceStatusFilter(const QString& filter);
  // The search box's change: a visible reload 350 ms after the last one.
  void setInvoiceSearchText(const QString& text);
  // The clear button: empties the search and reloads at once.
  void clearInvoiceSearch();
  // The weekly sync: the invoice list busy meanwhile, then a silent reload and the count.
  QCoro::Task<void> generateWeeklyInvoices();
  bool generatingInvoices() const { return m_generatingInvoices; }
  // The details sheet of a list row; returns at once.
  void showInvoiceDetails(const Json& row);
  // The review and settlement flows, each asking first; one request at a time per invoice.
  QCoro::Task<void> approveInvoice(std::int64_t invoiceId, QString code);
  QCoro::Task<void> rejectInvoice(std::int64_t invoiceId, QString code);
  QCoro::Task<void> markInvoicePaid(std::int64_t invoiceId, QString code, double amount);
  bool isInvoiceBusy(std::int64_t invoiceId) const { return m_busyInvoices.contains(invoiceId); }
  // A receipt over the whole window (a blank address opens nothing).
  void openReceipt(const QString& url, const QString& title);
  // Puts a transfer reference on the clipboard, said for 2 s in the window of `context`.
  void copyReference(QWidget* context, const QString& reference);

  // ---- Payouts ----------------------------------------------------------------------------------
  // The approve and reject questions of a payout request, then its decision.
  QCoro::Task<void> approvePayout(Json payout);
  QCoro::Task<void> rejectPayout(Json payout);
  // Sends the decision (nothing while one for that request runs), then the payouts and a visible
  // invoice load together.
  QCoro::Task<void> processPayout(std::int64_t payoutId, QString action, QString notes);
  bool isPayoutBusy(std::int64_t payoutId) const { return m_busyPayouts.contains(payoutId); }

  // ---- Promo codes ------------------------------------------------------------------------------
  // The promo codes sheet over the console; returns at once.
  void openPromoCodes();

  // A snack bar of the console (4 s unless told): plain, or in a tone.
  void showSnack(const QString& message, std::optional<KivoSnackBarTone> tone = std::nullopt,
                 std::chrono::milliseconds duration = kSnackDuration);

  // The navigation bar's segments (none when the tab is fixed), for the tests.
  QList<admin::AdminRidesSegment*> segments() const { return m_segments; }
  // Builds the tab's section the first time it is shown.
  void ensureSection(int tab);
  QWidget* section(int tab) const;

signals:
  void ridesChanged();
  void captainsChanged();
  void fleetChanged();
  void invoicesChanged();
  void settingsChanged();
  // The save or the service switch started or ended.
  void settingsBusyChanged();
  void tabChanged(int tab);

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  RidesRepository repo() const;
  TimeSource& time() const;
  QString navigatorLocation() const;
  void applyLocation(const QString& location);
  void selectTab(int tab, bool animated);
  void followTabWithRoute();
  void build();
  // A change of language: the frame, header, bar and live rides stay with their data and take the
  // new texts; the other sections are built again.
  void relabel();
  QWidget* buildHeader(QWidget* parent);
  QWidget* buildNavBar(QWidget* parent);
  QWidget* buildSection(int tab, QWidget* parent);
  void refreshHeader();
  void refreshNavBar();
  void showSpinner(bool shown);
  QCoro::Task<void> runShownLoad();
  // Asks the reason of a captain's status change, then sends it (nothing when the question is
  // dismissed).
  QCoro::Task<void> updateCaptainWithReason(std::int64_t captainId, QString status, admin::RideReasonPrompt prompt);
  void setRideBusy(std::int64_t rideId, bool busy);
  void setCaptainBusy(std::int64_t captainId, bool busy);
  void setInvoiceBusy(std::int64_t invoiceId, bool busy);
  // Sends one decision on an invoice while it is busy, reloads the list silently and reports.
  QCoro::Task<void> sendInvoiceDecision(std::int64_t invoiceId, std::function<QCoro::Task<Json>(RidesRepository&)> send, QString failurePrefix,
                                        QString success, KivoSnackBarTone tone);
  void setPayoutBusy(std::int64_t payoutId, bool busy);

  Arguments m_arguments;
  AdminScreenDeps m_deps;
  int m_tab = 0;
  bool m_started = false;
  bool m_builtArabic = false;
  bool m_fullLoadShown = false;
  quint64 m_shownLoadGeneration = 0;
  std::unique_ptr<KivoTimer> m_liveRidesTimer;
  std::unique_ptr<KivoTimer> m_rideSearchDebounce;
  std::unique_ptr<KivoTimer> m_invoiceSearchDebounce;
  std::unique_ptr<KivoTimer> m_tabAnimation;

  // Live rides.
  QList<AdminRideItem> m_rides;
  AdminRideCounts m_rideCounts;
  bool m_ridesLoading = false;
  std::optional<QString> m_ridesError;
  QString m_rideStatusFilter = QStringLiteral("active");
  QString m_rideScopeFilter = QStringLiteral("all");
  QString m_rideSearch;
  std::optional<Json> m_fleetMap;
  // Captains.
  QList<RideCaptainItem> m_captains;
  bool m_captainsLoading = false;
  std::optional<QString> m_captainsError;
  QString m_captainFilter = QStringLiteral("all");
  // Invoices and payouts.
  QList<Json> m_invoices;
  Json m_invoiceCounts = Json::object();
  bool m_invoicesLoading = false;
  std::optional<QString> m_invoicesError;
  QString m_invoiceStatusFilter = QStringLiteral("all");
  QString m_invoiceSearch;
  QList<Json> m_payouts;
  bool m_generatingInvoices = false;
  // Pricing and service settings.
  RuntimeCaptainCollection m_collection;
  admin::AdminRideServiceSettings m_settings;
  bool m_settingsLoaded = false;
  std::optional<QString> m_settingsFailure;
  Json m_settingsReply = Json::object();
  std::optional<std::int64_t> m_pricingScope;
  bool m_savingPricing = false;
  int m_serviceToggles = 0;  // switch requests under way

  // The newest request of each loader; an older answer is dropped.
  quint64 m_settingsGeneration = 0;
  quint64 m_ridesGeneration = 0;
  quint64 m_captainsGeneration = 0;
  quint64 m_fleetGeneration = 0;
  quint64 m_invoicesGeneration = 0;
  quint64 m_payoutsGeneration = 0;
  QSet<std::int64_t> m_busyRides;
  QSet<std::int64_t> m_busyCaptains;
  QSet<std::int64_t> m_busyInvoices;
  QSet<std::int64_t> m_busyPayouts;

  QVBoxLayout* m_root = nullptr;
  QPointer<QWidget> m_frame;
  QPointer<QWidget> m_spinner;
  QPointer<QWidget> m_content;
  QPointer<QWidget> m_header;
  admin::RidesTexts m_headerTexts;  // the header's button texts
  QPointer<QStackedWidget> m_sections;
  QList<admin::AdminRidesSegment*> m_segments;
  QList<QPointer<QWidget>> m_sectionWidgets;
};

}  // namespace kivo
