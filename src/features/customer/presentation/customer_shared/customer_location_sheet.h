#pragma once

#include "core/network/reverse_geocoding.h"
#include "features/customer/domain/customer_address.h"
#include "features/customer/domain/governorate_item.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class Geolocation;
class KivoHttpClient;
class KivoSettingsController;

// What the delivery-location sheet works with; the geolocation and the lookup default to the
// application's own.
struct CustomerLocationSheetDeps {
  KivoSettingsController* settings = nullptr;
  KivoHttpClient* http = nullptr;
  bool signedIn = false;  // only then are the saved addresses asked for
  Geolocation* geolocation = nullptr;
  ReverseGeocodingLookup reverseLookup;
};

// The sheet in which the customer sets the delivery location: by the device position, by one of
// the saved addresses, or by governorate, city and an optional district. The choice is stored in
// the settings, the home tab is told to reload, the sheet closes and a snack bar confirms it.
// Arabic only, whatever the language.
class CustomerLocationSheet : public QWidget {
  Q_OBJECT

public:
  static constexpr double kHeightShare = 0.85;
  static constexpr std::chrono::milliseconds kGpsTimeLimit{10000};
  static constexpr int kSavedAddressesShown = 3;

  explicit CustomerLocationSheet(CustomerLocationSheetDeps deps, QWidget* parent = nullptr);
  ~CustomerLocationSheet() override;

  // Opens the sheet over the window of `context`; completes when it closes, with no result.
  static QCoro::Task<void> show(QWidget* context, CustomerLocationSheetDeps deps);

  bool isLoading() const { return m_loading; }
  bool isLocating() const { return m_locating; }
  std::optional<QString> errorText() const { return m_error; }
  const std::vector<GovernorateItem>& governorates() const { return m_governorates; }
  const std::vector<CustomerAddress>& savedAddresses() const { return m_addresses; }
  std::optional<GovernorateItem> selectedGovernorate() const { return m_selectedGovernorate; }
  std::optional<CityItem> selectedCity() const { return m_selectedCity; }

  QCoro::Task<void> applyManualSelection();
  QCoro::Task<void> selectSavedAddress(CustomerAddress address);
  QCoro::Task<void> detectGpsLocation();
  void selectGovernorate(int index);
  void selectCity(int index);

  // As high as its whole content, so the sheet grows up to its cap before it scrolls.
  QSize sizeHint() const override;

signals:
  void loaded();
  void finished();  // a choice was stored and the sheet was asked to close

private:
  QCoro::Task<void> loadData();
  void buildBody();
  void refreshGps();
  void refreshError();
  void refreshCities();
  bool isOpen() const;
  void closeSheet();
  void confirm(const QString& message);

  CustomerLocationSheetDeps m_deps;
  QPointer<QWidget> m_window;  // where the confirmation shows once the sheet is gone
  bool m_loading = true;
  bool m_locating = false;
  bool m_closed = false;
  std::optional<QString> m_error;
  std::vector<GovernorateItem> m_governorates;
  std::vector<CustomerAddress> m_addresses;
  std::optional<GovernorateItem> m_selectedGovernorate;
  std::optional<CityItem> m_selectedCity;
  QString m_storedRegion;

  QWidget* m_spinner = nullptr;
  QWidget* m_body = nullptr;
  QPushButton* m_gpsButton = nullptr;
  QLabel* m_errorBox = nullptr;
  QComboBox* m_governorateChoice = nullptr;
  QComboBox* m_cityChoice = nullptr;
  QLineEdit* m_regionField = nullptr;
};

}  // namespace kivo
