# The other compiler's pass: GCC and clang must both compile every source of the game,
# and each header of ours must compile on its own. The build compiles with one of them
# (the test build with clang, a player's with GCC); this pass has the other parse
# (-fsyntax-only, without the precompiled headers) every source of the targets a player's
# build makes (the game's libraries, the program, the tools that write the game folder),
# each with its own header included first, and every other header of those folders
# alone. A source's parse is then also the check of its header alone, and of the
# source's own includes, as the fuzz build (each source on its own) compiles them. The
# tests, benchmarks and fuzz targets are built by the test build's compiler only. A
# build step like any other: a construct the other compiler refuses, or a header or
# source that does not include what it uses, fails the build; a stamp is made again
# only when its file or what it includes changes.
#
# lumia_other_compiler_check(STAMPS_DIR FOLDERS FOLDER... HEADERS HEADER_GLOB...): the
# sources are those of every target defined in the FOLDERS (relative to the source
# root; "." is the root's own), read when it is called (call it last); the headers alone
# are those the globs (relative to the source root) find that no source of those targets
# includes first. Headers parse with the include folders and definitions of the game's
# library (the game's own, SDL, FreeType), sources with their own target's.
function(lumia_other_compiler_check dir)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;HEADERS")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    find_program(LUMIA_OTHER_CXX NAMES clang++ clang++-14 DOC "The other compiler's pass (clang)")
  else()
    find_program(LUMIA_OTHER_CXX NAMES g++ g++-12 DOC "The other compiler's pass (GCC)")
  endif()
  if(NOT LUMIA_OTHER_CXX)
    message(WARNING "No second C++ compiler: the sources are compiled by one compiler only")
    return()
  endif()
  get_filename_component(other ${LUMIA_OTHER_CXX} NAME)
  # The source root as a pattern (a folder's name may hold a pattern's characters).
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" root "${CMAKE_SOURCE_DIR}")
  # The compilers' own folders stay out: named with -I or -isystem they would come before
  # the C++ library's wrappers of the C headers.
  set(implicit)
  foreach(folder ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" folder "${folder}")
    list(APPEND implicit ${folder})
  endforeach()
  list(JOIN implicit "|" implicit)

  # The targets of the player's build, folder by folder.
  set(targets)
  foreach(folder ${arg_FOLDERS})
    get_property(found DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND targets ${found})
  endforeach()

  set(common -std=c++20 -fsyntax-only -Wall -Wextra)
  if(LUMIA_WERROR)
    list(APPEND common -Werror)
  endif()
  if(LUMIA_SANITIZE)
    list(APPEND common -fsanitize=address,undefined)
  endif()

  set(stamps)
  set(checked)
  set(first_headers)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    # The target's include folders: ours with -I, the rest as the system's (as the build
    # has them, so their headers' warnings are not ours).
    set(includes "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>>")
    set(ours "$<FILTER:${includes},INCLUDE,^${root}(/|$)>")
    set(theirs "$<FILTER:$<FILTER:${includes},EXCLUDE,^${root}(/|$)>,EXCLUDE,^(${implicit})/?$>")
    set(defines "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    set(flags ${common} "$<$<BOOL:${ours}>:-I$<JOIN:${ours},$<SEMICOLON>-I>>"
      "$<$<BOOL:${theirs}>:-isystem$<SEMICOLON>$<JOIN:${theirs},$<SEMICOLON>-isystem$<SEMICOLON>>>"
      "$<$<BOOL:${defines}>:-D$<JOIN:${defines},$<SEMICOLON>-D>>"
      # The threads' and pkg-config's flags (-pthread, -D_REENTRANT); not the build
      # compiler's own options.
      "$<FILTER:$<TARGET_PROPERTY:${target},COMPILE_OPTIONS>,INCLUDE,^(-pthread|-D)>")
    foreach(source ${sources})
      if(NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      cmake_path(NORMAL_PATH source)
      cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${source} ours_source)
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${source} generated)
      if(NOT source MATCHES "\\.cpp$" OR source MATCHES "_test\\.cpp$" OR NOT ours_source
         OR generated OR source IN_LIST checked)
        continue()
      endif()
      list(APPEND checked ${source})
      file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${source})
      get_source_file_property(source_defines ${source} DIRECTORY ${source_dir} COMPILE_DEFINITIONS)
      if(NOT source_defines)
        set(source_defines)
      endif()
      set(source_flags)
      foreach(define ${source_defines})
        list(APPEND source_flags -D${define})
      endforeach()
      # The source's own header first, as the only thing before it: its check alone.
      string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
      set(first)
      if(EXISTS ${header})
        set(first -include ${header})
        list(APPEND first_headers ${header})
      endif()
      set(stamp ${dir}/${name}.ok)
      get_filename_component(stamp_dir ${stamp} DIRECTORY)
      # The compiler writes the dependency file itself; Ninja makes an output's folder,
      # Make does not.
      file(MAKE_DIRECTORY ${stamp_dir})
      add_custom_command(OUTPUT ${stamp}
        COMMAND ${LUMIA_OTHER_CXX} ${flags} ${source_flags} -MD -MT ${stamp} -MF ${stamp}.d
                ${first} ${source}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${source} DEPFILE ${stamp}.d
        COMMENT "${other}: ${name}" COMMAND_EXPAND_LISTS VERBATIM)
      list(APPEND stamps ${stamp})
    endforeach()
  endforeach()

  # The other headers, each alone: the header as a translation unit's only include
  # (-include), not as its main file.
  list(TRANSFORM arg_HEADERS PREPEND ${CMAKE_SOURCE_DIR}/)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${arg_HEADERS})
  set(support game)
  set(includes "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${support},INCLUDE_DIRECTORIES>>")
  set(ours "$<FILTER:${includes},INCLUDE,^${root}(/|$)>")
  set(theirs "$<FILTER:$<FILTER:${includes},EXCLUDE,^${root}(/|$)>,EXCLUDE,^(${implicit})/?$>")
  set(defines "$<TARGET_PROPERTY:${support},COMPILE_DEFINITIONS>")
  set(flags ${common} "$<$<BOOL:${ours}>:-I$<JOIN:${ours},$<SEMICOLON>-I>>"
    "$<$<BOOL:${theirs}>:-isystem$<SEMICOLON>$<JOIN:${theirs},$<SEMICOLON>-isystem$<SEMICOLON>>>"
    "$<$<BOOL:${defines}>:-D$<JOIN:${defines},$<SEMICOLON>-D>>")
  foreach(header ${headers})
    if(header IN_LIST first_headers)
      continue()
    endif()
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${header})
    set(stamp ${dir}/${name}.ok)
    get_filename_component(stamp_dir ${stamp} DIRECTORY)
    file(MAKE_DIRECTORY ${stamp_dir})
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${LUMIA_OTHER_CXX} ${flags} -MD -MT ${stamp} -MF ${stamp}.d
              -x c++ -include ${header} /dev/null
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${header} DEPFILE ${stamp}.d
      COMMENT "${other}: ${name} alone" COMMAND_EXPAND_LISTS VERBATIM)
    list(APPEND stamps ${stamp})
  endforeach()
  add_custom_target(other_compiler ALL DEPENDS ${stamps})
endfunction()
