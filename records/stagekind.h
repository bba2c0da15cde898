#pragma once

#include <QString>
#include <array>

namespace varnok::records {

// The three production stages an order passes through, in order.
enum class StageKind { Moulding, Trimming, Inspection };

inline constexpr std::array<StageKind, 3> AllStages = {StageKind::Moulding, StageKind::Trimming, StageKind::Inspection};

// Where each stage keeps its data.
struct StageTables {
    QString name;             // 成型, 拆边, 检查
    QString scheduleTable;    // cxpd, cbpd, jcpd
    QString reportTable;      // cxrb, cbrb, jcrb
    QString orderRemainder;   // the po column the stage's reports count down
    QString capacityColumn;   // data_base: pieces per hour (moulding: shots per hour, times 穴数)
    QString unitPriceColumn;  // data_base: piece rate of the stage's work
};

const StageTables &stageTables(StageKind stage);

}  // namespace varnok::records
