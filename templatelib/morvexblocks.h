#pragma once

#include <cstdint>

namespace morvex {

// One stored block as compiled into the library (generated from the files in blocks/).
struct StoredBlock {
    const unsigned char *bytes;
    int32_t length;
};

constexpr int32_t kBlockCount = 4;

// In index order: daily-report workbook, quality-policy picture, order-review workbook, motto picture.
extern const StoredBlock storedBlocks[kBlockCount];

}  // namespace morvex
