#pragma once

// How the delivery pages ask and tell: the yes/no confirmation, the one-field prompt, the accept
// confirmation with its delivery-fee field, the fee estimate of the order cards, the toned
// notices and the page bar under paged lists.

#include "core/settings/kivo_settings_enums.h"
#include "core/utils/time_source.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace kivo {

class KivoSnackBar;

namespace delivery {

// True only for the confirm button ("Cancel" / "إلغاء" beside it).
QCoro::Task<bool> confirm(QWidget* context, QString message, QString confirmLabel, QString title);
// Up to three visible lines; the trimmed text, or none for a cancel or a blank answer.
QCoro::Task<std::optional<QString>> promptText(QWidget* context, QString confirmLabel, QString hint, QString initialText,
                                               QString title);

struct AcceptOrderConfirmationResult {
  bool confirmed = false;
  std::optional<double> deliveryFee;  // EGP; none unless confirmed
  bool operator==(const AcceptOrderConfirmationResult&) const = default;
};
inline constexpr AcceptOrderConfirmationResult kAcceptNotConfirmed{};

// The fee field's text: a comma reads as a decimal point; a finite number above 0, else none.
std::optional<double> readDeliveryFee(const QString& text);
// What the field starts with: a suggested fee above 0 without decimals when whole, else with two.
QString deliveryFeePrefill(std::optional<double> suggestedFee);
// The accept confirmation that asks for the delivery fee; the dialog stays open until the fee
// reads (see readDeliveryFee) or it is cancelled.
QCoro::Task<AcceptOrderConfirmationResult> confirmAcceptWithDeliveryFee(QWidget* context, QString message,
                                                                        QString confirmLabel,
                                                                        std::optional<double> suggestedFee,
                                                                        QString title);

// The fee an order card shows: 25 for the first 3 km and 4 for every started kilometre beyond,
// unless the order carries a fee other than the flat 25.
double estimateDeliveryFeeEgp(std::optional<double> orderFee, std::optional<double> distanceKm,
                              std::optional<double> customerLat, std::optional<double> customerLng,
                              std::optional<double> storeLat, std::optional<double> storeLng);
// The ellipsoidal distance in kilometres (whole metres), none when a coordinate is missing or the
// distance cannot be worked out.
std::optional<double> haversineKm(std::optional<double> lat1, std::optional<double> lng1, std::optional<double> lat2,
                                  std::optional<double> lng2);

enum class DeliverySnackBarTone { success, warning, error };
struct DeliverySnackBarAction {
  QString label;
  std::function<void()> onPressed;
};
// Replaces any snack bar of the window; without an action it leaves after 3 s, with one it stays
// until used or closed.
KivoSnackBar* showDeliverySnackBar(QWidget* context, const QString& message, DeliverySnackBarTone tone,
                                   std::optional<DeliverySnackBarAction> action = std::nullopt,
                                   TimeSource& time = TimeSource::system());

// The bar under the delivery's paged lists: "Page x of n — t items" and the previous and next
// buttons (disabled without their callback), the arrows following the reading direction. Empty,
// taking no room, below two pages without callbacks.
class DeliveryPaginationBar : public QWidget {
  Q_OBJECT
public:
  DeliveryPaginationBar(int currentPage, int lastPage, std::function<void()> onNext, std::function<void()> onPrevious,
                        qint64 totalItems, QWidget* parent = nullptr);
  bool isEmptyBar() const { return m_empty; }
  QString labelText() const { return m_text; }
  QToolButton* previousButton() const { return m_previous; }
  QToolButton* nextButton() const { return m_next; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool m_empty = false;
  QString m_text;
  QLabel* m_label = nullptr;
  QToolButton* m_previous = nullptr;
  QToolButton* m_next = nullptr;
};

}  // namespace delivery
}  // namespace kivo
