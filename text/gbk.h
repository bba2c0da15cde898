#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The one place that knows the GBK encoding used on the database wire and in byte-counted texts.
namespace varnok::text {

// GBK bytes of text, or nullopt when some character has no GBK form (an emoji, say).
std::optional<QByteArray> toGbk(const QString &text);

// Text of GBK bytes. An invalid or truncated sequence is dropped, never guessed.
QString fromGbk(const QByteArray &bytes);
// The same for bytes held elsewhere, read in place; plain ASCII takes no converter at all.
QString fromGbk(const char *data, qsizetype size);

// Length in GBK bytes (ASCII 1, Chinese 2). A character without a GBK form counts as 2.
int gbkLength(const QString &text);

// The characters lying wholly inside the GBK byte range [offset, offset + count).
// A character cut by either edge is left out; ranges outside the text give what is there.
QString gbkMid(const QString &text, int offset, int count);
QString gbkLeft(const QString &text, int count);
QString gbkRight(const QString &text, int count);

}  // namespace varnok::text
