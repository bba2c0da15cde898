#pragma once

#include "app/interaction.h"

namespace varnok::bench {

// Nothing to show: in a benchmark the figures are what counts.
class SilentInteraction : public app::Interaction {
public:
    void notice(const Notice &) override {}
    void message(const QString &, const QString &, Icon) override {}
    bool question(const QString &, const QString &) override { return false; }
};

}  // namespace varnok::bench
