# One shared library per subsystem folder: every .cpp of the folder goes in, so adding
# a unit needs no edit here. Shared, so that the test programs and benchmarks link
# against one copy each instead of carrying all of it.
function(mercavo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/main[^/]*\\.cpp$")
  add_library(${name} SHARED ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/gerado)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM mercavo_pch)
endfunction()

# One precompiled header for the libraries: the Qt classes most units include, and no
# more (a header of whole modules is several times larger, and every compile of a
# unit reads it). Position-independent, as the shared libraries are.
file(WRITE ${CMAKE_BINARY_DIR}/pch_vazio.cpp "")
add_library(mercavo_pch OBJECT ${CMAKE_BINARY_DIR}/pch_vazio.cpp)
set_target_properties(mercavo_pch PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(mercavo_pch PUBLIC Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::SerialPort Qt6::Network)
set(MERCAVO_PCH_QT <QString> <QStringList> <QVariant> <QList> <QHash> <QDate> <QFile> <QWidget> <QDialog>
  <QPushButton> <QLineEdit> <QLabel> <QComboBox> <QGroupBox> <QRadioButton> <QTableView> <QHeaderView>
  <QVBoxLayout> <QHBoxLayout> <QFormLayout> <QGridLayout> <QKeyEvent> <QSqlQuery> <QSqlDatabase> <QSqlError>
  <algorithm> <functional> <optional>)
target_precompile_headers(mercavo_pch PRIVATE ${MERCAVO_PCH_QT})

# A test's limits, set where the test is declared: CTest's TIMEOUT for the whole
# program, and QtTest's own limit for one test function (one row of a table) 30 s below
# it, so that a function out of time is named in the output and the program aborts
# before CTest kills it. They hold on a two-core machine running four tests at once
# beside other load; a long loop is split into rows well inside them.
function(mercavo_limites teste segundos)
  math(EXPR ms "(${segundos} - 30) * 1000")
  set_property(TEST ${teste} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=${ms}")
  set_tests_properties(${teste} PROPERTIES TIMEOUT ${segundos})
endfunction()
