#pragma once

#include <QFuture>
#include <QString>
#include <QVariant>

#include <any>

class QWidget;

namespace kivo {

// What a screen needs of the application's router: feature screens navigate through this, so they
// neither depend on the router nor need one in their tests (a test hands in its own).
class ScreenNavigator {
public:
  virtual ~ScreenNavigator() = default;

  // Replaces the stack with the pages of `location`.
  virtual void go(const QString& location, std::any extra = {}) = 0;
  // Puts the page of `location` on top; completes with what pop() hands back.
  virtual QFuture<QVariant> push(const QString& location, std::any extra = {}) = 0;
  virtual bool canPop() const = 0;
  virtual void pop(const QVariant& result = {}) = 0;
  virtual QString currentLocation() const = 0;

  // The navigator attached to `view` or its nearest ancestor (attach()), or none.
  static ScreenNavigator* of(const QWidget* view);
  // Makes `navigator` (a QObject that implements this interface) the one of `view` and what it holds.
  static void attach(QWidget* view, QObject* navigator);
};

// A page's back action: back when the router can go back, else (when `rememberedStep`) to the
// location remembered before the page was opened over it, else to `fallback`.
void leavePage(const QWidget* page, const QString& fallback, bool rememberedStep);

}  // namespace kivo
