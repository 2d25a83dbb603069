# Every target's automatic moc runs through cmake/kivo_moc.sh.in, which keeps the include folders
# outside the tree from moc. Set at the end of the configuration, when every target exists.

function(kivo_moc_inside_tree)
  get_target_property(KIVO_QT_MOC Qt6::moc IMPORTED_LOCATION)
  if(NOT KIVO_QT_MOC)
    get_target_property(KIVO_QT_MOC Qt6::moc IMPORTED_LOCATION_RELEASE)
  endif()
  if(NOT KIVO_QT_MOC)
    message(FATAL_ERROR "Qt's moc was not found")
  endif()
  set(wrapper ${CMAKE_BINARY_DIR}/kivo_moc.sh)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/kivo_moc.sh.in ${wrapper} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                  WORLD_EXECUTE)
  kivo_all_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
    endif()
  endforeach()
endfunction()
