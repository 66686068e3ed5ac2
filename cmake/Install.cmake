# `cmake --install` lays the program out as the freedesktop conventions have
# it: the program in bin/, its folder (settings, gallery, help) in
# share/tavimo, where the program looks beside its own folder
# (../share/tavimo), the desktop entry in share/applications and the icon in
# the hicolor theme. resources/ui/ is compiled into the program and
# resources/desktop/ goes to the desktop's folders, so neither is part of
# the program folder.
include(GNUInstallDirs)

if(TARGET tavimo)
  install(TARGETS tavimo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(TAVIMO_RESOURCES ${PROJECT_SOURCE_DIR}/resources)
install(DIRECTORY ${TAVIMO_RESOURCES}/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tavimo
  PATTERN ui EXCLUDE
  PATTERN desktop EXCLUDE)
install(FILES ${TAVIMO_RESOURCES}/desktop/tavimo.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${TAVIMO_RESOURCES}/desktop/icons/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
