# The build tree mirrors the installed layout, so programs find their helpers from
# /proc/self/exe the same way in both: <prefix>/bin/quillarbor and
# <prefix>/libexec/quillarbor/<helper>.
set(QUILLARBOR_BIN_DIR "${CMAKE_BINARY_DIR}/bin")
set(QUILLARBOR_HELPERS_DIR "${CMAKE_BINARY_DIR}/libexec/quillarbor")

# Unity builds: each target's sources compiled in batches of a few files, so the heavy headers
# (Qt, GoogleTest, nlohmann/json) are parsed once per batch instead of once per file. This
# halves a build from scratch, which is what CI does; a change to one file recompiles its
# batch. -DQUILLARBOR_UNITY_BUILD=OFF compiles file by file. Files of one target share a
# batch, so file-local helpers need names unique within their target. A class with Q_OBJECT
# has its moc output included at the end of its own .cpp (#include "moc_Name.cpp"), so it is
# compiled in that file's batch; left to AUTOMOC's one extra file per target, it parses the
# heavy headers again.
option(QUILLARBOR_UNITY_BUILD "Compile each target's sources in batches" OFF)
if(QUILLARBOR_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
  # A batch lets g++ 12 inline across files, where it reports false -Wmaybe-uninitialized
  # positives on std::optional members; they stay visible as warnings.
  if(QUILLARBOR_WARNINGS_AS_ERRORS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-error=maybe-uninitialized)
  endif()
endif()

# Extra compile options for the test programs alone (not the libraries and programs they
# test), e.g. CI's "-O0": their own code needs no optimisation.
set(QUILLARBOR_TEST_COMPILE_OPTIONS "" CACHE STRING "Extra compile options for the test programs")

# What `make run` builds: the application and its helper programs, no test or benchmark.
add_custom_target(quillarbor_apps)

# Programs open the image module on demand instead of linking libvips (see base/CMakeLists.txt);
# the application also opens the preview engine on demand (app/quickpanel/preview/CMakeLists.txt).
function(quillarbor_application target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QUILLARBOR_BIN_DIR}"
    QUILLARBOR_IMAGE_ON_DEMAND ON QUILLARBOR_PREVIEW_ON_DEMAND ON QUILLARBOR_SOUND_ON_DEMAND ON
    QUILLARBOR_SIGNATURE_ON_DEMAND ON)
  install(TARGETS ${target} RUNTIME DESTINATION bin)
  add_dependencies(quillarbor_apps ${target})
endfunction()

function(quillarbor_helper target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QUILLARBOR_HELPERS_DIR}"
    QUILLARBOR_IMAGE_ON_DEMAND ON)
  install(TARGETS ${target} RUNTIME DESTINATION libexec/quillarbor)
  add_dependencies(quillarbor_apps ${target})
endfunction()

# How CTest runs a test program. By default each case is a test of its own, in its own
# process, so a run can pick single cases. With QUILLARBOR_TEST_SHARDS=N each program is N
# tests instead, each running every N-th case in one process (GoogleTest's sharding): start-up
# and the sanitizers' set-up once per shard instead of once per case. A failing case is still
# named in the output ("[  FAILED  ]" and the summary), and a crash still fails its shard,
# after the "[ RUN      ]" line of the case that crashed. Unit test programs only: the
# integration programs' cases start displays, buses and other programs, one process each.
set(QUILLARBOR_TEST_SHARDS 0 CACHE STRING
  "Run each unit test program as this many CTest tests of many cases each (0: one test per case)")
function(quillarbor_register_tests target labels)
  if(QUILLARBOR_TEST_SHARDS GREATER 0 AND "unit" IN_LIST labels)
    math(EXPR last "${QUILLARBOR_TEST_SHARDS} - 1")
    foreach(index RANGE ${last})
      add_test(NAME ${target}.shard${index} COMMAND ${target})
      set_tests_properties(${target}.shard${index} PROPERTIES LABELS "${labels}"
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${QUILLARBOR_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
  else()
    gtest_discover_tests(${target} PROPERTIES LABELS "${labels}" DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# Adds a GoogleTest executable whose cases CTest lists one by one under the given label:
# "unit" for the fast default tests, "integration" for tests that start child processes,
# sockets, a display server or a session bus.
function(quillarbor_test target label)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE GTest::gmock_main quillarbor_test_support)
  target_link_options(${target} PRIVATE ${QUILLARBOR_TEST_LINK_OPTIONS})
  set(labels ${label})
  if(target IN_LIST QUILLARBOR_SANITIZED_PROGRAMS)
    list(APPEND labels sanitized)
  endif()
  quillarbor_register_tests(${target} "${labels}")
  quillarbor_precompile_test_headers(${target})
  # The test programs of each label, so a run of one label builds only those
  # (quillarbor_unit_tests, quillarbor_integration_tests).
  set_property(GLOBAL APPEND PROPERTY QUILLARBOR_TESTS_${label} ${target})
endfunction()

# Precompiled headers for the heavy headers most files of a target include. Each target
# compiles its own (targets differ in definitions, which a shared one would have to match),
# which pays off from a few files on. Off by default: with them g++ 12 inlines differently and
# reports false -Warray-bounds positives inside std::string in some test files, which -Werror
# turns into failures; QUILLARBOR_PRECOMPILED_HEADERS=ON tries them.
option(QUILLARBOR_PRECOMPILED_HEADERS "Precompile the heavy headers of library and test targets" OFF)
function(quillarbor_precompile_headers target)
  if(QUILLARBOR_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
function(quillarbor_precompile_test_headers target)
  quillarbor_precompile_headers(${target} <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
endfunction()
