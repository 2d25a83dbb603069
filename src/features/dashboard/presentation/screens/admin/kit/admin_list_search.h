#pragma once

// The search of an administration list, shared by the paged list screens, the ratings lists and
// the captain ratings: the field's text is applied, trimmed, a delay after the last keystroke (at
// once on Enter, unless told otherwise), and the clear button, shown while the applied text is not
// empty, empties both.
//
//   m_search = new admin::AdminListSearch(*m_deps.time, 250ms, this);
//   connect(m_search, &admin::AdminListSearch::applied, this, [this] { syncSection(); });
//   m_search->attach(bar.field, bar.clear);  // again for every rebuilt field; the typed text stays

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QAbstractButton;
class QLineEdit;

namespace kivo {

class KivoTimer;
class TimeSource;

namespace admin {

class AdminListSearch : public QObject {
  Q_OBJECT
public:
  // With `applyUnchanged`, a fired delay or a clear applies (and signals) even when the text is
  // what was applied before.
  AdminListSearch(TimeSource& time, std::chrono::milliseconds delay, QObject* parent = nullptr, bool applyUnchanged = false);
  ~AdminListSearch() override;

  QString appliedText() const { return m_applied; }
  // Takes over a newly built field and clear button; the field gets the text typed so far.
  void attach(QLineEdit* field, QAbstractButton* clear);
  // Applies the field's text now, as the delay would.
  void applyNow();
  // Empties the field and, when it was not empty, the applied text.
  void clear();
  // Whether Enter applies the text at once (it does unless told otherwise).
  void setApplyOnEnter(bool apply) { m_applyOnEnter = apply; }
  // A delay or Enter that comes while `holds` answers false applies nothing (the page was left).
  void applyOnlyWhile(std::function<bool()> holds) { m_applyWhile = std::move(holds); }

signals:
  // The applied text was set (changed, or set again with `applyUnchanged`).
  void applied();

private:
  void syncClear();

  std::unique_ptr<KivoTimer> m_timer;
  std::chrono::milliseconds m_delay;
  bool m_applyUnchanged;
  bool m_applyOnEnter = true;
  std::function<bool()> m_applyWhile;
  QPointer<QLineEdit> m_field;
  QPointer<QAbstractButton> m_clear;
  QString m_typed;
  QString m_applied;
};

}  // namespace admin
}  // namespace kivo
