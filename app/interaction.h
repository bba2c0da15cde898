#pragma once

#include <QString>

namespace varnok::app {

// Every notice, message box and question of the program goes through one Interaction, so that the
// real program shows boxes and plays sounds while tests record what would have been shown.
class Interaction {
public:
    enum class Icon { None, Information, Warning, Critical, Question };

    virtual ~Interaction() = default;

    // The success notice: title "成功提示", the action's message, a second line and a button text.
    virtual void successNotice(const QString &message) = 0;
    // The failure notice: title "失败提示" and the action's message.
    virtual void failureNotice(const QString &message) = 0;
    // A plain message box with one button.
    virtual void message(const QString &title, const QString &text, Icon icon) = 0;
    // A yes/no question; true for yes.
    virtual bool question(const QString &title, const QString &text) = 0;
};

}  // namespace varnok::app
