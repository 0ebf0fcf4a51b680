# Fails when synth/math/tables.cpp is not exactly what tools/math/make_tables.cpp writes.
#   cmake -DGENERATOR=<make_math_tables> -DTABLES=<tables.cpp> -DOUTPUT=<scratch file> -P tables_match_generator.cmake
execute_process(COMMAND "${GENERATOR}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}" "${TABLES}" RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${TABLES} differs from the generator's output ${OUTPUT}")
endif()
