# Proves that the subsystems depend one way. Run by CTest with:
#   -DCOMPILER=... -DSOURCE_DIR=<repo> -DINCLUDE_ROOTS=<build>/include-roots -DSUBSYSTEMS=foundation;heroes;...
# 1. The build refuses a wrong include: for every subsystem, a file compiled against its include root
#    compiles with one of its own headers and fails with a header of each subsystem after it.
# 2. No file of a subsystem names a later subsystem in an include (headers that no source of the subsystem
#    compiles are caught here too).
set(probe_headers
  "foundation/IAreaLoadable.h" "heroes/IPartyWorld.h" "world/IAreaEnemyPack.h" "combat/EEnemyType.h"
  "meta/QuestData.h" "monetization/MonetizationScene.h")
list(LENGTH SUBSYSTEMS count)
math(EXPR last "${count} - 1")
set(failures "")
set(work "${CMAKE_CURRENT_BINARY_DIR}/layering-probes")
file(MAKE_DIRECTORY "${work}")

function(try_include root header out_ok out_log)
  string(MAKE_C_IDENTIFIER "${root}_${header}" name)
  set(file "${work}/${name}.cpp")
  file(WRITE "${file}" "#include \"${header}\"\nint main() { return 0; }\n")
  execute_process(
    COMMAND "${COMPILER}" -std=c++20 -fsyntax-only -I "${INCLUDE_ROOTS}/${root}" -I "${SOURCE_DIR}/engine/include" "${file}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    set(${out_ok} TRUE PARENT_SCOPE)
  else()
    set(${out_ok} FALSE PARENT_SCOPE)
  endif()
  set(${out_log} "${output}" PARENT_SCOPE)
endfunction()

foreach(i RANGE ${last})
  list(GET SUBSYSTEMS ${i} sub)
  list(GET probe_headers ${i} own)
  try_include(${sub} "${own}" ok log)
  if(NOT ok)
    list(APPEND failures "${sub}: its own header ${own} does not compile against its include root:\n${log}")
  endif()
  math(EXPR next "${i} + 1")
  if(next LESS_EQUAL last)
    foreach(j RANGE ${next} ${last})
      list(GET probe_headers ${j} upper)
      try_include(${sub} "${upper}" ok log)
      if(ok)
        list(APPEND failures "${sub}: including ${upper} compiles, but it belongs to a later subsystem")
      elseif(NOT log MATCHES "No such file")
        list(APPEND failures "${sub}: including ${upper} failed, but not for want of the file:\n${log}")
      endif()
    endforeach()
  endif()

  # Static scan of the subsystem's files.
  file(GLOB_RECURSE files "${SOURCE_DIR}/game/${sub}/*.h" "${SOURCE_DIR}/game/${sub}/*.cpp")
  foreach(f IN LISTS files)
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      if(next LESS_EQUAL last)
        foreach(j RANGE ${next} ${last})
          list(GET SUBSYSTEMS ${j} upper)
          if(line MATCHES "\"${upper}/")
            file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
            list(APPEND failures "${rel} includes the later subsystem ${upper}: ${line}")
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "The subsystems do not depend one way:\n${text}")
endif()
list(JOIN SUBSYSTEMS " -> " order)
message(STATUS "Subsystems depend one way: ${order}")
