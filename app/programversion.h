#pragma once

namespace varnok::app {

// The version this program calls itself; backups record it so an older program refuses a newer one's files.
inline constexpr char ProgramVersion[] = "1.0";

}  // namespace varnok::app
