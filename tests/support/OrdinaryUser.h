#pragma once
// What depends on the user (file modes, /proc, the runtime folder, a second
// user) is tried as an operator would run it: never as root.
//
// Started as an ordinary user, the body simply runs. Started as root (CI), the
// body runs in a child process that has become one of the ordinary accounts
// scripts/setup.sh makes; its assertion failures are printed by the child and
// end it with a non-zero status, which fails the test here.
//
// The child can reach only what that user may: make temporary folders inside
// the body, and open no file of the build tree (which may lie in root's home)
// other than through libraries the test binary has linked already.
#include <functional>

namespace pultora::test {

// The ordinary accounts: the first is the operator, the second another user
// of the same machine.
inline constexpr const char* OrdinaryUserName = "pultora-op";
inline constexpr const char* SecondUserName = "pultora-op2";

// Runs body as the first ordinary user.
void AsOrdinaryUser(const std::function<void()>& body);

// Runs body as the first ordinary user holding one more group besides its
// own, as an operator who shares files with colleagues through a common group.
// Started as root the child is given the group; started as an ordinary user
// the body runs when that user is in the group, and the test skips otherwise.
void AsOrdinaryUserAlsoIn(const char* groupName, const std::function<void()>& body);

// Runs body as the second ordinary user; needs root to become one, and skips
// the test rather than run it as the same user twice.
void AsSecondUser(const std::function<void()>& body);

// Whether the test process itself runs as root.
bool RunsAsRoot();

} // namespace pultora::test
