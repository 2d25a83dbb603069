/*
 * Declares the delivery application page as a specialisation of ApplicationFormScreen, which gets
 * its titles, status notice, first-step checks, upload list and sending from the protected
 * overrides. The driving licence flag, governorate and city are kept as plain values beside the
 * widgets for them, and public accessors expose both sides. Governorate and city are optionals, so
 * no choice yet stays distinct from an empty name.
 */
#pragma once

#include "features/customer/domain/governorate_item.h"
#include "features/customer/presentation/applications/application_form_screen.h"

#include <vector>

// Pointers are the only use of it in this header, so the full Qt header is not needed.
class QCheckBox;

namespace kivo {

// The page on which a customer applies to deliver for the service: delivery details with the
// work area and payout, the identity and vehicle documents, the terms, done.
class RegisterDeliveryScreen : public ApplicationFormScreen {
  Q_OBJECT
public:
  explicit RegisterDeliveryScreen(ApplicationScreenDeps deps, QWidget* parent = nullptr);

  void setHasDrivingLicense(bool has);
  bool hasDrivingLicense() const { return m_hasDrivingLicense; }
  void chooseGovernorate(const QString& name);
  void chooseCity(const QString& name);
  const std::optional<QString>& governorate() const { return m_governorate; }
  const std::optional<QString>& city() const { return m_city; }
  ApplicationDropdown* governorateDropdown() const { return m_governorateDropdown; }
  ApplicationDropdown* cityDropdown() const { return m_cityDropdown; }
  QCheckBox* drivingLicenseSwitch() const { return m_switch; }

protected:
  QString pageTitle() const override;
  QString stepTitle(int step) const override;
  std::optional<StatusChoice> statusChoice(const std::optional<AppUser>& user) const override;
  ApplicationFieldErrors validateStep1() const override;
  QList<UploadSpec> uploads() const override;
  QCoro::Task<std::optional<QString>> send() override;
  SubmitErrorStyle submitErrorStyle() const override { return SubmitErrorStyle::firstEntry; }
  void renderStep1() override;
  void dependenciesChanged() override;

private:
  std::optional<QString> m_governorate;
  std::optional<QString> m_city;
  bool m_hasDrivingLicense = false;
  // Null until assigned; the accessors hand the pointers out as they are.
  ApplicationDropdown* m_governorateDropdown = nullptr;
  ApplicationDropdown* m_cityDropdown = nullptr;
  QCheckBox* m_switch = nullptr;
};

}  // namespace kivo
