# Installation and the Debian package: the programs into bin/, one man page per program into share/man/man1,
# kirnu's .desktop file and icon, and the licences and documents into share/doc/kirnu. `cpack` in the build
# folder makes kirnu_VERSION_ARCH.deb, its Depends found by dpkg-shlibdeps from the libraries the programs and
# the host's modules link.
include(GNUInstallDirs)
# Installing and packaging take what is built and never start a build themselves (so the package test can run
# beside the others): build first, as scripts/build.sh does.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(KV_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/kirnu)

foreach(program kirnu velormi tamilconv prnview tamilgrep)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# Every man/NAME.1 is a page; the build puts in the version and, where a page asks for them, the pieces shared by
# several pages: man/host-options.man where it says @HOST_OPTIONS@, man/host-exit-codes.man for @HOST_EXIT_CODES@.
file(GLOB man_pieces CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.man)
foreach(piece ${man_pieces})
  get_filename_component(piece_name ${piece} NAME_WE)
  string(TOUPPER "${piece_name}" piece_variable)
  string(REPLACE "-" "_" piece_variable "${piece_variable}")
  file(READ ${piece} ${piece_variable})
  string(STRIP "${${piece_variable}}" ${piece_variable})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${piece})
endforeach()
file(GLOB man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
foreach(page ${man_pages})
  get_filename_component(page_name ${page} NAME)
  configure_file(${page} ${PROJECT_BINARY_DIR}/man/${page_name} @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page_name} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES data/kirnu.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/kirnu.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

file(GLOB docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES README.md LICENSE src/core/render/FONT-LICENSES.txt DESTINATION ${KV_DOC_DIR})
install(FILES ${docs} DESTINATION ${KV_DOC_DIR}/docs)  # where the README links them

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kirnu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The kirnu and velormi developers")
set(CPACK_PACKAGE_CONTACT "The kirnu and velormi developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Romanized Tamil editor (kirnu) and paragraph searcher (velormi)")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "kirnu is a full-screen editor of Tamil typed in Roman letters as it sounds, showing every\n"
  "line in Tamil script from a built-in bitmap font and as typed; velormi views and searches large\n"
  "collections of such texts paragraph by paragraph, comparing sounds rather than spellings.\n"
  "Both run on an emulated PC of their own, in an SDL2 window or headless. With the tools\n"
  "tamilconv (to Unicode Tamil) and prnview (printer streams to PNG).")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The host's modules (the SDL2 window) go to lib/kirnu/, where the programs look for them (../lib/kirnu beside
# bin/); dpkg-shlibdeps reads their links as it reads the programs'.
get_property(kv_modules GLOBAL PROPERTY KV_HOST_MODULES)
foreach(module ${kv_modules})
  install(TARGETS ${module} LIBRARY DESTINATION lib/kirnu)
endforeach()
include(CPack)
