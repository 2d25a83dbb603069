#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>

namespace kivo {

// The round photo of an account, `size` across: the picked picture (covering the circle), else
// the picture of the trimmed avatar address with the product mark (20) while it loads, else the
// product mark (28) on a faint primary circle. Its "avatarSource" property says which: "picked",
// "network" or "badge".
class ProfileAvatarView : public QWidget {
  Q_OBJECT
public:
  static constexpr int kDefaultSize = 64;
  ProfileAvatarView(const std::optional<QString>& url, const QByteArray& bytes, int size = kDefaultSize,
                    QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap m_picture;
};

}  // namespace kivo
