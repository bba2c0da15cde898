#pragma once

namespace varnok::ui {

class WindowRegistry;

// Products, company, and the other master data windows.
void registerMasterDataWindows(WindowRegistry &registry);

}  // namespace varnok::ui
