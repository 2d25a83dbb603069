#pragma once

#include "features/auth/domain/app_user.h"
#include "features/auth/presentation/screens/register_form_field.h"
#include "features/customer/data/customer_applications_repository.h"
#include "features/customer/domain/governorate_item.h"
#include "features/customer/presentation/applications/application_form_parts.h"
#include "features/customer/presentation/applications/application_rules.h"

#include <QHash>
#include <QMap>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class CustomerPage;
class KivoHttpClient;

// What an application page reaches of the application.
struct ApplicationScreenDeps {
  KivoHttpClient* http = nullptr;
  std::function<std::optional<AppUser>()> currentUser;
  QObject* userChanges = nullptr;                // emits changed() when the signed-in user may have changed
  std::function<QCoro::Task<void>()> refreshMe;  // reloads the signed-in user; failures are its own
};

// The frame both application pages share: a status card in place of the form when the signed-in
// user may not (or need not) apply, else a form of three steps (details, documents, terms) that
// ends in a done step. Client checks and the service's "errors" mark the inputs under the field
// names the service receives, and the step holding a marked input is shown again.
class ApplicationFormScreen : public QWidget {
  Q_OBJECT
public:
  ~ApplicationFormScreen() override;

  int step() const { return m_step; }
  bool isSubmitting() const { return m_submitting; }
  bool isAgreed() const { return m_agreed; }
  const ApplicationFieldErrors& fieldErrors() const { return m_fieldErrors; }
  QString formMessage() const { return m_message.value_or(QString()); }
  const std::optional<PickedFile>& image(const QString& key) const;
  RegisterFormField* field(const QString& key) const { return m_fields.value(key); }
  ApplicationDropdown* payoutMethodDropdown() const { return m_payoutDropdown; }
  ApplicationStepButtons* stepButtons() const { return m_buttons; }
  ApplicationTermsSection* termsSection() const { return m_terms; }
  CustomerPage* page() const { return m_page; }
  // The status card shown instead of the form, or none.
  QWidget* statusView() const { return m_statusView; }
  QString payoutMethod() const { return m_payoutMethod; }

  QCoro::Task<void> next();
  void back();
  QCoro::Task<void> submit();
  QCoro::Task<void> pick(QString key);
  void setPayoutMethod(const QString& method);
  // The governorates with their cities; a failure leaves the list as it was.
  QCoro::Task<void> loadGovernorates();

signals:
  void submitFinished();

protected:
  struct UploadSpec {
    QString key;
    QString english;
    QString arabic;
    bool shown = true;
  };
  struct StatusChoice {
    ApplicationStatusContent content;
    QString target;
  };

  ApplicationFormScreen(ApplicationScreenDeps deps, QWidget* parent);
  // Builds the frame around `step1`, which the page filled with its own inputs.
  void buildFrame(QWidget* step1);

  virtual QString pageTitle() const = 0;
  virtual QString stepTitle(int step) const = 0;
  virtual std::optional<StatusChoice> statusChoice(const std::optional<AppUser>& user) const = 0;
  virtual ApplicationFieldErrors validateStep1() const = 0;
  virtual QList<UploadSpec> uploads() const = 0;
  virtual QCoro::Task<std::optional<QString>> send() = 0;
  virtual SubmitErrorStyle submitErrorStyle() const = 0;
  virtual void renderStep1() = 0;
  // Runs whenever the page is shown for the first time or the signed-in user changes.
  virtual void dependenciesChanged() {}

  bool arabic() const;
  QString text(const char* english, const char* arabic) const;
  RegisterFormField* addField(QVBoxLayout* column, const QString& key, RegisterFormField::Kind kind = RegisterFormField::Kind::text);
  // Digits only, at most `maxLength`.
  void makeDigitsField(const QString& key, int maxLength);
  // The heading, method drop-down and the six payout inputs, into `column`.
  void addPayoutSection(QVBoxLayout* column);
  PayoutDetails payout() const;
  std::optional<PickedFile> imageIfShown(const QString& key) const;
  QString fieldText(const QString& key) const;
  void render();

  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

  ApplicationScreenDeps m_deps;
  int m_step = 1;
  bool m_submitting = false;
  bool m_agreed = false;
  std::optional<QString> m_message;
  std::optional<QString> m_success;
  ApplicationFieldErrors m_fieldErrors;
  QString m_payoutMethod = QStringLiteral("wallet");
  QMap<QString, std::optional<PickedFile>> m_images;
  QHash<QString, RegisterFormField*> m_fields;
  std::vector<GovernorateItem> m_governorates;
  bool m_loadingGovernorates = false;

private slots:
  void onUserChanged();

private:
  ApplicationFieldErrors validateStep2() const;
  void renderPayout();
  void renderStatus(const std::optional<StatusChoice>& choice);
  void leaveTo(const QString& location);

  bool m_started = false;
  QString m_statusKey;
  CustomerPage* m_page = nullptr;
  QWidget* m_form = nullptr;
  QWidget* m_statusHolder = nullptr;
  QVBoxLayout* m_statusLayout = nullptr;
  QWidget* m_statusView = nullptr;
  QLabel* m_stepTitle = nullptr;
  QList<QWidget*> m_stepViews;
  QLabel* m_payoutHeading = nullptr;
  ApplicationDropdown* m_payoutDropdown = nullptr;
  QHash<QString, ApplicationUploadTile*> m_tiles;
  QVBoxLayout* m_tilesColumn = nullptr;
  ApplicationTermsSection* m_terms = nullptr;
  QLabel* m_doneText = nullptr;
  QPushButton* m_doneBack = nullptr;
  ApplicationErrorBox* m_errorBox = nullptr;
  ApplicationStepButtons* m_buttons = nullptr;
};

}  // namespace kivo
