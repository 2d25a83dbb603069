#pragma once

#include "core/network/reverse_geocoding.h"
#include "core/theme/kivo_color.h"
#include "core/widgets/map/map_lat_lng.h"
#include "features/customer/domain/catalog_store_activity.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/dashboard/domain/seller/seller_me_profile_payload.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class Geolocation;
class KivoHttpClient;
class TimeSource;

namespace seller {

// Where the store map opens when the store has no stored position.
inline constexpr double kStoreMapDefaultLatitude = 30.3626;
inline constexpr double kStoreMapDefaultLongitude = 30.4973;

// "bank", "wallet" or "insta" for the stored method, trimmed and lower-cased; "bank" otherwise.
QString profilePayoutMethod(const QString& stored);
// "Bank", "Wallet", "InstaPay", any other text as received, "Any" for a blank one.
QString profilePayoutLabel(const QString& stored, bool arabic);
// A stored figure in its shortest exact form ("150.75", "150"); empty for none.
QString profileAmountText(const std::optional<double>& amount);
// The badge colours of a document status.
struct ProfileBadgeColors {
  KivoColor background;
  KivoColor foreground;
};
ProfileBadgeColors profileDocumentStatusColors(const QString& status);
// "30.362600, 30.497300"; empty when either is missing.
QString formatStoreCoords(std::optional<double> latitude, std::optional<double> longitude);
// The map's start point: each stored coordinate, else its default.
MapLatLng storeMapStartPoint(std::optional<double> latitude, std::optional<double> longitude);

// What the form holds when it is saved.
struct ProfileFormValues {
  QString fullName;
  QString phone;
  QString storeName;
  QString description;
  QString password;
  QString confirmPassword;
  QString payoutMethod = QStringLiteral("bank");
  QString bankAccount;
  QString walletNumber;
  QString walletProvider;
  QString accountName;
  QString instaEmail;
  bool depositEnabled = false;
  QString depositThreshold;
  QString depositAmount;
  bool autoAccept = false;
  QString line1;
  QString line2;
  QString city;
  QString region;
  QString country;
  std::optional<double> latitude;
  std::optional<double> longitude;
};
// The first failed check, in the form's order, as the message to show; none when all pass.
std::optional<QString> validateProfileForm(const ProfileFormValues& values, bool arabic);
// The update the form sends: texts trimmed, the password as typed when it is not blank.
SellerProfileUpdate profileUpdateFrom(const ProfileFormValues& values);

}  // namespace seller

struct SellerProfileScreenDeps {
  KivoHttpClient* http = nullptr;
  QString apiBase;             // where stored image paths resolve
  TimeSource* time = nullptr;  // the snack bars' clock; the system's when none
  std::function<QCoro::Task<std::vector<CatalogStoreActivity>>()> storeActivities;
  Geolocation* geolocation = nullptr;  // the application's when none
  std::chrono::milliseconds positionTimeLimit{15'000};
  // The reverse geocoder: (latitude, longitude, language code); ReverseGeocoding's when none.
  std::function<QCoro::Task<std::optional<ResolvedAddress>>(double, double, QString)> reverseGeocode;
};

// The seller's account and store: the summary cards, logo and cover, the one form that saves the
// account, store, payout, deposit and address (with its map position), and the documents.
class SellerProfileScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerProfileScreen(SellerProfileScreenDeps deps, QWidget* parent = nullptr);
  ~SellerProfileScreen() override;

  bool loading() const { return m_loading; }
  bool saving() const { return m_saving; }
  bool locating() const { return m_locating; }
  const std::optional<SellerMeProfilePayload>& profile() const { return m_profile; }
  seller::ProfileFormValues formValues() const;
  QString payoutMethod() const { return m_payoutMethod; }

  QCoro::Task<void> fetch();
  QCoro::Task<void> save();
  void setPayoutMethod(const QString& method);
  QCoro::Task<void> pickImage(bool cover);
  QCoro::Task<void> useCurrentLocation();
  QCoro::Task<void> pickLocationFromMap();
  QCoro::Task<void> applyStoreLocation(double latitude, double longitude);

signals:
  void rebuilt();
  void saveFinished();
  void locationFinished();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  struct PickedPicture {
    PickedImageFile file;
    QByteArray bytes;
  };

  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  void showSnack(const QString& message);
  void buildPage();
  void render();
  void applyBusy();
  QWidget* buildBody();
  QWidget* buildSummary(QWidget* parent);
  QWidget* buildImagePanel(bool cover, QWidget* parent);
  QWidget* buildForm(QWidget* parent);
  QWidget* buildDocuments(QWidget* parent);
  void fillForm(const SellerMeProfilePayload& profile);

  SellerProfileScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QPointer<QPushButton> m_saveButton;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  bool m_started = false;
  bool m_narrow = false;

  bool m_loading = false;
  bool m_saving = false;
  bool m_locating = false;
  std::optional<SellerMeProfilePayload> m_profile;
  std::vector<CatalogStoreActivity> m_activities;
  QString m_activityKey = QStringLiteral("other");
  QString m_payoutMethod = QStringLiteral("bank");
  bool m_depositEnabled = false;
  bool m_autoAccept = false;
  std::optional<double> m_latitude;
  std::optional<double> m_longitude;
  std::optional<PickedPicture> m_logo;
  std::optional<PickedPicture> m_cover;

  // The inputs live as long as the screen; the form is rebuilt around them.
  QWidget* m_inputs = nullptr;
  QLineEdit* m_fullName = nullptr;
  QLineEdit* m_email = nullptr;
  QLineEdit* m_phone = nullptr;
  QLineEdit* m_storeName = nullptr;
  QPlainTextEdit* m_description = nullptr;
  QLineEdit* m_password = nullptr;
  QLineEdit* m_confirm = nullptr;
  QLineEdit* m_bankAccount = nullptr;
  QLineEdit* m_walletNumber = nullptr;
  QLineEdit* m_walletProvider = nullptr;
  QLineEdit* m_accountName = nullptr;
  QLineEdit* m_instaEmail = nullptr;
  QLineEdit* m_threshold = nullptr;
  QLineEdit* m_amount = nullptr;
  QLineEdit* m_line1 = nullptr;
  QLineEdit* m_line2 = nullptr;
  QLineEdit* m_city = nullptr;
  QLineEdit* m_region = nullptr;
  QLineEdit* m_country = nullptr;
};

}  // namespace kivo
