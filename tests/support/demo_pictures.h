#pragma once

namespace kivo::test {

class FakeService;

// The demo service's own pictures under /storage/demo/: small drawn SVG cards for the products,
// stores, banners, sections and promotions of the demo data, so the demo needs no outside host.
void installDemoPictureRoutes(FakeService& service);

}  // namespace kivo::test
