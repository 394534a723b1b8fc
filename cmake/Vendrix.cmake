# The project's target wrappers: every library, executable and test goes
# through these so that warnings, definitions and precompiled headers are the
# same everywhere.

set(VX_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# The runner's limit for one case of a test program, in seconds. The
# program's own watchdog (tests/support/VigiaDoTeste) stops a stuck case at
# half of it: the case then fails by name, with what it was doing and the
# stacks of its threads, before the runner would kill it without a word.
set(VX_TEST_TIMEOUT 300)

# The headers nearly every file uses, precompiled once per kind of target.
set(VX_PCH_CORE_HEADERS
  <QString> <QStringList> <QByteArray> <QVariant> <QList> <QHash> <QMap>
  <QDateTime> <QDate> <QDir> <QFile> <QFileInfo> <QDebug>
  <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord>
  <memory> <optional> <functional> <stdexcept> <vector> <cstdint>)
set(VX_PCH_WIDGET_HEADERS ${VX_PCH_CORE_HEADERS}
  <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QLayout> <QPainter>)

add_library(vx_pch_core STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_dummy.cpp)
target_link_libraries(vx_pch_core PUBLIC Qt6::Core Qt6::Sql)
target_precompile_headers(vx_pch_core PUBLIC ${VX_PCH_CORE_HEADERS})
target_compile_options(vx_pch_core PRIVATE ${VX_WARNINGS})

add_library(vx_pch_widgets STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_dummy.cpp)
target_link_libraries(vx_pch_widgets PUBLIC Qt6::Core Qt6::Sql Qt6::Gui Qt6::Widgets)
target_precompile_headers(vx_pch_widgets PUBLIC ${VX_PCH_WIDGET_HEADERS})
target_compile_options(vx_pch_widgets PRIVATE ${VX_WARNINGS})

# With precompiled headers switched off (-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON,
# so that a compiler cache is shared between checkouts: a precompiled header
# differs in every build folder) the same headers are included in front of
# every file, so that both ways compile the same sources alike.
function(_vx_forced_includes target headers)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    foreach(h IN LISTS headers)
      string(REGEX REPLACE "^<(.*)>$" "\\1" h "${h}")
      target_compile_options(${target} PRIVATE "SHELL:-include ${h}")
    endforeach()
  endif()
endfunction()

# The source folder, for the few files that read data beside the sources
# (built-in schemas in a developer's build, test data). It is a header of its
# own and not a definition on every command line, so that the command lines
# are the same in every checkout.
configure_file(${CMAKE_CURRENT_LIST_DIR}/vx_source_dir.h.in ${PROJECT_BINARY_DIR}/vx_source_dir.h @ONLY)

# Arguments that no keyword claims (a source listed before SOURCES, say)
# would otherwise be dropped without a word.
macro(_vx_refuse_unparsed name)
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${name}: unknown arguments: ${A_UNPARSED_ARGUMENTS}")
  endif()
endmacro()

function(_vx_common target widgets)
  target_compile_options(${target} PRIVATE ${VX_WARNINGS})
  if(widgets)
    target_precompile_headers(${target} REUSE_FROM vx_pch_widgets)
    target_link_libraries(${target} PRIVATE vx_pch_widgets)
    _vx_forced_includes(${target} "${VX_PCH_WIDGET_HEADERS}")
  else()
    target_precompile_headers(${target} REUSE_FROM vx_pch_core)
    target_link_libraries(${target} PRIVATE vx_pch_core)
    _vx_forced_includes(${target} "${VX_PCH_CORE_HEADERS}")
  endif()
endfunction()

# vx_add_library(Name SOURCES … DEPENDS … [WIDGETS])
# The include root is the project root, so headers are included as
# "core/db/Session.h".
function(vx_add_library name)
  cmake_parse_arguments(A "WIDGETS" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  _vx_refuse_unparsed(${name})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPENDS} PRIVATE ${A_PRIVATE_DEPENDS})
  _vx_common(${name} "${A_WIDGETS}")
  set_property(GLOBAL APPEND PROPERTY VX_LIBRARIES ${name})
endfunction()

# vx_use_headers(target dep…): compiles `target` against the headers of the
# imported libraries `dep` without linking them, for a library the program
# opens on first use (core/util/OnDemandLibrary.h) instead of at its start.
function(vx_use_headers target)
  foreach(dep IN LISTS ARGN)
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:${dep},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${dep},INTERFACE_COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${dep},INTERFACE_COMPILE_OPTIONS>)
  endforeach()
endfunction()

# vx_folder_sources(<var> [SUBFOLDERS]): the .cpp files of the calling
# folder and, with SUBFOLDERS, of the folders inside it that hold no target
# of their own, sorted. They are looked for again at every build, so a file
# added to the folder needs no edit of its CMakeLists.
function(vx_folder_sources result)
  cmake_parse_arguments(A "SUBFOLDERS" "" "" ${ARGN})
  _vx_refuse_unparsed(vx_folder_sources)
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(A_SUBFOLDERS)
    file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(c IN LISTS children)
      if(IS_DIRECTORY ${c} AND NOT EXISTS ${c}/CMakeLists.txt)
        list(APPEND patterns ${c}/*.cpp)
      endif()
    endforeach()
  endif()
  file(GLOB found CONFIGURE_DEPENDS ${patterns})
  list(SORT found)
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# vx_add_executable(Name SOURCES … DEPENDS …)
function(vx_add_executable name)
  cmake_parse_arguments(A "" "OUTPUT_NAME" "SOURCES;DEPENDS" ${ARGN})
  _vx_refuse_unparsed(${name})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPENDS})
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  _vx_common(${name} ON)
endfunction()

# vx_link_for_start(target): the program's own link. Before main the dynamic
# linker applies some sixty thousand relative relocations to it (vtables,
# tables of texts); packed (DT_RELR: binutils 2.38, glibc 2.36) they are a few
# kilobytes to read at start instead of a megabyte and a half.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" VX_LINKER_PACKS_RELOCATIONS)
function(vx_link_for_start target)
  if(VX_LINKER_PACKS_RELOCATIONS)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
endfunction()

# vx_add_test(Group LABELS unit|db|gui|net|tools SOURCES … DEPENDS … [SCREENS])
# The folders under tests/ mirror the sources (tests/fiscal/nfe/emissao tests
# fiscal/nfe/emissao). Each test folder is one area, <area>: the one its
# CMakeLists.txt names with vx_test_program(<area>), passed on to the folders
# it adds, or else its first folder under tests/ (tests/boleto/forms is
# boleto). An area has two programs: test_<area>, its rules, which may not
# reach Qt Widgets (the configure stops naming the chain that does), and
# test_<area>_screens, its gui groups and the groups marked SCREENS (cases
# that need a screen library though they open no window). An area named with
# vx_test_program(<area> SCREENS) holds screens only, in one program,
# test_<area>. A group adds its sources and libraries to its program and
# gives the cases of its suites their CTest labels; vx_finish_tests() then
# gives each program its main (a QApplication for the screens, a
# QGuiApplication for the rules) and turns each GoogleTest case into a CTest
# test, discovered when ctest runs so that building stays fast.
function(vx_test_program area)
  cmake_parse_arguments(A "SCREENS" "" "" ${ARGN})
  _vx_refuse_unparsed(vx_test_program)
  set(VX_TEST_AREA ${area} PARENT_SCOPE)
  set(VX_TEST_SCREENS_ONLY ${A_SCREENS} PARENT_SCOPE)
endfunction()

function(_vx_test_program screens result)
  if(VX_TEST_AREA)
    set(area ${VX_TEST_AREA})
  else()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/.*" "" area "${rel}")
  endif()
  if(VX_TEST_SCREENS_ONLY)
    set(${result} test_${area} PARENT_SCOPE)
  elseif(screens)
    set(${result} test_${area}_screens PARENT_SCOPE)
  else()
    set(${result} test_${area} PARENT_SCOPE)
  endif()
endfunction()

# The suites a source declares (TEST, TEST_F, TEST_P, TYPED_TEST…).
function(_vx_test_suites file result)
  file(READ ${file} text)
  string(REGEX MATCHALL "(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([ \t\r\n]*[A-Za-z_][A-Za-z0-9_]*[ \t\r\n]*,"
         found "${text}")
  set(suites "")
  foreach(m IN LISTS found)
    string(REGEX REPLACE "^[A-Z_]+\\([ \t\r\n]*([A-Za-z0-9_]+).*" "\\1" suite "${m}")
    list(APPEND suites ${suite})
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(${result} ${suites} PARENT_SCOPE)
endfunction()

# A GoogleTest filter for the cases of these suites, plain, parameterised
# (Prefix/Suite.Case/N) or typed (Suite/N.Case).
function(_vx_suite_filter suites result)
  set(patterns "")
  foreach(suite IN LISTS suites)
    list(APPEND patterns "${suite}.*" "*/${suite}.*" "${suite}/*")
  endforeach()
  list(JOIN patterns ":" filter)
  set(${result} "${filter}" PARENT_SCOPE)
endfunction()

# vx_add_test sets <Group>_FILTER in the caller: the filter that runs only
# this group's cases, for the tools tests that run a group by itself.
function(vx_add_test group)
  cmake_parse_arguments(A "SCREENS" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  _vx_refuse_unparsed(${group})
  set(screens ${A_SCREENS})
  if("gui" IN_LIST A_LABELS OR VX_TEST_SCREENS_ONLY)
    set(screens ON)
  endif()
  _vx_test_program("${screens}" program)
  if(NOT TARGET ${program})
    add_executable(${program})
    if(screens)
      set_property(TARGET ${program} PROPERTY VX_TEST_SCREENS ON)
    endif()
    target_link_libraries(${program} PRIVATE GTest::gtest GTest::gmock)
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    set_property(TARGET ${program} PROPERTY VX_TEST_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_property(GLOBAL APPEND PROPERTY VX_TEST_PROGRAMS ${program})
  endif()
  set(group_suites "")
  foreach(source IN LISTS A_SOURCES)
    get_filename_component(source ${source} ABSOLUTE)
    target_sources(${program} PRIVATE ${source})
    _vx_test_suites(${source} suites)
    list(APPEND group_suites ${suites})
  endforeach()
  target_link_libraries(${program} PRIVATE vx_test_support ${A_DEPENDS})
  list(JOIN A_LABELS "," labels)
  foreach(suite IN LISTS group_suites)
    set_property(TARGET ${program} APPEND PROPERTY VX_TEST_SUITES ${suite})
    set_property(TARGET ${program} APPEND PROPERTY VX_TEST_LABELS_${suite} ${A_LABELS})
  endforeach()
  _vx_suite_filter("${group_suites}" filter)
  set(${group}_FILTER "${filter}" PARENT_SCOPE)
endfunction()

# The definitions, include folders and dependencies a folder gives one of
# its area's two programs serve the other too: a path to test data is the
# same for the rules and the screens that read it.
function(_vx_share_between_programs program twin)
  foreach(property COMPILE_DEFINITIONS INCLUDE_DIRECTORIES)
    get_target_property(values ${program} ${property})
    get_target_property(other ${twin} ${property})
    foreach(v IN LISTS values other)
      if(v)
        list(APPEND both "${v}")
      endif()
    endforeach()
    if(both)
      list(REMOVE_DUPLICATES both)
      set_target_properties(${program} ${twin} PROPERTIES ${property} "${both}")
    endif()
    unset(both)
  endforeach()
  foreach(pair IN ITEMS "${program};${twin}" "${twin};${program}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    get_target_property(dependencies ${from} MANUALLY_ADDED_DEPENDENCIES)
    if(dependencies)
      add_dependencies(${to} ${dependencies})
    endif()
  endforeach()
endfunction()

# VENDRIX_LAYERING_TEST_PROBE (a list of libraries) adds a throwaway test
# library linking them and a rules program linking that library, so that a
# test can watch the check refuse a test library that reaches Qt Widgets.
set(VENDRIX_LAYERING_TEST_PROBE "" CACHE STRING
  "Libraries a throwaway test library of a rules program links, to see the widget check refuse it")

# Called once every test group is declared.
function(vx_finish_tests)
  if(VENDRIX_LAYERING_TEST_PROBE)
    add_library(vx_layering_test_probe_library STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch_dummy.cpp)
    target_link_libraries(vx_layering_test_probe_library PUBLIC ${VENDRIX_LAYERING_TEST_PROBE})
    add_executable(vx_layering_test_probe ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch_dummy.cpp)
    target_link_libraries(vx_layering_test_probe PRIVATE vx_layering_test_probe_library)
    set_property(GLOBAL APPEND PROPERTY VX_TEST_PROGRAMS vx_layering_test_probe)
  endif()
  get_property(programs GLOBAL PROPERTY VX_TEST_PROGRAMS)
  set(refused "")
  foreach(program IN LISTS programs)
    if(NOT program MATCHES "_screens$" AND TARGET ${program}_screens)
      _vx_share_between_programs(${program} ${program}_screens)
    endif()
  endforeach()
  foreach(program IN LISTS programs)
    # A first start in a test copies the embedded database's template as
    # the program's does: made by this build, never one left by an earlier.
    if(TARGET vx_modelo_do_banco_arquivo)
      add_dependencies(${program} vx_modelo_do_banco_arquivo)
    endif()
    get_property(screens TARGET ${program} PROPERTY VX_TEST_SCREENS)
    if(screens)
      target_link_libraries(${program} PRIVATE vx_test_support_widgets)
      _vx_common(${program} ON)
    else()
      _vx_chain_to_widgets(${program} chain)
      if(chain)
        string(APPEND refused "\n  ${program}: ${chain}")
        continue()
      endif()
      target_link_libraries(${program} PRIVATE vx_test_main)
      _vx_common(${program} OFF)
    endif()
    # The suites with the same labels are discovered together.
    get_property(suites TARGET ${program} PROPERTY VX_TEST_SUITES)
    list(REMOVE_DUPLICATES suites)
    set(label_sets "")
    foreach(suite IN LISTS suites)
      get_property(labels TARGET ${program} PROPERTY VX_TEST_LABELS_${suite})
      list(REMOVE_DUPLICATES labels)
      list(SORT labels)
      list(JOIN labels "," key)
      string(MAKE_C_IDENTIFIER "${key}" id)
      if(NOT key IN_LIST label_sets)
        list(APPEND label_sets ${key})
        set(_suites_${id} "")
      endif()
      list(APPEND _suites_${id} ${suite})
    endforeach()
    get_property(directory TARGET ${program} PROPERTY VX_TEST_DIRECTORY)
    foreach(key IN LISTS label_sets)
      string(MAKE_C_IDENTIFIER "${key}" id)
      _vx_suite_filter("${_suites_${id}}" filter)
      string(REPLACE "," ";" labels "${key}")
      list(GET labels 0 first)
      gtest_discover_tests(${program}
        TEST_FILTER "${filter}"
        TEST_LIST ${program}_${id}_TESTS
        WORKING_DIRECTORY ${directory}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${first} TIMEOUT ${VX_TEST_TIMEOUT}
          ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
      # The discovery writes its properties unquoted, so a list of labels
      # would be cut to its first: a file of ours, read after it, gives
      # the discovered cases the whole list.
      list(LENGTH labels count)
      if(count GREATER 1)
        set(file ${CMAKE_CURRENT_BINARY_DIR}/${program}_${id}_labels.cmake)
        file(WRITE ${file} "if(DEFINED ${program}_${id}_TESTS)\n"
                           "  set_tests_properties(\${${program}_${id}_TESTS} PROPERTIES LABELS \"${labels}\")\n"
                           "endif()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
      endif()
    endforeach()
  endforeach()
  if(refused)
    message(SEND_ERROR "The rules programs of the tests (test_<area>) may not reach Qt Widgets: a group that "
                       "needs a screen goes to test_<area>_screens (LABELS gui, or SCREENS). These reach it:${refused}")
  endif()
endfunction()

# Adds every listed folder (and, inside it, every child folder) that has a
# CMakeLists.txt, so a new module needs no edit of its parent.
function(vx_add_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

function(vx_add_child_directories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  set(ordered ${ARGN})
  foreach(c ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${c} AND NOT c IN_LIST ordered)
      list(APPEND ordered ${c})
    endif()
  endforeach()
  foreach(c ${ordered})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${c}/CMakeLists.txt)
      add_subdirectory(${c})
    endif()
  endforeach()
endfunction()

# Rules without widgets: only the program, the installer, core/ui, the
# report's preview and charts (core/report/widgets) and the screens of each
# area (a folder named forms) may reach Qt Widgets, directly or through any
# library they link. Qt Print Support and Qt Charts link Widgets themselves,
# so they count too. vx_check_widget_layering(), called once every library is
# declared, stops the configure naming each other library that reaches it and
# the chain that does. The tests are held to it too: vx_finish_tests() stops
# the configure naming each rules program (test_<area>) that reaches Widgets,
# through a test library or its own links, and the chain that does.
#
# VENDRIX_LAYERING_PROBE (a list of libraries) adds one throwaway library of
# no allowed folder linking them, so that a test can watch the check refuse it.
set(VENDRIX_LAYERING_PROBE "" CACHE STRING "Libraries a throwaway library links, to see the widget check refuse it")

function(_vx_may_reach_widgets target result)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  if(rel MATCHES "^(app|installer)(/|$)" OR rel MATCHES "^core/(ui|report/widgets)$" OR rel MATCHES "(^|/)forms$")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The targets `target` links: its own and, for a library, those it passes on
# (a static library's private ones are linked too, as $<LINK_ONLY:…>).
function(_vx_linked_targets target result)
  get_target_property(aliased ${target} ALIASED_TARGET)
  if(aliased)
    set(target ${aliased})
  endif()
  set(items "")
  get_target_property(imported ${target} IMPORTED)
  get_target_property(type ${target} TYPE)
  if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND items ${own})
    endif()
  endif()
  get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
  if(passed)
    list(APPEND items ${passed})
  endif()
  set(found "")
  foreach(item IN LISTS items)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item MATCHES "^\\$<" OR NOT TARGET ${item})
      continue()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      set(item ${aliased})
    endif()
    list(APPEND found ${item})
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# One step of the walks of the checks below: what `current` links (the list
# variable named `next`) that the walk has not seen joins its queue, with
# the way back to `current`.
macro(_vx_walk_on current next)
  foreach(_vx_n IN LISTS ${next})
    if(NOT _vx_n IN_LIST seen)
      list(APPEND seen ${_vx_n})
      list(APPEND queue ${_vx_n})
      string(MAKE_C_IDENTIFIER "${_vx_n}" _vx_n_id)
      set(_from_${_vx_n_id} ${current})
    endif()
  endforeach()
endmacro()

# The chain from `target` to Qt Widgets ("a -> b -> Qt6::Widgets"), empty
# when it does not reach it.
function(_vx_chain_to_widgets target result)
  set(queue ${target})
  set(seen ${target})
  string(MAKE_C_IDENTIFIER "${target}" id)
  set(_from_${id} "")
  while(queue)
    list(POP_FRONT queue current)
    string(MAKE_C_IDENTIFIER "${current}" current_id)
    if(current STREQUAL "Qt6::Widgets")
      set(chain ${current})
      set(at ${current_id})
      while(NOT "${_from_${at}}" STREQUAL "")
        set(back ${_from_${at}})
        list(PREPEND chain ${back})
        string(MAKE_C_IDENTIFIER "${back}" at)
      endwhile()
      list(JOIN chain " -> " text)
      set(${result} "${text}" PARENT_SCOPE)
      return()
    endif()
    _vx_linked_targets(${current} next)
    _vx_walk_on(${current} next)
  endwhile()
  set(${result} "" PARENT_SCOPE)
endfunction()

function(vx_check_widget_layering)
  get_property(libraries GLOBAL PROPERTY VX_LIBRARIES)
  if(VENDRIX_LAYERING_PROBE)
    add_library(vx_layering_probe STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch_dummy.cpp)
    target_link_libraries(vx_layering_probe PRIVATE ${VENDRIX_LAYERING_PROBE})
    list(APPEND libraries vx_layering_probe)
  endif()
  set(refused "")
  set(reaching 0)
  foreach(library IN LISTS libraries)
    _vx_chain_to_widgets(${library} chain)
    if(chain)
      math(EXPR reaching "${reaching} + 1")
      _vx_may_reach_widgets(${library} allowed)
      if(NOT allowed)
        string(APPEND refused "\n  ${library}: ${chain}")
      endif()
    endif()
  endforeach()
  list(LENGTH libraries count)
  # The configure goes on without writing build files, so that the check of
  # the test programs (vx_finish_tests) reports in the same run.
  if(refused)
    message(SEND_ERROR "Only app/, installer/, core/ui, core/report/widgets and the forms/ folders may reach "
                       "Qt Widgets (Print Support and Charts link it too). These libraries reach it:${refused}")
  else()
    message(STATUS "Libraries reaching Qt Widgets: ${reaching} of ${count}, all of them screens")
  endif()
endfunction()

# Dependencies go one way: a library that reaches itself through the
# libraries it links is a design fault even where the static linker copes
# with it. vx_check_library_cycles(), called once every library is declared,
# stops the configure naming each cycle ("a -> b -> a").
#
# VENDRIX_CYCLE_PROBE (one library) adds a throwaway library that links it
# and is linked by it, so that a test can watch the check refuse the cycle.
set(VENDRIX_CYCLE_PROBE "" CACHE STRING "A library a throwaway library links and is linked by, to see the cycle check refuse it")

function(vx_check_library_cycles)
  get_property(libraries GLOBAL PROPERTY VX_LIBRARIES)
  if(VENDRIX_CYCLE_PROBE)
    add_library(vx_cycle_probe STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch_dummy.cpp)
    target_link_libraries(vx_cycle_probe PRIVATE ${VENDRIX_CYCLE_PROBE})
    target_link_libraries(${VENDRIX_CYCLE_PROBE} PRIVATE vx_cycle_probe)
    list(APPEND libraries vx_cycle_probe)
  endif()
  # Each library's project libraries, read once.
  foreach(library IN LISTS libraries)
    string(MAKE_C_IDENTIFIER "${library}" id)
    _vx_linked_targets(${library} linked)
    set(_links_${id} "")
    foreach(l IN LISTS linked)
      if(l IN_LIST libraries)
        list(APPEND _links_${id} ${l})
      endif()
    endforeach()
  endforeach()
  # A library is on a cycle when a walk from what it links comes back to
  # it; the walk's way back names the cycle. A cycle is told once, by the
  # first of its libraries in the order they were declared.
  set(told "")
  set(refused "")
  foreach(library IN LISTS libraries)
    if(library IN_LIST told)
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "${library}" id)
    set(queue "")
    set(seen "")
    _vx_walk_on(${library} _links_${id})
    set(found FALSE)
    while(queue)
      list(POP_FRONT queue current)
      if(current STREQUAL library)
        set(found TRUE)
        break()
      endif()
      string(MAKE_C_IDENTIFIER "${current}" current_id)
      _vx_walk_on(${current} _links_${current_id})
    endwhile()
    if(found)
      set(chain ${library})
      set(back ${_from_${id}})
      while(NOT back STREQUAL library)
        list(PREPEND chain ${back})
        list(APPEND told ${back})
        string(MAKE_C_IDENTIFIER "${back}" back_id)
        set(back ${_from_${back_id}})
      endwhile()
      list(PREPEND chain ${library})
      list(JOIN chain " -> " text)
      string(APPEND refused "\n  ${library}: ${text}")
    endif()
    foreach(n IN LISTS seen)
      string(MAKE_C_IDENTIFIER "${n}" n_id)
      unset(_from_${n_id})
    endforeach()
  endforeach()
  if(refused)
    message(FATAL_ERROR "Libraries depend on each other one way only. These libraries reach themselves:${refused}")
  endif()
  list(LENGTH libraries count)
  message(STATUS "Library cycles: none among ${count} libraries")
endfunction()

include(${PROJECT_SOURCE_DIR}/tools/GenerateEntities.cmake)

# vx_add_entities(<target> DEFS <file.def>… [LIST <namespace>::<function>])
# A table is declared once, in its definition file; everything else is made
# from it at build time. Each file becomes its entity class: the header
# <folder>/<Class>.h, where <folder> is the one above the file's own folder
# plus the scope of a class that exists twice ("compras.T_PEDCMP.def" gives
# core/entities/compras/TT_PEDCMP.h), and its source. A class with
# hand-written behaviour keeps its own <Class>.cpp at that place in the
# sources, which expands the definition after its hooks, and gets only the
# header. LIST names the function, generated too, that returns every class
# of the files in the order of their names.
function(vx_add_entities target)
  cmake_parse_arguments(A "" "LIST" "DEFS" ${ARGN})
  if(A_UNPARSED_ARGUMENTS OR A_KEYWORDS_MISSING_VALUES OR NOT A_DEFS)
    message(FATAL_ERROR "vx_add_entities(${target}): DEFS <files> [LIST <function>] expected, "
                        "not ${A_UNPARSED_ARGUMENTS} ${A_KEYWORDS_MISSING_VALUES}")
  endif()
  set(tool ${PROJECT_SOURCE_DIR}/tools/GenerateEntities.cmake)
  set(manifest "")
  set(all_defs "")
  foreach(def ${A_DEFS})
    get_filename_component(def ${def} ABSOLUTE)
    # The class and scope name the generated files: read again when a definition changes.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
    vx_entity_include(${PROJECT_SOURCE_DIR} ${def} include)
    string(REGEX REPLACE "\\.h$" ".cpp" source ${include})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${include})
      message(FATAL_ERROR "${include} is generated from ${def}: remove the file from the sources")
    endif()
    set(outputs ${PROJECT_BINARY_DIR}/${include})
    set(source_arg "")
    if(EXISTS ${PROJECT_SOURCE_DIR}/${source})
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/${source})
    else()
      list(APPEND outputs ${PROJECT_BINARY_DIR}/${source})
      set(source_arg -DSOURCE=${PROJECT_BINARY_DIR}/${source})
    endif()
    add_custom_command(OUTPUT ${outputs}
      COMMAND ${CMAKE_COMMAND} -DMODE=entity -DROOT=${PROJECT_SOURCE_DIR} -DDEF=${def}
              -DHEADER=${PROJECT_BINARY_DIR}/${include} ${source_arg} -P ${tool}
      DEPENDS ${def} ${tool}
      COMMENT "Generating ${include}"
      VERBATIM)
    target_sources(${target} PRIVATE ${outputs})
    string(APPEND manifest "${def}\n")
    list(APPEND all_defs ${def})
  endforeach()
  if(A_LIST)
    if(NOT A_LIST MATCHES "^[A-Za-z0-9_:]+::([A-Za-z0-9_]+)$")
      message(FATAL_ERROR "vx_add_entities(${target}): LIST takes a qualified function name, not ${A_LIST}")
    endif()
    set(base ${CMAKE_CURRENT_BINARY_DIR}/${CMAKE_MATCH_1})
    _vx_write_if_changed(${base}.txt "${manifest}")
    add_custom_command(OUTPUT ${base}.cpp
      COMMAND ${CMAKE_COMMAND} -DMODE=list -DROOT=${PROJECT_SOURCE_DIR} -DMANIFEST=${base}.txt
              -DFUNCTION=${A_LIST} -DOUTPUT=${base}.cpp -P ${tool}
      DEPENDS ${all_defs} ${base}.txt ${tool}
      COMMENT "Generating the class list ${A_LIST}"
      VERBATIM)
    target_sources(${target} PRIVATE ${base}.cpp)
  endif()
endfunction()
