#include "templatelib/morvex.h"
#include "templatelib/morvexblocks.h"

#include <cstdlib>
#include <cstring>

// Only the C library is used here (no C++ runtime), so the library file depends on nothing but libc.

namespace {

struct TemplateSet {
    unsigned char *bytes = nullptr;
    int32_t length = 0;
};

// The table lives from load to unload: each block is a fresh copy of its stored bytes.
class TemplateTable {
public:
    TemplateTable()
    {
        for (int32_t i = 0; i < morvex::kBlockCount; ++i) {
            const morvex::StoredBlock &stored = morvex::storedBlocks[i];
            auto *copy = static_cast<unsigned char *>(std::malloc(static_cast<std::size_t>(stored.length)));
            if (copy == nullptr)
                continue;  // left empty: length 0, no address
            std::memcpy(copy, stored.bytes, static_cast<std::size_t>(stored.length));
            m_sets[i].bytes = copy;
            m_sets[i].length = stored.length;
        }
    }

    ~TemplateTable()
    {
        for (TemplateSet &set : m_sets) {
            std::free(set.bytes);
            set.bytes = nullptr;
            set.length = 0;
        }
    }

    TemplateTable(const TemplateTable &) = delete;
    TemplateTable &operator=(const TemplateTable &) = delete;

    // index counts from 1; anything outside the table yields nullptr.
    const TemplateSet *find(int32_t index) const
    {
        if (index < 1 || index > morvex::kBlockCount)
            return nullptr;
        return &m_sets[index - 1];
    }

private:
    TemplateSet m_sets[morvex::kBlockCount];
};

const TemplateTable table;

}  // namespace

extern "C" int32_t 报表长度(int32_t index)
{
    const TemplateSet *set = table.find(index);
    return set != nullptr ? set->length : 0;
}

extern "C" const unsigned char *报表地址(int32_t index)
{
    const TemplateSet *set = table.find(index);
    return set != nullptr ? set->bytes : nullptr;
}
