#!/usr/bin/env bash
# Plants each kind of settings access the key check knows into a copy of the
# sources and expects the check to fail naming the file and line; the
# unchanged copy must pass, and so must a section read from the table.
set -euo pipefail
source "$(dirname "$0")/planted-faults.sh"
run_planted_cases check-settings-keys.sh \
  'console/blf/Planted.cpp|x = core.GetSetting("Blf1", "Left", "10");|console/blf/Planted.cpp:1: a settings call names its section' \
  'console/links/Planted.cpp|int a;\nservices.SaveSetting(\n    "Setup", "ZOVR", v);|console/links/Planted.cpp:2: a settings call names its section' \
  'tools/justor/Planted.cpp|m_store.save("Sonstiges", "Show", "1");|tools/justor/Planted.cpp:1: a settings call names its section' \
  'console/core/Planted.cpp|m_settings->removeKey("Setup", "Used-PSW");|console/core/Planted.cpp:1: a settings call names its section' \
  'console/window/Planted.cpp|setWindowTitle("Pultora 2.0");|console/window/Planted.cpp:1: the application name is spelled here' \
  'console/blf/Planted.cpp|x = core.GetSetting(setting::Blf::Left.in(section));|'
