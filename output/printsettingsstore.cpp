/*
 * Saves and restores the user's print settings in one QSettings group of the native per-user
 * store. storePrintSettings writes an ID marker of 1 together with every field, or only a marker
 * of 0 when given nullopt, which leaves the earlier field values in place. loadPrintSettings reads
 * the fields only when the marker is 1. Flags are kept as one of two fixed strings and colours as
 * packed integers, so writing and reading must go through the same encoders.
 */
#include "output/printsettingsstore.h"

namespace varnok::output {

namespace {

const QString Group = QStringLiteral("打印设置");
const QString True = QStringLiteral("真");
const QString False = QStringLiteral("假");

QString flag(bool value)
{
    return value ? True : False;
}

// Any value other than the True string, including a missing key, reads as false.
bool isTrue(const QSettings &store, const QString &name)
{
    return store.value(name).toString() == True;
}

}  // namespace

std::unique_ptr<QSettings> userPrintSettingsStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Varnok"),
                                       QStringLiteral("Varnok生产管理工具"));
}

int windowsColourValue(const QColor &colour)
{
    // An invalid colour, such as a default-constructed QColor, is stored as white. For example,
    // QColor(1, 2, 3) gives 1 | 512 | 196608 = 197121.
    const QColor c = colour.isValid() ? colour : QColor(Qt::white);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QColor colourOfWindowsValue(int value)
{
    // Only the low three bytes count. 197121 gives red 1, green 2 and blue 3, and 0, which is what
    // a missing key reads as, gives black.
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

void storePrintSettings(QSettings &store, const std::optional<StoredPrintSettings> &settings)
{
    store.beginGroup(Group);
    // The marker is written even for nullopt, which turns off loading without erasing the fields
    // below.
    store.setValue(QStringLiteral("ID"), settings ? 1 : 0);
    if (settings) {
        const StoredPrintSettings &s = *settings;
        store.setValue(QStringLiteral("标题"), s.title);
        store.setValue(QStringLiteral("页眉"), s.header);
        store.setValue(QStringLiteral("页脚"), s.footer);
        store.setValue(QStringLiteral("备注"), s.remark);
        store.setValue(QStringLiteral("页号位置"), s.pageNumberAt);
        store.setValue(QStringLiteral("纸张"), s.paper);
        store.setValue(QStringLiteral("字体大小"), s.fontSize);
        store.setValue(QStringLiteral("每页行数"), s.rowsPerPage);
        store.setValue(QStringLiteral("增加序号"), flag(s.sequence));
        store.setValue(QStringLiteral("纸张方向"), s.orientation);
        store.setValue(QStringLiteral("居中打印"), flag(s.centre));
        store.setValue(QStringLiteral("默认色"), flag(s.defaultColour));
        store.setValue(QStringLiteral("自配色"), flag(s.ownColour));
        store.setValue(QStringLiteral("自定义行"), flag(s.customRows));
        store.setValue(QStringLiteral("自定义列"), flag(s.customColumns));
        store.setValue(QStringLiteral("行标"), windowsColourValue(s.rowTitle));
        store.setValue(QStringLiteral("奇行"), windowsColourValue(s.rowOdd));
        store.setValue(QStringLiteral("偶行"), windowsColourValue(s.rowEven));
        store.setValue(QStringLiteral("列标"), windowsColourValue(s.columnTitle));
        store.setValue(QStringLiteral("奇列"), windowsColourValue(s.columnOdd));
        store.setValue(QStringLiteral("偶列"), windowsColourValue(s.columnEven));
    }
    store.endGroup();
    // sync writes the group to permanent storage at once, rather than when the QSettings object is
    // destroyed.
    store.sync();
}

std::optional<StoredPrintSettings> loadPrintSettings(QSettings &store)
{
    store.beginGroup(Group);
    std::optional<StoredPrintSettings> loaded;
    // A missing marker reads as 0, so a store that was never written loads as nullopt.
    if (store.value(QStringLiteral("ID")).toInt() == 1) {
        StoredPrintSettings s;
        s.title = store.value(QStringLiteral("标题")).toString();
        s.header = store.value(QStringLiteral("页眉")).toString();
        s.footer = store.value(QStringLiteral("页脚")).toString();
        s.remark = store.value(QStringLiteral("备注")).toString();
        // A missing number reads as 0 and a missing text as empty; the settings window clamps both
        // indexes before it uses them.
        s.pageNumberAt = store.value(QStringLiteral("页号位置")).toInt();
        s.paper = store.value(QStringLiteral("纸张")).toInt();
        s.fontSize = store.value(QStringLiteral("字体大小")).toString();
        s.rowsPerPage = store.value(QStringLiteral("每页行数")).toString();
        s.sequence = isTrue(store, QStringLiteral("增加序号"));
        s.orientation = store.value(QStringLiteral("纸张方向")).toInt();
        s.centre = isTrue(store, QStringLiteral("居中打印"));
        s.defaultColour = isTrue(store, QStringLiteral("默认色"));
        s.ownColour = isTrue(store, QStringLiteral("自配色"));
        s.customRows = isTrue(store, QStringLiteral("自定义行"));
        s.customColumns = isTrue(store, QStringLiteral("自定义列"));
        s.rowTitle = colourOfWindowsValue(store.value(QStringLiteral("行标")).toInt());
        s.rowOdd = colourOfWindowsValue(store.value(QStringLiteral("奇行")).toInt());
        s.rowEven = colourOfWindowsValue(store.value(QStringLiteral("偶行")).toInt());
        s.columnTitle = colourOfWindowsValue(store.value(QStringLiteral("列标")).toInt());
        s.columnOdd = colourOfWindowsValue(store.value(QStringLiteral("奇列")).toInt());
        s.columnEven = colourOfWindowsValue(store.value(QStringLiteral("偶列")).toInt());
        loaded = s;
    }
    store.endGroup();
    return loaded;
}

}  // namespace varnok::output
