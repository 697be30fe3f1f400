# The build tree mirrors the installed layout, so programs find their helpers from
# /proc/self/exe the same way in both: <prefix>/bin/quillarbor and
# <prefix>/libexec/quillarbor/<helper>.
set(QUILLARBOR_BIN_DIR "${CMAKE_BINARY_DIR}/bin")
set(QUILLARBOR_HELPERS_DIR "${CMAKE_BINARY_DIR}/libexec/quillarbor")

function(quillarbor_application target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QUILLARBOR_BIN_DIR}")
  install(TARGETS ${target} RUNTIME DESTINATION bin)
endfunction()

function(quillarbor_helper target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QUILLARBOR_HELPERS_DIR}")
  install(TARGETS ${target} RUNTIME DESTINATION libexec/quillarbor)
endfunction()

# Adds a GoogleTest executable whose cases CTest lists one by one under the given label:
# "unit" for the fast default tests, "integration" for tests that start child processes,
# sockets, a display server or a session bus.
function(quillarbor_test target label)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE GTest::gmock_main quillarbor_test_support)
  gtest_discover_tests(${target} PROPERTIES LABELS "${label}" DISCOVERY_TIMEOUT 60)
endfunction()
