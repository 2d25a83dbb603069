#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

class QWidget;

namespace kivo {

class Preferences;

// The process-wide count of saved changes to the hidden seller screens; listeners reload the
// hidden set whenever it moves. Not stored.
class SellerNavVisibilityRevision : public QObject {
  Q_OBJECT
public:
  static SellerNavVisibilityRevision& instance();
  int value() const { return m_value; }
  void raise();

signals:
  void changed(int value);

private:
  int m_value = 0;
};

inline constexpr const char* kSellerHiddenNavPathsKey = "kivo.seller.nav.hidden_paths";

// The stored hidden set, each entry trimmed, empty ones dropped, not checked against the
// configurable screens. A store that cannot be read is the caller's failure.
QCoro::Task<QSet<QString>> loadSellerHiddenNavPaths(Preferences* store = nullptr);
// Stores the configurable ones of `paths` (trimmed), sorted; raises the revision only after the
// write succeeded. Throws PreferencesError when the write failed.
QCoro::Task<void> saveSellerHiddenNavPaths(QSet<QString> paths, Preferences* store = nullptr);
// A configurable path (compared exactly) is visible unless hidden; every other path is visible.
bool isSellerNavPathVisible(const QString& path, const QSet<QString>& hidden);
// The 28 screens a seller may hide, in ascending text order; the context does not change them.
QStringList sellerNavVisibilityConfigurablePaths(const QWidget* context = nullptr);
// The label of a configurable path in the context's language; any other path is its own label.
QString sellerNavVisibilityLabel(const QWidget* context, const QString& path);
QString sellerNavVisibilityLabel(bool arabic, const QString& path);

}  // namespace kivo
