#pragma once

#include <QList>
#include <QString>

namespace varnok::app {

// Every notice, message box and question of the program goes through one Interaction, so that the
// real program shows boxes and plays sounds while tests record what would have been shown.
class Interaction {
public:
    enum class Icon { None, Information, Warning, Critical, Question };

    // What a notice box shows. sound: 1, 2 or 3; anything else plays nothing.
    struct Notice {
        enum class Kind { Success, Failure };
        Kind kind = Kind::Success;
        QString title;
        QString message;
        QString secondLine;  // success notices only
        QString button;      // empty shows "确认"
        int sound = 0;
    };

    // A field another PC changed while this clerk was changing it too.
    struct ConflictField {
        QString caption;
        QString theirs;  // stored now
        QString mine;    // what this clerk's save would write
    };
    enum class ConflictChoice {
        KeepTheirs,     // show the stored record; nothing is written
        OverwriteMine,  // save this clerk's values over the stored ones
        Cancel,         // write nothing; the form keeps what was typed
    };

    virtual ~Interaction() = default;

    // Shows a notice box and returns when it was closed.
    virtual void notice(const Notice &notice) = 0;
    // A plain message box with one button.
    virtual void message(const QString &title, const QString &text, Icon icon) = 0;
    // A yes/no question; true for yes.
    virtual bool question(const QString &title, const QString &text) = 0;
    // Another PC changed fields of the record this clerk is saving: which values stay. Without a
    // way to ask, nothing is written.
    virtual ConflictChoice editConflict(const QList<ConflictField> &fields)
    {
        (void)fields;
        return ConflictChoice::Cancel;
    }

    // The usual outcome notices of a save or delete.
    void successNotice(const QString &message, const QString &secondLine = QStringLiteral("赶快查看一下吧！"))
    {
        notice({Notice::Kind::Success, QStringLiteral("成功提示"), message, secondLine, QStringLiteral("知道了"), 2});
    }
    void failureNotice(const QString &message)
    {
        notice({Notice::Kind::Failure, QStringLiteral("失败提示"), message, QString(), QString(), 1});
    }
};

}  // namespace varnok::app
