# cmake --install: the shared library, its public headers (include/) and the
# platform headers they include, under include/ZylVrml/ (the platform ones in
# its platform/ folder), and a package config for find_package(ZylVrml).
include(CMakePackageConfigHelpers)
install(TARGETS ZylVrml EXPORT ZylVrmlTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

file(GLOB zyl_public_headers CONFIGURE_DEPENDS ${ZYL_LAYER_public}/*.h)
zyl_reached_headers(zyl_installed_headers FROM ${zyl_public_headers}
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
