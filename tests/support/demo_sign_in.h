#pragma once

// The demo customer's signed-in client lives with the other demo users' clients.
#include "support/demo_signed_in_client.h"
