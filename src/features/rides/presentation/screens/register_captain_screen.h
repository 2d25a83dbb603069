#pragma once

#include "features/rides/data/rides_repository.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace kivo {

class KivoHttpClient;
class KivoSettingsController;
class KivoButtonSpinner;
class RegisterFormField;
class TimeSource;

// What the captain application reaches of the application.
struct RegisterCaptainScreenDeps {
  KivoHttpClient* http = nullptr;
  KivoSettingsController* settings = nullptr;  // the customer's chosen place
  QString apiBase;                             // to show the images on file
  TimeSource* time = nullptr;                  // file names and snack bars (none: the system clock)
};

// The six documents of an application, in the order the form shows, sends and lists them.
enum class CaptainDocument { personalPhoto, nationalIdFront, nationalIdBack, drivingLicence, vehicleLicence, vehiclePhoto };
inline constexpr int kCaptainDocumentCount = 6;

// The page at "/customer/register-captain" on which a signed-in customer applies to drive as a
// captain, or corrects and sends again a rejected application. It loads the ride service's status
// and the earlier application together, shows the form at once and fills it in when they answer;
// the registration may be closed. Pressing submit checks the fields, the two licence expiry
// dates, the six documents and the terms, uploads the newly chosen images one by one and sends
// the application; afterwards the next captain check asks the service again. Faces, in order of
// precedence: submitted, registration closed, the form.
class RegisterCaptainScreen : public QWidget {
  Q_OBJECT

public:
  enum class Face { form, submitted, closed };

  explicit RegisterCaptainScreen(RegisterCaptainScreenDeps deps, QWidget* parent = nullptr);
  ~RegisterCaptainScreen() override;

  Face face() const;
  bool isLoaded() const { return m_loaded; }
  bool isSubmitting() const { return m_submitting; }
  QString vehicleType() const { return m_vehicleType; }
  std::optional<QDate> drivingLicenceExpiry() const { return m_drivingLicenceExpiry; }
  std::optional<QDate> vehicleLicenceExpiry() const { return m_vehicleLicenceExpiry; }
  std::optional<QString> rejectionNote() const { return m_rejectionNote; }
  QString termsText() const;
  bool hasImage(CaptainDocument document) const;

  // Year-month-day with two-digit month and day ("2026-03-07"); none for no date.
  static std::optional<QString> fmtDate(const std::optional<QDate>& date);

signals:
  // The status and the earlier application were loaded (or failed).
  void loadFinished();
  // A press of the submit button ended: sent, refused by a check, or failed.
  void submitFinished();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  class VehicleChip;
  class ImageUploadCard;
  struct DocumentSlot {
    QByteArray bytes;             // chosen on this device
    QString fileName;             // made when chosen
    std::optional<QString> onFile;  // the earlier application's image
    bool hasImage() const;
  };

  void buildForm();
  void applyTexts();
  void render();
  void prefillPlace();
  QCoro::Task<void> loadInitialData();
  void applyProfile(const Json& profile);
  QCoro::Task<void> pickImage(int slot);
  void removeImage(int slot);
  QCoro::Task<void> pickExpiry(bool drivingLicence);
  QCoro::Task<void> submit();
  bool validateFields();
  void showColouredSnack(const QString& message, const QColor& background, int seconds);
  void leave();
  bool arabic() const;

  RegisterCaptainScreenDeps m_deps;
  bool m_started = false;
  bool m_loaded = false;
  bool m_submitting = false;
  bool m_submitted = false;
  bool m_closed = false;
  bool m_termsAccepted = false;
  QString m_vehicleType = QStringLiteral("private_car");
  std::optional<QDate> m_drivingLicenceExpiry;
  std::optional<QDate> m_vehicleLicenceExpiry;
  std::optional<QString> m_rejectionNote;
  std::optional<QString> m_serviceTerms;
  std::array<DocumentSlot, kCaptainDocumentCount> m_slots;

  QStackedWidget* m_faces = nullptr;
  QWidget* m_formFace = nullptr;
  QWidget* m_submittedFace = nullptr;
  QWidget* m_closedFace = nullptr;
  QLabel* m_formTitle = nullptr;
  QWidget* m_banner = nullptr;
  QLabel* m_bannerText = nullptr;
  QLabel* m_headerTitle = nullptr;
  QLabel* m_headerText = nullptr;
  QLabel* m_vehicleHeading = nullptr;
  QList<VehicleChip*> m_chips;
  RegisterFormField* m_model = nullptr;
  RegisterFormField* m_year = nullptr;
  RegisterFormField* m_color = nullptr;
  RegisterFormField* m_plate = nullptr;
  RegisterFormField* m_nationalId = nullptr;
  RegisterFormField* m_phone = nullptr;
  RegisterFormField* m_governorate = nullptr;
  RegisterFormField* m_city = nullptr;
  QPushButton* m_drivingExpiryButton = nullptr;
  QPushButton* m_vehicleExpiryButton = nullptr;
  QLabel* m_documentsHeading = nullptr;
  QLabel* m_documentsText = nullptr;
  QList<ImageUploadCard*> m_cards;
  QLabel* m_termsTitle = nullptr;
  QPlainTextEdit* m_terms = nullptr;
  QCheckBox* m_agree = nullptr;
  QPushButton* m_submit = nullptr;
  KivoButtonSpinner* m_submitSpinner = nullptr;
  QList<QLabel*> m_faceTitles;  // the title bars of the submitted and closed faces
  QLabel* m_submittedTitle = nullptr;
  QLabel* m_submittedText = nullptr;
  QPushButton* m_returnHome = nullptr;
  QLabel* m_closedTitle = nullptr;
  QLabel* m_closedText = nullptr;
  QPushButton* m_back = nullptr;
};

}  // namespace kivo
