# Installs the build tree into a scratch prefix, runs the installed tool, then
# configures, builds and runs the consumer project against the prefix: the
# consumer's own program (reads, builds a scene, saves it as VRML and glTF)
# and the import_scene example on corpus files, whose triangle counts must be
# those of the installed `zylvrml info`. Any failing step fails the test.
#
# Nothing runs with LD_LIBRARY_PATH: installed programs find the library
# through their run path alone.
unset(ENV{LD_LIBRARY_PATH})

# run_step(what OUT var ERR var COMMAND...): runs the command, fails unless
# it exits with 0, and hands back its standard output and error.
function(run_step what)
  cmake_parse_arguments(arg "" "OUT;ERR" "COMMAND" ${ARGN})
  execute_process(COMMAND ${arg_COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
  endif()
  if(arg_OUT)
    set(${arg_OUT} "${out}" PARENT_SCOPE)
  endif()
  if(arg_ERR)
    set(${arg_ERR} "${err}" PARENT_SCOPE)
  endif()
endfunction()

# info_triangles(out FILE): the "triangles" figure of the installed
# `zylvrml info --json FILE`, and its standard error in out_err. Textures are
# read by the library's default rule, as the consumer's import reads them.
function(info_triangles out file)
  run_step("zylvrml info ${file}" OUT json ERR err
    COMMAND ${zylvrml} info --json --textures jpg-names ${file})
  string(JSON triangles ERROR_VARIABLE json_error GET "${json}" triangles)
  if(json_error)
    message(FATAL_ERROR "zylvrml info --json ${file} gave no triangle count (${json_error}):\n${json}")
  endif()
  set(${out} ${triangles} PARENT_SCOPE)
  set(${out}_err "${err}" PARENT_SCOPE)
endfunction()

set(prefix ${ZYL_WORK_DIR}/prefix)
set(build ${ZYL_WORK_DIR}/build)
set(output ${ZYL_WORK_DIR}/output)
set(zylvrml ${prefix}/bin/zylvrml)
file(REMOVE_RECURSE ${ZYL_WORK_DIR})
file(MAKE_DIRECTORY ${output})
run_step("install" COMMAND ${CMAKE_COMMAND} --install ${ZYL_BUILD_DIR} --prefix ${prefix})
run_step("installed zylvrml check" OUT checked
  COMMAND ${zylvrml} check ${ZYL_SOURCE_DIR}/examples/sample/sample.wrl)
if(NOT checked MATCHES ": accepted, ")
  message(FATAL_ERROR "installed zylvrml check did not accept the sample:\n${checked}")
endif()

# The installed tool opens its renderer module from the prefix (never from
# the build tree: the build folder is not in the prefix) and draws the sample.
# Under the sanitizers Mesa's kept framebuffer is no leak of ours.
if(ZYL_SANITIZE)
  set(ENV{LSAN_OPTIONS} "suppressions=${ZYL_SOURCE_DIR}/tests/render/mesa-leaks.supp")
endif()
run_step("installed zylvrml render" COMMAND ${zylvrml} render
  ${ZYL_SOURCE_DIR}/examples/sample/sample.wrl ${output}/sample.png --size 64x48)
file(READ ${output}/sample.png magic LIMIT 4 HEX)
if(NOT magic STREQUAL "89504e47")
  message(FATAL_ERROR "the installed zylvrml render wrote no PNG picture (starts with ${magic})")
endif()
unset(ENV{LSAN_OPTIONS})

# The consumer is built with the sanitizer of the library it links: a
# ThreadSanitizer library in a program built without it fails as soon as the
# library starts a thread.
set(flags "")
if(ZYL_SANITIZE)
  set(flags "-fsanitize=address,undefined")
elseif(ZYL_CXX_FLAGS MATCHES "-fsanitize=thread")
  set(flags "-fsanitize=thread")
endif()
run_step("consumer configure" COMMAND ${CMAKE_COMMAND} -S ${ZYL_CONSUMER_SOURCE} -B ${build}
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${ZYL_CXX_COMPILER}
  -DCMAKE_C_COMPILER=${ZYL_C_COMPILER} "-DCMAKE_CXX_FLAGS=${flags}"
  "-DCMAKE_EXE_LINKER_FLAGS=${flags}" -DZYL_EXAMPLES_DIR=${ZYL_SOURCE_DIR}/examples)
run_step("consumer build" COMMAND ${CMAKE_COMMAND} --build ${build})

# The consumer's scene, written by ZylSaveVrml and ZylSaveGltf: both files
# there, the glTF one binary, the VRML one read back by the installed tool
# with the six triangles the consumer built.
run_step("consumer run" COMMAND ${build}/consumer ${output})
foreach(written scene.wrl scene.glb)
  file(SIZE ${output}/${written} size)
  if(NOT size GREATER 0)
    message(FATAL_ERROR "the consumer's ${written} is empty")
  endif()
endforeach()
file(READ ${output}/scene.glb magic LIMIT 4)
if(NOT magic STREQUAL "glTF")
  message(FATAL_ERROR "the consumer's scene.glb is not binary glTF (starts with \"${magic}\")")
endif()
run_step("installed zylvrml check of scene.wrl" OUT checked
  COMMAND ${zylvrml} check ${output}/scene.wrl)
if(NOT checked MATCHES ": accepted, ")
  message(FATAL_ERROR "installed zylvrml check refused the consumer's scene.wrl:\n${checked}")
endif()
info_triangles(triangles ${output}/scene.wrl)
if(NOT triangles EQUAL 6)
  message(FATAL_ERROR "the consumer's scene.wrl has ${triangles} triangles, not 6")
endif()

# import_scene on corpus files: "triangles N" as `zylvrml info` counts them,
# then one "file:line: text" line per message, each a message the tool gave
# too. Each file comes with the message it must report (a regular
# expression; empty: none): a read warning, a missing file two inlines down,
# a texture of an inlined file that is not read (relative_names.wrl holds its
# triangles in the files it inlines), and none.
set(corpus_files
  lights_materials/vrml_1/transparent_materials.wrl
  castle/old/vrml_1/castle_with_lights_and_camera.wrl
  vrml_1/relative_names.wrl
  shadow_volumes/ghost_stand_1.wrl)
set(corpus_messages
  "transparent_materials\\.wrl:8399: VRML read error: WARNING : This file contains more than one node"
  "castle_with_lights\\.wrl:14: VRML inline warning: cannot read \"[^\"]*castle\\.wrl\""
  "subdir2/texture_test\\.wrl:[0-9]+: VRML texture warning: cannot use \"[^\"]*test_texture\\.png\""
  "")
foreach(file expected IN ZIP_LISTS corpus_files corpus_messages)
  set(path ${ZYL_CORPUS_DIR}/${file})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "corpus file ${path} missing")
  endif()
  run_step("import_scene ${file}" OUT imported COMMAND ${build}/import_scene ${path})
  string(REGEX REPLACE "\n$" "" imported "${imported}")
  string(REPLACE "\n" ";" lines "${imported}")
  list(POP_FRONT lines first)
  if(NOT first MATCHES "^triangles ([0-9]+)$")
    message(FATAL_ERROR "import_scene ${file}: first line is not \"triangles N\":\n${imported}")
  endif()
  set(counted ${CMAKE_MATCH_1})
  info_triangles(triangles ${path})
  if(NOT counted EQUAL triangles)
    message(FATAL_ERROR "import_scene ${file} counted ${counted} triangles, zylvrml info ${triangles}")
  endif()
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^.+:[0-9]+: (.+)$")
      message(FATAL_ERROR "import_scene ${file}: not a \"file:line: text\" line: ${line}")
    endif()
    # zylvrml prints the text without its "VRML read error: " lead (its
    # "error:" or "warning:" says it), another category as "inline: ...".
    string(REGEX REPLACE "^VRML read (error|warning): (WARNING : )?" "" text "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^VRML ([a-z]+) (error|warning): " "\\1: " text "${text}")
    string(FIND "${triangles_err}" "${text}" at)
    if(at LESS 0)
      message(FATAL_ERROR "import_scene ${file} reported \"${line}\", which zylvrml info did "
        "not:\n${triangles_err}")
    endif()
  endforeach()
  if(expected STREQUAL "" AND lines)
    message(FATAL_ERROR "import_scene ${file} reported messages for a file without any:\n${imported}")
  elseif(NOT expected STREQUAL "" AND NOT imported MATCHES "\n[^\n]*${expected}")
    message(FATAL_ERROR "import_scene ${file} did not report /${expected}/:\n${imported}")
  endif()
endforeach()
message(STATUS "the consumer found, compiled and ran against ${prefix}")
