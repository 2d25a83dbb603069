#pragma once

#include "core/platform/url_launcher.h"
#include "core/utils/time_source.h"
#include "core/widgets/system_back.h"
#include "features/company/domain/company_info_model.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace kivo {

class KivoHttpClient;
class KivoPullToRefresh;

struct CompanyScreenDeps {
  KivoHttpClient* http = nullptr;  // none (no application around): the built-in profile
  // Opens an address outside the application in the given mode; whether it opened (the platform's
  // URL launcher when empty).
  std::function<QCoro::Task<bool>(QString address, UrlLaunchMode mode)> launch;
  TimeSource* time = nullptr;  // notices' and long presses' clock (the system clock when null)
};

// "/company": the developer company with its portfolio, social channels, development team and
// support contacts, under its own app bar (back and refresh). It loads the profile at opening and
// again at every language switch; a spinner shows only until the first profile arrives, and a
// reload keeps the content in place until the new one is there. Back, also the system's, goes back
// a page, or to the customer home when nothing lies below.
class CompanyScreen : public QWidget, public SystemBackRule {
  Q_OBJECT

public:
  static constexpr int kMaxContentWidth = 820;
  static constexpr std::chrono::milliseconds kLongPress{500};

  explicit CompanyScreen(CompanyScreenDeps deps, QWidget* parent = nullptr);
  ~CompanyScreen() override;

  bool handleSystemBack() override;

  // Starts a new load; completes when it has finished.
  QCoro::Task<void> refresh();

  bool isLoading() const { return m_loading; }
  // The profile on show (none while the first load runs).
  const std::optional<CompanyInfoModel>& shownProfile() const { return m_shown; }

  // The WhatsApp chat address of a number written in any way: its digits (one leading "+"
  // dropped), or "" when no digit is left.
  static QString whatsAppChatAddress(const QString& number);
  // The address a link opens: as written when it starts with "http://", "https://", "tel:" or
  // "mailto:", else with "https://" in front; none when it is blank or not a valid address.
  static std::optional<QString> openableAddress(const QString& link);

  // The page's actions, as its cards run them.
  QCoro::Task<void> openUrl(QString link);
  void openWhatsapp(const QString& number);
  void copyText(const QString& value, const QString& label);
  void showComingSoonNotice(const QString& label);

protected:
  void changeEvent(QEvent* event) override;

private:
  void handleBack();
  void startLoad();
  QCoro::Task<void> load(int generation);
  void render();
  void retranslateBar();
  QWidget* buildContent(const CompanyInfoModel& company, bool arabic);

  CompanyScreenDeps m_deps;
  QLabel* m_title = nullptr;
  QToolButton* m_back = nullptr;
  QToolButton* m_refresh = nullptr;
  QStackedWidget* m_body = nullptr;
  QScrollArea* m_scroll = nullptr;
  KivoPullToRefresh* m_pull = nullptr;
  std::optional<CompanyInfoModel> m_shown;
  bool m_loading = false;
  int m_generation = 0;
  bool m_reloadQueued = false;
};

}  // namespace kivo
