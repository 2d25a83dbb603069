#pragma once

#include <QObject>

namespace kivo {

// Whether the signed-in user is an approved ride captain: one application-wide flag, false at
// start. The router reads it at redirect time; views that show captain entries listen to it.
class CaptainState : public QObject {
  Q_OBJECT

public:
  static CaptainState& instance();

  bool isCaptainApproved() const { return m_captainApproved; }
  void setCaptainApproved(bool approved);

signals:
  void captainApprovedChanged(bool approved);

private:
  CaptainState() = default;

  bool m_captainApproved = false;
};

}  // namespace kivo
