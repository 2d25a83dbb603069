#pragma once

#include "features/rides/presentation/customer_rides_controller.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kivo {

class RideRouteMapWidget;

// The customer's rides at "/customer/rides": the booking form while the ride service serves the
// customer's area, the active ride while one is under way, the paused view while the service is
// off there, the failure view when its status cannot be loaded, and the history tab. The state and
// its operations live in CustomerRidesController; this draws it and passes its controls on.
// Keyboard: Tab moves through the controls, Return searches in a place field and presses a
// focused button, Escape closes an open results card, F5 checks the ride and the status again.
class CustomerRidesScreen : public QWidget {
  Q_OBJECT
public:
  explicit CustomerRidesScreen(CustomerRidesDeps deps, QWidget* parent = nullptr);
  ~CustomerRidesScreen() override;

  CustomerRidesController& controller() { return *m_controller; }
  // The route's "tab" query parameter.
  void setTabQuery(const std::optional<QString>& tab);
  // A rebooking the screen that asked for this one handed over: applied once the screen is shown.
  void setPendingRebook(RideRebookRequest request) { m_pendingRebook = std::move(request); }

  // The operations behind the faces' controls, which tests and tours also call.
  QCoro::Task<> cancelActiveRide();
  QCoro::Task<> showChangeVehicleSheet(std::int64_t rideId);
  QCoro::Task<> showChangeCaptainDialog(std::int64_t rideId);
  QCoro::Task<> openCaptainWhatsApp(QString phone, QString rideCode);
  void openFullScreenImage(const QString& address, const QString& title);
  QCoro::Task<> promptRideRating(Json ride, bool force);
  QCoro::Task<> openRideReceiptSheet(Json ride);
  QCoro::Task<> openRideComplaintSheet(Json ride);
  QCoro::Task<> openLostItemSheet(Json ride);
  QCoro::Task<> openSavePlaceDialog(std::optional<QString> initialKind);
  QCoro::Task<> handleOneTapDestination(QString key, QString label, std::optional<MapPlaceResult> place);
  QCoro::Task<> cancelScheduledRide(Json ride);

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  using Face = CustomerRidesController::Face;
  void render();
  void buildFace(Face face);
  QWidget* buildAppBar();
  QWidget* buildLoadingFace();
  QWidget* buildFailureFace();
  QWidget* buildPausedFace();
  QWidget* buildHistoryFace();
  QWidget* buildBookingFace();
  QWidget* buildActiveFace();
  QWidget* buildRidesQuickBar();
  QWidget* buildRatingReminder();
  QWidget* buildQuickDestinationsBar();
  QWidget* buildScheduledRidesSection();
  QWidget* buildSavedPlacesBar();
  void fillHistory();
  QWidget* buildHistoryCard(const Json& ride);
  void fillActiveDetails(const Json& ride);
  QWidget* buildCaptainCard(const Json& ride);
  QWidget* buildRideDetailsCard(const Json& ride);
  QWidget* buildClosingAction(const Json& ride);
  QWidget* buildRideVehicleSummaryChip(const QString& vehicleType);
  // None when the ride's notes are blank.
  QWidget* buildCustomerNotesBanner(const Json& ride);
  void updateBooking();
  void updateActive();
  // The part of the active face the customer sees first and where it stands in the view.
  struct ActivePlace {
    QString name;
    int top = 0;
  };
  ActivePlace currentActivePlace() const;
  void keepActivePlace(const ActivePlace& place);
  void rebuildStops();
  void syncPlaceTexts();
  void placeResultsCard();
  void fillTop(QVBoxLayout* layout);
  void fillFare(QVBoxLayout* layout);
  void fillPayment(QVBoxLayout* layout);
  void fillPromoStatus();
  void openMapPicker(bool isPickup, int destinationIndex);
  void openZonePicker(int target);
  void pickSchedule();
  void focusTarget(int target);
  QWidget* tapGroupFor(int target) const;
  bool arabic() const;

  CustomerRidesController* m_controller = nullptr;
  bool m_started = false;
  std::optional<Face> m_face;
  QVBoxLayout* m_root = nullptr;
  QWidget* m_appBar = nullptr;
  QWidget* m_body = nullptr;
  QPointer<QWidget> m_faceContent;  // what the body scrolls
  QString m_focusToRestore;          // a focused control not drawn again yet (a busy mark in its place)

  // Booking face.
  QVBoxLayout* m_topSection = nullptr;
  QLineEdit* m_pickupEdit = nullptr;
  QWidget* m_pickupGroup = nullptr;
  QVBoxLayout* m_pickupCardSlot = nullptr;
  QHBoxLayout* m_pickupButtons = nullptr;
  QLabel* m_pickupIcon = nullptr;
  QLabel* m_destinationsHeader = nullptr;
  QVBoxLayout* m_stopsLayout = nullptr;
  struct StopRow {
    QWidget* group = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* icon = nullptr;
    QLabel* label = nullptr;
    QVBoxLayout* cardSlot = nullptr;
    QWidget* clear = nullptr;
  };
  QList<StopRow> m_stopRows;
  QVBoxLayout* m_tripTypes = nullptr;
  QPlainTextEdit* m_notes = nullptr;
  QVBoxLayout* m_fareSection = nullptr;
  QLineEdit* m_promoEdit = nullptr;
  QWidget* m_promoCard = nullptr;
  QHBoxLayout* m_promoButtons = nullptr;
  QLabel* m_promoStatus = nullptr;
  QWidget* m_routeBox = nullptr;
  RideRouteMapWidget* m_routeMap = nullptr;
  QVBoxLayout* m_paymentSection = nullptr;
  QLineEdit* m_passengerName = nullptr;
  QLineEdit* m_passengerPhone = nullptr;
  QWidget* m_passengerRow = nullptr;
  QPushButton* m_bookButton = nullptr;
  QWidget* m_resultsCard = nullptr;

  // Active face: the code row and status card drawn on every change, the route map kept, the
  // sections under it drawn again only when what they show changes.
  QVBoxLayout* m_activeLayout = nullptr;
  QVBoxLayout* m_activeTop = nullptr;
  QVBoxLayout* m_activeCaptain = nullptr;
  QWidget* m_activeMapBox = nullptr;
  RideRouteMapWidget* m_activeMap = nullptr;
  QVBoxLayout* m_activeBottom = nullptr;
  QString m_activeDetailsKey;

  // Booking face: the parts above the scope row.
  QVBoxLayout* m_bookingHead = nullptr;
  QVBoxLayout* m_savedBarSlot = nullptr;

  // History face, drawn again only when what it shows changes.
  QVBoxLayout* m_historyLayout = nullptr;
  QString m_historyKey;

  std::optional<RideRebookRequest> m_pendingRebook;
};

}  // namespace kivo
