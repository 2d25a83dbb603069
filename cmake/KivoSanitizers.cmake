# AddressSanitizer and UndefinedBehaviorSanitizer: the options of the sanitize preset's whole build
# (KIVO_SANITIZE) and of the fuzz targets. A UBSan report ends the process, as an ASan one does.
set(KIVO_SANITIZER_OPTIONS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # clang 14 cannot emit the function-type check into a coroutine that is inline or a template
  # (QCoro's tasks): "Cannot represent a difference across sections".
  list(APPEND KIVO_SANITIZER_OPTIONS -fno-sanitize=function)
endif()
set(KIVO_SANITIZER_LINK_OPTIONS -fsanitize=address,undefined)

if(KIVO_SANITIZE)
  add_compile_options(${KIVO_SANITIZER_OPTIONS})
  add_link_options(${KIVO_SANITIZER_LINK_OPTIONS})
endif()
