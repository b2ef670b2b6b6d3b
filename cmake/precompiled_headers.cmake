# Qt and the standard library are parsed once per library instead of once per source file.
#
#   dovrel_precompile_headers(<target> [<header>...])
#       precompiles the common headers, and the extra ones given, for the target's sources.
#   dovrel_precompile_headers(<target> REUSE_FROM <other>)
#       uses the headers precompiled for <other>, which must be built with the same flags: one
#       precompiled header serves many small programs (a test suite, a benchmark).
#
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
