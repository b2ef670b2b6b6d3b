# Runs cmake/check_features.cmake over a small tree of four features, adding one file with one
# include line at a time, and expects each line allowed or refused as the table says.
# Run with -DCHECK=<cmake/check_features.cmake> -DWORK_DIR=<a folder of this test's own>.

cmake_minimum_required(VERSION 3.25)

string(RANDOM LENGTH 8 run)
set(root "${WORK_DIR}/${run}")
set(app "${root}/app")

# low < mid < side < low's screens < top; low's screens and top's open mid's.
set(order_text [=[
# Code map

## Feature order

1. `low`
2. `mid`
3. `side`
4. `low/presentation`, whose screens open those of `mid`
5. `top`, whose screens open those of `mid`

## Not the order

1. `ghost`
]=])
foreach(feature low mid side top)
  file(WRITE "${app}/features/${feature}/${feature}_log.h" "#pragma once\n")
  foreach(header domain/d.h data/s.h application/a.h presentation/p.h)
    file(WRITE "${app}/features/${feature}/${header}" "#pragma once\n")
  endforeach()
endforeach()
file(WRITE "${app}/core/c.h" "#pragma once\n")

# The file added, its include line, and whether the check lets it through.
set(cases [=[
top/application/n.cpp     | #include "features/mid/application/a.h"         | allowed
top/data/n.cpp            | #include "features/low/domain/d.h"              | allowed
top/application/n.h       | #include <features/low/domain/d.h>              | allowed
top/presentation/n.cpp    | #include "features/mid/presentation/p.h"        | allowed
low/presentation/n.cpp    | #include "features/mid/presentation/p.h"        | allowed
low/presentation/n.cpp    | #include "features/low/application/a.h"         | allowed
mid/data/n.cpp            | #include "features/mid/data/s.h"                | allowed
mid/presentation/n.cpp    | #include "features/mid/presentation/p.h"        | allowed
mid/data/n.cpp            | #include "s.h"                                  | allowed
mid/application/n.cpp     | #include "../data/s.h"                          | allowed
mid/mid_log.cpp           | #include "features/mid/mid_log.h"               | allowed
top/application/n.cpp     | #include "core/c.h"                             | allowed
top/application/n.cpp     | #include <QString>                              | allowed
mid/application/n.cpp     | #include "features/top/application/a.h"         | refused
low/application/n.cpp     | #include "features/mid/domain/d.h"              | refused
mid/presentation/n.cpp    | #include "features/low/presentation/p.h"        | refused
top/data/n.cpp            | #include "features/mid/data/s.h"                | refused
top/application/n.cpp     | #include "features/mid/data/s.h"                | refused
top/application/n.cpp     | #include "features/mid/mid_log.h"              | refused
top/data/n.h              |   #  include   "features/mid/data/s.h"         | refused
top/data/n.cpp            | #include <features/mid/data/s.h>                | refused
top/data/n.cpp            | #include "../../mid/data/s.h"                   | refused
top/data/n.cpp            | #include "./../../mid/data/s.h"                 | refused
top/data/n.cpp            | #include "features/top/../mid/data/s.h"         | refused
mid/application/n.cpp     | #include "../../top/application/a.h"            | refused
top/application/n.cpp     | #include "features/mid/presentation/p.h"        | refused
mid/data/n.cpp            | #include "features/mid/presentation/p.h"        | refused
mid/data/n.cpp            | #include "../presentation/p.h"                  | refused
low/data/n.cpp            | #include "features/low/presentation/p.h"        | refused
side/presentation/n.cpp   | #include "features/mid/presentation/p.h"        | refused
top/presentation/n.cpp    | #include "features/side/presentation/p.h"       | refused
top/presentation/n.cpp    | #include <features/side/presentation/p.h>       | refused
top/application/n.cpp     | #include "features/ghost/domain/d.h"            | refused
]=])

set(failures "")
set(count 0)

# Runs the check over the tree with `order` as its order file; sets `rc` and `output`.
function(run_check order)
  file(WRITE "${root}/CODEMAP.md" "${order}")
  file(REMOVE "${root}/stamp")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DAPP_DIR=${app} -DORDER_FILE=${root}/CODEMAP.md
            -DSTAMP=${root}/stamp -P "${CHECK}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0 AND NOT EXISTS "${root}/stamp")
    set(result "no stamp")
  endif()
  set(rc "${result}" PARENT_SCOPE)
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

run_check("${order_text}")
if(NOT rc EQUAL 0)
  string(APPEND failures "\n  the tree without an added file is refused:\n${output}")
endif()

string(REPLACE "\n" ";" case_lines "${cases}")
foreach(case IN LISTS case_lines)
  if(case STREQUAL "")
    continue()
  endif()
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 source)
  list(GET fields 1 include)
  list(GET fields 2 expected)
  string(STRIP "${source}" source)
  string(STRIP "${expected}" expected)
  string(REGEX REPLACE " +$" "" include "${include}")
  string(REGEX REPLACE "^ " "" include "${include}")
  math(EXPR count "${count} + 1")

  file(WRITE "${app}/features/${source}" "${include}\n")
  run_check("${order_text}")
  file(REMOVE "${app}/features/${source}")

  if(expected STREQUAL "allowed" AND NOT rc EQUAL 0)
    string(APPEND failures "\n  refused, should pass: ${source}: ${include}\n${output}")
  elseif(expected STREQUAL "refused")
    string(FIND "${output}" "app/features/${source} " named)
    if(rc EQUAL 0)
      string(APPEND failures "\n  passed, should be refused: ${source}: ${include}")
    elseif(named EQUAL -1)
      string(APPEND failures "\n  refused for another reason: ${source}: ${include}\n${output}")
    endif()
  endif()
endforeach()

# A line of the order that lets a feature open the screens of one the order does not list.
string(REPLACE "those of `mid`\n\n" "those of `gone`\n\n" bad_order "${order_text}")
run_check("${bad_order}")
string(FIND "${output}" "top include the screens of gone" named)
if(rc EQUAL 0 OR named EQUAL -1)
  string(APPEND failures "\n  an order naming an unlisted feature's screens passes:\n${output}")
endif()

file(REMOVE_RECURSE "${root}")
if(failures)
  message(FATAL_ERROR "The feature check decided against the table:${failures}")
endif()
message(STATUS "${count} include lines decided as the table says")
