#pragma once

#include "core/network/cancel_token.h"
#include "features/customer/data/catalog_repository.h"
#include "features/customer/domain/catalog_home_content.h"
#include "features/customer/presentation/customer_shared/storefront_deps.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QHBoxLayout;
class QStackedLayout;

namespace kivo {

// The stores of a section, in three steps one after the other on one token: the section's own
// list, else the stores it came with, else page 1 of 24 of the store list for its activity key
// (or its title as search text when it has none), sorted by latest. Every failure is swallowed:
// nothing found gives an empty list.
QCoro::Task<std::vector<CatalogStore>> loadSectionStores(CatalogRepository repository, CatalogHomeSection section,
                                                          CatalogPlace place, CancelToken token);

// The rounded icon square of a section title.
QWidget* newSectionIconSquare(const QString& title, int size, QWidget* parent = nullptr);

// The row of home sections; a tap opens the section's stores sheet.
class HomeSectionsRow : public QWidget {
  Q_OBJECT
public:
  using PlaceSource = std::function<CatalogPlace()>;
  HomeSectionsRow(StorefrontDeps deps, PlaceSource place, QWidget* parent = nullptr);
  // The service's sections, or the built-in ones when there are none.
  void setSections(const std::vector<CatalogHomeSection>& sections);
  const std::vector<CatalogHomeSection>& sections() const { return m_sections; }
  QCoro::Task<void> openSection(CatalogHomeSection section);

private:
  StorefrontDeps m_deps;
  PlaceSource m_place;
  std::vector<CatalogHomeSection> m_sections;
  QHBoxLayout* m_row = nullptr;
};

// The sheet of one section's stores. Its load starts when it is first shown and is cancelled
// when it goes.
class SectionStoresSheet : public QWidget {
  Q_OBJECT
public:
  SectionStoresSheet(CatalogHomeSection section, CatalogPlace place, StorefrontDeps deps, QWidget* parent = nullptr);
  ~SectionStoresSheet() override;
  bool isLoading() const { return m_loading; }
  const std::vector<CatalogStore>& stores() const { return m_stores; }

signals:
  void storeChosen(std::int64_t storeId);

protected:
  void showEvent(QShowEvent* event) override;

private:
  QCoro::Task<void> load();
  void showResult();

  CatalogHomeSection m_section;
  CatalogPlace m_place;
  StorefrontDeps m_deps;
  std::optional<CancelToken> m_token;  // made when the load starts
  bool m_loading = true;
  std::vector<CatalogStore> m_stores;
  QWidget* m_area = nullptr;
};

}  // namespace kivo
