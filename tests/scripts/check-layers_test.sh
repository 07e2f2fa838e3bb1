#!/usr/bin/env bash
# Plants one fault of each kind the layer check knows in a copy of the sources
# and expects the check to fail naming it; the unchanged copy must pass.
set -euo pipefail
source "$(dirname "$0")/planted-faults.sh"
run_planted_cases check-layers.sh \
  'console/core/Planted.cpp|#include "../protocol/Codecs.h"|no "../" includes' \
  'console/setup/Planted.cpp|#include "console/toolbar/frm_toolbar.h"|not in the allowed list' \
  'console/ldap/Planted.cpp|#include "console/contacts/ContactBook.h"|not in the allowed list' \
  'console/core/Planted.cpp|#include "console/window/frm_main.h"|which lies above it' \
  'console/netstate/Planted.cpp|#include "console/intake/Intake.h"|which lies above it' \
  'platform/ini/Planted.cpp|#include "platform/ui/KeyCodes.h"|which lies above it' \
  'controls/kontaktor/Planted.cpp|#include "console/core/ConsoleCore.h"|controls/kontaktor may not include the console' \
  'tools/justor/Planted.cpp|#include "console/core/ConsoleCore.h"|tools/justor may not include the console' \
  'utility/Planted.cpp|#include "console/core/ConsoleCore.h"|utility may not include the console' \
  'console/core/Planted.cpp|#include "tests/support/ScriptedPrompter.h"|may not include tests/' \
  'platform/ini/CMakeLists.txt|target_link_libraries(platform_ini PUBLIC platform_ui)|a link edge up to platform/ui' \
  'tools/justor/CMakeLists.txt|target_link_libraries(justor_form PUBLIC pultora_core)|tools/justor may not link the console' \
  'console/planted/CMakeLists.txt|add_library(planted STATIC Planted.cpp)|console/planted is not in the list of layers'
