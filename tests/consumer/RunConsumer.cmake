# Installs the build tree into a scratch prefix, then configures, builds and
# runs the consumer project against it. Any failing step fails the test.
function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
endfunction()

set(prefix ${ZYL_WORK_DIR}/prefix)
set(build ${ZYL_WORK_DIR}/build)
file(REMOVE_RECURSE ${ZYL_WORK_DIR})
run_step("install" ${CMAKE_COMMAND} --install ${ZYL_BUILD_DIR} --prefix ${prefix})

set(flags "")
if(ZYL_SANITIZE)
  set(flags "-fsanitize=address,undefined")
endif()
run_step("consumer configure" ${CMAKE_COMMAND} -S ${ZYL_CONSUMER_SOURCE} -B ${build}
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${ZYL_CXX_COMPILER}
  -DCMAKE_C_COMPILER=${ZYL_C_COMPILER} "-DCMAKE_CXX_FLAGS=${flags}"
  "-DCMAKE_EXE_LINKER_FLAGS=${flags}")
run_step("consumer build" ${CMAKE_COMMAND} --build ${build})
run_step("consumer run" ${build}/consumer)
message(STATUS "the consumer found, compiled and ran against ${prefix}")
