# drav_manager_fuzz(NAME SOURCE file LINK target CORPUS folder [DICT file]): a libFuzzer target over
# manager code (docs/fuzzing.md) and its CTest run "<NAME>_short" of 20 seconds from the seed
# corpus. Built with the tree when the tree is built with clang. Beside a GCC build with
# DRAV_FUZZ=ON, clang++ compiles the sources of LINK and of every drav_ library it depends on, one
# object each (through ccache when found) with the sanitizers and the fuzzer's coverage, and links
# them with the Qt modules met on the way and TinyXML; skipped otherwise. New inputs go to the build
# tree; the seed corpus in the sources is only read.
function(drav_manager_fuzz name)
  cmake_parse_arguments(ARG "" "SOURCE;LINK;CORPUS;DICT" "" ${ARGN})
  set(exe "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    drav_fuzz_executable(${name} ${ARG_SOURCE} ${ARG_LINK})
    set(exe $<TARGET_FILE:${name}>)
  elseif(DRAV_FUZZ)
    find_program(DRAV_CLANGXX clang++)
    if(NOT DRAV_CLANGXX)
      return()
    endif()
    # The libraries below LINK, walked once each.
    set(todo ${ARG_LINK})
    set(seen "")
    set(sources ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SOURCE})
    set(qt Qt6::Core Qt6::Gui Qt6::Widgets)
    set(defines "")
    while(todo)
      list(POP_FRONT todo lib)
      if(lib IN_LIST seen OR NOT TARGET ${lib})
        continue()
      endif()
      list(APPEND seen ${lib})
      if(lib MATCHES "^Qt6::")
        list(APPEND qt ${lib})
        continue()
      endif()
      if(NOT lib MATCHES "^drav_")
        continue()
      endif()
      get_target_property(type ${lib} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        get_target_property(lib_sources ${lib} SOURCES)
        get_target_property(lib_dir ${lib} SOURCE_DIR)
        foreach(src ${lib_sources})
          if(IS_ABSOLUTE "${src}")
            list(APPEND sources ${src})
          else()
            list(APPEND sources ${lib_dir}/${src})
          endif()
        endforeach()
        set(props COMPILE_DEFINITIONS defines LINK_LIBRARIES todo INTERFACE_LINK_LIBRARIES todo)
      else()
        set(props INTERFACE_LINK_LIBRARIES todo)
      endif()
      # Pairs of a property and the list its values join.
      while(props)
        list(POP_FRONT props prop into)
        get_target_property(values ${lib} ${prop})
        if(values)
          list(APPEND ${into} ${values})
        endif()
      endwhile()
    endwhile()
    list(REMOVE_DUPLICATES qt)
    set(flags -std=c++20 -g -O1 -fPIC -I${PROJECT_SOURCE_DIR} -I${PROJECT_SOURCE_DIR}/tests
              -I${CMAKE_CURRENT_SOURCE_DIR} -DDRAV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    foreach(d ${defines})
      list(APPEND flags "-D${d}")
    endforeach()
    set(qt_libs "")
    foreach(module ${qt})
      get_target_property(qt_dirs ${module} INTERFACE_INCLUDE_DIRECTORIES)
      foreach(dir ${qt_dirs})
        list(APPEND flags "-I${dir}")
      endforeach()
      list(APPEND qt_libs "$<TARGET_FILE:${module}>")
    endforeach()
    list(REMOVE_DUPLICATES flags)
    set(launcher "")
    if(CCACHE_PROGRAM)
      set(launcher ${CCACHE_PROGRAM})
    endif()
    set(objects "")
    foreach(src ${sources})
      if(NOT src MATCHES "\\.cpp$")
        continue()
      endif()
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
      string(REPLACE "/" "_" flat ${rel})
      set(obj ${CMAKE_CURRENT_BINARY_DIR}/${name}_objects/${flat}.o)
      add_custom_command(OUTPUT ${obj}
        COMMAND ${launcher} ${DRAV_CLANGXX} ${flags} -fsanitize=fuzzer-no-link,address,undefined
                -MD -MF ${obj}.d -c ${src} -o ${obj}
        DEPENDS ${src}
        DEPFILE ${obj}.d
        COMMENT "Building ${rel} for ${name} with clang++"
        COMMAND_EXPAND_LISTS
        VERBATIM)
      list(APPEND objects ${obj})
    endforeach()
    set(exe ${PROJECT_BINARY_DIR}/tests/${name})
    add_custom_command(OUTPUT ${exe}
      COMMAND ${DRAV_CLANGXX} -fsanitize=fuzzer,address,undefined ${objects} ${qt_libs} -ltinyxml -o ${exe}
      DEPENDS ${objects}
      COMMENT "Linking ${name}"
      COMMAND_EXPAND_LISTS
      VERBATIM)
    add_custom_target(${name} ALL DEPENDS ${exe})
  endif()
  if(exe)
    drav_fuzz_short_test(${name} "${exe}" "${ARG_CORPUS}" "${ARG_DICT}")
  endif()
endfunction()
