#pragma once

#include "features/dashboard/domain/common/seller_product_item.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QToolButton;
class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class TimeSource;

// One request for the product, waited on by the body and by a delete that needs the product
// first. It outlives the screen, so a wait on it always ends.
class SellerProductLoad : public QObject {
  Q_OBJECT
public:
  bool done = false;
  std::optional<SellerProductItem> product;  // none after a failure

signals:
  void finished();
};

struct SellerProductInfoScreenDeps {
  KivoHttpClient* http = nullptr;
  QString apiBase;             // resolves the pictures
  TimeSource* time = nullptr;  // the snack bars' clock; the system clock when null
};

// The detail of one product at "/seller/products/<id>": its pictures, name, availability and
// facts, with Edit (the product form on top) and Delete (refused for a product that orders use).
class SellerProductInfoScreen : public QWidget {
  Q_OBJECT
public:
  SellerProductInfoScreen(QString productId, SellerProductInfoScreenDeps deps, QWidget* parent = nullptr);
  ~SellerProductInfoScreen() override;

  QString productId() const { return m_productId; }
  bool loading() const { return m_load && !m_load->done; }
  // The product shown, once its request has answered.
  std::optional<SellerProductItem> product() const;
  bool deleting() const { return m_deleting; }

  // A new request for the product; completes when it has answered (a failure shows the failure
  // panel, nothing else).
  QCoro::Task<void> refresh();
  // Waits for the product, refuses one with orders, asks, then deletes and goes to the list.
  QCoro::Task<void> deleteProduct();

signals:
  void rebuilt();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  TimeSource& time() const;
  std::shared_ptr<SellerProductLoad> startLoad();
  void buildPage();
  void render();
  QWidget* buildBody();
  void showSnack(const QString& message);
  void applyDeleting();

  QString m_productId;
  SellerProductInfoScreenDeps m_deps;
  std::shared_ptr<SellerProductLoad> m_load;
  bool m_started = false;
  bool m_deleting = false;    // the delete request runs
  bool m_deleteFlow = false;  // a delete is on its way, from the press to its end
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QPointer<QToolButton> m_delete;
  QPointer<QWidget> m_deleteSpinner;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
};

}  // namespace kivo
