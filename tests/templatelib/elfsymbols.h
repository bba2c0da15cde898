#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

// What a shared library file offers and needs, read from its ELF dynamic tables.
struct ElfDynamicInfo {
    QStringList definedSymbols;   // global or weak, defined in the file, default or protected visibility
    QStringList neededLibraries;  // DT_NEEDED
};

// Empty when file is not a 64-bit little-endian ELF file with a dynamic symbol table.
std::optional<ElfDynamicInfo> readElfDynamicInfo(const QByteArray &file);
