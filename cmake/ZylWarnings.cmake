# Compiler flags shared by every target of the project.
function(zyl_target_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ZYL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PRIVATE ${ZYL_INCLUDE_DIRS})
endfunction()

if(ZYL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
