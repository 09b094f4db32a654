# zyl_subsystem(name DIRS dir... LAYERS layer...): one subsystem of the
# library, an object library of every source file in the given directories,
# compiled with hidden visibility and the include paths of the given layers
# only (cmake/ZylLayers.cmake).
function(zyl_subsystem name)
  cmake_parse_arguments(arg "" "" "DIRS;LAYERS" ${ARGN})
  if(NOT arg_LAYERS)
    message(FATAL_ERROR "zyl_subsystem(${name}): name the LAYERS it may use")
  endif()
  set(sources)
  foreach(dir IN LISTS arg_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} OBJECT ${sources})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_definitions(${name} PRIVATE ZYL_VRML_BUILDING)
  zyl_target_flags(${name})
  zyl_target_layers(${name} ${arg_LAYERS})
endfunction()
