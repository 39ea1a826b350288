# Warnings are errors in our own code; third-party headers are included as system headers.
add_library(thumparo_warnings INTERFACE)
target_compile_options(thumparo_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  -Wno-missing-field-initializers)
