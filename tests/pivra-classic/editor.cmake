# The editor program: start-up pieces, script files, the main window and the
# program itself against the device-manager simulator.
rovix_add_qtest(editor-connection-url-test SOURCES editor/ConnectionUrlTest.cpp
                LIBS rovix-pivra-classic-core SANITIZE)
# Script files are UTF-8 whatever the locale: the test runs in the C locale.
rovix_add_qtest(editor-kesh-document-test SOURCES editor/KeshDocumentTest.cpp
                LIBS rovix-pivra-classic-core rovix-hostile-xml SANITIZE ENV LANG=C LC_ALL=C)
