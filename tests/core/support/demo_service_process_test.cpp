// The demo service as scripts/run.sh runs it: a process of its own, outside the tests' own
// QApplication. Every demo user signs in and reads what the demo serves; every picture and file
// those answers point to must come back with content, and the process must live through it all.

#include "core/network/public_files.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_topup_links.h"
#include "support/demo_data.h"
#include "support/demo_service_process.h"
#include "support/fake_service.h"

#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QUrl>

#include <gtest/gtest.h>


namespace kivo::test::demo_process {
namespace {

// The README's demo users, each of whom a newcomer may sign in as.
const char* const kDemoUsers[] = {
    "customer@demo.kivo", "seller@demo.kivo", "admin@demo.kivo",     "delivery@demo.kivo",  "office@demo.kivo",
    "captain@demo.kivo",  "support@demo.kivo", "driver@demo.kivo", "gov.cairo@demo.kivo", "gov.giza@demo.kivo",
};

Json parsed(const QByteArray& body) { return Json::parse(body.constBegin(), body.constEnd(), nullptr, false); }

bool looksLikeFileKey(const std::string& key) {
  static const QRegularExpression pattern(
      QStringLiteral("image|photo|picture|logo|avatar|receipt|document|banner|icon|cover|thumbnail|file|url|path"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern.match(QString::fromStdString(key)).hasMatch();
}

bool hasFileExtension(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral(R"(\.(png|jpe?g|gif|webp|svg|pdf)(\?.*)?$)"),
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern.match(text).hasMatch();
}

// A picture or file an answer names, and how the program reads it: a whole field through the image
// resolver, a receipt written into a text (a ticket's description) as a file under "/api/files/".
struct Reference {
  QString text;
  bool inText = false;
  bool operator==(const Reference&) const = default;
};
size_t qHash(const Reference& reference, size_t seed = 0) { return qHashMulti(seed, reference.text, reference.inText); }

// Every picture or file a JSON answer names: fields that hold a storage or file path or a link to
// one, picture fields holding a bare file name, and receipts named in a text.
void collectReferences(const Json& value, const std::string& key, QSet<Reference>& found) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) collectReferences(*it, it.key(), found);
    return;
  }
  if (value.is_array()) {
    for (const Json& item : value) collectReferences(item, key, found);
    return;
  }
  if (!value.is_string()) return;
  const QString text = QString::fromStdString(value.get<std::string>());
  const QString trimmed = text.trimmed();
  if (trimmed.contains(QRegularExpression(QStringLiteral(R"(\s)")))) {
    if (const std::optional<QString> receipt = customer_service::receiptPathIn(text)) found.insert({*receipt, true});
    return;
  }
  const bool storagePath = trimmed.contains(QLatin1String("/storage/")) || trimmed.contains(QLatin1String("/api/files/")) ||
                           trimmed.startsWith(QLatin1String("storage/"));
  if (storagePath || (looksLikeFileKey(key) && hasFileExtension(trimmed))) found.insert({trimmed, false});
}

// The records of a list answer: the answer itself, or below "data" (a page of them), or the first
// member that holds records with ids.
const Json* listIn(const Json& body) {
  const Json* at = &body;
  while (at->is_object() && at->contains("data")) at = &(*at)["data"];
  if (at->is_array()) return at;
  if (!at->is_object()) return nullptr;
  for (const Json& member : *at) {
    if (member.is_array() && !member.empty() && member.front().is_object() && member.front().contains("id")) return &member;
  }
  return nullptr;
}

// The last page a paged answer reports ("last_page" at its top or one level below), or 1.
int lastPageOf(const Json& body) {
  if (!body.is_object()) return 1;
  if (const auto it = body.find("last_page"); it != body.end() && it->is_number_integer()) return it->get<int>();
  for (const Json& member : body) {
    if (!member.is_object()) continue;
    if (const auto it = member.find("last_page"); it != member.end() && it->is_number_integer()) return it->get<int>();
  }
  return 1;
}

// Where the program asks for a reference: the service's own addresses and paths on the service,
// links to its files on another host moved to it (as the ticket page does); outside hosts are not
// the demo's to serve.
std::optional<QString> addressOnService(const Reference& reference, const QString& apiBase) {
  const QUrl service(apiBase);
  const std::optional<QString> origin = customer_service::apiOrigin(apiBase);
  if (reference.inText) return customer_service::publicFileUrlFromPath(origin, reference.text);
  const QString& text = reference.text;
  if (text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"))) {
    const QUrl link(text);
    const bool local = link.host() == service.host() || link.host() == QLatin1String("localhost");
    if (local) return resolvePublicImageUrl(text, apiBase);
    const QString path = link.path();
    if (!path.contains(QLatin1String("/api/files/")) && !path.contains(QLatin1String("/storage/"))) return std::nullopt;
    return customer_service::rewriteToApiOrigin(origin, text);
  }
  if (text.startsWith(QLatin1String("/api/files/"))) return *origin + text;
  return resolvePublicImageUrl(text, apiBase);
}

// What a picture or file must be: the bytes of one.
QString contentProblem(const QString& address, const DemoAnswer& answer) {
  if (answer.status == 0) return QStringLiteral("no answer");
  if (answer.status != 200) return QStringLiteral("status %1").arg(answer.status);
  if (answer.body.isEmpty()) return QStringLiteral("an empty body");
  const QString path = QUrl(address).path().toLower();
  const QByteArray type = answer.contentType.toLower();
  if (path.endsWith(QLatin1String(".svg")) || type.contains("svg")) {
    QSvgRenderer svg(answer.body);
    return svg.isValid() ? QString() : QStringLiteral("no valid SVG");
  }
  if (path.endsWith(QLatin1String(".pdf")) || type.contains("pdf")) {
    return answer.body.startsWith("%PDF") ? QString() : QStringLiteral("no PDF");
  }
  if (type.startsWith("image/") || hasFileExtension(path)) {
    return QImage::fromData(answer.body).isNull() ? QStringLiteral("no picture that decodes") : QString();
  }
  return {};
}

TEST(DemoServiceProcessTest, EveryDemoUserGetsEveryPictureAndFileTheAnswersNameAndTheServiceLivesOn) {
  // What the demo serves, from the same data installed here: every route a reader may GET.
  FakeService catalogue;
  installDemoData(catalogue);
  QStringList exactPaths;
  QStringList folders;
  for (const auto& [method, path] : catalogue.routes()) {
    if (method != "GET" && method != "*") continue;
    if (!path.startsWith(QLatin1String("/api/")) || path.startsWith(QLatin1String("/api/files/"))) continue;
    if (path.endsWith(QLatin1String("/*"))) {
      folders.append(path.chopped(2));
    } else if (!exactPaths.contains(path)) {
      exactPaths.append(path);
    }
  }

  DemoServiceProcess service;
  ASSERT_TRUE(service.startupProblem().isEmpty()) << service.startupProblem().toStdString();
  const QString apiBase = service.apiBase();
  const QString origin = service.origin();
  QProcess& program = service.program();
  const auto alive = [&] { return service.running(); };

  QMap<QString, QString> references;  // address on the service -> where it was named
  for (const char* email : kDemoUsers) {
    const QByteArray token = service.signIn(QString::fromLatin1(email));
    ASSERT_FALSE(token.isEmpty()) << email << " cannot sign in";

    // What the user may read: every route's own path, then each record of a list below its
    // folder and each further page of a paged list.
    QStringList queue = exactPaths;
    QSet<QString> seen(exactPaths.begin(), exactPaths.end());
    const auto enqueue = [&](const QString& path) {
      if (seen.size() < 4000 && !seen.contains(path)) {
        seen.insert(path);
        queue.append(path);
      }
    };
    for (qsizetype next = 0; next < queue.size(); ++next) {
      const QString path = queue[next];
      const DemoAnswer answer = service.get(origin + path, token);
      ASSERT_TRUE(alive()) << "the demo service ended on GET " << path.toStdString() << " as " << email << ":\n"
                           << service.errorOutput().toStdString();
      if (answer.status != 200) continue;
      const Json body = parsed(answer.body);
      if (body.is_discarded()) continue;
      QSet<Reference> found;
      collectReferences(body, {}, found);
      for (const Reference& reference : std::as_const(found)) {
        if (const std::optional<QString> address = addressOnService(reference, apiBase)) {
          if (!references.contains(*address)) references.insert(*address, QString(email) + " GET " + path);
        }
      }
      const QString folder = path.section(QLatin1Char('?'), 0, 0);
      if (!path.contains(QLatin1Char('?'))) {
        for (int page = 2; page <= std::min(lastPageOf(body), 10); ++page) enqueue(path + QStringLiteral("?page=%1").arg(page));
      }
      const Json* items = folders.contains(folder) ? listIn(body) : nullptr;
      if (!items) continue;
      for (const Json& item : *items) {
        if (!item.is_object() || !item.contains("id") || item["id"].is_null()) continue;
        const Json& id = item["id"];
        const QString text = id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString::fromStdString(id.dump());
        enqueue(folder + "/" + QString::fromUtf8(QUrl::toPercentEncoding(text)));
      }
    }
  }

  QStringList problems;
  for (auto it = references.constBegin(); it != references.constEnd(); ++it) {
    const DemoAnswer answer = service.get(it.key());
    ASSERT_TRUE(alive()) << "the demo service ended on GET " << it.key().toStdString() << " (named by " << it.value().toStdString()
                         << "):\n" << service.errorOutput().toStdString();
    const QString problem = contentProblem(it.key(), answer);
    if (!problem.isEmpty()) problems.append(it.key() + " (named by " + it.value() + "): " + problem);
  }
  EXPECT_TRUE(problems.isEmpty()) << problems.size() << " of " << references.size() << " pictures and files:\n"
                                  << problems.join('\n').toStdString();

  // The walk reached every kind of file the demo serves.
  for (const char* kind : {"/products/", "/stores/", "/topups/receipt-", "/rides/receipt-", "/delivery/", "/captains/", "/orders/"}) {
    const QStringList named = references.keys();
    EXPECT_TRUE(std::any_of(named.begin(), named.end(), [&](const QString& address) { return address.contains(kind); }))
        << "no " << kind << " among the " << named.size() << " addresses";
  }

  ASSERT_TRUE(service.terminate());
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
}  // namespace kivo::test::demo_process
