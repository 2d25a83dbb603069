#pragma once

#include <QWidget>

namespace kivo {

class StatefulNavigationShell;

// The frame of the customer area around the page of the current branch. For now it only hosts
// that page; tabs, drawer and app bar come with the customer storefront.
class CustomerShell : public QWidget {
  Q_OBJECT

public:
  // `navigationShell` is the router's five-branch shell (home, favourites, cart, orders,
  // profile); it outlives the frame. Takes ownership of `child`.
  CustomerShell(StatefulNavigationShell* navigationShell, QWidget* child, QWidget* parent = nullptr);

  StatefulNavigationShell* navigationShell() const { return m_navigationShell; }
  QWidget* child() const { return m_child; }

private:
  StatefulNavigationShell* m_navigationShell;
  QWidget* m_child;
};

}  // namespace kivo
