#pragma once
// The call control every main window is made with, on an attendant protocol
// whose settings are their defaults and whose questions find no answer. With
// no port set it sends nothing; a test that looks at calls gives it one.
#include "console/calls/CallControl.h"
#include "console/protocol/Comm.h"
#include "tests/support/FakeLinkServices.h"

#include <array>

namespace pultora::testing {

// removeEntry: the call bar's entry removal (none: no entry is removed).
struct QuietCalls {
    explicit QuietCalls(const std::array<short, 13>& keycodes, CallControl::BarEntryRemover removeEntry =
                                                                   [](const QByteArray&, int) { return 0; })
        : control(comm, keycodes, std::move(removeEntry))
    {
    }
    QuietCalls(const QuietCalls&) = delete;
    QuietCalls& operator=(const QuietCalls&) = delete;

    FakeLinkServices services;
    Comm comm{services};
    CallControl control;
};

} // namespace pultora::testing
