# cmake --install: the shared library, every header a consumer's include
# chain reaches, and a package config for find_package(ZylVrml).
include(CMakePackageConfigHelpers)
install(TARGETS ZylVrml EXPORT ZylVrmlTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(zyl_header_dirs include platform export export/makers parser parser/fields parser/nodes import)
foreach(dir IN LISTS zyl_header_dirs)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/${dir}/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZylVrml
    FILES_MATCHING PATTERN "*.h" PATTERN "makers" EXCLUDE PATTERN "fields" EXCLUDE PATTERN "nodes" EXCLUDE)
endforeach()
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
