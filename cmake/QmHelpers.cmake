# The build's helpers: a folder's libraries by the folder rule, the book
# compiled into a library, and the declarations of tests, benchmarks and
# fuzz targets.

# Adds every child folder of the current one that has a CMakeLists.txt, so a
# new area of tests (or benchmarks, or tools) needs no edit of its parent.
function(qm_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# qm_add_gtest(<name> SOURCES ... LIBS ...)
# A GoogleTest executable whose cases CTest runs one by one, each in its own
# process with the Qt offscreen platform and a fresh per-user configuration
# folder (made by the main in tests/support, whose library qm_test_support
# every test links, with the fixed-metrics device context and printer of
# qm_platform_testing).
function(qm_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qm_test_support qm_platform_testing GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QM_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}"
  )
endfunction()

# qm_add_benchmark(<name> SOURCES ... LIBS ...): a Google Benchmark binary
# named bench_<name>, run by `make bench`.
function(qm_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} qm_platform_testing benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# qm_add_fuzzer(<name> SOURCES ... LIBS ...): a libFuzzer target named
# fuzz_<name>, run for a bounded time by CI.
function(qm_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS} qm_platform_testing)
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
endfunction()

# qm_folder_libraries(<name> [EXCLUDE files...] [CORE_LIBS ...] [QT_LIBS ...])
# Builds the sources of the current folder into two static libraries, so
# several features can add files without editing this folder's CMakeLists:
#   qm_<name>     every *.cpp except those ending in _qt.cpp: the portable
#                 core, which never includes Qt;
#   qm_<name>_qt  the *_qt.cpp files: the thin Qt side (only with QM_WITH_QT).
# Either library is created only when it has sources; a folder with none
# gets an INTERFACE library so that others can always link the name.
function(qm_folder_libraries name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;CORE_LIBS;QT_LIBS" ${ARGN})
  file(GLOB all_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(SORT all_sources)
  set(core_sources "")
  set(qt_sources "")
  foreach(src IN LISTS all_sources)
    if(src IN_LIST ARG_EXCLUDE)
      continue()
    endif()
    if(src MATCHES "_qt\\.cpp$")
      list(APPEND qt_sources ${src})
    else()
      list(APPEND core_sources ${src})
    endif()
  endforeach()

  if(core_sources)
    add_library(qm_${name} STATIC ${core_sources})
    target_include_directories(qm_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(qm_${name} PUBLIC ${ARG_CORE_LIBS})
  else()
    add_library(qm_${name} INTERFACE)
    target_include_directories(qm_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(qm_${name} INTERFACE ${ARG_CORE_LIBS})
  endif()

  if(QM_WITH_QT)
    if(qt_sources)
      add_library(qm_${name}_qt STATIC ${qt_sources})
      target_include_directories(qm_${name}_qt PUBLIC ${PROJECT_SOURCE_DIR})
      target_link_libraries(qm_${name}_qt PUBLIC qm_${name} ${ARG_QT_LIBS})
    else()
      add_library(qm_${name}_qt INTERFACE)
      target_link_libraries(qm_${name}_qt INTERFACE qm_${name} ${ARG_QT_LIBS})
    endif()
  endif()
endfunction()

# qm_subsystem_libraries(<name>): the folder rule for a subsystem (index,
# search, output, dialogs): it builds on the shell, its Qt side on the
# shell's, the pictures' and Qt Widgets; the app links it.
function(qm_subsystem_libraries name)
  qm_folder_libraries(${name}
    CORE_LIBS qm_shell
    QT_LIBS qm_shell_qt qm_resources_qt Qt6::Widgets
  )
endfunction()

# qm_add_book(<target> <bookdir>): compiles the book sources in <bookdir>
# (lesson1..5.txt, contents.txt) with bookc into a static library <target>
# that defines BookResources() (book/book_resources.h). The blobs are also
# written as <id>.bin to blobs/ in the current build folder. Rebuilt
# whenever a source or bookc changes.
function(qm_add_book target bookdir)
  set(sources "")
  foreach(name lesson1 lesson2 lesson3 lesson4 lesson5 contents)
    list(APPEND sources ${bookdir}/${name}.txt)
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(blobs ${CMAKE_CURRENT_BINARY_DIR}/blobs)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${blobs}
    COMMAND $<TARGET_FILE:bookc> build ${bookdir} ${out} ${blobs}
    DEPENDS bookc ${sources}
    COMMENT "Compiling the book in ${bookdir}"
    VERBATIM)
  add_library(${target} STATIC ${out})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC qm_platform)
endfunction()
