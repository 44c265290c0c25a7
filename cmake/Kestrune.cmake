# Shared build rules: one static library per area folder, one test program per area.

include(GNUInstallDirs)

set(KESTRUNE_WARNINGS -Wall -Wextra)
if(KESTRUNE_WERROR)
  list(APPEND KESTRUNE_WARNINGS -Werror)
endif()
# GCC 12 warns of overlapping copies in string concatenations that cannot overlap, at -O3 only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND KESTRUNE_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()
# Rules must compute the same numbers on every machine: no fused multiply-add, no fast-math.
set(KESTRUNE_FP_FLAGS -ffp-contract=off -fno-fast-math)

function(kestrune_flags target)
  target_compile_options(${target} PRIVATE ${KESTRUNE_WARNINGS} ${KESTRUNE_FP_FLAGS})
  if(KESTRUNE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(KESTRUNE_FUZZ)
    # Coverage for the fuzzer in every library; the harnesses link the fuzzer's own main.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# kestrune_library(<area> [DEPS lib...]): every .cpp below src/<area>/ becomes kestrune_<area>.
function(kestrune_library area)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${area}/*.cpp)
  if(NOT sources)
    # An area whose first files are still headers only.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(kestrune_${area} STATIC ${sources})
  target_include_directories(kestrune_${area} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(kestrune_${area} PUBLIC ${ARG_DEPS})
  kestrune_flags(kestrune_${area})
  if(KESTRUNE_SANITIZE)
    target_link_options(kestrune_${area} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()

# kestrune_tests(<area> [DEPS lib...]): every *Test.cpp below tests/<area>/ goes into test_<area>.
function(kestrune_tests area)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${area}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${area} ${sources})
  target_include_directories(test_${area} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_${area} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${area} PRIVATE KESTRUNE_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
                                                  KESTRUNE_ASSETS_DIR="${KESTRUNE_ASSETS_DIR}")
  kestrune_flags(test_${area})
  # Areas on the host layer open windows (offscreen); the others run with no display at all. The discovered
  # tests take one value per property: a list here would spill into the next property.
  set(label headless)
  if(area IN_LIST KESTRUNE_HOST_AREAS)
    set(label window)
  endif()
  gtest_discover_tests(test_${area} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT SDL_AUDIODRIVER=dummy LABELS ${label} TIMEOUT 300)
endfunction()

# kestrune_tool(<name> SOURCES ... DEPS ...): a command-line program in bin/.
function(kestrune_tool name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tools)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  kestrune_flags(${name})
  # The game, the service and the tools are installed; benchmarks and test programs are not.
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^(app|server|tools)(/|$)")
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()

# Labels every test of the calling folder (headless, window or tool) and bounds its time: `ctest -L headless`.
function(kestrune_label_tests label)
  get_property(folder_tests DIRECTORY PROPERTY TESTS)
  if(folder_tests)
    set_tests_properties(${folder_tests} PROPERTIES LABELS ${label} TIMEOUT 300)
  endif()
endfunction()
