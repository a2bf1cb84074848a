# Every *Test.cpp under tests/<folder> becomes one Qt Test executable and one CTest, run
# offscreen with its own data folder. Files in tests/<folder>/support/ are compiled into each.
function(quenta_add_qt_tests folder)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/support/*.h)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    set(target ${folder}_${name})
    add_executable(${target} ${src} ${support})
    target_link_libraries(${target} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${folder}.${name} COMMAND ${target})
    set_tests_properties(${folder}.${name} PROPERTIES LABELS ${ARG_LABEL}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC;LANG=C.UTF-8;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/data-${name};XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/run-${name}")
  endforeach()
endfunction()
