#pragma once

class QCoreApplication;
class QTranslator;

namespace varnok::ui {

// Installs Qt's own Chinese texts (dialog buttons such as "确定", "取消") into application and makes
// zh_CN the default locale (month and weekday names of the calendar pop-ups), whatever the machine's
// language. Returns the installed translator, owned by application, or nullptr when
// Qt's translation files are not on the machine (Qt's English texts then stay).
QTranslator *installQtTranslation(QCoreApplication &application);

}  // namespace varnok::ui
