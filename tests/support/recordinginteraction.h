#pragma once

#include "app/interaction.h"

#include <QList>
#include <QString>

namespace varnok::test {

// Records every notice, message and question instead of showing a box.
class RecordingInteraction : public app::Interaction {
public:
    struct Message {
        QString title;
        QString text;
        Icon icon;
    };

    void notice(const Notice &notice) override { notices.append(notice); }
    void message(const QString &title, const QString &text, Icon icon) override
    {
        messages.append({title, text, icon});
    }
    bool question(const QString &title, const QString &text) override
    {
        questions.append({title, text, Icon::Question});
        return answer;
    }

    ConflictChoice editConflict(const QList<ConflictField> &fields) override
    {
        conflicts.append(fields);
        return conflictAnswer;
    }

    // The message of the last notice, "" when none was shown.
    QString lastNotice() const { return notices.isEmpty() ? QString() : notices.last().message; }
    bool lastWasSuccess() const { return !notices.isEmpty() && notices.last().kind == Notice::Kind::Success; }
    void clear()
    {
        notices.clear();
        messages.clear();
        questions.clear();
        conflicts.clear();
    }

    QList<Notice> notices;
    QList<Message> messages;
    QList<Message> questions;
    bool answer = true;
    QList<QList<ConflictField>> conflicts;  // the fields of each edit conflict asked about
    ConflictChoice conflictAnswer = ConflictChoice::Cancel;
};

}  // namespace varnok::test
