#pragma once

#include "features/rides/presentation/customer_rides_controller.h"

#include <QList>
#include <QPointer>
#include <QWidget>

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
  void updateBooking();
  void updateActive();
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

  // Active face.
  QVBoxLayout* m_activeLayout = nullptr;
};

}  // namespace kivo
