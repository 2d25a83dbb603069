/*
 * Supplies a Google client whose two logout operations complete at once without doing anything,
 * after tidying the configured client id.
 */
#include "features/auth/data/google_sign_in_client.h"

namespace kivo {

namespace {

class DesktopGoogleSignInClient final : public GoogleSignInClient {
public:
  explicit DesktopGoogleSignInClient(std::optional<QString> serverClientId)
      : m_serverClientId(std::move(serverClientId)) {}

  QCoro::Task<void> disconnect() override { co_return; }
  QCoro::Task<void> signOut() override { co_return; }

private:
  std::optional<QString> m_serverClientId;
};

}  // namespace

std::unique_ptr<GoogleSignInClient> createPlatformGoogleSignIn(std::optional<QString> serverClientId) {
  // A blank id such as "  " becomes no id, so the client holds either non-empty trimmed text or
  // nothing.
  if (serverClientId) {
    *serverClientId = serverClientId->trimmed();
    if (serverClientId->isEmpty()) serverClientId.reset();
  }
  return std::make_unique<DesktopGoogleSignInClient>(std::move(serverClientId));
}

}  // namespace kivo
