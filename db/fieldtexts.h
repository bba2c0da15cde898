#pragma once

#include "db/dbsession.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace varnok::db {

// The texts of fields that repeat over many rows (machines, shifts, models, times), each distinct
// text converted and held once: a million rows then share their strings instead of holding tens of
// millions. Keyed by the field's bytes with the standard hash, which costs a fraction of Qt's on
// such short keys, once per field.
class FieldTexts {
public:
    QString text(const RowView &row, int index)
    {
        const QByteArrayView bytes = row.fieldBytes(index);
        const std::string_view key(bytes.data(), static_cast<size_t>(bytes.size()));
        if (const auto known = m_texts.find(key); known != m_texts.end())
            return known->second;
        return m_texts.emplace(std::string(key), row.value(index)).first->second;
    }

private:
    struct BytesHash {
        using is_transparent = void;
        size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
    };
    std::unordered_map<std::string, QString, BytesHash, std::equal_to<>> m_texts;
};

}  // namespace varnok::db
