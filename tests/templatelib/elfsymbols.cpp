#include "elfsymbols.h"

#include <elf.h>

#include <cstring>

namespace {

template <typename T> bool readAt(const QByteArray &file, quint64 offset, T *out)
{
    if (offset > quint64(file.size()) || quint64(file.size()) - offset < sizeof(T))
        return false;
    std::memcpy(out, file.constData() + offset, sizeof(T));
    return true;
}

QString stringAt(const QByteArray &file, const Elf64_Shdr &table, quint64 index)
{
    const quint64 offset = table.sh_offset + index;
    if (index >= table.sh_size || offset >= quint64(file.size()))
        return {};
    const char *start = file.constData() + offset;
    return QString::fromUtf8(start, qstrnlen(start, int(file.size() - offset)));
}

}  // namespace

std::optional<ElfDynamicInfo> readElfDynamicInfo(const QByteArray &file)
{
    Elf64_Ehdr header;
    if (!readAt(file, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB)
        return std::nullopt;

    QList<Elf64_Shdr> sections;
    for (int i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        if (!readAt(file, header.e_shoff + quint64(i) * header.e_shentsize, &section))
            return std::nullopt;
        sections.append(section);
    }

    ElfDynamicInfo info;
    bool haveSymbols = false;
    for (const Elf64_Shdr &section : sections) {
        if (section.sh_link >= quint64(sections.size()))
            continue;
        const Elf64_Shdr &strings = sections[section.sh_link];
        if (section.sh_type == SHT_DYNSYM) {
            haveSymbols = true;
            for (quint64 offset = 0; offset + sizeof(Elf64_Sym) <= section.sh_size; offset += sizeof(Elf64_Sym)) {
                Elf64_Sym symbol;
                if (!readAt(file, section.sh_offset + offset, &symbol))
                    return std::nullopt;
                const int binding = ELF64_ST_BIND(symbol.st_info);
                const int visibility = ELF64_ST_VISIBILITY(symbol.st_other);
                if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK) ||
                    (visibility != STV_DEFAULT && visibility != STV_PROTECTED))
                    continue;
                info.definedSymbols.append(stringAt(file, strings, symbol.st_name));
            }
        } else if (section.sh_type == SHT_DYNAMIC) {
            for (quint64 offset = 0; offset + sizeof(Elf64_Dyn) <= section.sh_size; offset += sizeof(Elf64_Dyn)) {
                Elf64_Dyn entry;
                if (!readAt(file, section.sh_offset + offset, &entry))
                    return std::nullopt;
                if (entry.d_tag == DT_NULL)
                    break;
                if (entry.d_tag == DT_NEEDED)
                    info.neededLibraries.append(stringAt(file, strings, entry.d_un.d_val));
            }
        }
    }
    if (!haveSymbols)
        return std::nullopt;
    return info;
}
