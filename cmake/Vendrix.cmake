# The project's target wrappers: every library, executable and test goes
# through these so that warnings, definitions and precompiled headers are the
# same everywhere.

set(VX_WARNINGS -Wall -Wextra -Wno-unused-parameter)

add_library(vx_pch_core STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_dummy.cpp)
target_link_libraries(vx_pch_core PUBLIC Qt6::Core Qt6::Sql)
target_precompile_headers(vx_pch_core PUBLIC
  <QString> <QStringList> <QByteArray> <QVariant> <QList> <QHash> <QMap>
  <QDateTime> <QDate> <QDir> <QFile> <QFileInfo> <QDebug>
  <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord>
  <memory> <optional> <functional> <stdexcept> <vector> <cstdint>)
target_compile_options(vx_pch_core PRIVATE ${VX_WARNINGS})

add_library(vx_pch_widgets STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_dummy.cpp)
target_link_libraries(vx_pch_widgets PUBLIC Qt6::Core Qt6::Sql Qt6::Gui Qt6::Widgets)
target_precompile_headers(vx_pch_widgets PUBLIC
  <QString> <QStringList> <QByteArray> <QVariant> <QList> <QHash> <QMap>
  <QDateTime> <QDate> <QDir> <QFile> <QFileInfo> <QDebug>
  <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord>
  <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QLayout> <QPainter>
  <memory> <optional> <functional> <stdexcept> <vector> <cstdint>)
target_compile_options(vx_pch_widgets PRIVATE ${VX_WARNINGS})

# Arguments that no keyword claims (a source listed before SOURCES, say)
# would otherwise be dropped without a word.
macro(_vx_refuse_unparsed name)
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${name}: unknown arguments: ${A_UNPARSED_ARGUMENTS}")
  endif()
endmacro()

function(_vx_common target widgets)
  target_compile_options(${target} PRIVATE ${VX_WARNINGS})
  target_compile_definitions(${target} PRIVATE VX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(widgets)
    target_precompile_headers(${target} REUSE_FROM vx_pch_widgets)
    target_link_libraries(${target} PRIVATE vx_pch_widgets)
  else()
    target_precompile_headers(${target} REUSE_FROM vx_pch_core)
    target_link_libraries(${target} PRIVATE vx_pch_core)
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

# vx_add_test(Name LABELS unit|db|gui|net|tools SOURCES … DEPENDS …)
# One executable per area; each GoogleTest case becomes a CTest test carrying
# the labels, discovered when ctest runs so that building stays fast.
function(vx_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  _vx_refuse_unparsed(${name})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE vx_test_support ${A_DEPENDS} GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  _vx_common(${name} ON)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${A_LABELS}" TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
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
