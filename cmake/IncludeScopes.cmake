# Include scopes: the headers a target's code can reach are only those of the folders it may
# use, so that an include of a folder above it fails to compile instead of waiting for
# scripts/check-layers.sh. Includes are written from the source root
# ("app/history/HistoryStore.h"), so a scope is a folder in the build tree holding links to one
# folder's own headers at their source-root paths:
#   include-scopes/app__history/app/history/HistoryStore.h -> <source>/app/history/HistoryStore.h
# A folder's scope leaves out the folders of the table nested in it (screenshot/editor holds
# screenshot/editor/view), which are folders of their own, and holds its other sub-folders
# (ui/icons). The links follow the headers on disk: a new or removed header re-runs the
# configuration at the next build, so no list names them.
#
# Which folders a folder may use is the table in app/README.md, read through
# scripts/check-layers.sh (the check that CI runs reads it the same way). Below the
# application: base/ uses base/ alone, platform/ base/ and platform/, and each program of
# tools/ base/ and tools/. The tests and benchmarks keep the whole source root.

set(QUILLARBOR_INCLUDE_SCOPES_DIR "${CMAKE_BINARY_DIR}/include-scopes")

execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/check-layers.sh" --table
  OUTPUT_VARIABLE quillarbor_layer_table ERROR_VARIABLE quillarbor_layer_error
  RESULT_VARIABLE quillarbor_layer_result)
if(NOT quillarbor_layer_result EQUAL 0)
  message(FATAL_ERROR "The folder table in app/README.md cannot be read: ${quillarbor_layer_error}")
endif()
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/app/README.md" "${PROJECT_SOURCE_DIR}/scripts/check-layers.sh")

# QUILLARBOR_APP_FOLDERS: the table's folders (relative to app/); QUILLARBOR_USES_<folder>: the
# folders its row names ("*" for every area).
set(QUILLARBOR_APP_FOLDERS "")
string(REPLACE "\n" ";" quillarbor_layer_rows "${quillarbor_layer_table}")
foreach(row IN LISTS quillarbor_layer_rows)
  if(row MATCHES "^([a-z/]+): ?(.*)$")
    list(APPEND QUILLARBOR_APP_FOLDERS "${CMAKE_MATCH_1}")
    string(REPLACE " " ";" uses "${CMAKE_MATCH_2}")
    set("QUILLARBOR_USES_${CMAKE_MATCH_1}" "${uses}")
  endif()
endforeach()
if(NOT QUILLARBOR_APP_FOLDERS)
  message(FATAL_ERROR "app/README.md: no table of folders found")
endif()

# Makes the scope of `folder` (a path from the source root: app/history, base, tools/core) if
# this configuration has not yet, and sets `out` to its include directory.
function(quillarbor_scope_directory folder out)
  string(REPLACE "/" "__" name "${folder}")
  set(directory "${QUILLARBOR_INCLUDE_SCOPES_DIR}/${name}")
  set(${out} "${directory}" PARENT_SCOPE)
  get_property(made GLOBAL PROPERTY "QUILLARBOR_SCOPE_MADE_${name}")
  if(made)
    return()
  endif()
  set_property(GLOBAL PROPERTY "QUILLARBOR_SCOPE_MADE_${name}" ON)

  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
    "${PROJECT_SOURCE_DIR}/${folder}/*.h" "${PROJECT_SOURCE_DIR}/${folder}/*.inc")
  if(folder MATCHES "^app/(.+)$")
    set(own "${CMAKE_MATCH_1}")
    foreach(other IN LISTS QUILLARBOR_APP_FOLDERS)
      string(FIND "${other}" "${own}/" at)
      if(at EQUAL 0)
        list(FILTER headers EXCLUDE REGEX "^app/${other}/")
      endif()
    endforeach()
  endif()

  file(MAKE_DIRECTORY "${directory}")
  # Links of headers since removed or moved to a nested folder go, so that including them fails
  # as it would from the source tree.
  file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${directory}" "${directory}/*")
  foreach(link IN LISTS present)
    if(NOT link IN_LIST headers)
      file(REMOVE "${directory}/${link}")
    endif()
  endforeach()
  foreach(header IN LISTS headers)
    if(NOT IS_SYMLINK "${directory}/${header}")
      get_filename_component(parent "${directory}/${header}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${header}" "${directory}/${header}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

# The folder a CMakeLists folder's targets belong to, as a path from the source root: the
# longest folder of the table it lies in for app/, else base, platform or tools/<program>.
function(quillarbor_folder_of directory out)
  file(RELATIVE_PATH here "${PROJECT_SOURCE_DIR}" "${directory}")
  set(found "")
  if(here MATCHES "^app/(.+)$")
    set(relative "${CMAKE_MATCH_1}")
    set(best "")
    foreach(folder IN LISTS QUILLARBOR_APP_FOLDERS)
      string(LENGTH "${folder}" length)
      string(LENGTH "${best}" best_length)
      if((relative STREQUAL folder OR relative MATCHES "^${folder}/") AND length GREATER best_length)
        set(best "${folder}")
      endif()
    endforeach()
    if(NOT best STREQUAL "")
      set(found "app/${best}")
    endif()
  elseif(here MATCHES "^(base|platform)(/|$)")
    set(found "${CMAKE_MATCH_1}")
  elseif(here MATCHES "^tools/([^/]+)")
    set(found "tools/${CMAKE_MATCH_1}")
  endif()
  if(found STREQUAL "")
    message(FATAL_ERROR "${here} lies in no folder of the table in app/README.md")
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Gives `target` its include scope: PUBLIC its own folder's headers (what including its headers
# needs; what they include of other folders comes with the targets it links PUBLIC), PRIVATE
# those of the folders it may use. FOLDER names the folder where the target's CMakeLists folder
# is not its own (the scope probes of the tests).
function(quillarbor_include_scope target)
  cmake_parse_arguments(PARSE_ARGV 1 scope "" "FOLDER" "")
  if(scope_FOLDER)
    set(folder "${scope_FOLDER}")
  else()
    quillarbor_folder_of("${CMAKE_CURRENT_SOURCE_DIR}" folder)
  endif()

  set(used "")
  if(folder MATCHES "^app/(.+)$")
    set(uses "${QUILLARBOR_USES_${CMAKE_MATCH_1}}")
    if(uses STREQUAL "*")
      set(uses ${QUILLARBOR_APP_FOLDERS} tools)
    endif()
    # A folder of headers alone (app/screenshot/) has no target whose links bring what its
    # headers include: using it brings the folders its own row names.
    set(pending ${uses})
    while(pending)
      list(POP_FRONT pending use)
      if(use MATCHES "^tools(/|$)")
        list(APPEND used "${use}")
      elseif(NOT "app/${use}" IN_LIST used)
        list(APPEND used "app/${use}")
        if(NOT EXISTS "${PROJECT_SOURCE_DIR}/app/${use}/CMakeLists.txt")
          list(APPEND pending ${QUILLARBOR_USES_${use}})
        endif()
      endif()
    endwhile()
    list(REMOVE_DUPLICATES used)
    list(APPEND used base platform)
  elseif(folder STREQUAL "platform")
    set(used base)
  elseif(folder MATCHES "^tools/")
    set(used tools base)
  endif()

  quillarbor_scope_directory("${folder}" own)
  target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${own}>")
  foreach(use IN LISTS used)
    quillarbor_scope_directory("${use}" directory)
    target_include_directories(${target} PRIVATE "${directory}")
  endforeach()
endfunction()
