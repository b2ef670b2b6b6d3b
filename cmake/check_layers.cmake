# Fails when an include reaches up a layer: core knows no shared code, feature or shell, shared
# code no feature or shell, and features no shell. Run with -DAPP_DIR=<app folder> -DSTAMP=<file written on success>.
#
# Row mappings of a few feature and shared records still live in core/database; they are listed
# here until they move to their features, so that no new upward include can join them.
cmake_minimum_required(VERSION 3.25)

set(still_mapped_in_core
  core/database/auth_session_row_mapping.h
  core/database/branch_row_mapping.h
  core/database/customer_row_mapping.h
  core/database/local_database_service.h
  core/database/payment_method_row_mapping.h
  core/database/printer_settings_row_mapping.h
  core/database/product_category_row_mapping.h
  core/database/product_row_mapping.h
  core/database/scope_key.h)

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
    if(source IN_LIST still_mapped_in_core)
      continue()
    endif()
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
