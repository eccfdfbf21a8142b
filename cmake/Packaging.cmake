# `make package`: a Debian package of the app and the CLI. Library dependencies come from
# dpkg-shlibdeps; the QML modules, the platform plugins and the GStreamer plugins the app loads
# at run time are not linked, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME partwise)
set(CPACK_PACKAGE_VENDOR Partwise)
set(CPACK_PACKAGE_CONTACT "Partwise <support@partwise.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cut a long video into parts for stories and status updates")
set(CPACK_PACKAGE_DESCRIPTION
    "Partwise cuts one long video into consecutive numbered parts, each no longer than a chosen length, at the original quality without re-encoding or at 1080p, 720p or 540p, then saves the parts to the Videos folder in order, shares them and makes reversed copies. partwise-cli does the same on the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-gtk-platformtheme, qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-dialogs, qml6-module-qt-labs-folderlistmodel, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, qml6-module-qtquick-window, qml6-module-qtqml-workerscript, qml6-module-qtmultimedia, qml6-module-qt5compat-graphicaleffects, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav")
include(CPack)
