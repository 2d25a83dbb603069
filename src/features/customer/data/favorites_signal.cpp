/*
 * Counts a change on the one lazily created instance before emitting, so a directly connected slot
 * reads the new count.
 */
#include "features/customer/data/favorites_signal.h"

namespace kivo {

FavoritesSignal& FavoritesSignal::instance() {
  static FavoritesSignal signal;
  return signal;
}

std::int64_t FavoritesSignal::changedCount() { return instance().m_changed; }

void FavoritesSignal::notifyChanged() {
  FavoritesSignal& signal = instance();
  ++signal.m_changed;
  emit signal.changed();
}

}  // namespace kivo
