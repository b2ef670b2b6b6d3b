# Qt and the standard library are parsed once per library instead of once per source file.
#
#   dovrel_precompile_headers(<target> [<header>...])
#       precompiles the common headers, and the extra ones given, for the target's sources.
#   dovrel_precompile_headers(<target> REUSE_FROM <other>)
#       uses the headers precompiled for <other>. GCC refuses a precompiled header when a macro
#       given on the command line is missing or differs, so <other> must be built with the
#       same definitions: see dovrel_precompiled_headers_for.
#   dovrel_precompiled_headers_for(<name> <library>... [HEADERS <header>...])
#       an object library of one empty file that precompiles the headers with the usage
#       requirements of the libraries given; programs of the same folder that link those
#       libraries reuse it (one precompiled header for many small test or benchmark programs).

# Only system headers belong here: a project header in a precompiled header rebuilds everything
# that uses it on each change. Angle brackets keep absolute paths out of the generated header,
# so ccache hits across clones (scripts/build.sh sets the sloppiness precompiled headers need).

set(DOVREL_PRECOMPILED_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <exception> <functional> <limits> <map>
  <memory> <optional> <stdexcept> <string> <utility> <variant> <vector>
  <QByteArray> <QDateTime> <QDebug> <QHash> <QList> <QObject> <QPointer> <QSet> <QString>
  <QStringList> <QTimer> <QVariant>
  <QColor> <QFont> <QPainter> <QPixmap>
  <QBoxLayout> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QScrollArea> <QWidget>)

function(dovrel_precompile_headers target)
  if(ARGC EQUAL 3 AND ARGV1 STREQUAL "REUSE_FROM")
    target_precompile_headers(${target} REUSE_FROM ${ARGV2})
  else()
    target_precompile_headers(${target} PRIVATE ${DOVREL_PRECOMPILED_HEADERS} ${ARGN})
  endif()
endfunction()

function(dovrel_precompiled_headers_for name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS")
  set(anchor "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
  if(NOT EXISTS "${anchor}")
    file(WRITE "${anchor}" "// Only here to carry the precompiled header.\n")
  endif()
  add_library(${name} OBJECT "${anchor}")
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS})
  dovrel_precompile_headers(${name} ${arg_HEADERS})
endfunction()
