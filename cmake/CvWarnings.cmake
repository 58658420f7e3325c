# Warnings for our own targets; third-party headers come in as SYSTEM.
function(cv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
