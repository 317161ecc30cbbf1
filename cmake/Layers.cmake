# Helpers that keep each layer's CMakeLists.txt to a line or two.

set(GALLOP_WARNINGS -Wall -Wextra -Wpedantic)
if(GALLOP_WERROR)
  list(APPEND GALLOP_WARNINGS -Werror)
endif()
if(GALLOP_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(GALLOP_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds every immediate subfolder of DIR that has a CMakeLists.txt.
function(gallop_add_layer_dirs dir)
  file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# gallop_layer(DEPS a b c): a static library from every .cpp in the calling folder, named after the
# folder's path (engine/core -> engine_core), with the repository root on the include path so that
# code includes "engine/core/Entity.h".
function(gallop_layer)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name ${rel})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${GALLOP_WARNINGS})
  target_link_libraries(${name} PUBLIC ${L_DEPS})
  set(GALLOP_LAYER_TARGET ${name} PARENT_SCOPE)
endfunction()

# Links layers whole: components register themselves from static initialisers, which a plain static
# link would drop when nothing names them. (CMake's WHOLE_ARCHIVE feature refuses a library that
# also arrives as an ordinary dependency, so the linker is told directly.)
function(gallop_link_whole target)
  set(files "")
  foreach(lib ${ARGN})
    if(TARGET ${lib})
      target_link_libraries(${target} PRIVATE ${lib})
      list(APPEND files $<TARGET_FILE:${lib}>)
    endif()
  endforeach()
  if(files)
    target_link_options(${target} PRIVATE -Wl,--whole-archive ${files} -Wl,--no-whole-archive)
  endif()
endfunction()
