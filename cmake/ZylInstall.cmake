# cmake --install: the shared library, its public headers (include/) and the
# platform headers a host needs with them, under include/ZylVrml/ (the
# platform ones in its platform/ folder), and a package config for
# find_package(ZylVrml), and the licence.
include(CMakePackageConfigHelpers)
install(TARGETS ZylVrml EXPORT ZylVrmlTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The run path of installed programs: the library folder relative to theirs,
# so that an installed tool finds libZylVrml.so wherever the prefix is moved,
# without LD_LIBRARY_PATH. Programs set it with zyl_install_program().
file(RELATIVE_PATH zyl_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set(ZYL_INSTALL_RPATH "$ORIGIN/${zyl_bin_to_lib}")

# zyl_install_program(target): installs the program into the binary folder
# with the relative run path.
function(zyl_install_program target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "${ZYL_INSTALL_RPATH}")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# The renderer module of `zylvrml render`, opened by the tool from its own
# folder at this path (ZylRenderModule.cpp); the module finds the library in
# the folder above its own.
set(ZYL_INSTALL_RENDER_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/zylvrml)
set(ZYL_RENDER_MODULE_FROM_BIN "${zyl_bin_to_lib}/zylvrml/zylvrml-render.so")

# zyl_install_render_module(target): installs the renderer module there.
function(zyl_install_render_module target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/..")
  install(TARGETS ${target} LIBRARY DESTINATION ${ZYL_INSTALL_RENDER_MODULE_DIR})
endfunction()

# The platform headers a host reads an import's geometry through, beyond those
# the public headers include: the surfacic rep with its face primitives and
# vertex buffer, the line and point reps, the cone, sphere and cylinder reps,
# and a rep's graphic material with its texture image.
set(zyl_geometry_headers
  ZylSurfacicRep.h Zyl3DFaceGP.h ZylVertexBuffer.h
  Zyl3DLineRep.h Zyl3DLineGP.h Zyl3DMarkerGP.h
  Zyl3DSimpleShapeRep.h Zyl3DCylinderRep.h Zyl3DCylinderGP.h
  ZylGraphicMaterial.h ZylTexturePixelImage.h ZylPixelImage.h)
list(TRANSFORM zyl_geometry_headers PREPEND ${ZYL_LAYER_platform}/)

# zyl_named_headers(out FROM header... IN dir...): the headers that the given
# headers include, directly or through each other (zyl_reached_headers), and
# those of every class they declare by name only (`class ZylViewer;`) whose
# header lies in the dirs, and so on until nothing new is named: every type a
# public function takes or returns comes with its definition. A class named
# but defined in none of the dirs stays opaque (an internal type held by
# pointer).
function(zyl_named_headers out)
  cmake_parse_arguments(arg "" "" "FROM;IN" ${ARGN})
  set(roots ${arg_FROM})
  while(TRUE)
    zyl_reached_headers(reached FROM ${roots} IN ${arg_IN})
    set(named)
    foreach(header IN LISTS reached)
      file(STRINGS ${header} lines REGEX "^[ \t]*(class|struct)[ \t]+[A-Za-z0-9_]+[ \t]*;")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*(class|struct)[ \t]+([A-Za-z0-9_]+).*" "\\2" name "${line}")
        foreach(dir IN LISTS arg_IN)
          if(EXISTS ${dir}/${name}.h AND NOT ${dir}/${name}.h IN_LIST reached)
            list(APPEND named ${dir}/${name}.h)
            break()
          endif()
        endforeach()
      endforeach()
    endforeach()
    if(NOT named)
      break()
    endif()
    list(APPEND roots ${named})
    list(REMOVE_DUPLICATES roots)
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

file(GLOB zyl_public_headers CONFIGURE_DEPENDS ${ZYL_LAYER_public}/*.h)
zyl_named_headers(zyl_installed_headers FROM ${zyl_public_headers} ${zyl_geometry_headers}
  IN ${ZYL_LAYER_public} ${ZYL_LAYER_platform})
set(zyl_installed_platform_headers ${zyl_installed_headers})
list(REMOVE_ITEM zyl_installed_platform_headers ${zyl_public_headers})
install(FILES ${zyl_public_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZylVrml)
install(FILES ${zyl_installed_platform_headers}
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZylVrml/platform)

install(EXPORT ZylVrmlTargets NAMESPACE ZylVrml::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZylVrml)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/ZylVrmlConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/ZylVrmlConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZylVrml)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ZylVrmlConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ZylVrmlConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/ZylVrmlConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZylVrml)

# The licence travels with the library.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
