#include "ui/common/skin.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QStyleFactory>

static void initResourcesOutsideNamespace()
{
    Q_INIT_RESOURCE(resources);
}

namespace varnok::ui {

void initUiResources()
{
    static const bool done = (initResourcesOutsideNamespace(), true);
    Q_UNUSED(done);
}

void applySkin(QApplication &application)
{
    initUiResources();
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Named explicitly: left to itself Qt may pick the Japanese shapes of the shared characters.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(10);
    application.setFont(font);
    QFile sheet(QStringLiteral(":/skin.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        application.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

}  // namespace varnok::ui
