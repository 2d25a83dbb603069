#pragma once

#include "features/customer/domain/governorate_item.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPainter;
class QPushButton;
class QVariantAnimation;
class QVBoxLayout;

namespace kivo {

class CustomerHomeCubit;
class KivoHttpClient;

// The three expanding rings behind the not-served badge.
struct RadarPulsePainter {
  struct Ring {
    double phase = 0;
    double radius = 0;
    double opacity = 0;
  };

  double progress = 0;  // 0 .. 1, the pulse's current value
  QColor color;

  // Ring i has the phase frac(progress + 0.33 i), grows from 40 to half the width and fades
  // from half opacity to nothing.
  std::vector<Ring> rings(double width) const;
  void paint(QPainter& painter, const QSizeF& size) const;
  bool shouldRepaint(const RadarPulsePainter& old) const { return old.progress != progress || old.color != color; }
};

// The radar badge: 160 x 160, repainted on every tick of a 2400 ms pulse that repeats from 0.
class UnservedAreaRadar : public QWidget {
  Q_OBJECT
public:
  static constexpr int kPulseMs = 2400;
  explicit UnservedAreaRadar(QWidget* parent = nullptr);
  double progress() const;
  QVariantAnimation* pulse() const { return m_pulse; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QVariantAnimation* m_pulse;
};

// The sheet of governorates and cities where delivery is active; a chosen pair goes to `onChoose`.
class ChangeLocationSheet : public QWidget {
  Q_OBJECT
public:
  using Choose = std::function<void(const GovernorateItem&, const CityItem&)>;
  static constexpr double kHeightShare = 0.75;

  ChangeLocationSheet(KivoHttpClient& http, Choose onChoose, QWidget* parent = nullptr);

  void setChooser(Choose onChoose) { m_onChoose = std::move(onChoose); }
  // Starts the request for the active governorates again (the failure view's retry).
  void reload();

signals:
  void stateShown();  // waiting, failed, empty or listed: one of them is now on screen

private:
  QCoro::Task<void> load();
  void showState(QWidget* state);

  KivoHttpClient& m_http;
  Choose m_onChoose;
  QVBoxLayout* m_stateBox = nullptr;
  QPointer<QWidget> m_state;
  int m_generation = 0;
};

// What the home grid shows when the chosen place lies outside the served area: a radar, the
// place's name, a way to pick a served city and a notify-me button that only thanks the customer.
// Arabic only.
class UnservedAreaView : public QWidget {
  Q_OBJECT
public:
  // `http` builds the catalogue of the change-location sheet; `cubit` takes the chosen city.
  UnservedAreaView(std::optional<QString> city, std::optional<QString> region, KivoHttpClient& http,
                   CustomerHomeCubit* cubit, QWidget* parent = nullptr);

  // The city trimmed, else the region trimmed, else none.
  static std::optional<QString> placeName(const std::optional<QString>& city, const std::optional<QString>& region);

  UnservedAreaRadar* radar() const { return m_radar; }
  bool isNotifyRegistered() const { return m_notifyRegistered; }
  void handleNotifyMe();
  // Opens the change-location sheet without waiting for it.
  void showChangeLocationSheet();

private:
  KivoHttpClient& m_http;
  QPointer<CustomerHomeCubit> m_cubit;
  UnservedAreaRadar* m_radar = nullptr;
  QPushButton* m_notifyButton = nullptr;
  bool m_notifyRegistered = false;
};

}  // namespace kivo
