# Writes the header that names this build: VERSION, then "+g" and the source revision where the
# sources are a git checkout ("-dirty" when they hold uncommitted changes), as in
# "1.0.0+g1a2b3c4". The header is rewritten only when the text changes, so an unchanged revision
# recompiles nothing.
# Usage: cmake -DSOURCE_DIR=DIR -DVERSION=X.Y.Z -DOUTPUT=FILE -P BuildVersion.cmake
set(text "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=7 HEAD
                  OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND revision MATCHES "^[0-9a-f]+$")
    set(text "${text}+g${revision}")
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" status --porcelain
                            --untracked-files=no
                    OUTPUT_VARIABLE changes RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND NOT changes STREQUAL "")
      set(text "${text}-dirty")
    endif()
  endif()
endif()
set(content "// Written by BuildVersion.cmake at every build.\n#define COVE_BUILD_VERSION \"${text}\"\n")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUTPUT}" "${content}")
endif()
