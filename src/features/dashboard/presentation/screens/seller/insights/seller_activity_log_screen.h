#pragma once

#include "core/theme/kivo_color.h"
#include "features/dashboard/domain/seller/seller_activity_log_payload.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class TimeSource;

namespace seller {

// The colours of an entry's action badge by its action key (lower-cased, the first that holds):
// "delete" or "remove" red, "create" or "add" green, "update", "edit" or "toggle" the accent,
// anything else the soft surface.
enum class SellerActivityTone { removal, addition, change, neutral };
SellerActivityTone sellerActivityTone(const QString& actionKey);

}  // namespace seller

struct SellerActivityLogScreenDeps {
  KivoHttpClient* http = nullptr;
};

// What happened in the store and who did it, eight entries a page, narrowed by a search text, an
// action and an actor, in the user's language.
class SellerActivityLogScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerActivityLogScreen(SellerActivityLogScreenDeps deps, QWidget* parent = nullptr);
  ~SellerActivityLogScreen() override;

  enum class Phase { idle, loading, loaded, failed };
  Phase phase() const { return m_phase; }
  int page() const { return m_page; }
  const QString& actionFilter() const { return m_action; }
  const QString& actorFilter() const { return m_actor; }
  const std::optional<SellerActivityLogPayload>& payload() const { return m_payload; }

  // Loads the screen's page with the filters and the search field's text as it stands now.
  QCoro::Task<void> refresh();
  void setPage(int page);
  void chooseAction(const QString& key);
  void chooseActor(const QString& actor);
  // Enter in the search field: page 1 with the text.
  void submitSearch();

signals:
  void rebuilt();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QString text(const char* english, const char* arabicText) const;
  void buildPage();
  void buildFilters();
  void fillFilters();
  void render();
  QWidget* buildEntry(const SellerActivityLogItem& item, QWidget* parent);
  void reloadFromStart();

  SellerActivityLogScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  QWidget* m_filters = nullptr;
  QLineEdit* m_search = nullptr;
  QBoxLayout* m_dropdowns = nullptr;
  QComboBox* m_actionBox = nullptr;
  QComboBox* m_actorBox = nullptr;
  bool m_narrow = false;
  bool m_started = false;

  Phase m_phase = Phase::idle;
  std::optional<SellerActivityLogPayload> m_payload;
  int m_loadNumber = 0;
  int m_page = 1;
  QString m_action = QStringLiteral("all");
  QString m_actor = QStringLiteral("all");
};

}  // namespace kivo
