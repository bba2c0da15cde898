#pragma once

#include "app/interaction.h"
#include "db/dbsession.h"

#include <QString>

namespace varnok::ui {

// How a save ended; Failed first, so that an outcome nobody set is never a save.
enum class SaveOutcome {
    Failed,   // nothing was stored
    Saved,
    Refused,  // checks refused it before anything was written; the window said why
    Unknown,  // the connection broke during COMMIT: it may or may not be stored
};

// Why session could not do its work, as a clerk can act on it; empty for a plain refusal.
QString failureCause(const db::DbSession &session);

// The success or failure notice of a finished save (nothing for a refused one); a failure names
// its cause when the database could not be reached.
void showSaveOutcome(app::Interaction &interaction, SaveOutcome outcome, const QString &success, const QString &failure,
                     const db::DbSession &session);

}  // namespace varnok::ui
