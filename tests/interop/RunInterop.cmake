# Writes every model with the game's save system and reads the files back with the run time's own
# binary formatter. Run as: cmake -DWRITER=... -DSOURCE=... -DWORK=... -P RunInterop.cmake
# A machine without mcs and mono fails here rather than skipping: scripts/install-deps.sh installs them.

find_program(MCS mcs)
find_program(MONO mono)
if(NOT MCS OR NOT MONO)
  message(FATAL_ERROR "mcs and mono are required (scripts/install-deps.sh installs mono-mcs and mono-runtime)")
endif()

# A zone east of UTC with a half-hour offset shows any mix-up of local and universal ticks.
set(ENV{TZ} "Asia/Kolkata")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/saves")

execute_process(COMMAND "${WRITER}" "${WORK}/saves" RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "writing the saves failed: ${result}")
endif()

execute_process(COMMAND "${MCS}" -nologo -warnaserror+ "-out:${WORK}/NrbfReader.exe" "${SOURCE}" RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "compiling the reader failed: ${result}")
endif()

execute_process(COMMAND "${MONO}" "${WORK}/NrbfReader.exe" "${WORK}/saves" RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "the formatter did not read back every save: ${result}")
endif()
