# Fails when a feature includes a feature that stands above it in the feature order of
# docs/CODEMAP.md, the one list of that order, or when code outside presentation/ includes a
# screen. A feature's presentation/ stands with its feature unless the order lists
# "<feature>/presentation" on its own line. Run with -DAPP_DIR=<app folder>
# -DORDER_FILE=<docs/CODEMAP.md> -DSTAMP=<file written on success>.

cmake_minimum_required(VERSION 3.25)

# The numbered list under the "## Feature order" heading, lowest first.
file(STRINGS "${ORDER_FILE}" map_lines)
set(order "")
set(in_order FALSE)
foreach(line IN LISTS map_lines)
  if(line MATCHES "^## ")
    if(line MATCHES "^## Feature order")
      set(in_order TRUE)
    else()
      set(in_order FALSE)
    endif()
  elseif(in_order AND line MATCHES "^[0-9]+\\. `([a-z_]+(/presentation)?)`")
    list(APPEND order "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT order)
  message(FATAL_ERROR "${ORDER_FILE} has no \"## Feature order\" list")
endif()

set(problems "")
file(GLOB features RELATIVE "${APP_DIR}/features" LIST_DIRECTORIES true "${APP_DIR}/features/*")
foreach(feature IN LISTS features)
  if(IS_DIRECTORY "${APP_DIR}/features/${feature}" AND NOT feature IN_LIST order)
    string(APPEND problems "\n  features/${feature} is not in the feature order")
  endif()
endforeach()
foreach(entry IN LISTS order)
  if(NOT IS_DIRECTORY "${APP_DIR}/features/${entry}")
    string(APPEND problems "\n  the feature order names ${entry}, which has no folder")
  endif()
endforeach()

# The order entry a path under features/ belongs to.
function(order_entry path out_entry out_screen)
  string(REGEX MATCH "^([a-z_]+)/(presentation/)?" ignored "${path}")
  set(feature "${CMAKE_MATCH_1}")
  set(${out_entry} "${feature}" PARENT_SCOPE)
  set(${out_screen} FALSE PARENT_SCOPE)
  if(CMAKE_MATCH_2)
    set(${out_screen} TRUE PARENT_SCOPE)
    if("${feature}/presentation" IN_LIST order)
      set(${out_entry} "${feature}/presentation" PARENT_SCOPE)
    endif()
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${APP_DIR}/features"
  "${APP_DIR}/features/*.h" "${APP_DIR}/features/*.cpp")
foreach(source IN LISTS sources)
  order_entry("${source}" entry screen)
  list(FIND order "${entry}" rank)
  file(STRINGS "${APP_DIR}/features/${source}" lines
    REGEX "^[ \t]*#[ \t]*include[ \t]*\"features/")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "\"features/([^\"]+)\"" ignored "${line}")
    set(included "${CMAKE_MATCH_1}")
    order_entry("${included}" used used_screen)
    list(FIND order "${used}" used_rank)
    if(used_screen AND NOT screen)
      string(APPEND problems "\n  app/features/${source} includes a screen: features/${included}")
    elseif(NOT used STREQUAL entry AND (used_rank EQUAL -1 OR used_rank GREATER rank))
      string(APPEND problems
        "\n  app/features/${source} (${entry}) includes features/${included} (${used}), above it")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes against the feature order of docs/CODEMAP.md:${problems}")
endif()
file(TOUCH "${STAMP}")
