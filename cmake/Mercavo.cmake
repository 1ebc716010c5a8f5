# One shared library per subsystem folder: every .cpp of the folder goes in, so adding
# a unit needs no edit here. Shared, so that the test programs and benchmarks link
# against one copy each instead of carrying all of it.
function(mercavo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/main[^/]*\\.cpp$")
  add_library(${name} SHARED ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/gerado)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()
