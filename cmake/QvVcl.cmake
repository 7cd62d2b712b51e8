# qvvcl: the headless class library (vcl/), one edition-free shared library libqvvcl.so above
# the platform library, one copy per process (one Application, Screen and clipboard). It is built
# with hidden visibility; its classes and functions are marked VCL_API. Its tests, benchmark and
# the libraries above it link the shared library itself.
function(qv_add_vcl)
  file(GLOB files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/vcl/*.cpp")
  add_library(qvvcl SHARED ${files})
  target_include_directories(qvvcl PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(qvvcl PUBLIC qv_platform PRIVATE qv_text)
  qv_shared_library_options(qvvcl)
  # Loaded once, it stays for the process: its Application and Screen are the process's and may
  # hold what a library unloaded since put there, so a host's dlclose of QVBase does not take it.
  target_link_options(qvvcl PRIVATE "LINKER:-z,nodelete")
endfunction()
