/*
 * Serves generated map tiles over HTTP through a FakeService with a single catch-all GET handler.
 * The handler turns the path into a tile id, refuses bad or failing ones, and otherwise draws the
 * tile, records it and answers with PNG bytes. The settings and layer given to map code are built
 * from the service's address at the moment of the call, so copies taken earlier do not follow a
 * later change. A scoped helper swaps those settings in for the whole process and puts the old
 * ones back.
 */
#include "support/fake_tile_server.h"

#include "support/fake_service.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QRegularExpression>

namespace kivo::test {

FakeTileServer::FakeTileServer(QObject* parent) : QObject(parent), m_service(std::make_unique<FakeService>()) {
  // "/a/15/19195/13534.png" or "/15/19195/13534.png".
  static const QRegularExpression pattern(QStringLiteral("^/(?:[a-z]/)?(\\d+)/(\\d+)/(\\d+)\\.png$"));
  m_service->on("GET", QStringLiteral("/*"), [this](const RecordedRequest& request) {
    const QRegularExpressionMatch match = pattern.match(request.path);
    if (!match.hasMatch()) return FakeResponse::text(404, "no such tile");
    const MapTileId tile{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
    // Zoom z has 2^z tiles each way: z = 15 gives 32768, so 19195/13534 is inside. From z = 31 on,
    // n is 0 and each tile is refused, which also keeps the shift within int.
    const int n = tile.z >= 0 && tile.z < 31 ? 1 << tile.z : 0;
    if (tile.x < 0 || tile.y < 0 || tile.x >= n || tile.y >= n) return FakeResponse::text(404, "outside the grid");
    if (m_failing.contains(tile)) return FakeResponse::text(503, "tile refused");
    // Reached only by tiles about to be answered with 200; a tile fetched twice is listed twice.
    m_served.append(tile);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to take it from.
    tileImage(tile).save(&buffer, "PNG");
    return FakeResponse::text(200, bytes, "image/png");
  });
}

FakeTileServer::~FakeTileServer() = default;

bool FakeTileServer::start() { return m_service->start(); }
void FakeTileServer::stop() { m_service->stop(); }
QString FakeTileServer::baseUrl() const { return m_service->baseUrl(); }

MapTileServerSettings FakeTileServer::settings() const {
  MapTileServerSettings s;
  s.primaryTemplate = baseUrl() + QStringLiteral("/{s}/{z}/{x}/{y}.png");
  s.fallbackTemplate = baseUrl() + QStringLiteral("/{z}/{x}/{y}.png");
  return s;
}

KivoMapTileLayer FakeTileServer::layer(bool dark) const {
  KivoMapTileLayer l = kivoMapTileLayer(dark);
  const MapTileServerSettings s = settings();
  l.urlTemplate = s.primaryTemplate;
  l.fallbackUrlTemplate = s.fallbackTemplate;
  return l;
}

void FakeTileServer::failTile(const MapTileId& tile) { m_failing.insert(tile); }
int FakeTileServer::requestCount() const { return m_service->requestCount(); }
QList<MapTileId> FakeTileServer::servedTiles() const { return m_served; }

QImage FakeTileServer::tileImage(const MapTileId& tile, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  // Neighbouring tiles differ in shade, so their seams show.
  const int hue = int((unsigned(tile.x) * 47u + unsigned(tile.y) * 89u + unsigned(tile.z) * 13u) % 360u);
  image.fill(QColor::fromHsv(hue, 40, 245));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
  for (int i = 32; i < size; i += 32) {
    painter.drawLine(i, 0, i, size);
    painter.drawLine(0, i, size, i);
  }
  // A "street" across each tile, so the map looks like one.
  painter.setPen(QPen(QColor(255, 255, 255, 230), 7, Qt::SolidLine, Qt::RoundCap));
  // The remainders shift the ends by -30, 0 or 30 pixels. For 19195/13534 both remainders are 1,
  // so the street runs level; at x = 19196 its left end drops by 30.
  painter.drawLine(0, size / 2 + (tile.x % 3 - 1) * 30, size, size / 2 - (tile.y % 3 - 1) * 30);
  painter.setPen(QPen(QColor(90, 90, 90), 2));
  painter.drawRect(0, 0, size - 1, size - 1);
  QFont font;
  font.setPixelSize(18);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(70, 70, 70));
  painter.drawText(QRect(0, 8, size, 30), Qt::AlignHCenter,
                   QStringLiteral("%1/%2/%3").arg(tile.z).arg(tile.x).arg(tile.y));
  return image;
}

// The old settings are read before the new ones are set. Nested objects must end in reverse order,
// or an outer value is lost.
ScopedMapTileServer::ScopedMapTileServer(const FakeTileServer& server) : m_previous(mapTileServer()) {
  setMapTileServer(server.settings());
}

ScopedMapTileServer::~ScopedMapTileServer() { setMapTileServer(m_previous); }

}  // namespace kivo::test
