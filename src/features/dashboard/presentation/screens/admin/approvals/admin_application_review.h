#pragma once

// The review page of one pending application (a seller's or a delivery partner's): the title with
// the application's id, the action bar (back, Approve, Reject; compact below 720 px of window),
// the details asked for whenever the page is built (on opening and on every language or theme
// change; the latest answer wins) with their loading and failure states, and the decision: asked
// to confirm, sent once while Approve and Reject are both busy, then back. An id without digits
// sends nothing. A review page gives its texts, how its details load, how they show and how a
// decision is sent:
//
//   class AdminSellerApplicationScreen : public admin::AdminApplicationReviewOf<AdminSellerDetails> { ... };
//   AdminSellerApplicationScreen::AdminSellerApplicationScreen(QString id, AdminScreenDeps deps, QWidget* parent)
//       : AdminApplicationReviewOf(std::move(id), std::move(deps), {.screenName = "adminSellerApplicationScreen", ...},
//                                  &admin::fetchSellerDetailsOrNone, parent) {}
//   QWidget* AdminSellerApplicationScreen::buildDetails(QWidget* parent, const AdminSellerDetails& details) { ... }

#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QPushButton;
class QVBoxLayout;

namespace kivo {

class AdminRepository;
class DashboardPage;
class KivoHttpClient;

namespace admin {

using ApplicationDecision = std::function<QCoro::Task<void>(KivoHttpClient& http, std::int64_t id, bool approving)>;
// A decision sent with the repository's `approve` or `reject`.
ApplicationDecision decisionBy(QCoro::Task<void> (AdminRepository::*approve)(std::int64_t),
                               QCoro::Task<void> (AdminRepository::*reject)(std::int64_t));

struct ApplicationReviewSetup {
  QString screenName;
  QString names;            // "adminSellerApplication": adminSellerApplicationBody, adminSellerApplicationState
  AdminText title;          // followed by the id: "Seller application #"
  AdminText approveTitle;   // the confirm dialogs' titles
  AdminText rejectTitle;
  ApplicationDecision decide;
};

class AdminApplicationReview : public QWidget {
  Q_OBJECT
public:
  enum class Body { loading, failed, shown };
  static constexpr int kCompactBelow = 720;

  QString routeId() const { return m_id; }
  Body body() const;
  bool deciding() const { return m_deciding; }
  DashboardPage* frame() const;

  QCoro::Task<void> approve();
  QCoro::Task<void> reject();

signals:
  void rendered();

protected:
  AdminApplicationReview(QString id, AdminScreenDeps deps, ApplicationReviewSetup setup, QWidget* parent);

  const AdminScreenDeps& deps() const { return m_deps; }
  QString text(const char* english, const char* arabic) const;

  // A new load: the page shows it loading; its number tells whether an answer is still the latest.
  quint64 beginLoad();
  // Whether load `number`'s answer is the latest (the page then stops loading).
  bool endLoad(quint64 number);
  void render();

  virtual QCoro::Task<void> load() = 0;
  virtual bool hasDetails() const = 0;
  virtual QWidget* buildShown(QWidget* parent) = 0;

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // The frame and a new details load: what every build of the page does.
  void build();
  void buildFrame();
  QWidget* buildActionBar();
  QCoro::Task<void> decide(bool approving);
  void syncDecisionButtons();
  bool isCompact() const;

  QString m_id;
  AdminScreenDeps m_deps;
  ApplicationReviewSetup m_setup;
  QPointer<QWidget> m_frame;
  QWidget* m_bodyHost = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QPushButton> m_approveButton;
  QPointer<QPushButton> m_rejectButton;
  bool m_loading = false;
  bool m_started = false;
  quint64 m_loadNumber = 0;
  bool m_deciding = false;
  bool m_builtCompact = false;
};

// The review of an application whose details are a `Details`.
template <typename Details>
class AdminApplicationReviewOf : public AdminApplicationReview {
public:
  using Fetch = std::function<QCoro::Task<std::optional<Details>>(KivoHttpClient* http, QString id)>;

  const std::optional<Details>& details() const { return m_details; }

protected:
  AdminApplicationReviewOf(QString id, AdminScreenDeps deps, ApplicationReviewSetup setup, Fetch fetch, QWidget* parent)
      : AdminApplicationReview(std::move(id), std::move(deps), std::move(setup), parent), m_fetch(std::move(fetch)) {}

  virtual QWidget* buildDetails(QWidget* parent, const Details& details) = 0;

private:
  QCoro::Task<void> load() override {
    QPointer<AdminApplicationReviewOf> self(this);
    const quint64 number = beginLoad();
    auto loading = m_fetch(deps().http, routeId());
    std::optional<Details> received = co_await std::move(loading);
    if (!self || !self->endLoad(number)) co_return;
    self->m_details = std::move(received);
    self->render();
  }
  bool hasDetails() const override { return m_details.has_value(); }
  QWidget* buildShown(QWidget* parent) override { return buildDetails(parent, *m_details); }

  Fetch m_fetch;
  std::optional<Details> m_details;
};

}  // namespace admin
}  // namespace kivo
