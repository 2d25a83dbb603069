#pragma once

#include "features/dashboard/domain/admin/money/admin_message_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kivo {

class KivoNetworkImage;

namespace admin {

// The audiences of a broadcast in the order the composer offers them, each with its label (the
// same in every language; the customer and administrator emoji carry U+FE0F).
const QList<QPair<QString, QString>>& broadcastAudienceLabels();
// The label of an audience key; the key itself when it has none.
QString broadcastAudienceLabel(const QString& key);
// A scheduled time as the composer shows it: local "yyyy-MM-dd HH:mm", "" for none.
QString formatScheduledAt(const std::optional<QDateTime>& time);

class AdminBroadcastPhonePreview;

// The composer of a broadcast notification: title (150 characters), message (1000), audience,
// link (255), an image picked from the device or an image address, sending now or at a chosen
// time, and beside it (from 960 px of its width, 6 : 4) or under it the live phone preview. A
// governorate administrator's broadcast goes for review, which the form says. The submission
// refuses a blank title or message and a time not later than now + 30 s; after a success the
// form is empty again, schedule mode ends and the list version rises.
class AdminBroadcastComposer : public QWidget {
  Q_OBJECT
public:
  static constexpr int kSideBySideFrom = 960;
  static constexpr int kAudienceBesideLinkFrom = 520;
  static constexpr int kTitleLimit = 150;
  static constexpr int kMessageLimit = 1000;
  static constexpr int kLinkLimit = 255;
  static constexpr int kImageQuality = 85;
  static constexpr int kImageMaxSide = 1600;
  static constexpr std::chrono::seconds kScheduleLead{30};

  explicit AdminBroadcastComposer(AdminScreenDeps deps, QWidget* parent = nullptr);

  // What the page works out on each of its builds: whether the signed-in user is a governorate
  // administrator and the governorate name to show.
  void setContext(bool governorateAdmin, const QString& governorateName);

  QString audience() const { return m_audience; }
  bool scheduleMode() const { return m_scheduled; }
  std::optional<QDateTime> scheduledAt() const { return m_scheduledAt; }
  bool isSending() const { return m_sending; }
  const QByteArray& imageBytes() const { return m_imageBytes; }
  std::optional<QString> imageName() const { return m_imageName; }
  int listVersion() const { return m_listVersion; }
  bool sideBySide() const { return m_sideBySide; }
  AdminBroadcastPhonePreview* preview() const { return m_preview; }

  // The two sending options: schedule mode on sets now + 1 hour when no time is set; off drops
  // the time.
  void setScheduleMode(bool on);
  void setAudience(const QString& key);
  // Drops the picked image and empties the image address.
  void removeImage();
  QCoro::Task<void> pickImage();
  QCoro::Task<void> pickScheduledAt();
  QCoro::Task<void> submit();

signals:
  // A submission succeeded; the page's request lists reload for the new version.
  void listVersionChanged(int version);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabic) const;
  void build();
  QWidget* buildForm(QWidget* parent);
  QWidget* buildImageSection(QWidget* parent);
  QWidget* buildSendingMode(QWidget* parent);
  void arrange();
  void formChanged();
  void syncHeading();
  void syncImageSection();
  void syncSendingMode();
  void syncSubmit();
  void syncPreview();
  void syncCounters();
  bool validate();
  void clearForm();

  AdminScreenDeps m_deps;
  bool m_governorateAdmin = false;
  QString m_governorateName;
  QString m_audience = QStringLiteral("all");
  bool m_scheduled = false;
  std::optional<QDateTime> m_scheduledAt;
  bool m_sending = false;
  QByteArray m_imageBytes;
  std::optional<QString> m_imageName;
  int m_listVersion = 0;
  bool m_sideBySide = true;
  bool m_audienceBesideLink = true;
  bool m_builtArabic = false;

  QBoxLayout* m_layout = nullptr;
  QWidget* m_formCard = nullptr;
  AdminBroadcastPhonePreview* m_preview = nullptr;
  QLabel* m_heading = nullptr;
  QLineEdit* m_title = nullptr;
  QLabel* m_titleError = nullptr;
  QLabel* m_titleCounter = nullptr;
  QPlainTextEdit* m_message = nullptr;
  QLabel* m_messageError = nullptr;
  QLabel* m_messageCounter = nullptr;
  QComboBox* m_audienceBox = nullptr;
  QLineEdit* m_link = nullptr;
  QLabel* m_linkCounter = nullptr;
  QBoxLayout* m_audienceRow = nullptr;
  QLineEdit* m_imageUrl = nullptr;
  QWidget* m_imageRemove = nullptr;
  QWidget* m_imagePickRow = nullptr;
  QWidget* m_imagePicked = nullptr;
  QLabel* m_imagePickedName = nullptr;
  QLabel* m_imagePickedSize = nullptr;
  QPushButton* m_sendNow = nullptr;
  QPushButton* m_sendLater = nullptr;
  QWidget* m_scheduleRow = nullptr;
  QPushButton* m_schedulePick = nullptr;
  QToolButton* m_scheduleClear = nullptr;
  QPushButton* m_submit = nullptr;
};

// The phone mock-up that shows the notification while it is written: the status line with the
// time of day, the notification card (app tile, "Brevant Kivo", "الآن", the title or its
// placeholder, the message or its placeholder, the picked image or the image address) and the
// audience and link chips.
class AdminBroadcastPhonePreview : public QWidget {
  Q_OBJECT
public:
  struct Content {
    QString title;    // trimmed
    QString message;  // trimmed
    QByteArray imageBytes;
    QString imageUrl;  // trimmed
    QString audience;
    QString link;  // trimmed
    QDateTime now;
  };

  explicit AdminBroadcastPhonePreview(QWidget* parent = nullptr);
  void showContent(const Content& content);

  QString shownTitle() const;
  QString shownMessage() const;
  QString shownClock() const;
  QString shownAudience() const;
  bool showsLinkChip() const;
  // "bytes", "url" or "" for none.
  QString shownImageSource() const { return m_imageSource; }

private:
  QLabel* m_clock = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_message = nullptr;
  KivoNetworkImage* m_network = nullptr;
  QLabel* m_audience = nullptr;
  QWidget* m_link = nullptr;
  QString m_imageSource;
  QString m_imageUrl;
  QByteArray m_imageBytes;
};

}  // namespace admin
}  // namespace kivo
