#pragma once

// The demo customer's signed-in client (makeDemoCustomerClient) lives with the client of any demo
// user; one definition, so that two tests in one unity batch can include either header.
#include "support/demo_signed_in_client.h"
