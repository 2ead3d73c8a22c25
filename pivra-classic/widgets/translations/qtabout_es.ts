<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Velkor::AboutBox</name>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>You can find more information online at &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;.</source>
        <translation>Encontrará más información en línea en &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>This program is part of Velkor, a set of tools which allow beginners to program robots easily and efficiently. For more information about Velkor, visit %1.</source>
        <translation>Este programa forma parte de Velkor, un conjunto de herramientas que permite a los principiantes programar robots de forma fácil y eficaz. Para más información sobre Velkor, visite %1.</translation>
    </message>
    <message>
        <source>Velkor comes with ABSOLUTELY NO WARRANTY. It is distributed under the terms of its &lt;a href=&quot;%1&quot;&gt;licence&lt;/a&gt;.</source>
        <translation>Velkor se ofrece SIN NINGUNA GARANTÍA. Se distribuye según los términos de su &lt;a href=&quot;%1&quot;&gt;licencia&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Uso</translation>
    </message>
    <message>
        <source>Authors</source>
        <translation>Autores</translation>
    </message>
    <message>
        <source>Thanks To</source>
        <translation>Agradecimientos</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;a href=&quot;%3&quot;&gt;%1&lt;/a&gt;&lt;/b&gt; version %2</source>
        <translation>&lt;b&gt;&lt;a href=&quot;%3&quot;&gt;%1&lt;/a&gt;&lt;/b&gt; versión %2</translation>
    </message>
    <message>
        <source>The following software are used in Velkor:</source>
        <translation>Velkor utiliza el siguiente software:</translation>
    </message>
    <message>
        <source>build version %1, protocol version %2</source>
        <translation>versión de compilación %1, versión del protocolo %2</translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation>Bibliotecas</translation>
    </message>
    <message>
        <source>close</source>
        <translation>cerrar</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; grant %2&lt;br/&gt;%3</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; subvención %2&lt;br/&gt;%3</translation>
    </message>
</context>
</TS>
