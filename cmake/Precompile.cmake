# Shared precompiled headers. Two hosts each compile one header set once;
# every other target reuses the set that matches the Qt modules it links:
#   the QtWidgets set (with QtCore and QtGui) for libraries on QtWidgets,
#   the test set (QtWidgets and GoogleTest) for the test programs.
# A target never gets a header of a module it does not link. Libraries on
# QtCore alone get no set: their files parse few headers, and loading a
# precompiled header of well over 100 MB (with debug information) cost them
# more than it saved. GCC takes a
# precompiled header only where the -fPIC/-fPIE settings match: Qt's interface
# puts -fPIC last on every target, programs too, so one kind of set serves all.

set(_pultora_qtcore_headers
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QMap> <QObject> <QPointer> <QString> <QStringList> <QTimer> <QVariant>
  <functional> <memory> <vector>)
set(_pultora_pch_widgets ${_pultora_qtcore_headers}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QFont> <QKeyEvent> <QLabel> <QLineEdit>
  <QMenu> <QPainter> <QPixmap> <QPushButton> <QTreeWidget> <QWidget>)
set(_pultora_pch_test ${_pultora_pch_widgets} <QTemporaryDir> <gtest/gtest.h>)

function(_pultora_pch_host name)
  cmake_parse_arguments(H "" "" "HEADERS;LIBS" ${ARGN})
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_host.cpp)
  target_link_libraries(${name} PRIVATE ${H_LIBS})
  target_precompile_headers(${name} PRIVATE ${H_HEADERS})
endfunction()

# Every name target links, directly or through the libraries it links.
function(_pultora_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()   # Qt6::Widgets and GTest::gtest are known by their names
    endif()
    set(libs "")
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(l ${t} LINK_LIBRARIES)
      if(l)
        list(APPEND libs ${l})
      endif()
    endif()
    get_target_property(l ${t} INTERFACE_LINK_LIBRARIES)
    if(l)
      list(APPEND libs ${l})
    endif()
    foreach(x IN LISTS libs)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" x "${x}")
      if(NOT x MATCHES "^\\$<")
        list(APPEND queue ${x})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_pultora_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _pultora_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# pultora_precompile_headers(): called once, after every folder is added.
function(pultora_precompile_headers)
  _pultora_pch_host(pultora_pch_widgets HEADERS ${_pultora_pch_widgets} LIBS Qt6::Widgets)
  if(TARGET GTest::gtest)
    _pultora_pch_host(pultora_pch_test HEADERS ${_pultora_pch_test} LIBS Qt6::Widgets GTest::gtest)
  endif()
  _pultora_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    if(t MATCHES "^pultora_pch_")
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    _pultora_link_closure(${t} links)
    set(widgets OFF)
    set(gtest OFF)
    foreach(l IN LISTS links)
      if(l MATCHES "^Qt6?::Widgets$")
        set(widgets ON)
      elseif(l MATCHES "^GTest::")
        set(gtest ON)
      endif()
    endforeach()
    set(host "")
    if(type STREQUAL "EXECUTABLE")
      # Programs other than the tests are a file or two each: not worth a set.
      if(gtest AND widgets AND TARGET pultora_pch_test)
        set(host pultora_pch_test)
      endif()
    elseif(widgets)
      set(host pultora_pch_widgets)
    endif()
    if(host)
      target_precompile_headers(${t} REUSE_FROM ${host})
    endif()
  endforeach()
endfunction()
