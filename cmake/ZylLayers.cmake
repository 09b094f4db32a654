# The layers of the code base and the folders of each. A target names the
# layers it may use and gets exactly their folders as include paths, so that a
# header included across a forbidden boundary is not found and the file fails
# to compile:
#   public    include/         the exported interface
#   common    common/          header-only facts and helpers shared by the layers (standard library and POSIX only)
#   platform  platform/        the host platform stand-in
#   parser    parser/ (+ fields/, nodes/)   uses public, common
#   parser97  parser97/        the VRML97 reader; uses public, common, parser
#   import    import/          uses public, common, parser, platform, drawn (and import97
#                              for the entry point's choice of format)
#   import97  import97/        the VRML97 conversion; uses public, common, parser,
#                              parser97, platform, drawn, import
#   export    export/ (+ makers/)           uses public, common, platform, drawn
#   drawn     drawn/           the rep tree as drawn (walk, colours, texture mapping);
#                              uses public, common, platform
set(ZYL_LAYER_public ${CMAKE_SOURCE_DIR}/include)
set(ZYL_LAYER_common ${CMAKE_SOURCE_DIR}/common)
set(ZYL_LAYER_platform ${CMAKE_SOURCE_DIR}/platform)
set(ZYL_LAYER_parser
  ${CMAKE_SOURCE_DIR}/parser ${CMAKE_SOURCE_DIR}/parser/fields ${CMAKE_SOURCE_DIR}/parser/nodes)
set(ZYL_LAYER_parser97 ${CMAKE_SOURCE_DIR}/parser97)
set(ZYL_LAYER_import ${CMAKE_SOURCE_DIR}/import)
set(ZYL_LAYER_import97 ${CMAKE_SOURCE_DIR}/import97)
set(ZYL_LAYER_export ${CMAKE_SOURCE_DIR}/export ${CMAKE_SOURCE_DIR}/export/makers)
set(ZYL_LAYER_drawn ${CMAKE_SOURCE_DIR}/drawn)
set(ZYL_LAYERS public common platform parser parser97 import import97 export drawn)

# zyl_layer_dirs(out layer...): the folders of the named layers.
function(zyl_layer_dirs out)
  set(dirs)
  foreach(layer IN LISTS ARGN)
    if(NOT layer IN_LIST ZYL_LAYERS)
      message(FATAL_ERROR "unknown layer \"${layer}\" (layers: ${ZYL_LAYERS})")
    endif()
    list(APPEND dirs ${ZYL_LAYER_${layer}})
  endforeach()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# zyl_target_layers(target layer...): the include paths of the named layers.
function(zyl_target_layers target)
  zyl_layer_dirs(dirs ${ARGN})
  target_include_directories(${target} PRIVATE ${dirs})
endfunction()

# zyl_reached_headers(out FROM header... IN dir...): every header in the dirs
# that the given headers include by bare name, directly or through each
# other. A quoted include found in none of the dirs is an error: the headers
# would not compile where only the dirs are on the include path.
function(zyl_reached_headers out)
  cmake_parse_arguments(arg "" "" "FROM;IN" ${ARGN})
  set(pending ${arg_FROM})
  set(reached ${arg_FROM})
  while(pending)
    list(POP_FRONT pending header)
    file(STRINGS ${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
      set(found)
      foreach(dir IN LISTS arg_IN)
        if(EXISTS ${dir}/${name})
          set(found ${dir}/${name})
          break()
        endif()
      endforeach()
      if(NOT found)
        message(FATAL_ERROR "${header} includes \"${name}\", which is not in ${arg_IN}")
      endif()
      if(NOT found IN_LIST reached)
        list(APPEND reached ${found})
        list(APPEND pending ${found})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()
