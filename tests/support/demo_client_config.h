#pragma once

// The program's settings for a run over the demo service, in one place: scripts/run.sh merges them
// into the bundled config.json (`kivo_fake_service --client-config <address>` prints them), and the
// tests and screenshot programs that point the whole program at the demo write them as they are.

#include <QByteArray>
#include <QString>

namespace kivo::test {

// The config.json keys of a program using the demo service at `apiBaseUrl` ("…/api"): the address,
// InstaPay payments, where the store and the delivery worker pay their top-ups by transfer, and the
// QR poster's photos from the demo's own pictures (so the poster draws offline).
QByteArray demoClientConfig(const QString& apiBaseUrl);

}  // namespace kivo::test
