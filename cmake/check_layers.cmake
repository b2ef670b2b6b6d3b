# Fails when an include reaches up a layer: core knows no shared code, feature or shell, shared
# code no feature or shell, and features no shell. Run with -DAPP_DIR=<app folder> -DSTAMP=<file written on success>.

cmake_minimum_required(VERSION 3.25)

set(rules
  "core|shared/|features/|shell/"
  "shared|features/|shell/"
  "features|shell/")
set(violations "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts layer)
  list(JOIN parts "|" above)
  file(GLOB_RECURSE sources RELATIVE "${APP_DIR}" "${APP_DIR}/${layer}/*.h" "${APP_DIR}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${APP_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${above})")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      string(APPEND violations "\n  app/${source}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "Includes that reach up a layer (shell -> features -> shared -> core):${violations}")
endif()
file(TOUCH "${STAMP}")
