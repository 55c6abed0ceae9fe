# One static library per engine or game folder; its sources are every .cpp below the folder,
# its tests every .cpp below the mirrored folder under tests/.
#
#   shatter_module(<target> <folder> [DEPS <targets...>])
#
# A folder with no sources yet gives an interface library, so that dependants still configure.
function(shatter_module target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SHATTER_MODULES ${target})
  set_property(GLOBAL PROPERTY SHATTER_MODULE_FOLDER_${target} ${folder})
endfunction()

# Adds tests/<folder>/*.cpp of every module as one test program per module.
function(shatter_module_tests)
  get_property(modules GLOBAL PROPERTY SHATTER_MODULES)
  foreach(target IN LISTS modules)
    get_property(folder GLOBAL PROPERTY SHATTER_MODULE_FOLDER_${target})
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp")
    if(tests)
      add_executable(test_${target} ${tests})
      target_link_libraries(test_${target} PRIVATE ${target} PkgConfig::STB GTest::gtest_main GTest::gmock)
      if(target MATCHES "^game")
        target_link_libraries(test_${target} PRIVATE shatter_testing)
      endif()
      gtest_discover_tests(test_${target} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                           DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${target})
    endif()
  endforeach()
endfunction()
