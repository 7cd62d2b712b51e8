# qv_reference_files(<target> <folder>): a target that writes the bank's reference files into
# <folder>, each encrypted as the QVCrypt stand-in's entry point 29 reads it (qvcrypt-seal, under
# the stand-in's stream key) from its readable source in data/reference/ (UTF-8 text, written in
# code page 936 with CR LF line ends). The files keep their names (flddef.ini, city.ini, ...,
# datadef.ini): an installation's "SysProp" folder holds them, and so may the scripted bank's
# fixture, which hands them out unchanged. Built with "all".
function(qv_reference_files target folder)
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/reference/*.ini")
  set(outputs)
  foreach(source IN LISTS sources)
    get_filename_component(name "${source}" NAME)
    list(APPEND outputs "${folder}/${name}")
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND qvcrypt-seal --codepage 936 "${folder}" ${sources}
    DEPENDS qvcrypt-seal ${sources}
    COMMENT "Encrypting the reference files from data/reference/ into ${folder}")
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
