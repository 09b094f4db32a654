# Compiler flags shared by every target of the project. Include paths come
# from the layers a target uses (cmake/ZylLayers.cmake), not from here.
function(zyl_target_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ZYL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(ZYL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
