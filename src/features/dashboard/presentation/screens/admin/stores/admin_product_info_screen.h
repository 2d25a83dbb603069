#pragma once

#include "features/dashboard/domain/admin/stores/admin_product_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

class QVBoxLayout;

namespace kivo {

class DashboardPage;

namespace admin {
// The product editor ("adminProductEditor") opened on `product`: none for Cancel, Escape or a
// press beside it; "Save" answers only a checked entry and otherwise keeps the dialog open with
// the reason under the option groups.
QCoro::Task<std::optional<AdminProductUpdateInput>> promptProductEditor(QWidget* context, AdminProductDetailsProduct product);
}  // namespace admin

// One product at "/admin/product/:id": its picture, facts, description and option groups, with
// ratings added, every field edited, the product shown or hidden (by its active flag) and its
// store opened, each by the signed-in user's rights. Every successful action reloads the product.
// A route id without digits fails at once with "Invalid product id", sending nothing.
class AdminProductInfoScreen : public QWidget {
  Q_OBJECT
public:
  enum class Body { loading, failed, shown };

  AdminProductInfoScreen(QString id, AdminScreenDeps deps, QWidget* parent = nullptr);

  QString routeId() const { return m_id; }
  Body body() const;
  const std::optional<AdminProductDetails>& details() const { return m_details; }
  bool statusChanging() const { return m_statusRunning; }
  bool saving() const { return m_saveRunning; }
  bool ratingsRunning() const { return m_ratingsRunning; }
  DashboardPage* frame() const;

  // Loads the product again (the page shows its loading panel until it ends); never fails.
  QCoro::Task<void> refresh();
  QCoro::Task<void> toggleProductStatus();
  QCoro::Task<void> editProduct();
  QCoro::Task<void> addRatings();

signals:
  void rendered();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  void render();
  QWidget* buildPictureCard(QWidget* parent, const AdminProductDetailsProduct& product);
  QWidget* buildMainCard(QWidget* parent, const AdminProductDetailsProduct& product);
  QWidget* buildOptionGroups(QWidget* parent, const AdminProductDetailsProduct& product);
  QWidget* buildActions(QWidget* parent, const AdminProductDetailsProduct& product);
  QString text(const char* english, const char* arabic) const;
  bool may(const char* permission) const;

  QString m_id;
  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_bodyHost = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  std::optional<AdminProductDetails> m_details;
  std::exception_ptr m_failure;
  bool m_started = false;
  bool m_loading = false;
  quint64 m_loadNumber = 0;
  bool m_statusRunning = false;
  bool m_saveRunning = false;
  bool m_ratingsRunning = false;
  bool m_frameArabic = false;
};

}  // namespace kivo
