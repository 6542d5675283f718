# corvans_layer(<folder> [BELOW <folder>...] [EXCLUDE <regex>])
#
# Makes the library corvans_<folder with "/" as "_"> from every source under
# src/<folder>, linked to the libraries of the layers BELOW it (and through
# them to theirs). A folder that does not exist yet, or holds no .cpp file,
# still gives a target, so the layers above link the same way.
#
# The configure step also reads every #include "<folder>/..." of the layer's
# sources and stops with a message when the folder is neither the layer's
# own nor one below it: a wrong-way include never reaches the compiler.

# The folders of src an include can name: platform/<part> or a top folder.
function(_corvans_include_folder include out)
  set(folder "")
  if(include MATCHES "^platform/([A-Za-z_]+)/")
    set(folder "platform/${CMAKE_MATCH_1}")
  elseif(include MATCHES "^([A-Za-z_]+)/")
    set(folder "${CMAKE_MATCH_1}")
  endif()
  if(folder AND NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${folder})
    set(folder "")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

function(corvans_layer folder)
  cmake_parse_arguments(ARG "" "EXCLUDE" "BELOW" ${ARGN})
  string(REPLACE "/" "_" name "corvans_${folder}")

  # The layer itself and everything below it, transitively.
  set(allowed ${folder})
  set(below_targets "")
  foreach(lower ${ARG_BELOW})
    get_property(lower_allowed GLOBAL PROPERTY CORVANS_LAYER_ALLOWED_${lower})
    if(NOT lower_allowed)
      message(FATAL_ERROR "Layer ${folder}: layer ${lower} below it is not defined yet")
    endif()
    list(APPEND allowed ${lower_allowed})
    string(REPLACE "/" "_" lower_name "corvans_${lower}")
    list(APPEND below_targets ${lower_name})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY CORVANS_LAYER_ALLOWED_${folder} ${allowed})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()

  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      if(NOT line MATCHES "\"([^\"]+)\"")
        continue()
      endif()
      _corvans_include_folder("${CMAKE_MATCH_1}" used)
      if(used AND NOT used IN_LIST allowed)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${source})
        string(JOIN ", " shown ${allowed})
        message(FATAL_ERROR
          "${rel} includes \"${CMAKE_MATCH_1}\", but layer ${folder} may only include "
          "${shown} (see src/README.md, \"Layers\").")
      endif()
    endforeach()
  endforeach()

  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${below_targets})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${below_targets})
  endif()
endfunction()
