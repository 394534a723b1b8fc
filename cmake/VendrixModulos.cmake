# The program's optional modules: Qt plugins over the Qt libraries that only
# some screens need (charts, printing, serial ports, SVG), so that those
# libraries are not loaded at every start. Each is built into
# <build>/lib/vendrix, found by the programs at <bin>/../lib/vendrix (the
# build tree's bin/, tests/ and bench/ alike) and installed there.
#
# vx_add_module(<name> SOURCES … DEPENDS …): the plugin <name>.so. A module
# links Qt and the few header-only types of ours it shares with its callers,
# never the program's libraries: the program exports no symbols to it.
function(vx_add_module name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS" ${ARGN})
  _vx_refuse_unparsed(${name})
  add_library(${name} MODULE ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPENDS})
  target_compile_options(${name} PRIVATE ${VX_WARNINGS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib/vendrix)
  install(TARGETS ${name} LIBRARY DESTINATION lib/vendrix)
endfunction()

# vx_module_headers(<target> <Qt target>…): the Qt library's headers for a
# target that only holds pointers to its classes (a screen keeping the chart
# view the module made), without linking it: a call into the library is then
# a link error, not a library loaded at start.
function(vx_module_headers target)
  foreach(lib IN LISTS ARGN)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()
