# Fails when the synthesis library still refers to the C library's sin, cos, tan or pow (or a
# variant such as sincos, sinf or __pow_finite): the sounds must not depend on a platform's rounding.
# A call to fma fails too: the fused path must use the processor's instruction, not an emulation.
#   cmake -DNM=<nm> -DLIBRARY=<libcorvane_synth.a> -P no_c_library_math.cmake
execute_process(COMMAND "${NM}" -u "${LIBRARY}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(found "")
foreach(line IN LISTS lines)
  if(line MATCHES "[ \t]U[ \t]+_*((sin|cos|tan|pow|sincos|fma)(f|l|f128|f64|f32x|f64x)?(_finite)?)(@.*)?$")
    list(APPEND found "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(found)
  list(REMOVE_DUPLICATES found)
  message(FATAL_ERROR "${LIBRARY} refers to the C library's ${found}")
endif()
message(STATUS "${LIBRARY}: no C library sin, cos, tan, pow or fma")
