#pragma once

#include "features/dashboard/domain/common/seller_product_item.h"

#include "core/widgets/kivo_dialog.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

class QLineEdit;

namespace kivo {

class KivoHttpClient;
class TimeSource;

namespace seller {
// The search of the merge dialog: the trimmed, lower-cased query is found in the group's display
// name or in a product's name, SKU or id (lower-cased, by substring); an empty query matches all.
bool matchesDuplicateGroup(const SellerDuplicateProductGroup& group, const QString& query);
// The ids of the group's products other than `targetId`, in order.
QStringList duplicateSourceIds(const SellerDuplicateProductGroup& group, const QString& targetId);
// The summary of "Merge all".
QString mergeAllSummary(int merged, int failed, const QString& firstError, bool arabic);
}  // namespace seller

// "Merge duplicate products": the duplicate groups the service reports, searchable, each merged
// into its first product, one at a time or all in turn. Its result is Accepted once a merge has
// succeeded, so the list behind it reloads.
class SellerDuplicateMergeDialog final : public KivoDialog {
  Q_OBJECT
public:
  SellerDuplicateMergeDialog(QWidget* context, KivoHttpClient& http, TimeSource& time);

  void reload();
  QCoro::Task<void> mergeGroup(SellerDuplicateProductGroup group, QString targetId);
  QCoro::Task<void> mergeAllGroups(std::vector<SellerDuplicateProductGroup> groups);
  bool anyMerged() const { return m_anyMerged; }
  bool mergingAll() const { return m_mergingAll; }
  const QSet<QString>& mergingTargetIds() const { return m_mergingTargetIds; }

  // Dismissed after a merge, it still answers Accepted.
  void reject() override;

signals:
  void groupsLoaded();

private:
  QCoro::Task<void> load();
  void rebuild();
  void showSnack(const QString& message);
  QString text(const char* english, const char* arabicText) const;

  KivoHttpClient* m_http;
  TimeSource* m_time;
  bool m_arabic = false;
  std::uint64_t m_generation = 0;
  bool m_loading = true;
  std::optional<std::vector<SellerDuplicateProductGroup>> m_groups;
  QString m_failure;
  QSet<QString> m_mergingTargetIds;
  QString m_query;
  bool m_mergingAll = false;
  bool m_anyMerged = false;
  QLineEdit* m_search = nullptr;
  QWidget* m_content = nullptr;
};

}  // namespace kivo
