# The Debian package: both programs, their desktop entries and icon, and the
# run-time data the programs read beside an installed binary. `cpack -G DEB`
# in the build folder makes vendrix_<version>_<arch>.deb.
include(GNUInstallDirs)

install(TARGETS vendrix instalador_vendrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vendrix.desktop ${PROJECT_SOURCE_DIR}/packaging/instalador-vendrix.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vendrix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The fiscal schemas, found at <bin>/../share/vendrix/schemas.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/fiscal/dfe/schemas/PL_010_V1.30/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vendrix/schemas)
# The embedded database's template a first start copies, found at
# <bin>/../share/vendrix/vendrix-modelo.db.
install(FILES ${VX_MODELO_DO_BANCO} DESTINATION ${CMAKE_INSTALL_DATADIR}/vendrix)
add_dependencies(instalador_vendrix vx_modelo_do_banco_arquivo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vendrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vendrix")
set(CPACK_PACKAGE_CONTACT "Vendrix <suporte@vendrix.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gestão comercial e frente de caixa para lojas")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vendrix)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# zstd, as Debian's own packages since dpkg 1.21.18 (Debian 12): the program
# packs several times faster than with gzip, into a smaller file.
set(CPACK_DEBIAN_COMPRESSION_TYPE zstd)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link: cmake/DependenciasDoPacote.cmake.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DependenciasDoPacote.cmake)
# Beside those, what dpkg-shlibdeps cannot see: Qt's SQL and platform plugins are loaded
# at run time, the reports ask fontconfig for the Liberation fonts, and the C
# libraries that only some features need are opened when first used
# (core/util/OnDemandLibrary.h), by the sonames these packages install; libpq
# from 14 on, for its pipeline mode.
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
  libqt6sql6-sqlite libqt6sql6-psql qt6-qpa-plugins fonts-liberation2
  libcurl4 "libpq5 (>= 14)" libmosquitto1 libqpdf29 libxmlsec1 libxmlsec1-openssl libxlsxwriter4 libqrencode4
  libminizip1 libssl3)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Gestão comercial e frente de caixa para lojas\n Vendas no balcão, estoque, compras, contas a pagar e a receber,\n NF-e, NFC-e e NFS-e. O instalador prepara o banco SQLite deste\n computador ou um servidor PostgreSQL, a empresa e o administrador.")
include(CPack)
