#include "records/stagekind.h"

namespace varnok::records {

const StageTables &stageTables(StageKind stage)
{
    static const StageTables moulding{QStringLiteral("成型"),       QStringLiteral("cxpd"),
                                      QStringLiteral("cxrb"),       QStringLiteral("剩余单数"),
                                      QStringLiteral("成型产能模"), QStringLiteral("成型单价")};
    static const StageTables trimming{QStringLiteral("拆边"),     QStringLiteral("cbpd"),
                                      QStringLiteral("cbrb"),     QStringLiteral("拆边余单"),
                                      QStringLiteral("拆边产能"), QStringLiteral("拆边单价")};
    static const StageTables inspection{QStringLiteral("检查"),     QStringLiteral("jcpd"),
                                        QStringLiteral("jcrb"),     QStringLiteral("检查余单"),
                                        QStringLiteral("检查产能"), QStringLiteral("检查单价")};
    switch (stage) {
    case StageKind::Moulding:
        return moulding;
    case StageKind::Trimming:
        return trimming;
    case StageKind::Inspection:
        return inspection;
    }
    return moulding;
}

}  // namespace varnok::records
