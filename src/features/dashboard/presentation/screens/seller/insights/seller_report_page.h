#pragma once

// The frame of the read-mostly seller report pages (ratings, saved replies, insights, staff
// activity, stock history, returns, promotion and driver figures): the page frame with its title
// and header actions, a fixed top part that survives reloads (search fields, filters) and a body
// that is drawn again for every phase of the current load.

#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

class QVBoxLayout;

namespace kivo {

class KivoHttpClient;

struct SellerReportPageDeps {
  KivoHttpClient* http = nullptr;
};

class SellerReportPage : public QWidget {
  Q_OBJECT
public:
  enum class Phase { idle, loading, loaded, failed };
  Phase phase() const { return m_phase; }
  ~SellerReportPage() override;

signals:
  // The body was drawn again.
  void rebuilt();

protected:
  SellerReportPage(const QString& objectName, SellerReportPageDeps deps, QWidget* parent);

  // The frame's options: the title, the actions, pull-to-refresh. Asked again on a change of
  // language.
  virtual DashboardPage::Options pageOptions() = 0;
  // The first load, started the first time the page is shown.
  virtual void startFirstLoad() = 0;
  // The loaded body's content.
  virtual void fillLoaded(QVBoxLayout* column, QWidget* body) = 0;
  // The failure state of the current load; the default is the "Failed" card with the error text.
  virtual void fillFailed(QVBoxLayout* column, QWidget* body);
  // Called after a language change, before the body is drawn again.
  virtual void retranslateTop() {}

  // To be called at the end of the subclass's constructor.
  void finishSetup();
  // Draws the body for the current phase.
  void render();
  void setPhase(Phase phase, std::exception_ptr failure = nullptr);

  QString text(const char* english, const char* arabicText) const;
  bool arabic() const;
  QString failureText(const QString& fallback) const;

  // Adds the centred spinner of a running load.
  void addSpinner(QVBoxLayout* column, QWidget* body, int space = 18) const;
  // Adds the "Failed" card with `message` and, given a retry, a "Retry" button running it.
  void addFailedState(QVBoxLayout* column, QWidget* body, const QString& message, std::function<void()> retry);

  // A label of the body: `role` and optional weight and size.
  static QWidget* addTextLine(QVBoxLayout* column, QWidget* parent, const QString& text, const QString& objectName,
                              int weight = 400, int maxLines = 0);

  SellerReportPageDeps m_deps;
  QWidget* m_container = nullptr;  // the frame's body; the top part and the phase body live in it
  QVBoxLayout* m_bodyLayout = nullptr;
  QString m_objectPrefix;
  std::exception_ptr m_failure;
  int m_loadNumber = 0;

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  QPointer<QWidget> m_frame;
  QPointer<QWidget> m_body;
  bool m_frameArabic = false;
  bool m_started = false;
  Phase m_phase = Phase::idle;
};

}  // namespace kivo
